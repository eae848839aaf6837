#pragma once
// TCanvas: a GDI-like drawing surface over QPainter. Coordinates are logical
// units turned into device pixels by the canvas's GdiMapping; the painter
// itself always works in device pixels, so drawing, clip regions and hit
// tests agree to the pixel. Pen, brush and font are plain state that each
// call reads, as the class library's canvas does.
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/GdiMapping.h"
#include "platform/Types.h"

class QPaintDevice;

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Binary raster operations of pen and brush (R = result, P = pen/brush, D = destination).
enum TPenMode : uint8_t {
    pmBlack,        // R = black
    pmWhite,        // R = white
    pmNop,          // R = D (nothing drawn)
    pmNot,          // R = not D
    pmCopy,         // R = P
    pmNotCopy,      // R = not P
    pmMergePenNot,  // R = P or not D
    pmMaskPenNot,   // R = P and not D
    pmMergeNotPen,  // R = not P or D
    pmMaskNotPen,   // R = not P and D (darkens what lies below)
    pmMerge,        // R = P or D
    pmNotMerge,     // R = not (P or D)
    pmMask,         // R = P and D
    pmNotMask,      // R = not (P and D)
    pmXor,          // R = P xor D (drawing twice restores)
    pmNotXor        // R = not (P xor D) (drawing twice restores)
};

enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;  // or-ed TFontStyle bits

// Raster operations of the picture blits (Draw, StretchDraw, CopyRect); S = source.
enum TCopyMode : uint8_t {
    cmSrcCopy,      // S
    cmSrcAnd,       // S and D
    cmSrcPaint,     // S or D
    cmSrcInvert,    // S xor D
    cmSrcErase,     // S and not D
    cmNotSrcCopy,   // not S
    cmNotSrcErase,  // not (S or D)
    cmMergePaint,   // not S or D
    cmDstInvert,    // not D
    cmBlackness,    // black
    cmWhiteness     // white
};

// What the canvas draws on: only raster devices do raster operations;
// printers and metafiles draw every XOR-type mode as plain colour.
enum TCanvasDevice : uint8_t { cdRaster, cdPrinter, cdMetafile };

struct TPen {
    TColor Color = clBlack;
    int32_t Width = 1;  // logical units; 0 (or under a pixel) is a cosmetic 1-pixel pen
    // Styles apply to 1-pixel pens only (wider ones draw solid, with round
    // ends and joins); a solid brush fills the gaps of a styled line.
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    QImage Bitmap;  // pattern brush when set (tiled from the device origin); replaces Color and Style
};

struct TFont {
    QString Name = QStringLiteral("Tahoma");
    int32_t Height = -11;         // logical units; < 0 character (em) height, > 0 cell height, 0 default
    TFontStyles Style = 0;
    TColor Color = clWindowText;  // text colour
    uint8_t Charset = 1;          // kept with the font; rendering is Unicode
    int32_t Orientation = 0;      // text angle in tenths of a degree, counterclockwise on the device
};

// The font's family and style, without a size.
QFont BaseFont(const TFont& font);

// Metrics of the current font, logical units.
struct TTextMetric {
    int32_t Height = 0;           // ascent + descent
    int32_t Ascent = 0;
    int32_t Descent = 0;
    int32_t InternalLeading = 0;  // Height - em height
    int32_t ExternalLeading = 0;
    int32_t AveCharWidth = 0;
};

// ---- Glyph outlines -----------------------------------------------------
// 16.16 fixed point: value = n / 65536 (high 16 bits the signed integer part).
using TFixed = int32_t;
struct TPointFX {
    TFixed x = 0;
    TFixed y = 0;
};
// Glyph transformation: x' = eM11 x + eM21 y, y' = eM12 x + eM22 y (y up).
struct TMat2 {
    TFixed eM11 = 0x10000;
    TFixed eM12 = 0;
    TFixed eM21 = 0;
    TFixed eM22 = 0x10000;
};
enum class TGlyphCurveKind : uint16_t {
    Line = 1,     // each point a corner
    QSpline = 2,  // control, end: one quadratic piece per record
    CSpline = 3   // control 1, control 2, end: one cubic piece per record
};
struct TGlyphCurve {
    TGlyphCurveKind Kind = TGlyphCurveKind::Line;
    std::vector<TPointFX> Points;
};
// One closed contour: a start point, then pieces that continue from it.
struct TGlyphContour {
    TPointFX Start;
    std::vector<TGlyphCurve> Curves;
};
// Coordinates in the font's logical units, y pointing up, origin at the
// character origin on the baseline.
using TGlyphOutline = std::vector<TGlyphContour>;

// Splits a glyph path (y down, as Qt gives it) into contours, applying the
// matrix; cubic pieces that are raised quadratics come back as quadratics.
TGlyphOutline GlyphOutlineFromPath(const QPainterPath& path, const TMat2& mat);

// What a board's drawing hands its objects with the canvas; the board
// objects define it.
struct TZeichenKontext;

// ---- The canvas ---------------------------------------------------------
class TCanvas {
public:
    // Starts painting on the device and keeps the painter until destruction;
    // throws Exception when the device cannot be painted on (a null image).
    TCanvas(QPaintDevice* device, TCanvasDevice kind);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = cmSrcCopy;
    GdiMapping Mapping;   // MM_TEXT on the device at first
    TPoint PenPos{0, 0};  // current position (logical)
    TZeichenKontext* Kontext = nullptr;  // set while a board draws on the canvas

    TCanvasDevice DeviceKind() const { return Kind; }
    bool CanRasterOps() const { return Kind == cdRaster; }
    bool IsPrinter() const { return Kind == cdPrinter; }
    QPaintDevice* Device() const { return Dev; }
    // The device-unit painter, for drawing the canvas has no call for; leave its state as found.
    QPainter& Painter() { return P; }

    // Lines. LineTo draws up to but not including the end point's pixel
    // (cosmetic pens), so chained LineTo calls draw each pixel once.
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Polyline(std::span<const TPoint> points);             // last point's pixel excluded, as LineTo
    void PolyBezier(std::span<const TPoint> points);           // start + 3 per cubic piece
    // Filled shapes: brush inside, pen on the outline.
    void Polygon(std::span<const TPoint> points, TPolyFillMode mode = ALTERNATE);
    void PolyPolygon(std::span<const TPoint> points, std::span<const int> counts, TPolyFillMode mode = ALTERNATE);
    // Bounding-box figures: right and bottom exclusive, sides reordered. A box
    // under two pixels wide or high is filled in the pen colour, so a tiny
    // circle still shows as a dot. psInsideFrame keeps the pen inside the box.
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // On a raster picture an ellipse takes its device size from the logical
    // extents and lies about the mapped centre: equal figures are the same
    // pixels wherever they stand, symmetric about both axes.
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerW, int32_t cornerH);
    // Elliptic arcs from the ray through (x3, y3) counterclockwise on the
    // device to the ray through (x4, y4); equal rays give the whole ellipse.
    void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    void Chord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    void Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    // Brush only, pen mode ignored: the whole rectangle / a one-pixel frame.
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    // A device rectangle in the pen's colour under the pen mode: XOR
    // feedback whose sides are drawn as they lie on the device.
    void PenRect(const QRect& device);

    // Text: the reference point is the top-left of the text cell; the text
    // stays upright whatever the mapping's axis directions. A solid brush
    // fills the text cell behind it; a clear brush leaves it transparent.
    void TextOut(int32_t x, int32_t y, const QString& text);
    TPoint TextExtent(const QString& text);  // (width, height), logical
    int32_t TextWidth(const QString& text);
    int32_t TextHeight(const QString& text);
    TTextMetric GetTextMetrics();
    // The current font's outline of one character at the font's logical
    // height, matrix applied; a blank has no contours. False when no font
    // has the character.
    bool GetGlyphOutline(char32_t ch, const TMat2& mat, TGlyphOutline& outline);
    // Fills a logical-unit path anti-aliased in a plain colour (smooth text); pen mode ignored.
    void FillPathSmooth(const QPainterPath& path, TColor color, TPolyFillMode mode = ALTERNATE);

    // Pictures: stretched into a logical rectangle (a flipped axis mirrors
    // the picture), drawn at natural size in logical units, or copied from a
    // raster canvas, all through CopyMode.
    void StretchDraw(const TRect& r, const QImage& image);
    void Draw(int32_t x, int32_t y, const QImage& image);
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    // Parallelogram blit: the source rectangle's upper-left, upper-right and
    // lower-left corners land on corners[0..2] (logical). Where a mask is
    // given, only its white pixels copy.
    void PlgBlt(std::span<const TPoint, 3> corners, const QImage& source, const TRect& sourceRect,
                const QImage* mask = nullptr);
    // Pixels of a raster canvas (logical point); -1 outside the device or on other devices.
    TColor Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, TColor color);  // plain colour, clipped

    // Clipping, device units. The clip region meets the paint region (the
    // area being repainted, if any); ClipRect is their bounds in logical units.
    void SelectClipRgn(const QRegion& region);
    void SelectClipRgn(std::nullptr_t);
    void IntersectClipRgn(const QRegion& region);
    bool HasClipRgn() const { return ClipRegion.has_value(); }
    QRegion ClipRgn() const { return ClipRegion.value_or(QRegion()); }
    void SetPaintRegion(const QRegion& region);
    void SetPaintRegion(std::nullptr_t);
    TRect ClipRect() const;

private:
    enum class Fill : uint8_t { None, Brush };
    enum class ArcKind : uint8_t { Arc, Chord, Pie };
    void ApplyClip();
    int32_t DevicePenWidth() const;
    QPen DevicePen(TColor color) const;
    QBrush DeviceBrush(TColor color) const;
    QFont DeviceFont() const;
    QFont LogicalFont() const;
    QPointF DevicePoint(int32_t x, int32_t y) const;
    // A closed outline through the points, in device units.
    QPainterPath DevicePolygon(std::span<const TPoint> points) const;
    // A figure in device units: a path, or a line through points, open or
    // closed. A board is mostly such lines; drawn as they are, they need no
    // path.
    struct DeviceFigure {
        const QPainterPath* Path = nullptr;
        std::span<const QPointF> Line;
        std::optional<Qt::FillRule> Closed;
        void Draw(QPainter& p) const;
    };
    // The points mapped to the device, for a figure of them.
    using DeviceLine = QVarLengthArray<QPointF, 64>;
    DeviceLine DevicePoints(std::span<const TPoint> points) const;
    // Draws a device figure with the pen (and the brush when asked) under the pen mode.
    void DrawFigure(const QPainterPath& path, Fill fill);
    void DrawFigure(const DeviceFigure& figure, Fill fill);
    void PaintFigure(QPainter& p, const DeviceFigure& figure, Fill fill, TColor penColor, TColor brushColor) const;
    // The device box of a bounding-box figure (pixel centres of its outer
    // pixels); a collapsed box is drawn here as a dot and gives nothing.
    std::optional<QRectF> FigureBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Fills a device rectangle of at most a pixel across in the pen's colour.
    void Dot(const QRect& device);
    void FillDevice(const QRect& device, TColor color);
    // Ellipses on raster pictures: the device box about the
    // mapped centre, the figure's rows of pixels, drawn from a picture of an
    // equal figure when it can be copied, else row by row.
    bool DrawsDiscs() const;
    QRect DiscBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void DrawDisc(const QRect& box);
    bool DiscFromTile(const QRect& box);
    void DrawArc(ArcKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                 int32_t y4);
    // Draws source pixels through a transform from the source rectangle (at 0, 0) to the device.
    void Blit(const QTransform& toDevice, const QImage& source, const QRect& sourceRect, TCopyMode mode);

    QPaintDevice* Dev;
    TCanvasDevice Kind;
    QPainter P;
    std::optional<QRegion> ClipRegion;
    std::optional<QRegion> PaintRegion;
    // What makes a disc look the same wherever it is copied to.
    struct DiscTileKey {
        int Width, Height;          // device box
        int PenWidth;               // device pixels; -1 without pen
        bool InsideFrame, Filled;
        TColor PenColor, BrushColor;
        bool operator==(const DiscTileKey&) const = default;
        struct Hash {
            size_t operator()(const DiscTileKey& k) const;
        };
    };
    struct DiscTile {
        QPoint Offset;  // of the picture's corner from the box's
        QImage Image;
    };
    // Discs drawn once into small transparent pictures, for copying wherever
    // the same disc recurs (the board's holes, pads and wire ends).
    std::unordered_map<DiscTileKey, DiscTile, DiscTileKey::Hash> Tiles;
    qsizetype TilePixels = 0;  // of all the pictures in Tiles
};
