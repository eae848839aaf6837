#include "foundation/Sprachen.h"

#include "platform/IniFile.h"
#include "platform/KnownFolders.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The program folder is often not writable on Linux, so the data root
// stands in when no file lies beside the program.
QString languageFile()
{
    const QString besideProgram = KnownFolderPath(KnownFolder::ProgramDir) + "/SPRACHE.INI";
    if (QFileInfo(besideProgram).isFile())
        return besideProgram;
    return KnownFolderPath(KnownFolder::AppData) + "/SPRACHE.INI";
}
}

uint8_t ReadLanguage()
{
    const TIniFile ini(languageFile());
    return LanguageFromSetting(ini.ReadInteger("Sprache", "Sprache", 0));
}

TDlgSprache::TDlgSprache(QWidget* parent)
    : QDialog(parent)
    , ComboBox1(new QComboBox(this))
    , OKBtn(new QPushButton("&OK", this))
    , CancelBtn(new QPushButton("&Abbrechen", this))
{
    setWindowTitle("Sprache");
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
