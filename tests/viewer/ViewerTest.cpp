// The viewer end to end: its start from a project on the command line,
// showing and printing every board, the editing it hides, its own settings
// file and its language menu, and the editor's messages for bad files.
#include "app/Dlg_Objektliste.h"
#include "app/MainWindowSupport.h"
#include "app/Programmstart.h"
#include "board/PlatineTestSupport.h"

#include "board/PlatineScrollbox.h"
#include "foundation/ColorDefs.h"
#include "foundation/Dlg_Default.h"
#include "objects/Draht.h"
#include "output/Dlg_Drucken2.h"
#include "output/Dlg_Druckerstatus.h"
#include "output/Dlg_Korrekturfaktor.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "viewer/Viewer_Main.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file fails the
// comparisons that use it instead of ending the test.
QByteArray Inhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test prints to a PDF inside its own folder, with no printer names offered, and gets the
// print, print status, correction and default dialogs the viewer uses. They are made before any
// viewer starts and deleted after the test, so one test can start several viewers against the same
// windows.
class ViewerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        seams().PrinterNames = [] { return QStringList(); };
        ResetPrinter();
        // PrintsToPdfAndReturnsToZoomMode reads this file back to see that printing happened.
        PrintToPdf(Datei(QStringLiteral("Ausdruck.pdf")));
        // The windows outlive each viewer a test starts.
        Print_Dlg2 = new TPrint_Dlg2;
        // Made with Print_Dlg2 passed as parent; TearDown deletes only Print_Dlg2 and Default_Dlg
        // and just clears the pointers of these two.
        Dlg_Druckstatus = new TDlg_Druckstatus(Print_Dlg2);
        KorrekturDlg = new TKorrekturDlg(Print_Dlg2);
        Default_Dlg = new TDefault_Dlg;
    }
    void TearDown() override
    {
        // The globals are deleted before they are cleared, so no later code reaches a destroyed
        // window through them.
        delete Print_Dlg2;
        delete Default_Dlg;
        Print_Dlg2 = nullptr;
        Dlg_Druckstatus = nullptr;
        KorrekturDlg = nullptr;
        Default_Dlg = nullptr;
        // Resetting again keeps this test's PDF target from reaching the next test.
        ResetPrinter();
        // Tests switch the viewer's language; whatever they leave, translation 1 is installed
        // again before the base fixture tears down.
        InstallQtTranslation(1);
        MainWindowTest::TearDown();
    }
    std::unique_ptr<TViewerForm> StarteViewer(const QStringList& argumente = {})
    {
        auto form = std::make_unique<TViewerForm>();
        // Set before initialize, because the tests check the command line's effect (messages,
        // ProjectFileName, boards) as soon as initialize returns.
        form->CommandLine = argumente;
        form->initialize();
        return form;
    }
    // The viewer's own settings file, beside the editor's folders in DataFolder.
    QString ViewerIni() const { return DataFolder + QStringLiteral("Viewer.INI"); }
    // A project of three boards saved by the editor, a rectangle on each.
    QString Projekt(const QString& name)
    {
        // Starts the editor with one board; the two duplications make three, so PlatinenListe has
        // three entries.
        auto form = Starte();
        form->Platineduplizieren1Click();
        form->Platineduplizieren1Click();
        for (TPlatine* b : form->PlatinenListe) {
            auto d = std::make_unique<TDraht>();
            d->fBauteilTyp = btRect;
            d->SetStiftBreite(50);
            // Each board gets a closed rectangle from (1000,1000) to (3000,2000) with pen width
            // 50, so every tab later shows exactly one part.
            for (TPoint p : {TPoint{1000, 1000}, TPoint{3000, 1000}, TPoint{3000, 2000}, TPoint{1000, 2000}})
                d->PunktListe.Add(p);
            Lege(*b, std::move(d));
            // Marked as changed so the save writes every board.
            b->geaendert = true;
        }
        // Speichern1Click saves under the global SpeicherName, so it must be set first; the close
        // must then succeed without being held by a question.
        SpeicherName = Datei(name);
        form->Speichern1Click();
        EXPECT_TRUE(form->close());
        return SpeicherName;
    }
    QString Schreibe(const QString& name, const QByteArray& bytes)
    {
        // The file is flushed and closed when f is destroyed on return, before the caller reads
        // the returned path.
        QFile f(Datei(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return Datei(name);
    }
    static QAction* Eintrag(TForm1& form, const char* name)
    {
        // Controls maps object names to menus and actions; a submenu is reached through its
        // menuAction, so tests treat both alike. An unknown name gives nullptr.
        QObject* o = form.Controls.value(QLatin1String(name));
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu->menuAction();
        return qobject_cast<QAction*>(o);
    }
};

}  // namespace

TEST_F(ViewerTest, FirstStartIsGermanMaximisedAndEmptyInZoomMode)
{
    auto form = StarteViewer();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Perfwright 4.0 - Viewer"));
    EXPECT_EQ(form->Datei1->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(form->miSprache->title(), QStringLiteral("Sprache..."));
    EXPECT_TRUE(form->isMaximized());
    // Scheme 0 is the one with no Viewer.INI yet.
    EXPECT_EQ(ColorSchemeNr, 0);
    ASSERT_EQ(form->PlatinenListe.size(), 1u);
    EXPECT_TRUE(form->Platine->BauteilListe.empty());
    EXPECT_EQ(form->Platine->EditMode(), emZoom);
    EXPECT_EQ(form->minimumSize(), QSize(536, 429));
    EXPECT_EQ(UndoDepth, 3);
    EXPECT_FALSE(form->Image1.isNull());
    form->close();
}

// The viewer shows projects only: a board layout given to it is named with
// the reason, and the project shown last opens instead.
TEST_F(ViewerTest, ALayoutOnTheCommandLineIsRefusedWithTheReason)
{
    const QString name = Projekt(QStringLiteral("Amp.PW4"));
    // Recording the project as Editfile gives the viewer something to fall back on when it refuses
    // the command line.
    TIniFile(ViewerIni()).WriteString(QStringLiteral("Perfwright"), QStringLiteral("Editfile"), name);
    // A .PWB file with the content of Data/P2.dat, which the viewer must refuse as a layout.
    const QString layout = Schreibe(QStringLiteral("Streifen.PWB"), Inhalt(DataFolder + QStringLiteral("Data/P2.dat")));
    for (int sprache : {0, 1}) {
        TIniFile(ViewerIni()).WriteInteger(QStringLiteral("Perfwright"), QStringLiteral("Sprache"), sprache);
        Boxen.clear();
        auto form = StarteViewer({layout});
        // A box is recorded as caption, "|", then text; %1 becomes the layout's path, e.g.
        // "Dateifehler|/…/Streifen.PWB\rDer Viewer kann …".
        const QString grund = sprache == 0
            ? QStringLiteral("Dateifehler|%1\rDer Viewer kann kein Platinenlayout zeigen; Platinenlayouts öffnet der Editor.")
            : QStringLiteral("File error|%1\rThe viewer cannot show a board layout; board layouts open in the editor.");
        EXPECT_EQ(Boxen, QStringList{grund.arg(layout)});
        // The fallback is the Editfile project, with all three boards.
        EXPECT_EQ(ProjectFileName, name);
        EXPECT_EQ(form->PlatinenListe.size(), 3u);
        form->close();
    }
}

// The command line's project opens with every board; each tab shows its own.
TEST_F(ViewerTest, OpensTheCommandLineProjectAndShowsEveryBoard)
{
    const QString name = Projekt(QStringLiteral("Amp.PW4"));
    Boxen.clear();
    auto form = StarteViewer({name});
    // Made with the viewer as parent before show, so it appears with the window.
    Objektliste = new TObjektliste(form.get());
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Perfwright 4.0 - Viewer - [") + name + QStringLiteral("]"));
    // The object tree stays beside the board, with no help and no closing.
    ASSERT_TRUE(Objektliste->isVisible());
    EXPECT_FALSE(Objektliste->HelpBtn->isVisible());
    EXPECT_FALSE(Objektliste->CloseBtn->isVisible());
    ASSERT_EQ(form->PlatinenListe.size(), 3u);
    ASSERT_EQ(form->Tabset->count(), 3);
    for (int i = 0; i < 3; ++i) {
        // Switching tabs must make form->Platine the board of that tab, shown, in zoom mode, with
        // its one rectangle in the tree.
        form->Tabset->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->Platine, form->PlatinenListe[size_t(i)]);
        EXPECT_TRUE(form->Platine->isVisible());
        EXPECT_EQ(form->Platine->BauteilListe.size(), 1u);
        EXPECT_EQ(form->Platine->EditMode(), emZoom);
        EXPECT_EQ(Objektliste->VTree->topLevelItemCount(), 1);
    }
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
    form->close();
    // Closing stores the shown project as the one to open next time.
    EXPECT_EQ(TIniFile(ViewerIni()).ReadString("Perfwright", "Editfile", {}), name);
}

// Notes whether the object tree shows at a window's first paint.
class TBaumBeimErstenBild : public QObject {
public:
    // The filter is never removed; it must not outlive the widget it watches.
    explicit TBaumBeimErstenBild(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only the first paint counts; returning false lets every paint go through.
        if (e->type() == QEvent::Paint && !Gemalt) {
            Gemalt = true;
            Gezeigt = Objektliste && Objektliste->isVisible();
        }
        return false;
    }
    bool Gemalt = false;
    bool Gezeigt = false;
};

// As the program starts it, the viewer has the tree beside the board in
// its first picture already; the dialogs may come after.
class ViewerStartTest : public MainWindowTest {};

TEST_F(ViewerStartTest, TheTreeIsInTheFirstPicture)
{
    auto form = std::make_unique<TViewerForm>();
    const TBaumBeimErstenBild baum(*form);
    // The result is reset before the form goes, then the windows are forgotten.
    auto spaeter = StarteFenster(*form);
    // Events are handled in slices of up to 50 ms until the first paint or 10 seconds.
    const QDeadlineTimer grenze(10000);
    while (!baum.Gemalt && !grenze.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(baum.Gemalt);
    EXPECT_TRUE(baum.Gezeigt);
    spaeter.reset();
    form.reset();
    VergissFenster();
}

TEST_F(ViewerTest, PrintsToPdfAndReturnsToZoomMode)
{
    auto form = StarteViewer({Projekt(QStringLiteral("Druck.PW4"))});
    form->show();
    QCoreApplication::processEvents();
    bool gezeigt = false;
    // With Print_Dlg2 as context, this runs inside the dialog's own event loop once trigger opens
    // it. gezeigt proves the dialog was up, and the two clicks print and leave it, so trigger
    // returns.
    QTimer::singleShot(0, Print_Dlg2, [&] {
        gezeigt = Print_Dlg2->isVisible();
        QTest::mouseClick(Print_Dlg2->OKBtn, Qt::LeftButton);
        QTest::mouseClick(Print_Dlg2->CancelBtn, Qt::LeftButton);
    });
    Eintrag(*form, "Drucken1")->trigger();
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(Inhalt(Datei(QStringLiteral("Ausdruck.pdf"))).startsWith("%PDF-"));
    EXPECT_EQ(form->Platine->EditMode(), emZoom);
    form->close();
}

// Every editing item is hidden and stays disabled whatever the selection;
// the editing keys do nothing to the board.
TEST_F(ViewerTest, HidesAndDisablesEveryEditingItemAndKey)
{
    auto form = StarteViewer({Projekt(QStringLiteral("Sperre.PW4"))});
    form->show();
    QCoreApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{form->EditPanel, form->Top_ControlBar, form->Bottom_ControlBar,
                                                      form->ToolPanel})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    TPlatine& p = *form->Platine;
    // A selected part would enable editing items in an editor, so DoMenues is checked against a
    // selection.
    p.BauteilListe.front()->SetMarkiert(true);
    form->DoMenues();
    struct Fall {
        const char* Name;
        bool Sichtbar;
        bool Aktiv;
    };
    // Name, expected visibility, and whether enabling is left unchecked. Only entries hidden with
    // Aktiv false must be disabled; DateiNeuBtn and Werkzeugeanzeigen1 are hidden but may stay
    // enabled.
    const Fall faelle[] = {
        {"Exportieren1", false, false}, {"AutomatischesBackup1", false, false}, {"Bearbeiten1", false, false},
        {"Anordnen1", false, false},    {"Bauuteil", false, false},             {"Bibliothek1", false, false},
        {"Layoutbearbeiten1", false, false}, {"Objektliste1", false, false},    {"Hinzufgen1", false, false},
        {"Duplizieren2", false, false}, {"Bedienungsanleitung1", false, false}, {"DateiNeuBtn", false, true},
        {"Werkzeugeanzeigen1", false, true}, {"Speichern1", true, true},        {"Speichernals1", true, true},
        {"Drucken1", true, true},       {"ffnen2", true, true},                 {"miSprache", true, true},
    };
    for (const Fall& f : faelle) {
        QAction* a = Eintrag(*form, f.Name);
        if (!a) {
            ADD_FAILURE() << f.Name << " missing";
            continue;
        }
        EXPECT_EQ(a->isVisible(), f.Sichtbar) << f.Name;
        if (!f.Sichtbar && !f.Aktiv) {
            EXPECT_FALSE(a->isEnabled()) << f.Name;
        }
    }
    for (QMenu* menu : {form->Bearbeiten1, form->Anordnen1, form->Bauuteil, form->BauteilMenu})
        for (QAction* a : menu->actions())
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Without shortcuts, hidden actions cannot be reached through the keyboard either.
    for (const char* name :
         {"DateiNeuBtn", "Speichern1", "AutomatischesBackup1", "Rckgngig1", "Wiederholen1", "Ausschneiden1",
          "Kopieren1", "Einfgen1", "Duplizieren1", "Allesauswhlen1", "Nachvornesetzen1", "Nachhintensetzen1",
          "Gruppieren1", "Gruppierungaufheben1", "Definieren1", "Definitionaufheben1", "zurBibliothekhinzufgen3",
          "NeuNummerieren", "Bauteileinsnachobensetzen1", "Bauteileinsnachuntensetzen1", "Bedienungsanleitung1"})
        if (QAction* a = Eintrag(*form, name)) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << name;
        }

    // Each key must leave one part with this same rectangle, and the board must stay unchanged.
    const TRect vorher = p.BauteilListe.front()->MaxRect();
    const QKeyCombination tasten[] = {
        Qt::Key_Delete, Qt::Key_Left, Qt::Key_Up, Qt::Key_Space,
        QKeyCombination(Qt::CTRL, Qt::Key_X), QKeyCombination(Qt::CTRL, Qt::Key_C), QKeyCombination(Qt::CTRL, Qt::Key_V),
        QKeyCombination(Qt::CTRL, Qt::Key_D), QKeyCombination(Qt::CTRL, Qt::Key_A), QKeyCombination(Qt::CTRL, Qt::Key_Z),
        QKeyCombination(Qt::CTRL, Qt::Key_G), QKeyCombination(Qt::ALT, Qt::Key_Backspace), Qt::Key_Escape,
    };
    for (QKeyCombination t : tasten) {
        QTest::keyClick(form->Platine, t.key(), t.keyboardModifiers());
        QCoreApplication::processEvents();
        ASSERT_EQ(p.BauteilListe.size(), 1u) << t.toCombined();
        EXPECT_EQ(p.BauteilListe.front()->MaxRect(), vorher) << t.toCombined();
    }
    EXPECT_FALSE(p.geaendert);
    form->close();
}

// Viewer.INI keeps the language, the window and the scheme; the editor's
// settings files are never touched.
TEST_F(ViewerTest, KeepsItsOwnSettingsAndLanguageMenu)
{
    const QString pwright = DataFolder + QStringLiteral("Settings/PWRIGHT.INI");
    {
        auto form = StarteViewer();
        // Snapshot taken before the viewer can write anything; the check at close compares it byte
        // for byte.
        const QByteArray editor = Inhalt(pwright);
        form->show();
        QCoreApplication::processEvents();
        // English applies at once; switching to German only shows a box and changes the language
        // menu's title, and the other texts wait for the next start.
        form->miEnglish->trigger();
        EXPECT_EQ(form->Datei1->title(), QStringLiteral("&File"));
        EXPECT_EQ(form->miSprache->title(), QStringLiteral("Language..."));
        EXPECT_EQ(TIniFile(ViewerIni()).ReadInteger("Perfwright", "Sprache", -1), 1);
        EXPECT_TRUE(Boxen.isEmpty());
        form->miDeutsch->trigger();
        ASSERT_EQ(Boxen.size(), 1);
        EXPECT_EQ(Boxen[0], QStringLiteral("Sprache|Die Einstellung DEUTSCH wird beim Neustart des Viewers übernommen."));
        EXPECT_EQ(form->miSprache->title(), QStringLiteral("Sprache..."));
        EXPECT_EQ(form->Datei1->title(), QStringLiteral("&File")) << "design texts come back at the next start";
        // English again, so the language stored for the restart below is 1.
        form->miEnglish->trigger();
        LoadColorScheme(2);
        // Leaving the maximised state first lets the 700-pixel width be stored.
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(40, 50, 700, 500);
        form->close();
        EXPECT_EQ(Inhalt(pwright), editor);
        EXPECT_FALSE(QFile::exists(DataFolder + QStringLiteral("Settings/LAYOUT.INI")));
    }
    const TIniFile ini(ViewerIni());
    EXPECT_EQ(ini.ReadInteger("Perfwright", "ColorScheme", -1), 2);
    EXPECT_FALSE(ini.ReadBool("HAUPTFENSTER", "MAX", true));
    EXPECT_EQ(ini.ReadInteger("HAUPTFENSTER", "W", 0), 700);
    // With the scheme reset, the 2 seen after the restart can only come from Viewer.INI.
    ResetColorScheme();
    auto form = StarteViewer();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Datei1->title(), QStringLiteral("&File"));
    EXPECT_EQ(ColorSchemeNr, 2);
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(form->width(), 700);
    form->close();
}

TEST_F(ViewerTest, FrenchAndUnknownLanguagesKeepTheLanguageMenuGerman)
{
    // The first start creates the data folder; its viewer is destroyed at once.
    StarteViewer();  // the data folder
    // Stored value and expected LanguageIndex: 2 stays 2, while 3 and 255 fall back to 0. The
    // menus stay German in all three.
    for (const auto& [wert, sprache] : {std::pair{2, 2}, std::pair{3, 0}, std::pair{255, 0}}) {
        {
            TIniFile ini(ViewerIni());
            ini.WriteInteger("Perfwright", "Sprache", wert);
        }
        auto form = StarteViewer();
        EXPECT_EQ(LanguageIndex, sprache) << wert;
        EXPECT_EQ(form->miSprache->title(), QStringLiteral("Sprache...")) << wert;
        EXPECT_EQ(form->Datei1->title(), QStringLiteral("&Datei")) << wert;
    }
}

// Missing, damaged and newer projects: the editor's messages, no crash.
TEST_F(ViewerTest, BadProjectsGiveTheEditorsMessages)
{
    QByteArray bytes = Inhalt(Projekt(QStringLiteral("Gut.PW4")));
    QByteArray neuer = bytes;
    // The copy differs from Gut.PW4 only in the four bytes at offset 37; the Neu case expects it
    // to meet Versionskonflikt with exit code 18.
    neuer.replace(37, 4, "4,68");
    struct Fall {
        QString Datei;
        QString Meldung;
        int Code;
    };
    // A missing file, the first half of a valid project, and the altered copy.
    const Fall faelle[] = {
        {Datei(QStringLiteral("Fehlt.PW4")), QStringLiteral("Dateifehler|") + Datei(QStringLiteral("Fehlt.PW4")), 0},
        {Schreibe(QStringLiteral("Kaputt.PW4"), bytes.left(bytes.size() / 2)),
         QStringLiteral("Dateifehler|") + Datei(QStringLiteral("Kaputt.PW4")), 0},
        {Schreibe(QStringLiteral("Neu.PW4"), neuer), QStringLiteral("Versionskonflikt|"), 18},
    };
    for (const Fall& fall : faelle) {
        // Removed each round, so no Editfile or language left by the previous case changes what
        // opens.
        QFile::remove(ViewerIni());
        Boxen.clear();
        // IDNO answers any yes/no question these messages ask.
        Antwort = IDNO;
        auto form = StarteViewer({fall.Datei});
        form->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(std::any_of(Boxen.begin(), Boxen.end(), [&](const QString& b) { return b.startsWith(fall.Meldung); }))
            << Boxen.join('\n').toStdString();
        EXPECT_EQ(form->BeendenCode, fall.Code);
        // Even after a failed load the viewer keeps at least one board.
        EXPECT_FALSE(form->PlatinenListe.empty());
        form->close();
    }
}
