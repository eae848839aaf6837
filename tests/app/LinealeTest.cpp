// The rulers: the step of their labelled lines at each zoom and unit, the
// lines as painted beside the real board view, following scrolling, the
// counting direction and the cursor markers.
#include "app/Lineale.h"
#include "app/MainWindowSupport.h"

#include "board/PlatineScrollbox.h"
#include "objects/Ansicht.h"
#include "platform/Color.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <cmath>

namespace {

// The zooms at which a millimetre is a whole number of pixels: the view
// maps 16 pixels to Round(254 / zoom) board units.
double ZoomFuer(int pixelProMM) { return 254.0 / (1600.0 / pixelProMM); }

struct TSchrittFall {
    double a;  // pixels per millimetre
    TLaengenmass Einheit;
    double Schritt;
};
// Lines 50 to 125 pixels apart: a power of ten, a fifth or half of one.
const TSchrittFall SchrittFaelle[] = {
    {1, lmMM, 100},   {2, lmMM, 50},     {4, lmMM, 20},     {8, lmMM, 10},    {10, lmMM, 10},
    {16, lmMM, 5},    {50, lmMM, 2},     {1, lmInch, 2},    {2, lmInch, 1},   {4, lmInch, 0.5},
    {8, lmInch, 0.5}, {10, lmInch, 0.2}, {16, lmInch, 0.2}, {50, lmInch, 0.05},
    // The hole-pitch unit picks its step as millimetres.
    {8, lmGrid, 10},  {50, lmGrid, 2},
};

TEST(LinealSchrittTest, StepKeepsLabelledLinesFiftyToHundredTwentyFivePixelsApart)
{
    for (const TSchrittFall& f : SchrittFaelle)
        for (const double laenge : {300.0, 787.0, 2000.0}) {
            const TLinealMass m{f.a};
            const double schritt = LinealSchrittFuer(m, f.Einheit, laenge / f.a + 3, 3);
            EXPECT_DOUBLE_EQ(schritt, f.Schritt) << f.a << " px/mm, unit " << int(f.Einheit) << ", " << laenge;
            const double pixel = schritt * f.a * (f.Einheit == lmInch ? 25.4 : 1);
            EXPECT_GE(pixel, 25);
            EXPECT_LE(pixel, 127);
        }
}

TEST(LinealSchrittTest, TwelvePixelsPerMillimetreOnARulerOf787PixelsLabelsEveryFiveMillimetres)
{
    const TLinealMass m{12};
    EXPECT_DOUBLE_EQ(LinealSchrittFuer(m, lmMM, m.PixelZuMM(786, 0) + 1, m.PixelZuMM(1, 0)), 5);
}

TEST(LinealSchrittTest, EmptyOrBrokenRangeDrawsNoLines)
{
    const TLinealMass m{10};
    for (const double b : {0.0, double(NAN), double(INFINITY)})
        EXPECT_EQ(LinealSchrittFuer(m, lmMM, b, 0), 0) << b;
    TLinealLage lage;
    lage.Laenge = 2;  // one pixel wide: the range is empty
    lage.Offset = -1;
    EXPECT_TRUE(LinealSkalaFuer(TLinealMass{0}, lage).Striche.empty());
}

TEST(LinealSchrittTest, HolePitchRulerHasNoTicksAndCountsPitches)
{
    TLinealLage lage;
    lage.Laenge = 800;
    lage.Einheit = lmGrid;
    lage.Rastermass = 2.54;
    const TLinealSkala skala = LinealSkalaFuer(TLinealMass{8}, lage);
    ASSERT_GE(skala.Striche.size(), 2u);
    EXPECT_DOUBLE_EQ(skala.Schritt, 10);
    for (const TLinealStrich& s : skala.Striche)
        EXPECT_TRUE(s.Ticks.empty());
    // Ten pitches of 2.54 mm at 8 pixels each.
    EXPECT_NEAR(skala.Striche[1].Pos - skala.Striche[0].Pos, 203.2, 1);
    lage.Einheit = lmMM;
    EXPECT_EQ(LinealSkalaFuer(TLinealMass{8}, lage).Striche[0].Ticks.size(), 10u);
}

TEST(LinealSchrittTest, LabelsHaveAtMostFourDigits)
{
    for (auto [wert, text] : {std::pair{0.0, "0"}, {12.5, "12.5"}, {-0.05, "-0.05"}, {1234.0, "1234"}, {1.2345678, "1.235"}})
        EXPECT_EQ(LinealText(wert), QLocale().decimalPoint() == "." ? QString::fromLatin1(text)
                                                                    : QString::fromLatin1(text).replace('.', QLocale().decimalPoint()));
}

class LinealeTest : public MainWindowTest {
protected:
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
        MainWindowTest::TearDown();
    }
    void Zoome(double zoom)
    {
        Form->Platine->SetZoom(zoom);
        Form->PlatineChange(Form->Platine);
        QApplication::processEvents();
    }
    // The board view's pixel of a board point, in the ruler's pixels.
    QPoint ImLineal(QWidget* lineal, TPoint p)
    {
        TPlatine& b = *Form->Platine;
        const TPoint px = b.PixelPos(p);
        return b.mapTo(Form.get(), QPoint(px.X - b.ooffset.X, px.Y - b.ooffset.Y)) - lineal->mapTo(Form.get(), QPoint(0, 0));
    }
    static QColor Farbe(TColor c) { return ToQColor(c); }

    std::unique_ptr<TForm1> Form;
};

// Columns of the horizontal ruler between its labels and its short ticks.
QColor Spalte(const QImage& bild, int x) { return bild.pixelColor(x, bild.height() - 8); }

// A line at x, give or take the rounding of a pixel.
bool LinieBei(const QImage& bild, int x, TColor farbe)
{
    for (int d : {0, -1, 1})
        if (Spalte(bild, x + d) == ToQColor(farbe))
            return true;
    return false;
}

TEST_F(LinealeTest, LinesStandAtTheOriginAndEveryStepInBothUnits)
{
    const struct {
        int a;
        TLaengenmass Einheit;
        double Schritt;
    } faelle[] = {{4, lmMM, 20}, {10, lmMM, 10}, {16, lmMM, 5}, {4, lmInch, 0.5}, {10, lmInch, 0.2}, {16, lmInch, 0.2}};
    for (const auto& f : faelle) {
        Form->Platine->SetEinheit(f.Einheit);
        Zoome(ZoomFuer(f.a));
        TPlatine& b = *Form->Platine;
        ASSERT_DOUBLE_EQ(Form->LinealMass().a, f.a);
        const QImage bild = Form->HScalePaintBox->grab().toImage();
        const int x0 = ImLineal(Form->HScalePaintBox, b.LochUrsprung).x();
        ASSERT_GT(x0, 0);
        ASSERT_LT(x0, bild.width());
        EXPECT_EQ(Spalte(bild, x0), Farbe(clBlack)) << f.a << " " << int(f.Einheit);
        const double abstand = f.Schritt * f.a * (f.Einheit == lmInch ? 25.4 : 1);
        int grau = 0;
        for (int k = 1; x0 + k * abstand < bild.width() - 1; ++k) {
            const int x = int(std::lround(x0 + k * abstand));
            const bool linie = LinieBei(bild, x, clGray);
            EXPECT_TRUE(linie) << f.a << " " << int(f.Einheit) << " line " << k;
            grau += linie;
            // Halfway between two lines lies the ruler's own colour.
            EXPECT_EQ(Spalte(bild, int(x0 + (k - 0.5) * abstand)), Farbe(16448250));
        }
        EXPECT_GE(grau, 2);
        // The vertical ruler counts from the same origin.
        const QImage senkrecht = Form->VScalePaintBox->grab().toImage();
        const int y0 = ImLineal(Form->VScalePaintBox, b.LochUrsprung).y();
        if (y0 > 0 && y0 < senkrecht.height()) {
            EXPECT_EQ(senkrecht.pixelColor(senkrecht.width() - 8, y0), Farbe(clBlack));
        }
    }
}

TEST_F(LinealeTest, RulersFollowScrolling)
{
    Form->Platine->SetEinheit(lmMM);
    Zoome(ZoomFuer(16));
    TPlatine& b = *Form->Platine;
    QScrollBar* bar = Form->PlatineScrollbox->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    const int vorher = ImLineal(Form->HScalePaintBox, b.LochUrsprung).x();
    bar->setValue(bar->value() + 37);
    QApplication::processEvents();
    EXPECT_EQ(b.ooffset.X, bar->value());
    const int x0 = ImLineal(Form->HScalePaintBox, b.LochUrsprung).x();
    EXPECT_EQ(x0, vorher - 37);
    const QImage bild = Form->HScalePaintBox->grab().toImage();
    // The origin line left the ruler or moved with the board; a line stands
    // every 80 pixels from it.
    const int x = x0 + 80 * ((std::max(0, -x0) + 79) / 80 + 1);
    ASSERT_LT(x, bild.width());
    EXPECT_TRUE(LinieBei(bild, x, clGray)) << x0 << " " << x;
}

TEST_F(LinealeTest, ClickReversesTheCounting)
{
    TLinealBox* h = Form->HScalePaintBox;
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_TRUE(Form->xLaufrichtung);
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_FALSE(Form->xLaufrichtung);
    QTest::mouseClick(Form->VScalePaintBox, Qt::LeftButton, {}, QPoint(10, 50));
    EXPECT_TRUE(Form->yLaufrichtung);
}

TEST_F(LinealeTest, MarkersFollowTheSnappedMouse)
{
    Zoome(ZoomFuer(10));
    TPlatine& b = *Form->Platine;
    b.SetEinheit(lmGrid);  // snaps to the hole pitch
    b.RasterFang = true;
    const TPoint loch{b.LochUrsprung.X + 254 * 3, b.LochUrsprung.Y + 254 * 2};
    const TPoint px = b.PixelPos(loch);
    const QPoint neben(px.X - b.ooffset.X + 4, px.Y - b.ooffset.Y - 3);  // off the hole by less than half a pitch
    QTest::mouseMove(&b, neben);
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(neben), QPointF(b.mapToGlobal(neben)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&b, &bewegung);
    const QPoint ziel = b.mapTo(Form.get(), QPoint(px.X - b.ooffset.X, px.Y - b.ooffset.Y));
    EXPECT_EQ(Form->HRunner->x(), ziel.x() - Form->HScale->mapTo(Form.get(), QPoint(0, 0)).x());
    EXPECT_EQ(Form->VRunner->y(), ziel.y() - Form->VScale->mapTo(Form.get(), QPoint(0, 0)).y() - 1);
}

TEST_F(LinealeTest, SwitchingTheRulersOffHidesBothAndTheMenuShowsIt)
{
    Form->Lineale->trigger();
    EXPECT_FALSE(Form->HScale->isVisible());
    EXPECT_FALSE(Form->VScale->isVisible());
    Form->Lineale->setChecked(true);
    Form->HScale->hide();  // hidden while a file loads
    Form->Ansicht1->aboutToShow();
    EXPECT_FALSE(Form->Lineale->isChecked());
    EXPECT_TRUE(Form->VScale->isVisible()) << "showing the state changes nothing";
}

}  // namespace
