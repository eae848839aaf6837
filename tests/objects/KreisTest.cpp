// Circles: the outline built from centre and size point, what goes to the
// outline and what stays on the circle, the record with its old forms,
// drawing, hit test, status text, plot and the rubber circle.
#include "objects/Draht.h"
#include "objects/Kreis.h"

#include "PropDialogRun.h"
#include "RecordStreams.h"
#include "BoardCanvas.h"
#include "support/TestSupport.h"

#include "foundation/ColorDefs.h"
#include "foundation/Plotfile.h"
#include "foundation/Sprachen.h"
#include "platform/Bitmap.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr Extended Zoom1zu1 = 254.0L / 16;

// A circle as drawn: centre and a point below it on the circle.
std::unique_ptr<TKreis> Kreis(TPoint m, int32_t r)
{
    // The size point is placed r below the centre, so Kreis({1000, 1000}, 500) gives SP (1000,
    // 1500); BerechneSpline reads M and SP, so both are set before it runs.
    auto k = std::make_unique<TKreis>();
    k->M = m;
    k->SP = {m.X, m.Y + r};
    k->BerechneSpline();
    return k;
}

// The flattened outline.
std::vector<TPoint> Kurve(TDraht& d)
{
    // ErzeugePolyPolygon is called first so PolyPunkte holds the current flattened curve; the
    // points are then copied into a vector that tests can compare and keep.
    d.ErzeugePolyPolygon();
    const std::vector<TPoint> punkte(d.PolyPunkte().begin(), d.PolyPunkte().end());
    return punkte;
}

// Both coordinates are widened to double before subtracting, so large int32 differences cannot
// overflow; (1000, 1510) against (1000, 1000) gives 510.
double Abstand(TPoint a, TPoint b) { return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y); }

// Clears in the lower colour every bit set in the grey, then keeps only the low 24 bits; for
// example 0xFFFFFF under 0x808080 gives 0x7F7F7F.
TColor Maske(TColor unten, TColor grau) { return unten & ~grau & 0xFFFFFF; }

class KreisTest : public ::testing::Test {
protected:
    // Tests change the global language index and position origin, so both are put back after each
    // test to keep later tests independent.
    void TearDown() override
    {
        LanguageIndex = 0;
        PositionOrigin = {};
    }
};

// For radius 500 the sixteen vertices lie about 510 from the centre, e.g. (1510, 1000) and (1000,
// 1510). The flattened curve through them still stays within 2 of radius 500 and is closed.
TEST_F(KreisTest, OutlineIsSixteenVerticesOutsideTheCurve)
{
    const auto k = Kreis({1000, 1000}, 500);
    const std::vector<TPoint> ecken = {{1471, 1195}, {1360, 1360}, {1195, 1471}, {1000, 1510}, {805, 1471},
                                       {640, 1360},  {529, 1195},  {490, 1000},  {529, 805},   {640, 640},
                                       {805, 529},   {1000, 490},  {1195, 529},  {1360, 640},  {1471, 805},
                                       {1510, 1000}};
    EXPECT_EQ(k->Spline->PunktListe.Punkte(), ecken);
    const std::vector<TPoint> kurve = Kurve(*k->Spline);
    // At least ten flattened points per vertex are required, so the curve is not just the vertex
    // polygon.
    ASSERT_GT(kurve.size(), 16u * 10);
    for (const TPoint& p : kurve)
        EXPECT_NEAR(Abstand(p, k->M), 500, 2) << p.X << "," << p.Y;
    EXPECT_EQ(kurve.front(), kurve.back());

    // A rebuild replaces the vertices; with kept geometry the outline keeps its own.
    k->OriginalMerken();
    // After OriginalMerken, SP is changed to radius 100 and the outline is rebuilt. The count
    // stays 16, the kept list matches the current vertices, and SPOrg keeps the size point from
    // when it was remembered.
    k->SP = {1000, 1100};
    k->BerechneSpline();
    EXPECT_EQ(k->Spline->PunktListe.Count(), 16);
    ASSERT_TRUE(k->Spline->OriginalListe);
    EXPECT_EQ(k->Spline->OriginalListe->Punkte(), k->Spline->PunktListe.Punkte());
    EXPECT_EQ(k->SPOrg, TPoint(1000, 1500));
}

TEST_F(KreisTest, NewCircleAndItsOutline)
{
    // A fresh circle reports btRect while its outline reports btPolygon and has no vertices until
    // BerechneSpline runs.
    TKreis k;
    const TDraht& o = *k.Spline;
    EXPECT_EQ(k.BauteilTyp(), btRect);
    EXPECT_EQ(o.BauteilTyp(), btPolygon);
    EXPECT_EQ(o.PunktListe.Count(), 0);
    // Circle and outline must start with the same pen width, colours, fill and spline smoothing.
    for (const TBauteil* b : {static_cast<const TBauteil*>(&k), static_cast<const TBauteil*>(&o)}) {
        EXPECT_EQ(b->Stiftbreite(), 25);
        EXPECT_EQ(b->Stiftfarbe(), clBlack);
        EXPECT_EQ(b->Brushfarbe(), clGray);
        EXPECT_TRUE(b->FuellenFlag());
        EXPECT_TRUE(b->Glaetten());
        EXPECT_EQ(b->GlaettenStil(), glSpline);
    }
    EXPECT_FALSE(o.fMarkiert);
}

// Smoothing and selection are forced on the outline; the other setters
// store on the circle and pass the value on.
TEST_F(KreisTest, SettersReachTheOutline)
{
    TKreis k;
    TDraht& o = *k.Spline;
    // These three settings change only the circle: the outline stays smoothed with glSpline and
    // unselected whatever the circle says.
    k.SetGlaetten(false);
    k.SetGlaettenStil(glFase);
    k.SetMarkiert(true);
    EXPECT_FALSE(k.Glaetten());
    EXPECT_TRUE(o.Glaetten());
    EXPECT_EQ(o.GlaettenStil(), glSpline);
    EXPECT_TRUE(k.GetMarkiert());
    EXPECT_FALSE(o.fMarkiert);

    // Each of these setters must leave the same value on the circle and on its outline, as the
    // loop below checks.
    k.SetStiftBreite(40);
    k.SetStiftfarbe(clRed);
    k.SetBrushfarbe(clBlue);
    k.SetFuellenFlag(false);
    k.SetUmrissFlag(true);
    k.SetSpiegelnFlag(true);
    k.setLoetSeite(true);
    k.SetVisibleFlag(false);
    k.SetFraesenFlag(true);
    k.SetKupferFlag(true);
    k.SetPotentialFarbe(clLime);
    k.SetGlaettenBetrag(33);
    for (const TBauteil* b : {static_cast<const TBauteil*>(&k), static_cast<const TBauteil*>(&o)}) {
        EXPECT_EQ(b->Stiftbreite(), 40);
        EXPECT_EQ(b->Stiftfarbe(), clRed);
        EXPECT_EQ(b->Brushfarbe(), clBlue);
        EXPECT_FALSE(b->FuellenFlag());
        EXPECT_TRUE(b->UmrissFlag());
        EXPECT_TRUE(b->SpiegelnFlag());
        EXPECT_TRUE(b->istAufLoetseite());
        EXPECT_FALSE(b->Visible());
        EXPECT_TRUE(b->Fraesen());
        EXPECT_TRUE(b->KupferFlag());
        EXPECT_EQ(b->PotentialFarbe(), clLime);
        EXPECT_EQ(b->GlaettenBetrag(), 33);
    }
    // After setLoetSeite(true) above, switching sides brings both objects back to the component
    // side.
    k.AufAndereSeiteSetzen();
    EXPECT_FALSE(k.istAufLoetseite());
    EXPECT_FALSE(o.istAufLoetseite());
}

TEST_F(KreisTest, NameIsTheOutlinesEllipseUntilRenamed)
{
    TKreis k;
    // The default name reads "Ellipse" in language indexes 0 to 2 alike.
    for (uint8_t sprache = 0; sprache <= 2; ++sprache) {
        LanguageIndex = sprache;
        EXPECT_EQ(k.InfoString1(), "Ellipse");
        EXPECT_EQ(k.GetName(), "Ellipse");
    }
    // The name is stored on the outline only; the circle's own fName stays empty and InfoString1
    // shows the outline's name.
    k.SetName("R1");
    EXPECT_EQ(k.InfoString1(), "R1");
    EXPECT_EQ(k.Spline->fName, "R1");
    EXPECT_TRUE(k.fName.isEmpty());
}

// Moving, scaling and turning reshape the outline only; mirroring takes
// centre and size point along.
TEST_F(KreisTest, GeometryActsOnTheOutline)
{
    const auto k = Kreis({1000, 1000}, 500);
    // Only the outline's vertices move: the last vertex (1510, 1000) becomes (1610, 1000), while M
    // and SP stay put.
    k->verschieben({100, 0});
    EXPECT_EQ(*k->Spline->PunktListe.Last(), TPoint(1610, 1000));
    EXPECT_EQ(k->M, TPoint(1000, 1000));
    EXPECT_EQ(k->SP, TPoint(1000, 1500));

    // Stretching by 2 in X about x 1100 maps 1610 to 1100 + 2 × 510 = 2120.
    k->Strecken({1100, 1000}, 2, 1);
    EXPECT_EQ(*k->Spline->PunktListe.Last(), TPoint(2120, 1000));
    EXPECT_EQ(k->M, TPoint(1000, 1000));

    // A half turn about (1100, 1000) maps x 2120 to 2 × 1100 − 2120 = 80.
    k->DreheUm({1100, 1000}, std::numbers::pi_v<Extended>);
    EXPECT_EQ(*k->Spline->PunktListe.Last(), TPoint(80, 1000));
    EXPECT_EQ(k->M, TPoint(1000, 1000));

    // Mirroring about y 1200 maps y to 2400 − y: the vertex goes 1000 → 1400, M 1000 → 1400, SP
    // 1500 → 900. The mirror about x 500 then maps x to 1000 − x: 80 → 920, M 1000 → 0.
    k->Spiegeln({0, 1200}, false);
    EXPECT_EQ(*k->Spline->PunktListe.Last(), TPoint(80, 1400));
    EXPECT_EQ(k->M, TPoint(1000, 1400));
    EXPECT_EQ(k->SP, TPoint(1000, 900));
    k->Spiegeln({500, 0}, true);
    EXPECT_EQ(*k->Spline->PunktListe.Last(), TPoint(920, 1400));
    EXPECT_EQ(k->M, TPoint(0, 1400));
}

TEST_F(KreisTest, RecordOfANewCircle)
{
    TKreis k;
    // The same head bytes appear twice, once for the circle and once for its outline, because both
    // carry the same defaults.
    const QByteArray kopf = Hex("02 19 00000000 80808000 09 08 02FF 08 08 09 0200");
    const QByteArray ecken = Hex("0200 0200 0200 0200 0200 0200");
    const QByteArray expected = Hex("02 06") + kopf + Hex("05 00000000000000000000 08") + ecken
        + Hex("12 00000000 0200")                         // the circle keeps no name of its own
        + Hex("0200 0200 0200 0200 08 0200 0200 0200 0200")  // M, SP, nothing kept, MOrg, SPOrg
        + Hex("02 07") + kopf + Hex("05 00000000000000C8 0640 08") + ecken
        + Hex("06 07") + QByteArray("Ellipse") + Hex("0200")
        + Hex("02FF 08");  // no vertices yet, none kept
    EXPECT_EQ(RecordBytes(k), expected);
}

// The outline comes back from its own record, not from M and SP.
TEST_F(KreisTest, RoundTripThroughEveryStreamKind)
{
    // The outline is moved away from what M and SP would rebuild, so matching vertices after
    // reading prove the outline came from its own record. MOrg and SPOrg equal M and SP because
    // moving left those unchanged before OriginalMerken.
    const auto k = Kreis({1000, 1000}, 500);
    k->verschieben({100, 0});
    k->SetStiftBreite(40);
    k->SetName("Rund");
    k->OriginalMerken();
    for (const StreamKind kind : AllStreamKinds) {
        const auto read = RoundTrip(*k, kind);
        auto* c = dynamic_cast<TKreis*>(read.get());
        ASSERT_TRUE(c) << KindName(kind);
        EXPECT_EQ(c->Spline->PunktListe.Punkte(), k->Spline->PunktListe.Punkte()) << KindName(kind);
        ASSERT_TRUE(c->Spline->OriginalListe) << KindName(kind);
        EXPECT_EQ(c->M, k->M);
        EXPECT_EQ(c->SP, k->SP);
        EXPECT_TRUE(c->HasteOriginal);
        EXPECT_EQ(c->MOrg, k->M);
        EXPECT_EQ(c->SPOrg, k->SP);
        EXPECT_EQ(c->GetName(), "Rund");
        EXPECT_EQ(c->Stiftbreite(), 40);
        EXPECT_EQ(c->Spline->Stiftbreite(), 40);
        EXPECT_EQ(c->Spline->BauteilTyp(), btPolygon);
        EXPECT_TRUE(c->Spline->Glaetten());
        EXPECT_FALSE(c->Spline->fMarkiert);
    }
}

// The head of a new object as a file of this version holds it.
void AlterKopf(TWriter& w, TBauteilTyp kind, int32_t tausendstel)
{
    // Fields are written in the reader's order; a boolean is added from 1010 thousandths on and
    // another from 3000 on. Only above 3010 does the smoothing block follow, with spline style and
    // a zero amount.
    w.WriteInteger(kind);
    w.WriteInteger(25);
    WriteRawInt32(w, clBlack);
    WriteRawInt32(w, clGray);
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteInteger(-1);
    if (tausendstel >= 1010)
        w.WriteBoolean(false);
    if (tausendstel >= 3000)
        w.WriteBoolean(false);
    if (tausendstel > 3010) {
        w.WriteBoolean(true);
        w.WriteInteger(glSpline);
        w.WriteFloat(0);
    }
}

// Up to 3.0 a file holds no outline and it is rebuilt; below 2 the points
// are 16-bit values.
TEST_F(KreisTest, RecordsOfOlderFiles)
{
    // Each case gives the version text passed to the reader, the same version in thousandths, and
    // whether an outline record follows the circle.
    struct Fall {
        const char* Version;
        int32_t Tausendstel;
        bool MitUmriss;
    };
    const std::vector<TPoint> eigene = {{0, 0}, {300, 0}, {0, 300}};
    for (const Fall& f : {Fall{"1,00", 1000, false}, Fall{"3,00", 3000, false}, Fall{"3,01", 3010, true}}) {
        TMemoryStream s;
        TWriter w(s);
        AlterKopf(w, btRect, f.Tausendstel);
        // M and SP are written as four integers, then a false flag, then MOrg and SPOrg as 70000,
        // 0, −1, −40000.
        for (const int32_t v : {1000, 1000, 1000, 1500})
            w.WriteInteger(v);
        w.WriteBoolean(false);
        for (const int32_t v : {70000, 0, -1, -40000})
            w.WriteInteger(v);
        // Only the 3,01 case appends an outline record with three points of its own; the count is
        // written as size minus one, here 2.
        if (f.MitUmriss) {
            AlterKopf(w, btPolygon, f.Tausendstel);
            w.WriteInteger(int32_t(eigene.size()) - 1);
            for (const TPoint& p : eigene)
                WriteRawPoint(w, p);
            w.WriteBoolean(false);
        }
        TKreis k;
        ReadRecordBytes(k, s.Bytes(), StreamKind::File, f.Version);
        EXPECT_EQ(k.M, TPoint(1000, 1000)) << f.Version;
        EXPECT_EQ(k.SP, TPoint(1000, 1500)) << f.Version;
        // Below version 2 the points are read as 16-bit values: 70000 − 65536 = 4464 and −40000 +
        // 65536 = 25536, while 0 and −1 are unchanged.
        if (f.Tausendstel < 2000) {
            EXPECT_EQ(k.MOrg, TPoint(4464, 0));
            EXPECT_EQ(k.SPOrg, TPoint(-1, 25536));
        } else {
            EXPECT_EQ(k.MOrg, TPoint(70000, 0));
            EXPECT_EQ(k.SPOrg, TPoint(-1, -40000));
        }
        // Without a stored outline the reader rebuilds it from M and SP, so the last vertex is
        // (1510, 1000) as in the first test.
        if (f.MitUmriss)
            EXPECT_EQ(k.Spline->PunktListe.Punkte(), eigene);
        else
            EXPECT_EQ(*k.Spline->PunktListe.Last(), TPoint(1510, 1000)) << f.Version;
        EXPECT_EQ(k.Spline->GetName(), "Ellipse");
    }
}

// The outline's fill bitmap is stored twice, once with the circle's head;
// reading keeps only the second copy.
TEST_F(KreisTest, FillBitmapStoredTwiceReadOnce)
{
    QTemporaryDir dir;
    const QString bild = dir.filePath("fill.png");
    // An 8 × 6 solid red picture is written to a temporary PNG for the circle to load as its fill.
    QImage rot(8, 6, QImage::Format_RGB32);
    rot.fill(Qt::red);
    ASSERT_TRUE(rot.save(bild));
    TBitmapUsageList liste, gelesen;
    const auto k = Kreis({1000, 1000}, 500);
    k->setBMusage(&liste);
    k->LoadFuellBitmap(bild);
    ASSERT_TRUE(k->getHasteBitmap());
    ASSERT_TRUE(k->GetBtmap());
    {
        // With the 3D look the picture is the fill, stretched over the outline.
        TProbeCanvas c(1, false);
        k->Paint(c.get());
        // Points 0 and 400 below the centre lie inside the outline and show the picture; 800 below
        // lies outside it.
        EXPECT_EQ(c.AtBoard({1000, 1000}), clRed);
        EXPECT_EQ(c.AtBoard({1000, 1400}), clRed);
        EXPECT_EQ(c.AtBoard({1000, 1800}), ProbeBack);
    }
    TMemoryStream bmp;
    k->GetBtmap()->SaveToStream(bmp);
    // The saved bitmap's bytes must be found exactly twice in the Copy record.
    EXPECT_EQ(RecordBytes(*k, StreamKind::Copy).count(bmp.Bytes()), 2);

    // Reading a File or Copy record adds one live usage, registered in gelesen, which is gone when
    // the read object is dropped at the end of the iteration. A Backup read shares the existing
    // usage, so neither the count nor the list grows.
    const int live = TBitmapUsage::LiveCount();
    for (const StreamKind kind : {StreamKind::File, StreamKind::Copy, StreamKind::Backup}) {
        const auto read = RoundTrip(*k, kind, [&](TBauteil& b) { b.setBMusage(&gelesen); });
        ASSERT_TRUE(read->getHasteBitmap()) << KindName(kind);
        ASSERT_TRUE(read->GetBtmap());
        EXPECT_EQ(read->GetBtmap()->Width(), 8);
        const bool geteilt = kind == StreamKind::Backup;
        EXPECT_EQ(TBitmapUsage::LiveCount(), live + (geteilt ? 0 : 1)) << KindName(kind);
        EXPECT_EQ(gelesen.Count(), geteilt ? 0 : 1) << KindName(kind);
    }
    EXPECT_EQ(TBitmapUsage::LiveCount(), live);
}

// One paint case: which side the canvas views from, a setup step, and the colours expected at the
// centre, on the ring at RingAbstand, and at 105 right of the centre.
struct ZeichenFall {
    const char* Name;
    bool LoetSeiteSicht;
    std::function<void(TKreis&, TAnsicht&)> Setze;
    TColor Mitte;
    int RingAbstand;  // on the outline's pen, outside the fill
    TColor Ring;
    TColor Draussen;
};

TEST_F(KreisTest, PaintOnEitherSide)
{
    const auto nichts = [](TKreis&, TAnsicht&) {};
    // With radius 80 the ring is sampled at 88. With only an outline it is thin at 80 and the
    // centre stays background. Viewed from the other side the colours come from Maske, and with
    // see-through off nothing is painted.
    const ZeichenFall faelle[] = {
        {"component side", false, nichts, clGray, 88, clBlack, ProbeBack},
        {"on the solder side, seen from there", true, [](TKreis& k, TAnsicht&) { k.setLoetSeite(true); }, clGray,
         88, clBlack, ProbeBack},
        {"selected", false, [](TKreis& k, TAnsicht&) { k.SetMarkiert(true); }, clGray, 88, ColorSelect, ProbeBack},
        {"outline: thin and unfilled", false, [](TKreis& k, TAnsicht&) { k.SetUmrissFlag(true); }, ProbeBack, 80,
         clBlack, ProbeBack},
        {"see-through from the other side", true, nichts, Maske(ProbeBack, XRayPen), 88,
         Maske(ProbeBack, XRayBrush), ProbeBack},
        {"other side, see-through off", true, [](TKreis&, TAnsicht& v) { v.pa_Durchscheinen = false; },
         ProbeBack, 88, ProbeBack, ProbeBack},
    };
    for (const ZeichenFall& f : faelle) {
        TProbeCanvas c(Zoom1zu1, f.LoetSeiteSicht, 300);
        const auto k = Kreis({150, 150}, 80);
        f.Setze(*k, c.View);
        k->Paint(c.get());
        EXPECT_EQ(c.AtBoard({150, 150}), f.Mitte) << f.Name;
        EXPECT_EQ(c.AtBoard({150, 150 + f.RingAbstand}), f.Ring) << f.Name;
        EXPECT_EQ(c.AtBoard({150 + f.RingAbstand, 150}), f.Ring) << f.Name;
        EXPECT_EQ(c.AtBoard({255, 150}), f.Draussen) << f.Name;
        EXPECT_EQ(c.AtBoard({75, 75}), ProbeBack) << f.Name;
        // Nothing may be painted outside the square from 50 to 250, so the stroke stays close to
        // the curve.
        EXPECT_EQ(GemaltAusserhalb(c, QRect(50, 50, 201, 201)), 0) << f.Name;
        EXPECT_EQ(k->Spline->Stiftfarbe(), clBlack) << f.Name;  // the selection colour was only lent
    }
}

TEST_F(KreisTest, HitTestAtSeveralZooms)
{
    struct Fall {
        Extended Zoom;
        int32_t Radius;
        // Innen and Daneben are pixel offsets to the right of the centre: one is on the drawn
        // ring, the other is just past it.
        int Innen;     // pixels right of the centre, on the ring
        int Daneben;   // pixels right of the centre, beyond the ring
    };
    for (const Fall& f : {Fall{Zoom1zu1, 80, 95, 105}, Fall{3, 500, 95, 102}}) {
        for (const bool gefuellt : {true, false}) {
            TProbeCanvas c(f.Zoom, false);
            // The centre is taken from pixel (160, 160), so all probes below can be given as pixel
            // offsets.
            const TPoint m = c->Mapping.DPtoLP(TPoint(160, 160));
            const auto k = Kreis(m, f.Radius);
            k->SetFuellenFlag(gefuellt);
            // A click at the centre hits only a filled circle; the ring hits either way.
            EXPECT_EQ(k->angeklickt({160, 160}, c.get()), gefuellt) << double(f.Zoom);
            EXPECT_TRUE(k->angeklickt({160 + f.Innen, 160}, c.get())) << double(f.Zoom);
            EXPECT_FALSE(k->angeklickt({160 + f.Daneben, 160}, c.get())) << double(f.Zoom);
            EXPECT_EQ(k->KreuztRect({155, 155, 165, 165}, c.get()), gefuellt) << double(f.Zoom);
            // The pixel column of the curve on the right; rectangles straddling it must intersect,
            // those 20 pixels beyond must not.
            const int kurve = 160 + c->Mapping.LengthLPtoDP(f.Radius);
            EXPECT_TRUE(k->KreuztRect({kurve - 3, 150, kurve + 3, 170}, c.get())) << double(f.Zoom);
            EXPECT_FALSE(k->KreuztRect({kurve + 20, 150, kurve + 30, 170}, c.get())) << double(f.Zoom);
            EXPECT_FALSE(k->Region(c.get()).isEmpty());
        }
    }
}

// The second status text leaves out the outline's pen width.
TEST_F(KreisTest, StatusTextFromTheLastBounds)
{
    const QLocale alt;
    // The C locale gives a decimal point; the German case then expects a comma. The saved default
    // is restored afterwards.
    QLocale::setDefault(QLocale::c());
    TProbeCanvas c(1, false);
    TKreis k;
    k.M = {1000, 1000};
    k.SP = {1000, 1500};
    k.DoTempDraw(c.get(), {0, 1500});
    // Bounds 1025 wide minus the pen width 25 give 1000, shown as 10 mm; after setting 45 the
    // result is 1025 − 45 = 980, shown as 9.8 mm.
    EXPECT_EQ(k.MRect, TRect(0, 0, 1025, 1025));
    EXPECT_EQ(k.InfoString2(), "(10 x 10 mm)");
    k.Spline->SetStiftBreite(45);
    EXPECT_EQ(k.InfoString2(), "(9.8 x 9.8 mm)");
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(k.InfoString2(), "(9,8 x 9,8 mm)");
    QLocale::setDefault(alt);

    // MaxRect also stores its result in MRect; the width is about the diameter plus the 45 pen.
    const TRect r = k.MaxRect();
    EXPECT_EQ(k.MRect, r);
    EXPECT_NEAR(r.Width(), 2 * 500 + 45, 2);
}

TEST_F(KreisTest, RubberCircleDrawnTwiceIsGone)
{
    TProbeCanvas c(Zoom1zu1, false);
    TKreis k;
    k.M = {150, 150};
    k.SP = {150, 100};
    const QImage vorher = c.Image.copy();
    // The rubber circle reaches the mouse point 80 right of the centre and is unfilled, so the
    // centre pixel stays background.
    k.TempDraw({150, 230}, c.get());
    EXPECT_NE(c.AtBoard({230, 150}), ProbeBack);
    EXPECT_EQ(c.AtBoard({150, 150}), ProbeBack);
    EXPECT_EQ(k.SP, TPoint(150, 200));
    EXPECT_EQ(k.MRect, TRect(0, 0, 185, 185));
    // Drawing the same rubber circle again must restore the canvas pixel for pixel.
    k.TempAus(c.get(), {150, 230});
    EXPECT_EQ(c.Image, vorher);
    // The outline was built from the size point as it was.
    EXPECT_EQ(k.Spline->PunktListe.Count(), 16);
}

// The outline is milled along its curve: a move to the first point, then
// lines through the rest back to it.
TEST_F(KreisTest, PlotFollowsTheCurve)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath("FRAESEN.PLT");
    {
        const auto k = Kreis({1000, 1000}, 500);
        TPlotFile plot;
        plot.Filename = pfad;
        k->Plot(plot);
    }
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    ASSERT_GT(zeilen.size(), 8);
    // The first point is sent with PA and the pen is lowered with PD; the lines after that are the
    // curve.
    EXPECT_EQ(zeilen[4], "PA566,511;\r");
    EXPECT_EQ(zeilen[5], "PD;\r");
    std::vector<TPoint> punkte;
    for (qsizetype i = 6; i < zeilen.size() && zeilen[i].startsWith("PA"); ++i) {
        // mid(2) drops the PA prefix and chopped(2) drops the trailing semicolon and carriage
        // return.
        const QList<QByteArray> xy = zeilen[i].mid(2).chopped(2).split(',');
        punkte.push_back({xy[0].toInt(), xy[1].toInt()});
    }
    ASSERT_GT(punkte.size(), 100u);
    // The centre 1000 and radius 500 appear as 400 and 200 in plot units, a factor of 0.4. The
    // last point returns to the first, closing the path.
    for (const TPoint& p : punkte)
        EXPECT_NEAR(Abstand(p, {400, 400}), 200, 1.5) << p.X << "," << p.Y;
    EXPECT_EQ(punkte.back(), TPoint(566, 511));
}

// The circle's dialog is its outline's, as a polygon.
TEST_F(KreisTest, DialogIsTheOutlines)
{
    TPropDialogRun dlg;
    const auto k = Kreis({1000, 1000}, 500);
    // Setting "Mitte X" to 20 in the dialog moves the outline to X 2000 and leaves M untouched;
    // the caption is the outline's name.
    EXPECT_TRUE(dlg.Run(*k, [&] { dlg.Text("Mitte X", "20"); }));
    EXPECT_EQ(dlg.Caption, "Ellipse");
    EXPECT_EQ(k->Spline->GetPosition().X, 2000);
    EXPECT_EQ(k->M, TPoint(1000, 1000));
}

} // namespace
