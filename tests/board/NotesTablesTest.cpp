// A board's notes window: files dropped on it, and notes written by a word
// processor with tables.
#include "board/Dlg_Editor.h"
#include "board/PlatineTestSupport.h"
#include "platform/Rtf.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>

namespace {

// Fixture for the notes window: a temporary home directory holds the files that the tests drop,
// and the BoardState base supplies the board.
class NotesTablesTest : public BoardState {
protected:
    TempHome Home;

    // Writes the bytes to a file of that name in the temporary home and returns its path. A failed
    // open is only a non-fatal expectation, so the path is returned even then.
    QString Datei(const QString& name, const QByteArray& bytes) const
    {
        const QString pfad = Home.File(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return pfad;
    }

    // Drags the files over the widget and lets go there, as the desktop
    // does; true when the widget took the drop.
    static bool LassFallen(QWidget* ziel, const QStringList& dateien)
    {
        // The events keep a pointer to this mime data, so it must outlive all three events sent
        // below.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& d : dateien)
            urls << QUrl::fromLocalFile(d);
        mime.setUrls(urls);
        const QPoint p = ziel->rect().center();
        QDragEnterEvent betreten(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &betreten);
        // A rejected enter ends the drag here, as on the desktop: the widget never sees the move
        // or the drop.
        if (!betreten.isAccepted())
            return false;
        QDragMoveEvent bewegen(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &bewegen);
        // A drop event takes a floating point position, hence the conversion of the same centre
        // point.
        QDropEvent fallen(QPointF(p), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &fallen);
        return fallen.isAccepted();
    }

    // Shows the board's notes window and waits until it is exposed, so that drops and key clicks
    // reach a visible widget.
    TEditorForm* Gezeigt(TPlatine& p)
    {
        TEditorForm* f = p.Notizfenster();
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return f;
    }
};

// One table row with cells A and B, then a paragraph C. Cells read back as tab-separated and rows
// as lines, so the plain text is "A\tB\nC".
const QByteArray Tabelle = "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000 A\\cell B\\cell\\row C\\par}";

}  // namespace

TEST_F(NotesTablesTest, AFileDroppedOnTheNotesBecomesTheNotes)
{
    const QString rtf = Datei("liste.rtf", "{\\rtf1\\ansi Aus \\b der\\b0  Datei\\par}");
    const QString txt = Datei("liste.txt", "Nur Text");
    TPlatine p;
    TEditorForm* f = Gezeigt(p);
    // Both the editor's viewport and the toolbar must take a file drop; the trace names the widget
    // in a failure.
    QWidget* ziele[] = {f->Editor->viewport(), f->StandardToolBar};
    for (QWidget* ziel : ziele) {
        SCOPED_TRACE(ziel->objectName().toStdString());
        // Each round starts from empty notes and an unchanged board, so the check that geaendert
        // is true afterwards shows that this drop set it.
        f->FileNew();
        p.geaendert = false;
        ASSERT_TRUE(LassFallen(ziel, {rtf}));
        EXPECT_EQ(f->Editor->toPlainText(), "Aus der Datei");
        EXPECT_EQ(f->FFileName, rtf);
        EXPECT_TRUE(p.geaendert);
        QTextDocument notizen;
        // Reading the board's Anmerkungen back as RTF shows that the dropped file reached the
        // board, not only the editor.
        RtfToDocument(p.Anmerkungen, notizen);
        EXPECT_EQ(notizen.toPlainText(), "Aus der Datei");
    }
    // Changed text is offered for saving first; cancelling keeps it.
    QTest::keyClicks(f->Editor, "Neu ");
    // Records each prompt and answers Cancel, so the drop of the text file must leave the typed
    // text in place.
    seams().MessageBox = [this](const QString& text, const QString& caption, unsigned flags) {
        Messages.push_back({text, caption, flags});
        return IDCANCEL;
    };
    Messages.clear();
    LassFallen(f->Editor->viewport(), {txt});
    ASSERT_EQ(Messages.size(), 1u);
    // The prompt names the file that the earlier drop loaded.
    EXPECT_EQ(Messages[0].Text, "Save " + rtf + " ?");
    EXPECT_TRUE(f->Editor->toPlainText().startsWith("Neu "));
    // Answering No discards the typed text without saving, so the text file is loaded.
    seams().MessageBox = [](const QString&, const QString&, unsigned) { return IDNO; };
    LassFallen(f->Editor->viewport(), {txt});
    EXPECT_EQ(f->Editor->toPlainText(), "Nur Text");
    // Text dragged from elsewhere is still inserted, not loaded.
    QMimeData text;
    text.setText("X");
    const QPoint mitte = f->Editor->viewport()->rect().center();
    QDragEnterEvent betreten(mitte, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->Editor->viewport(), &betreten);
    QDropEvent fallen(QPointF(mitte), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->Editor->viewport(), &fallen);
    EXPECT_TRUE(f->Editor->toPlainText().contains("X"));
    // Inserting dropped text keeps the file name of the last loaded file.
    EXPECT_EQ(f->FFileName, txt);
}

TEST_F(NotesTablesTest, TableCellsAndRowsStayApart)
{
    const struct {
        const char* fall;
        QByteArray rtf;
        const char* text;
    } faelle[] = {
        {"two cells and a row", Tabelle, "A\tB\nC"},
        {"empty cells keep their places",
         "{\\rtf1\\ansi\\trowd\\cellx1\\cellx2\\cellx3\\intbl\\cell\\cell Z\\cell\\row\\trowd\\cellx1 Y\\cell\\row}",
         "\t\tZ\nY"},
        {"cells of a word processor's rows",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0 Kopf\\par\\trowd\\trgaph70\\cellx2000\\cellx4000"
         "\\pard\\intbl R1\\cell\\pard\\intbl 10k\\cell\\pard\\intbl\\row\\trowd\\cellx2000\\cellx4000"
         "\\pard\\intbl C1\\cell\\pard\\intbl 100n\\cell\\pard\\intbl\\row\\pard Fuss\\par}",
         "Kopf\nR1\t10k\nC1\t100n\nFuss"},
        {"nested tables", "{\\rtf1\\ansi a\\nestcell b\\nestcell{\\*\\nesttableprops\\trowd\\nestrow}\\nestrow c\\par}",
         "a\tb\nc"},
    };
    // Each case is parsed into a fresh document; the case name is printed with any mismatch.
    for (const auto& [fall, rtf, text] : faelle) {
        QTextDocument doc;
        RtfToDocument(rtf, doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(text)) << fall;
    }
}

TEST_F(NotesTablesTest, TableNotesKeepTheirBytesUntilEditedAndThenTheirCells)
{
    TPlatine p;
    p.Anmerkungen = Tabelle;
    TEditorForm* f = Gezeigt(p);
    EXPECT_EQ(f->Editor->toPlainText(), "A\tB\nC");
    // Not edited: the block carries the word processor's bytes.
    const QByteArray block = BlockBytes(p, StreamKind::File);
    EXPECT_TRUE(block.contains(Tabelle));
    TPlatine wieder;
    // Reading that block into a second board gives back the same bytes.
    ReadBlock(wieder, block, StreamKind::File);
    EXPECT_EQ(wieder.Anmerkungen, Tabelle);

    // Ctrl+End puts the cursor after C, so the typed D joins the last paragraph and the text reads
    // "CD".
    QTest::keyClick(f->Editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(f->Editor, "D");
    // Once edited, the notes are written anew, so the bytes differ, yet the cells and the row
    // still read back apart.
    EXPECT_NE(p.Anmerkungen, Tabelle);
    QTextDocument gelesen;
    RtfToDocument(p.Anmerkungen, gelesen);
    EXPECT_EQ(gelesen.toPlainText(), "A\tB\nCD");
}
