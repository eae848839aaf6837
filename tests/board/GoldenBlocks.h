#pragma once
// Board blocks as the value table and the block table spell them out, for
// comparing what the writer makes byte by byte.
#include "support/TestSupport.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>

// An integer in the smallest of the three widths.
inline QByteArray Int(int32_t v)
{
    QByteArray b;
    const int width = v >= -128 && v <= 127 ? 1 : v >= -32768 && v <= 32767 ? 2 : 4;
    b += char(width == 1 ? 0x02 : width == 2 ? 0x03 : 0x04);
    for (int i = 0; i < width; ++i)
        b += char(uint32_t(v) >> (8 * i));
    return b;
}

inline QByteArray Str(const char* ascii) { return QByteArray(1, 0x06) + char(qstrlen(ascii)) + ascii; }

inline const QByteArray Zero = Hex("05 00 00 00 00 00 00 00 00 00 00");
inline const QByteArray One = Hex("05 00 00 00 00 00 00 00 80 FF 3F");
inline const QByteArray Pitch = Hex("05 5C 8F C2 F5 28 5C 8F A2 00 40");   // 2.54
inline const QByteArray Tenth = Hex("05 CD CC CC CC CC CC CC CC FB 3F");   // 0.1
inline const QByteArray Inch = Hex("05 7D 3F 35 5E BA 49 0C 82 FD 3F");    // 0.254
inline const QByteArray EmptyWide = Hex("12 00 00 00 00");

inline QByteArray Header(const QByteArray& name = {}, const char* version = "4,07")
{
    QByteArray h(41, '\0');
    h[0] = char(name.size());
    h.replace(1, name.size(), name);
    h.replace(37, 4, version);
    return h;
}

// A new view record; print view i is off-centre and shifted by -1000 i.
inline QByteArray View(int i)
{
    QByteArray b = Hex("08 08 09 09 08 08 08") + One + Int(0) + Int(0) + Int(1) + Int(1) + Zero + Zero;
    b += Hex("09 09 09 09 09 09 09") + (i == 0 ? Hex("09") : Hex("08")) + Hex("09 09");
    return b + One + Int(-1000 * i) + Int(-1000 * i) + Int(2) + Hex("09");
}

// The empty extra-field holder: a component group without members.
inline QByteArray Holder(const char* description)
{
    QByteArray b = Int(8) + Int(0) + Hex("00 00 00 00 00 00 00 00 08 08") + Int(-1);
    b += Hex("08 08 08") + Int(0) + Zero + Hex("08");
    for (int i = 0; i < 6; ++i)
        b += Int(0);
    b += EmptyWide + Int(0);
    return b + Int(-1) + EmptyWide + EmptyWide + Str(description) + Int(0) + Hex("09 09");
}

// The notes of a board nobody wrote notes for: an empty rich text.
inline const QByteArray EmptyNotes = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031"
                                     "{\\fonttbl{\\f0\\fnil\\fcharset0 Segoe UI;}}\r\n"
                                     "\\viewkind4\\uc1\\pard\\f0\\fs20 \\par\r\n}\r\n";

// A new board's block under the board's name (the header name stays empty).
inline QByteArray NewBlock(const char* klasse, bool notes, const char* name = "New board")
{
    QByteArray b = Header() + Str(name) + Int(0) + Int(21) + Int(16000) + Int(10000) + Int(0) + Int(0);
    b += Holder(qPrintable(QString("Extrafelder von ") + klasse)) + Pitch + View(0);
    for (int i = 0; i < 10; ++i)
        b += View(i);
    b += Int(1) + Hex("08 09 08 09") + Int(1) + Tenth + Inch;
    b += Hex("00 00 00 00 7F 00 00 00 00 00 00 00 00 00 00 00");
    if (notes)
        b += Int(int32_t(EmptyNotes.size())) + EmptyNotes;
    return b;
}

inline QByteArray NewBoardWithLayer(bool notes, const char* name = "New board")
{
    return NewBlock("TPlatine", notes, name) + NewBlock("TBoard", notes);
}
