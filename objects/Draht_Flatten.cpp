// The vertex list as one point sequence with its corner smoothing, and the
// hit area of one straight segment.
#include "objects/Draht.h"

#include "foundation/Publics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

TPoint Mitte(TPoint a, TPoint b)
{
    TPoint m;
    MidPoint(a, b, m);
    return m;
}

} // namespace

int TDraht::g(int i) const
{
    const int n = PunktListe.Count();
    return n == 0 ? 0 : ((i % n) + n) % n;
}

// The sequence stands until the wire changes: its vertices, its smoothing,
// its kind or the step it was flattened with.
bool TDraht::FlachGueltig() const
{
    if (!fScratch || !fScratch->Flach)
        return false;
    const TScratch::TFlachStand& f = *fScratch->Flach;
    if (f.Genauigkeit != Genauigkeit || f.Betrag != fGlaettenBetrag || f.Stil != fGlaettenStil
        || f.Glaetten != fGlaetten || f.Geschlossen != IstGeschlossen() || int(f.Ecken.size()) != PunktListe.Count())
        return false;
    for (int i = 0; i < PunktListe.Count(); ++i)
        if (f.Ecken[size_t(i)] != *PunktListe[i])
            return false;
    return true;
}

void TDraht::ErzeugePolyPolygon()
{
    if (!FlachGueltig()) {
        const int n = PunktListe.Count();
        StartPolyPolygon();
        TScratch& s = Scratch();
        s.PPolyPoints.resize(size_t(n) + 1);
        if (n > 0)
            FlacheFolge();
        s.Flach = TScratch::TFlachStand{PunktListe.Punkte(), fGlaettenBetrag, Genauigkeit, fGlaettenStil, fGlaetten,
                                        IstGeschlossen()};
    }
    Genauigkeit = 0.05;
}

// Smoothing with no style leaves the sequence empty.
void TDraht::FlacheFolge()
{
    const int n = PunktListe.Count();
    auto P = [&](int i) { return *PunktListe[g(i)]; };
    auto ecke = [&](int i) {
        if (fGlaettenStil == glSpline)
            DrawQSpline(Mitte(P(i), P(i + 1)), P(i + 1), Mitte(P(i + 1), P(i + 2)));
        else if (fGlaettenStil == glFase)
            DrawFase(i);
        else
            DrawRundung(i);
    };
    if (!fGlaetten) {
        for (int i = 0; i < n; ++i)
            addPointToPolygon(P(i));
    } else if (fGlaettenStil == glNone) {
        return;
    } else if (IstGeschlossen()) {
        // A spline ends where it started; the corner styles close explicitly.
        for (int i = 0; i < n; ++i)
            ecke(i);
        if (fGlaettenStil != glSpline)
            addPointToPolygon(Scratch().PPolyPoints[0]);
    } else {
        // The first and last half-edges stay straight.
        addPointToPolygon(P(0));
        for (int i = 0; i <= n - 3; ++i)
            ecke(i);
        addPointToPolygon(P(n - 1));
    }
}

std::span<const TPoint> TDraht::PolyPunkte() const
{
    if (!fScratch || fScratch->PPolyCounts.empty())
        return {};
    return {fScratch->PPolyPoints.data(), size_t(fScratch->PPolyCounts[0])};
}

std::vector<TPoint> TDraht::UmrissPunkte() const
{
    const std::span<const TPoint> folge = PolyPunkte();
    std::vector<TPoint> r(folge.begin(), folge.end());
    if (IstGeschlossen() && !fGlaetten && r.size() > 1)
        r.push_back(r.front());
    return r;
}

namespace {

// A point at the smoothing distance from the corner B towards A, or A when
// the edge is shorter.
TPoint Abgeschnitten(TPoint A, TPoint B, Extended betrag)
{
    const double d = PointDistance(A, B);
    if (d <= betrag)
        return A;
    const Extended f = betrag / d;
    TPoint r;
    ScalePointAbout(A, B, r, f, f);
    return r;
}

} // namespace

void TDraht::DrawFase(int PIndex)
{
    const TPoint B = *PunktListe[g(PIndex + 1)];
    addPointToPolygon(Abgeschnitten(*PunktListe[g(PIndex)], B, fGlaettenBetrag));
    addPointToPolygon(Abgeschnitten(*PunktListe[g(PIndex + 2)], B, fGlaettenBetrag));
}

void TDraht::DrawRundung(int PIndex)
{
    const TPoint B = *PunktListe[g(PIndex + 1)];
    DrawQSpline(Abgeschnitten(*PunktListe[g(PIndex)], B, fGlaettenBetrag), B,
                Abgeschnitten(*PunktListe[g(PIndex + 2)], B, fGlaettenBetrag));
}

// An elongated hexagon reaching g beyond both ends, closed by repeating its
// first point; the ends are ordered left to right so the shape does not
// depend on the direction of the segment.
// Doubles round as long doubles would for ends within the coordinate range:
// the squared length is exact below 2^53, a square root is never within
// 4e-8 of a half nor a quotient within 1e-7 of one unless it is exactly one,
// far beyond either type's error.
void TDraht::BerechneSegmentPunkte(TPoint Start, TPoint Stop)
{
    if (Start == Stop)
        Stop = {Start.X + 1, Start.Y + 1};
    if (Stop.X < Start.X)
        std::swap(Start, Stop);
    const int64_t dx = int64_t(Stop.X) - Start.X, dy = int64_t(Stop.Y) - Start.Y;
    const double L = Round(std::sqrt(double(dx * dx + dy * dy)));
    const double halb = fStiftBreite < 20 ? 20 : Round(0.8 * fStiftBreite);
    const TPoint u(Round(halb * double(dx) / L), Round(halb * double(dy) / L));
    const TPoint v(-u.Y, u.X);
    auto plus = [](TPoint a, TPoint b) { return TPoint(a.X + b.X, a.Y + b.Y); };
    auto minus = [](TPoint a, TPoint b) { return TPoint(a.X - b.X, a.Y - b.Y); };
    TP = {plus(Start, v), minus(Start, u), minus(Start, v), minus(Stop, v), plus(Stop, u), plus(Stop, v), plus(Start, v)};
}
