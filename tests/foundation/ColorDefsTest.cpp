// Colour schemes, their files, and the colour chooser's custom colours.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cerrno>
#include <cstring>

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/IniFile.h"
#include "platform/KnownFolders.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"

namespace {

// Bundles the ten colour globals a scheme sets, so a whole scheme can be checked in one
// comparison; the defaulted == compares every member in declaration order.
struct SchemeColors {
    TColor Bord, Dark, Light, Copper, CopperBW, Test, Select, FreeAreas, LibFont, LibBackground;
    friend bool operator==(const SchemeColors&, const SchemeColors&) = default;
};

// Snapshots the globals at the moment of the call, so take it after LoadColorScheme or after
// assigning colours, not before.
SchemeColors Current()
{
    return {ColorBord,      ColorBordDark, ColorBordLight,  ColorCopper,  ColorCopperBW,
            ColorTest,      ColorSelect,   ColorFreeAreas,  ColorLibFont, ColorLibBackground};
}

// In every built-in case only the substrate, its two shades and copper differ. CopperBW, Test,
// Select, FreeAreas, LibFont and LibBackground are the same in all four, and CopperBW is not taken
// from copper.
SchemeColors BuiltIn(TColor bord, TColor dark, TColor light, TColor copper)
{
    return {bord, dark, light, copper, 0xEAEAEA, 0xB2B200, 0xFF00FF, 0xB2B200, 0x5D5D5D, 0xCFF5FE};
}

// A file that cannot be opened yields an empty array, so a missing file compares equal to empty
// content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open is reported and returns from this helper only, so the calling test goes on and
// fails at its own checks.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ColorDefsTest : public ::testing::Test {
protected:
    // Globals and the scheme are reset before anything else so each test starts from the built-in
    // state. The message box seam records each text and answers IDOK, so tests count messages
    // instead of showing a box.
    void SetUp() override
    {
        resetGlobals();
        ResetColorScheme();
        LanguageIndex = 0;
        seams().MessageBox = [this](const QString& text, const QString&, unsigned) {
            Messages << text;
            return IDOK;
        };
        InitFolders();
    }
    // Resets globals, scheme and seams again so colours or fakes changed by one test do not reach
    // the next.
    void TearDown() override
    {
        resetGlobals();
        ResetColorScheme();
        resetSeams();
    }
    // Constructed before SetUp runs, so the temporary home exists when InitFolders sets up the
    // folders.
    TempHome Home;
    QStringList Messages;
};

TEST_F(ColorDefsTest, MissingSchemeFilesAreCreatedWithTheBuiltInColours)
{
    struct Case {
        int32_t Nr;
        const char* File;
        SchemeColors Colors;
    };
    const Case cases[] = {
        {0, "scheme_default.INI", BuiltIn(0x05CCEF, 0x04ADCB, 0x06EBFF, 0x027DD0)},
        {1, "scheme_red.INI", BuiltIn(0x0000C0, 0x0000A3, 0x0000DD, 0xF6F6F6)},
        {2, "scheme_green.INI", BuiltIn(0x008000, 0x006D00, 0x009300, 0xF6F6F6)},
        {3, "scheme_blue.INI", BuiltIn(0xAC763B, 0x926432, 0xC68844, 0xF6F6F6)},
    };
    // Each case starts with its file absent, so the load itself must write it and then give back
    // the built-in colours.
    for (const auto& c : cases) {
        const QString file = DataFolder + "Settings/" + c.File;
        ASSERT_FALSE(QFile::exists(file));
        LoadColorScheme(c.Nr);
        EXPECT_EQ(ColorSchemeNr, c.Nr);
        EXPECT_TRUE(QFile::exists(file)) << c.File;
        EXPECT_TRUE(Current() == c.Colors) << c.File;
    }
    // Any other number is the standard scheme under its own number.
    LoadColorScheme(7);
    EXPECT_EQ(ColorSchemeNr, 7);
    // Number 7 uses the same file as scheme 0, and 97 shows it also has the default colours while
    // ColorSchemeNr keeps the 7.
    EXPECT_EQ(ColorSchemeFileName(7), ColorSchemeFileName(0));
    EXPECT_TRUE(Current() == cases[0].Colors);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ColorDefsTest, TheGreenSchemeFileHoldsTheSectionsInOrder)
{
    // With no file present the load writes scheme_green.INI, which is then read directly to check
    // its layout rather than through the loader.
    LoadColorScheme(2);
    TIniFile ini(DataFolder + "Settings/scheme_green.INI");
    QStringList sections;
    ini.ReadSections(sections);
    // FreeAreas is stored under the section name "UnusedAreas". The two substrate shades have no
    // section of their own.
    EXPECT_EQ(sections, QStringList({"Bord", "Copper", "CopperBW", "Test", "Select", "UnusedAreas", "LibFont",
                                     "LibBackground"}));
    struct Rgb {
        const char* Section;
        int R, G, B;
    };
    // Each section holds decimal red, green and blue, with red from the lowest byte of TColor. For
    // example Test 0xB2B200 gives r=0, g=178, b=178, and LibBackground 0xCFF5FE gives 254, 245,
    // 207. The default -1 makes a missing key fail the comparison.
    for (const Rgb e : {Rgb{"Bord", 0, 128, 0}, Rgb{"Copper", 246, 246, 246}, Rgb{"CopperBW", 246, 246, 246},
                        Rgb{"Test", 0, 178, 178}, Rgb{"Select", 255, 0, 255}, Rgb{"UnusedAreas", 0, 178, 178},
                        Rgb{"LibFont", 93, 93, 93}, Rgb{"LibBackground", 254, 245, 207}}) {
        EXPECT_EQ(ini.ReadInteger(e.Section, "r_value", -1), e.R) << e.Section;
        EXPECT_EQ(ini.ReadInteger(e.Section, "g_value", -1), e.G) << e.Section;
        EXPECT_EQ(ini.ReadInteger(e.Section, "b_value", -1), e.B) << e.Section;
    }
}

TEST_F(ColorDefsTest, EachSchemeWrittenAndReadBackGivesTheSameColours)
{
    // For each built-in scheme: load (which writes the file if needed), override colours, save,
    // reset, and reload from the file just written.
    for (int32_t nr = 0; nr < 4; ++nr) {
        LoadColorScheme(nr);
        const SchemeColors builtIn = Current();
        // Adding nr gives each scheme file its own substrate colour, so a load that read the wrong
        // file would show up.
        ColorBord = 0x010203 + nr;
        ColorCopper = 0x102030;
        ColorTest = 0x405060;
        ColorSelect = 0x708090;
        ColorFreeAreas = 0xA0B0C0;
        ColorLibFont = 0xD0E0F0;
        ColorLibBackground = 0x0F0E0D;
        const SchemeColors written = Current();
        SaveColorScheme(nr);
        // Resetting between save and load makes sure the reload really comes from the file and not
        // from colours still in the globals.
        ResetColorScheme();
        LoadColorScheme(nr);
        SchemeColors expected = written;
        expected.Dark = builtIn.Dark;  // the shades follow the built-in substrate
        expected.Light = builtIn.Light;
        EXPECT_TRUE(Current() == expected) << nr;
    }
}

TEST_F(ColorDefsTest, HandEditedFilesLoad)
{
    // Odd case, blank lines, mixed line ends, CopperBW differing from Copper,
    // values outside a byte, and a missing section.
    WriteFile(ColorSchemeFileName(0), "\r\n[bord]\r\n\r\nR_VALUE=1\nG_Value=2\r\nb_value=3\r\n\n"
                                      "[COPPER]\nr_value=9\ng_value=9\nb_value=9\n"
                                      "[copperbw]\nr_value=300\ng_value=-1\nb_value=0\n"
                                      "[Test]\nr_value=4\n");
    // Section and key names match in any case. Bord r=1, g=2, b=3 gives 0x030201. ColorCopper
    // takes the [copperbw] values, not [COPPER]'s 9s: 300 keeps its low byte 0x2C, -1 becomes 0xFF
    // and 0 stays 0. Any missing key, or a missing section, reads as 127 (0x7F).
    LoadColorScheme(0);
    EXPECT_EQ(ColorBord, 0x030201);
    // The shades keep the built-in default values even though the file changed Bord.
    EXPECT_EQ(ColorBordDark, 0x04ADCB);
    EXPECT_EQ(ColorBordLight, 0x06EBFF);
    EXPECT_EQ(ColorCopper, 0x00FF2C);  // 300 and -1 wrap into their byte
    // [Test] only sets red=4, so green and blue fall back to 0x7F.
    EXPECT_EQ(ColorTest, 0x7F7F04);
    EXPECT_EQ(ColorSelect, 0x7F7F7F);
    EXPECT_EQ(ColorLibBackground, 0x7F7F7F);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ColorDefsTest, AnUnwritableSettingsFolderKeepsTheBuiltInColours)
{
    // A plain file named "blocker" makes any folder below it impossible to create, so writing the
    // scheme file fails.
    WriteFile(Home.File("blocker"), "a file, not a folder");
    DataFolder = Home.File("blocker/DE/");
    LoadColorScheme(2);
    EXPECT_EQ(ColorSchemeNr, 2);
    EXPECT_TRUE(Current() == BuiltIn(0x008000, 0x006D00, 0x009300, 0xF6F6F6));
    // The failure gives exactly one message, and the colours stay the built-in green ones.
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(ColorDefsTest, FirstStartInAnEmptyHomeCreatesEverything)
{
    const QString root = Home.File("fresh/Perfwright40");
    // Points application data at a folder that does not exist yet, and runs InitFolders again so
    // the folder paths are derived from it.
    SetKnownFolderOverride(KnownFolder::AppData, root);
    InitFolders();
    for (int32_t nr = 0; nr < 4; ++nr)
        LoadColorScheme(nr);
    for (const char* name : {"scheme_default.INI", "scheme_red.INI", "scheme_green.INI", "scheme_blue.INI"})
        EXPECT_TRUE(QFile::exists(root + "/DE/Settings/" + name)) << name;
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ColorDefsTest, DarkenAndLightenRoundAndClamp)
{
    struct Case {
        TColor In;
        int32_t Percent;
        TColor Dark, Light;
    };
    // The cases show halves rounding to the even neighbour, and results clamped to 0..255. For
    // 0x05CCEF at 15%, red 239 darkens to 239*0.85=203.15, which gives 203 (CB); lightened it
    // becomes 274.85, which clamps to FF. At 200% the darkening factor is negative and clamps to
    // 0, while lightening triples each byte: 0x30 becomes 0x90.
    const Case cases[] = {
        {0x05CCEF, 15, 0x04ADCB, 0x06EBFF},
        {0x1E0A00, 15, 0x1A0800, 0x220C00},  // 25.5 -> 26, 8.5 -> 8, 11.5 -> 12, 34.5 -> 34
        {0xFFFFFF, 50, 0x808080, 0xFFFFFF},  // 127.5 -> 128, clamped at 255
        {0x102030, 200, 0x000000, 0x306090},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DarkenColor(c.In, c.Percent), c.Dark) << std::hex << c.In;
        EXPECT_EQ(LightenColor(c.In, c.Percent), c.Light) << std::hex << c.In;
    }
}

TEST_F(ColorDefsTest, CustomColoursFileBytes)
{
    // Entries 0, 1 and 15 differ from white, so the first, second and last lines can be told
    // apart.
    QList<TColor> colors(CustomColorCount, clWhite);
    colors[0] = 0x0000FF;
    colors[1] = 0xABCDEF;
    colors[15] = 0x000001;
    WriteCustomColors(colors);
    // One line per entry in index order, with keys ColorA to ColorP. The value is six uppercase
    // hex digits of the TColor value as it stands, and each line ends in CRLF.
    QByteArray expected = "ColorA=0000FF\r\nColorB=ABCDEF\r\n";
    for (char letter = 'C'; letter <= 'O'; ++letter)
        expected += QByteArray("Color") + letter + "=FFFFFF\r\n";
    expected += "ColorP=000001\r\n";
    EXPECT_EQ(ReadAll(CustomColorsFileName()), expected);
    EXPECT_EQ(ReadCustomColors(), colors);

    // Written elsewhere or by hand: any case, LF lines, junk and gaps.
    WriteFile(CustomColorsFileName(), "colorb=00ff00\nColorA=zz\nColorC=FFFFFFFF\nnoise\nColorP=123456\n");
    // Reading accepts any key case, lower-case hex and LF endings. "zz", the eight-digit value and
    // the "noise" line leave their entries white, and entries with no line stay white too.
    QList<TColor> read(CustomColorCount, clWhite);
    read[1] = 0x00FF00;
    read[15] = 0x123456;
    EXPECT_EQ(ReadCustomColors(), read);
}

TEST_F(ColorDefsTest, ChooserKeepsItsCustomColours)
{
    QList<QList<TColor>> offered;
    bool confirm = false;
    // The fake chooser records the custom list it is offered, picks 0x123456, edits slot 3, and
    // reports OK or Cancel according to confirm.
    seams().ChooseColor = [&](TColor& color, QList<TColor>& custom) {
        offered << custom;
        color = 0x123456;
        custom[3] = 0x00AA00;
        return confirm;
    };
    // No file yet: empty custom colours; cancelling keeps the colour and writes nothing.
    EXPECT_EQ(ChooseColorDlg(0x0000FF), 0x0000FF);
    ASSERT_EQ(offered.size(), 1);
    // With no file yet, all custom entries are offered as white.
    EXPECT_EQ(offered[0], QList<TColor>(CustomColorCount, clWhite));
    EXPECT_FALSE(QFile::exists(CustomColorsFileName()));

    confirm = true;
    // Confirming returns the chosen colour and writes the custom list, including the edited slot
    // 3, to the file.
    EXPECT_EQ(ChooseColorDlg(0x0000FF), 0x123456);
    EXPECT_TRUE(QFile::exists(CustomColorsFileName()));
    // The result does not matter here; the call is made only to see what the chooser is offered
    // next.
    ChooseColorDlg(0);
    ASSERT_EQ(offered.size(), 3);
    // The third offer carries slot 3 as edited during the confirmed call, so the written list was
    // read back.
    EXPECT_EQ(offered[2][3], 0x00AA00);
}

TEST_F(ColorDefsTest, AnUnwritableCustomColourFileIsReported)
{
    // The folder is never created, so saving the custom colours fails. The chosen colour is still
    // returned, and the failure gives one message.
    ColorsFolder = Home.File("missing/");
    seams().ChooseColor = [](TColor& color, QList<TColor>&) {
        color = 0x111111;
        return true;
    };
    EXPECT_EQ(ChooseColorDlg(0), 0x111111);
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(ColorDefsTest, AFullDiskLeavesNoFileCutShortAndSaysWhy)
{
    // The disk is filled only after the custom colour file and the Settings folder exist, so every
    // later write fails for lack of space.
    SmallDisk disk;
    DataFolder = ColorsFolder = disk.Path() + "/";
    ASSERT_TRUE(QDir().mkpath(disk.File("Settings")));
    WriteFile(CustomColorsFileName(), "ColorA=0000FF\r\n");
    disk.Fill();
    // Each failure message must carry both the file's path and the system's text for ENOSPC.
    const QString cause = QString::fromLocal8Bit(std::strerror(ENOSPC));

    LoadColorScheme(2);
    EXPECT_TRUE(Current() == BuiltIn(0x008000, 0x006D00, 0x009300, 0xF6F6F6));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(ColorSchemeFileName(2))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(cause)) << Messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(ColorSchemeFileName(2))) << "an empty file would give grey colours at the next start";

    seams().ChooseColor = [](TColor& color, QList<TColor>& custom) {
        color = 0x111111;
        custom[0] = 0x00FF00;
        return true;
    };
    EXPECT_EQ(ChooseColorDlg(0), 0x111111);
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[1].contains(CustomColorsFileName())) << Messages[1].toStdString();
    EXPECT_TRUE(Messages[1].contains(cause)) << Messages[1].toStdString();
    // The failed save leaves the earlier custom file exactly as it was, rather than shortened or
    // emptied.
    EXPECT_EQ(ReadAll(CustomColorsFileName()), "ColorA=0000FF\r\n");
}

}  // namespace
