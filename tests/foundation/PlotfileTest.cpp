/*
 * Checks the exact bytes TPlotFile writes for sequences of pen commands. The expectations show a
 * fixed header with a pen choice taken from Layer2, pen-up and pen-down commands emitted only when
 * the pen state changes, and a closing travel back to 0,0. A table of command lambdas feeds one
 * parameterised test, and separate tests cover header encoding, replacing an old file, destruction
 * by a QObject owner, and failures. Failures are reported through Error(). Filename and Layer2
 * must be set before the first command, and the file appears only at Close or destruction, never
 * earlier.
 */
#include "foundation/Plotfile.h"

#include "platform/SafeFile.h"

#include "support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Lines joined with CR LF, each line ended by it.
QByteArray Lines(std::initializer_list<const char*> lines)
{
    // Every line, the last one included, gets CR LF appended, so the result ends in CR LF; an
    // empty list gives an empty array.
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // The marker text makes a missing file fail every comparison with a readable value, instead of
    // matching an empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Name becomes the test's name suffix, so it must be unique and a valid identifier; Layer2 is
// applied before Commands runs.
struct PlotCase {
    const char* Name;
    bool Layer2;
    std::function<void(TPlotFile&)> Commands;
    QByteArray Expected;
};

class PlotFileBytes : public ::testing::TestWithParam<PlotCase> {};

// The inner scope destroys the plot before the file is read, because the file only appears once
// the plot is closed or destroyed.
TEST_P(PlotFileBytes, WritesExactly)
{
    const PlotCase& c = GetParam();
    // The temporary folder and everything in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath("JOB.PLT");
    {
        TPlotFile plot;
        plot.Filename = path;
        plot.Layer2 = c.Layer2;
        c.Commands(plot);
        EXPECT_TRUE(plot.Error().isEmpty());
    }
    EXPECT_EQ(ReadAll(path), c.Expected);
}

const PlotCase PlotCases[] = {
    {"TwoDrilledHoles", false,
     [](TPlotFile& p) {
         // Moving and then drawing to the same point marks a hole: the pen goes down with no
         // travel. The header already leaves the pen up, so the first MoveTo adds only its PA.
         p.MoveTo(100, 200);
         p.LineTo(100, 200);
         p.MoveTo(300, 200);
         p.LineTo(300, 200);
     },
     Lines({"IN;", "SP1;", "PT0;", "PU;", "PA100,200;", "PD;", "PA100,200;", "PU;", "PA300,200;", "PD;",
            "PA300,200;", "PU;", "PA0,0;"})},
    {"FirstCommandLineTo", false, [](TPlotFile& p) { p.LineTo(5, 6); },
     Lines({"IN;", "SP1;", "PT0;", "PU;", "PD;", "PA5,6;", "PU;", "PA0,0;"})},
    {"FirstCommandPenUpAddsNothing", false, [](TPlotFile& p) { p.PenUp(); },
     Lines({"IN;", "SP1;", "PT0;", "PU;", "PA0,0;"})},
    {"PenDownThenPenUp", false,
     [](TPlotFile& p) {
         p.MoveTo(-40, -40);
         p.PenDown();
         p.PenUp();
     },
     Lines({"IN;", "SP1;", "PT0;", "PU;", "PA-40,-40;", "PD;", "PU;", "PA0,0;"})},
    {"NegativeAndExtremeCoordinates", false,
     [](TPlotFile& p) {
         p.MoveTo(-1, 0);
         // INT_MIN is spelled -2147483647 - 1 because the literal 2147483648 does not fit in an
         // int; both extremes must be written in full. The second MoveTo adds no second PU.
         p.MoveTo(2147483647, -2147483647 - 1);
     },
     Lines({"IN;", "SP1;", "PT0;", "PU;", "PA-1,0;", "PA2147483647,-2147483648;", "PA0,0;"})},
    {"ConsecutiveLinesOnePenDown", false,
     [](TPlotFile& p) {
         p.MoveTo(0, 0);
         // Consecutive LineTo calls share the single PD; only the first MoveTo after drawing adds
         // PU.
         p.LineTo(10, 0);
         p.LineTo(10, 10);
         p.MoveTo(20, 20);
         p.MoveTo(30, 30);
     },
     Lines({"IN;", "SP1;", "PT0;", "PU;", "PA0,0;", "PD;", "PA10,0;", "PA10,10;", "PU;", "PA20,20;", "PA30,30;",
            "PA0,0;"})},
    {"Layer2SelectsPen2", true, [](TPlotFile& p) { p.MoveTo(1, 2); },
     Lines({"IN;", "SP2;", "PT0;", "PU;", "PA1,2;", "PA0,0;"})},
    {"Layer2AfterFirstCommandIgnored", false,
     [](TPlotFile& p) {
         p.MoveTo(1, 2);
         // Layer2 is read once, at the first command, so setting it here still leaves SP1 in the
         // header.
         p.Layer2 = true;
         p.MoveTo(3, 4);
     },
     Lines({"IN;", "SP1;", "PT0;", "PU;", "PA1,2;", "PA3,4;", "PA0,0;"})},
    {"NoCommand", false, [](TPlotFile&) {}, Lines({"IN;", "SP1;", "PT0;", "PU;", "PA0,0;"})},
    {"NoCommandLayer2", true, [](TPlotFile&) {}, Lines({"IN;", "SP2;", "PT0;", "PU;", "PA0,0;"})},
    {"CloseThenDestroyWritesOnce", false,
     [](TPlotFile& p) {
         p.LineTo(7, 8);
         // Close writes the file; the later MoveTo is dropped, and the destructor does not write a
         // second time.
         p.Close();
         p.MoveTo(9, 9);
     },
     Lines({"IN;", "SP1;", "PT0;", "PU;", "PD;", "PA7,8;", "PU;", "PA0,0;"})},
};

// Each instance is named after its case's Name field.
INSTANTIATE_TEST_SUITE_P(PlotFile, PlotFileBytes, ::testing::ValuesIn(PlotCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PlotFile, HeaderBytesAreAsciiWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("A.PLT");
    { TPlotFile plot; plot.Filename = path; }
    // The header is compared as raw bytes, which pins both the single-byte encoding and the CR LF
    // line ends.
    EXPECT_EQ(ReadAll(path), Hex("49 4E 3B 0D 0A 53 50 31 3B 0D 0A 50 54 30 3B 0D 0A 50 55 3B 0D 0A 50 41 30 2C 30 3B 0D 0A"));
}

TEST(PlotFile, ReplacesExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OLD.PLT");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is longer than the new output, so the exact match proves the file is
        // replaced rather than overwritten from the start with the old tail left behind.
        old.write(QByteArray(500, 'x'));
    }
    { TPlotFile plot; plot.Filename = path; plot.MoveTo(1, 1); }
    EXPECT_EQ(ReadAll(path), Lines({"IN;", "SP1;", "PT0;", "PU;", "PA1,1;", "PA0,0;"}));
}

TEST(PlotFile, DestroyedWithItsOwner)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OWNED.PLT");
    auto* owner = new QObject;
    // Deleting owner also deletes the plot, and that destruction must still write the file.
    auto* plot = new TPlotFile(owner);
    plot->Filename = path;
    plot->LineTo(3, 3);
    delete owner;
    EXPECT_EQ(ReadAll(path), Lines({"IN;", "SP1;", "PT0;", "PU;", "PD;", "PA3,3;", "PU;", "PA0,0;"}));
}

// The message of a file that could not be written: its name, then the cause.
::testing::AssertionResult NamesFileAndCause(const QString& error, const QString& file)
{
    // Only the fixed prefix with the file name is checked; the cause after it must merely be
    // non-empty.
    const QString head = QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ").arg(file);
    if (error.startsWith(head) && error.size() > head.size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "error: " << error.toStdString();
}

// A file that cannot be created: nothing is written, the failure is kept for
// the export to report, the rest of the job is dropped without a crash.
TEST(PlotFile, UncreatableFileRecordsError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("isafolder"));
    // Three targets: a file in a folder that does not exist, an existing folder, and an empty
    // name.
    const QString targets[] = {dir.filePath("missing/JOB.PLT"), dir.filePath("isafolder"), QString()};
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        TPlotFile plot;
        plot.Filename = target;
        plot.MoveTo(1, 1);
        plot.LineTo(2, 2);
        EXPECT_TRUE(plot.Error().isEmpty()) << "nothing is written before Close";
        plot.Close();
        EXPECT_TRUE(NamesFileAndCause(plot.Error(), target));
    }
    // No folder may be created on the way, the existing folder must stay a folder, and nothing
    // else may be left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
    EXPECT_TRUE(QFileInfo(dir.filePath("isafolder")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"isafolder"});
}

TEST(PlotFile, ReadOnlyFolderRecordsError)
{
    // A read-only file system refuses root too. Where none can be mounted a
    // folder that is a regular file does, for everybody.
    SmallDisk disk;
    disk.MakeReadOnly();
    QTemporaryDir dir;
    QString path = disk.File("JOB.PLT");
    // Without a mounted read-only disk, the path is placed under a regular file, which can never
    // act as a folder.
    if (!disk.Mounted()) {
        QFile plain(dir.filePath("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        path = dir.filePath("plain/JOB.PLT");
    }
    TPlotFile plot;
    plot.Filename = path;
    plot.MoveTo(1, 1);
    plot.Close();
    EXPECT_TRUE(NamesFileAndCause(plot.Error(), path));
    EXPECT_FALSE(QFile::exists(path));
}

// A write that fails half way (a full disk) keeps the older file whole and
// leaves no temporary file beside it.
TEST(PlotFile, FailedWriteKeepsOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("JOB.PLT");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old job");
    }
    // The hook supplies the cause text of the failing write; it is cleared right after Close so
    // that later tests write normally.
    SimulatedWriteFailure = [](const QString&) { return QStringLiteral("No space left on device"); };
    TPlotFile plot;
    plot.Filename = path;
    plot.LineTo(5, 5);
    plot.Close();
    SimulatedWriteFailure = nullptr;
    // The message is the fixed prefix followed by the hook's cause, unchanged.
    EXPECT_EQ(plot.Error(), QStringLiteral("Datei \"%1\" kann nicht erstellt werden. No space left on device").arg(path));
    EXPECT_EQ(ReadAll(path), QByteArray("old job"));
    // Hidden is included so that a leftover dot-named temporary file would also show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"JOB.PLT"});
}

} // namespace
