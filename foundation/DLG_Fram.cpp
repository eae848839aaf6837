#include "foundation/DLG_Fram.h"

#include "foundation/DLG_Sync.h"
#include "foundation/Hex_Fkt.h"
#include "foundation/Sprachen.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

TFrame_Dlg::TFrame_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Label1(new QLabel(this)), PrefixEdit(new QLineEdit(this)), Label2(new QLabel(this)),
      SuffixEdit(new QLineEdit(this)), Monitor(new QLabel(this)), MonitorMemo(new QPlainTextEdit(this)),
      Memo1(new QPlainTextEdit(this)), Button1(new QPushButton(this)),
      Button2(new QPushButton(QStringLiteral("&OK"), this))
{
    resize(467, 365);
    Label1->setGeometry(8, 8, 451, 18);
    PrefixEdit->setGeometry(8, 28, 451, 24);
    Label2->setGeometry(8, 60, 451, 18);
    SuffixEdit->setGeometry(8, 80, 451, 24);
    for (QLineEdit* edit : {PrefixEdit, SuffixEdit}) {
        edit->setMaxLength(200);
        connect(edit, &QLineEdit::textChanged, this, &TFrame_Dlg::EditChange);
    }
    Monitor->setGeometry(8, 112, 451, 18);
    MonitorMemo->setGeometry(8, 132, 451, 50);
    MonitorMemo->setReadOnly(true);
    Memo1->setGeometry(8, 190, 451, 134);
    Memo1->setReadOnly(true);
    Button2->setGeometry(288, 332, 82, 25);
    Button2->setDefault(true);
    Button1->setGeometry(377, 332, 82, 25);
    Button1->setAutoDefault(false);
    SetLanguageTexts();

    connect(Button2, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button1, &QPushButton::clicked, this, &TFrame_Dlg::reject);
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
    if (LanguageIndex == 1)
        help = QStringList{"Enter Prefix and Suffix in the following format:", ""} << ByteStringExampleLines()
                                                                                   << "";
    else if (LanguageIndex == 2)
        help = QStringList{"Saisissez le Préfixe et le Suffixe aux formats suivants:", "",
                           "- Texte entre parenthèses: \"Hello\"", "- Valeur décimale: 127",
                           "- Valeur héxadécimale: $0D $10", ""};
    else
        help = QStringList{"Für Pre-/Suffix können Sie verwenden:"} << ByteStringExampleLines();
    help << ByLanguage("Trennen Sie Werte mit Leerzeichen.", "Separate values with SPACE.",
                       "Séparez les valeurs avec un ESPACE.");
    Memo1->setPlainText(help.join(QLatin1Char('\n')));
}

static QString PreviewOf(const QLineEdit* edit)
{
    QByteArray bytes;
    ParseByteString(AnsiBytes(edit->text()), bytes);
    return HexPreview(bytes);
}

void TFrame_Dlg::EditChange()
{
    MonitorMemo->setPlainText(PreviewOf(PrefixEdit) + ByLanguage(" <Wert>", " <Data>", " <Donnée>") +
                              PreviewOf(SuffixEdit));
    QTextCursor cursor = MonitorMemo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    MonitorMemo->setTextCursor(cursor);
}

void TFrame_Dlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EditChange();
}

void TFrame_Dlg::reject()
{
    done(2);
}
