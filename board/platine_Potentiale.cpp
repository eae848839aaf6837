// Nets: every copper piece, wire, lead, pin and solder joint joined to a net
// marker takes the marker's colour while the view shows nets. Only objects
// whose colour changed are drawn again.
//
// A computation keeps what it read and which net coloured each object. The
// next one, when objects were only changed or appended, works out again
// just the nets that these objects touch before or after the change, with
// every net that ever reached one of them, in the order of their markers.
// A net that spreads into one left as it was would change it too: then all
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
    for (TBauteil* d : w) {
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
    b.Invalidate(neu);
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

const TBauteil* TNetzStand::Wurzel(const TBauteil* m)
{
    const TBauteil* w = m;
    for (auto it = Vater.find(w); it != Vater.end() && it->second != w; it = Vater.find(w))
        w = it->second;
    while (m != w) {
        const TBauteil*& v = Vater[m];
        const TBauteil* weiter = v;
        v = w;
        m = weiter;
    }
    return w;
}

void TNetzStand::Vereinen(const TBauteil* a, const TBauteil* b)
{
    const TBauteil* wa = Wurzel(a);
    const TBauteil* wb = Wurzel(b);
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
    SammleKupferObjekte(n.Objekte);
    BerechneKupfer(n.Objekte);
    n.Kupfer = Kupfer;
    Zuruecksetzen(n.Objekte.W, Kupfer);
    HastePotentiale = !n.Objekte.Marker.empty();
    n.NeueAusbreitung();
    n.Eigner.Begegnung = [&n](const TBauteil* anderes) {
        n.Vereinen(n.Eigner.Netz, anderes);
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
    if (gleicheListe && Gefunden(*this, *n, gemeldet, geaendert))
        o = n->Objekte;
    else {
        geaendert.clear();
        o.W.reserve(n->Objekte.W.size() + 16);
        Einsammeln(BauteilListe, o, gemeldet, ab, geaendert);
    }
    const bool trennerGleich = o.Trenner == n->Objekte.Trenner && o.Bohrungen == n->Objekte.Bohrungen
                               && std::none_of(geaendert.begin(), geaendert.end(), [](TBauteil* b) {
                                      return Trennend.contains(b->BauteilTyp());
                                  });
    if (!trennerGleich)
        BerechneKupfer(o);

    // The nets the objects as they were belong to, and those that met them.
    std::unordered_set<const TBauteil*> netze;
    auto betrifft = [&](const TBauteil* b) {
        const auto it = n->Eigner.Von.find(b);
        if (it != n->Eigner.Von.end())
            netze.insert(n->Wurzel(it->second));
    };
    std::unordered_set<const TBauteil*> neu(geaendert.begin(), geaendert.end());
    std::vector<const TBauteil*> weg;  // gone from the lists: never looked into
    std::vector<TBauteil*> neueStuecke;
    if (Kupfer != n->Kupfer) {
        const std::unordered_set<const TBauteil*> jetztStuecke(Kupfer.begin(), Kupfer.end());
        const std::unordered_set<const TBauteil*> alteStuecke(n->Kupfer.begin(), n->Kupfer.end());
        for (TBauteil* k : n->Kupfer)
            if (!jetztStuecke.contains(k))
                weg.push_back(k);
        for (TBauteil* k : Kupfer)
            if (!alteStuecke.contains(k))
                neueStuecke.push_back(k);
    }
    const bool wGleich = o.W == n->Objekte.W;
    if (!wGleich) {
        const std::unordered_set<const TBauteil*> jetztW(o.W.begin(), o.W.end());
        const std::unordered_set<const TBauteil*> alteW(n->Objekte.W.begin(), n->Objekte.W.end());
        for (TBauteil* d : n->Objekte.W)
            if (!jetztW.contains(d))
                weg.push_back(d);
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
        if (it != alteMarker.end())
            alteMarker.erase(it);
    }
    for (const auto& [m, bild] : alteMarker)
        netze.insert(n->Wurzel(m));
    for (const TBauteil* m : neueMarker)
        netze.insert(n->Wurzel(m));
    for (const TBauteil* b : weg)
        betrifft(b);
    for (size_t i : neueW)
        betrifft(o.W[i]);

    // The lists as they are now; the measures of what changed are taken anew.
    for (const TBauteil* b : weg)
        n->Sicht.Vergessen(b);
    for (TBauteil* k : neueStuecke)
        n->Sicht.Vergessen(k);
    n->Objekte = std::move(o);
    const bool kupferGleich = n->Kupfer == Kupfer;
    n->Kupfer = Kupfer;
    if (!wGleich) {
        for (size_t i : neueW)
            n->Sicht.Vergessen(n->Objekte.W[i]);
        n->NeueAusbreitung();
    } else {
        if (!kupferGleich)
            n->Ausbreitung->KupferNeu();
        for (size_t i : neueW)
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
            netze.insert(n->Wurzel(m.Marker));
            nahe.clear();
            a.KupferBei({m.Start, m.Start}, nahe);
            for (int k : nahe)
                betrifft(Kupfer[size_t(k)]);
        }

    if (neueStuecke.empty() && weg.empty() && neueMarker.empty() && alteMarker.empty() && netze.size() <= 1
        && std::none_of(neueW.begin(), neueW.end(), [&](size_t i) { return n->Eigner.MitFolgen.contains(w[i]); }))
        switch (NetzFortsetzen(*n, neueW, netze)) {
        case TFortsetzung::Fertig:
            n->Marker = std::move(marker);
            n->Liste = jetzt;
            return true;
        case TFortsetzung::Alle: return false;
        case TFortsetzung::Netze: break;
        }

    // Those nets start from nothing: their objects, the changed ones and
    // their markers' groups.
    std::vector<TBauteil*> lauf;
    std::unordered_set<const TBauteil*> laufend;
    for (TBauteil* m : n->Objekte.Marker)
        if (neueMarker.contains(m) || netze.contains(n->Wurzel(m))) {
            lauf.push_back(m);
            laufend.insert(m);
        }
    const std::unordered_set<const TBauteil*> wegSet(weg.begin(), weg.end());
    std::vector<TBauteil*> frei;
    for (auto it = n->Eigner.Von.begin(); it != n->Eigner.Von.end();) {
        const bool raus = wegSet.contains(it->first) || netze.contains(n->Wurzel(it->second));
        if (raus && !wegSet.contains(it->first))
            frei.push_back(const_cast<TBauteil*>(it->first));
        it = raus ? n->Eigner.Von.erase(it) : std::next(it);
    }
    for (size_t i : neueW) {
        n->Eigner.Von.erase(w[i]);
        frei.push_back(w[i]);
    }
    for (TBauteil* k : neueStuecke) {
        n->Eigner.Von.erase(k);
        frei.push_back(k);
    }
    for (const TBauteil* b : frei)
        n->Eigner.MitFolgen.erase(b);
    for (const TBauteil* b : weg)
        n->Eigner.MitFolgen.erase(b);
    std::vector<TBauteil*> wNeu, kupferNeu;
    Teilen(frei, Kupfer, wNeu, kupferNeu);
    std::vector<const TBauteil*> ohneVater;
    for (const auto& [m, v] : n->Vater)
        if (netze.contains(n->Wurzel(m)))
            ohneVater.push_back(m);
    for (const TBauteil* m : ohneVater)
        n->Vater.erase(m);
    for (const TBauteil* m : lauf)
        n->Eigner.Faerbend.erase(m);
    for (const auto& [m, bild] : alteMarker)
        n->Eigner.Faerbend.erase(m);

    Zuruecksetzen(wNeu, kupferNeu);
    HastePotentiale = !n->Objekte.Marker.empty();
    n->Eigner.Begegnung = [n, &laufend](const TBauteil* anderes) {
        if (!laufend.contains(anderes))
            return false;
        n->Vereinen(n->Eigner.Netz, anderes);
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

// Wire-like objects that colour nothing else before or after their change,
// at most one net around them, coloured by one marker alone: the net's
// colour does not depend on the order it reached them in, so it goes on
// from them as if it had reached them now.
TPlatine::TFortsetzung TPlatine::NetzFortsetzen(TNetzStand& n, const std::vector<size_t>& neueW,
                                                const std::unordered_set<const TBauteil*>& netze)
{
    const TBauteil* faerbend = nullptr;
    if (!netze.empty()) {
        int zahl = 0;
        for (TBauteil* m : n.Objekte.Marker)
            if (n.Eigner.Faerbend.contains(m) && n.Wurzel(m) == *netze.begin()) {
                faerbend = m;
                ++zahl;
            }
        if (zahl != 1)
            return TFortsetzung::Netze;
    }
    TAusbreitung& a = *n.Ausbreitung;
    const std::vector<TBauteil*>& w = n.Objekte.W;
    std::vector<TBauteil*> gesetzt;
    for (size_t i : neueW) {
        n.Eigner.Von.erase(w[i]);
        w[i]->SetHatPotential(false);
        w[i]->SetHatNeuesPotentialBekommen(false);
        gesetzt.push_back(w[i]);
    }
    // An end on copper of the net.
    std::vector<int> nahe;
    auto erreicht = [&](TPoint p) {
        nahe.clear();
        a.KupferBei({p, p}, nahe);
        for (int k : nahe) {
            TBauteil* K = Kupfer[size_t(k)];
            const auto it = n.Eigner.Von.find(K);
            if (it != n.Eigner.Von.end() && it->second == faerbend && n.Sicht.LiegtIn(p, K))
                return true;
        }
        return false;
    };
    n.Eigner.Gesetzt = &gesetzt;
    n.Eigner.Netz = faerbend;
    n.Eigner.Begegnung = [](const TBauteil*) { return false; };
    bool angehalten = false;
    for (size_t i : neueW) {
        TBauteil* d = w[i];
        if (!faerbend || d->HatPotential() || !Leitend.contains(d->BauteilTyp()))
            continue;
        if (!erreicht(ErsterPunkt(d)) && !(d->BauteilTyp() == btDraht && erreicht(LetzterPunkt(d))))
            continue;
        a.Fortsetzen(i, faerbend->Stiftfarbe());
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
    Invalidate(geaendert);
}
