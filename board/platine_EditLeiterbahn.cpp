// The track mode of the layout editor: a straight track from the first press
// to the second, shown in XOR while the mouse moves; it joins the board only
// when it is finished.
#include "board/platine.h"
#include "board/platine_Edit.h"
#include "objects/Leiterbahn.h"

namespace {

TLeiterbahn* Bahn(const std::unique_ptr<TBauteil>& b) { return static_cast<TLeiterbahn*>(b.get()); }

} // namespace

void TPlatine::EditLeiterbahn(int mx, int my, Qt::MouseButton mb)
{
    WillsteAutoScroll = false;
    setzeMasstab(Canvas());
    if (mb == Qt::RightButton) {
        ZiehenFlag = false;
        if (LeiterbahnImBau) {
            LeiterbahnImBau->TempAus(Canvas(), *Bahn(LeiterbahnImBau)->PunktListe.Last());
            if (AktBauteil == LeiterbahnImBau.get())
                AktBauteil = nullptr;
            LeiterbahnImBau.reset();
        }
        AllesMarkieren(false);
        ClipMausAus();
        SetEditMode(emStandard);
        return;
    }
    if (mb != Qt::LeftButton)
        return;
    if (!LeiterbahnImBau) {
        AllesMarkieren(false);
        Backup();
        ClipMaus();
        const TPoint v = Gerastert(mx, my);
        auto bahn = std::make_unique<TLeiterbahn>();
        bahn->SetParent(this);
        bahn->SetStiftBreite(int16_t(Round(AktLeiterbahnDM * 50)));
        bahn->PunktListe.Add(v);
        bahn->PunktListe.Add(v);
        AktBauteil = bahn.get();
        LeiterbahnImBau = std::move(bahn);
        ZiehenFlag = true;
        return;
    }
    TLeiterbahn* bahn = Bahn(LeiterbahnImBau);
    bahn->BerechneSpline();
    Anhaengen(std::move(LeiterbahnImBau));
    Invalidate({bahn});
    AktBauteil = nullptr;
    ZiehenFlag = false;
    BtMarkieren(bahn, false, true);
    Fire(OnBtListChange, this);
}

void TPlatine::LeiterbahnZiehen(int x, int y)
{
    if (!LeiterbahnImBau)
        return;
    const TPoint v = Gerastert(x, y);
    *Bahn(LeiterbahnImBau)->PunktListe.Last() = v;
    LeiterbahnImBau->TempDraw(v, Canvas());
}
