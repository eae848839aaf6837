// Arranging the selection: drawing order, grouping and ungrouping, and the
// tests by which the main window offers its commands.
#include "board/platine.h"
#include "board/platine_Edit.h"

#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/Seams.h"

#include <algorithm>
#include <numeric>

namespace {

using TListe = std::vector<std::unique_ptr<TBauteil>>;

// Takes the marked entries out of the list, keeping their order.
TListe MarkierteHeraus(TListe& aList)
{
    // Each marked entry's unique_ptr moves into heraus and leaves a null in its slot; the loop
    // dereferences every entry, so the list must hold no nulls beforehand.
    TListe heraus;
    for (auto& b : aList)
        if (b->GetMarkiert())
            heraus.push_back(std::move(b));
    // Erasing the nulls closes the gaps, and the unmarked entries keep their relative order; with
    // nothing marked the list stays unchanged.
    std::erase(aList, nullptr);
    return heraus;
}

std::vector<TBauteil*> Markierte(const TListe& aList)
{
    std::vector<TBauteil*> markierte;
    for (auto& b : aList)
        if (b->GetMarkiert())
            markierte.push_back(b.get());
    return markierte;
}

// The positions von, von + 1, ... of anzahl objects.
std::vector<size_t> Reihe(size_t von, size_t anzahl)
{
    std::vector<size_t> orte(anzahl);
    // For example Reihe(3, 2) gives {3, 4}, and anzahl zero gives an empty vector.
    std::iota(orte.begin(), orte.end(), von);
    return orte;
}

bool IstKomponente(TBauteil* b)
{
    const TGruppe* g = AsGruppe(b);
    return g && g->istBauteil;
}

} // namespace

// ---- Drawing order ---------------------------------------------------------------

// The step records the marked objects, which go to one end of the list, or
// the group that holds the list.
void TPlatine::btBringToFront(TListe& aList)
{
    // The step is taken before anything moves, so it sees the marked objects where they stood.
    auto schritt = Teilschritt(Markierte(aList));
    TListe heraus = MarkierteHeraus(aList);
    for (auto& b : heraus)
        aList.push_back(std::move(b));
    if (&aList == &BauteilListe)
        schritt->Neu = Reihe(aList.size() - heraus.size(), heraus.size());
    SchrittAnhaengen(std::move(schritt));
    Invalidate(SelectedObjects);
    ObjekteGeaendert();
    Fire(OnBtListChange, this);
}

void TPlatine::btSendToBack(TListe& aList)
{
    auto schritt = Teilschritt(Markierte(aList));
    TListe heraus = MarkierteHeraus(aList);
    // The marked objects go to the front as one block, in the order they had among themselves.
    aList.insert(aList.begin(), std::make_move_iterator(heraus.begin()), std::make_move_iterator(heraus.end()));
    if (&aList == &BauteilListe)
        schritt->Neu = Reihe(0, heraus.size());
    SchrittAnhaengen(std::move(schritt));
    Invalidate(SelectedObjects);
    ObjekteGeaendert();
    Fire(OnBtListChange, this);
}

// The order of the components, which the bill of materials and the
// numbering follow: up moves each selected component one place forward,
// down only the first one a place back.
void TPlatine::btUpDown(bool Up)
{
    // Up swaps each marked component with its predecessor, whatever kind that is. The loop then
    // goes on at the next index, so marked components at 2 and 3 end at 1 and 2; one at index 0
    // does not move.
    for (size_t i = 0; i < BauteilListe.size(); ++i) {
        TBauteil* b = BauteilListe[i].get();
        if (!b->GetMarkiert() || !IstKomponente(b))
            continue;
        if (Up) {
            if (i > 0)
                std::swap(BauteilListe[i], BauteilListe[i - 1]);
            continue;
        }
        if (i + 1 < BauteilListe.size())
            std::swap(BauteilListe[i], BauteilListe[i + 1]);
        break;
    }
    ObjekteGeaendert();
    Fire(OnBtListChange, this);
}

// ---- Groups ----------------------------------------------------------------------

namespace {

// How many groups hold gesucht when liste holds it at tiefe; -1 when none does.
int HalterTiefe(TListe& liste, const TListe& gesucht, int tiefe)
{
    // The list has been found, and its depth is the number of groups descended through so far.
    if (&liste == &gesucht)
        return tiefe;
    // The search goes depth first through each group's members, so a top-level group's
    // GruppenListe gives 1.
    for (auto& b : liste)
        if (TGruppe* g = AsGruppe(b.get()))
            if (const int t = HalterTiefe(g->GruppenListe, gesucht, tiefe + 1); t >= 0)
                return t;
    return -1;
}

} // namespace

bool TPlatine::SchachtelnErlaubt(TListe& ziel, TListe& aList, int ebenen)
{
    int tiefe = 0;
    // tiefe becomes the largest GruppenTiefe of any marked object in aList, or zero when nothing
    // is marked.
    for (auto& b : aList)
        if (b->GetMarkiert())
            tiefe = std::max(tiefe, GruppenTiefe(*b));
    // A holder that is not found counts as the top level. Its depth plus the new levels plus the
    // deepest marked nesting must fit: a holder at 1, one new level and a marked depth of 2 make
    // 4.
    if (std::max(HalterTiefe(BauteilListe, ziel, 0), 0) + ebenen + tiefe <= MaxGruppenTiefe)
        return true;
    seams().MessageBox(SprachText(QStringLiteral("Gruppen lassen sich höchstens %1 Ebenen tief ineinander schachteln."),
                                  QStringLiteral("Groups can be nested at most %1 levels deep."),
                                  QStringLiteral("Les groupes ne s'imbriquent que sur %1 niveaux au plus."))
                           .arg(MaxGruppenTiefe),
                       Translate(QStringLiteral("Gruppe")), MB_OK | MB_ICONWARNING);
    return false;
}

bool TPlatine::OnGruppieren(bool alsBauteil, TListe& aList)
{
    if (!SchachtelnErlaubt(aList, aList, 1))
        return false;
    // The step records what goes into the group, or the group that holds
    // the list; nothing marked there names no holder.
    const std::vector<TBauteil*> glieder = Markierte(aList);
    const bool oben = &aList == &BauteilListe;
    auto schritt = oben || !glieder.empty() ? Teilschritt(glieder) : Schnappschuss();
    setzeMasstab(Canvas());
    auto gruppe = std::make_unique<TGruppe>();
    gruppe->SetParent(this);
    gruppe->setBMusage(&BitmapUsage);
    gruppe->OnBtKennungRequest = [this](TGruppe* Sender) { SetzeBtKennung(Sender); };
    gruppe->setLoetSeite(Ansicht->SichtIstAufLoetseite());
    // Members leave aList in list order, are flagged as grouped, and each is invalidated before
    // the group takes it.
    for (auto& b : MarkierteHeraus(aList)) {
        b->istInGruppe = true;
        b->invalidate(this, Canvas());
        gruppe->add(std::move(b));
    }
    gruppe->istBauteil = alsBauteil;
    TGruppe* g = gruppe.get();
    aList.push_back(std::move(gruppe));
    if (oben)
        schritt->Neu = {BauteilListe.size() - 1};
    SchrittAnhaengen(std::move(schritt));
    AllesMarkieren(false);
    BtMarkieren(g, true, true);
    // A group with exactly two connections remembers its shape through OriginalMerken.
    if (g->AnschlussCount() == 2)
        g->OriginalMerken();
    Fire(OnMyClick, this);
    ObjekteGeaendert();
    Fire(OnBtListChange, this);
    return true;
}

void TPlatine::OnGruppeAufheben(TListe& aList)
{
    // Only the first marked group in list order is dissolved; any other marked group stays.
    const auto it = std::find_if(aList.begin(), aList.end(), [](auto& b) { return b->GetMarkiert() && AsGruppe(b.get()); });
    if (it == aList.end())
        return;
    KillSizer();
    TGruppe* g = AsGruppe(it->get());
    // The step records the group, or the group that holds the list; the
    // members take its place.
    const size_t ort = size_t(it - aList.begin());
    // At the top level the step records the group's position; inside a group it records the group
    // being dissolved.
    auto schritt = &aList == &BauteilListe ? Teilschnappschuss({ort}) : Teilschritt({g});
    setzeMasstab(Canvas());
    // The members are moved out and the group is left empty before its connections are updated.
    TListe glieder = std::move(g->GruppenListe);
    g->GruppenListe.clear();
    g->UpdateAnschluesse();
    for (auto& m : glieder) {
        m->istInGruppe = false;
        m->invalidate(this, Canvas());
    }
    std::vector<TBauteil*> frei;
    for (auto& m : glieder)
        frei.push_back(m.get());
    // The members go in right after the group. pos points to the first member, so pos - 1 is the
    // group, found again because the insertion may move the list.
    const auto pos = aList.insert(it + 1, std::make_move_iterator(glieder.begin()), std::make_move_iterator(glieder.end()));
    BtMarkieren(g, false, false);
    // The group is unmarked and forgotten before the erase, which destroys it and leaves g
    // dangling.
    VergissBaum(g);
    aList.erase(pos - 1);
    if (&aList == &BauteilListe)
        schritt->Neu = Reihe(ort, frei.size());
    SchrittAnhaengen(std::move(schritt));
    // The freed members are selected without painting each one, and UpdateSizer at the end follows
    // the new selection.
    for (TBauteil* m : frei)
        BtMarkieren(m, true, false);
    SetTextLabel(Canvas());
    Fire(OnMyClick, this);
    ObjekteGeaendert();
    Fire(OnBtListChange, this);
    UpdateSizer();
}

// ---- What the main window may offer ------------------------------------------------

bool TPlatine::KannsteGruppieren() const { return SelectedObjects.size() > 1; }

bool TPlatine::kannsteKonturZuweisen() const
{
    return std::any_of(SelectedObjects.begin(), SelectedObjects.end(), [](TBauteil* b) {
        // An object qualifies only if its type's kind allows an outline and it is a wire with more
        // than two points.
        if (!Art(b->BauteilTyp()).Kontur)
            return false;
        const auto* d = dynamic_cast<TDraht*>(b);
        return d && d->PunktListe.Count() > 2;
    });
}

bool TPlatine::kannsteBMPRotieren() const
{
    // This needs the 3D view to be on and some selected object that has a bitmap and for which
    // Fraesen() is false.
    return Ansicht->pa_3d && std::any_of(SelectedObjects.begin(), SelectedObjects.end(),
                                        [](TBauteil* b) { return b->getHasteBitmap() && !b->Fraesen(); });
}

bool TPlatine::BauteileAusMengeGewaehlt(TBauteilMenge M) const
{
    return std::any_of(SelectedObjects.begin(), SelectedObjects.end(),
                       [M](TBauteil* b) { return M.contains(b->BauteilTyp()); });
}

bool TPlatine::kannsteAufheben(bool BauteilFlag) const
{
    // The result is true only for exactly one selected object that is a group whose istBauteil
    // matches the flag.
    const TGruppe* g = SelectedObjects.size() == 1 ? AsGruppe(SelectedObjects.front()) : nullptr;
    return g && g->istBauteil == BauteilFlag;
}

bool TPlatine::kannsteZurBibo() const
{
    return SelectedObjects.size() > 1 || (SelectedObjects.size() == 1 && AsGruppe(SelectedObjects.front()));
}

bool TPlatine::kannsteBauteilDefinieren() const
{
    return SelectedObjects.size() > 1 || (SelectedObjects.size() == 1 && kannsteAufheben(false));
}

bool TPlatine::KannsteFreiRotieren() const
{
    // An empty selection gives false, although all_of alone would give true.
    return !SelectedObjects.empty()
           && std::all_of(SelectedObjects.begin(), SelectedObjects.end(), [](TBauteil* b) { return b->KannsteFreiRotieren(); });
}
