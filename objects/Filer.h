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
#include <array>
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

// The reader's two errors, with the class library's texts.
[[noreturn]] void InvalidValueError();  // "Ungültiger Eigenschaftswert"
[[noreturn]] void ReadPastEndError();   // "Stream-Lesefehler"

// The version every block this program writes carries in its header.
inline const QString PerfwrightVersion = QStringLiteral("4,07");

// A version text as whole thousandths ("4,07" -> 4070), so every gate
// compares exactly.
int32_t VersionThousandths(const QString& version);

// The version text of a block and its number, parsed once when it is set:
// the gates of every record ask for the number.
class TFileVersion {
public:
    TFileVersion() : TFileVersion(QString()) {}
    TFileVersion(const QString& text) : fText(text), fThousandths(VersionThousandths(text)) {}
    TFileVersion(const char* text) : TFileVersion(QString::fromLatin1(text)) {}

    operator const QString&() const { return fText; }
    int32_t Thousandths() const { return fThousandths; }
    friend bool operator==(const TFileVersion& a, const QString& b) { return a.fText == b; }

private:
    QString fText;
    int32_t fThousandths;
};

inline int32_t VersionThousandths(const TFileVersion& version) { return version.Thousandths(); }
inline int32_t VersionThousandths(const char* version) { return VersionThousandths(QString::fromLatin1(version)); }

class TFiler {
public:
    explicit TFiler(TStream& stream) : fStream(stream), fMemory(dynamic_cast<TMemoryStream*>(&stream)) {}
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

    TStream& Stream() const { return fStream; }
    StreamKind Kind() const { return fStream.Kind; }

    // Snapshot streams: the writer adds every record it names, the reader
    // resolves ids against it.
    TFillBitmapTable Bitmaps;

protected:
    // Set for memory streams: values go straight to their bytes, without a
    // virtual call per value.
    TMemoryStream* Memory() const { return fMemory; }

private:
    TStream& fStream;
    TMemoryStream* const fMemory;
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
};

class TReader : public TFiler {
public:
    using TFiler::TFiler;

    // Version of the block being read ("4,07"); set from the block's
    // header, restored around nested blocks (TVersionScope).
    TFileVersion LoadedFileVersion;

    int32_t ReadInteger();
    bool ReadBoolean();
    // Also takes doubles, 64-bit and smaller integers.
    Extended ReadFloat();
    // Any of the four string kinds.
    QString ReadString();
    // The same into a string whose storage may serve again, for values
    // that are looked at and dropped (class names).
    void ReadString(QString& into);
    QString ReadWideString() { return ReadString(); }
    // A string that many records repeat (extra-field names): one equal to
    // a recent one shares its storage instead of taking a block of its own.
    QString ReadRepeatedString();
    void Read(void* buffer, int64_t count)
    {
        if (!(Memory() ? Memory()->ReadExact(buffer, count) : Stream().ReadExact(buffer, count)))
            ReadPastEndError();
    }

private:
    uint8_t ReadByte()
    {
        uint8_t b;
        Read(&b, 1);
        return b;
    }
    // The length of a string; checked against what the stream still holds
    // before anything is allocated.
    int64_t ReadLength(int64_t bytesPerUnit);

    QString fGelesen;  // storage that serves every repeated string read
    std::array<QString, 8> fWiederholt;
    size_t fNaechsterPlatz = 0;
};

// An Int that must lie in lo..hi (enumerations and kinds).
int32_t ReadIntegerInRange(TReader& r, int32_t lo, int32_t hi);
// An Int kept to its low 16 bits, sign-extended.
int16_t ReadInteger16(TReader& r);
// An Int that is a coordinate or a size: outside the coordinate range
// (MaxKoordinate) it is the read error.
int32_t ReadKoordinate(TReader& r);

// Raw blocks: signed 32-bit values and points (X then Y), little-endian.
void WriteRawInt32(TWriter& w, int32_t value);
int32_t ReadRawInt32(TReader& r);
void WriteRawPoint(TWriter& w, const TPoint& p);
// Coordinates outside the range are the read error.
TPoint ReadRawPoint(TReader& r);
// A point of the old format: X and Y as signed 16-bit values.
TPoint ReadRawPoint16(TReader& r);

// Gates: only file streams hold older layouts; every other stream carries
// every value.
inline bool VersionAtLeast(const TReader& r, int32_t thousandths)
{
    return r.Kind() != StreamKind::File || r.LoadedFileVersion.Thousandths() >= thousandths;
}
inline bool VersionAbove(const TReader& r, int32_t thousandths)
{
    return r.Kind() != StreamKind::File || r.LoadedFileVersion.Thousandths() > thousandths;
}
// A file of the old format (below version 2): 16-bit counts and points.
inline bool istAltesFormat(const TReader& r)
{
    return r.Kind() == StreamKind::File && r.LoadedFileVersion.Thousandths() < 2000;
}

// Sets the reader's version for a nested block and puts the outer one back.
class TVersionScope {
public:
    TVersionScope(TReader& r, const TFileVersion& version) : Reader(r), Saved(r.LoadedFileVersion)
    {
        r.LoadedFileVersion = version;
    }
    ~TVersionScope() { Reader.LoadedFileVersion = Saved; }
    TVersionScope(const TVersionScope&) = delete;
    TVersionScope& operator=(const TVersionScope&) = delete;

private:
    TReader& Reader;
    TFileVersion Saved;
};

// Single-byte strings in the system's ANSI code page (Windows-1252).
QString DecodeAnsi(const char* bytes, qsizetype count);
void DecodeAnsi(const char* bytes, qsizetype count, QChar* out);
QString DecodeAnsi(const QByteArray& bytes);
