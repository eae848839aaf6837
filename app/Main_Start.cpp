// Creation, first showing, focus changes, closing and destruction of the
// main window.
#include "app/Main.h"

#include "app/Main_Projekt.h"
#include "app/info_dlg.h"
#include "app/Pictures.h"
#include "app/Werkzeugknoepfe.h"
#include "board/DLG_Board_Vorschau.h"
#include "board/Dlg_Laden.h"
#include "board/PlatineScrollbox.h"
#include "foundation/ColorDefs.h"
#include "foundation/DLG_Extrafelder.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Bauteil.h"
#include "objects/Gruppe.h"
#include "platform/ImageList.h"
#include "platform/IniFile.h"
#include "platform/Seams.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <utility>

namespace {

// Installed as TranslationHook by the main program, where it does nothing.
void EmptyTranslationHook() {}

// Screen cursor numbers and their pictures; the three soldering-iron
// cursors have English pictures of their own and none in French.
struct TCursorEintrag {
    // Index into Zeigerliste; slot 0 is never filled and stays the default cursor.
    int Nr;
    const char* Name;
    // In language 1 the picture name gets _UK appended; in language 2 the cursor is not loaded and
    // stays the default.
    bool Sprachabhaengig;
};
// The order of rows does not matter: each lands at its Nr.
const TCursorEintrag CursorTabelle[] = {
    {1, "LUPE", false},       {2, "Finger", false},         {3, "LOETEN", true},
    {6, "KOLBENDRAHT", true}, {7, "KOLBEN2POL", true},      {4, "HAND", false},
    {8, "KOLBENANSCHLUSS", false}, {9, "KOLBENPIN", false}, {5, "KOLBEN", false},
    {10, "STIFT", false},     {11, "STIFTCIRC", false},     {12, "STIFTRECT", false},
    {13, "STIFTPOLY", false}, {14, "STIFTTEXT", false},     {15, "KOLBENTEST", false},
    {16, "KREUZ", false},
};

// The screen cursors by number, and the pictures of those not read yet.
std::array<QCursor, 17> Zeigerliste;
// A non-empty name means the picture is still to be read; Bildschirmzeiger empties it on the first
// read.
std::array<QString, 17> UngeleseneZeiger;

// Speed buttons whose glyphs follow the screen density, besides the tool
// buttons of the window.
const TElement<QToolButton> SkalierteGlyphen[] = {
    Elem::SpeedButton1, Elem::SpeedButton2,
    Elem::ZoomAllBtn, Elem::ZoomPlatineBtn, Elem::ZoomMarkedBtn, Elem::ZoomRealBtn, Elem::sB_KonturNormal,
    Elem::sb_Splines, Elem::sb_Fase, Elem::sb_Runden, Elem::FuellenBtn,
};

}  // namespace

// Returns the thousands separator unchanged when it differs from the decimal sign; when both are
// equal it gives U+2019 (right single quotation mark) beside a '.' decimal, and '.' otherwise, so
// ',' and ',' give '.'.
QChar EindeutigesTausenderzeichen(QChar tausender, QChar dezimal)
{
    if (tausender != dezimal)
        return tausender;
    return dezimal == QLatin1Char('.') ? QChar(0x2019) : QLatin1Char('.');
}

bool TForm1::BisteHauptProgramm() const
{
    // Decided by the runtime class name: only TForm1 and TViewerForm count as the main program;
    // any other class deriving from TForm1 does not.
    const QString klasse = QLatin1String(metaObject()->className());
    return klasse == QLatin1String("TForm1") || klasse == QLatin1String("TViewerForm");
}

void TForm1::initialize()
{
    // Form1 is set once, by the first main-program window; later windows leave it as it is.
    if (!Form1 && BisteHauptProgramm())
        Form1 = this;
    FormCreate();
}

// The order matters: the ini file exists before LeseEinstellungen, the pen-width box is set before
// ErzeugePlatine, the first board exists before the outline buttons and LadeCursor read Platine,
// and the history is read before the start file is opened.
void TForm1::FormCreate()
{
    const bool haupt = BisteHauptProgramm();
    // The panels take their design sizes now, so the first board is fitted
    // to the paint area it will be shown in.
    for (QWidget* w : std::initializer_list<QWidget*>{this, centralWidget(), Panel1})
        w->layout()->activate();
    // Scaling is on only when the screen has more pixels per inch than the design.
    ScalingActive = ScreenPixelsPerInch() > DesignPPI;
    if (haupt) {
        TPlatine::AlteTabellenEntfernen();
        SolderPointBitmap = Image2;
        SolderJointBitmap = Image3;
        delete MeasurePaintBox;
        // Any earlier measure box is deleted and replaced; FormDestroy frees it only when this
        // window is Form1.
        MeasurePaintBox = new TMeasurePaintBox;
        TranslationHook = EmptyTranslationHook;
        InitTranslator();
        LanguageIndex = ReadLanguage();
        InternetUpdate1->setVisible(true);
        InternetUpdate1->setEnabled(true);
        InitFolders();
        ColorsFolder = DataFolder;
        InitLengthUnits();
    }
    setzeSprache();

    // The splash stays up while the start file loads and is dropped after the image list is built.
    std::unique_ptr<TInfoDlg> splash;
    if (haupt)
        splash = ZeigeSplash();

    BaueLineallaeufer();
    // The board-object classes register with the readers by themselves.

    PWrightIniFile = std::make_unique<TIniFile>(
        DataFolder + (haupt ? QStringLiteral("Settings/PWRIGHT.INI") : QStringLiteral("Settings/LAYOUT.INI")));
    LeseEinstellungen();

    AblageStream = new TAblageStream;
    // The flag is the process's, the stream this window's: a new one is empty.
    AblageGefuellt = false;
    TempStream = new TTempStream;
    // Boards ask through this, by address, whether they are the current one; FormDestroy clears it
    // before the boards are removed.
    IstAktuellePlatine = [this](const TPlatine& board) { return &board == Platine; };
    // Selected first: the first board takes its pen width from the box.
    StiftbreiteCombo->setCurrentIndex(4);
    ErzeugePlatine();
    LibFiles.clear();
    ErzeugeLibSeite();
    // The outline button and menu item take the new board's mode.
    UmrissBtn->setChecked(Platine->UmrissModus());
    Umriss->setChecked(Platine->UmrissModus());

    if (haupt) {
        initLib();
        LadeCursor();
        GetHistory();
        DoMenues();
        StartdateiOeffnen();
    }
    setzeTitelzeile();

    BackupMinuteCount = 0;
    const QString backup = QStringLiteral("Backup");
    // Backup defaults to on with an interval of 10; both are written back by
    // SchreibeEinstellungen.
    WillsteBackup = PWrightIniFile->ReadInteger(backup, QStringLiteral("Aktiv"), 1) != 0;
    BackupIntervall = PWrightIniFile->ReadInteger(backup, QStringLiteral("Intervall"), 10);
    // One key drives both rulers and the menu check; a missing key shows them.
    const bool lineale = PWrightIniFile->ReadInteger(QStringLiteral("Lineale"), QStringLiteral("visible"), 1) != 0;
    HScale->setVisible(lineale);
    VScale->setVisible(lineale);
    Lineale->setChecked(lineale);

    BaueBildliste();
    if (haupt) {
        splash.reset();
        NewsCheck();
    }
    TempGruppe = std::make_unique<TGruppe>();
    TempGruppe->istBauteil = true;
    QPalette farben = LibScrollBox->palette();
    farben.setColor(QPalette::Window, ToQColor(ColorLibBackground));
    LibScrollBox->setPalette(farben);
    // Only the main program runs backups.
    if (haupt)
        BackupTimer->start();
}

void TForm1::BaueLineallaeufer()
{
    // Each runner is a red frame that is a child of its ruler: 3 pixels wide and Scaled(20) high
    // on the horizontal ruler, the other way round on the vertical one; setWindowsScaling later
    // rescales only the 20 side.
    auto laeufer = [](QWidget* lineal, int w, int h) {
        auto* runner = new QFrame(lineal);
        runner->setGeometry(0, 0, w, h);
        runner->setStyleSheet(QStringLiteral("background: red; border: none;"));
        return runner;
    };
    HRunner = laeufer(HScale, 3, Scaled(20));
    HRunner->setObjectName(QStringLiteral("HRunner"));
    VRunner = laeufer(VScale, Scaled(20), 3);
    VRunner->setObjectName(QStringLiteral("VRunner"));
}

void TForm1::StartdateiOeffnen()
{
    // An empty project is made before anything is read, so a failed open still leaves one. The
    // first command-line argument picks the path: a .PWB file goes to StartlayoutOeffnen, with the
    // last project as fallback; any other file is loaded; a folder or a missing name gets a
    // message and then the last project; no argument opens the last project without a message.
    ProjectFileName.clear();
    LeeresProjektErzeugen();
    const QString argument = CommandLine.value(0);
    const QFileInfo info(argument);
    // A board layout opened from the file manager is a template, as File > New takes it.
    if (info.isFile() && info.suffix().compare(QLatin1String("PWB"), Qt::CaseInsensitive) == 0) {
        if (!StartlayoutOeffnen(argument))
            LetztesProjektOeffnen();
    } else if (info.isFile()) {
        // A failed load here does not fall back to the last project.
        DateiLaden(argument);
    } else {
        if (info.isDir())
            Dateifehler(argument, SprachText(QStringLiteral("Das ist ein Ordner, keine Datei."),
                                             QStringLiteral("This is a folder, not a file."),
                                             QStringLiteral("C'est un dossier, pas un fichier.")));
        else if (!argument.isEmpty())
            Dateifehler(argument, SprachText(QStringLiteral("Die Datei gibt es nicht."),
                                             QStringLiteral("The file does not exist."),
                                             QStringLiteral("Le fichier n'existe pas.")));
        LetztesProjektOeffnen();
    }
    // The window takes its size only when shown: the board stays fitted
    // to it until it is zoomed.
    MerkeEinpassung();
}

void TForm1::LetztesProjektOeffnen()
{
    try {
        // Editfile is the name SchreibeEinstellungen stored; an empty or no longer existing one
        // clears the project name.
        const QString letzte = PWrightIniFile->ReadString(QStringLiteral("Perfwright"), QStringLiteral("Editfile"), QString());
        if (!letzte.isEmpty() && QFileInfo(letzte).isFile())
            DateiLaden(letzte);
        else
            ProjectFileName.clear();
        // Any path that ends without a project name, including a load that left the project
        // unnamed, gets a fresh empty project; an exception from the load does the same.
        if (ProjectFileName.isEmpty())
            LeeresProjektErzeugen();
    } catch (...) {
        ProjectFileName.clear();
        LeeresProjektErzeugen();
    }
}

QCursor Bildschirmzeiger(int nr)
{
    // Numbers outside 0 to 16 give the default cursor.
    if (nr < 0 || size_t(nr) >= Zeigerliste.size())
        return QCursor();
    const auto i = size_t(nr);
    // std::exchange empties the name as it is read, so ScreenCursor runs once per cursor: cursor 3
    // in language 1 reads LOETEN_UK on its first request, and later requests return the stored
    // cursor.
    if (!UngeleseneZeiger[i].isEmpty())
        Zeigerliste[i] = ScreenCursor(std::exchange(UngeleseneZeiger[i], QString()));
    return Zeigerliste[i];
}

void TForm1::LadeCursor()
{
    // Their pictures are read when first shown: the first picture shows none.
    for (const TCursorEintrag& c : CursorTabelle) {
        // Skipped entries keep an empty name and so stay the default cursor.
        if (c.Sprachabhaengig && LanguageIndex == 2)
            continue;
        QString name = QLatin1String(c.Name);
        if (c.Sprachabhaengig && LanguageIndex == 1)
            name += QStringLiteral("_UK");
        UngeleseneZeiger[size_t(c.Nr)] = name;
    }
    // The boards choose their pointers by number.
    RegistrierterZeiger = Bildschirmzeiger;
    // Needs the board made by ErzeugePlatine.
    Platine->setCursor(Qt::ArrowCursor);
}

void TForm1::BaueBildliste()
{
    const QStringList& namen = ToolBarBitmapNames();
    // 16-pixel pictures with silver as their mask color, then scaled to the screen.
    auto liste = std::make_unique<TImageList>(16, 16);
    for (const QString& name : namen)
        liste->AddMasked(ToolBarBitmap(name).toImage(), clSilver);
    ImageList1 = ScaleImageList(std::move(liste), true);
    // Menu items show the picture of their image index.
    for (QObject* o : std::as_const(Controls)) {
        auto* item = qobject_cast<QAction*>(o);
        if (!item || !item->property("ImageIndex").isValid())
            continue;
        const int index = item->property("ImageIndex").toInt();
        // An index outside the list leaves the item without a picture.
        if (index >= 0 && index < ImageList1->Count())
            item->setIcon(QIcon(QPixmap::fromImage(ImageList1->Image(index))));
    }
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only shows the program makes itself run FormShow; spontaneous ones from the window system do
    // not.
    if (!event->spontaneous())
        FormShow();
}

void TForm1::FormShow()
{
    AnwendungsereignisseBinden();
    // Tool windows are made and scaling is applied at the first show only; the rest runs on every
    // show.
    if (fErsteAnzeige) {
        fErsteAnzeige = false;
        ToolfensterAnlegen();
        setWindowsScaling();
    }
    ToolfensterLaden();
    if (BisteHauptProgramm()) {
        // The library choice stored as LastLib is restored at each show.
        LibCombo->setCurrentIndex(PWrightIniFile->ReadInteger(QStringLiteral("Perfwright"), QStringLiteral("LastLib"), 0));
        FensterlageLaden(QStringLiteral("HAUPTFENSTER"));
    }
    ObjektlisteAndocken();
    AnsichtRoentgen(true);
    UpdateCheck();
    DialogeAnbinden();
    ToolfensterAnordnen();
    setzeTitelzeile();
}

void TForm1::FensterlageLaden(const QString& abschnitt)
{
    const QRect g = geometry();
    // Stored values, with the current geometry as the default for missing keys.
    setGeometry(PWrightIniFile->ReadInteger(abschnitt, QStringLiteral("X"), g.x()),
                PWrightIniFile->ReadInteger(abschnitt, QStringLiteral("Y"), g.y()),
                PWrightIniFile->ReadInteger(abschnitt, QStringLiteral("W"), g.width()),
                PWrightIniFile->ReadInteger(abschnitt, QStringLiteral("H"), g.height()));
    // MAX defaults to true, so a window with no stored section opens maximized.
    if (!PWrightIniFile->ReadBool(abschnitt, QStringLiteral("MAX"), true))
        return;
    setWindowState(windowState() | Qt::WindowMaximized);
    // The platform maximizes only after the window is shown. Taking that
    // size now draws the first picture at it, not once before at the size
    // restored above; the size to come back to stays the restored one.
    if (const QScreen* s = screen(); s && windowHandle())
        setGeometry(s->availableGeometry().marginsRemoved(windowHandle()->frameMargins()));
}

void TForm1::DialogeAnbinden()
{
    // Either dialog may be absent; the show and close hooks are set only in the main program.
    if (Default_Dlg) {
        CentreInWorkArea(*Default_Dlg);
        if (BisteHauptProgramm()) {
            Default_Dlg->OnShow = [this](QObject* s) { aDialogShow(s); };
            Default_Dlg->OnClose = [this](QObject* s) { aFormClose(s); };
        }
    }
    if (DlgExtrafelder)
        DlgExtrafelder->BeforeShow = [this](TBauteil* b) { DlgExtrafelderBeforeShow(b); };
    ExtraKnopfBeschriften();
}

void TForm1::ExtraKnopfBeschriften()
{
    if (!Default_Dlg)
        return;
    Default_Dlg->PinBtn->setIcon(QIcon());
    Default_Dlg->PinBtn->setText(QStringLiteral("E&xtra"));
    Default_Dlg->PinBtn->setFixedWidth(Scaled(50));
}

void TForm1::AnwendungsereignisseBinden()
{
    // The application's focus changes go to one window at a time: the one
    // shown last, or the main window again once the layout editor closed.
    static QMetaObject::Connection fokus;
    // The connection is static and shared by all windows: disconnecting it first leaves only the
    // latest shown window connected, and a later show of the main window takes it back.
    QObject::disconnect(fokus);
    fokus = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            ApplActivate();
        else
            ApplDeactivate();
    });
}

void TForm1::ApplDeactivate()
{
    if (!Platine)
        return;
    // Remembers whether the cursor was clipped and releases the clip while the application is
    // inactive; the bars and the board are disabled only when it was clipped.
    fWarGeclippt = Platine->CursorIsClipped;
    if (seams().ClipCursor)
        seams().ClipCursor(nullptr);
    Platine->CursorIsClipped = false;
    if (fWarGeclippt)
        for (QWidget* w : std::initializer_list<QWidget*>{Top_ControlBar, Bottom_ControlBar, ToolPanel, LibScrollBox, Platine})
            w->setEnabled(false);
}

void TForm1::ApplActivate()
{
    if (!Platine)
        return;
    // Clips again only if the cursor was clipped at deactivation; the controls are enabled in
    // every case.
    if (fWarGeclippt && Platine->OnClipMaus)
        Platine->OnClipMaus(Platine);
    for (QWidget* w : std::initializer_list<QWidget*>{Top_ControlBar, Bottom_ControlBar, ToolPanel, LibScrollBox, Platine})
        w->setEnabled(true);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A refused ProjektSchliessen ignores the event and keeps the window and project open;
    // FormClose runs only after it agreed.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TForm1::FormCloseQuery() { return ProjektSchliessen(); }

void TForm1::FormClose()
{
    // Waits for the OLD copy before the library page, settings and tool windows are written.
    KopieAbwarten();
    LibSeiteSpeichern();
    SchreibeEinstellungen();
    ToolfensterSpeichern();
    if (seams().ClipCursor)
        seams().ClipCursor(nullptr);
}

void TForm1::FormDestroy()
{
    // Waits for the copy again; the current-board check is cleared before the boards are removed,
    // so it is never asked about a deleted board.
    KopieAbwarten();
    if (IstAktuellePlatine)
        IstAktuellePlatine = nullptr;
    EntfernePlatinen();
    delete AblageStream;
    AblageStream = nullptr;
    delete TempStream;
    TempStream = nullptr;
    PWrightIniFile.reset();
    LibFiles.clear();
    // Only the main-program window registered as Form1 frees the measure box, which only the main
    // program creates in FormCreate.
    if (BisteHauptProgramm() && Form1 == this) {
        delete MeasurePaintBox;
        MeasurePaintBox = nullptr;
    }
}

void TForm1::setWindowsScaling()
{
    // The window took this font before its controls were made; set again
    // unchanged, it would still go through every control.
    if (QFont f = font(); f.pixelSize() != Scaled(13)) {
        f.setPixelSize(Scaled(13));
        setFont(f);
    }
    Top_ControlBar->setFixedHeight(Scaled(40));
    Bottom_ControlBar->setFixedHeight(Scaled(40));
    // Tool-bar icons follow the image list's scaled width, or Scaled(16) if no list exists yet.
    const int bild = ImageList1 ? ImageList1->Width() : Scaled(16);
    // Docked in a control bar, a tool bar keeps room for all its buttons.
    for (QToolBar* bar : {ToolBar_Datei, Toolbar_Bearbeiten, ToolBar_Anordnen, Toolbar_Ansicht, ToolBar_ausrichten, ToolBar_Fraesen}) {
        bar->setIconSize(QSize(bild, bild));
        bar->setMinimumWidth(bar->sizeHint().width());
    }
    HScale->setFixedHeight(Scaled(30));
    VScale->setFixedWidth(Scaled(30));
    Panel2->setFixedWidth(Scaled(30));
    Tabset->setMinimumHeight(Scaled(30));
    StatusBar1->setFixedHeight(Scaled(25));
    for (const TWerkzeugKnopf& w : WerkzeugKnoepfe())
        if (!w.NurLayout)
            Element(TElement<QToolButton>(w.Name))->setIconSize(QSize(Scaled(16), Scaled(16)));
    for (TElement<QToolButton> e : SkalierteGlyphen)
        Element(e)->setIconSize(QSize(Scaled(16), Scaled(16)));
    for (QFrame* panel : {BreitePanel, Kontur_Panel, ZoomPanel, FuellenPanel, FarbPanel})
        ScaleControl(panel);
    const auto schrift = [](QWidget* w, int hoehe) {
        QFont f = w->font();
        f.setPixelSize(Scaled(hoehe));
        w->setFont(f);
    };
    schrift(StiftbreiteCombo, 11);
    schrift(L_Edit, 11);
    schrift(Label_SplineUnit, 12);
    // At least Scaled(40), and wider when its buttons need it.
    ToolPanel->setFixedWidth(std::max(Scaled(40), ToolPanel->sizeHint().width()));
    EditPanel->setFixedWidth(Scaled(227));
    // Only the long side scales; the 3-pixel thickness stays.
    HRunner->resize(HRunner->width(), Scaled(20));
    VRunner->resize(Scaled(20), VRunner->height());
}

