// Flattening a vertex list with its corner smoothing, the part that holds
// its buffers, and the hit area of one segment.
#include "objects/Draht.h"

#include "objects/TextLabel.h"
#include "RecordStreams.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Punkte = std::vector<TPoint>;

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
    d.ErzeugePolyPolygon();
    const Punkte r(d.PolyPunkte().begin(), d.PolyPunkte().end());
    return r;
}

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
    for (const auto& row : rows) {
        const auto d = Draht(row.typ, row.punkte, row.glaetten, row.stil);
        EXPECT_EQ(Flach(*d), row.erwartet) << row.name;
        if (row.erwartet.empty()) {
            EXPECT_EQ(d->Scratch().LaengeDraht, 0) << row.name;
        }
    }
}

TEST(FlattenTest, SplinesRunFromEdgeMiddleToEdgeMiddle)
{
    const Punkte c = Flach(*Draht(btPolygon, Quadrat, true, glSpline));
    ASSERT_EQ(c.size(), 84u);  // 20 curve points and the end of each corner
    EXPECT_EQ(c.front(), TPoint(500, 0));
    EXPECT_EQ(c.back(), TPoint(500, 0));
    EXPECT_EQ(c[20], TPoint(1000, 500));

    const Punkte o = Flach(*Draht(btDraht, {{0, 0}, {1000, 0}, {1000, 1000}}, true, glSpline));
    ASSERT_EQ(o.size(), 23u);
    EXPECT_EQ(o[0], TPoint(0, 0));
    EXPECT_EQ(o[1], TPoint(500, 0));
    EXPECT_EQ(o[21], TPoint(1000, 500));
    EXPECT_EQ(o[22], TPoint(1000, 1000));

    const Punkte r = Flach(*Draht(btLine, {{0, 0}, {1000, 0}, {1000, 1000}}, true, glRundung));
    ASSERT_EQ(r.size(), 23u);
    EXPECT_EQ(r[1], TPoint(800, 0));
    EXPECT_EQ(r[21], TPoint(1000, 200));
}

TEST(FlattenTest, LengthAndStepAfterFlattening)
{
    const auto d = Draht(btDraht, {{0, 0}, {300, 400}});
    d->Genauigkeit = 0.2;
    Flach(*d);
    EXPECT_EQ(d->Scratch().LaengeDraht, 500);
    EXPECT_EQ(d->Genauigkeit, 0.05);

    const auto zickzack = Draht(btLine, {{0, 0}, {3, 4}, {3, 5}, {0, 0}});
    Flach(*zickzack);
    EXPECT_EQ(zickzack->Scratch().LaengeDraht, 5 + 1 + 6);  // each step rounded
}

TEST(FlattenTest, BuffersGrowForFineSteps)
{
    const auto d = Draht(btDraht, {{0, 0}, {1000, 0}, {1000, 1000}}, true, glSpline);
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
    std::vector<std::unique_ptr<TBauteil>> gelesen;
    gelesen.push_back(Draht(btDraht, {{0, 0}, {300, 400}}));
    gelesen.push_back(Draht(btPolygon, Quadrat, true, glSpline));
    gelesen.push_back(std::make_unique<TTextLabel>());
    gelesen.push_back(std::make_unique<TBauteil>());
    for (auto& b : gelesen) {
        b = RoundTrip(*b, StreamKind::File);
        RecordBytes(*b);
        EXPECT_FALSE(b->fScratch) << b->ClassName().toStdString();
    }

    auto& draht = dynamic_cast<TDraht&>(*gelesen[0]);
    auto& polygon = dynamic_cast<TDraht&>(*gelesen[1]);
    Flach(draht);
    Flach(polygon);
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
    for (const auto& row : rows) {
        TDraht d;
        d.fStiftBreite = row.pen;
        d.BerechneSegmentPunkte(row.start, row.stop);
        EXPECT_EQ(d.TP, row.tp) << row.pen;
    }
}
