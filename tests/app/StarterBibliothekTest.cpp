// The library a fresh installation brings: its pages in the strip, each
// entry a component, made by the object assistant or of pins, outlines and
// labels.
#include "app/StarterSupport.h"

#include "objects/AutoBauteil.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

QByteArray Lies(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
        // The assistant's diodes and those with leads bent to a fixed spacing.
        int assistent = 0;
        for (TGruppe* g : eintraege) {
            SCOPED_TRACE(g->BeschreibungW.toStdString());
            EXPECT_TRUE(g->istBauteil);
            EXPECT_EQ(g->AnschlussListe.Count(), 2);
            EXPECT_EQ(g->Kennung, QStringLiteral("D#"));
            if (auto* bt = dynamic_cast<TBt*>(g)) {
                ++assistent;
                EXPECT_FALSE(istKontur(bt->Style()));
            }
        }
        EXPECT_GE(assistent, 6);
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

// The pages a fresh installation copied are the user's files: an exit, a
// save of the project and a turn of every page leave them alone, and a full
// disk has nothing to say about them. Only a page the user changed is
// written.
TEST_F(StarterBibliothekTest, OnlyAPageTheUserChangedIsWritten)
{
    auto form = Starte();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_GT(form->LibCombo->count(), 1);
    const QString dioden = form->LibSeite->LibFileName;
    ASSERT_TRUE(dioden.endsWith(QStringLiteral("Lib/Dioden.lib"), Qt::CaseInsensitive)) << dioden.toStdString();
    const TDateiStand stand = TDateiStand::Von(dioden);
    const QByteArray bytes = Lies(dioden);
    const QString ordner = QFileInfo(dioden).path() + QLatin1Char('/');
    QStringList geschrieben;
    SimulatedWriteFailure = [&](const QString& datei) {
        if (!datei.startsWith(ordner))
            return QString();
        geschrieben << datei;
        return QStringLiteral("No space left on device");
    };
    QTest::mouseClick(form->Element(Elem::LibDownBtn), Qt::LeftButton);
    QTest::mouseClick(form->Element(Elem::LibUpBtn), Qt::LeftButton);
    EXPECT_EQ(form->LibSeite->LibFileName, dioden);
    SpeicherName = Datei(QStringLiteral("Projekt.PW4"));
    form->Platine->geaendert = true;
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(SpeicherName));
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(geschrieben.isEmpty()) << geschrieben.join(' ').toStdString();
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join("\n").toStdString();
    EXPECT_EQ(TDateiStand::Von(dioden), stand);
    EXPECT_EQ(Lies(dioden), bytes);
    SimulatedWriteFailure = nullptr;
    form.reset();

    // Changed by the user (an entry taken off the page), it is written.
    form = Starte();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const size_t vorher = form->LibSeite->Eintraege().size();
    Antwort = IDYES;
    Waehle(*form, *form->LibSeite->Eintraege().front());
    form->Element(Elem::Bauteillschen1)->trigger();
    ASSERT_EQ(form->LibSeite->Eintraege().size(), vorher - 1);
    Antwort = IDNO;
    EXPECT_TRUE(form->close());
    EXPECT_NE(Lies(dioden), bytes);
}

// A window that shows no page (as the viewer and the layout editor) opens
// its library menu with the page's entries off.
TEST_F(StarterBibliothekTest, TheLibraryMenuNeedsNoPage)
{
    auto form = Starte();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    delete form->LibSeite;
    form->LibSeite = nullptr;
    form->Bibliothek1->popup(form->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Bibliothek1));
    EXPECT_FALSE(form->Element(Elem::Bauteillschen1)->isEnabled());
    form->Bibliothek1->hide();
    Antwort = IDNO;
    form->close();
}

} // namespace
