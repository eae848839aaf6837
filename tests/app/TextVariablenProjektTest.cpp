// What the labels show of the project: an opened project's labels, free
// and inside components, show its name and the board's at once, and the
// copies written beside it (the one made on opening, the autosave) never
// lend them their names.
#include "MainWindowSupport.h"
#include "board/PlatineTestSupport.h"

#include "objects/Gruppe.h"
#include "objects/TextLabel.h"

#include <QtCore/QFile>
#include <string>
#include <vector>

namespace {

constexpr const char* Vorlage = "<ProjektName>|<BordName>";

std::unique_ptr<TTextLabel> Beschriftung()
{
    auto t = std::make_unique<TTextLabel>();
    t->DefinitionString = QString::fromLatin1(Vorlage);
    return t;
}

// Every label of the board, free ones and those of its components.
std::vector<std::string> Texte(TPlatine& b)
{
    std::vector<TBauteil*> labels;
    b.GetBtListe(labels, btText);
    std::vector<std::string> texte;
    for (TBauteil* l : labels)
        texte.push_back(static_cast<TTextLabel*>(l)->TextString().toStdString());
    return texte;
}

} // namespace

class TextVariablenProjektTest : public MainWindowTest {};

TEST_F(TextVariablenProjektTest, AnOpenedProjectShowsItsOwnNameNotItsCopies)
{
    const QString datei = Datei(QStringLiteral("Netzteil.PW4"));
    {
        auto form = Starte();
        form->Platine->BeschreibungW = QStringLiteral("Regler");
        Lege(*form->Platine, Beschriftung());
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = true;
        g->Kennung = QStringLiteral("IC#");
        g->add(Beschriftung());
        Lege(*form->Platine, std::move(g));
        ASSERT_TRUE(form->DateiSpeichern(datei));
        form->Platine->geaendert = false;
        EXPECT_TRUE(form->close());
    }
    resetGlobals();
    DesignPPI = 125;
    auto form = Starte();
    form->DateiLaden(datei);
    ASSERT_TRUE(QFile::exists(Datei(QStringLiteral("Netzteil.OLD"))));
    const std::vector<std::string> erwartet(2, "Netzteil.PW4|Regler");
    EXPECT_EQ(Texte(*form->Platine), erwartet) << "after opening";
    form->SicherungSpeichern(QStringLiteral("BAK"));
    ASSERT_TRUE(QFile::exists(Datei(QStringLiteral("Netzteil.BAK"))));
    EXPECT_EQ(Texte(*form->Platine), erwartet) << "after the autosave";
    form->Platine->geaendert = false;
    EXPECT_TRUE(form->close());
}
