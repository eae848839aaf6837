#pragma once
// The print preview: the project's boards on tabs, the print options of the
// selected board and of its active print view, and a scaled picture of the
// sheets with every view and tile drawn by the board itself. The print views
// lie side by side on one large virtual paper that is cut into printer
// sheets; the geometry of that is computed here from the printer of the
// moment, and the printing run prints it.
#include "platform/Canvas.h"
#include "platform/GdiMapping.h"
#include "platform/Seams.h"
#include "platform/Types.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;
class TAnsicht;
class TImageList;
class TPlatine;
class TPrinterDocument;

// The grey panel under the preview: it shows the picture the dialog drew,
// papers beyond the paint box included.
class TVorschauPanel : public QFrame {
    Q_OBJECT
public:
    explicit TVorschauPanel(QWidget* parent = nullptr);
    static constexpr QRgb Grau = 0xFF808080;
    QImage Bild;
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// The area of the sheets inside the panel; it takes the mouse.
class TVorschauBox : public QWidget {
    Q_OBJECT
public:
    explicit TVorschauBox(QWidget* parent = nullptr);
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Scale and place of the preview: printer pixels per preview pixel, the
// sheet block's width, printable height and height with footers, the paint
// box in the panel, and the sheets shown across and down.
struct TVorschauMass {
    Extended s = 1;
    Extended Wp = 0;
    Extended Hp = 0;
    Extended Fp = 0;
    TRect Box;
    int32_t A = 0;
    int32_t B = 0;
};

class TPrint_Dlg2 : public QDialog {
    Q_OBJECT
public:
    explicit TPrint_Dlg2(QWidget* parent = nullptr);
    ~TPrint_Dlg2() override;

    // ---- Controls ----
    QWidget* Inhalt;  // everything but the status bar; disabled while printing
    QGroupBox* GroupBox1;
    QLabel* Label4;
    QSpinBox* se_Ansichten;
    QLabel* Label5;
    QComboBox* cb_Ansichten;
    QPushButton* HelpBtn;
    QToolBar* Toolbar_Ansicht;
    QToolButton* UmrissBtn;
    QToolButton* LoetBtn;
    QToolButton* DurchsichtBtn;
    QToolButton* RoentgenBtn;
    QToolButton* BitmapBtn;
    QToolButton* FreiBtn;
    QToolButton* ShowPotentialBtn;
    QGroupBox* GroupBox2;
    QPushButton* EinheitBtn;
    QCheckBox* cb_Hintergrund;
    QCheckBox* cb_Lineale;
    QCheckBox* cb_Leiterbahnen;
    QCheckBox* cb_Bohrungen;
    QCheckBox* cb_Bauteile;
    QCheckBox* cb_Texte;
    QCheckBox* cb_Loetstellen;
    QCheckBox* cb_Trenner;
    QGroupBox* GroupBox3;
    QRadioButton* cb_Original;
    QRadioButton* cb_Zoom;
    QScrollBar* S_Wert;
    QLabel* L_Scale;
    QGroupBox* Randgroup;
    QCheckBox* cb_Mittig;
    QLabel* Label3;
    QLineEdit* ed_LinkerRand;
    QLabel* VertLabel;
    QLineEdit* ed_ObererRand;
    QTabBar* Tabs;
    TVorschauPanel* Panel;
    TVorschauBox* PaintBox1;
    QGroupBox* GroupBox4;
    QRadioButton* cb_Hochformat;
    QRadioButton* cb_Querformat;
    QCheckBox* cb_NurEinBlatt;
    QLabel* BlattLabel;
    QSpinBox* cb_BlattNr;
    QCheckBox* cb_Schnittmarken;
    QCheckBox* cb_Daten;
    QGroupBox* GroupBox5;
    QSpinBox* CopySpin;
    QLabel* CopyLabel;
    QComboBox* RangeCombo;
    QPushButton* KalibBtn;
    QPushButton* KachelBtn;
    QPushButton* SetupBtn;
    QPushButton* StandardBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QStatusBar* StatusBar;
    QLabel* StatusPanel[4];
    QTimer* Timer;

    // ---- State ----
    QPoint Start;
    QPoint Stop;
    bool HasteStart = false;
    bool HastePrinterDaten = false;
    Extended DXAlt = 0;
    Extended DYAlt = 0;
    bool ResizeFlag = false;
    int VerschiebeAnsicht = -1;
    // The boards go away with their project; the dialog never reads a
    // freed one.
    QPointer<TPlatine> Platine;
    std::vector<QPointer<TPlatine>> PlatinenListe;
    bool Anpassen = false;
    bool FirstPage = false;
    int32_t BlattZaehler = 0;
    QString sProjekt;
    QString sAbmessungen;
    QString sBlatt;

    // ---- Handlers ----
    void FormCreate();
    void TabsChange();
    void se_AnsichtenChange();
    void cb_AnsichtenChange();
    void LoetBtnClick();
    void DurchsichtBtnClick();
    void ShowPotentialBtnClick();
    void EinheitBtnClick();
    void S_WertChange();
    void cb_MittigClick();
    void SetupClick();
    void ed_LinkerRandExit();
    void ed_ObererRandExit();
    void PaintBox1MouseDown(QMouseEvent* e);
    void PaintBox1MouseMove(QMouseEvent* e);
    void PaintBox1MouseUp(QMouseEvent* e);
    void KachelBtnClick();
    void KalibBtnClick();
    void StandardBtnClick();
    void OKBtnClick();
    void HelpBtnClick();
    void TimerTimer();

    // ---- Public operations ----
    // Lays out and draws the preview (only while Anpassen).
    void BlattAnpassen();
    void SetEinheit();
    // The view tool bar's pictures from the main window's list.
    void SetzeBilder(const TImageList& bilder);

    // ---- Geometry of sheets and views ----
    TPrinterCaps Drucker() const;
    int32_t BlattBreite() const;
    int32_t BlattHoehe() const;
    int32_t DatenfeldHoehe() const;
    Extended PixelProMMX() const;
    Extended PixelProMMY() const;
    int32_t BlaetterX() const;
    int32_t BlaetterY() const;
    // All sheets of the board; 0 when it needs none or cannot be laid out.
    int32_t BlaetterGesamt() const;
    int32_t BlattSpalte() const;
    int32_t BlattZeile() const;
    void AnsichtZentrieren();
    double LinkerRand() const;
    double ObererRand() const;
    void SetzeLinkerRand(double mm);
    void SetzeObererRand(double mm);
    // The print view under a point of the paint box, or -1.
    int AnsichtBeiPunkt(QPoint p);
    // The sheets the preview shows across and down (A', B'); both 0 when
    // nothing can be laid out.
    int32_t SpaltenGezeigt() const;
    int32_t ZeilenGezeigt() const;
    // Scale and paint box of the preview for a panel of that size; false
    // when nothing is laid out.
    bool VorschauMass(QSize panel, TVorschauMass& m) const;
    // The mapping of one view and tile onto a printed sheet.
    void SetzeBlattMapping(GdiMapping& m, int32_t spalte, int32_t zeile, const TAnsicht& v, int32_t tx,
                           int32_t ty, double hr, double vr) const;
    // The mapping of one view and tile onto the preview.
    void SetzeVorschauMapping(GdiMapping& m, const TVorschauMass& vm, const TAnsicht& v, int32_t tx,
                              int32_t ty) const;
    // One logical unit is a millimetre of the sheet, from the printable corner.
    void SetzeDatenfeldMapping(GdiMapping& m) const;

    // ---- Printing ----
    void DruckeBlatt(int32_t spalte, int32_t zeile);
    void DruckeSchnittmarken();
    void DruckeDatenfeld(TCanvas& canvas);
    // The status bar's texts.
    void ZeigeStatus();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BaueLinks(QWidget* spalte);
    void BaueRechts(QWidget* spalte);
    void Verbinde();
    void ZeigeEinstellungen();
    void LeseEinstellungen();
    void SetzeSprache();
    // The board's print zoom of a view (a damaged one prints at true size).
    static Extended Zoom(const TAnsicht& v);
    // Strokes along both edges from each corner of a rectangle, inward.
    static void Eckstriche(TCanvas& c, const TRect& r, int32_t lx, int32_t ly);
    int32_t AnsichtenZahl() const;
    // The view prepared for drawing: potentials, outline mode, free areas.
    void BereiteAnsichtVor(TAnsicht& v);
    void Redraw() { BlattAnpassen(); }
    void ZeichneVorschau(const TVorschauMass& m);
    void ZeichnePapiere(TCanvas& c, const TVorschauMass& m);
    void ZeichneAnsichten(TCanvas& c, const TVorschauMass& m);
    int32_t BlaetterZuDrucken(TPlatine* board);
    void DruckeBrett(int copy);
    void MeldeDruckfehler(const QString& text);

    // The document being printed; null outside a print job.
    TPrinterDocument* Dokument = nullptr;
    // The PDF file the last job of this showing wrote; empty before one.
    QString PdfGeschrieben;
};

// Created by the program main.
inline TPrint_Dlg2* Print_Dlg2 = nullptr;
