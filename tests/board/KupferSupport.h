#pragma once
// Boards for the copper analyses: strips, pads and holes of the layout
// layer, cuts, holes, wires, leads, pins, solder joints and net markers of
// the board, and what the analyses left on them.
#include "PlatineTestSupport.h"

#include "board/platine.h"
#include "objects/Auge.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/Leiterbahn.h"
#include "objects/TRENNERFEST.h"
#include "objects/Trenner.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kupfer {

// A layer strip from a to e; halb is half its width (the pen width).
inline TLeiterbahn* Bahn(TPlatine& b, TPoint a, TPoint e, int16_t halb = 125)
{
    auto s = std::make_unique<TLeiterbahn>();
    s->PunktListe.Add(a);
    s->PunktListe.Add(e);
    s->SetStiftBreite(halb);
    s->SetKupferFlag(true);
    s->BerechneSpline();
    return Lege(*b.aBoard, std::move(s));
}

inline TTrenner* Schnitt(TPlatine& b, TRect r)
{
    auto t = std::make_unique<TTrenner>();
    t->SetTrennRect(r);
    return Lege(b, std::move(t));
}

inline TBohrung* Loch(TPlatine& b, TPoint m, double dm)
{
    auto h = std::make_unique<TBohrung>();
    h->M = m;
    h->DM = dm;
    return Lege(b, std::move(h));
}

inline TAuge* Auge(TPlatine& layer, TPoint m, double dm)
{
    auto a = std::make_unique<TAuge>();
    a->M = m;
    a->DM = dm;
    return Lege(layer, std::move(a));
}

// A wire-like object of the board with these vertices, on the solder side
// unless told otherwise.
inline std::unique_ptr<TDraht> Neu(TBauteilTyp typ, std::vector<TPoint> punkte, int16_t breite, bool loetseite)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = typ;
    for (TPoint p : punkte)
        d->PunktListe.Add(p);
    d->SetStiftBreite(breite);
    d->SetStiftfarbe(clRed);
    d->setLoetSeite(loetseite);
    while (d->AnschlussListe.Count() < d->AnschlussCount())
        d->AnschlussListe.Add({-1, -1});
    return d;
}

inline TDraht* Draht(TPlatine& b, TPoint a, TPoint e, bool loetseite = true)
{
    return Lege(b, Neu(btDraht, {a, e}, 40, loetseite));
}

inline TDraht* Anschluss(TPlatine& b, TPoint a, TPoint e, bool loetseite = true)
{
    return Lege(b, Neu(btAnschluss, {a, e}, 40, loetseite));
}

// A solder joint is placed with both its points at the press.
inline TDraht* Loetung(TPlatine& b, TPoint p, bool verloetet, bool loetseite = true, int16_t breite = 120)
{
    auto j = Neu(btVerloetung, {p, p}, breite, loetseite);
    j->Ende1Verloetet = verloetet;
    return Lege(b, std::move(j));
}

inline TDraht* Marker(TPlatine& b, TPoint p, TColor farbe)
{
    auto m = Neu(btPotential, {p, p}, 60, true);
    m->SetStiftfarbe(farbe);
    return Lege(b, std::move(m));
}

// Drawing the layer makes every object of it copper.
inline void LayerGezeichnet(TPlatine& b)
{
    TAnsicht* vorher = CurrentView;
    CurrentView = b.Ansicht;
    b.aBoard->setzeFarben(b.Canvas());
    b.aBoard->ResetFarben(b.Canvas());
    CurrentView = vorher;
}

// The outline corners of a copper piece.
inline std::vector<TPoint> Umriss(TBauteil* k)
{
    auto* bahn = dynamic_cast<TLeiterbahn*>(k);
    return bahn ? bahn->Spline->PunktListe.Punkte() : std::vector<TPoint>{};
}

inline bool Enthaelt(const std::vector<TBauteil*>& liste, const TBauteil* b)
{
    return std::find(liste.begin(), liste.end(), b) != liste.end();
}

// Every copper piece and wire-like object of the board with the test mark.
inline std::vector<TBauteil*> Markierte(TPlatine& b)
{
    std::vector<TBauteil*> m;
    for (TBauteil* k : b.Kupfer)
        if (k->HatTestSpannung())
            m.push_back(k);
    for (TBauteil* d : b.DrahtListe())
        if (d->HatTestSpannung())
            m.push_back(d);
    return m;
}

// The copper piece whose outline holds the board point; none outside all.
inline TBauteil* StueckBei(TPlatine& b, TPoint p)
{
    for (TBauteil* k : b.Kupfer) {
        TRect r = k->MaxRect();
        NormalizeRect(r);
        if (PtInRect(r, p))
            return k;
    }
    return nullptr;
}

// The program-wide state pinned, and a bare board with a layer.
class KupferTest : public BoardState {
protected:
    void SetUp() override
    {
        BoardState::SetUp();
        b = std::make_unique<TPlatine>();
    }
    void TearDown() override
    {
        b.reset();
        BoardState::TearDown();
    }
    void Testen(TPoint p)
    {
        b->LoescheTestSpannung();
        b->BerechneKupfer();
        b->FindeVerbundeneElemente(p, b->Kupfer);
    }
    std::unique_ptr<TPlatine> b;
};

} // namespace kupfer
