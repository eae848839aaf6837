// Nets: every copper piece, wire, lead, pin and solder joint joined to a net
// marker takes the marker's colour while the view shows nets. Only objects
// whose colour changed are drawn again.
//
// A computation keeps what it read and which nets met; an object's net is
// told by its colour, and nets of one colour count as one. The next one,
// when objects were only changed or appended, works out again just the nets
// that these objects touch before or after the change, with every net that
// met one of them, in the order of their markers; wire-like objects that
// coloured nothing else only let the nets around them go on from them. A
// net that spreads into one left as it was would change it too: then all
// are worked out again.
#include "board/platine.h"
#include "board/platine_Netze.h"
#include "objects/Gruppe.h"

namespace {

TAnsicht& SichtInKraft(TPlatine& b) { return CurrentView ? *CurrentView : *b.Ansicht; }

TNetzStand::TListenBild Bild(const std::vector<std::unique_ptr<TBauteil>>& liste, uint64_t stand)
{
    if (liste.empty())
        return {liste.data(), 0, nullptr, nullptr, stand};
    return {liste.data(), liste.size(), liste.front().get(), liste.back().get(), stand};
}

// Two points through the test mapping stand for it.
std::array<TPoint, 2> MasstabBild(TPlatine& b)
{
    const GdiMapping m = b.TestMasstab();
    return {m.LPtoDP(TPoint{0, 0}), m.LPtoDP(TPoint{100000, 100000})};
}

// Before the spreading: no object carries the net flag.
void Zuruecksetzen(const std::vector<TBauteil*>& w, const std::vector<TBauteil*>& kupfer)
{
    for (TBauteil* d : w) {
        d->SetHatPotential(false);
        d->SetHatNeuesPotentialBekommen(false);
    }
    for (TBauteil* k : kupfer) {
        k->SetHatNeuesPotentialBekommen(false);
        if (k->HatPotential() && k->PotentialFarbe() == 0)
            k->SetHatNeuesPotentialBekommen(true);
        k->SetHatPotential(false);
    }
}

// After it: what no net reached loses its colour; what changed is drawn again.
void Zeigen(TPlatine& b, const std::vector<TBauteil*>& w, const std::vector<TBauteil*>& kupfer)
{
    std::vector<TBauteil*> neu;
    for (size_t i = 0; i < w.size(); ++i) {
        VorladenNach(w, i);
        TBauteil* d = w[i];
        if (!d->HatPotential())
            d->SetPotentialFarbe(0);
        if (d->HatNeuesPotentialBekommen())
            neu.push_back(d);
    }
    for (TBauteil* k : kupfer) {
        if (!k->HatPotential())
            k->SetPotentialFarbe(0);
        if (k->HatNeuesPotentialBekommen() || k->WasSplitted)
            neu.push_back(k);
        k->WasSplitted = false;
    }
    b.Auffrischen(neu);
}

// The objects that split copper.
constexpr TBauteilMenge Trennend{btTrenner, btTrennerFest, btBohrung};
// The objects a net reaches from the copper under their ends.
constexpr TBauteilMenge Leitend{btDraht, btAnschluss, btPin};

// The pieces and the wire-like objects of a list, each once.
void Teilen(const std::vector<TBauteil*>& alle, const std::vector<TBauteil*>& kupfer, std::vector<TBauteil*>& w,
            std::vector<TBauteil*>& stuecke)
{
    const std::unordered_set<const TBauteil*> istStueck(kupfer.begin(), kupfer.end());
    std::unordered_set<const TBauteil*> gesehen;
    for (TBauteil* b : alle)
        if (gesehen.insert(b).second)
            (istStueck.contains(b) ? stuecke : w).push_back(b);
}

template <typename T, typename U>
bool Enthalten(const std::vector<T>& liste, const U& x)
{
    return std::find(liste.begin(), liste.end(), x) != liste.end();
}

// Whether jetzt holds all of vorher in the same order, with objects put
// in between: those go to neu, their positions in jetzt to stellen. No
// object is twice in a list, so one of vorher passed over is never matched
// later and the walk fails. Appending keeps the order, and then no set of
// the whole lists is needed.
bool NurDazugekommen(const std::vector<TBauteil*>& vorher, const std::vector<TBauteil*>& jetzt,
                     std::unordered_set<const TBauteil*>& neu, std::vector<int>& stellen)
{
    std::vector<int> dazu;
    size_t j = 0;
    for (size_t i = 0; i < jetzt.size(); ++i) {
        if (j < vorher.size() && vorher[j] == jetzt[i])
            ++j;
        else
            dazu.push_back(int(i));
    }
    if (j < vorher.size())
        return false;
    for (int i : dazu)
        neu.insert(jetzt[size_t(i)]);
    stellen = std::move(dazu);
    return true;
}

// The objects reported, when each is an entry of W or a marker, or lies on
// the board's top level and is of no kind the nets read: then no walk of
// the board is needed. Nothing else is looked into: it may be gone.
bool Gefunden(TPlatine& b, const TNetzStand& n, const std::unordered_set<const TBauteil*>& gemeldet,
              std::vector<TBauteil*>& geaendert)
{
    // Few are looked for in every list.
    if (gemeldet.size() > 16)
        return false;
    std::vector<const TBauteil*> offen(gemeldet.begin(), gemeldet.end());
    auto gefunden = [&offen](const TBauteil* o) {
        const auto it = std::find(offen.begin(), offen.end(), o);
        if (it == offen.end())
            return false;
        offen.erase(it);
        return true;
    };
    for (const std::vector<TBauteil*>* liste : {&n.Objekte.Marker, &n.Objekte.W})
        for (TBauteil* o : *liste) {
            if (offen.empty())
                return true;
            if (gefunden(o))
                geaendert.push_back(o);
        }
    for (const auto& o : b.BauteilListe) {
        if (offen.empty())
            break;
        if (gefunden(o.get()) && (AsGruppe(o.get()) || Trennend.contains(o->BauteilTyp())))
            return false;
    }
    return offen.empty();
}

} // namespace

// ---- What a computation keeps ------------------------------------------------------

TNetzStand::TNetzStand(TPlatine& board) : Sicht(board) {}

std::vector<TNetzStand::TMarkerBild> TNetzStand::MarkerBild(const std::vector<TBauteil*>& marker)
{
    std::vector<TMarkerBild> bild;
    bild.reserve(marker.size());
    for (TBauteil* m : marker)
        bild.push_back({m, m->Stiftfarbe(), ErsterPunkt(m)});
    return bild;
}

TColor TNetzStand::Wurzel(TColor f)
{
    TColor w = f;
    for (auto it = Vater.find(w); it != Vater.end() && it->second != w; it = Vater.find(w))
        w = it->second;
    while (f != w) {
        TColor& v = Vater[f];
        const TColor weiter = v;
        v = w;
        f = weiter;
    }
    return w;
}

void TNetzStand::Vereinen(TColor a, TColor b)
{
    const TColor wa = Wurzel(a);
    const TColor wb = Wurzel(b);
    if (wa != wb)
        Vater[wb] = wa;
}

void TNetzStand::NeueAusbreitung()
{
    Ausbreitung = std::make_unique<TAusbreitung>(Sicht, Kupfer, Objekte.W);
    Ausbreitung->Eigner = &Eigner;
}

// ---- The nets ----------------------------------------------------------------------

void TPlatine::NetzeVergessen()
{
    fNetze.reset();
    fNetzeOffen.clear();
    fNetzeAlles = false;
}

void TPlatine::SetzePotentiale()
{
    if (!aBoard)
        return;
    if (!SichtInKraft(*this).pa_Potentiale) {
        NetzeVergessen();
        if (!HastePotentiale)
            return;
        HastePotentiale = false;
        LoeschePotentiale();
        if (OnChange)
            OnChange(this);
        return;
    }
    if (NetzeUnveraendert())
        return;
    ++fNetzrechnungen;
    if (!NetzeNachtragen())
        NetzeNeu();
    fNetzeOffen.clear();
    fNetzeAlles = false;
}

bool TPlatine::NetzeUnveraendert()
{
    const TNetzStand* n = fNetze.get();
    return n && !fNetzeAlles && fNetzeOffen.empty() && n->Liste == Bild(BauteilListe, fObjektStand)
           && n->Lage == Bild(aBoard->BauteilListe, aBoard->fObjektStand)
           && n->Kupfer == Kupfer && n->Testen == (fEditMode == emTesten) && n->Masstab == MasstabBild(*this);
}

void TPlatine::NetzeNeu()
{
    ++fGanzeNetzrechnungen;
    fNetze = std::make_unique<TNetzStand>(*this);
    TNetzStand& n = *fNetze;
    EinsammelnFuerNetze(BauteilListe, n.Objekte);
    BerechneKupfer(n.Objekte);
    n.Kupfer = Kupfer;
    Zuruecksetzen({}, Kupfer);
    HastePotentiale = !n.Objekte.Marker.empty();
    n.NeueAusbreitung();
    n.Eigner.Begegnung = [&n](TColor anderes) {
        n.Vereinen(n.Eigner.Netz->Stiftfarbe(), anderes);
        return true;
    };
    for (TBauteil* m : n.Objekte.Marker)
        if (m->Stiftfarbe() != 0) {
            n.Eigner.Netz = m;
            n.Ausbreitung->Ausbreiten(ErsterPunkt(m), m->Stiftfarbe());
        }
    Zeigen(*this, n.Objekte.W, Kupfer);
    n.Marker = TNetzStand::MarkerBild(n.Objekte.Marker);
    n.Liste = Bild(BauteilListe, fObjektStand);
    n.Lage = Bild(aBoard->BauteilListe, aBoard->fObjektStand);
    n.Masstab = MasstabBild(*this);
    n.Testen = fEditMode == emTesten;
}

bool TPlatine::NetzeNachtragen()
{
    TNetzStand* n = fNetze.get();
    if (!n || fNetzeAlles || n->Testen != (fEditMode == emTesten) || n->Masstab != MasstabBild(*this)
        || n->Lage != Bild(aBoard->BauteilListe, aBoard->fObjektStand))
        return false;
    // Copper changed by others: what its pieces were is not known.
    if (Kupfer != n->Kupfer)
        return false;
    // The list as it was, or longer by objects appended to it.
    const TNetzStand::TListenBild jetzt = Bild(BauteilListe, fObjektStand);
    size_t ab = BauteilListe.size();
    if (jetzt != n->Liste) {
        const TNetzStand::TListenBild& vorher = n->Liste;
        if (jetzt.Stand != vorher.Stand || vorher.Anzahl == 0 || jetzt.Anzahl <= vorher.Anzahl
            || jetzt.Erstes != vorher.Erstes || BauteilListe[vorher.Anzahl - 1].get() != vorher.Letztes)
            return false;
        ab = vorher.Anzahl;
    }

    // What changed: the objects reported and appended, groups by their members.
    const std::unordered_set<const TBauteil*> gemeldet(fNetzeOffen.begin(), fNetzeOffen.end());
    TKupferObjekte o;
    std::vector<TBauteil*> geaendert;
    const bool gleicheListe = ab == BauteilListe.size();
    if (Gefunden(*this, *n, gemeldet, geaendert)) {
        o = n->Objekte;
        Nachsammeln(BauteilListe, o, ab, geaendert);
    } else {
        geaendert.clear();
        o.W.reserve(n->Objekte.W.size() + 16);
        Einsammeln(BauteilListe, o, gemeldet, ab, geaendert);
    }
    const bool trennerGleich = o.Trenner == n->Objekte.Trenner && o.Bohrungen == n->Objekte.Bohrungen
                               && std::none_of(geaendert.begin(), geaendert.end(), [](TBauteil* b) {
                                      return Trennend.contains(b->BauteilTyp());
                                  });
    std::vector<TColor> alteFarben;  // of the pieces the copper loses
    if (!trennerGleich) {
        std::vector<std::pair<const TBauteil*, TColor>> vorher;
        for (TBauteil* k : Kupfer)
            if (k->HatPotential())
                vorher.push_back({k, k->PotentialFarbe()});
        BerechneKupfer(o);
        for (const auto& [k, f] : vorher)
            if (!Enthalten(Kupfer, k))
                alteFarben.push_back(f);
        if (Enthalten(alteFarben, TColor(0)))
            return false;
    }

    // The nets the objects as they were belong to, and those that met them.
    // An object coloured by a net carries its flag and the net's colour.
    std::unordered_set<TColor> netze;
    bool unbekannt = false;
    auto betrifft = [&](const TBauteil* b) {
        if (!b->HatPotential())
            return;
        if (b->PotentialFarbe() == 0)
            unbekannt = true;
        netze.insert(n->Wurzel(b->PotentialFarbe()));
    };
    std::unordered_set<const TBauteil*> neu(geaendert.begin(), geaendert.end());
    std::vector<TBauteil*> neueStuecke;
    if (Kupfer != n->Kupfer) {
        const std::unordered_set<const TBauteil*> alteStuecke(n->Kupfer.begin(), n->Kupfer.end());
        for (TBauteil* k : Kupfer)
            if (!alteStuecke.contains(k))
                neueStuecke.push_back(k);
        for (TColor f : alteFarben)
            netze.insert(n->Wurzel(f));
    }
    const bool wGleich = o.W == n->Objekte.W;
    // The positions of W's entries put in; the spreading takes them as they are.
    std::vector<int> dazu;
    const bool nurDazu = wGleich || NurDazugekommen(n->Objekte.W, o.W, neu, dazu);
    if (!nurDazu) {
        // Objects gone from a component cannot be asked what they were.
        const std::unordered_set<const TBauteil*> jetztW(o.W.begin(), o.W.end());
        if (std::any_of(n->Objekte.W.begin(), n->Objekte.W.end(), [&](TBauteil* d) { return !jetztW.contains(d); }))
            return false;
        const std::unordered_set<const TBauteil*> alteW(n->Objekte.W.begin(), n->Objekte.W.end());
        for (TBauteil* d : o.W)
            if (!alteW.contains(d))
                neu.insert(d);
    }
    std::vector<size_t> neueW;
    if (!neu.empty()) {
        const std::vector<const TBauteil*> wenige(neu.begin(), neu.end());
        auto istNeu = [&](const TBauteil* b) {
            return wenige.size() <= 16 ? std::find(wenige.begin(), wenige.end(), b) != wenige.end() : neu.contains(b);
        };
        for (size_t i = 0; i < o.W.size(); ++i)
            if (istNeu(o.W[i])) {
                const auto form = n->Formen.find(o.W[i]);
                if (gleicheListe && wGleich && form != n->Formen.end() && form->second == Form(o.W[i]))
                    continue;
                // A joint joins whatever its region meets: too wide a question here.
                if (o.W[i]->BauteilTyp() == btVerloetung)
                    return false;
                neueW.push_back(i);
            }
    }
    for (size_t i : neueW)
        n->Formen[o.W[i]] = Form(o.W[i]);

    // Markers new, gone, moved or of another colour.
    std::vector<TNetzStand::TMarkerBild> marker = TNetzStand::MarkerBild(o.Marker);
    std::unordered_map<const TBauteil*, const TNetzStand::TMarkerBild*> alteMarker;
    for (const auto& m : n->Marker)
        alteMarker[m.Marker] = &m;
    std::unordered_set<const TBauteil*> neueMarker;
    for (const auto& m : marker) {
        const auto it = alteMarker.find(m.Marker);
        if (it == alteMarker.end() || it->second->Farbe != m.Farbe || it->second->Start != m.Start
            || neu.contains(m.Marker))
            neueMarker.insert(m.Marker);
        if (it != alteMarker.end()) {
            if (neueMarker.contains(m.Marker))
                netze.insert(n->Wurzel(it->second->Farbe));
            alteMarker.erase(it);
        }
    }
    const bool markerWeg = !alteMarker.empty();
    for (const auto& [m, bild] : alteMarker) {
        netze.insert(n->Wurzel(bild->Farbe));
        n->Eigner.Faerbend.erase(m);
    }
    // Only a changed object that coloured others needs its net worked out again.
    bool mitFolgen = false;
    for (size_t i : neueW)
        if (n->Eigner.MitFolgen.contains(o.W[i])) {
            mitFolgen = true;
            betrifft(o.W[i]);
        }
    if (unbekannt)
        return false;

    // The lists as they are now; the measures of what changed are taken anew.
    for (TBauteil* k : neueStuecke)
        n->Sicht.Vergessen(k);
    n->Objekte = std::move(o);
    const bool kupferGleich = n->Kupfer == Kupfer;
    n->Kupfer = Kupfer;
    if (!nurDazu) {
        for (size_t i : neueW)
            n->Sicht.Vergessen(n->Objekte.W[i]);
        n->NeueAusbreitung();
    } else {
        if (!kupferGleich)
            n->Ausbreitung->KupferNeu();
        n->Ausbreitung->WDazu(dazu);
        for (size_t i : neueW)
            if (!std::binary_search(dazu.begin(), dazu.end(), int(i)))
                n->Ausbreitung->WNeu(i);
    }
    TAusbreitung& a = *n->Ausbreitung;
    const std::vector<TBauteil*>& w = n->Objekte.W;

    // The nets the objects as they are now can reach.
    std::vector<int> nahe;
    for (size_t i : neueW) {
        nahe.clear();
        a.KupferBei(n->Sicht.Rechteck(w[i]), nahe);
        for (int k : nahe)
            betrifft(Kupfer[size_t(k)]);
        if (!a.HatGelenke())
            continue;
        nahe.clear();
        a.GelenkeBei(a.WRegionBox(i), nahe);
        for (int j : nahe)
            betrifft(w[size_t(j)]);
    }
    for (TBauteil* k : neueStuecke) {
        const TRect r = n->Sicht.Rechteck(k);
        nahe.clear();
        a.KupferBei(r, nahe);
        for (int j : nahe)
            if (!Enthalten(neueStuecke, Kupfer[size_t(j)]))
                betrifft(Kupfer[size_t(j)]);
        nahe.clear();
        a.EndenBei(r, nahe);
        for (int j : nahe)
            betrifft(w[size_t(j)]);
        for (const auto& m : marker)
            if (PtInRect(r, m.Start))
                neueMarker.insert(m.Marker);
    }
    for (const auto& m : marker)
        if (neueMarker.contains(m.Marker)) {
            nahe.clear();
            a.KupferBei({m.Start, m.Start}, nahe);
            for (int k : nahe)
                betrifft(Kupfer[size_t(k)]);
        }
    if (unbekannt)
        return false;

    if (!mitFolgen && neueStuecke.empty() && !markerWeg && neueMarker.empty() && netze.size() <= 1)
        switch (NetzFortsetzen(*n, neueW, netze)) {
        case TFortsetzung::Fertig:
            n->Marker = std::move(marker);
            n->Liste = jetzt;
            return true;
        case TFortsetzung::Alle: return false;
        case TFortsetzung::Netze: break;
        }

    // Those nets start from nothing: their objects, the changed ones and
    // the markers of their colours.
    for (const auto& m : marker)
        if (neueMarker.contains(m.Marker))
            netze.insert(n->Wurzel(m.Farbe));
    std::vector<TBauteil*> lauf;
    for (TBauteil* m : n->Objekte.Marker)
        if (netze.contains(n->Wurzel(m->Stiftfarbe())))
            lauf.push_back(m);
    std::vector<TBauteil*> frei;
    auto imNetz = [&](TBauteil* b) { return b->HatPotential() && netze.contains(n->Wurzel(b->PotentialFarbe())); };
    for (TBauteil* d : w)
        if (imNetz(d) || neu.contains(d))
            frei.push_back(d);
    for (TBauteil* k : Kupfer)
        if (imNetz(k) || Enthalten(neueStuecke, k))
            frei.push_back(k);
    for (const TBauteil* b : frei)
        n->Eigner.MitFolgen.erase(b);
    for (const TBauteil* m : lauf)
        n->Eigner.Faerbend.erase(m);
    std::vector<TColor> ohneVater;
    for (const auto& [f, v] : n->Vater)
        if (netze.contains(n->Wurzel(f)))
            ohneVater.push_back(f);
    for (TColor f : ohneVater)
        n->Vater.erase(f);
    std::vector<TBauteil*> wNeu, kupferNeu;
    Teilen(frei, Kupfer, wNeu, kupferNeu);

    Zuruecksetzen(wNeu, kupferNeu);
    HastePotentiale = !n->Objekte.Marker.empty();
    std::unordered_set<TColor> laufend;
    for (TBauteil* m : lauf)
        laufend.insert(m->Stiftfarbe());
    n->Eigner.Begegnung = [n, laufend = std::move(laufend)](TColor anderes) {
        if (!laufend.contains(anderes))
            return false;
        n->Vereinen(n->Eigner.Netz->Stiftfarbe(), anderes);
        return true;
    };
    for (TBauteil* m : lauf)
        if (m->Stiftfarbe() != 0) {
            n->Eigner.Netz = m;
            a.Ausbreiten(ErsterPunkt(m), m->Stiftfarbe());
            if (a.Angehalten())
                return false;
        }
    Zeigen(*this, wNeu, kupferNeu);
    n->Marker = std::move(marker);
    n->Liste = jetzt;
    return true;
}

// Wire-like objects that coloured nothing else before their change, with
// nets of one colour around them that no net of another colour coloured
// into: what such nets reach does not depend on the order they reached it
// in, so they go on from the objects as if they had reached them now.
TPlatine::TFortsetzung TPlatine::NetzFortsetzen(TNetzStand& n, const std::vector<size_t>& neueW,
                                                const std::unordered_set<TColor>& netze)
{
    const TBauteil* faerbend = nullptr;
    if (!netze.empty()) {
        // Markers that met the net without colouring anything keep doing so.
        const TColor netz = *netze.begin();
        for (TBauteil* m : n.Objekte.Marker) {
            if (!n.Eigner.Faerbend.contains(m) || n.Wurzel(m->Stiftfarbe()) != netz)
                continue;
            if (faerbend && m->Stiftfarbe() != faerbend->Stiftfarbe())
                return TFortsetzung::Netze;
            faerbend = m;
        }
        if (!faerbend)
            return TFortsetzung::Netze;
    }
    TAusbreitung& a = *n.Ausbreitung;
    const std::vector<TBauteil*>& w = n.Objekte.W;
    std::vector<TBauteil*> gesetzt;
    for (size_t i : neueW) {
        w[i]->SetHatPotential(false);
        w[i]->SetHatNeuesPotentialBekommen(false);
        gesetzt.push_back(w[i]);
    }
    const TColor farbe = faerbend ? faerbend->Stiftfarbe() : 0;
    // An end on copper of the net.
    std::vector<int> nahe;
    auto erreicht = [&](TPoint p) {
        nahe.clear();
        a.KupferBei({p, p}, nahe);
        return std::any_of(nahe.begin(), nahe.end(), [&](int k) {
            TBauteil* K = Kupfer[size_t(k)];
            return K->HatPotential() && K->PotentialFarbe() == farbe && n.Sicht.LiegtIn(p, K);
        });
    };
    n.Eigner.Gesetzt = &gesetzt;
    n.Eigner.Netz = faerbend;
    n.Eigner.Begegnung = [](TColor) { return false; };
    bool angehalten = false;
    for (size_t i : neueW) {
        TBauteil* d = w[i];
        if (!faerbend || d->HatPotential() || !Leitend.contains(d->BauteilTyp()))
            continue;
        if (!erreicht(ErsterPunkt(d)) && !(d->BauteilTyp() == btDraht && erreicht(LetzterPunkt(d))))
            continue;
        a.Fortsetzen(i, farbe);
        if ((angehalten = a.Angehalten()))
            break;
    }
    n.Eigner.Gesetzt = nullptr;
    if (angehalten)
        return TFortsetzung::Alle;
    std::vector<TBauteil*> wNeu, kupferNeu;
    Teilen(gesetzt, Kupfer, wNeu, kupferNeu);
    Zeigen(*this, wNeu, kupferNeu);
    return TFortsetzung::Fertig;
}

void TPlatine::LoeschePotentiale()
{
    if (!aBoard)
        return;
    NetzeVergessen();
    BerechneKupfer();
    std::vector<TBauteil*> alle = DrahtListe();
    alle.insert(alle.end(), Kupfer.begin(), Kupfer.end());
    std::vector<TBauteil*> geaendert;
    for (TBauteil* b : alle) {
        b->SetHatPotential(false);
        b->SetHatNeuesPotentialBekommen(false);
        if (b->PotentialFarbe() != 0) {
            b->SetPotentialFarbe(0);
            geaendert.push_back(b);
        }
    }
    Auffrischen(geaendert);
}
