#pragma once
// The shared dictionary: German design texts to the current language, and
// the id-addressed line list the editor translates through.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TTranslation {
public:
    QString DEString;  // the lookup key
    QString UKString;
    QString FRString;
    int32_t ID = 0;    // set when the line list is built
};

inline std::vector<TTranslation> Translations;
// When set while the dictionary is built, the line list is built too; the
// hook may put lines of its own in front of the generated ones.
inline std::function<void()> TranslationHook;
// Lines "id;German;English;French[;override]", or none.
inline std::optional<QStringList> TranslationLines;

void AddTranslation(const QString& de, const QString& uk, const QString& fr);
void InitTranslator();

// The text for a German key in the current language, or "??? <key>".
QString Translate(const QString& germanKey);
// The text of the first line with this id, or empty.
QString TranslateById(int32_t id);

// Back to the state before start-up (for tests).
void ResetTranslator();
