/*
 * Gives the main window's controls compile-time handles: the PW_ELEMENTE table applies one macro
 * to each kind-and-name pair, making a constexpr TElement constant in namespace Elem whose Name is
 * the spelled name itself. Code passes such a constant to ElementIn, which looks the name up in a
 * map of controls and casts the found object with qobject_cast to the entry's kind. A missing name
 * or an object of another kind throws std::logic_error naming the entry, so a mismatch between
 * this table and the window's objectNames shows up on first use instead of as a null pointer. An
 * entry of a derived kind converts to one of its base kind.
 */
#pragma once
// The named items and controls of the main window that code reaches after
// they are built. Each is a typed entry named as the control is, so code
// never spells a control's name as text; reaching it gives the kind it has,
// or fails naming it. The names stay the objectNames of the window's design.
#include <QtCore/QObject>
#include <stdexcept>
#include <string>
#include <type_traits>

// Declaring these classes suffices here: an entry holds only a name, and complete types are needed
// only where ElementIn or a conversion between kinds is used.
class QAction;
class QMenu;
class QToolButton;
class QWidget;

// T is only the kind the named control must have; the entry holds nothing but the name. Example:
// Elem::sb_neu, a TElement<QToolButton>, can be passed where a TElement<QWidget> is taken, since
// QToolButton derives from QWidget; an entry of kind QAction cannot, since QAction is not a
// widget. The converting constructor covers distinct kinds only and leaves plain copies to the
// implicit copy constructor.
template <class T>
struct TElement {
    // Points at the string literal made from the entry's name, which lives for the whole program,
    // so entries are compile-time constants that copy freely.
    const char* Name = nullptr;

    // No entry: a place left empty in a table.
    constexpr TElement() = default;
    // Explicit, so a plain string never becomes an entry by accident; entries come from the table
    // below.
    constexpr explicit TElement(const char* name) : Name(name) {}
    // An entry of a more special kind stands where a general one is asked for.
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    constexpr TElement(TElement<U> e) : Name(e.Name)
    {
    }
};

// Every entry: kind, name. Menus of the menu bar are QMenus; a submenu is
// reached through the item that opens it.
#define PW_ELEMENTE(X) \
    X(QMenu, Anordnen1) \
    X(QMenu, Ansicht1) \
    X(QMenu, Bauuteil) \
    X(QMenu, Bearbeiten1) \
    X(QMenu, Bibliothek1) \
    X(QMenu, Datei1) \
    X(QMenu, Hilfe1) \
    X(QMenu, Optionen1) \
    X(QMenu, Optionen2) \
    X(QMenu, Platine2) \
    X(QAction, aktuelleRubriklschen1) \
    X(QAction, Alleanzeigen1) \
    X(QAction, Allesauswhlen1) \
    X(QAction, Anordnen2) \
    X(QAction, Ansicht2) \
    X(QAction, Assistent1) \
    X(QAction, AufanderePlatinenseitesetzen1) \
    X(QAction, Ausrichten1) \
    X(QAction, Ausrichten2) \
    X(QAction, Ausschneiden1) \
    X(QAction, Ausschneiden2) \
    X(QAction, AutomatischesBackup1) \
    X(QAction, Bauteileinsnachobensetzen1) \
    X(QAction, Bauteileinsnachuntensetzen1) \
    X(QAction, Bauteillschen1) \
    X(QAction, Bauteilnachobensetzen1) \
    X(QAction, Bauteilnachuntensetzen1) \
    X(QAction, Bauteilreihenfolge1) \
    X(QAction, Bearbeiten2) \
    X(QAction, Bedienungsanleitung1) \
    X(QAction, Beenden1) \
    X(QAction, Beschreibung1) \
    X(QAction, Blau1) \
    X(QAction, Breite1) \
    X(QAction, Datei2) \
    X(QAction, Dateihinzufgen1) \
    X(QAction, Dateihinzufgen2) \
    X(QAction, DateiNeuBtn) \
    X(QAction, Definieren1) \
    X(QAction, Definitionaufheben1) \
    X(QAction, Drehen1) \
    X(QAction, Drehen2) \
    X(QAction, Drehen3) \
    X(QAction, Drucken1) \
    X(QAction, Duplizieren) \
    X(QAction, Duplizieren1) \
    X(QAction, Duplizieren2) \
    X(QAction, Durchsicht1) \
    X(QAction, Eigenschaften) \
    X(QAction, Eigenschaften1) \
    X(QAction, Eigenschaften2) \
    X(QAction, Eigenschften) \
    X(QAction, Einfgen) \
    X(QAction, Einfgen1) \
    X(QAction, Einheitinch1) \
    X(QAction, Einheitmm1) \
    X(QAction, Excelerzeugen1) \
    X(QAction, Exportieren1) \
    X(QAction, Farben1) \
    X(QAction, ffnen2) \
    X(QAction, Fllen1) \
    X(QAction, Fontsgltten1) \
    X(QAction, Frsen1) \
    X(QAction, Grafikbmpjpg1) \
    X(QAction, Grn1) \
    X(QAction, Gruppeaufheben1) \
    X(QAction, Gruppebilden1) \
    X(QAction, Gruppieren1) \
    X(QAction, Gruppierungaufheben1) \
    X(QAction, Hhersetzen1) \
    X(QAction, Hinzufgen1) \
    X(QAction, Horizontal1) \
    X(QAction, HPGL1) \
    X(QAction, Info1) \
    X(QAction, InternetUpdate1) \
    X(QAction, Knotenhinzufgen1) \
    X(QAction, Knotenlschen1) \
    X(QAction, Kontur1) \
    X(QAction, Kopieren) \
    X(QAction, Kopieren1) \
    X(QAction, Layoutbearbeiten1) \
    X(QAction, Lineale) \
    X(QAction, Links1) \
    X(QAction, Loetseite) \
    X(QAction, Lschen1) \
    X(QAction, Lschen2) \
    X(QAction, Lschen3) \
    X(QAction, MenuItem5) \
    X(QAction, miLineale) \
    X(QAction, miLocheinheiten) \
    X(QAction, MitteSenkrecht1) \
    X(QAction, Mittewaagerecht1) \
    X(QAction, N1801) \
    X(QAction, N1802) \
    X(QAction, N1803) \
    X(QAction, N1804) \
    X(QAction, N3DRendering1) \
    X(QAction, N90links1) \
    X(QAction, N90links2) \
    X(QAction, N90links3) \
    X(QAction, N90links4) \
    X(QAction, N90rechts1) \
    X(QAction, N90rechts2) \
    X(QAction, N90rechts3) \
    X(QAction, N90rechts4) \
    X(QAction, Nachhintensetzen1) \
    X(QAction, Nachhintensetzen2) \
    X(QAction, nachhintensetzen3) \
    X(QAction, nachhintensortiren1) \
    X(QAction, Nachvornesetzen1) \
    X(QAction, Nachvornesetzen2) \
    X(QAction, nachvornesetzen3) \
    X(QAction, nachvornesortieren1) \
    X(QAction, neueRubrik1) \
    X(QAction, NeuNummerieren) \
    X(QAction, Oben1) \
    X(QAction, Objektliste1) \
    X(QAction, Platineduplizieren1) \
    X(QAction, Platineeinsnachhinten1) \
    X(QAction, Platineeinsnachhinten2) \
    X(QAction, Platineeinsnachvorne1) \
    X(QAction, Platineeinsnachvorne2) \
    X(QAction, Platinehinzufgen1) \
    X(QAction, Platinelschen1) \
    X(QAction, Platinenachvorne1) \
    X(QAction, Platineumbenennen1) \
    X(QAction, Pltinenachhinten1) \
    X(QAction, Potentiale1) \
    X(QAction, Rckgngig1) \
    X(QAction, Rechts1) \
    X(QAction, Reihenfolge1) \
    X(QAction, Reihenfolgendern1) \
    X(QAction, Roentgen) \
    X(QAction, Rot1) \
    X(QAction, Rotieren1) \
    X(QAction, Schema1) \
    X(QAction, Seiteanlegen1) \
    X(QAction, SeiteLschen1) \
    X(QAction, Seiteumbenennen1) \
    X(QAction, Seiteumbennen1) \
    X(QAction, Speichern1) \
    X(QAction, Speichernals1) \
    X(QAction, Spiegeln1) \
    X(QAction, Sprache1) \
    X(QAction, Standard1) \
    X(QAction, Stckliste1) \
    X(QAction, Stcklisteerstellen1) \
    X(QAction, Tiefersetzen1) \
    X(QAction, Umriss) \
    X(QAction, UndoAnz1) \
    X(QAction, Unten1) \
    X(QAction, Vertikal1) \
    X(QAction, Werkzeugeanzeigen1) \
    X(QAction, Wiederholen1) \
    X(QAction, Winkel1) \
    X(QAction, Winkeleingeben1) \
    X(QAction, Zoom1) \
    X(QAction, Zoom2) \
    X(QAction, Zoom3) \
    X(QAction, Zoomalles1) \
    X(QAction, ZoomObjekte1) \
    X(QAction, ZoomrealeGrsse) \
    X(QAction, zurBibliothekhinzufgen2) \
    X(QAction, zurBibliothekhinzufgen3) \
    X(QToolButton, an_Hinten) \
    X(QToolButton, an_vorne) \
    X(QToolButton, AnschlussBtn) \
    X(QToolButton, ar_hMitte) \
    X(QToolButton, ar_links) \
    X(QToolButton, ar_oben) \
    X(QToolButton, ar_rechts) \
    X(QToolButton, ar_unten) \
    X(QToolButton, ar_vMitte) \
    X(QToolButton, AutoBtBtn) \
    X(QToolButton, BitmapBtn) \
    X(QToolButton, BmpBtn) \
    X(QToolButton, BMRotateBtn) \
    X(QToolButton, BoardEditBtn) \
    X(QToolButton, BohrBtn) \
    X(QToolButton, DrahtBtn) \
    X(QToolButton, DurchsichtBtn) \
    X(QToolButton, EinheitBtn) \
    X(QToolButton, FreiBtn) \
    X(QToolButton, FuellenBtn) \
    X(QToolButton, KreisBtn) \
    X(QToolButton, LibDownBtn) \
    X(QToolButton, LibUpBtn) \
    X(QToolButton, LinieBtn) \
    X(QToolButton, LoetBtn) \
    X(QToolButton, LoetstelleBtn) \
    X(QToolButton, PinBtn) \
    X(QToolButton, PolygonBtn) \
    X(QToolButton, PotentialBtn) \
    X(QToolButton, RectBtn) \
    X(QToolButton, RedoBtn) \
    X(QToolButton, RoentgenBtn) \
    X(QToolButton, sb_copy) \
    X(QToolButton, sb_cut) \
    X(QToolButton, sb_del) \
    X(QToolButton, sb_dub) \
    X(QToolButton, sb_Fase) \
    X(QToolButton, sb_Fraesen) \
    X(QToolButton, sb_GruppeAufloesen) \
    X(QToolButton, sb_Gruppieren) \
    X(QToolButton, sb_insert) \
    X(QToolButton, sB_KonturNormal) \
    X(QToolButton, sb_load) \
    X(QToolButton, sb_neu) \
    X(QToolButton, sb_Normal) \
    X(QToolButton, sb_print) \
    X(QToolButton, sb_Runden) \
    X(QToolButton, sb_save) \
    X(QToolButton, sb_Splines) \
    X(QToolButton, ShowPotentialBtn) \
    X(QToolButton, SpeedButton1) \
    X(QToolButton, SpeedButton2) \
    X(QToolButton, StandardBtn) \
    X(QToolButton, TestBtn) \
    X(QToolButton, TextBtn) \
    X(QToolButton, TrennBtn) \
    X(QToolButton, UmrissBtn) \
    X(QToolButton, UndoAnzBtn) \
    X(QToolButton, UndoBtn) \
    X(QToolButton, UrsprungBtn) \
    X(QToolButton, ZoomAllBtn) \
    X(QToolButton, ZoomBtn) \
    X(QToolButton, ZoomMarkedBtn) \
    X(QToolButton, ZoomPlatineBtn) \
    X(QToolButton, ZoomRealBtn) \
    X(QWidget, BreitePanel) \
    X(QWidget, BrushShape) \
    X(QWidget, ColorGrid) \
    X(QWidget, FarbPanel) \
    X(QWidget, FuellenPanel) \
    X(QWidget, Kontur_Panel) \
    X(QWidget, L_Edit) \
    X(QWidget, LibScrollBox) \
    X(QWidget, PenShape) \
    X(QWidget, StiftbreiteCombo) \
    X(QWidget, ToolBar_Anordnen) \
    X(QWidget, Toolbar_Ansicht) \
    X(QWidget, ToolBar_ausrichten) \
    X(QWidget, Toolbar_Bearbeiten) \
    X(QWidget, ToolBar_Datei) \
    X(QWidget, ToolBar_Fraesen) \
    X(QWidget, ZoomPanel)

namespace Elem {
// For X(QMenu, Datei1) this expands to an inline constexpr TElement<QMenu> named Datei1 whose Name
// is the text Datei1. Being inline, each entry has one definition however many files include the
// header.
#define PW_ELEMENT(Typ, Name) inline constexpr TElement<Typ> Name{#Name};
// Applies the macro to every pair of the table; PW_ELEMENT is undefined right after, while
// PW_ELEMENTE itself stays defined.
PW_ELEMENTE(PW_ELEMENT)
#undef PW_ELEMENT
}  // namespace Elem

// The object of an entry among the window's controls by name; a missing one
// or one of another kind is a fault of the program and names the entry.
template <class T, class Map>
T* ElementIn(const Map& controls, TElement<T> e)
{
    // T is deduced from the entry, so ElementIn(controls, Elem::sb_neu) gives a QToolButton*. To
    // get a more general kind, name it, as in ElementIn<QWidget>(controls, Elem::sb_neu). For a
    // map of pointers, a missing name yields null, and qobject_cast turns both that null and an
    // object of another kind into null.
    if (auto* o = qobject_cast<T*>(controls.value(QLatin1String(e.Name))))
        return o;
    // The message reads, for example, main window control missing: Datei1, since a table entry
    // without its control is an error of the program and not of its input.
    throw std::logic_error(std::string("main window control missing: ") + e.Name);
}
