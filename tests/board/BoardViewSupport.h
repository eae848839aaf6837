#pragma once
// A board shown as the main window shows it: in its scroll box, which lies
// in a panel; and the picture the board paints into, probed by board point.
#include "board/PlatineScrollbox.h"
#include "board/platine.h"
#include "objects/Ansicht.h"
#include "platform/Color.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>
#include <cstring>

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

// Where the screen shows the board otherwise than a full painting of it with
// its overlays as they stand: the bounds of those pixels, empty when none.
// The repaints that are due come first; the screen then shows that painting.
inline QRect BildschirmReste(TPlatine& board)
{
    QCoreApplication::processEvents();
    const QPoint ecke = board.mapTo(board.window(), QPoint(0, 0));
    const QImage schirm = board.screen()
                              ->grabWindow(board.window()->winId(), ecke.x(), ecke.y(), board.width(), board.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    board.Paint();
    const QImage frisch =
        static_cast<const QImage*>(board.Canvas()->Device())->convertToFormat(QImage::Format_RGB32);
    board.Neuzeichnen();
    QCoreApplication::processEvents();
    QRect r;
    const int breite = std::min(schirm.width(), frisch.width());
    for (int y = 0; y < std::min(schirm.height(), frisch.height()); ++y) {
        // Rows of equal bytes hold equal pixels; only the others are read pixel by pixel.
        if (std::memcmp(schirm.constScanLine(y), frisch.constScanLine(y), size_t(breite) * 4) == 0)
            continue;
        for (int x = 0; x < breite; ++x)
            if (schirm.pixel(x, y) != frisch.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    }
    return r;
}
