#pragma once
// A main window started in a temporary home, with every modal question
// answered by the test: message boxes are recorded in Boxen and answered
// with Antwort; file dialogs return SpeicherName and OeffnenNamen.
#include "app/Main.h"

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"
#include "tools/support/Maus.h"

#include <QtCore/QDir>
#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <memory>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        resetSeams();
        DesignPPI = 125;
        LanguageIndex = 0;
        seams().MessageBox = [this](const QString& text, const QString& caption, unsigned) {
            Boxen << caption + QStringLiteral("|") + text;
            return Antwort;
        };
        seams().SaveFileName = [this](const FileDialogRequest&) { return SpeicherName; };
        seams().OpenFileNames = [this](const FileDialogRequest&, bool) { return OeffnenNamen; };
    }
    void TearDown() override
    {
        resetSeams();
        resetGlobals();
        ResetColorScheme();
        // A window started as the program starts sets its language, and Qt's
        // own texts in it, for the whole process; English has no Qt texts.
        LanguageIndex = 0;
        InstallQtTranslation(1);
    }

    // A main window through its creation steps, not yet shown.
    std::unique_ptr<TForm1> Starte(const QStringList& argumente = {})
    {
        auto form = std::make_unique<TForm1>();
        form->CommandLine = argumente;
        form->initialize();
        return form;
    }
    // A window started in the language SPRACHE.INI names.
    std::unique_ptr<TForm1> StarteIn(int sprache)
    {
        QFile datei(Home.File(QStringLiteral("data/SPRACHE.INI")));
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write("[Sprache]\r\nSprache=" + QByteArray::number(sprache) + "\r\n");
        datei.close();
        return Starte();
    }
    QString Ini() const { return DataFolder + QStringLiteral("Settings/PWRIGHT.INI"); }
    // For tests that make their own library pages: the library folder
    // without the pages a fresh installation brings (after InitFolders).
    static void OhneStarterBibliothek()
    {
        QDir(DefaultLibFolder).removeRecursively();
        QDir().mkpath(DefaultLibFolder);
    }
    QString Datei(const QString& name) const { return Home.File(QStringLiteral("docs/") + name); }
    // The pointer lives in Zeiger: the seams read and move it there, and the
    // real pointer is never grabbed or moved.
    void ZeigerNachbilden()
    {
        seams().GetCursorPos = [this] { return Zeiger; };
        seams().SetCursorPos = [this](QPoint p) { Zeiger = p; };
        seams().ClipCursor = [](const TRect*) {};
    }
    // Real mouse events on a control at its pixel.
    void Maus(QWidget& w, QEvent::Type art, QPoint p, Qt::MouseButton knopf = Qt::NoButton)
    {
        SendeMaus(w, Zeiger, art, p, knopf);
    }
    void Klicke(QWidget& w, QPoint p, Qt::MouseButton knopf = Qt::LeftButton) { SendeKlick(w, Zeiger, p, knopf); }

    TempHome Home;
    QStringList Boxen;
    int Antwort = IDNO;
    QString SpeicherName;
    QStringList OeffnenNamen;
    QPoint Zeiger;
};
