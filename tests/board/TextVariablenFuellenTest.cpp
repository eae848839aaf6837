// Text variables are filled when what they show changes: painting leaves
// every label as it is, a component that arrives shows the board's name at
// once, and the clock refills only the labels that show it.
#include "EditTestSupport.h"
#include "ZeichenWege.h"

#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/TextLabel.h"
#include "platform/Seams.h"

#include <QtCore/QDateTime>
#include <QtGui/QImage>
#include <functional>
#include <string>
#include <vector>

namespace {

TTextLabel* Label(TGruppe& g)
{
    for (auto& m : g.GruppenListe)
        if (auto* t = dynamic_cast<TTextLabel*>(m.get()))
            return t;
    return nullptr;
}

void StelleUhr(QTime zeit)
{
    seams().Now = [zeit] { return QDateTime(QDate(2024, 5, 17), zeit); };
}

} // namespace

class TextVariablenFuellenTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        B().AblageStream = &Ablage;
        B().TempStream = &Temp;
        StelleUhr(QTime(16, 45, 30));
        auto frei = std::make_unique<TTextLabel>();
        frei->DefinitionString = QStringLiteral("<BordName> <Zeit>");
        Frei = Lege(std::move(frei));
        Komponente = LegeKomponente();
        B().SetzeBordName(QStringLiteral("Netzteil"));
    }
    // A component whose label shows the board's name and the time.
    TGruppe* LegeKomponente()
    {
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = true;
        g->Kennung = QStringLiteral("R#");
        g->add(Draht(btAnschluss, {{2540, 2540}, {2794, 2540}}));
        g->add(Draht(btAnschluss, {{3556, 2540}, {3302, 2540}}));
        auto t = std::make_unique<TTextLabel>();
        t->DefinitionString = QStringLiteral("<BoardName> <Time>");
        g->add(std::move(t));
        return Lege(std::move(g));
    }
    std::vector<std::string> Texte()
    {
        return {Frei->TextString().toStdString(), Label(*Komponente)->TextString().toStdString()};
    }

    TAblageStream Ablage;
    TTempStream Temp;
    TTextLabel* Frei = nullptr;
    TGruppe* Komponente = nullptr;
};

// With the clock moved on, neither the screen, nor printing, nor the
// picture export changes a label; the clock's tick does.
TEST_F(TextVariablenFuellenTest, PaintingLeavesTheLabelsAndTheClockRefillsThem)
{
    TPlatine& b = B();
    const std::vector<std::string> vorher = Texte();
    ASSERT_EQ(vorher, (std::vector<std::string>{"Netzteil 16:45:30", "Netzteil 16:45"}));
    StelleUhr(QTime(17, 50, 10));
    for (const auto& weg : ZeichenWege(b)) {
        SCOPED_TRACE(weg.name);
        weg.zeichne();
        EXPECT_EQ(Texte(), vorher);
    }
    b.UhrWeiter();
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Netzteil 17:50:10", "Netzteil 17:50"}));
}

// A component pasted, taken from the library or brought back by undo shows
// the board's name before anything is drawn.
TEST_F(TextVariablenFuellenTest, AnArrivingComponentShowsTheBoardsName)
{
    const struct {
        const char* name;
        std::function<void()> bringe;
    } wege[] = {
        {"pasted",
         [&] {
             B().BtMarkieren(Komponente, true, false);
             B().OnKopieren(Ablage);
             B().AllesMarkieren(false);
             B().OnPaste(Ablage);
         }},
        {"from the library",
         [&] {
             B().BtMarkieren(Komponente, true, false);
             B().OnKopieren(Temp);
             B().AllesMarkieren(false);
             B().PasteFromLib(Temp);
         }},
        {"brought back by undo",
         [&] {
             B().Backup();
             B().Undo();
         }},
    };
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.name);
        weg.bringe();
        B().SetEditMode(emStandard);
        std::vector<TBauteil*> gruppen;
        B().GetBtListe(gruppen, btGruppe);
        ASSERT_FALSE(gruppen.empty());
        for (TBauteil* g : gruppen)
            EXPECT_EQ(Label(*AsGruppe(g))->TextString().toStdString(), "Netzteil 16:45");
    }
}

// The clock remembers which objects show it until the objects change: a
// clock text that arrives later is refilled too, and one deleted is not
// reached any more.
TEST_F(TextVariablenFuellenTest, TheClockFollowsArrivingAndDeletedTexts)
{
    TPlatine& b = B();
    b.UhrWeiter();
    auto neu = std::make_unique<TTextLabel>();
    neu->DefinitionString = QStringLiteral("<Datum> <Zeit>");
    TTextLabel* spaeter = Lege(std::move(neu));
    b.deleteBauteil(Frei);
    StelleUhr(QTime(8, 5, 0));
    b.UhrWeiter();
    EXPECT_NE(spaeter->TextString().toStdString().find("08:05"), std::string::npos) << spaeter->TextString().toStdString();
    EXPECT_NE(Label(*Komponente)->TextString().toStdString().find("08:05"), std::string::npos);
}
