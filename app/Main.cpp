// The main window's widgets: menus, bars, panels, the board area and the
// board tabs. Items whose commands come with later work stand in place,
// disabled.
#include "app/Main.h"
#include "app/Werkzeugknoepfe.h"

#include "app/Befehlstabelle.h"
#include "app/Pictures.h"
#include "board/PlatineScrollbox.h"
#include "foundation/SBEx.h"
#include "objects/Gruppe.h"
#include "platform/ImageList.h"
#include "platform/IniFile.h"

#include <QtGui/QKeySequence>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>

namespace {

// Menu items that stand in place until their commands are wired; each
// takes its caption from the command table.
using TPlatzhalter = TElement<QAction>;

// Each table lists its items in menu order; the platzhalter step in BaueMenues adds them disabled,
// and BefehleVerbinden enables any whose command-table entry has a click handler.
const TPlatzhalter ExportPlatzhalter[] = {Elem::Grafikbmpjpg1, Elem::HPGL1};
const TPlatzhalter DateiPlatzhalter[] = {Elem::Drucken1};
const TPlatzhalter BearbeitenPlatzhalter[] = {Elem::Ausschneiden1, Elem::Kopieren1,      Elem::Einfgen1,
                                              Elem::Duplizieren1,  Elem::Allesauswhlen1, Elem::Lschen1};
const TPlatzhalter AnordnenPlatzhalter[] = {
    Elem::Nachvornesetzen1, Elem::Nachhintensetzen1,             Elem::Gruppieren1, Elem::Gruppierungaufheben1,
    Elem::Drehen1,          Elem::Spiegeln1, Elem::AufanderePlatinenseitesetzen1, Elem::Ausrichten2,
};
const TPlatzhalter BauteilPlatzhalter[] = {Elem::Definieren1, Elem::Definitionaufheben1, Elem::zurBibliothekhinzufgen3,
                                           Elem::NeuNummerieren, Elem::Assistent1};
const TPlatzhalter StuecklistePlatzhalter[] = {Elem::Stcklisteerstellen1, Elem::Excelerzeugen1};
const TPlatzhalter BibliothekPlatzhalter[] = {Elem::neueRubrik1, Elem::aktuelleRubriklschen1, Elem::Seiteumbenennen1,
                                              Elem::Bauteilreihenfolge1, Elem::Bauteillschen1};
const TPlatzhalter AnsichtPlatzhalter[] = {
    Elem::Loetseite, Elem::Roentgen, Elem::Durchsicht1,    Elem::Werkzeugeanzeigen1, Elem::Zoomalles1,
    Elem::ZoomObjekte1, Elem::Zoom2, Elem::Zoom3,          Elem::ZoomrealeGrsse,     Elem::N3DRendering1,
    Elem::Potentiale1, Elem::Fontsgltten1, Elem::Schema1,
};
// The rulers' switch and the units they count in.
const TPlatzhalter EinheitPlatzhalter[] = {Elem::miLocheinheiten, Elem::Einheitinch1, Elem::Einheitmm1};
const TPlatzhalter PlatinePlatzhalter[] = {Elem::Eigenschaften1, Elem::Beschreibung1, Elem::Layoutbearbeiten1,
                                           Elem::Reihenfolgendern1, Elem::Drehen2};
const TPlatzhalter OptionenPlatzhalter[] = {Elem::UndoAnz1, Elem::Sprache1};
const TPlatzhalter HilfePlatzhalter[] = {Elem::Bedienungsanleitung1, Elem::Info1};
// The properties come first: a double click in the object tree runs them.
const TPlatzhalter BauteilMenuPlatzhalter[] = {Elem::Eigenschften, Elem::Ausschneiden2, Elem::Kopieren,
                                               Elem::Einfgen,      Elem::Duplizieren,   Elem::Lschen2,
                                               Elem::zurBibliothekhinzufgen2};
const TPlatzhalter KnotenPlatzhalter[] = {Elem::Knotenhinzufgen1, Elem::Knotenlschen1};
const TPlatzhalter LibMenuPlatzhalter[] = {
    Elem::Nachvornesetzen2, Elem::Hhersetzen1, Elem::Tiefersetzen1, Elem::Nachhintensetzen2, Elem::MenuItem5,
    Elem::Eigenschaften,    Elem::Seiteanlegen1, Elem::Seiteumbennen1, Elem::SeiteLschen1,
};

// The tool panel's buttons below the tools.
const char* const WeitereWerkzeugKnoepfe[] = {"BoardEditBtn", "AutoBtBtn", "FreiBtn"};

// Tool-bar buttons: name, image index.
struct TLeistenKnopf {
    // The key the button is stored under in Controls, and its object name.
    const char* Name;
    // Index into ToolBarBitmapNames(), whose name picks the button's bitmap.
    int Bild;
};
// Every button in these tables starts disabled; BaueLeisten enables new, load and save, and
// BefehleVerbinden enables those the command table ties to a click.
const TLeistenKnopf DateiKnoepfe[] = {{"sb_neu", 1}, {"sb_load", 2}, {"sb_save", 3}, {"sb_print", 15}};
const TLeistenKnopf BearbeitenKnoepfe[] = {{"UndoBtn", 28}, {"RedoBtn", 29}, {"UndoAnzBtn", 34}, {"sb_cut", 5},
                                          {"sb_copy", 4},   {"sb_insert", 6}, {"sb_dub", 7}, {"sb_del", 8}};
const TLeistenKnopf AnordnenKnoepfe[] = {{"sb_Gruppieren", 9}, {"sb_GruppeAufloesen", 10}, {"an_vorne", 24},
                                        {"an_Hinten", 25}};
const TLeistenKnopf AnsichtKnoepfe[] = {{"UmrissBtn", 13}, {"LoetBtn", 14}, {"DurchsichtBtn", 27},
                                       {"RoentgenBtn", 16}, {"BitmapBtn", 26}, {"ShowPotentialBtn", 35}};
const TLeistenKnopf AusrichtenKnoepfe[] = {{"ar_links", 18}, {"ar_hMitte", 19}, {"ar_oben", 20},
                                          {"ar_rechts", 21}, {"ar_unten", 22}, {"ar_vMitte", 23}};
const TLeistenKnopf FraesenKnoepfe[] = {{"sb_Normal", 30}, {"sb_Fraesen", 31}};

// Items of the pen-width box.
const char* const Stiftbreiten[] = {"unsichtbar", "0,1 mm", "0,2 mm", "0,3 mm", "0,4 mm", "0,5 mm", "0,6 mm",
                                    "0,7 mm",     "0,8 mm", "0,9 mm", "1,0 mm", "1,5 mm", "2,0 mm"};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Perfwright 4.0"));
    setWindowIcon(ProgramIcon());
    resize(1095, 846);
    setMinimumSize(567, 453);
    // The size the first showing gives the window unscaled, taken before its
    // controls are made: at the first showing they need not all change font.
    QFont schrift(QStringLiteral("Segoe UI"));
    schrift.setPixelSize(13);
    setFont(schrift);
    Image2 = HiddenPicture(QStringLiteral("Image2"));
    Image3 = HiddenPicture(QStringLiteral("Image3"));
    // The order matters: the builders fill Controls and the members, and VerbindeBefehle then
    // connects the menus, tab bar, tool buttons and both timers, so the timers must exist before
    // it runs.
    BaueMenues();
    BaueLeisten();
    BaueFlaeche();
    // Only given its 60 s interval here; VerbindeBefehle connects it, and nothing here starts it.
    BackupTimer = new QTimer(this);
    BackupTimer->setObjectName(QStringLiteral("BackupTimer"));
    BackupTimer->setInterval(60000);
    // Ticks once a second; VerbindeBefehle connects and starts it.
    UhrTimer = new QTimer(this);
    UhrTimer->setObjectName(QStringLiteral("UhrTimer"));
    UhrTimer->setInterval(1000);
    VerbindeBefehle();
    // Drops the first argument, the program path, keeping what was passed to the program.
    CommandLine = QCoreApplication::arguments().mid(1);
}

TForm1::~TForm1()
{
    FormDestroy();
    // Clears the global only while it still points to this window, so another window stored there
    // is left alone.
    if (Form1 == this)
        Form1 = nullptr;
}

QMenu* TForm1::UnterMenue(QMenu* menu, TElement<QAction> e)
{
    auto* unter = new QMenu(Caption(e), menu);
    unter->setObjectName(QLatin1String(e.Name));
    unter->menuAction()->setObjectName(QLatin1String(e.Name));
    menu->addMenu(unter);
    // Controls keeps the submenu's action rather than the QMenu, so the name leads to the item
    // that opens the submenu; main menus are kept as QMenu, which Punkt turns into their action.
    Controls.insert(QLatin1String(e.Name), unter->menuAction());
    return unter;
}

QAction* TForm1::Eintrag(QMenu* menu, const char* name, const QString& caption, int image)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    // Only an image index of 0 or more is stored; a negative one leaves the item without
    // ImageIndex.
    if (image >= 0)
        item->setProperty("ImageIndex", image);
    Controls.insert(QLatin1String(name), item);
    return item;
}

QToolButton* TForm1::LeistenKnopf(QToolBar* bar, const char* name, int bild)
{
    QToolButton* knopf = Knopf(bar, name, QString());
    // Knopf may already have set a glyph found by the name; the tool-bar bitmap picked by the
    // index replaces it.
    knopf->setIcon(QIcon(ToolBarBitmap(ToolBarBitmapNames().value(bild))));
    bar->addWidget(knopf);
    return knopf;
}

QToolButton* TForm1::Knopf(QWidget* parent, const char* name, const QString& hint, int tag)
{
    auto* knopf = new QToolButton(parent);
    knopf->setObjectName(QLatin1String(name));
    knopf->setToolTip(hint);
    // VerbindeBefehle connects StandardBtnClick only to buttons in ToolButtons whose Tag is above
    // 0.
    knopf->setProperty("Tag", tag);
    knopf->setAutoRaise(true);
    // The glyph is looked up by object name; without one the button keeps no icon until a caller
    // gives it one.
    const QPixmap glyph = ButtonGlyph(QLatin1String(name));
    if (!glyph.isNull())
        knopf->setIcon(QIcon(glyph));
    Controls.insert(QLatin1String(name), knopf);
    return knopf;
}

void TForm1::BaueMenues()
{
    // Takes the table by reference so the range loop sees the whole array; each entry goes through
    // Eintrag and is disabled.
    auto platzhalter = [this](QMenu* menu, auto& tabelle) {
        for (TPlatzhalter e : tabelle)
            Eintrag(menu, e)->setEnabled(false);
    };
    // Main menus go into Controls as the QMenu itself; Punkt converts them to their menu action
    // when the command table names one.
    auto hauptmenue = [this](TElement<QMenu> e) {
        QMenu* menu = menuBar()->addMenu(Caption(e));
        menu->setObjectName(QLatin1String(e.Name));
        Controls.insert(QLatin1String(e.Name), menu);
        return menu;
    };

    // The numbers are image indices shared with the tool-bar tables, so an item and its button
    // show the same picture: new 1, open 2, save 3, undo 28, redo 29, outline 13.
    Datei1 = hauptmenue(Elem::Datei1);
    DateiNeuBtn = Eintrag(Datei1, Elem::DateiNeuBtn, 1);
    ffnen2 = Eintrag(Datei1, Elem::ffnen2, 2);
    Dateihinzufgen2 = Eintrag(Datei1, Elem::Dateihinzufgen2);
    Speichern1 = Eintrag(Datei1, Elem::Speichern1, 3);
    Speichernals1 = Eintrag(Datei1, Elem::Speichernals1);
    Datei1->addSeparator();
    platzhalter(UnterMenue(Datei1, Elem::Exportieren1), ExportPlatzhalter);
    platzhalter(Datei1, DateiPlatzhalter);
    Datei1->addSeparator();
    Beenden1 = Eintrag(Datei1, Elem::Beenden1);

    Bearbeiten1 = hauptmenue(Elem::Bearbeiten1);
    Rckgngig1 = Eintrag(Bearbeiten1, Elem::Rckgngig1, 28);
    Wiederholen1 = Eintrag(Bearbeiten1, Elem::Wiederholen1, 29);
    // The item bears the name of its button, which the window reaches by it.
    Eintrag(Bearbeiten1, Elem::UndoAnzBtn.Name, Caption(Elem::UndoAnzBtn))->setEnabled(false);
    platzhalter(Bearbeiten1, BearbeitenPlatzhalter);
    Anordnen1 = hauptmenue(Elem::Anordnen1);
    platzhalter(Anordnen1, AnordnenPlatzhalter);
    Bauuteil = hauptmenue(Elem::Bauuteil);
    platzhalter(Bauuteil, BauteilPlatzhalter);
    platzhalter(UnterMenue(Bauuteil, Elem::Stckliste1), StuecklistePlatzhalter);
    Bibliothek1 = hauptmenue(Elem::Bibliothek1);
    platzhalter(Bibliothek1, BibliothekPlatzhalter);
    Ansicht1 = hauptmenue(Elem::Ansicht1);
    Umriss = Eintrag(Ansicht1, Elem::Umriss, 13);
    platzhalter(Ansicht1, AnsichtPlatzhalter);
    // The rulers' item starts checked because both rulers are created visible; its toggled signal,
    // connected in VerbindeBefehle, shows or hides them together.
    QMenu* lineale = UnterMenue(Ansicht1, Elem::miLineale);
    Lineale = Eintrag(lineale, Elem::Lineale);
    Lineale->setCheckable(true);
    Lineale->setChecked(true);
    lineale->addSeparator();
    platzhalter(lineale, EinheitPlatzhalter);

    Platine2 = hauptmenue(Elem::Platine2);
    Hinzufgen1 = Eintrag(Platine2, Elem::Hinzufgen1);
    Duplizieren2 = Eintrag(Platine2, Elem::Duplizieren2);
    Lschen3 = Eintrag(Platine2, Elem::Lschen3);
    // One action shown in two menus: enabling or connecting it once serves both.
    Platine2->addAction(Dateihinzufgen2);
    Platinenachvorne1 = Eintrag(Platine2, Elem::Platinenachvorne1);
    Pltinenachhinten1 = Eintrag(Platine2, Elem::Pltinenachhinten1);
    Platineeinsnachvorne2 = Eintrag(Platine2, Elem::Platineeinsnachvorne2);
    Platineeinsnachhinten2 = Eintrag(Platine2, Elem::Platineeinsnachhinten2);
    platzhalter(Platine2, PlatinePlatzhalter);

    Optionen1 = hauptmenue(Elem::Optionen1);
    Objektliste1 = Eintrag(Optionen1, Elem::Objektliste1);
    Objektliste1->setCheckable(true);
    AutomatischesBackup1 = Eintrag(Optionen1, Elem::AutomatischesBackup1);
    InternetUpdate1 = Eintrag(Optionen1, Elem::InternetUpdate1);
    // Kept in the options menu but hidden.
    InternetUpdate1->setVisible(false);
    platzhalter(Optionen1, OptionenPlatzhalter);
    // Built and filled in one step; no member keeps the help menu, so it is reached only through
    // Controls.
    platzhalter(hauptmenue(Elem::Hilfe1), HilfePlatzhalter);

    // The pop-up menus are children of the window but in no menu bar; the tab pop-up opens on the
    // tab bar's context request, connected in VerbindeBefehle.
    TabPopupMenu = new QMenu(this);
    TabPopupMenu->setObjectName(QStringLiteral("TabPopupMenu"));
    Platinehinzufgen1 = Eintrag(TabPopupMenu, Elem::Platinehinzufgen1);
    Platineduplizieren1 = Eintrag(TabPopupMenu, Elem::Platineduplizieren1);
    Platinelschen1 = Eintrag(TabPopupMenu, Elem::Platinelschen1);
    Platineumbenennen1 = Eintrag(TabPopupMenu, Elem::Platineumbenennen1);
    Dateihinzufgen1 = Eintrag(TabPopupMenu, Elem::Dateihinzufgen1);
    nachvornesortieren1 = Eintrag(TabPopupMenu, Elem::nachvornesortieren1);
    nachhintensortiren1 = Eintrag(TabPopupMenu, Elem::nachhintensortiren1);
    Platineeinsnachvorne1 = Eintrag(TabPopupMenu, Elem::Platineeinsnachvorne1);
    Platineeinsnachhinten1 = Eintrag(TabPopupMenu, Elem::Platineeinsnachhinten1);
    Reihenfolge1 = Eintrag(TabPopupMenu, Elem::Reihenfolge1);

    BauteilMenu = new QMenu(this);
    BauteilMenu->setObjectName(QStringLiteral("BauteilMenu"));
    platzhalter(BauteilMenu, BauteilMenuPlatzhalter);
    KnotenPopup = new QMenu(this);
    KnotenPopup->setObjectName(QStringLiteral("KnotenPopup"));
    platzhalter(KnotenPopup, KnotenPlatzhalter);
    LibMenu = new QMenu(this);
    LibMenu->setObjectName(QStringLiteral("LibMenu"));
    platzhalter(LibMenu, LibMenuPlatzhalter);
}

void TForm1::BaueLeisten()
{
    // The two control bars carry the tool bars and panels docked in them.
    // Each goes into its bar while still empty: a bar takes a widget in by
    // making it a window for a moment, and every control in it would change
    // font twice.
    Top_ControlBar = new QToolBar(QStringLiteral("Top_ControlBar"), this);
    Top_ControlBar->setObjectName(QStringLiteral("Top_ControlBar"));
    Bottom_ControlBar = new QToolBar(QStringLiteral("Bottom_ControlBar"), this);
    Bottom_ControlBar->setObjectName(QStringLiteral("Bottom_ControlBar"));
    // Both outer bars stay fixed: they cannot be dragged or floated out as windows.
    for (QToolBar* bar : {Top_ControlBar, Bottom_ControlBar}) {
        bar->setMovable(false);
        bar->setFloatable(false);
    }
    // Each tool bar is docked into the top control bar before its buttons are added, keeping to
    // the rule above, and all its buttons start disabled.
    auto leiste = [this](QToolBar*& bar, const char* name, const char* titel, auto& knoepfe) {
        bar = new QToolBar(QString::fromUtf8(titel), this);
        bar->setObjectName(QLatin1String(name));
        Top_ControlBar->addWidget(bar);
        for (const TLeistenKnopf& k : knoepfe)
            LeistenKnopf(bar, k.Name, k.Bild)->setEnabled(false);
        Controls.insert(QLatin1String(name), bar);
    };
    leiste(ToolBar_Datei, "ToolBar_Datei", "Datei", DateiKnoepfe);
    leiste(Toolbar_Bearbeiten, "Toolbar_Bearbeiten", "Bearbeiten", BearbeitenKnoepfe);
    leiste(ToolBar_Anordnen, "ToolBar_Anordnen", "Anordnen", AnordnenKnoepfe);
    leiste(Toolbar_Ansicht, "Toolbar_Ansicht", "Ansicht", AnsichtKnoepfe);
    leiste(ToolBar_ausrichten, "ToolBar_ausrichten", "Ausrichten", AusrichtenKnoepfe);
    leiste(ToolBar_Fraesen, "ToolBar_Fraesen", "Fräsen", FraesenKnoepfe);
    // Only these three leave BaueLeisten enabled; the other tool-bar buttons wait for
    // BefehleVerbinden.
    for (TElement<QToolButton> knopf : {Elem::sb_neu, Elem::sb_load, Elem::sb_save})
        Element(knopf)->setEnabled(true);
    UmrissBtn = Element(Elem::UmrissBtn);
    UmrissBtn->setCheckable(true);
    // The X-ray switch shows its state from the first showing on.
    RoentgenBtn = Element(Elem::RoentgenBtn);
    RoentgenBtn->setCheckable(true);
    RoentgenBtn->installEventFilter(this);  // its right button opens the contrast window
    // The X-ray menu item, added as a placeholder, is made checkable as well as its button.
    Element(Elem::Roentgen)->setCheckable(true);

    // Each panel is docked into the bottom control bar while still empty, for the same reason as
    // the tool bars, and registered in Controls by name.
    auto panel = [this](QFrame*& p, const char* name) {
        p = new QFrame(this);
        p->setObjectName(QLatin1String(name));
        p->setLayout(new QHBoxLayout);
        p->layout()->setContentsMargins(2, 2, 2, 2);
        Bottom_ControlBar->addWidget(p);
        Controls.insert(QLatin1String(name), p);
        return p;
    };
    panel(BreitePanel, "BreitePanel");
    StiftbreiteCombo = new QComboBox(BreitePanel);
    StiftbreiteCombo->setObjectName(QStringLiteral("StiftbreiteCombo"));
    for (const char* text : Stiftbreiten)
        StiftbreiteCombo->addItem(QString::fromUtf8(text));
    BreitePanel->layout()->addWidget(StiftbreiteCombo);
    panel(FarbPanel, "FarbPanel");
    PenShape = new QFrame(FarbPanel);
    PenShape->setObjectName(QStringLiteral("PenShape"));
    BrushShape = new QFrame(FarbPanel);
    BrushShape->setObjectName(QStringLiteral("BrushShape"));
    // Both shapes fill their background from their palette, so a colour set there shows as a
    // filled 20 by 20 box.
    for (QFrame* shape : {PenShape, BrushShape}) {
        shape->setFixedSize(20, 20);
        shape->setFrameShape(QFrame::Box);
        shape->setAutoFillBackground(true);
        FarbPanel->layout()->addWidget(shape);
    }
    panel(FuellenPanel, "FuellenPanel");
    for (const char* name : {"FuellenBtn", "BmpBtn", "BMRotateBtn"})
        FuellenPanel->layout()->addWidget(Knopf(FuellenPanel, name, QString()));
    panel(ZoomPanel, "ZoomPanel");
    for (const char* name : {"ZoomPlatineBtn", "ZoomAllBtn", "ZoomMarkedBtn", "SpeedButton1", "SpeedButton2", "ZoomRealBtn"})
        ZoomPanel->layout()->addWidget(Knopf(ZoomPanel, name, QString()));
    panel(Kontur_Panel, "Kontur_Panel");
    for (const char* name : {"sB_KonturNormal", "sb_Splines", "sb_Fase", "sb_Runden"})
        Kontur_Panel->layout()->addWidget(Knopf(Kontur_Panel, name, QString()));
    L_Edit = new QLineEdit(Kontur_Panel);
    L_Edit->setObjectName(QStringLiteral("L_Edit"));
    L_Edit->setFixedWidth(40);
    Label_SplineUnit = new QLabel(QStringLiteral("mm"), Kontur_Panel);
    Label_SplineUnit->setObjectName(QStringLiteral("Label_SplineUnit"));
    Kontur_Panel->layout()->addWidget(L_Edit);
    Kontur_Panel->layout()->addWidget(Label_SplineUnit);

    // The control bars are docked only once filled: the top one holds the tool bars, the bottom
    // one the panels.
    addToolBar(Qt::TopToolBarArea, Top_ControlBar);
    addToolBar(Qt::BottomToolBarArea, Bottom_ControlBar);
}

void TForm1::BaueFlaeche()
{
    // The central widget is a row of tool panel, board area with stretch 1 and library strip of
    // fixed width, so only the board area grows with the window.
    auto* mitte = new QWidget(this);
    mitte->setObjectName(QStringLiteral("Panel5"));
    Panel5 = mitte;
    auto* zeilen = new QHBoxLayout(mitte);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(0);

    ToolPanel = new QFrame(mitte);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* werkzeugSpalte = new QVBoxLayout(ToolPanel);
    werkzeugSpalte->setContentsMargins(2, 2, 2, 2);
    // Tools marked NurLayout get no button; every other tool becomes a checkable button, stored
    // through its member pointer Glied when it has one and listed in ToolButtons in panel order.
    for (const TWerkzeugKnopf& w : WerkzeugKnoepfe()) {
        if (w.NurLayout)
            continue;
        QToolButton* knopf = Knopf(ToolPanel, w.Name, QString::fromUtf8(w.Hinweis.De), w.Tag);
        knopf->setCheckable(true);
        // Without a board only the tools that draw nothing are offered.
        knopf->setEnabled(Werkzeug(w.Modus).Auswahl);
        if (w.Glied)
            this->*w.Glied = knopf;
        ToolButtons.push_back(knopf);
        werkzeugSpalte->addWidget(knopf);
    }
    // These get Tag 0, so VerbindeBefehle gives them no StandardBtnClick; they start disabled.
    for (const char* name : WeitereWerkzeugKnoepfe) {
        QToolButton* knopf = Knopf(ToolPanel, name, QString(), 0);
        knopf->setEnabled(false);
        ToolButtons.push_back(knopf);
        werkzeugSpalte->addWidget(knopf);
    }
    // The stretch keeps the buttons packed at the top of the panel.
    werkzeugSpalte->addStretch();
    zeilen->addWidget(ToolPanel);

    // Board area: rulers around the paint panel, tabs and status below.
    Panel1 = new QWidget(mitte);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* spalte = new QVBoxLayout(Panel1);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* linealZeile = new QHBoxLayout;
    linealZeile->setSpacing(0);
    // Fills the 30 by 30 corner where the horizontal ruler, 30 high, meets the vertical one, 30
    // wide.
    EinheitBtn = Knopf(Panel1, "EinheitBtn", QString());
    EinheitBtn->setText(QStringLiteral("mm"));
    EinheitBtn->setFixedSize(30, 30);
    HScale = new QWidget(Panel1);
    HScale->setObjectName(QStringLiteral("HScale"));
    HScale->setFixedHeight(30);
    linealZeile->addWidget(EinheitBtn);
    linealZeile->addWidget(HScale);
    spalte->addLayout(linealZeile);
    auto* flaechenZeile = new QHBoxLayout;
    flaechenZeile->setSpacing(0);
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* panel2Spalte = new QVBoxLayout(Panel2);
    panel2Spalte->setContentsMargins(0, 0, 0, 0);
    VScale = new QWidget(Panel2);
    VScale->setObjectName(QStringLiteral("VScale"));
    VScale->setFixedWidth(30);
    panel2Spalte->addWidget(VScale);
    flaechenZeile->addWidget(Panel2);
    PaintPanel = new QWidget(Panel1);
    PaintPanel->setObjectName(QStringLiteral("PaintPanel"));
    // The window's event filter keeps the board fitted when this panel is resized.
    PaintPanel->installEventFilter(this);
    PlatineScrollbox = new TPlatineScrollbox(PaintPanel);
    PlatineScrollbox->setObjectName(QStringLiteral("PlatineScrollbox"));
    // Holds the focus while objects are selected. It takes no key as text
    // and claims no shortcut, so the menus' keys reach their items.
    DummyEdit = new QWidget(PaintPanel);
    DummyEdit->setObjectName(QStringLiteral("DummyEdit"));
    DummyEdit->setFocusPolicy(Qt::StrongFocus);
    // One pixel at the corner and lowered beneath its siblings, so it stays out of sight and can
    // still hold the focus.
    DummyEdit->setGeometry(0, 0, 1, 1);
    DummyEdit->lower();
    flaechenZeile->addWidget(PaintPanel, 1);
    spalte->addLayout(flaechenZeile, 1);
    // Tabs sit below the board; moving one reaches TabSetTabMoved, a right click opens
    // TabPopupMenu, and a mouse release reaches TabSetMouseUp through the event filter.
    Tabset = new QTabBar(Panel1);
    Tabset->setObjectName(QStringLiteral("Tabset"));
    Tabset->setShape(QTabBar::RoundedSouth);
    Tabset->setExpanding(false);
    Tabset->setMovable(true);
    Tabset->setContextMenuPolicy(Qt::CustomContextMenu);
    Tabset->installEventFilter(this);
    spalte->addWidget(Tabset);
    zeilen->addWidget(Panel1, 1);

    // Library strip and object list on the right.
    EditPanel = new QWidget(mitte);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    EditPanel->setFixedWidth(227);
    auto* bibSpalte = new QVBoxLayout(EditPanel);
    bibSpalte->setContentsMargins(0, 0, 0, 0);
    LibCombo = new QComboBox(EditPanel);
    LibCombo->setObjectName(QStringLiteral("LibCombo"));
    bibSpalte->addWidget(LibCombo);
    bibSpalte->addWidget(Knopf(EditPanel, "LibUpBtn", QString()));
    LibScrollBox = new TScrollBoxEx(EditPanel);
    LibScrollBox->setObjectName(QStringLiteral("LibScrollBox"));
    // Not made through Knopf, so it is put into Controls here by hand.
    Controls.insert(LibScrollBox->objectName(), LibScrollBox);
    bibSpalte->addWidget(LibScrollBox, 1);
    bibSpalte->addWidget(Knopf(EditPanel, "LibDownBtn", QString()));
    zeilen->addWidget(EditPanel);
    setCentralWidget(mitte);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusPanel0 = new QLabel(StatusBar1);
    // Stretch 1 lets the single status label take the whole bar.
    StatusBar1->addWidget(StatusPanel0, 1);
    setStatusBar(StatusBar1);
}

void TForm1::VerbindeBefehle()
{
    // Qt dialog filters: each entry, split by two semicolons, is a caption with its patterns, each
    // pattern written in upper and lower case.
    OpenDialog1Filter = QStringLiteral("Lochraster-Projekt (*.RST *.PW4 *.rst *.pw4);;Sicherungsdatei (*.bak *.old *.BAK *.OLD)");
    SaveDialog1Filter = QStringLiteral("Lochraster-Projekt (*.PW4 *.pw4)");
    LayoutDialogFilter = QStringLiteral("Board Layouts (*.PWB *.pwb)");
    // The file menu is refreshed through Datei1Click every time it is about to open.
    connect(Datei1, &QMenu::aboutToShow, this, [this] { Datei1Click(); });
    connect(Tabset, &QTabBar::currentChanged, this, [this] { TabSetChange(); });
    connect(Tabset, &QTabBar::tabMoved, this, [this](int von, int nach) { TabSetTabMoved(von, nach); });
    connect(Tabset, &QTabBar::customContextMenuRequested, this,
            [this](const QPoint& p) { TabPopupMenu->popup(Tabset->mapToGlobal(p)); });
    connect(BackupTimer, &QTimer::timeout, this, [this] { BackupTimerTimer(); });
    // Every second each board in PlatinenListe is moved on by UhrWeiter; the timer is started once
    // connected.
    connect(UhrTimer, &QTimer::timeout, this, [this] {
        for (TPlatine* p : PlatinenListe)
            p->UhrWeiter();
    });
    UhrTimer->start();
    // Only tool buttons with Tag above 0 run StandardBtnClick; the extra panel buttons have Tag 0.
    for (QToolButton* k : ToolButtons)
        if (k->property("Tag").toInt() > 0)
            connect(k, &QToolButton::clicked, this, [this, k] { StandardBtnClick(k); });
    // Shows or hides both rulers together; the corner unit button stays.
    connect(Lineale, &QAction::toggled, this, [this](bool an) {
        HScale->setVisible(an);
        VScale->setVisible(an);
    });
    VerbindeExport();
    VerbindeWerkzeuge();
    VerbindeBearbeitung();
    VerbindeEigenschaften();
    VerbindeAnmerkungen();
    VerbindeBibliothek();
    VerbindeAnsicht();
    VerbindeSprache();
    // Runs last: it enables every item and button to which the command table gives a click
    // handler.
    BefehleVerbinden();
}

QAction* TForm1::Punkt(TElement<QObject> e) const
{
    // Main menus are stored as their QMenu and returned as its menu action; submenus and items are
    // already actions; any other object gives null.
    QObject* o = Element(e);
    if (auto* menu = qobject_cast<QMenu*>(o))
        return menu->menuAction();
    return qobject_cast<QAction*>(o);
}

void TForm1::BefehleVerbinden()
{
    // For each entry a pressed state makes the item checkable and a key becomes its shortcut;
    // without a click handler the item stays as built, so placeholders remain disabled.
    for (const TBefehl& b : Befehlstabelle()) {
        if (b.Zustand == TZustand::Gedrueckt)
            Punkt(b.Name)->setCheckable(true);
        if (b.Taste != QKeyCombination())
            Punkt(b.Name)->setShortcut(QKeySequence(b.Taste));
        if (!b.Klick)
            continue;
        QAction* item = Punkt(b.Name);
        item->setEnabled(true);
        // The handler receives the window and the item; the item is captured by pointer, the
        // handler by copy.
        connect(item, &QAction::triggered, this, [this, item, klick = b.Klick] { klick(*this, *item); });
        if (!b.Knopf.Name)
            continue;
        // A button tied to the command is enabled and runs the same handler with the menu item,
        // not the button, so both paths act alike.
        QToolButton* knopf = Element(b.Knopf);
        knopf->setEnabled(true);
        connect(knopf, &QToolButton::clicked, this, [this, item, klick = b.Klick] { klick(*this, *item); });
    }
    HinweiseSetzen(0);
}

// Needs a current board in Platine; after the undo the menus are refreshed and TabSetMouseUp runs
// as after a tab click.
void TForm1::Rckgngig1Click()
{
    Platine->Undo();
    DoMenues();
    TabSetMouseUp();
}

// Works as Rckgngig1Click for redo and needs a current board the same way.
void TForm1::Redo()
{
    Platine->Redo();
    DoMenues();
    TabSetMouseUp();
}

void TForm1::Beenden1Click() { close(); }

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tabset && event->type() == QEvent::MouseButtonRelease)
        TabSetMouseUp();
    // Only a right-button release on the X-ray button is passed to RoentgenBtnMouseUp; left clicks
    // stay with the button.
    if (event->type() == QEvent::MouseButtonRelease && watched == RoentgenBtn &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        RoentgenBtnMouseUp();
    // On a resize with a board shown, the fit is kept first, then PlatineChange runs for the
    // current board.
    if (watched == PaintPanel && event->type() == QEvent::Resize && Platine) {
        BleibEingepasst();
        PlatineChange(Platine);
    }
    // The events are only observed: each is always handed on to QMainWindow, so none is swallowed
    // here.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::MerkeEinpassung()
{
    // Records which board was fitted and its zoom; with no board the zoom is 0.
    fEingepasst = Platine;
    fEingepassterZoom = Platine ? Platine->Zoom() : 0;
}

void TForm1::BleibEingepasst()
{
    // Refits only while the fitted board is still current and its zoom unchanged since. ZoomAll
    // changes the zoom, so it is recorded again: fitted at 3, a larger panel refits to 4 and
    // stores 4, and the next resize compares with 4. A null fEingepasst returns before Platine is
    // used.
    if (!fEingepasst || fEingepasst != Platine || Platine->Zoom() != fEingepassterZoom)
        return;
    Platine->ZoomAll();
    MerkeEinpassung();
}
