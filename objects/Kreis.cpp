#include "objects/Kreis.h"

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "objects/Rundteil.h"
#include "objects/Zeichenkontext.h"
#include "platform/Canvas.h"

#include <QtCore/QLocale>
#include <cmath>
#include <numbers>

namespace {

const TBauteilRegistrar RegisterKreis(QStringLiteral("TKreis"), CreateBauteilInstance<TKreis>);

constexpr int EckenZahl = 16;

// Millimetres from board units, as the status bar shows reals.
QString Millimeter(int32_t units)
{
    return QString::number(double(units / 100.0L), 'g', 15).replace(u'.', QLocale().decimalPoint());
}

TPoint ReadPoint(TReader& r, bool alt)
{
    if (alt) {
        const int16_t x = ReadInteger16(r);
        return {x, ReadInteger16(r)};
    }
    const int32_t x = ReadKoordinate(r);
    return {x, ReadKoordinate(r)};
}

void WritePoint(TWriter& w, TPoint p)
{
    w.WriteInteger(p.X);
    w.WriteInteger(p.Y);
}

} // namespace

TKreis::TKreis()
{
    Spline->fBauteilTyp = btPolygon;
    Spline->SetMarkiert(false);
    fBauteilTyp = btRect;
    SetStiftBreite(25);
    SetStiftfarbe(clBlack);
    SetBrushfarbe(clGray);
    SetFuellenFlag(true);
    SetGlaetten(true);
    SetGlaettenStil(glSpline);
    Spline->SetName(QStringLiteral("Ellipse"));
}

TKreis::~TKreis() = default;

// The vertices lie on r / cos(pi/16), so the spline through the edge
// midpoints runs at r = |M - SP| from the centre.
void TKreis::BerechneSpline()
{
    const Extended R = std::fabs(PointDistance(M, SP)) / std::cos(std::numbers::pi_v<Extended> / EckenZahl);
    Spline->loescheAllePunkte();
    for (int i = 1; i <= EckenZahl; ++i) {
        const Extended a = i * 2 * std::numbers::pi_v<Extended> / EckenZahl;
        Spline->neuerEndPunkt({Round(R * std::cos(a) + M.X), Round(R * std::sin(a) + M.Y)});
    }
    if (HasteOriginal)
        Spline->OriginalMerken();
}

void TKreis::Paint(TCanvas* aCanvas)
{
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    if ((!istSichtbar(k) && !scheintDurch(k)) || (DecktZweiterDurchgang(*this, k) && DecktZweiterDurchgang(*Spline, k)))
        return;
    const TInnererTeil umriss(aCanvas);
    if (!GetMarkiert()) {
        Spline->Paint(aCanvas);
        return;
    }
    const TColor alt = Spline->Stiftfarbe();
    Spline->SetStiftfarbe(ColorSelect);
    Spline->Paint(aCanvas);
    Spline->SetStiftfarbe(alt);
}

// The outline has no handles of its own.
void TKreis::SetMarkiert(bool aFlag)
{
    TBauteil::SetMarkiert(aFlag);
    Spline->SetMarkiert(false);
}

void TKreis::verschieben(TPoint delta) { Spline->verschieben(delta); }

// Moves leave the centre and the size point where they were (the outline
// alone moves), but the record keeps them.
void TKreis::GespeichertePunkte(TRect& r)
{
    TBauteil::GespeichertePunkte(r);
    for (const TPoint& p : {M, SP, MOrg, SPOrg})
        IncludePoint(r, p);
    Spline->GespeichertePunkte(r);
}

void TKreis::BewegtePunkte(TRect& r) { Spline->BewegtePunkte(r); }

TRect TKreis::MaxRect()
{
    MRect = Spline->MaxRect();
    return MRect;
}

// The head carries the outline's fill bitmap and the outline's own record
// carries it again; reading the second copy replaces the first.
void TKreis::WriteToStream(TWriter& w)
{
    TBauteil::WriteToStream(w);
    WritePoint(w, M);
    WritePoint(w, SP);
    w.WriteBoolean(HasteOriginal);
    WritePoint(w, MOrg);
    WritePoint(w, SPOrg);
    Spline->WriteToStream(w);
}

// Files up to 3.0 hold no outline; it is built from M and SP then.
void TKreis::ReadFromStream(TReader& r)
{
    TBauteil::ReadFromStream(r);
    const bool alt = istAltesFormat(r);
    M = ReadPoint(r, alt);
    SP = ReadPoint(r, alt);
    HasteOriginal = r.ReadBoolean();
    MOrg = ReadPoint(r, alt);
    SPOrg = ReadPoint(r, alt);
    if (VersionAbove(r, 3000))
        Spline->ReadFromStream(r);
    else
        BerechneSpline();
}

// The rubber circle while drawing; drawn twice it is gone.
void TKreis::DoTempDraw(TCanvas* aCanvas, TPoint p)
{
    BerechneSpline();
    const int32_t r = ZeichneGummikreis(aCanvas, M, SP, HasteTemp ? TempPoint.Y : p.Y, fStiftBreite);
    const int32_t g = 2 * r + fStiftBreite;
    MRect = {0, 0, g, g};
}

void TKreis::DreheAuf(TDraht* d1, TDraht* d2, TDraht* aktDraht, double w) { Spline->DreheAuf(d1, d2, aktDraht, w); }

void TKreis::OriginalMerken()
{
    Spline->OriginalMerken();
    HasteOriginal = true;
    SPOrg = SP;
    MOrg = M;
}

void TKreis::OriginalVergessen()
{
    Spline->OriginalVergessen();
    HasteOriginal = false;
}

// The outline's dialog, as a polygon.
bool TKreis::DoEigenschaftenDlg() { return Spline->DoEigenschaftenDlg(); }
void TKreis::Rotieren(TPoint dp, TPoint adp) { Spline->Rotieren(dp, adp); }
QString TKreis::InfoString1() { return GetName(); }

// The outline's own pen width is left out: its dialog may have changed it
// apart from the circle's.
QString TKreis::InfoString2()
{
    TRect r = MRect;
    NormalizeRect(r);
    const int32_t w = Spline->Stiftbreite();
    return "(" + Millimeter(r.Width() - w) + " x " + Millimeter(r.Height() - w) + " mm)";
}

void TKreis::SetStiftBreite(int16_t value)
{
    TBauteil::SetStiftBreite(value);
    Spline->SetStiftBreite(value);
}

void TKreis::SetHasteBitmap(bool value) { Spline->SetHasteBitmap(value); }


// The outline is always smoothed with splines, whatever the circle holds.
void TKreis::SetGlaetten(bool value)
{
    TBauteil::SetGlaetten(value);
    Spline->SetGlaetten(true);
}

void TKreis::SetGlaettenStil(TGlaettenStil value)
{
    TBauteil::SetGlaettenStil(value);
    Spline->SetGlaettenStil(glSpline);
}


void TKreis::SetVisibleFlag(bool aFlag)
{
    TBauteil::SetVisibleFlag(aFlag);
    Spline->SetVisibleFlag(aFlag);
}

void TKreis::LoadFuellBitmap(const QString& F) { Spline->LoadFuellBitmap(F); }
void TKreis::Strecken(TPoint StreckPunkt, Extended fX, Extended fY) { Spline->Strecken(StreckPunkt, fX, fY); }

void TKreis::Spiegeln(TPoint UmPunkt, bool Horz)
{
    Spline->Spiegeln(UmPunkt, Horz);
    SpiegleMitte(M, SP, UmPunkt, Horz);
}

void TKreis::setBMusage(TBitmapUsageList* value) { Spline->setBMusage(value); }
TBitmapUsageList* TKreis::getBMusage() { return Spline->getBMusage(); }
void TKreis::BitmapFreigeben() { Spline->BitmapFreigeben(); }

void TKreis::DreheUm(TPoint dp, Extended w) { Spline->DreheUm(dp, w); }
QString TKreis::GetName() { return Spline->GetName(); }
void TKreis::SetName(const QString& aName) { Spline->SetName(aName); }

void TKreis::SwapXY()
{
    TBauteil::SwapXY();
    Spline->SwapXY();
}

void TKreis::AufAndereSeiteSetzen()
{
    TBauteil::AufAndereSeiteSetzen();
    Spline->AufAndereSeiteSetzen();
}

void TKreis::Plot(TPlotFile& PF) { Spline->Plot(PF); }
