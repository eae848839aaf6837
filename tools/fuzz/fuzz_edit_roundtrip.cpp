// libFuzzer target: the bytes choose a board and edits made on the real
// main window (tools/fuzz/EditRoundTrip.h); a step after which the board
// does not save, read back, undo or redo as it should stops the run with
// the broken rules.
#include "app/Dlg_Objektliste.h"
#include "app/Main.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "platform/KnownFolders.h"
#include "platform/Seams.h"
#include "tools/fuzz/EditRoundTrip.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Windows need the application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // libFuzzer's options are not files to open; and the application is
    // never destroyed, as the input devices Qt made for it may not outlive it.
    static int anzahl = 1;
    static char* name[] = {(*argv)[0], nullptr};
    static QApplication* app = new QApplication(anzahl, name);
    (void)argc;
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every folder the window knows lies in a folder of this run's own.
    QTemporaryDir home;
    const KnownFolder ordner[] = {KnownFolder::AppData, KnownFolder::Documents, KnownFolder::CommonDocuments,
                                  KnownFolder::Temp,    KnownFolder::ProgramDir, KnownFolder::ProgramFiles,
                                  KnownFolder::Downloads};
    for (const KnownFolder f : ordner) {
        const QString pfad = home.filePath(QString::number(int(f)));
        QDir().mkpath(pfad);
        SetKnownFolderOverride(f, pfad);
    }
    resetGlobals();
    resetSeams();
    DesignPPI = 125;
    LanguageIndex = 0;
    QStringList fehler;
    {
        auto form = std::make_unique<TForm1>();
        form->initialize();
        Default_Dlg = new TDefault_Dlg(form.get());
        Objektliste = new TObjektliste(form.get());
        form->show();
        if (QTest::qWaitForWindowExposed(form.get())) {
            form->activateWindow();
            TWahl wahl(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
            fehler = Rundreise(*form, home.filePath(QStringLiteral("Rundreise.PW4")), wahl, 8);
        }
    }
    Default_Dlg = nullptr;
    Objektliste = nullptr;
    resetSeams();
    resetGlobals();
    ClearKnownFolderOverrides();
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler.join(QLatin1Char('\n'))));
        std::abort();
    }
    return 0;
}
