#pragma once
// The dialog in which the bytes sent before and after a value are typed,
// with a hexadecimal preview of the whole transmission.
#include "foundation/DLG_Sync.h"

class TFrame_Dlg : public TBytePreviewDlg {
    Q_OBJECT
public:
    explicit TFrame_Dlg(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* PrefixEdit;
    QLabel* Label2;
    QLineEdit* SuffixEdit;
    // Shows the prefix bytes, the value's place and the suffix bytes.
    void EditChange();

protected:
    void ShowPreview() override { EditChange(); }

private:
    void SetLanguageTexts();
};
