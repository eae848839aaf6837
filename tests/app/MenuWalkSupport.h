#pragma once
// A walk over everything a user meets in a window: each menu item the menu
// bar and the pop-up menus lead to (opened as the user opens them), and the
// caption and hint of each named control. Each is kept under its name, with
// whether it can be chosen and whether choosing it runs anything.
#include "app/Main.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

struct TGefundenerPunkt {
    QString Text;
    QString Hinweis;
    bool Aktiv = false;
    bool Befehl = false;
};
using TGefundenePunkte = QMap<QString, TGefundenerPunkt>;

// Whether choosing an item or pressing a button reaches a slot of the
// program: each menu and menu bar that shows an item listens to it for
// itself.
class TEmpfaengerZaehler : public QObject {
public:
    static bool Befehl(const QAction* a)
    {
        const auto empfaenger = &TEmpfaengerZaehler::receivers;
        int anzeigen = 0;
        for (const QObject* o : a->associatedObjects())
            anzeigen += qobject_cast<const QMenu*>(o) || qobject_cast<const QMenuBar*>(o);
        return (a->*empfaenger)(SIGNAL(triggered(bool))) > anzeigen || (a->*empfaenger)(SIGNAL(toggled(bool))) > 0;
    }
    static bool Befehl(const QAbstractButton* b)
    {
        const auto empfaenger = &TEmpfaengerZaehler::receivers;
        for (const char* signal : {SIGNAL(clicked(bool)), SIGNAL(pressed()), SIGNAL(released()), SIGNAL(toggled(bool))})
            if ((b->*empfaenger)(signal) > 0)
                return true;
        return false;
    }
};

inline void MenueAblaufen(QMenu* menu, const QString& pfad, TGefundenePunkte& punkte)
{
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = items.at(i);
        if (a->isSeparator() || !a->isVisible())
            continue;
        QString name = a->objectName();
        if (name.isEmpty() && a->menu())
            name = a->menu()->objectName();
        if (name.isEmpty())
            name = pfad + QStringLiteral("#") + QString::number(i);
        TGefundenerPunkt& p = punkte[name];
        p.Text = a->text();
        // A hint set apart from the caption; by default it repeats it.
        p.Hinweis = a->toolTip() == QAction(a->text()).toolTip() ? QString() : a->toolTip();
        p.Aktiv = a->isEnabled() && menu->isEnabled();
        p.Befehl = a->menu() || TEmpfaengerZaehler::Befehl(a);
        if (a->menu() && p.Aktiv)
            MenueAblaufen(a->menu(), name, punkte);
    }
    emit menu->aboutToHide();
}

// The menu bar, the window's pop-up menus and its named controls.
inline TGefundenePunkte AllesAblaufen(TForm1& form)
{
    TGefundenePunkte punkte;
    const QList<QAction*> leiste = form.menuBar()->actions();
    for (QAction* a : leiste)
        if (a->isVisible() && a->menu()) {
            TGefundenerPunkt& p = punkte[a->menu()->objectName()];
            p.Text = a->text();
            p.Aktiv = a->isEnabled();
            p.Befehl = true;
            if (p.Aktiv)
                MenueAblaufen(a->menu(), a->menu()->objectName(), punkte);
        }
    for (QMenu* popup : {form.TabPopupMenu, form.BauteilMenu, form.KnotenPopup})
        MenueAblaufen(popup, popup->objectName(), punkte);
    // Only a library strip offers the library's menu.
    if (form.LibSeite)
        MenueAblaufen(form.LibMenu, form.LibMenu->objectName(), punkte);
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || qobject_cast<QMenu*>(w) || !w->isVisibleTo(&form))
            continue;
        TGefundenerPunkt& p = punkte[QStringLiteral("control ") + w->objectName()];
        p.Hinweis = w->toolTip();
        p.Aktiv = w->isEnabled();
        p.Befehl = true;
        if (auto* knopf = qobject_cast<QAbstractButton*>(w)) {
            p.Text = knopf->text();
            p.Befehl = TEmpfaengerZaehler::Befehl(knopf);
        }
    }
    return punkte;
}

// The items a user can choose that do nothing.
inline QStringList OhneBefehl(const TGefundenePunkte& punkte)
{
    QStringList tot;
    for (auto i = punkte.begin(); i != punkte.end(); ++i)
        if (i->Aktiv && !i->Befehl)
            tot << i.key() + QStringLiteral(" \"") + i->Text + QStringLiteral("\"");
    return tot;
}

// Texts English shares with German: names, units, symbols.
inline const char* const SprachneutraleTexte[] = {
    "&?", "&180°", "&Standard", "&Zoom (+)", "Zoo&m  (-)", "Internet &Update...", "N", "BMP", "ROT",
    "BMP-Rendering", "<<<", ">>>", "Deutsch", "English",
};

// Texts a user meets in English that are the German ones.
inline QStringList DeutschGeblieben(const TGefundenePunkte& deutsch, const TGefundenePunkte& englisch)
{
    QStringList geblieben;
    auto pruefe = [&](const QString& wo, const QString& de, const QString& en) {
        if (en.isEmpty() || en != de)
            return;
        for (const char* g : SprachneutraleTexte)
            if (en == QString::fromUtf8(g))
                return;
        geblieben << wo + QStringLiteral(" \"") + en + QStringLiteral("\"");
    };
    for (auto i = englisch.begin(); i != englisch.end(); ++i) {
        const TGefundenerPunkt de = deutsch.value(i.key());
        pruefe(i.key(), de.Text, i->Text);
        pruefe(i.key() + QStringLiteral(" (hint)"), de.Hinweis, i->Hinweis);
    }
    return geblieben;
}
