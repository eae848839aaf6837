// The board-order dialog: the names in a list, the selected one moved with
// up and down, the order taken on OK.
#include "app/Dlg_Reihenfolge.h"

#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Each row keeps its starting index under Qt::UserRole, so the order can be read back however the
// rows were moved. With namen {A,B,C} and C moved up twice, the rows read C,A,B and carry 2,0,1.
TReihenfolgeDlg::TReihenfolgeDlg(const QStringList& namen, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReihenfolgeDlg"));
    setWindowTitle(SprachText(QStringLiteral("Reihenfolge ändern"), QStringLiteral("Change order"),
                              QStringLiteral("Modifier l'ordre")));
    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    for (int i = 0; i < namen.size(); ++i) {
        auto* zeile = new QListWidgetItem(namen.at(i), Liste);
        zeile->setData(Qt::UserRole, i);
    }
    auto knopf = [this](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QLatin1String(name));
        return k;
    };
    HochBtn = knopf("HochBtn", SprachText(QStringLiteral("Nach &oben"), QStringLiteral("Move &up"),
                                          QStringLiteral("Vers le &haut")));
    RunterBtn = knopf("RunterBtn", SprachText(QStringLiteral("Nach &unten"), QStringLiteral("Move &down"),
                                              QStringLiteral("Vers le &bas")));
    OKBtn = knopf("OKBtn", QStringLiteral("&OK"));
    CancelBtn = knopf("CancelBtn", SprachText(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"),
                                              QStringLiteral("&Annuler")));
    // OK is the default button, so Enter accepts the order.
    OKBtn->setDefault(true);
    auto* spalte = new QVBoxLayout;
    for (QPushButton* k : {HochBtn, RunterBtn})
        spalte->addWidget(k);
    spalte->addStretch();
    for (QPushButton* k : {OKBtn, CancelBtn})
        spalte->addWidget(k);
    auto* zeilen = new QHBoxLayout(this);
    zeilen->addWidget(Liste, 1);
    zeilen->addLayout(spalte);
    resize(Scaled(360), Scaled(260));
    connect(HochBtn, &QPushButton::clicked, this, [this] { Verschieben(-1); });
    connect(RunterBtn, &QPushButton::clicked, this, [this] { Verschieben(1); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Every change of the current row, including the ones Verschieben makes, brings the button
    // states up to date.
    connect(Liste, &QListWidget::currentRowChanged, this, [this] { KnoepfeNachfuehren(); });
    // With two or more rows this leaves Up off and Down on; with an empty list currentRow stays -1
    // and both buttons stay off.
    Liste->setCurrentRow(0);
    KnoepfeNachfuehren();
}

// Rows are only moved, never added or removed, so the result is always a permutation of 0..n-1.
std::vector<int> TReihenfolgeDlg::Reihenfolge() const
{
    std::vector<int> reihenfolge;
    for (int i = 0; i < Liste->count(); ++i)
        reihenfolge.push_back(Liste->item(i)->data(Qt::UserRole).toInt());
    return reihenfolge;
}

void TReihenfolgeDlg::Verschieben(int schritt)
{
    const int von = Liste->currentRow();
    const int nach = von + schritt;
    // Nothing happens without a current row or when the move would leave the list, e.g. Up on row
    // 0 gives nach -1.
    if (von < 0 || nach < 0 || nach >= Liste->count())
        return;
    // takeItem removes the row and hands it back, so insertItem puts that same item, with its
    // index data, at its new place; setCurrentRow keeps it selected for repeated clicks.
    Liste->insertItem(nach, Liste->takeItem(von));
    Liste->setCurrentRow(nach);
}

void TReihenfolgeDlg::KnoepfeNachfuehren()
{
    const int i = Liste->currentRow();
    HochBtn->setEnabled(i > 0);
    // Down needs a row below the current one: with 3 rows it is on for rows 0 and 1 and off for
    // row 2.
    RunterBtn->setEnabled(i >= 0 && i + 1 < Liste->count());
}
