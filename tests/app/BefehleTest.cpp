// The edit, arrange, component and help commands of the main window, each
// driven from its real menu item, pop-up item or tool button: what it does
// to the objects' records, and that it is one undo step.
#include "app/MainWindowSupport.h"

#include "board/PlatineTestSupport.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "objects/PropDialogRun.h"
#include "platform/KnownFolders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <functional>
#include <string>

namespace {

// Takes the bounds from MaxRect. For outlines made by Rechteck these include the pen, so they lie
// 25 outside the vertices on each side.
TRect Umfang(TBauteil* b) { return b->MaxRect(); }
// Integer division rounds the half-extent toward zero. For bounds 975..2026 this gives 975 +
// 1051/2 = 975 + 525 = 1500.
int32_t MitteX(const TRect& r) { return r.Left + (r.Right - r.Left) / 2; }
int32_t MitteY(const TRect& r) { return r.Top + (r.Bottom - r.Top) / 2; }

// Each test gets a freshly started main window, its board P, and a property-dialog runner that
// tests arm before a command opens a dialog.
class BefehleTest : public MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The runner is made before the window starts, and TearDown destroys them in the reverse
        // order.
        Dialog = std::make_unique<TPropDialogRun>();
        Form = Starte();
        // P is not owned here. It stays valid only while Form lives.
        P = Form->Platine;
        // What the start left pending must not change the board mid-test.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, so the board and its dialogs are gone before the runner and the
        // base fixture are torn down.
        Form.reset();
        Dialog.reset();
        MainWindowTest::TearDown();
    }

    // A rectangle outline laid on the board, unselected.
    TDraht* Rechteck(TRect r, TBauteilTyp art = btRect)
    {
        // The vertices go in the order top-left, top-right, bottom-right, bottom-left. The mirror
        // and turn checks rely on PunktListe[0] being the top-left corner.
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = art;
        // A pen of 50 is what puts MaxRect 25 beyond each vertex. The turn check subtracts exactly
        // that half-pen.
        d->SetStiftBreite(50);
        for (TPoint p : {r.TopLeft(), TPoint{r.Right, r.Top}, r.BottomRight(), TPoint{r.Left, r.Bottom}})
            d->PunktListe.Add(p);
        // The board takes ownership, and the returned pointer is only a handle to the placed
        // object.
        return Lege(*P, std::move(d));
    }
    // Builds an open line through the given points, in that order, with the same pen as Rechteck.
    TDraht* Linie(std::initializer_list<TPoint> punkte)
    {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btLine;
        d->SetStiftBreite(50);
        for (TPoint p : punkte)
            d->PunktListe.Add(p);
        return Lege(*P, std::move(d));
    }
    // A group of one rectangle; a component when kennung is given.
    TGruppe* Gruppe(TRect r, const QString& kennung = {})
    {
        // An empty kennung gives a plain group. Any other value marks the group as a component
        // carrying that identifier.
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = !kennung.isEmpty();
        g->Kennung = kennung;
        // The member rectangle gets no pen width, unlike Rechteck's outlines.
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btRect;
        for (TPoint p : {r.TopLeft(), TPoint{r.Right, r.Top}, r.BottomRight(), TPoint{r.Left, r.Bottom}})
            d->PunktListe.Add(p);
        g->add(std::move(d));
        return Lege(*P, std::move(g));
    }
    // An empty board without undo steps.
    void Leeren()
    {
        // Deselecting comes before deleting. Clearing both lists afterwards lets tests expect
        // exactly one undo step after a command.
        P->AllesMarkieren(false);
        P->deleteAll();
        P->Undoliste.clear();
        P->RedoListe.clear();
    }
    // Selects in this order: the last one is the board's last selected.
    void Waehle(std::initializer_list<TBauteil*> objekte)
    {
        // Clears the old selection first, so only the listed objects end up selected.
        P->AllesMarkieren(false);
        for (TBauteil* b : objekte)
            P->BtMarkieren(b, true, false);
        // Brings the items' enabled state up to date for the new selection; Ausloesen asserts on
        // that state.
        Form->DoMenues();
    }
    // qobject_cast yields null both for an unknown name and for a control that is not an action.
    // In both cases Ausloesen falls back to a tool button.
    QAction* Eintrag(const char* name) { return qobject_cast<QAction*>(Form->Controls.value(QLatin1String(name))); }
    QToolButton* Knopf(const char* name)
    {
        return qobject_cast<QToolButton*>(Form->Controls.value(QLatin1String(name)));
    }
    // Through the item, or the button when there is no item of that name.
    void Ausloesen(const char* name)
    {
        // The enabled check makes a command the current state would not offer fail here, instead
        // of silently doing nothing.
        if (QAction* item = Eintrag(name)) {
            ASSERT_TRUE(item->isEnabled()) << name;
            item->trigger();
        } else {
            QToolButton* k = Knopf(name);
            ASSERT_TRUE(k) << name;
            ASSERT_TRUE(k->isEnabled()) << name;
            // A real mouse click goes through the button as a user would use it, so a disabled
            // button would not fire.
            QTest::mouseClick(k, Qt::LeftButton);
        }
    }
    // Serialises the whole board as a file would hold it. Byte equality with an earlier copy
    // proves undo restored everything.
    QByteArray Block() { return BlockBytes(*P, StreamKind::File); }
    // The record of the first object as a file holds it.
    QByteArray Satz()
    {
        // Serialises only the first object in the list, so the angle cases compare one rectangle's
        // record rather than the whole board.
        TMemoryStream s(StreamKind::File);
        TWriter w(s);
        P->BauteilListe.front()->WriteToStream(w);
        return s.Bytes();
    }
    // Undo and redo make the objects anew: the board's list names them.
    TBauteil* Objekt(size_t i) { return P->BauteilListe.at(i).get(); }
    // Gives the drawing order as raw pointers. It matches pointers captured earlier only while no
    // undo or redo has rebuilt the objects.
    std::vector<TBauteil*> Reihe()
    {
        std::vector<TBauteil*> r;
        for (auto& b : P->BauteilListe)
            r.push_back(b.get());
        return r;
    }
    // Runs the command: it must add exactly one undo step, and one undo
    // must give back the board it started from.
    void EinSchritt(const std::function<void()>& befehl, const std::string& was)
    {
        // Every expectation below is reported under the command's name.
        SCOPED_TRACE(was);
        const QByteArray vorher = Block();
        const size_t schritte = P->Undoliste.size();
        befehl();
        // One step exactly, so a command recording several steps, or none, fails here.
        EXPECT_EQ(P->Undoliste.size(), schritte + 1);
        // A command that leaves the board unchanged would make the undo comparison below
        // meaningless, so it is caught here.
        EXPECT_NE(Block(), vorher);
        // The undo item is triggered directly, so its state is refreshed first to reflect the step
        // just added.
        Form->DoMenues();
        Form->Rckgngig1->trigger();
        EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
    }
    void Zeile(const QString& name, const QString& text)
    {
        // The row is found by its shown caption. This only works while the armed dialog is open,
        // so it is called from inside the Arm callback.
        TProp* p = Dialog->Dlg.PropScrollBox->PropByName(name);
        ASSERT_TRUE(p) << name.toStdString();
        auto* e = qobject_cast<TEditPropEditor*>(p->Editor.data());
        ASSERT_TRUE(e) << name.toStdString();
        // Only the editor's text is set here. What the dialog does with it on OK is left to the
        // dialog.
        e->Edit->setText(text);
    }
    void Auswahl(const QString& name, int index)
    {
        TProp* p = Dialog->Dlg.PropScrollBox->PropByName(name);
        ASSERT_TRUE(p) << name.toStdString();
        auto* c = qobject_cast<TComboPropEditor*>(p->Editor.data());
        ASSERT_TRUE(c) << name.toStdString();
        // Picks a choice by its position in the combo box, for example the turning direction in
        // the angle dialog.
        c->Combo->setCurrentIndex(index);
    }

    // Created once per test. It keeps Caption, Rows and Dlg from the last dialog it ran, and tests
    // read these afterwards.
    std::unique_ptr<TPropDialogRun> Dialog;
    std::unique_ptr<TForm1> Form;
    // Set in SetUp from the started window.
    TPlatine* P = nullptr;
};

// ---- Arranging, deleting, turning, mirroring -----------------------------------------

// What a command does to three rectangles a, b, c with a selection.
struct TBefehlsFall {
    // The object name of a menu item, pop-up item or tool button, resolved by Ausloesen.
    const char* Control;
    int Auswahl;  // 1: a; 2: a then b; 3: c
    // Runs after the command and before the undo. It gets the three rectangles as they were made,
    // in the order left to right.
    std::function<void(BefehleTest&, TBauteil* a, TBauteil* b, TBauteil* c)> Pruefe;
};

// Each case starts from a fresh board of three rectangles a, b and c, runs one control, checks its
// effect, then undoes it and compares the bytes.
TEST_F(BefehleTest, ArrangeAndDeleteCommandsFromEveryControlChangeTheBoardInOneUndoStep)
{
    using V = std::vector<TBauteil*>;
    // Builds a check that the board's drawing order equals the given pointers.
    auto reihe = [](V erwartet) {
        return [erwartet](BefehleTest& t, TBauteil*, TBauteil*, TBauteil*) { EXPECT_EQ(t.Reihe(), erwartet); };
    };
    // Grouping a and b leaves c first and appends one plain group of two at the end.
    auto gruppiert = [](BefehleTest& t, TBauteil*, TBauteil*, TBauteil* c) {
        ASSERT_EQ(t.P->BauteilListe.size(), 2u);
        EXPECT_EQ(t.P->BauteilListe[0].get(), c);
        TGruppe* g = AsGruppe(t.P->BauteilListe[1].get());
        ASSERT_TRUE(g);
        EXPECT_FALSE(g->istBauteil);
        EXPECT_EQ(g->GruppenListe.size(), 2u);
    };
    // Deleting a leaves b and c in their old order.
    auto geloescht = [](BefehleTest& t, TBauteil*, TBauteil* b, TBauteil* c) {
        EXPECT_EQ(t.Reihe(), (V{b, c}));
    };
    // Only the selected rectangle a moves to the other side of the board; b stays where it was.
    auto andereSeite = [](BefehleTest&, TBauteil* a, TBauteil* b, TBauteil*) {
        EXPECT_TRUE(a->istAufLoetseite());
        EXPECT_FALSE(b->istAufLoetseite());
    };
    // a spans x 1000..2000, y 1000..1500: mirrored about its own centre.
    auto gespiegelt = [](bool horz) {
        return [horz](BefehleTest&, TBauteil* a, TBauteil*, TBauteil*) {
            const TPoint erster = *dynamic_cast<TDraht*>(a)->PunktListe[0];
            EXPECT_EQ(erster, horz ? TPoint(2000, 1000) : TPoint(1000, 1500));
        };
    };
    // Where a's first vertex (its top-left corner) goes on its new bounds.
    auto gedreht = [](int ecke) {
        // For ecke 1, a quarter turn right makes the width 500 + 50 = 550, and the old top-left
        // corner lands at the new top-right, 25 inside for the half-pen. Index 0 is never used as
        // a case.
        return [ecke](BefehleTest&, TBauteil* a, TBauteil*, TBauteil*) {
            const TRect r = Umfang(a);
            EXPECT_EQ(r.Right - r.Left, ecke == 3 ? 1000 + 50 : 500 + 50);  // with the pen
            const TPoint erster = *dynamic_cast<TDraht*>(a)->PunktListe[0];
            const TPoint soll[] = {{0, 0}, {r.Right - 25, r.Top + 25}, {r.Left + 25, r.Bottom - 25},
                                   {r.Right - 25, r.Bottom - 25}};
            EXPECT_EQ(erster, soll[ecke]);
        };
    };
    // Most commands appear three times, as menu item, pop-up item and tool button, and each form
    // must have the same effect.
    const TBefehlsFall faelle[] = {
        {"Nachvornesetzen1", 1, [&](BefehleTest& t, auto a, auto b, auto c) { reihe({b, c, a})(t, a, b, c); }},
        {"an_vorne", 1, [&](BefehleTest& t, auto a, auto b, auto c) { reihe({b, c, a})(t, a, b, c); }},
        {"nachvornesetzen3", 1, [&](BefehleTest& t, auto a, auto b, auto c) { reihe({b, c, a})(t, a, b, c); }},
        {"Nachhintensetzen1", 3, [&](BefehleTest& t, auto a, auto b, auto c) { reihe({c, a, b})(t, a, b, c); }},
        {"an_Hinten", 3, [&](BefehleTest& t, auto a, auto b, auto c) { reihe({c, a, b})(t, a, b, c); }},
        {"nachhintensetzen3", 3, [&](BefehleTest& t, auto a, auto b, auto c) { reihe({c, a, b})(t, a, b, c); }},
        {"Gruppieren1", 2, gruppiert},
        {"sb_Gruppieren", 2, gruppiert},
        {"Gruppebilden1", 2, gruppiert},
        {"Lschen1", 1, geloescht},
        {"Lschen2", 1, geloescht},
        {"sb_del", 1, geloescht},
        {"AufanderePlatinenseitesetzen1", 1, andereSeite},
        {"Horizontal1", 1, gespiegelt(true)},
        {"Vertikal1", 1, gespiegelt(false)},
        {"N90rechts2", 1, gedreht(1)},
        {"N90rechts1", 1, gedreht(1)},
        {"N90links2", 1, gedreht(2)},
        {"N90links1", 1, gedreht(2)},
        {"N1802", 1, gedreht(3)},
        {"N1801", 1, gedreht(3)},
    };
    for (const TBefehlsFall& f : faelle) {
        SCOPED_TRACE(f.Control);
        Leeren();
        TDraht* a = Rechteck({1000, 1000, 2000, 1500});
        TDraht* b = Rechteck({3000, 1000, 4000, 1500});
        TDraht* c = Rechteck({5000, 1000, 6000, 1500});
        // Selection 1 is a alone, 2 is a and then b, and 3 is c alone. Bringing a to the front
        // gives b, c, a; sending c to the back gives c, a, b.
        Waehle(f.Auswahl == 1 ? std::initializer_list<TBauteil*>{a}
                              : f.Auswahl == 2 ? std::initializer_list<TBauteil*>{a, b}
                                               : std::initializer_list<TBauteil*>{c});
        // Prepares the object pop-up for the current selection, so that its items are enabled when
        // Ausloesen checks them.
        Form->BauteilMenuPopup();
        const QByteArray vorher = Block();
        Ausloesen(f.Control);
        // Leeren cleared the undo list, so one step means the command recorded exactly one.
        EXPECT_EQ(P->Undoliste.size(), 1u);
        f.Pruefe(*this, a, b, c);
        Form->DoMenues();
        Form->Rckgngig1->trigger();
        // FirstDifference names where the bytes first differ when the restore is not exact.
        EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
    }
}

TEST_F(BefehleTest, UngroupingAndDeletingLeaveTheMembersAndWaitForTheStandardMode)
{
    // Runs the menu item, the tool button and the pop-up item in turn.
    for (const char* control : {"Gruppierungaufheben1", "sb_GruppeAufloesen", "Gruppeaufheben1"}) {
        SCOPED_TRACE(control);
        Leeren();
        TGruppe* g = Gruppe({1000, 1000, 2000, 1500});
        Waehle({g});
        Form->BauteilMenuPopup();
        EinSchritt([&] { Ausloesen(control); }, control);
        // The undo inside EinSchritt removed the ungrouping, and redo applies it again so its
        // result can be checked. The group's single rectangle remains on its own.
        P->Redo();
        ASSERT_EQ(P->BauteilListe.size(), 1u);
        EXPECT_FALSE(AsGruppe(P->BauteilListe[0].get()));
    }
    // Delete does nothing outside the standard mode, nor while the contour
    // length box has the focus.
    Leeren();
    TDraht* a = Rechteck({1000, 1000, 2000, 1500});
    Waehle({a});
    // Outside the standard mode the delete handler is called directly, bypassing any menu state,
    // and must still leave the object.
    P->SetEditMode(emDraht);
    Form->Lschen1Click();
    EXPECT_EQ(P->BauteilListe.size(), 1u);
    P->SetEditMode(emStandard);
    Waehle({a});
    // The window must be active before the length box can really hold the focus.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // A disabled widget cannot take the focus, so the box is enabled first.
    Form->L_Edit->setEnabled(true);
    Form->L_Edit->setFocus();
    ASSERT_TRUE(Form->L_Edit->hasFocus());
    Form->Lschen1Click();
    EXPECT_EQ(P->BauteilListe.size(), 1u);
}

TEST_F(BefehleTest, SelectAllTakesEveryObjectInAnyModeWithoutAnUndoStep)
{
    Rechteck({1000, 1000, 2000, 1500});
    Rechteck({3000, 1000, 4000, 1500});
    // A drawing mode other than the standard one is set, to show that select all still works
    // there.
    P->SetEditMode(emLine);
    Form->DoMenues();
    Ausloesen("Allesauswhlen1");
    EXPECT_EQ(P->SelectedObjects.size(), 2u);
    // Selecting changes no object records, so nothing is recorded for undo.
    EXPECT_TRUE(P->Undoliste.empty());
}

// ---- Rotation ----------------------------------------------------------------------

TEST_F(BefehleTest, OpeningATurnSubmenuChangesNothingAndOffersTheAngleForFreeTurns)
{
    TDraht* a = Rechteck({1000, 1000, 2000, 1500});
    Waehle({a});
    // Clearing the modified flag first means any change caused by opening the menu would show up
    // below.
    P->geaendert = false;
    for (const char* menuName : {"Drehen1", "Rotieren1"}) {
        SCOPED_TRACE(menuName);
        const size_t schritte = P->Undoliste.size();
        QMenu* menu = Eintrag(menuName)->menu();
        ASSERT_TRUE(menu);
        // Showing the menu runs whatever the menu does just before it appears.
        menu->popup({0, 0});
        menu->close();
        // Closing the project must not ask to save a look at a menu.
        EXPECT_EQ(P->Undoliste.size(), schritte);
        EXPECT_FALSE(P->geaendert);
        // Both angle items follow whether the board can turn the selection freely. The expectation
        // after the loop requires that it can for one rectangle.
        EXPECT_EQ(Eintrag("Winkel1")->isEnabled(), P->KannsteFreiRotieren());
        EXPECT_EQ(Eintrag("Winkeleingeben1")->isEnabled(), P->KannsteFreiRotieren());
    }
    EXPECT_TRUE(Eintrag("Winkel1")->isEnabled());
}

TEST_F(BefehleTest, TheAngleDialogTurnsByItsNumberEitherWay)
{
    Rechteck({1000, 1000, 2000, 1500});
    Waehle({Objekt(0)});
    // Undo makes the object anew, unselected.
    auto zurueck = [&] {
        P->Undo();
        Waehle({Objekt(0)});
    };
    // Records the first object's bytes after a quarter turn, then undoes it. The result is the
    // reference that the dialog cases must reproduce.
    auto gedrehtUm = [&](const char* control) {
        Ausloesen(control);
        const QByteArray r = Satz();
        zurueck();
        return r;
    };
    const QByteArray rechts = gedrehtUm("N90rechts2");
    const QByteArray links = gedrehtUm("N90links2");
    // Taken after both undos, so this is the rectangle as it was first laid.
    const QByteArray ungedreht = Satz();
    // Beyond every floating-point number.
    const std::string riesig(400, '9');
    ASSERT_NE(rechts, links);
    ASSERT_NE(rechts, ungedreht);
    // Richtung is the combo position: 0 gives the same record as a right turn and 1 the same as a
    // left turn. Ok chooses whether the dialog is confirmed.
    struct {
        const char* Control;
        const char* Winkel;
        int Richtung;
        bool Ok;
        QByteArray Soll;
    } const faelle[] = {
        {"Winkel1", "90", 0, true, rechts},
        {"Winkeleingeben1", "90", 1, true, links},
        {"Winkel1", "90,0", 1, true, links},
        {"Winkel1", "kein Winkel", 0, true, ungedreht},
        {"Winkel1", riesig.c_str(), 0, true, ungedreht},
        {"Winkel1", "90", 0, false, ungedreht},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.Winkel) + (f.Ok ? " OK" : " cancelled"));
        P->geaendert = false;
        const size_t schritte = P->Undoliste.size();
        Dialog->Arm(
            [&] {
                // The caption is built from the translated word, so the row is found in whichever
                // language is active.
                Zeile(Translate(QStringLiteral("Winkel")) + QStringLiteral(" [°]"), QString::fromUtf8(f.Winkel));
                Auswahl(Translate(QStringLiteral("Richtung")), f.Richtung);
            },
            f.Ok);
        Ausloesen(f.Control);
        EXPECT_EQ(Satz(), f.Soll) << FirstDifference(Satz(), f.Soll);
        // The rotation dialog carries help context 11000, whichever control opened it.
        EXPECT_EQ(Dialog->Dlg.HelpContext, 11000);
        // A turn is one step; no turn is none, and the board stays unchanged.
        const bool gedreht = f.Soll != ungedreht;
        EXPECT_EQ(P->Undoliste.size(), schritte + (gedreht ? 1 : 0));
        EXPECT_EQ(P->geaendert, gedreht);
        if (gedreht)
            zurueck();
    }
    // Read from the last dialog the runner showed; every case used the same dialog.
    EXPECT_EQ(Dialog->Caption, QStringLiteral("Drehen"));
    EXPECT_EQ(Dialog->Rows, (QStringList{QStringLiteral("Winkel [°]"), QStringLiteral("Richtung")}));
}

// ---- Alignment ----------------------------------------------------------------------

TEST_F(BefehleTest, AligningSeveralObjectsMatchesTheLastSelectedOnOneAxis)
{
    struct {
        const char* Item;
        const char* Knopf;
        int32_t (*Wert)(const TRect&);
        // Tells which coordinate must stay unchanged: y when the aligned value is along x, and x
        // otherwise.
        bool Waagerecht;  // the tag moves along x
    } const faelle[] = {
        {"Links1", "ar_links", [](const TRect& r) { return r.Left; }, true},
        {"MitteSenkrecht1", "ar_hMitte", MitteX, true},
        {"Rechts1", "ar_rechts", [](const TRect& r) { return r.Right; }, true},
        {"Oben1", "ar_oben", [](const TRect& r) { return r.Top; }, false},
        {"Mittewaagerecht1", "ar_vMitte", MitteY, false},
        {"Unten1", "ar_unten", [](const TRect& r) { return r.Bottom; }, false},
    };
    for (const auto& f : faelle)
        for (const char* control : {f.Item, f.Knopf}) {
            SCOPED_TRACE(control);
            Leeren();
            // Odd extents: the centres are halved toward zero.
            TDraht* a = Rechteck({1000, 1000, 2001, 1501});
            TDraht* b = Rechteck({3000, 2000, 3400, 2900});
            TDraht* c = Rechteck({5000, 3000, 6777, 3333});
            // c is selected last, so its bounds are the reference the other two are moved to.
            Waehle({a, b, c});
            const TRect bezug = Umfang(c);
            const TRect alt[] = {Umfang(a), Umfang(b)};
            const QByteArray vorher = Block();
            Ausloesen(control);
            EXPECT_EQ(P->Undoliste.size(), 1u);
            for (int i = 0; i < 2; ++i) {
                const TRect r = Umfang(i == 0 ? a : b);
                EXPECT_EQ(f.Wert(r), f.Wert(bezug)) << i;
                // The other axis stays.
                EXPECT_EQ(f.Waagerecht ? r.Top : r.Left, f.Waagerecht ? alt[i].Top : alt[i].Left) << i;
            }
            // The reference object itself does not move.
            EXPECT_EQ(Umfang(c), bezug);
            Form->DoMenues();
            Form->Rckgngig1->trigger();
            EXPECT_EQ(Block(), vorher);
        }
}

TEST_F(BefehleTest, AligningOneObjectPutsTheTaggedEdgeOnTheHoleGrid)
{
    // The hole grid has a pitch of 254 from this origin on both axes.
    const int32_t ox = P->LochUrsprung.X, oy = P->LochUrsprung.Y;
    struct {
        const char* Item;
        int32_t (*Wert)(const TRect&);
        bool Waagerecht;
    } const faelle[] = {
        {"Links1", [](const TRect& r) { return r.Left; }, true},
        {"MitteSenkrecht1", MitteX, true},
        {"Rechts1", [](const TRect& r) { return r.Right; }, true},
        {"Oben1", [](const TRect& r) { return r.Top; }, false},
        {"Mittewaagerecht1", MitteY, false},
        {"Unten1", [](const TRect& r) { return r.Bottom; }, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Item);
        Leeren();
        // Odd coordinates off the grid make sure the aligned edge really has to move onto a hole.
        TDraht* a = Rechteck({1030, 1110, 2047, 1611});
        Waehle({a});
        const TRect alt = Umfang(a);
        EinSchritt([&] { Ausloesen(f.Item); }, f.Item);
        P->Redo();
        const TRect r = Umfang(Objekt(0));
        const int32_t wert = f.Wert(r) - (f.Waagerecht ? ox : oy);
        // C++ % keeps the sign of the dividend, so the remainder is folded into 0..253. For
        // example, -100 becomes 154, and only exact multiples give 0.
        EXPECT_EQ(((wert % 254) + 254) % 254, 0) << f.Wert(r);
        // The edge goes to the nearest grid line, so it moves at most half a pitch, 127.
        EXPECT_LE(std::abs(f.Wert(r) - f.Wert(alt)), 127);
        EXPECT_EQ(f.Waagerecht ? r.Top : r.Left, f.Waagerecht ? alt.Top : alt.Left);
        // Only the position along the chosen axis changes; the extent along the other axis is
        // unchanged.
        EXPECT_EQ(f.Waagerecht ? r.Bottom - r.Top : r.Right - r.Left,
                  f.Waagerecht ? alt.Bottom - alt.Top : alt.Right - alt.Left);
    }
}

// ---- Nodes ----------------------------------------------------------------------------

TEST_F(BefehleTest, NodeMenuAddsAndRemovesTheVertexItWasOpenedOn)
{
    struct {
        const char* Item;
        std::vector<TPoint> Linie;
        // The index of the vertex the node menu is taken to be opened on.
        int Knoten;
        std::vector<TPoint> Soll;  // empty: the line is gone
    } const faelle[] = {
        {"Knotenhinzufgen1", {{1000, 1000}, {2001, 1000}, {2001, 3001}}, 0, {{1000, 1000}, {1500, 1000}, {2001, 1000}, {2001, 3001}}},
        {"Knotenhinzufgen1", {{1000, 1000}, {2001, 1000}, {2001, 3001}}, 2, {{1000, 1000}, {2001, 1000}, {2001, 2000}, {2001, 3001}}},
        {"Knotenhinzufgen1", {{1000, 1000}, {-1001, 1000}}, 1, {{1000, 1000}, {0, 1000}, {-1001, 1000}}},
        {"Knotenlschen1", {{1000, 1000}, {2000, 1000}, {2000, 3000}}, 1, {{1000, 1000}, {2000, 3000}}},
        {"Knotenlschen1", {{1000, 1000}, {2000, 1000}}, 0, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Item + std::to_string(f.Knoten));
        Leeren();
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btLine;
        for (TPoint p : f.Linie)
            d->PunktListe.Add(p);
        TDraht* linie = Lege(*P, std::move(d));
        Waehle({linie});
        // These stand in for the hovered vertex that a mouse move would otherwise record.
        // KnotenPunkt points into the wire's own list.
        P->KnotenDraht = linie;
        P->KnotenPunkt = linie->PunktListe[f.Knoten];
        EinSchritt([&] { Ausloesen(f.Item); }, f.Item);
        P->Redo();
        if (f.Soll.empty()) {
            EXPECT_TRUE(P->BauteilListe.empty());
        } else {
            ASSERT_EQ(P->BauteilListe.size(), 1u);
            EXPECT_EQ(dynamic_cast<TDraht*>(P->BauteilListe[0].get())->PunktListe.Punkte(), f.Soll);
        }
    }
}

TEST_F(BefehleTest, RightClickOnAVertexOpensTheNodeMenuWhoseItemAddsANode)
{
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // A zoom of 1.0 makes BildSchirmPos give the pixel used for the events below.
    P->SetZoom(1.0);
    TDraht* linie = Linie({{1000, 1000}, {3000, 1000}, {3000, 3000}});
    Waehle({linie});
    const TPoint v = P->BildSchirmPos({1000, 1000});
    const QPoint pixel(v.X, v.Y);
    // The move alone makes the board record the vertex under the pointer, as the assertion after
    // it requires.
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(pixel), QPointF(P->mapToGlobal(pixel)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(P, &bewegung);
    ASSERT_EQ(P->KnotenPunkt, linie->PunktListe[0]);
    QTest::mousePress(P, Qt::RightButton, {}, pixel);
    QTest::mouseRelease(P, Qt::RightButton, {}, pixel);
    // A right click on a vertex opens the node menu rather than the object menu.
    ASSERT_TRUE(Form->KnotenPopup->isVisible());
    EXPECT_FALSE(Form->BauteilMenu->isVisible());
    QAction* item = Eintrag("Knotenhinzufgen1");
    // The item is clicked at its own place in the shown menu, as the user would click it.
    QTest::mouseClick(Form->KnotenPopup, Qt::LeftButton, {}, Form->KnotenPopup->actionGeometry(item).center());
    // The new node is at (1000 + 3000) / 2 = 2000, between the first two vertices.
    EXPECT_EQ(linie->PunktListe.Punkte(), (std::vector<TPoint>{{1000, 1000}, {2000, 1000}, {3000, 1000}, {3000, 3000}}));
    EXPECT_EQ(P->Undoliste.size(), 1u);
}

TEST_F(BefehleTest, NodeCommandsFollowThePreRotationListAndIgnoreAStrangeVertex)
{
    TDraht* linie = Linie({{1000, 1000}, {2000, 1000}, {2000, 2000}});
    // Keeps the list as it was before any rotation; both node commands must change that list in
    // the same way.
    linie->OriginalMerken();
    ASSERT_TRUE(linie->OriginalListe);
    Waehle({linie});
    P->KnotenDraht = linie;
    P->KnotenPunkt = linie->PunktListe[1];
    Ausloesen("Knotenhinzufgen1");
    EXPECT_EQ(linie->OriginalListe->Punkte(), linie->PunktListe.Punkte());
    Ausloesen("Knotenlschen1");
    // The add and then the delete bring the line back to its three vertices.
    EXPECT_EQ(linie->PunktListe.Count(), 3);
    EXPECT_EQ(linie->OriginalListe->Punkte(), linie->PunktListe.Punkte());
    // A vertex that is not the wire's: nothing, not even an undo step.
    TPoint fremd{0, 0};
    P->KnotenDraht = linie;
    // An address that is not in the wire's list, so neither command finds it.
    P->KnotenPunkt = &fremd;
    const size_t schritte = P->Undoliste.size();
    Ausloesen("Knotenlschen1");
    Ausloesen("Knotenhinzufgen1");
    EXPECT_EQ(P->Undoliste.size(), schritte);
    EXPECT_EQ(linie->PunktListe.Count(), 3);
}

// ---- Components --------------------------------------------------------------------

TEST_F(BefehleTest, DefiningThreeObjectsMakesANumberedComponentInOneUndoStep)
{
    TDraht* a = Rechteck({1000, 1000, 2000, 1500});
    TDraht* b = Rechteck({3000, 1000, 4000, 1500});
    TDraht* c = Rechteck({5000, 1000, 6000, 1500});
    // An existing R# component with number 4. The new component takes 5, the number after it.
    Gruppe({7000, 1000, 8000, 1500}, QStringLiteral("R#"))->KennNr = 4;
    Waehle({a, b, c});
    const QByteArray vorher = Block();
    Dialog->Arm([&] {
        Zeile(QStringLiteral("Name"), QStringLiteral("Widerstand"));
        Zeile(QStringLiteral("Beschreibung"), QStringLiteral("Kohleschicht"));
        Zeile(QStringLiteral("Kennung"), QStringLiteral("R#"));
        Zeile(QStringLiteral("Wert/Typ"), QStringLiteral("4k7"));
    });
    Ausloesen("Definieren1");
    EXPECT_EQ(Dialog->Caption, QStringLiteral("Bauteil"));
    EXPECT_EQ(Dialog->Dlg.HelpContext, 17000);
    // The rows are recorded in the order the component dialog shows them.
    EXPECT_EQ(Dialog->Rows, (QStringList{"Name", "Beschreibung", "Kennung", "Wert/Typ", "Erscheint in Stückliste"}));
    // The three rectangles become one group at the end, after the existing component.
    ASSERT_EQ(P->BauteilListe.size(), 2u);
    TGruppe* g = AsGruppe(P->BauteilListe.back().get());
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->istBauteil);
    EXPECT_EQ(g->GruppenListe.size(), 3u);
    EXPECT_EQ(g->GetName(), QStringLiteral("Widerstand"));
    EXPECT_EQ(g->BeschreibungW, QStringLiteral("Kohleschicht"));
    EXPECT_EQ(g->Typ, QStringLiteral("4k7"));
    EXPECT_EQ(g->Kennung, QStringLiteral("R#"));
    EXPECT_EQ(g->KennNr, 5);
    // The components-list row was not touched, so this is its default.
    EXPECT_TRUE(g->InSListAufnehmen);
    EXPECT_EQ(P->Undoliste.size(), 1u);
    Form->Rckgngig1->trigger();
    EXPECT_EQ(Block(), vorher);
}

TEST_F(BefehleTest, CancellingTheComponentDialogLeavesTheSelectionAsItWas)
{
    // Three loose objects stay loose and in place in the drawing order.
    TDraht* a = Rechteck({1000, 1000, 2000, 1500});
    TDraht* b = Rechteck({3000, 1000, 4000, 1500});
    // An unselected rectangle between b and c. The unchanged bytes show the order was left as it
    // was.
    Rechteck({5000, 1000, 6000, 1500});
    TDraht* c = Rechteck({7000, 1000, 8000, 1500});
    Waehle({a, b, c});
    const QByteArray vorher = Block();
    Dialog->Arm({}, false);
    Ausloesen("Definieren1");
    EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
    EXPECT_TRUE(P->Undoliste.empty());
    // Cancelling leaves all three objects selected.
    EXPECT_EQ(P->SelectedObjects.size(), 3u);
    // A plain group stays a plain group.
    Leeren();
    TGruppe* g = Gruppe({1000, 1000, 2000, 1500});
    Waehle({g});
    Dialog->Arm({}, false);
    Ausloesen("Definieren1");
    EXPECT_FALSE(g->istBauteil);
    EXPECT_TRUE(P->Undoliste.empty());
}

TEST_F(BefehleTest, ADissolvedComponentsDataAreTheNextDefinitionsProposal)
{
    TGruppe* bauteil = Gruppe({1000, 1000, 2000, 1500}, QStringLiteral("C#"));
    bauteil->Typ = QStringLiteral("100n");
    bauteil->InSListAufnehmen = false;
    bauteil->SetName(QStringLiteral("Kondensator"));
    Waehle({bauteil});
    // Dissolving is one step, and undo restores the component exactly.
    EinSchritt([&] { Ausloesen("Definitionaufheben1"); }, "Definitionaufheben1");
    P->Redo();
    ASSERT_EQ(P->BauteilListe.size(), 1u);
    EXPECT_FALSE(AsGruppe(P->BauteilListe[0].get()));
    // The window keeps the dissolved component's data in TempGruppe.
    EXPECT_EQ(Form->TempGruppe->Typ, QStringLiteral("100n"));

    // A plain group defined is offered them, and OK is one undo step.
    TGruppe* g = Gruppe({3000, 1000, 4000, 1500});
    Waehle({g});
    QString vorschlag;
    Dialog->Arm([&] {
        // Reads what the dialog proposes, before any row is changed.
        auto* e = qobject_cast<TEditPropEditor*>(Dialog->Dlg.PropScrollBox->PropByName("Wert/Typ")->Editor.data());
        vorschlag = e->Edit->text();
    });
    EinSchritt([&] { Ausloesen("Definieren1"); }, "Definieren1");
    EXPECT_EQ(vorschlag, QStringLiteral("100n"));
    P->Redo();
    // The freed rectangle stays at index 0, and the newly defined group is appended after it.
    TGruppe* bauteil2 = AsGruppe(Objekt(1));
    ASSERT_TRUE(bauteil2);
    EXPECT_TRUE(bauteil2->istBauteil);
    EXPECT_EQ(bauteil2->Kennung, QStringLiteral("C#"));
    EXPECT_FALSE(bauteil2->InSListAufnehmen);
    // No other C# component is on the board, so numbering starts at 1.
    EXPECT_EQ(bauteil2->KennNr, 1);
}

TEST_F(BefehleTest, TheComponentDialogSpeaksEnglish)
{
    // Index 1 selects English captions for the dialog.
    LanguageIndex = 1;
    TDraht* a = Rechteck({1000, 1000, 2000, 1500});
    TDraht* b = Rechteck({3000, 1000, 4000, 1500});
    Waehle({a, b});
    Dialog->Arm({}, false);
    Ausloesen("Definieren1");
    EXPECT_EQ(Dialog->Caption, QStringLiteral("Component"));
    EXPECT_EQ(Dialog->Rows,
              (QStringList{"Name", "Description", "Identifier", "Value/Type", "Appears in components list"}));
}

TEST_F(BefehleTest, RenumberingCountsEachIdentifierFromOneInOneUndoStep)
{
    TGruppe* r1 = Gruppe({1000, 1000, 2000, 1500}, QStringLiteral("R#"));
    TGruppe* c1 = Gruppe({3000, 1000, 4000, 1500}, QStringLiteral("C#"));
    TGruppe* r2 = Gruppe({5000, 1000, 6000, 1500}, QStringLiteral("R#"));
    r1->KennNr = 7;
    c1->KennNr = 3;
    r2->KennNr = 2;
    Form->DoMenues();
    EinSchritt([&] { Ausloesen("NeuNummerieren"); }, "NeuNummerieren");
    P->Redo();
    // Numbering goes by drawing order, per identifier: r1 becomes R1, c1 becomes C1 and r2 becomes
    // R2. The old numbers 7, 3 and 2 play no part.
    const int32_t soll[] = {1, 1, 2};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(AsGruppe(Objekt(i))->KennNr, soll[i]) << i;
}

// ---- Pop-up preparation and help ------------------------------------------------------

TEST_F(BefehleTest, ObjectMenuOffersWhatTheSelectionAllows)
{
    TDraht* a = Rechteck({1000, 1000, 2000, 1500});
    TDraht* b = Rechteck({3000, 1000, 4000, 1500});
    TGruppe* g = Gruppe({5000, 1000, 6000, 1500});
    // These items need some selection, one object or more.
    const QStringList auswahlAbhaengig{"Ausschneiden2", "Duplizieren", "Kopieren", "Lschen2",
                                       "Rotieren1",     "nachvornesetzen3", "nachhintensetzen3"};
    struct {
        std::vector<TBauteil*> Auswahl;
        bool Ablage;
        bool Einer, Gruppieren, Aufheben, Bibliothek;
    } const faelle[] = {
        {{}, false, false, false, false, false},
        {{}, true, false, false, false, false},
        {{a}, false, true, false, false, false},
        {{a, b}, false, true, true, false, true},
        {{g}, true, true, false, true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Auswahl.size());
        P->AllesMarkieren(false);
        for (TBauteil* o : f.Auswahl)
            P->BtMarkieren(o, true, false);
        // This flag is global state, so it is reset after the loop to keep it from reaching later
        // tests.
        AblageGefuellt = f.Ablage;
        Form->BauteilMenu->popup({0, 0});
        Form->BauteilMenu->close();
        for (const QString& name : auswahlAbhaengig)
            EXPECT_EQ(Eintrag(name.toLatin1().constData())->isEnabled(), f.Einer) << name.toStdString();
        EXPECT_EQ(Eintrag("Einfgen")->isEnabled(), f.Ablage);
        EXPECT_EQ(Eintrag("Gruppebilden1")->isEnabled(), f.Gruppieren);
        EXPECT_EQ(Eintrag("Gruppeaufheben1")->isEnabled(), f.Aufheben);
        EXPECT_EQ(Eintrag("zurBibliothekhinzufgen2")->isEnabled(), f.Bibliothek);
    }
    AblageGefuellt = false;
}

TEST_F(BefehleTest, BoardDeleteIsOfferedOnlyWithASecondBoard)
{
    for (int boards : {1, 2}) {
        // Duplicating adds the second board, and the check is then repeated with two.
        if (boards == 2)
            Form->Platineduplizieren1Click();
        Form->TabPopupMenu->popup({0, 0});
        Form->TabPopupMenu->close();
        EXPECT_EQ(Form->Platinelschen1->isEnabled(), boards > 1);
        Form->Platine2->popup({0, 0});
        Form->Platine2->close();
        EXPECT_EQ(Form->Lschen3->isEnabled(), boards > 1);
    }
}

TEST_F(BefehleTest, HelpOpensTheMainTopicUnlessThePointerIsConfined)
{
    QStringList geoeffnet;
    // URLs are recorded here instead of opened, so the test can check what help would open.
    seams().OpenUrl = [&](const QString& url) {
        geoeffnet << url;
        return true;
    };
    // Help pages are looked up under the test's own folder.
    SetKnownFolderOverride(KnownFolder::ShippedData, Home.File(QStringLiteral("shipped")));
    const QString seite = HelpPage(2000);
    // An empty file at the main topic's page path is enough for it to be found.
    QDir().mkpath(QFileInfo(seite).path());
    QFile datei(seite);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // While the pointer is held inside the board, help opens nothing.
    P->CursorIsClipped = true;
    Ausloesen("Bedienungsanleitung1");
    EXPECT_TRUE(geoeffnet.isEmpty());
    P->CursorIsClipped = false;
    Ausloesen("Bedienungsanleitung1");
    ASSERT_EQ(geoeffnet.size(), 1);
    // The main topic is page 2000 of the German help.
    EXPECT_TRUE(geoeffnet[0].endsWith(QStringLiteral("/Help/de/2000.html"))) << geoeffnet[0].toStdString();
    EXPECT_EQ(Eintrag("Bedienungsanleitung1")->shortcut(), QKeySequence(Qt::Key_F1));
}

}  // namespace
