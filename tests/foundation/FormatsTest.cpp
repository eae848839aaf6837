// Number formats: the texts each kind gives, the plus sign, prefix and
// suffix, the kind names and the user's decimal separator.
#include "foundation/formats.h"

#include "foundation/Sprachen.h"
#include "foundation/Translator.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

using O = TFormatOption;

// SetUp switches the default locale to C so that decimal kinds write a point, and it readies the
// translator. TearDown restores the locale, the language and the translator.
class FormatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        InitTranslator();
    }
    void TearDown() override
    {
        QLocale::setDefault(Before);
        LanguageIndex = 0;
        ResetTranslator();
    }
    // Default-constructed when the fixture is made, before SetUp changes the default, so it holds
    // the locale that TearDown restores.
    QLocale Before;
};

struct NumberCase {
    TFormatOptions Options;
    int VK, NK;
    Extended X;
    const char* Expected;
};

TEST_F(FormatsTest, EachKindWritesItsText)
{
    // With Fixed and counts 3 and 2, 12.5 gives " 012.50": a sign place, then zero padding. NoZero
    // turns the leading zeros into blanks. A value too wide, such as 1234.5, is filled with '>' at
    // the same width. -0.001 rounds to zero and loses its minus. Hexadecimal and Binary cut off
    // the fraction (255.9 gives 00FF) and fill negative values with '>'. Unformatted switches to
    // exponent form from 1E15 up and below 0.00001.
    const NumberCase cases[] = {
        {{O::Fixed}, 3, 2, 12.5L, " 012.50"},
        {{O::Fixed, O::NoZero}, 3, 2, 12.5L, "  12.50"},
        {{O::Fixed}, 3, 2, -12.5L, "-012.50"},
        {{O::Fixed, O::NoZero}, 3, 2, -12.5L, " -12.50"},
        {{O::Fixed}, 3, 2, 1234.5L, " >>>>>>"},
        {{O::Fixed}, 3, 2, -1234.5L, "->>>>>>"},
        {{O::Fixed}, 3, 2, -999.5L, "-999.50"},
        {{O::Fixed}, 3, 2, 999.99L, " 999.99"},
        {{O::Fixed}, 3, 0, 12.4L, " 012"},
        {{O::Fixed}, 3, 2, 1E-100L, " 000.00"},
        {{O::Fixed}, 3, 2, -0.001L, " 000.00"},
        {{O::Float}, 4, 0, 12.5L, " 12.50"},
        {{O::Float}, 4, 0, -12.5L, "-12.50"},
        {{O::Float}, 4, 0, 0.5L, " 0.500"},
        {{O::Float}, 4, 0, 1234.0L, " 1234 "},
        {{O::Float}, 4, 0, 12345.0L, " >>>>>"},
        {{O::Float}, 4, 0, -12345.0L, "->>>>>"},
        {{O::Float}, 1, 0, 1.25L, " 1.2"},
        {{O::Float}, 13, 0, 2E12L, " >>>>>>>>>>>>>>"},
        {{O::Expo}, 4, 0, 12.5L, " 1.250E+01"},
        {{O::Expo}, 4, 0, -0.00125L, "-1.250E-03"},
        {{O::Expo}, 1, 0, 12.6L, " 1.3E+01"},
        {{O::Expo}, 3, 0, 1E100L, " 1.00E+100"},
        {{O::Hexadecimal}, 4, 0, 255.0L, "00FF"},
        {{O::Hexadecimal}, 4, 0, 255.9L, "00FF"},
        {{O::Hexadecimal}, 4, 0, 70000.0L, ">>>>"},
        {{O::Hexadecimal}, 4, 0, -1.0L, ">>>>"},
        {{O::Hexadecimal}, 8, 0, 4294967295.0L, "FFFFFFFF"},
        {{O::Hexadecimal}, 8, 0, 4294967296.0L, ">>>>>>>>"},
        {{O::Binary}, 4, 0, 5.0L, "0101"},
        {{O::Binary}, 4, 0, 15.7L, "1111"},
        {{O::Binary}, 4, 0, 16.0L, ">>>>"},
        {{O::Binary}, 4, 0, -1.0L, ">>>>"},
        {{O::Unformatted}, 0, 0, 12.5L, "12.5"},
        {{O::Unformatted}, 0, 0, -3.0L, "-3"},
        {{O::Unformatted}, 0, 0, 0.0L, "0"},
        {{O::Unformatted}, 0, 0, 0.00001L, "0.00001"},
        {{O::Unformatted}, 0, 0, 1.5E-7L, "1.5E-7"},
        {{O::Unformatted}, 0, 0, 123456789012345.0L, "123456789012345"},
        {{O::Unformatted}, 0, 0, 1E15L, "1E15"},
        // The first kind in the order Unformatted, Expo, Fixed, Float, Hex, Binary decides.
        {{O::Fixed, O::Unformatted}, 3, 2, 12.5L, "12.5"},
        {{O::Fixed, O::Expo}, 3, 2, 12.5L, " 1.25E+01"},
        {{O::Fixed, O::Float}, 3, 2, 12.5L, " 012.50"},
        {{O::Hexadecimal, O::Binary}, 4, 0, 5.0L, "0005"},
        {{O::NoZero}, 3, 2, 12.5L, ""},
        {{O::Hexadecimal}, -5, 0, 1.0L, ""},
    };
    // On failure the message shows the options byte, both counts and the value.
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatNumber(c.Options, c.VK, c.NK, c.X), QString(c.Expected))
            << int(c.Options.Byte()) << " " << c.VK << " " << c.NK << " " << double(c.X);
    // No digit count makes a text beyond the bound.
    EXPECT_EQ(FormatNumber({O::Binary}, 1000000000, 0, 1.0L), QString(MaxFormatDigits - 1, '0') + '1');
    // Both counts are clamped: one sign place, MaxFormatDigits digits, the point and
    // MaxFormatDigits more digits.
    EXPECT_EQ(FormatNumber({O::Fixed}, 1000000000, 1000000000, 1.0L).size(), 2 * MaxFormatDigits + 2);
}

TEST_F(FormatsTest, DecimalKindsUseTheUsersSeparator)
{
    // Under German the separator is a comma for Fixed, Float, Expo and Unformatted alike.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatNumber({O::Fixed}, 3, 2, 12.5L), " 012,50");
    EXPECT_EQ(FormatNumber({O::Float}, 4, 0, 12.5L), " 12,50");
    EXPECT_EQ(FormatNumber({O::Expo}, 4, 0, 12.5L), " 1,250E+01");
    EXPECT_EQ(FormatNumber({O::Unformatted}, 0, 0, 12.5L), "12,5");
    // Every point becomes the locale's separator and a comma that is already there stays, so
    // "1.234,5" turns into "1,234,5".
    EXPECT_EQ(LocalizeDecimalSeparator("1.234,5"), "1,234,5");
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // Under Arabic (Egypt) both the point and the comma become U+066B.
    EXPECT_EQ(LocalizeDecimalSeparator("1.5,2"), QString("1") + QChar(0x066B) + "5" + QChar(0x066B) + "2");
}

// Formatiere puts Prefix before and Suffix after the number. With the plus flag the sign blank
// becomes '+', and with NoZero the '+' sits just before the digits, as in "U= +12.50 V".
// Hexadecimal gets no '+'. NaN and infinity both give "?" between prefix and suffix.
TEST_F(FormatsTest, FormatiereAddsPlusPrefixAndSuffix)
{
    struct Case {
        TFormatOptions Options;
        int VK, NK;
        bool Plus;
        Extended X;
        const char* Expected;
    };
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Case cases[] = {
        {{O::Fixed}, 2, 1, true, 3.5L, "U=+03.5 V"},
        {{O::Fixed}, 2, 1, false, 3.5L, "U= 03.5 V"},
        {{O::Fixed}, 3, 2, true, -12.5L, "U=-012.50 V"},
        {{O::Fixed, O::NoZero}, 3, 2, true, 12.5L, "U= +12.50 V"},
        {{O::Fixed, O::NoZero}, 3, 2, true, -12.5L, "U= -12.50 V"},
        {{O::Expo}, 4, 0, true, 12.5L, "U=+1.250E+01 V"},
        {{O::Float}, 4, 0, true, 12.5L, "U=+12.50 V"},
        {{O::Hexadecimal}, 4, 0, true, 255.0L, "U=00FF V"},
        {{O::Float}, 4, 0, true, nan, "U=? V"},
        {{O::Unformatted}, 0, 0, false, std::numeric_limits<Extended>::infinity(), "U=? V"},
    };
    for (const Case& c : cases) {
        TFormat format;
        format.Options = c.Options;
        format.VK = c.VK;
        format.NK = c.NK;
        format.PlusAnzeigen = c.Plus;
        format.Prefix = "U=";
        format.Suffix = " V";
        EXPECT_EQ(format.Formatiere(c.X), QString(c.Expected)) << c.Expected;
    }
}

// Only the first blank becomes '+', so "  7" keeps its second blank; a minus is left alone, and
// with Hexadecimal no '+' is added.
TEST_F(FormatsTest, FormatiereStringTurnsALeadingBlankIntoPlus)
{
    TFormat format;
    format.Prefix = "[";
    format.Suffix = "]";
    EXPECT_EQ(format.FormatiereString(" 7"), "[ 7]");
    format.PlusAnzeigen = true;
    EXPECT_EQ(format.FormatiereString(" 7"), "[+7]");
    EXPECT_EQ(format.FormatiereString("  7"), "[+ 7]");  // no NoZero variant here
    EXPECT_EQ(format.FormatiereString("-7"), "[-7]");
    format.Options = {O::Hexadecimal};
    EXPECT_EQ(format.FormatiereString(" 7"), "[ 7]");
}

TEST_F(FormatsTest, NewFormatsAndCopies)
{
    TFormat format;
    // A new format is Float with counts 3 and 2, no prefix, no suffix and no plus; the options
    // byte for Float alone is 0x04.
    EXPECT_EQ(format.Options, TFormatOptions{O::Float});
    EXPECT_EQ(format.Options.Byte(), 0x04);
    EXPECT_EQ(format.VK, 3);
    EXPECT_EQ(format.NK, 2);
    EXPECT_TRUE(format.Prefix.isEmpty() && format.Suffix.isEmpty());
    EXPECT_FALSE(format.PlusAnzeigen);
    TFormat other;
    other.Options = {O::Fixed, O::NoZero};
    other.VK = 5;
    other.NK = 1;
    other.Prefix = "a";
    other.Suffix = "b";
    other.PlusAnzeigen = true;
    // assign copies all six fields, so the two formats compare equal afterwards. Fixed together
    // with NoZero gives the byte 0x03.
    format.assign(other);
    EXPECT_EQ(format, other);
    EXPECT_EQ(format.Options.Byte(), 0x03);
}

// When two kinds are set, the name given is Fixed over Float, Exponential over Binary and
// Unformatted over Fixed. NoZero alone has no kind name in either language.
TEST_F(FormatsTest, KindNamesFollowTheLanguageAndTheLaterKindWins)
{
    const std::pair<TFormatOptions, const char*> cases[] = {
        {{O::Fixed, O::Float}, "Fest|Fixed"},
        {{O::Float}, "Fliesskomma|Float"},
        {{O::Hexadecimal}, "Hexadezimal|Hexadecimal"},
        {{O::Binary}, "Binär|Binary"},
        {{O::Expo, O::Binary}, "Exponentiell|Exponential"},
        {{O::Unformatted, O::Fixed}, "Unformatiert/$String|Unformated/$String"},
        {{O::NoZero}, "|"},
    };
    for (const auto& [options, names] : cases)
        for (uint8_t language : {0, 1}) {
            LanguageIndex = language;
            // section picks the German part for language 0 and the English part for language 1.
            EXPECT_EQ(FormatKindName(options), QString::fromUtf8(names).section('|', language, language)) << names;
        }
}

}  // namespace
