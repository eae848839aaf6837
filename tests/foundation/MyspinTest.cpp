// The real-number spin edit, its button pair and the repeating buttons.
#include "foundation/Myspin.h"

#include "platform/Seams.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The beep seam is replaced with a counter so the tests can count rejected input; resetSeams
// restores it afterwards.
class MySpinEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seams().Beep = [this] { ++Beeps; };
        Edit.resize(120, 30);
        Edit.show();
    }
    void TearDown() override { resetSeams(); }

    TMySpinEdit Edit;
    int Beeps = 0;
};

struct SpinCase {
    float Min, Max;
    uint8_t Digits;
    float Start, Increment;
    int Ups;  // negative: spins down
    const char* Shown;
};

TEST_F(MySpinEditTest, SpinsClampAndFormat)
{
    const SpinCase cases[] = {
        {0, 10, 2, 9.98f, 0.05f, 1, "10.00"},
        {0, 10, 2, 9.98f, 0.05f, 2, "10.00"},
        {0, 10, 2, 0.5f, 0.25f, -3, "0.00"},
        {0, 0, 1, 1234.5f, 1, 1, "1235.5"},  // equal limits: no clamping
        {0, 0, 0, 0, 1, -2, "-2"},
        {-5, 5, 3, 1, 0.5f, 1, "1.500"},
    };
    for (const SpinCase& c : cases) {
        Edit.MinValue = c.Min;
        Edit.MaxValue = c.Max;
        Edit.NachkommaStellen = c.Digits;
        Edit.Increment = c.Increment;
        Edit.SetValue(c.Start);
        for (int i = 0; i < std::abs(c.Ups); ++i)
            c.Ups > 0 ? Edit.UpClick(&Edit) : Edit.DownClick(&Edit);
        EXPECT_EQ(Edit.text(), c.Shown) << c.Start << " by " << c.Ups;
    }
}

TEST_F(MySpinEditTest, TypingAcceptsNumbersAndTurnsCommaIntoPoint)
{
    Edit.setText("");
    Edit.setFocus();
    QTest::keyClicks(&Edit, "1,5");
    EXPECT_EQ(Edit.text(), "1.5");
    // Value reads the text, so it matches what was typed.
    EXPECT_FLOAT_EQ(Edit.Value(), 1.5f);
    // A letter is rejected, the text stays as it was, and one beep sounds.
    QTest::keyClicks(&Edit, "x");
    EXPECT_EQ(Edit.text(), "1.5");
    EXPECT_EQ(Beeps, 1);
    QTest::keyClick(&Edit, Qt::Key_Backspace);
    EXPECT_EQ(Edit.text(), "1.");
}

TEST_F(MySpinEditTest, ValueReadsACommaAndWritesThePointBack)
{
    Edit.setText("2,5");
    EXPECT_FLOAT_EQ(Edit.Value(), 2.5f);
    EXPECT_EQ(Edit.text(), "2.5");
}

TEST_F(MySpinEditTest, DisabledEditorTakesOnlyControlKeys)
{
    // With the editor off, the digit and Backspace are each rejected with a beep, which makes two
    // beeps.
    Edit.SetEditorEnabled(false);
    Edit.setText("7");
    Edit.setFocus();
    QTest::keyClicks(&Edit, "5");
    QTest::keyClick(&Edit, Qt::Key_Backspace);
    EXPECT_EQ(Edit.text(), "7");
    EXPECT_EQ(Beeps, 2);
    Edit.Increment = 1;
    QTest::keyClick(&Edit, Qt::Key_Up);  // spinning still works
    EXPECT_EQ(Edit.text(), "8");
}

TEST_F(MySpinEditTest, ReadOnlyEditBeepsInsteadOfSpinning)
{
    Edit.setReadOnly(true);
    Edit.setText("3");
    // A read-only edit does not change its value on UpClick; it beeps once instead.
    Edit.UpClick(&Edit);
    EXPECT_EQ(Edit.text(), "3");
    EXPECT_EQ(Beeps, 1);
}

TEST_F(MySpinEditTest, ArrowKeysSpinAndLeavingClamps)
{
    Edit.MinValue = 0;
    Edit.MaxValue = 10;
    Edit.Increment = 2;
    Edit.SetValue(4);
    Edit.setFocus();
    // Each arrow key moves by Increment: 4 + 2 = 6, then 6 - 2 - 2 = 2.
    QTest::keyClick(&Edit, Qt::Key_Up);
    EXPECT_EQ(Edit.text(), "6");
    QTest::keyClick(&Edit, Qt::Key_Down);
    QTest::keyClick(&Edit, Qt::Key_Down);
    EXPECT_EQ(Edit.text(), "2");
    Edit.setText("20");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Losing focus clamps a typed 20 down to MaxValue 10.
    QApplication::sendEvent(&Edit, &out);
    EXPECT_EQ(Edit.text(), "10");
}

TEST_F(MySpinEditTest, HeightNeverBelowOneLineAndButtonAtTheRight)
{
    Edit.resize(100, 4);
    // A height of 4 is raised to GetMinHeight.
    EXPECT_EQ(Edit.height(), Edit.GetMinHeight());
    Edit.resize(100, 40);
    TMySpinButton* button = Edit.Button();
    // The button pair sits 4 pixels in from the right edge and is 4 pixels shorter than the
    // 40-pixel edit; each half is 18 pixels high.
    EXPECT_EQ(button->geometry(), QRect(100 - button->width() - 4, 0, button->width(), 36));
    EXPECT_EQ(button->FUpButton->height(), 18);
    EXPECT_EQ(button->FDownButton->y(), 18);
}

// The timer is driven by hand: a press starts it at 400 ms, each tick
// repeats the click every 100 ms while held, the release stops it after
// the button's own click.
TEST_F(MySpinEditTest, HeldHalfRepeatsUntilReleased)
{
    Edit.Increment = 1;
    Edit.SetValue(0);
    TTimerSpeedButton* up = Edit.Button()->FUpButton;
    QTest::mousePress(up, Qt::LeftButton);
    ASSERT_NE(up->RepeatTimer(), nullptr);
    EXPECT_TRUE(up->RepeatTimer()->isActive());
    EXPECT_EQ(up->RepeatTimer()->interval(), 400);
    EXPECT_EQ(Edit.text(), "0");
    // The tick is called directly instead of waiting for the timer. The first tick clicks and sets
    // the repeat interval to 100 ms; the second clicks again, which gives 2.
    up->TimerExpired();
    EXPECT_EQ(up->RepeatTimer()->interval(), 100);
    up->TimerExpired();
    EXPECT_EQ(Edit.text(), "2");
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_FALSE(up->RepeatTimer()->isActive());
    // The release adds one more click and stops the timer.
    EXPECT_EQ(Edit.text(), "3");
    up->TimerExpired();  // a late tick after the release does nothing
    EXPECT_EQ(Edit.text(), "3");
}

// Up clicks the upper half and Down the lower one. Space clicks the half that was last used, which
// here is the lower one, so downs reaches 2. A mouse press moves focus to FocusControl, and the
// pair keeps a width of 15 when resized.
TEST(MySpinButtonTest, KeysClickTheirHalfAndPressFocusesTheEdit)
{
    QLineEdit edit;
    TMySpinButton pair;
    pair.FocusControl = &edit;
    int ups = 0, downs = 0;
    pair.OnUpClick = [&](QObject*) { ++ups; };
    pair.OnDownClick = [&](QObject*) { ++downs; };
    edit.show();
    pair.show();
    QTest::keyClick(&pair, Qt::Key_Up);
    QTest::keyClick(&pair, Qt::Key_Down);
    QTest::keyClick(&pair, Qt::Key_Space);  // the focused half: the one last used
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 2);
    QTest::mouseClick(pair.FUpButton, Qt::LeftButton);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(pair.FocusedButton(), pair.FUpButton);
    EXPECT_EQ(edit.window()->focusWidget(), &edit);
    pair.resize(10, 30);
    EXPECT_EQ(pair.width(), 15);
}

}  // namespace
