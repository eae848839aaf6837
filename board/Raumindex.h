#pragma once
// TRaumIndex: where the objects of a board's list lie. A uniform grid of
// buckets over the board units their rectangles cover lists in each bucket
// the positions of the objects that reach into it, so painting and the hit
// tests ask only the objects near a rectangle instead of every object.
// The callers keep their own exact tests: the index only has to never miss
// an object, and hands out the positions in list order.
// It is built again from the list at the first question after the list, or
// the owner's count of changes to its objects, differs from what it was
// built from: first every object's rectangle is measured, and questions
// over much of the board are answered from those; the grid follows at the
// first narrow question, or once wide ones repeat. Single objects that may have changed shape are looked at
// again at the next question and, where they did, filed anew on their own;
// objects appended to the list are filed on their own as well.
#include "objects/Bauteil.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Whether two normal rectangles of board units meet, edges included.
inline bool Beruehrt(const TRect& a, const TRect& b)
{
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

class TRaumIndex {
public:
    using TListe = std::vector<std::unique_ptr<TBauteil>>;

    // The positions in liste, ascending, of the objects whose rectangle may
    // reach r (board units, any orientation); stand is the owner's count of
    // changes to its objects. Every position while the index is switched off.
    // The answer lives until the next question.
    const std::vector<uint32_t>& Kandidaten(const TListe& liste, uint64_t stand, TRect r);
    // The positions of the texts in liste, ascending; every position while
    // the index is switched off. Lives until the next question.
    const std::vector<uint32_t>& Texte(const TListe& liste, uint64_t stand);
    // A number that differs from every earlier one once the list or one of
    // its objects may have changed since: work done for every object of the
    // list is done again only then.
    uint64_t Fassung(const TListe& liste, uint64_t stand);
    // The object may have changed its shape or place; an object that is not
    // in the list the index was built from makes it build again.
    void Pruefen(const TBauteil* b);
    // Objects were appended to the list, which changed in nothing else
    // since the index last saw it: they are filed on their own, tested by
    // their rectangles until the next build. Any other list is left to the
    // next question, which builds anew.
    void Angehaengt(const TListe& liste, uint64_t stand);
    // Objects were cut from the end of the list, which changed in nothing
    // else since the index last saw it: they are forgotten, or where they
    // lay in the buckets the next question builds anew.
    void Gekuerzt(const TListe& liste, uint64_t stand);
    // The object at pos took the place of alt, in the list the index last
    // saw: it is looked at as a changed one is.
    void Ersetzt(const TListe& liste, uint32_t pos, const TBauteil* alt);
    // Measured for the list as it is now: a question builds no more than
    // the grid.
    bool Aktuell(const TListe& liste, uint64_t stand) const;
    // How often it was built (tests).
    int Aufbauten() const { return fAufbauten; }
    // Umfang of the object at pos, as filed: for the positions the last
    // question of Kandidaten answered.
    TRect Rechteck(const TListe& liste, uint32_t pos) const
    {
        return Aus || fArt[pos] == arImmer ? Umfang(*liste[pos]) : fRechtecke[pos];
    }
    // Everything an object draws or is hit at, board units: its click
    // rectangle, and the solder points at its ends.
    static TRect Umfang(TBauteil& b);

    // Off: every question is answered with the whole list, as without an
    // index (for comparing the two).
    static inline bool Aus = false;

private:
    // The list and state are those last seen.
    bool Gleich(const TListe& liste, uint64_t stand) const;
    // The list and state last seen, with objects appended.
    bool Verlaengert(const TListe& liste, uint64_t stand) const;
    // Takes the list and state as the last seen; a new one gets a new
    // number and nothing measured yet.
    void Kennen(const TListe& liste, uint64_t stand);
    // Built from the list as it is now.
    void Bereit(const TListe& liste, uint64_t stand);
    const std::vector<uint32_t>& Alle(const TListe& liste);
    // Measures every object; the grid waits for a question that needs it.
    void Aufbauen(const TListe& liste);
    void GitterBauen();
    TRect Ausdehnung() const;
    bool Nachtragen(const TListe& liste);
    void Eintragen(uint32_t pos, const TRect& r, std::vector<uint32_t>& zaehler, bool zaehlen);
    // The cells a rectangle covers, clamped to the grid.
    void Zellen(const TRect& r, int& x0, int& y0, int& x1, int& y1) const;
    void Sammeln(const TRect& r);
    void Einzeln(const std::vector<uint32_t>& positionen, const TRect& r);

    // The list and state last seen; whether the grid is built for them.
    bool fBekannt = false;
    uint64_t fStand = 0;
    const void* fDaten = nullptr;
    size_t fAnzahl = 0;
    const TBauteil* fErstes = nullptr;
    const TBauteil* fLetztes = nullptr;
    bool fGebaut = false;  // the objects' rectangles are measured
    bool fGitter = false;  // and filed in the grid
    int fWeiteFragen = 0;
    double fFlaeche = 0;  // of the rectangle around them all
    int fAufbauten = 0;
    uint64_t fFassung = 0;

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
    // Objects that left their buckets since the build: their entries there
    // are passed over and they are tested by their rectangle alone.
    std::vector<uint32_t> fVerschoben;
    // Where each position is kept: in the buckets, or in one of the lists.
    enum TArt : uint8_t { arZelle, arGross, arImmer, arVerschoben };
    std::vector<TArt> fArt;
    // Objects to look at again at the next question.
    std::vector<const TBauteil*> fOffen;
    bool fNeuBauen = false;
    // The positions by object, sorted by address; made at the first need.
    std::vector<std::pair<const TBauteil*, uint32_t>> fPositionen;
    // The question each position was last found by, against doubles.
    std::vector<uint32_t> fGefunden;
    uint32_t fFrage = 0;
    std::vector<uint32_t> fTreffer;
};
