#pragma once
// How the generators of shipped data start: offscreen, once for each data
// folder named on the command line, with the program's language and data
// folder set to that folder's. A folder called DE is German, every other
// English. A failure is reported under the generator's name.
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <exception>
#include <functional>

// main's exit code: 0 when every folder was written, 1 on a failure, 2
// without folders.
inline int JeDatenordner(int argc, char** argv, const char* name,
                         const std::function<void(const QString& ordner, bool deutsch)>& erzeuge)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList ordner = app.arguments().mid(1);
    if (ordner.isEmpty()) {
        std::fprintf(stderr, "usage: %s FOLDER...\n", name);
        return 2;
    }
    try {
        for (const QString& o : ordner) {
            const bool deutsch = QFileInfo(o).fileName() == QLatin1String("DE");
            LanguageIndex = deutsch ? 0 : 1;
            DataFolder = o + "/";
            erzeuge(o, deutsch);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    return 0;
}
