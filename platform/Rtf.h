#pragma once
// Rich text between RTF bytes and QTextDocument, which has no RTF of its
// own. The reader takes what notes and lists use: font table and fonts,
// sizes, bold, italic, underline, strike-out, colour table and colours,
// paragraphs, alignment, tabs, line breaks, bullets, \uN and \'hh in
// Windows-1252. Groups it does not know are skipped; no input makes it fail.
// The writer produces the same subset in the form a Windows rich-text
// control writes.
#include <QtCore/QByteArray>
#include <QtCore/QChar>

class QTextDocument;

// Bytes that begin as an RTF document ("{\rtf").
bool IsRtf(const QByteArray& bytes);
// Replaces the document's content with the text the bytes hold: RTF, or
// else plain text (UTF-8 when valid, else Windows-1252).
void RtfToDocument(const QByteArray& bytes, QTextDocument& doc);
// The document as RTF. Text without a font or size of its own is written
// in the document's default font.
QByteArray DocumentToRtf(const QTextDocument& doc);
// The RTF of an empty document in the font the notes start with.
QByteArray EmptyRtf();

// Windows-1252: the character of a byte, and the byte of a character
// (-1 when the code page has none).
QChar Cp1252ToUnicode(unsigned char b);
int UnicodeToCp1252(QChar c);
