// Board geometry, unit conversions and the lenient number reader.
#include <gtest/gtest.h>

#include <numbers>

#include "foundation/Publics.h"

namespace {

constexpr double Pi = std::numbers::pi;

struct AngleCase {
    TPoint From, To;
    double Expected;
};

// Angles run from 0 up to below 2pi with y pointing down, so (0,-10) is pi/2 and (0,10) is 3pi/2.
// Two equal points give pi.
TEST(Geometry, PointAngleCoversAxesQuadrantsAndEqualPoints)
{
    const AngleCase cases[] = {
        {{0, 0}, {10, 0}, 0},
        {{0, 0}, {0, -10}, Pi / 2},
        {{0, 0}, {-10, 0}, Pi},
        {{0, 0}, {0, 10}, 3 * Pi / 2},
        {{5, 5}, {5, 5}, Pi},
        {{0, 0}, {10, -10}, Pi / 4},
        {{0, 0}, {-10, -10}, 3 * Pi / 4},
        {{0, 0}, {-10, 10}, 5 * Pi / 4},
        {{0, 0}, {10, 10}, 7 * Pi / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PointAngle(c.From, c.To), c.Expected, 1e-12) << c.To.X << "," << c.To.Y;
}

TEST(Geometry, LineAndBetweenAnglesFold)
{
    // LineAngle gives pi for a line along +x, pi/2 for one along +y and 3pi/4 for the diagonal
    // (10,10).
    EXPECT_NEAR(LineAngle({0, 0}, {10, 0}), Pi, 1e-12);
    EXPECT_NEAR(LineAngle({0, 0}, {0, 10}), Pi / 2, 1e-12);
    EXPECT_NEAR(LineAngle({0, 0}, {10, 10}), 3 * Pi / 4, 1e-12);
    // From 3pi/2 to 0 the second angle wraps once: pi/2.
    EXPECT_NEAR(AngleBetween({0, 0}, {0, 10}, {0, 0}, {10, 0}), Pi / 2, 1e-12);
    // In the other order the result is 3pi/2, so AngleBetween depends on the order of the two
    // lines.
    EXPECT_NEAR(AngleBetween({0, 0}, {10, 0}, {0, 0}, {0, 10}), 3 * Pi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(AngleBetween({0, 0}, {1, 0}, {0, 0}, {1, 0}), 0);
}

TEST(Geometry, DistanceIsRoundedAndPointsMoveAsSpecified)
{
    // The distance is rounded to an integer: sqrt(2), about 1.414, gives 1, and 3-4-5 gives
    // exactly 5.
    EXPECT_EQ(PointDistance({0, 0}, {1, 1}), 1);
    EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5);
    EXPECT_EQ(PointDistance({7, 7}, {7, 7}), 0);

    struct RotateCase {
        TPoint P, C;
        double Angle;
        TPoint Expected;
    };
    // A positive angle turns counterclockwise on screen: (10,0) by pi/2 about the origin lands on
    // (0,-10), and an angle of 0 leaves the point where it is.
    const RotateCase rotations[] = {
        {{10, 0}, {0, 0}, Pi / 2, {0, -10}},
        {{1, 1}, {0, 0}, Pi / 2, {1, -1}},  // radius rounded to 1 first
        {{10, 0}, {0, 0}, Pi, {-10, 0}},
        {{13, 7}, {3, 7}, -Pi / 2, {3, 17}},
        {{123, -45}, {9, 9}, 0, {123, -45}},
    };
    for (const auto& r : rotations) {
        TPoint out;
        RotatePoint(r.P, r.C, out, r.Angle);
        EXPECT_EQ(out, r.Expected) << r.P.X << "," << r.P.Y << " by " << r.Angle;
    }

    TPoint out;
    // The first factor scales x and the second scales y: x = 10 + 5 * 0.5 = 12.5, and y has no
    // offset, so the factor 3 does not change it.
    ScalePointAbout({15, 10}, {10, 10}, out, 0.5L, 3);
    EXPECT_EQ(out, TPoint(12, 10));  // 12.5 ties to even
    ScalePointAbout({13, 11}, {10, 10}, out, 0.5L, 2.5L);
    EXPECT_EQ(out, TPoint(12, 12));  // 11.5 -> 12, 12.5 -> 12
    // Halves are cut toward zero: -1.5 gives -1 and 1.5 gives 1.
    MidPoint({0, 0}, {-3, 3}, out);
    EXPECT_EQ(out, TPoint(-1, 1));
    // The sum of the two x values would not fit in an int, yet the midpoint comes out as 0, and 5
    // / 2 gives 2.
    MidPoint({-2147483000, 0}, {2147483000, 5}, out);
    EXPECT_EQ(out, TPoint(0, 2));
    EXPECT_TRUE(SamePoint({1, 2}, {1, 2}));
    EXPECT_FALSE(SamePoint({1, 2}, {2, 1}));
}

// Bounds grow point by point from an empty start, with a margin when asked.
TEST(Geometry, BoundsTakeInEachPoint)
{
    // Left and top start above right and bottom, so the first point included sets all four sides.
    TRect r(100000, 100000, -100000, -100000);
    IncludePoint(r, {5, -7});
    EXPECT_EQ(r, TRect(5, -7, 5, -7));
    IncludePoint(r, {-3, 20});
    IncludePoint(r, {1, 1});
    EXPECT_EQ(r, TRect(-3, -7, 5, 20));
    // The margin widens the box only where the point with its margin reaches past it: 10 + 4 gives
    // right 14, while -4 and 4 stay inside top -7 and bottom 20.
    IncludePoint(r, {10, 0}, 4);
    EXPECT_EQ(r, TRect(-3, -7, 14, 20));
}

TEST(Geometry, RectanglesAreOrderedAndNeverFlat)
{
    struct Case {
        TRect In, Expected;
    };
    // Swapped sides are put in order, and a side with zero width or height is widened by 1 in each
    // direction, so (5,5,5,5) becomes (4,4,6,6).
    const Case cases[] = {
        {{5, 5, 5, 5}, {4, 4, 6, 6}},
        {{10, 0, 0, 10}, {0, 0, 10, 10}},
        {{0, 10, 10, 0}, {0, 0, 10, 10}},
        {{3, 8, 3, 1}, {2, 1, 4, 8}},
    };
    for (const auto& c : cases) {
        TRect r = c.In;
        NormalizeRect(r);
        EXPECT_EQ(r, c.Expected);
    }
    const TRect in(10, 0, 0, 0);
    TRect out;
    // (10,0,0,0) is first ordered and unflattened to (0,-1,10,1), then grown by 3 on every side;
    // the input rect is left unchanged.
    InflatedRect(in, 3, out);
    EXPECT_EQ(out, TRect(-3, -4, 13, 4));
    EXPECT_EQ(in, TRect(10, 0, 0, 0));
}

TEST(Geometry, UnitConversions)
{
    EXPECT_NEAR(double(DegreesToRadians(180)), Pi, 1e-15);
    EXPECT_NEAR(double(InchToMM(2)), 50.8, 1e-12);
    EXPECT_NEAR(double(MMToInch(50.8L)), 2, 1e-15);
    // Four grid steps of 2.54 mm give 10.16 mm.
    EXPECT_NEAR(double(GridToMM(4, 2.54L)), 10.16, 1e-12);
    EXPECT_NEAR(double(MMToGrid(10.16L, 2.54L)), 4, 1e-15);
}

TEST(Geometry, StrToFloatLenientReadsTheLeadingNumber)
{
    struct Case {
        const char* Text;
        double Expected;
    };
    // A comma and a point both work as the decimal separator, text after the number is ignored,
    // and an empty or non-numeric text gives 0. A lowercase e ends the number, so "1e3" reads as
    // 1.
    const Case cases[] = {
        {"", 0},         {"abc", 0},        {"4,07", 4.07},      {"4.07", 4.07},
        {"-1,5E2", -150}, {"12,5 mm", 12.5}, {"1e3", 1},          {"1.5.3", 15},
        {"-3-4", 3},     {"+7", 7},         {"2E-1", 0.2},       {"1,5E", 15},
        {"-", 0},        {",5", 0.5},       {"3.", 3},           {"1E5E2", 15},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(double(StrToFloatLenient(QString::fromLatin1(c.Text))), c.Expected, 1e-12) << c.Text;
}

}  // namespace
