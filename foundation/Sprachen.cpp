/*
 * Keeps the program's language number in an INI file and installs Qt's own translations for it.
 * ReadLanguage and WriteLanguage use the same path rule, so a write lands where the next read
 * looks. InstallQtTranslation keeps at most one translator of its own installed across calls.
 * TDlgSprache only builds the combo box and the two buttons.
 */
#include "foundation/Sprachen.h"

#include "platform/IniFile.h"
#include "platform/KnownFolders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The program folder is often not writable on Linux, so the data root
// stands in when no file lies beside the program.
QString languageFile()
{
    // The file beside the program is used only when it already exists; otherwise both reading and
    // writing go to the data root.
    const QString besideProgram = KnownFolderPath(KnownFolder::ProgramDir) + "/SPRACHE.INI";
    if (QFileInfo(besideProgram).isFile())
        return besideProgram;
    return KnownFolderPath(KnownFolder::AppData) + "/SPRACHE.INI";
}
}

uint8_t ReadLanguage()
{
    const TIniFile ini(languageFile());
    // A missing key reads as 0, which is German; LanguageFromSetting also maps any out-of-range
    // value to German.
    return LanguageFromSetting(ini.ReadInteger("Sprache", "Sprache", 0));
}

bool WriteLanguage(uint8_t language, const std::function<void(const QString&, const QString&)>& onError)
{
    TIniFile ini(languageFile());
    ini.OnWriteError = onError;
    ini.WriteInteger("Sprache", "Sprache", language);
    // The result mirrors the file's failure flag; details reach onError during the write.
    return !ini.LastWriteFailed();
}

void InstallQtTranslation(uint8_t language)
{
    // This holds the one translator this function installed. It is removed and freed first on
    // every call, so switching language never stacks translators.
    static QTranslator* qtTexte = nullptr;
    if (qtTexte) {
        QCoreApplication::removeTranslator(qtTexte);
        delete qtTexte;
        qtTexte = nullptr;
    }
    // Indexed by language number. English has no entry, so for English only the removal happens.
    const char* const namen[] = {"qtbase_de", nullptr, "qtbase_fr"};
    if (language > 2 || !namen[language] || !QCoreApplication::instance())
        return;
    auto* texte = new QTranslator;
    if (!texte->load(QLatin1String(namen[language]), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texte;
        return;
    }
    // Recorded only after a successful load; a failed load leaves Qt's texts untranslated.
    QCoreApplication::installTranslator(texte);
    qtTexte = texte;
}

TDlgSprache::TDlgSprache(QWidget* parent)
    : QDialog(parent)
    , ComboBox1(new QComboBox(this))
    , OKBtn(new QPushButton("&OK", this))
    , CancelBtn(new QPushButton("&Abbrechen", this))
{
    setWindowTitle("Sprache");
    // Item positions 0 to 2 line up with the language numbers.
    ComboBox1->addItems({"Deutsch", "English", "Francaise"});
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ComboBox1);
    layout->addLayout(buttons);
}
