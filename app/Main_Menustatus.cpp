// The state of the main window's menu items and tool buttons, recomputed
// from the current board whenever what they show may have changed.
#include "app/Main.h"

#include "app/Dlg_Objektliste.h"

#include "foundation/Publics.h"
#include "objects/Ansicht.h"
#include "objects/TextLabel.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

namespace {

// What the rules read, taken once per pass.
struct TLage {
    const TPlatine& P;
    int n;        // selected objects
    bool Objekte; // the board has objects
    int Tabs;
};

const TBauteilMenge S1{btKreis, btRect, btPolygon};
const TBauteilMenge S2{btDraht, btLine, btKreis, btRect, btPolygon, btAnschluss, btPin};
const TBauteilMenge S3{btDraht, btLine, btKreis, btRect, btPolygon, btAnschluss, btPin, btPotential};
const TBauteilMenge S4{btKreis, btRect, btPolygon, btText};
const TBauteilMenge S5{btLine, btKreis, btRect, btPolygon};

enum TArt { Aktiv, Gedrueckt };

// One rule: the controls it sets (a menu item first, then its button) and
// the state they take.
struct TRegel {
    std::array<TElement<QObject>, 4> Namen;
    TArt Art;
    bool (*Wert)(const TLage&);
};

bool Einer(const TLage& l) { return l.n > 0; }
bool Mehrere(const TLage& l) { return l.n > 1; }
bool Objekte(const TLage& l) { return l.Objekte; }
bool Immer(const TLage&) { return true; }
bool Kontur(const TLage& l) { return l.P.kannsteKonturZuweisen(); }
const TAnsicht& Sicht(const TLage& l) { return *l.P.Ansicht; }

const TRegel Regeln[] = {
    {{Elem::sB_KonturNormal, Elem::sb_Splines, Elem::sb_Fase, Elem::sb_Runden}, Aktiv, Kontur},
    {{Elem::L_Edit}, Aktiv, Kontur},
    {{Elem::BMRotateBtn}, Aktiv, [](const TLage& l) { return l.P.kannsteBMPRotieren(); }},
    {{Elem::BmpBtn}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S1); }},
    {{Elem::StiftbreiteCombo}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S2); }},
    {{Elem::PenShape}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S3); }},
    {{Elem::BrushShape, Elem::FuellenBtn}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S4); }},
    {{Elem::sb_Fraesen, Elem::sb_Normal}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S5); }},
    {{Elem::ar_links, Elem::ar_oben, Elem::ar_unten, Elem::ar_rechts}, Aktiv, Mehrere},
    {{Elem::ar_vMitte, Elem::ar_hMitte}, Aktiv, Mehrere},
    {{Elem::ZoomMarkedBtn}, Aktiv, Einer},
    {{Elem::ZoomAllBtn}, Aktiv, Objekte},
    {{Elem::UmrissBtn}, Gedrueckt, [](const TLage& l) { return l.P.UmrissModus(); }},
    {{Elem::LoetBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_LoetSeite; }},
    {{Elem::DurchsichtBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchsicht; }},
    {{Elem::RoentgenBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchscheinen; }},
    {{Elem::BitmapBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_3d; }},
    {{Elem::ShowPotentialBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Potentiale; }},
    {{Elem::Rckgngig1, Elem::UndoBtn}, Aktiv, [](const TLage& l) { return l.P.KannsteUndo(); }},
    {{Elem::Wiederholen1, Elem::RedoBtn}, Aktiv, [](const TLage& l) { return !l.P.RedoListe.empty(); }},
    {{Elem::Ausschneiden1, Elem::sb_cut}, Aktiv, Einer},
    {{Elem::Duplizieren1, Elem::sb_dub}, Aktiv, Einer},
    {{Elem::Kopieren1, Elem::sb_copy}, Aktiv, Einer},
    {{Elem::Lschen1, Elem::sb_del}, Aktiv, Einer},
    {{Elem::Einfgen1, Elem::sb_insert}, Aktiv, [](const TLage&) { return AblageGefuellt; }},
    {{Elem::an_vorne, Elem::an_Hinten}, Aktiv, Einer},
    {{Elem::Allesauswhlen1}, Aktiv, Objekte},
    {{Elem::Nachvornesetzen1, Elem::Nachhintensetzen1, Elem::Drehen1, Elem::Spiegeln1}, Aktiv, Einer},
    {{Elem::Ausrichten2}, Aktiv, Mehrere},
    {{Elem::AufanderePlatinenseitesetzen1}, Aktiv, Einer},
    {{Elem::Gruppieren1, Elem::sb_Gruppieren}, Aktiv, [](const TLage& l) { return l.P.KannsteGruppieren(); }},
    {{Elem::Gruppierungaufheben1, Elem::sb_GruppeAufloesen},
     Aktiv,
     [](const TLage& l) { return l.P.kannsteAufheben(false); }},
    {{Elem::Definieren1}, Aktiv, [](const TLage& l) { return l.P.kannsteBauteilDefinieren(); }},
    {{Elem::Definitionaufheben1}, Aktiv, [](const TLage& l) { return l.P.kannsteAufheben(true); }},
    {{Elem::zurBibliothekhinzufgen3}, Aktiv, [](const TLage& l) { return l.P.kannsteZurBibo(); }},
    {{Elem::Speichern1, Elem::sb_save, Elem::Speichernals1}, Aktiv, Immer},
    {{Elem::NeuNummerieren, Elem::Stcklisteerstellen1}, Aktiv, Objekte},
    {{Elem::Reihenfolgendern1, Elem::Reihenfolge1}, Aktiv, [](const TLage& l) { return l.Tabs > 1; }},
    {{Elem::Umriss}, Gedrueckt, [](const TLage& l) { return l.P.UmrissModus(); }},
    {{Elem::Loetseite}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_LoetSeite; }},
    {{Elem::Durchsicht1}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchsicht; }},
    {{Elem::Roentgen}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchscheinen; }},
    {{Elem::N3DRendering1}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_3d; }},
    {{Elem::Potentiale1}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Potentiale; }},
    {{Elem::Fontsgltten1}, Gedrueckt, [](const TLage&) { return SmoothFonts; }},
    {{Elem::miLocheinheiten}, Gedrueckt, [](const TLage& l) { return l.P.GetEinheit() == lmGrid; }},
    {{Elem::Einheitinch1}, Gedrueckt, [](const TLage& l) { return l.P.GetEinheit() == lmInch; }},
    {{Elem::Einheitmm1}, Gedrueckt, [](const TLage& l) { return l.P.GetEinheit() == lmMM; }},
};

void SetzeAktiv(QObject* o, bool an)
{
    if (auto* item = qobject_cast<QAction*>(o))
        item->setEnabled(an);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(an);
}

void SetzeGedrueckt(QObject* o, bool an)
{
    if (auto* item = qobject_cast<QAction*>(o))
        item->setChecked(an);
    else if (auto* knopf = qobject_cast<QAbstractButton*>(o))
        knopf->setChecked(an);
}

QString EinheitText(TLaengenmass e)
{
    switch (e) {
    case lmMM: return QStringLiteral("mm");
    case lmInch: return QStringLiteral("inch");
    default: return QStringLiteral("N");
    }
}

}  // namespace

void TForm1::VerbindeMenustatus()
{
    for (QWidget* w : std::initializer_list<QWidget*>{L_Edit, StiftbreiteCombo, PenShape, BrushShape})
        Controls.insert(w->objectName(), w);
    // The controls that show a state are switches.
    for (const TRegel& r : Regeln) {
        if (r.Art != Gedrueckt)
            continue;
        for (TElement<QObject> e : r.Namen) {
            if (!e.Name)
                continue;
            QObject* o = Element(e);
            if (auto* item = qobject_cast<QAction*>(o))
                item->setCheckable(true);
            else if (auto* knopf = qobject_cast<QAbstractButton*>(o))
                knopf->setCheckable(true);
        }
    }
    // The menus are current whenever they open.
    for (QMenu* menu : {Bearbeiten1, Anordnen1, Bauuteil})
        connect(menu, &QMenu::aboutToShow, this, [this] { DoMenues(); });
}

void TForm1::DoMenues()
{
    if (!Platine)
        return;
    const TLage lage{*Platine, Platine->AnzahlMarkierte(), !Platine->BauteilListe.empty(), Tabset->count()};
    // With a selection the keys go to the hidden box, not to a control that
    // would take them as text.
    if (lage.n > 0 && DummyEdit->isVisible() && isActiveWindow())
        DummyEdit->setFocus();
    for (const TRegel& r : Regeln) {
        const bool wert = r.Wert(lage);
        for (TElement<QObject> e : r.Namen)
            if (e.Name) {
                QObject* o = Element(e);
                r.Art == Aktiv ? SetzeAktiv(o, wert) : SetzeGedrueckt(o, wert);
            }
    }
    // Clicks in the tree would select objects in the middle of a drawing.
    if (ObjektbaumGezeigt())
        Objektliste->VTree->setEnabled(Platine->EditMode() <= emStandard);
    DefaultLengthUnit = Platine->GetEinheit() == lmInch ? 1 : 0;
    EinheitBtn->setText(EinheitText(Platine->GetEinheit()));
    // The last board of a project stays.
    const bool mehrere = PlatinenListe.size() > 1;
    Lschen3->setEnabled(mehrere);
    Platinelschen1->setEnabled(mehrere);
    StatusAnzeigen();
    if (!Platine->ZiehenFlag())
        Platine->SetzePotentiale();
}

void TForm1::StatusAnzeigen()
{
    StatusPanel0->setText(Platine->InfoString1 + QStringLiteral(" ") + Platine->InfoString2);
}
