// Visibility on the viewed side, see-through drawing and the rubber band.
#include "objects/Bauteil.h"

#include <QtCore/QStringList>

// Visible on the side the user looks at; strip cuts, pads, drill holes,
// milled and copper objects on either side.
bool TBauteil::istSichtbar()
{
    if (!fVisible)
        return false;
    static const QStringList BothSides = {"TTrenner", "TTrennerFest", "TAuge", "TBohrung"};
    return fistAufLoetSeite == CurrentView->SichtIstAufLoetseite() || (istInBibo() && !fistAufLoetSeite)
        || BothSides.contains(ClassName()) || fFraesen || fKupferFlag;
}

bool TBauteil::scheintDurch()
{
    if (!istSichtbar() && (CurrentView->pa_Durchscheinen || GetMarkiert()) && !istInBibo())
        return true;
    return fistAufLoetSeite && istInBibo();
}

// Filled in with the see-through colours of the board painting.
void TBauteil::setDurchscheinen(TCanvas*) {}
void TBauteil::resetDurchscheinen(TCanvas*) {}

void TBauteil::TempDraw(const TPoint& P, TCanvas* aCanvas)
{
    if (P == TempPoint)
        return;
    TempAus(aCanvas, TempPoint);
    DoTempDraw(aCanvas, P);
    HasteTemp = true;
    TempPoint = P;
}

void TBauteil::TempAus(TCanvas* aCanvas, TPoint p)
{
    if (!HasteTemp)
        return;
    DoTempDraw(aCanvas, p);
    HasteTemp = false;
}
