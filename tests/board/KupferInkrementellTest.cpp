// Nets worked out again only where an edit reaches: random edits on random
// boards leave the same net flags and colours as a computation from
// nothing after every step.
#include "EditTestSupport.h"
#include "KupferSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace kupfer;

namespace {

constexpr int32_t R = 254;
constexpr int Spalten = 30, Zeilen = 20;

class TZufall {
public:
    explicit TZufall(unsigned saat) : g(saat) {}
    int Zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(g); }
    bool Wahr(int prozent) { return Zahl(0, 99) < prozent; }
    TPoint Loch() { return {R + Zahl(0, Spalten) * R, R + Zahl(0, Zeilen) * R}; }
    TPoint Nahe(TPoint p) { return {p.X + Zahl(-3, 3) * R, p.Y + Zahl(-2, 2) * R}; }
    TColor Farbe() { return std::array<TColor, 5>{clRed, clBlue, clGreen, 0x00AA55, 0}[size_t(Zahl(0, 4))]; }

private:
    std::mt19937 g;
};

void Schnitt(TPlatine& b, TPoint p, bool senkrecht)
{
    const TPoint h = senkrecht ? TPoint{R / 4, 200} : TPoint{200, R / 4};
    kupfer::Schnitt(b, {p.X + R / 2 - h.X, p.Y - h.Y, p.X + R / 2 + h.X, p.Y + h.Y});
}

// One object of each kind the nets read, at random.
void Dazu(TPlatine& b, TZufall& z)
{
    const TPoint p = z.Loch();
    switch (z.Zahl(0, 9)) {
    case 0:
    case 1:
    case 2: Draht(b, p, z.Nahe(p), z.Wahr(80)); break;
    case 3: Anschluss(b, p, z.Nahe(p), z.Wahr(80)); break;
    case 4: Loetung(b, p, z.Wahr(70), z.Wahr(80)); break;
    case 5: Marker(b, p, z.Farbe()); break;
    case 6: Schnitt(b, p, z.Wahr(30)); break;
    case 7: Loch(b, p, z.Wahr(50) ? 2.0 : 1.0); break;
    default: {
        // A component: a body and two leads.
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = true;
        g->add(Neu(btDraht, {p, {p.X + 3 * R, p.Y}}, 40, true));
        g->add(Neu(btAnschluss, {{p.X + 3 * R, p.Y}, {p.X + 3 * R, p.Y + R}}, 40, true));
        Lege(b, std::move(g));
    }
    }
}

void Baue(TPlatine& b, unsigned saat)
{
    TZufall z(saat);
    b.Breite = b.aBoard->Breite = (Spalten + 2) * R;
    b.Hoehe = b.aBoard->Hoehe = (Zeilen + 2) * R;
    b.Bildschirmansicht.pa_Potentiale = true;
    for (int j = 0; j <= Zeilen; ++j)
        if (z.Wahr(80))
            Bahn(b, {R, R + j * R}, {R + Spalten * R, R + j * R}, 90);
    for (int i = 0; i < 3; ++i) {
        const int32_t x = R + z.Zahl(0, Spalten) * R;
        Bahn(b, {x, R}, {x, R + z.Zahl(2, Zeilen) * R}, 90);
    }
    for (int i = 0; i < 5; ++i)
        Auge(*b.aBoard, z.Loch(), 1.8);
    LayerGezeichnet(b);
    const int n = z.Zahl(20, 60);
    for (int i = 0; i < n; ++i)
        Dazu(b, z);
}

// Wire-like objects and markers on the board's top level.
std::vector<TDraht*> Draehte(TPlatine& b)
{
    std::vector<TDraht*> d;
    for (auto& o : b.BauteilListe)
        if (auto* w = dynamic_cast<TDraht*>(o.get()))
            d.push_back(w);
    return d;
}

// One edit as the program's edits report it: a changed object tells the
// board, an appended or removed one changes the list; or steps of some
// objects taken, undone and redone.
void Bearbeite(TPlatine& b, TZufall& z)
{
    const std::vector<TDraht*> d = Draehte(b);
    TDraht* w = d.empty() ? nullptr : d[size_t(z.Zahl(0, int(d.size()) - 1))];
    TBauteil* o = b.BauteilListe.empty() ? nullptr : b.BauteilListe[size_t(z.Zahl(0, int(b.BauteilListe.size()) - 1))].get();
    switch (z.Zahl(0, 14)) {
    case 0:
    case 1: Dazu(b, z); break;
    case 2:
        if (w && w->PunktListe.Count() > 0) {
            *w->PunktListe.Last() = z.Nahe(*w->PunktListe.Last());
            b.ObjektGeaendert(w);
        }
        break;
    case 3:
        if (w) {
            w->verschieben({z.Zahl(-2, 2) * R, z.Zahl(-2, 2) * R});
            b.ObjektGeaendert(w);
        }
        break;
    case 4:
        if (w && w->BauteilTyp() == btPotential) {
            w->SetStiftfarbe(z.Farbe());
            b.ObjektGeaendert(w);
        }
        break;
    case 5:
        if (!b.BauteilListe.empty())
            b.deleteBauteil(b.BauteilListe[size_t(z.Zahl(0, int(b.BauteilListe.size()) - 1))].get());
        break;
    case 6:
        // Something in a component moves; the component is reported.
        for (auto& o : b.BauteilListe)
            if (auto* g = AsGruppe(o.get()); g && z.Wahr(30)) {
                g->GruppenListe.front()->verschieben({0, z.Zahl(-1, 1) * R});
                b.ObjektGeaendert(g);
                break;
            }
        break;
    case 7:
        if (w) {
            w->verschieben({R, 0});
            b.ObjekteGeaendert();
        }
        break;
    case 10:
        if (o) {
            b.BackupVon({o});
            o->verschieben({z.Zahl(-2, 2) * R, z.Zahl(-1, 1) * R});
            b.ObjektGeaendert(o);
        }
        break;
    case 11:
        b.BackupVorNeuemObjekt();
        Dazu(b, z);
        break;
    case 12:
        if (o) {
            b.AllesMarkieren(false);
            b.BtMarkieren(o, true, true);
            b.OnDelete();
        }
        break;
    case 13: b.Undo(); break;
    case 14: b.Redo(); break;
    default: {
        // A wire drawn from a hole: first its start, then its end.
        TDraht* neu = Draht(b, z.Loch(), {});
        *neu->PunktListe.Last() = *neu->PunktListe.First();
        b.SetzePotentiale();
        *neu->PunktListe.Last() = z.Nahe(*neu->PunktListe.First());
        b.ObjektGeaendert(neu);
    }
    }
}

struct TStand {
    TColor Farbe;
    bool Netz;
    bool operator==(const TStand&) const = default;
};

std::vector<TStand> Staende(TPlatine& b)
{
    std::vector<TBauteil*> alle = b.DrahtListe();
    alle.insert(alle.end(), b.Kupfer.begin(), b.Kupfer.end());
    std::vector<TStand> s;
    for (TBauteil* o : alle)
        s.push_back({o->PotentialFarbe(), o->HatPotential()});
    return s;
}

class KupferInkrementellTest : public KupferTest {};

// The random boards' seeds, in ranges that run side by side.
struct TSaaten {
    unsigned Von, Bis;
};

void PrintTo(const TSaaten& s, std::ostream* os) { *os << s.Von << "-" << s.Bis; }

std::vector<TSaaten> Saaten(unsigned bis, unsigned je)
{
    std::vector<TSaaten> s;
    for (unsigned von = 1; von <= bis; von += je)
        s.push_back({von, std::min(bis, von + je - 1)});
    return s;
}

std::string SaatenName(const ::testing::TestParamInfo<TSaaten>& info)
{
    return std::to_string(info.param.Von) + "_" + std::to_string(info.param.Bis);
}

class KupferZufallTest : public KupferTest, public ::testing::WithParamInterface<TSaaten> {};
class KupferUndoZufallTest : public KupferZufallTest {};

} // namespace

TEST_P(KupferZufallTest, RandomEditsGiveTheColoursOfAComputationFromNothing)
{
    int schritte = 0, ganz = 0;
    for (unsigned saat = GetParam().Von; saat <= GetParam().Bis; ++saat) {
        TPlatine nachgetragen, neu;
        Baue(nachgetragen, saat);
        Baue(neu, saat);
        nachgetragen.SetzePotentiale();
        const int vorher = nachgetragen.GanzeNetzrechnungen();
        TZufall za(saat * 7919), zn(saat * 7919);
        for (int schritt = 0; schritt < 40; ++schritt) {
            Bearbeite(nachgetragen, za);
            Bearbeite(neu, zn);
            nachgetragen.SetzePotentiale();
            neu.NetzeVergessen();
            neu.SetzePotentiale();
            ASSERT_EQ(nachgetragen.Kupfer.size(), neu.Kupfer.size()) << "seed " << saat << " step " << schritt;
            ASSERT_EQ(Staende(nachgetragen), Staende(neu)) << "seed " << saat << " step " << schritt;
            ++schritte;
        }
        ganz += nachgetragen.GanzeNetzrechnungen() - vorher;
    }
    // Most steps worked out only what they touched.
    EXPECT_LT(ganz, schritte / 2);
}

INSTANTIATE_TEST_SUITE_P(Saaten, KupferZufallTest, ::testing::ValuesIn(Saaten(40, 5)), SaatenName);

// A lead moved onto a joint of a net, its first end on no copper: the joint
// reaches it, as in a computation from nothing, and only that net is worked
// out again.
TEST_F(KupferInkrementellTest, ALeadMovedOntoAJointOfANetTakesTheNet)
{
    TPlatine b;
    b.Breite = b.aBoard->Breite = 20 * R;
    b.Hoehe = b.aBoard->Hoehe = 20 * R;
    b.Bildschirmansicht.pa_Potentiale = true;
    Bahn(b, {R, 2 * R}, {15 * R, 2 * R}, 90);
    LayerGezeichnet(b);
    Marker(b, {2 * R, 2 * R}, clGreen);
    Loetung(b, {8 * R, 2 * R}, true);
    TDraht* lead = Anschluss(b, {5 * R, 14 * R}, {5 * R, 12 * R});
    b.SetzePotentiale();
    ASSERT_FALSE(lead->HatPotential());
    const int vorher = b.GanzeNetzrechnungen();
    lead->verschieben({3 * R, -10 * R});
    b.ObjektGeaendert(lead);
    b.SetzePotentiale();
    EXPECT_EQ(b.GanzeNetzrechnungen(), vorher);
    EXPECT_EQ(lead->PotentialFarbe(), clGreen);
    const std::vector<TStand> nachgetragen = Staende(b);
    b.NetzeVergessen();
    b.SetzePotentiale();
    EXPECT_EQ(nachgetragen, Staende(b));
}

// Undo and redo of a step of some wires, which cut no copper, work out
// only the nets they reach, and come out as a computation from nothing.
TEST_F(KupferInkrementellTest, UndoAndRedoOfWiresWorkOutOnlyTheNetsTheyReach)
{
    const std::pair<const char*, std::function<void(TPlatine&, TDraht&)>> faelle[] = {
        {"moved",
         [](TPlatine& b, TDraht& w) {
             b.BackupVon({&w});
             w.verschieben({R, R});
             b.ObjektGeaendert(&w);
         }},
        {"drawn",
         [](TPlatine& b, TDraht& w) {
             b.BackupVorNeuemObjekt();
             Draht(b, *w.PunktListe.Last(), {w.PunktListe.Last()->X, w.PunktListe.Last()->Y + 3 * R}, true);
         }},
        {"deleted",
         [](TPlatine& b, TDraht& w) {
             b.AllesMarkieren(false);
             b.BtMarkieren(&w, true, true);
             b.OnDelete();
         }},
    };
    for (const auto& [fall, schritt] : faelle) {
        SCOPED_TRACE(fall);
        TPlatine b;
        Baue(b, 5);
        b.SetzePotentiale();
        const std::vector<TDraht*> d = Draehte(b);
        const auto w = std::find_if(d.begin(), d.end(), [](TDraht* x) { return x->BauteilTyp() == btDraht; });
        ASSERT_NE(w, d.end());
        schritt(b, **w);
        b.SetzePotentiale();
        for (const bool zurueck : {true, false}) {
            const int vorher = b.GanzeNetzrechnungen();
            if (zurueck)
                b.Undo();
            else
                b.Redo();
            b.SetzePotentiale();
            EXPECT_EQ(b.GanzeNetzrechnungen(), vorher) << zurueck;
            const std::vector<TStand> nachgetragen = Staende(b);
            b.NetzeVergessen();
            b.SetzePotentiale();
            EXPECT_EQ(nachgetragen, Staende(b)) << zurueck;
        }
    }
}

// An undo that takes objects out, with or without others appended, keeps
// the spreading of the nets and the lists it read; the edits after it come
// out as a computation from nothing, without one.
TEST_P(KupferUndoZufallTest, EditsAfterAnUndoTookObjectsOutGiveTheColoursOfAComputationFromNothing)
{
    for (unsigned saat = GetParam().Von; saat <= GetParam().Bis; ++saat) {
        SCOPED_TRACE(saat);
        TPlatine nachgetragen, neu;
        Baue(nachgetragen, saat);
        Baue(neu, saat);
        nachgetragen.SetzePotentiale();
        TZufall za(saat * 31), zn(saat * 31);
        const auto beide = [&](const std::function<void(TPlatine&, TZufall&)>& f, int schritt) {
            f(nachgetragen, za);
            f(neu, zn);
            nachgetragen.SetzePotentiale();
            neu.NetzeVergessen();
            neu.SetzePotentiale();
            ASSERT_EQ(Staende(nachgetragen), Staende(neu)) << "step " << schritt;
        };
        // Wires drawn in a light step each, some undone, one redone.
        for (int i = 0; i < 4; ++i)
            ASSERT_NO_FATAL_FAILURE(beide([](TPlatine& b, TZufall& z) {
                b.BackupVorNeuemObjekt();
                const TPoint p = z.Loch();
                Draht(b, p, z.Nahe(p), true);
            }, i));
        const int vorher = nachgetragen.GanzeNetzrechnungen();
        ASSERT_NO_FATAL_FAILURE(beide([](TPlatine& b, TZufall&) { b.Undo(); }, 4));
        ASSERT_NO_FATAL_FAILURE(beide([](TPlatine& b, TZufall&) { b.Undo(); }, 5));
        ASSERT_NO_FATAL_FAILURE(beide([](TPlatine& b, TZufall&) { b.Redo(); }, 6));
        EXPECT_EQ(nachgetragen.GanzeNetzrechnungen(), vorher);
        for (int schritt = 7; schritt < 27; ++schritt)
            ASSERT_NO_FATAL_FAILURE(beide(Bearbeite, schritt));
    }
}

INSTANTIATE_TEST_SUITE_P(Saaten, KupferUndoZufallTest, ::testing::ValuesIn(Saaten(30, 5)), SaatenName);

// What the board shows the nets by, or the layout layer's copper, changed
// (the test mode counts the layer's holes, and one cuts strips): the nets
// go on from nothing once, and come out as a computation from nothing gives
// them.
TEST_F(KupferInkrementellTest, WhatTheChangesCannotBeToldFromIsWorkedOutFromNothing)
{
    const std::pair<const char*, std::function<void(TPlatine&)>> faelle[] = {
        {"test mode", [](TPlatine& b) { b.SetEditMode(emTesten); }},
        {"solder side", [](TPlatine& b) { b.Bildschirmansicht.pa_LoetSeite = !b.Bildschirmansicht.pa_LoetSeite; }},
        {"layout layer",
         [](TPlatine& b) {
             Auge(*b.aBoard, {3 * R, 3 * R}, 1.8);
             LayerGezeichnet(b);
         }},
    };
    for (const auto& [fall, aendere] : faelle) {
        SCOPED_TRACE(fall);
        TPlatine nachgetragen, neu;
        for (TPlatine* b : {&nachgetragen, &neu}) {
            Baue(*b, 3);
            // A layer hole that cuts the strips in the test.
            Loch(*b->aBoard, {R, R}, 2.0);
            LayerGezeichnet(*b);
        }
        nachgetragen.SetzePotentiale();
        const int vorher = nachgetragen.GanzeNetzrechnungen();
        aendere(nachgetragen);
        aendere(neu);
        nachgetragen.SetzePotentiale();
        neu.NetzeVergessen();
        neu.SetzePotentiale();
        EXPECT_EQ(nachgetragen.GanzeNetzrechnungen(), vorher + 1);
        EXPECT_EQ(Staende(nachgetragen), Staende(neu));
    }
}

// Over a layer whose holes and cuts leave the copper as it is, the test
// mode changes no net: the nets go on as they are, in and out of it.
TEST_F(KupferInkrementellTest, TheTestModeOverALayerThatItCutsNothingOfKeepsTheNets)
{
    TPlatine nachgetragen, neu;
    for (TPlatine* b : {&nachgetragen, &neu}) {
        Baue(*b, 4);
        Loch(*b->aBoard, {R, R}, 1.0);
        LayerGezeichnet(*b);
    }
    nachgetragen.SetzePotentiale();
    const int vorher = nachgetragen.GanzeNetzrechnungen();
    for (const TEditMode modus : {emTesten, emStandard}) {
        nachgetragen.SetEditMode(modus);
        neu.SetEditMode(modus);
        nachgetragen.SetzePotentiale();
        neu.NetzeVergessen();
        neu.SetzePotentiale();
        EXPECT_EQ(nachgetragen.GanzeNetzrechnungen(), vorher) << modus;
        EXPECT_EQ(Staende(nachgetragen), Staende(neu)) << modus;
    }
}

// ---- Through the mouse ----

namespace {

TPoint Loch(int i, int j) { return {i * EditRaster, 127 + j * EditRaster}; }

class KupferMausTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        B().Ansicht->pa_Potentiale = true;
        TDraht* m = Lege(Draht(btPotential, {Loch(26, 20), Loch(26, 20)}, 60));
        m->SetStiftfarbe(clLime);
        Ansehen(3.0, true, Loch(30, 21));
        B().SetzePotentiale();
    }
    // The colours as they are, and as a computation from nothing gives them.
    std::pair<std::vector<TStand>, std::vector<TStand>> Vergleich()
    {
        std::vector<TStand> jetzt = Staende(B());
        B().NetzeVergessen();
        B().SetzePotentiale();
        return {jetzt, Staende(B())};
    }
};

} // namespace

// The press that ends a wire tells what it changed before the nets are
// worked out: the wire and the strip at its end carry the net at once, and
// the hit test finds the wire where it was drawn.
TEST_F(KupferMausTest, APressThatEndsAWireCarriesTheNetAtOnce)
{
    B().SetEditMode(emDraht);
    B().AltEditMode = emDraht;
    Klicken(Loch(30, 20));
    Bewegen(Loch(32, 22));
    Druecken(Loch(32, 22));
    TBauteil* draht = Letztes();
    ASSERT_EQ(draht->BauteilTyp(), btDraht);
    EXPECT_EQ(draht->PotentialFarbe(), clLime);
    EXPECT_EQ(StueckBei(B(), Loch(36, 22))->PotentialFarbe(), clLime);
    Loslassen(Loch(32, 22));
    const auto [jetzt, neu] = Vergleich();
    EXPECT_EQ(jetzt, neu);
    B().setzeMasstab(B().Canvas());
    EXPECT_EQ(B().ObjektUnter(B().BildSchirmPos(Loch(31, 21))), draht);
}
