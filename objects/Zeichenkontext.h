#pragma once
// What a board's drawing passes down to its objects with the canvas: the
// view drawn, the shared copper and substrate pens and brushes, the board's
// clip and the see-through pass. It lives as long as one drawing; nothing
// program-wide is written while a board draws.
//
// The board draws its objects twice while the other side shows through: the
// first pass lets the hidden side show, the second draws the side shown over
// it. What an object draws plainly on the side shown in the first pass, the
// second draws again pixel for pixel, so the first may leave it out.
#include "objects/Ansicht.h"
#include "objects/Bauteil.h"
#include "platform/Canvas.h"

struct TZeichenKontext {
    const TAnsicht* Ansicht = nullptr;  // null: the view in force
    // Copper: ColorCopper seen from the solder side, else ColorBordDark.
    TPen CopperPen{clBlack, 0, psSolid, pmCopy};
    TBrush CopperBrush{clBlack, bsSolid, {}};
    // The light substrate colour cuts are drawn in.
    TPen BordLightPen{clWhite, 0, psSolid, pmCopy};
    TBrush BordLightBrush{clWhite, bsSolid, {}};
    bool FarbenGesetzt = false;  // the pens above are set for this drawing
    QRegion BoardClipRegion;     // device units; empty while no board clip is in force
    bool ErsterDurchscheinDurchgang = false;
    bool ZweiterDurchscheinDurchgang = false;
    // A layer drawn by its board leaves its drill holes to the board.
    bool SchichtBohrungen = true;

    const TAnsicht& Sicht() const { return Ansicht ? *Ansicht : *CurrentView; }
    // Whether the hidden side shows through in this pass.
    bool Durchscheinen() const { return Sicht().pa_Durchscheinen && !ZweiterDurchscheinDurchgang; }
};

// A drawing context of the given view for a canvas that carries
// none yet, for the scope's life; a canvas that carries one (a layer drawn
// by its board) keeps it.
class TZeichenScope {
public:
    TZeichenScope(TCanvas* aCanvas, const TAnsicht* ansicht)
        : Canvas(aCanvas->Kontext ? nullptr : aCanvas)
    {
        if (!Canvas)
            return;
        Eigener.Ansicht = ansicht;
        Canvas->Kontext = &Eigener;
    }
    ~TZeichenScope()
    {
        if (Canvas)
            Canvas->Kontext = nullptr;
    }
    TZeichenScope(const TZeichenScope&) = delete;
    TZeichenScope& operator=(const TZeichenScope&) = delete;

private:
    TCanvas* const Canvas;
    TZeichenKontext Eigener;
};

// An object on the side shown, drawn without see-through masking or fill
// picture (both may blend with what lies below), in the first pass.
inline bool DecktZweiterDurchgang(TBauteil& b, const TZeichenKontext& k)
{
    return k.ErsterDurchscheinDurchgang && b.istSichtbar(k) && !b.scheintDurch(k) && !b.getHasteBitmap();
}

// For an object that draws an inner part by the part's Paint: the owner
// decides for both, so the part is drawn whenever the owner draws it.
class TInnererTeil {
public:
    explicit TInnererTeil(TCanvas* aCanvas)
        : Kontext(aCanvas->Kontext), Alt(Kontext && Kontext->ErsterDurchscheinDurchgang)
    {
        if (Kontext)
            Kontext->ErsterDurchscheinDurchgang = false;
    }
    ~TInnererTeil()
    {
        if (Kontext)
            Kontext->ErsterDurchscheinDurchgang = Alt;
    }
    TInnererTeil(const TInnererTeil&) = delete;
    TInnererTeil& operator=(const TInnererTeil&) = delete;

private:
    TZeichenKontext* const Kontext;
    const bool Alt;
};
