// The library in the main window, on real page files in a temporary
// library folder: listing and switching pages, making, renaming and
// deleting them, adding the board's selection, placing a picked entry with
// the mouse; and cut, copy, paste and duplicate through the real menu.
#include "app/MainWindowSupport.h"

#include "board/Bibo.h"
#include "board/PlatineScrollbox.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "platform/SafeFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <map>

namespace {

QByteArray Lies(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<TDraht> Linie(TBauteilTyp kind, std::initializer_list<TPoint> punkte)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = kind;
    d->SetMarkiert(false);
    for (const TPoint& p : punkte)
        d->PunktListe.Add(p);
    while (d->AnschlussListe.Count() < d->AnschlussCount())
        d->AnschlussListe.Add({-1, -1});
    return d;
}

QByteArray Satz(TBauteil* b)
{
    TMemoryStream s(StreamKind::File);
    TWriter w(s);
    b->WriteToStream(w);
    return s.Bytes();
}

} // namespace

class BibliothekTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        InitFolders();
        OhneStarterBibliothek();
        ZeigerNachbilden();
        AblageGefuellt = false;
    }
    void TearDown() override
    {
        Default_Dlg = nullptr;
        AblageGefuellt = false;
        MainWindowTest::TearDown();
    }

    // A started window with the shared property dialog.
    std::unique_ptr<TForm1> Fenster()
    {
        auto form = Starte();
        Default_Dlg = new TDefault_Dlg(form.get());
        return form;
    }
    void Schliessen(std::unique_ptr<TForm1>& form)
    {
        Antwort = IDNO;
        EXPECT_TRUE(form->close());
        Default_Dlg = nullptr;
        form.reset();
    }
    static QAction* Befehl(TForm1& f, const char* name)
    {
        auto* a = qobject_cast<QAction*>(f.Controls.value(QLatin1String(name)));
        EXPECT_TRUE(a) << name;
        return a;
    }
    // Answers the next property dialog: text rows by title, then OK or Cancel.
    void Antworte(std::map<QString, QString> zeilen, bool ok = true)
    {
        QTimer::singleShot(0, Default_Dlg, [this, zeilen, ok] {
            Zeilen.clear();
            for (int i = 0; i < Default_Dlg->PropScrollBox->PropList.Count(); ++i) {
                const TProp* p = Default_Dlg->PropScrollBox->PropList[i];
                Zeilen << (p->Name.isEmpty() ? p->Editor->PropPanel->Caption() : p->Name);
            }
            for (const auto& [titel, text] : zeilen) {
                TProp* p = Default_Dlg->PropScrollBox->PropByName(titel);
                auto* e = p ? qobject_cast<TEditPropEditor*>(p->Editor.data()) : nullptr;
                if (e)
                    e->Edit->setText(text);
                else
                    ADD_FAILURE() << titel.toStdString();
            }
            QTest::mouseClick(ok ? Default_Dlg->OKBtn : Default_Dlg->CancelBtn, Qt::LeftButton);
        });
    }
    QString Lib(const QString& name) const { return DefaultLibFolder + name; }
    // A page file as the program writes it, with components of these names.
    static void Seite(const QString& datei, const QString& name, const QStringList& bauteile = {})
    {
        TBibo seite;
        for (int i = 0; i < bauteile.size(); ++i) {
            auto g = std::make_unique<TGruppe>();
            g->istBauteil = true;
            g->BeschreibungW = bauteile[i];
            g->add(Linie(btLine, {{0, 300 * i}, {1000, 300 * i + 200}}));
            seite.BauteilListe.push_back(std::move(g));
        }
        seite.BeschreibungW = name;
        seite.xBeschreibung = name.left(40);
        seite.LibFileName = datei;
        seite.speichern();
    }
    static QStringList Eintraege(const TForm1& f)
    {
        QStringList namen;
        for (TGruppe* g : f.LibSeite->Eintraege())
            namen << g->BeschreibungW;
        return namen;
    }
    static QStringList Seiten(const TForm1& f)
    {
        QStringList namen;
        for (int i = 0; i < f.LibCombo->count(); ++i)
            namen << f.LibCombo->itemText(i);
        return namen;
    }
    // Two lines on the board, selected, to be made a component.
    static void ZweiLinien(TForm1& f, int32_t y)
    {
        TPlatine& b = *f.Platine;
        b.AllesMarkieren(false);
        for (int32_t x : {2540, 3810}) {
            auto d = Linie(btLine, {{x, y}, {x + 762, y + 254}});
            d->SetParent(&b);
            d->setBMusage(&b.BitmapUsage);
            b.BauteilListe.push_back(std::move(d));
            b.BtMarkieren(b.BauteilListe.back().get(), true, false);
        }
    }

    QStringList Zeilen;
};

// A page made, three components added from the board: after a restart the
// page and its order are back; a picked entry placed with the mouse is the
// entry apart from its place and number.
TEST_F(BibliothekTest, APageAndItsOrderSurviveARestart)
{
    auto form = Fenster();
    Antworte({{Translate("Name"), "Halbleiter"}});
    Befehl(*form, "neueRubrik1")->trigger();
    EXPECT_EQ(Zeilen.value(0), QStringLiteral("LIB1.Lib"));
    EXPECT_TRUE(QFile::exists(Lib("LIB1.Lib")));
    EXPECT_EQ(Seiten(*form), QStringList{"Halbleiter"});
    for (const char* name : {"T1", "D2", "C3"}) {
        ZweiLinien(*form, 2540);
        Antworte({{Translate("Name"), name}, {Translate("Beschreibung"), name}, {Translate("Kennung"), "X#"}});
        Befehl(*form, "zurBibliothekhinzufgen3")->trigger();
    }
    EXPECT_EQ(Eintraege(*form), (QStringList{"T1", "D2", "C3"}));
    EXPECT_TRUE(form->LibSeite->geaendert);
    Schliessen(form);

    form = Fenster();
    EXPECT_EQ(Seiten(*form), QStringList{"Halbleiter"});
    EXPECT_EQ(Eintraege(*form), (QStringList{"T1", "D2", "C3"}));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TGruppe* eintrag = form->LibSeite->Eintraege()[1];
    const TRect band = form->LibSeite->Band(*eintrag);
    QTest::mouseClick(form->LibSeite, Qt::LeftButton, {}, QPoint(40, band.Top + 10 - form->LibSeite->ooffset.Y));
    TPlatine& b = *form->Platine;
    EXPECT_EQ(b.EditMode(), emPaste);
    Maus(b, QEvent::MouseMove, QPoint(200, 150));
    ASSERT_TRUE(b.Verschiebung());
    const TPoint versatz = b.Verschiebung()->Verschiebung;
    Klicke(b, QPoint(200, 150));
    EXPECT_EQ(b.EditMode(), emStandard);
    auto* neu = AsGruppe(b.BauteilListe.back().get());
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->BeschreibungW, QStringLiteral("D2"));
    EXPECT_EQ(neu->KennNr, 1);
    const TPoint c = neu->findeRotationsPunkt(), e = eintrag->findeRotationsPunkt();
    neu->verschieben({e.X - c.X, e.Y - c.Y});
    neu->VerschiebeAnschluesse({-Round(versatz.X / 254.0L), -Round(versatz.Y / 254.0L)});
    neu->KennNr = eintrag->KennNr;
    b.AllesMarkieren(false);
    form->LibSeite->AllesMarkieren(false);
    EXPECT_EQ(Satz(neu), Satz(eintrag));
    Schliessen(form);
}

// The strip in English and German: the pointer over an entry shows its two
// texts in the status bar, a plain group's in the user's language; a click
// on a component places it.
TEST_F(BibliothekTest, TheStripSpeaksTheUsersLanguage)
{
    // A page of a plain group and a component, in the language's library.
    const auto seiteSchreiben = [this] {
        TBibo seite;
        auto g = std::make_unique<TGruppe>();
        g->add(Linie(btLine, {{0, 0}, {1000, 200}}));
        g->add(Linie(btLine, {{0, 300}, {1000, 500}}));
        seite.BauteilListe.push_back(std::move(g));
        auto bauteil = std::make_unique<TGruppe>();
        bauteil->istBauteil = true;
        bauteil->Kennung = "R#";
        bauteil->BeschreibungW = "Widerstand";
        bauteil->Typ = "10k";
        bauteil->add(Linie(btLine, {{0, 0}, {1000, 200}}));
        seite.BauteilListe.push_back(std::move(bauteil));
        seite.BeschreibungW = seite.xBeschreibung = "Gemischt";
        seite.LibFileName = Lib("Gemischt.Lib");
        seite.speichern();
    };
    for (const auto& [sprache, gruppe] : {std::pair{1, "Group  (2 Objects)"}, std::pair{0, "Gruppe  (2 Objekte)"}}) {
        SCOPED_TRACE(sprache);
        QFile einstellung(Home.File("data/SPRACHE.INI"));
        ASSERT_TRUE(einstellung.open(QIODevice::WriteOnly | QIODevice::Truncate));
        einstellung.write("[Sprache]\r\nSprache=" + QByteArray::number(sprache) + "\r\n");
        einstellung.close();
        auto form = Fenster();
        ASSERT_EQ(LanguageIndex, sprache);
        seiteSchreiben();
        Schliessen(form);
        form = Fenster();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->LibCombo->setCurrentIndex(Seiten(*form).indexOf("Gemischt"));
        ASSERT_EQ(form->LibSeite->Eintraege().size(), 2u);
        const auto ueber = [&](size_t i) {
            const TRect band = form->LibSeite->Band(*form->LibSeite->Eintraege()[i]);
            const QPoint p(40, band.Top + 10 - form->LibSeite->ooffset.Y);
            Maus(*form->LibSeite, QEvent::MouseMove, p);
            return p;
        };
        ueber(0);
        EXPECT_EQ(form->StatusPanel0->text(), QString::fromUtf8(gruppe));
        const QPoint p = ueber(1);
        EXPECT_TRUE(form->StatusPanel0->text().endsWith(": Widerstand 10k")) << form->StatusPanel0->text().toStdString();
        QTest::mouseClick(form->LibSeite, Qt::LeftButton, {}, p);
        TPlatine& b = *form->Platine;
        EXPECT_EQ(b.EditMode(), emPaste);
        Klicke(b, QPoint(200, 150));
        EXPECT_EQ(b.EditMode(), emStandard);
        auto* neu = AsGruppe(b.BauteilListe.back().get());
        ASSERT_TRUE(neu);
        EXPECT_EQ(neu->BeschreibungW, "Widerstand");
        Schliessen(form);
    }
}

// The folder scan: names from the heads, in case-insensitive order; bad
// files skipped with one message naming them and left as they are; a new
// page takes the smallest free number.
TEST_F(BibliothekTest, TheScanListsReadablePagesByName)
{
    Seite(Lib("LIB1.Lib"), "B", {"b1"});
    Seite(Lib("LIB3.Lib"), "a", {"a1", "a2"});
    Seite(Lib("LIB5.Lib"), "Widerstände, Kondensatoren und Spulen aller Art");
    // An old head: the name of 36 characters in it is all there is.
    QByteArray alt(41, '\0');
    const QByteArray name36 = "Sechsunddreissig Zeichen lang ......";
    alt[0] = char(40);
    alt.replace(1, 36, name36);
    alt.replace(37, 4, "3,90");
    SaveFileSafely(Lib("LIB4.Lib"), alt + QByteArray(20, '\0'));
    QByteArray neuer = Lies(Lib("LIB1.Lib"));
    neuer.replace(37, 4, "5,00");
    SaveFileSafely(Lib("Neu.lib"), neuer);
    SaveFileSafely(Lib("Kurz.LIB"), QByteArray(10, 'x'));
    SaveFileSafely(Lib("Leer.Lib"), QByteArray());
    SaveFileSafely(Lib("Anders.txt"), QByteArray(50, 'x'));

    auto form = Fenster();
    EXPECT_EQ(Seiten(*form), (QStringList{"a", "B", QString::fromLatin1(name36),
                                          QStringLiteral("Widerstände, Kondensatoren und Spulen aller Art")}));
    ASSERT_EQ(Boxen.size(), 1);
    for (const char* datei : {"Neu.lib", "Kurz.LIB", "Leer.Lib"})
        EXPECT_TRUE(Boxen[0].contains(Lib(datei))) << datei;
    EXPECT_FALSE(Boxen[0].contains(QStringLiteral("LIB1")));
    EXPECT_EQ(Eintraege(*form), (QStringList{"a1", "a2"}));

    // The current page "a" is LIB3.Lib: the dialog names its file; the new one is LIB2.
    Antworte({{Translate("Name"), "Neu"}});
    Befehl(*form, "neueRubrik1")->trigger();
    EXPECT_EQ(Zeilen.value(0), QStringLiteral("LIB3.Lib"));
    EXPECT_TRUE(QFile::exists(Lib("LIB2.Lib")));
    EXPECT_EQ(form->LibCombo->currentText(), QStringLiteral("Neu"));
    EXPECT_TRUE(Eintraege(*form).isEmpty());
    Boxen.clear();
    Schliessen(form);
    EXPECT_EQ(Lies(Lib("Neu.lib")), neuer);
    EXPECT_EQ(Lies(Lib("Kurz.LIB")), QByteArray(10, 'x'));
    EXPECT_EQ(Lies(Lib("LIB4.Lib")), alt + QByteArray(20, '\0'));
}

// A name that another page has, or an empty one, is refused: no file.
TEST_F(BibliothekTest, PageNamesInUseAreRefused)
{
    Seite(Lib("LIB1.Lib"), "Dioden", {"D"});
    auto form = Fenster();
    for (const char* name : {"Dioden", " "}) {
        SCOPED_TRACE(name);
        Boxen.clear();
        Antworte({{Translate("Name"), name}});
        Befehl(*form, "neueRubrik1")->trigger();
        EXPECT_EQ(Boxen.size(), 1);
        EXPECT_FALSE(QFile::exists(Lib("LIB2.Lib")));
        EXPECT_EQ(Seiten(*form), QStringList{"Dioden"});
        EXPECT_EQ(form->LibSeite->BeschreibungW, QStringLiteral("Dioden"));
        EXPECT_EQ(Eintraege(*form), QStringList{"D"});
    }
    // Renaming to its own name is fine.
    Boxen.clear();
    Antworte({{Translate("Name"), "Dioden"}});
    Befehl(*form, "Seiteumbenennen1")->trigger();
    EXPECT_TRUE(Boxen.isEmpty());
    Antworte({{Translate("Name"), "Gleichrichter"}});
    Befehl(*form, "Seiteumbenennen1")->trigger();
    EXPECT_EQ(Seiten(*form), QStringList{"Gleichrichter"});
    EXPECT_EQ(Default_Dlg->windowTitle(), QStringLiteral("Bibliothek"));
    Schliessen(form);
}

// "<<<" on the first page shows the last, ">>>" on the last the first; a
// changed page is saved when another is shown.
TEST_F(BibliothekTest, PagingGoesRound)
{
    Seite(Lib("LIB1.Lib"), "A", {"a"});
    Seite(Lib("LIB2.Lib"), "B", {"b"});
    Seite(Lib("LIB3.Lib"), "C", {"c"});
    auto form = Fenster();
    auto* hoch = qobject_cast<QToolButton*>(form->Controls.value("LibUpBtn"));
    auto* runter = qobject_cast<QToolButton*>(form->Controls.value("LibDownBtn"));
    EXPECT_EQ(form->LibCombo->currentText(), QStringLiteral("A"));
    QTest::mouseClick(hoch, Qt::LeftButton);
    EXPECT_EQ(form->LibCombo->currentText(), QStringLiteral("C"));
    EXPECT_EQ(Eintraege(*form), QStringList{"c"});
    form->LibSeite->BtMarkieren(form->LibSeite->Eintraege()[0], true, false);
    form->LibSeite->OnDelete();
    QTest::mouseClick(runter, Qt::LeftButton);
    EXPECT_EQ(form->LibCombo->currentText(), QStringLiteral("A"));
    EXPECT_EQ(Eintraege(*form), QStringList{"a"});
    form->LibCombo->setCurrentIndex(2);
    EXPECT_TRUE(Eintraege(*form).isEmpty());  // saved without its entry
    Schliessen(form);
}

// Deleting a page asks; the only page is emptied and renamed, not deleted.
TEST_F(BibliothekTest, DeletingPages)
{
    Seite(Lib("LIB1.Lib"), "A", {"a"});
    Seite(Lib("LIB2.Lib"), "B", {"b"});
    auto form = Fenster();
    Antwort = IDNO;
    Befehl(*form, "aktuelleRubriklschen1")->trigger();
    EXPECT_EQ(Boxen.value(0), QStringLiteral("Seite löschen|Möchten Sie die Seite \"A\" \rwirklich aus der Bibliothek löschen?"));
    EXPECT_TRUE(QFile::exists(Lib("LIB1.Lib")));
    Antwort = IDYES;
    Befehl(*form, "aktuelleRubriklschen1")->trigger();
    EXPECT_FALSE(QFile::exists(Lib("LIB1.Lib")));
    EXPECT_EQ(Seiten(*form), QStringList{"B"});
    Befehl(*form, "SeiteLschen1")->trigger();
    EXPECT_TRUE(QFile::exists(Lib("LIB2.Lib")));
    EXPECT_EQ(Seiten(*form), QStringList{"Neue Bibliothek"});
    EXPECT_TRUE(Eintraege(*form).isEmpty());
    Schliessen(form);
}

// The library entry's delete question in each language; No keeps it.
TEST_F(BibliothekTest, DeletingAnEntryAsksInEachLanguage)
{
    struct Fall {
        int Sprache;
        const char* Erwartet;
    };
    const Fall faelle[] = {
        {0, "Bauteil löschen|Möchten Sie das Bauteil \"R\" \rwirklich aus der Bibliothek löschen?"},
        {1, "Delete component|Delete component \"R\" \rfrom the library?"},
        {2, "Delete component|Delete component \"R\" \rfrom the library?"},
    };
    Seite(Lib("LIB1.Lib"), "A", {"R", "C"});
    auto form = Fenster();
    for (const Fall& f : faelle) {
        LanguageIndex = f.Sprache;
        Boxen.clear();
        Antwort = IDNO;
        TBibo& s = *form->LibSeite;
        s.SelectBauteil(10, s.Band(*s.Eintraege()[0]).Top + 10);
        Befehl(*form, "MenuItem5")->trigger();
        EXPECT_EQ(Boxen.value(0), QString::fromUtf8(f.Erwartet));
        EXPECT_EQ(Eintraege(*form), (QStringList{"R", "C"}));
    }
    LanguageIndex = 0;
    Antwort = IDYES;
    Befehl(*form, "Bauteillschen1")->trigger();
    EXPECT_EQ(Eintraege(*form), QStringList{"C"});
    Schliessen(form);
}

// Reordering entries through the menu; the moves change the page.
TEST_F(BibliothekTest, EntriesAreReordered)
{
    Seite(Lib("LIB1.Lib"), "A", {"1", "2", "3"});
    auto form = Fenster();
    TBibo& s = *form->LibSeite;
    auto waehle = [&](int i) { s.SelectBauteil(10, s.Band(*s.Eintraege()[size_t(i)]).Top + 10); };
    waehle(2);
    Befehl(*form, "Bauteilnachobensetzen1")->trigger();
    EXPECT_EQ(Eintraege(*form), (QStringList{"3", "1", "2"}));
    waehle(0);
    Befehl(*form, "Tiefersetzen1")->trigger();
    EXPECT_EQ(Eintraege(*form), (QStringList{"1", "3", "2"}));
    waehle(1);
    Befehl(*form, "Nachhintensetzen2")->trigger();
    EXPECT_EQ(Eintraege(*form), (QStringList{"1", "2", "3"}));
    waehle(2);
    Befehl(*form, "Bauteileinsnachobensetzen1")->trigger();
    EXPECT_EQ(Eintraege(*form), (QStringList{"1", "3", "2"}));
    EXPECT_TRUE(s.geaendert);
    Schliessen(form);
    TBibo wieder;
    wieder.lade(Lib("LIB1.Lib"));
    ASSERT_EQ(wieder.Eintraege().size(), 3u);
    EXPECT_EQ(wieder.Eintraege()[1]->BeschreibungW, QStringLiteral("3"));
}

// A component added while the solder side is shown is kept as seen from
// the component side: mirrored back.
TEST_F(BibliothekTest, ASolderSideComponentIsStoredFromTheComponentSide)
{
    Seite(Lib("LIB1.Lib"), "A");
    auto form = Fenster();
    form->Platine->Ansicht->pa_LoetSeite = true;
    ZweiLinien(*form, 2540);
    Antworte({{Translate("Name"), "U"}});
    Befehl(*form, "zurBibliothekhinzufgen3")->trigger();
    ASSERT_EQ(form->LibSeite->Eintraege().size(), 1u);
    TGruppe* g = form->LibSeite->Eintraege()[0];
    EXPECT_FALSE(g->istAufLoetseite());
    EXPECT_TRUE(g->istBauteil);
    // Two lines side by side: mirrored top to bottom, the first one's slope turns.
    auto* erste = dynamic_cast<TDraht*>(g->GruppenListe[0].get());
    ASSERT_TRUE(erste);
    const TPoint a = *erste->PunktListe[0], z = *erste->PunktListe[1];
    EXPECT_LT((z.Y - a.Y) * (z.X - a.X), 0);
    Schliessen(form);
}

// Copy on one board, paste on another through the real menu, placed with
// the mouse; duplicate keeps the copy in the clipboard; cut removes; each
// is one undo step.
TEST_F(BibliothekTest, ClipboardCommandsThroughTheMenu)
{
    auto form = Fenster();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TPlatine* erste = form->Platine;
    ZweiLinien(*form, 2540);
    const std::vector<QByteArray> saetze{Satz(erste->BauteilListe[0].get()), Satz(erste->BauteilListe[1].get())};
    Befehl(*form, "Kopieren1")->trigger();
    EXPECT_TRUE(AblageGefuellt);
    // A second, empty board of the project.
    form->Platine->hide();
    form->ErzeugePlatine();
    TPlatine* zweite = form->Platine;
    ASSERT_NE(zweite, erste);
    Befehl(*form, "Einfgen1")->trigger();
    EXPECT_EQ(zweite->EditMode(), emPaste);
    Klicke(*zweite, QPoint(150, 120));
    ASSERT_EQ(zweite->BauteilListe.size(), 2u);
    EXPECT_EQ(zweite->Undoliste.size(), 1u);
    // Both moved alike.
    auto* a = dynamic_cast<TDraht*>(zweite->BauteilListe[0].get());
    const TPoint d{a->PunktListe[0]->X - 2540, a->PunktListe[0]->Y - 2540};
    zweite->AllesMarkieren(false);
    for (size_t i = 0; i < 2; ++i) {
        zweite->BauteilListe[i]->verschieben({-d.X, -d.Y});
        EXPECT_EQ(Satz(zweite->BauteilListe[i].get()), saetze[i]);
    }

    // Duplicate: the originals stay, a copy hangs at the mouse, the
    // clipboard keeps it for another paste.
    zweite->AllesMarkieren(true);
    QTest::mouseClick(qobject_cast<QToolButton*>(form->Controls.value("sb_dub")), Qt::LeftButton);
    Klicke(*zweite, QPoint(300, 250));
    EXPECT_EQ(zweite->BauteilListe.size(), 4u);
    EXPECT_EQ(zweite->Undoliste.size(), 2u);
    Befehl(*form, "Einfgen1")->trigger();
    Klicke(*zweite, QPoint(100, 300));
    EXPECT_EQ(zweite->BauteilListe.size(), 6u);

    // Cut: gone, one step; undo brings it back.
    zweite->AllesMarkieren(false);
    zweite->BtMarkieren(zweite->BauteilListe[0].get(), true, false);
    Befehl(*form, "Ausschneiden1")->trigger();
    EXPECT_EQ(zweite->BauteilListe.size(), 5u);
    form->Rckgngig1Click();
    EXPECT_EQ(zweite->BauteilListe.size(), 6u);

    // Only in the standard mode.
    zweite->SetEditMode(emDraht);
    Befehl(*form, "Einfgen1")->trigger();
    EXPECT_EQ(zweite->EditMode(), emDraht);
    zweite->SetEditMode(emStandard);
    Schliessen(form);
}
