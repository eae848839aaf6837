#pragma once
// TTrenner, a strip cut: a small rectangle where the copper strip of a
// stripboard is interrupted, drawn in the light substrate colour so it looks
// like a gap.
#include "objects/Bauteil.h"

#include "platform/Canvas.h"

#include <array>

// Which edge of a cut a drag resizes.
enum TZiehRichtung : uint8_t { zrNone = 0, zrOben = 1, zrUnten = 2, zrLinks = 3, zrRechts = 4 };

class TTrenner : public TBauteil {
public:
    TTrenner();
    QString ClassName() const override { return QStringLiteral("TTrenner"); }

    // Corners, board units: upper-left, upper-right, lower-right, lower-left
    // as SetTrennRect lays them; a turn moves them freely.
    std::array<TPoint, 4> TrennPunkte{};

    void Paint(TCanvas* aCanvas) override;
    QRegion Region(TCanvas* aCanvas) override;
    bool angeklickt(TPoint p, TCanvas* aCanvas) override;
    void verschieben(TPoint delta) override;
    void GespeichertePunkte(TRect& r) override;
    void BewegtePunkte(TRect& r) override;
    TRect MaxRect() override;
    void WriteToStream(TWriter& w) override;
    void ReadFromStream(TReader& r) override;
    bool DoEigenschaftenDlg() override;
    QString InfoString1() override;
    void SetFraesenFlag(bool value) override;
    void Strecken(TPoint StreckPunkt, Extended fX, Extended fY) override;
    void Spiegeln(TPoint UmPunkt, bool Horz) override;
    void DreheUm(TPoint dp, Extended w) override;
    // A selected cut blocks free rotation of the selection.
    bool KannsteFreiRotieren() override;
    void Plot(TPlotFile& PF) override;

    // The bounds of the four corners.
    TRect GetTrennRect();
    // Normalizes aRect and lays the corners on it.
    void SetTrennRect(TRect aRect);
    // The side towards which p (device units) lies from the cut's centre;
    // a tie counts as vertical.
    TZiehRichtung ZiehRichtung(TPoint p, TCanvas* aCanvas);
};
