// Groups nested deep: whatever grouping makes is read back by undo, redo
// and the file, grouping refuses to nest deeper than groups may, and a step
// that cannot be read back leaves the board as it was.
#include "EditTestSupport.h"

#include "objects/Gruppe.h"
#include "platform/SafeFile.h"

#include <QtCore/QFile>

class DeepGroupTest : public EditTest {
protected:
    TDraht* NeuerDraht(int i) { return Lege(Draht(btLine, {{0, 254 * i}, {254, 254 * i}})); }

    // A group of a wire and a group of a wire and ... tiefe deep.
    std::unique_ptr<TGruppe> Verschachtelt(int tiefe)
    {
        auto oben = std::make_unique<TGruppe>();
        TGruppe* g = oben.get();
        for (int i = 1; i < tiefe; ++i) {
            g->add(Draht(btLine, {{0, 254 * i}, {254, 254 * i}}));
            auto innen = std::make_unique<TGruppe>();
            TGruppe* naechste = innen.get();
            g->add(std::move(innen));
            g = naechste;
        }
        g->add(Draht(btLine, {{0, 0}, {254, 0}}));
        return oben;
    }
    QByteArray Datei() { return BlockBytes(B(), StreamKind::File); }
};

TEST_F(DeepGroupTest, A150DeepGroupingSurvivesUndoRedoSaveAndReopen)
{
    NeuerDraht(0);
    for (int i = 1; i <= 150; ++i) {
        TBauteil* davor = B().BauteilListe.back().get();
        B().AllesMarkieren(false, false);
        B().BtMarkieren(davor, true, false);
        B().BtMarkieren(NeuerDraht(i), true, false);
        ASSERT_TRUE(B().OnGruppieren(false, B().BauteilListe));
    }
    ASSERT_EQ(B().BauteilListe.size(), 1u);
    EXPECT_EQ(GruppenTiefe(*B().BauteilListe.back()), 150);
    const QByteArray tief = Datei();

    B().Undo();
    EXPECT_EQ(GruppenTiefe(*B().BauteilListe.front()), 149);
    B().Redo();
    EXPECT_EQ(Datei(), tief);
    B().Undo();
    B().Redo();
    EXPECT_EQ(Datei(), tief);
    EXPECT_TRUE(Messages.empty());

    TempHome home;
    SaveFileSafely(home.File("tief.PW4"), tief);
    QFile f(home.File("tief.PW4"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TPlatine wieder;
    EXPECT_EQ(ReadBlock(wieder, f.readAll(), StreamKind::File), 0);
    EXPECT_EQ(BlockBytes(wieder, StreamKind::File), tief);
}

// Grouping on the board and inside a group counts every group around it.
TEST_F(DeepGroupTest, GroupingRefusesToNestDeeperThanGroupsMay)
{
    TGruppe* tief = Lege(Verschachtelt(MaxGruppenTiefe));
    TDraht* draht = NeuerDraht(-1);
    B().AllesMarkieren(false, false);
    B().BtMarkieren(tief, true, false);
    B().BtMarkieren(draht, true, false);
    const QByteArray vorher = Datei();
    const size_t schritte = B().Undoliste.size();
    EXPECT_FALSE(B().OnGruppieren(false, B().BauteilListe));
    B().AllesMarkieren(false, false);
    // Two members of the deep group, one of them a group one less deep.
    for (auto& m : tief->GruppenListe)
        m->SetMarkiert(true);
    EXPECT_FALSE(B().OnGruppieren(false, tief->GruppenListe));
    B().AllesMarkieren(false, false);
    EXPECT_EQ(Datei(), vorher);
    EXPECT_EQ(B().Undoliste.size(), schritte);
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("Groups can be nested at most 250 levels deep."));

    // One level less goes.
    TGruppe* flacher = Lege(Verschachtelt(MaxGruppenTiefe - 1));
    B().BtMarkieren(flacher, true, false);
    B().BtMarkieren(draht, true, false);
    ASSERT_TRUE(B().OnGruppieren(false, B().BauteilListe));
    EXPECT_EQ(GruppenTiefe(*B().BauteilListe.back()), MaxGruppenTiefe);
}

// A snapshot that cannot be read leaves the board whole, says why, and
// stays where it was.
TEST_F(DeepGroupTest, AFailedRestoreLeavesTheBoardAsItWas)
{
    NeuerDraht(0);
    B().Backup();
    NeuerDraht(1);
    const QByteArray vorher = Datei();
    QByteArray kaputt = B().Undoliste.back()->Stream.Bytes();
    B().Undoliste.back()->Stream.SetBytes(kaputt.left(kaputt.size() - 20));
    B().Undo();
    EXPECT_EQ(Datei(), vorher);
    EXPECT_EQ(B().Undoliste.size(), 1u);
    EXPECT_TRUE(B().RedoListe.empty());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("The step cannot be restored; the board stays as it was.\r")))
        << Messages[0].Text.toStdString();
}
