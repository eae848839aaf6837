// Typed byte strings: hexadecimal and decimal values, quoted text, and the
// 8-bit code page they are typed in.
#include "foundation/Hex_Fkt.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(HexFktTest, WordsFromHexadecimalAndDecimalText)
{
    const std::pair<const char*, uint16_t> hex[] = {
        {"12345", 0x1234}, {"$0D", 13}, {"$ff", 255}, {"xAyBzC", 0xABC}, {"", 0}, {"$", 0}, {"ghij", 0},
    };
    for (const auto& [text, value] : hex)
        EXPECT_EQ(HexToWord(text), value) << text;
    const std::pair<QByteArray, uint16_t> dec[] = {
        {"127", 127},
        {"65535", 65535},
        {"70000", 0},
        {"99999999999999999999", 0},
        {"1a2", 12},
        {"", 0},
        {"abc", 0},
        {QByteArray(255, '0') + "7", 0},  // only the first 255 digits count
        {QByteArray(254, '0') + "7", 7},
    };
    for (const auto& [text, value] : dec)
        EXPECT_EQ(DecToWord(text), value) << text.left(20).constData();
}

TEST(HexFktTest, ByteStringsOfTextHexAndDecimalValues)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\"AB\" $0D 10", "41 42 0D 0A"},
        {"  $1FF   256 300", "FF 00 2C"},  // low bytes
        {"\"a b\"$41", "61 20 62 41"},    // a token ends only at a blank
        {"\"open", "6F 70 65 6E"},        // text runs to the end
        {"\"\" 1", "01"},
        {"x", "00"},
        {"", ""},
    };
    for (const auto& [text, bytes] : cases) {
        QByteArray buffer = "stale";
        const int count = ParseByteString(text, buffer);
        EXPECT_EQ(buffer, Hex(bytes)) << text;
        EXPECT_EQ(count, buffer.size()) << text;
        EXPECT_EQ(buffer.constData()[count], '\0') << text;
    }
}

TEST(HexFktTest, PreviewAndTheEightBitCodePage)
{
    EXPECT_EQ(HexPreview(Hex("41 0D FF 00")), " 41 0D FF 00");
    EXPECT_EQ(HexPreview({}), "");
    const QString text = QString::fromUtf8("€ä");
    EXPECT_EQ(AnsiBytes(text), Hex("80 E4"));
    EXPECT_EQ(AnsiText(Hex("80 E4")), text);
}

}  // namespace
