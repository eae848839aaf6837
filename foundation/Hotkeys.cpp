/*
 * Maps the key-list indexes of HotkeyKeyNames to virtual-key codes and back, builds that list
 * once, and turns key-down and key-up notifications into a THotkey's press and release events.
 */
#include "foundation/Hotkeys.h"

#include "foundation/Translator.h"

namespace {
// This is the index layout of HotkeyKeyNames: 0 none, 1..10 digits, 11..36 letters, 37 space.
// BuildKeyNames must add the names in this same order.
constexpr int DigitFirst = 1, LetterFirst = 11, SpaceIndex = 37;
constexpr uint16_t VK_SPACE = 32, VK_0 = 48, VK_9 = 57, VK_A = 65, VK_Z = 90;

void BuildKeyNames()
{
    HotkeyKeyNames << Translate(QStringLiteral("Kein"));
    for (char c = '0'; c <= '9'; ++c)
        HotkeyKeyNames << QStringLiteral(" < ") + QLatin1Char(c) + QStringLiteral(" >");
    for (char c = 'A'; c <= 'Z'; ++c)
        HotkeyKeyNames << QStringLiteral(" < ") + QLatin1Char(c) + QStringLiteral(" >");
    HotkeyKeyNames << QStringLiteral("<SPC>");
}
}  // namespace

THotkey::THotkey()
{
    // The list is shared by all hot keys, so only the first one made fills it.
    if (HotkeyKeyNames.isEmpty())
        BuildKeyNames();
}

void THotkey::HandleKeyDownEvent(uint16_t key, TShiftState shift)
{
    // isPressed keeps key repeat from firing OnPressed again while the key is held.
    if (TheKey == 0 || isPressed || key != TheKey || shift != TheShift)
        return;
    isPressed = true;
    if (OnPressed)
        OnPressed(this);
}

void THotkey::HandleKeyUpEvent(uint16_t key, TShiftState)
{
    if (TheKey == 0 || !isPressed || key != TheKey)
        return;
    isPressed = false;
    if (OnReleased)
        OnReleased(this);
}

uint16_t KeyIndexToVK(int index)
{
    // Index 3 gives 3 + 48 - 1 = 50, the code of '2'; index 11 gives 65, the code of 'A'.
    if (index >= DigitFirst && index < LetterFirst)
        return uint16_t(index + VK_0 - DigitFirst);
    if (index >= LetterFirst && index < SpaceIndex)
        return uint16_t(index + VK_A - LetterFirst);
    return index == SpaceIndex ? VK_SPACE : 0;
}

int VKToKeyIndex(uint16_t key)
{
    if (key >= VK_0 && key <= VK_9)
        return key - VK_0 + DigitFirst;
    if (key >= VK_A && key <= VK_Z)
        return key - VK_A + LetterFirst;
    return key == VK_SPACE ? SpaceIndex : 0;
}
