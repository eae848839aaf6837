#pragma once
// TRaumIndex: where the objects of a board's list lie. A uniform grid of
// buckets over the board units their rectangles cover lists in each bucket
// the positions of the objects that reach into it, so painting and the hit
// tests ask only the objects near a rectangle instead of every object.
// The callers keep their own exact tests: the index only has to never miss
// an object, and hands out the positions in list order.
// It is built again from the list at the first question after the list, or
// the owner's count of changes to its objects, differs from what it was
// built from.
#include "objects/Bauteil.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class TRaumIndex {
public:
    using TListe = std::vector<std::unique_ptr<TBauteil>>;

    // The positions in liste, ascending, of the objects whose rectangle may
    // reach r (board units, any orientation); stand is the owner's count of
    // changes to its objects. Every position while the index is switched off.
    std::vector<uint32_t> Kandidaten(const TListe& liste, uint64_t stand, TRect r);
    // How often it was built (tests).
    int Aufbauten() const { return fAufbauten; }
    // Everything an object draws or is hit at, board units: its click
    // rectangle, and the solder points at its ends.
    static TRect Umfang(TBauteil& b);

    // Off: every question is answered with the whole list, as without an
    // index (for comparing the two).
    static inline bool Aus = false;

private:
    bool Gueltig(const TListe& liste, uint64_t stand) const;
    void Aufbauen(const TListe& liste, uint64_t stand);
    void Eintragen(uint32_t pos, const TRect& r, std::vector<uint32_t>& zaehler, bool zaehlen);
    // The cells a rectangle covers, clamped to the grid.
    void Zellen(const TRect& r, int& x0, int& y0, int& x1, int& y1) const;

    // What it was built from.
    uint64_t fStand = 0;
    const void* fDaten = nullptr;
    size_t fAnzahl = 0;
    const TBauteil* fErstes = nullptr;
    const TBauteil* fLetztes = nullptr;
    bool fGebaut = false;
    int fAufbauten = 0;

    // The grid: cell (x, y) covers fUrsprung + (x, y) * fZelle, fZelle wide.
    TPoint fUrsprung;
    int64_t fZelle = 1;
    int fSpalten = 0;
    int fZeilen = 0;
    // Bucket i holds fEintraege[fStart[i] .. fStart[i + 1]).
    std::vector<uint32_t> fStart;
    std::vector<uint32_t> fEintraege;
    std::vector<TRect> fRechtecke;  // normalised, by position
    // Objects too big for the buckets: tested by their rectangle alone.
    std::vector<uint32_t> fGross;
    // Objects whose shape may change while they are drawn or hit (texts
    // measure themselves then): asked every time.
    std::vector<uint32_t> fImmer;
    // The question each position was last found by, against doubles.
    std::vector<uint32_t> fGefunden;
    uint32_t fFrage = 0;
};
