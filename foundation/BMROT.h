#pragma once
// Turning a bitmap by a quarter turn (the fill bitmaps of objects).
#include "platform/Bitmap.h"

// A quarter turn clockwise: TransposeBitmap, then Rotate180. Pixel format
// and colour table stay.
void RotateBitmap90(TBitmap& bitmap);
// Moves the pixels of the BMP file image: the pixel in column c and row r
// (from the top) lands in column r and row W - 1 - c, a quarter turn
// counterclockwise.
void TransposeBitmap(TBitmap& bitmap);
// Both axes reversed.
void Rotate180(TBitmap& bitmap);
