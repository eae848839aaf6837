// The modes that place one object per press: pins, net markers, solder
// joints, drill holes, pads and pads with a drill hole. Holes, pads and net markers copy a template that the board owns.
#include "board/platine.h"
#include "board/platine_Edit.h"
#include "objects/Auge.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"

namespace {

// Both points and both connection points at the press.
std::unique_ptr<TDraht> ZweiPunkte(TBauteilTyp kind, TPoint v, TPoint p)
{
    // Both points start at the press, so the object has zero length; v is the grid point, and p is
    // the board position kept as both connections.
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = kind;
    d->PunktListe.Add(v);
    d->PunktListe.Add(v);
    d->AnschlussListe.Add(p);
    d->AnschlussListe.Add(p);
    return d;
}

// T needs the fields M and DM; every round object here is made this way.
template <class T>
std::unique_ptr<T> Rund(TPoint m, double dm)
{
    auto r = std::make_unique<T>();
    r->M = m;
    r->DM = dm;
    return r;
}

} // namespace

// Templates sit at the origin; only their name, extra fields and diameter are copied when placing.
std::unique_ptr<TBauteil> BohrVorlage(const TPlatine& b) { return Rund<TBohrung>({}, b.aktBohrDM); }

std::unique_ptr<TBauteil> AugeVorlage(const TPlatine& b) { return Rund<TAuge>({}, b.AktAugeDM); }

std::unique_ptr<TBauteil> BohrAugeVorlage(const TPlatine& b)
{
    // The pad goes into the group before the drill hole.
    auto g = std::make_unique<TGruppe>();
    g->add(Rund<TAuge>({}, b.AktAugeDM));
    g->add(Rund<TBohrung>({}, b.aktBohrDM));
    return g;
}

std::unique_ptr<TBauteil> PotentialVorlage(const TPlatine& b)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = btPotential;
    d->SetStiftfarbe(b.AktPotentialFarbe);
    return d;
}

// ---- Templates ---------------------------------------------------------------------

void TPlatine::SetzeVorlage(std::unique_ptr<TBauteil> b)
{
    // The pointer is taken before the move, which empties b; AktBauteil then points at the
    // template that the gesture owns.
    TBauteil* vorlage = b.get();
    Beginne<TVorlageGeste>().Vorlage = std::move(b);
    AktBauteil = vorlage;
}

void TPlatine::VorlageFreigeben()
{
    // Only a template gesture is dropped; any other gesture under way stays.
    if (Laufend<TVorlageGeste>())
        GesteVerwerfen();
}

// The template of the mode in force, made again as the tool makes it when
// something else took its place.
TBauteil& TPlatine::AktVorlage()
{
    // The template is reused only while AktBauteil still points at it; otherwise the tool of
    // fEditMode makes a new one.
    if (auto* v = Laufend<TVorlageGeste>(); v && AktBauteil == v->Vorlage.get())
        return *v->Vorlage;
    return NeueVorlage();
}

TBauteil& TPlatine::NeueVorlage()
{
    SetzeVorlage(Werkzeug(fEditMode).Vorlage(*this));
    return *Laufend<TVorlageGeste>()->Vorlage;
}

// The right button leaves a placing mode, its template going with it; only
// the left button places.
bool TPlatine::PlatzierDruck(Qt::MouseButton mb)
{
    if (mb == Qt::RightButton) {
        VorlageFreigeben();
        ModusVerlassen();
    }
    // A middle press neither leaves nor places.
    return mb == Qt::LeftButton;
}

TBauteil* TPlatine::Platzieren(std::unique_ptr<TBauteil> b)
{
    AllesMarkieren(false);
    NeuesObjekt(*b);
    TBauteil* neu = Anhaengen(std::move(b));
    Invalidate({neu});
    BtMarkieren(neu, true, true);
    return neu;
}

// The snapshot taken before placing becomes an undo step only when the dialog is confirmed; on
// cancel the new object is deleted and no step is recorded.
bool TPlatine::PlatzierDialog(TBauteil& neu, std::unique_ptr<TSchnappschuss> vorher)
{
    ClipMausAus();
    const bool ok = neu.DoEigenschaftenDlg();
    if (ok) {
        SchrittAnhaengen(std::move(vorher));
    } else {
        deleteBauteil(&neu);
        ObjekteGeaendert();
    }
    // The status names what the dialog made, or no longer what it dropped.
    setzeInfoStrings();
    return ok;
}

// ---- The modes --------------------------------------------------------------------

void TPlatine::EditPin(int mx, int my, Qt::MouseButton mb)
{
    if (!PlatzierDruck(mb))
        return;
    auto d = ZweiPunkte(btPin, Gerastert(mx, my), PlatinenPos({mx, my}));
    d->SetStiftfarbe(AktStiftFarbe);
    d->SetStiftBreite(int16_t(AktStiftBreite));
    AutomatischBenennen(*d);
    BackupVorNeuemObjekt();
    Platzieren(std::move(d));
    ClipMaus();
    Fire(OnBtListChange, this);
}

void TPlatine::EditPotential(int mx, int my, Qt::MouseButton mb)
{
    if (!PlatzierDruck(mb))
        return;
    TBauteil& vorlage = AktVorlage();
    auto d = ZweiPunkte(btPotential, Gerastert(mx, my), PlatinenPos({mx, my}));
    d->SetStiftfarbe(AktPotentialFarbe);
    d->SetName(vorlage.GetName());
    d->CopyExtraFieldsFrom(vorlage);
    // The snapshot is taken before the marker joins the board, so the step undoes its placing.
    auto vorher = LeichterSchritt();
    TBauteil* neu = Platzieren(std::move(d));
    // The colour confirmed in the dialog becomes the colour of the next marker.
    if (PlatzierDialog(*neu, std::move(vorher)))
        AktPotentialFarbe = neu->Stiftfarbe();
    ClipMaus();
    Fire(OnBtListChange, this);
}

void TPlatine::EditVerloetung(int mx, int my, Qt::MouseButton mb)
{
    if (!PlatzierDruck(mb))
        return;
    auto d = ZweiPunkte(btVerloetung, Gerastert(mx, my), PlatinenPos({mx, my}));
    d->SetFuellenFlag(true);
    d->SetStiftBreite(150);
    d->SetStiftfarbe(AktPotentialFarbe);
    d->SetName(AktBauteilName);
    BackupVorNeuemObjekt();
    Platzieren(std::move(d));
    ClipMaus();
    Fire(OnBtListChange, this);
}

void TPlatine::EditBohren(int mx, int my, Qt::MouseButton mb)
{
    if (!PlatzierDruck(mb))
        return;
    TBauteil& vorlage = AktVorlage();
    // The diameter comes from aktBohrDM rather than from the template; the name and extra fields
    // come from the template.
    auto loch = Rund<TBohrung>(Gerastert(mx, my), aktBohrDM);
    loch->SetName(vorlage.GetName());
    loch->CopyExtraFieldsFrom(vorlage);
    auto vorher = LeichterSchritt();
    auto* neu = static_cast<TBohrung*>(Platzieren(std::move(loch)));
    // A diameter confirmed in the dialog is kept for the next hole.
    if (PlatzierDialog(*neu, std::move(vorher)))
        aktBohrDM = neu->DM;
    ClipMaus();
    Fire(OnBtListChange, this);
}

void TPlatine::EditAuge(int mx, int my, Qt::MouseButton mb)
{
    if (!PlatzierDruck(mb))
        return;
    // The template of this mode is taken as a TRundteil, and its diameter sizes the pad.
    auto& vorlage = static_cast<TRundteil&>(AktVorlage());
    auto auge = Rund<TAuge>(Gerastert(mx, my), vorlage.DM);
    auge->CopyExtraFieldsFrom(vorlage);
    BackupVorNeuemObjekt();
    Platzieren(std::move(auge));
    ClipMaus();
    Fire(OnBtListChange, this);
}

void TPlatine::EditBohrAuge(int mx, int my, Qt::MouseButton mb)
{
    if (!PlatzierDruck(mb))
        return;
    TBauteil& vorlage = AktVorlage();
    const TPoint v = Gerastert(mx, my);
    auto g = std::make_unique<TGruppe>();
    auto auge = Rund<TAuge>(v, AktAugeDM);
    auto loch = Rund<TBohrung>(v, aktBohrDM);
    // Each member is bound before it joins the group; Platzieren binds the group itself.
    NeuesObjekt(*auge);
    NeuesObjekt(*loch);
    g->add(std::move(auge));
    g->add(std::move(loch));
    // The extra fields come from the template, while both diameters come from the current
    // settings.
    g->CopyExtraFieldsFrom(vorlage);
    BackupVorNeuemObjekt();
    Platzieren(std::move(g));
    ClipMaus();
    Fire(OnBtListChange, this);
}

