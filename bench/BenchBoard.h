#pragma once
// The bench board's objects: a Euro-size stripboard (100 x 160 mm) carrying
// resistors and wires on its hole grid.
#include "board/PlatineScrollbox.h"
#include "board/platine.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/Application.h"
#include "platform/Speicher.h"
#include "tools/mklayouts/StandardLayouts.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

constexpr int Bauteile = 300;
constexpr int Draehte = 500;
constexpr int32_t R = 254;  // hole pitch

inline TPoint Loch(int i, int j) { return {R + i * R, StandardLayouts::UrsprungY + j * R}; }

inline std::unique_ptr<TDraht> Draht(TBauteilTyp typ, std::vector<TPoint> punkte, int16_t breite, TColor farbe)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = typ;
    for (const TPoint p : punkte)
        d->PunktListe.Add(p);
    d->SetStiftBreite(breite);
    d->SetStiftfarbe(farbe);
    d->SetBrushfarbe(0x3070C0);
    d->SetFuellenFlag(typ == btRect);
    d->SetMarkiert(false);
    return d;
}

// A resistor: a filled body between two leads that end on holes four pitches apart.
inline std::unique_ptr<TGruppe> Bauteil(TPoint a)
{
    auto g = std::make_unique<TGruppe>();
    g->istBauteil = true;
    g->Kennung = QStringLiteral("R#");
    const int32_t l = a.X + R / 2, r = a.X + 3 * R + R / 2;
    g->add(Draht(btRect, {{l, a.Y - 60}, {r, a.Y - 60}, {r, a.Y + 60}, {l, a.Y + 60}}, 10, clBlack));
    g->add(Draht(btDraht, {a, {l, a.Y}}, 60, clSilver));
    g->add(Draht(btDraht, {{r, a.Y}, {a.X + 4 * R, a.Y}}, 60, clSilver));
    g->SetMarkiert(false);
    return g;
}

// The stripboard layout into the board's layer, and the components and
// wires onto the board, each shifted by versatz holes.
inline void Bestuecken(TPlatine& b, TPoint versatz = {0, 0})
{
    const TPoint d{versatz.X * R, versatz.Y * R};
    auto layout = StandardLayouts::Erzeuge(StandardLayouts::Tabelle[pt_Streifen254]);
    for (auto& o : layout->BauteilListe) {
        o->SetMarkiert(false);
        o->verschieben(d);
        b.aBoard->BauteilListe.push_back(std::move(o));
    }
    auto neben = [&](TPoint p) { return TPoint{p.X + d.X, p.Y + d.Y}; };
    for (int i = 0; i < Bauteile; ++i)
        b.BauteilListe.push_back(Bauteil(neben(Loch(1 + (i % 12) * 5, 1 + i / 12))));
    for (int i = 0; i < Draehte; ++i) {
        const int x = (i * 7) % 55, y = (i * 11) % 37;
        b.BauteilListe.push_back(
            Draht(btDraht, {neben(Loch(x, y)), neben(Loch(x + 1 + i % 6, y + i % 3))}, 60, i % 2 ? clRed : clBlue));
    }
}

// The objects of a list, the members of its groups included.
inline size_t Zaehle(const std::vector<std::unique_ptr<TBauteil>>& liste)
{
    size_t n = liste.size();
    for (auto& o : liste)
        if (auto* g = dynamic_cast<TGruppe*>(o.get()))
            n += g->GruppenListe.size();
    return n;
}

constexpr int Netzmarker = 10;

// The net markers of one bench board shifted by versatz holes, each of its
// own colour, on holes of different strips.
inline void Markieren(TPlatine& b, TPoint versatz = {0, 0})
{
    for (int m = 0; m < Netzmarker; ++m) {
        const TPoint p = Loch(versatz.X + 2 + 5 * m, versatz.Y + 3 + 3 * m);
        b.BauteilListe.push_back(Draht(btPotential, {p, p}, 60, TColor(0x102030 * (m + 1))));
    }
}

inline const QSize Sicht(1920, 1080);

// A mouse event at a pixel of the board, through the application.
inline void Senden(TPlatine& b, QEvent::Type typ, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten)
{
    QMouseEvent e(typ, QPointF(p), QPointF(b.mapToGlobal(p)), knopf, gehalten, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &e);
}

inline void Klicken(TPlatine& b, QPoint p)
{
    Senden(b, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Senden(b, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

// The board's pixel of a board point.
inline QPoint Pixel(TPlatine& b, TPoint p)
{
    const TPoint q = b.BildSchirmPos(p);
    return {q.X, q.Y};
}

// The board in its scroll box, the whole board in a 1920 x 1080 view.
struct TAufbau {
    TAufbau() : Box(new TPlatineScrollbox(&Fenster)), Board(new TPlatine)
    {
        Box->setFrameShape(QFrame::NoFrame);
        Box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Box->setGeometry(QRect(QPoint(0, 0), Sicht));
        Fenster.resize(Sicht);
        Box->Aufnehmen(Board);
        Fenster.show();
        Bestuecken(*Board);
        // The board is the current one, as the main window makes it.
        CurrentView = Board->Ansicht;
        Board->SetZoom(std::min(Sicht.width() * 15.0 / Board->Breite, Sicht.height() * 15.0 / Board->Hoehe));
        Board->Paint();
    }
    ~TAufbau() { CurrentView = nullptr; }

    QWidget Fenster;
    TPlatineScrollbox* Box;
    TPlatine* Board;
};

// Made at first use and gone before the application.
inline std::unique_ptr<TAufbau> GAufbau;

inline TAufbau& Aufbau()
{
    if (!GAufbau)
        GAufbau = std::make_unique<TAufbau>();
    return *GAufbau;
}

// Runs `lauf` under the application object, set up as the programs are.
inline int MitAnwendung(int& argc, char** argv, const std::function<int()>& lauf)
{
    // As the programs keep freed memory, so do the benchmarks.
    SpeicherEinrichten();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    return lauf();
}

// Runs the benchmarks under the offscreen platform; aufraeumen frees what
// they built before the application goes.

inline int LaufeBenchmarks(int argc, char** argv, const std::function<void()>& aufraeumen)
{
    return MitAnwendung(argc, argv, [&] {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        aufraeumen();
        return 0;
    });
}

} // namespace bench

