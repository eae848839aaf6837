// Copper pieces: strips split at cuts and large holes, pieces kept while
// nothing changes, the standard layouts, and fresh copper after undo,
// redo, a read and deleting every object.
#include "BoardViewSupport.h"
#include "KupferSupport.h"

#include "tools/mklayouts/StandardLayouts.h"

#include <gtest/gtest.h>

using namespace kupfer;

namespace {

using Umrisse = std::vector<std::vector<TPoint>>;

// Gathers the outline of every piece in the order of b.Kupfer, so one comparison checks the number
// of pieces, their shapes and their order together.
Umrisse AlleUmrisse(TPlatine& b)
{
    Umrisse u;
    for (TBauteil* k : b.Kupfer)
        u.push_back(Umriss(k));
    return u;
}

// One parameter row: a name that becomes the test's name, the cuts laid over a single strip, and
// the outlines of the pieces expected afterwards, in list order.
struct SchnittFall {
    const char* Name;
    std::vector<TRect> Schnitte;
    Umrisse Erwartet;
};

class KupferSchnitte : public KupferTest, public ::testing::WithParamInterface<SchnittFall> {};

} // namespace

TEST_P(KupferSchnitte, SplitTheStripWhereTheyCrossItsWholeWidth)
{
    const SchnittFall& f = GetParam();
    // A horizontal strip at the default width; the expected outlines give its edges at y = ±125.
    TLeiterbahn* s = Bahn(*b, {0, 0}, {1000, 0});
    for (const TRect& r : f.Schnitte)
        Schnitt(*b, r);
    b->BerechneKupfer();
    EXPECT_EQ(AlleUmrisse(*b), f.Erwartet);
    // A row counts as split exactly when its expected outlines differ from the strip's own
    // outline. In "ZuKurz" they match, so the strip is not split. In "AmAnfang" one shortened
    // piece still differs from the strip, so it counts as split.
    const bool geteilt = f.Erwartet != Umrisse{Umriss(s)};
    // A split strip is flagged, leaves the copper list and hands its place to pieces owned by
    // SplittedElements. An unsplit strip is itself the only piece, and none of the pieces belong
    // to SplittedElements.
    EXPECT_EQ(s->WasSplitted, geteilt);
    EXPECT_EQ(Enthaelt(b->Kupfer, s), !geteilt);
    for (TBauteil* k : b->Kupfer)
        EXPECT_EQ(std::ranges::any_of(b->aBoard->SplittedElements, [k](auto& s) { return s.get() == k; }), geteilt);
}

// In "Mitte", the cut from 444 to 572 leaves pieces ending at 443 and starting at 573, one unit
// outside each edge of the cut. "ZuKurz" spans only y = ±100, less than the strip's ±125, so the
// strip stays whole. In "AmAnfang" the cut reaches past x = 0, so only the piece from 101 onwards
// is left.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KupferSchnitte,
    ::testing::Values(
        SchnittFall{"Mitte",
                    {{444, -145, 572, 145}},
                    {{{0, 125}, {443, 125}, {443, -125}, {0, -125}}, {{573, 125}, {1000, 125}, {1000, -125}, {573, -125}}}},
        SchnittFall{"Zwei",
                    {{444, -145, 572, 145}, {700, -145, 800, 145}},
                    {{{0, 125}, {443, 125}, {443, -125}, {0, -125}},
                     {{573, -125}, {699, -125}, {699, 125}, {573, 125}},
                     {{801, -125}, {1000, -125}, {1000, 125}, {801, 125}}}},
        SchnittFall{"ZuKurz", {{444, -100, 572, 100}}, {{{0, -125}, {1000, -125}, {1000, 125}, {0, 125}}}},
        SchnittFall{"AmAnfang", {{-10, -145, 100, 145}}, {{{101, 125}, {1000, 125}, {1000, -125}, {101, -125}}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(KupferTest, VerticalStripRunsDownwardAndSplits)
{
    // The strip is drawn from y = 1000 down to 0, yet after the computation its first point is (0,
    // 0).
    TLeiterbahn* s = Bahn(*b, {0, 1000}, {0, 0});
    Schnitt(*b, {-145, 444, 145, 572});
    b->BerechneKupfer();
    // The pieces come in order of Y: the first lies wholly at or below 443, the second at or above
    // 573.
    ASSERT_EQ(b->Kupfer.size(), 2u);
    EXPECT_EQ(*s->PunktListe.First(), TPoint(0, 0));
    for (TPoint p : Umriss(b->Kupfer[0]))
        EXPECT_LE(p.Y, 443);
    for (TPoint p : Umriss(b->Kupfer[1]))
        EXPECT_GE(p.Y, 573);
    // Two outline corners on each cut edge mean that each piece's end is a straight side across
    // the strip.
    EXPECT_TRUE(std::ranges::count(Umriss(b->Kupfer[0]), 443, &TPoint::Y) == 2);
    EXPECT_TRUE(std::ranges::count(Umriss(b->Kupfer[1]), 573, &TPoint::Y) == 2);
}

TEST_F(KupferTest, LargeHolesCutStripsThinnerThanThemselves)
{
    struct Fall {
        double DM;
        int16_t Halb;
        size_t Stuecke;
    };
    // With a 2.0 hole, the value 95 splits the strip but 100 does not. A 1.5 hole leaves even a
    // strip with 50 whole.
    for (const Fall f : {Fall{2.0, 95, 2}, Fall{2.0, 100, 1}, Fall{1.5, 50, 1}}) {
        // A fresh board for each case, so strips and holes from earlier cases add no pieces.
        b = std::make_unique<TPlatine>();
        Bahn(*b, {0, 0}, {1000, 0}, f.Halb);
        Loch(*b, {500, 0}, f.DM);
        b->BerechneKupfer();
        ASSERT_EQ(b->Kupfer.size(), f.Stuecke) << f.DM << " " << f.Halb;
        if (f.Stuecke == 2) {
            // Around the hole at x = 500, the first piece ends at 498 and the second begins at
            // 502.
            EXPECT_EQ(Umriss(b->Kupfer[0])[1].X, 498);
            EXPECT_EQ(Umriss(b->Kupfer[1])[0].X, 502);
        }
    }
}

TEST_F(KupferTest, PiecesTakeTheirStripsWidthColoursAndSide)
{
    // The pieces must copy the width, both colours and the solder side set on the strip. They must
    // also be copper and must not come out selected.
    TLeiterbahn* s = Bahn(*b, {0, 0}, {1000, 0}, 80);
    s->SetStiftfarbe(0x123456);
    s->SetBrushfarbe(0x654321);
    s->setLoetSeite(true);
    Schnitt(*b, {444, -145, 572, 145});
    b->BerechneKupfer();
    ASSERT_EQ(b->Kupfer.size(), 2u);
    for (TBauteil* k : b->Kupfer) {
        EXPECT_EQ(k->Stiftbreite(), 80);
        EXPECT_EQ(k->Stiftfarbe(), 0x123456);
        EXPECT_EQ(k->Brushfarbe(), 0x654321);
        EXPECT_TRUE(k->istAufLoetseite());
        EXPECT_TRUE(k->KupferFlag());
        EXPECT_FALSE(k->GetMarkiert());
    }
}

// A solder point on a split narrow strip is as wide as on the whole strip.
TEST_F(KupferTest, SolderPointsOnPiecesAreSizedByTheStrip)
{
    // Uses the board of a TBoardView instead of the fixture's board.
    TBoardView v;
    TPlatine& p = *v.Board;
    p.Bildschirmansicht.pa_LoetSeite = true;
    Bahn(p, {0, 500}, {4000, 500}, 80);
    TDraht* d = Draht(p, {1000, 500}, {3000, 500});
    // Sizes the wire's solder points while the strip is still whole; that size becomes the
    // reference.
    p.SetzeBauteilLoetstellenDM(d, true);
    const int32_t ganz = d->LoetStellen[0]->DM;
    // A cut at x ≈ 2000, between the wire's ends at 1000 and 3000, spanning the strip's height
    // around y = 500.
    Schnitt(p, {1944, 355, 2072, 645});
    p.SetzeBauteilLoetstellenDM(d, true);
    // BerechneKupfer is not called here, yet two pieces are expected after the second sizing.
    EXPECT_EQ(p.Kupfer.size(), 2u);
    EXPECT_EQ(ganz, 160);
    EXPECT_EQ(d->LoetStellen[0]->DM, ganz);
    EXPECT_EQ(d->LoetStellen[1]->DM, ganz);
}

TEST_F(KupferTest, UnchangedCopperKeepsItsPiecesAndMarks)
{
    Bahn(*b, {0, 0}, {1000, 0});
    Schnitt(*b, {444, -145, 572, 145});
    b->BerechneKupfer();
    // Copies the pointers, so the later comparison checks identity rather than equal shapes.
    const std::vector<TBauteil*> vorher = b->Kupfer;
    // A mark set on a piece; it survives only if the next computation keeps the same object.
    vorher[0]->SetHatTestSpannung(true);
    b->BerechneKupfer();
    EXPECT_EQ(b->Kupfer, vorher);
    EXPECT_TRUE(b->Kupfer[0]->HatTestSpannung());
}

// Two pieces become three: the new list replaces the old, and the piece
// equal to its old counterpart keeps its net colour.
TEST_F(KupferTest, ChangedCopperReplacesThePiecesKeepingEqualOnesColours)
{
    Bahn(*b, {0, 0}, {1000, 0});
    Schnitt(*b, {444, -145, 572, 145});
    b->BerechneKupfer();
    b->Kupfer[0]->SetPotentialFarbe(clRed);
    b->Kupfer[1]->SetPotentialFarbe(clBlue);
    Schnitt(*b, {700, -145, 800, 145});
    b->BerechneKupfer();
    ASSERT_EQ(b->Kupfer.size(), 3u);
    // The first piece (0 to 443) matches its old counterpart and keeps red, counting as having a
    // net but not a new one.
    EXPECT_EQ(b->Kupfer[0]->PotentialFarbe(), clRed);
    EXPECT_TRUE(b->Kupfer[0]->HatPotential());
    EXPECT_FALSE(b->Kupfer[0]->HatNeuesPotentialBekommen());
    // The old second piece (573 to 1000) is now two pieces, 573 to 699 and 801 to 1000. Neither
    // equals it, so blue carries to neither.
    EXPECT_EQ(b->Kupfer[1]->PotentialFarbe(), 0);
    EXPECT_EQ(b->Kupfer[2]->PotentialFarbe(), 0);
}

TEST_F(KupferTest, LayerCutsAndHolesSplitOnlyInTheTestMode)
{
    // Width 95, which a 2.0 hole splits, as the large-hole cases show.
    Bahn(*b, {0, 0}, {1000, 0}, 95);
    auto gruppe = std::make_unique<TGruppe>();
    auto fest = std::make_unique<TTrennerFest>();
    fest->SetTrennRect({444, -145, 572, 145});
    gruppe->add(std::move(fest));
    // The fixed cut reaches the layout layer inside a group, and the hole also lies on that layer.
    Lege(*b->aBoard, std::move(gruppe));
    Loch(*b->aBoard, {200, 0}, 2.0);
    b->BerechneKupfer();
    EXPECT_EQ(b->Kupfer.size(), 1u);
    // Only in the test mode do the layer's cut and hole split the strip, giving three pieces.
    b->SetEditMode(emTesten);
    b->BerechneKupfer();
    EXPECT_EQ(b->Kupfer.size(), 3u);
}

// Pieces of a track that is split later leave no mark behind on the track.
TEST_F(KupferTest, ATrackThatIsSplitLosesItsMarks)
{
    TLeiterbahn* s = Bahn(*b, {0, 0}, {1000, 0});
    // The press gives the whole strip the test voltage before it is split.
    Testen({100, 0});
    ASSERT_TRUE(s->HatTestSpannung());
    s->SetPotentialFarbe(clRed);
    Schnitt(*b, {444, -145, 572, 145});
    b->BerechneKupfer();
    EXPECT_FALSE(s->HatTestSpannung());
    EXPECT_EQ(s->PotentialFarbe(), 0);
}

// ---- Standard layouts -----------------------------------------------------------------

class KupferLayouts : public KupferTest, public ::testing::WithParamInterface<StandardLayouts::Zeile> {};

TEST_P(KupferLayouts, EachPieceConductsAlone)
{
    const StandardLayouts::Zeile& z = GetParam();
    // The layout's objects are moved onto the board's layout layer unselected, and the board takes
    // the row's size.
    auto layout = StandardLayouts::Erzeuge(z);
    b->Breite = z.Breite;
    b->Hoehe = z.Hoehe;
    size_t waagerecht = 0, kupfer = 0;
    for (auto& o : layout->BauteilListe) {
        o->SetMarkiert(false);
        b->aBoard->BauteilListe.push_back(std::move(o));
    }
    LayerGezeichnet(*b);
    std::vector<TBauteil*> alle;
    // Collects every copper object, descending into groups through getKupferliste, and counts the
    // horizontal strips among them.
    for (auto& o : b->aBoard->BauteilListe) {
        if (TGruppe* g = AsGruppe(o.get()))
            g->getKupferliste(alle);
        else if (o->KupferFlag())
            alle.push_back(o.get());
    }
    for (TBauteil* o : alle) {
        ++kupfer;
        auto* bahn = dynamic_cast<TLeiterbahn*>(o);
        waagerecht += bahn && bahn->istWaagerecht();
    }
    b->SetEditMode(emTesten);
    b->BerechneKupfer();
    // Fixed cuts halve every strip of the field.
    EXPECT_EQ(b->Kupfer.size(), z.Trenner ? kupfer + waagerecht : kupfer);
    if (z.Art == StandardLayouts::Kupfer::Ohne) {
        EXPECT_TRUE(b->Kupfer.empty());
        return;
    }
    // A press inside the first piece (away from its holes) marks it alone.
    TBauteil* erstes = nullptr;
    // Fixed cuts can stand in the copper list, so the first piece that is not one is taken.
    for (TBauteil* k : b->Kupfer)
        if (k->BauteilTyp() != btTrennerFest) {
            erstes = k;
            break;
        }
    ASSERT_NE(erstes, nullptr);
    TRect r = erstes->MaxRect();
    NormalizeRect(r);
    // Half the piece's width or half the pitch, whichever is smaller, from the left edge, at
    // mid-height. For a piece 1000 wide with a pitch of 254, the point lies at Left + 127.
    const TPoint innen{r.Left + std::min<int32_t>(r.Width() / 2, z.Raster / 2), r.Top + r.Height() / 2};
    Testen(innen);
    const std::vector<TBauteil*> m = Markierte(*b);
    ASSERT_EQ(m.size(), 1u) << z.Name;
    EXPECT_EQ(m[0], erstes);
    // A press at (5, 5) leaves nothing marked.
    Testen({5, 5});
    EXPECT_TRUE(Markierte(*b).empty());
}

INSTANTIATE_TEST_SUITE_P(Alle, KupferLayouts, ::testing::ValuesIn(StandardLayouts::Tabelle),
                         [](const auto& info) { return "Typ" + std::to_string(int(info.param.Typ)); });

// ---- Fresh copper after the layer's objects went -------------------------------------

TEST_F(KupferTest, UndoRedoHandOverAndDeletingEverythingLeaveNoStalePieces)
{
    TBoardView v;
    TPlatine& p = *v.Board;
    p.Bildschirmansicht.pa_Potentiale = true;
    // Two strips joined by a wire at x = 1000, with a red net marker on the upper strip.
    Bahn(p, {0, 500}, {4000, 500});
    Bahn(p, {0, 1500}, {4000, 1500});
    Draht(p, {1000, 500}, {1000, 1500});
    Marker(p, {300, 500}, clRed);
    Schnitt(p, {1944, 355, 2072, 645});
    p.SetzePotentiale();
    p.FreieBereiche();
    // The snapshot holds the board after the first cut. The second cut on the lower strip gives
    // Undo and Redo something to change.
    p.Backup();
    Schnitt(p, {2944, 1355, 3072, 1645});
    p.SetzePotentiale();
    p.FreieBereiche();
    // Runs a full cycle of net, free-area and test computations, then requires every piece to be
    // owned either by the layer's list or by SplittedElements.
    auto pruefe = [&](const char* wann) {
        p.LoescheFreieBereiche();
        p.SetzePotentiale();
        p.LoeschePotentiale();
        p.SetzePotentiale();
        p.SetEditMode(emTesten);
        // The test press hits the marker's position through its pixel coordinates.
        const TPoint pixel = p.PixelPos({300, 500});
        p.EditTesten(pixel.X, pixel.Y, Qt::LeftButton);
        p.FreieBereiche();
        p.LoescheTestSpannung();
        p.SetEditMode(emStandard);
        for (TBauteil* k : p.Kupfer) {
            const bool imLayer = std::ranges::any_of(p.aBoard->BauteilListe, [k](auto& o) { return o.get() == k; });
            const bool stueck = std::ranges::any_of(p.aBoard->SplittedElements, [k](auto& o) { return o.get() == k; });
            EXPECT_TRUE(imLayer || stueck) << wann;
        }
    };
    p.Undo();
    pruefe("undo");
    p.Redo();
    pruefe("redo");
    // The layout editor takes the layer: the board forgets its copper first.
    p.LoescheTestSpannung();
    p.KupferVergessen();
    p.aBoard->deleteAll();
    // A strip is added after the layer was emptied, so fresh copper must be built from it.
    Bahn(p, {0, 2500}, {4000, 2500});
    pruefe("layer");
    p.AllesMarkieren(true);
    p.OnDelete();
    pruefe("leer");
    // Deleting the whole selection still leaves one piece.
    EXPECT_EQ(p.Kupfer.size(), 1u);
}
