// The bill of materials, the order list and the parts table of a board, and
// the board's notes as they go through its stream and its notes window.
#include "board/Dlg_Editor.h"
#include "board/Stuecklisten.h"
#include "board/PlatineTestSupport.h"
#include "foundation/Scaling.h"
#include "foundation/Translator.h"
#include "platform/Rtf.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextBlock>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

namespace {

// Builds a listed component group from UTF-8 strings. The caller owns it until it is laid on a
// board or added to another group.
std::unique_ptr<TGruppe> Bauteil(const char* kennung, int nr, const char* typ, const char* beschreibung)
{
    auto g = std::make_unique<TGruppe>();
    g->istBauteil = true;
    g->Kennung = QString::fromUtf8(kennung);
    g->KennNr = nr;
    g->Typ = QString::fromUtf8(typ);
    g->BeschreibungW = QString::fromUtf8(beschreibung);
    return g;
}

// A two-point wire from a to e, with no type or width set.
std::unique_ptr<TDraht> Draht(TPoint a, TPoint e)
{
    auto d = std::make_unique<TDraht>();
    d->PunktListe.Add(a);
    d->PunktListe.Add(e);
    return d;
}

// Lines and cells of an RTF document as a reader that knows nothing but
// groups, control words and text sees them: hidden destinations skipped,
// \par ends a line, \tab a cell.
QStringList UnabhaengigGelesen(const QByteArray& rtf)
{
    // Starts with one empty line, so text before the first \par has a line to go into, and the
    // result is never empty.
    QStringList zeilen{QString()};
    // One hidden flag per open group. A new group inherits its parent's flag, and closing the
    // group drops it again.
    std::vector<bool> versteckt{false};
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            versteckt.push_back(versteckt.back());
        } else if (c == '}') {
            versteckt.pop_back();
        } else if (c == '\\') {
            QByteArray wort;
            // Collects the letters of a control word, leaving i on the first character after them.
            while (++i < rtf.size() && std::isalpha(uchar(rtf[i])))
                wort += rtf[i];
            // No letters means a control symbol. \' is followed by two hex digits read as one
            // character code, \* hides the rest of its group, and any other symbol, such as an
            // escaped brace, is taken as literal text.
            if (wort.isEmpty()) {
                if (rtf[i] == '\'') {
                    if (!versteckt.back())
                        zeilen.last() += QChar(rtf.mid(i + 1, 2).toInt(nullptr, 16));
                    i += 2;
                } else if (rtf[i] == '*') {
                    versteckt.back() = true;
                } else if (!versteckt.back()) {
                    zeilen.last() += QChar(rtf[i]);
                }
                continue;
            }
            // Skips a numeric parameter, including a minus sign.
            while (i < rtf.size() && (std::isdigit(uchar(rtf[i])) || rtf[i] == '-'))
                ++i;
            // A space ends a control word and is consumed. Any other character is stepped back
            // onto, so the loop's ++i lands on it.
            if (i < rtf.size() && rtf[i] != ' ')
                --i;
            // These destinations hide their whole group, so font names and list numbering never
            // show up as text. Inside a hidden group, \par and \tab are ignored as well.
            if (wort == "fonttbl" || wort == "colortbl" || wort == "pntext")
                versteckt.back() = true;
            else if (versteckt.back())
                continue;
            else if (wort == "par")
                zeilen << QString();
            else if (wort == "tab")
                zeilen.last() += '|';
        } else if (c != '\r' && c != '\n' && !versteckt.back()) {
            // CR and LF only format RTF source and are not part of the text.
            zeilen.last() += QChar(c);
        }
    }
    return zeilen;
}

class StuecklistenTest : public BoardState {
protected:
    void SetUp() override
    {
        BoardState::SetUp();
        InitTranslator();
        PinScreenPixelsPerInch(96);
        // The German default locale gives the decimal commas seen in the spreadsheet sizes, such
        // as "160,00". TearDown puts the C locale back.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        PinScreenPixelsPerInch(0);
        ResetTranslator();
        BoardState::TearDown();
    }

    // Two resistors and a capacitor in a disorder, an amplifier holding a
    // resistor, a component without identifier, a diode in a plain group
    // with a jumper wire, one component left out of the lists, and two
    // wires at board level: one across holes, one within a hole.
    void Bestuecke(TPlatine& p)
    {
        // The description appears in the title line and the project path in the "Projekt:" line.
        p.BeschreibungW = QString::fromUtf8("Verstärker");
        p.Projekt = "/tmp/x/amp.pw4";
        // R2, C1, R1 are placed out of order so the list has to sort them.
        Lege(p, Bauteil("R#", 2, "10k", "Widerstand"));
        Lege(p, Bauteil("C#", 1, "100n", "Kondensator"));
        Lege(p, Bauteil("R#", 1, "10k", "Widerstand"));
        auto ic = Bauteil("IC#", 1, "TL072", "Opamp");
        // R3 inside the amplifier is listed in the amplifier's block, indented by a tab, not among
        // the top-level parts.
        ic->add(Bauteil("R#", 3, "1k", "Widerstand"));
        Lege(p, std::move(ic));
        // A component without an identifier is listed as "-".
        Lege(p, Bauteil("", 0, "", "Brücke"));
        auto gruppe = std::make_unique<TGruppe>();
        gruppe->add(Bauteil("D#", 1, "1N4148", "Diode"));
        // Hole coordinates are column x/254 and row (y-127)/254. This wire, from 1524,127 to
        // 1524,889, prints as (6/0) and (6/3).
        auto innen = Draht({254 * 6, 127}, {254 * 6, 127 + 254 * 3});
        // The raw pointer stays valid after the move because the group, and later the board, owns
        // the wire.
        GruppenDraht = innen.get();
        gruppe->add(std::move(innen));
        Lege(p, std::move(gruppe));
        auto weg = Bauteil("X#", 1, "", "Nicht gelistet");
        // Leaves X1 out of both lists.
        weg->InSListAufnehmen = false;
        Lege(p, std::move(weg));
        // The wire from 254,127 to 1016,635 prints as (1/0) and (4/2).
        Brucke = Lege(p, Draht({254, 127}, {254 * 4, 127 + 254 * 2}));
        // Both ends fall within the same hole, so this wire is missing from the jumper-wire list.
        Lege(p, Draht({254, 127}, {300, 140}));
    }

    // Builds the list into a new editor, giving the order list when kurz is true and the bill of
    // materials when it is false, and returns its plain-text lines.
    QStringList Liste(TPlatine& p, bool kurz)
    {
        QTextEdit re;
        p.ErstelleSList(&re, kurz);
        return re.toPlainText().split('\n');
    }

    // Set by Bestuecke and used to build the expected jumper-wire lines from the wires' own info
    // strings.
    TDraht* Brucke = nullptr;
    TDraht* GruppenDraht = nullptr;
};

TSListData Zeilen(std::initializer_list<TBTDaten> z)
{
    TSListData d;
    d.Zeilen = z;
    return d;
}

QStringList Kennungen(const TSListData& d)
{
    QStringList k;
    for (const TBTDaten& z : d.Zeilen)
        k << MitNummer(z.Kennung, z.KennNr) + (z.Ebene > 0 ? "^" + QString::number(z.Ebene) : "");
    return k;
}

}  // namespace

TEST(SListDataTest, BlocksAreTheDeeperRowsThatFollow)
{
    // BlockLaenge counts the rows after i that lie deeper than i, up to the next row at i's level
    // or above. A at level 0 is followed by B, C and D before E, which gives 3. B covers only C,
    // which gives 1. E covers F, which gives 1.
    const TSListData d = Zeilen({{"A", "", "", 1, 0}, {"B", "", "", 1, 1}, {"C", "", "", 1, 2}, {"D", "", "", 1, 1},
                                 {"E", "", "", 1, 0}, {"F", "", "", 1, 1}});
    const int erwartet[] = {3, 1, 0, 0, 1, 0};
    for (int i = 0; i < d.Count(); ++i)
        EXPECT_EQ(d.BlockLaenge(i), erwartet[i]) << i;
}

TEST(SListDataTest, MovingABlockKeepsItsOrder)
{
    TSListData d = Zeilen({{"A", "", "", 1, 0}, {"B", "", "", 1, 0}, {"C", "", "", 1, 0}, {"D", "", "", 1, 1}});
    // The block starting at row 2, C with its deeper D, moves to the front with D still after C.
    d.BlockVerschieben(2, 3, 0);
    EXPECT_EQ(Kennungen(d), QStringList({"C", "D^1", "A", "B"}));
    d.BlockVerschieben(0, 1, 2);  // never backwards
    EXPECT_EQ(Kennungen(d), QStringList({"C", "D^1", "A", "B"}));
}

// detailiert sorts resistors, capacitors, diodes and transistors first, then other letters.
// Components holding others come last, with their nested rows sorted by number.
TEST(SListDataTest, BillOfMaterialsOrder)
{
    struct Fall {
        const char* Name;
        TSListData Daten;
        QStringList Erwartet;
    };
    const Fall faelle[] = {
        {"resistors before capacitors, numbers ascending",
         Zeilen({{"R#", "", "", 2, 0}, {"R#", "", "", 1, 0}, {"C#", "", "", 1, 0}}), {"R1", "R2", "C1"}},
        {"resistors, capacitors, diodes, transistors, then the rest",
         Zeilen({{"T#", "", "", 1, 0}, {"L#", "", "", 1, 0}, {"D#", "", "", 1, 0}, {"C#", "", "", 1, 0},
                 {"R#", "", "", 1, 0}}),
         {"R1", "C1", "D1", "T1", "L1"}},
        {"components holding others go last, their parts sorted inside",
         Zeilen({{"IC#", "", "", 1, 0}, {"R#", "", "", 9, 1}, {"R#", "", "", 4, 1}, {"R#", "", "", 5, 0}}),
         {"R5", "IC1", "R4^1", "R9^1"}},
    };
    for (const Fall& f : faelle) {
        TSListData d = f.Daten;
        d.detailiert();
        EXPECT_EQ(Kennungen(d), f.Erwartet) << f.Name;
    }
}

TEST(SListDataTest, TwelveEqualResistorsMakeOneOrderBlock)
{
    TSListData d;
    // Numbers run from 12 down to 1, so Kurz must also sort them.
    for (int i = 12; i >= 1; --i)
        d.Zeilen.push_back({"R#", "10k", "Widerstand", i, 0});
    d.Kurz();
    // Twelve equal resistors merge into one block: ten names on a line ending in a comma, then R11
    // and R12, then the count line, then an empty line ending the block.
    EXPECT_EQ(d.Bestellzeilen(), QStringList({"R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,", "R11,R12", "12x\tWiderstand, 10k", ""}));
}

TEST_F(StuecklistenTest, BillOfMaterialsInGerman)
{
    LanguageIndex = 0;
    TPlatine p;
    Bestuecke(p);
    // D1 sits inside a plain group and is still listed at top level. X1 and the wire within one
    // hole are missing. The amplifier's block follows the single parts.
    const QStringList erwartet = {
        QString::fromUtf8("Stückliste für Verstärker"), "", "Projekt: /tmp/x/amp.pw4",
        "Erstellt am 17.05.24 um 14:30:05", "",
        "R1\tWiderstand, 10k", "R2\tWiderstand, 10k", "C1\tKondensator, 100n", "D1\tDiode, 1N4148",
        QString::fromUtf8("-\tBrücke"), "", ">>> IC1 - Opamp, TL072 <<<", "\tR3\tWiderstand, 1k", "",
        QString::fromUtf8("Drahtbrücken:"), "",
        "(6/0)\t(6/3)\t" + GruppenDraht->InfoString1() + "; " + GruppenDraht->InfoString2(),
        "(1/0)\t(4/2)\t" + Brucke->InfoString1() + "; " + Brucke->InfoString2(),
    };
    EXPECT_EQ(Liste(p, false), erwartet);
}

TEST_F(StuecklistenTest, OrderListInEnglish)
{
    LanguageIndex = 1;
    // With the C locale, the English date line is checked only by its start and by its time.
    QLocale::setDefault(QLocale::c());
    TPlatine p;
    Bestuecke(p);
    const QStringList liste = Liste(p, true);
    EXPECT_EQ(liste.value(0), QString::fromUtf8("Order list for Verstärker"));
    EXPECT_EQ(liste.value(2), "Project: /tmp/x/amp.pw4");
    EXPECT_TRUE(liste.value(3).startsWith("Created on ")) << liste.value(3).toStdString();
    EXPECT_TRUE(liste.value(3).contains(" at 14:30:05")) << liste.value(3).toStdString();
    // Skips the five header lines. R3 forms its own block because its type differs, and the
    // component without an identifier gets only a count line, with no name line.
    const QStringList zeilen = liste.mid(5, 16);
    EXPECT_EQ(zeilen, QStringList({"R1,R2", "2x\tWiderstand, 10k", "", "R3", "1x\tWiderstand, 1k", "", "C1",
                                   "1x\tKondensator, 100n", "", "D1", "1x\tDiode, 1N4148", "",
                                   QString::fromUtf8("1x\tBrücke"), "", "", "Jumper wires:"}));
}

TEST_F(StuecklistenTest, ListFormatsAndGoldenRtf)
{
    LanguageIndex = 0;
    TPlatine p;
    p.BeschreibungW = "B";
    p.Projekt = "P";
    Lege(p, Bauteil("R#", 1, "10k", "Widerstand"));
    QTextEdit re;
    // A fixed default font and size pin the font table and sizes of the expected RTF.
    QFont standard("Segoe UI");
    standard.setPointSize(10);
    re.document()->setDefaultFont(standard);
    p.ErstelleSList(&re, false);

    // The first fragment of the first paragraph is the title.
    const QTextCharFormat titel = re.document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(titel.fontWeight(), QFont::Bold);
    EXPECT_EQ(titel.fontPointSize(), 15);  // 20 pixels at 96 per inch
    // \fs counts half-points, so \fs30 is the title's 15 points.
    const QByteArray rtf = DocumentToRtf(*re.document());
    EXPECT_EQ(rtf, QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Segoe UI;}}\r\n"
                              "\\viewkind4\\uc1\\pard\\f0\\fs30\\b St\\'fcckliste f\\'fcr B\\par\r\n"
                              "\\pard\\par\r\n"
                              "\\pard\\fs15\\b0 Projekt: P\\par\r\n"
                              "\\pard Erstellt am 17.05.24 um 14:30:05\\par\r\n"
                              "\\pard\\par\r\n"
                              "\\pard R1\\tab Widerstand, 10k\\par\r\n"
                              "\\pard\\par\r\n"
                              "\\pard\\b Drahtbr\\'fccken:\\par\r\n"
                              "\\pard\\par\r\n"
                              "}\r\n"));
    const QStringList zeilen = UnabhaengigGelesen(rtf);
    EXPECT_EQ(zeilen.value(5), "R1|Widerstand, 10k");
    EXPECT_EQ(zeilen.value(0), QString::fromUtf8("Stückliste für B"));
}

TEST_F(StuecklistenTest, ListRequestInsertsAtTheCursorOfTheNotes)
{
    LanguageIndex = 1;
    TPlatine p;
    Bestuecke(p);
    TEditorForm* notizen = p.Notizfenster();
    QTest::keyClicks(notizen->Editor, "Vorher ");
    // The order-list button as sender gives the order list. It is inserted at the cursor, after
    // the typed text, starting on a new line.
    notizen->sList_BtnClick(notizen->EK_Btn);
    const QString text = notizen->Editor->toPlainText();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Vorher \nOrder list for Verstärker\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains("2x\tWiderstand, 10k"));
    // The list reached the notes as rich text.
    QTextDocument gelesen;
    // Reading the board's notes bytes back gives the editor's text, so the editor was written into
    // the notes as RTF.
    RtfToDocument(p.Anmerkungen, gelesen);
    EXPECT_EQ(gelesen.toPlainText(), text);
}

TEST_F(StuecklistenTest, SpreadsheetTable)
{
    TPlatine p;
    p.BeschreibungW = "Platine A";
    auto ic = Bauteil("IC#", 1, "TL072", "Opamp");
    // Name becomes the table's second column. The nested component's "Teil von" cell is the
    // board's description joined to its holder's identifier.
    ic->SetName("U1");
    auto hersteller = std::make_unique<TExtrafield>();
    hersteller->Name = "Hersteller";
    // A value starting with '=' comes out with a leading apostrophe and its tab turned into a
    // space, keeping it as one text cell.
    hersteller->Value = "=HYPERLINK(x)\tY";
    ic->ExtraFields.push_back(std::move(hersteller));
    auto r = Bauteil("R#", 3, "1k", "Widerstand");
    r->SetName("R");
    ic->add(std::move(r));
    Lege(p, std::move(ic));

    struct Fall {
        uint8_t Sprache;
        TLaengenmass Einheit;
        QString Kopf;
        QString Platine;
    };
    const Fall faelle[] = {
        {0, lmMM, "Kennung\tName\tWert/Typ\tBeschreibung\tTeil von\tHersteller",
         "PCB\tPlatine\t160,00 x 100,00 mm\tPlatine A\tPlatine A\t"},
        {1, lmInch, "ID\tName\tValue/Type\tDescription\tPart of\tHersteller",
         "PCB\tBoard\t6,30 x 3,94 inch\tPlatine A\tPlatine A\t"},
        {2, lmMM, "ID\tName\tValue/Type\tDescription\tPart of\tHersteller",
         "PCB\tCarte\t160,00 x 100,00 mm\tPlatine A\tPlatine A\t"},
    };
    for (const Fall& f : faelle) {
        LanguageIndex = f.Sprache;
        p.SetEinheit(f.Einheit);
        EXPECT_EQ(p.ExcelTabelle(), QStringList({f.Kopf, f.Platine, "IC1\tU1\tTL072\tOpamp\tPlatine A\t'=HYPERLINK(x) Y",
                                                 "R3\tR\t1k\tWiderstand\tPlatine A.IC1\t"}))
            << int(f.Sprache);
    }
}

TEST_F(StuecklistenTest, SpreadsheetHandOverThroughAFileAndTheClipboard)
{
    LanguageIndex = 1;
    TPlatine p;
    p.BeschreibungW = "A";
    Lege(p, Bauteil("R#", 1, "1k", "Widerstand"));
    QStringList urls;
    bool antwort = true;
    // The seam records each URL it is asked to open and answers with antwort, standing for whether
    // a program opened it.
    seams().OpenUrl = [&](const QString& url) {
        urls << url;
        return antwort;
    };
    p.ExcelRequest();
    ASSERT_EQ(urls.size(), 1);
    const QString datei = QUrl(urls[0]).toLocalFile();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file and the clipboard both get the table's lines joined by '\n', plus a final newline.
    const QString erwartet = p.ExcelTabelle().join('\n') + '\n';
    EXPECT_EQ(QString::fromUtf8(f.readAll()), erwartet);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), erwartet);
    EXPECT_TRUE(Messages.empty());
    f.remove();

    antwort = false;
    // A failed opening gives exactly one message, which says the table is still on the clipboard.
    p.ExcelRequest();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "No spreadsheet program opened the table. It is on the clipboard.");
    // The second request wrote its own file, so that one is removed too.
    QFile::remove(QUrl(urls.last()).toLocalFile());
}

// ---- Notes ----------------------------------------------------------------------------

TEST_F(StuecklistenTest, ForeignNotesSurviveSaveAndReloadByteForByte)
{
    // Foreign RTF with a generator group and \nouicompat must be stored unchanged.
    const QByteArray fremd = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil Calibri;}}\r\n"
                             "{\\*\\generator Riched20}\\viewkind4\\uc1\\pard\\f0\\fs22 Alte \\b Notiz\\b0\\par\r\n}\r\n";
    // Runs once with the notes window never opened and once with it opened and filled, so that
    // showing the notes does not rewrite their bytes.
    for (bool fensterOffen : {false, true}) {
        TPlatine p;
        p.Anmerkungen = fremd;
        if (fensterOffen) {
            EXPECT_EQ(p.Notizfenster()->Editor->toPlainText(), "Alte Notiz");
        }
        const QByteArray block = BlockBytes(p, StreamKind::File);
        EXPECT_TRUE(block.contains(fremd));
        TPlatine wieder;
        // The window exists before the block is read, so reading must refresh an open window and
        // leave it unmodified.
        TEditorForm* fenster = wieder.Notizfenster();
        ReadBlock(wieder, block, StreamKind::File);
        EXPECT_EQ(wieder.Anmerkungen, fremd) << fensterOffen;
        EXPECT_EQ(fenster->Editor->toPlainText(), "Alte Notiz");
        EXPECT_FALSE(fenster->Modified());
        // Writing the reloaded board gives the same block again.
        EXPECT_EQ(BlockBytes(wieder, StreamKind::File), block);
    }
}

TEST_F(StuecklistenTest, TypedNotesGoIntoTheBoardsBlock)
{
    TPlatine p;
    TEditorForm* fenster = p.Notizfenster();
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    // Plain text, then bold through the button, then Return for a new paragraph, then a centred
    // paragraph. Typing alone marks the board as changed.
    QTest::keyClicks(fenster->Editor, "Normal ");
    QTest::mouseClick(fenster->BoldBtn, Qt::LeftButton);
    QTest::keyClicks(fenster->Editor, "fett");
    QTest::keyClick(fenster->Editor, Qt::Key_Return);
    QTest::mouseClick(fenster->CenterAlign, Qt::LeftButton);
    QTest::keyClicks(fenster->Editor, "Mitte");
    EXPECT_TRUE(p.geaendert);

    const QByteArray block = BlockBytes(p, StreamKind::File);
    TPlatine wieder;
    ReadBlock(wieder, block, StreamKind::File);
    // After the block is read, the new board's window shows the saved formatting: a non-bold
    // fragment then a bold "fett", then a centred second paragraph.
    TEditorForm* neu = wieder.Notizfenster();
    const QTextBlock erster = neu->Editor->document()->begin();
    EXPECT_EQ(erster.text(), "Normal fett");
    auto it = erster.begin();
    EXPECT_NE(it.fragment().charFormat().fontWeight(), QFont::Bold);
    ++it;
    EXPECT_EQ(it.fragment().text(), "fett");
    EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(erster.next().text(), "Mitte");
    EXPECT_TRUE(erster.next().blockFormat().alignment() & Qt::AlignHCenter);
}

TEST_F(StuecklistenTest, UndoLeavesTheNotesAlone)
{
    TPlatine p;
    // A component gives the board some state for Backup and Undo to work on.
    Lege(p, Bauteil("R#", 1, "", ""));
    TEditorForm* fenster = p.Notizfenster();
    p.Backup();
    QTest::keyClicks(fenster->Editor, "bleibt");
    // Undo restores the board but not the notes: both the editor and the stored RTF keep the text
    // typed after the backup.
    p.Undo();
    EXPECT_EQ(fenster->Editor->toPlainText(), "bleibt");
    QTextDocument d;
    RtfToDocument(p.Anmerkungen, d);
    EXPECT_EQ(d.toPlainText(), "bleibt");
}

TEST_F(StuecklistenTest, NotesPrintThroughThePrintDialog)
{
    TempHome home;
    const QString pdf = home.File("notizen.pdf");
    TEditorForm fenster;
    QTest::keyClicks(fenster.Editor, "Druck");
    bool gefragt = false;
    // The hook replaces the print dialog, sends the printer to a PDF file and accepts. It is
    // cleared right after the click so it does not outlive the test.
    EditorPrintDialog = [&](QPrinter& printer) {
        gefragt = true;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    QTest::mouseClick(fenster.PrintBtn, Qt::LeftButton);
    EditorPrintDialog = nullptr;
    EXPECT_TRUE(gefragt);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with "%PDF".
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}
