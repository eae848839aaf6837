// The text label: its frame, layout, drawing, hit test and geometry.
#include "objects/TextLabel.h"

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/Zeichenkontext.h"

#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace {

constexpr Extended Pi = std::numbers::pi_v<long double>;
// Shear and scale stay inside the 16.16 range, so a flat frame cannot wrap
// them round to the other sign.
constexpr Extended MatrixGrenze = 32767;

const TBauteilRegistrar RegisterTextLabel(QStringLiteral("TTextLabel"), CreateBauteilInstance<TTextLabel>);

// Components fill their labels through this.
const bool TextLabelZugriff = [] {
    MemberAccess.FuelleTextLabel = [](TBauteil& label, TCanvas* aCanvas, const TLabelIdentity& identity) {
        if (auto* t = dynamic_cast<TTextLabel*>(&label))
            t->SetzeIdentitaet(aCanvas, identity);
    };
    return true;
}();

TPoint Versetzt(TPoint p, Extended dx, Extended dy) { return {Round(p.X + dx), Round(p.Y + dy)}; }

TPoint Gedreht(TPoint p, TPoint centre, Extended w)
{
    TPoint out;
    RotatePoint(p, centre, out, double(w));
    return out;
}

TPoint Gestreckt(TPoint p, TPoint centre, Extended fX, Extended fY)
{
    TPoint out;
    ScalePointAbout(p, centre, out, fX, fY);
    return out;
}

} // namespace

TCanvas& MeasureCanvas()
{
    if (MeasurePaintBox)
        return MeasurePaintBox->Canvas;
    // Without a main window (tools, tests) the labels keep one of their own.
    static TMeasurePaintBox* const own = new TMeasurePaintBox;
    return own->Canvas;
}

TTextLabel::TTextLabel()
{
    fBauteilTyp = btText;
    fStiftBreite = 25;
    fStiftFarbe = clBlack;
    fBrushFarbe = 0x808080;
    fFuellenFlag = true;
    DefinitionString = QStringLiteral("Label");
    TextFont.Name = QStringLiteral("Tahoma");
    TextFont.Height = -12;
    Genauigkeit = 0.2;
}

TTextLabel::~TTextLabel() = default;

TCanvas& TTextLabel::MessCanvas() const
{
    TCanvas& canvas = MeasureCanvas();
    canvas.Font = TextFont;
    return canvas;
}

// ---- Text and layout -------------------------------------------------------------

QString TTextLabel::TextString() const
{
    QString s = DefinitionString;
    if (s.contains(QLatin1Char('<')))
        s = TextVars.Replace(s);
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

int32_t TTextLabel::MyTextWidth(TCanvas& TheCanvas, const QString& aWideString) const
{
    int32_t w = DCTextWidth(TheCanvas, aWideString.isEmpty() ? QStringLiteral("A") : aWideString);
    if (TheCanvas.Font.Style & fsItalic)
        w += DCTextWidth(TheCanvas, QStringLiteral("W")) / 2;
    return w;
}

void TTextLabel::berechneTextBreite(TCanvas* aCanvas)
{
    const TFont saved = aCanvas->Font;
    aCanvas->Font = TextFont;
    aCanvas->Font.Height = saved.Height;
    TextBreite = DCTextWidth(*aCanvas, TextString());
    // Bold and slanted faces reach beyond their advance.
    if (TextFont.Style & (fsBold | fsItalic))
        TextBreite += DCTextWidth(*aCanvas, QStringLiteral("b")) / 5;
    aCanvas->Font = saved;
}

TPoint TTextLabel::AndereEcke(TPoint aPoint, TCanvas* aCanvas) const
{
    return Gedreht(Versetzt(aPoint, TextBreite, aCanvas->Font.Height), aPoint, TextWinkel);
}

void TTextLabel::InitTextPunkte(TCanvas* aCanvas)
{
    if (TextPunkt[2] != TextPunkt[0])
        return;
    aCanvas->Font.Height = GetTexthoehe();
    berechneTextBreite(aCanvas);
    if (andereEckeFlag) {
        // Anchored at the far corner and turned round, so the text is not upside down.
        TextPunkt[0] = AndereEcke(TextPunkt[0], aCanvas);
        TextWinkel += TextWinkel >= 0 ? -Pi : Pi;
    }
    const TPoint p0 = TextPunkt[0];
    const Extended w = TextBreite, h = GetTexthoehe();
    TextPunkt[1] = Gedreht(Versetzt(p0, w, 0), p0, TextWinkel);
    TextPunkt[2] = Gedreht(Versetzt(p0, w, h), p0, TextWinkel);
    TextPunkt[3] = Gedreht(Versetzt(p0, 0, h), p0, TextWinkel);
}

int32_t TTextLabel::CalcFontHeight() const
{
    const Extended a = AngleBetween(TextPunkt[3], TextPunkt[2], TextPunkt[3], TextPunkt[0]);
    const Extended d = PointDistance(TextPunkt[0], TextPunkt[3]);
    const int32_t h = Round(-std::fabs(d * std::sin(a)));
    return h == 0 ? 1 : h;
}

TMat2 TTextLabel::GetMatrix(bool mirrored)
{
    TCanvas& mess = MeasureCanvas();
    const Extended W = std::max(1, MyTextWidth(mess, TextString()));
    const Extended top = PointDistance(TextPunkt[3], TextPunkt[2]);
    const Extended m11 = (top / W) / (CalcFontHeight() / 100.0L);
    Extended b = AngleBetween(TextPunkt[3], TextPunkt[2], TextPunkt[3], TextPunkt[0]);
    if (mirrored)
        b = -b;
    Extended shear = 0.001L;
    const Extended s = std::sin(b);
    if (std::fabs(s) < 1e-12L) {
        // A frame without height is laid out again at the next drawing.
        if (TextPunkt[2].X == TextPunkt[0].X || TextPunkt[2].Y == TextPunkt[0].Y)
            TextPunkt[2] = TextPunkt[0];
    } else {
        shear = -std::cos(b) / s;
    }
    // Only a shear too small to tell from none is replaced; its sign stays.
    if (std::fabs(shear) < 0.001L)
        shear = 0.001L;
    TMat2 m;
    m.eM11 = FloatToFixed(double(std::clamp(m11, -MatrixGrenze, MatrixGrenze)));
    m.eM12 = FloatToFixed(0);
    m.eM21 = FloatToFixed(double(std::clamp(shear, -MatrixGrenze, MatrixGrenze)));
    m.eM22 = FloatToFixed(1);
    return m;
}

void TTextLabel::Vermessen(const QString& text)
{
    TCanvas& mess = MeasureCanvas();
    Zeichen = text.toStdU32String();
    Anfaenge.clear();
    Anfaenge.reserve(Zeichen.size() + 1);
    Anfaenge.push_back(0);
    std::unordered_map<char32_t, int32_t> breiten;
    int32_t x = 0;
    for (const char32_t ch : Zeichen) {
        auto [it, neu] = breiten.try_emplace(ch);
        if (neu)
            it->second = DCTextWidth(mess, QString::fromUcs4(&ch, 1));
        x += it->second;
        Anfaenge.push_back(x);
    }
}


namespace {
// The first index in [von, bis) whose character no longer passes gilt, for a
// gilt that holds for a leading run of indices only (a binary search).
template <class Test>
size_t ErsteOhne(size_t von, size_t bis, Test gilt)
{
    while (von < bis) {
        const size_t mitte = von + (bis - von) / 2;
        if (gilt(mitte))
            von = mitte + 1;
        else
            bis = mitte;
    }
    return von;
}
} // namespace

void TTextLabel::getCharPositions(TCanvas* aCanvas)
{
    const bool mirrored = LoetSeiteDarstellen(ZeichenKontext(aCanvas));
    const TPoint O = mirrored ? TextPunkt[0] : TextPunkt[3];
    const Extended b = PointAngle(TextPunkt[0], TextPunkt[1]);
    const Extended g = aCanvas->GetTextMetrics().Descent;
    const Extended X = Anfaenge.back();
    const Extended c = AngleBetween(TextPunkt[3], TextPunkt[2], TextPunkt[3], TextPunkt[0]);
    const Extended sh = std::tan((mirrored ? -c : c) - Pi / 2);
    const Extended e = std::fabs(X) <= 1e-12L ? 1 : PointDistance(TextPunkt[3], TextPunkt[2]) / X;
    const Extended sinB = std::sin(b), cosB = std::cos(b);
    const Extended side = mirrored ? 1 : -1;  // the baseline lies g towards the text's top
    const Extended x0 = O.X + side * g * sinB, y0 = O.Y + side * g * cosB;
    // The stretch of the baseline the canvas shows, widened by a character's
    // height both ways for sheared and slanted outlines.
    const TRect sicht = aCanvas->ClipRect();
    const Extended h = std::fabs(Extended(aCanvas->Font.Height));
    const Extended rand = h * (2 + std::fabs(sh));
    Extended von = 0, bis = -1;
    if (sicht.Right > sicht.Left && sicht.Bottom > sicht.Top) {
        von = std::numeric_limits<Extended>::max();
        bis = std::numeric_limits<Extended>::lowest();
        for (const TPoint& p : {TPoint{sicht.Left, sicht.Top}, TPoint{sicht.Right, sicht.Top},
                                TPoint{sicht.Left, sicht.Bottom}, TPoint{sicht.Right, sicht.Bottom}}) {
            const Extended t = (p.X - x0) * cosB - (p.Y - y0) * sinB;
            von = std::min(von, t - rand);
            bis = std::max(bis, t + rand);
        }
    }
    // Characters from the first that ends after von to the last that starts before bis.
    const auto t = [&](size_t i) { return e * Anfaenge[i] - g * sh; };
    const size_t erstes = ErsteOhne(0, Zeichen.size(), [&](size_t i) { return t(i + 1) < von; });
    const size_t ende = ErsteOhne(erstes, Zeichen.size(), [&](size_t i) { return t(i) <= bis; });
    CPos.clear();
    CZeichen.clear();
    Laeufe.clear();
    // Pixels of the canvas per board unit along the text and across it.
    const QTransform abbildung = aCanvas->Mapping.Transform();
    const auto pixel = [&abbildung](Extended dx, Extended dy) {
        const QPointF d = abbildung.map(QPointF(double(dx), double(dy))) - abbildung.map(QPointF(0, 0));
        return Extended(std::hypot(d.x(), d.y()));
    };
    const Extended laengs = pixel(cosB, -sinB) * e;
    const auto lauf = [this](size_t a, size_t z) {
        if (!Laeufe.empty() && Laeufe.back().second == a)
            Laeufe.back().second = z;
        else
            Laeufe.emplace_back(a, z);
    };
    if (h * pixel(sinB, cosB) < 1) {
        if (erstes < ende)
            lauf(erstes, ende);
        return;
    }
    // Steps of at least a pixel (or a character as wide): however many
    // characters a label squeezes into its frame, a drawing costs what the
    // canvas shows.
    for (size_t i = erstes; i < ende;) {
        // The first character that starts a pixel or more after this one.
        const size_t j = ErsteOhne(i + 1, ende + 1, [&](size_t k) { return (Anfaenge[k] - Anfaenge[i]) * laengs < 1; });
        if (j == i + 1) {
            CZeichen.push_back(i);
            CPos.emplace_back(Round(x0 + t(i) * cosB), Round(y0 - t(i) * sinB));
            ++i;
        } else {
            const size_t z = std::min(j - 1, ende);
            lauf(i, z);
            i = z;
        }
    }
}

std::array<TPoint, 4> TTextLabel::Kasten(size_t von, size_t bis) const
{
    const Extended X = Anfaenge.back();
    const auto anteil = [&](size_t i) { return X > 0 ? Anfaenge[i] / X : 0; };
    const auto auf = [](TPoint a, TPoint b, Extended s) {
        return TPoint{Round(a.X + (b.X - a.X) * s), Round(a.Y + (b.Y - a.Y) * s)};
    };
    const Extended s0 = anteil(von), s1 = anteil(bis);
    return {auf(TextPunkt[0], TextPunkt[1], s0), auf(TextPunkt[0], TextPunkt[1], s1),
            auf(TextPunkt[3], TextPunkt[2], s1), auf(TextPunkt[3], TextPunkt[2], s0)};
}

void TTextLabel::RecalcWidth(TCanvas* aCanvas)
{
    if (aCanvas) {
        const Extended r = AltWidth == 0 ? 1 : Extended(MyTextWidth(*aCanvas, TextString())) / AltWidth;
        TextPunkt[2] = Gestreckt(TextPunkt[2], TextPunkt[3], r, r);
        TextPunkt[1] = Gestreckt(TextPunkt[1], TextPunkt[0], r, r);
    }
    GlyphBerechnen = true;
}

void TTextLabel::FuelleVariablen(TCanvas* aCanvas, const std::vector<std::pair<QString, QString>>& vars)
{
    TCanvas& mess = MessCanvas();
    if (aCanvas)
        AltWidth = MyTextWidth(mess, TextString());
    TextVars.Empty(true);
    for (const auto& [name, content] : vars)
        TextVars.Fill(name, content);
    if (aCanvas)
        RecalcWidth(&mess);
}

void TTextLabel::SetzeIdentitaet(TCanvas* aCanvas, const TLabelIdentity& identity)
{
    BtTyp = identity.BtTyp;
    BtBeschreibungW = identity.BtBeschreibungW;
    BtKennung = identity.BtKennung;
    BtName = identity.BtName;
    FuelleVariablen(aCanvas, identity.Vars);
}

// ---- Drawing ---------------------------------------------------------------------

void TTextLabel::Paint(TCanvas* aCanvas)
{
    TCanvas& mess = MessCanvas();
    mess.Font.Height = -100;
    mess.Mapping.SetMapMode(MM_TEXT);
    InitTextPunkte(aCanvas);
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    const bool durch = scheintDurch(k);
    if ((!istSichtbar(k) && !durch) || !fVisible || !k.Sicht().po_Texte)
        return;
    const TColor textColor = GetMarkiert() ? ColorSelect : fUmrissFlag ? clBlack : fStiftFarbe;
    aCanvas->Pen.Width = 0;
    aCanvas->Pen.Style = psSolid;
    aCanvas->Brush.Style = bsSolid;
    if (Fuellen(k) && !durch) {
        aCanvas->Pen.Color = fBrushFarbe;
        aCanvas->Brush.Color = fBrushFarbe;
        aCanvas->Polygon(TextPunkt);
    }
    aCanvas->Pen.Color = textColor;
    aCanvas->Brush.Color = textColor;
    setDurchscheinen(aCanvas);
    aCanvas->Font = TextFont;
    aCanvas->Font.Height = CalcFontHeight();
    // The shear of the outlines depends on the side they are drawn for.
    const bool mirrored = LoetSeiteDarstellen(k);
    const QString text = TextString();
    if (text != TextStringAlt || GlyphBerechnen || mirrored != GlyphenGespiegelt) {
        TextStringAlt = text;
        GlyphenGespiegelt = mirrored;
        Vermessen(text);
        Glyphs.Neu(GetMatrix(mirrored));
        GlyphBerechnen = false;
    }
    getCharPositions(aCanvas);
    ZeichneGlyphen(aCanvas, mirrored);
    resetDurchscheinen(aCanvas);
    if (TextFont.Style & fsStrikeOut) {
        aCanvas->Pen.Width = Round(PointDistance(TextPunkt[0], TextPunkt[3]) / 20);
        TPoint von, bis;
        MidPoint(TextPunkt[0], TextPunkt[3], von);
        MidPoint(TextPunkt[1], TextPunkt[2], bis);
        aCanvas->MoveTo(von.X, von.Y);
        aCanvas->LineTo(bis.X, bis.Y);
    }
    if (TextFont.Style & fsUnderline)
        Unterstreichen(aCanvas);
}

// The line under the text, where the font puts it, as thick as the
// strike-out line.
void TTextLabel::Unterstreichen(TCanvas* aCanvas) const
{
    QFont font = BaseFont(TextFont);
    font.setPixelSize(1000);
    const QFontMetricsF m(font);
    const Extended anteil = std::clamp((m.ascent() + m.underlinePos()) / m.height(), 0.5, 1.0);
    const auto auf = [anteil](TPoint a, TPoint b) {
        return TPoint{Round(a.X + (b.X - a.X) * anteil), Round(a.Y + (b.Y - a.Y) * anteil)};
    };
    const TPoint von = auf(TextPunkt[0], TextPunkt[3]);
    const TPoint bis = auf(TextPunkt[1], TextPunkt[2]);
    aCanvas->Pen.Width = Round(PointDistance(TextPunkt[0], TextPunkt[3]) / 20);
    aCanvas->MoveTo(von.X, von.Y);
    aCanvas->LineTo(bis.X, bis.Y);
}

// Anti-aliased straight into the canvas (no scratch picture, so a large
// label at a high zoom costs nothing beyond the area being painted).
void TTextLabel::ZeichneGlyphen(TCanvas* aCanvas, bool mirrored)
{
    const Extended a = PointAngle(TextPunkt[0], TextPunkt[1]);
    FontFaktor = CalcFontHeight() / 100.0L;
    const bool smooth = SmoothFonts && !aCanvas->IsPrinter();
    // Marks that take no room have no run of their own to cover.
    for (const auto& [von, bis] : Laeufe)
        if (Anfaenge[bis] > Anfaenge[von])
            aCanvas->Polygon(Kasten(von, bis));
    for (size_t i = 0; i < CPos.size(); ++i) {
        TGlyph& glyph = Glyphs.Glyph(Zeichen[CZeichen[i]]);
        if (smooth)
            glyph.PaintSmooth(aCanvas, CPos[i], FontFaktor, a, mirrored, aCanvas->Pen.Color);
        else
            glyph.PaintToCanvas(aCanvas, CPos[i], FontFaktor, a, mirrored);
    }
}

void TTextLabel::setDurchscheinen(TCanvas* aCanvas)
{
    if (fKupferFlag || !scheintDurch(ZeichenKontext(aCanvas)))
        return;
    if (fUmrissFlag) {
        aCanvas->Brush.Color = XRayPenBW;
        aCanvas->Pen.Color = XRayBrushBW;
    } else {
        aCanvas->Brush.Color = 0x9F9F9F;
        aCanvas->Pen.Color = 0x9F9F9F;
    }
}

// ---- Hit test and bounds ---------------------------------------------------------

QRegion TTextLabel::Region(TCanvas* aCanvas) { return aCanvas->Mapping.PolygonRgn(TextPunkt, WINDING); }

bool TTextLabel::angeklickt(TPoint p, TCanvas* aCanvas)
{
    if (!istSichtbar() && !scheintDurch())
        return false;
    aCanvas->Font.Height = GetTexthoehe();
    // The frame's corners answer; the width is measured again where a frame
    // is laid out, so measuring it at every question only cost the time.
    TRect r = aCanvas->Mapping.LPtoDP(MaxRect());
    NormalizeRect(r);
    if (!PtInRect(r, p))
        return false;
    return PtInRegion(Region(aCanvas), p);
}

TRect TTextLabel::MaxRect()
{
    TRect r(TextPunkt[0], TextPunkt[0]);
    for (const TPoint& c : TextPunkt)
        IncludePoint(r, c);
    return r;
}

TRect TTextLabel::ClickRect(TCanvas*)
{
    TRect r;
    InflatedRect(MaxRect(), 100, r);
    return r;
}

// ---- Geometry --------------------------------------------------------------------

void TTextLabel::verschieben(TPoint delta)
{
    for (TPoint& c : TextPunkt)
        c = {c.X + delta.X, c.Y + delta.Y};
    if (HasteOriginal)
        for (TPoint& c : OriginalPunkt)
            c = {c.X + delta.X, c.Y + delta.Y};
}

// The kept corners stay where they were unless kept now, but the record
// keeps them.
void TTextLabel::GespeichertePunkte(TRect& r)
{
    TBauteil::GespeichertePunkte(r);
    for (const TPoint& c : TextPunkt)
        IncludePoint(r, c);
    for (const TPoint& c : OriginalPunkt)
        IncludePoint(r, c);
}

void TTextLabel::BewegtePunkte(TRect& r)
{
    for (const TPoint& c : TextPunkt)
        IncludePoint(r, c);
    if (HasteOriginal)
        for (const TPoint& c : OriginalPunkt)
            IncludePoint(r, c);
}

// A label without kept corners has nothing to turn from and stays put.
void TTextLabel::DreheAuf(TDraht* d1, TDraht* d2, TDraht*, double w)
{
    if (!HasteOriginal || !d1 || !d2 || !d1->OriginalListe || !d2->OriginalListe)
        return;
    const TPunktListe& kept1 = *d1->OriginalListe;
    const TPunktListe& kept2 = *d2->OriginalListe;
    if (kept1.Count() < 2 || kept2.Count() < 2 || d1->PunktListe.Count() < 1)
        return;
    const TPoint p1 = *kept1[kept1.Count() - 2], p2 = *kept2[kept2.Count() - 2];
    if (p1 == p2)
        return;
    const Extended delta = w - PointAngle(p1, p2);
    TextWinkel = OriginalWinkel + delta;
    andereEckeFlag = (TextWinkel > Pi / 2 && TextWinkel < 3 * Pi / 2) || TextWinkel < -Pi / 2;
    const TPoint Q1 = *kept1.Last(), B1 = *d1->PunktListe.Last();
    for (size_t i = 0; i < TextPunkt.size(); ++i)
        TextPunkt[i] = Versetzt(Gedreht(OriginalPunkt[i], Q1, delta), Extended(B1.X) - Q1.X, Extended(B1.Y) - Q1.Y);
    GlyphBerechnen = true;
}

void TTextLabel::OriginalMerken()
{
    if (HasteOriginal)
        OriginalVergessen();
    HasteOriginal = true;
    OriginalPunkt = TextPunkt;
    OriginalWinkel = TextWinkel;
}

void TTextLabel::OriginalVergessen() { HasteOriginal = false; }

void TTextLabel::Strecken(TPoint StreckPunkt, Extended fX, Extended fY)
{
    TBauteil::Strecken(StreckPunkt, fX, fY);
    for (TPoint& c : TextPunkt)
        c = Gestreckt(c, StreckPunkt, fX, fY);
    // A uniform scale keeps the glyphs' proportions.
    if (fX != fY)
        GlyphBerechnen = true;
}

void TTextLabel::Spiegeln(TPoint UmPunkt, bool Horz)
{
    if (Horz) {
        hSpiegeln = !hSpiegeln;
        for (TPoint& c : TextPunkt)
            c.X = Round(2.0L * UmPunkt.X - c.X);
        std::swap(TextPunkt[0], TextPunkt[1]);
        std::swap(TextPunkt[2], TextPunkt[3]);
    } else {
        vSpiegeln = !vSpiegeln;
        for (TPoint& c : TextPunkt)
            c.Y = Round(2.0L * UmPunkt.Y - c.Y);
        std::swap(TextPunkt[0], TextPunkt[3]);
        std::swap(TextPunkt[1], TextPunkt[2]);
    }
    GlyphBerechnen = true;
}

void TTextLabel::DreheUm(TPoint dp, Extended w)
{
    for (TPoint& c : TextPunkt)
        c = Gedreht(c, dp, w);
    GlyphBerechnen = true;
}

// A text is never milled nor copper.
void TTextLabel::SetFraesenFlag(bool) { TBauteil::SetFraesenFlag(false); }
void TTextLabel::SetKupferFlag(bool) { TBauteil::SetKupferFlag(false); }

// ---- Texts -------------------------------------------------------------------------

QString TTextLabel::InfoString1() { return Translate(QStringLiteral("Text")); }

QString TTextLabel::InfoString2() { return "\"" + TextString() + "\""; }
