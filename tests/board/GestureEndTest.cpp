// A change of mode in the middle of a gesture ends it: no band, no rubber
// line, no object half drawn, no drag that goes on in the new mode, and the
// picture as a fresh repaint shows it.
#include "EditTestSupport.h"

#include "board/Selector.h"
#include "board/TempLinie.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

namespace {

TPoint Loch(int i, int j) { return {i * EditRaster, 127 + j * EditRaster}; }

class GestureEndTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        B().AktStiftBreite = 80;
        B().AutoScrollTimer()->stop();
    }
    QImage Gezeigt()
    {
        QCoreApplication::processEvents();
        return Bild();
    }
};

struct Fall {
    const char* Name;
    TEditMode Modus;
    // The gesture begun and left running.
    void (*Beginnen)(GestureEndTest& t);
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.Name; }

// The half of each gesture, by real mouse events.
class GestureEndCases : public GestureEndTest, public ::testing::WithParamInterface<Fall> {
public:
    using EditTest::Bewegen;
    using EditTest::Druecken;
    using EditTest::Klicken;
};

const Fall Faelle[] = {
    {"circle", emKreis,
     [](GestureEndTest& t) {
         auto& c = static_cast<GestureEndCases&>(t);
         c.Klicken(Loch(30, 20));
         c.Bewegen(Loch(30, 22));
     }},
    {"track", emLeiterbahn,
     [](GestureEndTest& t) {
         auto& c = static_cast<GestureEndCases&>(t);
         c.Klicken(Loch(30, 20));
         c.Bewegen(Loch(33, 20));
     }},
    {"rectangle band", emRechteck,
     [](GestureEndTest& t) {
         auto& c = static_cast<GestureEndCases&>(t);
         c.Klicken(Loch(30, 20));
         c.Bewegen(Loch(33, 22));
     }},
    {"zoom band", emZoom,
     [](GestureEndTest& t) {
         auto& c = static_cast<GestureEndCases&>(t);
         c.Druecken(Loch(30, 20));
         c.Bewegen(Loch(33, 22), {}, Qt::LeftButton);
     }},
    {"wire", emDraht,
     [](GestureEndTest& t) {
         auto& c = static_cast<GestureEndCases&>(t);
         c.Klicken(Loch(30, 20));
         c.Klicken(Loch(32, 20), Qt::LeftButton, Qt::ControlModifier);
         c.Bewegen(Loch(32, 23));
     }},
};

TEST_P(GestureEndCases, AModeChangeLeavesNoOverlayNoHalfObjectAndNoDrag)
{
    const Fall& f = GetParam();
    for (const TEditMode neu : {emStandard, emLine}) {
        SCOPED_TRACE(neu);
        B().SetEditMode(f.Modus);
        f.Beginnen(*this);
        const size_t objekte = B().BauteilListe.size();
        B().SetEditMode(neu);
        EXPECT_FALSE(B().Selektor());
        EXPECT_FALSE(B().TempLine());
        EXPECT_FALSE(B().ImBau());
        EXPECT_FALSE(B().ChangePoint());
        EXPECT_FALSE(B().ZiehenFlag());
        EXPECT_FALSE(B().AktBauteil);
        EXPECT_FALSE(B().CursorIsClipped);
        EXPECT_EQ(B().BauteilListe.size(), objekte);
        EXPECT_EQ(Gezeigt(), FrischesBild());
        // A move in the new mode changes nothing on the board.
        const QByteArray vorher = Block();
        Bewegen(Loch(36, 25), {}, Qt::LeftButton);
        EXPECT_EQ(Block(), vorher);
        B().SetEditMode(emStandard);
        B().AllesMarkieren(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Gesten, GestureEndCases, ::testing::ValuesIn(Faelle),
                         [](const auto& info) {
                             std::string n = info.param.Name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// The template of a placing mode and the list of a paste go with their mode.
TEST_F(GestureEndTest, TheTemplateAndThePasteListEndWithTheirMode)
{
    B().SetEditMode(emBohren);
    Klicken(Loch(30, 20));
    ASSERT_TRUE(B().Laufend<TVorlageGeste>());
    B().SetEditMode(emAuge);
    EXPECT_FALSE(B().Laufend<TVorlageGeste>());
    Klicken(Loch(31, 20));
    ASSERT_TRUE(B().Laufend<TVorlageGeste>());
    EXPECT_EQ(B().Laufend<TVorlageGeste>()->Vorlage->BauteilTyp(), btAuge) << "the pad mode copies a pad";

    B().SetEditMode(emPaste);
    B().Beginne<TEinfuegenGeste>().Eingefuegte = {B().BauteilListe.back().get()};
    B().SetEditMode(emStandard);
    EXPECT_TRUE(B().EingefuegteBauteile().empty());
}

} // namespace
