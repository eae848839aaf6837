// The drawing modes driven by real mouse events on a shown stripboard, at
// three zooms and from both sides: each makes its object with the snapped
// coordinates (checked on the object's record), each finished object is one
// undo step, and each cancel leaves the board block as it was.
#include "EditTestSupport.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Publics.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "objects/Kreis.h"
#include "objects/TextLabel.h"
#include "objects/Trenner.h"

#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

TPoint Loch(int i, int j) { return {i * EditRaster, 127 + j * EditRaster}; }
TPoint Neben(TPoint p, int32_t dx, int32_t dy) { return {p.X + dx, p.Y + dy}; }

std::vector<TPoint> Punkte(const TDraht& d) { return d.PunktListe.Punkte(); }

class DrawModesTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        B().OnBtListChange = [this](TPlatine*, TBauteil*) { ++Listenwechsel; };
        B().AktStiftBreite = 80;
        B().AktStiftFarbe = clGreen;
        B().AktBrushFarbe = clYellow;
    }

    // Runs a gesture in every view: three zooms, both sides.
    template <typename F>
    void InJederAnsicht(F gesture, TPoint mitte = Loch(30, 20))
    {
        for (const bool loet : {false, true})
            for (const double zoom : {1.0, 3.0, 8.0}) {
                SCOPED_TRACE(std::to_string(zoom) + (loet ? " solder side" : " component side"));
                Ansehen(zoom, loet, mitte);
                gesture(loet);
            }
    }

    // The gesture made exactly one object that one undo takes away again.
    template <typename F>
    void EinSchritt(F gesture)
    {
        const QByteArray vorher = Block();
        const size_t objekte = B().BauteilListe.size(), schritte = B().Undoliste.size();
        gesture();
        EXPECT_EQ(B().BauteilListe.size(), objekte + 1);
        EXPECT_EQ(B().Undoliste.size(), schritte + 1);
        TBauteil* neu = Letztes();
        Nachher = neu ? Record(neu) : QByteArray();
        B().Undo();
        EXPECT_EQ(Block(), vorher) << "one undo step takes the object away";
    }

    // The gesture left the board block as it was.
    template <typename F>
    void Unveraendert(F gesture)
    {
        const QByteArray vorher = Block();
        const size_t objekte = B().BauteilListe.size();
        gesture();
        EXPECT_EQ(B().BauteilListe.size(), objekte);
        EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
    }

    // A wire-like object as the mode should make it, for comparing records.
    std::unique_ptr<TDraht> Erwartet(TBauteilTyp typ, const std::vector<TPoint>& punkte, bool loet)
    {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = typ;
        d->SetParent(&B());
        d->setLoetSeite(loet);
        d->SetStiftfarbe(B().AktStiftFarbe);
        d->SetStiftBreite(int16_t(B().AktStiftBreite));
        for (TPoint p : punkte)
            d->PunktListe.Add(p);
        return d;
    }

    QByteArray Nachher;  // the record of the object the last step made
    int Listenwechsel = 0;
};

} // namespace

// ---- Wire ----

// Press, two Ctrl-presses, press: four snapped points, the connection
// points at the unsnapped presses of the ends.
TEST_F(DrawModesTest, WireOfFourPointsAtEveryZoomFromBothSides)
{
    B().SetEditMode(emDraht);
    B().AltEditMode = emDraht;
    InJederAnsicht([&](bool loet) {
        const TPoint a = Neben(Loch(28, 19), 40, -30), b = Neben(Loch(30, 19), -50, 20),
                     c = Neben(Loch(30, 21), 30, 60), d = Neben(Loch(32, 21), -60, -40);
        TPoint anfang, ende;
        EinSchritt([&] {
            Klicken(a);
            anfang = Punkt(Pixel(a));
            Bewegen(b);
            Klicken(b, Qt::LeftButton, Qt::ControlModifier);
            Bewegen(c);
            Klicken(c, Qt::LeftButton, Qt::ControlModifier);
            Bewegen(d);
            Klicken(d);
            ende = Punkt(Pixel(d));
            EXPECT_EQ(B().EditMode(), emDraht) << "the mode stays for the next wire";
            EXPECT_FALSE(B().ZiehenFlag());
            EXPECT_FALSE(B().TempLine());
        });
        auto e = Erwartet(btDraht, {Loch(28, 19), Loch(30, 19), Loch(30, 21), Loch(32, 21)}, loet);
        e->AnschlussListe.Add(anfang);
        e->AnschlussListe.Add(ende);
        e->SetPotentialFarbe(0);
        e->SetMarkiert(false);
        EXPECT_EQ(Nachher, Record(e.get())) << FirstDifference(Nachher, Record(e.get()));
    });
}

TEST_F(DrawModesTest, WireCancelledByTheRightButtonLeavesTheBoardAsItWas)
{
    B().SetEditMode(emDraht);
    B().AltEditMode = emLine;
    InJederAnsicht([&](bool) {
        B().SetEditMode(emDraht);
        Unveraendert([&] {
            Klicken(Loch(30, 20));
            Bewegen(Loch(32, 20));
            Klicken(Loch(32, 20), Qt::RightButton);
        });
        EXPECT_EQ(B().EditMode(), emLine) << "back to the mode before";
        EXPECT_FALSE(B().CursorIsClipped);
    });
}

// A right click takes the last corner back; the wire goes on from the one before.
TEST_F(DrawModesTest, WireRightClickTakesTheLastCornerBack)
{
    B().SetEditMode(emDraht);
    B().AltEditMode = emDraht;
    Klicken(Loch(30, 20));
    Klicken(Loch(32, 20), Qt::LeftButton, Qt::ControlModifier);
    Klicken(Loch(32, 22), Qt::LeftButton, Qt::ControlModifier);
    Klicken(Loch(32, 22), Qt::RightButton);
    ASSERT_TRUE(B().LinienGeste());
    EXPECT_EQ(B().LinienGeste()->Von, Loch(32, 20));
    Klicken(Loch(34, 20));
    ASSERT_EQ(B().BauteilListe.size(), 1u);
    EXPECT_EQ(Punkte(*static_cast<TDraht*>(Letztes())), (std::vector<TPoint>{Loch(30, 20), Loch(32, 20), Loch(34, 20)}));
}

TEST_F(DrawModesTest, WireRefusesCornersBeyondSixtyEight)
{
    B().SetEditMode(emDraht);
    B().AltEditMode = emDraht;
    Klicken(Loch(30, 20));
    for (int i = 1; i < 68; ++i)
        Klicken(Loch(30 + i % 2, 21), Qt::LeftButton, Qt::ControlModifier);
    auto* w = static_cast<TDraht*>(Letztes());
    ASSERT_EQ(w->PunktListe.Count(), 68);
    EXPECT_EQ(Beeps, 0);
    Klicken(Loch(32, 21), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(w->PunktListe.Count(), 68);
    EXPECT_EQ(Beeps, 1);
    Klicken(Loch(32, 22));
    EXPECT_EQ(w->PunktListe.Count(), 69) << "finishing has no limit";
}

// An end picked up far out (a handle pick reaches farther than the end
// test at low zoom) is still taken up, and finishing returns to the
// standard mode.
TEST_F(DrawModesTest, WireEndPickedUpAtLowZoomIsDrawnOn)
{
    Ansehen(0.2, false, Loch(30, 20));
    auto w = std::make_unique<TDraht>();
    w->PunktListe.Add(Loch(30, 20));
    w->PunktListe.Add(Loch(34, 20));
    w->AnschlussListe.Add(Loch(30, 20));
    w->AnschlussListe.Add(Loch(34, 20));
    w->SetParent(&B());
    TDraht* d = w.get();
    B().BauteilListe.push_back(std::move(w));
    B().SetEditMode(emDraht);
    B().AltEditMode = emStandard;
    B().AktBauteil = d;
    DrueckenBei(Pixel(Loch(34, 20)) + QPoint(4, 0));
    LoslassenBei(Pixel(Loch(34, 20)) + QPoint(4, 0));
    EXPECT_EQ(d->PunktListe.Count(), 1);
    EXPECT_EQ(*d->AnschlussListe[1], (TPoint{-1, -1}));
    Klicken(Loch(34, 24));
    EXPECT_EQ(Punkte(*d), (std::vector<TPoint>{Loch(30, 20), Loch(34, 24)}));
    EXPECT_EQ(B().EditMode(), emStandard);
}

TEST_F(DrawModesTest, PressesLeftOfTheBoardMakeNoWire)
{
    Ansehen(3, false, Loch(1, 20));
    B().SetEditMode(emDraht);
    Unveraendert([&] { Klicken({-100, Loch(1, 20).Y}); });
    EXPECT_FALSE(B().ZiehenFlag());
}

// ---- Line and polygon ----

TEST_F(DrawModesTest, LineOfThreePointsFinishedByTheRightButton)
{
    B().SetEditMode(emLine);
    B().AktFuellenFlag = false;
    InJederAnsicht([&](bool loet) {
        EinSchritt([&] {
            Klicken(Neben(Loch(28, 19), 40, 40));
            Klicken(Neben(Loch(30, 19), -40, 40));
            Klicken(Neben(Loch(30, 22), 40, -40));
            Klicken(Loch(30, 22), Qt::RightButton);
            EXPECT_EQ(B().EditMode(), emLine);
            EXPECT_EQ(B().SelectedObjects, std::vector<TBauteil*>{Letztes()});
        });
        auto e = Erwartet(btLine, {Loch(28, 19), Loch(30, 19), Loch(30, 22)}, loet);
        e->SetFuellenFlag(false);
        EXPECT_EQ(Nachher, Record(e.get())) << FirstDifference(Nachher, Record(e.get()));
    });
}

TEST_F(DrawModesTest, LineOfOnePointIsNotMade)
{
    B().SetEditMode(emLine);
    InJederAnsicht([&](bool) {
        const int wechsel = Listenwechsel;
        Unveraendert([&] {
            Klicken(Loch(30, 20));
            Klicken(Loch(30, 20), Qt::RightButton);
        });
        EXPECT_EQ(Listenwechsel, wechsel + 2);
        EXPECT_FALSE(B().TempLine());
    });
}

// Clicks at A, B, C, A and a right click: a closed polygon of A, B, C.
TEST_F(DrawModesTest, PolygonClosesByItself)
{
    B().SetEditMode(emPolygon);
    B().AktFuellenFlag = true;
    InJederAnsicht([&](bool loet) {
        EinSchritt([&] {
            for (TPoint p : {Loch(28, 19), Loch(32, 19), Loch(30, 22), Loch(28, 19)})
                Klicken(p);
            Klicken(Loch(28, 19), Qt::RightButton);
        });
        auto e = Erwartet(btPolygon, {Loch(28, 19), Loch(32, 19), Loch(30, 22)}, loet);
        e->SetFuellenFlag(true);
        EXPECT_EQ(Nachher, Record(e.get())) << FirstDifference(Nachher, Record(e.get()));
    });
}

// ---- Circle ----

TEST_F(DrawModesTest, CircleByCentreAndSize)
{
    B().SetEditMode(emKreis);
    B().AktFuellenFlag = false;
    InJederAnsicht([&](bool loet) {
        EinSchritt([&] {
            Druecken(Neben(Loch(30, 20), 30, 30));
            EXPECT_TRUE(B().BauteilListe.empty()) << "not on the board before it is finished";
            Loslassen(Neben(Loch(30, 20), 30, 30));
            Bewegen(Loch(30, 21));
            Bewegen(Neben(Loch(30, 22), -20, 50));
            Klicken(Neben(Loch(30, 22), -20, 50));
            auto* k = dynamic_cast<TKreis*>(Letztes());
            ASSERT_TRUE(k);
            EXPECT_EQ(k->M, Loch(30, 20));
            EXPECT_EQ(k->SP, Loch(30, 22));
            EXPECT_EQ(k->Stiftbreite(), 80);
            EXPECT_EQ(k->Brushfarbe(), clYellow);
            EXPECT_EQ(k->istAufLoetseite(), loet);
            EXPECT_FALSE(k->FuellenFlag());
            EXPECT_FALSE(B().ChangePoint());
            EXPECT_FALSE(B().ImBau());
        });
    });
}

// One right click cancels the circle being drawn and leaves the mode; the
// board frees every cancelled circle.
TEST_F(DrawModesTest, CircleCancelledByOneRightClick)
{
    InJederAnsicht([&](bool) {
        B().SetEditMode(emKreis);
        Unveraendert([&] {
            Klicken(Loch(30, 20));
            Bewegen(Loch(30, 22));
            Klicken(Loch(30, 22), Qt::RightButton);
        });
        EXPECT_EQ(B().EditMode(), emStandard);
        EXPECT_FALSE(B().ImBau());
        EXPECT_FALSE(B().ChangePoint());
    });
    for (int i = 0; i < 100; ++i) {
        B().SetEditMode(emKreis);
        Klicken(Loch(30, 20));
        Klicken(Loch(30, 20), Qt::RightButton);
    }
    EXPECT_TRUE(B().BauteilListe.empty());
}

// ---- Rectangle ----

TEST_F(DrawModesTest, RectangleOfTheBandsSnappedCorners)
{
    B().SetEditMode(emRechteck);
    B().AktFuellenFlag = true;
    InJederAnsicht([&](bool loet) {
        EinSchritt([&] {
            Klicken(Neben(Loch(28, 19), 50, -50));
            Bewegen(Neben(Loch(32, 22), -50, 50));
            Klicken(Neben(Loch(32, 22), -50, 50));
            EXPECT_FALSE(B().Selektor());
            EXPECT_EQ(B().EditMode(), emRechteck);
        });
        // Corners as seen: the solder side shows the board turned over.
        const int32_t oben = loet ? Loch(0, 22).Y : Loch(0, 19).Y, unten = loet ? Loch(0, 19).Y : Loch(0, 22).Y;
        const int32_t l = Loch(28, 0).X, r = Loch(32, 0).X;
        auto e = Erwartet(btRect, {{l, oben}, {r, oben}, {r, unten}, {l, unten}}, loet);
        e->SetBrushfarbe(clYellow);
        e->SetFuellenFlag(true);
        EXPECT_EQ(Nachher, Record(e.get())) << FirstDifference(Nachher, Record(e.get()));
    });
}

TEST_F(DrawModesTest, RectangleBelowFivePixelsIsNotMade)
{
    B().SetEditMode(emRechteck);
    InJederAnsicht([&](bool) {
        Unveraendert([&] {
            const QPoint a = Pixel(Loch(30, 20));
            KlickenBei(a);
            BewegenNach(a + QPoint(40, 4), Qt::ShiftModifier);
            KlickenBei(a + QPoint(40, 4), Qt::LeftButton, Qt::ShiftModifier);
        });
        EXPECT_FALSE(B().Selektor());
    });
}

// One right click closes an open band and leaves the mode.
TEST_F(DrawModesTest, RectangleBandCancelledByOneRightClick)
{
    B().SetEditMode(emRechteck);
    Unveraendert([&] {
        Klicken(Loch(30, 20));
        Bewegen(Loch(33, 22));
        Klicken(Loch(33, 22), Qt::RightButton);
    });
    EXPECT_FALSE(B().Selektor());
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_EQ(FrischesBild(), Bild()) << "no trace of the band";
}

// ---- Text label ----

class TextModeTest : public DrawModesTest {
protected:
    void SetUp() override
    {
        DrawModesTest::SetUp();
        InitTranslator();
        InitLengthUnits();
        Default_Dlg = &Dlg;
    }
    void TearDown() override
    {
        Default_Dlg = nullptr;
        DrawModesTest::TearDown();
    }
    // The dialog the next press opens is answered with OK or Cancel.
    void Antwort(bool ok)
    {
        QTimer::singleShot(0, &Dlg, [this, ok] { QTest::mouseClick(ok ? Dlg.OKBtn : Dlg.CancelBtn, Qt::LeftButton); });
    }
    TDefault_Dlg Dlg;
};

TEST_F(TextModeTest, ConfirmedLabelJoinsTheBoardAtTheSnappedPoint)
{
    B().SetEditMode(emText);
    InJederAnsicht([&](bool loet) {
        EinSchritt([&] {
            Antwort(true);
            Klicken(Neben(Loch(30, 20), 60, -60));
            auto* l = dynamic_cast<TTextLabel*>(Letztes());
            ASSERT_TRUE(l);
            EXPECT_EQ(l->TextPunkt[0], Loch(30, 20));
            EXPECT_EQ(l->Stiftfarbe(), 0);
            EXPECT_EQ(l->Brushfarbe(), clYellow);
            EXPECT_FALSE(l->FuellenFlag());
            EXPECT_EQ(l->istAufLoetseite(), loet);
            EXPECT_EQ(B().EditMode(), emText);
            EXPECT_FALSE(B().AktBauteil);
        });
    });
}

TEST_F(TextModeTest, CancelledLabelLeavesTheBoardAsItWas)
{
    B().SetEditMode(emText);
    const int wechsel = Listenwechsel;
    Unveraendert([&] {
        Antwort(false);
        Klicken(Loch(30, 20));
    });
    EXPECT_EQ(Listenwechsel, wechsel + 1);
    EXPECT_TRUE(B().SelectedObjects.empty());
    EXPECT_FALSE(B().ZuletztMarkiertesBauteil);
    Klicken(Loch(30, 20), Qt::RightButton);
    EXPECT_EQ(B().EditMode(), emStandard);
}

// ---- Strip cut ----

// On a strip of pen width 76 (half its width) at 2.54 mm pitch, a press
// near X = 2540 cuts 2476 to 2604 along (2540 -+ 63.5, halves to even) and
// the strip's axis -+ 96 across; the right edge then follows the mouse.
TEST_F(DrawModesTest, CutAcrossAStripThenItsEdgeFollowsTheMouse)
{
    B().SetEditMode(emTrennen);
    const int32_t achse = Loch(0, 10).Y;
    InJederAnsicht(
        [&](bool) {
        EinSchritt([&] {
            Bewegen({2540 + 30, achse + 25});
            Druecken({2540 + 30, achse + 25});
            auto* t = dynamic_cast<TTrenner*>(B().BauteilListe.front().get());
            ASSERT_TRUE(t);
            EXPECT_EQ(t->GetTrennRect(), (TRect{2476, achse - 96, 2604, achse + 96}));
            Bewegen({2540 + 500, achse});  // swallowed
            Bewegen({2540 + 500, achse});
            const int32_t x = Punkt(Pixel({2540 + 500, achse})).X;
            EXPECT_EQ(t->GetTrennRect(), (TRect{2476, achse - 96, x, achse + 96}));
            Loslassen({2540 + 500, achse});
            EXPECT_FALSE(B().TrennerZiehenFlag());
            Bewegen({2540 + 800, achse});
            EXPECT_EQ(t->GetTrennRect().Right, x) << "the release ends the drag";
        });
        },
        Loch(10, 10));
}

// Dragging an edge past the opposite one keeps the cut 20 units long and
// pushes the other edge along, but not beyond the board's edge.
TEST_F(DrawModesTest, CutEdgeDraggedPastTheOtherKeepsTheCutTwentyLong)
{
    auto t = std::make_unique<TTrenner>();
    t->SetTrennRect({200, 2571, 400, 2763});
    t->SetParent(&B());
    TTrenner* schnitt = t.get();
    B().BauteilListe.push_back(std::move(t));
    Ansehen(8, false, {300, 2667});
    B().SetEditMode(emTrennen);
    Druecken({390, 2667});  // at its right edge
    ASSERT_TRUE(B().TrennerZiehenFlag());
    EXPECT_EQ(B().TrennerZiehRichtung(), zrRechts);
    Bewegen({150, 2667});
    const int32_t x = Punkt(Pixel({150, 2667})).X;
    EXPECT_EQ(schnitt->GetTrennRect(), (TRect{x - 20, 2571, x, 2763}));
    Bewegen({10, 2667});
    EXPECT_EQ(schnitt->GetTrennRect(), (TRect{x - 20, 2571, x, 2763})) << "nothing pushed beyond the board's edge";
    Loslassen({10, 2667});
}

// A press between the strips makes nothing, not even an undo step.
TEST_F(DrawModesTest, CutPressAwayFromAnyStripMakesNothing)
{
    B().SetEditMode(emTrennen);
    InJederAnsicht([&](bool) {
        const size_t schritte = B().Undoliste.size();
        B().geaendert = false;
        Unveraendert([&] {
            Bewegen({2540, Loch(0, 10).Y + 127});
            Klicken({2540, Loch(0, 10).Y + 127});
        });
        EXPECT_EQ(B().Undoliste.size(), schritte);
        EXPECT_FALSE(B().geaendert);
        EXPECT_FALSE(B().TrennerZiehenFlag());
    });
    Klicken({2540, Loch(0, 10).Y}, Qt::RightButton);
    EXPECT_EQ(B().EditMode(), emStandard);
}

// A track hovered before an undo is not the one the press cuts.
TEST_F(DrawModesTest, CutPressAfterUndoTestsTheStripAgain)
{
    B().SetEditMode(emTrennen);
    Bewegen({2540, Loch(0, 10).Y});
    B().Backup();
    B().Undo();
    Klicken({2540, Loch(0, 12).Y});
    ASSERT_EQ(B().BauteilListe.size(), 1u);
    const TRect r = static_cast<TTrenner*>(Letztes())->GetTrennRect();
    EXPECT_EQ(r.Top + 96, Loch(0, 12).Y);
}
