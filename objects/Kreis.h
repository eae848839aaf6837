#pragma once
// TKreis: a circle or ellipse. Drawing it gives a centre and a size point;
// from them a 16-vertex polygon is built that is always smoothed with
// quadratic splines into a round curve. From then on that owned outline is
// the shape: it is drawn, hit, moved, scaled, turned, stored, edited and
// plotted, while the centre and size point stay as they were drawn.
#include "objects/Umriss.h"

class TKreis : public TMitUmriss<TBauteil> {
public:
    TKreis();
    ~TKreis() override;
    QString ClassName() const override { return QStringLiteral("TKreis"); }

    TPoint M;                        // centre as drawn
    TPoint MOrg;
    TPoint SP;                       // a point on the circle, below the centre while drawing
    TPoint SPOrg;
    bool HasteOriginal = false;      // kept geometry exists; rebuilds keep the outline's too
    TRect MRect;                     // last bounds measured, or the rubber circle's size while drawing

    // Rebuilds the outline from M and SP.
    void BerechneSpline();

    void Paint(TCanvas* aCanvas) override;
    void SetMarkiert(bool aFlag) override;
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
    bool DoEigenschaftenDlg() override;
    void Rotieren(TPoint dp, TPoint adp) override;
    QString InfoString1() override;
    QString InfoString2() override;
    void SetStiftBreite(int16_t value) override;
    void SetHasteBitmap(bool value) override;
    void SetGlaetten(bool value) override;
    void SetGlaettenStil(TGlaettenStil value) override;
    void SetVisibleFlag(bool aFlag) override;
    void LoadFuellBitmap(const QString& F) override;
    void Strecken(TPoint StreckPunkt, Extended fX, Extended fY) override;
    void Spiegeln(TPoint UmPunkt, bool Horz) override;
    void setBMusage(TBitmapUsageList* value) override;
    TBitmapUsageList* getBMusage() override;
    void BitmapFreigeben() override;
    void DreheUm(TPoint dp, Extended w) override;
    QString GetName() override;
    void SetName(const QString& aName) override;
    void SwapXY() override;
    void AufAndereSeiteSetzen() override;
    void Plot(TPlotFile& PF) override;
};
