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

// The pieces and the wire-like objects of a list, each once.
void Teilen(const std::vector<TBauteil*>& alle, const std::vector<TBauteil*>& kupfer, std::vector<TBauteil*>& w,
            std::vector<TBauteil*>& stuecke)
{
    if (alle.empty())
        return;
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

// Whether jetzt holds vorher in the same order, with objects put in between
// and objects of gehen taken out: those put in go to neu, their positions
// in jetzt to stellen, the positions in vorher of those taken out to weg.
// No object is twice in a list and none of gehen is in jetzt, so one of
// vorher passed over that may not go is never matched later and the walk
// fails. Appending keeps the order, and then no set of the whole lists is
// needed.
bool Umgereiht(const std::vector<TBauteil*>& vorher, const std::vector<TBauteil*>& jetzt,
               const std::unordered_set<const TBauteil*>& gehen, std::unordered_set<const TBauteil*>& neu,
               std::vector<int>& stellen, std::vector<int>& weg)
{
    std::vector<int> dazu, raus;
    size_t j = 0;
    const auto geht = [&](size_t k) { return !gehen.empty() && gehen.contains(vorher[k]); };
    for (size_t i = 0; i < jetzt.size(); ++i) {
        while (j < vorher.size() && vorher[j] != jetzt[i] && geht(j))
            raus.push_back(int(j++));
        if (j < vorher.size() && vorher[j] == jetzt[i])
            ++j;
        else
            dazu.push_back(int(i));
    }
    for (; j < vorher.size(); ++j) {
        if (!geht(j))
            return false;
        raus.push_back(int(j));
    }
    for (int i : dazu)
        neu.insert(jetzt[size_t(i)]);
    stellen = std::move(dazu);
    weg = std::move(raus);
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
        if (gefunden(o.get()) && (AsGruppe(o.get()) || Art(o->BauteilTyp()).Trennt))
            return false;
    }
    return offen.empty();
}

// Why the nets must after all be worked out from nothing.
enum class TVonVorn {
    Nein,
    ZuVielGemeldet, // too many objects were reported changed to list them
    AndereSicht,    // the scale, or the test mode and the copper with it, changed: every colour is drawn anew
    AndereLage,     // the layout layer changed under the objects
    KupferFremd,    // copper changed by others: what its pieces were is not known
    ListeUmgebaut,  // the list is neither as it was nor longer by appended objects
    StueckOhneNetz, // a piece the copper lost belonged to no known net
    ObjektWeg,      // objects gone from a component cannot be asked what they were
    Loetstelle,     // a joint joins whatever its region meets: too wide a question
    NetzUnbekannt,  // an object the change touches carries a net of no known colour
    Angehalten,     // a net spread into one left as it was
};

// One incremental pass: what changed since the last computation, the nets
// it reaches, and those nets worked out again.
struct TNachtrag {
    // What the board says of itself now.
    struct TJetzt {
        bool Alles;  // too many objects reported to list
        bool Testen;
        TNetzStand::TListenBild Liste;
        TNetzStand::TListenBild Lage;
        const std::vector<const TBauteil*>& Gemeldet;
    };
    TPlatine& P;
    TNetzStand& n;
    const TJetzt J;
    size_t ab = 0;  // where the objects appended to the list start
    TKupferObjekte o;
    std::vector<TBauteil*> geaendert;
    std::vector<TColor> alteFarben;  // of the pieces the copper loses
    std::unordered_set<TColor> netze;
    bool unbekannt = false;
    std::unordered_set<const TBauteil*> neu;
    std::vector<TBauteil*> neueStuecke;
    bool wGleich = false;
    // W as it was but for entries put in and entries an undo took out.
    bool umgereiht = false;
    std::vector<int> dazu;        // the positions of W's entries put in
    std::vector<int> wegStellen;  // the positions W's entries taken out had
    std::vector<size_t> neueW;
    std::vector<TNetzStand::TMarkerBild> marker;
    std::unordered_set<const TBauteil*> neueMarker;
    bool markerWeg = false;
    bool mitFolgen = false;
    // A joint of a net lies near a changed object and may reach into it.
    bool gelenkImNetz = false;

    TNachtrag(TPlatine& p, TNetzStand& stand, TJetzt j) : P(p), n(stand), J(std::move(j)) {}

    TVonVorn Vergleichen();
    TVonVorn NaheNetzeNeu();
    TVonVorn StandPasst();
    TVonVorn ListePasst();
    void WasGeaendert();
    // Takes the objects an undo took out of a list of o.
    void OhneAlte(std::vector<TBauteil*>& liste, const std::unordered_set<const TBauteil*>& alte);
    TVonVorn KupferNachziehen();
    void StueckeVergleichen();
    TVonVorn ObjekteVergleichen();
    TVonVorn NeueW();
    void MarkerVergleichen();
    void FolgenMerken();
    void StandUebernehmen();
    void NaheNetze();
    void NetzeBei(size_t i, std::vector<int>& nahe);
    void NetzeBeiStueck(TBauteil* k, std::vector<int>& nahe);
    bool NurFortsetzen() const;
    TVonVorn NetzeAusbreiten();
    bool Ausbreiten(const std::vector<TBauteil*>& lauf);
    std::vector<TBauteil*> Laeufer();
    std::vector<TBauteil*> Freie();
    void VaterVergessen();
    void Fertig();
    // The net an object as it was or is belongs to.
    void Betrifft(const TBauteil* b);
    // Entries of W gone since: what an undo took out tells its net and is
    // forgotten; anything else cannot be asked.
    TVonVorn Weg(const std::vector<TBauteil*>& weg);
};

// The lists as they are now, and the nets the objects as they are can reach.
TVonVorn TNachtrag::NaheNetzeNeu()
{
    StandUebernehmen();
    NaheNetze();
    return unbekannt ? TVonVorn::NetzUnbekannt : TVonVorn::Nein;
}

// What changed since the last computation, and the nets the objects as
// they were belong to.
TVonVorn TNachtrag::Vergleichen()
{
    if (const TVonVorn g = StandPasst(); g != TVonVorn::Nein)
        return g;
    if (const TVonVorn g = ListePasst(); g != TVonVorn::Nein)
        return g;
    WasGeaendert();
    if (const TVonVorn g = KupferNachziehen(); g != TVonVorn::Nein)
        return g;
    StueckeVergleichen();
    if (const TVonVorn g = ObjekteVergleichen(); g != TVonVorn::Nein)
        return g;
    MarkerVergleichen();
    FolgenMerken();
    return unbekannt ? TVonVorn::NetzUnbekannt : TVonVorn::Nein;
}

TVonVorn TNachtrag::StandPasst()
{
    if (J.Alles)
        return TVonVorn::ZuVielGemeldet;
    if (n.Masstab != MasstabBild(P))
        return TVonVorn::AndereSicht;
    if (n.Lage != J.Lage)
        return TVonVorn::AndereLage;
    if (n.Testen != J.Testen && n.LageTrenntImTest(*P.aBoard))
        return TVonVorn::AndereSicht;
    if (P.Kupfer != n.Kupfer)
        return TVonVorn::KupferFremd;
    return TVonVorn::Nein;
}

// The list as it was, or longer by objects appended to it.
TVonVorn TNachtrag::ListePasst()
{
    ab = n.Umgebaut ? n.AngehaengtAb.value_or(P.BauteilListe.size()) : P.BauteilListe.size();
    if (J.Liste == n.Liste || n.Umgebaut)
        return TVonVorn::Nein;
    const TNetzStand::TListenBild& vorher = n.Liste;
    const TNetzStand::TListenBild& jetzt = J.Liste;
    if (jetzt.Stand != vorher.Stand || vorher.Anzahl == 0 || jetzt.Anzahl <= vorher.Anzahl
        || jetzt.Erstes != vorher.Erstes || P.BauteilListe[vorher.Anzahl - 1].get() != vorher.Letztes)
        return TVonVorn::ListeUmgebaut;
    ab = vorher.Anzahl;
    return TVonVorn::Nein;
}

// What changed: the objects reported and appended, groups by their members.
void TNachtrag::WasGeaendert()
{
    const std::unordered_set<const TBauteil*> gemeldet(J.Gemeldet.begin(), J.Gemeldet.end());
    // A rebuilt list is walked, unless the undo only took objects out and
    // appended others: its new objects are in no list of the state.
    if (n.Umgebaut && n.AngehaengtAb && gemeldet.empty()) {
        o = n.Objekte;
        OhneAlte(o.W, n.AlteW);
        OhneAlte(o.Marker, n.AlteMarker);
        Nachsammeln(P.BauteilListe, o, ab, geaendert);
        return;
    }
    if (!n.Umgebaut && Gefunden(P, n, gemeldet, geaendert)) {
        o = n.Objekte;
        Nachsammeln(P.BauteilListe, o, ab, geaendert);
        return;
    }
    geaendert.clear();
    o.W.reserve(n.Objekte.W.size() + 16);
    Einsammeln(P.BauteilListe, o, gemeldet, ab, geaendert);
}

void TNachtrag::OhneAlte(std::vector<TBauteil*>& liste, const std::unordered_set<const TBauteil*>& alte)
{
    if (alte.empty())
        return;
    const TGemeldet gehen(alte);
    std::erase_if(liste, [&](TBauteil* b) {
        if (!gehen.Enthaelt(b))
            return false;
        --o.Anzahl[Art(b->BauteilTyp()).Kupferfach];
        return true;
    });
}

// Cuts and holes as they were leave the copper's pieces as they were.
TVonVorn TNachtrag::KupferNachziehen()
{
    const bool trennerGleich = o.Trenner == n.Objekte.Trenner && o.Bohrungen == n.Objekte.Bohrungen
                               && std::none_of(geaendert.begin(), geaendert.end(), [](TBauteil* b) {
                                      return Art(b->BauteilTyp()).Trennt;
                                  });
    if (trennerGleich)
        return TVonVorn::Nein;
    std::vector<std::pair<const TBauteil*, TColor>> vorher;
    for (TBauteil* k : P.Kupfer)
        if (k->HatPotential())
            vorher.push_back({k, k->PotentialFarbe()});
    P.BerechneKupfer(o);
    for (const auto& [k, f] : vorher)
        if (!Enthalten(P.Kupfer, k))
            alteFarben.push_back(f);
    return Enthalten(alteFarben, TColor(0)) ? TVonVorn::StueckOhneNetz : TVonVorn::Nein;
}

// The pieces the copper gained, and the nets of those it lost.
void TNachtrag::StueckeVergleichen()
{
    neu.insert(geaendert.begin(), geaendert.end());
    if (P.Kupfer == n.Kupfer)
        return;
    const std::unordered_set<const TBauteil*> alteStuecke(n.Kupfer.begin(), n.Kupfer.end());
    for (TBauteil* k : P.Kupfer)
        if (!alteStuecke.contains(k))
            neueStuecke.push_back(k);
    for (TColor f : alteFarben)
        netze.insert(n.Wurzel(f));
}

// W as it was, or with entries put in and taken out by an undo; else what
// is new in it.
TVonVorn TNachtrag::ObjekteVergleichen()
{
    wGleich = o.W == n.Objekte.W;
    umgereiht = wGleich || Umgereiht(n.Objekte.W, o.W, n.AlteW, neu, dazu, wegStellen);
    if (umgereiht) {
        std::vector<TBauteil*> weg;
        for (int j : wegStellen)
            weg.push_back(n.Objekte.W[size_t(j)]);
        if (const TVonVorn g = Weg(weg); g != TVonVorn::Nein)
            return g;
    } else {
        const std::unordered_set<const TBauteil*> jetztW(o.W.begin(), o.W.end());
        std::vector<TBauteil*> weg;
        for (TBauteil* d : n.Objekte.W)
            if (!jetztW.contains(d))
                weg.push_back(d);
        if (const TVonVorn g = Weg(weg); g != TVonVorn::Nein)
            return g;
        const std::unordered_set<const TBauteil*> alteW(n.Objekte.W.begin(), n.Objekte.W.end());
        for (TBauteil* d : o.W)
            if (!alteW.contains(d))
                neu.insert(d);
    }
    return NeueW();
}

TVonVorn TNachtrag::Weg(const std::vector<TBauteil*>& weg)
{
    for (TBauteil* d : weg) {
        if (!n.AlteW.contains(d))
            return TVonVorn::ObjektWeg;
        if (Art(d->BauteilTyp()).Verbindet)
            return TVonVorn::Loetstelle;
        // What it coloured may lose the net: that net starts from nothing.
        mitFolgen = mitFolgen || n.Eigner.MitFolgen.contains(d);
        Betrifft(d);
        n.Formen.erase(d);
        n.Eigner.MitFolgen.erase(d);
        n.Eigner.Faerbend.erase(d);
        n.Sicht.Vergessen(d);
    }
    return TVonVorn::Nein;
}

// The positions in W of the new objects whose form changed.
TVonVorn TNachtrag::NeueW()
{
    if (neu.empty())
        return TVonVorn::Nein;
    const bool gleicheListe = ab == P.BauteilListe.size();
    const std::vector<const TBauteil*> wenige(neu.begin(), neu.end());
    auto istNeu = [&](const TBauteil* b) {
        return wenige.size() <= 16 ? std::find(wenige.begin(), wenige.end(), b) != wenige.end() : neu.contains(b);
    };
    for (size_t i = 0; i < o.W.size(); ++i)
        if (istNeu(o.W[i])) {
            const auto form = n.Formen.find(o.W[i]);
            if (gleicheListe && wGleich && form != n.Formen.end() && form->second == Form(o.W[i]))
                continue;
            if (Art(o.W[i]->BauteilTyp()).Verbindet)
                return TVonVorn::Loetstelle;
            neueW.push_back(i);
        }
    for (size_t i : neueW)
        n.Formen[o.W[i]] = Form(o.W[i]);
    return TVonVorn::Nein;
}

// Markers new, gone, moved or of another colour.
void TNachtrag::MarkerVergleichen()
{
    marker = TNetzStand::MarkerBild(o.Marker);
    std::unordered_map<const TBauteil*, const TNetzStand::TMarkerBild*> alteMarker;
    for (const auto& m : n.Marker)
        alteMarker[m.Marker] = &m;
    for (const auto& m : marker) {
        const auto it = alteMarker.find(m.Marker);
        if (it == alteMarker.end() || it->second->Farbe != m.Farbe || it->second->Start != m.Start
            || neu.contains(m.Marker))
            neueMarker.insert(m.Marker);
        if (it != alteMarker.end()) {
            if (neueMarker.contains(m.Marker))
                netze.insert(n.Wurzel(it->second->Farbe));
            alteMarker.erase(it);
        }
    }
    markerWeg = !alteMarker.empty();
    for (const auto& [m, bild] : alteMarker) {
        netze.insert(n.Wurzel(bild->Farbe));
        n.Eigner.Faerbend.erase(m);
    }
}

// Only a changed object that coloured others needs its net worked out again.
void TNachtrag::FolgenMerken()
{
    for (size_t i : neueW)
        if (n.Eigner.MitFolgen.contains(o.W[i])) {
            mitFolgen = true;
            Betrifft(o.W[i]);
        }
}

// An object coloured by a net carries its flag and the net's colour.
void TNachtrag::Betrifft(const TBauteil* b)
{
    if (!b->HatPotential())
        return;
    if (b->PotentialFarbe() == 0)
        unbekannt = true;
    netze.insert(n.Wurzel(b->PotentialFarbe()));
}

// The lists as they are now; the measures of what changed are taken anew.
void TNachtrag::StandUebernehmen()
{
    for (TBauteil* k : neueStuecke)
        n.Sicht.Vergessen(k);
    n.Objekte = std::move(o);
    const bool kupferGleich = n.Kupfer == P.Kupfer;
    n.Kupfer = P.Kupfer;
    if (!umgereiht) {
        for (size_t i : neueW)
            n.Sicht.Vergessen(n.Objekte.W[i]);
        n.NeueAusbreitung();
        return;
    }
    if (!kupferGleich)
        n.Ausbreitung->KupferNeu();
    n.Ausbreitung->WWeg(wegStellen);
    n.Ausbreitung->WDazu(dazu);
    for (size_t i : neueW)
        if (!std::binary_search(dazu.begin(), dazu.end(), int(i)))
            n.Ausbreitung->WNeu(i);
}

// The nets the objects as they are now can reach.
void TNachtrag::NaheNetze()
{
    std::vector<int> nahe;
    for (size_t i : neueW)
        NetzeBei(i, nahe);
    for (TBauteil* k : neueStuecke)
        NetzeBeiStueck(k, nahe);
    for (const auto& m : marker)
        if (neueMarker.contains(m.Marker)) {
            nahe.clear();
            n.Ausbreitung->KupferBei({m.Start, m.Start}, nahe);
            for (int k : nahe)
                Betrifft(P.Kupfer[size_t(k)]);
        }
}

// Of the copper and the joints around W's entry i.
void TNachtrag::NetzeBei(size_t i, std::vector<int>& nahe)
{
    TAusbreitung& a = *n.Ausbreitung;
    nahe.clear();
    a.KupferBei(n.Sicht.Rechteck(n.Objekte.W[i]), nahe);
    for (int k : nahe)
        Betrifft(P.Kupfer[size_t(k)]);
    if (!a.HatGelenke())
        return;
    nahe.clear();
    a.GelenkeBei(a.WRegionBox(i), nahe);
    for (int j : nahe) {
        TBauteil* gelenk = n.Objekte.W[size_t(j)];
        gelenkImNetz = gelenkImNetz || gelenk->HatPotential();
        Betrifft(gelenk);
    }
}

// Of the copper and the ends around a new piece; markers on it start anew.
void TNachtrag::NetzeBeiStueck(TBauteil* k, std::vector<int>& nahe)
{
    TAusbreitung& a = *n.Ausbreitung;
    const TRect r = n.Sicht.Rechteck(k);
    nahe.clear();
    a.KupferBei(r, nahe);
    for (int j : nahe)
        if (!Enthalten(neueStuecke, P.Kupfer[size_t(j)]))
            Betrifft(P.Kupfer[size_t(j)]);
    nahe.clear();
    a.EndenBei(r, nahe);
    for (int j : nahe)
        Betrifft(n.Objekte.W[size_t(j)]);
    for (const auto& m : marker)
        if (PtInRect(r, m.Start))
            neueMarker.insert(m.Marker);
}

// Wire-like changes within one net only may go on from where they are.
// Going on follows an object from the copper under its ends alone: one a
// joint of the net may reach works the net out again.
bool TNachtrag::NurFortsetzen() const
{
    return !mitFolgen && !gelenkImNetz && neueStuecke.empty() && !markerWeg && neueMarker.empty()
           && netze.size() <= 1;
}

// Those nets start from nothing: their objects, the changed ones and the
// markers of their colours.
TVonVorn TNachtrag::NetzeAusbreiten()
{
    for (const auto& m : marker)
        if (neueMarker.contains(m.Marker))
            netze.insert(n.Wurzel(m.Farbe));
    const std::vector<TBauteil*> lauf = Laeufer();
    std::vector<TBauteil*> wNeu, kupferNeu;
    Teilen(Freie(), P.Kupfer, wNeu, kupferNeu);
    for (const TBauteil* m : lauf)
        n.Eigner.Faerbend.erase(m);
    VaterVergessen();
    Zuruecksetzen(wNeu, kupferNeu);
    if (!Ausbreiten(lauf))
        return TVonVorn::Angehalten;
    Zeigen(P, wNeu, kupferNeu);
    Fertig();
    return TVonVorn::Nein;
}

// From each marker in turn, meeting only nets that run now; false when one
// met a net left as it was and stopped.
bool TNachtrag::Ausbreiten(const std::vector<TBauteil*>& lauf)
{
    std::unordered_set<TColor> laufend;
    for (TBauteil* m : lauf)
        laufend.insert(m->Stiftfarbe());
    n.Eigner.Begegnung = [s = &n, laufend = std::move(laufend)](TColor anderes) {
        if (!laufend.contains(anderes))
            return false;
        s->Vereinen(s->Eigner.Netz->Stiftfarbe(), anderes);
        return true;
    };
    for (TBauteil* m : lauf)
        if (m->Stiftfarbe() != 0) {
            n.Eigner.Netz = m;
            n.Ausbreitung->Ausbreiten(ErsterPunkt(m), m->Stiftfarbe());
            if (n.Ausbreitung->Angehalten())
                return false;
        }
    return true;
}

// The markers of the nets worked out again.
std::vector<TBauteil*> TNachtrag::Laeufer()
{
    std::vector<TBauteil*> lauf;
    for (TBauteil* m : n.Objekte.Marker)
        if (netze.contains(n.Wurzel(m->Stiftfarbe())))
            lauf.push_back(m);
    return lauf;
}

// The objects and pieces of those nets, and the changed ones: they lose
// their colour, and what they coloured is forgotten.
std::vector<TBauteil*> TNachtrag::Freie()
{
    std::vector<TBauteil*> frei;
    auto imNetz = [&](TBauteil* b) { return b->HatPotential() && netze.contains(n.Wurzel(b->PotentialFarbe())); };
    for (TBauteil* d : n.Objekte.W)
        if (imNetz(d) || neu.contains(d))
            frei.push_back(d);
    for (TBauteil* k : P.Kupfer)
        if (imNetz(k) || Enthalten(neueStuecke, k))
            frei.push_back(k);
    for (const TBauteil* b : frei)
        n.Eigner.MitFolgen.erase(b);
    return frei;
}

// Which nets met is told anew for those worked out again.
void TNachtrag::VaterVergessen()
{
    std::vector<TColor> ohneVater;
    for (const auto& [f, v] : n.Vater)
        if (netze.contains(n.Wurzel(f)))
            ohneVater.push_back(f);
    for (TColor f : ohneVater)
        n.Vater.erase(f);
}

void TNachtrag::Fertig()
{
    n.Marker = std::move(marker);
    n.Liste = J.Liste;
    n.Testen = J.Testen;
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

bool TNetzStand::Umbauen(std::vector<std::unique_ptr<TBauteil>> alte, const TKupferObjekte& dazu,
                         std::optional<size_t> angehaengtAb)
{
    TKupferObjekte weg;
    std::vector<TBauteil*> keine;
    Einsammeln(alte, weg, {}, alte.size(), keine);
    const auto trennt = [](const TKupferObjekte& o) { return !o.Trenner.empty() || !o.Bohrungen.empty(); };
    if (trennt(weg) || trennt(dazu))
        return false;
    // A second undo before the nets ran: the list is walked.
    AngehaengtAb = Umgebaut ? std::nullopt : angehaengtAb;
    Umgebaut = true;
    AlteW.insert(weg.W.begin(), weg.W.end());
    AlteMarker.insert(weg.Marker.begin(), weg.Marker.end());
    for (auto& b : alte)
        Alte.push_back(std::move(b));
    return true;
}

bool TNetzStand::LageTrenntImTest(const TPlatine& lage)
{
    if (!TestTrennt)
        TestTrennt = TrenntImTest(lage);
    return *TestTrennt;
}

void TNetzStand::UmbauVorbei()
{
    Umgebaut = false;
    AlteW.clear();
    AlteMarker.clear();
    Alte.clear();
    AngehaengtAb.reset();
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
    fDurchgang.reset();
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
    if (fNetze)
        fNetze->UmbauVorbei();
}

bool TPlatine::NetzeUnveraendert()
{
    const TNetzStand* n = fNetze.get();
    return n && !fNetzeAlles && !n->Umgebaut && fNetzeOffen.empty() && n->Liste == Bild(BauteilListe, fObjektStand)
           && n->Lage == Bild(aBoard->BauteilListe, aBoard->fObjektStand)
           && n->Kupfer == Kupfer && n->Testen == Werkzeug(fEditMode).Durchgang && n->Masstab == MasstabBild(*this);
}

void TPlatine::NetzeNeu()
{
    ++fGanzeNetzrechnungen;
    // The test may lend the state that goes.
    fDurchgang.reset();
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
    n.Testen = Werkzeug(fEditMode).Durchgang;
}

bool TPlatine::NetzeNachtragen()
{
    if (!fNetze)
        return false;
    TNachtrag t(*this, *fNetze,
                {fNetzeAlles, Werkzeug(fEditMode).Durchgang, Bild(BauteilListe, fObjektStand),
                 Bild(aBoard->BauteilListe, aBoard->fObjektStand), fNetzeOffen});
    if (t.Vergleichen() != TVonVorn::Nein || t.NaheNetzeNeu() != TVonVorn::Nein)
        return false;
    if (t.NurFortsetzen())
        switch (NetzFortsetzen(*fNetze, t.neueW, t.netze)) {
        case TFortsetzung::Fertig: t.Fertig(); return true;
        case TFortsetzung::Alle: return false;  // going on would change nets left alone
        case TFortsetzung::Netze: break;
        }
    HastePotentiale = !fNetze->Objekte.Marker.empty();
    return t.NetzeAusbreiten() == TVonVorn::Nein;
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
        if (!faerbend || d->HatPotential() || !Art(d->BauteilTyp()).Leitet)
            continue;
        if (!erreicht(ErsterPunkt(d)) && !(Art(d->BauteilTyp()).Anschluesse == 2 && erreicht(LetzterPunkt(d))))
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
