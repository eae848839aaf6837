#pragma once
// The colour schemes the board is drawn in, and the colour chooser with its
// custom colours kept in a file.
#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>

#include "platform/Color.h"

// 0 standard, 1 red, 2 green, 3 blue; any other number behaves as standard.
inline int32_t ColorSchemeNr = 0;
inline TColor ColorBord = 0x05CCEF;           // board substrate
inline TColor ColorBordDark = 0x04ADCB;       // its 3D edge, from the built-in substrate
inline TColor ColorBordLight = 0x06EBFF;
inline TColor ColorCopper = 0x027DD0;
inline TColor ColorCopperBW = 0xEAEAEA;       // copper in outline drawing
inline TColor ColorTest = 0xB2B200;           // continuity-test highlight
inline TColor ColorSelect = 0xFF00FF;
inline TColor ColorFreeAreas = 0xB2B200;
inline TColor ColorLibFont = 0x5D5D5D;
inline TColor ColorLibBackground = 0xCFF5FE;

// Sets ColorSchemeNr and every scheme colour from the scheme's file in
// Settings/, creating the file from the built-in colours when missing. When
// the file cannot be written, the failure is shown once and the built-in
// colours stay.
void LoadColorScheme(int32_t n);
// Writes the current colours to the scheme's file; throws when it cannot.
void SaveColorScheme(int32_t n);
// "Settings/scheme_....INI" in the data folder.
QString ColorSchemeFileName(int32_t n);
// Back to the built-in colours of the standard scheme (for tests).
void ResetColorScheme();

// Each channel scaled by (100 - percent) / 100, resp. (100 + percent) / 100.
TColor DarkenColor(TColor color, int32_t percent);
TColor LightenColor(TColor color, int32_t percent);

// The colour dialog's 16 custom colours, kept in Settings/Colors.dat of the
// colours folder; an empty slot is white.
constexpr int CustomColorCount = 16;
QString CustomColorsFileName();
QList<TColor> ReadCustomColors();
void WriteCustomColors(const QList<TColor>& colors);

// Opens the colour dialog preset to color with the stored custom colours;
// on OK stores the custom colours and returns true with the chosen colour.
bool ExecuteColorDialog(TColor& color);
// The chosen colour, or the given one when the user cancels.
TColor ChooseColorDlg(TColor color);
