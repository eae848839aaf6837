// The running gesture: what the board holds of it and how a change of mode
// ends it.
#include "board/platine_Edit.h"

#include "board/Selector.h"

namespace {
const std::vector<TBauteil*> KeineEinfuegung;
} // namespace

void TPlatine::GesteBeenden()
{
    GesteVerwerfen();
    if (Selektor)
        BandWeg();
    GummilinieWeg();
    // A vertex being dragged stays where it is, as a release leaves it.
    if (ChangePoint && AktBauteil)
        KnotenLoslassen();
    ZiehenBeenden();
    ClipMausAus();
}

void TPlatine::GesteVerwerfen()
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
}

// A drag or a wire being drawn stops where it is.
void TPlatine::ZiehenBeenden()
{
    if (!ZiehenFlag && !TrennerZiehenFlag)
        return;
    ZiehenFlag = false;
    TrennerZiehenFlag = false;
    AktBauteil = nullptr;
    WillsteAutoScroll = false;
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
