// Under a real X server the placing tools hold the pointer on the visible
// board: pushed towards a tool button or the menu bar it stops at the view's
// edge, a press there places nothing, Esc ends the placement, and then the
// pointer goes anywhere again. The test starts its own Xvfb and runs the
// window cases in a child process on the xcb platform; the pointer and the
// keys are driven through the server's test extension, as a user's would be.
#include "app/PlacingTrapSupport.h"
#include "app/X11Support.h"

#include <QtWidgets/QMenuBar>

namespace {

class PlacingTrapOnX11 : public TAufXServer<PlacingTrapTest> {
protected:
    // A real click of the user on a control.
    void Klick(const QWidget& w) { X->Klick(Mitte(w)); }
};

} // namespace

TEST_F(PlacingTrapOnX11, ThePointerStaysOnTheBoardUntilEscEndsThePlacement)
{
    for (const Werkzeug& w : Halter) {
        SCOPED_TRACE(Zeige(w));
        Klick(*Knopf(w.Knopf));
        ASSERT_TRUE(QTest::qWaitFor([&] { return B().EditMode() == w.Modus && B().CursorIsClipped; }));
        const size_t vorher = B().BauteilListe.size();
        TEreignisZaehler losgelassen(B(), QEvent::MouseButtonRelease);

        QMenuBar& menue = *F().menuBar();
        const QRect eintrag = menue.actionGeometry(menue.actions().value(0));
        for (const QPoint ziel : {Mitte(*Knopf("ZoomBtn")), menue.mapToGlobal(eintrag.center())}) {
            X->Bewege(ziel);
            EXPECT_TRUE(Sichtbar().contains(X->Zeiger())) << "the pointer left the board for " << ziel.x() << "," << ziel.y();
            const int bisher = losgelassen.Anzahl;
            X->Klick();
            EXPECT_TRUE(QTest::qWaitFor([&] { return losgelassen.Anzahl > bisher; }));
            EXPECT_EQ(B().BauteilListe.size(), vorher);
            EXPECT_EQ(Dialoge, 0);
            EXPECT_EQ(B().EditMode(), w.Modus);
        }

        X->Bewege(Mitte(*Knopf("TextBtn")));
        X->Escape();
        EXPECT_TRUE(QTest::qWaitFor([&] { return B().EditMode() == emStandard && !B().CursorIsClipped; }));
        const QPoint zoom = Mitte(*Knopf("ZoomBtn"));
        X->Bewege(zoom);
        EXPECT_EQ(X->Zeiger(), zoom) << "the pointer is still held";
    }
}

TEST(PlacingTrapX11, UnderARealXServer) { ImXServer("PlacingTrapOnX11.*", 1); }
