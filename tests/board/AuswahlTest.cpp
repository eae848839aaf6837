// Selecting by click and by band, dragging and dropping the selection (also
// while pasting), nudging it with the keys, the drawing order, grouping and
// the tests by which the main window offers its commands.
#include "EditTestSupport.h"

#include "board/Raumindex.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"

#include <QtGui/QFocusEvent>
#include <random>
#include <string>

namespace {

// Used only on objects the tests built as wires or rectangles. For a rectangle the first point is
// its top left corner, and the move tests compare that point.
std::vector<TPoint> Punkte(TBauteil* b) { return dynamic_cast<TDraht*>(b)->PunktListe.Punkte(); }

} // namespace

// Selection and dragging tests on the fixture's board, with lengths in the hole grid unless a case
// switches the unit.
class AuswahlTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        B().SetEinheit(lmGrid);
    }
    // A closed outline whose corners run from the top left around to the bottom left. It is filled
    // blue so that a picture can be checked for where it lies by colour.
    TDraht* Rechteck(TRect r)
    {
        auto d = Draht(btRect, {r.TopLeft(), {r.Right, r.Top}, r.BottomRight(), {r.Left, r.Bottom}});
        d->SetFuellenFlag(true);
        d->SetBrushfarbe(clBlue);
        return Lege(std::move(d));
    }
    // One unfilled rectangle outline inside a group. BAUTEIL marks the group as a component, which
    // the order, grouping and availability tests tell apart from plain groups.
    TGruppe* Gruppe(TRect r, bool bauteil)
    {
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = bauteil;
        g->add(Draht(btRect, {r.TopLeft(), {r.Right, r.Top}, r.BottomRight(), {r.Left, r.Bottom}}));
        return Lege(std::move(g));
    }
    // Press at a, moves on to b in a few steps, release at b.
    void Ziehen(TPoint a, TPoint b, Qt::KeyboardModifiers mod = {})
    {
        // The four steps use integer division, so the last one lands exactly on b and the release
        // comes where the last move was. For example, from 500,500 to 3200,2000 the moves go to
        // 1175,875, 1850,1250, 2525,1625 and 3200,2000.
        Druecken(a, Qt::LeftButton, mod);
        for (int i = 1; i <= 4; ++i)
            Bewegen({a.X + (b.X - a.X) * i / 4, a.Y + (b.Y - a.Y) * i / 4}, mod, Qt::LeftButton);
        Loslassen(b, Qt::LeftButton, mod);
    }
    // Returned as a copy in selection order, so a later click does not change a vector already
    // taken for comparison.
    std::vector<TBauteil*> Auswahl() { return B().SelectedObjects; }
    // The board's list order, which the drawing-order tests compare.
    std::vector<TBauteil*> Reihe()
    {
        std::vector<TBauteil*> r;
        for (auto& b : B().BauteilListe)
            r.push_back(b.get());
        return r;
    }
    // What a paste leaves: its objects unsoldered and selected, following the mouse.
    void EinfuegenBei(std::vector<TBauteil*> neu, TPoint mitte)
    {
        B().AllesMarkieren(false);
        for (TBauteil* b : neu) {
            b->einloeten(false);
            B().BtMarkieren(b, true, false);
        }
        // The mode to go back to once the paste is dropped or taken back.
        B().AltEditMode = B().EditMode();
        B().SetEditMode(emPaste);
        auto& einfuegung = B().Beginne<TEinfuegenGeste>();
        einfuegung.Eingefuegte = neu;
        einfuegung.Verschiebung = {0, 0};
        const QPoint p = Pixel(mitte);
        // Start is held in pixels shifted by the view's ooffset, the same shift that the clipboard
        // tests' Absetzen subtracts again.
        einfuegung.Start = {p.x() + B().ooffset.X, p.y() + B().ooffset.Y};
    }
};

// ---- Click ---------------------------------------------------------------------------

TEST_F(AuswahlTest, ClickSelectsAloneWithoutSnapshotAndShiftTogglesAndEmptySpaceClears)
{
    TDraht* a = Rechteck({1000, 1000, 2000, 1500});
    TDraht* b = Rechteck({3000, 1000, 4000, 1500});
    Klicken({1500, 1250});
    EXPECT_EQ(Auswahl(), std::vector<TBauteil*>{a});
    // Selecting by a click adds no undo step.
    EXPECT_TRUE(B().Undoliste.empty());
    Klicken({3500, 1250});
    EXPECT_EQ(Auswahl(), std::vector<TBauteil*>{b});
    Klicken({1500, 1250}, Qt::LeftButton, Qt::ShiftModifier);
    // Shift appends to the selection, so the order is b then a, and a becomes the last one marked.
    EXPECT_EQ(Auswahl(), (std::vector<TBauteil*>{b, a}));
    EXPECT_EQ(B().ZuletztMarkiertesBauteil, a);
    Klicken({3500, 1250}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Auswahl(), std::vector<TBauteil*>{a});
    EXPECT_FALSE(b->GetMarkiert());
    // Shift on empty space keeps the selection; a plain click clears it.
    Klicken({6000, 4000}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Auswahl(), std::vector<TBauteil*>{a});
    Klicken({6000, 4000});
    EXPECT_TRUE(Auswahl().empty());
    EXPECT_FALSE(a->GetMarkiert());
    EXPECT_TRUE(B().Undoliste.empty());
    // No mouse clipping is left behind after plain clicks.
    EXPECT_FALSE(B().CursorIsClipped);
}

// ---- Band ----------------------------------------------------------------------------

TEST_F(AuswahlTest, BandSelectsWhatItTouchesInEitherDirectionAndLeavesAFreshPicture)
{
    TDraht* a = Rechteck({1000, 1000, 2000, 1500});
    TDraht* b = Rechteck({3000, 1000, 4000, 1500});
    TDraht* c = Rechteck({1000, 4000, 2000, 4500});
    // The same band is drawn both ways. It touches b only between x 3000 and 3200, so a partial
    // overlap is enough, and it does not reach c at y 4000.
    for (const auto& [von, nach] : {std::pair<TPoint, TPoint>{{500, 500}, {3200, 2000}}, {{3200, 2000}, {500, 500}}}) {
        // A click on empty space clears the selection before each band.
        Klicken({6000, 6000});
        Ziehen(von, nach);
        EXPECT_EQ(Auswahl(), (std::vector<TBauteil*>{a, b}));
        EXPECT_EQ(B().Selektor(), nullptr);
        // Pending repaints run first, so the picture compared with a fresh painting shows no
        // remains of the band.
        QCoreApplication::processEvents();
        const QImage danach = Bild();
        EXPECT_EQ(danach, FrischesBild());
    }
    // With Shift the band adds to the selection.
    Ziehen({500, 3500}, {2500, 5000}, Qt::ShiftModifier);
    EXPECT_EQ(Auswahl(), (std::vector<TBauteil*>{a, b, c}));
    // Without, it replaces it.
    Ziehen({500, 3500}, {2500, 5000});
    EXPECT_EQ(Auswahl(), std::vector<TBauteil*>{c});
    EXPECT_TRUE(B().Undoliste.empty());
}

TEST_F(AuswahlTest, BandTakesOnlyWhatTheViewShows)
{
    TDraht* oben = Rechteck({1000, 1000, 2000, 1500});
    TDraht* unten = Rechteck({3000, 1000, 4000, 1500});
    // Puts b on the solder side. With see-through off, the view does not show it, so neither the
    // band nor select-all takes it.
    unten->setLoetSeite(true);
    B().Ansicht->pa_Durchscheinen = false;
    Ziehen({500, 500}, {4500, 2000});
    EXPECT_EQ(Auswahl(), std::vector<TBauteil*>{oben});
    B().AllesMarkieren(false);
    B().AllesMarkieren(true);
    EXPECT_EQ(Auswahl(), std::vector<TBauteil*>{oben});
    // Seen through from the other side, it is taken too.
    B().Ansicht->pa_Durchscheinen = true;
    B().AllesMarkieren(false);
    Ziehen({500, 500}, {4500, 2000});
    EXPECT_EQ(Auswahl(), (std::vector<TBauteil*>{oben, unten}));
}

// ---- Drag ----------------------------------------------------------------------------

TEST_F(AuswahlTest, DragMovesBySnapStepsOrExactlyWithShiftAsOneUndoStep)
{
    struct Fall {
        TLaengenmass Einheit;
        Qt::KeyboardModifiers Mod;
        int32_t Schritt;  // 0: the exact mouse distance
    };
    // In the grid unit the drop snaps to 254, in millimetres to 10, and with Shift it lands at the
    // exact mouse distance.
    for (const Fall& f : {Fall{lmGrid, {}, 254}, Fall{lmMM, {}, 10}, Fall{lmGrid, Qt::ShiftModifier, 0}}) {
        B().AllesMarkieren(false);
        // Each case starts from an empty board and an empty undo list, so exactly one step must
        // appear.
        B().BauteilListe.clear();
        B().Undoliste.clear();
        B().SetEinheit(f.Einheit);
        TDraht* r = Rechteck({2000, 2000, 3000, 2500});
        const QByteArray vorher = Block();
        const QPoint von = Pixel({2500, 2250});
        // 397 by 133 is a multiple of neither step. If the pixel round trip keeps that distance,
        // the grid case moves by 508 by 254 and the millimetre case by 400 by 130.
        const QPoint nach = Pixel({2500 + 397, 2250 + 133});
        DrueckenBei(von);
        // A small first move without modifiers. Only the final move carries the case's modifier,
        // and only the final position counts in the expectation.
        BewegenNach(von + QPoint(3, 1), {}, Qt::LeftButton);
        BewegenNach(nach, f.Mod, Qt::LeftButton);
        LoslassenBei(nach, Qt::LeftButton, f.Mod);
        // The distance is taken back from pixels, as the board sees it, not from the board units
        // asked for.
        const TPoint d{Punkt(nach).X - Punkt(von).X, Punkt(nach).Y - Punkt(von).Y};
        // Rounds to the nearest multiple of the step, or leaves the value as it is for the exact
        // case.
        const auto raste = [&](int32_t v) { return f.Schritt ? f.Schritt * Round(Extended(v) / f.Schritt) : v; };
        EXPECT_EQ(Punkte(r)[0], (TPoint{2000 + raste(d.X), 2000 + raste(d.Y)})) << f.Schritt;
        EXPECT_EQ(B().Undoliste.size(), 1u);
        EXPECT_FALSE(B().ZiehenFlag());
        EXPECT_FALSE(B().CursorIsClipped);
        B().Undo();
        // Undo brings back the saved block byte for byte.
        EXPECT_EQ(Block(), vorher);
    }
}

TEST_F(AuswahlTest, DraggingUnsoldersAndTheDropSoldersAndCountsHolesIntoTheConnections)
{
    TDraht* w = Lege(Draht(btDraht, {{2540, 2667}, {3556, 2667}}));
    *w->AnschlussListe[0] = {2540, 2667};
    *w->AnschlussListe[1] = {3556, 2667};
    TDraht* r = Rechteck({2000, 3500, 3000, 4000});
    Klicken({3000, 2667});
    ASSERT_EQ(Auswahl(), std::vector<TBauteil*>{w});
    Druecken({3000, 2667});
    Bewegen({3100, 2667}, {}, Qt::LeftButton);
    Bewegen({3000 + 254, 2667 + 254}, {}, Qt::LeftButton);
    // During the drag only the moved wire is unsoldered; the rectangle it leaves alone stays
    // soldered.
    EXPECT_FALSE(w->istEingeloetet);
    EXPECT_TRUE(r->istEingeloetet);
    EXPECT_TRUE(B().CursorIsClipped);
    EXPECT_TRUE(B().WillsteAutoScroll);
    Loslassen({3000 + 254, 2667 + 254});
    EXPECT_TRUE(w->istEingeloetet);
    EXPECT_FALSE(B().WillsteAutoScroll);
    // Moved by one hole each way: 2540 + 254 = 2794 and 2667 + 254 = 2921.
    EXPECT_EQ(Punkte(w)[0], (TPoint{2794, 2921}));
    // The stored connections move by the holes the drag counted.
    EXPECT_EQ(*w->AnschlussListe[0], (TPoint{2541, 2668}));
    EXPECT_EQ(*w->AnschlussListe[1], (TPoint{3557, 2668}));
}

TEST_F(AuswahlTest, TheDroppedObjectIsDrawnWhereItWent)
{
    Rechteck({2000, 2000, 3000, 2500});
    Ziehen({2500, 2250}, {2500 + 1016, 2250});
    // The click on bare board deselects, so the selection marking does not change the colours that
    // are checked.
    Klicken({6000, 6000});
    FrischesBild();
    // The rectangle now spans x 3016 to 4016, and its old place at x 2200 no longer shows its
    // fill.
    EXPECT_EQ(View->At({3500, 2250}), clBlue);
    EXPECT_NE(View->At({2200, 2250}), clBlue);
}

TEST_F(AuswahlTest, PickingUpAWireEndDrawsOnInTheWireModeAndComesBack)
{
    TDraht* w = Lege(Draht(btDraht, {{2540, 2667}, {3556, 2667}}));
    // The wire is selected by its middle first. The press on its end then switches to wire mode
    // and remembers standard as the mode to return to.
    Klicken({3000, 2667});
    Druecken({3556, 2667});
    EXPECT_EQ(B().EditMode(), emDraht);
    EXPECT_EQ(B().AltEditMode, emStandard);
    Loslassen({3556, 2667});
    // The next click extends the wire by 508 to 3175 and returns to the standard mode.
    Klicken({3556, 3175});
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_EQ(Punkte(w).back(), (TPoint{3556, 3175}));
}

// ---- Paste ---------------------------------------------------------------------------

TEST_F(AuswahlTest, ARightPressDuringAPasteRemovesExactlyThePastedObjects)
{
    TDraht* alt = Rechteck({1000, 1000, 2000, 1500});
    // A drag the program loses the mouse in ends as a drop.
    Druecken({1500, 1250});
    Bewegen({1500 + 254, 1250}, {}, Qt::LeftButton);
    EXPECT_FALSE(alt->istEingeloetet);
    // The focus loss is sent straight to the board while the button is still down.
    QFocusEvent weg(QEvent::FocusOut);
    QCoreApplication::sendEvent(&B(), &weg);
    EXPECT_FALSE(B().ZiehenFlag());
    EXPECT_TRUE(alt->istEingeloetet);
    // The release that finally comes after the drag has already ended.
    LoslassenBei(Pixel({1500 + 254, 1250}));

    TDraht* neu1 = Rechteck({3000, 3000, 3500, 3500});
    TDraht* neu2 = Rechteck({3600, 3000, 4000, 3500});
    EinfuegenBei({neu1, neu2}, {3500, 3250});
    Bewegen({3500 + 508, 3250}, {}, {});
    // Moving the mouse 508 to the right shifts the hanging paste by the same amount, so 3000
    // becomes 3508.
    EXPECT_EQ(Punkte(neu1)[0], (TPoint{3508, 3000}));
    Druecken({3500 + 508, 3250}, Qt::RightButton);
    // Only the object that was there before the paste remains.
    EXPECT_EQ(Reihe(), std::vector<TBauteil*>{alt});
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_FALSE(B().ZiehenFlag());
}

TEST_F(AuswahlTest, APasteDropsWhereTheMouseReleasesAndSoldersIn)
{
    TDraht* neu = Rechteck({3000, 3000, 3500, 3500});
    EinfuegenBei({neu}, {3250, 3250});
    Bewegen({3250 + 254, 3250 + 254}, {}, {});
    Loslassen({3250 + 254, 3250 + 254});
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_TRUE(neu->istEingeloetet);
    // The drop lands one hole on: 3000 + 254 = 3254. No copy of the object is left behind.
    EXPECT_EQ(Punkte(neu)[0], (TPoint{3254, 3254}));
    EXPECT_EQ(Reihe().size(), 1u);
}

// ---- Keys ----------------------------------------------------------------------------

TEST_F(AuswahlTest, ArrowKeysMoveAsSeenOnBothSides)
{
    TDraht* r = Rechteck({2000, 2000, 3000, 2500});
    Klicken({2500, 2250});
    // Without the fine flag a key moves one hole, 2000 to 1746; with it, one unit, 2000 to 2001.
    B().MoveSelectedComponents(sdOben, false);
    EXPECT_EQ(Punkte(r)[0], (TPoint{2000, 1746}));
    B().MoveSelectedComponents(sdRechts, true);
    EXPECT_EQ(Punkte(r)[0], (TPoint{2001, 1746}));
    // Each nudge is its own undo step, and the rectangle stays soldered.
    EXPECT_EQ(B().Undoliste.size(), 2u);
    EXPECT_TRUE(r->istEingeloetet);
    // Seen from the solder side, the same up key moves the other way in board y, 1746 back to
    // 2000.
    Ansehen(1.0, true, {2540, 2540});
    r->setLoetSeite(true);
    B().MoveSelectedComponents(sdOben, false);
    EXPECT_EQ(Punkte(r)[0], (TPoint{2001, 2000}));
    // Not while another mode is in force.
    B().SetEditMode(emDraht);
    B().MoveSelectedComponents(sdOben, false);
    EXPECT_EQ(Punkte(r)[0], (TPoint{2001, 2000}));
}

// ---- Order and groups -------------------------------------------------------------------

TEST_F(AuswahlTest, DrawingOrderMovesTheSelectionToEitherEnd)
{
    TDraht* a = Rechteck({1000, 1000, 1500, 1500});
    TDraht* b = Rechteck({2000, 1000, 2500, 1500});
    TDraht* c = Rechteck({3000, 1000, 3500, 1500});
    B().BtMarkieren(a, true, false);
    B().BtMarkieren(b, true, false);
    // Bring-to-front moves the selection to the end of the list and send-to-back to its start,
    // both keeping the order a then b. Each adds one undo step.
    B().btBringToFront(B().BauteilListe);
    EXPECT_EQ(Reihe(), (std::vector<TBauteil*>{c, a, b}));
    B().btSendToBack(B().BauteilListe);
    EXPECT_EQ(Reihe(), (std::vector<TBauteil*>{a, b, c}));
    EXPECT_EQ(B().Undoliste.size(), 2u);
}

TEST_F(AuswahlTest, ComponentOrderUpMovesEachDownOnlyTheFirst)
{
    TGruppe* r1 = Gruppe({1000, 1000, 1500, 1500}, true);
    TDraht* x = Rechteck({2000, 1000, 2500, 1500});
    TGruppe* r2 = Gruppe({3000, 1000, 3500, 1500}, true);
    TDraht* y = Rechteck({4000, 1000, 4500, 1500});
    B().BtMarkieren(r1, true, false);
    B().BtMarkieren(r2, true, false);
    // The list starts as r1, x, r2, y with both components selected. The orders below are expected
    // after each call, and neither call adds an undo step.
    B().btUpDown(false);
    EXPECT_EQ(Reihe(), (std::vector<TBauteil*>{x, r1, r2, y}));
    B().btUpDown(true);
    EXPECT_EQ(Reihe(), (std::vector<TBauteil*>{r1, r2, x, y}));
    EXPECT_TRUE(B().Undoliste.empty());
}

TEST_F(AuswahlTest, GroupingAndUngroupingAreOneUndoStepEachAndUngroupTakesTheFirstGroup)
{
    TDraht* a = Rechteck({1000, 1000, 1500, 1500});
    TDraht* b = Rechteck({2000, 1000, 2500, 1500});
    Rechteck({3000, 1000, 3500, 1500});
    Klicken({1250, 1250});
    Klicken({2250, 1250}, Qt::LeftButton, Qt::ShiftModifier);
    const QByteArray vorher = Block();
    // The new group is a component, ends the list after the unselected third rectangle and holds a
    // as its first member.
    B().OnGruppieren(true, B().BauteilListe);
    ASSERT_EQ(Reihe().size(), 2u);
    TGruppe* g = AsGruppe(Reihe()[1]);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->istBauteil);
    EXPECT_EQ(g->GruppenListe[0].get(), a);
    EXPECT_TRUE(a->istInGruppe);
    EXPECT_EQ(Auswahl(), std::vector<TBauteil*>{g});
    EXPECT_TRUE(B().kannsteAufheben(true));
    EXPECT_FALSE(B().kannsteAufheben(false));
    // A click on a member takes the whole group along.
    Ziehen({1250, 1250}, {1250 + 254, 1250});
    EXPECT_EQ(Punkte(b)[0], (TPoint{2254, 1000}));
    // Two undos: one for the drag, one for the grouping.
    B().Undo();
    B().Undo();
    EXPECT_EQ(Block(), vorher);

    TGruppe* g1 = Gruppe({1000, 3000, 1500, 3500}, false);
    TGruppe* g2 = Gruppe({2000, 3000, 2500, 3500}, false);
    B().AllesMarkieren(false);
    B().BtMarkieren(g1, true, false);
    B().BtMarkieren(g2, true, false);
    const size_t undo = B().Undoliste.size();
    // With two groups selected, only g1 is dissolved. The list becomes the three rectangles, g1's
    // former member, still marked, and g2 last.
    B().OnGruppeAufheben(B().BauteilListe);
    EXPECT_EQ(B().Undoliste.size(), undo + 1);
    const std::vector<TBauteil*> reihe = Reihe();
    ASSERT_EQ(reihe.size(), 5u);
    EXPECT_EQ(reihe[4], g2);
    EXPECT_FALSE(reihe[3]->istInGruppe);
    EXPECT_TRUE(reihe[3]->GetMarkiert());
    // Nothing to dissolve: no step.
    B().AllesMarkieren(false);
    B().OnGruppeAufheben(B().BauteilListe);
    EXPECT_EQ(B().Undoliste.size(), undo + 1);
}

TEST_F(AuswahlTest, AvailabilityFollowsTheSelection)
{
    TDraht* r = Rechteck({1000, 1000, 1500, 1500});
    TDraht* w2 = Lege(Draht(btDraht, {{2000, 2000}, {2500, 2000}}));
    TDraht* w3 = Lege(Draht(btLine, {{2000, 3000}, {2500, 3000}, {2500, 3500}}));
    TGruppe* g = Gruppe({3000, 1000, 3500, 1500}, false);
    struct Fall {
        std::vector<TBauteil*> Wahl;
        bool Gruppieren, Kontur, Aufheben, AufhebenBt, ZurBibo, Definieren, FreiRotieren;
    };
    // Each row gives the selection, then the expected answers in the field order of Fall. Both the
    // rectangle and the three-point line can take a contour, the two-point wire cannot, a plain
    // group can be dissolved and stored, and two objects can be grouped.
    const std::vector<Fall> faelle = {
        {{}, false, false, false, false, false, false, false},
        {{r}, false, true, false, false, false, false, true},
        {{w2}, false, false, false, false, false, false, true},
        {{w3}, false, true, false, false, false, false, true},
        {{g}, false, false, true, false, true, true, true},
        {{r, w2}, true, true, false, false, true, true, true},
    };
    for (const Fall& f : faelle) {
        B().AllesMarkieren(false);
        for (TBauteil* b : f.Wahl)
            B().BtMarkieren(b, true, false);
        SCOPED_TRACE(f.Wahl.size());
        EXPECT_EQ(B().AnzahlMarkierte(), int(f.Wahl.size()));
        EXPECT_EQ(B().KannsteGruppieren(), f.Gruppieren);
        EXPECT_EQ(B().kannsteKonturZuweisen(), f.Kontur);
        EXPECT_EQ(B().kannsteAufheben(false), f.Aufheben);
        EXPECT_EQ(B().kannsteAufheben(true), f.AufhebenBt);
        EXPECT_EQ(B().kannsteZurBibo(), f.ZurBibo);
        EXPECT_EQ(B().kannsteBauteilDefinieren(), f.Definieren);
        EXPECT_EQ(B().KannsteFreiRotieren(), f.FreiRotieren);
    }
    B().AllesMarkieren(false);
    B().BtMarkieren(w2, true, false);
    EXPECT_TRUE(B().BauteileAusMengeGewaehlt({btDraht, btKreis}));
    EXPECT_FALSE(B().BauteileAusMengeGewaehlt({btRect}));
    // The rotation of a bitmap is not offered for a wire alone.
    EXPECT_FALSE(B().kannsteBMPRotieren());
}

// ---- Deselecting everything ------------------------------------------------------------

// Whatever selected or marked the objects, deselecting everything leaves
// none marked, as a walk over the whole list finds.
TEST_F(AuswahlTest, DeselectingEverythingLeavesNoObjectMarkedThroughRandomEdits)
{
    // A 12 by 8 array of 400-unit squares with 200-unit gaps. Cells where i + j is a multiple of 7
    // hold groups, components only where the sum is even: 0,0 gives a component group and 0,7 a
    // plain one.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 8; ++j) {
            const TRect r{1000 + 600 * i, 1000 + 600 * j, 1400 + 600 * i, 1400 + 600 * j};
            if ((i + j) % 7 == 0)
                Gruppe(r, (i + j) % 2 == 0);
            else
                Rechteck(r);
        }
    // The centre of the object's extent from the spatial index, so a click there hits the object.
    const auto mitte = [](TBauteil* b) {
        const TRect u = TRaumIndex::Umfang(*b);
        return TPoint{(u.Left + u.Right) / 2, (u.Top + u.Bottom) / 2};
    };
    // An assertion failing inside this lambda only leaves the lambda, which is why the loop checks
    // for fatal failures after each step.
    const auto keinesMarkiert = [this](const std::string& nach) {
        for (auto& b : B().BauteilListe)
            ASSERT_FALSE(b->GetMarkiert()) << nach;
        ASSERT_TRUE(B().SelectedObjects.empty()) << nach;
    };
    // A fixed seed makes every run perform the same 400 steps, so a failing step number can be
    // replayed.
    std::mt19937 zufall(54);
    const auto irgendeins = [&] {
        return B().BauteilListe[zufall() % B().BauteilListe.size()].get();
    };
    for (int schritt = 0; schritt < 400; ++schritt) {
        // Eleven kinds: 0 to 9 by name, and 10 through the default branch.
        const unsigned art = zufall() % 11;
        const std::string was = "step " + std::to_string(schritt) + ", kind " + std::to_string(art);
        switch (art) {
        case 0: Klicken(mitte(irgendeins())); break;
        case 1: Klicken(mitte(irgendeins()), Qt::LeftButton, Qt::ShiftModifier); break;
        case 2: B().BtMarkieren(irgendeins(), true, zufall() % 2 == 0); break;
        case 3:
            // A member, selected or only marked.
            if (TGruppe* g = AsGruppe(irgendeins())) {
                if (zufall() % 2 == 0)
                    B().BtMarkieren(g->GruppenListe.front().get(), true, true);
                else
                    g->GruppenListe.back()->SetMarkiert(true);
            }
            break;
        case 4: {
            // A new wire starts marked.
            const TPoint p = mitte(irgendeins());
            B().BackupVorNeuemObjekt();
            // The mark is set on the wire itself, not through the selection, so the checks also
            // cover marks that SelectedObjects never listed.
            Lege(Draht(btDraht, {p, {p.X + 300, p.Y}}))->SetMarkiert(true);
            break;
        }
        case 5:
            // Deleting only while more than 40 objects are on the board leaves plenty to pick
            // from.
            if (!B().SelectedObjects.empty() && B().BauteilListe.size() > 40)
                B().OnDelete();
            break;
        case 6: B().Undo(); break;
        case 7: B().Redo(); break;
        case 8:
            // Grouping needs more than one selected object; otherwise the step tries to dissolve a
            // group.
            if (B().SelectedObjects.size() > 1)
                B().OnGruppieren(zufall() % 2 == 0, B().BauteilListe);
            else
                B().OnGruppeAufheben(B().BauteilListe);
            break;
        case 9: B().btBringToFront(B().BauteilListe); break;
        default:
            // By a click on the bare board, or by the command.
            if (zufall() % 2 == 0)
                Klicken({300, 300});
            else
                B().AllesMarkieren(false);
            keinesMarkiert(was);
            break;
        }
        if (::testing::Test::HasFatalFailure())
            return;
        // On average one step in eight also deselects by the command, after any kind of step.
        if (zufall() % 8 == 0) {
            B().AllesMarkieren(false);
            keinesMarkiert(was + ", deselected");
        }
    }
}
