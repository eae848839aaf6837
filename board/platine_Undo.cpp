// Undo and redo by whole-board snapshots. A snapshot names the fill bitmaps
// it refers to and keeps them alive; it never copies them, nor the notes.
#include "board/platine.h"

#include "foundation/Publics.h"
#include "objects/Filer.h"

#include <QtGui/QRegion>

namespace {

// What an undo step may change on the screen: the board's block without its
// objects, each object's record and where it draws, and the selection's
// extent (its nodes and handles go with the step).
struct TObjektStand {
    QByteArray Daten;
    TRect Umfang;
};
struct TStand {
    QByteArray Rest;
    std::vector<TObjektStand> Objekte;
    std::vector<TObjektStand> Ebene;
    std::vector<TRect> Auswahl;
};

// Nodes and handles reach this many pixels beyond an object.
constexpr int GriffRand = 12;

std::vector<TObjektStand> Objekte(TPlatine& p)
{
    std::vector<TObjektStand> objekte;
    objekte.reserve(p.BauteilListe.size());
    TMemoryStream s(StreamKind::Backup);
    TWriter w(s);
    for (auto& b : p.BauteilListe) {
        const int64_t von = s.Position();
        w.WriteString(b->ClassName());
        b->WriteToStream(w);
        objekte.push_back({s.Bytes().mid(von, s.Position() - von), TRaumIndex::Umfang(*b)});
    }
    return objekte;
}

// The block with the object lists put aside for the while.
QByteArray Rest(TPlatine& p)
{
    std::vector<std::unique_ptr<TBauteil>> objekte, ebene;
    std::swap(objekte, p.BauteilListe);
    if (p.aBoard)
        std::swap(ebene, p.aBoard->BauteilListe);
    TMemoryStream s(StreamKind::Backup);
    TWriter w(s);
    p.WriteToStream(w, false);
    std::swap(objekte, p.BauteilListe);
    if (p.aBoard)
        std::swap(ebene, p.aBoard->BauteilListe);
    return s.Bytes();
}

TStand StandVon(TPlatine& p)
{
    TStand stand{Rest(p), Objekte(p), p.aBoard ? Objekte(*p.aBoard) : std::vector<TObjektStand>(), {}};
    for (TBauteil* b : p.SelectedObjects)
        stand.Auswahl.push_back(TRaumIndex::Umfang(*b));
    return stand;
}

// The extents of the objects that differ: one by one when the lists are
// equally long, else everything between their equal starts and ends.
void Unterschiede(const std::vector<TObjektStand>& alt, const std::vector<TObjektStand>& neu, std::vector<TRect>& rechtecke)
{
    const auto gleich = [](const TObjektStand& a, const TObjektStand& b) { return a.Daten == b.Daten; };
    if (alt.size() == neu.size()) {
        for (size_t i = 0; i < alt.size(); ++i)
            if (!gleich(alt[i], neu[i]))
                rechtecke.insert(rechtecke.end(), {alt[i].Umfang, neu[i].Umfang});
        return;
    }
    size_t vorne = 0, hinten = 0;
    while (vorne < alt.size() && vorne < neu.size() && gleich(alt[vorne], neu[vorne]))
        ++vorne;
    while (hinten < alt.size() - vorne && hinten < neu.size() - vorne
           && gleich(alt[alt.size() - 1 - hinten], neu[neu.size() - 1 - hinten]))
        ++hinten;
    for (const auto* liste : {&alt, &neu})
        for (size_t i = vorne; i < liste->size() - hinten; ++i)
            rechtecke.push_back((*liste)[i].Umfang);
}

// Where the step shows what it changed, only that is drawn again; anything
// that reaches across the board redraws the whole view.
void NeuZeigen(TPlatine& p, const TStand& vorher)
{
    const TStand nachher = StandVon(p);
    if (nachher.Rest != vorher.Rest || p.HatPotentiale() || p.HasteFreieBereiche || p.EditMode() == emTesten) {
        p.repaint();
        return;
    }
    std::vector<TRect> rechtecke = vorher.Auswahl;
    Unterschiede(vorher.Objekte, nachher.Objekte, rechtecke);
    Unterschiede(vorher.Ebene, nachher.Ebene, rechtecke);
    p.setzeMasstab(p.Canvas());
    QRegion region;
    for (const TRect& r : rechtecke)
        region += ToQRect(p.Canvas()->Mapping.LPtoDP(r)).normalized().adjusted(-GriffRand, -GriffRand, GriffRand, GriffRand);
    if (!region.isEmpty())
        p.repaint(region);
}

} // namespace

// Every change of the objects starts with a snapshot.
void TPlatine::Backup()
{
    ObjekteGeaendert();
    geaendert = true;
    while (!Undoliste.empty() && int(Undoliste.size()) >= UndoDepth)
        BackupListeLeeren(Undoliste, 0, 0);
    Undoliste.push_back(Schnappschuss());
    BackupErforderlich = false;
    BackupListeLeeren(RedoListe, 0, int(RedoListe.size()) - 1);
}

std::unique_ptr<TSchnappschuss> TPlatine::Schnappschuss()
{
    auto s = std::make_unique<TSchnappschuss>();
    s->Bitmaps = BackupTo(s->Stream);
    return s;
}

TFillBitmapTable TPlatine::BackupTo(TStream& aStream)
{
    if (auto* memory = dynamic_cast<TMemoryStream*>(&aStream))
        memory->Clear();
    aStream.SetPosition(0);
    TWriter writer(aStream);
    WriteToStream(writer, false);
    return writer.Bitmaps;
}

void TPlatine::RestoreFrom(TStream& aStream, const TFillBitmapTable& Bitmaps)
{
    KillSizer();
    // The read selects what it reads; nothing freed may stay selected.
    SelectedObjects.clear();
    // Copper pieces stand for layer objects the read replaces.
    SplittedElements.clear();
    KupferVergessen();
    deleteAll();
    if (aBoard) {
        aBoard->SelectedObjects.clear();
        aBoard->deleteAll();
    }
    aStream.SetPosition(0);
    TReader reader(aStream);
    reader.Bitmaps = Bitmaps;
    ReadFromStream(reader, true);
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
    if (ZiehenFlag || Selektor || ChangePoint || quelle.empty())
        return;
    const TStand vorher = StandVon(*this);
    SelectedObjects.clear();
    ZuletztMarkiertesBauteil = nullptr;
    ziel.push_back(Schnappschuss());
    const std::unique_ptr<TSchnappschuss> s = std::move(quelle.back());
    quelle.pop_back();
    RestoreFrom(s->Stream, s->Bitmaps);
    AllesMarkieren(false);
    if (OnChange)
        OnChange(this);
    UpdateSizer();
    SetZoom(fZoom);
    NeuZeigen(*this, vorher);
}
