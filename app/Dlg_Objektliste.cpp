/*
 * Shows the board's objects as a tree in which the user selects, reorders, groups and moves
 * objects into other groups. TObjektliste owns a TVTree, which passes its clicks, double clicks
 * and drops back to VTreeClick, VTreeDblClick and VTreeDragDrop. Each entry holds its object's
 * address under Qt::UserRole, and every lookup checks that address against the board's current
 * objects before using it. Halter finds the list holding an object and the chain of groups above
 * it. The arranging commands and the drop work on that list, then HalterGeaendert flags the
 * members and updates the outermost group's connections.
 */
#include "app/Dlg_Objektliste.h"

#include "app/Pictures.h"
#include "board/platine.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "objects/Gruppe.h"

#include <QtCore/QMimeData>
#include <QtCore/QStringBuilder>
#include <QtGui/QAction>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

namespace {

using TListe = std::vector<std::unique_ptr<TBauteil>>;

// Every object of the list at any depth.
void Sammle(TListe& liste, std::unordered_set<const void*>& alle)
{
    // Groups are added themselves and then searched depth-first.
    for (auto& m : liste) {
        alle.insert(m.get());
        if (TGruppe* g = AsGruppe(m.get()))
            Sammle(g->GruppenListe, alle);
    }
}

bool Enthaelt(TBauteil* b, const TBauteil* gesucht)
{
    // True for the object itself or for any member nested at any depth inside it.
    if (b == gesucht)
        return true;
    const TGruppe* g = AsGruppe(b);
    return g && std::any_of(g->GruppenListe.begin(), g->GruppenListe.end(),
                            [gesucht](auto& m) { return Enthaelt(m.get(), gesucht); });
}

}  // namespace

struct TObjektliste::THalter {
    // Null when the object is not found; an empty Gruppen means the board's top-level list.
    TListe* Liste = nullptr;
    std::vector<TGruppe*> Gruppen;  // from the top level down to the holder
};

// ---- The tree view -------------------------------------------------------------------

TVTree::TVTree(TObjektliste* owner)
    : QTreeWidget(owner)
    , fOwner(owner)
{
    setObjectName(QStringLiteral("VTree"));
    setHeaderHidden(true);
    // One line of text each: the tree measures one entry, not every one.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only one custom MIME type is offered, and entering drags are accepted unconditionally below.
    setDragDropMode(QAbstractItemView::DragDrop);
    // The drop moves the objects; the tree's entries follow the board.
    setDefaultDropAction(Qt::CopyAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays visible while the board has the focus.
    QPalette p = palette();
    for (QPalette::ColorRole r : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, r, p.color(QPalette::Active, r));
    setPalette(p);
}

void TVTree::Markiere(const std::vector<QTreeWidgetItem*>& items)
{
    QItemSelection auswahl;
    for (QTreeWidgetItem* item : items) {
        const QModelIndex i = indexFromItem(item);
        auswahl.select(i, i);
    }
    // Replaces the whole selection with exactly these entries, one range per entry.
    selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
}

void TVTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // Runs after the base handling, so the tree's selection already reflects the click.
    if (event->button() == Qt::LeftButton)
        fOwner->VTreeClick();
}

void TVTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        fOwner->VTreeDblClick();
}

void TVTree::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void TVTree::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void TVTree::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The base drop handling never runs, so Qt inserts no entries; the drop point goes on in
    // viewport coordinates.
    fOwner->VTreeDragDrop(event->position().toPoint());
}

QStringList TVTree::mimeTypes() const { return {QStringLiteral("application/x-perfwright-objects")}; }

QMimeData* TVTree::mimeData(const QList<QTreeWidgetItem*>&) const
{
    // The payload stays empty: the drop takes the moved objects from the board's selection.
    auto* daten = new QMimeData;
    daten->setData(mimeTypes().front(), {});
    return daten;
}

// ---- The window ----------------------------------------------------------------------

TObjektliste::TObjektliste(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Objektliste"));
    setWindowTitle(QStringLiteral("Objektbaum"));
    setAutoFillBackground(true);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* kopf = new QHBoxLayout(Panel1);
    kopf->setContentsMargins(4, 2, 2, 2);
    Caption = new QLabel(Panel1);
    kopf->addWidget(Caption, 1);
    HelpBtn = new QToolButton(Panel1);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoRaise(true);
    kopf->addWidget(HelpBtn);
    CloseBtn = new QToolButton(Panel1);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setText(QStringLiteral("X"));
    CloseBtn->setAutoRaise(true);
    kopf->addWidget(CloseBtn);
    spalte->addWidget(Panel1);
    VTree = new TVTree(this);
    spalte->addWidget(VTree, 1);

    connect(HelpBtn, &QToolButton::clicked, this, [this] { HelpBtnClick(); });
    connect(CloseBtn, &QToolButton::clicked, this, [this] { CloseBtnClick(); });
    connect(VTree, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
        if (PopupMenu)
            PopupMenu->popup(VTree->viewport()->mapToGlobal(p));
    });
    // Runs once Caption and HelpBtn exist.
    FormCreate();
}

TObjektliste::~TObjektliste()
{
    if (Objektliste == this)
        Objektliste = nullptr;
}

void TObjektliste::FormCreate()
{
    SetzeSprache();
    BauteilMarkieren = true;
    const QPixmap glyph = ButtonGlyph(QStringLiteral("TObjektliste.HelpBtn"));
    HelpBtn->setIcon(QIcon(glyph));
    // The icon size is the glyph's own pixel size, scaled.
    HelpBtn->setIconSize(QSize(Scaled(glyph.width()), Scaled(glyph.height())));
}

void TObjektliste::SetzeSprache()
{
    Caption->setText(SprachText(QStringLiteral("Objektbaum"), QStringLiteral("Object treeview"),
                                QStringLiteral("Treeview Objet")));
}

void TObjektliste::SetPlatine(TPlatine* aPlatine)
{
    // VTreeClick ignores clicks while the flag is false.
    BauteilMarkieren = false;
    fPlatine = aPlatine;
    if (aPlatine)
        aPlatine->getTreeNodes(VTree, &TObjektliste::Knotentext);
    else
        VTree->clear();
    BauteilMarkieren = true;
}

QString TObjektliste::Knotentext(TBauteil* b)
{
    const TGruppe* g = AsGruppe(b);
    if (!g)
        return b->GetName() % u' ' % b->InfoString2();
    // A component group with identifier "IC1" and name "NE555" shows as "IC1: NE555"; any other
    // group shows only its name.
    const QString kennung = g->KennungString();
    if (g->istBauteil && !kennung.isEmpty())
        return kennung + QStringLiteral(": ") + b->GetName();
    return b->GetName();
}

void TObjektliste::UpdateBauteil(TBauteil*)
{
    // Entries make their texts as they are drawn: the shown ones draw anew.
    VTree->viewport()->update();
}

// ---- Holder lists ------------------------------------------------------------------

TObjektliste::THalter TObjektliste::Halter(TBauteil* b) const
{
    THalter h;
    // Each group is pushed before its members are searched and popped if the object is not among
    // them, so Gruppen ends as the path to the holder; an object in group B inside top-level group
    // A gives {A, B} and B's list.
    std::function<bool(TListe&)> suche = [&](TListe& liste) {
        for (auto& m : liste) {
            if (m.get() == b) {
                h.Liste = &liste;
                return true;
            }
            if (TGruppe* g = AsGruppe(m.get())) {
                h.Gruppen.push_back(g);
                if (suche(g->GruppenListe))
                    return true;
                h.Gruppen.pop_back();
            }
        }
        return false;
    };
    if (fPlatine)
        suche(fPlatine->BauteilListe);
    return h;
}

TObjektliste::THalter TObjektliste::HalterDerAuswahl() const
{
    const std::vector<TBauteil*> gewaehlt = GewaehlteObjekte();
    // Only the first selected object decides the list; with nothing selected, or with that object
    // not found, the board's top list is used.
    THalter h = gewaehlt.empty() ? THalter{} : Halter(gewaehlt.front());
    // Callers must have a board, because fPlatine is dereferenced here.
    if (!h.Liste)
        h = {&fPlatine->BauteilListe, {}};
    return h;
}

std::vector<TBauteil*> TObjektliste::GewaehlteObjekte() const
{
    std::vector<TBauteil*> objekte;
    if (!fPlatine)
        return objekte;
    // An entry may outlive its object until the next refill: only objects
    // still on the board count.
    std::unordered_set<const void*> alle;
    Sammle(fPlatine->BauteilListe, alle);
    for (QTreeWidgetItem* item : VTree->selectedItems()) {
        // The address is stored untyped and is only cast back after it is found among the board's
        // objects.
        void* b = item->data(0, Qt::UserRole).value<void*>();
        if (alle.contains(b))
            objekte.push_back(static_cast<TBauteil*>(b));
    }
    return objekte;
}

TBauteil* TObjektliste::Objekt(QTreeWidgetItem* item) const
{
    if (!item || !fPlatine)
        return nullptr;
    // The whole board is collected again on every call.
    std::unordered_set<const void*> alle;
    Sammle(fPlatine->BauteilListe, alle);
    void* b = item->data(0, Qt::UserRole).value<void*>();
    return alle.contains(b) ? static_cast<TBauteil*>(b) : nullptr;
}

void TObjektliste::HalterGeaendert(const THalter& h)
{
    // The top-level list has no group to update.
    if (h.Gruppen.empty())
        return;
    for (auto& m : *h.Liste)
        m->istInGruppe = true;
    // Only the outermost group is updated, once the nested list's members are flagged.
    h.Gruppen.front()->UpdateAnschluesse();
}

// ---- Arranging through the tree ----------------------------------------------------

void TObjektliste::btBringToFront()
{
    if (!fPlatine)
        return;
    // The command acts within the list of the first selected object.
    const THalter h = HalterDerAuswahl();
    fPlatine->btBringToFront(*h.Liste);
    HalterGeaendert(h);
}

void TObjektliste::btSendToBack()
{
    if (!fPlatine)
        return;
    const THalter h = HalterDerAuswahl();
    fPlatine->btSendToBack(*h.Liste);
    HalterGeaendert(h);
}

void TObjektliste::OnGruppieren(bool AlsBauteil)
{
    if (!fPlatine)
        return;
    const THalter h = HalterDerAuswahl();
    fPlatine->OnGruppieren(AlsBauteil, *h.Liste);
    HalterGeaendert(h);
}

void TObjektliste::OnGruppeAufheben()
{
    if (!fPlatine)
        return;
    const THalter h = HalterDerAuswahl();
    fPlatine->OnGruppeAufheben(*h.Liste);
    HalterGeaendert(h);
}

// ---- Mouse ---------------------------------------------------------------------------

void TObjektliste::HelpBtnClick() { ShowHelpTopic(13010); }

void TObjektliste::CloseBtnClick()
{
    // Hidden before the handler runs, so the handler sees the window closed.
    hide();
    if (OnClose)
        OnClose();
}

void TObjektliste::VTreeClick()
{
    if (!BauteilMarkieren || !fPlatine)
        return;
    // Only siblings of the entry clicked last stay selected.
    if (QTreeWidgetItem* aktuell = VTree->currentItem())
        for (QTreeWidgetItem* item : VTree->selectedItems())
            if (item->parent() != aktuell->parent())
                item->setSelected(false);
    TPlatine& p = *fPlatine;
    // The sizer is removed before the selection changes and rebuilt after it.
    p.KillSizer();
    // The board must not mirror its selection back while the tree sets it.
    const TPlatine::TNotifyEvent markieren = std::exchange(p.OnBtMarkieren, nullptr);
    // The board's selection is cleared, then set to exactly the live objects selected in the tree.
    p.AllesMarkieren(false);
    for (TBauteil* b : GewaehlteObjekte())
        p.BtMarkieren(b, true, false);
    // Listeners hear of the change as a click on the board.
    if (p.OnMyClick)
        p.OnMyClick(&p);
    p.UpdateSizer();
    // Restored only after the sizer is rebuilt.
    p.OnBtMarkieren = markieren;
    p.Invalidate(p.SelectedObjects);
}

void TObjektliste::VTreeDblClick()
{
    if (!PopupMenu)
        return;
    // Emitted by hand, so whatever updates the menu when it opens runs before its first item is
    // checked and triggered.
    emit PopupMenu->aboutToShow();
    QAction* erster = PopupMenu->actions().value(0);
    if (erster && erster->isEnabled())
        erster->trigger();
}

void TObjektliste::VTreeDragDrop(QPoint pt)
{
    QTreeWidgetItem* zielKnoten = VTree->itemAt(pt);
    TBauteil* ziel = Objekt(zielKnoten);
    if (!ziel)
        return;
    TPlatine& p = *fPlatine;
    // The target must not be moved itself, whether marked on the board or selected in the tree,
    // and something must be selected to move.
    if (ziel->GetMarkiert() || zielKnoten->isSelected() || p.SelectedObjects.empty())
        return;
    // Only the marked members of the first selected object's list move.
    const THalter quelle = Halter(p.SelectedObjects.front());
    if (!quelle.Liste)
        return;
    // A group cannot take a place inside itself.
    for (auto& m : *quelle.Liste)
        if (m->GetMarkiert() && Enthaelt(m.get(), ziel))
            return;
    // The board decides whether the source objects may go into the target's list.
    if (!p.SchachtelnErlaubt(*Halter(ziel).Liste, *quelle.Liste, 0))
        return;
    // The step records the objects moved and the components that give or
    // take them; at the top of the list, the objects themselves.
    std::vector<TBauteil*> beteiligt{ziel};
    for (auto& m : *quelle.Liste)
        if (m->GetMarkiert())
            beteiligt.push_back(m.get());
    // The step is captured before the move and attached after it.
    auto schritt = p.Teilschritt(beteiligt);
    std::vector<const TBauteil*> oben(beteiligt.begin(), beteiligt.end());
    for (const size_t i : schritt->Alt)
        oben.push_back(p.BauteilListe[i].get());
    Verschiebe(ziel, quelle);
    p.UmbauAnhaengen(std::move(schritt), oben);
    // Called with a null second argument after the list has changed.
    if (p.OnBtListChange)
        p.OnBtListChange(&p, nullptr);
    // The target's entry and those above it open.
    for (QTreeWidgetItemIterator it(VTree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).value<void*>() == static_cast<void*>(ziel))
            for (QTreeWidgetItem* i = *it; i; i = i->parent())
                i->setExpanded(true);
    // The groups around the target's new place are redrawn.
    const THalter zielHalter = Halter(ziel);
    p.Invalidate(std::vector<TBauteil*>(zielHalter.Gruppen.begin(), zielHalter.Gruppen.end()));
}

void TObjektliste::Verschiebe(TBauteil* ziel, const THalter& quelle)
{
    TPlatine& p = *fPlatine;
    TListe heraus;
    for (auto& m : *quelle.Liste)
        if (m->GetMarkiert())
            heraus.push_back(std::move(m));
    // Moved-out entries leave null slots, which are erased here.
    std::erase(*quelle.Liste, nullptr);
    const THalter zielHalter = Halter(ziel);
    std::vector<TBauteil*> bewegt;
    for (auto& m : heraus) {
        // The flag follows the new holder: set inside a group, cleared at the top level.
        m->istInGruppe = !zielHalter.Gruppen.empty();
        bewegt.push_back(m.get());
    }
    TListe& liste = *zielHalter.Liste;
    // The objects go right after the target in their former order; [A, T, B] with X and Y moved
    // becomes [A, T, X, Y, B].
    const auto hinter = std::find_if(liste.begin(), liste.end(), [ziel](auto& m) { return m.get() == ziel; }) + 1;
    liste.insert(hinter, std::make_move_iterator(heraus.begin()), std::make_move_iterator(heraus.end()));
    p.Invalidate(bewegt);
    HalterGeaendert(zielHalter);
    // Both holders are updated, the target's first.
    HalterGeaendert(quelle);
    // A group left without members goes, with everything that names it.
    if (quelle.Liste->empty() && !quelle.Gruppen.empty())
        p.deleteBauteil(quelle.Gruppen.back());
}
