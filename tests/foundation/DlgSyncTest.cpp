// The sync-bytes dialog: its preview of the typed bytes and its texts.
#include "foundation/DLG_Sync.h"

#include "foundation/Sprachen.h"

#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// The preview is filled when the dialog is shown and again on each edit; it writes every byte as a
// blank and two hex digits.
TEST(SyncDlgTest, ThePreviewShowsEveryByteInHex)
{
    TSync_Dlg dlg;
    EXPECT_EQ(dlg.size(), QSize(449, 371));
    EXPECT_EQ(dlg.SynchronEdit->maxLength(), 200);
    {
        // The blocker stops the edit's change signal for this scope, so the text is set without
        // the preview being updated.
        const QSignalBlocker blocker(dlg.SynchronEdit);
        dlg.SynchronEdit->setText("\"AB\" $0D 10");
    }
    // Still empty, which shows that the preview was not filled while the signal was blocked.
    EXPECT_EQ(dlg.MonitorMemo->toPlainText(), "");
    dlg.show();  // showing fills the preview
    // "\"AB\"" gives 41 and 42, "$0D" gives 0D, and decimal 10 gives 0A.
    EXPECT_EQ(dlg.MonitorMemo->toPlainText(), " 41 42 0D 0A");
    dlg.SynchronEdit->setText(QString::fromUtf8("\"ä\" 255"));
    // "ä" becomes the single byte E4 from the 8-bit code page, and 255 becomes FF.
    EXPECT_EQ(dlg.MonitorMemo->toPlainText(), " E4 FF");
    dlg.SynchronEdit->clear();
    // Clearing the edit empties the preview; it does not keep the last bytes.
    EXPECT_EQ(dlg.MonitorMemo->toPlainText(), "");
    for (QPushButton* button : {dlg.Button2, dlg.Button1}) {
        // Queued with zero delay, so the click happens inside exec's event loop: Button2 returns
        // 1, Button1 returns 2.
        QTimer::singleShot(0, &dlg, [button] { button->click(); });
        EXPECT_EQ(dlg.exec(), button == dlg.Button2 ? 1 : 2);
    }
}

// Only the first, the last, a sample line and the blank line before the last are checked, because
// the help text has a different number of lines in each language.
TEST(SyncDlgTest, TextsFollowTheLanguage)
{
    struct Case {
        uint8_t Language;
        const char *Caption, *Edit, *Preview, *Cancel, *FirstHelp, *TextExample, *LastHelp;
        int HelpLines;
    };
    const Case cases[] = {
        {0, "Synchronzeichen definieren", "Definition der Synchronzeichenkette::", "Synchronzeichen (HEX):",
         "&Abbrechen", "Sobald die Synchronzeichenkette empfangen wird, werden die zuvor ",
         "  - Textkonstanten in Anführungszeichen z.B. \"HALLO\"", "Trennen Sie Werte mit Leerzeichen.", 9},
        {1, "Define sync. bytes", "Sync. bytes definition:", "Preview sync. bytes [HEX]", "&Cancel",
         "When the sync. bytes are recognised", "- Text constants in quotation marks: \"Hello\"",
         "Separate values with SPACE.", 11},
        {2, "Definir octets sync.", "Définition octets sync.:", "Vue-préliminaire octets sync. [HEX]", "&Annuler",
         "Lorsque les octets de sync. sont reconnus", "- Texte entre parenthèses: \"Hello\"",
         "Séparez les valeur avec un ESPACE.", 11},
    };
    for (const Case& c : cases) {
        LanguageIndex = c.Language;
        TSync_Dlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(dlg.Label1->text(), QString::fromUtf8(c.Edit));
        EXPECT_EQ(dlg.Monitor->text(), QString::fromUtf8(c.Preview));
        EXPECT_EQ(dlg.Button1->text(), QString::fromUtf8(c.Cancel));
        EXPECT_EQ(dlg.Button2->text(), "&OK");
        const QStringList help = dlg.Memo1->toPlainText().split('\n');
        // ASSERT stops this case here, so the indexed reads below never go past the end of a list
        // that is too short.
        ASSERT_EQ(help.size(), c.HelpLines);
        EXPECT_EQ(help.first(), QString::fromUtf8(c.FirstHelp));
        // For German 9 - 5 = 4, for the others 11 - 5 = 6: this is the line with the quoted-text
        // example.
        EXPECT_EQ(help[c.HelpLines - 5], QString::fromUtf8(c.TextExample));
        EXPECT_EQ(help.last(), QString::fromUtf8(c.LastHelp));
        // Second to last is a blank line that separates the closing sentence.
        EXPECT_EQ(help[c.HelpLines - 2], "");
    }
    // LanguageIndex is global, so it is reset for the tests that follow.
    LanguageIndex = 0;
}

}  // namespace
