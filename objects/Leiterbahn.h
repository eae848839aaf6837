#pragma once
// TLeiterbahn, a copper track: a straight strip between its first and last
// vertex. It draws and is hit through an owned four-corner outline polygon
// that is rebuilt from the end points and the width whenever the geometry
// changes. The pen width is HALF the strip's width. The outline is copper; it
// carries the same colours and flags as the track, and the track's fill
// bitmap as its own share.
#include "objects/Umriss.h"

class TLeiterbahn : public TMitUmriss<TDraht> {
public:
    TLeiterbahn();
    ~TLeiterbahn() override;
    QString ClassName() const override { return QStringLiteral("TLeiterbahn"); }

    // When set, every rebuild lets the outline keep its geometry.
    bool hasteOriginal = false;

    void Paint(TCanvas* aCanvas) override;
    void SetMarkiert(bool aFlag) override;
    void verschieben(TPoint delta) override;
    TRect MaxRect() override;
    void ReadFromStream(TReader& r) override;
    void TempDraw(const TPoint& P, TCanvas* aCanvas) override;
    void TempAus(TCanvas* aCanvas, TPoint p) override;
    void DoTempDraw(TCanvas* aCanvas, TPoint p) override;
    bool DoEigenschaftenDlg() override;
    QString InfoString1() override;
    // The pen is half the strip: the solder point covers it.
    int32_t LoetstelleDarauf(int32_t) const override { return 2 * Stiftbreite(); }
    // The outline follows at once, whoever sets the width.
    void SetStiftBreite(int16_t value) override;
    void SetHasteBitmap(bool value) override;
    void SetGlaetten(bool value) override;
    void SetGlaettenStil(TGlaettenStil value) override;
    // Bitmap files only.
    void LoadFuellBitmap(const QString& F) override;
    void Strecken(TPoint StreckPunkt, Extended fX, Extended fY) override;
    void Spiegeln(TPoint UmPunkt, bool Horz) override;
    void SetIstFreierBereich(bool aFlag) override;
    void SetHatTestSpannung(bool aFlag) override;
    void setBMusage(TBitmapUsageList* value) override;
    void BitmapFreigeben() override;
    void DreheUm(TPoint dp, Extended w) override;
    // A track shows no node handles.
    void ZeichneKnoten(TCanvas* aCanvas) override;

    // Rebuilds the outline: the rectangle of half width fStiftBreite along
    // the line from the first to the last vertex, square ends at both.
    void BerechneSpline();
    // First and last vertex have equal X, resp. equal Y.
    bool istSenkrecht();
    bool istWaagerecht();
};
