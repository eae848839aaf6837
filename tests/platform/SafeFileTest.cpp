// Files are written aside and put in place only when complete: on a full or
// read-only file system the old file stays byte for byte, and the error
// names the file and the system's cause.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Jpeg.h"
#include "platform/SafeFile.h"
#include "platform/Streams.h"
#include "support/TestSupport.h"

namespace {

QByteArray FileBytes(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString Cause(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What the folder holds that a user sees: no temporary file may stay.
QStringList Visible(const QString& folder) { return QDir(folder).entryList(QDir::Files); }

QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

TBitmap Picture(int side)
{
    TBitmap b(side, side, pf24bit);
    b.Image().fill(qRgb(200, 40, 10));
    return b;
}

} // namespace

TEST(SafeFile, WritesTheBytesAndKeepsPermissionsAndLinks)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("a.ini");
    EXPECT_EQ(WriteFileSafely(name, "new"), "");
    EXPECT_EQ(FileBytes(name), "new");
    ASSERT_TRUE(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    EXPECT_EQ(WriteFileSafely(name, "again"), "");
    EXPECT_EQ(FileBytes(name), "again");
    const auto modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(name) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(name, dir.filePath("link.ini")));
    EXPECT_EQ(WriteFileSafely(dir.filePath("link.ini"), "through the link"), "");
    EXPECT_TRUE(QFileInfo(dir.filePath("link.ini")).isSymLink());
    EXPECT_EQ(FileBytes(name), "through the link");
    EXPECT_EQ(Visible(dir.path()), QStringList({"a.ini", "link.ini"}));

    // Paths no one can write to, root included.
    Put(dir.filePath("plain"), "x");
    for (const QString& bad : {dir.filePath("plain/a.ini"), dir.filePath("missing/a.ini"), dir.path()}) {
        EXPECT_NE(WriteFileSafely(bad, "x"), "") << bad.toStdString();
        try {
            SaveFileSafely(bad, "x");
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message, FileWriteErrorText(bad, WriteFileSafely(bad, "x")));
            EXPECT_TRUE(e.Message.contains(bad));
        }
    }
    EXPECT_EQ(FileBytes(dir.filePath("plain")), "x");
}

TEST(SafeFile, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    // Under 16 KiB the bytes stay in the writer's buffer until the end; a
    // little space left lets part of them through.
    const struct {
        qsizetype Size;
        int64_t Left;
    } cases[] = {{1000, 0}, {12000, 0}, {12000, 4096}, {40000, 0}, {40000, 8192}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Size << " bytes, " << c.Left << " left");
        SmallDisk disk;
        const QString name = disk.File("p.pw4");
        Put(name, "the old file");
        disk.Fill(c.Left);
        EXPECT_EQ(WriteFileSafely(name, Pattern(c.Size)), Cause(ENOSPC));
        EXPECT_EQ(FileBytes(name), "the old file");
        EXPECT_EQ(Visible(disk.Path()), QStringList({"p.pw4"}));
    }
    SmallDisk disk;
    Put(disk.File("p.pw4"), "the old file");
    disk.MakeReadOnly();
    EXPECT_NE(WriteFileSafely(disk.File("p.pw4"), "new"), "");
    EXPECT_EQ(WriteFileSafely(disk.File("q.pw4"), "new"), Cause(EROFS));
    EXPECT_EQ(FileBytes(disk.File("p.pw4")), "the old file");
}

TEST(SafeFile, PicturesAndStreamsOnAFullDiskRaiseAndKeepTheOldFile)
{
    const struct {
        const char* Name;
        std::function<void(const QString&)> Save;
    } writers[] = {
        {"small bitmap", [](const QString& n) { Picture(10).SaveToFile(n); }},
        {"large bitmap", [](const QString& n) { Picture(120).SaveToFile(n); }},
        {"jpeg",
         [](const QString& n) {
             TJPEGImage jpeg;
             jpeg.Assign(Picture(64));
             jpeg.SaveToFile(n);
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.Name);
        SmallDisk disk;
        const QString name = disk.File("picture");
        Put(name, "the old picture");
        disk.Fill();
        try {
            w.Save(name);
            ADD_FAILURE() << "no error";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message, FileWriteErrorText(name, Cause(ENOSPC)));
        }
        EXPECT_EQ(FileBytes(name), "the old picture");
        EXPECT_EQ(Visible(disk.Path()), QStringList({"picture"}));

        TMemoryStream m;
        m.WriteBuffer("abc", 3);
        EXPECT_FALSE(m.SaveToFile(name));
        EXPECT_EQ(FileBytes(name), "the old picture");
    }
}

// A copy of bytes just read is a file of its own (a clone of the file they
// came from where the file system clones): it keeps them when the file is
// later replaced, and holds the bytes read when the file changed since.
TEST(SafeFile, ACopyOfWhatWasReadKeepsItThroughLaterWrites)
{
    QTemporaryDir dir;
    const QString quelle = dir.filePath("Amp.PW4"), kopie = dir.filePath("Amp.OLD");
    const QByteArray alt = Pattern(5000);
    Put(quelle, alt);
    const TGeleseneDatei gelesen{quelle, TDateiStand::Von(quelle), FileBytes(quelle)};

    ASSERT_EQ(CopyFileSafely(kopie, gelesen), QString());
    EXPECT_EQ(FileBytes(kopie), alt);
    EXPECT_NE(TDateiStand::Von(kopie).Knoten, TDateiStand::Von(quelle).Knoten) << "a file of its own";
    ASSERT_EQ(CopyFileSafely(kopie, gelesen), QString()) << "again, onto the same file";
    ASSERT_EQ(CopyFileSafely(quelle, gelesen), QString()) << "onto the file itself";
    EXPECT_EQ(Visible(dir.path()), QStringList({"Amp.OLD", "Amp.PW4"}));
    ASSERT_EQ(WriteFileSafely(quelle, "saved anew"), QString());
    EXPECT_EQ(FileBytes(kopie), alt);

    // Changed after the read: the bytes read are written, not what is there now.
    const TGeleseneDatei veraltet{quelle, gelesen.Stand, alt};
    ASSERT_EQ(CopyFileSafely(kopie, veraltet), QString());
    EXPECT_EQ(FileBytes(kopie), alt);
    EXPECT_NE(TDateiStand::Von(kopie).Knoten, TDateiStand::Von(quelle).Knoten);

    // Gone since the read.
    const TGeleseneDatei weg{dir.filePath("weg.PW4"), TDateiStand::Von(dir.filePath("weg.PW4")), "bytes"};
    ASSERT_EQ(CopyFileSafely(dir.filePath("weg.OLD"), weg), QString());
    EXPECT_EQ(FileBytes(dir.filePath("weg.OLD")), "bytes");
    EXPECT_EQ(Visible(dir.path()), QStringList({"Amp.OLD", "Amp.PW4", "weg.OLD"}));
}

// A link in the copy's place keeps pointing at the file that gets the
// bytes; a copy that cannot be made names the system's cause.
TEST(SafeFile, ACopyKeepsALinkInItsPlaceAndSaysWhyItFailed)
{
    QTemporaryDir dir;
    const QString quelle = dir.filePath("Amp.PW4"), ziel = dir.filePath("ziel.OLD"), kopie = dir.filePath("Amp.OLD");
    Put(quelle, "project");
    Put(ziel, "old");
    ASSERT_TRUE(QFile::link(ziel, kopie));
    const TGeleseneDatei gelesen{quelle, TDateiStand::Von(quelle), "project"};
    ASSERT_EQ(CopyFileSafely(kopie, gelesen), QString());
    EXPECT_TRUE(QFileInfo(kopie).isSymLink());
    EXPECT_EQ(FileBytes(ziel), "project");

    EXPECT_EQ(CopyFileSafely(dir.filePath("fehlt/Amp.OLD"), gelesen), Cause(ENOENT));
}

// A copy of a file by name is whole or not there: a full disk keeps the old
// copy and says why, a source that cannot be read is named by its cause.
TEST(SafeFile, ACopyOfAFileIsWholeOrTheOldOneStays)
{
    QTemporaryDir dir;
    const QString quelle = dir.filePath("P1.dat"), kopie = dir.filePath("kopie.dat");
    const QByteArray bytes = Pattern(300000);
    Put(quelle, bytes);
    ASSERT_EQ(CopyFileSafely(kopie, quelle), QString());
    EXPECT_EQ(FileBytes(kopie), bytes);
    EXPECT_NE(TDateiStand::Von(kopie).Knoten, TDateiStand::Von(quelle).Knoten);
    EXPECT_NE(CopyFileSafely(kopie, dir.filePath("fehlt.dat")), QString());
    EXPECT_EQ(FileBytes(kopie), bytes);

    SmallDisk disk;
    const QString ziel = disk.File("P1.dat");
    Put(ziel, "the old file");
    disk.Fill(8192);
    EXPECT_EQ(CopyFileSafely(ziel, quelle), Cause(ENOSPC));
    EXPECT_EQ(FileBytes(ziel), "the old file");
    EXPECT_EQ(Visible(disk.Path()), QStringList({"P1.dat"}));
}
