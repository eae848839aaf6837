// Writes the starter library into each data folder named on the command
// line: the colour pictures the object assistant fills its bodies with
// (Bitmaps/...), and library pages (Lib/*.lib), one per family of parts.
// Each entry was made on a preview board, by the assistant or of pins,
// outlines and labels defined as a component, and the page took it as the
// main window's "add to library" does. Page and component names are German
// in a folder called DE and English in every other. A file that already
// holds the same bytes is left alone.
#include "tools/mklib/Bauformen.h"

#include "board/Bibo.h"
#include "foundation/Publics.h"
#include "objects/AutoBauteil.h"
#include "objects/Filer.h"
#include "tools/mklib/Generator.h"
#include "tools/mklib/Schreibe.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// ---- Pictures -----------------------------------------------------------------------

enum class Verlauf { Diagonal, Rund, Quadratisch };

// One picture of a folder: its file name in German and English and the base colour that Bild
// shades.
struct Farbe {
    const char* De;
    const char* En;
    QRgb Rgb;
};

// One picture folder: its name in each language, the gradient every picture in it gets, and its
// colours in file-name order.
struct Farbordner {
    const char* De;
    const char* En;
    Verlauf Art;
    std::vector<Farbe> Farben;
};

// The assistant's default choices are the fifth square (a film capacitor's
// dark red) and the ninth round picture (a diode's black), in the names'
// order of either language.
const Farbordner Ordner[] = {
    {"Farbverlauf-Diagonal", "Colors-Diagonal", Verlauf::Diagonal,
     {{"Beige", "Beige", qRgb(226, 204, 160)},
      {"Blau", "Blue", qRgb(70, 120, 200)},
      {"Braun", "Brown", qRgb(150, 100, 60)},
      {"Grün", "Green", qRgb(80, 150, 90)},
      {"Hellblau", "Light blue", qRgb(140, 190, 230)}}},
    {"Farbverlauf-Rund", "Colors-Circle", Verlauf::Rund,
     {{"Blau", "Blue", qRgb(40, 80, 170)},
      {"Braun", "Brown", qRgb(130, 80, 40)},
      {"Cyan", "Cyan", qRgb(40, 170, 190)},
      {"Dunkelblau", "Dark blue", qRgb(20, 30, 100)},
      {"Dunkelrot", "Dark red", qRgb(130, 20, 20)},
      {"Grau", "Grey", qRgb(128, 128, 128)},
      {"Grün", "Green", qRgb(40, 120, 50)},
      {"Orange", "Orange", qRgb(230, 120, 30)},
      {"Schwarz", "Pitch black", qRgb(30, 30, 30)},
      {"Weiss", "White", qRgb(235, 235, 235)}}},
    {"Farbverlauf-Quadratisch", "Colors-Square", Verlauf::Quadratisch,
     {{"Beige", "Beige", qRgb(226, 204, 160)},
      {"Blau", "Blue", qRgb(50, 90, 180)},
      {"Braun", "Brown", qRgb(140, 90, 50)},
      {"Cyan", "Cyan", qRgb(40, 170, 190)},
      {"Dunkelrot", "Dark red", qRgb(150, 25, 25)},
      {"Gelb", "Yellow", qRgb(230, 200, 40)},
      {"Grau", "Grey", qRgb(128, 128, 128)},
      {"Grün", "Green", qRgb(40, 130, 60)},
      {"Orange", "Orange", qRgb(230, 120, 30)}}},
};

// Light where the body faces the lamp, darker away from it.
QImage Bild(Verlauf art, QRgb farbe)
{
    // Each picture is 64 by 64 pixels, stored without alpha.
    constexpr int N = 64;
    QImage bild(N, N, QImage::Format_RGB888);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // u and v are the pixel centre scaled to 0..1, e.g. x = 0 gives u = 0.5/64 ≈ 0.008 and
            // x = 63 gives ≈ 0.992.
            const double u = (x + 0.5) / N, v = (y + 0.5) / N;
            // t is the distance from the lit spot, 0 lit and 1 darkest.
            double t = 0;
            switch (art) {
            // Diagonal: 0 at the top left corner, 1 at the bottom right.
            case Verlauf::Diagonal: t = (u + v) / 2; break;
            // Round: the lit spot sits up and left of the centre at (0.35, 0.35), and t is capped
            // at 1, so the far corner (about 0.92 away) just reaches full shade.
            case Verlauf::Rund: t = std::min(1.0, std::hypot(u - 0.35, v - 0.35) / 0.9); break;
            // Square: twice the larger axis distance from the centre, so 0 in the middle and 1
            // along every edge.
            case Verlauf::Quadratisch: t = std::max(std::fabs(u - 0.5), std::fabs(v - 0.5)) * 2; break;
            }
            // The brightness factor runs from 1.35 at t = 0 down to 0.65 at t = 1. For beige's red
            // of 226 that gives 305 when lit (clamped to 255) and 146.9, rounded to 147, in full
            // shade.
            const double f = 1.35 - 0.7 * t;
            // The clamp is needed because a factor above 1 pushes bright channels past 255.
            auto kanal = [f](int c) { return std::clamp(int(std::lround(c * f)), 0, 255); };
            bild.setPixel(x, y, qRgb(kanal(qRed(farbe)), kanal(qGreen(farbe)), kanal(qBlue(farbe))));
        }
    return bild;
}

// Writes every picture to Bitmaps/<folder>/<colour>.bmp, with both names in the data folder's
// language. Setze later looks up each entry's colour by these same names in the colour parameter's
// options, and throws when it finds none.
void SchreibeBilder(const QString& ordner, bool deutsch)
{
    for (const Farbordner& o : Ordner)
        for (const Farbe& f : o.Farben) {
            // The BMP is encoded into memory first, so Schreibe can compare it with the bytes
            // already on disk.
            QByteArray bytes;
            QBuffer puffer(&bytes);
            puffer.open(QIODevice::WriteOnly);
            if (!Bild(o.Art, f.Rgb).save(&puffer, "BMP"))
                throw std::runtime_error("cannot make a picture");
            Schreibe(ordner + "/Bitmaps/" + QString::fromUtf8(deutsch ? o.De : o.En) + "/"
                         + QString::fromUtf8(deutsch ? f.De : f.En) + ".bmp",
                     bytes);
        }
}

// ---- Pages --------------------------------------------------------------------------

struct Eintrag {
    // The assistant style the preview body is switched to; Beschreibung and Setze derive the
    // parameter positions from it.
    TBtStyle Style;
    // Setze writes these into parameters 0, 1, 2 … in order, so there must be fewer of them than
    // the description's index: 3 for a resistor, 4 for a capacitor.
    std::vector<Extended> Masse;  // the leading millimetre parameters in list order
    const char* De;               // name in the strip
    const char* En;
    // For a style whose value parameter is ptOhm, this string is parsed by StrToOhm, e.g. "4k7".
    const char* Wert;             // value or type; ohms for resistors
    // Must equal a picture name of the colour parameter's options in the page's language, e.g.
    // "Dunkelrot" or "Dark red".
    const char* FarbeDe;
    const char* FarbeEn;
    // Written as an integer into the parameter right after the colour; the entries use 0 and 1.
    int Textfarbe;  // black, white, ...
    // Only written when the value parameter is ptOhm; the resistor entries use 1 and 4.
    int Norm = -1;  // series of a resistor
};

// A part of pins, outlines and labels.
struct Teil {
    std::string De;  // description, the name in the strip
    std::string En;
    // The component's identifier with its "#", e.g. "IC#" or "R#".
    std::string Kennung;
    std::string WertDe;  // value or type
    std::string WertEn;  // empty: as in German
    // Draws the part onto a fresh TBauform. It is called once per data folder, with the labels'
    // placeholders in that folder's language.
    std::function<void(Bauformen::TBauform&)> Form;
};

// One library file. Datei is its name without ".lib" and is the same in both languages, while De
// and En become the page description. The assistant entries are pasted first, then the parts.
struct Seite {
    const char* Datei;
    const char* De;
    const char* En;
    std::vector<Eintrag> Eintraege;
    std::vector<Teil> Teile = {};
};

using namespace Bauformen;

// Names a DIL part from its width in holes. Dil(8, 3, …) gives "DIL 8 (7,62 mm)" and "DIP 8
// (0.3")"; every width other than 3 is named as 15.24 mm, and the pages use only 3 and 6. pins and
// breite are captured by value, so the Teil keeps them after the call.
Teil Dil(int pins, int breite, const char* typ)
{
    const std::string n = std::to_string(pins);
    const bool schmal = breite == 3;
    return {"DIL " + n + (schmal ? " (7,62 mm)" : " (15,24 mm)"), "DIP " + n + (schmal ? " (0.3\")" : " (0.6\")"),
            "IC#", typ, "", [=](TBauform& f) { DIL(f, pins, breite); }};
}

// Sockets are always three holes wide and drawn with the socket flag. The value is "DIL 8" in
// German and "DIP 8" in English.
Teil Fassung(int pins)
{
    const std::string n = std::to_string(pins);
    return {"IC-Fassung DIL " + n, "IC socket DIP " + n, "X#", "DIL " + n, "DIP " + n,
            [=](TBauform& f) { DIL(f, pins, 3, true); }};
}

// Led(3, "rot", "red", …) gives "LED 3 mm rot" and "LED 3 mm red", with the colour word itself as
// the value.
Teil Led(int mm, const std::string& de, const std::string& en, TColor farbe)
{
    const std::string d = "LED " + std::to_string(mm) + " mm ";
    return {d + de, d + en, "LED#", de, en, [=](TBauform& f) { LED(f, mm, farbe); }};
}

// Named rows by pins per row: Leiste(2, 10) gives "2x5". The integer division expects pins to be a
// multiple of reihen.
Teil Leiste(int reihen, int pins)
{
    const std::string mass = std::to_string(reihen) + "x" + std::to_string(pins / reihen);
    return {"Stiftleiste " + mass, "Pin header " + mass, "X#", mass, "",
            [=](TBauform& f) { Stiftleiste(f, reihen, pins); }};
}

// wert / teiler with the language's decimal sign and no trailing zeros.
std::string Zahl(int wert, int teiler, bool deutsch)
{
    // teiler must be a power of ten. The loop takes the remainder one digit at a time and stops
    // once it is used up, so no trailing zeros appear while inner zeros stay. Zahl(508, 100,
    // true): w = 8, t = 10 gives '0'; then w = 8, t = 1 gives '8'; result "5,08". Zahl(50, 10, …)
    // never enters the loop and gives "5".
    std::string nachkomma;
    for (int w = wert % teiler, t = teiler / 10; w && t; w %= t, t /= 10)
        nachkomma += char('0' + w / t);
    return std::to_string(wert / teiler) + (nachkomma.empty() ? "" : (deutsch ? "," : ".") + nachkomma);
}

// Elko(63, 1, "100µ/16V") is named "Elko radial 6,3 mm 100µ/16V" and "Electrolytic radial 6.3 mm
// 100µ/16V".
Teil Elko(int zehntelMm, int raster, const std::string& wert)
{
    return {"Elko radial " + Zahl(zehntelMm, 10, true) + " mm " + wert,
            "Electrolytic radial " + Zahl(zehntelMm, 10, false) + " mm " + wert, "C#", wert, "",
            [=](TBauform& f) { ElkoRadial(f, zehntelMm, raster); }};
}

// Lying parts with their leads bent to a fixed spacing, named by it.
std::string RasterDe(int raster) { return " RM " + Zahl(raster * R, 100, true); }
// raster holes times R gives hundredths of a millimetre: raster 3 is 762, so " RM 7,62" in German
// and " 7.62 mm" in English.
std::string RasterEn(int raster) { return " " + Zahl(raster * R, 100, false) + " mm"; }

// laenge and durchmesser are board units, e.g. 630 and 250 for a 1/4 W body; the name carries the
// wattage and the lead spacing.
Teil Widerstand(const std::string& watt, int raster, int32_t laenge, int32_t durchmesser, const std::string& wert)
{
    return {"Widerstand " + watt + " W" + RasterDe(raster), "Resistor " + watt + " W" + RasterEn(raster), "R#", wert,
            "", [=](TBauform& f) { WiderstandLiegend(f, raster, laenge, durchmesser); }};
}

Teil Diode(const std::string& de, const std::string& en, const std::string& wert, int raster, int32_t laenge,
           int32_t durchmesser, TColor koerper, TColor ring)
{
    return {de + RasterDe(raster), en + RasterEn(raster), "D#", wert, "",
            [=](TBauform& f) { DiodeLiegend(f, raster, laenge, durchmesser, koerper, ring); }};
}

// Glass bodies (DO-35) and black moulded ones (DO-41).
Teil Glasdiode(const std::string& de, const std::string& en, const std::string& wert, int raster, TColor koerper)
{
    // Every glass diode gets the same body length, diameter and ring colour; only its body colour
    // and spacing vary.
    return Diode(de, en, wert, raster, 380, 180, koerper, 0x202020);
}
Teil Gleichrichter(const std::string& wert, int raster)
{
    // Rectifiers are named "Diode <type>" in both languages, with a fixed larger body and fixed
    // body and ring colours.
    return Diode("Diode " + wert, "Diode " + wert, wert, raster, 520, 270, 0x303030, 0xC0C0C0);
}

// Body, length and lead diameter; capacitors add the lead spacing.
const Seite Seiten[] = {
    {"Widerstaende", "Widerstände", "Resistors",
     {
         {bsWiderstandLiegend, {1.8L, 3.3L, 0.45L}, "Widerstand 1/8 W", "Resistor 1/8 W", "1k", "Beige", "Beige", 0, 1},
         {bsWiderstandLiegend, {2.5L, 6.3L, 0.6L}, "Widerstand 1/4 W", "Resistor 1/4 W", "10k", "Beige", "Beige", 0, 1},
         {bsWiderstandLiegend, {2.5L, 6.5L, 0.6L}, "Metallfilm 0,6 W", "Metal film 0.6 W", "4k7", "Hellblau",
          "Light blue", 0, 4},
         {bsWiderstandLiegend, {3.2L, 9, 0.7L}, "Widerstand 1/2 W", "Resistor 1/2 W", "470R", "Beige", "Beige", 0, 1},
         {bsWiderstandLiegend, {4, 11, 0.8L}, "Widerstand 1 W", "Resistor 1 W", "100R", "Blau", "Blue", 1, 1},
         {bsWiderstandLiegend, {5, 15, 0.8L}, "Widerstand 2 W", "Resistor 2 W", "47R", "Grün", "Green", 1, 1},
     },
     {
         {"Widerstand 1/4 W stehend", "Resistor 1/4 W standing", "R#", "10k", "",
          [](TBauform& f) { WiderstandStehend(f, 1, 250); }},
         {"Widerstand 1/2 W stehend", "Resistor 1/2 W standing", "R#", "1k", "",
          [](TBauform& f) { WiderstandStehend(f, 2, 320); }},
         Widerstand("1/4", 3, 630, 250, "10k"),
         Widerstand("1/4", 4, 630, 250, "10k"),
         Widerstand("1/4", 5, 630, 250, "10k"),
         Widerstand("1/2", 5, 900, 320, "1k"),
     }},
    {"Kondensatoren", "Kondensatoren", "Capacitors",
     {
         {bsKondensator, {2.5L, 4, 0.5L, 2.54L}, "Keramik 22pF", "Ceramic 22pF", "22pF", "Orange", "Orange", 0},
         {bsKondensator, {2.5L, 5, 0.5L, 2.54L}, "Keramik 100nF", "Ceramic 100nF", "100nF", "Orange", "Orange", 0},
         {bsKondensator, {2.5L, 4, 0.5L, 5.08L}, "Vielschicht 100nF", "Multilayer 100nF", "100nF", "Blau", "Blue", 1},
         {bsKondensator, {2.5L, 7.2L, 0.5L, 5.08L}, "Folie 100nF RM 5", "Film 100nF 5 mm", "100nF", "Dunkelrot",
          "Dark red", 1},
         {bsKondensator, {4, 10.3L, 0.6L, 7.62L}, "Folie 470nF RM 7,5", "Film 470nF 7.5 mm", "470nF", "Dunkelrot",
          "Dark red", 1},
         {bsKondensator, {4.5L, 13, 0.6L, 10.16L}, "Folie 1µF RM 10", "Film 1µF 10 mm", "1µF", "Gelb", "Yellow", 0},
         {bsKondensator, {6, 18, 0.8L, 15.24L}, "Folie 2,2µF RM 15", "Film 2.2µF 15 mm", "2,2µF", "Gelb", "Yellow", 0},
     },
     {
         {"Keramik 1nF RM 2,54", "Ceramic 1nF 2.54 mm", "C#", "1n", "", [](TBauform& f) { Keramik(f, 1); }},
         {"Keramik 10nF RM 5,08", "Ceramic 10nF 5.08 mm", "C#", "10n", "", [](TBauform& f) { Keramik(f, 2); }},
         {"Folie 10nF RM 2,54", "Film 10nF 2.54 mm", "C#", "10n", "", [](TBauform& f) { Folie(f, 1); }},
         {"Folie 220nF RM 5,08", "Film 220nF 5.08 mm", "C#", "220n", "", [](TBauform& f) { Folie(f, 2); }},
     }},
    {"Elkos", "Elkos", "Electrolytics",
     {
         {bsElkoKoaxial, {5, 11, 0.5L}, "Elko axial 10µF/25V", "Axial 10µF/25V", "10µF/25V", "Blau", "Blue", 1},
         {bsElkoKoaxial, {6.3L, 13, 0.6L}, "Elko axial 100µF/16V", "Axial 100µF/16V", "100µF/16V", "Blau", "Blue", 1},
         {bsElkoKoaxial, {8, 18, 0.6L}, "Elko axial 470µF/25V", "Axial 470µF/25V", "470µF/25V", "Dunkelblau",
          "Dark blue", 1},
         {bsElkoKoaxial, {12.5L, 25, 0.8L}, "Elko axial 1000µF/35V", "Axial 1000µF/35V", "1000µF/35V", "Schwarz",
          "Pitch black", 1},
     },
     {Elko(50, 1, "10µ/25V"), Elko(63, 1, "100µ/16V"), Elko(80, 2, "220µ/25V"), Elko(100, 2, "470µ/16V")}},
    {"Dioden", "Dioden", "Diodes",
     {
         {bsDiodeLiegend, {1.8L, 3.8L, 0.5L}, "Diode 1N4148", "Diode 1N4148", "1N4148", "Orange", "Orange", 0},
         {bsDiodeLiegend, {1.8L, 3.5L, 0.5L}, "Z-Diode 5,1V", "Zener diode 5.1V", "ZPD5,1", "Orange", "Orange", 0},
         {bsDiodeLiegend, {1.8L, 3.8L, 0.5L}, "Schottky BAT43", "Schottky BAT43", "BAT43", "Schwarz", "Pitch black", 1},
         {bsDiodeLiegend, {2.7L, 5.2L, 0.8L}, "Diode 1N4007", "Diode 1N4007", "1N4007", "Schwarz", "Pitch black", 1},
         {bsDiodeLiegend, {2.7L, 5.2L, 0.8L}, "Schottky 1N5819", "Schottky 1N5819", "1N5819", "Schwarz",
          "Pitch black", 1},
         {bsDiodeLiegend, {5.3L, 9.5L, 1.2L}, "Diode 1N5408", "Diode 1N5408", "1N5408", "Schwarz", "Pitch black", 1},
     },
     {
         Glasdiode("Diode 1N4148", "Diode 1N4148", "1N4148", 3, 0x2060E0),
         Glasdiode("Diode 1N4148", "Diode 1N4148", "1N4148", 4, 0x2060E0),
         Glasdiode("Z-Diode 5,1V", "Zener diode 5.1V", "ZPD5,1", 3, 0x40A0F0),
         Glasdiode("Z-Diode 5,1V", "Zener diode 5.1V", "ZPD5,1", 4, 0x40A0F0),
         Gleichrichter("1N4007", 4),
         Gleichrichter("1N4007", 5),
     }},
    {"ICs", "ICs", "ICs",
     {},
     {Dil(8, 3, "NE555"), Dil(14, 3, "LM324"), Dil(16, 3, "CD4017"), Dil(18, 3, "ULN2803"), Dil(20, 3, "74HC573"),
      Dil(24, 3, "GAL22V10"), Dil(28, 3, "ATmega328P"), Dil(24, 6, "HM6116"), Dil(28, 6, "62256"),
      Dil(40, 6, "Z80")}},
    {"Transistoren", "Transistoren und Regler", "Transistors and regulators",
     {},
     {
         {"NPN TO-92 (EBC)", "NPN TO-92 (EBC)", "T#", "2N3904", "",
          [](TBauform& f) { TO92(f, QStringLiteral("E"), QStringLiteral("B"), QStringLiteral("C")); }},
         {"NPN TO-92 (CBE)", "NPN TO-92 (CBE)", "T#", "BC547", "",
          [](TBauform& f) { TO92(f, QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("E")); }},
         {"PNP TO-92 (CBE)", "PNP TO-92 (CBE)", "T#", "BC557", "",
          [](TBauform& f) { TO92(f, QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("E")); }},
         {"Darlington TO-220 (BCE)", "Darlington TO-220 (BCE)", "T#", "TIP120", "",
          [](TBauform& f) { TO220(f, QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E")); }},
         {"Spannungsregler TO-220", "Voltage regulator TO-220", "IC#", "7805", "",
          [](TBauform& f) { TO220(f, QStringLiteral("IN"), QStringLiteral("GND"), QStringLiteral("OUT")); }},
     }},
    {"LEDs", "LEDs", "LEDs",
     {},
     {Led(3, "rot", "red", 0x2020E0), Led(3, "grün", "green", 0x20C020), Led(3, "gelb", "yellow", 0x20E0F0),
      Led(3, "blau", "blue", 0xE05020), Led(5, "rot", "red", 0x2020E0), Led(5, "grün", "green", 0x20C020),
      Led(5, "gelb", "yellow", 0x20E0F0), Led(5, "blau", "blue", 0xE05020)}},
    {"Steckverbinder", "Steckverbinder", "Connectors",
     {},
     {Leiste(1, 2), Leiste(1, 3), Leiste(1, 4), Leiste(1, 5), Leiste(1, 6), Leiste(1, 7), Leiste(1, 8), Leiste(1, 9),
      Leiste(1, 10), Leiste(2, 10),
      {"Schraubklemme 2-polig RM 5,08", "Screw terminal 2 poles 5.08 mm", "X#", "2-polig", "2 poles",
       [](TBauform& f) { Schraubklemme(f, 2); }},
      {"Schraubklemme 3-polig RM 5,08", "Screw terminal 3 poles 5.08 mm", "X#", "3-polig", "3 poles",
       [](TBauform& f) { Schraubklemme(f, 3); }},
      {"Hohlbuchse 2,1 mm", "DC jack 2.1 mm", "X#", "2,1 mm", "2.1 mm", [](TBauform& f) { Hohlbuchse(f); }}}},
    {"Sonstiges", "Schalter und Sonstiges", "Switches and other",
     {},
     {
         {"Trimmer 10 mm", "Trimmer 10 mm", "RV#", "10k", "", [](TBauform& f) { Trimmer(f); }},
         {"Taster 6x6 mm", "Push button 6x6 mm", "S#", "6x6", "", [](TBauform& f) { Taster(f); }},
         {"Schiebeschalter 1xUM", "Slide switch SPDT", "S#", "1xUM", "SPDT", [](TBauform& f) { Schiebeschalter(f); }},
         {"Quarz HC-49", "Crystal HC-49", "Q#", "16MHz", "", [](TBauform& f) { Quarz(f); }},
         {"Relais 5 V 1xUM", "Relay 5 V SPDT", "K#", "5V 1xUM", "5V SPDT", [](TBauform& f) { Relais(f); }},
         Fassung(8), Fassung(14), Fassung(16),
     }},
};

// Where a style keeps its description; value, colour and text colour follow
// it (the resistor's series sits between value and colour).
int Beschreibung(TBtStyle s) { return s == bsKondensator ? 4 : 3; }

// Turns the single preview body into the entry. The parameter layout, with b the description's
// index, is: resistor b = 3, then value 4, series 5, colour 6, text colour 7; capacitor b = 4,
// then value 5, colour 6, text colour 7; other styles b = 3, then value 4, colour 5, text colour
// 6.
void Setze(TBt& bt, const Eintrag& e, bool deutsch)
{
    // The body is switched away and back for every entry, so consecutive entries of one style
    // still go through a style change.
    bt.setBtStyle(bsVieleck);
    bt.setBtStyle(e.Style);
    for (size_t i = 0; i < e.Masse.size(); ++i)
        bt.ParamList[i]->Val = e.Masse[i];
    // The Masse writes above must stop short of this index, or the description would overwrite a
    // measure.
    const int b = Beschreibung(e.Style);
    bt.ParamList[size_t(b)]->Str = QString::fromUtf8(deutsch ? e.De : e.En);
    TBtParam& wert = *bt.ParamList[size_t(b + 1)];
    // Ohm values are parsed and printed back, so the stored text is OhmToStr's form of the number
    // rather than the entry's spelling.
    if (wert.Typ == ptOhm) {
        wert.Val = StrToOhm(QString::fromUtf8(e.Wert));
        wert.Str = OhmToStr(wert.Val);
        bt.ParamList[size_t(b + 2)]->Int = e.Norm;
    } else {
        wert.Str = QString::fromUtf8(e.Wert);
    }
    // Resistors keep their series between value and colour, which pushes the colour one place
    // further.
    const int farbe = e.Style == bsWiderstandLiegend ? b + 3 : b + 2;
    TBtParam& f = *bt.ParamList[size_t(farbe)];
    // indexOf yields -1 for a name missing from the options, which is caught just below.
    f.Int = int32_t(f.Options.indexOf(QString::fromUtf8(deutsch ? e.FarbeDe : e.FarbeEn)));
    if (f.Int < 0)
        throw std::runtime_error(std::string("no colour picture ") + e.FarbeEn);
    bt.ParamList[size_t(farbe + 1)]->Int = e.Textfarbe;
    // Every numeric parameter is range-checked after all writes. One bad entry throws, and
    // JeDatenordner then ends the whole run with exit code 1.
    for (auto& p : bt.ParamList)
        if ((p->Typ == ptInt || p->Typ == ptVal || p->Typ == ptOhm) && !p->checkParam())
            throw std::runtime_error(std::string("out of range: ") + e.En);
}

// A radial can seen from above: the box rounded to a circle.
void Rund(TBt& bt, const Eintrag& e)
{
    // Only capacitors whose first two measures are equal get this; none of the entries above has
    // that. The third group's smoothing is set to half the first measure at 100 board units per
    // mm, e.g. 5 mm gives 250. at() throws if the body has fewer than three groups.
    if (e.Style == bsKondensator && e.Masse[0] == e.Masse[1])
        bt.GruppenListe.at(2)->SetGlaettenBetrag(e.Masse[0] * 100 / 2);
}

// Two scratch boards are used. vorschau holds one assistant body that is reset for every entry,
// and teile is emptied and refilled with one component per part. Either way the whole board is
// selected, copied into kopie and pasted onto the page, the same path the main window's library
// paste takes.
void SchreibeSeiten(const QString& ordner, bool deutsch)
{
    TPlatine vorschau;
    // The body is wired to the preview board's list, bitmap usage, parent and preview before the
    // first Setze, and then reused for every page.
    TBt* bt = new TBt;
    vorschau.BauteilListe.emplace_back(bt);
    bt->setBMusage(&vorschau.BitmapUsage);
    bt->SetParent(&vorschau);
    bt->Vorschau = &vorschau;
    TPlatine teile;
    // One copy stream serves every entry of every page; each copy goes through it.
    TTempStream kopie;
    for (const Seite& s : Seiten) {
        // A fresh page per file, so no entry carries over between pages.
        TBibo seite;
        seite.BeschreibungW = QString::fromUtf8(deutsch ? s.De : s.En);
        // The short description is the first 40 characters of the full one.
        seite.xBeschreibung = seite.BeschreibungW.left(40);
        for (const Eintrag& e : s.Eintraege) {
            Setze(*bt, e, deutsch);
            // Erzeugen builds the body from its parameters; Rund runs after it because it changes
            // one of the built groups.
            bt->Erzeugen();
            Rund(*bt, e);
            vorschau.AllesMarkieren(true);
            vorschau.OnKopieren(kopie);
            seite.OnPaste(kopie);
        }
        for (const Teil& t : s.Teile) {
            // A fresh TBauform per part, so a Quer() or a member of the previous part never leaks
            // into the next.
            TBauform form(&teile, &teile.BitmapUsage, teile.Canvas(), {deutsch});
            t.Form(form);
            // English falls back to the German value when WertEn is empty, e.g. "10k" or "NE555".
            const std::string& wert = deutsch || t.WertEn.empty() ? t.WertDe : t.WertEn;
            auto g = form.Bauteil(QString::fromStdString(t.Kennung), QString::fromStdString(wert),
                                  QString::fromStdString(deutsch ? t.De : t.En));
            // Pin 1 well inside the board.
            g->verschieben({20 * R, 20 * R});
            // The previous part is unselected and deleted first, so the copy holds exactly the new
            // one; the board is told of the change before everything is selected again.
            teile.AllesMarkieren(false);
            teile.deleteAll();
            teile.BauteilListe.push_back(std::move(g));
            teile.ObjekteGeaendert();
            teile.AllesMarkieren(true);
            teile.OnKopieren(kopie);
            seite.OnPaste(kopie);
        }
        // A paste can drop entries. Comparing the page's count with the table's catches that
        // before a short file is written.
        if (seite.Eintraege().size() != s.Eintraege.size() + s.Teile.size())
            throw std::runtime_error(std::string("entries lost on page ") + s.En);
        // The writer gets its own scope, so it is gone before the bytes are handed on.
        TMemoryStream bytes(StreamKind::File);
        {
            TWriter w(bytes);
            seite.WriteToStream(w, false);
        }
        // The file name comes from Datei, so both language folders get the same file names.
        Schreibe(ordner + "/Lib/" + QString::fromUtf8(s.Datei) + ".lib", bytes.Bytes());
    }
}

} // namespace

// For each folder, the pictures are written first, then the pages.
int main(int argc, char** argv)
{
    return JeDatenordner(argc, argv, "mklib", [](const QString& ordner, bool deutsch) {
        SchreibeBilder(ordner, deutsch);
        SchreibeSeiten(ordner, deutsch);
    });
}
