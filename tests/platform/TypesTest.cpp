/*
 * Checks the platform value helpers: rectangle tests and arithmetic, rounding of Extended to
 * integers, MulDiv, and the ten-byte encoding of Extended values. Rectangles hold Left and Top but
 * not Right and Bottom, and empty or inverted ones count as holding nothing; rounding must give
 * the same result in every FPU rounding mode and saturate at the integer limits. Encode and Decode
 * wrap ExtendedToBytes and ExtendedFromBytes so that byte patterns compare as QByteArray, and Hex
 * turns the spaced hex strings into bytes.
 */
#include "platform/Types.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();

// Writes the ten bytes into a local array and returns them as a QByteArray of exactly ten bytes.
QByteArray Encode(Extended v)
{
    uint8_t bytes[10];
    ExtendedToBytes(v, bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), 10);
}

Extended Decode(const QByteArray& bytes)
{
    return ExtendedFromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()));
}
} // namespace

// The edges Left 10 and Top 20 are inside, while Right 30 and Bottom 40 are outside, so (29,39) is
// the last inside point.
TEST(Rects, PointsOnTheEdges)
{
    const TRect r(10, 20, 30, 40);
    const struct {
        TPoint p;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{29, 39}, true}, {{30, 20}, false}, {{10, 40}, false}, {{9, 25}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(PtInRect(r, c.p), c.inside) << c.p.X << "," << c.p.Y;
    EXPECT_FALSE(PtInRect(TRect(30, 40, 10, 20), {20, 30})) << "an inverted rectangle holds nothing";
}

TEST(Rects, IntersectAndUnion)
{
    const struct {
        TRect a, b;
        bool meets;
        TRect intersection;
        TRect unionRect;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {}, {0, 0, 20, 10}},      // touching edges do not meet
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false, {}, {0, 0, 30, 30}},
        {{0, 0, 10, 10}, {3, 3, 3, 8}, false, {}, {0, 0, 10, 10}},         // an empty one does not count
        {{5, 5, 5, 5}, {1, 2, 3, 4}, false, {}, {1, 2, 3, 4}},
        {{10, 10, 0, 0}, {0, 0, 10, 10}, false, {}, {0, 0, 10, 10}},       // inverted counts as empty
    };
    for (const auto& c : cases) {
        // dst starts non-empty, so each case also checks that a miss overwrites it with an empty
        // TRect.
        TRect dst(7, 7, 7, 7);
        EXPECT_EQ(IntersectRect(dst, c.a, c.b), c.meets);
        EXPECT_EQ(dst, c.intersection);
        TRect u;
        EXPECT_TRUE(UnionRect(u, c.a, c.b));
        EXPECT_EQ(u, c.unionRect);
    }
    // Union skips empty operands; with both empty it returns false and the empty rectangle,
    // replacing u.
    TRect u(1, 1, 2, 2);
    EXPECT_FALSE(UnionRect(u, TRect(), TRect(4, 4, 4, 9)));
    EXPECT_EQ(u, TRect());
}

TEST(Rects, MovingGrowingAndComparing)
{
    TRect r(10, 20, 30, 40);
    OffsetRect(r, -5, 5);
    EXPECT_EQ(r, TRect(5, 25, 25, 45));
    // InflateRect moves each side outward by dx and dy: (5,25,25,45) grown by 2 and -3 gives
    // (3,28,27,42), width 24 and height 14.
    InflateRect(r, 2, -3);
    EXPECT_EQ(r, TRect(3, 28, 27, 42));
    EXPECT_EQ(r.Width(), 24);
    EXPECT_EQ(r.Height(), 14);
    EXPECT_TRUE(EqualRect(r, TRect(TPoint(3, 28), TPoint(27, 42))));
    EXPECT_FALSE(EqualRect(r, TRect(3, 28, 27, 43)));
    EXPECT_TRUE(IsRectEmpty(TRect(0, 0, 0, 5)));
    EXPECT_TRUE(IsRectEmpty(TRect(0, 5, 5, 4)));
    EXPECT_FALSE(IsRectEmpty(TRect(0, 0, 1, 1)));

    // Coordinates from a file may sit at the ends of the range: wrap, never trap.
    TRect far(IntMax - 1, 0, IntMax, 1);
    // IntMax minus 1, plus 2, wraps to IntMin.
    OffsetRect(far, 2, 0);
    EXPECT_EQ(far.Left, IntMin);
    // Width is Right minus Left: IntMax minus IntMin wraps to -1.
    EXPECT_EQ(TRect(IntMin, 0, IntMax, 0).Width(), -1);
}

TEST(Round, TiesGoToEvenAndLargeValuesSaturate)
{
    // Ties go to the even neighbour: 2.5 gives 2 and -3.5 gives -4, while -2.6 is no tie and gives
    // -3. Round must equal Round64's value clamped to the 32-bit range.
    const struct {
        Extended x;
        int64_t expected;
    } cases[] = {
        {0.5L, 0},   {1.5L, 2},   {2.5L, 2},   {-2.5L, -2},   {-3.5L, -4},   {-2.6L, -3},
        {0.49999999999999999L, 0}, {101.6L, 102}, {-0.5L, 0},  {1e9L + 0.5L, 1000000000},
        {4503599627370496.5L, 4503599627370496}, // 2^52 + 0.5: exact in Extended
    };
    // The same whatever rounding mode the FPU was left in.
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const auto& c : cases) {
            EXPECT_EQ(Round64(c.x), c.expected) << double(c.x) << " mode " << mode;
            EXPECT_EQ(Round(c.x), int32_t(std::clamp<int64_t>(c.expected, IntMin, IntMax))) << double(c.x);
        }
        EXPECT_EQ(Trunc(-2.9L), -2) << mode;
    }
    // Puts back the usual mode so later tests run under round-to-nearest.
    std::fesetround(FE_TONEAREST);
    // Values past the 32-bit range saturate at IntMax or IntMin; 2147483647.5 ties to an even
    // value above IntMax and so also saturates; infinity saturates and NaN gives 0.
    EXPECT_EQ(Round(3e9L), IntMax);
    EXPECT_EQ(Round(-3e9L), IntMin);
    EXPECT_EQ(Round(2147483647.5L), IntMax);
    EXPECT_EQ(Round64(1e30L), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Round(std::numeric_limits<Extended>::infinity()), IntMax);
    EXPECT_EQ(Round(std::numeric_limits<Extended>::quiet_NaN()), 0);
}

TEST(Round, TruncGoesTowardZero)
{
    EXPECT_EQ(Trunc(2.9L), 2);
    EXPECT_EQ(Trunc(-2.9L), -2);
    EXPECT_EQ(Trunc(-0.1L), 0);
    EXPECT_EQ(Trunc(1e12L), IntMax);
    EXPECT_EQ(Trunc(-1e12L), IntMin);
}

// Halves go away from zero: 5*1/2 is 2.5 and gives 3, 2*1/3 is 0.67 and gives 1, 20*96/125 is
// 15.36 and gives 15. IntMax*IntMax/IntMax returns IntMax, so the product is kept wider than 32
// bits; a zero divisor or a result outside the 32-bit range, such as IntMin*-1, gives -1.
TEST(MulDiv, RoundsHalvesAwayFromZeroAndReportsFailureAsMinusOne)
{
    const struct {
        int32_t a, b, c, expected;
    } cases[] = {
        {1, 1, 2, 1},        {-1, 1, 2, -1},        {1, -1, 2, -1},       {-1, -1, 2, 1},
        {5, 1, 2, 3},        {-5, 1, 2, -3},        {1, 1, -2, -1},       {1, 1, 3, 0},
        {2, 1, 3, 1},        {-2, 1, 3, -1},        {20, 96, 125, 15},    {100, 150, 125, 120},
        {IntMax, IntMax, IntMax, IntMax},           {IntMin, 1, 1, IntMin},
        {7, 3, 0, -1},       {IntMax, 2, 1, -1},    {IntMin, -1, 1, -1},  {IntMin, 2, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Extended, GoldenBytes)
{
    const Extended denormalMin = std::numeric_limits<Extended>::denorm_min();
    const struct {
        Extended value;
        const char* bytes;
    } cases[] = {
        {2.54L, "5C 8F C2 F5 28 5C 8F A2 00 40"},
        {-0.1L, "CD CC CC CC CC CC CC CC FB BF"},
        {0.0L, "00 00 00 00 00 00 00 00 00 00"},
        {-0.0L, "00 00 00 00 00 00 00 00 00 80"},
        {1.0L, "00 00 00 00 00 00 00 80 FF 3F"},
        {1e300L, "2D DD AC 03 40 E4 21 BF E3 43"},
        {denormalMin, "01 00 00 00 00 00 00 00 00 00"},               // 2^-16445
        {std::ldexp(1.0L, -16383), "00 00 00 00 00 00 00 40 00 00"}, // denormal, half the smallest normal
        {std::ldexp(1.0L, -16382), "00 00 00 00 00 00 00 80 01 00"}, // smallest normal
        {std::numeric_limits<Extended>::max(), "FF FF FF FF FF FF FF FF FE 7F"},
        {std::numeric_limits<Extended>::infinity(), "00 00 00 00 00 00 00 80 FF 7F"},
        {-std::numeric_limits<Extended>::infinity(), "00 00 00 00 00 00 00 80 FF FF"},
        {std::numeric_limits<Extended>::quiet_NaN(), "00 00 00 00 00 00 00 C0 FF 7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.value).toHex(' ').toUpper(), QByteArray(c.bytes)) << c.bytes;
        // Each case is checked both ways; NaN only by isnan, since NaN never compares equal, and
        // signbit separates 0.0 from -0.0.
        const Extended back = Decode(Hex(c.bytes));
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(back, c.value) << c.bytes;
            EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.bytes;
        }
    }
    // A double's 0.1 is another number than the extended 0.1.
    EXPECT_EQ(Encode(Extended(0.1)).toHex(' ').toUpper(), QByteArray("00 D0 CC CC CC CC CC CC FB 3F"));
}

TEST(Extended, RoundTripsAndOddBitPatterns)
{
    // Some values, like 1e-4000 and -1e4000, lie outside double's range, so the round trip must
    // not pass through double.
    for (const Extended v : {3.14159265358979323846L, -123456789.125L, 1e-4000L, -1e4000L, 0.01L,
                             std::numeric_limits<Extended>::min(), std::numeric_limits<Extended>::denorm_min() * 12345})
        EXPECT_EQ(Decode(Encode(v)), v) << double(v);
    // A sign bit on NaN, and the infinity pattern without integer bit, are both NaN.
    EXPECT_TRUE(std::isnan(Decode(Hex("00 00 00 00 00 00 00 C0 FF FF"))));
    EXPECT_TRUE(std::isnan(Decode(Hex("00 00 00 00 00 00 00 00 FF 7F"))));
    // An integer bit on a zero exponent still reads by the denormal scale.
    EXPECT_EQ(Decode(Hex("00 00 00 00 00 00 00 80 00 00")), std::ldexp(1.0L, -16382));
}
