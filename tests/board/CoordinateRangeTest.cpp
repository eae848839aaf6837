// Objects of every class with coordinates at the edges of the coordinate
// range and beyond it: read from a file and typed into their dialogs, then
// selected, moved, turned, mirrored, painted, printed at printer scale and
// plotted. Under the sanitizers nothing overflows, a value beyond the range
// is refused, and "zoom objects" still brings each object into the view.
#include "BoardViewSupport.h"
#include "PlatineTestSupport.h"

#include "board/XSizer.h"
#include "foundation/Plotfile.h"
#include "objects/PropDialogRun.h"
#include "platform/Exceptions.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <cmath>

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

// Typed into the object's own dialog: a centre at the range's edge is taken,
// one beyond it (and 99999 mm) is refused with the row's message and the
// object stays where it was.
TEST_P(CoordinateRangeTest, DialogsTakeCentresUpToTheEdgeAndRefuseThoseBeyond)
{
    const QString klasse = Klassen()[GetParam()];
    SCOPED_TRACE(klasse.toStdString());
    TPropDialogRun lauf;
    QTemporaryDir dir;
    const QString mitteY = Translate(QStringLiteral("Mitte")) + " Y";
    TBoardView v;
    ASSERT_TRUE(v.Exposed);
    TPlatine& p = *v.Board;
    auto neu = Objekt(klasse, 1);
    neu->SetParent(&p);
    TBauteil* b = Lege(p, std::move(neu));
    PositionOrigin = {};
    lauf.Arm();
    b->DoEigenschaftenDlg();
    if (!lauf.Names.contains(mitteY))
        GTEST_SKIP() << "the class's dialog has no position";

    struct Fall {
        const char* Text;
        bool Genommen;
    };
    for (const Fall f : {Fall{"10000", true}, Fall{"-10000", true}, Fall{"10000,01", false},
                         Fall{"-10000,01", false}, Fall{"99999", false}, Fall{"1E30", false}}) {
        SCOPED_TRACE(f.Text);
        Messages.clear();
        const TPoint vorher = b->GetPosition();
        lauf.Arm([&] { TippeInZeile(lauf.Row(mitteY), QString::fromLatin1(f.Text)); });
        ASSERT_TRUE(b->DoEigenschaftenDlg());
        if (f.Genommen) {
            EXPECT_TRUE(Messages.empty());
        } else {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_TRUE(Messages.front().Text.startsWith(mitteY + ": ")) << Messages.front().Text.toStdString();
            EXPECT_EQ(b->GetPosition(), vorher);
        }
        EXPECT_EQ(b->GetPosition().X, vorher.X);
        Bearbeite(v, b, dir.filePath(QStringLiteral("Mitte.PLT")));
        Erreichbar(v, b);
    }
}
