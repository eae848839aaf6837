#include "platform/GdiMapping.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPolygon>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

int32_t Saturate(__int128 v)
{
    constexpr __int128 lo = std::numeric_limits<int32_t>::min();
    constexpr __int128 hi = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(v, lo, hi));
}

// p / d, halves away from zero.
template <typename Wide>
Wide RoundedQuotient(Wide p, Wide d)
{
    if (d < 0) {
        p = -p;
        d = -d;
    }
    const Wide half = d / 2;
    return p >= 0 ? (p + half) / d : -((-p + half) / d);
}

[[gnu::noinline]] int32_t ScaleRoundWide(int64_t v, int32_t num, int32_t den)
{
    return Saturate(RoundedQuotient<__int128>(__int128(v) * num, den));
}

// v * num / den, halves away from zero; wide enough for any int32 inputs.
// Offsets within the int32 range, the usual case, need no 128-bit division,
// and the mappings of the hit tests inline no more than that.
inline int32_t ScaleRound(int64_t v, int32_t num, int32_t den)
{
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return Saturate(RoundedQuotient<int64_t>(v * num, den));
    return ScaleRoundWide(v, num, den);
}

int32_t RoundAway(double v) { return int32_t(std::lround(v)); }

QPolygon ToQPolygon(std::span<const TPoint> points)
{
    QPolygon poly;
    poly.reserve(qsizetype(points.size()));
    for (const TPoint& p : points)
        poly << QPoint(p.X, p.Y);
    return poly;
}

}  // namespace

int32_t TDeviceCaps::HorzSize() const { return std::max(1, RoundAway(HorzRes * 25.4 / DpiX)); }
int32_t TDeviceCaps::VertSize() const { return std::max(1, RoundAway(VertRes * 25.4 / DpiY)); }

TDeviceCaps TDeviceCaps::Of(const QPaintDevice& device)
{
    TDeviceCaps caps;
    caps.HorzRes = std::max(1, device.width());
    caps.VertRes = std::max(1, device.height());
    caps.DpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96.0;
    caps.DpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96.0;
    return caps;
}

void GdiMapping::SetMapMode(TMapMode mode)
{
    if (mode == Mode && mode != MM_TEXT)
        return;
    Mode = mode;
    if (mode == MM_TEXT) {
        WExt = {1, 1};
        VExt = {1, 1};
    } else if (mode == MM_ISOTROPIC) {
        WExt = {Caps.HorzSize() * 10, Caps.VertSize() * 10};
        VExt = {Caps.HorzRes, -Caps.VertRes};
    }
}

bool GdiMapping::SetWindowExt(int32_t cx, int32_t cy)
{
    if (cx == 0 || cy == 0)
        return false;
    if (Mode == MM_TEXT)
        return true;
    WExt = {cx, cy};
    if (Mode == MM_ISOTROPIC)
        FixIsotropic();
    return true;
}

bool GdiMapping::SetViewportExt(int32_t cx, int32_t cy)
{
    if (cx == 0 || cy == 0)
        return false;
    if (Mode == MM_TEXT)
        return true;
    VExt = {cx, cy};
    if (Mode == MM_ISOTROPIC)
        FixIsotropic();
    return true;
}

void GdiMapping::FixIsotropic()
{
    // Inches per logical unit on each axis.
    const double xdim = std::fabs(double(VExt.X) / WExt.X) / Caps.DpiX;
    const double ydim = std::fabs(double(VExt.Y) / WExt.Y) / Caps.DpiY;
    const auto shrink = [](int32_t& ext, double factor) {
        const int32_t sign = ext >= 0 ? 1 : -1;
        ext = RoundAway(ext * factor);
        if (ext == 0)
            ext = sign;
    };
    if (xdim > ydim)
        shrink(VExt.X, ydim / xdim);
    else
        shrink(VExt.Y, xdim / ydim);
}

namespace {

// p from the space with origin vonOrg and extents vonExt to the one with
// nachOrg and nachExt. A function of this file, so the rectangle and list
// forms inline it: a call to the public member would go through the PLT.
TPoint Abbilden(TPoint p, TPoint vonOrg, TPoint vonExt, TPoint nachOrg, TPoint nachExt)
{
    const int64_t dx = int64_t(p.X) - vonOrg.X;
    const int64_t dy = int64_t(p.Y) - vonOrg.Y;
    return {Saturate(__int128(ScaleRound(dx, nachExt.X, vonExt.X)) + nachOrg.X),
            Saturate(__int128(ScaleRound(dy, nachExt.Y, vonExt.Y)) + nachOrg.Y)};
}

} // namespace

TPoint GdiMapping::LPtoDP(TPoint p) const { return Abbilden(p, WOrg, WExt, VOrg, VExt); }
TPoint GdiMapping::DPtoLP(TPoint p) const { return Abbilden(p, VOrg, VExt, WOrg, WExt); }

TRect GdiMapping::LPtoDP(const TRect& r) const
{
    return {Abbilden(r.TopLeft(), WOrg, WExt, VOrg, VExt), Abbilden(r.BottomRight(), WOrg, WExt, VOrg, VExt)};
}

TRect GdiMapping::DPtoLP(const TRect& r) const
{
    return {Abbilden(r.TopLeft(), VOrg, VExt, WOrg, WExt), Abbilden(r.BottomRight(), VOrg, VExt, WOrg, WExt)};
}

void GdiMapping::LPtoDP(std::span<TPoint> points) const
{
    for (TPoint& p : points)
        p = Abbilden(p, WOrg, WExt, VOrg, VExt);
}

std::vector<TPoint> GdiMapping::LPtoDP(std::span<const TPoint> points) const
{
    std::vector<TPoint> out(points.begin(), points.end());
    LPtoDP(std::span<TPoint>(out));
    return out;
}

int32_t GdiMapping::LengthLPtoDP(int32_t length) const { return std::abs(ScaleRound(length, VExt.X, WExt.X)); }
int32_t GdiMapping::LengthDPtoLP(int32_t length) const { return std::abs(ScaleRound(length, WExt.X, VExt.X)); }
int32_t GdiMapping::HeightLPtoDP(int32_t length) const { return std::abs(ScaleRound(length, VExt.Y, WExt.Y)); }
int32_t GdiMapping::HeightDPtoLP(int32_t length) const { return std::abs(ScaleRound(length, WExt.Y, VExt.Y)); }

QTransform GdiMapping::Transform() const
{
    const double sx = double(VExt.X) / WExt.X;
    const double sy = double(VExt.Y) / WExt.Y;
    return QTransform(sx, 0, 0, sy, VOrg.X - WOrg.X * sx, VOrg.Y - WOrg.Y * sy);
}

QRegion GdiMapping::PolygonRgn(std::span<const TPoint> logicalPoints, TPolyFillMode mode) const
{
    return CreatePolygonRgn(LPtoDP(logicalPoints), mode);
}

QRect ToQRect(const TRect& r)
{
    const int32_t l = std::min(r.Left, r.Right), t = std::min(r.Top, r.Bottom);
    return QRect(l, t, std::max(r.Left, r.Right) - l, std::max(r.Top, r.Bottom) - t);
}

TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

QRegion CreateRectRgn(const TRect& deviceRect) { return QRegion(ToQRect(deviceRect)); }

QRegion CreateEllipticRgn(const TRect& deviceRect) { return QRegion(ToQRect(deviceRect), QRegion::Ellipse); }

QRegion CreatePolygonRgn(std::span<const TPoint> devicePoints, TPolyFillMode mode)
{
    if (devicePoints.size() < 3)
        return {};
    return QRegion(ToQPolygon(devicePoints), mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

bool PtInRegion(const QRegion& region, TPoint devicePoint) { return region.contains(QPoint(devicePoint.X, devicePoint.Y)); }

namespace {

// Where the region's scan conversion puts the edge top-bottom on row y: its
// stepping lands on top.X + ceil(dx * k / dy), k rows below the top.
int64_t KanteX(TPoint top, TPoint bottom, int32_t y)
{
    const int64_t dx = int64_t(bottom.X) - top.X, dy = int64_t(bottom.Y) - top.Y;
    const int64_t n = dx * (int64_t(y) - top.Y);
    return top.X + (n >= 0 ? (n + dy - 1) / dy : -(-n / dy));
}

// The edges crossing row y (from their top row down to the row above their
// bottom): where, and +1 going down, -1 going up.
void Kreuzungen(std::span<const TPoint> polygon, int32_t y, std::vector<std::pair<int64_t, int>>& aus)
{
    aus.clear();
    TPoint vorher = polygon.back();
    for (const TPoint& q : polygon) {
        const bool abwaerts = vorher.Y < q.Y;
        const TPoint& oben = abwaerts ? vorher : q;
        const TPoint& unten = abwaerts ? q : vorher;
        if (oben.Y <= y && y < unten.Y)
            aus.emplace_back(KanteX(oben, unten, y), abwaerts ? 1 : -1);
        vorher = q;
    }
}

} // namespace

// The region fills each row y from one edge's x up to, not including, the
// next. So a point is inside when the edges crossing its row at or left of
// it wind, or number, as an inside does.
bool PtInPolygonRgn(std::span<const TPoint> devicePoints, TPolyFillMode mode, TPoint devicePoint)
{
    return PtsInPolygonRgn(devicePoints, mode, {&devicePoint, 1}, 1) != 0;
}

uint64_t PtsInPolygonRgn(std::span<const TPoint> polygon, TPolyFillMode mode, std::span<const TPoint> devicePoints,
                         uint64_t offen)
{
    if (polygon.size() < 3)
        return 0;
    if (devicePoints.size() < 64)
        offen &= (uint64_t(1) << devicePoints.size()) - 1;
    // No row outside the polygon's span has a crossing, and a row's
    // crossings lie within its columns and wind back to zero past them.
    const auto [links, rechts] = std::minmax_element(polygon.begin(), polygon.end(),
                                                     [](const TPoint& a, const TPoint& b) { return a.X < b.X; });
    const auto [oben, unten] = std::minmax_element(polygon.begin(), polygon.end(),
                                                   [](const TPoint& a, const TPoint& b) { return a.Y < b.Y; });
    for (uint64_t rest = offen; rest; rest &= rest - 1) {
        const TPoint p = devicePoints[size_t(std::countr_zero(rest))];
        if (p.X < links->X || p.X >= rechts->X || p.Y < oben->Y || p.Y >= unten->Y)
            offen &= ~(rest & -rest);
    }
    static thread_local std::vector<std::pair<int64_t, int>> kreuzungen;
    uint64_t innen = 0;
    while (offen) {
        const int32_t y = devicePoints[size_t(std::countr_zero(offen))].Y;
        Kreuzungen(polygon, y, kreuzungen);
        // Every point of the row at once.
        for (uint64_t rest = offen; rest; rest &= rest - 1) {
            const size_t i = size_t(std::countr_zero(rest));
            const TPoint p = devicePoints[i];
            if (p.Y != y)
                continue;
            offen &= ~(uint64_t(1) << i);
            int windung = 0, kanten = 0;
            for (const auto& [x, richtung] : kreuzungen)
                if (x <= p.X) {
                    windung += richtung;
                    ++kanten;
                }
            if (mode == WINDING ? windung != 0 : kanten % 2 == 1)
                innen |= uint64_t(1) << i;
        }
    }
    return innen;
}

bool RectInRegion(const QRegion& region, const TRect& deviceRect) { return region.intersects(ToQRect(deviceRect)); }

// Row by row, the region's spans run from one crossing edge to the next,
// as a point finds them; the rectangle meets the region when it meets a
// span that is inside.
bool RectInPolygonRgn(std::span<const TPoint> devicePoints, TPolyFillMode mode, const TRect& deviceRect)
{
    if (devicePoints.size() < 3)
        return false;
    const QRect r = ToQRect(deviceRect);
    if (r.isEmpty())
        return false;
    int32_t oberst = devicePoints[0].Y, unterst = devicePoints[0].Y;
    for (const TPoint& q : devicePoints) {
        oberst = std::min(oberst, q.Y);
        unterst = std::max(unterst, q.Y);
    }
    std::vector<std::pair<int64_t, int>> kreuzungen;
    for (int32_t y = std::max(r.top(), oberst); y <= std::min(r.bottom(), unterst - 1); ++y) {
        Kreuzungen(devicePoints, y, kreuzungen);
        std::sort(kreuzungen.begin(), kreuzungen.end());
        int windung = 0, kanten = 0;
        for (size_t i = 0; i + 1 < kreuzungen.size(); ++i) {
            windung += kreuzungen[i].second;
            ++kanten;
            const bool innen = mode == WINDING ? windung != 0 : kanten % 2 == 1;
            if (innen && std::max<int64_t>(kreuzungen[i].first, r.left())
                             < std::min<int64_t>(kreuzungen[i + 1].first, int64_t(r.right()) + 1))
                return true;
        }
    }
    return false;
}
