/*
 * Registers the fixed cut under its class name and makes its selection, hit test, move and
 * moved-points calls do nothing, with an empty name.
 */
#include "objects/TRENNERFEST.h"

namespace {
const TBauteilRegistrar RegisterTrennerFest(QStringLiteral("TTrennerFest"), CreateBauteilInstance<TTrennerFest>);
} // namespace

TTrennerFest::TTrennerFest() { fBauteilTyp = btTrennerFest; }

void TTrennerFest::SetMarkiert(bool) { fMarkiert = false; }
bool TTrennerFest::angeklickt(TPoint, TCanvas*) { return false; }
void TTrennerFest::verschieben(TPoint) {}
void TTrennerFest::BewegtePunkte(TRect&) {}
QString TTrennerFest::InfoString1() { return {}; }
