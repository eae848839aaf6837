// The loading window and the file-open preview.
#include "board/DLG_Board_Vorschau.h"
#include "board/Dlg_Laden.h"
#include "board/PlatineTestSupport.h"
#include "board/platine.h"
#include "foundation/Sprachen.h"
#include "objects/Filer.h"
#include "platform/Streams.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>

namespace {

// Sets the global LanguageIndex for the scope and restores 0 on leaving. Later tests thus see
// language 0 even when an assertion returns early.
struct SpracheScope {
    explicit SpracheScope(uint8_t sprache) { LanguageIndex = sprache; }
    ~SpracheScope() { LanguageIndex = 0; }
};

TEST(LadenDlg, CaptionByLanguageAndProgressFromTheReader)
{
    struct Fall {
        uint8_t Sprache;
        const char* Titel;
    };
    // Indices 0 and 2 give the German caption, 1 the English one.
    for (const Fall& f : {Fall{0, "Laden..."}, Fall{1, "Loading..."}, Fall{2, "Laden..."}}) {
        SpracheScope sprache(f.Sprache);
        TLaden_Dlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(f.Titel));
        // Every language gets a 200 by 15 window whose gauge runs up to 100.
        EXPECT_EQ(dlg.size(), QSize(200, 15));
        EXPECT_EQ(dlg.Gauge1->maximum(), 100);
    }
    {
        TLaden_Dlg dlg;
        // A live dialog installs the global LadenAnzeigen callback. Calling it sets the window's
        // caption and the gauge's value.
        ASSERT_TRUE(LadenAnzeigen);
        LadenAnzeigen(QStringLiteral("Relais"), 40);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Relais"));
        EXPECT_EQ(dlg.Gauge1->value(), 40);
    }
    // Once the dialog is destroyed, the callback is unset again.
    EXPECT_FALSE(LadenAnzeigen);  // gone with its window
}

class VorschauTest : public ::testing::Test {
protected:
    // Writes a board carrying only a description and a width.
    QString Schreibe(const QString& name, const QString& boardName, int32_t breite)
    {
        TPlatine board;
        board.BeschreibungW = boardName;
        board.Breite = breite;
        return Schreibe(name, board);
    }
    // Writes the board into the temporary directory, without the second argument's option,
    // followed by the integer 1. Returns the file's full path.
    QString Schreibe(const QString& name, TPlatine& board)
    {
        const QString datei = Dir.filePath(name);
        TFileStream stream(datei, FileMode::Create);
        TWriter writer(stream);
        board.WriteToStream(writer, false);
        writer.WriteInteger(1);
        return datei;
    }
    // The directory and every file written into it are removed with the fixture.
    QTemporaryDir Dir;
};

TEST_F(VorschauTest, ShowsTheFirstBoardOfAFileAt40Pixels)
{
    TBoardVorschau vorschau;
    // The preview starts at (40, 40) and owns a board from construction.
    EXPECT_EQ(vorschau.pos(), QPoint(40, 40));
    ASSERT_NE(vorschau.Platine, nullptr);
    const QString datei = Schreibe(QStringLiteral("Amp.PW4"), QStringLiteral("Verstärker"), 12000);
    // On success Zeige returns true, shows the window, sets the title to the file name without its
    // directory and reads the board.
    ASSERT_TRUE(vorschau.Zeige(datei, false));
    EXPECT_TRUE(vorschau.isVisible());
    EXPECT_EQ(vorschau.windowTitle(), QStringLiteral("Amp.PW4"));
    EXPECT_EQ(vorschau.Platine->BeschreibungW, QStringLiteral("Verstärker"));
    EXPECT_EQ(vorschau.Platine->Breite, 12000);
}

TEST_F(VorschauTest, LayoutFilesGoIntoTheLayoutLayer)
{
    TBoardVorschau vorschau;
    const QString datei = Schreibe(QStringLiteral("L.PWB"), QStringLiteral("Streifen"), 9000);
    // With true, the read description lands in the layout layer aBoard, while the width is still
    // set on the board.
    ASSERT_TRUE(vorschau.Zeige(datei, true));
    EXPECT_EQ(vorschau.Platine->aBoard->BeschreibungW, QStringLiteral("Streifen"));
    EXPECT_EQ(vorschau.Platine->Breite, 9000);
}

// The preview draws a file as a shown board of its size that reads it,
// deselects everything and fits it.
TEST_F(VorschauTest, DrawsTheFileAsAShownBoardReadingItWould)
{
    TPlatine board;
    FillWithEveryClass(board);
    const QString datei = Schreibe(QStringLiteral("alles.PW4"), board);
    TBoardVorschau vorschau;
    ASSERT_TRUE(vorschau.Zeige(datei, false));

    // A second preview rebuilt by hand: a shown board reading the same file, with everything
    // deselected and zoomed to fit.
    TBoardVorschau vergleich;
    vergleich.show();
    TPlatine* gezeigt = vergleich.NeuePlatine();
    gezeigt->show();
    const auto stream = DateiLesen(datei);
    TReader reader(*stream);
    gezeigt->ReadFromStream(reader, true);
    gezeigt->AllesMarkieren(false);
    gezeigt->ZoomAll();

    ASSERT_EQ(vorschau.Platine->size(), gezeigt->size());
    EXPECT_TRUE(vorschau.Platine->isVisible());
    // Equal sizes and pixel-identical grabs show that Zeige took the same steps.
    EXPECT_EQ(vorschau.Platine->grab().toImage(), gezeigt->grab().toImage());
}

TEST_F(VorschauTest, AFileItCannotShowHidesThePreviewOnly)
{
    TBoardVorschau vorschau;
    const QString gut = Schreibe(QStringLiteral("gut.PW4"), QStringLiteral("A"), 8000);
    // Text, an empty file and 400 bytes of 0xFF.
    const QByteArray kaputt[] = {QByteArray("nonsense"), QByteArray(), QByteArray(400, '\xff')};
    for (const QByteArray& inhalt : kaputt) {
        // Each round first shows a good file, so a failure must hide a visible preview.
        ASSERT_TRUE(vorschau.Zeige(gut, false));
        QFile f(Dir.filePath(QStringLiteral("kaputt.PW4")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        EXPECT_FALSE(vorschau.Zeige(f.fileName(), false));
        EXPECT_FALSE(vorschau.isVisible());
    }
    // A missing file also fails.
    EXPECT_FALSE(vorschau.Zeige(Dir.filePath(QStringLiteral("fehlt.PW4")), false));
}

}  // namespace
