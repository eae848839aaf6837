/*
 * A rectangular cut object kept as four corner points. Every geometric operation (move, scale,
 * mirror, rotate) transforms each corner on its own. Painting, hit testing, the region and MaxRect
 * all use the axis-aligned bounds of the corners from GetTrennRect. A rotated cut is therefore
 * drawn and hit as its bounding box. The stream keeps only corners 0 and 2 and rebuilds the other
 * two on reading. The properties dialog sets the size by repeated scaling about the top-left
 * corner and then sets the position.
 */
#include "objects/Trenner.h"

#include "foundation/ColorDefs.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Plotfile.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Filer.h"
#include "objects/Zeichenkontext.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Static registration binds the class name "TTrenner" to its factory, so a stored object of that
// name can be created when read.
const TBauteilRegistrar RegisterTrenner(QStringLiteral("TTrenner"), CreateBauteilInstance<TTrenner>);

// The cut's normalized bounds, measured afresh for every scaling step.
TRect Gemessen(TTrenner& t)
{
    // This is re-measured on every call because each Strecken call changes the corners.
    TRect r = t.MaxRect();
    NormalizeRect(r);
    return r;
}

} // namespace

// The object kind is fixed to btTrenner at construction.
TTrenner::TTrenner() { fBauteilTyp = btTrenner; }

// No visibility test: a cut shows from both sides.
void TTrenner::Paint(TCanvas* aCanvas)
{
    // The caller's pen and brush are saved here and restored after the rectangle, so painting
    // leaves the canvas as it found it.
    const TPen altPen = aCanvas->Pen;
    const TBrush altBrush = aCanvas->Brush;
    TPen pen = altPen;
    TBrush brush;
    // Colours are chosen in priority order: selected gives ColorSelect for both pen and fill,
    // outline mode gives a black pen with white fill, and otherwise the light substrate pen colour
    // and brush come from the drawing context.
    if (GetMarkiert()) {
        pen.Color = ColorSelect;
        brush.Color = ColorSelect;
    } else if (fUmrissFlag) {
        pen.Color = clBlack;
        brush.Color = clWhite;
    } else {
        const TZeichenKontext& k = ZeichenKontext(aCanvas);
        pen.Color = k.BordLightPen.Color;
        brush = k.BordLightBrush;
    }
    pen.Width = 0;
    pen.Style = psSolid;
    aCanvas->Pen = pen;
    aCanvas->Brush = brush;
    // The bounding box of the corners is drawn, not the corner polygon.
    aCanvas->Rectangle(GetTrennRect());
    aCanvas->Pen = altPen;
    aCanvas->Brush = altBrush;
}

// The region is the bounding box mapped to device units.
QRegion TTrenner::Region(TCanvas* aCanvas) { return CreateRectRgn(aCanvas->Mapping.LPtoDP(GetTrennRect())); }

// The region is this very rectangle.
bool TTrenner::angeklickt(TPoint p, TCanvas* aCanvas)
{
    // The test runs in device units on the normalized rectangle, so p must be in device units too.
    TRect r = aCanvas->Mapping.LPtoDP(MaxRect());
    NormalizeRect(r);
    return PtInRect(r, p);
}

// The fill-bitmap corners stay: a cut carries no picture.
void TTrenner::verschieben(TPoint delta)
{
    // Only the four corners shift; nothing else of the object is moved here.
    for (TPoint& c : TrennPunkte)
        c = {c.X + delta.X, c.Y + delta.Y};
}

void TTrenner::GespeichertePunkte(TRect& r)
{
    TBauteil::GespeichertePunkte(r);
    // The qualified call adds the corners through this class's own BewegtePunkte, whatever a
    // further override might do.
    TTrenner::BewegtePunkte(r);
}

void TTrenner::BewegtePunkte(TRect& r)
{
    // IncludePoint widens r to take in each corner.
    for (const TPoint& c : TrennPunkte)
        IncludePoint(r, c);
}

TRect TTrenner::MaxRect() { return GetTrennRect(); }

void TTrenner::WriteToStream(TWriter& w)
{
    TBauteil::WriteToStream(w);
    // Only corners 0 and 2 are written, as opposite corners of the box.
    WriteRawPoint(w, TrennPunkte[0]);
    WriteRawPoint(w, TrennPunkte[2]);
}

// Only corners 0 and 2 are stored; a turned cut comes back as their box.
void TTrenner::ReadFromStream(TReader& r)
{
    TBauteil::ReadFromStream(r);
    const bool alt = istAltesFormat(r);
    const TPoint a = alt ? ReadRawPoint16(r) : ReadRawPoint(r);
    const TPoint b = alt ? ReadRawPoint16(r) : ReadRawPoint(r);
    // Corner 1 takes a's X with b's Y, and corner 3 takes b's X with a's Y, giving the
    // axis-aligned box spanned by a and b.
    TrennPunkte = {a, TPoint(a.X, b.Y), b, TPoint(b.X, a.Y)};
    // The name is cleared on every read.
    SetName(QString());
}

bool TTrenner::DoEigenschaftenDlg()
{
    // The dialog keeps the help topic of the one shown before.
    TPropScrollbox* zeilen = Default_Dlg ? NeueDlgZeilen(InfoString1(), Default_Dlg->HelpContext) : nullptr;
    if (!zeilen)
        return false;
    // The width before the dialog is taken once here. The height, by contrast, is measured when
    // anwenden runs.
    const int32_t breiteVorher = MaxRect().Width();
    // Sizes are shown as board units divided by 100 and multiplied back by 100 in anwenden.
    // Example: a width of 2540 shows as 25.4.
    Extended breite = breiteVorher / 100.0L;
    Extended hoehe = MaxRect().Height() / 100.0L;
    Extended x, y;
    zeilen->AddCaptionProp(Translate(QStringLiteral("Abmessungen")));
    TProp* zBreite = AddLaengenZeile(zeilen, Translate(QStringLiteral("Breite")), &breite);
    TProp* zHoehe = AddLaengenZeile(zeilen, Translate(QStringLiteral("Höhe")), &hoehe);
    const auto mitte = AddPositionsZeilen(zeilen, GetPosition(), x, y);
    AddExtraFields();
    // Any result other than 1 returns false with the cut untouched.
    if (Default_Dlg->ShowModal() != 1)
        return false;
    // Unlike a line, a cut's size is its whole rectangle. Repeating lets the
    // rounded corners settle on the wanted size.
    const auto anwenden = [&](TBauteil& b) {
        auto& t = static_cast<TTrenner&>(b);
        // The wanted sizes are clamped to the range 0 to MaxPlatinenMass.
        const Extended fW = std::clamp(breite * 100, 0.0L, Extended(MaxPlatinenMass));
        const Extended fH = std::clamp(hoehe * 100, 0.0L, Extended(MaxPlatinenMass));
        // Sizes at or below s = 2·fStiftBreite + 1 are not scaled, which keeps the divisor away
        // from zero. Example: fStiftBreite 10 gives s = 21.
        const int32_t s = 2 * fStiftBreite + 1;
        if (s < breiteVorher && fW > s)
            for (int i = 0; i < 6; ++i) {
                const TRect r = Gemessen(t);
                t.Strecken(r.TopLeft(), fW / r.Width(), 1);
            }
        // The height is scaled only when the current height exceeds s and the wanted height does
        // too.
        if (s < t.MaxRect().Height() && fH > s)
            for (int i = 0; i < 6; ++i) {
                const TRect r = Gemessen(t);
                t.Strecken(r.TopLeft(), 1, fH / r.Height());
            }
        // The position is set after both scalings, so the scaling does not move the final
        // position.
        t.SetPosition(PositionAusMM(x, y));
    };
    // The same anwenden is handed to BereichPruefen with this cut and the four dialog rows, then
    // applied to this cut directly.
    BereichPruefen({this}, {zBreite, zHoehe, mitte.first, mitte.second}, anwenden);
    anwenden(*this);
    return true;
}

// French shows the English name.
QString TTrenner::InfoString1()
{
    // Two texts are given, German and English.
    return SprachText(QStringLiteral("Trenner"), QStringLiteral("Split point"));
}

// The value is ignored: the milling flag is always cleared.
void TTrenner::SetFraesenFlag(bool) { fFraesen = false; }

// The fill-bitmap corners stay, as in every other change of a cut.
void TTrenner::Strecken(TPoint StreckPunkt, Extended fX, Extended fY)
{
    for (TPoint& c : TrennPunkte) {
        const TPoint alt = c;
        // Each corner is scaled from a copy of its old position into its own slot.
        ScalePointAbout(alt, StreckPunkt, c, fX, fY);
    }
}

void TTrenner::Spiegeln(TPoint UmPunkt, bool Horz)
{
    // Mirroring reflects one coordinate about UmPunkt. Example: UmPunkt.X 100 and corner X 130
    // give 70.
    for (TPoint& c : TrennPunkte)
        if (Horz)
            c.X = 2 * UmPunkt.X - c.X;
        else
            c.Y = 2 * UmPunkt.Y - c.Y;
}

void TTrenner::DreheUm(TPoint dp, Extended w)
{
    for (TPoint& c : TrennPunkte) {
        const TPoint alt = c;
        // The angle is narrowed to double for RotatePoint.
        RotatePoint(alt, dp, c, double(w));
    }
}

// A selected cut answers false.
bool TTrenner::KannsteFreiRotieren() { return !GetMarkiert(); }

// The closed outline, milled as one path.
void TTrenner::Plot(TPlotFile& PF)
{
    // The path starts at corner 0, runs through corners 1, 2 and 3, and returns to 0, closing the
    // outline.
    const TPoint start = BoardToHPGL(TrennPunkte[0]);
    PF.MoveTo(start.X, start.Y);
    for (int i : {1, 2, 3, 0}) {
        const TPoint p = BoardToHPGL(TrennPunkte[size_t(i)]);
        PF.LineTo(p.X, p.Y);
    }
}

TRect TTrenner::GetTrennRect()
{
    // The rectangle starts inverted so the first corner sets all four edges. With four corners the
    // result always holds them all.
    TRect r(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min());
    for (const TPoint& c : TrennPunkte)
        IncludePoint(r, c);
    return r;
}

void TTrenner::SetTrennRect(TRect aRect)
{
    // Normalizing first makes corner 0 the top-left and corner 2 the bottom-right.
    NormalizeRect(aRect);
    TrennPunkte = {aRect.TopLeft(), TPoint(aRect.Right, aRect.Top), aRect.BottomRight(),
                   TPoint(aRect.Left, aRect.Bottom)};
}

TZiehRichtung TTrenner::ZiehRichtung(TPoint p, TCanvas* aCanvas)
{
    const TRect r = MaxRect();
    TPoint c;
    // The centre is found in board units and mapped to device units to compare with p.
    MidPoint(r.TopLeft(), r.BottomRight(), c);
    c = aCanvas->Mapping.LPtoDP(c);
    // The differences are computed in 64 bits so subtracting extreme 32-bit coordinates cannot
    // overflow.
    const int64_t dx = int64_t(p.X) - c.X, dy = int64_t(p.Y) - c.Y;
    // Horizontal wins only when strictly larger. Example: dx = 5, dy = -5 is a tie and gives
    // zrOben, because dy is not positive.
    if (std::abs(dy) < std::abs(dx))
        return dx > 0 ? zrRechts : zrLinks;
    return dy > 0 ? zrUnten : zrOben;
}
