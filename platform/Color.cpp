#include "platform/Color.h"

namespace {
// Fixed RGB values for the system colours: a light desktop theme.
constexpr TColor SystemColors[25] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000,
    0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000,
    0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF};
}

TColor ColorToRGB(TColor c)
{
    if ((c & clSystemColor) == clSystemColor) {
        const int index = c & 0xFF;
        return index < 25 ? SystemColors[index] : clBlack;
    }
    return c & 0xFFFFFF;
}

QColor ToQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }
