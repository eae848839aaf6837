/*
 * Reads and writes a tagged little-endian value stream. Each value TWriter writes starts with a va
 * type byte. TReader checks that byte and throws EReadError through InvalidValueError or
 * ReadPastEndError on a wrong tag, a value out of range, or a length beyond the remaining bytes.
 * TWriter picks the shortest integer form and the cheapest string form, and TReader also accepts
 * the integer forms where a float is read. The free helpers add range-checked integers and
 * coordinates, untagged int32 and point values, and decoding of single-byte text.
 */
#include "objects/Filer.h"

#include "foundation/Publics.h"
#include "platform/Exceptions.h"

#include <QtCore/QVarLengthArray>
#include <algorithm>
#include <bit>
#include <optional>

namespace {

template <typename T>
void PutLE(uint8_t* out, T value)
{
    // Writes the low sizeof(T) bytes, lowest first, on any host: int16_t 0x1234 gives 34 12. The
    // cast through the unsigned type keeps a negative value from being sign-extended.
    const uint64_t u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = uint8_t(u >> (8 * i));
}

template <typename T>
T GetLE(const uint8_t* in)
{
    // Assembles the bytes lowest first and returns through the unsigned type: FF FF read as
    // int16_t gives -1.
    uint64_t u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= uint64_t(in[i]) << (8 * i);
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(u));
}

template <typename T>
T ReadLE(TReader& r)
{
    uint8_t b[sizeof(T)];
    // r.Read takes exactly sizeof(T) bytes.
    r.Read(b, sizeof b);
    return GetLE<T>(b);
}

template <typename T>
void WriteLE(TWriter& w, T value)
{
    uint8_t b[sizeof(T)];
    PutLE(b, value);
    w.Write(b, sizeof b);
}

// Payload of an integer value of the given type, or nothing for other types.
std::optional<int64_t> ReadIntegerPayload(TReader& r, uint8_t type)
{
    // Each form is sign-extended to int64_t; an unknown tag gives nullopt instead of an error, so
    // ReadFloat can try its own forms.
    switch (type) {
    case vaInt8: return ReadLE<int8_t>(r);
    case vaInt16: return ReadLE<int16_t>(r);
    case vaInt32: return ReadLE<int32_t>(r);
    default: return std::nullopt;
    }
}

// Windows-1252 at 0x80..0x9F; every other byte is its Latin-1 code point.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

void InvalidValueError() { throw EReadError(QStringLiteral("Ungültiger Eigenschaftswert")); }

void ReadPastEndError() { throw EReadError(QStringLiteral("Stream-Lesefehler")); }

// ---- Writer -----------------------------------------------------------------

// Each value goes to the stream in one write. A memory stream that refuses
// it gets it once more through the checked path, which reports the error.
void TWriter::Write(const void* buffer, int64_t count)
{
    if (!Memory() || !Memory()->WriteExact(buffer, count))
        Stream().WriteBuffer(buffer, count);
}

void TWriter::WriteInteger(int32_t value)
{
    uint8_t b[5];
    size_t n;
    // The shortest form that holds the value: 100 takes 2 bytes, 200 takes 3 (vaInt16, C8 00),
    // 100000 takes 5.
    if (value >= -128 && value <= 127) {
        b[0] = vaInt8;
        PutLE(b + 1, int8_t(value));
        n = 2;
    } else if (value >= -32768 && value <= 32767) {
        b[0] = vaInt16;
        PutLE(b + 1, int16_t(value));
        n = 3;
    } else {
        b[0] = vaInt32;
        PutLE(b + 1, value);
        n = 5;
    }
    Write(b, int64_t(n));
}

void TWriter::WriteBoolean(bool value)
{
    const uint8_t b = value ? vaTrue : vaFalse;
    Write(&b, 1);
}

void TWriter::WriteFloat(Extended value)
{
    // A tag followed by the 10 bytes of ExtendedToBytes.
    uint8_t b[11];
    b[0] = vaExtended;
    ExtendedToBytes(value, b + 1);
    Write(b, sizeof b);
}

void TWriter::WriteString(const QString& value)
{
    const auto* units = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype size = value.size();
    const bool ascii = std::all_of(units, units + size, [](char16_t c) { return c < 0x80; });
    // Empty strings and texts over 255 units miss the short form.
    if (ascii && size > 0 && size <= 255) {
        // Names and most texts: one write, no conversion.
        uint8_t b[2 + 255];
        b[0] = vaString;
        b[1] = uint8_t(size);
        std::copy(units, units + size, b + 2);
        Write(b, 2 + size);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    QByteArray out;
    // UTF-8 cannot hold an unpaired surrogate (it would come back as "?"):
    // such a string keeps its code units.
    if (utf8.size() >= 2 * size || !value.isValidUtf16()) {
        // "ä" is one unit but two UTF-8 bytes, so it goes as vaWString; the empty string also
        // lands here, as a vaWString of length 0.
        out.resize(5 + 2 * size);
        auto* b = reinterpret_cast<uint8_t*>(out.data());
        b[0] = vaWString;
        PutLE(b + 1, int32_t(size));
        for (qsizetype i = 0; i < size; ++i)
            PutLE(b + 5 + 2 * i, uint16_t(units[i]));
    } else {
        out.resize(5);
        // The 4-byte length counts bytes; an ASCII text over 255 units uses vaLString, other text
        // vaUTF8String.
        out[0] = char(ascii ? vaLString : vaUTF8String);
        PutLE(reinterpret_cast<uint8_t*>(out.data()) + 1, int32_t(utf8.size()));
        out += utf8;
    }
    Write(out.constData(), out.size());
}

// ---- Reader -----------------------------------------------------------------

int64_t TReader::ReadLength(int64_t bytesPerUnit)
{
    // A negative count, or units times bytesPerUnit beyond the bytes left, throws before any
    // buffer is made; in 64 bits the product cannot overflow.
    const int64_t count = ReadLE<int32_t>(*this);
    const int64_t rest = Memory() ? Memory()->Size() - Memory()->Position() : Stream().Remaining();
    if (count < 0 || count * bytesPerUnit > rest)
        ReadPastEndError();
    return count;
}

int32_t TReader::ReadInteger()
{
    // Only the three integer tags are accepted; any other tag throws.
    const auto v = ReadIntegerPayload(*this, ReadByte());
    if (!v)
        InvalidValueError();
    return int32_t(*v);
}

bool TReader::ReadBoolean()
{
    switch (ReadByte()) {
    case vaTrue: return true;
    case vaFalse: return false;
    // Any byte other than the two tags throws.
    default: InvalidValueError();
    }
}

Extended TReader::ReadFloat()
{
    const uint8_t type = ReadByte();
    // An integer tag is read as a float too.
    if (const auto v = ReadIntegerPayload(*this, type))
        return Extended(*v);
    switch (type) {
    case vaExtended: {
        uint8_t b[10];
        Read(b, sizeof b);
        return ExtendedFromBytes(b);
    }
    // The 8 bytes are taken as the bits of an IEEE double.
    case vaDouble: return std::bit_cast<double>(ReadLE<uint64_t>(*this));
    case vaInt64: return Extended(ReadLE<int64_t>(*this));
    default: InvalidValueError();
    }
}

QString TReader::ReadString()
{
    QString s;
    ReadString(s);
    return s;
}

void TReader::ReadString(QString& into)
{
    // The string's own block serves again when it is large enough.
    const auto vorbereiten = [&into](int64_t units) {
        // A shared or too-small string gets a fresh uninitialised block; otherwise it is resized
        // in place.
        if (into.isDetached() && into.capacity() >= units)
            into.resize(qsizetype(units));
        else
            into = QString(qsizetype(units), Qt::Uninitialized);
        return into.data();
    };
    const uint8_t type = ReadByte();
    if (type == vaWString) {
        const int64_t units = ReadLength(2);
        QChar* out = vorbereiten(units);
        // The UTF-16 units are read straight into the string, then swapped from little-endian on
        // big-endian hosts.
        Read(out, 2 * units);
        if constexpr (std::endian::native != std::endian::little)
            for (int64_t i = 0; i < units; ++i)
                out[i] = QChar(GetLE<uint16_t>(reinterpret_cast<const uint8_t*>(out + i)));
        return;
    }
    int64_t count = 0;
    switch (type) {
    // The vaString length is a single byte, so at most 255.
    case vaString: count = ReadByte(); break;
    case vaLString:
    case vaUTF8String: count = ReadLength(1); break;
    default: InvalidValueError();
    }
    // Short strings, the usual case, are read without a heap block.
    QVarLengthArray<char, 256> bytes(static_cast<qsizetype>(count));
    Read(bytes.data(), count);
    if (type == vaUTF8String)
        into = QString::fromUtf8(bytes.constData(), bytes.size());
    else
        DecodeAnsi(bytes.constData(), bytes.size(), vorbereiten(count));
}

QString TReader::ReadRepeatedString()
{
    // fGelesen serves again as the read buffer.
    ReadString(fGelesen);
    // An equal string already kept is returned, so repeats share its data; null slots are unused
    // and skipped.
    for (const QString& s : fWiederholt)
        if (!s.isNull() && s == fGelesen)
            return s;
    // Otherwise the string takes the next slot in turn, replacing its oldest entry.
    QString& platz = fWiederholt[fNaechsterPlatz];
    fNaechsterPlatz = (fNaechsterPlatz + 1) % fWiederholt.size();
    platz = fGelesen;
    return platz;
}

// ---- Helpers ----------------------------------------------------------------

int32_t ReadIntegerInRange(TReader& r, int32_t lo, int32_t hi)
{
    const int32_t v = r.ReadInteger();
    // Both bounds are inclusive.
    if (v < lo || v > hi)
        InvalidValueError();
    return v;
}

// Keeps the low 16 bits: 70000 reads as 4464.
int16_t ReadInteger16(TReader& r) { return int16_t(r.ReadInteger()); }

namespace {

// A coordinate outside the range is a damaged value, refused as any other.
int32_t ImBereich(int32_t v)
{
    if (!imKoordinatenbereich(v))
        InvalidValueError();
    return v;
}

} // namespace

int32_t ReadKoordinate(TReader& r) { return ImBereich(r.ReadInteger()); }

// Four bytes with no type tag; ReadRawInt32 reads them back.
void WriteRawInt32(TWriter& w, int32_t value) { WriteLE<int32_t>(w, value); }

int32_t ReadRawInt32(TReader& r) { return ReadLE<int32_t>(r); }

void WriteRawPoint(TWriter& w, const TPoint& p)
{
    uint8_t b[8];
    PutLE(b, p.X);
    PutLE(b + 4, p.Y);
    w.Write(b, sizeof b);
}

TPoint ReadRawPoint(TReader& r)
{
    uint8_t b[8];
    r.Read(b, sizeof b);
    // Both coordinates are checked the same way as in ReadKoordinate.
    return {ImBereich(GetLE<int32_t>(b)), ImBereich(GetLE<int32_t>(b + 4))};
}

TPoint ReadRawPoint16(TReader& r)
{
    // X is read before Y, and neither is range-checked.
    const int16_t x = ReadLE<int16_t>(r);
    return {x, ReadLE<int16_t>(r)};
}

// "2.5" gives 2500.
int32_t VersionThousandths(const QString& version) { return Round(StrToFloatLenient(version) * 1000); }

void DecodeAnsi(const char* bytes, qsizetype count, QChar* out)
{
    // out must have room for count units, one per byte.
    for (qsizetype i = 0; i < count; ++i) {
        const uint8_t b = uint8_t(bytes[i]);
        // Only bytes 0x80..0x9F go through the table.
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b));
    }
}

QString DecodeAnsi(const char* bytes, qsizetype count)
{
    QString s(count, Qt::Uninitialized);
    DecodeAnsi(bytes, count, s.data());
    return s;
}

QString DecodeAnsi(const QByteArray& bytes) { return DecodeAnsi(bytes.constData(), bytes.size()); }
