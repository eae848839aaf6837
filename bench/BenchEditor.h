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
#include <QtCore/QTemporaryFile>
#include <utility>
#include <vector>

namespace bench {

// The program's folders inside a temporary one; one made while another
// is in use gives the other's back when it goes.
struct TOrdner {
    TOrdner()
    {
        for (const char* sub : {"data", "docs", "tmp", "prog"})
            QDir(Ordner.path()).mkpath(sub);
        for (const auto& [ordner, sub] : Unterordner)
            Vorher.push_back(KnownFolderPath(ordner));
        Umlenken(Ordner.path());
        ++Offen;
    }
    // The program's folders in those of `pfad`, as one made them there.
    static void Umlenken(const QString& pfad)
    {
        for (const auto& [ordner, sub] : Unterordner)
            SetKnownFolderOverride(ordner, QDir(pfad).filePath(QString::fromLatin1(sub)));
    }
    ~TOrdner()
    {
        ClearKnownFolderOverrides();
        if (--Offen > 0)
            for (size_t i = 0; i < Vorher.size(); ++i)
                SetKnownFolderOverride(Unterordner[i].first, Vorher[i]);
    }
    static constexpr std::pair<KnownFolder, const char*> Unterordner[] = {
        {KnownFolder::AppData, "data"}, {KnownFolder::Documents, "docs"}, {KnownFolder::CommonDocuments, "docs"},
        {KnownFolder::Temp, "tmp"},     {KnownFolder::ProgramDir, "prog"}};
    inline static int Offen = 0;
    QTemporaryDir Ordner;
    std::vector<QString> Vorher;
};

// The offscreen platform's screen at the bench view's size, made before the
// application: the editor starts maximized, and the platform's own screen
// is smaller than a common monitor. A platform named from outside stays.
struct TBildschirm {
    TBildschirm()
    {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (!platform.isEmpty() && platform != "offscreen")
            return;
        if (!Datei.open())
            qFatal("no room for the screen's description");
        Datei.write(QStringLiteral(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                        .arg(Sicht.width())
                        .arg(Sicht.height())
                        .toUtf8());
        Datei.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + Datei.fileName().toUtf8());
    }
    QTemporaryFile Datei;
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
