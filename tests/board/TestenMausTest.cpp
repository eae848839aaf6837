// The continuity test and the nets driven by real mouse events on a shown
// stripboard: a press in the test mode marks the strip under it, a right
// press clears the marks; a wire drawn with the mouse carries a net to the
// strip at its other end, and an undo takes the net back at the next press.
#include "EditTestSupport.h"
#include "KupferSupport.h"

#include "foundation/ColorDefs.h"
#include "objects/Draht.h"
#include "objects/Trenner.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QRegion>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Strips run along the rows of holes; row j lies at y = 127 + 254 j.
TPoint Loch(int i, int j) { return {i * EditRaster, 127 + j * EditRaster}; }
// A strip's copper between two holes, where nothing else is drawn.
TPoint Kupfer(int i, int j) { return {i * EditRaster + EditRaster / 2, 127 + j * EditRaster}; }
// The bare board between two strips.
TPoint Luecke(int i, int j) { return {i * EditRaster + EditRaster / 2, j * EditRaster + 254}; }

class TestenMausTest : public EditTest {
protected:
    TBauteil* Stueck(TPoint p) { return kupfer::StueckBei(B(), p); }
    std::vector<TBauteil*> Markierte() { return kupfer::Markierte(B()); }
    TColor Farbe(TPoint p) { return View->At(p); }

    // A marker of a net in a colour, on a hole.
    TDraht* NetzMarker(TPoint p, TColor farbe)
    {
        TDraht* m = Lege(Draht(btPotential, {p, p}, 60));
        m->SetStiftfarbe(farbe);
        return m;
    }
    // Clicks of the test between changes of the board.
    void NaechsterKlick();
    // A cut across a strip between two holes.
    TTrenner* Schnitt(TPoint zwischen)
    {
        auto t = std::make_unique<TTrenner>();
        t->SetMarkiert(false);
        t->SetTrennRect({zwischen.X - 40, zwischen.Y - 110, zwischen.X + 40, zwischen.Y + 110});
        return Lege(std::move(t));
    }
};

} // namespace

// At three zooms from both sides: a press on a strip marks that strip and
// nothing else and colours it; a press on the bare board clears the marks;
// a right press clears them and leaves the mode.
TEST_F(TestenMausTest, APressMarksTheStripUnderItAndARightPressClearsTheMarks)
{
    for (const bool loet : {true, false})
        for (const double zoom : {1.0, 3.0, 8.0}) {
            SCOPED_TRACE(std::to_string(zoom) + (loet ? " solder side" : " component side"));
            Ansehen(zoom, loet, Loch(30, 20));
            B().SetEditMode(emTesten);
            const TColor unmarkiert = Farbe(Kupfer(30, 21));
            ASSERT_NE(unmarkiert, ColorTest);

            Klicken(Loch(30, 20));
            TBauteil* streifen = Stueck(Loch(30, 20));
            ASSERT_NE(streifen, nullptr);
            EXPECT_EQ(Markierte(), std::vector<TBauteil*>{streifen});
            FrischesBild();
            EXPECT_EQ(Farbe(Kupfer(29, 20)), ColorTest);
            EXPECT_EQ(Farbe(Kupfer(30, 21)), unmarkiert);
            EXPECT_EQ(B().EditMode(), emTesten);

            Klicken(Luecke(30, 20));
            EXPECT_TRUE(Markierte().empty()) << "a press beside the copper marks nothing";
            FrischesBild();
            EXPECT_EQ(Farbe(Kupfer(29, 20)), unmarkiert);

            Klicken(Kupfer(31, 21));
            EXPECT_EQ(Markierte(), std::vector<TBauteil*>{Stueck(Loch(30, 21))});
            Klicken(Kupfer(31, 21), Qt::RightButton);
            EXPECT_TRUE(Markierte().empty());
            EXPECT_EQ(B().EditMode(), emStandard);
            FrischesBild();
            EXPECT_EQ(Farbe(Kupfer(29, 21)), unmarkiert);
        }
}

// A net on strip 20 reaches the left piece of the cut strip 22 through a
// wire drawn with the mouse; the right piece stays without. The undo takes
// the wire and the cut's object away and puts back copies; the next press
// works the nets out from the objects the board holds now.
TEST_F(TestenMausTest, AWireDrawnWithTheMouseCarriesTheNetAndAnUndoTakesItBack)
{
    B().Ansicht->pa_Potentiale = true;
    Schnitt(Kupfer(33, 22));
    NetzMarker(Loch(26, 20), clLime);
    Ansehen(3.0, true, Loch(30, 21));
    B().SetzePotentiale();
    TBauteil* links = Stueck(Loch(30, 22));
    TBauteil* rechts = Stueck(Loch(36, 22));
    ASSERT_NE(links, nullptr);
    ASSERT_NE(links, rechts);
    EXPECT_EQ(Stueck(Loch(30, 20))->PotentialFarbe(), clLime);
    EXPECT_EQ(links->PotentialFarbe(), 0);

    B().SetEditMode(emDraht);
    B().AltEditMode = emDraht;
    Klicken(Loch(30, 20));
    Bewegen(Loch(30, 22));
    Druecken(Loch(30, 22));
    ASSERT_EQ(Letztes()->BauteilTyp(), btDraht);
    Loslassen(Loch(30, 22));
    links = Stueck(Loch(30, 22));
    rechts = Stueck(Loch(36, 22));
    EXPECT_EQ(links->PotentialFarbe(), clLime);
    EXPECT_EQ(rechts->PotentialFarbe(), 0);
    EXPECT_EQ(Letztes()->PotentialFarbe(), clLime);
    FrischesBild();
    EXPECT_EQ(Farbe(Kupfer(28, 22)), clLime);
    EXPECT_EQ(Farbe(Kupfer(28, 20)), clLime);
    EXPECT_NE(Farbe(Kupfer(36, 22)), clLime);

    B().Undo();
    ASSERT_NE(Letztes()->BauteilTyp(), btDraht);
    B().SetEditMode(emStandard);
    Klicken(Luecke(30, 23));
    links = Stueck(Loch(30, 22));
    ASSERT_NE(links, nullptr);
    EXPECT_NE(links, Stueck(Loch(36, 22))) << "the cut's copy splits the strip";
    EXPECT_EQ(links->PotentialFarbe(), 0);
    EXPECT_EQ(Stueck(Loch(30, 20))->PotentialFarbe(), clLime);
    FrischesBild();
    EXPECT_NE(Farbe(Kupfer(28, 22)), clLime);
    EXPECT_EQ(Farbe(Kupfer(28, 20)), clLime);
}

namespace {

// The paints of a widget and the region of the last.
class TPaintZaehler : public QObject {
public:
    explicit TPaintZaehler(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++Paints;
            Region = static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    int Paints = 0;
    QRegion Region;
};

} // namespace

// A click that selects a wire or lands on the bare board changes no copper
// and works out no nets; a drag of the wire onto the net's strip does, and
// the strip at its other end takes the net.
TEST_F(TestenMausTest, OnlyClicksThatChangeTheCopperWorkOutTheNets)
{
    B().Ansicht->pa_Potentiale = true;
    NetzMarker(Loch(26, 20), clLime);
    TDraht* draht = Lege(Draht(btDraht, {Loch(40, 24), Loch(40, 26)}, 60));
    Ansehen(3.0, false, Loch(38, 23));
    B().SetzePotentiale();
    B().SetEditMode(emStandard);
    ASSERT_EQ(Stueck(Loch(30, 22))->PotentialFarbe(), 0);
    const int vorher = B().Netzrechnungen();

    Klicken(Loch(40, 25));
    EXPECT_TRUE(draht->GetMarkiert());
    Klicken(Luecke(34, 23));
    EXPECT_FALSE(draht->GetMarkiert());
    EXPECT_EQ(B().Netzrechnungen(), vorher);

    Druecken(Loch(40, 25));
    Bewegen(Loch(40, 23), {}, Qt::LeftButton);
    Bewegen(Loch(40, 21), {}, Qt::LeftButton);
    Loslassen(Loch(40, 21));
    ASSERT_EQ(*draht->PunktListe[0], Loch(40, 20));
    EXPECT_GT(B().Netzrechnungen(), vorher);
    EXPECT_EQ(draht->PotentialFarbe(), clLime);
    EXPECT_EQ(Stueck(Loch(30, 22))->PotentialFarbe(), clLime);
    FrischesBild();
    EXPECT_EQ(Farbe(Kupfer(30, 22)), clLime);
}

// A press on another strip clears the old marks and shows the new ones in
// one paint.
TEST_F(TestenMausTest, ANewTestIsShownInOnePaint)
{
    Ansehen(3.0, false, Loch(30, 21));
    B().SetEditMode(emTesten);
    Klicken(Loch(30, 20));
    QCoreApplication::processEvents();
    TPaintZaehler zaehler(&B());
    Klicken(Loch(30, 21));
    QCoreApplication::processEvents();
    EXPECT_EQ(zaehler.Paints, 1);
    EXPECT_EQ(Markierte(), std::vector<TBauteil*>{Stueck(Loch(30, 21))});
    FrischesBild();
    EXPECT_EQ(Farbe(Kupfer(29, 21)), ColorTest);
    EXPECT_NE(Farbe(Kupfer(29, 20)), ColorTest);
}

// What changed on the board between two clicks of the test, undone, done
// again or laid down, the next click sees; a second click on the board as
// it is marks what the first did.
void TestenMausTest::NaechsterKlick()
{
    Ansehen(3.0, false, Loch(30, 21));
    B().SetEditMode(emDraht);
    B().AltEditMode = emDraht;
    Klicken(Loch(30, 20));
    Bewegen(Loch(30, 22));
    Druecken(Loch(30, 22));
    Loslassen(Loch(30, 22));
    ASSERT_EQ(Letztes()->BauteilTyp(), btDraht);
    B().SetEditMode(emTesten);
    struct Fall {
        const char* was;
        std::function<void()> aendern;
        std::vector<TPoint> markiert, nicht;
    };
    const Fall faelle[] = {
        {"as drawn", [] {}, {Loch(25, 20), Loch(30, 22)}, {Loch(30, 21)}},
        {"undone", [this] { B().Undo(); }, {Loch(25, 20)}, {Loch(30, 22), Loch(30, 21)}},
        {"done again", [this] { B().Redo(); }, {Loch(25, 20), Loch(30, 22)}, {Loch(30, 21)}},
        {"a cut laid", [this] { Schnitt(Kupfer(27, 20)); }, {Loch(30, 22)}, {Loch(25, 20), Loch(30, 21)}},
    };
    for (const Fall& f : faelle) {
        f.aendern();
        for (const int klick : {1, 2}) {
            SCOPED_TRACE(std::string(f.was) + ", click " + std::to_string(klick));
            Klicken(Loch(30, 20));
            EXPECT_TRUE(Stueck(Loch(30, 20))->HatTestSpannung());
            for (const TPoint p : f.markiert)
                EXPECT_TRUE(Stueck(p)->HatTestSpannung()) << p.X << "," << p.Y;
            for (const TPoint p : f.nicht)
                EXPECT_FALSE(Stueck(p)->HatTestSpannung()) << p.X << "," << p.Y;
        }
    }
}

TEST_F(TestenMausTest, TheNextClickSeesWhatChangedSinceTheLast) { NaechsterKlick(); }

// With nets shown the test spreads through the lists the nets read, worked
// out for it as the board changes, and marks what it marks without them.
TEST_F(TestenMausTest, WithNetsShownTheNextClickSeesWhatChangedSinceTheLast)
{
    B().Ansicht->pa_Potentiale = true;
    NetzMarker(Loch(26, 24), clLime);
    B().SetzePotentiale();
    NaechsterKlick();
}

// Nets that colour 32 strips mark the view dirty as one box, not strip by
// strip, and leave the spatial index as it was: no shape changed.
TEST_F(TestenMausTest, ManyObjectsColouredByTheNetsAreDrawnAgainAsOne)
{
    for (int j = 4; j < 36; ++j)
        NetzMarker(Loch(26, j), clLime);
    Ansehen(1.0, false, Loch(30, 24));
    QCoreApplication::processEvents();
    B().setzeMasstab(B().Canvas());
    B().ObjektUnter({10, 10});
    const int aufbauten = B().RaumIndex().Aufbauten();
    TPaintZaehler zaehler(&B());
    B().Ansicht->pa_Potentiale = true;
    B().SetzePotentiale();
    QCoreApplication::processEvents();
    ASSERT_EQ(Stueck(Loch(30, 35))->PotentialFarbe(), clLime);
    EXPECT_EQ(zaehler.Paints, 1);
    EXPECT_LE(zaehler.Region.rectCount(), 16);
    B().ObjektUnter({10, 10});
    EXPECT_EQ(B().RaumIndex().Aufbauten(), aufbauten);
    FrischesBild();
    EXPECT_EQ(Farbe(Kupfer(30, 35)), clLime);
}

// Clicks in turn on the pieces of cut strips and on strips whose net runs
// out of the view: each shows its marks in one paint inside the view, and
// the picture is that of a full repaint.
TEST_F(TestenMausTest, MarksOnCutStripsAndBeyondTheViewPaintAsAFullRepaint)
{
    Schnitt(Kupfer(27, 20));
    Schnitt(Kupfer(33, 21));
    Lege(Draht(btDraht, {Loch(30, 20), Loch(30, 80)}, 60));
    Lege(Draht(btDraht, {Loch(35, 21), Loch(90, 21)}, 60));
    Lege(Draht(btDraht, {Loch(90, 21), Loch(90, 22)}, 60));
    Ansehen(3.0, false, Loch(30, 21));
    B().SetEditMode(emTesten);
    const TRect sicht = B().SichtbarerBereich();
    const QRect gezeigt(sicht.Left, sicht.Top, sicht.Right - sicht.Left, sicht.Bottom - sicht.Top);
    ASSERT_FALSE(gezeigt.contains(Pixel(Loch(30, 80))));
    struct Fall {
        TPoint Klick;
        bool Strip;
    };
    const Fall faelle[] = {{Loch(30, 20), true}, {Loch(25, 20), true}, {Loch(30, 21), true},
                           {Loch(36, 21), true}, {Loch(30, 22), true}, {Luecke(30, 22), false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.Klick.X) + "," + std::to_string(f.Klick.Y));
        QCoreApplication::processEvents();
        TPaintZaehler zaehler(&B());
        Klicken(f.Klick);
        QCoreApplication::processEvents();
        EXPECT_EQ(zaehler.Paints, 1);
        EXPECT_TRUE(gezeigt.contains(zaehler.Region.boundingRect()));
        EXPECT_EQ(!Markierte().empty(), f.Strip);
        const QImage bild = Bild();
        EXPECT_TRUE(bild == FrischesBild());
    }
}
