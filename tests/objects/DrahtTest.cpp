// Wires, lines, rectangles and polygons: kinds, record, drawing on either
// side, hit tests, geometry, texts, the HPGL plot and the property dialogs.
#include "objects/Draht.h"

#include "foundation/ColorDefs.h"
#include "foundation/Plotfile.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"
#include "BoardCanvas.h"
#include "PropDialogRun.h"
#include "RecordStreams.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace {

constexpr Extended Zoom1zu1 = 254.0L / 16;  // one board unit to the pixel
constexpr Extended Zoom5 = 254.0L / 80;     // five board units to the pixel

// Builds a wire of the given kind from its vertices and pen width; a new TDraht starts selected,
// so it is deselected here to keep selection colours out of the drawing tests.
std::unique_ptr<TDraht> Draht(TBauteilTyp typ, const std::vector<TPoint>& punkte, int16_t breite = 50)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = typ;
    for (const TPoint& p : punkte)
        d->neuerEndPunkt(p);
    d->SetStiftBreite(breite);
    d->SetMarkiert(false);
    return d;
}

std::vector<TPoint> Ecken(const TDraht& d) { return d.PunktListe.Punkte(); }

// Sets the global language for one scope and puts it back to 0 when the scope ends, as each table
// row does in the text test.
class LanguageScope {
public:
    explicit LanguageScope(uint8_t language) { LanguageIndex = language; }
    ~LanguageScope() { LanguageIndex = 0; }
};

} // namespace

// ---- Data and kinds --------------------------------------------------------------------

TEST(DrahtTest, NewWireDefaults)
{
    TDraht d;
    EXPECT_EQ(d.Stiftbreite(), 50);
    EXPECT_EQ(d.Stiftfarbe(), 0xFFFFFFu);
    EXPECT_EQ(d.BauteilTyp(), btDraht);
    // A fresh wire is selected, which is why the Draht helper deselects it.
    EXPECT_TRUE(d.GetMarkiert());
    EXPECT_EQ(d.Genauigkeit, 0.05);
    EXPECT_FALSE(d.Glaetten());
    EXPECT_EQ(d.GlaettenStil(), glSpline);
    EXPECT_EQ(d.GlaettenBetrag(), 200);
    EXPECT_EQ(d.PotentialFarbe(), 0u);
    EXPECT_EQ(d.PunktListe.Count(), 0);
    EXPECT_FALSE(d.OriginalListe);
    EXPECT_FALSE(d.Ende1Verloetet);
    EXPECT_EQ(CreateBauteilByName("TDraht")->ClassName(), "TDraht");
}

TEST(DrahtTest, KindsForceFillMillingWidthAndConnections)
{
    const struct {
        TBauteilTyp typ;
        bool fuellenAus, fuellenAn, fraesen;
        int anschluesse, loetstellen;
    } rows[] = {
        {btDraht, false, false, false, 2, 2},       {btLine, false, false, true, 0, 0},
        {btRect, false, true, true, 0, 0},          {btPolygon, false, true, true, 0, 0},
        {btKreis, false, true, false, 0, 0},        {btAnschluss, false, false, false, 1, 1},
        {btPin, false, false, false, 1, 1},         {btPotential, false, false, false, 1, 0},
        {btVerloetung, true, true, false, 1, 0},
    };
    for (const auto& row : rows) {
        auto d = Draht(row.typ, {{0, 0}, {100, 0}, {100, 300}});
        // Setting the fill off sticks for every kind except the solder joint, which stays filled;
        // setting it on sticks only for rectangles, polygons, circles and joints.
        d->SetFuellenFlag(false);
        EXPECT_EQ(d->FuellenFlag(), row.fuellenAus) << row.typ;
        d->SetFuellenFlag(true);
        EXPECT_EQ(d->FuellenFlag(), row.fuellenAn) << row.typ;
        // Only lines, rectangles and polygons take the milling flag.
        d->SetFraesenFlag(true);
        EXPECT_EQ(d->Fraesen(), row.fraesen) << row.typ;
        d->SetStiftBreite(37);
        // A net marker keeps a pen width of 200 whatever is set; every other kind takes 37.
        EXPECT_EQ(d->Stiftbreite(), row.typ == btPotential ? 200 : 37) << row.typ;
        EXPECT_EQ(d->AnschlussCount(), row.anschluesse) << row.typ;
        std::vector<TPoint*> a;
        // The connection ends are pointers into the vertex list: first and last vertex for a wire,
        // the first one alone for the one-ended kinds.
        d->getAnschluesse(a);
        ASSERT_EQ(int(a.size()), row.anschluesse) << row.typ;
        if (row.anschluesse > 0) {
            EXPECT_EQ(a.front(), d->PunktListe.First());
            EXPECT_EQ(a.back(), row.anschluesse > 1 ? d->PunktListe.Last() : d->PunktListe.First());
        }
        // Solder points sit at the same vertices as the ends, but a net marker and a solder joint
        // have a connection end without a solder point.
        d->GetLoetstellen();
        ASSERT_EQ(int(d->LoetStellen.size()), row.loetstellen) << row.typ;
        if (row.loetstellen > 0) {
            EXPECT_EQ(d->LoetStellen[0]->Position, TPoint(0, 0));
            EXPECT_EQ(d->LoetStellen.back()->Position, row.loetstellen > 1 ? TPoint(100, 300) : TPoint(0, 0));
        }
    }
}

TEST(DrahtTest, NetMarkerIsAlwaysVisible)
{
    // The canvas makes its view the one in force while the visibility checks run.
    TBoardCanvas c(Zoom5, true);
    auto marker = Draht(btPotential, {{0, 0}, {100, 0}});
    auto wire = Draht(btDraht, {{0, 0}, {100, 0}});
    for (TDraht* d : {marker.get(), wire.get()})
        d->SetVisibleFlag(false);
    // A hidden net marker still counts as visible; a hidden wire does not.
    EXPECT_TRUE(marker->istSichtbar());
    EXPECT_FALSE(wire->istSichtbar());
}

TEST(DrahtTest, ConnectionEndsNearAPoint)
{
    const struct {
        TBauteilTyp typ;
        TPoint p;
        int ende;
    } rows[] = {
        {btDraht, {50, 0}, 1},    {btDraht, {-120, 0}, 0}, {btDraht, {227, 127}, 1}, {btDraht, {300, 0}, -1},
        {btAnschluss, {50, 0}, 0}, {btAnschluss, {200, 0}, -1}, {btLine, {0, 0}, -1},
    };
    // For the wire (0, 0)-(100, 0): (50, 0) is 50 from both ends and gives end 1; (227, 127) is
    // about 180 from (100, 0) and still found; (300, 0) is 200 away and gives -1. A lead answers
    // only for its first end, a line never.
    for (const auto& row : rows)
        EXPECT_EQ(Draht(row.typ, {{0, 0}, {100, 0}})->findeAnschluss(row.p), row.ende) << row.p.X;

    auto d = Draht(btDraht, {{0, 0}, {1000, 0}});
    EXPECT_EQ(d->findeBauteil({1049, 49}), d.get());
    EXPECT_EQ(d->findeBauteil({-50, -50}), nullptr);  // right and bottom edges open
    // A line is never found at a point, even on its own vertex.
    EXPECT_EQ(Draht(btLine, {{0, 0}, {1000, 0}})->findeBauteil({0, 0}), nullptr);
}

// ---- Record ----------------------------------------------------------------------------------

TEST(DrahtTest, FreshWireWritesThePartsBytes)
{
    TDraht d;
    d.neuerEndPunkt({0, 0});
    d.neuerEndPunkt({508, 0});
    // Two connection entries are added by hand so the record holds them.
    d.AnschlussListe.Add({-1, -1});
    d.AnschlussListe.Add({-1, -1});
    const QByteArray head = Hex("02 01 02 32 FF FF FF 00 00 00 00 00 08 08 02 01"
                                "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
                                "08 08 08 02 00 05 00 00 00 00 00 00 00 C8 06 40 08"
                                "02 00 02 00 02 00 02 00 02 00 02 00 12 00 00 00 00 02 00");
    const QByteArray punkte = Hex("02 01 00 00 00 00 00 00 00 00 FC 01 00 00 00 00 00 00 08");
    // A fresh wire writes the same bytes in every stream kind.
    for (const StreamKind kind : AllStreamKinds)
        EXPECT_EQ(RecordBytes(d, kind), head + punkte) << KindName(kind);
}

TEST(DrahtTest, RoundTripsThroughEveryStreamKind)
{
    for (const StreamKind kind : AllStreamKinds) {
        auto lead = Draht(btAnschluss, {{10, 20}, {-300, 400}, {5, 6}});
        lead->AnschlussListe.Add({10, 20});
        // The kept list is taken before the move, and moving shifts it too, so the record carries
        // a kept list that differs from the starting vertices.
        lead->OriginalMerken();
        lead->verschieben({1, 1});
        lead->SetName("R1.1");
        auto back = RoundTrip(*lead, kind);
        auto* d = dynamic_cast<TDraht*>(back.get());
        ASSERT_TRUE(d) << KindName(kind);
        EXPECT_EQ(d->BauteilTyp(), btAnschluss);
        EXPECT_EQ(Ecken(*d), Ecken(*lead)) << KindName(kind);
        ASSERT_TRUE(d->OriginalListe) << KindName(kind);
        EXPECT_EQ(d->OriginalListe->Punkte(), lead->OriginalListe->Punkte());
        EXPECT_EQ(d->fName, "R1.1");
        // Writing the copy again must give the original's bytes, so nothing is lost or added on
        // the way through.
        EXPECT_EQ(RecordBytes(*d, kind), RecordBytes(*lead, kind)) << KindName(kind);
    }
}

// Files keep their layout, so only the memory streams of copies, the
// clipboard, library transfers and undo carry the joint's copper flag.
TEST(DrahtTest, SolderJointKeepsItsCopperFlagInMemoryStreams)
{
    for (const StreamKind kind : AllStreamKinds) {
        auto joint = Draht(btVerloetung, {{0, 0}, {0, 1}});
        joint->AnschlussListe.Add({0, 0});
        joint->setLoetSeite(true);
        joint->Ende1Verloetet = true;
        auto back = RoundTrip(*joint, kind);
        // Only the stream kinds other than File and Memory bring the joint's copper flag back.
        const bool erwartet = kind != StreamKind::File && kind != StreamKind::Memory;
        EXPECT_EQ(dynamic_cast<TDraht&>(*back).Ende1Verloetet, erwartet) << KindName(kind);
    }
    auto joint = Draht(btVerloetung, {{0, 0}, {0, 1}});
    joint->AnschlussListe.Add({0, 0});
    joint->Ende1Verloetet = true;
    // The Copy record is the File record with one byte more at its end.
    EXPECT_EQ(RecordBytes(*joint, StreamKind::Copy), RecordBytes(*joint, StreamKind::File) + Hex("09"));
}

TEST(DrahtTest, OlderFilesAreReadThroughTheirGates)
{
    // Version 1.5: 16-bit counts and 4-byte points, the solder-side flag, nothing newer.
    const QByteArray v15 = Hex("02 04 02 0A 00 00 FF 00 00 00 00 00 08 08 02 FF 09"
                               "02 02 F6 FF 0A 00 64 00 14 00 2C 01 1E 00 08");
    // Version 3.5: 32-bit points, bitmap flag, smoothing and milling, no bitmap corners.
    const QByteArray v35 = Hex("02 06 02 14 00 00 FF 00 00 FF 00 00 09 08 02 FF 08 08 09 02 01"
                               "05 00 00 00 00 00 00 00 C8 06 40 09"
                               "02 03 00 00 00 00 00 00 00 00 E8 03 00 00 00 00 00 00"
                               "E8 03 00 00 F4 01 00 00 00 00 00 00 F4 01 00 00 08");
    const struct {
        const char* version;
        QByteArray bytes;
        TBauteilTyp typ;
        std::vector<TPoint> punkte;
        bool loetSeite, fraesen, glaetten;
        int16_t breite;
    } rows[] = {
        {"1,5", v15, btLine, {{-10, 10}, {100, 20}, {300, 30}}, true, false, false, 10},
        {"3,5", v35, btRect, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, false, true, true, 20},
    };
    for (const auto& row : rows) {
        TDraht d;
        // The version is given with a decimal comma, and it selects which fields the reader
        // expects.
        ReadRecordBytes(d, row.bytes, StreamKind::File, row.version);
        EXPECT_EQ(d.BauteilTyp(), row.typ) << row.version;
        EXPECT_EQ(Ecken(d), row.punkte) << row.version;
        EXPECT_EQ(d.istAufLoetseite(), row.loetSeite) << row.version;
        EXPECT_EQ(d.Fraesen(), row.fraesen) << row.version;
        EXPECT_EQ(d.Glaetten(), row.glaetten) << row.version;
        EXPECT_EQ(d.Stiftbreite(), row.breite) << row.version;
        EXPECT_TRUE(d.fName.isEmpty());
        // Files before 4.0 have no bitmap corners: they come from the bounds.
        const TRect r = d.MaxRect();
        // Taken from the bounds: top-left, top-right and bottom-left corners, the three points a
        // fill bitmap is placed by.
        const std::array<TPoint, 3> ecken = {TPoint(r.Left, r.Top), TPoint(r.Right, r.Top), TPoint(r.Left, r.Bottom)};
        EXPECT_EQ(d.BitmapPolygon, ecken) << row.version;
    }
}

// A line is never filled: a fill flag stored in a file, old or new, is read
// as off and written so, every other byte of the record kept.
TEST(DrahtTest, LineRecordsNeverCarryAFill)
{
    constexpr int fuellenAt = 12;  // after kind, pen width, pen and brush colour
    auto line = Draht(btLine, {{0, 0}, {1000, 0}, {1000, 1000}});
    const QByteArray neu = RecordBytes(*line, StreamKind::File);
    const QByteArray v15 = Hex("02 04 02 0A 00 00 FF 00 00 00 00 00 08 08 02 FF 09"
                               "02 02 F6 FF 0A 00 64 00 14 00 2C 01 1E 00 08");
    for (const auto& [version, aus] : {std::pair{"1,5", v15}, std::pair{"4,07", neu}}) {
        // The precondition that the byte read as the fill flag is off in both records.
        ASSERT_EQ(aus.mid(fuellenAt, 1), Hex("08")) << version;
        QByteArray an = aus;
        an[fuellenAt] = '\x09';
        TDraht d;
        // A record with the fill flag on must still come back as an unfilled line, and writing it
        // must give the same bytes as the untouched record read the same way.
        ReadRecordBytes(d, an, StreamKind::File, version);
        EXPECT_EQ(d.BauteilTyp(), btLine) << version;
        EXPECT_FALSE(d.FuellenFlag()) << version;
        TDraht wieder;
        ReadRecordBytes(wieder, aus, StreamKind::File, version);
        EXPECT_EQ(RecordBytes(d, StreamKind::File), RecordBytes(wieder, StreamKind::File)) << version;
    }
    // Setting the fill on a line in memory does not change its written record either.
    line->SetFuellenFlag(true);
    EXPECT_EQ(RecordBytes(*line, StreamKind::File), neu);
}

TEST(DrahtTest, DamagedVertexCountsAreReadErrors)
{
    auto d = Draht(btLine, {{0, 0}, {10, 10}});
    const QByteArray good = RecordBytes(*d);
    const int countAt = good.size() - 1 - 16 - 2;  // Int count - 1, two points, Bool
    // Each damaged count replaces the two bytes at countAt; reading must then raise EReadError.
    for (const char* count : {"04 FF FF FF 7F", "02 FE"}) {
        QByteArray bad = good.left(countAt) + Hex(count) + good.mid(countAt + 2);
        TDraht r;
        EXPECT_THROW(ReadRecordBytes(r, bad, StreamKind::Memory), EReadError) << count;
    }
}

// ---- Drawing ---------------------------------------------------------------------------------

// Each kind on the component and the solder side, from either side, in
// outline mode and see-through: the pixels it should colour and none else.
TEST(DrahtTest, KindsColourTheirPixelsFromEitherSide)
{
    const TColor rot = 0x0000FF, blau = 0xFF0000, gruen = 0x00FF00;
    using Setze = std::function<void(TDraht&)>;
    const Setze nichts = [](TDraht&) {};
    const Setze umriss = [](TDraht& d) { d.SetUmrissFlag(true); };
    // BoardBack with the bits of XRayBrush, or of XRayPen, cleared and kept to 24 bits: the
    // colours a see-through edge and a see-through area are expected to show.
    const TColor durchRand = BoardBack & ~XRayBrush & 0xFFFFFF, durchFlaeche = BoardBack & ~XRayPen & 0xFFFFFF;
    struct Probe {
        TPoint p;
        TColor farbe;
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<TDraht>()> neu;
        Setze setze;
        bool andereSeite;
        std::vector<Probe> proben;
    } rows[] = {
        {"wire", [&] { auto d = Draht(btDraht, {{200, 600}, {1800, 600}}, 100); d->SetStiftfarbe(rot); return d; },
         nichts, false,
         {{{1000, 600}, clSilver}, {{1000, 640}, rot}, {{1000, 700}, BoardBack}, {{100, 600}, BoardBack},
          {{1830, 600}, clSilver}}},
        {"wire in outline", [&] { auto d = Draht(btDraht, {{200, 600}, {1800, 600}}, 100); d->SetStiftfarbe(rot); return d; },
         umriss, false, {{{1000, 600}, clBlack}, {{1000, 640}, BoardBack}}},
        {"wire see-through", [&] { auto d = Draht(btDraht, {{200, 600}, {1800, 600}}, 100); d->SetStiftfarbe(rot); return d; },
         nichts, true, {{{1000, 600}, durchRand}, {{1000, 640}, durchRand}, {{1000, 700}, BoardBack}}},
        {"filled rectangle",
         [&] {
             auto d = Draht(btRect, {{400, 400}, {1600, 400}, {1600, 1400}, {400, 1400}}, 40);
             d->SetStiftfarbe(gruen);
             d->SetBrushfarbe(blau);
             d->SetFuellenFlag(true);
             return d;
         },
         nichts, false,
         {{{1000, 900}, blau}, {{400, 900}, gruen}, {{1600, 900}, gruen}, {{1000, 400}, gruen}, {{300, 900}, BoardBack}}},
        {"open rectangle is closed",
         [&] {
             auto d = Draht(btRect, {{400, 400}, {1600, 400}, {1600, 1400}, {400, 1400}}, 40);
             d->SetStiftfarbe(gruen);
             return d;
         },
         nichts, false, {{{1000, 900}, BoardBack}, {{400, 900}, gruen}, {{1000, 1400}, gruen}}},
        {"rectangle in outline",
         [&] {
             auto d = Draht(btRect, {{400, 400}, {1600, 400}, {1600, 1400}, {400, 1400}}, 40);
             d->SetFuellenFlag(true);
             return d;
         },
         umriss, false, {{{1000, 900}, BoardBack}, {{400, 900}, clBlack}, {{420, 900}, BoardBack}}},
        {"rectangle see-through",
         [&] {
             auto d = Draht(btRect, {{400, 400}, {1600, 400}, {1600, 1400}, {400, 1400}}, 40);
             d->SetFuellenFlag(true);
             return d;
         },
         nichts, true, {{{1000, 900}, durchFlaeche}, {{390, 900}, durchRand}, {{300, 900}, BoardBack}}},
        {"filled polygon",
         [&] {
             auto d = Draht(btPolygon, {{400, 1600}, {1600, 1600}, {1000, 400}}, 0);
             d->SetBrushfarbe(blau);
             d->SetFuellenFlag(true);
             return d;
         },
         nichts, false, {{{1000, 1200}, blau}, {{500, 500}, BoardBack}, {{1000, 1700}, BoardBack}}},
        {"polygon in outline",
         [&] {
             auto d = Draht(btPolygon, {{400, 1600}, {1600, 1600}, {1000, 400}}, 0);
             d->SetFuellenFlag(true);
             return d;
         },
         umriss, false, {{{1000, 1200}, BoardBack}, {{1000, 1600}, clBlack}}},
        {"line stays open",
         [&] {
             auto d = Draht(btLine, {{200, 200}, {1800, 200}, {1800, 1800}}, 40);
             d->SetStiftfarbe(rot);
             return d;
         },
         nichts, false, {{{1000, 200}, rot}, {{1800, 1000}, rot}, {{1000, 1000}, BoardBack}}},
        {"line told to fill stays open",
         [&] {
             auto d = Draht(btLine, {{200, 200}, {1800, 200}, {1800, 1800}}, 40);
             d->SetStiftfarbe(rot);
             d->SetBrushfarbe(blau);
             d->SetFuellenFlag(true);
             return d;
         },
         nichts, false, {{{1000, 200}, rot}, {{1800, 1000}, rot}, {{1400, 600}, BoardBack}, {{1000, 1000}, BoardBack}}},
        {"line see-through",
         [&] { return Draht(btLine, {{200, 200}, {1800, 200}, {1800, 1800}}, 40); }, nichts, true,
         {{{1000, 200}, durchRand}, {{1000, 1000}, BoardBack}}},
    };
    for (const auto& row : rows)
        for (const bool ansichtLoetSeite : {false, true}) {
            // At Zoom5 each pixel is 5 board units, and with the default height 2000 the solder
            // side maps board y to pixel (2000 - y) / 5, so (1000, 600) lands on pixel (200, 280).
            TBoardCanvas c(Zoom5, ansichtLoetSeite);
            auto d = row.neu();
            // The object lies on the side in view, or on the far side for the see-through rows,
            // whichever side the view is from.
            d->setLoetSeite(ansichtLoetSeite != row.andereSeite);
            row.setze(*d);
            d->Paint(c.get());
            // For the 100-unit wire on y = 600: the middle is a silver stripe, 40 units off the
            // axis is the pen colour, 100 off is background, and the stripe runs on 30 units past
            // the end at x = 1830.
            for (const Probe& probe : row.proben)
                EXPECT_EQ(c.AtBoard(probe.p), probe.farbe)
                    << row.name << " seen from the solder side " << ansichtLoetSeite << " at " << probe.p.X << ","
                    << probe.p.Y;
        }
}

TEST(DrahtTest, OtherSideWithoutSeeThroughStaysUndrawnUnlessSelected)
{
    for (const bool markiert : {false, true}) {
        TBoardCanvas c(Zoom5, false);
        // See-through is switched off, so the wire on the far side has nothing to be drawn
        // through.
        c.View.pa_Durchscheinen = false;
        auto d = Draht(btDraht, {{200, 600}, {1800, 600}}, 100);
        d->setLoetSeite(true);
        d->SetMarkiert(markiert);
        d->Paint(c.get());
        // Only the selected wire shows from the other side.
        EXPECT_EQ(c.Painted() > 0, markiert);
    }
}

TEST(DrahtTest, SelectionPinNetMarkerAndSolderJoint)
{
    TBoardCanvas c(Zoom5, false);
    auto wire = Draht(btDraht, {{200, 300}, {1800, 300}}, 100);
    wire->SetMarkiert(true);
    wire->Paint(c.get());
    // A selected wire is drawn in ColorSelect rather than its pen colour.
    EXPECT_EQ(c.AtBoard({1000, 300}), ColorSelect);

    auto marker = Draht(btPotential, {{400, 1000}, {400, 1400}});
    marker->SetStiftfarbe(clBlue);
    marker->Paint(c.get());
    // The stem runs from (400, 1000) to (400, 1400) in the marker's colour; the white head is
    // drawn at the first vertex, and 120 units above it is background.
    EXPECT_EQ(c.AtBoard({400, 1250}), clBlue);  // the stem
    EXPECT_EQ(c.AtBoard({460, 1000}), clWhite);  // the head, off the stem
    EXPECT_EQ(c.AtBoard({400, 880}), BoardBack);

    auto pin = Draht(btPin, {{1000, 1000}, {1000, 1400}}, 50);
    pin->SetStiftfarbe(clRed);
    pin->SetPotentialFarbe(clLime);
    pin->Paint(c.get());
    // A pin shows its net colour, not its red pen, and 100 units beside it nothing is drawn.
    EXPECT_EQ(c.AtBoard({1000, 1200}), clLime);
    EXPECT_EQ(c.AtBoard({1100, 1200}), BoardBack);

    auto joint = Draht(btVerloetung, {{1500, 1000}, {1500, 1001}}, 200);
    joint->Paint(c.get());
    // A joint of pen width 200 is a white disc: 50 units from its centre is white, 150 units away
    // is background.
    EXPECT_EQ(c.AtBoard({1500, 1050}), clWhite);
    EXPECT_EQ(c.AtBoard({1500, 1150}), BoardBack);
}

// A wire draws its line and then a stripe along it. Where both are a pixel
// wide the stripe covers the line, which then need not be drawn: the
// picture stays that of the line drawn first and the wire over it.
TEST(DrahtTest, AWireLooksAsWithItsLineDrawnFirstAtEveryWidth)
{
    constexpr Extended Zoom50 = 254.0L / 800;     // a 100-unit wire two pixels wide
    constexpr Extended Zoom200 = 254.0L / 3200;   // and half a pixel
    const std::vector<TPoint> gerade = {{4000, 6000}, {60000, 6000}};
    const std::vector<TPoint> geknickt = {{4000, 8000}, {30000, 50000}, {70000, 52000}};
    const std::vector<TPoint> klein = {{1000, 2000}, {8000, 12000}, {17000, 13000}};
    const std::vector<TPoint> kurz = {{200, 600}, {1800, 900}};
    const auto nichts = [](TDraht&) {};
    // The board's height turns the solder side into the picture.
    const struct {
        const char* name;
        TBauteilTyp typ;
        std::vector<TPoint> punkte;
        Extended zoom;
        int32_t hoehe;
        std::function<void(TDraht&)> setze;
        bool glatt;
    } faelle[] = {
        {"straight wire", btDraht, gerade, Zoom200, 80000, nichts, false},
        {"bent wire", btDraht, geknickt, Zoom200, 80000, nichts, false},
        {"smoothed wire", btDraht, geknickt, Zoom200, 80000, nichts, true},
        {"wire in a net", btDraht, geknickt, Zoom200, 80000, [](TDraht& d) { d.SetPotentialFarbe(clBlue); }, false},
        {"wire in outline in a net", btDraht, geknickt, Zoom200, 80000,
         [](TDraht& d) {
             d.SetUmrissFlag(true);
             d.SetPotentialFarbe(clBlue);
         },
         false},
        {"silver wire", btDraht, geknickt, Zoom200, 80000, [](TDraht& d) { d.SetStiftfarbe(clSilver); }, false},
        {"lead", btAnschluss, geknickt, Zoom200, 80000, nichts, false},
        {"wire two pixels wide", btDraht, klein, Zoom50, 16000, nichts, false},
        {"wide wire", btDraht, kurz, Zoom5, 2000, nichts, false},
    };
    for (const auto& fall : faelle)
        for (const bool loetSeite : {false, true}) {
            // Both canvases have the same mapping: mit receives the separate line and then the
            // wire, ohne the wire alone.
            TBoardCanvas ohne(fall.zoom, loetSeite, fall.hoehe), mit(fall.zoom, loetSeite, fall.hoehe);
            auto d = Draht(fall.typ, fall.punkte, 100);
            d->SetStiftfarbe(clRed);
            d->setLoetSeite(loetSeite);
            d->SetGlaetten(fall.glatt);
            fall.setze(*d);
            // The line as the wire draws it first: in its colour, or black
            // and thin in outline.
            auto linie = Draht(btLine, fall.punkte, d->UmrissFlag() ? 10 : 100);
            linie->SetStiftfarbe(d->UmrissFlag() ? clBlack : d->Stiftfarbe());
            linie->setLoetSeite(loetSeite);
            linie->SetGlaetten(fall.glatt);
            linie->Paint(mit.get());
            d->Paint(mit.get());
            d->Paint(ohne.get());
            // Something must be drawn, or two blank pictures would compare equal without proving
            // anything.
            EXPECT_GT(ohne.Painted(), 0) << fall.name;
            // Compared pixel for pixel, so any difference in width, joins or colour fails the
            // case.
            EXPECT_EQ(mit.Image, ohne.Image) << fall.name << " seen from the solder side " << loetSeite;
        }
}

TEST(DrahtTest, RubberBandAndNodeHandlesRestoreThePicture)
{
    TBoardCanvas c(Zoom5, false);
    auto d = Draht(btDraht, {{200, 200}, {1000, 600}});
    const QImage vorher = c.Image.copy();
    // Drawing and undrawing the rubber band with the same offset must leave the picture exactly as
    // before.
    d->TempDraw({1, 1}, c.get());
    EXPECT_GT(c.Painted(), 0);
    d->TempAus(c.get(), {1, 1});
    EXPECT_EQ(c.Image, vorher);

    d->SetMarkiert(true);
    d->ZeichneKnoten(c.get());
    EXPECT_NE(c.AtBoard({200 - 25, 200}), BoardBack);  // five pixels off the vertex
    // A second call takes away the handles the first one drew.
    d->ZeichneKnoten(c.get());
    EXPECT_EQ(c.Image, vorher);
}

// ---- Hit tests -------------------------------------------------------------------------------

TEST(DrahtTest, WireIsHitWithinItsSegmentAreaAtEveryZoom)
{
    // Pen 50: the area reaches 40 units across the wire and beyond each end.
    const struct {
        TPoint p;
        bool treffer;
    } proben[] = {
        {{500, 0}, true}, {{500, 30}, true}, {{500, -30}, true}, {{500, 60}, false},
        {{1030, 0}, true}, {{1060, 0}, false}, {{-30, 0}, true}, {{-60, 0}, false},
    };
    // The third zoom gives 8 units to 16 pixels, two pixels per unit, so the edges are tested
    // finer than one unit.
    for (const Extended zoom : {Zoom1zu1, Zoom5, 254.0L / 8})
        for (const bool loetSeite : {false, true}) {
            // A height of 1000 maps board y to 1000 - y on the solder side; the probes sit within
            // it either way.
            TBoardCanvas c(zoom, loetSeite, 1000);
            auto d = Draht(btDraht, {{0, 0}, {1000, 0}});
            d->setLoetSeite(loetSeite);
            // With pen 50: 30 units across or past either end is a hit, 60 is not.
            for (const auto& probe : proben)
                EXPECT_EQ(d->angeklickt(c.Device(probe.p), c.get()), probe.treffer)
                    << double(zoom) << " solder side " << loetSeite << " at " << probe.p.X << "," << probe.p.Y;
            // The click rectangle is the same at every zoom and from either side.
            EXPECT_EQ(d->ClickRect(c.get()), TRect(-85, -86, 1085, 86));
        }
}

// Open wires bending every way, at several zooms on either side: hit on
// exactly the pixels of their region.
TEST(DrahtTest, WireIsHitExactlyOnItsRegion)
{
    const struct {
        std::vector<TPoint> ecken;
        int16_t breite;
    } draehte[] = {
        {{{0, 0}, {600, 0}}, 50},
        {{{100, 500}, {250, 100}, {600, 200}}, 10},
        {{{100, 100}, {120, 600}, {550, 580}, {580, 90}, {90, 350}}, 120},
        {{{300, 300}, {300, 300}, {310, 600}}, 60},
    };
    // Zoom 2.0 gives 127 units to 16 pixels, about 7.9 units per pixel; the fourth wire starts
    // with a repeated vertex, a segment of zero length.
    for (const Extended zoom : {Zoom5, 2.0L})
        for (const bool loetSeite : {false, true}) {
            TBoardCanvas c(zoom, loetSeite, 1000);
            for (const auto& draht : draehte) {
                auto d = Draht(btDraht, {}, draht.breite);
                for (const TPoint& p : draht.ecken)
                    d->neuerEndPunkt(p);
                d->setLoetSeite(loetSeite);
                // The device box is grown by 3 pixels each way so that pixels just outside the
                // region are tested too.
                TRect box = c.Device(d->ClickRect(c.get()));
                InflateRect(box, 3, 3);
                const int breite = box.Right - box.Left;
                // A row-major flag per box pixel, set where the region reaches.
                std::vector<bool> region(size_t(breite) * size_t(box.Bottom - box.Top));
                // QRect's right and bottom are inclusive while the box's are exclusive, hence the
                // clamping to Right - 1 and Bottom - 1.
                for (const QRect& r : d->Region(c.get()))
                    for (int y = std::max(r.top(), box.Top); y <= std::min(r.bottom(), box.Bottom - 1); ++y)
                        for (int x = std::max(r.left(), box.Left); x <= std::min(r.right(), box.Right - 1); ++x)
                            region[size_t(y - box.Top) * size_t(breite) + size_t(x - box.Left)] = true;
                int innen = 0;
                for (int y = box.Top; y < box.Bottom; ++y)
                    for (int x = box.Left; x < box.Right; ++x) {
                        const bool erwartet = region[size_t(y - box.Top) * size_t(breite) + size_t(x - box.Left)];
                        innen += erwartet;
                        // Every pixel of the box must be hit exactly where the region lies.
                        ASSERT_EQ(d->angeklickt({x, y}, c.get()), erwartet)
                            << double(zoom) << " solder side " << loetSeite << " wire " << (&draht - draehte)
                            << " at " << x << "," << y;
                    }
                // More than 100 hit pixels, so a region that came out almost empty cannot pass.
                EXPECT_GT(innen, 100);
            }
        }
}

// A pen so wide that the segment's area reaches beyond the click rectangle:
// the wire is hit on its region within that rectangle only.
TEST(DrahtTest, AWireWiderThanItsClickRectangleIsHitWithinItOnly)
{
    TBoardCanvas c(Zoom5, false, 1000);
    // A vertical wire of pen 400, so its segment area reaches past the click rectangle.
    auto d = Draht(btDraht, {{1000, 1000}, {1000, 1600}}, 400);
    const TRect klick = c.Device(d->ClickRect(c.get()));
    const QRegion region = d->Region(c.get());
    int jenseits = 0, innen = 0;
    for (int y = klick.Top - 30; y < klick.Bottom + 30; ++y)
        for (int x = klick.Left - 30; x < klick.Right + 30; ++x) {
            const bool imBereich = region.contains(QPoint(x, y));
            // A pixel counts only when it is in the region and inside the click rectangle.
            const bool erwartet = imBereich && PtInRect(klick, {x, y});
            jenseits += imBereich && !erwartet;
            innen += erwartet;
            ASSERT_EQ(d->angeklickt({x, y}, c.get()), erwartet) << "at " << x << "," << y;
        }
    EXPECT_GT(jenseits, 100) << "the region must reach beyond the rectangle for the case to mean anything";
    EXPECT_GT(innen, 1000);
}

// Asked at the pixels of a disc at once, as a press beside objects asks,
// wires of every shape and a group of them answer for each pixel as asked
// at it alone, handles of selected ones included.
TEST(DrahtTest, ManyPixelsAtOnceAnswerAsEachPixelAlone)
{
    // The offsets within radius 4 (x² + y² ≤ 16): 49 pixels, few enough for one bit each in the
    // 64-bit masks.
    std::vector<TPoint> scheibe;
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x)
            if (x * x + y * y <= 16)
                scheibe.push_back({x, y});
    const auto bent = [] { return Draht(btDraht, {{100, 500}, {250, 100}, {600, 200}}, 10); };
    const auto breit = [] { return Draht(btDraht, {{300, 300}, {700, 340}}, 400); };
    const auto flaeche = [] {
        auto d = Draht(btPolygon, {{0, 600}, {0, 0}, {600, 0}, {500, 500}});
        d->SetFuellenFlag(true);
        return d;
    };
    const auto umriss = [] { return Draht(btPolygon, {{100, 100}, {120, 600}, {550, 580}, {580, 90}}, 60); };
    const auto glatt = [] {
        auto d = Draht(btDraht, {{100, 100}, {120, 600}, {550, 580}, {580, 90}, {90, 350}}, 30);
        d->SetGlaetten(true);
        return d;
    };
    const auto markiert = [] {
        auto d = Draht(btDraht, {{50, 650}, {650, 650}, {650, 50}}, 10);
        d->SetMarkiert(true);
        return d;
    };
    std::vector<std::unique_ptr<TBauteil>> faelle;
    // The unary plus turns each captureless lambda into a plain function pointer so all of them
    // share one type in the initializer list.
    for (const auto& mach : {+bent, +breit, +flaeche, +umriss, +glatt, +markiert})
        faelle.push_back(mach());
    // The group holds four wires, among them the wide one and the selected one, so group answers
    // combine hits and handles.
    auto gruppe = std::make_unique<TGruppe>();
    for (const auto& mach : {+bent, +breit, +umriss, +markiert})
        gruppe->add(mach());
    faelle.push_back(std::move(gruppe));
    for (const Extended zoom : {Zoom5, Zoom1zu1, 2.0L})
        for (const auto& b : faelle) {
            TBoardCanvas c(zoom, false, 1000);
            const TRect box = c.Device(b->ClickRect(c.get()));
            // The fixed seed gives the same disc centres on every run.
            std::mt19937 zufall(7);
            int teils = 0;
            for (int i = 0; i < 150; ++i) {
                // Centres fall up to 8 pixels outside the click box, so discs also land partly or
                // fully beside the object.
                const TPoint mitte{std::uniform_int_distribution<int>(box.Left - 8, box.Right + 8)(zufall),
                                   std::uniform_int_distribution<int>(box.Top - 8, box.Bottom + 8)(zufall)};
                std::vector<TPoint> pixel;
                for (const TPoint d : scheibe)
                    pixel.push_back({mitte.X + d.X, mitte.Y + d.Y});
                // Bit k of each mask answers for pixel k of the list.
                const uint64_t treffer = b->TrifftPunkte(pixel, c.get());
                const uint64_t griffe = b->ChangerPunkte(pixel, c.get());
                for (size_t k = 0; k < pixel.size(); ++k) {
                    ASSERT_EQ((treffer >> k & 1) != 0, b->angeklickt(pixel[k], c.get()))
                        << double(zoom) << " case " << (&b - faelle.data()) << " at " << pixel[k].X << "," << pixel[k].Y;
                    ASSERT_EQ((griffe >> k & 1) != 0, b->ChangerAngeklickt(pixel[k], c.get()) != nullptr)
                        << double(zoom) << " case " << (&b - faelle.data()) << " at " << pixel[k].X << "," << pixel[k].Y;
                }
                // A disc counts when some of its pixels hit and some miss.
                teils += treffer != 0 && treffer != AllePunkte(pixel);
            }
            EXPECT_GT(teils, 0) << double(zoom) << " case " << (&b - faelle.data())
                                << ": discs must cross the outline for the case to mean anything";
        }
}

TEST(DrahtTest, ExactEdgeOfTheSegmentAreaOneToOne)
{
    TBoardCanvas c(Zoom1zu1, false);
    auto d = Draht(btDraht, {{100, 100}, {1100, 100}});
    // At one unit per pixel the pen 50 area reaches 40 units across: 39 off the axis is a hit, 41
    // is not; past the end 30 units hits and 45 misses.
    EXPECT_TRUE(d->angeklickt(c.Device({600, 139}), c.get()));
    EXPECT_FALSE(d->angeklickt(c.Device({600, 141}), c.get()));
    EXPECT_TRUE(d->angeklickt(c.Device({1130, 100}), c.get()));
    EXPECT_FALSE(d->angeklickt(c.Device({1145, 100}), c.get()));
}

TEST(DrahtTest, OnlyClosedOutlinesAreHitOnTheirClosingEdgeAndInside)
{
    TBoardCanvas c(Zoom5, false);
    // An open U whose closing edge would run from (1000, 1000) back to (0, 1000), through (500,
    // 1000).
    const std::initializer_list<TPoint> u = {{0, 1000}, {0, 0}, {1000, 0}, {1000, 1000}};
    const struct {
        TBauteilTyp typ;
        bool fuellen, kante, innen;
    } rows[] = {
        {btDraht, false, false, false},
        {btLine, false, false, false},
        {btLine, true, false, false},
        {btPolygon, false, true, false},
        {btPolygon, true, true, true},
    };
    for (const auto& row : rows) {
        auto d = Draht(row.typ, u);
        d->SetFuellenFlag(row.fuellen);
        // Only polygons are hit on the closing edge, and only a filled one inside.
        EXPECT_EQ(d->angeklickt(c.Device({500, 1000}), c.get()), row.kante) << row.typ;
        EXPECT_EQ(d->angeklickt(c.Device({500, 500}), c.get()), row.innen) << row.typ;
        // (0, 500) lies on the first drawn edge, a hit for every kind.
        EXPECT_TRUE(d->angeklickt(c.Device({0, 500}), c.get())) << row.typ;
        // At Zoom5 board (500, 1000) lands on pixel (100, 200), so this device rectangle straddles
        // the closing edge; the next one surrounds pixel (100, 100), board (500, 500), and the
        // last pixel (0, 100), board (0, 500).
        EXPECT_EQ(d->KreuztRect(TRect(90, 190, 110, 210), c.get()), row.kante) << row.typ;  // on the closing edge
        EXPECT_EQ(d->KreuztRect(TRect(95, 95, 105, 105), c.get()), row.innen) << row.typ;
        EXPECT_TRUE(d->KreuztRect(TRect(-5, 95, 5, 105), c.get())) << row.typ;
    }
}

TEST(DrahtTest, VertexHandlesOfSelectedObjects)
{
    TBoardCanvas c(Zoom5, false);
    auto d = Draht(btDraht, {{500, 500}, {1500, 500}}, 10);
    // The last vertex on the device; the handle tests are in pixels around it.
    const TPoint v = c.Device({1500, 500});
    EXPECT_EQ(d->ChangerAngeklickt({v.X + 4, v.Y}, c.get()), nullptr);  // not selected
    d->SetMarkiert(true);
    // A handle 4 pixels away in both directions finds the last vertex; 6 pixels along x finds
    // none.
    EXPECT_EQ(d->ChangerAngeklickt({v.X + 4, v.Y - 4}, c.get()), d->PunktListe.Last());
    EXPECT_EQ(d->ChangerAngeklickt({v.X + 6, v.Y}, c.get()), nullptr);
    EXPECT_TRUE(d->angeklickt({v.X + 4, v.Y + 4}, c.get()));  // a handle beyond the area counts
    // Pins, net markers and solder joints offer no vertex handles even when selected.
    for (const TBauteilTyp typ : {btPin, btPotential, btVerloetung}) {
        auto p = Draht(typ, {{1500, 500}, {1500, 900}});
        p->SetMarkiert(true);
        EXPECT_EQ(p->ChangerAngeklickt(v, c.get()), nullptr) << typ;
    }
}

TEST(DrahtTest, RegionsByKind)
{
    TBoardCanvas c(Zoom1zu1, false);
    // A wire of one vertex and a circle give no region.
    EXPECT_TRUE(Draht(btDraht, {{100, 100}})->Region(c.get()).isEmpty());
    EXPECT_TRUE(Draht(btKreis, {{100, 100}, {200, 100}})->Region(c.get()).isEmpty());
    const QRegion pin = Draht(btPin, {{100, 100}, {100, 300}}, 50)->Region(c.get());
    // A pin's region is a square the width of its pen, 50 by 50, centred on its first vertex.
    EXPECT_EQ(pin, QRegion(75, 75, 50, 50));
    const QRegion joint = Draht(btVerloetung, {{100, 100}, {100, 101}}, 50)->Region(c.get());
    EXPECT_TRUE(joint.contains(QPoint(100, 100)));
    // The joint covers its centre but not (76, 76), a corner of the square its pen would span.
    EXPECT_FALSE(joint.contains(QPoint(76, 76)));
    auto wire = Draht(btDraht, {{100, 100}, {300, 100}, {300, 300}});
    const QRegion seg = wire->SegmentRegion(c.get(), 1);
    EXPECT_TRUE(seg.contains(QPoint(250, 50)));  // the square around vertex 1
    EXPECT_TRUE(seg.contains(QPoint(300, 200)));
    // Segment 1 covers vertex 1 and the segment on to vertex 2, but not segment 0, the one leading
    // to vertex 1.
    EXPECT_FALSE(seg.contains(QPoint(200, 100)));
    // Index 2 is past the last segment of three vertices, so the region is empty.
    EXPECT_TRUE(wire->SegmentRegion(c.get(), 2).isEmpty());
}

// ---- Bounds and geometry ---------------------------------------------------------------------

TEST(DrahtTest, BoundsGrowByHalfThePen)
{
    auto d = Draht(btPolygon, {{0, 0}, {1000, 0}, {1000, 500}}, 50);
    // Half of the pen, 25, is added on every side of the vertices' box.
    EXPECT_EQ(d->MaxRect(), TRect(-25, -25, 1025, 525));
    d->SetGlaetten(true);
    d->SetGlaettenStil(glNone);  // nothing flattened: the vertices bound it
    EXPECT_EQ(d->MaxRect(), TRect(-25, -25, 1025, 525));
    d->SetGlaettenStil(glSpline);
    // Spline smoothing bounds the flattened points, which cut in from the vertices: x now starts
    // at 225 and y ends at 400.
    EXPECT_EQ(d->MaxRect(), TRect(225, -25, 1025, 400));
    EXPECT_EQ(Draht(btPotential, {{0, 0}, {0, 400}})->MaxRect(), TRect(-151, -150, 151, 550));

    auto kept = Draht(btAnschluss, {{-500, -500}, {-100, -300}}, 20);
    // Without a kept list the original bounds are (0, 0, 1, 1).
    EXPECT_EQ(kept->MaxRectOriginal(), TRect(0, 0, 1, 1));
    kept->OriginalMerken();
    // The kept vertices' box grown by half of pen 20, 10 on each side.
    EXPECT_EQ(kept->MaxRectOriginal(), TRect(-510, -510, -90, -290));
}

TEST(DrahtTest, MoveScaleTurnAndMirror)
{
    auto d = Draht(btDraht, {{0, 0}, {100, 0}});
    d->AnschlussListe.Add({0, 0});
    d->AnschlussListe.Add({100, 0});
    d->BitmapPolygon = {TPoint(0, 0), TPoint(100, 0), TPoint(0, 50)};
    d->OriginalMerken();
    // Moving shifts the vertices, the kept list and the bitmap corners alike.
    d->verschieben({10, 20});
    EXPECT_EQ(Ecken(*d), (std::vector<TPoint>{{10, 20}, {110, 20}}));
    EXPECT_EQ(d->OriginalListe->Punkte(), (std::vector<TPoint>{{10, 20}, {110, 20}}));
    EXPECT_EQ(d->BitmapPolygon[2], TPoint(10, 70));
    EXPECT_EQ(*d->AnschlussListe[0], TPoint(0, 0));  // the board moves those

    // Scaled by 2 in x and 3 in y about (10, 20): (110, 20) goes to (210, 20), and the smoothing
    // amount goes from 200 to 500.
    d->Strecken({10, 20}, 2, 3);
    EXPECT_EQ(Ecken(*d), (std::vector<TPoint>{{10, 20}, {210, 20}}));
    EXPECT_EQ(d->GlaettenBetrag(), 500);

    // A positive quarter turn about (10, 20) sends (210, 20) to (10, -180); the connection (100,
    // 0) turns too, to (-10, -70).
    d->DreheUm({10, 20}, std::numbers::pi / 2);
    EXPECT_EQ(Ecken(*d)[1], TPoint(10, -180));
    EXPECT_EQ(*d->AnschlussListe[1], TPoint(-10, -70));

    // Mirroring about (0, 0) negates x when the flag is true and y when it is false.
    d->Spiegeln({0, 0}, true);
    EXPECT_EQ(Ecken(*d), (std::vector<TPoint>{{-10, 20}, {-10, -180}}));
    d->Spiegeln({0, 0}, false);
    EXPECT_EQ(Ecken(*d), (std::vector<TPoint>{{-10, -20}, {-10, 180}}));
    // The kept list followed the move but neither the turn nor the mirroring.
    EXPECT_EQ(d->OriginalListe->Punkte(), (std::vector<TPoint>{{10, 20}, {110, 20}}));

    // Deleting the first vertex, adding (1, 2) in front and deleting the last vertex leaves only
    // (1, 2).
    d->loescheErstenPunkt();
    d->neuerAnfangsPunkt({1, 2});
    d->loescheLetztenPunkt();
    EXPECT_EQ(Ecken(*d), (std::vector<TPoint>{{1, 2}}));
    d->loescheAllePunkte();
    EXPECT_EQ(d->PunktListe.Count(), 0);
}

// The body of a two-pole part follows its leads: the body keeps its size
// and its place between the free ends.
TEST(DrahtTest, BodyFollowsTheDraggedLead)
{
    auto d1 = Draht(btAnschluss, {{0, 0}, {400, 0}});
    auto d2 = Draht(btAnschluss, {{1000, 0}, {600, 0}});
    auto body = Draht(btRect, {{400, -100}, {600, -100}, {600, 100}, {400, 100}});
    auto bare = Draht(btLine, {{1, 1}, {2, 2}});
    // The kept lists record the shapes the turn starts from.
    for (TDraht* d : {d1.get(), d2.get(), body.get()})
        d->OriginalMerken();
    // The free end of d2 moves to (0, 1000): the leads now stand upright.
    *d2->PunktListe[0] = {0, 1000};
    const double w = PointAngle({0, 0}, {0, 1000});
    // The bare line has no kept list and d1 has no part in its shape, so it stays put.
    for (TDraht* d : {d1.get(), d2.get(), body.get(), bare.get()})
        d->DreheAuf(d1.get(), d2.get(), d2.get(), w);
    // The lead keeps its length of 400, now upright from (0, 0); the other lead runs from (0,
    // 1000) to (0, 600).
    EXPECT_EQ(*d1->PunktListe.Last(), TPoint(0, 400));
    EXPECT_EQ(*d2->PunktListe.Last(), TPoint(0, 600));
    // The body turns a quarter turn with the leads, each (x, y) going to (-y, x), so it still
    // spans 400 to 600 along the leads.
    EXPECT_EQ(Ecken(*body), (std::vector<TPoint>{{100, 400}, {100, 600}, {-100, 600}, {-100, 400}}));
    EXPECT_EQ(Ecken(*bare), (std::vector<TPoint>{{1, 1}, {2, 2}}));
    // Leads without kept lists leave everything where it is.
    auto n1 = Draht(btAnschluss, {{0, 0}, {400, 0}});
    // A lead without a kept list leaves the body where the last turn put it.
    body->DreheAuf(n1.get(), d2.get(), d2.get(), 0);
    EXPECT_EQ(Ecken(*body)[0], TPoint(100, 400));
}

TEST(DrahtTest, FillBitmapFromAFile)
{
    TempHome home;
    QImage bild(4, 2, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QString datei = home.File("fill.png");
    ASSERT_TRUE(bild.save(datei));
    TBitmapUsageList usage;
    auto rect = Draht(btRect, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}});
    rect->setBMusage(&usage);
    // Loading a bitmap turns the fill on, registers one use and places the bitmap on the bounds
    // including half the pen, -25 to 1025 by -25 to 525.
    rect->LoadFuellBitmap(datei);
    ASSERT_TRUE(rect->getHasteBitmap());
    EXPECT_TRUE(rect->FuellenFlag());
    EXPECT_EQ(rect->GetBtmap()->Width(), 4);
    EXPECT_EQ(usage.Count(), 1);
    const std::array<TPoint, 3> ecken = {TPoint(-25, -25), TPoint(1025, -25), TPoint(-25, 525)};
    EXPECT_EQ(rect->BitmapPolygon, ecken);

    // A file that cannot be loaded drops the bitmap and its registered use.
    rect->LoadFuellBitmap(home.File("missing.bmp"));
    EXPECT_FALSE(rect->getHasteBitmap());
    EXPECT_EQ(usage.Count(), 0);

    auto line = Draht(btLine, {{0, 0}, {1000, 0}});
    // A line never takes a fill bitmap.
    line->LoadFuellBitmap(datei);
    EXPECT_FALSE(line->getHasteBitmap());
}

// ---- Texts -----------------------------------------------------------------------------------

TEST(DrahtTest, NamesAndStatusTextsInThreeLanguages)
{
    // The German locale makes the lengths read 5,08 rather than 5.08.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        uint8_t sprache;
        TBauteilTyp typ;
        std::vector<TPoint> punkte;
        const char* name;
        const char* info1;
        const char* info2;
    } rows[] = {
        {0, btDraht, {{0, 0}, {508, 0}}, "", "Draht", "(L=5,08 mm Lochabstand 2)"},
        {1, btDraht, {{0, 0}, {508, 0}}, "", "Wire", "(L=5,08 mm Hole distance 2)"},
        {2, btDraht, {{0, 0}, {508, 0}}, "", "Wire", "(L=5,08 mm Hole distance 2)"},
        {0, btDraht, {{0, 0}, {500, 0}}, "", "Draht", "(L=5 mm)"},
        {0, btDraht, {{0, 0}, {254, 0}, {508, 0}}, "", "Draht", "(L=5,08 mm)"},
        {1, btAnschluss, {{0, 0}, {300, 400}}, "", "Lead", "(L=5 mm)"},
        {0, btLine, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, "", "Linie", "(5 Knoten)"},
        {2, btLine, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, "", "Line", "(5 Points)"},
        {1, btPolygon, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, "", "Rectangle", "(10 x 5 mm)"},
        {0, btPolygon, {{0, 0}, {1050, 0}, {1050, 525}, {0, 525}}, "Deckel", "Deckel", "(10,5 x 5,25 mm)"},
        {0, btRect, {{0, 0}, {1000, 0}, {1000, 600}, {0, 500}}, "", "Polygon", "(4 Knoten)"},
        {1, btPolygon, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 250}}, "", "Polygon", "(5 Points)"},
        {0, btPin, {{0, 0}, {0, 100}}, "", "Pin", ""},
        {1, btPotential, {{0, 0}, {0, 100}}, "GND", "Potential", ""},
        {0, btPotential, {{0, 0}, {0, 100}}, "GND", "Potenzial", ""},
        {0, btVerloetung, {{0, 0}, {0, 1}}, "X", "Lötstelle", ""},
        {2, btVerloetung, {{0, 0}, {0, 1}}, "", "Soldering point", ""},
        {0, btKreis, {{0, 0}, {0, 1}}, "", "", ""},
    };
    for (const auto& row : rows) {
        const LanguageScope sprache(row.sprache);
        TDraht d;
        d.fBauteilTyp = row.typ;
        for (const TPoint& p : row.punkte)
            d.neuerEndPunkt(p);
        d.SetName(row.name);
        EXPECT_EQ(d.InfoString1(), QString::fromUtf8(row.info1)) << row.info1 << " " << int(row.sprache);
        EXPECT_EQ(d.InfoString2(), QString::fromUtf8(row.info2)) << row.info1 << " " << int(row.sprache);
    }
    // A pin's extra info is its name; a wire has none.
    QLocale::setDefault(QLocale::c());
    auto pin = Draht(btPin, {{0, 0}, {0, 1}});
    pin->SetName("3");
    EXPECT_EQ(pin->PinInfo(), "3");
    EXPECT_EQ(Draht(btDraht, {{0, 0}, {0, 1}})->PinInfo(), "");
}

// A rectangle turned or mirrored keeps its record when its status text is
// shown afterwards: the record already carries the kind its points give.
TEST(DrahtTest, TheRecordCarriesTheKindThePointsGive)
{
    const struct {
        TBauteilTyp typ;
        std::initializer_list<TPoint> punkte;
    } rows[] = {
        {btRect, {{0, 0}, {0, 500}, {1000, 500}, {1000, 0}}},   // turned: now a polygon
        {btPolygon, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}}, // turned back: a rectangle
    };
    for (const auto& row : rows) {
        auto d = Draht(row.typ, row.punkte);
        const QByteArray vorher = RecordBytes(*d);
        // Asking for the status text must not change the record that was written before.
        d->InfoString1();
        EXPECT_EQ(RecordBytes(*d), vorher) << int(row.typ);
    }
}

// ---- HPGL ------------------------------------------------------------------------------------

TEST(DrahtTest, PlotWritesTheFlattenedOutline)
{
    TempHome home;
    const auto lines = [](std::initializer_list<const char*> l) {
        QByteArray r;
        for (const char* s : l)
            r += QByteArray(s) + "\r\n";
        return r;
    };
    const struct {
        const char* name;
        TBauteilTyp typ;
        std::initializer_list<TPoint> punkte;
        bool glaetten;
        QByteArray erwartet;
    } rows[] = {
        {"line", btLine, {{0, 0}, {254, 0}, {254, 254}}, false,
         lines({"IN;", "SP1;", "PT0;", "PU;", "PA0,0;", "PD;", "PA102,0;", "PA102,102;", "PU;", "PA0,0;"})},
        {"rectangle returns to its start", btRect, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, false,
         lines({"IN;", "SP1;", "PT0;", "PU;", "PA0,0;", "PD;", "PA400,0;", "PA400,200;", "PA0,200;", "PA0,0;", "PU;",
                "PA0,0;"})},
        {"chamfered corner", btLine, {{0, 0}, {1000, 0}, {1000, 1000}}, true,
         lines({"IN;", "SP1;", "PT0;", "PU;", "PA0,0;", "PD;", "PA320,0;", "PA400,80;", "PA400,400;", "PU;",
                "PA0,0;"})},
    };
    for (const auto& row : rows) {
        auto d = Draht(row.typ, row.punkte);
        d->SetGlaetten(row.glaetten);
        // The chamfer style is set on every row, but only a row with smoothing on cuts corners.
        d->SetGlaettenStil(glFase);
        const QString datei = home.File(QString(row.name) + ".plt");
        {
            TPlotFile pf;
            pf.Filename = datei;
            d->Plot(pf);
            // The file is closed explicitly before it is read back.
            pf.Close();
        }
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << row.name;
        EXPECT_EQ(f.readAll(), row.erwartet) << row.name;
    }
}

// ---- Property dialogs ------------------------------------------------------------------------

class DrahtDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language 0 gives the German row labels the tests look up by name.
        LanguageIndex = 0;
        QLocale::setDefault(QLocale::c());
    }
    TPropDialogRun Dlg;
    // The board canvas keeps a view in force while the dialogs run.
    TBoardCanvas Board{Zoom5, false};
};

TEST_F(DrahtDlgTest, RowsByKind)
{
    const struct {
        TBauteilTyp typ;
        std::function<void(TDraht&)> setze;
        QStringList rows;
    } rows[] = {
        {btDraht, [](TDraht&) {}, {"Name", "Farbe", "Breite [mm]"}},
        {btPin, [](TDraht&) {}, {"Name", "Farbe", "Breite [mm]", "Position", "Mitte X", "Mitte Y"}},
        {btRect, [](TDraht&) {},
         {"Name", "Stift", "Farbe", "Breite [mm]", "HPGL Export", "Füllung", "Farbe", "Keine", "Abmessungen",
          "Breite", "Höhe", "Position", "Mitte X", "Mitte Y"}},
        {btLine, [](TDraht& d) { d.SetFraesenFlag(true); },
         {"Name", "Werkzeug", "Breite [mm]", "HPGL Export", "Abmessungen", "Breite", "Höhe", "Position", "Mitte X",
          "Mitte Y"}},
        {btPolygon, [](TDraht& d) { d.SetKupferFlag(true); },
         {"Abmessungen", "Breite", "Höhe", "Position", "Mitte X", "Mitte Y"}},
        {btPotential, [](TDraht&) {}, {"Name", "Farbe"}},
        {btVerloetung, [](TDraht&) {}, {"Durchmesser [mm]"}},
        {btVerloetung, [](TDraht& d) { d.setLoetSeite(true); }, {"Durchmesser [mm]", "Mit Kupfer verbinden"}},
    };
    for (const auto& row : rows) {
        auto d = Draht(row.typ, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        row.setze(*d);
        // A run with false as its last argument returns false, and, as the last test shows, leaves
        // the object unchanged.
        EXPECT_FALSE(Dlg.Run(*d, [] {}, false)) << row.typ;
        // A copper polygon offers only size and position; a joint on the solder side adds the
        // copper connection.
        EXPECT_EQ(Dlg.Rows, row.rows) << row.typ;
        EXPECT_EQ(Dlg.Caption, d->InfoString1());
        EXPECT_EQ(Dlg.Dlg.HelpContext, 10000);
    }
    // A separator kind has no property dialog.
    EXPECT_FALSE(Draht(btTrenner, {{0, 0}, {1, 1}})->DoEigenschaftenDlg());
}

TEST_F(DrahtDlgTest, RectangleTakesWidthPositionAndSize)
{
    auto d = Draht(btRect, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    d->SetFuellenFlag(true);
    Extended breite = 0, mitteX = 0;
    EXPECT_TRUE(Dlg.Run(*d, [&] {
        breite = dynamic_cast<TLaengenmassProp*>(Dlg.Dlg.PropScrollBox->PropByName("Breite"))->Var();
        mitteX = dynamic_cast<TLaengenmassProp*>(Dlg.Dlg.PropScrollBox->PropByName("Mitte X"))->Var();
        Dlg.Text("Breite", "20");
    }));
    // The dialog shows the 1000-unit rectangle as 10 mm wide with its centre at 5 mm, 100 board
    // units to the millimetre.
    EXPECT_EQ(breite, 10);
    EXPECT_EQ(mitteX, 5);
    // A width of 20 mm grows the rectangle about its centre: -500 to 1500.
    EXPECT_EQ(Ecken(*d), (std::vector<TPoint>{{-500, 0}, {1500, 0}, {1500, 1000}, {-500, 1000}}));

    EXPECT_TRUE(Dlg.Run(*d, [&] {
        Dlg.Text("Höhe", "5");
        Dlg.Text("Mitte X", "12,5");
        dynamic_cast<TCheckPropEditor*>(Dlg.Dlg.PropScrollBox->PropByName("Keine")->Editor.data())->Check->click();
    }));
    // A height of 5 mm about the old centre y = 500 gives 250 to 750; the new centre x of 12,5 mm
    // puts the centre at (1250, 500).
    EXPECT_EQ(d->GetPosition(), TPoint(1250, 500));
    // The bounds include the pen of 50, which is taken off to leave the set height of 500.
    EXPECT_EQ(d->MaxRect().Height() - 50, 500);
    // Ticking the "Keine" box turns the fill off.
    EXPECT_FALSE(d->FuellenFlag());

    const auto vorher = Ecken(*d);
    EXPECT_FALSE(Dlg.Run(*d, [&] { Dlg.Text("Mitte X", "99"); }, false));
    // The cancelled run drops the edited centre, so the vertices are as before.
    EXPECT_EQ(Ecken(*d), vorher);
}

TEST_F(DrahtDlgTest, PenWidthIsKeptWithinFiveMillimetres)
{
    const struct {
        const char* text;
        int16_t breite;
    } rows[] = {{"0,3", 30}, {"6", 500}, {"400", 500}, {"-1", 0}, {"abc", 0}};
    for (const auto& row : rows) {
        auto wire = Draht(btDraht, {{0, 0}, {1000, 0}});
        EXPECT_TRUE(Dlg.Run(*wire, [&] { Dlg.Text("Breite [mm]", row.text); })) << row.text;
        EXPECT_EQ(wire->Stiftbreite(), row.breite) << row.text;
        auto joint = Draht(btVerloetung, {{0, 0}, {0, 1}});
        EXPECT_TRUE(Dlg.Run(*joint, [&] { Dlg.Text("Durchmesser [mm]", row.text); })) << row.text;
        EXPECT_EQ(joint->Stiftbreite(), row.breite) << row.text;
    }
}

TEST_F(DrahtDlgTest, JointOnTheSolderSideConnectsToCopper)
{
    // Language index 2 gives the English label looked up below.
    LanguageIndex = 2;
    auto joint = Draht(btVerloetung, {{0, 0}, {0, 1}});
    joint->setLoetSeite(true);
    EXPECT_TRUE(Dlg.Run(*joint, [&] {
        dynamic_cast<TCheckPropEditor*>(Dlg.Dlg.PropScrollBox->PropByName("Connect to copper")->Editor.data())
            ->Check->click();
    }));
    // Ticking the copper box sets the joint's copper flag.
    EXPECT_TRUE(joint->Ende1Verloetet);
    LanguageIndex = 0;

    auto marker = Draht(btPotential, {{0, 0}, {0, 400}});
    EXPECT_TRUE(Dlg.Run(*marker, [&] { Dlg.Text("Name", "VCC"); }));
    EXPECT_EQ(marker->fName, "VCC");
    // The marker takes the new name, but its status text stays its kind name.
    EXPECT_EQ(marker->InfoString1(), "Potenzial");
}
