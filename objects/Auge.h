#pragma once
// TAuge: a pad, a copper disc without hole. Always copper and filled; with a
// drill hole in a group of the two it is a pad with hole.
#include "objects/Rundteil.h"

class TAuge : public TRundteil {
public:
    TAuge();
    QString ClassName() const override { return QStringLiteral("TAuge"); }

    void Paint(TCanvas* aCanvas) override;
    bool DoEigenschaftenDlg() override;
    QString InfoString1() override;
    void SetKupferFlag(bool value) override;
    // The solder point fills the pad.
    int32_t LoetstelleDarauf(int32_t) const override;
};
