// Turning, mirroring and side change of the selection, turning the whole
// board, and the selection's fill bitmaps.
#include "EditTestSupport.h"

#include "foundation/BMROT.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/Bitmap.h"
#include "platform/Jpeg.h"

#include <QtGui/QPainter>
#include <cstdlib>

namespace {

// Only for objects that are wires (TDraht): gives their point list as a vector, in the order the
// wire was built.
std::vector<TPoint> Punkte(TBauteil* b) { return dynamic_cast<TDraht*>(b)->PunktListe.Punkte(); }

// Counts two points as equal within one board unit on each axis. For example, (3048, 2540) and
// (3047, 2541) match, but (3046, 2540) does not.
bool Nahe(TPoint a, TPoint b) { return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1; }

} // namespace

class DrehenTest : public EditTest {
protected:
    TBauteil* Rechteck(TRect r)
    {
        // Corners run clockwise from the top left, so point 0 is always the rectangle's top-left
        // corner.
        auto d = Draht(btRect, {r.TopLeft(), {r.Right, r.Top}, r.BottomRight(), {r.Left, r.Bottom}});
        // Filled with a blue brush so that the picture test at the end can find the rectangle by
        // its colour.
        d->SetFuellenFlag(true);
        d->SetBrushfarbe(clBlue);
        return Lege<TBauteil>(std::move(d));
    }
    // A component of a lead from a to b and a body rectangle beside it.
    TGruppe* Bauteil(TPoint a, TPoint b, TRect koerper)
    {
        auto g = std::make_unique<TGruppe>();
        // Marked as a component so that the group is handled as one object; its lead is
        // GruppenListe[0] and its body GruppenListe[1], and the tests index them in that order.
        g->istBauteil = true;
        g->add(Draht(btAnschluss, {a, b}));
        g->add(Draht(btRect, {koerper.TopLeft(), {koerper.Right, koerper.Top}, koerper.BottomRight(),
                              {koerper.Left, koerper.Bottom}}));
        return Lege(std::move(g));
    }
    void Waehle(std::initializer_list<TBauteil*> liste)
    {
        // Adds each object to the selection in turn, keeping whatever was marked before.
        for (TBauteil* b : liste)
            B().BtMarkieren(b, true, false);
    }
    int Klicks = 0;
    void ZaehleKlicks()
    {
        // Counts each time the board reports a click through OnMyClick, whether or not the edit
        // acted.
        B().OnMyClick = [this](TPlatine*) { ++Klicks; };
    }
};

TEST_F(DrehenTest, OneComponentTurnsAboutItsOwnPointAlsoWhilePasted)
{
    for (const TEditMode mode : {emStandard, emPaste}) {
        // Each pass clears the selection and the list, so exactly one component is selected when
        // the turn runs.
        B().AllesMarkieren(false);
        B().BauteilListe.clear();
        TGruppe* g = Bauteil({2540, 2540}, {2540, 3048}, {3000, 2540, 3500, 2794});
        Waehle({g});
        B().SetEditMode(mode);
        const size_t undo = B().Undoliste.size();
        B().rotieren(90);
        // Counterclockwise on the screen about the lead's first point.
        TBauteil* lead = g->GruppenListe[0].get();
        // The lead's second point is (0, 508) from the first and turns to (508, 0), which gives
        // (3048, 2540). The body corner is (460, 0) from it and turns to (0, -460), which gives
        // (2540, 2080).
        EXPECT_TRUE(Nahe(Punkte(lead)[1], {3048, 2540})) << mode;
        EXPECT_TRUE(Nahe(Punkte(g->GruppenListe[1].get())[0], {2540, 2080})) << mode;
        // The menu command takes the snapshot, not the turn itself.
        EXPECT_EQ(B().Undoliste.size(), undo);
    }
}

TEST_F(DrehenTest, TwoObjectsTurnOnlyInTheStandardMode)
{
    TBauteil* r1 = Rechteck({1000, 1000, 2000, 1500});
    TBauteil* r2 = Rechteck({3000, 1000, 4000, 1500});
    Waehle({r1, r2});
    // In paste mode a selection of two objects is left alone, and no snapshot is taken.
    B().SetEditMode(emPaste);
    const QByteArray vorher = Block();
    B().rotieren(90);
    EXPECT_EQ(Block(), vorher);
    EXPECT_TRUE(B().Undoliste.empty());

    B().SetEditMode(emStandard);
    B().rotieren(180);
    // About the centre of the selection's click rectangles.
    const TPoint c = B().findeRotationsPunkt();
    // A half turn about c sends each point p to 2c - p, so the corner (1000, 1000) lands at (2c.X
    // - 1000, 2c.Y - 1000).
    EXPECT_TRUE(Nahe(Punkte(r1)[0], {2 * c.X - 1000, 2 * c.Y - 1000}));
    // Here the turn itself took the one snapshot, unlike the single component above.
    ASSERT_EQ(B().Undoliste.size(), 1u);
    B().Undo();
    EXPECT_EQ(Block(), vorher);
}

TEST_F(DrehenTest, AWireInTheSelectionIsTheCentre)
{
    TBauteil* r = Rechteck({1000, 1000, 2000, 1500});
    TBauteil* w = Lege<TBauteil>(Draht(btDraht, {{5080, 2540}, {5588, 2540}}));
    Waehle({r, w});
    // The wire's first point wins over the rectangle's click rectangle, even though both are
    // selected.
    EXPECT_EQ(B().findeRotationsPunkt(), (TPoint{5080, 2540}));
    B().rotieren(-90);
    // Clockwise on the screen about the wire's first point.
    EXPECT_TRUE(Nahe(Punkte(w)[1], {5080, 3048}));
    // Turning -90 maps an offset (dx, dy) to (-dy, dx). The rectangle corner is (-4080, -1540)
    // from the centre, so it goes to (1540, -4080).
    EXPECT_TRUE(Nahe(Punkte(r)[0], {5080 + 1540, 2540 - 4080}));
}

TEST_F(DrehenTest, TheSolderSideKeepsTheSenseTheUserSees)
{
    Ansehen(1.0, true, {2540, 2540});
    TBauteil* w = Lege<TBauteil>(Draht(btDraht, {{5080, 2540}, {5588, 2540}}));
    Waehle({w});
    // Seen from the solder side, +90 yields the same result as -90 does from the component side in
    // the test above.
    B().rotieren(90);
    // -90 degrees in board coordinates: +90 on the turned-over screen.
    EXPECT_TRUE(Nahe(Punkte(w)[1], {5080, 3048}));
}

TEST_F(DrehenTest, MirroringActsInTheStandardAndPasteModesAndAlwaysReports)
{
    TBauteil* r = Rechteck({1000, 1000, 2000, 1500});
    TBauteil* w = Lege<TBauteil>(Draht(btDraht, {{3000, 1000}, {3500, 1200}}));
    Waehle({r, w});
    ZaehleKlicks();
    B().SetEditMode(emZoom);
    const QByteArray vorher = Block();
    // In zoom mode nothing is mirrored, yet the click is still reported.
    B().AuswahlSpiegeln(true);
    EXPECT_EQ(Block(), vorher);
    EXPECT_EQ(Klicks, 1);

    for (const TEditMode mode : {emStandard, emPaste}) {
        B().SetEditMode(mode);
        B().AuswahlSpiegeln(true);
        // Horizontally about the wire's first point, then back.
        EXPECT_EQ(Punkte(w)[1], mode == emStandard ? TPoint(2500, 1200) : TPoint(3500, 1200));
    }
    B().AuswahlSpiegeln(false);
    // The vertical mirror, still in paste mode, sends y = 1200 to 2·1000 - 1200 = 800.
    EXPECT_EQ(Punkte(w)[1], (TPoint{3500, 800}));
    // There is one report per call (four calls), but only the three mirrors that acted took a
    // snapshot.
    EXPECT_EQ(Klicks, 4);
    EXPECT_EQ(B().Undoliste.size(), 3u);
}

TEST_F(DrehenTest, SideChangeMovesEachSelectedObjectWithoutSnapshot)
{
    TBauteil* r = Rechteck({1000, 1000, 2000, 1500});
    TBauteil* anderes = Rechteck({3000, 1000, 4000, 1500});
    TGruppe* g = Bauteil({2540, 2540}, {2540, 3048}, {3000, 2540, 3500, 2794});
    Waehle({r, g});
    B().AuswahlAufAndereSeiteSetzen();
    EXPECT_TRUE(r->istAufLoetseite());
    // Inside the group it is the body that is checked; the unselected rectangle stays on its side.
    EXPECT_TRUE(g->GruppenListe[1]->istAufLoetseite());
    EXPECT_FALSE(anderes->istAufLoetseite());
    EXPECT_TRUE(B().Undoliste.empty());
}

TEST_F(DrehenTest, TurningTheBoardByAQuarterSwapsItsSidesAndKeepsTheHolesOnTheirGrid)
{
    B().SetZoom(5.0);
    TBauteil* w = Lege<TBauteil>(Draht(btDraht, {{2540, 2667}, {3048, 2667}}));
    // Collects the first point of each strip wire on the layout layer, so the check below has
    // holes to look at.
    const std::vector<TPoint> loecher = [&] {
        std::vector<TPoint> p;
        for (auto& b : B().aBoard->BauteilListe)
            if (auto* d = dynamic_cast<TDraht*>(b.get()))
                p.push_back(*d->PunktListe.First());
        return p;
    }();
    ASSERT_FALSE(loecher.empty());
    const QByteArray vorher = Block();

    B().Drehen(1);
    EXPECT_EQ(B().Breite, 10000);
    EXPECT_EQ(B().Hoehe, 16000);
    EXPECT_EQ(B().aBoard->Breite, 10000);
    EXPECT_EQ(B().aBoard->Hoehe, 16000);
    // The corner (16000, 0) turned about (7874, 8001) lies at (-127, -125):
    // a pitch brings the margin back, and everything moves with it.
    EXPECT_EQ(B().RasterOffset, (TPoint{127, 129}));
    EXPECT_EQ(B().aBoard->RasterOffset, B().RasterOffset);
    EXPECT_TRUE(Nahe(B().LochUrsprung, {254, 16129}));
    // An offset (dx, dy) from the centre (7874, 8001) becomes (dy, -dx), and then everything moves
    // by 254. So (2540, 2667) goes to (2794, 13589).
    EXPECT_TRUE(Nahe(Punkte(w)[0], {7874 + 2667 - 8001 + 254, 8001 - 2540 + 7874 + 254}));
    // The wire that ran 508 to the right now runs 508 upward.
    EXPECT_TRUE(Nahe(Punkte(w)[1], {Punkte(w)[0].X, Punkte(w)[0].Y - 508}));
    // The strips turned along: the board area holds them all.
    for (auto& b : B().aBoard->BauteilListe) {
        const TRect r = b->MaxRect();
        // The 260 allowance is one pitch plus a few units of rounding.
        EXPECT_GE(r.Left, B().RasterOffset.X - 260);
        EXPECT_LE(r.Right, B().RasterOffset.X + B().Breite + 260);
    }
    const double zoom = B().Zoom();
    // The turn changed the zoom to the one that fits all of the board, because ZoomAll gives the
    // same value.
    EXPECT_NE(zoom, 5.0);
    B().ZoomAll();
    EXPECT_EQ(B().Zoom(), zoom);

    ASSERT_EQ(B().Undoliste.size(), 1u);
    // A single undo step brings back the whole block, including size and offsets.
    B().Undo();
    EXPECT_EQ(Block(), vorher);
}

TEST_F(DrehenTest, HalfTurnKeepsTheSizeAndTurnsBackWhole)
{
    TBauteil* w = Lege<TBauteil>(Draht(btDraht, {{2540, 2667}, {3048, 2667}}));
    B().Drehen(2);
    EXPECT_EQ(B().Breite, 16000);
    EXPECT_EQ(B().Hoehe, 10000);
    B().Drehen(2);
    // Two half turns bring the wire back within one unit and the raster offset back to zero.
    EXPECT_TRUE(Nahe(Punkte(w)[0], {2540, 2667}));
    EXPECT_EQ(B().RasterOffset, (TPoint{0, 0}));
}

TEST_F(DrehenTest, OnTheSolderSideTheQuarterTurnsExchange)
{
    Lege<TBauteil>(Draht(btDraht, {{2540, 2667}, {3048, 2667}}));
    B().Drehen(0);
    const std::vector<TPoint> links = Punkte(Letztes());
    B().Undo();
    Ansehen(1.0, true, {2540, 2540});
    // The points after Drehen(1) seen from the solder side must equal those after Drehen(0) on the
    // component side.
    B().Drehen(1);
    EXPECT_EQ(Punkte(Letztes()), links);
}

TEST_F(DrehenTest, FillBitmapsLoadFromBmpAndJpegFilesAndTurnInTheirSharedRecord)
{
    TempHome home;
    TBitmap bild(4, 2);
    bild.Image().fill(Qt::red);
    // The 4×2 red picture with one green pixel at (0, 0) makes a turn visible in the pixels.
    bild.Image().setPixel(0, 0, qRgb(0, 255, 0));
    bild.SaveToFile(home.File("bild.bmp"));
    TJPEGImage jpeg;
    jpeg.Assign(bild);
    jpeg.SaveToFile(home.File("bild.jpg"));

    TBauteil* r = Rechteck({1000, 1000, 2000, 1500});
    TBauteil* linie = Lege<TBauteil>(Draht(btLine, {{3000, 1000}, {3500, 1200}}));
    r->SetFraesenFlag(true);
    Waehle({r, linie});
    for (const char* datei : {"bild.jpg", "bild.bmp"}) {
        B().LoadFuellBitmap(home.File(datei));
        ASSERT_TRUE(r->getHasteBitmap()) << datei;
        EXPECT_EQ(r->GetBtmap()->Width(), 4);
        EXPECT_TRUE(r->FuellenFlag());
        // Loading a picture sets the fill flag and clears the milling flag.
        EXPECT_FALSE(r->Fraesen());
        // An open line takes no picture.
        EXPECT_FALSE(linie->getHasteBitmap());
    }
    // There is one snapshot per load.
    EXPECT_EQ(B().Undoliste.size(), 2u);

    // A snapshot shares the record and so sees the turned picture.
    B().RotateFuellBitmap();
    EXPECT_EQ(B().Undoliste.size(), 3u);
    const TBitmap* gedreht = r->GetBtmap();
    // The 4×2 picture becomes 2×4.
    ASSERT_EQ(gedreht->Width(), 2);
    ASSERT_EQ(gedreht->Height(), 4);
    TBitmap erwartet = bild;
    RotateBitmap90(erwartet);
    // Both pictures are compared in RGB32 form against the reference bitmap turned by
    // RotateBitmap90.
    EXPECT_EQ(gedreht->Image().pixel(0, 0), erwartet.Image().convertToFormat(QImage::Format_RGB32).pixel(0, 0));
    EXPECT_EQ(gedreht->Image().pixel(1, 3), erwartet.Image().convertToFormat(QImage::Format_RGB32).pixel(1, 3));
    B().Undo();
    EXPECT_EQ(B().BauteilListe[0]->GetBtmap()->Width(), 2);
}

TEST_F(DrehenTest, TurningShowsTheObjectWhereItWent)
{
    TBauteil* r = Rechteck({2000, 2000, 3000, 2400});
    Waehle({r});
    B().rotieren(90);
    B().AllesMarkieren(false);
    FrischesBild();
    // The turned rectangle stands upright about the old centre (2500, 2200).
    EXPECT_EQ(View->At({2500, 1900}), clBlue);
    EXPECT_NE(View->At({2900, 2200}), clBlue);
}
