#pragma once
// TBohrung: a drill hole through the board, a light disc with a cross for
// larger holes. Never copper, always on the component side; the HPGL export
// drills it as one pen-down point.
#include "objects/Rundteil.h"

class TBohrung : public TRundteil {
public:
    TBohrung();
    QString ClassName() const override { return QStringLiteral("TBohrung"); }

    void Paint(TCanvas* aCanvas) override;
    // The stored diameter is taken to 0.01 mm.
    void ReadFromStream(TReader& r) override;
    bool DoEigenschaftenDlg() override;
    QString InfoString1() override;
    QString InfoString2() override;
    void SetKupferFlag(bool value) override;
    void setLoetSeite(bool aFlag) override;
    void Plot(TPlotFile& PF) override;
};
