// Screen scaling: sizes, controls, bitmaps, image lists and the Lanczos
// resampler.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include "foundation/Scaling.h"

namespace {

class Scaling : public ::testing::Test {
protected:
    // Pins the reported screen pixels per inch and sets a design reference of 125; TearDown puts
    // all three globals back to 0 and false, so later tests see an unscaled screen.
    void Screen(int ppi, bool active)
    {
        PinScreenPixelsPerInch(ppi);
        DesignPPI = 125;
        ScalingActive = active;
    }
    void TearDown() override
    {
        PinScreenPixelsPerInch(0);
        DesignPPI = 0;
        ScalingActive = false;
    }
};

struct SizeCase {
    int Ppi;
    bool Active;
    int Design;
    int X;
    int Expected;
};

TEST_F(Scaling, ScaledAndScaleInPlace)
{
    // The value is multiplied by screen PPI / DesignPPI and rounded. 144 / 125 = 1.152, so 30
    // becomes 34.56 and then 35, and -11 becomes -12.672 and then -13. With scaling inactive, or
    // with a DesignPPI of 0, the value is unchanged.
    const SizeCase cases[] = {
        {144, true, 125, 30, 35},   // 34.56
        {144, true, 125, 150, 173}, // 172.8
        {144, true, 125, -11, -13}, // halves away from zero
        {150, true, 125, 5, 6},     // 6.0
        {130, true, 125, 25, 26},   // 26.0
        {120, false, 125, 30, 30},
        {125, false, 125, 30, 30},
        {144, false, 125, 30, 30},
        {96, true, 125, 30, 23},    // forced on below the reference
        {144, true, 0, 30, 30},     // no reference yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ppi << " " << c.Active << " " << c.X);
        Screen(c.Ppi, c.Active);
        DesignPPI = c.Design;
        EXPECT_EQ(Scaled(c.X), c.Expected);
        int v = c.X;
        // ScaleInPlace must agree with Scaled in every case.
        ScaleInPlace(v);
        EXPECT_EQ(v, c.Expected);
    }
}

TEST_F(Scaling, ScaleControlScalesChildrenFontsAndWindowSize)
{
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        Screen(150, active);
        QWidget window;
        window.resize(200, 100);
        auto* child = new QWidget(&window);
        child->setGeometry(10, 10, 101, 21);
        child->setMinimumSize(50, 20);
        QFont font = child->font();
        font.setPointSize(8);
        child->setFont(font);
        auto* fixed = new QWidget(child);
        fixed->setGeometry(0, 0, 10, 10);
        fixed->setFixedSize(10, 10);

        // At 150 PPI the factor is 1.2. The window grows from 200 by 100 to 240 by 120. The
        // child's left and top go from 10 to 12, and its edges at 111 and 31 become 133.2 and
        // 37.2, so 133 and 37, which gives width 121 and height 25. The minimum size, the 8 point
        // font (9.6, so 10) and the fixed size scale the same way.
        ScaleControl(&window);
        if (active) {
            EXPECT_EQ(window.size(), QSize(240, 120));
            EXPECT_EQ(child->geometry(), QRect(12, 12, 121, 25)); // right edge 133, bottom 37
            EXPECT_EQ(child->minimumSize(), QSize(60, 24));
            EXPECT_EQ(child->font().pointSize(), 10);
            EXPECT_EQ(fixed->size(), QSize(12, 12));
        } else {
            EXPECT_EQ(window.size(), QSize(200, 100));
            EXPECT_EQ(child->geometry(), QRect(10, 10, 101, 21));
            EXPECT_EQ(child->font().pointSize(), 8);
        }
    }
}

TEST_F(Scaling, ScaleBitmapResamplesToEightBitsWhenActive)
{
    Screen(150, true);
    TBitmap b(16, 16, pf24bit);
    // 16 × 1.2 = 19.2 gives 19 pixels a side in 8-bit format, with the centre pixel expected
    // white. Inactive scaling leaves both the size and the 24-bit format alone.
    ScaleBitmap(b);
    EXPECT_EQ(b.Width(), 19);
    EXPECT_EQ(b.Height(), 19);
    EXPECT_EQ(b.PixelFormat(), pf8bit);
    EXPECT_EQ(b.Image().pixel(9, 9), qRgb(255, 255, 255));

    Screen(150, false);
    TBitmap same(16, 16, pf24bit);
    ScaleBitmap(same);
    EXPECT_EQ(same.Width(), 16);
    EXPECT_EQ(same.PixelFormat(), pf24bit);
}

TEST_F(Scaling, ResampleKeepsPlainColourAndRingsAtEdges)
{
    TBitmap plain(10, 7, pf24bit);
    plain.Image().fill(qRgb(90, 140, 210));
    for (const QSize size : {QSize(23, 5), QSize(3, 19), QSize(10, 7)}) {
        TBitmap out;
        // A flat colour must come back exactly at every pixel when enlarging, shrinking or keeping
        // the size, and each output is 32-bit.
        ResampleBitmap(plain, out, size.width(), size.height());
        EXPECT_EQ(out.Image().size(), size);
        EXPECT_EQ(out.PixelFormat(), pf32bit);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(out.Image().pixel(x, y), qRgb(90, 140, 210)) << x << "," << y;
    }

    // A step from 64 to 192 enlarged four times: a Lanczos kernel overshoots
    // on both sides of the edge, which a linear filter never does. The
    // target may be the source.
    TBitmap step(8, 1, pf24bit);
    for (int x = 0; x < 8; ++x)
        step.Image().setPixel(x, 0, x < 4 ? qRgb(64, 64, 64) : qRgb(192, 192, 192));
    // Source and target are the same bitmap here. The minimum must fall below 60 and the maximum
    // rise above 196, while the two ends keep 64 and 192.
    ResampleBitmap(step, step, 32, 1);
    ASSERT_EQ(step.Width(), 32);
    int low = 255, high = 0;
    for (int x = 0; x < 32; ++x) {
        low = std::min(low, qRed(step.Image().pixel(x, 0)));
        high = std::max(high, qRed(step.Image().pixel(x, 0)));
    }
    EXPECT_LT(low, 60);
    EXPECT_GT(high, 196);
    EXPECT_EQ(qRed(step.Image().pixel(0, 0)), 64);
    EXPECT_EQ(qRed(step.Image().pixel(31, 0)), 192);
}

TEST_F(Scaling, ScaleImageListCentresOrResamples)
{
    // Red, its bottom-left pixel blue, one white and one transparent pixel.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(qRgb(255, 0, 0));
    icon.setPixel(0, 15, qRgb(0, 0, 255));
    icon.setPixel(5, 5, qRgb(255, 255, 255));
    icon.setPixel(6, 6, qRgba(0, 0, 0, 0));
    const auto makeList = [&] {
        auto list = std::make_unique<TImageList>(16, 16);
        list->Add(icon);
        list->Add(icon);
        return list;
    };

    Screen(150, true);
    // With false, each 16 by 16 icon is placed inside a 19 by 19 cell.
    const auto centred = ScaleImageList(makeList(), false);
    ASSERT_EQ(centred->Count(), 2);
    EXPECT_EQ(centred->Width(), 19);
    EXPECT_EQ(centred->Height(), 19);
    const QImage& c = centred->Image(1);
    // (19 - 16) / 2 = 1.5 goes to 2; the border takes the bottom-left colour.
    EXPECT_EQ(c.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(c.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(c.pixel(17, 17), qRgb(255, 0, 0));
    EXPECT_EQ(c.pixel(18, 18), qRgb(0, 0, 255));
    // The white pixel at (5, 5) and the transparent one at (6, 6) land at (7, 7) and (8, 8), and
    // both must read alpha 0.
    EXPECT_EQ(qAlpha(c.pixel(7, 7)), 0);
    EXPECT_EQ(qAlpha(c.pixel(8, 8)), 0);

    // With true, each image is resampled to 19 by 19, and (12, 3), away from the odd pixels, stays
    // pure red.
    const auto resampled = ScaleImageList(makeList(), true);
    ASSERT_EQ(resampled->Count(), 2);
    EXPECT_EQ(resampled->Image(0).size(), QSize(19, 19));
    EXPECT_EQ(resampled->Image(0).pixel(12, 3), qRgb(255, 0, 0));

    Screen(150, false);
    auto list = makeList();
    TImageList* before = list.get();
    // With scaling inactive, the same list object comes back.
    EXPECT_EQ(ScaleImageList(std::move(list), true).get(), before);
}

} // namespace
