#pragma once
// A key binding: a key with its exact shift state fires a press event once
// while held and a release event when the key goes up; with its stream
// record and the names of the keys a binding can use.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>

// Shift state as a set of flags.
using TShiftState = uint8_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

// Index 0 "none", 1-10 the digits, 11-36 the letters, 37 space; built by the
// first hot key made.
inline QStringList HotkeyKeyNames;

class THotkey {
public:
    THotkey();

    bool isPressed = false;
    std::function<void(THotkey* Sender)> OnPressed;
    std::function<void(THotkey* Sender)> OnReleased;
    uint16_t TheKey = 0;  // virtual-key code, 0 for none
    TShiftState TheShift = 0;
    int32_t Action = 0;  // index of an action

    void HandleKeyDownEvent(uint16_t key, TShiftState shift);
    // The shift state does not matter: letting go of Ctrl first still releases.
    void HandleKeyUpEvent(uint16_t key, TShiftState shift);

    template <class Writer>
    void WriteToStream(Writer& w) const;
    template <class Reader>
    void ReadFromStream(Reader& r, const QString& Version);
};

// Key-list index to virtual-key code and back; 0 for anything else.
uint16_t KeyIndexToVK(int index);
int VKToKeyIndex(uint16_t key);

template <class Writer>
void THotkey::WriteToStream(Writer& w) const
{
    w.WriteInteger(TheKey);
    w.WriteBoolean((TheShift & ssShift) != 0);
    w.WriteBoolean((TheShift & ssCtrl) != 0);
    w.WriteBoolean((TheShift & ssAlt) != 0);
    w.WriteInteger(Action);
}

template <class Reader>
void THotkey::ReadFromStream(Reader& r, const QString&)
{
    TheKey = uint16_t(r.ReadInteger());
    TheShift = 0;
    if (r.ReadBoolean())
        TheShift |= ssShift;
    if (r.ReadBoolean())
        TheShift |= ssCtrl;
    if (r.ReadBoolean())
        TheShift |= ssAlt;
    Action = r.ReadInteger();
}
