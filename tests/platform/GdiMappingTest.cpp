#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "platform/GdiMapping.h"

namespace {

// The board's mapping: window extent round(254 / zoom), viewport 16, the
// solder side flipped about the board's height.
GdiMapping BoardMapping(int windowExt, bool solderSide, int height = 10000, TPoint scroll = {0, 0})
{
    GdiMapping m;
    m.SetMapMode(MM_ANISOTROPIC);
    m.SetWindowExt(windowExt, windowExt);
    m.SetViewportExt(16, solderSide ? -16 : 16);
    m.SetWindowOrg(0, solderSide ? height : 0);
    m.SetViewportOrg(-scroll.X, -scroll.Y);
    return m;
}

TEST(GdiMappingTest, ModesAndExtents)
{
    TDeviceCaps caps;
    caps.HorzRes = 960;
    caps.VertRes = 480;  // 254 x 127 mm at 96 dpi
    GdiMapping m(caps);
    EXPECT_EQ(m.MapMode(), MM_TEXT);
    m.SetWindowOrg(10, 20);
    m.SetViewportOrg(1, 2);
    EXPECT_TRUE(m.SetWindowExt(5, 5));  // accepted but ignored under MM_TEXT
    EXPECT_EQ(m.WindowExt(), TPoint(1, 1));
    EXPECT_EQ(m.LPtoDP({15, 25}), TPoint(6, 7));

    // Isotropic starts from 0.1 mm units with y up; origins stay.
    m.SetMapMode(MM_ISOTROPIC);
    EXPECT_EQ(m.WindowExt(), TPoint(2540, 1270));
    EXPECT_EQ(m.ViewportExt(), TPoint(960, -480));
    EXPECT_EQ(m.WindowOrg(), TPoint(10, 20));
    EXPECT_FALSE(m.SetWindowExt(0, 7));
    EXPECT_EQ(m.WindowExt(), TPoint(2540, 1270));

    // Anisotropic keeps what is in force; MM_TEXT resets to one to one.
    m.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(m.ViewportExt(), TPoint(960, -480));
    m.SetMapMode(MM_TEXT);
    EXPECT_EQ(m.WindowExt(), TPoint(1, 1));
    EXPECT_EQ(m.ViewportExt(), TPoint(1, 1));
    m.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(m.ViewportExt(), TPoint(1, 1));
}

// GDI scales with MulDiv, which rounds halves away from zero (not to even):
// 0.5 -> 1, -0.5 -> -1, 1.5 -> 2. Flipping an axis therefore only changes the
// sign of every result, so a solder-side picture is the exact mirror image.
TEST(GdiMappingTest, ScalingRoundsHalvesAwayFromZero)
{
    struct Case {
        int32_t logical, viewportExt, device;
    } cases[] = {{1, 1, 1}, {3, 1, 2}, {-1, 1, -1}, {-3, 1, -2}, {2, 1, 1}, {0, 1, 0},
                 {1, -1, -1}, {3, -1, -2}, {-1, -1, 1}, {-3, -1, 2}};
    for (const Case& c : cases) {
        GdiMapping m;
        m.SetMapMode(MM_ANISOTROPIC);
        m.SetWindowExt(2, 2);
        m.SetViewportExt(c.viewportExt, c.viewportExt);
        EXPECT_EQ(m.LPtoDP({c.logical, c.logical}), TPoint(c.device, c.device))
            << c.logical << " over viewport " << c.viewportExt;
    }
    GdiMapping m;
    m.SetMapMode(MM_ANISOTROPIC);
    m.SetWindowExt(1, 1);
    m.SetViewportExt(2, 2);
    EXPECT_EQ(m.DPtoLP({3, -3}), TPoint(2, -2));  // 1.5 and -1.5
    // Extreme coordinates, extents and origins: exact, then saturated.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    struct Extreme {
        int32_t point, windowOrg, windowExt, viewportExt, device;
    } extremes[] = {{hi, 0, hi, hi, hi},           {lo, 0, lo, lo, lo},          {lo, 0, hi, hi, lo},
                    {hi, lo, 2, 1, hi},            {lo, hi, 2, 1, lo},           {hi, lo, 4, 1, 1073741824},
                    {-3, hi, 2, -1, 1073741825},   {hi, 0, 1, 2, hi},            {lo, 0, 1, 2, lo}};
    for (const Extreme& e : extremes) {
        GdiMapping x;
        x.SetMapMode(MM_ANISOTROPIC);
        x.SetWindowExt(e.windowExt, e.windowExt);
        x.SetViewportExt(e.viewportExt, e.viewportExt);
        x.SetWindowOrg(e.windowOrg, e.windowOrg);
        EXPECT_EQ(x.LPtoDP({e.point, e.point}), TPoint(e.device, e.device)) << e.point << " from " << e.windowOrg;
    }
}

TEST(GdiMappingTest, BoardMappingPlacesHolesAndFlipsTheSolderSide)
{
    // Zoom 1: one hole pitch is exactly 16 pixels.
    EXPECT_EQ(BoardMapping(254, false).LPtoDP({254, 508}), TPoint(16, 32));
    // Zoom 3 (extent 85): a pitch is 47 or 48 pixels depending on position.
    const GdiMapping z3 = BoardMapping(85, false);
    std::vector<int> pitches;
    for (int i = 0; i < 6; ++i)
        pitches.push_back(z3.LPtoDP({254 * (i + 1), 0}).X - z3.LPtoDP({254 * i, 0}).X);
    EXPECT_NE(std::find(pitches.begin(), pitches.end(), 47), pitches.end());
    EXPECT_NE(std::find(pitches.begin(), pitches.end(), 48), pitches.end());
    // Solder side: the top edge lands at the bottom, x keeps its direction,
    // and the scroll offset moves both.
    const GdiMapping solder = BoardMapping(254, true, 10000, {5, 7});
    EXPECT_EQ(solder.LPtoDP({254, 0}), TPoint(16 - 5, 630 - 7));
    EXPECT_EQ(solder.LPtoDP({254, 10000}), TPoint(16 - 5, -7));
    // Mirror image of the component side to the pixel.
    const GdiMapping front = BoardMapping(85, false);
    const GdiMapping back = BoardMapping(85, true, 0);
    for (int y : {0, 1, 3, 127, 254, 1000, 9999})
        EXPECT_EQ(back.LPtoDP({y, y}).Y, -front.LPtoDP({y, y}).Y) << y;
}

TEST(GdiMappingTest, RoundTrips)
{
    for (const int ext : {254, 85, 13}) {
        for (const bool solder : {false, true}) {
            const GdiMapping m = BoardMapping(ext, solder, 10000, {40, 40});
            const int slack = (ext + 31) / 32;  // half a pixel in board units
            for (int v = -600; v <= 12000; v += 997) {
                const TPoint back = m.DPtoLP(m.LPtoDP({v, v}));
                EXPECT_LE(std::abs(back.X - v), slack) << ext << " " << v;
                EXPECT_LE(std::abs(back.Y - v), slack) << ext << " " << v;
            }
            if (ext < 16)
                continue;
            // A pixel spans whole units: pixels come back exactly.
            for (int d = -50; d <= 700; d += 37)
                EXPECT_EQ(m.LPtoDP(m.DPtoLP({d, d})), TPoint(d, d)) << ext << " " << d;
        }
    }
}

TEST(GdiMappingTest, IsotropicKeepsUnitsSquare)
{
    struct Case {
        double dpiX, dpiY;
        TPoint windowExt, viewportExt, expected;
    } cases[] = {
        {96, 96, {100, 100}, {200, 100}, {100, 100}},   // x shrinks to y's scale
        {96, 96, {100, 100}, {200, -50}, {50, -50}},    // signs are kept
        {96, 96, {100, 100}, {100, 300}, {100, 100}},   // y shrinks
        {600, 300, {100, 100}, {600, 600}, {600, 300}}, // equal length on paper, not in pixels
        {96, 96, {1000, 1}, {1, 1000}, {1, 1}},         // never shrinks to zero
    };
    for (const Case& c : cases) {
        TDeviceCaps caps;
        caps.DpiX = c.dpiX;
        caps.DpiY = c.dpiY;
        GdiMapping m(caps);
        m.SetMapMode(MM_ISOTROPIC);
        m.SetWindowExt(c.windowExt.X, c.windowExt.Y);
        m.SetViewportExt(c.viewportExt.X, c.viewportExt.Y);
        EXPECT_EQ(m.ViewportExt(), c.expected) << c.viewportExt.X << "x" << c.viewportExt.Y;
    }
}

TEST(GdiMappingTest, LengthsTransformAndPolygonRegion)
{
    const GdiMapping m = BoardMapping(85, true);
    // "The logical length of 5 device pixels", the same on either side.
    EXPECT_EQ(m.LengthDPtoLP(5), 27);
    EXPECT_EQ(BoardMapping(85, false).LengthDPtoLP(5), 27);
    EXPECT_EQ(m.LengthLPtoDP(50), 9);
    EXPECT_EQ(m.HeightLPtoDP(220), 41);

    const QTransform t = m.Transform();
    for (int v = 0; v < 10000; v += 777) {
        const QPointF exact = t.map(QPointF(v, 3 * v));
        const TPoint rounded = m.LPtoDP({v, 3 * v});
        EXPECT_LE(std::abs(exact.x() - rounded.X), 0.5);
        EXPECT_LE(std::abs(exact.y() - rounded.Y), 0.5);
    }

    // A logical square near the board's top lands near the bottom of the picture.
    const TPoint square[] = {{0, 0}, {2540, 0}, {2540, 2540}, {0, 2540}};
    const QRegion r = BoardMapping(254, true).PolygonRgn(square, WINDING);
    EXPECT_TRUE(PtInRegion(r, {80, 600}));
    EXPECT_FALSE(PtInRegion(r, {80, 20}));
}

TEST(GdiMappingTest, DeviceRegions)
{
    const QRegion rect = CreateRectRgn({20, 20, 10, 10});  // reordered
    EXPECT_TRUE(PtInRegion(rect, {10, 10}));
    EXPECT_TRUE(PtInRegion(rect, {19, 19}));
    EXPECT_FALSE(PtInRegion(rect, {20, 15}));  // right and bottom exclusive
    EXPECT_FALSE(PtInRegion(rect, {15, 20}));
    EXPECT_TRUE(RectInRegion(rect, {19, 19, 30, 30}));
    EXPECT_FALSE(RectInRegion(rect, {20, 20, 30, 30}));

    const QRegion ellipse = CreateEllipticRgn({0, 0, 40, 20});
    EXPECT_TRUE(PtInRegion(ellipse, {20, 10}));
    EXPECT_FALSE(PtInRegion(ellipse, {1, 1}));

    // A pentagram: its middle is covered twice, so only winding fills it.
    std::vector<TPoint> star;
    for (int k = 0; k < 5; ++k) {
        const double a = (-90 + 144 * k) * M_PI / 180;
        star.push_back({int(std::lround(50 + 40 * std::cos(a))), int(std::lround(50 + 40 * std::sin(a)))});
    }
    EXPECT_TRUE(PtInRegion(CreatePolygonRgn(star, WINDING), {50, 50}));
    EXPECT_FALSE(PtInRegion(CreatePolygonRgn(star, ALTERNATE), {50, 50}));
    EXPECT_TRUE(PtInRegion(CreatePolygonRgn(star, ALTERNATE), {50, 20}));  // a tip
    EXPECT_TRUE(CreatePolygonRgn(std::vector<TPoint>{{0, 0}, {5, 5}}, WINDING).isEmpty());
}

// The point test without a region answers as the region does on every pixel
// around each shape: edges, corners and inside, at several zooms and both
// sides, in both fill modes.
TEST(GdiMappingTest, PointInPolygonAnswersAsItsRegion)
{
    using Form = std::vector<TPoint>;
    std::vector<Form> formen = {
        {{100, 200}, {900, 200}, {900, 500}, {100, 500}},               // a strip
        {{100, 200}, {900, 200}, {900, 500}, {100, 500}, {100, 200}},   // closed again
        {{900, 500}, {900, 200}, {100, 200}, {100, 500}},               // other way round
        {{100, 200}, {100, 500}, {900, 500}, {900, 200}, {100, 200}},
        {{100, 200}, {900, 200}, {900, 200}, {100, 200}},               // no height
        {{100, 200}, {900, 200}, {900, 500}, {100, 500}, {300, 300}},   // five corners
        {{100, 200}, {900, 500}, {900, 200}, {100, 500}},               // crossed
        {{150, 190}, {130, 170}, {110, 190}, {610, 690}, {630, 710}, {650, 690}, {150, 190}},  // a segment
        {{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 700}, {0, 700}},  // concave
        {{0, 0}, {700, 100}, {300, 650}},
        {{0, 0}, {50, 0}, {50, 30}},                                     // narrower than a pixel
        // Wire segments: flat, upright, steep, shallow, short.
        {{200, 348}, {152, 300}, {200, 252}, {900, 252}, {948, 300}, {900, 348}, {200, 348}},
        {{152, 200}, {200, 152}, {248, 200}, {248, 900}, {200, 948}, {152, 900}, {152, 200}},
        {{254, 93}, {287, 34}, {346, 67}, {546, 767}, {513, 826}, {454, 793}, {254, 93}},
        {{117, 745}, {55, 717}, {83, 655}, {883, 355}, {945, 383}, {917, 445}, {117, 745}},
        {{491, 518}, {482, 491}, {509, 482}, {519, 487}, {528, 514}, {501, 523}, {491, 518}},
    };
    Form stern;  // covered twice in the middle
    for (int k = 0; k < 5; ++k) {
        const double a = (-90 + 144 * k) * M_PI / 180;
        stern.push_back({int(std::lround(500 + 400 * std::cos(a))), int(std::lround(500 + 400 * std::sin(a)))});
    }
    formen.push_back(stern);
    int innen = 0;
    for (const int fenster : {762, 254, 85})
        for (const bool loetSeite : {false, true}) {
            const GdiMapping m = BoardMapping(fenster, loetSeite, 1000, {3, 5});
            for (const Form& form : formen) {
                const Form geraet = m.LPtoDP(form);
                TRect box{geraet[0].X, geraet[0].Y, geraet[0].X, geraet[0].Y};
                for (const TPoint& q : geraet)
                    box = {std::min(box.Left, q.X), std::min(box.Top, q.Y), std::max(box.Right, q.X),
                           std::max(box.Bottom, q.Y)};
                for (const TPolyFillMode modus : {WINDING, ALTERNATE}) {
                    const QRegion region = CreatePolygonRgn(geraet, modus);
                    for (int y = box.Top - 2; y <= box.Bottom + 2; ++y)
                        for (int x = box.Left - 2; x <= box.Right + 2; ++x) {
                            const bool erwartet = PtInRegion(region, {x, y});
                            innen += erwartet;
                            ASSERT_EQ(PtInPolygonRgn(geraet, modus, {x, y}), erwartet)
                                << "shape " << (&form - formen.data()) << " window " << fenster << " solder side "
                                << loetSeite << " mode " << int(modus) << " at " << x << "," << y;
                        }
                }
            }
        }
    EXPECT_GT(innen, 1000);
}

// Random shapes with crossings, doubled corners, flat and steep edges: on
// every pixel of small ones, and on whole rows of large ones.
TEST(GdiMappingTest, PointInPolygonAnswersAsItsRegionOnRandomShapes)
{
    std::mt19937 zufall(18);
    const auto form = [&](int spanne, int raster) {
        std::vector<TPoint> f(std::uniform_int_distribution<size_t>(3, 9)(zufall));
        std::uniform_int_distribution<int> wert(-spanne / raster, spanne / raster);
        for (TPoint& q : f)
            q = {wert(zufall) * raster, wert(zufall) * raster};
        return f;
    };
    // The region's rows from its rectangles: asking it pixel by pixel takes
    // as long as it has rectangles.
    const auto vergleiche = [](const std::vector<TPoint>& f, TPolyFillMode modus, int x0, int x1,
                               const std::vector<int>& zeilen) {
        const QRegion region = CreatePolygonRgn(f, modus);
        for (const int y : zeilen) {
            std::vector<bool> innen(size_t(x1 - x0 + 1));
            for (const QRect& r : region.intersected(QRect(x0, y, x1 - x0 + 1, 1)))
                for (int x = r.left(); x <= r.right(); ++x)
                    innen[size_t(x - x0)] = true;
            for (int x = x0; x <= x1; ++x)
                if (PtInPolygonRgn(f, modus, {x, y}) != innen[size_t(x - x0)])
                    return ::testing::AssertionFailure() << "mode " << int(modus) << " at " << x << "," << y;
        }
        return ::testing::AssertionSuccess();
    };
    std::vector<int> alleZeilen(65);
    std::iota(alleZeilen.begin(), alleZeilen.end(), -32);
    for (int i = 0; i < 300; ++i) {
        const std::vector<TPoint> f = form(30, i % 2 ? 1 : 6);
        for (const TPolyFillMode modus : {WINDING, ALTERNATE})
            ASSERT_TRUE(vergleiche(f, modus, -32, 32, alleZeilen)) << "shape " << i;
    }
    std::uniform_int_distribution<int> zeile(-800, 800);
    for (int i = 0; i < 16; ++i) {
        const std::vector<TPoint> f = form(800, 1);
        const std::vector<int> zeilen{zeile(zufall), zeile(zufall), zeile(zufall), zeile(zufall)};
        for (const TPolyFillMode modus : {WINDING, ALTERNATE})
            ASSERT_TRUE(vergleiche(f, modus, -802, 802, zeilen)) << "large shape " << i;
    }
}

}  // namespace
