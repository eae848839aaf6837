#pragma once
// A picture with a canvas mapped as the board maps it for painting and hit
// tests (E = round(254 / zoom) board units make 16 pixels; the solder side
// is the board turned over about its horizontal middle), the view and the
// shared copper pen and brush as the board's painting sets them, and probes
// of what a round object drew on it.
#include "foundation/ColorDefs.h"
#include "objects/Ansicht.h"
#include "objects/Bauteil.h"
#include "platform/Canvas.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <memory>

inline constexpr TColor BoardBack = 0x123456;

class TScheibenCanvas {
public:
    TScheibenCanvas(Extended zoom, bool loetSeite, int32_t hoehe = 2000) : Image(300, 300, QImage::Format_RGB32)
    {
        Image.fill(ToQColor(BoardBack));
        Canvas = std::make_unique<TCanvas>(&Image, cdRaster);
        const int32_t e = Round(254 / zoom);
        GdiMapping& m = Canvas->Mapping;
        m.SetMapMode(MM_ANISOTROPIC);
        m.SetWindowExt(e, e);
        m.SetViewportExt(16, loetSeite ? -16 : 16);
        m.SetWindowOrg(0, loetSeite ? hoehe : 0);
        m.SetViewportOrg(0, 0);
        View.pa_LoetSeite = loetSeite;
        CurrentView = &View;
        const TColor copper = View.SichtIstAufLoetseite() ? ColorCopper : ColorBordDark;
        CopperPen = {copper, 0, psSolid, pmCopy};
        CopperBrush = {copper, bsSolid, {}};
    }
    ~TScheibenCanvas() { CurrentView = nullptr; }
    TScheibenCanvas(const TScheibenCanvas&) = delete;
    TScheibenCanvas& operator=(const TScheibenCanvas&) = delete;

    TCanvas* operator->() const { return Canvas.get(); }
    TCanvas* get() const { return Canvas.get(); }
    TPoint Device(TPoint board) const { return Canvas->Mapping.LPtoDP(board); }
    TColor At(TPoint device) const { return FromQColor(Image.pixelColor(device.X, device.Y)); }
    TColor AtBoard(TPoint board) const { return At(Device(board)); }

    TAnsicht View;
    QImage Image;  // declared before the canvas, which paints on it
    std::unique_ptr<TCanvas> Canvas;
};

// The first painted pixel of row y, walking left from the right edge; the
// background when the row is empty.
inline TColor VonRechts(const TScheibenCanvas& c, int y)
{
    for (int x = c.Image.width() - 1; x >= 0; --x)
        if (c.At({x, y}) != BoardBack)
            return c.At({x, y});
    return BoardBack;
}

// Painted pixels outside the device box.
inline int GemaltAusserhalb(const TScheibenCanvas& c, const QRect& box)
{
    int n = 0;
    for (int y = 0; y < c.Image.height(); ++y)
        for (int x = 0; x < c.Image.width(); ++x)
            n += !box.contains(x, y) && c.At({x, y}) != BoardBack;
    return n;
}
