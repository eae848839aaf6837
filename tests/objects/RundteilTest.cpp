// What pads and drill holes share: data, forced values, record, geometry,
// lead following, hit test, rubber circle and property dialog.
#include "objects/Auge.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"

#include "BoardCanvas.h"
#include "PropDialogRun.h"
#include "RecordStreams.h"
#include "support/TestSupport.h"

#include "foundation/Sprachen.h"
#include "platform/Bitmap.h"
#include "platform/Seams.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Zoom at which one board unit is one pixel.
constexpr Extended Zoom1zu1 = 254.0L / 16;

// Typed fixture: each test below runs once for pads and once for drill holes. TearDown puts back
// the globals the tests change (language, position origin, the seams such as the message box
// hook), so one test's settings do not carry into the next.
template <class T>
class RundteilTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        LanguageIndex = 0;
        PositionOrigin = {};
        resetSeams();
    }
    // Selects the expectations that differ by class: a pad has copper and lies on the solder side,
    // a hole has neither.
    static constexpr bool istAuge = std::is_same_v<T, TAuge>;
};

using RundeKlassen = ::testing::Types<TAuge, TBohrung>;
TYPED_TEST_SUITE(RundteilTest, RundeKlassen);

// A new object has pen 25 and diameter 2.0 mm at the origin. Its radius of 100 shows that one
// millimetre is 100 board units.
TYPED_TEST(RundteilTest, NewObjectAndForcedValues)
{
    TypeParam b;
    EXPECT_EQ(b.BauteilTyp(), this->istAuge ? btAuge : btBohrung);
    EXPECT_EQ(b.Stiftbreite(), 25);
    EXPECT_EQ(b.M, TPoint(0, 0));
    EXPECT_EQ(b.DM, 2.0);
    EXPECT_EQ(b.Radius(), 100);
    EXPECT_EQ(b.KupferFlag(), this->istAuge);

    // Every request the classes refuse, with what stays.
    b.SetStiftfarbe(clRed);
    b.SetBrushfarbe(clRed);
    b.SetGlaetten(true);
    b.SetFuellenFlag(false);
    b.SetFraesenFlag(true);
    b.SetKupferFlag(!this->istAuge);
    b.setLoetSeite(true);
    // The bitmap lives only on this stack frame. GetBtmap must still return null afterwards.
    TBitmap bild(4, 4);
    b.SetBtmap(&bild);
    b.SetHasteBitmap(true);
    b.LoadFuellBitmap("irgendwas.bmp");
    EXPECT_EQ(b.Stiftfarbe(), clBlack);
    EXPECT_EQ(b.Brushfarbe(), clGray);
    EXPECT_FALSE(b.Glaetten());
    EXPECT_TRUE(b.FuellenFlag());
    EXPECT_FALSE(b.Fraesen());
    EXPECT_EQ(b.KupferFlag(), this->istAuge);
    EXPECT_EQ(b.istAufLoetseite(), this->istAuge);  // a hole stays on the component side
    EXPECT_EQ(b.GetBtmap(), nullptr);
    EXPECT_FALSE(b.getHasteBitmap());
}

TYPED_TEST(RundteilTest, RecordOfANewObject)
{
    TypeParam b;
    // The record starts with the class kind, which differs between pad and hole. The rest of the
    // expected bytes is the same for both classes.
    const QByteArray kind = this->istAuge ? Hex("02 0F") : Hex("02 0E");
    const QByteArray expected = kind
        + Hex("02 19 00000000 80808000 09 08 02FF 08 08"   // pen, colours, fill, no group, no points, sides, bitmap
              "08 0200 05 00000000000000000000 08"         // smoothing, milling
              "0200 0200 0200 0200 0200 0200"              // bitmap corners
              "12 00000000 0200"                           // name, extra fields
              "05 0000000000000080 0040 0200 0200");       // 2.0 mm at (0, 0)
    EXPECT_EQ(RecordBytes(b), expected);
    b.M = {1000, -300};
    // Moving the centre changes only the last fields. The record still ends with the diameter
    // followed by the new position.
    EXPECT_TRUE(RecordBytes(b).endsWith(Hex("05 0000000000000080 0040 03E803 03D4FE")));
}

TYPED_TEST(RundteilTest, RoundTripThroughEveryStreamKind)
{
    TypeParam b;
    b.M = {1000, -300};
    b.DM = 0.8;
    b.SetStiftBreite(30);
    b.SetName("H1");
    b.ExtraFields.push_back(std::make_unique<TExtrafield>());
    b.ExtraFields.back()->Name = "Lage";
    b.ExtraFields.back()->Value = "oben";
    // RoundTrip writes the class name first and lets the factory build the object. The
    // dynamic_cast therefore checks that the factory made the same class back. The gray brush and
    // the copper flag come back forced, not as stored values.
    for (const StreamKind kind : AllStreamKinds) {
        const auto read = RoundTrip(b, kind);
        auto* c = dynamic_cast<TypeParam*>(read.get());
        ASSERT_TRUE(c) << KindName(kind);
        EXPECT_EQ(c->M, b.M) << KindName(kind);
        EXPECT_EQ(c->DM, 0.8) << KindName(kind);
        EXPECT_EQ(c->Stiftbreite(), 30);
        EXPECT_EQ(c->fName, "H1");
        ASSERT_EQ(c->ExtraFields.size(), 1u);
        EXPECT_EQ(c->ExtraFields[0]->Value, "oben");
        EXPECT_EQ(c->Brushfarbe(), clGray);
        EXPECT_EQ(c->KupferFlag(), this->istAuge);
    }
}

// Files before 1.01 hold no side flag and 16-bit counts; before 3.0 no
// bitmap flag. The class part follows the head unchanged. The reader
// refuses the stored colours and takes a hole's diameter to 0.01 mm.
TYPED_TEST(RundteilTest, RecordsOfOlderFiles)
{
    // The 3,00 record gets two extra booleans that 1,00 lacks. Everything after them is the same
    // in both versions.
    for (const char* version : {"1,00", "3,00"}) {
        TMemoryStream s;
        TWriter w(s);
        w.WriteInteger(this->istAuge ? btAuge : btBohrung);
        w.WriteInteger(40);
        WriteRawInt32(w, clRed);
        WriteRawInt32(w, clRed);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteInteger(-1);
        if (QString(version) == "3,00") {
            w.WriteBoolean(false);
            w.WriteBoolean(false);
        }
        // 0.8049 mm checks the reader's rounding: a pad keeps 0.8049, a hole becomes 0.8.
        w.WriteFloat(0.8049L);
        w.WriteInteger(127);
        // This Y lies outside the 16-bit range and must still come back whole.
        w.WriteInteger(-40000);
        TypeParam b;
        // ReadRecordBytes expects no bytes left over. The fields written here must therefore be
        // exactly what the reader takes for this version.
        ReadRecordBytes(b, s.Bytes(), StreamKind::File, version);
        EXPECT_EQ(b.Stiftbreite(), 40) << version;
        EXPECT_EQ(b.Stiftfarbe(), clBlack);
        EXPECT_EQ(b.Brushfarbe(), clGray);
        EXPECT_TRUE(b.FuellenFlag());
        EXPECT_TRUE(b.istInGruppe);
        EXPECT_EQ(b.M, TPoint(127, -40000));
        EXPECT_EQ(b.DM, this->istAuge ? double(0.8049L) : 0.8) << version;
    }
}

// One geometry operation (Tue) and the centre, SP and diameter expected after it. Every case
// starts from M (100, 0) and SP (100, 300).
struct GeometrieFall {
    const char* Name;
    std::function<void(TRundteil&)> Tue;
    TPoint M;
    TPoint SP;
    double DM;
};

TYPED_TEST(RundteilTest, GeometryActsOnTheCentre)
{
    // Worked cases: stretching about (50, 10) by 2 and 1 puts M at (50 + 50·2, 10 − 10·1) = (150,
    // 0). 1.234 mm · 1.5 = 1.851 is rounded to 1.85. Only mirroring moves SP along with M. Moving,
    // stretching and turning leave SP as it was.
    const GeometrieFall faelle[] = {
        {"verschieben", [](TRundteil& b) { b.verschieben({-50, 20}); }, {50, 20}, {100, 300}, 2.0},
        {"Strecken 2,2", [](TRundteil& b) { b.Strecken({0, 0}, 2, 2); }, {200, 0}, {100, 300}, 4.0},
        {"Strecken 1.5 rounds", [](TRundteil& b) {
             b.DM = 1.234;
             b.Strecken({0, 0}, 1.5L, 1.5L);
         }, {150, 0}, {100, 300}, 1.85},
        {"Strecken 2,1 keeps the diameter", [](TRundteil& b) { b.Strecken({50, 10}, 2, 1); }, {150, 0}, {100, 300},
         2.0},
        {"DreheUm", [](TRundteil& b) { b.DreheUm({0, 0}, std::numbers::pi_v<Extended> / 2); }, {0, -100}, {100, 300},
         2.0},
        {"Spiegeln horizontal", [](TRundteil& b) { b.Spiegeln({30, 0}, true); }, {-40, 0}, {-40, 300}, 2.0},
        {"Spiegeln vertical", [](TRundteil& b) { b.Spiegeln({0, 100}, false); }, {100, 200}, {100, -100}, 2.0},
    };
    for (const GeometrieFall& f : faelle) {
        TypeParam b;
        b.M = {100, 0};
        b.SP = {100, 300};
        f.Tue(b);
        EXPECT_EQ(b.M, f.M) << f.Name;
        EXPECT_EQ(b.SP, f.SP) << f.Name;
        EXPECT_EQ(b.DM, f.DM) << f.Name;
        // The bounding box is the centre plus and minus the radius, so it follows the new
        // diameter.
        EXPECT_EQ(b.MaxRect(), TRect(f.M.X - b.Radius(), f.M.Y - b.Radius(), f.M.X + b.Radius(), f.M.Y + b.Radius()))
            << f.Name;
    }
}

// Two leads whose free ends are the first vertices and whose body ends the
// last; their kept geometry is what they hold now.
struct ZweiLeitungen {
    // Sets the lead type first, then adds the vertices. d1 runs from its free end (0, 0) to its
    // body end (200, 0), and d2 from (1000, 0) to (800, 0). OriginalMerken keeps these as the
    // reference.
    ZweiLeitungen()
    {
        for (TDraht* d : {&d1, &d2})
            d->fBauteilTyp = btAnschluss;
        d1.neuerEndPunkt({0, 0});
        d1.neuerEndPunkt({200, 0});
        d2.neuerEndPunkt({1000, 0});
        d2.neuerEndPunkt({800, 0});
        d1.OriginalMerken();
        d2.OriginalMerken();
    }
    TDraht d1, d2;
};

TYPED_TEST(RundteilTest, FollowsTheLeadsAsTheBodyOfATwoPole)
{
    struct Fall {
        const char* Name;
        TPoint B1;     // where lead d1's body end lies now
        double Winkel;  // angle between the free ends now
        bool Merken;
        TPoint M;
    };
    // The lead body end moved by (100, 50) moves the body by the same amount: (300, 100) becomes
    // (400, 150). If the body kept nothing, it stays at (300, 100).
    const Fall faelle[] = {
        {"moved along", {300, 50}, 0, true, {400, 150}},
        {"turned a quarter", {200, 0}, std::numbers::pi / 2, true, {300, -100}},
        {"nothing kept", {300, 50}, 0, false, {300, 100}},
    };
    for (const Fall& f : faelle) {
        ZweiLeitungen l;
        TypeParam b;
        b.M = {300, 100};
        if (f.Merken)
            b.OriginalMerken();
        // Set again after OriginalMerken so that every case starts DreheAuf from the same centre.
        b.M = {300, 100};
        *l.d1.PunktListe.Last() = f.B1;
        b.DreheAuf(&l.d1, &l.d2, &l.d2, f.Winkel);
        EXPECT_EQ(b.M, f.M) << f.Name;
    }
    // Leads without kept vertices leave the body where it is.
    ZweiLeitungen l;
    // With d2's kept vertices dropped, DreheAuf leaves the centre alone even for a turn of 1.0.
    l.d2.OriginalVergessen();
    TypeParam b;
    b.M = {300, 100};
    b.OriginalMerken();
    b.DreheAuf(&l.d1, &l.d2, &l.d2, 1.0);
    EXPECT_EQ(b.M, TPoint(300, 100));
}

// A pen of 25 adds 12 units to the 100-unit radius: hits up to 112 units
// from the centre, at any zoom and from either side.
TYPED_TEST(RundteilTest, HitTestAtSeveralZooms)
{
    struct Fall {
        Extended Zoom;
        TPoint M;
        TPoint Pixel;  // offset from the centre's pixel
        bool Treffer;
    };
    // 16 pixels span 254 / zoom board units. At zoom 3 the 112-unit reach is about 21.2 pixels, so
    // 21 hits and 22 misses. At 1:1 the diagonal (79, 79) is about 111.7 units away and hits,
    // while (80, 80) is about 113.1 and misses.
    const Fall faelle[] = {
        {Zoom1zu1, {150, 150}, {112, 0}, true},  {Zoom1zu1, {150, 150}, {113, 0}, false},
        {Zoom1zu1, {150, 150}, {0, -112}, true}, {Zoom1zu1, {150, 150}, {79, 79}, true},
        {Zoom1zu1, {150, 150}, {80, 80}, false}, {3, {850, 850}, {21, 0}, true},
        {3, {850, 850}, {22, 0}, false},         {1, {1524, 1524}, {7, 0}, true},
        {1, {1524, 1524}, {8, 0}, false},        {20, {130, 130}, {138, 0}, true},
        {20, {130, 130}, {139, 0}, false},
    };
    for (const bool loetSeite : {false, true}) {
        for (const Fall& f : faelle) {
            TProbeCanvas c(f.Zoom, loetSeite, 2 * f.M.Y);
            TypeParam b;
            b.M = f.M;
            const TPoint m = c.Device(f.M);
            EXPECT_EQ(b.angeklickt({m.X + f.Pixel.X, m.Y + f.Pixel.Y}, c.get()), f.Treffer)
                << "zoom " << double(f.Zoom) << " offset " << f.Pixel.X << "," << f.Pixel.Y << " solder " << loetSeite;
        }
    }
    // A hidden object is not hit.
    TProbeCanvas c(Zoom1zu1, false);
    TypeParam b;
    b.M = {150, 150};
    // Hiding alone must make the test fail, even for a click on the centre.
    b.SetVisibleFlag(false);
    EXPECT_FALSE(b.angeklickt({150, 150}, c.get()));
}

TYPED_TEST(RundteilTest, RegionIsTheDiscAHoleOnePixelWider)
{
    TProbeCanvas c(Zoom1zu1, false);
    TypeParam b;
    b.M = {150, 150};
    const QRegion r = b.Region(c.get());
    // At 1:1 the pad's region is exactly the disc from 50 to 249. A hole's region reaches one
    // pixel further on each side.
    const int rand = this->istAuge ? 0 : 1;
    EXPECT_EQ(r.boundingRect().left(), 50 - rand);
    EXPECT_EQ(r.boundingRect().right(), 249 + rand);
    EXPECT_TRUE(r.contains(QPoint(150, 150)));
    EXPECT_FALSE(r.contains(QPoint(60, 60)));
    const QRegion scheibe = CreateEllipticRgn({50, 50, 250, 250});
    // The region must contain the whole disc. Intersecting it with the disc must give the disc
    // back.
    EXPECT_EQ(r.intersected(scheibe), scheibe);
    EXPECT_EQ(r, CreateEllipticRgn({50 - rand, 50 - rand, 250 + rand, 250 + rand}));
}

TYPED_TEST(RundteilTest, RubberCircleDrawnTwiceIsGone)
{
    TProbeCanvas c(Zoom1zu1, false);
    TypeParam b;
    b.M = {150, 150};
    b.SP = {170, 100};  // above the centre: mirrored below
    const QImage vorher = c.Image.copy();
    // The rubber circle goes through the given point: 80 units below the centre gives radius 80.
    // SP moves to 50 units below the centre, on the centre's column.
    b.TempDraw({150, 230}, c.get());
    EXPECT_NE(c.AtBoard({230, 150}), ProbeBack);  // on the circle of radius 80
    EXPECT_EQ(c.AtBoard({150, 150}), ProbeBack);  // clear inside
    EXPECT_EQ(b.SP, TPoint(150, 200));
    // Drawing the same circle again removes it, so the picture must match the copy. Afterwards the
    // pen must be back in copy mode.
    b.TempAus(c.get(), {150, 230});
    EXPECT_EQ(c.Image, vorher);
    EXPECT_EQ(c->Pen.Mode, pmCopy);

    // (0, 160) is only 10 units below the centre, less than the pen width of 25. SP is therefore
    // pushed to 25 below, at (150, 175).
    b.SP = {0, 160};  // closer than the pen width: pushed to it
    b.DoTempDraw(c.get(), {150, 230});
    EXPECT_EQ(b.SP, TPoint(150, 175));
}

struct DialogFall {
    const char* Name;
    const char* Eingabe;
    int Einheit;
    double Pad;
    double Loch;
};

// Diameters are limited to 0.1 .. 50 mm; a hole's is taken to 0.01 mm;
// other units are converted; a text without a number changes nothing.
TYPED_TEST(RundteilTest, DialogAppliesTheDiameter)
{
    TPropDialogRun dlg;
    QStringList meldungen;
    // The seam answers every message with IDOK so the dialog loop never waits for a user. Over all
    // five cases exactly one message is expected.
    seams().MessageBox = [&](const QString& text, const QString&, unsigned) {
        meldungen << text;
        return IDOK;
    };
    const DialogFall faelle[] = {
        {"too large", "60", 0, 50, 50},      {"too small", "0,05", 0, 0.1, 0.1},
        {"fine", "1,234", 0, 1.234, 1.23},    {"inch", "0.1", 1, 2.54, 2.54},
        {"no number", "abc", 0, 1.5, 1.5},
    };
    for (const DialogFall& f : faelle) {
        TypeParam b;
        b.DM = 1.5;
        // Unit index 1 switches the length row before typing: 0.1 in is 2.54 mm. The comma in
        // "1,234" and "0,05" is the decimal separator the dialog accepts.
        EXPECT_TRUE(dlg.Run(b, [&] { dlg.Text("Durchmesser", f.Eingabe, f.Einheit); })) << f.Name;
        EXPECT_DOUBLE_EQ(b.DM, this->istAuge ? f.Pad : f.Loch) << f.Name;
    }
    EXPECT_EQ(meldungen.size(), 1);
}

TYPED_TEST(RundteilTest, DialogRowsPositionAndCancel)
{
    TPropDialogRun dlg;
    TypeParam b;
    b.M = {1000, 500};
    b.ExtraFields.push_back(std::make_unique<TExtrafield>());
    b.ExtraFields.back()->Name = "Lage";
    b.ExtraFields.back()->Checked = true;
    PositionOrigin = {100, 200};

    // Cancel must leave the centre as it was, even after the row was edited.
    EXPECT_FALSE(dlg.Run(b, [&] { dlg.Text("Mitte X", "5"); }, false));
    EXPECT_EQ(b.M, TPoint(1000, 500));

    EXPECT_TRUE(dlg.Run(b, [&] {
        dlg.Text("Mitte X", "12,5");
        dlg.Text("Mitte Y", "-1");
        if (!this->istAuge)
            dlg.Text("Name", "B7");
    }));
    // Positions in the dialog are millimetres relative to PositionOrigin. 12.5 mm is 1250 units
    // plus 100 gives 1350. −1 mm is −100 units plus 200 gives 100.
    EXPECT_EQ(b.M, TPoint(1350, 100));
    EXPECT_EQ(dlg.Caption, this->istAuge ? "Lötauge" : "Bohrung");
    EXPECT_EQ(dlg.Dlg.HelpContext, this->istAuge ? 18000 : 10000);
    // Captions "Position" and "Extra" appear as rows, and the checked extra field adds "Lage".
    // Only a hole has a Name row, at the top.
    QStringList zeilen = {"Durchmesser", "Position", "Mitte X", "Mitte Y", "Extra", "Lage"};
    if (!this->istAuge)
        zeilen.prepend("Name");
    EXPECT_EQ(dlg.Rows, zeilen);
    // A pad's info text is its type name. A hole's is the name typed in the dialog.
    EXPECT_EQ(b.InfoString1(), this->istAuge ? "Lötauge" : "B7");
}

TEST(FloatToStrGeneral, OneSignificantDigit)
{
    // Keeps the default locale and switches to C, so the expected texts use a dot.
    const QLocale alt;
    QLocale::setDefault(QLocale::c());
    struct Fall {
        double Wert;
        const char* Text;
    };
    // One significant digit rounds halves up: 2.5 gives "3" and 0.25 gives "0.3". 9.5 and 12 both
    // round to ten, which needs a second digit, so the text switches to exponent form "1E1".
    const Fall faelle[] = {{1.25, "1"},   {0.8, "0.8"}, {2.5, "3"},     {0.25, "0.3"}, {9.4, "9"},
                           {9.5, "1E1"}, {12, "1E1"},  {0.05, "0.05"}, {0, "0"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(FloatToStrGeneral(f.Wert, 1), f.Text) << f.Wert;
    EXPECT_EQ(FloatToStrGeneral(10.15L, 15), "10.15");
    EXPECT_EQ(FloatToStrGeneral(0.000001L, 15), "1E-6");
    // Under the German locale the same value uses a decimal comma. The saved locale is restored
    // afterwards.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(FloatToStrGeneral(0.8, 1), "0,8");
    QLocale::setDefault(alt);
}

} // namespace
