/*
 * Tests reading the language number, starting the translator, and building the language dialog,
 * using SPRACHE.INI files placed beside the program and in the data root of the Home folders. The
 * number comes from key Sprache in section [Sprache], and the file beside the program wins over
 * the one in the data root. A missing file, section or key, a non-number, or a low byte other than
 * 0, 1 or 2 yields 0. TearDown resets the translator and LanguageIndex, so each test starts
 * German.
 */
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Writes "[Sprache]" and then "Sprache=" followed by the value, each line ended with CRLF.
QByteArray LanguageIni(const char* value) { return QByteArray("[Sprache]\r\nSprache=") + value + "\r\n"; }

class SprachenTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetTranslator();
        LanguageIndex = 0;
    }

    QString BesideProgram() const { return Home.File("prog/SPRACHE.INI"); }
    QString InDataRoot() const { return Home.File("data/SPRACHE.INI"); }

    TempHome Home;
};

TEST_F(SprachenTest, ReadsTheLanguageFromBesideTheProgramElseTheDataRoot)
{
    struct Case {
        const char* Name;
        QByteArray BesideProgram;  // empty: no file
        QByteArray InDataRoot;
        uint8_t Expected;
    };
    // 257 is 256 + 1, so its low byte gives language 1. -1 has low byte 255 and, like 3, names no
    // language.
    const Case cases[] = {
        {"no file at all", {}, {}, 0},
        {"beside the program", LanguageIni("1"), {}, 1},
        {"only in the data root", {}, LanguageIni("1"), 1},
        {"beside the program wins", LanguageIni("2"), LanguageIni("1"), 2},
        {"key missing", "[Sprache]\r\nAndere=2\r\n", {}, 0},
        {"section missing", "[Language]\r\nSprache=2\r\n", {}, 0},
        {"not a number", LanguageIni("zwei"), {}, 0},
        {"three names no language", LanguageIni("3"), {}, 0},
        {"255 names no language", LanguageIni("255"), {}, 0},
        {"-1 names no language", LanguageIni("-1"), {}, 0},
        {"only the low byte counts", LanguageIni("257"), {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removing both files first keeps one case's files out of the next.
        QFile::remove(BesideProgram());
        QFile::remove(InDataRoot());
        if (!c.BesideProgram.isEmpty())
            WriteFile(BesideProgram(), c.BesideProgram);
        if (!c.InDataRoot.isEmpty())
            WriteFile(InDataRoot(), c.InDataRoot);
        EXPECT_EQ(ReadLanguage(), c.Expected);
    }
}

TEST_F(SprachenTest, ReadingNeverCreatesTheFile)
{
    // With no file present the result is 0, and neither place gains a file.
    EXPECT_EQ(ReadLanguage(), 0);
    EXPECT_FALSE(QFile::exists(BesideProgram()));
    EXPECT_FALSE(QFile::exists(InDataRoot()));
}

TEST_F(SprachenTest, UnknownLanguageNumberLeavesTextsGerman)
{
    for (const char* value : {"3", "255"}) {
        for (bool editor : {true, false}) {
            SCOPED_TRACE(std::string(value) + (editor ? " editor" : " viewer"));
            WriteFile(BesideProgram(), LanguageIni(value));
            ResetTranslator();
            // The editor variant installs an empty TranslationHook before InitTranslator. In both
            // variants an unknown number leaves LanguageIndex at 0, and Translate returns the
            // German text unchanged.
            if (editor)
                TranslationHook = [] {};
            InitTranslator();
            LanguageIndex = ReadLanguage();
            EXPECT_EQ(LanguageIndex, 0);
            EXPECT_EQ(Translate("Breite"), "Breite");
        }
    }
}

TEST_F(SprachenTest, LanguageDialogIsBuiltButNotShown)
{
    // Constructing the dialog must give three fixed, non-editable choices and German button
    // captions, and must leave the dialog hidden.
    TDlgSprache dialog;
    EXPECT_EQ(dialog.windowTitle(), "Sprache");
    ASSERT_EQ(dialog.ComboBox1->count(), 3);
    EXPECT_FALSE(dialog.ComboBox1->isEditable());
    const char* items[] = {"Deutsch", "English", "Francaise"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.ComboBox1->itemText(i), items[i]);
    EXPECT_EQ(dialog.OKBtn->text(), "&OK");
    EXPECT_EQ(dialog.CancelBtn->text(), "&Abbrechen");
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
