// What a later build ships reaches a user who has started the program before.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/KnownFolders.h"
#include "support/TestSupport.h"

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.section('/', 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class SeedingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        LanguageIndex = 0;
        SetKnownFolderOverride(KnownFolder::ShippedData, Shipped);
    }
    void TearDown() override
    {
        resetGlobals();
        LanguageIndex = 0;
    }
    TempHome Home;
    const QString Shipped = Home.File("shipped");
    const QString Root = Home.File("data");
    const QString Layouts = Home.File("docs/Perfwright40/Board Layouts/");
};

TEST_F(SeedingTest, ALaterBuildShipsNewFilesToAnExistingUser)
{
    WriteFile(Shipped + "/DE/Data/P0.dat", "p0");
    WriteFile(Shipped + "/DE/Board Layouts/Lochraster 100 x 160 mm.PWB", "pads");
    InitFolders();
    ASSERT_EQ(ReadFile(Root + "/DE/Data/P0.dat"), "p0");
    QFile::remove(Root + "/DE/Data/P0.dat");
    QFile::remove(Layouts + "Lochraster 100 x 160 mm.PWB");

    // The next build brings the library and one more layout; one page
    // already is the user's own.
    WriteFile(Shipped + "/DE/Lib/Widerstaende.lib", "resistors");
    WriteFile(Shipped + "/DE/Lib/Dioden.lib", "diodes");
    WriteFile(Shipped + "/DE/Board Layouts/Streifenraster 100 x 160 mm.PWB", "strips");
    WriteFile(Root + "/DE/Lib/Dioden.lib", "mine");
    InitFolders();
    EXPECT_EQ(ReadFile(Root + "/DE/Lib/Widerstaende.lib"), "resistors");
    EXPECT_EQ(ReadFile(Root + "/DE/Lib/Dioden.lib"), "mine");
    EXPECT_EQ(ReadFile(Layouts + "Streifenraster 100 x 160 mm.PWB"), "strips");
    // What the user deleted stays deleted.
    EXPECT_FALSE(QFile::exists(Root + "/DE/Data/P0.dat"));
    EXPECT_FALSE(QFile::exists(Layouts + "Lochraster 100 x 160 mm.PWB"));

    // Deleting the user's page does not bring the shipped one either.
    QFile::remove(Root + "/DE/Lib/Dioden.lib");
    InitFolders();
    EXPECT_FALSE(QFile::exists(Root + "/DE/Lib/Dioden.lib"));
}

// The layouts folder is every language's: a start in another language does
// not bring each layout again under that language's name, and a later
// build's new layout comes in the language the folder has.
TEST_F(SeedingTest, TheLayoutsComeOnceWhateverLanguageStarts)
{
    const QStringList namen[] = {{"Lochraster 100 x 160 mm.PWB", "Streifenraster 100 x 160 mm.PWB"},
                                 {"Perfboard 100 x 160 mm.PWB", "Stripboard 100 x 160 mm.PWB"}};
    for (const QString& name : namen[0])
        WriteFile(Shipped + "/DE/Board Layouts/" + name, "de");
    for (const QString& name : namen[1]) {
        WriteFile(Shipped + "/UK/Board Layouts/" + name, "uk");
        WriteFile(Shipped + "/Board Layouts/" + name, "uk");
    }
    const auto layouts = [this] { return QDir(Layouts).entryList({"*.PWB"}, QDir::Files, QDir::Name); };
    for (uint8_t sprache : {0, 1, 2, 0}) {
        LanguageIndex = sprache;
        InitFolders();
        EXPECT_EQ(layouts(), namen[0]) << int(sprache);
    }
    WriteFile(Shipped + "/DE/Board Layouts/Lochraster 160 x 233 mm.PWB", "de");
    WriteFile(Shipped + "/UK/Board Layouts/Perfboard 160 x 233 mm.PWB", "uk");
    LanguageIndex = 1;
    InitFolders();
    EXPECT_EQ(layouts(), QStringList({"Lochraster 100 x 160 mm.PWB", "Lochraster 160 x 233 mm.PWB",
                                      "Streifenraster 100 x 160 mm.PWB"}));
}

// The example boards go to the user's boards folder, once, and not into
// the data folder.
TEST_F(SeedingTest, TheExampleBoardsComeToTheBoardsFolderOnce)
{
    const QString boards = Home.File("docs/Perfwright40/Boards/");
    WriteFile(Shipped + "/DE/Boards/Blinker.PW4", "blinker");
    InitFolders();
    EXPECT_EQ(ReadFile(boards + "Blinker.PW4"), "blinker");
    EXPECT_FALSE(QFile::exists(Root + "/DE/Boards/Blinker.PW4"));
    QFile::remove(boards + "Blinker.PW4");
    InitFolders();
    EXPECT_FALSE(QFile::exists(boards + "Blinker.PW4"));
}

// A data folder seeded by an earlier version, whose marker lists nothing,
// takes the files it lacks and keeps every one it has.
TEST_F(SeedingTest, AFolderSeededByAnEarlierVersionTakesWhatItLacks)
{
    WriteFile(Shipped + "/DE/Data/P0.dat", "p0");
    WriteFile(Shipped + "/DE/Lib/Widerstaende.lib", "resistors");
    WriteFile(Root + "/.seeded", "");
    WriteFile(Root + "/DE/Data/P0.dat", "changed by the user");
    InitFolders();
    EXPECT_EQ(ReadFile(Root + "/DE/Lib/Widerstaende.lib"), "resistors");
    EXPECT_EQ(ReadFile(Root + "/DE/Data/P0.dat"), "changed by the user");
}

} // namespace
