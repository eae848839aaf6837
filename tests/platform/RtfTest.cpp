/*
 * Tests the RTF reader and writer against QTextDocument: RtfToDocument fills a document from
 * bytes, DocumentToRtf writes one back, and Beschreibe flattens a document into a comparable
 * string of paragraphs, runs and formats. One shared list of samples drives a reading test, a
 * round trip and a mutation run with a fixed seed. Separate tests pin down the writer's exact
 * bytes, the empty note, the code page mapping in both directions and very deep group nesting.
 */
#include "platform/Rtf.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>
#include <gtest/gtest.h>
#include <random>

namespace {

// The document as text with its formats: paragraphs joined by " | ",
// each led by its alignment (L, C, R, J) and "*" for a bullet, each run by
// its font, size and styles in braces; with `wirksam`, the font and size
// in force, the document's own filled in.
QString Beschreibe(const QTextDocument& doc, bool wirksam = false)
{
    QStringList absaetze;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment();
        // Centre is checked before right and justify; an alignment with none of those bits,
        // including one never set, reads as L.
        QString s = a & Qt::AlignHCenter ? "C" : a & Qt::AlignRight ? "R" : a & Qt::AlignJustify ? "J" : "L";
        if (b.textList())
            s += "*";
        s += ":";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QStringList attr;
            const QStringList familien = f.fontFamilies().toStringList();
            if (wirksam) {
                // resolve fills the properties the run leaves unset from the document's default
                // font, so a run with no family or size still shows the family and size it is
                // drawn with.
                const QFont font = f.font().resolve(doc.defaultFont());
                attr << font.family() << QString::number(font.pointSizeF());
            } else {
                if (!familien.isEmpty())
                    attr << familien.first();
                // A size that was never set reads as 0 and is left out, which is why samples
                // without \fs show no number.
                if (f.fontPointSize() > 0)
                    attr << QString::number(f.fontPointSize());
            }
            QString stil;
            // Any weight from DemiBold up counts as bold.
            stil += f.fontWeight() >= QFont::DemiBold ? "b" : "";
            stil += f.fontItalic() ? "i" : "";
            stil += f.fontUnderline() ? "u" : "";
            stil += f.fontStrikeOut() ? "s" : "";
            if (!stil.isEmpty())
                attr << stil;
            // Only colours set on the run itself are listed; an inherited colour shows as nothing,
            // as in the {} after \cf0.
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                attr << f.foreground().color().name();
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                attr << "bg" + f.background().color().name();
            // A run prints as, for example, {Arial 10 b}Welt: font, size, styles and colours in
            // braces, then its text.
            s += "{" + attr.join(' ') + "}" + it.fragment().text();
        }
        absaetze << s;
    }
    return absaetze.join(" | ");
}

// Uses a fresh document per call, so no format from an earlier read can carry over.
QString Lies(const QByteArray& rtf)
{
    QTextDocument doc;
    RtfToDocument(rtf, doc);
    return Beschreibe(doc);
}

// One sample: a name for failure messages, the input bytes, and what Beschreibe must print after
// reading them.
struct Probe {
    const char* Name;
    QByteArray Rtf;
    QString Erwartet;
};

const std::vector<Probe>& Proben()
{
    static const std::vector<Probe> proben = {
        {"rich edit of a word processor",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
         "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
         "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Hallo \\b Welt\\b0 !\\par\r\n}\r\n\0",
         "L:{Calibri 11}Hallo {Calibri 11 b}Welt{Calibri 11}!"},
        {"accents and the euro in the code page",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 M\\'fcller \\'80 caf\\'E9 \\'93q\\'94\\par}",
         QString::fromUtf8("L:{Arial 10}Müller € café “q”")},
        {"code-page bytes written raw", "{\\rtf1\\ansi M\xfc\x80\\par}", QString::fromUtf8("L:{}Mü€")},
        {"CJK through \\u with one fallback", "{\\rtf1\\ansi\\uc1 \\u20013?\\u25991?\\par}",
         QString::fromUtf8("L:{}中文")},
        {"two fallback bytes", "{\\rtf1\\uc2\\u8364\\'80\\'80x\\par}", QString::fromUtf8("L:{}€x")},
        {"a surrogate pair", "{\\rtf1\\u-10179?\\u-8704?\\par}", QString::fromUtf8("L:{}😀")},
        {"nested groups and unknown destinations",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\unbekannt geheim}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}"
         "\\f0 a{\\b b{\\i c}}d{\\*\\panose 0102}\\par}",
         "L:{Arial}a{Arial b}b{Arial bi}c{Arial}d"},
        {"colours", "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 rot\\cf2 blau"
                    "\\cf0 schwarz\\highlight1 hell\\par}",
         "L:{#ff0000}rot{#0000ff}blau{}schwarz{bg#ff0000}hell"},
        {"alignment by paragraph", "{\\rtf1\\pard\\qc Mitte\\par\\pard\\qr Rechts\\par\\pard\\qj Block\\par\\pard Links\\par}",
         "C:{}Mitte | R:{}Rechts | J:{}Block | L:{}Links"},
        {"bullets as a rich edit writes them",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
         "{\\pntxtb\\'B7}}\\fi-720\\li720\\f0 Eins\\par{\\pntext\\f1\\'B7\\tab}Zwei\\par\\pard Ende\\par}",
         "L*:{Arial}Eins | L*:{Arial}Zwei | L:{Arial}Ende"},
        {"bullets from a list table",
         "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23}}}\\pard\\ls1 {\\listtext\\'95\\tab}A\\par"
         "\\pard B\\par}",
         "L*:{}A | L:{}B"},
        {"tabs, line breaks and special characters", "{\\rtf1 a\\tab b\\line c\\~d\\emdash e\\lquote\\rquote\\par}",
         QString::fromUtf8("L:{}a\tb\u2028c\u00A0d—e‘’")},
        {"a link shows its text", "{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt{Link}}}\\par}",
         "L:{}Link"},
        {"underline and strike-out", "{\\rtf1\\ul u\\ulnone n\\uld p\\ul0 q\\strike s\\strike0 n\\par}",
         "L:{u}u{}n{u}p{}q{s}s{}n"},
        {"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\y\\par}", "L:{}{x}\\y"},
        {"binary data is never read as text", "{\\rtf1 a{\\*\\blob\\bin3 }{}}b\\par}", "L:{}ab"},
        {"plain resets the characters", "{\\rtf1\\b\\i\\fs40 x\\plain y\\par}", "L:{20 bi}x{}y"},
        {"empty paragraphs stay", "{\\rtf1 a\\par\\par b\\par}", "L:{}a | L: | L:{}b"},
        {"the last paragraph needs no mark", "{\\rtf1 a\\par b}", "L:{}a | L:{}b"},
        {"a truncated file keeps what it has", "{\\rtf1{\\b fett", "L:{b}fett"},
        {"stray closing braces close nothing", "{\\rtf1 a}}}b\\par}", "L:{}ab"},
        {"plain text in UTF-8", "Zeile 1\r\nZeile \xc3\xa4", QString::fromUtf8("L:{}Zeile 1 | L:{}Zeile ä")},
        {"plain text in the code page", "M\xfcller", QString::fromUtf8("L:{}Müller")},
    };
    return proben;
}

}  // namespace

TEST(RtfTest, ReadsRealWorldSnippets)
{
    for (const Probe& p : Proben())
        EXPECT_EQ(Lies(p.Rtf), p.Erwartet) << p.Name;
}

// The first check compares the families and sizes in force, because the writer may spell out what
// the read runs only inherited. The second check requires that writing the reread document
// reproduces the same bytes.
TEST(RtfTest, WhatIsReadSurvivesWritingAndReadingAgain)
{
    for (const Probe& p : Proben()) {
        QTextDocument eins;
        RtfToDocument(p.Rtf, eins);
        const QByteArray geschrieben = DocumentToRtf(eins);
        QTextDocument zwei;
        RtfToDocument(geschrieben, zwei);
        EXPECT_EQ(Beschreibe(zwei, true), Beschreibe(eins, true)) << p.Name << "\n" << geschrieben.constData();
        EXPECT_EQ(DocumentToRtf(zwei), geschrieben) << p.Name;
    }
}

TEST(RtfTest, WritesTheFormatsAsARichEditDoes)
{
    QTextDocument doc;
    QFont standard("Segoe UI");
    standard.setPointSize(10);
    // The default font becomes \f0 in the font table, and its 10 points become \fs20 in the first
    // run.
    doc.setDefaultFont(standard);
    QTextCursor c(&doc);
    QTextCharFormat normal;
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    QTextCharFormat kursiv;
    kursiv.setFontItalic(true);
    kursiv.setFontFamilies({"Courier New"});
    kursiv.setFontPointSize(12);
    c.insertText("Hallo ", normal);
    c.insertText("fett", fett);
    c.insertText(" {und} ", normal);
    c.insertText("kursiv", kursiv);
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    QTextCharFormat rot;
    rot.setForeground(QColor(255, 0, 0));
    c.insertBlock(mitte);
    c.insertText(QString::fromUtf8("€ä中\t\\"), rot);
    c.insertBlock(QTextBlockFormat());
    // The list is written as a rich edit writes bullets: a \pntext marker and a \pn group before
    // the text, with the indent pair \fi-200\li200.
    c.createList(QTextListFormat::ListDisc);
    c.insertText("Punkt", normal);

    // The colour table appears only because a colour is used, and \cf0 returns to the default
    // colour in the last paragraph.
    const QByteArray erwartet =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Segoe UI;}"
        "{\\f1\\fnil\\fcharset0 Courier New;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 Hallo \\b fett\\b0  \\{und\\} \\f1\\fs24\\i kursiv\\par\r\n"
        "\\pard\\qc\\f0\\fs20\\i0\\cf1 \\'80\\'e4\\u20013?\\tab \\\\\\par\r\n"
        "\\pard{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}\\fi-200\\li200\\cf0 Punkt\\par\r\n"
        "}\r\n";
    EXPECT_EQ(DocumentToRtf(doc), erwartet);
}

TEST(RtfTest, EmptyNotesAreAnEmptyRichText)
{
    const QByteArray leer = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Segoe UI;}}\r\n"
                            "\\viewkind4\\uc1\\pard\\f0\\fs20 \\par\r\n}\r\n";
    EXPECT_EQ(EmptyRtf(), leer);
    QTextDocument doc;
    RtfToDocument(leer, doc);
    // Reading the empty note back leaves the document empty; its one \par adds no visible
    // paragraph.
    EXPECT_TRUE(doc.isEmpty());
}

TEST(RtfTest, CodePageBothWays)
{
    // Each of the 256 bytes must map to a character that maps back to the same byte; a character
    // outside the code page gives -1.
    for (int b = 0; b < 256; ++b) {
        const QChar c = Cp1252ToUnicode(uchar(b));
        EXPECT_EQ(UnicodeToCp1252(c), b) << b;
    }
    EXPECT_EQ(Cp1252ToUnicode(0x80), QChar(0x20AC));
    EXPECT_EQ(UnicodeToCp1252(QChar(0x4E2D)), -1);
}

// Mutated samples: the reader never fails, whatever it is given, and what
// it read can always be written and read again.
TEST(RtfTest, MutatedInputsNeverBreakTheReader)
{
    // A fixed seed makes every run mutate the same way, and the hex dump in the failure message
    // gives the input that broke.
    std::mt19937 zufall(4711);
    const char bausteine[] = {'{', '}', '\\', '\'', '*', ';', '-', '9', 'u', ' ', '\0', '\xff'};
    for (int runde = 0; runde < 800; ++runde) {
        QByteArray rtf = Proben()[zufall() % Proben().size()].Rtf;
        const int schritte = 1 + int(zufall() % 8);
        for (int s = 0; s < schritte && !rtf.isEmpty(); ++s) {
            const qsizetype pos = qsizetype(zufall() % size_t(rtf.size()));
            // Each step does one of five things: overwrite a byte, insert a syntax character, NUL
            // or 0xff, cut the input short, duplicate up to 40 bytes in place, or insert controls
            // whose numbers lie beyond any sensible range.
            switch (zufall() % 5) {
            case 0: rtf[pos] = char(zufall()); break;
            case 1: rtf.insert(pos, bausteine[zufall() % sizeof bausteine]); break;
            case 2: rtf.truncate(pos); break;
            case 3: rtf.insert(pos, rtf.mid(pos, qsizetype(zufall() % 40))); break;
            default: rtf.insert(pos, QByteArray("\\u-99999999999\\bin99999\\fs-5\\cf999\\f77777")); break;
            }
        }
        QTextDocument doc;
        RtfToDocument(rtf, doc);
        QTextDocument wieder;
        RtfToDocument(DocumentToRtf(doc), wieder);
        // Only the plain text has to survive writing and reading again here.
        ASSERT_EQ(wieder.toPlainText(), doc.toPlainText()) << rtf.toHex().constData();
    }
}

TEST(RtfTest, DeepNestingIsBounded)
{
    QByteArray rtf = "{\\rtf1 ";
    // The input holds a hundred thousand nested groups. The expected result shows \b still
    // reaching tief inside them and dropped once they all close.
    rtf += QByteArray(100000, '{') + "\\b tief" + QByteArray(100000, '}') + " flach\\par}";
    EXPECT_EQ(Lies(rtf), "L:{b}tief{} flach");
}
