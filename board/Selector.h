#pragma once
// TSelector: the rubber band of the zoom, selection and rectangle modes,
// drawn in not-xor on the board's canvas so that drawing it again erases it.
#include "platform/Types.h"

class TCanvas;
class TPlatine;

class TSelector {
public:
    // The band is drawn on aCanvas and shown on the board's picture.
    TSelector(TPlatine* aParent, TCanvas* aCanvas);

    bool isSelecting = false;
    TRect altRect;     // the rectangle last drawn, board units
    TPoint StartPunkt;
    TRect DrawRect;    // the band as drawn, board units
    TRect SelectRect;  // the band in canvas pixels; the board sets it before use
    TPlatine* parent;
    bool hasteRect = false;  // the band is shown
    TCanvas* aCanvas;

    void BeginSelect(TPoint Start);
    void EndSelect();
    // Draws DrawRect, erasing the band shown before; nothing when unchanged.
    void rect_ein();
    void rect_aus();
    // The shown band drawn once more where a repaint of the board just
    // covered it (the canvas clips to the area repainted).
    void Nachzeichnen();

private:
    void Zeichne(const TRect& r);
};
