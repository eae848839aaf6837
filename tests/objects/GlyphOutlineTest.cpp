// Glyph outlines (points, flattening of line, quadratic and cubic records,
// outlines of real fonts) and the placeholder variables of text labels.
#include "objects/TextLabel.h"

#include "foundation/Publics.h"
#include "objects/Ansicht.h"

#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

TPointFX Fx(double x, double y) { return {FloatToFixed(x), FloatToFixed(y)}; }

size_t Punkte(const TGlyph& g)
{
    size_t n = 0;
    for (const auto& c : g.Polygons)
        n += c.size();
    return n;
}

// ---- Points ------------------------------------------------------------------------

TEST(GlyphOutlineTest, RealPointAnglesDistancesAndTurns)
{
    struct Row {
        TRealPoint p, from;
        long double angle;
    };
    const Row rows[] = {
        {{5, 3}, {1, 3}, 0},          // equal y, to the right
        {{1, 3}, {1, 3}, Pi},         // equal points count as left
        {{-2, 3}, {1, 3}, Pi},
        {{1, 0}, {1, 3}, Pi / 2},     // above (y points down)
        {{1, 9}, {1, 3}, 3 * Pi / 2},
        {{2, 2}, {1, 3}, Pi / 4},
        {{0, 2}, {1, 3}, 3 * Pi / 4},
        {{0, 4}, {1, 3}, 5 * Pi / 4},
        {{2, 4}, {1, 3}, 7 * Pi / 4},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(double(r.p.WinkelZu(r.from)), double(r.angle), 1e-12) << double(r.p.x) << "," << double(r.p.y);

    EXPECT_EQ(TRealPoint(3, 4).AbstandVon({0, 0}), 5);
    EXPECT_EQ(TRealPoint(3, 4).AbstandVon({3, 4}), 0);

    TRealPoint p(10.4L, 0.3L);
    p.DreheUm({0, 0}, 0);  // no turn, no rounding
    EXPECT_EQ(p.x, 10.4L);
    p.DreheUm({0, 0}, Pi / 2);  // counterclockwise on the screen: up
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, -10);
    const TRealPoint q = TRealPoint(10, 0).Gedreht({0, 0}, Pi / 6);
    EXPECT_NEAR(double(q.x), 8.660254, 1e-6);
    EXPECT_NEAR(double(q.y), -5, 1e-9);

    const TRealPoint f = TRealPoint::FromPointFX({int32_t(0xFFFF8000), 0x00028000});
    EXPECT_EQ(f.x, -0.5L);
    EXPECT_EQ(f.y, 2.5L);
}

// ---- Flattening --------------------------------------------------------------------

TEST(GlyphOutlineTest, CurveRecordsAreFlattenedInFiveStepsEach)
{
    struct Row {
        const char* name;
        TGlyphCurve curve;
        size_t points;  // after the start point
        TRealPoint last;
    };
    const Row rows[] = {
        {"lines", {TGlyphCurveKind::Line, {Fx(10, 0), Fx(10, 10), Fx(0, 10)}}, 3, {0, 10}},
        {"quadratic, one piece", {TGlyphCurveKind::QSpline, {Fx(10, 0), Fx(10, 10)}}, 5, {10, 10}},
        // n points: 5 (n - 1), ending at the record's last point.
        {"quadratic, four points", {TGlyphCurveKind::QSpline, {Fx(10, 0), Fx(20, 10), Fx(10, 20), Fx(0, 20)}},
         15, {0, 20}},
        {"cubic, two pieces",
         {TGlyphCurveKind::CSpline, {Fx(0, 10), Fx(10, 10), Fx(10, 0), Fx(20, 0), Fx(20, 10), Fx(30, 10)}},
         10, {30, 10}},
        {"unknown kind", {TGlyphCurveKind(7), {Fx(5, 5)}}, 0, {0, 0}},
    };
    for (const Row& r : rows) {
        TGlyph g;
        g.SetOutline({{Fx(0, 0), {r.curve, {TGlyphCurveKind::Line, {Fx(-1, -1)}}}}});
        ASSERT_EQ(g.Polygons.size(), 1u) << r.name;
        const auto& c = g.Polygons[0];
        ASSERT_EQ(c.size(), 1 + r.points + (r.points ? 1 : 0)) << r.name;  // an unknown record ends the contour
        EXPECT_EQ(c[0].x, 0);
        if (r.points) {
            EXPECT_EQ(c[r.points].x, r.last.x) << r.name;
            EXPECT_EQ(c[r.points].y, r.last.y) << r.name;
        }
    }

    // The quadratic piece from A over B to C at t = 0.2: 0.64 A + 0.32 B + 0.04 C.
    TGlyph g;
    g.SetOutline({{Fx(0, 0), {{TGlyphCurveKind::QSpline, {Fx(10, 0), Fx(10, 10)}}}}});
    EXPECT_NEAR(double(g.Polygons[0][1].x), 3.6, 1e-4);
    EXPECT_NEAR(double(g.Polygons[0][1].y), 0.4, 1e-4);
    // Two controls in a row have their midpoint on the curve.
    g.SetOutline({{Fx(0, 0), {{TGlyphCurveKind::QSpline, {Fx(10, 0), Fx(20, 10), Fx(10, 20)}}}}});
    EXPECT_NEAR(double(g.Polygons[1][5].x), 15, 1e-4);
    EXPECT_NEAR(double(g.Polygons[1][5].y), 5, 1e-4);
}

TEST(GlyphOutlineTest, CubicOutlinesCloseWithEverySegment)
{
    // A path of cubic pieces, as outline fonts in the compact format give them.
    QPainterPath path;
    path.addEllipse(QRectF(0, -80, 60, 80));
    const TGlyphOutline outline = GlyphOutlineFromPath(path, TMat2{});
    ASSERT_EQ(outline.size(), 1u);
    ASSERT_FALSE(outline[0].Curves.empty());
    EXPECT_EQ(outline[0].Curves[0].Kind, TGlyphCurveKind::CSpline);
    TGlyph g;
    g.SetOutline(outline);
    ASSERT_EQ(g.Polygons.size(), 1u);
    const auto& c = g.Polygons[0];
    EXPECT_EQ(c.size(), 1 + 4 * 5u);
    EXPECT_NEAR(double(c.back().x), double(c.front().x), 1e-4);
    EXPECT_NEAR(double(c.back().y), double(c.front().y), 1e-4);
    for (const TRealPoint& p : c) {
        EXPECT_GE(p.x, -1e-3L);
        EXPECT_LE(p.x, 60.001L);
        EXPECT_GE(p.y, -1e-3L);  // y up
        EXPECT_LE(p.y, 80.001L);
    }
}

// ---- Outlines of real fonts ------------------------------------------------------

class FontOutlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MeasurePaintBox = &Box;
        Box.Canvas.Font.Name = "Liberation Serif";
        Box.Canvas.Font.Height = -100;
    }
    void TearDown() override { MeasurePaintBox = nullptr; }
    TMeasurePaintBox Box;
};

TEST_F(FontOutlineTest, EveryCharacterGetsItsGlyph)
{
    TGlyphs glyphs;
    TMat2 identity;
    glyphs.Neu(identity);
    // A blank has no outline; a king only DejaVu has comes from the
    // fallback font; a Thai letter no installed font has stays empty; a
    // character beyond the 16-bit range is one character, not two halves;
    // a character met again is the same outline.
    EXPECT_EQ(glyphs.Glyph(U'O').Polygons.size(), 2u);  // outer and inner ring
    EXPECT_TRUE(glyphs.Glyph(U' ').Polygons.empty());
    EXPECT_FALSE(glyphs.Glyph(U'\u2654').Polygons.empty());
    EXPECT_TRUE(glyphs.Glyph(U'\u0E01').Polygons.empty());
    glyphs.Glyph(U'\U0001D11E');
    EXPECT_EQ(&glyphs.Glyph(U'O'), &glyphs.Glyph(U'O'));
    // A label of that text lays out six characters, not seven halves.
    TAnsicht ansicht;
    CurrentView = &ansicht;
    QImage bild(400, 100, QImage::Format_RGB32);
    TCanvas canvas(&bild, cdRaster);
    canvas.Mapping.SetMapMode(MM_ANISOTROPIC);
    canvas.Mapping.SetWindowExt(254, 254);
    canvas.Mapping.SetViewportExt(16, 16);
    TTextLabel label;
    label.DefinitionString = QString::fromUtf8("O \u2654\u0E01\U0001D11EO");
    label.TextPunkt.fill({0, 1000});
    label.fTextHoehe = 500;
    label.Paint(&canvas);
    size_t gelegt = label.CZeichen.size();
    for (const auto& [von, bis] : label.Laeufe)
        gelegt += bis - von;
    EXPECT_EQ(gelegt, 6u);
    ASSERT_FALSE(label.CZeichen.empty());
    EXPECT_EQ(label.CZeichen.back(), 5u);
    CurrentView = nullptr;

    // The outline stands on the baseline, y up, at the em height of 100.
    long double top = 0, bottom = 1e9;
    for (const auto& c : glyphs.Glyph(U'O').Polygons)
        for (const TRealPoint& p : c) {
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
    EXPECT_NEAR(double(top), 68, 5);
    EXPECT_NEAR(double(bottom), -1.5, 2);

    // The matrix stretches x and shears by y.
    TMat2 wide;
    wide.eM11 = FloatToFixed(2);
    wide.eM21 = FloatToFixed(0.5);
    TGlyph plain, stretched;
    plain.GetData(U'I', identity);
    stretched.GetData(U'I', wide);
    ASSERT_EQ(Punkte(plain), Punkte(stretched));
    const TRealPoint& a = plain.Polygons[0][0];
    const TRealPoint& b = stretched.Polygons[0][0];
    EXPECT_NEAR(double(b.x), double(2 * a.x + 0.5L * a.y), 0.01);
    EXPECT_NEAR(double(b.y), double(a.y), 0.01);
}

// ---- Variables -------------------------------------------------------------------

TEST(TextVarsTest, PlaceholdersAreReplacedInListOrder)
{
    TTextVars vars;
    ASSERT_EQ(vars.Items.size(), 17u);
    EXPECT_EQ(vars.Items[4]->Name, "Zeit");
    EXPECT_EQ(vars.Items[13]->Name, "Date");
    EXPECT_EQ(vars.Items[16]->Placeholder(), "<BoardName>");
    // Unfilled placeholders stand as they are.
    EXPECT_EQ(vars.Replace("<Zeit> <Datum>"), "<Zeit> <Datum>");

    vars.Fill("Zeit", "12:30");
    vars.Fill("Datum", "4.3.2026");  // not in the list: appended
    ASSERT_EQ(vars.Items.size(), 18u);
    EXPECT_EQ(vars.Items.back()->Name, "Datum");
    vars.Fill("Datum", "5.3.2026");  // the first of that name
    EXPECT_EQ(vars.Items.size(), 18u);
    EXPECT_EQ(vars.Replace("<Zeit>, <Datum>, <Zeit>, <zeit>"), "12:30, 5.3.2026, 12:30, <zeit>");

    // A content naming a later variable is replaced again; an earlier one is not.
    vars.Fill("BauteilName", "<BoardName>");
    vars.Fill("BoardName", "Platine");
    vars.Fill("Time", "<Zeit>");
    EXPECT_EQ(vars.Replace("<BauteilName>/<Time>"), "Platine/<Zeit>");

    vars.Empty(false);
    EXPECT_EQ(vars.Replace("<Zeit><Lager>"), "<Zeit><Lager>");
    vars.Empty(true);
    EXPECT_EQ(vars.Replace("<Zeit>|<Datum>|<ComponentID>|<Lager>"), " | | |<Lager>");
}

} // namespace
