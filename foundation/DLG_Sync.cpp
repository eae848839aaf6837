/*
 * Holds what the byte-string dialogs share, and the sync dialog. ByLanguage picks a text by
 * LanguageIndex, and ByteStringExampleLines gives the three lines that show how bytes are typed.
 * TBytePreviewDlg builds the preview label, the read-only preview and help boxes, and Cancel (2)
 * and OK (1). A subclass creates its edits and then calls PlacePreview, which lays out from the
 * dialog's size. At each show the base calls the subclass's ShowPreview. TSync_Dlg has one edit
 * whose bytes are shown in hex.
 */
#include "foundation/DLG_Sync.h"

#include "foundation/Hex_Fkt.h"
#include "foundation/Sprachen.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

QString ByLanguage(const char* de, const char* en, const char* fr)
{
    const char* const texts[] = {de, en, fr};
    // 0 is German, 1 English and 2 French; any number above 2 falls back to German.
    return QString::fromUtf8(texts[LanguageIndex <= 2 ? LanguageIndex : 0]);
}

QStringList ByteStringExampleLines()
{
    // Only the German lines are indented by two spaces.
    return {
        ByLanguage("  - Textkonstanten in Anführungszeichen z.B. \"HALLO\"",
                   "- Text constants in quotation marks: \"Hello\"", "- Texte entre parenthèses: \"Hello\""),
        ByLanguage("  - Bytewerte als Zahl z.B. 127", "- Byte value in decimal format: 127",
                   "- Valeur au format décimal: 127"),
        ByLanguage("  - Bytewerte in Hexdarstellung z.B. $0D $10", "- Byte value in hexadecimal format: $0D $10",
                   "- Valeur au format héxadécimal: $0D $10"),
    };
}

TBytePreviewDlg::TBytePreviewDlg(QWidget* parent, int width, int height)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Monitor(new QLabel(this)), MonitorMemo(new QPlainTextEdit(this)), Memo1(new QPlainTextEdit(this)),
      Button1(new QPushButton(this)), Button2(new QPushButton(QStringLiteral("&OK"), this))
{
    // Resized before any layout, because PlacePreview takes its widths and button heights from
    // this size.
    resize(width, height);
    // Both boxes show text only; the code alone fills them.
    MonitorMemo->setReadOnly(true);
    Memo1->setReadOnly(true);
    Button2->setDefault(true);
    Button1->setAutoDefault(false);
    // OK ends with 1; Cancel goes through reject and ends with 2.
    connect(Button2, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button1, &QPushButton::clicked, this, &TBytePreviewDlg::reject);
}

void TBytePreviewDlg::PlacePreview(int top, int helpHeight, QWidget* firstEdit, QWidget* lastEdit)
{
    // Sets the edit that will have focus once the dialog is shown.
    firstEdit->setFocus();
    QWidget* vorher = lastEdit;
    // Tab order runs from lastEdit to the preview, the help box, Cancel, then OK.
    for (QWidget* w : {static_cast<QWidget*>(MonitorMemo), static_cast<QWidget*>(Memo1),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2)}) {
        setTabOrder(vorher, w);
        vorher = w;
    }
    // 8 pixels of margin on each side; for example, a width of 467 gives 451, the width of the
    // frame dialog's edits.
    const int breite = width() - 16;
    // Buttons are 25 high with 8 pixels below them, 33 up from the bottom.
    const int knopfY = height() - 33;
    Monitor->setGeometry(8, top, breite, 18);
    MonitorMemo->setGeometry(8, top + 20, breite, 50);
    Memo1->setGeometry(8, top + 78, breite, helpHeight);
    // With width 467 (breite 451), OK sits at x 288 and Cancel at x 377, so Cancel's right edge is
    // 8 pixels from the dialog's.
    Button2->setGeometry(breite - 163, knopfY, 82, 25);
    Button1->setGeometry(breite - 74, knopfY, 82, 25);
}

void TBytePreviewDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The preview is rebuilt after the base show from whatever the caller put in the edits.
    ShowPreview();
}

void TBytePreviewDlg::reject()
{
    // 2, not QDialog's Rejected (0).
    done(2);
}

TSync_Dlg::TSync_Dlg(QWidget* parent)
    : TBytePreviewDlg(parent, 449, 371), Label1(new QLabel(this)), SynchronEdit(new QLineEdit(this))
{
    Label1->setGeometry(8, 8, 433, 18);
    SynchronEdit->setGeometry(8, 28, 433, 24);
    SynchronEdit->setMaxLength(200);
    // The preview starts at y 60, below the edit (28 + 24 = 52), with help 190 high; the one edit
    // is both first and last in Tab order.
    PlacePreview(60, 190, SynchronEdit, SynchronEdit);
    SetLanguageTexts();
    connect(SynchronEdit, &QLineEdit::textChanged, this, &TSync_Dlg::SynchronEditChange);
}

void TSync_Dlg::SetLanguageTexts()
{
    setWindowTitle(ByLanguage("Synchronzeichen definieren", "Define sync. bytes", "Definir octets sync."));
    Label1->setText(ByLanguage("Definition der Synchronzeichenkette::", "Sync. bytes definition:",
                               "Définition octets sync.:"));
    Monitor->setText(ByLanguage("Synchronzeichen (HEX):", "Preview sync. bytes [HEX]",
                                "Vue-préliminaire octets sync. [HEX]"));
    Button1->setText(ByLanguage("&Abbrechen", "&Cancel", "&Annuler"));
    QStringList help;
    if (LanguageIndex == 1)
        help = QStringList{"When the sync. bytes are recognised", "previously received data is being",
                           "interpreted immediately.", "", "Enter the sync. bytes in the folling format:", ""};
    else if (LanguageIndex == 2)
        help = QStringList{"Lorsque les octets de sync. sont reconnus", "les données préalablement reçues",
                           "seront immédiatement interprétées.", "",
                           "Entrez les octets de sync. aux formats suivants:", ""};
    else
        help = QStringList{"Sobald die Synchronzeichenkette empfangen wird, werden die zuvor ",
                           "empfangenen Zeichen interpretiert. Für die Definition der ",
                           "Synchronzeichenkette können Sie verwenden:", ""};
    // The example lines, a blank line and the spacing hint follow the heading in every language.
    help << ByteStringExampleLines() << QString()
         << ByLanguage("Trennen Sie Werte mit Leerzeichen.", "Separate values with SPACE.",
                       "Séparez les valeur avec un ESPACE.");
    Memo1->setPlainText(help.join(QLatin1Char('\n')));
}

void TSync_Dlg::SynchronEditChange()
{
    QByteArray bytes;
    // Parsed from the AnsiBytes of the text and shown in hex on every change.
    ParseByteString(AnsiBytes(SynchronEdit->text()), bytes);
    MonitorMemo->setPlainText(HexPreview(bytes));
}
