// Writes the standard layouts into each data folder named on the command
// line: Data/P0.dat to Data/P20.dat, each one board block made by the
// board's own writer, and the same layouts as board-layout files in
// "Board Layouts/", named in German in a folder called DE and in English in
// every other. A file that already holds the same bytes is left alone.
#include "tools/mklayouts/StandardLayouts.h"

#include "app/Main_Projekt.h"
#include "objects/Filer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtWidgets/QApplication>
#include <cstdio>

namespace {

bool Schreibe(const QString& datei, const QByteArray& bytes)
{
    QFile alt(datei);
    if (alt.open(QIODevice::ReadOnly) && alt.readAll() == bytes)
        return true;
    alt.close();
    QSaveFile neu(datei);
    return QDir().mkpath(QFileInfo(datei).path()) && neu.open(QIODevice::WriteOnly) && neu.write(bytes) == bytes.size()
           && neu.commit();
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList ordner = app.arguments().mid(1);
    if (ordner.isEmpty()) {
        std::fprintf(stderr, "usage: mklayouts FOLDER...\n");
        return 2;
    }
    for (size_t i = 0; i < StandardLayouts::Tabelle.size(); ++i) {
        const StandardLayouts::Zeile& z = StandardLayouts::Tabelle[i];
        const auto layout = StandardLayouts::Erzeuge(z);
        const QByteArray block = Block(*layout);
        for (const QString& o : ordner) {
            const bool deutsch = QFileInfo(o).fileName() == QLatin1String("DE");
            const QString name = StandardLayouts::LayoutDatei(i, deutsch);
            const QString dat = o + "/Data/P" + QString::number(int(z.Typ)) + ".dat";
            const QString pwb = o + "/Board Layouts/" + name;
            for (const auto& [datei, bytes] : {std::pair{dat, block}, std::pair{pwb, AlsLayoutDatei(*layout, name)}})
                if (!Schreibe(datei, bytes)) {
                    std::fprintf(stderr, "mklayouts: cannot write %s\n", qPrintable(datei));
                    return 1;
                }
        }
    }
    return 0;
}
