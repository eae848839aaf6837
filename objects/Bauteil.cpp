/*
 * The base board object's default behaviour, which descendants override: most virtual operations
 * do nothing or return an empty, false or zero result. Its own geometry is the fill picture's
 * BitmapPolygon, which verschieben, Strecken, DreheUm and newSize transform corner by corner. Tree
 * entries reach objects through shared Verweis cells kept in a file-wide map, which the destructor
 * empties. Extra fields live in TExtraFelder, a small vector that keeps one field inline. Range
 * helpers test an object's stored points, trying changes on a record copy, and objects are created
 * by name from a fixed class table filled by registrars at load.
 */
#include "objects/Bauteil.h"

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace {

// The Verweise handed out so far, by object: only objects a tree showed have
// one, so the objects carry no field for it. Never destroyed, as objects may
// outlive the others at exit.
std::unordered_map<const TBauteil*, std::shared_ptr<TBauteil*>>& Verweise()
{
    // Made on the first call, so it exists whichever unit's objects ask first.
    static auto* verweise = new std::unordered_map<const TBauteil*, std::shared_ptr<TBauteil*>>;
    return *verweise;
}

// An object that goes tells the entries holding its Verweis.
void VerweisLoesen(const TBauteil* b)
{
    auto& verweise = Verweise();
    // Most objects were never shown in a tree, so an empty map skips the hash lookup.
    if (verweise.empty())
        return;
    // Nulling the shared cell reaches every holder of the Verweis at once; erasing the entry keeps
    // a later object at the same address from being handed that nulled cell.
    if (const auto v = verweise.find(b); v != verweise.end()) {
        *v->second = nullptr;
        verweise.erase(v);
    }
}

// Component-wise point arithmetic, for this file only.
TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }

TPoint Centre(const TRect& r)
{
    TPoint c;
    MidPoint(r.TopLeft(), r.BottomRight(), c);
    return c;
}

// Side lengths for newSize: absolute, and 1 in place of 0.
Extended Extent(int32_t from, int32_t to)
{
    // The difference is taken in 64 bits so a span from the int32 minimum to the maximum cannot
    // overflow; 0 becomes 1, so an old width of 0 and a new one of 50 give a factor of 50 rather
    // than a division by zero.
    const Extended e = std::abs(int64_t(to) - int64_t(from));
    return e == 0 ? 1 : e;
}

// Restores LanguageIndex when the scope ends, also when a call inside it throws.
class LanguageScope {
public:
    LanguageScope() : Saved(LanguageIndex) {}
    ~LanguageScope() { LanguageIndex = Saved; }

private:
    uint8_t Saved;
};

// If "TBauteil" is not in the class table, registration returns false and the base cannot be made
// by name.
const TBauteilRegistrar RegisterBase(QStringLiteral("TBauteil"), CreateBauteilInstance<TBauteil>);

} // namespace

// ---- Extra fields ------------------------------------------------------------------

void TExtrafield::CopyDataFrom(const TExtrafield& ef)
{
    Name = ef.Name;
    Checked = ef.Checked;
    Value = ef.Value;
}

bool TExtrafield::ConfirmDelete() const
{
    // A field with no value is removed without asking.
    if (Value.isEmpty())
        return true;
    // CR separates the lines of the message text.
    const QChar Q = u'"', CR = QChar(13);
    QString text, caption;
    // Index 1 gives the English text; any other index gives the German one.
    if (LanguageIndex == 1) {
        text = "You unchecked the field " + QString(Q) + Name + Q + "." + CR + "The field is going to be deleted." + CR
            + "The field content " + Q + Value + Q + " will be lost.";
        caption = QStringLiteral("Confirm delete");
    } else {
        text = "Sie haben das Feld " + QString(Q) + Name + Q + " deaktiviert." + CR + "Das Feld wird gelöscht." + CR
            + "Der Feldinhalt " + Q + Value + Q + " geht dabei verloren.";
        caption = QStringLiteral("Löschen bestätigen");
    }
    // True only when the user answers Yes.
    return seams().MessageBox(text, caption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void TExtraFelder::reserve(size_t n)
{
    // Capacity starts at 1, the inline slot fNah.
    if (n <= fPlatz)
        return;
    auto neu = std::make_unique<value_type[]>(n);
    // The fields must be moved out before fFern is replaced, since that assignment frees the old
    // array.
    std::move(begin(), end(), neu.get());
    fNah.reset();
    fFern = std::move(neu);
    fPlatz = uint32_t(n);
}

void TExtraFelder::push_back(value_type field)
{
    // Capacity doubles when full: 1, 2, 4, 8. The first field goes into fNah without any
    // allocation.
    if (fSize == fPlatz)
        reserve(2 * size_t(fPlatz));
    Daten()[fSize++] = std::move(field);
}

TExtraFelder::iterator TExtraFelder::erase(const_iterator pos)
{
    // Turns the const_iterator into a mutable one by its offset from begin.
    const iterator stelle = begin() + (pos - begin());
    // Move-assigning over pos deletes the erased field; when pos is last nothing moves, and the
    // reset below deletes it.
    std::move(stelle + 1, end(), stelle);
    --fSize;
    Daten()[fSize].reset();
    return stelle;
}

void TExtraFelder::clear()
{
    // Deletes the fields but keeps the capacity: fFern stays allocated.
    for (value_type& field : *this)
        field.reset();
    fSize = 0;
}

// ---- TBauteil ----------------------------------------------------------------------

TBauteil::TBauteil() = default;

TBauteil::~TBauteil()
{
    // The tree cells are nulled first, before the fields and the picture share go.
    VerweisLoesen(this);
    LoescheExtraFelder();
    BitmapFreigeben();
}

std::shared_ptr<TBauteil*> TBauteil::Verweis()
{
    // operator[] inserts an empty entry on the first call; later calls return the same cell, so
    // all entries see one pointer.
    std::shared_ptr<TBauteil*>& v = Verweise()[this];
    if (!v)
        v = std::make_shared<TBauteil*>(this);
    return v;
}

void TBauteil::Paint(TCanvas*) {}
void TBauteil::SetMarkiert(bool aFlag) { fMarkiert = aFlag; }
bool TBauteil::GetMarkiert() { return fMarkiert; }
QRegion TBauteil::Region(TCanvas*) { return {}; }
bool TBauteil::angeklickt(TPoint, TCanvas*) { return false; }
TPoint* TBauteil::ChangerAngeklickt(TPoint, TCanvas*) { return nullptr; }

uint64_t TBauteil::TrifftPunkte(std::span<const TPoint> punkte, TCanvas* aCanvas)
{
    // The default asks angeklickt once per point, for at most the first 64. With three points and
    // only the second hit, the mask is 0b010.
    return PunkteMit(punkte, AllePunkte(punkte), [&](TPoint p) { return angeklickt(p, aCanvas); });
}

uint64_t TBauteil::ChangerPunkte(std::span<const TPoint> punkte, TCanvas* aCanvas)
{
    return PunkteMit(punkte, AllePunkte(punkte), [&](TPoint p) { return ChangerAngeklickt(p, aCanvas) != nullptr; });
}

void TBauteil::verschieben(TPoint delta)
{
    // Only the picture corners move here; descendants move their own points as well.
    for (TPoint& c : BitmapPolygon)
        c = c + delta;
}

TRect TBauteil::MaxRect() { return {0, 0, 0, 0}; }

TRect TBauteil::PointRect()
{
    const TRect r = MaxRect();
    // Shrinks MaxRect by half the pen width on each side: with width 20, {0,0,100,50} becomes
    // {10,10,90,40}.
    const Extended half = fStiftBreite / 2.0L;
    return {Round(r.Left + half), Round(r.Top + half), Round(r.Right - half), Round(r.Bottom - half)};
}

TRect TBauteil::ClickRect(TCanvas*)
{
    TRect r;
    // The click area is MaxRect widened by 60 on every side.
    InflatedRect(MaxRect(), 60, r);
    return r;
}

bool TBauteil::istZweipol() { return false; }
TBauteil* TBauteil::findeBauteil(TPoint) { return nullptr; }
void TBauteil::einloeten(bool Flag) { istEingeloetet = Flag; }

void TBauteil::AnschlussFirst()
{
    TScratch& s = Scratch();
    // Rewinds the walk and snapshots the points; AnschlussNext steps through this snapshot, so it
    // needs this call first.
    s.AnschlussIndex = 0;
    s.Anschluesse.clear();
    getAnschluesse(s.Anschluesse);
}

void TBauteil::UpdateAnschluesse() {}
void TBauteil::DoTempDraw(TCanvas*, TPoint) {}
void TBauteil::DreheAuf(TDraht*, TDraht*, TDraht*, double) {}
void TBauteil::OriginalMerken() {}
void TBauteil::OriginalVergessen() {}
bool TBauteil::DoEigenschaftenDlg() { return false; }
void TBauteil::Rotieren(TPoint, TPoint) {}
QString TBauteil::InfoString1() { return {}; }
QString TBauteil::InfoString2() { return {}; }

void TBauteil::invalidate(TNeuZeichnen& z, TCanvas* aCanvas)
{
    TRect r = aCanvas->Mapping.LPtoDP(ClickRect(aCanvas));
    // After mapping, the rectangle is brought to Left ≤ Right and Top ≤ Bottom, whatever direction
    // the mapping gave.
    NormalizeRect(r);
    z.Dazu(ToQRect(r));
    // The nodes' area is gathered into the same z.
    invalidateKnoten(z, aCanvas);
}

void TBauteil::invalidate(QWidget* aHandle, TCanvas* aCanvas)
{
    TNeuZeichnen z(aHandle);
    invalidate(z, aCanvas);
}

void TBauteil::invalidateKnoten(QWidget* Handle, TCanvas* aCanvas)
{
    TNeuZeichnen z(Handle);
    invalidateKnoten(z, aCanvas);
}

void TBauteil::SetUmrissFlag(bool value) { fUmrissFlag = value; }
void TBauteil::SetFuellenFlag(bool value) { fFuellenFlag = value; }
void TBauteil::SetSpiegelnFlag(bool value) { fSpiegelnFlag = value; }
void TBauteil::SetStiftBreite(int16_t value) { fStiftBreite = value; }
void TBauteil::SetStiftfarbe(TColor value) { fStiftFarbe = value; }
void TBauteil::SetBrushfarbe(TColor value) { fBrushFarbe = value; }
void TBauteil::SetHasteBitmap(bool value) { fHasteBitmap = value; }
void TBauteil::SetFraesenFlag(bool value) { fFraesen = value; }
void TBauteil::SetKupferFlag(bool value) { fKupferFlag = value; }
bool TBauteil::getHasteBitmap() { return fHasteBitmap; }
void TBauteil::SetBtmap(TBitmap* value) { fBtmap = value; }
// When a shared record is held, its picture is returned and fBtmap is not read.
TBitmap* TBauteil::GetBtmap() { return fBMU ? fBMU->BM.get() : fBtmap; }
void TBauteil::SetGlaetten(bool value) { fGlaetten = value; }
void TBauteil::SetGlaettenStil(TGlaettenStil value) { fGlaettenStil = value; }
void TBauteil::SetGlaettenBetrag(Extended value) { fGlaettenBetrag = value; }
void TBauteil::SetParent(QWidget* value) { fParent = value; }

// Far objects are rejected by their bounds before any region is built.
bool TBauteil::KreuztRect(TRect R, TCanvas* aCanvas)
{
    TRect bounds = aCanvas->Mapping.LPtoDP(MaxRect());
    NormalizeRect(bounds);
    TRect meet;
    // meet is discarded; only whether the bounds meet R matters, and it gates the costlier region
    // test.
    return IntersectRect(meet, bounds, R) && RectInRegion(Region(aCanvas), R);
}

void TBauteil::setLoetSeite(bool aFlag) { fistAufLoetSeite = aFlag; }
void TBauteil::SetVisibleFlag(bool aFlag) { fVisible = aFlag; }

void TBauteil::LoadFuellBitmap(const QString&)
{
    const TRect r = MaxRect();
    // The base ignores the file and fits the corners to MaxRect: {0,0,100,50} gives (0,0),
    // (100,0), (0,50).
    BitmapPolygon = {TPoint(r.Left, r.Top), TPoint(r.Right, r.Top), TPoint(r.Left, r.Bottom)};
}

void TBauteil::newSize(TRect oldSize, TRect newSize)
{
    // Old width 0..100 and new 0..200 give fX 2.
    const Extended fX = Extent(newSize.Left, newSize.Right) / Extent(oldSize.Left, oldSize.Right);
    const Extended fY = Extent(newSize.Top, newSize.Bottom) / Extent(oldSize.Top, oldSize.Bottom);
    // The move comes first so that the old top-left lands on the new one; the stretch about that
    // point then leaves it in place.
    verschieben(newSize.TopLeft() - oldSize.TopLeft());
    Strecken(newSize.TopLeft(), fX, fY);
}

void TBauteil::Strecken(TPoint StreckPunkt, Extended fX, Extended fY)
{
    // The smoothing amount scales by the mean factor: fX 2 and fY 1 multiply it by 1.5.
    SetGlaettenBetrag(fGlaettenBetrag * (fX + fY) / 2);
    for (TPoint& c : BitmapPolygon) {
        // A copy is kept because ScalePointAbout writes its result into c.
        const TPoint old = c;
        ScalePointAbout(old, StreckPunkt, c, fX, fY);
    }
}

void TBauteil::Spiegeln(TPoint, bool) {}

TRect TBauteil::PunktRect(TCanvas*)
{
    TRect r = MaxRect();
    // Integer halving truncates (width 15 gives 7), unlike PointRect's rounding.
    const int32_t half = fStiftBreite / 2;
    r = {r.Left + half, r.Top + half, r.Right - half, r.Bottom - half};
    // A pen wider than the rect crosses the sides: width 10 with pen 30 gives Left 15 and Right
    // -5, which normalising turns into -5..15.
    NormalizeRect(r);
    return r;
}

int TBauteil::AnschlussCount() { return 0; }
void TBauteil::getAnschluesse(std::vector<TPoint*>&) {}
void TBauteil::SetIstFreierBereich(bool aFlag) { fistFreierBereich = aFlag; }
void TBauteil::SetHatTestSpannung(bool aFlag) { fhatTestSpannung = aFlag; }
void TBauteil::setBMU(TBitmapShare value) { fBMU = std::move(value); }
void TBauteil::setBMusage(TBitmapUsageList* value) { fBMUsage = value; }
TBitmapShare TBauteil::getBMU() { return fBMU; }
TBitmapUsageList* TBauteil::getBMusage() { return fBMUsage; }

// Drops this object's share; the record and its picture go with the last
// share, which may be an undo snapshot's.
void TBauteil::BitmapFreigeben()
{
    // fHasteBitmap is cleared only when a picture was held; fBtmap may point into the dropped
    // record, so it is nulled either way.
    if (fBtmap || fBMU) {
        fBMU.reset();
        SetHasteBitmap(false);
    }
    fBtmap = nullptr;
}

void TBauteil::SetPotentialFarbe(TColor aColor)
{
    // Only a different colour raises the flag; setting the same colour does not clear it.
    if (aColor != fPotentialFarbe)
        fHatNeuesPotentialBekommen = true;
    fPotentialFarbe = aColor;
}

void TBauteil::SetHatPotential(bool aFlag) { fHatPotential = aFlag; }
void TBauteil::SetHatNeuesPotentialBekommen(bool aFlag) { fHatNeuesPotentialBekommen = aFlag; }

void TBauteil::DreheUm(TPoint dp, Extended w)
{
    for (TPoint& c : BitmapPolygon) {
        const TPoint old = c;
        // A copy is kept because RotatePoint writes its result into c.
        RotatePoint(old, dp, c, double(w));
    }
}

// A stored name that equals the default name of any language is dropped, so
// the name then follows the current language.
QString TBauteil::GetName()
{
    QString r = fName.isEmpty() ? InfoString1() : fName;
    {
        const LanguageScope keep;
        // With fName cleared, InfoString1 is compared under language indices 0, 1 and 2.
        for (uint8_t i = 0; i <= 2; ++i) {
            fName.clear();
            LanguageIndex = i;
            if (r == InfoString1())
                r.clear();
        }
    }
    // fName stays cleared here, so later calls start again from the default of the language in
    // force.
    if (r.isEmpty())
        return InfoString1();
    // The cleared fName is restored when the name is a user's own.
    fName = r;
    return r;
}

void TBauteil::SetName(const QString& aName) { fName = aName; }
void TBauteil::GetLoetstellen() {}
void TBauteil::SwapXY() {}
void TBauteil::ZeichneKnoten(TCanvas*) {}
void TBauteil::invalidateKnoten(TNeuZeichnen&, TCanvas*) {}
bool TBauteil::KannsteFreiRotieren() { return true; }
void TBauteil::AufAndereSeiteSetzen() { fistAufLoetSeite = !fistAufLoetSeite; }
void TBauteil::ZeichneSplines(TCanvas*) {}

std::optional<std::vector<TExtrafield*>> TBauteil::GetExtraFelderList()
{
    if (ExtraFields.empty())
        return std::nullopt;
    std::vector<TExtrafield*> list;
    for (const auto& ef : ExtraFields)
        list.push_back(ef.get());
    return list;
}

void TBauteil::Plot(TPlotFile&) {}
QString TBauteil::PinInfo() { return {}; }

void TBauteil::GespeichertePunkte(TRect& r)
{
    for (const TPoint& c : BitmapPolygon)
        IncludePoint(r, c);
    // The connection points are stored too, so they count towards the range.
    for (const TPoint* a : AnschlussListe)
        IncludePoint(r, *a);
}

void TBauteil::BewegtePunkte(TRect& r)
{
    // AnschlussListe is left out because verschieben does not move it; the board moves it through
    // VerschiebeAnschluesse.
    for (const TPoint& c : BitmapPolygon)
        IncludePoint(r, c);
}

bool imKoordinatenbereich(TPoint p) { return imKoordinatenbereich(p.X) && imKoordinatenbereich(p.Y); }

TPoint InDenBereich(TPoint p)
{
    // With MaxKoordinate M, (M+5, -M-9) becomes (M, -M).
    return {std::clamp(p.X, -MaxKoordinate, MaxKoordinate), std::clamp(p.Y, -MaxKoordinate, MaxKoordinate)};
}

bool imKoordinatenbereich(const TRect& umfang)
{
    // Left > Right marks the empty KeinePunkte box, which counts as in range.
    return umfang.Left > umfang.Right
           || (imKoordinatenbereich(umfang.Left) && imKoordinatenbereich(umfang.Right)
               && imKoordinatenbereich(umfang.Top) && imKoordinatenbereich(umfang.Bottom));
}

bool PunkteImBereich(TBauteil& b)
{
    TRect r = KeinePunkte;
    b.GespeichertePunkte(r);
    return imKoordinatenbereich(r);
}

bool BleibtImBereich(TBauteil& b, const std::function<void(TBauteil&)>& change)
{
    try {
        // The change acts on a copy, so b is untouched; any Exception while copying or changing
        // yields false.
        const std::unique_ptr<TBauteil> k = DatensatzKopie(b);
        change(*k);
        return PunkteImBereich(*k);
    } catch (const Exception&) {
        return false;
    }
}

namespace {

// d cut so that lo..hi moved by it stays in the range; a side already
// beyond the range lets nothing move further out.
int32_t ErlaubterSchritt(int32_t lo, int32_t hi, int32_t d)
{
    // Room up to the edge, clamped to 0..d: with M 1000, hi 990 and d 30 the step is 10; with hi
    // already 1010 it is 0. 64 bits keep the difference from overflowing.
    if (d > 0)
        return int32_t(std::clamp<int64_t>(int64_t(MaxKoordinate) - hi, 0, d));
    // Leftward the room -M-lo is clamped to d..0: lo -995 and d -20 give -5.
    return int32_t(std::clamp<int64_t>(-int64_t(MaxKoordinate) - lo, d, 0));
}

} // namespace

TPoint ErlaubteVerschiebung(const TRect& umfang, TPoint delta)
{
    // A box with no points limits nothing.
    if (umfang.Left > umfang.Right)
        return delta;
    return {ErlaubterSchritt(umfang.Left, umfang.Right, delta.X), ErlaubterSchritt(umfang.Top, umfang.Bottom, delta.Y)};
}

// With the centre at (500,300) and PositionOrigin (100,100), the position is (400,200).
TPoint TBauteil::GetPosition() { return Centre(PointRect()) - PositionOrigin; }

// Moves by the difference between the wanted and the current centre.
void TBauteil::SetPosition(TPoint p) { verschieben(p + PositionOrigin - Centre(PointRect())); }

// ---- Non-virtual operations ------------------------------------------------------

void TBauteil::VerschiebeAnschluesse(TPoint offset)
{
    for (int i = 0; i < AnschlussListe.Count(); ++i)
        *AnschlussListe[i] = *AnschlussListe[i] + offset;
}

bool TBauteil::AnschlussNext(TPoint& a)
{
    // Without a walk begun there is nothing to step through.
    if (!fScratch)
        return false;
    TScratch& s = *fScratch;
    // Stops at the smaller of AnschlussCount and the snapshot size.
    if (s.AnschlussIndex >= AnschlussCount() || size_t(s.AnschlussIndex) >= s.Anschluesse.size())
        return false;
    a = *s.Anschluesse[size_t(s.AnschlussIndex++)];
    return true;
}

// Only an exact class name of "TBibo" matches.
bool TBauteil::istInBibo() const { return fParent && qstrcmp(fParent->metaObject()->className(), "TBibo") == 0; }

TPoint TBauteil::MittenDrin(TCanvas* aCanvas)
{
    return Centre(PunktRect(aCanvas));
}

void TBauteil::LoescheExtraFelder() { ExtraFields.clear(); }

TExtrafield* TBauteil::ExtraFieldByName(const QString& aName) const
{
    // The first field with that name is returned.
    const auto it = std::find_if(ExtraFields.begin(), ExtraFields.end(), [&](const auto& ef) { return ef->Name == aName; });
    return it == ExtraFields.end() ? nullptr : it->get();
}

void TBauteil::CopyExtraFieldsFrom(const TBauteil& aBauteil)
{
    // Copies are appended; fields already present are kept.
    for (const auto& ef : aBauteil.ExtraFields) {
        auto copy = std::make_unique<TExtrafield>();
        copy->CopyDataFrom(*ef);
        ExtraFields.push_back(std::move(copy));
    }
}

void TBauteil::LoescheLoetstellen() { LoetStellen.Clear(); }

void TBauteil::NeueFuellBitmap(std::unique_ptr<TBitmap> bm)
{
    // The record owns the picture: fBtmap points into it, fBMU shares it, and so does the owner's
    // list when there is one.
    auto record = std::make_shared<TBitmapUsage>(std::move(bm));
    SetBtmap(record->BM.get());
    setBMU(record);
    if (TBitmapUsageList* owner = getBMusage())
        owner->Add(record);
    SetHasteBitmap(true);
}

// ---- Objects by class name ---------------------------------------------------------

namespace {

struct TBauteilClass {
    QLatin1String Name;
    // Null until a registrar sets it.
    TBauteilCreator Create = nullptr;
};

// The board-object classes; nothing else can be made from a stream.
std::array<TBauteilClass, BauteilKlassen.size()>& BauteilClasses()
{
    // The names are filled once from BauteilKlassen, and each creator starts null.
    static std::array<TBauteilClass, BauteilKlassen.size()> classes = [] {
        std::array<TBauteilClass, BauteilKlassen.size()> c;
        for (size_t i = 0; i < c.size(); ++i)
            c[i].Name = QLatin1String(BauteilKlassen[i].data(), qsizetype(BauteilKlassen[i].size()));
        return c;
    }();
    return classes;
}

// Runs once per object read; the names' lengths are known, so most
// candidates are passed over without comparing characters.
TBauteilClass* FindBauteilClass(const QString& className)
{
    for (TBauteilClass& c : BauteilClasses())
        if (className == c.Name)
            return &c;
    return nullptr;
}

} // namespace

bool RegisterBauteilClass(const QString& className, TBauteilCreator create)
{
    TBauteilClass* c = FindBauteilClass(className);
    // Registering the same name again replaces the creator.
    if (!c || !create)
        return false;
    c->Create = create;
    return true;
}

std::unique_ptr<TBauteil> CreateBauteilByName(const QString& className)
{
    const TBauteilClass* c = FindBauteilClass(className);
    // A name in the table that was never registered throws just as an unknown name does.
    if (!c || !c->Create)
        throw EReadError(QStringLiteral("Klasse %1 nicht gefunden").arg(className));
    return c->Create();
}
