#pragma once
// The board draws its objects twice while the other side shows through: the
// first pass lets the hidden side show, the second draws the side shown over
// it. What an object draws plainly on the side shown in the first pass, the
// second draws again pixel for pixel, so the first may leave it out.
#include "objects/Bauteil.h"

// True during the first of the two passes.
inline bool ErsterDurchscheinDurchgang = false;

// An object on the side shown, drawn without see-through masking or fill
// picture (both may blend with what lies below), in the first pass.
inline bool DecktZweiterDurchgang(TBauteil& b)
{
    return ErsterDurchscheinDurchgang && b.istSichtbar() && !b.scheintDurch() && !b.getHasteBitmap();
}

// For an object that draws an inner part by the part's Paint: the owner
// decides for both, so the part is drawn whenever the owner draws it.
class TInnererTeil {
public:
    TInnererTeil() : Alt(ErsterDurchscheinDurchgang) { ErsterDurchscheinDurchgang = false; }
    ~TInnererTeil() { ErsterDurchscheinDurchgang = Alt; }
    TInnererTeil(const TInnererTeil&) = delete;
    TInnererTeil& operator=(const TInnererTeil&) = delete;

private:
    const bool Alt;
};
