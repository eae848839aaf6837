// The continuity test: presses on a real board view, the marks they leave
// and the pixels they colour, the spreading rules, a net far deeper than
// any call stack, and seeded random boards checked against a union-find
// over connection facts worked out here from the geometry.
#include "BoardViewSupport.h"
#include "KupferSupport.h"

#include "foundation/ColorDefs.h"
#include "objects/DRAHTFEST.h"

#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <random>
#include <set>

using namespace kupfer;

namespace {

// Strips S (y 500) and T (y 1500); a cut splits S at x 2000.
struct TZweiStreifen {
    // The cut spans x 1944 to 2072 and y 355 to 645, so it crosses S at y 500 but not T at y 1500.
    // S falls into a piece left of x 2000 and a piece right of it, while T stays whole.
    explicit TZweiStreifen(TPlatine& p) : b(p)
    {
        S = Bahn(p, {0, 500}, {4000, 500});
        T = Bahn(p, {0, 1500}, {4000, 1500});
        Schnitt(p, {1944, 355, 2072, 645});
    }
    // These points lie on either side of the cut and on T: (500,500) is left of x 2000, (3000,500)
    // is right of it, and (500,1500) is on T.
    TBauteil* Links() { return StueckBei(b, {500, 500}); }
    TBauteil* Rechts() { return StueckBei(b, {3000, 500}); }
    TBauteil* Unten() { return StueckBei(b, {500, 1500}); }
    TPlatine& b;
    TLeiterbahn* S;
    TLeiterbahn* T;
};

// Presses go through the view's board-to-pixel mapping, so zoom and scrolling take part in what
// gets hit.
class TestenView : public KupferTest {
protected:
    void SetUp() override
    {
        KupferTest::SetUp();
        CurrentView = p.Ansicht;
    }
    void Druecke(TPoint board, Qt::MouseButton knopf = Qt::LeftButton)
    {
        // The board point is turned into a pixel first because EditTesten takes view coordinates.
        const TPoint pixel = v.Board->PixelPos(board);
        v.Board->EditTesten(pixel.X, pixel.Y, knopf);
    }
    TBoardView v;
    // The reference binds to the board of v. It must be declared after v, or it would bind before
    // v is built.
    TPlatine& p = *v.Board;
};

} // namespace

TEST_F(TestenView, APressMarksThePieceItsWiresAndTheirFarEndsAndColoursThem)
{
    TZweiStreifen z(p);
    // The wire runs from the left piece of S to T, so T is reached through the wire's far end. The
    // right piece is reached by nothing.
    TDraht* w = Draht(p, {1000, 500}, {1000, 1500});
    p.SetEditMode(emTesten);
    Druecke({500, 500});
    const std::vector<TBauteil*> m = Markierte(p);
    EXPECT_EQ(std::set<TBauteil*>(m.begin(), m.end()), (std::set<TBauteil*>{z.Links(), w, z.Unten()}));
    EXPECT_FALSE(z.Rechts()->HatTestSpannung());
    p.repaint();
    EXPECT_EQ(v.At({500, 500}), ColorTest);
    // The unmarked right piece keeps the dark colour, while T at y 1450, inside its width, shows
    // the test colour.
    EXPECT_EQ(v.At({3000, 450}), ColorBordDark);
    EXPECT_EQ(v.At({3000, 1450}), ColorTest);

    // A press at y 3000, away from all copper, clears the marks.
    Druecke({500, 3000});
    EXPECT_TRUE(Markierte(p).empty());
    p.repaint();
    EXPECT_EQ(v.At({500, 500}), ColorBordDark);

    Druecke({500, 500});
    // The right button both clears the marks and leaves the test mode.
    Druecke({500, 500}, Qt::RightButton);
    EXPECT_TRUE(Markierte(p).empty());
    EXPECT_EQ(p.EditMode(), emStandard);
}

TEST_F(TestenView, APressOnALargeDrillHoleTestsNothing)
{
    TZweiStreifen z(p);
    // Both holes lie on the left piece, so the two presses differ only in hole size. A press on
    // the 2.0 hole marks nothing, but one on the 1.5 hole still tests the piece.
    Loch(p, {800, 500}, 2.0);
    Loch(p, {1200, 500}, 1.5);
    p.SetEditMode(emTesten);
    Druecke({500, 500});
    ASSERT_FALSE(Markierte(p).empty());
    Druecke({800, 500});
    EXPECT_TRUE(Markierte(p).empty());
    Druecke({1200, 500});
    EXPECT_FALSE(Markierte(p).empty());
}

TEST_F(TestenView, TheResultIsTheSameAtEveryZoom)
{
    TZweiStreifen z(p);
    Draht(p, {1000, 500}, {1000, 1500});
    // The lead's first end sits on T, so it takes the test from T. The four marks expected are the
    // left piece, the wire, T and the lead.
    Anschluss(p, {3000, 1500}, {3000, 500});
    p.SetEditMode(emTesten);
    std::vector<std::vector<TBauteil*>> ergebnisse;
    for (double zoom : {0.5, 3.0, 20.0}) {
        p.SetZoom(zoom);
        // Show brings the point into the view at each zoom so the press lands on it. The lists are
        // compared in order, so the marks must also come out in the same order.
        v.Show({500, 500});
        Druecke({500, 500});
        ergebnisse.push_back(Markierte(p));
    }
    EXPECT_EQ(ergebnisse[0].size(), 4u);
    EXPECT_EQ(ergebnisse[0], ergebnisse[1]);
    EXPECT_EQ(ergebnisse[0], ergebnisse[2]);
}

TEST_F(KupferTest, ALeadConductsOnlyFromItsFirstEnd)
{
    TZweiStreifen z(*b);
    // The first end lies on the left piece and the second on T.
    TDraht* l = Anschluss(*b, {1000, 500}, {1000, 1500});
    Testen({500, 500});
    EXPECT_TRUE(l->HatTestSpannung());
    EXPECT_FALSE(z.Unten()->HatTestSpannung());
    // Testing from T does not mark the lead, because its second end does not conduct.
    Testen({500, 1500});
    EXPECT_FALSE(l->HatTestSpannung());
}

TEST_F(KupferTest, AJointJoinsTheWiresItOverlaps)
{
    TZweiStreifen z(*b);
    TDraht* w1 = Draht(*b, {1000, 500}, {1000, 1000});
    // w1 ends at x 1000 and w2 at x 1030, both at y 1000. The joint at x 1015 covers both ends and
    // so carries S to T.
    TDraht* w2 = Draht(*b, {1000, 1500}, {1030, 1000});
    TDraht* j = Loetung(*b, {1015, 1000}, false);
    Testen({500, 500});
    for (TBauteil* x : std::vector<TBauteil*>{w1, w2, j, z.Unten()})
        EXPECT_TRUE(x->HatTestSpannung());
}

// A wire on the component side with an end in a solder-side joint is joined.
TEST_F(KupferTest, AJointReachesWiresOfTheOtherSideByTheirEnds)
{
    TZweiStreifen z(*b);
    Draht(*b, {1000, 500}, {1000, 1000});
    Loetung(*b, {1000, 1000}, false);
    TDraht* oben = Draht(*b, {1000, 1000}, {1500, 1500}, false);
    // This wire passes through the joint's point (1000,1000) but ends at (900,900) and
    // (1100,1100). Because it has no end in the joint, it stays unmarked.
    TDraht* quer = Draht(*b, {900, 900}, {1100, 1100}, false);
    Testen({500, 500});
    EXPECT_TRUE(oben->HatTestSpannung());
    EXPECT_TRUE(z.Unten()->HatTestSpannung());
    EXPECT_FALSE(quer->HatTestSpannung());
}

TEST_F(KupferTest, OverlappingJointsJoinInEitherOrder)
{
    for (bool j2Zuerst : {false, true}) {
        // A fresh board for each order keeps the first run's joints out of the second.
        b = std::make_unique<TPlatine>();
        TZweiStreifen z(*b);
        b->Bildschirmansicht.pa_Potentiale = true;
        if (j2Zuerst)
            Loetung(*b, {1000, 1500}, true, true, 1100);
        Loetung(*b, {1000, 500}, true, true, 1100);
        if (!j2Zuerst)
            Loetung(*b, {1000, 1500}, true, true, 1100);
        // The red marker sits on the left piece, so T can only turn red through the joints.
        Marker(*b, {300, 500}, clRed);
        Testen({500, 500});
        EXPECT_TRUE(z.Unten()->HatTestSpannung()) << j2Zuerst;
        b->SetzePotentiale();
        EXPECT_EQ(z.Unten()->PotentialFarbe(), clRed) << j2Zuerst;
    }
}

TEST_F(KupferTest, FixedWiresConductNothing)
{
    TZweiStreifen z(*b);
    auto fest = std::make_unique<TDrahtFest>();
    fest->PunktListe.Add({1000, 500});
    fest->PunktListe.Add({1000, 1500});
    Lege(*b->aBoard, std::move(fest));
    // Two fixed wires are laid, one placed straight into the layout layer and one made as a
    // btDrahtFest. Both span S to T, and T must stay unmarked.
    Lege(*b, Neu(btDrahtFest, {{1200, 500}, {1200, 1500}}, 40, true));
    LayerGezeichnet(*b);
    Testen({500, 500});
    EXPECT_TRUE(z.Links()->HatTestSpannung());
    EXPECT_FALSE(z.Unten()->HatTestSpannung());
}

// Each wire ends on the pad the next one starts on: the recursive rules
// would go 100 000 calls deep.
TEST_F(KupferTest, AVeryDeepNetNeedsNoDeepCalls)
{
    constexpr int N = 100000;
    // The pads lie 300 apart, 400 to a row, N+1 in all. Pad i sits at ((i%400)*300, (i/400)*300),
    // so pad 400 starts the second row at (0,300).
    for (int i = 0; i <= N; ++i)
        Auge(*b->aBoard, {(i % 400) * 300, (i / 400) * 300}, 0.2);
    for (int i = 0; i < N; ++i)
        Draht(*b, {(i % 400) * 300, (i / 400) * 300}, {((i + 1) % 400) * 300, ((i + 1) / 400) * 300});
    Testen({0, 0});
    // The last pad, N = 100000, lies at (0, 75000). The marks are the N+1 pads plus the N wires,
    // 2N+1 in all.
    EXPECT_TRUE(StueckBei(*b, {(N % 400) * 300, (N / 400) * 300})->HatTestSpannung());
    EXPECT_EQ(Markierte(*b).size(), size_t(2 * N + 1));
}

// ---- Random boards against a union-find ---------------------------------------------------

namespace {

constexpr int32_t R = 254;
constexpr int Spalten = 24, Zeilen = 10;

// Example: Gitter(0,0) is (254,127) and Gitter(23,9) is (6096,2413). Row y has its centre at
// 127+254y.
TPoint Gitter(int x, int y) { return {(x + 1) * R, 127 + y * R}; }

// Every index passed in must come from Neu.
class TUnionFind {
public:
    int Neu()
    {
        Eltern.push_back(int(Eltern.size()));
        return Eltern.back();
    }
    int Wurzel(int a)
    {
        // Path halving: each step points a at its grandparent, which keeps the chains short even
        // though Vereine uses no rank.
        while (Eltern[size_t(a)] != a)
            a = Eltern[size_t(a)] = Eltern[size_t(Eltern[size_t(a)])];
        return a;
    }
    // The root of a is hung under the root of b. Joining two nodes that are already in one set
    // changes nothing.
    void Vereine(int a, int b) { Eltern[size_t(Wurzel(a))] = Wurzel(b); }

private:
    std::vector<int> Eltern;
};

// A random board and the facts of what joins what, from the grid it is laid on.
struct TZufallsbrett {
    // Everything comes from one seeded generator, so the order of the Wurf calls fixes the board
    // for a seed.
    explicit TZufallsbrett(TPlatine& b, unsigned seed) : b(b), zufall(seed)
    {
        std::vector<bool> streifen(Zeilen);
        for (int y = 0; y < Zeilen; ++y) {
            // Each row gets a strip with a chance of two in three. The strip runs from x 0 to x
            // 6350, past the last column.
            streifen[size_t(y)] = Wurf(3) != 0;
            if (streifen[size_t(y)])
                Bahn(b, {0, Gitter(0, y).Y}, {(Spalten + 1) * R, Gitter(0, y).Y}, 76);
        }
        // Strip pieces: for each row, the grid columns between cuts.
        std::map<std::pair<int, int>, int> knoten;  // (column, row) -> piece node
        for (int y = 0; y < Zeilen; ++y) {
            if (!streifen[size_t(y)])
                continue;
            int stueck = uf.Neu();
            for (int x = 0; x < Spalten; ++x) {
                const TPoint g = Gitter(x, y);
                // Each column draws one of 12 values. A 0 makes a cut and a 1 makes a large hole,
                // and both split the strip. A 2 makes a 1.0 hole that still conducts. Any other
                // value leaves the point on the current piece.
                const int w = Wurf(12);
                if (w == 0) {
                    Schnitt(b, {g.X - 63, g.Y - 96, g.X + 63, g.Y + 96});
                } else if (w == 1) {
                    Loch(b, g, 2.0);
                } else {
                    if (w == 2)
                        Loch(b, g, 1.0);
                    knoten[{x, y}] = stueck;
                    StueckKnoten[{x, y}] = stueck;
                    continue;
                }
                // After a split a new piece node begins, and the split point itself holds no
                // copper. For example, a cut at column 5 puts columns 0 to 4 on one node and
                // columns 6 onward on another.
                stueck = uf.Neu();
                Getrennt.insert({x, y});
            }
        }
        // Pads, on rows without strip and on strips.
        for (int y = 0; y < Zeilen; ++y)
            for (int x = 0; x < Spalten; ++x)
                if (!Getrennt.contains({x, y}) && Wurf(streifen[size_t(y)] ? 10 : 2) == 0) {
                    Auge(*b.aBoard, Gitter(x, y), 1.78);
                    const int pad = uf.Neu();
                    // A pad on a strip piece joins that piece's node, so the pad and the piece
                    // share one root.
                    if (knoten.contains({x, y}))
                        uf.Vereine(pad, knoten[{x, y}]);
                    knoten[{x, y}] = pad;
                    PadKnoten[{x, y}] = pad;
                }
        // This snapshot holds the copper alone. Wires and joints get their own nodes and are
        // joined to it later in Verbinden.
        Kupferknoten = knoten;
        for (int i = 0; i < 60; ++i)
            NeuerDraht();
        for (int i = 0; i < 20; ++i)
            NeuesBauteil();
        for (int i = 0; i < 40; ++i) {
            const auto [x, y] = Punkt();
            // Each joint covers one grid point and is recorded as a joint, not a wire.
            Legen(Loetung(b, Gitter(x, y), Wurf(3) != 0), {{x, y}}, false, true);
        }
        for (int i = 0; i < 8; ++i) {
            const auto [x, y] = Punkt();
            // Colour 0 is among the choices. The net check skips such markers, so they colour
            // nothing.
            const TColor farben[] = {0, clRed, clBlue, clLime, clYellow};
            Marker(b, Gitter(x, y), farben[Wurf(5)]);
            Markerpunkte.push_back({x, y});
        }
        Verbinden();
    }

    int Wurf(int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); }
    std::pair<int, int> Punkt() { return {Wurf(Spalten), Wurf(Zeilen)}; }

    // Straight along the grid or at 45 degrees, so another grid point lies
    // either on the wire or clear of it.
    std::vector<std::pair<int, int>> Strecke(std::pair<int, int> a, int dx, int dy, int n)
    {
        std::vector<std::pair<int, int>> punkte;
        for (int k = 0; k <= n; ++k)
            punkte.push_back({a.first + k * dx, a.second + k * dy});
        return punkte;
    }
    std::vector<std::pair<int, int>> ZufallsStrecke()
    {
        // The draw repeats until the direction is not zero and the end stays on the grid. For
        // example, start (22,3) with dx 1 and n 2 ends at column 24, so it is drawn again.
        for (;;) {
            const auto a = Punkt();
            const int dx = Wurf(3) - 1, dy = Wurf(3) - 1, n = 1 + Wurf(4);
            const int ex = a.first + n * dx, ey = a.second + n * dy;
            if ((dx || dy) && ex >= 0 && ex < Spalten && ey >= 0 && ey < Zeilen)
                return Strecke(a, dx, dy, n);
        }
    }
    void NeuerDraht()
    {
        const auto s = ZufallsStrecke();
        Legen(Draht(b, Gitter(s.front().first, s.front().second), Gitter(s.back().first, s.back().second)), s, true,
              false);
    }
    void NeuesBauteil()
    {
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = true;
        std::vector<std::pair<TBauteil*, std::vector<std::pair<int, int>>>> glieder;
        for (int i = 0; i < 2; ++i) {
            const auto s = ZufallsStrecke();
            const bool pin = Wurf(3) == 0;
            // A pin, chosen one time in three, has both points at s[0] and covers only that point.
            // Otherwise the member is a lead along the whole segment.
            auto d = pin ? Neu(btPin, {Gitter(s[0].first, s[0].second), Gitter(s[0].first, s[0].second)}, 60, true)
                         : Neu(btAnschluss, {Gitter(s.front().first, s.front().second), Gitter(s.back().first, s.back().second)}, 40, true);
            // The raw pointer is taken before the move. Afterwards the group holds the member.
            glieder.push_back({d.get(), pin ? std::vector{s[0]} : s});
            g->add(std::move(d));
        }
        Lege(b, std::move(g));
        for (auto& [d, s] : glieder)
            Legen(d, s, false, false);
    }

    struct TObjekt {
        TBauteil* Bt;
        std::vector<std::pair<int, int>> Punkte;  // the grid points it covers, first and last at its ends
        bool Draht;
        bool Gelenk;
        int Knoten;
    };
    void Legen(TBauteil* d, std::vector<std::pair<int, int>> punkte, bool draht, bool gelenk)
    {
        Objekte.push_back({d, std::move(punkte), draht, gelenk, uf.Neu()});
    }

    void Verbinden()
    {
        auto kupferBei = [&](std::pair<int, int> p, int knoten) {
            if (Kupferknoten.contains(p))
                uf.Vereine(knoten, Kupferknoten[p]);
        };
        // A joint joins the copper at its point only when its first end is soldered. It also joins
        // every object whose covered points include its point, middles as well as ends. Other
        // objects join the copper at their first point, and wires join it at their last point too.
        for (TObjekt& o : Objekte) {
            auto* d = static_cast<TDraht*>(o.Bt);
            if (o.Gelenk) {
                if (d->Ende1Verloetet)
                    kupferBei(o.Punkte.front(), o.Knoten);
                for (TObjekt& n : Objekte)
                    if (std::ranges::find(n.Punkte, o.Punkte.front()) != n.Punkte.end())
                        uf.Vereine(o.Knoten, n.Knoten);
                continue;
            }
            kupferBei(o.Punkte.front(), o.Knoten);
            if (o.Draht)
                kupferBei(o.Punkte.back(), o.Knoten);
        }
    }

    // The node of a copper entry of the board, by a grid point inside it;
    // a piece between two neighbouring cuts holds none and joins nothing.
    int KnotenVon(TBauteil* k)
    {
        TRect r = k->MaxRect();
        NormalizeRect(r);
        // Halving the height back to the row works by integer division: for row 3 the centre is
        // 889, and 889/254 gives 3.
        const int y = (r.Top + r.Bottom) / 2 / R;
        for (int x = 0; x < Spalten; ++x) {
            const TPoint g = Gitter(x, y);
            if (g.X > r.Left && g.X < r.Right)
                return dynamic_cast<TLeiterbahn*>(k) ? StueckKnoten.at({x, y}) : PadKnoten.at({x, y});
        }
        // The fresh node is joined to nothing, so nothing may mark this entry.
        return uf.Neu();
    }

    TPlatine& b;
    std::mt19937 zufall;
    TUnionFind uf;
    std::set<std::pair<int, int>> Getrennt;
    std::map<std::pair<int, int>, int> StueckKnoten, PadKnoten, Kupferknoten;
    std::vector<TObjekt> Objekte;
    std::vector<std::pair<int, int>> Markerpunkte;
};

} // namespace

TEST_F(KupferTest, RandomBoardsAgreeWithAUnionFindOnEveryNet)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        b = std::make_unique<TPlatine>();
        b->Bildschirmansicht.pa_Potentiale = true;
        TZufallsbrett z(*b, seed);
        // The copper entries are worked out before Kupfer is read.
        b->BerechneKupfer();
        std::map<TBauteil*, int> knoten;
        for (TBauteil* k : b->Kupfer)
            knoten[k] = z.KnotenVon(k);
        for (auto& o : z.Objekte)
            knoten[o.Bt] = o.Knoten;

        // Presses on every tenth grid point.
        for (int i = 0; i < Spalten * Zeilen; i += 10) {
            const std::pair<int, int> g{i % Spalten, i / Spalten};
            Testen(Gitter(g.first, g.second));
            std::set<int> netze;
            // A press off copper leaves the set empty, so every object must then be unmarked.
            if (z.Kupferknoten.contains(g))
                netze.insert(z.uf.Wurzel(z.Kupferknoten[g]));
            for (auto& [bt, k] : knoten)
                ASSERT_EQ(bt->HatTestSpannung(), netze.contains(z.uf.Wurzel(k)))
                    << "seed " << seed << " press " << g.first << "," << g.second;
        }

        // Nets: each takes the colour of its first marker on copper.
        b->SetzePotentiale();
        std::map<int, TColor> farbe;
        std::vector<TBauteil*> marker;
        b->GetBtListe(marker, btPotential);
        for (size_t m = 0; m < marker.size(); ++m) {
            // The markers are paired with their points by index. This assumes GetBtListe returns
            // them in the order they were laid.
            const auto g = z.Markerpunkte[m];
            if (marker[m]->Stiftfarbe() != 0 && z.Kupferknoten.contains(g))
                farbe.try_emplace(z.uf.Wurzel(z.Kupferknoten[g]), marker[m]->Stiftfarbe());
        }
        for (auto& [bt, k] : knoten) {
            const auto f = farbe.find(z.uf.Wurzel(k));
            // A net with no coloured marker on copper must have colour 0.
            ASSERT_EQ(bt->PotentialFarbe(), f == farbe.end() ? 0 : f->second) << "seed " << seed;
        }
    }
}
