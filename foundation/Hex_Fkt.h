#pragma once
// Typed byte strings: quoted text, "$" hexadecimal and decimal byte values
// separated by blanks, turned into bytes.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>

// The first four hexadecimal digits of the text; 0 when there are none.
uint16_t HexToWord(const QByteArray& text);
// The decimal digits of the text (at most 255); 0 when there are none or
// the number exceeds 65535.
uint16_t DecToWord(const QByteArray& text);
// Fills buffer with the bytes the text stands for (a zero byte follows
// them, as in every QByteArray) and returns how many there are.
int ParseByteString(const QByteArray& text, QByteArray& buffer);

// The system's 8-bit code page (Windows-1252) and back.
QByteArray AnsiBytes(const QString& text);
QString AnsiText(const QByteArray& bytes);
// A blank and two upper-case hexadecimal digits per byte.
QString HexPreview(const QByteArray& bytes);
