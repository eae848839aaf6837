// The print preview closed at once: nothing of it runs on afterwards, the
// boards come back to their screen view and stay there, and a project
// started anew right after is never read through the closed preview.
#include "MainWindowSupport.h"

#include "app/Dlg_Kontrast.h"
#include "board/platine.h"
#include "output/Dlg_Drucken2.h"
#include "output/Dlg_Druckerstatus.h"
#include "output/Dlg_Korrekturfaktor.h"
#include "platform/Printer.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace {

class PreviewTimerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        seams().PrinterNames = [] { return QStringList(); };
        ResetPrinter();
        PrintToPdf(Datei(QStringLiteral("Ausdruck.pdf")));
        Form = Starte();
        Print_Dlg2 = new TPrint_Dlg2(Form.get());
        Dlg_Druckstatus = new TDlg_Druckstatus(Print_Dlg2);
        KorrekturDlg = new TKorrekturDlg(Print_Dlg2);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override
    {
        Form.reset();
        Kontrast_Dlg = nullptr;
        Print_Dlg2 = nullptr;
        Dlg_Druckstatus = nullptr;
        KorrekturDlg = nullptr;
        ResetPrinter();
        MainWindowTest::TearDown();
    }
    // Ctrl+P, and Escape as soon as the preview shows, after the resize a
    // maximised window gets.
    void OeffneUndSchliesse()
    {
        bool gezeigt = false;
        QTimer::singleShot(0, Print_Dlg2, [&] {
            gezeigt = Print_Dlg2->isVisible();
            Print_Dlg2->resize(Print_Dlg2->size() + QSize(8, 8));
            QTest::keyClick(Print_Dlg2, Qt::Key_Escape);
        });
        QTest::keyClick(Form.get(), Qt::Key_P, Qt::ControlModifier);
        // The simulated release leaves Ctrl held for the tests after this one.
        QTest::keyRelease(Form.get(), Qt::Key_Control);
        ASSERT_TRUE(gezeigt);
        ASSERT_FALSE(Print_Dlg2->isVisible());
    }
    void NeuesProjekt()
    {
        const QStringList layouts = QDir(SharedDocumentsFolder + QStringLiteral("Board Layouts"))
                                        .entryList({QStringLiteral("*.PWB")}, QDir::Files);
        ASSERT_FALSE(layouts.isEmpty());
        OeffnenNamen = {SharedDocumentsFolder + QStringLiteral("Board Layouts/") + layouts.front()};
        QPointer<TPlatine> alt = Form->Platine;
        Form->DateiNeuBtnClick();
        ASSERT_TRUE(alt.isNull());
    }
    // Whatever the closed preview left running has had its turn: its timer
    // is stopped, or has fired since.
    void VorschauLaeuftAus()
    {
        QTimer* t = Print_Dlg2->Timer;
        QSignalSpy tick(t, &QTimer::timeout);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !t->isActive() || !tick.isEmpty(); }, 3 * t->interval()));
    }
    // The editor draws the board through its screen view.
    void ZeichnetBildschirmansicht()
    {
        TPlatine* b = Form->Platine;
        EXPECT_EQ(b->Ansicht, &b->Bildschirmansicht);
        EXPECT_EQ(CurrentView, &b->Bildschirmansicht);
        b->repaint();
        EXPECT_EQ(CurrentView, &b->Bildschirmansicht);
    }

    std::unique_ptr<TForm1> Form;
};

TEST_F(PreviewTimerTest, ClosedAtOnceTheBoardKeepsItsScreenView)
{
    OeffneUndSchliesse();
    VorschauLaeuftAus();
    ZeichnetBildschirmansicht();
}

TEST_F(PreviewTimerTest, ClosedAtOnceANewProjectIsNeverReadThroughIt)
{
    OeffneUndSchliesse();
    NeuesProjekt();
    VorschauLaeuftAus();
    ZeichnetBildschirmansicht();
}

// The X-ray contrast window stays open beside the editor while a new
// project frees the board it was opened for.
TEST_F(PreviewTimerTest, TheContrastWindowNeverReadsAFreedBoard)
{
    Kontrast_Dlg = new TKontrast_Dlg(Form.get());
    QTest::mouseClick(qobject_cast<QToolButton*>(Form->Controls.value(QStringLiteral("RoentgenBtn"))), Qt::RightButton);
    ASSERT_TRUE(Kontrast_Dlg->isVisible());
    NeuesProjekt();
    Kontrast_Dlg->Stiftkontrast->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Kontrast_Dlg->setPosition();
}

}  // namespace
