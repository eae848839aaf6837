// The main window's widgets: menus, bars, panels, the board area and the
// board tabs. Items whose commands come with later work stand in place,
// disabled.
#include "app/Main.h"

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

// Menu items that stand in place for later commands: name, caption.
struct TPlatzhalter {
    const char* Name;
    const char* Caption;
};

const TPlatzhalter ExportPlatzhalter[] = {
    {"Grafikbmpjpg1", "&Grafik... (*.bmp, *.jpg)"}, {"HPGL1", "&HPGL-Bearbeitungsdateien... (*.plt)"},
};
const TPlatzhalter DateiPlatzhalter[] = {
    {"Drucken1", "&Drucken..."},
};
const TPlatzhalter BearbeitenPlatzhalter[] = {
    {"UndoAnzBtn", "Rückgängig-Aktionen..."}, {"Ausschneiden1", "A&usschneiden"}, {"Kopieren1", "&Kopieren"},
    {"Einfgen1", "&Einfügen"}, {"Duplizieren1", "&Duplizieren"}, {"Allesauswhlen1", "&Alles auswählen"},
    {"Lschen1", "&Löschen"},
};
const TPlatzhalter AnordnenPlatzhalter[] = {
    {"Nachvornesetzen1", "Nach &vorne setzen"}, {"Nachhintensetzen1", "Nach &hinten setzen"},
    {"Gruppieren1", "&Gruppe bilden"}, {"Gruppierungaufheben1", "Gruppe a&ufheben"},
    {"Drehen1", "&Drehen..."}, {"Spiegeln1", "&Spiegeln..."},
    {"AufanderePlatinenseitesetzen1", "Auf andere &Platinenseite setzen"}, {"Ausrichten2", "&Ausrichten..."},
};
const TPlatzhalter BauteilPlatzhalter[] = {
    {"Definieren1", "Bauteileinheit &bilden..."}, {"Definitionaufheben1", "Bauteileinheit &aufheben"},
    {"zurBibliothekhinzufgen3", "Zur Bibliothek &hinzufügen..."}, {"NeuNummerieren", "Neu &numerieren"},
    {"Assistent1", "Assis&tent..."},
};
const TPlatzhalter StuecklistePlatzhalter[] = {
    {"Stcklisteerstellen1", "&Erstellen..."}, {"Excelerzeugen1", "E&xcel erzeugen..."},
};
const TPlatzhalter BibliothekPlatzhalter[] = {
    {"neueRubrik1", "Seite &anlegen..."}, {"aktuelleRubriklschen1", "Seite &löschen..."},
    {"Seiteumbenennen1", "&Eigenschaften..."}, {"Bauteilreihenfolge1", "Bauteilreihenfolge ändern..."},
    {"Bauteillschen1", "Bauteil aus Bibliothek l&öschen"},
};
const TPlatzhalter AnsichtPlatzhalter[] = {
    {"Loetseite", "&Wenden"}, {"Roentgen", "&Röntgenblick"}, {"Durchsicht1", "&Durchsicht"},
    {"Werkzeugeanzeigen1", "&Werkzeuge anzeigen..."}, {"Zoomalles1", "Zoom &Platine"}, {"ZoomObjekte1", "Zoom &Objekte"},
    {"Zoom2", "&Zoom (+)"}, {"Zoom3", "Zoo&m  (-)"},
    {"ZoomrealeGrsse", "Zoom reale Grösse 1:1"}, {"N3DRendering1", "&3D-Rendering"}, {"Potentiale1", "&Potenziale"},
    {"Fontsgltten1", "&Fonts glätten"}, {"Schema1", "&Farbschema"},
};
// The rulers' switch and the units they count in.
const TPlatzhalter EinheitPlatzhalter[] = {
    {"miLocheinheiten", "Einheit N"}, {"Einheitinch1", "Einheit inch"}, {"Einheitmm1", "Einheit mm"},
};
const TPlatzhalter PlatinePlatzhalter[] = {
    {"Eigenschaften1", "&Eigenschaften..."}, {"Beschreibung1", "&Anmerkungen..."},
    {"Layoutbearbeiten1", "&Layout bearbeiten..."}, {"Reihenfolgendern1", "&Reihenfolge ändern..."},
    {"Drehen2", "&Drehen"},
};
const TPlatzhalter OptionenPlatzhalter[] = {
    {"UndoAnz1", "&Rückgängig-Aktionen..."}, {"Sprache1", "&Sprache..."},
};
const TPlatzhalter HilfePlatzhalter[] = {
    {"Bedienungsanleitung1", "&Hilfethemen..."}, {"Info1", "&Info..."},
};
// The properties come first: a double click in the object tree runs them.
const TPlatzhalter BauteilMenuPlatzhalter[] = {
    {"Eigenschften", "&Eigenschaften..."}, {"Ausschneiden2", "A&usschneiden"}, {"Kopieren", "&Kopieren"},
    {"Einfgen", "&Einfügen"}, {"Duplizieren", "&Duplizieren"}, {"Lschen2", "&Löschen"},
    {"zurBibliothekhinzufgen2", "Zur Bibliothek hinzufügen"},
};
const TPlatzhalter KnotenPlatzhalter[] = {
    {"Knotenhinzufgen1", "Knoten hinzufügen"}, {"Knotenlschen1", "Knoten löschen"},
};
const TPlatzhalter LibMenuPlatzhalter[] = {
    {"Nachvornesetzen2", "Nach oben setzen"}, {"Hhersetzen1", "Eins nach oben setzen"},
    {"Tiefersetzen1", "Eins nach unten setzen"}, {"Nachhintensetzen2", "Nach unten setzen"},
    {"MenuItem5", "Löschen"}, {"Eigenschaften", "Eigenschaften..."}, {"Seiteanlegen1", "Seite anlegen"},
    {"Seiteumbennen1", "Seite umbennen"}, {"SeiteLschen1", "Seite löschen"},
};

// Tool panel buttons: name, tag (the tool they select).
struct TWerkzeug {
    const char* Name;
    int Tag;
};
const TWerkzeug Werkzeuge[] = {
    {"StandardBtn", 1}, {"ZoomBtn", 2},   {"DrahtBtn", 3},      {"AnschlussBtn", 4}, {"TrennBtn", 5},
    {"TextBtn", 6},     {"LinieBtn", 7},  {"RectBtn", 8},       {"KreisBtn", 9},     {"PolygonBtn", 10},
    {"TestBtn", 12},    {"PinBtn", 11},   {"LoetstelleBtn", 19}, {"BohrBtn", 13},    {"PotentialBtn", 18},
    {"UrsprungBtn", 17}, {"BoardEditBtn", 0}, {"AutoBtBtn", 0}, {"FreiBtn", 0},
};

// Tool-bar buttons: name, image index.
struct TLeistenKnopf {
    const char* Name;
    int Bild;
};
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
    QFont schrift(QStringLiteral("Segoe UI"));
    schrift.setPixelSize(12);
    setFont(schrift);
    Image2 = HiddenPicture(QStringLiteral("Image2"));
    Image3 = HiddenPicture(QStringLiteral("Image3"));
    BaueMenues();
    BaueLeisten();
    BaueFlaeche();
    BackupTimer = new QTimer(this);
    BackupTimer->setObjectName(QStringLiteral("BackupTimer"));
    BackupTimer->setInterval(60000);
    VerbindeBefehle();
    CommandLine = QCoreApplication::arguments().mid(1);
}

TForm1::~TForm1()
{
    FormDestroy();
    if (Form1 == this)
        Form1 = nullptr;
}

QMenu* TForm1::UnterMenue(QMenu* menu, const char* name, const QString& caption)
{
    auto* unter = new QMenu(caption, menu);
    unter->setObjectName(QLatin1String(name));
    unter->menuAction()->setObjectName(QLatin1String(name));
    menu->addMenu(unter);
    Controls.insert(QLatin1String(name), unter->menuAction());
    return unter;
}

QAction* TForm1::Eintrag(QMenu* menu, const char* name, const QString& caption, int image)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (image >= 0)
        item->setProperty("ImageIndex", image);
    Controls.insert(QLatin1String(name), item);
    return item;
}

QToolButton* TForm1::LeistenKnopf(QToolBar* bar, const char* name, int bild)
{
    QToolButton* knopf = Knopf(bar, name, QString());
    knopf->setIcon(QIcon(ToolBarBitmap(ToolBarBitmapNames().value(bild))));
    bar->addWidget(knopf);
    return knopf;
}

QToolButton* TForm1::Knopf(QWidget* parent, const char* name, const QString& hint, int tag)
{
    auto* knopf = new QToolButton(parent);
    knopf->setObjectName(QLatin1String(name));
    knopf->setToolTip(hint);
    knopf->setProperty("Tag", tag);
    knopf->setAutoRaise(true);
    const QPixmap glyph = ButtonGlyph(QLatin1String(name));
    if (!glyph.isNull())
        knopf->setIcon(QIcon(glyph));
    Controls.insert(QLatin1String(name), knopf);
    return knopf;
}

void TForm1::BaueMenues()
{
    auto platzhalter = [this](QMenu* menu, auto& tabelle) {
        for (const TPlatzhalter& p : tabelle)
            Eintrag(menu, p.Name, QString::fromUtf8(p.Caption))->setEnabled(false);
    };
    auto hauptmenue = [this](const char* name, const char* caption) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QLatin1String(name));
        Controls.insert(QLatin1String(name), menu);
        return menu;
    };

    Datei1 = hauptmenue("Datei1", "&Datei");
    DateiNeuBtn = Eintrag(Datei1, "DateiNeuBtn", QStringLiteral("&Neu..."), 1);
    ffnen2 = Eintrag(Datei1, "ffnen2", QStringLiteral("Ö&ffnen..."), 2);
    Dateihinzufgen2 = Eintrag(Datei1, "Dateihinzufgen2", QStringLiteral("Da&tei hinzufügen..."));
    Speichern1 = Eintrag(Datei1, "Speichern1", QStringLiteral("&Speichern"), 3);
    Speichernals1 = Eintrag(Datei1, "Speichernals1", QStringLiteral("Speichern &unter..."));
    Datei1->addSeparator();
    platzhalter(UnterMenue(Datei1, "Exportieren1", QStringLiteral("E&xportieren...")), ExportPlatzhalter);
    platzhalter(Datei1, DateiPlatzhalter);
    Datei1->addSeparator();
    Beenden1 = Eintrag(Datei1, "Beenden1", QStringLiteral("&Beenden"));
    Speichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ffnen2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));

    Bearbeiten1 = hauptmenue("Bearbeiten1", "&Bearbeiten");
    Rckgngig1 = Eintrag(Bearbeiten1, "Rckgngig1", QStringLiteral("Rüc&kgängig"), 28);
    Wiederholen1 = Eintrag(Bearbeiten1, "Wiederholen1", QStringLiteral("Wiederholen"), 29);
    Rckgngig1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    Wiederholen1->setShortcut(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
    platzhalter(Bearbeiten1, BearbeitenPlatzhalter);
    Anordnen1 = hauptmenue("Anordnen1", "&Anordnen");
    platzhalter(Anordnen1, AnordnenPlatzhalter);
    Bauuteil = hauptmenue("Bauuteil", "Bau&teil");
    platzhalter(Bauuteil, BauteilPlatzhalter);
    platzhalter(UnterMenue(Bauuteil, "Stckliste1", QStringLiteral("&Stückliste")), StuecklistePlatzhalter);
    Bibliothek1 = hauptmenue("Bibliothek1", "B&ibliothek");
    platzhalter(Bibliothek1, BibliothekPlatzhalter);
    Ansicht1 = hauptmenue("Ansicht1", "A&nsicht");
    Umriss = Eintrag(Ansicht1, "Umriss", QStringLiteral("&Umriss"), 13);
    Umriss->setCheckable(true);
    platzhalter(Ansicht1, AnsichtPlatzhalter);
    QMenu* lineale = UnterMenue(Ansicht1, "miLineale", QStringLiteral("&Lineale"));
    Lineale = Eintrag(lineale, "Lineale", QStringLiteral("&Lineale anzeigen"));
    Lineale->setCheckable(true);
    Lineale->setChecked(true);
    lineale->addSeparator();
    platzhalter(lineale, EinheitPlatzhalter);

    Platine2 = hauptmenue("Platine2", "&Platine");
    Hinzufgen1 = Eintrag(Platine2, "Hinzufgen1", QStringLiteral("&Hinzufügen"));
    Duplizieren2 = Eintrag(Platine2, "Duplizieren2", QStringLiteral("&Duplizieren"));
    Lschen3 = Eintrag(Platine2, "Lschen3", QStringLiteral("&Löschen"));
    Platine2->addAction(Dateihinzufgen2);
    Platinenachvorne1 = Eintrag(Platine2, "Platinenachvorne1", QStringLiteral("Nach &vorne sortieren"));
    Pltinenachhinten1 = Eintrag(Platine2, "Pltinenachhinten1", QStringLiteral("Nach &hinten sortieren"));
    Platineeinsnachvorne2 = Eintrag(Platine2, "Platineeinsnachvorne2", QStringLiteral("Eins nach v&orne"));
    Platineeinsnachhinten2 = Eintrag(Platine2, "Platineeinsnachhinten2", QStringLiteral("Eins nach hi&nten"));
    platzhalter(Platine2, PlatinePlatzhalter);

    Optionen1 = hauptmenue("Optionen1", "&Optionen");
    Objektliste1 = Eintrag(Optionen1, "Objektliste1", QStringLiteral("&Objektbaum anzeigen"));
    Objektliste1->setCheckable(true);
    AutomatischesBackup1 = Eintrag(Optionen1, "AutomatischesBackup1", QStringLiteral("A&utoSpeichern..."));
    InternetUpdate1 = Eintrag(Optionen1, "InternetUpdate1", QStringLiteral("Internet &Update..."));
    InternetUpdate1->setVisible(false);
    platzhalter(Optionen1, OptionenPlatzhalter);
    QMenu* hilfe = hauptmenue("Hilfe1", "&?");
    platzhalter(hilfe, HilfePlatzhalter);

    TabPopupMenu = new QMenu(this);
    TabPopupMenu->setObjectName(QStringLiteral("TabPopupMenu"));
    Platinehinzufgen1 = Eintrag(TabPopupMenu, "Platinehinzufgen1", QStringLiteral("Platine &hinzufügen"));
    Platineduplizieren1 = Eintrag(TabPopupMenu, "Platineduplizieren1", QStringLiteral("Platine &duplizieren"));
    Platinelschen1 = Eintrag(TabPopupMenu, "Platinelschen1", QStringLiteral("Platine &löschen"));
    Platineumbenennen1 = Eintrag(TabPopupMenu, "Platineumbenennen1", QStringLiteral("Platine &umbenennen"));
    Dateihinzufgen1 = Eintrag(TabPopupMenu, "Dateihinzufgen1", QStringLiteral("Da&tei hinzufügen..."));
    nachvornesortieren1 = Eintrag(TabPopupMenu, "nachvornesortieren1", QStringLiteral("Nach &vorne sortieren"));
    nachhintensortiren1 = Eintrag(TabPopupMenu, "nachhintensortiren1", QStringLiteral("Nach &hinten sortieren"));
    Platineeinsnachvorne1 = Eintrag(TabPopupMenu, "Platineeinsnachvorne1", QStringLiteral("Eins nach v&orne"));
    Platineeinsnachhinten1 = Eintrag(TabPopupMenu, "Platineeinsnachhinten1", QStringLiteral("Eins nach hi&nten"));
    Reihenfolge1 = Eintrag(TabPopupMenu, "Reihenfolge1", QStringLiteral("Reihenfolge ändern..."));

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
    auto leiste = [this](QToolBar*& bar, const char* name, const char* titel, auto& knoepfe) {
        bar = new QToolBar(QString::fromUtf8(titel), this);
        bar->setObjectName(QLatin1String(name));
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
    for (TElement<QToolButton> knopf : {Elem::sb_neu, Elem::sb_load, Elem::sb_save})
        Element(knopf)->setEnabled(true);
    UmrissBtn = Element(Elem::UmrissBtn);
    UmrissBtn->setCheckable(true);
    // The X-ray switch shows its state from the first showing on.
    RoentgenBtn = Element(Elem::RoentgenBtn);
    RoentgenBtn->setCheckable(true);
    RoentgenBtn->installEventFilter(this);  // its right button opens the contrast window
    Element(Elem::Roentgen)->setCheckable(true);

    auto panel = [this](QFrame*& p, const char* name) {
        p = new QFrame(this);
        p->setObjectName(QLatin1String(name));
        p->setLayout(new QHBoxLayout);
        p->layout()->setContentsMargins(2, 2, 2, 2);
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

    // The two control bars carry the tool bars and panels docked in them.
    Top_ControlBar = new QToolBar(QStringLiteral("Top_ControlBar"), this);
    Top_ControlBar->setObjectName(QStringLiteral("Top_ControlBar"));
    Bottom_ControlBar = new QToolBar(QStringLiteral("Bottom_ControlBar"), this);
    Bottom_ControlBar->setObjectName(QStringLiteral("Bottom_ControlBar"));
    for (QToolBar* bar : {Top_ControlBar, Bottom_ControlBar}) {
        bar->setMovable(false);
        bar->setFloatable(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ToolBar_Datei, Toolbar_Bearbeiten, ToolBar_Anordnen,
                                                      Toolbar_Ansicht, ToolBar_ausrichten, ToolBar_Fraesen})
        Top_ControlBar->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{BreitePanel, FarbPanel, FuellenPanel, ZoomPanel, Kontur_Panel})
        Bottom_ControlBar->addWidget(w);
    addToolBar(Qt::TopToolBarArea, Top_ControlBar);
    addToolBar(Qt::BottomToolBarArea, Bottom_ControlBar);
}

void TForm1::BaueFlaeche()
{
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
    for (const TWerkzeug& w : Werkzeuge) {
        QToolButton* knopf = Knopf(ToolPanel, w.Name, QString(), w.Tag);
        knopf->setCheckable(w.Tag > 0);
        knopf->setEnabled(w.Tag == 1 || w.Tag == 2);
        ToolButtons.push_back(knopf);
        werkzeugSpalte->addWidget(knopf);
    }
    werkzeugSpalte->addStretch();
    StandardBtn = Element(Elem::StandardBtn);
    ZoomBtn = Element(Elem::ZoomBtn);
    DrahtBtn = Element(Elem::DrahtBtn);
    LinieBtn = Element(Elem::LinieBtn);
    KreisBtn = Element(Elem::KreisBtn);
    RectBtn = Element(Elem::RectBtn);
    PolygonBtn = Element(Elem::PolygonBtn);
    TrennBtn = Element(Elem::TrennBtn);
    TextBtn = Element(Elem::TextBtn);
    AnschlussBtn = Element(Elem::AnschlussBtn);
    TestBtn = Element(Elem::TestBtn);
    PinBtn = Element(Elem::PinBtn);
    zeilen->addWidget(ToolPanel);

    // Board area: rulers around the paint panel, tabs and status below.
    Panel1 = new QWidget(mitte);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* spalte = new QVBoxLayout(Panel1);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* linealZeile = new QHBoxLayout;
    linealZeile->setSpacing(0);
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
    PaintPanel->installEventFilter(this);
    PlatineScrollbox = new TPlatineScrollbox(PaintPanel);
    PlatineScrollbox->setObjectName(QStringLiteral("PlatineScrollbox"));
    // Holds the focus while objects are selected. It takes no key as text
    // and claims no shortcut, so the menus' keys reach their items.
    DummyEdit = new QWidget(PaintPanel);
    DummyEdit->setObjectName(QStringLiteral("DummyEdit"));
    DummyEdit->setFocusPolicy(Qt::StrongFocus);
    DummyEdit->setGeometry(0, 0, 1, 1);
    DummyEdit->lower();
    flaechenZeile->addWidget(PaintPanel, 1);
    spalte->addLayout(flaechenZeile, 1);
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
    bibSpalte->addWidget(LibScrollBox, 1);
    bibSpalte->addWidget(Knopf(EditPanel, "LibDownBtn", QString()));
    zeilen->addWidget(EditPanel);
    setCentralWidget(mitte);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusPanel0 = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusPanel0, 1);
    setStatusBar(StatusBar1);
}

void TForm1::VerbindeBefehle()
{
    OpenDialog1Filter = QStringLiteral("Lochraster-Projekt (*.RST *.PW4 *.rst *.pw4);;Sicherungsdatei (*.bak *.old *.BAK *.OLD)");
    SaveDialog1Filter = QStringLiteral("Lochraster-Projekt (*.PW4 *.pw4)");
    LayoutDialogFilter = QStringLiteral("Board Layouts (*.PWB *.pwb)");
    auto befehl = [this](QAction* item, void (TForm1::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    befehl(DateiNeuBtn, &TForm1::DateiNeuBtnClick);
    befehl(ffnen2, &TForm1::ffnen2Click);
    befehl(Speichern1, &TForm1::Speichern1Click);
    befehl(Speichernals1, &TForm1::Speichernals1Click);
    befehl(AutomatischesBackup1, &TForm1::AutomatischesBackup1Click);
    befehl(Beenden1, &TForm1::Beenden1Click);
    befehl(Rckgngig1, &TForm1::Rckgngig1Click);
    befehl(Wiederholen1, &TForm1::Redo);
    for (QAction* item : {Hinzufgen1, Platinehinzufgen1})
        befehl(item, &TForm1::Platinehinzufgen1Click);
    for (QAction* item : {Duplizieren2, Platineduplizieren1})
        befehl(item, &TForm1::Platineduplizieren1Click);
    for (QAction* item : {Lschen3, Platinelschen1})
        befehl(item, &TForm1::Platinelschen1Click);
    befehl(Platineumbenennen1, &TForm1::Platineumbenennen1Click);
    for (QAction* item : {Dateihinzufgen2, Dateihinzufgen1})
        befehl(item, &TForm1::Dateihinzufgen1Click);
    for (QAction* item : {Platinenachvorne1, nachvornesortieren1})
        befehl(item, &TForm1::nachvornesortieren1Click);
    for (QAction* item : {Pltinenachhinten1, nachhintensortiren1})
        befehl(item, &TForm1::nachhintensortiren1Click);
    for (QAction* item : {Platineeinsnachvorne2, Platineeinsnachvorne1})
        befehl(item, &TForm1::Platineeinsnachvorne1Click);
    for (QAction* item : {Platineeinsnachhinten2, Platineeinsnachhinten1})
        befehl(item, &TForm1::Platineeinsnachhinten1Click);
    for (QAction* item : {Element(Elem::Reihenfolgendern1), Reihenfolge1})
        befehl(item, &TForm1::Reihenfolgendern1Click);
    befehl(Objektliste1, &TForm1::Objektliste1Click);
    connect(Datei1, &QMenu::aboutToShow, this, [this] { Datei1Click(); });
    connect(Tabset, &QTabBar::currentChanged, this, [this] { TabSetChange(); });
    connect(Tabset, &QTabBar::tabMoved, this, [this](int von, int nach) { TabSetTabMoved(von, nach); });
    connect(Tabset, &QTabBar::customContextMenuRequested, this,
            [this](const QPoint& p) { TabPopupMenu->popup(Tabset->mapToGlobal(p)); });
    connect(BackupTimer, &QTimer::timeout, this, [this] { BackupTimerTimer(); });
    auto knopf = [this](TElement<QToolButton> e, void (TForm1::*handler)()) {
        connect(Element(e), &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    knopf(Elem::sb_neu, &TForm1::DateiNeuBtnClick);
    knopf(Elem::sb_load, &TForm1::ffnen2Click);
    knopf(Elem::sb_save, &TForm1::Speichern1Click);
    knopf(Elem::UndoBtn, &TForm1::Rckgngig1Click);
    knopf(Elem::RedoBtn, &TForm1::Redo);
    for (QToolButton* k : ToolButtons)
        if (k->property("Tag").toInt() > 0)
            connect(k, &QToolButton::clicked, this, [this, k] { StandardBtnClick(k); });
    connect(Lineale, &QAction::toggled, this, [this](bool an) {
        HScale->setVisible(an);
        VScale->setVisible(an);
    });
    VerbindeExport();
    VerbindeWerkzeuge();
    VerbindeBearbeitung();
    VerbindeEigenschaften();
    VerbindeAnmerkungen();
    VerbindeDrucken();
    VerbindeInternet();
    VerbindeBibliothek();
    VerbindeLayout();
    VerbindeAnsicht();
    VerbindeAssistent();
    VerbindeSprache();
}

void TForm1::Rckgngig1Click()
{
    Platine->Undo();
    DoMenues();
    TabSetMouseUp();
}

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
    if (event->type() == QEvent::MouseButtonRelease && watched == RoentgenBtn &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        RoentgenBtnMouseUp();
    if (watched == PaintPanel && event->type() == QEvent::Resize && Platine) {
        BleibEingepasst();
        PlatineChange(Platine);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::MerkeEinpassung()
{
    fEingepasst = Platine;
    fEingepassterZoom = Platine ? Platine->Zoom() : 0;
}

void TForm1::BleibEingepasst()
{
    if (!fEingepasst || fEingepasst != Platine || Platine->Zoom() != fEingepassterZoom)
        return;
    Platine->ZoomAll();
    MerkeEinpassung();
}
