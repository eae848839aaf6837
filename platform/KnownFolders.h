#pragma once
// The platform's known folders mapped to XDG locations; each can be
// overridden (tests point them all into a temporary folder).
#include <QtCore/QString>

enum class KnownFolder {
    AppData,          // $XDG_DATA_HOME/Perfwright40 (the program's data root)
    Documents,        // the user's documents folder (~/Documents)
    CommonDocuments,  // shared documents: the user's on Linux
    Temp,             // the temporary folder
    ProgramDir,       // folder of the running program file
    ProgramFiles,     // the files the program ships: beside it in a build, share/perfwright40 once installed
    ShippedData,      // the data the program ships with (seeds AppData): ProgramFiles/data
    Downloads         // the user's download folder; empty when there is none
};

// Clean path without trailing slash.
QString KnownFolderPath(KnownFolder folder);
void SetKnownFolderOverride(KnownFolder folder, const QString& path);
void ClearKnownFolderOverrides();
