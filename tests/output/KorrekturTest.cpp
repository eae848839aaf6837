// The calibration dialog: factors typed by the user, the accepted range,
// the decimal comma, and Cancel that changes nothing.
#include "output/Dlg_Korrekturfaktor.h"

#include "foundation/Sprachen.h"
#include "platform/Seams.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <functional>

// Each test starts with reset seams and language 0. The message-box seam records each text in
// Boxen and answers IDOK, so a rejected input never waits for a user.
class KorrekturTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSeams();
        LanguageIndex = 0;
        seams().MessageBox = [this](const QString& text, const QString&, unsigned) {
            Boxen << text;
            return int(IDOK);
        };
    }
    // Reset again so that the seam no longer holds the lambda bound to this fixture.
    void TearDown() override { resetSeams(); }

    // Shows the dialog, types both factors and presses the button; a
    // dialog still open after that is cancelled. True when it closed at once.
    bool Eingabe(TKorrekturDlg& dlg, const QString& h, const QString& v, QPushButton* TKorrekturDlg::*knopf)
    {
        bool zu = false;
        // exec() blocks in its own event loop, so the typing is queued with a zero timer and runs
        // inside that loop. Binding the timer to dlg drops it if the dialog is gone first.
        QTimer::singleShot(0, &dlg, [&] {
            // Before anything is typed, the field shows the current HR with five decimals, e.g. 1
            // as "1.00000".
            EXPECT_EQ(dlg.HKorrektur->text(), QString::number(dlg.HR, 'f', 5));
            for (auto [feld, text] : {std::pair{dlg.HKorrektur, h}, std::pair{dlg.VKorrektur, v}}) {
                // Selecting all and deleting empties the field, so the typed text replaces the old
                // value instead of being added to it.
                feld->selectAll();
                QTest::keyClick(feld, Qt::Key_Delete);
                QTest::keyClicks(feld, text);
            }
            QTest::mouseClick(dlg.*knopf, Qt::LeftButton);
            // This is checked right after the click: a rejected input leaves the dialog visible.
            // Cancel then ends exec(), so the test cannot hang and Eingabe returns false.
            zu = !dlg.isVisible();
            if (!zu)
                QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
        });
        dlg.exec();
        return zu;
    }
    QStringList Boxen;
};

TEST_F(KorrekturTest, FactorsFromTheUser)
{
    struct Fall {
        const char* H;
        const char* V;
        bool Gilt;
        double HR, VR;
    };
    // The first two rows are accepted, with a decimal point and with a decimal comma. The others
    // fail: empty, 1.3 above the range, 0.79 below 0.8, and text that is no number. Each failure
    // leaves HR and VR at 1.
    const Fall faelle[] = {
        {"0.8", "1.2", true, 0.8, 1.2},    {"1,05", "0,95", true, 1.05, 0.95}, {"", "1", false, 1, 1},
        {"1.3", "1", false, 1, 1},         {"1", "0.79", false, 1, 1},         {"abc", "1", false, 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.H) + " / " + f.V);
        TKorrekturDlg dlg;
        Boxen.clear();
        EXPECT_EQ(Eingabe(dlg, QString::fromLatin1(f.H), QString::fromLatin1(f.V), &TKorrekturDlg::OKBtn), f.Gilt);
        EXPECT_DOUBLE_EQ(dlg.HR, f.HR);
        EXPECT_DOUBLE_EQ(dlg.VR, f.VR);
        // A rejected input gives exactly one box and an accepted one none.
        EXPECT_EQ(Boxen.size(), f.Gilt ? 0 : 1);
        if (!f.Gilt) {
            // The lines of the message are separated by CR.
            EXPECT_EQ(Boxen.value(0), QStringLiteral("Die Korrekturfaktoren müssen\rzwischen 0.8...1.2 liegen.\r"));
        }
    }
}

TEST_F(KorrekturTest, CancelKeepsTheFactorsAndTheNextShowingShowsThem)
{
    TKorrekturDlg dlg;
    // The first run stores 1.1 and 0.9. The second types 5 and 7 but presses Cancel, which closes
    // the dialog at once, so Eingabe returns true there too.
    ASSERT_TRUE(Eingabe(dlg, QStringLiteral("1.1"), QStringLiteral("0.9"), &TKorrekturDlg::OKBtn));
    EXPECT_TRUE(Eingabe(dlg, QStringLiteral("5"), QStringLiteral("7"), &TKorrekturDlg::CancelBtn));
    EXPECT_TRUE(Boxen.isEmpty());
    EXPECT_DOUBLE_EQ(dlg.HR, 1.1);
    EXPECT_DOUBLE_EQ(dlg.VR, 0.9);
    // Showing the dialog again refills both fields from HR and VR with five decimals.
    dlg.show();
    EXPECT_EQ(dlg.HKorrektur->text(), QStringLiteral("1.10000"));
    EXPECT_EQ(dlg.VKorrektur->text(), QStringLiteral("0.90000"));
}

TEST_F(KorrekturTest, TextsOfTheLanguages)
{
    // The titles are indexed by language. Each dialog is built after LanguageIndex is set, because
    // it takes its texts when it is constructed.
    const char* titel[] = {"Korrekturfaktoren", "Printer calibration", "Calibration imprimante"};
    for (uint8_t sprache = 0; sprache < 3; ++sprache) {
        LanguageIndex = sprache;
        TKorrekturDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(titel[sprache]));
    }
    LanguageIndex = 1;
    TKorrekturDlg dlg;
    EXPECT_EQ(dlg.CancelBtn->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("Horizontal (X):"));
}
