#pragma once
// What only a running gesture of the mouse needs. The board holds at most one
// at a time, and a change of mode ends it: nothing of a gesture outlives the
// mode it was begun in.
#include "objects/Bauteil.h"

#include <memory>
#include <variant>
#include <vector>

// A circle or a track being drawn: not on the board until it is finished.
struct TZeichnenGeste {
    std::unique_ptr<TBauteil> ImBau;
};

// What a paste added, while it follows the mouse: its cancel removes exactly these.
struct TEinfuegenGeste {
    std::vector<TBauteil*> Eingefuegte;
};

// The object the hole, pad and net-marker modes copy.
struct TVorlageGeste {
    std::unique_ptr<TBauteil> Vorlage;
};

using TGeste = std::variant<std::monostate, TZeichnenGeste, TEinfuegenGeste, TVorlageGeste>;
