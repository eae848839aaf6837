/*
 * Keeps a bill of materials as a flat list of rows, where a row's block is the run of deeper rows
 * after it, and reorders whole blocks by moving rows. BlockVerschieben is the one way rows move,
 * and BlockLaenge with Naechster steps from block to block. detailiert sorts the nested blocks
 * from the inside out and groups identifiers, with the type order first. Kurz instead drops every
 * row that holds others, lifting what it held one level, and then sorts by number.
 * Stuecklistenzeilen writes the rows as they stand, while Bestellzeilen groups equal rows and
 * marks them done, so it needs the done marks clear, as Add and Kurz leave them.
 */
#include "board/Stuecklisten.h"

#include "objects/Gruppe.h"

#include <utility>

namespace {

// Transistors, diodes, capacitors and resistors come first, in the
// reverse order of the calls: resistors lead.
const char* const Vorrang[] = {"T#", "D#", "C#", "R#"};

}  // namespace

void TSListData::Add(const TGruppe& g)
{
    Zeilen.push_back({g.Kennung, g.Typ, g.BeschreibungW, g.KennNr, g.Ebene, false});
}

int TSListData::BlockLaenge(int Start) const
{
    // The last row never opens a block, and an index out of range gives 0; this keeps j inside the
    // list.
    const int letzte = Count() - 1;
    if (Start < 0 || Start >= letzte)
        return 0;
    const int32_t ebene = Zeilen[size_t(Start)].Ebene;
    int j = Start + 1;
    while (ebene < Zeilen[size_t(j)].Ebene && j != letzte)
        ++j;
    // The loop halts on the last row even when it is deeper, and this counts that row. With depths
    // 0,1,2, j stops at 2 and becomes 3, giving 2; with depths 0,1,1,0, j stops at 3, also giving
    // 2.
    if (ebene < Zeilen[size_t(j)].Ebene && j == letzte)
        ++j;
    return j - Start - 1;
}

void TSListData::BlockVerschieben(int Start, int Stop, int Ziel)
{
    // Any other range moves nothing.
    if (Ziel > Start || Start > Stop || Ziel < 0 || Stop >= Count())
        return;
    // Each pass takes the block's last row to Ziel, and the rows before it shift down by one, so
    // the next row to take is again at Stop. Moving C,D at 2..3 to 0 in A B C D E gives D A B C E,
    // then C D A B E.
    for (int k = 0; k <= Stop - Start; ++k) {
        TBTDaten zeile = std::move(Zeilen[size_t(Stop)]);
        Zeilen.erase(Zeilen.begin() + Stop);
        Zeilen.insert(Zeilen.begin() + Ziel, std::move(zeile));
    }
}

void TSListData::nachVorne(const QString& K, int von, int bis)
{
    for (int Start = von; Start <= bis && Start < Count(); Start = Naechster(Start))
        if (Zeilen[size_t(Start)].Kennung == K)
            BlockVerschieben(Start, Start + BlockLaenge(Start), von);
}

void TSListData::Typen(int von, int bis)
{
    for (const char* k : Vorrang)
        nachVorne(QLatin1String(k), von, bis);
}

void TSListData::BlockSortieren(int von, int bis)
{
    bis = std::min(bis, Count() - 1);
    // The rows under each row are sorted by a recursive call before this level is reordered.
    for (int i = von; i <= bis; ++i)
        if (const int n = BlockLaenge(i); n > 0)
            BlockSortieren(i + 1, i + n);
    // Rows with nothing under them are moved to von one at a time.
    for (int Start = von; Start <= bis; Start = Naechster(Start))
        if (BlockLaenge(Start) == 0)
            BlockVerschieben(Start, Start, von);
    Typen(von, bis);
    // Later blocks with the identifier of the block at Start are moved in front of it, so equal
    // identifiers lie together. When Start2 equals Start, the block is moved onto itself and stays
    // as it was.
    for (int Start = von; Start <= bis; Start = Naechster(Start))
        for (int Start2 = Start; Start2 <= bis; Start2 = Naechster(Start2))
            if (Zeilen[size_t(Start2)].Kennung == Zeilen[size_t(Start)].Kennung)
                BlockVerschieben(Start2, Start2 + BlockLaenge(Start2), Start);
    // Within one identifier by number, as a number; equal numbers keep their order.
    for (int S = von; S <= bis; S = Naechster(S)) {
        int kleinster = S;
        for (int T = Naechster(S); T <= bis; T = Naechster(T)) {
            const TBTDaten& t = Zeilen[size_t(T)];
            if (t.Kennung == Zeilen[size_t(S)].Kennung && t.KennNr < Zeilen[size_t(kleinster)].KennNr)
                kleinster = T;
        }
        if (kleinster != S)
            BlockVerschieben(kleinster, kleinster + BlockLaenge(kleinster), S);
    }
}

void TSListData::detailiert() { BlockSortieren(0, Count() - 1); }

void TSListData::Kurz()
{
    // Components that hold others give way to what they hold; the last two
    // rows are never looked at.
    for (int Start = 0; Start < Count() - 2;) {
        const int n = BlockLaenge(Start);
        // A row that opens a block is erased after its block's rows drop one level, and Start
        // stays where it is, so the row that took its place is looked at next. Depths 0,1,1,0
        // become 0,0,0.
        if (n > 0 && Zeilen[size_t(Start)].Ebene < Zeilen[size_t(Start) + 1].Ebene) {
            for (int k = Start; k <= Start + n; ++k)
                --Zeilen[size_t(k)].Ebene;
            Zeilen.erase(Zeilen.begin() + Start);
        } else {
            ++Start;
        }
    }
    Typen(0, Count() - 1);
    // Rows with equal identifiers are exchanged until they rise in number across the places that
    // identifier holds, and other rows stay where they are. This exchange does not keep equal
    // numbers in their order.
    for (size_t i = 0; i < Zeilen.size(); ++i)
        for (size_t j = i + 1; j < Zeilen.size(); ++j)
            if (Zeilen[i].Kennung == Zeilen[j].Kennung && Zeilen[j].KennNr < Zeilen[i].KennNr)
                std::swap(Zeilen[i], Zeilen[j]);
    for (TBTDaten& z : Zeilen)
        z.erledigt = false;
}

QStringList TSListData::Stuecklistenzeilen() const
{
    QStringList zeilen;
    for (int i = 0; i < Count(); ++i) {
        const TBTDaten& d = Zeilen[size_t(i)];
        // A row that opens a block is framed by >>> and <<<, and it takes " - " instead of a tab
        // before its description.
        const bool block = BlockLaenge(i) > 0;
        QString t = block ? QStringLiteral(">>> ") : QString();
        t += d.Kennung;
        // Only a row with no block and no identifier is empty here.
        if (t.isEmpty())
            t = QStringLiteral("-");
        t = MitNummer(t, d.KennNr);
        t += (block ? QStringLiteral(" - ") : QStringLiteral("\t")) + d.Beschreibung;
        if (!d.Typ.isEmpty())
            t += QStringLiteral(", ") + d.Typ;
        if (block)
            t += QStringLiteral(" <<<");
        // Each level adds one tab, and a negative depth gets none.
        zeilen << QString(std::max(d.Ebene, 0), QLatin1Char('\t')) + t;
        // A blank line goes before every block except one that opens the list.
        if (i + 1 < Count() && BlockLaenge(i + 1) > 0)
            zeilen << QString();
    }
    return zeilen;
}

QStringList TSListData::Bestellblock(int r)
{
    // Rows match by identifier, type and description but not by number, so one group collects
    // every number of a kind.
    const TBTDaten R = Zeilen[size_t(r)];
    QStringList zeilen;
    QString t;
    int n = 0;
    for (TBTDaten& D : Zeilen) {
        if (D.erledigt || D.Kennung != R.Kennung || D.Typ != R.Typ || D.Beschreibung != R.Beschreibung)
            continue;
        t = MitNummer(t + D.Kennung, D.KennNr);
        if (!t.isEmpty())
            t += QLatin1Char(',');
        D.erledigt = true;
        // Every tenth entry closes a line, and only the last, shorter line loses its trailing
        // comma. For 12 matches this gives a line of ten, a line of two, then "12x", a tab and the
        // description.
        if (++n % 10 == 0) {
            zeilen << t;
            t.clear();
        }
    }
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    if (!t.isEmpty())
        zeilen << t;
    QString summe = QString::number(n) + QStringLiteral("x\t") + R.Beschreibung;
    if (!R.Typ.isEmpty())
        summe += QStringLiteral(", ") + R.Typ;
    return zeilen << summe << QString();
}

QStringList TSListData::Bestellzeilen()
{
    QStringList zeilen;
    // Each row not yet done starts a group, and the rows that group takes are skipped afterwards.
    for (int r = 0; r < Count(); ++r)
        if (!Zeilen[size_t(r)].erledigt)
            zeilen << Bestellblock(r);
    return zeilen;
}
