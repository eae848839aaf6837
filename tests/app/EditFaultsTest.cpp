// Commands of the main window that must do what they say, driven with keys,
// clicks and the window's own actions: arrow-key moves and their undo steps,
// the pen-width box and the boards, the object tree's close button, the
// notes window after Duplicate, the picture export's chosen filter, and old
// spreadsheet hand-over files at start.
#include "app/MainWindowSupport.h"

#include "app/Dlg_Objektliste.h"
#include "board/Dlg_Editor.h"
#include "board/PlatineTestSupport.h"
#include "platform/KnownFolders.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <functional>

namespace {

class EditFaultsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
    }
    void TearDown() override
    {
        Form.reset();
        MainWindowTest::TearDown();
    }

    void Zeige()
    {
        Form = Starte();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    TPlatine& P() { return *Form->Platine; }
    QAction* Eintrag(const char* name) { return qobject_cast<QAction*>(Form->Controls.value(QLatin1String(name))); }
    QToolButton* Knopf(const char* name) { return qobject_cast<QToolButton*>(Form->Controls.value(QLatin1String(name))); }

    std::unique_ptr<TForm1> Form;
};

}  // namespace

TEST_F(EditFaultsTest, ArrowKeysMoveOnlyASelectionAndUndoIsOfferedAtOnce)
{
    Zeige();
    TBauteil* draht = Lege(P(), ObjectOf("TDraht", 1));
    const TPoint anfang = *static_cast<TDraht*>(draht)->PunktListe.First();
    P().setFocus();
    // Nothing selected: nothing moves and no step is left.
    QTest::keyClick(&P(), Qt::Key_Right);
    P().MoveSelectedComponents(sdUnten, false);
    EXPECT_TRUE(P().Undoliste.empty());
    EXPECT_FALSE(Knopf("UndoBtn")->isEnabled());

    P().BtMarkieren(draht, true, true);
    QTest::keyClick(&P(), Qt::Key_Right);
    EXPECT_EQ(P().Undoliste.size(), 1u);
    EXPECT_NE(*static_cast<TDraht*>(draht)->PunktListe.First(), anfang);
    EXPECT_TRUE(Knopf("UndoBtn")->isEnabled());
    EXPECT_TRUE(Eintrag("Rckgngig1")->isEnabled());
    QTest::mouseClick(Knopf("UndoBtn"), Qt::LeftButton);
    EXPECT_EQ(*static_cast<TDraht*>(P().BauteilListe.front().get())->PunktListe.First(), anfang);
}

// Arrow steps towards the edge of the coordinate range stop where the
// selection reaches it, with no step for the keys that moved nothing; the
// board then reads back from its file bytes, undoes and redoes.
TEST_F(EditFaultsTest, ArrowStepsStopAtTheEdgeOfTheCoordinateRange)
{
    Zeige();
    auto linie = std::make_unique<TDraht>();
    linie->fBauteilTyp = btLine;
    linie->PunktListe.Add({MaxKoordinate - 1000, 1000});
    linie->PunktListe.Add({MaxKoordinate - 5, 1000});
    TDraht* d = Lege(P(), std::move(linie));
    P().setFocus();
    P().BtMarkieren(d, true, true);
    const TPoint erster = *d->PunktListe.First();
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&P(), Qt::Key_Right);
    ASSERT_EQ(d->PunktListe.Last()->X, MaxKoordinate);
    EXPECT_EQ(d->PunktListe.First()->X, erster.X + 5);
    const int32_t schritt = Round(SnapStep);
    const size_t schritte = P().Undoliste.size();
    EXPECT_EQ(schritte, size_t(std::min(6, (5 + schritt - 1) / schritt)));
    const QByteArray block = BlockBytes(P(), StreamKind::File);
    TPlatine wieder;
    ASSERT_NO_THROW(ReadBlock(wieder, block, StreamKind::File));
    EXPECT_EQ(BlockBytes(wieder, StreamKind::File), block);
    QTest::mouseClick(Knopf("UndoBtn"), Qt::LeftButton);
    EXPECT_EQ(P().Undoliste.size(), schritte - 1);
    QTest::mouseClick(Knopf("RedoBtn"), Qt::LeftButton);
    EXPECT_EQ(BlockBytes(P(), StreamKind::File), block);
}

// Space turns a lone object or a group as one step to undo; a turn that
// would take it beyond the coordinate range leaves it, the board and the
// undo steps as they were.
TEST_F(EditFaultsTest, SpaceTurnsAsOneStepAndARefusedTurnLeavesNone)
{
    Zeige();
    const auto linie = [](int32_t x) {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btLine;
        d->PunktListe.Add({x, 1000});
        d->PunktListe.Add({x, 21000});
        return d;
    };
    const auto gruppe = [&](int32_t x) {
        auto g = std::make_unique<TGruppe>();
        g->add(linie(x));
        auto auge = ObjectOf("TAuge", 1);
        static_cast<TRundteil&>(*auge).M = {x, 1000};
        g->add(std::move(auge));
        return g;
    };
    struct Fall {
        const char* Name;
        std::function<std::unique_ptr<TBauteil>(int32_t)> Mache;
        int32_t X;
        bool Dreht;
    };
    // Upright and 20 mm long: turned about its middle it lies 10 mm either side.
    const Fall faelle[] = {{"line", linie, 5000, true},
                           {"line at the edge", linie, MaxKoordinate - 5, false},
                           {"group", gruppe, 5000, true},
                           {"group at the edge", gruppe, MaxKoordinate - 5, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        P().AllesMarkieren(false);
        P().deleteAll();
        TBauteil* b = Lege(P(), f.Mache(f.X));
        P().setFocus();
        P().BtMarkieren(b, true, true);
        const QByteArray vorher = BlockBytes(P(), StreamKind::File);
        const size_t schritte = P().Undoliste.size();
        QTest::keyClick(&P(), Qt::Key_Space);
        if (!f.Dreht) {
            EXPECT_EQ(BlockBytes(P(), StreamKind::File), vorher);
            EXPECT_EQ(P().Undoliste.size(), schritte);
            continue;
        }
        EXPECT_NE(BlockBytes(P(), StreamKind::File), vorher);
        ASSERT_EQ(P().Undoliste.size(), schritte + 1);
        QTest::mouseClick(Knopf("UndoBtn"), Qt::LeftButton);
        EXPECT_EQ(BlockBytes(P(), StreamKind::File), vorher);
    }
}

TEST_F(EditFaultsTest, ThePenWidthBoxAndTheBoardsAgree)
{
    Zeige();
    const auto breite = [this] { return P().AktStiftBreite; };
    EXPECT_EQ(Form->StiftbreiteCombo->currentText(), "0,4 mm");
    EXPECT_EQ(breite(), 40);
    // Chosen with the keys for a selected wire: two items up.
    P().BtMarkieren(Lege(P(), ObjectOf("TDraht", 1)), true, true);
    Form->DoMenues();
    ASSERT_TRUE(Form->StiftbreiteCombo->isEnabled());
    Form->StiftbreiteCombo->setFocus();
    QTest::keyClick(Form->StiftbreiteCombo, Qt::Key_Up);
    QTest::keyClick(Form->StiftbreiteCombo, Qt::Key_Up);
    EXPECT_EQ(breite(), 20);
    // A new board draws with what the box shows.
    Eintrag("Platineduplizieren1")->trigger();
    ASSERT_EQ(Form->PlatinenListe.size(), 2u);
    EXPECT_EQ(breite(), 20);
    EXPECT_EQ(Form->StiftbreiteCombo->currentText(), "0,2 mm");
    P().AllesMarkieren(true);
    Form->DoMenues();
    Form->StiftbreiteCombo->setFocus();
    QTest::keyClick(Form->StiftbreiteCombo, Qt::Key_Down);
    EXPECT_EQ(breite(), 30);
    // Back on the first board, the box shows its width.
    Form->Tabset->setCurrentIndex(0);
    EXPECT_EQ(Form->Platine, Form->PlatinenListe[0]);
    EXPECT_EQ(Form->StiftbreiteCombo->currentText(), "0,2 mm");
}

TEST_F(EditFaultsTest, ClosingTheObjectTreeUnchecksItsItem)
{
    Form = Starte();
    Objektliste = new TObjektliste(Form.get());
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Eintrag("Objektliste1")->trigger();
    ASSERT_TRUE(Objektliste->isVisible());
    EXPECT_TRUE(Eintrag("Objektliste1")->isChecked());
    QTest::mouseClick(Objektliste->CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(Objektliste->isVisible());
    EXPECT_FALSE(Eintrag("Objektliste1")->isChecked());
    // The item shows it again at once.
    Eintrag("Objektliste1")->trigger();
    EXPECT_TRUE(Objektliste->isVisible());
    EXPECT_TRUE(Eintrag("Objektliste1")->isChecked());
}

TEST_F(EditFaultsTest, AfterDuplicateOnlyTheNewBoardsNotesShow)
{
    Zeige();
    Eintrag("Beschreibung1")->trigger();
    TPlatine* erste = Form->Platine;
    ASSERT_TRUE(erste->TextEditor && erste->TextEditor->isVisible());
    Eintrag("Platineduplizieren1")->trigger();
    TPlatine* kopie = Form->Platine;
    ASSERT_NE(kopie, erste);
    EXPECT_FALSE(erste->TextEditor->isVisible());
    ASSERT_TRUE(kopie->TextEditor);
    EXPECT_TRUE(kopie->TextEditor->isVisible());
}

TEST_F(EditFaultsTest, APictureNameWithoutExtensionTakesTheChosenFiltersExtension)
{
    Zeige();
    Lege(P(), ObjectOf("TDraht", 1));
    const struct {
        const char* getippt;
        int filter;
        const char* datei;
        const char* kopf;
    } faelle[] = {
        {"plan", 1, "plan.bmp", "BM"},
        {"plan", 2, "plan.jpg", "\xFF\xD8"},
        {"plan.v2", 1, "plan.v2.bmp", "BM"},
        {"foto.jpg", 1, "foto.jpg", "\xFF\xD8"},
    };
    for (const auto& [getippt, filter, datei, kopf] : faelle) {
        SCOPED_TRACE(getippt);
        seams().SaveFileName = [&](FileDialogRequest& r) {
            r.FilterIndex = filter;
            return Datei(getippt);
        };
        Eintrag("Grafikbmpjpg1")->trigger();
        QFile f(Datei(datei));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(2) == QByteArray(kopf));
    }
}

TEST_F(EditFaultsTest, OldSpreadsheetHandOverFilesGoAtStart)
{
    const QString temp = KnownFolderPath(KnownFolder::Temp) + "/";
    const QDateTime jetzt = QDateTime::currentDateTime();
    seams().Now = [jetzt] { return jetzt; };
    const struct {
        const char* name;
        int stundenAlt;
        bool bleibt;
    } faelle[] = {
        {"Perfwright-a1B2c3.tsv", 25, false},
        {"Perfwright-zzzzzz.tsv", 23, true},
        {"Perfwright-a1B2c3.txt", 48, true},
        {"Fremd-a1B2c3.tsv", 48, true},
    };
    for (const auto& f : faelle) {
        QFile datei(temp + f.name);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("a\tb\n");
        datei.flush();
        ASSERT_TRUE(datei.setFileTime(jetzt.addSecs(-3600 * f.stundenAlt), QFileDevice::FileModificationTime));
    }
    Form = Starte();
    for (const auto& f : faelle)
        EXPECT_EQ(QFile::exists(temp + f.name), f.bleibt) << f.name;
}
