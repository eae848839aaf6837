// The library a fresh installation brings: its pages in the strip, each
// entry a component, made by the object assistant or of pins, outlines and
// labels.
#include "app/StarterSupport.h"

#include "objects/AutoBauteil.h"

namespace {

using StarterBibliothekTest = StarterTest;

TEST_F(StarterBibliothekTest, AFreshInstallationShowsItsPagesInTheUsersLanguage)
{
    struct Row {
        uint8_t Sprache;
        QStringList Seiten;
        QString Erster;  // first entry of the first page
    };
    const Row rows[] = {
        {0,
         {"Dioden", "Elkos", "ICs", "Kondensatoren", "LEDs", "Schalter und Sonstiges", "Steckverbinder",
          "Transistoren und Regler", "Widerstände"},
         "Diode 1N4148"},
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

// Every entry of every shipped page is picked in the strip, placed on the
// board with the mouse, and comes back from the saved project.
TEST_F(StarterBibliothekTest, EveryEntryPlacesAndSaves)
{
    auto form = Starte();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TPlatine& b = *form->Platine;
    QStringList gesetzt;
    for (int i = 0; i < form->LibCombo->count(); ++i) {
        form->LibCombo->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (TGruppe* eintrag : form->LibSeite->Eintraege()) {
            SCOPED_TRACE(eintrag->BeschreibungW.toStdString());
            Waehle(*form, *eintrag);
            // Two-lead parts are placed lead by lead, others in one click.
            const TEditMode modus = b.EditMode();
            ASSERT_TRUE(modus == emPaste || modus == emZweipol) << int(modus);
            const QPoint p(100 + 70 * (gesetzt.size() % 6), 80 + 50 * (gesetzt.size() / 6 % 8));
            Klicke(b, p);
            if (modus == emZweipol)
                Klicke(b, p + QPoint(40, 0));
            TGruppe* neu = AsGruppe(b.BauteilListe.back().get());
            ASSERT_TRUE(neu && neu->istBauteil);
            EXPECT_EQ(neu->BeschreibungW, eintrag->BeschreibungW);
            gesetzt << neu->BeschreibungW;
        }
    }
    ASSERT_GE(gesetzt.size(), 77);
    SpeicherName = Datei(QStringLiteral("Starter.PW4"));
    form->Speichern1Click();
    ASSERT_TRUE(QFile::exists(SpeicherName));
    ASSERT_TRUE(form->close());
    form.reset();

    form = Starte({SpeicherName});
    QStringList gelesen;
    for (const auto& bt : form->Platine->BauteilListe) {
        ASSERT_TRUE(AsGruppe(bt.get()));
        gelesen << AsGruppe(bt.get())->BeschreibungW;
    }
    EXPECT_EQ(gelesen, gesetzt);
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join("\n").toStdString();
}

} // namespace
