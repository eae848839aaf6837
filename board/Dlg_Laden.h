#pragma once
// The small window with the progress bar shown while a board block is read.
#include <QtWidgets/QDialog>

class QProgressBar;

class TLaden_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TLaden_Dlg(QWidget* parent = nullptr);
    ~TLaden_Dlg() override;

    QProgressBar* Gauge1;

    void FormCreate();
    // What the board reader shows: the board's name and the bar.
    void Anzeigen(const QString& caption, int percent);
};

// Created by the program main.
inline TLaden_Dlg* Laden_Dlg = nullptr;
