// Stripboards from 50 x 70 mm to 1000 x 1000 mm, covered with the bench
// board's components and wires (up to 261,000 objects with the layout's
// holes and strips and the components' members), shown in a 1920 x 1080
// view at the largest zoom, scrolled to the middle:
// - a repaint of the view, against the shapes in the view drawn with a bare
//   QPainter;
// - the standard mode's hit test at points of the view, against a scan of
//   every object, and the first one after a wire moved;
// - undo and redo of a wire moved, and of steps that changed components, on
//   the Euro bench board; undo and redo of a wire moved, and the first move
//   of a drag through the board's mouse handlers, at every size;
// - the view filled with holes of one size, against a bare QPainter.
#include "BenchFormen.h"
#include "BenchGross.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <map>

namespace {

using namespace bench;

std::map<int, std::unique_ptr<TGrossBrett>> Bretter;

TGrossBrett& Brett(int nr)
{
    if (!Bretter.count(nr)) {
        Bretter.clear();  // one at a time: the largest needs much memory
        Bretter[nr] = std::make_unique<TGrossBrett>(Groessen[size_t(nr)]);
    }
    return *Bretter[nr];
}

void Beschriften(benchmark::State& state, const TGrossBrett& b)
{
    const TGroesse g = Groessen[size_t(state.range(0))];
    state.SetLabel(std::to_string(g.Breite / 100) + "x" + std::to_string(g.Hoehe / 100) + " mm");
    state.counters["objects"] = double(b.Objekte);
}

void BM_GrossZoom(benchmark::State& state)
{
    TGrossBrett& b = Brett(int(state.range(0)));
    for (auto _ : state) {
        b.Board->Paint();
        benchmark::DoNotOptimize(b.Board->Canvas());
    }
    Beschriften(state, b);
}

void BM_GrossQPainter(benchmark::State& state)
{
    TGrossBrett& b = Brett(int(state.range(0)));
    const std::vector<TForm> formen = Formen(*b.Board, QRect(QPoint(0, 0), Sicht));
    QImage bild(Sicht, QImage::Format_RGB32);
    for (auto _ : state) {
        Zeichne(formen, bild);
        benchmark::DoNotOptimize(bild.constBits());
    }
    Beschriften(state, b);
    state.counters["shapes"] = double(formen.size());
}

// The view filled with holes of one size in device pixels, as the largest
// zooms show them (a hole 123 pixels across, a wire end 74), drawn through
// the canvas and with a bare QPainter.
template <typename Zeichnen>
int Loecher(int d, Zeichnen zeichnen)
{
    int n = 0;
    for (int y = 2; y + d <= Sicht.height(); y += d + 4)
        for (int x = 2; x + d <= Sicht.width(); x += d + 4, ++n)
            zeichnen(QRect(x, y, d, d));
    return n;
}

void BM_GrossLoecher(benchmark::State& state)
{
    QImage bild(Sicht, QImage::Format_RGB32);
    TCanvas c(&bild, cdRaster);
    c.Pen = {clSilver, 0, psSolid, pmCopy};
    c.Brush = {RGBColor(0xEC, 0xE9, 0xD8), bsSolid, {}};
    int n = 0;
    for (auto _ : state) {
        n = Loecher(int(state.range(0)), [&c](QRect r) { c.Ellipse(r.left(), r.top(), r.right() + 1, r.bottom() + 1); });
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.counters["holes"] = n;
}

void BM_GrossLoecherQPainter(benchmark::State& state)
{
    QImage bild(Sicht, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setPen(QPen(ToQColor(clSilver), 0));
    p.setBrush(QColor(0xEC, 0xE9, 0xD8));
    int n = 0;
    for (auto _ : state) {
        n = Loecher(int(state.range(0)), [&p](QRect r) { p.drawEllipse(r); });
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.counters["holes"] = n;
}

// Points of the view in a fixed scatter.
TPoint Punkt(int i) { return {(i * 7919) % Sicht.width(), (i * 104729) % Sicht.height()}; }

// Every object from the top of the list down, as the standard mode did.
TBauteil* JedesObjekt(TPlatine& b, TPoint p)
{
    b.setzeMasstab(b.Canvas());
    for (auto it = b.BauteilListe.rbegin(); it != b.BauteilListe.rend(); ++it)
        if ((*it)->angeklickt(p, b.Canvas()))
            return it->get();
    return nullptr;
}

void BM_TrefferListe(benchmark::State& state)
{
    TGrossBrett& b = Brett(int(state.range(0)));
    int i = 0, treffer = 0;
    for (auto _ : state)
        treffer += JedesObjekt(*b.Board, Punkt(++i)) != nullptr;
    Beschriften(state, b);
    state.counters["hits"] = double(treffer) / double(i);
}

// The standard mode's hit through the board's spatial index.
void BM_Treffer(benchmark::State& state)
{
    TGrossBrett& b = Brett(int(state.range(0)));
    b.Board->setzeMasstab(b.Board->Canvas());
    int i = 0, treffer = 0;
    for (auto _ : state)
        treffer += b.Board->ObjektUnter(Punkt(++i)) != nullptr;
    Beschriften(state, b);
    state.counters["hits"] = double(treffer) / double(i);
}

// The index's own share of a hit: the objects it hands out for a point,
// before their exact tests.
void BM_TrefferKandidaten(benchmark::State& state)
{
    TGrossBrett& b = Brett(int(state.range(0)));
    b.Board->setzeMasstab(b.Board->Canvas());
    int i = 0;
    size_t kandidaten = 0;
    for (auto _ : state) {
        const TPoint p = Punkt(++i);
        kandidaten += b.Board->ObjekteInPixeln({p.X, p.Y, p.X + 1, p.Y + 1}).size();
    }
    Beschriften(state, b);
    state.counters["candidates"] = double(kandidaten) / double(i);
}

// The first hit after one wire moved by a hole, as the arrow keys move it:
// the index files that wire anew.
void BM_TrefferNachAenderung(benchmark::State& state)
{
    TGrossBrett& b = Brett(int(state.range(0)));
    b.Board->setzeMasstab(b.Board->Canvas());
    TBauteil* draht = b.Board->BauteilListe.back().get();
    int i = 0;
    for (auto _ : state) {
        draht->verschieben({i % 2 ? -R : R, 0});
        b.Board->ObjektGeaendert(draht);
        benchmark::DoNotOptimize(b.Board->ObjektUnter(Punkt(++i)));
    }
    Beschriften(state, b);
}

// Undo and redo in turn of the step just taken, each shown as the event
// loop paints; the board goes back to where it was after.
void UndoRedoMessen(benchmark::State& state, TPlatine& b)
{
    b.AllesMarkieren(false);
    QCoreApplication::processEvents();
    int schritt = 0;
    for (auto _ : state) {
        if (schritt++ % 2 == 0)
            b.Undo();
        else
            b.Redo();
        QCoreApplication::processEvents();
    }
    while (b.KannsteUndo())
        b.Undo();
    b.SetEditMode(emZoom);
}

// Undo and redo in turn of one wire moved by three holes; each shows its
// result as the event loop paints.
void BM_Undo(benchmark::State& state)
{
    TPlatine& b = *Aufbau().Board;
    b.SetEditMode(emStandard);
    b.AllesMarkieren(false);
    b.BtMarkieren(b.BauteilListe.back().get(), true, false);
    for (int i = 0; i < 3; ++i)
        b.MoveSelectedComponents(sdRechts, false);
    UndoRedoMessen(state, b);
}

// Undo and redo in turn of one step that changed components: one moved by
// three holes, one deleted, a row of twelve turned; each shows its result
// as the event loop paints.
void BM_UndoBauteile(benchmark::State& state)
{
    TPlatine& b = *Aufbau().Board;
    b.SetEditMode(emStandard);
    b.AllesMarkieren(false);
    const auto markiere = [&b](size_t von, size_t bis) {
        for (size_t i = von; i < bis; ++i)
            b.BtMarkieren(b.BauteilListe[i].get(), true, false);
    };
    switch (state.range(0)) {
    case 0:
        markiere(100, 101);
        for (int i = 0; i < 3; ++i)
            b.MoveSelectedComponents(sdRechts, false);
        state.SetLabel("moved");
        break;
    case 1:
        markiere(100, 101);
        b.OnDelete();
        state.SetLabel("deleted");
        break;
    default:
        markiere(120, 132);
        b.Drehen(1);
        state.SetLabel("12 turned");
    }
    UndoRedoMessen(state, b);
}

// The wire nearest the middle of the view, where a press on it hits it:
// square rings around the middle out to the view's edge, as components and
// strips cover the middle itself.
TBauteil* DrahtInDerMitte(TGrossBrett& g, QPoint& stelle)
{
    TPlatine& b = *g.Board;
    b.setzeMasstab(b.Canvas());
    const QRect sicht = g.Box->viewport()->rect();
    const QPoint mitte = b.mapFrom(g.Box->viewport(), sicht.center());
    for (int r = 0; r < std::max(sicht.width(), sicht.height()) / 2; r += 2)
        for (int i = -r; i <= r; i += 2)
            for (const QPoint d : {QPoint(i, -r), QPoint(i, r), QPoint(-r, i), QPoint(r, i)}) {
                const QPoint p = mitte + d;
                TBauteil* t = b.ObjektUnter({p.x(), p.y()});
                if (t && t->BauteilTyp() == btDraht) {
                    stelle = p;
                    return t;
                }
            }
    qFatal("no wire in the view");
}

// The wire in the middle of the view, alone selected in the standard mode;
// where it lies on screen.
QPoint MitteGewaehlt(TGrossBrett& g)
{
    QPoint stelle;
    TBauteil* draht = DrahtInDerMitte(g, stelle);
    g.Board->SetEditMode(emStandard);
    g.Board->AllesMarkieren(false);
    g.Board->BtMarkieren(draht, true, false);
    return stelle;
}

void Senden(TPlatine& b, QEvent::Type typ, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten)
{
    QMouseEvent e(typ, QPointF(p), QPointF(b.mapToGlobal(p)), knopf, gehalten, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &e);
}

// A wire in the middle of the view moved by a hole with the arrow keys:
// undo and redo in turn, each shown as the event loop paints.
void BM_GrossUndo(benchmark::State& state)
{
    TGrossBrett& g = Brett(int(state.range(0)));
    TPlatine& b = *g.Board;
    MitteGewaehlt(g);
    b.MoveSelectedComponents(sdRechts, false);
    UndoRedoMessen(state, b);
    Beschriften(state, g);
}

// The first move of a drag of a selected wire in the middle of the view,
// from the mouse event until its paint is done; the drop and its undo are
// not timed.
void BM_GrossErsterZug(benchmark::State& state)
{
    TGrossBrett& g = Brett(int(state.range(0)));
    TPlatine& b = *g.Board;
    const QPoint stelle = MitteGewaehlt(g);
    const TPoint a = b.BildSchirmPos({0, 0}), c = b.BildSchirmPos({2 * R, R});
    const QPoint ziel = stelle + QPoint(c.X - a.X, c.Y - a.Y);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        Senden(b, QEvent::MouseButtonPress, stelle, Qt::LeftButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        Senden(b, QEvent::MouseMove, ziel, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        state.PauseTiming();
        Senden(b, QEvent::MouseButtonRelease, ziel, Qt::LeftButton, Qt::NoButton);
        b.Undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    b.RedoListe.clear();
    b.SetEditMode(emZoom);
    Beschriften(state, g);
}

} // namespace

BENCHMARK(BM_GrossZoom)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrossQPainter)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrossLoecher)->Arg(74)->Arg(123)->Arg(256)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrossLoecherQPainter)->Arg(74)->Arg(123)->Arg(256)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrefferListe)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Treffer)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrefferNachAenderung)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrefferKandidaten)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrossUndo)->DenseRange(2, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrossErsterZug)->DenseRange(2, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoBauteile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        Bretter.clear();
        GAufbau.reset();
    });
}
