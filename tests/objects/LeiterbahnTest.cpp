// Copper tracks and their outline polygon.
#include "objects/Leiterbahn.h"

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/BoardCanvas.h"
#include "objects/PropDialogRun.h"
#include "objects/RecordStreams.h"
#include "platform/Bitmap.h"
#include "support/TestSupport.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QTransform>
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <optional>

namespace {

using Punkte = std::vector<TPoint>;

// Every test starts and ends in language 0 with the globals reset; SetUp also restores the colour
// scheme, so the expected colours such as clGray and ColorCopperBW are the defaults.
class LeiterbahnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LanguageIndex = 0;
        resetGlobals();
        ResetColorScheme();
    }
    void TearDown() override
    {
        LanguageIndex = 0;
        resetGlobals();
    }
};

// Builds a track by appending each point as a new end point, then calls BerechneSpline to build
// the outline polygon, which the outline checks read. A fresh TLeiterbahn is marked, so
// SetMarkiert unmarks it unless the caller asks otherwise.
std::unique_ptr<TLeiterbahn> Bahn(const Punkte& punkte, bool markiert = false)
{
    auto t = std::make_unique<TLeiterbahn>();
    for (const TPoint& p : punkte)
        t->neuerEndPunkt(p);
    t->BerechneSpline();
    t->SetMarkiert(markiert);
    return t;
}

// Reads the vertices of the outline polygon; Spline already exists on a freshly constructed track.
Punkte Umriss(TLeiterbahn& t) { return t.Spline->PunktListe.Punkte(); }

// A fresh track has width 125, a black pen, a gray brush, and is filled, copper and marked. Its
// outline is an unmarked polygon with pen width 0 that sits in a group and carries the same
// colours and flags.
TEST_F(LeiterbahnTest, NewTrackAndItsOutline)
{
    TLeiterbahn t;
    EXPECT_EQ(t.BauteilTyp(), btLeiterbahn);
    EXPECT_EQ(t.Stiftbreite(), 125);
    EXPECT_EQ(t.Stiftfarbe(), TColor(0));
    EXPECT_EQ(t.Brushfarbe(), clGray);
    EXPECT_TRUE(t.FuellenFlag());
    EXPECT_TRUE(t.KupferFlag());
    EXPECT_FALSE(t.Glaetten());
    EXPECT_TRUE(t.GetMarkiert());
    EXPECT_FALSE(t.WasSplitted);
    const TDraht& o = *t.Spline;
    EXPECT_EQ(o.BauteilTyp(), btPolygon);
    EXPECT_FALSE(o.fMarkiert);
    EXPECT_EQ(o.Stiftbreite(), 0);
    EXPECT_TRUE(o.istInGruppe);
    EXPECT_TRUE(o.KupferFlag());
    EXPECT_TRUE(o.FuellenFlag());
    EXPECT_EQ(o.Stiftfarbe(), TColor(0));
    EXPECT_EQ(o.Brushfarbe(), clGray);
}

// The outline is a four-corner strip along the line from the first to the last vertex, offset on
// each side by the stored width; middle vertices play no part. Diagonal example: the direction
// (300, -400) has length 500, so the unit normal is (-0.8, -0.6), and at width 100 the offset is
// (-80, -60). That gives (-80, -60) and (220, -460) on one side, then (380, -340) and (80, 60) on
// the other.
TEST_F(LeiterbahnTest, OutlineIsTheStripOfHalfWidthBetweenFirstAndLastVertex)
{
    struct Row {
        const char* name;
        Punkte punkte;
        int16_t breite;
        Punkte umriss;
        bool senkrecht, waagerecht;
    };
    // A single vertex yields its two side points twice each and counts as both vertical and
    // horizontal. No vertices yields an empty outline and neither flag. Three vertices count as
    // horizontal because the first and last share y.
    const Row rows[] = {
        {"right", {{0, 0}, {1000, 0}}, 125, {{0, -125}, {1000, -125}, {1000, 125}, {0, 125}}, false, true},
        {"down", {{0, 0}, {0, 1000}}, 125, {{125, 0}, {125, 1000}, {-125, 1000}, {-125, 0}}, true, false},
        {"left", {{1000, 0}, {0, 0}}, 50, {{1000, 50}, {0, 50}, {0, -50}, {1000, -50}}, false, true},
        {"diagonal", {{0, 0}, {300, -400}}, 100, {{-80, -60}, {220, -460}, {380, -340}, {80, 60}}, false, false},
        {"three vertices", {{0, 0}, {500, 700}, {1000, 0}}, 125,
         {{0, -125}, {1000, -125}, {1000, 125}, {0, 125}}, false, true},
        {"one vertex", {{10, 20}}, 125, {{10, 145}, {10, 145}, {10, -105}, {10, -105}}, true, true},
        {"none", {}, 125, {}, false, false},
    };
    for (const Row& row : rows) {
        auto t = Bahn(row.punkte);
        t->SetStiftBreite(row.breite);
        EXPECT_EQ(Umriss(*t), row.umriss) << row.name;
        EXPECT_EQ(t->istSenkrecht(), row.senkrecht) << row.name;
        EXPECT_EQ(t->istWaagerecht(), row.waagerecht) << row.name;
    }
}

// After each operation both the vertex list and the outline must match, and the track's MaxRect
// must equal the outline's. Scaling by (2, 1) about the origin takes (500, 500) to (1000, 500). A
// quarter turn takes (x, y) to (y, -x), e.g. (1000, 0) to (0, -1000). Mirroring about y = 100
// takes y to 200 - y, so the outline's y of -125 becomes 325 and 125 becomes 75.
TEST_F(LeiterbahnTest, GeometryRebuildsTheOutline)
{
    struct Row {
        const char* name;
        std::function<void(TLeiterbahn&)> op;
        Punkte punkte, umriss;
    };
    const Row rows[] = {
        {"move", [](TLeiterbahn& t) { t.verschieben({10, 20}); }, {{10, 20}, {510, 520}, {1010, 20}},
         {{10, -105}, {1010, -105}, {1010, 145}, {10, 145}}},
        {"scale", [](TLeiterbahn& t) { t.Strecken({0, 0}, 2, 1); }, {{0, 0}, {1000, 500}, {2000, 0}},
         {{0, -125}, {2000, -125}, {2000, 125}, {0, 125}}},
        {"turn", [](TLeiterbahn& t) { t.DreheUm({0, 0}, std::numbers::pi_v<long double> / 2); },
         {{0, 0}, {500, -500}, {0, -1000}}, {{-125, 0}, {-125, -1000}, {125, -1000}, {125, 0}}},
        {"mirror", [](TLeiterbahn& t) { t.Spiegeln({0, 100}, false); }, {{0, 200}, {500, -300}, {1000, 200}},
         {{0, 325}, {1000, 325}, {1000, 75}, {0, 75}}},
        {"width", [](TLeiterbahn& t) { t.SetStiftBreite(40); }, {{0, 0}, {500, 500}, {1000, 0}},
         {{0, -40}, {1000, -40}, {1000, 40}, {0, 40}}},
    };
    for (const Row& row : rows) {
        auto t = Bahn({{0, 0}, {500, 500}, {1000, 0}});
        row.op(*t);
        EXPECT_EQ(t->PunktListe.Punkte(), row.punkte) << row.name;
        EXPECT_EQ(Umriss(*t), row.umriss) << row.name;
        EXPECT_EQ(t->MaxRect(), t->Spline->MaxRect()) << row.name;
    }
}

// Each setter applied to the track must show up identically on the outline, so the same checks run
// over both objects; SetParent takes a QWidget that outlives the checks.
TEST_F(LeiterbahnTest, SettersReachTheOutline)
{
    TLeiterbahn t;
    QWidget parent;
    t.SetUmrissFlag(true);
    t.SetSpiegelnFlag(true);
    t.SetStiftfarbe(0x010203);
    t.SetBrushfarbe(0x040506);
    t.SetGlaetten(true);
    t.SetGlaettenStil(glRundung);
    t.SetGlaettenBetrag(77);
    t.SetParent(&parent);
    t.setLoetSeite(true);
    t.SetIstFreierBereich(true);
    t.SetHatTestSpannung(true);
    t.SetPotentialFarbe(0x0000FF);
    t.SetHatPotential(false);
    t.SetHatNeuesPotentialBekommen(false);
    t.SetFuellenFlag(false);
    t.SetKupferFlag(false);
    for (TBauteil* b : {static_cast<TBauteil*>(&t), static_cast<TBauteil*>(t.Spline.get())}) {
        EXPECT_TRUE(b->UmrissFlag());
        EXPECT_TRUE(b->SpiegelnFlag());
        EXPECT_EQ(b->Stiftfarbe(), TColor(0x010203));
        EXPECT_EQ(b->Brushfarbe(), TColor(0x040506));
        EXPECT_TRUE(b->Glaetten());
        EXPECT_EQ(b->GlaettenStil(), glRundung);
        EXPECT_EQ(b->GlaettenBetrag(), 77);
        EXPECT_EQ(b->Parent(), &parent);
        EXPECT_TRUE(b->istAufLoetseite());
        EXPECT_TRUE(b->istFreierBereich());
        EXPECT_TRUE(b->HatTestSpannung());
        EXPECT_EQ(b->PotentialFarbe(), TColor(0x0000FF));
        EXPECT_FALSE(b->HatPotential());
        EXPECT_FALSE(b->HatNeuesPotentialBekommen());
        EXPECT_FALSE(b->FuellenFlag());
        EXPECT_FALSE(b->KupferFlag());
    }
    t.SetMarkiert(true);
    EXPECT_TRUE(t.Spline->GetMarkiert());
    // Milling: the outline keeps the flag, the track never takes it.
    t.SetFraesenFlag(true);
    EXPECT_FALSE(t.Fraesen());
    EXPECT_TRUE(t.Spline->Fraesen());
}

// The name InfoString1 returns depends only on LanguageIndex; indexes 1 and 2 both give the
// English name, and the stored name "Foo" never appears.
TEST_F(LeiterbahnTest, NamesIgnoreTheStoredName)
{
    TLeiterbahn t;
    t.SetName("Foo");
    for (const auto& [language, name] : {std::pair<uint8_t, const char*>{0, "Leiterbahn"}, {1, "Track"}, {2, "Track"}}) {
        LanguageIndex = language;
        EXPECT_EQ(t.InfoString1(), name);
    }
}

// ---- Record ------------------------------------------------------------------------

// A new track from (0, 0) to (1000, 0): a wire's record of kind 16.
const char* const Record =
    "02 10 02 7D 00 00 00 00 80 80 80 00 09 08 02 FF 08 08"
    "08 02 00 05 00 00 00 00 00 00 00 C8 06 40 08"
    "02 00 02 00 02 00 02 00 02 00 02 00 12 00 00 00 00 02 00"
    "02 01 00 00 00 00 00 00 00 00 E8 03 00 00 00 00 00 00 08";

// The record must be byte for byte the same in every stream kind. Reading it back must yield a
// TLeiterbahn whose outline is rebuilt with a gray brush, and writing that copy again must
// reproduce the same bytes.
TEST_F(LeiterbahnTest, RecordBytesAndRoundTripRebuildTheOutline)
{
    auto t = Bahn({{0, 0}, {1000, 0}}, true);
    const Punkte umriss = {{0, -125}, {1000, -125}, {1000, 125}, {0, 125}};
    for (const StreamKind kind : AllStreamKinds) {
        EXPECT_EQ(RecordBytes(*t, kind).toHex(' '), Hex(Record).toHex(' ')) << KindName(kind);
        auto back = RoundTrip(*t, kind);
        ASSERT_EQ(back->ClassName(), "TLeiterbahn") << KindName(kind);
        auto& b = dynamic_cast<TLeiterbahn&>(*back);
        EXPECT_EQ(Umriss(b), umriss) << KindName(kind);
        EXPECT_EQ(b.Spline->Brushfarbe(), clGray) << KindName(kind);
        EXPECT_EQ(RecordBytes(b, kind), Hex(Record)) << KindName(kind);
    }
}

// Each row is read as a file of the given version. The stored width of 100 gives an outline at
// ±100. Before 4.00 the picture corners are the outline's first, second and fourth vertex; from
// 4.00 the stored corners are read and passed to the outline too.
TEST_F(LeiterbahnTest, OldFilesRebuildTheOutlineAndTakePictureCornersFromIt)
{
    struct Row {
        const char* version;
        const char* bytes;
        std::array<TPoint, 3> polygon;
    };
    const Row rows[] = {
        // 16-bit count and vertices; the picture corners follow the outline.
        {"1,00", "02 10 02 64 00 00 00 00 80 80 80 00 09 08 02 FF 02 01 00 00 00 00 E8 03 00 00 08",
         {TPoint(0, -100), TPoint(1000, -100), TPoint(0, 100)}},
        {"3,01", "02 10 02 64 00 00 00 00 80 80 80 00 09 08 02 FF 08 08"
                 "02 01 00 00 00 00 00 00 00 00 E8 03 00 00 00 00 00 00 08",
         {TPoint(0, -100), TPoint(1000, -100), TPoint(0, 100)}},
        // From 4.0 on the corners are stored.
        {"4,00", "02 10 02 64 00 00 00 00 80 80 80 00 09 08 02 FF 08 08 08 02 00 05 00 00 00 00 00 00 00 C8 06 40 08"
                 "02 01 02 02 02 03 02 04 02 05 02 06"
                 "02 01 00 00 00 00 00 00 00 00 E8 03 00 00 00 00 00 00 08",
         {TPoint(1, 2), TPoint(3, 4), TPoint(5, 6)}},
    };
    for (const Row& row : rows) {
        TLeiterbahn t;
        ReadRecordBytes(t, Hex(row.bytes), StreamKind::File, row.version);
        const Punkte umriss = {{0, -100}, {1000, -100}, {1000, 100}, {0, 100}};
        EXPECT_EQ(Umriss(t), umriss) << row.version;
        EXPECT_EQ(t.BitmapPolygon, row.polygon) << row.version;
        EXPECT_EQ(t.Spline->BitmapPolygon, row.polygon) << row.version;
    }
}

// ---- Drawing -------------------------------------------------------------------------

TEST_F(LeiterbahnTest, DrawsCopperFromEitherSide)
{
    // At zoom 1 the strip (254..1524, 891..1141) lies on pixels 16..96 by 56..72.
    const Punkte punkte = {{254, 1016}, {889, 1016}, {1524, 1016}};
    // All four modes are crossed with the view side, the track side and see-through, giving 32
    // paintings, each on a fresh canvas.
    enum Mode { Normal, Selected, Outline, Grouped };
    for (const Mode mode : {Normal, Selected, Outline, Grouped})
        for (const bool viewLoetSeite : {false, true})
            for (const bool bahnLoetSeite : {false, true})
                for (const bool durchscheinen : {false, true}) {
                    TProbeCanvas c(1.0L, viewLoetSeite);
                    c.View.pa_Durchscheinen = durchscheinen;
                    // Selected and Grouped tracks stay marked; only Grouped also sets istInGruppe.
                    auto t = Bahn(punkte, mode == Selected || mode == Grouped);
                    t->istInGruppe = mode == Grouped;
                    t->setLoetSeite(bahnLoetSeite);
                    t->SetUmrissFlag(mode == Outline);
                    t->Paint(c.get());
                    const auto where = ::testing::Message() << "mode " << mode << " view " << viewLoetSeite
                                                            << " track " << bahnLoetSeite << " see-through "
                                                            << durchscheinen;
                    // Copper shows from both sides and never see-through.
                    const TColor kupfer = mode == Outline ? ColorCopperBW : c.Kontext.CopperBrush.Color;
                    // An outline-only track is drawn in ColorCopperBW; otherwise the strip takes
                    // the copper brush colour, which follows the view side.
                    EXPECT_EQ(c.AtBoard({570, 1016}), kupfer) << where;
                    EXPECT_EQ(c.AtBoard({1200, 1000}), kupfer) << where;
                    // When selected, the vertex at the middle and the point 30 units past the
                    // start are covered by black vertex marks.
                    EXPECT_EQ(c.AtBoard({889, 1016}), mode == Selected ? clBlack : kupfer) << where;
                    EXPECT_EQ(c.AtBoard({284, 1016}), mode == Selected ? clBlack : kupfer) << where;
                    // These points lie outside the strip: 1400 and 700 are beyond the 891..1141
                    // band, and 1800 is past the end at 1524.
                    EXPECT_EQ(c.AtBoard({889, 1400}), ProbeBack) << where;
                    EXPECT_EQ(c.AtBoard({889, 700}), ProbeBack) << where;
                    EXPECT_EQ(c.AtBoard({1800, 1016}), ProbeBack) << where;
                    if (mode == Selected || mode == Grouped) {
                        // A marked track, whether selected or grouped, draws its top edge at y =
                        // 891 in the selection colour.
                        const TPoint kante = c.Device(TPoint(570, 891));
                        EXPECT_EQ(c.At(kante), ColorSelect) << where;
                    }
                    // Nothing beyond the strip and its vertex marks.
                    const TRect erlaubt = c.Device(TRect(204, 891, 1574, 1141));
                    int aussen = 0;
                    for (int y = 0; y < c.Image.height(); ++y)
                        for (int x = 0; x < c.Image.width(); ++x)
                            aussen += c.At({x, y}) != ProbeBack
                                && (x < erlaubt.Left - 1 || x > erlaubt.Right || y < erlaubt.Top - 1 || y > erlaubt.Bottom);
                    EXPECT_EQ(aussen, 0) << where;
                }
}

// TempDraw must change the picture. A second call at the same point must leave it unchanged, and
// drawing at a new point must wipe the earlier band first. TempAus must restore the picture
// exactly and clear HasteTemp.
TEST_F(LeiterbahnTest, RubberBandLeavesThePictureAsItWas)
{
    TProbeCanvas c(1.0L, false);
    const QImage vorher = c.Image.copy();
    auto t = Bahn({{254, 1016}, {1016, 1016}});
    t->TempDraw({1016, 1016}, c.get());
    const QImage erstes = c.Image.copy();
    EXPECT_NE(erstes, vorher);
    t->TempDraw({1016, 1016}, c.get());  // same point: nothing
    EXPECT_EQ(c.Image, erstes);
    *t->PunktListe.Last() = {1016, 1524};
    t->TempDraw({1016, 1524}, c.get());
    EXPECT_NE(c.Image, erstes);
    EXPECT_EQ(c.AtBoard({600, 891}), ProbeBack) << "the old band is gone";
    t->TempAus(c.get(), {1016, 1524});
    EXPECT_EQ(c.Image, vorher);
    EXPECT_FALSE(t->HasteTemp);
}

// ---- Hit tests -------------------------------------------------------------------------

TEST_F(LeiterbahnTest, HitOnTheStripOnlyAtEveryZoom)
{
    // Strip 254..1524 by 891..1141.
    for (const Extended zoom : {0.5L, 1.0L, 3.0L, 10.0L})
        for (const bool loetSeite : {false, true}) {
            TProbeCanvas c(zoom, loetSeite);
            auto t = Bahn({{254, 1016}, {1524, 1016}});
            const auto where = ::testing::Message() << "zoom " << double(zoom) << " solder side " << loetSeite;
            // Margins are three device pixels converted to board units, about 3 × 254 / 16 ≈ 47.6
            // units at zoom 1, so they scale with zoom.
            const int32_t px = c->Mapping.LengthDPtoLP(3);  // three pixels in board units
            // The outline's closing edge, across the start, is hit 20 units wide.
            for (const TPoint in : {TPoint(889, 1016), TPoint(254 + px, 891 + px), TPoint(1524 - px, 1141 - px),
                                    TPoint(244, 1016)})
                EXPECT_TRUE(t->angeklickt(c.Device(in), c.get())) << where;
            // Misses lie one margin above, below and past the end, one margin plus 20 units before
            // the start, and 55 units below the strip.
            for (const TPoint out : {TPoint(889, 891 - px), TPoint(889, 1141 + px), TPoint(254 - 20 - px, 1016),
                                     TPoint(1524 + px, 1016), TPoint(889, 1141 + 55)})
                EXPECT_FALSE(t->angeklickt(c.Device(out), c.get())) << where;
            EXPECT_TRUE(t->KreuztRect(c.Device(TRect(800, 1000, 900, 1100)), c.get())) << where;
            EXPECT_FALSE(t->KreuztRect(c.Device(TRect(800, 1200, 900, 1300)), c.get())) << where;
            // The click rectangle is the strip grown by 60 units on every side, e.g. 254 - 60 =
            // 194 and 1141 + 60 = 1201, at every zoom and on either side.
            EXPECT_EQ(t->ClickRect(c.get()), TRect(194, 831, 1584, 1201)) << where;
        }
}

// ---- Fill bitmap ---------------------------------------------------------------------

TEST_F(LeiterbahnTest, FillBitmapIsOneShareOfTheOutline)
{
    // The live count taken before the test must return to the same value once every usage list and
    // track in the block is gone.
    const int live = TBitmapUsage::LiveCount();
    QTemporaryDir dir;
    // The same 8 × 4 red picture is saved once as a bitmap file and once as PNG.
    TBitmap bild(8, 4, pf24bit);
    bild.Image().fill(Qt::red);
    const QString bmp = dir.filePath("rot.bmp");
    bild.SaveToFile(bmp);
    const QString png = dir.filePath("rot.png");
    bild.Image().save(png);
    {
        TBitmapUsageList liste;
        auto t = Bahn({{254, 1016}, {1524, 1016}});
        t->setBMusage(&liste);
        t->LoadFuellBitmap(png);  // bitmap files only
        EXPECT_FALSE(t->getHasteBitmap());
        // Loading the bitmap twice replaces the first picture, so the list holds one entry and
        // only one usage stays live.
        t->LoadFuellBitmap(bmp);
        t->LoadFuellBitmap(bmp);  // the first picture goes
        ASSERT_TRUE(t->getHasteBitmap());
        EXPECT_EQ(liste.Count(), 1);
        EXPECT_EQ(TBitmapUsage::LiveCount(), live + 1);
        // The track and its outline share one usage record and one bitmap.
        EXPECT_EQ(t->getBMU(), t->Spline->getBMU());
        EXPECT_EQ(t->GetBtmap(), t->Spline->GetBtmap());
        // The corners are the outline's first, second and fourth vertex for the strip 254..1524 by
        // 891..1141.
        const std::array<TPoint, 3> ecken = {TPoint(254, 891), TPoint(1524, 891), TPoint(254, 1141)};
        EXPECT_EQ(t->BitmapPolygon, ecken);
        {
            TProbeCanvas c(1.0L, false);
            t->SetMarkiert(false);
            t->Paint(c.get());
            EXPECT_EQ(c.AtBoard({889, 1016}), clRed) << "the picture fills the strip";
            EXPECT_EQ(c.AtBoard({889, 1300}), ProbeBack);
        }
        // A snapshot shares the record; the board turns the picture once in it.
        auto snapshot = RoundTrip(*t, StreamKind::Backup, [&](TBauteil& b) { b.setBMusage(&liste); });
        EXPECT_EQ(snapshot->getBMU(), t->getBMU());
        TBitmapShare record = t->getBMU();
        // The record's bitmap is replaced by the picture turned 90 degrees, which is 4 wide and 8
        // high. The track, the snapshot and the snapshot's outline all see the change through the
        // shared record.
        record->BM = std::make_unique<TBitmap>(record->BM->Image().transformed(QTransform().rotate(90)));
        t->SetBtmap(record->BM.get());
        EXPECT_EQ(t->GetBtmap()->Width(), 4);
        EXPECT_EQ(snapshot->GetBtmap()->Width(), 4);
        EXPECT_EQ(dynamic_cast<TLeiterbahn&>(*snapshot).Spline->GetBtmap()->Height(), 8);
        // A file carries the whole picture.
        TBitmapUsageList andere;
        // A File copy read into a separate list carries its own picture and corners, and adds one
        // entry to that list.
        auto kopie = RoundTrip(*t, StreamKind::File, [&](TBauteil& b) { b.setBMusage(&andere); });
        ASSERT_TRUE(kopie->getHasteBitmap());
        EXPECT_EQ(kopie->GetBtmap()->Width(), 4);
        EXPECT_EQ(andere.Count(), 1);
        EXPECT_EQ(kopie->BitmapPolygon, ecken);
        // Freeing the track's picture does not take it from the snapshot, which still holds the
        // shared record.
        t->BitmapFreigeben();
        EXPECT_FALSE(t->getHasteBitmap());
        EXPECT_EQ(snapshot->GetBtmap()->Width(), 4) << "the snapshot keeps the picture";
    }
    EXPECT_EQ(TBitmapUsage::LiveCount(), live);
}

// ---- Property dialog ---------------------------------------------------------------------

class LeiterbahnDlgTest : public LeiterbahnTest {
protected:
    // The dialog runner is created after the base SetUp and destroyed before the base TearDown
    // resets the globals. HelpContext is preset so the test can check the dialog leaves it
    // unchanged.
    void SetUp() override
    {
        LeiterbahnTest::SetUp();
        D.emplace();
        D->Dlg.HelpContext = 4242;  // left by the dialog shown before
    }
    void TearDown() override
    {
        D.reset();
        LeiterbahnTest::TearDown();
    }
    std::optional<TPropDialogRun> D;
};

// The width in millimetres, with a decimal comma in language 0, is multiplied by 50 and clamped to
// 10..500. For example, "0,1" gives 5 and is raised to 10, "20" gives 1000 and is cut to 500, and
// "0,25" gives 12.5, which becomes 12.
TEST_F(LeiterbahnDlgTest, WidthRowSetsTheWholeStripClamped)
{
    struct Row {
        const char* mm;
        int16_t breite;
    };
    const Row rows[] = {{"2,5", 125}, {"1", 50}, {"0,1", 10}, {"20", 500}, {"700", 500}, {"0,25", 12}};
    for (const Row& row : rows) {
        auto t = Bahn({{0, 0}, {1000, 0}});
        EXPECT_TRUE(D->Run(*t, [&] { D->Text("Breite", row.mm); }));
        EXPECT_EQ(t->Stiftbreite(), row.breite) << row.mm;
        // The outline follows the new width: its first vertex is (0, -width).
        EXPECT_EQ(Umriss(*t)[0], TPoint(0, -row.breite)) << row.mm;
    }
    const QStringList zeilen = {"Breite"};
    EXPECT_EQ(D->Rows, zeilen);
    EXPECT_EQ(D->Caption, "Leiterbahn");
    EXPECT_EQ(D->Dlg.HelpContext, 4242);

    auto t = Bahn({{0, 0}, {1000, 0}});
    // With false as the third argument, Run returns false and the width stays at 125 despite the
    // text "5".
    EXPECT_FALSE(D->Run(*t, [&] { D->Text("Breite", "5"); }, false));
    EXPECT_EQ(t->Stiftbreite(), 125);

    // In English, a checked extra field adds the rows "Extra" and its own name. Its value is
    // stored, and the width is left untouched.
    LanguageIndex = 1;
    t->ExtraFields.push_back(std::make_unique<TExtrafield>());
    t->ExtraFields[0]->Name = "Netz";
    t->ExtraFields[0]->Checked = true;
    EXPECT_TRUE(D->Run(*t, [&] { D->Text("Netz", "GND"); }));
    const QStringList english = {"Width", "Extra", "Netz"};
    EXPECT_EQ(D->Rows, english);
    EXPECT_EQ(D->Caption, "Track");
    EXPECT_EQ(t->ExtraFields[0]->Value, "GND");
    EXPECT_EQ(t->Stiftbreite(), 125);
}

} // namespace
