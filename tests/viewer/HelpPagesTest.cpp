// The manual the build ships: a German and an English page behind every help
// context the code can open, links and pictures that resolve, captions that
// the windows really show, and F1 and help buttons that open the page of the
// program's language.
#include "app/MainWindowSupport.h"
#include "foundation/Beschriftung.h"

#include "app/BoardEditor.h"
#include "app/Dlg_Objektliste.h"
#include "app/Programmstart.h"
#include "board/DLG_KompoMan.h"
#include "board/platine.h"
#include "foundation/Dlg_Default.h"
#include "foundation/DLG_Extrafelder.h"
#include "foundation/DLG_Format.h"
#include "foundation/Props.h"
#include "output/Dlg_Drucken2.h"
#include "output/Dlg_ExportFraesen.h"
#include "platform/KnownFolders.h"
#include "viewer/Viewer_Main.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <set>
#include <utility>

namespace {

QString ReadText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every context id the sources hand to the help: literal ids and named
// constants on the lines that open help or set a dialog's help context.
std::set<int> HelpIdsInCode()
{
    static const QRegularExpression helpLine(
        QStringLiteral(R"(ShowHelpTopic\(|HelpContext\b|aTopic\b|NeueDlgZeilen\(|DurchmesserDlg\()"));
    static const QRegularExpression constant(QStringLiteral(R"(constexpr\s+int(?:32_t)?\s+(\w+)\s*=\s*(\d+)\s*;)"));
    static const QRegularExpression token(QStringLiteral(R"(\b(\d+)\b|\b([A-Za-z_]\w*)\b)"));
    std::set<int> ids;
    for (const char* folder : {"foundation", "objects", "board", "output", "app", "viewer"}) {
        QDirIterator files(QuellOrdner() + "/" + folder, {"*.cpp", "*.h"}, QDir::Files);
        while (files.hasNext()) {
            const QString text = ReadText(files.next());
            QMap<QString, int> named;
            for (auto m = constant.globalMatch(text); m.hasNext();) {
                const auto c = m.next();
                named[c.captured(1)] = c.captured(2).toInt();
            }
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                if (!helpLine.match(line).hasMatch())
                    continue;
                for (auto m = token.globalMatch(line); m.hasNext();) {
                    const auto t = m.next();
                    const int id = t.captured(1).isEmpty() ? named.value(t.captured(2)) : t.captured(1).toInt();
                    if (id > 0)
                        ids.insert(id);
                }
            }
        }
    }
    return ids;
}

QStringList Pages(const QString& language)
{
    QStringList pages;
    QDirIterator files(HelpFolder() + language, {"*.html"}, QDir::Files);
    while (files.hasNext())
        pages << files.next();
    return pages;
}


// A caption as the page writes it, in HTML, and as the window shows it.
QString Unescaped(QString caption)
{
    return caption.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The dialogs' pages, one per help context the windows open.
const int DialogPages[] = {2000, 3000, 7000, 9000, 10000, 11000, 13010, 13020, 14000, 16000, 16010, 17000, 18000,
                           18030, 19200};

// Whether the menu bar leads through `path` as a user opens it: each step
// an item shown in the menu the step before opened.
bool MenuPathExists(QMainWindow& window, const QStringList& path)
{
    QList<QAction*> items = window.menuBar()->actions();
    for (qsizetype i = 0; i < path.size(); ++i) {
        const auto item = std::find_if(items.begin(), items.end(), [&](const QAction* a) {
            return a->isVisible() && !a->isSeparator() && GezeigteBeschriftung(a->text()) == path[i];
        });
        if (item == items.end())
            return false;
        if (i + 1 == path.size())
            return true;
        QMenu* menu = (*item)->menu();
        if (!menu)
            return false;
        emit menu->aboutToShow();
        items = menu->actions();
    }
    return false;
}

void CollectTexts(const QObject& root, QSet<QString>& texts)
{
    auto add = [&](const QString& t) {
        if (!t.isEmpty())
            texts << GezeigteBeschriftung(t);
    };
    for (const QAction* a : root.findChildren<QAction*>())
        add(a->text());
    QList<const QWidget*> widgets;
    if (root.isWidgetType())
        widgets << static_cast<const QWidget*>(&root);
    for (const QWidget* w : root.findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        add(w->toolTip());
        add(w->windowTitle());
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            add(b->text());
        if (auto* l = qobject_cast<const QLabel*>(w))
            add(l->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w))
            add(g->title());
        if (auto* p = qobject_cast<const TPanel*>(w))
            add(p->Caption());
        if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(c->itemText(i));
        if (auto* t = qobject_cast<const QTableWidget*>(w))
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (const QTableWidgetItem* zelle = t->item(r, c))
                        add(zelle->text());
        if (auto* t = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
    }
}

class HelpPagesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
        seams().OpenUrl = [this](const QString& url) {
            Geoeffnet << url;
            return true;
        };
    }
    void TearDown() override
    {
        Schliesse();
        MainWindowTest::TearDown();
    }
    // The main window goes, and the windows it owned with it.
    void Schliesse()
    {
        Form.reset();
        VergissDialoge();
        DlgExtrafelder = nullptr;
        FormatDlg = nullptr;
    }
    // The main window in a language, with the windows the program makes
    // beside it, shown and active.
    void StarteIn(int sprache)
    {
        QFile datei(Home.File(QStringLiteral("data/SPRACHE.INI")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write("[Sprache]\r\nSprache=" + QByteArray::number(sprache) + "\r\n");
        datei.close();
        Form = Starte();
        DlgExtrafelder = new TDlgExtrafelder(Form.get());
        FormatDlg = new TFormatDlg(Form.get());
        ErzeugeDialoge(*Form);
        Form->show();
        Form->activateWindow();
        Aktiv = QTest::qWaitForWindowActive(Form.get());
    }
    // A component from the assistant placed on the board and selected by a
    // click on its body.
    void EinBauteilGewaehlt()
    {
        QTimer::singleShot(0, KompoManDlg, [] { QTest::mouseClick(KompoManDlg->OKBtn, Qt::LeftButton); });
        Form->AutoBtBtnClick();
        TPlatine& b = *Form->Platine;
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(150, 150));
        Form->StandardBtnClick(Form->StandardBtn);
        ASSERT_FALSE(b.BauteilListe.empty());
        const TRect teil = b.BauteilListe.front()->MaxRect();
        const TPoint d = b.BildSchirmPos({(teil.Left + teil.Right) / 2, (teil.Top + teil.Bottom) / 2});
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(d.X - b.ooffset.X, d.Y - b.ooffset.Y));
        ASSERT_EQ(b.SelectedObjects.size(), 1u);
    }
    QString Sprachordner() const { return LanguageIndex == 0 ? QStringLiteral("de") : QStringLiteral("en"); }
    // The page the last help call opened, as a file.
    QString ZuletztGeoeffnet() const { return Geoeffnet.isEmpty() ? QString() : QUrl(Geoeffnet.last()).toLocalFile(); }

    std::unique_ptr<TForm1> Form;
    bool Aktiv = false;
    QStringList Geoeffnet;
};

TEST_F(HelpPagesTest, EveryContextIdTheCodeOpensHasAGermanAndAnEnglishPage)
{
    const std::set<int> ids = HelpIdsInCode();
    // The scan must see the ids the dialogs are known to use, or it sees nothing.
    for (int bekannt : DialogPages)
        EXPECT_TRUE(ids.count(bekannt)) << bekannt;
    for (int id : ids)
        for (const char* sprache : {"de/", "en/"})
            EXPECT_TRUE(QFileInfo(HelpFolder() + sprache + QString::number(id) + ".html").isFile())
                << sprache << id;
}

TEST_F(HelpPagesTest, EveryLinkAndPictureResolvesWithoutANetwork)
{
    static const QRegularExpression ziel(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    for (const char* sprache : {"de", "en"}) {
        const QStringList pages = Pages(QLatin1String(sprache));
        EXPECT_GE(pages.size(), 20) << sprache;
        for (const QString& page : pages) {
            const QString text = ReadText(page);
            EXPECT_TRUE(text.contains(QStringLiteral("<nav>"))) << page.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("href=\"2000.html\""))) << page.toStdString();
            for (auto m = ziel.globalMatch(text); m.hasNext();) {
                const QString link = m.next().captured(1).section(QLatin1Char('#'), 0, 0);
                EXPECT_FALSE(link.contains(QStringLiteral("://"))) << page.toStdString() << ": " << link.toStdString();
                if (!link.isEmpty()) {
                    EXPECT_TRUE(QFileInfo(QFileInfo(page).dir().filePath(link)).isFile())
                        << page.toStdString() << ": " << link.toStdString();
                }
            }
        }
    }
}

TEST_F(HelpPagesTest, EveryQuotedCaptionIsShownByTheWindowsOfThatLanguage)
{
    static const QRegularExpression quoted(QStringLiteral(R"re(<span class="ui">(.*?)</span>)re"));
    for (int sprache : {0, 1}) {
        StarteIn(sprache);
        // The assistant fills its grid when it is shown.
        KompoManDlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(KompoManDlg));
        QSet<QString> texts;
        CollectTexts(*Form, texts);
        KompoManDlg->hide();
        // The property dialogs hold their rows only while they are up.
        auto imDialog = [&](const char* eintrag) {
            QTimer::singleShot(0, Default_Dlg, [&] {
                CollectTexts(*Default_Dlg, texts);
                Default_Dlg->reject();
            });
            qobject_cast<QAction*>(Form->Controls.value(QLatin1String(eintrag)))->trigger();
        };
        for (const char* eintrag : {"Eigenschaften1", "AutomatischesBackup1", "Seiteumbenennen1"})
            imDialog(eintrag);
        EinBauteilGewaehlt();
        for (const char* eintrag : {"Eigenschften", "Winkel1"})
            imDialog(eintrag);
        {
            TBrdEditor layout;
            layout.initialize();
            CollectTexts(layout, texts);
        }
        Schliesse();
        {
            // The viewer's own language menu.
            TViewerForm viewer;
            viewer.initialize();
            CollectTexts(viewer, texts);
        }
        const QString ordner = sprache == 0 ? QStringLiteral("de") : QStringLiteral("en");
        int gefunden = 0;
        for (const QString& page : Pages(ordner)) {
            for (auto m = quoted.globalMatch(ReadText(page)); m.hasNext();) {
                const QString caption = Unescaped(m.next().captured(1));
                ++gefunden;
                EXPECT_TRUE(texts.contains(caption)) << page.toStdString() << ": " << caption.toStdString();
            }
        }
        EXPECT_GT(gefunden, 100) << ordner.toStdString();
    }
}

// Every menu path a page writes ("File > Export > ...") leads through the
// menus of the running program in the page's language: the viewer's page
// through the viewer's, every other through the editor's.
TEST_F(HelpPagesTest, EveryMenuPathOfAPageIsThereInThePagesLanguage)
{
    static const QRegularExpression path(
        QStringLiteral(R"re(<span class="ui">[^<]*</span>(?:\s*&gt;\s*<span class="ui">[^<]*</span>)+)re"));
    static const QRegularExpression step(QStringLiteral(R"re(<span class="ui">([^<]*)</span>)re"));
    int found = 0;
    const auto check = [&](QMainWindow& window, const QString& page) {
        for (auto m = path.globalMatch(ReadText(page)); m.hasNext();) {
            QStringList steps;
            for (auto s = step.globalMatch(m.next().captured(0)); s.hasNext();)
                steps << Unescaped(s.next().captured(1));
            ++found;
            EXPECT_TRUE(MenuPathExists(window, steps)) << page.toStdString() << ": " << steps.join(" > ").toStdString();
        }
    };
    for (int sprache : {0, 1}) {
        const QStringList pages = Pages(sprache == 0 ? QStringLiteral("de") : QStringLiteral("en"));
        const auto imViewer = [](const QString& page) { return page.endsWith(QLatin1String("/viewer.html")); };
        StarteIn(sprache);
        for (const QString& page : pages)
            if (!imViewer(page))
                check(*Form, page);
        Schliesse();
        TViewerForm viewer;
        viewer.initialize();
        (sprache == 0 ? viewer.miDeutschClick() : viewer.miEnglishClick());
        for (const QString& page : pages)
            if (imViewer(page))
                check(viewer, page);
    }
    EXPECT_GT(found, 100);
}

// A project or board layout a page names by its file is shipped in the
// page's language, so the first start puts it where the page says; the
// tutorial names the example it builds.
TEST_F(HelpPagesTest, EveryShippedFileAPageNamesIsShippedInThePagesLanguage)
{
    static const QRegularExpression datei(QStringLiteral(R"(<code>([^<]+\.(?:PW4|PWB))</code>)"));
    for (const auto& [sprache, ordner] : {std::pair("de", "DE"), std::pair("en", "UK")}) {
        const QString geliefert = KnownFolderPath(KnownFolder::ShippedData) + "/" + ordner + "/";
        bool beispielGenannt = false;
        for (const QString& page : Pages(QLatin1String(sprache))) {
            for (auto m = datei.globalMatch(ReadText(page)); m.hasNext();) {
                const QString name = Unescaped(m.next().captured(1));
                EXPECT_TRUE(QFileInfo::exists(geliefert + "Boards/" + name)
                            || QFileInfo::exists(geliefert + "Board Layouts/" + name))
                    << page.toStdString() << ": " << name.toStdString();
                beispielGenannt = beispielGenannt
                                  || (page.endsWith(QLatin1String("/tutorial.html"))
                                      && name.startsWith(QLatin1String("555")) && name.endsWith(QLatin1String(".PW4")));
            }
        }
        EXPECT_TRUE(beispielGenannt) << sprache;
    }
}

// Each dialog's page walks through the main task of its window in numbered
// steps, in both languages.
TEST_F(HelpPagesTest, EveryDialogPageHasNumberedSteps)
{
    static const QRegularExpression steps(QStringLiteral(R"(<ol>\s*<li>)"));
    for (const char* sprache : {"de/", "en/"})
        for (int id : DialogPages)
            EXPECT_TRUE(steps.match(ReadText(HelpFolder() + sprache + QString::number(id) + ".html")).hasMatch())
                << sprache << id;
}

// F1 in the main window opens the contents, a dialog's help button its own
// page: German in German, English in English and in French.
TEST_F(HelpPagesTest, F1AndHelpButtonsOpenThePageOfTheProgramsLanguage)
{
    for (int sprache : {0, 1, 2}) {
        SCOPED_TRACE(sprache);
        Geoeffnet.clear();
        StarteIn(sprache);
        ASSERT_TRUE(Aktiv);
        ASSERT_EQ(LanguageIndex, sprache);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form.get(), Qt::Key_F1);
        ASSERT_EQ(Geoeffnet.size(), 1);
        EXPECT_EQ(ZuletztGeoeffnet(), HelpFolder() + Sprachordner() + "/2000.html");

        struct Knopf {
            QWidget* Fenster;
            QToolButton* Hilfe;
            int Id;
        };
        for (const Knopf& k : {Knopf{ExportFraesenDlg, ExportFraesenDlg->HelpBtn, 16010},
                               Knopf{KompoManDlg, KompoManDlg->HelpBtn, 19200},
                               Knopf{Objektliste, Objektliste->HelpBtn, 13010}}) {
            k.Fenster->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(k.Fenster));
            QTest::mouseClick(k.Hilfe, Qt::LeftButton);
            k.Fenster->hide();
            const QString seite = HelpFolder() + Sprachordner() + "/" + QString::number(k.Id) + ".html";
            EXPECT_EQ(ZuletztGeoeffnet(), seite);
            EXPECT_TRUE(ReadText(seite).contains("<html lang=\"" + Sprachordner() + "\">")) << seite.toStdString();
        }
        EXPECT_EQ(Geoeffnet.size(), 4);
        Schliesse();
    }
}

// The viewer keeps a language of its own; the help buttons of its windows
// open the page of that language.
TEST_F(HelpPagesTest, TheViewerOpensThePagesOfItsLanguage)
{
    TViewerForm viewer;
    viewer.initialize();
    ErzeugeDialoge(viewer);
    struct Fall {
        void (TViewerForm::*Sprache)();
        const char* Ordner;
    };
    for (const Fall& f : {Fall{&TViewerForm::miEnglishClick, "en"}, Fall{&TViewerForm::miDeutschClick, "de"}}) {
        (viewer.*f.Sprache)();
        QTest::mouseClick(Print_Dlg2->HelpBtn, Qt::LeftButton);
        EXPECT_EQ(ZuletztGeoeffnet(), HelpFolder() + f.Ordner + "/14000.html");
    }
    VergissDialoge();
}

}  // namespace
