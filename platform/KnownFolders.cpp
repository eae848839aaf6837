#include "platform/KnownFolders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <map>

namespace {
std::map<KnownFolder, QString>& overrides()
{
    static std::map<KnownFolder, QString> map;
    return map;
}

QString programDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
}

#ifndef PW_INSTALLED_FILES
#define PW_INSTALLED_FILES "../share/perfwright40"
#endif

// The folder holding what the program ships (its data folder among it),
// looked up in one order: a build puts it beside the programs, test programs
// sit one folder further down, and an installation keeps it in the shared
// data folder, found from the program's folder so that any prefix works.
QString programFiles()
{
    const QString dir = programDir();
    for (const QString& candidate : {dir, dir + "/..", dir + "/" PW_INSTALLED_FILES})
        if (QDir(candidate + "/data").exists())
            return QDir(candidate).canonicalPath();
    return dir;
}

QString defaultPath(KnownFolder folder)
{
    switch (folder) {
    case KnownFolder::AppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Perfwright40";
    case KnownFolder::Documents:
    case KnownFolder::CommonDocuments:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case KnownFolder::Temp:
        return QDir::tempPath();
    case KnownFolder::ProgramDir:
        return programDir();
    case KnownFolder::ProgramFiles:
        return programFiles();
    case KnownFolder::ShippedData:
        // Not from an override of the program's files: tests move those
        // while still reading the data the build ships.
        return programFiles() + "/data";
    case KnownFolder::Downloads:
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    }
    return {};
}
} // namespace

QString KnownFolderPath(KnownFolder folder)
{
    const auto it = overrides().find(folder);
    return QDir::cleanPath(it != overrides().end() ? it->second : defaultPath(folder));
}

void SetKnownFolderOverride(KnownFolder folder, const QString& path) { overrides()[folder] = path; }

void ClearKnownFolderOverrides() { overrides().clear(); }
