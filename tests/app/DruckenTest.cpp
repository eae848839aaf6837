// The print entry: menu item and tool button open the preview with every
// board in its first print view, and every board comes back to its screen view.
#include "MainWindowSupport.h"

#include "output/Dlg_Drucken2.h"
#include "output/Dlg_Druckerstatus.h"
#include "output/Dlg_Korrekturfaktor.h"
#include "platform/Printer.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

class DruckenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        seams().PrinterNames = [] { return QStringList(); };
        ResetPrinter();
        PrintToPdf(Datei(QStringLiteral("Ausdruck.pdf")));
    }
    void TearDown() override
    {
        Print_Dlg2 = nullptr;
        Dlg_Druckstatus = nullptr;
        KorrekturDlg = nullptr;
        ResetPrinter();
        MainWindowTest::TearDown();
    }
    void Fenster(TForm1& form)
    {
        Print_Dlg2 = new TPrint_Dlg2(&form);
        Dlg_Druckstatus = new TDlg_Druckstatus(Print_Dlg2);
        KorrekturDlg = new TKorrekturDlg(Print_Dlg2);
    }
};

TEST_F(DruckenTest, MenuAndButtonOpenThePreviewAndBoardsComeBack)
{
    auto form = Starte();
    Fenster(*form);
    form->ErzeugePlatine();
    ASSERT_EQ(form->PlatinenListe.size(), 2u);
    ProjectFileName = Datei(QStringLiteral("Netzteil.pw4"));
    auto* eintrag = qobject_cast<QAction*>(form->Controls.value(QStringLiteral("Drucken1")));
    EXPECT_EQ(eintrag->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    ASSERT_TRUE(eintrag->isEnabled());
    auto* knopf = qobject_cast<QToolButton*>(form->Controls.value(QStringLiteral("sb_print")));
    ASSERT_TRUE(knopf->isEnabled());

    for (int weg = 0; weg < 2; ++weg) {
        SCOPED_TRACE(weg == 0 ? "menu" : "button");
        bool gezeigt = false;
        QStringList tabs;
        QString titel;
        std::vector<bool> druckansicht;
        QTimer::singleShot(0, Print_Dlg2, [&] {
            gezeigt = Print_Dlg2->isVisible();
            titel = Print_Dlg2->windowTitle();
            for (int i = 0; i < Print_Dlg2->Tabs->count(); ++i)
                tabs << Print_Dlg2->Tabs->tabText(i);
            for (TPlatine* b : form->PlatinenListe)
                druckansicht.push_back(b->Ansicht == &b->PrintAnsicht[0] && b->DruckCaption == "Netzteil");
            QTest::mouseClick(Print_Dlg2->CancelBtn, Qt::LeftButton);
        });
        if (weg == 0)
            eintrag->trigger();
        else
            QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(titel, QStringLiteral("Druckvorschau - PDF: Ausdruck.pdf"));
        ASSERT_EQ(tabs.size(), 2);
        EXPECT_EQ(tabs[0], QStringLiteral(" ") + form->PlatinenListe[0]->BeschreibungW + QStringLiteral(" "));
        EXPECT_EQ(druckansicht, (std::vector<bool>{true, true}));
        EXPECT_EQ(Print_Dlg2->Tabs->currentIndex(), form->TabIndex());
        for (TPlatine* b : form->PlatinenListe)
            EXPECT_EQ(b->Ansicht, &b->Bildschirmansicht);
        EXPECT_EQ(CurrentView, form->Platine->Ansicht);
    }
}

// Printing from the preview writes the file the printer points at.
TEST_F(DruckenTest, PrintingFromThePreviewWritesThePdf)
{
    auto form = Starte();
    Fenster(*form);
    QTimer::singleShot(0, Print_Dlg2, [&] {
        QTest::mouseClick(Print_Dlg2->OKBtn, Qt::LeftButton);
        QTest::mouseClick(Print_Dlg2->CancelBtn, Qt::LeftButton);
    });
    form->Drucken1Click();
    QFile pdf(Datei(QStringLiteral("Ausdruck.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}
