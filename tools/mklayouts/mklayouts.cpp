// Writes the standard layouts into each data folder named on the command
// line: Data/P0.dat to Data/P20.dat, each one board block made by the
// board's own writer, and the same layouts as board-layout files in
// "Board Layouts/", named in German in a folder called DE and in English in
// every other. A file that already holds the same bytes is left alone.
#include "tools/mklayouts/StandardLayouts.h"

#include "app/Main_Projekt.h"
#include "objects/Filer.h"
#include "tools/mklib/Generator.h"
#include "tools/mklib/Schreibe.h"

namespace {

// The layout as one board block (the old board types' files).
QByteArray Block(TBoard& layout)
{
    TMemoryStream block(StreamKind::File);
    TWriter writer(block);
    layout.WriteToStream(writer, false);
    return block.Bytes();
}

// The layout as the board-layout editor saves it: named after the file, in
// the project container.
QByteArray AlsLayoutDatei(TBoard& layout, const QString& datei)
{
    const QString name = layout.BeschreibungW;
    layout.BeschreibungW = datei.left(35);
    TMemoryStream bytes(StreamKind::File);
    ProjektSchreiben(bytes, {&layout});
    layout.BeschreibungW = name;
    return bytes.Bytes();
}

} // namespace

int main(int argc, char** argv)
{
    return JeDatenordner(argc, argv, "mklayouts", [](const QString& ordner, bool deutsch) {
        for (size_t i = 0; i < StandardLayouts::Tabelle.size(); ++i) {
            const StandardLayouts::Zeile& z = StandardLayouts::Tabelle[i];
            const auto layout = StandardLayouts::Erzeuge(z);
            const QString name = StandardLayouts::LayoutDatei(i, deutsch);
            Schreibe(ordner + "/Data/P" + QString::number(int(z.Typ)) + ".dat", Block(*layout));
            Schreibe(ordner + "/Board Layouts/" + name, AlsLayoutDatei(*layout, name));
        }
    });
}
