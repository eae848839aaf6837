/*
 * Turns typed byte strings into bytes. ParseByteString walks the text, copies each quoted run as
 * it stands, and reads each blank-separated token as one byte: through HexToWord when the token
 * starts with "$", else through DecToWord. AnsiBytes and AnsiText convert between QString and the
 * 8-bit code page, and fall back to Latin-1 when no codec for it is available. HexPreview shows
 * bytes as blank-separated hexadecimal pairs.
 */
#include "foundation/Hex_Fkt.h"

#include "platform/Types.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

namespace {
constexpr int MaxHexDigits = 4;
constexpr int MaxDecDigits = 255;
constexpr char Blank = ' ', Quote = '"';
const char* const AnsiCodePage = "windows-1252";

// The end of the token starting at i: the next blank or the end.
qsizetype TokenEnd(const QByteArray& text, qsizetype i)
{
    const qsizetype blank = text.indexOf(Blank, i);
    return blank < 0 ? text.size() : blank;
}
}  // namespace

uint16_t HexToWord(const QByteArray& text)
{
    uint16_t value = 0;
    int digits = 0;
    for (char c : text) {
        // Characters for which HexDigit gives a negative value are skipped and never end the
        // number.
        const int d = HexDigit(static_cast<unsigned char>(c));
        if (d < 0)
            continue;
        value = uint16_t(value * 16 + d);
        // Only four digits count, so "$12345" reads as 0x1234.
        if (++digits == MaxHexDigits)
            break;
    }
    return value;
}

uint16_t DecToWord(const QByteArray& text)
{
    uint32_t value = 0;
    int digits = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        value = value * 10 + uint32_t(c - '0');
        // The value is checked after each digit, so a number past 65535 gives 0 instead of
        // wrapping: "70000" returns 0.
        if (value > 0xFFFF)
            return 0;
        if (++digits == MaxDecDigits)
            break;
    }
    return uint16_t(value);
}

int ParseByteString(const QByteArray& text, QByteArray& buffer)
{
    buffer.clear();
    qsizetype i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == Blank) {
            ++i;
        } else if (c == Quote) {
            qsizetype close = text.indexOf(Quote, i + 1);
            if (close < 0)
                close = text.size();
            // An unclosed quote takes the rest of the text; close then equals the size, so i moves
            // past the end and the loop stops.
            buffer += text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const qsizetype end = TokenEnd(text, i);
            const QByteArray token = text.mid(i, end - i);
            const uint16_t word = c == '$' ? HexToWord(token) : DecToWord(token);
            // Only the low byte is kept: "$1FF" gives 0xFF and "256" gives 0.
            buffer += char(word & 0xFF);
            i = end;
        }
    }
    return int(buffer.size());
}

QByteArray AnsiBytes(const QString& text)
{
    QStringEncoder encoder(AnsiCodePage);
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

QString AnsiText(const QByteArray& bytes)
{
    QStringDecoder decoder(AnsiCodePage);
    return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromLatin1(bytes);
}

QString HexPreview(const QByteArray& bytes)
{
    QString line;
    for (char b : bytes)
        line += QLatin1Char(' ') + QString::number(uint8_t(b), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return line;
}
