/*
 * A wire kind that draws nothing and never hits, selects, moves or adds bounds.
 */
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
// The argument is ignored, so it never becomes selected.
void TDrahtFest::SetMarkiert(bool) { fMarkiert = false; }
uint64_t TDrahtFest::TrifftPunkte(std::span<const TPoint>, TCanvas*) { return 0; }
TPoint* TDrahtFest::ChangerAngeklickt(TPoint, TCanvas*) { return nullptr; }
void TDrahtFest::verschieben(TPoint) {}
void TDrahtFest::BewegtePunkte(TRect&) {}
bool TDrahtFest::KreuztRect(TRect, TCanvas*) { return false; }
