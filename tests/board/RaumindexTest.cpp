// The spatial index changes speed, not results: seeded random boards drawn
// with and without it, pixel for pixel, at several zooms, sides and scroll
// positions, whole and in parts; the standard mode's hit at random points;
// both again after each kind of change; and clicks and single moves
// keeping the index.
#include "board/BoardViewSupport.h"
#include "board/PlatineTestSupport.h"

#include "board/Raumindex.h"
#include "board/XSizer.h"
#include "objects/Bohrung.h"
#include "objects/Filer.h"
#include "objects/Zeichenkontext.h"
#include "tools/mklayouts/StandardLayouts.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QRegion>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <optional>
#include <random>

namespace {

// Switches the index off for a scope: every question gets the whole list.
class TOhneIndex {
public:
    // Sets a process-wide static flag, so every TRaumIndex asked while the guard lives answers
    // with the whole list, including the board's own index.
    TOhneIndex() { TRaumIndex::Aus = true; }
    // Clears the flag rather than restoring its earlier value, so an inner guard ending would
    // switch the index back on under an outer one; guards are therefore used one at a time.
    ~TOhneIndex() { TRaumIndex::Aus = false; }
    // Copying is deleted so that each guard that switched the index off clears the flag exactly
    // once.
    TOhneIndex(const TOhneIndex&) = delete;
    TOhneIndex& operator=(const TOhneIndex&) = delete;
};

// Builds a wire-like object of any type from its points, with every connection slot set to {-1,
// -1} until the count the type asks for is reached; only rectangles and polygons are filled, all
// with the same brush colour.
std::unique_ptr<TDraht> Draht(TBauteilTyp typ, std::vector<TPoint> punkte, int16_t breite, TColor farbe)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = typ;
    for (const TPoint p : punkte)
        d->PunktListe.Add(p);
    while (d->AnschlussListe.Count() < d->AnschlussCount())
        d->AnschlussListe.Add({-1, -1});
    d->SetStiftBreite(breite);
    d->SetStiftfarbe(farbe);
    d->SetBrushfarbe(0x3070C0);
    d->SetFuellenFlag(typ == btRect || typ == btPolygon);
    return d;
}

// Fixture giving each test its own view with a board; the helpers compare the board's drawing and
// hit testing with the index on and off.
class RaumindexTest : public BoardState {
protected:
    // Board size in board units; it sets the layout's size and the range that random points are
    // drawn from.
    static constexpr int32_t Breite = 6000, Hoehe = 4000;

    void SetUp() override
    {
        BoardState::SetUp();
        // Read from the board of the view just made, so it refers to that view's board.
        View = std::make_unique<TBoardView>(QSize(500, 400), QSize(600, 500));
        CurrentView = B().Ansicht;
    }
    void TearDown() override
    {
        // Clears the flag whatever a test left behind, so the next test starts with the index on.
        TRaumIndex::Aus = false;
        // The view, which B() reaches the board through, goes before the base fixture's teardown.
        View.reset();
        BoardState::TearDown();
    }
    TPlatine& B() { return *View->Board; }

    // A stripboard layer and objects of every class, components, wires,
    // shapes and cuts at random places, some on the solder side.
    void Bestuecke(unsigned seed)
    {
        // Seeded, so a seed gives the same board on every run, and both sides of each comparison
        // see the same objects.
        std::mt19937 zufall(seed);
        const auto zahl = [&](int32_t von, int32_t bis) { return std::uniform_int_distribution<int32_t>(von, bis)(zufall); };
        // Points may lie up to 300 units beyond each edge, so some objects reach off the board.
        const auto punkt = [&] { return TPoint{zahl(-300, Breite + 300), zahl(-300, Hoehe + 300)}; };
        TPlatine& b = B();
        // A copy of the stripboard row, resized to the fixture's board before the layout is made;
        // its objects are moved into the layer aBoard, not into the board's own list.
        StandardLayouts::Zeile z = StandardLayouts::Tabelle[pt_Streifen254];
        z.Breite = Breite;
        z.Hoehe = Hoehe;
        const auto layout = StandardLayouts::Erzeuge(z);
        for (auto& o : layout->BauteilListe)
            Lege(*b.aBoard, std::move(o));
        // Board and layer get the same size.
        b.Breite = b.aBoard->Breite = Breite;
        b.Hoehe = b.aBoard->Hoehe = Hoehe;
        const QStringList klassen = RegisteredClasses();
        // Six kinds, chosen with equal odds: a registered class by name, a component group (a 600
        // by 150 outlined body with two 254 long leads), a three-point wire of random width and
        // colour that may be smoothed, a filled rectangle or triangle-like polygon, a hole, and a
        // cut.
        for (int i = 0; i < 120; ++i) {
            std::unique_ptr<TBauteil> o;
            switch (zahl(0, 5)) {
            case 0: o = ObjectOf(klassen[zahl(0, int(klassen.size()) - 1)], i); break;
            case 1: {
                auto g = std::make_unique<TGruppe>();
                g->istBauteil = true;
                const TPoint a = punkt();
                g->add(Draht(btRect, {a, {a.X + 600, a.Y}, {a.X + 600, a.Y + 150}, {a.X, a.Y + 150}}, 10, clBlack));
                g->add(Draht(btDraht, {{a.X - 254, a.Y + 75}, {a.X, a.Y + 75}}, 60, clSilver));
                g->add(Draht(btDraht, {{a.X + 600, a.Y + 75}, {a.X + 854, a.Y + 75}}, 60, clSilver));
                o = std::move(g);
                break;
            }
            case 2: {
                auto d = Draht(btDraht, {punkt(), punkt(), punkt()}, int16_t(zahl(0, 250)), TColor(zahl(0, 0xFFFFFF)));
                d->SetGlaetten(zahl(0, 1) == 1);
                o = std::move(d);
                break;
            }
            case 3: {
                const TPoint a = punkt();
                o = Draht(zahl(0, 1) ? btRect : btPolygon, {a, {a.X + zahl(50, 900), a.Y}, {a.X, a.Y + zahl(50, 900)}},
                          int16_t(zahl(0, 80)), clGreen);
                break;
            }
            case 4: {
                auto h = std::make_unique<TBohrung>();
                h->M = punkt();
                // Drawn in tenths: 5 to 40 gives diameters from 0.5 to 4.0.
                h->DM = zahl(5, 40) / 10.0;
                o = std::move(h);
                break;
            }
            default: {
                auto t = std::make_unique<TTrenner>();
                const TPoint m = punkt();
                // A cut 120 wide and 200 high, centred on m.
                t->SetTrennRect({m.X - 60, m.Y - 100, m.X + 60, m.Y + 100});
                o = std::move(t);
                break;
            }
            }
            // Every object is shifted once more by up to ±2000 and ±1500, which also spreads the
            // registered classes from wherever they are made.
            o->verschieben({zahl(-2000, 2000), zahl(-1500, 1500)});
            // One object in four, on average, goes to the solder side.
            if (zahl(0, 3) == 0)
                o->setLoetSeite(true);
            o->SetParent(&b);
            o->setBMusage(&b.BitmapUsage);
            Lege(b, std::move(o));
        }
        // Text variables are filled once after every object is in place.
        b.TextVariablenFuellen(nullptr);
    }

    // A deep copy, so the next painting into the view's picture leaves the saved image as it was.
    QImage Bild() { return View->Picture().copy(); }

    // The picture with the index against the picture without it, drawn
    // whole, then in a part after a whole drawing.
    void VergleicheBilder(const std::string& wo, const QRect& teil = QRect(60, 40, 130, 90))
    {
        // Drawn whole first; the partial drawing then paints only the region over that picture, so
        // its image holds both the region and the untouched rest.
        B().Paint();
        const QImage mitGanz = Bild();
        B().Canvas()->SetPaintRegion(QRegion(teil));
        B().Paint();
        B().Canvas()->SetPaintRegion(nullptr);
        const QImage mitTeil = Bild();
        // The guard lasts to the end of the method, so both drawings below run without the index,
        // in the same order: whole first, so the partial one again starts from a whole picture.
        const TOhneIndex ohne;
        B().Paint();
        // QImage equality compares every pixel, so any object drawn differently, missing or extra,
        // fails here.
        EXPECT_TRUE(Bild() == mitGanz) << wo << ": whole view";
        B().Canvas()->SetPaintRegion(QRegion(teil));
        B().Paint();
        B().Canvas()->SetPaintRegion(nullptr);
        EXPECT_TRUE(Bild() == mitTeil) << wo << ": part of the view";
    }

    // The hit with the index against a scan of every object, at points
    // of the view; returns how many points hit anything.
    int VergleicheTreffer(const std::string& wo, unsigned seed, int punkte = 200)
    {
        // The seed fixes the points, so every view of a board is probed at the same pixels.
        std::mt19937 zufall(seed);
        // The scale is set on the canvas before asking, so pixel points map to board units as the
        // current view draws them.
        B().setzeMasstab(B().Canvas());
        const QSize sicht = View->Picture().size();
        int treffer = 0;
        for (int i = 0; i < punkte; ++i) {
            const TPoint p{std::uniform_int_distribution<int>(0, sicht.width() - 1)(zufall),
                           std::uniform_int_distribution<int>(0, sicht.height() - 1)(zufall)};
            TBauteil* mit = B().ObjektUnter(p);
            TBauteil* ohne;
            {
                const TOhneIndex aus;
                ohne = B().ObjektUnter(p);
            }
            EXPECT_EQ(mit, ohne) << wo << " at " << p.X << "," << p.Y;
            // Counts points that hit something; since both answers must agree, one side is enough.
            treffer += mit != nullptr;
        }
        return treffer;
    }

    // The side is set before the zoom and the show; processing events lets what the show queued
    // run before the caller paints or asks.
    void Zeige(double zoom, bool loetSeite, TPoint mitte)
    {
        B().Bildschirmansicht.pa_LoetSeite = loetSeite;
        B().SetZoom(zoom);
        View->Show(mitte);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TBoardView> View;
};

} // namespace

// Each seed gets a new view, since Bestuecke adds to whatever the board holds; six views per seed
// at 200 points each give 1200 probes, of which more than 60 must hit.
TEST_F(RaumindexTest, RandomBoardsLookTheSameAndHitTheSameWithAndWithoutTheIndex)
{
    ASSERT_TRUE(View->Exposed);
    struct Sicht {
        double zoom;
        bool loetSeite;
        TPoint mitte;
    };
    // Two zoomed out at opposite corners, two at the middle zoom and two zoomed in, each pair with
    // one view from the solder side.
    const Sicht sichten[] = {
        {0.5, false, {0, 0}},         {0.5, true, {Breite, Hoehe}},
        {3, false, {Breite / 2, Hoehe / 2}}, {3, true, {Breite / 3, Hoehe / 4}},
        {8, false, {2540, 1905}},     {8, true, {Breite - 800, Hoehe - 600}},
    };
    for (const unsigned seed : {1u, 2u}) {
        View.reset();
        View = std::make_unique<TBoardView>(QSize(500, 400), QSize(600, 500));
        Bestuecke(seed);
        int treffer = 0;
        for (const Sicht& s : sichten) {
            Zeige(s.zoom, s.loetSeite, s.mitte);
            const std::string wo = "seed " + std::to_string(seed) + ", zoom " + std::to_string(s.zoom)
                                   + (s.loetSeite ? ", solder side" : "") + ", at " + std::to_string(s.mitte.X) + ","
                                   + std::to_string(s.mitte.Y);
            VergleicheBilder(wo);
            treffer += VergleicheTreffer(wo, seed);
        }
        EXPECT_GT(treffer, 60) << "the points must hit objects for the comparison to mean anything";
    }
}

// After each change, through the board's own commands or the mouse, the
// index answers as a scan of the list does.
// A press beside objects hits the one at the nearest pixel of the disc of
// four pixels around it (in rows from the top at equal distance), the
// topmost of those hit at that pixel: the answer of asking every object,
// top down, pixel by pixel. Beside the pointer a selected object's vertex
// handle is not hit, so a press there starts a band; a group hit keeps the
// pin of the member found at that pixel.
TEST_F(RaumindexTest, APressBesideObjectsHitsTheNearestThenTheTopmost)
{
    // The disc of radius four holds 49 offsets; the stable sort by squared distance keeps the row
    // order within equal distance, so at distance 1 the order is (0,-1), (-1,0), (1,0), (0,1).
    ASSERT_TRUE(View->Exposed);
    std::vector<TPoint> umkreis;
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x)
            if (x * x + y * y <= 16)
                umkreis.push_back({x, y});
    std::stable_sort(umkreis.begin(), umkreis.end(),
                     [](TPoint a, TPoint b) { return a.X * a.X + a.Y * a.Y < b.X * b.X + b.Y * b.Y; });
    // The reference answer: for each offset, nearest first, every object from the top of the list
    // down; the first hit sets bei to that pixel and is returned.
    const auto jedesObjekt = [this, &umkreis](TPoint p, TPoint& bei) -> TBauteil* {
        for (const TPoint d : umkreis)
            for (auto it = B().BauteilListe.rbegin(); it != B().BauteilListe.rend(); ++it) {
                const TPoint q{p.X + d.X, p.Y + d.Y};
                // A handle of the object counts only at the press pixel itself; at any other pixel
                // of the disc a hit on a handle is passed over.
                if ((*it)->angeklickt(q, B().Canvas()) && (q == p || !(*it)->ChangerAngeklickt(q, B().Canvas()))) {
                    bei = q;
                    return it->get();
                }
            }
        return nullptr;
    };
    Bestuecke(3);
    // Presses whose expected hit lies at a pixel other than the press, in all and on selected
    // objects.
    int daneben = 0, markiertDaneben = 0;
    for (const bool markiert : {false, true}) {
        // Every third object is selected in the second pass and deselected in the first, so both
        // passes touch the same objects.
        for (size_t i = 0; i < B().BauteilListe.size(); i += 3)
            B().BauteilListe[i]->SetMarkiert(markiert);
        // Zoomed out further, the handle of a smoothed wire's vertex off its
        // curve may lie beyond the extent the index knows for it.
        for (const double zoom : markiert ? std::vector<double>{3.0, 8.0} : std::vector<double>{0.5, 3.0, 8.0}) {
            Zeige(zoom, false, {Breite / 2, Hoehe / 2});
            B().setzeMasstab(B().Canvas());
            // Seeds 5, 30 and 80, one per zoom.
            std::mt19937 zufall(unsigned(zoom * 10));
            for (int i = 0; i < 300; ++i) {
                const TPoint p{std::uniform_int_distribution<int>(0, 499)(zufall),
                               std::uniform_int_distribution<int>(0, 399)(zufall)};
                const std::string wo = std::string(markiert ? "some selected, " : "") + "zoom " + std::to_string(zoom)
                                       + " at " + std::to_string(p.X) + "," + std::to_string(p.Y);
                TPoint bei{-1, -1}, erwartetBei{-1, -1};
                TBauteil* erwartet = jedesObjekt(p, erwartetBei);
                // The pin is read after the reference scan has hit-tested the group, and after the
                // board's own hit the group must hold that same pin again.
                const TGruppe* gruppe = AsGruppe(erwartet);
                const QString pin = gruppe ? gruppe->InfoPin : QString();
                if (gruppe)
                    AsGruppe(erwartet)->InfoPin = "?";  // set again by the hit
                EXPECT_EQ(B().ObjektUnter(p, &bei), erwartet) << wo;
                if (erwartet) {
                    EXPECT_EQ(bei, erwartetBei) << wo;
                    if (gruppe) {
                        EXPECT_EQ(gruppe->InfoPin, pin) << wo;
                    }
                    daneben += erwartetBei != p;
                    markiertDaneben += erwartetBei != p && erwartet->GetMarkiert();
                }
            }
        }
    }
    // Without enough presses beside objects and beside selected ones, the disc search and the
    // handle rule would go untested.
    EXPECT_GT(daneben, 10) << "presses must hit beside objects for the comparison to mean anything";
    EXPECT_GT(markiertDaneben, 3) << "and beside selected ones";
}

// Zoomed out, a selected wire's vertex handle reaches beyond the extent the
// index files the wire under; a press on that part of it still takes the
// vertex, and the drag moves it.
TEST_F(RaumindexTest, APressOnAHandleBeyondTheWiresExtentTakesTheVertex)
{
    ASSERT_TRUE(View->Exposed);
    TPlatine& b = B();
    b.SetEditMode(emStandard);
    const TPoint anfang{2000, 2000}, ende{4000, 2000};
    // A thin horizontal wire 2000 units long; the click at its middle selects it.
    TDraht* d = Lege(b, Draht(btDraht, {anfang, ende}, 10, clBlack));
    d->SetParent(&b);
    Zeige(0.5, false, {3000, 2000});
    const auto pixel = [&b](TPoint p) {
        const TPoint q = b.PixelPos(p);
        return QPoint(q.X, q.Y);
    };
    QTest::mouseClick(&b, Qt::LeftButton, {}, pixel({3000, 2000}));
    ASSERT_TRUE(d->GetMarkiert());
    b.setzeMasstab(b.Canvas());
    // The size of a handle, GriffPixel, converted to board units at the current zoom.
    const int32_t griff = b.Canvas()->Mapping.LengthDPtoLP(GriffPixel);
    // Near the handle's outer corner, off the wire's extent.
    const TPoint aussen{anfang.X - griff * 3 / 4, anfang.Y - griff * 3 / 4};
    // The extent the index files the wire under.
    const TRect umfang = TRaumIndex::Umfang(*d);
    const QPoint druck = pixel(aussen);
    // The point goes through pixels and back, so the checks use the board point the press will
    // really land on after rounding.
    const TPoint unter = b.PlatinenPos({druck.x(), druck.y()});
    ASSERT_TRUE(unter.X < umfang.Left && unter.Y < umfang.Top) << "the press lies beyond the extent";
    ASSERT_TRUE(d->ChangerAngeklickt(b.BildSchirmPos(unter), b.Canvas())) << "and on the handle";
    QTest::mousePress(&b, Qt::LeftButton, {}, druck);
    for (int i = 1; i <= 4; ++i) {
        const QPoint hin = druck + QPoint(10 * i, 0);
        // Moves are sent as events with the left button held, 10 pixels apart, so the board sees a
        // drag and not a hover.
        QMouseEvent e(QEvent::MouseMove, QPointF(hin), QPointF(b.mapToGlobal(hin)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&b, &e);
    }
    QTest::mouseRelease(&b, Qt::LeftButton, {}, druck + QPoint(40, 0));
    EXPECT_TRUE(d->GetMarkiert()) << "the press took the wire, not the bare board";
    // The first vertex moved right while the last stayed put, so the press took the vertex and not
    // the whole wire.
    EXPECT_GT(d->PunktListe.First()->X, anfang.X) << "the drag moved the vertex";
    EXPECT_EQ(*d->PunktListe.Last(), ende);
}

TEST_F(RaumindexTest, TheIndexFollowsEveryKindOfChange)
{
    ASSERT_TRUE(View->Exposed);
    Bestuecke(7);
    TPlatine& b = B();
    b.SetEditMode(emStandard);
    Zeige(3, false, {Breite / 2, Hoehe / 2});
    // Indices are taken modulo the list's length, so they stay valid as steps shrink the list;
    // with 50 objects, 60 selects the one at 10.
    const auto waehle = [&b](std::initializer_list<int> stellen) {
        b.AllesMarkieren(false);
        for (const int i : stellen)
            b.BtMarkieren(b.BauteilListe[size_t(i) % b.BauteilListe.size()].get(), true, false);
    };
    // The first point from the middle of the view on that hits an object,
    // which is then the one selected.
    const auto fasseMitte = [&]() -> std::optional<QPoint> {
        b.setzeMasstab(b.Canvas());
        const QPoint mitte(View->Picture().width() / 2, View->Picture().height() / 2);
        for (int dy = 0; dy < 90; dy += 3)
            for (int dx = 0; dx < 90; dx += 3)
                if (TBauteil* t = b.ObjektUnter({mitte.x() + dx, mitte.y() + dy})) {
                    waehle({});
                    b.BtMarkieren(t, true, false);
                    return mitte + QPoint(dx, dy);
                }
        return std::nullopt;
    };
    struct Schritt {
        const char* name;
        std::function<void()> tun;
    };
    // The steps run in this order and build on each other: undo and redo follow the delete, and
    // ungroup works on the selection as the group step left it.
    const Schritt schritte[] = {
        {"arrow keys", [&] { waehle({3, 17, 40}); for (int i = 0; i < 4; ++i) b.MoveSelectedComponents(sdRechts, false); }},
        {"turn", [&] { waehle({5, 9}); b.rotieren(90); }},
        {"mirror", [&] { waehle({11, 60}); b.AuswahlSpiegeln(true); }},
        {"other side", [&] { waehle({12, 13, 14}); b.AuswahlAufAndereSeiteSetzen(); b.repaint(); }},
        {"pen width", [&] { waehle({20, 21}); b.AktStiftBreite = 400; b.ParamChange(paStiftBreite); }},
        {"delete", [&] { waehle({2, 30, 31}); b.OnDelete(); }},
        {"undo", [&] { b.Undo(); }},
        {"redo", [&] { b.Redo(); }},
        {"to front", [&] { waehle({0, 1}); b.btBringToFront(b.BauteilListe); }},
        {"to back", [&] { waehle({50, 70}); b.btSendToBack(b.BauteilListe); }},
        {"order of components", [&] { waehle({44}); b.btUpDown(true); }},
        {"group", [&] { waehle({33, 34, 35}); b.OnGruppieren(false, b.BauteilListe); }},
        {"ungroup", [&] { b.OnGruppeAufheben(b.BauteilListe); }},
        {"turn the board", [&] { b.Drehen(1); }},
        {"outline mode", [&] { b.SetUmrissModus(true); }},
        {"resize with the handles",
         [&] {
             // The zoom is set again and events are processed before the object is looked for.
             b.SetZoom(3);
             QCoreApplication::processEvents();
             ASSERT_TRUE(fasseMitte());
             b.UpdateSizer();
             ASSERT_TRUE(b.Griffe());
             const QRect sicht(QPoint(0, 0), View->Picture().size());
             std::optional<QPoint> griff;
             for (const TRect& q : b.Griffe()->Quadrate()) {
                 const TPoint m = b.BildSchirmPos({q.Left + q.Width() / 2, q.Top + q.Height() / 2});
                 // Only handles at least 10 pixels from the left and top, 70 from the right and 50
                 // from the bottom are taken, so the drag to +60, +40 ends inside the view; the
                 // last such handle wins.
                 if (sicht.adjusted(10, 10, -70, -50).contains(m.X, m.Y))
                     griff = QPoint(m.X, m.Y);
             }
             ASSERT_TRUE(griff);
             TBauteil* t = b.SelectedObjects.front();
             const TRect vor = t->MaxRect();
             QTest::mousePress(&b, Qt::LeftButton, {}, *griff);
             for (int i = 1; i <= 4; ++i)
                 QTest::mouseMove(&b, *griff + QPoint(15 * i, 10 * i));
             QTest::mouseRelease(&b, Qt::LeftButton, {}, *griff + QPoint(60, 40));
             EXPECT_NE(t->MaxRect(), vor) << "the object was resized";
         }},
        {"copy and paste",
         [&] {
             waehle({6, 7});
             // A memory stream stands in for the clipboard; after the paste, moves and a click
             // place the copies, and the list must grow by the two objects copied.
             TMemoryStream ablage(StreamKind::Backup);
             b.OnKopieren(ablage);
             const size_t vor = b.BauteilListe.size();
             b.OnPaste(ablage);
             const QPoint m(View->Picture().width() / 2, View->Picture().height() / 2);
             for (int i = 1; i <= 3; ++i)
                 QTest::mouseMove(&b, m + QPoint(20 * i, 9 * i));
             QTest::mouseClick(&b, Qt::LeftButton, {}, m + QPoint(60, 27));
             EXPECT_EQ(b.BauteilListe.size(), vor + 2);
         }},
        {"load",
         [&] {
             // The board is written out and read into a new board whose contents are swapped in,
             // so the index meets a list replaced as a whole.
             TMemoryStream datei(StreamKind::Backup);
             {
                 TWriter w(datei);
                 b.WriteToStream(w, false);
             }
             datei.SetPosition(0);
             TPlatine gelesen;
             TReader r(datei);
             gelesen.ReadFromStream(r, true);
             b.InhaltTauschen(gelesen);
             b.NachDemLesen();
         }},
        {"another layout",
         [&] {
             // A layout half as wide is read into the emptied layer, changing the layer's objects
             // without touching the board's list.
             StandardLayouts::Zeile z = StandardLayouts::Tabelle[pt_Streifen254];
             z.Breite = Breite / 2;
             z.Hoehe = Hoehe;
             TMemoryStream layout(StreamKind::Backup);
             {
                 TWriter w(layout);
                 StandardLayouts::Erzeuge(z)->WriteToStream(w, false);
             }
             layout.SetPosition(0);
             TReader r(layout);
             b.aBoard->deleteAll();
             b.aBoard->ReadFromStream(r, true);
         }},
        {"drag with the mouse",
         [&] {
             b.SetZoom(3);
             QCoreApplication::processEvents();
             const std::optional<QPoint> gefasst = fasseMitte();
             ASSERT_TRUE(gefasst);
             const QPoint p = *gefasst;
             TBauteil* t = b.SelectedObjects.front();
             const TRect vor = t->MaxRect();
             QTest::mousePress(&b, Qt::LeftButton, {}, p);
             // Six steps of 25 by 10 pixels end at +150, +60, where the release happens.
             for (int i = 1; i <= 6; ++i) {
                 QTest::mouseMove(&b, p + QPoint(25 * i, 10 * i));
                 QCoreApplication::processEvents();
             }
             QTest::mouseRelease(&b, Qt::LeftButton, {}, p + QPoint(150, 60));
             EXPECT_NE(t->MaxRect(), vor) << "the object was dragged";
         }},
    };
    for (const Schritt& s : schritte) {
        const size_t vorher = b.BauteilListe.size();
        s.tun();
        QCoreApplication::processEvents();
        VergleicheBilder(s.name);
        VergleicheTreffer(s.name, 11, 60);
        // The delete step must actually remove objects, or the index comparison after it would
        // mean little.
        if (std::string(s.name) == "delete") {
            EXPECT_LT(b.BauteilListe.size(), vorher);
        }
    }
}

TEST_F(RaumindexTest, TheIndexIsBuiltOnlyWhenSomethingChanged)
{
    ASSERT_TRUE(View->Exposed);
    Bestuecke(5);
    TPlatine& b = B();
    b.SetEditMode(emStandard);
    Zeige(3, false, {Breite / 2, Hoehe / 2});
    // A separate index, so only the questions below count builds: each step changes one thing it
    // compares, the number passed, the list's length, its first object or an object looked at on
    // its own.
    TRaumIndex index;
    index.Kandidaten(b.BauteilListe, 1, {0, 0, 100, 100});
    index.Kandidaten(b.BauteilListe, 1, {500, 500, 900, 700});
    EXPECT_EQ(index.Aufbauten(), 1) << "nothing changed between two questions";
    index.Kandidaten(b.BauteilListe, 2, {0, 0, 100, 100});
    EXPECT_EQ(index.Aufbauten(), 2) << "the owner counted a change";
    // Removing the last object shortens the list while its first object stays the same.
    b.BauteilListe.pop_back();
    index.Kandidaten(b.BauteilListe, 2, {0, 0, 100, 100});
    EXPECT_EQ(index.Aufbauten(), 3) << "the list is shorter";
    std::swap(b.BauteilListe.front(), b.BauteilListe.back());
    index.Kandidaten(b.BauteilListe, 2, {0, 0, 100, 100});
    EXPECT_EQ(index.Aufbauten(), 4) << "the list starts with another object";
    index.Pruefen(b.BauteilListe[3].get());
    index.Kandidaten(b.BauteilListe, 2, {0, 0, 100, 100});
    EXPECT_EQ(index.Aufbauten(), 4) << "an object of the list is looked at on its own";
    const TDraht fremd;
    // An object that is not in the list.
    index.Pruefen(&fremd);
    index.Kandidaten(b.BauteilListe, 2, {0, 0, 100, 100});
    EXPECT_EQ(index.Aufbauten(), 5) << "an object the index does not know";
}

// Pointing, clicking and moving single objects keep the board's index: the
// moved objects are filed anew on their own, and it still answers as a scan.
TEST_F(RaumindexTest, ClicksAndSingleMovesKeepTheIndex)
{
    ASSERT_TRUE(View->Exposed);
    Bestuecke(4);
    TPlatine& b = B();
    b.SetEditMode(emStandard);
    Zeige(3, false, {Breite / 2, Hoehe / 2});
    b.Paint();
    const QSize sicht = View->Picture().size();
    // The first pixel from (20, 20), in steps of 7, that hits anything.
    QPoint auf;
    for (int y = 20; y < sicht.height() && auf.isNull(); y += 7)
        for (int x = 20; x < sicht.width() && auf.isNull(); x += 7)
            if (b.ObjektUnter({x, y}))
                auf = QPoint(x, y);
    ASSERT_FALSE(auf.isNull());
    const int aufbauten = b.RaumIndex().Aufbauten();
    for (int i = 0; i < 5; ++i)
        QTest::mouseMove(&b, auf + QPoint(i * 11, i * 5));
    QTest::mouseClick(&b, Qt::LeftButton, {}, auf);
    QCoreApplication::processEvents();
    EXPECT_FALSE(b.SelectedObjects.empty()) << "the click selected";
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(2, 2));
    QCoreApplication::processEvents();
    // Each object is invalidated at its old and its new place around the move; for object 4 the
    // shift is 692 % 900 - 450 = 242 across and 1244 % 700 - 350 = 194 down.
    for (const int i : {4, 19, 57, 90}) {
        TBauteil* o = b.BauteilListe[size_t(i)].get();
        b.Invalidate({o});
        o->verschieben({173 * i % 900 - 450, 311 * i % 700 - 350});
        b.Invalidate({o});
        b.repaint();
    }
    EXPECT_EQ(b.RaumIndex().Aufbauten(), aufbauten) << "nothing was built again";
    VergleicheBilder("after single moves");
    VergleicheTreffer("after single moves", 4);
}

// The layer's copper marks and the texts' variables are refreshed only
// when something changed: objects that come later are marked, and texts
// that come later take the board's name, as on a board drawn afresh.
TEST_F(RaumindexTest, CopperMarksAndTextVariablesFollowLaterChanges)
{
    ASSERT_TRUE(View->Exposed);
    Bestuecke(3);
    TPlatine& b = B();
    Zeige(3, false, {Breite / 2, Hoehe / 2});
    b.Paint();
    const TPoint a{Breite / 2 - 300, Hoehe / 2 - 200};
    // A shape laid on the layer after a paint is not yet marked as copper; the next paint inside
    // VergleicheBilder must mark it.
    TDraht* bahn
        = Lege(*b.aBoard, Draht(btPolygon, {a, {a.X + 700, a.Y}, {a.X + 700, a.Y + 300}, {a.X, a.Y + 300}}, 0, clBlack));
    ASSERT_FALSE(bahn->KupferFlag());
    VergleicheBilder("a shape laid on the layer");
    EXPECT_TRUE(bahn->KupferFlag());

    auto neueGruppe = std::make_unique<TGruppe>();
    neueGruppe->add(Draht(btDraht, {{a.X, a.Y + 400}, {a.X + 600, a.Y + 400}}, 60, clBlack));
    auto* gruppe = Lege(*b.aBoard, std::move(neueGruppe));
    b.Paint();
    auto glied = Draht(btRect, {{a.X, a.Y + 500}, {a.X + 400, a.Y + 500}, {a.X + 400, a.Y + 700}, {a.X, a.Y + 700}},
                       0, clBlack);
    TDraht* gliedRoh = glied.get();
    gruppe->add(std::move(glied));
    // A member added to a group of the layer is reported through ObjektGeaendert for that group,
    // and it too must be marked after the next paint.
    b.aBoard->ObjektGeaendert(gruppe);
    VergleicheBilder("a member joined a group of the layer");
    EXPECT_TRUE(gliedRoh->KupferFlag());

    auto text = ObjectOf(QStringLiteral("TTextLabel"), 1);
    text->verschieben({Breite / 2 - 1300, Hoehe / 2 - 4100});
    auto* label = static_cast<TTextLabel*>(Lege(b, std::move(text)));
    // Renamed after the text was laid, then once more to a longer name, so both the first and a
    // later change must reach the text.
    b.SetzeBordName(QStringLiteral("Erste"));
    VergleicheBilder("a text laid on the board");
    EXPECT_TRUE(label->TextString().contains(QStringLiteral("Erste"))) << label->TextString().toStdString();
    b.SetzeBordName(QStringLiteral("Zweite, laenger"));
    VergleicheBilder("the board renamed");
    EXPECT_TRUE(label->TextString().contains(QStringLiteral("Zweite"))) << label->TextString().toStdString();
}

// A pass that draws one type of object asks only the objects of that type
// and the groups holding it for their rectangles; it draws what the walk
// that asked every object drew.
TEST_F(RaumindexTest, APassOfOneTypeDrawsWhatAWalkOverEveryObjectDrew)
{
    ASSERT_TRUE(View->Exposed);
    Bestuecke(3);
    TPlatine& b = B();
    const TBauteilTyp typen[] = {btTrenner, btTrennerFest, btPotential, btVerloetung};
    // Potentials and solder joints are two-point wires; cuts come from their registered classes
    // and are shifted near a.
    const auto einer = [&](TBauteilTyp typ, TPoint a) -> std::unique_ptr<TBauteil> {
        if (typ == btPotential || typ == btVerloetung)
            return Draht(typ, {a, {a.X + 500, a.Y + 200}}, 40, clRed);
        auto t = ObjectOf(QLatin1String(typ == btTrenner ? "TTrenner" : "TTrennerFest"), 1);
        t->verschieben({a.X - 1300, a.Y - 3000});
        return t;
    };
    // Loose ones, groups holding each type, nested, and groups holding none.
    for (int i = 0; i < 4; ++i) {
        const TPoint a{600 + 1300 * i, 1200};
        Lege(b, einer(typen[i], {a.X, a.Y - 600}));
        auto gruppe = std::make_unique<TGruppe>();
        gruppe->add(einer(typen[i], a));
        gruppe->add(Draht(btDraht, {{a.X, a.Y + 300}, {a.X + 400, a.Y + 300}}, 60, clSilver));
        auto innen = std::make_unique<TGruppe>();
        innen->add(einer(typen[(i + 1) % 4], {a.X, a.Y + 700}));
        gruppe->add(std::move(innen));
        Lege(b, std::move(gruppe));
        auto ohne = std::make_unique<TGruppe>();
        ohne->add(Draht(btDraht, {{a.X, a.Y + 1200}, {a.X + 400, a.Y + 1200}}, 60, clSilver));
        Lege(b, std::move(ohne));
    }
    // Draws one pass on a white view with the board's pens, colours and scale, and copies the
    // result.
    const auto bild = [&](const std::function<void(TCanvas*)>& durchgang) {
        TCanvas* c = b.Canvas();
        const TZeichenScope kontext(c, b.Ansicht);  // with the pens the board draws with
        b.setzeFarben(c);
        b.setzeMasstab(c);
        c->Painter().fillRect(QRect(QPoint(0, 0), View->Picture().size()), Qt::white);
        durchgang(c);
        return View->Picture().copy();
    };
    std::map<TBauteilTyp, int> gezeichnet;
    for (const double zoom : {0.5, 3.0}) {
        Zeige(zoom, false, {2500, 1500});
        for (const TBauteilTyp typ : typen) {
            // The reference walk: every object whose normalized click rectangle meets the
            // normalized clip, groups drawing only the type, other objects only when they are of
            // it.
            const QImage jeder = bild([&](TCanvas* c) {
                const auto normal = [](TRect r) {
                    NormalizeRect(r);
                    return r;
                };
                const TRect clip = normal(c->ClipRect());
                for (auto& o : b.BauteilListe) {
                    TRect meet;
                    if (!IntersectRect(meet, normal(o->ClickRect(c)), clip))
                        continue;
                    if (TGruppe* g = AsGruppe(o.get()))
                        g->ZeichneNurBauteilTyp(c, typ);
                    else if (o->BauteilTyp() == typ)
                        o->Paint(c);
                }
            });
            const QImage nurTyp = bild([&](TCanvas* c) { b.zeichneNurBauteiltyp(c, typ); });
            EXPECT_TRUE(nurTyp == jeder) << "type " << int(typ) << " at zoom " << zoom;
            // Counts non-white pixels per type over both zooms, so each pass is shown to draw
            // something.
            for (int y = 0; y < jeder.height(); ++y)
                for (int x = 0; x < jeder.width(); ++x)
                    gezeichnet[typ] += jeder.pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    for (const TBauteilTyp typ : typen)
        EXPECT_GT(gezeichnet[typ], 20) << "type " << int(typ) << " draws something";
}
