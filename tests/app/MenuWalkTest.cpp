// Every menu item, caption and hint of the editor and of the layout editor
// in German, English and French: whatever can be chosen does something, and
// English leaves no German text where an English one exists.
#include "app/MainWindowSupport.h"
#include "app/MenuWalkSupport.h"

#include "app/BoardEditor.h"
#include "board/PlatineTestSupport.h"
#include "objects/Draht.h"

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {

// Each walk starts a window in one language: 0 is German, 1 English, 2 French, as the comparisons
// in the tests below use them.
class MenuWalkTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        // Qt's own texts go back to English before the base teardown, because a walk in German or
        // French sets them for the whole process.
        InstallQtTranslation(1);
        MainWindowTest::TearDown();
    }
    // Like StarteIn, but a file that cannot be written stops the test at once. The QFile closes
    // when it goes out of scope, so the text is on disk before Starte reads it.
    void Sprache(int sprache)
    {
        QFile datei(Home.File(QStringLiteral("data/SPRACHE.INI")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write("[Sprache]\r\nSprache=" + QByteArray::number(sprache) + "\r\n");
    }
    // The editor with two boards and a selected rectangle, shown.
    TGefundenePunkte Editor(int sprache)
    {
        Sprache(sprache);
        auto form = Starte();
        form->show();
        // Makes the second board, which the items that need two boards wait for.
        form->Duplizieren2->trigger();
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btRect;
        for (TPoint p : {TPoint{1000, 1000}, TPoint{3000, 1000}, TPoint{3000, 2000}, TPoint{1000, 2000}})
            d->PunktListe.Add(p);
        // A selected rectangle turns on the items that need a selection; DoMenues then brings
        // every item's state up to date before the walk.
        Lege(*form->Platine, std::move(d))->SetMarkiert(true);
        form->DoMenues();
        QApplication::processEvents();
        TGefundenePunkte punkte = AllesAblaufen(*form);
        // Any question the window asks on closing is answered No, so closing neither saves nor
        // waits.
        Antwort = IDNO;
        form->close();
        return punkte;
    }
    // The layout editor as the main window's button shows it.
    TGefundenePunkte LayoutEditor(int sprache)
    {
        Sprache(sprache);
        auto form = Starte();
        // The layout editor is initialized before it takes in the board's layout and is shown, as
        // the main window's button does it.
        TBrdEditor editor;
        editor.initialize();
        form->show();
        editor.LayoutAufnehmen(*form->Platine);
        editor.show();
        QApplication::processEvents();
        TGefundenePunkte punkte = AllesAblaufen(editor);
        Antwort = IDNO;
        editor.close();
        form->close();
        return punkte;
    }
};

}  // namespace

TEST_F(MenuWalkTest, EveryItemOfTheEditorDoesSomethingAndEnglishHasNoGermanLeft)
{
    std::array<TGefundenePunkte, 3> punkte;
    for (int sprache : {0, 1, 2}) {
        punkte[size_t(sprache)] = Editor(sprache);
        // Over 200 entries shows the walk reached the menus and did not stop at the menu bar.
        EXPECT_GT(punkte[size_t(sprache)].size(), 200) << sprache;
        EXPECT_EQ(OhneBefehl(punkte[size_t(sprache)]).join(u'\n').toStdString(), "") << "language " << sprache;
    }
    // Only English is compared with German; French may keep German texts.
    EXPECT_EQ(DeutschGeblieben(punkte[0], punkte[1]).join(u'\n').toStdString(), "");
    // These items exist only when a second board and a selection are present, so finding them
    // shows that the setup took effect.
    for (const char* name : {"Stckliste1", "miLineale", "Exportieren1", "Reihenfolgendern1", "Reihenfolge1"})
        EXPECT_TRUE(punkte[1].contains(QLatin1String(name))) << name;
    EXPECT_FALSE(punkte[0].contains(QStringLiteral("Extrafelder1")));
    EXPECT_EQ(punkte[0].value(QStringLiteral("Hilfe1")).Text, QStringLiteral("&?"));
    EXPECT_EQ(punkte[1].value(QStringLiteral("Stckliste1")).Text, QStringLiteral("Components &list"));
}

TEST_F(MenuWalkTest, EveryItemOfTheLayoutEditorDoesSomethingAndEnglishHasNoGermanLeft)
{
    std::array<TGefundenePunkte, 3> punkte;
    for (int sprache : {0, 1, 2}) {
        punkte[size_t(sprache)] = LayoutEditor(sprache);
        EXPECT_GT(punkte[size_t(sprache)].size(), 100) << sprache;
        EXPECT_EQ(OhneBefehl(punkte[size_t(sprache)]).join(u'\n').toStdString(), "") << "language " << sprache;
    }
    EXPECT_EQ(DeutschGeblieben(punkte[0], punkte[1]).join(u'\n').toStdString(), "");
}
