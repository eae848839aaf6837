/*
 * Edits and checks the two printer calibration factors HR and VR. The constructor builds the
 * widgets and calls FormCreate, which sets the texts and resets both factors to 1. Each time the
 * dialog is shown, the edits are filled from the stored factors. OK only sets a flag and accepts.
 * Every accept or reject ends in the overridden done, which asks FormCloseQuery first. Only a
 * close that came from OK parses the edits and checks them, and a rejected value keeps the dialog
 * open with HR and VR unchanged.
 */
#include "output/Dlg_Korrekturfaktor.h"

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/Seams.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The topic passed to ShowHelpTopic by both the "?" button and F1.
constexpr int HilfeKorrektur = 14000;

// A text as the dialog reads it: a decimal comma counts as a point, an empty
// or unreadable text as 0.
double Faktor(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = text.trimmed().toDouble(&ok);
    return ok ? wert : 0.0;
}

// Both bounds are inclusive, so 0.8 and 1.2 pass and 1.2001 fails.
bool ImBereich(double f) { return f >= 0.8 && f <= 1.2; }

} // namespace

TKorrekturDlg::TKorrekturDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KorrekturDlg"));
    auto* spalte = new QVBoxLayout(this);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::StyledPanel);
    auto* raster = new QGridLayout(Bevel1);
    Label1 = new QLabel(Bevel1);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(320);
    Label2 = new QLabel(Bevel1);
    Label3 = new QLabel(Bevel1);
    // This starting text is replaced by FormShow before the dialog first appears.
    HKorrektur = new QLineEdit(QStringLiteral("1"), Bevel1);
    HKorrektur->setObjectName(QStringLiteral("HKorrektur"));
    VKorrektur = new QLineEdit(QStringLiteral("1"), Bevel1);
    VKorrektur->setObjectName(QStringLiteral("VKorrektur"));
    raster->addWidget(Label1, 0, 0, 1, 2);
    raster->addWidget(Label2, 1, 0);
    raster->addWidget(HKorrektur, 1, 1);
    raster->addWidget(Label3, 2, 0);
    raster->addWidget(VKorrektur, 2, 1);
    spalte->addWidget(Bevel1);
    auto* knoepfe = new QHBoxLayout;
    HelpBtn = new QPushButton(QStringLiteral("?"), this);
    HelpBtn->setAutoDefault(false);
    OKBtn = new QPushButton(this);
    // Enter triggers OK. The other buttons have autoDefault off, so focus on them does not take
    // over Enter.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setAutoDefault(false);
    knoepfe->addWidget(HelpBtn);
    knoepfe->addStretch();
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    spalte->addLayout(knoepfe);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Cancel reaches done with the OK flag clear, so the dialog closes without reading the edits.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    FormCreate();
}

void TKorrekturDlg::FormCreate()
{
    setWindowTitle(SprachText(QStringLiteral("Korrekturfaktoren"), QStringLiteral("Printer calibration"),
                              QStringLiteral("Calibration imprimante")));
    Label1->setText(SprachText(
        QStringLiteral("Bei einigen Druckern können geringfügige Verzerrungen bei der Druckausgabe auftreten. Sie "
                       "können hier horizontale und vertikale Korrekturfaktoren angeben. Werte größer 1 strecken, "
                       "Werte kleiner 1 stauchen den Ausdruck."),
        QStringLiteral("Some printers may need a calibration, to produce printouts that are exactly true to scale."),
        QStringLiteral("Certaines imprimantes nécessitent une calibration pour obtenir des impressions à l´échelle "
                       "réelle.")));
    Label2->setText(SprachText(QStringLiteral("Horizontaler Korrekturfaktor:"), QStringLiteral("Horizontal (X):"),
                               QStringLiteral("Horizontal (X):")));
    Label3->setText(SprachText(QStringLiteral("Vertikaler Korrekturfaktor:"), QStringLiteral("Vertical (Y)"),
                               QStringLiteral("Vertical (Y)")));
    OKBtn->setText(QStringLiteral("&OK"));
    CancelBtn->setText(SprachText(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")));
    // FormCreate runs only from the constructor, so the factors start at 1 once per dialog object.
    HR = 1.0;
    VR = 1.0;
    OK = false;
}

void TKorrekturDlg::FormShow()
{
    // The edits always show the stored factors, 1 as "1.00000", so text typed before a Cancel is
    // gone on the next show.
    HKorrektur->setText(QString::number(HR, 'f', 5));
    VKorrektur->setText(QString::number(VR, 'f', 5));
}

void TKorrekturDlg::showEvent(QShowEvent* e)
{
    // The edits are filled before the base handler shows the window.
    FormShow();
    QDialog::showEvent(e);
}

void TKorrekturDlg::OKBtnClick()
{
    // accept and reject both pass through done, and this flag is the only thing that tells
    // FormCloseQuery the close came from OK.
    OK = true;
    accept();
}

bool TKorrekturDlg::FormCloseQuery()
{
    if (!OK)
        return true;
    // Cleared before the check, so after a rejected value a following Cancel or Escape closes
    // without validation.
    OK = false;
    const double h = Faktor(HKorrektur->text());
    const double v = Faktor(VKorrektur->text());
    // Both factors must pass or neither is stored. For example, h = 1.05 with v = 0.7 shows the
    // message and leaves HR and VR as they were.
    if (ImBereich(h) && ImBereich(v)) {
        HR = h;
        VR = v;
        return true;
    }
    seams().MessageBox(SprachText(QStringLiteral("Die Korrekturfaktoren müssen\rzwischen 0.8...1.2 liegen.\r"),
                                  QStringLiteral("Please enter values from 0.8 to 1.2"),
                                  QStringLiteral("Entrez s´il vous plait des valeurs comprises entre 0.8 et 1.2")),
                       windowTitle(), MB_OK | MB_ICONINFORMATION);
    // With false, done skips QDialog::done and the dialog stays open for correction.
    return false;
}

void TKorrekturDlg::done(int r)
{
    if (FormCloseQuery())
        QDialog::done(r);
}

void TKorrekturDlg::HelpBtnClick() { ShowHelpTopic(HilfeKorrektur); }

void TKorrekturDlg::keyPressEvent(QKeyEvent* e)
{
    // F1 is consumed here. All other keys, Escape and Enter included, go on to QDialog's handling.
    if (e->key() == Qt::Key_F1) {
        HelpBtnClick();
        return;
    }
    QDialog::keyPressEvent(e);
}
