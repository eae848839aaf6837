// Every gesture of the mouse lives in the board's one gesture slot: a change
// of mode in the middle of a vertex drag, a resize, a band, a drag of the
// selection or a two-pole placement ends it, leaves nothing of it behind,
// and the picture is the one a fresh repaint gives.
#include "EditTestSupport.h"

#include "board/XSizer.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

namespace {

constexpr TPoint Loch(int i, int j) { return {254 * i, 127 + 254 * j}; }
constexpr TPoint Neben(TPoint p, int32_t dx, int32_t dy) { return {p.X + dx, p.Y + dy}; }
TPoint Mitte(const TRect& r) { return {r.Left + r.Width() / 2, r.Top + r.Height() / 2}; }

class GestureHomeTest : public EditTest {
public:
    using EditTest::Bewegen;
    using EditTest::Druecken;
    using EditTest::Klicken;
    using EditTest::B;
    using EditTest::Loslassen;

    void SetUp() override
    {
        EditTest::SetUp();
        B().AutoScrollTimer()->stop();
    }
    QImage Gezeigt()
    {
        QCoreApplication::processEvents();
        return Bild();
    }
    // A selected line with a corner in the middle.
    TDraht* GewaehlteLinie()
    {
        TDraht* d = Lege(Draht(btLine, {Loch(10, 10), Loch(14, 12), Loch(18, 10)}));
        B().BtMarkieren(d, true, false);
        B().UpdateSizer();
        B().repaint();
        return d;
    }
    // A two-pole component, selected, its leads soldered at (10,10) and (14,10).
    void Zweipol()
    {
        Lege(ZweipolBauteil());
        Klicken(Neben(Loch(12, 10), 0, -60));
    }
};

struct Fall {
    const char* Name;
    // The mode the gesture runs in.
    TEditMode Modus;
    // The gesture begun by real mouse events and left running.
    void (*Beginnen)(GestureHomeTest& t);
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.Name; }

class GestureHomeCases : public GestureHomeTest, public ::testing::WithParamInterface<Fall> {};

const Fall Faelle[] = {
    {"vertex drag", emStandard,
     [](GestureHomeTest& t) {
         t.GewaehlteLinie();
         t.Druecken(Loch(14, 12));
         t.Bewegen(Loch(15, 14), {}, Qt::LeftButton);
     }},
    {"handle drag", emStandard,
     [](GestureHomeTest& t) {
         t.GewaehlteLinie();
         const TPoint griff = Mitte(t.B().Griffe()->Quadrate()[2]);  // bottom right
         t.Druecken(griff);
         t.Bewegen(Neben(griff, 508, 254), {}, Qt::LeftButton);
     }},
    {"band", emStandard,
     [](GestureHomeTest& t) {
         t.GewaehlteLinie();
         t.Druecken(Loch(30, 20));
         t.Bewegen(Loch(34, 23), {}, Qt::LeftButton);
     }},
    {"move drag", emStandard,
     [](GestureHomeTest& t) {
         t.GewaehlteLinie();
         t.Druecken(Loch(12, 11));
         t.Bewegen(Loch(14, 13), {}, Qt::LeftButton);
     }},
    {"two-pole placement", emZweipol,
     [](GestureHomeTest& t) {
         t.Zweipol();
         t.Druecken(Loch(10, 10));
         t.Loslassen(Loch(10, 10));
         t.Bewegen(Loch(10, 13));
     }},
};

TEST_P(GestureHomeCases, AModeChangeLeavesNoGestureStateAndPaintsAsAFreshPainting)
{
    const Fall& f = GetParam();
    for (const TEditMode neu : {emLine, emKreis}) {
        SCOPED_TRACE(neu);
        B().AllesMarkieren(false);
        B().deleteAll();
        B().SetEditMode(emStandard);
        f.Beginnen(*this);
        ASSERT_EQ(B().EditMode(), f.Modus);
        ASSERT_TRUE(B().GesteLaeuft());
        B().SetEditMode(neu);
        EXPECT_FALSE(B().GesteLaeuft());
        EXPECT_FALSE(B().ZiehenFlag());
        EXPECT_FALSE(B().ChangePoint());
        EXPECT_FALSE(B().Selektor());
        EXPECT_FALSE(B().TempLine());
        EXPECT_FALSE(B().AktZweipol());
        EXPECT_FALSE(B().Verschiebung());
        EXPECT_FALSE(B().Griffe() && B().Griffe()->isSizing);
        EXPECT_FALSE(B().AktBauteil);
        EXPECT_FALSE(B().CursorIsClipped);
        EXPECT_EQ(Gezeigt(), FrischesBild());
        // Moves and the release in the new mode go on with nothing of it.
        const QByteArray vorher = Block();
        Bewegen(Loch(36, 25), {}, Qt::LeftButton);
        Loslassen(Loch(36, 25));
        EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
        EXPECT_EQ(Gezeigt(), FrischesBild());
    }
}

INSTANTIATE_TEST_SUITE_P(Familien, GestureHomeCases, ::testing::ValuesIn(Faelle), [](const auto& info) {
    std::string n = info.param.Name;
    std::replace_if(n.begin(), n.end(), [](char c) { return c == ' ' || c == '-'; }, '_');
    return n;
});

} // namespace
