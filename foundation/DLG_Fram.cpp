/*
 * Runs the frame dialog: a prefix edit and a suffix edit laid over the TBytePreviewDlg preview and
 * help boxes. Each change to either edit parses both texts and shows their bytes in hex around a
 * placeholder for the value. The base class runs the same preview at each show through
 * ShowPreview. All texts come from ByLanguage at construction.
 */
#include "foundation/DLG_Fram.h"

#include "foundation/Hex_Fkt.h"
#include "foundation/Sprachen.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

TFrame_Dlg::TFrame_Dlg(QWidget* parent)
    : TBytePreviewDlg(parent, 467, 365), Label1(new QLabel(this)), PrefixEdit(new QLineEdit(this)),
      Label2(new QLabel(this)), SuffixEdit(new QLineEdit(this))
{
    Label1->setGeometry(8, 8, 451, 18);
    PrefixEdit->setGeometry(8, 28, 451, 24);
    Label2->setGeometry(8, 60, 451, 18);
    SuffixEdit->setGeometry(8, 80, 451, 24);
    for (QLineEdit* edit : {PrefixEdit, SuffixEdit}) {
        // Both edits are capped at 200 characters and refresh the preview on every change.
        edit->setMaxLength(200);
        connect(edit, &QLineEdit::textChanged, this, &TFrame_Dlg::EditChange);
    }
    // The preview starts at y 112, below the suffix edit (80 + 24 = 104), above a help box 134
    // high; Tab goes from the suffix edit into the preview.
    PlacePreview(112, 134, PrefixEdit, SuffixEdit);
    SetLanguageTexts();
}

void TFrame_Dlg::SetLanguageTexts()
{
    setWindowTitle(ByLanguage("Übertragung einrahmen", "Frame parameters", "Paramètres trame"));
    Label1->setText(ByLanguage("Präfix (wird vor dem Wert gesendet)", "Prefix (send before data)",
                               "Préfixe (envoyé avant la donnée)"));
    Label2->setText(ByLanguage("Suffix (wird nach dem Wert gesendet)", "Suffix (send after data)",
                               "Suffixe (envoyé après la donnée)"));
    Monitor->setText(ByLanguage("Übertragungsvorschau (HEX):", "Preview [HEX]", "Vue-péliminaire [HEX]"));
    Button1->setText(ByLanguage("&Abbrechen", "&Cancel", "&Annuler"));
    QStringList help;
    // Only English and French have a heading line followed by a blank line; German puts its
    // example lines straight under its heading.
    if (LanguageIndex == 1)
        help = QStringList{"Enter Prefix and Suffix in the following format:", ""} << ByteStringExampleLines()
                                                                                   << "";
    else if (LanguageIndex == 2)
        help = QStringList{"Saisissez le Préfixe et le Suffixe aux formats suivants:", "",
                           "- Texte entre parenthèses: \"Hello\"", "- Valeur décimale: 127",
                           "- Valeur héxadécimale: $0D $10", ""};
    else
        help = QStringList{"Für Pre-/Suffix können Sie verwenden:"} << ByteStringExampleLines();
    // The spacing hint ends the help text in every language.
    help << ByLanguage("Trennen Sie Werte mit Leerzeichen.", "Separate values with SPACE.",
                       "Séparez les valeurs avec un ESPACE.");
    Memo1->setPlainText(help.join(QLatin1Char('\n')));
}

static QString PreviewOf(const QLineEdit* edit)
{
    QByteArray bytes;
    // The text is turned into bytes by AnsiBytes before ParseByteString fills the byte array.
    ParseByteString(AnsiBytes(edit->text()), bytes);
    return HexPreview(bytes);
}

void TFrame_Dlg::EditChange()
{
    // Prefix hex, then the placeholder, then suffix hex; only the placeholder's leading space
    // separates the parts.
    MonitorMemo->setPlainText(PreviewOf(PrefixEdit) + ByLanguage(" <Wert>", " <Data>", " <Donnée>") +
                              PreviewOf(SuffixEdit));
    // Puts the cursor at the start so the beginning of a long preview is what stays in view.
    QTextCursor cursor = MonitorMemo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    MonitorMemo->setTextCursor(cursor);
}
