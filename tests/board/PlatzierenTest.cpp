// The placing modes driven by the mouse: pins, leads, tracks, the hole
// origin, drill holes and their template, and two-pole components.
#include "EditTestSupport.h"

#include "foundation/ColorDefs.h"
#include "foundation/Translator.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/Leiterbahn.h"
#include "objects/PropDialogRun.h"

#include <QtCore/QTimer>

namespace {

std::vector<TPoint> Punkte(TBauteil* b) { return dynamic_cast<TDraht*>(b)->PunktListe.Punkte(); }

// Hole centres of the stripboard: X on 254, Y on 127 + 254.
constexpr TPoint Loch(int i, int j) { return {254 * i, 127 + 254 * j}; }

} // namespace

class PlatzierenTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        B().SetEinheit(lmGrid);
    }
    // The tool's start of a mode.
    void Modus(TEditMode m)
    {
        B().AltEditMode = B().EditMode();
        B().AutoCount = 1;
        B().SetEditMode(m);
    }
    // A two-pole component as the library adds it for placing: invisible,
    // unsoldered, last in the list, after a snapshot. A bent first lead
    // has a corner of its own between its free end and the body.
    TGruppe* ZweipolHinzu(bool gebogen = false)
    {
        B().Backup();
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = true;
        if (gebogen)
            g->add(Draht(btAnschluss, {{0, 254}, {0, 0}, {254, 0}}));
        else
            g->add(Draht(btAnschluss, {{0, 0}, {254, 0}}));
        g->add(Draht(btAnschluss, {{762, 0}, {508, 0}}));
        g->add(Draht(btRect, {{254, -50}, {508, -50}, {508, 50}, {254, 50}}));
        g->OriginalMerken();
        g->SetVisibleFlag(false);
        g->einloeten(false);
        TGruppe* roh = Lege(std::move(g));
        B().AltEditMode = emStandard;
        B().SetEditMode(emZweipol);
        return roh;
    }
};

TEST_F(PlatzierenTest, PinsTakeTheKindsNameWithTheFirstFreeNumbers)
{
    Modus(emPin);
    Klicken(Loch(10, 10));
    Klicken({Loch(12, 10).X + 40, Loch(12, 10).Y - 30});
    ASSERT_EQ(B().BauteilListe.size(), 2u);
    TDraht art;
    art.fBauteilTyp = btPin;
    EXPECT_EQ(B().BauteilListe[0]->GetName(), art.GetName() + " 1");
    EXPECT_EQ(B().BauteilListe[1]->GetName(), art.GetName() + " 2");
    EXPECT_EQ(Punkte(Letztes()), (std::vector<TPoint>{Loch(12, 10), Loch(12, 10)}));
    EXPECT_EQ(B().Undoliste.size(), 2u);
    EXPECT_EQ(B().SelectedObjects, std::vector<TBauteil*>{Letztes()});
    Klicken(Loch(14, 10), Qt::RightButton);
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_EQ(B().BauteilListe.size(), 2u);
}

TEST_F(PlatzierenTest, ALeadGrowsCornerByCornerAndARightClickTakesCornersBack)
{
    Modus(emAnschluss);
    const QByteArray vorher = Block();
    Klicken(Loch(10, 10));
    Klicken(Loch(10, 12), Qt::LeftButton, Qt::ControlModifier);
    Klicken(Loch(12, 12), Qt::LeftButton, Qt::ControlModifier);
    Klicken(Loch(12, 12), Qt::RightButton);
    auto* lead = dynamic_cast<TDraht*>(Letztes());
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->BauteilTyp(), btAnschluss);
    EXPECT_EQ(lead->PunktListe.Punkte(), (std::vector<TPoint>{Loch(10, 10), Loch(10, 12)}));
    Klicken({Loch(14, 12).X + 30, Loch(14, 12).Y});
    EXPECT_EQ(lead->PunktListe.Punkte(), (std::vector<TPoint>{Loch(10, 10), Loch(10, 12), Loch(14, 12)}));
    EXPECT_EQ(*lead->AnschlussListe[0], Punkt(Pixel(Loch(10, 10))));
    EXPECT_FALSE(B().ZiehenFlag());
    // Started from the standard mode, the finished lead returns there.
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_EQ(B().Undoliste.size(), 1u);
    // A lead that loses its last point is gone.
    Modus(emAnschluss);
    Klicken(Loch(20, 10));
    Klicken(Loch(20, 10), Qt::RightButton);
    EXPECT_EQ(B().BauteilListe.size(), 1u);
    EXPECT_FALSE(B().ZiehenFlag());
    EXPECT_EQ(B().TempLine(), nullptr);
    B().Undo();
    B().Undo();
    EXPECT_EQ(Block(), vorher);
}

TEST_F(PlatzierenTest, ATrackIsMadeByTwoPressesAndARightClickInBetweenLeavesNone)
{
    Modus(emLeiterbahn);
    B().AktLeiterbahnDM = 1.5;
    Klicken(Loch(10, 10));
    Bewegen(Loch(10, 14));
    EXPECT_TRUE(B().BauteilListe.empty());
    Klicken(Loch(10, 14));
    ASSERT_EQ(B().BauteilListe.size(), 1u);
    auto* bahn = dynamic_cast<TLeiterbahn*>(Letztes());
    ASSERT_TRUE(bahn);
    EXPECT_EQ(bahn->PunktListe.Punkte(), (std::vector<TPoint>{Loch(10, 10), Loch(10, 14)}));
    EXPECT_EQ(bahn->Stiftbreite(), 75);
    EXPECT_EQ(B().Undoliste.size(), 1u);

    Klicken(Loch(20, 10));
    Bewegen(Loch(22, 10));
    Klicken(Loch(22, 10), Qt::RightButton);
    EXPECT_EQ(B().BauteilListe.size(), 1u);
    EXPECT_EQ(B().EditMode(), emStandard);
    QCoreApplication::processEvents();
    const QImage jetzt = Bild();
    EXPECT_EQ(jetzt, FrischesBild());
}

TEST_F(PlatzierenTest, OnePressMovesTheHoleOriginAndLeavesTheMode)
{
    Modus(emUrsprung);
    Klicken({Loch(5, 5).X + 20, Loch(5, 5).Y + 10});
    EXPECT_EQ(B().LochUrsprung, Loch(5, 5));
    EXPECT_EQ(B().EditMode(), emStandard);
    B().Undo();
    EXPECT_EQ(B().LochUrsprung, (TPoint{0, 127}));
}

TEST_F(PlatzierenTest, ADrillHoleConfirmedWithADiameterMakesItTheNextOnesAlsoWithoutTemplate)
{
    TPropDialogRun lauf;
    Modus(emBohren);
    // No template (a view command took it): the mode makes its own.
    B().AktBauteil = nullptr;
    QTimer::singleShot(0, &lauf.Dlg, [&] {
        lauf.Text(Translate(QStringLiteral("Durchmesser")), QStringLiteral("1"));
        QTest::mouseClick(lauf.Dlg.OKBtn, Qt::LeftButton);
    });
    Klicken(Loch(10, 10));
    ASSERT_EQ(B().BauteilListe.size(), 1u);
    EXPECT_DOUBLE_EQ(B().aktBohrDM, 1.0);
    auto* loch = dynamic_cast<TBohrung*>(Letztes());
    ASSERT_TRUE(loch);
    EXPECT_EQ(loch->M, Loch(10, 10));
    // Cancelled, the hole goes again.
    QTimer::singleShot(0, &lauf.Dlg, [&] { QTest::mouseClick(lauf.Dlg.CancelBtn, Qt::LeftButton); });
    Klicken(Loch(12, 10));
    EXPECT_EQ(B().BauteilListe.size(), 1u);
    // Leaving for another tool frees the template.
    B().SetEditMode(emDraht);
    EXPECT_EQ(B().AktBauteil, nullptr);
    Klicken(Loch(14, 10));
    Klicken(Loch(16, 10));
    EXPECT_EQ(Beeps, 0);
    EXPECT_EQ(B().BauteilListe.size(), 2u);
}

TEST_F(PlatzierenTest, ATwoPoleComponentFollowsTheMouseAndIsSolderedByTheLastPress)
{
    TGruppe* g = ZweipolHinzu();
    auto* d1 = dynamic_cast<TDraht*>(g->GruppenListe[0].get());
    auto* d2 = dynamic_cast<TDraht*>(g->GruppenListe[1].get());
    Klicken(Loch(10, 10));
    EXPECT_TRUE(g->Visible());
    EXPECT_EQ(*d1->PunktListe.First(), Loch(10, 10));
    EXPECT_EQ(*d1->AnschlussListe[0], Punkt(Pixel(Loch(10, 10))));
    EXPECT_EQ(*d2->AnschlussListe[0], (TPoint{-1, -1}));
    EXPECT_TRUE(B().ZiehenFlag());
    // The body turns towards the second lead's end.
    Bewegen(Loch(10, 14));
    EXPECT_EQ(*d2->PunktListe.First(), Loch(10, 14));
    EXPECT_GT(d2->PunktListe.Punkte()[1].Y, Loch(10, 10).Y);
    EXPECT_EQ(d2->PunktListe.Punkte()[1].X, Loch(10, 10).X);
    Klicken(Loch(10, 14));
    EXPECT_FALSE(B().ZiehenFlag());
    EXPECT_TRUE(g->istEingeloetet);
    EXPECT_EQ(*d2->AnschlussListe[0], Punkt(Pixel(Loch(10, 14))));
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_TRUE(B().SelectedObjects.empty());
}

TEST_F(PlatzierenTest, CancellingATwoPolePlacementRestoresTheBoardWithoutRedo)
{
    TDraht* anderes = Lege(Draht(btDraht, {Loch(1, 1), Loch(3, 1)}));
    anderes->einloeten(false);
    const QByteArray vorher = Block();
    // Before the first press: only the added component goes.
    ZweipolHinzu();
    Klicken(Loch(10, 10), Qt::RightButton);
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_EQ(Block(), vorher);

    ZweipolHinzu();
    Klicken(Loch(10, 10));
    Bewegen(Loch(12, 10));
    Klicken(Loch(12, 10), Qt::RightButton);
    EXPECT_EQ(Block(), vorher);
    EXPECT_FALSE(B().ZiehenFlag());
    B().Redo();
    EXPECT_EQ(Block(), vorher);
}

// Ctrl presses put corners into the moving lead; the last press solders it
// with the corners where they were put, and one undo takes it all back.
TEST_F(PlatzierenTest, CtrlPressesBendTheMovingLeadOfATwoPole)
{
    const QByteArray vorher = Block();
    TGruppe* g = ZweipolHinzu();
    auto* d2 = dynamic_cast<TDraht*>(g->GruppenListe[1].get());
    Klicken(Loch(10, 10));
    Bewegen(Loch(14, 10));
    Klicken(Loch(14, 10), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(B().EditMode(), emZweipol);
    EXPECT_TRUE(B().ZiehenFlag());
    Bewegen(Loch(14, 13));
    Klicken(Loch(14, 13));
    EXPECT_FALSE(B().ZiehenFlag());
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_TRUE(g->istEingeloetet);
    const std::vector<TPoint> punkte = d2->PunktListe.Punkte();
    ASSERT_EQ(punkte.size(), 3u);
    EXPECT_EQ(punkte[0], Loch(14, 13));
    EXPECT_EQ(punkte[1], Loch(14, 10));
    EXPECT_EQ(*d2->AnschlussListe[0], Punkt(Pixel(Loch(14, 13))));
    EXPECT_EQ(Beeps, 0);
    B().Undo();
    EXPECT_EQ(Block(), vorher);
}

// A right click while placing a component whose fixed lead is bent by
// design cancels the placing as for a straight one: the lead keeps its shape.
TEST_F(PlatzierenTest, ARightClickCancelsATwoPoleWithABentFixedLead)
{
    const QByteArray vorher = Block();
    ZweipolHinzu(true);
    Klicken(Loch(10, 10));
    Bewegen(Loch(13, 10));
    Klicken(Loch(13, 10), Qt::RightButton);
    EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
    EXPECT_FALSE(B().ZiehenFlag());
    EXPECT_EQ(B().EditMode(), emStandard);
    B().Redo();
    EXPECT_EQ(Block(), vorher);
}

TEST_F(PlatzierenTest, ALeadEndPickedAtALowZoomIsTakenUpAndPlacedAnew)
{
    Ansehen(0.5, false, {2540, 2540});
    TDraht* lead = Lege(Draht(btAnschluss, {Loch(10, 10), Loch(10, 14)}));
    Klicken(Loch(10, 12));
    ASSERT_EQ(B().SelectedObjects, std::vector<TBauteil*>{lead});
    // Four pixels beside the free end: farther than the lead looks for its end.
    DrueckenBei(Pixel(Loch(10, 10)) + QPoint(4, 0));
    EXPECT_EQ(B().EditMode(), emAnschluss);
    EXPECT_TRUE(B().ZiehenFlag());
    EXPECT_EQ(lead->PunktListe.Punkte(), std::vector<TPoint>{Loch(10, 14)});
    LoslassenBei(Pixel(Loch(10, 10)) + QPoint(4, 0));
    Klicken(Loch(12, 10));
    EXPECT_EQ(lead->PunktListe.Punkte(), (std::vector<TPoint>{Loch(12, 10), Loch(10, 14)}));
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_EQ(Beeps, 0);
}

// Pins placed with the tool are drawn where they stand, in their colour or,
// selected, in the selection's colour, at every zoom.
TEST_F(PlatzierenTest, PlacedPinsShowAtEveryZoom)
{
    const TColor farbe = RGBColor(10, 200, 30);
    Modus(emPin);
    B().AktStiftFarbe = farbe;
    B().AktStiftBreite = 60;
    Klicken(Loch(10, 10));
    Klicken(Loch(20, 10));
    ASSERT_EQ(B().BauteilListe.size(), 2u);
    ASSERT_EQ(B().SelectedObjects, std::vector<TBauteil*>{Letztes()});
    for (const double zoom : {0.2, 0.5, 1.0, 4.0, 20.0})
        for (const auto& [pin, erwartet] : {std::pair{Loch(10, 10), farbe}, std::pair{Loch(20, 10), ColorSelect}}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", pin at " << pin.X);
            Ansehen(zoom, false, pin);
            EXPECT_EQ(View->At(pin), erwartet);
        }
}

// A placing dialog that is cancelled leaves no undo step and no changed
// mark; confirmed, exactly one step. The status names what the dialog made.
TEST_F(PlatzierenTest, ACancelledPlacingDialogLeavesNoStepAndTheStatusNamesWhatWasMade)
{
    TPropDialogRun lauf;
    struct Fall {
        TEditMode Modus;
        const char* Zeile;
        const char* Text;
        const char* Status1;
        const char* Status2;  // null: not looked at
    };
    const Fall faelle[] = {
        {emText, "Text", "Hallo", "Text", "\"Hallo\""},
        {emBohren, "Name", "B7", "B7", nullptr},
        {emPotential, "Name", "GND", "GND", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.Modus));
        Modus(f.Modus);
        const size_t objekte = B().BauteilListe.size(), schritte = B().Undoliste.size();
        B().geaendert = false;
        lauf.Arm({}, false);
        Klicken(Loch(10, 10));
        EXPECT_EQ(B().BauteilListe.size(), objekte);
        EXPECT_EQ(B().Undoliste.size(), schritte);
        EXPECT_FALSE(B().geaendert);
        EXPECT_EQ(B().InfoString1, B().BeschreibungW);

        // The release of the press falls into the open dialog and never
        // reaches the board: the press alone leaves the status.
        lauf.Arm([&] { lauf.Text(QString::fromUtf8(f.Zeile), QString::fromUtf8(f.Text)); }, true);
        Druecken(Loch(12, 10));
        EXPECT_EQ(B().BauteilListe.size(), objekte + 1);
        EXPECT_EQ(B().Undoliste.size(), schritte + 1);
        EXPECT_TRUE(B().geaendert);
        EXPECT_EQ(B().InfoString1, QString::fromUtf8(f.Status1));
        if (f.Status2) {
            EXPECT_EQ(B().InfoString2, QString::fromUtf8(f.Status2));
        }
        Loslassen(Loch(12, 10));
        B().SetEditMode(emStandard);
    }
}

// Undo and redo leave no status naming what the step took away.
TEST_F(PlatzierenTest, UndoAndRedoLeaveNoStaleStatus)
{
    Lege(Draht(btLine, {Loch(10, 10), Loch(12, 10)}));
    Lege(Draht(btLine, {Loch(10, 12), Loch(12, 12)}));
    B().AllesMarkieren(true);
    B().OnGruppieren(false, B().BauteilListe);
    ASSERT_TRUE(B().InfoString2.startsWith(QStringLiteral("(2 "))) << B().InfoString2.toStdString();
    B().Undo();
    EXPECT_EQ(B().InfoString1, B().BeschreibungW);
    EXPECT_EQ(B().InfoString2, QString());
    B().AllesMarkieren(true);
    B().setzeInfoStrings();
    B().Redo();
    EXPECT_EQ(B().InfoString1, B().BeschreibungW);
    EXPECT_EQ(B().InfoString2, QString());
}
