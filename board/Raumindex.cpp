#include "board/Raumindex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Solder points are drawn around the ends of these, as wide as they are.
constexpr TBauteilMenge MitLoetstellen{btDraht, btGruppe, btAnschluss, btPin};
// More cells than this and an object is tested by its rectangle alone.
constexpr int64_t GrossAb = 256;
constexpr int64_t KleinsteZelle = 64;

TRect Normal(TRect r)
{
    NormalizeRect(r);
    return r;
}

} // namespace

TRect TRaumIndex::Umfang(TBauteil& b)
{
    TRect r = Normal(b.ClickRect(nullptr));
    if (MitLoetstellen.contains(b.BauteilTyp())) {
        int32_t dm = 0;
        for (const TLoetstelle* l : b.LoetStellen)
            dm = std::max(dm, std::abs(l->DM));
        const int32_t rand = dm / 2 + 1;
        r = {r.Left - rand, r.Top - rand, r.Right + rand, r.Bottom + rand};
    }
    return r;
}

namespace {

bool Beruehrt(const TRect& a, const TRect& b)
{
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

int64_t Abgerundet(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

bool TRaumIndex::Gueltig(const TListe& liste, uint64_t stand) const
{
    return fGebaut && stand == fStand && liste.size() == fAnzahl && liste.data() == fDaten
           && (liste.empty() || (liste.front().get() == fErstes && liste.back().get() == fLetztes));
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

void TRaumIndex::Aufbauen(const TListe& liste, uint64_t stand)
{
    ++fAufbauten;
    fStand = stand;
    fDaten = liste.data();
    fAnzahl = liste.size();
    fErstes = liste.empty() ? nullptr : liste.front().get();
    fLetztes = liste.empty() ? nullptr : liste.back().get();
    fGebaut = true;
    fGross.clear();
    fImmer.clear();
    fRechtecke.resize(liste.size());
    fGefunden.assign(liste.size(), 0);
    fFrage = 0;

    std::vector<uint32_t> normale;
    TRect alles;
    for (uint32_t pos = 0; pos < liste.size(); ++pos) {
        TBauteil& b = *liste[pos];
        if (b.BauteilTyp() == btText) {
            fImmer.push_back(pos);
            continue;
        }
        fRechtecke[pos] = Umfang(b);
        const TRect& r = fRechtecke[pos];
        alles = normale.empty() ? r
                                : TRect{std::min(alles.Left, r.Left), std::min(alles.Top, r.Top),
                                        std::max(alles.Right, r.Right), std::max(alles.Bottom, r.Bottom)};
        normale.push_back(pos);
    }
    // About one object per cell.
    const double flaeche = (double(alles.Right) - alles.Left + 1) * (double(alles.Bottom) - alles.Top + 1);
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

std::vector<uint32_t> TRaumIndex::Kandidaten(const TListe& liste, uint64_t stand, TRect r)
{
    std::vector<uint32_t> treffer;
    if (Aus) {
        treffer.resize(liste.size());
        std::iota(treffer.begin(), treffer.end(), uint32_t(0));
        return treffer;
    }
    if (!Gueltig(liste, stand))
        Aufbauen(liste, stand);
    r = Normal(r);
    if (++fFrage == 0) {
        std::fill(fGefunden.begin(), fGefunden.end(), 0);
        fFrage = 1;
    }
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
                    if (fGefunden[pos] == fFrage)
                        continue;
                    fGefunden[pos] = fFrage;
                    if (Beruehrt(fRechtecke[pos], r))
                        treffer.push_back(pos);
                }
            }
    }
    for (const uint32_t pos : fGross)
        if (Beruehrt(fRechtecke[pos], r))
            treffer.push_back(pos);
    treffer.insert(treffer.end(), fImmer.begin(), fImmer.end());
    std::sort(treffer.begin(), treffer.end());
    return treffer;
}
