// The main window end to end: start-up, settings, board tabs, project
// commands, backups and shutdown, on real files in a temporary home.
#include "app/MainWindowSupport.h"
#include "app/Main_Projekt.h"

#include "board/Bibo.h"
#include "board/PlatineTestSupport.h"
#include "board/Raumindex.h"
#include "board/DLG_Board_Vorschau.h"
#include "board/Dlg_Laden.h"
#include "board/PlatineScrollbox.h"
#include "foundation/ColorDefs.h"
#include "foundation/Dlg_Default.h"
#include "foundation/SBEx.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "objects/Bauteil.h"
#include "objects/Bohrung.h"
#include "platform/IniFile.h"
#include "platform/KnownFolders.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"
#include "tools/mklayouts/StandardLayouts.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QSet>
#include <cstring>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QPushButton>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Reads a whole file into memory and gives an empty array when the file cannot be opened, so a
// missing file compares equal to an empty one in the checks below.
QByteArray Inhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture over MainWindowTest; in these tests Boxen is read as the list of messages shown, each as
// "title|text", and Antwort as the answer given to the next question.
class MainTest : public MainWindowTest {
protected:
    // A saved project of two boards.
    QString SpeichereProjekt(const QString& name)
    {
        // Starts a window on the fixture's temporary home, which holds one new board as the first
        // test shows.
        auto form = Starte();
        // Duplicating the board gives the project its second board, "Kopie von Neue Platine [1]",
        // which later checks expect.
        form->Platineduplizieren1Click();
        // Speichern1Click takes its file name from SpeicherName, so it must be set before the
        // save.
        SpeicherName = Datei(name);
        form->Speichern1Click();
        // Closing writes the settings, among them Editfile and the MRU list, which later starts
        // read to reopen this project.
        EXPECT_TRUE(form->close());
        return SpeicherName;
    }
    // Lists the board descriptions in tab order, so a reopened project can be compared board by
    // board in one check.
    QStringList Namen(const TForm1& form) const
    {
        QStringList namen;
        for (const TPlatine* b : form.PlatinenListe)
            namen << b->BeschreibungW;
        return namen;
    }
};

TEST_F(MainTest, FreshHomeStartsWithOneEmptyBoardAndDefaults)
{
    auto form = Starte();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Perfwright 4.0"));
    ASSERT_EQ(form->PlatinenListe.size(), 1u);
    EXPECT_EQ(form->Platine, form->PlatinenListe[0]);
    // The tab text pads the board name with one space on each side; the "[1]" is the number of the
    // first board.
    EXPECT_EQ(form->Tabset->tabText(0), QStringLiteral(" Neue Platine [1] "));
    EXPECT_TRUE(ProjectFileName.isEmpty());
    // These are the defaults a home without settings gives: undo depth 10, backup on every 10
    // ticks, rulers shown, colour scheme 0.
    EXPECT_EQ(UndoDepth, 10);
    EXPECT_TRUE(form->WillsteBackup);
    EXPECT_EQ(form->BackupIntervall, 10);
    EXPECT_TRUE(form->Lineale->isChecked());
    EXPECT_EQ(ColorSchemeNr, 0);
    EXPECT_EQ(form->StiftbreiteCombo->currentText(), QStringLiteral("0,4 mm"));
    EXPECT_EQ(form->Platine->EditMode(), emStandard);
    EXPECT_TRUE(form->StandardBtn->isChecked());
    EXPECT_TRUE(form->BisteHauptProgramm());
    EXPECT_TRUE(form->close());
    // No message was shown while starting or closing.
    EXPECT_TRUE(Boxen.isEmpty());
}

TEST_F(MainTest, BrokenSettingsGiveTheDefaults)
{
    // Three broken inputs: an empty file, bytes that are not text with an unclosed section header,
    // and well-formed keys whose values are not numbers or out of range.
    const QByteArray faelle[] = {QByteArray(), QByteArray("\x01\xff garbage\r\n[Perfwright\nUndoAnz=zehn\n"),
                                 QByteArray("[Perfwright]\nUndoAnz=abc\nColorScheme=9\n[Backup]\nAktiv=\nIntervall=x\n[Lineale]\nvisible=?\n")};
    for (const QByteArray& inhalt : faelle) {
        InitFolders();
        QFile f(Ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        auto form = Starte();
        // The case's bytes are printed so a failure shows which input gave the wrong depth.
        EXPECT_EQ(UndoDepth, 10) << inhalt.constData();
        EXPECT_EQ(ColorSchemeNr, 0);
        EXPECT_EQ(form->BackupIntervall, 10);
        EXPECT_TRUE(form->Lineale->isChecked());
        EXPECT_EQ(form->PlatinenListe.size(), 1u);
    }
}

TEST_F(MainTest, ClosingWritesEverySettingOfTheTable)
{
    auto form = Starte();
    // A value other than the default, so the reread after the restart proves it was written and
    // not just defaulted.
    XRayPen = 0x123456;
    form->BackupIntervall = 7;
    form->WillsteBackup = false;
    form->Lineale->setChecked(false);
    ASSERT_TRUE(form->close());
    const TIniFile ini(Ini());
    const QString p = QStringLiteral("Perfwright");
    // Every key of the settings table is checked, also those left at their defaults, so a key
    // dropped from the writer fails here.
    EXPECT_EQ(ini.ReadString(p, "ExportDir", "?"), PersonalDocumentsFolder + "Exports/");
    EXPECT_EQ(ini.ReadInteger(p, "XRayPen", 0), 0x123456);
    EXPECT_EQ(ini.ReadString(p, "XRayBrush", "?"), QStringLiteral("13684944"));
    EXPECT_EQ(ini.ReadString(p, "XRayPenBW", "?"), QStringLiteral("12171705"));
    EXPECT_EQ(ini.ReadString(p, "XRayBrushBW", "?"), QStringLiteral("13684944"));
    EXPECT_EQ(ini.ReadString(p, "UndoAnz", "?"), QStringLiteral("10"));
    EXPECT_EQ(ini.ReadString(p, "LibDir", "?"), DefaultLibFolder);
    EXPECT_EQ(ini.ReadString(p, "ColorScheme", "?"), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(p, "Anmerkungen", "?"), QStringLiteral("0"));
    EXPECT_TRUE(ini.ValueExists(p, "LastLib"));
    EXPECT_FALSE(ini.ValueExists(p, "Editfile"));  // no project open
    EXPECT_FALSE(ini.ValueExists(p, "LayoutEditfile"));
    EXPECT_EQ(ini.ReadString("Backup", "Aktiv", "?"), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString("Backup", "Intervall", "?"), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadString("Lineale", "visible", "?"), QStringLiteral("0"));
    // Only its presence is checked, because its value depends on how the window was shown.
    EXPECT_TRUE(ini.ValueExists("HAUPTFENSTER", "MAX"));

    // A second start must read back exactly what the close wrote.
    auto wieder = Starte();
    EXPECT_FALSE(wieder->WillsteBackup);
    EXPECT_EQ(wieder->BackupIntervall, 7);
    EXPECT_FALSE(wieder->Lineale->isChecked());
    EXPECT_EQ(XRayPen, TColor(0x123456));
}

TEST_F(MainTest, SettingsOnAFullDiskStayAsTheyWereAndClosingSaysWhy)
{
    // A small volume that the test can fill, so writes fail with ENOSPC as on a full disk.
    SmallDisk disk(16 << 20);
    SetKnownFolderOverride(KnownFolder::AppData, disk.Path());
    // The first start and close runs while the disk still has room, leaving a settings file as the
    // baseline for the failed write.
    ASSERT_TRUE(Starte()->close());
    const QByteArray alt = Inhalt(Ini());
    ASSERT_FALSE(alt.isEmpty());
    auto form = Starte();
    form->BackupIntervall = 7;
    form->Lineale->setChecked(false);
    // Closing also writes the shown library page when it changed, which
    // fails the same way.
    const QString seite = form->LibSeite->LibFileName;
    ASSERT_FALSE(seite.isEmpty());
    const QByteArray seiteAlt = Inhalt(seite);
    // Both descriptions change and the page is marked changed, so closing has to write the library
    // page as well.
    form->LibSeite->BeschreibungW = form->LibSeite->xBeschreibung = QStringLiteral("Geändert");
    form->LibSeite->geaendert = true;
    // From here every write on the volume fails for lack of space.
    disk.Fill();
    Boxen.clear();
    ASSERT_TRUE(form->close());
    const QString grund = QString::fromLocal8Bit(std::strerror(ENOSPC));
    // Two messages, in order: the library page first, then the settings file, whose message joins
    // the path and the system's reason with "\r".
    EXPECT_EQ(Boxen, QStringList({"Dateifehler|" + FileWriteErrorText(seite, grund), "Dateifehler|" + Ini() + "\r" + grund}));
    // A failed write keeps the old bytes in place rather than leaving a truncated file.
    EXPECT_EQ(Inhalt(Ini()), alt);
    EXPECT_EQ(Inhalt(seite), seiteAlt);
}

TEST_F(MainTest, SavedProjectReopensFromCommandLineAndAsLastFile)
{
    const QString name = SpeichereProjekt(QStringLiteral("Amp.PW4"));
    ASSERT_TRUE(QFile::exists(name));
    EXPECT_EQ(TIniFile(Ini()).ReadString("Perfwright", "Editfile", ""), name);
    EXPECT_EQ(TIniFile(Ini()).ReadString("MRU", "MRU0", ""), name);

    // Once with the project named on the command line, once with no argument, when the Editfile
    // setting opens it.
    for (const QStringList& argumente : {QStringList{name}, QStringList{}}) {
        auto form = Starte(argumente);
        EXPECT_EQ(ProjectFileName, name);
        EXPECT_EQ(Namen(*form), (QStringList{"Neue Platine [1]", "Kopie von Neue Platine [1]"}));
        EXPECT_EQ(form->Tabset->count(), 2);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Perfwright 4.0 - [") + name + "]");
        // Opening writes the "OLD" copy beside the project; the check waits for it before looking.
        KopieAbwarten();
        EXPECT_TRUE(QFile::exists(Datei("Amp.OLD")));
        EXPECT_TRUE(form->close());
    }
    EXPECT_TRUE(Boxen.isEmpty());
}

// Opening leaves the project as it was found in the "OLD" copy; a copy that
// cannot be written says nothing and the project opens all the same.
TEST_F(MainTest, OpeningKeepsTheFileAsItWasOrSaysWhyNot)
{
    const QString name = SpeichereProjekt(QStringLiteral("Amp.PW4"));
    const QString alt = Datei(QStringLiteral("Amp.OLD"));
    // The first open writes Amp.OLD, which must hold the project's bytes as they were found.
    Starte({name})->close();
    EXPECT_EQ(Inhalt(alt), Inhalt(name));
    ASSERT_TRUE(QFile::remove(alt));
    // A folder under the copy's name makes the copy fail, while the project itself stays readable.
    ASSERT_TRUE(QDir().mkdir(alt));  // a folder in the copy's place
    auto form = Starte({name});
    EXPECT_EQ(ProjectFileName, name);
    EXPECT_EQ(form->PlatinenListe.size(), 2u);
    KopieAbwarten();
    // The failed copy shows no message; on failure the messages are printed.
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
    EXPECT_TRUE(form->close());
}

// The zoom at which the current board fills the paint area.
double EingepassterZoom(const TForm1& form)
{
    // The zoom is the smaller of the two fits, so the whole board shows both across and down; e.g.
    // a 600 x 400 panel and a 16000 x 10000 board with no offset give 600*15/16000 = 0.5625 and
    // 400*15/10000 = 0.6, so 0.5625.
    const TPlatine& b = *form.Platine;
    return std::min(form.PaintPanel->width() * 15.0 / (b.Breite + b.RasterOffset.X),
                    form.PaintPanel->height() * 15.0 / (b.Hoehe + b.RasterOffset.Y));
}

// A file named on the command line that is not there is named in a message;
// the last project opens instead, fitted to the window as it is shown.
TEST_F(MainTest, AMissingCommandLineFileIsNamedAndTheLastProjectOpensFitted)
{
    const QString name = SpeichereProjekt(QStringLiteral("Amp.PW4"));
    Boxen.clear();
    // The named file does not exist; the last project from the settings must open in its place.
    auto form = Starte({Datei("Gibts nicht.PW4")});
    ASSERT_EQ(Boxen.size(), 1);
    // The message carries the missing file's path, then "\r" and a reason.
    EXPECT_TRUE(Boxen[0].startsWith(QStringLiteral("Dateifehler|") + Datei("Gibts nicht.PW4") + "\r")) << Boxen[0].toStdString();
    EXPECT_EQ(ProjectFileName, name);
    form->show();
    // Lets the shown window lay out, so PaintPanel has its final size before the zoom is compared.
    QCoreApplication::processEvents();
    ASSERT_GT(form->PaintPanel->width(), 0);
    // Compared with a tolerance relative to the expected zoom, as both come from floating-point
    // division.
    EXPECT_NEAR(form->Platine->Zoom(), EingepassterZoom(*form), 1e-9 * EingepassterZoom(*form));
    form->close();
}

// A board layout named on the command line (a double click in the file
// manager) starts a new project from it, as File > New does; the project
// edited last stays closed.
TEST_F(MainTest, ALayoutOnTheCommandLineStartsANewProjectFromIt)
{
    // Saving leaves Editfile pointing at Amp.PW4, so the check below shows the layout won over the
    // last project.
    SpeichereProjekt(QStringLiteral("Amp.PW4"));
    const QByteArray layout = Inhalt(DataFolder + QStringLiteral("Data/P2.dat"));
    ASSERT_FALSE(layout.isEmpty());
    // Upper and lower case extensions must both be taken as layouts.
    for (const QString& name : {QStringLiteral("Streifen.PWB"), QStringLiteral("klein.pwb")}) {
        QFile f(Datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(layout);
        f.close();
        Boxen.clear();
        auto form = Starte({Datei(name)});
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
        ASSERT_EQ(form->PlatinenListe.size(), 1u);
        const TPlatine& board = *form->Platine;
        EXPECT_FALSE(board.aBoard->BauteilListe.empty());
        EXPECT_EQ(board.aBoard->BeschreibungW, name);
        EXPECT_EQ(board.Breite, board.aBoard->Breite);
        EXPECT_EQ(board.Hoehe, board.aBoard->Hoehe);
        // The new project counts as changed and unnamed until the user saves it.
        EXPECT_TRUE(board.geaendert);
        EXPECT_TRUE(ProjectFileName.isEmpty());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Perfwright 4.0"));
        // Answers the save question so the close goes through without writing.
        Antwort = IDNO;
        EXPECT_TRUE(form->close());
    }
}

TEST_F(MainTest, MissingLastFileStartsEmpty)
{
    const QString name = SpeichereProjekt(QStringLiteral("Weg.PW4"));
    // With the file removed, the Editfile setting also names a missing file, so neither source can
    // open a project.
    QFile::remove(name);
    auto form = Starte({Datei("auch-nicht.PW4")});
    EXPECT_TRUE(ProjectFileName.isEmpty());
    EXPECT_EQ(form->PlatinenListe.size(), 1u);
}

TEST_F(MainTest, SaveQuestionAtQuitAnsweredEachWay)
{
    // One answer to the save question, whether close() then returns true, and whether the project
    // file on disk changes.
    struct Fall {
        int Antwort;
        bool Geschlossen;
        bool Geschrieben;
    };
    for (const Fall& fall : {Fall{IDCANCEL, false, false}, Fall{IDNO, true, false}, Fall{IDYES, true, true}}) {
        // Each round saves anew, so the bytes compared are always those of this round's file.
        const QString name = SpeichereProjekt(QStringLiteral("Frage.PW4"));
        const QByteArray vorher = Inhalt(name);
        auto form = Starte();
        // Duplicating marks the project changed, so closing must ask.
        form->Platineduplizieren1Click();
        Boxen.clear();
        Antwort = fall.Antwort;
        EXPECT_EQ(form->close(), fall.Geschlossen) << fall.Antwort;
        ASSERT_EQ(Boxen.size(), 1);
        // The question names the project file after "\r".
        EXPECT_EQ(Boxen[0], QStringLiteral("Perfwright 4.0|Möchten Sie die Änderungen speichern?\r") + name);
        EXPECT_EQ(Inhalt(name) != vorher, fall.Geschrieben);
        // After the cancelled case the window is still open; this second close ends it without
        // asking to save.
        Antwort = IDNO;
        form->close();
    }
}

TEST_F(MainTest, YesOnUnnamedProjectAsksForANameAndCancelKeepsWindow)
{
    auto form = Starte();
    form->Platine->geaendert = true;
    Antwort = IDYES;
    // An empty SpeicherName stands for a cancelled save dialog, so the close must be refused and
    // the window kept.
    SpeicherName.clear();
    EXPECT_FALSE(form->close());
    // With a name given, the same Yes saves and the close succeeds.
    SpeicherName = Datei("Neu.PW4");
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(QFile::exists(SpeicherName));
}

TEST_F(MainTest, UndoRestoresTheBoardAndRedoRepeats)
{
    auto form = Starte();
    EXPECT_FALSE(form->Rckgngig1->isEnabled());
    // Backup records the board before the change, which is what undo returns to.
    form->Platine->Backup();
    form->Platine->Breite = 5000;
    // DoMenues updates the menu state; without it the undo item keeps its old enabled state.
    form->DoMenues();
    ASSERT_TRUE(form->Rckgngig1->isEnabled());
    form->Rckgngig1->trigger();
    // 16000 is the width of the new board, as the fresh-start layouts show too.
    EXPECT_EQ(form->Platine->Breite, 16000);
    EXPECT_TRUE(form->Wiederholen1->isEnabled());
    form->Wiederholen1->trigger();
    EXPECT_EQ(form->Platine->Breite, 5000);
}

TEST_F(MainTest, BoardTabsAddDuplicateDeleteAndReorder)
{
    auto form = Starte();
    form->ErzeugePlatine();
    EXPECT_EQ(form->Platine->BeschreibungW, QStringLiteral("Neue Platine [2]"));
    form->Platine->BeschreibungW = QStringLiteral("Relais");
    form->Platineduplizieren1Click();
    EXPECT_EQ(form->Platine->BeschreibungW, QStringLiteral("Kopie von Relais"));
    EXPECT_TRUE(form->Platine->geaendert);
    // With language index 1 duplicating appends " (Copy)" to the name, where index 0 puts "Kopie
    // von " before it.
    LanguageIndex = 1;
    form->Platineduplizieren1Click();
    EXPECT_EQ(form->Platine->BeschreibungW, QStringLiteral("Kopie von Relais (Copy)"));
    LanguageIndex = 0;
    // Four boards: "Neue Platine [1]", "Relais", "Kopie von Relais" and the last copy, which is
    // selected.
    ASSERT_EQ(form->Tabset->count(), 4);
    EXPECT_EQ(form->Tabset->currentIndex(), 3);

    // Moving the last one right does nothing, not even mark it changed.
    form->Platine->geaendert = false;
    form->Platineeinsnachhinten1Click();
    EXPECT_FALSE(form->Platine->geaendert);
    // Moves the selected board to the front, which changes the order and so marks it changed.
    form->nachvornesortieren1Click();
    EXPECT_EQ(form->PlatinenListe[0]->BeschreibungW, QStringLiteral("Kopie von Relais (Copy)"));
    EXPECT_EQ(form->Tabset->tabText(0), QStringLiteral(" Kopie von Relais (Copy) "));
    EXPECT_TRUE(form->PlatinenListe[0]->geaendert);

    // Deleting the first selects the former second; deleting the last the one before.
    Antwort = IDYES;
    TPlatine* zweite = form->PlatinenListe[1];
    form->Platinelschen1Click();
    EXPECT_EQ(form->Platine, zweite);
    EXPECT_EQ(form->Tabset->currentIndex(), 0);
    EXPECT_EQ(Boxen.last(), QStringLiteral("Platine löschen|Möchten Sie die Platine \"Kopie von Relais (Copy)\" endgültig aus dem Projekt entfernen?"));
    // Selects the last of three boards, so deleting it selects the one before.
    form->Tabset->setCurrentIndex(2);
    TPlatine* mittlere = form->PlatinenListe[1];
    form->Platinelschen1Click();
    EXPECT_EQ(form->Platine, mittlere);
    ASSERT_EQ(form->PlatinenListe.size(), 2u);
    EXPECT_EQ(form->Tabset->count(), 2);
    // Only the selected board's widget is visible; the others stay hidden.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(!form->PlatinenListe[size_t(i)]->isHidden(), i == form->Tabset->currentIndex());
    // Answering No leaves the board in place.
    Antwort = IDNO;
    form->Platinelschen1Click();
    EXPECT_EQ(form->PlatinenListe.size(), 2u);
    form->close();
}

TEST_F(MainTest, AddingTheBoardsOfAFileKeepsTheProjectName)
{
    const QString zwei = SpeichereProjekt(QStringLiteral("Zwei.PW4"));
    auto form = Starte();
    // Replaces the project the start reopened with an empty one, so only the added file's boards
    // come in.
    form->LeeresProjektErzeugen();
    // These names stand for the files picked in the open dialog.
    OeffnenNamen = {zwei};
    const QString vorher = ProjectFileName;
    form->Dateihinzufgen1Click();
    // One empty board plus the two of Zwei.PW4; the last one added is selected.
    EXPECT_EQ(form->Tabset->count(), 3);
    EXPECT_EQ(form->Tabset->currentIndex(), 2);
    EXPECT_EQ(ProjectFileName, vorher);
    EXPECT_TRUE(form->Platine->geaendert);
    Antwort = IDNO;
    form->close();
}

// The backup copy an added file gets is what opening it alone would write:
// its own boards, never the merged project.
TEST_F(MainTest, AddingAFileBacksUpOnlyItsOwnBoards)
{
    const QString zwei = SpeichereProjekt(QStringLiteral("Zwei.PW4"));
    const QString eins = Datei(QStringLiteral("Eins.PW4"));
    {
        auto form = Starte();
        form->LeeresProjektErzeugen();
        form->Platine->BeschreibungW = QStringLiteral("Relais");
        SpeicherName = eins;
        form->Speichern1Click();
        ASSERT_TRUE(form->close());
    }
    const QString alt = Datei(QStringLiteral("Eins.OLD"));
    // Opening Eins.PW4 alone writes Eins.OLD; those bytes are what adding the file must write too.
    Starte({eins})->close();
    const QByteArray erwartet = Inhalt(alt);
    ASSERT_FALSE(erwartet.isEmpty());
    // Removed so that only the add can have written the copy compared below.
    ASSERT_TRUE(QFile::remove(alt));

    auto form = Starte({zwei});
    ASSERT_EQ(form->PlatinenListe.size(), 2u);
    // The project's own change mark must survive the add.
    form->Platine->geaendert = true;
    OeffnenNamen = {eins};
    form->Dateihinzufgen1Click();
    ASSERT_EQ(form->PlatinenListe.size(), 3u);
    KopieAbwarten();
    EXPECT_EQ(Inhalt(alt), erwartet);
    EXPECT_EQ(ProjectFileName, zwei);
    EXPECT_TRUE(form->PlatinenListe[1]->geaendert);  // the project's own marks stay
    Antwort = IDNO;
    form->close();
}

TEST_F(MainTest, OpeningABackupNamesTheProjectAfterIt)
{
    const QString name = SpeichereProjekt(QStringLiteral("Proj.PW4"));
    // Copies the project to an upper-case backup name, so the derived name "PROJ.PW4" shows the
    // base name is taken from the backup.
    QFile::copy(name, Datei("PROJ.BAK"));
    auto form = Starte();
    OeffnenNamen = {Datei("PROJ.BAK")};
    form->ffnen2Click();
    EXPECT_EQ(ProjectFileName, Datei("PROJ.PW4"));
    EXPECT_EQ(form->PlatinenListe.size(), 2u);
}

TEST_F(MainTest, BackupTimerRequestsACopyThatTheStandardToolWrites)
{
    const QString name = SpeichereProjekt(QStringLiteral("Amp.PW4"));
    const QByteArray projekt = Inhalt(name);
    auto form = Starte();
    // With an interval of 2, the first two ticks only count; the third requests the copy and
    // resets the count to 0.
    form->BackupIntervall = 2;
    form->Platine->geaendert = true;
    for (int tick = 0; tick < 2; ++tick)
        form->BackupTimerTimer();
    EXPECT_FALSE(form->AutoBackupRequested);
    form->BackupTimerTimer();
    ASSERT_TRUE(form->AutoBackupRequested);
    EXPECT_EQ(form->BackupMinuteCount, 0);
    // The pending copy is written here, when the standard tool is chosen.
    form->StandardBtnClick(form->StandardBtn);
    EXPECT_FALSE(form->AutoBackupRequested);
    EXPECT_TRUE(QFile::exists(Datei("Amp.BAK")));
    EXPECT_EQ(ProjectFileName, name);
    EXPECT_TRUE(form->Platine->geaendert);  // a backup copy is no save
    // The project file keeps its bytes; only the .BAK is written.
    EXPECT_EQ(Inhalt(name), projekt);

    // With backups off, no number of ticks requests a copy.
    form->WillsteBackup = false;
    for (int tick = 0; tick < 5; ++tick)
        form->BackupTimerTimer();
    EXPECT_FALSE(form->AutoBackupRequested);
    Antwort = IDNO;
    form->close();
}

TEST_F(MainTest, UnnamedProjectBackupGoesToTheBoardsFolder)
{
    auto form = Starte();
    // The folder is removed so the backup has to create it.
    ASSERT_TRUE(QDir(PersonalDocumentsFolder + "Boards").removeRecursively());
    Boxen.clear();
    // An unnamed project's backup gets the name NewProject with the given extension.
    form->SicherungSpeichern(QStringLiteral("BAK"));
    EXPECT_TRUE(QFile::exists(PersonalDocumentsFolder + "Boards/NewProject.BAK"));
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
    EXPECT_TRUE(ProjectFileName.isEmpty());
}

// A file of a newer program: the message, then the window closes the usual
// way, asking to save first; the program then ends with code 18.
TEST_F(MainTest, ANewerFileClosesThroughTheSaveQuestion)
{
    QByteArray bytes = Inhalt(SpeichereProjekt(QStringLiteral("Alt.PW4")));
    // Overwrites four bytes at a fixed place in the saved file with "4,68", the same text the
    // layout case below writes to make a file of a newer program.
    bytes.replace(37, 4, "4,68");
    const QString name = Datei(QStringLiteral("Neu.PW4"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // Cancel keeps the window and the exit code at 0; No closes it and sets 18.
    for (const int antwort : {IDCANCEL, IDNO}) {
        auto form = Starte();
        form->show();
        form->Platine->geaendert = true;
        Boxen.clear();
        Antwort = antwort;
        form->DateiLaden(name);
        // The close is queued, so the window only changes once events run.
        EXPECT_TRUE(form->isVisible()) << "nothing closes while the load runs";
        QCoreApplication::processEvents();
        // The first message reports the file; the second is the save question.
        ASSERT_EQ(Boxen.size(), 2) << Boxen.join('\n').toStdString();
        EXPECT_TRUE(Boxen[1].startsWith(QStringLiteral("Perfwright 4.0|Möchten Sie die Änderungen speichern?")));
        EXPECT_EQ(form->isVisible(), antwort == IDCANCEL);
        EXPECT_EQ(form->BeendenCode, antwort == IDCANCEL ? 0 : 18);
        // Two more loads ask again while a question may be pending; at most one question must come
        // of them.
        form->DateiLaden(name);
        form->DateiLaden(name);
        Boxen.clear();
        QCoreApplication::processEvents();
        EXPECT_EQ(Boxen.size(), antwort == IDCANCEL ? 1 : 0) << "one question however often it was asked for";
        Antwort = IDNO;
        form->close();
    }
}

// What the read worked out (the spatial index, the layer's copper, the
// texts' variables) is handed on when the project takes its place, not
// worked out again: the first picture after opening equals a full repaint
// that scans every object, hits agree with that scan, and the drill holes
// of board and layer catch the mouse as they did when listed at once.
TEST_F(MainTest, AnOpenedProjectShowsHitsAndSnapsAsAScanOfEveryObject)
{
    for (const bool loetSeite : {false, true}) {
        SCOPED_TRACE(loetSeite ? "solder side" : "component side");
        auto form = Starte();
        // A fixed size gives a picture large enough for the hit sampling below.
        form->resize(900, 700);
        form->show();
        QCoreApplication::processEvents();
        // Not the project of the round before, which the start opens.
        form->LeeresProjektErzeugen();
        {
            TPlatine& p = *form->Platine;
            // A copy of the strip layout's table row, shrunk to 12000 x 6000, so the layer is
            // small and dense.
            StandardLayouts::Zeile z = StandardLayouts::Tabelle[pt_Streifen254];
            z.Breite = 12000;
            z.Hoehe = 6000;
            const auto layout = StandardLayouts::Erzeuge(z);
            for (auto& o : layout->BauteilListe)
                Lege(*p.aBoard, std::move(o));
            FillWithEveryClass(p);
            // Board and layer share the height; the width is set on the layer.
            p.Hoehe = p.aBoard->Hoehe = 6000;
            p.aBoard->Breite = 12000;
            p.Bildschirmansicht.pa_LoetSeite = loetSeite;
            // Between the layer's holes.
            for (const TPoint m : {TPoint{9144, 5334}, TPoint{10160, 5334}}) {
                auto loch = std::make_unique<TBohrung>();
                loch->M = m;
                loch->DM = 1.2;
                loch->SetParent(&p);
                Lege(p, std::move(loch));
            }
        }
        const QString name = Datei(QStringLiteral("Offen.pw4"));
        // Saving then loading gives a project built by the read, which is what this test is about.
        ASSERT_TRUE(form->DateiSpeichern(name));
        form->LeeresProjektErzeugen();
        form->DateiLaden(name);
        QCoreApplication::processEvents();

        TPlatine& b = *form->Platine;
        ASSERT_GT(b.aBoard->BauteilListe.size(), 100u);
        // The spatial index was built once, for the first picture, and not again after the load.
        EXPECT_EQ(b.RaumIndex().Aufbauten(), 1) << "built once, for the first picture";
        // The canvas paints into a QImage, whose copy is compared with a repaint.
        const QImage& bild = *static_cast<const QImage*>(b.Canvas()->Device());
        const QImage erstes = bild.copy();
        std::vector<TBauteil*> ohne;
        {
            // Switches the spatial index off for this scope and on again at its end, so paint and
            // hits here scan every object.
            struct TOhneIndex {
                TOhneIndex() { TRaumIndex::Aus = true; }
                ~TOhneIndex() { TRaumIndex::Aus = false; }
            } const ohneIndex;
            b.Paint();
            EXPECT_TRUE(bild == erstes) << "the first picture is that of a full repaint";
            // Sets the scale on the canvas before asking for objects under pixels, so pixels map
            // as they do in the picture.
            b.setzeMasstab(b.Canvas());
            // Every third pixel in both directions; the loop below walks the same points in the
            // same order, so index i matches.
            for (int y = 0; y < bild.height(); y += 3)
                for (int x = 0; x < bild.width(); x += 3)
                    ohne.push_back(b.ObjektUnter({x, y}));
        }
        size_t i = 0, treffer = 0;
        for (int y = 0; y < bild.height(); y += 3)
            for (int x = 0; x < bild.width(); x += 3, ++i) {
                TBauteil* mit = b.ObjektUnter({x, y});
                EXPECT_EQ(mit, ohne[i]) << x << "," << y;
                treffer += mit != nullptr;
            }
        // More than 20 hits, so the equality is not just both sides finding nothing.
        EXPECT_GT(treffer, 20u);

        // The first board hole goes before the mouse comes; the second and
        // the layer's first still catch it, the grid takes the rest.
        std::vector<TBauteil*> brett, layer;
        b.GetBtListe(brett, btBohrung);
        b.aBoard->GetBtListe(layer, btBohrung);
        ASSERT_GE(brett.size(), 2u);
        ASSERT_FALSE(layer.empty());
        // The second last board hole is the first of the two added, the last one the second.
        auto* weg = dynamic_cast<TBohrung*>(brett[brett.size() - 2]);
        auto* bleibt = dynamic_cast<TBohrung*>(brett.back());
        auto* imLayer = dynamic_cast<TBohrung*>(layer.front());
        ASSERT_TRUE(weg && bleibt && imLayer);
        const TPoint wegM = weg->M;
        b.deleteBauteil(weg);
        // Snaps a point one pixel right of a position on the 2.54 grid and reports whether a hole
        // caught it.
        const auto fang = [&b](TPoint m) {
            b.setzeMasstab(b.Canvas());
            const TPoint px = b.PixelPos(m);
            return b.mmgerastert({px.X + 1, px.Y}, true, 2.54);
        };
        for (TBohrung* h : {bleibt, imLayer}) {
            const TPoint mitte = h->MittenDrin(b.Canvas());
            // A live hole pulls the point to its centre on the canvas.
            EXPECT_EQ(fang(h->M), mitte);
            EXPECT_TRUE(b.BohrungGefangen);
        }
        fang(wegM);
        // The deleted hole's place snaps to the grid alone.
        EXPECT_FALSE(b.BohrungGefangen) << "a deleted hole catches nothing";
        Antwort = IDNO;
        form->close();
    }
}

// New starts from a layout file; a damaged one is reported with its name and
// leaves the board area shown, a newer one closes the window.
TEST_F(MainTest, NewTakesTheLayoutOrReportsTheFile)
{
    auto form = Starte();
    const QByteArray layout = Inhalt(DataFolder + QStringLiteral("Data/P2.dat"));
    ASSERT_FALSE(layout.isEmpty());
    // Writes the bytes to a file in the test folder and returns its path; the file is closed when
    // f goes out of scope.
    const auto schreibe = [&](const QString& name, const QByteArray& bytes) {
        QFile f(Datei(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return Datei(name);
    };
    QByteArray neuer = layout;
    // Replaces the first "4,07" in the layout with "4,68", so the file claims a newer program.
    neuer.replace(neuer.indexOf("4,07"), 4, "4,68");
    struct Fall {
        QString Datei;
        QString Meldung;
        int Code;
    };
    const Fall faelle[] = {
        {schreibe("Streifen.PWB", layout), QString(), 0},
        {schreibe("Kaputt.PWB", layout.left(layout.size() / 2)), QStringLiteral("Dateifehler|") + Datei("Kaputt.PWB"), 0},
        {schreibe("Neuer.PWB", neuer), QStringLiteral("Versionskonflikt|"), 18},
    };
    for (const Fall& fall : faelle) {
        OeffnenNamen = {fall.Datei};
        Boxen.clear();
        // Answers the save question the newer file's close asks.
        Antwort = IDNO;
        form->DateiNeuBtnClick();
        QCoreApplication::processEvents();
        ASSERT_EQ(form->PlatinenListe.size(), 1u);
        // Even after a failed read the board area stays visible.
        EXPECT_TRUE(form->PlatineScrollbox->isVisibleTo(form.get())) << fall.Datei.toStdString();
        if (fall.Meldung.isEmpty()) {
            EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
            EXPECT_FALSE(form->Platine->aBoard->BauteilListe.empty());
            EXPECT_EQ(form->Platine->Breite, form->Platine->aBoard->Breite);
            EXPECT_EQ(form->Platine->aBoard->BeschreibungW, QStringLiteral("Streifen.PWB"));
            EXPECT_TRUE(form->Platine->geaendert);
            EXPECT_TRUE(ProjectFileName.isEmpty());
        } else {
            EXPECT_TRUE(std::any_of(Boxen.begin(), Boxen.end(), [&](const QString& b) { return b.startsWith(fall.Meldung); }))
                << Boxen.join('\n').toStdString();
        }
        EXPECT_EQ(form->BeendenCode, fall.Code);
    }
}

// From an empty home: File > New lists the board layouts the program ships,
// named in the user's language, previews the one highlighted, and the new
// project shows its copper, fitted to the window.
TEST_F(MainTest, FirstStartOffersTheShippedLayoutsForANewProject)
{
    struct Fall {
        int Sprache;
        const char* Datei;
        TBauteilTyp Kupfer;
    };
    for (const Fall& fall : {Fall{0, "Streifenraster 100 x 160 mm.PWB", btLeiterbahn},
                             Fall{1, "Perfboard 100 x 160 mm.PWB", btAuge}}) {
        // A new empty home for each language, so nothing from the round before is found.
        TempHome home;
        Boxen.clear();
        {
            QFile sprache(home.File(QStringLiteral("data/SPRACHE.INI")));
            ASSERT_TRUE(sprache.open(QIODevice::WriteOnly));
            // The language file selects the language before the window starts.
            sprache.write("[Sprache]\r\nSprache=" + QByteArray::number(fall.Sprache) + "\r\n");
        }
        auto form = Starte();
        // The preview must exist for the open dialog to show a highlighted file.
        BoardVorschau = new TBoardVorschau(form.get());
        form->show();
        QCoreApplication::processEvents();
        const QString datei = QString::fromUtf8(fall.Datei);
        QString start;
        QStringList gelistet;
        QString vorschau;
        size_t vorschauObjekte = 0;
        // Shows a real non-native dialog, lists its folder, highlights the chosen layout to drive
        // the preview, records what the preview showed and returns the choice as if picked.
        seams().OpenFileNames = [&](const FileDialogRequest& anfrage, bool) {
            start = anfrage.InitialDir;
            QFileDialog dialog(nullptr, anfrage.Title, anfrage.InitialDir, QStringLiteral("Board Layouts (*.PWB *.pwb)"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.show();
            gelistet = QDir(anfrage.InitialDir).entryList({QStringLiteral("*.PWB")}, QDir::Files);
            const QString gewaehlt = QDir(anfrage.InitialDir).filePath(datei);
            emit dialog.currentChanged(gewaehlt);
            vorschau = BoardVorschau->isVisible() ? BoardVorschau->windowTitle() : QString();
            vorschauObjekte = BoardVorschau->Platine->aBoard->BauteilListe.size();
            return QStringList{gewaehlt};
        };
        form->DateiNeuBtn->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(start, home.File(QStringLiteral("docs/Perfwright40/Board Layouts")));
        // The shipped layouts folder holds 21 files matching *.PWB.
        EXPECT_EQ(gelistet.size(), 21) << gelistet.join('\n').toStdString();
        EXPECT_TRUE(gelistet.contains(datei)) << fall.Datei;
        EXPECT_EQ(vorschau, datei);
        EXPECT_GT(vorschauObjekte, 0u);
        std::vector<TBauteil*> kupfer;
        form->Platine->aBoard->GetBtListe(kupfer, fall.Kupfer);
        EXPECT_GT(kupfer.size(), 10u) << fall.Datei;
        // Both layouts are 100 x 160 mm, so the board is 16000 wide.
        EXPECT_EQ(form->Platine->Breite, 16000);
        EXPECT_NEAR(form->Platine->Zoom(), EingepassterZoom(*form), 1e-9 * EingepassterZoom(*form));
        // Strips or pads show on the screen: more than the substrate's colours.
        const QImage bild = form->Platine->grab().toImage();
        QSet<QRgb> farben;
        // Samples every second pixel; the substrate alone gives fewer than three colours.
        for (int y = 0; y < bild.height(); y += 2)
            for (int x = 0; x < bild.width(); x += 2)
                farben.insert(bild.pixel(x, y));
        EXPECT_GE(farben.size(), 3) << fall.Datei;
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
        Antwort = IDNO;
        form->close();
        // The preview is deleted here, after the window is closed.
        delete BoardVorschau;
    }
}

// At 150 pixels per inch sizes and fonts grow by 150/125; at 96 nothing changes.
TEST_F(MainTest, FirstShowingScalesForTheScreen)
{
    struct Fall {
        int Ppi;
        int Lineal, Status, Stiftbreite, Einheit;
    };
    // The 150 values are the 96 ones times 150/125, rounded down: 30*1.2 = 36, 25*1.2 = 30, 11*1.2
    // = 13.2 to 13, 12*1.2 = 14.4 to 14.
    for (const Fall& fall : {Fall{150, 36, 30, 13, 14}, Fall{96, 30, 25, 11, 12}}) {
        PinScreenPixelsPerInch(fall.Ppi);
        auto form = Starte();
        form->show();
        EXPECT_EQ(form->HScale->height(), fall.Lineal) << fall.Ppi;
        EXPECT_EQ(form->StatusBar1->height(), fall.Status) << fall.Ppi;
        EXPECT_EQ(form->StiftbreiteCombo->font().pixelSize(), fall.Stiftbreite) << fall.Ppi;
        EXPECT_EQ(form->L_Edit->font().pixelSize(), fall.Stiftbreite) << fall.Ppi;
        EXPECT_EQ(form->Label_SplineUnit->font().pixelSize(), fall.Einheit) << fall.Ppi;
        form->close();
    }
    // Set to 0 after the loop so the pinned value does not reach later tests.
    PinScreenPixelsPerInch(0);
}

// The platform maximizes the window only after it is shown: the board is
// drawn once, at the size it keeps, not first at the size restored before;
// the window restored from maximized takes the size it has unmaximized.
TEST_F(MainTest, TheFirstShowingDrawsTheBoardOnceAtTheSizeItKeeps)
{
    // One start first creates the data folder the settings file is written to.
    Starte();  // the data folder
    const QRect normal(40, 50, 700, 500);
    // Set in the unmaximized round and used as the expected size in the maximized one.
    QSize wiederhergestellt;  // as the settings give it without maximizing
    for (const bool maximiert : {false, true}) {
        {
            TIniFile ini(Ini());
            const QString fenster = QStringLiteral("HAUPTFENSTER");
            ini.WriteBool(fenster, QStringLiteral("MAX"), maximiert);
            ini.WriteInteger(fenster, QStringLiteral("X"), normal.x());
            ini.WriteInteger(fenster, QStringLiteral("Y"), normal.y());
            ini.WriteInteger(fenster, QStringLiteral("W"), normal.width());
            ini.WriteInteger(fenster, QStringLiteral("H"), normal.height());
        }
        auto form = Starte();
        // Records the board's size at every paint and returns false, so painting still happens.
        struct TMaler : QObject {
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    Groessen << static_cast<QWidget*>(o)->size();
                return false;
            }
            QList<QSize> Groessen;
        } maler;
        form->Platine->installEventFilter(&maler);
        form->show();
        // Waits up to five seconds for the first paint.
        for (const QDeadlineTimer frist(5000); maler.Groessen.isEmpty() && !frist.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // What the platform still has to say about the window comes now.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        ASSERT_FALSE(maler.Groessen.isEmpty()) << maximiert;
        if (maximiert) {
            // When maximized, the board must be painted once only, at the maximized size.
            EXPECT_EQ(maler.Groessen.size(), 1);
        }
        EXPECT_EQ(maler.Groessen.back(), form->Platine->size()) << maximiert;
        EXPECT_EQ(form->isMaximized(), maximiert);
        // Restores the window, then waits until it takes the unmaximized size.
        form->setWindowState(Qt::WindowNoState);
        if (!maximiert)
            wiederhergestellt = form->size();
        for (const QDeadlineTimer frist(5000); form->size() != wiederhergestellt && !frist.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(form->size(), wiederhergestellt) << maximiert;
        EXPECT_EQ(form->normalGeometry().size(), wiederhergestellt) << maximiert;
        form->Platine->removeEventFilter(&maler);
        form->close();
    }
}

TEST_F(MainTest, UndoDepthIsKeptInTheDialogsRange)
{
    struct Fall {
        const char* Wert;
        int32_t Tiefe;
    };
    // The stored value is clamped to 1..50: 0 and -5 give 1, 999 gives 50, 25 stays.
    for (const Fall& fall : {Fall{"0", 1}, Fall{"-5", 1}, Fall{"999", 50}, Fall{"25", 25}}) {
        InitFolders();
        QFile f(Ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Perfwright]\r\nUndoAnz=") + fall.Wert + "\r\n");
        f.close();
        auto form = Starte();
        EXPECT_EQ(UndoDepth, fall.Tiefe) << fall.Wert;
        form->close();
    }
}

TEST_F(MainTest, FailedBackupWriteNeverTouchesTheProject)
{
    const QString name = SpeichereProjekt(QStringLiteral("Amp.PW4"));
    const QByteArray projekt = Inhalt(name);
    // A folder at the backup's path makes its write fail.
    QDir().mkpath(Datei("Amp.BAK"));  // the copy cannot be written there
    auto form = Starte();
    form->Platine->geaendert = true;
    Boxen.clear();
    form->SicherungSpeichern(QStringLiteral("BAK"));
    EXPECT_EQ(Inhalt(name), projekt);
    EXPECT_EQ(ProjectFileName, name);
    EXPECT_TRUE(form->Platine->geaendert);
    // The failure shows exactly one message.
    EXPECT_EQ(Boxen.size(), 1);
    Antwort = IDNO;
    form->close();
}

TEST_F(MainTest, RecentFilesKeepOrderAndFourSurviveARestart)
{
    {
        auto form = Starte();
        // Adds p0 to p5, leaving p5 newest.
        for (int i = 0; i < 6; ++i)
            form->AddHistory(Datei(QStringLiteral("p%1.PW4").arg(i)));
        // Adding an entry already listed keeps p5 at the top and adds no duplicate.
        form->AddHistory(Datei("p2.PW4"));
        EXPECT_EQ(form->MRUList.first(), Datei("p5.PW4"));
        // Differs from p5 only in case, so it is a separate entry and goes to the top, giving
        // seven.
        form->AddHistory(Datei("P5.PW4"));  // another file on this system
        EXPECT_EQ(form->MRUList.size(), 7);
        form->close();
    }
    const TIniFile ini(Ini());
    // All seven entries are written.
    EXPECT_EQ(ini.ReadSection("MRU").size(), 7);
    auto form = Starte();
    // After the restart only the four newest remain, in the same order.
    EXPECT_EQ(form->MRUList, (QStringList{Datei("P5.PW4"), Datei("p5.PW4"), Datei("p4.PW4"), Datei("p3.PW4")}));
    // Vanished files drop out when the menu opens.
    form->Datei1Click();
    EXPECT_TRUE(form->MRUList.isEmpty());
}

TEST_F(MainTest, OpenDialogPreviewsTheHighlightedFile)
{
    const QString name = SpeichereProjekt(QStringLiteral("Vorschau.PW4"));
    auto form = Starte();
    form->LeeresProjektErzeugen();
    BoardVorschau = new TBoardVorschau(form.get());
    QString gezeigt;
    // Highlights the saved project to drive the preview, records what the preview showed, and
    // returns no file, as a cancelled dialog.
    seams().OpenFileNames = [&](const FileDialogRequest&, bool) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        emit dialog.currentChanged(name);
        gezeigt = BoardVorschau->isVisible() ? BoardVorschau->windowTitle() : QString();
        return QStringList();
    };
    form->ffnen2Click();
    EXPECT_EQ(gezeigt, QStringLiteral("Vorschau.PW4"));
    // The preview closes with the dialog.
    EXPECT_FALSE(BoardVorschau->isVisible());  // closed with the dialog
    EXPECT_TRUE(ProjectFileName.isEmpty());     // a preview never opens the project
    EXPECT_EQ(form->PlatinenListe.size(), 1u);
}

// The preview stands beside the open dialog, inside the screen, never over it.
TEST_F(MainTest, ThePreviewStandsBesideTheOpenDialog)
{
    const QString name = SpeichereProjekt(QStringLiteral("Daneben.PW4"));
    auto form = Starte();
    BoardVorschau = new TBoardVorschau(form.get());
    QRect dialogRahmen, vorschauRahmen;
    seams().OpenFileNames = [&](const FileDialogRequest&, bool) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // A fixed geometry near the screen's corner, so the preview has room beside it.
        dialog.setGeometry(30, 30, 450, 380);
        dialog.show();
        emit dialog.currentChanged(name);
        dialogRahmen = dialog.frameGeometry();
        vorschauRahmen = BoardVorschau->isVisible() ? BoardVorschau->frameGeometry() : QRect();
        return QStringList();
    };
    form->ffnen2Click();
    ASSERT_FALSE(vorschauRahmen.isEmpty());
    EXPECT_FALSE(vorschauRahmen.intersects(dialogRahmen));
    // The whole preview lies inside the work area of the screen the dialog is on.
    EXPECT_TRUE(WorkAreaAt(dialogRahmen.center()).contains(vorschauRahmen));
    EXPECT_GE(vorschauRahmen.width(), 200);
}

// The rename field is wide enough for the whole name.
TEST_F(MainTest, TheRenameFieldShowsTheWholeName)
{
    auto form = Starte();
    Default_Dlg = new TDefault_Dlg(form.get());
    form->Platine->BeschreibungW = QStringLiteral("Netzteil mit Spannungsregler und Kühlkörper");
    int feldBreite = 0, textBreite = 0, rechterRand = 0, dialogBreite = 0;
    // The dialog runs modally inside Platineumbenennen1Click, so this runs once its loop starts,
    // measures the field and cancels.
    QTimer::singleShot(0, Default_Dlg, [&] {
        auto* feld = Default_Dlg->findChild<QLineEdit*>();
        feldBreite = feld->width();
        textBreite = feld->fontMetrics().horizontalAdvance(feld->text());
        rechterRand = feld->mapTo(Default_Dlg, QPoint(feld->width(), 0)).x();
        dialogBreite = Default_Dlg->width();
        QTest::mouseClick(Default_Dlg->CancelBtn, Qt::LeftButton);
    });
    form->Platineumbenennen1Click();
    // The field is at least 6 pixels wider than the name's text.
    EXPECT_GT(feldBreite, textBreite + 6);
    EXPECT_LE(rechterRand, dialogBreite);
    // The dialog is a child of the form and goes with it, so the global is only cleared.
    Default_Dlg = nullptr;
}

// The window's event filter sees the paint area's first events while the
// window is still being built: the tab row it looks for is not there yet.
TEST_F(MainTest, TheTabRowIsNoneWhileTheWindowIsBuilt)
{
    class TSpion : public QObject {
    public:
        // Called for every event the application filter sees.
        std::function<void(QObject*)> Bei;
        bool eventFilter(QObject* watched, QEvent*) override
        {
            Bei(watched);
            return false;
        }
    } spion;
    // Raw storage for the window, so its fields can be read while its constructor runs.
    alignas(TForm1) unsigned char speicher[sizeof(TForm1)];
    // The pattern fill makes a null Tabset seen during construction come from the constructor and
    // not from zeroed memory.
    std::memset(speicher, 0xA5, sizeof speicher);
    auto* form = reinterpret_cast<TForm1*>(speicher);
    bool gesehen = false;
    QTabBar* tabsDann = nullptr;
    // Records the Tabset field at the first event for the widget named PaintPanel.
    spion.Bei = [&](QObject* watched) {
        if (!gesehen && watched->objectName() == QLatin1String("PaintPanel")) {
            gesehen = true;
            tabsDann = form->Tabset;
        }
    };
    qApp->installEventFilter(&spion);
    // Builds the window in the storage with placement new while the filter watches every event.
    new (speicher) TForm1;
    qApp->removeEventFilter(&spion);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(tabsDann, nullptr);
    // Placement new needs the destructor called by hand.
    form->~TForm1();
}

TEST_F(MainTest, RenameAndAutosaveSettingsGoThroughThePropertyDialog)
{
    auto form = Starte();
    Default_Dlg = new TDefault_Dlg(form.get());
    // Schedules filling the dialog and clicking a button for when the modal dialog is running.
    auto antworte = [&](const std::function<void()>& eintragen, QPushButton* knopf) {
        // eintragen and knopf are copied, as the parameters end when antworte returns, before the
        // timer fires.
        QTimer::singleShot(0, Default_Dlg, [&, eintragen, knopf] {
            eintragen();
            QTest::mouseClick(knopf, Qt::LeftButton);
        });
    };
    antworte([&] { Default_Dlg->findChild<QLineEdit*>()->setText(QStringLiteral("Netzteil")); }, Default_Dlg->OKBtn);
    form->Platineumbenennen1Click();
    EXPECT_EQ(form->Platine->BeschreibungW, QStringLiteral("Netzteil"));
    EXPECT_EQ(form->Tabset->tabText(0), QStringLiteral(" Netzteil "));
    EXPECT_TRUE(form->Platine->geaendert);
    // The rename can be undone.
    EXPECT_TRUE(form->Platine->KannsteUndo());
    EXPECT_EQ(Default_Dlg->windowTitle(), QStringLiteral("Platine umbenennen"));

    // The autosave dialog is only cancelled; its title and help context are checked.
    antworte([] {}, Default_Dlg->CancelBtn);
    form->AutomatischesBackup1Click();
    EXPECT_EQ(Default_Dlg->windowTitle(), QStringLiteral("AutoSpeichern"));
    EXPECT_EQ(Default_Dlg->HelpContext, 9000);
    Default_Dlg = nullptr;
    Antwort = IDNO;
    form->close();
}

TEST_F(MainTest, LosingFocusWhileConfinedDisablesTheBarsUntilBack)
{
    auto form = Starte();
    int freigaben = 0;
    // Counts calls with a null rectangle, which release the confined cursor.
    seams().ClipCursor = [&](const TRect* r) { freigaben += r ? 0 : 1; };
    form->Platine->CursorIsClipped = true;
    // Losing focus while the cursor is confined releases it once and disables the tool panel and
    // the board.
    form->ApplDeactivate();
    EXPECT_EQ(freigaben, 1);
    EXPECT_FALSE(form->ToolPanel->isEnabledTo(form.get()));
    EXPECT_FALSE(form->Platine->isEnabledTo(form.get()));
    // Coming back enables the bars and the board again.
    form->ApplActivate();
    EXPECT_TRUE(form->ToolPanel->isEnabledTo(form.get()));
    EXPECT_TRUE(form->LibScrollBox->isEnabledTo(form.get()));
    EXPECT_TRUE(form->Platine->isEnabledTo(form.get()));
}

// Every showing switches the X-ray view on, whatever the board's file held.
TEST_F(MainTest, ShowingSwitchesTheXRayViewOn)
{
    auto form = Starte();
    // Switched off as a board file could hold it; showing must switch it on.
    form->Platine->Ansicht->pa_Durchscheinen = false;
    form->show();
    EXPECT_TRUE(form->Platine->Ansicht->pa_Durchscheinen);
    // The tool button and the menu action follow the view.
    EXPECT_TRUE(qobject_cast<QToolButton*>(form->Controls.value("RoentgenBtn"))->isChecked());
    EXPECT_TRUE(qobject_cast<QAction*>(form->Controls.value("Roentgen"))->isChecked());
    form->close();
}

// The application tells its focus changes to the window shown last only.
TEST_F(MainTest, FocusChangesGoToTheWindowShownLast)
{
    auto erstes = Starte();
    auto zweites = Starte();
    erstes->show();
    zweites->show();
    for (TForm1* f : {erstes.get(), zweites.get()})
        f->Platine->CursorIsClipped = true;
    // Only the window shown last reacts, so the first keeps its tool panel enabled.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(erstes->ToolPanel->isEnabledTo(erstes.get()));
    EXPECT_FALSE(zweites->ToolPanel->isEnabledTo(zweites.get()));
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(zweites->ToolPanel->isEnabledTo(zweites.get()));
    // Destroying the second window ends its binding, and the first is not bound again by that
    // alone.
    zweites.reset();  // its binding goes with it
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(erstes->ToolPanel->isEnabledTo(erstes.get()));
    // Showing it again binds the first window, which then reacts.
    erstes->hide();
    erstes->show();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(erstes->ToolPanel->isEnabledTo(erstes.get()));
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    erstes->close();
}

TEST_F(MainTest, GroupingSeparatorNeverEqualsTheDecimalOne)
{
    struct Fall {
        QChar Tausender, Dezimal, Erwartet;
    };
    // If the two separators are equal, ',' gives '.' and '.' gives U+2019; if they differ, the
    // grouping one stays.
    for (const Fall& f : {Fall{',', ',', '.'}, Fall{'.', '.', QChar(0x2019)}, Fall{'.', ',', '.'}, Fall{',', '.', ','}})
        EXPECT_EQ(EindeutigesTausenderzeichen(f.Tausender, f.Dezimal), f.Erwartet);
}

}  // namespace
