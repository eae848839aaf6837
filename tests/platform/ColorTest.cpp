/*
 * Checks how a TColor packs its channels, how ColorToRGB resolves named and system colours, and
 * how colours cross into and out of QColor; the tables pair each input with its expected packed
 * value.
 */
#include "platform/Color.h"

#include <gtest/gtest.h>

TEST(Color, ChannelsAndSystemColours)
{
    const TColor c = RGBColor(239, 204, 5);
    EXPECT_EQ(c, 0x05CCEF) << "red sits in the low byte";
    EXPECT_EQ(GetRValue(c), 239);
    EXPECT_EQ(GetGValue(c), 204);
    EXPECT_EQ(GetBValue(c), 5);

    // Each case is resolved by ColorToRGB. clNone comes back unchanged. The system-colour indices
    // 31 and 0xFF come out as black.
    const struct {
        TColor in, rgb;
    } cases[] = {
        {clRed, 0x0000FF},        {clNone, clNone},          {clWindow, 0xFFFFFF}, {clBtnFace, 0xF0F0F0},
        {clBtnShadow, 0xA0A0A0},  {clInfoBk, 0xE1FFFF},      {clHighlight, 0xD77800},
        {clMenuBar, 0xF0F0F0},    {clSystemColor | 31, clBlack}, {clSystemColor | 0xFF, clBlack},
    };
    for (const auto& k : cases)
        EXPECT_EQ(ColorToRGB(k.in), k.rgb) << std::hex << k.in;
}

TEST(Color, QtBoundary)
{
    EXPECT_EQ(ToQColor(RGBColor(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(ToQColor(clBtnShadow), QColor(160, 160, 160));
    // clNone keeps its value through ColorToRGB. ToQColor takes only the low three bytes, and here
    // they all come out as 255, so it paints white.
    EXPECT_EQ(ToQColor(clNone), QColor(255, 255, 255)) << "only the low three bytes paint";
    EXPECT_EQ(FromQColor(QColor(254, 245, 207)), 0xCFF5FE);
    EXPECT_EQ(FromQColor(ToQColor(0x123456)), 0x123456);
}
