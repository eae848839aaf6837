// The command table against the window built from it: every row's item is
// there with the row's caption in each language, its shortcut is its own,
// its state follows its rule, and choosing it (or its button) runs its
// command.
#include "app/MainWindowSupport.h"

#include "app/Befehlstabelle.h"
#include "objects/Kreis.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The caption a row's item shows in the language the window started in.
QString Erwartet(const TBefehl& b, int sprache)
{
    const char* text = SprachCaption(b, sprache);
    return QString::fromUtf8(text ? text : b.De);
}

// The captions of every item and menu of the name.
QStringList Captions(const TForm1& form, const char* name)
{
    QStringList texte;
    for (QAction* a : form.findChildren<QAction*>(QLatin1String(name)))
        texte << a->text();
    for (QMenu* m : form.findChildren<QMenu*>(QLatin1String(name)))
        texte << m->title();
    return texte;
}

class BefehlstabelleTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        AblageGefuellt = false;
        MainWindowTest::TearDown();
    }
    static TKreis* Kreis(TPlatine& p, int x)
    {
        auto k = std::make_unique<TKreis>();
        k->M = {x, 2000};
        k->SP = {x, 2300};
        k->BerechneSpline();
        TKreis* roh = k.get();
        p.BauteilListe.push_back(std::move(k));
        return roh;
    }
    // Every rule of the kind against the state of its item and button.
    static void RegelnPruefen(TForm1& form, TZustand art, const char* lage)
    {
        const TLage l = form.Lage();
        for (const TBefehl& b : Befehlstabelle()) {
            if (b.Zustand != art)
                continue;
            const bool soll = b.Regel(l);
            QAction* item = form.Punkt(b.Name);
            const bool ist = art == TZustand::Gedrueckt ? item->isChecked() : item->isEnabled();
            EXPECT_EQ(ist, soll) << b.Name.Name << " " << lage;
            if (b.Knopf.Name) {
                EXPECT_EQ(form.Element(b.Knopf)->isEnabled(), soll) << b.Knopf.Name << " " << lage;
            }
        }
    }
};

}  // namespace

TEST_F(BefehlstabelleTest, EveryRowsItemShowsItsCaptionInEachLanguage)
{
    for (int sprache : {0, 1, 2}) {
        const auto form = StarteIn(sprache);
        for (const TBefehl& b : Befehlstabelle()) {
            const QStringList texte = Captions(*form, b.Name.Name);
            EXPECT_FALSE(texte.isEmpty()) << b.Name.Name << " is missing";
            for (const QString& text : texte)
                EXPECT_EQ(text, Erwartet(b, sprache)) << b.Name.Name << " language " << sprache;
        }
    }
}

// Two items sharing a key would each leave it to the other.
TEST_F(BefehlstabelleTest, EachShortcutIsItsRowsAndNoOtherRowsItem)
{
    const auto form = Starte();
    QSet<int> tasten;
    QSet<QString> mitTaste;
    for (const TBefehl& b : Befehlstabelle()) {
        if (b.Taste == QKeyCombination())
            continue;
        EXPECT_EQ(form->Punkt(b.Name)->shortcut(), QKeySequence(b.Taste)) << b.Name.Name;
        EXPECT_FALSE(tasten.contains(b.Taste.toCombined())) << b.Name.Name << " shares its key";
        tasten << b.Taste.toCombined();
        mitTaste << QLatin1String(b.Name.Name);
    }
    for (QAction* a : form->findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) {
            EXPECT_TRUE(mitTaste.contains(a->objectName())) << qPrintable(a->objectName()) << " has a key of its own";
        }
}

TEST_F(BefehlstabelleTest, EveryStateFollowsItsRuleWithAndWithoutASelection)
{
    const auto form = Starte();
    auto pruefe = [&](const char* lage) {
        form->DoMenues();
        RegelnPruefen(*form, TZustand::Aktiv, lage);
        RegelnPruefen(*form, TZustand::Gedrueckt, lage);
        emit form->BauteilMenu->aboutToShow();
        RegelnPruefen(*form, TZustand::BeimOeffnen, lage);
    };
    pruefe("one board, empty");
    form->ErzeugePlatine();
    TPlatine& p = *form->Platine;
    TKreis* a = Kreis(p, 4000);
    TKreis* b = Kreis(p, 8000);
    p.BtMarkieren(a, true, false);
    pruefe("two boards, one selected");
    p.BtMarkieren(b, true, false);
    AblageGefuellt = true;
    p.SetEinheit(lmInch);
    pruefe("two selected, clipboard filled, inch");
}

// Choosing an item, or clicking its button, runs the row's command.
TEST_F(BefehlstabelleTest, ChoosingAnItemOrItsButtonRunsItsRowsCommand)
{
    struct Fall {
        TElement<QObject> Name;
        bool UeberKnopf;
        std::function<bool(const TPlatine&)> Gelaufen;
    };
    const Fall faelle[] = {
        {Elem::Allesauswhlen1, false, [](const TPlatine& p) { return p.AnzahlMarkierte() == 2; }},
        {Elem::Kopieren1, true, [](const TPlatine&) { return AblageGefuellt; }},
        {Elem::Einheitinch1, false, [](const TPlatine& p) { return p.GetEinheit() == lmInch; }},
        {Elem::Umriss, false, [](const TPlatine& p) { return p.UmrissModus(); }},
    };
    for (const Fall& f : faelle) {
        AblageGefuellt = false;
        const auto form = Starte();
        TPlatine& p = *form->Platine;
        p.BtMarkieren(Kreis(p, 4000), true, false);
        Kreis(p, 8000);
        form->DoMenues();
        const TBefehl& b = Befehl(f.Name);
        if (f.UeberKnopf)
            QTest::mouseClick(form->Element(b.Knopf), Qt::LeftButton);
        else
            form->Punkt(b.Name)->trigger();
        EXPECT_TRUE(f.Gelaufen(p)) << f.Name.Name;
    }
}
