// The board's mapping and zoom: the scale, the side seen from, the
// conversions between board points and pixels and the zoom operations.
#include "BoardViewSupport.h"

#include "foundation/ColorDefs.h"
#include "foundation/Scaling.h"
#include "objects/Auge.h"
#include "objects/Draht.h"

#include <QtWidgets/QScrollBar>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TPoint Plus(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }

// Board units per pixel, rounded up: a conversion back is good to this.
int32_t Pixelbreite(double zoom) { return (Round(254 / Extended(zoom)) + 15) / 16; }

// A plain line between two points with pen width 0, left unmarked, for tests that measure
// on-screen bounds.
std::unique_ptr<TDraht> Linie(TPoint a, TPoint b)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = btLine;
    d->SetStiftBreite(0);
    d->PunktListe.Add(a);
    d->PunktListe.Add(b);
    d->SetMarkiert(false);
    return d;
}

class ZoomTest : public ::testing::Test {
protected:
    // The tests rely on a DesignPPI of 125 and no current view; TearDown puts back 0 and null.
    void SetUp() override
    {
        CurrentView = nullptr;
        DesignPPI = 125;
    }
    void TearDown() override
    {
        CurrentView = nullptr;
        DesignPPI = 0;
    }

    // Counts the board's change events.
    int Changes = 0;
    // Every change event of the board raises Changes; tests reset it before counting.
    void Count(TPlatine& b)
    {
        b.OnChange = [this](TPlatine*) { ++Changes; };
    }
};

} // namespace

TEST_F(ZoomTest, ZoomIsLimitedAndSizesTheControl)
{
    // Zoom is clamped to between 0.2 and 20; the NaN row follows the 0.1 row, so the 0.2 in force
    // stays and so does the size.
    const struct {
        double z, zoom;
        QSize size;
    } rows[] = {
        {3, 3, {3025, 1891}},
        {25, 20, {20158, 12599}},
        {0.1, 0.2, {203, 127}},
        {std::numeric_limits<double>::quiet_NaN(), 0.2, {203, 127}},  // the zoom in force stays
    };
    TPlatine b;
    for (const auto& r : rows) {
        b.SetZoom(r.z);
        EXPECT_DOUBLE_EQ(b.Zoom(), r.zoom) << r.z;
        EXPECT_EQ(b.size(), r.size) << r.z;
    }
    // 254 and 508 units are one and two pitches, 16 and 32 pixels at zoom 1, and they widen and
    // heighten the control by that much.
    b.RasterOffset = {254, 508};
    b.SetZoom(1);
    EXPECT_EQ(b.size(), QSize(1009 + 16, 631 + 32)) << "the margin belongs to the control";
}

TEST_F(ZoomTest, BoardPointsLandWhereTheScaleAndTheSideSay)
{
    const struct {
        double zoom;
        bool loetSeite;
        TPoint offset, board, pixel;
    } rows[] = {
        {1, false, {0, 0}, {254, 254}, {16, 16}},  // one pitch is 16 pixels at zoom 1
        {1, true, {0, 0}, {254, 254}, {16, 614}},  // turned over about the middle line
        {3, false, {0, 0}, {254, 0}, {48, 0}},     // 85 units make 16 pixels:
        {3, false, {0, 0}, {508, 0}, {96, 0}},     // a pitch is 48 ...
        {3, false, {0, 0}, {762, 0}, {143, 0}},    // ... or 47 pixels
        {1, false, {100, 50}, {254, 254}, {-84, -34}},
        {1, true, {100, 50}, {0, 10000}, {-100, -50}},  // the bottom edge seen from below lies on top
    };
    for (const auto& r : rows) {
        TPlatine b;
        b.SetZoom(r.zoom);
        b.Ansicht->pa_LoetSeite = r.loetSeite;
        b.ooffset = r.offset;
        EXPECT_EQ(b.BildSchirmPos(r.board), r.pixel) << r.zoom << " " << r.loetSeite;
        EXPECT_EQ(b.PixelPos(r.board), Plus(r.pixel, r.offset)) << r.zoom << " " << r.loetSeite;
    }
}

// Every zoom the steps reach, both sides, the board's corners and a margin,
// scrolled and not.
TEST_F(ZoomTest, ConversionsGoBackAndForthAtEveryZoom)
{
    // 3 and 1, then 0.2 times powers of 1.2 below 20, then 20, so every zoom the steps can reach
    // is checked.
    std::vector<double> zooms{3, 1};
    for (double z = 0.2; z < 20; z *= 1.2)
        zooms.push_back(z);
    zooms.push_back(20);
    TPlatine b;
    b.RasterOffset = {254, 127};
    const TRect r = b.ClipR();
    const TPoint punkte[] = {r.TopLeft(), r.BottomRight(), {r.Right, r.Top}, {r.Left, r.Bottom}, {8127, 5000}};
    for (const double z : zooms) {
        b.SetZoom(z);
        for (const TPoint p : punkte) {
            b.Ansicht->pa_LoetSeite = false;
            b.ooffset = {0, 0};
            const TPoint oben = b.PixelPos(p);
            // The mirror image of p about the board's middle line: Y becomes 2 * Top + Hoehe - Y.
            const TPoint gegenueber = b.PixelPos({p.X, 2 * r.Top + b.Hoehe - p.Y});
            b.Ansicht->pa_LoetSeite = true;
            const TPoint unten = b.PixelPos(p);
            EXPECT_EQ(unten, TPoint(oben.X, gegenueber.Y)) << "mirrored about the middle line, zoom " << z;
            for (const bool loetSeite : {false, true}) {
                b.Ansicht->pa_LoetSeite = loetSeite;
                for (const TPoint offset : {TPoint{0, 0}, TPoint{1234, 567}}) {
                    b.ooffset = offset;
                    const TPoint q = b.PixelPos(p);
                    // PixelPos includes the scroll offset, so the pixel must be the same whether
                    // the view is scrolled or not.
                    EXPECT_EQ(q, loetSeite ? unten : oben) << "the unscrolled picture does not move";
                    const TPoint zurueck = b.PlatinenPos(q);
                    // At zoom 3, 254 / 3 rounds to 85, and (85 + 15) / 16 = 6 units; at zoom 20 it
                    // is 1 unit.
                    EXPECT_LE(std::abs(zurueck.X - p.X), Pixelbreite(z)) << z << " " << loetSeite;
                    EXPECT_LE(std::abs(zurueck.Y - p.Y), Pixelbreite(z)) << z << " " << loetSeite;
                    // A pixel comes back exactly while a pixel is wider than a unit.
                    const TPoint pixel = Plus(q, {3, -2});
                    const TPoint wieder = b.PixelPos(b.PlatinenPos(pixel));
                    // 254 / 16 = 15.875, so above about zoom 15.9 fewer than 16 units span 16
                    // pixels and a pixel may come back one off.
                    const int fehler = Round(254 / Extended(z)) >= 16 ? 0 : 1;
                    EXPECT_LE(std::abs(wieder.X - pixel.X), fehler) << z;
                    EXPECT_LE(std::abs(wieder.Y - pixel.Y), fehler) << z;
                }
            }
        }
    }
}

TEST_F(ZoomTest, StepsKeepTheBoardPointUnderThePixel)
{
    for (const bool loetSeite : {false, true}) {
        TPlatine b;
        Count(b);
        Changes = 0;
        b.Ansicht->pa_LoetSeite = loetSeite;
        b.ooffset = {500, 200};
        const TPoint blick{400, 300};  // in the view
        // The board pixel under the view point; ZoomPlusMinus scrolls, so each later step
        // recomputes it with the new offset.
        const TPoint p = Plus(blick, b.ooffset);
        const TPoint c = b.PlatinenPos(p);
        b.ZoomPlusMinus(p, true);
        b.ZoomPlusMinus(Plus(blick, b.ooffset), true);
        // Two steps in multiply the zoom by 1.2 twice: 3 * 1.44 = 4.32.
        EXPECT_NEAR(b.Zoom(), 3 * 1.44, 1e-9);
        EXPECT_EQ(Changes, 2);
        EXPECT_TRUE(b.NoMouseMove);
        const TPoint jetzt = b.PlatinenPos(Plus(blick, b.ooffset));
        EXPECT_LE(std::abs(jetzt.X - c.X), 2 * Pixelbreite(3)) << loetSeite;
        EXPECT_LE(std::abs(jetzt.Y - c.Y), 2 * Pixelbreite(3)) << loetSeite;
        b.ZoomPlusMinus(Plus(blick, b.ooffset), false);
        b.ZoomPlusMinus(Plus(blick, b.ooffset), false);
        EXPECT_NEAR(b.Zoom(), 3, 1e-9);
        const TPoint wieder = b.PlatinenPos(Plus(blick, b.ooffset));
        EXPECT_LE(std::abs(wieder.X - c.X), 2 * Pixelbreite(3)) << loetSeite;
        EXPECT_LE(std::abs(wieder.Y - c.Y), 2 * Pixelbreite(3)) << loetSeite;

        // A click of the zoom mode without a band is one step in.
        b.ZoomPlus(Plus(blick, b.ooffset));
        EXPECT_NEAR(b.Zoom(), 3.6, 1e-9);
        // Two steps in, two out and this click make five change events.
        EXPECT_EQ(Changes, 5);
    }
}

TEST_F(ZoomTest, AStepForgetsTheRubberDrawingOfAVertexBeingChanged)
{
    TPlatine b;
    auto d = Linie({0, 0}, {1000, 0});
    d->HasteTemp = true;
    b.AktBauteil = d.get();
    // A vertex gesture on a line whose rubber drawing is shown, the state a zoom step must clear.
    b.Beginne<TKnotenGeste>().Knoten = d->PunktListe[1];
    b.ZoomPlusMinus({100, 100}, false);
    EXPECT_FALSE(d->HasteTemp);
    // The board is destroyed after d, so it lets go of d and its vertex first.
    b.AktBauteil = nullptr;
    b.GesteVerwerfen();
}

TEST_F(ZoomTest, ZoomAllFitsTheBoardIntoWhatHoldsItsScrollBox)
{
    TBoardView v({800, 600}, {1000, 700});
    Count(*v.Board);
    v.Board->ZoomAll();
    EXPECT_DOUBLE_EQ(v.Board->Zoom(), 0.9375);  // 1000 * 15 / 16000 against 700 * 15 / 10000
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(v.Box->Content()->size(), v.Board->size().expandedTo(v.Box->viewport()->size()))
        << "the box scrolls over the whole board";
}

TEST_F(ZoomTest, ZoomObjectsFitsAndCentresThem)
{
    TBoardView v;
    TPlatine& b = *v.Board;
    Count(b);
    b.BauteilListe.push_back(Linie({2000, 1000}, {6000, 3000}));
    b.BauteilListe.push_back(Linie({3000, 2500}, {4000, 1500}));
    const TPoint altOffset = b.ooffset;

    // With nothing selected ZoomObjects(true) leaves zoom, scroll and change count alone.
    b.ZoomObjects(true);
    EXPECT_DOUBLE_EQ(b.Zoom(), 3);
    EXPECT_EQ(b.ooffset, altOffset);
    EXPECT_EQ(Changes, 0) << "an empty selection changes nothing";

    // The on-screen size of the objects' bounds decides the zoom; their
    // middle goes to the middle of the box.
    const int wp = v.Box->width(), hp = v.Box->height();
    // The on-screen rectangle of board rectangle r, normalised because the solder side turns Y
    // over.
    auto bild = [&b](TRect r) {
        const TPoint a = b.BildSchirmPos(r.TopLeft()), e = b.BildSchirmPos(r.BottomRight());
        return TRect{std::min(a.X, e.X), std::min(a.Y, e.Y), std::max(a.X, e.X), std::max(a.Y, e.Y)};
    };
    // The union of all objects' normalised bounds.
    auto umfang = [&b] {
        TRect u = b.BauteilListe.front()->MaxRect();
        NormalizeRect(u);
        for (auto& o : b.BauteilListe) {
            TRect r = o->MaxRect();
            NormalizeRect(r);
            UnionRect(u, u, r);
        }
        return u;
    };
    for (const bool loetSeite : {false, true}) {
        b.Ansicht->pa_LoetSeite = loetSeite;
        b.SetZoom(3);
        b.ooffset = {0, 0};
        const TRect vorher = bild(umfang());
        b.ZoomObjects(false);
        // The new zoom scales the old one, 3, by the smaller of the two ratios of the box less 50
        // pixels to the on-screen bounds.
        EXPECT_DOUBLE_EQ(b.Zoom(), std::min(double(wp - 50) / vorher.Width(), double(hp - 50) / vorher.Height()) * 3);
        const TRect nachher = bild(umfang());
        // The middle of the bounds lands at the middle of the box less 20 pixels, within 2 pixels.
        EXPECT_NEAR(nachher.Left + nachher.Width() / 2, (wp - 20) / 2, 2) << loetSeite;
        EXPECT_NEAR(nachher.Top + nachher.Height() / 2, (hp - 20) / 2, 2) << loetSeite;
    }

    // A straight line of no height on screen is fitted by its length alone.
    b.BauteilListe.clear();
    b.BauteilListe.push_back(Linie({1000, 5000}, {9000, 5000}));
    b.Ansicht->pa_LoetSeite = false;
    b.SetZoom(0.2);
    const TRect linie = bild(umfang());
    ASSERT_EQ(linie.Height(), 0);
    b.ZoomObjects(false);
    // With no height, only the width ratio decides the zoom.
    EXPECT_DOUBLE_EQ(b.Zoom(), double(wp - 50) / linie.Width() * 0.2);
    const TPoint mitte = b.BildSchirmPos({5000, 5000});
    EXPECT_NEAR(mitte.X, (wp - 20) / 2, 2);
    EXPECT_NEAR(mitte.Y, (hp - 20) / 2, 2);
}

TEST_F(ZoomTest, RealSizeKeepsThePointInTheMiddleOfTheView)
{
    TBoardView v;
    TPlatine& b = *v.Board;
    Count(b);
    b.ooffset = {300, 200};
    const TPoint ziel{(v.Box->width() - 20) / 2, (v.Box->height() - 20) / 2};
    const TPoint c = b.PlatinenPos(Plus(ziel, b.ooffset));
    b.ZoomReal();
    // With DesignPPI at 125 from SetUp, real size is the zoom 125 / 178.
    EXPECT_DOUBLE_EQ(b.Zoom(), 125.0 / 178);
    const TPoint danach = b.PlatinenPos(Plus(ziel, b.ooffset));
    EXPECT_LE(std::abs(danach.X - c.X), Pixelbreite(b.Zoom()));
    EXPECT_LE(std::abs(danach.Y - c.Y), Pixelbreite(b.Zoom()));
    EXPECT_EQ(Changes, 1);
}

// A metre square at the highest zoom is about 126000 pixels wide; its view
// still paints only what the box shows.
TEST_F(ZoomTest, HugeBoardScrollsToItsFarCornerWithAViewSizedPicture)
{
    TBoardView v;
    ASSERT_TRUE(v.Exposed);
    TPlatine& b = *v.Board;
    // A 100000-unit square board with a small pad 200 units in from its far corner.
    b.Breite = b.Hoehe = 100000;
    auto pad = std::make_unique<TAuge>();
    pad->M = {99800, 99800};
    pad->DM = 2;
    pad->SetMarkiert(false);
    b.BauteilListe.push_back(std::move(pad));
    b.SetZoom(20);
    // At zoom 20 the control is 125985 pixels square, far more than the box shows.
    EXPECT_EQ(b.size(), QSize(125985, 125985));
    QScrollBar* h = v.Box->horizontalScrollBar();
    QScrollBar* w = v.Box->verticalScrollBar();
    EXPECT_EQ(h->maximum(), b.width() - v.Box->viewport()->width());
    v.Show({100000, 100000});
    b.repaint();

    const QSize sicht = v.Box->viewport()->size();
    EXPECT_LE(v.Picture().width(), sicht.width());
    EXPECT_LE(v.Picture().height(), sicht.height());
    // The board's scroll offset follows the box's scroll bars.
    EXPECT_EQ(b.ooffset, TPoint(h->value(), w->value()));
    EXPECT_GT(b.ooffset.X, 120000);
    // The middle of the view, mapped back to the board, lies on the far corner within one unit.
    const TPoint ecke = b.PlatinenPos(Plus(b.ooffset, {sicht.width() / 2, sicht.height() / 2}));
    EXPECT_LE(std::abs(ecke.X - 100000), Pixelbreite(20));
    EXPECT_LE(std::abs(ecke.Y - 100000), Pixelbreite(20));

    // The pad shows in the picture and on the screen.
    const TPoint mitte = b.BildSchirmPos({99800, 99800});
    ASSERT_TRUE(v.Picture().valid(mitte.X, mitte.Y));
    EXPECT_EQ(v.At({99800, 99800}), ColorBordDark);
    const QImage schirm = v.Box->viewport()->grab().toImage();
    EXPECT_EQ(FromQColor(schirm.pixelColor(mitte.X, mitte.Y)), ColorBordDark);
    // The screen and the painted picture agree at a corner pixel away from the pad.
    EXPECT_EQ(FromQColor(schirm.pixelColor(2, 2)), v.At(b.PlatinenPos(Plus(b.ooffset, {2, 2}))));
}
