/*
 * Checks the binary property writer and reader. Each value is written through TWriter into a
 * memory stream, compared byte for byte with the expectation, and read back through TReader.
 * Written, ReadBack and ExpectReadError wrap that round trip, and ReadBack also insists that the
 * read used every byte, so a reader that stops short fails too. Further tests cover raw blocks
 * without a type byte, range-checked and 16-bit integers, version gates that look at the loaded
 * version only on file streams, and repeated strings that share storage. Every expected failure
 * here carries one of the two messages kept as InvalidValue and PastEnd.
 */
#include "objects/Filer.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <functional>
#include <limits>

namespace {

// Runs write against a TWriter over a new memory stream and returns the stream's bytes while w is
// still in scope.
QByteArray Written(const std::function<void(TWriter&)>& write)
{
    TMemoryStream s;
    TWriter w(s);
    write(w);
    return s.Bytes();
}

// Reads the value back and checks that nothing is left over.
template <typename T>
T ReadBack(const QByteArray& bytes, T (TReader::*read)())
{
    // Reads one value through the given member function from a stream that holds exactly these
    // bytes. Leftover bytes mean the reader took the wrong width, and they are reported with the
    // input in hex.
    TMemoryStream s;
    s.SetBytes(bytes);
    TReader r(s);
    const T value = (r.*read)();
    EXPECT_EQ(s.Remaining(), 0) << bytes.toHex(' ').constData();
    return value;
}

// Expects the read error with this text.
void ExpectReadError(const QByteArray& bytes, const std::function<void(TReader&)>& read, const char* message)
{
    // The read must throw EReadError, and returning normally counts as a failure. Any other
    // exception type is not caught here and escapes to the test.
    TMemoryStream s;
    s.SetBytes(bytes);
    TReader r(s);
    try {
        read(r);
        ADD_FAILURE() << "no error for " << bytes.toHex(' ').constData();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message, QString::fromUtf8(message)) << bytes.toHex(' ').constData();
    }
}

// Compared through QString::fromUtf8 because this message contains a non-ASCII character.
const char* const InvalidValue = "Ungültiger Eigenschaftswert";
const char* const PastEnd = "Stream-Lesefehler";

} // namespace

TEST(Filer, IntegersTakeTheSmallestWidth)
{
    const struct {
        int32_t value;
        const char* bytes;
    } rows[] = {
        {0, "02 00"},
        {127, "02 7F"},
        {-1, "02 FF"},
        {-128, "02 80"},
        {128, "03 80 00"},
        {-129, "03 7F FF"},
        {32767, "03 FF 7F"},
        {-32768, "03 00 80"},
        {32768, "04 00 80 00 00"},
        {40000, "04 40 9C 00 00"},
        {-32769, "04 FF 7F FF FF"},
        {std::numeric_limits<int32_t>::min(), "04 00 00 00 80"},
    };
    // Each value is checked both ways, written bytes and value read back. The rows sit at the
    // edges of each width: 127 and -128 still fit one byte, 128 and -129 need two, and 32768 and
    // -32769 need four.
    for (const auto& row : rows) {
        const QByteArray bytes = Written([&](TWriter& w) { w.WriteInteger(row.value); });
        EXPECT_EQ(bytes, Hex(row.bytes)) << row.value;
        EXPECT_EQ(ReadBack(bytes, &TReader::ReadInteger), row.value);
    }
}

TEST(Filer, BooleansAndReals)
{
    EXPECT_EQ(Written([](TWriter& w) { w.WriteBoolean(true); }), Hex("09"));
    EXPECT_EQ(Written([](TWriter& w) { w.WriteBoolean(false); }), Hex("08"));
    EXPECT_TRUE(ReadBack(Hex("09"), &TReader::ReadBoolean));
    EXPECT_FALSE(ReadBack(Hex("08"), &TReader::ReadBoolean));

    // Each real is a type byte followed by ten payload bytes. The rows pin the exact bytes and,
    // when read back, the exact Extended value.
    const struct {
        Extended value;
        const char* bytes;
    } rows[] = {
        {2.54L, "05 5C 8F C2 F5 28 5C 8F A2 00 40"},
        {1.0L, "05 00 00 00 00 00 00 00 80 FF 3F"},
        {-1.0L, "05 00 00 00 00 00 00 00 80 FF BF"},
        {0.0L, "05 00 00 00 00 00 00 00 00 00 00"},
        {200.0L, "05 00 00 00 00 00 00 00 C8 06 40"},
    };
    for (const auto& row : rows) {
        const QByteArray bytes = Written([&](TWriter& w) { w.WriteFloat(row.value); });
        EXPECT_EQ(bytes, Hex(row.bytes)) << double(row.value);
        EXPECT_EQ(ReadBack(bytes, &TReader::ReadFloat), row.value);
    }
}

TEST(Filer, StringsPickTheirKindByTheUtf8Rule)
{
    // a255 and a256 sit on either side of the 255-character limit of the one-byte length.
    const QString a255(255, u'a'), a256(256, u'a');
    const struct {
        QString value;
        QByteArray bytes;
    } rows[] = {
        {"New board", Hex("06 09 4E 65 77 20 62 6F 61 72 64")},
        {a255, Hex("06 FF") + a255.toLatin1()},
        {a256, Hex("0C 00 01 00 00") + a256.toLatin1()},
        {QString::fromUtf8("Höhe"), Hex("14 05 00 00 00 48 C3 B6 68 65")},
        {QString::fromUtf8("Ö") + a255, Hex("14 01 01 00 00 C3 96") + a255.toLatin1()},
        {"", Hex("12 00 00 00 00")},
        {QString::fromUtf8("é"), Hex("12 01 00 00 00 E9 00")},          // 2 UTF-8 bytes for 1 unit
        {QString::fromUtf8("中文字"), Hex("12 03 00 00 00 2D 4E 87 65 57 5B")},
        // UTF-8 has no form for unpaired surrogates: they keep their code units.
        {QStringView(u"abcd\xD800" u"efgh").toString(), Hex("12 09 00 00 00 61 00 62 00 63 00 64 00 00 D8 65 00 66 00 67 00 68 00")},
        {QStringView(u"abcdefg\xDC01").toString(), Hex("12 08 00 00 00 61 00 62 00 63 00 64 00 65 00 66 00 67 00 01 DC")},
        {QStringView(u"ab\xDC00\xD800" u"cd").toString(), Hex("12 06 00 00 00 61 00 62 00 00 DC 00 D8 63 00 64 00")},
        {QStringView(u"abcdefgh\xD83D\xDE00").toString(), Hex("14 0C 00 00 00 61 62 63 64 65 66 67 68 F0 9F 98 80")},
    };
    // The rows follow one rule. Plain ASCII takes the single-byte kind, with a one-byte length up
    // to 255 characters and a four-byte length beyond. Other text takes UTF-8 when its byte count
    // is below twice its code-unit count, as "Höhe" (5 against 8) or the emoji line (12 against
    // 20). Otherwise it takes UTF-16, as "é" (2 against 2), the three CJK characters (9 against
    // 6), the empty string and every text with an unpaired surrogate.
    for (const auto& row : rows) {
        EXPECT_EQ(Written([&](TWriter& w) { w.WriteString(row.value); }), row.bytes) << row.value.left(9).toStdString();
        // WriteString and WriteWideString must give the same bytes, and both readers accept every
        // kind, so one row checks all four calls.
        EXPECT_EQ(Written([&](TWriter& w) { w.WriteWideString(row.value); }), row.bytes);
        EXPECT_EQ(ReadBack(row.bytes, &TReader::ReadString), row.value);
        EXPECT_EQ(ReadBack(row.bytes, &TReader::ReadWideString), row.value);
    }
}

TEST(Filer, RawBlocksAreLittleEndianWithoutTypeByte)
{
    // Raw writes emit only the little-endian payload: a 32-bit integer, then a point as two 32-bit
    // coordinates, twelve bytes in all.
    const QByteArray bytes = Written([](TWriter& w) {
        WriteRawInt32(w, 0x00112233);
        WriteRawPoint(w, {-1, 300});
    });
    EXPECT_EQ(bytes, Hex("33 22 11 00 FF FF FF FF 2C 01 00 00"));
    TMemoryStream s;
    // Four more bytes are appended for ReadRawPoint16, which reads two 16-bit coordinates and so
    // yields (-5, 300).
    s.SetBytes(bytes + Hex("FB FF 2C 01"));
    TReader r(s);
    EXPECT_EQ(ReadRawInt32(r), 0x00112233);
    EXPECT_EQ(ReadRawPoint(r), TPoint(-1, 300));
    EXPECT_EQ(ReadRawPoint16(r), TPoint(-5, 300));
}

TEST(Filer, ReaderAcceptsTheOtherForms)
{
    // Reals: doubles, 64-bit and the three integer widths.
    const struct {
        const char* bytes;
        Extended value;
    } reals[] = {
        {"15 00 00 00 00 00 00 04 40", 2.5L},
        {"13 FE FF FF FF FF FF FF FF", -2.0L},
        {"02 05", 5.0L},
        {"03 80 00", 128.0L},
        {"04 40 9C 00 00", 40000.0L},
    };
    // Each accepted form converts to the same Extended value, and ReadBack also checks that each
    // form's payload length is used up exactly.
    for (const auto& row : reals)
        EXPECT_EQ(ReadBack(Hex(row.bytes), &TReader::ReadFloat), row.value) << row.bytes;

    // Every string kind; single bytes are Windows-1252.
    const struct {
        const char* bytes;
        const char* value;
    } strings[] = {
        {"06 01 F6", "ö"},
        {"06 02 80 9F", "€Ÿ"},
        {"0C 01 00 00 00 E4", "ä"},
        {"14 02 00 00 00 C3 A4", "ä"},
        {"12 02 00 00 00 41 00 AC 20", "A€"},
    };
    for (const auto& row : strings)
        EXPECT_EQ(ReadBack(Hex(row.bytes), &TReader::ReadString), QString::fromUtf8(row.value)) << row.bytes;
}

TEST(Filer, WrongTypesAndShortStreamsStopTheRead)
{
    // Each row pairs input bytes with the read that must fail and its message. A value of the
    // wrong kind for the read gives InvalidValue. A stream that ends inside the type byte, the
    // fixed payload or the declared length gives PastEnd.
    const auto readInt = [](TReader& r) { r.ReadInteger(); };
    const auto readBool = [](TReader& r) { r.ReadBoolean(); };
    const auto readFloat = [](TReader& r) { r.ReadFloat(); };
    const auto readString = [](TReader& r) { r.ReadString(); };
    const struct {
        const char* bytes;
        std::function<void(TReader&)> read;
        const char* message;
    } rows[] = {
        {"05 00 00 00 00 00 00 00 80 FF 3F", readInt, InvalidValue},
        {"13 00 00 00 00 00 00 00 00", readInt, InvalidValue},
        {"09", readInt, InvalidValue},
        {"02 00", readBool, InvalidValue},
        {"06 00", readFloat, InvalidValue},
        {"02 41", readString, InvalidValue},
        {"07 01 41", readString, InvalidValue},
        {"", readInt, PastEnd},
        {"04 01 00", readInt, PastEnd},
        {"05 00 00", readFloat, PastEnd},
        {"06 05 41 42", readString, PastEnd},
        // Lengths far beyond the stream fail before anything is allocated.
        {"0C FF FF FF 7F 41", readString, PastEnd},
        {"14 FF FF FF 7F 41", readString, PastEnd},
        {"12 FF FF FF 7F 41 00", readString, PastEnd},
        {"12 00 00 00 80", readString, PastEnd},
        {"14 FF FF FF FF", readString, PastEnd},
    };
    for (const auto& row : rows)
        ExpectReadError(Hex(row.bytes), row.read, row.message);
}

TEST(Filer, RangeChecksAndSixteenBitIntegers)
{
    // ReadIntegerInRange rejects values on both sides of its bounds, here 4 and -1 just outside
    // 0..3.
    ExpectReadError(Hex("02 04"), [](TReader& r) { ReadIntegerInRange(r, 0, 3); }, InvalidValue);
    ExpectReadError(Hex("02 FF"), [](TReader& r) { ReadIntegerInRange(r, 0, 3); }, InvalidValue);
    TMemoryStream s;
    s.SetBytes(Hex("02 03 04 FF FF 01 00 04 00 80 00 00"));
    TReader r(s);
    EXPECT_EQ(ReadIntegerInRange(r, 0, 3), 3);
    EXPECT_EQ(ReadInteger16(r), -1);      // 0x0001FFFF keeps its low 16 bits
    EXPECT_EQ(ReadInteger16(r), -32768);  // 0x00008000
}

TEST(Filer, VersionGatesApplyToFilesOnly)
{
    const struct {
        const char* text;
        int32_t thousandths;
    } rows[] = {{"4,07", 4070}, {"1,01", 1010}, {"3,055", 3055}, {"3.995", 3995}, {"1,00", 1000}, {"", 0}, {"x", 0}};
    // Version text is read as thousandths, with either comma or dot as separator, so "4,07" is
    // 4070 and "3,055" is 3055. Empty or non-numeric text gives 0.
    for (const auto& row : rows)
        EXPECT_EQ(VersionThousandths(row.text), row.thousandths) << row.text;

    // Two empty streams that differ only in kind. The same version string gates the file reader
    // but not the copy reader.
    TMemoryStream file(StreamKind::File), copy(StreamKind::Copy);
    TReader fr(file), cr(copy);
    fr.LoadedFileVersion = cr.LoadedFileVersion = "3,01";
    // At "3,01" (3010) the file reader passes VersionAtLeast(3010) but not VersionAbove(3010). The
    // copy reader passes VersionAbove whatever its version.
    EXPECT_TRUE(VersionAtLeast(fr, 3010));
    EXPECT_FALSE(VersionAbove(fr, 3010));
    EXPECT_TRUE(VersionAbove(cr, 3010));
    EXPECT_FALSE(istAltesFormat(fr));
    fr.LoadedFileVersion = cr.LoadedFileVersion = "1,99";
    // At "1,99" the file counts as old format, while the copy never does.
    EXPECT_TRUE(istAltesFormat(fr));
    EXPECT_FALSE(istAltesFormat(cr));
}

TEST(Filer, VersionScopeRestoresTheOuterVersion)
{
    TMemoryStream s(StreamKind::File);
    TReader r(s);
    r.LoadedFileVersion = "1,00";
    try {
        // The scope swaps in "4,07" for its lifetime and must put "1,00" back during unwinding,
        // because the failed read leaves the block by exception.
        const TVersionScope nested(r, "4,07");
        EXPECT_EQ(r.LoadedFileVersion, "4,07");
        EXPECT_TRUE(VersionAbove(r, 4005));
        r.ReadInteger();  // fails: the stream is empty
    } catch (const EReadError&) {
    }
    EXPECT_EQ(r.LoadedFileVersion, "1,00");
    EXPECT_EQ(VersionThousandths(r.LoadedFileVersion), 1000);
    EXPECT_FALSE(VersionAtLeast(r, 1010)) << "the gates see the outer number again";
}

// A file stream is read through the checked path, a memory stream directly:
// both read the same values and stop at the same end. A string read into
// an old one never changes a copy of it.
TEST(Filer, FileStreamsAndReusedStringsReadAlike)
{
    // One byte sequence goes to a temporary file and to a memory stream, so both read paths run
    // over it: two short strings, a UTF-16 string, an integer, and a string whose payload is
    // short.
    QTemporaryDir dir;
    const QString name = dir.filePath("werte.bin");
    const QByteArray bytes = Hex("06 06 41 42 43 44 45 46 06 02 58 59 12 01 00 00 00 AC 20 02 7F 06 05 41");
    {
        // The inner block closes the writing stream before the same file is opened for reading.
        TFileStream f(name, FileMode::Create);
        f.WriteBuffer(bytes.constData(), bytes.size());
    }
    TFileStream file(name, FileMode::OpenRead);
    TMemoryStream memory;
    memory.SetBytes(bytes);
    for (TStream* stream : {static_cast<TStream*>(&file), static_cast<TStream*>(&memory)}) {
        TReader r(*stream);
        QString s = r.ReadString();
        // copy shares the data of s. Reading into s must not overwrite that shared text, which the
        // check on copy proves.
        const QString copy = s;
        r.ReadString(s);
        EXPECT_EQ(copy, "ABCDEF");
        EXPECT_EQ(s, "XY");
        r.ReadString(s);
        EXPECT_EQ(s, QString::fromUtf8("€"));
        EXPECT_EQ(r.ReadInteger(), 127);
        // The failing read must advance exactly past its type byte and length byte, so vorher is
        // the current position plus 2.
        const int64_t vorher = stream->Position() + 2;
        EXPECT_THROW(r.ReadString(), EReadError);
        EXPECT_EQ(stream->Position(), vorher) << "the short payload is left unread";
    }
}

TEST(Filer, RepeatedStringsShareTheirStorage)
{
    // "Wert", "Typ", "Wert" (UTF-16), "" and "Typ".
    TMemoryStream s;
    s.SetBytes(Hex("06 04 57 65 72 74 06 03 54 79 70 12 04 00 00 00 57 00 65 00 72 00 74 00 06 00 06 03 54 79 70"));
    TReader r(s);
    // ReadRepeatedString returns a string that shares storage with an equal earlier one, even when
    // the later text arrives in another kind, here UTF-16. Equal texts therefore have the same
    // constData pointer and different texts do not.
    const QString wert = r.ReadRepeatedString();
    const QString typ = r.ReadRepeatedString();
    const QString wieder = r.ReadRepeatedString();
    const QString leer = r.ReadRepeatedString();
    const QString typWieder = r.ReadRepeatedString();
    EXPECT_EQ(wert, "Wert");
    EXPECT_EQ(typ, "Typ");
    EXPECT_EQ(wieder, "Wert");
    EXPECT_TRUE(leer.isEmpty());
    EXPECT_EQ(typWieder, "Typ");
    EXPECT_EQ(wieder.constData(), wert.constData());
    EXPECT_EQ(typWieder.constData(), typ.constData());
    EXPECT_NE(typ.constData(), wert.constData());
    // All five strings, the empty one included, use up their bytes exactly.
    EXPECT_EQ(s.Remaining(), 0);
}
