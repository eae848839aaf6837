// Where the display server cannot hold the pointer on the board (here the
// offscreen one), a placing tool grabs nothing: a press beside the board ends
// the placement as Esc does and then does what it always does. Esc and the
// right button end the placement wherever the pointer is, and nothing is
// placed off the board or off the view. Presses go through the window, as the
// platform delivers them.
#include "app/PlacingTrapSupport.h"

#include <QtGui/QWindow>

namespace {

// A click as the platform delivers it: to the window, at a point of the screen.
void KlickImFenster(QWidget& fenster, QPoint global, Qt::MouseButton knopf = Qt::LeftButton)
{
    QCursor::setPos(global);
    QTest::mouseClick(fenster.windowHandle(), knopf, {}, fenster.mapFromGlobal(global));
}

} // namespace

TEST_F(PlacingTrapTest, APressOnAToolButtonPlacesNothingAndPicksThatTool)
{
    for (const Werkzeug& w : Halter) {
        SCOPED_TRACE(Zeige(w));
        QTest::mouseClick(Knopf(w.Knopf), Qt::LeftButton);
        ASSERT_EQ(B().EditMode(), w.Modus);
        ASSERT_TRUE(B().CursorIsClipped);
        const size_t vorher = B().BauteilListe.size();

        KlickImFenster(F(), Mitte(*Knopf("ZoomBtn")));
        EXPECT_EQ(B().BauteilListe.size(), vorher);
        EXPECT_EQ(Dialoge, 0);
        EXPECT_EQ(B().EditMode(), emZoom);
        EXPECT_TRUE(Knopf("ZoomBtn")->isChecked());
        EXPECT_FALSE(B().CursorIsClipped);
    }
}

TEST_F(PlacingTrapTest, EscAndTheRightButtonBesideTheBoardEndTheWireTool)
{
    const std::pair<const char*, std::function<void(QToolButton&)>> wege[] = {
        {"Esc, the focus and the pointer on the tool column",
         [](QToolButton& knopf) {
             QCursor::setPos(Mitte(knopf));
             knopf.setFocus();
             QTest::keyClick(&knopf, Qt::Key_Escape);
         }},
        {"right button on the tool column", [this](QToolButton& knopf) { KlickImFenster(F(), Mitte(knopf), Qt::RightButton); }},
    };
    for (const auto& [weg, tun] : wege) {
        SCOPED_TRACE(weg);
        QTest::mouseClick(Knopf("DrahtBtn"), Qt::LeftButton);
        ASSERT_EQ(B().EditMode(), emDraht);
        tun(*Knopf("TextBtn"));
        EXPECT_EQ(B().EditMode(), emStandard);
        EXPECT_FALSE(B().CursorIsClipped);
    }
}

TEST_F(PlacingTrapTest, NothingIsPlacedLeftOfTheBoardOrOnTheViewsEdge)
{
    ASSERT_EQ(B().ooffset.X, 0);
    const int y = B().SichtbarerBereich().Height() / 2;
    for (const char* werkzeug : {"LinieBtn", "AnschlussBtn"}) {
        SCOPED_TRACE(werkzeug);
        QTest::mouseClick(Knopf(werkzeug), Qt::LeftButton);
        const size_t vorher = B().BauteilListe.size();
        for (const int x : {-3, 0})
            QTest::mouseClick(&B(), Qt::LeftButton, {}, QPoint(x, y));
        EXPECT_EQ(B().BauteilListe.size(), vorher);
        // A step inside the view places as always.
        QTest::mouseClick(&B(), Qt::LeftButton, {}, QPoint(40, y));
        EXPECT_EQ(B().BauteilListe.size(), vorher + 1);
        QTest::mouseClick(Knopf("StandardBtn"), Qt::LeftButton);
    }
}
