#include "objects/Auge.h"

#include "foundation/ColorDefs.h"
#include "foundation/Sprachen.h"
#include "objects/Zeichenkontext.h"
#include "platform/Canvas.h"

namespace {

const TBauteilRegistrar RegisterAuge(QStringLiteral("TAuge"), CreateBauteilInstance<TAuge>);

} // namespace

TAuge::TAuge() : TRundteil(btAuge) { SetKupferFlag(true); }

// Copper is never drawn see-through: the first highlight that applies wins,
// else the board's copper pen and brush. The disc is drawn with a hairline
// whatever pen the canvas held, and the canvas is left as found.
void TAuge::Paint(TCanvas* aCanvas)
{
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    if (!istSichtbar(k) && !scheintDurch(k))
        return;
    const TPen altPen = aCanvas->Pen;
    const TBrush altBrush = aCanvas->Brush;
    aCanvas->Pen.Width = 0;
    aCanvas->Pen.Style = psSolid;
    aCanvas->Brush.Style = bsSolid;
    auto farbe = [aCanvas](TColor c) {
        aCanvas->Pen.Color = c;
        aCanvas->Brush.Color = c;
    };
    if (fPotentialFarbe != 0)
        farbe(fPotentialFarbe);
    else if (fhatTestSpannung)
        farbe(ColorTest);
    else if (fistFreierBereich)
        farbe(ColorFreeAreas);
    else if (GetMarkiert()) {
        aCanvas->Brush = k.CopperBrush;
        aCanvas->Pen.Color = ColorSelect;
    } else if (fUmrissFlag)
        farbe(ColorCopperBW);
    else {
        aCanvas->Brush = k.CopperBrush;
        aCanvas->Pen = k.CopperPen;
    }
    ZeichneScheibe(aCanvas);
    aCanvas->Brush = altBrush;
    aCanvas->Pen = altPen;
}

bool TAuge::DoEigenschaftenDlg() { return DurchmesserDlg(18000, false, false); }

QString TAuge::InfoString1()
{
    return SprachText(QStringLiteral("Lötauge"), QStringLiteral("Pad"));
}

void TAuge::SetKupferFlag(bool) { TRundteil::SetKupferFlag(true); }

int32_t TAuge::LoetstelleDarauf(int32_t) const { return Round(Extended(DM) * 100); }
