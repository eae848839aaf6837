// Pads: how they are drawn by highlight and side, and their name.
#include "objects/Auge.h"

#include "BoardCanvas.h"

#include "foundation/ColorDefs.h"
#include "foundation/Sprachen.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr Extended Zoom1zu1 = 254.0L / 16;

// One drawing case: the side being viewed, a setup applied to the pad and the view before
// painting, and the colours expected inside and at the edge.
struct ZeichenFall {
    const char* Name;
    bool LoetSeiteSicht;
    std::function<void(TAuge&, TAnsicht&)> Setze;
    TColor Innen;  // the brush, at the centre
    TColor Rand;   // the pen, the first pixel met from outside
};

// A pad is copper: never see-through, seen from either side, the first
// highlight that applies wins.
TEST(Auge, PaintByHighlightAndSide)
{
    const auto nichts = [](TAuge&, TAnsicht&) {};
    // The pairs of cases show the precedence: the net colour beats selection, and a free area
    // beats the outline. A hidden pad is still drawn dark while pa_Durchscheinen is on, and it
    // disappears into the background only once that is switched off.
    const ZeichenFall faelle[] = {
        {"component side", false, nichts, ColorBordDark, ColorBordDark},
        {"seen from the solder side", true, nichts, ColorCopper, ColorCopper},
        {"lying on the side not seen", false, [](TAuge& a, TAnsicht&) { a.setLoetSeite(true); }, ColorBordDark,
         ColorBordDark},
        {"selected", false, [](TAuge& a, TAnsicht&) { a.SetMarkiert(true); }, ColorBordDark, ColorSelect},
        {"outline", false, [](TAuge& a, TAnsicht&) { a.SetUmrissFlag(true); }, ColorCopperBW, ColorCopperBW},
        {"net colour before selection", false,
         [](TAuge& a, TAnsicht&) {
             a.SetMarkiert(true);
             a.SetPotentialFarbe(clRed);
         },
         clRed, clRed},
        {"test highlight", true, [](TAuge& a, TAnsicht&) { a.SetHatTestSpannung(true); }, ColorTest, ColorTest},
        {"free area before outline", false,
         [](TAuge& a, TAnsicht&) {
             a.SetUmrissFlag(true);
             a.SetIstFreierBereich(true);
         },
         ColorFreeAreas, ColorFreeAreas},
        {"hidden, other side showing", false, [](TAuge& a, TAnsicht&) { a.SetVisibleFlag(false); }, ColorBordDark,
         ColorBordDark},
        {"hidden", false,
         [](TAuge& a, TAnsicht& v) {
             a.SetVisibleFlag(false);
             v.pa_Durchscheinen = false;
         },
         ProbeBack, ProbeBack},
    };
    for (const ZeichenFall& f : faelle) {
        TProbeCanvas c(Zoom1zu1, f.LoetSeiteSicht, 300);
        TAuge a;
        a.M = {150, 150};
        f.Setze(a, c.View);
        // Pen and brush get unusual values first, so the checks after Paint can tell whether Paint
        // put them back.
        c->Pen = {clBlue, 7, psDash, pmCopy};
        c->Brush.Color = clYellow;
        a.Paint(c.get());
        EXPECT_EQ(c.AtBoard({150, 150}), f.Innen) << f.Name;
        // This point is away from the centre but still inside the disc, so the fill must cover the
        // whole pad.
        EXPECT_EQ(c.AtBoard({230, 170}), f.Innen) << f.Name;
        EXPECT_EQ(VonRechts(c, 150), f.Rand) << f.Name;
        EXPECT_EQ(c.AtBoard({55, 55}), ProbeBack) << f.Name;  // in the box, off the disc
        // Nothing may be painted outside the square around the pad.
        EXPECT_EQ(GemaltAusserhalb(c, QRect(50, 50, 200, 200)), 0) << f.Name;
        // The canvas is left as it was found.
        EXPECT_EQ(c->Pen.Color, clBlue) << f.Name;
        EXPECT_EQ(c->Pen.Width, 7);
        EXPECT_EQ(c->Brush.Color, clYellow);
    }
}

TEST(Auge, ShownAtItsSizeAtAnyZoom)
{
    TProbeCanvas c(3, false);
    TAuge a;
    a.M = {1000, 1000};
    // With DM at 1.0 the checks below expect a radius of 50 logical units, converted to device
    // pixels at this zoom, with a 2-pixel margin either side of the edge.
    a.DM = 1.0;
    a.Paint(c.get());
    const TPoint m = c.Device(a.M);
    const int r = c->Mapping.LengthLPtoDP(50);
    EXPECT_EQ(c.At(m), ColorBordDark);
    EXPECT_EQ(c.At({m.X + r - 2, m.Y}), ColorBordDark);
    EXPECT_EQ(c.At({m.X + r + 2, m.Y}), ProbeBack);
}

TEST(Auge, NameIsFixed)
{
    // Without a name the pad is called by the translated kind; a set name replaces it for GetName,
    // while InfoString1 keeps the kind.
    const char* namen[] = {"Lötauge", "Pad", "Pad"};
    TAuge a, benannt;
    benannt.SetName("P7");
    for (uint8_t sprache = 0; sprache <= 2; ++sprache) {
        LanguageIndex = sprache;
        EXPECT_EQ(a.GetName(), namen[sprache]);
        EXPECT_EQ(benannt.InfoString1(), namen[sprache]);
        EXPECT_EQ(benannt.GetName(), "P7");
        EXPECT_EQ(a.InfoString2(), "");
    }
    // Sets German back so the global language does not leak into later tests.
    LanguageIndex = 0;
}

} // namespace
