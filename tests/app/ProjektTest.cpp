// The project file: its bytes, loading and saving through a window's
// board list, names, changed flags, and every way a file can be bad.
#include "app/Main_Projekt.h"
#include "board/GoldenBlocks.h"
#include "board/PlatineTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <random>

namespace {

// The window side: a board list with tabs, recording what it is asked.
class Fenster {
public:
    // Wires every TProjektFenster callback to this object's records. The lambdas capture this, so
    // the Fenster must outlive every call made through F and must not be copied. It starts with
    // one board, as a window always has a current board.
    explicit Fenster(bool hauptProgramm = true)
    {
        // With false, Neu makes TBoard instead of TPlatine.
        // TheLayoutEditorNamesItsBoardAfterTheFile expects the class name "TBoard" after loading.
        F.BisteHauptProgramm = hauptProgramm;
        // Boards in creation order, which is tab order.
        F.PlatinenListe = [this] {
            std::vector<TPlatine*> liste;
            for (auto& p : Boards)
                liste.push_back(p.get());
            return liste;
        };
        F.Platine = [this] { return Aktuell; };
        F.ErzeugePlatine = [this] { return Neu(); };
        // The tab text is the description with one space on each side, for example "A" becomes " A
        // ".
        F.TabTextSetzen = [this](TPlatine* p) { Tabs[p] = " " + p->BeschreibungW + " "; };
        // The extension is recorded for every backup. Gereicht is overwritten on each call, so it
        // holds only the last call's bytes, or nullopt when that call passed null.
        F.SicherungSpeichern = [this](const QString& ext, const TGeleseneDatei* inhalt) {
            Sicherungen << ext;
            Gereicht = inhalt ? std::optional<QByteArray>(inhalt->Bytes) : std::nullopt;
        };
        F.ArbeitsflaecheZeigen = [this](bool sichtbar) { Sichtbar = sichtbar; };
        // Stamps every board with the global ProjectFileName. A board's Projekt therefore shows
        // the name as it stood at the last tab change: the path after a good load, and empty after
        // a failed one whose name was cleared.
        F.TabSetChange = [this] {
            ++TabWechsel;
            for (auto& p : Boards)
                p->Projekt = ProjectFileName;
        };
        // Records the exit code instead of ending the process.
        F.Beenden = [this](int code) { Beendet.push_back(code); };
        Neu();
    }

    TPlatine* Neu()
    {
        Boards.push_back(F.BisteHauptProgramm ? std::make_unique<TPlatine>() : std::make_unique<TBoard>());
        Aktuell = Boards.back().get();
        return Aktuell;
    }

    // Every board's block, as a check that nothing changed.
    QByteArray Inhalt()
    {
        // The Copy-kind blocks of all boards joined together. Comparing the result before and
        // after a load shows whether a failed load touched the boards that were already open.
        QByteArray alles;
        for (auto& p : Boards)
            alles += BlockBytes(*p, StreamKind::Copy);
        return alles;
    }

    TProjektFenster F;
    std::vector<std::unique_ptr<TPlatine>> Boards;
    TPlatine* Aktuell = nullptr;
    std::map<TPlatine*, QString> Tabs;
    QStringList Sicherungen;
    // The bytes handed to the backup copy, when it was handed any.
    std::optional<QByteArray> Gereicht;
    bool Sichtbar = false;
    int TabWechsel = 0;
    std::vector<int> Beendet;
};

// The file paths sit under docs/ in a temporary home.
class ProjektTest : public BoardState {
protected:
    TempHome Home;

    QString Pfad(const QString& name) const { return Home.File("docs/" + name); }

    // Returns an empty array when the file cannot be opened, so a missing file and an empty one
    // read alike.
    static QByteArray Lies(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void Schreibe(const QString& datei, const QByteArray& bytes)
    {
        QFile f(datei);
        // An ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A saved project of boards with these names.
    QString Projekt(const QStringList& namen, const QString& datei)
    {
        Fenster w;
        for (int i = 0; i < namen.size(); ++i) {
            TPlatine* p = i == 0 ? w.Aktuell : w.Neu();
            p->BeschreibungW = namen[i];
            p->BauteilListe.push_back(ObjectOf("TBauteil", i));
        }
        // EXPECT rather than ASSERT, because gtest's ASSERT needs a void function.
        EXPECT_TRUE(DateiSpeichern(w.F, Pfad(datei)));
        return Pfad(datei);
    }
};

} // namespace

TEST_F(ProjektTest, TwoBoardsAreTwoBlocksWithTheCountBetween)
{
    Fenster w;
    w.Aktuell->BeschreibungW = "A";
    w.Neu()->BeschreibungW = "B";
    for (auto& p : w.Boards)
        p->geaendert = true;
    ASSERT_TRUE(DateiSpeichern(w.F, Pfad("zwei.pw4")));
    // The board count sits between the first block and the rest: block A, then 2, then block B.
    EXPECT_EQ(Lies(Pfad("zwei.pw4")).toHex(' '),
              (NewBoardWithLayer(true, "A") + Int(2) + NewBoardWithLayer(true, "B")).toHex(' '));
    for (auto& p : w.Boards) {
        EXPECT_FALSE(p->geaendert);
        EXPECT_EQ(p->Projekt, Pfad("zwei.pw4"));
    }
    EXPECT_EQ(ProjectFileName, Pfad("zwei.pw4"));
}

TEST_F(ProjektTest, EverythingComesBackAndSavesToTheSameBytes)
{
    Fenster w;
    w.Aktuell->BeschreibungW = "Alles";
    FillWithEveryClass(*w.Aktuell);
    TPlatine* zweite = w.Neu();
    zweite->BeschreibungW = "Zweite";
    FillWithEveryClass(*zweite);
    ASSERT_TRUE(DateiSpeichern(w.F, Pfad("alles.pw4")));
    const QByteArray erste = Lies(Pfad("alles.pw4"));

    Fenster v;
    ASSERT_TRUE(DateiLaden(v.F, Pfad("alles.pw4")));
    ASSERT_EQ(v.Boards.size(), 2u);
    EXPECT_EQ(v.Boards[1]->BeschreibungW, "Zweite");
    ASSERT_TRUE(DateiSpeichern(v.F, Pfad("wieder.pw4")));
    // Loading and saving again gives byte-identical output, so nothing is lost or reordered in the
    // round trip.
    EXPECT_EQ(FirstDifference(Lies(Pfad("wieder.pw4")), erste), "equal");
}

// The backup copy after opening takes the file's own bytes when writing the
// boards again gives exactly them; a file framed any other way is written anew.
TEST_F(ProjektTest, TheBackupCopyTakesTheFileAsReadOnlyWhenWritingGivesItBack)
{
    Fenster w;
    FillWithEveryClass(*w.Aktuell);
    FillWithEveryClass(*w.Neu());
    ASSERT_TRUE(DateiSpeichern(w.F, Pfad("alles.pw4")));
    const QByteArray geschrieben = Lies(Pfad("alles.pw4"));
    QByteArray andere = geschrieben;
    andere.replace(37, 4, "4,10");  // board 0's header version
    struct Fall {
        const char* Name;
        QByteArray Datei;
        bool Gereicht;
    };
    // Only the exact bytes are handed on. A trailing zero byte, or a header version that differs,
    // makes the backup be written anew from the boards.
    for (const Fall& f : {Fall{"as written", geschrieben, true}, Fall{"a byte after it", geschrieben + '\0', false},
                          Fall{"another version", andere, false}}) {
        SCOPED_TRACE(f.Name);
        Schreibe(Pfad("fall.pw4"), f.Datei);
        Fenster v;
        ASSERT_TRUE(DateiLaden(v.F, Pfad("fall.pw4")));
        // A successful load always asks for exactly one backup, with the extension "OLD".
        ASSERT_EQ(v.Sicherungen, QStringList{"OLD"});
        ASSERT_EQ(v.Gereicht.has_value(), f.Gereicht);
        if (!f.Gereicht)
            continue;
        TMemoryStream wieder(StreamKind::File);
        // Writes the loaded boards again as a file and checks that the handed bytes equal both
        // this output and the original file.
        ProjektSchreiben(wieder, v.F.PlatinenListe());
        EXPECT_EQ(FirstDifference(*v.Gereicht, wieder.Bytes()), "equal");
        EXPECT_EQ(FirstDifference(*v.Gereicht, f.Datei), "equal");
    }
}

TEST_F(ProjektTest, BoardsLoadIntoTabsInFileOrder)
{
    const QString datei = Projekt({"A", "B", "C"}, "drei.pw4");
    // A fresh window: board 0 must land in its existing board, and the others in new tabs.
    Fenster w;
    TPlatine* vorher = w.Aktuell;
    ASSERT_TRUE(DateiLaden(w.F, datei));
    ASSERT_EQ(w.Boards.size(), 3u);
    EXPECT_EQ(w.Boards[0].get(), vorher) << "board 0 goes into the current board";
    const char* namen[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.Boards[size_t(i)]->BeschreibungW, namen[i]);
        EXPECT_EQ(w.Tabs[w.Boards[size_t(i)].get()], QString(" %1 ").arg(namen[i]));
        EXPECT_EQ(w.Boards[size_t(i)]->Projekt, datei);
        EXPECT_FALSE(w.Boards[size_t(i)]->geaendert);
        EXPECT_TRUE(w.Boards[size_t(i)]->SelectedObjects.empty());
        EXPECT_EQ(w.Boards[size_t(i)]->BauteilListe.size(), 1u);
        EXPECT_EQ(w.Boards[size_t(i)]->BauteilListe[0]->Parent(), w.Boards[size_t(i)].get());
    }
    // After loading, the current board is the last one read.
    EXPECT_EQ(w.Aktuell, w.Boards[2].get());
    EXPECT_EQ(w.Sicherungen, QStringList{"OLD"});
    EXPECT_EQ(w.TabWechsel, 1);
    EXPECT_TRUE(w.Sichtbar);
    EXPECT_EQ(ProjectFileName, datei);
}

TEST_F(ProjektTest, CountsBelowTwoAndOldFilesHoldOneBoard)
{
    TPlatine einzeln;
    const QByteArray block = BlockBytes(einzeln, StreamKind::File);
    // The third case puts in front of a board block some older-style bytes built by hand.
    QByteArray alt = QByteArray(41, '\0') + Int(0);
    alt += Int(21) + Int(16000) + Int(10000);
    const std::pair<const char*, QByteArray> faelle[] = {
        {"count 0", block + Int(0) + block},
        {"count 1", block + Int(1) + block},
        {"old file with more bytes", alt + block},
    };
    for (const auto& [fall, bytes] : faelle) {
        Schreibe(Pfad("eins.pw4"), bytes);
        Fenster w;
        EXPECT_TRUE(DateiLaden(w.F, Pfad("eins.pw4"))) << fall;
        EXPECT_EQ(w.Boards.size(), 1u) << fall;
        // None of these layouts is reported as an error.
        EXPECT_TRUE(Messages.empty()) << fall;
    }
}

TEST_F(ProjektTest, OldProjectNamesAreKeptUnderTheNewExtension)
{
    const QString alt = Projekt({"A"}, "Alt.rst");
    const QByteArray bytes = Lies(alt);
    Fenster w;
    ASSERT_TRUE(DateiLaden(w.F, alt));
    // An old .rst project is renamed to .PW4 in memory only. The old file stays unchanged and no
    // .PW4 file is created.
    EXPECT_EQ(ProjectFileName, Pfad("Alt.PW4"));
    EXPECT_EQ(Lies(alt), bytes);
    EXPECT_FALSE(QFileInfo::exists(Pfad("Alt.PW4")));

    ASSERT_TRUE(DateiSpeichern(w.F, Pfad("x.RST")));
    EXPECT_TRUE(QFileInfo::exists(Pfad("x.RST")));
    // Saving under .RST writes that file, but the project name still takes the .PW4 extension.
    EXPECT_EQ(ProjectFileName, Pfad("x.PW4"));

    Fenster layout(false);
    // The layout editor keeps the name exactly as given.
    ASSERT_TRUE(DateiSpeichern(layout.F, Pfad("lay.rst")));
    EXPECT_EQ(LayoutFileName, Pfad("lay.rst"));
}

TEST_F(ProjektTest, BackupNamesLeaveTheBoardsChanged)
{
    // Only a .bak extension, in either case, leaves the boards marked changed. .old and .pw4 clear
    // the mark.
    const std::pair<const char*, bool> faelle[] = {{"p.bak", true}, {"p.BAK", true}, {"p.old", false}, {"p.pw4", false}};
    for (const auto& [name, bleibt] : faelle) {
        Fenster w;
        w.Neu();
        for (auto& p : w.Boards)
            p->geaendert = true;
        ASSERT_TRUE(DateiSpeichern(w.F, Pfad(name)));
        for (auto& p : w.Boards)
            EXPECT_EQ(p->geaendert, bleibt) << name;
    }
}

TEST_F(ProjektTest, TheLayoutEditorNamesItsBoardAfterTheFile)
{
    // The board takes the first 35 characters of the file name, extension included. The
    // 40-character name is cut to 35, and "S.PWB" is kept whole.
    const std::pair<QString, QString> faelle[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.PWB", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678"},
        {"S.PWB", "S.PWB"},
    };
    for (const auto& [datei, name] : faelle) {
        Fenster w(false);
        ASSERT_TRUE(DateiSpeichern(w.F, Pfad(datei)));
        EXPECT_EQ(w.Aktuell->BeschreibungW, name);
        Fenster v(false);
        ASSERT_TRUE(DateiLaden(v.F, Pfad(datei)));
        EXPECT_EQ(v.Aktuell->ClassName(), "TBoard");
        EXPECT_EQ(v.Aktuell->BeschreibungW, name);
    }
}

TEST_F(ProjektTest, ABadFileIsReportedAndKeepsWhatCouldBeReadUnderNoName)
{
    const QByteArray gut = Lies(Projekt({"A", "B", "C"}, "gut.pw4"));
    // Board 0 and its count take as many bytes as a project of board 0 alone.
    const qsizetype zweiterBlock = Lies(Projekt({"A"}, "eins.pw4")).size();
    // Guards the offset used below: the one-board file, less its last two bytes, is where the
    // three-board file starts.
    ASSERT_TRUE(gut.startsWith(Lies(Pfad("eins.pw4")).chopped(2)));
    // Gets a file from the normal writer after a change is applied to a one-board window. This
    // lets a value be written that the reader must refuse.
    auto mitObjekt = [&](const std::function<void(TPlatine&)>& aendern) {
        Fenster w;
        w.Aktuell->BauteilListe.push_back(ObjectOf("TBauteil", 1));
        aendern(*w.Aktuell);
        EXPECT_TRUE(DateiSpeichern(w.F, Pfad("tmp.pw4")));
        return Lies(Pfad("tmp.pw4"));
    };
    // The message names the file, then the cause. The boards read before
    // the failure, the last one partly, come in; none when nothing could be read.
    const struct {
        const char* fall;
        QByteArray bytes;
        const char* ursache;
        // The number of boards expected after the failed load. The "-" bytes mean the file is
        // never written.
        size_t gelesen;
    } faelle[] = {
        {"truncated in board 1", gut.left(zweiterBlock + 200), "Stream-Lesefehler", 2},
        {"truncated after board 2", gut.left(gut.size() - 10), "Stream-Lesefehler", 3},
        {"bad value type", QByteArray(gut).replace(41, 1, "\x07"), "Ungültiger Eigenschaftswert", 1},
        {"unknown class", QByteArray(gut).replace(Str("TBauteil"), Str("TFremde")), "Klasse TFremde nicht gefunden", 1},
        {"board type 22", mitObjekt([](TPlatine& p) { p.SetPlatinenTyp(TPlatinenTyp(22)); }),
         "Ungültiger Eigenschaftswert", 1},
        {"empty", QByteArray(), "Stream-Lesefehler", 0},
        {"missing", QByteArray("-"), "kann nicht geöffnet werden", 0},
    };
    for (const auto& [fall, bytes, ursache, anzahl] : faelle) {
        SCOPED_TRACE(fall);
        const QString datei = Pfad(QString("bad %1.pw4").arg(fall));
        if (bytes != "-")
            Schreibe(datei, bytes);
        Fenster w;
        // The open board gets content, so Inhalt can show that a load which read nothing left it
        // alone.
        w.Aktuell->BeschreibungW = "Offen";
        w.Aktuell->BauteilListe.push_back(ObjectOf("TBauteil", 9));
        const QByteArray vorher = w.Inhalt();
        // Cleared so the check below proves that a failed load sets no name.
        ProjectFileName.clear();
        Messages.clear();
        EXPECT_FALSE(DateiLaden(w.F, datei));
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.startsWith(datei + "\r")) << Messages[0].Text.toStdString();
        EXPECT_TRUE(Messages[0].Text.contains(QString::fromUtf8(ursache))) << Messages[0].Text.toStdString();
        EXPECT_EQ(Messages[0].Caption, "File error");
        EXPECT_EQ(Messages[0].Flags, unsigned(MB_OK | MB_ICONWARNING));
        // The window always keeps at least its one board. With nothing read, that board is the
        // untouched original.
        EXPECT_EQ(w.Boards.size(), std::max<size_t>(anzahl, 1));
        if (anzahl == 0)
            EXPECT_EQ(w.Inhalt(), vorher);
        else
            for (auto& p : w.Boards) {
                EXPECT_TRUE(p->geaendert);
                EXPECT_TRUE(p->Projekt.isEmpty());
            }
        EXPECT_TRUE(ProjectFileName.isEmpty());
        EXPECT_TRUE(w.Sicherungen.isEmpty());
        EXPECT_TRUE(w.Sichtbar);
        EXPECT_EQ(w.TabWechsel, 1);
        // Nothing holds the file: it can be replaced and read at once.
        Schreibe(datei, gut);
        EXPECT_TRUE(DateiLaden(w.F, datei));
    }
    // With LanguageIndex 0 the caption is "Dateifehler". The cases above run under the fixture's
    // language and expect "File error".
    LanguageIndex = 0;
    Messages.clear();
    Fenster w;
    // The result is not checked; only the caption in the one message matters here.
    DateiLaden(w.F, Pfad("fehlt.pw4"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Caption, "Dateifehler");
}

TEST_F(ProjektTest, ANewerFileAsksTheWindowToCloseAndTakesNothing)
{
    QByteArray bytes = Lies(Projekt({"A"}, "neu.pw4"));
    // Overwrites the same four header bytes that the backup test changes, with another value.
    bytes.replace(37, 4, "4,68");
    Schreibe(Pfad("neu.pw4"), bytes);
    ProjectFileName.clear();
    Fenster w;
    const QByteArray vorher = w.Inhalt();
    EXPECT_FALSE(DateiLaden(w.F, Pfad("neu.pw4")));
    // The window is asked once to end, with code 18, and its boards stay as they were.
    EXPECT_EQ(w.Beendet, std::vector<int>{18});
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(Pfad("neu.pw4") + "\rAttempt to open file version 4,68!"));
    EXPECT_EQ(Messages[0].Caption, "Version mismatch");
    EXPECT_EQ(w.Inhalt(), vorher);
    EXPECT_TRUE(ProjectFileName.isEmpty());
}

TEST_F(ProjektTest, MutatedFilesNeverCrashAndNeverLoadHalfAsWhole)
{
    const QByteArray gut = Lies(Projekt({"A", "B"}, "basis.pw4"));
    // The seeds are fixed and mt19937's sequence is set by the standard, so a failing seed and
    // round can be run again.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 zufall(seed);
        for (int runde = 0; runde < 40; ++runde) {
            QByteArray bytes = gut;
            // One to four edits per round: overwrite a byte, truncate, insert a byte, or remove 1
            // to 16 bytes. The isEmpty check keeps the modulo below from dividing by zero.
            const int eingriffe = 1 + int(zufall() % 4);
            for (int e = 0; e < eingriffe && !bytes.isEmpty(); ++e) {
                const qsizetype pos = qsizetype(zufall() % uint32_t(bytes.size()));
                switch (zufall() % 4) {
                case 0: bytes[pos] = char(zufall()); break;
                case 1: bytes.truncate(pos); break;
                case 2: bytes.insert(pos, char(zufall())); break;
                default: bytes.remove(pos, 1 + qsizetype(zufall() % 16)); break;
                }
            }
            Schreibe(Pfad("mutiert.pw4"), bytes);
            Fenster w;
            const QByteArray vorher = w.Inhalt();
            Messages.clear();
            ProjectFileName.clear();
            const bool geladen = DateiLaden(w.F, Pfad("mutiert.pw4"));
            // Only failed loads are checked further. A crash anywhere ends the test binary.
            if (!geladen) {
                // What was read is taken, changed and under no name.
                EXPECT_EQ(Messages.size(), 1u) << seed << "/" << runde;
                EXPECT_TRUE(ProjectFileName.isEmpty());
                // Boards may stay unchanged when nothing could be read. If any content came in,
                // every board must carry the changed mark.
                if (w.Inhalt() != vorher) {
                    for (auto& p : w.Boards)
                        EXPECT_TRUE(p->geaendert) << seed << "/" << runde;
                }
            }
        }
    }
}

TEST_F(ProjektTest, AFailedSaveKeepsTheOldFileTheNameAndTheMarks)
{
    const QString alt = Projekt({"Alt"}, "alt.pw4");
    const QByteArray alteBytes = Lies(alt);
    QDir().mkpath(Pfad("ordner.pw4"));
    // A project on a read-only file system: refused for root too.
    SmallDisk disk;
    const QString nurLesbar = disk.File("alt.pw4");
    Schreibe(nurLesbar, alteBytes);
    disk.MakeReadOnly();
    // The targets are a folder with the project's name, a missing parent folder, a path under a
    // regular file, and a file on a read-only disk.
    const QString ziele[] = {Pfad("ordner.pw4"), Pfad("fehlt/p.pw4"), Pfad("alt.pw4/p.pw4"), nurLesbar};
    for (const QString& ziel : ziele) {
        // The read-only target is saved from the layout editor, so the refusal is also checked on
        // that path.
        Fenster w(ziel != nurLesbar);
        w.Aktuell->geaendert = true;
        const QString name = w.Aktuell->BeschreibungW;
        // Both names are set so the checks can show that a failed save keeps them.
        ProjectFileName = LayoutFileName = "vorher";
        Messages.clear();
        EXPECT_FALSE(DateiSpeichern(w.F, ziel)) << ziel.toStdString();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.startsWith(ziel + "\r")) << Messages[0].Text.toStdString();
        EXPECT_GT(Messages[0].Text.size(), ziel.size() + 1) << "the cause follows the name";
        EXPECT_TRUE(w.Aktuell->geaendert);
        EXPECT_EQ(w.Aktuell->BeschreibungW, name);
        EXPECT_EQ(ProjectFileName, "vorher");
        EXPECT_EQ(LayoutFileName, "vorher");
    }
    EXPECT_EQ(Lies(alt), alteBytes);
    EXPECT_EQ(Lies(nurLesbar), alteBytes);
    EXPECT_TRUE(QFileInfo(Pfad("ordner.pw4")).isDir());
    // Only alt.pw4 is in docs, so the failed saves left no temporary file.
    EXPECT_EQ(QDir(Home.File("docs")).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

TEST_F(ProjektTest, AFullDiskKeepsTheOldFileAndTheMarksAndSaysWhy)
{
    // A small project stays in the writer's buffer until the end; with a
    // little space left part of it would get through.
    for (const int64_t frei : {0, 4096}) {
        SCOPED_TRACE(frei);
        SmallDisk disk;
        const QString datei = disk.File("p.pw4");
        Schreibe(datei, Lies(Projekt({"Alt"}, "alt.pw4")));
        const QByteArray alteBytes = Lies(datei);
        disk.Fill(frei);
        Fenster w;
        w.Aktuell->BeschreibungW = "Neu";
        // A hundred parts make the file larger than 8192 bytes and smaller than 16384 bytes, as
        // asserted below.
        for (int i = 0; i < 100; ++i)
            w.Aktuell->BauteilListe.push_back(ObjectOf("TBauteil", i));
        w.Aktuell->geaendert = true;
        TMemoryStream bytes(StreamKind::File);
        ProjektSchreiben(bytes, {w.Aktuell});
        ASSERT_GT(bytes.Size(), 8192);
        ASSERT_LT(bytes.Size(), 16384);
        ProjectFileName = "vorher";
        Messages.clear();
        EXPECT_FALSE(DateiSpeichern(w.F, datei));
        ASSERT_EQ(Messages.size(), 1u);
        // The message is exactly the path, a carriage return, and the system text for ENOSPC.
        EXPECT_EQ(Messages[0].Text, datei + "\r" + QString::fromLocal8Bit(std::strerror(ENOSPC)));
        EXPECT_TRUE(w.Aktuell->geaendert);
        EXPECT_EQ(ProjectFileName, "vorher");
        EXPECT_EQ(Lies(datei), alteBytes);
        // The old file is the only file on the disk, so no partial or temporary copy remains.
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files), QStringList({"p.pw4"}));
    }
}
