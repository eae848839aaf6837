#pragma once
// Stripboards from 50 x 70 mm to 1000 x 1000 mm, covered with the bench
// board's components and wires wherever they fit, in a 1920 x 1080 view at
// the largest zoom, scrolled to the middle.
#include "BenchBoard.h"

#include "board/Board.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QScrollBar>
#include <array>

namespace bench {

struct TGroesse {
    int32_t Breite, Hoehe;  // board units
};
const std::array<TGroesse, 5> Groessen{{{5000, 7000}, {16000, 10000}, {25000, 25000}, {50000, 50000}, {100000, 100000}}};

// The bench board's components and wires, repeated every 63 x 39 holes
// wherever they fit on the board.
inline void Bevoelkern(TPlatine& b)
{
    const auto passt = [&b](TPoint p) { return p.X < b.Breite - R / 2 && p.Y < b.Hoehe - R / 2; };
    for (int ty = 0; ty * 39 * R < b.Hoehe; ++ty)
        for (int tx = 0; tx * 63 * R < b.Breite; ++tx) {
            const auto loch = [&](int i, int j) { return Loch(63 * tx + i, 39 * ty + j); };
            for (int i = 0; i < Bauteile; ++i) {
                const int x = 1 + (i % 12) * 5, y = 1 + i / 12;
                if (passt(loch(x + 4, y)))
                    b.BauteilListe.push_back(Bauteil(loch(x, y)));
            }
            for (int i = 0; i < Draehte; ++i) {
                const int x = (i * 7) % 55, y = (i * 11) % 37;
                const TPoint bis = loch(x + 1 + i % 6, y + i % 3);
                if (passt(bis))
                    b.BauteilListe.push_back(Draht(btDraht, {loch(x, y), bis}, 60, i % 2 ? clRed : clBlue));
            }
        }
}

// A stripboard of one size under the components and wires; the count of
// objects on the board and its layer.
inline size_t Belegen(TPlatine& b, TGroesse g)
{
    StandardLayouts::Zeile z = StandardLayouts::Tabelle[pt_Streifen254];
    z.Breite = g.Breite;
    z.Hoehe = g.Hoehe;
    auto layout = StandardLayouts::Erzeuge(z);
    for (auto& o : layout->BauteilListe) {
        o->SetMarkiert(false);
        b.aBoard->BauteilListe.push_back(std::move(o));
    }
    b.Breite = b.aBoard->Breite = g.Breite;
    b.Hoehe = b.aBoard->Hoehe = g.Hoehe;
    Bevoelkern(b);
    return Zaehle(b.BauteilListe) + Zaehle(b.aBoard->BauteilListe);
}

// The net markers on every Euro-size part of the board that holds them all.
inline void AlleMarkieren(TPlatine& b)
{
    for (int ty = 0; (ty * 39 + 33) * R < b.Hoehe; ++ty)
        for (int tx = 0; (tx * 63 + 48) * R < b.Breite; ++tx)
            Markieren(b, {63 * tx, 39 * ty});
}

// A board of one size at the largest zoom, the view in its middle.
struct TGrossBrett {
    explicit TGrossBrett(TGroesse g) : Box(new TPlatineScrollbox(&Fenster)), Board(new TPlatine)
    {
        Box->setFrameShape(QFrame::NoFrame);
        Box->setGeometry(QRect(QPoint(0, 0), Sicht));
        Fenster.resize(Sicht);
        Box->Aufnehmen(Board);
        Fenster.show();
        Objekte = Belegen(*Board, g);
        // The board is the current one, as the main window makes it.
        CurrentView = Board->Ansicht;
        Board->SetZoom(1000);
        Box->horizontalScrollBar()->setValue((Board->width() - Sicht.width()) / 2);
        Box->verticalScrollBar()->setValue((Board->height() - Sicht.height()) / 2);
        QCoreApplication::processEvents();
        Board->Paint();
    }
    ~TGrossBrett() { CurrentView = nullptr; }

    QWidget Fenster;
    TPlatineScrollbox* Box;
    TPlatine* Board;
    size_t Objekte = 0;
};

} // namespace bench
