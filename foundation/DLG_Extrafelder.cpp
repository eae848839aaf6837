/*
 * Builds the extra-fields dialog: a checkable list, an "all" box, and Add, Help, OK and Cancel
 * buttons at fixed coordinates. At every show it centres itself, refreshes its texts, hides Help
 * when HelpContext is 0 and calls BeforeShow with Caller so the caller can fill the list. The
 * "all" box gives every item its own tick state. Add asks for a name in a TDefault_Dlg and appends
 * it ticked. OK ends the dialog with 1, and Cancel or reject with 2.
 */
#include "foundation/DLG_Extrafelder.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

TDlgExtrafelder::TDlgExtrafelder(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Extrafelder(new QListWidget(this)), cb_Alle(new QCheckBox(this)), AddBtn(new QPushButton(this)),
      OKBtn(new QPushButton(QStringLiteral("&OK"), this)), CancelBtn(new QPushButton(this)),
      HelpBtn(new QPushButton(QStringLiteral("?"), this))
{
    resize(511, 449);
    Extrafelder->setGeometry(10, 10, 488, 357);
    cb_Alle->setGeometry(21, 375, 294, 23);
    // Starts ticked to match the items AddBtnClick adds ticked; only cb_AlleClick reads it, and
    // ticking single items never updates it.
    cb_Alle->setChecked(true);
    AddBtn->setGeometry(10, 412, 204, 24);
    // With auto-default off, Enter goes to OK, the one default button, whichever other button has
    // focus.
    AddBtn->setAutoDefault(false);
    HelpBtn->setGeometry(264, 412, 24, 24);
    HelpBtn->setAutoDefault(false);
    OKBtn->setGeometry(294, 412, 98, 24);
    OKBtn->setDefault(true);
    CancelBtn->setGeometry(400, 412, 98, 24);
    CancelBtn->setAutoDefault(false);
    // Texts are set here and again at each show, so a language switch between shows is picked up.
    SetLanguageTexts();

    connect(cb_Alle, &QCheckBox::clicked, this, &TDlgExtrafelder::cb_AlleClick);
    connect(AddBtn, &QPushButton::clicked, this, &TDlgExtrafelder::AddBtnClick);
    // ShowModal returns this 1, which callers take as OK.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, &TDlgExtrafelder::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpContext); });
}

// English texts in English; German for every other language.
void TDlgExtrafelder::SetLanguageTexts()
{
    const bool english = LanguageIndex == 1;
    setWindowTitle(english ? QStringLiteral("Extra fields") : QStringLiteral("Extrafelder"));
    CancelBtn->setText(english ? QStringLiteral("&Cancel") : QStringLiteral("&Abbrechen"));
    AddBtn->setText(english ? QStringLiteral("&Add new field...") : QStringLiteral("&Neues Feld hinzufügen..."));
    cb_Alle->setText(english ? QStringLiteral("Check/Uncheck all fields")
                             : QStringLiteral("Alle Felder markieren/demarkieren"));
    HelpBtn->setToolTip(english ? QStringLiteral("Help") : QStringLiteral("Hilfe"));
}

int TDlgExtrafelder::ShowModal()
{
    return ShowModalFor(*this);
}

void TDlgExtrafelder::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centred after the base show, so the dialog's final size is used.
    CentreInWorkArea(*this);
    SetLanguageTexts();
    // With HelpContext 0 the button is hidden, and keyPressEvent also ignores F1.
    HelpBtn->setVisible(HelpContext != 0);
    // BeforeShow is optional and runs after the texts are set; Caller may still be nullptr here.
    if (BeforeShow)
        BeforeShow(Caller);
}

void TDlgExtrafelder::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Each time the dialog becomes active, focus moves to OK if it can take it, so Enter confirms.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FocusIfPossible(OKBtn);
}

void TDlgExtrafelder::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && HelpContext != 0) {
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDlgExtrafelder::reject()
{
    // Replaces QDialog's Rejected (0) with 2, so Cancel, Escape and closing all give callers the 2
    // they check for.
    done(2);
}

void TDlgExtrafelder::cb_AlleClick()
{
    // clicked fires after the box toggles, so isChecked is already the new state that every item
    // copies.
    const Qt::CheckState state = cb_Alle->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < Extrafelder->count(); ++i)
        Extrafelder->item(i)->setCheckState(state);
}

// The name dialog lives for this click only. French has no texts of its own
// here and takes the English ones.
void TDlgExtrafelder::AddBtnClick()
{
    // Only index 0 is German; every other language gets the English captions.
    const bool german = LanguageIndex == 0;
    TDefault_Dlg dialog(this);
    dialog.setWindowTitle(german ? QStringLiteral("Feld hinzufügen") : QStringLiteral("Add new field"));
    QString name;
    dialog.PropScrollBox->AddEditPropW(german ? QStringLiteral("Neuer Feldname") : QStringLiteral("New fieldname"),
                                       &name, 80, 200);
    // A cancelled dialog or an empty name adds nothing; names are not checked against the list, so
    // a name can appear twice.
    if (dialog.ShowModal() != 1 || name.isEmpty())
        return;
    // The list widget given as parent owns the new item.
    auto* item = new QListWidgetItem(name, Extrafelder);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
}
