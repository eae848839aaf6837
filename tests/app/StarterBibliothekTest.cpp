// The library a fresh installation brings: its pages in the strip, each
// entry a component of the object assistant.
#include "app/MainWindowSupport.h"

#include "board/Bibo.h"
#include "objects/AutoBauteil.h"
#include "objects/Gruppe.h"

#include <QtWidgets/QComboBox>

namespace {

class StarterBibliothekTest : public MainWindowTest {
protected:
    static QStringList Seiten(const TForm1& f)
    {
        QStringList namen;
        for (int i = 0; i < f.LibCombo->count(); ++i)
            namen << f.LibCombo->itemText(i);
        return namen;
    }
};

TEST_F(StarterBibliothekTest, AFreshInstallationShowsItsPagesInTheUsersLanguage)
{
    struct Row {
        uint8_t Sprache;
        QStringList Seiten;
        QString Erster;  // first entry of the first page
    };
    const Row rows[] = {
        {0, {"Dioden", "Elkos axial", "Kondensatoren", "Widerstände"}, "Diode 1N4148"},
    };
    for (const Row& row : rows) {
        const TempHome frisch;
        LanguageIndex = row.Sprache;
        auto form = Starte();
        EXPECT_EQ(Seiten(*form), row.Seiten) << int(row.Sprache);
        const std::vector<TGruppe*> eintraege = form->LibSeite->Eintraege();
        ASSERT_FALSE(eintraege.empty());
        EXPECT_EQ(eintraege.front()->BeschreibungW, row.Erster);
        for (TGruppe* g : eintraege) {
            auto* bt = dynamic_cast<TBt*>(g);
            ASSERT_TRUE(bt) << g->BeschreibungW.toStdString();
            EXPECT_TRUE(bt->istBauteil);
            EXPECT_EQ(bt->AnschlussListe.Count(), 2);
            EXPECT_FALSE(istKontur(bt->Style()));
        }
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join("\n").toStdString();
        form.reset();
    }
}

} // namespace
