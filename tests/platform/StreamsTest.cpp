/*
 * Tests the stream classes' shared contract, mostly through a fixture whose bool parameter gives
 * each test either a memory stream or a file stream in a fresh temporary folder, so the same
 * expectations on reads, seeks, writes and copying are checked on both. Further tests cover
 * memory-stream growth and byte access, saving and loading files, the Kind tag each class sets,
 * file open and create errors, file modes, and positions past 2 GiB. ReadAll and FileBytes read
 * results back without depending on where a test left the stream.
 */
#include "platform/Streams.h"

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Rewinds to 0 and sizes the array from Size, so it returns the whole contents whatever the
// current position was; the stream is left positioned at its end.
QByteArray ReadAll(TStream& s)
{
    s.SetPosition(0);
    QByteArray bytes(s.Size(), '\0');
    s.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// alike.
QByteArray FileBytes(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every kind of stream behaves alike; each test runs on a memory and a file stream.
class StreamTest : public ::testing::TestWithParam<bool> {
protected:
    // False gives a memory stream, true a file stream on s.bin inside Dir; Create starts it empty.
    std::unique_ptr<TStream> Make()
    {
        if (!GetParam())
            return std::make_unique<TMemoryStream>();
        return std::make_unique<TFileStream>(Dir.filePath("s.bin"), FileMode::Create);
    }
    // The folder belongs to the fixture, so it outlives every stream a test body makes as a local.
    QTemporaryDir Dir;
};
} // namespace

// From position 2 only four bytes remain, so a read of 5 must throw, keep the position at 2 and
// leave buf untouched; a negative count throws too. After the exact read of four the stream is at
// its end, where ReadBuffer of 0 still succeeds and Read reports 0 instead of throwing.
TEST_P(StreamTest, ShortReadsFailWithoutMovingAndNeverOverrun)
{
    auto s = Make();
    s->WriteBuffer("abcdef", 6);
    s->SetPosition(2);
    char buf[8] = "xxxxxxx";
    try {
        s->ReadBuffer(buf, 5);
        FAIL() << "no read error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message, "Stream-Lesefehler");
    }
    EXPECT_EQ(s->Position(), 2);
    EXPECT_EQ(QByteArray(buf), "xxxxxxx");
    EXPECT_THROW(s->ReadBuffer(buf, -1), EReadError);
    s->ReadBuffer(buf, 4);
    EXPECT_EQ(QByteArray(buf, 4), "cdef");
    s->ReadBuffer(buf, 0); // nothing asked, nothing wrong, even at the end
    EXPECT_EQ(s->Read(buf, 8), 0);
}

// Seeking 3 past the end of a two-byte stream gives 5; writing there fills bytes 2 to 4 with zeros
// and makes the size 6. ReadAll leaves the position at 6, so -10 from Current would land at -4;
// the refused seek keeps 6.
TEST_P(StreamTest, SeekingBeyondTheEndAndBeforeTheStart)
{
    auto s = Make();
    s->WriteBuffer("ab", 2);
    EXPECT_EQ(s->Seek(3, SeekOrigin::End), 5);
    char c;
    EXPECT_EQ(s->Read(&c, 1), 0);
    EXPECT_EQ(s->Size(), 2) << "seeking alone does not grow";
    EXPECT_THROW(s->ReadBuffer(&c, 1), EReadError);
    s->WriteBuffer("z", 1);
    EXPECT_EQ(ReadAll(*s), QByteArray("ab\0\0\0z", 6)) << "the gap is zeros";
    EXPECT_EQ(s->Seek(-10, SeekOrigin::Current), 6) << "before the start is refused";
    EXPECT_EQ(s->Seek(-1, SeekOrigin::End), 5);
    EXPECT_EQ(s->Remaining(), 1);
}

// Reads and writes share one position: the read ends at 4, the write covers 4 and 5 and leaves 6,
// so the next read yields "67" and ends at 8. On a file stream this checks that buffered writes
// and reads stay consistent.
TEST_P(StreamTest, ReadingAfterWritingAndBack)
{
    auto s = Make();
    s->WriteBuffer("0123456789", 10);
    s->SetPosition(2);
    char buf[4];
    s->ReadBuffer(buf, 2);
    s->WriteBuffer("AB", 2); // lands at 4
    s->ReadBuffer(buf, 2);
    EXPECT_EQ(QByteArray(buf, 2), "67");
    EXPECT_EQ(s->Position(), 8);
    EXPECT_EQ(ReadAll(*s), "0123AB6789");
}

TEST_P(StreamTest, CopyFromTakesAllOrAPart)
{
    TMemoryStream source;
    source.SetBytes(QByteArray("hello world"));
    auto s = Make();
    // A count of 0 copies the whole source, all 11 bytes from its position 0.
    EXPECT_EQ(s->CopyFrom(source, 0), 11);
    source.SetPosition(6);
    EXPECT_EQ(s->CopyFrom(source, 5), 5);
    EXPECT_EQ(ReadAll(*s), "hello worldworld");
    source.SetPosition(8);
    // From position 8 only three bytes remain, so asking for five throws.
    EXPECT_THROW(s->CopyFrom(source, 5), EReadError);
}

// The name generator turns the bool into the suffix File or Memory in the test names.
INSTANTIATE_TEST_SUITE_P(MemoryAndFile, StreamTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// Writers append a few bytes at a time; the block grows ahead of the
// stream, and what lies beyond the stream's end never shows.
TEST(Streams, MemoryStreamsGrowByAppendingAndShowOnlyTheirBytes)
{
    TMemoryStream s;
    QByteArray expected;
    for (int i = 0; i < 5000; ++i) {
        const char c = char('a' + i % 26);
        // Odd rounds use WriteExact, which answers with a bool; even rounds use Write, which
        // answers with the byte count.
        ASSERT_TRUE(i % 2 ? s.WriteExact(&c, 1) : s.Write(&c, 1) == 1);
        expected += c;
    }
    EXPECT_EQ(s.Size(), 5000);
    EXPECT_EQ(s.Bytes(), expected);
    // The copy taken here must not change when the stream is written after it.
    const QByteArray copy = s.Bytes();
    s.WriteBuffer("!", 1);
    EXPECT_EQ(copy, expected) << "a copy keeps its bytes";
    EXPECT_EQ(s.Bytes(), expected + "!");
    // Shrinking to 10 and growing to 20 must zero the new bytes, not bring back the old ones
    // beyond 10.
    s.SetSize(10);
    s.SetSize(20);
    EXPECT_EQ(s.Bytes(), expected.left(10) + QByteArray(10, '\0'));
    // After shrinking to 5, writing at 8 leaves a three-byte gap of zeros before the z.
    s.SetSize(5);
    s.SetPosition(8);
    EXPECT_TRUE(s.WriteExact("z", 1));
    EXPECT_EQ(s.Bytes(), expected.left(5) + QByteArray(3, '\0') + "z");
    // A negative count fails; a count of 0 succeeds and writes nothing.
    EXPECT_FALSE(s.WriteExact("z", -1));
    EXPECT_TRUE(s.WriteExact("z", 0));
}

// Each stream class sets its own Kind; a file stream needs a real file, so it is built separately.
TEST(Streams, KindsTellWhatAStreamIsFor)
{
    const struct {
        std::unique_ptr<TStream> stream;
        StreamKind kind;
    } cases[] = {
        {std::make_unique<TMemoryStream>(), StreamKind::Memory}, {std::make_unique<TBackupStream>(), StreamKind::Backup},
        {std::make_unique<TCopyStream>(), StreamKind::Copy},     {std::make_unique<TAblageStream>(), StreamKind::Ablage},
        {std::make_unique<TTempStream>(), StreamKind::Temp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.stream->Kind, c.kind);
    QTemporaryDir dir;
    EXPECT_EQ(TFileStream(dir.filePath("k"), FileMode::Create).Kind, StreamKind::File);
}

TEST(Streams, MemoryStreamBytesAndFiles)
{
    QTemporaryDir dir;
    TMemoryStream m;
    m.WriteBuffer("abc", 3);
    m.SetSize(5);
    EXPECT_EQ(m.Bytes(), QByteArray("abc\0\0", 5));
    // Shrinking below the position of 3 pulls the position back to the new size, 1.
    m.SetSize(1);
    EXPECT_EQ(m.Position(), 1);
    // SaveToFile writes only the bytes up to the size and returns false when the folder does not
    // exist; LoadFromFile rewinds to 0 and returns false for a missing file.
    ASSERT_TRUE(m.SaveToFile(dir.filePath("m.bin")));
    EXPECT_EQ(FileBytes(dir.filePath("m.bin")), "a");
    EXPECT_FALSE(m.SaveToFile(dir.filePath("missing/m.bin")));
    TMemoryStream back;
    ASSERT_TRUE(back.LoadFromFile(dir.filePath("m.bin")));
    EXPECT_EQ(back.Bytes(), "a");
    EXPECT_EQ(back.Position(), 0);
    EXPECT_FALSE(back.LoadFromFile(dir.filePath("none.bin")));
    back.Clear();
    EXPECT_EQ(back.Size(), 0);
}

// Create failures must raise EFCreateError only, every open failure EFOpenError only, and the
// message must hold the file name in double quotes; opening a folder for reading counts as an open
// failure.
TEST(Streams, FileOpenAndCreateErrorsNameTheFile)
{
    QTemporaryDir dir;
    const struct {
        QString name;
        FileMode mode;
        bool create;
    } cases[] = {
        {dir.filePath("missing.pw4"), FileMode::OpenRead, false},
        {dir.filePath("missing.pw4"), FileMode::OpenReadWrite, false},
        {dir.path(), FileMode::OpenRead, false}, // a folder is no file
        {dir.filePath("no/such/folder.pw4"), FileMode::Create, true},
    };
    for (const auto& c : cases) {
        try {
            TFileStream s(c.name, c.mode);
            ADD_FAILURE() << "opened " << c.name.toStdString();
        } catch (const EStreamError& e) {
            EXPECT_EQ(dynamic_cast<const EFCreateError*>(&e) != nullptr, c.create);
            EXPECT_EQ(dynamic_cast<const EFOpenError*>(&e) != nullptr, !c.create);
            EXPECT_TRUE(e.Message.contains("\"" + c.name + "\"")) << e.Message.toStdString();
        }
    }
}

TEST(Streams, FileModes)
{
    QTemporaryDir dir;
    // The non-ASCII name checks that file names reach the system correctly encoded.
    const QString name = dir.filePath("Größe.bin");
    {
        TFileStream s(name, FileMode::Create);
        s.WriteBuffer("12345", 5);
        EXPECT_EQ(s.FileName, name);
        // Size includes bytes still buffered; only after Flush does another reader see them.
        EXPECT_EQ(s.Size(), 5) << "counts what is still buffered";
        s.Flush();
        EXPECT_EQ(FileBytes(name), "12345");
    }
    {
        TFileStream s(name, FileMode::OpenRead);
        char c;
        s.ReadBuffer(&c, 1);
        EXPECT_EQ(c, '1');
        // A stream opened for reading only refuses writes with EWriteError.
        EXPECT_THROW(s.WriteBuffer("x", 1), EWriteError);
    }
    {
        TFileStream s(name, FileMode::OpenReadWrite);
        // Closing at the end of this block puts the appended byte into the file, checked below.
        s.Seek(0, SeekOrigin::End);
        s.WriteBuffer("6", 1);
    }
    EXPECT_EQ(FileBytes(name), "123456");
    { TFileStream emptied(name, FileMode::Create); }
    EXPECT_EQ(FileBytes(name), "") << "create empties";
}

TEST(Streams, FilePositionsBeyondTwoGigabytes)
{
    QTemporaryDir dir;
    // 3 GiB plus 7 lies beyond the 32-bit signed range, so seek, size and read must use 64-bit
    // positions.
    const int64_t far = (int64_t(3) << 30) + 7; // sparse: takes no room
    TFileStream s(dir.filePath("big.bin"), FileMode::Create);
    EXPECT_EQ(s.Seek(far, SeekOrigin::Beginning), far);
    s.WriteBuffer("!", 1);
    EXPECT_EQ(s.Size(), far + 1);
    EXPECT_EQ(s.Seek(-1, SeekOrigin::End), far);
    char c = 0;
    s.ReadBuffer(&c, 1);
    EXPECT_EQ(c, '!');
}
