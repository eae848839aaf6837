// The assistant's generators: one outline for a contour style; leads, a
// body with its fill bitmap, labels and, for the resistor, the colour code
// for a component style. Lengths are board units, the millimetre
// parameters times 100.
#include "objects/AutoBauteil.h"

#include "foundation/Publics.h"
#include "objects/Draht.h"
#include "objects/Farbcode.h"
#include "objects/Kreis.h"
#include "objects/TextLabel.h"

#include <QtCore/QDir>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Angles here are in radians.
constexpr Extended Pi = std::numbers::pi_v<Extended>;
// Board units, i.e. 2.54 mm at 100 units per millimetre.
constexpr Extended Raster = 254;  // the hole pitch

// An offset from the centre, taken before rotation.
struct TRel {
    Extended dx;
    Extended dy;
};

// One generator per Erzeugen call. It keeps the TBt and copies MP as (x0, y0), around which every
// shape is built. Outlines are pushed straight into GruppenListe, while component parts go through
// Bt.add.
class TGenerator {
public:
    explicit TGenerator(TBt& bt) : Bt(bt), x0(bt.MP.X), y0(bt.MP.Y) {}

    TBt& Bt;
    const Extended x0;
    const Extended y0;

    // Parameter i in board units: 10 mm gives 1000.
    Extended mm(int i) const { return Bt.ParamVal(i) * 100; }

    TPoint Punkt(Extended x, Extended y) const { return {Round(x), Round(y)}; }

    // A member as the group expects it: in the owner view, sharing its bitmaps.
    template <class T>
    std::unique_ptr<T> Mitglied() const
    {
        // Each member is unmarked, flagged as in a group, and given Bt's parent and bitmap usage.
        auto m = std::make_unique<T>();
        m->SetMarkiert(false);
        m->istInGruppe = true;
        m->SetParent(Bt.Parent());
        m->setBMusage(Bt.getBMusage());
        return m;
    }

    // The returned reference points at the heap object owned by the unique_ptr, so it stays valid
    // when GruppenListe later grows.
    TDraht& Umriss(TBauteilTyp typ)
    {
        auto d = Mitglied<TDraht>();
        d->fBauteilTyp = typ;
        d->SetStiftfarbe(clBlack);
        d->SetStiftBreite(10);
        TDraht& r = *d;
        Bt.GruppenListe.push_back(std::move(d));
        return r;
    }

    // Points relative to the centre, turned about it.
    TDraht& Kontur(std::initializer_list<TRel> punkte, Extended winkel, TBauteilTyp typ = btPolygon)
    {
        TDraht& d = Umriss(typ);
        for (const TRel& p : punkte) {
            TPoint q;
            // Turned about MP by winkel radians.
            RotatePoint(Punkt(x0 + p.dx, y0 + p.dy), Bt.MP, q, double(winkel));
            d.PunktListe.Add(q);
        }
        return d;
    }

    TDraht& Strecke(TPoint a, TPoint b, TBauteilTyp typ, TColor farbe, int32_t breite)
    {
        TDraht& d = Umriss(typ);
        d.PunktListe.Add(a);
        d.PunktListe.Add(b);
        d.SetStiftfarbe(farbe);
        d.SetStiftBreite(int16_t(breite));
        return d;
    }

    // n corners on a circle of diameter D, the first at angle winkel. E.g. n = 4, winkel 0:
    // (x0+D/2, y0), (x0, y0-D/2), (x0-D/2, y0), (x0, y0+D/2).
    void Vieleck(Extended D, int n, Extended winkel)
    {
        TDraht& d = Umriss(btPolygon);
        Extended t = winkel;
        for (int i = 0; i < n; ++i, t += 2 * Pi / n)
            d.PunktListe.Add(Punkt(x0 + D / 2 * std::cos(t), y0 - D / 2 * std::sin(t)));
    }

    // Sixteen spline points for i = 1 to 16, so the last one, at t = 2π, lies where the ellipse
    // starts; SP is set to that last point. The ellipse is left unfilled.
    void Ellipse(Extended D1, Extended D2, Extended winkel)
    {
        auto k = Mitglied<TKreis>();
        k->fBauteilTyp = btKreis;
        k->SetStiftfarbe(clBlack);
        k->SetStiftBreite(10);
        k->SetFuellenFlag(false);
        k->M = Bt.MP;
        k->Spline->loescheAllePunkte();
        for (int i = 1; i <= 16; ++i) {
            const Extended t = 2 * Pi * i / 16;
            TPoint q;
            RotatePoint(Punkt(x0 + D1 / 2 * std::cos(t), y0 + D2 / 2 * std::sin(t)), Bt.MP, q, double(winkel));
            k->Spline->neuerEndPunkt(q);
        }
        k->SP = *k->Spline->PunktListe.Last();
        Bt.GruppenListe.push_back(std::move(k));
    }

    // A can with a groove near its lower end; a can shorter than 0.4 D
    // gets a shallower groove that stays inside it.
    TDraht& Becher(Extended D, Extended L, Extended winkel)
    {
        // E.g. D 500, L 1000: o 50, and the groove runs from h-200 to h-100, 50 deep. With L 150
        // (below 0.4 D = 200), o is 37.5, so h-4o equals -h and the groove spans the whole side
        // while staying inside the can.
        const Extended w = D / 2, h = L / 2, o = std::min(D / 10, L / 4);
        TDraht& d = Kontur({{-w, -h}, {w, -h}, {w, h - 4 * o}, {w - o, h - 3 * o}, {w, h - 2 * o}, {w, h},
                            {-w, h}, {-w, h - 2 * o}, {-w + o, h - 3 * o}, {-w, h - 4 * o}},
                           winkel);
        Glaetten(d, glRundung, D / 20);
        return d;
    }

    TDraht& IKontur(Extended d1, Extended d2, Extended L1, Extended L2, Extended winkel)
    {
        // A middle piece d1 wide and L1 long about the centre, with an end piece d2 wide and L2
        // long on each side.
        const Extended a = L1 / 2;
        return Kontur({{-d2 / 2, -a - L2},
                       {-d2 / 2, -a},
                       {-d1 / 2, -a},
                       {-d1 / 2, a},
                       {-d2 / 2, a},
                       {-d2 / 2, a + L2},
                       {d2 / 2, a + L2},
                       {d2 / 2, a},
                       {d1 / 2, a},
                       {d1 / 2, -a},
                       {d2 / 2, -a},
                       {d2 / 2, -a - L2}},
                      winkel);
    }

    // A body 0.9 D thick with end caps D thick and 0.2 L long.
    TDraht& WiderstandKoerper(Extended D, Extended L, Extended winkel)
    {
        // E.g. D 300, L 700: a middle 270 wide and 420 long, and caps 300 wide and 140 long, 700
        // in all.
        TDraht& d = IKontur(D - D / 10, D, 0.6L * L, 0.2L * L, winkel);
        Glaetten(d, glSpline, 1);
        return d;
    }

    TDraht& Rechteck(Extended W, Extended H, Extended winkel)
    {
        return Kontur({{-W / 2, -H / 2}, {W / 2, -H / 2}, {W / 2, H / 2}, {-W / 2, H / 2}}, winkel, btRect);
    }

    // Static, so it serves any TBauteil, including the outlines it is called on here.
    static void Glaetten(TBauteil& b, TGlaettenStil stil, Extended betrag)
    {
        b.SetGlaetten(true);
        b.SetGlaettenStil(stil);
        b.SetGlaettenBetrag(betrag);
    }

    // Diameters come first, then the two sides, then the rotation: index 4 for H, I, L, T and U,
    // and index 5 for M with its third diameter.
    void Buchstabe(TBtStyle s)
    {
        const Extended d1 = mm(0), d2 = mm(1);
        if (s == bsIKontur) {
            IKontur(d1, d2, mm(2), mm(3), winkel(4));
            return;
        }
        if (s == bsMKontur) {
            const Extended d3 = mm(2), w = mm(3) / 2, h = mm(4) / 2;
            Kontur({{-w, -h}, {w, -h}, {w, h}, {w - d1, h}, {w - d1, -h + d2}, {d3 / 2, -h + d2}, {d3 / 2, h},
                    {-d3 / 2, h}, {-d3 / 2, -h + d2}, {-w + d1, -h + d2}, {-w + d1, h}, {-w, h}},
                   winkel(5));
            return;
        }
        const Extended w = mm(2) / 2, h = mm(3) / 2, a = winkel(4);
        switch (s) {
        case bsHKontur:
            Kontur({{-w, -h}, {-w + d1, -h}, {-w + d1, -d2 / 2}, {w - d1, -d2 / 2}, {w - d1, -h}, {w, -h}, {w, h},
                    {w - d1, h}, {w - d1, d2 / 2}, {-w + d1, d2 / 2}, {-w + d1, h}, {-w, h}},
                   a);
            break;
        // A stroke d1 wide at -w and a foot d2 thick at +h.
        case bsLKontur: Kontur({{-w, -h}, {-w + d1, -h}, {-w + d1, h - d2}, {w, h - d2}, {w, h}, {-w, h}}, a); break;
        case bsTKontur:
            Kontur({{-w, -h}, {w, -h}, {w, -h + d2}, {d1 / 2, -h + d2}, {d1 / 2, h}, {-d1 / 2, h}, {-d1 / 2, -h + d2},
                    {-w, -h + d2}},
                   a);
            break;
        case bsUKontur:
            Kontur({{-w, -h}, {-w + d1, -h}, {-w + d1, h - d2}, {w - d1, h - d2}, {w - d1, -h}, {w, -h}, {w, h},
                    {-w, h}},
                   a);
            break;
        default: break;
        }
    }

    Extended winkel(int i) const { return DegreesToRadians(Bt.ParamVal(i)); }

    // Contour styles not named here, H, I, L, M, T and U, go to Buchstabe.
    void Kontur(TBtStyle s)
    {
        switch (s) {
        case bsVieleck: Vieleck(mm(0), Bt.ParamInt(1), winkel(2)); break;
        case bsRechteck: Rechteck(mm(0), mm(1), winkel(2)); break;
        case bsEllipse: Ellipse(mm(0), mm(1), winkel(2)); break;
        case bsElkoKontur: Becher(mm(0), mm(1), winkel(2)); break;
        case bsWiderstandKontur: WiderstandKoerper(mm(0), mm(1), winkel(2)); break;
        default: Buchstabe(s); break;
        }
    }

    // ---- Components ----

    // Two leads from the hole grid around the centre to the body at s/2.
    void Anschluesse(Extended t, Extended s)
    {
        // Lead ends lie on whole pitches, at least one pitch beyond s/2. E.g. s 1000: 1000/2/254 +
        // 1 = 2.97, rounded to 3, so the ends sit at ±762.
        const Extended n = Round(s / 2 / Raster + 1);
        for (const int richtung : {-1, 1}) {
            auto d = Mitglied<TDraht>();
            d->fBauteilTyp = btAnschluss;
            d->SetStiftfarbe(0xC0C0C0);
            d->SetStiftBreite(int16_t(Round(t)));
            d->PunktListe.Add(Punkt(x0, y0 + richtung * n * Raster));
            d->PunktListe.Add(Punkt(x0, y0 + richtung * s / 2));
            // The connection point is the grid end. With a preview it is sent to pixels and back,
            // so it lands on a board position the preview can show; without one it is used as is.
            TPoint a = *d->PunktListe.First();
            if (Bt.Vorschau)
                a = Bt.Vorschau->PlatinenPos(Bt.Vorschau->PixelPos(a));
            d->AnschlussListe.Add(a);
            Bt.add(std::move(d));
        }
    }

    // The body gets its fill and the chosen picture; a picture that cannot
    // be read leaves the plain fill.
    void KoerperFertig(TBauteil& b, int farbParam, TColor brush)
    {
        // b already sits in GruppenListe, added by Umriss, so it is completed in place.
        b.istInGruppe = true;
        b.SetStiftBreite(0);
        b.SetFuellenFlag(true);
        b.SetBrushfarbe(brush);
        b.setBMusage(Bt.getBMusage());
        const QString ordner = DataFolder + FarbOrdner(Bt.Style());
        // A choice index outside the name list, or with no matching file, gives an empty name, and
        // the plain brush fill stays.
        const QString datei = BitmapDatei(ordner, Bt.ParamInt(farbParam));
        if (!datei.isEmpty())
            b.LoadFuellBitmap(datei);
    }

    // The file of the i-th picture name of a folder.
    static QString BitmapDatei(const QString& ordner, int i)
    {
        const QStringList namen = BitmapNamen(ordner);
        if (i < 0 || i >= namen.size())
            return {};
        // A name is mapped back to its file by taking only .bmp files, in any case, whose part
        // before the first dot matches exactly.
        for (const QString& d : QDir(ordner).entryList({namen[i] + ".*"}, QDir::Files))
            if (d.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) && d.section(u'.', 0, 0) == namen[i])
                return ordner + d;
        return {};
    }

    void Beschriftung(TPoint p, int32_t hoehe, const QString& text, int textFarbParam, TTxtSelection quelle)
    {
        auto t = Mitglied<TTextLabel>();
        t->SetStiftfarbe(ColorByIndex(Bt.ParamInt(textFarbParam)));
        t->SetBrushfarbe(0x808080);
        t->SetStiftBreite(0);
        t->SetFuellenFlag(false);
        t->TextPunkt.fill(p);
        t->fTextHoehe = int16_t(hoehe);
        t->TextWinkel = DegreesToRadians(270);
        t->DefinitionString = text;
        t->TextSelection = quelle;
        // Labels are laid out on the preview's canvas, or on MeasureCanvas when there is no
        // preview.
        TCanvas* canvas = Bt.Vorschau ? Bt.Vorschau->Canvas() : nullptr;
        t->InitTextPunkte(canvas ? canvas : &MeasureCanvas());
        Bt.add(std::move(t));
    }

    void Identitaet(const QString& kennung, const QString& typ, int beschreibung)
    {
        Bt.Kennung = kennung;
        Bt.Typ = typ;
        // The description is read from the parameter at index beschreibung.
        Bt.BeschreibungW = Bt.ParamStr(beschreibung);
    }

    void Widerstand()
    {
        const Extended D = mm(0), L = mm(1), t = mm(2);
        Identitaet(QStringLiteral("R#"), QStringLiteral("?"), 3);
        Anschluesse(t, L);
        KoerperFertig(WiderstandKoerper(D, L, 0), 6, 0x00FFFF);
        // The label sits at 0.6 of the radius across and 0.9 of the half length towards -y, with a
        // height of 0.6 D.
        Beschriftung(Punkt(x0 + Round(D / 2 * 6 / 10), y0 - L / 2 * 9 / 10), Round(D * 6 / 10), QStringLiteral("R1"), 7,
                     TxtBezeichnung);
        // Runs last because it overwrites Bt.Typ, set to "?" above, with the value text at index
        // 4.
        Farbcode(D, L);
    }

    void Farbcode(Extended D, Extended L)
    {
        auto f = Mitglied<TFarbcode>();
        // Four ring lines with placeholder points (0, 0) and (1, 1), 20 wide.
        for (int i = 0; i < 4; ++i) {
            auto ring = Mitglied<TDraht>();
            ring->fBauteilTyp = btLine;
            ring->PunktListe.Add({0, 0});
            ring->PunktListe.Add({1, 1});
            ring->SetStiftBreite(20);
            f->GruppenListe.push_back(std::move(ring));
        }
        f->UpdateAnschluesse();
        // E.g. D 300, L 700: F 175, i 11, j 135, so the rectangle spans x0-124 to x0+124 and y0 to
        // y0+175.
        const int32_t F = Round(L / 4), i = Round(Extended(F) / 16), j = Round(D / 2 * 9 / 10);
        f->SetRect(TRect(Round(x0) + i - j, Round(y0), Round(x0) + j - i, Round(y0) + F));
        // A stored series index outside NRE6 to NRE96 is clamped to the nearer end.
        f->SetNormreihe(TNormReihe(std::clamp(Bt.ParamInt(5), int32_t(NRE6), int32_t(NRE96))));
        f->SetWert(double(Bt.ParamVal(4)));
        Bt.Typ = Bt.ParamStr(4);
        Bt.add(std::move(f));
    }

    void Elko()
    {
        const Extended D = mm(0), L = mm(1), t = mm(2);
        // The value text at index 4 becomes Typ before the labels, since Beschriftungen prints
        // Bt.Typ.
        Identitaet(QStringLiteral("C#"), Bt.ParamStr(4), 3);
        Anschluesse(t, L);
        Strecke(Punkt(x0 - 0.4L * D, y0 - L / 2), Punkt(x0 + 0.4L * D, y0 - L / 2), btPolygon, 0xFFFFFF, 10);
        Strecke(Punkt(x0 - 0.4L * D, y0 + L / 2), Punkt(x0 + 0.4L * D, y0 + L / 2), btPolygon, clBlack, 10);
        KoerperFertig(Becher(D, L, 0), 5, 0x800000);
        const TColor textfarbe = ColorByIndex(Bt.ParamInt(6));
        // A plus mark at 0.7 of the half length, D/4 across, pen 20, in the text colour.
        const TPoint c = Punkt(x0, Round(y0 + L / 2 * 7 / 10));
        const Extended s = D / 4;
        Strecke(Punkt(c.X - s / 2, c.Y), Punkt(c.X + s / 2, c.Y), btPolygon, textfarbe, 20);
        Strecke(Punkt(c.X, c.Y - s / 2), Punkt(c.X, c.Y + s / 2), btPolygon, textfarbe, 20);
        Beschriftungen(D, L, 9, Round(D * 3 / 10), 6);
    }

    // The identifier label beside the middle, the value label left of it.
    void Beschriftungen(Extended quer, Extended L, int zehntel, int32_t hoehe, int textFarbParam)
    {
        const Extended y = Round(y0 - L / 2 * 9 / 10);
        // "C#" gives "C1", placed at zehntel tenths of the half width; the value label sits 0.1 of
        // the half width to the left of the centre.
        Beschriftung(Punkt(x0 + Round(quer / 2 * zehntel / 10), y), hoehe, Bt.Kennung.left(1) + "1", textFarbParam,
                     TxtBezeichnung);
        Beschriftung(Punkt(x0 - Round(quer / 2 * 1 / 10), y), hoehe, Bt.Typ, textFarbParam, TxtWert);
    }

    TDraht& KastenKoerper(Extended B, Extended L, int farbParam)
    {
        TDraht& d = Rechteck(B, L, 0);
        // E.g. B 600, L 1400: a rounding of 2000/40 = 50.
        Glaetten(d, glRundung, Round((L + B) / 2 / 20));
        KoerperFertig(d, farbParam, 0x800000);
        return d;
    }

    void Kondensator()
    {
        const Extended B = mm(0), L = mm(1), t = mm(2), raster = mm(3);
        Identitaet(QStringLiteral("C#"), Bt.ParamStr(5), 4);
        // Leads follow the pitch, not the body. E.g. 5.08 mm gives 508 and n = Round(508/2/254 +
        // 1) = 2, so the lead ends sit at ±508 and the body joints at ±254.
        Anschluesse(t, raster);
        KastenKoerper(B, L, 6);
        Beschriftungen(B, L, 9, Round(B * 3 / 10), 7);
    }

    void Diode()
    {
        const Extended B = mm(0), L = mm(1), t = mm(2);
        Identitaet(QStringLiteral("D#"), Bt.ParamStr(4), 3);
        Anschluesse(t, L);
        KastenKoerper(B, L, 5);
        Beschriftung(Punkt(x0 + Round(B / 2 * 6 / 10), y0 - L / 2 * 9 / 10), Round(B * 6 / 10), QStringLiteral("D1"), 6,
                     TxtBezeichnung);
        // The band lies at 0.7 of the half length, spans the width less L/30 at each end, and is
        // L/15 thick in text colour index 6.
        const Extended y = y0 + L / 2 * 7 / 10;
        Strecke(Punkt(x0 - B / 2 + L / 30, y), Punkt(x0 + B / 2 - L / 30, y), btLine, ColorByIndex(Bt.ParamInt(6)),
                Round(L / 15));
    }

    void Bauteil(TBtStyle s)
    {
        switch (s) {
        case bsWiderstandLiegend: Widerstand(); break;
        case bsElkoKoaxial: Elko(); break;
        case bsKondensator: Kondensator(); break;
        case bsDiodeLiegend: Diode(); break;
        // Contour styles return here and are not marked as components.
        default: return;
        }
        // Runs only after every member exists, so the original and the connections are taken from
        // the finished group.
        Bt.istBauteil = true;
        Bt.OriginalMerken();
        Bt.UpdateAnschluesse();
    }
};

} // namespace

void TBt::Erzeugen()
{
    // A value that bypassed the dialog is brought into range, never drawn as it is.
    for (auto& p : ParamList)
        p->checkParam();
    SetStiftfarbe(clBlack);
    // Every old member is dropped and the connections are updated for the empty group before the
    // generator adds new ones.
    GruppenListe.clear();
    UpdateAnschluesse();
    TGenerator g(*this);
    if (istKontur(fStyle))
        g.Kontur(fStyle);
    else
        g.Bauteil(fStyle);
    // Raised after generation, so the listener sees the Typ that Farbcode set.
    if (fStyle == bsWiderstandLiegend && OnWertKorrigiert)
        OnWertKorrigiert(this);
}
