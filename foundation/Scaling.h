#pragma once
// Screen scaling: the program's own pixel sizes are meant for 125 pixels per
// inch and grow with the screen's density when scaling is active.
#include "platform/Bitmap.h"
#include "platform/ImageList.h"

#include <cstdint>
#include <memory>

class QWidget;

// The reference density; the program mains set it to 125.
inline int32_t DesignPPI = 0;
// Set by the main window's creation: its density exceeds DesignPPI.
inline bool ScalingActive = false;

// The screen's pixels per inch (the primary screen's logical density).
// A pinned value (tests) wins; 0 returns to the screen.
int ScreenPixelsPerInch();
void PinScreenPixelsPerInch(int ppi);

// x * screen / DesignPPI (halves away from zero) when active, else x.
int Scaled(int x);
void ScaleInPlace(int& x);
// The control's geometry, constraints and own fonts, and its children's.
void ScaleControl(QWidget* control);
// Resampled to the scaled size, then 8 bits per pixel.
void ScaleBitmap(TBitmap& bitmap);
// A new list of scaled square images in place of the given one; the given
// one is returned when scaling is not active.
std::unique_ptr<TImageList> ScaleImageList(std::unique_ptr<TImageList> list, bool resample);
// Lanczos (radius 3) resampling to width x height; the target becomes a
// 32-bit bitmap and may be the source itself.
void ResampleBitmap(const TBitmap& source, TBitmap& target, int width, int height);
