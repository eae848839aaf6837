// The main window's texts in German, English and French, its title, Qt's
// own texts and the language dialog.
#include "app/MainWindowSupport.h"

#include "platform/IniFile.h"

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include "foundation/Sprachen.h"

namespace {

// Every item and control of the design with a text in the language table:
// name, and "hint" where the hint is meant.
const char* const TabellenZeilen[][2] = {
    {"Datei1", ""}, {"DateiNeuBtn", ""}, {"ffnen2", ""}, {"Speichern1", ""}, {"Speichernals1", ""},
    {"Exportieren1", ""}, {"Grafikbmpjpg1", ""}, {"HPGL1", ""}, {"Drucken1", ""}, {"Beenden1", ""},
    {"Bearbeiten1", ""}, {"Rckgngig1", ""}, {"Wiederholen1", ""}, {"UndoAnzBtn", "hint"}, {"Ausschneiden1", ""},
    {"Kopieren1", ""}, {"Einfgen1", ""}, {"Duplizieren1", ""}, {"Allesauswhlen1", ""}, {"Lschen1", ""},
    {"Anordnen1", ""}, {"Nachvornesetzen1", ""}, {"Nachhintensetzen1", ""}, {"Gruppieren1", ""},
    {"Gruppierungaufheben1", ""}, {"Drehen1", ""}, {"N90rechts2", ""}, {"N90links2", ""}, {"Spiegeln1", ""},
    {"Vertikal1", ""}, {"AufanderePlatinenseitesetzen1", ""}, {"Ausrichten2", ""}, {"Links1", ""},
    {"Rechts1", ""}, {"Oben1", ""}, {"Unten1", ""}, {"Mittewaagerecht1", ""}, {"MitteSenkrecht1", ""},
    {"Winkel1", ""}, {"EinheitBtn", "hint"}, {"Bauuteil", ""}, {"Definieren1", ""}, {"Definitionaufheben1", ""},
    {"zurBibliothekhinzufgen3", ""}, {"NeuNummerieren", ""}, {"Assistent1", ""}, {"Stcklisteerstellen1", ""},
    {"Bibliothek1", ""}, {"neueRubrik1", ""}, {"aktuelleRubriklschen1", ""}, {"Seiteumbenennen1", ""},
    {"Seiteumbenennen1", "hint"}, {"Bauteilreihenfolge1", ""}, {"Bauteilnachobensetzen1", ""},
    {"Bauteilnachuntensetzen1", ""}, {"Bauteillschen1", ""}, {"Bauteileinsnachobensetzen1", ""},
    {"Bauteileinsnachuntensetzen1", ""}, {"Optionen1", ""}, {"Objektliste1", ""}, {"Ansicht1", ""},
    {"Umriss", ""}, {"Loetseite", ""}, {"Roentgen", ""}, {"Werkzeugeanzeigen1", ""}, {"Anordnen2", ""},
    {"Ansicht2", ""}, {"Ausrichten1", ""}, {"Bearbeiten2", ""}, {"Breite1", ""}, {"Farben1", ""},
    {"Fllen1", ""}, {"Zoom1", ""}, {"Datei2", ""}, {"Kontur1", ""}, {"Frsen1", ""}, {"Alleanzeigen1", ""},
    {"Durchsicht1", ""}, {"Zoomalles1", ""}, {"ZoomObjekte1", ""}, {"ZoomrealeGrsse", ""},
    {"N3DRendering1", ""}, {"Potentiale1", ""}, {"Fontsgltten1", ""}, {"Schema1", ""}, {"Standard1", ""},
    {"Rot1", ""}, {"Grn1", ""}, {"Blau1", ""}, {"Platine2", ""}, {"Eigenschaften1", ""},
    {"Eigenschaften1", "hint"}, {"Hinzufgen1", ""}, {"Duplizieren2", ""}, {"Lschen3", ""},
    {"Dateihinzufgen2", ""}, {"Platinenachvorne1", ""}, {"Pltinenachhinten1", ""},
    {"Platineeinsnachvorne2", ""}, {"Platineeinsnachhinten2", ""}, {"Beschreibung1", ""},
    {"Layoutbearbeiten1", ""}, {"Reihenfolgendern1", ""}, {"Drehen2", ""}, {"N90rechts3", ""},
    {"N90links3", ""}, {"Stckliste1", ""}, {"Excelerzeugen1", ""}, {"AutomatischesBackup1", ""},
    {"Lineale", ""}, {"miLineale", ""}, {"miLocheinheiten", ""}, {"Einheitinch1", ""}, {"Einheitmm1", ""},
    {"Bedienungsanleitung1", ""}, {"Info1", ""}, {"StandardBtn", "hint"}, {"DrahtBtn", "hint"},
    {"PinBtn", "hint"}, {"AnschlussBtn", "hint"}, {"TrennBtn", "hint"}, {"TestBtn", "hint"},
    {"ZoomBtn", "hint"}, {"LinieBtn", "hint"}, {"RectBtn", "hint"}, {"KreisBtn", "hint"},
    {"PolygonBtn", "hint"}, {"TextBtn", "hint"}, {"BoardEditBtn", "hint"}, {"AutoBtBtn", "hint"},
    {"BohrBtn", "hint"}, {"PotentialBtn", "hint"}, {"LoetstelleBtn", "hint"}, {"SpeedButton1", "hint"},
    {"SpeedButton2", "hint"}, {"ZoomPlatineBtn", "hint"}, {"ZoomAllBtn", "hint"}, {"ZoomMarkedBtn", "hint"},
    {"ZoomRealBtn", "hint"}, {"FuellenBtn", "hint"}, {"StiftbreiteCombo", "hint"}, {"ColorGrid", "hint"},
    {"sb_neu", "hint"}, {"sb_save", "hint"}, {"sb_load", "hint"}, {"sb_print", "hint"},
    {"sb_Gruppieren", "hint"}, {"sb_GruppeAufloesen", "hint"}, {"an_vorne", "hint"}, {"an_Hinten", "hint"},
    {"sb_copy", "hint"}, {"sb_cut", "hint"}, {"sb_insert", "hint"}, {"sb_dub", "hint"}, {"sb_del", "hint"},
    {"LoetBtn", "hint"}, {"RoentgenBtn", "hint"}, {"UmrissBtn", "hint"}, {"ShowPotentialBtn", "hint"},
    {"DurchsichtBtn", "hint"}, {"FreiBtn", "hint"}, {"LibScrollBox", "hint"}, {"ar_links", "hint"},
    {"ar_rechts", "hint"}, {"ar_oben", "hint"}, {"ar_unten", "hint"}, {"ar_vMitte", "hint"},
    {"ar_hMitte", "hint"}, {"sB_KonturNormal", "hint"}, {"sb_Splines", "hint"}, {"sb_Fase", "hint"},
    {"sb_Runden", "hint"}, {"sb_Normal", "hint"}, {"sb_Fraesen", "hint"}, {"L_Edit", "hint"},
    {"PenShape", "hint"}, {"BrushShape", "hint"}, {"BmpBtn", "hint"}, {"BMRotateBtn", "hint"},
    {"LibUpBtn", "hint"}, {"LibDownBtn", "hint"}, {"UrsprungBtn", "hint"}, {"Nachvornesetzen2", ""},
    {"Nachhintensetzen2", ""}, {"MenuItem5", ""}, {"Eigenschaften", ""}, {"Eigenschaften", "hint"},
    {"Seiteanlegen1", ""}, {"Seiteumbennen1", ""}, {"SeiteLschen1", ""}, {"Hhersetzen1", ""},
    {"Tiefersetzen1", ""}, {"Ausschneiden2", ""}, {"Kopieren", ""}, {"Einfgen", ""}, {"Duplizieren", ""},
    {"Lschen2", ""}, {"Rotieren1", ""}, {"nachvornesetzen3", ""}, {"nachhintensetzen3", ""},
    {"Eigenschften", ""}, {"Eigenschften", "hint"}, {"zurBibliothekhinzufgen2", ""}, {"Gruppebilden1", ""},
    {"Gruppeaufheben1", ""}, {"N90rechts1", ""}, {"N90links1", ""}, {"Winkeleingeben1", ""},
    {"Eigenschaften2", ""}, {"Eigenschaften2", "hint"}, {"Platinehinzufgen1", ""},
    {"Platineduplizieren1", ""}, {"Platinelschen1", ""}, {"Platineumbenennen1", ""}, {"Dateihinzufgen1", ""},
    {"nachvornesortieren1", ""}, {"nachhintensortiren1", ""}, {"Platineeinsnachvorne1", ""},
    {"Platineeinsnachhinten1", ""}, {"Reihenfolge1", ""}, {"Drehen3", ""}, {"N90rechts4", ""},
    {"N90links4", ""}, {"Knotenhinzufgen1", ""}, {"Knotenlschen1", ""},
};

// Rows whose English text is the German one.
const QSet<QString> GleicheTexte = {QStringLiteral("HPGL1"), QStringLiteral("Standard1")};

// Items that other windows' work brings (tool windows, colour schemes,
// ruler menu, bill-of-materials submenu).
const QSet<QString> AndereArbeit = {
    QStringLiteral("Anordnen2"), QStringLiteral("Ansicht2"), QStringLiteral("Ausrichten1"),
    QStringLiteral("Bearbeiten2"), QStringLiteral("Breite1"), QStringLiteral("Farben1"),
    QStringLiteral("Fllen1"), QStringLiteral("Zoom1"), QStringLiteral("Datei2"), QStringLiteral("Kontur1"),
    QStringLiteral("Frsen1"), QStringLiteral("Alleanzeigen1"), QStringLiteral("Schema1"),
    QStringLiteral("Standard1"), QStringLiteral("Rot1"), QStringLiteral("Grn1"), QStringLiteral("Blau1"),
    QStringLiteral("Stckliste1"), QStringLiteral("miLineale"),
};

// Every text of the window: "name|caption" or "name|hint" -> texts of
// the objects of that name.
using TTexte = QMap<QString, QStringList>;

// Collects each named object's caption and hint in two keys, "name|" and "name|hint". Actions give
// text and tooltip, menus give title and tooltip, and other widgets give an empty caption and
// their tooltip. Objects that are none of these add nothing. Objects sharing a name append to the
// same lists, so one key can hold several texts.
TTexte Texte(const TForm1& form)
{
    TTexte texte;
    // Both keys are always written, so a widget with no caption still has a "name|" key holding
    // one empty string. This is why table rows with an empty second column, such as "DateiNeuBtn",
    // can still be found.
    auto merke = [&](const QString& name, const QString& caption, const QString& hint) {
        texte[name + QStringLiteral("|")] << caption;
        texte[name + QStringLiteral("|hint")] << hint;
    };
    for (QObject* o : form.findChildren<QObject*>()) {
        const QString name = o->objectName();
        // Objects without a name cannot be matched to a table row, so they are left out.
        if (name.isEmpty())
            continue;
        if (auto* a = qobject_cast<QAction*>(o))
            merke(name, a->text(), a->toolTip());
        else if (auto* m = qobject_cast<QMenu*>(o))
            merke(name, m->title(), m->toolTip());
        else if (auto* w = qobject_cast<QWidget*>(o))
            merke(name, QString(), w->toolTip());
    }
    // Sorting makes each list independent of the order findChildren returns. Lists from two
    // languages can then be compared whole, as the English and French checks below do.
    for (auto i = texte.begin(); i != texte.end(); ++i)
        i->sort();
    return texte;
}

class SpracheTest : public MainWindowTest {
protected:
    // Sets Qt's own translation back to language 1 before the base tear-down, so a test started in
    // German or French leaves no other translation for the next test.
    void TearDown() override
    {
        InstallQtTranslation(1);
        MainWindowTest::TearDown();
    }
    // Runs a command with the open and save dialogs stubbed: each stub records the request's
    // filter and returns an empty result, as if the user cancelled. If the command opens neither
    // dialog, the returned filter stays empty.
    QString Filter(TForm1& form, QAction* befehl)
    {
        QString filter;
        seams().OpenFileNames = [&](const FileDialogRequest& r, bool) { filter = r.Filter; return QStringList(); };
        seams().SaveFileName = [&](const FileDialogRequest& r) { filter = r.Filter; return QString(); };
        befehl->trigger();
        return filter;
    }
};

}  // namespace

// Two cases. With no project name the title is the bare program name. With a path, the path
// appears in square brackets exactly as it was given.
TEST_F(SpracheTest, TitleNamesTheOpenProjectAsItIsWritten)
{
    auto form = Starte();
    for (const auto& [name, titel] : {std::pair{QString(), QStringLiteral("Perfwright 4.0")},
                                      std::pair{QStringLiteral("/tmp/T/Amp.PW4"),
                                                QStringLiteral("Perfwright 4.0 - [/tmp/T/Amp.PW4]")}}) {
        // setzeTitelzeile reads the global ProjectFileName, so setting it is enough to change the
        // title.
        ProjectFileName = name;
        form->setzeTitelzeile();
        EXPECT_EQ(form->windowTitle(), titel);
    }
}

// The rows whose texts are given word for word, German and English.
TEST_F(SpracheTest, TellingRowsInGermanAndEnglish)
{
    // Hinweis chooses the "|hint" key instead of the caption key. De and Uk are UTF-8 and are
    // converted with fromUtf8 below.
    struct Zeile {
        const char* Name;
        bool Hinweis;
        const char* De;
        const char* Uk;
    };
    // In Qt, "&" marks the mnemonic letter and "&&" shows a literal ampersand. A "\t" separates
    // the menu text from the shortcut text shown at the right.
    const Zeile zeilen[] = {
        {"Datei1", false, "&Datei", "&File"},
        {"Bearbeiten1", false, "&Bearbeiten", "&Edit"},
        {"Anordnen1", false, "&Anordnen", "&Arrange"},
        {"Bauuteil", false, "Bau&teil", "&Components"},
        {"Bibliothek1", false, "B&ibliothek", "&Library"},
        {"Ansicht1", false, "A&nsicht", "&View"},
        {"Platine2", false, "&Platine", "&Board"},
        {"Beenden1", false, "&Beenden", "&Exit"},
        {"Lschen1", false, "&Löschen\tENTF", "&Delete\tDEL"},
        {"Umriss", false, "&Umriss", "&Black && White"},
        {"Loetseite", false, "&Wenden", "&Solderside"},
        {"Durchsicht1", false, "&Durchsicht", "&Right through"},
        {"Roentgen", false, "&Röntgenblick", "&X-ray"},
        {"Hinzufgen1", false, "&Hinzufügen", "&Add board..."},
        {"Dateihinzufgen2", false, "Da&tei hinzufügen...", "&Import from file..."},
        {"Layoutbearbeiten1", false, "&Layout bearbeiten...", "Edit board &layout..."},
        {"Stcklisteerstellen1", false, "&Erstellen...", "&Create..."},
        {"Excelerzeugen1", false, "E&xcel erzeugen...", "Create &Excel list..."},
        {"AutomatischesBackup1", false, "A&utoSpeichern...", "&AutoSave..."},
        {"Bedienungsanleitung1", false, "&Hilfethemen...", "&Contents..."},
        {"EinheitBtn", true, "Raster umschalten STRG+\"<\"", "Select grid CTRL+\"<\""},
        {"UndoAnzBtn", true, "Rückgängig-Aktionen...", "UNDO operations..."},
        {"ColorGrid", true,
         "Stiftfarbe (VG) einstellen: linke Maustaste ;  Füllfarbe (HG) einstellen: rechte Maustaste",
         "Left=pen color / Right=brush color"},
        {"FuellenBtn", true, "Flächen füllen", "Fill elements like rectangles, circles, etc."},
        {"LoetstelleBtn", true, "Lötstelle  hinzufügen", "Add soldering point"},
        {"DurchsichtBtn", true, "Andere Platinenseite bearbeiten (Durchsicht)", "View opposite side (Right through)"},
        {"LoetBtn", true, "Platine wenden", "View opposite side (Turn round)"},
        {"Knotenhinzufgen1", false, "Knoten hinzufügen", "Add node"},
        {"Knotenlschen1", false, "Knoten löschen", "Remove node"},
    };
    // Language 0 is German and 1 is English, matching the De and Uk columns.
    for (int sprache : {0, 1}) {
        auto form = StarteIn(sprache);
        const TTexte texte = Texte(*form);
        for (const Zeile& z : zeilen) {
            // The key is built in the same way as in Texte.
            const QString schluessel = QLatin1String(z.Name) + (z.Hinweis ? QStringLiteral("|hint") : QStringLiteral("|"));
            const QString erwartet = QString::fromUtf8(sprache == 0 ? z.De : z.Uk);
            // A missing key stops the test. When several objects share the name, every one of them
            // must carry the expected text.
            ASSERT_TRUE(texte.contains(schluessel)) << z.Name;
            for (const QString& text : texte.value(schluessel))
                EXPECT_EQ(text, erwartet) << z.Name << " language " << sprache;
        }
        // Combo box items are not captions, so Texte does not collect them. The first pen-width
        // entry is therefore checked on its own.
        EXPECT_EQ(form->StiftbreiteCombo->itemText(0), sprache == 0 ? QStringLiteral("unsichtbar") : QStringLiteral("invisible"));
    }
}

// In English no text of the table is left German; in French only the
// undo-count hint changes.
TEST_F(SpracheTest, EnglishLeavesNoGermanTextOfTheTableAndFrenchOnlyTheUndoHint)
{
    // Each form is a temporary that lives until the end of its statement. Texte has finished
    // reading it before the form is destroyed.
    const TTexte deutsch = Texte(*StarteIn(0));
    const TTexte englisch = Texte(*StarteIn(1));
    const TTexte franzoesisch = Texte(*StarteIn(2));
    int gefunden = 0;
    for (const auto& zeile : TabellenZeilen) {
        const QString name = QLatin1String(zeile[0]);
        const QString schluessel = name + QStringLiteral("|") + QLatin1String(zeile[1]);
        // A row missing from the German window must come from other windows' work. Any other
        // absence is reported.
        if (!deutsch.contains(schluessel)) {
            EXPECT_TRUE(AndereArbeit.contains(name)) << zeile[0] << " is missing";
            continue;
        }
        ++gefunden;
        // Every English text for the row must be non-empty.
        for (const QString& text : englisch.value(schluessel))
            EXPECT_FALSE(text.isEmpty()) << zeile[0];
        // The whole sorted lists are compared, so the row fails only if it is unchanged in every
        // object of that name. Rows listed in GleicheTexte may legitimately match.
        if (!GleicheTexte.contains(name)) {
            EXPECT_NE(englisch.value(schluessel), deutsch.value(schluessel)) << zeile[0] << " stays German";
        }
    }
    // The table has far more rows than this, so the bound catches Texte finding almost nothing.
    // That would let every check above pass trivially.
    EXPECT_GE(gefunden, 200);
    // French must show exactly the same set of names and kinds as German before the texts are
    // compared key by key.
    ASSERT_EQ(franzoesisch.keys(), deutsch.keys());
    for (auto i = deutsch.begin(); i != deutsch.end(); ++i) {
        // Only the undo-count hint has its own French text, and each object carrying it must show
        // it.
        if (i.key() == QStringLiteral("UndoAnzBtn|hint"))
            for (const QString& text : franzoesisch.value(i.key()))
                EXPECT_EQ(text, QStringLiteral("Opérations de retour.."));
        else if (i.key().startsWith(QStringLiteral("Lschen1|")))  // the design text, without the key name
            EXPECT_EQ(franzoesisch.value(i.key()).value(0).remove(u'&'), QStringLiteral("Löschen"));
        else
            EXPECT_EQ(franzoesisch.value(i.key()), i.value()) << qPrintable(i.key());
    }
}

// French uses the German project and backup texts, but its export filter adds an EMF entry that
// the other two languages lack.
TEST_F(SpracheTest, FileDialogFiltersFollowTheLanguage)
{
    struct Fall {
        int Sprache;
        const char* Oeffnen;
        const char* Speichern;
        const char* Export;
    };
    const Fall faelle[] = {
        {0, "Lochraster-Projekt (*.RST *.PW4 *.rst *.pw4);;Sicherungsdatei (*.bak *.old *.BAK *.OLD)",
         "Lochraster-Projekt (*.PW4 *.pw4)", "Bitmap (*.bmp);;JPEG (*.jpg)"},
        {1, "Perfwright projects (*.RST *.PW4 *.rst *.pw4);;Backup files (*.bak *.old *.BAK *.OLD)",
         "Perfwright projects (*.PW4 *.pw4)", "Bitmap (*.bmp);;JPEG (*.jpg)"},
        {2, "Lochraster-Projekt (*.RST *.PW4 *.rst *.pw4);;Sicherungsdatei (*.bak *.old *.BAK *.OLD)",
         "Lochraster-Projekt (*.PW4 *.pw4)", "Bitmap (*.bmp);;JPEG (*.jpg);;Erweiterte Metadateien (*.emf)"},
    };
    // Each language gets a fresh form, so the filters reflect the language chosen at start.
    for (const Fall& f : faelle) {
        auto form = StarteIn(f.Sprache);
        EXPECT_EQ(Filter(*form, form->ffnen2), QString::fromUtf8(f.Oeffnen)) << f.Sprache;
        EXPECT_EQ(Filter(*form, form->Speichernals1), QString::fromUtf8(f.Speichern)) << f.Sprache;
        // The export command is looked up by name in Controls. qobject_cast gives null if that
        // object is not an action.
        EXPECT_EQ(Filter(*form, qobject_cast<QAction*>(form->Controls.value(QStringLiteral("Grafikbmpjpg1")))),
                  QString::fromUtf8(f.Export))
            << f.Sprache;
    }
}

// The language dialog stores the choice; the texts change at the next start.
TEST_F(SpracheTest, LanguageDialogTakesEffectAtTheNextStart)
{
    // The test starts in German, so a change to English is visible.
    auto form = StarteIn(0);
    auto* sprache = qobject_cast<QAction*>(form->Controls.value(QStringLiteral("Sprache1")));
    ASSERT_TRUE(sprache && sprache->isEnabled());
    bool gezeigt = false;
    // Posted before trigger: the language dialog runs its own event loop, which delivers this call
    // while the dialog is the active modal widget. An ASSERT failure here only leaves the lambda,
    // so gezeigt stays false and the check below fails.
    QTimer::singleShot(0, form.get(), [&] {
        auto* dialog = qobject_cast<TDlgSprache*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        gezeigt = true;
        EXPECT_EQ(dialog->ComboBox1->currentIndex(), 0);
        dialog->ComboBox1->setCurrentIndex(1);
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    // Returns only after the OK click inside the posted call has closed the dialog.
    sprache->trigger();
    EXPECT_TRUE(gezeigt);
    // The choice is stored as 1 under section and key "Sprache" in data/SPRACHE.INI in the test
    // home folder.
    EXPECT_EQ(TIniFile(Home.File(QStringLiteral("data/SPRACHE.INI"))).ReadInteger("Sprache", "Sprache", -1), 1);
    // Exactly one message box is recorded, and its record starts with the "Sprache" title.
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_TRUE(Boxen[0].startsWith(QStringLiteral("Sprache|")));
    // The running window keeps its German texts after the change.
    EXPECT_EQ(form->Datei1->title(), QStringLiteral("&Datei"));
    form.reset();
    // A plain start with no language given reads the stored choice, so the new window is English.
    EXPECT_EQ(Starte()->Datei1->title(), QStringLiteral("&File"));
}
