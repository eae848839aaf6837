#pragma once
// TBauteil, the base of everything that lies on a board, in the library
// strip or inside a component, with its kinds, extra fields, solder points
// and the factory that makes objects by class name when a stream is read.
#include "objects/Ansicht.h"
#include "objects/BauteilArten.h"
#include "objects/BitmapUsage.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/NeuZeichnen.h"
#include "platform/Speicher.h"
#include "platform/Types.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

class QObject;
class QTreeWidgetItem;
class QWidget;
class TBauteil;
class TBitmap;
class TDraht;
class TGruppe;
class TPlotFile;
class TReader;
class TWriter;
struct TZeichenKontext;

// Outside a board's drawing: the view in force, plain pens, no board clip.
const TZeichenKontext& KontextInKraft();
// The drawing context a canvas carries while a board draws on it; on any
// other canvas, that of KontextInKraft.
inline const TZeichenKontext& ZeichenKontext(const TCanvas* aCanvas)
{
    if (aCanvas && aCanvas->Kontext)
        return *aCanvas->Kontext;
    return KontextInKraft();
}

// Half the side of a vertex's handle square, in pixels.
constexpr int32_t GriffPixel = 5;

// The bits of a hit mask that stand for the points.
inline uint64_t AllePunkte(std::span<const TPoint> punkte)
{
    return punkte.size() >= 64 ? ~uint64_t(0) : (uint64_t(1) << punkte.size()) - 1;
}

// The bits of offen whose points pass frage.
template <typename F>
uint64_t PunkteMit(std::span<const TPoint> punkte, uint64_t offen, F frage)
{
    uint64_t ja = 0;
    for (size_t i = 0; i < punkte.size() && i < 64; ++i)
        if ((offen >> i & 1) && frage(punkte[i]))
            ja |= uint64_t(1) << i;
    return ja;
}

// Corner smoothing style.
enum TGlaettenStil : uint8_t { glSpline = 0, glFase = 1, glRundung = 2, glNone = 3 };

// A user-defined field any object may carry.
// Most objects carry one: its block comes and goes with the object's.
class TExtrafield : public TAusObjektVorrat {
public:
    QString Name;
    bool Checked = false;  // shown as a row in the object's property dialog
    QString Value;

    void WriteToStream(TWriter& w) const;
    void ReadFromStream(TReader& r);
    void CopyDataFrom(const TExtrafield& ef);
    // Asks before a field that still holds a value is removed.
    bool ConfirmDelete() const;
};

// A solder point of an object.
class TLoetstelle {
public:
    int32_t DM = 100;  // diameter, board units
    TPoint Position;
    TBauteil* Draht = nullptr;  // the object whose solder point it is
};

// The extra fields of an object, as a vector of owned fields. Most objects
// carry none or one: a single field is held in the list itself, so it costs
// no block for the list.
class TExtraFelder {
public:
    using value_type = std::unique_ptr<TExtrafield>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    TExtraFelder() = default;
    TExtraFelder(const TExtraFelder&) = delete;
    TExtraFelder& operator=(const TExtraFelder&) = delete;
    ~TExtraFelder() { clear(); }

    size_t size() const { return fSize; }
    bool empty() const { return fSize == 0; }
    iterator begin() { return Daten(); }
    iterator end() { return Daten() + fSize; }
    const_iterator begin() const { return Daten(); }
    const_iterator end() const { return Daten() + fSize; }
    value_type& operator[](size_t i) { return Daten()[i]; }
    const value_type& operator[](size_t i) const { return Daten()[i]; }
    value_type& front() { return Daten()[0]; }
    const value_type& front() const { return Daten()[0]; }
    value_type& back() { return Daten()[fSize - 1]; }
    const value_type& back() const { return Daten()[fSize - 1]; }

    void reserve(size_t n);
    void push_back(value_type field);
    iterator erase(const_iterator pos);
    void clear();

private:
    value_type* Daten() { return fFern ? fFern.get() : &fNah; }
    const value_type* Daten() const { return fFern ? fFern.get() : &fNah; }

    value_type fNah;
    std::unique_ptr<value_type[]> fFern;  // set once more than one field was held
    uint32_t fSize = 0;
    uint32_t fPlatz = 1;
};

// Points that other code holds by address. The object owns the entries it
// adds; a group's list also lists its members' entries, which stay theirs,
// so every entry keeps its address for as long as its owner lives. Most
// objects have one or two points: those live in the list itself, without a
// heap block each, which is why a list can be neither copied nor moved.
template <class T>
class TSharedList {
public:
    TSharedList() = default;
    TSharedList(const TSharedList&) = delete;
    TSharedList& operator=(const TSharedList&) = delete;

    int Count() const { return int(fSize); }
    size_t size() const { return fSize; }
    bool empty() const { return fSize == 0; }
    T* operator[](int i) const { return begin()[i]; }
    T* back() const { return begin()[fSize - 1]; }
    T* const* begin() const { return fSize <= Nah ? NahItems.data() : Fern->Items.data(); }
    T* const* end() const { return begin() + fSize; }
    T* Add(const T& p)
    {
        T* entry;
        if (NahBelegt < Nah) {
            entry = std::construct_at(reinterpret_cast<T*>(NahSpeicher) + NahBelegt++, p);
        } else {
            entry = FernTeil().Owned.emplace_back(std::make_unique<T>(p)).get();
        }
        AddShared(entry);
        return entry;
    }
    void AddShared(T* p)
    {
        if (fSize < Nah) {
            NahItems[fSize] = p;
        } else {
            TFern& fern = FernTeil();
            if (fSize == Nah)
                fern.Items.assign(NahItems.begin(), NahItems.end());
            fern.Items.push_back(p);
        }
        ++fSize;
    }
    // Lists every entry of another list, owned there.
    void AddShared(const TSharedList& other)
    {
        for (T* p : other)
            AddShared(p);
    }
    void Clear()
    {
        fSize = 0;
        NahBelegt = 0;
        if (Fern) {
            Fern->Items.clear();
            Fern->Owned.clear();
        }
    }

private:
    static constexpr uint32_t Nah = 2;
    static_assert(std::is_trivially_destructible_v<T>);
    // Beyond the first entries, every listed entry is in Items. Few lists
    // get there, so the others carry one pointer instead of two vectors.
    struct TFern {
        std::vector<T*> Items;
        std::vector<std::unique_ptr<T>> Owned;
    };
    TFern& FernTeil()
    {
        if (!Fern)
            Fern = std::make_unique<TFern>();
        return *Fern;
    }
    std::unique_ptr<TFern> Fern;
    uint32_t fSize = 0;
    uint32_t NahBelegt = 0;
    // Set before they are read; left untouched until then, so an object
    // without points costs no writes here.
    std::array<T*, Nah> NahItems;
    alignas(T) std::byte NahSpeicher[Nah * sizeof(T)];
};

// Stored connection points.
using TAnschlussListe = TSharedList<TPoint>;

class TBauteil : public TAusObjektVorrat {
public:
    TBauteil();
    virtual ~TBauteil();
    TBauteil(const TBauteil&) = delete;
    TBauteil& operator=(const TBauteil&) = delete;

    // The object as a group, or null: cheaper than a cast, as lists ask
    // it of every object they walk.
    virtual TGruppe* AlsGruppe() { return nullptr; }

    // Objects made between two closings share a vintage: one made after a
    // closing has a higher one than every object made before it, so a list
    // taken at a closing is known without keeping it.
    uint32_t Jahrgang() const { return fJahrgang; }
    // Closes the running vintage and returns it.
    static uint32_t JahrgangSchliessen() { return sJahrgang++; }

    // The run-time class name, written before the record.
    virtual QString ClassName() const { return QStringLiteral("TBauteil"); }

    // Working state of curve flattening and of the walk over the connection
    // points. Most objects never need it: it lives in a part of the object's
    // own, made on first use, so it costs them one pointer.
    struct TScratch {
        // Flattening buffers and their write cursors; they grow as needed.
        std::vector<int32_t> PPolyCounts;
        size_t PolyCountsPointer = 0;
        std::vector<TPoint> PPolyPoints;
        size_t PolyPointsPointer = 0;
        Extended LaengeDraht = 0;  // length of the flattened sequence
        TPoint palt;               // the point appended last
        std::vector<TPoint*> Anschluesse;  // iteration snapshot; the points are not owned
        int32_t AnschlussIndex = 0;
        // What a wire's buffers were last flattened from: they stand while it does.
        struct TFlachStand {
            std::vector<TPoint> Ecken;
            Extended Betrag;
            double Genauigkeit;
            TGlaettenStil Stil;
            bool Glaetten, Geschlossen;
        };
        std::optional<TFlachStand> Flach;
    };

    // ---- Fields ----
    // What the copper and net passes read and write of every object comes
    // first, beside the table pointer: a walk over a large board then
    // touches one cache line per object instead of two or three. The
    // flags after those fill the room up to the name.
    TColor fPotentialFarbe = 0;  // 0: no net colour
    TBauteilTyp fBauteilTyp = btNone;
    bool fHatPotential = true;
    bool fHatNeuesPotentialBekommen = true;
    bool fKupferFlag = false;
    bool fistAufLoetSeite = false;
    bool fhatTestSpannung = false;
    bool WasSplitted = false;
    bool fistFreierBereich = false;
    bool fVisible = true;
    bool fMarkiert = false;
    bool istInGruppe = false;
    bool fUmrissFlag = false;
    // The rest, largest first: the object carries no padding.
    QString fName;
    Extended fGlaettenBetrag = 0;  // board units
    int32_t fLoetStellenDurchmesser = 100;
    TColor fStiftFarbe = 0;
    TColor fBrushFarbe = 0;
    int16_t fStiftBreite = 0;
    TGlaettenStil fGlaettenStil = glSpline;
    bool fSpiegelnFlag = false;
    int32_t RotationsRichtung = 1;
    const uint32_t fJahrgang = sJahrgang;
    TPoint TempPoint;
    std::array<TPoint, 3> BitmapPolygon{};  // upper-left, upper-right, lower-left
    bool fGlaetten = false;
    bool fHasteBitmap = false;
    bool fFuellenFlag = false;
    bool fFraesen = false;
    bool istEingeloetet = true;
    bool HasteTemp = false;
    TBitmap* fBtmap = nullptr;  // set with fBMU; reads go through fBMU, whose picture may be replaced
    QWidget* fParent = nullptr;
    TBitmapUsageList* fBMUsage = nullptr;  // the owner's list, not owned
    QTreeWidgetItem* Node = nullptr;
    // What a tree entry showing this object holds instead of the object: it
    // reads null once the object is gone, so an entry that outlives its
    // object never reaches it. Made when the first entry asks for it.
    std::shared_ptr<TBauteil*> Verweis();
    TBitmapShare fBMU;
    TAnschlussListe AnschlussListe;
    TExtraFelder ExtraFields;
    TSharedList<TLoetstelle> LoetStellen;  // a group lists its members' points
    QString InGruppeString;
    double Genauigkeit = 0;  // parameter step of spline flattening
    std::unique_ptr<TScratch> fScratch;  // none until first used

    // ---- Virtual operations, in their fixed order ----
    virtual void Paint(TCanvas* aCanvas);
    virtual void SetMarkiert(bool aFlag);
    virtual bool GetMarkiert();
    // A new region in device units, or an empty one.
    virtual QRegion Region(TCanvas* aCanvas);
    virtual bool angeklickt(TPoint p, TCanvas* aCanvas);
    virtual TPoint* ChangerAngeklickt(TPoint p, TCanvas* aCanvas);
    virtual void verschieben(TPoint delta);
    virtual TRect MaxRect();
    virtual TRect PointRect();
    virtual TRect ClickRect(TCanvas* aCanvas);
    virtual void WriteToStream(TWriter& w);
    virtual void ReadFromStream(TReader& r);
    virtual void ReadVersion101(TReader& r);
    virtual void ReadVersion300(TReader& r);
    virtual bool istZweipol();
    virtual TBauteil* findeBauteil(TPoint p);
    virtual void einloeten(bool Flag);
    virtual void AnschlussFirst();
    virtual void UpdateAnschluesse();
    virtual void TempDraw(const TPoint& P, TCanvas* aCanvas);
    virtual void TempAus(TCanvas* aCanvas, TPoint p);
    virtual void DoTempDraw(TCanvas* aCanvas, TPoint p);
    virtual void DreheAuf(TDraht* d1, TDraht* d2, TDraht* aktDraht, double w);
    virtual void OriginalMerken();
    virtual void OriginalVergessen();
    virtual bool DoEigenschaftenDlg();
    virtual void Rotieren(TPoint dp, TPoint adp);
    virtual QString InfoString1();
    virtual QString InfoString2();
    // Seen in the view of the drawing context; without one, in the view in force.
    virtual bool istSichtbar(const TZeichenKontext& k);
    virtual bool scheintDurch(const TZeichenKontext& k);
    // Marks the object's area to be drawn again, gathered into z; the
    // widget's form draws it again at once.
    virtual void invalidate(TNeuZeichnen& z, TCanvas* aCanvas);
    void invalidate(QWidget* aHandle, TCanvas* aCanvas);
    virtual void SetUmrissFlag(bool value);
    virtual void SetFuellenFlag(bool value);
    virtual void SetSpiegelnFlag(bool value);
    virtual void SetStiftBreite(int16_t value);
    virtual void SetStiftfarbe(TColor value);
    virtual void SetBrushfarbe(TColor value);
    virtual void SetHasteBitmap(bool value);
    virtual void SetFraesenFlag(bool value);
    virtual void SetKupferFlag(bool value);
    virtual bool getHasteBitmap();
    virtual void SetBtmap(TBitmap* value);
    virtual TBitmap* GetBtmap();
    virtual void SetGlaetten(bool value);
    virtual void SetGlaettenStil(TGlaettenStil value);
    virtual void SetGlaettenBetrag(Extended value);
    virtual void SetParent(QWidget* value);
    // R in device units.
    virtual bool KreuztRect(TRect R, TCanvas* aCanvas);
    virtual void setLoetSeite(bool aFlag);
    virtual void SetVisibleFlag(bool aFlag);
    virtual void setDurchscheinen(TCanvas* aCanvas);
    virtual void resetDurchscheinen(TCanvas* aCanvas);
    virtual void LoadFuellBitmap(const QString& F);
    virtual void newSize(TRect oldSize, TRect newSize);
    virtual void Strecken(TPoint StreckPunkt, Extended fX, Extended fY);
    virtual void Spiegeln(TPoint UmPunkt, bool Horz);
    virtual TRect PunktRect(TCanvas* aCanvas);
    virtual int AnschlussCount();
    virtual void getAnschluesse(std::vector<TPoint*>& aList);
    virtual void SetIstFreierBereich(bool aFlag);
    virtual void SetHatTestSpannung(bool aFlag);
    virtual void setBMU(TBitmapShare value);
    virtual void setBMusage(TBitmapUsageList* value);
    virtual TBitmapShare getBMU();
    virtual TBitmapUsageList* getBMusage();
    virtual void BitmapFreigeben();
    virtual void SetPotentialFarbe(TColor aColor);
    virtual void SetHatPotential(bool aFlag);
    virtual void SetHatNeuesPotentialBekommen(bool aFlag);
    virtual void DreheUm(TPoint dp, Extended w);
    virtual QString GetName();
    virtual void SetName(const QString& aName);
    virtual void GetLoetstellen();
    // The diameter of a solder point that sits on this copper, for a wire
    // of the given pen width.
    virtual int32_t LoetstelleDarauf(int32_t stift) const { return stift + 30; }
    virtual void SwapXY();
    virtual void ZeichneKnoten(TCanvas* aCanvas);
    virtual void invalidateKnoten(TNeuZeichnen& z, TCanvas* aCanvas);
    void invalidateKnoten(QWidget* Handle, TCanvas* aCanvas);
    virtual bool KannsteFreiRotieren();
    virtual void AufAndereSeiteSetzen();
    virtual void ZeichneSplines(TCanvas* aCanvas);
    // Nothing when there are no extra fields, else the fields themselves.
    virtual std::optional<std::vector<TExtrafield*>> GetExtraFelderList();
    virtual void Plot(TPlotFile& PF);
    virtual QString PinInfo();
    virtual TPoint GetPosition();
    virtual void SetPosition(TPoint p);
    // Widens r by every point the object's record stores: what must lie in
    // the coordinate range for the object to be read back.
    virtual void GespeichertePunkte(TRect& r);
    // Widens r by the stored points that verschieben moves.
    virtual void BewegtePunkte(TRect& r);
    // Bit i set where angeklickt, or ChangerAngeklickt, holds for punkte[i]
    // (device pixels, at most 64): what many pixels of one press ask of an
    // object, its geometry worked out once.
    virtual uint64_t TrifftPunkte(std::span<const TPoint> punkte, TCanvas* aCanvas);
    virtual uint64_t ChangerPunkte(std::span<const TPoint> punkte, TCanvas* aCanvas);

    // ---- Property reads that go straight to the field ----
    bool UmrissFlag() const { return fUmrissFlag; }
    bool SpiegelnFlag() const { return fSpiegelnFlag; }
    bool istAufLoetseite() const { return fistAufLoetSeite; }
    TBauteilTyp BauteilTyp() const { return fBauteilTyp; }
    int16_t Stiftbreite() const { return fStiftBreite; }
    TColor Stiftfarbe() const { return fStiftFarbe; }
    TColor Brushfarbe() const { return fBrushFarbe; }
    bool Glaetten() const { return fGlaetten; }
    TGlaettenStil GlaettenStil() const { return fGlaettenStil; }
    Extended GlaettenBetrag() const { return fGlaettenBetrag; }
    QWidget* Parent() const { return fParent; }
    bool FuellenFlag() const { return fFuellenFlag; }
    bool Visible() const { return fVisible; }
    bool Fraesen() const { return fFraesen; }
    bool KupferFlag() const { return fKupferFlag; }
    bool istFreierBereich() const { return fistFreierBereich; }
    bool HatTestSpannung() const { return fhatTestSpannung; }
    TColor PotentialFarbe() const { return fPotentialFarbe; }
    bool HatPotential() const { return fHatPotential; }
    bool HatNeuesPotentialBekommen() const { return fHatNeuesPotentialBekommen; }

    // ---- Non-virtual operations ----
    // The working part, made when first asked for.
    TScratch& Scratch()
    {
        if (!fScratch)
            fScratch = std::make_unique<TScratch>();
        return *fScratch;
    }
    // The board calls it besides verschieben.
    void VerschiebeAnschluesse(TPoint offset);
    bool AnschlussNext(TPoint& a);
    // The owner view is the library strip.
    bool istInBibo() const;
    TPoint MittenDrin(TCanvas* aCanvas);
    void LoescheExtraFelder();
    TExtrafield* ExtraFieldByName(const QString& aName) const;
    void CopyExtraFieldsFrom(const TBauteil& aBauteil);
    void LoescheLoetstellen();
    void ReadVersion302(TReader& r);
    void ReadVersion401(TReader& r);
    // Takes a picture as a new fill bitmap of its own: a new shared record,
    // listed with the owner.
    void NeueFuellBitmap(std::unique_ptr<TBitmap> bm);

    // ---- Drawing helpers of the descendants ----
    bool istSichtbar() { return istSichtbar(KontextInKraft()); }
    bool scheintDurch() { return scheintDurch(KontextInKraft()); }
    // The shape is drawn filled.
    bool Fuellen(const TZeichenKontext& k);
    bool Fuellen() { return Fuellen(KontextInKraft()); }
    // The fill bitmap into BitmapPolygon, clipped to the object's region.
    void DrawBitmap(TCanvas* aCanvas);
    // The parallelogram blit of DrawBitmap; false without a picture.
    bool PolyDraw(TCanvas* aCanvas);
    void ZeichneLoetstellen(TCanvas* aCanvas);
    void ZeichneLoetstelle(TCanvas* aCanvas, const TLoetstelle& LST);
    // Appends the quadratic curve from A over B to C to the flattening
    // buffers, C included.
    void DrawQSpline(TPoint A, TPoint B, TPoint C);
    // Appends P to the current polygon of the flattening buffers and adds
    // the step to the length.
    void addPointToPolygon(TPoint P);
    // Empties the flattening buffers and starts one polygon.
    void StartPolyPolygon();
    // Texts are drawn mirrored.
    bool LoetSeiteDarstellen(const TZeichenKontext& k);
    bool LoetSeiteDarstellen() { return LoetSeiteDarstellen(KontextInKraft()); }
    // Appends (and prunes) the extra-field rows of the shared property
    // dialog; every object dialog calls it after its own rows.
    void AddExtraFields();
    void PinBtnClick(QObject* Sender);

private:
    void WriteFillBitmap(TWriter& w);

    static inline uint32_t sJahrgang = 0;
};

// ---- The coordinate range of edits -------------------------------------------
// Every edit keeps the stored points of every object in the range the
// reader takes, so whatever a board holds can be saved and read back.

// A box that holds no point yet: any point widens it.
constexpr TRect KeinePunkte{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
// The box of the points the member names (GespeichertePunkte or
// BewegtePunkte) of every object of the list.
template <class Liste>
TRect PunkteUmfang(const Liste& objekte, void (TBauteil::*punkte)(TRect&))
{
    TRect r = KeinePunkte;
    for (const auto& b : objekte)
        ((*b).*punkte)(r);
    return r;
}
bool imKoordinatenbereich(TPoint p);
// The point of the range nearest to p.
TPoint InDenBereich(TPoint p);
// Every point of the box lies in the coordinate range; an empty box does.
bool imKoordinatenbereich(const TRect& umfang);
// Every point the object stores lies in the coordinate range.
bool PunkteImBereich(TBauteil& b);
// The object as its record reads back, as an undo snapshot holds it: fill
// pictures are shared, not copied. The read error when the record is refused.
std::unique_ptr<TBauteil> DatensatzKopie(TBauteil& b);
// Whether every point the object stores stays in the coordinate range after
// the change, tried on a copy. An object whose record the reader already
// refuses counts as outside.
bool BleibtImBereich(TBauteil& b, const std::function<void(TBauteil&)>& change);
// The part of delta by which the box can move and stay in the range: each
// component stops where the box reaches the range's edge.
TPoint ErlaubteVerschiebung(const TRect& umfang, TPoint delta);

// ---- Drawing state ---------------------------------------------------------
inline QImage SolderPointBitmap;  // the picture of a solder point seen from the solder side
inline QImage SolderJointBitmap;  // the picture of a solder joint
// The see-through greys (settings keys of the same names; the contrast
// dialog changes them). The brush takes the pen's grey and the pen the
// brush's.
inline TColor XRayPen = 0xB9B9B9;
inline TColor XRayBrush = 0xD0D0D0;
inline TColor XRayPenBW = 0xB9B9B9;
inline TColor XRayBrushBW = 0xD0D0D0;

// Clips the canvas to a device region within the drawing's board clip for its
// lifetime, then puts the clip in force before back.
class TBoardClipScope {
public:
    TBoardClipScope(TCanvas* aCanvas, const QRegion& region);
    ~TBoardClipScope();
    TBoardClipScope(const TBoardClipScope&) = delete;
    TBoardClipScope& operator=(const TBoardClipScope&) = delete;

private:
    TCanvas* Canvas;
    std::optional<QRegion> Saved;
};

// ---- Property dialog rows shared by the object dialogs ------------------------

class TProp;
class TPropScrollbox;
class TLaengenmassProp;

// Starts a new filling of the shared property dialog with its caption and
// help context; nullptr when there is no dialog.
TPropScrollbox* NeueDlgZeilen(const QString& caption, int32_t helpContext);
// A length row (millimetres) in the program's length units, width 220.
TLaengenmassProp* AddLaengenZeile(TPropScrollbox* sheet, const QString& name, Extended* mm);
// The rows "Mitte X" and "Mitte Y" of a position in millimetres from
// PositionOrigin; they take only positions whose point lies in the
// coordinate range (MaxKoordinate).
std::pair<TLaengenmassProp*, TLaengenmassProp*> AddMitteZeilen(TPropScrollbox* sheet, Extended& x, Extended& y);
// The caption "Position" and the rows "Mitte X", "Mitte Y", filled with
// the position (board units) in millimetres.
std::pair<TLaengenmassProp*, TLaengenmassProp*> AddPositionsZeilen(TPropScrollbox* sheet, TPoint position,
                                                                  Extended& x, Extended& y);
// Millimetres back to board units.
TPoint PositionAusMM(Extended x, Extended y);
// Before a dialog's values are applied to the objects with anwenden: each of
// the rows (position and size) the user changed is tried, in order, by
// anwenden on copies, with the rows before it as taken. A row by which any
// object would store a point beyond the coordinate range is refused: it
// tells the user and takes its old value back. Rows bound to one variable
// are tried together.
void BereichPruefen(const std::vector<TBauteil*>& objekte, std::initializer_list<TProp*> zeilen,
                    const std::function<void(TBauteil&)>& anwenden);
// Moves the object to x, y, the values of the position rows mitte, as far
// as BereichPruefen lets them.
void PositionAnwenden(TBauteil& b, std::pair<TLaengenmassProp*, TLaengenmassProp*> mitte, Extended& x, Extended& y);
// A real as the user reads it: general format, the user's decimal separator.
QString ZahlText(Extended v);

// ---- Objects by class name ---------------------------------------------------

using TBauteilCreator = std::unique_ptr<TBauteil> (*)();

template <typename T>
std::unique_ptr<TBauteil> CreateBauteilInstance()
{
    return std::make_unique<T>();
}

// Only the board-object classes can be registered; false for any other name.
bool RegisterBauteilClass(const QString& className, TBauteilCreator create);
// A new object of a registered class; the read error
// "Klasse <name> nicht gefunden" for any other name.
std::unique_ptr<TBauteil> CreateBauteilByName(const QString& className);

// Registers a class when its unit is loaded.
struct TBauteilRegistrar {
    TBauteilRegistrar(const QString& className, TBauteilCreator create)
    {
        RegisterBauteilClass(className, create);
    }
};
