// The commands of the edit and arrange menus, their tool buttons and the
// object pop-up menu, and the wiring of every command of this kind.
#include "app/Main.h"

#include "app/Dlg_Objektliste.h"

#include "foundation/Publics.h"
#include "objects/Gruppe.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// A menu item and its Tag.
struct TMenuePunkt {
    // The menu item looked up and added by Eintrag.
    TElement<QAction> Name;
    // Stored as the item's "Tag" property.
    int Tag;
};

// Rotieren1Click turns Tag 1 by -90 degrees, 2 by 90, 3 by 180 and asks the angle at 4; Tag 0 is
// its menu-opening case.
const TMenuePunkt DrehenPunkte[] = {{Elem::N90rechts2, 1}, {Elem::N90links2, 2}, {Elem::N1802, 3}, {Elem::Winkel1, 4}};
const TMenuePunkt RotierenPunkte[] = {
    {Elem::N90rechts1, 1}, {Elem::N90links1, 2}, {Elem::N1801, 3}, {Elem::Winkeleingeben1, 4}};
// Both get Tag 0; mirroring goes by the item's own click, Horizontal1Click or Vertikal1Click, not
// by Tag.
const TMenuePunkt SpiegelnPunkte[] = {{Elem::Horizontal1, 0}, {Elem::Vertikal1, 0}};
// AusrichtenClick moves along x for Tags 1 to 3 and along y for 4 to 6, matching the buttons'
// Tags.
const TMenuePunkt AusrichtenPunkte[] = {{Elem::Links1, 1},           {Elem::MitteSenkrecht1, 2}, {Elem::Rechts1, 3},
                                        {Elem::Oben1, 4},            {Elem::Mittewaagerecht1, 5}, {Elem::Unten1, 6}};
// The alignment buttons and their Tags.
const std::pair<TElement<QToolButton>, int> AusrichtenKnoepfe[] = {
    {Elem::ar_links, 1}, {Elem::ar_hMitte, 2}, {Elem::ar_rechts, 3},
    {Elem::ar_oben, 4},  {Elem::ar_vMitte, 5}, {Elem::ar_unten, 6}};
// Items of the object pop-up menu that the window adds to it.
const TElement<QAction> BauteilMenuPunkte[] = {Elem::nachvornesetzen3, Elem::nachhintensetzen3, Elem::Gruppebilden1,
                                               Elem::Gruppeaufheben1};

}  // namespace

void TForm1::VerbindeBearbeitung()
{
    // Each listed item is added to the menu through Eintrag and given its Tag.
    auto punkte = [this](QMenu* menu, const auto& liste) {
        for (const TMenuePunkt& p : liste)
            Eintrag(menu, p.Name)->setProperty("Tag", p.Tag);
    };
    // A placeholder item becomes a submenu of the same name and caption.
    auto untermenue = [&](TElement<QAction> e, const auto& liste) {
        // The placeholder's parent must be a QMenu, since the submenu is inserted there in its
        // place.
        QAction* alt = Element(e);
        auto* menu = qobject_cast<QMenu*>(alt->parent());
        auto* sub = new QMenu(alt->text(), menu);
        sub->setObjectName(QLatin1String(e.Name));
        sub->menuAction()->setObjectName(QLatin1String(e.Name));
        menu->insertMenu(alt, sub);
        menu->removeAction(alt);
        // The placeholder goes only after removeAction, once no menu lists it.
        delete alt;
        // Lookups by this name now reach the submenu's action instead of the deleted item.
        Controls.insert(QLatin1String(e.Name), sub->menuAction());
        punkte(sub, liste);
        return sub;
    };
    QMenu* drehen = untermenue(Elem::Drehen1, DrehenPunkte);
    untermenue(Elem::Spiegeln1, SpiegelnPunkte);
    untermenue(Elem::Ausrichten2, AusrichtenPunkte);
    // These items start disabled; BauteilMenuPopup sets each command marked BeimOeffnen every time
    // the menu opens.
    for (TElement<QAction> e : BauteilMenuPunkte)
        Eintrag(BauteilMenu, e)->setEnabled(false);
    QMenu* rotierenMenu = UnterMenue(BauteilMenu, Elem::Rotieren1);
    punkte(rotierenMenu, RotierenPunkte);
    for (QMenu* menu : {drehen, rotierenMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { Rotieren1Click(0); });
    for (const auto& [e, tag] : AusrichtenKnoepfe) {
        QToolButton* k = Element(e);
        k->setEnabled(true);
        // The Tag is copied into the capture, since the structured binding itself cannot be
        // captured before C++20.
        connect(k, &QToolButton::clicked, this, [this, tag = tag] { AusrichtenClick(tag); });
    }
    connect(BauteilMenu, &QMenu::aboutToShow, this, [this] { BauteilMenuPopup(); });
    connect(TabPopupMenu, &QMenu::aboutToShow, this, [this] { BordPopupPopup(); });
    connect(Platine2, &QMenu::aboutToShow, this, [this] { Platine2Click(); });
}

// ---- Edit commands ----------------------------------------------------------

void TForm1::Lschen1Click()
{
    // Delete typed into the contour length deletes a character, not objects.
    if (L_Edit->hasFocus() || Platine->EditMode() != emStandard)
        return;
    // The object list is refreshed after the deletion so it drops the removed objects.
    Platine->OnDelete();
    UpdateObjektListe();
}

void TForm1::Allesauswhlen1Click()
{
    // DoMenues follows so the commands match the new selection.
    Platine->AllesMarkieren(true);
    DoMenues();
}

// ---- Arrange commands -------------------------------------------------------

void TForm1::nachvornesetzen1Click()
{
    // With the object tree shown, the tree's selection is moved; otherwise the board's whole
    // component list is passed.
    if (ObjektbaumGezeigt())
        Objektliste->btBringToFront();
    else
        Platine->btBringToFront(Platine->BauteilListe);
}

void TForm1::Nachhintensetzen1Click()
{
    if (ObjektbaumGezeigt())
        Objektliste->btSendToBack();
    else
        Platine->btSendToBack(Platine->BauteilListe);
}

void TForm1::Gruppieren1Click()
{
    if (ObjektbaumGezeigt())
        Objektliste->OnGruppieren(false);
    else
        Platine->OnGruppieren(false, Platine->BauteilListe);
    UpdateObjektListe();
}

void TForm1::Gruppierungaufheben1Click()
{
    GruppeAufheben();
    UpdateObjektListe();
}

void TForm1::AufanderePlatinenseitesetzen1Click()
{
    // The backup is taken before the move so it can be undone.
    Platine->BackupVon(Platine->SelectedObjects);
    Platine->AuswahlAufAndereSeiteSetzen();
    Platine->Invalidate(Platine->SelectedObjects);
    Platine->SetzePotentiale();
}

void TForm1::Horizontal1Click() { Platine->AuswahlSpiegeln(true); }

void TForm1::Vertikal1Click() { Platine->AuswahlSpiegeln(false); }

// ---- Pop-up preparation -----------------------------------------------------

void TForm1::BauteilMenuPopup()
{
    const TLage lage = Lage();
    // Only commands marked BeimOeffnen are updated, each by its rule applied to the current state.
    for (const TBefehl& b : Befehlstabelle())
        if (b.Zustand == TZustand::BeimOeffnen)
            Punkt(b.Name)->setEnabled(b.Regel(lage));
}

// The delete-board item follows the same rule table as the object menu.
void TForm1::BordPopupPopup() { Platinelschen1->setEnabled(Befehl(Elem::Platinelschen1).Regel(Lage())); }

void TForm1::Platine2Click() { Lschen3->setEnabled(Befehl(Elem::Lschen3).Regel(Lage())); }
