#include "board/Raumindex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// More cells than this and an object is tested by its rectangle alone.
constexpr int64_t GrossAb = 256;
constexpr int64_t KleinsteZelle = 64;
// A question reaching this part of the objects' extent is wide ...
constexpr double WeitAb = 16;
// ... and this many wide ones are answered before the grid is built.
constexpr int WeiteFragen = 32;

double Flaeche(const TRect& r) { return (double(r.Right) - r.Left + 1) * (double(r.Bottom) - r.Top + 1); }

TRect Normal(TRect r)
{
    NormalizeRect(r);
    return r;
}

} // namespace

TRect TRaumIndex::Umfang(TBauteil& b)
{
    TRect r = Normal(b.ClickRect(nullptr));
    // Solder points are drawn around the ends, as wide as they are.
    if (Art(b.BauteilTyp()).Loetstellen) {
        int32_t dm = 0;
        for (const TLoetstelle* l : b.LoetStellen)
            dm = std::max(dm, std::abs(l->DM));
        const int32_t rand = dm / 2 + 1;
        r = {r.Left - rand, r.Top - rand, r.Right + rand, r.Bottom + rand};
    }
    return r;
}

namespace {

int64_t Abgerundet(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

bool TRaumIndex::Gleich(const TListe& liste, uint64_t stand) const
{
    return fBekannt && stand == fStand && liste.size() == fAnzahl && liste.data() == fDaten
           && (liste.empty() || (liste.front().get() == fErstes && liste.back().get() == fLetztes));
}

bool TRaumIndex::Verlaengert(const TListe& liste, uint64_t stand) const
{
    return fBekannt && stand == fStand && fAnzahl > 0 && liste.size() > fAnzahl
           && liste.front().get() == fErstes && liste[fAnzahl - 1].get() == fLetztes;
}

bool TRaumIndex::Aktuell(const TListe& liste, uint64_t stand) const
{
    return Aus || (fGebaut && !fNeuBauen && Gleich(liste, stand));
}

void TRaumIndex::Kennen(const TListe& liste, uint64_t stand)
{
    if (Gleich(liste, stand))
        return;
    ++fFassung;
    fBekannt = true;
    fGebaut = false;
    fStand = stand;
    fDaten = liste.data();
    fAnzahl = liste.size();
    fErstes = liste.empty() ? nullptr : liste.front().get();
    fLetztes = liste.empty() ? nullptr : liste.back().get();
}

void TRaumIndex::Zellen(const TRect& r, int& x0, int& y0, int& x1, int& y1) const
{
    x0 = int(std::clamp<int64_t>(Abgerundet(int64_t(r.Left) - fUrsprung.X, fZelle), 0, fSpalten - 1));
    x1 = int(std::clamp<int64_t>(Abgerundet(int64_t(r.Right) - fUrsprung.X, fZelle), 0, fSpalten - 1));
    y0 = int(std::clamp<int64_t>(Abgerundet(int64_t(r.Top) - fUrsprung.Y, fZelle), 0, fZeilen - 1));
    y1 = int(std::clamp<int64_t>(Abgerundet(int64_t(r.Bottom) - fUrsprung.Y, fZelle), 0, fZeilen - 1));
}

// Counts the object in its cells, or files it there.
void TRaumIndex::Eintragen(uint32_t pos, const TRect& r, std::vector<uint32_t>& zaehler, bool zaehlen)
{
    int x0, y0, x1, y1;
    Zellen(r, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t i = size_t(y) * size_t(fSpalten) + size_t(x);
            if (zaehlen)
                ++zaehler[i];
            else
                fEintraege[zaehler[i]++] = pos;
        }
}

void TRaumIndex::Aufbauen(const TListe& liste)
{
    ++fAufbauten;
    fGebaut = true;
    fGitter = false;
    fWeiteFragen = 0;
    fNeuBauen = false;
    fOffen.clear();
    fPositionen.clear();
    fVerschoben.clear();
    fGross.clear();
    fImmer.clear();
    fRechtecke.resize(liste.size());
    fArt.assign(liste.size(), arZelle);
    fGefunden.assign(liste.size(), 0);
    fFrage = 0;
    for (uint32_t pos = 0; pos < liste.size(); ++pos) {
        TBauteil& b = *liste[pos];
        if (Art(b.BauteilTyp()).ImmerGefragt) {
            fArt[pos] = arImmer;
            fImmer.push_back(pos);
        } else {
            fRechtecke[pos] = Umfang(b);
        }
    }
    fFlaeche = Flaeche(Ausdehnung());
}

// The rectangle around every object filed by its rectangle.
TRect TRaumIndex::Ausdehnung() const
{
    TRect alles;
    bool erstes = true;
    for (uint32_t pos = 0; pos < fAnzahl; ++pos) {
        if (fArt[pos] == arImmer)
            continue;
        const TRect& r = fRechtecke[pos];
        alles = erstes ? r
                       : TRect{std::min(alles.Left, r.Left), std::min(alles.Top, r.Top),
                               std::max(alles.Right, r.Right), std::max(alles.Bottom, r.Bottom)};
        erstes = false;
    }
    return alles;
}

void TRaumIndex::GitterBauen()
{
    fGitter = true;
    fVerschoben.clear();
    fGross.clear();
    std::vector<uint32_t> normale;
    normale.reserve(fAnzahl);
    for (uint32_t pos = 0; pos < fAnzahl; ++pos)
        if (fArt[pos] != arImmer) {
            fArt[pos] = arZelle;
            normale.push_back(pos);
        }
    const TRect alles = Ausdehnung();
    // About one object per cell.
    const double flaeche = Flaeche(alles);
    const int64_t n = int64_t(std::max<size_t>(normale.size(), 1));
    const int64_t breite = int64_t(alles.Right) - alles.Left, hoehe = int64_t(alles.Bottom) - alles.Top;
    fZelle = std::max({KleinsteZelle, int64_t(std::ceil(std::sqrt(flaeche / double(n)))),
                       breite / (2 * n + 8) + 1, hoehe / (2 * n + 8) + 1});
    fUrsprung = alles.TopLeft();
    fSpalten = int(breite / fZelle + 1);
    fZeilen = int(hoehe / fZelle + 1);

    std::vector<uint32_t> zaehler(size_t(fSpalten) * size_t(fZeilen) + 1, 0);
    std::vector<uint32_t> klein;
    klein.reserve(normale.size());
    for (const uint32_t pos : normale) {
        const TRect& r = fRechtecke[pos];
        const int64_t zellen = ((int64_t(r.Right) - r.Left) / fZelle + 1) * ((int64_t(r.Bottom) - r.Top) / fZelle + 1);
        if (zellen > GrossAb) {
            fArt[pos] = arGross;
            fGross.push_back(pos);
            continue;
        }
        klein.push_back(pos);
        Eintragen(pos, r, zaehler, true);
    }
    fStart.assign(zaehler.size(), 0);
    std::exclusive_scan(zaehler.begin(), zaehler.end(), fStart.begin(), uint32_t(0));
    fEintraege.resize(fStart.back() + zaehler.back());
    std::copy(fStart.begin(), fStart.end(), zaehler.begin());
    for (const uint32_t pos : klein)
        Eintragen(pos, fRechtecke[pos], zaehler, false);
}

void TRaumIndex::Pruefen(const TBauteil* b)
{
    ++fFassung;
    if (!fGebaut || fNeuBauen)
        return;
    // So many that a build costs less than looking at each.
    if (fOffen.size() >= fAnzahl / 4 + 16) {
        fNeuBauen = true;
        fOffen.clear();
        return;
    }
    fOffen.push_back(b);
}

void TRaumIndex::Angehaengt(const TListe& liste, uint64_t stand)
{
    if (!Verlaengert(liste, stand))
        return;
    const uint32_t alt = uint32_t(fAnzahl);
    ++fFassung;
    fDaten = liste.data();
    fAnzahl = liste.size();
    fLetztes = liste.back().get();
    if (!fGebaut)
        return;
    fRechtecke.resize(fAnzahl);
    fArt.resize(fAnzahl, arZelle);
    fGefunden.resize(fAnzahl, 0);
    for (uint32_t pos = alt; pos < fAnzahl; ++pos) {
        TBauteil& b = *liste[pos];
        if (!fPositionen.empty())
            fPositionen.insert(std::upper_bound(fPositionen.begin(), fPositionen.end(),
                                                std::make_pair(static_cast<const TBauteil*>(&b), pos)),
                               {&b, pos});
        if (Art(b.BauteilTyp()).ImmerGefragt) {
            fArt[pos] = arImmer;
            fImmer.push_back(pos);
            continue;
        }
        fRechtecke[pos] = Umfang(b);
        // Not in the buckets: tested by its rectangle, as a moved object is.
        if (fGitter) {
            fArt[pos] = arVerschoben;
            fVerschoben.push_back(pos);
        }
    }
    // So many tested alone that a build costs less.
    if (fVerschoben.size() > fAnzahl / 8 + 64)
        fNeuBauen = true;
}

void TRaumIndex::Gekuerzt(const TListe& liste, uint64_t stand)
{
    // Any other list is one the next question does not know.
    if (!fBekannt || stand != fStand || liste.empty() || liste.size() >= fAnzahl || liste.front().get() != fErstes)
        return;
    const uint32_t n = uint32_t(liste.size());
    ++fFassung;
    fDaten = liste.data();
    fAnzahl = n;
    fLetztes = liste.back().get();
    if (!fGebaut)
        return;
    const auto weg = [n](uint32_t pos) { return pos >= n; };
    if (fGitter && std::any_of(fArt.begin() + n, fArt.end(), [](TArt a) { return a == arZelle; })) {
        fNeuBauen = true;
        return;
    }
    for (auto* einzeln : {&fGross, &fVerschoben, &fImmer})
        std::erase_if(*einzeln, weg);
    // The objects cut may be gone: nothing waits for them.
    for (const auto& [b, pos] : fPositionen)
        if (pos >= n)
            std::erase(fOffen, b);
    std::erase_if(fPositionen, [n](const auto& e) { return e.second >= n; });
    fRechtecke.resize(n);
    fArt.resize(n);
    fGefunden.resize(n);
}

void TRaumIndex::Ersetzt(const TListe& liste, uint32_t pos, const TBauteil* alt)
{
    const TBauteil* neu = liste[pos].get();
    if (fErstes == alt && pos == 0)
        fErstes = neu;
    if (fLetztes == alt && pos + 1 == fAnzahl)
        fLetztes = neu;
    std::erase(fOffen, alt);
    if (!fPositionen.empty()) {
        const auto it = std::lower_bound(fPositionen.begin(), fPositionen.end(), std::make_pair(alt, uint32_t(0)));
        if (it != fPositionen.end() && it->first == alt)
            fPositionen.erase(it);
        fPositionen.insert(std::upper_bound(fPositionen.begin(), fPositionen.end(), std::make_pair(neu, pos)), {neu, pos});
    }
    // A text is asked every time, anything else by its rectangle.
    if (fGebaut && pos < fArt.size() && (fArt[pos] == arImmer) != Art(neu->BauteilTyp()).ImmerGefragt)
        fNeuBauen = true;
    Pruefen(neu);
}

// Files anew the waiting objects that changed; false when the whole index
// has to be built instead. The objects are reached through the list only:
// one that left it may be gone.
bool TRaumIndex::Nachtragen(const TListe& liste)
{
    if (fPositionen.empty()) {
        fPositionen.reserve(liste.size());
        for (uint32_t pos = 0; pos < liste.size(); ++pos)
            fPositionen.emplace_back(liste[pos].get(), pos);
        std::sort(fPositionen.begin(), fPositionen.end());
    }
    for (const TBauteil* b : fOffen) {
        const auto it = std::lower_bound(fPositionen.begin(), fPositionen.end(), std::make_pair(b, uint32_t(0)));
        if (it == fPositionen.end() || it->first != b || liste[it->second].get() != b)
            return false;
        const uint32_t pos = it->second;
        if (fArt[pos] == arImmer)
            continue;
        const TRect r = Umfang(*liste[pos]);
        if (r == fRechtecke[pos])
            continue;
        fRechtecke[pos] = r;
        if (fGitter && fArt[pos] == arZelle) {
            fArt[pos] = arVerschoben;
            fVerschoben.push_back(pos);
        }
    }
    fOffen.clear();
    return fVerschoben.size() <= fAnzahl / 8 + 64;
}

void TRaumIndex::Einzeln(const std::vector<uint32_t>& positionen, const TRect& r)
{
    for (const uint32_t pos : positionen)
        if (fArt[pos] == arImmer || Beruehrt(fRechtecke[pos], r)) {
            fGefunden[pos] = fFrage;
            fTreffer.push_back(pos);
        }
}

// Everything that may reach r, in no order.
void TRaumIndex::Sammeln(const TRect& r)
{
    const bool imFeld = r.Right >= fUrsprung.X && r.Bottom >= fUrsprung.Y
                        && r.Left <= fUrsprung.X + fSpalten * fZelle && r.Top <= fUrsprung.Y + fZeilen * fZelle;
    if (imFeld) {
        int x0, y0, x1, y1;
        Zellen(r, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const size_t i = size_t(y) * size_t(fSpalten) + size_t(x);
                for (uint32_t k = fStart[i]; k < fStart[i + 1]; ++k) {
                    const uint32_t pos = fEintraege[k];
                    if (fGefunden[pos] == fFrage || fArt[pos] != arZelle)
                        continue;
                    fGefunden[pos] = fFrage;
                    if (Beruehrt(fRechtecke[pos], r))
                        fTreffer.push_back(pos);
                }
            }
    }
    Einzeln(fGross, r);
    Einzeln(fVerschoben, r);
    Einzeln(fImmer, r);
}

const std::vector<uint32_t>& TRaumIndex::Alle(const TListe& liste)
{
    fTreffer.resize(liste.size());
    std::iota(fTreffer.begin(), fTreffer.end(), uint32_t(0));
    return fTreffer;
}

void TRaumIndex::Bereit(const TListe& liste, uint64_t stand)
{
    Kennen(liste, stand);
    if (!fGebaut || fNeuBauen || (!fOffen.empty() && !Nachtragen(liste)))
        Aufbauen(liste);
}

// Texts have no place in the grid: an index that is out of date is not
// built for them, a walk over the types costs far less.
const std::vector<uint32_t>& TRaumIndex::Texte(const TListe& liste, uint64_t stand)
{
    if (Aus)
        return Alle(liste);
    if (Aktuell(liste, stand))
        return fImmer;
    fTreffer.clear();
    for (uint32_t pos = 0; pos < liste.size(); ++pos)
        if (Art(liste[pos]->BauteilTyp()).ImmerGefragt)
            fTreffer.push_back(pos);
    return fTreffer;
}

// Switched off, every question is a new state. The number needs no grid:
// single objects that changed counted it up as they were reported.
uint64_t TRaumIndex::Fassung(const TListe& liste, uint64_t stand)
{
    if (Aus)
        return ++fFassung;
    Kennen(liste, stand);
    return fFassung;
}

const std::vector<uint32_t>& TRaumIndex::Kandidaten(const TListe& liste, uint64_t stand, TRect r)
{
    fTreffer.clear();
    if (Aus)
        return Alle(liste);
    Bereit(liste, stand);
    r = Normal(r);
    // A question over much of the board is answered from the rectangles
    // alone: a picture of all of it, as after opening, needs no grid. The
    // grid comes with the first narrow question, or once wide ones repeat.
    if (!fGitter && Flaeche(r) * WeitAb >= fFlaeche && ++fWeiteFragen <= WeiteFragen) {
        for (uint32_t pos = 0; pos < fAnzahl; ++pos)
            if (fArt[pos] == arImmer || Beruehrt(fRechtecke[pos], r))
                fTreffer.push_back(pos);
        return fTreffer;
    }
    if (!fGitter)
        GitterBauen();
    if (++fFrage == 0) {
        std::fill(fGefunden.begin(), fGefunden.end(), 0);
        fFrage = 1;
    }
    Sammeln(r);
    // Many found: picking them out of the whole list costs less than sorting.
    if (fTreffer.size() > fAnzahl / 16 + 64) {
        fTreffer.clear();
        for (uint32_t pos = 0; pos < fAnzahl; ++pos)
            if (fGefunden[pos] == fFrage && (fArt[pos] == arImmer || Beruehrt(fRechtecke[pos], r)))
                fTreffer.push_back(pos);
    } else {
        std::sort(fTreffer.begin(), fTreffer.end());
    }
    return fTreffer;
}
