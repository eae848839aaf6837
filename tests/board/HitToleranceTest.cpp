// A click a little beside a thin wire still takes it, at every zoom; a click
// well away from it takes nothing.
#include "board/EditTestSupport.h"

#include "objects/Draht.h"

#include <cmath>

namespace {

class HitToleranceTest : public EditTest {
protected:
    TDraht* Draht(int16_t stift)
    {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btLine;
        d->SetStiftBreite(stift);
        d->SetMarkiert(false);
        d->PunktListe.Add({2540, 5080});
        d->PunktListe.Add({12700, 5080});
        return Lege(std::move(d));
    }
};

} // namespace

TEST_F(HitToleranceTest, AClickBesideAThinWireSelectsIt)
{
    struct Fall {
        double Zoom;
        int Abstand;  // pixels from the wire's edge
        bool Trifft;
    };
    const Fall faelle[] = {
        {0.5, 2, true}, {1.1, 2, true}, {1.1, 3, true}, {3.0, 2, true}, {1.1, 12, false}, {3.0, 12, false},
    };
    TDraht* d = Draht(40);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "zoom " << f.Zoom << ", " << f.Abstand << " px");
        Ansehen(f.Zoom, false, {7620, 5080});
        B().AllesMarkieren(false);
        const QPoint mitte = Pixel({7620, 5080});
        const int halb = int(std::ceil(40 * f.Zoom / 15 / 2));
        for (const int seite : {1, -1}) {
            KlickenBei(mitte + QPoint(0, seite * (halb + f.Abstand)));
            EXPECT_EQ(d->GetMarkiert(), f.Trifft) << "side " << seite;
            EXPECT_EQ(B().AnzahlMarkierte(), f.Trifft ? 1 : 0);
            B().AllesMarkieren(false);
        }
    }
}

// What lies exactly under the pointer wins over what lies nearer beside it.
TEST_F(HitToleranceTest, TheObjectUnderThePointerWinsOverOneBesideIt)
{
    Ansehen(1.1, false, {7620, 5080});
    TDraht* breit = Draht(400);
    TDraht* duenn = Draht(40);
    duenn->PunktListe[0]->Y = duenn->PunktListe[1]->Y = 5080 + 240;  // two pixels below the wide one
    B().ObjekteGeaendert();
    B().Paint();
    KlickenBei(Pixel({7620, 5080 + 190}));
    EXPECT_TRUE(breit->GetMarkiert());
    EXPECT_FALSE(duenn->GetMarkiert());
}

// Right after a rectangle is drawn it stays selected, with its corners'
// handle squares and the selection's resize handles. A press on a corner's
// square drags that corner; a press just beside the square, on no handle
// but within the reach thin lines get, starts a band and leaves the
// rectangle as drawn.
TEST_F(HitToleranceTest, OnlyAPressOnAHandleSquareMovesTheCorner)
{
    struct Fall {
        QPoint Versatz;  // from the top left corner, in pixels
        bool Ecke;       // the corner moves
    };
    const Fall faelle[] = {{{-7, 3}, false}, {{3, -7}, false}, {{-3, -3}, true}};
    const TPoint links{28 * EditRaster, 127 + 19 * EditRaster}, rechts{34 * EditRaster, 127 + 23 * EditRaster};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.Versatz.x() << "," << f.Versatz.y() << " px");
        B().SetEditMode(emRechteck);
        Klicken(links);
        Bewegen(rechts);
        Klicken(rechts);
        Klicken(rechts, Qt::RightButton);
        ASSERT_EQ(B().EditMode(), emStandard);
        TBauteil* rechteck = Letztes();
        ASSERT_EQ(B().SelectedObjects, std::vector<TBauteil*>{rechteck});
        const QByteArray gezeichnet = Record(rechteck);
        const QPoint druck = Pixel(links) + f.Versatz;
        DrueckenBei(druck);
        EXPECT_EQ(bool(B().Selektor()), !f.Ecke);
        BewegenNach(druck + QPoint(40, 30), {}, Qt::LeftButton);
        LoslassenBei(druck + QPoint(40, 30));
        EXPECT_EQ(Record(rechteck) != gezeichnet, f.Ecke);
        // The band crossed its edges and took it.
        EXPECT_TRUE(rechteck->GetMarkiert());
    }
}
