// The programs as installed: cmake --install into a temporary prefix, then the
// installed editor and viewer started from an empty home with a project, and
// the desktop's view of the installed entries and file types.
#include "app/MainWindowSupport.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QTabBar>
#include <filesystem>
#include <map>

namespace {

// Names of the installed desktop entries. Each is the file name under share/applications and must
// equal the name a program reports under "desktop" with ".desktop" added.
const QString EditorEntry = QStringLiteral("example.perfwright.Perfwright40.desktop");
const QString ViewerEntry = QStringLiteral("example.perfwright.Perfwright40_Viewer.desktop");
const QString ProjectType = QStringLiteral("application/x-perfwright-project");
// The starter library's page names joined by '|'. Both the installed and the build-folder editor
// compare their "libpages" report with this whole string, so order and spelling must match
// exactly.
const std::string StarterSeiten = "Dioden|Elkos|ICs|Kondensatoren|LEDs|Schalter und Sonstiges|Steckverbinder|"
                                  "Transistoren und Regler|Widerstände";

// Result of one external program. ExitCode stays -1 unless the program exited normally, and Output
// holds stdout and stderr merged.
struct ToolRun {
    int ExitCode = -1;
    QString Output;
};

// Runs a program to completion, by default in the test's own environment. It waits up to 180000 ms
// (three minutes); on timeout it kills the process and returns -1 with whatever output was read. A
// crash also gives -1, so a caller checking ExitCode == 0 treats both as failure.
ToolRun Execute(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    // One channel lets a single readAll carry the program's error messages into the assertion
    // text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(180000)) {
        p.kill();
        // Waits for the killed process to end before its output is read.
        p.waitForFinished();
        return {-1, program + " did not finish: " + QString::fromLocal8Bit(p.readAll())};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// Every file below a folder with its size and time, to see that nothing changed.
std::map<QString, QString> Snapshot(const QString& folder)
{
    std::map<QString, QString> files;
    // Hidden entries and subfolders are included, so a dotfile or a nested file written into the
    // prefix changes the map. The key is the full path and the value is the size, a space and the
    // time: a 512-byte file maps to a value starting "512 ".
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files[info.filePath()] = QString::number(info.size()) + " " + info.lastModified().toString(Qt::ISODateWithMs);
    }
    return files;
}

// Installs once per suite. SetUpTestSuite runs cmake --install into a temporary prefix, and every
// test shares that installation through Prefix. Each test's SetUp then fails at once with the
// install output if the install did not succeed.
class InstallTest : public MainWindowTest {
protected:
    static void SetUpTestSuite()
    {
        Prefix = new QTemporaryDir;
        const ToolRun install = Execute(QStringLiteral("cmake"),
                                    {"--install", PW_BINARY_DIR, "--prefix", Prefix->filePath("usr")});
        Installed = install.ExitCode == 0;
        // Kept so that every test, not just the first, shows why installing failed.
        InstallOutput = install.Output;
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the whole installed prefix from disk.
        delete Prefix;
        Prefix = nullptr;
    }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Installed) << InstallOutput.toStdString();
    }
    // Path below the installed prefix: Usr("bin/Perfwright40") gives <temp>/usr/bin/Perfwright40.
    // It is only valid while Prefix is set, between suite setup and teardown.
    static QString Usr(const QString& relative) { return Prefix->filePath("usr/" + relative); }

    // A user who has never started the program.
    QProcessEnvironment EmptyHome(const QString& home) const
    {
        // The runtime folder gets owner-only permissions, which Qt expects of XDG_RUNTIME_DIR and
        // otherwise warns about.
        QDir().mkpath(home + "/runtime");
        QFile(home + "/runtime").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables the child sees neither the tester's XDG folders nor their
        // desktop session, so its folders derive from the new HOME alone.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS",
                                 "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + "/runtime");
        return env;
    }

    // Starts a program offscreen with the probe plugin, which reports what
    // the window shows and closes it.
    std::map<std::string, std::string> StartInstalled(const QString& program, const QString& home, const QString& file)
    {
        return StartProgram(Usr("bin/" + program), home, file);
    }
    std::map<std::string, std::string> StartProgram(const QString& program, const QString& home, const QString& file)
    {
        QProcessEnvironment env = EmptyHome(home);
        // The report is named after the program file, e.g. "Perfwright40.report", so the editor
        // and viewer runs of one test write separate reports.
        const QString report = Home.File(QFileInfo(program).fileName() + ".report");
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Loads the generic "pwprobe" plugin from the test's plugin folder; the report is read
        // back from the path given in PW_PROBE_REPORT.
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(PW_PROBE_PLUGINS));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("pwprobe"));
        env.insert(QStringLiteral("PW_PROBE_REPORT"), report);
        // An empty file name starts the program with no arguments at all rather than with one
        // empty argument.
        const ToolRun run = Execute(program, file.isEmpty() ? QStringList() : QStringList{file}, env);
        EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
        std::map<std::string, std::string> seen;
        QFile f(report);
        // Each line is key=value. The key is the text before the first '=' and the value is
        // everything after it, so a value may contain '='. A repeated key keeps its last value. A
        // missing report leaves the map empty, which fails the next check, and callers' at() then
        // throws.
        if (f.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
                seen[line.section('=', 0, 0).toStdString()] = line.section('=', 1).toStdString();
        EXPECT_FALSE(seen.empty()) << "no report from " << program.toStdString();
        return seen;
    }

    // A project of two boards, written by the program itself.
    QStringList WriteProject(const QString& file)
    {
        // Writes the project with the editor in this process. Duplicating the board adds the
        // second tab, and the tab texts are returned so they can be compared with what the
        // installed programs show.
        auto form = Starte();
        form->Platineduplizieren1Click();
        QStringList tabs;
        for (int i = 0; i < form->Tabset->count(); ++i)
            tabs << form->Tabset->tabText(i);
        SpeicherName = file;
        form->Speichern1Click();
        EXPECT_TRUE(QFile::exists(file));
        form->close();
        return tabs;
    }

    // Suite-wide state shared by every test: it is set in SetUpTestSuite and freed in
    // TearDownTestSuite.
    static inline QTemporaryDir* Prefix = nullptr;
    static inline bool Installed = false;
    static inline QString InstallOutput;
};

TEST_F(InstallTest, InstalledProgramsOpenAProjectFromAnEmptyHome)
{
    // The project lies outside the home given to the installed programs, and their titles must
    // show its full path.
    const QString project = Home.File("elsewhere/x.PW4");
    QDir().mkpath(Home.File("elsewhere"));
    const QStringList tabs = WriteProject(project);
    ASSERT_EQ(tabs.size(), 2);
    // Taken before either program runs. Any file that is created, resized or touched inside the
    // installation afterwards makes the final comparison fail.
    const auto before = Snapshot(Prefix->path());

    const QString home = Home.File("user");
    const auto editor = StartInstalled(QStringLiteral("Perfwright40"), home, project);
    // The editor's tabs must equal those the in-process editor saved, joined by '|'.
    EXPECT_EQ(editor.at("title"), ("Perfwright 4.0 - [" + project + "]").toStdString());
    EXPECT_EQ(editor.at("tabs"), tabs.join('|').toStdString());
    EXPECT_EQ(editor.at("libpages"), StarterSeiten);
    // std::stoi throws on a value that is not a number, which also fails the test.
    EXPECT_GT(std::stoi(editor.at("libstrip")), 1000) << "the strip draws its entries";
    EXPECT_EQ(editor.at("message"), "");
    // Seeded into the user's folders from what the installation ships.
    EXPECT_TRUE(QFile::exists(home + "/.local/share/Perfwright40/DE/Lib/Widerstaende.lib"));
    // QDir sorts by name by default, so the Boards folder must hold exactly these two examples in
    // this order.
    const QStringList layouts = QDir(home + "/Documents/Perfwright40/Board Layouts").entryList({"*.PWB"}, QDir::Files);
    EXPECT_TRUE(layouts.contains("Streifenraster 100 x 160 mm.PWB")) << layouts.join(", ").toStdString();
    const QStringList beispiele = QDir(home + "/Documents/Perfwright40/Boards").entryList({"*.PW4"}, QDir::Files);
    EXPECT_EQ(beispiele, QStringList({"555-Blinker (Streifenraster).PW4", "7805-Netzteil mit LED (Lochraster).PW4"}));
    EXPECT_TRUE(QFile::exists(home + "/.local/share/Perfwright40/DE/Lib/ICs.lib"));

    // Started with the same home after the editor, so it finds the folders the editor has just
    // seeded.
    const auto viewer = StartInstalled(QStringLiteral("Perfwright40_Viewer"), home, project);
    EXPECT_EQ(viewer.at("title"), ("Perfwright 4.0 - Viewer - [" + project + "]").toStdString());
    EXPECT_EQ(viewer.at("tabs"), tabs.join('|').toStdString());
    EXPECT_EQ(viewer.at("message"), "");

    // Paths, sizes and modification times must all be unchanged after both programs have run.
    EXPECT_EQ(Snapshot(Prefix->path()), before) << "nothing is written into the installation";
}

// Docks and task bars find a window's menu entry by the desktop entry the
// program names and by its window class.
TEST_F(InstallTest, InstalledProgramsNameTheirMenuEntries)
{
    // Each program is started without a file. Its reported window class must appear as a whole
    // "StartupWMClass=" line of its installed entry.
    for (const auto& [program, entry] : {std::pair{QStringLiteral("Perfwright40"), EditorEntry},
                                         std::pair{QStringLiteral("Perfwright40_Viewer"), ViewerEntry}}) {
        const auto seen = StartInstalled(program, Home.File("user"), QString());
        EXPECT_EQ(seen.at("desktop") + ".desktop", entry.toStdString());
        QFile desktop(Usr("share/applications/" + entry));
        ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(desktop.readAll()).split('\n').contains(QStringLiteral("StartupWMClass=") +
                                                                                QString::fromStdString(seen.at("wmclass"))))
            << entry.toStdString() << " " << seen.at("wmclass");
    }
}

// Each distinct data file is installed once: the others with the same bytes
// are relative links to it, which the programs read through. Each program
// has a manual page in English and German, made from its --help text.
TEST_F(InstallTest, DataFilesAreInstalledOnceAndEachProgramHasAManualPage)
{
    QMap<QByteArray, QString> seen;
    int links = 0;
    QDirIterator it(Usr("share/perfwright40"), QDir::Files | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // read_symlink gives the link's stored text, which must be relative. symLinkTarget gives
        // the resolved path, which must lie under the installed data folder and be a regular file.
        if (file.isSymLink()) {
            ++links;
            EXPECT_TRUE(std::filesystem::read_symlink(file.filePath().toStdString()).is_relative());
            EXPECT_TRUE(file.symLinkTarget().startsWith(Usr("share/perfwright40/")));
            EXPECT_TRUE(QFileInfo(file.symLinkTarget()).isFile()) << file.filePath().toStdString();
            continue;
        }
        QFile f(file.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Empty files are skipped, so several empty files never count as duplicates.
        if (bytes.isEmpty())
            continue;
        // seen maps file contents to the first path holding them. A second regular file with the
        // same bytes fails, and the message names both paths.
        EXPECT_FALSE(seen.contains(bytes)) << file.filePath().toStdString() << " = " << seen.value(bytes).toStdString();
        seen.insert(bytes, file.filePath());
    }
    EXPECT_GT(links, 0);

    struct Page {
        const char* File;
        const char* Line;
    };
    // Each page is unpacked with gzip -dc and must contain its line. The German pages sit under
    // share/man/de, and "\\-" is the roff hyphen of the English name line.
    for (const Page& page : {Page{"man1/Perfwright40.1.gz", "Perfwright40 \\- Layout editor for perfboard and stripboard circuits"},
                             Page{"man1/Perfwright40_Viewer.1.gz", "Shows and prints Perfwright projects"},
                             Page{"de/man1/Perfwright40.1.gz", ".SH OPTIONEN"},
                             Page{"de/man1/Perfwright40_Viewer.1.gz", "Zeigt und druckt Perfwright-Projekte"}}) {
        const ToolRun text = Execute(QStringLiteral("gzip"), {"-dc", Usr(QStringLiteral("share/man/") + page.File)});
        EXPECT_EQ(text.ExitCode, 0) << page.File;
        EXPECT_TRUE(text.Output.contains(QString::fromUtf8(page.Line))) << page.File << "\n" << text.Output.toStdString();
    }
}

// The same lookup from a build folder, where the run scripts start the
// editor: what the build ships sits beside the program.
TEST_F(InstallTest, TheBuildFolderEditorShowsTheStarterLibraryFromAnEmptyHome)
{
    const QString home = Home.File("user");
    // The two literals join at compile time into the path of the program in the build folder.
    const auto editor = StartProgram(QStringLiteral(PW_BINARY_DIR "/Perfwright40"), home, QString());
    EXPECT_EQ(editor.at("libpages"), StarterSeiten);
    EXPECT_GT(std::stoi(editor.at("libstrip")), 1000) << "the strip draws its entries";
    EXPECT_EQ(editor.at("message"), "");
    EXPECT_TRUE(QFile::exists(home + "/.local/share/Perfwright40/DE/Lib/Widerstaende.lib"));
}

TEST_F(InstallTest, DesktopEntriesAndMetadataValidateAndProjectsOpenInTheEditor)
{
    for (const QString& entry : {EditorEntry, ViewerEntry}) {
        // The tool must exit 0 and print nothing, so warnings fail the test as well as errors.
        const ToolRun check = Execute(QStringLiteral("desktop-file-validate"), {Usr("share/applications/" + entry)});
        EXPECT_EQ(check.ExitCode, 0) << check.Output.toStdString();
        EXPECT_EQ(check.Output.trimmed().toStdString(), "");
    }
    const ToolRun appstream = Execute(QStringLiteral("appstreamcli"),
                                  {"validate", "--no-net", Usr("share/metainfo/example.perfwright.Perfwright40.metainfo.xml")});
    EXPECT_EQ(appstream.ExitCode, 0) << appstream.Output.toStdString();
    // Each hicolor size folder must hold an icon of exactly that size. A missing or unreadable
    // file gives a null image, whose size does not match.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(Usr(QStringLiteral("share/icons/hicolor/%1x%1/apps/example.perfwright.Perfwright40.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }

    // The installed file types and entries in a data folder of their own.
    const QString xdg = Home.File("xdg");
    // update-mime-database and update-desktop-database build their caches in this private folder.
    // XDG_DATA_HOME then points at it and XDG_DATA_DIRS is limited to /usr/share, so the queries
    // see these entries and the system's, not the tester's.
    QDir().mkpath(xdg + "/mime/packages");
    QDir().mkpath(xdg + "/applications");
    ASSERT_TRUE(QFile::copy(Usr("share/mime/packages/perfwright40.xml"), xdg + "/mime/packages/perfwright40.xml"));
    for (const QString& entry : {EditorEntry, ViewerEntry})
        ASSERT_TRUE(QFile::copy(Usr("share/applications/" + entry), xdg + "/applications/" + entry));
    for (const auto& [tool, folder] : {std::pair{"update-mime-database", "/mime"}, {"update-desktop-database", "/applications"}}) {
        const ToolRun update = Execute(QLatin1String(tool), {xdg + folder});
        ASSERT_EQ(update.ExitCode, 0) << update.Output.toStdString();
    }
    QProcessEnvironment env = EmptyHome(Home.File("user"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), xdg);
    env.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/share"));

    struct Case {
        const char* File;
        QString Type;
    };
    for (const Case& c : {Case{"x.PW4", ProjectType}, Case{"x.pw4", ProjectType}, Case{"old.RST", ProjectType},
                          Case{"Lochraster.PWB", QStringLiteral("application/x-perfwright-layout")}}) {
        const QString file = Home.File(QLatin1String(c.File));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Every case gets the same bytes, so any difference in the detected type comes from the
        // file name alone.
        f.write(QByteArray("\x05" "Board", 6) + QByteArray(31, '\0') + "4,07");
        f.close();
        // xdg-mime must name the expected type for every case, including the lower-case ".pw4" and
        // the ".RST" name.
        const ToolRun type = Execute(QStringLiteral("xdg-mime"), {"query", "filetype", file}, env);
        EXPECT_EQ(type.Output.trimmed().toStdString(), c.Type.toStdString()) << c.File;
        // GIO weighs the globs of every type (.RST is also reStructuredText).
        const ToolRun gio = Execute(QStringLiteral("gio"), {"info", "-a", "standard::content-type", file}, env);
        EXPECT_TRUE(gio.Output.contains("standard::content-type: " + c.Type + "\n")) << c.File << gio.Output.toStdString();
    }
    // Both entries offer themselves; the editor's name sorts first.
    const ToolRun opener = Execute(QStringLiteral("xdg-mime"), {"query", "default", ProjectType}, env);
    EXPECT_EQ(opener.Output.trimmed().toStdString(), EditorEntry.toStdString());
}

} // namespace
