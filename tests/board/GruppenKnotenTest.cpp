// Presses on a selected component in the standard mode: on a lead's free
// end the lead is taken up, elsewhere the component is dragged, and a press
// that changes nothing leaves no undo step.
#include "EditTestSupport.h"

#include "objects/Draht.h"
#include "objects/Gruppe.h"

namespace {

constexpr TPoint Loch(int i, int j) { return {254 * i, 127 + 254 * j}; }
constexpr TPoint Neben(TPoint p, int32_t dx, int32_t dy) { return {p.X + dx, p.Y + dy}; }

class GruppenKnotenTest : public EditTest {
protected:
    // A component of two leads soldered at (10,10) and (14,10) and a body.
    TGruppe* Bauteil()
    {
        TGruppe* roh = Lege(ZweipolBauteil());
        Klicken(Koerper);
        EXPECT_EQ(B().SelectedObjects, std::vector<TBauteil*>{roh});
        return roh;
    }
    // On the body's outline.
    const TPoint Koerper = Neben(Loch(12, 10), 0, -60);
    TDraht* Leitung(TGruppe* g, size_t i) { return dynamic_cast<TDraht*>(g->GruppenListe[i].get()); }
};

}  // namespace

TEST_F(GruppenKnotenTest, AClickNearALeadsSolderedEndChangesNothingAndLeavesNoStep)
{
    // Close enough that the vertex is out of reach of the press.
    Ansehen(4.0, false, Loch(12, 10));
    Bauteil();
    const QByteArray vorher = Block();
    const size_t schritte = B().Undoliste.size();
    // Within the lead's reach of its soldered end, but off its vertex.
    Klicken(Neben(Loch(10, 10), 40, 40));
    EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
    EXPECT_EQ(B().Undoliste.size(), schritte);
    EXPECT_EQ(B().EditMode(), emStandard);
}

// The free end of a two-pole's lead is placed anew as the two-pole is
// placed; the placing is one step, and a right click takes it back.
TEST_F(GruppenKnotenTest, APressOnALeadsFreeEndPlacesItAnewAsOneStep)
{
    for (bool abbrechen : {false, true}) {
        SCOPED_TRACE(abbrechen);
        B().deleteAll();
        TGruppe* g = Bauteil();
        const QByteArray vorher = Block();
        const size_t schritte = B().Undoliste.size();
        DrueckenBei(Pixel(Loch(10, 10)));
        EXPECT_EQ(B().EditMode(), emZweipol);
        EXPECT_EQ(B().Undoliste.size(), schritte + 1);
        LoslassenBei(Pixel(Loch(10, 10)));
        Bewegen(Loch(10, 12));
        Klicken(Loch(10, 12), abbrechen ? Qt::RightButton : Qt::LeftButton);
        EXPECT_EQ(B().EditMode(), emStandard);
        EXPECT_FALSE(B().ZiehenFlag());
        EXPECT_EQ(Beeps, 0);
        if (abbrechen) {
            EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
            EXPECT_EQ(B().Undoliste.size(), schritte);
            continue;
        }
        EXPECT_EQ(*Leitung(g, 0)->PunktListe.First(), Loch(10, 12));
        EXPECT_EQ(Leitung(g, 0)->PunktListe.Count(), 2);
        EXPECT_EQ(B().Undoliste.size(), schritte + 1);
        B().Undo();
        EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
    }
}

TEST_F(GruppenKnotenTest, DraggingTheComponentIsOneStep)
{
    Bauteil();
    const QByteArray vorher = Block();
    const size_t schritte = B().Undoliste.size();
    DrueckenBei(Pixel(Koerper));
    Bewegen(Neben(Koerper, 0, 508), {}, Qt::LeftButton);
    Bewegen(Neben(Koerper, 0, 762), {}, Qt::LeftButton);
    LoslassenBei(Pixel(Neben(Koerper, 0, 762)));
    EXPECT_NE(Block(), vorher);
    EXPECT_EQ(B().Undoliste.size(), schritte + 1);
    B().Undo();
    EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
}
