/*
 * Turns a number into fixed-width text for the format kinds named by TFormatOptions: unformatted,
 * exponential, fixed, float, hexadecimal and binary. FormatNumber clamps the digit counts, picks
 * the first kind present in that order and hands the value to one text builder. The decimal kinds
 * reject non-finite values and get the locale's decimal separator. Text too wide for its field
 * becomes a row of '>'. TFormat adds an optional plus sign, a prefix and a suffix, and shows '?'
 * when formatting throws.
 */
#include "foundation/formats.h"

#include "foundation/Translator.h"
#include "platform/Exceptions.h"

#include <QtCore/QLocale>
#include <algorithm>
#include <cmath>
#include <utility>

using O = TFormatOption;

namespace {

QString Overflow(int count)
{
    // A negative count gives an empty string.
    return QString(std::max(count, 0), QLatin1Char('>'));
}

// The decimal kinds work on a double; anything beyond it cannot be shown.
void CheckDecimal(Extended x)
{
    if (!std::isfinite(double(x)))
        throw EConvertError(Translate(QStringLiteral("Ungültiger Wert")));
}

// x with the given decimals and "."; a value that rounds to zero has no sign.
QString FixedText(Extended x, int decimals)
{
    // Example: -0.001 with 2 decimals prints "-0.00"; no digit 1–9 follows, so the sign is
    // dropped.
    QString s = QString::number(double(x), 'f', decimals);
    if (s.startsWith(QLatin1Char('-')) &&
        std::none_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
        s.remove(0, 1);
    return s;
}

// Up to 15 significant digits, fixed point from 1E-5 up to 15 integer digits,
// else with an exponent ("1.5E-7", "1E20").
QString ShortestText(Extended x)
{
    if (x == 0)
        return QStringLiteral("0");
    // Scientific notation with 14 decimals yields 15 significant digits. The mantissa digits and
    // the exponent are split apart, and trailing zeros are trimmed before the layout is chosen.
    const QString e = QString::number(double(x), 'e', 14);
    const bool negative = e.startsWith(QLatin1Char('-'));
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    const int exponent = e.mid(ePos + 1).toInt();
    QString digits = e.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0)).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString text;
    // Examples: 1.5e-7 has exponent −7, giving "1.5E-7"; 0.00123 gives "0." plus two zeros plus
    // "123"; 1500 has digits "15" and exponent 3, padded to "1500"; 12.5 splits after two digits
    // into "12.5".
    if (exponent < -5 || exponent >= 15) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char('.') + digits.mid(1);
        text += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent < 0) {
        text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exponent + 1) {
        text = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        text = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString ExpoText(int VK, Extended x)
{
    // Shows VK significant digits, at least 2; non-negative values get a leading space so they
    // line up with negative ones.
    const QString s = QString::number(double(x), 'e', std::max(VK, 2) - 1).toUpper();
    return x >= 0 ? QLatin1Char(' ') + s : s;
}

// Right-aligned in VK + NK + 2 places (one less without decimals), the sign
// in front; leading zeros unless suppressed, then the sign before the digits.
QString FixedFormatText(bool noZero, int VK, int NK, Extended x)
{
    // Example: VK 3 and NK 2 give width 7. 1.5 becomes " 001.50", or "   1.50" with noZero, and
    // −1.5 becomes "-001.50"; 12345.6 is too wide and shows " >>>>>>".
    const int w = NK == 0 ? VK + 1 : VK + NK + 2;
    const QString s = FixedText(x, NK);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative && s.size() > w)
        return QLatin1Char('-') + Overflow(w - 1);
    // A positive value needs one place for the space in front, while a negative one already counts
    // its '-' in s.
    if (x > 0 && s.size() > w - 1)
        return QLatin1Char(' ') + Overflow(w - 1);
    if (noZero)
        return s.rightJustified(w);
    QString digits = (negative ? s.mid(1) : s).rightJustified(w - 1);
    digits.replace(QLatin1Char(' '), QLatin1Char('0'));
    return QLatin1Char(negative ? '-' : ' ') + digits;
}

// d significant digits, cut after the integer digits; the width stays d + 2.
QString FloatFormatText(int VK, Extended x)
{
    const int d = std::max(VK, 2);
    // Formats with d decimals and then cuts rather than rounds. With VK 4, 12.3456 keeps two
    // integer and two decimal digits, " 12.34"; 1234.5 keeps no decimals and gets a trailing
    // space, " 1234 ", still d + 2 wide.
    const QString s = FixedText(x, d);
    const bool negative = s.startsWith(QLatin1Char('-'));
    const QString sign = negative ? QStringLiteral("-") : QStringLiteral(" ");
    const QString a = negative ? s.mid(1) : s;
    const int intDigits = int(a.indexOf(QLatin1Char('.')));
    // More integer digits than d, or a magnitude above 1E12, shows d + 1 '>' after the sign.
    if (intDigits > d || std::fabs(x) > 1E12L)
        return sign + Overflow(d + 1);
    const int decimals = d - intDigits;
    if (decimals == 0)
        return sign + a.left(intDigits) + QLatin1Char(' ');
    return sign + a.left(intDigits) + QLatin1Char('.') + a.mid(intDigits + 1, decimals);
}

QString HexText(int VK, Extended x)
{
    // Only 0 to 2³²−1 fit, and any fraction is cut off. Example: with VK 2, 255 shows as "FF" but
    // 256 as ">>".
    if (!(x >= 0 && x <= 4294967295.0L))
        return Overflow(VK);
    const QString hex = QString::number(uint32_t(x), 16).toUpper().rightJustified(VK, QLatin1Char('0'));
    return hex.size() > VK ? Overflow(VK) : hex;
}

QString BinaryText(int VK, Extended x)
{
    // VK bits hold at most 2^VK − 1: with VK 4, 15 is "1111" and 16 is ">>>>". Negative values and
    // NaN also overflow.
    if (!(x >= 0) || std::trunc(x) > std::ldexp(1.0L, VK) - 1)
        return Overflow(VK);
    return QString::number(uint64_t(std::trunc(x)), 2).rightJustified(VK, QLatin1Char('0')).right(VK);
}

Extended TinyAsZero(Extended x)
{
    // Magnitudes below 1E-99 print as zero in the fixed and float kinds.
    return std::fabs(x) < 1E-99L ? 0 : x;
}

}  // namespace

bool HasSignedKind(TFormatOptions options)
{
    return options.Contains(O::Fixed) || options.Contains(O::Float) || options.Contains(O::Expo);
}

QString FormatNumber(TFormatOptions options, int32_t VK, int32_t NK, Extended x)
{
    VK = std::clamp(VK, 0, MaxFormatDigits);
    NK = std::clamp(NK, 0, MaxFormatDigits);
    // -0 compares equal to 0, so this assignment replaces it with +0.
    if (x == 0)
        x = 0;  // no negative zero
    // Kinds are tested in this order, so when several options are set the first one here decides;
    // with no kind set the text is empty.
    if (options.Contains(O::Unformatted)) {
        CheckDecimal(x);
        return LocalizeDecimalSeparator(ShortestText(x));
    }
    if (options.Contains(O::Expo)) {
        CheckDecimal(x);
        return LocalizeDecimalSeparator(ExpoText(VK, x));
    }
    if (options.Contains(O::Fixed)) {
        CheckDecimal(x);
        return LocalizeDecimalSeparator(FixedFormatText(options.Contains(O::NoZero), VK, NK, TinyAsZero(x)));
    }
    if (options.Contains(O::Float)) {
        CheckDecimal(x);
        return LocalizeDecimalSeparator(FloatFormatText(VK, TinyAsZero(x)));
    }
    // Hexadecimal and binary text has no decimal separator to localize and skips CheckDecimal.
    if (options.Contains(O::Hexadecimal))
        return HexText(VK, x);
    if (options.Contains(O::Binary))
        return BinaryText(VK, x);
    return {};
}

QString FormatKindName(TFormatOptions options)
{
    // A later kind wins.
    static const std::pair<O, const char*> names[] = {
        {O::Float, "Fliesskomma"}, {O::Fixed, "Fest"},         {O::Hexadecimal, "Hexadezimal"},
        {O::Binary, "Binär"},      {O::Expo, "Exponentiell"},
    };
    QString name;
    for (const auto& [option, key] : names)
        if (options.Contains(option))
            name = Translate(QString::fromUtf8(key));
    // Unformatted replaces any kind name found above.
    if (options.Contains(O::Unformatted))
        name = Translate(QStringLiteral("Unformatiert")) + QStringLiteral("/$String");
    return name;
}

QString LocalizeDecimalSeparator(const QString& text)
{
    const QString separator = QLocale().decimalPoint();
    if (separator.isEmpty())
        return text;
    // Both '.' and ',' become the locale's separator, so text that already uses a comma is
    // converted too.
    return QString(text).replace(QLatin1Char('.'), separator).replace(QLatin1Char(','), separator);
}

// ---- TFormat ----------------------------------------------------------------

QString TFormat::WithPlus(QString text, bool noZero) const
{
    // Only non-negative text of a signed kind starts with a space. That space, or the last padding
    // space before the digits when noZero is set, becomes '+': " 001.50" becomes "+001.50", and "
    // 1.50" becomes "  +1.50". Text that is all spaces is left unchanged.
    if (!PlusAnzeigen || !HasSignedKind(Options) || !text.startsWith(QLatin1Char(' ')))
        return text;
    if (!noZero) {
        text[0] = QLatin1Char('+');
        return text;
    }
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (i < text.size() && text[i] != QLatin1Char('-'))
        text[i - 1] = QLatin1Char('+');
    return text;
}

QString TFormat::Formatiere(Extended value) const
{
    QString text;
    try {
        // Any std::exception thrown while formatting shows as '?' between the prefix and the
        // suffix.
        text = WithPlus(FormatNumber(Options, VK, NK, value), Options.Contains(O::NoZero));
    } catch (const std::exception&) {
        text = QStringLiteral("?");
    }
    return Prefix + text + Suffix;
}

QString TFormat::FormatiereString(const QString& text) const
{
    // Text is passed with noZero false, so when the plus applies, a leading space becomes '+'.
    return Prefix + WithPlus(text, false) + Suffix;
}
