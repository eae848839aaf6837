/*
 * Turns the editor's main window into the viewer. The constructor adds a language submenu under
 * Help, then hides or locks editing commands as the command table's viewer column says. FormCreate
 * sets up folders, the viewer's own INI file, the language and the first board. FormShow restores
 * the window and color scheme and docks the object tree, and FormClose writes the file name,
 * window placement and scheme back to that INI. Board layouts are refused, printing returns to
 * zoom mode, and a language choice updates the texts and is stored.
 */
#include "viewer/Viewer_Main.h"

#include "app/Dlg_Objektliste.h"

#include "app/InternetUpdater.h"
#include "app/Main_Projekt.h"
#include "app/Pictures.h"
#include "app/info_dlg.h"
#include "foundation/ColorDefs.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Bauteil.h"
#include "objects/Gruppe.h"
#include "platform/IniFile.h"
#include "platform/Seams.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

const QString Perfwright = QStringLiteral("Perfwright");
// Section for the window placement that FormShow loads and FormClose writes.
const QString Hauptfenster = QStringLiteral("HAUPTFENSTER");

// Keeps an item hidden and disabled, whatever the menu state sets later;
// a menu's items go with it.
void Sperre(QAction* item)
{
    // Disabling once is not enough when menu-state code enables the item again, so the changed
    // handler turns it straight back off. Its own setEnabled(false) emits changed again, but then
    // isEnabled is false and it stops.
    item->setVisible(false);
    item->setEnabled(false);
    QObject::connect(item, &QAction::changed, item, [item] {
        if (item->isEnabled())
            item->setEnabled(false);
    });
    // Submenu items are locked too, recursively; separators are skipped.
    if (QMenu* untermenue = item->menu())
        for (QAction* a : untermenue->actions())
            if (!a->isSeparator())
                Sperre(a);
}

}  // namespace

TViewerForm::TViewerForm(QWidget* parent) : TForm1(parent)
{
    setObjectName(QStringLiteral("ViewerForm"));
    setWindowTitle(QStringLiteral("Perfwright 4.0 - Viewer"));
    setMinimumSize(536, 429);
    Image1 = HiddenPicture(QStringLiteral("TViewerForm.Image1"));
    auto* hilfe = Element(Elem::Hilfe1);
    miSprache = new QMenu(QStringLiteral("Sprache..."), hilfe);
    miSprache->setObjectName(QStringLiteral("miSprache"));
    miSprache->menuAction()->setObjectName(QStringLiteral("miSprache"));
    miDeutsch = miSprache->addAction(QStringLiteral("Deutsch"));
    miDeutsch->setObjectName(QStringLiteral("miDeutsch"));
    miEnglish = miSprache->addAction(QStringLiteral("English"));
    miEnglish->setObjectName(QStringLiteral("miEnglish"));
    // The submenu goes before Help's second item; with fewer items value(1) is null and insertMenu
    // appends it.
    hilfe->insertMenu(hilfe->actions().value(1), miSprache);
    // Registered in Controls by object name, like the form's other items.
    for (QObject* o : std::initializer_list<QObject*>{miSprache, miDeutsch, miEnglish})
        Controls.insert(o->objectName(), o);
    connect(miDeutsch, &QAction::triggered, this, [this] { miDeutschClick(); });
    connect(miEnglish, &QAction::triggered, this, [this] { miEnglishClick(); });
    VerbergeBearbeitung();
}

void TViewerForm::VerbergeBearbeitung()
{
    for (QWidget* w : std::initializer_list<QWidget*>{EditPanel, Top_ControlBar, Bottom_ControlBar, ToolPanel})
        w->hide();
    EditPanel->setMinimumWidth(86);
    EditPanel->setMaximumWidth(536);
    // What the viewer does with each command is the command table's column.
    for (const TBefehl& b : Befehlstabelle()) {
        // vBleibt leaves a command as it is; the other values are bit flags that combine, e.g.
        // hidden and locked means hidden and kept disabled.
        if (b.Viewer == vBleibt)
            continue;
        QAction* item = Punkt(b.Name);
        if (b.Viewer & vOhneTaste)
            item->setShortcut(QKeySequence());
        if (b.Viewer & vVerborgen)
            item->setVisible(false);
        if (b.Viewer & vGesperrt)
            Sperre(item);
    }
    // Every item of the part menu is locked, whatever the table says.
    for (QAction* item : BauteilMenu->actions())
        if (!item->isSeparator())
            Sperre(item);
}

void TViewerForm::FormCreate()
{
    // The panels take their design sizes now, so the first board is fitted
    // to the paint area it will be shown in.
    for (QWidget* w : std::initializer_list<QWidget*>{this, centralWidget(), Panel1})
        w->layout()->activate();
    // The viewer always follows the screen density.
    ScalingActive = true;
    SolderPointBitmap = Image2;
    SolderJointBitmap = Image3;
    delete MeasurePaintBox;
    MeasurePaintBox = new TMeasurePaintBox;
    TranslationHook = nullptr;
    InitTranslator();
    // The language is not known yet: the data folder is the German one.
    LanguageIndex = 0;
    InitFolders();
    ColorsFolder = DataFolder;
    PWrightIniFile = std::make_unique<TIniFile>(DataFolder + QStringLiteral("Viewer.INI"));
    PWrightIniFile->OnWriteError = Dateifehler;
    // The stored Sprache (default 0) passes through LanguageFromSetting; setzeSprache below then
    // applies it.
    LanguageIndex = LanguageFromSetting(PWrightIniFile->ReadInteger(Perfwright, QStringLiteral("Sprache"), 0));
    InternetUpdate1->setVisible(true);
    InternetUpdate1->setEnabled(true);
    UndoDepth = 3;
    InitLengthUnits();
    setzeSprache();

    BaueLineallaeufer();
    WillsteAnmerkungen = false;
    WillsteBackup = false;
    XRayPen = TColor(0xB9B9B9);
    XRayBrush = TColor(0xD0D0D0);
    XRayPenBW = TColor(0xB9B9B9);
    XRayBrushBW = TColor(0xD0D0D0);

    AblageStream = new TAblageStream;
    TempStream = new TTempStream;
    // Only the form's own current board counts as current.
    IstAktuellePlatine = [this](const TPlatine& board) { return &board == Platine; };
    ErzeugePlatine();
    StiftbreiteCombo->setCurrentIndex(4);
    UmrissBtn->setChecked(Platine->UmrissModus());
    Umriss->setChecked(Platine->UmrissModus());

    LadeCursor();
    GetHistory();
    DoMenues();
    StartdateiOeffnen();
    setzeTitelzeile();
    BaueBildliste();
    TempGruppe = std::make_unique<TGruppe>();
    TempGruppe->istBauteil = true;
    setWindowsScaling();
}

// Board layouts are made and changed in the editor only.
bool TViewerForm::StartlayoutOeffnen(const QString& FileName)
{
    // Any file given here is refused with a message in the current language, German, English or
    // French, and false is returned.
    Dateifehler(FileName, SprachText(QStringLiteral("Der Viewer kann kein Platinenlayout zeigen; "
                                                    "Platinenlayouts öffnet der Editor."),
                                     QStringLiteral("The viewer cannot show a board layout; "
                                                    "board layouts open in the editor."),
                                     QStringLiteral("Le visualiseur ne peut pas afficher un tracé de platine ; "
                                                    "les tracés s'ouvrent dans l'éditeur.")));
    return false;
}

void TViewerForm::FormShow()
{
    FensterlageLaden(Hauptfenster);
    const int32_t schema = PWrightIniFile->ReadInteger(Perfwright, QStringLiteral("ColorScheme"), 0);
    // A scheme outside 0 to 3 falls back to 0, e.g. a stored 7 loads scheme 0.
    LoadColorScheme(schema >= 0 && schema <= 3 ? schema : 0);
    DialogeAnbinden();
    ObjektbaumZeigen();
}

void TViewerForm::DialogeAnbinden()
{
    // Without the default dialog, only the extra buttons are labelled.
    if (Default_Dlg) {
        Default_Dlg->OnShow = [this](QObject* s) { aDialogShow(s); };
        Default_Dlg->OnClose = [this](QObject* s) { aFormClose(s); };
    }
    ExtraKnopfBeschriften();
}

// The tree stays beside the board for good: no help, no closing.
void TViewerForm::ObjektbaumZeigen()
{
    // Nothing happens until the object list exists; once shown, it can't be hidden or closed from
    // its own buttons.
    if (!Objektliste)
        return;
    Objektliste1->setChecked(true);
    ObjektlisteAndocken();
    Objektliste->HelpBtn->hide();
    Objektliste->CloseBtn->hide();
    Objektliste->VTree->setEnabled(true);
    UpdateObjektListe();
}

void TViewerForm::FormClose()
{
    TIniFile& ini = *PWrightIniFile;
    // An empty project name leaves the previous Editfile entry in place.
    if (!ProjectFileName.isEmpty())
        ini.WriteString(Perfwright, QStringLiteral("Editfile"), ProjectFileName);
    const bool maximiert = isMaximized();
    ini.WriteBool(Hauptfenster, QStringLiteral("MAX"), maximiert);
    // Geometry is written only for a normal window, so a maximized or minimized close keeps the
    // last normal size; MAX is written either way.
    if (!maximiert && !isMinimized()) {
        const QRect g = geometry();
        ini.WriteInteger(Hauptfenster, QStringLiteral("X"), g.x());
        ini.WriteInteger(Hauptfenster, QStringLiteral("Y"), g.y());
        ini.WriteInteger(Hauptfenster, QStringLiteral("W"), g.width());
        ini.WriteInteger(Hauptfenster, QStringLiteral("H"), g.height());
    }
    ini.WriteInteger(Perfwright, QStringLiteral("ColorScheme"), ColorSchemeNr);
}

void TViewerForm::StandardBtnClick(QToolButton*)
{
    if (!Platine)
        return;
    // The viewer's standard mode is zoom.
    Platine->SetEditMode(emZoom);
    // The pointers are loaded after the first board is made.
    if (RegistrierterZeiger)
        Platine->setCursor(RegistrierterZeiger(1));
}

void TViewerForm::Drucken1Click()
{
    TForm1::Drucken1Click();
    // After printing, the board returns to zoom mode; StandardBtnClick ignores which button it is
    // given.
    StandardBtnClick(ZoomBtn);
}

void TViewerForm::Info1Click()
{
    TInfoDlg info(this);
    ScaleControl(&info);
    info.SetzeBild(Image1);
    info.exec();
}

void TViewerForm::InternetUpdate1Click()
{
    StartUpdateCheck(QStringLiteral("Perfwright40_Viewer.exe"), true, *PWrightIniFile, UpdateDichte(), this);
}

void TViewerForm::setzeTitelzeile()
{
    QString titel = QStringLiteral("Perfwright 4.0 - Viewer");
    if (!ProjectFileName.isEmpty())
        titel += QStringLiteral(" - [") + ProjectFileName + QStringLiteral("]");
    setWindowTitle(titel);
}

void TViewerForm::setzeSprache()
{
    TForm1::setzeSprache();
    // Only German and English have a title of their own; any other index keeps the previous one.
    if (LanguageIndex == 0)
        miSprache->setTitle(QStringLiteral("Sprache..."));
    else if (LanguageIndex == 1)
        miSprache->setTitle(QStringLiteral("Language..."));
}

void TViewerForm::Sprachwechsel(uint8_t sprache)
{
    // The new language is shown in menus and object tree, then stored as Sprache, which FormCreate
    // reads at the next start.
    LanguageIndex = sprache;
    setzeSprache();
    UpdateObjektListe();
    if (Objektliste)
        Objektliste->SetzeSprache();
    PWrightIniFile->WriteInteger(Perfwright, QStringLiteral("Sprache"), sprache);
}

void TViewerForm::miDeutschClick()
{
    Sprachwechsel(0);
    // Only the German choice shows a note, after the switch is done; English switches without one.
    seams().MessageBox(QStringLiteral("Die Einstellung DEUTSCH wird beim Neustart des Viewers übernommen."),
                       QStringLiteral("Sprache"), MB_OK);
}

void TViewerForm::miEnglishClick() { Sprachwechsel(1); }
