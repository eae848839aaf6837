// Undo and redo by whole-board snapshots. A snapshot names the fill bitmaps
// it refers to and keeps them alive; it never copies them, nor the notes.
#include "board/platine.h"

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Filer.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

#include <QtCore/QByteArrayView>
#include <QtGui/QRegion>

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

// The whole snapshot a light step stands for: its own surroundings of the
// records, around the first of the records of the board as it is now, and
// the layer as it is now. The board's surroundings written again without
// the layer give where the layer starts in the snapshot just taken.
std::unique_ptr<TSchnappschuss> Ergaenzt(const TSchnappschuss& leicht, const TSchnappschuss& jetzt,
                                         const TSchnappschuss& rahmenJetzt)
{
    const size_t behalten = *leicht.Behalten;
    const int64_t ende = jetzt.Stream.Bytes().size();
    if (jetzt.Grenzen.size() < 2 || Anzahl(jetzt) < behalten)
        InvalidValueError();
    const int64_t lage = jetzt.Grenzen.back() + (rahmenJetzt.Stream.Bytes().size() - rahmenJetzt.Grenzen.back());
    if (lage > ende)
        InvalidValueError();
    auto s = std::make_unique<TSchnappschuss>();
    TWriter w(s->Stream);
    const QByteArray& rahmen = leicht.Stream.Bytes();
    w.Write(rahmen.constData(), leicht.Grenzen.front());
    s->Grenzen.push_back(w.Stream().Position());
    w.WriteInteger(int32_t(behalten));
    const int64_t verschoben = w.Stream().Position() - jetzt.Grenzen[1];
    for (size_t i = 1; i <= behalten + 1; ++i)
        s->Grenzen.push_back(jetzt.Grenzen[i] + verschoben);
    const QByteArrayView datensaetze = Bytes(jetzt, jetzt.Grenzen[1], jetzt.Grenzen[behalten + 1]);
    w.Write(datensaetze.data(), datensaetze.size());
    w.Write(rahmen.constData() + leicht.Grenzen.back(), rahmen.size() - leicht.Grenzen.back());
    const QByteArrayView lageBytes = Bytes(jetzt, lage, ende);
    w.Write(lageBytes.data(), lageBytes.size());
    s->Bitmaps = jetzt.Bitmaps;
    s->Bitmaps.Add(leicht.Bitmaps);
    return s;
}

void Umfaenge(TPlatine& p, const std::vector<size_t>& positionen, std::vector<TRect>& rechtecke)
{
    for (const size_t i : positionen)
        rechtecke.push_back(TRaumIndex::Umfang(*p.BauteilListe[i]));
}

// Potentials, free areas and the continuity test colour whatever is
// connected, wherever it lies.
bool ZeigtVerbindungen(const TPlatine& p)
{
    return p.HatPotentiale() || p.HasteFreieBereiche || p.EditMode() == emTesten;
}

// Only the given rectangles are drawn again, unless anything may show
// across the board: then the whole view.
void NeuZeigen(TPlatine& p, bool ganz, const std::vector<TRect>& rechtecke)
{
    if (ganz || ZeigtVerbindungen(p)) {
        p.repaint();
        return;
    }
    p.setzeMasstab(p.Canvas());
    QRegion region;
    for (const TRect& r : rechtecke)
        region += ToQRect(p.Canvas()->Mapping.LPtoDP(r)).normalized().adjusted(-GriffRand, -GriffRand, GriffRand, GriffRand);
    if (!region.isEmpty())
        p.repaint(region);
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

void TPlatine::BackupVorNeuemObjekt()
{
    fNurAnhaengen = true;
    SchrittAnhaengen(LeichterSchritt());
    fNurAnhaengen = false;
}

void TPlatine::BackupWennGeaendert(std::unique_ptr<TSchnappschuss> vorher)
{
    if (Schnappschuss()->Stream.Bytes() != vorher->Stream.Bytes())
        SchrittAnhaengen(std::move(vorher));
}

void TPlatine::AlsEinSchritt(const std::function<void()>& aenderung)
{
    const auto letzter = [this] { return Undoliste.empty() ? nullptr : Undoliste.back().get(); };
    auto vorher = Schnappschuss();
    const TSchnappschuss* davor = letzter();
    aenderung();
    if (letzter() == davor)
        BackupWennGeaendert(std::move(vorher));
}

void TPlatine::SchrittAnhaengen(std::unique_ptr<TSchnappschuss> s)
{
    if (!fNurAnhaengen)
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

// What an append leaves as it was is not written: the objects before the
// new ones and the layout layer come from the board the step is undone on.
// Nothing but appends follows the step until the next one (the layer
// changes only in steps of its own), and undo and redo restore whole
// snapshots, so those are then as they were.
std::unique_ptr<TSchnappschuss> TPlatine::LeichterSchritt()
{
    auto s = std::make_unique<TSchnappschuss>();
    TWriter writer(s->Stream);
    SchreibeBlock(writer, {}, &s->Grenzen, false);
    s->Bitmaps = writer.Bitmaps;
    s->Behalten = BauteilListe.size();
    if (aBoard)
        s->LayoutName = aBoard->BeschreibungW;
    return s;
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
    ziel.push_back(Schnappschuss());
    std::unique_ptr<TSchnappschuss> s = std::move(quelle.back());
    quelle.pop_back();
    TUnterschied u;
    try {
        std::unique_ptr<TSchnappschuss> ganz = s->Behalten ? Ergaenzt(*s, *ziel.back(), *LeichterSchritt()) : nullptr;
        TSchnappschuss& alt = ganz ? *ganz : *s;
        u = Vergleiche(*ziel.back(), alt);
        u.Ganz = u.Ganz || ZeigtVerbindungen(*this);
        Umfaenge(*this, u.Alt, rechtecke);
        Zuruecklesen(alt.Stream, alt.Bitmaps, true);
        ZuletztMarkiertesBauteil = nullptr;
    } catch (const std::exception& e) {
        // The snapshot was read aside: the board is as it was, and the
        // step stays where it was.
        ziel.pop_back();
        quelle.push_back(std::move(s));
        SchrittFehlgeschlagen(e);
        return;
    }
    if (aBoard)
        aBoard->BeschreibungW = s->LayoutName;
    if (OnChange)
        OnChange(this);
    UpdateSizer();
    SetZoom(fZoom);
    Umfaenge(*this, u.Neu, rechtecke);
    NeuZeigen(*this, u.Ganz, rechtecke);
    // The status no longer names what the step took away.
    setzeInfoStrings();
}
