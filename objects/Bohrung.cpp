/*
 * Draws a drill hole as a disc, with a cross once the diameter is over 2, and plots it as a single
 * pen-down point.
 */
#include "objects/Bohrung.h"

#include "foundation/ColorDefs.h"
#include "foundation/Plotfile.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Zeichenkontext.h"
#include "platform/Canvas.h"

namespace {

// Registers the class under its name, so records and copies can create it.
const TBauteilRegistrar RegisterBohrung(QStringLiteral("TBohrung"), CreateBauteilInstance<TBohrung>);

constexpr TColor HellBeige = 0xD8E9EC;

} // namespace

TBohrung::TBohrung() : TRundteil(btBohrung)
{
    // The hit region reaches a pixel beyond the disc, so even a hole of a
    // pixel or two can be picked.
    RegionRand = 1;
}

void TBohrung::Paint(TCanvas* aCanvas)
{
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    // Drawn when visible or when showing through.
    if (!istSichtbar(k) && !scheintDurch(k))
        return;
    aCanvas->Pen.Width = 0;
    aCanvas->Pen.Style = psSolid;
    aCanvas->Brush.Style = bsSolid;
    aCanvas->Brush.Color = fUmrissFlag ? clWhite : HellBeige;
    aCanvas->Pen.Color = GetMarkiert() ? ColorSelect : clSilver;
    ZeichneScheibe(aCanvas);
    // Holes of diameter 2 or less get no cross.
    if (DM <= 2.0)
        return;
    // Each arm of the cross reaches half the radius from the centre.
    const int32_t h = Radius() / 2;
    aCanvas->Pen.Color = clSilver;
    aCanvas->MoveTo(M.X - h, M.Y);
    aCanvas->LineTo(M.X + h, M.Y);
    aCanvas->MoveTo(M.X, M.Y - h);
    aCanvas->LineTo(M.X, M.Y + h);
}

void TBohrung::ReadFromStream(TReader& r)
{
    TRundteil::ReadFromStream(r);
    // Example: a stored 1.234 becomes 1.23.
    DM = double(Extended(Round(Extended(DM) * 100)) / 100);
}

bool TBohrung::DoEigenschaftenDlg() { return DurchmesserDlg(10000, true, true); }

QString TBohrung::InfoString1()
{
    if (!fName.isEmpty())
        return fName;
    return SprachText(QStringLiteral("Bohrung"), QStringLiteral("Drilling"));
}

QString TBohrung::InfoString2() { return "(" + FloatToStrGeneral(DM, 1) + " mm)"; }

// The argument is ignored: a hole is never copper.
void TBohrung::SetKupferFlag(bool) { TRundteil::SetKupferFlag(false); }
// The argument is ignored: a hole always stays off the solder side.
void TBohrung::setLoetSeite(bool) { TRundteil::setLoetSeite(false); }

// One pen-down at the centre: a drilled hole.
void TBohrung::Plot(TPlotFile& PF)
{
    const TPoint p = BoardToHPGL(M);
    PF.MoveTo(p.X, p.Y);
    PF.LineTo(p.X, p.Y);
}
