#pragma once
// Small steps shared by the board's mouse dispatch and its drawing modes.
#include "board/platine.h"
#include "platform/Seams.h"

inline void Fire(const TPlatine::TNotifyEvent& event, TPlatine* sender)
{
    if (event)
        event(sender);
}

inline void Fire(const TPlatine::TListChangeEvent& event, TPlatine* sender, TBauteil* bauteil = nullptr)
{
    if (event)
        event(sender, bauteil);
}

// The refusal of an editing step.
inline void Piep()
{
    if (seams().Beep)
        seams().Beep();
}

// b and, for a group, every member at any depth.
void JedesBauteil(TBauteil* b, const std::function<void(TBauteil*)>& f);

inline bool Strg(Qt::KeyboardModifiers Shift) { return Shift & Qt::ControlModifier; }
inline bool Umschalt(Qt::KeyboardModifiers Shift) { return Shift & Qt::ShiftModifier; }
