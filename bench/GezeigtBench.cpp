// The editor's main window showing a board with its nets, driven through
// mouse events on the board in its scroll box: each interaction from its
// event until its paint is done, on the Euro-size bench board and on the
// 500 x 500 mm and 1000 x 1000 mm ones, net markers on every Euro-size part,
// all at the zoom that fits the Euro board into the view, scrolled to the
// middle. Median and 95th percentile of the rounds as counters (ms).
#include "BenchEditor.h"
#include "BenchGross.h"
#include "board/PlatineScrollbox.h"
#include "objects/Gruppe.h"

#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

namespace {

using namespace bench;

struct TGezeigt {
    explicit TGezeigt(int nr) : Nr(nr)
    {
        TPlatine& b = B();
        b.aBoard->BauteilListe.clear();
        Objekte = Belegen(b, Groessen[size_t(nr)]);
        AlleMarkieren(b);
        b.ObjekteGeaendert();
        b.SetZoom(std::min(Sicht.width() * 15.0 / Groessen[1].Breite, Sicht.height() * 15.0 / Groessen[1].Hoehe));
        Editor.Form.PlatineChange(&b);
        QCoreApplication::processEvents();
        QScrollBar* h = Editor.Form.PlatineScrollbox->horizontalScrollBar();
        QScrollBar* v = Editor.Form.PlatineScrollbox->verticalScrollBar();
        // As the user drags the bars' thumbs.
        h->setSliderPosition((h->maximum() + h->minimum()) / 2);
        v->setSliderPosition((v->maximum() + v->minimum()) / 2);
        QCoreApplication::processEvents();
        Editor.Form.AnsichtPotentiale(true);
        QCoreApplication::processEvents();
        const auto mitte = [](const QScrollBar* s) { return s->value() == (s->maximum() + s->minimum()) / 2; };
        if (b.ooffset != TPoint{h->value(), v->value()} || !mitte(h) || !mitte(v))
            qFatal("the view is not scrolled to the middle of the board");
        Modus(emStandard);
        Suchen();
        if (!Frei || !Bauteil)
            qFatal("no bare hole or component near the middle of the view");
    }
    TPlatine& B() { return *Editor.Form.Platine; }

    void Modus(TEditMode m)
    {
        B().SetEditMode(m);
        B().AltEditMode = m;
        QCoreApplication::processEvents();
    }

    void Senden(QEvent::Type typ, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten)
    {
        bench::Senden(B(), typ, p, knopf, gehalten);
    }
    void Klicken(QPoint p) { bench::Klicken(B(), p); }
    QPoint Pixel(TPoint p) { return bench::Pixel(B(), p); }

    // Near the middle of the view: a hole under no object, and a component.
    void Suchen()
    {
        TPlatine& b = B();
        b.setzeMasstab(b.Canvas());
        const TRect sicht = b.SichtbarerBereich();
        const TPoint mitte = b.PlatinenPos({(sicht.Left + sicht.Right) / 2 + b.ooffset.X, (sicht.Top + sicht.Bottom) / 2 + b.ooffset.Y});
        // The nearest hole: rows lie half a pitch off the board's multiples of R.
        const TPoint erstes = Loch(0, 0);
        Mitte = Loch((mitte.X - erstes.X + R / 2) / R, (mitte.Y - erstes.Y + R / 2) / R);
        for (int r = 0; r < 20 && !(Frei && Bauteil); ++r)
            for (int i = -r; i <= r; ++i)
                for (int j = -r; j <= r; ++j) {
                    const QPoint p = Pixel({Mitte.X + i * R, Mitte.Y + j * R});
                    const QPoint q = Pixel({Mitte.X + i * R + R / 2, Mitte.Y + j * R});
                    TBauteil* o = b.ObjektUnter({p.x(), p.y()});
                    if (!o && !b.ObjektUnter({q.x(), q.y()}) && !Frei)
                        Frei = p;
                    if (auto* g = AsGruppe(b.ObjektUnter({q.x(), q.y()})); g && g->istBauteil && !Bauteil)
                        Bauteil = q;
                }
    }

    TEditor Editor;
    const int Nr;
    size_t Objekte = 0;
    TPoint Mitte;
    std::optional<QPoint> Frei, Bauteil;
};

std::unique_ptr<TGezeigt> GBrett;

TGezeigt& Brett(int nr)
{
    if (!GBrett || GBrett->Nr != nr) {
        GBrett.reset();
        GBrett = std::make_unique<TGezeigt>(nr);
    }
    return *GBrett;
}

// The rounds' times: each what schritt took until the paint it asked for.
class TRunden {
public:
    explicit TRunden(benchmark::State& s) : State(s) {}
    template <typename F>
    void Messen(F schritt)
    {
        const auto start = std::chrono::steady_clock::now();
        schritt();
        QCoreApplication::processEvents();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
        State.SetIterationTime(d.count());
        Zeiten.push_back(d.count() * 1000);
    }
    ~TRunden()
    {
        if (Zeiten.empty())
            return;
        std::sort(Zeiten.begin(), Zeiten.end());
        State.counters["median ms"] = Zeiten[Zeiten.size() / 2];
        State.counters["p95 ms"] = Zeiten[std::min(Zeiten.size() - 1, Zeiten.size() * 95 / 100)];
        const TGezeigt& b = *GBrett;
        State.counters["objects"] = double(b.Objekte);
        State.SetLabel(std::to_string(Groessen[size_t(b.Nr)].Breite / 100) + " mm wide");
    }

private:
    benchmark::State& State;
    std::vector<double> Zeiten;
};

void BM_Neuzeichnen(benchmark::State& state)
{
    TGezeigt& g = Brett(int(state.range(0)));
    TRunden runden(state);
    for (auto _ : state)
        runden.Messen([&] { g.B().Neuzeichnen(); });
}

// A wire of two clicks from a hole near the middle; the measured one is
// ended by gemessen; the wire goes again after.
void Draht(TGezeigt& g, int i, const std::function<void(std::function<void()>)>& zweiterKlick)
{
    const TPoint von{g.Mitte.X + (i % 5) * R, g.Mitte.Y + (i % 3) * R};
    const TPoint bis{von.X + 3 * R, von.Y + (1 + i % 4) * R};
    g.Klicken(g.Pixel(von));
    g.Senden(QEvent::MouseMove, g.Pixel(bis), Qt::NoButton, Qt::NoButton);
    QCoreApplication::processEvents();
    zweiterKlick([&] { g.Klicken(g.Pixel(bis)); });
}

void BM_DrahtLetzterKlick(benchmark::State& state)
{
    TGezeigt& g = Brett(int(state.range(0)));
    g.Modus(emDraht);
    TRunden runden(state);
    int i = 0;
    for (auto _ : state) {
        Draht(g, i++, [&](std::function<void()> klick) { runden.Messen(klick); });
        g.B().deleteBauteil(g.B().BauteilListe.back().get());
        g.B().SetzePotentiale();
        QCoreApplication::processEvents();
    }
    g.Modus(emStandard);
}

void Abwaehlen(TGezeigt& g)
{
    g.B().AllesMarkieren(false);
    QCoreApplication::processEvents();
}

void BM_BauteilWaehlen(benchmark::State& state)
{
    TGezeigt& g = Brett(int(state.range(0)));
    TRunden runden(state);
    for (auto _ : state) {
        Abwaehlen(g);
        runden.Messen([&] { g.Klicken(*g.Bauteil); });
    }
    Abwaehlen(g);
}

void BM_KlickLeer(benchmark::State& state)
{
    TGezeigt& g = Brett(int(state.range(0)));
    TRunden runden(state);
    for (auto _ : state)
        runden.Messen([&] { g.Klicken(*g.Frei); });
}

// The first move of a drag, one hole to the right; the drag is undone after.
void BM_ZiehenEinLoch(benchmark::State& state)
{
    TGezeigt& g = Brett(int(state.range(0)));
    const QPoint von = *g.Bauteil;
    const TPoint p = g.B().PlatinenPos({von.x() + g.B().ooffset.X, von.y() + g.B().ooffset.Y});
    const QPoint nach = g.Pixel({p.X + R, p.Y});
    TRunden runden(state);
    for (auto _ : state) {
        Abwaehlen(g);
        g.Senden(QEvent::MouseButtonPress, von, Qt::LeftButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        runden.Messen([&] { g.Senden(QEvent::MouseMove, nach, Qt::NoButton, Qt::LeftButton); });
        g.Senden(QEvent::MouseButtonRelease, nach, Qt::LeftButton, Qt::NoButton);
        g.B().Undo();
        QCoreApplication::processEvents();
    }
    Abwaehlen(g);
}

// A wire drawn, the undo button clicked, then a click on the bare board:
// one of the two is measured.
void UndoUndKlick(benchmark::State& state, bool klickGemessen)
{
    TGezeigt& g = Brett(int(state.range(0)));
    auto* knopf = g.Editor.Form.Element(Elem::UndoBtn);
    TRunden runden(state);
    int i = 0;
    for (auto _ : state) {
        g.Modus(emDraht);
        Draht(g, i++, [](std::function<void()> klick) {
            klick();
            QCoreApplication::processEvents();
        });
        g.Modus(emStandard);
        const auto undo = [knopf] { knopf->click(); };
        const auto klick = [&g] { g.Klicken(*g.Frei); };
        if (klickGemessen) {
            undo();
            QCoreApplication::processEvents();
            runden.Messen(klick);
        } else {
            runden.Messen(undo);
            klick();
            QCoreApplication::processEvents();
        }
    }
}

void BM_DrahtUndo(benchmark::State& state) { UndoUndKlick(state, false); }
void BM_KlickNachUndo(benchmark::State& state) { UndoUndKlick(state, true); }

// The continuity test: clicks on holes of two strips in turn.
void BM_Durchgang(benchmark::State& state)
{
    TGezeigt& g = Brett(int(state.range(0)));
    const QPoint p = *g.Frei;
    const TPoint loch = g.B().PlatinenPos({p.x() + g.B().ooffset.X, p.y() + g.B().ooffset.Y});
    const QPoint strips[] = {p, g.Pixel({loch.X, loch.Y + R})};
    g.Modus(emTesten);
    TRunden runden(state);
    int i = 0;
    for (auto _ : state)
        runden.Messen([&] { g.Klicken(strips[i++ % 2]); });
    g.Modus(emStandard);
}

constexpr int Runden = 20;

} // namespace

// Size by size, so each board is built once.
int main(int argc, char** argv)
{
    const std::pair<const char*, void (*)(benchmark::State&)> interaktionen[] = {
        {"BM_Neuzeichnen", BM_Neuzeichnen},     {"BM_DrahtLetzterKlick", BM_DrahtLetzterKlick},
        {"BM_BauteilWaehlen", BM_BauteilWaehlen}, {"BM_KlickLeer", BM_KlickLeer},
        {"BM_ZiehenEinLoch", BM_ZiehenEinLoch}, {"BM_DrahtUndo", BM_DrahtUndo},
        {"BM_KlickNachUndo", BM_KlickNachUndo}, {"BM_Durchgang", BM_Durchgang}};
    for (const int nr : {1, 3, 4})
        for (const auto& [name, f] : interaktionen)
            benchmark::RegisterBenchmark(name, f)->Arg(nr)->Iterations(Runden)->UseManualTime()->Unit(benchmark::kMillisecond);
    TOrdner ordner;
    const TBildschirm bildschirm;
    return bench::LaufeBenchmarks(argc, argv, [] { GBrett.reset(); });
}
