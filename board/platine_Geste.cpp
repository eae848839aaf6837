// The running gesture: what the board holds of it and how a change of mode
// ends it.
#include "board/platine_Edit.h"

#include "board/XSizer.h"

#include <type_traits>
#include <utility>

namespace {
const std::vector<TBauteil*> KeineEinfuegung;
} // namespace

void TPlatine::GesteBeenden()
{
    if (Laufend<TBandGeste>())
        BandWeg();
    // A vertex being dragged stays where it is, as a release leaves it.
    if (Laufend<TKnotenGeste>() && AktBauteil)
        KnotenLoslassen();
    ZiehenBeenden();
    GummilinieWeg();
    const bool griff = Laufend<TGriffGeste>();
    GesteVerwerfen();
    // A resize stops at the size it reached, as a release stops it.
    if (griff)
        UpdateSizer();
    ClipMausAus();
}

void TPlatine::GesteVerwerfen()
{
    if (auto* z = Laufend<TZeichnenGeste>(); z && z->ImBau) {
        // The object being drawn goes with the vertex that followed the mouse.
        if (AktBauteil == z->ImBau.get())
            AktBauteil = nullptr;
        Neuzeichnen();
    } else if (auto* v = Laufend<TVorlageGeste>(); v && AktBauteil == v->Vorlage.get()) {
        AktBauteil = nullptr;
    }
    fGeste = std::monostate{};
}

// A drag or a wire being drawn stops where it is.
void TPlatine::ZiehenBeenden()
{
    if (!ZiehenFlag() && !TrennerZiehenFlag())
        return;
    AktBauteil = nullptr;
    WillsteAutoScroll = false;
}

TErsterSchritt* TPlatine::Vorbehalt()
{
    return std::visit(
        [](auto& g) -> TErsterSchritt* {
            if constexpr (std::is_base_of_v<TErsterSchritt, std::decay_t<decltype(g)>>)
                return &g;
            else
                return nullptr;
        },
        fGeste);
}

// A drag changes the selection, a vertex or a wire end taken up its
// object, and a lead its two-pole component: the step records only those.
void TPlatine::ErsterSchritt()
{
    TErsterSchritt* e = Vorbehalt();
    if (!e || !e->BackupErforderlich)
        return;
    if (Laufend<TVerschiebenGeste>()) {
        BackupVon(SelectedObjects);
    } else if (AktBauteil && (Laufend<TKnotenGeste>() || LinienGeste())) {
        std::vector<TBauteil*> objekte{AktBauteil};
        if (const auto* z = Laufend<TZweipolGeste>(); z && z->Zweipol)
            objekte.push_back(z->Zweipol);
        BackupVon(objekte);
    } else {
        Backup();
    }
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

bool TPlatine::ZiehenFlag() const
{
    if (const auto* z = std::get_if<TZeichnenGeste>(&fGeste))
        return z->Zieht;
    if (const auto* l = LinienGeste())
        return l->Zieht;
    return std::holds_alternative<TKnotenGeste>(fGeste) || std::holds_alternative<TVerschiebenGeste>(fGeste)
           || std::holds_alternative<TEinfuegenGeste>(fGeste);
}

TPoint* TPlatine::ChangePoint() const
{
    if (const auto* k = std::get_if<TKnotenGeste>(&fGeste))
        return k->Knoten;
    const auto* z = std::get_if<TZeichnenGeste>(&fGeste);
    return z ? z->Knoten : nullptr;
}

TSelector* TPlatine::Selektor() const
{
    const auto* b = std::get_if<TBandGeste>(&fGeste);
    return b ? b->Band.get() : nullptr;
}

const TLinienGeste* TPlatine::LinienGeste() const
{
    if (const auto* z = std::get_if<TZweipolGeste>(&fGeste))
        return z;
    return std::get_if<TLinienGeste>(&fGeste);
}

TLinienGeste* TPlatine::LinienGeste() { return const_cast<TLinienGeste*>(std::as_const(*this).LinienGeste()); }

TTempline* TPlatine::TempLine() const
{
    const auto* l = LinienGeste();
    return l ? l->Gummilinie.get() : nullptr;
}

TBauteil* TPlatine::AktZweipol() const
{
    const auto* z = std::get_if<TZweipolGeste>(&fGeste);
    return z ? z->Zweipol : nullptr;
}

TVerschiebenGeste* TPlatine::Verschiebung()
{
    if (auto* e = std::get_if<TEinfuegenGeste>(&fGeste))
        return e;
    return std::get_if<TVerschiebenGeste>(&fGeste);
}

TZiehRichtung TPlatine::TrennerZiehRichtung() const
{
    const auto* t = std::get_if<TTrennerGeste>(&fGeste);
    return t ? t->Richtung : zrNone;
}
