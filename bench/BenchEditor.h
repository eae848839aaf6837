#pragma once
// The editor's main window in a temporary home, shown at the bench view's
// size, every question answered with No.
#include "BenchBoard.h"
#include "app/Main.h"
#include "board/Dlg_Laden.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "platform/KnownFolders.h"
#include "platform/Seams.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace bench {

// The program's folders inside a temporary one.
struct TOrdner {
    TOrdner()
    {
        for (const char* sub : {"data", "docs", "tmp", "prog"})
            QDir(Ordner.path()).mkpath(sub);
        SetKnownFolderOverride(KnownFolder::AppData, Ordner.filePath("data"));
        SetKnownFolderOverride(KnownFolder::Documents, Ordner.filePath("docs"));
        SetKnownFolderOverride(KnownFolder::CommonDocuments, Ordner.filePath("docs"));
        SetKnownFolderOverride(KnownFolder::Temp, Ordner.filePath("tmp"));
        SetKnownFolderOverride(KnownFolder::ProgramDir, Ordner.filePath("prog"));
    }
    ~TOrdner() { ClearKnownFolderOverrides(); }
    QTemporaryDir Ordner;
};

struct TEditor {
    TEditor()
    {
        DesignPPI = 125;
        LanguageIndex = 0;
        seams().MessageBox = [](const QString&, const QString&, unsigned) { return int(IDNO); };
        Form.initialize();
        Laden_Dlg = new TLaden_Dlg(&Form);
        Form.resize(Sicht);
        Form.show();
        QCoreApplication::processEvents();
    }
    ~TEditor() { Laden_Dlg = nullptr; }
    TForm1 Form;
};

} // namespace bench
