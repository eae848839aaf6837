// The time and date in the boards' labels: the window's one clock refills
// them when the time shown moves on, painting never does, and a print shows
// the time it was made at.
#include "MainWindowSupport.h"
#include "board/PlatineTestSupport.h"

#include "objects/TextLabel.h"
#include "output/Dlg_Drucken2.h"
#include "output/Dlg_Druckerstatus.h"
#include "output/Dlg_Korrekturfaktor.h"
#include "platform/Printer.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

namespace {

void StelleUhr(QTime zeit)
{
    seams().Now = [zeit] { return QDateTime(QDate(2024, 5, 17), zeit); };
}

} // namespace

class TextVariablenUhrTest : public MainWindowTest {
protected:
    // A window whose board holds a label that shows the time, filled at 16:45:30.
    std::unique_ptr<TForm1> MitUhrText()
    {
        auto form = Starte();
        StelleUhr(QTime(16, 45, 30));
        auto t = std::make_unique<TTextLabel>();
        t->DefinitionString = QStringLiteral("<Zeit>");
        Uhr = Lege(*form->Platine, std::move(t));
        form->Platine->TextVariablenFuellen();
        return form;
    }
    TTextLabel* Uhr = nullptr;
};

TEST_F(TextVariablenUhrTest, TheClockRefillsTheTimeAndPaintingDoesNot)
{
    auto form = MitUhrText();
    ASSERT_EQ(Uhr->TextString(), QStringLiteral("16:45:30"));
    StelleUhr(QTime(16, 46, 5));
    form->Platine->Paint();
    EXPECT_EQ(Uhr->TextString(), QStringLiteral("16:45:30"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Uhr->TextString() == QStringLiteral("16:46:05"); }, 5000))
        << Uhr->TextString().toStdString();
}

TEST_F(TextVariablenUhrTest, APrintShowsTheTimeItWasMadeAt)
{
    seams().PrinterNames = [] { return QStringList(); };
    ResetPrinter();
    PrintToPdf(Datei(QStringLiteral("Ausdruck.pdf")));
    auto form = MitUhrText();
    // Only the print may refill the label.
    form->UhrTimer->stop();
    Print_Dlg2 = new TPrint_Dlg2(form.get());
    Dlg_Druckstatus = new TDlg_Druckstatus(Print_Dlg2);
    KorrekturDlg = new TKorrekturDlg(Print_Dlg2);
    StelleUhr(QTime(9, 5, 7));
    QString gedruckt;
    QTimer::singleShot(0, Print_Dlg2, [&] {
        QTest::mouseClick(Print_Dlg2->OKBtn, Qt::LeftButton);
        gedruckt = Uhr->TextString();
        QTest::mouseClick(Print_Dlg2->CancelBtn, Qt::LeftButton);
    });
    form->Drucken1Click();
    EXPECT_EQ(gedruckt, QStringLiteral("09:05:07"));
    Print_Dlg2 = nullptr;
    Dlg_Druckstatus = nullptr;
    KorrekturDlg = nullptr;
    ResetPrinter();
}
