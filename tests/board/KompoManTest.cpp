// The object assistant's window on its own, driven with real clicks and
// keys: the texts of each language, the grid's switching keys and double
// clicks, typed values with their corrections, the preview, help, and a
// close that keeps what was typed.
#include "KompoManSupport.h"
#include "PlatineTestSupport.h"

#include "board/DLG_KompoMan.h"
#include "board/PlatineScrollbox.h"
#include "objects/AutoBauteil.h"
#include "objects/Draht.h"
#include "objects/Farbcode.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace kompoman;

namespace {

// The rows of the lying resistor, from 1.
constexpr int NormwertZeile = 5;
constexpr int NormZeile = 6;

} // namespace

class KompoManTest : public BoardState {
protected:
    void SetUp() override
    {
        BoardState::SetUp();
        seams().OpenUrl = [this](const QString& url) {
            Urls << url;
            return true;
        };
    }

    std::unique_ptr<TKompoManDlg> Zeige()
    {
        auto dlg = std::make_unique<TKompoManDlg>();
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        return dlg;
    }

    QStringList Urls;
};

// The window's texts in each language; French keeps the design texts but
// shows the English value title rather than none.
TEST_F(KompoManTest, TextsByLanguage)
{
    struct Fall {
        int Sprache;
        const char *Titel, *Gruppe, *Abbrechen, *Wert, *Erster, *Buchstabe, *Elko;
    };
    const Fall faelle[] = {
        {0, "Objekt-Assistent", "Objekt", "&Abbrechen", "Wert", "Kontur: regelmäßiges Vieleck", "Kontur: \" H \"",
         "Kontur: Elko\""},
        {1, "Object assistant", "Style", "&Cancel", "Value", "Contour: Regular polygon", "Contour: \" H \"",
         "Contour: Electrolytic capacitor"},
        {2, "Objekt-Assistent", "Objekt", "&Abbrechen", "Value", "Kontur: regelmäßiges Vieleck", "Kontur: \" H \"",
         "Kontur: Elko\""},
    };
    for (const Fall& f : faelle) {
        LanguageIndex = f.Sprache;
        auto d = Zeige();
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(f.Titel));
        EXPECT_EQ(d->GroupBox1->title(), QString::fromUtf8(f.Gruppe));
        EXPECT_EQ(d->CancelBtn->text(), QString::fromUtf8(f.Abbrechen));
        EXPECT_EQ(d->OKBtn->text(), QStringLiteral("&OK"));
        EXPECT_EQ(Text(*d, 0, 0), QStringLiteral("Parameter"));
        EXPECT_EQ(Text(*d, 0), QString::fromUtf8(f.Wert));
        EXPECT_EQ(d->sJa, f.Sprache == 0 ? QStringLiteral("Ja") : QStringLiteral("Yes"));
        ASSERT_EQ(d->StyleCombo->count(), BtStyleCount);
        EXPECT_EQ(d->StyleCombo->itemText(0), QString::fromUtf8(f.Erster));
        EXPECT_EQ(d->StyleCombo->itemText(bsHKontur), QString::fromUtf8(f.Buchstabe));
        EXPECT_EQ(d->StyleCombo->itemText(bsElkoKontur), QString::fromUtf8(f.Elko));
        // It opens on the lying resistor, its eight parameters and a picture of it.
        EXPECT_EQ(d->StyleCombo->currentIndex(), int(bsWiderstandLiegend));
        EXPECT_EQ(d->ParamGrid->rowCount(), 9);
        EXPECT_EQ(d->ParamGrid->currentRow(), 1);
        EXPECT_EQ(d->ParamIndex, 0);
        EXPECT_FALSE(d->AutoBauteil->GruppenListe.empty());
    }
}

// Double clicks and the switching keys on a choice go round its list; on a
// typed value they do nothing.
TEST_F(KompoManTest, ChoicesSwitchByKeysAndDoubleClicks)
{
    LanguageIndex = 0;
    auto d = Zeige();
    KlickeZeile(*d, NormZeile);
    EXPECT_EQ(d->ParamIndex, NormZeile - 1);
    EXPECT_EQ(Text(*d, NormZeile), QStringLiteral("E12"));
    struct Schritt {
        int Taste;  // 0: a double click
        const char* Danach;
    };
    const Schritt schritte[] = {{0, "E24"},           {0, "E48"},           {0, "E96"},       {0, "E6"},
                                {Qt::Key_Left, "E96"}, {Qt::Key_N, "E48"}, {Qt::Key_Right, "E96"},
                                {Qt::Key_J, "E6"},  {Qt::Key_Y, "E12"},  {Qt::Key_Space, "E24"}};
    for (const Schritt& s : schritte) {
        if (s.Taste)
            QTest::keyClick(d->ParamGrid, Qt::Key(s.Taste));
        else
            DoppelklickeZeile(*d, NormZeile);
        EXPECT_EQ(Text(*d, NormZeile), QLatin1String(s.Danach)) << s.Taste;
        auto* farbcode = dynamic_cast<TFarbcode*>(d->AutoBauteil->GruppenListe.at(4).get());
        ASSERT_TRUE(farbcode);
        EXPECT_EQ(d->ParamGrid->currentRow(), NormZeile);
    }
    // E24 now: 4.3 kOhm is a value of it, not of E12.
    Eingeben(*d, NormwertZeile, QStringLiteral("4300"));
    EXPECT_EQ(Text(*d, NormwertZeile), OhmToStr(4300));

    // On a typed value N is a letter of the text.
    Eingeben(*d, 4, QStringLiteral("NJY"));
    EXPECT_EQ(d->AutoBauteil->ParamList[3]->Str, QStringLiteral("NJY"));
    EXPECT_EQ(d->AutoBauteil->BeschreibungW, QStringLiteral("NJY"));
}

// Typed values outside the range are corrected with a message; the
// resistance snaps to the series and the cell shows the value the rings have.
TEST_F(KompoManTest, TypedValuesAreCorrected)
{
    LanguageIndex = 0;
    auto d = Zeige();
    struct Fall {
        int Stil, Zeile;
        const char* Eingabe;
        QString Gezeigt;
        bool Meldung;
    };
    const Fall faelle[] = {
        {bsVieleck, 2, "25", QStringLiteral("20"), true},
        {bsVieleck, 2, "1", QStringLiteral("3"), true},
        {bsVieleck, 2, "7", QStringLiteral("7"), false},
        {bsVieleck, 1, "250", QStringLiteral("200"), true},
        // A text without any digit keeps the value.
        {bsVieleck, 1, "abc", QStringLiteral("200"), false},
        {bsVieleck, 2, "abc", QStringLiteral("7"), false},
        {bsWiderstandLiegend, 3, "5", QStringLiteral("2"), true},
        {bsWiderstandLiegend, NormwertZeile, "5000G", OhmToStr(1e12), true},
        {bsWiderstandLiegend, NormwertZeile, "0,01", OhmToStr(0.1), true},
        {bsWiderstandLiegend, NormwertZeile, "4800", OhmToStr(4700), false},
        {bsWiderstandLiegend, NormwertZeile, "2,2M", OhmToStr(2.2e6), false},
        {bsWiderstandLiegend, NormwertZeile, "k", OhmToStr(2.2e6), false},
    };
    for (const Fall& f : faelle) {
        d->StyleCombo->setFocus();
        if (d->StyleCombo->currentIndex() != f.Stil) {
            d->StyleCombo->setCurrentIndex(f.Stil);
            d->StyleComboChange();
        }
        Messages.clear();
        Eingeben(*d, f.Zeile, QString::fromUtf8(f.Eingabe));
        EXPECT_EQ(Text(*d, f.Zeile), f.Gezeigt) << f.Eingabe;
        ASSERT_EQ(Messages.size(), f.Meldung ? 1u : 0u) << f.Eingabe;
        if (f.Meldung) {
            EXPECT_EQ(Messages[0].Caption, QStringLiteral("Hinweis"));
            EXPECT_EQ(Messages[0].Text,
                      QStringLiteral("Der eingegebene Wert überschreitet die zulässigen Grenzen und wird korrigiert!"));
        }
    }
    // The polygon made last has the corners its row shows.
    d->StyleCombo->setCurrentIndex(bsVieleck);
    d->StyleComboChange();
    Eingeben(*d, 2, QStringLiteral("25"));
    ASSERT_EQ(d->AutoBauteil->GruppenListe.size(), 1u);
    auto* umriss = dynamic_cast<TDraht*>(d->AutoBauteil->GruppenListe[0].get());
    ASSERT_TRUE(umriss);
    EXPECT_EQ(umriss->PunktListe.Count(), 20);
}

// Every change shows at once in the preview; another style starts from its
// defaults.
TEST_F(KompoManTest, ThePreviewFollowsStyleAndParameters)
{
    LanguageIndex = 1;
    auto d = Zeige();
    const QImage widerstand = Bild(*d);
    d->StyleCombo->setFocus();
    QTest::keyClick(d->StyleCombo, Qt::Key_Home);
    EXPECT_EQ(d->AutoBauteil->Style(), bsVieleck);
    EXPECT_EQ(d->ParamGrid->rowCount(), 4);
    EXPECT_EQ(Text(*d, 1, 0), QStringLiteral("Diameter outside [mm]"));
    const QImage fuenfeck = Bild(*d);
    EXPECT_NE(fuenfeck, widerstand);
    Eingeben(*d, 3, QStringLiteral("36"));
    const QImage gedreht = Bild(*d);
    EXPECT_NE(gedreht, fuenfeck);
    QTest::keyClick(d->StyleCombo, Qt::Key_Down);
    EXPECT_EQ(d->AutoBauteil->Style(), bsRechteck);
    EXPECT_EQ(Text(*d, 3), QStringLiteral("0"));
    QTest::keyClick(d->StyleCombo, Qt::Key_Up);
    EXPECT_EQ(d->AutoBauteil->Style(), bsVieleck);
    EXPECT_EQ(Text(*d, 3), QStringLiteral("0"));
}

// Closing by the window's button keeps the row being typed; F1 and "?" open
// the assistant's help page.
TEST_F(KompoManTest, CloseKeepsTheTypedRowAndHelpOpens)
{
    LanguageIndex = 0;
    auto d = Zeige();
    KlickeZeile(*d, 4);
    Tippe(*d, QStringLiteral("Vorwiderstand"));
    d->close();
    EXPECT_EQ(d->result(), int(QDialog::Rejected));
    EXPECT_EQ(d->AutoBauteil->ParamList[3]->Str, QStringLiteral("Vorwiderstand"));
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    EXPECT_EQ(Text(*d, 4), QStringLiteral("Vorwiderstand"));

    QTest::keyClick(d->ParamGrid, Qt::Key_F1);
    QTest::mouseClick(d->HelpBtn, Qt::LeftButton);
    ASSERT_EQ(Urls.size(), 2);
    for (const QString& url : Urls)
        EXPECT_TRUE(url.contains(QStringLiteral("19200"))) << url.toStdString();
}
