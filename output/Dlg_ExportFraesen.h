#pragma once
// The HPGL export dialog: a preview of what the machine works on, seen from
// the solder side, the jobs the board's drill holes, milled outlines and
// strip cuts fall into (one tool each), the options that decide them, and
// the output folder. The caller copies the board into Vorschau, shows the
// dialog and on OK writes one file per job of PlotJobs.
#include "output/Plotjob.h"

#include <QtWidgets/QDialog>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBauteil;
class TDraht;
class TMySpinEdit;
class TPlatine;
class TPlatineScrollbox;

class TExportFraesenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TExportFraesenDlg(QWidget* parent = nullptr);
    ~TExportFraesenDlg() override;

    QTreeWidget* JobTree;
    QMenu* PopupMenu;
    QAction* Breitendern1;
    QCheckBox* cb_Bohren;
    QCheckBox* cb_Fraesen;
    QCheckBox* cb_Gravieren;
    QCheckBox* cb_Aussen;
    QCheckBox* cb_BohrungenFraesen;
    TMySpinEdit* seDiameter;
    QCheckBox* cb_Ursprung;
    QCheckBox* cb_Layer2;
    QToolButton* HelpBtn;
    TPlatineScrollbox* VorschauScrollbox;
    QToolButton* SpeedButton1;
    QLabel* Label1;
    QLineEdit* OutputPath;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    std::unique_ptr<TDraht> AussenRect;  // the contour of the current jobs
    TPlatine* Vorschau = nullptr;        // owned through the scroll box
    std::vector<std::unique_ptr<TPlotjob>> PlotJobs;
    QString OrdnerVorschlag;

    void FormCreate();
    void FormShow();
    void FormClose();
    void cb_BohrenClick();
    void cb_AussenClick();
    void seDiameterChange();
    void VorschauChange();
    void SpeedButton1Click();
    void JobTreeChange();
    void JobTreeEdited(QTreeWidgetItem* node);
    void PopupMenuPopup();
    void Breitendern1Click();
    void HelpBtnClick();
    void rebuildJobs();

    // The job or the object a tree node stands for (one of them is null).
    static TPlotjob* JobOf(const QTreeWidgetItem* node);
    static TBauteil* BauteilOf(const QTreeWidgetItem* node);

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BaueLinks();
    void BaueUnten();
    void SetzeTexte();
    // The options panel as wide as its captions need.
    void OptionenBreite();
    // Steps of a rebuild.
    void Einsortieren(std::vector<TBauteil*>& bohrungen, std::vector<TBauteil*>& fraesungen,
                      std::vector<TBauteil*>& trenner);
    void BegrenzeDurchmesser(const std::vector<TBauteil*>& bohrungen);
    void BaueBohrJobs(const std::vector<TBauteil*>& bohrungen);
    void BaueBreitenJobs(const std::vector<TBauteil*>& liste, bool trennstellen);
    void BaueAussenJob();
    void BaueBaum();
    void ZeigeVorschau(const std::vector<std::vector<TBauteil*>*>& listen);
    // The preview borrows the jobs' objects into its list; the objects it
    // read stay owned here while the dialog is shown and go back at close.
    void LeiheVorschau(const std::vector<TBauteil*>& objekte);
    void GibVorschauZurueck();
    void WendeBreiteAn(QTreeWidgetItem* node, int32_t n);

    std::vector<TBauteil*> Bauteilliste;
    std::vector<std::unique_ptr<TBauteil>> Besitz;
    size_t Geliehen = 0;  // the first entries of the preview's list are borrowed
    bool Fuellt = false;  // the tree is being filled: its changes are ours
};

// Created by the program main.
inline TExportFraesenDlg* ExportFraesenDlg = nullptr;
