// Objects of every class with coordinates at the edges of the coordinate
// range and beyond it: read from a file, then selected, moved, turned,
// mirrored, painted, printed at printer scale and plotted; and typed into
// their dialogs, whose takings save, read back, undo and redo. Under the
// sanitizers nothing overflows, a value beyond the range is refused, and
// "zoom objects" still brings each object into the view.
#include "BoardViewSupport.h"
#include "PlatineTestSupport.h"

#include "board/XSizer.h"
#include "foundation/Plotfile.h"
#include "objects/Kreis.h"
#include "objects/PropDialogRun.h"
#include "platform/Exceptions.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <cmath>
#include <functional>

namespace {

constexpr int32_t E = MaxKoordinate;

// The classes the dialogs and the board know, a component among them.
QStringList Klassen()
{
    QStringList k = RegisteredClasses();
    k << QStringLiteral("Bauteil");
    return k;
}

std::unique_ptr<TBauteil> Objekt(const QString& klasse, int n)
{
    if (klasse != QLatin1String("Bauteil"))
        return ObjectOf(klasse, n);
    auto g = std::make_unique<TGruppe>();
    g->istBauteil = true;
    g->Kennung = QStringLiteral("R#");
    g->add(ObjectOf(QStringLiteral("TDraht"), n));
    g->add(ObjectOf(QStringLiteral("TAuge"), n));
    return g;
}

// Every coordinate the object stores lies in its rectangle, its fill
// picture's corners too.
TRect Umfang(TBauteil& b)
{
    TRect r = b.MaxRect();
    NormalizeRect(r);
    return r;
}

// Moved so that its rectangle reaches the corner (sx·E, sy·E), `ueber`
// beyond it; its fill picture's corner (the only coordinates of a bare
// object, and kept by every class) lies `bildUeber` beyond it.
void AnDenRand(TBauteil& b, int sx, int sy, int32_t ueber, int32_t bildUeber)
{
    const TRect r = Umfang(b);
    const int32_t x = sx > 0 ? r.Right - 1 : r.Left;
    const int32_t y = sy > 0 ? r.Bottom - 1 : r.Top;
    b.verschieben({sx * (E + ueber) - x, sy * (E + ueber) - y});
    const TRect u = Umfang(b);
    if (auto* g = dynamic_cast<TGruppe*>(&b))
        for (auto& m : g->GruppenListe)
            m->BitmapPolygon = {u.TopLeft(), u.TopLeft(), u.TopLeft()};
    b.BitmapPolygon = {TPoint{sx * (E + bildUeber), sy * (E + bildUeber)}, TPoint{u.Right - 1, u.Top},
                       TPoint{u.Left, u.Bottom - 1}};
}

// Fixed cuts are left out of files; undo snapshots carry them.
StreamKind Art(const QString& klasse)
{
    return klasse == QLatin1String("TTrennerFest") ? StreamKind::Copy : StreamKind::File;
}

QByteArray Block(TPlatine& p, StreamKind art)
{
    const auto s = NewMemoryStream(art);
    TWriter w(*s);
    p.WriteToStream(w, false);
    return s->Bytes();
}

// Reads the bytes from a file, or from a stream of that kind; the reader's
// error text when it refuses them.
QString Lies(TPlatine& p, const QByteArray& bytes, StreamKind art)
{
    if (art != StreamKind::File) {
        try {
            ReadBlock(p, bytes, art);
        } catch (const Exception& e) {
            return e.Message;
        }
        return {};
    }
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("Rand.PW4"));
    {
        TFileStream out(pfad, FileMode::Create);
        out.Write(bytes.constData(), bytes.size());
        out.Flush();
    }
    try {
        TFileStream in(pfad, FileMode::OpenRead);
        TReader r(in);
        p.ReadFromStream(r, true);
    } catch (const Exception& e) {
        return e.Message;
    }
    return {};
}

class CoordinateRangeTest : public BoardState, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        BoardState::SetUp();
        InitTranslator();
        InitLengthUnits();
    }

    // The object's middle lies in the view after "zoom objects" on it.
    static void Erreichbar(TBoardView& v, TBauteil* b)
    {
        TPlatine& p = *v.Board;
        p.AllesMarkieren(false, false);
        p.BtMarkieren(b, true, false);
        p.ZoomObjects(true);
        ASSERT_TRUE(std::isfinite(p.Zoom()));
        TRect r = b->MaxRect();
        NormalizeRect(r);
        TPoint m;
        MidPoint(r.TopLeft(), r.BottomRight(), m);
        const TPoint d = p.BildSchirmPos(m);
        const QWidget* box = v.Box;
        EXPECT_TRUE(PtInRect({0, 0, box->width(), box->height()}, d)) << d.X << "," << d.Y;
    }

    // Selected with handles, moved, turned, mirrored both ways, changed
    // sides, painted, drawn at printer scale and plotted.
    static void Bearbeite(TBoardView& v, TBauteil* b, const QString& pfad)
    {
        TPlatine& p = *v.Board;
        p.AllesMarkieren(false, false);
        p.BtMarkieren(b, true, false);
        p.UpdateSizer();
        p.Paint();
        if (p.Griffe())
            p.Griffe()->Paint();
        b->verschieben({-254, 254});
        b->verschieben({254, -254});
        p.rotieren(90);
        p.rotieren(-90);
        p.AuswahlSpiegeln(true);
        p.AuswahlSpiegeln(false);
        p.AuswahlAufAndereSeiteSetzen();
        p.AuswahlAufAndereSeiteSetzen();
        p.Ansicht->pa_LoetSeite = true;
        p.Paint();
        p.Ansicht->pa_LoetSeite = false;
        p.Paint();
        // A 1200 dpi page of 100 x 100 mm. Nothing reads it back, so one
        // page serves every drawing (under the sanitizers a page made anew
        // costs more than the drawing).
        static QImage seite(4724, 4724, QImage::Format_RGB32);
        {
            TCanvas c(&seite, cdPrinter);
            c.Mapping.SetMapMode(MM_ANISOTROPIC);
            c.Mapping.SetWindowExt(10000, 10000);
            c.Mapping.SetViewportExt(4724, 4724);
            c.Mapping.SetWindowOrg(b->PointRect().Left, b->PointRect().Top);
            p.ZeichnePlatine(&c, true);
        }
        TPlotFile plot;
        plot.Filename = pfad;
        b->Plot(plot);
        plot.Close();
        EXPECT_TRUE(plot.Error().isEmpty()) << plot.Error().toStdString();
    }
};

} // namespace

// Read from a file: at the edges of the range every object loads and can be
// worked on; one unit beyond, and at the integer limits, the file is refused.
TEST_P(CoordinateRangeTest, ObjectsAtTheEdgesLoadAndStayReachableBeyondThemTheFileIsRefused)
{
    const QString klasse = Klassen()[GetParam()];
    SCOPED_TRACE(klasse.toStdString());
    QTemporaryDir dir;
    for (const auto& [sx, sy] : {std::pair{1, 1}, std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}}) {
        SCOPED_TRACE(std::to_string(sx) + "," + std::to_string(sy));
        // One unit beyond, and a corner at the integer limit.
        for (const auto& [ueber, bildUeber] : {std::pair{1, 1}, std::pair{0, std::numeric_limits<int32_t>::max() - E}}) {
            TPlatine quelle;
            auto b = Objekt(klasse, 1);
            AnDenRand(*b, sx, sy, ueber, bildUeber);
            quelle.BauteilListe.push_back(std::move(b));
            TPlatine ziel;
            EXPECT_EQ(Lies(ziel, Block(quelle, Art(klasse)), Art(klasse)),
                      QStringLiteral("Ungültiger Eigenschaftswert"));
        }
        TPlatine quelle;
        auto neu = Objekt(klasse, 1);
        // Some classes keep points a little outside their rectangle.
        AnDenRand(*neu, sx, sy, -1000, 0);
        const TRect erwartet = Umfang(*neu);
        quelle.BauteilListe.push_back(std::move(neu));
        TBoardView v;
        ASSERT_TRUE(v.Exposed);
        ASSERT_EQ(Lies(*v.Board, Block(quelle, Art(klasse)), Art(klasse)).toStdString(), "");
        ASSERT_EQ(v.Board->BauteilListe.size(), 1u);
        TBauteil* b = v.Board->BauteilListe.front().get();
        EXPECT_EQ(Umfang(*b), erwartet);
        Bearbeite(v, b, dir.filePath(QStringLiteral("Rand.PLT")));
        Erreichbar(v, b);
    }
}

INSTANTIATE_TEST_SUITE_P(Klassen, CoordinateRangeTest, ::testing::Range(0, int(Klassen().size())));

// ---- Typed into the dialogs ----------------------------------------------------------

namespace {

// An object of the dialog half, small and near the origin.
struct TDialogObjekt {
    const char* Name;
    std::function<std::unique_ptr<TBauteil>()> Mache;
    // It stores a single point (a pad, a hole): its centre may lie on the edge.
    bool EinPunkt = false;
};

std::unique_ptr<TBauteil> Umriss(TBauteilTyp art, std::initializer_list<TPoint> punkte)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = art;
    d->SetStiftBreite(25);
    for (const TPoint& p : punkte)
        d->PunktListe.Add(p);
    while (d->AnschlussListe.Count() < d->AnschlussCount())
        d->AnschlussListe.Add({-1, -1});
    return d;
}

const TDialogObjekt DialogObjekte[] = {
    {"wire", [] { return Umriss(btDraht, {{1000, 1000}, {1508, 1000}}); }},
    {"line", [] { return Umriss(btLine, {{1000, 1000}, {1800, 1400}}); }},
    {"rectangle", [] { return Umriss(btRect, {{1000, 1000}, {1800, 1000}, {1800, 1400}, {1000, 1400}}); }},
    {"polygon", [] { return Umriss(btPolygon, {{1000, 1000}, {1800, 1100}, {1300, 1600}}); }},
    {"circle",
     [] {
         auto k = std::make_unique<TKreis>();
         k->M = {1200, 1200};
         k->SP = {1200, 1500};
         k->BerechneSpline();
         return std::unique_ptr<TBauteil>(std::move(k));
     }},
    {"label", [] { return ObjectOf(QStringLiteral("TTextLabel"), 1); }},
    {"pad", [] { return ObjectOf(QStringLiteral("TAuge"), 1); }, true},
    {"hole", [] { return ObjectOf(QStringLiteral("TBohrung"), 1); }, true},
    {"cut", [] { return ObjectOf(QStringLiteral("TTrenner"), 1); }},
    {"group",
     [] {
         auto g = std::make_unique<TGruppe>();
         g->add(Umriss(btLine, {{1000, 1000}, {1800, 1400}}));
         g->add(ObjectOf(QStringLiteral("TAuge"), 2));
         return std::unique_ptr<TBauteil>(std::move(g));
     }},
    {"component", [] { return Objekt(QStringLiteral("Bauteil"), 1); }},
};

// Whether the dialog takes a value: always, never, or only for an object
// that stores a single point.
enum TNimmt { Ja, Nein, NurPunkt };

struct TEingabe {
    const char* Zeile;  // the row's German name
    const char* Text;
    TNimmt Nimmt;
};

// In this order on one object: to the edge and beyond it, then sizes that
// would reach beyond it from near the edge.
const TEingabe Eingaben[] = {
    {"Mitte X", "9950", Ja},   {"Mitte X", "10000", NurPunkt}, {"Mitte X", "10000,01", Nein},
    {"Mitte X", "9950", Ja},   {"Mitte Y", "-9950", Ja},       {"Mitte Y", "-99999", Nein},
    {"Breite", "200", Nein},   {"Breite", "5", Ja},            {"Höhe", "200", Nein},
    {"Höhe", "5", Ja},         {"Höhe [mm]", "50", Nein},      {"Höhe [mm]", "1", Ja},
    {"Breite [mm]", "0,5", Ja},
};

class CoordinateRangeDialogTest : public BoardState {
protected:
    void SetUp() override
    {
        BoardState::SetUp();
        LanguageIndex = 0;
        PositionOrigin = {};
        Lauf = std::make_unique<TPropDialogRun>();
        View = std::make_unique<TBoardView>();
        ASSERT_TRUE(View->Exposed);
    }
    void TearDown() override
    {
        View.reset();
        Lauf.reset();
        BoardState::TearDown();
    }

    // The snapshot block of the board, which undo and redo restore.
    QByteArray Stand() { return Block(P(), StreamKind::Backup); }

    // Selected alone or together, as a click selects them.
    void Waehle(const std::vector<TBauteil*>& objekte)
    {
        P().AllesMarkieren(false, false);
        for (TBauteil* b : objekte)
            P().BtMarkieren(b, true, false);
    }
    // Opened as a double click opens them; edit runs in the dialog.
    // Whether the dialog showed.
    bool Oeffne(const std::function<void()>& edit = [] {})
    {
        const int vorher = Lauf->Shown;
        Lauf->Arm(edit);
        P().DblClick();
        return Lauf->Shown > vorher;
    }
    const TSchnappschuss* LetzterSchritt() { return P().Undoliste.empty() ? nullptr : P().Undoliste.back().get(); }

    // A dialog that took something: the board saves and reads back byte for
    // byte, undo brings back the board before and redo the one after.
    void Genommen(const QByteArray& vorher)
    {
        const QByteArray datei = Block(P(), StreamKind::File);
        TPlatine gelesen;
        ASSERT_EQ(Lies(gelesen, datei, StreamKind::File).toStdString(), "");
        EXPECT_EQ(Block(gelesen, StreamKind::File), datei);
        const QByteArray nachher = Stand();
        P().Undo();
        EXPECT_EQ(Stand(), vorher);
        P().Redo();
        EXPECT_EQ(Stand(), nachher);
    }

    // A dialog that refused: one message, from the row, and no change nor step.
    void Abgelehnt(const QString& zeile, const QByteArray& vorher, const TSchnappschuss* schritt)
    {
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages.front().Text.startsWith(zeile + ": ")) << Messages.front().Text.toStdString();
        EXPECT_EQ(Stand(), vorher);
        EXPECT_EQ(LetzterSchritt(), schritt);
    }

    TPlatine& P() { return *View->Board; }

    std::unique_ptr<TPropDialogRun> Lauf;
    std::unique_ptr<TBoardView> View;
};

} // namespace

// Typed into an object's own dialog, opened as a double click opens it: a
// position or size that would take any point the object stores beyond the
// range is refused with the row's message and changes nothing; whatever is
// taken saves, reads back, undoes and redoes.
TEST_F(CoordinateRangeDialogTest, DialogsTakeWhatKeepsTheWholeObjectInTheRangeAndRefuseTheRest)
{
    for (const TDialogObjekt& o : DialogObjekte) {
        SCOPED_TRACE(o.Name);
        P().AllesMarkieren(false, false);
        P().deleteAll();
        P().Undoliste.clear();
        P().RedoListe.clear();
        auto neu = o.Mache();
        neu->SetParent(&P());
        neu->setBMusage(&P().BitmapUsage);
        Lege(P(), std::move(neu));
        // A first OK fits a label to its text as measured here.
        Waehle({P().BauteilListe.front().get()});
        ASSERT_TRUE(Oeffne());
        int gelaufen = 0;
        for (const TEingabe& e : Eingaben) {
            SCOPED_TRACE(std::string(e.Zeile) + " " + e.Text);
            const QString zeile = QString::fromUtf8(e.Zeile);
            Messages.clear();
            Waehle({P().BauteilListe.front().get()});
            const QByteArray vorher = Stand();
            const TSchnappschuss* schritt = LetzterSchritt();
            bool gezeigt = false;
            ASSERT_TRUE(Oeffne([&] {
                if (TProp* z = Lauf->Row(zeile)) {
                    gezeigt = true;
                    TippeInZeile(z, QString::fromUtf8(e.Text));
                }
            }));
            if (!gezeigt)
                continue;
            ++gelaufen;
            if (e.Nimmt == Ja || (e.Nimmt == NurPunkt && o.EinPunkt)) {
                EXPECT_TRUE(Messages.empty()) << Messages.front().Text.toStdString();
                // A value the object already has changes nothing.
                EXPECT_EQ(LetzterSchritt() != schritt, Stand() != vorher);
                if (Stand() != vorher)
                    Genommen(vorher);
            } else {
                Abgelehnt(zeile, vorher, schritt);
            }
            ASSERT_EQ(P().BauteilListe.size(), 1u);
            EXPECT_TRUE(PunkteImBereich(*P().BauteilListe.front()));
        }
        EXPECT_GT(gelaufen, 0);
    }
}

// The panel of several objects: a centre or size that would take any of
// them beyond the range is refused for all of them.
TEST_F(CoordinateRangeDialogTest, ThePanelRefusesForAllWhatWouldTakeOneBeyondTheRange)
{
    std::vector<TBauteil*> objekte;
    std::vector<std::unique_ptr<TBauteil>> neue;
    neue.push_back(Umriss(btLine, {{1000, 1000}, {1800, 1400}}));
    neue.push_back(Umriss(btRect, {{0, 0}, {4000, 0}, {4000, 400}, {0, 400}}));
    neue.push_back(ObjectOf(QStringLiteral("TTextLabel"), 2));
    for (auto& neu : neue) {
        neu->SetParent(&P());
        neu->setBMusage(&P().BitmapUsage);
        objekte.push_back(Lege(P(), std::move(neu)));
    }
    const QString mitteX = Translate(QStringLiteral("Mitte")) + " X";
    struct Fall {
        const char* Text;
        bool Genommen;
    };
    // A first OK fits the label to its text as measured here.
    Waehle(objekte);
    ASSERT_TRUE(Oeffne());
    objekte.clear();
    for (auto& b : P().BauteilListe)
        objekte.push_back(b.get());
    // The rectangle is 40 mm wide: at 9985 mm it alone would reach beyond.
    for (const Fall f : {Fall{"9975", true}, Fall{"10000", false}, Fall{"9985", false}, Fall{"-9975", true},
                         Fall{"-10000", false}}) {
        SCOPED_TRACE(f.Text);
        Messages.clear();
        Waehle(objekte);
        const QByteArray vorher = Stand();
        const TSchnappschuss* schritt = LetzterSchritt();
        ASSERT_TRUE(Oeffne([&] { TippeInZeile(Lauf->Row(mitteX), QString::fromLatin1(f.Text)); }));
        if (f.Genommen) {
            EXPECT_TRUE(Messages.empty());
            EXPECT_NE(LetzterSchritt(), schritt);
            EXPECT_NE(Stand(), vorher);
            Genommen(vorher);
            objekte.clear();
            for (auto& b : P().BauteilListe)
                objekte.push_back(b.get());
        } else {
            Abgelehnt(mitteX, vorher, schritt);
        }
    }
}
