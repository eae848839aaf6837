// Strip cuts and the fixed cuts of a board layout.
#include "objects/TRENNERFEST.h"
#include "objects/Trenner.h"

#include "foundation/ColorDefs.h"
#include "foundation/Plotfile.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/BoardCanvas.h"
#include "objects/PropDialogRun.h"
#include "platform/Seams.h"
#include "objects/RecordStreams.h"
#include "support/TestSupport.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <optional>

namespace {

class TrennerTest : public ::testing::Test {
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

// Builds either kind of cut behind a TTrenner pointer, so one test body can run on both. The
// rectangle goes through SetTrennRect, which the geometry test shows sorts a reversed rectangle
// and sets all four corners.
std::unique_ptr<TTrenner> Cut(TRect r, bool fest = false)
{
    std::unique_ptr<TTrenner> t = fest ? std::make_unique<TTrennerFest>() : std::make_unique<TTrenner>();
    t->SetTrennRect(r);
    return t;
}

// ---- Record ------------------------------------------------------------------------

// A new cut of (100, 200, 300, 400): the common head, then corners 0 and 2.
const char* const FreshRecord =
    "02 03 02 00 00 00 00 00 00 00 00 00 08 08 02 FF 08 08"
    "08 02 00 05 00 00 00 00 00 00 00 00 00 00 08"
    "02 00 02 00 02 00 02 00 02 00 02 00 12 00 00 00 00 02 00"
    "64 00 00 00 C8 00 00 00 2C 01 00 00 90 01 00 00";

TEST_F(TrennerTest, RecordBytesAndRoundTripInEveryStreamKind)
{
    // Both kinds share one expected record; the fixed cut's record differs only in its second
    // byte, the type.
    for (const bool fest : {false, true}) {
        auto t = Cut({100, 200, 300, 400}, fest);
        QByteArray expected = Hex(FreshRecord);
        if (fest)
            expected[1] = 12;  // btTrennerFest
        for (const StreamKind kind : AllStreamKinds) {
            EXPECT_EQ(RecordBytes(*t, kind).toHex(' '), expected.toHex(' ')) << KindName(kind);
            // A name set just before the round trip checks that reading drops it. It is cleared
            // again afterwards so the bytes written for the next stream kind stay as expected.
            t->SetName("Schnitt 1");  // a cut has no name: dropped on reading
            auto back = RoundTrip(*t, kind);
            t->SetName(QString());
            ASSERT_EQ(back->ClassName(), t->ClassName()) << KindName(kind);
            // A cast to a reference throws std::bad_cast if the object read back is not a
            // TTrenner, so a wrong class fails the test instead of crashing it.
            auto& c = dynamic_cast<TTrenner&>(*back);
            EXPECT_EQ(c.GetTrennRect(), TRect(100, 200, 300, 400)) << KindName(kind);
            EXPECT_EQ(c.BauteilTyp(), fest ? btTrennerFest : btTrenner);
            EXPECT_TRUE(c.fName.isEmpty());
            // Writing the object that was read back must give the same bytes, so the record is
            // stable over a full read and write cycle.
            EXPECT_EQ(RecordBytes(c, kind), expected) << KindName(kind);
        }
    }
}

TEST_F(TrennerTest, ATurnedCutIsStoredAsTheBoxOfCornersZeroAndTwo)
{
    // After a turn of a sixth of pi the corners are no longer axis-aligned. Only corners 0 and 2
    // are stored, so reading rebuilds corners 1 and 3 from their X and Y in turn.
    auto t = Cut({0, 0, 200, 100});
    t->DreheUm({0, 0}, std::numbers::pi_v<long double> / 6);
    const TPoint c0 = t->TrennPunkte[0], c2 = t->TrennPunkte[2];
    auto back = RoundTrip(*t, StreamKind::File);
    const auto& c = dynamic_cast<TTrenner&>(*back);
    const std::array<TPoint, 4> expected = {c0, TPoint(c0.X, c2.Y), c2, TPoint(c2.X, c0.Y)};
    EXPECT_EQ(c.TrennPunkte, expected);
}

// Each row holds only the lines its version reads. A gate at the wrong version would shift every
// later field and break the rectangle check that every row shares.
TEST_F(TrennerTest, OlderFilesAreReadWithTheirGates)
{
    // Head lines 1-8: a cut, pen width 0, colours, not filled, no group, no points.
    const char* const head = "02 03 02 00 11 22 33 00 44 55 66 00 08 08 02 FF";
    const char* const solder = "09";
    const char* const bitmap = "08";
    const char* const smoothing = "09 02 01 05 5C 8F C2 F5 28 5C 8F A2 00 40";  // glFase, 2.54
    const char* const milling = "09";
    const char* const corners = "02 0A 02 14 02 1E 02 28 02 32 02 3C";
    const char* const names = "06 03 46 6F 6F 02 00";  // "Foo", no extra fields
    const char* const raw16 = "9C FF FF FF C8 00 00 00 2C 01 00 00 90 01 00 00";
    struct Row {
        const char* version;
        std::vector<const char*> lines;
        bool loetSeite, glaetten, polygon;
    };
    const Row rows[] = {
        {"1,00", {head, "9C FF C8 00 2C 01 90 01"}, false, false, false},  // 16-bit corners
        {"1,50", {head, solder, "9C FF C8 00 2C 01 90 01"}, true, false, false},
        {"2,00", {head, solder, raw16}, true, false, false},
        {"3,00", {head, solder, bitmap, raw16}, true, false, false},
        {"3,01", {head, solder, bitmap, raw16}, true, false, false},
        {"3,02", {head, solder, bitmap, smoothing, raw16}, true, true, false},
        {"3,06", {head, solder, bitmap, smoothing, milling, raw16}, true, true, false},
        {"4,00", {head, solder, bitmap, smoothing, milling, corners, raw16}, true, true, true},
        {"4,01", {head, solder, bitmap, smoothing, milling, corners, names, raw16}, true, true, true},
    };
    for (const Row& row : rows) {
        QByteArray bytes;
        for (const char* line : row.lines)
            bytes += Hex(line);
        TTrenner t;
        // The version string decides which gated lines the reader expects between the head and the
        // rectangle.
        ReadRecordBytes(t, bytes, StreamKind::File, row.version);
        EXPECT_EQ(t.GetTrennRect(), TRect(-100, 200, 300, 400)) << row.version;
        // Corner 1 is derived from the left and bottom of the rectangle, so this checks that the
        // corners are rebuilt after reading.
        EXPECT_EQ(t.TrennPunkte[1], TPoint(-100, 400)) << row.version;
        EXPECT_EQ(t.Stiftfarbe(), TColor(0x332211)) << row.version;
        EXPECT_EQ(t.istAufLoetseite(), row.loetSeite) << row.version;
        EXPECT_EQ(t.Glaetten(), row.glaetten) << row.version;
        EXPECT_FALSE(t.Fraesen()) << row.version;  // a cut is never milled as an outline
        // Only the rows from 4,00 on include the corner line. Older versions leave BitmapPolygon
        // at zero.
        EXPECT_EQ(t.BitmapPolygon[2], row.polygon ? TPoint(50, 60) : TPoint(0, 0)) << row.version;
        EXPECT_TRUE(t.fName.isEmpty()) << row.version;
    }
}

// ---- Drawing -------------------------------------------------------------------------

TEST_F(TrennerTest, DrawsItsRectangleFromEitherSideInEveryMode)
{
    // The board rectangle is in board units; c.Device maps it to canvas pixels for the current
    // zoom and side.
    const TRect board{508, 508, 1016, 762};
    enum Mode { Normal, Selected, Outline, Fest };
    struct Row {
        Mode mode;
        TColor edge, inside;
    };
    // Outline mode gives a black edge around a white inside. Normal and fixed cuts use the light
    // board colour, and a selected cut uses the select colour for both.
    const Row rows[] = {
        {Normal, ColorBordLight, ColorBordLight},
        {Selected, ColorSelect, ColorSelect},
        {Outline, clBlack, clWhite},
        {Fest, ColorBordLight, ColorBordLight},  // a fixed cut is never selected
    };
    for (const Row& row : rows)
        for (const Extended zoom : {1.0L, 3.0L})
            for (const bool viewLoetSeite : {false, true})
                for (const bool cutLoetSeite : {false, true})
                    for (const bool durchscheinen : {false, true}) {
                        TProbeCanvas c(zoom, viewLoetSeite);
                        c.View.pa_Durchscheinen = durchscheinen;
                        // Fixed cuts are marked too, to show that marking has no effect on how
                        // they are drawn.
                        auto t = Cut(board, row.mode == Fest);
                        t->setLoetSeite(cutLoetSeite);
                        t->SetMarkiert(row.mode == Selected || row.mode == Fest);
                        t->SetUmrissFlag(row.mode == Outline);
                        // A distinctive pen set before Paint lets the check after it see whether
                        // Paint put the canvas pen back.
                        c->Pen = {clRed, 7, psDash, pmCopy};
                        t->Paint(c.get());
                        const auto where = ::testing::Message() << "mode " << row.mode << " zoom " << double(zoom)
                                                                << " view " << viewLoetSeite << " cut " << cutLoetSeite
                                                                << " see-through " << durchscheinen;
                        EXPECT_EQ(c->Pen.Color, clRed) << where;  // the canvas's pen is put back
                        const TRect r = c.Device(board);
                        const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
                        EXPECT_EQ(c.At({midX, midY}), row.inside) << where;
                        for (const TPoint edge : {TPoint(r.Left, midY), TPoint(r.Right - 1, midY),
                                                  TPoint(midX, r.Top), TPoint(midX, r.Bottom - 1)})
                            EXPECT_EQ(c.At(edge), row.edge) << where;
                        for (const TPoint out : {TPoint(r.Left - 1, midY), TPoint(r.Right, midY),
                                                 TPoint(midX, r.Top - 1), TPoint(midX, r.Bottom)})
                            EXPECT_EQ(c.At(out), ProbeBack) << where;
                        // The painted count equals the area of the device rectangle, and the four
                        // probes just outside show background. Together they show the cut paints
                        // exactly its rectangle.
                        EXPECT_EQ(c.Painted(), r.Width() * r.Height()) << where;
                    }
}

// ---- Hit tests -------------------------------------------------------------------------

TEST_F(TrennerTest, HitInsideItsRectangleAtEveryZoomFixedCutsNever)
{
    const TRect board{508, 508, 1016, 762};
    for (const Extended zoom : {0.5L, 1.0L, 3.0L, 10.0L})
        for (const bool loetSeite : {false, true}) {
            TProbeCanvas c(zoom, loetSeite);
            auto t = Cut(board);
            auto fest = Cut(board, true);
            const TRect r = c.Device(board);
            const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
            const auto where = ::testing::Message() << "zoom " << double(zoom) << " solder side " << loetSeite;
            // r.Left, r.Top and r.Right - 1, r.Bottom - 1 are the first and last pixels inside. So
            // left and top count as hits, while right and bottom, probed below, do not.
            for (const TPoint in : {TPoint(midX, midY), TPoint(r.Left, r.Top), TPoint(r.Right - 1, r.Bottom - 1)}) {
                EXPECT_TRUE(t->angeklickt(in, c.get())) << where;
                EXPECT_FALSE(fest->angeklickt(in, c.get())) << where;
            }
            for (const TPoint out : {TPoint(r.Left - 1, midY), TPoint(r.Right, midY), TPoint(midX, r.Top - 1),
                                     TPoint(midX, r.Bottom)})
                EXPECT_FALSE(t->angeklickt(out, c.get())) << where;
            // The click rectangle is the board rectangle grown by 60 on every side (508 - 60 =
            // 448, 1016 + 60 = 1076, 762 + 60 = 822). It is the same at every zoom and side, so
            // the margin is in board units.
            EXPECT_EQ(t->ClickRect(c.get()), TRect(448, 448, 1076, 822)) << where;
            EXPECT_EQ(t->Region(c.get()), QRegion(ToQRect(r))) << where;
        }
}

TEST_F(TrennerTest, DragDirectionIsTheSideOfTheCentreOnTheDevice)
{
    struct Row {
        TPoint offset;
        TZiehRichtung expected;
    };
    // The direction follows the larger offset component, e.g. (11, 10) gives right and (-3, 40)
    // gives down. Equal sizes go vertical: (10, 10) gives down and (-10, -10) up. A zero offset
    // gives up.
    const Row rows[] = {
        {{10, 10}, zrUnten},  {{11, 10}, zrRechts}, {{-11, 10}, zrLinks}, {{-10, -10}, zrOben},
        {{0, -1}, zrOben},    {{0, 0}, zrOben},     {{-3, 40}, zrUnten},  {{40, -3}, zrRechts},
    };
    for (const bool loetSeite : {false, true}) {
        TProbeCanvas c(1.0L, loetSeite);
        auto t = Cut({508, 508, 1016, 762});
        // The centre of the rectangle is ((508 + 1016) / 2, (508 + 762) / 2) = (762, 635), mapped
        // to the device so the offsets are in pixels.
        const TPoint centre = c.Device(TPoint(762, 635));
        for (const Row& row : rows)
            EXPECT_EQ(t->ZiehRichtung({centre.X + row.offset.X, centre.Y + row.offset.Y}, c.get()), row.expected)
                << row.offset.X << "," << row.offset.Y << " solder side " << loetSeite;
    }
}

// ---- Geometry and state -------------------------------------------------------------------

TEST_F(TrennerTest, GeometryMovesTheCornersOnly)
{
    using Polygon = std::array<TPoint, 3>;
    const Polygon polygon = {TPoint(1, 2), TPoint(3, 4), TPoint(5, 6)};
    struct Row {
        const char* name;
        std::function<void(TTrenner&)> op;
        TRect expected;
        Polygon polygon;  // a cut carries no picture: its unused corners stay as read
    };
    // Scaling about the origin by 2 across and 0.5 down gives (200, 100, 600, 200). A quarter turn
    // maps (x, y) to (y, -x), giving (200, -300, 400, -100). Mirroring across x = 1000 gives 2000
    // - 300 = 1700 to 2000 - 100 = 1900.
    const Row rows[] = {
        {"move", [](TTrenner& t) { t.verschieben({10, -20}); }, {110, 180, 310, 380}, polygon},
        {"scale", [](TTrenner& t) { t.Strecken({0, 0}, 2, 0.5L); }, {200, 100, 600, 200}, polygon},
        {"turn", [](TTrenner& t) { t.DreheUm({0, 0}, std::numbers::pi_v<long double> / 2); }, {200, -300, 400, -100},
         polygon},
        {"mirror across", [](TTrenner& t) { t.Spiegeln({1000, 0}, true); }, {1700, 200, 1900, 400}, polygon},
        {"mirror down", [](TTrenner& t) { t.Spiegeln({0, 1000}, false); }, {100, 1600, 300, 1800}, polygon},
        {"reordered rectangle", [](TTrenner& t) { t.SetTrennRect({300, 400, 100, 200}); }, {100, 200, 300, 400},
         polygon},
    };
    for (const Row& row : rows) {
        auto t = Cut({100, 200, 300, 400});
        // The polygon is set before each operation so the check shows that only the cut's corners
        // move.
        t->BitmapPolygon = polygon;
        row.op(*t);
        EXPECT_EQ(t->GetTrennRect(), row.expected) << row.name;
        // MaxRect equals the cut rectangle, with no margin added for the pen.
        EXPECT_EQ(t->MaxRect(), row.expected) << row.name;
        EXPECT_EQ(t->BitmapPolygon, row.polygon) << row.name;
    }
    auto t = Cut({300, 400, 100, 200});
    // The corners run from the top-left through top-right and bottom-right to bottom-left, after
    // the reversed input is sorted.
    const std::array<TPoint, 4> corners = {TPoint(100, 200), TPoint(300, 200), TPoint(300, 400), TPoint(100, 400)};
    EXPECT_EQ(t->TrennPunkte, corners);

    // A fixed cut ignores moves: its rectangle stays where it was laid.
    auto fest = Cut({100, 200, 300, 400}, true);
    fest->verschieben({10, 10});
    EXPECT_EQ(fest->GetTrennRect(), TRect(100, 200, 300, 400));
}

TEST_F(TrennerTest, NamesFlagsAndRotationLock)
{
    struct Row {
        uint8_t language;
        const char* cut;
    };
    // Languages 1 and 2 both give the English name. The fixed cut's info string is empty in each
    // of them.
    for (const Row& row : {Row{0, "Trenner"}, Row{1, "Split point"}, Row{2, "Split point"}}) {
        LanguageIndex = row.language;
        TTrenner t;
        TTrennerFest fest;
        EXPECT_EQ(t.InfoString1(), row.cut);
        EXPECT_EQ(t.GetName(), row.cut);
        EXPECT_EQ(fest.InfoString1(), "");
    }
    TTrenner t;
    EXPECT_EQ(t.BauteilTyp(), btTrenner);
    EXPECT_FALSE(t.GetMarkiert());
    // Setting the milling flag has no effect: Fraesen stays false for a cut.
    t.SetFraesenFlag(true);
    EXPECT_FALSE(t.Fraesen());
    // Free rotation is allowed while the cut is unselected and refused once it is selected. A
    // fixed cut stays unselected after SetMarkiert(true), so it still allows rotation.
    EXPECT_TRUE(t.KannsteFreiRotieren());
    t.SetMarkiert(true);
    EXPECT_FALSE(t.KannsteFreiRotieren());

    TTrennerFest fest;
    EXPECT_EQ(fest.BauteilTyp(), btTrennerFest);
    fest.SetMarkiert(true);
    EXPECT_FALSE(fest.GetMarkiert());
    EXPECT_TRUE(fest.KannsteFreiRotieren());
}

// ---- HPGL --------------------------------------------------------------------------------

TEST_F(TrennerTest, PlotIsAClosedRectangleOfFiveMoves)
{
    struct Row {
        const char* name;
        bool roundTrip;
        TPoint origin;
        const char* moves;
    };
    // Here 254 board units plot as 102 and 100 as 40. The read-back row draws the same rectangle
    // the other way round, because reading rebuilds corner 1 as (left, bottom). HPGLOrigin (254,
    // -254) shifts every move by (102, -102).
    const Row rows[] = {
        {"as laid", false, {0, 0}, "PA0,0;\r\nPD;\r\nPA102,0;\r\nPA102,40;\r\nPA0,40;\r\nPA0,0;\r\n"},
        {"read back", true, {0, 0}, "PA0,0;\r\nPD;\r\nPA0,40;\r\nPA102,40;\r\nPA102,0;\r\nPA0,0;\r\n"},
        {"origin", false, {254, -254}, "PA102,-102;\r\nPD;\r\nPA203,-102;\r\nPA203,-62;\r\nPA102,-62;\r\nPA102,-102;\r\n"},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        HPGLOrigin = row.origin;
        auto t = Cut({0, 0, 254, 100});
        // When not round-tripping, the TTrenner pointer from Cut moves into the base-class
        // pointer.
        std::unique_ptr<TBauteil> back = row.roundTrip ? RoundTrip(*t, StreamKind::File) : std::move(t);
        const QString file = dir.filePath(QString("%1.PLT").arg(row.name));
        {
            TPlotFile pf;
            pf.Filename = file;
            back->Plot(pf);
        }
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << row.name;
        EXPECT_EQ(f.readAll(), QByteArray("IN;\r\nSP1;\r\nPT0;\r\nPU;\r\n") + row.moves + "PU;\r\nPA0,0;\r\n")
            << row.name;
    }
}

// ---- Property dialog ---------------------------------------------------------------------

class TrennerDlgTest : public TrennerTest {
protected:
    void SetUp() override
    {
        TrennerTest::SetUp();
        // D is optional so each test gets a fresh dialog run. It is built after the base SetUp and
        // reset before the base TearDown.
        D.emplace();
        D->Dlg.HelpContext = 4242;  // left by the dialog shown before
        // Message boxes are routed into Messages and answered with OK, so a rejected entry is
        // counted without blocking the test.
        seams().MessageBox = [this](const QString& text, const QString&, unsigned) {
            Messages << text;
            return IDOK;
        };
    }
    void TearDown() override
    {
        // The seams are reset first, because the installed lambda captures this fixture and writes
        // to its Messages.
        resetSeams();
        D.reset();
        TrennerTest::TearDown();
    }
    std::optional<TPropDialogRun> D;
    QStringList Messages;
};

TEST_F(TrennerDlgTest, AppliesSizeThenPosition)
{
    struct Row {
        const char* breite;
        const char* hoehe;
        const char* x;
        const char* y;
        int16_t stiftBreite;
        TRect expected;
    };
    // One unit of text is 100 board units. "2" x "1" gives 200 x 100 about the upper-left, then
    // centring on (300, 300) gives (200, 250, 400, 350). In row three the width is capped at
    // 100000 around the kept centre X of 50, and centre Y 100 gives 75 to 125.
    const Row rows[] = {
        {"2", "1", "3", "3", 0, {200, 250, 400, 350}},        // scaled about the upper-left, then centred
        {"1", "0,5", "0,5", "0,25", 0, {0, 0, 100, 50}},      // unchanged
        {"2000", "0", "abc", "1", 0, {-49950, 75, 50050, 125}},  // width limited; no height; X kept
        {"5", "5", "0,5", "0,25", 100, {0, 0, 100, 50}},      // not wider than twice the pen width: kept
    };
    for (const Row& row : rows) {
        auto t = Cut({0, 0, 100, 50});
        t->SetStiftBreite(row.stiftBreite);
        EXPECT_TRUE(D->Run(*t, [&] {
            D->Text("Breite", row.breite);
            D->Text("Höhe", row.hoehe);
            D->Text("Mitte X", row.x);
            D->Text("Mitte Y", row.y);
        }));
        EXPECT_EQ(t->GetTrennRect(), row.expected) << row.breite << " x " << row.hoehe;
    }
    // Over all four rows there is one message, from the "abc" in row three's X field.
    EXPECT_EQ(Messages.size(), 1) << "the text without a number";
    const QStringList rows2 = {"Abmessungen", "Breite", "Höhe", "Position", "Mitte X", "Mitte Y"};
    EXPECT_EQ(D->Rows, rows2);
    EXPECT_EQ(D->Caption, "Trenner");
    // The dialog leaves the HelpContext set in SetUp as it was.
    EXPECT_EQ(D->Dlg.HelpContext, 4242);

    auto t = Cut({0, 0, 100, 50});
    // With false as the last argument, Run returns false and the width typed in leaves the
    // rectangle unchanged.
    EXPECT_FALSE(D->Run(*t, [&] { D->Text("Breite", "7"); }, false));
    EXPECT_EQ(t->GetTrennRect(), TRect(0, 0, 100, 50));
}

TEST_F(TrennerDlgTest, EnglishRowsAndExtraFields)
{
    LanguageIndex = 1;
    auto t = Cut({0, 0, 100, 50});
    // A checked extra field adds an "Extra" heading and a row under its own name after the
    // position rows.
    t->ExtraFields.push_back(std::make_unique<TExtrafield>());
    t->ExtraFields[0]->Name = "Tiefe";
    t->ExtraFields[0]->Checked = true;
    EXPECT_TRUE(D->Run(*t, [&] { D->Text("Tiefe", "2 mm"); }));
    EXPECT_EQ(D->Caption, "Split point");
    const QStringList rows = {"Dimensions", "Width", "Height", "Position", "Center X", "Center Y", "Extra", "Tiefe"};
    EXPECT_EQ(D->Rows, rows);
    EXPECT_EQ(t->ExtraFields[0]->Value, "2 mm");
    // Editing only the extra field leaves the rectangle as it was.
    EXPECT_EQ(t->GetTrennRect(), TRect(0, 0, 100, 50));
}

} // namespace
