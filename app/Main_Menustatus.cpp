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
    std::array<const char*, 4> Namen;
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
    {{"sB_KonturNormal", "sb_Splines", "sb_Fase", "sb_Runden"}, Aktiv, Kontur},
    {{"L_Edit"}, Aktiv, Kontur},
    {{"BMRotateBtn"}, Aktiv, [](const TLage& l) { return l.P.kannsteBMPRotieren(); }},
    {{"BmpBtn"}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S1); }},
    {{"StiftbreiteCombo"}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S2); }},
    {{"PenShape"}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S3); }},
    {{"BrushShape", "FuellenBtn"}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S4); }},
    {{"sb_Fraesen", "sb_Normal"}, Aktiv, [](const TLage& l) { return l.P.BauteileAusMengeGewaehlt(S5); }},
    {{"ar_links", "ar_oben", "ar_unten", "ar_rechts"}, Aktiv, Mehrere},
    {{"ar_vMitte", "ar_hMitte"}, Aktiv, Mehrere},
    {{"ZoomMarkedBtn"}, Aktiv, Einer},
    {{"ZoomAllBtn"}, Aktiv, Objekte},
    {{"UmrissBtn"}, Gedrueckt, [](const TLage& l) { return l.P.UmrissModus(); }},
    {{"LoetBtn"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_LoetSeite; }},
    {{"DurchsichtBtn"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchsicht; }},
    {{"RoentgenBtn"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchscheinen; }},
    {{"BitmapBtn"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_3d; }},
    {{"ShowPotentialBtn"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Potentiale; }},
    {{"Rckgngig1", "UndoBtn"}, Aktiv, [](const TLage& l) { return l.P.KannsteUndo(); }},
    {{"Wiederholen1", "RedoBtn"}, Aktiv, [](const TLage& l) { return !l.P.RedoListe.empty(); }},
    {{"Ausschneiden1", "sb_cut"}, Aktiv, Einer},
    {{"Duplizieren1", "sb_dub"}, Aktiv, Einer},
    {{"Kopieren1", "sb_copy"}, Aktiv, Einer},
    {{"Lschen1", "sb_del"}, Aktiv, Einer},
    {{"Einfgen1", "sb_insert"}, Aktiv, [](const TLage&) { return AblageGefuellt; }},
    {{"an_vorne", "an_Hinten"}, Aktiv, Einer},
    {{"Allesauswhlen1"}, Aktiv, Objekte},
    {{"Nachvornesetzen1", "Nachhintensetzen1", "Drehen1", "Spiegeln1"}, Aktiv, Einer},
    {{"Ausrichten2"}, Aktiv, Mehrere},
    {{"AufanderePlatinenseitesetzen1"}, Aktiv, Einer},
    {{"Gruppieren1", "sb_Gruppieren"}, Aktiv, [](const TLage& l) { return l.P.KannsteGruppieren(); }},
    {{"Gruppierungaufheben1", "sb_GruppeAufloesen"}, Aktiv, [](const TLage& l) { return l.P.kannsteAufheben(false); }},
    {{"Definieren1"}, Aktiv, [](const TLage& l) { return l.P.kannsteBauteilDefinieren(); }},
    {{"Definitionaufheben1"}, Aktiv, [](const TLage& l) { return l.P.kannsteAufheben(true); }},
    {{"zurBibliothekhinzufgen3"}, Aktiv, [](const TLage& l) { return l.P.kannsteZurBibo(); }},
    {{"Speichern1", "sb_save", "Speichernals1"}, Aktiv, Immer},
    {{"NeuNummerieren", "Stcklisteerstellen1"}, Aktiv, Objekte},
    {{"Reihenfolgendern1", "Reihenfolge1"}, Aktiv, [](const TLage& l) { return l.Tabs > 1; }},
    {{"Umriss"}, Gedrueckt, [](const TLage& l) { return l.P.UmrissModus(); }},
    {{"Loetseite"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_LoetSeite; }},
    {{"Durchsicht1"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchsicht; }},
    {{"Roentgen"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchscheinen; }},
    {{"N3DRendering1"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_3d; }},
    {{"Potentiale1"}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Potentiale; }},
    {{"Fontsgltten1"}, Gedrueckt, [](const TLage&) { return SmoothFonts; }},
    {{"miLocheinheiten"}, Gedrueckt, [](const TLage& l) { return l.P.GetEinheit() == lmGrid; }},
    {{"Einheitinch1"}, Gedrueckt, [](const TLage& l) { return l.P.GetEinheit() == lmInch; }},
    {{"Einheitmm1"}, Gedrueckt, [](const TLage& l) { return l.P.GetEinheit() == lmMM; }},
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
        for (const char* name : r.Namen) {
            if (!name)
                continue;
            if (auto* item = qobject_cast<QAction*>(Controls.value(QLatin1String(name))))
                item->setCheckable(true);
            else if (auto* knopf = qobject_cast<QAbstractButton*>(Controls.value(QLatin1String(name))))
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
        for (const char* name : r.Namen)
            if (name) {
                QObject* o = Controls.value(QLatin1String(name));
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
    if (!Platine->ZiehenFlag)
        Platine->SetzePotentiale();
}

void TForm1::StatusAnzeigen()
{
    StatusPanel0->setText(Platine->InfoString1 + QStringLiteral(" ") + Platine->InfoString2);
}
