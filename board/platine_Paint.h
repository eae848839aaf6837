#pragma once
// How the editing modes show what they draw straight into a board's picture.
#include "platform/Types.h"

#include <QtCore/QRect>

class TCanvas;

class TPlatine;

// Shows an area of the board's picture as it is, without drawing the board
// there again: for the XOR feedback the editing modes draw on the board's
// canvas (rubber bands, crosshair, rubber line). Any other update of the
// board draws the board again where it asks.
void BildZeigen(TPlatine& board, const QRect& deviceRect);
// The same for what a figure drew within a logical rectangle with a pen of
// the given width (logical units), on the board's canvas.
void BildZeigen(TPlatine& board, const TCanvas& canvas, const TRect& logisch, int32_t stift);
