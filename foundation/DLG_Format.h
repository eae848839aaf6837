#pragma once
// The dialog in which a user edits a number format: its kind, digit counts,
// leading zeros, plus sign, prefix and suffix, with the smallest and largest
// text the format gives as examples.
#include <QtGui/QFont>
#include <QtWidgets/QDialog>
#include <cstdint>

#include "foundation/formats.h"
#include "platform/Color.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFormatDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFormatDlg(QWidget* parent = nullptr);

    TColor HFarbe = clBlack;
    QFont aFont;
    TFormatOptions Format;
    int32_t aTopic = 18030;  // help context

    QRadioButton* FixedBtn;
    QRadioButton* FloatBtn;
    QRadioButton* HexBtn;
    QRadioButton* BinBtn;
    QRadioButton* ExpBtn;
    QRadioButton* UnformBtn;
    QSpinBox* VK;
    QSpinBox* NK;
    QSpinBox* fStellen;
    QLabel* VKLabel;
    QLabel* NKLabel;
    QLabel* StellenLabel;
    QCheckBox* Zero;
    QCheckBox* cbPlus;
    QCheckBox* cb_AllChannels;
    QGroupBox* ExamplesGroup;
    QLabel* von;
    QLabel* bis;
    QGroupBox* FrameGroup;
    QLabel* PrefixLabel;
    QLineEdit* PrefixEdit;
    QLabel* SuffixLabel;
    QLineEdit* SuffixEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;  // "?", shown when there is a help topic

    // Puts a format's values into the controls; the kind shows when the
    // dialog is shown.
    void ShowFormat(const TFormat& format);
    // The edited values: fixed point takes its two digit counts, the other
    // kinds their one count as VK.
    void ReadFormat(TFormat& format) const;

    void FormShow();
    void FixedBtnClick();
    void FloatBtnClick();
    void ExpBtnClick();
    void HexBtnClick();
    void BinBtnClick();
    void UnformBtnClick();
    void ZeroClick();
    // Lets the user choose the background colour of a shape.
    void BKShapeMouseUp(QWidget* Sender);
    // The examples: smallest and largest text between prefix and suffix.
    void DoBereich();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SetKind(TFormatOption kind, bool fixedDigits, bool digits);
    void SetLanguageTexts();
};

// Created by the program mains.
inline TFormatDlg* FormatDlg = nullptr;
