// The view side that the document's operations rely on: the outline
// display and the selection bookkeeping.
#include "board/platine.h"

#include "foundation/Publics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Objects ask the view in force; a board that no window shows yet answers
// with its own.
class TAnsichtSicher {
public:
    explicit TAnsichtSicher(TAnsicht* eigene) : Gesetzt(!CurrentView)
    {
        if (Gesetzt)
            CurrentView = eigene;
    }
    ~TAnsichtSicher()
    {
        if (Gesetzt)
            CurrentView = nullptr;
    }
    TAnsichtSicher(const TAnsichtSicher&) = delete;
    TAnsichtSicher& operator=(const TAnsichtSicher&) = delete;

private:
    const bool Gesetzt;
};

} // namespace

void TPlatine::SetUmrissModus(bool Value)
{
    ObjekteGeaendert();
    if (aBoard)
        aBoard->SetUmrissModus(Value);
    for (auto& b : BauteilListe)
        if (b->UmrissFlag() != Value)
            b->SetUmrissFlag(Value);
    fUmrissModus = Value;
}

void TPlatine::Markieren(TBauteil* bt)
{
    SelectedObjects.push_back(bt);
    ZuletztMarkiertesBauteil = bt;
    AuswahlBauteil = bt;
    bt->SetMarkiert(true);
}

void TPlatine::BtMarkieren(TBauteil* bt, bool aStatus, bool DoPaint)
{
    const auto it = std::find(SelectedObjects.begin(), SelectedObjects.end(), bt);
    if (aStatus && it == SelectedObjects.end())
        SelectedObjects.push_back(bt);
    else if (!aStatus && it != SelectedObjects.end())
        SelectedObjects.erase(it);
    if (aStatus)
        ZuletztMarkiertesBauteil = bt;
    AuswahlBauteil = bt;
    if (bt->GetMarkiert() != aStatus) {
        bt->SetMarkiert(aStatus);
        if (DoPaint && bt->Visible()) {
            // Its handles count for hits; its copper is as it was.
            fRaumIndex.Pruefen(bt);
            Auffrischen({bt});
            if (OnBtMarkieren)
                OnBtMarkieren(this);
        }
    }
    setzeInfoStrings();
}

void TPlatine::AllesMarkieren(bool aStatus, bool neuZeichnen)
{
    const TAnsichtSicher sicht(Ansicht);
    setzeMasstab(Canvas());
    KillSizer();
    if (aStatus) {
        for (auto& b : BauteilListe)
            if (!b->GetMarkiert() && (b->istSichtbar() || b->scheintDurch() || b->istInBibo()))
                BtMarkieren(b.get(), true, false);
        Invalidate(SelectedObjects);
        UpdateSizer();
    } else {
        const auto abwaehlen = [&](TBauteil* b) {
            if (!b->GetMarkiert())
                return;
            if (!b->istSichtbar() && !b->scheintDurch()) {
                fNochMarkiert.push_back(b);
                return;
            }
            b->SetMarkiert(false);
            if (neuZeichnen) {
                b->invalidate(this, Canvas());
                b->invalidateKnoten(this, Canvas());
            }
        };
        const std::optional<std::vector<TBauteil*>> vielleicht = VielleichtMarkiert();
        SelectedObjects.clear();
        fNochMarkiert.clear();
        if (vielleicht)
            std::for_each(vielleicht->begin(), vielleicht->end(), abwaehlen);
        else
            for (auto& b : BauteilListe)
                abwaehlen(b.get());
        fAbgewaehlt = ListenStand();
    }
    if (OnBtMarkieren)
        OnBtMarkieren(this);
}

TPlatine::TListenStand TPlatine::ListenStand() const
{
    return {BauteilListe.data(), BauteilListe.size(), BauteilListe.empty() ? nullptr : BauteilListe.front().get(),
            BauteilListe.empty() ? nullptr : BauteilListe.back().get(), fObjektStand};
}

std::optional<std::vector<TBauteil*>> TPlatine::VielleichtMarkiert()
{
    // Past a share of the list, one walk costs less than finding each.
    if (fAbgewaehlt != ListenStand() || (SelectedObjects.size() + fNochMarkiert.size()) * 8 > BauteilListe.size())
        return std::nullopt;
    // What was selected since is of the list itself, where the index
    // finds it; a member of a group is marked through its group.
    const auto inListe = [this](TBauteil* b) {
        const std::vector<TBauteil*> nahe = ObjekteIn(TRaumIndex::Umfang(*b));
        return std::find(nahe.begin(), nahe.end(), b) != nahe.end();
    };
    if (!std::all_of(SelectedObjects.begin(), SelectedObjects.end(), inListe))
        return std::nullopt;
    std::vector<TBauteil*> liste = fNochMarkiert;
    liste.insert(liste.end(), SelectedObjects.begin(), SelectedObjects.end());
    std::sort(liste.begin(), liste.end());
    liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
    return liste;
}
