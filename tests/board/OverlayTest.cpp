// The overlays of the editing modes: the rubber band, the crosshair and the
// rubber line leave no trace once they end, whatever was repainted under
// them meanwhile; the resize handles and their eight resize rules; the
// zoom band.
#include "EditTestSupport.h"

#include "board/Selector.h"
#include "board/TempLinie.h"
#include "board/XSizer.h"
#include "objects/Draht.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractScrollArea>
#include <gtest/gtest.h>

// Fixture for the overlay tests on top of EditTest. Most tests compare the shown picture, taken
// after the pending paints, with a fresh repaint of the board.
class OverlayTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        // Keeps the view's offset in step with the board on every change the board reports, so
        // zooms in these tests move the view.
        B().OnChange = [this](TPlatine* b) { View->Box->OffsetAbgleichen(b); };
        // A running autoscroll timer could scroll the view between two pictures and shift the
        // pixels being compared.
        B().AutoScrollTimer()->stop();
    }
    void TearDown() override
    {
        // Discards any band or line gesture that is still open before the base fixture tears the
        // board down.
        B().GesteVerwerfen();
        EditTest::TearDown();
    }

    // The paints the updates asked for, as the event loop runs them.
    static void Malen() { QCoreApplication::processEvents(); }
    // What the screen shows: the picture after the pending paints.
    QImage Gezeigt()
    {
        Malen();
        return Bild();
    }
    // Pixels that differ between two pictures of the same size.
    static int Unterschiede(const QImage& a, const QImage& b)
    {
        // Walks the size of a; the second picture must be at least as large.
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    // Where two pictures differ, for the failure messages.
    static std::string WoAnders(const QImage& a, const QImage& b)
    {
        // Unites one-pixel rectangles at each differing pixel. With no difference the rectangle
        // stays empty and prints as 0,0 0x0.
        QRect r;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    r |= QRect(x, y, 1, 1);
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
               + std::to_string(r.height());
    }
    // A rectangle outline (a closed line) on the board, pen 0.
    TDraht* Rahmen(const TRect& r)
    {
        // Five points, the first one repeated, close the outline. The board list takes ownership,
        // and the raw pointer stays valid for the test.
        auto d = std::make_unique<TDraht>();
        for (const TPoint p : {r.TopLeft(), TPoint{r.Right, r.Top}, r.BottomRight(), TPoint{r.Left, r.Bottom},
                               r.TopLeft()})
            d->PunktListe.Add(p);
        d->SetStiftBreite(0);
        d->SetMarkiert(false);
        d->SetParent(&B());
        d->setBMusage(&B().BitmapUsage);
        // Pads the connection list with {-1, -1} entries until it has AnschlussCount entries.
        while (d->AnschlussListe.Count() < d->AnschlussCount())
            d->AnschlussListe.Add({-1, -1});
        TDraht* roh = d.get();
        B().BauteilListe.push_back(std::move(d));
        return roh;
    }
    // Something else on the board asks for a repaint of an area.
    void Aendern(const TRect& board)
    {
        // Both corners go to screen positions. normalized() orders them, whichever corner comes
        // out on top.
        const TPoint a = B().BildSchirmPos(board.TopLeft()), b = B().BildSchirmPos(board.BottomRight());
        B().Neuzeichnen(QRect(QPoint(a.X, a.Y), QPoint(b.X, b.Y)).normalized());
    }
};

// ---- XOR feedback -------------------------------------------------------------

TEST_F(OverlayTest, TheRubberBandLeavesThePictureAsAFreshRepaint)
{
    // An outline lies under the band, so repaints beneath it have something to draw over the
    // band's pixels.
    Rahmen({2200, 2200, 2900, 2700});
    const QImage vorher = FrischesBild();
    // The band gesture owns the selector through reset; the raw pointer drives it directly.
    auto* s = new TSelector(&B(), B().Canvas());
    B().Beginne<TBandGeste>().Band.reset(s);
    s->BeginSelect({2000, 2000});
    // The corner moves right, down, back left and past the start, so the band both grows and
    // shrinks across the outline.
    for (const TPoint ecke : {TPoint{2300, 2300}, TPoint{2800, 2500}, TPoint{2600, 3100}, TPoint{3100, 2900}}) {
        s->DrawRect.Right = ecke.X;
        s->DrawRect.Bottom = ecke.Y;
        s->rect_ein();
        EXPECT_GT(Unterschiede(Gezeigt(), vorher), 50);
        // An object under the band repaints meanwhile.
        Aendern({2150, 2150, 2950, 2750});
        Malen();
    }
    // Drawing the same band again changes nothing.
    const QImage mitBand = Gezeigt();
    // Drawing the band again at the same place must not toggle it off.
    s->rect_ein();
    EXPECT_EQ(Gezeigt(), mitBand);
    // The band survives a repaint: the fresh picture shows it as well.
    EXPECT_EQ(Gezeigt(), FrischesBild()) << "a repaint keeps the band";
    s->EndSelect();
    EXPECT_FALSE(s->isSelecting);
    // After EndSelect no pixel of the band remains, even after the repaints under it.
    EXPECT_EQ(Unterschiede(Gezeigt(), vorher), 0);
    EXPECT_EQ(Gezeigt(), FrischesBild());
}

TEST_F(OverlayTest, TheCrosshairSpansTheViewAndLeavesNoTrace)
{
    const QImage vorher = FrischesBild();
    // Creating the crosshair twice keeps the first object.
    B().ErzeugeFadenkreuz();
    TFadenKreuz* k = B().Fadenkreuz.get();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->StiftFarbe, RGBColor(128, 128, 128));
    B().ErzeugeFadenkreuz();
    EXPECT_EQ(B().Fadenkreuz.get(), k) << "one crosshair at most";
    for (const TPoint p : {TPoint{2540, 2540}, TPoint{2000, 3000}, TPoint{3300, 1900}}) {
        k->SetPos(p);
        const QImage bild = Gezeigt();
        const QPoint q = Pixel(p);
        // The whole row and column of the board area in view are changed.
        const QPoint links = Pixel({B().ClipR().Left + 10, p.Y}), oben = Pixel({p.X, B().ClipR().Top + 10});
        // Checks the two ends of the row and of the column, clamped to the picture's edge, but
        // only where they lie within the picture and within the board area ClipR.
        for (const QPoint x : {QPoint(std::max(links.x(), 0), q.y()), QPoint(bild.width() - 1, q.y()),
                               QPoint(q.x(), std::max(oben.y(), 0)), QPoint(q.x(), bild.height() - 1)})
            if (bild.valid(x) && PtInRect(B().ClipR(), Punkt(x))) {
                EXPECT_NE(bild.pixel(x), vorher.pixel(x)) << x.x() << "," << x.y();
            }
        // Repaints a 600-unit square around the crosshair; the picture must still match a fresh
        // repaint afterwards.
        Aendern({p.X - 300, p.Y - 300, p.X + 300, p.Y + 300});
        Malen();
    }
    EXPECT_EQ(Gezeigt(), FrischesBild());
    // Aus takes the crosshair off the screen, and the picture returns to the one before it.
    k->Aus();
    EXPECT_EQ(Gezeigt(), vorher);
    B().Fadenkreuz.reset();
}

TEST_F(OverlayTest, TheRubberLineFollowsItsEndsAndAZoomStepAndLeavesNoTrace)
{
    const QImage vorher = FrischesBild();
    // The line gesture owns the rubber line through reset.
    auto* l = new TTempline(&B());
    B().Beginne<TLinienGeste>().Gummilinie.reset(l);
    l->SetVon({2000, 2000});
    l->SetNach({2500, 2300});
    // Setting the ends of a line not yet shown draws nothing.
    EXPECT_EQ(Gezeigt(), vorher) << "a hidden line only keeps its ends";
    B().LinienGeste()->Von = {2000, 2000};
    l->ein();
    EXPECT_GT(Unterschiede(Gezeigt(), vorher), 10);
    for (const TPoint n : {TPoint{2600, 2400}, TPoint{1800, 2900}}) {
        l->SetNach(n);
        Aendern({1900, 1900, 2300, 2300});
        Malen();
    }
    // altNach follows the last end that was set, here {1800, 2900}.
    EXPECT_EQ(l->altNach, (TPoint{1800, 2900}));
    EXPECT_EQ(Gezeigt(), FrischesBild());
    // A zoom step around the line's start keeps the line visible and drawn at its new scale.
    B().ZoomPlusMinus(B().PixelPos({2000, 2000}), true);
    EXPECT_TRUE(l->isVisible);
    EXPECT_EQ(Gezeigt(), FrischesBild()) << "after a zoom step";
    l->aus();
    const QImage ohne = Gezeigt();
    // The picture taken after aus, before the gesture is discarded, already equals a fresh
    // repaint.
    B().GesteVerwerfen();
    EXPECT_EQ(ohne, FrischesBild());
}

TEST_F(OverlayTest, HandlesArePaintedAroundTheSelectionAndGoWithoutTrace)
{
    TDraht* d = Rahmen({2200, 2200, 2900, 2700});
    B().BtMarkieren(d, true, true);
    const QImage ohneGriffe = FrischesBild();
    B().UpdateSizer();
    TSizer* s = B().Griffe();
    ASSERT_TRUE(s);
    // The handles frame exactly the selection's rectangle.
    EXPECT_EQ(s->SizerRect(), B().PunktRectAuswahl(true));
    const QImage mit = Gezeigt();
    EXPECT_EQ(mit, FrischesBild());
    // The centre pixel of each handle square is painted black.
    for (const TRect& q : s->Quadrate()) {
        const QPoint m = Pixel({q.Left + q.Width() / 2, q.Top + q.Height() / 2});
        EXPECT_EQ(FromQColor(mit.pixelColor(m)), clBlack) << m.x() << "," << m.y();
    }
    // After KillSizer there are no handles, and the picture is the one taken before they were
    // shown.
    B().KillSizer();
    EXPECT_EQ(B().Griffe(), nullptr);
    EXPECT_EQ(Gezeigt(), ohneGriffe);
}

// ---- Handles ------------------------------------------------------------------

TEST_F(OverlayTest, EachHandleIsFoundUnderThePointer)
{
    TDraht* d = Rahmen({2200, 2200, 2900, 2700});
    B().BtMarkieren(d, true, false);
    B().UpdateSizer();
    TSizer* s = B().Griffe();
    // Corners come first, clockwise from the top left, then top, bottom, left and right.
    const TSizerRichtung erwartet[] = {szObenLinks, szObenRechts, szUntenRechts, szUntenLinks,
                                       szOben,      szUnten,      szLinks,       szRechts};
    // Quadrate lists the squares as the table does: ..., top, bottom, left, right.
    const auto q = s->Quadrate();
    for (size_t i = 0; i < q.size(); ++i) {
        const QPoint m = Pixel({q[i].Left + q[i].Width() / 2, q[i].Top + q[i].Height() / 2});
        EXPECT_EQ(s->Richtung({m.x(), m.y()}), erwartet[i]) << i;
    }
    const QPoint mitte = Pixel({2550, 2450});
    // The middle of the 700 by 500 outline lies on no handle.
    EXPECT_EQ(s->Richtung({mitte.x(), mitte.y()}), szNone);
}

TEST_F(OverlayTest, EveryHandleResizesByItsRule)
{
    struct Fall {
        TSizerRichtung Griff;
        TPoint Ziel;
        TRect Erwartet;
    };
    // A 200 x 100 selection; corners keep the aspect by the vertical factor.
    const TRect r{1000, 1000, 1200, 1100};
    const Fall faelle[] = {
        {szUntenRechts, {5000, 1150}, {1000, 1000, 1300, 1150}},
        {szObenLinks, {0, 950}, {900, 950, 1200, 1100}},
        {szObenRechts, {0, 1050}, {1000, 1050, 1100, 1100}},
        {szUntenLinks, {0, 1050}, {1100, 1000, 1200, 1050}},
        {szOben, {0, 980}, {1000, 980, 1200, 1100}},
        {szUnten, {0, 1130}, {1000, 1000, 1200, 1130}},
        {szRechts, {1250, 0}, {1000, 1000, 1250, 1100}},
        {szLinks, {940, 0}, {940, 1000, 1200, 1100}},
        // Past the opposite edge the rectangle does not turn over.
        {szLinks, {1300, 0}, {1100, 1000, 1200, 1100}},
        {szRechts, {900, 0}, {1000, 1000, 1100, 1100}},
        {szUnten, {0, 900}, {1000, 1000, 1200, 1100}},
        // On or beyond the bounds, or below the smallest size: refused.
        {szLinks, {-500, 0}, r},
        {szUnten, {0, 10000}, r},
        {szOben, {0, 1090}, r},
        {szUntenRechts, {0, 1010}, r},
    };
    for (const Fall& f : faelle) {
        // A fresh sizer per case, bounded by 0..16000 by 0..10000 and at least 30 by 30. Targets
        // such as x −500 or y 10000, or heights of 10, are refused.
        TSizer s;
        s.SetSizerRect(r);
        s.OldSize = r;
        s.MaxSize = {0, 0, 16000, 10000};
        s.MinSize = {0, 0, 30, 30};
        s.StartSizing(f.Griff, {0, 0});
        EXPECT_TRUE(s.isSizing);
        s.Update(f.Ziel);
        EXPECT_EQ(s.NewSize, f.Erwartet) << int(f.Griff) << " to " << f.Ziel.X << "," << f.Ziel.Y;
        // AltRect follows NewSize, while OldSize keeps the start rectangle.
        EXPECT_EQ(s.AltRect, s.NewSize);
        EXPECT_EQ(s.OldSize, r);
    }
}

TEST_F(OverlayTest, AResizeStepResizesTheSelectionAndReportsItsSize)
{
    TDraht* d = Rahmen({2000, 2000, 2200, 2100});
    B().BtMarkieren(d, true, false);
    B().UpdateSizer();
    TSizer* s = B().Griffe();
    ASSERT_TRUE(s);
    const TRect vorher = B().PunktRectAuswahl(true);
    // Hidden handles paint nothing while the step runs; InitialSize is the selection before the
    // resize.
    s->Visible = false;
    s->InitialSize = vorher;
    s->StartSizing(szUntenRechts, {0, 0});
    // Bottom right dragged 50 below: height 100 to 150, factor 1.5, so width 200 to 300, matching
    // the sizes checked below.
    s->Update({0, vorher.Bottom + 50});
    s->RectAus();
    B().SizerAnwenden();
    const TRect nachher = B().PunktRectAuswahl(true);
    EXPECT_EQ(nachher, s->NewSize);
    EXPECT_EQ(nachher.Width(), 300);
    EXPECT_EQ(nachher.Height(), 150);
    // The expected texts show 300 units as 3 mm and 150 as 1.5 mm, written with the locale's
    // decimal point.
    EXPECT_EQ(B().InfoString1, "w = 3mm  ");
    EXPECT_EQ(B().InfoString2, "h = 1" + QString(QLocale().decimalPoint()) + "5mm");
    // A step that changes nothing leaves the objects alone.
    const QByteArray block = Block();
    s->Update({0, vorher.Bottom + 50});
    B().SizerAnwenden();
    EXPECT_EQ(Block(), block);
}

// A press on a handle in the standard mode starts the resize; the drag
// follows it and is one undo step.
TEST_F(OverlayTest, APressOnAHandleResizesTheSelectionByDragging)
{
    TDraht* d = Rahmen({2032, 2032, 2540, 2286});
    B().BtMarkieren(d, true, false);
    B().UpdateSizer();
    ASSERT_TRUE(B().Griffe());
    const TRect vorher = B().PunktRectAuswahl(true);
    const QByteArray block = Block();
    // The press itself adds the undo step; the drag and the release add none.
    const size_t schritte = B().Undoliste.size();
    const TRect q = B().Griffe()->Quadrate()[2];  // bottom right
    const QPoint griff = Pixel({q.Left + q.Width() / 2, q.Top + q.Height() / 2});
    DrueckenBei(griff);
    ASSERT_TRUE(B().Griffe() && B().Griffe()->isSizing);
    EXPECT_EQ(B().Undoliste.size(), schritte + 1);
    // A 508 by 254 selection dragged 508 right and 254 down doubles both sides, which keeps the
    // aspect as a corner must.
    const QPoint ziel = Pixel({vorher.Right + 508, vorher.Bottom + 254});
    BewegenNach(ziel, {}, Qt::LeftButton);
    LoslassenBei(ziel);
    const TRect nachher = B().PunktRectAuswahl(true);
    EXPECT_EQ(nachher.TopLeft(), vorher.TopLeft());
    EXPECT_EQ(nachher.Width(), vorher.Width() + 508);
    EXPECT_EQ(nachher.Height(), vorher.Height() + 254);
    EXPECT_EQ(B().Undoliste.size(), schritte + 1);
    EXPECT_FALSE(B().Griffe() && B().Griffe()->isSizing);
    B().Undo();
    EXPECT_EQ(Block(), block);
}

TEST_F(OverlayTest, HandleSizeFollowsTheZoomAndAPaintKeepsIt)
{
    TDraht* d = Rahmen({2000, 2000, 2200, 2100});
    B().BtMarkieren(d, true, false);
    // Handle size in board units goes inversely with the zoom: 100 at zoom 3 and 300 at zoom 1, a
    // product of 300 both times.
    for (const auto& [zoom, sb] : {std::pair{3.0, 100}, std::pair{1.0, 300}}) {
        B().SetZoom(zoom);
        ASSERT_TRUE(B().Griffe());
        // A repaint after the zoom must leave the handle size as SetZoom set it.
        B().Paint();
        EXPECT_EQ(B().Griffe()->SB, sb) << zoom;
    }
}

TEST_F(OverlayTest, TheBoardRectangleWithItsMarginBoundsAResize)
{
    // A margin of 127 by 129 units; the sizer's bounds are the board area ClipR.
    B().RasterOffset = {127, 129};
    TDraht* d = Rahmen({1000, 1000, 1200, 1100});
    B().BtMarkieren(d, true, false);
    B().UpdateSizer();
    TSizer* s = B().Griffe();
    EXPECT_EQ(s->MaxSize, B().ClipR());
    const TRect r = s->SizerRect();
    s->StartSizing(szRechts, {0, 0});
    // The right edge can reach the board's last unit, offset plus Breite minus 1, exactly.
    s->Update({B().RasterOffset.X + B().Breite - 1, 0});
    EXPECT_EQ(s->NewSize.Right, B().RasterOffset.X + B().Breite - 1);
    s->StartSizing(szLinks, {0, 0});
    const TRect vorher = s->NewSize;
    // x 100 lies inside the 127-unit left margin, so the step is refused; x 200 is taken.
    s->Update({100, 0});
    EXPECT_EQ(s->NewSize, vorher) << "into the left margin";
    s->Update({200, 0});
    EXPECT_EQ(s->NewSize.Left, 200);
    EXPECT_NE(r, s->NewSize);
}

TEST_F(OverlayTest, OnTheSolderSideTheSmallestSizeStillHolds)
{
    // Viewed from the solder side at zoom 1.
    Ansehen(1.0, true, {2540, 2540});
    TDraht* d = Rahmen({2000, 2000, 2200, 2100});
    B().BtMarkieren(d, true, false);
    B().UpdateSizer();
    TSizer* s = B().Griffe();
    EXPECT_LT(s->MinSize.Bottom - s->MinSize.Top, 0) << "pixels turn into negative board heights";
    const TRect r = s->SizerRect();
    s->StartSizing(szUnten, {0, 0});
    // A bottom dragged onto the top would give zero height, and 20 units more still stay below the
    // smallest size, so both are refused.
    s->Update({0, r.Top});
    EXPECT_EQ(s->NewSize, r);
    s->Update({0, r.Top + 20});
    EXPECT_EQ(s->NewSize, r) << "under 3 pixels";
}

// ---- Zoom band ----------------------------------------------------------------

TEST_F(OverlayTest, TheZoomBandFitsTheBandIntoTheView)
{
    // Zoom 3 from the component side.
    Ansehen(3.0, false, {2540, 2540});
    const QWidget* rahmen = View->Box;
    const double zoom = B().Zoom();
    auto* s = new TSelector(&B(), B().Canvas());
    B().Beginne<TBandGeste>().Band.reset(s);
    s->BeginSelect({2000, 2000});
    s->DrawRect.Right = 3000;
    s->DrawRect.Bottom = 2500;
    s->rect_ein();
    // The band's size in screen pixels before the zoom.
    const TPoint band0 = B().BildSchirmPos({2000, 2000}), band1 = B().BildSchirmPos({3000, 2500});
    const int w = std::abs(band1.X - band0.X), h = std::abs(band1.Y - band0.Y);
    // With a band open, ZoomPlus fits the band into the frame and closes the selector.
    B().ZoomPlus(B().PixelPos({3000, 2500}));
    EXPECT_EQ(B().Selektor(), nullptr);
    // The zoom grows by the smaller of the width and height ratios, so the whole band fits into
    // the frame.
    const double faktor = std::min(double(rahmen->width()) / w, double(rahmen->height()) / h);
    EXPECT_DOUBLE_EQ(B().Zoom(), faktor * zoom);
    // The band's middle lies in the middle of the frame, as near as its
    // middle pixel before the zoom gives it.
    const TPoint m = B().BildSchirmPos({2500, 2250});
    // One pixel before the zoom becomes about faktor pixels after it, hence a tolerance of faktor
    // plus one.
    EXPECT_NEAR(m.X, rahmen->width() / 2, faktor + 1);
    EXPECT_NEAR(m.Y, rahmen->height() / 2, faktor + 1);
    EXPECT_EQ(Gezeigt(), FrischesBild());
}

TEST_F(OverlayTest, ANarrowZoomBandCountsAsAClick)
{
    Ansehen(3.0, false, {2540, 2540});
    const double zoom = B().Zoom();
    auto* s = new TSelector(&B(), B().Canvas());
    B().Beginne<TBandGeste>().Band.reset(s);
    s->BeginSelect({2000, 2000});
    // 21 units wide, 4 pixels at zoom 3 as the comment on this line says; a band this narrow
    // counts as a click, a plain zoom step of 1.2.
    s->DrawRect.Right = 2000 + 4 * 85 / 16;  // 4 pixels at zoom 3
    s->DrawRect.Bottom = 2900;
    s->rect_ein();
    const TPoint p = B().PixelPos({2000, 2900});
    const TPoint blick = B().BildSchirmPos({2000, 2900});
    B().ZoomPlus(p);
    EXPECT_DOUBLE_EQ(B().Zoom(), zoom * 1.2);
    // The board point stays under the same pixel of the view.
    const TPoint danach = B().PlatinenPos({blick.X + B().ooffset.X, blick.Y + B().ooffset.Y});
    EXPECT_NEAR(danach.X, 2000, 6);
    EXPECT_NEAR(danach.Y, 2900, 6);
    EXPECT_EQ(Gezeigt(), FrischesBild());
}

// ---- Through the mouse ----------------------------------------------------------

TEST_F(OverlayTest, DraggingEachHandleWithTheMouseResizesTheSelectionByItsRule)
{
    struct Fall {
        const char* Griff;
        size_t Quadrat;  // in Quadrate's order
        TPoint Ziel;
        TRect Erwartet;
    };
    // Four pitches by two, on the hole grid; corners keep the aspect.
    const TRect r0{2540, 2667, 3556, 3175};
    const Fall faelle[] = {
        {"bottom right", 2, {4064, 3429}, {2540, 2667, 4064, 3429}},
        {"top left", 0, {2032, 2413}, {2032, 2413, 3556, 3175}},
        {"top right", 1, {3048, 2921}, {2540, 2921, 3048, 3175}},
        {"bottom left", 3, {3048, 2921}, {3048, 2667, 3556, 2921}},
        {"top", 4, {3048, 2413}, {2540, 2413, 3556, 3175}},
        {"bottom", 5, {3048, 3429}, {2540, 2667, 3556, 3429}},
        {"left", 6, {2286, 2921}, {2286, 2667, 3556, 3175}},
        {"right", 7, {3810, 2921}, {2540, 2667, 3810, 3175}},
    };
    B().SetEinheit(lmGrid);
    for (const Fall& f : faelle) {
        TDraht* d = Rahmen(r0);
        B().BtMarkieren(d, true, true);
        B().UpdateSizer();
        ASSERT_TRUE(B().Griffe()) << f.Griff;
        ASSERT_EQ(B().PunktRectAuswahl(true), r0) << f.Griff;
        const QByteArray vorher = Block();
        const TRect q = B().Griffe()->Quadrate()[f.Quadrat];
        DrueckenBei(Pixel({q.Left + q.Width() / 2, q.Top + q.Height() / 2}));
        ASSERT_TRUE(B().Griffe() && B().Griffe()->isSizing) << f.Griff;
        EXPECT_FALSE(B().Griffe()->Visible) << "hidden while sizing";
        // The drag passes through a point halfway to the target before reaching it, so at least
        // two move steps are made.
        const QPoint halb = Pixel({(r0.Right + f.Ziel.X) / 2, (r0.Bottom + f.Ziel.Y) / 2});
        BewegenNach(halb, {}, Qt::LeftButton);
        BewegenNach(Pixel(f.Ziel), {}, Qt::LeftButton);
        LoslassenBei(Pixel(f.Ziel));
        EXPECT_EQ(B().PunktRectAuswahl(true), f.Erwartet) << f.Griff;
        ASSERT_TRUE(B().Griffe()) << "rebuilt after the release";
        EXPECT_EQ(B().Griffe()->SizerRect(), f.Erwartet) << f.Griff;
        EXPECT_TRUE(B().Griffe()->Visible);
        EXPECT_EQ(Gezeigt(), FrischesBild()) << f.Griff;
        // The whole resize is one undo step.
        B().Undo();
        EXPECT_EQ(Block(), vorher) << f.Griff;
        // Unmarking and clearing the board and both undo lists lets the next case start on an
        // empty board.
        B().AllesMarkieren(false);
        B().BauteilListe.clear();
        B().Undoliste.clear();
        B().RedoListe.clear();
    }
}

TEST_F(OverlayTest, TheZoomBandDrawnWithTheMouseZoomsToTheBand)
{
    const QImage vorher = FrischesBild();
    B().SetEditMode(emZoom);
    const double zoom = B().Zoom();
    // A 240 by 120 pixel band; its middle is the board point that must end up centred in the
    // frame.
    const QPoint a(200, 150), b(440, 270);
    const TPoint mitte = Punkt((a + b) / 2);
    DrueckenBei(a);
    for (const QPoint p : {QPoint(300, 200), QPoint(500, 400), b})
        BewegenNach(p, {}, Qt::LeftButton);
    ASSERT_TRUE(B().Selektor());
    EXPECT_GT(Unterschiede(Gezeigt(), vorher), 100) << "the band is shown";
    LoslassenBei(b);
    EXPECT_EQ(B().Selektor(), nullptr);
    const QWidget* rahmen = View->Box;
    // The expected factor is the smaller ratio of frame to band size, within 0.03.
    const double erwartet = std::min(double(rahmen->width()) / (b.x() - a.x()), double(rahmen->height()) / (b.y() - a.y()));
    EXPECT_NEAR(B().Zoom() / zoom, erwartet, 0.03);
    const TPoint m = B().BildSchirmPos(mitte);
    EXPECT_NEAR(m.X, rahmen->width() / 2, 3);
    EXPECT_NEAR(m.Y, rahmen->height() / 2, 3);
    EXPECT_EQ(Gezeigt(), FrischesBild());
}

TEST_F(OverlayTest, ARectangleBandCancelledWithTheMouseLeavesNoTrace)
{
    Rahmen({2200, 2200, 2900, 2700});
    const QImage vorher = FrischesBild();
    // In rectangle mode a right click while the band is open cancels it.
    B().SetEditMode(emRechteck);
    Druecken({2000, 2000});
    for (const TPoint p : {TPoint{2400, 2300}, TPoint{3000, 2900}, TPoint{2700, 3300}})
        Bewegen(p);
    ASSERT_TRUE(B().Selektor());
    EXPECT_GT(Unterschiede(Gezeigt(), vorher), 100);
    Klicken({2700, 3300}, Qt::RightButton);
    EXPECT_EQ(B().Selektor(), nullptr);
    EXPECT_EQ(Unterschiede(Gezeigt(), vorher), 0) << WoAnders(Gezeigt(), vorher);
    EXPECT_EQ(Gezeigt(), FrischesBild());
}

TEST_F(OverlayTest, TheRubberLineOfALineLeavesNoTraceOnceTheLineIsDone)
{
    B().SetEditMode(emLine);
    // The first click of the line mode starts a line and its rubber line.
    Klicken({2032, 2159});
    ASSERT_TRUE(B().TempLine());
    for (const TPoint p : {TPoint{2540, 2413}, TPoint{3048, 2921}, TPoint{2286, 3175}})
        Bewegen(p);
    EXPECT_TRUE(B().TempLine()->isVisible);
    EXPECT_EQ(Gezeigt(), FrischesBild()) << "a repaint keeps the rubber line";
    // A left click on the last point, then a right click, ends the line; the rubber line is then
    // gone from the screen.
    Klicken({2286, 3175});
    Klicken({2286, 3175}, Qt::RightButton);
    EXPECT_FALSE(B().TempLine() && B().TempLine()->isVisible);
    EXPECT_EQ(Gezeigt(), FrischesBild());
}
