// The framing dialog: its preview of prefix, value and suffix, and its texts.
#include "foundation/DLG_Fram.h"

#include "foundation/Sprachen.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// Each language in turn: prefix "$02 \"A\"" yields bytes 02 and 41 (the code of A), and suffix
// "$03 13" yields 03 and 0D, since 13 is decimal. The preview writes each byte as a blank and two
// hex digits, with the language's placeholder for the value between prefix and suffix.
TEST(FrameDlgTest, ThePreviewFramesTheValueInEachLanguage)
{
    const char* value[] = {" <Wert>", " <Data>", " <Donnée>"};
    for (uint8_t language = 0; language < 3; ++language) {
        // LanguageIndex is global and is set before the dialog is built, so each new dialog takes
        // its texts from it.
        LanguageIndex = language;
        TFrame_Dlg dlg;
        dlg.PrefixEdit->setText("$02 \"A\"");
        dlg.SuffixEdit->setText("$03 13");
        EXPECT_EQ(dlg.MonitorMemo->toPlainText(), QString(" 02 41") + QString::fromUtf8(value[language]) + " 03 0D");
        // Filling the preview leaves the cursor at the start rather than after the last byte.
        EXPECT_EQ(dlg.MonitorMemo->textCursor().position(), 0);
    }
    // Later tests and later code expect language 0, so the global is put back here.
    LanguageIndex = 0;
    TFrame_Dlg dlg;
    EXPECT_EQ(dlg.size(), QSize(467, 365));
    EXPECT_EQ(dlg.PrefixEdit->maxLength(), 200);
    EXPECT_EQ(dlg.SuffixEdit->maxLength(), 200);
    dlg.show();
    // With both edits empty, showing the dialog gives a preview of only the placeholder.
    EXPECT_EQ(dlg.MonitorMemo->toPlainText(), " <Wert>");
    // Each button gets its own exec: Button2 makes exec return 1 and Button1 makes it return 2.
    for (QPushButton* button : {dlg.Button2, dlg.Button1}) {
        // A zero-delay timer queues the click, so it runs inside the event loop that exec starts;
        // a direct click before exec would leave exec blocking.
        QTimer::singleShot(0, &dlg, [button] { button->click(); });
        EXPECT_EQ(dlg.exec(), button == dlg.Button2 ? 1 : 2);
    }
}

// Caption, labels, Cancel button and the help memo are checked in German, English and French.
TEST(FrameDlgTest, TextsFollowTheLanguage)
{
    struct Case {
        uint8_t Language;
        const char *Caption, *Prefix, *Suffix, *Preview, *Cancel;
        QStringList Help;
    };
    const Case cases[] = {
        {0, "Übertragung einrahmen", "Präfix (wird vor dem Wert gesendet)", "Suffix (wird nach dem Wert gesendet)",
         "Übertragungsvorschau (HEX):", "&Abbrechen",
         {"Für Pre-/Suffix können Sie verwenden:", "  - Textkonstanten in Anführungszeichen z.B. \"HALLO\"",
          "  - Bytewerte als Zahl z.B. 127", "  - Bytewerte in Hexdarstellung z.B. $0D $10",
          "Trennen Sie Werte mit Leerzeichen."}},
        {1, "Frame parameters", "Prefix (send before data)", "Suffix (send after data)", "Preview [HEX]", "&Cancel",
         {"Enter Prefix and Suffix in the following format:", "", "- Text constants in quotation marks: \"Hello\"",
          "- Byte value in decimal format: 127", "- Byte value in hexadecimal format: $0D $10", "",
          "Separate values with SPACE."}},
        {2, "Paramètres trame", "Préfixe (envoyé avant la donnée)", "Suffixe (envoyé après la donnée)",
         "Vue-péliminaire [HEX]", "&Annuler",
         {"Saisissez le Préfixe et le Suffixe aux formats suivants:", "", "- Texte entre parenthèses: \"Hello\"",
          "- Valeur décimale: 127", "- Valeur héxadécimale: $0D $10", "", "Séparez les valeurs avec un ESPACE."}},
    };
    for (const Case& c : cases) {
        LanguageIndex = c.Language;
        TFrame_Dlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(dlg.Label1->text(), QString::fromUtf8(c.Prefix));
        EXPECT_EQ(dlg.Label2->text(), QString::fromUtf8(c.Suffix));
        EXPECT_EQ(dlg.Monitor->text(), QString::fromUtf8(c.Preview));
        EXPECT_EQ(dlg.Button1->text(), QString::fromUtf8(c.Cancel));
        // The help memo is split at line breaks and compared line by line, so blank lines count
        // too.
        EXPECT_EQ(dlg.Memo1->toPlainText().split('\n'), c.Help);
    }
    // The language is shared global state, so it is reset to 0 for the tests that follow.
    LanguageIndex = 0;
}


// Tab goes from the edits through the preview and help to Cancel and OK,
// so both dialogs open in their first edit.
TEST(BytePreviewDlgTest, TabOrderStartsInTheEdits)
{
    // From the widget that takes the focus when the dialog opens (the one
    // given it, else the first after the dialog), once round.
    const auto kette = [](QWidget& dlg) {
        // Before the dialog is shown, focusWidget can be null; the loop below then walks the chain
        // from the dialog to the first widget that accepts Tab focus.
        QWidget* start = dlg.focusWidget();
        for (QWidget* w = dlg.nextInFocusChain(); !start; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                start = w;
        std::vector<QWidget*> folge{start};
        // The walk goes once round the chain back to the start widget and skips the dialog itself
        // and any widget without Tab focus.
        for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain())
            if (w != &dlg && (w->focusPolicy() & Qt::TabFocus))
                folge.push_back(w);
        return folge;
    };
    TFrame_Dlg frame;
    EXPECT_EQ(kette(frame), (std::vector<QWidget*>{frame.PrefixEdit, frame.SuffixEdit, frame.MonitorMemo,
                                                   frame.Memo1, frame.Button1, frame.Button2}));
    // The sync dialog has only the one edit, so its chain is one entry shorter than the framing
    // dialog's.
    TSync_Dlg sync;
    EXPECT_EQ(kette(sync), (std::vector<QWidget*>{sync.SynchronEdit, sync.MonitorMemo, sync.Memo1, sync.Button1,
                                                  sync.Button2}));
}

}  // namespace
