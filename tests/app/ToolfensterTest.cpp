// The tool windows: made from the small tool bars and panels at the first
// showing, docked in a control bar or floating, closed and offered again
// through the view menu, hidden while a dialog is open, and placed again at
// the next start where they were left.
#include "app/DLG_Toolfenster.h"
#include "app/MainWindowSupport.h"

#include "foundation/Dlg_Default.h"
#include "platform/IniFile.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

namespace {

// Every tool window slot the tests walk. Slot 3 is not in the list: the language test expects no
// window there, so loops over this array never dereference a null window in a language that makes
// windows.
const int Slots[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Helpers that start and show the main window and read the view menu's tool-window items by object
// name.
class ToolfensterTest : public MainWindowTest {
protected:
    // Starts the main window, shows it and runs pending events, so the tool windows are built and
    // placed before a test looks at their docking, visibility or position.
    std::unique_ptr<TForm1> Zeige()
    {
        auto form = Starte();
        form->show();
        QApplication::processEvents();
        return form;
    }
    // Looks up a menu item by object name in the window's Controls; qobject_cast yields null when
    // the object found is not a QAction.
    static QAction* Eintrag(TForm1& f, const char* name) { return qobject_cast<QAction*>(f.Controls.value(name)); }
    // Object names of the visible items in the submenu of Werkzeugeanzeigen1, in menu order. A
    // closed tool window shows up here: closing slot 6 gives {"Breite1"}. An empty list means
    // nothing is offered.
    static QStringList Angeboten(TForm1& f)
    {
        QStringList namen;
        for (QAction* a : Eintrag(f, "Werkzeugeanzeigen1")->menu()->actions())
            if (a->isVisible())
                namen << a->objectName();
        return namen;
    }
};

TEST_F(ToolfensterTest, EachLanguageMakesItsWindowsOrKeepsTheBars)
{
    // One row per language index. Indexes 0 and 1 make tool windows with the given titles and menu
    // text. Index 2 has null texts and marks the case where no tool windows are made.
    const struct {
        int Sprache;
        const char* Ansicht;
        const char* Farben;
        const char* Eintrag;
    } faelle[] = {{0, "Ansicht", "Farben", "\"A&nsicht\""}, {1, "View", "Colour", "\"View\""}, {2, nullptr, nullptr, nullptr}};
    for (const auto& f : faelle) {
        {
            // Written in its own scope so the QFile is closed and its bytes are on disk before
            // Zeige starts the window that reads the language.
            QFile sprache(Home.File(QStringLiteral("data/SPRACHE.INI")));
            ASSERT_TRUE(sprache.open(QIODevice::WriteOnly));
            sprache.write("[Sprache]\r\nSprache=" + QByteArray::number(f.Sprache) + "\r\n");
        }
        auto form = Zeige();
        // ASSERT, not EXPECT: everything after this in the loop depends on the language having
        // been taken from the file.
        ASSERT_EQ(LanguageIndex, f.Sprache);
        // Index 2: no slot gets a window, and the view and colour panels stay children of the top
        // and bottom control bars. The item for showing tool windows is disabled and offers
        // nothing.
        if (!f.Ansicht) {
            for (int slot : Slots)
                EXPECT_EQ(form->Toolfenster[size_t(slot)], nullptr);
            EXPECT_EQ(form->Toolbar_Ansicht->parentWidget(), form->Top_ControlBar);
            EXPECT_EQ(form->FarbPanel->parentWidget(), form->Bottom_ControlBar);
            // Emitting aboutToShow by hand stands in for opening the view menu, which brings the
            // item's enabled state up to date.
            form->Ansicht1->aboutToShow();
            EXPECT_FALSE(Eintrag(*form, "Werkzeugeanzeigen1")->isEnabled());
            EXPECT_TRUE(Angeboten(*form).isEmpty());
            continue;
        }
        // For a language that makes windows, every listed slot must have one; ASSERT stops before
        // a null window is used below.
        for (int slot : Slots)
            ASSERT_NE(form->Toolfenster[size_t(slot)], nullptr) << slot;
        EXPECT_EQ(form->Toolfenster[3], nullptr);
        // Slot 2 wraps the view tool bar and slot 7 the colour panel, each titled in the case's
        // language.
        EXPECT_EQ(form->Toolfenster[2]->windowTitle(), QString::fromUtf8(f.Ansicht));
        EXPECT_EQ(form->Toolfenster[2]->widget(), form->Toolbar_Ansicht);
        EXPECT_EQ(form->Toolfenster[7]->windowTitle(), QString::fromUtf8(f.Farben));
        EXPECT_EQ(form->Toolfenster[7]->widget(), form->FarbPanel);
        EXPECT_EQ(Eintrag(*form, "Ansicht2")->text(), QString::fromUtf8(f.Eintrag));
        // The mill item's text is the English one only for index 1; index 0 keeps the German text.
        EXPECT_EQ(Eintrag(*form, "Frsen1")->text(), f.Sprache == 1 ? QStringLiteral("\"Mill\"") : QStringLiteral("\"Fräsen\""));
        // A fresh home: every window shown, docked in the bar it was designed in.
        for (int slot : Slots) {
            TToolform* w = form->Toolfenster[size_t(slot)];
            EXPECT_FALSE(w->isFloating()) << slot;
            EXPECT_TRUE(w->isVisible()) << slot;
            // Slots 6 to 11 except 10 dock in the bottom bar, all others in the top one. So slot 7
            // goes to Bottom_ControlBar, and slots 2 and 10 go to Top_ControlBar.
            EXPECT_EQ(w->DockParent(), slot >= 6 && slot <= 11 && slot != 10 ? form->Bottom_ControlBar : form->Top_ControlBar)
                << slot;
        }
        form->Ansicht1->aboutToShow();
        EXPECT_FALSE(Eintrag(*form, "Werkzeugeanzeigen1")->isEnabled()) << "nothing is hidden";
        // close must succeed before the next language is written and a new window is started.
        EXPECT_TRUE(form->close());
    }
}

TEST_F(ToolfensterTest, DockedFloatedAndClosedWindowsComeBackWhereTheyWereLeft)
{
    {
        // First run: move windows to new bars, float one at (300, 200) and close one. The ini read
        // below then shows where each was left.
        auto form = Zeige();
        form->Toolfenster[2]->Andocken(form->Bottom_ControlBar);  // Ansicht
        form->Toolfenster[5]->Andocken(form->Top_ControlBar);     // Bearbeiten
        form->Toolfenster[10]->Andocken(form->Top_ControlBar);    // Datei
        form->Toolfenster[9]->Andocken(nullptr);                  // Zoom
        form->Toolfenster[9]->move(300, 200);
        form->Toolfenster[6]->close();                            // Breite, by its close box
        // Lets the close of the tool window take effect before its visibility and the offered
        // items are checked.
        QApplication::processEvents();
        EXPECT_FALSE(form->Toolfenster[6]->isVisible());
        EXPECT_EQ(Angeboten(*form), QStringList{"Breite1"});
        EXPECT_EQ(form->Toolfenster[2]->DockParent(), form->Bottom_ControlBar);
        EXPECT_TRUE(form->Toolfenster[9]->isFloating());
        EXPECT_TRUE(form->close());
    }
    // Sections carry the window names from the comments above. parent names the control bar, or
    // none for a floating window. left and top hold a floating window's position. Visible is 0 or
    // 1.
    const TIniFile ini(Ini());
    EXPECT_EQ(ini.ReadString("Ansicht", "parent", "?"), QStringLiteral("Bottom_ControlBar"));
    EXPECT_EQ(ini.ReadString("Zoom", "parent", "?"), QStringLiteral("none"));
    EXPECT_EQ(ini.ReadString("Zoom", "left", "?"), QStringLiteral("300"));
    EXPECT_EQ(ini.ReadString("Zoom", "top", "?"), QStringLiteral("200"));
    EXPECT_EQ(ini.ReadString("Breite", "Visible", "?"), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString("Datei", "Visible", "?"), QStringLiteral("1"));

    // Second start: every window is put back as the ini says, the floating one at the same
    // position, and the closed one still closed and still offered.
    auto form = Zeige();
    EXPECT_EQ(form->Toolfenster[2]->DockParent(), form->Bottom_ControlBar);
    EXPECT_FALSE(form->Toolfenster[2]->isFloating());
    EXPECT_EQ(form->Toolfenster[5]->DockParent(), form->Top_ControlBar);
    EXPECT_EQ(form->Toolfenster[10]->DockParent(), form->Top_ControlBar);
    EXPECT_TRUE(form->Toolfenster[9]->isFloating());
    EXPECT_EQ(form->Toolfenster[9]->pos(), QPoint(300, 200));
    EXPECT_FALSE(form->Toolfenster[6]->isVisible());
    EXPECT_EQ(Angeboten(*form), QStringList{"Breite1"});
    form->Ansicht1->aboutToShow();
    // Unlike in a fresh home, the item is enabled now because a closed window is offered.
    EXPECT_TRUE(Eintrag(*form, "Werkzeugeanzeigen1")->isEnabled());
    // Choosing the item shows the window and takes the item away.
    Eintrag(*form, "Breite1")->trigger();
    EXPECT_TRUE(form->Toolfenster[6]->isVisible());
    EXPECT_TRUE(Angeboten(*form).isEmpty());
    // "Alle anzeigen" brings back every closed window.
    form->Toolfenster[6]->close();
    // With two windows closed, both are offered, in menu order.
    form->Toolfenster[12]->close();
    EXPECT_EQ(Angeboten(*form), (QStringList{"Breite1", "Frsen1"}));
    Eintrag(*form, "Alleanzeigen1")->trigger();
    EXPECT_TRUE(form->Toolfenster[6]->isVisible());
    EXPECT_TRUE(form->Toolfenster[12]->isVisible());
    EXPECT_TRUE(Angeboten(*form).isEmpty());
}

TEST_F(ToolfensterTest, DockedWindowsKeepTheOrderTheyWereDraggedInto)
{
    auto form = Zeige();
    // Slots 10 and 5 are docked in the top bar and the bar is laid out. Which window ends up left
    // depends on that layout, so the swap below names them by position.
    TToolform* links = form->Toolfenster[10];
    TToolform* rechts = form->Toolfenster[5];
    links->Andocken(form->Top_ControlBar);
    rechts->Andocken(form->Top_ControlBar);
    // Lays the bar out and runs the events, so the positions compared below are real.
    form->ArrangeControlbar(form->Top_ControlBar);
    QApplication::processEvents();
    if (rechts->Left() < links->Left())
        std::swap(links, rechts);
    // The right one dragged left of the other: they swap when the drag ends.
    rechts->move(links->Left() - 5, rechts->Top());
    // Stands in for the drop at the end of a drag. Afterwards the window moved 5 pixels left of
    // the other must be the left one, and both must share one row.
    form->ControlBarDockDrop(form->Top_ControlBar);
    QApplication::processEvents();
    EXPECT_LT(rechts->Left(), links->Left());
    EXPECT_EQ(rechts->Top(), links->Top()) << "one row";
}

TEST_F(ToolfensterTest, FloatingWindowsHideWhileThePropertyDialogIsOpen)
{
    // The property dialog is made without a parent and kept in the global Default_Dlg, which
    // ShowModal below runs.
    Default_Dlg = new TDefault_Dlg;
    auto form = Zeige();
    // Slot 9 floats, slot 2 stays docked and slot 6 is closed: the three cases the dialog must
    // treat differently.
    form->Toolfenster[9]->Andocken(nullptr);
    QApplication::processEvents();
    form->Toolfenster[6]->close();
    bool gesehen = false;
    // Queued to run inside the dialog's modal loop. It records that it ran, checks the windows
    // while the dialog is open, and rejects the dialog to end ShowModal.
    QTimer::singleShot(0, [&] {
        gesehen = true;
        EXPECT_FALSE(form->Toolfenster[9]->isVisible()) << "floating";
        EXPECT_TRUE(form->Toolfenster[2]->isVisible()) << "docked";
        Default_Dlg->reject();
    });
    Default_Dlg->ShowModal();
    // Without this flag, checks skipped inside the timer would go unnoticed.
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(form->Toolfenster[9]->isVisible());
    EXPECT_FALSE(form->Toolfenster[6]->isVisible()) << "a closed window stays closed";
    // The main window is destroyed first. Then the parentless dialog is deleted and the global
    // cleared, so no later code finds a deleted dialog.
    form.reset();
    delete Default_Dlg;
    Default_Dlg = nullptr;
}

}  // namespace
