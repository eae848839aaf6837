// The viewer's menus walked in German, English and French: what it offers
// does something, the export commands, the editor's language dialog and the
// undo depth are not offered, and English leaves no German text where an
// English one exists.
#include "app/MainWindowSupport.h"
#include "app/MenuWalkSupport.h"

#include "platform/IniFile.h"
#include "viewer/Viewer_Main.h"

#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {

class ViewerMenuTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        InstallQtTranslation(1);
        MainWindowTest::TearDown();
    }
    TGefundenePunkte Viewer(int sprache)
    {
        {
            auto ordner = std::make_unique<TViewerForm>();  // makes the data folder
            ordner->initialize();
        }
        TIniFile(DataFolder + QStringLiteral("Viewer.INI")).WriteInteger("Perfwright", "Sprache", sprache);
        auto form = std::make_unique<TViewerForm>();
        form->initialize();
        form->ErzeugePlatine();  // a project of two boards
        form->show();
        QApplication::processEvents();
        TGefundenePunkte punkte = AllesAblaufen(*form);
        form->close();
        return punkte;
    }
};

}  // namespace

TEST_F(ViewerMenuTest, OffersNoExportNoLanguageDialogAndNoDeadItemInAnyLanguage)
{
    std::array<TGefundenePunkte, 3> punkte;
    for (int sprache : {0, 1, 2}) {
        const TGefundenePunkte& p = punkte[size_t(sprache)] = Viewer(sprache);
        EXPECT_GT(p.size(), 20) << sprache;
        EXPECT_EQ(OhneBefehl(p).join(u'\n').toStdString(), "") << "language " << sprache;
        for (const char* name : {"Exportieren1", "Grafikbmpjpg1", "HPGL1", "Sprache1", "Extrafelder1", "UndoAnz1"})
            EXPECT_FALSE(p.contains(QLatin1String(name))) << name << " language " << sprache;
        for (const char* name : {"Drucken1", "miSprache", "miDeutsch", "miEnglish", "Reihenfolgendern1"})
            EXPECT_TRUE(p.contains(QLatin1String(name))) << name << " language " << sprache;
    }
    EXPECT_EQ(DeutschGeblieben(punkte[0], punkte[1]).join(u'\n').toStdString(), "");
}
