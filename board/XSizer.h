#pragma once
// TSizer: the eight resize handles around the selection and the resize step
// that follows the dragged handle.
#include "platform/Color.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>

class QWidget;
class TCanvas;

// Which handle, in the order the handles are tested.
enum TSizerRichtung : uint8_t {
    szNone,
    szObenLinks,
    szObenRechts,
    szUntenRechts,
    szUntenLinks,
    szOben,
    szUnten,
    szRechts,
    szLinks,
};

enum TSizerMode : uint8_t { smSize, smRotate };

class TSizer {
public:
    TSizer();
    // Invalidates the handles' squares, so that they vanish from the picture.
    virtual ~TSizer();
    TSizer(const TSizer&) = delete;
    TSizer& operator=(const TSizer&) = delete;

    const TRect& SizerRect() const { return fSizerRect; }
    // The handles are invalidated where they were and where they go.
    void SetSizerRect(const TRect& r);

    // Draws the eight squares (on MyCanvas, mapping set by the caller).
    void Paint();
    // The handle under p (canvas pixels); szNone when none.
    TSizerRichtung Richtung(TPoint p);
    void StartSizing(TSizerRichtung aRichtung, TPoint p);
    // One resize step towards p (board units): NewSize follows the handle.
    void Update(TPoint p);
    void invalidateSizerRects();
    void RectAus();

    bool hasteXORrect = false;
    double WAlt = 0;
    std::array<TPoint, 4> CheckPoint{};
    TCanvas* MyCanvas = nullptr;
    QWidget* PHandle = nullptr;  // the control the squares are invalidated on
    Extended Zoom = 1;
    int32_t SB = 0;  // side of a square, board units
    TRect AltRect;
    TRect OldSize;
    TRect NewSize;
    Extended sWinkel = 0;
    bool winkelFang = true;
    bool vomMittelpunkt = false;
    bool isSizing = false;
    TSizerRichtung SizeRichtung = szNone;
    // Only the width and height of MinSize count; MaxSize bounds the edges.
    TRect MinSize;
    TRect MaxSize;
    TSizerMode Mode = smSize;
    TColor Farbe = clBlack;
    bool Visible = true;
    int32_t offset = 0;  // between SizerRect and the squares, board units
    TRect InitialSize;

    // The squares, board units: the corners from the top left clockwise,
    // then top, bottom, left and right; Richtung tests them in this order.
    std::array<TRect, 8> Quadrate() const;

private:
    TRect fSizerRect;
};
