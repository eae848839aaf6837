// Painting, printing and the picture export write nothing program-wide: the
// view in force, the board's own views and its layer's stay as they are while
// every object draws, and the board draws with its own view whatever view is
// in force. Text variables are filled when what they show changes.
#include "BoardViewSupport.h"
#include "PlatineTestSupport.h"
#include "ZeichenWege.h"

#include "objects/Draht.h"
#include "objects/TextLabel.h"

#include <QtCore/QDateTime>
#include <QtGui/QImage>
#include <functional>
#include <string>
#include <vector>

namespace {

// A wire that asks, each time it is drawn, whether anything was changed.
class TWaechter : public TDraht {
public:
    std::function<void()> BeimZeichnen;
    void Paint(TCanvas* c) override
    {
        ++Gezeichnet;
        BeimZeichnen();
        TDraht::Paint(c);
    }
    int Gezeichnet = 0;
};

TWaechter* LegeWaechter(TPlatine& b, TPoint a, std::function<void()> pruefe)
{
    auto w = std::make_unique<TWaechter>();
    w->PunktListe.Add(a);
    w->PunktListe.Add({a.X + 1500, a.Y});
    w->SetStiftBreite(100);
    w->BeimZeichnen = std::move(pruefe);
    return Lege(b, std::move(w));
}

class PaintWritesNothingTest : public BoardState {};

} // namespace

TEST_F(PaintWritesNothingTest, ScreenPrintAndExportLeaveTheViewsAsTheyWere)
{
    TBoardView andere;  // another board, whose view is in force
    TBoardView v;
    ASSERT_TRUE(v.Exposed && andere.Exposed);
    TPlatine& b = *v.Board;
    for (TAnsicht* sicht : {&b.Bildschirmansicht, &b.PrintAnsicht[0]}) {
        sicht->pa_Durchscheinen = true;
        sicht->po_Bohrungen = true;
    }
    b.aBoard->Ansicht->po_Bohrungen = true;
    CurrentView = andere.Board->Ansicht;
    const TAnsicht* const inKraft = CurrentView;
    std::vector<std::string> geaendert;
    const auto pruefe = [&] {
        if (CurrentView != inKraft)
            geaendert.push_back("the view in force");
        if (!b.Ansicht->pa_Durchscheinen)
            geaendert.push_back("the board's see-through switch");
        if (!b.aBoard->Ansicht->po_Bohrungen)
            geaendert.push_back("the layer's drill-hole switch");
    };
    TWaechter* aufPlatine = LegeWaechter(b, {1000, 1000}, pruefe);
    TWaechter* aufSchicht = LegeWaechter(*b.aBoard, {1000, 1500}, pruefe);

    for (const auto& weg : ZeichenWege(b)) {
        SCOPED_TRACE(weg.name);
        geaendert.clear();
        aufPlatine->Gezeichnet = aufSchicht->Gezeichnet = 0;
        weg.zeichne();
        EXPECT_GT(aufPlatine->Gezeichnet, 0);
        EXPECT_GT(aufSchicht->Gezeichnet, 0);
        EXPECT_TRUE(geaendert.empty()) << geaendert.front();
        EXPECT_EQ(CurrentView, inKraft);
        EXPECT_EQ(b.Canvas()->Kontext, nullptr);
    }
}

// Whatever view is in force, the screen shows the board as its own view sees it.
TEST_F(PaintWritesNothingTest, TheBoardDrawsWithItsOwnView)
{
    TBoardView andere;
    TBoardView v;
    ASSERT_TRUE(v.Exposed && andere.Exposed);
    TPlatine& b = *v.Board;
    andere.Board->Bildschirmansicht.pa_LoetSeite = true;
    andere.Board->Bildschirmansicht.pa_3d = false;
    b.Bildschirmansicht.pa_Durchscheinen = true;
    auto unten = std::make_unique<TDraht>();
    unten->PunktListe.Add({1000, 1000});
    unten->PunktListe.Add({3000, 1000});
    unten->SetStiftBreite(150);
    unten->setLoetSeite(true);  // only seen through from the component side
    Lege(b, std::move(unten));
    auto oben = std::make_unique<TDraht>();
    oben->PunktListe.Add({1000, 2000});
    oben->PunktListe.Add({3000, 2000});
    oben->SetStiftBreite(150);
    Lege(b, std::move(oben));

    CurrentView = b.Ansicht;
    b.Paint();
    const QImage eigene = v.Picture().copy();
    CurrentView = andere.Board->Ansicht;
    b.Paint();
    EXPECT_TRUE(v.Picture() == eigene);
    EXPECT_EQ(CurrentView, andere.Board->Ansicht);
}

// A board read from a file shows the time of reading in its labels before
// anything is drawn.
TEST_F(PaintWritesNothingTest, ReadingFillsTheTextVariables)
{
    TPlatine geschrieben;
    auto text = std::make_unique<TTextLabel>();
    text->DefinitionString = QStringLiteral("<Zeit>");
    Lege(geschrieben, std::move(text));
    geschrieben.SetTextLabel(nullptr);
    const QByteArray bytes = BlockBytes(geschrieben, StreamKind::File);

    seams().Now = [] { return QDateTime(QDate(2024, 5, 17), QTime(16, 45, 30)); };
    TPlatine gelesen;
    ReadBlock(gelesen, bytes, StreamKind::File);
    auto* label = dynamic_cast<TTextLabel*>(gelesen.BauteilListe.back().get());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->TextString().startsWith(QStringLiteral("16:45"))) << label->TextString().toStdString();
}
