/*
 * Holds the main window's command table and hint table as constant arrays and looks their rows up
 * by element name. Each TBefehl row pairs an item with its captions, an optional click adapter, a
 * state rule evaluated over a TLage snapshot, a shortcut, a tool button and viewer flags. The
 * adapters Ruf, MitPunkt and MitTag turn differently shaped TForm1 member functions into the
 * single (TForm1&, QAction&) signature that every row stores, so callers can invoke any row the
 * same way. Befehl scans the rows for a matching name and throws when none matches; Caption builds
 * on it. SprachCaption and SprachHinweis pick the text for a language index, returning null where
 * the shown text stays.
 */
#include "app/Befehlstabelle.h"

#include "app/Main.h"
#include "board/platine.h"
#include "objects/Ansicht.h"
#include "objects/TextLabel.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// What a row runs: the handler alone, with the item, or with the item's Tag.
template <auto H>
void Ruf(TForm1& f, QAction&)
{
    (f.*H)();
}
// Passes the chosen QAction itself to the handler. This lets one handler shared by several rows,
// such as ToolFensterClick, ZoomToolClick, Einheitmm1Click or N1803Click, receive which of its
// items was chosen.
template <auto H>
void MitPunkt(TForm1& f, QAction& a)
{
    (f.*H)(&a);
}
// Reads the action's dynamic "Tag" property and hands it to the handler as an int. The rotate,
// align and colour-scheme rows each share one handler and differ only by this value. If the
// property was never set, QVariant::toInt yields 0, so every such item would reach the handler
// with 0.
template <auto H>
void MitTag(TForm1& f, QAction& a)
{
    (f.*H)(a.property("Tag").toInt());
}

// Short aliases keep the rows readable. With A, a row's rule enables or disables the item on each
// pass.
constexpr auto A = TZustand::Aktiv;
// With G, the rule's result sets the item's pressed (checked) state. It is used by the view
// toggles and by the three unit items.
constexpr auto G = TZustand::Gedrueckt;
// With O, the rule applies only when the pop-up menu holding the item opens. Only the object
// pop-up rows use it.
constexpr auto O = TZustand::BeimOeffnen;

// True as soon as at least one object is selected. Cut, Copy, Duplicate, Delete, the ordering
// items and the Rotate and Mirror submenus depend on it.
bool Einer(const TLage& l) { return l.n > 0; }
// Needs at least two selected objects. Only the Align submenu row uses it; with one object
// selected, n is 1 and the submenu stays disabled.
bool Mehrere(const TLage& l) { return l.n > 1; }
// Tests whether the board has any objects at all, independent of the selection. Select all,
// Renumber and Create list use it.
bool Objekte(const TLage& l) { return l.Objekte; }
// Always true. Paired with state A, it re-enables Save and Save as on every pass, whatever state
// they were given elsewhere.
bool Immer(const TLage&) { return true; }
// Ignores the snapshot and reads the global AblageGefuellt flag. Both Paste rows therefore follow
// the clipboard flag as it stands when the pass runs.
bool Ablage(const TLage&) { return AblageGefuellt; }
// Reordering tabs is only offered from two tabs on; with Tabs == 1 both Change order rows are
// disabled.
bool MehrereTabs(const TLage& l) { return l.Tabs > 1; }
// The last board of a project stays.
bool MehrerePlatinen(const TLage& l) { return l.Platinen > 1; }
// The undo test is delegated to the board, while the redo rule below checks the board's RedoListe
// directly. Redo is enabled exactly when that list holds at least one entry.
bool Undo(const TLage& l) { return l.P.KannsteUndo(); }
// Uses the container's empty() on RedoListe, so no call on the board is needed for this test.
bool Redo(const TLage& l) { return !l.P.RedoListe.empty(); }
// Grouping availability is decided by the board from its current selection; the menu item, its
// tool button and the object pop-up row all share this rule.
bool Gruppieren(const TLage& l) { return l.P.KannsteGruppieren(); }
// The same board method serves both dissolve rules: false asks about ungrouping a group, true
// about dissolving a component, as BauteilAufheben passes.
bool GruppeAufheben(const TLage& l) { return l.P.kannsteAufheben(false); }
// Drives the Dissolve component item; see the flag passed in GruppeAufheben for the other case.
bool BauteilAufheben(const TLage& l) { return l.P.kannsteAufheben(true); }
// Asks the board whether the current selection can be defined as a component; drives the Define
// component item.
bool Definieren(const TLage& l) { return l.P.kannsteBauteilDefinieren(); }
// Shared by the Components menu item and the object pop-up's Add to library row.
bool ZurBibo(const TLage& l) { return l.P.kannsteZurBibo(); }
// Only the object pop-up's Properties row uses it, under state O, so it is evaluated when that
// menu opens.
bool Eigenschaften(const TLage& l) { return l.P.KannsteEigenschaften(); }
// Returns the board's outline mode as the checked state of the Umriss toggle.
bool Umriss(const TLage& l) { return l.P.UmrissModus(); }
// The view toggles read flags of the board's Ansicht through a pointer, so P.Ansicht must point to
// a view whenever the rules run.
bool Loetseite(const TLage& l) { return l.P.Ansicht->pa_LoetSeite; }
// Checked state of the Durchsicht item, taken from the same view object.
bool Durchsicht(const TLage& l) { return l.P.Ansicht->pa_Durchsicht; }
// The X-ray item's checked state comes from pa_Durchscheinen, not from a field named after the
// item.
bool Roentgen(const TLage& l) { return l.P.Ansicht->pa_Durchscheinen; }
// Checked state of 3D rendering.
bool Bild3D(const TLage& l) { return l.P.Ansicht->pa_3d; }
// Checked state of the Potentials item.
bool Potentiale(const TLage& l) { return l.P.Ansicht->pa_Potentiale; }
// Reads the global SmoothFonts flag, so the Smooth fonts item is checked according to program-wide
// state rather than the board's.
bool Glatt(const TLage&) { return SmoothFonts; }
// The three unit rules compare one GetEinheit value with lmGrid, lmInch and lmMM, so at most one
// of the three unit items is checked. A unit outside these three leaves all of them unchecked.
bool Raster(const TLage& l) { return l.P.GetEinheit() == lmGrid; }
// Checked when the board's unit is lmInch.
bool Inch(const TLage& l) { return l.P.GetEinheit() == lmInch; }
// Checked when the board's unit is lmMM.
bool MM(const TLage& l) { return l.P.GetEinheit() == lmMM; }

// Builds a Ctrl shortcut. Qt::CTRL | k yields a QKeyCombination, so Strg(Qt::Key_O) is Ctrl+O, the
// Open row's key; keys without Ctrl, such as F5, are written as plain Qt key values.
constexpr QKeyCombination Strg(Qt::Key k) { return Qt::CTRL | k; }

// One row per menu item, grouped by menu. C++20 designated initializers must follow TBefehl's
// member order, so a new field named in a row must keep that order, and omitted fields take their
// defaults: a null En keeps the design's text, as for "&180°" or "&Horizontal". Viewer flags
// combine bitwise, e.g. vGesperrt | vOhneTaste gives 5. Befehl returns the first row whose name
// matches.
const TBefehl Befehle[] = {
    // ---- File ----
    {.Name = Elem::Datei1, .De = "&Datei", .En = "&File"},
    {.Name = Elem::DateiNeuBtn, .De = "&Neu...", .En = "&New...", .Klick = Ruf<&TForm1::DateiNeuBtnClick>,
     .Knopf = Elem::sb_neu, .Viewer = vVerborgen | vOhneTaste},
    {.Name = Elem::ffnen2, .De = "Ö&ffnen...", .En = "&Open...", .Klick = Ruf<&TForm1::ffnen2Click>,
     .Taste = Strg(Qt::Key_O), .Knopf = Elem::sb_load},
    {.Name = Elem::Dateihinzufgen2, .De = "Da&tei hinzufügen...", .En = "&Import from file...",
     .Klick = Ruf<&TForm1::Dateihinzufgen1Click>},
    {.Name = Elem::Speichern1, .De = "&Speichern", .En = "&Save", .Klick = Ruf<&TForm1::Speichern1Click>,
     .Zustand = A, .Regel = Immer, .Taste = Strg(Qt::Key_S), .Knopf = Elem::sb_save, .Viewer = vOhneTaste},
    {.Name = Elem::Speichernals1, .De = "Speichern &unter...", .En = "Save &as...",
     .Klick = Ruf<&TForm1::Speichernals1Click>, .Zustand = A, .Regel = Immer},
    {.Name = Elem::Exportieren1, .De = "E&xportieren...", .En = "E&xport", .Viewer = vGesperrt},
    {.Name = Elem::Grafikbmpjpg1, .De = "&Grafik... (*.bmp, *.jpg)", .En = "&Picture... (*.bmp, *.jpg)",
     .Klick = Ruf<&TForm1::Grafikbmpjpg1Click>},
    {.Name = Elem::HPGL1, .De = "&HPGL-Bearbeitungsdateien... (*.plt)", .En = "&HPGL machining files... (*.plt)",
     .Klick = Ruf<&TForm1::HPGL1Click>},
    {.Name = Elem::Drucken1, .De = "&Drucken...", .En = "&Print...", .Klick = Ruf<&TForm1::Drucken1Click>,
     .Taste = Strg(Qt::Key_P), .Knopf = Elem::sb_print},
    {.Name = Elem::Beenden1, .De = "&Beenden", .En = "&Exit", .Klick = Ruf<&TForm1::Beenden1Click>},

    // ---- Edit ----
    {.Name = Elem::Bearbeiten1, .De = "&Bearbeiten", .En = "&Edit", .Viewer = vGesperrt},
    {.Name = Elem::Rckgngig1, .De = "Rüc&kgängig", .En = "&Undo", .Klick = Ruf<&TForm1::Rckgngig1Click>,
     .Zustand = A, .Regel = Undo, .Taste = Qt::ALT | Qt::Key_Backspace, .Knopf = Elem::UndoBtn,
     .Viewer = vOhneTaste},
    {.Name = Elem::Wiederholen1, .De = "Wiederholen", .En = "&Redo", .Klick = Ruf<&TForm1::Redo>, .Zustand = A,
     .Regel = Redo, .Taste = Qt::SHIFT | Qt::ALT | Qt::Key_Backspace, .Knopf = Elem::RedoBtn,
     .Viewer = vOhneTaste},
    // The edit menu's item bears its button's name; both are wired with it.
    {.Name = Elem::UndoAnzBtn, .De = "Rückgängig-Aktionen...", .En = "UNDO operations..."},
    {.Name = Elem::Ausschneiden1, .De = "A&usschneiden", .En = "Cu&t", .Klick = Ruf<&TForm1::Ausschneiden1Click>,
     .Zustand = A, .Regel = Einer, .Taste = Strg(Qt::Key_X), .Knopf = Elem::sb_cut, .Viewer = vOhneTaste},
    {.Name = Elem::Kopieren1, .De = "&Kopieren", .En = "&Copy", .Klick = Ruf<&TForm1::Kopieren1Click>,
     .Zustand = A, .Regel = Einer, .Taste = Strg(Qt::Key_C), .Knopf = Elem::sb_copy, .Viewer = vOhneTaste},
    {.Name = Elem::Einfgen1, .De = "&Einfügen", .En = "&Paste", .Klick = Ruf<&TForm1::Einfgen1Click>,
     .Zustand = A, .Regel = Ablage, .Taste = Strg(Qt::Key_V), .Knopf = Elem::sb_insert, .Viewer = vOhneTaste},
    {.Name = Elem::Duplizieren1, .De = "&Duplizieren", .En = "D&uplicate", .Klick = Ruf<&TForm1::Duplizieren1Click>,
     .Zustand = A, .Regel = Einer, .Taste = Strg(Qt::Key_D), .Knopf = Elem::sb_dub, .Viewer = vOhneTaste},
    {.Name = Elem::Allesauswhlen1, .De = "&Alles auswählen", .En = "Select &all",
     .Klick = Ruf<&TForm1::Allesauswhlen1Click>, .Zustand = A, .Regel = Objekte, .Taste = Strg(Qt::Key_A),
     .Viewer = vOhneTaste},
    // Delete is a key of the window; the item only names it.
    {.Name = Elem::Lschen1, .De = "&Löschen", .En = "&Delete\tDEL", .Klick = Ruf<&TForm1::Lschen1Click>,
     .Zustand = A, .Regel = Einer, .Knopf = Elem::sb_del, .DeGesetzt = "&Löschen\tENTF"},

    // ---- Arrange ----
    {.Name = Elem::Anordnen1, .De = "&Anordnen", .En = "&Arrange", .Viewer = vGesperrt},
    {.Name = Elem::Nachvornesetzen1, .De = "Nach &vorne setzen", .En = "Bring to &front",
     .Klick = Ruf<&TForm1::nachvornesetzen1Click>, .Zustand = A, .Regel = Einer, .Taste = Strg(Qt::Key_Z),
     .Knopf = Elem::an_vorne, .Viewer = vOhneTaste},
    {.Name = Elem::Nachhintensetzen1, .De = "Nach &hinten setzen", .En = "Send to &back",
     .Klick = Ruf<&TForm1::Nachhintensetzen1Click>, .Zustand = A, .Regel = Einer, .Taste = Strg(Qt::Key_H),
     .Knopf = Elem::an_Hinten, .Viewer = vOhneTaste},
    {.Name = Elem::Gruppieren1, .De = "&Gruppe bilden", .En = "&Group", .Klick = Ruf<&TForm1::Gruppieren1Click>,
     .Zustand = A, .Regel = Gruppieren, .Taste = Strg(Qt::Key_G), .Knopf = Elem::sb_Gruppieren,
     .Viewer = vOhneTaste},
    {.Name = Elem::Gruppierungaufheben1, .De = "Gruppe a&ufheben", .En = "&Ungroup",
     .Klick = Ruf<&TForm1::Gruppierungaufheben1Click>, .Zustand = A, .Regel = GruppeAufheben,
     .Taste = Strg(Qt::Key_U), .Knopf = Elem::sb_GruppeAufloesen, .Viewer = vOhneTaste},
    {.Name = Elem::Drehen1, .De = "&Drehen...", .En = "&Rotate...", .Zustand = A, .Regel = Einer},
    {.Name = Elem::N90rechts2, .De = "90° &rechts", .En = "90° &clockwise", .Klick = MitTag<&TForm1::Rotieren1Click>},
    {.Name = Elem::N90links2, .De = "90° &links", .En = "90° &anticlockwise",
     .Klick = MitTag<&TForm1::Rotieren1Click>},
    {.Name = Elem::N1802, .De = "&180°", .Klick = MitTag<&TForm1::Rotieren1Click>},
    {.Name = Elem::Winkel1, .De = "&Winkel...", .En = "&Angle...", .Klick = MitTag<&TForm1::Rotieren1Click>},
    {.Name = Elem::Spiegeln1, .De = "&Spiegeln...", .En = "&Mirror...", .Zustand = A, .Regel = Einer},
    {.Name = Elem::Horizontal1, .De = "&Horizontal", .Klick = Ruf<&TForm1::Horizontal1Click>},
    {.Name = Elem::Vertikal1, .De = "&Vertikal", .En = "&Vertical", .Klick = Ruf<&TForm1::Vertikal1Click>},
    {.Name = Elem::AufanderePlatinenseitesetzen1, .De = "Auf andere &Platinenseite setzen",
     .En = "Move to other board &side", .Klick = Ruf<&TForm1::AufanderePlatinenseitesetzen1Click>, .Zustand = A,
     .Regel = Einer},
    {.Name = Elem::Ausrichten2, .De = "&Ausrichten...", .En = "A&lign...", .Zustand = A, .Regel = Mehrere},
    {.Name = Elem::Links1, .De = "&Links", .En = "&Left", .Klick = MitTag<&TForm1::AusrichtenClick>},
    {.Name = Elem::MitteSenkrecht1, .De = "Mitte &senkrecht", .En = "Centre &vertically",
     .Klick = MitTag<&TForm1::AusrichtenClick>},
    {.Name = Elem::Rechts1, .De = "&Rechts", .En = "&Right", .Klick = MitTag<&TForm1::AusrichtenClick>},
    {.Name = Elem::Oben1, .De = "&Oben", .En = "&Top", .Klick = MitTag<&TForm1::AusrichtenClick>},
    {.Name = Elem::Mittewaagerecht1, .De = "Mitte &waagerecht", .En = "Centre &horizontally",
     .Klick = MitTag<&TForm1::AusrichtenClick>},
    {.Name = Elem::Unten1, .De = "&Unten", .En = "&Bottom", .Klick = MitTag<&TForm1::AusrichtenClick>},

    // ---- Components ----
    {.Name = Elem::Bauuteil, .De = "Bau&teil", .En = "&Components", .Viewer = vGesperrt},
    {.Name = Elem::Definieren1, .De = "Bauteileinheit &bilden...", .En = "&Define component...",
     .Klick = Ruf<&TForm1::Definieren1Click>, .Zustand = A, .Regel = Definieren, .Taste = Strg(Qt::Key_K),
     .Viewer = vOhneTaste},
    {.Name = Elem::Definitionaufheben1, .De = "Bauteileinheit &aufheben", .En = "&Dissolve component",
     .Klick = Ruf<&TForm1::Definitionaufheben1Click>, .Zustand = A, .Regel = BauteilAufheben,
     .Taste = Strg(Qt::Key_J), .Viewer = vOhneTaste},
    {.Name = Elem::zurBibliothekhinzufgen3, .De = "Zur Bibliothek &hinzufügen...", .En = "Add to &library...",
     .Klick = Ruf<&TForm1::zurBibliothekhinzufgen1Click>, .Zustand = A, .Regel = ZurBibo,
     .Taste = Strg(Qt::Key_I), .Viewer = vOhneTaste},
    {.Name = Elem::NeuNummerieren, .De = "Neu &numerieren", .En = "&Renumber",
     .Klick = Ruf<&TForm1::NeuNummerierenClick>, .Zustand = A, .Regel = Objekte, .Taste = Strg(Qt::Key_M),
     .Viewer = vOhneTaste},
    {.Name = Elem::Assistent1, .De = "Assis&tent...", .En = "&Wizard...", .Klick = Ruf<&TForm1::Assistent1Click>,
     .Knopf = Elem::AutoBtBtn},
    {.Name = Elem::Stckliste1, .De = "&Stückliste", .En = "Components &list"},
    {.Name = Elem::Stcklisteerstellen1, .De = "&Erstellen...", .En = "&Create...",
     .Klick = Ruf<&TForm1::Stueckliste_erstellenClick>, .Zustand = A, .Regel = Objekte, .Taste = Strg(Qt::Key_L)},
    {.Name = Elem::Excelerzeugen1, .De = "E&xcel erzeugen...", .En = "Create &Excel list...",
     .Klick = Ruf<&TForm1::Excelerzeugen1Click>},

    // ---- Library ----
    {.Name = Elem::Bibliothek1, .De = "B&ibliothek", .En = "&Library", .Viewer = vGesperrt},
    {.Name = Elem::neueRubrik1, .De = "Seite &anlegen...", .En = "&New page...",
     .Klick = MitPunkt<&TForm1::neueRubrik1Click>},
    {.Name = Elem::aktuelleRubriklschen1, .De = "Seite &löschen...", .En = "&Delete page...",
     .Klick = Ruf<&TForm1::aktuelleRubriklschen1Click>},
    {.Name = Elem::Seiteumbenennen1, .De = "&Eigenschaften...", .En = "&Properties...",
     .Klick = MitPunkt<&TForm1::Seiteumbenennen1Click>},
    {.Name = Elem::Bauteilreihenfolge1, .De = "Bauteilreihenfolge ändern...", .En = "Change component order..."},
    {.Name = Elem::Bauteilnachobensetzen1, .De = "Bauteil nach &oben setzen", .En = "Move component to &top",
     .Klick = Ruf<&TForm1::Nachvornesetzen2Click>},
    {.Name = Elem::Bauteilnachuntensetzen1, .De = "Bauteil nach &unten setzen", .En = "Move component to &bottom",
     .Klick = Ruf<&TForm1::Nachhintensetzen2Click>},
    {.Name = Elem::Bauteileinsnachobensetzen1, .De = "Bauteil eins nach o&ben setzen", .En = "Move component one &up",
     .Klick = Ruf<&TForm1::Hhersetzen1Click>, .Taste = Strg(Qt::Key_W), .Viewer = vOhneTaste},
    {.Name = Elem::Bauteileinsnachuntensetzen1, .De = "Bauteil eins nach u&nten setzen",
     .En = "Move component one &down", .Klick = Ruf<&TForm1::Tiefersetzen1Click>, .Taste = Strg(Qt::Key_Q),
     .Viewer = vOhneTaste},
    {.Name = Elem::Bauteillschen1, .De = "Bauteil aus Bibliothek l&öschen", .En = "&Delete component from library",
     .Klick = Ruf<&TForm1::BibEintragLoeschen>},

    // ---- View ----
    {.Name = Elem::Ansicht1, .De = "A&nsicht", .En = "&View"},
    {.Name = Elem::Optionen2, .De = "Optionen...", .En = "Options..."},
    {.Name = Elem::Umriss, .De = "&Umriss", .En = "&Black && White", .Klick = Ruf<&TForm1::UmrissClick>,
     .Zustand = G, .Regel = Umriss},
    {.Name = Elem::Loetseite, .De = "&Wenden", .En = "&Solderside", .Klick = Ruf<&TForm1::LoetseiteClick>,
     .Zustand = G, .Regel = Loetseite},
    {.Name = Elem::Roentgen, .De = "&Röntgenblick", .En = "&X-ray", .Klick = Ruf<&TForm1::RoentgenClick>,
     .Zustand = G, .Regel = Roentgen},
    {.Name = Elem::Durchsicht1, .De = "&Durchsicht", .En = "&Right through", .Klick = Ruf<&TForm1::Durchsicht1Click>,
     .Zustand = G, .Regel = Durchsicht},
    {.Name = Elem::Werkzeugeanzeigen1, .De = "&Werkzeuge anzeigen...", .En = "Show &tools...",
     .Viewer = vVerborgen},
    // The tool windows' items: each window's name in quotes.
    {.Name = Elem::Anordnen2, .De = "\"An&ordnen\"", .En = "\"Arrange\"", .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Ansicht2, .De = "\"A&nsicht\"", .En = "\"View\"", .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Ausrichten1, .De = "\"Aus&richten\"", .En = "\"Adjust\"",
     .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Bearbeiten2, .De = "\"&Bearbeiten\"", .En = "\"Edit\"",
     .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Breite1, .De = "\"Brei&te\"", .En = "\"Width\"", .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Farben1, .De = "\"&Farben\"", .En = "\"Color\"", .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Fllen1, .De = "\"Fü&llen\"", .En = "\"Fill\"", .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Zoom1, .De = "\"&Zoom\"", .En = "\"Zoom\"", .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Datei2, .De = "\"&Datei\"", .En = "\"File\"", .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Kontur1, .De = "\"&Kontur\"", .En = "\"Contour\"", .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Frsen1, .De = "\"Fräsen\"", .En = "\"Mill\"", .Klick = MitPunkt<&TForm1::ToolFensterClick>},
    {.Name = Elem::Alleanzeigen1, .De = "&Alle anzeigen", .En = "Show &all", .Klick = Ruf<&TForm1::Alleanzeigen1Click>},
    {.Name = Elem::Zoomalles1, .De = "Zoom &Platine", .En = "Zoom &board", .Klick = MitPunkt<&TForm1::ZoomToolClick>},
    {.Name = Elem::ZoomObjekte1, .De = "Zoom &Objekte", .En = "Zoom &objects",
     .Klick = MitPunkt<&TForm1::ZoomToolClick>},
    {.Name = Elem::Zoom2, .De = "&Zoom (+)", .Klick = MitPunkt<&TForm1::ZoomToolClick>, .Taste = Qt::Key_F5},
    {.Name = Elem::Zoom3, .De = "Zoo&m  (-)", .Klick = MitPunkt<&TForm1::ZoomToolClick>, .Taste = Qt::Key_F6},
    {.Name = Elem::ZoomrealeGrsse, .De = "Zoom reale Grösse 1:1", .En = "Zoom real size 1:1",
     .Klick = MitPunkt<&TForm1::ZoomToolClick>},
    {.Name = Elem::N3DRendering1, .De = "&3D-Rendering", .En = "&3D rendering",
     .Klick = Ruf<&TForm1::N3DRendering1Click>, .Zustand = G, .Regel = Bild3D},
    {.Name = Elem::Potentiale1, .De = "&Potenziale", .En = "&Potentials", .Klick = Ruf<&TForm1::Potentiale1Click>,
     .Zustand = G, .Regel = Potentiale},
    {.Name = Elem::Fontsgltten1, .De = "&Fonts glätten", .En = "&Smooth fonts",
     .Klick = Ruf<&TForm1::Fontsgltten1Click>, .Zustand = G, .Regel = Glatt},
    {.Name = Elem::Schema1, .De = "&Farbschema", .En = "Color &scheme"},
    {.Name = Elem::Standard1, .De = "&Standard", .Klick = MitTag<&TForm1::SelectSchema>},
    {.Name = Elem::Rot1, .De = "&Rot", .En = "&Red", .Klick = MitTag<&TForm1::SelectSchema>},
    {.Name = Elem::Grn1, .De = "&Grün", .En = "&Green", .Klick = MitTag<&TForm1::SelectSchema>},
    {.Name = Elem::Blau1, .De = "&Blau", .En = "&Blue", .Klick = MitTag<&TForm1::SelectSchema>},
    {.Name = Elem::miLineale, .De = "&Lineale", .En = "&Rulers"},
    // Its switch shows and hides the rulers; the window wires it.
    {.Name = Elem::Lineale, .De = "&Lineale anzeigen", .En = "Show &rulers"},
    {.Name = Elem::miLocheinheiten, .De = "Einheit N", .En = "Unit N", .Klick = MitPunkt<&TForm1::Einheitmm1Click>,
     .Zustand = G, .Regel = Raster},
    {.Name = Elem::Einheitinch1, .De = "Einheit inch", .En = "Unit inch", .Klick = MitPunkt<&TForm1::Einheitmm1Click>,
     .Zustand = G, .Regel = Inch},
    {.Name = Elem::Einheitmm1, .De = "Einheit mm", .En = "Unit mm", .Klick = MitPunkt<&TForm1::Einheitmm1Click>,
     .Zustand = G, .Regel = MM},

    // ---- Board ----
    {.Name = Elem::Platine2, .De = "&Platine", .En = "&Board"},
    {.Name = Elem::Hinzufgen1, .De = "&Hinzufügen", .En = "&Add board...",
     .Klick = Ruf<&TForm1::Platinehinzufgen1Click>, .Viewer = vGesperrt},
    {.Name = Elem::Duplizieren2, .De = "&Duplizieren", .En = "&Duplicate",
     .Klick = Ruf<&TForm1::Platineduplizieren1Click>, .Viewer = vGesperrt},
    {.Name = Elem::Lschen3, .De = "&Löschen", .En = "De&lete", .Klick = Ruf<&TForm1::Platinelschen1Click>,
     .Zustand = A, .Regel = MehrerePlatinen},
    {.Name = Elem::Platinenachvorne1, .De = "Nach &vorne sortieren", .En = "Move to &front",
     .Klick = Ruf<&TForm1::nachvornesortieren1Click>},
    {.Name = Elem::Pltinenachhinten1, .De = "Nach &hinten sortieren", .En = "Move to &back",
     .Klick = Ruf<&TForm1::nachhintensortiren1Click>},
    {.Name = Elem::Platineeinsnachvorne2, .De = "Eins nach v&orne", .En = "One f&orward",
     .Klick = Ruf<&TForm1::Platineeinsnachvorne1Click>},
    {.Name = Elem::Platineeinsnachhinten2, .De = "Eins nach hi&nten", .En = "One bac&kward",
     .Klick = Ruf<&TForm1::Platineeinsnachhinten1Click>},
    {.Name = Elem::Eigenschaften1, .De = "&Eigenschaften...", .En = "&Properties...",
     .Klick = MitPunkt<&TForm1::EigenschftenClick>, .Taste = Strg(Qt::Key_E)},
    {.Name = Elem::Beschreibung1, .De = "&Anmerkungen...", .En = "&Notes...", .Klick = Ruf<&TForm1::Beschreibung1Click>,
     .Taste = Strg(Qt::Key_T)},
    {.Name = Elem::Layoutbearbeiten1, .De = "&Layout bearbeiten...", .En = "Edit board &layout...",
     .Klick = Ruf<&TForm1::BoardEditBtnClick>, .Knopf = Elem::BoardEditBtn, .Viewer = vGesperrt},
    {.Name = Elem::Reihenfolgendern1, .De = "&Reihenfolge ändern...", .En = "Change &order...",
     .Klick = Ruf<&TForm1::Reihenfolgendern1Click>, .Zustand = A, .Regel = MehrereTabs},
    {.Name = Elem::Drehen2, .De = "D&rehen...", .En = "&Rotate..."},
    {.Name = Elem::N90rechts3, .De = "90° &rechts", .En = "90° &clockwise", .Klick = MitPunkt<&TForm1::N1803Click>},
    {.Name = Elem::N90links3, .De = "90° &links", .En = "90° &anticlockwise", .Klick = MitPunkt<&TForm1::N1803Click>},
    {.Name = Elem::N1803, .De = "&180°", .Klick = MitPunkt<&TForm1::N1803Click>},

    // ---- Options and help ----
    {.Name = Elem::Optionen1, .De = "&Optionen", .En = "&Options"},
    {.Name = Elem::Objektliste1, .De = "&Objektbaum anzeigen", .En = "Show &object tree",
     .Klick = Ruf<&TForm1::Objektliste1Click>, .Viewer = vGesperrt},
    {.Name = Elem::AutomatischesBackup1, .De = "A&utoSpeichern...", .En = "&AutoSave...",
     .Klick = Ruf<&TForm1::AutomatischesBackup1Click>, .Viewer = vGesperrt | vOhneTaste},
    {.Name = Elem::InternetUpdate1, .De = "Internet &Update...", .Klick = Ruf<&TForm1::InternetUpdate1Click>},
    // The viewer keeps its undo depth of three.
    {.Name = Elem::UndoAnz1, .De = "&Rückgängig-Aktionen...", .En = "&UNDO operations...",
     .Klick = MitPunkt<&TForm1::UndoAnzBtnClick>, .Viewer = vGesperrt},
    // The viewer's own language menu decides there.
    {.Name = Elem::Sprache1, .De = "&Sprache...", .En = "&Language...", .Klick = Ruf<&TForm1::Sprache1Click>,
     .Viewer = vGesperrt},
    {.Name = Elem::Hilfe1, .De = "&?"},
    {.Name = Elem::Bedienungsanleitung1, .De = "&Hilfethemen...", .En = "&Contents...",
     .Klick = Ruf<&TForm1::Bedienungsanleitung1Click>, .Taste = QKeyCombination(Qt::Key_F1),
     .Viewer = vGesperrt | vOhneTaste},
    {.Name = Elem::Info1, .De = "&Info...", .En = "&About...", .Klick = Ruf<&TForm1::Info1Click>},

    // ---- The tab pop-up menu ----
    {.Name = Elem::Eigenschaften2, .De = "Eigenschaften...", .En = "Properties...",
     .Klick = MitPunkt<&TForm1::PlatineBtnClick>},
    {.Name = Elem::Platinehinzufgen1, .De = "Platine &hinzufügen", .En = "&Add board",
     .Klick = Ruf<&TForm1::Platinehinzufgen1Click>},
    {.Name = Elem::Platineduplizieren1, .De = "Platine &duplizieren", .En = "&Duplicate board",
     .Klick = Ruf<&TForm1::Platineduplizieren1Click>},
    {.Name = Elem::Platinelschen1, .De = "Platine &löschen", .En = "De&lete board",
     .Klick = Ruf<&TForm1::Platinelschen1Click>, .Zustand = A, .Regel = MehrerePlatinen},
    {.Name = Elem::Platineumbenennen1, .De = "Platine &umbenennen", .En = "&Rename board",
     .Klick = Ruf<&TForm1::Platineumbenennen1Click>},
    {.Name = Elem::Dateihinzufgen1, .De = "Da&tei hinzufügen...", .En = "&Import from file...",
     .Klick = Ruf<&TForm1::Dateihinzufgen1Click>},
    {.Name = Elem::nachvornesortieren1, .De = "Nach &vorne sortieren", .En = "Move to &front",
     .Klick = Ruf<&TForm1::nachvornesortieren1Click>},
    {.Name = Elem::nachhintensortiren1, .De = "Nach &hinten sortieren", .En = "Move to &back",
     .Klick = Ruf<&TForm1::nachhintensortiren1Click>},
    {.Name = Elem::Platineeinsnachvorne1, .De = "Eins nach v&orne", .En = "One f&orward",
     .Klick = Ruf<&TForm1::Platineeinsnachvorne1Click>},
    {.Name = Elem::Platineeinsnachhinten1, .De = "Eins nach hi&nten", .En = "One bac&kward",
     .Klick = Ruf<&TForm1::Platineeinsnachhinten1Click>},
    {.Name = Elem::Reihenfolge1, .De = "Reihenfolge ändern...", .En = "Change order...",
     .Klick = Ruf<&TForm1::Reihenfolgendern1Click>, .Zustand = A, .Regel = MehrereTabs},
    {.Name = Elem::Drehen3, .De = "Platine drehen...", .En = "Rotate board..."},
    {.Name = Elem::N90rechts4, .De = "90° &rechts", .En = "90° &clockwise", .Klick = MitPunkt<&TForm1::N1803Click>},
    {.Name = Elem::N90links4, .De = "90° &links", .En = "90° &anticlockwise", .Klick = MitPunkt<&TForm1::N1803Click>},
    {.Name = Elem::N1804, .De = "&180°", .Klick = MitPunkt<&TForm1::N1803Click>},

    // ---- The object pop-up menu ----
    // The properties come first: a double click in the object tree runs them.
    {.Name = Elem::Eigenschften, .De = "&Eigenschaften...", .En = "&Properties...",
     .Klick = MitPunkt<&TForm1::EigenschftenClick>, .Zustand = O, .Regel = Eigenschaften},
    {.Name = Elem::Ausschneiden2, .De = "A&usschneiden", .En = "Cu&t", .Klick = Ruf<&TForm1::Ausschneiden1Click>,
     .Zustand = O, .Regel = Einer},
    {.Name = Elem::Kopieren, .De = "&Kopieren", .En = "&Copy", .Klick = Ruf<&TForm1::Kopieren1Click>, .Zustand = O,
     .Regel = Einer},
    {.Name = Elem::Einfgen, .De = "&Einfügen", .En = "&Paste", .Klick = Ruf<&TForm1::Einfgen1Click>, .Zustand = O,
     .Regel = Ablage},
    {.Name = Elem::Duplizieren, .De = "&Duplizieren", .En = "D&uplicate", .Klick = Ruf<&TForm1::Duplizieren1Click>,
     .Zustand = O, .Regel = Einer},
    {.Name = Elem::Lschen2, .De = "&Löschen", .En = "&Delete", .Klick = Ruf<&TForm1::Lschen1Click>, .Zustand = O,
     .Regel = Einer},
    {.Name = Elem::zurBibliothekhinzufgen2, .De = "Zur Bibliothek hinzufügen", .En = "Add to library",
     .Klick = Ruf<&TForm1::zurBibliothekhinzufgen1Click>, .Zustand = O, .Regel = ZurBibo},
    {.Name = Elem::nachvornesetzen3, .De = "Nach &vorne setzen", .En = "Bring to &front",
     .Klick = Ruf<&TForm1::nachvornesetzen1Click>, .Zustand = O, .Regel = Einer},
    {.Name = Elem::nachhintensetzen3, .De = "Nach &hinten setzen", .En = "Send to &back",
     .Klick = Ruf<&TForm1::Nachhintensetzen1Click>, .Zustand = O, .Regel = Einer},
    {.Name = Elem::Gruppebilden1, .De = "&Gruppe bilden", .En = "&Group", .Klick = Ruf<&TForm1::Gruppieren1Click>,
     .Zustand = O, .Regel = Gruppieren},
    {.Name = Elem::Gruppeaufheben1, .De = "Gruppe a&ufheben", .En = "&Ungroup",
     .Klick = Ruf<&TForm1::Gruppierungaufheben1Click>, .Zustand = O, .Regel = GruppeAufheben},
    {.Name = Elem::Rotieren1, .De = "Drehen", .En = "&Rotate", .Zustand = O, .Regel = Einer},
    {.Name = Elem::N90rechts1, .De = "90° &rechts", .En = "90° &clockwise", .Klick = MitTag<&TForm1::Rotieren1Click>},
    {.Name = Elem::N90links1, .De = "90° &links", .En = "90° &anticlockwise", .Klick = MitTag<&TForm1::Rotieren1Click>},
    {.Name = Elem::N1801, .De = "&180°", .Klick = MitTag<&TForm1::Rotieren1Click>},
    {.Name = Elem::Winkeleingeben1, .De = "Winkel...", .En = "Angle...", .Klick = MitTag<&TForm1::Rotieren1Click>},

    // ---- The node pop-up menu ----
    {.Name = Elem::Knotenhinzufgen1, .De = "Knoten hinzufügen", .En = "Add node",
     .Klick = Ruf<&TForm1::Knotenhinzufgen1Click>},
    {.Name = Elem::Knotenlschen1, .De = "Knoten löschen", .En = "Remove node",
     .Klick = Ruf<&TForm1::Knotenlschen1Click>},

    // ---- The library pop-up menu ----
    {.Name = Elem::Nachvornesetzen2, .De = "Nach oben setzen", .En = "Move to top",
     .Klick = Ruf<&TForm1::Nachvornesetzen2Click>},
    {.Name = Elem::Hhersetzen1, .De = "Eins nach oben setzen", .En = "Move one up",
     .Klick = Ruf<&TForm1::Hhersetzen1Click>},
    {.Name = Elem::Tiefersetzen1, .De = "Eins nach unten setzen", .En = "Move one down",
     .Klick = Ruf<&TForm1::Tiefersetzen1Click>},
    {.Name = Elem::Nachhintensetzen2, .De = "Nach unten setzen", .En = "Move to bottom",
     .Klick = Ruf<&TForm1::Nachhintensetzen2Click>},
    {.Name = Elem::MenuItem5, .De = "Löschen", .En = "Delete", .Klick = Ruf<&TForm1::BibEintragLoeschen>},
    {.Name = Elem::Eigenschaften, .De = "Eigenschaften...", .En = "Properties...",
     .Klick = Ruf<&TForm1::EigenschaftenClick>},
    {.Name = Elem::Seiteanlegen1, .De = "Seite anlegen", .En = "New page",
     .Klick = MitPunkt<&TForm1::neueRubrik1Click>},
    {.Name = Elem::Seiteumbennen1, .De = "Seite umbennen", .En = "Rename page",
     .Klick = MitPunkt<&TForm1::Seiteumbenennen1Click>},
    {.Name = Elem::SeiteLschen1, .De = "Seite löschen", .En = "Delete page",
     .Klick = Ruf<&TForm1::aktuelleRubriklschen1Click>},
};

// Each hint pairs an element with an THinweistext built by brace order: German, English, then an
// optional French text. A null German text keeps the design's hint, and a null English one, as for
// BitmapBtn, leaves the German text shown after switching to English.
const THinweis Hinweise[] = {
    {Elem::BoardEditBtn, "Layout bearbeiten", "Edit board layout"},
    {Elem::AutoBtBtn, "Bauteilassistent", "Component wizard"},
    {Elem::FreiBtn, "Freie Bereiche anzeigen", "Show free areas"},
    {Elem::ZoomPlatineBtn, "Ganze Platine darstellen", "Show the whole board"},
    {Elem::ZoomAllBtn, "Gesamte Schaltung darstellen", "Show the whole circuit"},
    {Elem::ZoomMarkedBtn, "Markierte Objekte zoomen", "Zoom selected objects"},
    {Elem::SpeedButton1, "Zoom plus", "Zoom in"},
    {Elem::SpeedButton2, "Zoom minus", "Zoom out"},
    {Elem::ZoomRealBtn, "Reale Grösse darstellen", "Show real size"},
    {Elem::EinheitBtn, "Raster umschalten STRG+\"<\"", "Select grid CTRL+\"<\""},
    // The button and the edit menu's item of the same name.
    {Elem::UndoAnzBtn, "Rückgängig-Aktionen...", "UNDO operations...", "Opérations de retour.."},
    {Elem::UndoAnz1, "Rückgängig-Aktionen...", "UNDO operations..."},
    {Elem::ColorGrid, "Stiftfarbe (VG) einstellen: linke Maustaste ;  Füllfarbe (HG) einstellen: rechte Maustaste",
     "Left=pen color / Right=brush color"},
    {Elem::PenShape, "Stiftfarbe zuweisen", "Set pen color"},
    {Elem::BrushShape, "Farbe für Füllungen zuweisen", "Set fill color"},
    {Elem::FuellenBtn, "Flächen füllen", "Fill elements like rectangles, circles, etc."},
    {Elem::BmpBtn, "Bitmapfüllung laden", "Load bitmap fill"},
    {Elem::BMRotateBtn, "Bitmapfüllung rotieren", "Rotate bitmap fill"},
    {Elem::StiftbreiteCombo, "Stiftbreite", "Pen width"},
    {Elem::sb_neu, "Neu", "New"},
    {Elem::sb_load, "Öffnen", "Open"},
    {Elem::sb_save, "Speichern", "Save"},
    {Elem::sb_print, "Drucken", "Print"},
    {Elem::UndoBtn, "Rückgängig", "Undo"},
    {Elem::RedoBtn, "Wiederholen", "Redo"},
    {Elem::sb_cut, "Ausschneiden", "Cut"},
    {Elem::sb_copy, "Kopieren", "Copy"},
    {Elem::sb_insert, "Einfügen", "Paste"},
    {Elem::sb_dub, "Duplizieren", "Duplicate"},
    {Elem::sb_del, "Löschen", "Delete"},
    {Elem::sb_Gruppieren, "Gruppe bilden", "Group"},
    {Elem::sb_GruppeAufloesen, "Gruppe aufheben", "Ungroup"},
    {Elem::an_vorne, "Nach vorne setzen", "Bring to front"},
    {Elem::an_Hinten, "Nach hinten setzen", "Send to back"},
    {Elem::UmrissBtn, "S/W-Darstellung", "Black and white view"},
    {Elem::LoetBtn, "Platine wenden", "View opposite side (Turn round)"},
    {Elem::DurchsichtBtn, "Andere Platinenseite bearbeiten (Durchsicht)", "View opposite side (Right through)"},
    {Elem::RoentgenBtn, "Röntgenblick", "X-ray"},
    {Elem::BitmapBtn, "BMP-Rendering", nullptr},
    {Elem::ShowPotentialBtn, "Potenziale anzeigen", "Show potentials"},
    {Elem::ar_links, "Links ausrichten", "Align left"},
    {Elem::ar_hMitte, "Mitte senkrecht ausrichten", "Centre vertically"},
    {Elem::ar_rechts, "Rechts ausrichten", "Align right"},
    {Elem::ar_oben, "Oben ausrichten", "Align top"},
    {Elem::ar_vMitte, "Mitte waagerecht ausrichten", "Centre horizontally"},
    {Elem::ar_unten, "Unten ausrichten", "Align bottom"},
    {Elem::sb_Normal, "Normale Kontur", "Normal contour"},
    {Elem::sb_Fraesen, "Kontur fräsen", "Mill the contour"},
    {Elem::sB_KonturNormal, "Ursprüngliche Kontur zuweisen", "Assign the original contour"},
    {Elem::sb_Splines, "Kontur mit B-Splines interpolieren", "Interpolate the contour with B-splines"},
    {Elem::sb_Fase, "Kontur mit Fasen versehen", "Chamfer the contour"},
    {Elem::sb_Runden, "Kontur mit Rundungen versehen", "Round the contour"},
    {Elem::L_Edit, "Maß für Fasen und Rundungen", "Size of chamfers and roundings"},
    {Elem::LibUpBtn, "<<<", "Scroll up"},
    {Elem::LibDownBtn, ">>>", "Scroll down"},
    {Elem::LibScrollBox, nullptr, "Library"},
    // The property dialogs take their captions from these hints.
    {Elem::Seiteumbenennen1, "Bibliothek", "Library page"},
    {Elem::Eigenschaften, nullptr, "Library"},
    {Elem::Eigenschaften1, "Platine", "Board"},
    {Elem::Eigenschaften2, "Platine", "Board"},
    {Elem::Eigenschften, "Bauteil", "Component"},
};

}  // namespace

// The span's size is deduced from the array, so adding a row needs no count to be updated
// anywhere.
std::span<const TBefehl> Befehlstabelle() { return Befehle; }

// Scans the whole table on every call, comparing names with strcmp, so it matches on the text of
// the name, not on pointer identity. The first matching row is returned by reference into the
// static array, which stays valid for the program's lifetime.
const TBefehl& Befehl(TElement<QObject> e)
{
    // Linear search: the cost grows with the number of rows, so this lookup suits build-time and
    // wiring use better than tight loops.
    for (const TBefehl& b : Befehle)
        if (std::strcmp(b.Name.Name, e.Name) == 0)
            return b;
    // Reaching here means the name has no row. The logic_error carries the name after the fixed
    // prefix, e.g. "main window command missing: " followed by e.Name, and any caller of Caption
    // sees the same exception.
    throw std::logic_error(std::string("main window command missing: ") + e.Name);
}

// The German literals hold umlauts, so they are decoded as UTF-8. For example, "&Löschen" arrives
// as a QString with the ampersand mnemonic kept.
QString Caption(TElement<QObject> e) { return QString::fromUtf8(Befehl(e).De); }

// The language index selects the field: 1 English, 2 French, and any other value, including 0 and
// negatives, the German text set by the switch.
const char* SprachCaption(const TBefehl& b, int sprache)
{
    // Each case returns a raw pointer into the static table; a null result tells the caller to
    // leave the item's current text.
    switch (sprache) {
    // Null for rows without an English caption, e.g. the 180° and Zoom (+) items, which then keep
    // their text.
    case 1: return b.En;
    // No row in this table sets Fr, so for French every command returns null and keeps the caption
    // it has.
    case 2: return b.Fr;
    // For German, only rows with DeGesetzt yield a caption. Lschen1 is the one row here that sets
    // it, giving "&Löschen\tENTF" with its key named after the tab.
    default: return b.DeGesetzt;
    }
}

// A view over the whole hint array; like the command table, its size follows the array.
std::span<const THinweis> Hinweistabelle() { return Hinweise; }

// Mirrors SprachCaption for hints, but with no German field to return.
const char* SprachHinweis(const THinweistext& h, int sprache)
{
    // Index 1 picks English and 2 French; the result is a pointer into the static hint array or
    // null.
    switch (sprache) {
    // Null where a hint has no English text, such as BitmapBtn, so its German hint stays.
    case 1: return h.En;
    // Among the hints shown, only UndoAnzBtn carries a French text; every other hint returns null
    // here and keeps the one shown.
    case 2: return h.Fr;
    // The German hints are set when the window is built, so the switch returns null for German and
    // for any unknown index, leaving the shown hint.
    default: return nullptr;
    }
}
