// The text mode: a press places a text label at the snapped position and
// opens its dialog; only a confirmed label joins the board.
#include "board/platine_Edit.h"

#include "foundation/Publics.h"
#include "objects/TextLabel.h"

void TPlatine::EditText(int mx, int my, Qt::MouseButton mb)
{
    if (mb == Qt::RightButton) {
        SetEditMode(emStandard);
        return;
    }
    // The step is taken only when the dialog is confirmed.
    auto schritt = LeichterSchritt();
    const TPoint p = Gerastert(mx, my);
    auto label = std::make_unique<TTextLabel>();
    TTextLabel* l = label.get();
    NeuesObjekt(*l);
    AllesMarkieren(false);
    BtMarkieren(l, true, true);
    AktBauteil = l;
    l->SetStiftfarbe(0);
    l->SetBrushfarbe(AktBrushFarbe);
    l->SetStiftBreite(int16_t(AktStiftBreite));
    l->SetFuellenFlag(false);
    l->TextPunkt[0] = l->TextPunkt[2] = p;
    setzeMasstab(Canvas());
    l->Paint(Canvas());
    const QRegion vorher = l->Region(Canvas());
    ExtraFieldNames = GetExtraFelderNames();
    if (l->DoEigenschaftenDlg()) {
        SchrittAnhaengen(std::move(schritt));
        Anhaengen(std::move(label));
        SetTextLabel(Canvas());
    } else {
        BtMarkieren(l, false, false);
        VergissBaum(l);
    }
    ExtraFieldNames.clear();
    setzeMasstab(Canvas());
    Neuzeichnen(vorher);
    if (label)
        label.reset();
    else
        Neuzeichnen(l->Region(Canvas()));
    AktBauteil = nullptr;
    // The status names the text as typed, or no longer the dropped label.
    setzeInfoStrings();
    Fire(OnBtListChange, this);
}
