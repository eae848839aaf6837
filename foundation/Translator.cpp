/*
 * Builds the dictionary of German keys with English and French texts, and looks texts up in it.
 * InitTranslator must run before Translate: it refills Translations and, only when TranslationHook
 * is set, numbers the entries and appends them as lines after any lines the hook added. Translate
 * then goes through those lines by id, so a line's override field, or an earlier line with the
 * same id, takes precedence; without lines it reads the entry's column directly.
 */
#include "foundation/Translator.h"

#include "foundation/Sprachen.h"

void AddDictionaryEntries();  // Translator_Table.cpp

namespace {
constexpr int32_t FirstEntryId = 100000;

QString missText(const QString& key) { return "??? <" + key + ">"; }

// Texts are picked by column: German, English, French.
int languageColumn() { return LanguageFromSetting(LanguageIndex); }

QString entryText(const TTranslation& entry)
{
    // languageColumn maps any index above 2 to German, so this switch never sees one.
    switch (languageColumn()) {
    case 1: return entry.UKString;
    case 2: return entry.FRString;
    default: return entry.DEString;
    }
}

// Fields: id, German, English, French, override.
QString lineText(const QString& line)
{
    // Short lines are padded so fields 1 to 4 exist. Example: "100000;Ja;Yes;Oui;Jawohl" gives
    // Jawohl in every language, and "100000;Ja;Yes" gives empty French.
    QStringList fields = line.split(';');
    while (fields.size() < 5)
        fields.append(QString());
    return fields[4].isEmpty() ? fields[1 + languageColumn()] : fields[4];
}
}

void AddTranslation(const QString& de, const QString& uk, const QString& fr)
{
    Translations.push_back(TTranslation{de, uk, fr, 0});
}

void InitTranslator()
{
    Translations.clear();
    TranslationLines.reset();
    AddDictionaryEntries();
    if (!TranslationHook)
        return;
    TranslationLines.emplace();
    // The hook runs with an empty line list and Translations already filled; entries it adds
    // through AddTranslation are numbered too.
    TranslationHook();
    int32_t id = FirstEntryId;
    for (TTranslation& entry : Translations) {
        // Ids start at 100000 and follow the vector order.
        entry.ID = id++;
        TranslationLines->append(QString::number(entry.ID) + ';' + entry.DEString + ';' + entry.UKString + ';'
                                 + entry.FRString);
    }
}

QString Translate(const QString& germanKey)
{
    QString search = germanKey;
    // Carriage returns in the key match spaces in the stored German text.
    search.replace(QChar(13), QChar(' '));
    for (const TTranslation& entry : Translations)
        if (entry.DEString == search)
            return TranslationLines ? TranslateById(entry.ID) : entryText(entry);
    return missText(germanKey);
}

QString TranslateById(int32_t id)
{
    if (!TranslationLines)
        return {};
    for (const QString& line : *TranslationLines) {
        const qsizetype separator = line.indexOf(';');
        // Lines with no separator, or with an empty id field, are skipped.
        if (separator <= 0)
            continue;
        bool isNumber = false;
        const int lineId = line.left(separator).toInt(&isNumber);
        // A non-numeric id field ends the whole search with empty text.
        if (!isNumber)
            return {};
        if (lineId == id)
            return lineText(line);
    }
    return {};
}

void ResetTranslator()
{
    Translations.clear();
    TranslationHook = nullptr;
    TranslationLines.reset();
}
