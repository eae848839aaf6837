#pragma once
// The program-wide language number, where it is read from, and the
// language-choice dialog (built at start-up, never shown).
#include <QtCore/QString>
#include <QtWidgets/QDialog>
#include <cstdint>
#include <functional>

class QComboBox;
class QPushButton;

// 0 German, 1 English, 2 French.
inline uint8_t LanguageIndex = 0;

// The language number a stored setting stands for: its low byte, and German
// for anything that names no language (an unknown number would blank every
// translated text).
inline uint8_t LanguageFromSetting(int value)
{
    const auto language = static_cast<uint8_t>(value);
    return language <= 2 ? language : 0;
}

// The text of the current language among its three translations.
inline QString SprachText(const QString& de, const QString& uk, const QString& fr)
{
    switch (LanguageIndex) {
    case 1: return uk;
    case 2: return fr;
    default: return de;
    }
}
// A text with no French of its own: French shows the English one.
inline QString SprachText(const QString& de, const QString& uk) { return SprachText(de, uk, uk); }

// Reads [Sprache] Sprache from SPRACHE.INI beside the program, else from the
// data root; the file is only read. Missing file or key: German.
uint8_t ReadLanguage();
// Stores the language for the next start in the file ReadLanguage reads; a
// failed write is reported through onError (file name, cause) and leaves the
// file as it was.
bool WriteLanguage(uint8_t language, const std::function<void(const QString&, const QString&)>& onError);
// Qt's own texts (standard buttons, file dialogs) in the language given,
// from the translations the system ships; English needs none.
void InstallQtTranslation(uint8_t language);

class TDlgSprache : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSprache(QWidget* parent = nullptr);

    QComboBox* ComboBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
