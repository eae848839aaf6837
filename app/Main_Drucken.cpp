// The print entry of the main window: every board goes into the print
// preview with its first print view and comes back to its screen view.
#include "app/Main.h"

#include "board/platine.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "output/Dlg_Drucken2.h"
#include "platform/ImageList.h"
#include "platform/Printer.h"
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QTabBar>

namespace {

// With no printer installed, asks once a session for the PDF file to print
// into, in the documents folder after the project; false when cancelled.
bool PdfNameGewaehlt(const QString& projekt)
{
    if (!PdfNameOpen())
        return true;
    FileDialogRequest anfrage;
    anfrage.Title = SprachText(QStringLiteral("PDF-Datei speichern unter"), QStringLiteral("Save PDF file as"),
                               QStringLiteral("Enregistrer le fichier PDF sous"));
    anfrage.InitialDir = PersonalDocumentsFolder;
    QDir().mkpath(anfrage.InitialDir);
    anfrage.FileName = (projekt.isEmpty() ? QStringLiteral("Perfwright") : projekt) + QStringLiteral(".pdf");
    anfrage.Filter = QStringLiteral("PDF (*.pdf *.PDF)");
    anfrage.DefaultExt = QStringLiteral("pdf");
    anfrage.OverwritePrompt = true;
    const QString name = seams().SaveFileName(anfrage);
    if (name.isEmpty())
        return false;
    PrintToPdf(name);
    return true;
}

} // namespace

void TForm1::Drucken1Click()
{
    if (!Platine || Platine->CursorIsClipped || !Print_Dlg2)
        return;
    QString titel = QFileInfo(ProjectFileName).fileName();
    if (titel.size() > 4)
        titel.chop(4);
    if (!PdfNameGewaehlt(titel))
        return;
    ShowTools(false);
    StandardBtnClick(StandardBtn);
    Platine->AllesMarkieren(false);
    Print_Dlg2->PlatinenListe.assign(PlatinenListe.begin(), PlatinenListe.end());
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
        if (Werkzeug(b->EditMode()).Durchgang)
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
    Platine->Neuzeichnen();
    ShowTools(true);
}
