// The view commands: each switch of the board's view changes the drawing of
// the real board view, follows through its menu item and stays with the
// board in the project file; the colour schemes, the colour grid and
// colour shapes, smooth fonts and the free-areas button.
#include "app/MainWindowSupport.h"

#include "board/PlatineScrollbox.h"
#include "objects/Ansicht.h"
#include "objects/Draht.h"
#include "objects/TextLabel.h"
#include "platform/ColorGrd.h"
#include "platform/IniFile.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <functional>
#include <tuple>

namespace {

// Each test starts and shows the main window and processes events, so the board view is laid out
// before the first grab.
class AnsichtTest : public MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Form = Starte();
        Form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Form.reset();
        // SmoothFonts is a global that a test flips, so it is restored for the following tests.
        SmoothFonts = true;
        MainWindowTest::TearDown();
    }
    TPlatine& B() { return *Form->Platine; }
    QToolButton* Knopf(const char* name) { return qobject_cast<QToolButton*>(Form->Controls.value(name)); }
    QAction* Eintrag(const char* name) { return qobject_cast<QAction*>(Form->Controls.value(name)); }
    QImage Bild()
    {
        // repaint() draws at once, so the grab sees the current view state without waiting for the
        // event loop.
        B().repaint();
        return B().grab().toImage();
    }
    // A red wire on the component side and a blue one on the solder side.
    void LegeDraehte()
    {
        // Both wires run from x 2000 to 9000 with pen width 100: red at y 2000 on the component
        // side, blue at y 7000 on the solder side.
        for (auto [y, farbe, loetseite] : {std::tuple{2000, clRed, false}, std::tuple{7000, clBlue, true}}) {
            auto d = std::make_unique<TDraht>();
            d->PunktListe.Add({2000, y});
            d->PunktListe.Add({9000, y});
            d->SetStiftBreite(100);
            d->SetStiftfarbe(farbe);
            if (loetseite)
                d->setLoetSeite(true);
            // Unmarked, so no selection highlight changes the colours the probes look for.
            d->SetMarkiert(false);
            B().BauteilListe.push_back(std::move(d));
        }
        B().Neuzeichnen();
    }
    // The pixel of a board point in the board view.
    QPoint Pixel(TPoint p)
    {
        // PixelPos gives the position on the whole drawn board; subtracting the scroll offset
        // makes it relative to the visible view.
        const TPoint px = B().PixelPos(p);
        return {px.X - B().ooffset.X, px.Y - B().ooffset.Y};
    }

    std::unique_ptr<TForm1> Form;
};

// Whether a wire's colour shows across the wire at p (its middle may be lit).
bool Zeigt(const QImage& bild, QPoint p, const QColor& farbe)
{
    // Five pixels across the wire, from 2 above to 2 below p, because the middle pixel may be
    // drawn lighter than the wire's colour.
    for (int d = -2; d <= 2; ++d)
        if (bild.pixelColor(p + QPoint(0, d)) == farbe)
            return true;
    return false;
}

// What a switch shows, probed on the board view with the wires of LegeDraehte.
using TProbe = std::function<void(AnsichtTest&)>;

// One view switch: its tool button, its menu item, the TAnsicht flag it flips and a probe of the
// drawing while it is flipped.
struct TSchalterFall {
    const char* Knopf;
    const char* Eintrag;
    bool TAnsicht::*Feld;
    TProbe Probe;  // the drawing with the switch flipped
};

TEST_F(AnsichtTest, EachSwitchChangesTheDrawingAndItsMenuItemFlipsItBack)
{
    const QColor rot = ToQColor(clRed), blau = ToQColor(clBlue), weiss = ToQColor(clWhite);
    const TSchalterFall faelle[] = {
        {"LoetBtn", "Loetseite", &TAnsicht::pa_LoetSeite,
         [&](AnsichtTest& t) {
             // Seen from below: the solder-side wire in its colour on top, the other one through.
             const QImage bild = t.Bild();
             // Seen from below the blue wire shows and the red one is hidden; y 7000 now lies
             // above y 2000 because the board is mirrored.
             EXPECT_TRUE(Zeigt(bild, t.Pixel({5000, 7000}), blau));
             EXPECT_FALSE(Zeigt(bild, t.Pixel({5000, 2000}), rot));
             EXPECT_LT(t.Pixel({5000, 7000}).y(), t.Pixel({5000, 2000}).y()) << "turned over";
         }},
        {"DurchsichtBtn", "Durchsicht1", &TAnsicht::pa_Durchsicht,
         [&](AnsichtTest& t) {
             const QImage bild = t.Bild();
             EXPECT_TRUE(Zeigt(bild, t.Pixel({5000, 7000}), blau));
             EXPECT_FALSE(Zeigt(bild, t.Pixel({5000, 2000}), rot));
             EXPECT_GT(t.Pixel({5000, 7000}).y(), t.Pixel({5000, 2000}).y()) << "not turned";
         }},
        {"RoentgenBtn", "Roentgen", &TAnsicht::pa_Durchscheinen,
         [&](AnsichtTest& t) {
             // Without the X-ray view the other side's wire is gone.
             const QImage bild = t.Bild();
             // Point (12000, 5000) lies beyond the wires' end at x 9000 and shows the background,
             // so the other side's wire must match that pixel everywhere across it.
             for (int d = -2; d <= 2; ++d)
                 EXPECT_EQ(bild.pixelColor(t.Pixel({5000, 7000}) + QPoint(0, d)), bild.pixelColor(t.Pixel({12000, 5000})));
             EXPECT_TRUE(Zeigt(bild, t.Pixel({5000, 2000}), rot));
         }},
        {"UmrissBtn", "Umriss", &TAnsicht::pa_Umriss,
         [&](AnsichtTest& t) {
             const QImage bild = t.Bild();
             // Outline mode draws a white board and black wires.
             EXPECT_EQ(bild.pixelColor(t.Pixel({12000, 5000})), weiss);
             EXPECT_TRUE(Zeigt(bild, t.Pixel({5000, 2000}), ToQColor(clBlack)));
             EXPECT_TRUE(t.B().UmrissModus());
         }},
        {"BitmapBtn", "N3DRendering1", &TAnsicht::pa_3d, [](AnsichtTest&) {}},
        {"ShowPotentialBtn", "Potentiale1", &TAnsicht::pa_Potentiale, [](AnsichtTest&) {}},
    };
    LegeDraehte();
    const QImage vorher = Bild();
    ASSERT_TRUE(Zeigt(vorher, Pixel({5000, 2000}), rot));
    // Point (12000, 5000) is background, in the board colour of the current scheme.
    ASSERT_EQ(vorher.pixelColor(Pixel({12000, 5000})), ToQColor(ColorBord));
    const TPoint offset = B().ooffset;
    for (const TSchalterFall& f : faelle) {
        QToolButton* knopf = Knopf(f.Knopf);
        // The button flips the flag, the menu item flips it back; afterwards the scroll offset and
        // the whole picture must equal the starting state.
        const bool an = B().Ansicht->*f.Feld;
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(B().Ansicht->*f.Feld, !an) << f.Knopf;
        EXPECT_EQ(knopf->isChecked(), !an) << f.Knopf;
        EXPECT_EQ(Eintrag(f.Eintrag)->isChecked(), !an) << f.Eintrag;
        f.Probe(*this);
        Eintrag(f.Eintrag)->trigger();
        EXPECT_EQ(B().Ansicht->*f.Feld, an) << f.Eintrag;
        EXPECT_EQ(knopf->isChecked(), an) << f.Knopf;
        EXPECT_EQ(B().ooffset, offset) << f.Eintrag;
        EXPECT_EQ(Bild(), vorher) << f.Eintrag;
    }
}

// A view switch clicked right after a page step of the scroll bar, before
// the board has painted, leaves the board where the step took it (turning
// the board over moves the view on purpose).
TEST_F(AnsichtTest, ASwitchRightAfterScrollingKeepsTheScrolledView)
{
    // Zoom 8 makes the board large enough for the vertical bar to have room for page steps;
    // PlatineChange brings the scroll box up to date.
    B().SetZoom(8);
    Form->PlatineChange(&B());
    QApplication::processEvents();
    QScrollBar* bar = Form->PlatineScrollbox->verticalScrollBar();
    // LoetBtn is left out because turning the board over moves the view on purpose.
    for (const char* name : {"DurchsichtBtn", "RoentgenBtn", "UmrissBtn", "BitmapBtn", "ShowPotentialBtn"}) {
        SCOPED_TRACE(name);
        // There must be room for a whole page step, or the step would be cut short at the maximum.
        ASSERT_LE(bar->value() + bar->pageStep(), bar->maximum());
        QTest::keyClick(bar, Qt::Key_PageDown);
        const int gescrollt = bar->value();
        EXPECT_EQ(B().ooffset.Y, gescrollt);
        QTest::mouseClick(Knopf(name), Qt::LeftButton);
        EXPECT_EQ(bar->value(), gescrollt);
        EXPECT_EQ(B().ooffset.Y, gescrollt);
        // Lets the pending paint happen before the next step.
        QApplication::processEvents();
    }
}

TEST_F(AnsichtTest, TurningOverClearsTheSelectionAndARightClickOnXRayKeepsIt)
{
    LegeDraehte();
    // Marks the red wire, so the turning over has a selection to clear.
    B().BtMarkieren(B().BauteilListe[0].get(), true, true);
    QTest::mouseClick(Knopf("LoetBtn"), Qt::LeftButton);
    EXPECT_EQ(B().AnzahlMarkierte(), 0);
    // A right click toggles the X-ray view as well.
    QTest::mouseClick(Knopf("RoentgenBtn"), Qt::RightButton);
    EXPECT_TRUE(B().Ansicht->pa_Durchscheinen);
    EXPECT_TRUE(Knopf("RoentgenBtn")->isChecked());
}

TEST_F(AnsichtTest, ViewAndSchemeAreThereAfterARestart)
{
    QTest::mouseClick(Knopf("LoetBtn"), Qt::LeftButton);
    Eintrag("Rot1")->trigger();
    EXPECT_EQ(ColorSchemeNr, 1);
    EXPECT_EQ(Bild().pixelColor(Pixel({12000, 5000})), ToQColor(ColorBord));
    EXPECT_EQ(ColorBord, TColor(0x0000C0));
    SpeicherName = Datei(QStringLiteral("Sicht.PW4"));
    Form->Speichern1Click();
    ASSERT_TRUE(Form->close());
    // The colour scheme is stored in the ini file; the turned-over view travels with the board in
    // the saved project.
    EXPECT_EQ(TIniFile(Ini()).ReadString("Perfwright", "ColorScheme", "?"), QStringLiteral("1"));
    // The scheme is reset in memory, so the restarted window must read it back from the ini file.
    ResetColorScheme();
    Form = Starte();
    Form->show();
    QApplication::processEvents();
    EXPECT_EQ(ColorSchemeNr, 1);
    EXPECT_TRUE(B().Ansicht->pa_LoetSeite);
    EXPECT_TRUE(Knopf("LoetBtn")->isChecked());
    EXPECT_TRUE(Eintrag("Loetseite")->isChecked());
    // Standard1 returns to the default scheme and its board colour.
    Eintrag("Standard1")->trigger();
    EXPECT_EQ(ColorBord, TColor(0x05CCEF));
}

TEST_F(AnsichtTest, ColourGridSetsPenOrFillOfTheSelection)
{
    LegeDraehte();
    TBauteil* draht = B().BauteilListe[0].get();
    B().BtMarkieren(draht, true, true);
    Form->DoMenues();
    TColorGrid* grid = Form->ColorGrid;
    // Eight columns in two rows: field 5 is column 5 of the top row and field 12 is column 4 of
    // the bottom row (8 + 4); for a width of 161 each cell is 20 pixels, so field 5 is probed at x
    // 102.
    const QPoint feld5((grid->width() - 1) / 8 * 5 + 2, 2), feld12((grid->width() - 1) / 8 * 4 + 2, grid->height() - 3);
    QTest::mouseClick(grid, Qt::LeftButton, {}, feld5);
    EXPECT_EQ(grid->ForegroundIndex(), 5);
    EXPECT_EQ(B().AktStiftFarbe, TColorGrid::SquareColor(5));
    EXPECT_EQ(draht->Stiftfarbe(), TColorGrid::SquareColor(5));
    EXPECT_EQ(Form->PenShape->palette().color(QPalette::Window), ToQColor(TColorGrid::SquareColor(5)));
    // The right button sets the fill colour and the middle button changes neither colour.
    QTest::mouseClick(grid, Qt::RightButton, {}, feld12);
    EXPECT_EQ(B().AktBrushFarbe, TColorGrid::SquareColor(12));
    EXPECT_EQ(Form->BrushShape->palette().color(QPalette::Window), ToQColor(TColorGrid::SquareColor(12)));
    QTest::mouseClick(grid, Qt::MiddleButton, {}, QPoint(2, 2));
    EXPECT_EQ(B().AktStiftFarbe, TColorGrid::SquareColor(5));
    EXPECT_EQ(B().AktBrushFarbe, TColorGrid::SquareColor(12));
}

TEST_F(AnsichtTest, ColourShapeOpensTheDialogWithoutAColoursFileAndKeepsTheCustomColours)
{
    LegeDraehte();
    TBauteil* draht = B().BauteilListe[0].get();
    B().BtMarkieren(draht, true, true);
    Form->DoMenues();
    // No custom colours file exists beforehand; the dialog must open anyway.
    ASSERT_FALSE(QFile::exists(CustomColorsFileName()));
    int geoeffnet = 0;
    // The fake dialog picks a colour, changes the first custom colour and reports acceptance; the
    // custom colour must then be written to the custom colours file.
    seams().ChooseColor = [&](TColor& farbe, QList<TColor>& eigene) {
        ++geoeffnet;
        farbe = 0x123456;
        eigene[0] = 0xABCDEF;
        return true;
    };
    QTest::mouseClick(Form->PenShape, Qt::RightButton);
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(B().AktStiftFarbe, TColor(0x123456));
    EXPECT_EQ(draht->Stiftfarbe(), TColor(0x123456));
    EXPECT_EQ(ReadCustomColors().value(0), TColor(0xABCDEF));
    seams().ChooseColor = [&](TColor& farbe, QList<TColor>&) {
        farbe = 0x654321;
        return false;
    };
    // A left click opens the dialog too; a cancelled dialog leaves the pen colour unchanged.
    QTest::mouseClick(Form->PenShape, Qt::LeftButton);
    EXPECT_EQ(B().AktStiftFarbe, TColor(0x123456)) << "cancel changes nothing";
}

TEST_F(AnsichtTest, FreeAreasShowWhileTheButtonIsHeldAndEndTheWireTool)
{
    LegeDraehte();
    QTest::mouseClick(Form->DrahtBtn, Qt::LeftButton);
    ASSERT_EQ(B().EditMode(), emDraht);
    QToolButton* frei = Knopf("FreiBtn");
    // Pressing the button leaves the wire tool for standard mode and shows the free areas only
    // while the button is held.
    QTest::mousePress(frei, Qt::LeftButton);
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_TRUE(B().HasteFreieBereiche);
    QTest::mouseRelease(frei, Qt::LeftButton);
    EXPECT_FALSE(B().HasteFreieBereiche);
    // A right click does not show the free areas.
    QTest::mouseClick(frei, Qt::RightButton);
    EXPECT_FALSE(B().HasteFreieBereiche);
}

TEST_F(AnsichtTest, SmoothFontsSwitchShowsItsState)
{
    // Starts switched on; TearDown restores this state for the next test.
    ASSERT_TRUE(SmoothFonts);
    Eintrag("Fontsgltten1")->trigger();
    EXPECT_FALSE(SmoothFonts);
    EXPECT_FALSE(Eintrag("Fontsgltten1")->isChecked());
    Eintrag("Fontsgltten1")->trigger();
    EXPECT_TRUE(SmoothFonts);
    EXPECT_TRUE(Eintrag("Fontsgltten1")->isChecked());
}

}  // namespace
