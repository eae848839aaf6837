#pragma once
// TInfoDlg: the about box, and in its small form the splash shown while the
// main window is being created. Both show the title picture; the about box
// adds the program's version and build date, the year line, the address,
// the link to the web site and an OK button.
#include <QtCore/QDate>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;

// The program's version ("4.0") and the day it was built.
QString ProgramVersion();
QDate ProgramBuildDate();

class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInfoDlg(QWidget* parent = nullptr);

    QLabel* Titel = nullptr;
    QLabel* L_Jahr = nullptr;  // holds "<xxx>" where the year goes
    QLabel* L_Adresse = nullptr;
    QLabel* WebLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QColor RahmenFarbe;

    void FormCreate();
    // Splash form: no border, only the picture; BigBitmap doubles it.
    void MachKlein(bool BigBitmap);
    bool IstKlein() const { return BisteKlein; }
    // The title picture; a null picture shows none.
    void SetzeBild(const QImage& bild);
    void FormShow();
    void SB_HomepageClick();
    // The page the link opens, in the current language.
    static QString Verkaufsseite();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BisteKlein = false;
    QImage Bild;
    void ZeigeBild();
};
