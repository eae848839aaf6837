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

// One rule for controls that are no command's item (the commands' rules
// are in the command table): the controls it sets and the state they take.
struct TRegel {
    std::array<TElement<QObject>, 4> Namen;
    TZustand Art;
    bool (*Wert)(const TLage&);
};

constexpr auto Aktiv = TZustand::Aktiv;
constexpr auto Gedrueckt = TZustand::Gedrueckt;

bool Mehrere(const TLage& l) { return l.n > 1; }
bool Kontur(const TLage& l) { return l.P.kannsteKonturZuweisen(); }
const TAnsicht& Sicht(const TLage& l) { return *l.P.Ansicht; }

// Some selected object is of a kind the panel family allows: the control
// sets what the family's rows set.
template <TFamilie F>
bool Familie(const TLage& l)
{
    static constexpr TBauteilMenge arten = ArtenDerFamilie(F);
    return l.P.BauteileAusMengeGewaehlt(arten);
}

bool Flaeche(const TLage& l)
{
    static constexpr TBauteilMenge arten = ArtenMit(&TArt::Flaeche);
    return l.P.BauteileAusMengeGewaehlt(arten);
}

const TRegel Regeln[] = {
    {{Elem::sB_KonturNormal, Elem::sb_Splines, Elem::sb_Fase, Elem::sb_Runden}, Aktiv, Kontur},
    {{Elem::L_Edit}, Aktiv, Kontur},
    {{Elem::BMRotateBtn}, Aktiv, [](const TLage& l) { return l.P.kannsteBMPRotieren(); }},
    {{Elem::BmpBtn}, Aktiv, Flaeche},
    {{Elem::StiftbreiteCombo}, Aktiv, Familie<fmStiftBreite>},
    {{Elem::PenShape}, Aktiv, Familie<fmStiftFarbe>},
    {{Elem::BrushShape, Elem::FuellenBtn}, Aktiv, Familie<fmFuellung>},
    {{Elem::sb_Fraesen, Elem::sb_Normal}, Aktiv, Familie<fmHPGL>},
    {{Elem::ar_links, Elem::ar_oben, Elem::ar_unten, Elem::ar_rechts}, Aktiv, Mehrere},
    {{Elem::ar_vMitte, Elem::ar_hMitte}, Aktiv, Mehrere},
    {{Elem::ZoomMarkedBtn}, Aktiv, [](const TLage& l) { return l.n > 0; }},
    {{Elem::ZoomAllBtn}, Aktiv, [](const TLage& l) { return l.Objekte; }},
    {{Elem::UmrissBtn}, Gedrueckt, [](const TLage& l) { return l.P.UmrissModus(); }},
    {{Elem::LoetBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_LoetSeite; }},
    {{Elem::DurchsichtBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchsicht; }},
    {{Elem::RoentgenBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Durchscheinen; }},
    {{Elem::BitmapBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_3d; }},
    {{Elem::ShowPotentialBtn}, Gedrueckt, [](const TLage& l) { return Sicht(l).pa_Potentiale; }},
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
    for (const TRegel& r : Regeln)
        if (r.Art == Gedrueckt)
            for (TElement<QObject> e : r.Namen)
                if (e.Name)
                    if (auto* knopf = qobject_cast<QAbstractButton*>(Element(e)))
                        knopf->setCheckable(true);
    // The menus are current whenever they open.
    for (QMenu* menu : {Bearbeiten1, Anordnen1, Bauuteil})
        connect(menu, &QMenu::aboutToShow, this, [this] { DoMenues(); });
}

TLage TForm1::Lage() const
{
    return {*Platine, Platine->AnzahlMarkierte(), !Platine->BauteilListe.empty(), Tabset->count(),
            PlatinenListe.size()};
}

void TForm1::DoMenues()
{
    if (!Platine)
        return;
    const TLage lage = Lage();
    // With a selection the keys go to the hidden box, not to a control that
    // would take them as text.
    if (lage.n > 0 && DummyEdit->isVisible() && isActiveWindow())
        DummyEdit->setFocus();
    auto setze = [](QObject* o, TZustand art, bool wert) {
        art == Aktiv ? SetzeAktiv(o, wert) : SetzeGedrueckt(o, wert);
    };
    for (const TRegel& r : Regeln) {
        const bool wert = r.Wert(lage);
        for (TElement<QObject> e : r.Namen)
            if (e.Name)
                setze(Element(e), r.Art, wert);
    }
    // A command's button takes the state its item takes.
    for (const TBefehl& b : Befehlstabelle()) {
        if (b.Zustand != Aktiv && b.Zustand != Gedrueckt)
            continue;
        const bool wert = b.Regel(lage);
        setze(Punkt(b.Name), b.Zustand, wert);
        if (b.Knopf.Name)
            setze(Element(b.Knopf), b.Zustand, wert);
    }
    // Clicks in the tree would select objects in the middle of a drawing.
    if (ObjektbaumGezeigt())
        Objektliste->VTree->setEnabled(Werkzeug(Platine->EditMode()).Auswahl);
    DefaultLengthUnit = Platine->GetEinheit() == lmInch ? 1 : 0;
    EinheitBtn->setText(EinheitText(Platine->GetEinheit()));
    StatusAnzeigen();
    if (!Platine->ZiehenFlag())
        Platine->SetzePotentiale();
}

void TForm1::StatusAnzeigen()
{
    StatusPanel0->setText(Platine->InfoString1 + QStringLiteral(" ") + Platine->InfoString2);
}
