#pragma once
// Integer geometry with Windows semantics, the program's rounding rules and
// the extended-precision real with its 10-byte stream form.
#include <cstdint>

using Extended = long double;

// The value of a hexadecimal digit (either case); -1 for any other character.
constexpr int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Coordinates come from files too, so sums wrap as in 32-bit machine
// arithmetic instead of overflowing.
constexpr int32_t WrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
constexpr int32_t WrapSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int32_t x, int32_t y) : X(x), Y(y) {}
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom are exclusive, as in GDI.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int32_t l, int32_t t, int32_t r, int32_t b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr TRect(TPoint topLeft, TPoint bottomRight)
        : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}
    constexpr int32_t Width() const { return WrapSub(Right, Left); }
    constexpr int32_t Height() const { return WrapSub(Bottom, Top); }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// Windows PtInRect: left/top inclusive, right/bottom exclusive. Inline: the
// hit test asks it for every pixel of a disc.
constexpr bool PtInRect(const TRect& r, TPoint p)
{
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
// Windows IntersectRect; false (and an all-zero result) when they do not meet.
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b);
// Windows UnionRect; an empty rectangle does not count.
bool UnionRect(TRect& dst, const TRect& a, const TRect& b);
void OffsetRect(TRect& r, int32_t dx, int32_t dy);
// Negative amounts shrink.
void InflateRect(TRect& r, int32_t dx, int32_t dy);
bool EqualRect(const TRect& a, const TRect& b);
// True when Right <= Left or Bottom <= Top.
bool IsRectEmpty(const TRect& r);
TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b);
TPoint Point(int32_t x, int32_t y);

// Round to nearest, ties to even (the program's only rounding of reals).
// Values beyond the result type saturate; NaN gives 0.
int32_t Round(Extended x);
int64_t Round64(Extended x);
// Truncate toward zero, saturating as Round.
int32_t Trunc(Extended x);
// a*b/c with 64-bit intermediate, halves away from zero; -1 when c is 0 or
// the result does not fit, as the Windows function answers.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The 10-byte x87 extended format (little endian: 8 bytes mantissa with
// explicit integer bit, then sign and 15-bit exponent biased by 16383),
// built bit by bit.
void ExtendedToBytes(Extended value, uint8_t out[10]);
Extended ExtendedFromBytes(const uint8_t in[10]);
