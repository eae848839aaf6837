// Small things a new user trips over, each driven as the user meets it: the
// notes' lists and keys, the status bar after a delete, the layout editor's
// questions, the HPGL preview, the command line and the unnamed project's
// autosave copy.
#include "app/MainWindowSupport.h"

#include "app/BoardEditor.h"
#include "app/Programmstart.h"
#include "board/DLG_Board_Vorschau.h"
#include "board/Dlg_Editor.h"
#include "board/PlatineScrollbox.h"
#include "board/XSizer.h"
#include "foundation/Dlg_Default.h"
#include "objects/Draht.h"
#include "output/Dlg_ExportFraesen.h"
#include "output/ExportTestSupport.h"
#include "platform/KnownFolders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <cmath>
#include <stdexcept>

namespace {

// Fixture for the fault tests. It routes the cursor and message-box seams through test fields so
// that pointer moves and questions never reach the real desktop, and each question can be
// inspected and answered.
class NewUserFaultsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Clipping is ignored, and the cursor position is read from and written to Zeiger, so code
        // that asks where the pointer is sees the point a test last set or clicked.
        seams().ClipCursor = [](const TRect*) {};
        seams().GetCursorPos = [this] { return Zeiger; };
        seams().SetCursorPos = [this](QPoint p) { Zeiger = p; };
        // Each message box is recorded as "caption|text" in Boxen, with its flags at the same
        // index in Flags, and is answered with Antwort; a test sets Antwort before the action that
        // asks.
        seams().MessageBox = [this](const QString& text, const QString& caption, unsigned flags) {
            Boxen << caption + QStringLiteral("|") + text;
            Flags << flags;
            return Antwort;
        };
    }
    void TearDown() override
    {
        // Puts the default locale back to C so that a locale set in one test cannot change date
        // formatting in the next.
        QLocale::setDefault(QLocale::c());
        MainWindowTest::TearDown();
    }

    // Starts the main window, shows it and waits until it is the active window, so key clicks sent
    // to the form are not lost.
    std::unique_ptr<TForm1> Gezeigt()
    {
        auto form = Starte();
        form->show();
        Aktiv(*form);
        return form;
    }
    // Looks an action up by object name in the form's control map; qobject_cast yields null for an
    // unknown name or a control of another type, and callers use the result unchecked.
    static QAction* Befehl(TForm1& form, const char* name)
    {
        return qobject_cast<QAction*>(form.Controls.value(QLatin1String(name)));
    }
    // Same lookup for tool buttons, which may also live in the layout editor's control map (see
    // the sb_neu lookup).
    static QToolButton* Knopf(TForm1& form, const char* name)
    {
        return qobject_cast<QToolButton*>(form.Controls.value(QLatin1String(name)));
    }
    // The notes window of the shown board, open and active, with `text` typed.
    static TEditorForm& Notizen(TForm1& form, const char* text)
    {
        // Ctrl+T on the main window brings up the notes; the window itself is then taken from the
        // board's TextEditor.
        QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
        TEditorForm& fenster = *form.Platine->TextEditor;
        Aktiv(fenster);
        QTest::keyClicks(fenster.Editor, QString::fromUtf8(text));
        return fenster;
    }
    // The window takes the keys: the application knows it as the active one.
    static void Aktiv(QWidget& fenster)
    {
        fenster.activateWindow();
        // Activation goes through the window manager and is asynchronous, so it is polled with
        // qWaitFor's default timeout rather than assumed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &fenster; }));
    }
    static QStringList Absaetze(const TEditorForm& fenster)
    {
        // The editor's plain text can separate paragraphs with U+2029, so those are turned into
        // '\n' before splitting; for example "Vor", U+2029, "Liste" becomes the two entries "Vor"
        // and "Liste".
        return fenster.Editor->toPlainText().split(QChar::ParagraphSeparator).join(u'\n').split(u'\n');
    }

    // The flags of each recorded message box, in the order asked, one entry per entry in Boxen.
    QList<unsigned> Flags;
};

} // namespace

// ---- Notes ------------------------------------------------------------------------------

TEST_F(NewUserFaultsTest, ListsGoIntoTheNotesOnLinesOfTheirOwn)
{
    // A fixed clock makes the header the list inserts the same on every run.
    seams().Now = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)); };
    auto form = Gezeigt();
    TEditorForm& fenster = Notizen(*form, "Vorher");
    // With the cursor at the end of "Vorher", the parts list must start on a new line rather than
    // run on after the typed word.
    QTest::mouseClick(fenster.sList_Btn, Qt::LeftButton);
    QStringList zeilen = Absaetze(fenster);
    EXPECT_EQ(zeilen.value(0), QStringLiteral("Vorher"));
    EXPECT_EQ(zeilen.value(1), QString::fromUtf8("Stückliste für ") + form->Platine->BeschreibungW);

    // In the middle of a line: the order list between its two halves.
    fenster.Editor->clear();
    // "Nach" is four characters, so four Left presses leave the cursor between "Vor" and "Nach".
    QTest::keyClicks(fenster.Editor, QStringLiteral("VorNach"));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(fenster.Editor, Qt::Key_Left);
    // The shopping list is inserted at the cursor: "Vor" stays the first line, the list follows on
    // its own lines, and "Nach" is pushed down to the very last line.
    QTest::mouseClick(fenster.EK_Btn, Qt::LeftButton);
    zeilen = Absaetze(fenster);
    EXPECT_EQ(zeilen.value(0), QStringLiteral("Vor"));
    EXPECT_EQ(zeilen.value(1), QString::fromUtf8("Einkaufsliste für ") + form->Platine->BeschreibungW);
    EXPECT_EQ(zeilen.last(), QStringLiteral("Nach"));
    EXPECT_TRUE(zeilen.contains(QString::fromUtf8("Drahtbrücken:")));
    form->close();
}

// The list's date is formatted by the program's language and not by the system locale, which is
// why the default locale is forced to C first.
TEST_F(NewUserFaultsTest, TheListsDateFollowsTheProgramsLanguage)
{
    seams().Now = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)); };
    QLocale::setDefault(QLocale::c());
    // Language 0 expects a two-digit year with dots, and language 1 expects a four-digit year with
    // slashes, both for the same fixed moment.
    const std::pair<uint8_t, const char*> faelle[] = {{0, "Erstellt am 14.12.26 um 10:20:30"},
                                                      {1, "Created on 14/12/2026 at 10:20:30"}};
    for (const auto& [sprache, zeile] : faelle) {
        SCOPED_TRACE(int(sprache));
        auto form = Gezeigt();
        // The language is switched after the window has started, so the list must read it at the
        // time it is built.
        LanguageIndex = sprache;
        TEditorForm& fenster = Notizen(*form, "");
        QTest::mouseClick(fenster.sList_Btn, Qt::LeftButton);
        EXPECT_TRUE(Absaetze(fenster).contains(QString::fromUtf8(zeile))) << Absaetze(fenster).join('|').toStdString();
        fenster.close();
        // Closing the form may ask whether to save, and IDNO answers that question with No.
        Antwort = IDNO;
        form->close();
    }
}

// Each shortcut is pressed twice around "bc", switching the style on and then off, so only the
// middle two characters of "abcd" may carry it.
TEST_F(NewUserFaultsTest, CtrlBIAndUStyleTheTextTypedNext)
{
    auto form = Gezeigt();
    TEditorForm& fenster = Notizen(*form, "a");
    // Each row pairs a shortcut key with a test of whether a character format carries that style.
    const std::pair<Qt::Key, std::function<bool(const QTextCharFormat&)>> stile[] = {
        {Qt::Key_B, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {Qt::Key_I, [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {Qt::Key_U, [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    for (const auto& [taste, hat] : stile) {
        SCOPED_TRACE(QKeySequence(taste).toString().toStdString());
        fenster.Editor->clear();
        QTest::keyClicks(fenster.Editor, QStringLiteral("a"));
        QTest::keyClick(fenster.Editor, taste, Qt::ControlModifier);
        QTest::keyClicks(fenster.Editor, QStringLiteral("bc"));
        QTest::keyClick(fenster.Editor, taste, Qt::ControlModifier);
        QTest::keyClicks(fenster.Editor, QStringLiteral("d"));
        ASSERT_EQ(fenster.Editor->toPlainText(), QStringLiteral("abcd"));
        QTextCursor c(fenster.Editor->document());
        const bool erwartet[] = {false, true, true, false};
        for (int i = 0; i < 4; ++i) {
            // QTextCursor::charFormat gives the format of the character left of the position, so
            // position i+1 reads character i.
            c.setPosition(i + 1);
            EXPECT_EQ(hat(c.charFormat()), erwartet[i]) << "character " << i;
        }
    }
    form->close();
}

// ---- Status bar ----------------------------------------------------------------------------

TEST_F(NewUserFaultsTest, TheStatusBarForgetsADeletedWire)
{
    auto form = Gezeigt();
    TPlatine& b = *form->Platine;
    // A track-side line from (2000,3000) to (9000,3000), pen width 100, not yet marked.
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = btLine;
    d->SetStiftBreite(100);
    d->SetMarkiert(false);
    d->setLoetSeite(false);
    d->PunktListe.Add({2000, 3000});
    d->PunktListe.Add({9000, 3000});
    TDraht* draht = d.get();
    b.BauteilListe.push_back(std::move(d));
    // The board is told its objects changed and is redrawn before screen positions are taken from
    // it.
    b.ObjekteGeaendert();
    b.Neuzeichnen();
    // The click goes to the wire's midpoint (5000,3000). Zeiger is set to the same global point
    // because the board reads the pointer through the cursor seam.
    const TPoint m = b.BildSchirmPos({5000, 3000});
    Zeiger = b.mapToGlobal(QPoint(m.X, m.Y));
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(m.X, m.Y));
    ASSERT_TRUE(draht->GetMarkiert());
    const QString drahtText = draht->InfoString1();
    // While the wire is marked, the first status panel starts with the wire's info text.
    EXPECT_TRUE(form->StatusPanel0->text().startsWith(drahtText)) << form->StatusPanel0->text().toStdString();

    // Delete removes the marked wire, after which the panel must show only the board's description
    // and no stale wire text.
    QTest::keyClick(form.get(), Qt::Key_Delete);
    ASSERT_TRUE(b.BauteilListe.empty());
    EXPECT_FALSE(form->StatusPanel0->text().contains(drahtText)) << form->StatusPanel0->text().toStdString();
    EXPECT_EQ(form->StatusPanel0->text().trimmed(), b.BeschreibungW);
    Antwort = IDNO;
    form->close();
}

// ---- Layout editor --------------------------------------------------------------------------

class LayoutEditorFragen : public NewUserFaultsTest {
protected:
    // Each test in this group gets a main window and an initialized layout editor, both released
    // in TearDown.
    void SetUp() override
    {
        NewUserFaultsTest::SetUp();
        Form = Starte();
        Editor = std::make_unique<TBrdEditor>();
        Editor->initialize();
        Form->show();
    }
    void TearDown() override
    {
        Editor.reset();
        Form.reset();
        NewUserFaultsTest::TearDown();
    }
    // The layout editor from the main window's button; `drin` runs in it
    // once it is shown and closes it.
    void Bearbeiten(const std::function<void(TBrdEditor&)>& drin)
    {
        // The step is posted before the click and reposts itself every event pass until the editor
        // is visible. If the editor is still hidden after 99 reposts, drin runs anyway.
        int warten = 100;
        bool gelaufen = false;
        std::function<void()> schritt = [&] {
            if (!Editor->isVisible() && --warten > 0) {
                QTimer::singleShot(0, Editor.get(), schritt);
                return;
            }
            gelaufen = true;
            drin(*Editor);
            // If drin leaves the editor open, the test fails and the editor is cancelled with the
            // save question answered No, so the click can return.
            if (Editor->isVisible()) {
                ADD_FAILURE() << "the layout editor stayed open";
                Antwort = IDNO;
                Editor->CancelBtnClick();
            }
        };
        // Posted before the click because the test expects the click not to return until the
        // editor is closed again; gelaufen is checked right after it.
        QTimer::singleShot(0, Editor.get(), schritt);
        QTest::mouseClick(Knopf(*Form, "BoardEditBtn"), Qt::LeftButton);
        EXPECT_TRUE(gelaufen);
    }

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TBrdEditor> Editor;
};

TEST_F(LayoutEditorFragen, NewAsksNothingWhenNothingChanged)
{
    // On an unchanged layout, New must not ask anything and must keep exactly one board in the
    // editor's list.
    Bearbeiten([this](TBrdEditor& e) {
        QTest::mouseClick(Knopf(e, "sb_neu"), Qt::LeftButton);
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
        EXPECT_EQ(e.PlatinenListe.size(), 1u);
        QTest::mouseClick(e.OKBtn, Qt::LeftButton);
    });
}

TEST_F(LayoutEditorFragen, EnterAfterRejectingDoesNotTakeTheLayout)
{
    // Verwerfen picks the reject button over the close box. Vorgabe is the expected default-button
    // bits: 0 means the first button is the default.
    struct Fall {
        const char* Name;
        bool Verwerfen;  // else the close box
        unsigned Vorgabe;
    };
    const Fall faelle[] = {{"reject button", true, MB_DEFBUTTON2}, {"close box", false, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Boxen.clear();
        Flags.clear();
        Antwort = IDNO;
        Bearbeiten([&](TBrdEditor& e) {
            if (f.Verwerfen)
                QTest::mouseClick(e.CancelBtn, Qt::LeftButton);
            else
                e.close();
        });
        // Either way out must ask exactly once with a Yes/No/Cancel box.
        ASSERT_EQ(Flags.size(), 1);
        // Rejecting makes the second button (No) the default, so Enter does not save the layout;
        // the close box keeps the first button as the default.
        EXPECT_EQ(Flags[0] & (MB_DEFBUTTON2 | MB_DEFBUTTON3), f.Vorgabe);
        // The low four bits of the flags hold the button set.
        EXPECT_EQ(Flags[0] & 0xF, unsigned(MB_YESNOCANCEL));
    }
}

// The layout editor covers the main window: the preview of its open dialog
// belongs to the dialog, so it opens in front of it.
TEST_F(LayoutEditorFragen, TheLayoutPreviewOpensInFrontOfItsFileDialog)
{
    const QString ordner = KnownFolderPath(KnownFolder::ShippedData) + QStringLiteral("/DE/Board Layouts/");
    // Takes the first .PWB file by name. With none present, value(0) is empty and the path is only
    // the folder, which the isFile check catches.
    const QString layout = ordner + QDir(ordner).entryList({QStringLiteral("*.PWB")}, QDir::Files, QDir::Name).value(0);
    ASSERT_TRUE(QFileInfo(layout).isFile()) << layout.toStdString();
    BoardVorschau = new TBoardVorschau(Form.get());
    const QWindow* dialogFenster = nullptr;
    const QWindow* vorne = nullptr;
    QRect dialogRahmen, vorschauRahmen;
    // The file dialog seam shows a Qt file dialog at a fixed place and reports the layout as the
    // current file, as a user's selection would. While the dialog is up, it records the preview's
    // transient parent and both frames, then returns no files so nothing is opened.
    seams().OpenFileNames = [&](const FileDialogRequest&, bool) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setGeometry(30, 30, 450, 380);
        dialog.show();
        emit dialog.currentChanged(layout);
        dialogFenster = dialog.windowHandle();
        vorne = BoardVorschau->isVisible() ? BoardVorschau->windowHandle()->transientParent() : nullptr;
        dialogRahmen = dialog.frameGeometry();
        vorschauRahmen = BoardVorschau->frameGeometry();
        return QStringList();
    };
    Editor->ffnen2Click();
    ASSERT_NE(dialogFenster, nullptr);
    EXPECT_EQ(vorne, dialogFenster);
    EXPECT_FALSE(vorschauRahmen.intersects(dialogRahmen));
    EXPECT_TRUE(WorkAreaAt(dialogRahmen.center()).contains(vorschauRahmen));
    // The test created the preview itself, so it deletes it here.
    delete BoardVorschau;
}

// ---- HPGL preview ------------------------------------------------------------------------------

TEST_F(NewUserFaultsTest, TheHpglPreviewShowsTheWholeBoardAndNoHandles)
{
    auto form = Starte();
    TDefault_Dlg eigenschaften;
    // The properties dialog lives on the stack, and the global pointer is cleared after the form
    // is gone.
    Default_Dlg = &eigenschaften;
    ExportFraesenDlg = new TExportFraesenDlg(form.get());
    form->Platine->BeschreibungW = QStringLiteral("Platine 1");
    LegeFraesbrett(*form->Platine);
    bool gesehen = false;
    // Posted before the menu command, it runs inside the dialog's event loop once the dialog is
    // up.
    QTimer::singleShot(0, ExportFraesenDlg, [&] {
        TExportFraesenDlg& dlg = *ExportFraesenDlg;
        gesehen = true;
        // The user makes the dialog larger; the preview follows.
        dlg.resize(1300, 900);
        QApplication::processEvents();
        TPlatine& v = *dlg.Vorschau;
        const QWidget* sicht = dlg.VorschauScrollbox->viewport();
        // The preview's drawn width and height in pixels. Both must fit the viewport within one
        // pixel, and at least one must fill it within two, meaning the whole board is scaled to
        // the enlarged view.
        const double breite = double(v.Breite + v.RasterOffset.X) * v.Zoom() / 15;
        const double hoehe = double(v.Hoehe + v.RasterOffset.Y) * v.Zoom() / 15;
        EXPECT_LE(breite, sicht->width() + 1);
        EXPECT_LE(hoehe, sicht->height() + 1);
        EXPECT_TRUE(std::abs(breite - sicht->width()) <= 2 || std::abs(hoehe - sicht->height()) <= 2)
            << breite << " x " << hoehe << " in " << sicht->width() << " x " << sicht->height();

        QTreeWidgetItem* job = dlg.JobTree->topLevelItem(0);
        ASSERT_NE(job, nullptr);
        // Clicking the first job marks its objects in the preview, and the preview must still show
        // no resize handles.
        QTest::mouseClick(dlg.JobTree->viewport(), Qt::LeftButton, {}, dlg.JobTree->visualItemRect(job).center());
        EXPECT_GT(v.AnzahlMarkierte(), 0);
        EXPECT_EQ(v.Griffe(), nullptr);
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    });
    Befehl(*form, "HPGL1")->trigger();
    EXPECT_TRUE(gesehen);
    form.reset();
    Default_Dlg = nullptr;
}

// ---- Command line --------------------------------------------------------------------------------

TEST_F(NewUserFaultsTest, HelpAndVersionAnswerOnTheTerminal)
{
    struct Fall {
        const TProgramm& Programm;
        const char* Option;
        const char* Erwartet;
    };
    const Fall faelle[] = {
        {EditorProgramm(), "--help", "Aufruf: Perfwright40 [DATEI]"},
        {EditorProgramm(), "--help", "neues Projekt mit dem Platinenlayout DATEI (.PWB)"},
        {EditorProgramm(), "--version", "Perfwright 4.0 ("},
        {ViewerProgramm(), "--help", "--version"},
        {ViewerProgramm(), "--version", "Perfwright-Viewer 4.0 ("},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Programm.Titel.toStdString() + " " + f.Option);
        // argv gets writable char* from the byte arrays, is terminated by nullptr and is passed
        // with argc 2.
        QByteArray programm("Perfwright40"), option(f.Option);
        char* argv[] = {programm.data(), option.data(), nullptr};
        bool fenster = false;
        testing::internal::CaptureStdout();
        // The window factory only records that it was called; help and version must return 0
        // without calling it and must end their output with a newline.
        const int ergebnis = StarteProgramm(2, argv, f.Programm, [&fenster] {
            fenster = true;
            return std::unique_ptr<TForm1>();
        });
        const std::string ausgabe = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ergebnis, 0);
        EXPECT_FALSE(fenster);
        EXPECT_NE(ausgabe.find(f.Erwartet), std::string::npos) << ausgabe;
        EXPECT_EQ(ausgabe.back(), '\n');
    }
}

// An option the programs do not know is no file name: it is named, with the
// help, and the program ends with an error before any window opens.
TEST_F(NewUserFaultsTest, AnUnknownOptionIsReportedWithTheHelp)
{
    for (const TProgramm* p : {&EditorProgramm(), &ViewerProgramm()}) {
        SCOPED_TRACE(p->Titel.toStdString());
        QByteArray programm("Perfwright40"), option("--foo");
        char* argv[] = {programm.data(), option.data(), nullptr};
        testing::internal::CaptureStderr();
        int ergebnis = 0;
        // The factory throws, so an attempt to open a window surfaces as an exception that
        // EXPECT_NO_THROW reports.
        EXPECT_NO_THROW(ergebnis = StarteProgramm(2, argv, *p, []() -> std::unique_ptr<TForm1> {
                            throw std::runtime_error("a window opened");
                        }));
        const std::string ausgabe = testing::internal::GetCapturedStderr();
        EXPECT_NE(ergebnis, 0);
        // The error must open stderr, with the option named at offset 0 and the usage line
        // somewhere after it.
        EXPECT_EQ(ausgabe.find("Unbekannte Option: --foo\n"), 0u) << ausgabe;
        EXPECT_NE(ausgabe.find("Aufruf: Perfwright40 [DATEI]"), std::string::npos) << ausgabe;
    }
}

TEST_F(NewUserFaultsTest, AFolderGivenAsTheFileSaysItIsAFolder)
{
    const QString ordner = Datei(QStringLiteral("Projekte"));
    QDir().mkpath(ordner);
    // A folder passed as the file yields one "Dateifehler" message, the folder path and reason
    // joined by "\r", and no project file name.
    auto form = Starte({ordner});
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_EQ(Boxen[0], QStringLiteral("Dateifehler|") + ordner + QStringLiteral("\rDas ist ein Ordner, keine Datei."));
    EXPECT_TRUE(ProjectFileName.isEmpty());
}

// ---- Autosave -------------------------------------------------------------------------------------

TEST_F(NewUserFaultsTest, TheUnnamedProjectsAutosaveCopyGoesWhenItGetsAName)
{
    auto form = Gezeigt();
    // The unnamed project's autosave copy lives under Boards in the personal documents folder.
    const QString kopie = PersonalDocumentsFolder + QStringLiteral("Boards/NewProject.BAK");
    // The backup handler is called directly with the interval at 0 and the board marked changed,
    // so it writes the copy at once.
    form->BackupIntervall = 0;
    form->Platine->geaendert = true;
    form->BackupTimerTimer();
    QTest::mouseClick(form->StandardBtn, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(kopie));

    // SpeicherName is the name that Save As is expected to use here; once the project has a name,
    // the unnamed copy must be removed.
    SpeicherName = Datei(QStringLiteral("Verstaerker.PW4"));
    Befehl(*form, "Speichernals1")->trigger();
    EXPECT_TRUE(QFile::exists(SpeicherName));
    EXPECT_FALSE(QFile::exists(kopie));

    // The named project's own copy stays beside it.
    form->Platine->geaendert = true;
    // With a name, the backup is written beside the project under the same base name with .BAK.
    form->BackupTimerTimer();
    QTest::mouseClick(form->StandardBtn, Qt::LeftButton);
    Befehl(*form, "Speichern1")->trigger();
    EXPECT_TRUE(QFile::exists(Datei(QStringLiteral("Verstaerker.BAK"))));
    form->close();
}
