// Quarter turns of bitmaps at every pixel depth.
#include <gtest/gtest.h>

#include "foundation/BMROT.h"

namespace {

// A pixel format, and whether its pixels are colour-table indexes rather than colours.
struct DepthCase {
    TPixelFormat Format;
    bool Indexed;
};

// Every depth the rotation handles; the first three hold indexes.
const DepthCase Depths[] = {{pf1bit, true}, {pf4bit, true}, {pf8bit, true}, {pf24bit, false}, {pf32bit, false}};

// Pixel values by number: an index for the indexed formats (1 bit: odd or
// even), a colour otherwise.
uint32_t Value(const DepthCase& d, int k)
{
    // Each number gives a different-looking colour so misplaced pixels show.
    if (!d.Indexed)
        return qRgb(k * 37 % 256, 255 - k * 11 % 256, k * 5 % 256);
    // Indexes are cut to the format's range: 2, 16 or 256 values.
    return uint32_t(d.Format == pf1bit ? k % 2 : d.Format == pf4bit ? k % 16 : k % 256);
}

// Reads a pixel as an index or a colour, matching how Value wrote it.
uint32_t At(const DepthCase& d, const TBitmap& b, int x, int y)
{
    return d.Indexed ? uint32_t(b.Image().pixelIndex(x, y)) : b.Image().pixel(x, y);
}

// Fills a w by h bitmap of the given depth with the value number(x, y) gives each pixel.
TBitmap Picture(const DepthCase& d, int w, int h, const std::function<int(int, int)>& number)
{
    TBitmap b(w, h, d.Format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Image().setPixel(x, y, Value(d, number(x, y)));
    return b;
}

TEST(BMROT, QuarterTurnClockwiseAtEachDepth)
{
    for (const auto& d : Depths) {
        SCOPED_TRACE(d.Format);
        // [A B C / D E F], for 1 bit A..F = 1 0 0 1 1 0.
        const int numbers[2][3] = {{1, 2, 4}, {3, 5, 6}};
        TBitmap b = Picture(d, 3, 2, [&](int x, int y) { return numbers[y][x]; });
        // Kept before the turn to check that turning leaves the colour table as it was.
        const QList<QRgb> palette = b.Palette();
        RotateBitmap90(b);
        ASSERT_EQ(b.Width(), 2);
        ASSERT_EQ(b.Height(), 3);
        EXPECT_EQ(b.PixelFormat(), d.Format);
        EXPECT_EQ(b.Palette(), palette);
        // [D A / E B / F C]
        const int expected[3][2] = {{3, 1}, {5, 2}, {6, 4}};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(At(d, b, x, y), Value(d, expected[y][x])) << x << "," << y;

        // Four turns of an odd-sized picture give it back.
        const auto scatter = [](int x, int y) { return x * 7 + y * 13 + x * y; };
        // 13 by 7 sizes do not fill whole bytes at 1 and 4 bits, so four turns check the row
        // padding as well.
        TBitmap odd = Picture(d, 13, 7, scatter);
        for (int i = 0; i < 4; ++i)
            RotateBitmap90(odd);
        ASSERT_EQ(odd.Width(), 13);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(At(d, odd, x, y), Value(d, scatter(x, y))) << x << "," << y;
    }
}

TEST(BMROT, TransposeAloneTurnsCounterclockwise)
{
    const DepthCase d{pf24bit, false};
    // Pixels A to F are numbered 0 to 5, row by row.
    TBitmap b = Picture(d, 3, 2, [](int x, int y) { return y * 3 + x; });
    TransposeBitmap(b);
    // [C F / B E / A D]
    const int expected[3][2] = {{2, 5}, {1, 4}, {0, 3}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(At(d, b, x, y), Value(d, expected[y][x])) << x << "," << y;
}

TEST(BMROT, OneBitTenByThreeKeepsItsColourTable)
{
    const DepthCase d{pf1bit, true};
    const auto pattern = [](int x, int y) { return (x * 3 + y * 5 + x * y) % 3 == 0 ? 1 : 0; };
    TBitmap b = Picture(d, 10, 3, pattern);
    // A two-colour table of its own, which the turn must keep.
    b.Image().setColorTable({qRgb(200, 0, 0), qRgb(0, 150, 0)});
    RotateBitmap90(b);
    ASSERT_EQ(b.Width(), 3);
    ASSERT_EQ(b.Height(), 10);
    EXPECT_EQ(b.PixelFormat(), pf1bit);
    EXPECT_EQ(b.Palette(), QList<QRgb>({qRgb(200, 0, 0), qRgb(0, 150, 0)}));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(At(d, b, 2 - r, c), Value(d, pattern(c, r))) << c << "," << r;
}

} // namespace
