#pragma once
// What only a running gesture of the mouse needs. The board holds at most one
// at a time, and a change of mode ends it: nothing of a gesture outlives the
// mode it was begun in.
#include "board/Selector.h"
#include "board/TempLinie.h"
#include "objects/Bauteil.h"
#include "objects/Trenner.h"

#include <memory>
#include <variant>
#include <vector>

// What the left release of a drawing mode, which only ends what its press
// began, does with each gesture: leave it running (the next press or a
// change of mode ends it), end it, or from now on let the size of the
// circle in hand follow the mouse. Every gesture says which (BeimLoslassen);
// a derived one answers as its base.
enum class TNachLoslassen : uint8_t { LaeuftWeiter, Endet, GroesseFolgt };

// A gesture whose first move takes the undo snapshot: a press that only
// selects leaves no step behind.
struct TErsterSchritt {
    bool BackupErforderlich = false;
};

// A circle or a track being drawn: not on the board until it is finished.
struct TZeichnenGeste {
    static constexpr TNachLoslassen BeimLoslassen = TNachLoslassen::GroesseFolgt;
    std::unique_ptr<TBauteil> ImBau;
    // The circle's size point while it follows the mouse.
    TPoint* Knoten = nullptr;
    // The track's end follows the mouse.
    bool Zieht = false;
};

// A vertex of a selected object follows the mouse.
struct TKnotenGeste : TErsterSchritt {
    static constexpr TNachLoslassen BeimLoslassen = TNachLoslassen::LaeuftWeiter;
    TPoint* Knoten = nullptr;
    TPoint StartPunkt;
    // The object's click rectangle at the press, repainted at the release.
    TRect AltRect;
};

// A resize handle is dragged; the handles themselves stay with the selection.
struct TGriffGeste {
    static constexpr TNachLoslassen BeimLoslassen = TNachLoslassen::LaeuftWeiter;
};

// The rubber band of the zoom, selection and rectangle modes.
struct TBandGeste {
    static constexpr TNachLoslassen BeimLoslassen = TNachLoslassen::LaeuftWeiter;
    std::unique_ptr<TSelector> Band;
    // The rectangle's band snaps its corner to the grid.
    bool Rastern = false;
};

// The selection follows the mouse.
struct TVerschiebenGeste : TErsterSchritt {
    static constexpr TNachLoslassen BeimLoslassen = TNachLoslassen::LaeuftWeiter;
    // Where the press was (pixels of the unscrolled picture).
    TPoint Start;
    // How far the selection moved so far (board units).
    TPoint Verschiebung;
};

// What a paste added, while it follows the mouse: its cancel removes exactly these.
struct TEinfuegenGeste : TVerschiebenGeste {
    std::vector<TBauteil*> Eingefuegte;
};

// A wire, line, polygon or lead drawn corner by corner behind a rubber line.
struct TLinienGeste : TErsterSchritt {
    static constexpr TNachLoslassen BeimLoslassen = TNachLoslassen::LaeuftWeiter;
    std::unique_ptr<TTempline> Gummilinie;
    // The rubber line's fixed end (board units).
    TPoint Von;
    // The end drawn on: 0 the first, 1 the last.
    int32_t Anschluss = 0;
    // A press adds a corner instead of finishing.
    bool Biegen = false;
    // The free end follows the mouse.
    bool Zieht = false;
};

// A two-pole component being placed, or one of its leads drawn on.
struct TZweipolGeste : TLinienGeste {
    TBauteil* Zweipol = nullptr;
    // The connection point that follows the mouse.
    int32_t ZPAnschluss = 0;
    // The body turns after the free end; false while a lead is drawn on.
    bool KoerperFolgt = false;
    // The grid point the body last turned to.
    TPoint AltIndex{-1, -1};
};

// An edge of a strip cut follows the mouse.
struct TTrennerGeste {
    static constexpr TNachLoslassen BeimLoslassen = TNachLoslassen::Endet;
    TZiehRichtung Richtung = zrNone;
};

// The object the hole, pad and net-marker modes copy.
struct TVorlageGeste {
    static constexpr TNachLoslassen BeimLoslassen = TNachLoslassen::LaeuftWeiter;
    std::unique_ptr<TBauteil> Vorlage;
};

using TGeste = std::variant<std::monostate, TZeichnenGeste, TKnotenGeste, TGriffGeste, TBandGeste, TVerschiebenGeste,
                            TEinfuegenGeste, TLinienGeste, TZweipolGeste, TTrennerGeste, TVorlageGeste>;

// The answer of a gesture to the release; no gesture, nothing to end.
template <class G>
constexpr TNachLoslassen BeimLoslassen = G::BeimLoslassen;
template <>
inline constexpr TNachLoslassen BeimLoslassen<std::monostate> = TNachLoslassen::LaeuftWeiter;
