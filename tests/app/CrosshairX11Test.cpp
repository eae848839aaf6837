// Under a real X server the crosshair and the rubber drawings of the tools
// leave no piece on the window: wires drawn, pins placed one after another
// and a rectangle drawn, each ended with Esc or the right button, show after
// every move and press what a fresh painting shows.
#include "app/PlacingTrapSupport.h"
#include "app/X11Support.h"
#include "board/BoardViewSupport.h"

#include <functional>
#include <vector>

namespace {

class CrosshairOnX11 : public TAufXServer<PlacingTrapTest> {
protected:
    // What the X client does, once the board or the window got its event.
    void Warte(QObject& ziel, QEvent::Type art, const std::function<void()>& tun)
    {
        TEreignisZaehler zaehler(ziel, art);
        tun();
        EXPECT_TRUE(QTest::qWaitFor([&] { return zaehler.Anzahl > 0; })) << "no event " << art;
    }
    void Bewege(QPoint p)
    {
        Warte(B(), QEvent::MouseMove, [&] { X->Bewege(B().mapToGlobal(p)); });
    }
    void Druecke(uint8_t knopf) { Warte(B(), QEvent::MouseButtonRelease, [&] { X->Klick(knopf); }); }
    void Escape() { Warte(*qApp, QEvent::KeyRelease, [&] { X->Escape(); }); }
};

} // namespace

TEST_F(CrosshairOnX11, PlacingLeavesTheScreenAsAFreshPainting)
{
    const QPoint a(200, 150), b(260, 150), c(260, 200), d(300, 220);
    struct Geschichte {
        const char* Knopf;
        std::vector<QPoint> Klicks;
    };
    const Geschichte geschichten[] = {{"DrahtBtn", {a, b, c, d}}, {"PinBtn", {a, b, c}}, {"RectBtn", {a, c}}};
    struct Ende {
        const char* Name;
        std::function<void()> Tun;
    };
    const Ende enden[] = {{"Esc", [&] { Escape(); }}, {"right button", [&] { Druecke(3); }}};
    for (const Geschichte& g : geschichten)
        for (const Ende& e : enden) {
            SCOPED_TRACE(std::string(g.Knopf) + ", then " + e.Name);
            X->Klick(Mitte(*Knopf(g.Knopf)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return B().EditMode() != emStandard; }));
            for (const QPoint& p : g.Klicks) {
                Bewege(p);
                EXPECT_EQ(BildschirmReste(B()), QRect()) << "moved to " << p.x() << "," << p.y();
                Druecke(1);
                EXPECT_EQ(BildschirmReste(B()), QRect()) << "pressed at " << p.x() << "," << p.y();
            }
            for (int i = 0; i < 4 && B().EditMode() != emStandard; ++i) {
                e.Tun();
                EXPECT_EQ(BildschirmReste(B()), QRect()) << "ended " << i + 1 << " times";
            }
            EXPECT_EQ(B().EditMode(), emStandard);
        }
}

TEST(CrosshairX11, UnderARealXServer) { ImXServer("CrosshairOnX11.*", 1); }
