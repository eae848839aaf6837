#pragma once
// The value writer TWriter and reader TReader of every board stream: each
// value is a type byte and its payload, little-endian, unbuffered. Raw
// blocks carry no type byte. Both carry what a record needs to know about
// the stream: its kind, the version of the block being read (reader) and
// the fill bitmaps a snapshot refers to by id.
#include "objects/BitmapUsage.h"
#include "platform/Streams.h"
#include "platform/Types.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>

enum TValueType : uint8_t {
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,
    vaString = 0x06,
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaLString = 0x0C,
    vaWString = 0x12,
    vaInt64 = 0x13,
    vaUTF8String = 0x14,
    vaDouble = 0x15,
};

class TFiler {
public:
    explicit TFiler(TStream& stream) : fStream(stream) {}
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

    TStream& Stream() const { return fStream; }
    StreamKind Kind() const { return fStream.Kind; }

    // Snapshot streams: the writer adds every record it names, the reader
    // resolves ids against it.
    TFillBitmapTable Bitmaps;

private:
    TStream& fStream;
};

class TWriter : public TFiler {
public:
    using TFiler::TFiler;

    // Smallest of 8, 16 or 32 bits.
    void WriteInteger(int32_t value);
    void WriteBoolean(bool value);
    void WriteFloat(Extended value);
    // UTF-8 when that is shorter than the UTF-16 form, else UTF-16.
    void WriteString(const QString& value);
    void WriteWideString(const QString& value) { WriteString(value); }
    void Write(const void* buffer, int64_t count);

private:
    void WriteByte(uint8_t b) { Write(&b, 1); }
};

class TReader : public TFiler {
public:
    using TFiler::TFiler;

    // Version text of the block being read ("4,07"); set from the block's
    // header, restored around nested blocks (TVersionScope).
    QString LoadedFileVersion;

    int32_t ReadInteger();
    bool ReadBoolean();
    // Also takes doubles, 64-bit and smaller integers.
    Extended ReadFloat();
    // Any of the four string kinds.
    QString ReadString();
    QString ReadWideString() { return ReadString(); }
    void Read(void* buffer, int64_t count);

private:
    uint8_t ReadByte();
    // Bytes of a string whose length was just read; the length is checked
    // against what the stream still holds before anything is allocated.
    QByteArray ReadBytes(int64_t count);
    int64_t ReadLength();
};

// The reader's two errors, with the class library's texts.
[[noreturn]] void InvalidValueError();  // "Ungültiger Eigenschaftswert"
[[noreturn]] void ReadPastEndError();   // "Stream-Lesefehler"

// An Int that must lie in lo..hi (enumerations and kinds).
int32_t ReadIntegerInRange(TReader& r, int32_t lo, int32_t hi);
// An Int kept to its low 16 bits, sign-extended.
int16_t ReadInteger16(TReader& r);

// Raw blocks: signed 32-bit values and points (X then Y), little-endian.
void WriteRawInt32(TWriter& w, int32_t value);
int32_t ReadRawInt32(TReader& r);
void WriteRawPoint(TWriter& w, const TPoint& p);
TPoint ReadRawPoint(TReader& r);
// A point of the old format: X and Y as signed 16-bit values.
TPoint ReadRawPoint16(TReader& r);

// A version text as whole thousandths ("4,07" -> 4070), so every gate
// compares exactly.
int32_t VersionThousandths(const QString& version);
// Gates: only file streams hold older layouts; every other stream carries
// every value.
bool VersionAtLeast(const TReader& r, int32_t thousandths);
bool VersionAbove(const TReader& r, int32_t thousandths);
// A file of the old format (below version 2): 16-bit counts and points.
bool istAltesFormat(const TReader& r);

// Sets the reader's version for a nested block and puts the outer one back.
class TVersionScope {
public:
    TVersionScope(TReader& r, const QString& version) : Reader(r), Saved(r.LoadedFileVersion)
    {
        r.LoadedFileVersion = version;
    }
    ~TVersionScope() { Reader.LoadedFileVersion = Saved; }
    TVersionScope(const TVersionScope&) = delete;
    TVersionScope& operator=(const TVersionScope&) = delete;

private:
    TReader& Reader;
    QString Saved;
};

// Single-byte strings in the system's ANSI code page (Windows-1252).
QString DecodeAnsi(const QByteArray& bytes);
