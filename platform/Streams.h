#pragma once
// Byte streams. The StreamKind tag stands for the exact stream class, which
// readers and writers test to decide which sections a record carries.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

enum class StreamKind { File, Memory, Backup, Copy, Ablage, Temp };

enum class SeekOrigin { Beginning, Current, End };

class TStream {
public:
    explicit TStream(StreamKind kind) : Kind(kind) {}
    virtual ~TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    // Read/Write move up to count bytes and return how many moved.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    // Returns the new position. Positions beyond the end are allowed (reading
    // there gives nothing, writing fills the gap with zeros); a position
    // before the start is refused.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;

    int64_t Position() { return Seek(0, SeekOrigin::Current); }
    void SetPosition(int64_t pos) { Seek(pos, SeekOrigin::Beginning); }
    virtual int64_t Size();
    int64_t Remaining() { return Size() - Position(); }

    // Exactly count bytes or EReadError / EWriteError. A read that would run
    // past the end reads nothing and leaves the position where it was.
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // Exactly count (>= 0) bytes, or false with nothing read and the
    // position kept. Readers take values a few bytes at a time: kinds that
    // know their end cheaply answer without asking for the size.
    virtual bool ReadExact(void* buffer, int64_t count);
    // Copies count bytes from source (all of it from its start when count is 0).
    int64_t CopyFrom(TStream& source, int64_t count);

    const StreamKind Kind;
};

class TMemoryStream : public TStream {
public:
    explicit TMemoryStream(StreamKind kind = StreamKind::Memory) : TStream(kind) {}
    int64_t Read(void* buffer, int64_t count) final;
    int64_t Write(const void* buffer, int64_t count) final;
    int64_t Seek(int64_t offset, SeekOrigin origin) final;
    int64_t Size() final { return Length; }
    // Inline and final: value readers and writers call these once or twice
    // per value.
    bool ReadExact(void* buffer, int64_t count) final
    {
        if (count == 0)
            return true;
        if (count < 0 || count > Length - Pos)
            return false;
        std::memcpy(buffer, Data.constData() + Pos, size_t(count));
        Pos += count;
        return true;
    }
    // Exactly count (>= 0) bytes or false; appending within the block
    // already there costs no call.
    bool WriteExact(const void* buffer, int64_t count)
    {
        if (count <= 0 || Pos != Length || count > Data.size() - Pos)
            return Write(buffer, count) == count;
        std::memcpy(Data.data() + Pos, buffer, size_t(count));
        Length = Pos += count;
        return true;
    }
    void SetSize(int64_t size);
    void Clear();
    const QByteArray& Bytes() const;
    void SetBytes(const QByteArray& bytes);
    bool SaveToFile(const QString& fileName) const;
    bool LoadFromFile(const QString& fileName);

private:
    // The block grows by doubling, so it may run past the stream's Length;
    // Bytes trims it.
    mutable QByteArray Data;
    int64_t Length = 0;
    int64_t Pos = 0;
};

// Marker kinds of memory stream: undo snapshots, board copies, the internal
// clipboard, and library transfers / the object assistant.
class TBackupStream : public TMemoryStream { public: TBackupStream() : TMemoryStream(StreamKind::Backup) {} };
class TCopyStream : public TMemoryStream { public: TCopyStream() : TMemoryStream(StreamKind::Copy) {} };
class TAblageStream : public TMemoryStream { public: TAblageStream() : TMemoryStream(StreamKind::Ablage) {} };
class TTempStream : public TMemoryStream { public: TTempStream() : TMemoryStream(StreamKind::Temp) {} };

// Create makes a new empty file or empties an existing one.
// A memory stream of the given kind (File is not a memory kind: it gives a
// plain memory stream tagged File, as tests of file-only paths need).
std::unique_ptr<TMemoryStream> NewMemoryStream(StreamKind kind);

enum class FileMode { OpenRead, OpenReadWrite, Create };

class TFileStream : public TStream {
public:
    // Throws EFOpenError / EFCreateError naming the file.
    TFileStream(const QString& fileName, FileMode mode);
    ~TFileStream() override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override;
    // Writes out what the stream still buffers; EWriteError when that fails
    // (the destructor does it too, but cannot report).
    void Flush();
    const QString FileName;

private:
    // C streams need a seek between a write and a following read and back.
    enum class LastOp { None, Read, Write };
    void Switch(LastOp next);

    std::FILE* Handle = nullptr;
    LastOp Last = LastOp::None;
    // A file opened for reading only keeps its size: no size query per read.
    int64_t FesteGroesse = -1;
};
