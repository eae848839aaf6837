// A full repaint of a Euro-size stripboard (100 x 160 mm) carrying 300
// components and 500 wires into a 1920 x 1080 view, against the same shapes
// drawn with a bare QPainter on a picture of that size: what the drawing
// passes, the mapping, the canvas and the objects cost on top of painting.
#include "BenchBoard.h"
#include "foundation/ColorDefs.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/Leiterbahn.h"
#include "objects/Rundteil.h"
#include "tools/mklayouts/StandardLayouts.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <variant>

namespace {

using namespace bench;

void BM_Platine(benchmark::State& state)
{
    TPlatine& b = *Aufbau().Board;
    for (auto _ : state) {
        b.Paint();
        benchmark::DoNotOptimize(b.Canvas());
    }
}

// ---- The same shapes with a bare painter ------------------------------------------

struct TScheibe {
    QRect Box;
};
struct TLinie {
    QPolygon Punkte;
};
struct TFlaeche {
    QPolygon Punkte;
};
struct TForm {
    std::variant<TScheibe, TLinie, TFlaeche> Was;
    QPen Stift;
    QBrush Pinsel;
};

// What the objects draw, in device pixels: holes as discs, strips and bodies
// as filled polygons, wires and leads as a wide line, an end disc at either
// end and a light stripe.
std::vector<TForm> Formen()
{
    TPlatine& b = *Aufbau().Board;
    b.setzeMasstab(b.Canvas());
    const GdiMapping& m = b.Canvas()->Mapping;
    auto pt = [&m](TPoint p) {
        const TPoint d = m.LPtoDP(p);
        return QPoint(d.X, d.Y);
    };
    auto pen = [&m](TColor c, int32_t breite) {
        return QPen(ToQColor(c), std::max(1, m.LengthLPtoDP(breite)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    };
    auto scheibe = [&](TPoint c, int32_t r) { return QRect(pt({c.X - r, c.Y - r}), pt({c.X + r, c.Y + r})).normalized(); };
    std::vector<TForm> formen;
    formen.push_back({TFlaeche{QPolygon(QRect(pt({0, 0}), pt({b.Breite, b.Hoehe})).normalized())},
                      pen(ColorLibBackground, 0), QBrush(ToQColor(ColorBord))});
    std::vector<TBauteil*> alle;
    for (TPlatine* p : {b.aBoard.get(), &b})
        for (auto& o : p->BauteilListe) {
            if (auto* g = dynamic_cast<TGruppe*>(o.get()))
                for (auto& glied : g->GruppenListe)
                    alle.push_back(glied.get());
            else
                alle.push_back(o.get());
        }
    for (TBauteil* o : alle) {
        auto* d = dynamic_cast<TDraht*>(o);
        auto* r = dynamic_cast<TRundteil*>(o);
        if (r) {
            formen.push_back({TScheibe{scheibe(r->M, r->Radius())}, pen(clSilver, 0), QBrush(QColor(0xEC, 0xE9, 0xD8))});
        } else if (auto* s = dynamic_cast<TLeiterbahn*>(o)) {
            QPolygon umriss;
            for (const TPoint p : s->Spline->PunktListe.Punkte())
                umriss << pt(p);
            formen.push_back({TFlaeche{umriss}, pen(ColorBordDark, 0), QBrush(ToQColor(ColorBordDark))});
        } else if (d && d->BauteilTyp() == btRect) {
            QPolygon umriss;
            for (const TPoint p : d->PunktListe.Punkte())
                umriss << pt(p);
            formen.push_back({TFlaeche{umriss}, pen(d->Stiftfarbe(), d->Stiftbreite()), QBrush(ToQColor(d->Brushfarbe()))});
        } else if (d) {
            QPolygon linie;
            for (const TPoint p : d->PunktListe.Punkte())
                linie << pt(p);
            formen.push_back({TLinie{linie}, pen(d->Stiftfarbe(), d->Stiftbreite()), Qt::NoBrush});
            for (const TPoint e : {*d->PunktListe.First(), *d->PunktListe.Last()})
                formen.push_back({TScheibe{scheibe(e, d->Stiftbreite() / 2)}, pen(clSilver, 0), QBrush(Qt::lightGray)});
            formen.push_back({TLinie{linie}, pen(clSilver, d->Stiftbreite() / 4), Qt::NoBrush});
        }
    }
    return formen;
}

void BM_QPainter(benchmark::State& state)
{
    const std::vector<TForm> formen = Formen();
    QImage bild(Sicht, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&bild);
        p.fillRect(bild.rect(), Qt::lightGray);
        for (const TForm& f : formen) {
            p.setPen(f.Stift);
            p.setBrush(f.Pinsel);
            if (const auto* s = std::get_if<TScheibe>(&f.Was))
                p.drawEllipse(s->Box);
            else if (const auto* l = std::get_if<TLinie>(&f.Was))
                p.drawPolyline(l->Punkte);
            else
                p.drawPolygon(std::get<TFlaeche>(f.Was).Punkte);
        }
        p.end();
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.counters["shapes"] = double(formen.size());
}

} // namespace

BENCHMARK(BM_Platine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        GAufbau.reset();
    });
}
