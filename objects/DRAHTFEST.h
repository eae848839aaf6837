#pragma once
// TDrahtFest, a wire of the board layout. The copper computation and the nets
// collect it by its kind as a connection; the user can never see, select,
// hit or move it.
#include "objects/Draht.h"

class TDrahtFest : public TDraht {
public:
    TDrahtFest();
    QString ClassName() const override { return QStringLiteral("TDrahtFest"); }

    void Paint(TCanvas* aCanvas) override;
    void SetMarkiert(bool aFlag) override;
    uint64_t TrifftPunkte(std::span<const TPoint> pixel, TCanvas* aCanvas) override;
    TPoint* ChangerAngeklickt(TPoint p, TCanvas* aCanvas) override;
    void verschieben(TPoint delta) override;
    void BewegtePunkte(TRect& r) override;
    bool KreuztRect(TRect R, TCanvas* aCanvas) override;
};
