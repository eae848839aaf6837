// Snapping of mouse positions to drill holes and to the grid, the lattice
// of the board turn, and the scrolling of the view while a drag rests at
// its edge (the timer driven by hand).
#include "EditTestSupport.h"

#include "board/Selector.h"
#include "board/TempLinie.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"

#include <QtCore/QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// At this zoom one board unit is one pixel, so a snap sees board points exactly.
constexpr double EinsZuEins = 254.0 / 16;

} // namespace

class FangTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        B().SetZoom(EinsZuEins);
    }
    // The snap of the pixel that shows board point b.
    TPoint Gerastert(TPoint b, double raster, bool rastern = true)
    {
        return B().mmgerastert(B().PixelPos(b), rastern, raster);
    }
    TBohrung* Bohrung(TPoint m, double dm)
    {
        auto h = std::make_unique<TBohrung>();
        h->M = m;
        h->DM = dm;
        h->SetParent(&B());
        TBohrung* roh = h.get();
        B().BauteilListe.push_back(std::move(h));
        // As the main window does at every change of the list.
        B().FangListeVormerken();
        return roh;
    }
};

TEST_F(FangTest, EveryUnitSnapsToTheNearestGridPointHalvesAwayFromTheOrigin)
{
    struct Fall {
        TLaengenmass Einheit;
        Extended Raster;  // hole pitch, mm
        TPoint Ursprung, Maus, Erwartet;
    };
    const Fall faelle[] = {
        {lmGrid, 2.54L, {0, 127}, {380, 300}, {254, 381}},
        {lmGrid, 2.54L, {0, 127}, {-130, 10}, {-254, 127}},
        {lmGrid, 2.54L, {0, 127}, {0, 0}, {0, -127}},  // halfway between two rows
        {lmGrid, 2.54L, {0, 127}, {126, 253}, {0, 127}},
        {lmGrid, 5.08L, {0, 127}, {254, 381}, {508, 635}},
        {lmGrid, 5.08L, {100, 0}, {353, -300}, {100, -508}},
        {lmGrid, 5.08L, {100, 0}, {353, -153}, {100, 0}},
        {lmMM, 2.54L, {0, 0}, {15, -15}, {20, -20}},
        {lmMM, 2.54L, {0, 0}, {14, -14}, {10, -10}},
        {lmMM, 2.54L, {0, 127}, {1234, 2343}, {1230, 2347}},
        {lmInch, 2.54L, {0, 127}, {13, 140}, {25, 152}},
        {lmInch, 2.54L, {0, 127}, {12, 139}, {0, 127}},
        {lmInch, 2.54L, {0, 127}, {-13, 114}, {-25, 102}},
    };
    for (const Fall& f : faelle) {
        B().Rastermass = f.Raster;
        B().LochUrsprung = f.Ursprung;
        B().SetEinheit(f.Einheit);
        const TPoint p = Gerastert(f.Maus, SnapStep);
        EXPECT_EQ(p, f.Erwartet) << "unit " << int(f.Einheit) << " step " << SnapStep << " at " << f.Maus.X << ","
                                 << f.Maus.Y << " gave " << p.X << "," << p.Y;
        EXPECT_FALSE(B().BohrungGefangen);
    }
}

TEST_F(FangTest, TheStripCutStepOfHalfAPitchSnapsBetweenHoles)
{
    B().LochUrsprung = {0, 127};
    EXPECT_EQ(Gerastert({63, 190}, 127), (TPoint{0, 127}));
    EXPECT_EQ(Gerastert({64, 191}, 127), (TPoint{127, 254}));
}

TEST_F(FangTest, WithoutSnappingThePointStaysAndNoHoleIsCaught)
{
    const TBohrung* h = Bohrung({1037, 2011}, 1.0);
    for (const TPoint p : {TPoint{1037, 2011}, TPoint{380, 300}, TPoint{-131, 17}}) {
        EXPECT_EQ(Gerastert(p, 254, false), p);
        EXPECT_FALSE(B().BohrungGefangen);
        // A step under one unit snaps nothing either.
        EXPECT_EQ(Gerastert(p, 0.5), p);
    }
    EXPECT_EQ(h->M, (TPoint{1037, 2011}));
}

TEST_F(FangTest, APointOverADrillHoleSnapsToItsCentreOffTheGrid)
{
    Bohrung({1037, 2011}, 1.0);
    const TPoint mitte = Gerastert({1037 + 20, 2011 - 15}, 254);
    EXPECT_EQ(mitte, (TPoint{1037, 2011}));
    EXPECT_TRUE(B().BohrungGefangen);
    // Away from the hole the grid takes over again.
    EXPECT_EQ(Gerastert({1300, 2011}, 254), (TPoint{1270, 1905}));
    EXPECT_FALSE(B().BohrungGefangen);
}

TEST_F(FangTest, OfOverlappingHolesTheFirstListedWins)
{
    Bohrung({1100, 2000}, 2.0);
    Bohrung({1120, 2000}, 2.0);
    EXPECT_EQ(Gerastert({1110, 2000}, 254), (TPoint{1100, 2000}));
    std::reverse(B().BauteilListe.begin(), B().BauteilListe.end());
    B().ObjekteGeaendert();
    B().FangListeVormerken();
    EXPECT_EQ(Gerastert({1110, 2000}, 254), (TPoint{1120, 2000}));
}

TEST_F(FangTest, TheBoardTurnSnapsToAFixedLatticeThroughTheHoleRow)
{
    struct Fall {
        Extended Raster;
        TPoint p, Erwartet;
    };
    const Fall faelle[] = {
        {2.54L, {300, 300}, {254, 381}},
        {5.08L, {300, 300}, {508, 127}},
        {2.54L, {0, 0}, {0, 127}},
        {2.54L, {126, 253}, {0, 127}},
        {2.54L, {127, 254}, {254, 381}},
        // A pitch from a damaged file leaves the point where it is.
        {0.0L, {300, 300}, {300, 300}},
    };
    B().LochUrsprung = {500, 500};  // not used by the lattice
    for (const Fall& f : faelle) {
        B().Rastermass = f.Raster;
        EXPECT_EQ(B().RasterPunkt(f.p), f.Erwartet) << double(f.Raster) << " " << f.p.X << "," << f.p.Y;
    }
}

// ---- Auto-scroll -------------------------------------------------------------

class AutoScrollTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        // The main window places the view at the offset the board asks for.
        B().OnChange = [this](TPlatine* b) {
            ++Changes;
            View->Box->OffsetAbgleichen(b);
        };
        Ansehen(3.0, false, {8000, 5000});
        B().AutoScrollTimer()->stop();
    }
    QWidget* Sicht() { return View->Box->viewport(); }
    // The pointer at a point of the visible area, as a drag leaves it there.
    void ZeigerInSicht(QPoint p) { Zeiger = Sicht()->mapToGlobal(p); }
    // One tick, as the timer would give it.
    void Tick() { B().AutoScrollSchritt(B().AutoScrollTimer()); }

    int Changes = 0;
};

TEST_F(AutoScrollTest, ADragNearEachEdgeScrollsTheViewThatWay)
{
    struct Fall {
        const char* Wo;
        QPoint Punkt;  // in the visible area; negative counts from the far edge
        TScrollDirection Richtung;
        TPoint Schritt;
    };
    const Fall faelle[] = {
        {"left", {10, 200}, sdLinks, {-40, 0}},
        {"right", {-10, 200}, sdRechts, {40, 0}},
        {"top", {300, 10}, sdOben, {0, -40}},
        {"bottom", {300, -10}, sdUnten, {0, 40}},
        {"top-left corner", {10, 10}, sdOben, {0, -40}},
        {"bottom-right corner", {-10, -10}, sdUnten, {0, 40}},
        {"just inside the left zone", {19, 200}, sdLinks, {-40, 0}},
        {"just outside the zone", {20, 200}, sdNone, {0, 0}},
        {"middle", {300, 200}, sdNone, {0, 0}},
    };
    B().WillsteAutoScroll = true;
    for (const Fall& f : faelle) {
        const QPoint p(f.Punkt.x() < 0 ? Sicht()->width() + f.Punkt.x() : f.Punkt.x(),
                       f.Punkt.y() < 0 ? Sicht()->height() + f.Punkt.y() : f.Punkt.y());
        ZeigerInSicht(p);
        B().AutoScrollPruefen();
        EXPECT_EQ(B().AutoScrollDirection, f.Richtung) << f.Wo;
        EXPECT_EQ(B().AutoScrollTimer()->isActive(), f.Richtung != sdNone) << f.Wo;
        B().AutoScrollTimer()->stop();
        const TPoint vorher = B().ooffset;
        Changes = 0;
        Tick();
        Tick();
        EXPECT_EQ(B().ooffset.X - vorher.X, 2 * f.Schritt.X) << f.Wo;
        EXPECT_EQ(B().ooffset.Y - vorher.Y, 2 * f.Schritt.Y) << f.Wo;
        EXPECT_EQ(Changes, f.Richtung == sdNone ? 0 : 2) << f.Wo;
        // The view follows the board.
        EXPECT_EQ(View->Box->horizontalScrollBar()->value(), B().ooffset.X) << f.Wo;
        EXPECT_EQ(View->Box->verticalScrollBar()->value(), B().ooffset.Y) << f.Wo;
    }
}

TEST_F(AutoScrollTest, WithoutADragThatWantsItNothingScrollsAndTheTimerStops)
{
    ZeigerInSicht({10, 10});
    B().AutoScrollPruefen();
    EXPECT_EQ(B().AutoScrollDirection, sdOben);
    EXPECT_FALSE(B().AutoScrollTimer()->isActive());
    B().AutoScrollTimer()->start();
    const TPoint vorher = B().ooffset;
    Tick();
    EXPECT_EQ(B().ooffset, vorher);
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(B().AutoScrollTimer()->isActive());
}

TEST_F(AutoScrollTest, ATickErasesTheCrosshairAndTheNewPictureIsClean)
{
    B().ErzeugeFadenkreuz();
    B().Fadenkreuz->SetPos({8000, 5000});
    B().WillsteAutoScroll = true;
    ZeigerInSicht({300, 5});
    B().AutoScrollPruefen();
    B().AutoScrollTimer()->stop();
    Tick();
    EXPECT_FALSE(B().Fadenkreuz->isVisible);
    QCoreApplication::processEvents();
    const QImage gescrollt = Bild();
    EXPECT_EQ(gescrollt, FrischesBild());
}

// ---- Through the mouse ----------------------------------------------------------

TEST_F(FangTest, ARectangleStartsAndEndsOnTheSnappedPointUnlessShiftIsHeld)
{
    struct Fall {
        TLaengenmass Einheit;
        TPoint Maus, Erwartet;
    };
    const Fall faelle[] = {
        {lmGrid, {2600, 2700}, {2540, 2667}},
        {lmMM, {2604, 2706}, {2600, 2707}},
        {lmInch, {2600, 2700}, {2591, 2692}},
    };
    for (const bool loetSeite : {false, true}) {
        Ansehen(EinsZuEins, loetSeite, {2540, 2540});
        for (const Fall& f : faelle) {
            B().SetEditMode(emRechteck);
            B().SetEinheit(f.Einheit);
            Druecken(f.Maus);
            ASSERT_TRUE(B().Selektor());
            EXPECT_EQ(B().Selektor()->StartPunkt, f.Erwartet) << int(f.Einheit) << " side " << loetSeite;
            Bewegen({f.Maus.X + 300, f.Maus.Y + 200});
            Bewegen(f.Maus);
            EXPECT_EQ(B().Selektor()->DrawRect.BottomRight(), f.Erwartet) << int(f.Einheit) << " side " << loetSeite;
            Bewegen(f.Maus, Qt::ShiftModifier);
            EXPECT_EQ(B().Selektor()->DrawRect.BottomRight(), f.Maus) << "Shift, side " << loetSeite;
            Klicken(f.Maus, Qt::RightButton);
            ASSERT_FALSE(B().Selektor());
        }
    }
}

TEST_F(FangTest, APressOverADrillHoleStartsOnItsCentre)
{
    Ansehen(EinsZuEins, false, {2540, 2540});
    Bohrung({2611, 2733}, 1.0);
    B().SetEditMode(emRechteck);
    B().SetEinheit(lmGrid);
    Druecken({2611 + 25, 2733 + 20});
    ASSERT_TRUE(B().Selektor());
    EXPECT_EQ(B().Selektor()->StartPunkt, (TPoint{2611, 2733}));
    EXPECT_TRUE(B().BohrungGefangen);
    Klicken({2611, 2733}, Qt::RightButton);
}

TEST_F(AutoScrollTest, DrawingALineNearTheEdgeScrollsUntilTheLineIsDone)
{
    B().SetEditMode(emLine);
    const QPoint mitte(Sicht()->width() / 2, Sicht()->height() / 2);
    DrueckenBei(mitte);
    LoslassenBei(mitte);
    ASSERT_TRUE(B().WillsteAutoScroll);
    const TPoint vorher = B().ooffset;
    BewegenNach({Sicht()->width() - 8, mitte.y()});
    EXPECT_EQ(B().AutoScrollDirection, sdRechts);
    ASSERT_TRUE(B().AutoScrollTimer()->isActive());
    B().AutoScrollTimer()->stop();
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(B().ooffset, (TPoint{vorher.X + 120, vorher.Y}));
    BewegenNach(mitte);
    EXPECT_EQ(B().AutoScrollDirection, sdNone);
    Tick();
    EXPECT_EQ(B().ooffset, (TPoint{vorher.X + 120, vorher.Y}));
    KlickenBei(mitte, Qt::RightButton);
    KlickenBei(mitte, Qt::RightButton);
    EXPECT_FALSE(B().WillsteAutoScroll);
    BewegenNach({mitte.x(), 5});
    Tick();
    EXPECT_EQ(B().ooffset, (TPoint{vorher.X + 120, vorher.Y}));
}

// ---- The snap list through edits --------------------------------------------------

class FangListeTest : public FangTest {
protected:
    void SetUp() override
    {
        FangTest::SetUp();
        // As the main window keeps it.
        B().OnBtListChange = [](TPlatine* b, TBauteil*) { b->FangListeVormerken(); };
        Ansehen(3.0, false, {Mitte.X, Mitte.Y - EditRaster});
        Lege(ZweipolBauteil());
        B().OnBtListChange(&B(), nullptr);
    }
    // The centre of the first drill hole of the board, then of its layer,
    // under control pixel c, as a walk over all their objects finds it;
    // the holes of ohne left out.
    std::optional<TPoint> ErsteBohrung(QPoint c, const std::vector<TBauteil*>& ohne)
    {
        B().setzeMasstab(B().Canvas());
        std::vector<TBauteil*> alle;
        B().GetBtListe(alle, btBohrung);
        B().aBoard->GetBtListe(alle, btBohrung);
        for (TBauteil* h : alle)
            if (std::find(ohne.begin(), ohne.end(), h) == ohne.end() && h->angeklickt({c.x(), c.y()}, B().Canvas()))
                return h->MittenDrin(B().Canvas());
        return std::nullopt;
    }
    // The component, first in the list, dragged across the holes about Mitte; at every move
    // the snap is the one the walk finds.
    void ZiehenWieGelaufen(const char* wann, const std::vector<TBauteil*>& ohne = {})
    {
        // On the middle of its first lead.
        const auto* g = AsGruppe(B().BauteilListe.front().get());
        ASSERT_TRUE(g);
        const std::vector<TPoint> lead = dynamic_cast<TDraht&>(*g->GruppenListe.front()).PunktListe.Punkte();
        Druecken({(lead[0].X + lead[1].X) / 2, (lead[0].Y + lead[1].Y) / 2});
        ASSERT_EQ(B().SelectedObjects, std::vector<TBauteil*>{B().BauteilListe.front().get()}) << wann;
        int gefangen = 0;
        QPoint px;
        for (int32_t dx = -EditRaster; dx <= EditRaster; dx += 9)
            for (const int32_t dy : {-50, 0, 35}) {
                px = Pixel({Mitte.X + dx, Mitte.Y + dy});
                BewegenNach(px, {}, Qt::LeftButton);
                const std::optional<TPoint> soll = ErsteBohrung(px, ohne);
                const TPoint ist = B().mmgerastert({px.x() + B().ooffset.X, px.y() + B().ooffset.Y}, true, SnapStep);
                ASSERT_EQ(B().BohrungGefangen, soll.has_value()) << wann << " at " << dx << "," << dy;
                if (soll) {
                    EXPECT_EQ(ist, *soll) << wann << " at " << dx << "," << dy;
                    ++gefangen;
                }
            }
        LoslassenBei(px);
        EXPECT_GT(gefangen, 0) << wann;
    }
    // A drill hole of the board, told to nobody.
    TBohrung* Loch(TPoint m)
    {
        auto h = std::make_unique<TBohrung>();
        h->M = m;
        h->DM = 1.2;
        return Lege(std::move(h));
    }

    // A hole of the layer, amid the holes of the view.
    static constexpr TPoint Mitte{12 * EditRaster, 127 + 12 * EditRaster};
};

TEST_F(FangListeTest, ADragSnapsAsAWalkOverEveryHoleAfterAddDeleteAndUndo)
{
    // Overlapping the layer's hole: the board's goes first.
    TBohrung* h = Loch({Mitte.X + 40, Mitte.Y});
    B().OnBtListChange(&B(), nullptr);
    ZiehenWieGelaufen("added");
    B().Undo();
    ZiehenWieGelaufen("drag undone");
    B().AllesMarkieren(false);
    B().BtMarkieren(h, true, true);
    B().OnDelete();
    ZiehenWieGelaufen("deleted");
    B().Undo();
    ZiehenWieGelaufen("delete undone");
    B().Redo();
    ZiehenWieGelaufen("delete redone");
}

TEST_F(FangListeTest, AHoleMadeAfterTheListIsFilledWaitsForTheNextListChange)
{
    ZiehenWieGelaufen("before");
    // As the holes of a paste that follow the pointer: made after the list.
    TBohrung* still = Loch({Mitte.X - 40, Mitte.Y});
    ZiehenWieGelaufen("added unannounced", {still});
    B().OnBtListChange(&B(), nullptr);
    ZiehenWieGelaufen("announced");
}

TEST_F(FangListeTest, AListAskedForBeforeTheHoleCameIsFilledWithIt)
{
    // Asked for, not yet filled: the first snap takes what is there then.
    B().OnBtListChange(&B(), nullptr);
    Loch({Mitte.X - 40, Mitte.Y});
    ZiehenWieGelaufen("made before the first snap");
}
