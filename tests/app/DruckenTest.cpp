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
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <cmath>
#include <vector>

class DruckenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // With no printer names, printing goes to the PDF file set below.
        seams().PrinterNames = [] { return QStringList(); };
        // Reset both here and in TearDown, so each test starts and leaves the printer in the same
        // state.
        ResetPrinter();
        PrintToPdf(Datei(QStringLiteral("Ausdruck.pdf")));
    }
    void TearDown() override
    {
        // The dialogs die with their Qt parents; only the global pointers are cleared so later
        // tests see none.
        Print_Dlg2 = nullptr;
        Dlg_Druckstatus = nullptr;
        KorrekturDlg = nullptr;
        ResetPrinter();
        MainWindowTest::TearDown();
    }
    // Must run before the print command, which works through these globals; the status and
    // correction windows are parented to the print dialog.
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
    // A second board, so tabs and per-board views are checked for two.
    form->ErzeugePlatine();
    ASSERT_EQ(form->PlatinenListe.size(), 2u);
    // The boards' print caption "Netzteil" is expected from this project name.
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
        // The command blocks in the modal preview, so the timer records the state from inside it
        // and cancels, which ends the command.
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
        // The title names the PDF target's file, not its whole path.
        EXPECT_EQ(titel, QStringLiteral("Druckvorschau - PDF: Ausdruck.pdf"));
        ASSERT_EQ(tabs.size(), 2);
        // Each tab shows the board's description with one space either side.
        EXPECT_EQ(tabs[0], QStringLiteral(" ") + form->PlatinenListe[0]->BeschreibungW + QStringLiteral(" "));
        EXPECT_EQ(druckansicht, (std::vector<bool>{true, true}));
        EXPECT_EQ(Print_Dlg2->Tabs->currentIndex(), form->TabIndex());
        // After cancel every board is back on its screen view, and the current view is the current
        // board's.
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
        // OK prints and Cancel then closes the preview so the command returns.
        QTest::mouseClick(Print_Dlg2->OKBtn, Qt::LeftButton);
        QTest::mouseClick(Print_Dlg2->CancelBtn, Qt::LeftButton);
    });
    form->Drucken1Click();
    QFile pdf(Datei(QStringLiteral("Ausdruck.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A written PDF starts with the "%PDF-" magic bytes.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}

// The manual's mirrored solder-side print: a second view starts on top of
// the first, centred one; placed by its margins beside the first on a
// landscape sheet, the two fit one sheet without overlapping.
TEST_F(DruckenTest, TheMirroredSecondViewGoesBesideTheFirstByItsMargins)
{
    auto form = Starte();
    Fenster(*form);
    // A 100 by 160 mm board, so the overlap test below uses those sizes in mm.
    form->Platine->Breite = 10000;
    form->Platine->Hoehe = 16000;
    struct Lage {
        double Links;
        double Oben;
        bool Loetseite;
    };
    std::vector<Lage> vorher, nachher;
    int blaetter = 0;
    QTimer::singleShot(0, Print_Dlg2, [&] {
        TPrint_Dlg2& d = *Print_Dlg2;
        // Reads margins and side for views 0 and 1; events are processed after each switch so the
        // dialog's fields follow the chosen view.
        const auto lagen = [&d] {
            std::vector<Lage> l;
            for (int i = 0; i < 2; ++i) {
                d.cb_Ansichten->setCurrentIndex(i);
                QCoreApplication::processEvents();
                l.push_back({d.LinkerRand(), d.ObererRand(), d.Platine->Ansicht->pa_LoetSeite});
            }
            return l;
        };
        // Types a margin in mm and commits it with Return.
        const auto rand = [](QLineEdit* feld, const char* mm) {
            feld->setText(QLatin1String(mm));
            QTest::keyClick(feld, Qt::Key_Return);
        };
        d.se_Ansichten->setValue(2);
        // Asked for with two views; the checks below expect only the second view on the solder
        // side.
        QTest::mouseClick(d.LoetBtn, Qt::LeftButton);
        vorher = lagen();
        QTest::mouseClick(d.cb_Querformat, Qt::LeftButton);
        d.cb_Ansichten->setCurrentIndex(0);
        // Mittig is clicked for the first view before its margins are typed.
        QTest::mouseClick(d.cb_Mittig, Qt::LeftButton);
        rand(d.ed_LinkerRand, "10");
        rand(d.ed_ObererRand, "10");
        d.cb_Ansichten->setCurrentIndex(1);
        // 120 mm lies past the first view's 10 mm margin plus the board's 100 mm width, so on the
        // landscape sheet the views sit side by side.
        rand(d.ed_LinkerRand, "120");
        rand(d.ed_ObererRand, "10");
        nachher = lagen();
        blaetter = d.BlaetterX() * d.BlaetterY();
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    form->Drucken1Click();
    // Views overlap when their left margins are under the board's 100 mm width apart and their
    // tops under its 160 mm height; after the change, 120 - 10 = 110 is not under 100.
    const auto ueberlappen = [](const std::vector<Lage>& l) {
        return std::abs(l[0].Links - l[1].Links) < 100 && std::abs(l[0].Oben - l[1].Oben) < 160;
    };
    ASSERT_EQ(vorher.size(), 2u);
    ASSERT_EQ(nachher.size(), 2u);
    EXPECT_TRUE(ueberlappen(vorher)) << vorher[0].Links << " " << vorher[1].Links;
    EXPECT_FALSE(ueberlappen(nachher)) << nachher[0].Links << " " << nachher[1].Links;
    EXPECT_NEAR(nachher[1].Links, 120, 0.1);
    EXPECT_FALSE(nachher[0].Loetseite);
    EXPECT_TRUE(nachher[1].Loetseite);
    // Both views fit on a single sheet.
    EXPECT_EQ(blaetter, 1);
}
