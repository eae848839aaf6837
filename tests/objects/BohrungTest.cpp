// Drill holes: drawing, name and status text, and the drilled point.
#include "objects/Auge.h"
#include "objects/Bohrung.h"

#include "BoardCanvas.h"

#include "foundation/ColorDefs.h"
#include "foundation/Plotfile.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// E = round(254 / zoom) = 16 here, so one board unit is one pixel and, on the component side, a
// board point and its device pixel have the same coordinates.
constexpr Extended Zoom1zu1 = 254.0L / 16;
constexpr TColor Beige = 0xD8E9EC;

// One drawing case: the side the view is from, a setup run on the hole and the view before
// painting, and the colours expected at the centre, on the cross arms and at the rim.
struct ZeichenFall {
    const char* Name;
    bool LoetSeiteSicht;
    std::function<void(TBohrung&, TAnsicht&)> Setze;
    TColor Mitte;
    TColor Kreuz;  // where the cross runs, 30 units right of the centre
    TColor Rand;
};

// A light disc with a silver rim; holes above 2 mm get a silver cross of
// half the radius. Seen from either side alike.
TEST(Bohrung, PaintByDiameterModeAndSide)
{
    // Leaves the hole as constructed, so the first case relies on a default hole being drawn
    // without a cross.
    const auto nichts = [](TBohrung&, TAnsicht&) {};
    const ZeichenFall faelle[] = {
        {"2 mm: no cross", false, nichts, Beige, Beige, clSilver},
        {"2.01 mm: cross", false, [](TBohrung& b, TAnsicht&) { b.DM = 2.01; }, clSilver, clSilver, clSilver},
        {"seen from the solder side", true, [](TBohrung& b, TAnsicht&) { b.DM = 2.01; }, clSilver, clSilver,
         clSilver},
        {"outline", false, [](TBohrung& b, TAnsicht&) { b.SetUmrissFlag(true); }, clWhite, clWhite, clSilver},
        {"selected", true, [](TBohrung& b, TAnsicht&) { b.SetMarkiert(true); }, Beige, Beige, ColorSelect},
        {"hidden", false,
         [](TBohrung& b, TAnsicht& v) {
             // The hole is hidden and see-through is off, so nothing may be drawn and every probe
             // expects the picture's background.
             b.SetVisibleFlag(false);
             v.pa_Durchscheinen = false;
         },
         ProbeBack, ProbeBack, ProbeBack},
    };
    for (const ZeichenFall& f : faelle) {
        // With a height of 300 the solder side maps board y to pixel 300 - y, so the centre (150,
        // 150) lands on pixel (150, 150) from either side and the same probes serve both.
        TProbeCanvas c(Zoom1zu1, f.LoetSeiteSicht, 300);
        TBohrung b;
        b.M = {150, 150};
        f.Setze(b, c.View);
        b.Paint(c.get());
        // (180, 150) lies 30 units right of the centre and (150, 120) 30 units up; from the solder
        // side the second lands on pixel row 180, still on the cross.
        EXPECT_EQ(c.AtBoard({150, 150}), f.Mitte) << f.Name;
        EXPECT_EQ(c.AtBoard({180, 150}), f.Kreuz) << f.Name;
        EXPECT_EQ(c.AtBoard({150, 120}), f.Kreuz) << f.Name;
        // Away from the cross the inside shows the background for a hidden hole, white in outline
        // mode and Beige in every other case, the selected one included.
        const TColor innen = f.Mitte == ProbeBack ? ProbeBack : f.Mitte == clWhite ? clWhite : Beige;
        // (180, 180) is diagonal to the centre, off both arms; (210, 150) is 60 units out, past
        // the end of an arm.
        EXPECT_EQ(c.AtBoard({180, 180}), innen) << f.Name;  // off the cross
        EXPECT_EQ(c.AtBoard({210, 150}), innen) << f.Name;  // beyond its end
        // Walking row 150 in from the right edge, the first painted pixel is the rim, so this
        // checks the rim colour: silver, or ColorSelect for the selected hole.
        EXPECT_EQ(VonRechts(c, 150), f.Rand) << f.Name;
        EXPECT_EQ(c.AtBoard({55, 55}), ProbeBack) << f.Name;
        // The box covers pixels 50 to 249 on both axes, within 100 units of the centre; the pixel
        // at (55, 55) is inside it yet must stay unpainted.
        EXPECT_EQ(GemaltAusserhalb(c, QRect(50, 50, 200, 200)), 0) << f.Name;
    }
}

TEST(Bohrung, NameAndStatusText)
{
    // The default locale is saved here and restored at the end; the C locale makes the status
    // texts use a decimal point.
    const QLocale alt;
    QLocale::setDefault(QLocale::c());
    // Language index 0 gives the German name, 1 and 2 both give the English one.
    const char* namen[] = {"Bohrung", "Drilling", "Drilling"};
    TBohrung b;
    for (uint8_t sprache = 0; sprache <= 2; ++sprache) {
        // LanguageIndex is a global, so it is set back to 0 below before the status texts are
        // checked and other tests run.
        LanguageIndex = sprache;
        EXPECT_EQ(b.InfoString1(), namen[sprache]);
        EXPECT_EQ(b.GetName(), namen[sprache]);
    }
    // Once a name is set it replaces the language's kind name in the first status text.
    b.SetName("B12");
    EXPECT_EQ(b.InfoString1(), "B12");
    LanguageIndex = 0;

    struct Fall {
        double DM;
        const char* Text;
    };
    // The expected texts show one significant digit: 1.25 gives 1, 3.5 gives 4, 0.8 stays 0.8 and
    // 12 is written as 1E1.
    for (const Fall& f : {Fall{1.25, "(1 mm)"}, Fall{0.8, "(0.8 mm)"}, Fall{3.5, "(4 mm)"}, Fall{12, "(1E1 mm)"}}) {
        b.DM = f.DM;
        EXPECT_EQ(b.InfoString2(), f.Text);
    }
    // Under the German locale the same 0.8 mm is shown with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German));
    b.DM = 0.8;
    EXPECT_EQ(b.InfoString2(), "(0,8 mm)");
    QLocale::setDefault(alt);
}

// Each hole is one pen-down at its centre; a pad plots nothing.
TEST(Bohrung, PlotDrillsItsCentre)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath("BOHREN.PLT");
    {
        // The inner block ends the TPlotFile's life before the file is opened for reading.
        TBohrung b1, b2;
        TAuge a;
        b1.M = {250, 500};
        a.M = {500, 500};
        b2.M = {750, 500};
        TPlotFile plot;
        plot.Filename = pfad;
        for (TBauteil* b : std::initializer_list<TBauteil*>{&b1, &a, &b2})
            b->Plot(plot);
    }
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Board units are written times 0.4: the hole at x = 250 goes to 100 and the one at 750 to
    // 300, while the pad at 500 adds no pen-down of its own between them.
    EXPECT_EQ(f.readAll(), QByteArray("IN;\r\nSP1;\r\nPT0;\r\nPU;\r\nPA100,200;\r\nPD;\r\nPA100,200;\r\nPU;\r\n"
                                      "PA300,200;\r\nPD;\r\nPA300,200;\r\nPU;\r\nPA0,0;\r\n"));
}

TEST(Bohrung, PlotAddsTheHpglOrigin)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath("B.PLT");
    // The origin is added before scaling: (0, 100) + (254, -100) = (254, 0), and 254 × 0.4 = 101.6
    // is written as 102.
    HPGLOrigin = {254, -100};
    {
        TBohrung b;
        b.M = {0, 100};
        TPlotFile plot;
        plot.Filename = pfad;
        b.Plot(plot);
    }
    // The global is reset before the file is checked, so it is back to zero even when that ASSERT
    // ends the test early.
    HPGLOrigin = {};
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("PU;\r\nPA102,0;\r\nPD;\r\nPA102,0;\r\nPU;"));
}

} // namespace
