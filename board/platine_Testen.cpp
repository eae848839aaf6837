// The continuity test: a press in the test mode marks everything that is
// electrically joined to the copper under the mouse. The spreading it uses
// serves the nets as well.
#include "board/platine.h"
#include "board/platine_Kupfer.h"
#include "board/platine_Netze.h"

#include "objects/Draht.h"
#include "objects/Rundteil.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

namespace {

// Drill holes of more than this diameter (mm) are no place to test.
constexpr double GrosseBohrung = 1.5;

bool IstDraht(TBauteil* d) { return Art(d->BauteilTyp()).LoetEnden() == 2; }
bool IstAnschluss(TBauteil* d) { return Art(d->BauteilTyp()).LoetEnden() == 1; }
bool IstLoetung(TBauteil* d) { return Art(d->BauteilTyp()).Verbindet; }

// The kind, the first and the last vertex of each object, in one pass over them.
void Erfassen(const std::vector<TBauteil*>& w, std::vector<TBauteilTyp>& typen, std::vector<TPoint>& anfang,
              std::vector<TPoint>& schluss)
{
    typen.reserve(w.size());
    anfang.reserve(w.size());
    schluss.reserve(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        VorladenNach(w, i);
        TBauteil* d = w[i];
        auto* draht = dynamic_cast<TDraht*>(d);
        const bool punkte = draht && draht->PunktListe.Count() > 0;
        typen.push_back(d->BauteilTyp());
        anfang.push_back(punkte ? *draht->PunktListe.First() : TPoint{});
        schluss.push_back(punkte ? *draht->PunktListe.Last() : TPoint{});
    }
}

// Board units: the box of an object's first and last vertex.
TRect EndenBox(TPoint a, TPoint b)
{
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

std::vector<TRect> EndenBoxen(const std::vector<TPoint>& anfang, const std::vector<TPoint>& schluss)
{
    std::vector<TRect> boxen;
    boxen.reserve(anfang.size());
    for (size_t i = 0; i < anfang.size(); ++i)
        boxen.push_back(EndenBox(anfang[i], schluss[i]));
    return boxen;
}

void Einschliessen(TRect& r, TPoint p)
{
    if (r.Right < r.Left) {
        r = {p.X, p.Y, p.X, p.Y};
        return;
    }
    r = {std::min(r.Left, p.X), std::min(r.Top, p.Y), std::max(r.Right, p.X), std::max(r.Bottom, p.Y)};
}

} // namespace

// ---- The spreading -----------------------------------------------------------------

TAusbreitung::TAusbreitung(TTestSicht& sicht, const std::vector<TBauteil*>& kupfer, const std::vector<TBauteil*>& w)
    : Sicht(sicht), Kupfer(kupfer), W(w), KupferRaster(sicht.Rechtecke(kupfer))
{
    Erfassen(w, Typen, Anfang, Schluss);
    Sicht.Vorsehen(kupfer.size());
    EndenZuordnen();
}

// Each end is looked up among the pieces; the pairs, made in W's order,
// are then put in order of the pieces, keeping W's order within each.
void TAusbreitung::EndenZuordnen()
{
    std::vector<std::pair<int, int>> paare;  // piece, entry of W
    paare.reserve(2 * W.size());
    std::vector<int> unter;
    for (size_t n = 0; n < W.size(); ++n) {
        unter.clear();
        KupferRaster.Suche({Anfang[n], Anfang[n]}, unter);
        const size_t erste = unter.size();
        if (Schluss[n] != Anfang[n])
            KupferRaster.Suche({Schluss[n], Schluss[n]}, unter);
        // A piece under both ends lists the entry once.
        const auto vorn = unter.begin() + std::ptrdiff_t(erste);
        for (size_t j = 0; j < unter.size(); ++j)
            if (j < erste || std::find(unter.begin(), vorn, unter[j]) == vorn)
                paare.push_back({unter[j], int(n)});
    }
    EndenStart.assign(Kupfer.size() + 1, 0);
    for (const auto& [k, n] : paare)
        ++EndenStart[size_t(k) + 1];
    for (size_t k = 1; k < EndenStart.size(); ++k)
        EndenStart[k] += EndenStart[k - 1];
    EndenAuf.resize(paare.size());
    std::vector<uint32_t> frei(EndenStart.begin(), EndenStart.end() - 1);
    for (const auto& [k, n] : paare)
        EndenAuf[frei[size_t(k)]++] = n;
}

const TRaster& TAusbreitung::EndenRaster()
{
    if (!fEndenRaster)
        fEndenRaster = std::make_unique<TRaster>(EndenBoxen(Anfang, Schluss));
    return *fEndenRaster;
}

const TRaster& TAusbreitung::GelenkRaster()
{
    if (!fGelenkRaster) {
        std::vector<TRect> boxen;
        GelenkNr.assign(W.size(), -1);
        for (size_t i = 0; i < W.size(); ++i)
            if (Art(Typen[i]).Verbindet) {
                GelenkNr[i] = int(Gelenke.size());
                Gelenke.push_back(int(i));
                boxen.push_back(Sicht.Box(W[i]));
            }
        fGelenkRaster = std::make_unique<TRaster>(boxen);
    }
    return *fGelenkRaster;
}

TRect TAusbreitung::WRegionBox(size_t i)
{
    TRect r = Sicht.Box(W[i]);
    Einschliessen(r, Sicht.Pixel(Anfang[i]));
    Einschliessen(r, Sicht.Pixel(Schluss[i]));
    return r;
}

// Device units: the region's bounds with both end points.
const TRaster& TAusbreitung::WRegionRaster()
{
    if (!fWRegionRaster) {
        std::vector<TRect> boxen;
        boxen.reserve(W.size());
        for (size_t i = 0; i < W.size(); ++i)
            boxen.push_back(WRegionBox(i));
        fWRegionRaster = std::make_unique<TRaster>(boxen);
    }
    return *fWRegionRaster;
}

void TAusbreitung::WNeu(size_t n)
{
    Sicht.Vergessen(W[n]);
    Typen[n] = W[n]->BauteilTyp();
    Anfang[n] = ErsterPunkt(W[n]);
    Schluss[n] = LetzterPunkt(W[n]);
    EndenStart.clear();
    if (fEndenRaster)
        fEndenRaster->Setze(int(n), EndenBox(Anfang[n], Schluss[n]));
    if (fGelenkRaster && GelenkNr[n] >= 0)
        fGelenkRaster->Setze(GelenkNr[n], Sicht.Box(W[n]));
    if (fWRegionRaster)
        fWRegionRaster->Setze(int(n), WRegionBox(n));
}

void TAusbreitung::WDazu(const std::vector<int>& neu)
{
    if (neu.empty())
        return;
    std::vector<TRect> enden, regionen;
    for (int n : neu) {
        TBauteil* d = W[size_t(n)];
        Sicht.Vergessen(d);
        Typen.insert(Typen.begin() + n, d->BauteilTyp());
        Anfang.insert(Anfang.begin() + n, ErsterPunkt(d));
        Schluss.insert(Schluss.begin() + n, LetzterPunkt(d));
        if (fEndenRaster)
            enden.push_back(EndenBox(Anfang[size_t(n)], Schluss[size_t(n)]));
        if (fGelenkRaster && Art(Typen[size_t(n)]).Verbindet) {
            // A new joint: the joints are filed again when next asked.
            fGelenkRaster.reset();
            Gelenke.clear();
        }
        if (fGelenkRaster)
            GelenkNr.insert(GelenkNr.begin() + n, -1);
    }
    EndenStart.clear();
    if (fEndenRaster)
        fEndenRaster->Einfuegen(neu, enden);
    if (fWRegionRaster) {
        for (int n : neu)
            regionen.push_back(WRegionBox(size_t(n)));
        fWRegionRaster->Einfuegen(neu, regionen);
    }
    if (!fGelenkRaster)
        return;
    // The joints keep their numbers; the entries of W they stand for move up.
    for (int& g : Gelenke)
        Nachruecken(g, neu);
}

void TAusbreitung::WWeg(const std::vector<int>& weg)
{
    if (weg.empty())
        return;
    const bool gelenkWeg = std::any_of(weg.begin(), weg.end(), [&](int n) { return Typen[size_t(n)] == btVerloetung; });
    Herausnehmen(Typen, weg);
    Herausnehmen(Anfang, weg);
    Herausnehmen(Schluss, weg);
    EndenStart.clear();
    if (fEndenRaster)
        fEndenRaster->Entfernen(weg);
    if (fWRegionRaster)
        fWRegionRaster->Entfernen(weg);
    if (!fGelenkRaster)
        return;
    if (gelenkWeg) {
        // A joint gone: the joints are filed again when next asked.
        fGelenkRaster.reset();
        Gelenke.clear();
        return;
    }
    Herausnehmen(GelenkNr, weg);
    for (int& g : Gelenke)
        g = Nachgerueckt(g, weg);
}

void TAusbreitung::GelenkeBei(const TRect& geraet, std::vector<int>& aus)
{
    const TRaster& raster = GelenkRaster();
    const size_t anfang = aus.size();
    raster.Suche(geraet, aus);
    for (size_t i = anfang; i < aus.size(); ++i)
        aus[i] = Gelenke[size_t(aus[i])];
}

void TAusbreitung::KupferNeu()
{
    KupferRaster = TRaster(Sicht.Rechtecke(Kupfer));
    EndenStart.clear();
}

bool TAusbreitung::Hat(TBauteil* b) const { return Farbe ? b->HatPotential() : b->HatTestSpannung(); }

void TAusbreitung::Setze(TBauteil* b)
{
    if (Farbe) {
        if (Eigner) {
            if (b->HatPotential() && b->PotentialFarbe() != Farbe && !Eigner->Begegnung(b->PotentialFarbe()))
                Halt = true;
            if (Quelle && Quelle != b && Quelle != LetzteQuelle)
                Eigner->MitFolgen.insert(LetzteQuelle = Quelle);
            HatGefaerbt = true;
            if (Eigner->Gesetzt)
                Eigner->Gesetzt->push_back(b);
        }
        b->SetPotentialFarbe(Farbe);
        b->SetHatPotential(true);
    } else {
        b->SetHatTestSpannung(true);
        Markiert.push_back(b);
    }
}

template <typename F>
void TAusbreitung::Gefaerbt(TBauteil* b, F verbunden)
{
    if (Eigner && Farbe && b->PotentialFarbe() != Farbe && verbunden() && !Eigner->Begegnung(b->PotentialFarbe()))
        Halt = true;
}

void TAusbreitung::Schiebe(TSchritt s, TBauteil* bt, TPoint p, TBauteil* von)
{
    TAuftrag a{};
    a.Schritt = s;
    a.Bt = bt;
    a.Von = von;
    a.P = p;
    Stapel.push_back(a);
}

void TAusbreitung::Weiter(const TAuftrag& a, size_t i)
{
    TAuftrag rest = a;
    rest.Pos = uint32_t(i + 1);
    Stapel.push_back(rest);
}

void TAusbreitung::Kandidaten(TAuftrag& a)
{
    a.Anfang = a.Pos = uint32_t(Pool.size());
    switch (a.Schritt) {
    case TSchritt::Punkt: KupferRaster.Suche({a.P, a.P}, Pool); break;
    case TSchritt::Regionen: KupferRaster.Suche(Sicht.Rechteck(a.Bt), Pool); break;
    case TSchritt::Draehte:
        if (!EndenStart.empty() && a.Stueck >= 0)
            Pool.insert(Pool.end(), EndenAuf.begin() + EndenStart[size_t(a.Stueck)],
                        EndenAuf.begin() + EndenStart[size_t(a.Stueck) + 1]);
        else
            EndenRaster().Suche(Sicht.Rechteck(a.Bt), Pool);
        // The spreading marks most of them: their waits overlap.
        for (size_t i = a.Anfang; i < Pool.size(); ++i)
            Vorladen(W[size_t(Pool[i])]);
        break;
    case TSchritt::Verloetungen:
        // Without joints no region is needed.
        if (HatGelenke())
            GelenkeBei(Sicht.Box(a.Bt), Pool);
        break;
    case TSchritt::Verloetung: WRegionRaster().Suche(Sicht.Box(a.Bt), Pool); break;
    case TSchritt::ZweitesEnde:
    case TSchritt::LoetEnde: break;
    }
    a.Ende = uint32_t(Pool.size());
    a.Bereit = true;
}

void TAusbreitung::Ausbreiten(TPoint p, TColor Netzfarbe)
{
    Farbe = Netzfarbe;
    Halt = false;
    Schiebe(TSchritt::Punkt, nullptr, p, Eigner ? const_cast<TBauteil*>(Eigner->Netz) : nullptr);
    Abarbeiten();
}

void TAusbreitung::Fortsetzen(size_t n, TColor Netzfarbe)
{
    Farbe = Netzfarbe;
    Halt = false;
    TBauteil* d = W[n];
    Quelle = nullptr;
    Setze(d);
    Schiebe(TSchritt::Verloetungen, d);
    if (IstDraht(d)) {
        Schiebe(TSchritt::Punkt, nullptr, Schluss[n], d);
        Schiebe(TSchritt::Punkt, nullptr, Anfang[n], d);
    }
    Abarbeiten();
}

void TAusbreitung::Abarbeiten()
{
    HatGefaerbt = false;
    LetzteQuelle = nullptr;
    while (!Stapel.empty() && !Halt) {
        const TAuftrag a = Stapel.back();
        Stapel.pop_back();
        Erledige(a);
    }
    Stapel.clear();
    Pool.clear();
    if (Eigner && HatGefaerbt)
        Eigner->Faerbend.insert(Eigner->Netz);
}

void TAusbreitung::Erledige(TAuftrag a)
{
    Quelle = a.Schritt == TSchritt::Punkt || a.Schritt == TSchritt::ZweitesEnde ? a.Von : a.Bt;
    switch (a.Schritt) {
    case TSchritt::ZweitesEnde:
        // The wire's other end, looked at after all its first end reached.
        if ((Farbe || !Hat(a.Bt)) && Sicht.LiegtIn(Schluss[a.Pos], a.Von)) {
            Setze(a.Bt);
            Schiebe(TSchritt::Verloetungen, a.Bt);
            Schiebe(TSchritt::Punkt, nullptr, Anfang[a.Pos], a.Bt);
        }
        return;
    case TSchritt::LoetEnde:
        if (VerloetetMitKupfer(a.Bt))
            Schiebe(TSchritt::Punkt, nullptr, ErsterPunkt(a.Bt), a.Bt);
        return;
    default: break;
    }
    if (!a.Bereit)
        Kandidaten(a);
    for (size_t i = a.Pos; i < a.Ende; ++i) {
        bool weiter = false;
        switch (a.Schritt) {
        case TSchritt::Punkt: weiter = PunktSchritt(a, i); break;
        case TSchritt::Regionen: weiter = RegionenSchritt(a, i); break;
        case TSchritt::Draehte: weiter = DraehteSchritt(a, i); break;
        case TSchritt::Verloetungen: weiter = VerloetungenSchritt(a, i); break;
        case TSchritt::Verloetung: weiter = VerloetungSchritt(a, i); break;
        default: break;
        }
        if (weiter)
            return;
    }
    // Nothing after this loop's candidates is in use any more.
    if (a.Ende == Pool.size())
        Pool.resize(a.Anfang);
}

// Piece i of the loop is reached: it goes on into what has an end on it,
// then into the copper touching it.
void TAusbreitung::StueckErreicht(const TAuftrag& a, size_t i)
{
    TBauteil* K = Kupfer[size_t(Pool[i])];
    Setze(K);
    Weiter(a, i);
    Schiebe(TSchritt::Draehte, K);
    Stapel.back().Stueck = Pool[i];
    Schiebe(TSchritt::Regionen, K);
}

// From a board point (FindeVerbundeneElemente, SetzePotential): each copper
// piece under it that is not reached yet.
bool TAusbreitung::PunktSchritt(const TAuftrag& a, size_t i)
{
    TBauteil* K = Kupfer[size_t(Pool[i])];
    if (Hat(K))
        Gefaerbt(K, [&] { return Sicht.LiegtIn(a.P, K); });
    if (Hat(K) || !Sicht.LiegtIn(a.P, K))
        return false;
    StueckErreicht(a, i);
    return true;
}

// From a piece to the copper touching it (FindeVerbundeneRegions).
bool TAusbreitung::RegionenSchritt(const TAuftrag& a, size_t i)
{
    TBauteil* K = Kupfer[size_t(Pool[i])];
    if (K != a.Bt && Hat(K))
        Gefaerbt(K, [&] { return Sicht.Beruehren(a.Bt, K); });
    if (K == a.Bt || Hat(K) || !Sicht.Beruehren(a.Bt, K))
        return false;
    StueckErreicht(a, i);
    return true;
}

// From a piece to what has an end on it (FindeVerbundeneDraehte). A wire
// conducts to its other end, a lead or pin only into the joints on it; a
// net colours a wire or lead again whenever it reaches it.
bool TAusbreitung::DraehteSchritt(const TAuftrag& a, size_t i)
{
    const size_t n = size_t(Pool[i]);
    TBauteil* d = W[n];
    TBauteil* K = a.Bt;
    const bool frei = Farbe || !Hat(d);
    // The kinds are kept: most entries are only looked at, never entered.
    const TBauteilTyp typ = Typen[n];
    if (Art(typ).LoetEnden() == 2) {
        if (frei && Sicht.LiegtIn(Anfang[n], K)) {
            Setze(d);
            Weiter(a, i);
            Schiebe(TSchritt::ZweitesEnde, d, {}, K);
            Stapel.back().Pos = uint32_t(n);
            Schiebe(TSchritt::Verloetungen, d);
            Schiebe(TSchritt::Punkt, nullptr, Schluss[n], d);
            return true;
        }
        if (frei && Sicht.LiegtIn(Schluss[n], K)) {
            Setze(d);
            Weiter(a, i);
            Schiebe(TSchritt::Verloetungen, d);
            Schiebe(TSchritt::Punkt, nullptr, Anfang[n], d);
            return true;
        }
        return false;
    }
    if (Art(typ).LoetEnden() == 1) {
        if (!frei || !Sicht.LiegtIn(Anfang[n], K))
            return false;
        Setze(d);
        Weiter(a, i);
        Schiebe(TSchritt::Verloetungen, d);
        return true;
    }
    if (!Art(typ).Verbindet)
        return false;
    if (Hat(d))
        Gefaerbt(d, [&] { return VerloetetMitKupfer(d) && Sicht.LiegtIn(Anfang[n], K); });
    if (!Hat(d) && VerloetetMitKupfer(d) && Sicht.LiegtIn(Anfang[n], K)) {
        Weiter(a, i);
        Schiebe(TSchritt::Verloetungen, d);
        return true;
    }
    return false;
}

// From an object into the solder joints over it (FindeVerloetungen).
bool TAusbreitung::VerloetungenSchritt(const TAuftrag& a, size_t i)
{
    TBauteil* J = W[size_t(Pool[i])];
    if (Hat(J))
        Gefaerbt(J, [&] { return Sicht.Ueberlappen(J, a.Bt); });
    if (Hat(J) || !Sicht.Ueberlappen(J, a.Bt))
        return false;
    Setze(J);
    Weiter(a, i);
    Schiebe(TSchritt::LoetEnde, J);
    Schiebe(TSchritt::Verloetung, J);
    return true;
}

// From a joint J to what it joins: on its own side whatever it overlaps, on
// the other side the wires and leads with an end in it. A joint it overlaps
// goes on as J does, whichever of the two comes first in the list.
bool TAusbreitung::VerloetungSchritt(const TAuftrag& a, size_t i)
{
    const size_t n = size_t(Pool[i]);
    TBauteil* d = W[n];
    TBauteil* J = a.Bt;
    if (d->istAufLoetseite() == J->istAufLoetseite()) {
        if (!Sicht.Ueberlappen(d, J))
            return false;
        if (IstLoetung(d) && d != J && !Hat(d)) {
            Weiter(a, i);
            Schiebe(TSchritt::LoetEnde, d);
            Schiebe(TSchritt::Verloetungen, d);
            return true;
        }
        Setze(d);
        if (!IstDraht(d) && !IstAnschluss(d))
            return false;
    } else {
        const QRegion& g = Sicht.Region(J);
        const bool erstes = PtInRegion(g, Sicht.Pixel(Anfang[n]));
        const bool trifft = IstDraht(d) ? erstes || PtInRegion(g, Sicht.Pixel(Schluss[n]))
                                        : IstAnschluss(d) && erstes;
        if (!trifft)
            return false;
        Setze(d);
    }
    Weiter(a, i);
    Schiebe(TSchritt::Verloetungen, d);
    if (IstDraht(d))
        Schiebe(TSchritt::Punkt, nullptr, Schluss[n], d);
    Schiebe(TSchritt::Punkt, nullptr, Anfang[n], d);
    return true;
}

// ---- The test --------------------------------------------------------------------

namespace {

// Clears the test marks of the objects of the lists.
std::vector<TBauteil*> MarkenLoeschen(std::initializer_list<const std::vector<TBauteil*>*> listen)
{
    std::vector<TBauteil*> geloescht;
    for (const std::vector<TBauteil*>* liste : listen)
        for (TBauteil* b : *liste)
            if (b->HatTestSpannung()) {
                b->SetHatTestSpannung(false);
                geloescht.push_back(b);
            }
    return geloescht;
}

// A drill hole too big to test under the pixel, on the board or its layer.
bool GrosseBohrungBei(TPlatine& b, TPoint pixel)
{
    const TRect bereich = b.PixelBereich({pixel.X, pixel.Y, pixel.X + 1, pixel.Y + 1});
    std::vector<TBauteil*> bohrungen;
    b.GetBtListe(bohrungen, btBohrung, bereich);
    if (b.aBoard)
        b.aBoard->GetBtListe(bohrungen, btBohrung, bereich);
    return std::any_of(bohrungen.begin(), bohrungen.end(), [&](TBauteil* h) {
        auto* loch = dynamic_cast<TRundteil*>(h);
        return loch && loch->DM > GrosseBohrung && loch->angeklickt(pixel, b.Canvas());
    });
}

} // namespace

// The board's copper objects, its copper and the spreading's grids, worked
// out once and kept while neither the board nor its layer changes: every
// change of an object or a list counts up the index's Fassung. Nets shown
// and worked out for the test lend theirs.
struct TPlatine::TDurchgang {
    struct TStand {
        const TPlatine* Lage = nullptr;
        uint64_t Fassung = 0, LageFassung = 0;
        bool operator==(const TStand&) const = default;
    };
    static TStand StandVon(TPlatine& b)
    {
        TPlatine* lage = b.aBoard.get();
        return {lage, b.fRaumIndex.Fassung(b.BauteilListe, b.fObjektStand),
                lage ? lage->fRaumIndex.Fassung(lage->BauteilListe, lage->fObjektStand) : 0};
    }
    // What the test spreads through when it has the nets' own.
    struct TEigen {
        explicit TEigen(TPlatine& b) : Sicht(b)
        {
            b.SammleKupferObjekte(Objekte);
            b.BerechneKupfer(Objekte);
            Kupfer = b.Kupfer;
            Ausbreitung = std::make_unique<TAusbreitung>(Sicht, Kupfer, Objekte.W);
        }
        TTestSicht Sicht;
        TKupferObjekte Objekte;
        std::vector<TBauteil*> Kupfer;
        std::unique_ptr<TAusbreitung> Ausbreitung;
    };

    explicit TDurchgang(TPlatine& b)
    {
        if (TNetzStand* n = b.fNetze.get(); n && n->Testen && b.NetzeUnveraendert()) {
            Sicht = &n->Sicht;
            Objekte = &n->Objekte;
            Kupfer = &n->Kupfer;
            Ausbreitung = n->Ausbreitung.get();
        } else {
            Eigen = std::make_unique<TEigen>(b);
            Sicht = &Eigen->Sicht;
            Objekte = &Eigen->Objekte;
            Kupfer = &Eigen->Kupfer;
            Ausbreitung = Eigen->Ausbreitung.get();
        }
        if (b.aBoard)
            for (auto& s : b.aBoard->SplittedElements)
                Stuecke.insert(s.get());
        // Taking pieces out of the copper reports them changed.
        Stand = StandVon(b);
    }
    // Still what the board is: nothing changed, nor did anything else work
    // out its copper otherwise since.
    bool Gilt(TPlatine& b)
    {
        const bool geliehenGilt = b.fNetze && b.fNetze->Ausbreitung.get() == Ausbreitung;
        return (Eigen || geliehenGilt) && StandVon(b) == Stand && b.Kupfer == *Kupfer
               && b.TestMasstab().Transform() == Sicht->Canvas()->Mapping.Transform();
    }

    // Marks the view dirty where objects of the list lie in it. Those of
    // the lists of the board and its layer that the indexes place outside
    // it are passed over unmeasured; pieces of split strips, in no list,
    // are measured.
    void Auffrischen(TPlatine& b, const std::vector<TBauteil*>& liste)
    {
        b.setzeMasstab(b.Canvas());
        TRect sicht = b.SichtbarerBereich();
        InflateRect(sicht, 2, 2);
        const TRect bereich = b.PixelBereich(sicht);
        std::unordered_set<const TBauteil*> imBild;
        for (TPlatine* p : {&b, b.aBoard.get()})
            if (p)
                for (TBauteil* o : p->ObjekteIn(bereich))
                    JedesBauteil(o, [&imBild](TBauteil* x) { imBild.insert(x); });
        TNeuZeichnen z(&b);
        for (TBauteil* o : liste)
            if (imBild.contains(o) || Stuecke.contains(o))
                o->invalidate(z, b.Canvas());
    }

    TStand Stand;
    std::unique_ptr<TEigen> Eigen;
    TTestSicht* Sicht = nullptr;
    const TKupferObjekte* Objekte = nullptr;
    const std::vector<TBauteil*>* Kupfer = nullptr;
    TAusbreitung* Ausbreitung = nullptr;
    std::unordered_set<const TBauteil*> Stuecke;
};

// The old marks are cleared and the new ones drawn in the same paint. On
// a board that did not change since the last click only that click's marks
// are left to clear.
void TPlatine::EditTesten(int mx, int my, Qt::MouseButton mb)
{
    // Nets shown are worked out for the test first: it spreads through
    // what they read.
    if (fNetze)
        SetzePotentiale();
    std::vector<TBauteil*> geaendert;
    if (fDurchgang && fDurchgang->Gilt(*this)) {
        geaendert = MarkenLoeschen({&fDurchgang->Ausbreitung->Markiert});
    } else {
        fDurchgang.reset();
        fDurchgang = std::make_shared<TDurchgang>(*this);
        geaendert = MarkenLoeschen({&Kupfer, &fDurchgang->Objekte->W});
    }
    TDurchgang& durchgang = *fDurchgang;
    TAusbreitung& ausbreitung = *durchgang.Ausbreitung;
    ausbreitung.Markiert.clear();
    if (mb == Qt::LeftButton) {
        setzeMasstab(Canvas());
        if (!GrosseBohrungBei(*this, {mx - ooffset.X, my - ooffset.Y}))
            ausbreitung.Ausbreiten(PlatinenPos({mx, my}), 0);
        geaendert.insert(geaendert.end(), ausbreitung.Markiert.begin(), ausbreitung.Markiert.end());
    }
    durchgang.Auffrischen(*this, geaendert);
    if (mb == Qt::RightButton)
        SetEditMode(emStandard);
}

void TPlatine::LoescheTestSpannung()
{
    TKupferObjekte o;
    SammleKupferObjekte(o);
    BerechneKupfer(o);
    TestSpannungLoeschen(o.W);
}

void TPlatine::TestSpannungLoeschen(const std::vector<TBauteil*>& w)
{
    // Drawn with the new marks in the same paint.
    Auffrischen(MarkenLoeschen({&Kupfer, &w}));
}

void TPlatine::FindeVerbundeneElemente(TPoint p, const std::vector<TBauteil*>& Kupferliste)
{
    const std::vector<TBauteil*> w = DrahtListe();
    // Its marks are not those the next click knows of.
    fDurchgang.reset();
    TTestSicht sicht(*this);
    TAusbreitung ausbreitung(sicht, Kupferliste, w);
    ausbreitung.Ausbreiten(p, 0);
    Auffrischen(ausbreitung.Markiert);
}
