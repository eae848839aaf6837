#include "objects/Filer.h"

#include "foundation/Publics.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace {

template <typename T>
void PutLE(uint8_t* out, T value)
{
    const uint64_t u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = uint8_t(u >> (8 * i));
}

template <typename T>
T GetLE(const uint8_t* in)
{
    uint64_t u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= uint64_t(in[i]) << (8 * i);
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(u));
}

template <typename T>
T ReadLE(TReader& r)
{
    uint8_t b[sizeof(T)];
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

void TWriter::Write(const void* buffer, int64_t count) { Stream().WriteBuffer(buffer, count); }

void TWriter::WriteInteger(int32_t value)
{
    if (value >= -128 && value <= 127) {
        WriteByte(vaInt8);
        WriteLE<int8_t>(*this, int8_t(value));
    } else if (value >= -32768 && value <= 32767) {
        WriteByte(vaInt16);
        WriteLE<int16_t>(*this, int16_t(value));
    } else {
        WriteByte(vaInt32);
        WriteLE<int32_t>(*this, value);
    }
}

void TWriter::WriteBoolean(bool value) { WriteByte(value ? vaTrue : vaFalse); }

void TWriter::WriteFloat(Extended value)
{
    uint8_t b[10];
    ExtendedToBytes(value, b);
    WriteByte(vaExtended);
    Write(b, sizeof b);
}

void TWriter::WriteString(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    if (utf8.size() >= 2 * value.size()) {
        WriteByte(vaWString);
        WriteLE<int32_t>(*this, int32_t(value.size()));
        for (const QChar c : value)
            WriteLE<uint16_t>(*this, c.unicode());
        return;
    }
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uint8_t(c) < 0x80; });
    if (!ascii) {
        WriteByte(vaUTF8String);
        WriteLE<int32_t>(*this, int32_t(utf8.size()));
    } else if (utf8.size() > 255) {
        WriteByte(vaLString);
        WriteLE<int32_t>(*this, int32_t(utf8.size()));
    } else {
        WriteByte(vaString);
        WriteByte(uint8_t(utf8.size()));
    }
    Write(utf8.constData(), utf8.size());
}

// ---- Reader -----------------------------------------------------------------

void TReader::Read(void* buffer, int64_t count) { Stream().ReadBuffer(buffer, count); }

uint8_t TReader::ReadByte()
{
    uint8_t b;
    Read(&b, 1);
    return b;
}

int64_t TReader::ReadLength() { return ReadLE<int32_t>(*this); }

QByteArray TReader::ReadBytes(int64_t count)
{
    if (count < 0 || count > Stream().Remaining())
        ReadPastEndError();
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    Read(bytes.data(), count);
    return bytes;
}

int32_t TReader::ReadInteger()
{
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
    default: InvalidValueError();
    }
}

Extended TReader::ReadFloat()
{
    const uint8_t type = ReadByte();
    if (const auto v = ReadIntegerPayload(*this, type))
        return Extended(*v);
    switch (type) {
    case vaExtended: {
        uint8_t b[10];
        Read(b, sizeof b);
        return ExtendedFromBytes(b);
    }
    case vaDouble: return std::bit_cast<double>(ReadLE<uint64_t>(*this));
    case vaInt64: return Extended(ReadLE<int64_t>(*this));
    default: InvalidValueError();
    }
}

QString TReader::ReadString()
{
    switch (ReadByte()) {
    case vaString: return DecodeAnsi(ReadBytes(ReadByte()));
    case vaLString: return DecodeAnsi(ReadBytes(ReadLength()));
    case vaUTF8String: return QString::fromUtf8(ReadBytes(ReadLength()));
    case vaWString: {
        const int64_t units = ReadLength();
        const QByteArray bytes = ReadBytes(units < 0 ? units : 2 * units);
        QString s(qsizetype(units), Qt::Uninitialized);
        for (qsizetype i = 0; i < s.size(); ++i)
            s[i] = QChar(GetLE<uint16_t>(reinterpret_cast<const uint8_t*>(bytes.constData()) + 2 * i));
        return s;
    }
    default: InvalidValueError();
    }
}

// ---- Helpers ----------------------------------------------------------------

int32_t ReadIntegerInRange(TReader& r, int32_t lo, int32_t hi)
{
    const int32_t v = r.ReadInteger();
    if (v < lo || v > hi)
        InvalidValueError();
    return v;
}

int16_t ReadInteger16(TReader& r) { return int16_t(r.ReadInteger()); }

void WriteRawInt32(TWriter& w, int32_t value) { WriteLE<int32_t>(w, value); }

int32_t ReadRawInt32(TReader& r) { return ReadLE<int32_t>(r); }

void WriteRawPoint(TWriter& w, const TPoint& p)
{
    WriteRawInt32(w, p.X);
    WriteRawInt32(w, p.Y);
}

TPoint ReadRawPoint(TReader& r)
{
    const int32_t x = ReadRawInt32(r);
    return {x, ReadRawInt32(r)};
}

TPoint ReadRawPoint16(TReader& r)
{
    const int16_t x = ReadLE<int16_t>(r);
    return {x, ReadLE<int16_t>(r)};
}

int32_t VersionThousandths(const QString& version) { return Round(StrToFloatLenient(version) * 1000); }

bool VersionAtLeast(const TReader& r, int32_t thousandths)
{
    return r.Kind() != StreamKind::File || VersionThousandths(r.LoadedFileVersion) >= thousandths;
}

bool VersionAbove(const TReader& r, int32_t thousandths)
{
    return r.Kind() != StreamKind::File || VersionThousandths(r.LoadedFileVersion) > thousandths;
}

bool istAltesFormat(const TReader& r)
{
    return r.Kind() == StreamKind::File && VersionThousandths(r.LoadedFileVersion) < 2000;
}

QString DecodeAnsi(const QByteArray& bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uint8_t b = uint8_t(bytes[i]);
        s[i] = QChar(b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b));
    }
    return s;
}
