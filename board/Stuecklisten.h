#pragma once
// The rows of a bill of materials in the order of a depth-first walk over
// the board's components, and the two orderings the lists are written in:
// the bill of materials (components with their sub-components) and the
// order list (identical components counted together).
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <vector>

class TGruppe;

struct TBTDaten {
    QString Kennung;  // may hold "#" where the number goes
    QString Typ;
    QString Beschreibung;
    int32_t KennNr = 0;
    int32_t Ebene = 0;  // nesting depth among components
    bool erledigt = false;
};

// A block: a row with the run of rows after it that lie deeper.
class TSListData {
public:
    std::vector<TBTDaten> Zeilen;

    int Count() const { return int(Zeilen.size()); }
    TBTDaten Daten(int index) const { return Zeilen.at(size_t(index)); }
    void Add(const TGruppe& g);
    // How many rows after Start belong to its block.
    int BlockLaenge(int Start) const;
    // Moves rows Start..Stop, in their order, to Ziel (not behind Start).
    void BlockVerschieben(int Start, int Stop, int Ziel);
    // Moves every block of identifier K within von..bis to von.
    void nachVorne(const QString& K, int von, int bis);
    void BlockSortieren(int von, int bis);
    void detailiert();
    void Kurz();

    // The lines of the bill of materials (tabs for depth and columns).
    QStringList Stuecklistenzeilen() const;
    // The lines of the order list; marks the rows done.
    QStringList Bestellzeilen();

private:
    int Naechster(int Start) const { return Start + BlockLaenge(Start) + 1; }
    void Typen(int von, int bis);
    QStringList Bestellblock(int r);
};
