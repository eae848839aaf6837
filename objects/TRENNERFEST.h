#pragma once
// TTrennerFest, a strip cut of the board layout: drawn like any cut, but
// never hit, moved or selected, and without a name.
#include "objects/Trenner.h"

class TTrennerFest : public TTrenner {
public:
    TTrennerFest();
    QString ClassName() const override { return QStringLiteral("TTrennerFest"); }

    void SetMarkiert(bool aFlag) override;
    bool angeklickt(TPoint p, TCanvas* aCanvas) override;
    void verschieben(TPoint delta) override;
    void BewegtePunkte(TRect& r) override;
    QString InfoString1() override;
};
