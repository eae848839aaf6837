// Objects of every class with coordinates at the edges of the coordinate
// range and beyond it: read from a file and typed into their dialogs, then
// selected, moved, turned, mirrored, painted, printed at printer scale and
// plotted. Under the sanitizers nothing overflows, a value beyond the range
// is refused, and "zoom objects" still brings each object into the view.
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
        // A 1200 dpi page of 100 x 100 mm.
        QImage seite(4724, 4724, QImage::Format_RGB32);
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

// An object of the dialog half: laid on the board, small and near the origin.
struct TDialogObjekt {
    const char* Name;
    std::function<std::unique_ptr<TBauteil>()> Mache;
    // It stores a single point (a pad, a hole): its centre may lie on the edge.
    bool NurPunkt = false;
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
         return k;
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
         return g;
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
    {"Mitte X", "9950", Ja},         {"Mitte X", "10000", NurPunkt}, {"Mitte X", "10000,01", Nein},
    {"Mitte X", "9950", Ja},         {"Mitte Y", "-9950", Ja},       {"Mitte Y", "-99999", Nein},
    {"Breite", "200", Nein},         {"Breite", "5", Ja},            {"Höhe", "200", Nein},
    {"Höhe", "5", Ja},               {"Höhe [mm]", "50", Nein},      {"Höhe [mm]", "1", Ja},
    {"Breite [mm]", "0,5", Ja},
};

// Each object's record as a file holds it.
QList<QByteArray> Datensaetze(TPlatine& p)
{
    QList<QByteArray> d;
    for (auto& b : p.BauteilListe) {
        TMemoryStream s(StreamKind::File);
        TWriter w(s);
        b->WriteToStream(w);
        d << s.Bytes();
    }
    return d;
}

// Saved to a file and read back into a board of its own: the same records.
void GespeichertUndGelesen(TPlatine& p)
{
    TPlatine gelesen;
    ASSERT_EQ(Lies(gelesen, Block(p, StreamKind::File), StreamKind::File).toStdString(), "");
    EXPECT_EQ(Datensaetze(gelesen), Datensaetze(p));
}

class CoordinateRangeDialogTest : public BoardState {
protected:
    void SetUp() override
    {
        BoardState::SetUp();
        LanguageIndex = 0;
        PositionOrigin = {};
    }
    // The snapshot block of the board, which undo and redo restore.
    static QByteArray Stand(TPlatine& p) { return Block(p, StreamKind::Backup); }
};

} // namespace

// Typed into an object's own dialog, opened as a double click opens it: a
// position or size that would take any point the object stores beyond the
// range is refused with the row's message and changes nothing; whatever is
// taken saves, reads back, undoes and redoes.
TEST_F(CoordinateRangeDialogTest, DialogsTakeWhatKeepsTheWholeObjectInTheRangeAndRefuseTheRest)
{
    TPropDialogRun lauf;
    for (const TDialogObjekt& o : DialogObjekte) {
        SCOPED_TRACE(o.Name);
        TBoardView v;
        ASSERT_TRUE(v.Exposed);
        TPlatine& p = *v.Board;
        auto neu = o.Mache();
        neu->SetParent(&p);
        neu->setBMusage(&p.BitmapUsage);
        TBauteil* b = Lege(p, std::move(neu));
        // A first OK fits a label to its text as measured here.
        lauf.Arm();
        p.BtMarkieren(b, true, false);
        p.DblClick();
        b = p.BauteilListe.front().get();
        int gelaufen = 0;
        for (const TEingabe& e : Eingaben) {
            SCOPED_TRACE(std::string(e.Zeile) + " " + e.Text);
            const QString zeile = QString::fromUtf8(e.Zeile);
            Messages.clear();
            const QByteArray vorher = Stand(p);
            const size_t schritte = p.Undoliste.size();
            bool gezeigt = false;
            lauf.Arm([&] {
                if (TProp* z = lauf.Row(zeile)) {
                    gezeigt = true;
                    TippeInZeile(z, QString::fromUtf8(e.Text));
                }
            });
            p.AllesMarkieren(false, false);
            p.BtMarkieren(b, true, false);
            p.DblClick();
            if (!gezeigt)
                continue;
            ++gelaufen;
            const bool nimmt = e.Nimmt == Ja || (e.Nimmt == NurPunkt && o.NurPunkt);
            if (nimmt) {
                EXPECT_TRUE(Messages.empty()) << Messages.front().Text.toStdString();
                ASSERT_EQ(p.Undoliste.size(), schritte + (Stand(p) != vorher ? 1 : 0));
            } else {
                ASSERT_EQ(Messages.size(), 1u);
                EXPECT_TRUE(Messages.front().Text.startsWith(zeile + ": ")) << Messages.front().Text.toStdString();
                EXPECT_EQ(Stand(p), vorher);
                EXPECT_EQ(p.Undoliste.size(), schritte);
            }
            GespeichertUndGelesen(p);
            if (p.Undoliste.size() == schritte)
                continue;
            const QByteArray nachher = Stand(p);
            p.Undo();
            EXPECT_EQ(Stand(p), vorher);
            p.Redo();
            EXPECT_EQ(Stand(p), nachher);
            ASSERT_EQ(p.BauteilListe.size(), 1u);
            b = p.BauteilListe.front().get();
        }
        EXPECT_GT(gelaufen, 0);
    }
}

// The panel of several objects: a centre or size that would take any of
// them beyond the range is refused for all of them.
TEST_F(CoordinateRangeDialogTest, ThePanelRefusesForAllWhatWouldTakeOneBeyondTheRange)
{
    TPropDialogRun lauf;
    TBoardView v;
    ASSERT_TRUE(v.Exposed);
    TPlatine& p = *v.Board;
    std::vector<TBauteil*> objekte;
    for (auto neu : {Umriss(btLine, {{1000, 1000}, {1800, 1400}}), Umriss(btRect, {{0, 0}, {4000, 0}, {4000, 400}, {0, 400}}),
                     ObjectOf(QStringLiteral("TTextLabel"), 2)}) {
        neu->SetParent(&p);
        neu->setBMusage(&p.BitmapUsage);
        objekte.push_back(Lege(p, std::move(neu)));
    }
    const QString mitteX = Translate(QStringLiteral("Mitte")) + " X";
    struct Fall {
        const char* Text;
        bool Genommen;
    };
    // The rectangle is 40 mm wide: at 9985 mm it alone would reach beyond.
    for (const Fall f : {Fall{"9975", true}, Fall{"10000", false}, Fall{"9985", false}, Fall{"-9975", true},
                         Fall{"-10000", false}}) {
        SCOPED_TRACE(f.Text);
        Messages.clear();
        const QByteArray vorher = Stand(p);
        lauf.Arm([&] { TippeInZeile(lauf.Row(mitteX), QString::fromLatin1(f.Text)); });
        p.AllesMarkieren(false, false);
        for (TBauteil* b : objekte)
            p.BtMarkieren(b, true, false);
        p.DblClick();
        ASSERT_TRUE(lauf.Row(mitteX));
        if (f.Genommen) {
            EXPECT_TRUE(Messages.empty());
            EXPECT_NE(Stand(p), vorher);
            for (TBauteil* b : objekte)
                EXPECT_NEAR(b->GetPosition().X, QString::fromLatin1(f.Text).toDouble() * 100, 1);
        } else {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_TRUE(Messages.front().Text.startsWith(mitteX + ": ")) << Messages.front().Text.toStdString();
            EXPECT_EQ(Stand(p), vorher);
        }
        GespeichertUndGelesen(p);
    }
}
