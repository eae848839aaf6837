// Nets: every copper piece, wire, lead, pin and solder joint joined to a net
// marker takes the marker's colour while the view shows nets. Only objects
// whose colour changed are drawn again.
#include "board/platine.h"
#include "board/platine_Kupfer.h"

namespace {

TAnsicht& SichtInKraft(TPlatine& b) { return CurrentView ? *CurrentView : *b.Ansicht; }

} // namespace

void TPlatine::SetzePotentiale()
{
    if (!aBoard)
        return;
    if (!SichtInKraft(*this).pa_Potentiale) {
        if (!HastePotentiale)
            return;
        HastePotentiale = false;
        LoeschePotentiale();
        if (OnChange)
            OnChange(this);
        return;
    }
    BerechneKupfer();
    const std::vector<TBauteil*> w = DrahtListe();
    for (TBauteil* d : w) {
        d->SetHatPotential(false);
        d->SetHatNeuesPotentialBekommen(false);
    }
    for (TBauteil* k : Kupfer) {
        k->SetHatNeuesPotentialBekommen(false);
        if (k->HatPotential() && k->PotentialFarbe() == 0)
            k->SetHatNeuesPotentialBekommen(true);
        k->SetHatPotential(false);
    }
    std::vector<TBauteil*> marker;
    GetBtListe(marker, btPotential);
    HastePotentiale = !marker.empty();
    TTestSicht sicht(*this);
    TAusbreitung ausbreitung(sicht, Kupfer, w);
    for (TBauteil* m : marker)
        if (m->Stiftfarbe() != 0)
            ausbreitung.Ausbreiten(ErsterPunkt(m), m->Stiftfarbe());
    std::vector<TBauteil*> neu;
    for (TBauteil* d : w) {
        if (!d->HatPotential())
            d->SetPotentialFarbe(0);
        if (d->HatNeuesPotentialBekommen())
            neu.push_back(d);
    }
    for (TBauteil* k : Kupfer) {
        if (!k->HatPotential())
            k->SetPotentialFarbe(0);
        if (k->HatNeuesPotentialBekommen() || k->WasSplitted)
            neu.push_back(k);
        k->WasSplitted = false;
    }
    Invalidate(neu);
}

void TPlatine::LoeschePotentiale()
{
    if (!aBoard)
        return;
    BerechneKupfer();
    std::vector<TBauteil*> alle = DrahtListe();
    alle.insert(alle.end(), Kupfer.begin(), Kupfer.end());
    std::vector<TBauteil*> geaendert;
    for (TBauteil* b : alle) {
        b->SetHatPotential(false);
        b->SetHatNeuesPotentialBekommen(false);
        if (b->PotentialFarbe() != 0) {
            b->SetPotentialFarbe(0);
            geaendert.push_back(b);
        }
    }
    Invalidate(geaendert);
}
