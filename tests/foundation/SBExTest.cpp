// The scroll box reports scrolls after they happened and can zoom instead.
#include "foundation/SBEx.h"

#include "platform/Seams.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

namespace {

// Records one OnScroll call: the code, which bar, and that bar's value at the moment of the call.
struct Report {
    uint16_t Code;
    bool Horizontal;
    int ValueSeen;
};

class ScrollBoxExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test sees no mouse button pressed; TearDown resets the seam.
        seams().MouseButtons = [] { return Qt::MouseButtons(Qt::NoButton); };
        Box.resize(200, 200);
        // The 1000 by 1000 child in a 200 by 200 box gives both bars room to move once
        // UpdateScrollRange has taken its size.
        auto* child = new QWidget(Box.Content());
        child->setGeometry(0, 0, 1000, 1000);
        Box.UpdateScrollRange();
        Box.show();
        // Reading bar->value() inside the handler is what lets the tests show that each report
        // comes after the bar moved.
        Box.OnScroll = [this](QObject*, uint16_t code, bool horizontal) {
            QScrollBar* bar = horizontal ? Box.horizontalScrollBar() : Box.verticalScrollBar();
            Reports.push_back({code, horizontal, bar->value()});
        };
    }
    void TearDown() override { resetSeams(); }

    TScrollBoxEx Box;
    std::vector<Report> Reports;
};

TEST_F(ScrollBoxExTest, ReportsEachScrollAfterItMoved)
{
    struct Case {
        bool Horizontal;
        QAbstractSlider::SliderAction Action;
        uint16_t Code;
    };
    const Case cases[] = {
        {false, QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
        {false, QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
        {false, QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
        {true, QAbstractSlider::SliderToMaximum, SB_BOTTOM},
        {true, QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
        {true, QAbstractSlider::SliderToMinimum, SB_TOP},
    };
    // Each action must give exactly one report with the mapped code and direction, and the value
    // seen must equal the bar's value afterwards. After add, add and sub the vertical bar is still
    // above 0, while the horizontal sequence ends at the minimum.
    for (const Case& c : cases) {
        QScrollBar* bar = c.Horizontal ? Box.horizontalScrollBar() : Box.verticalScrollBar();
        Reports.clear();
        bar->triggerAction(c.Action);
        ASSERT_EQ(Reports.size(), 1u);
        EXPECT_EQ(Reports[0].Code, c.Code);
        EXPECT_EQ(Reports[0].Horizontal, c.Horizontal);
        EXPECT_EQ(Reports[0].ValueSeen, bar->value());
    }
    EXPECT_EQ(Box.horizontalScrollBar()->value(), 0);
    EXPECT_GT(Box.verticalScrollBar()->value(), 0);
}

TEST_F(ScrollBoxExTest, ReleasingTheBarEndsTheScroll)
{
    QScrollBar* bar = Box.verticalScrollBar();
    // Releasing the mouse on the bar with no action before yields a single SB_ENDSCROLL report.
    QTest::mouseRelease(bar, Qt::LeftButton);
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0].Code, SB_ENDSCROLL);
}

TEST_F(ScrollBoxExTest, ZoomsInsteadOfScrollingWhenAsked)
{
    int ups = 0, downs = 0;
    // With WillsteZoom set, a vertical step up calls OnZoomUp and a page down calls OnZoomDown,
    // while the bar stays at 0.
    Box.WillsteZoom = true;
    Box.OnZoomUp = [&](QObject*) { ++ups; };
    Box.OnZoomDown = [&](QObject*) { ++downs; };
    Box.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    Box.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(Box.verticalScrollBar()->value(), 0);
    // Horizontal clicks zoom once, when the scroll ends.
    Box.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(downs, 1);
    // The release brings the second OnZoomDown; the horizontal bar stays at 0 and OnScroll is
    // never called in this test.
    QTest::mouseRelease(Box.horizontalScrollBar(), Qt::LeftButton);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(Box.horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(Reports.empty());
}

TEST_F(ScrollBoxExTest, TabReachesTheKeyEventsOnlyWhenWanted)
{
    std::vector<int> keys;
    auto* next = new QLineEdit(Box.Content());
    next->show();
    Box.setFocusPolicy(Qt::StrongFocus);
    Box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Box));
    Box.setFocus();
    Box.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { keys.push_back(key); };
    bool want = true;
    // OnWantSpecialKey decides per press whether Tab reaches OnKeyDown. While wanted is true, Tab
    // is delivered like any other key; with false it moves the focus to the next line edit and is
    // not reported.
    Box.OnWantSpecialKey = [&](QObject*, int, bool& wanted) { wanted = want; };
    QTest::keyClick(&Box, Qt::Key_Tab);
    QTest::keyClick(&Box, Qt::Key_A);
    want = false;
    QTest::keyClick(&Box, Qt::Key_Tab);  // moves the focus on instead
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Tab, Qt::Key_A}));
    EXPECT_TRUE(next->hasFocus());
}

}  // namespace
