// Board painting: standard boards probed on the rendered picture from both
// sides at three zooms, the order of the drawing passes, printing with its
// switches and rulers, and the hole-grid origin.
#include "BoardViewSupport.h"
#include "PlatineTestSupport.h"

#include "board/Board.h"
#include "board/platine_Paint.h"
#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/TextLabel.h"
#include "objects/Trenner.h"
#include "tools/mklayouts/StandardLayouts.h"

#include <QtGui/QPaintEngine>
#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr TColor Lochfarbe = 0xD8E9EC;  // the light fill of a drill hole
constexpr TColor Durchsicht = 0x2F2F2F;  // what the see-through pen leaves of what lies below

const StandardLayouts::Zeile& Layout(TPlatinenTyp typ)
{
    for (const auto& z : StandardLayouts::Tabelle)
        if (z.Typ == typ)
            return z;
    throw std::logic_error("no layout");
}

// The top-left corner of the standard layout of a type (ten pitches each
// way, the rest is more of the same) as the board's layer; returns its first hole.
TPoint LegeLayout(TPlatine& b, const StandardLayouts::Zeile& z)
{
    auto made = StandardLayouts::Erzeuge(z);
    b.Breite = b.aBoard->Breite = z.Breite;
    b.Hoehe = b.aBoard->Hoehe = z.Hoehe;
    const TRect ecke{0, 0, 11 * z.Raster, 11 * z.Raster};
    TPoint erstes{INT_MAX, INT_MAX};
    for (auto& o : made->BauteilListe) {
        TRect r = o->MaxRect(), meet;
        NormalizeRect(r);
        if (!IntersectRect(meet, r, ecke))
            continue;
        if (auto* h = dynamic_cast<TBohrung*>(o.get()); h && std::pair(h->M.Y, h->M.X) < std::pair(erstes.Y, erstes.X))
            erstes = h->M;
        o->SetMarkiert(false);
        b.aBoard->BauteilListe.push_back(std::move(o));
    }
    return erstes;
}

std::unique_ptr<TDraht> Draht(TPoint a, TPoint e, int16_t breite = 100, TColor farbe = clRed)
{
    auto d = std::make_unique<TDraht>();
    d->PunktListe.Add(a);
    d->PunktListe.Add(e);
    d->SetStiftBreite(breite);
    d->SetStiftfarbe(farbe);
    return d;
}

std::unique_ptr<TTrenner> Schnitt(TPoint m, int32_t halbeBreite, int32_t halbeHoehe)
{
    auto t = std::make_unique<TTrenner>();
    t->SetTrennRect({m.X - halbeBreite, m.Y - halbeHoehe, m.X + halbeBreite, m.Y + halbeHoehe});
    return t;
}

// ---- Objects that note when the board lets them draw ----

std::vector<std::string> Protokoll;

class TZaehlDraht : public TDraht {
public:
    void Paint(TCanvas* c) override
    {
        Protokoll.push_back("draht");
        TDraht::Paint(c);
    }
    void GetLoetstellen() override
    {
        Protokoll.push_back("loet");
        TDraht::GetLoetstellen();
    }
};

class TZaehlTrenner : public TTrenner {
public:
    void Paint(TCanvas* c) override
    {
        Protokoll.push_back("trenner");
        TTrenner::Paint(c);
    }
};

class TZaehlBohrung : public TBohrung {
public:
    explicit TZaehlBohrung(std::string name) : Name(std::move(name)) {}
    void Paint(TCanvas* c) override
    {
        Protokoll.push_back(Name);
        TBohrung::Paint(c);
    }
    std::string Name;
};

int Anzahl(const std::string& was) { return int(std::count(Protokoll.begin(), Protokoll.end(), was)); }

// A board that draws its own base under its clip before anything else, as
// the board did whether or not its layer draws the same base over it.
class TGrundZuerst : public TPlatine {
public:
    void ZeichnePlatine(TCanvas* c, bool druck) override
    {
        c->SelectClipRgn(CreateRectRgn(c->Mapping.LPtoDP(ClipR())));
        ZeichneBasismaterial(c, druck);
        c->SelectClipRgn(nullptr);
        TPlatine::ZeichnePlatine(c, druck);
    }
};

// ---- A device that keeps the texts drawn on it ----

class TTextGeraet : public QPaintDevice {
public:
    QStringList Texte;
    QPaintEngine* paintEngine() const override { return &Engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 2000;
        case PdmHeight: return 1500;
        case PdmWidthMM: return 508;
        case PdmHeightMM: return 381;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 100;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    class TEngine : public QPaintEngine {
    public:
        explicit TEngine(QStringList& texte) : QPaintEngine(AllFeatures), Texte(texte) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& t) override { Texte << t.text(); }
        Type type() const override { return User; }

    private:
        QStringList& Texte;
    };
    mutable TEngine Engine{Texte};
};

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        Protokoll.clear();
        CurrentView = nullptr;
    }
    void TearDown() override
    {
        CurrentView = nullptr;
        resetGlobals();
    }
};

// The print view in force on a board and a picture mapped as the screen at zoom 1.
struct TDruck {
    explicit TDruck(TPlatine& b, TPoint offset = {0, 0}) : Board(b)
    {
        b.Ansicht = &b.PrintAnsicht[0];
        CurrentView = b.Ansicht;
        b.ooffset = offset;
        b.SetZoom(1);
    }
    ~TDruck()
    {
        Board.Ansicht = &Board.Bildschirmansicht;
        CurrentView = nullptr;
    }
    TDruck(const TDruck&) = delete;
    TDruck& operator=(const TDruck&) = delete;
    void Drucke(QPaintDevice& geraet)
    {
        TCanvas c(&geraet, cdPrinter);
        Board.setzeMasstab(&c);
        Board.DruckePlatine(&c);
    }
    TPlatine& Board;
};

} // namespace

// Stripboards and a perfboard from the standard layouts, with a cut, a wire
// and a text of the user, seen from either side at three zooms: every probe
// lies where the mapping puts the board point.
TEST_F(PaintTest, StandardBoardsLandOnTheirPixels)
{
    const TPlatinenTyp typen[] = {pt_Streifen254, pt_augen254, pt_Streifen508};
    for (const TPlatinenTyp typ : typen) {
        const auto& z = Layout(typ);
        const bool streifen = z.Art == StandardLayouts::Kupfer::Streifen;
        TBoardView v({1100, 800}, {1200, 900});  // the whole board at zoom 1
        ASSERT_TRUE(v.Exposed);
        TPlatine& b = *v.Board;
        const TPoint o = LegeLayout(b, z);
        const int32_t r = z.Raster;
        auto loch = [&](int i, int j) { return TPoint{o.X + i * r, o.Y + j * r}; };
        const TPoint schnitt = loch(3, 2);
        if (streifen)
            Lege(b, Schnitt(schnitt, r * 4 / 10, r * 3 / 10 + 20));
        Lege(b, Draht(loch(1, 4), loch(5, 4)));

        for (const double zoom : {1.0, 3.0, 10.0}) {
            for (const bool loetSeite : {false, true}) {
                SCOPED_TRACE(std::string(z.Name) + (loetSeite ? ", solder side, zoom " : ", component side, zoom ")
                             + std::to_string(zoom));
                b.Bildschirmansicht.pa_LoetSeite = loetSeite;
                b.SetZoom(zoom);
                const TColor kupfer = loetSeite ? ColorCopper : ColorBordDark;
                const TColor streifenOderGrund = streifen ? kupfer : ColorBord;
                const TPoint h = loch(6, 6);
                const int32_t auge = Round(r * 0.35 * 0.75);  // on the ring of a pad
                struct Probe {
                    const char* was;
                    TPoint wo;
                    TColor farbe;
                };
                std::vector<Probe> proben{
                    {"hole", h, Lochfarbe},
                    {"substrate", {h.X + r / 2, h.Y + r / 2}, ColorBord},
                    {streifen ? "strip" : "pad", streifen ? TPoint{h.X + r / 2, h.Y} : TPoint{h.X + auge, h.Y}, kupfer},
                    {"wire", {loch(2, 4).X + r / 2, loch(2, 4).Y + 35},
                     loetSeite ? (streifenOderGrund & Durchsicht) : clRed},
                };
                if (streifen)
                    proben.push_back({"cut", {schnitt.X + r * 3 / 10, schnitt.Y}, ColorBordLight});
                v.Show(loch(4, 4));
                b.Paint();
                for (const auto& p : proben) {
                    if (v.At(p.wo) == TColor(-1)) {  // out of view: scroll there
                        v.Show(p.wo);
                        b.Paint();
                    }
                    EXPECT_EQ(v.At(p.wo), p.farbe) << p.was;
                }
                // Turned over: where the component side shows the cut, the
                // solder side shows something else.
                if (streifen && zoom == 1.0) {
                    const TPoint probe{schnitt.X + r * 3 / 10, schnitt.Y};
                    b.Bildschirmansicht.pa_LoetSeite = !loetSeite;
                    const TPoint andere = b.BildSchirmPos(probe);
                    b.Bildschirmansicht.pa_LoetSeite = loetSeite;
                    ASSERT_TRUE(v.Picture().valid(andere.X, andere.Y));
                    EXPECT_NE(FromQColor(v.Picture().pixelColor(andere.X, andere.Y)), ColorBordLight);
                }
            }
        }
        // What the screen shows is the picture.
        b.repaint();
        const QImage schirm = v.Box->viewport()->grab().toImage();
        for (const QPoint q : {QPoint(5, 5), QPoint(200, 150), QPoint(390, 290)})
            EXPECT_EQ(schirm.pixel(q), v.Picture().pixel(q)) << q.x() << "," << q.y();
    }
}

TEST_F(PaintTest, TextReadsFromEitherSide)
{
    for (const bool loetSeite : {false, true}) {
        TBoardView v;
        TPlatine& b = *v.Board;
        b.Bildschirmansicht.pa_LoetSeite = loetSeite;
        b.SetZoom(1);
        auto l = std::make_unique<TTextLabel>();
        l->DefinitionString = QStringLiteral("L");
        l->TextPunkt.fill({3000, 3000});
        l->fTextHoehe = 1500;
        l->SetStiftfarbe(clBlack);
        l->SetFuellenFlag(false);
        l->setLoetSeite(loetSeite);
        TTextLabel* label = Lege(b, std::move(l));
        b.Paint();
        TRect rahmen = b.Canvas()->Mapping.LPtoDP(label->MaxRect());
        NormalizeRect(rahmen);
        const QImage& bild = v.Picture();
        auto tinte = [&](int x, int y) { return qGray(bild.pixel(x, y)) < 100; };
        QRect ink;
        for (int y = rahmen.Top; y < rahmen.Bottom; ++y)
            for (int x = rahmen.Left; x < rahmen.Right; ++x)
                if (tinte(x, y))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_GT(ink.height(), 40) << loetSeite;
        // Upright and not mirrored: the stem runs down the left, the foot
        // along the bottom to the right, the top right stays empty.
        EXPECT_TRUE(tinte(ink.left() + 2, ink.top() + 2)) << loetSeite;
        EXPECT_TRUE(tinte(ink.left() + 2, ink.bottom() - 2)) << loetSeite;
        EXPECT_TRUE(tinte(ink.right() - 2, ink.bottom() - 2)) << loetSeite;
        EXPECT_FALSE(tinte(ink.right() - 2, ink.top() + 2)) << loetSeite;
    }
}

// Solder points lie under the cuts seen from the solder side and are not
// drawn from the component side.
TEST_F(PaintTest, CutsAndSolderPointsInTheOrderOfTheSide)
{
    const struct {
        bool loetSeite, umriss;
        std::vector<std::string> folge;
    } rows[] = {
        {false, false, {"trenner"}},
        {true, false, {"loet", "trenner"}},
        {false, true, {"trenner", "loet"}},
        {true, true, {"trenner", "loet"}},
    };
    for (const auto& row : rows) {
        TBoardView v;
        TPlatine& b = *v.Board;
        b.Bildschirmansicht.pa_LoetSeite = row.loetSeite;
        b.Bildschirmansicht.pa_Durchscheinen = false;
        Lege(b, std::make_unique<TZaehlTrenner>())->SetTrennRect({900, 900, 1100, 1100});
        auto d = std::make_unique<TZaehlDraht>();
        d->PunktListe.Add({1000, 1000});
        d->PunktListe.Add({2000, 1000});
        Lege(b, std::move(d));
        b.SetUmrissModus(row.umriss);
        v.Show({1000, 1000});
        b.Paint();
        std::vector<std::string> folge;
        for (const std::string& s : Protokoll)
            if (s != "draht")
                folge.push_back(s);
        EXPECT_EQ(folge, row.folge) << row.loetSeite << row.umriss;
        EXPECT_EQ(Protokoll.back(), "draht") << "objects come after cuts and solder points";
        // The substrate: white in outline mode.
        EXPECT_EQ(v.At({1500, 1600}), row.umriss ? clWhite : ColorBord);
        Protokoll.clear();
    }
}

TEST_F(PaintTest, ShowThroughDrawsEveryObjectTwice)
{
    for (const bool durch : {true, false}) {
        TBoardView v;
        TPlatine& b = *v.Board;
        b.Bildschirmansicht.pa_Durchscheinen = durch;
        auto d = std::make_unique<TZaehlDraht>();
        d->PunktListe.Add({1000, 1000});
        d->PunktListe.Add({2000, 1000});
        Lege(b, std::move(d));
        b.Paint();
        EXPECT_EQ(Anzahl("draht"), durch ? 2 : 1);
        EXPECT_EQ(CurrentView, b.Ansicht);
        EXPECT_EQ(b.Bildschirmansicht.pa_Durchscheinen, durch) << "the switch is put back";
        EXPECT_EQ(b.Canvas()->Kontext, nullptr) << "the colours and the board clip go with the drawing";
        Protokoll.clear();
    }
}

TEST_F(PaintTest, OnlyObjectsInTheRepaintedAreaAreDrawn)
{
    TBoardView v;
    ASSERT_TRUE(v.Exposed);
    TPlatine& b = *v.Board;
    b.Bildschirmansicht.pa_Durchscheinen = false;
    auto d = std::make_unique<TZaehlDraht>();
    d->PunktListe.Add({1000, 1000});
    d->PunktListe.Add({2000, 1000});
    Lege(b, std::move(d));
    b.repaint(QRect(500, 400, 20, 20));
    EXPECT_EQ(Anzahl("draht"), 0);
    const TPoint mitte = b.BildSchirmPos({1500, 1000});
    b.repaint(QRect(mitte.X - 5, mitte.Y - 5, 10, 10));
    EXPECT_EQ(Anzahl("draht"), 1);
}

// Where the layer draws the same base over the board's, the board leaves its
// own out: the picture stays as it was, pixel for pixel, from either side, in
// outline mode, at any zoom, and with a layer smaller than the board.
TEST_F(PaintTest, TheBoardsBaseUnderAnEqualLayerIsLeftOut)
{
    for (const bool kleiner : {false, true}) {
        TBoardView neu({700, 500}, {800, 600});
        TBoardView alt({700, 500}, {800, 600}, new TGrundZuerst);
        ASSERT_TRUE(neu.Exposed && alt.Exposed);
        TPoint mitte;
        for (TBoardView* v : {&neu, &alt}) {
            TPlatine& b = *v->Board;
            const TPoint o = LegeLayout(b, Layout(pt_Streifen254));
            mitte = {o.X + 5 * 254, o.Y + 5 * 254};
            Lege(b, Draht(o, mitte));
            if (kleiner)
                b.aBoard->Breite = b.Breite - 700;
        }
        for (const bool umriss : {false, true})
            for (const bool loetSeite : {false, true})
                for (const double zoom : {0.5, 3.0, 10.0}) {
                    SCOPED_TRACE((kleiner ? "smaller layer" : "equal layer") + std::string(umriss ? ", outline" : "")
                                 + (loetSeite ? ", solder side" : "") + ", zoom " + std::to_string(zoom));
                    for (TBoardView* v : {&neu, &alt}) {
                        TPlatine& b = *v->Board;
                        b.SetUmrissModus(umriss);
                        b.Bildschirmansicht.pa_LoetSeite = loetSeite;
                        b.SetZoom(zoom);
                        v->Show({b.Breite, mitte.Y});
                        b.Paint();
                    }
                    EXPECT_EQ(neu.Picture(), alt.Picture());
                }
    }
}

// The layer's holes are drawn once, in the board's hole pass, whatever the
// layer's own hole switch; the switch keeps its value.
TEST_F(PaintTest, LayerHolesAreDrawnOnceWithTheBoards)
{
    for (const bool schalter : {true, false}) {
        TBoardView v;
        TPlatine& b = *v.Board;
        b.aBoard->Ansicht->po_Bohrungen = schalter;
        auto h = std::make_unique<TZaehlBohrung>("layer");
        h->M = {1000, 1000};
        h->SetMarkiert(false);
        b.aBoard->BauteilListe.push_back(std::move(h));
        auto eigene = std::make_unique<TZaehlBohrung>("board");
        eigene->M = {2000, 1000};
        Lege(b, std::move(eigene));
        b.Paint();
        EXPECT_EQ(Protokoll, (std::vector<std::string>{"layer", "board"}));
        EXPECT_EQ(b.aBoard->Ansicht->po_Bohrungen, schalter);
        Protokoll.clear();
    }
}

TEST_F(PaintTest, LayerObjectsDrawAsCopper)
{
    TBoardView v;
    TPlatine& b = *v.Board;
    auto d = Draht({1000, 1000}, {3000, 1000}, 100, clRed);
    d->SetKupferFlag(false);
    d->SetMarkiert(false);
    TDraht* roh = d.get();
    b.aBoard->BauteilListe.push_back(std::move(d));
    b.Paint();
    EXPECT_TRUE(roh->KupferFlag());
    EXPECT_EQ(v.At({2000, 1000}), ColorBordDark);
}

// What an editing mode draws straight into the picture stays until the
// board is updated there.
TEST_F(PaintTest, FeedbackIsShownAsDrawn)
{
    TBoardView v;
    ASSERT_TRUE(v.Exposed);
    TPlatine& b = *v.Board;
    b.repaint();
    TCanvas* c = b.Canvas();
    b.setzeMasstab(c);
    c->Pen = {clRed, 0, psSolid, pmCopy};
    c->Brush = {clRed, bsSolid, {}};
    c->Rectangle(1000, 1000, 2000, 2000);
    const TPoint a = b.BildSchirmPos({1000, 1000}), e = b.BildSchirmPos({2000, 2000});
    const QRect r(a.X, a.Y, e.X - a.X, e.Y - a.Y);
    BildZeigen(b, r);
    const QImage schirm = v.Box->viewport()->grab(r).toImage();
    EXPECT_EQ(FromQColor(schirm.pixelColor(r.width() / 2, r.height() / 2)), clRed);
    EXPECT_EQ(v.At({1500, 1500}), clRed);
    b.repaint(r);
    EXPECT_EQ(v.At({1500, 1500}), ColorBord);
}

TEST_F(PaintTest, ClipOnAndOffCoversTheBoard)
{
    TPlatine b;
    b.RasterOffset = {254, 127};
    b.ooffset = {10, 20};
    b.ClipEin();
    ASSERT_TRUE(b.Canvas()->HasClipRgn());
    const TPoint a = b.BildSchirmPos(b.ClipR().TopLeft()), e = b.BildSchirmPos(b.ClipR().BottomRight());
    EXPECT_EQ(b.Canvas()->ClipRgn(), QRegion(a.X, a.Y, e.X - a.X, e.Y - a.Y));
    b.ClipAus();
    EXPECT_FALSE(b.Canvas()->HasClipRgn());
}

// The layer's copper only with its switch, the substrate only when asked,
// the black outline always.
TEST_F(PaintTest, PrintFollowsItsSwitches)
{
    const struct {
        bool hintergrund, leiterbahnen;
    } rows[] = {{false, true}, {true, true}, {true, false}};
    for (const auto& row : rows) {
        TPlatine b;
        auto d = Draht({1000, 1000}, {3000, 1000});
        d->SetMarkiert(false);
        b.aBoard->BauteilListe.push_back(std::move(d));
        TDruck druck(b, {-20, -20});
        b.Ansicht->po_Hintergrund = row.hintergrund;
        b.Ansicht->po_Leiterbahnen = row.leiterbahnen;
        QImage bild(700, 460, QImage::Format_RGB32);
        bild.fill(Qt::white);
        druck.Drucke(bild);
        auto at = [&](TPoint p) {
            const TPoint d = b.BildSchirmPos(p);
            return FromQColor(bild.pixelColor(d.X, d.Y));
        };
        const TColor grund = row.hintergrund ? ColorBord : clWhite;
        EXPECT_EQ(at({8000, 5000}), grund);
        EXPECT_EQ(at({2000, 1000}), row.leiterbahnen ? ColorBordDark : grund);
        EXPECT_EQ(b.aBoard->Ansicht->po_Leiterbahnen, row.leiterbahnen) << "the layer takes the print switches";
        EXPECT_EQ(at({0, 5000}), clBlack) << "left edge";
        EXPECT_EQ(at({8000, 0}), clBlack) << "top edge";
        EXPECT_EQ(b.Canvas()->Kontext, nullptr) << "the board clip goes with the drawing";
    }
}

TEST_F(PaintTest, PrintedRulersLabelEveryTenthTick)
{
    const struct {
        TLaengenmass einheit;
        QStringList oben, links;
        QString kopf;
    } rows[] = {
        {lmMM,
         {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120", "130", "140", "150", "160"},
         {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"},
         "[mm]"},
        {lmInch, {"0", "1", "2", "3", "4", "5", "6"}, {"0", "1", "2", "3"}, "[inch]"},
        {lmGrid, {"0", "10", "20", "30", "40", "50", "60"}, {"0", "10", "20", "30"}, "[N]"},
    };
    for (const auto& row : rows) {
        for (const bool loetSeite : {false, true}) {
            TPlatine b;
            TDruck druck(b, {-100, -100});
            b.Ansicht->po_Einheit = row.einheit;
            b.Ansicht->pa_LoetSeite = loetSeite;
            TTextGeraet geraet;
            druck.Drucke(geraet);
            EXPECT_EQ(geraet.Texte, row.oben + row.links + QStringList{row.kopf}) << row.kopf.toStdString();
        }
    }
    TPlatine b;
    TDruck druck(b, {-100, -100});
    b.Ansicht->po_Lineale = false;
    TTextGeraet geraet;
    druck.Drucke(geraet);
    EXPECT_TRUE(geraet.Texte.isEmpty());
}

// A grid pitch no drawing can use, as a damaged file may carry it.
TEST_F(PaintTest, PrintedRulersWithoutAUsablePitchAreLeftOut)
{
    for (const Extended pitch : {Extended(0), Extended(1e-6), std::numeric_limits<Extended>::quiet_NaN()}) {
        TPlatine b;
        b.Rastermass = pitch;
        TDruck druck(b, {-100, -100});
        b.Ansicht->po_Einheit = lmGrid;
        TTextGeraet geraet;
        druck.Drucke(geraet);
        EXPECT_TRUE(geraet.Texte.isEmpty()) << double(pitch);
    }
}

// About six pixels at any zoom: a blue disc on an inverted cross.
TEST_F(PaintTest, OriginMarkerLooksTheSameAtEveryZoom)
{
    TBoardView v;
    TPlatine& b = *v.Board;
    b.LochUrsprung = {2000, 2000};
    for (const double zoom : {1.0, 3.0, 10.0}) {
        b.SetZoom(zoom);
        v.Show(b.LochUrsprung);
        b.Paint();
        const TPoint m = b.BildSchirmPos(b.LochUrsprung);
        auto at = [&](int dx, int dy) { return FromQColor(v.Picture().pixelColor(m.X + dx, m.Y + dy)); };
        EXPECT_EQ(at(0, 0), clBlue) << zoom;
        EXPECT_EQ(at(2, 2), clBlue) << zoom;
        EXPECT_EQ(at(6, 6), ColorBord) << zoom;
        EXPECT_EQ(at(0, 12), ColorBord ^ 0xFFFFFF) << zoom;
        EXPECT_EQ(at(12, 0), ColorBord ^ 0xFFFFFF) << zoom;
        EXPECT_EQ(at(0, 24), ColorBord) << zoom;
    }
}

// A Euro stripboard at the zoom that fits it into the window, seen from
// either side: every hole is the same disc, symmetric about both axes,
// however its centre falls between pixels.
TEST_F(PaintTest, EveryHoleOfAFittedStripboardIsTheSameRoundDisc)
{
    const auto& z = Layout(pt_Streifen254);
    TBoardView v({1000, 700}, {1000, 700});
    ASSERT_TRUE(v.Exposed);
    TPlatine& b = *v.Board;
    const TPoint o = LegeLayout(b, z);
    for (const bool loetSeite : {false, true}) {
        b.Bildschirmansicht.pa_LoetSeite = loetSeite;
        b.ZoomAll();
        b.Paint();
        const int d = Round(Extended(100) * 16 / Round(254 / Extended(b.Zoom())));  // a 1 mm hole
        ASSERT_GE(d, 4);
        // The hole's pixels (its light fill and silver rim) around a centre.
        auto loch = [&](TPoint m) {
            const TPoint p = b.BildSchirmPos(m);
            QImage maske(2 * d + 1, 2 * d + 1, QImage::Format_RGB32);
            QRect u;
            for (int y = -d; y <= d; ++y)
                for (int x = -d; x <= d; ++x) {
                    const TColor c = FromQColor(v.Picture().pixelColor(p.X + x, p.Y + y));
                    const bool teil = c == Lochfarbe || c == clSilver;
                    maske.setPixel(x + d, y + d, teil ? ToQColor(c).rgb() : 0);
                    if (teil)
                        u |= QRect(x + d, y + d, 1, 1);
                }
            return maske.copy(u);
        };
        const QImage erstes = loch({o.X + 5 * z.Raster, o.Y + 5 * z.Raster});
        EXPECT_EQ(erstes.size(), QSize(d, d)) << loetSeite;
        EXPECT_TRUE(erstes == erstes.mirrored(true, false)) << loetSeite;
        EXPECT_TRUE(erstes == erstes.mirrored(false, true)) << loetSeite;
        // The first hole lies under the cross of the hole-grid origin.
        for (int j = 0; j < 10; ++j)
            for (int i = j == 0 ? 1 : 0; i < 10; ++i)
                EXPECT_TRUE(loch({o.X + i * z.Raster, o.Y + j * z.Raster}) == erstes)
                    << "hole " << i << "," << j << (loetSeite ? " solder side" : " component side");
    }
}
