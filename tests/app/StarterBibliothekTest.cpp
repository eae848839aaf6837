// The library a fresh installation brings: its pages in the strip, each
// entry a component of the object assistant.
#include "app/MainWindowSupport.h"

#include "board/Bibo.h"
#include "board/platine.h"
#include "foundation/SBEx.h"
#include "platform/Seams.h"
#include "objects/AutoBauteil.h"
#include "objects/Gruppe.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace {

class StarterBibliothekTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
    }
    // Real mouse events on the board view at a pixel of the control.
    void Maus(TPlatine& b, QEvent::Type art, QPoint p, Qt::MouseButton knopf = Qt::NoButton)
    {
        Zeiger = b.mapToGlobal(p);
        QMouseEvent e(art, QPointF(p), QPointF(Zeiger), knopf,
                      art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(knopf), {});
        QCoreApplication::sendEvent(&b, &e);
    }
    void Klicke(TPlatine& b, QPoint p)
    {
        Maus(b, QEvent::MouseMove, p);
        Maus(b, QEvent::MouseButtonPress, p, Qt::LeftButton);
        Maus(b, QEvent::MouseButtonRelease, p, Qt::LeftButton);
    }
    // Scrolls the entry into the strip and clicks it.
    void Waehle(TForm1& f, TGruppe& eintrag)
    {
        TBibo& seite = *f.LibSeite;
        const TRect band = seite.Band(eintrag);
        f.LibScrollBox->verticalScrollBar()->setValue(std::max(0, int(band.Top) - 5));
        seite.repaint();
        QTest::mouseClick(&seite, Qt::LeftButton, {}, QPoint(40, band.Top + 10 - seite.ooffset.Y));
    }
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
            const QPoint p(100 + 70 * (gesetzt.size() % 6), 80 + 50 * (gesetzt.size() / 6));
            Klicke(b, p);
            if (modus == emZweipol)
                Klicke(b, p + QPoint(40, 0));
            auto* neu = dynamic_cast<TBt*>(b.BauteilListe.back().get());
            ASSERT_TRUE(neu);
            EXPECT_EQ(neu->BeschreibungW, eintrag->BeschreibungW);
            gesetzt << neu->BeschreibungW;
        }
    }
    ASSERT_GE(gesetzt.size(), 20);
    SpeicherName = Datei(QStringLiteral("Starter.PW4"));
    form->Speichern1Click();
    ASSERT_TRUE(QFile::exists(SpeicherName));
    ASSERT_TRUE(form->close());
    form.reset();

    form = Starte({SpeicherName});
    QStringList gelesen;
    for (const auto& bt : form->Platine->BauteilListe) {
        ASSERT_TRUE(dynamic_cast<TBt*>(bt.get()));
        gelesen << AsGruppe(bt.get())->BeschreibungW;
    }
    EXPECT_EQ(gelesen, gesetzt);
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join("\n").toStdString();
}

} // namespace
