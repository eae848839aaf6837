// The keys the menus show, pressed on the board as a user presses them:
// with and without a selection each one reaches its item.
#include "app/MainWindowSupport.h"

#include "board/platine.h"
#include "objects/Kreis.h"

#include <QtGui/QAction>
#include <QtGui/QShortcutEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

// The items a user sees in the menu bar, submenus included.
void SichtbarePunkte(const QList<QAction*>& punkte, QList<QAction*>& gefunden)
{
    for (QAction* a : punkte) {
        if (!a->isVisible())
            continue;
        if (QMenu* menu = a->menu())
            SichtbarePunkte(menu->actions(), gefunden);
        else if (!a->shortcut().isEmpty())
            gefunden << a;
    }
}

// Notes which item a shortcut reaches and keeps its command from running:
// some open windows of their own.
class TKuerzelFaenger : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        const bool zweideutig = static_cast<QShortcutEvent*>(e)->isAmbiguous();
        Erreicht << (zweideutig ? QStringLiteral("ambiguous ") : QString()) + o->objectName();
        return true;
    }
    QStringList Erreicht;
};

class ShortcutsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        AblageGefuellt = false;
        Form = Starte();
        for (int x : {4000, 8000}) {
            auto k = std::make_unique<TKreis>();
            k->M = {x, 2000};
            k->SP = {x, 2300};
            k->BerechneSpline();
            B().BauteilListe.push_back(std::move(k));
        }
        Form->show();
        Form->activateWindow();
        Aktiv = QTest::qWaitForWindowActive(Form.get());
    }
    void TearDown() override
    {
        Form.reset();
        AblageGefuellt = false;
        MainWindowTest::TearDown();
    }
    TPlatine& B() { return *Form->Platine; }
    // A click on the board at a board point.
    void Klick(TPoint p)
    {
        const TPoint d = B().BildSchirmPos(p);
        QTest::mouseClick(&B(), Qt::LeftButton, {}, QPoint(d.X - B().ooffset.X, d.Y - B().ooffset.Y));
    }
    // A key pressed where the keyboard is: at the focused control.
    void Taste(QKeyCombination k)
    {
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_TRUE(fokus);
        QTest::keyClick(fokus, k.key(), k.keyboardModifiers());
    }

    std::unique_ptr<TForm1> Form;
    bool Aktiv = false;
};

TEST_F(ShortcutsTest, EveryKeyTheMenusShowReachesItsItemWithAndWithoutASelection)
{
    ASSERT_TRUE(Aktiv);
    QList<QAction*> punkte;
    SichtbarePunkte(Form->menuBar()->actions(), punkte);
    ASSERT_GE(punkte.size(), 20);
    TKuerzelFaenger faenger;
    for (QAction* a : punkte)
        a->installEventFilter(&faenger);
    // Copy enables paste, so every item of the Edit menu has its turn.
    AblageGefuellt = true;
    for (const bool auswahl : {false, true}) {
        SCOPED_TRACE(auswahl ? "with a selection" : "without a selection");
        Klick(auswahl ? TPoint{4000, 2000} : TPoint{6000, 6000});
        ASSERT_EQ(B().AnzahlMarkierte(), auswahl ? 1 : 0);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->window(), Form.get());
        int gedrueckt = 0;
        for (QAction* a : punkte) {
            Form->DoMenues();
            if (!a->isEnabled())
                continue;
            faenger.Erreicht.clear();
            Taste(a->shortcut()[0]);
            EXPECT_EQ(faenger.Erreicht.join(' ').toStdString(), a->objectName().toStdString())
                << a->shortcut().toString().toStdString();
            ++gedrueckt;
        }
        EXPECT_GE(gedrueckt, auswahl ? 15 : 8);
    }
}

// The clipboard keys do their work on the selection.
TEST_F(ShortcutsTest, TheClipboardKeysWorkOnTheSelection)
{
    ASSERT_TRUE(Aktiv);
    Klick({4000, 2000});
    ASSERT_EQ(B().AnzahlMarkierte(), 1);
    Taste(Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(B().AnzahlMarkierte(), 2);
    Taste(Qt::CTRL | Qt::Key_C);
    EXPECT_TRUE(AblageGefuellt);
    Taste(Qt::CTRL | Qt::Key_X);
    EXPECT_TRUE(B().BauteilListe.empty());
    Taste(Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(B().EditMode(), emPaste);
}

}  // namespace
