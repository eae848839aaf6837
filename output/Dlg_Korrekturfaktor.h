#pragma once
// Printer calibration: two factors that stretch every print across and down,
// for printers that do not print true to scale. They live while the program
// runs and are never saved.
#include <QtWidgets/QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TKorrekturDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKorrekturDlg(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* HKorrektur;
    QLineEdit* VKorrektur;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;  // "?"
    double HR = 1.0;
    double VR = 1.0;

    void FormCreate();
    void FormShow();
    void OKBtnClick();
    // True when the dialog may close; after OK only with both factors valid.
    bool FormCloseQuery();
    void HelpBtnClick();

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool OK = false;
};

// Created by the program main.
inline TKorrekturDlg* KorrekturDlg = nullptr;
