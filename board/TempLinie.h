#pragma once
// The XOR lines of the editing modes: the rubber line of the line-drawing
// modes (TTempline) and the crosshair that follows the mouse while a
// component is placed (TFadenKreuz). Drawing either again erases it.
#include "platform/Color.h"
#include "platform/Types.h"

class TCanvas;
class TPlatine;

class TTempline {
public:
    explicit TTempline(TPlatine* aParent);

    TPoint von() const { return fvon; }
    TPoint nach() const { return fnach; }
    int32_t Breite() const { return fBreite; }
    // A shown line is redrawn at the new value; a hidden one only keeps it.
    void SetVon(TPoint p);
    void SetNach(TPoint p);
    void SetBreite(int32_t b);

    void ein();
    void aus();

    TPoint fvon;
    TPoint fnach;
    int32_t fBreite = 2;  // board units
    TPoint altVon;        // the line last drawn
    TPoint altNach;
    TRect ClipRect;
    TRect SelectRect;
    TPlatine* parent;
    bool isVisible = false;
    TColor StiftFarbe = 0;  // the line is drawn white in XOR whatever it holds

private:
    void Zeichne(TPoint a, TPoint b);
    void Neu(TPoint& feld, TPoint wert);
};

enum TFadenKreuzStyle : uint8_t { fksNormal, fksLoetpunkt, fksAnschluss };

class TFadenKreuz {
public:
    TFadenKreuz(TPlatine* aParent, TCanvas* aCanvas);

    TPoint pos() const { return fPos; }
    // Moving the cross to another point draws it there.
    void SetPos(TPoint p);
    void Ein();
    void Aus();

    TPoint AltPos;
    TFadenKreuzStyle AltStyle = fksNormal;
    TPoint fPos;
    bool isVisible = false;
    TPlatine* Parent;
    int32_t StiftBreite = 1;
    TColor StiftFarbe = clWhite;
    TFadenKreuzStyle Style = fksNormal;  // every style draws the same cross
    TCanvas* aCanvas;

private:
    void Zeichne(TPoint q);
};
