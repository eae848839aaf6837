#include "platform/Types.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool IntersectRect(TRect& dst, const TRect& a, const TRect& b)
{
    const TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom));
    dst = r.IsEmpty() ? TRect() : r;
    return !r.IsEmpty();
}

bool UnionRect(TRect& dst, const TRect& a, const TRect& b)
{
    if (a.IsEmpty() || b.IsEmpty()) {
        dst = !a.IsEmpty() ? a : !b.IsEmpty() ? b : TRect();
        return !dst.IsEmpty();
    }
    dst = TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom));
    return true;
}

void OffsetRect(TRect& r, int32_t dx, int32_t dy)
{
    r = TRect(WrapAdd(r.Left, dx), WrapAdd(r.Top, dy), WrapAdd(r.Right, dx), WrapAdd(r.Bottom, dy));
}

void InflateRect(TRect& r, int32_t dx, int32_t dy)
{
    r = TRect(WrapSub(r.Left, dx), WrapSub(r.Top, dy), WrapAdd(r.Right, dx), WrapAdd(r.Bottom, dy));
}

bool EqualRect(const TRect& a, const TRect& b) { return a == b; }

bool IsRectEmpty(const TRect& r) { return r.IsEmpty(); }

TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect(l, t, r, b); }
TPoint Point(int32_t x, int32_t y) { return TPoint(x, y); }

namespace {
// A whole-numbered real into T, clamped to T's range.
template <typename T>
T Saturate(Extended whole)
{
    if (std::isnan(whole))
        return 0;
    if (whole <= Extended(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // 2^63 is exact in Extended; max() of int64 is not.
    if (whole >= -Extended(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::max();
    // Whole and inside T, so exact in a double (or by any rounding): no
    // switch of the FPU's control word, which a plain cast makes twice.
    if constexpr (sizeof(T) <= 4)
        return T(double(whole));
    else
        return T(std::llrint(whole));
}

// Ties to even whatever rounding mode the FPU is in. Its own rounding gives
// one of the two whole numbers around x in any mode, and needs no change of
// its control word, as floor would.
Extended RoundHalfEven(Extended x)
{
    Extended lower = std::rint(x);
    if (lower > x)
        lower -= 1;
    const Extended fraction = x - lower; // exact
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(lower, 2.0L) != 0))
        return lower + 1;
    return lower;
}

constexpr int MantissaBits = 64;
constexpr int ExponentBias = 16383;
constexpr int MaxExponent = 0x7FFF;
// A denormal is mantissa * 2^DenormalScale.
constexpr int DenormalScale = 1 - ExponentBias - (MantissaBits - 1);
constexpr uint64_t IntegerBit = uint64_t(1) << 63;
constexpr uint64_t QuietBit = uint64_t(1) << 62;
} // namespace

int64_t Round64(Extended x) { return Saturate<int64_t>(RoundHalfEven(x)); }

int32_t Round(Extended x) { return Saturate<int32_t>(RoundHalfEven(x)); }

int32_t Trunc(Extended x) { return Saturate<int32_t>(std::trunc(x)); }

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t p = int64_t(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const uint64_t up = p < 0 ? uint64_t(0) - uint64_t(p) : uint64_t(p);
    const uint64_t uc = c < 0 ? uint64_t(0) - uint64_t(int64_t(c)) : uint64_t(c);
    const uint64_t q = (up + uc / 2) / uc;
    if (q > 0x7FFFFFFFu + uint64_t(negative))
        return -1;
    return negative ? int32_t(-int64_t(q)) : int32_t(q);
}

void ExtendedToBytes(Extended value, uint8_t out[10])
{
    uint16_t signExp = std::signbit(value) ? 0x8000 : 0;
    uint64_t mantissa = 0;
    if (std::isnan(value)) {
        signExp |= MaxExponent;
        mantissa = IntegerBit | QuietBit;
    } else if (std::isinf(value)) {
        signExp |= MaxExponent;
        mantissa = IntegerBit;
    } else if (value != 0) {
        int exp = 0;
        const Extended frac = std::frexp(std::fabs(value), &exp); // |value| = frac * 2^exp, frac in [0.5, 1)
        const int biased = exp - 1 + ExponentBias;
        if (biased <= 0) {
            // Too small for a normal number: exponent field 0, integer bit clear.
            mantissa = uint64_t(std::ldexp(frac, exp - DenormalScale));
        } else {
            mantissa = uint64_t(std::ldexp(frac, MantissaBits));
            signExp |= uint16_t(biased);
        }
    }
    for (int i = 0; i < 8; ++i)
        out[i] = uint8_t(mantissa >> (8 * i));
    out[8] = uint8_t(signExp);
    out[9] = uint8_t(signExp >> 8);
}

Extended ExtendedFromBytes(const uint8_t in[10])
{
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= uint64_t(in[i]) << (8 * i);
    const unsigned signExp = unsigned(in[8]) | (unsigned(in[9]) << 8);
    const int biased = int(signExp & MaxExponent);
    Extended v;
    if (biased == MaxExponent)
        v = mantissa == IntegerBit ? std::numeric_limits<Extended>::infinity()
                                   : std::numeric_limits<Extended>::quiet_NaN();
    else if (biased == 0)
        v = std::ldexp(Extended(mantissa), DenormalScale);
    else
        v = std::ldexp(Extended(mantissa), biased - ExponentBias - (MantissaBits - 1));
    return (signExp & 0x8000) ? -v : v;
}
