#pragma once
// TRundteil: what pads and drill holes share. Both are a disc given by a
// centre and a diameter in millimetres, move and turn by their centre only,
// ignore the colour, fill-bitmap, smoothing and milling requests of the base,
// and follow a dragged lead like the body of a two-pole component.
#include "objects/Bauteil.h"

#include <QtCore/QString>
#include <cstdint>

class TRundteil : public TBauteil {
public:
    TPoint M;                    // centre (board units)
    TPoint MOrg;                 // centre kept by OriginalMerken
    double DM = 2.0;             // diameter, millimetres
    TPoint SP;                   // size point while the object is placed (its Y carries the radius)
    TPoint SPOrg;
    bool HasteOriginal = false;  // MOrg holds a kept centre

    // round(DM * 100 / 2), board units.
    int32_t Radius() const;

    QRegion Region(TCanvas* aCanvas) override;
    bool angeklickt(TPoint p, TCanvas* aCanvas) override;
    void verschieben(TPoint delta) override;
    void GespeichertePunkte(TRect& r) override;
    void BewegtePunkte(TRect& r) override;
    TRect MaxRect() override;
    void WriteToStream(TWriter& w) override;
    void ReadFromStream(TReader& r) override;
    void DoTempDraw(TCanvas* aCanvas, TPoint p) override;
    void DreheAuf(TDraht* d1, TDraht* d2, TDraht* aktDraht, double w) override;
    void OriginalMerken() override;
    void OriginalVergessen() override;
    void SetFuellenFlag(bool value) override;
    void SetStiftfarbe(TColor value) override;
    void SetBrushfarbe(TColor value) override;
    void SetFraesenFlag(bool value) override;
    void SetBtmap(TBitmap* value) override;
    TBitmap* GetBtmap() override;
    void SetGlaetten(bool value) override;
    void LoadFuellBitmap(const QString& F) override;
    void Strecken(TPoint StreckPunkt, Extended fX, Extended fY) override;
    void Spiegeln(TPoint UmPunkt, bool Horz) override;
    void DreheUm(TPoint dp, Extended w) override;

protected:
    // Pen width 25, black pen, grey brush, filled, not smoothed, 2 mm at (0, 0).
    explicit TRundteil(TBauteilTyp kind);

    // The disc M ± r with the canvas's pen and brush.
    void ZeichneScheibe(TCanvas* aCanvas);
    // The shared property dialog: an optional name row, the diameter, the
    // centre and the extra fields. On OK the diameter is limited to
    // 0.1..50 mm, rounded to 0.01 mm first when asked.
    bool DurchmesserDlg(int32_t helpContext, bool mitName, bool aufHundertstel);

    // Pixels by which the hit region reaches beyond the disc.
    int32_t RegionRand = 0;
};

// Shared with circles: the rubber circle about m while the object is placed,
// its radius y - m.Y, drawn in not-xor so that drawn twice it is gone; sp is
// first put below m, at least a pen width away, and under it. Returns the
// radius.
int32_t ZeichneGummikreis(TCanvas* aCanvas, TPoint m, TPoint& sp, int32_t y, int16_t stiftBreite);
// Shared with circles: mirrors the centre m and the size point sp about the
// column of um (horz) or its row.
void SpiegleMitte(TPoint& m, TPoint& sp, TPoint um, bool horz);

// The shortest decimal form of value with at most `digits` significant
// digits and the user's decimal separator, switching to exponent form when
// the integer part has more digits than that ("1,25" -> "1", 12 -> "1E1").
QString FloatToStrGeneral(Extended value, int digits);
