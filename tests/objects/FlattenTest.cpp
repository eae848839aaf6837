// Flattening a vertex list with its corner smoothing, the part that holds
// its buffers, and the hit area of one segment.
#include "objects/Draht.h"

#include "objects/TextLabel.h"
#include "RecordStreams.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using Punkte = std::vector<TPoint>;

// Builds a TDraht of the given kind point by point through neuerEndPunkt, then sets smoothing on
// or off, its style and its amount, which defaults to 200 units.
std::unique_ptr<TDraht> Draht(TBauteilTyp typ, const Punkte& punkte, bool glaetten = false,
                              TGlaettenStil stil = glSpline, Extended betrag = 200)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = typ;
    for (const TPoint& p : punkte)
        d->neuerEndPunkt(p);
    d->SetGlaetten(glaetten);
    d->SetGlaettenStil(stil);
    d->SetGlaettenBetrag(betrag);
    return d;
}

Punkte Flach(TDraht& d)
{
    // ErzeugePolyPolygon runs before PolyPunkte is copied, so the returned points are those of
    // this flattening.
    d.ErzeugePolyPolygon();
    const Punkte r(d.PolyPunkte().begin(), d.PolyPunkte().end());
    return r;
}

// A 1000-unit square, used closed as polygon or rectangle and as the source of the spline point
// counts.
const Punkte Quadrat = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

} // namespace

TEST(FlattenTest, SmoothingStylesOfOpenAndClosedOutlines)
{
    const struct {
        const char* name;
        TBauteilTyp typ;
        Punkte punkte;
        bool glaetten;
        TGlaettenStil stil;
        Punkte erwartet;
    } rows[] = {
        {"open, off", btLine, {{0, 0}, {1000, 0}, {1000, 1000}}, false, glFase, {{0, 0}, {1000, 0}, {1000, 1000}}},
        {"closed, off: no closing point", btPolygon, Quadrat, false, glSpline, Quadrat},
        {"open chamfer", btLine, {{0, 0}, {1000, 0}, {1000, 1000}}, true, glFase,
         {{0, 0}, {800, 0}, {1000, 200}, {1000, 1000}}},
        {"short edge is taken whole", btDraht, {{0, 0}, {100, 0}, {100, 1000}}, true, glFase,
         {{0, 0}, {0, 0}, {100, 200}, {100, 1000}}},
        {"closed chamfer: 2n + 1 points", btRect, Quadrat, true, glFase,
         {{800, 0}, {1000, 200}, {1000, 800}, {800, 1000}, {200, 1000}, {0, 800}, {0, 200}, {200, 0}, {800, 0}}},
        {"no style: nothing", btPolygon, Quadrat, true, glNone, {}},
        {"no style, open: nothing", btLine, {{0, 0}, {1000, 0}, {1000, 1000}}, true, glNone, {}},
    };
    // With amount 200, the open line's corner at (1000, 0) is cut back to (800, 0) and resumed at
    // (1000, 200). When an edge is shorter than the amount, as the 100-unit first edge, the cut
    // reaches back to its start at (0, 0). A closed outline gives two points per corner plus the
    // first again, 4 × 2 + 1 = 9 for the square.
    for (const auto& row : rows) {
        const auto d = Draht(row.typ, row.punkte, row.glaetten, row.stil);
        EXPECT_EQ(Flach(*d), row.erwartet) << row.name;
        // When no points come out, the flattened length is 0 as well.
        if (row.erwartet.empty()) {
            EXPECT_EQ(d->Scratch().LaengeDraht, 0) << row.name;
        }
    }
}

TEST(FlattenTest, SplinesRunFromEdgeMiddleToEdgeMiddle)
{
    const Punkte c = Flach(*Draht(btPolygon, Quadrat, true, glSpline));
    ASSERT_EQ(c.size(), 84u);  // 20 curve points and the end of each corner
    // A closed spline starts and ends at the middle of the first edge, (500, 0), and index 20
    // lands at the middle of the next edge, one corner later.
    EXPECT_EQ(c.front(), TPoint(500, 0));
    EXPECT_EQ(c.back(), TPoint(500, 0));
    EXPECT_EQ(c[20], TPoint(1000, 500));

    // An open spline keeps its real end points and runs its one corner from the middle of the
    // first edge to the middle of the second, 23 points in all.
    const Punkte o = Flach(*Draht(btDraht, {{0, 0}, {1000, 0}, {1000, 1000}}, true, glSpline));
    ASSERT_EQ(o.size(), 23u);
    EXPECT_EQ(o[0], TPoint(0, 0));
    EXPECT_EQ(o[1], TPoint(500, 0));
    EXPECT_EQ(o[21], TPoint(1000, 500));
    EXPECT_EQ(o[22], TPoint(1000, 1000));

    // glRundung runs its corner between the cut points 200 units either side, (800, 0) and (1000,
    // 200), with the same point count as the spline.
    const Punkte r = Flach(*Draht(btLine, {{0, 0}, {1000, 0}, {1000, 1000}}, true, glRundung));
    ASSERT_EQ(r.size(), 23u);
    EXPECT_EQ(r[1], TPoint(800, 0));
    EXPECT_EQ(r[21], TPoint(1000, 200));
}

TEST(FlattenTest, LengthAndStepAfterFlattening)
{
    const auto d = Draht(btDraht, {{0, 0}, {300, 400}});
    // A single 300-by-400 segment is 500 long. Flattening also replaces the step Genauigkeit, here
    // turning 0.2 into 0.05.
    d->Genauigkeit = 0.2;
    Flach(*d);
    EXPECT_EQ(d->Scratch().LaengeDraht, 500);
    EXPECT_EQ(d->Genauigkeit, 0.05);

    const auto zickzack = Draht(btLine, {{0, 0}, {3, 4}, {3, 5}, {0, 0}});
    Flach(*zickzack);
    // Summed per segment: 5, 1, and the square root of 34, about 5.83, which rounds to 6.
    EXPECT_EQ(zickzack->Scratch().LaengeDraht, 5 + 1 + 6);  // each step rounded
}

TEST(FlattenTest, BuffersGrowForFineSteps)
{
    const auto d = Draht(btDraht, {{0, 0}, {1000, 0}, {1000, 1000}}, true, glSpline);
    // So small a step needs well over 240 points, and the last point must still land on the line
    // end.
    d->Genauigkeit = 0.001;
    const Punkte p = Flach(*d);
    EXPECT_GT(p.size(), 80u * 3);
    EXPECT_EQ(p.back(), TPoint(1000, 1000));
}

// Objects read from a record have no working part until something
// flattens them, and each object's part is its own.
TEST(FlattenTest, WorkingPartIsMadeOnFirstUseForEachObject)
{
    // Every loaded object is this small: the buffers sit behind one pointer.
    static_assert(sizeof(TBauteil) <= 368);
    // A line, a smoothed polygon, a text label and a bare part cover TDraht and other classes
    // alike.
    std::vector<std::unique_ptr<TBauteil>> gelesen;
    gelesen.push_back(Draht(btDraht, {{0, 0}, {300, 400}}));
    gelesen.push_back(Draht(btPolygon, Quadrat, true, glSpline));
    gelesen.push_back(std::make_unique<TTextLabel>());
    gelesen.push_back(std::make_unique<TBauteil>());
    for (auto& b : gelesen) {
        // Neither reading a record nor writing one may create the working part. fScratch stays
        // empty until a flattening asks for it.
        b = RoundTrip(*b, StreamKind::File);
        RecordBytes(*b);
        EXPECT_FALSE(b->fScratch) << b->ClassName().toStdString();
    }

    auto& draht = dynamic_cast<TDraht&>(*gelesen[0]);
    auto& polygon = dynamic_cast<TDraht&>(*gelesen[1]);
    Flach(draht);
    Flach(polygon);
    // Each of the two flattenings creates its own working part, so the line's length stays 500
    // after the polygon ran.
    ASSERT_TRUE(draht.fScratch && polygon.fScratch);
    EXPECT_EQ(draht.Scratch().LaengeDraht, 500) << "the polygon's flattening left it alone";
    EXPECT_EQ(Flach(draht), Punkte({{0, 0}, {300, 400}}));
    EXPECT_EQ(Flach(polygon).size(), 84u);
}

TEST(FlattenTest, SegmentHitArea)
{
    const struct {
        int16_t pen;
        TPoint start, stop;
        std::array<TPoint, 7> tp;
    } rows[] = {
        {10, {0, 0}, {1000, 0}, {{{0, 20}, {-20, 0}, {0, -20}, {1000, -20}, {1020, 0}, {1000, 20}, {0, 20}}}},
        {10, {1000, 0}, {0, 0}, {{{0, 20}, {-20, 0}, {0, -20}, {1000, -20}, {1020, 0}, {1000, 20}, {0, 20}}}},
        {100, {0, 0}, {1000, 0}, {{{0, 80}, {-80, 0}, {0, -80}, {1000, -80}, {1080, 0}, {1000, 80}, {0, 80}}}},
        {0, {500, 500}, {500, 500},
         {{{480, 520}, {480, 480}, {520, 480}, {521, 481}, {521, 521}, {481, 521}, {480, 520}}}},
        {25, {0, 0}, {0, 300}, {{{-20, 0}, {0, -20}, {20, 0}, {20, 300}, {0, 320}, {-20, 300}, {-20, 0}}}},
    };
    // BerechneSegmentPunkte fills TP with a closed hexagon around the segment. For pen 10 from (0,
    // 0) to (1000, 0) the half-width rises to the 20-unit floor, giving points 20 units beside
    // each end and a tip 20 units beyond it. Pen 100 gives 80, and pen 25 gives 20, the same as
    // pen 10. The reversed segment gives the same points, and a zero-length one at (500, 500) is
    // treated as a one-unit diagonal to (501, 501).
    for (const auto& row : rows) {
        TDraht d;
        d.fStiftBreite = row.pen;
        d.BerechneSegmentPunkte(row.start, row.stop);
        EXPECT_EQ(d.TP, row.tp) << row.pen;
    }
}

namespace {

// The hexagon as it was worked out in long doubles, before doubles took
// their place.
std::array<TPoint, 7> SegmentLang(int16_t pen, TPoint a, TPoint b)
{
    // A zero-length segment becomes a one-unit diagonal, so the direction and length below are
    // defined.
    if (a == b)
        b = {a.X + 1, a.Y + 1};
    // Ordering the ends by X makes a reversed segment produce the same hexagon.
    if (b.X < a.X)
        std::swap(a, b);
    // The differences are taken in 64 bits because squares of differences near two million would
    // overflow 32 bits.
    const int64_t dx = int64_t(b.X) - a.X, dy = int64_t(b.Y) - a.Y;
    const Extended L = Round(std::sqrt(Extended(dx * dx + dy * dy)));
    // The half-width is at least 20 and otherwise 0.8 of the pen, rounded, so pen 25 gives 20 and
    // pen 100 gives 80.
    const Extended halb = pen < 20 ? 20 : Round(0.8L * pen);
    // u is the direction scaled to the half-width, and v is u turned a quarter. The hexagon is a +
    // v, a - u, a - v, b - v, b + u, b + v, closed by a + v again.
    const TPoint u(Round(halb * dx / L), Round(halb * dy / L));
    const TPoint v(-u.Y, u.X);
    return {{{a.X + v.X, a.Y + v.Y}, {a.X - u.X, a.Y - u.Y}, {a.X - v.X, a.Y - v.Y}, {b.X - v.X, b.Y - v.Y},
             {b.X + u.X, b.Y + u.Y}, {b.X + v.X, b.Y + v.Y}, {a.X + v.X, a.Y + v.Y}}};
}

} // namespace

// Ties at a half (0.5, 1.5 and 2.5 of a unit across), pens about the 20-unit
// floor and at their limit, the ends of the coordinate range and a scatter
// over it: the same hexagon as in long doubles.
TEST(FlattenTest, SegmentHitAreaInDoublesAsInLongDoubles)
{
    constexpr int32_t M = 1000000;
    struct TFall {
        int16_t pen;
        TPoint a, b;
    };
    // Hand-picked cases around rounding ties, the pen floor, negative and maximum pens, and the
    // coordinate limits.
    std::vector<TFall> faelle = {
        {0, {0, 0}, {1, 40}},        {0, {0, 0}, {3, 40}},          {0, {0, 0}, {5, 40}},
        {0, {0, 0}, {40, -1}},       {10, {7, 7}, {7, 7}},          {19, {0, 0}, {1000, 3}},
        {20, {0, 0}, {1000, 3}},     {24, {0, 0}, {3, 4}},          {26, {0, 0}, {-3, 4}},
        {32767, {0, 0}, {1, 1}},     {-5, {0, 0}, {10, 10}},        {60, {-M, -M}, {M, M}},
        {60, {-M, M}, {M, -M}},      {32767, {-M, 0}, {M, 1}},      {32767, {M, M}, {M - 1, -M}},
        {100, {M, M}, {M, M}},       {100, {-M, -M}, {-M + 1, -M}},
    };
    std::mt19937 zufall(54);
    std::uniform_int_distribution<int32_t> koordinate(-M, M), kurz(-60, 60);
    std::uniform_int_distribution<int> stift(0, 32767);
    // 20000 random cases from a fixed seed, so any failure repeats. Odd i picks a second point
    // anywhere, and even i one within 60 units of the first, clamped to the range. Two of every
    // three cases use pen 60 and the rest a random pen.
    for (int i = 0; i < 20000; ++i) {
        const TPoint a{koordinate(zufall), koordinate(zufall)};
        const TPoint b = i % 2 ? TPoint{koordinate(zufall), koordinate(zufall)}
                               : TPoint{std::clamp(a.X + kurz(zufall), -M, M), std::clamp(a.Y + kurz(zufall), -M, M)};
        faelle.push_back({int16_t(i % 3 ? 60 : stift(zufall)), a, b});
    }
    for (const TFall& f : faelle) {
        TDraht d;
        d.fStiftBreite = f.pen;
        d.BerechneSegmentPunkte(f.a, f.b);
        // ASSERT stops at the first mismatch and prints its pen and points.
        ASSERT_EQ(d.TP, SegmentLang(f.pen, f.a, f.b))
            << f.pen << " (" << f.a.X << ", " << f.a.Y << ") (" << f.b.X << ", " << f.b.Y << ")";
    }
}
