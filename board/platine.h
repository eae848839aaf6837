#pragma once
// TPlatine: one board of a project, at once the document (its objects, size,
// grid, views, print options, notes and undo snapshots) and the view that
// shows it. The board-layout layer TBoard and the library strip derive from
// it. A board lives without being shown: previews and tests create it bare.
#include "board/Geste.h"
#include "board/Raumindex.h"
#include "board/Werkzeug.h"
#include "objects/Ansicht.h"
#include "objects/AutoBauteil.h"
#include "objects/Bauteil.h"
#include "objects/BitmapUsage.h"
#include "objects/Filer.h"
#include "objects/Trenner.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Exceptions.h"
#include "platform/NeuZeichnen.h"
#include "platform/Streams.h"
#include "platform/Types.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class QMouseEvent;
class QTextEdit;
class QTimer;
class QTreeWidget;
class QWheelEvent;
class TDraht;
class TEditorForm;
class TFadenKreuz;
struct TKupferObjekte;
class TNetzStand;
class TGruppe;
class TLeiterbahn;
class TPlatine;
class TReader;
class TSelector;
class TSizer;
class TTempline;
class TWriter;

// b and, for a group, every member at any depth.
void JedesBauteil(TBauteil* b, const std::function<void(TBauteil*)>& f);

// The resize handle being dragged (declared with the handles).
enum TSizerRichtung : uint8_t;

// Board types. Only pt_UserBoard is current; the others come from old
// files, whose reading loads the standard layout of the type.
enum TPlatinenTyp : uint8_t {
    pt_Streifen254,
    pt_augen254,
    pt_ohne,
    pt_Streifen508,
    pt_augen508,
    pt_Streifen254Kontakt,
    pt_augen254Kontakt,
    pt_Streifen508Kontakt,
    pt_Telekom,
    pt_StreifenDIN617,
    pt_AugenDIN617,
    pt_StreifenDIN612,
    pt_AugenDIN612,
    pt_SubD25,
    pt_SubD9_15,
    pt_AugenDIN612_64pol,
    pt_Streifen254KontaktTrenner,
    pt_BP670,
    pt_IC_klein,
    pt_BP823,
    pt_612_B,
    pt_UserBoard,
};
constexpr int PlatinenTypCount = 22;

enum TEditParam : uint8_t { paStiftBreite, paStiftFarbe, paFuellen, paBrushFarbe };

enum TScrollDirection : uint8_t { sdNone, sdOben, sdUnten, sdLinks, sdRechts };

// The newest block version this program reads (thousandths): its own 4,07
// and 0,6 beyond.
constexpr int32_t NeuesteLesbareVersion = 4670;

// Whether the program's clipboard holds a copy: paste is offered then.
inline bool AblageGefuellt = false;

// The snap step of the mouse routines, board units.
inline double SnapStep = 254;
// Whether a board is the one the user works on; only that board's unit sets
// the snap step. Unset (no main window yet): every board is.
inline std::function<bool(const TPlatine& board)> IstAktuellePlatine;
// The loading window while it exists: its caption and its bar (0..100).
inline std::function<void(const QString& caption, int percent)> LadenAnzeigen;
// The program's registered mouse pointers by number (1 to 16), which the
// program start provides; without it every number shows the default pointer.
inline std::function<QCursor(int Nr)> RegistrierterZeiger;
QCursor Mauszeiger(int nr);

// A block written by a newer program. Readers refuse it before anything
// of it is taken; the project loader then reports it (VersionsKonflikt).
class EVersionsKonflikt : public EReadError {
public:
    explicit EVersionsKonflikt(const QString& version);
    QString Version;
};

// One undo snapshot: the board block and the fill bitmaps it names.
struct TSchnappschuss {
    TBackupStream Stream;
    TFillBitmapTable Bitmaps;
    // Where the object records lie in Stream: before the count, where each
    // record starts, and after the last.
    std::vector<int64_t> Grenzen;
    // A step of some objects only: Stream holds no layout layer and, of the
    // records, only those of the objects the step changed, which lay at Alt
    // in the list of Anzahl objects before it; the objects that took their
    // place lie at Neu after it and, with Behalten, so does every object
    // from that position on (a light step, taken before objects were only
    // appended). The other objects and the layer are those of the board
    // the step is undone on.
    bool Teil = false;
    std::vector<size_t> Alt, Neu;
    size_t Anzahl = 0;
    std::optional<size_t> Behalten;
    // The layout layer's name: a step back to another layer brings its name.
    QString LayoutName;
};
using TSchnappschussListe = std::vector<std::unique_ptr<TSchnappschuss>>;

// Where a board's list holds what shows text variables: the texts, and the
// groups that fill their members' labels (ascending positions).
struct TTextTraeger {
    std::vector<uint32_t> Texte;
    std::vector<uint32_t> Gruppen;
};

class TPlatine : public QWidget, public TBtVorschau, public TNeuzeichnenZiel {
    Q_OBJECT
    // The rows of the edit modes call the mouse handlers of their modes.
    friend struct TWerkzeugTabelle;

public:
    using TNotifyEvent = std::function<void(TPlatine* Sender)>;
    using TMouseMoveEvent = std::function<void(TPlatine* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
    // Bauteil: the one object that changed, or null when the list did.
    using TListChangeEvent = std::function<void(TPlatine* Sender, TBauteil* Bauteil)>;

    explicit TPlatine(QWidget* aOwner = nullptr);
    ~TPlatine() override;

    // "TPlatine", or the descendant's class name.
    const QString& ClassName() const { return fClassName; }
    // Only an exact TPlatine owns a layout layer and numbers components.
    bool IstExaktPlatine() const { return fIstExaktPlatine; }

    // Every redraw request of the board comes here: the area is drawn anew
    // at the next paint, even where an overlay asked only for its picture
    // to be shown there. The whole view without an area.
    void Neuzeichnen(const QRegion& bereich) override;
    void Neuzeichnen();

protected:
    // Not to be asked for from outside: a request that bypassed the board
    // could be taken for a mere showing of its picture.
    using QWidget::update;

private:
    QTimer* ScrollTimer = nullptr;
    bool fUmrissModus = false;
    std::unique_ptr<TSizer> Sizer;
    QString alt1;
    QString alt2;

protected:
    TPlatinenTyp fPlatinenTyp = pt_UserBoard;
    TEditMode fEditMode = emZoom;
    bool HastePotentiale = false;

public:
    bool BohrungGefangen = false;
    bool HasteFreieBereiche = false;
    // Carries the board's extra fields; never drawn.
    std::unique_ptr<TGruppe> ExtrafelderBauteil;
    TNotifyEvent OnMyClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnPopupRequest;
    TNotifyEvent OnModeChange;
    TMouseMoveEvent OnMyMouseMove;
    TNotifyEvent OnClipMaus;
    TNotifyEvent OnClipMausAus;
    TNotifyEvent OnBtMarkieren;
    TListChangeEvent OnBtListChange;
    TNotifyEvent OnEinheitChange;
    int32_t Hoehe = 10000;
    int32_t Breite = 16000;
    int32_t AktStiftBreite = 0;
    double fZoom = 3.0;
    bool AktFuellenFlag = true;
    bool RasterFang = false;
    bool WillsteAutoScroll = false;
    bool geaendert = false;
    TEditMode AltEditMode = emStandard;
    // Drawing order: first drawn first.
    std::vector<std::unique_ptr<TBauteil>> BauteilListe;
    TBauteil* AktBauteil = nullptr;
    TBauteil* ZuletztMarkiertesBauteil = nullptr;
    TBauteil* AuswahlBauteil = nullptr;
    TPoint ooffset;
    TScrollDirection AutoScrollDirection = sdNone;
    TColor AktStiftFarbe = 0;
    TColor AktBrushFarbe = 0;
    TColor AktPotentialFarbe = clSilver;
    QString AktBauteilName;
    TAblageStream* AblageStream = nullptr;  // the main window's, not owned
    TTempStream* TempStream = nullptr;      // the main window's, not owned
    // Oldest first.
    TSchnappschussListe Undoliste;
    TSchnappschussListe RedoListe;
    QString xBeschreibung;  // the name as a file header held it (at most 40 characters)
    QString BeschreibungW;
    QString InfoString1;
    QString InfoString2;
    TBrush AktBrush;
    TPen AktPen;
    bool SollDurchscheinen = false;
    // While the board paints, the overlays it draws again go to the screen
    // with the rest of its picture.
    bool MaltGerade = false;
    // Where the board's picture is only to be shown until the next paint,
    // unless a redraw was asked for there.
    QRegion NurZeigen;
    TPoint RasterOffset;
    TPoint LochUrsprung{0, 127};
    TPoint MMUrsprung;
    QString DruckCaption;
    TEditorForm* TextEditor = nullptr;
    std::unique_ptr<TPlatine> aBoard;  // the layout layer, exact TPlatine only
    double aktBohrDM = 3.0;
    double AktAugeDM = 2.0;
    double AktLeiterbahnDM = 2.0;
    std::vector<std::unique_ptr<TBauteil>> SplittedElements;
    QString Projekt;
    std::unique_ptr<TFadenKreuz> Fadenkreuz;
    bool CursorIsClipped = false;
    TBitmapUsageList BitmapUsage;
    std::vector<TBauteil*> Kupfer;
    // In order of selecting.
    std::vector<TBauteil*> SelectedObjects;
    TDraht* KnotenDraht = nullptr;
    TPoint* KnotenPunkt = nullptr;
    Extended Rastermass = 2.54L;
    Extended mmRastermass = 0.1L;
    Extended inchRastermass = 0.254L;
    bool NoMouseMove = false;
    // The view in force: the screen view, or the print view being printed.
    TAnsicht* Ansicht = &Bildschirmansicht;
    int32_t po_NumPrintAnsichten = 1;
    bool po_NurEinBlatt = false;
    bool po_Schnittmarken = true;
    bool po_Querformat = false;
    bool po_Daten = true;
    int32_t po_BlattNr = 1;
    std::array<TAnsicht, 10> PrintAnsicht;
    TAnsicht Bildschirmansicht;
    bool DblClickFlag = false;
    int32_t AutoCount = 0;
    // The notes as the rich-text editor stores them (RTF bytes, kept as read).
    QByteArray Anmerkungen;

    // ---- Notes and bill of materials ----
    // The notes window, made at its first use; while it exists, the notes
    // follow its text.
    TEditorForm* Notizfenster();
    // Appends the bill of materials, or the order list when Kurz, to RE.
    void ErstelleSList(QTextEdit* RE, bool Kurz);
    // Inserts the list the window's Tag names at its cursor, through the clipboard.
    void SListRequest(TEditorForm* Sender);
    // The parts table on the clipboard and in a spreadsheet program.
    void ExcelRequest();
    // The parts table's lines, header first (tab-separated).
    QStringList ExcelTabelle();
    // The spreadsheet hand-over files this program left in the temporary
    // folder that are older than a day go; called at start.
    static void AlteTabellenEntfernen();

    // The paint box's own drawing of the screen picture; the library strip
    // replaces it.
    virtual void Paint();

    // ---- Virtual operations, in their fixed order ----
    virtual void ZeichnePlatine(TCanvas* aCanvas, bool DruckFlag);
    virtual void setzeMasstab(TCanvas* aCanvas);
    virtual void OnPaste(TStream& aStream);
    virtual void OnDelete();
    // Reads one block and appends its objects to those already there.
    virtual void ReadFromStream(TReader& R, bool einloeten);
    virtual void ZeichneBauteile(TCanvas* aCanvas);
    virtual void Backup();
    // The step before a new object joins the end of the list and nothing
    // else changes: a light step, and the index files the object on its own.
    virtual void BackupVorNeuemObjekt();
    // The snapshot of such a step, to be taken by SchrittAnhaengen once the
    // objects are there.
    std::unique_ptr<TSchnappschuss> LeichterSchritt();
    // A step for a change that may not come: the snapshot taken before it
    // becomes an undo step only when the board now differs from it.
    void BackupWennGeaendert(std::unique_ptr<TSchnappschuss> vorher);
    // The step before a change of these objects only, which keep their
    // places in the list; a member stands for the group that holds it.
    void BackupVon(const std::vector<TBauteil*>& objekte);
    // The snapshot of such a step, to be taken as one by SchrittAnhaengen
    // or BackupWennGeaendert.
    std::unique_ptr<TSchnappschuss> Teilschritt(const std::vector<TBauteil*>& objekte);
    // Takes such a step once its objects moved between the list and the
    // lists of groups: the objects at the top of the list it records after
    // the change are those of oben still there.
    void UmbauAnhaengen(std::unique_ptr<TSchnappschuss> s, const std::vector<const TBauteil*>& oben);
    // Runs the change of these objects as one step to undo: none when it
    // changed nothing or took a step of its own.
    void AlsEinSchritt(const std::vector<TBauteil*>& objekte, const std::function<void()>& aenderung);
    virtual void UpdateSizer();

    // ---- Properties ----
    double Zoom() const { return fZoom; }
    void SetZoom(double z);
    bool UmrissModus() const { return fUmrissModus; }
    void SetUmrissModus(bool Value);
    TPlatinenTyp PlatinenTyp() const { return fPlatinenTyp; }
    void SetPlatinenTyp(TPlatinenTyp aTyp);
    TLaengenmass GetEinheit() const;
    void SetEinheit(TLaengenmass Value);
    TEditMode EditMode() const { return fEditMode; }
    // Every change of mode ends the running gesture first.
    void SetEditMode(TEditMode aMode);

    // ---- The running gesture ----
    // The running gesture of kind G, or null.
    template <class G>
    G* Laufend()
    {
        return std::get_if<G>(&fGeste);
    }
    // A gesture of kind G in place of the one held.
    template <class G>
    G& Beginne()
    {
        GesteVerwerfen();
        return fGeste.emplace<G>();
    }
    // Whether a gesture runs.
    bool GesteLaeuft() const { return !std::holds_alternative<std::monostate>(fGeste); }
    // Ends the running gesture: what it was drawing goes, its overlays go,
    // a drag stops where it is and the pointer is free.
    void GesteBeenden();
    // Only what the gesture slot holds goes.
    void GesteVerwerfen();
    // The circle or track being drawn, or null.
    TBauteil* ImBau() const;
    // What the paste that follows the mouse added; empty when none does.
    const std::vector<TBauteil*>& EingefuegteBauteile() const;
    // A drag, or a drawing whose free end follows the mouse.
    bool ZiehenFlag() const;
    // The vertex that follows the mouse, or null.
    TPoint* ChangePoint() const;
    // The rubber band, or null.
    TSelector* Selektor() const;
    // The line being drawn (also a two-pole component's), or null.
    TLinienGeste* LinienGeste();
    const TLinienGeste* LinienGeste() const;
    // The rubber line of the line being drawn, or null.
    TTempline* TempLine() const;
    // The two-pole component being placed or drawn on, or null.
    TBauteil* AktZweipol() const;
    // The selection being dragged (also a paste), or null.
    TVerschiebenGeste* Verschiebung();
    // A strip cut's edge being dragged, and which one.
    bool TrennerZiehenFlag() const { return std::holds_alternative<TTrennerGeste>(fGeste); }
    TZiehRichtung TrennerZiehRichtung() const;

    // The canvas of the control: the view draws through it, and mappings,
    // hit tests and invalidation are computed on it.
    TCanvas* Canvas() override;

    // ---- Object list ----
    void deleteBauteil(TBauteil* Bt);
    void deleteAll();
    void GetBtListe(std::vector<TBauteil*>& Liste, TBauteilTyp BtTyp);
    // Only of the objects that may reach Bereich (board units).
    void GetBtListe(std::vector<TBauteil*>& Liste, TBauteilTyp BtTyp, const TRect& Bereich);
    bool NameIstBelegt(const QString& aName);
    void Invalidate(const std::vector<TBauteil*>& aList);
    // Drawn again, their shapes as they were (a new colour, say).
    void Auffrischen(const std::vector<TBauteil*>& aList);
    // Fills the tree with the visible objects, the last first, groups with
    // their members; Text gives an entry's text (empty: the standard one).
    void getTreeNodes(QTreeWidget* Tree, QString (*Text)(TBauteil*) = nullptr);

    // ---- Spatial index ----
    // Objects moved, turned, changed size, order, side or members where the
    // list does not show it: the index is built again at its next use.
    void ObjekteGeaendert()
    {
        ++fObjektStand;
        if (aBoard)
            aBoard->ObjekteGeaendert();
    }
    // The objects whose rectangles may reach r (board units), in list
    // order; the callers test them exactly.
    std::vector<TBauteil*> ObjekteIn(const TRect& r);
    // Those whose extent (click rectangle and solder points) meets r, in
    // list order: what a paint of r draws, measured once by the index.
    std::vector<TBauteil*> ObjekteAuf(const TRect& r);
    // The same for canvas pixels under the canvas's current mapping.
    std::vector<TBauteil*> ObjekteInPixeln(const TRect& geraet);
    // The board units a rectangle of the view's pixels may reach.
    TRect PixelBereich(const TRect& geraet);
    // The topmost object under a canvas pixel, else the one hit nearest to
    // it within a few pixels, so a thin line at any zoom can be clicked;
    // *getroffen becomes the pixel it was hit at. The standard mode's hit.
    TBauteil* ObjektUnter(TPoint p, TPoint* getroffen = nullptr);
    // One object may have moved or changed its shape: the index looks at it
    // again at its next use, and so do the nets.
    void ObjektGeaendert(const TBauteil* b);
    // The same for all a gesture of the mouse can reshape.
    void GezogenesGeaendert();
    const TRaumIndex& RaumIndex() const { return fRaumIndex; }
    QStringList GetExtraFelderNames();

    // ---- Numbering, text variables, solder points ----
    int32_t FreieBauteilKennung(const QString& aString);
    void SetzeBtKennung(TGruppe* Sender);
    void BauteileNumerieren();
    void SetTextLabel(TCanvas* aCanvas);
    // The texts show what they show when it changes, never filled while
    // painting: all of them, those of one object that arrived or changed,
    // and those that show the clock once its shown second or day moved on
    // (only they are drawn again).
    void TextVariablenFuellen();
    // All of them, measured on aCanvas (none: left as they were measured).
    void TextVariablenFuellen(TCanvas* aCanvas);
    void TexteFuellen(TBauteil& b);
    void UhrWeiter();
    // The board's name, which its texts show.
    void SetzeBordName(const QString& name);
    void SetzeBauteilLoetstellenDM(TBauteil* Bt, bool KupferNeuBerechnen);

    // ---- Board block ----
    // grenzen, when given, receives where the object records lie (see TSchnappschuss).
    void WriteToStream(TWriter& W, bool nurMarkierte, std::vector<int64_t>* grenzen = nullptr);
    // The block with the given objects only, and without the layout layer
    // unless mitLage.
    void SchreibeBlock(TWriter& W, const std::vector<TBauteil*>& objekte, std::vector<int64_t>* grenzen,
                       bool mitLage);
    // The message of a file newer than the program, naming the file first
    // when it is given.
    static void VersionsKonflikt(const QString& version, const QString& datei = QString());
    // Loads the standard layout of the board's type into the layout layer.
    void LadePlatine20();
    // What follows every read: solder points, text variables, events, unit.
    // texte: the positions of every text in the list, where the reader
    // knows them and filled the groups' labels as it read them; otherwise
    // the list is walked once for both.
    void NachDemLesen(const std::vector<uint32_t>* texte = nullptr);
    // What follows taking over the content of a board that was read aside,
    // its texts filled as it was read: solder points, events, unit.
    void NachDemUebernehmen();
    // Exchanges the document with another board of the same class (a board
    // read aside takes the place of this one's content).
    void InhaltTauschen(TPlatine& other);
    // Reads a board block aside, into a board of this one's class, and takes
    // its objects and values (the layer's too) only once the whole block was
    // read: a read that fails throws and leaves this board as it was. The
    // names, the undo lists and, unless the block holds them, the notes stay.
    void BlockUebernehmen(TReader& R);

    // ---- Undo ----
    void Undo();
    void Redo();
    bool KannsteUndo() const { return !Undoliste.empty(); }
    // The board as a snapshot block; the result names the fill bitmaps the
    // block refers to and must stay with it.
    TFillBitmapTable BackupTo(TStream& aStream, std::vector<int64_t>* grenzen = nullptr);
    void RestoreFrom(TStream& aStream, const TFillBitmapTable& Bitmaps);
    void BackupListeLeeren(TSchnappschussListe& L, int von, int bis);

    // ---- Mapping and zoom ----
    TPoint BildSchirmPos(TPoint p);
    TPoint PixelPos(TPoint p) override;
    TPoint PlatinenPos(TPoint p) override;
    void ZoomAll();
    void ZoomReal();
    void ZoomObjects(bool nurMarkierte);
    void ZoomPlusMinus(TPoint p, bool Flag);
    void ZoomPlus(TPoint p);

    // ---- Painting and printing ----
    void zeichneNurBauteiltyp(TCanvas* aCanvas, TBauteilTyp Typ);
    void zeichneListe(TCanvas* aCanvas, const std::vector<TBauteil*>& aList);
    void ZeichneLoetstellen(TCanvas* aCanvas, const TRect& Ausschnitt);
    void ZeichneBasismaterial(TCanvas* aCanvas, bool DruckFlag);
    void setzeFarben(TCanvas* aCanvas);
    void ResetFarben(TCanvas* aCanvas);
    TRect ClipR() const;
    void ClipEin();
    void ClipAus();
    void DruckePlatine(TCanvas* aCanvas);
    void DruckeInfos(TCanvas* aCanvas, const TRect& altClipRect);
    void DruckeLineale(TCanvas* aCanvas, const TRect& altClipRect);

    // ---- Selection, handles, copper ----
    void BtMarkieren(TBauteil* bt, bool aStatus, bool DoPaint);
    // neuZeichnen false: the objects were never shown as they are marked
    // (just read), so nothing is to be drawn again for them.
    void AllesMarkieren(bool aStatus, bool neuZeichnen = true);
    void KillSizer();
    bool BerechneKupfer();
    // The same from lists gathered already.
    bool BerechneKupfer(const TKupferObjekte& o);
    void SammleKupferObjekte(TKupferObjekte& o);
    void setzeTestMasstab(TCanvas* aCanvas);

    // ---- Copper pieces, continuity test, nets and free areas ----
    // The mapping every region of these analyses is built at: the board's
    // own at zoom 10, whatever the view shows. The live zoom stays as it is.
    GdiMapping TestMasstab();
    // The view's mapping at a zoom of choice.
    void MasstabSetzen(GdiMapping& m, double zoom);
    // The mapping of the board seen in the given view.
    void Masstab(GdiMapping& m, double zoom, const TAnsicht& sicht);
    // Called on the layer: replaces each straight track that a separator
    // crosses completely by the pieces on either side.
    void TrennerEinflechten(std::vector<TBauteil*>& Kupferliste, const std::vector<TBauteil*>& TrennerListe,
                            std::vector<std::unique_ptr<TBauteil>>& SplitListe);
    bool KupferGeaendert(const std::vector<TBauteil*>& AltKupfer, const std::vector<TBauteil*>& NeuKupfer,
                         const std::vector<std::unique_ptr<TBauteil>>& NeuSplit,
                         const std::vector<std::unique_ptr<TBauteil>>& AltSplit);
    // Forgets the copper pieces before the layer's objects go (a read, an
    // undo, the layer taken by the layout editor).
    void KupferVergessen();
    // The next computation of the nets starts from nothing.
    void NetzeVergessen();
    // How often the nets were worked out from nothing.
    int GanzeNetzrechnungen() const { return fGanzeNetzrechnungen; }
    // How often the nets were worked out, in part or whole.
    int Netzrechnungen() const { return fNetzrechnungen; }
    // Clears the marks of the copper entries that the list neu drops.
    void AusDemKupfer(const std::vector<TBauteil*>& neu);
    // The board's wires, fixed wires, leads, pins and solder joints.
    std::vector<TBauteil*> DrahtListe();
    // The test mode's press; the other buttons only clear the marks.
    void EditTesten(int mx, int my, Qt::MouseButton mb);
    void LoescheTestSpannung();
    // w: the board's DrahtListe.
    void TestSpannungLoeschen(const std::vector<TBauteil*>& w);
    void FindeVerbundeneElemente(TPoint p, const std::vector<TBauteil*>& Kupferliste);
    void SetzePotentiale();
    void LoeschePotentiale();
    void FreieBereiche();
    void setzeFreieBereiche(const std::vector<TBauteil*>& aList);
    void BelegeVerbundeneRegions(TBauteil* K, const std::vector<TBauteil*>& aList);
    void LoescheFreieBereiche();
    bool HatPotentiale() const { return HastePotentiale; }

    // ---- Snapping and auto-scroll ----
    // p in pixels of the unscrolled picture; the result is a board point,
    // on the first drill hole of the snap list under p, in the order of the
    // board's and then its layer's lists, else on the grid of step Raster
    // about LochUrsprung (unsnapped when WillsteRastern is false).
    TPoint mmgerastert(TPoint p, bool WillsteRastern, double Raster);
    // The snap list is to hold the drill holes of the board and its layer
    // as they are at the first snap that needs it: holes made after that
    // wait for the next call.
    void FangListeVormerken();
    // No snapping to drill holes until the list is asked for again.
    void FangListeVergessen();
    // The lattice point for turning the whole board (board units).
    TPoint RasterPunkt(TPoint p);
    // Sets AutoScrollDirection from the pointer; the end of every mouse move.
    void AutoScrollPruefen();
    // One tick of the scroll timer.
    void AutoScrollSchritt(QObject* Sender);
    QTimer* AutoScrollTimer() const { return ScrollTimer; }

    // ---- Resize handles and XOR overlays ----
    // The union of the point rectangles of the selection (or of all objects).
    TRect PunktRectAuswahl(bool nurMarkierte);
    // The union of the click rectangles of the selection (or of all objects).
    TRect MaxRect(bool nurMarkierteFlag);
    // One resize step: the selection follows the handles' new size.
    void SizerAnwenden();
    void ErzeugeFadenkreuz();
    // The resize handles while they are shown.
    TSizer* Griffe() const { return Sizer.get(); }

    // ---- Rotation, mirroring, side change and fill bitmaps ----
    // Turns the selection by an angle in degrees, as the user sees it.
    void rotieren(double Grad);
    // The centre of turning and mirroring the selection.
    TPoint findeRotationsPunkt();
    // Whether every object keeps its stored points in the coordinate range
    // after the change, tried on a copy of each.
    static bool BleibenImBereich(const std::vector<TBauteil*>& objekte, const std::function<void(TBauteil&)>& change);
    // The same for the selection, with a beep when not.
    bool AuswahlAenderbar(const std::function<void(TBauteil&)>& change);
    void AuswahlSpiegeln(bool Horz);
    // No snapshot and no repaint: the callers take care of both.
    void AuswahlAufAndereSeiteSetzen();
    // Turns the whole board with its layer: 0 by -90 degrees, 1 by +90, 2 by 180.
    void Drehen(int Richtung);
    void LoadFuellBitmap(const QString& F);
    // A quarter turn of the selection's fill bitmaps.
    void RotateFuellBitmap();

    // ---- Mouse dispatch ----
    // X, Y: pixels of the unscrolled picture. The library strip replaces
    // the press and the move.
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // MousePos: pixels of the unscrolled picture.
    void MouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, TPoint MousePos, bool& Handled);
    // The properties of the selection: one object's own dialog, or the
    // panel of what several objects share; the press that follows is swallowed.
    void DblClick();
    // The pointer and the hover texts of the standard mode.
    void DoCursor(int mx, int my, Qt::KeyboardModifiers Shift);
    void setzeInfoStrings();
    // Confines the pointer to the visible part of the board, and releases it.
    void ClipMaus();
    void ClipMausAus();
    // The part of the control the view shows, in the control's pixels.
    TRect SichtbarerBereich() const;
    // The current pen and fill settings applied to the selection.
    void ParamChange(TEditParam Param);
    // The registered pointer DoCursor chose last (0: the default one).
    int ZeigerNr() const { return fZeigerNr; }

    // ---- Property dialogs ----
    // The object's own dialog; true on OK.
    bool DoBauteilEigenschaften(TBauteil* BT);
    // At most one object selected, or several that share a property.
    bool KannsteEigenschaften();
    // The panel of the properties the selected objects share, applied to
    // every one of them on OK; false when they share none.
    bool MehrfachEigenschaften();

    // ---- Drawing modes ----
    void editDraht(int mx, int my, Qt::MouseButton mb);
    void EditLine(int mx, int my, Qt::MouseButton mb);
    void editKreis(int mx, int my, Qt::MouseButton mb);
    void RectMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void EditText(int mx, int my, Qt::MouseButton mb);
    void EditTrenner(int mx, int my, Qt::MouseButton mb);
    void TrennenMouseMove(TPoint mp);

    // ---- Selection, moving and arranging ----
    // The standard mode's press; mx, my in pixels of the unscrolled picture.
    void EditStandard(int mx, int my, Qt::MouseButton mb, Qt::KeyboardModifiers Shift);
    // One drag step of the selection (standard and paste modes).
    void Verschieben(int mx, int my, Qt::KeyboardModifiers Shift);
    // The end of a drag or paste: the left button drops, the right one
    // cancels a paste.
    void VerschiebenEnde(int mx, int my, Qt::KeyboardModifiers Shift, Qt::MouseButton mb);
    // Auswahl: the rubber band in canvas pixels.
    void AuswahlMarkieren(TRect Auswahl, Qt::KeyboardModifiers Shift);
    int AnzahlMarkierte() const;
    // The arrow keys; Fine moves by one board unit.
    void MoveSelectedComponents(TScrollDirection Dir, bool Fine);
    void btBringToFront(std::vector<std::unique_ptr<TBauteil>>& aList);
    void btSendToBack(std::vector<std::unique_ptr<TBauteil>>& aList);
    void btUpDown(bool Up);
    // False, with a message, when the group would nest deeper than groups may.
    bool OnGruppieren(bool alsBauteil, std::vector<std::unique_ptr<TBauteil>>& aList);
    // Whether the selected objects of aList, put into ziel (a list of the
    // board) with `ebenen` new groups around them, nest no deeper than
    // groups may; says so when not.
    bool SchachtelnErlaubt(std::vector<std::unique_ptr<TBauteil>>& ziel, std::vector<std::unique_ptr<TBauteil>>& aList,
                           int ebenen);
    // Dissolves the first selected group of the list.
    void OnGruppeAufheben(std::vector<std::unique_ptr<TBauteil>>& aList);
    bool KannsteGruppieren() const;
    bool kannsteKonturZuweisen() const;
    bool kannsteBMPRotieren() const;
    bool BauteileAusMengeGewaehlt(TBauteilMenge M) const;
    bool kannsteAufheben(bool BauteilFlag) const;
    bool kannsteZurBibo() const;
    bool kannsteBauteilDefinieren() const;
    bool KannsteFreiRotieren() const;

    // ---- Clipboard and paste ----
    // The selection as a block in the stream; the clipboard stream also
    // notes the side shown and whether an exact board copied it.
    void OnKopieren(TMemoryStream& aStream);
    // A library entry from the scratch stream, hung at the mouse with its
    // turning point on the grid.
    void PasteFromLib(TStream& aStream);
    // A two-pole component from a stream, placed lead by lead.
    void AddZweipol(TStream& aStream);
    // Moves the object so that its point c lies on the grid, as far as the
    // coordinate range lets it.
    void AufsRaster(TBauteil& b, TPoint c);
    // Moves the object by d, or as far towards it as the coordinate range lets it.
    static void VerschiebenImBereich(TBauteil& b, TPoint d);

    // ---- Placement modes ----
    // mx, my: pixels of the unscrolled picture.
    void EditAnschluss(int mx, int my, Qt::MouseButton mb);
    void EditZweipol(int mx, int my, Qt::MouseButton mb);
    // Every move while a two-pole component is placed.
    void ZweipolZiehen(int x, int y);
    void ZweipolAbschliessen(int mx, int my);
    // What a tool's own handler needs beside the board's public state: a
    // pixel snapped to the grid, and the way back to the standard mode.
    TPoint Gerastert(int X, int Y);
    void ModusVerlassen();
    void EditPin(int mx, int my, Qt::MouseButton mb);
    void EditPotential(int mx, int my, Qt::MouseButton mb);
    void EditVerloetung(int mx, int my, Qt::MouseButton mb);
    void EditBohren(int mx, int my, Qt::MouseButton mb);
    void EditAuge(int mx, int my, Qt::MouseButton mb);
    void EditBohrAuge(int mx, int my, Qt::MouseButton mb);
    void EditLeiterbahn(int mx, int my, Qt::MouseButton mb);
    // Every move while a track is drawn.
    void LeiterbahnZiehen(int x, int y);
    // The object the hole, pad and net-marker modes copy; the board owns it
    // and frees it when the mode is left.
    void SetzeVorlage(std::unique_ptr<TBauteil> b);
    // A fresh template of the mode in force, as its tool makes it.
    TBauteil& NeueVorlage();
    void VorlageFreigeben();

protected:
    void paintEvent(QPaintEvent* event) override;
    // ---- Selection, moving and arranging ----
    void focusOutEvent(QFocusEvent* event) override;
    // ---- Mouse dispatch ----
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    // Descendants name themselves; the constructor needs to know the class.
    TPlatine(QWidget* aOwner, const QString& className);
    // The picture the control draws into takes the size of its visible part.
    void BildAnpassen();
    // The leads at a two-pole component's first and second connection point.
    std::pair<TDraht*, TDraht*> ZweipolLeitungen(TGruppe& g);

private:
    void Markieren(TBauteil* bt);
    void VergissBaum(TBauteil* bt);
    void Binde(TBauteil* bt, bool mitGliedern);
    void BindeGlieder(TGruppe& g);
    // SetTextLabel for the texts at the given positions of the list.
    void FuelleTextVariablen(TCanvas* aCanvas, const std::vector<uint32_t>& texte);
    // The board's variables and their contents now.
    std::vector<std::pair<QString, QString>> TextVariablen() const;
    // texte receives the positions of the texts read; the groups read
    // fill their labels at once, while they are at hand.
    void LeseObjekte(TReader& R, bool einloeten, int32_t count, std::vector<uint32_t>& texte);
    TTextTraeger TextTraegerSuchen() const;
    // The texts and groups named, and the layer's groups.
    void FuelleTexte(TCanvas* aCanvas, const TTextTraeger& traeger);
    void LesenMelden();
    void LeseAbschnitte(TReader& R, bool einloeten, int32_t version, bool altesFormat);
    std::unique_ptr<TSchnappschuss> Schnappschuss();
    // The records at the given positions of the list, and what surrounds
    // them but the layer: a step of those objects, left where they are.
    std::unique_ptr<TSchnappschuss> Teilschnappschuss(std::vector<size_t> orte);
    // Where the objects lie in the list, or the groups that hold them:
    // ascending, each once.
    std::vector<size_t> Orte(const std::vector<TBauteil*>& objekte);
    virtual void SchrittAnhaengen(std::unique_ptr<TSchnappschuss> s);
    void Wiederherstellen(TSchnappschussListe& quelle, TSchnappschussListe& ziel);
    // Reads a step of some objects aside and only then takes it in; returns
    // the step back to the board as it was. rechtecke receives what the
    // objects that went and came covered.
    std::unique_ptr<TSchnappschuss> TeilWiederherstellen(TSchnappschuss& s, std::vector<TRect>& rechtecke);
    // RestoreFrom; abwaehlen: what the read selects is deselected before the
    // zoom is set, as it was never shown selected.
    void Zuruecklesen(TStream& aStream, const TFillBitmapTable& Bitmaps, bool abwaehlen);
    // The objects and the values a board block holds, exchanged with
    // another board's; NeuBinden then ties each board's objects to it.
    void BlockTauschen(TPlatine& other);
    // The values of the block around its objects and the layer, exchanged.
    void RahmenTauschen(TPlatine& other);
    void NeuBinden();
    // ---- Resize handles and XOR overlays ----
    std::vector<TBauteil*> AuswahlOderAlle(bool nurMarkierte);
    // The XOR overlays drawn again where a repaint just covered them.
    void OverlaysVerbergen(bool& linie, bool& kreuz);
    void OverlaysZeigen(bool linie, bool kreuz);
    // The object whose rubber drawing the picture holds: the one being
    // drawn or the one whose vertex is in hand; null when none.
    TBauteil* Gummi();
    // After the rubber drawing of an object was drawn or taken away: the
    // screen shows where it was and where it is now.
    void GummiZeigen(TBauteil& b);
    // What the rubber drawing covered when it was last shown, board units.
    TRect fGummiFlaeche{};
    // Where a redraw was asked for since the last paint.
    QRegion fNeuAngefragt;

    // ---- Rotation, mirroring, side change and fill bitmaps ----
    double SichtWinkel(double Grad) const;
    // ---- Selection, moving and arranging ----
    void GriffFassen(int mx, int my, TSizerRichtung richtung);
    void BandBeginnen(int mx, int my);
    void ZiehenBeginnen(int mx, int my);
    void AusgewaehltesFassen(TBauteil* b, int mx, int my, Qt::MouseButton mb, Qt::KeyboardModifiers Shift);
    void EndeAufnehmen(TEditMode mode, TBauteil* zweipol);
    void Absetzen();
    void EinfuegenVerwerfen();
    void StandardLoslassen(Qt::KeyboardModifiers Shift, int X, int Y);
    // ---- Placement modes ----
    void AutomatischBenennen(TBauteil& b);
    void NeuerAnschluss(int mx, int my);
    void AnschlussAufnehmen(int mx, int my);
    void ZweipolLeitungLoesen(TGruppe& g, TDraht& L);
    void AnschlussZurueck(TDraht& L, int mx, int my);
    void AnschlussBiegen(TDraht& L, TPoint v);
    void AnschlussFertig(TDraht& L, int mx, int my);
    void ZweipolAnsetzen(int mx, int my);
    void ZweipolVerwerfen();
    void ZweipolZurueck(int mx, int my);
    TBauteil& AktVorlage();
    bool PlatzierDruck(Qt::MouseButton mb);
    // ---- Clipboard and paste ----
    // False when the copy would leave the coordinate range on this side;
    // the caller takes out what was added then.
    bool EinfuegungLesen(TStream& aStream);
    // Reads the block after the snapshot it returns, the selection given up
    // first when abwaehlen. A block that cannot be read whole, or would leave
    // the coordinate range, is taken out again and the selection is as it
    // was: the read error is thrown, or no snapshot returned.
    std::unique_ptr<TSchnappschuss> EinfuegungGanzLesen(TStream& aStream, bool abwaehlen);
    // A paste begun; the snapshot before it is the caller's undo step (none
    // when nothing could be added).
    std::unique_ptr<TSchnappschuss> EinfuegenBeginnen(TStream& aStream);
    bool WertErfragt(TGruppe& g, std::unique_ptr<TSchnappschuss> vorher);
    // The new object selected alone; the caller takes the undo step.
    TBauteil* Platzieren(std::unique_ptr<TBauteil> b);
    // The dialog of an object just placed: confirmed, the snapshot taken
    // before it came becomes the undo step; cancelled, the object goes and
    // the board is as it was, with no step and no changed mark.
    bool PlatzierDialog(TBauteil& neu, std::unique_ptr<TSchnappschuss> vorher);

    // ---- Mouse dispatch ----
    bool LinksDruecken(Qt::KeyboardModifiers Shift, int X, int Y);
    bool Platzierbar(int X, int Y);
    bool RechtsDruecken(Qt::KeyboardModifiers Shift, int X, int Y);
    bool MitteDruecken();
    void ZoomMinusUm(int X, int Y);
    void LinksLoslassen(Qt::KeyboardModifiers Shift, int X, int Y);
    void KnotenLoslassen();
    // A left release that only ends what the press's gesture began: the
    // gesture's answer (BeimLoslassen).
    void GesteLoslassen();
    void GroesseFolgt(TZeichnenGeste& z);
    bool GesteSchritt(Qt::KeyboardModifiers Shift, int X, int Y, TPoint v);
    void KnotenZiehen(TPoint& knoten, TPoint ziel);
    void GriffZiehen(TPoint v, Qt::KeyboardModifiers Shift);
    void BandZiehen(TBandGeste& b, int X, int Y, TPoint v);
    void Schwenken();
    void ZiehenAnzeigen(Qt::KeyboardModifiers Shift);
    void AuswahlZiehen(Qt::KeyboardModifiers Shift, int X, int Y);
    void LinieZiehen(TLinienGeste& l, Qt::KeyboardModifiers Shift, int X, int Y, TPoint v);
    void Biegen(bool b);
    // The first move of a gesture that asks for it takes the undo snapshot.
    void ErsterSchritt();
    // The running gesture's wait for that snapshot, or null.
    TErsterSchritt* Vorbehalt();
    // The middle button pans the view beside any gesture: the pointer's
    // last screen position while it does.
    std::optional<TPoint> fSchwenkPunkt;
    void FadenkreuzWeg();
    TPoint Rasterversatz(TPoint p);
    void RubberLinieNach(TLinienGeste& l, TPoint v);
    bool GriffZeiger(TPoint p);
    bool AuswahlZeiger(int mx, int my, TPoint p, Qt::KeyboardModifiers Shift);
    bool HoverZeiger(TPoint p, Qt::KeyboardModifiers Shift);
    void SetzeZeiger(int nr);
    void SetzeZeiger(Qt::CursorShape form);
    int fZeigerNr = 0;

    // ---- Drawing modes ----
    // A new object on the view's side with the board's owner and outline flag.
    void NeuesObjekt(TBauteil& b);
    TBauteil* Anhaengen(std::unique_ptr<TBauteil> b);
    TLinienGeste& NeueGummilinie();
    void GummilinieWeg();
    void GummilinieAb(TPoint von, TPoint nach);
    void NeuerDraht(TPoint v, TPoint p);
    void DrahtAufnehmen(TPoint p);
    void DrahtZurueck(TDraht& w, int mx, int my);
    void DrahtBeenden();
    void DrahtBiegen(TDraht& w, TPoint v);
    void DrahtFertig(TDraht& w, TPoint v, TPoint p);
    void LinienPunkt(TDraht& l, TPoint v);
    void LinieFertig(TDraht& l);
    void NeuerKreis(TPoint v);
    void KreisFertig(TPoint v);
    void KreisAbbrechen();
    void NeuesBand(TPoint v);
    void BandWeg();
    void RechteckFertig();
    TTrenner* TrennerUnter(TPoint c);
    bool NeuerTrenner(int mx, int my);
    void TrennerZiehen(TTrenner& t, TZiehRichtung richtung, TPoint q);
    bool TrennerHover(TPoint c);
    // The straight track of the layout layer under the mouse, or null.
    TLeiterbahn* LeiterbahnHover(TPoint c);
    // A mode change within one gesture: a lead taken up goes on as a
    // two-pole component's lead.
    void ModusSetzen(TEditMode aMode);
    void ZiehenBeenden();
    TGeste fGeste;
    TRaumIndex fRaumIndex;
    // What the last computation of the nets left, and the objects reported
    // changed since (fNetzeAlles: too many to list).
    std::unique_ptr<TNetzStand> fNetze;
    std::vector<const TBauteil*> fNetzeOffen;
    bool fNetzeAlles = false;
    int fGanzeNetzrechnungen = 0;
    int fNetzrechnungen = 0;
    // Nothing the nets read changed since their last computation.
    bool NetzeUnveraendert();
    // Only the nets the changes reach are worked out again; false when that
    // cannot be told and all must be.
    bool NetzeNachtragen();
    void NetzeNeu();
    enum class TFortsetzung { Fertig, Netze, Alle };
    TFortsetzung NetzFortsetzen(TNetzStand& n, const std::vector<size_t>& neueW,
                                const std::unordered_set<TColor>& netze);
    uint64_t fObjektStand = 0;
    // The time and date the clock texts showed at the last tick.
    QString fUhrStand;
    // Where the objects showing the clock lie, as of the index's Fassung.
    uint64_t fUhrFassung = UINT64_MAX;
    std::vector<size_t> fUhrPositionen;
    // Snapping to drill holes is on; the list holds the holes of the
    // vintage fFangJahrgang and older, once that is set.
    bool fFangAn = false;
    std::optional<uint32_t> fFangJahrgang;
    // The index's state when a layer last marked its objects as copper.
    uint64_t fKupferFassung = 0;
    // What the last continuity click worked out from the board and its
    // layer, kept for the next one while neither changed.
    struct TDurchgang;
    std::shared_ptr<TDurchgang> fDurchgang;
    // Between a press and its release the moves may drag or draw.
    bool fTasteGedrueckt = false;
    const QString fClassName;
    const bool fIstExaktPlatine;
    QImage fCanvasBild;  // before fCanvas: the canvas paints on it
    std::unique_ptr<TCanvas> fCanvas;
};

// A file read whole, to be read as that file: one read for all its blocks
// instead of one for each value. EFOpenError names a file that cannot be read.
std::unique_ptr<TMemoryStream> DateiLesen(const QString& datei);

// The name of a new board in the current language.
QString NeuePlatineName();
