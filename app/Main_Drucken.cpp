// The print entry of the main window: every board goes into the print
// preview with its first print view and comes back to its screen view.
#include "app/Main.h"

#include "board/platine.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "output/Dlg_Drucken2.h"
#include "platform/ImageList.h"
#include "platform/Printer.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

void TForm1::VerbindeDrucken()
{
    auto* eintrag = qobject_cast<QAction*>(Controls.value(QStringLiteral("Drucken1")));
    eintrag->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    eintrag->setEnabled(true);
    connect(eintrag, &QAction::triggered, this, [this] { Drucken1Click(); });
    auto* knopf = qobject_cast<QToolButton*>(Controls.value(QStringLiteral("sb_print")));
    knopf->setEnabled(true);
    connect(knopf, &QToolButton::clicked, this, [this] { Drucken1Click(); });
}

void TForm1::Drucken1Click()
{
    if (!Platine || Platine->CursorIsClipped || !Print_Dlg2)
        return;
    ShowTools(false);
    StandardBtnClick(StandardBtn);
    Platine->AllesMarkieren(false);
    Print_Dlg2->PlatinenListe.assign(PlatinenListe.begin(), PlatinenListe.end());
    QString titel = QFileInfo(ProjectFileName).fileName();
    if (titel.size() > 4)
        titel.chop(4);
    {
        const QSignalBlocker sperre(Print_Dlg2->Tabs);
        while (Print_Dlg2->Tabs->count() > 0)
            Print_Dlg2->Tabs->removeTab(0);
        for (TPlatine* b : PlatinenListe) {
            b->DruckCaption = titel;
            b->Ansicht = &b->PrintAnsicht[0];
            Print_Dlg2->Tabs->addTab(QStringLiteral(" ") + b->BeschreibungW + QStringLiteral(" "));
        }
        Print_Dlg2->Tabs->setCurrentIndex(TabIndex());
    }
    Print_Dlg2->TabsChange();
    // Every printer can be printed on, whatever its name; a PDF file is one.
    if (LanguageIndex != 2)
        Print_Dlg2->setWindowTitle(SprachText(QStringLiteral("Druckvorschau - "), QStringLiteral("Preview - "), {})
                                   + PrinterName());
    Print_Dlg2->SetzeBilder(*ImageList1);
    Print_Dlg2->setWindowState(Print_Dlg2->windowState() | Qt::WindowMaximized);
    Print_Dlg2->exec();
    for (TPlatine* b : PlatinenListe) {
        if (b->EditMode() == emTesten)
            b->LoescheTestSpannung();
        b->Ansicht = &b->Bildschirmansicht;
        if (b->Bildschirmansicht.pa_FreieBereiche)
            b->FreieBereiche();
        else
            b->LoescheFreieBereiche();
        b->SetUmrissModus(b->Bildschirmansicht.pa_Umriss);
    }
    CurrentView = Platine->Ansicht;
    Platine->SetzePotentiale();
    Platine->update();
    ShowTools(true);
}
