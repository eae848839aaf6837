// Objects drawn with the mouse join the spatial index without a build, and
// the index then answers as one built afresh from the list does.
#include "EditTestSupport.h"

#include "board/Raumindex.h"
#include "objects/Draht.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

TPoint Loch(int i, int j) { return {i * EditRaster, 127 + j * EditRaster}; }

class RaumindexAnhaengenTest : public EditTest {
protected:
    // The hits at a grid of pixels over the view, and the objects near
    // small rectangles along its middle.
    std::vector<TBauteil*> Antworten()
    {
        TPlatine& b = B();
        b.setzeMasstab(b.Canvas());
        std::vector<TBauteil*> a;
        for (int y = 0; y < 600; y += 4)
            for (int x = 0; x < 800; x += 4)
                a.push_back(b.ObjektUnter({x, y}));
        for (int x = 0; x < 800; x += 50)
            for (TBauteil* o : b.ObjekteInPixeln({x, 250, x + 40, 350}))
                a.push_back(o);
        return a;
    }

    void Draht(TPoint von, TPoint bis)
    {
        Klicken(von);
        Bewegen(bis);
        Klicken(bis);
        QCoreApplication::processEvents();
    }

    // Forty short wires over the view, asked once, and the wire tool on.
    void Belegen()
    {
        TPlatine& b = B();
        for (int i = 0; i < 40; ++i) {
            auto d = std::make_unique<TDraht>();
            d->fBauteilTyp = btDraht;
            d->PunktListe.Add(Loch(20 + i % 8 * 3, 12 + i / 8 * 3));
            d->PunktListe.Add(Loch(22 + i % 8 * 3, 13 + i / 8 * 3));
            while (d->AnschlussListe.Count() < 2)
                d->AnschlussListe.Add({-1, -1});
            d->SetStiftBreite(60);
            d->SetParent(&b);
            ::Lege(b, std::move(d));
        }
        b.SetEditMode(emDraht);
        b.AltEditMode = emDraht;
        Ansehen(1.0, false, Loch(30, 20));
        Antworten();
    }
};

} // namespace

TEST_F(RaumindexAnhaengenTest, DrawnWiresAreHitAsByAFreshlyBuiltIndex)
{
    TPlatine& b = B();
    Belegen();
    // Across the others, beside them, and beyond all of them so far.
    const std::pair<TPoint, TPoint> draehte[] = {
        {Loch(21, 12), Loch(27, 18)}, {Loch(23, 25), Loch(23, 29)}, {Loch(10, 8), Loch(14, 9)},
        {Loch(50, 30), Loch(53, 33)}, {Loch(30, 13), Loch(31, 24)},
    };
    for (const auto& [von, bis] : draehte) {
        SCOPED_TRACE(std::to_string(von.X) + "," + std::to_string(von.Y));
        const size_t objekte = b.BauteilListe.size();
        const int aufbauten = b.RaumIndex().Aufbauten();
        Draht(von, bis);
        ASSERT_EQ(b.BauteilListe.size(), objekte + 1) << "a wire was drawn";
        const std::vector<TBauteil*> mit = Antworten();
        EXPECT_EQ(b.RaumIndex().Aufbauten(), aufbauten) << "the wire joined the index without a build";
        EXPECT_NE(std::find(mit.begin(), mit.end(), b.BauteilListe.back().get()), mit.end()) << "the wire is hit";
        // The next question builds the index afresh.
        b.ObjekteGeaendert();
        EXPECT_EQ(mit, Antworten());
        EXPECT_GT(b.RaumIndex().Aufbauten(), aufbauten);
    }
}

// Undo takes drawn wires off the end of the list and redo puts them back:
// the index follows both without a build.
TEST_F(RaumindexAnhaengenTest, UndoneAndRedoneWiresLeaveAndJoinTheIndexWithoutABuild)
{
    TPlatine& b = B();
    Belegen();
    const std::vector<TBauteil*> ohne = Antworten();
    const size_t objekte = b.BauteilListe.size();
    Draht(Loch(21, 12), Loch(27, 18));
    Draht(Loch(50, 30), Loch(53, 33));
    ASSERT_EQ(b.BauteilListe.size(), objekte + 2);
    b.SetEditMode(emStandard);
    const std::vector<TBauteil*> mit = Antworten();
    const std::pair<const char*, void (TPlatine::*)()> schritte[] = {
        {"undo", &TPlatine::Undo}, {"undo", &TPlatine::Undo}, {"redo", &TPlatine::Redo}, {"redo", &TPlatine::Redo}};
    size_t erwartet = objekte + 2;
    for (const auto& [name, schritt] : schritte) {
        SCOPED_TRACE(name);
        const int aufbauten = b.RaumIndex().Aufbauten();
        (b.*schritt)();
        erwartet += std::string_view(name) == "undo" ? -1 : 1;
        ASSERT_EQ(b.BauteilListe.size(), erwartet);
        const std::vector<TBauteil*> antworten = Antworten();
        EXPECT_EQ(b.RaumIndex().Aufbauten(), aufbauten) << "no build";
        // After the last step of each kind: as a freshly built index answers.
        if (&schritt == &schritte[1].second || &schritt == &schritte[3].second) {
            b.ObjekteGeaendert();
            EXPECT_EQ(antworten, Antworten());
        }
    }
    EXPECT_EQ(Antworten().size(), mit.size());
    EXPECT_NE(ohne.size(), mit.size());
}
