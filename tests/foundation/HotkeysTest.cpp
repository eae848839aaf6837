// Hot keys: press once while held, release whatever the shift state, the
// key names and the key-list indices.
#include "foundation/Hotkeys.h"

#include "foundation/Sprachen.h"
#include "foundation/Translator.h"

#include <gtest/gtest.h>

namespace {

// A press counts only with the exact shift state, and it fires once however often the key repeats.
// The release fires on the key's key-up whatever the shift state, and only while the key is
// pressed.
TEST(HotkeyTest, PressesOnceWithTheExactShiftStateAndReleasesWithAny)
{
    THotkey hotkey;
    EXPECT_FALSE(hotkey.isPressed);
    EXPECT_EQ(hotkey.TheKey, 0);
    EXPECT_EQ(hotkey.TheShift, 0);
    EXPECT_EQ(hotkey.Action, 0);
    int pressed = 0, released = 0;
    hotkey.OnPressed = [&](THotkey* sender) { pressed += sender == &hotkey; };
    hotkey.OnReleased = [&](THotkey* sender) { released += sender == &hotkey; };

    // TheKey is still 0, so neither call fires.
    hotkey.HandleKeyDownEvent(0, 0);  // no key bound: nothing fires
    hotkey.HandleKeyUpEvent(0, 0);
    hotkey.TheKey = 65;
    hotkey.TheShift = ssCtrl;
    // Shift on top of Ctrl does not match, and neither does no shift or another key.
    hotkey.HandleKeyDownEvent(65, ssCtrl | ssShift);
    hotkey.HandleKeyDownEvent(65, 0);
    hotkey.HandleKeyDownEvent(66, ssCtrl);
    hotkey.HandleKeyUpEvent(65, ssCtrl);  // not pressed: no release
    EXPECT_EQ(pressed + released, 0);
    // Three key-downs stand for auto-repeat; only the first one fires OnPressed.
    for (int repeat = 0; repeat < 3; ++repeat)
        hotkey.HandleKeyDownEvent(65, ssCtrl);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(hotkey.isPressed);
    hotkey.HandleKeyUpEvent(66, 0);
    EXPECT_EQ(released, 0);
    hotkey.HandleKeyUpEvent(65, 0);  // Ctrl was let go first
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(hotkey.isPressed);
    // isPressed is already false, so a second key-up fires nothing.
    hotkey.HandleKeyUpEvent(65, 0);
    EXPECT_EQ(released, 1);
}

TEST(HotkeyTest, KeyIndicesMapToDigitLetterAndSpaceKeys)
{
    // Indices 1 to 10 are '0' to '9' (48 to 57), 11 to 36 are 'A' to 'Z' (65 to 90), and 37 is
    // space (32). The mapping works in both directions.
    const std::pair<int, uint16_t> cases[] = {{1, 48}, {10, 57}, {11, 65}, {36, 90}, {37, 32}};
    for (const auto& [index, key] : cases) {
        EXPECT_EQ(KeyIndexToVK(index), key) << index;
        EXPECT_EQ(VKToKeyIndex(key), index) << key;
    }
    // Indices outside 1 to 37 give key 0, and keys outside these ranges give index 0.
    for (int index : {-1, 0, 38})
        EXPECT_EQ(KeyIndexToVK(index), 0) << index;
    for (uint16_t key : {0, 33, 47, 58, 64, 91, 112})
        EXPECT_EQ(VKToKeyIndex(key), 0) << key;
}

TEST(HotkeyTest, TheFirstHotKeyBuildsTheKeyNames)
{
    InitTranslator();
    LanguageIndex = 1;
    // Clearing the global list makes the next hot key fill it again.
    HotkeyKeyNames.clear();
    THotkey first;
    LanguageIndex = 0;
    THotkey second;  // the list stays as the first one built it
    // 38 names: "None", the ten digits, the 26 letters and the space, in the language that was set
    // when the first hot key was built.
    ASSERT_EQ(HotkeyKeyNames.size(), 38);
    EXPECT_EQ(HotkeyKeyNames[0], "None");
    EXPECT_EQ(HotkeyKeyNames[1], " < 0 >");
    EXPECT_EQ(HotkeyKeyNames[10], " < 9 >");
    EXPECT_EQ(HotkeyKeyNames[11], " < A >");
    EXPECT_EQ(HotkeyKeyNames[36], " < Z >");
    EXPECT_EQ(HotkeyKeyNames[37], "<SPC>");
    // The translator is reset so later tests start without it.
    ResetTranslator();
}

}  // namespace
