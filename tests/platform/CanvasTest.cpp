#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QPicture>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Canvas.h"

namespace {

constexpr TColor Back = RGBColor(0x12, 0x34, 0x56);

// A raster canvas on a 100 x 100 picture of one colour.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(cdRaster); }
    void Reset(TCanvasDevice kind, TColor fill = Back)
    {
        C.reset();
        Image = QImage(100, 100, QImage::Format_RGB32);
        Image.fill(ToQColor(fill));
        C = std::make_unique<TCanvas>(&Image, kind);
    }
    TColor At(int x, int y) const { return FromQColor(Image.pixelColor(x, y)); }
    // Board-like mapping: 254 logical units are `pixels` device pixels.
    void Zoom(int windowExt, int viewportExt, bool flipY = false)
    {
        C->Mapping.SetMapMode(MM_ANISOTROPIC);
        C->Mapping.SetWindowExt(windowExt, windowExt);
        C->Mapping.SetViewportExt(viewportExt, flipY ? -viewportExt : viewportExt);
        C->Mapping.SetWindowOrg(0, flipY ? 100 * windowExt / viewportExt : 0);
    }
    int DarkRowsAt(int x) const
    {
        int n = 0;
        for (int y = 0; y < Image.height(); ++y)
            n += At(x, y) == clBlack;
        return n;
    }

    QImage Image;
    std::unique_ptr<TCanvas> C;
};

TEST_F(CanvasTest, XorModesRestoreThePictureWhenDrawnTwice)
{
    const std::pair<const char*, std::function<void(TCanvas&)>> figures[] = {
        {"line", [](TCanvas& c) { c.MoveTo(5, 5); c.LineTo(90, 60); }},
        {"polyline", [](TCanvas& c) {
             const TPoint pts[] = {{5, 90}, {50, 10}, {95, 90}, {20, 40}};
             c.Polyline(pts);
         }},
        {"band", [](TCanvas& c) { c.Brush.Style = bsClear; c.Rectangle(10, 10, 80, 70); }},
        {"disc", [](TCanvas& c) { c.Brush.Color = clBlue; c.Ellipse(20, 20, 70, 60); }},
    };
    for (const TPenMode mode : {pmXor, pmNotXor}) {
        for (const auto& [name, draw] : figures) {
            Reset(cdRaster);
            const QImage before = Image.copy();
            C->Pen.Mode = mode;
            C->Pen.Color = RGBColor(0x40, 0x80, 0xC0);
            C->Pen.Width = 3;
            draw(*C);
            EXPECT_NE(Image, before) << name;
            draw(*C);
            EXPECT_EQ(Image, before) << name << " mode " << int(mode);
        }
    }
    // The colour rule itself: P xor D, and not (P xor D).
    Reset(cdRaster);
    C->Pen.Width = 0;
    C->Pen.Color = RGBColor(0xFF, 0x0F, 0x00);
    C->Pen.Mode = pmXor;
    C->MoveTo(0, 1);
    C->LineTo(50, 1);
    C->Pen.Mode = pmNotXor;
    C->MoveTo(0, 2);
    C->LineTo(50, 2);
    EXPECT_EQ(At(10, 1), RGBColor(0x12 ^ 0xFF, 0x34 ^ 0x0F, 0x56));
    EXPECT_EQ(At(10, 2), RGBColor(0xFF & ~(0x12 ^ 0xFF), 0xFF & ~(0x34 ^ 0x0F), 0xFF & ~0x56));
}

TEST_F(CanvasTest, SeeThroughMaskDarkensOnScreenAndIsPlainOnPaper)
{
    for (const TCanvasDevice kind : {cdRaster, cdPrinter}) {
        Reset(kind, clWhite);
        C->Pen.Mode = pmMaskNotPen;
        C->Pen.Width = 0;
        C->Pen.Color = RGBColor(0xD0, 0xD0, 0xD0);
        C->Brush.Color = RGBColor(0xB9, 0xB9, 0xB9);
        C->Rectangle(10, 10, 60, 60);
        const bool raster = kind == cdRaster;
        EXPECT_EQ(At(30, 30), raster ? RGBColor(0x46, 0x46, 0x46) : RGBColor(0xB9, 0xB9, 0xB9));
        // The right edge has only the outline (fill stops a pixel short, as GDI).
        EXPECT_EQ(At(59, 30), raster ? RGBColor(0x2F, 0x2F, 0x2F) : RGBColor(0xD0, 0xD0, 0xD0));
        EXPECT_EQ(C->CanRasterOps(), raster);
        EXPECT_EQ(C->IsPrinter(), !raster);
    }
}

TEST_F(CanvasTest, FiguresKeepGdiEdges)
{
    C->Pen.Width = 0;
    // LineTo stops short of its end point, so chained lines meet once.
    C->MoveTo(10, 5);
    C->LineTo(20, 5);
    EXPECT_EQ(At(10, 5), clBlack);
    EXPECT_EQ(At(19, 5), clBlack);
    EXPECT_EQ(At(20, 5), Back);
    EXPECT_EQ(C->PenPos, TPoint(20, 5));
    // Rectangle and FillRect leave out the right and bottom edges.
    C->Brush.Color = clRed;
    C->Rectangle(10, 10, 20, 20);
    EXPECT_EQ(At(10, 10), clBlack);
    EXPECT_EQ(At(19, 19), clBlack);
    EXPECT_EQ(At(15, 15), clRed);
    EXPECT_EQ(At(20, 15), Back);
    C->Brush.Color = clLime;
    C->FillRect({30, 10, 40, 20});
    EXPECT_EQ(At(39, 19), clLime);
    EXPECT_EQ(At(40, 19), Back);
    // A clear pen and brush draw nothing; a collapsed circle is a dot.
    C->Pen.Style = psClear;
    C->Brush.Style = bsClear;
    C->Rectangle(50, 10, 60, 20);
    EXPECT_EQ(At(55, 15), Back);
    C->Pen.Style = psSolid;
    C->Ellipse(70, 70, 70, 70);
    EXPECT_EQ(At(70, 70), clBlack);
}

TEST_F(CanvasTest, StyledLinesLeaveGapsOrFillThemWithTheBrush)
{
    const TColor pen = RGBColor(0x80, 0x00, 0x00), brush = RGBColor(0x00, 0x00, 0x80);
    for (const TBrushStyle style : {bsClear, bsSolid}) {
        for (const TPenMode mode : {pmCopy, pmXor}) {
            Reset(cdRaster);
            C->Pen.Width = 0;
            C->Pen.Style = psDot;
            C->Pen.Color = pen;
            C->Pen.Mode = mode;
            C->Brush.Style = style;
            C->Brush.Color = brush;
            C->MoveTo(0, 5);
            C->LineTo(60, 5);
            const TColor dot = mode == pmXor ? (Back ^ pen) : pen;
            const TColor gap = style == bsClear ? Back : mode == pmXor ? (Back ^ brush) : brush;
            int dots = 0, gaps = 0;
            for (int x = 0; x < 60; ++x) {
                dots += At(x, 5) == dot;
                gaps += At(x, 5) == gap;
            }
            // Every pixel once: three on, three off.
            EXPECT_EQ(dots, 30) << int(style) << " " << int(mode);
            EXPECT_EQ(gaps, 30) << int(style) << " " << int(mode);
        }
    }
}

TEST_F(CanvasTest, ArcsRunCounterclockwiseFromTheStartRay)
{
    // From the ray to the right to the ray upwards: the upper right quarter.
    C->Pen.Style = psClear;
    C->Brush.Color = clRed;
    C->Pie(10, 10, 90, 90, 90, 50, 50, 10);
    EXPECT_EQ(At(65, 35), clRed);
    EXPECT_EQ(At(35, 35), Back);
    EXPECT_EQ(At(65, 65), Back);
    Reset(cdRaster);
    C->Pen.Style = psClear;
    C->Brush.Color = clRed;
    C->Chord(10, 10, 90, 90, 90, 50, 50, 10);
    EXPECT_EQ(At(80, 25), clRed);
    EXPECT_EQ(At(65, 35), Back);  // inside the pie, beyond the chord
}

TEST_F(CanvasTest, RecordedPicturesHaveNoEdge)
{
    QPicture picture;
    TCanvas c(&picture, cdMetafile);
    EXPECT_FALSE(c.CanRasterOps());
    const TRect clip = c.ClipRect();
    EXPECT_TRUE(PtInRect(clip, {-100000, 100000}));
    c.SelectClipRgn(CreateRectRgn({0, 0, 10, 10}));
    EXPECT_EQ(c.ClipRect(), TRect(0, 0, 10, 10));
}

TEST_F(CanvasTest, CosmeticPenIsOnePixelAtAnyZoomAndWidePensScale)
{
    for (const int ext : {13, 85, 254, 1000}) {
        Reset(cdRaster);
        Zoom(ext, 16);
        C->Pen.Width = 0;
        C->MoveTo(0, 50 * ext / 16);
        C->LineTo(100000, 50 * ext / 16);
        EXPECT_EQ(DarkRowsAt(50), 1) << ext;
    }
    Reset(cdRaster);
    Zoom(254, 16);
    C->Pen.Width = 127;  // half a pitch: 8 pixels
    C->MoveTo(0, 600);
    C->LineTo(100000, 600);
    EXPECT_EQ(DarkRowsAt(50), 8);
}

TEST_F(CanvasTest, NegativeExtentsMirrorTheDrawing)
{
    Zoom(1, 1, true);  // y up, logical (x, y) at device (x, 100 - y)
    EXPECT_EQ(C->Mapping.LPtoDP({10, 30}), TPoint(10, 70));
    C->Pen.Style = psClear;
    C->Brush.Color = clRed;
    C->Rectangle(10, 10, 30, 40);
    EXPECT_EQ(At(20, 70), clRed);
    EXPECT_EQ(At(20, 85), clRed);
    EXPECT_EQ(At(20, 20), Back);
    EXPECT_EQ(C->ClipRect(), TRect(0, 0, 100, 100));
}

TEST_F(CanvasTest, PolygonFillModesDifferInTheOverlap)
{
    std::vector<TPoint> star;
    for (int k = 0; k < 5; ++k) {
        const double a = (-90 + 144 * k) * M_PI / 180;
        star.push_back({int(std::lround(50 + 45 * std::cos(a))), int(std::lround(50 + 45 * std::sin(a)))});
    }
    for (const TPolyFillMode mode : {ALTERNATE, WINDING}) {
        Reset(cdRaster);
        C->Pen.Style = psClear;
        C->Brush.Color = clRed;
        C->Polygon(star, mode);
        EXPECT_EQ(At(50, 50), mode == WINDING ? clRed : Back);
        EXPECT_EQ(At(50, 15), clRed);
    }
}

TEST_F(CanvasTest, ClipRegionStopsDrawing)
{
    Zoom(2, 1);  // two logical units a pixel
    C->SelectClipRgn(CreateRectRgn({20, 20, 40, 40}));
    EXPECT_EQ(C->ClipRect(), TRect(40, 40, 80, 80));
    C->Brush.Color = clRed;
    C->Pen.Style = psClear;
    C->Rectangle(0, 0, 200, 200);
    EXPECT_EQ(At(30, 30), clRed);
    EXPECT_EQ(At(10, 10), Back);
    EXPECT_EQ(At(40, 30), Back);
    // The area being repainted narrows it further; clearing the clip keeps that.
    C->SetPaintRegion(CreateRectRgn({0, 0, 30, 100}));
    C->IntersectClipRgn(CreateRectRgn({0, 0, 100, 25}));
    EXPECT_EQ(C->ClipRect(), TRect(40, 40, 60, 50));
    C->SelectClipRgn(nullptr);
    EXPECT_FALSE(C->HasClipRgn());
    C->Brush.Color = clLime;
    C->Rectangle(0, 0, 200, 200);
    EXPECT_EQ(At(10, 90), clLime);
    EXPECT_EQ(At(50, 10), Back);
}

TEST_F(CanvasTest, TextStaysUprightAndMeasuresInLogicalUnits)
{
    const QString text = QStringLiteral("Fg7");
    C->Font.Height = -20;
    C->Brush.Style = bsClear;
    C->TextOut(10, 30, text);
    const QImage upright = Image.copy();
    int inked = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            inked += At(x, y) != Back;
    EXPECT_GT(inked, 40);
    const int width = C->TextWidth(text);
    EXPECT_GT(width, 10);

    // The same text through a y-up mapping, reference point at the same pixel.
    Reset(cdRaster);
    Zoom(1, 1, true);
    C->Font.Height = -20;
    C->Brush.Style = bsClear;
    C->TextOut(10, 70, text);
    EXPECT_EQ(Image, upright);

    // At twice the size on the device, a logical unit holds two pixels.
    Reset(cdRaster);
    Zoom(1, 2);
    C->Font.Height = -10;
    EXPECT_NEAR(C->TextWidth(text), width / 2.0, 1.0);
    const TTextMetric tm = C->GetTextMetrics();
    EXPECT_NEAR(tm.Height, tm.Ascent + tm.Descent, 1);  // each rounded on its own
    EXPECT_GT(tm.Descent, 0);

    // A solid brush fills the text cell.
    Reset(cdRaster);
    C->Font.Height = -20;
    C->Brush.Color = clYellow;
    C->TextOut(10, 10, text);
    EXPECT_EQ(At(11, 11), clYellow);
}

TEST_F(CanvasTest, GlyphOutlines)
{
    C->Font.Height = -100;
    TGlyphOutline o;
    ASSERT_TRUE(C->GetGlyphOutline(U'O', TMat2{}, o));
    ASSERT_EQ(o.size(), 2u);  // outer and inner ring
    int curves = 0;
    int top = 0;
    for (const TGlyphContour& contour : o)
        for (const TGlyphCurve& curve : contour.Curves) {
            curves += curve.Kind != TGlyphCurveKind::Line;
            for (const TPointFX& p : curve.Points)
                top = std::max(top, p.y >> 16);
        }
    EXPECT_GT(curves, 4);
    EXPECT_GT(top, 50);  // y points up from the baseline

    ASSERT_TRUE(C->GetGlyphOutline(U' ', TMat2{}, o));
    EXPECT_TRUE(o.empty());

    // The matrix: doubling x widens the glyph.
    auto widest = [](const TGlyphOutline& outline) {
        int w = 0;
        for (const TGlyphContour& contour : outline)
            for (const TGlyphCurve& curve : contour.Curves)
                for (const TPointFX& p : curve.Points)
                    w = std::max(w, p.x >> 16);
        return w;
    };
    TGlyphOutline wide;
    C->GetGlyphOutline(U'H', TMat2{0x20000, 0, 0, 0x10000}, wide);
    C->GetGlyphOutline(U'H', TMat2{}, o);
    EXPECT_NEAR(widest(wide), 2 * widest(o), 2);
}

TEST(GlyphOutlineFromPathTest, SortsPiecesAndDropsTheClosingLine)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.lineTo(10, -10);
    path.quadTo(5, -20, 0, -10);               // Qt stores it raised to a cubic
    path.cubicTo(-5, -10, -5, 0, 0.5, 0);      // a true cubic
    path.lineTo(0, 0);                         // closing line
    const TGlyphOutline o = GlyphOutlineFromPath(path, TMat2{});
    ASSERT_EQ(o.size(), 1u);
    ASSERT_EQ(o[0].Curves.size(), 3u);
    EXPECT_EQ(o[0].Curves[0].Kind, TGlyphCurveKind::Line);
    EXPECT_EQ(o[0].Curves[0].Points.size(), 2u);
    EXPECT_EQ(o[0].Curves[1].Kind, TGlyphCurveKind::QSpline);
    ASSERT_EQ(o[0].Curves[1].Points.size(), 2u);
    EXPECT_EQ(o[0].Curves[1].Points[0].x, 5 << 16);
    EXPECT_EQ(o[0].Curves[1].Points[0].y, 20 << 16);  // y up
    EXPECT_EQ(o[0].Curves[2].Kind, TGlyphCurveKind::CSpline);
    EXPECT_EQ(o[0].Curves[2].Points.size(), 3u);
    EXPECT_EQ(o[0].Curves[2].Points[2].x, 0x8000);  // 0.5
}

TEST_F(CanvasTest, PictureBlits)
{
    // A 4 x 3 picture with marked corners.
    QImage pic(4, 3, QImage::Format_RGB32);
    pic.fill(Qt::gray);
    pic.setPixelColor(0, 0, Qt::red);
    pic.setPixelColor(3, 0, Qt::green);
    pic.setPixelColor(0, 2, Qt::blue);
    pic.setPixelColor(3, 2, Qt::yellow);

    // Parallelogram: the top edge runs right, the left edge leans.
    Zoom(2, 1);
    const TPoint corners[3] = {{40, 40}, {120, 40}, {60, 100}};  // device (20,20) (60,20) (30,50)
    C->PlgBlt(corners, pic, {0, 0, 4, 3});
    EXPECT_EQ(At(20, 20), clRed);
    EXPECT_EQ(At(59, 20), clLime);
    EXPECT_EQ(At(30, 49), clBlue);
    EXPECT_EQ(At(19, 20), Back);

    // With a mask only its white pixels copy.
    Reset(cdRaster);
    QImage mask(4, 3, QImage::Format_RGB32);
    mask.fill(Qt::white);
    mask.setPixelColor(0, 0, Qt::black);
    const TPoint square[3] = {{0, 0}, {40, 0}, {0, 30}};
    C->PlgBlt(square, pic, {0, 0, 4, 3}, &mask);
    EXPECT_EQ(At(5, 5), Back);
    EXPECT_EQ(At(35, 5), clLime);

    // Stretched under a y-up mapping the picture turns upside down.
    Reset(cdRaster);
    Zoom(1, 1, true);
    C->StretchDraw({0, 0, 40, 30}, pic);  // device rows 70..99
    EXPECT_EQ(At(5, 95), clRed);
    EXPECT_EQ(At(5, 75), clBlue);
    C->CopyMode = cmSrcInvert;
    C->StretchDraw({0, 0, 40, 30}, pic);
    EXPECT_EQ(At(5, 95), clBlack);

    // Copying between canvases, and single pixels.
    QImage other(10, 10, QImage::Format_RGB32);
    other.fill(Qt::cyan);
    TCanvas source(&other, cdRaster);
    C->CopyMode = cmSrcCopy;
    C->CopyRect({50, 50, 60, 60}, source, {0, 0, 10, 10});
    EXPECT_EQ(At(55, 45), clAqua);
    C->SetPixel(1, 1, clRed);
    EXPECT_EQ(C->Pixel(1, 1), clRed);
    EXPECT_EQ(At(1, 99), clRed);
    EXPECT_EQ(C->Pixel(1000, 1), TColor(-1));
}

TEST_F(CanvasTest, SmoothFillBlendsEdges)
{
    Reset(cdRaster, clWhite);
    QPainterPath path;
    path.addEllipse(QRectF(10, 10, 60, 60));
    C->FillPathSmooth(path, clBlack);
    EXPECT_EQ(At(40, 40), clBlack);
    int grey = 0;
    for (int x = 0; x < 100; ++x) {
        const TColor c = At(x, 25);
        grey += c != clBlack && c != clWhite;
    }
    EXPECT_GT(grey, 0);
}

// Discs recur by the thousand on a board and are copied from a first one;
// every disc must be the same pixels wherever it stands, symmetric about
// both axes, cut only by the clip and the picture's edge, whatever the pen
// and brush.
TEST(CanvasDiscTest, RepeatedDiscsAreTheSamePixelsWhereverTheyStand)
{
    struct Case {
        int PenWidth;
        TPenStyle Style;
        TBrushStyle Fill;
    };
    const Case cases[] = {{0, psSolid, bsSolid}, {0, psSolid, bsClear}, {3, psSolid, bsSolid},
                          {4, psInsideFrame, bsSolid}, {0, psClear, bsSolid}};
    for (const Case& k : cases)
        for (const bool clipped : {false, true}) {
            const QRect clip(30, 20, 300, 330);
            QImage drawn(360, 360, QImage::Format_RGB32);
            drawn.fill(ToQColor(Back));
            QImage expected = drawn.copy();
            TCanvas c(&drawn, cdRaster);
            if (clipped)
                c.SelectClipRgn(QRegion(clip));
            const auto stift = [&](TCanvas& on) {
                on.Pen = {clRed, k.PenWidth, k.Style, pmCopy};
                on.Brush = {clBlue, k.Fill, {}};
            };
            stift(c);
            const std::string name = "pen " + std::to_string(k.PenWidth) + " style " + std::to_string(k.Style)
                                     + " fill " + std::to_string(k.Fill) + (clipped ? " clipped" : "");
            for (int w = 2; w <= 25; w += 3)
                for (int h = 2; h <= 25; h += 4) {
                    // The disc alone.
                    QImage alone(64, 64, QImage::Format_RGB32);
                    alone.fill(ToQColor(Back));
                    {
                        TCanvas a(&alone, cdRaster);
                        stift(a);
                        a.Ellipse(16, 16, 16 + w, 16 + h);
                    }
                    QRect u;
                    for (int y = 0; y < 64; ++y)
                        for (int x = 0; x < 64; ++x)
                            if (alone.pixel(x, y) != ToQColor(Back).rgb())
                                u |= QRect(x, y, 1, 1);
                    ASSERT_FALSE(u.isEmpty()) << name;
                    for (int y = u.top(); y <= u.bottom(); ++y)
                        for (int x = u.left(); x <= u.right(); ++x) {
                            const bool painted = alone.pixel(x, y) != ToQColor(Back).rgb();
                            ASSERT_EQ(painted, alone.pixel(u.right() - (x - u.left()), y) != ToQColor(Back).rgb())
                                << name << " " << w << "x" << h;
                            ASSERT_EQ(painted, alone.pixel(x, u.bottom() - (y - u.top())) != ToQColor(Back).rgb())
                                << name << " " << w << "x" << h;
                        }
                    // Inside, twice within the same powers of two, across the picture's
                    // left and right edges, across the clip's left edge.
                    for (const QPoint at : {QPoint(40 + 13 * w, 40 + 12 * h), QPoint(136 + h, 136 + w),
                                            QPoint(180 + w, 190 + h), QPoint(-w / 2, 100 + 10 * h),
                                            QPoint(350 - w / 2, 10 * h), QPoint(25 + h, 200 + 5 * w)}) {
                        c.Ellipse(at.x(), at.y(), at.x() + w, at.y() + h);
                        for (int y = u.top(); y <= u.bottom(); ++y)
                            for (int x = u.left(); x <= u.right(); ++x) {
                                const QPoint to = at + QPoint(x - 16, y - 16);
                                const QRgb p = alone.pixel(x, y);
                                if (p == ToQColor(Back).rgb() || !expected.valid(to) || (clipped && !clip.contains(to)))
                                    continue;
                                expected.setPixel(to, p);
                            }
                    }
                }
            EXPECT_EQ(drawn, expected) << name;
        }
}

// Discs up to a few hundred pixels across (holes and wire ends at the
// largest zooms) are copied from a first one as the small ones are; they
// must be the pixels the rows give when drawn straight onto the picture. A
// painter that does not compose plainly draws them row by row.
TEST(CanvasDiscTest, LargeDiscsCopyAsTheRowsDrawThem)
{
    struct Stift {
        int Width;
        TPenStyle Style;
        TBrushStyle Fill;
        TColor Color, BrushColor;
    };
    const TColor loch = RGBColor(0xEC, 0xE9, 0xD8);
    const Stift stifte[] = {{0, psSolid, bsSolid, clSilver, loch}, {0, psSolid, bsClear, clRed, clBlue},
                            {5, psSolid, bsSolid, clRed, clBlue}, {9, psInsideFrame, bsSolid, clSilver, clBlue},
                            {0, psClear, bsSolid, clRed, loch}};
    const QSize groessen[] = {{65, 65}, {66, 81}, {97, 97}, {123, 123}, {140, 128}, {201, 150}, {256, 256}, {255, 101}};
    const QRect clip(0, 0, 820, 600);
    // Board-like mappings: pixel for unit, and 13 units to 16 pixels upside down.
    for (const bool brett : {false, true})
        for (const Stift& k : stifte) {
            const std::string name = std::string(brett ? "board mapping" : "pixels") + ", pen "
                                     + std::to_string(k.Width) + " style " + std::to_string(k.Style) + " fill "
                                     + std::to_string(k.Fill);
            std::array<QImage, 2> bilder;
            for (const bool zeilen : {false, true}) {
                QImage& bild = bilder[zeilen];
                bild = QImage(900, 700, QImage::Format_RGB32);
                bild.fill(ToQColor(Back));
                TCanvas c(&bild, cdRaster);
                if (brett) {
                    c.Mapping.SetMapMode(MM_ANISOTROPIC);
                    c.Mapping.SetWindowExt(13, 13);
                    c.Mapping.SetViewportExt(16, -16);
                    c.Mapping.SetWindowOrg(0, 700 * 13 / 16);
                }
                c.SelectClipRgn(QRegion(clip));
                c.Pen = {k.Color, k.Width, k.Style, pmCopy};
                c.Brush = {k.BrushColor, k.Fill, {}};
                for (int n = 0; n < int(std::size(groessen)); ++n) {
                    const QSize g = groessen[n];
                    // Inside; across the left, top and bottom edges; across the clip's right edge.
                    for (const QPoint at : {QPoint(40 + 95 * n, 60 + 60 * n), QPoint(-g.width() / 3, 150 + 60 * n),
                                            QPoint(100 + 80 * n, -g.height() / 2), QPoint(60 * n, 700 - g.height() / 3),
                                            QPoint(820 - g.width() / 2, 40 + 70 * n)}) {
                        if (zeilen)
                            c.Painter().setCompositionMode(QPainter::CompositionMode_Source);
                        c.Ellipse(at.x(), at.y(), at.x() + g.width(), at.y() + g.height());
                    }
                }
            }
            EXPECT_EQ(bilder[0], bilder[1]) << name;
            QImage leer(bilder[0].size(), QImage::Format_RGB32);
            leer.fill(ToQColor(Back));
            EXPECT_NE(bilder[0], leer) << name;
            EXPECT_EQ(bilder[0].copy(820, 0, 80, 700), leer.copy(820, 0, 80, 700)) << name << ": past the clip";
        }
}

}  // namespace
