// The backup copies are the user's: the autosave copy of a project without
// a name goes only when this session wrote it and the project reached the
// disk under its name, and an "OLD" copy that cannot be written keeps the
// project from nothing.
#include "app/MainWindowSupport.h"
#include "app/Main_Projekt.h"

#include "platform/SafeFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

namespace {

QByteArray Inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreibe(const QString& datei, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(datei).path());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class SicherungTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        InitFolders();
    }
    void TearDown() override
    {
        SimulatedWriteFailure = nullptr;
        MainWindowTest::TearDown();
    }
    QAction* Befehl(TForm1& form, const char* name)
    {
        return qobject_cast<QAction*>(form.Controls.value(QLatin1String(name)));
    }
    std::unique_ptr<TForm1> Gezeigt(const QStringList& argumente = {})
    {
        auto form = Starte(argumente);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    // A minute of the autosave timer with the interval 0 asks for a copy,
    // which the next press of the standard tool writes.
    static void Autosave(TForm1& form)
    {
        form.BackupIntervall = 0;
        form.Platine->geaendert = true;
        form.BackupTimerTimer();
        QTest::mouseClick(form.StandardBtn, Qt::LeftButton);
    }
    static QString Kopie() { return PersonalDocumentsFolder + QStringLiteral("Boards/NewProject.BAK"); }
};

} // namespace

// Another session's copy, lost work of a crash, is the only one there is.
TEST_F(SicherungTest, TheAutosaveCopyOfAnotherSessionStays)
{
    struct Fall {
        const char* Wie;
        bool VorDemStart;  // else this session's copy is replaced by another's
    };
    for (const Fall& f : {Fall{"found at start", true}, Fall{"written over by another session", false}}) {
        SCOPED_TRACE(f.Wie);
        QFile::remove(Kopie());
        if (f.VorDemStart)
            Schreibe(Kopie(), "work lost in a crash");
        auto form = Gezeigt();
        if (!f.VorDemStart) {
            Autosave(*form);
            ASSERT_TRUE(QFile::exists(Kopie()));
            Schreibe(Kopie(), "work lost in a crash");
        }
        form->Platine->geaendert = true;
        SpeicherName = Datei(QStringLiteral("Verstaerker.PW4"));
        Befehl(*form, "Speichernals1")->trigger();
        EXPECT_TRUE(QFile::exists(SpeicherName));
        EXPECT_EQ(Inhalt(Kopie()), "work lost in a crash");
        QFile::remove(SpeicherName);
        form->close();
    }
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}

// The copy goes only once the project is on the disk under its name.
TEST_F(SicherungTest, ThisSessionsCopyGoesAfterTheNamedSaveSucceeded)
{
    auto form = Gezeigt();
    Autosave(*form);
    const QByteArray kopie = Inhalt(Kopie());
    ASSERT_FALSE(kopie.isEmpty());

    SpeicherName = Datei(QStringLiteral("Verstaerker.PW4"));
    SimulatedWriteFailure = [this](const QString& datei) {
        return datei == SpeicherName ? QStringLiteral("No space left on device") : QString();
    };
    Befehl(*form, "Speichernals1")->trigger();
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_TRUE(Boxen[0].startsWith(QStringLiteral("Dateifehler|") + SpeicherName)) << Boxen[0].toStdString();
    EXPECT_FALSE(QFile::exists(SpeicherName));
    EXPECT_EQ(Inhalt(Kopie()), kopie);

    SimulatedWriteFailure = nullptr;
    Befehl(*form, "Speichernals1")->trigger();
    EXPECT_TRUE(QFile::exists(SpeicherName));
    EXPECT_FALSE(QFile::exists(Kopie()));
    form->close();
}

// Whatever keeps the "OLD" copy from the disk, the project opens with no
// message and goes on working.
TEST_F(SicherungTest, AnOldCopyThatCannotBeWrittenSaysNothing)
{
    enum class Art { NurLesen, Voll, OrdnerImWeg };
    for (const Art art : {Art::NurLesen, Art::Voll, Art::OrdnerImWeg}) {
        SCOPED_TRACE(int(art));
        SmallDisk platte(256 * 1024);
        const QString projekt = platte.File(QStringLiteral("Amp.PW4"));
        size_t bretter = 0;
        {
            auto form = Starte();
            form->Platineduplizieren1Click();
            bretter = form->PlatinenListe.size();
            ASSERT_TRUE(form->DateiSpeichern(projekt));
            form->close();
        }
        const QByteArray bytes = Inhalt(projekt);
        ASSERT_FALSE(bytes.isEmpty());
        // A folder under the copy's name stops root as well.
        if (art == Art::OrdnerImWeg)
            ASSERT_TRUE(QDir().mkpath(platte.File(QStringLiteral("Amp.OLD"))));
        else if (art == Art::Voll)
            platte.Fill();
        else
            platte.MakeReadOnly();
        Boxen.clear();
        auto form = Gezeigt({projekt});
        KopieAbwarten();
        // What the copy's end left queued for the window runs.
        QCoreApplication::processEvents();
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
        EXPECT_EQ(ProjectFileName, projekt);
        EXPECT_EQ(form->PlatinenListe.size(), bretter);
        EXPECT_FALSE(QFileInfo(platte.File(QStringLiteral("Amp.OLD"))).isFile());
        EXPECT_EQ(Inhalt(projekt), bytes);
        // It works: saved elsewhere, it reads back.
        SpeicherName = Datei(QStringLiteral("Kopie.PW4"));
        Befehl(*form, "Speichernals1")->trigger();
        EXPECT_EQ(Inhalt(SpeicherName), bytes);
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
        form->close();
        SimulatedWriteFailure = nullptr;
    }
}
