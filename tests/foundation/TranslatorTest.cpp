/*
 * Checks the translation table that InitTranslator builds. It covers the table's 386 entries,
 * lookups by German key through Translate, lookups by numeric ID through TranslateById, and the
 * marked fallback for keys that match nothing. LanguageIndex, TranslationHook, TranslationLines
 * and Translations are globals shared by every test, so the fixture resets them through
 * ResetTranslator before each build and again after each test. Build picks one of two roads: with
 * a hook set, InitTranslator also fills TranslationLines and gives entries their IDs, and the hook
 * may add lines of its own; without a hook there are no lines and IDs stay 0. The parameterised
 * tests run on both roads, so key lookups must give the same results either way.
 */
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"

#include <gtest/gtest.h>

namespace {

// One expected table entry: its index in Translations, then its texts in the order of language
// indices 0, 1 and 2.
struct GivenEntry {
    int Index;
    const char* De;
    const char* Uk;
    const char* Fr;
};

// The entries whose texts the program asks for, exactly as they must read.
const GivenEntry GivenEntries[] = {
    {2, "Bearbeiten", "Edit", "Editer"},
    {9, "Intervall", "Interval", "Intervale"},
    {17, "Wert", "Value", "Valeur"},
    {45, "Schriftart", "Font style", "Style de police"},
    {46, "Stil", "Style", "Style"},
    {47, "Text", "Text", "Texte"},
    {48, "Farbe", "Colour", "Couleur"},
    {54, "Mitte", "Center", "Centre"},
    {64, "Hintergrund", "Background", "Fond"},
    {101, "Anzahl", "Number", "Nombre"},
    {102, "Abstand", "Distance", "Distance"},
    {115, "Horizontal", "Horizontal", "Horizontalement"},
    {116, "Vertikal", "Vertical", "Verticalement"},
    {125, "Kein", "None", "Aucun"},
    {126, "Keine", "None", "Aucun"},
    {134, "Raster", "Grid", "Grille"},
    {145, "Höhe", "Height", "Hauteur"},
    {146, "Breite", "Width", "Largeur"},
    {147, "Fest", "Fixed", "Fixe"},
    {148, "Fliesskomma", "Float", "Flottante"},
    {149, "Hexadezimal", "Hexadecimal", "Hexadécimaux"},
    {150, "Binär", "Binary", "Binairement"},
    {151, "Exponentiell", "Exponential", "Exponentiel"},
    {154, "Name", "Name", "Nom"},
    {166, "Typ", "Type", "Type"},
    {186, "Richtung", "Direction", "Direction"},
    {197, "Unformatiert", "Unformated", "Unformated"},
    {208, "Aktivieren", "Enable", "Activer"},
    {226, "Werkzeug", "Tool", "Outil"},
    {257, "Abmessungen", "Dimensions", "Dimensions"},
    {258, "Versatz", "Offset", "Compensation"},
    {259, "Bord", "Board", "Panneau"},
    {260, "Beschreibung", "Description", "Description"},
    {262, "Erscheint in Stückliste", "Appears in components list", "Dans liste des composants"},
    {263, "Bauteil", "Component", "Composant"},
    {264, "Durchmesser", "Diameter", "Diamètre"},
    {265, "Lötauge", "Pad", "Pad"},
    {266, "Bohrung", "Drilling", "Perçage"},
    {267, "Stift", "Pen", "Stylo"},
    {268, "Füllung", "Filling", "Remplissage"},
    {269, "Winkel", "Angle", "Angle"},
    {270, "Im Uhrzeigersinn", "Clockwise", "Dans le sens des aiguilles d\u00b4une montre"},
    {271, "Gegen den Uhrzeigersinn", "Anticlockwise", "Contre le sens des aiguilles d\u00b4une montre"},
    {272, "Drehen", "Rotation", "Rotation"},
    {273, "Kennung", "Identifier", "Identification"},
    {276, "Platine", "Board", "Carte"},
    {278, "Ursprung", "Origin", "Origine"},
    {279, "Kupfer", "Copper", "Cuivre"},
    {280, "Ansicht", "View", "Vue"},
    {281, "Einfügen", "Paste", "Coller"},
    {282, "Sonderzeichen", "Special character", "Caractère spécial"},
    {283, "Kacheln", "Tile", "Carreaux"},
    {284, "Position", "Position", "Position"},
    {285, "Pfad", "Path", "Ficher"},
};

// Decodes a literal as UTF-8, used wherever a text may hold non-ASCII letters such as "Höhe" or
// "Binär".
QString U(const char* text) { return QString::fromUtf8(text); }

// Both start-up roads: the editor translates through the line list (hook
// set), the viewer straight from the entries.
enum class Road { Lines, Columns };

// Holds the reset and build steps shared by the parameterised tests and the line tests; it has no
// state of its own, because everything it touches is global.
class TranslatorFixture : public ::testing::Test {
protected:
    // Puts the table and the language back to their empty, German state so nothing built or
    // selected here carries into the next test.
    void TearDown() override
    {
        ResetTranslator();
        LanguageIndex = 0;
    }

    // Resets first, so a Columns build that follows a Lines build no longer sees the earlier hook;
    // RebuildingStartsAfresh depends on this order.
    static void Build(Road road, std::function<void()> hook = {})
    {
        ResetTranslator();
        LanguageIndex = 0;
        if (road == Road::Lines)
            TranslationHook = hook ? std::move(hook) : [] {};
        InitTranslator();
    }
};

// Each TEST_P below runs once per Road, on a table rebuilt fresh in SetUp.
class TranslatorTest : public TranslatorFixture, public ::testing::WithParamInterface<Road> {
protected:
    void SetUp() override { Build(GetParam()); }
};

TEST_P(TranslatorTest, GivenEntriesSitAtTheirIndexAndTranslateExactly)
{
    // 386 is the full entry count; every index checked below assumes it.
    ASSERT_EQ(Translations.size(), 386u);
    for (const GivenEntry& entry : GivenEntries) {
        SCOPED_TRACE(entry.Index);
        // The stored German key is compared too, not only the lookup result, so an entry that
        // moved to another index fails here.
        EXPECT_EQ(Translations[entry.Index].DEString, U(entry.De));
        const char* expected[] = {entry.De, entry.Uk, entry.Fr};
        // Language 0 must give back the German key itself.
        for (uint8_t language = 0; language < 3; ++language) {
            LanguageIndex = language;
            EXPECT_EQ(Translate(U(entry.De)), U(expected[language])) << "language " << int(language);
        }
    }
}

TEST_P(TranslatorTest, EveryKeyFindsItsOwnEntryInEveryLanguage)
{
    // A repeated key or a ";" inside a text would make a later entry
    // unreachable or shift the line fields.
    for (uint8_t language = 0; language < 3; ++language) {
        LanguageIndex = language;
        for (const TTranslation& entry : Translations) {
            const QString expected[] = {entry.DEString, entry.UKString, entry.FRString};
            // Every entry needs a non-empty text in each of the three languages.
            EXPECT_FALSE(expected[language].isEmpty()) << entry.DEString.toStdString();
            EXPECT_EQ(Translate(entry.DEString), expected[language]) << entry.DEString.toStdString();
        }
    }
}

TEST_P(TranslatorTest, OtherEntriesKeepTheirIndex)
{
    // Spot checks of entries not listed in GivenEntries, spread up to the last index, 385.
    const std::pair<int, const char*> cases[] = {
        {0, "Abfolgen"}, {1, "Abfolge"}, {3, "Eingänge"}, {200, "Sämtliche Eigenschaften für gewählte Objekte übernehmen?"},
        {274, "Stückliste"}, {277, "Potenzial"}, {286, "Sichtbarkeit"}, {382, "Größe"}, {385, "Kästchen"},
    };
    for (const auto& [index, key] : cases)
        EXPECT_EQ(Translations[index].DEString, U(key)) << index;
}

TEST_P(TranslatorTest, KeysThatMatchNoEntryComeBackMarked)
{
    const std::pair<QString, QString> cases[] = {
        {"breite", "??? <breite>"},
        {"Breite ", "??? <Breite >"},
        {"Breite\n", "??? <Breite\n>"},
        {"Foo\rBar", "??? <Foo\rBar>"},
        {"", "??? <>"},
    };
    for (uint8_t language = 0; language < 3; ++language) {
        LanguageIndex = language;
        for (const auto& [key, expected] : cases)
            EXPECT_EQ(Translate(key), expected);
    }
}

TEST_P(TranslatorTest, CarriageReturnMatchesABlank)
{
    LanguageIndex = 1;
    // The carriage return is read as a blank, so this two-line key finds entry 262, "Erscheint in
    // Stückliste".
    EXPECT_EQ(Translate(U("Erscheint in\rStückliste")), "Appears in components list");
}

TEST_P(TranslatorTest, LanguageOutsideTheThreeReadsAsGerman)
{
    // Indices past 2 read the German column, for found keys and missing keys alike.
    for (uint8_t language : {3, 255}) {
        LanguageIndex = language;
        EXPECT_EQ(Translate("Breite"), "Breite");
        EXPECT_EQ(Translate("nichts"), "??? <nichts>");
    }
}

TEST_P(TranslatorTest, UnknownIdsGiveEmptyText)
{
    LanguageIndex = 1;
    // On the Columns road every entry's ID is 0, yet looking up 0 still gives empty text; plain
    // indices, a far value and 100386, one past the last entry, give empty text as well.
    for (int32_t id : {0, 100, 113, 114, 99999, 100386})
        EXPECT_EQ(TranslateById(id), "") << id;
}

// Every TEST_P above runs twice, once per road.
INSTANTIATE_TEST_SUITE_P(Roads, TranslatorTest, ::testing::Values(Road::Lines, Road::Columns));

using TranslatorLinesTest = TranslatorFixture;

TEST_F(TranslatorLinesTest, HookBuildsOneLinePerEntryWithItsId)
{
    Build(Road::Lines);
    ASSERT_TRUE(TranslationLines.has_value());
    ASSERT_EQ(TranslationLines->size(), 386);
    // Each generated line reads ID;German;English;French, where the ID is 100000 plus the entry
    // index, so entry 146 gets 100146.
    EXPECT_EQ(TranslationLines->at(0), "100000;Abfolgen;Sequences;Séquences");
    EXPECT_EQ(TranslationLines->at(146), "100146;Breite;Width;Largeur");
    EXPECT_EQ(Translations[146].ID, 100146);
    EXPECT_EQ(Translations[385].ID, 100385);
    // Index 3 lies outside the three languages and falls back to the German field.
    const char* expected[] = {"Breite", "Width", "Largeur", "Breite"};
    for (uint8_t language = 0; language < 4; ++language) {
        LanguageIndex = language;
        EXPECT_EQ(TranslateById(100146), expected[language]);
    }
}

TEST_F(TranslatorLinesTest, WithoutHookThereAreNoLinesAndNoIds)
{
    // Without a hook TranslateById has no lines to search, and every ID stays 0.
    Build(Road::Columns);
    EXPECT_FALSE(TranslationLines.has_value());
    EXPECT_EQ(Translations[146].ID, 0);
    EXPECT_EQ(TranslateById(100146), "");
}

TEST_F(TranslatorLinesTest, RebuildingStartsAfresh)
{
    Build(Road::Lines);
    // A second Lines build must not double the lines to 772, and a Columns build after it must
    // remove them.
    Build(Road::Lines);
    EXPECT_EQ(Translations.size(), 386u);
    EXPECT_EQ(TranslationLines->size(), 386);
    Build(Road::Columns);
    EXPECT_FALSE(TranslationLines.has_value());
}

TEST_F(TranslatorLinesTest, HookLinesComeFirstAndFollowTheLineRules)
{
    // One hook setup: the lines the hook adds, the ID looked up, the language, and the text
    // expected back.
    struct Case {
        const char* Name;
        QStringList HookLines;
        int32_t Id;
        uint8_t Language;
        QString Expected;
    };
    // The cases spell out the line rules. A non-empty fifth field overrides the text in every
    // language, and an empty one falls back to the language column. Fields missing from a short
    // line read as empty. A line without a ";", or with an empty first field, is skipped. A line
    // whose first field is present but not a number ends the search, even for IDs that only the
    // generated lines hold.
    const Case cases[] = {
        {"override wins in any language", {"100146;Breite;Width;Largeur;Weite"}, 100146, 2, "Weite"},
        {"empty override keeps the column", {"100146;Breite;Breadth;Largeur;"}, 100146, 1, "Breadth"},
        {"first matching line wins", {"7;a;b;c", "7;x;y;z"}, 7, 1, "b"},
        {"missing fields are empty", {"7;Nur"}, 7, 1, ""},
        {"missing fields, German present", {"7;Nur"}, 7, 0, "Nur"},
        {"lines without a leading number are skipped", {"ohne", ";7;a;b;c", "7;a;b;c"}, 7, 2, "c"},
        {"a line that is no number ends the search", {"x7;a;b;c", "7;a;b;c"}, 7, 0, ""},
        {"and hides the generated lines", {"x7;a;b;c"}, 100146, 1, ""},
        {"unknown language reads German", {"7;a;b;c"}, 7, 9, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The hook runs while TranslationLines already exists, so it can append to it; its lines
        // are still searched before the generated ones, as the override cases show.
        Build(Road::Lines, [&c] { TranslationLines->append(c.HookLines); });
        // Hook lines are added to the 386 generated lines and replace none of them.
        EXPECT_EQ(TranslationLines->size(), 386 + c.HookLines.size());
        LanguageIndex = c.Language;
        EXPECT_EQ(TranslateById(c.Id), c.Expected);
    }
}

TEST_F(TranslatorLinesTest, TranslateGoesThroughTheLinesInTheEditor)
{
    Build(Road::Lines, [] { TranslationLines->append("100146;Breite;Width;Largeur;Weite"); });
    LanguageIndex = 1;
    // On the Lines road Translate searches the lines as well, so a fifth-field override changes
    // key lookups too, while other keys such as "Höhe" resolve as usual.
    EXPECT_EQ(Translate("Breite"), "Weite");
    EXPECT_EQ(Translate(U("Höhe")), "Height");
}

}  // namespace
