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

// The build puts the shipped data beside the programs; test programs sit one
// folder further down.
QString shippedData()
{
    const QString dir = programDir();
    for (const QString& candidate : {dir + "/data", dir + "/../data"})
        if (QDir(candidate).exists())
            return QDir(candidate).canonicalPath();
    return dir + "/data";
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
    case KnownFolder::ShippedData:
        return shippedData();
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
