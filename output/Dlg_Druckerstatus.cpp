/*
 * Builds the print status window, a tool window kept above other windows. It has three centred
 * labels, which OKBtnClick and DruckeBrett fill with the printer, the board and the copy and
 * sheet, and a button whose click only hides the window.
 */
#include "output/Dlg_Druckerstatus.h"

#include "foundation/Publics.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TDlg_Druckstatus::TDlg_Druckstatus(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Dlg_Druckstatus"));
    // The same in every language.
    setWindowTitle(QStringLiteral("Drucken..."));
    auto* spalte = new QVBoxLayout(this);
    auto label = [this, spalte](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(260);
        spalte->addWidget(l);
        return l;
    };
    PrinterLabel = label("PrinterLabel");
    NameLabel = label("NameLabel");
    StatusLabel = label("StatusLabel");
    CancelBrn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBrn->setObjectName(QStringLiteral("CancelBrn"));
    spalte->addWidget(CancelBrn, 0, Qt::AlignHCenter);
    connect(CancelBrn, &QPushButton::clicked, this, [this] { CancelBrnClick(); });
    adjustSize();
    // The window is first sized to fit its labels, each at least 260 pixels wide, and only then
    // centred in the work area.
    CentreInWorkArea(*this);
}

void TDlg_Druckstatus::CancelBrnClick() { hide(); }
