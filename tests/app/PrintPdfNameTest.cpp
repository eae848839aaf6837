// With no printer installed the print goes into a PDF file: the user names
// it once a session, in the program's documents folder after the project,
// and the preview says where it went.
#include "MainWindowSupport.h"

#include "output/Dlg_Drucken2.h"
#include "output/Dlg_Druckerstatus.h"
#include "output/Dlg_Korrekturfaktor.h"
#include "platform/KnownFolders.h"
#include "platform/Printer.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>

namespace {

// Runs with no printer installed, so every print goes to a PDF. The save-name dialog is replaced
// by a stub that records each request in Anfragen and answers with SpeicherName. The cancelling
// test clears SpeicherName before it prints.
class PrintPdfNameTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        seams().PrinterNames = [] { return QStringList(); };
        seams().SaveFileName = [this](const FileDialogRequest& r) {
            Anfragen.push_back(r);
            return SpeicherName;
        };
        // ResetPrinter runs in both SetUp and TearDown, so printer state set by one test does not
        // reach the next.
        ResetPrinter();
    }
    void TearDown() override
    {
        // The form is a local of each test body and is destroyed before TearDown, along with the
        // dialogs it parents. These globals would otherwise point at freed dialogs.
        Print_Dlg2 = nullptr;
        Dlg_Druckstatus = nullptr;
        KorrekturDlg = nullptr;
        ResetPrinter();
        MainWindowTest::TearDown();
    }
    std::unique_ptr<TForm1> Gezeigt()
    {
        auto form = Starte();
        // The print dialog is a child of the form, and the status and correction dialogs are
        // children of it, so deleting the form deletes all three.
        Print_Dlg2 = new TPrint_Dlg2(form.get());
        Dlg_Druckstatus = new TDlg_Druckstatus(Print_Dlg2);
        KorrekturDlg = new TKorrekturDlg(Print_Dlg2);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    // Ctrl+P; when the preview opens, prints from it and reads its status bar.
    bool DruckeMitStrgP(TForm1& form, QString& status)
    {
        bool gezeigt = false;
        QTimer vorschau;  // gone with this call when no preview opened
        vorschau.setSingleShot(true);
        // Print_Dlg2 is the connection's context object. The timeout is delivered by the event
        // loop that runs once Ctrl+P has opened the modal preview. If no preview opens, the timer
        // never fires and gezeigt stays false.
        QObject::connect(&vorschau, &QTimer::timeout, Print_Dlg2, [&] {
            gezeigt = Print_Dlg2->isVisible();
            // OK prints first so that the status bar holds the result when it is read. Cancel then
            // closes the preview, which lets keyClick return.
            QTest::mouseClick(Print_Dlg2->OKBtn, Qt::LeftButton);
            for (QLabel* l : Print_Dlg2->StatusBar->findChildren<QLabel*>())
                status += l->text() + QStringLiteral("|");
            QTest::mouseClick(Print_Dlg2->CancelBtn, Qt::LeftButton);
        });
        // Waits until the form is really the active window before the shortcut is sent, because
        // the second call follows a modal preview that held the activation.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        // Started just before the key, so its zero timeout is handled in the first pass of the
        // preview's own loop.
        vorschau.start(0);
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
        return gezeigt;
    }
    // True only when the file opens and its first five bytes are the PDF header "%PDF-".
    static bool IstPdf(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
    }

    // One entry per time the user was asked for a name, in order. Its size tells whether a later
    // print asked again.
    std::vector<FileDialogRequest> Anfragen;
};

} // namespace

TEST_F(PrintPdfNameTest, FirstPrintAsksForTheNameAndTheSecondKeepsIt)
{
    auto form = Gezeigt();
    // The suggestion is built from the project's base name: "Netzteil.PW4" gives "Netzteil.pdf" in
    // the same folder.
    ProjectFileName = PersonalDocumentsFolder + QStringLiteral("Netzteil.PW4");
    SpeicherName = Datei(QStringLiteral("Gewaehlt.pdf"));
    QString status;
    ASSERT_TRUE(DruckeMitStrgP(*form, status));
    ASSERT_EQ(Anfragen.size(), 1u);
    EXPECT_EQ(Anfragen[0].InitialDir, PersonalDocumentsFolder);
    EXPECT_EQ(Anfragen[0].FileName, QStringLiteral("Netzteil.pdf"));
    EXPECT_EQ(Anfragen[0].DefaultExt, QStringLiteral("pdf"));
    EXPECT_TRUE(Anfragen[0].OverwritePrompt);
    EXPECT_TRUE(IstPdf(SpeicherName));
    EXPECT_TRUE(status.contains(QStringLiteral("PDF gespeichert: ") + SpeicherName)) << status.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(KnownFolderPath(KnownFolder::Documents)).filePath(QStringLiteral("Perfwright.pdf"))));

    // Removing the file makes the second IstPdf prove that the second print wrote it again.
    QFile::remove(SpeicherName);
    status.clear();
    ASSERT_TRUE(DruckeMitStrgP(*form, status));
    // Still one request, so the name chosen the first time was kept.
    EXPECT_EQ(Anfragen.size(), 1u);
    EXPECT_TRUE(IstPdf(SpeicherName));
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
    form->close();
}

TEST_F(PrintPdfNameTest, CancellingTheNameOpensNoPreviewAndWritesNothing)
{
    auto form = Gezeigt();
    SpeicherName.clear();
    QString status;
    EXPECT_FALSE(DruckeMitStrgP(*form, status));
    ASSERT_EQ(Anfragen.size(), 1u);
    // With no project name, the suggestion falls back to the fixed default name.
    EXPECT_EQ(Anfragen[0].FileName, QStringLiteral("Perfwright.pdf"));
    EXPECT_TRUE(QDir(PersonalDocumentsFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    EXPECT_EQ(form->Platine->Ansicht, &form->Platine->Bildschirmansicht);

    // Not chosen yet: the next print asks again.
    SpeicherName = Datei(QStringLiteral("Spaeter.pdf"));
    ASSERT_TRUE(DruckeMitStrgP(*form, status));
    EXPECT_EQ(Anfragen.size(), 2u);
    EXPECT_TRUE(IstPdf(SpeicherName));
    form->close();
}
