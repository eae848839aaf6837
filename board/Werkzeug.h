#pragma once
// The edit modes and what each does, one row a mode: the board's mouse
// handlers call the row of the mode in force, and the main window reads its
// pointer, presets and crosshair there. A new mode is one more row.
#include <QtCore/Qt>
#include <cstdint>
#include <memory>

class TBauteil;
class TPlatine;

enum TEditMode : uint8_t {
    emZoom,
    emStandard,
    emDraht,
    emLine,
    emKreis,
    emRechteck,
    emPolygon,
    emTrennen,
    emText,
    emAnschluss,
    emPaste,
    emZweipol,
    emTesten,
    emPin,
    emAuge,
    emBohren,
    emLeiterbahn,
    emBohrAuge,
    emUrsprung,
    emPotential,
    emVerloetung,
};
constexpr int EditModeCount = 21;

struct TWerkzeug {
    using TDruck = void (*)(TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y);
    // False: the press does nothing more (no click event).
    using TRechtsDruck = bool (*)(TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y);
    using TBewegung = void (*)(TPlatine& b, int X, int Y);
    using TVorlage = std::unique_ptr<TBauteil> (*)(const TPlatine& b);

    TEditMode Modus = emZoom;
    // The registered pointer it shows: 0 the default, -1 none, -14 the
    // horizontal split.
    int8_t Zeiger = 0;
    bool HaeltZeiger = false;   // its tool holds the pointer on the board
    bool Lochraster = false;    // it measures in holes
    bool Fadenkreuz = false;    // it draws with a crosshair
    bool Zeigend = false;       // its presses make nothing new on the board
    bool Auswahl = false;       // it only selects and views: nothing is being drawn
    bool HaeltAuswahl = false;  // the selection is in its hand: it may be mirrored
    bool FolgtDerMaus = false;  // a move without a button may change the board
    bool Linienzug = false;     // its presses only append or change the line in hand
    // Its clicks test continuity: what one click found serves the next,
    // and nets shown follow into it.
    bool Durchgang = false;
    // The pen and fill its drawings start with: squares of the colour grid
    // and the item of the pen-width box; -1 leaves each as it is, and a
    // tool with no pen square presets nothing.
    int8_t StiftFarbe = -1;
    int8_t StiftBreite = -1;
    int8_t Fuellfarbe = -1;
    TDruck LinksDruck = nullptr;
    TRechtsDruck RechtsDruck = nullptr;
    TDruck LinksLos = nullptr;
    // Only the modes that cancel their open gesture themselves see the
    // right button's release.
    TDruck RechtsLos = nullptr;
    TBewegung Bewegung = nullptr;
    // The object its presses copy, made as the tool makes it; none when
    // its presses copy nothing.
    TVorlage Vorlage = nullptr;
};

const TWerkzeug& Werkzeug(TEditMode m);
