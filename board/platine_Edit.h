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

inline bool Strg(Qt::KeyboardModifiers Shift) { return Shift & Qt::ControlModifier; }
inline bool Umschalt(Qt::KeyboardModifiers Shift) { return Shift & Qt::ShiftModifier; }

// The objects the placing tools copy, as each tool makes them.
std::unique_ptr<TBauteil> BohrVorlage(const TPlatine& b);
std::unique_ptr<TBauteil> AugeVorlage(const TPlatine& b);
std::unique_ptr<TBauteil> BohrAugeVorlage(const TPlatine& b);
std::unique_ptr<TBauteil> PotentialVorlage(const TPlatine& b);
