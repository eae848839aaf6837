// Resistor colour code: standard values, ring colours, record and stream kinds.
#include "objects/Farbcode.h"

#include "objects/Ansicht.h"
#include "objects/Draht.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"
#include "RecordStreams.h"

#include <gtest/gtest.h>

namespace {

// Ring colours used in the expected rows. Every check here gives a ring coloured vs a pen width of
// 0, so vs marks the ring that is not drawn.
constexpr TColor sw = 0x000000, br = 0x0055BB, rt = 0x0000FF, ge = 0x00FFFF, gn = 0x00FF00, bl = 0xFF0000,
                 vi = 0xFF00FF, gr = 0x808080, ws = 0xFFFFFF, vs = 0xFFFF00, si = 0xC0C0C0, go = 0x008080;

// A colour code with its four rings (plain lines), as the assistant builds it.
std::unique_ptr<TFarbcode> MitRingen(int ringe = 4)
{
    auto f = std::make_unique<TFarbcode>();
    // Each ring is a two-point line, so SetRect can lay it out. The count can be changed, and
    // MitRingen(2) builds the short code used in DamagedRecords.
    for (int i = 0; i < ringe; ++i) {
        auto ring = std::make_unique<TDraht>();
        ring->fBauteilTyp = btLine;
        ring->PunktListe.Add({0, 0});
        ring->PunktListe.Add({100, 0});
        f->add(std::move(ring));
    }
    return f;
}

// Reads the pen colours of the first four children in order. GruppenListe is indexed without a
// check, so the code must hold at least four rings.
std::array<TColor, 4> Farben(TFarbcode& f)
{
    std::array<TColor, 4> c{};
    for (size_t i = 0; i < 4; ++i)
        c[i] = f.GruppenListe[i]->Stiftfarbe();
    return c;
}

// Same walk as Farben but over pen widths, which set the drawn rings apart from the undrawn one.
std::array<int16_t, 4> Breiten(TFarbcode& f)
{
    std::array<int16_t, 4> w{};
    for (size_t i = 0; i < 4; ++i)
        w[i] = f.GruppenListe[i]->Stiftbreite();
    return w;
}

// Both RecordBytes rows expect this same byte run before their own tail. The expected record is
// this header followed by the row's tail.
const char* const Kopf = "02 08 02 00 00 00 00 00 00 00 00 00 08 08 02 FF 08 08"
                         "08 02 00 05 00 00 00 00 00 00 00 00 00 00 08"
                         "02 00 02 00 02 00 02 00 02 00 02 00 12 00 00 00 00 02 00"
                         "02 FF 12 00 00 00 00 12 00 00 00 00 12 00 00 00 00 02 00 08 09";

// Points the global CurrentView at the fixture's own TAnsicht for each test and clears it in
// TearDown, so the pointer never outlives View.
class FarbcodeTest : public ::testing::Test {
protected:
    void SetUp() override { CurrentView = &View; }
    void TearDown() override { CurrentView = nullptr; }
    TAnsicht View;
};

TEST_F(FarbcodeTest, StandardValuesAndRings)
{
    // value is what SetWert receives, stored is the standard value it becomes in the series, and
    // rings are the four colours expected for that standard value.
    struct Row {
        double value;
        TNormReihe reihe;
        double stored;
        std::array<TColor, 4> rings;
    };
    // The rows agree with a deviation measured relative to each candidate. For 120 in E6 it is
    // 20/100 = 0.2 from 100 and 30/150 = 0.2 from 150, a tie. For 5600 in E6 it is 900/4700 ≈ 0.19
    // from 4700 but 1200/6800 ≈ 0.18 from 6800, so 5600 becomes 6800.
    const Row rows[] = {
        {4800, NRE12, 4700, {ge, vi, rt, vs}},
        {980, NRE12, 1000, {br, sw, rt, vs}},      // the next decade wins
        {0.47, NRE24, 0.47, {ge, vi, si, vs}},     // silver multiplier
        {1, NRE24, 1, {br, sw, go, vs}},           // gold multiplier
        {1000, NRE48, 1000, {br, sw, sw, br}},
        {100, NRE6, 100, {br, sw, br, vs}},
        {100, NRE96, 100, {br, sw, sw, sw}},
        {120, NRE6, 100, {br, sw, br, vs}},        // equal deviations: the first value
        {5600, NRE12, 5600, {gn, bl, rt, vs}},
        {5600, NRE6, 6800, {bl, gr, rt, vs}},
        {976, NRE96, 976, {ws, vi, bl, sw}},       // last value of the largest series
        {990, NRE96, 1000, {br, sw, sw, br}},
        {0.1, NRE12, 0.1, {br, sw, si, vs}},       // smallest value
        {0.1, NRE96, 0.1, {vs, vs, vs, vs}},       // would need x0.001
        {2.2e9, NRE12, 2.2e9, {rt, rt, gr, vs}},
        {1e10, NRE12, 1e10, {br, sw, ws, vs}},     // largest multiplier
        {1e11, NRE12, 1e11, {vs, vs, vs, vs}},     // no ring for x1e10
        {2e14, NRE6, 1e14, {vs, vs, vs, vs}},      // beyond the scaling table
    };
    // Each row is checked twice: through the static Normwert lookup and through an object with
    // rings. On the object, SetNormreihe comes before SetWert because a series applies only from
    // the next value on.
    for (const Row& row : rows) {
        const TRingFarben r = TFarbcode::Normwert(row.value, row.reihe);
        EXPECT_DOUBLE_EQ(r.Wert, row.stored) << row.value << " E" << int(row.reihe);
        EXPECT_EQ(r.Ringe, row.rings) << row.value << " E" << int(row.reihe);

        auto f = MitRingen();
        f->SetNormreihe(row.reihe);
        f->SetWert(row.value);
        EXPECT_DOUBLE_EQ(f->Wert(), row.stored);
        EXPECT_EQ(Farben(*f), row.rings);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(f->GruppenListe[i]->Stiftbreite(), row.rings[i] == vs ? 0 : 20) << row.value;
    }
}

TEST_F(FarbcodeTest, SeriesAndValuesOutsideTheTable)
{
    // The series tables hold whole numbers: E6 starts at 100 and E96 ends at 976.
    EXPECT_EQ(TFarbcode::E6.front(), 100);
    EXPECT_EQ(TFarbcode::E96.back(), 976);
    auto f = MitRingen();
    f->SetNormreihe(NRE12);
    f->SetWert(5600);
    // Kept so the series change below can be shown to leave the rings as they were.
    const auto rings = Farben(*f);
    // A new series takes effect at the next value only.
    f->SetNormreihe(NRE6);
    EXPECT_EQ(f->Wert(), 5600);
    EXPECT_EQ(Farben(*f), rings);
    // Only setting the value again under E6 moves it to 6800.
    f->SetWert(5600);
    EXPECT_EQ(f->Wert(), 6800);

    // Below 0.1 ohm the value is kept as given and only the widths follow.
    f->AltStiftBreite = 30;
    // Zero and negative values behave like 0.05. Each keeps the rings of the last standard value,
    // 6800 in E6, and only the drawn widths change to AltStiftBreite, with the undrawn ring still
    // at 0.
    for (const double v : {0.05, 0.0, -4.7}) {
        f->SetWert(v);
        EXPECT_EQ(f->Wert(), v);
        EXPECT_EQ(Farben(*f), (std::array<TColor, 4>{bl, gr, rt, vs}));
        EXPECT_EQ(Breiten(*f), (std::array<int16_t, 4>{30, 30, 30, 0}));
    }
}

// The first ring at three quarters of the height, the fourth at the top.
TEST_F(FarbcodeTest, RingLayout)
{
    auto f = MitRingen();
    // Quarters of the 175-unit height put ring i at 175 - 43.75 * (i + 1), which is 131.25, 87.5,
    // 43.75 and 0, rounded to the stored y values. Each line spans the full width of 248.
    f->SetRect(Rect(0, 0, 248, 175));
    const int32_t y[] = {131, 88, 44, 0};  // 87.5 rounds to even
    for (size_t i = 0; i < 4; ++i) {
        auto* ring = dynamic_cast<TDraht*>(f->GruppenListe[i].get());
        EXPECT_EQ(ring->PunktListe.Punkte(), (std::vector<TPoint>{{0, y[i]}, {248, y[i]}})) << i;
        EXPECT_EQ(ring->Stiftbreite(), 22);
    }
    // The width set by the layout is kept in AltStiftBreite, and a later SetWert reuses it: the
    // drawn rings get 22 and the undrawn one 0.
    EXPECT_EQ(f->AltStiftBreite, 22);
    f->SetWert(980);
    EXPECT_EQ(Breiten(*f), (std::array<int16_t, 4>{22, 22, 22, 0}));

    // Rings that are no lines are left where they are.
    auto g = std::make_unique<TFarbcode>();
    for (int i = 0; i < 4; ++i)
        g->add(std::make_unique<TBauteil>());
    // With no line children the layout leaves AltStiftBreite at 20, the width seen before any
    // layout.
    g->SetRect(Rect(0, 0, 248, 175));
    EXPECT_EQ(g->AltStiftBreite, 20);
}

TEST_F(FarbcodeTest, RecordBytes)
{
    struct Row {
        double value;
        TNormReihe reihe;
        const char* tail;
    };
    const Row rows[] = {
        {4700, NRE12, "02 01 05 00 00 00 00 00 00 E0 92 0B 40"},
        {0.47, NRE24, "02 02 05 00 A0 70 3D 0A D7 A3 F0 FD 3F"},
    };
    for (const Row& row : rows) {
        // A code without rings still writes and reads its series and value, and the header bytes
        // are the same for both rows.
        TFarbcode f;
        f.SetNormreihe(row.reihe);
        f.SetWert(row.value);
        const QByteArray expected = Hex(Kopf) + Hex(row.tail);
        // Compared as spaced hex, so a mismatch shows which byte differs.
        EXPECT_EQ(RecordBytes(f).toHex(' '), expected.toHex(' '));
        TFarbcode back;
        // The expected bytes are read, not the written ones, so a writer and a reader that erred
        // alike would still fail.
        ReadRecordBytes(back, expected, StreamKind::File);
        EXPECT_EQ(back.Wert(), row.value);
        EXPECT_EQ(back.Normreihe(), row.reihe);
    }
}

// The ring width is not stored; the rings keep the one they were laid out with.
TEST_F(FarbcodeTest, RingsKeepTheirWidthThroughEveryStreamKind)
{
    auto f = MitRingen();
    // Set by hand in place of SetRect. After each round trip it must come back as 22 and be
    // applied to the drawn rings.
    f->AltStiftBreite = 22;
    f->SetNormreihe(NRE24);
    f->SetWert(0.47);
    // RoundTrip hands back a new object for each stream kind, and the cast checks that the stored
    // class survived.
    for (const StreamKind kind : AllStreamKinds) {
        const auto back = RoundTrip(*f, kind);
        auto* g = dynamic_cast<TFarbcode*>(back.get());
        ASSERT_TRUE(g) << KindName(kind);
        EXPECT_EQ(g->Wert(), 0.47) << KindName(kind);
        EXPECT_EQ(g->Normreihe(), NRE24) << KindName(kind);
        EXPECT_EQ(g->AltStiftBreite, 22) << KindName(kind);
        EXPECT_EQ(Farben(*g), (std::array<TColor, 4>{ge, vi, si, vs})) << KindName(kind);
        EXPECT_EQ(Breiten(*g), (std::array<int16_t, 4>{22, 22, 22, 0})) << KindName(kind);
    }
}

// Files before 3.045 carry no value: E12, 1 kohm.
TEST_F(FarbcodeTest, OldFilesWithoutValue)
{
    const QByteArray kopf304 = Hex("08 08 02 FF 08 08 08 02 00 05 00 00 00 00 00 00 00 00 00 00");
    QByteArray ring = Hex("06 08") + "TBauteil" + Hex("02 04 02 16 00 00 00 00 00 00 00 00") + kopf304;
    // Assembled by hand in the older layout: a header, 95 zero bytes and four identical TBauteil
    // child records.
    const QByteArray bytes = Hex("02 08 02 00 00 00 00 00 00 00 00 00") + kopf304 + Hex("02 03") + QByteArray(95, '\0')
        + Hex("08 09") + ring + ring + ring + ring;
    TFarbcode f;
    // Passing "3,04" as the loaded version selects the older layout. The defaults then colour the
    // four rings, and the drawn rings get width 22.
    ReadRecordBytes(f, bytes, StreamKind::File, "3,04");
    EXPECT_EQ(f.Normreihe(), NRE12);
    EXPECT_EQ(f.Wert(), 1000);
    EXPECT_EQ(Farben(f), (std::array<TColor, 4>{br, sw, rt, vs}));
    EXPECT_EQ(Breiten(f), (std::array<int16_t, 4>{22, 22, 22, 0}));
}

TEST_F(FarbcodeTest, DamagedRecords)
{
    // Two rings only: the value is read, no ring is touched.
    auto kurz = MitRingen(2);
    // A marker colour on the first ring shows that reading the two-ring record leaves ring colours
    // alone.
    kurz->GruppenListe[0]->SetStiftfarbe(0x123456);
    kurz->SetNormreihe(NRE12);
    kurz->SetWert(4700);
    TFarbcode back;
    ReadRecordBytes(back, RecordBytes(*kurz), StreamKind::Memory);
    EXPECT_EQ(back.Wert(), 4700);
    EXPECT_EQ(back.GruppenListe[0]->Stiftfarbe(), 0x123456u);

    TFarbcode f;
    f.SetWert(4700);
    QByteArray bytes = RecordBytes(f);
    bytes[bytes.size() - 12] = 5;  // series E6..E96 are 0..4
    TFarbcode bad;
    // A series of 5 lies outside the valid range, so the read must throw EReadError with the
    // invalid-property message instead of storing the value.
    try {
        ReadRecordBytes(bad, bytes, StreamKind::File);
        ADD_FAILURE() << "series 5 read";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message, QString::fromUtf8("Ungültiger Eigenschaftswert"));
    }
}

} // namespace
