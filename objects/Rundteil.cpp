/*
 * Implements the disc shared by pads and drill holes: a centre M and a diameter DM in millimetres,
 * with the radius in board units derived from DM on every call. Moving, turning and scaling act on
 * M, and only an even scale changes DM; reading checks DM before it is used. The colour, fill,
 * bitmap, smoothing and milling setters are overridden to fixed values or to nothing, so the
 * constructor assigns colours to the fields directly. Free helpers draw the rubber circle while
 * placing, mirror a centre and size point, and format numbers in general form.
 */
#include "objects/Rundteil.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "platform/Canvas.h"

#include <QtCore/QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

TPoint Plus(TPoint a, TPoint b) { return {WrapAdd(a.X, b.X), WrapAdd(a.Y, b.Y)}; }
TPoint Minus(TPoint a, TPoint b) { return {WrapSub(a.X, b.X), WrapSub(a.Y, b.Y)}; }

// The second-to-last vertex of a vertex list, or none for a shorter list.
const TPoint* VorletzterPunkt(const TPunktListe* liste)
{
    return liste && liste->Count() >= 2 ? (*liste)[liste->Count() - 2] : nullptr;
}

// The mirror image 2 * achse - wert: wert 30 about achse 100 gives 170.
int32_t Spiegelwert(int32_t wert, int32_t achse) { return WrapSub(WrapAdd(achse, achse), wert); }

} // namespace

TRundteil::TRundteil(TBauteilTyp kind)
{
    fBauteilTyp = kind;
    SetStiftBreite(25);
    // The colour setters refuse every request, the constructor's too.
    fStiftFarbe = clBlack;
    fBrushFarbe = clGray;
    SetFuellenFlag(true);
    SetGlaetten(false);
}

// DM is in millimetres and the radius has DM * 50 board units, so the default 2.0 mm gives 100.
int32_t TRundteil::Radius() const { return Round(Extended(DM) * 100 / 2); }

QRegion TRundteil::Region(TCanvas* aCanvas)
{
    TRect r = aCanvas->Mapping.LPtoDP(MaxRect());
    NormalizeRect(r);
    // RegionRand is added on every side after mapping, so the margin is in device pixels whatever
    // the zoom.
    InflateRect(r, RegionRand, RegionRand);
    return CreateEllipticRgn(r);
}

// Only what is seen is hit; the pen's half width counts as part of the disc.
bool TRundteil::angeklickt(TPoint p, TCanvas* aCanvas)
{
    if (!istSichtbar(ZeichenKontext(aCanvas)))
        return false;
    // The cheap box test in device pixels comes first; only points inside it pay for the distance,
    // measured in board units after mapping back. With pen 25 and radius 100, a click counts up to
    // 112 units from M, as 25 / 2 is integer division.
    TRect klick = aCanvas->Mapping.LPtoDP(ClickRect(aCanvas));
    NormalizeRect(klick);
    if (!PtInRect(klick, p))
        return false;
    return PointDistance(aCanvas->Mapping.DPtoLP(p), M) <= fStiftBreite / 2 + Radius();
}

void TRundteil::verschieben(TPoint delta) { M = Plus(M, delta); }

void TRundteil::GespeichertePunkte(TRect& r)
{
    TBauteil::GespeichertePunkte(r);
    IncludePoint(r, M);
}

void TRundteil::BewegtePunkte(TRect& r) { IncludePoint(r, M); }

TRect TRundteil::MaxRect()
{
    const int32_t r = Radius();
    return {WrapSub(M.X, r), WrapSub(M.Y, r), WrapAdd(M.X, r), WrapAdd(M.Y, r)};
}

void TRundteil::WriteToStream(TWriter& w)
{
    TBauteil::WriteToStream(w);
    w.WriteFloat(DM);
    w.WriteInteger(M.X);
    w.WriteInteger(M.Y);
}

void TRundteil::ReadFromStream(TReader& r)
{
    TBauteil::ReadFromStream(r);
    DM = double(r.ReadFloat());
    // The negated test also rejects NaN, which fails DM >= 0. A diameter whose hundredths fall
    // outside the coordinate range is refused as well, before the centre is read.
    if (!(DM >= 0) || !imKoordinatenbereich(DM * 100))
        InvalidValueError();
    M.X = ReadKoordinate(r);
    M.Y = ReadKoordinate(r);
}

// The rubber circle while the object is placed; drawn twice it is gone.
void TRundteil::DoTempDraw(TCanvas* aCanvas, TPoint p)
{
    // While HasteTemp is set, the radius comes from the stored TempPoint.Y, otherwise from p.
    ZeichneGummikreis(aCanvas, M, SP, HasteTemp ? TempPoint.Y : p.Y, fStiftBreite);
}

// As the body of a two-pole component: the kept centre turns about the kept
// end of lead d1 and goes with that end to where it lies now. Without a kept
// centre (after any load, undo or paste) or kept leads nothing moves.
void TRundteil::DreheAuf(TDraht* d1, TDraht* d2, TDraht* aktDraht, double w)
{
    // Needs a kept centre, both leads and at least one current point on d1. Both kept lists must
    // hold two points, and equal second-to-last points give no direction to measure an angle from.
    if (!HasteOriginal || !d1 || !d2 || d1->PunktListe.Count() == 0)
        return;
    const TPoint* O1 = VorletzterPunkt(d1->OriginalListe.get());
    const TPoint* O2 = VorletzterPunkt(d2->OriginalListe.get());
    if (!O1 || !O2 || *O1 == *O2)
        return;
    const TPoint Q1 = *d1->OriginalListe->Last();
    const TPoint B1 = *d1->PunktListe.Last();
    TPoint gedreht;
    // The turn is the new angle w less the angle the two kept inner points had. MOrg turns about
    // Q1 by that amount and is then shifted by B1 - Q1, the distance the kept end of d1 has moved.
    RotatePoint(MOrg, Q1, gedreht, w - PointAngle(*O1, *O2));
    M = Minus(Plus(B1, gedreht), Q1);
}

void TRundteil::OriginalMerken()
{
    MOrg = M;
    HasteOriginal = true;
}

void TRundteil::OriginalVergessen() { HasteOriginal = false; }

// These overrides keep fill on and milling and smoothing off, and ignore colours and bitmaps,
// whatever the caller asks; a bitmap load only clears the bitmap flag.
void TRundteil::SetFuellenFlag(bool) { TBauteil::SetFuellenFlag(true); }
void TRundteil::SetStiftfarbe(TColor) {}
void TRundteil::SetBrushfarbe(TColor) {}
void TRundteil::SetFraesenFlag(bool) { TBauteil::SetFraesenFlag(false); }
void TRundteil::SetBtmap(TBitmap*) {}
TBitmap* TRundteil::GetBtmap() { return nullptr; }
void TRundteil::SetGlaetten(bool) { TBauteil::SetGlaetten(false); }
void TRundteil::LoadFuellBitmap(const QString&) { SetHasteBitmap(false); }

// Only an even scale keeps the disc round, so only then the diameter follows.
void TRundteil::Strecken(TPoint StreckPunkt, Extended fX, Extended fY)
{
    const TPoint alt = M;
    ScalePointAbout(alt, StreckPunkt, M, fX, fY);
    // Example: DM 1.23 scaled by 1.1 gives 135.3 hundredths, rounded to 135, so 1.35 mm.
    if (fX == fY)
        DM = double(Extended(Round(fX * DM * 100)) / 100);
}

void TRundteil::Spiegeln(TPoint UmPunkt, bool Horz) { SpiegleMitte(M, SP, UmPunkt, Horz); }

void TRundteil::DreheUm(TPoint dp, Extended w)
{
    const TPoint alt = M;
    RotatePoint(alt, dp, M, double(w));
}

void TRundteil::ZeichneScheibe(TCanvas* aCanvas)
{
    const int32_t r = Radius();
    aCanvas->Ellipse(M.X - r, M.Y - r, M.X + r, M.Y + r);
}

bool TRundteil::DurchmesserDlg(int32_t helpContext, bool mitName, bool aufHundertstel)
{
    if (!Default_Dlg)
        return false;
    TPropScrollbox* zeilen = Default_Dlg->PropScrollBox;
    // The shared dialog's rows are cleared and refilled on every call, and its title and help
    // context are set afresh.
    zeilen->ClearProps();
    Default_Dlg->setWindowTitle(InfoString1());
    Default_Dlg->HelpContext = helpContext;
    if (mitName)
        zeilen->AddEditPropW(Translate(QStringLiteral("Name")), &fName, 0, 180);
    // Diameter and position are edited in copies; a cancelled dialog returns false and leaves DM
    // and M unchanged.
    Extended dm = DM;
    AddLaengenZeile(zeilen, Translate(QStringLiteral("Durchmesser")), &dm);
    Extended x = 0, y = 0;
    const auto mitte = AddPositionsZeilen(zeilen, GetPosition(), x, y);
    AddExtraFields();
    if (Default_Dlg->ShowModal() != 1)
        return false;
    if (aufHundertstel)
        dm = Extended(Round(dm * 100)) / 100;
    DM = double(std::clamp(dm, 0.1L, 50.0L));
    PositionAnwenden(*this, mitte, x, y);
    return true;
}

int32_t ZeichneGummikreis(TCanvas* aCanvas, TPoint m, TPoint& sp, int32_t y, int16_t stiftBreite)
{
    // A size point above m is reflected below it; one closer than a pen width is then pushed to
    // m.Y + stiftBreite. Example: m.Y 1000 and sp.Y 990 give 1010, and as 10 < 25 it ends at 1025.
    if (sp.Y < m.Y)
        sp.Y = WrapAdd(m.Y, std::abs(WrapSub(sp.Y, m.Y)));
    if (std::abs(int64_t(m.Y) - sp.Y) < stiftBreite)
        sp.Y = WrapAdd(m.Y, stiftBreite);
    // The radius follows y alone, not sp; after the draw the pen mode goes back to pmCopy and sp
    // is put in m's column.
    const int32_t r = WrapSub(y, m.Y);
    aCanvas->Pen.Color = clBlack;
    aCanvas->Pen.Width = stiftBreite;
    aCanvas->Pen.Mode = pmNotXor;
    aCanvas->Brush.Style = bsClear;
    aCanvas->Ellipse(m.X - r, m.Y - r, m.X + r, m.Y + r);
    aCanvas->Pen.Mode = pmCopy;
    sp.X = m.X;
    return r;
}

void SpiegleMitte(TPoint& m, TPoint& sp, TPoint um, bool horz)
{
    if (horz) {
        m.X = Spiegelwert(m.X, um.X);
        sp.X = Spiegelwert(sp.X, um.X);
    } else {
        m.Y = Spiegelwert(m.Y, um.Y);
        sp.Y = Spiegelwert(sp.Y, um.Y);
    }
}

// Rounds the decimal digits half away from zero, as the class library's
// number formatting does.
QString FloatToStrGeneral(Extended value, int digits)
{
    // Zero and non-finite values give "0"; otherwise the digits come from |value| and the sign is
    // added at the end.
    if (value == 0 || !std::isfinite(double(value)))
        return QStringLiteral("0");
    char text[48];
    // Seventeen digits after the point give eighteen significant digits in ziffern, so digits must
    // lie from 1 to 17 for the digit after the cut to exist.
    std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
    // text: d.ddddddddddddddddde±x
    QByteArray ziffern = QByteArray(text, 1) + QByteArray(text + 2, 17);
    int exponent = std::atoi(std::strchr(text, 'e') + 1);
    QByteArray kurz = ziffern.left(digits);
    // Rounds half up on the next digit, carrying through nines; if all are nines, a 1 is
    // prepended, the length restored and the exponent raised. Example: 0.125 with 2 digits cuts to
    // 12, and the next digit 5 makes it 13, printed 0.13.
    if (ziffern.at(digits) >= '5') {
        int i = digits - 1;
        while (i >= 0 && kurz[i] == '9')
            kurz[i--] = '0';
        if (i < 0) {
            kurz.prepend('1');
            kurz.chop(1);
            ++exponent;
        } else {
            ++kurz[i];
        }
    }
    while (kurz.size() > 1 && kurz.endsWith('0'))
        kurz.chop(1);
    QString ergebnis;
    // Plain form is used when the exponent is below digits and the value is not below 0.00001;
    // otherwise one digit, an optional fraction and E follow. Example: 12345 with 2 digits keeps
    // 12 with exponent 4, giving 1.2E4.
    if (exponent < digits && std::fabs(value) >= 0.00001L) {
        if (exponent < 0) {
            ergebnis = "0." + QString(-exponent - 1, u'0') + QString::fromLatin1(kurz);
        } else {
            // The integer part is padded with zeros when the kept digits end before the point:
            // 9.96 with 2 digits carries to 1 with exponent 1, giving 10.
            QString ganz = QString::fromLatin1(kurz.left(exponent + 1));
            ganz += QString(exponent + 1 - ganz.size(), u'0');
            const QString rest = QString::fromLatin1(kurz.mid(exponent + 1));
            ergebnis = rest.isEmpty() ? ganz : ganz + "." + rest;
        }
    } else {
        ergebnis = QChar(kurz[0]);
        if (kurz.size() > 1)
            ergebnis += "." + QString::fromLatin1(kurz.mid(1));
        ergebnis += "E" + QString::number(exponent);
    }
    if (value < 0)
        ergebnis.prepend(u'-');
    // The point is swapped last for the current locale's decimal separator.
    return ergebnis.replace(u'.', QLocale().decimalPoint());
}
