// The commands of the edit and arrange menus, their tool buttons and the
// object pop-up menu, and the wiring of every command of this kind.
#include "app/Main.h"

#include "app/Dlg_Objektliste.h"

#include "foundation/Publics.h"
#include "objects/Gruppe.h"

#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// A menu item: name, caption, Tag.
template <class T = QAction>
struct TMenuePunkt {
    TElement<T> Name;
    const char* Caption;
    int Tag;
};

const TMenuePunkt<> DrehenPunkte[] = {
    {Elem::N90rechts2, "90° &rechts", 1}, {Elem::N90links2, "90° &links", 2}, {Elem::N1802, "&180°", 3},
    {Elem::Winkel1, "&Winkel...", 4}};
const TMenuePunkt<> RotierenPunkte[] = {
    {Elem::N90rechts1, "90° &rechts", 1}, {Elem::N90links1, "90° &links", 2}, {Elem::N1801, "&180°", 3},
    {Elem::Winkeleingeben1, "Winkel...", 4}};
const TMenuePunkt<> SpiegelnPunkte[] = {{Elem::Horizontal1, "&Horizontal", 0}, {Elem::Vertikal1, "&Vertikal", 0}};
const TMenuePunkt<> AusrichtenPunkte[] = {
    {Elem::Links1, "&Links", 1}, {Elem::MitteSenkrecht1, "Mitte &senkrecht", 2}, {Elem::Rechts1, "&Rechts", 3},
    {Elem::Oben1, "&Oben", 4}, {Elem::Mittewaagerecht1, "Mitte &waagerecht", 5}, {Elem::Unten1, "&Unten", 6}};
// The alignment buttons and their Tags.
const TMenuePunkt<QToolButton> AusrichtenKnoepfe[] = {
    {Elem::ar_links, "", 1}, {Elem::ar_hMitte, "", 2}, {Elem::ar_rechts, "", 3},
    {Elem::ar_oben, "", 4},  {Elem::ar_vMitte, "", 5}, {Elem::ar_unten, "", 6}};
// Items of the object pop-up menu that the window adds to it.
const TMenuePunkt<> BauteilMenuPunkte[] = {
    {Elem::nachvornesetzen3, "Nach &vorne setzen", 0}, {Elem::nachhintensetzen3, "Nach &hinten setzen", 0},
    {Elem::Gruppebilden1, "&Gruppe bilden", 0},        {Elem::Gruppeaufheben1, "Gruppe a&ufheben", 0}};

struct TKuerzel {
    TElement<QAction> Name;
    QKeyCombination Taste;
};
const TKuerzel Kuerzel[] = {
    {Elem::Allesauswhlen1, Qt::CTRL | Qt::Key_A},     {Elem::Nachvornesetzen1, Qt::CTRL | Qt::Key_Z},
    {Elem::Nachhintensetzen1, Qt::CTRL | Qt::Key_H},  {Elem::Gruppieren1, Qt::CTRL | Qt::Key_G},
    {Elem::Gruppierungaufheben1, Qt::CTRL | Qt::Key_U}, {Elem::Definieren1, Qt::CTRL | Qt::Key_K},
    {Elem::Definitionaufheben1, Qt::CTRL | Qt::Key_J}, {Elem::NeuNummerieren, Qt::CTRL | Qt::Key_M},
    {Elem::Bedienungsanleitung1, QKeyCombination(Qt::Key_F1)},
};

}  // namespace

void TForm1::VerbindeBearbeitung()
{
    // A placeholder item becomes a submenu of the same name and caption.
    auto untermenue = [&](TElement<QAction> e, const auto& punkte) {
        QAction* alt = Element(e);
        auto* menu = qobject_cast<QMenu*>(alt->parent());
        auto* sub = new QMenu(alt->text(), menu);
        sub->setObjectName(QLatin1String(e.Name));
        sub->menuAction()->setObjectName(QLatin1String(e.Name));
        sub->menuAction()->setEnabled(false);
        menu->insertMenu(alt, sub);
        menu->removeAction(alt);
        delete alt;
        Controls.insert(QLatin1String(e.Name), sub->menuAction());
        for (const TMenuePunkt<>& p : punkte)
            Eintrag(sub, p.Name, QString::fromUtf8(p.Caption))->setProperty("Tag", p.Tag);
        return sub;
    };
    QMenu* drehen = untermenue(Elem::Drehen1, DrehenPunkte);
    untermenue(Elem::Spiegeln1, SpiegelnPunkte);
    untermenue(Elem::Ausrichten2, AusrichtenPunkte);
    for (const TMenuePunkt<>& p : BauteilMenuPunkte)
        Eintrag(BauteilMenu, p.Name, QString::fromUtf8(p.Caption))->setEnabled(false);
    QMenu* rotierenMenu = UnterMenue(BauteilMenu, Elem::Rotieren1.Name, QStringLiteral("Drehen"));
    for (const TMenuePunkt<>& p : RotierenPunkte)
        Eintrag(rotierenMenu, p.Name, QString::fromUtf8(p.Caption))->setProperty("Tag", p.Tag);

    auto befehl = [&](TElement<QAction> e, void (TForm1::*handler)()) {
        QAction* item = Element(e);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    auto knopf = [&](TElement<QToolButton> e, auto handler) {
        QToolButton* k = Element(e);
        k->setEnabled(true);
        connect(k, &QToolButton::clicked, this, handler);
    };
    for (TElement<QAction> e : {Elem::Lschen1, Elem::Lschen2})
        befehl(e, &TForm1::Lschen1Click);
    knopf(Elem::sb_del, [this] { Lschen1Click(); });
    befehl(Elem::Allesauswhlen1, &TForm1::Allesauswhlen1Click);
    for (TElement<QAction> e : {Elem::Nachvornesetzen1, Elem::nachvornesetzen3})
        befehl(e, &TForm1::nachvornesetzen1Click);
    knopf(Elem::an_vorne, [this] { nachvornesetzen1Click(); });
    for (TElement<QAction> e : {Elem::Nachhintensetzen1, Elem::nachhintensetzen3})
        befehl(e, &TForm1::Nachhintensetzen1Click);
    knopf(Elem::an_Hinten, [this] { Nachhintensetzen1Click(); });
    for (TElement<QAction> e : {Elem::Gruppieren1, Elem::Gruppebilden1})
        befehl(e, &TForm1::Gruppieren1Click);
    knopf(Elem::sb_Gruppieren, [this] { Gruppieren1Click(); });
    for (TElement<QAction> e : {Elem::Gruppierungaufheben1, Elem::Gruppeaufheben1})
        befehl(e, &TForm1::Gruppierungaufheben1Click);
    knopf(Elem::sb_GruppeAufloesen, [this] { Gruppierungaufheben1Click(); });
    befehl(Elem::AufanderePlatinenseitesetzen1, &TForm1::AufanderePlatinenseitesetzen1Click);
    befehl(Elem::Horizontal1, &TForm1::Horizontal1Click);
    befehl(Elem::Vertikal1, &TForm1::Vertikal1Click);
    for (const auto* punkte : {&DrehenPunkte, &RotierenPunkte})
        for (const TMenuePunkt<>& p : *punkte) {
            QAction* item = Element(p.Name);
            connect(item, &QAction::triggered, this, [this, tag = p.Tag] { Rotieren1Click(tag); });
        }
    for (QMenu* menu : {drehen, rotierenMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { Rotieren1Click(0); });
    for (const TMenuePunkt<>& p : AusrichtenPunkte)
        connect(Element(p.Name), &QAction::triggered, this, [this, tag = p.Tag] { AusrichtenClick(tag); });
    for (const TMenuePunkt<QToolButton>& p : AusrichtenKnoepfe)
        knopf(p.Name, [this, tag = p.Tag] { AusrichtenClick(tag); });
    befehl(Elem::Knotenhinzufgen1, &TForm1::Knotenhinzufgen1Click);
    befehl(Elem::Knotenlschen1, &TForm1::Knotenlschen1Click);
    befehl(Elem::Definieren1, &TForm1::Definieren1Click);
    befehl(Elem::Definitionaufheben1, &TForm1::Definitionaufheben1Click);
    befehl(Elem::NeuNummerieren, &TForm1::NeuNummerierenClick);
    befehl(Elem::Bedienungsanleitung1, &TForm1::Bedienungsanleitung1Click);
    for (const TKuerzel& k : Kuerzel)
        Element(k.Name)->setShortcut(QKeySequence(k.Taste));
    for (TElement<QAction> e : {Elem::Drehen1, Elem::Spiegeln1, Elem::Ausrichten2, Elem::Rotieren1})
        Element(e)->setEnabled(true);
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
    Platine->OnDelete();
    UpdateObjektListe();
}

void TForm1::Allesauswhlen1Click()
{
    Platine->AllesMarkieren(true);
    DoMenues();
}

// ---- Arrange commands -------------------------------------------------------

void TForm1::nachvornesetzen1Click()
{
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
    Platine->Backup();
    Platine->AuswahlAufAndereSeiteSetzen();
    Platine->Invalidate(Platine->SelectedObjects);
    Platine->SetzePotentiale();
}

void TForm1::Horizontal1Click() { Platine->AuswahlSpiegeln(true); }

void TForm1::Vertikal1Click() { Platine->AuswahlSpiegeln(false); }

// ---- Pop-up preparation -----------------------------------------------------

void TForm1::BauteilMenuPopup()
{
    auto setze = [this](TElement<QAction> e, bool an) { Element(e)->setEnabled(an); };
    const bool einer = !Platine->SelectedObjects.empty();
    for (TElement<QAction> e : {Elem::Ausschneiden2, Elem::Duplizieren, Elem::Kopieren, Elem::Lschen2, Elem::Rotieren1,
                                Elem::nachvornesetzen3, Elem::nachhintensetzen3})
        setze(e, einer);
    setze(Elem::Einfgen, AblageGefuellt);
    setze(Elem::Eigenschften, Platine->KannsteEigenschaften());
    setze(Elem::zurBibliothekhinzufgen2, Platine->kannsteZurBibo());
    setze(Elem::Gruppebilden1, Platine->KannsteGruppieren());
    setze(Elem::Gruppeaufheben1, Platine->kannsteAufheben(false));
}

void TForm1::BordPopupPopup() { Platinelschen1->setEnabled(PlatinenListe.size() > 1); }

void TForm1::Platine2Click() { Lschen3->setEnabled(PlatinenListe.size() > 1); }
