#pragma once
// The main window's commands, one row each: the item named as the window's
// design names it, its captions in German, English and French, what choosing
// it runs, the rule for its state, its shortcut, the tool button that runs
// it too, and what the viewer does with it. The window is built from these
// rows, its language switch, menu state, wiring and the viewer's hide list
// read them. Beside them, the hints of the window's items and controls.
#include "app/Elemente.h"

#include <QtCore/QString>
#include <QtCore/Qt>
#include <cstddef>
#include <cstdint>
#include <span>

class QAction;
class TForm1;
class TPlatine;

// What the state rules read, taken once per pass.
struct TLage {
    TPlatine& P;  // some of its tests are not const
    int n;           // selected objects
    bool Objekte;    // the board has objects
    int Tabs;
    size_t Platinen;
};

// The state a rule sets: enabled, pressed (checked), or enabled set only
// when the pop-up menu holding the item opens.
enum class TZustand : uint8_t { Keiner, Aktiv, Gedrueckt, BeimOeffnen };

// What the viewer does with an item: its shortcut taken away, the item
// hidden, or hidden and disabled for good.
enum TImViewer : uint8_t { vBleibt = 0, vOhneTaste = 1, vVerborgen = 2, vGesperrt = 4 };

struct TBefehl {
    TElement<QObject> Name;
    // The design's caption; the English and French ones the language switch
    // sets over it (null: the design's text stays).
    const char* De;
    const char* En = nullptr;
    const char* Fr = nullptr;
    // What choosing the item (or clicking its button) runs; null for a
    // submenu or an item the window wires itself.
    void (*Klick)(TForm1&, QAction&) = nullptr;
    TZustand Zustand = TZustand::Keiner;
    bool (*Regel)(const TLage&) = nullptr;
    QKeyCombination Taste{};
    TElement<QToolButton> Knopf{};
    uint8_t Viewer = vBleibt;
    // The German caption the switch sets in German, where it is not the
    // design's (a key named in the shortcut column).
    const char* DeGesetzt = nullptr;
};

std::span<const TBefehl> Befehlstabelle();
// The row of an item; a name without a row is a fault of the program.
const TBefehl& Befehl(TElement<QObject> e);
// The design's caption of an item.
QString Caption(TElement<QObject> e);
// The caption the language switch sets for the language, or null where the
// item keeps the text it has.
const char* SprachCaption(const TBefehl& b, int sprache);

// A hint in German, English and French. The German one is set when the
// window is built (null: the design's stays, an item's caption); a null
// English or French one leaves the German.
struct THinweistext {
    const char* De;
    const char* En;
    const char* Fr = nullptr;
};
// The hint the language switch sets for the language, or null where the
// one shown stays.
const char* SprachHinweis(const THinweistext& h, int sprache);

// The hint of an item or control; the tool buttons carry theirs in their rows.
struct THinweis {
    TElement<QObject> Name;
    THinweistext Text;
};
std::span<const THinweis> Hinweistabelle();
