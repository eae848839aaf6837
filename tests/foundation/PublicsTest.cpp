// Program globals, folders, help pages and the small shared routines.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include "foundation/Publics.h"
#include "platform/SafeFile.h"
#include "foundation/Sprachen.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/KnownFolders.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"

namespace {

// Creates the parent folders first, because QFile::open does not make them; section('/', 0, -2)
// cuts the path at its last slash, so "a/b/c.lib" makes "a/b". A failed open ends only this
// helper, since ASSERT_TRUE returns from the void function, and the calling test then goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.section('/', 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Clears the program globals before and after each test and puts LanguageIndex back to 0, so a
// folder or language set by one test cannot leak into the next; TearDown also resets the seams
// that the help and dialog tests replace.
class PublicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        LanguageIndex = 0;
    }
    void TearDown() override
    {
        resetGlobals();
        resetSeams();
        LanguageIndex = 0;
    }
    // A data root that does not exist yet, as on a first start.
    QString FreshDataRoot()
    {
        const QString root = Home.File("home/.local/share/Perfwright40");
        // The override sends the AppData lookup to a path inside Home, so the data folder is built
        // there and not in the real user profile.
        SetKnownFolderOverride(KnownFolder::AppData, root);
        return root;
    }
    // The tests expect Home's prog, docs and tmp folders to back the program, documents and temp
    // lookups.
    TempHome Home;
};

TEST_F(PublicsTest, DataFolderCarriesTheLanguageSubfolderAndSettings)
{
    const QString root = FreshDataRoot();
    struct Case {
        uint8_t Language;
        const char* Sub;
    };
    // Language 0 adds "DE/" and 1 adds "UK/", while 2 and the out-of-range 7 add nothing and use
    // the root itself. In every case a Settings folder must exist under the returned folder,
    // although the fresh root had none.
    for (const Case c : {Case{0, "DE/"}, Case{1, "UK/"}, Case{2, ""}, Case{7, ""}}) {
        LanguageIndex = c.Language;
        const QString folder = GetDataFolder();
        EXPECT_EQ(folder, root + "/" + c.Sub) << int(c.Language);
        EXPECT_TRUE(QDir(folder + "Settings").exists()) << int(c.Language);
    }
}

TEST_F(PublicsTest, InitFoldersFillsTheFolderGlobalsAndDocumentsFallBack)
{
    const QString root = FreshDataRoot();
    LanguageIndex = 1;
    // With language 1, every folder global derived from the data folder must lie below root +
    // "/UK/"; the colours share the data folder, and LibFolder starts equal to DefaultLibFolder.
    InitFolders();
    EXPECT_EQ(DataFolder, root + "/UK/");
    EXPECT_EQ(ColorsFolder, DataFolder);
    EXPECT_EQ(ProgramFolder, Home.File("prog/"));
    EXPECT_EQ(DefaultLibFolder, DataFolder + "Lib/");
    EXPECT_EQ(BitmapsFolder, DataFolder + "Bitmaps/");
    EXPECT_EQ(LibFolder, DefaultLibFolder);
    // The start makes the program's documents folder with its project and
    // layout folders, so file dialogs open there.
    EXPECT_EQ(PersonalDocumentsFolder, Home.File("docs/Perfwright40/"));
    EXPECT_EQ(SharedDocumentsFolder, PersonalDocumentsFolder);
    EXPECT_TRUE(QDir(PersonalDocumentsFolder + "Boards").exists());
    EXPECT_TRUE(QDir(SharedDocumentsFolder + "Board Layouts").exists());

    // Without a Perfwright40 folder among the documents both fall back to the data folder.
    QDir(Home.File("docs/Perfwright40")).removeRecursively();
    // Once the program's folder is gone from the documents, both getters return DataFolder.
    // Recreating it brings them back, and a CommonDocuments override to a missing folder still
    // leaves the shared getter on the personal path.
    EXPECT_EQ(GetPersonalDocumentsFolder(), DataFolder);
    EXPECT_EQ(GetSharedDocumentsFolder(), DataFolder);
    QDir().mkpath(Home.File("docs/Perfwright40"));
    EXPECT_EQ(GetPersonalDocumentsFolder(), Home.File("docs/Perfwright40/"));
    EXPECT_EQ(GetSharedDocumentsFolder(), Home.File("docs/Perfwright40/"));
    SetKnownFolderOverride(KnownFolder::CommonDocuments, Home.File("nowhere"));
    EXPECT_EQ(GetSharedDocumentsFolder(), Home.File("docs/Perfwright40/"));

    // An existing folder setting comes back with a slash appended, while a missing folder or an
    // empty setting falls back to DefaultLibFolder.
    EXPECT_EQ(LibFolderFromSetting(Home.File("docs")), Home.File("docs/"));
    EXPECT_EQ(LibFolderFromSetting(Home.File("missing")), DefaultLibFolder);
    EXPECT_EQ(LibFolderFromSetting(""), DefaultLibFolder);
}

TEST_F(PublicsTest, FirstStartSeedsTheDataRootOnce)
{
    const QString shipped = Home.File("shipped");
    WriteFile(shipped + "/DE/Lib/Widerstaende.lib", "lib");
    WriteFile(shipped + "/UK/Bitmaps/hatch.bmp", "bmp");
    WriteFile(shipped + "/Help/2000.html", "help");
    SetKnownFolderOverride(KnownFolder::ShippedData, shipped);
    const QString root = FreshDataRoot();

    // The first call copies the two language files below the root, but not the help page.
    GetDataFolder();
    EXPECT_TRUE(QFile::exists(root + "/DE/Lib/Widerstaende.lib"));
    EXPECT_TRUE(QFile::exists(root + "/UK/Bitmaps/hatch.bmp"));
    EXPECT_FALSE(QFile::exists(root + "/Help/2000.html"));  // read where it is shipped

    // A page the user deleted does not come back.
    QFile::remove(root + "/DE/Lib/Widerstaende.lib");
    // The second call must not restore the deleted copy, so a root is seeded only once.
    GetDataFolder();
    EXPECT_FALSE(QFile::exists(root + "/DE/Lib/Widerstaende.lib"));
}

// A start that could not copy everything (a full disk) copies the rest at
// the next start; a file of the user's under a shipped name is never replaced.
TEST_F(PublicsTest, AHalfDoneSeedingIsCompletedAndNeverOverwrites)
{
    const QString shipped = Home.File("shipped");
    WriteFile(shipped + "/DE/Data/P0.dat", "p0");
    WriteFile(shipped + "/DE/Data/P1.dat", "p1");
    WriteFile(shipped + "/DE/Board Layouts/Streifenraster 100 x 160 mm.PWB", "strips");
    WriteFile(shipped + "/DE/Board Layouts/Lochraster 100 x 160 mm.PWB", "pads");
    SetKnownFolderOverride(KnownFolder::ShippedData, shipped);
    const QString root = FreshDataRoot();
    const QString layouts = Home.File("docs/Perfwright40/Board Layouts/");
    WriteFile(layouts + "Lochraster 100 x 160 mm.PWB", "mine");
    // Copies that cannot be written this time.
    const QStringList blocked{root + "/DE/Data/P1.dat", layouts + "Streifenraster 100 x 160 mm.PWB"};
    // The hook returns an error text for the two blocked paths and an empty string for every other
    // file. QDir::cleanPath removes redundant separators and dot segments from the path passed in,
    // so these cannot defeat the match.
    SimulatedWriteFailure = [&](const QString& file) {
        return blocked.contains(QDir::cleanPath(file)) ? QStringLiteral("No space left on device") : QString();
    };

    // Under these failures P0 is copied, P1 and the strips layout are not, and the user's own
    // Lochraster file is left alone. No Board Layouts folder appears under the data root.
    InitFolders();
    EXPECT_TRUE(QFile::exists(root + "/DE/Data/P0.dat"));
    EXPECT_FALSE(QFile::exists(root + "/DE/Data/P1.dat"));
    EXPECT_FALSE(QFile::exists(layouts + "Streifenraster 100 x 160 mm.PWB"));
    EXPECT_FALSE(QFile::exists(root + "/DE/Board Layouts"));  // layouts go to the documents only

    // Without the hook, the second start copies the two missing files with their shipped contents
    // and keeps "mine". It leaves no hidden *.seeding file in the layouts folder.
    SimulatedWriteFailure = nullptr;
    InitFolders();
    QFile p1(root + "/DE/Data/P1.dat");
    ASSERT_TRUE(p1.open(QIODevice::ReadOnly));
    EXPECT_EQ(p1.readAll(), "p1");
    QFile streifen(layouts + "Streifenraster 100 x 160 mm.PWB");
    ASSERT_TRUE(streifen.open(QIODevice::ReadOnly));
    EXPECT_EQ(streifen.readAll(), "strips");
    QFile eigene(layouts + "Lochraster 100 x 160 mm.PWB");
    ASSERT_TRUE(eigene.open(QIODevice::ReadOnly));
    EXPECT_EQ(eigene.readAll(), "mine");
    EXPECT_EQ(QDir(layouts).entryList({"*.seeding"}, QDir::Files | QDir::Hidden).size(), 0);

    // Once complete, what the user deletes stays deleted.
    QFile::remove(layouts + "Streifenraster 100 x 160 mm.PWB");
    InitFolders();
    EXPECT_FALSE(QFile::exists(layouts + "Streifenraster 100 x 160 mm.PWB"));
}

TEST_F(PublicsTest, AFolderThatCannotBeCreatedDoesNotStopTheStart)
{
    // A plain file named blocker sits where folders are wanted, so every mkpath below it fails.
    // InitFolders must still finish without throwing and keep the paths it computed, with the
    // personal documents falling back to DataFolder.
    WriteFile(Home.File("blocker"), "a file, not a folder");
    SetKnownFolderOverride(KnownFolder::AppData, Home.File("blocker/Perfwright40"));
    SetKnownFolderOverride(KnownFolder::Documents, Home.File("blocker"));
    SetKnownFolderOverride(KnownFolder::CommonDocuments, Home.File("blocker"));
    EXPECT_NO_THROW(InitFolders());
    EXPECT_EQ(DataFolder, Home.File("blocker/Perfwright40/DE/"));
    EXPECT_EQ(PersonalDocumentsFolder, DataFolder);
}

TEST_F(PublicsTest, PathAndTempHelpers)
{
    // The slash is appended only to a non-empty path that lacks one, so "" stays "" and "a/" is
    // not doubled.
    EXPECT_EQ(IncludeBackslash(""), "");
    EXPECT_EQ(IncludeBackslash("a"), "a/");
    EXPECT_EQ(IncludeBackslash("a/"), "a/");
    EXPECT_EQ(GetTempFolder(), Home.File("tmp/"));
    // An empty Temp override makes GetTempFolder throw Exception instead of returning a folder.
    SetKnownFolderOverride(KnownFolder::Temp, "");
    EXPECT_THROW(GetTempFolder(), Exception);
}

TEST_F(PublicsTest, LengthUnitFactorsIgnoreTheLocaleSeparator)
{
    const QLocale before;
    // This locale's decimal separator is not '.', but the factors must still read "25.4". The old
    // default is restored before any assertion can end the test early.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    InitLengthUnits();
    QLocale::setDefault(before);
    EXPECT_EQ(LengthUnitNames, QStringList({"mm", "inch"}));
    EXPECT_EQ(LengthUnitFactors, QStringList({"1", "25.4"}));
    EXPECT_EQ(DefaultLengthUnit, 0);
    // The stored factor string must read back as 25.4 within 1e-12.
    EXPECT_NEAR(double(StrToFloatLenient(LengthUnitFactors[1])), 25.4, 1e-12);
}

TEST_F(PublicsTest, HelpOpensThePageInPlaceAndReportsAMissingOne)
{
    const QString shipped = Home.File("shipped");
    WriteFile(shipped + "/Help/de/10000.html", "<html></html>");
    SetKnownFolderOverride(KnownFolder::ShippedData, shipped);
    QStringList urls, messages;
    // Both seams record instead of acting, so the test sees which URL would open and which message
    // would show, with no browser or message box.
    seams().OpenUrl = [&](const QString& url) { urls << url; return true; };
    seams().MessageBox = [&](const QString& text, const QString&, unsigned) { messages << text; return IDOK; };

    // Language 0 finds page 10000 under Help/de of the shipped tree and opens it there: one URL
    // whose local file is that page, nothing copied into tmp, and no message.
    ShowHelpTopic(10000);
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(QUrl(urls[0]).toLocalFile(), shipped + "/Help/de/10000.html");
    EXPECT_TRUE(QDir(Home.File("tmp")).isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    LanguageIndex = 1;
    // Language 1 looks under Help/en, where page 4242 is absent. No URL is added, and the only
    // message names the full path that was tried.
    ShowHelpTopic(4242);
    EXPECT_EQ(urls.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Cannot open the file: " + shipped + "/Help/en/4242.html");
}

TEST_F(PublicsTest, EveryContextIdHasAShippedHelpPage)
{
    const QString help = QuellOrdner() + "/resources/help/";
    // Each listed context id needs an .html page in both the de and en help folders, and a failure
    // names the language and the id.
    for (const char* sprache : {"de/", "en/"})
        for (int id : {2000, 3000, 7000, 9000, 10000, 11000, 13010, 13020, 14000, 16000, 16010, 17000, 18000, 18030, 19200})
            EXPECT_TRUE(QFile::exists(help + sprache + QString::number(id) + ".html")) << sprache << id;
}

TEST_F(PublicsTest, BoardToHPGLAddsTheOriginAndRounds)
{
    struct Case {
        TPoint Origin, In, Out;
    };
    const Case cases[] = {
        {{0, 0}, {254, 0}, {102, 0}},
        {{100, -100}, {254, 0}, {142, -40}},
        {{0, 0}, {-254, -125}, {-102, -50}},
        {{0, 0}, {5, 15}, {2, 6}},
    };
    // Each output is (In + Origin) × 0.4, rounded. 254 gives 101.6, so 102. With origin (100,
    // -100) the point becomes (354, -100), which gives 141.6 and -40, so 142 and -40. -254 gives
    // -101.6, so -102.
    for (const auto& c : cases) {
        HPGLOrigin = c.Origin;
        EXPECT_EQ(BoardToHPGL(c.In), c.Out) << c.In.X << "," << c.In.Y;
    }
}

TEST_F(PublicsTest, FixedPointConversions)
{
    struct Case {
        double Value;
        uint32_t Fixed;
    };
    const Case cases[] = {
        {-0.25, 0xFFFFBFFFu},  // high word -1, low word 49151
        {1.5, 0x00018000u},    // 32767.5 ties to even
        {2.0, 0x00020000u},
        {0.0, 0x00000000u},
        {-3.0, 0xFFFD0000u},
    };
    // The whole part sits in the high word, so 2.0 is 0x00020000 and -3.0 is 0xFFFD0000.
    // FixedToFloat reads 0xFFFFBFFF as -1 + 49151 / 65536 = -0.2500152587890625.
    for (const auto& c : cases)
        EXPECT_EQ(uint32_t(FloatToFixed(c.Value)), c.Fixed) << c.Value;
    EXPECT_DOUBLE_EQ(FixedToFloat(int32_t(0xFFFFBFFFu)), -0.2500152587890625);
    EXPECT_DOUBLE_EQ(FixedToFloat(0x00018000), 1.5);
}

TEST_F(PublicsTest, TextIsMeasuredOnTheMeasuringCanvas)
{
    TMeasurePaintBox box;
    // An empty string must measure 0 and one "W" more than 0, while "WWW" must equal TextExtent's
    // width and exceed two single letters.
    box.Canvas.Font.Height = -20;
    EXPECT_EQ(DCTextWidth(box.Canvas, ""), 0);
    const int32_t one = DCTextWidth(box.Canvas, "W");
    EXPECT_GT(one, 0);
    EXPECT_EQ(DCTextWidth(box.Canvas, "WWW"), box.Canvas.TextExtent("WWW").X);
    EXPECT_GT(DCTextWidth(box.Canvas, "WWW"), 2 * one);
}

TEST_F(PublicsTest, FocusGoesOnlyWhereItCanGo)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    // other holds the focus. FocusIfPossible must leave it there while edit is disabled, hidden or
    // set to NoFocus, and move it only once edit is enabled, visible and focusable. A null widget
    // must be accepted.
    other->setFocus();

    edit->setEnabled(false);
    FocusIfPossible(edit);
    EXPECT_EQ(window.focusWidget(), other);
    edit->setEnabled(true);
    edit->hide();
    FocusIfPossible(edit);
    EXPECT_EQ(window.focusWidget(), other);
    edit->show();
    edit->setFocusPolicy(Qt::NoFocus);
    FocusIfPossible(edit);
    EXPECT_EQ(window.focusWidget(), other);
    edit->setFocusPolicy(Qt::StrongFocus);
    FocusIfPossible(edit);
    EXPECT_EQ(window.focusWidget(), edit);
    FocusIfPossible(nullptr);
}

TEST_F(PublicsTest, ShowModalCenteredPlacesOverTheOwner)
{
    // With neither a dialog nor an owner the call returns 0.
    EXPECT_EQ(ShowModalCentered(nullptr, nullptr), 0);
    QWidget owner;
    owner.setGeometry(100, 100, 400, 300);
    QDialog dialog;
    dialog.resize(200, 100);
    QPoint shownAt;
    // The zero-delay timer fires inside the modal loop that the call runs. It records where the
    // dialog appeared and ends the dialog with result 1, which the call must return.
    QTimer::singleShot(0, &dialog, [&] {
        shownAt = dialog.frameGeometry().topLeft();
        dialog.done(1);
    });
    EXPECT_EQ(ShowModalCentered(&dialog, &owner), 1);
    const QRect frame = owner.frameGeometry();
    // The dialog is 200 by 100, so its top-left is the centre of the owner's frame minus 100
    // across and 50 down. The dialog must not carry WA_Moved afterwards.
    EXPECT_EQ(shownAt, QPoint(frame.left() + frame.width() / 2 - 100, frame.top() + frame.height() / 2 - 50));
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_Moved));
}

}  // namespace
