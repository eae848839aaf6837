// Colour schemes, their files, and the colour chooser's custom colours.
#include "foundation/ColorDefs.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>

#include "foundation/Publics.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"
#include "platform/Types.h"

namespace {

// The stored colours in file order. Copper is stored twice and read back
// twice, so the "CopperBW" section wins.
struct SchemeSection {
    // Both the INI section written and read, and the section passed to readSchemeColor.
    const char* Name;
    // The global colour that loading overwrites and saving reads; two entries may share one.
    TColor* Color;
};
const SchemeSection SchemeSections[] = {
    {"Bord", &ColorBord},       {"Copper", &ColorCopper},           {"CopperBW", &ColorCopper},
    {"Test", &ColorTest},       {"Select", &ColorSelect},           {"UnusedAreas", &ColorFreeAreas},
    {"LibFont", &ColorLibFont}, {"LibBackground", &ColorLibBackground},
};

// A key missing from a section reads as 127, so a section with no keys gives mid grey.
constexpr int MissingComponent = 127;

// Any n outside 1..3 takes the default board and copper colours. The dark and light board shades
// are derived here only, at 85 and 115 percent: a channel of 192 becomes 163 and 221.
void setBuiltInColors(int32_t n)
{
    ColorTest = 0xB2B200;
    ColorFreeAreas = 0xB2B200;
    ColorSelect = 0xFF00FF;
    ColorCopperBW = 0xEAEAEA;
    ColorLibBackground = 0xCFF5FE;
    ColorLibFont = 0x5D5D5D;
    switch (n) {
    case 1: ColorBord = 0x0000C0; ColorCopper = 0xF6F6F6; break;
    case 2: ColorBord = 0x008000; ColorCopper = 0xF6F6F6; break;
    case 3: ColorBord = 0xAC763B; ColorCopper = 0xF6F6F6; break;
    default: ColorBord = 0x05CCEF; ColorCopper = 0x027DD0; break;
    }
    ColorBordDark = DarkenColor(ColorBord, 15);
    ColorBordLight = LightenColor(ColorBord, 15);
}

TColor readSchemeColor(TIniFile& ini, const QString& section)
{
    // A hand-edited value outside 0..255 wraps into its byte.
    auto component = [&](const char* key) { return ini.ReadInteger(section, key, MissingComponent) & 0xFF; };
    return RGBColor(component("r_value"), component("g_value"), component("b_value"));
}

// Throws before touching any colour if the path is not a readable file; otherwise assigns every
// table entry in order.
void readColorScheme(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable())
        throw EFOpenError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fileName));
    TIniFile ini(fileName);
    for (const SchemeSection& s : SchemeSections)
        *s.Color = readSchemeColor(ini, s.Name);
}

int scaleChannel(int channel, int32_t factorPercent)
{
    // For example, 200 at 115 percent gives 230, and 240 gives 276, clamped to 255.
    return std::clamp(Round(Extended(factorPercent) * channel / 100), 0, 255);
}

TColor scaleColor(TColor color, int32_t factorPercent)
{
    return RGBColor(scaleChannel(GetRValue(color), factorPercent), scaleChannel(GetGValue(color), factorPercent),
                    scaleChannel(GetBValue(color), factorPercent));
}

// Index 0 gives "ColorA", index 1 "ColorB", and so on.
QString customColorKey(int i) { return QStringLiteral("Color") + QChar('A' + i); }

}  // namespace

QString ColorSchemeFileName(int32_t n)
{
    static const char* const names[] = {"scheme_default.INI", "scheme_red.INI", "scheme_green.INI",
                                        "scheme_blue.INI"};
    // An n outside 1..3 falls back to the default file name.
    return DataFolder + "Settings/" + names[n >= 1 && n <= 3 ? n : 0];
}

// Copper is written under both of its sections with the same value. A failed write throws
// EFCreateError naming the file and the error.
void SaveColorScheme(int32_t n)
{
    TIniFile ini(ColorSchemeFileName(n));
    for (const SchemeSection& s : SchemeSections) {
        ini.WriteInteger(s.Name, "r_value", GetRValue(*s.Color));
        ini.WriteInteger(s.Name, "g_value", GetGValue(*s.Color));
        ini.WriteInteger(s.Name, "b_value", GetBValue(*s.Color));
    }
    if (!ini.UpdateFile())
        throw EFCreateError(FileWriteErrorText(ini.FileName(), ini.LastWriteError()));
}

void LoadColorScheme(int32_t n)
{
    ColorSchemeNr = n;
    // The built-in colours go in first so that a file created below holds them.
    setBuiltInColors(n);
    const QString fileName = ColorSchemeFileName(n);
    try {
        if (!QFileInfo::exists(fileName))
            SaveColorScheme(n);
        readColorScheme(fileName);
    } catch (const std::exception&) {
        try {
            SaveColorScheme(n);
        } catch (const std::exception& e) {
            // Start-up goes on with the built-in colours.
            setBuiltInColors(n);
            TApplication::ShowException(e);
        }
    }
}

void ResetColorScheme()
{
    ColorSchemeNr = 0;
    setBuiltInColors(0);
}

TColor DarkenColor(TColor color, int32_t percent) { return scaleColor(color, 100 - percent); }
TColor LightenColor(TColor color, int32_t percent) { return scaleColor(color, 100 + percent); }

QString CustomColorsFileName() { return ColorsFolder + "Settings/Colors.dat"; }

QList<TColor> ReadCustomColors()
{
    // Every slot starts white, and an unopenable file leaves all of them white.
    QList<TColor> colors(CustomColorCount, clWhite);
    QFile file(CustomColorsFileName());
    if (!file.open(QIODevice::ReadOnly))
        return colors;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 0; i < CustomColorCount; ++i) {
        // Keys match without regard to case, so "colora=ff8000" gives slot 0 the colour 0xFF8000.
        const QByteArray key = customColorKey(i).toLatin1() + '=';
        for (const QByteArray& raw : lines) {
            const QByteArray line = raw.trimmed();
            if (!line.toLower().startsWith(key.toLower()))
                continue;
            bool ok = false;
            const uint value = line.mid(key.size()).toUInt(&ok, 16);
            if (ok && value <= 0xFFFFFF)
                colors[i] = TColor(value);
            // The first line with the key decides even when its value does not parse or exceeds
            // 0xFFFFFF, leaving that slot white.
            break;
        }
    }
    return colors;
}

void WriteCustomColors(const QList<TColor>& colors)
{
    QByteArray text;
    for (int i = 0; i < CustomColorCount; ++i) {
        const TColor c = i < colors.size() ? colors[i] : clWhite;
        // Always six upper-case hex digits: 0xFF is written as "0000FF".
        const QByteArray hex = QByteArray::number(c & 0xFFFFFF, 16).toUpper().rightJustified(6, '0');
        text += customColorKey(i).toLatin1() + '=' + hex + "\r\n";
    }
    SaveFileSafely(CustomColorsFileName(), text);
}

// Returns false on cancel with color and the file untouched; on accept the new colour stands even
// when saving the custom colours fails.
bool ExecuteColorDialog(TColor& color)
{
    QList<TColor> custom = ReadCustomColors();
    TColor chosen = color;
    if (!seams().ChooseColor(chosen, custom))
        return false;
    color = chosen;
    try {
        WriteCustomColors(custom);
    } catch (const std::exception& e) {
        TApplication::ShowException(e);
    }
    return true;
}

// Hands back the given colour when the dialog is cancelled.
TColor ChooseColorDlg(TColor color)
{
    ExecuteColorDialog(color);
    return color;
}
