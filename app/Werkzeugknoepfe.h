#pragma once
// The tool buttons, one row a button: its name, the tag it carries, the
// mode it picks, what its click does besides and its hint. The tool column, the tool
// selection, the button pressed with a mode and the layout editor's own
// tools read the rows; what a mode does stands in the board's row of it.
#include "app/Main.h"

#include <span>

struct TWerkzeugKnopf {
    const char* Name = nullptr;
    int Tag = 0;
    TEditMode Modus = emStandard;
    // Only the layout editor shows it.
    bool NurLayout = false;
    // The window's member for the button: pressed with its mode when the
    // board changes to that mode itself.
    QToolButton* TForm1::*Glied = nullptr;
    // The selection clears first.
    bool Abwaehlen = false;
    // The mode is the one a drawn wire or lead returns to.
    bool Merken = false;
    // What picks the mode instead of only setting it; it may ask first.
    void (TForm1::*Waehlen)() = nullptr;
    // The pick shows and holds the pointer itself: the click ends with it.
    bool EigenerZeiger = false;
    // What the button shows when the pointer rests on it; the language
    // switch reads it here.
    THinweistext Hinweis{};
};

// In the order of the tool column.
std::span<const TWerkzeugKnopf> WerkzeugKnoepfe();
const TWerkzeugKnopf* WerkzeugKnopfMitTag(int tag);
const TWerkzeugKnopf& WerkzeugKnopfFuer(TEditMode modus);
