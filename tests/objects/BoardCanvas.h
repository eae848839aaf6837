#pragma once
// A picture with a canvas mapped as the board maps its view: E =
// round(254 / zoom) board units make 16 pixels, and the solder side is the
// board of the given height turned over about its horizontal middle. Its
// view is the one in force while it lives.
#include "objects/Ansicht.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QtGui/QImage>
#include <memory>

// The picture's colour before anything is drawn.
constexpr TColor BoardBack = 0x406080;

class TBoardCanvas {
public:
    explicit TBoardCanvas(Extended zoom, bool loetSeite, int32_t hoehe = 2000, TCanvasDevice kind = cdRaster)
        : Image(400, 400, QImage::Format_RGB32)
    {
        Image.fill(ToQColor(BoardBack));
        Canvas = std::make_unique<TCanvas>(&Image, kind);
        GdiMapping& m = Canvas->Mapping;
        m.SetMapMode(MM_ANISOTROPIC);
        const int32_t e = Round(254 / zoom);
        m.SetWindowExt(e, e);
        m.SetViewportExt(16, loetSeite ? -16 : 16);
        m.SetWindowOrg(0, loetSeite ? hoehe : 0);
        m.SetViewportOrg(0, 0);
        View.pa_LoetSeite = loetSeite;
        CurrentView = &View;
    }
    ~TBoardCanvas() { CurrentView = nullptr; }
    TBoardCanvas(const TBoardCanvas&) = delete;
    TBoardCanvas& operator=(const TBoardCanvas&) = delete;

    TCanvas* get() const { return Canvas.get(); }
    TCanvas* operator->() const { return Canvas.get(); }
    // A board point on the device, as the mouse gives it.
    TPoint Device(TPoint board) const { return Canvas->Mapping.LPtoDP(board); }
    // The colour of a device pixel; -1 outside the picture.
    TColor At(TPoint device) const
    {
        return Image.valid(device.X, device.Y) ? FromQColor(Image.pixelColor(device.X, device.Y)) : TColor(-1);
    }
    TColor AtBoard(TPoint board) const { return At(Device(board)); }
    // Pixels that are no longer the background.
    int Painted() const
    {
        int n = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                n += At({x, y}) != BoardBack;
        return n;
    }

    QImage Image;  // declared before the canvas, which paints on it
    TAnsicht View;

private:
    std::unique_ptr<TCanvas> Canvas;
};
