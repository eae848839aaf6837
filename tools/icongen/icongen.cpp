// icongen: draws every picture of the program in code and writes them into
// the source tree: tool-bar bitmaps and button glyphs (24-bit BMP, silver
// where transparent), screen cursors (PNG with alpha) with their hot spots,
// the hidden solder pictures, the about pictures and the program icon. The
// written files are committed; this program is their source. The build
// compiles in whatever lies under resources/pictures.
//
// Usage: icongen <source folder> [folder for contact sheets]
//        icongen --hicolor <icon theme folder> <icon name> <size>...
//        (the program icon at each size, as the build installs it)
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------- palette
// One small palette for every picture.
const QColor Ink(0x30, 0x30, 0x30);
// Paper is used wherever a picture needs a white fill: pages, drill holes, badges and the white
// parts of the hands.
const QColor Paper(0xff, 0xff, 0xff);
const QColor Shade(0x8c, 0x8c, 0x8c);
const QColor Light(0xdc, 0xdc, 0xdc);
const QColor Blue(0x2f, 0x6e, 0xba);
const QColor Sky(0xa9, 0xc8, 0xee);
const QColor Red(0xd0, 0x3a, 0x2f);
const QColor Rose(0xf0, 0xa8, 0xa0);
const QColor Green(0x2e, 0x94, 0x47);
const QColor Mint(0xbf, 0xe5, 0xb9);
const QColor Amber(0xf0, 0xb4, 0x29);
const QColor Cream(0xfb, 0xe3, 0xa0);
const QColor Copper(0xc8, 0x75, 0x33);
const QColor Board(0xe6, 0xd3, 0xa3);
const QColor Metal(0xa3, 0xaa, 0xb2);
const QColor DarkMetal(0x6c, 0x73, 0x7b);
const QColor Shine(0xf4, 0xf6, 0xf8);

// Silver marks the transparent pixels of bitmaps; the window colour is the
// background the small pictures are designed on.
const QRgb SilverKey = qRgb(0xc0, 0xc0, 0xc0);
// Keyed lays each drawn pixel over this colour. The glyph ExtraFields and the toolbar and glyph
// contact sheets also use it as a background, so the pictures look the way they will in the
// window.
const QColor WindowColour(0xf0, 0xf0, 0xf0);
// The splash window's colour, see-through on screen: never in a title picture.
const QRgb SplashKey = qRgb(0x7b, 0x9c, 0xa9);

// ------------------------------------------------------------- primitives
// Axis-parallel work fills whole pixel cells, so it stays crisp.
void Fill(QPainter& p, int x, int y, int w, int h, const QColor& c) { p.fillRect(QRect(x, y, w, h), c); }

// Cells x..x+w-1, y..y+h-1 filled, with a one-pixel edge.
void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& edge = Ink)
{
    // The edge colour fills the whole w x h block. The fill then covers the inner block, inset by
    // one cell on each side, so only a one-cell frame of the edge shows. For example, Box(p, 1, 1,
    // 14, 14, …) gives an edge on cells 1 and 14 and the fill on cells 2..13.
    Fill(p, x, y, w, h, edge);
    Fill(p, x + 1, y + 1, w - 2, h - 2, fill);
}

// Outlines and straight strokes: square ends, mitred corners.
QPen Pen(const QColor& c, qreal w = 1) { return QPen(c, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin); }
// Curves and free strokes: round ends and corners.
QPen Round(const QColor& c, qreal w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Only the pen is set here. The brush stays as the previous call left it, which does not matter
// for a line.
void Line(QPainter& p, QPointF a, QPointF b, const QPen& pen)
{
    p.setPen(pen);
    p.drawLine(a, b);
}

// The pen and brush are left set after the call. Sheet depends on this: it draws its fold triangle
// with the same edge pen.
void Shape(QPainter& p, const QPolygonF& poly, const QBrush& fill, const QPen& edge = Pen(Ink))
{
    p.setPen(edge);
    p.setBrush(fill);
    p.drawPolygon(poly);
}

// By default there is no edge, so the disc is only its brush. Pad, Dome and Help use it that way.
void Disc(QPainter& p, QPointF c, qreal r, const QBrush& fill, const QPen& edge = Qt::NoPen)
{
    p.setPen(edge);
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
}

// Draws with x mirrored (or x and y swapped) inside a size x size picture.
void Mirrored(QPainter& p, int size, const std::function<void(QPainter&)>& draw)
{
    p.save();
    // translate followed by scale(-1, 1) maps x to size - x. In a 16 picture, a cell edge at x = 2
    // lands at 14, so a left-edge bar becomes a right-edge bar.
    p.translate(size, 0);
    p.scale(-1, 1);
    draw(p);
    // save and restore keep the flip from leaking into later drawing on the same painter.
    p.restore();
}

void Transposed(QPainter& p, const std::function<void(QPainter&)>& draw)
{
    p.save();
    // The matrix (0, 1, 1, 0) swaps x and y. Passing true combines it with the current transform,
    // so it still works inside a painter that is already scaled or mirrored. ALinks' vertical bar
    // at x = 1 becomes AOben's horizontal bar at y = 1.
    p.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
    draw(p);
    p.restore();
}

// A 3 x 5 pixel font for digits and a 5 x 7 one for the cursor letters.
const char* PixelRows(char c)
{
    // Each string lists the cells row by row, w characters per row (3 for digits, 5 for letters),
    // with '1' for an inked cell. Any character not listed gives the empty string.
    switch (c) {
    case '1': return "010" "110" "010" "010" "111";
    case '2': return "111" "001" "111" "100" "111";
    case '3': return "111" "001" "111" "001" "111";
    case 'A': return "01110" "10001" "10001" "11111" "10001" "10001" "10001";
    case 'B': return "11110" "10001" "10001" "11110" "10001" "10001" "11110";
    case 'C': return "01111" "10000" "10000" "10000" "10000" "10000" "01111";
    case 'D': return "11110" "10001" "10001" "10001" "10001" "10001" "11110";
    case 'L': return "10000" "10000" "10000" "10000" "10000" "10000" "11111";
    case 'S': return "01111" "10000" "10000" "01110" "00001" "00001" "11110";
    case 'W': return "10001" "10001" "10001" "10101" "10101" "11011" "10001";
    default: return "";
    }
}

void PixelChar(QPainter& p, int x, int y, char c, const QColor& colour)
{
    // Only a digit reads as 3 wide. Every other character is taken as 5 wide, which matches the
    // letter rows.
    const bool digit = c >= '0' && c <= '9';
    const int w = digit ? 3 : 5;
    const char* rows = PixelRows(c);
    // Cell i lies at column i % w and row i / w. In a 5-wide letter, i = 7 is column 2 of row 1.
    // An empty string stops the loop at once, so unlisted characters draw nothing.
    for (int i = 0; rows[i]; ++i)
        if (rows[i] == '1')
            Fill(p, x + i % w, y + i / w, 1, 1, colour);
}

// A letter of a real font, centred in the box (only where a pixel font
// would not read well).
void Letter(QPainter& p, const QRectF& box, const QString& text, int pixelSize, bool bold, bool italic,
            const QColor& colour, const QString& family = QStringLiteral("DejaVu Sans"))
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    // Full hinting snaps the glyph to whole pixels, which keeps a single letter sharp at 11 to 14
    // pixels.
    font.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(font);
    p.setPen(colour);
    // Centring in the box means callers choose the position only through the box. Underline shifts
    // its box up by one so the bar below fits.
    p.drawText(box, Qt::AlignCenter, text);
}

// ------------------------------------------------------------------ motifs
// A page with a folded top-right corner.
void Sheet(QPainter& p, int x, int y, int w, int h)
{
    // The half-pixel offsets put the outline on pixel centres, so the one-pixel Ink pen covers
    // whole cells instead of smearing over two. f is the size of the folded corner in pixels.
    const qreal l = x + .5, t = y + .5, r = x + w - .5, b = y + h - .5, f = 3;
    Shape(p, {{l, t}, {r - f, t}, {r, t + f}, {r, b}, {l, b}}, Paper);
    p.setBrush(Light);
    // The fold is drawn with the pen Shape left behind, so it gets the same Ink edge as the page.
    p.drawPolygon(QPolygonF{{r - f, t}, {r - f, t + f}, {r, t + f}});
}

void TextLines(QPainter& p, int x, int y, const std::vector<int>& lengths, int step = 2)
{
    // Line i lies step rows below line i - 1, and each is one pixel high in Shade. For example,
    // {4, 5} with step 2 gives bars on y and y + 2.
    for (size_t i = 0; i < lengths.size(); ++i)
        Fill(p, x, y + int(i) * step, lengths[i], 1, Shade);
}

void Folder(QPainter& p, bool open)
{
    // The back of the folder with its tab comes first. The open front, drawn as a slanted flap, or
    // the closed box then covers its lower part.
    Shape(p, {{1.5, 3.5}, {6.5, 3.5}, {7.5, 4.5}, {14.5, 4.5}, {14.5, 13.5}, {1.5, 13.5}}, Amber);
    if (open)
        Shape(p, {{1.5, 13.5}, {4.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}}, Cream);
    else
        Box(p, 1, 6, 14, 8, Cream);
}

void Floppy(QPainter& p)
{
    Shape(p, {{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}, Blue);
    Box(p, 4, 1, 8, 5, Light);
    Fill(p, 9, 2, 2, 3, Blue);
    Box(p, 3, 9, 10, 6, Paper);
    TextLines(p, 5, 11, {6});
}

void Printer(QPainter& p)
{
    Box(p, 4, 1, 8, 6, Paper);
    Box(p, 1, 5, 14, 7, Light);
    Fill(p, 11, 7, 2, 1, Green);
    Box(p, 4, 9, 8, 6, Paper);
    TextLines(p, 6, 11, {4, 3});
}

// Lens centred at c with the handle towards the bottom right.
void Magnifier(QPainter& p, QPointF c, qreal r, qreal handle, qreal lensPen, qreal handlePen)
{
    // The handle runs along the down-right diagonal. It starts at the lens edge plus half the lens
    // pen, so it meets the rim and does not cross the glass. The lens is drawn after it and covers
    // the join.
    const QPointF dir(M_SQRT1_2, M_SQRT1_2);
    Line(p, c + dir * (r + lensPen / 2), c + dir * (r + handle), Round(Ink, handlePen));
    Disc(p, c, r, Sky, Round(Ink, lensPen));
}

void ZoomLens(QPainter& p, int sign)
{
    Magnifier(p, {7, 7}, 5, 4.8, 1.5, 2.5);
    // Sign 0 leaves a plain lens. Any sign other than 0 draws the horizontal bar, and only a
    // positive sign adds the vertical bar that makes it a plus.
    if (sign != 0)
        Fill(p, 4, 6, 6, 2, Ink);
    if (sign > 0)
        Fill(p, 6, 4, 2, 6, Ink);
}

// An arc of radius r about c from startDeg turning sweepDeg (counter-
// clockwise positive, as on a clock face seen normally), with an arrow head.
void ArcArrow(QPainter& p, QPointF c, qreal r, qreal startDeg, qreal sweepDeg, const QColor& colour,
              qreal width = 2, qreal head = 2.6)
{
    QPainterPath path;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // arcMoveTo starts the path at the arc's first point rather than at the box centre, so no line
    // runs out from the middle.
    path.arcMoveTo(box, startDeg);
    path.arcTo(box, startDeg, sweepDeg);
    p.setBrush(Qt::NoBrush);
    p.setPen(Round(colour, width));
    p.drawPath(path);
    const qreal end = (startDeg + sweepDeg) * M_PI / 180;
    // Qt counts angles counter-clockwise on a screen whose y grows downward. That is why the tip
    // uses -sin. For Undo, the arc runs from -40 for 220 degrees and ends at 180, so the tip lies
    // at c + (-r, 0).
    const QPointF tip = c + QPointF(std::cos(end), -std::sin(end)) * r;
    const qreal turn = sweepDeg > 0 ? 1 : -1;
    // (-sin, -cos) is the derivative of (cos, -sin), the tangent at the end. Multiplying by turn
    // makes it point the way the sweep runs. At Undo's 180 degrees it is (0, 1), so the head
    // points down.
    const QPointF dir = QPointF(-std::sin(end), -std::cos(end)) * turn;
    const QPointF normal(-dir.y(), dir.x());
    // The head is a triangle. Its point lies head ahead of the tip, and its two base corners lie
    // head to either side and 0.6 behind. The thin round pen softens its corners.
    Shape(p, {tip + dir * head, tip + normal * head - dir * 0.6, tip - normal * head - dir * 0.6}, colour,
          Round(colour, 0.8));
}

// A straight arrow from a to b with its head at b.
void Arrow(QPainter& p, QPointF a, QPointF b, const QColor& colour, qreal width = 2, qreal head = 2.6)
{
    const QPointF d = b - a;
    // The unit direction and its normal come from the segment's length, so a and b are expected to
    // differ.
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF dir = d / len, normal(-dir.y(), dir.x());
    // The shaft stops head short of b, so its round cap stays inside the arrow head and does not
    // stick out past the point.
    Line(p, a, b - dir * head, Round(colour, width));
    Shape(p, {b, b - dir * head * 1.3 + normal * head, b - dir * head * 1.3 - normal * head}, colour,
          Round(colour, 0.8));
}

// A copper pad with its drill hole.
void Pad(QPainter& p, QPointF c, qreal r, qreal hole)
{
    // A hole of 0 or less leaves a solid pad. Potential, Draht and MiniPad use it this way.
    Disc(p, c, r, Copper);
    if (hole > 0)
        Disc(p, c, hole, Paper);
}

// A shiny dome of solder.
void Dome(QPainter& p, QPointF c, qreal r)
{
    // The gradient's focal point sits up and to the left of the centre by 0.35 r. The highlight
    // therefore falls there and the lower right darkens toward DarkMetal.
    QRadialGradient g(c, r, c - QPointF(r, r) * 0.35);
    g.setColorAt(0, Shine);
    g.setColorAt(0.55, Metal);
    g.setColorAt(1, DarkMetal);
    Disc(p, c, r, g);
}

void Check(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Round(Green, 2.6));
    p.drawPolyline(QPolygonF{{3, 8.5}, {6.5, 12}, {13, 4.5}});
}

void Cross(QPainter& p)
{
    Line(p, {4, 4}, {12, 12}, Round(Red, 2.6));
    Line(p, {12, 4}, {4, 12}, Round(Red, 2.6));
}

void PlusSign(QPainter& p, int x, int y, const QColor& colour)
{
    // Two 2-pixel bars cross in a 6 x 6 square whose top-left corner is (x, y). The bars sit at
    // offset 2, so they meet in the middle 2 x 2 cells.
    Fill(p, x, y + 2, 6, 2, colour);
    Fill(p, x + 2, y, 2, 6, colour);
}

void Help(QPainter& p)
{
    // The question mark is a real font glyph in white, centred over a blue disc that fills nearly
    // the whole 16 picture.
    Disc(p, {8, 8}, 6.5, Blue);
    Letter(p, QRectF(0, 0, 16, 16), QStringLiteral("?"), 11, true, false, Paper);
}

// The four corner marks of "fit to the window".
void FitCorners(QPainter& p)
{
    for (int sx : {0, 1})
        for (int sy : {0, 1}) {
            // Each corner is an L made of a 5 x 2 bar and a 2 x 5 bar. For sx = 1, sy = 0 these
            // are the bar at (11, 0), covering x 11..15, and the bar at (14, 0), covering y 0..4,
            // which together form the top-right corner.
            const int x = sx ? 11 : 0, y = sy ? 11 : 0;
            Fill(p, x, sy ? 14 : 0, 5, 2, Ink);
            Fill(p, sx ? 14 : 0, y, 2, 5, Ink);
        }
}

// A perfboard with copper pads.
void PerfBoard(QPainter& p, int x, int y, int w, int h, int pitch)
{
    // The pads start pitch / 2 + 1 inside the box and stop before the frame. With x = 3, w = 10
    // and pitch 3, px runs 5, 8, 11, and the 2 x 2 pads fill from 4, 7 and 10.
    Box(p, x, y, w, h, Board, Copper.darker(130));
    for (int py = y + pitch / 2 + 1; py < y + h - 1; py += pitch)
        for (int px = x + pitch / 2 + 1; px < x + w - 1; px += pitch)
            Fill(p, px - 1, py - 1, 2, 2, Copper);
}

// The closed polygon of the contour buttons.
const QPolygonF ContourPoints{{2, 13.5}, {3, 2.5}, {13.5, 3}, {8, 8}, {13, 13.5}};

// ---------------------------------------------------- tool-bar bitmaps (16)
void Frei(QPainter& p)
{
    Box(p, 1, 1, 14, 14, Board);
    for (auto [x, y] : {std::pair{3, 3}, {6, 3}, {9, 3}, {3, 6}, {3, 9}})
        Fill(p, x, y, 2, 2, Copper);
    Box(p, 6, 6, 8, 8, Mint, Green);
    p.save();
    // The clip keeps the diagonal hatch inside the mint box's inner cells 7..12. The k loop shifts
    // five diagonals by 3 pixels each.
    p.setClipRect(QRect(7, 7, 6, 6));
    for (int k = -6; k <= 6; k += 3)
        Line(p, {7.0 + k, 13.0}, {13.0 + k, 7.0}, Pen(Green, 1));
    p.restore();
}

void Neu(QPainter& p)
{
    Sheet(p, 2, 1, 11, 14);
    // Two short amber strokes cross over the page's top-right corner to mark it as new.
    for (auto [a, b] : {std::pair{QPointF(13, 1), QPointF(13, 5)}, {QPointF(11, 3), QPointF(15, 3)}})
        Line(p, a, b, Round(Amber, 1.6));
}

void Open(QPainter& p) { Folder(p, true); }
void Save(QPainter& p) { Floppy(p); }

void Copy(QPainter& p)
{
    Sheet(p, 1, 1, 9, 11);
    TextLines(p, 3, 5, {4, 5});
    Sheet(p, 6, 4, 9, 11);
    TextLines(p, 8, 8, {5, 4, 5});
}

void Cut(QPainter& p)
{
    Line(p, {5.5, 9.5}, {11, 1.5}, Round(DarkMetal, 1.6));
    Line(p, {10.5, 9.5}, {5, 1.5}, Round(DarkMetal, 1.6));
    for (qreal x : {4.5, 11.5})
        Disc(p, {x, 12}, 2.3, Paper, Round(Red, 1.6));
}

void Paste(QPainter& p)
{
    Box(p, 1, 2, 10, 13, Amber);
    Box(p, 4, 1, 4, 3, Light);
    Sheet(p, 6, 6, 9, 9);
    TextLines(p, 8, 10, {4, 5});
}

void Double(QPainter& p)
{
    // Two overlapping sky squares; the blue plus on the first one marks the duplicate.
    Box(p, 1, 1, 9, 9, Sky);
    Box(p, 6, 6, 9, 9, Sky);
    PlusSign(p, 2, 2, Blue);
}

void Delete(QPainter& p)
{
    Fill(p, 6, 1, 4, 1, Ink);
    Fill(p, 6, 2, 1, 1, Ink);
    Fill(p, 9, 2, 1, 1, Ink);
    Box(p, 2, 3, 12, 2, Light);
    Shape(p, {{3.5, 5.5}, {12.5, 5.5}, {11.5, 14.5}, {4.5, 14.5}}, Light);
    for (int x : {6, 9})
        Fill(p, x, 7, 1, 6, Shade);
}

// Two objects: a square and a disc.
void TwoObjects(QPainter& p)
{
    Box(p, 3, 3, 6, 6, Sky);
    Disc(p, {10.5, 10.5}, 3, Amber, Pen(Ink));
}

void Handle(QPainter& p, int x, int y) { Fill(p, x, y, 2, 2, Blue); }

void Group(QPainter& p)
{
    // The frame is at 1.5 so a one-pixel pen covers cells 1 and 14. Handles at 1 and 13 are 2
    // pixels wide, so they sit over the frame's corners.
    p.setPen(Pen(Blue));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    TwoObjects(p);
    for (int x : {1, 13})
        for (int y : {1, 13})
            Handle(p, x, y);
}

void Ungroup(QPainter& p)
{
    TwoObjects(p);
    // Each of the two objects gets a pair of handles on its own corners instead of one frame
    // around both.
    for (auto [x, y] : {std::pair{1, 1}, {8, 8}, {6, 6}, {13, 13}})
        Handle(p, x, y);
}

void Renum(QPainter& p)
{
    PixelChar(p, 2, 2, '1', Ink);
    PixelChar(p, 6, 2, '2', Ink);
    PixelChar(p, 10, 2, '3', Ink);
    // The digits are 3 pixels wide at a 4-pixel pitch, which leaves one empty column between them.
    Arrow(p, {2.5, 11}, {14, 11}, Blue);
}

void SList(QPainter& p)
{
    Sheet(p, 2, 1, 12, 14);
    // Each of the three rows uses the same 3-pixel step: a coloured bullet, a Shade bar and a
    // shorter Light bar below it.
    const QColor bullets[] = {Red, Green, Blue};
    for (int i = 0; i < 3; ++i) {
        Fill(p, 4, 5 + 3 * i, 2, 2, bullets[i]);
        Fill(p, 7, 5 + 3 * i, 5, 1, Shade);
        Fill(p, 7, 6 + 3 * i, 3, 1, Light);
    }
}

void Umriss(QPainter& p)
{
    Fill(p, 1, 7, 3, 2, Ink);
    Fill(p, 12, 7, 3, 2, Ink);
    Box(p, 4, 4, 8, 8, Paper);
    p.setPen(Pen(Ink));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
}

// The negative sweep turns clockwise through 290 degrees from 200. ArcArrow's turn sign then
// points the head the clockwise way.
void Rotate(QPainter& p) { ArcArrow(p, {8, 8.5}, 5, 200, -290, Blue); }
void Print(QPainter& p) { Printer(p); }

void SwCol(QPainter& p)
{
    Box(p, 1, 1, 14, 14, Ink);
    p.save();
    // The clip is the triangle above the anti-diagonal, so the four bands fill only the upper-left
    // half. The lower-right half keeps the Box fill, and a white line and square mark the second
    // colour.
    p.setClipRegion(QRegion(QPolygon{{2, 2}, {14, 2}, {2, 14}}));
    const QColor bands[] = {Red, Amber, Green, Blue};
    for (int i = 0; i < 4; ++i)
        Fill(p, 2, 2 + 3 * i, 12, 3, bands[i]);
    p.restore();
    p.setPen(Pen(Paper));
    p.drawLine(QPointF(13.5, 2.5), QPointF(2.5, 13.5));
    Fill(p, 10, 10, 3, 3, Paper);
}

// Alignment to the left edge; the others are mirrored or transposed.
void ALinks(QPainter& p)
{
    // Two bars of different length hang from the red guide at x = 1. The mirrored and transposed
    // versions reuse this drawing.
    Box(p, 2, 3, 8, 4, Sky);
    Box(p, 2, 9, 12, 4, Sky);
    Fill(p, 1, 1, 1, 14, Red);
}

void AMitte(QPainter& p)
{
    Box(p, 4, 3, 7, 4, Sky);
    Box(p, 2, 9, 11, 4, Sky);
    Fill(p, 7, 1, 1, 14, Red);
}

void ARechts(QPainter& p) { Mirrored(p, 16, ALinks); }
void AOben(QPainter& p) { Transposed(p, ALinks); }
// The point (x, y) is first mirrored to (16 - x, y) and then swapped to (y, 16 - x). The red bar
// at x = 1 therefore ends at y = 15, along the bottom edge.
void AUnten(QPainter& p) { Transposed(p, ARechts); }
void AVMitte(QPainter& p) { Transposed(p, AMitte); }

void Vorne(QPainter& p)
{
    // The two boxes overlap. Whichever is drawn second covers the shared corner, so Vorne shows
    // the blue box in front and Hinten shows the paper box in front.
    Box(p, 1, 1, 9, 9, Paper);
    Box(p, 6, 6, 9, 9, Blue);
}

void Hinten(QPainter& p)
{
    Box(p, 1, 1, 9, 9, Blue);
    Box(p, 6, 6, 9, 9, Paper);
}

void D3(QPainter& p)
{
    Disc(p, {8, 8}, 7, Copper);
    Dome(p, {8, 8}, 5);
}

void Durchsicht(QPainter& p)
{
    Disc(p, {7, 7}, 4.5, Blue);
    QColor veil = Board;
    // Alpha 140 lets the blue disc show through the veil where they overlap, which is the point of
    // the picture.
    veil.setAlpha(140);
    Fill(p, 4, 4, 11, 11, veil);
    p.setPen(Pen(Ink));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 4.5, 10, 10));
}

void Undo(QPainter& p) { ArcArrow(p, {8.5, 9.5}, 4.5, -40, 220, Blue); }
// Redo is Undo's arc mirrored about x = 8, so it turns the other way with the same size.
void Redo(QPainter& p) { Mirrored(p, 16, Undo); }

void ContourRect(QPainter& p, const QPen& pen)
{
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 5.5, 8, 7));
}

void Normal(QPainter& p) { ContourRect(p, Pen(Ink)); }

// The milled groove with the cutter standing in its corner.
void Fraesen(QPainter& p)
{
    // A 3-pixel Shade stroke with a 1-pixel Ink stroke on top draws the groove with a dark centre
    // line.
    ContourRect(p, Pen(Shade, 3));
    ContourRect(p, Pen(Ink, 1));
    Box(p, 11, 0, 4, 3, Light);
    Box(p, 10, 2, 6, 5, Metal);
    Line(p, {10.5, 5}, {15.5, 3}, Pen(DarkMetal, 1));
    Shape(p, {{10.5, 6.5}, {15.5, 6.5}, {14, 8.5}, {12, 8.5}}, Metal);
}

void UndoAnz(QPainter& p)
{
    ArcArrow(p, {8, 7}, 4, -40, 220, Blue);
    // Line i starts at 2 + 2i, lies one row lower each time and is 4 pixels shorter. For i = 0, 1,
    // 2 this gives x 2..13, 4..11 and 6..9, all centred near x = 8.
    for (int i = 0; i < 3; ++i)
        Fill(p, 2 + 2 * i, 12 + i, 12 - 4 * i, 1, i == 0 ? Ink : Shade);
}

void Potential(QPainter& p)
{
    Line(p, {3.5, 4.5}, {12.5, 4.5}, Pen(Red, 3));
    Line(p, {3.5, 11.5}, {12.5, 11.5}, Pen(Blue, 3));
    for (qreal y : {4.5, 11.5})
        for (qreal x : {2.5, 13.5})
            Pad(p, {x, y}, 2.2, 0);
}

void ExtraFields(QPainter& p)
{
    Box(p, 1, 1, 12, 13, Paper);
    for (int y : {3, 7}) {
        Fill(p, 3, y + 1, 2, 1, Shade);
        Box(p, 6, y, 5, 3, Cream, Shade);
    }
    // The window colour blanks the page's lower-right corner so the green plus stands on the
    // background, not on the page. Keyed keeps these opaque pixels as window colour, not as key.
    Fill(p, 9, 9, 7, 7, WindowColour);
    PlusSign(p, 10, 10, Green);
}

void Ok(QPainter& p) { Check(p); }
void Cancel(QPainter& p) { Cross(p); }

// ------------------------------------------------------------ glyphs (16)
void Pointer(QPainter& p)
{
    // The arrow is one closed polygon filled white with an Ink edge.
    Shape(p, {{3.5, 1.5}, {3.5, 13}, {6.2, 10.4}, {8.3, 14.5}, {10.2, 13.6}, {8.2, 9.6}, {12, 9.6}}, Paper,
          Pen(Ink));
}

void Zoom(QPainter& p) { ZoomLens(p, 0); }
void ZoomPlus(QPainter& p) { ZoomLens(p, 1); }
void ZoomMinus(QPainter& p) { ZoomLens(p, -1); }

void Linie(QPainter& p)
{
    Line(p, {3, 13}, {13, 3}, Round(Ink, 1.6));
    Fill(p, 1, 12, 3, 3, Blue);
    Fill(p, 12, 1, 3, 3, Blue);
}

void Kreis(QPainter& p) { Disc(p, {8, 8}, 6, Paper, Round(Ink, 1.2)); }

void Rect(QPainter& p) { Box(p, 2, 3, 12, 10, Paper); }

void Polygon(QPainter& p) { Shape(p, ContourPoints, Paper, Round(Ink, 1.2)); }

void Text(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Round(Ink, 2));
    p.drawPolyline(QPolygonF{{3, 14}, {8, 2}, {13, 14}});
    p.drawLine(QPointF(5.2, 10), QPointF(10.8, 10));
}

void Draht(QPainter& p)
{
    Pad(p, {3.5, 12.5}, 2.5, 0);
    Pad(p, {12.5, 12.5}, 2.5, 0);
    QPainterPath wire;
    // The cubic's two control points lie high above both pads, so the wire arches between them.
    wire.moveTo(3.5, 12.5);
    wire.cubicTo(3.5, 2, 12.5, 2, 12.5, 12.5);
    p.setBrush(Qt::NoBrush);
    // The wire is drawn twice along one path: a wide Ink stroke and then a thinner Metal stroke
    // inside it, which gives a dark outline. The domes come last and cover both ends.
    p.setPen(Round(Ink, 2.6));
    p.drawPath(wire);
    p.setPen(Round(Metal, 1.2));
    p.drawPath(wire);
    Dome(p, {3.5, 12.5}, 2);
    Dome(p, {12.5, 12.5}, 2);
}

void Anschluss(QPainter& p)
{
    Pad(p, {3.5, 12.5}, 2.5, 0);
    p.setBrush(Qt::NoBrush);
    p.setPen(Round(Ink, 1.4));
    p.drawPolyline(QPolygonF{{3.5, 12.5}, {3.5, 4.5}, {9, 4.5}});
    Box(p, 8, 2, 7, 6, Cream);
    Fill(p, 10, 3, 1, 4, Red);
    Fill(p, 12, 3, 1, 4, Ink);
    Dome(p, {3.5, 12.5}, 2);
}

void Pin(QPainter& p)
{
    // The square's edge is a darker copper rather than Ink, so the pin reads as metal.
    Box(p, 3, 3, 10, 10, Copper, Copper.darker(140));
    Disc(p, {8, 8}, 2, Paper, Pen(Ink, 0.8));
}

void Loetstelle(QPainter& p)
{
    Pad(p, {4, 8}, 3.8, 1);
    Pad(p, {12, 8}, 3.8, 1);
    // The bridge is layered from wide to narrow: a DarkMetal edge, a Metal body and a thin Shine
    // highlight slightly above the centre line.
    Line(p, {5, 8}, {11, 8}, Round(DarkMetal, 4.5));
    Line(p, {5, 8}, {11, 8}, Round(Metal, 3));
    Line(p, {5.5, 7.2}, {10, 7.2}, Round(Shine, 1));
}

void Trenn(QPainter& p)
{
    Fill(p, 1, 5, 5, 6, Copper);
    Fill(p, 10, 5, 5, 6, Copper);
    for (int x : {3, 12})
        Fill(p, x, 7, 2, 2, Paper);
    Shape(p, {{6, 1}, {10, 1}, {8, 4}}, Red, Round(Red, 0.8));
    Shape(p, {{6, 15}, {10, 15}, {8, 12}}, Red, Round(Red, 0.8));
}

void Bohr(QPainter& p)
{
    // The pad is a flat ellipse with no pen and a dark ellipse for the hole. The drill shank and
    // its flutes are drawn on top, so the drill's point meets the hole.
    p.setPen(Qt::NoPen);
    p.setBrush(Copper);
    p.drawEllipse(QPointF(8, 13), 7, 2.5);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(8, 13), 2.5, 1.2);
    Box(p, 6, 0, 4, 3, Light);
    Box(p, 5, 2, 6, 8, Metal);
    for (int y : {4, 6, 8})
        Line(p, {5.5, y + 1.5}, {10.5, y - 1.0}, Pen(DarkMetal, 1));
    Shape(p, {{5.5, 9.5}, {10.5, 9.5}, {8, 12.5}}, Metal);
}

void PotentialTool(QPainter& p)
{
    Line(p, {3, 13}, {9, 7}, Round(Red, 2));
    Pad(p, {3, 13}, 2.3, 0);
    Pad(p, {9, 7}, 2.3, 0);
    PlusSign(p, 9, 1, Green);
}

void Test(QPainter& p)
{
    Fill(p, 1, 13, 14, 2, Copper);
    Line(p, {2.5, 2.5}, {5.5, 8}, Round(Red, 2.6));
    Line(p, {5.5, 8}, {7.5, 12}, Round(DarkMetal, 1.2));
    Line(p, {13.5, 2.5}, {10.5, 8}, Round(Ink, 2.6));
    Line(p, {10.5, 8}, {8.5, 12}, Round(DarkMetal, 1.2));
}

void Ursprung(QPainter& p)
{
    Arrow(p, {3.5, 12.5}, {3.5, 1}, Ink, 1.2, 2.2);
    Arrow(p, {3.5, 12.5}, {15, 12.5}, Ink, 1.2, 2.2);
    Disc(p, {3.5, 12.5}, 2.5, Red);
}

void ZoomAll(QPainter& p)
{
    FitCorners(p);
    Box(p, 4, 4, 5, 5, Sky);
    Disc(p, {10, 10}, 2.5, Amber, Pen(Ink));
}

void ZoomPlatine(QPainter& p)
{
    FitCorners(p);
    PerfBoard(p, 3, 3, 10, 10, 3);
}

void ZoomMarked(QPainter& p)
{
    FitCorners(p);
    Box(p, 5, 5, 6, 6, Sky);
    for (int x : {3, 11})
        for (int y : {3, 11})
            Handle(p, x, y);
}

void ZoomReal(QPainter& p)
{
    for (int x : {2, 10}) {
        Fill(p, x + 1, 3, 2, 10, Ink);
        Fill(p, x, 4, 1, 1, Ink);
        Fill(p, x, 12, 4, 1, Ink);
    }
    Fill(p, 7, 5, 2, 2, Ink);
    Fill(p, 7, 10, 2, 2, Ink);
}

void KonturNormal(QPainter& p)
{
    Shape(p, ContourPoints, Sky, Pen(Ink));
    // The handles are 2 x 2 squares placed one cell up and left of each vertex's truncated
    // position. For (13.5, 3), that is the square covering cells 12..13 and 2..3.
    for (const QPointF& pt : ContourPoints)
        Fill(p, int(pt.x()) - 1, int(pt.y()) - 1, 2, 2, Blue);
}

// A closed uniform cubic B-spline through the control points' hull.
QPainterPath BSpline(const QPolygonF& pts)
{
    QPainterPath path;
    const int n = int(pts.size());
    // The double modulo wraps negative indices as well: with n = 5, at(-1) is pts[4] and at(6) is
    // pts[1].
    auto at = [&](int i) { return pts[((i % n) + n) % n]; };
    for (int i = 0; i < n; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Segment i of a uniform cubic B-spline between p1 and p2 is the Bézier from (p0 + 4p1 +
        // p2)/6 through (2p1 + p2)/3 and (p1 + 2p2)/3 to (p1 + 4p2 + p3)/6. Each segment ends
        // where the next starts, and segment n - 1 ends at segment 0's start, which closes the
        // curve.
        const QPointF start = (p0 + 4 * p1 + p2) / 6;
        if (i == 0)
            path.moveTo(start);
        path.cubicTo((2 * p1 + p2) / 3, (p1 + 2 * p2) / 3, (p1 + 4 * p2 + p3) / 6);
    }
    return path;
}

void Splines(QPainter& p)
{
    // The dashed control polygon is drawn first, with no fill, so the filled spline lies over it
    // and shows the hull it was made from.
    QPen dashed = Pen(Shade);
    dashed.setDashPattern({1, 1});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(ContourPoints);
    p.setBrush(Sky);
    p.setPen(Round(Ink, 1.2));
    p.drawPath(BSpline(ContourPoints));
}

// One corner of a contour, shown large: cut off or rounded.
void Fase(QPainter& p) { Shape(p, {{2.5, 14.5}, {2.5, 8.5}, {8.5, 2.5}, {14.5, 2.5}, {14.5, 14.5}}, Sky); }

void Runden(QPainter& p)
{
    QPainterPath corner;
    corner.moveTo(2.5, 14.5);
    // The arc's box centre is (11.5, 11.5) with radius 9. arcTo first draws a line from (2.5,
    // 14.5) to the arc's start at (2.5, 11.5), then runs clockwise (negative sweep) to (11.5,
    // 2.5), which rounds the top-left corner.
    corner.arcTo(QRectF(2.5, 2.5, 18, 18), 180, -90);
    corner.lineTo(14.5, 2.5);
    corner.lineTo(14.5, 14.5);
    p.setPen(Pen(Ink));
    p.setBrush(Sky);
    p.drawPath(corner);
}

void Fuellen(QPainter& p)
{
    Shape(p, {{2.5, 7.5}, {7.5, 2.5}, {13.5, 8.5}, {8.5, 13.5}}, Light);
    Shape(p, {{2.5, 7.5}, {13.5, 8.5}, {8.5, 13.5}}, Blue, Pen(Ink));
    p.setBrush(Qt::NoBrush);
    p.setPen(Round(Ink, 1));
    // drawArc takes angles in sixteenths of a degree. This arc starts at 30 degrees and runs 150
    // counter-clockwise over the top.
    p.drawArc(QRectF(4, 1, 6, 6), 30 * 16, 150 * 16);
    Disc(p, {14, 12.5}, 1.5, Blue);
}

void Auge(QPainter& p)
{
    Disc(p, {8, 8}, 6.5, Copper, Pen(Copper.darker(140), 1));
    // The small cream disc up and to the left is a highlight. BohrAuge's centred white disc shows
    // a hole instead.
    Disc(p, {6, 6}, 1.6, Cream);
}

void BohrAuge(QPainter& p)
{
    Disc(p, {8, 8}, 6.5, Copper, Pen(Copper.darker(140), 1));
    Disc(p, {8, 8}, 2.5, Paper, Pen(Ink, 0.8));
}

void Lb(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Round(Copper, 3.5));
    // A thick copper polyline makes the track, and pads with holes cover both of its ends.
    p.drawPolyline(QPolygonF{{3, 13}, {7, 13}, {13, 7}, {13, 3}});
    Pad(p, {3, 13}, 2.5, 1);
    Pad(p, {13, 3}, 2.5, 1);
}

// A board whose layout a pencil draws on.
void BoardEdit(QPainter& p)
{
    PerfBoard(p, 1, 4, 11, 11, 3);
    Line(p, {14, 2}, {7, 9}, Round(Ink, 3.6));
    Line(p, {14, 2}, {7.5, 8.5}, Round(Amber, 2));
    Line(p, {7, 9}, {5.5, 10.5}, Round(Ink, 1.4));
}

// A resistor that a spark makes.
void AutoBt(QPainter& p)
{
    Line(p, {0.5, 11.5}, {13.5, 11.5}, Round(DarkMetal, 1.4));
    p.setPen(Round(Ink, 1));
    p.setBrush(Cream);
    p.drawRoundedRect(QRectF(2.5, 8.5, 9, 6), 2, 2);
    for (int i = 0; i < 3; ++i)
        Fill(p, 4 + 2 * i, 9, 1, 5, std::array{Red, Ink, Blue}[size_t(i)]);
    // Two crossing strokes and two diagonals form the spark. The white disc at their middle is
    // drawn last so it covers the crossing.
    for (auto [a, b] : {std::pair{QPointF(12.5, 0.5), QPointF(12.5, 7.5)}, {QPointF(9, 4), QPointF(16, 4)}})
        Line(p, a, b, Round(Amber.darker(120), 1.5));
    Line(p, {10.5, 2}, {14.5, 6}, Round(Amber, 1));
    Line(p, {10.5, 6}, {14.5, 2}, Round(Amber, 1));
    Disc(p, {12.5, 4}, 1.3, Paper);
}

void Chip(QPainter& p)
{
    for (int y : {3, 7, 11}) {
        Fill(p, 1, y, 3, 2, Metal);
        Fill(p, 12, y, 3, 2, Metal);
    }
    // Ink lightened by 30% keeps the body dark but still distinct from its Ink edge.
    Box(p, 4, 1, 8, 14, Ink.lighter(130));
    Disc(p, {8, 3.5}, 1.2, Shade);
}

void FolderClosed(QPainter& p) { Folder(p, false); }

void Kalib(QPainter& p)
{
    Box(p, 1, 8, 14, 6, Cream);
    // The ticks fall at x 3, 6, 9 and 12. Odd x gets a 3-pixel tick and even x a 2-pixel tick, so
    // 3 and 9 are long.
    for (int x = 3; x <= 12; x += 3)
        Fill(p, x, 9, 1, x % 2 ? 3 : 2, Ink);
    Arrow(p, {5, 4}, {1, 4}, Blue, 1.2, 2);
    Arrow(p, {11, 4}, {15, 4}, Blue, 1.2, 2);
    Fill(p, 5, 4, 6, 1, Blue);
}

void Kachel(QPainter& p)
{
    for (int x : {1, 8})
        for (int y : {1, 8})
            Box(p, x, y, 7, 7, Paper);
    // The dotted red line across the middle marks where the page is split into tiles.
    Line(p, {0.5, 8}, {15.5, 8}, QPen(Red, 1, Qt::DotLine));
}

void Setup(QPainter& p)
{
    QPainterPath gear;
    for (int i = 0; i < 16; ++i) {
        // (i / 2) % 2 alternates the radius every two points, 7, 7, 5, 5, …, which gives four
        // 7-radius teeth and four 5-radius gaps. The extra pi/16 turns the gear half a step.
        const qreal a = i * M_PI / 8, r = (i / 2) % 2 ? 5 : 7;
        const QPointF pt(8 + r * std::cos(a + M_PI / 16), 8 + r * std::sin(a + M_PI / 16));
        i ? gear.lineTo(pt) : gear.moveTo(pt);
    }
    gear.closeSubpath();
    // A path's default fill rule is odd-even, so the added ellipse is cut out of the gear as a
    // hole.
    gear.addEllipse(QPointF(8, 8), 2, 2);
    p.setPen(Pen(Ink));
    p.setBrush(Metal);
    p.drawPath(gear);
}

// The arc turns counter-clockwise through 290 degrees from -20. It is the same circle as Rotate,
// running the other way.
void Reset(QPainter& p) { ArcArrow(p, {8, 8.5}, 5, -20, 290, Blue); }

void ShoppingCart(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Round(Ink, 1.3));
    p.drawPolyline(QPolygonF{{1, 2.5}, {3.5, 2.5}, {5.5, 10.5}, {13, 10.5}});
    Shape(p, {{4.3, 4.5}, {14.5, 4.5}, {13, 8.5}, {5.2, 8.5}}, Cream, Pen(Ink));
    Disc(p, {6.5, 13}, 1.5, Ink);
    Disc(p, {12, 13}, 1.5, Ink);
}

void Bold(QPainter& p) { Letter(p, QRectF(0, 0, 16, 16), QStringLiteral("B"), 14, true, false, Ink); }
void Italic(QPainter& p)
{
    // Italic uses a serif family. The other letters use the sans default.
    Letter(p, QRectF(0, 0, 16, 16), QStringLiteral("I"), 14, true, true, Ink, QStringLiteral("DejaVu Serif"));
}

void Underline(QPainter& p)
{
    Letter(p, QRectF(0, -1, 16, 14), QStringLiteral("U"), 13, true, false, Ink);
    Fill(p, 3, 14, 10, 1, Ink);
}

// Text lines aligned 0 left, 1 centre, 2 right.
void Aligned(QPainter& p, int how)
{
    const int lengths[] = {12, 8, 12, 6, 10};
    for (int i = 0; i < 5; ++i) {
        const int len = lengths[i];
        // how 0 starts at 2, how 1 centres on 8 and how 2 ends at 14. A 6-pixel line therefore
        // sits at 2, 5 or 8.
        const int x = how == 0 ? 2 : how == 1 ? 8 - len / 2 : 14 - len;
        Fill(p, x, 2 + 3 * i, len, 1, Ink);
    }
}

void LeftAlign(QPainter& p) { Aligned(p, 0); }
void CenterAlign(QPainter& p) { Aligned(p, 1); }
void RightAlign(QPainter& p) { Aligned(p, 2); }

void Bullets(QPainter& p)
{
    for (int i = 0; i < 3; ++i) {
        Disc(p, {3, 3.5 + 4.5 * i}, 1.6, Blue);
        // 9 * i / 2 is integer division, 0, 4 and 9, so the lines fall on y 3, 7 and 12, close to
        // the discs' 4.5-pixel spacing.
        Fill(p, 6, 3 + 9 * i / 2, 8, 1, Ink);
    }
}

void SpinUp(QPainter& p)
{
    // Row y is 2y + 1 wide and starts at 3 - y, so the rows are 1, 3, 5 and 7 wide around x = 3.
    // This forms a triangle pointing up inside the 7 x 4 size that the Glyphs table gives these
    // pictures.
    for (int y = 0; y < 4; ++y)
        Fill(p, 3 - y, y, 2 * y + 1, 1, Qt::black);
}

void SpinDown(QPainter& p)
{
    // The same rows in reverse order, 7, 5, 3 and 1 wide, starting at y, make the triangle point
    // down.
    for (int y = 0; y < 4; ++y)
        Fill(p, y, y, 7 - 2 * y, 1, Qt::black);
}

// ------------------------------------------------------------ cursors (32)
// Tools lie along the diagonal with their tip at the hot spot (1, 1); the
// square below the tool carries a badge that tells what the tool makes.
void AlongDiagonal(QPainter& p, const std::function<void(QPainter&)>& draw)
{
    p.save();
    // Moving the origin to the cell centre of (1, 1) and turning it 45 degrees makes local +x run
    // down and to the right. A tool drawn from x = 0 outward therefore has its tip on the hot spot
    // that the cursor table gives.
    p.translate(1.5, 1.5);
    p.rotate(45);
    draw(p);
    p.restore();
}

void Iron(QPainter& p, const QColor& grip)
{
    AlongDiagonal(p, [&](QPainter& q) {
        // The tip triangle starts just before the origin. The shaft, collar and grip then follow
        // along local x out to 29, which reaches the lower-right part of the 32 picture.
        Shape(q, {{-0.5, 0}, {6, -1.8}, {6, 1.8}}, DarkMetal, Pen(Ink, 1));
        q.setPen(Pen(Ink, 1));
        q.setBrush(Metal);
        q.drawRect(QRectF(6, -1.6, 8, 3.2));
        q.setBrush(Shade);
        q.drawRect(QRectF(14, -2.6, 2, 5.2));
        q.setBrush(grip);
        q.drawRoundedRect(QRectF(16, -3.6, 13, 7.2), 2.5, 2.5);
        // Three darker lines across the grip mark its ribs. The grip colour also tells the cursors
        // apart, blue or red.
        for (qreal x : {19.5, 22.5, 25.5})
            Line(q, {x, -2.6}, {x, 2.6}, Pen(grip.darker(150), 1));
    });
}

void Pencil(QPainter& p)
{
    AlongDiagonal(p, [&](QPainter& q) {
        // The wood cone and then the smaller graphite tip are drawn at the origin. The body,
        // ferrule and eraser follow further along the diagonal.
        Shape(q, {{-0.5, 0}, {8, -3.4}, {8, 3.4}}, Cream, Pen(Ink, 1));
        Shape(q, {{-0.5, 0}, {2.8, -1.3}, {2.8, 1.3}}, Ink, Pen(Ink, 1));
        q.setPen(Pen(Ink, 1));
        q.setBrush(Amber);
        q.drawRect(QRectF(8, -3.4, 15, 6.8));
        Line(q, {8, 0}, {23, 0}, Pen(Amber.darker(130), 1));
        q.setBrush(Shade);
        q.drawRect(QRectF(23, -3.4, 2.5, 6.8));
        q.setBrush(Rose);
        q.drawRoundedRect(QRectF(25.5, -3.4, 3.5, 6.8), 1.5, 1.5);
    });
}

// The badge square: cells 1..12, 19..30.
const QRect BadgeBox(1, 19, 12, 12);

void Badge(QPainter& p, const std::function<void(QPainter&)>& symbol)
{
    // The white box sits in the lower-left square below the diagonal. The callers draw the badge
    // before the tool so that the tool overlaps it.
    Box(p, BadgeBox.x(), BadgeBox.y(), BadgeBox.width(), BadgeBox.height(), Paper);
    symbol(p);
}

void BadgeLetter(QPainter& p, char c)
{
    // A 5 x 7 letter at (5, 22) spans cells 5..9 and 22..28, inside the badge's inner cells 2..11
    // and 20..29.
    Badge(p, [c](QPainter& q) { PixelChar(q, 5, 22, c, Ink); });
}

void Lupe(QPainter& p)
{
    // The handle is drawn before the half-transparent glass, so it shows through the lens, and the
    // lens rim covers the handle's end.
    Line(p, {18.5, 18.5}, {27.5, 27.5}, Round(Ink, 4.5));
    QColor glass = Sky;
    glass.setAlpha(110);
    Disc(p, {12.5, 12.5}, 8.5, glass, Round(Ink, 2.2));
}

// A hand from rounded parts, filled white with an ink edge.
void HandShape(QPainter& p, const std::vector<QRectF>& parts, const QRectF& thumb, qreal thumbAngle)
{
    QPainterPath hand;
    for (const QRectF& r : parts) {
        QPainterPath part;
        // A corner radius of half the shorter side turns each part into a capsule with fully round
        // ends.
        part.addRoundedRect(r, std::min(r.width(), r.height()) / 2, std::min(r.width(), r.height()) / 2);
        hand = hand.united(part);
    }
    QPainterPath t;
    t.addRoundedRect(thumb, thumb.height() / 2, thumb.height() / 2);
    QTransform turn;
    // The thumb is rotated about the middle of its right end, which is where it joins the palm.
    turn.translate(thumb.right(), thumb.center().y());
    turn.rotate(thumbAngle);
    turn.translate(-thumb.right(), -thumb.center().y());
    hand = hand.united(turn.map(t));
    p.setPen(Round(Ink, 1.2));
    p.setBrush(Paper);
    // simplified() merges the united parts into one outline, so the pen traces only the hand's
    // outside and not the seams between the parts.
    p.drawPath(hand.simplified());
}

void Finger(QPainter& p)
{
    HandShape(p, {{11, 1, 5, 18}, {15, 10, 4.5, 9}, {18.5, 11, 4.5, 9}, {22, 12, 4.5, 9}, {10, 15, 16.5, 14}},
              {4, 15.5, 10, 5}, 35);
    // The short lines between the curled fingers are drawn after the white fill, so they show on
    // top of it.
    p.setPen(Round(Ink, 1));
    for (qreal x : {16.0, 19.25, 22.75})
        p.drawLine(QPointF(x, 12), QPointF(x, 16.5));
}

void HandCursor(QPainter& p)
{
    HandShape(p, {{9, 6, 4.5, 14}, {13, 3, 4.5, 16}, {17, 4, 4.5, 15}, {21, 7, 4.5, 12}, {9, 14, 16.5, 15}},
              {2, 16, 10, 5}, 40);
}

void Kreuz(QPainter& p)
{
    // The four arms leave a gap around the centre: the arms cover 2..12 and 18..28, and a single
    // pixel at (15, 15), the hot spot, marks the centre.
    Fill(p, 15, 2, 1, 11, Ink);
    Fill(p, 15, 18, 1, 11, Ink);
    Fill(p, 2, 15, 11, 1, Ink);
    Fill(p, 18, 15, 11, 1, Ink);
    Fill(p, 15, 15, 1, 1, Ink);
}

// These pads are solid and sized to fit the 12-pixel badge.
void MiniPad(QPainter& p, QPointF c) { Pad(p, c, 2.8, 0); }

// ---------------------------------------------------------- big pictures
// The perfboard scene behind the title pictures.
void BoardScene(QPainter& p, QSize size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Board);
    const int pitch = 14;
    // The pads lie on a 14-pixel grid starting at 7, with a drill hole each, over the whole
    // picture.
    for (int y = pitch / 2; y < size.height(); y += pitch)
        for (int x = pitch / 2; x < size.width(); x += pitch)
            Pad(p, QPointF(x, y), 4, 1.6);
    // at(col, row) gives the centre of a grid hole. For example, at(2, 1) is (35, 21). Every part
    // below is placed on these holes.
    auto at = [pitch](int col, int row) { return QPointF(pitch / 2 + col * pitch, pitch / 2 + row * pitch); };
    // a wire bridge
    Line(p, at(2, 1), at(8, 1), Round(Ink, 4.2));
    Line(p, at(2, 1), at(8, 1), Round(Blue, 2.6));
    // a resistor
    Line(p, at(3, 3), at(9, 3), Round(Metal, 1.6));
    p.setPen(Round(Ink, 1));
    p.setBrush(Cream);
    // The resistor body begins 2 pixels past hole (4, 3) and spans three pitches less 4 pixels.
    // The four bands then sit 7 pixels apart across it.
    p.drawRoundedRect(QRectF(at(4, 3) + QPointF(2, -5), QSizeF(pitch * 3 - 4, 10)), 4, 4);
    const QColor bands[] = {Copper.darker(200), Ink, Red, Amber};
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(at(4, 3) + QPointF(8 + 7 * i, -4.5), QSizeF(3, 9)), bands[i]);
    // an integrated circuit
    const QPointF chip = at(11, 1) - QPointF(3, 4);
    p.setPen(Round(Ink, 1));
    p.setBrush(Ink.lighter(120));
    p.drawRect(QRectF(chip, QSizeF(pitch * 3 + 6, pitch * 3 + 8)));
    Disc(p, chip + QPointF(7, 7), 2.5, Shade);
    // a light-emitting diode and solder joints
    Disc(p, at(16, 3), 6, Red, Round(Red.darker(150), 1));
    Disc(p, at(16, 3) - QPointF(2, 2), 1.8, Rose);
    // A wide DarkMetal stroke with a narrower Metal stroke on top makes a solder bridge between
    // holes 10 and 12.
    Line(p, at(10, 5), at(12, 5), Round(DarkMetal, 8));
    Line(p, at(10, 5), at(12, 5), Round(Metal, 6));
    for (int col : {2, 8})
        Dome(p, at(col, 1), 3.6);
}

void Title(QPainter& p, QSize size, const QString& caption)
{
    BoardScene(p, size);
    // The band takes 36% of the height. For 140 pixels that is 50 pixels, with a 3-pixel copper
    // line on its top edge.
    const int band = size.height() * 36 / 100;
    QColor veil = Ink;
    veil.setAlpha(235);
    p.fillRect(QRect(0, size.height() - band, size.width(), band), veil);
    p.fillRect(QRect(0, size.height() - band, size.width(), 3), Copper);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The font starts at 48% of the band, 24 pixels for a 50 band, and shrinks one pixel at a time
    // until the caption fits 88% of the width, 228 of 260. Because the post-decrement sets the
    // size before lowering it, font.pixelSize() is the size that fitted.
    int pixels = band * 48 / 100;
    do {
        font.setPixelSize(pixels--);
    } while (QFontMetrics(font).horizontalAdvance(caption) > size.width() * 88 / 100);
    Letter(p, QRectF(0, size.height() - band, size.width(), band), caption, font.pixelSize(), true, false, Paper);
}

void TitelPicture(QPainter& p) { Title(p, {260, 140}, QStringLiteral("Perfwright 4.0")); }
void ViewerPicture(QPainter& p) { Title(p, {340, 168}, QStringLiteral("Perfwright 4.0 Viewer")); }

void SolderPoint(QPainter& p)
{
    // The square is filled DarkMetal first, so the corners outside the disc are opaque.
    p.fillRect(QRect(0, 0, 64, 64), DarkMetal);
    // The focal point is up and to the left of the centre, which places the highlight there. The
    // small grey disc in the middle marks the pin.
    QRadialGradient g(QPointF(32, 32), 32, QPointF(23, 21));
    g.setColorAt(0, Shine);
    g.setColorAt(0.3, QColor(0xd6, 0xda, 0xdf));
    g.setColorAt(0.75, Metal);
    g.setColorAt(1, DarkMetal);
    Disc(p, {32, 32}, 32, g);
    Disc(p, {32, 32}, 6, QColor(0x8a, 0x91, 0x99), Round(QColor(0x7d, 0x84, 0x8c), 1.5));
}

void SolderJoint(QPainter& p)
{
    // The vertical gradient brightens to Shine in the middle rows. The radial white glow above it
    // fades to nothing at radius 30.
    QLinearGradient across(0, 0, 0, 64);
    across.setColorAt(0, DarkMetal);
    across.setColorAt(0.35, QColor(0xd6, 0xda, 0xdf));
    across.setColorAt(0.5, Shine);
    across.setColorAt(0.7, Metal);
    across.setColorAt(1, DarkMetal);
    p.fillRect(QRect(0, 0, 64, 64), across);
    QRadialGradient glow(QPointF(32, 30), 30);
    glow.setColorAt(0, QColor(255, 255, 255, 120));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, 64, 64), glow);
}

// The program icon, drawn on a 64 grid and scaled.
void ProgramIcon(QPainter& p)
{
    // Every coordinate lies on a 64 grid. ProgramIconAt scales the painter by size / 64, so the
    // same drawing serves every icon size.
    p.setPen(Round(Copper.darker(140), 2));
    p.setBrush(Board);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    // A 3 x 3 grid of pads at 18, 32 and 46. The wire bridge joins the top row, and the solder
    // bridge with its highlight joins the bottom row's right pair.
    for (int y : {18, 32, 46})
        for (int x : {18, 32, 46})
            Pad(p, {qreal(x), qreal(y)}, 5, 2);
    Line(p, {18, 18}, {46, 18}, Round(Ink, 6.5));
    Line(p, {18, 18}, {46, 18}, Round(Blue, 4));
    Line(p, {32, 46}, {46, 46}, Round(DarkMetal, 10));
    Line(p, {32, 46}, {46, 46}, Round(Metal, 7.5));
    Line(p, {34, 44}, {43, 44}, Round(Shine, 2));
    for (int x : {18, 46})
        Dome(p, {qreal(x), 18}, 4.5);
}

// ------------------------------------------------------------------ tables
using Draw = std::function<void(QPainter&)>;

struct Small {
    const char* name;
    Draw draw;
    // Every entry keeps the 16 x 16 default except the two spin glyphs, which set 7 x 4.
    int w = 16;
    int h = 16;
};

struct CursorPicture {
    const char* name;
    Draw draw;
    // The hot spot is written to cursors.txt and marked on the contact sheet.
    int hotX;
    int hotY;
};

struct Big {
    // A full path, because the title picture goes to resources directly while the others go under
    // pictures.
    QString file;
    Draw draw;
    QSize size;
};

// The tool-bar bitmaps by resource name.
const std::vector<Small> ToolBar = {
    {"FREI", Frei},         {"NEU", Neu},           {"OPEN", Open},       {"SAVE", Save},
    {"COPY", Copy},         {"CUT", Cut},           {"PASTE", Paste},     {"DOUBLE", Double},
    {"DELETE", Delete},     {"GROUP", Group},       {"UNGROUP", Ungroup}, {"RENUM", Renum},
    {"SLIST", SList},       {"UMRISS", Umriss},     {"ROTATE", Rotate},   {"PRINT", Print},
    {"SW_COL", SwCol},      {"A_LINKS", ALinks},    {"A_MITTE", AMitte},  {"A_OBEN", AOben},
    {"A_RECHTS", ARechts},  {"A_UNTEN", AUnten},    {"A_VMITTE", AVMitte}, {"VORNE", Vorne},
    {"HINTEN", Hinten},     {"D3", D3},             {"DURCHSICHT", Durchsicht}, {"UNDO", Undo},
    {"REDO", Redo},         {"NORMAL", Normal},     {"FRAESEN", Fraesen}, {"OK", Ok},
    {"CANCEL2", Cancel},    {"UNDOANZ", UndoAnz},   {"POTENTIAL", Potential}, {"EXTRAFIELDS", ExtraFields},
};

// Button glyphs by control name; controls outside the main window family
// are named with their form.
const std::vector<Small> Glyphs = {
    {"StandardBtn", Pointer},         {"ZoomBtn", Zoom},
    {"LinieBtn", Linie},              {"KreisBtn", Kreis},
    {"RectBtn", Rect},                {"PolygonBtn", Polygon},
    {"TextBtn", Text},                {"DrahtBtn", Draht},
    {"AnschlussBtn", Anschluss},      {"PinBtn", Pin},
    {"LoetstelleBtn", Loetstelle},    {"TrennBtn", Trenn},
    {"BohrBtn", Bohr},                {"PotentialBtn", PotentialTool},
    {"TestBtn", Test},                {"UrsprungBtn", Ursprung},
    {"SpeedButton1", ZoomPlus},       {"SpeedButton2", ZoomMinus},
    {"ZoomAllBtn", ZoomAll},          {"ZoomPlatineBtn", ZoomPlatine},
    {"ZoomMarkedBtn", ZoomMarked},    {"ZoomRealBtn", ZoomReal},
    {"sB_KonturNormal", KonturNormal}, {"sb_Splines", Splines},
    {"sb_Fase", Fase},                {"sb_Runden", Runden},
    {"FuellenBtn", Fuellen},          {"AugeBtn", Auge},
    {"BohrAugeBtn", BohrAuge},        {"LbBtn", Lb},
    {"BoardEditBtn", BoardEdit},      {"AutoBtBtn", AutoBt},
    {"FreiBtn", Frei},
    {"TDefault_Dlg.PinBtn", Chip},
    {"TExportFraesenDlg.SpeedButton1", FolderClosed}, {"TExportFraesenDlg.HelpBtn", Help},
    {"TPrint_Dlg2.KalibBtn", Kalib},  {"TPrint_Dlg2.KachelBtn", Kachel},
    {"TPrint_Dlg2.SetupBtn", Setup},  {"TPrint_Dlg2.StandardBtn", Reset},
    {"TPrint_Dlg2.OKBtn", Print},     {"TPrint_Dlg2.CancelBtn", Cancel},
    {"TPrint_Dlg2.HelpBtn", Help},    {"TObjektliste.HelpBtn", Help},
    {"TEditorForm.NewBtn", Neu},      {"TEditorForm.OpenBtn", Open},
    {"TEditorForm.SaveBtn", Save},    {"TEditorForm.PrintBtn", Print},
    {"TEditorForm.CutBtn", Cut},      {"TEditorForm.CopyBtn", Copy},
    {"TEditorForm.PasteBtn", Paste},  {"TEditorForm.UndoBtn", Undo},
    {"TEditorForm.sList_Btn", SList}, {"TEditorForm.EK_Btn", ShoppingCart},
    {"TEditorForm.BoldBtn", Bold},    {"TEditorForm.ItalicBtn", Italic},
    {"TEditorForm.UnderlineBtn", Underline}, {"TEditorForm.LeftAlign", LeftAlign},
    {"TEditorForm.CenterAlign", CenterAlign}, {"TEditorForm.RightAlign", RightAlign},
    {"TEditorForm.BulletsBtn", Bullets},
    {"MySpinUp", SpinUp, 7, 4},       {"MySpinDown", SpinDown, 7, 4},
};

Draw IronWith(const QColor& grip, const Draw& badge)
{
    return [grip, badge](QPainter& p) {
        // An empty badge function draws no badge, which leaves KOLBEN as the plain iron. Otherwise
        // the badge is drawn first so that the iron lies over it.
        if (badge)
            Badge(p, badge);
        Iron(p, grip);
    };
}

Draw IronLetter(char c)
{
    return [c](QPainter& p) {
        // The letter badge always comes with a blue-gripped iron. The letter alone tells these
        // cursors apart.
        BadgeLetter(p, c);
        Iron(p, Blue);
    };
}

Draw PencilWith(const Draw& symbol)
{
    return [symbol](QPainter& p) {
        // The symbol is drawn in the badge box before the pencil, as with the irons.
        Badge(p, symbol);
        Pencil(p);
    };
}

// Each tool built on AlongDiagonal has its hot spot at (1, 1), the cell its tip points at. LUPE,
// HAND and KREUZ give the centre of their own drawing instead.
const std::vector<CursorPicture> Cursors = {
    {"LUPE", Lupe, 12, 12},
    {"Finger", Finger, 13, 1},
    {"LOETEN", IronLetter('L'), 1, 1},
    {"LOETEN_UK", IronLetter('S'), 1, 1},
    {"HAND", HandCursor, 16, 18},
    {"KOLBEN", IronWith(Blue, nullptr), 1, 1},
    {"KOLBENDRAHT", IronLetter('D'), 1, 1},
    {"KOLBENDRAHT_UK", IronLetter('W'), 1, 1},
    {"KOLBEN2POL", IronLetter('B'), 1, 1},
    {"KOLBEN2POL_UK", IronLetter('C'), 1, 1},
    {"KOLBENANSCHLUSS", IronWith(Blue, [](QPainter& p) {
         p.setBrush(Qt::NoBrush);
         p.setPen(Round(Ink, 1.5));
         // The lead runs from the pad up and to the right, as in the Anschluss glyph. The dome is
         // drawn last so it covers the lead's end on the pad.
         p.drawPolyline(QPolygonF{{5, 26}, {5, 22.5}, {10.5, 22.5}});
         MiniPad(p, {5, 26});
         Dome(p, {5, 26}, 1.9);
     }), 1, 1},
    {"KOLBENPIN", IronWith(Blue, [](QPainter& p) {
         Box(p, 3, 21, 8, 8, Copper, Copper.darker(140));
         Fill(p, 6, 24, 2, 2, Paper);
     }), 1, 1},
    {"STIFT", PencilWith([](QPainter& p) { Line(p, {3.5, 27.5}, {10.5, 21.5}, Round(Ink, 1.4)); }), 1, 1},
    {"STIFTCIRC", PencilWith([](QPainter& p) { Disc(p, {7, 25}, 3.6, Paper, Round(Ink, 1.2)); }), 1, 1},
    {"STIFTRECT", PencilWith([](QPainter& p) {
         p.setPen(Pen(Ink));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(3.5, 22.5, 7, 5));
     }), 1, 1},
    {"STIFTPOLY", PencilWith([](QPainter& p) {
         Shape(p, {{3.5, 28.5}, {3.5, 21.5}, {7, 25}, {10.5, 21.5}, {10.5, 28.5}}, Paper, Pen(Ink));
     }), 1, 1},
    {"STIFTTEXT", PencilWith([](QPainter& p) { PixelChar(p, 5, 22, 'A', Ink); }), 1, 1},
    {"KOLBENTEST", IronWith(Red, [](QPainter& p) {
         Shape(p, {{8, 20.5}, {3.5, 25.5}, {6.5, 25.5}, {5, 29.5}, {10.5, 23.5}, {7.5, 23.5}, {9, 20.5}}, Amber,
               Round(Ink, 0.8));
     }), 1, 1},
    {"KREUZ", Kreuz, 15, 15},
};

// ----------------------------------------------------------------- writers
QImage Art(QSize size, const Draw& draw, qreal scale = 1)
{
    QImage art(size, QImage::Format_ARGB32);
    // A transparent ARGB start lets Keyed and WithRim tell untouched pixels apart by their alpha.
    art.fill(Qt::transparent);
    QPainter p(&art);
    // Antialiasing is on for all pictures. The half-pixel coordinates and whole-cell fills above
    // keep straight edges sharp despite it.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling before drawing lets the program icon be drawn on its 64 grid at any size. Every
    // other picture uses scale 1.
    p.scale(scale, scale);
    draw(p);
    return art;
}

// Pixels the drawing hardly touched become the silver key; the others are
// laid on the window colour and kept off the key.
QImage Keyed(const QImage& art)
{
    QImage out(art.size(), QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            const QRgb c = art.pixel(x, y);
            const int a = qAlpha(c);
            QRgb v = SilverKey;
            // Pixels with alpha below 48 become the silver key, so faint antialiasing fringes turn
            // transparent rather than grey.
            if (a >= 48) {
                // This mixes with rounding. With a = 128, black ink over the 240 window colour
                // gives (240 * 127 + 127) / 255 = 120.
                auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
                v = qRgb(mix(qRed(c), WindowColour.red()), mix(qGreen(c), WindowColour.green()),
                         mix(qBlue(c), WindowColour.blue()));
                // A mixed colour that happens to equal silver is moved one step to 0xc1, so it is
                // not taken for transparent.
                if ((v & RGB_MASK) == (SilverKey & RGB_MASK))
                    v = qRgb(0xc1, 0xc1, 0xc1);
            }
            out.setPixel(x, y, v);
        }
    return out;
}

// A white rim one pixel wide around the shape keeps a cursor visible on
// dark boards.
QImage WithRim(const QImage& art)
{
    QImage rim(art.size(), QImage::Format_ARGB32);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            // Each rim pixel takes the highest alpha among itself and its eight neighbours.
            // valid() skips neighbours outside the image at the borders.
            int a = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (art.valid(x + dx, y + dy))
                        a = std::max(a, qAlpha(art.pixel(x + dx, y + dy)));
            rim.setPixel(x, y, qRgba(255, 255, 255, a));
        }
    QPainter p(&rim);
    // The art is painted over the white halo, so the white shows only in the one-pixel band just
    // outside the shape and under its half-transparent edges.
    p.drawImage(0, 0, art);
    p.end();
    return rim;
}

QImage Opaque(const QImage& art, QRgb forbidden)
{
    QImage out = art.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & RGB_MASK) == (forbidden & RGB_MASK))
                out.setPixel(x, y, forbidden ^ 1);
    return out;
}

bool Write(const QImage& image, const QString& path)
{
    // The target folder is created first, since main has removed the pictures tree.
    QDir().mkpath(QFileInfo(path).path());
    // The suffix check ignores case, so TITEL.BMP is also written as a BMP.
    const bool bmp = path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
    // RGB888 makes the file a 24-bit BMP with no alpha. Transparency in the bitmaps is carried
    // only by the silver key.
    const QImage out = bmp ? image.convertToFormat(QImage::Format_RGB888) : image;
    if (out.save(path, bmp ? "BMP" : "PNG"))
        return true;
    std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
    return false;
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    // Truncate replaces an older cursors.txt completely.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
        return false;
    }
    file.write(text.toUtf8());
    return true;
}

// --------------------------------------------------------- contact sheets
struct Tile {
    QString name;
    QImage image;
    QPoint hot = {-1, -1};
};

QImage ContactSheet(const std::vector<Tile>& tiles, int zoom, int columns, const QColor& ground)
{
    // The cell is sized to the largest tile: 24 pixels of side margin and 34 for the top margin
    // and name line, and at least 150 wide so names fit.
    int cellW = 0, cellH = 0;
    for (const Tile& t : tiles) {
        cellW = std::max(cellW, t.image.width() * zoom + 24);
        cellH = std::max(cellH, t.image.height() * zoom + 34);
    }
    cellW = std::max(cellW, 150);
    // The row count rounds up. For example, the 36 toolbar tiles at zoom 4 in 8 columns give 150 x
    // 98 cells in 5 rows, so the sheet is 1200 x 490.
    const int rows = (int(tiles.size()) + columns - 1) / columns;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_RGB32);
    sheet.fill(QColor(0xfa, 0xfa, 0xfa));
    QPainter p(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        const QPoint cell(int(i) % columns * cellW, int(i) / columns * cellH);
        const QSize size = t.image.size() * zoom;
        const QPoint at = cell + QPoint((cellW - size.width()) / 2, 8);
        // The ground is filled behind each tile first, so transparent pixels show the colour the
        // picture is meant to sit on.
        p.fillRect(QRect(at, size), ground);
        p.drawImage(QRect(at, size), t.image);
        // Only cursor tiles have a hot spot at 0 or above. It is marked as one zoomed pixel in
        // half-transparent red.
        if (t.hot.x() >= 0)
            p.fillRect(QRect(at + t.hot * zoom, QSize(zoom, zoom)), QColor(255, 0, 0, 160));
        p.setPen(Ink);
        p.drawText(QRect(cell.x(), at.y() + size.height() + 4, cellW, 16), Qt::AlignHCenter, t.name);
    }
    return sheet;
}

// A keyed bitmap as a screen shows it: silver see-through.
QImage Unkeyed(const QImage& keyed)
{
    QImage out = keyed.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & RGB_MASK) == (SilverKey & RGB_MASK))
                out.setPixel(x, y, 0);
    return out;
}

// For example, size 16 gives scale 0.25, so the 56-unit rounded board becomes 14 pixels.
QImage ProgramIconAt(int size) { return Art({size, size}, ProgramIcon, size / 64.0); }

// The desktop's icon theme layout: <size>x<size>/apps/<name>.png.
bool WriteThemeIcons(const QString& theme, const QString& name, const QStringList& sizes)
{
    // With no sizes the result is failure. Since toInt() gives 0 for text that is not a number,
    // such a size or a zero size fails without being written; the other sizes are still written.
    bool ok = !sizes.isEmpty();
    for (const QString& size : sizes)
        ok &= size.toInt() > 0
              && Write(ProgramIconAt(size.toInt()), QStringLiteral("%1/%2x%2/apps/%3.png").arg(theme, size, name));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen is set only when the caller has not chosen a platform, so a given choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The theme mode needs at least a theme folder and an icon name. It is checked before the
    // plain usage, so it never touches the source tree.
    if (args.size() > 3 && args[1] == QLatin1String("--hicolor"))
        return WriteThemeIcons(args[2], args[3], args.mid(4)) ? 0 : 1;
    if (argc < 2) {
        std::fprintf(stderr, "usage: icongen <source folder> [contact sheet folder]\n");
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/resources");
    const QString pictures = resources + QStringLiteral("/pictures");
    // The pictures tree is cleared before writing, so a name dropped from the tables leaves no old
    // file behind for the build to compile in. TITEL.BMP lies outside that tree and is simply
    // overwritten.
    QDir(pictures).removeRecursively();
    // The &= below evaluates every Write, so one failed file does not stop the rest. The exit code
    // still reports it.
    bool ok = true;
    std::vector<Tile> bars, glyphs, cursors, bigs;

    for (const Small& s : ToolBar) {
        // Toolbar bitmaps and glyphs are drawn on transparency, keyed to silver and written as
        // BMP. The sheets get the unkeyed copy.
        const QImage img = Keyed(Art({s.w, s.h}, s.draw));
        ok &= Write(img, pictures + QStringLiteral("/toolbar/%1.bmp").arg(s.name));
        bars.push_back({s.name, Unkeyed(img)});
    }
    for (const Small& s : Glyphs) {
        const QImage img = Keyed(Art({s.w, s.h}, s.draw));
        ok &= Write(img, pictures + QStringLiteral("/glyphs/%1.bmp").arg(s.name));
        glyphs.push_back({s.name, Unkeyed(img)});
    }
    QString hotSpots = QStringLiteral("# cursor hot-x hot-y (written by tools/icongen)\n");
    for (const CursorPicture& c : Cursors) {
        // Cursors keep their alpha in PNG and get the white rim instead of a key.
        const QImage img = WithRim(Art({32, 32}, c.draw));
        ok &= Write(img, pictures + QStringLiteral("/cursors/%1.png").arg(c.name));
        // Each line gives the name and the hot spot's x and y, in table order.
        hotSpots += QStringLiteral("%1 %2 %3\n").arg(c.name).arg(c.hotX).arg(c.hotY);
        cursors.push_back({c.name, img, {c.hotX, c.hotY}});
    }
    ok &= WriteText(pictures + QStringLiteral("/cursors.txt"), hotSpots);

    const std::vector<Big> big = {
        {pictures + QStringLiteral("/hidden/Image2.bmp"), SolderPoint, {64, 64}},
        {pictures + QStringLiteral("/hidden/Image3.bmp"), SolderJoint, {64, 64}},
        {pictures + QStringLiteral("/hidden/TViewerForm.Image1.bmp"), ViewerPicture, {340, 168}},
        {resources + QStringLiteral("/TITEL.BMP"), TitelPicture, {260, 140}},
    };
    for (const Big& b : big) {
        // The big pictures go through Opaque, so no pixel matches the splash window's see-through
        // colour.
        const QImage img = Opaque(Art(b.size, b.draw), SplashKey);
        ok &= Write(img, b.file);
        bigs.push_back({QFileInfo(b.file).fileName(), img});
    }
    // The program icon is written at 16, 32 and 64 to files named by size. The theme mode writes
    // its sizes separately.
    for (int size : {16, 32, 64}) {
        const QImage img = ProgramIconAt(size);
        ok &= Write(img, pictures + QStringLiteral("/icon/Perfwright%1.png").arg(size));
        bigs.push_back({QStringLiteral("icon %1").arg(size), img});
    }

    if (argc > 2) {
        const QString out = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(out);
        ContactSheet(bars, 4, 8, WindowColour).save(out + QStringLiteral("/toolbar.png"));
        ContactSheet(glyphs, 4, 8, WindowColour).save(out + QStringLiteral("/glyphs.png"));
        // Cursors are shown on a dark green ground, where their white rim can be checked.
        ContactSheet(cursors, 4, 5, QColor(0x3c, 0x6e, 0x47)).save(out + QStringLiteral("/cursors.png"));
        ContactSheet(bigs, 1, 4, WindowColour).save(out + QStringLiteral("/big.png"));
    }
    // Any failed write gives exit code 1. Contact sheets are not counted.
    return ok ? 0 : 1;
}
