// Plane geometry on board points, unit conversions and the lenient number reader.
#include "foundation/Publics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {
constexpr Extended Pi = std::numbers::pi_v<long double>;
}

double PointDistance(const TPoint& p1, const TPoint& p2)
{
    if (SamePoint(p1, p2))
        return 0;
    const Extended dx = Extended(p2.X) - p1.X;
    const Extended dy = Extended(p2.Y) - p1.Y;
    return Round64(std::sqrt(dx * dx + dy * dy));
}

// Equal Y or equal X is answered exactly without atan, so the four axis directions carry no
// rounding; equal points fall into the first branch and give Pi. For example, p1 (0,0) and p2
// (1,-1), up and right on screen, give dx 1, dy 1 and pi/4.
double PointAngle(const TPoint& p1, const TPoint& p2)
{
    if (p1.Y == p2.Y)
        return p2.X > p1.X ? 0.0 : double(Pi);
    if (p1.X == p2.X)
        return p2.Y > p1.Y ? double(3 * Pi / 2) : double(Pi / 2);
    // The screen's y axis points down, so dy is taken upward.
    const Extended dx = Extended(p2.X) - p1.X;
    const Extended dy = Extended(p1.Y) - p2.Y;
    Extended a;
    // The four branches pick the quadrant: upper right, upper left, lower left (dx<0, dy<0, atan
    // plus Pi), and lower right (2pi minus atan).
    if (dx > 0 && dy > 0)
        a = std::atan(dy / dx);
    else if (dx < 0 && dy > 0)
        a = Pi - std::atan(-dy / dx);
    else if (dx < 0)
        a = std::atan(dy / dx) + Pi;
    else
        a = 2 * Pi - std::atan(-dy / dx);
    return double(a);
}

double LineAngle(const TPoint& p1, const TPoint& p2)
{
    Extended a = PointAngle(p1, p2);
    // Folding by Pi makes a line and its reverse give the same angle, with horizontal lines at Pi
    // rather than 0; for example 3pi/2 becomes pi/2.
    while (a <= 0)
        a += Pi;
    while (a > Pi)
        a -= Pi;
    return double(a);
}

double AngleBetween(const TPoint& p1, const TPoint& p2, const TPoint& p3, const TPoint& p4)
{
    const Extended a = PointAngle(p1, p2);
    Extended b = PointAngle(p3, p4);
    // Both angles lie in [0, 2pi), so at most one step is taken; for example, a = 3pi/2 and b =
    // pi/2 give b = 5pi/2 and a result of pi.
    while (b < a)
        b += 2 * Pi;
    return double(b - a);
}

void RotatePoint(const TPoint& point, const TPoint& centre, TPoint& out, double angle)
{
    // An angle of zero copies the point, so it is not moved by the rounding of radius and angle.
    if (angle == 0) {
        out = point;
        return;
    }
    // The radius is rounded first, so the result may be half a unit off the circle.
    const Extended a = Extended(PointAngle(centre, point)) + angle;
    const Extended r = PointDistance(centre, point);
    out.X = Round(r * std::cos(a) + centre.X);
    // The sine is subtracted because the screen's y axis points down.
    out.Y = Round(centre.Y - r * std::sin(a));
}

void ScalePointAbout(const TPoint& point, const TPoint& centre, TPoint& out, Extended factorX,
                     Extended factorY)
{
    // Working in Extended keeps large offsets times a factor from overflowing 32 bits; for
    // example, X 10 about centre 4 with factor 2 gives 16, and a factor of -1 mirrors.
    out.X = Round((Extended(point.X) - centre.X) * factorX + centre.X);
    out.Y = Round((Extended(point.Y) - centre.Y) * factorY + centre.Y);
}

void MidPoint(const TPoint& p1, const TPoint& p2, TPoint& out)
{
    // 64-bit so far-apart points do not overflow; C++ division truncates toward zero.
    out.X = int32_t(p1.X + (int64_t(p2.X) - p1.X) / 2);
    // Truncation rounds toward p1: 0 and 3 give 1, but 3 and 0 give 2.
    out.Y = int32_t(p1.Y + (int64_t(p2.Y) - p1.Y) / 2);
}

bool SamePoint(const TPoint& p1, const TPoint& p2)
{
    return p1.X == p2.X && p1.Y == p2.Y;
}

void NormalizeRect(TRect& r)
{
    if (r.Right < r.Left)
        std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top)
        std::swap(r.Top, r.Bottom);
    // A side of zero length is widened by one on each side to length 2; Gesaettigt keeps this from
    // wrapping at the int32 limits.
    if (r.Left == r.Right) {
        r.Left = Gesaettigt(int64_t(r.Left) - 1);
        r.Right = Gesaettigt(int64_t(r.Right) + 1);
    }
    if (r.Top == r.Bottom) {
        r.Top = Gesaettigt(int64_t(r.Top) - 1);
        r.Bottom = Gesaettigt(int64_t(r.Bottom) + 1);
    }
}

void InflatedRect(const TRect& r, int32_t n, TRect& out)
{
    out = r;
    // Normalizing first makes n widen every side outward, whatever order the corners came in.
    NormalizeRect(out);
    out.Left = Gesaettigt(int64_t(out.Left) - n);
    out.Top = Gesaettigt(int64_t(out.Top) - n);
    out.Right = Gesaettigt(int64_t(out.Right) + n);
    out.Bottom = Gesaettigt(int64_t(out.Bottom) + n);
}

void IncludePoint(TRect& r, const TPoint& p, int32_t n)
{
    // r must already hold ordered bounds; with n 0 only the point itself is taken in.
    r.Left = std::min(r.Left, Gesaettigt(int64_t(p.X) - n));
    r.Top = std::min(r.Top, Gesaettigt(int64_t(p.Y) - n));
    r.Right = std::max(r.Right, Gesaettigt(int64_t(p.X) + n));
    r.Bottom = std::max(r.Bottom, Gesaettigt(int64_t(p.Y) + n));
}

Extended DegreesToRadians(Extended x) { return x * Pi / 180; }
Extended InchToMM(Extended x) { return x * 25.4L; }
Extended MMToInch(Extended x) { return x / 25.4L; }
Extended GridToMM(Extended x, Extended pitch) { return x * pitch; }
Extended MMToGrid(Extended x, Extended pitch) { return x / pitch; }

namespace {

// Locale-independent: the program may run under a locale with a decimal comma.
Extended toExtended(const QString& s)
{
    QByteArray bytes = s.toLatin1();
    // from_chars accepts no leading plus sign, so it is dropped; characters outside Latin-1 cannot
    // form a number.
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    Extended value = 0;
    const auto result = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    return result.ec == std::errc() ? value : 0;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isNumberChar(QChar c)
{
    // Only an upper-case E counts as an exponent.
    return isDigit(c) || c == u'+' || c == u',' || c == u'-' || c == u'.' || c == u'E';
}

// Parses sign, digits, optional point and digits, optional exponent. On the first
// misplaced character it stops and returns the digits seen so far as one whole
// number, ignoring point, sign and exponent.
Extended parseNumber(const QString& s)
{
    QString digits;
    int i = 0;
    const int n = int(s.size());
    auto misplaced = [&] { return toExtended(digits); };
    auto takeDigits = [&] {
        const int start = i;
        while (i < n && isDigit(s[i]))
            digits += s[i++];
        return i > start;
    };
    auto takeSign = [&] {
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ++i;
    };

    takeSign();
    bool any = takeDigits();
    if (i < n && s[i] == u'.') {
        ++i;
        any = takeDigits() || any;
    }
    if (!any)
        return misplaced();
    if (i < n && s[i] == u'E') {
        ++i;
        takeSign();
        if (!takeDigits())
            return misplaced();
    }
    // For example, "1.234.5" takes 1, the point and 234, then stops at the second point and
    // returns 1234.
    if (i < n)
        return misplaced();
    return toExtended(s);
}

}  // namespace

bool HatZiffer(const QString& text)
{
    // QChar::isDigit also accepts digits of other scripts, which isDigit above does not.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

Extended StrToFloatLenient(const QString& text)
{
    int end = 0;
    while (end < text.size() && isNumberChar(text[end]))
        ++end;
    QString kept = text.left(end);
    // Decimal commas become points, so "12,5 mm" is cut at the space and read as 12.5; "1,234.5"
    // becomes "1.234.5" and reads as 1234.
    kept.replace(u',', u'.');
    return kept.isEmpty() ? 0 : parseNumber(kept);
}
