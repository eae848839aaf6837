// Glyph outlines of the text labels and the placeholder variables.
#include "objects/TextLabel.h"

#include "foundation/Publics.h"

#include <cmath>
#include <numbers>

namespace {

// The value of pi, used for the angles in radians.
constexpr Extended Pi = std::numbers::pi_v<long double>;
// Each curve piece becomes this many points, its end included.
constexpr int KurvenSchritte = 5;

// These operators let the curve formulas below be written as vector arithmetic.
TRealPoint operator+(TRealPoint a, TRealPoint b) { return {a.x + b.x, a.y + b.y}; }
TRealPoint operator-(TRealPoint a, TRealPoint b) { return {a.x - b.x, a.y - b.y}; }
TRealPoint operator*(Extended f, TRealPoint a) { return {f * a.x, f * a.y}; }

TRealPoint Mitte(TRealPoint a, TRealPoint b) { return 0.5L * (a + b); }

// Appends the quadratic piece from A over B to C.
void Quadratisch(TGlyph& g, TRealPoint A, TRealPoint B, TRealPoint C)
{
    // Appends the points at t = 1/5 to 4/5 and then C exactly. A is not appended because it is
    // already the contour's last point. The formula is (1-t)²A + 2t(1-t)B + t²C multiplied out;
    // for example, t = 0.5 gives (A + 2B + C) / 4.
    for (int k = 1; k < KurvenSchritte; ++k) {
        const Extended t = Extended(k) / KurvenSchritte;
        const TRealPoint p = t * t * (A - 2 * B + C) + t * (2 * B - 2 * A) + A;
        g.AddGlyphPoint(p.x, p.y);
    }
    g.AddGlyphPoint(C.x, C.y);
}

// Appends the cubic piece from A over B1 and B2 to C.
void Kubisch(TGlyph& g, TRealPoint A, TRealPoint B1, TRealPoint B2, TRealPoint C)
{
    // Uses the cubic Bernstein form with the same steps. As in the quadratic piece, the start
    // point is left out and the end point is added exactly.
    for (int k = 1; k < KurvenSchritte; ++k) {
        const Extended t = Extended(k) / KurvenSchritte, s = 1 - t;
        const TRealPoint p = s * s * s * A + 3 * s * s * t * B1 + 3 * s * t * t * B2 + t * t * t * C;
        g.AddGlyphPoint(p.x, p.y);
    }
    g.AddGlyphPoint(C.x, C.y);
}

} // namespace

// ---- TRealPoint ------------------------------------------------------------------

TRealPoint TRealPoint::FromPointFX(const TPointFX& aPointFX)
{
    return {FixedToFloat(aPointFX.x), FixedToFloat(aPointFX.y)};
}

// The screen's y points down, so the vertical part is P.y - y. For example, with P = (0,0) and
// this point at (0,-10), the result is pi/2. Points on the same row or column skip atan2. Two
// equal points give pi.
Extended TRealPoint::WinkelZu(const TRealPoint& P) const
{
    if (y == P.y)
        return x <= P.x ? Pi : 0;
    if (x == P.x)
        return y < P.y ? Pi / 2 : 3 * Pi / 2;
    const Extended a = std::atan2(P.y - y, x - P.x);
    return a < 0 ? a + 2 * Pi : a;
}

Extended TRealPoint::AbstandVon(const TRealPoint& P) const
{
    if (x == P.x && y == P.y)
        return 0;
    return std::hypot(x - P.x, y - P.y);
}

// Keeps the distance to dp, adds W to the direction and converts back, subtracting the sine
// because y points down. For example, (10,0) turned about (0,0) by pi/2 lands at about (0,-10),
// which is up on the screen.
TRealPoint TRealPoint::Gedreht(const TRealPoint& dp, Extended W) const
{
    if (W == 0)
        return *this;
    const Extended a = WinkelZu(dp) + W;
    const Extended r = AbstandVon(dp);
    return {r * std::cos(a) + dp.x, dp.y - r * std::sin(a)};
}

void TRealPoint::DreheUm(const TRealPoint& dp, Extended W)
{
    // At zero angle the point is left as it is, unrounded.
    if (W == 0)
        return;
    const TRealPoint p = Gedreht(dp, W);
    x = Round(p.x);
    y = Round(p.y);
}

// ---- TGlyph ------------------------------------------------------------------------

void TGlyph::AddPolygon() { Polygons.emplace_back(); }

void TGlyph::AddGlyphPoint(Extended x, Extended y)
{
    // A point added before any contour exists starts the first one.
    if (Polygons.empty())
        AddPolygon();
    Polygons.back().emplace_back(x, y);
}

void TGlyph::ClearData() { Polygons.clear(); }

void TGlyph::GetData(char32_t aChar, const TMat2& aMat)
{
    ClearData();
    // A blank has no outline, so the measuring canvas is not asked. If the lookup fails, the glyph
    // stays empty and draws nothing.
    if (aChar == U' ')
        return;
    TGlyphOutline outline;
    if (MeasureCanvas().GetGlyphOutline(aChar, aMat, outline))
        SetOutline(outline);
}

void TGlyph::SetOutline(const TGlyphOutline& outline)
{
    // Each contour starts a new polygon at its start point. A tracks the current end point, which
    // the next curve begins from.
    for (const TGlyphContour& contour : outline) {
        AddPolygon();
        TRealPoint A = TRealPoint::FromPointFX(contour.Start);
        AddGlyphPoint(A.x, A.y);
        for (const TGlyphCurve& curve : contour.Curves) {
            const auto n = curve.Points.size();
            const auto punkt = [&](size_t i) { return TRealPoint::FromPointFX(curve.Points[i]); };
            if (curve.Kind == TGlyphCurveKind::Line) {
                for (size_t i = 0; i < n; ++i) {
                    A = punkt(i);
                    AddGlyphPoint(A.x, A.y);
                }
            } else if (curve.Kind == TGlyphCurveKind::QSpline) {
                // Between two control points lies an implied on-curve midpoint.
                for (size_t i = 0; i + 1 < n; ++i) {
                    const TRealPoint B = punkt(i);
                    const TRealPoint C = i + 2 < n ? Mitte(B, punkt(i + 1)) : punkt(i + 1);
                    Quadratisch(*this, A, B, C);
                    A = C;
                }
            } else if (curve.Kind == TGlyphCurveKind::CSpline) {
                // The points come in threes: two control points, then the end. Points left over at
                // the end are ignored.
                for (size_t i = 0; i + 2 < n; i += 3) {
                    const TRealPoint C = punkt(i + 2);
                    Kubisch(*this, A, punkt(i), punkt(i + 1), C);
                    A = C;
                }
            } else {
                // A curve of any other kind ends this contour's curves; the next contour still
                // follows.
                break;
            }
        }
    }
}

TRealPoint TGlyph::Placed(const TRealPoint& p, TPoint aPos, Extended aFaktor, Extended aWinkel, bool mirrored,
                          bool rounded) const
{
    const TRealPoint pos(aPos.X, aPos.Y);
    // Each point is scaled from aPos, has its y negated when mirrored, and is then turned about
    // aPos.
    TRealPoint q(pos.x + aFaktor * p.x, pos.y + aFaktor * (mirrored ? -p.y : p.y));
    if (!rounded)
        return q.Gedreht(pos, aWinkel);
    // DreheUm leaves the point unrounded at zero angle, so the rounding after it gives whole units
    // in every case.
    q.DreheUm(pos, aWinkel);
    return {Extended(Round(q.x)), Extended(Round(q.y))};
}

void TGlyph::PaintToCanvas(TCanvas* aCanvas, TPoint aPos, Extended aFaktor, Extended aWinkel, bool mirrored)
{
    std::vector<TPoint> points;
    std::vector<int> counts;
    for (const auto& contour : Polygons) {
        // Empty contours are skipped so that no count is zero. The alternate fill makes nested
        // contours, such as the inside of an "o", into holes.
        if (contour.empty())
            continue;
        for (const TRealPoint& p : contour) {
            const TRealPoint q = Placed(p, aPos, aFaktor, aWinkel, mirrored, true);
            points.emplace_back(int32_t(q.x), int32_t(q.y));
        }
        counts.push_back(int(contour.size()));
    }
    if (!counts.empty())
        aCanvas->PolyPolygon(points, counts, ALTERNATE);
}

void TGlyph::PaintSmooth(TCanvas* aCanvas, TPoint aPos, Extended aFaktor, Extended aWinkel, bool mirrored,
                         TColor aColor)
{
    QPainterPath path;
    for (const auto& contour : Polygons) {
        for (size_t i = 0; i < contour.size(); ++i) {
            // The positions stay unrounded here, so the anti-aliased fill follows the exact
            // outline.
            const TRealPoint q = Placed(contour[i], aPos, aFaktor, aWinkel, mirrored, false);
            if (i == 0)
                path.moveTo(double(q.x), double(q.y));
            else
                path.lineTo(double(q.x), double(q.y));
        }
        path.closeSubpath();
    }
    if (!path.isEmpty())
        aCanvas->FillPathSmooth(path, aColor, ALTERNATE);
}

// ---- TGlyphs -----------------------------------------------------------------------

void TGlyphs::Neu(const TMat2& aMat)
{
    // The cache is cleared with the matrix, so no outline built with the old matrix is reused.
    Mat = aMat;
    Items.clear();
}

TGlyph& TGlyphs::Glyph(char32_t aChar)
{
    // A character is built only the first time it is asked for. unordered_map keeps references to
    // its elements valid while later characters are added.
    const auto [it, neu] = Items.try_emplace(aChar);
    if (neu)
        it->second.GetData(aChar, Mat);
    return it->second;
}

// ---- Text variables ----------------------------------------------------------------

TTextVars::TTextVars()
{
    // Both the German and the English name of most variables are listed, so a placeholder in
    // either language is filled. Each variable starts with its own placeholder as content, so
    // Replace leaves unfilled ones unchanged.
    static const char* const names[] = {
        "BauteilName", "BauteilBeschreibung", "BauteilKennung", "BauteilWertTyp", "Zeit", "ProjektOrdner",
        "ProjektName", "BordName", "ComponentName", "ComponentDescription", "ComponentID", "ComponentValueType",
        "Time", "Date", "ProjectPath", "ProjectName", "BoardName"};
    for (const char* name : names)
        Items.push_back(std::make_unique<TTextVar>(QLatin1String(name)));
}

QString TTextVars::Replace(const QString& aString) const
{
    QString s = aString;
    // Variables are replaced in list order. For example, after Fill("BauteilName", "R1"),
    // "<BauteilName>-x" becomes "R1-x".
    for (const auto& v : Items)
        s.replace(v->Placeholder(), v->Content, Qt::CaseSensitive);
    return s;
}

void TTextVars::Fill(const QString& aVarName, const QString& aContent)
{
    // Only the first variable with the name is set.
    for (const auto& v : Items)
        if (v->Name == aVarName) {
            v->Content = aContent;
            return;
        }
    Items.push_back(std::make_unique<TTextVar>(aVarName));
    Items.back()->Content = aContent;
}

void TTextVars::Empty(bool allowEmpty)
{
    // With allowEmpty each content becomes a single blank, not an empty string. Otherwise each
    // content goes back to its placeholder, which Replace then leaves in the text as it stands.
    for (const auto& v : Items)
        v->Content = allowEmpty ? QStringLiteral(" ") : v->Placeholder();
}
