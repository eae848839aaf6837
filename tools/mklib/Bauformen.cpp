/*
 * Builds part footprints as groups of drawing objects. A TBauform collects members such as pin
 * wires, outlines, lines and text labels in fMitglieder, each made by Mitglied with the builder's
 * owner, bitmap list and group flag. Drawing calls pass their points through Gedreht and return
 * the builder, so calls can be chained. Each free function draws one part in grid steps of R,
 * usually calling Quer first and Beschriftung last. Bauteil then moves every member into a new
 * TGruppe marked as a part and empties the list, so the same builder can start the next part.
 */
#include "tools/mklib/Bauformen.h"

#include "foundation/Publics.h"
#include "objects/Draht.h"
#include "objects/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Bauformen {

namespace {

constexpr TColor Silber = 0xC0C0C0;
constexpr TColor Schwarzgrau = 0x303030;
// Pen width of a pin's zero-length wire, in hundredths of a millimetre like the other sizes here.
constexpr int16_t PinBreite = 90;   // a pin's dot, 0.9 mm
constexpr int16_t Schrift = 110;    // label height, 1.1 mm

// n points on a circle, starting at the right, clockwise on the screen.
std::vector<TPoint> Kreispunkte(TPoint m, int32_t r, int n = 24)
{
    // Point i lies at angle 2πi/n. Because y grows downward, a rising sine moves down the screen.
    // For example, n=4, r=100 and m=(0,0) give (100,0), (0,100), (-100,0), (0,-100).
    std::vector<TPoint> p;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        p.push_back({m.X + int32_t(std::lround(r * std::cos(t))), m.Y + int32_t(std::lround(r * std::sin(t)))});
    }
    return p;
}

// The corners run clockwise from the top left. Four points make Umriss choose btRect.
std::vector<TPoint> Ecken(TRect r) { return {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}}; }

} // namespace

TBauform::TBauform(QWidget* owner, TBitmapUsageList* bitmaps, TCanvas* canvas, TSprache sprache)
    : fOwner(owner), fBitmaps(bitmaps), fCanvas(canvas), fSprache(sprache)
{
}

TBauform& TBauform::Quer()
{
    fQuer = true;
    return *this;
}

template <class T>
std::unique_ptr<T> TBauform::Mitglied() const
{
    // Every member starts unselected and flagged as inside a group, sharing the builder's owner
    // and bitmap list.
    auto m = std::make_unique<T>();
    m->SetMarkiert(false);
    m->istInGruppe = true;
    m->SetParent(fOwner);
    m->setBMusage(fBitmaps);
    return m;
}

TDraht& TBauform::Draht(TBauteilTyp typ, const std::vector<TPoint>& punkte)
{
    // The returned reference points at the object now owned by fMitglieder. Moving the unique_ptr
    // into the vector does not move the object, so callers can keep setting it.
    auto d = Mitglied<TDraht>();
    d->fBauteilTyp = typ;
    for (TPoint p : punkte)
        d->PunktListe.Add(Gedreht(p));
    TDraht& r = *d;
    fMitglieder.push_back(std::move(d));
    return r;
}

TBauform& TBauform::Pin(int spalte, int zeile, const QString& name)
{
    // The wire is created empty and the turned point is added twice, so Gedreht runs only once.
    // The result is a zero-length dot with one connection at that point.
    const TPoint p = Gedreht({spalte * R, zeile * R});
    TDraht& d = Draht(btPin, {});
    d.PunktListe.Add(p);
    d.PunktListe.Add(p);
    d.SetStiftfarbe(Silber);
    d.SetStiftBreite(PinBreite);
    d.SetName(name);
    d.AnschlussListe.Add(p);
    return *this;
}

TBauform& TBauform::Umriss(const std::vector<TPoint>& punkte, TColor fuellung)
{
    // Exactly four points become btRect and any other count becomes btPolygon. A 24-point Kreis is
    // therefore a polygon.
    TDraht& d = Draht(punkte.size() == 4 ? btRect : btPolygon, punkte);
    d.SetStiftfarbe(clBlack);
    d.SetStiftBreite(10);
    // Passing clNone draws the outline only, with no brush colour set.
    d.SetFuellenFlag(fuellung != clNone);
    if (fuellung != clNone)
        d.SetBrushfarbe(fuellung);
    return *this;
}

TBauform& TBauform::Kasten(TRect r, TColor fuellung) { return Umriss(Ecken(r), fuellung); }

TBauform& TBauform::Kreis(TPoint m, int32_t radius, TColor fuellung)
{
    return Umriss(Kreispunkte(m, radius), fuellung);
}

TBauform& TBauform::AbgeflachterKreis(TPoint m, int32_t radius, int32_t schnitt, TColor fuellung)
{
    // d is the cut's offset from the centre, and dy is half the flat side, by Pythagoras. For an
    // LED of 5 the radius is 290 with the cut 240 right of the centre, so dy = sqrt(290²−240²) ≈
    // 163. This needs |d| ≤ radius, or the square root has no real value.
    const double d = schnitt - m.X;
    const int32_t dy = int32_t(std::lround(std::sqrt(double(radius) * radius - d * d)));
    // The circle's points start at the right, which the flat side cuts
    // off: what is left runs from the flat side's lower end round the left
    // to its upper end.
    std::vector<TPoint> umriss;
    for (TPoint q : Kreispunkte(m, radius, 48))
        if (q.X < schnitt)
            umriss.push_back(q);
    // Appending the upper end and then the lower end lets the polygon close along the flat side,
    // back to the first arc point.
    umriss.push_back({schnitt, m.Y - dy});
    umriss.push_back({schnitt, m.Y + dy});
    return Umriss(umriss, fuellung);
}

TBauform& TBauform::Linie(const std::vector<TPoint>& punkte, TColor farbe, int16_t breite)
{
    TDraht& d = Draht(btLine, punkte);
    d.SetStiftfarbe(farbe);
    d.SetStiftBreite(breite);
    return *this;
}

void TBauform::Text(TPoint p, int16_t hoehe, TColor farbe, const QString& text)
{
    auto t = Mitglied<TTextLabel>();
    t->SetStiftfarbe(farbe);
    // The grey brush is set but filling is off, so only the pen colour shows. InitTextPunkte needs
    // fCanvas to be valid.
    t->SetBrushfarbe(0x808080);
    t->SetStiftBreite(0);
    t->SetFuellenFlag(false);
    t->TextPunkt.fill(p);
    t->fTextHoehe = hoehe;
    t->TextWinkel = 0;
    t->DefinitionString = text;
    t->InitTextPunkte(fCanvas);
    fMitglieder.push_back(std::move(t));
}

TBauform& TBauform::Beschriftung()
{
    // Takes the union of every member's box. front() needs at least one member already drawn. The
    // label goes 60 units right of the box, level with its top.
    TRect r = fMitglieder.front()->MaxRect();
    for (auto& m : fMitglieder) {
        const TRect a = r;
        UnionRect(r, a, m->MaxRect());
    }
    // The point comes from members already placed, so fQuer is cleared before the overload passes
    // it through Gedreht. The builder also stays unturned for later calls.
    fQuer = false;
    return Beschriftung({r.Right + 60, r.Top}, Schrift);
}

TBauform& TBauform::Beschriftung(TPoint p, int16_t hoehe, TColor farbe)
{
    p = Gedreht(p);
    Text(p, hoehe, farbe, fSprache.Kennung());
    Text({p.X, p.Y + hoehe * 13 / 10}, hoehe, farbe, fSprache.Wert());
    return *this;
}

std::unique_ptr<TGruppe> TBauform::Bauteil(const QString& kennung, const QString& typ, const QString& beschreibung)
{
    auto g = std::make_unique<TGruppe>();
    g->SetMarkiert(false);
    g->SetParent(fOwner);
    g->setBMusage(fBitmaps);
    for (auto& m : fMitglieder)
        g->GruppenListe.push_back(std::move(m));
    fMitglieder.clear();
    g->UpdateAnschluesse();
    g->Kennung = kennung;
    g->Typ = typ;
    g->BeschreibungW = beschreibung;
    g->istBauteil = true;
    g->SetzeTextLabel(fCanvas, QString());
    g->OriginalMerken();
    return g;
}

// ---- The parts -----------------------------------------------------------------------

void DIL(TBauform& f, int pins, int breite, bool fassung)
{
    // n pins per side. Pins 1..n run down column 0 and pins n+1..2n run up column breite,
    // counter-clockwise. For pins=8 and breite=3, pins 1–4 sit in rows 0–3 on the left and pins
    // 5–8 in rows 3–0 on the right.
    const int n = pins / 2;
    const int32_t rand = breite == 3 ? 63 : 80;  // body 6.35 / 13.6 mm wide
    const TRect koerper{rand, -150, breite * R - rand, (n - 1) * R + 150};
    const int32_t mitte = breite * R / 2;
    // A socket is drawn unfilled with an inner frame 60 units in. A chip is filled dark grey.
    f.Kasten(koerper, fassung ? clNone : Schwarzgrau);
    if (fassung)
        f.Kasten({koerper.Left + 60, koerper.Top + 60, koerper.Right - 60, koerper.Bottom - 60}, clNone);
    // The notch at the top, and the dot beside pin 1.
    std::vector<TPoint> kerbe;
    // Nine points over angles 0..π with positive sine form a half circle of radius 60 that dips
    // into the body from its top edge.
    for (int i = 0; i <= 8; ++i) {
        const double t = std::numbers::pi * i / 8;
        kerbe.push_back({mitte + int32_t(std::lround(60 * std::cos(t))), koerper.Top + int32_t(std::lround(60 * std::sin(t)))});
    }
    f.Linie(kerbe, fassung ? clBlack : clWhite, 15);
    if (!fassung)
        f.Kreis({koerper.Left + 90, 0}, 30, clWhite);
    for (int i = 0; i < n; ++i)
        f.Pin(0, i, QString::number(i + 1));
    for (int i = 0; i < n; ++i)
        f.Pin(breite, n - 1 - i, QString::number(n + i + 1));
    f.Beschriftung({koerper.Left + 150, R / 2 - Schrift}, Schrift, fassung ? clBlack : clWhite);
}

void TO92(TBauform& f, const QString& p1, const QString& p2, const QString& p3)
{
    f.Quer();
    // Round back, flat front.
    std::vector<TPoint> umriss;
    // The arc of radius 240 around the middle pin has y = −240·sin, so it bulges above the pins.
    // The two closing points draw the flat front at y=120, below them.
    for (int i = 0; i <= 12; ++i) {
        const double t = std::numbers::pi * i / 12;
        umriss.push_back({R + int32_t(std::lround(240 * std::cos(t))), int32_t(std::lround(-240 * std::sin(t)))});
    }
    umriss.push_back({R - 240, 120});
    umriss.push_back({R + 240, 120});
    f.Umriss(umriss, Schwarzgrau);
    f.Pin(0, 0, p1).Pin(1, 0, p2).Pin(2, 0, p3);
    f.Beschriftung();
}

void TO220(TBauform& f, const QString& p1, const QString& p2, const QString& p3)
{
    f.Quer();
    f.Kasten({R - 500, -330, R + 500, -200}, Silber);
    f.Kasten({R - 500, -200, R + 500, 250}, Schwarzgrau);
    f.Pin(0, 0, p1).Pin(1, 0, p2).Pin(2, 0, p3);
    f.Beschriftung();
}

void LED(TBauform& f, int durchmesser, TColor farbe)
{
    f.Quer();
    const TPoint m{R / 2, 0};
    const int32_t r = durchmesser * 50;
    // The rim is 0.8 mm wider than the body and flattened at the cathode.
    f.AbgeflachterKreis(m, r + 40, m.X + r - 10, clNone);
    f.Kreis(m, r, farbe);
    f.Pin(0, 0, QStringLiteral("A")).Pin(1, 0, QStringLiteral("K"));
    f.Beschriftung();
}

void ElkoRadial(TBauform& f, int zehntelMm, int raster)
{
    f.Quer();
    const TPoint m{raster * R / 2, 0};
    // zehntelMm·5 is the radius. For example, 63 (6.3 mm) gives 315.
    const int32_t r = zehntelMm * 5;
    f.Kreis(m, r, 0x800000);
    // The stripe over the minus lead: the part of the can beyond half its radius.
    std::vector<TPoint> streifen;
    // Thirteen points over −60°..+60° end where cos = ½, so the closing chord stands at half the
    // radius.
    for (int i = -6; i <= 6; ++i) {
        const double t = std::numbers::pi / 3 * i / 6;
        streifen.push_back({m.X + int32_t(std::lround(r * std::cos(t))), int32_t(std::lround(r * std::sin(t)))});
    }
    f.Umriss(streifen, 0xD0D0D0);
    // The plus sign sits 110 units left of the rim, half a radius above the pin row, drawn as two
    // crossed 120-unit strokes.
    const TPoint plus{m.X - r - 110, -r / 2};
    f.Linie({{plus.X - 60, plus.Y}, {plus.X + 60, plus.Y}}, clBlack, 20);
    f.Linie({{plus.X, plus.Y - 60}, {plus.X, plus.Y + 60}}, clBlack, 20);
    f.Pin(0, 0, QStringLiteral("+")).Pin(raster, 0, QStringLiteral("-"));
    f.Beschriftung();
}

void Keramik(TBauform& f, int raster)
{
    f.Quer();
    // A unit circle of 1000 is scaled to half-width w and half-height 140, giving an ellipse
    // centred between the pins. For raster 2, w is R+150.
    const int32_t w = raster * R / 2 + 150;
    std::vector<TPoint> scheibe;
    for (TPoint q : Kreispunkte({0, 0}, 1000, 24))
        scheibe.push_back({raster * R / 2 + q.X * w / 1000, q.Y * 140 / 1000});
    f.Umriss(scheibe, 0x3090E0);
    f.Pin(0, 0, QStringLiteral("1")).Pin(raster, 0, QStringLiteral("2"));
    f.Beschriftung();
}

void Folie(TBauform& f, int raster)
{
    f.Quer();
    f.Kasten({-130, -180, raster * R + 130, 180}, 0x1010A0);
    f.Pin(0, 0, QStringLiteral("1")).Pin(raster, 0, QStringLiteral("2"));
    f.Beschriftung();
}

void WiderstandStehend(TBauform& f, int raster, int32_t durchmesser)
{
    f.Quer();
    f.Kreis({0, 0}, durchmesser / 2, 0xA0CCE2);
    f.Linie({{0, 0}, {raster * R, 0}}, Silber, 60);
    f.Pin(0, 0, QStringLiteral("1")).Pin(raster, 0, QStringLiteral("2"));
    f.Beschriftung();
}

namespace {

// The lead from pin to pin under a body centred between them; returns the
// body's box.
TRect Axial(TBauform& f, int raster, int32_t laenge, int32_t durchmesser, TColor koerper)
{
    f.Quer();
    const int32_t mitte = raster * R / 2;
    const TRect r{mitte - laenge / 2, -durchmesser / 2, mitte + laenge / 2, durchmesser / 2};
    f.Linie({{0, 0}, {raster * R, 0}}, Silber, 60);
    f.Kasten(r, koerper);
    return r;
}

} // namespace

void WiderstandLiegend(TBauform& f, int raster, int32_t laenge, int32_t durchmesser)
{
    Axial(f, raster, laenge, durchmesser, 0xA0CCE2);
    f.Pin(0, 0, QStringLiteral("1")).Pin(raster, 0, QStringLiteral("2"));
    f.Beschriftung();
}

void DiodeLiegend(TBauform& f, int raster, int32_t laenge, int32_t durchmesser, TColor koerper, TColor ring)
{
    const TRect r = Axial(f, raster, laenge, durchmesser, koerper);
    // The ring is a seventh of the body's length but at least 40 wide. It is set one ring width in
    // from the body's right end, on the cathode pin's side.
    const int32_t breite = std::max(40, laenge / 7);
    f.Kasten({r.Right - 2 * breite, r.Top, r.Right - breite, r.Bottom}, ring);
    f.Pin(0, 0, QStringLiteral("A")).Pin(raster, 0, QStringLiteral("K"));
    f.Beschriftung();
}

void Stiftleiste(TBauform& f, int reihen, int pins)
{
    // A single row stands across the strips; a double row keeps its pairs in columns.
    if (reihen == 1)
        f.Quer();
    // Pin i goes to column i/reihen and row i%reihen. With two rows, pins 1 and 2 share column 0.
    // If pins is not a multiple of reihen, the body is narrower than the pin span.
    const int spalten = pins / reihen;
    f.Kasten({-127, -127, (spalten - 1) * R + 127, (reihen - 1) * R + 127}, Schwarzgrau);
    for (int i = 0; i < pins; ++i)
        f.Pin(i / reihen, i % reihen, QString::number(i + 1));
    f.Beschriftung();
}

void Schraubklemme(TBauform& f, int pole)
{
    f.Quer();
    // Poles are two grid steps apart, so b is the span from the first pin to the last.
    const int32_t b = (pole - 1) * 2 * R;
    f.Kasten({-254, -380, b + 254, 380}, 0x40A040);
    for (int i = 0; i < pole; ++i) {
        f.Kreis({i * 2 * R, -200}, 110, Silber);
        f.Pin(i * 2, 0, QString::number(i + 1));
    }
    f.Beschriftung();
}

void Hohlbuchse(TBauform& f)
{
    f.Quer();
    f.Kasten({-200, -450, 2 * R + 200, 3 * R + 100}, Schwarzgrau);
    f.Kreis({R, -450 + 200}, 160, Silber);
    // The centre pin S lies three rows behind the two outer pins, under the body drawn down to
    // 3R+100.
    f.Pin(0, 0, QStringLiteral("+")).Pin(2, 0, QStringLiteral("-")).Pin(1, 3, QStringLiteral("S"));
    f.Beschriftung();
}

void Trimmer(TBauform& f)
{
    f.Quer();
    f.Kasten({-130, -2 * R - 130, 2 * R + 130, 130}, 0x30A0E0);
    f.Kreis({R, -R}, 300, 0xF0F0F0);
    f.Linie({{R - 200, -R}, {R + 200, -R}}, clBlack, 40);
    f.Pin(0, 0, QStringLiteral("1")).Pin(1, -2, QStringLiteral("S")).Pin(2, 0, QStringLiteral("2"));
    f.Beschriftung();
}

void Taster(TBauform& f)
{
    // Without Quer, the 600-unit body is centred at (1.5R, R), between four pins at the corners of
    // a 3 by 2 grid.
    f.Kasten({3 * R / 2 - 300, R - 300, 3 * R / 2 + 300, R + 300}, Schwarzgrau);
    f.Kreis({3 * R / 2, R}, 175, 0x606060);
    f.Pin(0, 0, QStringLiteral("1")).Pin(3, 0, QStringLiteral("2")).Pin(0, 2, QStringLiteral("3"))
        .Pin(3, 2, QStringLiteral("4"));
    f.Beschriftung({-50, 2 * R + 120}, Schrift);
}

void Schiebeschalter(TBauform& f)
{
    f.Quer();
    f.Kasten({R - 430, -180, R + 430, 180}, 0xA0A0A0);
    f.Kasten({R - 150, -330, R + 50, -180}, Schwarzgrau);
    f.Pin(0, 0, QStringLiteral("1")).Pin(1, 0, QStringLiteral("2")).Pin(2, 0, QStringLiteral("3"));
    f.Beschriftung();
}

void Quarz(TBauform& f)
{
    f.Quer();
    // Two half circles joined by straight sides.
    std::vector<TPoint> umriss;
    for (int i = 0; i <= 12; ++i) {
        const double t = std::numbers::pi / 2 + std::numbers::pi * i / 12;
        umriss.push_back({int32_t(std::lround(-50 + 232 * std::cos(t))), int32_t(std::lround(-232 * std::sin(t)))});
    }
    for (int i = 0; i <= 12; ++i) {
        const double t = -std::numbers::pi / 2 + std::numbers::pi * i / 12;
        umriss.push_back({int32_t(std::lround(2 * R + 50 + 232 * std::cos(t))), int32_t(std::lround(-232 * std::sin(t)))});
    }
    f.Umriss(umriss, Silber);
    f.Pin(0, 0, QStringLiteral("1")).Pin(2, 0, QStringLiteral("2"));
    f.Beschriftung();
}

void Relais(TBauform& f)
{
    // Every pin on a row of its own: coil between the contacts.
    f.Kasten({-300, -3 * R - 250, 6 * R + 300, 3 * R + 250}, 0xC06020);
    // COM is at the origin, the coil pins are at column 1 two rows up and down, and NC/NO are at
    // column 6 three rows up and down. The white label is placed explicitly on the body.
    f.Pin(0, 0, QStringLiteral("COM")).Pin(1, -2, QStringLiteral("A1")).Pin(1, 2, QStringLiteral("A2"))
        .Pin(6, -3, QStringLiteral("NC")).Pin(6, 3, QStringLiteral("NO"));
    f.Beschriftung({2 * R, -R}, Schrift, clWhite);
}

} // namespace Bauformen
