#pragma once
// A picture of one colour with a canvas mapped as the board maps it for
// painting and hit tests (16 pixels per round(254 / zoom) board units, the
// solder side turned over about the board's horizontal middle line), the
// view in force showing that side and the shared copper pens set as the
// board's painting sets them. Pixels are probed on the device.
#include "foundation/ColorDefs.h"
#include "objects/Ansicht.h"
#include "objects/Bauteil.h"
#include "platform/Canvas.h"

#include <QtGui/QImage>
#include <memory>

inline constexpr TColor ProbeBack = 0x123456;

class TProbeCanvas {
public:
    TProbeCanvas(Extended zoom, bool loetSeite, int32_t hoehe = 2000, int size = 300)
        : Image(size, size, QImage::Format_RGB32)
    {
        Image.fill(ToQColor(ProbeBack));
        Canvas = std::make_unique<TCanvas>(&Image, cdRaster);
        const int32_t E = Round(254 / zoom);
        GdiMapping& m = Canvas->Mapping;
        m.SetMapMode(MM_ANISOTROPIC);
        m.SetWindowExt(E, E);
        m.SetViewportExt(16, loetSeite ? -16 : 16);
        m.SetWindowOrg(0, loetSeite ? hoehe : 0);
        m.SetViewportOrg(0, 0);
        View.pa_LoetSeite = loetSeite;
        CurrentView = &View;
        const TColor copper = View.SichtIstAufLoetseite() ? ColorCopper : ColorBordDark;
        CopperPen = {copper, 0, psSolid, pmCopy};
        CopperBrush = {copper, bsSolid, {}};
    }
    ~TProbeCanvas() { CurrentView = nullptr; }
    TProbeCanvas(const TProbeCanvas&) = delete;
    TProbeCanvas& operator=(const TProbeCanvas&) = delete;

    TCanvas* operator->() const { return Canvas.get(); }
    TCanvas* get() const { return Canvas.get(); }
    TPoint Device(TPoint board) const { return Canvas->Mapping.LPtoDP(board); }
    // A board rectangle on the device, sides ordered.
    TRect Device(const TRect& board) const
    {
        const TPoint a = Device(board.TopLeft()), b = Device(board.BottomRight());
        return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    }
    TColor At(TPoint device) const { return FromQColor(Image.pixelColor(device.X, device.Y)); }
    TColor AtBoard(TPoint board) const { return At(Device(board)); }
    // Pixels no longer of the background colour.
    int Painted() const
    {
        int n = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                n += At({x, y}) != ProbeBack;
        return n;
    }

    TAnsicht View;
    QImage Image;  // declared before the canvas, which paints on it
    std::unique_ptr<TCanvas> Canvas;
};
