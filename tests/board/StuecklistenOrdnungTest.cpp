// The bill of materials and the order list keep the numbers of one
// identifier in order, as numbers, however the components were placed.
#include "board/Dlg_Editor.h"
#include "board/PlatineTestSupport.h"
#include "foundation/Scaling.h"
#include "foundation/Translator.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <random>

namespace {

class StuecklistenOrdnungTest : public BoardState {
protected:
    void SetUp() override
    {
        BoardState::SetUp();
        InitTranslator();
        PinScreenPixelsPerInch(96);
    }
    void TearDown() override
    {
        PinScreenPixelsPerInch(0);
        ResetTranslator();
        BoardState::TearDown();
    }

    // Resistors and capacitors with these identifiers and numbers, in this order.
    static void Bestuecke(TPlatine& p, const std::vector<std::pair<const char*, int>>& reihe)
    {
        for (const auto& [kennung, nr] : reihe) {
            auto g = std::make_unique<TGruppe>();
            g->istBauteil = true;
            g->Kennung = kennung;
            g->KennNr = nr;
            // Only the first character decides the values, so "R#" gets the resistor type and
            // description, and "C#" or any other identifier gets the capacitor ones.
            const bool widerstand = kennung[0] == 'R';
            g->Typ = widerstand ? "10k" : "100n";
            g->BeschreibungW = widerstand ? "Widerstand" : "Kondensator";
            Lege(p, std::move(g));
        }
    }

    // The identifiers the list in the notes begins its lines with.
    static QStringList Kennungen(TEditorForm* f)
    {
        QStringList k;
        for (const QString& zeile : f->Editor->toPlainText().split('\n')) {
            // The text before the first tab, or the whole line when it has no tab.
            const QString erstes = zeile.section('\t', 0, 0);
            // Keeps tokens such as "R1" or "C3": R or C followed by a digit. Title lines, empty
            // lines and description cells are dropped.
            if (erstes.size() > 1 && (erstes[0] == 'R' || erstes[0] == 'C') && erstes[1].isDigit())
                k << erstes;
        }
        return k;
    }
};

}  // namespace

// The expected order is R1 to R14, then C1 to C3. The same components are placed ascending,
// reversed and shuffled, and every placement must give that order.
TEST_F(StuecklistenOrdnungTest, NumbersOfOneIdentifierGoInNumericOrderInBothLists)
{
    QStringList erwartet;
    std::vector<std::pair<const char*, int>> reihe;
    for (int i = 1; i <= 14; ++i) {
        erwartet << "R" + QString::number(i);
        // Each component stores "R#" and its number separately, while the expected names are
        // written as letter plus number.
        reihe.push_back({"R#", i});
    }
    for (int i = 1; i <= 3; ++i) {
        erwartet << "C" + QString::number(i);
        reihe.push_back({"C#", i});
    }
    std::vector<std::vector<std::pair<const char*, int>>> reihen{reihe, reihe, reihe};
    std::reverse(reihen[1].begin(), reihen[1].end());
    // The fixed seed gives the same shuffled order on every run.
    std::shuffle(reihen[2].begin(), reihen[2].end(), std::mt19937(7));
    for (size_t r = 0; r < reihen.size(); ++r) {
        SCOPED_TRACE(r);
        // A new board for each placement, so components from the previous run do not add up.
        TPlatine p;
        Bestuecke(p, reihen[r]);
        TEditorForm* f = p.Notizfenster();
        f->show();
        // The window must be exposed before the click, or the button would not receive it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        QTest::mouseClick(f->sList_Btn, Qt::LeftButton);
        // Numeric order puts R10 after R9, where sorting as text would put it after R1.
        EXPECT_EQ(Kennungen(f), erwartet);
        // Clears the notes, so the order list's lines are checked on their own.
        f->FileNew();
        QTest::mouseClick(f->EK_Btn, Qt::LeftButton);
        const QStringList zeilen = f->Editor->toPlainText().split('\n');
        // The order list puts ten names on a full line ending in a comma and the remaining four on
        // the next line.
        EXPECT_TRUE(zeilen.contains("R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,")) << f->Editor->toPlainText().toStdString();
        EXPECT_TRUE(zeilen.contains("R11,R12,R13,R14"));
        EXPECT_TRUE(zeilen.contains("C1,C2,C3"));
        EXPECT_LT(zeilen.indexOf("R11,R12,R13,R14"), zeilen.indexOf("C1,C2,C3"));
    }
}
