// Undo in proportion to the step: moves, drags, vertex drags, mirrors, side
// changes, alignment, the drawing order, property changes, turns, wire ends
// drawn on, objects placed through their dialogs,
// deletions, grouping, ungrouping and pastes made through the real main
// window record only the objects they change, and undo and redo give the
// board before and after byte for byte, mixed with steps that still take the whole board. The
// first move of a drag records nothing but what it drags.
#include "app/MainWindowSupport.h"

#include "board/PlatineTestSupport.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/Rundteil.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <functional>

namespace {

// Starts a real main window with a board that holds one object of every class plus a line and a
// wire built here, then offers helpers that select objects, send mouse events, trigger menu
// actions and answer the object dialog. Linie and Draht are raw pointers into the board's list, so
// a step that replaces those objects leaves them dangling; EinDraht looks the wire up again for
// the later rows.
class TeilschrittTest : public MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
        // Every test here drives this one window; Form owns it and TearDown destroys it first.
        Form = Starte();
        // Every step of the table stays to be undone.
        UndoDepth = 50;
        // Object dialogs opened by the steps go through this global. TearDown only clears the
        // pointer after the form is gone, so nothing later reaches a dialog of a destroyed window.
        Default_Dlg = new TDefault_Dlg(Form.get());
        Form->show();
        // Key clicks sent to the form reach it only when it is shown and active, hence both waits
        // before any step.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        // The wire runs 508 units, two steps of 254, and the line runs from (6000, 5000) to (7000,
        // 5500). Both are laid after the fill so the list holds every class and these two as well.
        FillWithEveryClass(P());
        Linie = Lege(P(), Strecke(btLine, {6000, 5000}, {7000, 5500}));
        Draht = Lege(P(), Strecke(btDraht, {6000, 6000}, {6508, 6000}));
        P().TextVariablenFuellen();
        // Tells the window that the object list changed, then returns to the standard mode.
        // ZoomAll brings every object on screen, so Pixel gives points inside the widget.
        Form->PlatineBtListChange(&P(), nullptr);
        P().SetEditMode(emStandard);
        P().ZoomAll();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        Form.reset();
        Default_Dlg = nullptr;
        MainWindowTest::TearDown();
    }

    // Halfway between the first two points.
    static TPoint Mitte(const TDraht& d)
    {
        // Integer halves: the wire from (6000, 6000) to (6508, 6000) gives (6254, 6000), a point
        // on the wire away from both ends.
        const TPoint a = *d.PunktListe[0], b = *d.PunktListe[1];
        return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
    }
    static std::unique_ptr<TDraht> Strecke(TBauteilTyp art, TPoint a, TPoint b)
    {
        // A two-point object of the given type with pen width 40. Its connection list is padded
        // with {-1, -1} until it holds as many entries as AnschlussCount asks for that type.
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = art;
        d->SetStiftBreite(40);
        d->PunktListe.Add(a);
        d->PunktListe.Add(b);
        while (d->AnschlussListe.Count() < d->AnschlussCount())
            d->AnschlussListe.Add({-1, -1});
        return d;
    }

    TPlatine& P() { return *Form->Platine; }
    // The board as a snapshot holds it, the layer's name too.
    QByteArray Stand() { return BlockBytes(P(), StreamKind::Backup) + P().aBoard->BeschreibungW.toUtf8(); }
    void Befehl(const char* name)
    {
        // Actions are found by object name in the form's Controls. A missing name fails the
        // assertion and returns from this helper only, not from the calling test.
        auto* a = qobject_cast<QAction*>(Form->Controls.value(QLatin1String(name)));
        ASSERT_TRUE(a) << name;
        // Emitting aboutToShow lets any code that updates the entries when the menu opens run
        // before the enabled check, just as it would when a user opens the menu.
        if (auto* menu = qobject_cast<QMenu*>(a->parent()))
            emit menu->aboutToShow();
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    QPoint Pixel(TPoint p)
    {
        // Board coordinates become widget pixels at the current zoom. The result is valid only
        // until the view scrolls or zooms.
        const TPoint d = P().BildSchirmPos(p);
        return {d.X, d.Y};
    }
    void Maus(QEvent::Type art, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten)
    {
        // Zeiger follows every event, so code that reads the emulated pointer sees the same spot
        // as the event's global position.
        Zeiger = P().mapToGlobal(p);
        QMouseEvent e(art, QPointF(p), QPointF(Zeiger), knopf, gehalten, Qt::NoModifier);
        QCoreApplication::sendEvent(&P(), &e);
    }
    // Pressed at a board point, moved by two holes in two steps, released.
    void Ziehen(TPoint von)
    {
        QPoint p = Pixel(von);
        // The pixel width of 254 board units at the current zoom. Two moves then drag the object
        // by 508 units.
        const QPoint schritt = Pixel({von.X + 254, von.Y}) - p;
        Maus(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 2; ++i) {
            p += schritt;
            Maus(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        }
        Maus(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    void Waehle(TBauteil* b)
    {
        // Clears the selection first, so the selection holds only b.
        P().AllesMarkieren(false);
        P().BtMarkieren(b, true, true);
    }
    TBauteil* Objekt(const QString& klasse)
    {
        // Searches only the top level and returns the first object of that class. It returns
        // nullptr when none exists, which callers do not check.
        for (auto& b : P().BauteilListe)
            if (b->ClassName() == klasse)
                return b.get();
        return nullptr;
    }
    // A wire on the board's top level, as it is now.
    TDraht* EinDraht()
    {
        for (auto& b : P().BauteilListe)
            if (b->BauteilTyp() == btDraht)
                if (auto* d = dynamic_cast<TDraht*>(b.get()))
                    return d;
        return nullptr;
    }
    TGruppe* Gruppe()
    {
        // The first top-level group that is a component. Groups that are not components are
        // skipped.
        for (auto& b : P().BauteilListe)
            if (TGruppe* g = AsGruppe(b.get()); g && g->istBauteil)
                return g;
        return nullptr;
    }
    // The row of the open object dialog typed over and the dialog confirmed.
    void DialogAntwort(const QString& zeile, const QString& wert)
    {
        // The action that follows opens the dialog modally, and the zero timer fires inside the
        // dialog's own event loop. Ctrl+A selects the old text so that the typed value replaces
        // it. A row that is missing, or that has neither known editor, leaves every field as it
        // was, and the dialog is still confirmed.
        QTimer::singleShot(0, Default_Dlg, [zeile, wert] {
            TProp* z = Default_Dlg->PropScrollBox->PropByName(zeile);
            QLineEdit* edit = nullptr;
            if (auto* e = z ? qobject_cast<TEditPropEditor*>(z->Editor.data()) : nullptr)
                edit = e->Edit;
            else if (auto* l = z ? qobject_cast<TLaengenmassEditor*>(z->Editor.data()) : nullptr)
                edit = l->Edit;
            if (edit) {
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit, wert);
            }
            QTest::mouseClick(Default_Dlg->OKBtn, Qt::LeftButton);
        });
    }

    // What a table row selects before its command.
    static std::vector<TBauteil*> DieLinie(TeilschrittTest& t) { return {t.Linie}; }
    static std::vector<TBauteil*> Beide(TeilschrittTest& t) { return {t.Draht, t.Linie}; }
    static std::vector<TBauteil*> DasBauteil(TeilschrittTest& t) { return {t.Gruppe()}; }
    // The group the wire was put into.
    static std::vector<TBauteil*> DieGruppe(TeilschrittTest& t)
    {
        // Only direct members of top-level groups are searched. If no group holds the wire, the
        // vector is empty and nothing is selected before the command.
        for (auto& b : t.P().BauteilListe)
            if (TGruppe* g = AsGruppe(b.get()))
                for (auto& m : g->GruppenListe)
                    if (m.get() == t.Draht)
                        return {g};
        return {};
    }
    // The objects selected, then the command of the menu given.
    static std::function<void(TeilschrittTest&)> Menue(std::vector<TBauteil*> (*wahl)(TeilschrittTest&),
                                                       const char* name)
    {
        // The selection is worked out when the row runs, not when the table is built, because
        // earlier rows change which objects exist.
        return [wahl, name](TeilschrittTest& t) {
            t.P().AllesMarkieren(false);
            for (TBauteil* b : wahl(t))
                t.P().BtMarkieren(b, true, true);
            t.Befehl(name);
        };
    }

    std::unique_ptr<TForm1> Form;
    TDraht* Linie = nullptr;
    TDraht* Draht = nullptr;
};

// One row of the table: its name, the kind of snapshot its step must leave, and the action that
// makes the step.
struct TFall {
    const char* Name;
    // Records only some objects; how many, when it does.
    bool Teil;
    // Compared with the size of the snapshot's Alt only when Teil is set. Rows that only add
    // objects, such as drawing a wire, pasting or placing a hole, expect 0.
    size_t Datensaetze;
    std::function<void(TeilschrittTest&)> Aktion;
};

}  // namespace

TEST_F(TeilschrittTest, EveryStepUndoesAndRedoesByteForByte)
{
    // The rows run in order on one board, and each builds on what the rows before it left.
    // Grouping makes the group that the next row drags and that "ungroup" later finds.
    const TFall faelle[] = {
        {"arrow key", true, 1,
         [](TeilschrittTest& t) {
             t.Waehle(t.Draht);
             QTest::keyClick(t.Form.get(), Qt::Key_Right);
         }},
        {"drag of a wire", true, 1, [](TeilschrittTest& t) { t.Ziehen(Mitte(*t.Draht)); }},
        {"drag of a component and a line", true, 2,
         [](TeilschrittTest& t) {
             t.Waehle(t.Gruppe());
             t.P().BtMarkieren(t.Linie, true, true);
             t.Ziehen(Mitte(*t.Linie));
         }},
        {"vertex of a line", true, 1,
         [](TeilschrittTest& t) {
             t.Waehle(t.Linie);
             t.Ziehen(*t.Linie->PunktListe[1]);
         }},
        {"mirror", true, 1, Menue(DieLinie, "Horizontal1")},
        {"other side", true, 1, Menue(DasBauteil, "AufanderePlatinenseitesetzen1")},
        {"align", true, 2, Menue(Beide, "Links1")},
        {"send to the back", true, 1, Menue(DieLinie, "Nachhintensetzen1")},
        {"property dialog", true, 1,
         [](TeilschrittTest& t) {
             TBauteil* loch = t.Objekt(QStringLiteral("TBohrung"));
             t.Waehle(loch);
             t.DialogAntwort(QStringLiteral("Mitte X"), QStringLiteral("33"));
             const QPoint p = t.Pixel(static_cast<TRundteil*>(loch)->M);
             // Press, release, double-click, release is the sequence Qt delivers for a real double
             // click. The double click opens the dialog that DialogAntwort has already queued an
             // answer for.
             t.Maus(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
             t.Maus(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
             t.Maus(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
             t.Maus(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
         }},
        {"pen width", true, 2,
         [](TeilschrittTest& t) {
             t.Waehle(t.Draht);
             t.P().BtMarkieren(t.Linie, true, true);
             t.Form->DoMenues();
             // The dialog before took the window's activation with it.
             t.Form->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(t.Form.get()));
             // With the wire and the line both selected, Key_Up on the focused pen-width box
             // changes both of them, so the row expects two records.
             QComboBox* combo = t.Form->StiftbreiteCombo;
             // Keys typed into it are its own, no arrow moves the selection.
             ASSERT_TRUE(QTest::qWaitFor([combo] {
                 combo->setFocus();
                 return QApplication::focusWidget() == combo;
             }));
             QTest::keyClick(t.Form->StiftbreiteCombo, Qt::Key_Up);
         }},
        {"delete", true, 1,
         [](TeilschrittTest& t) {
             t.Waehle(t.Objekt(QStringLiteral("TKreis")));
             QTest::keyClick(t.Form.get(), Qt::Key_Delete);
         }},
        {"delete a member", true, 1,
         [](TeilschrittTest& t) {
             t.Waehle(t.Gruppe()->GruppenListe.front().get());
             QTest::keyClick(t.Form.get(), Qt::Key_Delete);
         }},
        {"delete a group's last member and more", true, 2,
         [](TeilschrittTest& t) {
             // The last member of the component is taken to be a group itself. Its first member
             // and a TAuge are deleted together, which gives two records.
             TGruppe* innen = AsGruppe(t.Gruppe()->GruppenListe.back().get());
             t.Waehle(innen->GruppenListe.front().get());
             t.P().BtMarkieren(t.Objekt(QStringLiteral("TAuge")), true, true);
             QTest::keyClick(t.Form.get(), Qt::Key_Delete);
         }},
        {"draw a wire", true, 0,
         [](TeilschrittTest& t) {
             t.P().SetEditMode(emDraht);
             // The two points lie 508 units apart on one row: a click starts the wire, a move and
             // a click at b end it. Then the edit mode goes back to standard.
             const QPoint a = t.Pixel({8001, 7127}), b = t.Pixel({8509, 7127});
             t.Maus(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
             t.Maus(QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
             t.Maus(QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
             t.Maus(QEvent::MouseButtonPress, b, Qt::LeftButton, Qt::LeftButton);
             t.Maus(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
             t.P().SetEditMode(emStandard);
         }},
        {"group", true, 2,
         [](TeilschrittTest& t) {
             t.Waehle(t.Draht);
             t.P().BtMarkieren(t.Linie, true, true);
             t.Befehl("Gruppieren1");
         }},
        {"drag of the new group", true, 1, [](TeilschrittTest& t) { t.Ziehen(Mitte(*t.Draht)); }},
        {"copy and paste", true, 0,
         [](TeilschrittTest& t) {
             t.Waehle(t.Draht);
             t.Befehl("Kopieren1");
             const QPoint p = t.Pixel({9000, 3000});
             t.Maus(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
             t.Befehl("Einfgen1");
             t.Maus(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
             t.Maus(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
         }},
        {"ungroup", true, 1, Menue(DieGruppe, "Gruppierungaufheben1")},
        {"space turns a wire", true, 1,
         [](TeilschrittTest& t) {
             t.Waehle(t.EinDraht());
             QTest::keyClick(t.Form.get(), Qt::Key_Space);
         }},
        {"turn command", true, 1, Menue([](TeilschrittTest& t) { return std::vector<TBauteil*>{t.EinDraht()}; }, "N90rechts2")},
        {"a wire's end drawn on", true, 1,
         [](TeilschrittTest& t) {
             TDraht* d = t.EinDraht();
             t.Waehle(d);
             const QPoint a = t.Pixel(*d->PunktListe.Last()), b = t.Pixel({8509, 8127});
             t.Maus(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
             t.Maus(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
             t.Maus(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
             t.Maus(QEvent::MouseButtonPress, b, Qt::LeftButton, Qt::LeftButton);
             t.Maus(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
             t.P().SetEditMode(emStandard);
         }},
        {"a drill hole through its dialog", true, 0,
         [](TeilschrittTest& t) {
             t.P().SetEditMode(emBohren);
             t.DialogAntwort(QStringLiteral("Name"), QStringLiteral("B9"));
             const QPoint p = t.Pixel({9001, 8127});
             t.Maus(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
             t.Maus(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
             t.P().SetEditMode(emStandard);
         }},
    };
    // Index 0 holds the board as SetUp left it. Each row then appends the state after its step, so
    // index k is the board after row k.
    std::vector<QByteArray> staende{Stand()};
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const QByteArray vorher = Stand();
        const size_t schritte = P().Undoliste.size();
        f.Aktion(*this);
        QCoreApplication::processEvents();
        const QByteArray nachher = Stand();
        // Each action must change the board and push exactly one undo step. Otherwise the row
        // stops here, and the following rows and loops do not run.
        ASSERT_NE(nachher, vorher) << "the step changed the board";
        ASSERT_EQ(P().Undoliste.size(), schritte + 1);
        const TSchnappschuss& s = *P().Undoliste.back();
        EXPECT_EQ(s.Teil, f.Teil);
        if (f.Teil) {
            EXPECT_EQ(s.Alt.size(), f.Datensaetze);
        }
        // Undo must give back the bytes from before the step and leave nothing selected. Redo must
        // give back the bytes from after it, so the next row starts from the redone board.
        Befehl("Rckgngig1");
        EXPECT_EQ(FirstDifference(Stand(), vorher), "equal") << "undo";
        EXPECT_TRUE(P().SelectedObjects.empty());
        Befehl("Wiederholen1");
        EXPECT_EQ(FirstDifference(Stand(), nachher), "equal") << "redo";
        staende.push_back(nachher);
        QCoreApplication::processEvents();
    }
    // All the way back and forth again.
    for (size_t i = staende.size() - 1; i-- > 0;) {
        Befehl("Rckgngig1");
        ASSERT_EQ(FirstDifference(Stand(), staende[i]), "equal") << "undo to " << i;
    }
    // Redo then walks forward from index 1 to the last state, one step at a time.
    for (size_t i = 1; i < staende.size(); ++i) {
        Befehl("Wiederholen1");
        ASSERT_EQ(FirstDifference(Stand(), staende[i]), "equal") << "redo to " << i;
    }
}

// The first move of a drag on a board of many objects records the dragged
// one alone, and the undo puts it back in its place in the list.
TEST_F(TeilschrittTest, TheFirstMoveOfADragRecordsOnlyWhatItDrags)
{
    // The wire's index in the list before the drag. The snapshot's Alt must hold this index, and
    // undo must put the wire back at it.
    const size_t ort = size_t(std::find_if(P().BauteilListe.begin(), P().BauteilListe.end(),
                                           [this](auto& b) { return b.get() == Draht; })
                              - P().BauteilListe.begin());
    Waehle(Draht);
    const QByteArray vorher = Stand();
    // Pressed on the selected wire away from its ends, which would be drawn on.
    QPoint p = Pixel(Mitte(*Draht));
    Maus(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    // SetUp records no step, so an empty list proves that the press alone added none.
    EXPECT_TRUE(P().Undoliste.empty()) << "a press that only selects leaves no step";
    // A move of one hole, 254 units, is enough to start the drag.
    p += Pixel({254, 0}) - Pixel({0, 0});
    Maus(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(P().Undoliste.size(), 1u);
    const TSchnappschuss& s = *P().Undoliste.back();
    EXPECT_TRUE(s.Teil);
    // Alt holds list indices of the recorded objects: the wire's alone, not those of the many
    // other objects.
    EXPECT_EQ(s.Alt, std::vector<size_t>{ort});
    Maus(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    Befehl("Rckgngig1");
    EXPECT_EQ(FirstDifference(Stand(), vorher), "equal");
    EXPECT_EQ(P().BauteilListe[ort].get()->ClassName(), QStringLiteral("TDraht"));
}

// A partial step whose records cannot be read back leaves the board and
// the step where they were, with the message.
TEST_F(TeilschrittTest, AStepThatCannotBeReadLeavesTheBoard)
{
    Waehle(Draht);
    QTest::keyClick(Form.get(), Qt::Key_Right);
    ASSERT_EQ(P().Undoliste.size(), 1u);
    TSchnappschuss& s = *P().Undoliste.back();
    ASSERT_TRUE(s.Teil);
    // Cutting the recorded bytes in half makes them impossible to read when undo tries to apply
    // them.
    QByteArray kaputt = s.Stream.Bytes();
    kaputt.truncate(kaputt.size() / 2);
    s.Stream.SetBytes(kaputt);
    const QByteArray vorher = Stand();
    // The answer for the message box that the failed undo shows; Boxen collects the text of each
    // box shown.
    Antwort = IDOK;
    Befehl("Rckgngig1");
    EXPECT_EQ(FirstDifference(Stand(), vorher), "equal");
    // The failed undo neither takes the step off the list nor puts anything on the redo list.
    EXPECT_EQ(P().Undoliste.size(), 1u) << "the step stays";
    EXPECT_TRUE(P().RedoListe.empty());
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_TRUE(Boxen.front().contains(QStringLiteral("wiederherstellen"))) << Boxen.front().toStdString();
}
