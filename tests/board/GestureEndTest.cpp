// A change of mode in the middle of a gesture ends it: no band, no rubber
// line, no object half drawn, no drag that goes on in the new mode, and the
// picture as a fresh repaint shows it.
#include "EditTestSupport.h"

#include "board/Selector.h"
#include "board/TempLinie.h"

#include <QtCore/QTimer>
#include <functional>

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
    QRect Reste() { return BildschirmReste(B()); }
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

// The modes that draw the crosshair, ended by the right button or a change
// of mode: after each move and press the screen shows what a fresh painting
// shows, and once the mode is left no piece of the crosshair stays.
TEST_F(GestureEndTest, TheCrosshairLeavesNoPieceInAnyModeAtAnyEnd)
{
    const auto klicks = [this](std::vector<TPoint> punkte, Qt::KeyboardModifiers mod = {}) {
        for (const TPoint& x : punkte) {
            Bewegen(x);
            EXPECT_EQ(Reste(), QRect()) << "moved to " << x.X << "," << x.Y;
            Klicken(x, Qt::LeftButton, mod);
            EXPECT_EQ(Reste(), QRect()) << "pressed at " << x.X << "," << x.Y;
        }
    };
    // Moves with the gesture open: each shows its rubber drawing whole, also
    // after the full repaint the comparison before it made.
    const auto zuege = [this](std::vector<TPoint> punkte) {
        for (const TPoint& x : punkte) {
            Bewegen(x);
            EXPECT_EQ(Reste(), QRect()) << "moved to " << x.X << "," << x.Y;
        }
    };
    struct Fall {
        const char* Name;
        TEditMode Modus;
        std::function<void()> Zeichnen;
    };
    const Fall faelle[] = {
        {"two wires", emDraht, [&] { klicks({Loch(30, 20), Loch(33, 20), Loch(33, 23), Loch(36, 22)}); }},
        {"a wire with a corner, half drawn", emDraht,
         [&] {
             klicks({Loch(30, 20)});
             klicks({Loch(32, 20)}, Qt::ControlModifier);
             zuege({Loch(32, 23)});
         }},
        {"three pins", emPin, [&] { klicks({Loch(30, 20), Loch(31, 20), Loch(31, 21)}); }},
        {"a rectangle", emRechteck, [&] { klicks({Loch(30, 20), Loch(33, 22)}); }},
        {"a rectangle's band, open", emRechteck,
         [&] {
             klicks({Loch(30, 20)});
             zuege({Loch(33, 22)});
         }},
        {"a line", emLine, [&] { klicks({Loch(30, 20), Loch(33, 20), Loch(33, 23)}); }},
        {"a polygon", emPolygon, [&] { klicks({Loch(30, 20), Loch(33, 20), Loch(33, 23)}); }},
        {"a lead", emAnschluss, [&] { klicks({Loch(30, 20), Loch(33, 20)}); }},
        {"a circle", emKreis, [&] { klicks({Loch(30, 20), Loch(30, 22)}); }},
        {"a circle, open", emKreis,
         [&] {
             klicks({Loch(30, 20)});
             zuege({Loch(30, 23), Loch(31, 24), Loch(30, 22)});
         }},
        {"a track", emLeiterbahn, [&] { klicks({Loch(30, 20), Loch(33, 20)}); }},
        {"a track, open", emLeiterbahn,
         [&] {
             klicks({Loch(30, 20)});
             zuege({Loch(33, 20), Loch(33, 22), Loch(31, 21)});
         }},
        {"solder joints", emVerloetung, [&] { klicks({Loch(30, 20), Loch(31, 20)}); }},
        {"pads", emAuge, [&] { klicks({Loch(30, 20), Loch(31, 20)}); }},
        {"pads with holes", emBohrAuge, [&] { klicks({Loch(30, 20), Loch(31, 20)}); }},
    };
    struct Ende {
        const char* Name;
        std::function<void()> Tun;
    };
    const Ende enden[] = {
        {"right button", [&] { Klicken(Loch(36, 25), Qt::RightButton); }},
        {"a change of mode", [&] { B().SetEditMode(emStandard); }},
    };
    for (const Fall& f : faelle)
        for (const Ende& e : enden) {
            SCOPED_TRACE(std::string(f.Name) + ", then " + e.Name);
            B().SetEditMode(f.Modus);
            B().ErzeugeFadenkreuz();
            f.Zeichnen();
            for (int i = 0; i < 4 && B().EditMode() != emStandard; ++i)
                e.Tun();
            EXPECT_EQ(B().EditMode(), emStandard);
            EXPECT_FALSE(B().Fadenkreuz);
            EXPECT_EQ(Reste(), QRect());
            B().AllesMarkieren(false);
        }
}

} // namespace
