#include "platform/Color.h"

#include <array>

namespace {
// Fixed values for the system colours (indices 0 to 30): the default light
// desktop theme, so drawings do not depend on the user's theme.
constexpr std::array<TColor, 31> SystemColors = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000,
    0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000,
    0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800,
    0xF0F0F0};
} // namespace

TColor ColorToRGB(TColor c)
{
    if (c >= 0)
        return c;
    const size_t index = size_t(c & 0xFF);
    return index < SystemColors.size() ? SystemColors[index] : clBlack;
}

QColor ToQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }
