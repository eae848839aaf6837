// The circle mode: the first press places the centre, the release lets the
// size follow the mouse, the second press finishes; the circle joins the
// board only then, and the board owns it until then.
#include "board/platine_Edit.h"

#include "objects/Kreis.h"

void TPlatine::editKreis(int mx, int my, Qt::MouseButton mb)
{
    if (mb == Qt::RightButton) {
        if (ImBau())
            KreisAbbrechen();
        else {
            SetEditMode(emStandard);
            ClipMausAus();
            WillsteAutoScroll = false;
        }
        return;
    }
    const TPoint v = Gerastert(mx, my);
    if (ChangePoint() && ImBau())
        KreisFertig(v);
    else
        NeuerKreis(v);
}

void TPlatine::NeuerKreis(TPoint v)
{
    ClipMaus();
    auto k = std::make_unique<TKreis>();
    NeuesObjekt(*k);
    k->SetStiftfarbe(AktStiftFarbe);
    k->SetBrushfarbe(AktBrushFarbe);
    k->SetStiftBreite(int16_t(AktStiftBreite));
    k->SetFuellenFlag(AktFuellenFlag);
    k->M = v;
    k->SP = {v.X, v.Y + 2 * AktStiftBreite};
    TKreis* kreis = k.get();
    Beginne<TZeichnenGeste>().ImBau = std::move(k);
    AktBauteil = kreis;
}

void TPlatine::KreisFertig(TPoint v)
{
    auto& geste = *Laufend<TZeichnenGeste>();
    auto* k = static_cast<TKreis*>(geste.ImBau.get());
    // A circle reaching out of the coordinate range is not made.
    const int32_t altY = k->SP.Y;
    k->SP.Y = v.Y;
    k->BerechneSpline();
    const bool imBereich = PunkteImBereich(*k);
    k->SP.Y = altY;
    k->BerechneSpline();
    if (!imBereich) {
        Piep();
        return;
    }
    k->TempAus(Canvas(), *geste.Knoten);
    k->SP.Y = v.Y;
    k->BerechneSpline();
    BackupVorNeuemObjekt();
    Anhaengen(std::move(geste.ImBau));
    fGeste = std::monostate{};
    BtMarkieren(k, true, true);
    k->invalidate(this, Canvas());
    AktBauteil = nullptr;
    ClipMausAus();
    WillsteAutoScroll = false;
    Fire(OnBtListChange, this);
}

void TPlatine::KreisAbbrechen()
{
    if (TPoint* knoten = ChangePoint())
        ImBau()->TempAus(Canvas(), *knoten);
    AktBauteil = nullptr;
    fGeste = std::monostate{};
    Fire(OnBtListChange, this);
    repaint();
}
