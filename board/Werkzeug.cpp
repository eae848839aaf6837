// The row of each edit mode: its traits, and which of the board's handlers
// its presses, releases and moves call.
#include "board/Werkzeug.h"

#include "board/platine_Edit.h"

#include <iterator>

namespace {

using TTaste = void (TPlatine::*)(int mx, int my, Qt::MouseButton mb);

// The modes whose handler takes the button. (Lambdas: the address of a
// function template's instance is no constant the checks below can test.)
template <TTaste F>
constexpr TWerkzeug::TDruck Links = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) {
    (b.*F)(X, Y, Qt::LeftButton);
};

template <TTaste F>
constexpr TWerkzeug::TRechtsDruck Rechts = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) {
    (b.*F)(X, Y, Qt::RightButton);
    return true;
};

void Ruhig(TPlatine&, int, int) {}

void Ruhig(TPlatine&, Qt::KeyboardModifiers, int, int) {}

} // namespace

struct TWerkzeugTabelle {
    // A press of the line tools that bend adds a corner while Ctrl is held.
    template <TTaste F>
    static constexpr TWerkzeug::TDruck Biegend = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y) {
        b.Biegen(Strg(Shift));
        (b.*F)(X, Y, Qt::LeftButton);
    };
    static constexpr TWerkzeug::TDruck GesteLos = [](TPlatine& b, Qt::KeyboardModifiers, int, int) {
        b.GesteLoslassen();
    };
    static constexpr TWerkzeug::TDruck StandardLos = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y) {
        b.StandardLoslassen(Shift, X, Y);
    };

    static constexpr TWerkzeug Zeilen[] = {
        {.Modus = emZoom,
         .Zeiger = 1,
         .Zeigend = true,
         .Auswahl = true,
         .LinksDruck = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) { b.BandBeginnen(X, Y); },
         .RechtsDruck = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) {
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
             Fire(b.OnPopupRequest, &b);
             return true;
         },
         .LinksLos = StandardLos,
         .Bewegung = [](TPlatine& b, int, int) { b.SetzeZeiger(0); }},
        {.Modus = emDraht,
         .Zeiger = 6,
         .HaeltZeiger = true,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .Linienzug = true,
         .StiftFarbe = 7, .StiftBreite = 4,
         .LinksDruck = Biegend<&TPlatine::editDraht>,
         .RechtsDruck = Rechts<&TPlatine::editDraht>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        {.Modus = emLine,
         .Zeiger = 10,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .Linienzug = true,
         .StiftFarbe = 0, .StiftBreite = 1,
         .LinksDruck = Links<&TPlatine::EditLine>,
         .RechtsDruck = Rechts<&TPlatine::EditLine>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        {.Modus = emKreis,
         .Zeiger = 11,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .StiftFarbe = 0, .StiftBreite = 1,
         .LinksDruck = Links<&TPlatine::editKreis>,
         .RechtsDruck = Rechts<&TPlatine::editKreis>,
         .LinksLos = GesteLos,
         .RechtsLos = [](TPlatine& b, Qt::KeyboardModifiers, int X, int Y) { b.editKreis(X, Y, Qt::RightButton); },
         .Bewegung = Ruhig},
        {.Modus = emRechteck,
         .Zeiger = 12,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .StiftFarbe = 0, .StiftBreite = 1,
         .LinksDruck = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X,
                          int Y) { b.RectMouseDown(Qt::LeftButton, Shift, X, Y); },
         .RechtsDruck = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y) {
             b.RectMouseDown(Qt::RightButton, Shift, X, Y);
             return true;
         },
         .LinksLos = GesteLos,
         .RechtsLos = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X,
                         int Y) { b.RectMouseDown(Qt::RightButton, Shift, X, Y); },
         .Bewegung = Ruhig},
        {.Modus = emPolygon,
         .Zeiger = 13,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .Linienzug = true,
         .StiftFarbe = 0, .StiftBreite = 1,
         .LinksDruck = Links<&TPlatine::EditLine>,
         .RechtsDruck = Rechts<&TPlatine::EditLine>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        {.Modus = emTrennen,
         .Zeiger = -14,
         .Lochraster = true,
         .FolgtDerMaus = true,
         .LinksDruck = Links<&TPlatine::EditTrenner>,
         .RechtsDruck = [](TPlatine& b, Qt::KeyboardModifiers, int, int) {
             b.WillsteAutoScroll = false;
             b.ClipMausAus();
             b.SetEditMode(emStandard);
             return true;
         },
         .LinksLos = GesteLos,
         .Bewegung = [](TPlatine& b, int X, int Y) { b.TrennenMouseMove({X, Y}); }},
        {.Modus = emText,
         .Zeiger = 14,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .StiftFarbe = 0, .Fuellfarbe = 11,
         .LinksDruck = Links<&TPlatine::EditText>,
         .RechtsDruck = Rechts<&TPlatine::EditText>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        {.Modus = emAnschluss,
         .Zeiger = 8,
         .HaeltZeiger = true,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .StiftFarbe = 7, .StiftBreite = 4,
         .LinksDruck = Biegend<&TPlatine::EditAnschluss>,
         .RechtsDruck = Rechts<&TPlatine::EditAnschluss>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        // The drop happens on the release.
        {.Modus = emPaste,
         .Zeigend = true,
         .HaeltAuswahl = true,
         .FolgtDerMaus = true,
         .LinksDruck = Ruhig,
         .RechtsDruck = [](TPlatine& b, Qt::KeyboardModifiers Shift, int X, int Y) {
             b.VerschiebenEnde(X, Y, Shift, Qt::RightButton);
             return true;
         },
         .LinksLos = StandardLos,
         .Bewegung = Ruhig},
        {.Modus = emZweipol,
         .Zeiger = 7,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .LinksDruck = Biegend<&TPlatine::EditZweipol>,
         .RechtsDruck = Rechts<&TPlatine::EditZweipol>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        {.Modus = emTesten,
         .Zeiger = 15,
         .Zeigend = true,
         .LinksDruck = Links<&TPlatine::EditTesten>,
         .RechtsDruck = Rechts<&TPlatine::EditTesten>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        {.Modus = emPin,
         .Zeiger = 9,
         .HaeltZeiger = true,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .StiftFarbe = 15, .StiftBreite = 6,
         .LinksDruck = Links<&TPlatine::EditPin>,
         .RechtsDruck = Rechts<&TPlatine::EditPin>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        {.Modus = emAuge,
         .Zeiger = -1,
         .HaeltZeiger = true,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .LinksDruck = Links<&TPlatine::EditAuge>,
         .RechtsDruck = Rechts<&TPlatine::EditAuge>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig,
         .Vorlage = AugeVorlage},
        {.Modus = emBohren,
         .Zeiger = -1,
         .HaeltZeiger = true,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .LinksDruck = Links<&TPlatine::EditBohren>,
         .RechtsDruck = Rechts<&TPlatine::EditBohren>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig,
         .Vorlage = BohrVorlage},
        {.Modus = emLeiterbahn,
         .Zeiger = -1,
         .Lochraster = true,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .LinksDruck = Links<&TPlatine::EditLeiterbahn>,
         .RechtsDruck = Rechts<&TPlatine::EditLeiterbahn>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        {.Modus = emBohrAuge,
         .Zeiger = -1,
         .HaeltZeiger = true,
         .Lochraster = true,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .LinksDruck = Links<&TPlatine::EditBohrAuge>,
         .RechtsDruck = Rechts<&TPlatine::EditBohrAuge>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig,
         .Vorlage = BohrAugeVorlage},
        {.Modus = emUrsprung,
         .Zeiger = -1,
         .HaeltZeiger = true,
         .Lochraster = true,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .LinksDruck = Links<&TPlatine::EditUrsprung>,
         .RechtsDruck = Rechts<&TPlatine::EditUrsprung>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
        {.Modus = emPotential,
         .Zeiger = -1,
         .HaeltZeiger = true,
         .Lochraster = true,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .LinksDruck = Links<&TPlatine::EditPotential>,
         .RechtsDruck = Rechts<&TPlatine::EditPotential>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig,
         .Vorlage = PotentialVorlage},
        {.Modus = emVerloetung,
         .Fadenkreuz = true,
         .FolgtDerMaus = true,
         .LinksDruck = Links<&TPlatine::EditVerloetung>,
         .RechtsDruck = Rechts<&TPlatine::EditVerloetung>,
         .LinksLos = GesteLos,
         .Bewegung = Ruhig},
    };

    static constexpr bool JedeZeileAnIhremPlatz()
    {
        for (size_t i = 0; i < std::size(Zeilen); ++i)
            if (Zeilen[i].Modus != i)
                return false;
        return true;
    }

    static constexpr bool JedeZeileVollstaendig()
    {
        for (const TWerkzeug& w : Zeilen)
            if (!w.LinksDruck || !w.RechtsDruck || !w.LinksLos || !w.Bewegung)
                return false;
        return true;
    }
};

static_assert(std::size(TWerkzeugTabelle::Zeilen) == EditModeCount, "every mode has its row");
static_assert(TWerkzeugTabelle::JedeZeileAnIhremPlatz(), "each row stands at its mode's number");
static_assert(TWerkzeugTabelle::JedeZeileVollstaendig(), "every mode answers presses, releases and moves");

const TWerkzeug& Werkzeug(TEditMode m) { return TWerkzeugTabelle::Zeilen[m]; }
