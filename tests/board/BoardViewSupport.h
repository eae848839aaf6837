#pragma once
// A board shown as the main window shows it: in its scroll box, which lies
// in a panel; and the picture the board paints into, probed by board point.
#include "board/PlatineScrollbox.h"
#include "board/platine.h"
#include "objects/Ansicht.h"
#include "platform/Color.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

class TBoardView {
public:
    explicit TBoardView(QSize box = {800, 600}, QSize panel = {1000, 700}, TPlatine* board = new TPlatine)
        : Box(new TPlatineScrollbox(&Panel)), Board(board)
    {
        Panel.resize(panel);
        Box->setFrameShape(QFrame::NoFrame);
        Box->setGeometry(QRect(QPoint(0, 0), box));
        Box->Aufnehmen(Board);
        Panel.show();
        Exposed = QTest::qWaitForWindowExposed(&Panel);
        CurrentView = Board->Ansicht;
    }
    ~TBoardView() { CurrentView = nullptr; }
    TBoardView(const TBoardView&) = delete;
    TBoardView& operator=(const TBoardView&) = delete;

    // The picture the board draws into (its visible area).
    const QImage& Picture() const { return *static_cast<const QImage*>(Board->Canvas()->Device()); }
    // The colour the last paint left at a board point; -1 outside the picture.
    TColor At(TPoint board) const
    {
        const TPoint d = Board->BildSchirmPos(board);
        return Picture().valid(d.X, d.Y) ? FromQColor(Picture().pixelColor(d.X, d.Y)) : TColor(-1);
    }
    // Scrolls with the bars so that a board point lies in the middle of the view.
    void Show(TPoint board)
    {
        const TPoint p = Board->PixelPos(board);
        Box->horizontalScrollBar()->setValue(p.X - Box->viewport()->width() / 2);
        Box->verticalScrollBar()->setValue(p.Y - Box->viewport()->height() / 2);
    }

    QWidget Panel;
    bool Exposed = false;
    TPlatineScrollbox* Box;  // owned by the panel
    TPlatine* Board;         // owned by the box's view
};
