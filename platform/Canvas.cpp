/*
 * Implements TCanvas on a QPainter over a paint device. Logical coordinates become device pixels
 * through Mapping, which is built from the device's capabilities at construction. Pen and brush
 * settings are turned into a QPen and a QBrush on every call, and pen and copy modes into
 * composition modes. Most figures go through DrawFigure as a DeviceFigure or a QPainterPath: it
 * sets the mode, has PaintFigure fill and then stroke, and restores SourceOver. On a raster engine
 * with raster operations, ellipses instead become pixel rows (DiscBox, DrawDisc, DiscRows), and
 * DiscFromTile caches painted discs in Tiles. ClipRegion and PaintRegion are kept apart, and their
 * intersection is applied after every change.
 */
#include "platform/Canvas.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Exceptions.h"

namespace {

// How a pen mode paints: its composition, and a colour it imposes.
struct ModePaint {
    // Draws false paints nothing at all; Forced replaces both the pen and the brush colour.
    bool Draws = true;
    QPainter::CompositionMode Mode = QPainter::CompositionMode_SourceOver;
    std::optional<TColor> Forced;
};

ModePaint Op(QPainter::CompositionMode mode) { return {true, mode, std::nullopt}; }
ModePaint Plain(std::optional<TColor> forced = std::nullopt)
{
    return {true, QPainter::CompositionMode_SourceOver, forced};
}

// pmNop, pmBlack and pmWhite are settled before the raster check, so they hold on every device;
// any mode not listed draws plainly.
ModePaint ResolvePenMode(TPenMode mode, bool raster)
{
    switch (mode) {
    case pmNop: return {false, QPainter::CompositionMode_SourceOver, std::nullopt};
    case pmBlack: return Plain(clBlack);
    case pmWhite: return Plain(clWhite);
    default: break;
    }
    // Without raster operations every other mode draws its plain colour.
    if (!raster)
        return Plain();
    switch (mode) {
    case pmNot: return Op(QPainter::RasterOp_NotDestination);
    case pmNotCopy: return Op(QPainter::RasterOp_NotSource);
    case pmMergePenNot: return Op(QPainter::RasterOp_SourceOrNotDestination);
    case pmMaskPenNot: return Op(QPainter::RasterOp_SourceAndNotDestination);
    case pmMergeNotPen: return Op(QPainter::RasterOp_NotSourceOrDestination);
    case pmMaskNotPen: return Op(QPainter::RasterOp_NotSourceAndDestination);
    case pmMerge: return Op(QPainter::RasterOp_SourceOrDestination);
    case pmNotMerge: return Op(QPainter::RasterOp_NotSourceAndNotDestination);
    case pmMask: return Op(QPainter::RasterOp_SourceAndDestination);
    case pmNotMask: return Op(QPainter::RasterOp_NotSourceOrNotDestination);
    case pmXor: return Op(QPainter::RasterOp_SourceXorDestination);
    case pmNotXor: return Op(QPainter::RasterOp_NotSourceXorDestination);
    default: return Plain();
    }
}

// Blackness and whiteness hold on every device. cmDstInvert fills black under NotDestination,
// which ignores the source, so Blit inverts the target.
ModePaint ResolveCopyMode(TCopyMode mode, bool raster)
{
    switch (mode) {
    case cmBlackness: return Plain(clBlack);
    case cmWhiteness: return Plain(clWhite);
    default: break;
    }
    if (!raster)
        return Plain();
    switch (mode) {
    case cmSrcAnd: return Op(QPainter::RasterOp_SourceAndDestination);
    case cmSrcPaint: return Op(QPainter::RasterOp_SourceOrDestination);
    case cmSrcInvert: return Op(QPainter::RasterOp_SourceXorDestination);
    case cmSrcErase: return Op(QPainter::RasterOp_SourceAndNotDestination);
    case cmNotSrcCopy: return Op(QPainter::RasterOp_NotSource);
    case cmNotSrcErase: return Op(QPainter::RasterOp_NotSourceAndNotDestination);
    case cmMergePaint: return Op(QPainter::RasterOp_NotSourceOrDestination);
    case cmDstInvert: return {true, QPainter::RasterOp_NotDestination, clBlack};
    default: return Plain();
    }
}

// Dash patterns of the cosmetic styled pens, in pixels.
QList<qreal> DashPattern(TPenStyle style)
{
    // A cosmetic pen measures its pattern in pixels: psDash is 18 on and 6 off.
    switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// Draws exactly where the dashed pen leaves gaps: the pattern turned by
// one entry and started one dash later.
QPen GapPen(const QPen& dashed, const QColor& color)
{
    // The pattern is taken as nonempty. For {18, 6} the gap pen gets {6, 18} with offset 24 - 18 =
    // 6: it starts inside its 18-pixel gap, which covers the dash, and draws 6 pixels where the
    // original gap lies.
    QList<qreal> pattern = dashed.dashPattern();
    qreal total = 0;
    for (const qreal v : pattern)
        total += v;
    const qreal firstDash = pattern.front();
    pattern.append(pattern.takeFirst());
    QPen gaps = dashed;
    gaps.setColor(color);
    gaps.setDashPattern(pattern);
    gaps.setDashOffset(total - firstDash);
    return gaps;
}

// bsSolid and any style not listed give a solid brush.
Qt::BrushStyle HatchStyle(TBrushStyle style)
{
    switch (style) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    case bsClear: return Qt::NoBrush;
    default: return Qt::SolidPattern;
    }
}

// An empty span counts as all the same.
bool AllSame(std::span<const TPoint> points)
{
    return std::all_of(points.begin(), points.end(), [&](const TPoint& p) { return p == points.front(); });
}

// Maps (0, 0), (w, 0) and (0, h) onto p0, p1 and p2.
QTransform ParallelogramTransform(QPointF p0, QPointF p1, QPointF p2, qreal w, qreal h)
{
    // The image's x axis is scaled onto p1 - p0 per unit of w and its y axis onto p2 - p0 per unit
    // of h. With p0 = (10, 10), p1 = (110, 10), p2 = (10, 60), w = 50 and h = 25, both scales are
    // 2.
    return QTransform((p1.x() - p0.x()) / w, (p1.y() - p0.y()) / w, (p2.x() - p0.x()) / h, (p2.y() - p0.y()) / h,
                      p0.x(), p0.y());
}

// Only the mask's light pixels let the source through.
QImage MaskedSource(const QImage& source, const QRect& sourceRect, const QImage& mask)
{
    // The mask is read at source coordinates. A pixel outside the mask, or with a grey below 128,
    // becomes fully transparent.
    QImage out = source.copy(sourceRect).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QPoint m(sourceRect.left() + x, sourceRect.top() + y);
            const bool copies = mask.valid(m) && qGray(mask.pixel(m)) >= 128;
            if (!copies)
                out.setPixel(x, y, 0);
        }
    return out;
}

}  // namespace

TCanvas::TCanvas(QPaintDevice* device, TCanvasDevice kind) : Dev(device), Kind(kind)
{
    // A null device, or one the painter cannot begin on, throws before any member is used.
    if (!device || !P.begin(device))
        throw Exception(QStringLiteral("Canvas does not allow drawing"));
    Mapping = GdiMapping(TDeviceCaps::Of(*device));
    // Antialiasing and smooth transforms are turned off, so figures keep hard pixel edges and
    // stretched pictures are not smoothed.
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

TCanvas::~TCanvas()
{
    // Ends the painter only while it is still active.
    if (P.isActive())
        P.end();
}

// ---- Pens and brushes ---------------------------------------------------

int32_t TCanvas::DevicePenWidth() const { return Pen.Width <= 0 ? 0 : std::max(1, Mapping.LengthLPtoDP(Pen.Width)); }

QPen TCanvas::DevicePen(TColor color) const
{
    if (Pen.Style == psClear)
        return Qt::NoPen;
    const int32_t width = DevicePenWidth();
    // A device width of 0 or 1 becomes a cosmetic pen of width 0, the only kind that takes the
    // dash styles.
    if (width > 1)  // geometric pens: round ends and joins; styles only apply to thin pens
        return QPen(ToQColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPen pen(ToQColor(color), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (const QList<qreal> dashes = DashPattern(Pen.Style); !dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

QBrush TCanvas::DeviceBrush(TColor color) const
{
    // A brush bitmap overrides the brush's style and colour.
    if (!Brush.Bitmap.isNull())
        return QBrush(Brush.Bitmap);
    const Qt::BrushStyle style = HatchStyle(Brush.Style);
    return style == Qt::NoBrush ? QBrush() : QBrush(ToQColor(color), style);
}

QPointF TCanvas::DevicePoint(int32_t x, int32_t y) const
{
    // The point is rounded to whole device pixels by LPtoDP before it becomes a QPointF.
    const TPoint d = Mapping.LPtoDP({x, y});
    return QPointF(d.X, d.Y);
}

QPainterPath TCanvas::DevicePolygon(std::span<const TPoint> points) const
{
    QPainterPath path;
    // Every polygon becomes its own closed subpath, so PolyPolygon can join them under one fill
    // rule.
    if (points.empty())
        return path;
    path.moveTo(DevicePoint(points[0].X, points[0].Y));
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(DevicePoint(points[i].X, points[i].Y));
    path.closeSubpath();
    return path;
}

void TCanvas::DeviceFigure::Draw(QPainter& p) const
{
    // A path comes first; otherwise Closed holds the fill rule of a polygon, and without it the
    // points form an open line.
    if (Path)
        p.drawPath(*Path);
    else if (Closed)
        p.drawPolygon(Line.data(), int(Line.size()), *Closed);
    else
        p.drawPolyline(Line.data(), int(Line.size()));
}

TCanvas::DeviceLine TCanvas::DevicePoints(std::span<const TPoint> points) const
{
    DeviceLine line;
    line.reserve(qsizetype(points.size()));
    for (const TPoint& pt : points)
        line.push_back(DevicePoint(pt.X, pt.Y));
    return line;
}

// The figure points at the caller's path, which therefore has to live only for this call.
void TCanvas::DrawFigure(const QPainterPath& path, Fill fill) { DrawFigure(DeviceFigure{&path, {}, std::nullopt}, fill); }

void TCanvas::DrawFigure(const DeviceFigure& figure, Fill fill)
{
    // The pen mode governs the fill as well, and a forced colour replaces both colours.
    const ModePaint mode = ResolvePenMode(Pen.Mode, CanRasterOps());
    if (!mode.Draws)
        return;
    P.setCompositionMode(mode.Mode);
    PaintFigure(P, figure, fill, mode.Forced.value_or(Pen.Color), mode.Forced.value_or(Brush.Color));
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::PaintFigure(QPainter& p, const DeviceFigure& figure, Fill fill, TColor penColor, TColor brushColor) const
{
    // The fill comes first and the outline is drawn over it; a brush bitmap fills even when the
    // style is bsClear.
    if (fill == Fill::Brush && (Brush.Style != bsClear || !Brush.Bitmap.isNull())) {
        p.setPen(Qt::NoPen);
        p.setBrush(DeviceBrush(brushColor));
        figure.Draw(p);
    }
    if (Pen.Style == psClear)
        return;
    p.setBrush(Qt::NoBrush);
    const QPen pen = DevicePen(penColor);
    // A solid brush makes the gaps of a styled line opaque in its colour.
    if (pen.style() == Qt::CustomDashLine && Brush.Style == bsSolid) {
        // The gaps are drawn before the dashes, which then lie on top.
        p.setPen(GapPen(pen, ToQColor(brushColor)));
        figure.Draw(p);
    }
    p.setPen(pen);
    figure.Draw(p);
}

// ---- Discs --------------------------------------------------------------

namespace {

// Holes and wire ends at the largest zooms are over a hundred pixels across
// and still recur by the dozen; larger discs are rare.
constexpr int MaxDiscTileSide = 256;

// One row of a disc, columns from the box's left edge: the pixels it covers
// and, among them, those the brush fills (none when InnerLeft > InnerRight).
struct DiscRow {
    int Y;
    int Left, Right;
    int InnerLeft, InnerRight;
};

// The first of n pixels in a row whose centre lies within `half` of the
// row's middle; the last is its mirror image, n - 1 - first.
int FirstWithin(int n, double half) { return int(std::ceil(n / 2.0 - 0.5 - half)); }

// Half the width of the ellipse with half-axes a and b at dy from its middle; negative outside.
double HalfWidth(double a, double b, double dy)
{
    // Returns -1 outside the ellipse. FirstWithin then gives a first pixel beyond its mirror, so
    // the row is dropped.
    if (a <= 0 || b <= 0 || std::abs(dy) > b)
        return -1;
    return a * std::sqrt(1 - (dy / b) * (dy / b));
}

// The rows of the ellipse in a box of w x h pixels whose pixel centres lie
// within it, each found from its distance to the middle, so the figure is
// symmetric about both axes. A pen of two pixels or more lies on the outline
// (inside it for an inside-frame pen); a hairline is the outermost pixels;
// penWidth < 0 is no pen. Only rows from..to (box rows) are made.
std::vector<DiscRow> DiscRows(int w, int h, int penWidth, bool insideFrame, int from, int to)
{
    // A wide pen grows the ellipse by half its width, so the pen centres on the outline, except
    // for an inside-frame pen, which stays within the box.
    const bool wide = penWidth >= 2;
    const double grow = wide && !insideFrame ? penWidth / 2.0 : 0;
    const double a = w / 2.0 + grow, b = h / 2.0 + grow;
    // FirstWithin(10, 3) = ceil(5 - 0.5 - 3) = 2: pixels 2..7, whose centres 2.5..7.5 lie within 3
    // of the middle 5.
    const int top = FirstWithin(h, b);
    std::vector<DiscRow> rows;
    // One row beyond each end of the range is made as well, so the hairline pass below sees both
    // neighbours; these rows are erased at the end.
    for (int y = std::max(top, from - 1); y <= std::min(h - 1 - top, to + 1); ++y) {
        const double dy = y + 0.5 - h / 2.0;
        const int left = FirstWithin(w, HalfWidth(a, b, dy));
        int inner = left;
        if (wide) {
            // The inner ellipse is smaller by the whole pen width. Where a row misses it, inner =
            // w makes InnerLeft w and InnerRight -1, so the row is all pen.
            const double half = HalfWidth(a - penWidth, b - penWidth, dy);
            inner = half < 0 ? w : FirstWithin(w, half);
        }
        // Rows without a single covered pixel centre are left out.
        if (left <= w - 1 - left)
            rows.push_back({y, left, w - 1 - left, inner, w - 1 - inner});
    }
    // A hairline takes every pixel with a neighbour outside the figure.
    if (penWidth == 0 || penWidth == 1) {
        // A copy, so that each row is compared with its neighbours' spans as they were before this
        // pass.
        const std::vector<DiscRow> covered = rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Only rows with rows directly above and below have an inside, so the first and last
            // rows are all pen. A row 2..7 between 3..6 and 1..8 gets the inside max(3, 3,
            // 1)..min(6, 6, 8) = 3..6, which leaves pixels 2 and 7 to the pen.
            const bool inside = i > 0 && i + 1 < covered.size() && covered[i - 1].Y == rows[i].Y - 1
                                && covered[i + 1].Y == rows[i].Y + 1;
            rows[i].InnerLeft = inside ? std::max({rows[i].Left + 1, covered[i - 1].Left, covered[i + 1].Left}) : w;
            rows[i].InnerRight = inside ? std::min({rows[i].Right - 1, covered[i - 1].Right, covered[i + 1].Right}) : -1;
        }
    }
    // Drops the extra rows that were made beyond the requested range.
    std::erase_if(rows, [&](const DiscRow& r) { return r.Y < from || r.Y > to; });
    return rows;
}

// Fills the rows at a device point: the ring in the pen, then the inside in
// the brush. The spans do not overlap, so their order does not matter, and
// the painter takes up each brush once instead of once a span.
void PaintDisc(QPainter& p, QPoint at, const std::vector<DiscRow>& rows, const QBrush& pen, const QBrush& brush)
{
    const auto span = [&](int y, int from, int to, const QBrush& b) {
        if (from <= to)
            p.fillRect(QRect(at.x() + from, at.y() + y, to - from + 1, 1), b);
    };
    // Each ring row is drawn as its left and right parts, or as a whole when it has no inside.
    if (pen.style() != Qt::NoBrush)
        for (const DiscRow& r : rows) {
            if (r.InnerLeft > r.InnerRight) {
                span(r.Y, r.Left, r.Right, pen);
                continue;
            }
            span(r.Y, r.Left, r.InnerLeft - 1, pen);
            span(r.Y, r.InnerRight + 1, r.Right, pen);
        }
    if (brush.style() != Qt::NoBrush)
        for (const DiscRow& r : rows)
            span(r.Y, r.InnerLeft, r.InnerRight, brush);
}

}  // namespace

bool TCanvas::DrawsDiscs() const
{
    // Pixel discs are only used on the raster engine with raster operations.
    return CanRasterOps() && P.paintEngine() && P.paintEngine()->type() == QPaintEngine::Raster;
}

// The size comes from the logical extents and the place from the centre,
// so the size does not change with the position.
QRect TCanvas::DiscBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    const auto extent = [](int32_t from, int32_t to) {
        // Clamping the difference keeps to - from within int32 for any pair of inputs.
        return int32_t(std::clamp<int64_t>(int64_t(to) - from, -INT32_MAX, INT32_MAX));
    };
    const int w = Mapping.LengthLPtoDP(extent(x1, x2));
    const int h = Mapping.HeightLPtoDP(extent(y1, y2));
    const QPointF c = Mapping.Transform().map(QPointF((qreal(x1) + x2) / 2, (qreal(y1) + y2) / 2));
    constexpr qreal far = 1 << 28;
    // Rounds the centre minus half the size: a centre of 10.5 with w = 4 gives floor(10.5 - 2 +
    // 0.5) = 9, so the disc covers 9..12. The clamp keeps the conversion to int in range.
    const auto corner = [&](qreal middle, int size) {
        return int(std::floor(std::clamp(middle - size / 2.0 + 0.5, -far, far)));
    };
    return QRect(corner(c.x(), w), corner(c.y(), h), w, h);
}

size_t TCanvas::DiscTileKey::Hash::operator()(const DiscTileKey& k) const
{
    size_t h = 0;
    for (const int v : {k.Width, k.Height, k.PenWidth, int(k.InsideFrame), int(k.Filled), int(k.PenColor),
                        int(k.BrushColor)})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

void TCanvas::DrawDisc(const QRect& box)
{
    const ModePaint mode = ResolvePenMode(Pen.Mode, CanRasterOps());
    if (!mode.Draws)
        return;
    // Dashes follow the outline as the painter lays them. Past the size of
    // the copied discs a disc is rare and its rows many: the painter's
    // ellipse fills it at once.
    if ((DevicePenWidth() <= 1 && !DashPattern(Pen.Style).isEmpty()) || box.width() > MaxDiscTileSide
        || box.height() > MaxDiscTileSide) {
        // One pixel smaller, as in FigureBox, so that the outline's right and bottom edges stay
        // inside the box. An inside-frame pen insets it by half its width, at most half the box.
        QRectF rand(box.left(), box.top(), box.width() - 1, box.height() - 1);
        if (Pen.Style == psInsideFrame) {
            const qreal inset = std::min({qreal(DevicePenWidth() / 2), rand.width() / 2, rand.height() / 2});
            rand.adjust(inset, inset, -inset, -inset);
        }
        QPainterPath path;
        path.addEllipse(rand);
        DrawFigure(path, Fill::Brush);
        return;
    }
    // A cached tile is drawn when one can stand in for the disc.
    if (DiscFromTile(box))
        return;
    const int penWidth = Pen.Style == psClear ? -1 : DevicePenWidth();
    // Only rows that can reach the device are made. A box at top -500 on a device 600 rows high
    // gives rows 499 - pen up to 1100 + pen.
    const int from = -box.top() - 1 - penWidth, to = Dev->height() - box.top() + penWidth;
    const std::vector<DiscRow> rows =
        DiscRows(box.width(), box.height(), penWidth, Pen.Style == psInsideFrame, from, to);
    P.setCompositionMode(mode.Mode);
    // The ring is filled in the plain pen colour, and the inside with DeviceBrush, so hatches and
    // brush bitmaps fill it.
    PaintDisc(P, box.topLeft(), rows, QBrush(ToQColor(mode.Forced.value_or(Pen.Color))),
              DeviceBrush(mode.Forced.value_or(Brush.Color)));
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Only plain opaque colours copy as they draw; hatches and pictures are laid
// from the device origin, not the disc's. Larger discs would only fill the
// cache.
bool TCanvas::DiscFromTile(const QRect& box)
{
    const ModePaint mode = ResolvePenMode(Pen.Mode, CanRasterOps());
    // The tile is used only when drawing an image gives the same pixels as painting directly:
    // source-over, no transform, full opacity and no antialiasing.
    if (mode.Mode != QPainter::CompositionMode_SourceOver || !Brush.Bitmap.isNull()
        || (Brush.Style != bsSolid && Brush.Style != bsClear) || box.width() > MaxDiscTileSide
        || box.height() > MaxDiscTileSide || P.testRenderHint(QPainter::Antialiasing)
        || P.compositionMode() != QPainter::CompositionMode_SourceOver || !P.transform().isIdentity()
        || P.opacity() != 1.0)
        return false;
    const int penWidth = Pen.Style == psClear ? -1 : DevicePenWidth();
    const bool filled = Brush.Style == bsSolid;
    // InsideFrame counts only for wide pens, since DiscRows ignores it otherwise. Unused colours
    // are set to 0, so keys that draw the same pixels match.
    const DiscTileKey key{box.width(),
                          box.height(),
                          penWidth,
                          Pen.Style == psInsideFrame && penWidth >= 2,
                          filled,
                          penWidth < 0 ? TColor(0) : mode.Forced.value_or(Pen.Color),
                          filled ? mode.Forced.value_or(Brush.Color) : TColor(0)};
    auto tile = Tiles.find(key);
    if (tile == Tiles.end()) {
        // The tile holds the whole disc, whatever the device shows of it.
        const std::vector<DiscRow> rows =
            DiscRows(key.Width, key.Height, penWidth, key.InsideFrame, INT_MIN / 2, INT_MAX / 2);
        QRect bounds;
        // The tile covers the bounds of all covered pixels, and Offset places it relative to the
        // box; a disc without pixels still gets a 1 x 1 image.
        for (const DiscRow& r : rows)
            bounds |= QRect(r.Left, r.Y, r.Right - r.Left + 1, 1);
        QImage image(bounds.size().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Painting at -bounds.topLeft() puts the corner of the bounds at the image's origin.
        PaintDisc(painter, -bounds.topLeft(), rows, penWidth < 0 ? QBrush() : QBrush(ToQColor(key.PenColor)),
                  filled ? QBrush(ToQColor(key.BrushColor)) : QBrush());
        painter.end();
        constexpr size_t MaxTiles = 1024;
        constexpr qsizetype MaxTilePixels = qsizetype(1) << 21;
        const qsizetype pixels = qsizetype(image.width()) * image.height();
        // When another tile would pass 1024 tiles or 2^21 pixels, the whole cache is cleared
        // before it is added.
        if (Tiles.size() >= MaxTiles || TilePixels + pixels > MaxTilePixels) {
            Tiles.clear();
            TilePixels = 0;
        }
        TilePixels += pixels;
        tile = Tiles.emplace(key, DiscTile{bounds.topLeft(), std::move(image)}).first;
    }
    P.drawImage(box.topLeft() + tile->second.Offset, tile->second.Image);
    return true;
}

// ---- Lines and shapes ---------------------------------------------------

void TCanvas::MoveTo(int32_t x, int32_t y) { PenPos = {x, y}; }

void TCanvas::LineTo(int32_t x, int32_t y)
{
    const TPoint line[2] = {PenPos, {x, y}};
    Polyline(line);
    // PenPos moves to the end point after the line is drawn.
    PenPos = {x, y};
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    // Fewer than two points, or points that all coincide, draw nothing, not even a dot.
    if (points.size() < 2 || AllSame(points))
        return;
    DrawFigure(DeviceFigure{nullptr, DevicePoints(points), std::nullopt}, Fill::None);
}

void TCanvas::PolyBezier(std::span<const TPoint> points)
{
    // Takes only 1 + 3n points, with each curve starting at the previous one's end; any other
    // count draws nothing.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        return;
    QPainterPath path;
    path.moveTo(DevicePoint(points[0].X, points[0].Y));
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(DevicePoint(points[i].X, points[i].Y), DevicePoint(points[i + 1].X, points[i + 1].Y),
                     DevicePoint(points[i + 2].X, points[i + 2].Y));
    DrawFigure(path, Fill::None);
}

void TCanvas::Polygon(std::span<const TPoint> points, TPolyFillMode mode)
{
    const int count = int(points.size());
    // A single polygon is a PolyPolygon of one count.
    PolyPolygon(points, std::span<const int>(&count, 1), mode);
}

void TCanvas::PolyPolygon(std::span<const TPoint> points, std::span<const int> counts, TPolyFillMode mode)
{
    const Qt::FillRule regel = mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    // One valid polygon is drawn directly with its fill rule. A count of 0 or 1, or one longer
    // than the points, falls through to the loop and draws nothing.
    if (counts.size() == 1 && counts[0] >= 2 && size_t(counts[0]) <= points.size()) {
        DrawFigure(DeviceFigure{nullptr, DevicePoints(points.first(size_t(counts[0]))), regel}, Fill::Brush);
        return;
    }
    QPainterPath path;
    size_t first = 0;
    for (const int count : counts) {
        // A negative count, or one running past the points, draws nothing at all, not even the
        // polygons already added.
        if (count < 0 || first + size_t(count) > points.size())
            return;
        if (count >= 2)
            path.addPath(DevicePolygon(points.subspan(first, size_t(count))));
        first += size_t(count);
    }
    if (path.isEmpty())
        return;
    path.setFillRule(regel);
    DrawFigure(path, Fill::Brush);
}

// Too small for an outline: one dot (or line) in the pen's colour.
void TCanvas::Dot(const QRect& device)
{
    if (Pen.Style == psClear && Brush.Style == bsClear)
        return;
    // A width or height of 0 becomes one pixel. The pen colour is used unless the pen is clear.
    FillDevice(QRect(device.left(), device.top(), std::max(1, device.width()), std::max(1, device.height())),
               Pen.Style == psClear ? Brush.Color : Pen.Color);
}

// Fills the device rectangle in the pen colour under the pen mode.
void TCanvas::PenRect(const QRect& device) { FillDevice(device, Pen.Color); }

// The painter hands a raster-op fill of many rows to its thread pool, which
// costs more than the fill of a thin side; strips of a few rows stay on
// this thread.
void TCanvas::FillDevice(const QRect& device, TColor color)
{
    const ModePaint mode = ResolvePenMode(Pen.Mode, CanRasterOps());
    if (!mode.Draws || device.isEmpty())
        return;
    const QColor farbe = ToQColor(mode.Forced.value_or(color));
    constexpr int StripRows = 64;
    P.setCompositionMode(mode.Mode);
    // A rectangle 150 rows high is filled as strips of 64, 64 and 22 rows.
    for (int y = device.top(); y <= device.bottom(); y += StripRows)
        P.fillRect(QRect(device.left(), y, device.width(), std::min(StripRows, device.bottom() + 1 - y)), farbe);
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

std::optional<QRectF> TCanvas::FigureBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // A device box one pixel wide or high, or less, is drawn as a dot, and no box is returned.
    const QRect device = ToQRect(Mapping.LPtoDP(TRect(x1, y1, x2, y2)));
    if (device.width() <= 1 || device.height() <= 1) {
        Dot(device);
        return std::nullopt;
    }
    // Qt strokes on the rectangle's edges, so a box one pixel smaller keeps the outline inside the
    // device box: a width of 10 runs from 0 to 9.
    QRectF box(device.left(), device.top(), device.width() - 1, device.height() - 1);
    if (Pen.Style == psInsideFrame) {
        // Half the pen width, in integer pixels, and at most half the box.
        const qreal inset = std::min({qreal(DevicePenWidth() / 2), box.width() / 2, box.height() / 2});
        box.adjust(inset, inset, -inset, -inset);
    }
    return box;
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (const auto box = FigureBox(x1, y1, x2, y2)) {
        QPainterPath path;
        path.addRect(*box);
        DrawFigure(path, Fill::Brush);
    }
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (DrawsDiscs()) {
        const QRect box = DiscBox(x1, y1, x2, y2);
        if (box.width() <= 1 || box.height() <= 1)
            Dot(box);
        else
            DrawDisc(box);
        return;
    }
    if (const auto box = FigureBox(x1, y1, x2, y2)) {
        QPainterPath path;
        path.addEllipse(*box);
        DrawFigure(path, Fill::Brush);
    }
}

void TCanvas::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerW, int32_t cornerH)
{
    if (const auto box = FigureBox(x1, y1, x2, y2)) {
        QPainterPath path;
        // The corner sizes are those of a whole ellipse, so the radii are half of them.
        path.addRoundedRect(*box, Mapping.LengthLPtoDP(cornerW) / 2.0, Mapping.HeightLPtoDP(cornerH) / 2.0);
        DrawFigure(path, Fill::Brush);
    }
}

void TCanvas::DrawArc(ArcKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                      int32_t x4, int32_t y4)
{
    const auto box = FigureBox(x1, y1, x2, y2);
    if (!box)
        return;
    const QPointF c = box->center();
    const qreal a = box->width() / 2, b = box->height() / 2;
    // Qt's arc angles are parametric; the rays through the points are polar.
    const auto parametric = [&](QPointF p) {
        // Device y grows downward while Qt's angles turn counterclockwise, hence the minus.
        // Scaling the y offset by a and the x offset by b turns the ray's direction into the
        // parametric angle; on a circle both angles agree.
        return std::atan2(-(p.y() - c.y()) * a, (p.x() - c.x()) * b) * 180.0 / M_PI;
    };
    const qreal start = parametric(DevicePoint(x3, y3));
    qreal sweep = parametric(DevicePoint(x4, y4)) - start;
    // The arc runs counterclockwise from the start to the end within (0, 360], so two equal points
    // give the whole ellipse.
    while (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    // A pie starts at the centre, so closing adds both radii; a chord closes with a straight line
    // back to the arc's start.
    if (kind == ArcKind::Pie)
        path.moveTo(c);
    else
        path.arcMoveTo(*box, start);
    path.arcTo(*box, start, sweep);
    if (kind != ArcKind::Arc)
        path.closeSubpath();
    DrawFigure(path, kind == ArcKind::Arc ? Fill::None : Fill::Brush);
}

void TCanvas::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    DrawArc(ArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Chord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    DrawArc(ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    DrawArc(ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::FillRect(const TRect& r)
{
    // Uses the brush directly, without a pen mode, under whatever composition the painter holds.
    const QBrush brush = DeviceBrush(Brush.Color);
    if (brush.style() != Qt::NoBrush)
        P.fillRect(ToQRect(Mapping.LPtoDP(r)), brush);
}

void TCanvas::FrameRect(const TRect& r)
{
    const QRect d = ToQRect(Mapping.LPtoDP(r));
    const QBrush brush = DeviceBrush(Brush.Color);
    if (d.isEmpty() || brush.style() == Qt::NoBrush)
        return;
    // A frame one device pixel wide; a rectangle too small for an inside is filled whole.
    QRegion frame(d);
    frame -= d.adjusted(1, 1, -1, -1);
    for (const QRect& part : frame)
        P.fillRect(part, brush);
}

// ---- Pictures -----------------------------------------------------------

void TCanvas::Blit(const QTransform& toDevice, const QImage& source, const QRect& sourceRect, TCopyMode copyMode)
{
    // A forced colour fills the target instead of the picture. save and restore keep the painter's
    // transform and mode for later calls.
    const ModePaint mode = ResolveCopyMode(copyMode, CanRasterOps());
    if (sourceRect.isEmpty())
        return;
    P.save();
    P.setTransform(toDevice);
    P.setCompositionMode(mode.Mode);
    // The target is in source pixels, and toDevice places it on the device.
    const QRectF target(0, 0, sourceRect.width(), sourceRect.height());
    if (mode.Forced)
        P.fillRect(target, ToQColor(*mode.Forced));
    else
        P.drawImage(target, source, sourceRect);
    P.restore();
}

void TCanvas::PlgBlt(std::span<const TPoint, 3> corners, const QImage& source, const TRect& sourceRect,
                     const QImage* mask)
{
    const QRect src = ToQRect(sourceRect);
    if (src.isEmpty() || source.isNull())
        return;
    // The corners are the destination's upper left, upper right and lower left.
    const QTransform toDevice =
        ParallelogramTransform(DevicePoint(corners[0].X, corners[0].Y), DevicePoint(corners[1].X, corners[1].Y),
                               DevicePoint(corners[2].X, corners[2].Y), src.width(), src.height());
    if (mask) {
        // The masked picture is already cut to src, so all of it is drawn.
        const QImage masked = MaskedSource(source, src, *mask);
        Blit(toDevice, masked, masked.rect(), cmSrcCopy);
    } else {
        Blit(toDevice, source, src, cmSrcCopy);
    }
}

void TCanvas::StretchDraw(const TRect& r, const QImage& image)
{
    if (image.isNull())
        return;
    // Maps the image onto the rectangle's corners: a 10 x 10 image into (0, 0, 20, 20) is drawn
    // twice as large. The canvas's CopyMode applies.
    const QTransform toDevice =
        ParallelogramTransform(DevicePoint(r.Left, r.Top), DevicePoint(r.Right, r.Top),
                               DevicePoint(r.Left, r.Bottom), image.width(), image.height());
    Blit(toDevice, image, image.rect(), CopyMode);
}

void TCanvas::Draw(int32_t x, int32_t y, const QImage& image)
{
    // A rectangle of the image's own size, so the image is not scaled when the mapping is 1:1.
    StretchDraw(TRect(x, y, x + image.width(), y + image.height()), image);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    // Copies only from a canvas drawing on a QImage; otherwise nothing happens.
    const auto* image = dynamic_cast<const QImage*>(source.Device());
    if (!image)
        return;
    // The part is cut through the source canvas's own mapping.
    const QImage part = image->copy(ToQRect(source.Mapping.LPtoDP(sourceRect)));
    StretchDraw(dest, part);
}

TColor TCanvas::Pixel(int32_t x, int32_t y) const
{
    const auto* image = dynamic_cast<const QImage*>(Dev);
    const TPoint d = Mapping.LPtoDP({x, y});
    // -1 for a device that is not a QImage, and for a point outside it.
    if (!image || !image->valid(d.X, d.Y))
        return TColor(-1);
    return FromQColor(image->pixelColor(d.X, d.Y));
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color)
{
    const TPoint d = Mapping.LPtoDP({x, y});
    // No pen mode applies; the pixel is filled under the painter's current composition.
    P.fillRect(QRect(d.X, d.Y, 1, 1), ToQColor(color));
}

// ---- Clipping -----------------------------------------------------------

void TCanvas::ApplyClip()
{
    // Without either region, clipping is turned off.
    if (!ClipRegion && !PaintRegion) {
        P.setClipping(false);
        return;
    }
    // With both regions the clip is their intersection, otherwise whichever one is set.
    const QRegion clip = ClipRegion && PaintRegion ? *ClipRegion & *PaintRegion : ClipRegion ? *ClipRegion : *PaintRegion;
    P.setClipRegion(clip);
}

void TCanvas::SelectClipRgn(const QRegion& region)
{
    ClipRegion = region;
    ApplyClip();
}

void TCanvas::SelectClipRgn(std::nullptr_t)
{
    ClipRegion.reset();
    ApplyClip();
}

void TCanvas::IntersectClipRgn(const QRegion& region)
{
    // Each call narrows the clip further; without a clip yet, the region becomes the clip.
    ClipRegion = ClipRegion ? *ClipRegion & region : region;
    ApplyClip();
}

void TCanvas::SetPaintRegion(const QRegion& region)
{
    PaintRegion = region;
    ApplyClip();
}

void TCanvas::SetPaintRegion(std::nullptr_t)
{
    PaintRegion.reset();
    ApplyClip();
}

TRect TCanvas::ClipRect() const
{
    // A device without a size of its own (a picture being recorded) has no edge.
    constexpr int far = 1 << 28;
    QRegion visible = Dev->width() > 0 && Dev->height() > 0 ? QRegion(0, 0, Dev->width(), Dev->height())
                                                             : QRegion(-far, -far, 2 * far, 2 * far);
    if (ClipRegion)
        visible &= *ClipRegion;
    if (PaintRegion)
        visible &= *PaintRegion;
    if (visible.isEmpty())
        return {};
    // The device box goes back to logical units and is put in order, since the mapping may flip an
    // axis.
    const TRect logical = Mapping.DPtoLP(FromQRect(visible.boundingRect()));
    return {std::min(logical.Left, logical.Right), std::min(logical.Top, logical.Bottom),
            std::max(logical.Left, logical.Right), std::max(logical.Top, logical.Bottom)};
}
