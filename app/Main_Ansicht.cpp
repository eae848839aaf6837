// The view commands of the main window.
#include "app/Main.h"

#include "app/Dlg_Kontrast.h"

#include "board/platine.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolButton>

void TForm1::AnsichtRoentgen(bool Value)
{
    if (!Platine)
        return;
    Platine->setzeMasstab(Platine->Canvas());
    if (Platine->EditMode() != emTesten)
        Platine->AllesMarkieren(false);
    DoMenues();
    if (auto* knopf = qobject_cast<QToolButton*>(Controls.value(QStringLiteral("RoentgenBtn"))))
        knopf->setChecked(Value);
    if (auto* eintrag = qobject_cast<QAction*>(Controls.value(QStringLiteral("Roentgen"))))
        eintrag->setChecked(Value);
    Platine->Ansicht->pa_Durchscheinen = Value;
    Platine->AktBauteil = nullptr;
    Platine->update();
    PlatineChange(Platine);
    StatusAnzeigen();
}

void TForm1::RoentgenBtnMouseUp()
{
    if (!Kontrast_Dlg)
        return;
    Kontrast_Dlg->Platine = Platine;
    Kontrast_Dlg->show();
    Kontrast_Dlg->setPosition();
}
