// TDraht: data, kinds, record, geometry, names and the HPGL plot.
#include "objects/Draht.h"

#include "foundation/Plotfile.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Jpeg.h"

#include <QtCore/QStringBuilder>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// Point addition and subtraction for the geometry below.
TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }

const TBauteilRegistrar RegisterDraht(QStringLiteral("TDraht"), CreateBauteilInstance<TDraht>);

// Groups reach the vertices of their wire members through this.
const bool DrahtZugriff = [] {
    // Returns false for objects that are not wires. Otherwise it copies the vertices.
    MemberAccess.DrahtPunkte = [](TBauteil& b, std::vector<TPoint>& punkte) {
        const auto* d = dynamic_cast<TDraht*>(&b);
        if (!d)
            return false;
        punkte = d->PunktListe.Punkte();
        return true;
    };
    // A negative index is ignored. The list is padded with p up to index i. Example: with 2
    // vertices and i = 4, three copies of p are appended and index 4 is set.
    MemberAccess.SetzeDrahtPunkt = [](TBauteil& b, int i, TPoint p) {
        auto* d = dynamic_cast<TDraht*>(&b);
        if (!d || i < 0)
            return;
        while (d->PunktListe.Count() <= i)
            d->PunktListe.Add(p);
        *d->PunktListe[i] = p;
    };
    return true;
}();

// Board copies, the clipboard, library transfers and undo snapshots carry
// the solder joint's copper flag; files keep their layout.
bool TraegtVerloetung(const TWriter& w) { return w.Kind() != StreamKind::File && w.Kind() != StreamKind::Memory; }
// The reader side must follow the same stream rule as the writer, or the record gets out of step.
bool TraegtVerloetung(const TReader& r) { return r.Kind() != StreamKind::File && r.Kind() != StreamKind::Memory; }

void WritePunkte(TWriter& w, const TPunktListe& liste)
{
    // The count is stored as count − 1, so an empty list writes −1.
    w.WriteInteger(liste.Count() - 1);
    for (int i = 0; i < liste.Count(); ++i)
        WriteRawPoint(w, *liste[i]);
}

// Counts are checked against the bytes left before anything is added.
void ReadPunkte(TReader& r, TPunktListe& liste)
{
    const bool alt = istAltesFormat(r);
    // Old files store the count in 16 bits. A raw −1 means an empty list, and anything lower is
    // rejected.
    const int64_t n = int64_t(alt ? ReadInteger16(r) : r.ReadInteger()) + 1;
    if (n < 0)
        InvalidValueError();
    // Example: 100 points in the new format need 800 bytes left.
    if (n * (alt ? 4 : 8) > r.Stream().Remaining())
        ReadPastEndError();
    // The list is cleared only after the checks pass, so a failed check leaves it unchanged.
    liste.Clear();
    for (int64_t i = 0; i < n; ++i)
        liste.Add(alt ? ReadRawPoint16(r) : ReadRawPoint(r));
}

void SetzeEcken(std::array<TPoint, 3>& ecken, const TRect& r)
{
    // Top-left, top-right and bottom-left: the three corners PolyDraw maps the picture onto.
    ecken = {TPoint(r.Left, r.Top), TPoint(r.Right, r.Top), TPoint(r.Left, r.Bottom)};
}

} // namespace

// ---- Vertex list -----------------------------------------------------------------

int TPunktListe::IndexOf(const TPoint* p) const
{
    // Compares by address, not by value, and returns −1 when the pointer is not in the list.
    const auto it = std::find_if(Items.begin(), Items.end(), [&](const auto& q) { return q.get() == p; });
    return it == Items.end() ? -1 : int(it - Items.begin());
}

TPoint* TPunktListe::Add(const TPoint& p)
{
    // Each vertex is allocated on its own, so pointers handed out stay valid when the vector
    // grows.
    Items.push_back(std::make_unique<TPoint>(p));
    return Items.back().get();
}

TPoint* TPunktListe::Insert(int i, const TPoint& p)
{
    // The index is clamped: −5 inserts at the front, and one past Count appends.
    return Items.insert(Items.begin() + std::clamp(i, 0, Count()), std::make_unique<TPoint>(p))->get();
}

// There is no range check; the caller supplies a valid index.
void TPunktListe::Delete(int i) { Items.erase(Items.begin() + i); }

std::vector<TPoint> TPunktListe::Punkte() const
{
    std::vector<TPoint> r;
    r.reserve(Items.size());
    for (const auto& p : Items)
        r.push_back(*p);
    return r;
}

// ---- Life and kinds ------------------------------------------------------------

TDraht::TDraht()
{
    fStiftBreite = 50;
    fStiftFarbe = 0xFFFFFF;
    fBauteilTyp = btDraht;
    fMarkiert = true;
    // A step of 0.05 gives DrawQSpline about 21 samples per curve segment.
    Genauigkeit = 0.05;
    fGlaetten = false;
    fGlaettenStil = glSpline;
    fGlaettenBetrag = 200;
    fPotentialFarbe = 0;
}

TDraht::~TDraht() { LoescheLoetstellen(); }

void TDraht::SetFuellenFlag(bool value)
{
    const TFuellRegel regel = Art(fBauteilTyp).Fuellung;
    // Only kinds with a free fill rule take the value. fuImmer always fills, and any other rule
    // never does.
    fFuellenFlag = regel == fuFrei ? value : regel == fuImmer;
}

void TDraht::SetFraesenFlag(bool value)
{
    // Only outlines made of its vertices; a circle mills its own.
    const TArt& art = Art(fBauteilTyp);
    fFraesen = art.Umriss && art.Kontur && value;
}

void TDraht::SetStiftBreite(int16_t value)
{
    const int16_t fest = Art(fBauteilTyp).FesteStiftbreite;
    // A non-zero fixed width for the kind overrides the width asked for.
    fStiftBreite = fest ? fest : value;
}

bool TDraht::istSichtbar(const TZeichenKontext& k)
{
    // Kinds marked ImmerSichtbar show even when hidden or on the other side.
    return Art(fBauteilTyp).ImmerSichtbar || TBauteil::istSichtbar(k);
}

int TDraht::AnschlussCount() { return Art(fBauteilTyp).Anschluesse; }

void TDraht::getAnschluesse(std::vector<TPoint*>& aList)
{
    // A count of 2 gives the first and last vertex. Any other non-zero count gives the first
    // vertex only.
    const int n = AnschlussCount();
    if (n == 0 || PunktListe.Count() == 0)
        return;
    aList.push_back(PunktListe.First());
    if (n == 2)
        aList.push_back(PunktListe.Last());
}

void TDraht::GetLoetstellen()
{
    // The solder point list grows to the kind's count and never shrinks. The second entry is
    // filled only when there are two ends.
    const size_t n = Art(fBauteilTyp).LoetEnden();
    if (n == 0 || PunktListe.Count() == 0)
        return;
    while (LoetStellen.size() < n)
        LoetStellen.Add({});
    LoetStellen[0]->Position = *PunktListe.First();
    LoetStellen[0]->Draht = this;
    if (n == 2) {
        LoetStellen[1]->Position = *PunktListe.Last();
        LoetStellen[1]->Draht = this;
    }
}

// The square p ± 50 holds a connection point (right and bottom open).
TBauteil* TDraht::findeBauteil(TPoint p)
{
    std::vector<TPoint*> punkte;
    getAnschluesse(punkte);
    const TRect r(p.X - 50, p.Y - 50, p.X + 50, p.Y + 50);
    for (const TPoint* a : punkte)
        if (PtInRect(r, *a))
            return this;
    return nullptr;
}

int TDraht::findeAnschluss(TPoint p)
{
    // Near means within 127 on each axis, inclusive. With two free ends the last vertex is tried
    // first, so a one-vertex wire answers 1.
    auto nahe = [&](const TPoint* a) { return std::abs(a->X - p.X) <= 127 && std::abs(a->Y - p.Y) <= 127; };
    const uint8_t enden = Art(fBauteilTyp).FreieEnden;
    if (PunktListe.Count() == 0)
        return -1;
    if (enden == 2 && nahe(PunktListe.Last()))
        return 1;
    // A kind with no free ends always gives −1.
    return enden >= 1 && nahe(PunktListe.First()) ? 0 : -1;
}

void TDraht::neuerEndPunkt(TPoint Punkt) { PunktListe.Add(Punkt); }
void TDraht::neuerAnfangsPunkt(TPoint Punkt) { PunktListe.Insert(0, Punkt); }

void TDraht::loescheErstenPunkt()
{
    if (PunktListe.Count() > 0)
        PunktListe.Delete(0);
}

void TDraht::loescheLetztenPunkt()
{
    if (PunktListe.Count() > 0)
        PunktListe.Delete(PunktListe.Count() - 1);
}

void TDraht::loescheAllePunkte() { PunktListe.Clear(); }

// ---- Bounds --------------------------------------------------------------------

// An empty flattening (smoothing on with no style) falls back to the vertices.
TRect TDraht::MaxRect()
{
    // With no points, Left stays greater than Right, and the check below turns that into an empty
    // rectangle at the origin.
    TRect r = KeinePunkte;
    bool geglaettet = false;
    // Smoothing is taken into account only with more than two vertices.
    if (fGlaetten && PunktListe.Count() > 2) {
        ErzeugePolyPolygon();
        for (const TPoint& p : PolyPunkte())
            IncludePoint(r, p);
        geglaettet = !PolyPunkte().empty();
    }
    if (!geglaettet)
        for (int i = 0; i < PunktListe.Count(); ++i)
            IncludePoint(r, *PunktListe[i]);
    if (r.Left > r.Right)
        r = {};
    NormalizeRect(r);
    // Example: a pen width of 50 and a kind margin of 10 widen each side by 35.
    const int32_t rand = fStiftBreite / 2 + Art(fBauteilTyp).Rand;
    TRect mitRand;
    InflatedRect(r, rand, mitRand);
    return mitRand;
}

TRect TDraht::MaxRectOriginal()
{
    // With fewer than two kept vertices the result is a unit rectangle.
    if (!OriginalListe || OriginalListe->Count() < 2)
        return {0, 0, 1, 1};
    TRect r = KeinePunkte;
    const int32_t rand = fStiftBreite / 2;
    for (int i = 0; i < OriginalListe->Count(); ++i)
        IncludePoint(r, *(*OriginalListe)[i], rand);
    return r;
}

// ---- Geometry ------------------------------------------------------------------

void TDraht::verschieben(TPoint delta)
{
    // The base part moves its own points first, then the vertices and the kept copy move by the
    // same delta.
    TBauteil::verschieben(delta);
    for (int i = 0; i < PunktListe.Count(); ++i)
        *PunktListe[i] = *PunktListe[i] + delta;
    if (OriginalListe)
        for (int i = 0; i < OriginalListe->Count(); ++i)
            *(*OriginalListe)[i] = *(*OriginalListe)[i] + delta;
}

void TDraht::GespeichertePunkte(TRect& r)
{
    TBauteil::GespeichertePunkte(r);
    // Both the current vertices and the kept vertices count.
    PunkteEinschliessen(r);
}

void TDraht::BewegtePunkte(TRect& r)
{
    TBauteil::BewegtePunkte(r);
    PunkteEinschliessen(r);
}

void TDraht::PunkteEinschliessen(TRect& r)
{
    for (int i = 0; i < PunktListe.Count(); ++i)
        IncludePoint(r, *PunktListe[i]);
    if (OriginalListe)
        for (int i = 0; i < OriginalListe->Count(); ++i)
            IncludePoint(r, *(*OriginalListe)[i]);
}

void TDraht::Strecken(TPoint StreckPunkt, Extended fX, Extended fY)
{
    TBauteil::Strecken(StreckPunkt, fX, fY);
    for (int i = 0; i < PunktListe.Count(); ++i) {
        // The old value is copied because the result is written into the same vertex.
        const TPoint alt = *PunktListe[i];
        ScalePointAbout(alt, StreckPunkt, *PunktListe[i], fX, fY);
    }
}

void TDraht::DreheUm(TPoint dp, Extended w)
{
    TBauteil::DreheUm(dp, w);
    auto drehe = [&](TPoint* p) {
        const TPoint alt = *p;
        RotatePoint(alt, dp, *p, double(w));
    };
    for (int i = 0; i < PunktListe.Count(); ++i)
        drehe(PunktListe[i]);
    // Only connection points that are actually stored, up to the kind's count, turn with the wire.
    const int n = std::min(AnschlussCount(), AnschlussListe.Count());
    for (int i = 0; i < n; ++i)
        drehe(AnschlussListe[i]);
}

void TDraht::Spiegeln(TPoint UmPunkt, bool Horz)
{
    auto spiegle = [&](TPoint& p) {
        // Mirrors about the given point. Example: with an axis at 100, x = 130 becomes 70.
        if (Horz)
            p.X = 2 * UmPunkt.X - p.X;
        else
            p.Y = 2 * UmPunkt.Y - p.Y;
    };
    for (int i = 0; i < PunktListe.Count(); ++i)
        spiegle(*PunktListe[i]);
    for (TPoint& c : BitmapPolygon)
        spiegle(c);
}

// Wires ignore these two operations.
void TDraht::Rotieren(TPoint, TPoint) {}
void TDraht::SwapXY() {}

void TDraht::OriginalMerken()
{
    // Replaces any earlier kept copy.
    OriginalListe = std::make_unique<TPunktListe>();
    for (int i = 0; i < PunktListe.Count(); ++i)
        OriginalListe->Add(*PunktListe[i]);
}

void TDraht::OriginalVergessen() { OriginalListe.reset(); }

// The body follows the two free lead ends: its centre keeps its relative
// place between them and its size stays. Members without kept geometry stay
// where they are.
void TDraht::DreheAuf(TDraht* d1, TDraht* d2, TDraht* aktDraht, double w)
{
    auto bereit = [](const TDraht* d) {
        return d && d->OriginalListe && d->OriginalListe->Count() >= 2 && d->PunktListe.Count() >= 2;
    };
    // Both leads need kept geometry and at least two current and kept vertices.
    if (!bereit(d1) || !bereit(d2))
        return;
    // The second-to-last vertex of each lead: A is where it is now, and O is where it was when
    // kept.
    auto vorletzter = [](const TPunktListe& l) { return *l[l.Count() - 2]; };
    const TPoint A1 = vorletzter(d1->PunktListe), A2 = vorletzter(d2->PunktListe);
    const TPoint O1 = vorletzter(*d1->OriginalListe), O2 = vorletzter(*d2->OriginalListe);
    const TPoint Q1 = *d1->OriginalListe->Last(), Q2 = *d2->OriginalListe->Last();
    // Equal kept points give no distance to scale by, so nothing moves.
    if (O1 == O2)
        return;
    // k is the current spacing of the lead points over their kept spacing, and phi is the angle to
    // turn.
    const Extended k = Extended(PointDistance(A1, A2)) / PointDistance(O1, O2);
    const double phi = w - PointAngle(O1, O2);
    // H is half the kept span between the body ends Q1 and Q2, and M is its middle.
    const TPoint H((Q2.X - Q1.X) / 2, (Q2.Y - Q1.Y) / 2);
    const TPoint M = Q1 + H;
    // The other lead's point is the fixed point F that the body is scaled and turned about.
    const TPoint F = aktDraht == d1 ? A2 : A1;
    const TPoint O = aktDraht == d1 ? O2 : O1;
    auto koerperEnde = [&](TPoint versatz) {
        const TPoint q(Round(F.X + k * (M.X - O.X) + versatz.X), Round(F.Y + k * (M.Y - O.Y) + versatz.Y));
        TPoint r;
        RotatePoint(q, F, r, phi);
        return r;
    };
    // The first lead's body end goes to the middle minus H, and the second lead's to the middle
    // plus H.
    if (this == d1) {
        *PunktListe.Last() = koerperEnde(TPoint(-H.X, -H.Y));
        return;
    }
    if (this == d2) {
        *PunktListe.Last() = koerperEnde(H);
        return;
    }
    if (!OriginalListe)
        return;
    // The shift is read from the first lead's current body end, so other members follow its new
    // place only when that lead has been handled before them.
    const TPoint verschub = *d1->PunktListe.Last() - Q1;
    auto folge = [&](TPoint kept) {
        TPoint r;
        RotatePoint(kept, Q1, r, phi);
        return r + verschub;
    };
    // Kept vertices are turned about Q1 by phi and then shifted, covering only as many as both
    // lists hold.
    const int n = std::min(PunktListe.Count(), OriginalListe->Count());
    for (int i = 0; i < n; ++i)
        *PunktListe[i] = folge(*(*OriginalListe)[i]);
    // The picture corners are reset from the kept bounds and then moved in the same way.
    SetzeEcken(BitmapPolygon, MaxRectOriginal());
    for (TPoint& c : BitmapPolygon)
        c = folge(c);
}

// ---- Fill bitmap and record --------------------------------------------------------

namespace {

// BMP and JPEG files through the program's own picture classes, other
// formats as the platform reads them; a null picture when unreadable.
QImage LadeBild(const QString& F)
{
    // File extensions are compared without regard to case.
    const auto endung = [&F](const char* e) { return F.endsWith(QLatin1String(e), Qt::CaseInsensitive); };
    try {
        if (endung(".jpg") || endung(".jpeg")) {
            TJPEGImage jpeg;
            jpeg.LoadFromFile(F);
            return jpeg.Bitmap().Image();
        }
        if (endung(".bmp")) {
            TBitmap bm;
            bm.LoadFromFile(F);
            return bm.Image();
        }
    } catch (const Exception&) {
        // If the program's picture classes throw, the result is a null image. A failed platform
        // load also leaves the image null.
        return {};
    }
    QImage bild;
    bild.load(F);
    return bild;
}

} // namespace

// Only closed outlines take a picture; one that cannot be read leaves none.
void TDraht::LoadFuellBitmap(const QString& F)
{
    // The old picture is released first, so an open outline or an unreadable file ends with no
    // picture.
    BitmapFreigeben();
    if (!IstGeschlossen())
        return;
    const QImage bild = LadeBild(F);
    if (bild.isNull())
        return;
    // The image is painted into a new bitmap of the same size.
    auto bm = std::make_unique<TBitmap>(bild.width(), bild.height());
    {
        QPainter p(&bm->Image());
        p.drawImage(0, 0, bild);
    }
    // Fill is switched on before the new picture is set, and the base part is told last.
    SetFuellenFlag(true);
    NeueFuellBitmap(std::move(bm));
    TBauteil::LoadFuellBitmap(F);
}

void TDraht::WriteToStream(TWriter& w)
{
    // The kind follows the points as the status texts derive it, so that a
    // turned rectangle's record does not change later when a text is shown.
    RectOderPolygon();
    TBauteil::WriteToStream(w);
    // Order: base record, vertices, kept-copy flag and kept vertices, then the solder flag.
    // ReadFromStream reads in this same order.
    WritePunkte(w, PunktListe);
    w.WriteBoolean(OriginalListe != nullptr);
    if (OriginalListe)
        WritePunkte(w, *OriginalListe);
    if (Art(fBauteilTyp).EndeImSatz && TraegtVerloetung(w))
        w.WriteBoolean(Ende1Verloetet);
}

void TDraht::ReadFromStream(TReader& r)
{
    TBauteil::ReadFromStream(r);
    ReadPunkte(r, PunktListe);
    if (r.ReadBoolean()) {
        OriginalListe = std::make_unique<TPunktListe>();
        ReadPunkte(r, *OriginalListe);
    } else
        OriginalListe.reset();
    // Must match the writer's condition, or the following fields are read out of step.
    if (Art(fBauteilTyp).EndeImSatz && TraegtVerloetung(r))
        Ende1Verloetet = r.ReadBoolean();
    // Records below 4000 thousandths hold no picture corners, so they come from the bounds of the
    // vertices just read.
    if (VersionThousandths(r.LoadedFileVersion) < 4000)
        SetzeEcken(BitmapPolygon, MaxRect());
}

// ---- Names and status texts ------------------------------------------------------------

bool TDraht::BisteRect() const
{
    if (PunktListe.Count() != 4)
        return false;
    const TPoint p0 = *PunktListe[0], p1 = *PunktListe[1], p2 = *PunktListe[2], p3 = *PunktListe[3];
    // The four vertices must run horizontal, vertical, horizontal in order. Example:
    // (0,0),(10,0),(10,5),(0,5) is a rectangle, but the same corners starting with a vertical edge
    // are not.
    return p0.X == p3.X && p0.Y == p1.Y && p1.X == p2.X && p2.Y == p3.Y;
}

void TDraht::RectOderPolygon()
{
    // Open wires keep their kind.
    if (IstGeschlossen())
        fBauteilTyp = BisteRect() ? btRect : btPolygon;
}

// French takes the English names.
QString TDraht::InfoString1()
{
    RectOderPolygon();
    const TArt& art = Art(fBauteilTyp);
    // Kinds with NameFest ignore the user's name.
    if (!fName.isEmpty() && !art.NameFest)
        return fName;
    // Index 0 takes the German name, and every other index the English one. An empty kind name
    // falls back to the user's name.
    const std::u16string_view name = LanguageIndex == 0 ? art.Name.De : art.Name.En;
    return name.empty() ? fName : QStringView(name).toString();
}

// The length is measured afresh, so it holds before the first drawing.
QString TDraht::InfoString2()
{
    RectOderPolygon();
    const bool de = LanguageIndex == 0;
    const TDrahtMass mass = Art(fBauteilTyp).Mass;
    switch (mass) {
    case dmLaenge:
    case dmLochabstand: {
        ErzeugePolyPolygon();
        // The length is in hundredths of a millimetre.
        const Extended laenge = Scratch().LaengeDraht;
        QString s = "(L=" + ZahlText(laenge / 100) + " mm";
        const int64_t ganz = Round64(laenge);
        // Shown only for two-vertex wires whose length is a whole multiple of 254. Example: 762
        // gives "(L=7.62 mm Hole distance 3)".
        if (mass == dmLochabstand && PunktListe.Count() == 2 && laenge == Extended(ganz) && ganz % 254 == 0)
            s += (de ? QStringLiteral(" Lochabstand ") : QStringLiteral(" Hole distance ")) + QString::number(ganz / 254);
        return s + ")";
    }
    case dmKnoten:
        return u'(' % QString::number(PunktListe.Count()) % (de ? u" Knoten)" : u" Points)");
    case dmSeiten: {
        // The sides run from vertex 0 to 1 and from 1 to 2, each rounded to a hundredth and shown
        // in mm.
        auto seite = [&](int a, int b) { return Round(PointDistance(*PunktListe[a], *PunktListe[b])) / 100.0L; };
        return "(" + ZahlText(seite(0, 1)) + " x " + ZahlText(seite(1, 2)) + " mm)";
    }
    // Other kinds give an empty text.
    default: return {};
    }
}

// Only kinds with PinName report the name.
QString TDraht::PinInfo() { return Art(fBauteilTyp).PinName ? fName : QString(); }

// ---- HPGL -------------------------------------------------------------------------------

void TDraht::Plot(TPlotFile& PF)
{
    // The flattening is rebuilt first. The pen moves to the first outline point and draws to each
    // of the rest, and an empty outline plots nothing.
    ErzeugePolyPolygon();
    const std::vector<TPoint> punkte = UmrissPunkte();
    for (size_t i = 0; i < punkte.size(); ++i) {
        const TPoint h = BoardToHPGL(punkte[i]);
        if (i == 0)
            PF.MoveTo(h.X, h.Y);
        else
            PF.LineTo(h.X, h.Y);
    }
}
