// The internal clipboard on the board: copying the selection, pasting it
// so that it follows the mouse until a click drops it, the side correction,
// and taking library entries and two-pole components from the scratch stream.
#include "EditTestSupport.h"

#include "board/Bibo.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/PropDialogRun.h"

#include <QtCore/QTimer>

namespace {

constexpr TPoint Loch(int i, int j) { return {254 * i, 127 + 254 * j}; }

TPoint Plus(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }

} // namespace

class AblageTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        AblageGefuellt = false;
        B().SetEinheit(lmGrid);
        B().AblageStream = &Ablage;
        B().TempStream = &Temp;
    }
    void TearDown() override
    {
        AblageGefuellt = false;
        EditTest::TearDown();
    }

    // A numbered component: two leads and a body.
    TGruppe* Bauteil(TPoint an, const QString& typ = QStringLiteral("10k"))
    {
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = true;
        g->Kennung = QStringLiteral("R#");
        g->Typ = typ;
        g->BeschreibungW = QStringLiteral("Widerstand");
        g->add(Draht(btAnschluss, {an, Plus(an, {254, 0})}));
        g->add(Draht(btAnschluss, {Plus(an, {1016, 0}), Plus(an, {762, 0})}));
        g->add(Draht(btRect, {Plus(an, {254, -50}), Plus(an, {762, -50}), Plus(an, {762, 50}), Plus(an, {254, 50})}));
        TGruppe* roh = Lege(std::move(g));
        B().SetzeBtKennung(roh);
        return roh;
    }
    // A wire, a text label, a pad and a component, all selected.
    std::vector<TBauteil*> Gemischt()
    {
        std::vector<TBauteil*> alle{Lege(ObjectOf(QStringLiteral("TDraht"), 1)),
                                    Lege(ObjectOf(QStringLiteral("TTextLabel"), 2)),
                                    Lege(ObjectOf(QStringLiteral("TAuge"), 3)), Bauteil(Loch(20, 20))};
        for (TBauteil* b : alle)
            B().BtMarkieren(b, true, false);
        return alle;
    }
    // The board's block with its text labels filled, as every read leaves them.
    QByteArray Stand()
    {
        B().SetTextLabel(nullptr);
        return Block();
    }
    // Moves the hanging paste by whole holes and drops it with a click.
    void Absetzen(TPoint um)
    {
        const TPoint start = B().Verschiebung()->Start;
        const QPoint von(start.X - B().ooffset.X, start.Y - B().ooffset.Y);
        const QPoint nach = Pixel(Plus(Punkt(von), um));
        BewegenNach(nach);
        KlickenBei(nach);
    }

    TAblageStream Ablage;
    TTempStream Temp;
};

// Copy, paste, move, click: the new objects are the old ones moved, the
// component with the next free number; the whole paste is one undo step.
TEST_F(AblageTest, APastedMixedSelectionEqualsTheOriginalsMoved)
{
    const std::vector<TBauteil*> original = Gemischt();
    B().OnKopieren(Ablage);
    EXPECT_TRUE(AblageGefuellt);
    // Side shown (component side) and exact board, then the selection's block.
    const QByteArray bytes = Ablage.Bytes();
    EXPECT_EQ(bytes.left(2), Hex("08 09"));
    EXPECT_EQ(bytes.mid(2), BlockBytes(B(), StreamKind::Ablage, true));

    const QByteArray vorher = Stand();
    const size_t schritte = B().Undoliste.size();
    B().OnPaste(Ablage);
    EXPECT_EQ(B().EditMode(), emPaste);
    EXPECT_TRUE(B().ZiehenFlag());
    ASSERT_EQ(B().BauteilListe.size(), 8u);
    const TPoint um{5 * EditRaster, 2 * EditRaster};
    Absetzen(um);
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_FALSE(B().ZiehenFlag());
    EXPECT_EQ(B().Undoliste.size(), schritte + 1);

    B().AllesMarkieren(false);
    for (size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE(i);
        TBauteil* neu = B().BauteilListe[4 + i].get();
        if (auto* g = AsGruppe(neu)) {
            EXPECT_EQ(g->KennNr, 2);
            g->KennNr = 1;
        }
        neu->verschieben({-um.X, -um.Y});
        neu->VerschiebeAnschluesse({-5, -2});  // the holes it was dropped on
        EXPECT_EQ(Record(neu), Record(original[i]));
    }
    B().Undo();
    EXPECT_EQ(B().BauteilListe.size(), 4u);
    EXPECT_TRUE(Stand() == vorher) << FirstDifference(Stand(), vorher);
}

// A right click while the paste hangs at the mouse takes back exactly what
// the paste added.
TEST_F(AblageTest, ARightClickTakesThePasteBack)
{
    Gemischt();
    B().OnKopieren(Ablage);
    B().AllesMarkieren(false);
    const QByteArray vorher = Stand();
    B().OnPaste(Ablage);
    KlickenBei(Pixel(Loch(30, 30)), Qt::RightButton);
    EXPECT_EQ(B().BauteilListe.size(), 4u);
    EXPECT_EQ(B().EditMode(), emStandard);
    B().AllesMarkieren(false);
    EXPECT_TRUE(Stand() == vorher) << FirstDifference(Stand(), vorher);
}

// A copy taken from the other side than the one shown when pasting comes
// over mirrored onto the side shown; a copy from the library strip never.
TEST_F(AblageTest, APasteFromTheOtherSideIsTurnedOver)
{
    struct Fall {
        bool KopieLoetseite;
        bool EinfuegenLoetseite;
        bool VomStreifen;
        bool Gewendet;
    };
    const Fall faelle[] = {{false, false, false, false}, {false, true, false, true}, {true, false, false, true},
                           {true, true, false, false},   {false, true, true, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.KopieLoetseite << f.EinfuegenLoetseite << f.VomStreifen);
        B().deleteAll();
        B().SelectedObjects.clear();
        auto* draht = Lege(Draht(btDraht, {Loch(10, 10), Loch(14, 11)}));
        B().BtMarkieren(draht, true, false);
        Ansehen(1.0, f.KopieLoetseite, {2540, 2540});
        if (f.VomStreifen) {
            TBibo streifen;
            streifen.BauteilListe.push_back(std::make_unique<TGruppe>());
            auto* g = AsGruppe(streifen.BauteilListe.back().get());
            g->add(Draht(btDraht, {Loch(10, 10), Loch(14, 11)}));
            streifen.BtMarkieren(g, true, false);
            streifen.OnKopieren(Ablage);
            EXPECT_EQ(Ablage.Bytes().mid(1, 1), Hex("08"));  // not an exact board
        } else {
            B().OnKopieren(Ablage);
        }
        Ansehen(1.0, f.EinfuegenLoetseite, {2540, 2540});
        B().OnPaste(Ablage);
        TBauteil* neu = B().BauteilListe.back().get();
        EXPECT_EQ(neu->istAufLoetseite(), f.Gewendet);
        KlickenBei(Pixel(Loch(30, 30)), Qt::RightButton);
    }
}

// Copying puts the selection in the scratch stream without the clipboard
// head and leaves the clipboard flag alone.
TEST_F(AblageTest, TheScratchStreamHoldsTheBlockAlone)
{
    Gemischt();
    B().OnKopieren(Temp);
    EXPECT_FALSE(AblageGefuellt);
    EXPECT_EQ(Temp.Bytes(), BlockBytes(B(), StreamKind::Temp, true));
}

namespace {

// A library entry in the scratch stream, as a pick in the strip leaves it.
void EintragKopieren(TPlatine& quelle, TGruppe& g, TTempStream& temp)
{
    TBibo streifen;
    quelle.AllesMarkieren(false);
    quelle.BtMarkieren(&g, true, false);
    quelle.OnKopieren(temp);
    streifen.OnPaste(temp);
    streifen.BtMarkieren(streifen.Eintraege()[0], true, false);
    streifen.OnKopieren(temp);
}

} // namespace

// A picked entry hangs at the mouse with its turning point on the grid, the
// unit becomes the hole grid; dropped, it is the entry apart from its place
// and number.
TEST_F(AblageTest, ALibraryEntryLandsOnTheGrid)
{
    B().SetEinheit(lmMM);
    TGruppe* vorlage = Bauteil({1000, 1003});
    EintragKopieren(B(), *vorlage, Temp);
    const QByteArray satz = Record(vorlage);
    B().AllesMarkieren(false);
    B().PasteFromLib(Temp);
    EXPECT_EQ(B().GetEinheit(), lmGrid);
    EXPECT_EQ(B().EditMode(), emPaste);
    auto* neu = AsGruppe(B().BauteilListe.back().get());
    ASSERT_NE(neu, vorlage);
    EXPECT_TRUE(neu->Visible());
    EXPECT_TRUE(neu->GetMarkiert());
    const TPoint c = neu->findeRotationsPunkt();
    EXPECT_EQ(B().mmgerastert(B().PixelPos(c), true, SnapStep), c);
    Absetzen({3 * EditRaster, EditRaster});
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_EQ(neu->KennNr, 2);
    const TPoint c2 = neu->findeRotationsPunkt();
    const TPoint vorlageC = vorlage->findeRotationsPunkt();
    neu->verschieben({vorlageC.X - c2.X, vorlageC.Y - c2.Y});
    neu->VerschiebeAnschluesse({-3, -1});
    neu->KennNr = vorlage->KennNr;
    B().AllesMarkieren(false);
    EXPECT_EQ(Record(neu), satz);
}

// A component whose value is "?" asks for it; cancelled, the board is as it
// was, with no undo step.
TEST_F(AblageTest, ACancelledValueLeavesTheBoardAsItWas)
{
    TPropDialogRun lauf;
    TGruppe* vorlage = Bauteil(Loch(10, 10), QStringLiteral("?"));
    EintragKopieren(B(), *vorlage, Temp);
    B().AllesMarkieren(false);
    const QByteArray vorher = Stand();
    const size_t schritte = B().Undoliste.size();
    QTimer::singleShot(0, &lauf.Dlg, [&] { QTest::mouseClick(lauf.Dlg.CancelBtn, Qt::LeftButton); });
    B().PasteFromLib(Temp);
    EXPECT_TRUE(Stand() == vorher) << FirstDifference(Stand(), vorher);
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_FALSE(B().ZiehenFlag());
    EXPECT_EQ(B().Undoliste.size(), schritte);
}

// A component that asks for its value, confirmed or cancelled, leaves the
// screen as a fresh painting shows it: while it follows the mouse, once
// dropped and once the mode is left.
TEST_F(AblageTest, AComponentAskingForItsValueLeavesNoPieceOnTheScreen)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "confirmed" : "cancelled");
        TPropDialogRun lauf;
        TGruppe* vorlage = Bauteil(Loch(10, 10), QStringLiteral("?"));
        EintragKopieren(B(), *vorlage, Temp);
        B().AllesMarkieren(false);
        QTimer::singleShot(0, &lauf.Dlg, [&] {
            QTest::mouseClick(ok ? lauf.Dlg.OKBtn : lauf.Dlg.CancelBtn, Qt::LeftButton);
        });
        B().PasteFromLib(Temp);
        EXPECT_EQ(BildschirmReste(B()), QRect()) << "asked";
        for (const TPoint p : {Loch(20, 12), Loch(24, 14)}) {
            Bewegen(p);
            EXPECT_EQ(BildschirmReste(B()), QRect()) << "moved to " << p.X << "," << p.Y;
        }
        Klicken(Loch(24, 14));
        EXPECT_EQ(BildschirmReste(B()), QRect()) << "dropped";
        B().SetEditMode(emStandard);
        EXPECT_EQ(BildschirmReste(B()), QRect()) << "mode left";
    }
}

// A two-pole component from the stream waits hidden for its first press,
// then is placed lead by lead.
TEST_F(AblageTest, ATwoPoleComponentIsPlacedLeadByLead)
{
    TGruppe* vorlage = Bauteil(Loch(10, 10));
    ASSERT_TRUE(vorlage->istZweipol());
    B().BtMarkieren(vorlage, true, false);
    B().OnKopieren(Temp);
    B().AllesMarkieren(false);
    B().AddZweipol(Temp);
    EXPECT_EQ(B().EditMode(), emZweipol);
    auto* neu = AsGruppe(B().BauteilListe.back().get());
    ASSERT_NE(neu, vorlage);
    EXPECT_FALSE(neu->Visible());
    Klicken(Loch(20, 5));
    EXPECT_TRUE(neu->Visible());
    Bewegen(Loch(24, 5));
    Klicken(Loch(24, 5));
    EXPECT_FALSE(B().ZiehenFlag());
    std::vector<TPoint*> punkte;
    neu->getAnschluesse(punkte);
    ASSERT_EQ(punkte.size(), 2u);
    EXPECT_EQ(*punkte[0], Loch(20, 5));
}
