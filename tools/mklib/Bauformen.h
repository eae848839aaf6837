#pragma once
// The library parts the object assistant has no style for: ICs, LEDs,
// transistors, connectors, switches and the like, made of the objects a
// user makes them of with the pin, polygon and text tools and "define
// component": pins on the 2.54 mm hole grid, body outlines, and two labels
// showing the identifier and the value. Coordinates are board units with
// pin 1 at (0, 0); the y axis points down.
#include "objects/Gruppe.h"

#include <QtCore/QString>
#include <memory>
#include <vector>

class TCanvas;
class TDraht;
class TBitmapUsageList;
class QWidget;

namespace Bauformen {

constexpr int32_t R = 254;  // the hole pitch

// What the placeholders of the labels are called in the page's language.
struct TSprache {
    bool Deutsch;
    QString Kennung() const { return Deutsch ? QStringLiteral("<BauteilKennung>") : QStringLiteral("<ComponentID>"); }
    QString Wert() const { return Deutsch ? QStringLiteral("<BauteilWertTyp>") : QStringLiteral("<ComponentValueType>"); }
};

class TBauform {
public:
    TBauform(QWidget* owner, TBitmapUsageList* bitmaps, TCanvas* canvas, TSprache sprache);

    // What is drawn from here on is turned a quarter to the right: a row of
    // pins becomes a column, each pin on a strip of its own on a stripboard.
    TBauform& Quer();

    // A pin at a hole of the grid, counted from pin 1.
    TBauform& Pin(int spalte, int zeile, const QString& name);
    // A closed outline; fuellung clNone leaves it open.
    TBauform& Umriss(const std::vector<TPoint>& punkte, TColor fuellung);
    TBauform& Kasten(TRect r, TColor fuellung);
    TBauform& Kreis(TPoint m, int32_t radius, TColor fuellung);
    // A circle cut off by the vertical line x = schnitt: an LED's flat side.
    TBauform& AbgeflachterKreis(TPoint m, int32_t radius, int32_t schnitt, TColor fuellung);
    TBauform& Linie(const std::vector<TPoint>& punkte, TColor farbe, int16_t breite);
    // The identifier label with its top left corner at p, the value label
    // below it.
    TBauform& Beschriftung(TPoint p, int16_t hoehe, TColor farbe = clBlack);
    // The labels right of what is drawn so far.
    TBauform& Beschriftung();

    // The component: identifier with "#", value, description.
    std::unique_ptr<TGruppe> Bauteil(const QString& kennung, const QString& typ, const QString& beschreibung);

private:
    template <class T>
    std::unique_ptr<T> Mitglied() const;
    TDraht& Draht(TBauteilTyp typ, const std::vector<TPoint>& punkte);
    void Text(TPoint p, int16_t hoehe, TColor farbe, const QString& text);
    TPoint Gedreht(TPoint p) const { return fQuer ? TPoint{-p.Y, p.X} : p; }

    QWidget* fOwner;
    TBitmapUsageList* fBitmaps;
    TCanvas* fCanvas;
    TSprache fSprache;
    bool fQuer = false;
    std::vector<std::unique_ptr<TBauteil>> fMitglieder;
};

// ---- The parts -----------------------------------------------------------------------

// A dual-in-line package: pins 1 .. n/2 down the left row, the rest up
// the right row, the rows breite holes apart; a notch and a dot mark pin 1.
void DIL(TBauform& f, int pins, int breite, bool fassung = false);
// A TO-92 case, flat side to the front, three pins in a row.
void TO92(TBauform& f, const QString& p1, const QString& p2, const QString& p3);
// A standing TO-220 case, metal tab to the back.
void TO220(TBauform& f, const QString& p1, const QString& p2, const QString& p3);
// A round LED of the diameter in mm, anode first, the flat side at the cathode.
void LED(TBauform& f, int durchmesser, TColor farbe);
// A radial electrolytic of the diameter in 1/10 mm, + first, a stripe on the - side.
void ElkoRadial(TBauform& f, int zehntelMm, int raster);
// A ceramic disc or a film box between two pins raster holes apart.
void Keramik(TBauform& f, int raster);
void Folie(TBauform& f, int raster);
// A resistor standing on its first pin, its lead bent over to the second.
void WiderstandStehend(TBauform& f, int raster, int32_t durchmesser);
// A resistor lying between two pins raster holes apart; body length and
// diameter in board units.
void WiderstandLiegend(TBauform& f, int raster, int32_t laenge, int32_t durchmesser);
// A diode lying between anode and cathode, a ring of its colour on the
// body at the cathode.
void DiodeLiegend(TBauform& f, int raster, int32_t laenge, int32_t durchmesser, TColor koerper, TColor ring);
// A pin header of reihen rows and pins pins per row; pins counted across the rows.
void Stiftleiste(TBauform& f, int reihen, int pins);
// A screw terminal of 5.08 mm pitch.
void Schraubklemme(TBauform& f, int pole);
void Hohlbuchse(TBauform& f);
void Trimmer(TBauform& f);
void Taster(TBauform& f);
void Schiebeschalter(TBauform& f);
void Quarz(TBauform& f);
void Relais(TBauform& f);

} // namespace Bauformen
