// Undo and redo by whole-board snapshots. A snapshot names the fill bitmaps
// it refers to and keeps them alive; it never copies them, nor the notes.
#include "board/platine.h"

#include "foundation/Publics.h"
#include "objects/Filer.h"

void TPlatine::Backup()
{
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
    repaint();
}
