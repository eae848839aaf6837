// The running gesture: what the board holds of it and how a change of mode
// ends it.
#include "board/platine_Edit.h"

#include "board/Selector.h"

namespace {
const std::vector<TBauteil*> KeineEinfuegung;
} // namespace

void TPlatine::GesteBeenden()
{
    if (auto* z = Laufend<TZeichnenGeste>(); z && z->ImBau) {
        // The object being drawn goes with the vertex that followed the mouse.
        if (AktBauteil == z->ImBau.get()) {
            AktBauteil = nullptr;
            ChangePoint = nullptr;
        }
        ZiehenFlag = false;
        update();
    } else if (auto* v = Laufend<TVorlageGeste>(); v && AktBauteil == v->Vorlage.get()) {
        AktBauteil = nullptr;
    }
    fGeste = std::monostate{};
    if (Selektor)
        BandWeg();
    GummilinieWeg();
}

TBauteil* TPlatine::ImBau() const
{
    const auto* z = std::get_if<TZeichnenGeste>(&fGeste);
    return z ? z->ImBau.get() : nullptr;
}

const std::vector<TBauteil*>& TPlatine::EingefuegteBauteile() const
{
    const auto* e = std::get_if<TEinfuegenGeste>(&fGeste);
    return e ? e->Eingefuegte : KeineEinfuegung;
}
