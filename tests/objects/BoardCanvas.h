#pragma once
// Pictures with a canvas mapped as the board maps its view: E =
// round(254 / zoom) board units make 16 pixels, and the solder side is the
// board of the given height turned over about its horizontal middle. Its
// view is the one in force while it lives, and its canvas carries a drawing
// context of that view. Pixels are probed on the device.
#include "foundation/ColorDefs.h"
#include "objects/Ansicht.h"
#include "objects/Bauteil.h"
#include "objects/Zeichenkontext.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <algorithm>
#include <memory>

// The drawing picture's colour before anything is drawn.
inline constexpr TColor BoardBack = 0x406080;
// The copper picture's colour before anything is drawn.
inline constexpr TColor ProbeBack = 0x123456;

class TBoardCanvas {
public:
    explicit TBoardCanvas(Extended zoom, bool loetSeite, int32_t hoehe = 2000, TCanvasDevice kind = cdRaster)
        : TBoardCanvas(zoom, loetSeite, hoehe, kind, BoardBack, 400)
    {
    }
    ~TBoardCanvas() { CurrentView = nullptr; }
    TBoardCanvas(const TBoardCanvas&) = delete;
    TBoardCanvas& operator=(const TBoardCanvas&) = delete;

    TCanvas* get() const { return Canvas.get(); }
    TCanvas* operator->() const { return Canvas.get(); }
    // A board point on the device, as the mouse gives it.
    TPoint Device(TPoint board) const { return Canvas->Mapping.LPtoDP(board); }
    // A board rectangle on the device, sides ordered.
    TRect Device(const TRect& board) const
    {
        const TPoint a = Device(board.TopLeft()), b = Device(board.BottomRight());
        return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    }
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
                n += At({x, y}) != Back;
        return n;
    }

    const TColor Back;
    QImage Image;  // declared before the canvas, which paints on it
    TAnsicht View;
    TZeichenKontext Kontext;

protected:
    TBoardCanvas(Extended zoom, bool loetSeite, int32_t hoehe, TCanvasDevice kind, TColor back, int size)
        : Back(back), Image(size, size, QImage::Format_RGB32)
    {
        Image.fill(ToQColor(Back));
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
        Kontext.Ansicht = &View;
        Canvas->Kontext = &Kontext;
    }

private:
    std::unique_ptr<TCanvas> Canvas;
};

// The smaller picture copper is probed on, with the copper and light pens
// and brushes set for the side in view as the board's painting sets them.
class TProbeCanvas : public TBoardCanvas {
public:
    TProbeCanvas(Extended zoom, bool loetSeite, int32_t hoehe = 2000)
        : TBoardCanvas(zoom, loetSeite, hoehe, cdRaster, ProbeBack, 300)
    {
        const TColor copper = View.SichtIstAufLoetseite() ? ColorCopper : ColorBordDark;
        Kontext.CopperPen = {copper, 0, psSolid, pmCopy};
        Kontext.CopperBrush = {copper, bsSolid, {}};
        Kontext.BordLightPen = {ColorBordLight, 0, psSolid, pmCopy};
        Kontext.BordLightBrush = {ColorBordLight, bsSolid, {}};
    }
};

// The first painted pixel of row y, walking left from the right edge; the
// background when the row is empty.
inline TColor VonRechts(const TBoardCanvas& c, int y)
{
    for (int x = c.Image.width() - 1; x >= 0; --x)
        if (c.At({x, y}) != c.Back)
            return c.At({x, y});
    return c.Back;
}

// Painted pixels outside the device box.
inline int GemaltAusserhalb(const TBoardCanvas& c, const QRect& box)
{
    int n = 0;
    for (int y = 0; y < c.Image.height(); ++y)
        for (int x = 0; x < c.Image.width(); ++x)
            n += !box.contains(x, y) && c.At({x, y}) != c.Back;
    return n;
}
