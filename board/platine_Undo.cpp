// Undo and redo by whole-board snapshots, or by the records of the objects
// a step changed. A snapshot names the fill bitmaps it refers to and keeps
// them alive; it never copies them, nor the notes.
#include "board/platine.h"
#include "board/platine_Netze.h"

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

#include <QtCore/QByteArrayView>
#include <QtGui/QRegion>
#include <optional>
#include <tuple>
#include <unordered_set>

namespace {

// Nodes and handles reach this many pixels beyond an object.
constexpr int GriffRand = 12;

// What a restore changes: the positions of the records that differ in the
// list before and in the list after, or everything when the board's own
// values, its layer or its header differ.
struct TUnterschied {
    bool Ganz = false;
    std::vector<size_t> Alt, Neu;
};

QByteArrayView Bytes(const TSchnappschuss& s, int64_t von, int64_t bis)
{
    return QByteArrayView(s.Stream.Bytes()).sliced(von, bis - von);
}

// Record i of a snapshot.
QByteArrayView Datensatz(const TSchnappschuss& s, size_t i)
{
    return Bytes(s, s.Grenzen[i + 1], s.Grenzen[i + 2]);
}

size_t Anzahl(const TSchnappschuss& s) { return s.Grenzen.size() - 2; }

// Whether b is oben or one of its members at any depth.
bool Enthaelt(TBauteil& oben, const TBauteil* b)
{
    if (&oben == b)
        return true;
    if (TGruppe* g = AsGruppe(&oben))
        for (auto& m : g->GruppenListe)
            if (Enthaelt(*m, b))
                return true;
    return false;
}

// Positions ascending, each once, all below n.
bool Aufsteigend(const std::vector<size_t>& orte, size_t n)
{
    for (size_t i = 0; i < orte.size(); ++i)
        if (orte[i] >= n || (i > 0 && orte[i] <= orte[i - 1]))
            return false;
    return true;
}

// Records compared one by one when both lists are equally long, else all
// between their equal starts and ends.
TUnterschied Vergleiche(const TSchnappschuss& alt, const TSchnappschuss& neu)
{
    TUnterschied u;
    if (alt.Grenzen.size() < 2 || neu.Grenzen.size() < 2
        || Bytes(alt, 0, alt.Grenzen.front()) != Bytes(neu, 0, neu.Grenzen.front())
        || Bytes(alt, alt.Grenzen.back(), alt.Stream.Bytes().size())
           != Bytes(neu, neu.Grenzen.back(), neu.Stream.Bytes().size())) {
        u.Ganz = true;
        return u;
    }
    const size_t na = Anzahl(alt), nn = Anzahl(neu);
    const auto gleich = [&](size_t a, size_t n) { return Datensatz(alt, a) == Datensatz(neu, n); };
    if (na == nn) {
        for (size_t i = 0; i < na; ++i)
            if (!gleich(i, i)) {
                u.Alt.push_back(i);
                u.Neu.push_back(i);
            }
        return u;
    }
    size_t vorne = 0, hinten = 0;
    while (vorne < na && vorne < nn && gleich(vorne, vorne))
        ++vorne;
    while (hinten < na - vorne && hinten < nn - vorne && gleich(na - 1 - hinten, nn - 1 - hinten))
        ++hinten;
    for (size_t i = vorne; i < na - hinten; ++i)
        u.Alt.push_back(i);
    for (size_t i = vorne; i < nn - hinten; ++i)
        u.Neu.push_back(i);
    return u;
}

void Umfaenge(TPlatine& p, const std::vector<size_t>& positionen, std::vector<TRect>& rechtecke)
{
    for (const size_t i : positionen)
        rechtecke.push_back(TRaumIndex::Umfang(*p.BauteilListe[i]));
}

// Free areas and the continuity test colour whatever is connected,
// wherever it lies. The nets draw again what they colour anew themselves,
// as after any other edit.
bool ZeigtVerbindungen(const TPlatine& p) { return p.HasteFreieBereiche || Werkzeug(p.EditMode()).Durchgang; }

// Only the given rectangles are drawn again, unless anything may show
// across the board: then the whole view; the event loop paints them once
// the step is done.
void NeuZeigen(TPlatine& p, bool ganz, const std::vector<TRect>& rechtecke)
{
    if (ganz || ZeigtVerbindungen(p)) {
        p.Neuzeichnen();
        return;
    }
    p.setzeMasstab(p.Canvas());
    QRegion region;
    for (const TRect& r : rechtecke)
        region += ToQRect(p.Canvas()->Mapping.LPtoDP(r)).normalized().adjusted(-GriffRand, -GriffRand, GriffRand, GriffRand);
    if (!region.isEmpty())
        p.Neuzeichnen(region);
}

// A step that could not be read back: what went wrong, and that the board is as it was.
void SchrittFehlgeschlagen(const std::exception& e)
{
    const auto* fehler = dynamic_cast<const Exception*>(&e);
    seams().MessageBox(SprachText(QStringLiteral("Der Schritt lässt sich nicht wiederherstellen, die Platine bleibt, wie sie war."),
                                  QStringLiteral("The step cannot be restored; the board stays as it was."),
                                  QStringLiteral("L'étape ne peut pas être restaurée, la carte reste telle quelle."))
                           + QStringLiteral("\r") + (fehler ? fehler->Message : QString::fromLocal8Bit(e.what())),
                       QStringLiteral("Perfwright 4.0"), MB_OK | MB_ICONWARNING);
}

} // namespace

// Every change of the objects starts with a snapshot.
void TPlatine::Backup() { SchrittAnhaengen(Schnappschuss()); }

// Nothing before the new object changes: no record is written.
void TPlatine::BackupVorNeuemObjekt() { SchrittAnhaengen(LeichterSchritt()); }

std::unique_ptr<TSchnappschuss> TPlatine::LeichterSchritt()
{
    auto s = Teilschnappschuss({});
    s->Behalten = BauteilListe.size();
    return s;
}

void TPlatine::BackupVon(const std::vector<TBauteil*>& objekte) { SchrittAnhaengen(Teilschritt(objekte)); }

std::unique_ptr<TSchnappschuss> TPlatine::Teilschritt(const std::vector<TBauteil*>& objekte)
{
    return Teilschnappschuss(Orte(objekte));
}

void TPlatine::UmbauAnhaengen(std::unique_ptr<TSchnappschuss> s, const std::vector<const TBauteil*>& oben)
{
    const std::unordered_set<const TBauteil*> dabei(oben.begin(), oben.end());
    s->Neu.clear();
    for (size_t i = 0; i < BauteilListe.size(); ++i)
        if (dabei.contains(BauteilListe[i].get()))
            s->Neu.push_back(i);
    SchrittAnhaengen(std::move(s));
    ObjekteGeaendert();
}

void TPlatine::BackupWennGeaendert(std::unique_ptr<TSchnappschuss> vorher)
{
    const bool gleich = vorher->Teil ? BauteilListe.size() == vorher->Anzahl
                                           && Teilschnappschuss(vorher->Neu)->Stream.Bytes() == vorher->Stream.Bytes()
                                     : Schnappschuss()->Stream.Bytes() == vorher->Stream.Bytes();
    if (gleich)
        return;
    if (vorher->Teil)
        for (const size_t i : vorher->Neu)
            ObjektGeaendert(BauteilListe[i].get());
    SchrittAnhaengen(std::move(vorher));
}

void TPlatine::AlsEinSchritt(const std::vector<TBauteil*>& objekte, const std::function<void()>& aenderung)
{
    const auto letzter = [this] { return Undoliste.empty() ? nullptr : Undoliste.back().get(); };
    auto vorher = Teilschritt(objekte);
    const TSchnappschuss* davor = letzter();
    aenderung();
    if (letzter() == davor)
        BackupWennGeaendert(std::move(vorher));
}

// A step of some objects leaves the index alone: whoever changes them
// reports it, and a list that grew or shrank shows.
void TPlatine::SchrittAnhaengen(std::unique_ptr<TSchnappschuss> s)
{
    if (!s->Teil)
        ObjekteGeaendert();
    geaendert = true;
    while (!Undoliste.empty() && int(Undoliste.size()) >= UndoDepth)
        BackupListeLeeren(Undoliste, 0, 0);
    Undoliste.push_back(std::move(s));
    if (TErsterSchritt* e = Vorbehalt())
        e->BackupErforderlich = false;
    BackupListeLeeren(RedoListe, 0, int(RedoListe.size()) - 1);
}

std::unique_ptr<TSchnappschuss> TPlatine::Schnappschuss()
{
    auto s = std::make_unique<TSchnappschuss>();
    s->Bitmaps = BackupTo(s->Stream, &s->Grenzen);
    if (aBoard)
        s->LayoutName = aBoard->BeschreibungW;
    return s;
}

std::unique_ptr<TSchnappschuss> TPlatine::Teilschnappschuss(std::vector<size_t> orte)
{
    auto s = std::make_unique<TSchnappschuss>();
    std::vector<TBauteil*> objekte;
    objekte.reserve(orte.size());
    for (const size_t i : orte)
        objekte.push_back(BauteilListe[i].get());
    TWriter writer(s->Stream);
    SchreibeBlock(writer, objekte, nullptr, false);
    s->Bitmaps = writer.Bitmaps;
    s->Teil = true;
    s->Anzahl = BauteilListe.size();
    s->Alt = orte;
    s->Neu = std::move(orte);
    if (aBoard)
        s->LayoutName = aBoard->BeschreibungW;
    return s;
}

// The index names the few objects near each; the list is walked only for
// one it missed.
std::vector<size_t> TPlatine::Orte(const std::vector<TBauteil*>& objekte)
{
    std::vector<size_t> orte;
    std::vector<const TBauteil*> rest;
    for (TBauteil* b : objekte) {
        const std::vector<uint32_t>& nahe = fRaumIndex.Kandidaten(BauteilListe, fObjektStand, TRaumIndex::Umfang(*b));
        const auto it = std::find_if(nahe.begin(), nahe.end(), [&](uint32_t i) { return Enthaelt(*BauteilListe[i], b); });
        if (it != nahe.end())
            orte.push_back(*it);
        else
            rest.push_back(b);
    }
    if (!rest.empty())
        for (size_t i = 0; i < BauteilListe.size(); ++i)
            if (std::any_of(rest.begin(), rest.end(), [&](const TBauteil* b) { return Enthaelt(*BauteilListe[i], b); }))
                orte.push_back(i);
    std::sort(orte.begin(), orte.end());
    orte.erase(std::unique(orte.begin(), orte.end()), orte.end());
    return orte;
}

TFillBitmapTable TPlatine::BackupTo(TStream& aStream, std::vector<int64_t>* grenzen)
{
    if (auto* memory = dynamic_cast<TMemoryStream*>(&aStream))
        memory->Clear();
    aStream.SetPosition(0);
    TWriter writer(aStream);
    if (grenzen)
        grenzen->clear();
    WriteToStream(writer, false, grenzen);
    return writer.Bitmaps;
}

void TPlatine::RestoreFrom(TStream& aStream, const TFillBitmapTable& Bitmaps) { Zuruecklesen(aStream, Bitmaps, false); }

void TPlatine::Zuruecklesen(TStream& aStream, const TFillBitmapTable& Bitmaps, bool abwaehlen)
{
    aStream.SetPosition(0);
    TReader reader(aStream);
    reader.Bitmaps = Bitmaps;
    BlockUebernehmen(reader);
    // No handles and no drawing for a selection nobody saw.
    if (abwaehlen)
        AllesMarkieren(false, false);
    // The view stays as it was: same zoom, same place.
    SetZoom(fZoom);
    if (OnChange)
        OnChange(this);
}

void TPlatine::BackupListeLeeren(TSchnappschussListe& L, int von, int bis)
{
    von = std::max(von, 0);
    bis = std::min(bis, int(L.size()) - 1);
    if (von > bis)
        return;
    // Bitmaps only the dropped snapshots used go with them.
    L.erase(L.begin() + von, L.begin() + bis + 1);
}

void TPlatine::Undo() { Wiederherstellen(Undoliste, RedoListe); }

void TPlatine::Redo() { Wiederherstellen(RedoListe, Undoliste); }

// The newest snapshot of quelle replaces the board's content, whose own
// snapshot goes to ziel.
void TPlatine::Wiederherstellen(TSchnappschussListe& quelle, TSchnappschussListe& ziel)
{
    if (ZiehenFlag() || Selektor() || ChangePoint() || quelle.empty())
        return;
    // The selection's nodes and handles go with the step.
    std::vector<TRect> rechtecke;
    for (TBauteil* b : SelectedObjects)
        rechtecke.push_back(TRaumIndex::Umfang(*b));
    std::unique_ptr<TSchnappschuss> s = std::move(quelle.back());
    quelle.pop_back();
    const auto rahmen = [this] { return std::tuple(Breite, Hoehe, RasterOffset.X, RasterOffset.Y); };
    const auto rahmenVorher = rahmen();
    std::unique_ptr<TSchnappschuss> gegen;
    TUnterschied u;
    try {
        if (s->Teil) {
            gegen = TeilWiederherstellen(*s, rechtecke);
            // Nets that go on from what they were draw again what they
            // colour anew; copper dropped is coloured from nothing.
            u.Ganz = HatPotentiale() && !fNetze;
        } else {
            gegen = Schnappschuss();
            u = Vergleiche(*gegen, *s);
            Umfaenge(*this, u.Alt, rechtecke);
            Zuruecklesen(s->Stream, s->Bitmaps, true);
            // Every object is new: one that keeps its record may lose its net.
            u.Ganz = u.Ganz || HatPotentiale();
        }
        u.Ganz = u.Ganz || ZeigtVerbindungen(*this);
        ZuletztMarkiertesBauteil = nullptr;
    } catch (const std::exception& e) {
        // The snapshot was read aside: the board is as it was, and the
        // step stays where it was.
        quelle.push_back(std::move(s));
        SchrittFehlgeschlagen(e);
        return;
    }
    ziel.push_back(std::move(gegen));
    if (aBoard)
        aBoard->BeschreibungW = s->LayoutName;
    // The window places a board of another frame anew, and shows it whole.
    if (OnChange && (!s->Teil || rahmen() != rahmenVorher))
        OnChange(this);
    UpdateSizer();
    SetZoom(fZoom);
    Umfaenge(*this, u.Neu, rechtecke);
    NeuZeigen(*this, u.Ganz, rechtecke);
    // The status no longer names what the step took away.
    setzeInfoStrings();
}

std::unique_ptr<TSchnappschuss> TPlatine::TeilWiederherstellen(TSchnappschuss& s, std::vector<TRect>& rechtecke)
{
    std::vector<size_t> neu = s.Neu;
    if (s.Behalten) {
        if (*s.Behalten > BauteilListe.size() || (!neu.empty() && neu.back() >= *s.Behalten))
            InvalidValueError();
        for (size_t i = *s.Behalten; i < BauteilListe.size(); ++i)
            neu.push_back(i);
    }
    if (!Aufsteigend(neu, BauteilListe.size()) || !Aufsteigend(s.Alt, s.Anzahl)
        || BauteilListe.size() - neu.size() + s.Alt.size() != s.Anzahl)
        InvalidValueError();
    // The nets read the list as it is before the step.
    const bool netzeAktuell = NetzeUnveraendert();
    std::unique_ptr<TSchnappschuss> gegen = Teilschnappschuss(neu);
    gegen->Neu = s.Alt;
    // Read aside into a board without a layer: the step holds none.
    TPlatine gelesen(nullptr, fClassName);
    gelesen.aBoard.reset();
    gelesen.BeschreibungW = BeschreibungW;
    gelesen.xBeschreibung = xBeschreibung;
    s.Stream.SetPosition(0);
    TReader reader(s.Stream);
    reader.Bitmaps = s.Bitmaps;
    gelesen.ReadFromStream(reader, true);
    if (gelesen.BauteilListe.size() != s.Alt.size())
        InvalidValueError();
    // From here on nothing fails.
    KillSizer();
    AllesMarkieren(false, false);
    Umfaenge(*this, neu, rechtecke);
    gelesen.SelectedObjects.clear();
    gelesen.ZuletztMarkiertesBauteil = gelesen.AuswahlBauteil = nullptr;
    for (auto& b : gelesen.BauteilListe) {
        b->SetMarkiert(false);
        Binde(b.get(), true);
        if (b->UmrissFlag() != fUmrissModus)
            b->SetUmrissFlag(fUmrissModus);
        rechtecke.push_back(TRaumIndex::Umfang(*b));
    }
    TKupferObjekte eingesetzt;
    std::vector<TBauteil*> keine;
    Einsammeln(gelesen.BauteilListe, eingesetzt, {}, gelesen.BauteilListe.size(), keine);
    std::vector<std::unique_ptr<TBauteil>> alte;
    std::optional<size_t> angehaengtAb;
    if (neu == s.Alt) {
        // Each takes the place of the one it replaces: the index looks
        // at those alone.
        for (size_t k = 0; k < neu.size(); ++k) {
            TBauteil* alt = BauteilListe[neu[k]].get();
            VergissBaum(alt);
            std::swap(BauteilListe[neu[k]], gelesen.BauteilListe[k]);
            fRaumIndex.Ersetzt(BauteilListe, uint32_t(neu[k]), alt);
        }
        alte = std::move(gelesen.BauteilListe);
    } else {
        const size_t vorher = BauteilListe.size();
        for (auto it = neu.rbegin(); it != neu.rend(); ++it) {
            VergissBaum(BauteilListe[*it].get());
            alte.push_back(std::move(BauteilListe[*it]));
            BauteilListe.erase(BauteilListe.begin() + std::ptrdiff_t(*it));
        }
        const size_t bleiben = BauteilListe.size();
        if (netzeAktuell && (s.Alt.empty() || s.Alt.front() == bleiben))
            angehaengtAb = bleiben;
        for (size_t k = 0; k < s.Alt.size(); ++k)
            BauteilListe.insert(BauteilListe.begin() + std::ptrdiff_t(s.Alt[k]), std::move(gelesen.BauteilListe[k]));
        // Objects cut from the end or appended to it: the index follows
        // without a build; the layer under them stays as it was.
        if (s.Alt.empty() && (neu.empty() || neu.front() == bleiben))
            fRaumIndex.Gekuerzt(BauteilListe, fObjektStand);
        else if (neu.empty() && s.Alt.front() == vorher)
            fRaumIndex.Angehaengt(BauteilListe, fObjektStand);
        else
            ++fObjektStand;
    }
    gelesen.BauteilListe.clear();
    RahmenTauschen(gelesen);
    ExtrafelderBauteil->setBMusage(&BitmapUsage);
    // The copper's pieces as they were: the nets work out what the step reaches.
    if (fNetze && !fNetzeAlles && fNetze->Umbauen(std::move(alte), eingesetzt, angehaengtAb))
        fDurchgang.reset();
    else
        KupferVergessen();
    LesenMelden();
    return gegen;
}
