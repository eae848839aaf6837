/*
 * Implements the byte streams: TStream's shared helpers are built only on the virtual Read, Write
 * and Seek, beside a growable memory stream and a stdio-backed file stream. ReadBuffer and
 * WriteBuffer turn a short transfer into EReadError or EWriteError. ReadExact checks Remaining
 * first, so a read that fails leaves the position where it was. TMemoryStream keeps a block Data
 * that may be larger than its logical Length, and zero-fills any gap left by a seek past the end.
 * TFileStream records its last operation so it can insert the seek that C streams need between
 * reading and writing, and it caches its size when opened read-only.
 */
#include "platform/Streams.h"

#include "platform/Exceptions.h"
#include "platform/SafeFile.h"

#include <QtCore/QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <sys/stat.h>

namespace {
constexpr int64_t MaxPosition = std::numeric_limits<int64_t>::max();

[[noreturn]] void ThrowReadError() { throw EReadError(QStringLiteral("Stream-Lesefehler")); }
[[noreturn]] void ThrowWriteError() { throw EWriteError(QStringLiteral("Stream-Schreibfehler")); }
} // namespace

int64_t TStream::Size()
{
    // Measures by seeking to the end, then restores the caller's position; derived kinds that know
    // their size override this.
    const int64_t pos = Seek(0, SeekOrigin::Current);
    const int64_t end = Seek(0, SeekOrigin::End);
    Seek(pos, SeekOrigin::Beginning);
    return end;
}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    if (!ReadExact(buffer, count))
        ThrowReadError();
}

bool TStream::ReadExact(void* buffer, int64_t count)
{
    if (count == 0)
        return true;
    // Checked before reading, so nothing moves on failure: asking for 8 bytes with 5 left returns
    // false and reads none.
    if (count < 0 || count > Remaining())
        return false;
    return Read(buffer, count) == count;
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count < 0 || (count > 0 && Write(buffer, count) != count))
        ThrowWriteError();
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    if (count < 0)
        ThrowReadError();
    // A count of 0 means the whole source: it rewinds, and the return value is the source's full
    // size.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    char buf[65536];
    // Copies in chunks of the 64 KiB buffer: 150000 bytes go as 65536, 65536 and 18928.
    for (int64_t left = count; left > 0;) {
        const int64_t n = std::min<int64_t>(left, sizeof buf);
        source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        left -= n;
    }
    return count;
}

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    // Clamps to what lies between Pos and Length, at most count; a Pos past the end or a negative
    // count moves 0 bytes but still adds 0 to Pos.
    const int64_t n = std::clamp<int64_t>(Length - Pos, 0, std::max<int64_t>(count, 0));
    if (n > 0)
        std::memcpy(buffer, Data.constData() + Pos, size_t(n));
    Pos += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    // Refuses writes whose end position would overflow int64.
    if (count <= 0 || Pos > MaxPosition - count)
        return 0;
    const int64_t end = Pos + count;
    if (end > Data.size()) {
        // Writers append a few bytes at a time: the block doubles, so each
        // byte is copied a bounded number of times.
        try {
            // Growing to at least double: with a 100-byte block, a write ending at 101 resizes it
            // to 200.
            Data.resize(std::max<int64_t>(end, 2 * Data.size()));
        } catch (const std::bad_alloc&) {
            return 0; // the size stays; the caller reports the short write
        }
    }
    // Bytes added by the resize or left from a seek past Length are not zeroed, so the gap between
    // Length and Pos is cleared here.
    if (Pos > Length)
        std::memset(Data.data() + Length, 0, size_t(Pos - Length));
    std::memcpy(Data.data() + Pos, buffer, size_t(count));
    Pos = end;
    Length = std::max(Length, end);
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin)
{
    const int64_t base = origin == SeekOrigin::Beginning ? 0 : origin == SeekOrigin::Current ? Pos : Length;
    int64_t target = 0;
    // An overflowing or negative target leaves Pos unchanged; the caller sees the refusal in the
    // returned position.
    if (!__builtin_add_overflow(base, offset, &target) && target >= 0)
        Pos = target;
    return Pos;
}

void TMemoryStream::SetSize(int64_t size)
{
    size = std::max<int64_t>(size, 0);
    if (size > Data.size()) {
        try {
            Data.resize(size);
        } catch (const std::bad_alloc&) {
            return; // the size stays; Write reports the short write
        }
    }
    // Growing zero-fills the new tail; shrinking pulls Pos back inside the stream.
    if (size > Length)
        std::memset(Data.data() + Length, 0, size_t(size - Length));
    Length = size;
    Pos = std::min(Pos, Length);
}

void TMemoryStream::Clear()
{
    Data.clear();
    Length = Pos = 0;
}

const QByteArray& TMemoryStream::Bytes() const
{
    // Trims the doubled block to Length through the mutable Data; a later write grows it again.
    if (Data.size() != Length)
        Data.resize(Length);
    return Data;
}

void TMemoryStream::SetBytes(const QByteArray& bytes)
{
    Data = bytes;
    Length = bytes.size();
    Pos = 0;
}

bool TMemoryStream::SaveToFile(const QString& fileName) const
{
    // WriteFileSafely signals success with an empty result.
    return WriteFileSafely(fileName, Bytes()).isEmpty();
}

bool TMemoryStream::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    SetBytes(f.readAll());
    return true;
}

TFileStream::TFileStream(const QString& fileName, FileMode mode) : TStream(StreamKind::File), FileName(fileName)
{
    // "e": the handle does not leak into programs we start.
    const char* m = mode == FileMode::OpenRead ? "rbe" : mode == FileMode::OpenReadWrite ? "r+be" : "w+be";
    Handle = std::fopen(QFile::encodeName(fileName).constData(), m);
    // errno is saved at once, before fstat or fclose can overwrite it.
    int error = errno;
    struct stat st {};
    // Rejects a handle that fstat cannot query or that names a folder, reporting EISDIR.
    if (Handle && (fstat(fileno(Handle), &st) != 0 || S_ISDIR(st.st_mode))) {
        error = EISDIR; // reading a folder "succeeds" in C; it is no file
        std::fclose(Handle);
        Handle = nullptr;
    }
    if (!Handle) {
        const QString reason = QString::fromLocal8Bit(std::strerror(error));
        if (mode == FileMode::Create)
            throw EFCreateError(FileWriteErrorText(fileName, reason));
        throw EFOpenError(QStringLiteral("Datei \"%1\" kann nicht geöffnet werden. %2").arg(fileName, reason));
    }
    // Only a read-only file keeps a fixed size; the other modes can change it.
    if (mode == FileMode::OpenRead)
        FesteGroesse = int64_t(st.st_size);
}

TFileStream::~TFileStream() { std::fclose(Handle); }

void TFileStream::Switch(LastOp next)
{
    // A positioning call of zero bytes satisfies the C rule between reads and writes without
    // moving.
    if (Last != LastOp::None && Last != next)
        fseeko(Handle, 0, SEEK_CUR);
    Last = next;
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    Switch(LastOp::Read);
    return int64_t(std::fread(buffer, 1, size_t(count), Handle));
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    Switch(LastOp::Write);
    return int64_t(std::fwrite(buffer, 1, size_t(count), Handle));
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin)
{
    // The Position shortcut skips fseeko, so Last keeps its value and the next switch still seeks.
    if (origin == SeekOrigin::Current && offset == 0)
        return ftello(Handle);
    const int whence = origin == SeekOrigin::Beginning ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    if (fseeko(Handle, off_t(offset), whence) == 0)
        Last = LastOp::None;
    return ftello(Handle);
}

int64_t TFileStream::Size()
{
    if (FesteGroesse >= 0)
        return FesteGroesse;
    // Pending writes are flushed so that fstat counts them.
    if (Last == LastOp::Write)
        std::fflush(Handle);
    struct stat st {};
    return fstat(fileno(Handle), &st) == 0 ? int64_t(st.st_size) : 0;
}

void TFileStream::Flush()
{
    if (Last == LastOp::Write && std::fflush(Handle) != 0)
        ThrowWriteError();
}

std::unique_ptr<TMemoryStream> NewMemoryStream(StreamKind kind)
{
    switch (kind) {
    case StreamKind::Backup: return std::make_unique<TBackupStream>();
    case StreamKind::Copy: return std::make_unique<TCopyStream>();
    case StreamKind::Ablage: return std::make_unique<TAblageStream>();
    case StreamKind::Temp: return std::make_unique<TTempStream>();
    // Memory, and File as the header describes, both give a plain memory stream with that tag.
    default: return std::make_unique<TMemoryStream>(kind);
    }
}
