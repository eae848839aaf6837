// The row of each edit mode: its traits, and which of the board's handlers
// its presses, releases and moves call.
#include "board/Werkzeug.h"

#include "board/platine_Edit.h"

#include <functional>
#include <iterator>

// The tools that keep their handler in a file of their own.
void UrsprungSetzen(TPlatine& b, int mx, int my, Qt::MouseButton mb);

namespace {

// The modes whose handler takes the button: a member of the board, or a
// tool's own function in its own file, declared below. (Lambdas: the
// address of a function template's instance is no constant the checks
// below can test.)
template <auto F>
constexpr TWerkzeug::TDruck Links = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) {
    // std::invoke accepts either a board member, called on b, or a free function that takes the
    // board first, as UrsprungSetzen does. The modifiers are dropped and the slot fixes the
    // button.
    std::invoke(F, b, X, Y, Qt::LeftButton);
};

template <auto F>
constexpr TWerkzeug::TRechtsDruck Rechts = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) {
    std::invoke(F, b, X, Y, Qt::RightButton);
    // This always reports true; in the table, only the standard mode's right press can report
    // false, and only while dragging.
    return true;
};

// Of the two overloads, the one without modifiers fits the Bewegung slot and the other fits the
// press and release slots, so each slot picks the overload of its own type.
void Ruhig(TPlatine&, int, int) {}

void Ruhig(TPlatine&, Qt::KeyboardModifiers, int, int) {}

} // namespace

struct TWerkzeugTabelle {
    // A press of the line tools that bend adds a corner while Ctrl is held.
    template <auto F>
    static constexpr TWerkzeug::TDruck Biegend = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y) {
        // The bend setting is passed on before the handler runs, so the handler already sees it
        // for this press.
        b.Biegen(Strg(Shift));
        std::invoke(F, b, X, Y, Qt::LeftButton);
    };
    // This ignores the point and the modifiers and only ends the gesture.
    static constexpr TWerkzeug::TDruck GesteLos = [](TPlatine& b, Qt::KeyboardModifiers, int, int) {
        b.GesteLoslassen();
    };
    // The standard and paste rows share this release, which passes the modifiers and the point on.
    static constexpr TWerkzeug::TDruck StandardLos = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y) {
        b.StandardLoslassen(Shift, X, Y);
    };

    // A placing tool: both presses go to its one handler, the release ends
    // its gesture, and a bare move does nothing of its own.
    template <auto F>
    static constexpr TWerkzeug Platziert(TWerkzeug w)
    {
        // By default the left press calls the same handler as the right press, with the left
        // button.
        return Platziert<F>(w, Links<F>);
    }
    // This overload takes the left press it is given, as the bending rows pass Biegend.
    template <auto F>
    static constexpr TWerkzeug Platziert(TWerkzeug w, TWerkzeug::TDruck links)
    {
        // Only these four slots are set and the rest, RechtsLos among them, come from w, so the
        // circle row keeps its own right release.
        w.LinksDruck = links;
        w.RechtsDruck = Rechts<F>;
        w.LinksLos = GesteLos;
        w.Bewegung = Ruhig;
        return w;
    }

    static const TWerkzeug Zeilen[];

    // Both checks run at compile time in the static_asserts at the end.
    static constexpr bool JedeZeileAnIhremPlatz();
    static constexpr bool JedeZeileVollstaendig();
};

// Defined outside the class: the rows call the row makers above, which must
// be complete first.
constexpr TWerkzeug TWerkzeugTabelle::Zeilen[] = {
    {.Modus = emZoom,
     .Zeiger = 1,
     .Zeigend = true,
     .Auswahl = true,
     .LinksDruck = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) { b.BandBeginnen(X, Y); },
     .RechtsDruck = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) {
         // A right press zooms out about the point; the left press opens the band, and its release
         // zooms in.
         b.ZoomMinusUm(X, Y);
         return true;
     },
     .LinksLos = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) { b.ZoomPlus({X, Y}); },
     .Bewegung = Ruhig},
    {.Modus = emStandard,
     .Zeigend = true,
     .Auswahl = true,
     .HaeltAuswahl = true,
     .LinksDruck = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X,
                      int Y) { b.EditStandard(X, Y, Qt::LeftButton, Shift); },
     .RechtsDruck = [](TPlatine& b, Qt::KeyboardModifiers, int, int) {
         // No menu over a drag.
         if (b.ZiehenFlag())
             return false;
         // Otherwise the board's OnPopupRequest is fired with the board itself.
         Fire(b.OnPopupRequest, &b);
         return true;
     },
     .LinksLos = StandardLos,
     .Bewegung = [](TPlatine& b, int, int) { b.SetzeZeiger(0); }},
    Platziert<&TPlatine::editDraht>({.Modus = emDraht,
     .Zeiger = 6,
     .HaeltZeiger = true,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .Linienzug = true,
     .StiftFarbe = 7, .StiftBreite = 4}, Biegend<&TPlatine::editDraht>),
    Platziert<&TPlatine::EditLine>({.Modus = emLine,
     .Zeiger = 10,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .Linienzug = true,
     .StiftFarbe = 0, .StiftBreite = 1}),
    Platziert<&TPlatine::editKreis>({.Modus = emKreis,
     .Zeiger = 11,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .StiftFarbe = 0, .StiftBreite = 1,
     .RechtsLos = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) { b.editKreis(X, Y, Qt::RightButton); }}),
    {.Modus = emRechteck,
     .Zeiger = 12,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .StiftFarbe = 0, .StiftBreite = 1,
     .LinksDruck = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X,
                      int Y) { b.RectMouseDown(Qt::LeftButton, Shift, X, Y); },
     .RechtsDruck = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y) {
         // A right press and a right release both go to RectMouseDown with the right button.
         b.RectMouseDown(Qt::RightButton, Shift, X, Y);
         return true;
     },
     .LinksLos = GesteLos,
     .RechtsLos = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X,
                     int Y) { b.RectMouseDown(Qt::RightButton, Shift, X, Y); },
     .Bewegung = Ruhig},
    Platziert<&TPlatine::EditLine>({.Modus = emPolygon,
     .Zeiger = 13,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .Linienzug = true,
     .StiftFarbe = 0, .StiftBreite = 1}),
    {.Modus = emTrennen,
     .Zeiger = -14,
     .Lochraster = true,
     .FolgtDerMaus = true,
     .LinksDruck = Links<&TPlatine::EditTrenner>,
     .RechtsDruck = [](TPlatine& b, Qt::KeyboardModifiers, int, int) {
         // A right press leaves the mode: auto scroll and the mouse clip are switched off before
         // the standard mode is set.
         b.WillsteAutoScroll = false;
         b.ClipMausAus();
         b.SetEditMode(emStandard);
         return true;
     },
     .LinksLos = GesteLos,
     .Bewegung = [](TPlatine& b, int X, int Y) { b.TrennenMouseMove({X, Y}); }},
    Platziert<&TPlatine::EditText>({.Modus = emText,
     .Zeiger = 14,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .StiftFarbe = 0, .Fuellfarbe = 11}),
    Platziert<&TPlatine::EditAnschluss>({.Modus = emAnschluss,
     .Zeiger = 8,
     .HaeltZeiger = true,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .StiftFarbe = 7, .StiftBreite = 4}, Biegend<&TPlatine::EditAnschluss>),
    // The drop happens on the release.
    {.Modus = emPaste,
     .Zeigend = true,
     .HaeltAuswahl = true,
     .FolgtDerMaus = true,
     .LinksDruck = Ruhig,
     .RechtsDruck = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y) {
         // Here only a right press ends the move, through VerschiebenEnde; the left press does
         // nothing.
         b.VerschiebenEnde(X, Y, Shift, Qt::RightButton);
         return true;
     },
     .LinksLos = StandardLos,
     .Bewegung = Ruhig},
    Platziert<&TPlatine::EditZweipol>({.Modus = emZweipol,
     .Zeiger = 7,
     .Fadenkreuz = true,
     .FolgtDerMaus = true}, Biegend<&TPlatine::EditZweipol>),
    Platziert<&TPlatine::EditTesten>({.Modus = emTesten,
     .Zeiger = 15,
     .Zeigend = true,
     .Durchgang = true}),
    Platziert<&TPlatine::EditPin>({.Modus = emPin,
     .Zeiger = 9,
     .HaeltZeiger = true,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .StiftFarbe = 15, .StiftBreite = 6}),
    Platziert<&TPlatine::EditAuge>({.Modus = emAuge,
     .Zeiger = -1,
     .HaeltZeiger = true,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .Vorlage = AugeVorlage}),
    Platziert<&TPlatine::EditBohren>({.Modus = emBohren,
     .Zeiger = -1,
     .HaeltZeiger = true,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .Vorlage = BohrVorlage}),
    Platziert<&TPlatine::EditLeiterbahn>({.Modus = emLeiterbahn,
     .Zeiger = -1,
     .Lochraster = true,
     .Fadenkreuz = true,
     .FolgtDerMaus = true}),
    Platziert<&TPlatine::EditBohrAuge>({.Modus = emBohrAuge,
     .Zeiger = -1,
     .HaeltZeiger = true,
     .Lochraster = true,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .Vorlage = BohrAugeVorlage}),
    Platziert<&UrsprungSetzen>({.Modus = emUrsprung,
     .Zeiger = -1,
     .HaeltZeiger = true,
     .Lochraster = true,
     .Fadenkreuz = true,
     .FolgtDerMaus = true}),
    Platziert<&TPlatine::EditPotential>({.Modus = emPotential,
     .Zeiger = -1,
     .HaeltZeiger = true,
     .Lochraster = true,
     .Fadenkreuz = true,
     .FolgtDerMaus = true,
     .Vorlage = PotentialVorlage}),
    Platziert<&TPlatine::EditVerloetung>({.Modus = emVerloetung,
     .Fadenkreuz = true,
     .FolgtDerMaus = true}),
};

constexpr bool TWerkzeugTabelle::JedeZeileAnIhremPlatz()
{
    // Werkzeug indexes the table by mode, so each row's Modus must equal its index; a row out of
    // place would hand one mode another mode's traits.
    for (size_t i = 0; i < std::size(Zeilen); ++i)
        if (Zeilen[i].Modus != i)
            return false;
    return true;
}

constexpr bool TWerkzeugTabelle::JedeZeileVollstaendig()
{
    // RechtsLos is not checked, since most rows do not set it.
    for (const TWerkzeug& w : Zeilen)
        if (!w.LinksDruck || !w.RechtsDruck || !w.LinksLos || !w.Bewegung)
            return false;
    return true;
}

// With one row per mode, each at its mode's number, Werkzeug(m) finds the right row for every m
// below EditModeCount.
static_assert(std::size(TWerkzeugTabelle::Zeilen) == EditModeCount, "every mode has its row");
static_assert(TWerkzeugTabelle::JedeZeileAnIhremPlatz(), "each row stands at its mode's number");
static_assert(TWerkzeugTabelle::JedeZeileVollstaendig(), "every mode answers presses, releases and moves");

// There is no range check, so m must be a mode below EditModeCount.
const TWerkzeug& Werkzeug(TEditMode m) { return TWerkzeugTabelle::Zeilen[m]; }
