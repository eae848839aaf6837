// The object tree beside the board: it lists the board's objects after
// every kind of edit, selects, reorders, groups and moves them by real
// clicks and drops, and does what the menu commands do.
#include "app/Dlg_Objektliste.h"
#include "app/MainWindowSupport.h"

#include "board/PlatineTestSupport.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Translator.h"

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <functional>

namespace {

using TListe = std::vector<std::unique_ptr<TBauteil>>;

// Fixture with a started main window, an object tree and a default properties dialog. The form is
// shown and exposed at zoom 1.0, and the tree is made visible through the Objektliste1 menu item
// before each test.
class ObjektlisteTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
        // AblageGefuellt is global; it is reset at both ends so no test starts with another's
        // value.
        AblageGefuellt = false;
        Form = Starte();
        // Both are Qt children of Form, so Form.reset in TearDown frees them together with it.
        Objektliste = new TObjektliste(Form.get());
        Default_Dlg = new TDefault_Dlg(Form.get());
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        // Pending show and layout events run before the zoom is set and the tree is toggled.
        QCoreApplication::processEvents();
        Form->Platine->SetZoom(1.0);
        Eintrag("Objektliste1")->trigger();
        ASSERT_TRUE(Objektliste->isVisible());
    }
    void TearDown() override
    {
        Form.reset();
        Default_Dlg = nullptr;
        AblageGefuellt = false;
        MainWindowTest::TearDown();
    }

    TPlatine& P() { return *Form->Platine; }
    TVTree* Baum() { return Objektliste->VTree; }
    // Looks the item up by object name in Form->Controls; an unknown name, or a control that is no
    // QAction, gives nullptr.
    QAction* Eintrag(const char* name) { return qobject_cast<QAction*>(Form->Controls.value(QLatin1String(name))); }
    // Opens the item's menu, which brings its states up to date, and picks it.
    void Ausloesen(const char* name)
    {
        QAction* item = Eintrag(name);
        if (auto* menu = item ? qobject_cast<QMenu*>(item->parent()) : nullptr)
            emit menu->aboutToShow();
        // Checked after the menu's update, so a command that is disabled for the current selection
        // fails the test instead of silently doing nothing.
        ASSERT_TRUE(item && item->isEnabled()) << name;
        item->trigger();
    }

    // ---- Objects ----
    std::unique_ptr<TBauteil> Linie(const QString& name, int32_t y)
    {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btLine;
        d->SetStiftBreite(50);
        // The line runs 2000 across and 500 down from y; the callers space y by 1000, so no two
        // lines overlap.
        d->PunktListe.Add({1000, y});
        d->PunktListe.Add({3000, y + 500});
        d->SetName(name);
        d->SetParent(&P());
        d->setBMusage(&P().BitmapUsage);
        return d;
    }
    std::unique_ptr<TGruppe> Gruppe(const QString& name, std::vector<std::unique_ptr<TBauteil>> glieder)
    {
        auto g = std::make_unique<TGruppe>();
        g->fName = name;
        g->SetParent(&P());
        for (auto& m : glieder) {
            // Members are flagged as grouped before they are added, as the board expects of group
            // members; the drop test checks this flag.
            m->istInGruppe = true;
            g->add(std::move(m));
        }
        return g;
    }
    // Lays the objects on an empty board without undo steps and shows them.
    void Aufbau(std::vector<std::unique_ptr<TBauteil>> objekte)
    {
        P().AllesMarkieren(false);
        P().deleteAll();
        // The undo and redo lists are emptied after deleteAll, so a test that counts Undoliste
        // sees only its own steps.
        P().Undoliste.clear();
        P().RedoListe.clear();
        for (auto& b : objekte)
            Lege(P(), std::move(b));
        // The tree is refilled for the new board contents; without this the tree would still list
        // the freed objects.
        Form->UpdateObjektListe();
    }
    // a, b, c and the group G of m and n.
    void Standard()
    {
        std::vector<std::unique_ptr<TBauteil>> o;
        o.push_back(Linie("a", 1000));
        o.push_back(Linie("b", 2000));
        o.push_back(Linie("c", 3000));
        std::vector<std::unique_ptr<TBauteil>> g;
        g.push_back(Linie("m", 4000));
        g.push_back(Linie("n", 5000));
        o.push_back(Gruppe("G", std::move(g)));
        Aufbau(std::move(o));
    }
    // The object of this name at any depth.
    TBauteil* Objekt(const QString& name)
    {
        // Searches depth-first through groups; if names repeat, the last match in that order wins,
        // and a miss fails the test and returns nullptr.
        TBauteil* gefunden = nullptr;
        std::function<void(TListe&)> suche = [&](TListe& l) {
            for (auto& m : l) {
                if (m->GetName() == name)
                    gefunden = m.get();
                if (TGruppe* g = AsGruppe(m.get()))
                    suche(g->GruppenListe);
            }
        };
        suche(P().BauteilListe);
        EXPECT_TRUE(gefunden) << name.toStdString();
        return gefunden;
    }
    // The board in drawing order: names, a group's members in brackets.
    QString Ordnung()
    {
        // Walks the lists in their own order. Standard() gives "a b c G(m n)", and an empty group
        // gives "G()".
        std::function<QString(TListe&)> reihe = [&](TListe& l) {
            QStringList s;
            for (auto& m : l) {
                TGruppe* g = AsGruppe(m.get());
                s << (g ? g->fName + "(" + reihe(g->GruppenListe) + ")" : m->GetName());
            }
            return s.join(' ');
        };
        return reihe(P().BauteilListe);
    }

    // ---- The tree ----
    // What the tree must show: the visible objects front-most first, the
    // members of a group under it, each by its object.
    QStringList Soll()
    {
        // Walks each list from its back, so the last object in a list comes first. Hidden objects
        // are skipped together with their members, and istZweipol groups list no members. Each
        // line is one dash per depth plus the object's address in hex. Standard() gives G, -n, -m,
        // c, b, a.
        QStringList s;
        std::function<void(TListe&, int)> reihe = [&](TListe& l, int tiefe) {
            for (auto it = l.rbegin(); it != l.rend(); ++it) {
                if (!(*it)->Visible())
                    continue;
                s << QString(tiefe, '-') + QString::number(quintptr(it->get()), 16);
                if (TGruppe* g = AsGruppe(it->get()); g && !g->istZweipol())
                    reihe(g->GruppenListe, tiefe + 1);
            }
        };
        reihe(P().BauteilListe, 0);
        return s;
    }
    QStringList Ist()
    {
        QStringList s;
        // Builds the same form from the tree in preorder, with each entry's depth counted through
        // its parents and its address taken from UserRole. So Ist() == Soll() means the same
        // objects, order and nesting.
        for (QTreeWidgetItemIterator it(Baum()); *it; ++it) {
            int tiefe = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++tiefe;
            s << QString(tiefe, '-') + QString::number(quintptr((*it)->data(0, Qt::UserRole).value<void*>()), 16);
        }
        return s;
    }
    QTreeWidgetItem* Knoten(TBauteil* b)
    {
        for (QTreeWidgetItemIterator it(Baum()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).value<void*>() == static_cast<void*>(b))
                return *it;
        ADD_FAILURE() << "no entry";
        return nullptr;
    }
    std::vector<QTreeWidgetItem*> AlleKnoten()
    {
        std::vector<QTreeWidgetItem*> k;
        for (QTreeWidgetItemIterator it(Baum()); *it; ++it)
            k.push_back(*it);
        return k;
    }
    QPoint Stelle(TBauteil* b)
    {
        QTreeWidgetItem* item = Knoten(b);
        // Every ancestor is expanded first, since an entry under a collapsed parent has no row to
        // click.
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        Baum()->scrollToItem(item);
        // Deep entries begin beyond the view's right edge; their row is
        // still hit at the indent.
        const QPoint m = Baum()->visualItemRect(item).center();
        return {std::clamp(m.x(), 0, Baum()->viewport()->width() - 1), m.y()};
    }
    void Klicke(const QString& name, Qt::KeyboardModifiers tasten = {})
    {
        // A real click on the entry's row; with Ctrl held it adds to the selection instead of
        // replacing it.
        QTest::mouseClick(Baum()->viewport(), Qt::LeftButton, tasten, Stelle(Objekt(name)));
    }
    // Drag and drop onto the entry of the object, as the tree receives it.
    void Ablegen(const QString& name)
    {
        const QPoint p = Stelle(Objekt(name));
        QMimeData daten;
        // The mime data is empty, so what moves is the tree's current selection, not anything
        // carried by the drag.
        QDragEnterEvent hinein(p, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Baum()->viewport(), &hinein);
        QDragMoveEvent ueber(p, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Baum()->viewport(), &ueber);
        // A real drag drops only where the move was accepted, so a refused move fails here before
        // the drop.
        EXPECT_TRUE(ueber.isAccepted());
        QDropEvent ab(QPointF(p), Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Baum()->viewport(), &ab);
    }
    QStringList Gewaehlt()
    {
        QStringList s;
        // Sorted, so comparisons ignore the order of the selection.
        for (TBauteil* b : P().SelectedObjects)
            s << b->GetName();
        s.sort();
        return s;
    }

    // ---- The board ----
    void BrettKlick(TPoint brett, Qt::MouseButton knopf = Qt::LeftButton)
    {
        // Board coordinates are turned into screen coordinates at the fixture's zoom before the
        // real click.
        const TPoint v = P().BildSchirmPos(brett);
        MainWindowTest::Klicke(P(), {v.X, v.Y}, knopf);
    }
    // The board's file bytes; equal bytes mean an unchanged board, including order and grouping.
    QByteArray Block() { return BlockBytes(P(), StreamKind::File); }

    std::unique_ptr<TForm1> Form;
};

// The cases run in order on one board, each building on the last. Each must change the tree, and
// the tree must match the board afterwards.
TEST_F(ObjektlisteTest, ListsTheBoardsObjectsAfterEveryKindOfEdit)
{
    Standard();
    EXPECT_EQ(Ist(), Soll());
    struct Fall {
        const char* Was;
        std::function<void()> Tun;
    };
    const Fall faelle[] = {
        {"add",
         [&] {
             // The line tool takes two left clicks for the points and then the right clicks. The
             // board then holds Standard's four objects plus the new line.
             QTest::mouseClick(Form->LinieBtn, Qt::LeftButton);
             BrettKlick({1000, 6000});
             BrettKlick({3000, 6500});
             BrettKlick({3000, 6500}, Qt::RightButton);
             BrettKlick({3000, 6500}, Qt::RightButton);
             EXPECT_EQ(P().BauteilListe.size(), 5u);
         }},
        {"delete",
         [&] {
             Klicke("a");
             Ausloesen("Lschen1");
         }},
        {"group",
         [&] {
             // After a is deleted, the board holds b, c, G and the new line. Grouping b and c
             // leaves three objects: the new group, G and the line.
             Klicke("b");
             Klicke("c", Qt::ControlModifier);
             Ausloesen("Gruppieren1");
             EXPECT_EQ(P().BauteilListe.size(), 3u);
         }},
        {"ungroup",
         [&] {
             Klicke("G");
             Ausloesen("Gruppierungaufheben1");
         }},
        {"reorder",
         [&] {
             // n is top-level after the ungrouping above. Nachhintensetzen1 puts it at the front
             // of the list, the first one drawn.
             Klicke("n");
             Ausloesen("Nachhintensetzen1");
             EXPECT_EQ(P().BauteilListe.front()->GetName(), "n");
         }},
        {"undo", [&] { Ausloesen("Rckgngig1"); }},
        {"paste",
         [&] {
             Klicke("n");
             Ausloesen("Kopieren1");
             Ausloesen("Einfgen1");
             BrettKlick({7000, 7000});
         }},
        {"board switch",
         [&] {
             // Duplizieren2 makes a copy board and switches to it, and the tree follows. Clicking
             // tab 0 and then tab 1 switches back and forth, and the tree must follow each switch.
             TPlatine* erste = Form->Platine;
             Ausloesen("Duplizieren2");
             TPlatine* kopie = Form->Platine;
             ASSERT_NE(kopie, erste);
             EXPECT_EQ(Objektliste->Platine(), kopie);
             EXPECT_EQ(Ist(), Soll());
             for (TPlatine* ziel : {erste, kopie}) {
                 const int tab = ziel == erste ? 0 : 1;
                 QTest::mouseClick(Form->Tabset, Qt::LeftButton, {}, Form->Tabset->tabRect(tab).center());
                 ASSERT_EQ(Form->Platine, ziel);
                 EXPECT_EQ(Objektliste->Platine(), ziel);
                 EXPECT_EQ(Ist(), Soll());
             }
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Was);
        const QStringList vorher = Ist();
        f.Tun();
        EXPECT_NE(Ist(), vorher);
        EXPECT_EQ(Ist(), Soll());
    }
}

// Each command runs twice from the same start: once with the selection made by clicks in the tree,
// and once, after undo, with the tree hidden and the same objects marked on the board. Both runs
// must leave identical file bytes.
TEST_F(ObjektlisteTest, CommandsThroughTheTreeChangeTheBoardAsTheMenuDoes)
{
    struct Fall {
        const char* Befehl;
        QStringList Auswahl;
    };
    const Fall faelle[] = {
        {"Gruppieren1", {"a", "c"}},
        {"Gruppierungaufheben1", {"G"}},
        {"Nachvornesetzen1", {"a", "b"}},
        {"Nachhintensetzen1", {"G", "c"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Befehl);
        Standard();
        const QByteArray anfang = Block();
        Klicke(f.Auswahl[0]);
        for (const QString& name : f.Auswahl.mid(1))
            Klicke(name, Qt::ControlModifier);
        ASSERT_EQ(Gewaehlt(), f.Auswahl);
        Ausloesen(f.Befehl);
        const QByteArray imBaum = Block();
        EXPECT_NE(imBaum, anfang);
        EXPECT_EQ(Ist(), Soll());
        // Undo must restore the exact starting bytes, so the second run starts from the same
        // board.
        Ausloesen("Rckgngig1");
        EXPECT_EQ(Block(), anfang);

        Eintrag("Objektliste1")->trigger();
        ASSERT_FALSE(Objektliste->isVisible());
        P().AllesMarkieren(false);
        for (const QString& name : f.Auswahl)
            P().BtMarkieren(Objekt(name), true, false);
        Form->DoMenues();
        Ausloesen(f.Befehl);
        EXPECT_EQ(Block(), imBaum) << FirstDifference(Block(), imBaum);
        // The tree is shown again so the next case's clicks find it.
        Eintrag("Objektliste1")->trigger();
        ASSERT_TRUE(Objektliste->isVisible());
    }
}

// The commands act inside the list that holds the selected entry. m moved to the front stays in G
// as G(n m), while b moved to the front ends last in the top-level list. Grouping m and n makes a
// group inside G. Each is one undo step.
TEST_F(ObjektlisteTest, ArrangingActsOnTheListThatHoldsTheSelectedEntry)
{
    struct Fall {
        const char* Befehl;
        QStringList Auswahl;
        QString Danach;
    };
    const Fall faelle[] = {
        {"Nachvornesetzen1", {"m"}, "a b c G(n m)"},
        {"Nachhintensetzen1", {"n"}, "a b c G(n m)"},
        {"Nachvornesetzen1", {"b"}, "a c G(m n) b"},
        {"Gruppieren1", {"m", "n"}, "a b c G(" + QStringLiteral("(m n))")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Befehl);
        Standard();
        Klicke(f.Auswahl[0]);
        for (const QString& name : f.Auswahl.mid(1))
            Klicke(name, Qt::ControlModifier);
        Ausloesen(f.Befehl);
        EXPECT_EQ(Ordnung(), f.Danach);
        EXPECT_EQ(P().Undoliste.size(), 1u);
        EXPECT_EQ(Ist(), Soll());
    }
    // The group made inside G is a member of G, and ungrouping it there
    // gives G its members back.
    TGruppe* innen = AsGruppe(AsGruppe(Objekt("G"))->GruppenListe.back().get());
    ASSERT_TRUE(innen);
    // Named so Objekt can find it; the refill lets the tree show and click it under that name.
    innen->fName = "I";
    Form->UpdateObjektListe();
    EXPECT_TRUE(innen->istInGruppe);
    Klicke("I");
    Ausloesen("Gruppierungaufheben1");
    EXPECT_EQ(Ordnung(), "a b c G(m n)");
    EXPECT_TRUE(Objekt("m")->istInGruppe);
    EXPECT_EQ(Ist(), Soll());
}

TEST_F(ObjektlisteTest, DroppingMovesTheSelectionBehindTheTarget)
{
    // The selection is placed right after the target in the target's list, in list order. For
    // example, a and b dropped on m in G(m n) give G(m a b n), and a group left empty disappears.
    // A drop onto a selected object, or of a group into its own member, changes nothing.
    struct Fall {
        const char* Was;
        QStringList Auswahl;
        const char* Ziel;
        QString Danach;  // empty: nothing changes, no undo step
    };
    const Fall faelle[] = {
        {"into another group", {"a", "b"}, "m", "c G(m a b n)"},
        {"out of a group, which goes", {"m", "n"}, "b", "a b m n c"},
        {"within the list", {"c"}, "a", "a c b G(m n)"},
        {"onto a selected object", {"a", "b"}, "b", ""},
        {"a group into itself", {"G"}, "n", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Was);
        Standard();
        const QString anfang = Ordnung();
        Klicke(f.Auswahl[0]);
        for (const QString& name : f.Auswahl.mid(1))
            Klicke(name, Qt::ControlModifier);
        Ablegen(f.Ziel);
        EXPECT_EQ(Ordnung(), f.Danach.isEmpty() ? anfang : f.Danach);
        // A drop that changes something is exactly one undo step, and a refused one adds none.
        EXPECT_EQ(P().Undoliste.size(), f.Danach.isEmpty() ? 0u : 1u);
        EXPECT_EQ(Ist(), Soll());
        // Whatever moved is a member exactly where a group holds it, and
        // nothing on the board names a freed group.
        for (auto& b : P().BauteilListe)
            EXPECT_FALSE(b->istInGruppe) << b->GetName().toStdString();
        // Selecting the target alone and then everything must work on the new structure, and undo
        // must bring back the starting order.
        Klicke(f.Ziel);
        EXPECT_EQ(Gewaehlt(), QStringList{f.Ziel});
        Ausloesen("Allesauswhlen1");
        if (!f.Danach.isEmpty()) {
            Ausloesen("Rckgngig1");
            EXPECT_EQ(Ordnung(), anfang);
        }
    }
}

// Two chains of 200 groups: dropping the one into the innermost of the
// other would nest 400 deep. The drop is refused with the message of the
// group command; the board is as it was, with no step to undo, and it
// reads back from its file bytes.
TEST_F(ObjektlisteTest, ADropNestingDeeperThanGroupsMayIsRefused)
{
    // Each of the 200 rounds wraps the previous chain in a new group named name+i. The outermost
    // group is therefore name199, with the line named name 200 groups below it.
    const auto kette = [&](const QString& name, int32_t y) {
        std::unique_ptr<TBauteil> innen = Linie(name, y);
        for (int i = 0; i < 200; ++i) {
            std::vector<std::unique_ptr<TBauteil>> glied;
            glied.push_back(std::move(innen));
            innen = Gruppe(name + QString::number(i), std::move(glied));
        }
        return innen;
    };
    std::vector<std::unique_ptr<TBauteil>> o;
    o.push_back(kette("a", 1000));
    o.push_back(kette("b", 3000));
    Aufbau(std::move(o));
    const QByteArray vorher = Block();
    // a199 is the top of one chain, and b is the line at the bottom of the other. Boxen is cleared
    // so only the refusal message is compared.
    Klicke("a199");
    Boxen.clear();
    Ablegen("b");
    EXPECT_EQ(Block(), vorher);
    EXPECT_TRUE(P().Undoliste.empty());
    EXPECT_EQ(Boxen, QStringList{"Gruppe|Gruppen lassen sich höchstens 250 Ebenen tief ineinander schachteln."});
    TPlatine wieder;
    // The unchanged bytes must also read back into a fresh board and write out the same.
    ASSERT_NO_THROW(ReadBlock(wieder, vorher, StreamKind::File));
    EXPECT_EQ(BlockBytes(wieder, StreamKind::File), vorher);
}

TEST_F(ObjektlisteTest, ClicksSelectSiblingsOnTheBoardAndTheBoardsSelectionShows)
{
    Standard();
    Klicke("a");
    Klicke("c", Qt::ControlModifier);
    // Ctrl-clicks on entries of the same list add to the selection.
    EXPECT_EQ(Gewaehlt(), (QStringList{"a", "c"}));
    // An entry of another list starts a new selection.
    Klicke("m", Qt::ControlModifier);
    EXPECT_EQ(Gewaehlt(), QStringList{"m"});
    EXPECT_EQ(Baum()->selectedItems(), QList<QTreeWidgetItem*>{Knoten(Objekt("m"))});

    Klicke("a");
    Ausloesen("Allesauswhlen1");
    QStringList markiert;
    for (QTreeWidgetItem* item : Baum()->selectedItems())
        markiert << item->text(0).section(' ', 0, 0);
    markiert.sort();
    // Allesauswhlen1 selects the top-level objects only, and the tree marks exactly their entries.
    EXPECT_EQ(markiert, (QStringList{"G", "a", "b", "c"}));

    // While a drawing tool is on, the tree takes no clicks.
    QTest::mouseClick(Form->LinieBtn, Qt::LeftButton);
    // The tree's state is checked after Bearbeiten1's aboutToShow, where the menu states are
    // refreshed for the current tool.
    emit Form->Bearbeiten1->aboutToShow();
    EXPECT_FALSE(Baum()->isEnabled());
    QTest::mouseClick(Form->StandardBtn, Qt::LeftButton);
    emit Form->Bearbeiten1->aboutToShow();
    EXPECT_TRUE(Baum()->isEnabled());
}

// A component group shows its Kennung with '#' replaced by KennNr, then ": " and its description,
// so R#, 12 and Widerstand give "R12: Widerstand". Other groups show their name, and other objects
// show their name, a space and InfoString2.
TEST_F(ObjektlisteTest, EntryTextsAndTheWindowsTexts)
{
    auto bauteil = Gruppe("", {});
    bauteil->istBauteil = true;
    bauteil->Kennung = "R#";
    bauteil->KennNr = 12;
    bauteil->BeschreibungW = "Widerstand";
    bauteil->add(Linie("r", 1000));
    TGruppe* r = bauteil.get();
    std::vector<std::unique_ptr<TBauteil>> o;
    o.push_back(std::move(bauteil));
    o.push_back(Gruppe("Netz", {}));
    AsGruppe(o.back().get())->add(Linie("x", 2000));
    o.push_back(Linie("l", 3000));
    TBauteil* l = o.back().get();
    Aufbau(std::move(o));
    EXPECT_EQ(Knoten(r)->text(0), "R12: Widerstand");
    EXPECT_EQ(Knoten(Objekt("Netz"))->text(0), "Netz");
    EXPECT_EQ(Knoten(l)->text(0), "l " + l->InfoString2());

    EXPECT_EQ(Objektliste->windowTitle(), "Objektbaum");
    const char* const texte[] = {"Objektbaum", "Object treeview", "Treeview Objet"};
    // The window title stays fixed, while the caption label follows LanguageIndex through
    // SetzeSprache.
    for (int sprache = 0; sprache < 3; ++sprache) {
        LanguageIndex = sprache;
        Objektliste->SetzeSprache();
        EXPECT_EQ(Objektliste->Caption->text(), texte[sprache]);
    }
}

// Editing one object updates its entry in place, and a reorder moves the existing entries: the
// same item pointers come back in a new order.
TEST_F(ObjektlisteTest, EditingOneObjectKeepsEveryEntry)
{
    Standard();
    auto k = Gruppe("", {});
    k->istBauteil = true;
    k->Kennung = "IC#";
    k->KennNr = 1;
    k->BeschreibungW = "Timer";
    k->add(Linie("k", 6000));
    TGruppe* bauteil = k.get();
    Lege(P(), std::move(k));
    Form->UpdateObjektListe();
    const std::vector<QTreeWidgetItem*> vorher = AlleKnoten();

    // A double click opens the properties; a new description shows at once.
    QTimer::singleShot(0, Default_Dlg, [] {
        TProp* zeile = Default_Dlg->PropScrollBox->PropByName(Translate(QStringLiteral("Beschreibung")));
        ASSERT_TRUE(zeile);
        zeile->Editor->findChild<QLineEdit*>()->setText("Zeitgeber");
        QTest::mouseClick(Default_Dlg->OKBtn, Qt::LeftButton);
    });
    // The single click selects the component group, and the double click on it opens its
    // properties.
    QTest::mouseClick(Baum()->viewport(), Qt::LeftButton, {}, Stelle(bauteil));
    QTest::mouseDClick(Baum()->viewport(), Qt::LeftButton, {}, Stelle(bauteil));
    EXPECT_EQ(bauteil->BeschreibungW, "Zeitgeber");
    EXPECT_EQ(Knoten(bauteil)->text(0), "IC1: Zeitgeber");
    // The same item pointers in the same order: no entry was made anew for the edit.
    EXPECT_EQ(AlleKnoten(), vorher);

    // A refill after reordering moves the entries, it does not make them anew.
    Klicke("a");
    Ausloesen("Nachvornesetzen1");
    std::vector<QTreeWidgetItem*> danach = AlleKnoten();
    EXPECT_NE(danach, vorher);
    // Sorted, the pointers before and after the reorder are the same set, so the entries were
    // moved rather than rebuilt.
    std::sort(danach.begin(), danach.end());
    std::vector<QTreeWidgetItem*> alle = vorher;
    std::sort(alle.begin(), alle.end());
    EXPECT_EQ(danach, alle);
    EXPECT_EQ(Ist(), Soll());
}

TEST_F(ObjektlisteTest, TheMenuItemAndTheCloseButtonShowAndHideIt)
{
    Standard();
    Klicke("a");
    Eintrag("Objektliste1")->trigger();
    EXPECT_FALSE(Objektliste->isVisible());
    EXPECT_FALSE(Eintrag("Objektliste1")->isChecked());
    // Showing it again starts without a selection.
    Eintrag("Objektliste1")->trigger();
    EXPECT_TRUE(Objektliste->isVisible());
    EXPECT_TRUE(Eintrag("Objektliste1")->isChecked());
    EXPECT_TRUE(P().SelectedObjects.empty());
    EXPECT_EQ(Ist(), Soll());

    QStringList hilfe;
    // The help may open a URL or raise a message box, so both are collected and exactly one of
    // them must name the page.
    seams().OpenUrl = [&](const QString& url) { hilfe << url; return true; };
    QTest::mouseClick(Objektliste->HelpBtn, Qt::LeftButton);
    hilfe << Boxen;
    ASSERT_EQ(hilfe.size(), 1);
    EXPECT_TRUE(hilfe[0].contains("13010.html")) << hilfe[0].toStdString();
    QTest::mouseClick(Objektliste->CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(Objektliste->isVisible());
}

}  // namespace
