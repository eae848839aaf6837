/*
 * Records painting as Windows enhanced-metafile (EMF) records and joins them into a file.
 * TMetafile is the paint device: it reports a resolution of 2540 dots per inch, so painter
 * coordinates are 0.01 mm. Every painter on the device uses its one TMetafileEngine, and each
 * painter's records append to the same list. The engine tracks pen, brush, transform and clip from
 * updateState. Each draw call becomes polygon, polyline or bitmap records, and a pen or brush
 * object is written only when the current one changes. Bytes builds the header last, because it
 * needs the total size and record count, and it can be called again after more drawing.
 */
#include "platform/Metafile.h"

#include "platform/SafeFile.h"

#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QPolygonF>
#include <QtGui/QRegion>
#include <QtGui/QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int DeviceDpi = 2540;  // one device unit is 0.01 mm
constexpr uint32_t PenHandle = 1;
constexpr uint32_t BrushHandle = 2;
// Each created object reuses a fixed slot, so only the pen and brush slots are ever in use.
constexpr uint32_t HandleCount = 3;  // slot 0 is the metafile itself
constexpr uint32_t RGN_COPY = 5;
constexpr uint32_t SRCCOPY = 0x00CC0020;
// The byte length of the header record exactly as Bytes assembles it: 8 + 16 + 16 + 8 + 4 + 4 + 4
// + 12 + 16 + 12 + 8 = 108.
constexpr uint32_t HeaderSize = 108;

void PutU32(QByteArray& bytes, uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    bytes.append(b, 4);
}

// A record under construction: type, size (patched at the end), fields.
class Record {
public:
    // Writes the type and a zero size that Done overwrites.
    explicit Record(uint32_t type) { U32(type); U32(0); }
    Record& U32(uint32_t v)
    {
        PutU32(Bytes, v);
        return *this;
    }
    Record& I32(int32_t v) { return U32(uint32_t(v)); }
    Record& Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return I32(l).I32(t).I32(r).I32(b); }
    Record& Raw(const QByteArray& raw)
    {
        Bytes += raw;
        return *this;
    }
    // Pads the record to a multiple of four bytes before writing the size, so the size includes
    // the padding. For example, 41 bytes become 44.
    QByteArray Done()
    {
        while (Bytes.size() % 4)
            Bytes.append('\0');
        qToLittleEndian(uint32_t(Bytes.size()), Bytes.data() + 4);
        return Bytes;
    }

private:
    QByteArray Bytes;
};

// Red goes in the low byte and blue in the third byte, so QColor(255, 128, 0) gives 0x000080FF.
uint32_t ColorRef(const QColor& c) { return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16; }

// Clamped before rounding, so a coordinate beyond the 32-bit range ends at its limit.
int32_t Whole(qreal v) { return int32_t(std::lround(std::clamp<qreal>(v, INT32_MIN, INT32_MAX))); }

// Logical pen and brush as the records carry them; equal keys need no new object.
struct PenKey {
    uint32_t Style = 0;
    int32_t Width = 0;
    uint32_t Color = 0;
    bool Null = true;
    bool operator==(const PenKey&) const = default;
};
struct BrushKey {
    uint32_t Style = 0;
    uint32_t Color = 0;
    uint32_t Hatch = 0;
    bool Null = true;
    bool operator==(const BrushKey&) const = default;
};

PenKey PenOf(const QPen& pen, const QTransform& xform)
{
    PenKey k;
    if (pen.style() == Qt::NoPen)
        return k;
    k.Null = false;
    switch (pen.style()) {
    case Qt::DashLine: k.Style = 1; break;
    case Qt::DotLine: k.Style = 2; break;
    case Qt::DashDotLine: k.Style = 3; break;
    case Qt::DashDotDotLine: k.Style = 4; break;
    default: k.Style = 0; break;
    }
    // A cosmetic pen keeps its width. Otherwise the width grows with the transform's area scale: a
    // uniform scale of 2 has determinant 4, so a 0.5 wide pen becomes Whole(1.0) = 1.
    const qreal scale = pen.isCosmetic() ? 1 : std::sqrt(std::abs(xform.determinant()));
    k.Width = Whole(pen.widthF() * scale);
    k.Color = ColorRef(pen.color());
    return k;
}

BrushKey BrushOf(const QBrush& brush)
{
    BrushKey k;
    if (brush.style() == Qt::NoBrush)
        return k;
    k.Null = false;
    k.Color = ColorRef(brush.color());
    const std::pair<Qt::BrushStyle, uint32_t> hatches[] = {{Qt::HorPattern, 0},   {Qt::VerPattern, 1},
                                                          {Qt::FDiagPattern, 2}, {Qt::BDiagPattern, 3},
                                                          {Qt::CrossPattern, 4}, {Qt::DiagCrossPattern, 5}};
    // Any other fill, gradients and textures included, keeps style 0 and only its colour.
    for (const auto& [style, hatch] : hatches)
        if (brush.style() == style) {
            k.Style = 2;  // hatched
            k.Hatch = hatch;
        }
    return k;
}

} // namespace

class TMetafileEngine : public QPaintEngine {
public:
    TMetafileEngine() : QPaintEngine(AllFeatures) {}

    std::vector<QByteArray> Records;

    bool begin(QPaintDevice*) override { return true; }
    // Selects the null pen and brush, deleting the engine's objects, so the next painter starts
    // with nothing selected and recreates its own.
    bool end() override
    {
        // The next painter starts from the stock objects.
        SelectPen({});
        SelectBrush({});
        return true;
    }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            Pen = state.pen();
        if (dirty & DirtyBrush)
            Brush = state.brush();
        if (dirty & DirtyTransform)
            Xform = state.transform();
        // A clip path becomes a region of its integer fill polygon, so curved clips lose
        // precision.
        if (dirty & (DirtyClipRegion | DirtyClipPath))
            Clip(state.clipOperation(), dirty & DirtyClipPath ? PathRegion(state.clipPath()) : state.clipRegion());
        if ((dirty & DirtyClipEnabled) && !state.isClipEnabled())
            Clip(Qt::NoClip, {});
    }

    void drawPath(const QPainterPath& path) override
    {
        // The path is mapped before it is split, so curves arrive already flattened into
        // device-space polygons.
        Polys(Xform.map(path).toSubpathPolygons(), Brush.style() != Qt::NoBrush, path.fillRule());
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF poly;
        for (int i = 0; i < count; ++i)
            poly << Xform.map(points[i]);
        // Polyline mode never fills, even with a brush set.
        const bool fill = mode != PolylineMode && Brush.style() != Qt::NoBrush;
        Polys({poly}, fill, mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override { drawImage(r, pm.toImage(), sr, Qt::AutoColor); }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        // Only the source rectangle is kept, as 24-bit RGB; a null result is drawn as nothing.
        const QImage bild = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_RGB888);
        if (bild.isNull())
            return;
        const QPointF a = Xform.map(r.topLeft());
        const QPointF b = Xform.map(r.bottomRight());
        const int32_t x = Whole(a.x()), y = Whole(a.y());
        // cx or cy is negative when the transform mirrors the picture; only the two corners are
        // mapped.
        const int32_t cx = Whole(b.x()) - x, cy = Whole(b.y()) - y;
        const int w = bild.width(), h = bild.height();
        // Each row is padded to four bytes: a width of 5 gives 15 bytes and (15 + 3) / 4 * 4 = 18.
        const int zeile = (w * 3 + 3) / 4 * 4;
        QByteArray bits(qsizetype(zeile) * h, '\0');
        for (int row = 0; row < h; ++row) {
            // Bottom-up rows, blue-green-red.
            const uchar* quelle = bild.constScanLine(h - 1 - row);
            char* ziel = bits.data() + qsizetype(row) * zeile;
            for (int i = 0; i < w; ++i) {
                ziel[3 * i] = char(quelle[3 * i + 2]);
                ziel[3 * i + 1] = char(quelle[3 * i + 1]);
                ziel[3 * i + 2] = char(quelle[3 * i]);
            }
        }
        // The bitmap's info header: size, width, height, one plane of 24
        // bits, uncompressed, the bits' size, no resolution, no palette.
        QByteArray bmi;
        for (uint32_t v : {40u, uint32_t(w), uint32_t(h), 1u | 24u << 16, 0u, uint32_t(bits.size()), 0u, 0u, 0u, 0u})
            PutU32(bmi, v);
        Record rec(EMR_STRETCHDIBITS);
        // Inclusive bounds, so the corners are ordered with min/max and the far edge is reduced by
        // one.
        rec.Rect(std::min(x, x + cx), std::min(y, y + cy), std::max(x, x + cx) - 1, std::max(y, y + cy) - 1);
        rec.I32(x).I32(y).I32(0).I32(0).I32(w).I32(h);
        // 80 is the length of the record's fixed part, so the info header follows at once; 120 =
        // 80 + its 40 bytes is where the bits start.
        rec.U32(80).U32(40).U32(120).U32(uint32_t(bits.size())).U32(0).U32(SRCCOPY).I32(cx).I32(cy);
        Records.push_back(rec.Raw(bmi).Raw(bits).Done());
    }

private:
    static QRegion PathRegion(const QPainterPath& path) { return QRegion(path.toFillPolygon().toPolygon(), path.fillRule()); }

    void Clip(Qt::ClipOperation op, const QRegion& region)
    {
        // Removing a clip that is not set writes nothing.
        if (op == Qt::NoClip && !Current)
            return;
        const QRegion mapped = Xform.map(region);
        if (op == Qt::NoClip)
            Current.reset();
        else if (op == Qt::IntersectClip && Current)
            Current = *Current & mapped;
        else
            Current = mapped;
        Record rec(EMR_EXTSELECTCLIPRGN);
        // A region size of 0 with a copy operation removes the clip.
        if (!Current) {
            Records.push_back(rec.U32(0).U32(RGN_COPY).Done());
            return;
        }
        const int n = Current->rectCount();
        const QRect bound = Current->boundingRect();
        // The region data is a 32-byte header followed by n rectangles of 16 bytes each; QRect's
        // inclusive right and bottom become exclusive edges by adding one.
        rec.U32(uint32_t(32 + 16 * n)).U32(RGN_COPY);
        rec.U32(32).U32(1).U32(uint32_t(n)).U32(uint32_t(16 * n));
        rec.Rect(bound.left(), bound.top(), bound.right() + 1, bound.bottom() + 1);
        for (const QRect& r : *Current)
            rec.Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        Records.push_back(rec.Done());
    }

    void SelectPen(const PenKey& k)
    {
        if (k == CurrentPen)
            return;
        // The null stock pen is selected before the old pen is deleted, so the object being
        // deleted is never the selected one.
        Records.push_back(Record(EMR_SELECTOBJECT).U32(NULL_PEN_STOCK).Done());
        if (!CurrentPen.Null)
            Records.push_back(Record(EMR_DELETEOBJECT).U32(PenHandle).Done());
        CurrentPen = k;
        if (k.Null)
            return;
        // The new pen always goes into the same slot, which the delete above has just freed.
        Records.push_back(Record(EMR_CREATEPEN).U32(PenHandle).U32(k.Style).I32(k.Width).I32(0).U32(k.Color).Done());
        Records.push_back(Record(EMR_SELECTOBJECT).U32(PenHandle).Done());
    }

    void SelectBrush(const BrushKey& k)
    {
        if (k == CurrentBrush)
            return;
        Records.push_back(Record(EMR_SELECTOBJECT).U32(NULL_BRUSH_STOCK).Done());
        if (!CurrentBrush.Null)
            Records.push_back(Record(EMR_DELETEOBJECT).U32(BrushHandle).Done());
        CurrentBrush = k;
        if (k.Null)
            return;
        Records.push_back(Record(EMR_CREATEBRUSHINDIRECT).U32(BrushHandle).U32(k.Style).U32(k.Color).U32(k.Hatch).Done());
        Records.push_back(Record(EMR_SELECTOBJECT).U32(BrushHandle).Done());
    }

    // Filled: one poly-polygon with pen and brush. Else the outlines alone.
    void Polys(const QList<QPolygonF>& polys, bool fill, Qt::FillRule rule)
    {
        // Polygons are rounded to integer points; those with fewer than two points are dropped.
        std::vector<QPolygon> ganz;
        for (const QPolygonF& p : polys)
            if (p.size() >= 2)
                ganz.push_back(p.toPolygon());
        const PenKey pen = PenOf(Pen, Xform);
        // Nothing is recorded when no polygon is left, or when an outline-only call has no pen.
        if (ganz.empty() || (!fill && pen.Null))
            return;
        SelectPen(pen);
        SelectBrush(fill ? BrushOf(Brush) : BrushKey{});
        // The fill mode record is written only when the rule changes; 1 is alternate and 2 is
        // winding.
        if (fill && rule != FillRule) {
            FillRule = rule;
            Records.push_back(Record(EMR_SETPOLYFILLMODE).U32(rule == Qt::OddEvenFill ? 1 : 2).Done());
        }
        QRect bounds;
        uint32_t punkte = 0;
        for (const QPolygon& p : ganz) {
            bounds |= p.boundingRect();
            punkte += uint32_t(p.size());
        }
        // The record holds the bounds, the polygon count, the total point count, each polygon's
        // point count, and then all points.
        Record rec(fill ? EMR_POLYPOLYGON : EMR_POLYPOLYLINE);
        rec.Rect(bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
        rec.U32(uint32_t(ganz.size())).U32(punkte);
        for (const QPolygon& p : ganz)
            rec.U32(uint32_t(p.size()));
        for (const QPolygon& p : ganz)
            for (const QPoint& q : p)
                rec.I32(q.x()).I32(q.y());
        Records.push_back(rec.Done());
    }

    QPen Pen;
    QBrush Brush;
    QTransform Xform;
    std::optional<QRegion> Current;
    PenKey CurrentPen;
    BrushKey CurrentBrush;
    // Must match the mode a playback device starts in, or the first fill that needs alternate mode
    // would go unrecorded.
    Qt::FillRule FillRule = Qt::OddEvenFill;  // the device starts in alternate mode
};

namespace {
// The device is whole millimetres large, so its size in millimetres and in
// units agree exactly and the metric mapping keeps 0.01 mm per unit.
int32_t DeviceUnits(int32_t size) { return std::max<int32_t>(1, (std::max<int32_t>(size, 0) + 99) / 100) * 100; }
} // namespace

// Both sizes are in 0.01 mm despite the parameter names; the engine is owned here and lives as
// long as the device.
TMetafile::TMetafile(int32_t mmWidth, int32_t mmHeight)
    : FWidth(mmWidth), FHeight(mmHeight), Engine(std::make_unique<TMetafileEngine>())
{
}

TMetafile::~TMetafile() = default;

QPaintEngine* TMetafile::paintEngine() const { return Engine.get(); }

int TMetafile::metric(PaintDeviceMetric m) const
{
    switch (m) {
    // The device is rounded up to whole millimetres and is at least 1 mm: 2150 gives (2150 + 99) /
    // 100 = 22, so 2200 units and 22 mm.
    case PdmWidth: return DeviceUnits(FWidth);
    case PdmHeight: return DeviceUnits(FHeight);
    case PdmWidthMM: return DeviceUnits(FWidth) / 100;
    case PdmHeightMM: return DeviceUnits(FHeight) / 100;
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    // 2540 dots per inch means one unit is 0.01 mm, which keeps painter coordinates and the frame
    // in the same units.
    case PdmPhysicalDpiY: return DeviceDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(m);
    }
}

QByteArray TMetafile::Bytes() const
{
    QByteArray body;
    for (const QByteArray& r : Engine->Records)
        body += r;
    // 20 is this record's own length in five 32-bit words, which the last field repeats.
    const QByteArray eof = Record(EMR_EOF).U32(0).U32(16).U32(20).Done();
    const int32_t w = DeviceUnits(FWidth), h = DeviceUnits(FHeight);
    Record header(EMR_HEADER);
    // The bounds are inclusive, so a width of 500 ends at 499; the frame that follows uses the
    // size itself.
    header.Rect(0, 0, std::max(FWidth, 1) - 1, std::max(FHeight, 1) - 1);
    header.Rect(0, 0, FWidth, FHeight);
    header.U32(ENHMETA_SIGNATURE).U32(0x10000);
    header.U32(uint32_t(HeaderSize + body.size() + eof.size()));
    // Two more than the drawn records: the header and the end-of-file record.
    header.U32(uint32_t(Engine->Records.size() + 2));
    header.U32(HandleCount);  // handles, then the reserved half word
    header.U32(0).U32(0).U32(0);  // no description, no palette
    header.I32(w).I32(h).I32(w / 100).I32(h / 100);
    header.U32(0).U32(0).U32(0);  // no pixel format, no OpenGL
    // One unit is 0.01 mm, that is 10 micrometres, so a 2200-unit width gives 22000 micrometres.
    header.I32(w * 10).I32(h * 10);
    return header.Done() + body + eof;
}

void TMetafile::SaveToFile(const QString& fileName) const { SaveFileSafely(fileName, Bytes()); }
