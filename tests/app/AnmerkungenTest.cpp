// The notes window and the list commands of the main window, driven through
// the real menu items and keys.
#include "app/MainWindowSupport.h"

#include "board/Dlg_Editor.h"
#include "objects/Gruppe.h"
#include "platform/Rtf.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtGui/QAction>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

namespace {

// Reads a whole file; an unreadable file gives an empty array, so a comparison with the expected
// bytes fails rather than crashing.
QByteArray Inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AnmerkungenTest : public MainWindowTest {
protected:
    // Looks a command up by object name in the form's control map; null when the name is absent or
    // the control is not an action.
    QAction* Befehl(TForm1& form, const char* name)
    {
        return qobject_cast<QAction*>(form.Controls.value(QLatin1String(name)));
    }

    // Keyboard shortcuts such as Ctrl+T reach the form only while it is the active window, hence
    // the wait for activation.
    std::unique_ptr<TForm1> Gezeigt()
    {
        auto form = Starte();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    // The resistors are added as number 2 then number 1, so a list that shows R1 before R2 has
    // sorted them, and one that starts with R2 keeps the board's order.
    static void Bestuecke(TPlatine& p)
    {
        for (int nr : {2, 1}) {
            auto r = std::make_unique<TGruppe>();
            r->istBauteil = true;
            r->Kennung = "R#";
            r->KennNr = nr;
            r->Typ = "10k";
            r->BeschreibungW = "Widerstand";
            p.BauteilListe.push_back(std::move(r));
        }
    }

    // Runs `was` on the modal window the command opens, then closes it.
    static void ImModalenFenster(QAction* befehl, const std::function<void(TEditorForm&)>& was)
    {
        bool gesehen = false;
        // The timer has no context object and fires inside the modal loop that trigger() starts;
        // closing the window ends that loop so trigger() returns.
        QTimer::singleShot(0, [&] {
            auto* fenster = qobject_cast<TEditorForm*>(QApplication::activeModalWidget());
            ASSERT_NE(fenster, nullptr);
            gesehen = true;
            was(*fenster);
            fenster->close();
        });
        befehl->trigger();
        // gesehen proves the command really opened a modal editor window.
        EXPECT_TRUE(gesehen);
    }
};

}  // namespace

TEST_F(AnmerkungenTest, NotesWindowOpensTakesTypingAndClosesAgain)
{
    auto form = Gezeigt();
    TPlatine* p = form->Platine;
    // Cleared first, so the check below shows that opening the notes itself marks the board as
    // changed.
    p->geaendert = false;
    // Ctrl+T opens the board's notes window.
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    TEditorForm* fenster = p->TextEditor;
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->windowTitle(), "Anmerkungen: " + p->BeschreibungW);
    EXPECT_TRUE(form->WillsteAnmerkungen);
    EXPECT_TRUE(p->geaendert);

    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    QTest::keyClicks(fenster->Editor, "Gr");
    // These characters have no key of their own, so each is sent as a key event carrying its text.
    for (const char* zeichen : {"ü", "ß", "e", " ", "€"})
        QTest::sendKeyEvent(QTest::Click, fenster->Editor, Qt::Key_unknown, QString::fromUtf8(zeichen), Qt::NoModifier);
    QTextDocument notizen;
    // The notes live on the board as RTF bytes that are updated while typing; decoding them back
    // shows what was stored.
    RtfToDocument(p->Anmerkungen, notizen);
    EXPECT_EQ(notizen.toPlainText(), QString::fromUtf8("Grüße €"));

    // The exit command closes the window with Alt+X and clears the form's wish to show the notes.
    EXPECT_EQ(fenster->FileExitCmd->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    fenster->FileExitCmd->trigger();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_FALSE(form->WillsteAnmerkungen);
    form->close();
}

// The notes start in a font the system has, named as the font list names
// it; notes stored in a font the system lacks keep their bytes.
TEST_F(AnmerkungenTest, NotesStartInAFontTheSystemHasAndStoredNotesStay)
{
    QTextDocument alt;
    // A font that may be missing on the test system, so the stored note names a family the system
    // might lack.
    alt.setDefaultFont(QFont(QStringLiteral("Segoe UI"), 10));
    alt.setPlainText(QStringLiteral("Alte Notiz"));
    const QByteArray gespeichert = DocumentToRtf(alt);
    for (const bool mitNotiz : {false, true}) {
        SCOPED_TRACE(mitNotiz);
        auto form = Gezeigt();
        TPlatine* p = form->Platine;
        if (mitNotiz)
            p->Anmerkungen = gespeichert;
        QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
        TEditorForm* fenster = p->TextEditor;
        ASSERT_NE(fenster, nullptr);
        const QString gezeigt = fenster->FontName->currentText();
        // The font box must name a family the font database lists, and the same family the editor
        // actually resolved.
        EXPECT_TRUE(QFontDatabase::families().contains(gezeigt)) << gezeigt.toStdString();
        EXPECT_EQ(gezeigt, QFontInfo(fenster->Editor->currentFont()).family());
        if (mitNotiz) {
            // Merely opening stored notes must leave their bytes as they were, even when their
            // font is unavailable.
            EXPECT_EQ(p->Anmerkungen, gespeichert);
        }
        form->close();
    }
}

TEST_F(AnmerkungenTest, OnlyTheShownBoardsNotesAreOpen)
{
    auto form = Gezeigt();
    TPlatine* erste = form->Platine;
    // Beschreibung1 is the menu command that opens the notes.
    Befehl(*form, "Beschreibung1")->trigger();
    QTest::keyClicks(erste->TextEditor->Editor, "Kopiert");
    // Duplicating copies the board with its notes; the copy becomes the current board and gets its
    // own visible notes window.
    form->Duplizieren2->trigger();
    TPlatine* zweite = form->Platine;
    ASSERT_NE(zweite, erste);
    ASSERT_NE(zweite->TextEditor, nullptr);
    EXPECT_TRUE(zweite->TextEditor->isVisible());
    EXPECT_EQ(zweite->TextEditor->Editor->toPlainText(), "Kopiert");
    // Switching tabs shows only the notes of the board on the chosen tab and hides the other
    // board's window.
    form->Tabset->setCurrentIndex(0);
    EXPECT_TRUE(erste->TextEditor->isVisible());
    EXPECT_FALSE(zweite->TextEditor->isVisible());
    form->Tabset->setCurrentIndex(1);
    EXPECT_FALSE(erste->TextEditor->isVisible());
    EXPECT_TRUE(zweite->TextEditor->isVisible());
    form->close();
}

TEST_F(AnmerkungenTest, NotesCaptionFollowsTheLanguage)
{
    for (uint8_t sprache : {0, 1, 2}) {
        auto form = Starte();
        LanguageIndex = sprache;
        form->Platine->BeschreibungW = "Amp";
        Befehl(*form, "Beschreibung1")->trigger();
        // Languages 1 and 2 share the English caption.
        const char* erwartet[] = {"Anmerkungen: Amp", "Annotations: Amp", "Annotations: Amp"};
        EXPECT_EQ(form->Platine->TextEditor->windowTitle(), erwartet[sprache]);
        form->Platine->TextEditor->close();
    }
}

TEST_F(AnmerkungenTest, BillOfMaterialsWindow)
{
    auto form = Gezeigt();
    Bestuecke(*form->Platine);
    // DoMenues enables the list commands, which depend on the board having components.
    form->DoMenues();  // as the board does after placing
    QString text;
    QString titel;
    // The bill of materials appears in a modal editor window of its own.
    ImModalenFenster(Befehl(*form, "Stcklisteerstellen1"), [&](TEditorForm& f) {
        text = f.Editor->toPlainText();
        titel = f.windowTitle();
    });
    EXPECT_EQ(titel, QString::fromUtf8("Bauteilliste"));
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Stückliste für "))) << text.toStdString();
    // Sorted by number and written as "description, type" after a tab, one line per component.
    EXPECT_TRUE(text.contains("R1\tWiderstand, 10k\nR2\tWiderstand, 10k")) << text.toStdString();
    // The list's window is not the board's notes.
    EXPECT_EQ(form->Platine->TextEditor, nullptr);
    form->close();
}

TEST_F(AnmerkungenTest, OrderListGoesIntoTheNotesAtTheCursorAndTheSizeStays)
{
    auto form = Gezeigt();
    Bestuecke(*form->Platine);
    form->DoMenues();  // as the board does after placing
    Befehl(*form, "Beschreibung1")->trigger();
    TEditorForm* fenster = form->Platine->TextEditor;
    QTest::keyClicks(fenster->Editor, "Einkauf: ");
    // The size is set before the order list goes in at the cursor; typing afterwards must still
    // use 14 points.
    fenster->FontSize->setValue(14);
    QTest::mouseClick(fenster->EK_Btn, Qt::LeftButton);
    const QString text = fenster->Editor->toPlainText();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Einkauf: \nEinkaufsliste für "))) << text.toStdString();
    // The order list groups equal parts: the identifiers together on one line, then the count and
    // the description.
    EXPECT_TRUE(text.contains("R1,R2\n2x\tWiderstand, 10k")) << text.toStdString();
    QTest::keyClicks(fenster->Editor, "weiter");
    EXPECT_EQ(fenster->Editor->currentCharFormat().fontPointSize(), 14);
    form->close();
}

TEST_F(AnmerkungenTest, SpreadsheetCommandHandsTheTableOver)
{
    auto form = Starte();
    Bestuecke(*form->Platine);
    form->DoMenues();  // as the board does after placing
    QStringList urls;
    // The spreadsheet command hands a file address to the opener; capturing it lets the test read
    // that file.
    seams().OpenUrl = [&](const QString& url) {
        urls << url;
        return true;
    };
    Befehl(*form, "Excelerzeugen1")->trigger();
    ASSERT_EQ(urls.size(), 1);
    QFile f(QUrl(urls[0]).toLocalFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    EXPECT_EQ(zeilen.value(0), "Kennung\tName\tWert/Typ\tBeschreibung\tTeil von");
    // Tab-separated rows: the header, then the board itself as the first entry, then the
    // components in the order they were added.
    EXPECT_TRUE(zeilen.value(1).startsWith("PCB\tPlatine\t")) << zeilen.value(1).constData();
    EXPECT_TRUE(zeilen.value(2).startsWith("R2\t")) << zeilen.value(2).constData();
    // The temporary table file is removed; the command must have shown no message box.
    f.remove();
    EXPECT_TRUE(Boxen.isEmpty());
}

TEST_F(AnmerkungenTest, NotesFilesSavedAndOpenedWithTheirQuestions)
{
    auto form = Gezeigt();
    Befehl(*form, "Beschreibung1")->trigger();
    TEditorForm* fenster = form->Platine->TextEditor;
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    QTest::keyClicks(fenster->Editor, "Datei");
    // Saving writes to SpeicherName; afterwards the window holds that file name and counts as
    // unmodified.
    SpeicherName = Datei("notiz.rtf");
    QTest::mouseClick(fenster->SaveBtn, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(SpeicherName));
    EXPECT_EQ(fenster->FFileName, SpeicherName);
    EXPECT_FALSE(fenster->Modified());

    // Saving again over it asks first; only yes writes.
    QTest::keyClicks(fenster->Editor, " mehr");
    Boxen.clear();
    // Every message box is recorded in Boxen as "caption|text" and answered with Antwort; here no
    // means no overwrite.
    Antwort = IDNO;
    QTest::mouseClick(fenster->SaveBtn, Qt::LeftButton);
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_TRUE(Boxen[0].endsWith("|" + SpeicherName + QString::fromUtf8(" überschreiben"))) << Boxen[0].toStdString();
    // The refused overwrite leaves the text marked as modified.
    EXPECT_TRUE(fenster->Modified());

    // New on a modified text asks to save; no leaves the file alone.
    Boxen.clear();
    EXPECT_EQ(fenster->FileNewCmd->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    // New on modified text asks once whether to save; the answer no clears the text and resets the
    // name to the untitled default.
    fenster->FileNewCmd->trigger();
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_TRUE(Boxen[0].endsWith("|" + SpeicherName + " speichern?")) << Boxen[0].toStdString();
    EXPECT_TRUE(fenster->Editor->toPlainText().isEmpty());
    EXPECT_EQ(fenster->FFileName, "Unbenannt");

    // OeffnenNamen supplies the names the open dialog answers with.
    OeffnenNamen = {SpeicherName};
    EXPECT_EQ(fenster->FileOpenCmd->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    fenster->FileOpenCmd->trigger();
    EXPECT_EQ(fenster->Editor->toPlainText(), "Datei");
    EXPECT_EQ(fenster->FFileName, SpeicherName);
    form->close();
}

// A file brought into the notes is the user's: Save writes nothing into
// it while the notes are as read, and changed notes go there only after a
// yes to the question.
TEST_F(AnmerkungenTest, AFileDroppedOrOpenedIsNotWrittenBackUnasked)
{
    // Raw RTF bytes, so the file's exact content can be compared after each save.
    const QByteArray geschrieben = "{\\rtf1 Datenblatt: 1N4148}";
    // The same rules must hold whether the file arrives by drag and drop or through the open
    // button.
    for (const bool gezogen : {true, false}) {
        SCOPED_TRACE(gezogen ? "dropped" : "opened");
        const QString datei = Datei(QStringLiteral("datenblatt.rtf"));
        QDir().mkpath(QFileInfo(datei).path());
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(geschrieben);
        }
        auto form = Gezeigt();
        Befehl(*form, "Beschreibung1")->trigger();
        TEditorForm* fenster = form->Platine->TextEditor;
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
        if (gezogen) {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(datei)});
            const QPoint p = fenster->Editor->viewport()->rect().center();
            // Enter, move and drop are sent in that order to the editor's viewport, as a real drag
            // delivers them.
            QDragEnterEvent betreten(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(fenster->Editor->viewport(), &betreten);
            QDragMoveEvent bewegen(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(fenster->Editor->viewport(), &bewegen);
            QDropEvent fallen(QPointF(p), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(fenster->Editor->viewport(), &fallen);
        } else {
            OeffnenNamen = {datei};
            QTest::mouseClick(fenster->OpenBtn, Qt::LeftButton);
        }
        ASSERT_EQ(fenster->Editor->toPlainText(), "Datenblatt: 1N4148");
        fenster->Editor->setFocus();

        Boxen.clear();
        // A save while the notes are as read asks nothing and writes nothing, so the file keeps
        // its bytes.
        fenster->FileSaveCmd->trigger();
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
        EXPECT_EQ(Inhalt(datei), geschrieben);
        Antwort = IDNO;

        // Ctrl+End puts the cursor at the end, so the added text ends the document.
        QTest::keyClick(fenster->Editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(fenster->Editor, " neu");
        // With changes, saving asks first; the answer no leaves the file untouched.
        fenster->FileSaveCmd->trigger();
        ASSERT_EQ(Boxen.size(), 1);
        EXPECT_EQ(Boxen[0], fenster->windowTitle() + "|" + datei + " speichern?");
        EXPECT_EQ(Inhalt(datei), geschrieben);

        // A yes writes the changed notes into the file and clears the modified state.
        Antwort = IDYES;
        fenster->FileSaveCmd->trigger();
        QTextDocument gelesen;
        RtfToDocument(Inhalt(datei), gelesen);
        EXPECT_TRUE(gelesen.toPlainText().endsWith(" neu")) << gelesen.toPlainText().toStdString();
        EXPECT_FALSE(fenster->Modified());
        // The answer goes back to no before the form closes.
        Antwort = IDNO;
        form->close();
    }
}

TEST_F(AnmerkungenTest, FrenchAsksInEnglish)
{
    auto form = Starte();
    // Language index 2 asks its questions in English.
    LanguageIndex = 2;
    Befehl(*form, "Beschreibung1")->trigger();
    TEditorForm* fenster = form->Platine->TextEditor;
    QTest::keyClicks(fenster->Editor, "x");
    // Cancel on the save question stops New, so the typed text stays.
    Antwort = IDCANCEL;
    fenster->FileNew();
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_TRUE(Boxen[0].endsWith("|Save Untitled ?")) << Boxen[0].toStdString();
    EXPECT_EQ(fenster->Editor->toPlainText(), "x");
    // Index 2 still gets the German tool-button hint.
    EXPECT_EQ(fenster->NewBtn->toolTip(), "Neu");
}

TEST_F(AnmerkungenTest, ToolBarHintsByLanguage)
{
    for (uint8_t sprache : {0, 1}) {
        LanguageIndex = sprache;
        TEditorForm f;
        EXPECT_EQ(f.sList_Btn->toolTip(), sprache ? "Add components list" : QString::fromUtf8("Stückliste einfügen"));
        // A hint may carry a second part after "|".
        EXPECT_EQ(f.BulletsBtn->toolTip(), sprache ? "Bullets" : QString::fromUtf8("Aufzählung|Enter bullet mode"));
        EXPECT_EQ(f.FFileName, sprache ? "Untitled" : "Unbenannt");
        // The size box starts at 10 points.
        EXPECT_EQ(f.FontSize->text(), "10");
    }
}
