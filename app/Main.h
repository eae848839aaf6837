#pragma once
// TForm1: the editor's main window. The board-layout editor and the viewer
// derive from it; the handlers they replace are virtual. The constructor
// builds the widgets, initialize() runs the creation steps, so virtual calls
// reach the descendant.
#include "app/Befehlstabelle.h"
#include "app/Elemente.h"
#include "app/Lineale.h"
#include "board/platine.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"
#include "platform/Streams.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QCursor>
#include <QtWidgets/QMainWindow>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;
class TColorGrid;
class TLinealBox;
class TToolform;
class TBibo;
class TGruppe;
class TImageList;
class TInfoDlg;
class TIniFile;
class TPlatineScrollbox;
class TScrollBoxEx;
struct TWerkzeugKnopf;

// The screen cursor of a number the tools show (1 to 16), its picture read
// when it is first asked for; the default cursor for any other number.
QCursor Bildschirmzeiger(int nr);

// The number format's separators as the program uses them.
inline QChar DecimalSeparator = QLatin1Char('.');
inline QChar ThousandSeparator = QLatin1Char(',');
// A grouping separator equal to the decimal one is replaced, so numbers
// stay unambiguous: U+2019 beside ".", else ".".
QChar EindeutigesTausenderzeichen(QChar tausender, QChar dezimal);

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The creation steps; call once after construction.
    virtual void initialize();

    // ---- Menus and their items ----
    QMenu* Datei1 = nullptr;
    QAction* DateiNeuBtn = nullptr;
    QAction* ffnen2 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speichernals1 = nullptr;
    QAction* Dateihinzufgen2 = nullptr;
    QAction* Beenden1 = nullptr;
    QMenu* Bearbeiten1 = nullptr;
    QAction* Rckgngig1 = nullptr;
    QAction* Wiederholen1 = nullptr;
    QMenu* Anordnen1 = nullptr;
    QMenu* Bauuteil = nullptr;
    QMenu* Bibliothek1 = nullptr;
    QMenu* Ansicht1 = nullptr;
    QAction* Umriss = nullptr;
    QAction* Lineale = nullptr;
    QMenu* Platine2 = nullptr;
    QAction* Hinzufgen1 = nullptr;
    QAction* Duplizieren2 = nullptr;
    QAction* Lschen3 = nullptr;
    QAction* Platinenachvorne1 = nullptr;
    QAction* Pltinenachhinten1 = nullptr;
    QAction* Platineeinsnachvorne2 = nullptr;
    QAction* Platineeinsnachhinten2 = nullptr;
    QMenu* Optionen1 = nullptr;
    QAction* Objektliste1 = nullptr;
    QAction* AutomatischesBackup1 = nullptr;
    QAction* InternetUpdate1 = nullptr;
    QMenu* TabPopupMenu = nullptr;
    QAction* Platinehinzufgen1 = nullptr;
    QAction* Platineduplizieren1 = nullptr;
    QAction* Platinelschen1 = nullptr;
    QAction* Platineumbenennen1 = nullptr;
    QAction* Dateihinzufgen1 = nullptr;
    QAction* nachvornesortieren1 = nullptr;
    QAction* nachhintensortiren1 = nullptr;
    QAction* Platineeinsnachvorne1 = nullptr;
    QAction* Platineeinsnachhinten1 = nullptr;
    QAction* Reihenfolge1 = nullptr;
    QMenu* BauteilMenu = nullptr;
    QMenu* KnotenPopup = nullptr;
    QMenu* LibMenu = nullptr;
    // Every item and control by its name.
    QHash<QString, QObject*> Controls;
    // An item or control the code reaches, of the kind its entry gives.
    template <class T>
    T* Element(TElement<T> e) const
    {
        return ElementIn(Controls, e);
    }
    // The item an entry stands for: a menu by its entry in the menu bar;
    // null for a control that is no item.
    QAction* Punkt(TElement<QObject> e) const;
    // A caption set on every item of the name.
    void CaptionSetzen(TElement<QObject> e, const QString& text);
    // The hints of the hint table in a language (0 German, 1 English,
    // 2 French) on every item and control of each row's name; a row without
    // a text in that language leaves its controls alone.
    void HinweiseSetzen(int sprache);

    // ---- Bars, panels and controls ----
    QToolBar* Top_ControlBar = nullptr;
    QToolBar* Bottom_ControlBar = nullptr;
    QToolBar* ToolBar_Datei = nullptr;
    QToolBar* Toolbar_Bearbeiten = nullptr;
    QToolBar* ToolBar_Anordnen = nullptr;
    QToolBar* Toolbar_Ansicht = nullptr;
    QToolBar* ToolBar_ausrichten = nullptr;
    QToolBar* ToolBar_Fraesen = nullptr;
    QFrame* BreitePanel = nullptr;
    QFrame* FarbPanel = nullptr;
    QFrame* FuellenPanel = nullptr;
    QFrame* ZoomPanel = nullptr;
    QFrame* Kontur_Panel = nullptr;
    QComboBox* StiftbreiteCombo = nullptr;
    QLineEdit* L_Edit = nullptr;
    QLabel* Label_SplineUnit = nullptr;
    QFrame* PenShape = nullptr;
    QFrame* BrushShape = nullptr;
    QToolButton* UmrissBtn = nullptr;
    QToolButton* RoentgenBtn = nullptr;
    QFrame* ToolPanel = nullptr;
    std::vector<QToolButton*> ToolButtons;  // the tool panel's buttons, by Tag
    QToolButton* StandardBtn = nullptr;
    QToolButton* ZoomBtn = nullptr;
    QToolButton* DrahtBtn = nullptr;
    QToolButton* LinieBtn = nullptr;
    QToolButton* KreisBtn = nullptr;
    QToolButton* RectBtn = nullptr;
    QToolButton* PolygonBtn = nullptr;
    QToolButton* TrennBtn = nullptr;
    QToolButton* TextBtn = nullptr;
    QToolButton* AnschlussBtn = nullptr;
    QToolButton* TestBtn = nullptr;
    QToolButton* PinBtn = nullptr;
    QToolButton* EinheitBtn = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel5 = nullptr;
    QWidget* PaintPanel = nullptr;
    QWidget* EditPanel = nullptr;
    QWidget* HScale = nullptr;
    QWidget* VScale = nullptr;
    QFrame* HRunner = nullptr;
    QFrame* VRunner = nullptr;
    TPlatineScrollbox* PlatineScrollbox = nullptr;
    TScrollBoxEx* LibScrollBox = nullptr;
    QComboBox* LibCombo = nullptr;
    QWidget* DummyEdit = nullptr;
    QTabBar* Tabset = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QTimer* BackupTimer = nullptr;
    // One clock for all boards: their time and date texts follow it.
    QTimer* UhrTimer = nullptr;
    std::unique_ptr<TImageList> ImageList1;
    QImage Image2;
    QImage Image3;

    // ---- State ----
    std::vector<TPlatine*> PlatinenListe;  // owned through the window
    TPlatine* Platine = nullptr;
    TAblageStream* AblageStream = nullptr;
    TTempStream* TempStream = nullptr;
    QStringList LibFiles;
    std::unique_ptr<TGruppe> TempGruppe;
    std::unique_ptr<TIniFile> PWrightIniFile;
    QString ExportDir;
    bool WillsteBackup = true;
    int32_t BackupIntervall = 10;
    int32_t BackupMinuteCount = 0;
    bool AutoBackupRequested = false;
    bool WillsteAnmerkungen = false;
    double AltZoom = 0;
    std::array<TToolform*, 13> Toolfenster{};  // slots 1 to 12
    // The recently-used files, most recent first.
    QStringList MRUList;
    // The file dialogs' filters and the layout file last picked.
    QString OpenDialog1Filter;
    QString SaveDialog1Filter;
    QString LayoutDialogFilter;
    QString GewaehltesLayout;
    // The bytes of the autosave copy of the project without a name that this
    // session wrote last; empty when it wrote none.
    QByteArray EigeneSicherung;
    // The arguments after the program name; start-up opens the first.
    QStringList CommandLine;
    // The program's exit code once a file of a newer version closed the
    // window; 0 otherwise.
    int BeendenCode = 0;
    // While a project file is read, boards come and go half filled: no
    // backup copy is written then.
    bool LaedtProjekt = false;

    // ---- Start-up and shutdown ----
    bool BisteHauptProgramm() const;
    virtual void FormCreate();
    virtual void FormShow();
    virtual bool FormCloseQuery();
    virtual void FormClose();
    void FormDestroy();
    void ApplActivate();
    void ApplDeactivate();
    void setWindowsScaling();
    virtual void setzeTitelzeile();
    virtual void setzeSprache();
    virtual void initLib();
    virtual void UpdateCheck();
    void DoMenues();
    // What the state rules read from the current board.
    TLage Lage() const;
    // Status panel 0: the current board's two status texts.
    void StatusAnzeigen();
    void Rckgngig1Click();
    void Redo();
    void Beenden1Click();
    // Closes the window the normal way (save question, settings) and ends
    // the program with `exitCode`; a cancelled question keeps it running.
    void BeendenMitCode(int exitCode);
    void ShowTools(bool zeigen);

    // ---- View ----
    // The X-ray view: the other side shows through.
    void AnsichtRoentgen(bool Value);
    // The right button on the X-ray button: the contrast window for this board.
    void RoentgenBtnMouseUp();

    // ---- Settings and recent files ----
    void LeseEinstellungen();
    void SchreibeEinstellungen();
    void GetHistory();
    void SaveHistory();
    void AddHistory(const QString& FileName);
    void Datei1Click();
    void MRUListClick(const QString& aValue);

    // ---- Boards and tabs ----
    void ErzeugePlatine();
    void TabSetChange();
    void TabSetMouseUp();
    // Mirrors the current board into the object tree window when it is shown.
    void UpdateObjektListe();
    void PlatineChange(TPlatine* Sender);
    void PlatinePopupRequest(TPlatine* Sender);
    void PlatineModeChange(TPlatine* Sender);
    // Bauteil: the one object that changed, or null when the list did.
    void PlatineBtListChange(TPlatine* Sender, TBauteil* Bauteil);
    void PlatineMyMouseMove(TPlatine* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void PlatineClipMaus(TPlatine* Sender);
    void PlatineClipMausAus(TPlatine* Sender);
    void PlatineBtMarkieren(TPlatine* Sender);
    void PlatineEinheitChange(TPlatine* Sender);
    virtual void StandardBtnClick(QToolButton* Sender);
    void Platinehinzufgen1Click();
    void Platineduplizieren1Click();
    void Platinelschen1Click();
    void Platineumbenennen1Click();
    void Dateihinzufgen1Click();
    void nachvornesortieren1Click();
    void nachhintensortiren1Click();
    void Platineeinsnachvorne1Click();
    void Platineeinsnachhinten1Click();
    // The board-order dialog: the boards take the order the user gave.
    void Reihenfolgendern1Click();
    // A tab dragged to another place takes its board along.
    void TabSetTabMoved(int von, int nach);
    void Objektliste1Click();
    int TabIndex() const;
    void SetzeTabText(TPlatine* board);

    // ---- Project commands ----
    // Boards from index `ersteNeue` on are the ones the file brought when it
    // is added to the project: its backup copy holds only them.
    void DateiLaden(const QString& FileName, size_t ersteNeue = 0);
    // Writes the boards from index `ersteBrett` on; `inhalt`, when given,
    // is what writing them gives, already at hand. A backup copy (its
    // extension in `sicherung`) leaves the texts showing the open file.
    bool DateiSpeichern(const QString& FileName, size_t ersteBrett = 0, const TGeleseneDatei* inhalt = nullptr,
                        const QString& sicherung = {});
    bool ProjektSchliessen();
    void LeeresProjektErzeugen();
    virtual void DateiNeuBtnClick();
    // A new, unnamed project of one board from the layout file.
    void NeuesProjektAusLayout(const QString& FileName);
    bool LayoutWaehlen();
    void LayoutLaden(const QString& FileName);
    virtual void ffnen2Click();
    virtual void Speichern1Click();
    virtual void Speichernals1Click();
    QString getBestFilepath() const;
    // SaveDialog1 on the open name: the file always gets the project's
    // (or, in the layout editor, the layout's) extension.
    FileDialogRequest SaveDialog1Anfrage();
    // The project open dialog with its preview; the files picked.
    QStringList OpenDialog1Execute();
    void OpenDialog1SelectionChange(const QString& FileName);
    void SicherungSpeichern(const QString& Extension, size_t ersteBrett = 0, const TGeleseneDatei* inhalt = nullptr);
    void BackupTimerTimer();
    // Every board's texts take the project's name and folder.
    void ProjektTexteFuellen();
    void AutomatischesBackup1Click();
    // The open name of the window's mode.
    QString& OffenerName() const;

    // ---- Exports ----
    void Grafikbmpjpg1Click();
    void GrafikExportieren();
    void HPGL1Click();
    // True when the HPGL export may write into the folder (asked, or made).
    bool ZielordnerPruefen(const QString& folder);
    void sb_FraesenClick(QToolButton* Sender);
    void VerbindeExport();
    // ---- Menu and tool state, tool modes, keys and wheel ----
    TColorGrid* ColorGrid = nullptr;
    void VerbindeMenustatus();
    void VerbindeWerkzeuge();
    void Ursprungsetzen1Click();
    // Sender: a zoom button or zoom menu item; its Tag picks the zoom.
    void ZoomToolClick(QObject* Sender);
    void EinheitBtnClick();
    // Sender: a unit menu item; its Tag is the unit.
    void Einheitmm1Click(QObject* Sender);
    void StiftbreiteComboChange();
    // The width the pen-width box shows, and the box set to the current board's.
    int32_t GewaehlteStiftbreite() const;
    void StiftbreiteZeigen();
    // Every key the window's controls receive, before they do.
    virtual void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void PlatineScrollboxKeyDown();
    // The wheel anywhere over the window; MousePos on the screen.
    void FormMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos);
    // The steps of the tool selection; false when the tool ends it.
    bool WerkzeugWaehlen(const TWerkzeugKnopf& knopf);
    void StandardWaehlen();
    void AugeWaehlen();
    void BohrAugeWaehlen();
    void LeiterbahnWaehlen();
    void ZeigerAufBrett();
    void WerkzeugVorgaben(const TWerkzeug& werkzeug);
    void FarbeZeigen(QFrame* shape, TColor farbe);
    // Esc: ends what the board is drawing.
    void Abbrechen();
    // A press anywhere in the program, at a screen position.
    void DruckNebenBrett(QPoint MousePos);
    bool fWerkzeugWechsel = false;

    // ---- Editing, arranging and component commands ----
    void VerbindeBearbeitung();
    void Lschen1Click();
    void Allesauswhlen1Click();
    void nachvornesetzen1Click();
    void Nachhintensetzen1Click();
    void Gruppieren1Click();
    void Gruppierungaufheben1Click();
    void AufanderePlatinenseitesetzen1Click();
    void Horizontal1Click();
    void Vertikal1Click();
    // Tag 0: a turn submenu opens; 1: 90° clockwise, 2: 90° anticlockwise,
    // 3: 180°, 4: the angle dialog.
    void Rotieren1Click(int Tag);
    // Tag 1 left, 2 centre x, 3 right, 4 top, 5 centre y, 6 bottom.
    void AusrichtenClick(int Tag);
    void Knotenhinzufgen1Click();
    void Knotenlschen1Click();
    // The component dialog on the selection; true when confirmed.
    bool BauteilDefinieren();
    void Definieren1Click();
    void Definitionaufheben1Click();
    void NeuNummerierenClick();
    void Bedienungsanleitung1Click();
    void BauteilMenuPopup();
    void BordPopupPopup();
    void Platine2Click();
    // ---- Board and object properties ----
    void PlatineBtnClick(QAction* Sender);
    void EigenschftenClick(QAction* Sender);
    // Turns the whole board by the item's Tag: 0 right, 1 left, 2 by 180 degrees.
    void N1803Click(QAction* Sender);
    void UndoAnzBtnClick(QObject* Sender);
    void FuellenBtnClick();
    void BmpBtnClick();
    void BMRotateBtnClick();
    void sB_KonturBtnClick(QToolButton* Sender);
    void L_EditKeyDown(int Key);
    // Fills the extra-field names dialog's list for the object it is shown for.
    void DlgExtrafelderBeforeShow(TBauteil* Bauteil);
    void VerbindeEigenschaften();
    // ---- Notes and bill of materials ----
    void VerbindeAnmerkungen();
    // The board's notes window, with the main window's close handler.
    TEditorForm* Anmerkungsfenster(TPlatine* board);
    void Beschreibung1Click();
    void setzeAnmerkungenTitel(TPlatine* board);
    void TextEditorClose();
    void Stueckliste_erstellenClick();
    void Excelerzeugen1Click();
    // The notes window of the board shown, when the notes are wanted; every
    // other board's notes window is hidden.
    void AnmerkungenZeigen();
    // ---- Printing ----
    virtual void Drucken1Click();
    // ---- Internet ----
    virtual void InternetUpdate1Click();
    virtual void Info1Click();
    // The density value the update and news windows scale by.
    int UpdateDichte() const;
    // The splash, shown while the window is being created (without TITEL.BMP
    // it has no picture).
    std::unique_ptr<TInfoDlg> ZeigeSplash();
    void NewsCheck();
    // ---- Library and clipboard ----
    TBibo* LibSeite = nullptr;
    void ErzeugeLibSeite();
    void VerbindeBibliothek();
    void LibSeiteChange(TPlatine* Sender);
    void LibSeiteMyMouseMove(TPlatine* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void LibSeitePopupRequest(TPlatine* Sender);
    // Writes the shown page when the user changed it; a failure is
    // reported and leaves the file as it was.
    void LibSeiteSpeichern();
    void LibComboChange();
    void LibComboDropDown();
    void LibUpBtnClick();
    void LibDownBtnClick();
    void LibScrollBoxScroll();
    void Seiteumbenennen1Click(QAction* Sender);
    void neueRubrik1Click(QAction* Sender);
    void aktuelleRubriklschen1Click();
    void zurBibliothekhinzufgen1Click();
    void EigenschaftenClick();
    void Nachvornesetzen2Click();
    void Nachhintensetzen2Click();
    void Hhersetzen1Click();
    void Tiefersetzen1Click();
    void LibMenuPopup();
    void Bibliothek1Click();
    // The delete command's library side: the selected entry, after a question.
    void BibEintragLoeschen();
    void Kopieren1Click();
    void Ausschneiden1Click();
    void Einfgen1Click();
    void Duplizieren1Click();
    // ---- Object tree ----
    // Docks the object tree at the window's right edge, with the object menu.
    void ObjektlisteAndocken();
    bool ObjektbaumGezeigt() const;
    // The tree's entries of the object (and of a component's members), or
    // the whole tree when no single object changed.
    void ObjektlisteNachfuehren(TBauteil* Bauteil);
    // Ungrouping in the tree's list while it is shown, else at the top level.
    void GruppeAufheben();

    // ---- Board-layout editor ----
    // Hands the current board's layout layer to the layout editor and takes
    // the edited layer back when the user accepts it.
    virtual void BoardEditBtnClick();
    // The application's focus changes go to this window.
    void AnwendungsereignisseBinden();
    // The shared dialog's pin button, shown by the object dialogs for their
    // extra fields, says so in words.
    void ExtraKnopfBeschriften();
    // Ties the dialogs to the window; the start makes them after the
    // window's first picture, and each showing ties what is there.
    virtual void DialogeAnbinden();
    // The window's place and size from the settings' section `abschnitt`,
    // maximized unless they say otherwise.
    void FensterlageLaden(const QString& abschnitt);
    // The tool button of a mode in the tool panel.
    QToolButton* WerkzeugKnopf(TEditMode modus);
    // A button of a tool bar showing the bitmap of that image index.
    QToolButton* LeistenKnopf(QToolBar* bar, const char* name, int bild);
    // Frees every board and tab (the layout editor between two editings).
    void PlatinenFreigeben();

    // ---- View, rulers and tool windows ----
    void VerbindeAnsicht();
    void AnsichtLoetseite(bool aFlag);
    void AnsichtBMP(bool aFlag);
    void AnsichtPotentiale(bool Value);
    void LoetBtnClick();
    void LoetseiteClick();
    void DurchsichtBtnClick();
    void Durchsicht1Click();
    void RoentgenBtnClick();
    void RoentgenClick();
    void BitmapBtnClick();
    void N3DRendering1Click();
    void ShowPotentialBtnClick();
    void Potentiale1Click();
    void UmrissBtnClick();
    void UmrissClick();
    void FreiBtnMouseDown();
    void FreiBtnMouseUp();
    void Fontsgltten1Click();
    // Tag: 0 standard, 1 red, 2 green, 3 blue.
    void SelectSchema(int Tag);
    void ColorGridMouseUp(Qt::MouseButton Button);
    // Sender: PenShape or BrushShape.
    void BrushShapeMouseUp(QFrame* Sender);
    void Ansicht1Click();
    void Alleanzeigen1Click();
    // The rulers: their paint boxes, the direction each counts in.
    TLinealBox* HScalePaintBox = nullptr;
    TLinealBox* VScalePaintBox = nullptr;
    bool xLaufrichtung = false;
    bool yLaufrichtung = false;
    void VerbindeLineale();
    void HScalePaintBoxPaint();
    void VScalePaintBoxPaint();
    void HScalePaintBoxClick();
    void VScalePaintBoxClick();
    void LinealeZeichnen();
    void FormResize();
    void PlatineScrollboxScroll();
    // Pixels per millimetre at the current board's zoom.
    TLinealMass LinealMass();
    int MMZuPixel(int offset, double x);
    double PixelZuMM(int p, int q);
    double LinealSchritt(TLaengenmass unit, double b, double c);
    // The tool windows in their control bars.
    TToolform* ToolfensterErzeugen(QWidget* control, const QString& caption);
    void VerbindeToolfenster();
    void Werkzeugeanzeigen1Click();
    void ToolFensterClick(QAction* Sender);
    void ToolfensterClose(TToolform* Sender);
    void ArrangeControlbar(QToolBar* bar);
    void ControlBarDockDrop(QToolBar* bar);
    void aDialogShow(QObject* Sender);
    void aDialogClose(QObject* Sender);
    void aFormClose(QObject* Sender);
    void ToolPanelResize();
    // The first showing makes the tool windows; every showing places them.
    void ToolfensterAnlegen();
    void ToolfensterLaden();
    void ToolfensterAnordnen();
    void ToolfensterSpeichern();
    bool fToolfensterOrdnen = false;
    // Shared steps of the handlers above.
    // Runs tat after each resize of w.
    static void BeiGroesse(QWidget* w, std::function<void()> tat);
    void AnsichtVorbereiten(bool griffeWeg);
    void AnsichtZeigen(QToolButton* knopf, QAction* eintrag, bool an);
    void UmschaltenUeber(TElement<QToolButton> knopf, void (TForm1::*klick)());
    void FarbeSetzen(QFrame* shape, TColor farbe);
    void LinealMalen(TLinealBox* box, bool horizontal);
    // ---- Object assistant ----
    void Assistent1Click();
    void AutoBtBtnClick();
    // After OK: what the assistant made, pasted onto the current board.
    void AssistentEinfuegen();
    // ---- Texts and languages ----
    // The picture export dialog's filter, by the language.
    QString SaveExportDlgFilter;
    void VerbindeSprache();
    // The language dialog: the choice takes effect at the next start.
    void Sprache1Click();
    // Creation steps the viewer's window shares.
    void BaueLineallaeufer();
    // Opens the file named on the command line, else the one last edited.
    void StartdateiOeffnen();
    void LetztesProjektOeffnen();
    // A board layout named on the command line; false when this window
    // does not take one (after saying so).
    virtual bool StartlayoutOeffnen(const QString& FileName);
    void LadeCursor();
    void BaueBildliste();
    void MerkeEinpassung();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BaueMenues();
    void BaueLeisten();
    void BaueFlaeche();
    QAction* Eintrag(QMenu* menu, const char* name, const QString& caption, int image = -1);
    // An item of the command table with its caption.
    QAction* Eintrag(QMenu* menu, TElement<QAction> e, int image = -1)
    {
        return Eintrag(menu, e.Name, Caption(e), image);
    }
    // A submenu appended to the menu, known by its item.
    QMenu* UnterMenue(QMenu* menu, TElement<QAction> e);
    // Wires every row of the command table: handler, button, shortcut, hint.
    void BefehleVerbinden();
    QToolButton* Knopf(QWidget* parent, const char* name, const QString& hint, int tag = 0);
    void VerbindeBefehle();
    // Moves a board in the list only.
    void ListeUmstellen(int von, int nach);
    // Moves a board and its tab; the selected tab stays the current board's.
    void PlatineUmstellen(int von, int nach);
    void VerschiebePlatine(int von, int nach);
    void EntfernePlatinen();
    TPlatine* NeuesBrett();
    QString Fragetitel() const;
    // Keeps the current board fitted to the paint area through its resizes
    // until the board is zoomed otherwise.
    void BleibEingepasst();

public:
    // Shows or hides the board area and the rulers while a file is read.
    void ZeigeBrettflaeche(bool zeigen);

private:

    bool fErsteAnzeige = true;
    bool fWarGeclippt = false;
    QPointer<TPlatine> fEingepasst;
    double fEingepassterZoom = 0;
};

// The editor's main window while it exists.
inline TForm1* Form1 = nullptr;
