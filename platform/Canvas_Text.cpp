// Fonts, text and glyph outlines of TCanvas.
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Canvas.h"

// Copies the family name and the four style flags; SizedFont sets the size.
QFont BaseFont(const TFont& font)
{
    QFont f(font.Name);
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    return f;
}

namespace {

// Used when a font asks for height 0.
constexpr int DefaultFontPixels = 12;

// A negative height is the em height, a positive one the cell height
// (ascent + descent), which is narrowed down to the em height it needs.
QFont SizedFont(const TFont& font, int pixels, const QPaintDevice* device)
{
    QFont f = BaseFont(font);
    // Clamping to 1 keeps setPixelSize valid when a mapped height comes out as 0 or less.
    const int size = std::max(1, pixels);
    f.setPixelSize(size);
    // For a cell height, the em is scaled by size / cell: 20 pixels whose measured cell is 25 give
    // lround(20 * 20 / 25) = 16.
    if (font.Height > 0) {
        const QFontMetricsF fm(f, device);
        const qreal cell = fm.ascent() + fm.descent();
        if (cell > 0)
            f.setPixelSize(std::max(1, int(std::lround(size * size / cell))));
    }
    return f;
}

// Converts to 16.16 fixed point, rounded and clamped to the range of TFixed: 1.5 gives 98304.
TFixed ToFixed(qreal v)
{
    const qreal scaled = std::round(v * 65536.0);
    return TFixed(std::clamp<qreal>(scaled, std::numeric_limits<TFixed>::min(), std::numeric_limits<TFixed>::max()));
}

qreal FromFixed(TFixed v) { return v / 65536.0; }

// Collects the pieces of one glyph path into contours.
class OutlineBuilder {
public:
    explicit OutlineBuilder(const TMat2& mat)
        : M11(FromFixed(mat.eM11)), M12(FromFixed(mat.eM12)), M21(FromFixed(mat.eM21)), M22(FromFixed(mat.eM22))
    {
    }

    // Closes the previous contour first. StartPoint keeps the unmapped start so that Finish
    // compares it exactly with Last.
    void Start(QPointF p)
    {
        Finish();
        Out.push_back({Map(p), {}});
        StartPoint = p;
    }
    // Needs a contour from Start. A run of line pieces merges into one Line curve with several
    // points, while each spline piece gets a curve of its own.
    void Piece(TGlyphCurveKind kind, std::initializer_list<QPointF> points)
    {
        auto& curves = Out.back().Curves;
        if (kind != TGlyphCurveKind::Line || curves.empty() || curves.back().Kind != TGlyphCurveKind::Line)
            curves.push_back({kind, {}});
        for (const QPointF& p : points)
            curves.back().Points.push_back(Map(p));
        Last = *(points.end() - 1);
    }
    TGlyphOutline Take()
    {
        Finish();
        return std::move(Out);
    }
    bool Open() const { return !Out.empty(); }

private:
    // Qt gives y down; outlines have y up.
    TPointFX Map(QPointF p) const
    {
        // With the identity matrix, the Qt point (3, -5) maps to (3, 5) and is stored as (196608,
        // 327680).
        const qreal x = p.x(), y = -p.y();
        return {ToFixed(M11 * x + M21 * y), ToFixed(M12 * x + M22 * y)};
    }
    // The closing line back to the start is implied by a contour.
    void Finish()
    {
        if (Out.empty())
            return;
        auto& curves = Out.back().Curves;
        // A final line piece that ends exactly on the start loses that point. A contour left
        // without curves, as from a lone move, is dropped.
        if (!curves.empty() && curves.back().Kind == TGlyphCurveKind::Line && Last == StartPoint) {
            curves.back().Points.pop_back();
            if (curves.back().Points.empty())
                curves.pop_back();
        }
        if (curves.empty())
            Out.pop_back();
    }

    qreal M11, M12, M21, M22;
    TGlyphOutline Out;
    QPointF StartPoint, Last;
};

}  // namespace

TGlyphOutline GlyphOutlineFromPath(const QPainterPath& path, const TMat2& mat)
{
    OutlineBuilder builder(mat);
    QPointF current;
    for (int i = 0; i < path.elementCount();) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        // A path that does not begin with a move starts its contour at current, which is then (0,
        // 0).
        if (e.type == QPainterPath::MoveToElement || !builder.Open()) {
            builder.Start(e.type == QPainterPath::MoveToElement ? p : current);
            if (e.type == QPainterPath::MoveToElement) {
                current = p;
                ++i;
                continue;
            }
        }
        if (e.type == QPainterPath::LineToElement) {
            builder.Piece(TGlyphCurveKind::Line, {p});
            current = p;
            ++i;
            continue;
        }
        // A cubic is one curve element followed by two data elements; a triple cut short at the
        // end of the path ends the walk.
        if (i + 2 >= path.elementCount())
            break;
        const QPointF c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
        const QPointF end(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
        // A quadratic raised to a cubic has both controls 2/3 of the way to one point.
        const QPointF q1 = (3 * p - current) / 2, q2 = (3 * c2 - end) / 2;
        // Start (0, 0), control (3, 3) and end (6, 0) raise to controls (2, 2) and (4, 2). Since
        // q1 and q2 both give (3, 3), the piece is stored as a QSpline.
        if (std::hypot(q1.x() - q2.x(), q1.y() - q2.y()) < 1e-3)
            builder.Piece(TGlyphCurveKind::QSpline, {(q1 + q2) / 2, end});
        else
            builder.Piece(TGlyphCurveKind::CSpline, {p, c2, end});
        current = end;
        i += 3;
    }
    return builder.Take();
}

QFont TCanvas::DeviceFont() const
{
    // Height 0 gives 12 device pixels without mapping. Any other height maps its absolute value,
    // while SizedFont still reads the sign.
    const int pixels = Font.Height == 0 ? DefaultFontPixels : Mapping.HeightLPtoDP(std::abs(Font.Height));
    return SizedFont(Font, pixels, Dev);
}

QFont TCanvas::LogicalFont() const
{
    // No mapping is applied, so outlines built from this font come out in logical units.
    return SizedFont(Font, Font.Height == 0 ? DefaultFontPixels : std::abs(Font.Height), Dev);
}

void TCanvas::TextOut(int32_t x, int32_t y, const QString& text)
{
    const QFont font = DeviceFont();
    const QFontMetricsF fm(font, Dev);
    P.save();
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // x and y are the top left of the text cell. Orientation is in tenths of a degree
    // counterclockwise, so 900 gives rotate(-90).
    P.translate(DevicePoint(x, y));
    P.rotate(-Font.Orientation / 10.0);
    // The background box spans the advance width by the cell height and turns with the text.
    if (Brush.Style == bsSolid)
        P.fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()), ToQColor(Brush.Color));
    P.setFont(font);
    P.setPen(ToQColor(Font.Color));
    P.drawText(QPointF(0, fm.ascent()), text);
    P.restore();
}

TPoint TCanvas::TextExtent(const QString& text)
{
    // Integer metrics give whole device pixels before the conversion back to logical units.
    const QFontMetrics fm(DeviceFont(), Dev);
    return {Mapping.LengthDPtoLP(fm.horizontalAdvance(text)), Mapping.HeightDPtoLP(fm.ascent() + fm.descent())};
}

int32_t TCanvas::TextWidth(const QString& text) { return TextExtent(text).X; }
int32_t TCanvas::TextHeight(const QString& text) { return TextExtent(text).Y; }

TTextMetric TCanvas::GetTextMetrics()
{
    const QFont font = DeviceFont();
    const QFontMetrics fm(font, Dev);
    TTextMetric tm;
    tm.Height = Mapping.HeightDPtoLP(fm.ascent() + fm.descent());
    tm.Ascent = Mapping.HeightDPtoLP(fm.ascent());
    tm.Descent = Mapping.HeightDPtoLP(fm.descent());
    // The cell less the em: ascent 15 and descent 5 over an em of 16 give 4, and the value never
    // goes below 0.
    tm.InternalLeading = Mapping.HeightDPtoLP(std::max(0, fm.ascent() + fm.descent() - font.pixelSize()));
    tm.ExternalLeading = Mapping.HeightDPtoLP(std::max(0, fm.leading()));
    tm.AveCharWidth = Mapping.LengthDPtoLP(fm.averageCharWidth());
    return tm;
}

bool TCanvas::GetGlyphOutline(char32_t ch, const TMat2& mat, TGlyphOutline& outline)
{
    // Clearing first means a false return leaves an empty outline.
    outline.clear();
    // The layout picks a fallback font when the chosen one lacks the character.
    QTextLayout layout(QString::fromUcs4(&ch, 1), LogicalFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty() || runs.first().glyphIndexes().isEmpty())
        return false;
    // Glyph index 0 is taken to mean the font has no glyph for the character.
    const quint32 glyph = runs.first().glyphIndexes().first();
    if (glyph == 0)
        return false;
    // The run's raw font may be the fallback font rather than LogicalFont.
    outline = GlyphOutlineFromPath(runs.first().rawFont().pathForGlyph(glyph), mat);
    return true;
}

void TCanvas::FillPathSmooth(const QPainterPath& path, TColor color, TPolyFillMode mode)
{
    // Copying keeps the caller's fill rule unchanged.
    QPainterPath filled = path;
    filled.setFillRule(mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    P.save();
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Replaces the current transform until restore, since the path is in logical coordinates.
    P.setTransform(Mapping.Transform());
    P.setPen(Qt::NoPen);
    P.setBrush(ToQColor(color));
    P.drawPath(filled);
    P.restore();
}
