// The stream records of number formats and hot keys, written and read with
// the board streams' value writer and reader.
#include "foundation/Hotkeys.h"
#include "foundation/formats.h"
#include "objects/Filer.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Writes the record through a TWriter on a fresh memory stream and returns what the stream holds
// afterwards, so the bytes are exactly that one record.
template <class Record>
QByteArray Written(const Record& record)
{
    TMemoryStream stream;
    TWriter w(stream);
    record.WriteToStream(w);
    return stream.Bytes();
}

// Reads into a default-constructed record; every read in this file passes the same version string,
// so the rows differ only in their bytes.
template <class Record>
Record ReadBack(const QByteArray& bytes)
{
    TMemoryStream stream;
    stream.SetBytes(bytes);
    TReader r(stream);
    Record record;
    record.ReadFromStream(r, QStringLiteral("4,07"));
    return record;
}

TEST(FormatRecordTest, BytesFollowTheRecordAndReadBack)
{
    // A default record must write these bytes and read back equal to a default record, so a change
    // to any default shows here.
    const QByteArray defaults = Hex("02 01 02 03 02 02 08 08 09 08 08 08 08 08 12 00 00 00 00 12 00 00 00 00");
    EXPECT_EQ(Written(TFormat()), defaults);
    EXPECT_EQ(ReadBack<TFormat>(defaults), TFormat());

    TFormat format;
    format.Options = {TFormatOption::Fixed, TFormatOption::NoZero};
    format.VK = 5;
    format.NK = 1;
    format.PlusAnzeigen = true;
    format.Prefix = "U=";
    format.Suffix = "V";
    const QByteArray bytes = Hex("02 01 02 05 02 01 09 09 08 08 08 08 08 09 06 02 55 3D 06 01 56");
    EXPECT_EQ(Written(format), bytes);
    EXPECT_EQ(ReadBack<TFormat>(bytes), format);
    EXPECT_EQ(ReadBack<TFormat>(Hex("02 07") + bytes.mid(2)), format);  // the record version is not checked
    // Ten bytes end the record early; the reader must raise EReadError, not return a partly filled
    // record.
    EXPECT_THROW(ReadBack<TFormat>(bytes.left(10)), EReadError);
}

TEST(HotkeyRecordTest, BytesFollowTheRecordAndReadBack)
{
    struct Case {
        uint16_t Key;
        TShiftState Shift;
        int32_t Action;
        const char* Bytes;
    };
    // The rows take a key above 255, two shift flags at once, a negative action and an all-zero
    // hotkey.
    const Case cases[] = {
        {65, ssCtrl, 3, "02 41 08 09 08 02 03"},
        {300, ssShift | ssAlt, -1, "03 2C 01 09 08 09 02 FF"},
        {0, 0, 0, "02 00 08 08 08 02 00"},
    };
    for (const Case& c : cases) {
        THotkey hotkey;
        hotkey.TheKey = c.Key;
        hotkey.TheShift = c.Shift;
        hotkey.Action = c.Action;
        // Streaming the byte string names the failing row.
        EXPECT_EQ(Written(hotkey), Hex(c.Bytes)) << c.Bytes;
        const THotkey read = ReadBack<THotkey>(Hex(c.Bytes));
        EXPECT_EQ(read.TheKey, c.Key);
        EXPECT_EQ(read.TheShift, c.Shift);
        EXPECT_EQ(read.Action, c.Action);
    }
    // Three bytes end the hotkey early, so reading must raise EReadError.
    EXPECT_THROW(ReadBack<THotkey>(Hex("02 41 08")), EReadError);
}

}  // namespace
