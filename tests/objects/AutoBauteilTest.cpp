// The object assistant's object: parameters of every style, value texts,
// the generated outlines and components, and the record.
#include "objects/AutoBauteil.h"

#include "objects/Draht.h"
#include "objects/Farbcode.h"
#include "objects/Kreis.h"
#include "objects/TextLabel.h"
#include "platform/Exceptions.h"
#include "platform/SafeFile.h"
#include "support/TestSupport.h"
#include "ObjectFixture.h"
#include "RecordStreams.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <cmath>
#include <functional>

namespace {

// Vertex count and bounding box of one outline, as computed by Ausdehnung.
struct TAusdehnung {
    int32_t Anzahl = 0;
    TRect R;
};

// A TKreis keeps its vertices in its spline's point list and a TDraht in its own; any other member
// type gives no points, which then fails the count checks.
std::vector<TPoint> Punkte(TBauteil& b)
{
    if (auto* k = dynamic_cast<TKreis*>(&b))
        return k->Spline->PunktListe.Punkte();
    if (auto* d = dynamic_cast<TDraht*>(&b))
        return d->PunktListe.Punkte();
    return {};
}

TAusdehnung Ausdehnung(const std::vector<TPoint>& p)
{
    // The box starts inverted at the int32 extremes so the first point sets all four sides; with
    // no points it stays inverted and the count is 0.
    TAusdehnung a{int32_t(p.size()), TRect(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN)};
    for (const TPoint& q : p) {
        a.R.Left = std::min(a.R.Left, q.X);
        a.R.Top = std::min(a.R.Top, q.Y);
        a.R.Right = std::max(a.R.Right, q.X);
        a.R.Bottom = std::max(a.R.Bottom, q.Y);
    }
    return a;
}

// Within a unit of the expected box about the centre (15000, 15000).
void ErwarteBox(const TRect& r, Extended halbeBreite, Extended halbeHoehe, const std::string& was)
{
    // The tolerance of 1 allows for vertices being rounded to whole units.
    EXPECT_NEAR(r.Left, 15000 - halbeBreite, 1) << was;
    EXPECT_NEAR(r.Right, 15000 + halbeBreite, 1) << was;
    EXPECT_NEAR(r.Top, 15000 - halbeHoehe, 1) << was;
    EXPECT_NEAR(r.Bottom, 15000 + halbeHoehe, 1) << was;
}

// One picture file of a colour folder.
void Bild(const QString& datei, QRgb farbe)
{
    // The picture is encoded as BMP in memory; the assertion below expects WriteFileSafely to
    // return an empty string when it succeeds.
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(bild.save(&puffer, "BMP"));
    // The folder has to exist before the file can be written into it.
    QDir().mkpath(QFileInfo(datei).path());
    ASSERT_EQ(WriteFileSafely(datei, bytes), QString());
}

// Each test gets a temporary home as DataFolder and the C locale, so numbers are formatted with a
// decimal point unless a test switches the locale.
class AutoBauteilTest : public ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        QLocale::setDefault(QLocale::c());
        // The colour folders that Farbordner creates lie under this home.
        DataFolder = Home.Path() + "/";
    }

    // Nine pictures in every colour folder of both languages.
    void Farbordner()
    {
        // German and English folder names both get pictures, so the picture options exist
        // whichever language is set; nine files per folder give the nine colour options checked
        // later.
        for (const char* o : {"Farbverlauf-Diagonal", "Farbverlauf-Rund", "Farbverlauf-Quadratisch", "Colors-Diagonal",
                              "Colors-Circle", "Colors-Square"})
            for (int i = 0; i < 9; ++i)
                Bild(Home.File(QStringLiteral("Bitmaps/%1/F%2.bmp").arg(o).arg(i)), qRgb(20 * i, 100, 200));
    }

    // Member i of the generated group; the reference dynamic_cast throws if that member is not a
    // TDraht.
    TDraht& Draht(TBt& bt, size_t i) { return dynamic_cast<TDraht&>(*bt.GruppenListe.at(i)); }

    // Temporary folder that holds the pictures and serves as DataFolder.
    TempHome Home;
};

// ---- Parameters ---------------------------------------------------------------------

struct TParamZeile {
    // Parameter name in German, checked for language 0, and in English, checked for language 1.
    const char* De;
    const char* En;
    TParamType Typ;
    const char* Einheit;
    Extended Wert;  // Val, Int or chosen index
    // Range1 bounds, compared only for ptVal and ptOhm rows.
    Extended Min;
    Extended Max;
};

TEST_F(AutoBauteilTest, ParameterListsOfEveryStyle)
{
    // Rows shared by several contour styles, whose parameter lists match.
    const TParamZeile laenge1{"Durchmesser 1", "Diameter 1", ptVal, "mm", 2, 0.01L, 200};
    const TParamZeile laenge2{"Durchmesser 2", "Diameter 2", ptVal, "mm", 2, 0.01L, 200};
    const TParamZeile drehung{"Drehung", "Rotation", ptVal, "°", 0, 0, 360};
    const TParamZeile breite7{"Breite", "Width", ptVal, "mm", 7, 0.01L, 200};
    const TParamZeile hoehe10{"Höhe", "Height", ptVal, "mm", 10, 0.01L, 200};
    const TParamZeile draht{"Drahtstärke", "Lead diameter", ptVal, "mm", 0.4L, 0.1L, 2};
    const TParamZeile textfarbe1{"Textfarbe", "Text colour", ptSel, "", 1, 0, 0};
    const TParamZeile kontur = breite7;
    struct Row {
        TBtStyle Style;
        std::vector<TParamZeile> Zeilen;
    };
    const Row rows[] = {
        {bsVieleck,
         {{"Durchmesser aussen", "Diameter outside", ptVal, "mm", 10, 0.01L, 200},
          {"Anzahl der Ecken", "Number of corners", ptInt, "", 5, 3, 20},
          drehung}},
        {bsRechteck,
         {{"Breite", "Width", ptVal, "mm", 10, 0.01L, 200}, {"Höhe", "Height", ptVal, "mm", 10, 0.01L, 200}, drehung}},
        {bsEllipse,
         {{"Durchmesser 1", "Diameter 1", ptVal, "mm", 10, 0.01L, 200},
          {"Durchmesser 2", "Diameter 2", ptVal, "mm", 10, 0.01L, 200},
          drehung}},
        {bsHKontur, {laenge1, laenge2, kontur, hoehe10, drehung}},
        {bsIKontur,
         {{"Durchmesser 1", "Diameter 1", ptVal, "mm", 3, 0.01L, 200},
          {"Durchmesser 2", "Diameter 2", ptVal, "mm", 4, 0.01L, 200},
          {"Länge 1", "Length 1", ptVal, "mm", 7, 0.01L, 200},
          {"Länge 2", "Length 2", ptVal, "mm", 3, 0.01L, 200},
          drehung}},
        {bsLKontur, {laenge1, laenge2, kontur, hoehe10, drehung}},
        {bsMKontur,
         {laenge1, laenge2, {"Durchmesser 3", "Diameter 3", ptVal, "mm", 2, 0.01L, 200},
          {"Breite", "Width", ptVal, "mm", 10, 0.01L, 200}, hoehe10, drehung}},
        {bsTKontur, {laenge1, laenge2, kontur, hoehe10, drehung}},
        {bsUKontur, {laenge1, laenge2, kontur, hoehe10, drehung}},
        {bsElkoKontur,
         {{"Durchmesser", "Diameter", ptVal, "mm", 5, 0.01L, 200}, {"Länge", "Length", ptVal, "mm", 10, 0.01L, 200},
          drehung}},
        {bsWiderstandKontur,
         {{"Durchmesser", "Diameter", ptVal, "mm", 5, 0.01L, 200}, {"Länge", "Length", ptVal, "mm", 10, 0.01L, 200},
          drehung}},
        {bsWiderstandLiegend,
         {{"Durchmesser", "Diameter", ptVal, "mm", 3, 0.01L, 200},
          {"Länge", "Length", ptVal, "mm", 7, 0.01L, 200},
          draht,
          {"Beschreibung", "Description", ptStr, "", 0, 0, 0},
          {"Normwert", "Standard value", ptOhm, "Ohm", 1000, 0.1L, 1e12L},
          {"Norm", "Standard", ptSel, "", 1, 0, 0},
          {"Farbe", "Colour", ptSel, "", 0, 0, 0},
          {"Textfarbe", "Text colour", ptSel, "", 0, 0, 0}}},
        {bsElkoKoaxial,
         {{"Durchmesser", "Diameter", ptVal, "mm", 6, 0.01L, 200},
          {"Länge", "Length", ptVal, "mm", 15, 0.01L, 200},
          draht,
          {"Beschreibung", "Description", ptStr, "", 0, 0, 0},
          {"Wert", "Value", ptStr, "uF/V", 0, 0, 0},
          {"Farbe", "Colour", ptSel, "", 0, 0, 0},
          textfarbe1}},
        {bsKondensator,
         {{"Breite", "Width", ptVal, "mm", 6, 0.01L, 200},
          {"Länge", "Length", ptVal, "mm", 15, 0.01L, 200},
          draht,
          {"Rastermass", "Rastermass", ptVal, "mm", 5.08L, 0.01L, 200},
          {"Beschreibung", "Description", ptStr, "", 0, 0, 0},
          {"Wert", "Value", ptStr, "F", 0, 0, 0},
          {"Farbe", "Colour", ptSel, "", 4, 0, 0},
          textfarbe1}},
        {bsDiodeLiegend,
         {{"Breite", "Width", ptVal, "mm", 3, 0.01L, 200},
          {"Länge", "Length", ptVal, "mm", 6, 0.01L, 200},
          draht,
          {"Beschreibung", "Description", ptStr, "", 0, 0, 0},
          {"Wert", "Value", ptStr, "Typ", 0, 0, 0},
          {"Farbe", "Colour", ptSel, "", 8, 0, 0},
          textfarbe1}},
    };
    // Names are checked one by one for German and English only; French is checked later for
    // non-empty names.
    for (const uint8_t sprache : {0, 1}) {
        LanguageIndex = sprache;
        for (const Row& row : rows) {
            TBt bt;
            // Selecting another style first makes sure setBtStyle builds a fresh list, since
            // picking the current style keeps the old values.
            bt.setBtStyle(bsDiodeLiegend);
            bt.setBtStyle(row.Style);
            ASSERT_EQ(bt.ParamList.size(), row.Zeilen.size()) << int(row.Style);
            for (size_t i = 0; i < row.Zeilen.size(); ++i) {
                const TParamZeile& z = row.Zeilen[i];
                const TBtParam& p = *bt.ParamList[i];
                const std::string was = std::to_string(row.Style) + "/" + std::to_string(i);
                EXPECT_EQ(p.Name, QString::fromUtf8(sprache == 0 ? z.De : z.En)) << was;
                EXPECT_EQ(p.Typ, z.Typ) << was;
                EXPECT_EQ(p.Einheit, QString::fromUtf8(z.Einheit)) << was;
                // ptInt and ptSel rows check the integer; ptStr rows have no number to check.
                if (z.Typ == ptVal || z.Typ == ptOhm) {
                    EXPECT_EQ(p.Val, z.Wert) << was;
                    EXPECT_EQ(p.Range1.Min, z.Min) << was;
                    EXPECT_EQ(p.Range1.Max, z.Max) << was;
                } else if (z.Typ != ptStr) {
                    EXPECT_EQ(p.Int, int32_t(z.Wert)) << was;
                }
                // No style uses a second range.
                EXPECT_TRUE(p.Range2.leer()) << was;
            }
        }
    }
    LanguageIndex = 0;
}

TEST_F(AutoBauteilTest, DefaultTextsAndChoices)
{
    Farbordner();
    struct Row {
        uint8_t Sprache;
        TBtStyle Style;
        int Index;
        QString Str;
    };
    // The resistor's value text "1 KOhm" is its default of 1000 Ohm formatted by OhmToStr.
    const Row texte[] = {
        {0, bsWiderstandLiegend, 3, "Widerstand"}, {1, bsWiderstandLiegend, 3, "Resistor"},
        {0, bsWiderstandLiegend, 4, "1 KOhm"},     {0, bsElkoKoaxial, 3, "Elko"},
        {0, bsElkoKoaxial, 4, "10uF/16V"},         {0, bsKondensator, 4, "Kondensator"},
        {0, bsKondensator, 5, "100nF"},            {0, bsDiodeLiegend, 3, "Diode"},
        {0, bsDiodeLiegend, 4, "?"},
    };
    for (const Row& row : texte) {
        LanguageIndex = row.Sprache;
        TBt bt;
        bt.setBtStyle(row.Style);
        EXPECT_EQ(bt.ParamStr(row.Index), row.Str) << int(row.Style) << "/" << row.Index;
    }
    LanguageIndex = 0;
    TBt bt;
    bt.setBtStyle(bsWiderstandLiegend);
    // Norm offers five series, with index 1, E12, as the default.
    EXPECT_EQ(bt.ParamList[5]->Options, QStringList({"E6", "E12", "E24", "E48", "E96"}));
    // The colour choice has one option per picture in the colour folder, nine here.
    EXPECT_EQ(bt.ParamList[6]->Options.size(), 9);
    EXPECT_EQ(bt.ParamList[7]->Options,
              QStringList({"Schwarz", "Weiss", "Blau", "Rot", "Gelb", "Grün", "Grau"}));
    LanguageIndex = 1;
    bt.setBtStyle(bsKondensator);
    EXPECT_EQ(bt.ParamList[7]->Options, QStringList({"Black", "White", "Blue", "Red", "Yellow", "Green", "Gray"}));
    // Picture options are the file names without their extension.
    EXPECT_EQ(bt.ParamList[6]->Options.first(), "F0");
    EXPECT_EQ(bt.ParamList[3]->Name, "Rastermass");
    // French keeps every row readable.
    LanguageIndex = 2;
    bt.setBtStyle(bsDiodeLiegend);
    for (auto& p : bt.ParamList)
        EXPECT_FALSE(p->Name.isEmpty());
    EXPECT_EQ(bt.ParamList[5]->Options.size(), 9);  // the English folders
}

TEST_F(AutoBauteilTest, SameStyleKeepsEditedValuesAnotherResetsThem)
{
    TBt bt;
    bt.setBtStyle(bsRechteck);
    bt.ParamList[0]->Val = 20;
    bt.setBtStyle(bsRechteck);
    // Selecting the current style again keeps the edited 20 mm.
    EXPECT_EQ(bt.ParamVal(0), 20);
    bt.setBtStyle(bsVieleck);
    // Selecting another style rebuilds the list from that style's defaults.
    EXPECT_EQ(bt.ParamVal(0), 10);
    EXPECT_EQ(bt.ParamInt(1), 5);
    EXPECT_EQ(bt.ParamVal(2), 0);
    // Out of the list: nothing.
    EXPECT_EQ(bt.ParamVal(3), 0);
    // Negative and too-large indices give 0 or an empty string instead of failing.
    EXPECT_EQ(bt.ParamInt(-1), 0);
    EXPECT_EQ(bt.ParamStr(9), QString());
}

TEST_F(AutoBauteilTest, ValuesOutsideTheRangeMoveToTheNearestBound)
{
    struct Row {
        TParamType Typ;
        Extended Wert;
        TRange R1;
        TRange R2;
        bool Gut;
        Extended Danach;
    };
    // For ptInt the bounds are rounded first, so 2.6 acts as 3 and the value 3 passes. With two
    // ranges, a value between them moves to the nearer bound: 7 is 2 from 5 and 3 from 10, so it
    // becomes 5, while 7.5 is 2.5 from both and goes to 10. With no range at all the value becomes
    // 0.
    const Row rows[] = {
        {ptInt, 25, {3, 20}, {}, false, 20},
        {ptInt, 1, {3, 20}, {}, false, 3},
        {ptInt, 12, {3, 20}, {}, true, 12},
        {ptInt, 3, {2.6L, 20}, {}, true, 3},           // bounds rounded
        {ptVal, 0, {0.01L, 200}, {}, false, 0.01L},
        {ptVal, 200.5L, {0.01L, 200}, {}, false, 200},
        {ptVal, 100, {0.01L, 200}, {}, true, 100},
        {ptOhm, 5e12L, {0.1L, 1e12L}, {}, false, 1e12L},
        {ptOhm, 0.01L, {0.1L, 1e12L}, {}, false, 0.1L},
        {ptVal, 7, {0, 5}, {10, 20}, false, 5},         // nearer to the first range
        {ptVal, 8, {0, 5}, {10, 20}, false, 10},
        {ptVal, 7.5L, {0, 5}, {10, 20}, false, 10},      // a tie goes to the second range
        {ptVal, 15, {0, 5}, {10, 20}, true, 15},
        {ptVal, 3, {}, {}, false, 0},                    // no range at all
    };
    for (const Row& row : rows) {
        // The same row value seeds both Int and Val; only the one that matches the type is checked
        // afterwards.
        TBtParam p(row.Typ, "x", "", "", false, int32_t(row.Wert), row.Wert, row.R1, row.R2);
        EXPECT_EQ(p.checkParam(), row.Gut) << double(row.Wert);
        EXPECT_EQ(row.Typ == ptInt ? Extended(p.Int) : p.Val, row.Danach) << double(row.Wert);
    }
    TBtParam text(ptStr, "x", "", "abc", false, 0, 0, {}, {});
    // Strings pass unchecked.
    EXPECT_TRUE(text.checkParam());
    TBtParam wahl(ptSel, "x", "", "", false, 7, 0, {}, {}, {"a"});
    // A selection index past the option list fails, but unlike numbers it is not moved and stays
    // 7.
    EXPECT_FALSE(wahl.checkParam());
    EXPECT_EQ(wahl.Int, 7);
    TBtParam lang(ptStr, QString(40, u'n'), "Millimeter!", "", false, 0, 0, {}, {});
    // The name is cut to 30 characters, and the unit "Millimeter!" comes back as "Millimeter".
    EXPECT_EQ(lang.Name.size(), 30);
    EXPECT_EQ(lang.Einheit, "Millimeter");
}

// ---- Value texts --------------------------------------------------------------------

TEST_F(AutoBauteilTest, OhmTexts)
{
    struct Row {
        Extended Wert;
        const char* C;
        const char* De;
    };
    // Below 1000 the unit follows two blanks, as in "470  Ohm". Kilo and mega start at exactly
    // 1000 and 1e6, but giga and tera only above 1e9 and 1e12, which therefore print as 1000 MOhm
    // and 1000 GOhm.
    const Row rows[] = {
        {470, "470  Ohm", "470  Ohm"},       {4700, "4.7 KOhm", "4,7 KOhm"},   {1000, "1 KOhm", "1 KOhm"},
        {999.5L, "999.5  Ohm", "999,5  Ohm"}, {1e6L, "1 MOhm", "1 MOhm"},       {2.2e9L, "2.2 GOhm", "2,2 GOhm"},
        {1e9L, "1000 MOhm", "1000 MOhm"},    {1e12L, "1000 GOhm", "1000 GOhm"}, {5e12L, "5 TOhm", "5 TOhm"},
        {0.1L, "0.1  Ohm", "0,1  Ohm"},
    };
    for (const Row& row : rows) {
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(OhmToStr(row.Wert), row.C);
        // The decimal separator follows QLocale's default, a comma for German.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(OhmToStr(row.Wert), row.De);
    }
}

TEST_F(AutoBauteilTest, ResistorNotationsReadAndRoundTrip)
{
    struct Row {
        const char* Text;
        Extended Wert;
    };
    // A letter acts as the multiplier, and between digits also as the decimal point: 4k7 gives
    // 4700, 2M2 gives 2.2e6, 0R1 gives 0.1. Text without digits gives 0.
    const Row rows[] = {
        {"4k7", 4700},  {"4.7k", 4700}, {"2,2M", 2.2e6L}, {"100R", 100}, {"0R1", 0.1L},  {"R47", 0.47L},
        {"1000", 1000}, {"abc", 0},     {"1T", 1e12L},    {"3 G", 3e9L}, {"5.1K", 5100}, {"1 KOhm", 1000},
        {"470  Ohm", 470}, {"4,7 KOhm", 4700}, {"2M2", 2.2e6L}, {"10k", 10000},
    };
    // Both a point and a comma are accepted whatever the default locale is.
    for (const QLocale& l : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(l);
        for (const Row& row : rows) {
            const Extended v = StrToOhm(row.Text);
            // The tolerance is relative because the values range from 0.1 up to 1e12.
            EXPECT_NEAR(double(v), double(row.Wert), double(row.Wert) * 1e-12) << row.Text;
            // Formatting and then reading back must give the same value in both locales.
            EXPECT_NEAR(double(StrToOhm(OhmToStr(v))), double(v), double(v) * 1e-12) << row.Text;
        }
    }
}

TEST_F(AutoBauteilTest, TextColoursAndPictureNames)
{
    const TColor farben[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF, 0x00FFFF, 0x008000, 0x808080, 0x000000};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ColorByIndex(i), farben[i]) << i;
    // Index 7 and -1, outside the seven text colours, fall back to black.
    EXPECT_EQ(ColorByIndex(-1), 0x000000);

    const QString ordner = Home.File("Bilder/");
    Bild(ordner + "b.BMP", qRgb(1, 2, 3));
    Bild(ordner + "A.bmp", qRgb(1, 2, 3));
    Bild(ordner + "zwei.teile.bmp", qRgb(1, 2, 3));
    ASSERT_EQ(WriteFileSafely(ordner + "c.txt", "x"), QString());
    // Only .bmp files are listed, matched in either letter case, and a name is cut at its first
    // dot, so "zwei.teile.bmp" becomes "zwei".
    EXPECT_EQ(BitmapNamen(ordner), QStringList({"A", "b", "zwei"}));
    // A missing folder gives an empty list.
    EXPECT_EQ(BitmapNamen(Home.File("fehlt/")), QStringList());
}

// ---- Outlines -----------------------------------------------------------------------

struct TKonturZeile {
    TBtStyle Style;
    std::vector<Extended> Werte;  // millimetres and degrees in list order
    int32_t Anzahl;               // vertices
    // Half the width and height of the vertices' box.
    std::function<std::pair<Extended, Extended>(const std::vector<Extended>&)> Halb;
};

// Half of the width and height in board units at 100 per millimetre; at an angle whose remainder
// mod 180 is 90 the two swap, so 10 by 20 mm at 90 degrees gives 1000 by 500.
std::pair<Extended, Extended> WH(Extended w, Extended h, Extended winkel)
{
    return std::fmod(winkel, 180) == 90 ? std::pair{h * 50, w * 50} : std::pair{w * 50, h * 50};
}

TEST_F(AutoBauteilTest, ContourOutlinesFromSmallestToLargest)
{
    auto ab = [](int w, int h) {
        // Picks the width and height parameters by their list index, and the angle from the last
        // value.
        return [w, h](const std::vector<Extended>& v) { return WH(v[size_t(w)], v[size_t(h)], v.back()); };
    };
    // Resistor and can outlines: diameter across, length along, angle third.
    auto widerstand = [](const std::vector<Extended>& v) { return WH(v[0], v[1], v[2]); };
    auto ikontur = [](const std::vector<Extended>& v) { return WH(v[1], v[2] + 2 * v[3], v[4]); };
    const TKonturZeile rows[] = {
        {bsRechteck, {10, 20, 0}, 4, ab(0, 1)},
        {bsRechteck, {0.01L, 0.01L, 0}, 4, ab(0, 1)},
        {bsRechteck, {200, 200, 360}, 4, ab(0, 1)},
        {bsRechteck, {10, 20, 90}, 4, ab(0, 1)},
        {bsEllipse, {10, 6, 0}, 16, ab(0, 1)},
        {bsEllipse, {200, 0.01L, 90}, 16, ab(0, 1)},
        {bsHKontur, {2, 2, 7, 10, 0}, 12, ab(2, 3)},
        {bsHKontur, {0.01L, 0.01L, 0.01L, 0.01L, 0}, 12, ab(2, 3)},
        {bsHKontur, {200, 200, 200, 200, 90}, 12, ab(2, 3)},
        {bsIKontur, {3, 4, 7, 3, 0}, 12, ikontur},
        {bsIKontur, {200, 200, 200, 200, 90}, 12, ikontur},
        {bsLKontur, {2, 2, 7, 10, 0}, 6, ab(2, 3)},
        {bsLKontur, {0.01L, 0.01L, 200, 0.01L, 90}, 6, ab(2, 3)},
        {bsMKontur, {2, 2, 2, 10, 10, 0}, 12, ab(3, 4)},
        {bsMKontur, {200, 200, 200, 200, 200, 360}, 12, ab(3, 4)},
        {bsTKontur, {2, 2, 7, 10, 0}, 8, ab(2, 3)},
        {bsTKontur, {0.01L, 0.01L, 0.01L, 0.01L, 90}, 8, ab(2, 3)},
        {bsUKontur, {2, 2, 7, 10, 0}, 8, ab(2, 3)},
        {bsUKontur, {200, 200, 200, 200, 270}, 8, ab(2, 3)},
        {bsElkoKontur, {5, 10, 0}, 10, widerstand},
        {bsElkoKontur, {200, 0.01L, 90}, 10, widerstand},  // the groove stays inside a squat can
        {bsElkoKontur, {10, 2, 0}, 10, widerstand},
        {bsWiderstandKontur, {5, 10, 0}, 12, widerstand},
        {bsWiderstandKontur, {0.01L, 200, 90}, 12, widerstand},
    };
    for (const TKonturZeile& row : rows) {
        TBt bt;
        bt.setBtStyle(row.Style);
        for (size_t i = 0; i < row.Werte.size(); ++i)
            bt.ParamList[i]->Val = row.Werte[i];
        bt.Erzeugen();
        const std::string was = std::to_string(row.Style) + " " + std::to_string(double(row.Werte[0]));
        // Each contour is one outline member, drawn with a black pen of width 10, and the object
        // is not marked as a component.
        ASSERT_EQ(bt.GruppenListe.size(), 1u) << was;
        TBauteil& m = *bt.GruppenListe[0];
        EXPECT_TRUE(m.istInGruppe) << was;
        EXPECT_EQ(m.Stiftfarbe(), clBlack) << was;
        EXPECT_EQ(m.Stiftbreite(), 10) << was;
        // Rectangles and ellipses keep their own types; every other contour becomes a polygon.
        EXPECT_EQ(m.BauteilTyp(), row.Style == bsRechteck ? btRect : row.Style == bsEllipse ? btKreis : btPolygon)
            << was;
        const TAusdehnung a = Ausdehnung(Punkte(m));
        EXPECT_EQ(a.Anzahl, row.Anzahl) << was;
        const auto [w, h] = row.Halb(row.Werte);
        ErwarteBox(a.R, w, h, was);
        EXPECT_FALSE(bt.istBauteil) << was;
    }
}

TEST_F(AutoBauteilTest, OutlinePointsWhereThePartPutsThem)
{
    struct Row {
        TBtStyle Style;
        std::vector<Extended> Werte;
        std::vector<TPoint> Punkte;
    };
    // A 10 mm triangle at 0 degrees starts 500 units to the right of the centre at (15500, 15000)
    // and steps 120 degrees to (14750, 14567), since 500·cos 120° is -250 and 500·sin 120° is
    // about 433. Turning a square by 90 degrees puts its first corner at the top.
    const Row rows[] = {
        {bsVieleck, {10, 3, 0}, {{15500, 15000}, {14750, 14567}, {14750, 15433}}},
        {bsVieleck, {10, 4, 90}, {{15000, 14500}, {14500, 15000}, {15000, 15500}, {15500, 15000}}},
        {bsRechteck, {10, 20, 0}, {{14500, 14000}, {15500, 14000}, {15500, 16000}, {14500, 16000}}},
        {bsLKontur, {2, 2, 7, 10, 0}, {{14650, 14500}, {14850, 14500}, {14850, 15300}, {15350, 15300}, {15350, 15500},
                                       {14650, 15500}}},
        {bsTKontur, {2, 3, 7, 10, 0}, {{14650, 14500}, {15350, 14500}, {15350, 14800}, {15100, 14800}, {15100, 15500},
                                       {14900, 15500}, {14900, 14800}, {14650, 14800}}},
        {bsElkoKontur, {5, 10, 0}, {{14750, 14500}, {15250, 14500}, {15250, 15300}, {15200, 15350}, {15250, 15400},
                                    {15250, 15500}, {14750, 15500}, {14750, 15400}, {14800, 15350}, {14750, 15300}}},
        {bsWiderstandKontur, {5, 10, 0}, {{14750, 14500}, {14750, 14700}, {14775, 14700}, {14775, 15300},
                                          {14750, 15300}, {14750, 15500}, {15250, 15500}, {15250, 15300},
                                          {15225, 15300}, {15225, 14700}, {15250, 14700}, {15250, 14500}}},
    };
    for (const Row& row : rows) {
        TBt bt;
        bt.setBtStyle(row.Style);
        for (size_t i = 0; i < row.Werte.size(); ++i) {
            bt.ParamList[i]->Val = row.Werte[i];
            // Int is set as well, because the polygon's corner count is an integer parameter in
            // the same list.
            bt.ParamList[i]->Int = int32_t(row.Werte[i]);
        }
        bt.Erzeugen();
        EXPECT_EQ(Punkte(*bt.GruppenListe[0]), row.Punkte) << int(row.Style);
    }
    // The smoothing of the can and of the resistor body.
    TBt bt;
    bt.setBtStyle(bsElkoKontur);
    bt.Erzeugen();
    EXPECT_TRUE(bt.GruppenListe[0]->Glaetten());
    EXPECT_EQ(bt.GruppenListe[0]->GlaettenStil(), glRundung);
    EXPECT_EQ(bt.GruppenListe[0]->GlaettenBetrag(), 25);
    bt.setBtStyle(bsWiderstandKontur);
    bt.Erzeugen();
    EXPECT_EQ(bt.GruppenListe[0]->GlaettenStil(), glSpline);
    EXPECT_EQ(bt.GruppenListe[0]->GlaettenBetrag(), 1);
}

TEST_F(AutoBauteilTest, PolygonCornersAndOutOfRangeValues)
{
    struct Row {
        int32_t Ecken;
        Extended Durchmesser;
        int32_t Anzahl;
        Extended Radius;
    };
    // Corner counts are held to 3 through 20. The radius is half the diameter, held between 0.5
    // and 10000 units, which matches 0.01 to 200 mm, so a diameter of 900 gives 10000 and -3 gives
    // 0.5.
    const Row rows[] = {{3, 10, 3, 500}, {20, 10, 20, 500}, {25, 10, 20, 500}, {1, 10, 3, 500},
                        {-4, 10, 3, 500}, {5, 0.01L, 5, 0.5L}, {5, 200, 5, 10000}, {5, 900, 5, 10000}, {5, -3, 5, 0.5L}};
    for (const Row& row : rows) {
        TBt bt;
        // No setBtStyle here: a new TBt already has the polygon's parameters, with the corner
        // count at index 1.
        bt.ParamList[0]->Val = row.Durchmesser;
        bt.ParamList[1]->Int = row.Ecken;
        bt.Erzeugen();
        const std::vector<TPoint> p = Punkte(*bt.GruppenListe[0]);
        ASSERT_EQ(int32_t(p.size()), row.Anzahl) << row.Ecken;
        // The corrected corner count is written back into the parameter by Erzeugen.
        EXPECT_EQ(bt.ParamInt(1), row.Anzahl);
        for (const TPoint& q : p)
            EXPECT_NEAR(std::hypot(q.X - 15000.0, q.Y - 15000.0), double(row.Radius), 1.0) << row.Ecken;
    }
}

// ---- Components ---------------------------------------------------------------------

struct TBauteilZeile {
    TBtStyle Style;
    std::vector<Extended> Masse;  // the leading millimetre parameters
    Extended Spanne;              // where the leads meet the body, mm
    Extended Quer;                // body across the leads, mm
    Extended Laenge;              // body along the leads, mm
    size_t Koerper;               // index of the body member
    // Number of group members generated for the style.
    size_t Mitglieder;
};

TEST_F(AutoBauteilTest, ComponentLeadsAndBodiesFromSmallestToLargest)
{
    Farbordner();
    // Each style at its defaults and at its smallest and largest sizes; the span equals the length
    // except for the capacitor, whose span is its lead spacing.
    const TBauteilZeile rows[] = {
        {bsWiderstandLiegend, {3, 7, 0.4L}, 7, 3, 7, 2, 5},
        {bsWiderstandLiegend, {0.01L, 0.01L, 0.1L}, 0.01L, 0.01L, 0.01L, 2, 5},
        {bsWiderstandLiegend, {200, 200, 2}, 200, 200, 200, 2, 5},
        {bsElkoKoaxial, {6, 15, 0.4L}, 15, 6, 15, 4, 9},
        {bsElkoKoaxial, {0.01L, 0.01L, 0.1L}, 0.01L, 0.01L, 0.01L, 4, 9},
        {bsElkoKoaxial, {200, 200, 2}, 200, 200, 200, 4, 9},
        {bsKondensator, {6, 15, 0.4L, 5.08L}, 5.08L, 6, 15, 2, 5},
        {bsKondensator, {2.5L, 5, 0.5L, 2.54L}, 2.54L, 2.5L, 5, 2, 5},
        {bsKondensator, {0.01L, 0.01L, 0.1L, 0.01L}, 0.01L, 0.01L, 0.01L, 2, 5},
        {bsKondensator, {200, 200, 2, 200}, 200, 200, 200, 2, 5},
        {bsDiodeLiegend, {3, 6, 0.4L}, 6, 3, 6, 2, 5},
        {bsDiodeLiegend, {0.01L, 0.01L, 0.1L}, 0.01L, 0.01L, 0.01L, 2, 5},
        {bsDiodeLiegend, {200, 200, 2}, 200, 200, 200, 2, 5},
    };
    for (const TBauteilZeile& row : rows) {
        TBt bt;
        bt.setBtStyle(row.Style);
        for (size_t i = 0; i < row.Masse.size(); ++i)
            bt.ParamList[i]->Val = row.Masse[i];
        bt.Erzeugen();
        const std::string was = std::to_string(row.Style) + " " + std::to_string(double(row.Masse[0]));
        ASSERT_EQ(bt.GruppenListe.size(), row.Mitglieder) << was;
        EXPECT_TRUE(bt.istBauteil) << was;
        // Two leads from the hole grid to the body, one pin each.
        const Extended s = row.Spanne * 100;
        // n is the number of 2.54 mm grid steps from the middle to each pin, rounded: for 7 mm,
        // 350 / 254 + 1 is about 2.38, so n is 2 and the pins sit 508 units out.
        const int32_t n = Round(s / 2 / 254 + 1);
        for (const int i : {0, 1}) {
            TDraht& d = Draht(bt, size_t(i));
            // Lead 0 runs toward negative Y and lead 1 toward positive Y.
            const int32_t r = i == 0 ? -1 : 1;
            EXPECT_EQ(d.BauteilTyp(), btAnschluss) << was;
            EXPECT_EQ(d.Stiftfarbe(), 0xC0C0C0) << was;
            EXPECT_EQ(d.Stiftbreite(), Round(row.Masse[2] * 100)) << was;
            // Each lead starts at its pin on the grid and ends where the body begins, half the
            // span from the centre.
            EXPECT_EQ(d.PunktListe.Punkte(),
                      (std::vector<TPoint>{{15000, 15000 + r * n * 254}, {15000, Round(15000 + r * s / 2)}}))
                << was;
            ASSERT_EQ(d.AnschlussListe.Count(), 1) << was;
            // The lead's one pin lies at its first point.
            EXPECT_EQ(*d.AnschlussListe[0], *d.PunktListe.First()) << was;
        }
        EXPECT_EQ(bt.AnschlussListe.Count(), 2) << was;
        // The group's pins are the very pin entries of the leads, compared without dereferencing.
        EXPECT_EQ(bt.AnschlussListe[0], bt.GruppenListe[0]->AnschlussListe[0]) << was;
        // The body centred on the middle, filled with its picture.
        TBauteil& k = *bt.GruppenListe[row.Koerper];
        // The body box is Quer wide and Laenge tall in millimetres, which the factor 50 turns into
        // half sizes in board units.
        ErwarteBox(Ausdehnung(Punkte(k)).R, row.Quer * 50, row.Laenge * 50, was);
        EXPECT_TRUE(k.FuellenFlag()) << was;
        EXPECT_TRUE(k.getHasteBitmap()) << was;
        EXPECT_EQ(k.Stiftbreite(), 0) << was;
        // The resistor body's brush colour differs from that of the other bodies.
        EXPECT_EQ(k.Brushfarbe(), row.Style == bsWiderstandLiegend ? 0x00FFFF : 0x800000) << was;
        for (auto& m : bt.GruppenListe)
            EXPECT_TRUE(m->istInGruppe) << was;
    }
}

TEST_F(AutoBauteilTest, LyingResistorAsThePartDrawsIt)
{
    Farbordner();
    TBt bt;
    bt.setBtStyle(bsWiderstandLiegend);
    int korrigiert = 0;
    bt.OnWertKorrigiert = [&](TBt* s) {
        EXPECT_EQ(s, &bt);
        ++korrigiert;
    };
    // 4800 Ohm is not an E12 value: Typ keeps the text "4.8 KOhm", while the colour code takes
    // 4700.
    bt.ParamList[4]->Val = 4800;
    bt.ParamList[4]->Str = OhmToStr(4800);
    bt.Erzeugen();
    EXPECT_EQ(korrigiert, 1);
    EXPECT_EQ(bt.Kennung, "R#");
    EXPECT_EQ(bt.BeschreibungW, "Widerstand");
    EXPECT_EQ(bt.Typ, "4.8 KOhm");
    auto& body = Draht(bt, 2);
    EXPECT_EQ(body.GlaettenStil(), glSpline);
    EXPECT_EQ(body.GlaettenBetrag(), 1);
    auto& label = dynamic_cast<TTextLabel&>(*bt.GruppenListe[3]);
    EXPECT_EQ(label.TextPunkt[0], TPoint(15090, 14685));
    EXPECT_EQ(label.fTextHoehe, 180);
    EXPECT_DOUBLE_EQ(double(label.TextWinkel), double(DegreesToRadians(270)));
    EXPECT_EQ(label.TextSelection, TxtBezeichnung);
    // The identifier R# from Kennung appears in the label as R1.
    EXPECT_EQ(label.DefinitionString, "R1");
    EXPECT_EQ(label.Stiftfarbe(), 0x000000);
    EXPECT_NE(label.TextPunkt[2], label.TextPunkt[0]);  // laid out
    auto& code = dynamic_cast<TFarbcode&>(*bt.GruppenListe[4]);
    // Norm's default index 1 picks E12 from the series list E6, E12, E24, E48, E96.
    EXPECT_EQ(code.Normreihe(), NRE12);
    EXPECT_EQ(code.Wert(), 4700);
    // The first ring at three quarters of the frame, the fourth (hidden for E12) at its top.
    const auto* ring = dynamic_cast<TDraht*>(code.GruppenListe[0].get());
    // The ring is 248 units long across the 300-unit-wide body, centred on X 15000.
    EXPECT_EQ(ring->PunktListe.Punkte(), (std::vector<TPoint>{{14876, 15131}, {15124, 15131}}));
    EXPECT_EQ(ring->Stiftbreite(), 22);
    const auto* vierter = dynamic_cast<TDraht*>(code.GruppenListe[3].get());
    EXPECT_EQ(vierter->PunktListe.Punkte(), (std::vector<TPoint>{{14876, 15000}, {15124, 15000}}));
    // The hidden fourth ring keeps its place but has pen width 0.
    EXPECT_EQ(vierter->Stiftbreite(), 0);

    // Every generation reports, corrected or not; the same parameters give the same bytes.
    const QByteArray vorher = RecordBytes(bt, StreamKind::File);
    bt.Erzeugen();
    EXPECT_EQ(korrigiert, 2);
    // Generating again must rebuild the same members rather than add more.
    EXPECT_EQ(RecordBytes(bt, StreamKind::File), vorher);

    // A placed resistor whose value text changes snaps to the series.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 5100 is 400 away from 4700 and 500 away from 5600, so it snaps to 4700, and Typ is rewritten
    // in the German format.
    bt.Typ = "5.1K";
    // Even with no label and an empty text, SetzeTextLabel reads Typ again and updates the colour
    // code.
    bt.SetzeTextLabel(nullptr, QString());
    EXPECT_EQ(bt.Typ, "4,7 KOhm");
    EXPECT_EQ(dynamic_cast<TFarbcode&>(*bt.GruppenListe[4]).Wert(), 4700);
}

TEST_F(AutoBauteilTest, OtherComponentsAsThePartDrawsThem)
{
    Farbordner();
    int korrigiert = 0;
    {
        TBt bt;
        bt.OnWertKorrigiert = [&](TBt*) { ++korrigiert; };
        bt.setBtStyle(bsDiodeLiegend);
        bt.Erzeugen();
        EXPECT_EQ(bt.Kennung, "D#");
        EXPECT_EQ(bt.Typ, "?");
        auto& bar = Draht(bt, 4);
        EXPECT_EQ(bar.BauteilTyp(), btLine);
        EXPECT_EQ(bar.Stiftbreite(), 40);
        EXPECT_EQ(bar.Stiftfarbe(), 0xFFFFFF);
        EXPECT_EQ(bar.PunktListe.Punkte(), (std::vector<TPoint>{{14870, 15210}, {15130, 15210}}));
        EXPECT_EQ(Draht(bt, 2).BauteilTyp(), btRect);
        EXPECT_EQ(Draht(bt, 2).GlaettenStil(), glRundung);
        EXPECT_EQ(Draht(bt, 2).GlaettenBetrag(), 22);  // 450 / 20 rounds to even
    }
    {
        TBt bt;
        bt.OnWertKorrigiert = [&](TBt*) { ++korrigiert; };
        bt.setBtStyle(bsElkoKoaxial);
        bt.Erzeugen();
        EXPECT_EQ(bt.Kennung, "C#");
        EXPECT_EQ(bt.Typ, "10uF/16V");
        EXPECT_EQ(bt.BeschreibungW, "Elko");
        // End lines under the can, white above and black below.
        EXPECT_EQ(Draht(bt, 2).PunktListe.Punkte(), (std::vector<TPoint>{{14760, 14250}, {15240, 14250}}));
        EXPECT_EQ(Draht(bt, 2).Stiftfarbe(), 0xFFFFFF);
        EXPECT_EQ(Draht(bt, 3).Stiftfarbe(), 0x000000);
        EXPECT_EQ(Draht(bt, 4).GlaettenStil(), glRundung);
        EXPECT_EQ(Draht(bt, 4).GlaettenBetrag(), 30);
        // The plus sign in the text colour.
        EXPECT_EQ(Draht(bt, 5).PunktListe.Punkte(), (std::vector<TPoint>{{14925, 15525}, {15075, 15525}}));
        EXPECT_EQ(Draht(bt, 6).PunktListe.Punkte(), (std::vector<TPoint>{{15000, 15450}, {15000, 15600}}));
        EXPECT_EQ(Draht(bt, 6).Stiftbreite(), 20);
        EXPECT_EQ(Draht(bt, 6).Stiftfarbe(), 0xFFFFFF);
        auto& id = dynamic_cast<TTextLabel&>(*bt.GruppenListe[7]);
        auto& wert = dynamic_cast<TTextLabel&>(*bt.GruppenListe[8]);
        // The identifier and value labels sit at the same height, 300 units apart.
        EXPECT_EQ(id.TextPunkt[0], TPoint(15270, 14325));
        EXPECT_EQ(wert.TextPunkt[0], TPoint(14970, 14325));
        EXPECT_EQ(id.fTextHoehe, 180);
        EXPECT_EQ(wert.TextSelection, TxtWert);
        EXPECT_EQ(wert.DefinitionString, "10uF/16V");
    }
    {
        TBt bt;
        bt.OnWertKorrigiert = [&](TBt*) { ++korrigiert; };
        bt.setBtStyle(bsKondensator);
        bt.Erzeugen();
        // With a 5.08 mm span, n is 2, so the pin sits 508 units out and the body edge 254 units
        // out; the pen width 40 comes from the 0.4 mm lead.
        EXPECT_EQ(Draht(bt, 0).PunktListe.Punkte(), (std::vector<TPoint>{{15000, 14492}, {15000, 14746}}));
        EXPECT_EQ(Draht(bt, 0).Stiftbreite(), 40);
        auto& id = dynamic_cast<TTextLabel&>(*bt.GruppenListe[3]);
        EXPECT_EQ(id.TextPunkt[0], TPoint(15270, 14325));
        EXPECT_EQ(id.DefinitionString, "C1");
        EXPECT_EQ(bt.Typ, "100nF");
    }
    // None of the diode, can or capacitor called OnWertKorrigiert.
    EXPECT_EQ(korrigiert, 0);
}

// A colour folder that is missing leaves the plain fill, and the object
// still copies through every stream.
TEST_F(AutoBauteilTest, MissingPicturesLeavePlainFill)
{
    for (const TBtStyle s : {bsWiderstandLiegend, bsElkoKoaxial, bsKondensator, bsDiodeLiegend}) {
        TBt bt;
        bt.setBtStyle(s);
        // The picture choice sits at index 6 for the capacitor and the resistor and at 5 for the
        // others, following their parameter lists.
        EXPECT_TRUE(bt.ParamList[s == bsKondensator || s == bsWiderstandLiegend ? 6 : 5]->Options.isEmpty());
        bt.Erzeugen();
        for (auto& m : bt.GruppenListe)
            EXPECT_FALSE(m->getHasteBitmap()) << int(s);
        for (const StreamKind kind : AllStreamKinds) {
            const auto back = RoundTrip(bt, kind);
            auto* g = dynamic_cast<TBt*>(back.get());
            ASSERT_TRUE(g) << KindName(kind);
            // Each stream kind must bring back the style and the same number of members.
            EXPECT_EQ(g->Style(), s);
            EXPECT_EQ(g->GruppenListe.size(), bt.GruppenListe.size());
        }
    }
}

TEST_F(AutoBauteilTest, MovingTakesTheCentreAlong)
{
    TBt bt;
    bt.Erzeugen();
    // Moving shifts the centre MP by the offset and the outline with it, so the first corner ends
    // up 500 units right of the new centre at 15754. A later Erzeugen builds around the moved
    // centre, so the points stay where they are.
    bt.verschieben({254, -508});
    EXPECT_EQ(bt.MP, TPoint(15254, 14492));
    EXPECT_EQ(Punkte(*bt.GruppenListe[0]).front(), TPoint(15754, 14492));
    bt.Erzeugen();
    EXPECT_EQ(Punkte(*bt.GruppenListe[0]).front(), TPoint(15754, 14492));
}

// ---- Record -------------------------------------------------------------------------

// The bare group record of a fresh object, then the style byte.
const char* const GruppenKopf = "02 08 02 00 00 00 00 00 00 00 00 00 08 08 02 FF 08 08"
                                "08 02 00 05 00 00 00 00 00 00 00 00 00 00 08"
                                "02 00 02 00 02 00 02 00 02 00 02 00 12 00 00 00 00 02 00"
                                "02 FF 12 00 00 00 00 12 00 00 00 00 12 00 00 00 00 02 00 08 09";

TEST_F(AutoBauteilTest, RecordEndsWithTheStyleByte)
{
    for (int s = 0; s < BtStyleCount; ++s) {
        TBt bt;
        bt.setBtStyle(TBtStyle(s));
        // The record is the group header followed by one byte holding the style's ordinal.
        const QByteArray expected = Hex(GruppenKopf) + QByteArray(1, char(s));
        EXPECT_EQ(RecordBytes(bt).toHex(' '), expected.toHex(' ')) << s;
        TBt back;
        ReadRecordBytes(back, expected, StreamKind::File);
        EXPECT_EQ(back.Style(), TBtStyle(s));
        // Reading keeps the parameters the object had.
        EXPECT_EQ(back.ParamList.size(), 3u);
    }
    // Style bytes 0F and FF are refused with EReadError.
    for (const char* falsch : {"0F", "FF"}) {
        TBt back;
        EXPECT_THROW(ReadRecordBytes(back, Hex(GruppenKopf) + Hex(falsch), StreamKind::File), EReadError) << falsch;
    }
    TBt kurz;
    // A record that ends before the style byte fails too.
    EXPECT_THROW(ReadRecordBytes(kurz, Hex(GruppenKopf), StreamKind::File), EReadError);
}

TEST_F(AutoBauteilTest, GeneratedComponentsThroughEveryStreamKind)
{
    Farbordner();
    TBt bt;
    bt.setBtStyle(bsWiderstandLiegend);
    bt.Erzeugen();
    for (const StreamKind kind : AllStreamKinds) {
        const auto back = RoundTrip(bt, kind);
        auto* g = dynamic_cast<TBt*>(back.get());
        ASSERT_TRUE(g) << KindName(kind);
        EXPECT_EQ(g->Style(), bsWiderstandLiegend) << KindName(kind);
        EXPECT_EQ(g->AnschlussListe.Count(), 2) << KindName(kind);
        EXPECT_TRUE(g->istBauteil) << KindName(kind);
        // The body's picture survives every stream kind.
        EXPECT_TRUE(g->GruppenListe[2]->getHasteBitmap()) << KindName(kind);
        // The labels' old text sources become placeholders.
        auto& label = dynamic_cast<TTextLabel&>(*g->GruppenListe[3]);
        EXPECT_EQ(label.DefinitionString, "<BauteilKennung>") << KindName(kind);
    }
}

} // namespace
