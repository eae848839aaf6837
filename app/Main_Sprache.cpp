// The main window's title and the texts of the other languages. The window
// is designed in German; setzeSprache puts the English captions, hints,
// dialog filters and the pen-width box's first item over the design texts.
#include "app/Main.h"

#include "app/Main_Projekt.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/Seams.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

namespace {

enum class TTextArt { Caption, Hint, Eintrag0 };

struct TSprachZeile {
    const char* Name;
    TTextArt Art;
    const char* Englisch;
};

constexpr TTextArt C = TTextArt::Caption;
constexpr TTextArt H = TTextArt::Hint;

// In the order they are set; the dialog filters follow separately.
const TSprachZeile SprachZeilen[] = {
    {"Datei1", C, "&File"},
    {"DateiNeuBtn", C, "&New..."},
    {"ffnen2", C, "&Open..."},
    {"Speichern1", C, "&Save"},
    {"Speichernals1", C, "Save &as..."},
    {"Exportieren1", C, "E&xport"},
    {"Grafikbmpjpg1", C, "&Picture... (*.bmp, *.jpg)"},
    {"HPGL1", C, "&HPGL machining files... (*.plt)"},
    {"Drucken1", C, "&Print..."},
    {"Beenden1", C, "&Exit"},
    {"Bearbeiten1", C, "&Edit"},
    {"Rckgngig1", C, "&Undo"},
    {"Wiederholen1", C, "&Redo"},
    {"UndoBtn", H, "Undo"},
    {"RedoBtn", H, "Redo"},
    {"UndoAnzBtn", H, "UNDO operations..."},
    {"UndoAnzBtn", C, "UNDO operations..."},
    {"Ausschneiden1", C, "Cu&t"},
    {"Kopieren1", C, "&Copy"},
    {"Einfgen1", C, "&Paste"},
    {"Duplizieren1", C, "D&uplicate"},
    {"Allesauswhlen1", C, "Select &all"},
    {"Lschen1", C, "&Delete\tDEL"},
    {"Anordnen1", C, "&Arrange"},
    {"Nachvornesetzen1", C, "Bring to &front"},
    {"Nachhintensetzen1", C, "Send to &back"},
    {"Gruppieren1", C, "&Group"},
    {"Gruppierungaufheben1", C, "&Ungroup"},
    {"Drehen1", C, "&Rotate..."},
    {"N90rechts2", C, "90° &clockwise"},
    {"N90links2", C, "90° &anticlockwise"},
    {"Spiegeln1", C, "&Mirror..."},
    {"Vertikal1", C, "&Vertical"},
    {"AufanderePlatinenseitesetzen1", C, "Move to other board &side"},
    {"Ausrichten2", C, "A&lign..."},
    {"Links1", C, "&Left"},
    {"Rechts1", C, "&Right"},
    {"Oben1", C, "&Top"},
    {"Unten1", C, "&Bottom"},
    {"Mittewaagerecht1", C, "Centre &horizontally"},
    {"MitteSenkrecht1", C, "Centre &vertically"},
    {"Winkel1", C, "&Angle..."},
    {"EinheitBtn", H, "Select grid CTRL+\"<\""},
    {"Bauuteil", C, "&Components"},
    {"Definieren1", C, "&Define component..."},
    {"Definitionaufheben1", C, "&Dissolve component"},
    {"zurBibliothekhinzufgen3", C, "Add to &library..."},
    {"NeuNummerieren", C, "&Renumber"},
    {"Assistent1", C, "&Wizard..."},
    {"Stcklisteerstellen1", C, "&Create..."},
    {"Bibliothek1", C, "&Library"},
    {"neueRubrik1", C, "&New page..."},
    {"aktuelleRubriklschen1", C, "&Delete page..."},
    {"Seiteumbenennen1", C, "&Properties..."},
    {"Seiteumbenennen1", H, "Library page"},
    {"Bauteilreihenfolge1", C, "Change component order..."},
    {"Bauteilnachobensetzen1", C, "Move component to &top"},
    {"Bauteilnachuntensetzen1", C, "Move component to &bottom"},
    {"Bauteillschen1", C, "&Delete component from library"},
    {"Bauteileinsnachobensetzen1", C, "Move component one &up"},
    {"Bauteileinsnachuntensetzen1", C, "Move component one &down"},
    {"Optionen1", C, "&Options"},
    {"UndoAnz1", C, "&UNDO operations..."},
    {"UndoAnz1", H, "UNDO operations..."},
    {"Objektliste1", C, "Show &object tree"},
    {"Ansicht1", C, "&View"},
    {"Optionen2", C, "Options..."},
    {"Umriss", C, "&Black && White"},
    {"Loetseite", C, "&Solderside"},
    {"Roentgen", C, "&X-ray"},
    {"Werkzeugeanzeigen1", C, "Show &tools..."},
    {"Anordnen2", C, "\"Arrange\""},
    {"Ansicht2", C, "\"View\""},
    {"Ausrichten1", C, "\"Adjust\""},
    {"Bearbeiten2", C, "\"Edit\""},
    {"Breite1", C, "\"Width\""},
    {"Farben1", C, "\"Color\""},
    {"Fllen1", C, "\"Fill\""},
    {"Zoom1", C, "\"Zoom\""},
    {"Datei2", C, "\"File\""},
    {"Kontur1", C, "\"Contour\""},
    {"Frsen1", C, "\"Mill\""},
    {"Alleanzeigen1", C, "Show &all"},
    {"Durchsicht1", C, "&Right through"},
    {"Zoomalles1", C, "Zoom &board"},
    {"ZoomObjekte1", C, "Zoom &objects"},
    {"ZoomrealeGrsse", C, "Zoom real size 1:1"},
    {"N3DRendering1", C, "&3D rendering"},
    {"Potentiale1", C, "&Potentials"},
    {"Fontsgltten1", C, "&Smooth fonts"},
    {"Schema1", C, "Color &scheme"},
    {"Standard1", C, "&Standard"},
    {"Rot1", C, "&Red"},
    {"Grn1", C, "&Green"},
    {"Blau1", C, "&Blue"},
    {"Platine2", C, "&Board"},
    {"Eigenschaften1", C, "&Properties..."},
    {"Eigenschaften1", H, "Board"},
    {"Hinzufgen1", C, "&Add board..."},
    {"Duplizieren2", C, "&Duplicate"},
    {"Lschen3", C, "De&lete"},
    {"Dateihinzufgen2", C, "&Import from file..."},
    {"Platinenachvorne1", C, "Move to &front"},
    {"Pltinenachhinten1", C, "Move to &back"},
    {"Platineeinsnachvorne2", C, "One f&orward"},
    {"Platineeinsnachhinten2", C, "One bac&kward"},
    {"Beschreibung1", C, "&Notes..."},
    {"Layoutbearbeiten1", C, "Edit board &layout..."},
    {"Reihenfolgendern1", C, "Change &order..."},
    {"Drehen2", C, "&Rotate..."},
    {"N90rechts3", C, "90° &clockwise"},
    {"N90links3", C, "90° &anticlockwise"},
    {"Stckliste1", C, "Components &list"},
    {"Excelerzeugen1", C, "Create &Excel list..."},
    {"AutomatischesBackup1", C, "&AutoSave..."},
    {"Lineale", C, "Show &rulers"},
    {"miLineale", C, "&Rulers"},
    {"miLocheinheiten", C, "Unit N"},
    {"Einheitinch1", C, "Unit inch"},
    {"Einheitmm1", C, "Unit mm"},
    {"Bedienungsanleitung1", C, "&Contents..."},
    {"Info1", C, "&About..."},
    {"StandardBtn", H, "Select, edit, move, change"},
    {"DrahtBtn", H, "Draw wires (bridge soldered at both ends)"},
    {"PinBtn", H, "Set pins (e.g. IC pin)"},
    {"AnschlussBtn", H, "Define a component lead (first end soldered)"},
    {"TrennBtn", H, "Cut a track"},
    {"TestBtn", H, "Check electrical connection (continuity tester)"},
    {"ZoomBtn", H, "Zoom (magnifier)"},
    {"LinieBtn", H, "Draw lines"},
    {"RectBtn", H, "Draw rectangle"},
    {"KreisBtn", H, "Draw circle"},
    {"PolygonBtn", H, "Draw closed polygon"},
    {"TextBtn", H, "Label the circuit"},
    {"BoardEditBtn", H, "Edit board layout"},
    {"AutoBtBtn", H, "Component wizard"},
    {"BohrBtn", H, "Drill"},
    {"PotentialBtn", H, "Add potential"},
    {"LoetstelleBtn", H, "Add soldering point"},
    {"SpeedButton1", H, "Zoom in"},
    {"SpeedButton2", H, "Zoom out"},
    {"ZoomPlatineBtn", H, "Show the whole board"},
    {"ZoomAllBtn", H, "Show the whole circuit"},
    {"ZoomMarkedBtn", H, "Zoom selected objects"},
    {"ZoomRealBtn", H, "Show real size"},
    {"FuellenBtn", H, "Fill elements like rectangles, circles, etc."},
    {"StiftbreiteCombo", H, "Pen width"},
    {"ColorGrid", H, "Left=pen color / Right=brush color"},
    {"sb_neu", H, "New"},
    {"sb_save", H, "Save"},
    {"sb_load", H, "Open"},
    {"sb_print", H, "Print"},
    {"sb_Gruppieren", H, "Group"},
    {"sb_GruppeAufloesen", H, "Ungroup"},
    {"an_vorne", H, "Bring to front"},
    {"an_Hinten", H, "Send to back"},
    {"sb_copy", H, "Copy"},
    {"sb_cut", H, "Cut"},
    {"sb_insert", H, "Paste"},
    {"sb_dub", H, "Duplicate"},
    {"sb_del", H, "Delete"},
    {"LoetBtn", H, "View opposite side (Turn round)"},
    {"RoentgenBtn", H, "X-ray"},
    {"UmrissBtn", H, "Black and white view"},
    {"ShowPotentialBtn", H, "Show potentials"},
    {"DurchsichtBtn", H, "View opposite side (Right through)"},
    {"FreiBtn", H, "Show free areas"},
    {"LibScrollBox", H, "Library"},
    {"ar_links", H, "Align left"},
    {"ar_rechts", H, "Align right"},
    {"ar_oben", H, "Align top"},
    {"ar_unten", H, "Align bottom"},
    {"ar_vMitte", H, "Centre horizontally"},
    {"ar_hMitte", H, "Centre vertically"},
    {"sB_KonturNormal", H, "Assign the original contour"},
    {"sb_Splines", H, "Interpolate the contour with B-splines"},
    {"sb_Fase", H, "Chamfer the contour"},
    {"sb_Runden", H, "Round the contour"},
    {"sb_Normal", H, "Normal contour"},
    {"sb_Fraesen", H, "Mill the contour"},
    {"L_Edit", H, "Size of chamfers and roundings"},
    {"PenShape", H, "Set pen color"},
    {"BrushShape", H, "Set fill color"},
    {"BmpBtn", H, "Load bitmap fill"},
    {"BMRotateBtn", H, "Rotate bitmap fill"},
    {"LibUpBtn", H, "Scroll up"},
    {"LibDownBtn", H, "Scroll down"},
    {"UrsprungBtn", H, "Set origin"},
    {"Nachvornesetzen2", C, "Move to top"},
    {"Nachhintensetzen2", C, "Move to bottom"},
    {"MenuItem5", C, "Delete"},
    {"Eigenschaften", C, "Properties..."},
    {"Eigenschaften", H, "Library"},
    {"Seiteanlegen1", C, "New page"},
    {"Seiteumbennen1", C, "Rename page"},
    {"SeiteLschen1", C, "Delete page"},
    {"Hhersetzen1", C, "Move one up"},
    {"Tiefersetzen1", C, "Move one down"},
    {"Ausschneiden2", C, "Cu&t"},
    {"Kopieren", C, "&Copy"},
    {"Einfgen", C, "&Paste"},
    {"Duplizieren", C, "D&uplicate"},
    {"Lschen2", C, "&Delete"},
    {"Rotieren1", C, "&Rotate"},
    {"nachvornesetzen3", C, "Bring to &front"},
    {"nachhintensetzen3", C, "Send to &back"},
    {"Eigenschften", C, "&Properties..."},
    {"Eigenschften", H, "Component"},
    {"zurBibliothekhinzufgen2", C, "Add to library"},
    {"Gruppebilden1", C, "&Group"},
    {"Gruppeaufheben1", C, "&Ungroup"},
    {"N90rechts1", C, "90° &clockwise"},
    {"N90links1", C, "90° &anticlockwise"},
    {"Winkeleingeben1", C, "Angle..."},
    {"Eigenschaften2", C, "Properties..."},
    {"Eigenschaften2", H, "Board"},
    {"Platinehinzufgen1", C, "&Add board"},
    {"Platineduplizieren1", C, "&Duplicate board"},
    {"Platinelschen1", C, "De&lete board"},
    {"Platineumbenennen1", C, "&Rename board"},
    {"Dateihinzufgen1", C, "&Import from file..."},
    {"nachvornesortieren1", C, "Move to &front"},
    {"nachhintensortiren1", C, "Move to &back"},
    {"Platineeinsnachvorne1", C, "One f&orward"},
    {"Platineeinsnachhinten1", C, "One bac&kward"},
    {"Reihenfolge1", C, "Change order..."},
    {"Drehen3", C, "Rotate board..."},
    {"N90rechts4", C, "90° &clockwise"},
    {"N90links4", C, "90° &anticlockwise"},
    {"Knotenhinzufgen1", C, "Add node"},
    {"Knotenlschen1", C, "Remove node"},
    {"StiftbreiteCombo", TTextArt::Eintrag0, "invisible"},
    {"Sprache1", C, "&Language..."},
};

// Sets one text on every item and control of the window with the name.
void SetzeText(TForm1& form, const TSprachZeile& zeile)
{
    const QString name = QLatin1String(zeile.Name);
    const QString text = QString::fromUtf8(zeile.Englisch);
    QList<QObject*> ziele = form.findChildren<QObject*>(name);
    if (QObject* o = form.Controls.value(name); o && !ziele.contains(o))
        ziele << o;
    for (QObject* o : ziele) {
        auto* item = qobject_cast<QAction*>(o);
        auto* menu = qobject_cast<QMenu*>(o);
        auto* widget = qobject_cast<QWidget*>(o);
        switch (zeile.Art) {
        case TTextArt::Caption:
            if (item)
                item->setText(text);
            else if (menu)
                menu->setTitle(text);
            break;
        case TTextArt::Hint:
            if (item)
                item->setToolTip(text);
            else if (widget)
                widget->setToolTip(text);
            break;
        case TTextArt::Eintrag0:
            if (auto* box = qobject_cast<QComboBox*>(o); box && box->count() > 0)
                box->setItemText(0, text);
            break;
        }
    }
}

}  // namespace

void TForm1::VerbindeSprache()
{
    SaveExportDlgFilter = QStringLiteral("Bitmap (*.bmp);;JPEG (*.jpg);;Erweiterte Metadateien (*.emf)");
    QAction* sprache = Element(Elem::Sprache1);
    sprache->setEnabled(true);
    connect(sprache, &QAction::triggered, this, [this] { Sprache1Click(); });
}

void TForm1::setzeTitelzeile()
{
    QString titel;
    if (BisteHauptProgramm()) {
        titel = QStringLiteral("Perfwright 4.0");
        if (!ProjectFileName.isEmpty())
            titel += QStringLiteral(" - [") + ProjectFileName + QStringLiteral("]");
    } else {
        titel = QStringLiteral("Board Layout");
        if (!LayoutFileName.isEmpty())
            titel += QStringLiteral(" - [") + LayoutFileName + QStringLiteral("]");
    }
    setWindowTitle(titel);
}

void TForm1::setzeSprache()
{
    switch (LanguageIndex) {
    case 0:
        SetzeText(*this, {"Lschen1", C, "&Löschen\tENTF"});
        SaveExportDlgFilter = QStringLiteral("Bitmap (*.bmp);;JPEG (*.jpg)");
        break;
    case 1:
        for (const TSprachZeile& zeile : SprachZeilen)
            SetzeText(*this, zeile);
        SaveExportDlgFilter = QStringLiteral("Bitmap (*.bmp);;JPEG (*.jpg)");
        if (BisteHauptProgramm()) {
            SaveDialog1Filter = QStringLiteral("Perfwright projects (*.PW4 *.pw4)");
            OpenDialog1Filter = QStringLiteral("Perfwright projects (*.RST *.PW4 *.rst *.pw4);;"
                                               "Backup files (*.bak *.old *.BAK *.OLD)");
        } else {
            SaveDialog1Filter = OpenDialog1Filter = QStringLiteral("Perfwright board layouts (*.pwb *.PWB)");
        }
        break;
    case 2:
        SetzeText(*this, {"UndoAnzBtn", H, "Opérations de retour.."});
        break;
    }
}

void TForm1::Sprache1Click()
{
    TDlgSprache dialog(this);
    dialog.ComboBox1->setCurrentIndex(ReadLanguage());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (WriteLanguage(uint8_t(dialog.ComboBox1->currentIndex()), Dateifehler))
        seams().MessageBox(SprachText(QStringLiteral("Die Sprache wird beim nächsten Start übernommen."),
                                      QStringLiteral("The language takes effect at the next start."),
                                      QStringLiteral("La langue prendra effet au prochain démarrage.")),
                           SprachText(QStringLiteral("Sprache"), QStringLiteral("Language"), QStringLiteral("Langue")),
                           MB_OK | MB_ICONINFORMATION);
}
