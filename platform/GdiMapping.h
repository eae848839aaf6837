#pragma once
// Logical-to-device mapping with the semantics of the Windows GDI mapping
// modes, plus device-unit regions. Hit tests and regions need only this, not
// a painter, so they work without any canvas.
#include <QtGui/QRegion>
#include <QtGui/QTransform>
#include <span>
#include <vector>

#include "platform/Types.h"

class QPaintDevice;

enum TMapMode : uint8_t {
    MM_TEXT = 1,        // one logical unit is one pixel, y down; extents fixed at (1, 1)
    MM_ISOTROPIC = 7,   // free extents, corrected so a unit is equally long on both axes
    MM_ANISOTROPIC = 8  // free extents per axis
};

// Polygon fill rule, chosen per call: odd-even or non-zero winding.
enum TPolyFillMode : uint8_t { ALTERNATE = 1, WINDING = 2 };

// What the mapping needs to know about the device: its size in pixels and
// its resolution (the isotropic correction and the metric start extents).
struct TDeviceCaps {
    int32_t HorzRes = 1000;
    int32_t VertRes = 1000;
    double DpiX = 96.0;
    double DpiY = 96.0;
    // Width and height in whole millimetres, as the device reports them.
    int32_t HorzSize() const;
    int32_t VertSize() const;
    static TDeviceCaps Of(const QPaintDevice& device);
};

// A value type; extents are (cx, cy) pairs held in TPoint.
class GdiMapping {
public:
    GdiMapping() = default;
    explicit GdiMapping(const TDeviceCaps& caps) : Caps(caps) {}

    const TDeviceCaps& DeviceCaps() const { return Caps; }
    TMapMode MapMode() const { return Mode; }
    TPoint WindowOrg() const { return WOrg; }
    TPoint WindowExt() const { return WExt; }
    TPoint ViewportOrg() const { return VOrg; }
    TPoint ViewportExt() const { return VExt; }

    // MM_TEXT resets the extents to (1, 1); MM_ISOTROPIC starts from 0.1 mm
    // units with y up (window = device size in 0.1 mm, viewport = (HorzRes,
    // -VertRes)); MM_ANISOTROPIC keeps the extents in force. Re-selecting the
    // current mode changes nothing. Origins are never touched.
    void SetMapMode(TMapMode mode);
    void SetWindowOrg(int32_t x, int32_t y) { WOrg = {x, y}; }
    void SetViewportOrg(int32_t x, int32_t y) { VOrg = {x, y}; }
    // Ignored under MM_TEXT; false (and no change) for a zero extent. Under
    // MM_ISOTROPIC the viewport extent is then corrected (see FixIsotropic).
    bool SetWindowExt(int32_t cx, int32_t cy);
    bool SetViewportExt(int32_t cx, int32_t cy);

    // Scaling rounds halves away from zero, as GDI's MulDiv: a mapping with a
    // negated viewport extent is the exact mirror image of the unflipped one.
    TPoint LPtoDP(TPoint p) const;
    TPoint DPtoLP(TPoint p) const;
    // Both corners converted; the result is not reordered.
    TRect LPtoDP(const TRect& r) const;
    TRect DPtoLP(const TRect& r) const;
    void LPtoDP(std::span<TPoint> points) const;
    std::vector<TPoint> LPtoDP(std::span<const TPoint> points) const;
    // Lengths along x (pen widths, "n device pixels" as logical units): the
    // absolute value of the scaled length.
    int32_t LengthLPtoDP(int32_t length) const;
    int32_t LengthDPtoLP(int32_t length) const;
    // The same along y (font heights).
    int32_t HeightLPtoDP(int32_t length) const;
    int32_t HeightDPtoLP(int32_t length) const;

    // The unrounded logical-to-device transform, for paths and pictures.
    QTransform Transform() const;

    // Device region of a polygon given in logical units.
    QRegion PolygonRgn(std::span<const TPoint> logicalPoints, TPolyFillMode mode) const;

private:
    // The smaller scale wins: the viewport extent of the larger one shrinks
    // so a logical unit has the same physical length on both axes.
    void FixIsotropic();

    TDeviceCaps Caps;
    TMapMode Mode = MM_TEXT;
    TPoint WOrg{0, 0}, WExt{1, 1}, VOrg{0, 0}, VExt{1, 1};
};

// Device-unit regions (right and bottom edges exclusive, as GDI).
QRegion CreateRectRgn(const TRect& deviceRect);             // sides reordered first
QRegion CreateEllipticRgn(const TRect& deviceRect);         // ellipse in the box, reordered first
QRegion CreatePolygonRgn(std::span<const TPoint> devicePoints, TPolyFillMode mode);
bool PtInRegion(const QRegion& region, TPoint devicePoint);
// PtInRegion(CreatePolygonRgn(devicePoints, mode), devicePoint) without
// building the region.
bool PtInPolygonRgn(std::span<const TPoint> devicePoints, TPolyFillMode mode, TPoint devicePoint);
// Bit i set where PtInPolygonRgn holds for devicePoints[i], asked for the
// bits of offen only (at most 64 points): each row's edges are crossed once.
uint64_t PtsInPolygonRgn(std::span<const TPoint> polygon, TPolyFillMode mode, std::span<const TPoint> devicePoints,
                         uint64_t offen);
bool RectInRegion(const QRegion& region, const TRect& deviceRect);  // any overlap
// RectInRegion(CreatePolygonRgn(devicePoints, mode), deviceRect) without
// building the region.
bool RectInPolygonRgn(std::span<const TPoint> devicePoints, TPolyFillMode mode, const TRect& deviceRect);
// TRect <-> QRect at the Qt boundary (sides reordered).
QRect ToQRect(const TRect& r);
TRect FromQRect(const QRect& r);
