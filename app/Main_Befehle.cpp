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
struct TMenuePunkt {
    const char* Name;
    const char* Caption;
    int Tag;
};

const TMenuePunkt DrehenPunkte[] = {
    {"N90rechts2", "90° &rechts", 1}, {"N90links2", "90° &links", 2}, {"N1802", "&180°", 3}, {"Winkel1", "&Winkel...", 4}};
const TMenuePunkt RotierenPunkte[] = {
    {"N90rechts1", "90° &rechts", 1}, {"N90links1", "90° &links", 2}, {"N1801", "&180°", 3},
    {"Winkeleingeben1", "Winkel...", 4}};
const TMenuePunkt SpiegelnPunkte[] = {{"Horizontal1", "&Horizontal", 0}, {"Vertikal1", "&Vertikal", 0}};
const TMenuePunkt AusrichtenPunkte[] = {
    {"Links1", "&Links", 1}, {"MitteSenkrecht1", "Mitte &senkrecht", 2}, {"Rechts1", "&Rechts", 3},
    {"Oben1", "&Oben", 4}, {"Mittewaagerecht1", "Mitte &waagerecht", 5}, {"Unten1", "&Unten", 6}};
// The alignment buttons and their Tags.
const TMenuePunkt AusrichtenKnoepfe[] = {{"ar_links", "", 1}, {"ar_hMitte", "", 2}, {"ar_rechts", "", 3},
                                    {"ar_oben", "", 4},  {"ar_vMitte", "", 5},  {"ar_unten", "", 6}};
// Items of the object pop-up menu that the window adds to it.
const TMenuePunkt BauteilMenuPunkte[] = {
    {"nachvornesetzen3", "Nach &vorne setzen", 0}, {"nachhintensetzen3", "Nach &hinten setzen", 0},
    {"Gruppebilden1", "&Gruppe bilden", 0},        {"Gruppeaufheben1", "Gruppe a&ufheben", 0}};

struct TKuerzel {
    const char* Name;
    QKeyCombination Taste;
};
const TKuerzel Kuerzel[] = {
    {"Allesauswhlen1", Qt::CTRL | Qt::Key_A},     {"Nachvornesetzen1", Qt::CTRL | Qt::Key_Z},
    {"Nachhintensetzen1", Qt::CTRL | Qt::Key_H},  {"Gruppieren1", Qt::CTRL | Qt::Key_G},
    {"Gruppierungaufheben1", Qt::CTRL | Qt::Key_U}, {"Definieren1", Qt::CTRL | Qt::Key_K},
    {"Definitionaufheben1", Qt::CTRL | Qt::Key_J}, {"NeuNummerieren", Qt::CTRL | Qt::Key_M},
    {"Bedienungsanleitung1", QKeyCombination(Qt::Key_F1)},
};

}  // namespace

void TForm1::VerbindeBearbeitung()
{
    auto eintrag = [this](const char* name) { return qobject_cast<QAction*>(Controls.value(QLatin1String(name))); };
    // A placeholder item becomes a submenu of the same name and caption.
    auto untermenue = [&](const char* name, const auto& punkte) {
        QAction* alt = eintrag(name);
        auto* menu = qobject_cast<QMenu*>(alt->parent());
        auto* sub = new QMenu(alt->text(), menu);
        sub->setObjectName(QLatin1String(name));
        sub->menuAction()->setObjectName(QLatin1String(name));
        sub->menuAction()->setEnabled(false);
        menu->insertMenu(alt, sub);
        menu->removeAction(alt);
        delete alt;
        Controls.insert(QLatin1String(name), sub->menuAction());
        for (const TMenuePunkt& p : punkte)
            Eintrag(sub, p.Name, QString::fromUtf8(p.Caption))->setProperty("Tag", p.Tag);
        return sub;
    };
    QMenu* drehen = untermenue("Drehen1", DrehenPunkte);
    untermenue("Spiegeln1", SpiegelnPunkte);
    untermenue("Ausrichten2", AusrichtenPunkte);
    for (const TMenuePunkt& p : BauteilMenuPunkte)
        if (!Controls.contains(QLatin1String(p.Name)))
            Eintrag(BauteilMenu, p.Name, QString::fromUtf8(p.Caption))->setEnabled(false);
    auto* rotierenMenu = new QMenu(QStringLiteral("Drehen"), BauteilMenu);
    rotierenMenu->setObjectName(QStringLiteral("Rotieren1"));
    rotierenMenu->menuAction()->setObjectName(QStringLiteral("Rotieren1"));
    BauteilMenu->addMenu(rotierenMenu);
    Controls.insert(QStringLiteral("Rotieren1"), rotierenMenu->menuAction());
    for (const TMenuePunkt& p : RotierenPunkte)
        Eintrag(rotierenMenu, p.Name, QString::fromUtf8(p.Caption))->setProperty("Tag", p.Tag);

    auto befehl = [&](const char* name, void (TForm1::*handler)()) {
        QAction* item = eintrag(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    auto knopf = [&](const char* name, auto handler) {
        auto* k = qobject_cast<QToolButton*>(Controls.value(QLatin1String(name)));
        k->setEnabled(true);
        connect(k, &QToolButton::clicked, this, handler);
    };
    for (const char* name : {"Lschen1", "Lschen2"})
        befehl(name, &TForm1::Lschen1Click);
    knopf("sb_del", [this] { Lschen1Click(); });
    befehl("Allesauswhlen1", &TForm1::Allesauswhlen1Click);
    for (const char* name : {"Nachvornesetzen1", "nachvornesetzen3"})
        befehl(name, &TForm1::nachvornesetzen1Click);
    knopf("an_vorne", [this] { nachvornesetzen1Click(); });
    for (const char* name : {"Nachhintensetzen1", "nachhintensetzen3"})
        befehl(name, &TForm1::Nachhintensetzen1Click);
    knopf("an_Hinten", [this] { Nachhintensetzen1Click(); });
    for (const char* name : {"Gruppieren1", "Gruppebilden1"})
        befehl(name, &TForm1::Gruppieren1Click);
    knopf("sb_Gruppieren", [this] { Gruppieren1Click(); });
    for (const char* name : {"Gruppierungaufheben1", "Gruppeaufheben1"})
        befehl(name, &TForm1::Gruppierungaufheben1Click);
    knopf("sb_GruppeAufloesen", [this] { Gruppierungaufheben1Click(); });
    befehl("AufanderePlatinenseitesetzen1", &TForm1::AufanderePlatinenseitesetzen1Click);
    befehl("Horizontal1", &TForm1::Horizontal1Click);
    befehl("Vertikal1", &TForm1::Vertikal1Click);
    for (const auto* punkte : {&DrehenPunkte, &RotierenPunkte})
        for (const TMenuePunkt& p : *punkte) {
            QAction* item = eintrag(p.Name);
            connect(item, &QAction::triggered, this, [this, tag = p.Tag] { Rotieren1Click(tag); });
        }
    for (QMenu* menu : {drehen, rotierenMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { Rotieren1Click(0); });
    for (const TMenuePunkt& p : AusrichtenPunkte)
        connect(eintrag(p.Name), &QAction::triggered, this, [this, tag = p.Tag] { AusrichtenClick(tag); });
    for (const TMenuePunkt& p : AusrichtenKnoepfe)
        knopf(p.Name, [this, tag = p.Tag] { AusrichtenClick(tag); });
    befehl("Knotenhinzufgen1", &TForm1::Knotenhinzufgen1Click);
    befehl("Knotenlschen1", &TForm1::Knotenlschen1Click);
    befehl("Definieren1", &TForm1::Definieren1Click);
    befehl("Definitionaufheben1", &TForm1::Definitionaufheben1Click);
    befehl("NeuNummerieren", &TForm1::NeuNummerierenClick);
    befehl("Bedienungsanleitung1", &TForm1::Bedienungsanleitung1Click);
    for (const TKuerzel& k : Kuerzel)
        eintrag(k.Name)->setShortcut(QKeySequence(k.Taste));
    for (const char* name : {"Drehen1", "Spiegeln1", "Ausrichten2", "Rotieren1"})
        eintrag(name)->setEnabled(true);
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
    auto setze = [this](const char* name, bool an) {
        if (auto* item = qobject_cast<QAction*>(Controls.value(QLatin1String(name))))
            item->setEnabled(an);
    };
    const bool einer = !Platine->SelectedObjects.empty();
    for (const char* name : {"Ausschneiden2", "Duplizieren", "Kopieren", "Lschen2", "Rotieren1", "nachvornesetzen3",
                             "nachhintensetzen3"})
        setze(name, einer);
    setze("Einfgen", AblageGefuellt);
    setze("Eigenschften", Platine->KannsteEigenschaften());
    setze("zurBibliothekhinzufgen2", Platine->kannsteZurBibo());
    setze("Gruppebilden1", Platine->KannsteGruppieren());
    setze("Gruppeaufheben1", Platine->kannsteAufheben(false));
}

void TForm1::BordPopupPopup() { Platinelschen1->setEnabled(PlatinenListe.size() > 1); }

void TForm1::Platine2Click() { Lschen3->setEnabled(PlatinenListe.size() > 1); }
