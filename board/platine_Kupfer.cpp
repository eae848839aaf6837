// The copper of a board: the layer's strips, pads and other copper, with
// every straight strip that a cut or a large drill hole crosses split into
// the pieces on either side; and what the analyses of it share.
#include "board/platine_Kupfer.h"

#include "board/platine.h"
#include "foundation/Publics.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/Leiterbahn.h"
#include "objects/Rundteil.h"
#include "objects/Trenner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_set>

namespace {

// Holes of more than this diameter (mm) cut the strips through them.
constexpr double SchneidendeBohrung = 1.5;

// A hole that cuts the strips through it.
TRundteil* Schneidend(TBauteil* b)
{
    auto* loch = dynamic_cast<TRundteil*>(b);
    // DM is compared in millimetres: a hole of 1.5 mm does not cut, a hole of 1.6 mm does.
    return loch && loch->DM > SchneidendeBohrung ? loch : nullptr;
}

// Both temporary cuts of a large hole: a vertical and a horizontal bar two
// units wide, as long as the hole.
void BohrTrenner(TRundteil& loch, std::vector<std::unique_ptr<TTrenner>>& aus)
{
    const TPoint m = loch.M;
    // Half the diameter in board units: DM 2.0 gives 100, so both bars run from 100 units before
    // the centre to 100 units after it.
    const Extended h = Extended(loch.DM) * 50;
    const int32_t oben = Round(m.Y - h), unten = Round(m.Y + h);
    const int32_t links = Round(m.X - h), rechts = Round(m.X + h);
    const std::array<std::array<TPoint, 4>, 2> ecken{{
        {TPoint{m.X - 1, oben}, TPoint{m.X - 1, unten}, TPoint{m.X + 1, unten}, TPoint{m.X + 1, oben}},
        {TPoint{links, m.Y - 1}, TPoint{links, m.Y + 1}, TPoint{rechts, m.Y + 1}, TPoint{rechts, m.Y - 1}},
    }};
    for (const auto& e : ecken) {
        auto t = std::make_unique<TTrenner>();
        // Marked with a kind of its own, and owned by the caller's list only while the copper is
        // being computed.
        t->fBauteilTyp = btTempBohrTrenner;
        t->TrennPunkte = e;
        aus.push_back(std::move(t));
    }
}

// A piece of a track: the track's outline corners in reverse order, so the
// corners at the track's start are 0 and 3 and those at its end 1 and 2.
// Its axis is its outline's first side; it is never rebuilt from it.
std::unique_ptr<TLeiterbahn> Stueck(TLeiterbahn& bahn, std::array<TPoint, 4> umriss)
{
    // Copies pen widths, colours, flags, side and parent from the track, so the piece draws and
    // tests like the track it came from. It starts unmarked.
    auto s = std::make_unique<TLeiterbahn>();
    s->fStiftBreite = bahn.Stiftbreite();
    s->Spline->fStiftBreite = bahn.Spline->Stiftbreite();
    s->SetStiftfarbe(bahn.Stiftfarbe());
    s->SetBrushfarbe(bahn.Brushfarbe());
    s->SetFuellenFlag(bahn.FuellenFlag());
    s->SetKupferFlag(bahn.KupferFlag());
    s->SetUmrissFlag(bahn.UmrissFlag());
    s->SetVisibleFlag(bahn.Visible());
    s->fistAufLoetSeite = s->Spline->fistAufLoetSeite = bahn.istAufLoetseite();
    s->SetParent(bahn.Parent());
    s->SetMarkiert(false);
    s->Spline->loescheAllePunkte();
    for (const TPoint& p : umriss)
        s->Spline->neuerEndPunkt(p);
    s->PunktListe.Add(umriss[0]);
    s->PunktListe.Add(umriss[1]);
    return s;
}

std::array<TPoint, 4> Umgekehrt(TLeiterbahn& bahn)
{
    const TPunktListe& u = bahn.Spline->PunktListe;
    // The outline must hold four points.
    return {*u[3], *u[2], *u[1], *u[0]};
}

// Splits a straight track at the first separator that crosses its whole
// width; false when none does. Waagerecht: along X, else along Y.
bool Teile(TLeiterbahn& bahn, bool waagerecht, const std::vector<TBauteil*>& trenner, std::vector<TBauteil*>& kupfer,
           std::vector<std::unique_ptr<TBauteil>>& split)
{
    const TPoint s = *bahn.PunktListe.First(), e = *bahn.PunktListe.Last();
    // The ends are swapped so the track runs toward growing X or Y. The outline is then rebuilt
    // from the swapped ends, so the corner order below holds.
    if (waagerecht ? e.X < s.X : e.Y < s.Y) {
        *bahn.PunktListe.First() = e;
        *bahn.PunktListe.Last() = s;
        bahn.BerechneSpline();
    }
    // Only an outline of exactly four corners can be cut into pieces.
    if (bahn.Spline->PunktListe.Count() != 4)
        return false;
    const TPunktListe& u = bahn.Spline->PunktListe;
    TRect a = waagerecht ? TRect(*u[0], *u[2]) : TRect(*u[1], *u[3]);
    NormalizeRect(a);
    for (TBauteil* t : trenner) {
        TRect b = static_cast<TTrenner*>(t)->GetTrennRect();
        NormalizeRect(b);
        TRect schnitt;
        if (!IntersectRect(schnitt, a, b))
            continue;
        // The cut must span the track's whole width. For a horizontal track with Top 100 and
        // Bottom 140, a cut with Top 90 and Bottom 150 counts, but a cut with Top 100 and Bottom
        // 140 does not, because its Bottom is not below the track's.
        const bool deckt = waagerecht ? a.Top >= b.Top && a.Bottom < b.Bottom : a.Left >= b.Left && a.Right < b.Right;
        if (!deckt)
            continue;
        const int32_t vorn = waagerecht ? a.Left : a.Top, hinten = waagerecht ? a.Right : a.Bottom;
        const int32_t bVorn = waagerecht ? b.Left : b.Top, bHinten = waagerecht ? b.Right : b.Bottom;
        auto setze = [waagerecht](TPoint& p, int32_t v) { (waagerecht ? p.X : p.Y) = v; };
        auto neu = [&](std::array<TPoint, 4> umriss) {
            auto stueck = Stueck(bahn, umriss);
            kupfer.push_back(stueck.get());
            split.push_back(std::move(stueck));
        };
        // For a track from X 0 to 1000 and a cut from 400 to 410, the front piece ends at 399 and
        // the back piece starts at 411. A cut that reaches past an end leaves no piece on that
        // side.
        if (vorn < bVorn) {
            std::array<TPoint, 4> r = Umgekehrt(bahn);
            setze(r[1], bVorn - 1);
            setze(r[2], bVorn - 1);
            neu(r);
        }
        if (bHinten < hinten) {
            std::array<TPoint, 4> r = Umgekehrt(bahn);
            setze(r[0], bHinten + 1);
            setze(r[3], bHinten + 1);
            neu(r);
        }
        // The track is flagged as split even when no piece remains. The caller then removes it
        // from the copper list, and its pieces have been appended to that same list.
        bahn.WasSplitted = true;
        // Only the first cut found is handled here; any further cuts meet the pieces when the walk
        // reaches them.
        return true;
    }
    return false;
}

const TPunktListe* Umriss(TBauteil* b)
{
    // Null for anything that is not a track, which KupferGeaendert counts as a change.
    auto* bahn = dynamic_cast<TLeiterbahn*>(b);
    return bahn ? &bahn->Spline->PunktListe : nullptr;
}

} // namespace

// ---- The test mapping ------------------------------------------------------------

GdiMapping TPlatine::TestMasstab()
{
    GdiMapping m;
    // The scale is fixed at 10.0 whatever the view shows, so tests give the same result at any
    // zoom.
    MasstabSetzen(m, 10.0);
    return m;
}

void TPlatine::setzeTestMasstab(TCanvas* aCanvas) { MasstabSetzen(aCanvas->Mapping, 10.0); }

// ---- Copper pieces ---------------------------------------------------------------

namespace {

// The lists of TKupferObjekte by slot; kinds without one go nowhere.
using TFaecher = std::array<std::vector<TBauteil*>, kfKein>;

// What a walk does besides sorting the objects in.
struct TSortierung {
    // An object that is reported counts as changed, together with all the members of a reported
    // group.
    const TGemeldet* Gemeldet = nullptr;
    // Null where no object counts as changed.
    std::vector<TBauteil*>* Geaendert = nullptr;
    // The wire-like objects lose their net flags.
    bool Loesen = false;
};

void Einsortieren(TBauteil* b, TFaecher& faecher, const TSortierung& s, bool neu)
{
    // A group's status passes down to its members.
    neu = neu || (s.Gemeldet && s.Gemeldet->Enthaelt(b));
    if (TGruppe* g = AsGruppe(b)) {
        // All the members are preloaded first, and only then sorted in.
        for (auto& m : g->GruppenListe)
            Vorladen(m.get());
        for (auto& m : g->GruppenListe)
            Einsortieren(m.get(), faecher, s, neu);
        return;
    }
    const TKupferFach f = Art(b->BauteilTyp()).Kupferfach;
    // Kinds whose slot is kfKein are filed nowhere, but they can still count as changed.
    if (f != kfKein)
        faecher[f].push_back(b);
    // Kinds whose slot lies at or before kfVerloetung in the enum lose both net flags.
    if (s.Loesen && f <= kfVerloetung) {
        b->SetHatPotential(false);
        b->SetHatNeuesPotentialBekommen(false);
    }
    // Every caller that passes no changed list also passes ab equal to the list's size and no
    // reports, so neu stays false for it.
    if (neu)
        s.Geaendert->push_back(b);
}

// The objects from ab on count as changed.
void Sortieren(const std::vector<std::unique_ptr<TBauteil>>& liste, TFaecher& faecher, const TSortierung& s,
               size_t ab)
{
    for (size_t i = 0; i < liste.size(); ++i) {
        // Preloading follows the index, one object ahead of the sorting.
        VorladenNach(liste, i);
        Einsortieren(liste[i].get(), faecher, s, i >= ab);
    }
}

// Anzahl holds one count for each slot.
static_assert(std::tuple_size_v<decltype(TKupferObjekte::Anzahl)> == kfKein);

void Leeren(TKupferObjekte& o)
{
    // Clears the four lists and resets the counts to zero.
    for (std::vector<TBauteil*>* liste : {&o.Bohrungen, &o.Trenner, &o.Marker, &o.W})
        liste->clear();
    o.Anzahl = {};
}

// The objects of each kind go behind those of their kind that o has.
void Verteilen(TFaecher& faecher, TKupferObjekte& o)
{
    auto einreihen = [&](std::vector<TBauteil*>& liste, std::initializer_list<TKupferFach> arten) {
        // The new objects of a slot are inserted straight after the ones of that slot already in
        // the list. For example, with W holding 3 wires and 2 pins, a new wire goes in at 3 and a
        // new pin at 6.
        size_t ende = 0;
        for (TKupferFach f : arten) {
            const size_t zahl = faecher[f].size();
            ende += o.Anzahl[f];
            // An empty list simply takes the slot's vector by swapping.
            if (liste.empty())
                std::swap(liste, faecher[f]);
            else
                liste.insert(liste.begin() + std::ptrdiff_t(ende), faecher[f].begin(), faecher[f].end());
            ende += zahl;
            // The counts grow, so the next call still finds where each slot ends.
            o.Anzahl[f] += zahl;
        }
    };
    einreihen(o.Bohrungen, {kfBohrung});
    einreihen(o.Trenner, {kfTrenner, kfTrennerFest});
    einreihen(o.Marker, {kfMarker});
    einreihen(o.W, {kfDraht, kfDrahtFest, kfAnschluss, kfPin, kfVerloetung});
}

} // namespace

void Einsammeln(const std::vector<std::unique_ptr<TBauteil>>& liste, TKupferObjekte& o,
                const std::unordered_set<const TBauteil*>& gemeldet, size_t ab, std::vector<TBauteil*>& geaendert)
{
    TFaecher faecher;
    // Wires are expected to be the largest slot, so they reserve what W held before.
    faecher[kfDraht].reserve(o.W.capacity());
    const TGemeldet melder(gemeldet);
    // Objects at index ab or later count as changed, and so do reported ones. An empty report set
    // is passed as null.
    Sortieren(liste, faecher, {gemeldet.empty() ? nullptr : &melder, &geaendert}, ab);
    Leeren(o);
    Verteilen(faecher, o);
}

void Nachsammeln(const std::vector<std::unique_ptr<TBauteil>>& liste, TKupferObjekte& o, size_t ab,
                 std::vector<TBauteil*>& geaendert)
{
    // The existing lists are kept; only the objects from ab onward are added, and all of them
    // count as changed.
    TFaecher faecher;
    for (size_t i = ab; i < liste.size(); ++i)
        Einsortieren(liste[i].get(), faecher, {nullptr, &geaendert}, true);
    Verteilen(faecher, o);
}

void EinsammelnFuerNetze(const std::vector<std::unique_ptr<TBauteil>>& liste, TKupferObjekte& o)
{
    TFaecher faecher;
    // The net flags of the wire-like objects are cleared while sorting.
    Sortieren(liste, faecher, {.Loesen = true}, liste.size());
    Leeren(o);
    Verteilen(faecher, o);
}

void TPlatine::SammleKupferObjekte(TKupferObjekte& o)
{
    TFaecher faecher;
    Sortieren(BauteilListe, faecher, {}, BauteilListe.size());
    Leeren(o);
    Verteilen(faecher, o);
}

bool TPlatine::BerechneKupfer()
{
    // Returns true on every path.
    if (!aBoard)
        return true;
    TKupferObjekte o;
    SammleKupferObjekte(o);
    return BerechneKupfer(o);
}

bool TPlatine::BerechneKupfer(const TKupferObjekte& o)
{
    if (!aBoard)
        return true;
    // Copies, because the layer's own holes and cuts are added to them.
    std::vector<TBauteil*> bohrungen = o.Bohrungen, trenner = o.Trenner, kupfer;
    // One walk of the layer: in the test its holes and fixed cuts count too.
    const bool testen = Werkzeug(fEditMode).Durchgang;
    const auto& lage = aBoard->BauteilListe;
    for (size_t i = 0; i < lage.size(); ++i) {
        VorladenNach(lage, i);
        TBauteil* b = lage[i].get();
        if (TGruppe* g = AsGruppe(b)) {
            if (testen) {
                // In the test, a group on the layer adds its holes and fixed cuts. Its copper
                // comes from getKupferliste either way.
                g->GetBtListe(bohrungen, btBohrung);
                g->GetBtListe(trenner, btTrennerFest);
            }
            g->getKupferliste(kupfer);
            continue;
        }
        const TArt& art = Art(b->BauteilTyp());
        // A loose layer object that is separated in the test goes to the holes if its slot is
        // kfBohrung, and otherwise to the cuts.
        if (testen && art.ImTestGetrennt)
            (art.Kupferfach == kfBohrung ? bohrungen : trenner).push_back(b);
        if (b->KupferFlag())
            kupfer.push_back(b);
    }
    std::vector<std::unique_ptr<TTrenner>> bohrTrenner;
    // Only the holes wider than the limit get bars. bohrTrenner owns those bars until this method
    // returns.
    for (TBauteil* b : bohrungen)
        if (TRundteil* loch = Schneidend(b))
            BohrTrenner(*loch, bohrTrenner);
    for (auto& t : bohrTrenner)
        trenner.push_back(t.get());
    std::vector<std::unique_ptr<TBauteil>> split;
    aBoard->TrennerEinflechten(kupfer, trenner, split);
    // Kupfer and the split pieces are replaced only on a change; otherwise the newly built pieces
    // are dropped when this returns. AusDemKupfer runs while Kupfer still holds the old list.
    if (KupferGeaendert(Kupfer, kupfer, split, aBoard->SplittedElements)) {
        AusDemKupfer(kupfer);
        Kupfer = std::move(kupfer);
        aBoard->SplittedElements = std::move(split);
    }
    return true;
}

// The test's copper counts the layer's holes and fixed cuts as well, as
// BerechneKupfer gathers them.
bool TrenntImTest(const TPlatine& lage)
{
    const auto trennt = [](TBauteil* b) {
        const TArt& art = Art(b->BauteilTyp());
        // A hole counts only if it is wide enough to cut, matching the holes BerechneKupfer turns
        // into bars.
        return art.ImTestGetrennt && (art.Kupferfach != kfBohrung || Schneidend(b));
    };
    for (size_t i = 0; i < lage.BauteilListe.size(); ++i) {
        VorladenNach(lage.BauteilListe, i);
        TBauteil* b = lage.BauteilListe[i].get();
        if (TGruppe* g = AsGruppe(b)) {
            std::vector<TBauteil*> teile;
            g->GetBtListe(teile, btBohrung);
            g->GetBtListe(teile, btTrennerFest);
            // Returns at the first separating object, whether loose or inside a group.
            if (std::any_of(teile.begin(), teile.end(), trennt))
                return true;
        } else if (trennt(b)) {
            return true;
        }
    }
    return false;
}

// The walk goes on behind a split track instead of starting over: the
// tracks before it were tried against every separator already, and the
// pieces, appended, are still tried in turn.
void TPlatine::TrennerEinflechten(std::vector<TBauteil*>& Kupferliste, const std::vector<TBauteil*>& TrennerListe,
                                  std::vector<std::unique_ptr<TBauteil>>& SplitListe)
{
    std::vector<TRect> boxen;
    boxen.reserve(TrennerListe.size());
    for (TBauteil* t : TrennerListe) {
        TRect b = static_cast<TTrenner*>(t)->GetTrennRect();
        NormalizeRect(b);
        boxen.push_back(b);
    }
    // The cuts' bounding boxes are put into a grid, and each track is searched only against the
    // cuts near it.
    const TRaster raster(boxen);
    std::vector<int> treffer;
    std::vector<TBauteil*> kandidaten;
    for (size_t i = 0; i < Kupferliste.size();) {
        // The kind is compared first, so the cast runs only on tracks.
        auto* bahn = Kupferliste[i]->BauteilTyp() == btLeiterbahn ? dynamic_cast<TLeiterbahn*>(Kupferliste[i]) : nullptr;
        bool geteilt = false;
        // Only horizontal or vertical tracks with points are split.
        if (bahn && bahn->PunktListe.Count() > 0 && (bahn->istWaagerecht() || bahn->istSenkrecht())) {
            const bool waagerecht = bahn->istWaagerecht();
            treffer.clear();
            kandidaten.clear();
            TRect a = bahn->MaxRect();
            NormalizeRect(a);
            raster.Suche(a, treffer);
            for (int k : treffer)
                kandidaten.push_back(TrennerListe[size_t(k)]);
            geteilt = Teile(*bahn, waagerecht, kandidaten, Kupferliste, SplitListe);
        }
        // A split track is erased, so the element that moves into index i is tried next, without
        // advancing.
        if (geteilt)
            Kupferliste.erase(Kupferliste.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

// Pieces of the layer stand for themselves: a list that names other layer
// objects than before has changed, whatever their kinds.
bool TPlatine::KupferGeaendert(const std::vector<TBauteil*>& AltKupfer, const std::vector<TBauteil*>& NeuKupfer,
                               const std::vector<std::unique_ptr<TBauteil>>& NeuSplit,
                               const std::vector<std::unique_ptr<TBauteil>>& AltSplit)
{
    // The parameter order puts the new pieces before the old ones. Lists of different lengths
    // count as changed at once.
    bool geaendert = AltKupfer.size() != NeuKupfer.size() || NeuSplit.size() != AltSplit.size();
    std::unordered_set<const TBauteil*> alteStuecke, neueStuecke;
    for (auto& s : AltSplit)
        alteStuecke.insert(s.get());
    for (auto& s : NeuSplit)
        neueStuecke.insert(s.get());
    for (size_t i = 0; !geaendert && i < NeuKupfer.size(); ++i) {
        const bool altStueck = alteStuecke.contains(AltKupfer[i]);
        // Pieces are rebuilt as new objects on each pass, so a piece matches any piece at the same
        // index. Any other object must be the same object. The kinds must agree in both cases.
        if (altStueck != neueStuecke.contains(NeuKupfer[i]) || (!altStueck && AltKupfer[i] != NeuKupfer[i])
            || AltKupfer[i]->BauteilTyp() != NeuKupfer[i]->BauteilTyp())
            geaendert = true;
    }
    // This runs even when a change was already found, so pieces whose outline stayed the same keep
    // the old piece's net colour.
    for (size_t i = 0; i < std::min(NeuSplit.size(), AltSplit.size()); ++i) {
        const TPunktListe* alt = Umriss(AltSplit[i].get());
        const TPunktListe* neu = Umriss(NeuSplit[i].get());
        // A missing outline or a different corner count returns at once, and colours are no longer
        // carried over.
        if (!alt || !neu || alt->Count() != neu->Count())
            return true;
        bool gleich = true;
        for (int k = 0; k < neu->Count() && gleich; ++k)
            gleich = *(*alt)[k] == *(*neu)[k];
        if (!gleich) {
            geaendert = true;
            continue;
        }
        // An unchanged piece takes the old piece's colour, counts as having a net, and does not
        // count as newly given one.
        NeuSplit[i]->SetPotentialFarbe(AltSplit[i]->PotentialFarbe());
        NeuSplit[i]->SetHatPotential(true);
        NeuSplit[i]->SetHatNeuesPotentialBekommen(false);
    }
    return geaendert;
}

// A layer track that is split now is drawn under its pieces; it keeps no
// mark or net colour of its time as a piece of copper.
void TPlatine::AusDemKupfer(const std::vector<TBauteil*>& neu)
{
    std::unordered_set<const TBauteil*> bleibt(neu.begin(), neu.end());
    for (auto& s : aBoard->SplittedElements)
        bleibt.insert(s.get());
    std::vector<TBauteil*> raus;
    // Only objects that leave the copper and carry a test voltage, a net colour or a free mark are
    // reset and redrawn.
    for (TBauteil* k : Kupfer)
        if (!bleibt.contains(k) && (k->HatTestSpannung() || k->PotentialFarbe() != 0 || k->istFreierBereich())) {
            k->SetHatTestSpannung(false);
            k->SetPotentialFarbe(0);
            k->SetIstFreierBereich(false);
            raus.push_back(k);
        }
    Invalidate(raus);
}

void TPlatine::KupferVergessen()
{
    // The nets are forgotten before the copper they refer to is cleared.
    NetzeVergessen();
    Kupfer.clear();
    if (aBoard)
        aBoard->SplittedElements.clear();
}

std::vector<TBauteil*> TPlatine::DrahtListe()
{
    TKupferObjekte o;
    SammleKupferObjekte(o);
    // W holds the wires, fixed wires, leads, pins and soldered joints.
    return std::move(o.W);
}

// ---- The grid --------------------------------------------------------------------

namespace {

// Coordinates are inclusive, so {0, 0, 0, 0} is a one-point box, and {0, 0, -1, -1} is empty.
bool Leer(const TRect& b) { return b.Right < b.Left || b.Bottom < b.Top; }

// The exponent of the least power of two not below v (v >= 1).
int Stufe(int64_t v) { return int(std::bit_width(uint64_t(v - 1))); }

} // namespace

// Keeps its own copy of the boxes, and their indexes are what searches return.
TRaster::TRaster(const std::vector<TRect>& boxen) : Boxen(boxen) { Bauen(); }

// Cells about as large as the boxes are on average: a point is looked for
// among few entries, and a box is filed in few cells. Their sides are
// powers of two, so finding a cell takes a shift.
void TRaster::Zellgroesse(int64_t breite, int64_t hoehe, int64_t mittelB, int64_t mittelH)
{
    // Not many more cells than entries: a block of tiny boxes over a wide
    // area would otherwise ask for cells nobody fills.
    const double hoechstens = double(std::clamp<size_t>(2 * Boxen.size(), 16, size_t(1) << 19));
    // Mean sizes are raised to at least 1 to avoid dividing by zero.
    double b = double(std::max<int64_t>(1, mittelB)), h = double(std::max<int64_t>(1, mittelH));
    const double zellen = std::ceil(double(breite) / b) * std::ceil(double(hoehe) / h);
    // Example: 100 boxes allow at most 200 cells. An area of 10000 by 10000 with a mean size of 10
    // would need 1,000,000 cells, so both sides grow by about 70.7 to roughly 708. That is rounded
    // up to 1024, which gives 10 columns and 10 rows.
    if (zellen > hoechstens) {
        const double f = std::sqrt(zellen / hoechstens);
        b *= f;
        h *= f;
    }
    // The side is the least power of two that is not below the chosen size and not above the
    // extent. A size of 1 gives bits 0.
    ZellBBits = Stufe(std::min<int64_t>(int64_t(std::ceil(b)), breite));
    ZellHBits = Stufe(std::min<int64_t>(int64_t(std::ceil(h)), hoehe));
    // Enough cells to cover the extent: for a width of 10000 with a side of 1024, 9999 >> 10 is 9,
    // plus 1 gives 10.
    Spalten = int(((breite - 1) >> ZellBBits) + 1);
    Zeilen = int(((hoehe - 1) >> ZellHBits) + 1);
}

void TRaster::Bauen()
{
    // Starts empty and grows to the union of the non-empty boxes.
    Gebiet = {0, 0, -1, -1};
    bool erste = true;
    int64_t summeB = 0, summeH = 0, zahl = 0;
    for (const TRect& b : Boxen) {
        if (Leer(b))
            continue;
        if (erste)
            Gebiet = b;
        Gebiet = {std::min(Gebiet.Left, b.Left), std::min(Gebiet.Top, b.Top), std::max(Gebiet.Right, b.Right),
                  std::max(Gebiet.Bottom, b.Bottom)};
        erste = false;
        summeB += int64_t(b.Right) - b.Left + 1;
        summeH += int64_t(b.Bottom) - b.Top + 1;
        ++zahl;
    }
    Huelle = Gebiet;
    // A rebuild files every box afresh, so no entry is stale and nothing is appended.
    Versetzt.assign(Boxen.size(), false);
    Veraltet = false;
    Nachtrag.clear();
    Start.clear();
    Eintraege.clear();
    ZellBBits = ZellHBits = 0;
    Spalten = Zeilen = 1;
    // With no non-empty box, Start stays empty and every search returns nothing.
    if (erste)
        return;
    Zellgroesse(int64_t(Gebiet.Right) - Gebiet.Left + 1, int64_t(Gebiet.Bottom) - Gebiet.Top + 1, summeB / zahl,
                summeH / zahl);
    // Counted first, then filed: one block for all cells.
    Start.assign(size_t(Spalten) * size_t(Zeilen) + 1, 0);
    int x0, y0, x1, y1;
    for (const TRect& b : Boxen)
        if (Zellen(b, x0, y0, x1, y1))
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    ++Start[size_t(y) * size_t(Spalten) + size_t(x) + 1];
    for (size_t c = 1; c < Start.size(); ++c)
        Start[c] += Start[c - 1];
    Eintraege.resize(Start.back());
    // Keeps a write position for each cell, beginning at that cell's start.
    std::vector<uint32_t> frei(Start.begin(), Start.end() - 1);
    for (size_t i = 0; i < Boxen.size(); ++i)
        if (Zellen(Boxen[i], x0, y0, x1, y1))
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    Eintraege[frei[size_t(y) * size_t(Spalten) + size_t(x)]++] = {Boxen[i], int(i)};
}

// Boxes beyond the area go into its edge cells, so the grid never misses them.
bool TRaster::Zellen(const TRect& b, int& x0, int& y0, int& x1, int& y1) const
{
    if (Leer(b))
        return false;
    // Spalte and Zeile clamp coordinates, so parts outside the area fall into the edge cells.
    x0 = Spalte(b.Left);
    x1 = Spalte(b.Right);
    y0 = Zeile(b.Top);
    y1 = Zeile(b.Bottom);
    return true;
}

void TRaster::Setze(int i, const TRect& box)
{
    Boxen[size_t(i)] = box;
    // The grid is rebuilt when it was never built, or when the appended entries pass 256 plus one
    // sixteenth of the boxes. For 1600 boxes that limit is 356.
    if (Start.empty() || Nachtrag.size() > 256 + Boxen.size() / 16) {
        Bauen();
        return;
    }
    // The box's filed entries are hidden from now on, and its new cells are appended.
    Versetzt[size_t(i)] = Veraltet = true;
    Nachtragen(i, box);
}

void TRaster::Nachtragen(int i, const TRect& box)
{
    int x0, y0, x1, y1;
    if (!Zellen(box, x0, y0, x1, y1))
        return;
    // Huelle grows so that Suche's quick rejection never skips an appended box. Gebiet stays the
    // same, so the cells keep their layout.
    Huelle = {std::min(Huelle.Left, box.Left), std::min(Huelle.Top, box.Top), std::max(Huelle.Right, box.Right),
              std::max(Huelle.Bottom, box.Bottom)};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            Nachtrag.push_back({uint32_t(size_t(y) * size_t(Spalten) + size_t(x)), i});
}

void TRaster::Einfuegen(const std::vector<int>& neu, const std::vector<TRect>& boxen)
{
    for (size_t k = 0; k < neu.size(); ++k) {
        // Each index is a position in the list as it stands after the earlier inserts.
        Boxen.insert(Boxen.begin() + neu[k], boxen[k]);
        Versetzt.insert(Versetzt.begin() + neu[k], false);
    }
    // More than eight inserts at once rebuild the grid instead.
    if (Start.empty() || neu.size() > 8 || Nachtrag.size() > 256 + Boxen.size() / 16) {
        Bauen();
        return;
    }
    for (TEintrag& e : Eintraege)
        Nachruecken(e.Nr, neu);
    for (auto& n : Nachtrag)
        Nachruecken(n.second, neu);
    for (size_t k = 0; k < neu.size(); ++k)
        Nachtragen(neu[k], boxen[k]);
}

// Each cell keeps its place in the block and closes up over what went.
void TRaster::Entfernen(const std::vector<int>& weg)
{
    if (weg.empty())
        return;
    Herausnehmen(Boxen, weg);
    Herausnehmen(Versetzt, weg);
    // weg is searched by binary_search, so it must be sorted in ascending order.
    const auto raus = [&weg](int nr) { return std::binary_search(weg.begin(), weg.end(), nr); };
    uint32_t ziel = 0;
    for (size_t c = 0; c + 1 < Start.size(); ++c) {
        const uint32_t von = Start[c], bis = Start[c + 1];
        // Each cell's range is moved down in place to the write position, so the block stays
        // contiguous.
        Start[c] = ziel;
        for (uint32_t k = von; k < bis; ++k)
            if (!raus(Eintraege[k].Nr))
                Eintraege[ziel++] = {Eintraege[k].Box, Nachgerueckt(Eintraege[k].Nr, weg)};
    }
    if (!Start.empty())
        Start.back() = ziel;
    Eintraege.resize(ziel);
    std::erase_if(Nachtrag, [&raus](const std::pair<uint32_t, int>& n) { return raus(n.second); });
    for (auto& n : Nachtrag)
        n.second = Nachgerueckt(n.second, weg);
}

int TRaster::Spalte(int32_t x) const
{
    // The shift finds the column, and the clamp keeps points outside the area in the edge columns.
    // With Left at 1000 and 8 bits, x = 1300 gives 300 >> 8 = 1.
    return int(std::clamp<int64_t>((int64_t(x) - Gebiet.Left) >> ZellBBits, 0, Spalten - 1));
}

int TRaster::Zeile(int32_t y) const
{
    return int(std::clamp<int64_t>((int64_t(y) - Gebiet.Top) >> ZellHBits, 0, Zeilen - 1));
}

// An entry that meets r is answered in the cell where the meeting begins:
// in a later cell of the search its box begins before the cell.
void TRaster::Suche(const TRect& r, std::vector<int>& aus) const
{
    int x0, y0, x1, y1;
    if (Start.empty() || r.Right < Huelle.Left || r.Left > Huelle.Right || r.Bottom < Huelle.Top
        || r.Top > Huelle.Bottom || !Zellen(r, x0, y0, x1, y1))
        return;
    const size_t anfang = aus.size();
    for (int y = y0; y <= y1; ++y) {
        // In the first row and the first column of the search there is no lower bound. A box that
        // spans cells 2 and 3 is therefore reported in cell 2, or in cell 3 when the search starts
        // there.
        const int64_t oben = y == y0 ? INT64_MIN : int64_t(Gebiet.Top) + (int64_t(y) << ZellHBits);
        for (int x = x0; x <= x1; ++x) {
            const int64_t links = x == x0 ? INT64_MIN : int64_t(Gebiet.Left) + (int64_t(x) << ZellBBits);
            const size_t c = size_t(y) * size_t(Spalten) + size_t(x);
            for (uint32_t k = Start[c]; k < Start[c + 1]; ++k) {
                const TEintrag& e = Eintraege[k];
                // While any box has moved, its old filed entries are skipped; its current box is
                // found among the appended entries.
                if (e.Box.Left >= links && e.Box.Top >= oben && Beruehrt(e.Box, r)
                    && !(Veraltet && Versetzt[size_t(e.Nr)]))
                    aus.push_back(e.Nr);
            }
        }
    }
    const size_t block = aus.size();
    // Appended entries are tested against the current box. They can repeat across cells, so these
    // results may hold duplicates.
    for (const auto& [c, i] : Nachtrag) {
        const int x = int(c % uint32_t(Spalten)), y = int(c / uint32_t(Spalten));
        if (x >= x0 && x <= x1 && y >= y0 && y <= y1 && Beruehrt(Boxen[size_t(i)], r))
            aus.push_back(i);
    }
    // A single cell with no appended hits keeps the order in which the entries were filed.
    if (x0 == x1 && y0 == y1 && block == aus.size())
        return;
    // Only the results added here are sorted. Duplicates can come only from the appended entries,
    // so unique runs only when there are some.
    std::sort(aus.begin() + std::ptrdiff_t(anfang), aus.end());
    if (block != aus.size())
        aus.erase(std::unique(aus.begin() + std::ptrdiff_t(anfang), aus.end()), aus.end());
}

// ---- The board at the test mapping -----------------------------------------------

TTestSicht::TTestSicht(TPlatine& board)
    : Bild(1, 1, QImage::Format_RGB32), fCanvas(std::make_unique<TCanvas>(&Bild, cdRaster))
{
    // The 1x1 image serves only as the surface for the mapping at test scale.
    board.setzeTestMasstab(fCanvas.get());
}

TPoint TTestSicht::Pixel(TPoint q) const { return fCanvas->Mapping.LPtoDP(q); }

const TRect& TTestSicht::Rechteck(TBauteil* b)
{
    // The bounds are computed once per object and then cached.
    TInfo& i = Info(b);
    if (!i.RechteckDa) {
        i.Rechteck = b->MaxRect();
        NormalizeRect(i.Rechteck);
        i.RechteckDa = true;
    }
    return i.Rechteck;
}

std::vector<TRect> TTestSicht::Rechtecke(const std::vector<TBauteil*>& liste)
{
    std::vector<TRect> r;
    r.reserve(liste.size());
    for (TBauteil* b : liste)
        r.push_back(Rechteck(b));
    return r;
}

const QRegion& TTestSicht::Region(TBauteil* b)
{
    TInfo& i = Info(b);
    if (!i.RegionDa) {
        // The region is computed once per object at test scale, and a moved object needs a new
        // view.
        i.Region = b->Region(Canvas());
        i.RegionDa = true;
    }
    return i.Region;
}

TRect TTestSicht::Box(TBauteil* b)
{
    const QRect r = Region(b).boundingRect();
    // An empty region gives an empty box in the same form that Leer recognises.
    if (r.isEmpty())
        return {0, 0, -1, -1};
    return {r.left(), r.top(), r.right(), r.bottom()};
}

bool TTestSicht::LiegtIn(TPoint q, TBauteil* K)
{
    // The cheap bounds test in board units comes first, and the pixel region is tested only if the
    // point lies inside them.
    return PtInRect(Rechteck(K), q) && PtInRegion(Region(K), Pixel(q));
}

bool TTestSicht::Ueberlappen(TBauteil* a, TBauteil* b) { return Region(a).intersects(Region(b)); }

bool TTestSicht::Beruehren(TBauteil* a, TBauteil* b)
{
    TRect schnitt;
    // The regions are compared only when the bounds meet.
    return IntersectRect(schnitt, Rechteck(a), Rechteck(b)) && Ueberlappen(a, b);
}

// ---- Wire-like objects -----------------------------------------------------------

uint64_t Form(TBauteil* d)
{
    // Mixes the kind, the side, the pen width and the bounds; for a wire it also mixes the
    // soldered flag of its first end and every point. Objects that agree in all of these get equal
    // values.
    uint64_t h = uint64_t(d->BauteilTyp()) * 2 + d->istAufLoetseite();
    auto mische = [&h](int64_t v) { h = (h ^ uint64_t(v)) * 0x100000001B3ull; };
    mische(d->Stiftbreite());
    TRect r = d->MaxRect();
    for (int32_t v : {r.Left, r.Top, r.Right, r.Bottom})
        mische(v);
    if (auto* draht = dynamic_cast<TDraht*>(d)) {
        mische(draht->Ende1Verloetet);
        for (int i = 0; i < draht->PunktListe.Count(); ++i) {
            mische(draht->PunktListe[i]->X);
            mische(draht->PunktListe[i]->Y);
        }
    }
    return h;
}

TPoint ErsterPunkt(TBauteil* d)
{
    auto* draht = dynamic_cast<TDraht*>(d);
    // A wire with no points, or an object that is not a wire, gives the default point.
    return draht && draht->PunktListe.Count() > 0 ? *draht->PunktListe.First() : TPoint{};
}

TPoint LetzterPunkt(TBauteil* d)
{
    auto* draht = dynamic_cast<TDraht*>(d);
    return draht && draht->PunktListe.Count() > 0 ? *draht->PunktListe.Last() : TPoint{};
}

bool VerloetetMitKupfer(TBauteil* J)
{
    auto* draht = dynamic_cast<TDraht*>(J);
    // True only for a wire on the solder side whose first end is soldered.
    return draht && J->istAufLoetseite() && draht->Ende1Verloetet;
}
