#include "objects/DRAHTFEST.h"

namespace {
const TBauteilRegistrar RegisterDrahtFest(QStringLiteral("TDrahtFest"), CreateBauteilInstance<TDrahtFest>);
} // namespace

TDrahtFest::TDrahtFest()
{
    fBauteilTyp = btDrahtFest;
    fMarkiert = false;
}

// Neither on screen nor on paper.
void TDrahtFest::Paint(TCanvas*) {}
void TDrahtFest::SetMarkiert(bool) { fMarkiert = false; }
bool TDrahtFest::angeklickt(TPoint, TCanvas*) { return false; }
TPoint* TDrahtFest::ChangerAngeklickt(TPoint, TCanvas*) { return nullptr; }
void TDrahtFest::verschieben(TPoint) {}
void TDrahtFest::BewegtePunkte(TRect&) {}
bool TDrahtFest::KreuztRect(TRect, TCanvas*) { return false; }
