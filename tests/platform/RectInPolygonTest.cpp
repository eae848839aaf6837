// Whether a rectangle meets a polygon's region, asked without building the
// region, answers as the region does.
#include "platform/GdiMapping.h"

#include <QtGui/QRegion>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

TEST(RectInPolygonTest, AnswersAsTheRegion)
{
    std::mt19937 zufall(42);
    std::uniform_int_distribution<int32_t> ort(-40, 140), groesse(1, 60), ecken(3, 8);
    for (int fall = 0; fall < 3000; ++fall) {
        std::vector<TPoint> polygon(size_t(ecken(zufall)));
        for (TPoint& p : polygon)
            p = {ort(zufall), ort(zufall)};
        const TPolyFillMode mode = fall % 2 ? WINDING : ALTERNATE;
        const QRegion region = CreatePolygonRgn(polygon, mode);
        const int32_t x = ort(zufall), y = ort(zufall);
        const TRect r{x, y, x + groesse(zufall), y + groesse(zufall)};
        ASSERT_EQ(RectInPolygonRgn(polygon, mode, r), RectInRegion(region, r)) << "case " << fall;
    }
}

TEST(RectInPolygonTest, ThinAndDegenerateCases)
{
    const std::vector<TPoint> hexagon = {{10, 0}, {0, 10}, {10, 20}, {90, 20}, {100, 10}, {90, 0}, {10, 0}};
    const struct {
        TRect R;
        bool Trifft;
    } faelle[] = {
        {{50, 10, 51, 11}, true},     // one pixel inside
        {{-5, -5, 0, 0}, false},      // beside a corner
        {{100, 0, 120, 20}, false},   // right of the rightmost pixel
        {{99, 9, 101, 11}, true},     // across the tip
        {{0, 20, 100, 30}, false},    // below: the bottom row is not the region's
        {{50, 10, 50, 20}, false},    // empty
        {{-100, -100, 300, 300}, true},  // around it all
    };
    for (const auto& f : faelle)
        EXPECT_EQ(RectInPolygonRgn(hexagon, WINDING, f.R), f.Trifft)
            << f.R.Left << "," << f.R.Top << "," << f.R.Right << "," << f.R.Bottom;
    EXPECT_FALSE(RectInPolygonRgn(std::vector<TPoint>{{0, 0}, {10, 10}}, WINDING, {0, 0, 10, 10}));
}

} // namespace
