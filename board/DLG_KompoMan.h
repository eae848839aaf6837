#pragma once
// The object assistant: one generated object on a private preview board, a
// style box and a grid of the style's parameters. Every change regenerates
// the object and shows it; after OK the main window copies what the preview
// board holds onto its board.
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QToolButton;
class TAnsicht;
class TBt;
class TPlatine;
class TPlatineScrollbox;

class TKompoManDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKompoManDlg(QWidget* parent = nullptr);
    ~TKompoManDlg() override;

    QWidget* VorschauPanel;
    TPlatineScrollbox* VorschauScrollbox;
    QGroupBox* GroupBox1;
    QComboBox* StyleCombo;
    QTableWidget* ParamGrid;
    QToolButton* HelpBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    int ParamIndex = 0;  // the parameter row being edited, 0-based
    QString sJa;
    QString sNein;
    TPlatine* Vorschau = nullptr;  // owned by the form
    TBt* AutoBauteil = nullptr;    // owned by the preview board's list
    // The view of the board the result goes to: it decides the side the
    // object is made for. Without one the view drawn last does.
    const TAnsicht* Zielansicht = nullptr;

    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void VorschauBtnClick();
    void VorschauChange();
    void StyleComboChange();
    void OKBtnClick();
    void HelpBtnClick();
    void ParamGridSelectCell(int ARow);
    void ParamGridDblClick();
    // True when the key was taken.
    bool ParamGridKeyDown(int Key);
    void ParamGridFuellen();
    // Takes the value cell of the row being edited into its parameter.
    void ZeileUebernehmen();
    void WertKorrigiert();

public slots:
    // Every way of closing commits the row being edited first.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetzeTexte();
    // Boolean on (1), off (0) or toggled (-1); a choice one step on (1) or
    // back (-1), round the list. False for the other kinds.
    bool Schalten(int richtung);
    void KorrekturMelden();
    void SpaltenAnpassen();
    bool fFuellt = false;
};

// Created by the program main.
inline TKompoManDlg* KompoManDlg = nullptr;
