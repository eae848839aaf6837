#pragma once
// The small window that shows which printer, board, copy and sheet a print
// job is at. Closing it leaves the job running.
#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;

class TDlg_Druckstatus : public QDialog {
    Q_OBJECT
public:
    explicit TDlg_Druckstatus(QWidget* parent = nullptr);

    QLabel* PrinterLabel;
    QLabel* NameLabel;
    QLabel* StatusLabel;
    QPushButton* CancelBrn;

    void CancelBrnClick();
};

// Created by the program main.
inline TDlg_Druckstatus* Dlg_Druckstatus = nullptr;
