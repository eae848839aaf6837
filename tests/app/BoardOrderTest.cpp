// The boards' order: changed in the order dialog of the board menu and of
// the tab pop-up, or by dragging a tab; the project follows, is marked
// changed, and keeps the order through saving and opening again.
#include "app/MainWindowSupport.h"

#include "app/Dlg_Reihenfolge.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <functional>

namespace {

// Drives the main window on a three-board project; Form is released in TearDown before the base
// fixture's TearDown runs.
class BoardOrderTest : public MainWindowTest {
protected:
    // A shown project of the boards A, B, C, saved, with B current.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Form = Starte();
        Form->show();
        // Two duplications give the boards at indices 0 to 2 that the loop below names.
        Form->Duplizieren2->trigger();
        Form->Duplizieren2->trigger();
        for (int i = 0; i < 3; ++i) {
            // u'A' + i names the boards A, B and C in list order.
            Form->PlatinenListe[size_t(i)]->BeschreibungW = QString(QChar(u'A' + i));
            // The tab text is set again so that Tabs() can compare against the descriptions.
            Form->SetzeTabText(Form->PlatinenListe[size_t(i)]);
        }
        SpeicherName = Datei(QStringLiteral("Reihe.PW4"));
        // Saving under SpeicherName clears every changed flag, so that Geaendert() starts false in
        // each test.
        Form->Speichernals1->trigger();
        // Index 1 makes B the current board, so the tests can check that the current board
        // survives reordering.
        Form->Tabset->setCurrentIndex(1);
        ASSERT_FALSE(Geaendert());
    }
    void TearDown() override
    {
        Form.reset();
        MainWindowTest::TearDown();
    }
    QString Namen() const
    {
        // Joins the descriptions in list order, so the starting project gives "ABC".
        QString namen;
        for (const TPlatine* b : Form->PlatinenListe)
            namen += b->BeschreibungW;
        return namen;
    }
    QString Tabs() const
    {
        QString tabs;
        // Spaces around a tab's text are trimmed so that only the board names are compared.
        for (int i = 0; i < Form->Tabset->count(); ++i)
            tabs += Form->Tabset->tabText(i).trimmed();
        return tabs;
    }
    bool Geaendert() const
    {
        return std::any_of(Form->PlatinenListe.begin(), Form->PlatinenListe.end(),
                           [](const TPlatine* b) { return b->geaendert; });
    }
    // Chooses the menu item; `drin` works the order dialog it opens.
    void Dialog(QAction* item, const std::function<void(TReihenfolgeDlg&)>& drin)
    {
        bool gezeigt = false;
        // The zero-delay timer fires inside the event loop of the modal dialog opened by
        // trigger(), so the dialog is the active modal widget; the ASSERT there leaves only the
        // lambda.
        QTimer::singleShot(0, Form.get(), [&] {
            auto* dialog = qobject_cast<TReihenfolgeDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            gezeigt = true;
            drin(*dialog);
        });
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        // gezeigt shows that the callback ran before trigger() returned.
        EXPECT_TRUE(gezeigt);
    }
    static void Zeile(TReihenfolgeDlg& d, int i)
    {
        // Clicks the row's centre on the viewport, selecting the row the way a user would.
        const QRect r = d.Liste->visualItemRect(d.Liste->item(i));
        QTest::mouseClick(d.Liste->viewport(), Qt::LeftButton, {}, r.center());
    }
    QAction* Eintrag(const char* name) const { return qobject_cast<QAction*>(Form->Controls.value(QLatin1String(name))); }

    std::unique_ptr<TForm1> Form;
};

}  // namespace

// C up twice, then A down once: C B A. The current board B stays current.
TEST_F(BoardOrderTest, TheDialogOrdersTheBoardsAndTheOrderIsSaved)
{
    // The board menu's dialog is confirmed first; the tab pop-up's dialog is then cancelled, and
    // the break skips the checks for that pass.
    for (const char* name : {"Reihenfolgendern1", "Reihenfolge1"}) {
        const bool abbrechen = std::string(name) == "Reihenfolge1";
        // Menu states are refreshed so that the item's isEnabled check sees the current project.
        Form->DoMenues();
        const QString vorher = Namen();
        Dialog(Eintrag(name), [&](TReihenfolgeDlg& d) {
            ASSERT_EQ(d.Liste->count(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(d.Liste->item(i)->text(), vorher.at(i));
            // Trace from ABC: C is selected and moved up twice to give CAB, so Up is disabled at
            // the top; A in row 1 moved down gives CBA, so Down is disabled at the bottom.
            Zeile(d, 2);
            QTest::mouseClick(d.HochBtn, Qt::LeftButton);
            QTest::mouseClick(d.HochBtn, Qt::LeftButton);
            EXPECT_FALSE(d.HochBtn->isEnabled());
            Zeile(d, 1);
            QTest::mouseClick(d.RunterBtn, Qt::LeftButton);
            EXPECT_FALSE(d.RunterBtn->isEnabled());
            QTest::mouseClick(abbrechen ? d.CancelBtn : d.OKBtn, Qt::LeftButton);
        });
        if (abbrechen)
            break;
        EXPECT_EQ(Namen(), QStringLiteral("CBA"));
        EXPECT_EQ(Tabs(), QStringLiteral("CBA"));
        EXPECT_EQ(Form->Platine->BeschreibungW, QStringLiteral("B"));
        // B is still current and still sits at index 1.
        EXPECT_EQ(Form->TabIndex(), 1);
        EXPECT_TRUE(Geaendert());
    }
    // The pop-up's dialog was cancelled: nothing moved.
    EXPECT_EQ(Namen(), QStringLiteral("CBA"));
    Form->Speichern1->trigger();
    EXPECT_FALSE(Geaendert());
    Form.reset();
    // Reopening the saved file in a fresh window shows that the order was stored.
    Form = Starte({SpeicherName});
    EXPECT_EQ(Namen(), QStringLiteral("CBA"));
    EXPECT_EQ(Tabs(), QStringLiteral("CBA"));
}

TEST_F(BoardOrderTest, OkWithTheOrderUnchangedChangesNothing)
{
    // OK with the order unchanged leaves the project unmarked.
    Dialog(Eintrag("Reihenfolgendern1"), [](TReihenfolgeDlg& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); });
    EXPECT_EQ(Namen(), QStringLiteral("ABC"));
    EXPECT_FALSE(Geaendert());
}

// Tab A dragged behind C: the boards follow the tabs.
TEST_F(BoardOrderTest, ADraggedTabTakesItsBoardAlong)
{
    QTabBar* tabs = Form->Tabset;
    const QPoint von = tabs->tabRect(0).center();
    // The target is half a tab width beyond C's centre, at its right edge.
    const QPoint nach = tabs->tabRect(2).center() + QPoint(tabs->tabRect(2).width() / 2, 0);
    QTest::mousePress(tabs, Qt::LeftButton, {}, von);
    EXPECT_EQ(Form->Platine->BeschreibungW, QStringLiteral("A"));
    // Ten intermediate moves carry the press past the drag threshold, as a real drag would.
    for (int schritt = 1; schritt <= 10; ++schritt)
        QTest::mouseMove(tabs, von + (nach - von) * schritt / 10);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, nach);
    // Waits up to 2000 ms for the list to follow the tab move; A at the end gives BCA.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Namen() == QStringLiteral("BCA"); }, 2000)) << Namen().toStdString();
    EXPECT_EQ(Tabs(), QStringLiteral("BCA"));
    EXPECT_EQ(Form->Platine->BeschreibungW, QStringLiteral("A"));
    // The current board must be the list entry at the current tab's index.
    EXPECT_EQ(Form->Platine, Form->PlatinenListe[size_t(Form->TabIndex())]);
    EXPECT_TRUE(Geaendert());
    Form->Speichern1->trigger();
    Form.reset();
    Form = Starte({SpeicherName});
    EXPECT_EQ(Namen(), QStringLiteral("BCA"));
}
