#include "platform/Types.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool PtInRect(const TRect& r, TPoint p)
{
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

bool IntersectRect(TRect& dst, const TRect& a, const TRect& b)
{
    TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom));
    if (r.IsEmpty()) {
        dst = TRect();
        return false;
    }
    dst = r;
    return true;
}

bool UnionRect(TRect& dst, const TRect& a, const TRect& b)
{
    if (a.IsEmpty()) {
        dst = b.IsEmpty() ? TRect() : b;
        return !b.IsEmpty();
    }
    if (b.IsEmpty()) {
        dst = a;
        return true;
    }
    dst = TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom));
    return true;
}

void OffsetRect(TRect& r, int32_t dx, int32_t dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

void InflateRect(TRect& r, int32_t dx, int32_t dy)
{
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}

TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect(l, t, r, b); }
TPoint Point(int32_t x, int32_t y) { return TPoint(x, y); }

int64_t Round64(Extended x)
{
    // The default floating-point environment rounds to nearest, ties to even.
    return int64_t(std::nearbyintl(x));
}

int32_t Round(Extended x) { return int32_t(Round64(x)); }

int32_t Trunc(Extended x) { return int32_t(std::truncl(x)); }

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t p = int64_t(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const uint64_t up = uint64_t(p < 0 ? -p : p);
    const uint64_t uc = uint64_t(c < 0 ? -int64_t(c) : int64_t(c));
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
        signExp |= 0x7FFF;
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        signExp |= 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (value != 0) {
        int exp = 0;
        const Extended frac = std::frexp(std::fabs(value), &exp); // value = frac * 2^exp, frac in [0.5, 1)
        int biased = exp - 1 + 16383;
        if (biased <= 0) {
            // Denormal: exponent field 0, mantissa scaled to 2^-16382.
            mantissa = uint64_t(std::ldexp(frac, exp + 16382 + 63));
            biased = 0;
        } else {
            mantissa = uint64_t(std::ldexp(frac, 64));
        }
        signExp |= uint16_t(biased);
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
    const uint16_t signExp = uint16_t(in[8] | (in[9] << 8));
    const bool negative = signExp & 0x8000;
    const int biased = signExp & 0x7FFF;
    Extended v;
    if (biased == 0x7FFF)
        v = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
    else if (biased == 0)
        v = std::ldexp(Extended(mantissa), -16382 - 63);
    else
        v = std::ldexp(Extended(mantissa), biased - 16383 - 63);
    return negative ? -v : v;
}
