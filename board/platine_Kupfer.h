#pragma once
// What the copper analyses (continuity test, nets, free areas) share: one
// look at the board through the test mapping, on a canvas of its own, with
// each object's bounds and region built once per computation; a grid that
// finds the entries near a place in list order; and the spreading of a
// connection through copper, wires, leads, pins and solder joints.
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Types.h"
#include "objects/Bauteil.h"

#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TBauteil;
class TDraht;
class TPlatine;

// The objects the copper analyses read, gathered in one walk of the board
// (groups included), each list in the board's order.
struct TKupferObjekte {
    std::vector<TBauteil*> Bohrungen;
    // Strip cuts, then fixed ones.
    std::vector<TBauteil*> Trenner;
    std::vector<TBauteil*> Marker;
    // Wires, fixed wires, leads, pins, solder joints.
    std::vector<TBauteil*> W;
    // How many of each copper slot (TKupferFach) were gathered.
    std::array<size_t, 9> Anzahl{};
};

// Entries by their bounds; a search answers every entry whose bounds meet a
// rectangle (edges included), in ascending index order. Each cell keeps the
// bounds of its entries beside their numbers, so a search reads one block
// per cell and does not go looking for them; an entry over several cells is
// answered only in the first of them the search reaches.
class TRaster {
public:
    explicit TRaster(const std::vector<TRect>& Boxen);
    void Suche(const TRect& r, std::vector<int>& aus) const;
    // Entry i has new bounds. It is filed again where they lie (the grid is
    // built anew once many are); where it was filed before it is passed over.
    void Setze(int i, const TRect& box);
    // Entries were put in at the positions neu (ascending, as numbered
    // after), with the bounds boxen: the later ones move up.
    void Einfuegen(const std::vector<int>& neu, const std::vector<TRect>& boxen);
    // The entries at the positions weg (ascending, as numbered before) were
    // taken out: the later ones move down; the cells stay as they are.
    void Entfernen(const std::vector<int>& weg);

private:
    struct TEintrag {
        TRect Box;
        int Nr;
    };
    void Bauen();
    // The cells for an area of breite x hoehe and boxes of mittelB x mittelH on average.
    void Zellgroesse(int64_t breite, int64_t hoehe, int64_t mittelB, int64_t mittelH);
    // Files entry i where box lies, beside the block.
    void Nachtragen(int i, const TRect& box);
    int Spalte(int32_t x) const;
    int Zeile(int32_t y) const;
    // The cells a box covers; false for none.
    bool Zellen(const TRect& b, int& x0, int& y0, int& x1, int& y1) const;

    std::vector<TRect> Boxen;
    TRect Gebiet;
    // Around every box filed since the build: no search beyond it finds any.
    TRect Huelle;
    int ZellBBits = 0, ZellHBits = 0;  // a cell is 1 << ZellBBits wide and 1 << ZellHBits high
    int Spalten = 1, Zeilen = 1;
    // Cell c holds Eintraege[Start[c] .. Start[c + 1]); boxes filed since the
    // build are listed by cell in Nachtrag, and their entries in the block
    // are out of date.
    std::vector<uint32_t> Start;
    std::vector<TEintrag> Eintraege;
    std::vector<std::pair<uint32_t, int>> Nachtrag;
    std::vector<bool> Versetzt;
    bool Veraltet = false;  // any entry in the block is out of date
};

// The board seen through the test mapping. Objects are asked for their
// bounds and regions once; the geometry does not change during a computation.
class TTestSicht {
public:
    explicit TTestSicht(TPlatine& board);
    TTestSicht(const TTestSicht&) = delete;
    TTestSicht& operator=(const TTestSicht&) = delete;

    TCanvas* Canvas() { return fCanvas.get(); }
    TPoint Pixel(TPoint q) const;
    // MaxRect, normalized.
    const TRect& Rechteck(TBauteil* b);
    // The rectangles of a list, in its order.
    std::vector<TRect> Rechtecke(const std::vector<TBauteil*>& liste);
    const QRegion& Region(TBauteil* b);
    // The device bounds of the region.
    TRect Box(TBauteil* b);
    // q lies in K: in its bounds and, in pixels, in its region.
    bool LiegtIn(TPoint q, TBauteil* K);
    bool Ueberlappen(TBauteil* a, TBauteil* b);
    // Touching copper: bounds that meet and regions that overlap.
    bool Beruehren(TBauteil* a, TBauteil* b);
    // b changed: its bounds and region are measured again when next asked.
    void Vergessen(const TBauteil* b) { Cache.erase(const_cast<TBauteil*>(b)); }
    // Room for so many objects.
    void Vorsehen(size_t n) { Cache.reserve(n); }

private:
    struct TInfo {
        TRect Rechteck;
        QRegion Region;
        bool RechteckDa = false;
        bool RegionDa = false;
    };
    TInfo& Info(TBauteil* b) { return Cache[b]; }

    QImage Bild;
    std::unique_ptr<TCanvas> fCanvas;
    std::unordered_map<TBauteil*, TInfo> Cache;
};

// A large board's objects lie far apart in memory. A walk over many of them
// asks for the one a few places ahead early, so the waits for them overlap
// instead of adding up.
inline void Vorladen(const TBauteil* b)
{
    __builtin_prefetch(b);
    __builtin_prefetch(&b->fPotentialFarbe);
    __builtin_prefetch(&b->fHatPotential);
}
template <typename Liste>
void VorladenNach(const Liste& liste, size_t i)
{
    constexpr size_t Vorlauf = 16;
    if (i + Vorlauf < liste.size())
        Vorladen(&*liste[i + Vorlauf]);
}

// A number of an entry, after entries were put in at the positions neu
// (ascending, as numbered after): it moves up by each one put in before it.
inline void Nachruecken(int& nr, const std::vector<int>& neu)
{
    for (int p : neu)
        nr += p <= nr;
}

// A number of an entry that stays, after the entries at the positions weg
// (ascending, as numbered before) were taken out.
inline int Nachgerueckt(int nr, const std::vector<int>& weg)
{
    return nr - int(std::lower_bound(weg.begin(), weg.end(), nr) - weg.begin());
}

// Takes the entries at the positions weg (ascending) out of v in one pass.
template <typename V>
void Herausnehmen(V& v, const std::vector<int>& weg)
{
    if (weg.empty())
        return;
    size_t ziel = size_t(weg.front()), k = 0;
    for (size_t i = ziel; i < v.size(); ++i) {
        if (k < weg.size() && size_t(weg[k]) == i) {
            ++k;
            continue;
        }
        v[ziel++] = std::move(v[i]);
    }
    v.resize(ziel);
}

// A set of objects asked for many others: a few are looked through faster
// than hashed.
class TGemeldet {
public:
    explicit TGemeldet(const std::unordered_set<const TBauteil*>& gemeldet) : Menge(gemeldet)
    {
        if (gemeldet.size() <= 16)
            Wenige.assign(gemeldet.begin(), gemeldet.end());
    }
    bool Enthaelt(const TBauteil* b) const
    {
        if (Menge.size() <= 16)
            return std::find(Wenige.begin(), Wenige.end(), b) != Wenige.end();
        return Menge.contains(b);
    }

private:
    const std::unordered_set<const TBauteil*>& Menge;
    std::vector<const TBauteil*> Wenige;
};

// Gathers o from the objects of liste; geaendert takes the objects (groups
// by their members) that are in gemeldet or at positions from ab on.
void Einsammeln(const std::vector<std::unique_ptr<TBauteil>>& liste, TKupferObjekte& o,
                const std::unordered_set<const TBauteil*>& gemeldet, size_t ab, std::vector<TBauteil*>& geaendert);

// o, gathered from the objects of liste before ab, takes those from ab on,
// each behind the others of its kind; geaendert takes them (groups by their
// members).
void Nachsammeln(const std::vector<std::unique_ptr<TBauteil>>& liste, TKupferObjekte& o, size_t ab,
                 std::vector<TBauteil*>& geaendert);

// Gathers o from the objects of liste for nets worked out from nothing: on
// the way, the wire-like objects lose the net flags the spreading sets anew.
void EinsammelnFuerNetze(const std::vector<std::unique_ptr<TBauteil>>& liste, TKupferObjekte& o);

// Whether the continuity test's copper of a board over the layout layer
// lage differs from the nets' copper: the layer has a fixed cut or a hole
// large enough to cut strips.
bool TrenntImTest(const TPlatine& lage);

// What the nets read of a wire-like object's shape, as one number.
uint64_t Form(TBauteil* d);

// The first and the last vertex of a wire-like object; (0, 0) without any.
TPoint ErsterPunkt(TBauteil* d);
TPoint LetzterPunkt(TBauteil* d);
// A solder joint that joins the copper below it: on the solder side, its
// first end soldered.
bool VerloetetMitKupfer(TBauteil* J);

// The spreading of the continuity test (the test mark) or of one net (its
// colour and the net flag). An explicit work stack stands for the recursion
// of the rules and visits in the same order, on which the net colours
// depend; a net of any size ends without deep calls.
class TAusbreitung {
public:
    // Netzfarbe 0 spreads the test mark.
    TAusbreitung(TTestSicht& Sicht, const std::vector<TBauteil*>& Kupfer, const std::vector<TBauteil*>& W);
    void Ausbreiten(TPoint p, TColor Netzfarbe);
    // Every object the test marked, in order of marking (repeats included).
    std::vector<TBauteil*> Markiert;

    // What the nets that are worked out again later need to know. Nets of
    // one colour count as one. Begegnung is told of the colour of every
    // object of another net that the spreading reaches (coloured again, or
    // passed over because it has a colour already); false stops the
    // spreading.
    struct TEigner {
        const TBauteil* Netz = nullptr;  // the marker spreading now
        std::function<bool(TColor anderes)> Begegnung;
        // The objects from which the spreading coloured others, and the
        // markers that coloured anything.
        std::unordered_set<const TBauteil*> MitFolgen, Faerbend;
        // When set, takes every object coloured.
        std::vector<TBauteil*>* Gesetzt = nullptr;
    };
    TEigner* Eigner = nullptr;
    // Entry n of W changed its shape or place.
    void WNeu(size_t n);
    // Entries were put in W at the positions neu (ascending, as numbered now).
    void WDazu(const std::vector<int>& neu);
    // The entries at the positions weg (ascending, as numbered before) were
    // taken out of W.
    void WWeg(const std::vector<int>& weg);
    // The copper list changed.
    void KupferNeu();
    bool Angehalten() const { return Halt; }
    // Entry n of W, reached by the net of Farbe, spreads as it would have
    // when the net reached it.
    void Fortsetzen(size_t n, TColor Netzfarbe);
    // What may touch a place, in list order: copper pieces by their bounds
    // (board units), entries of W by the box of their ends (board units),
    // solder joints by their regions (device units; indices into W).
    void KupferBei(const TRect& r, std::vector<int>& aus) const { KupferRaster.Suche(r, aus); }
    void EndenBei(const TRect& r, std::vector<int>& aus) { EndenRaster().Suche(r, aus); }
    void GelenkeBei(const TRect& geraet, std::vector<int>& aus);
    bool HatGelenke() { return GelenkRaster(), !Gelenke.empty(); }
    // Device units: the region's bounds with both end points of entry i of W.
    TRect WRegionBox(size_t i);

private:
    enum class TSchritt : uint8_t { Punkt, Regionen, Draehte, ZweitesEnde, Verloetungen, Verloetung, LoetEnde };
    struct TAuftrag {
        TSchritt Schritt;
        TBauteil* Bt;    // the piece, wire or joint the step is about
        TBauteil* Von;   // the piece (ZweitesEnde); the object it came from (Punkt)
        TPoint P;        // the point (Punkt)
        uint32_t Anfang = 0, Pos = 0, Ende = 0;  // ZweitesEnde: Pos is the wire's entry of W
        int Stueck = -1;      // Draehte: the piece's index in Kupfer
        bool Bereit = false;  // the candidates are in the pool
    };

    bool Hat(TBauteil* b) const;
    void Setze(TBauteil* b);
    // b has the net flag: when it belongs to another net and verbunden says
    // the spreading reaches it, the nets met.
    template <typename F>
    void Gefaerbt(TBauteil* b, F verbunden);
    void Begegnet(const TBauteil* b);
    bool Halt = false;
    // The spreading coloured anything; the source last noted.
    bool HatGefaerbt = false;
    const TBauteil* LetzteQuelle = nullptr;
    // The object whose reach the step now done follows.
    const TBauteil* Quelle = nullptr;
    void Abarbeiten();
    void Schiebe(TSchritt s, TBauteil* bt, TPoint p = {}, TBauteil* von = nullptr);
    // The rest of a loop after entry i, to go on with after what entry i started.
    void Weiter(const TAuftrag& a, size_t i);
    void Kandidaten(TAuftrag& a);
    void Erledige(TAuftrag a);
    // Entry i of a loop; true when it started further steps.
    void StueckErreicht(const TAuftrag& a, size_t i);
    bool PunktSchritt(const TAuftrag& a, size_t i);
    bool RegionenSchritt(const TAuftrag& a, size_t i);
    bool DraehteSchritt(const TAuftrag& a, size_t i);
    bool VerloetungenSchritt(const TAuftrag& a, size_t i);
    bool VerloetungSchritt(const TAuftrag& a, size_t i);
    const TRaster& GelenkRaster();
    const TRaster& WRegionRaster();
    const TRaster& EndenRaster();
    void EndenZuordnen();

    TTestSicht& Sicht;
    const std::vector<TBauteil*>& Kupfer;
    const std::vector<TBauteil*>& W;
    std::vector<TBauteilTyp> Typen;       // the kind of each entry of W
    std::vector<TPoint> Anfang, Schluss;  // the first and the last vertex of each entry of W
    TColor Farbe = 0;
    TRaster KupferRaster;
    // For each copper piece, the entries of W with an end in its bounds, in
    // W's order: piece k has EndenAuf[EndenStart[k] .. EndenStart[k + 1]).
    // Taken when the spreading is made and dropped once W or the copper
    // changes; the grid of the ends, built when first asked, answers then.
    std::vector<uint32_t> EndenStart;
    std::vector<int> EndenAuf;
    std::unique_ptr<TRaster> fEndenRaster;  // the entries of W by the bounds of their end points
    std::unique_ptr<TRaster> fGelenkRaster;   // the joints by region (indices into Gelenke)
    std::unique_ptr<TRaster> fWRegionRaster;  // the wire-like objects by region and ends
    std::vector<int> Gelenke;
    std::vector<int> GelenkNr;  // by entry of W: its index in Gelenke, or -1
    std::vector<TAuftrag> Stapel;
    std::vector<int> Pool;
};
