#include "support/TestSupport.h"

#include "platform/KnownFolders.h"

#include <QtCore/QDir>

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

TempHome::TempHome()
{
    const QString root = Dir.path();
    for (const char* sub : {"data", "docs", "tmp", "prog"})
        QDir(root).mkpath(sub);
    SetKnownFolderOverride(KnownFolder::AppData, root + "/data");
    SetKnownFolderOverride(KnownFolder::Documents, root + "/docs");
    SetKnownFolderOverride(KnownFolder::CommonDocuments, root + "/docs");
    SetKnownFolderOverride(KnownFolder::Temp, root + "/tmp");
    SetKnownFolderOverride(KnownFolder::ProgramDir, root + "/prog");
}

TempHome::~TempHome() { ClearKnownFolderOverrides(); }
