#pragma once
// Edits chosen by a run of bytes, made on the real main window as a user
// makes them: clicks, double clicks and drops in the object tree, arrow keys
// and drags on the board, the menu's commands, the property dialogs filled
// in key by key, copy and paste. The board starts with objects of every
// kind, groups, a component, a chain of groups near the nesting limit and
// layer objects, some of them near the edges of the coordinate range, and
// a share of the steps reaches for those edges. After every step the board
// is saved with the window's own command and read back from the file; at
// the end every step is undone, then redone, each undo and redo giving back
// the board its step left. Each rule a step breaks is reported as a line of
// text.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

class TForm1;

// Choices taken from bytes, the first byte first; past the end only zeros.
class TWahl {
public:
    explicit TWahl(QByteArray bytes) : Bytes(std::move(bytes)) {}
    // 0 .. n-1.
    int Zahl(int n);

private:
    QByteArray Bytes;
    qsizetype Pos = 0;
};

// The bytes a fixed seed stands for, as the test suite runs them.
QByteArray SaatBytes(uint32_t saat, int anzahl = 4096);

// Runs `schritte` steps on the main window, which must be shown, active and
// started in a folder of its own; the project is saved as `datei`. The
// window's seams are answered here while it runs. Empty when every rule held.
QStringList Rundreise(TForm1& fenster, const QString& datei, TWahl& wahl, int schritte);
