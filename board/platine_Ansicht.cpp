// The view side that the document's operations rely on: the outline
// display and the selection bookkeeping.
#include "board/platine.h"

#include "foundation/Publics.h"

#include <algorithm>
#include <cmath>

namespace {

// Objects ask the view in force; a board that no window shows yet answers
// with its own.
class TAnsichtSicher {
public:
    // The guard takes over CurrentView only when none is set, and Gesetzt records this so the
    // destructor clears only a view it installed itself.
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
    // Only the objects whose outline flag differs from Value are changed, and aBoard, when
    // present, follows first.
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
    // The object is added without any check for duplicates, unlike in BtMarkieren.
    SelectedObjects.push_back(bt);
    ZuletztMarkiertesBauteil = bt;
    AuswahlBauteil = bt;
    bt->SetMarkiert(true);
}

void TPlatine::BtMarkieren(TBauteil* bt, bool aStatus, bool DoPaint)
{
    // SelectedObjects holds no duplicates, because marking adds only when bt is absent and
    // unmarking removes only when it is present. AuswahlBauteil follows bt in both cases.
    const auto it = std::find(SelectedObjects.begin(), SelectedObjects.end(), bt);
    if (aStatus && it == SelectedObjects.end())
        SelectedObjects.push_back(bt);
    else if (!aStatus && it != SelectedObjects.end())
        SelectedObjects.erase(it);
    if (aStatus)
        ZuletztMarkiertesBauteil = bt;
    AuswahlBauteil = bt;
    // The repaint and the OnBtMarkieren event happen only when the flag actually changes, and only
    // when DoPaint is set and bt is visible.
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
    // The guard keeps a view in force for the objects during the whole pass.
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
        // Deselecting empties the list at once. Only visible or shining-through objects have their
        // flag reset and, with neuZeichnen, their area and nodes repainted.
        SelectedObjects.clear();
        for (auto& b : BauteilListe)
            if (b->GetMarkiert() && (b->istSichtbar() || b->scheintDurch())) {
                b->SetMarkiert(false);
                if (neuZeichnen) {
                    b->invalidate(this, Canvas());
                    b->invalidateKnoten(this, Canvas());
                }
            }
    }
    if (OnBtMarkieren)
        OnBtMarkieren(this);
}
