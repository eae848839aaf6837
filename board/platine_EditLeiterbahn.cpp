// The track mode of the layout editor: a straight track from the first press
// to the second, shown in XOR while the mouse moves; it joins the board only
// when it is finished.
#include "board/platine.h"
#include "board/platine_Edit.h"
#include "objects/Leiterbahn.h"

namespace {

TLeiterbahn* Bahn(TBauteil* b) { return static_cast<TLeiterbahn*>(b); }

} // namespace

void TPlatine::EditLeiterbahn(int mx, int my, Qt::MouseButton mb)
{
    WillsteAutoScroll = false;
    setzeMasstab(Canvas());
    if (mb == Qt::RightButton) {
        if (TBauteil* imBau = ImBau()) {
            imBau->TempAus(Canvas(), *Bahn(imBau)->PunktListe.Last());
            GummiZeigen(*imBau);
            if (AktBauteil == imBau)
                AktBauteil = nullptr;
            fGeste = std::monostate{};
        }
        AllesMarkieren(false);
        ClipMausAus();
        SetEditMode(emStandard);
        return;
    }
    if (mb != Qt::LeftButton)
        return;
    if (!ImBau()) {
        AllesMarkieren(false);
        // The track joins the end of the list when it is finished.
        BackupVorNeuemObjekt();
        ClipMaus();
        const TPoint v = Gerastert(mx, my);
        auto bahn = std::make_unique<TLeiterbahn>();
        bahn->SetParent(this);
        bahn->SetStiftBreite(int16_t(Round(AktLeiterbahnDM * 50)));
        bahn->PunktListe.Add(v);
        bahn->PunktListe.Add(v);
        TLeiterbahn* neu = bahn.get();
        auto& z = Beginne<TZeichnenGeste>();
        z.ImBau = std::move(bahn);
        z.Zieht = true;
        AktBauteil = neu;
        return;
    }
    TLeiterbahn* bahn = Bahn(ImBau());
    bahn->TempAus(Canvas(), *bahn->PunktListe.Last());
    bahn->BerechneSpline();
    Anhaengen(std::move(Laufend<TZeichnenGeste>()->ImBau));
    fGeste = std::monostate{};
    Invalidate({bahn});
    AktBauteil = nullptr;
    BtMarkieren(bahn, false, true);
    Fire(OnBtListChange, this);
}

void TPlatine::LeiterbahnZiehen(int x, int y)
{
    TBauteil* imBau = ImBau();
    if (!imBau)
        return;
    const TPoint v = InDenBereich(Gerastert(x, y));
    *Bahn(imBau)->PunktListe.Last() = v;
    imBau->TempDraw(v, Canvas());
    GummiZeigen(*imBau);
}
