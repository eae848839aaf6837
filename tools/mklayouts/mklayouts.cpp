// Writes the standard layouts Data/P0.dat to Data/P20.dat into each folder
// named on the command line, each one board block made by the board's own
// writer. A file that already holds the same bytes is left alone.
#include "tools/mklayouts/StandardLayouts.h"

#include "objects/Filer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <cstdio>

namespace {

bool Schreibe(const QString& datei, const QByteArray& bytes)
{
    QFile alt(datei);
    if (alt.open(QIODevice::ReadOnly) && alt.readAll() == bytes)
        return true;
    alt.close();
    QFile neu(datei);
    return neu.open(QIODevice::WriteOnly | QIODevice::Truncate) && neu.write(bytes) == bytes.size();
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
    for (const StandardLayouts::Zeile& z : StandardLayouts::Tabelle) {
        const auto layout = StandardLayouts::Erzeuge(z);
        TMemoryStream block(StreamKind::File);
        TWriter writer(block);
        layout->WriteToStream(writer, false);
        for (const QString& o : ordner) {
            const QString data = o + "/Data";
            const QString datei = data + "/P" + QString::number(int(z.Typ)) + ".dat";
            if (!QDir().mkpath(data) || !Schreibe(datei, block.Bytes())) {
                std::fprintf(stderr, "mklayouts: cannot write %s\n", qPrintable(datei));
                return 1;
            }
        }
    }
    return 0;
}
