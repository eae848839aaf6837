// Edits at the edge of the coordinate range, driven as the user drives
// them: a drag stops where the first object reaches the edge, a placing
// press beyond it places nothing, a turn or mirror that would leave it is
// refused, and a paste hangs at the mouse only up to it. Afterwards every
// board saves, reads back with the same records, undoes and redoes.
#include "EditTestSupport.h"

#include "objects/Draht.h"

#include <QtCore/QTemporaryDir>
#include <functional>
#include <limits>
#include <utility>

namespace {

constexpr int32_t E = MaxKoordinate;

class EditRangeTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        AblageGefuellt = false;
        B().AblageStream = &Ablage;
        B().TempStream = &Temp;
    }
    void TearDown() override
    {
        AblageGefuellt = false;
        EditTest::TearDown();
    }

    // A straight line between two points.
    TDraht* Linie(TPoint a, TPoint b) { return Lege(Draht(btLine, {a, b})); }
    // The view centred on a board point, at the zoom it has.
    void Mittig(TPoint p)
    {
        const TPoint pixel = B().PixelPos(p);
        B().ooffset = {pixel.X - B().width() / 2, pixel.Y - B().height() / 2};
        B().Paint();
    }
    static std::vector<QByteArray> Records(TPlatine& p)
    {
        std::vector<QByteArray> r;
        for (auto& b : p.BauteilListe)
            r.push_back(Record(b.get()));
        return r;
    }
    // Every object keeps its points in the range; the board saves into a
    // file and reads back with the same records; a step undone and redone
    // brings the same records back.
    void HaeltStand()
    {
        for (auto& b : B().BauteilListe)
            EXPECT_TRUE(PunkteImBereich(*b));
        const std::vector<QByteArray> jetzt = Records(B());
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("Rand.PW4"));
        {
            TFileStream out(pfad, FileMode::Create);
            TWriter w(out);
            B().WriteToStream(w, false);
        }
        TPlatine wieder;
        {
            TFileStream in(pfad, FileMode::OpenRead);
            TReader r(in);
            ASSERT_NO_THROW(wieder.ReadFromStream(r, true));
        }
        EXPECT_EQ(Records(wieder), jetzt);
        ASSERT_TRUE(B().KannsteUndo());
        B().Undo();
        B().Redo();
        EXPECT_EQ(Records(B()), jetzt);
    }

    TAblageStream Ablage;
    TTempStream Temp;
};

// Two lines dragged far to the right by the mouse: they stop together where
// the right one reaches the edge, and keep their distance.
TEST_F(EditRangeTest, AMouseDragStopsWhereTheFirstObjectReachesTheEdge)
{
    TDraht* links = Linie({E - 3000, 2540}, {E - 2000, 2540});
    TDraht* rechts = Linie({E - 1500, 5080}, {E - 800, 5080});
    Mittig({E - 1500, 3810});
    B().BtMarkieren(links, true, true);
    B().BtMarkieren(rechts, true, true);
    Druecken({E - 1200, 5080});
    Bewegen({E - 200, 5080}, {}, Qt::LeftButton);
    Bewegen({E + 3000, 5080}, {}, Qt::LeftButton);
    Loslassen({E + 3000, 5080});
    EXPECT_EQ(*rechts->PunktListe.Last(), TPoint(E, 5080));
    EXPECT_EQ(*links->PunktListe.First(), TPoint(E - 2200, 2540));
    HaeltStand();
}

// A press beyond the range in a placing or drawing mode places nothing and
// beeps. (A press inside it but off the board places nothing either, so the
// board's own placing tests cover the presses that place.)
TEST_F(EditRangeTest, APlacingPressBeyondTheRangePlacesNothing)
{
    Mittig({E, 2540});
    for (const TEditMode modus : {emPin, emVerloetung, emDraht, emLine, emAnschluss, emLeiterbahn}) {
        SCOPED_TRACE(int(modus));
        B().SetEditMode(modus);
        const size_t vorher = B().BauteilListe.size();
        const int beeps = Beeps;
        Klicken({E + 400, 2540});
        EXPECT_EQ(B().BauteilListe.size(), vorher);
        EXPECT_EQ(Beeps, beeps + 1);
        Klicken({E + 400, 2540}, Qt::RightButton);
    }
}

// A turn or a mirror that would take a point beyond the edge is refused
// with a beep and no step; one that stays inside is taken.
TEST_F(EditRangeTest, TurnsAndMirrorsNearTheEdgeStayInsideOrAreRefused)
{
    // A wire turns and mirrors about its first point; its ends are soldered
    // where they lie.
    TDraht* d = Lege(Draht(btDraht, {{E - 10, 2540}, {E - 600, 2540}}));
    *d->AnschlussListe[0] = *d->PunktListe.First();
    *d->AnschlussListe[1] = *d->PunktListe.Last();
    d->BitmapPolygon = {*d->PunktListe.First(), *d->PunktListe.Last(), *d->PunktListe.First()};
    Mittig({E - 300, 2540});
    Klicken({E - 300, 2540});
    ASSERT_EQ(B().AnzahlMarkierte(), 1);
    const QByteArray vorher = Record(d);
    const size_t schritte = B().Undoliste.size();
    struct Fall {
        const char* Name;
        std::function<void()> Tun;
    };
    for (const Fall& f : {Fall{"180", [&] { B().rotieren(180); }}, Fall{"horizontal", [&] { B().AuswahlSpiegeln(true); }}}) {
        SCOPED_TRACE(f.Name);
        const int beeps = Beeps;
        f.Tun();
        EXPECT_EQ(Record(d), vorher);
        EXPECT_EQ(B().Undoliste.size(), schritte);
        EXPECT_EQ(Beeps, beeps + 1);
    }
    B().rotieren(90);
    EXPECT_NE(Record(d), vorher);
    EXPECT_EQ(*d->PunktListe.First(), TPoint(E - 10, 2540));
    HaeltStand();
}

// A paste hangs at the mouse: pulled beyond the edge it stops there, and
// the drop leaves a board that saves and reads back.
TEST_F(EditRangeTest, APasteFollowsTheMouseOnlyUpToTheEdge)
{
    TDraht* d = Linie({E - 2000, 2540}, {E - 1000, 2540});
    Mittig({E - 1500, 2540});
    B().BtMarkieren(d, true, true);
    B().OnKopieren(Ablage);
    B().OnPaste(Ablage);
    ASSERT_TRUE(B().Verschiebung());
    const TPoint start = B().Verschiebung()->Start;
    const QPoint von(start.X - B().ooffset.X, start.Y - B().ooffset.Y);
    const TPoint ab = Punkt(von);
    const QPoint nach = Pixel({ab.X + 5000, ab.Y});
    BewegenNach(nach);
    KlickenBei(nach);
    ASSERT_EQ(B().BauteilListe.size(), 2u);
    auto* kopie = dynamic_cast<TDraht*>(Letztes());
    ASSERT_TRUE(kopie);
    EXPECT_EQ(kopie->PunktListe.Last()->X, E);
    HaeltStand();
}

// Objects whose smoothed outlines reach over the whole 32-bit range, pasted
// together: the centre of their union is taken without overflow.
TEST_F(EditRangeTest, APasteOfObjectsSpanningThe32BitRangeFindsItsCentre)
{
    // The bevel at the middle corner reaches to +2^31 for the one and to
    // -2^31 for the other.
    for (const auto& [s, y] : {std::pair{1, 2540}, std::pair{-1, 5080}}) {
        TDraht* d = Linie({3810 - s * 1270, y}, {3810 + s * 1270, y});
        d->PunktListe.Add({3810 - s * 1270, y + 2540});
        d->SetGlaettenStil(glFase);
        d->SetGlaettenBetrag(-1e15L);
        d->SetGlaetten(true);
        B().BtMarkieren(d, true, false);
    }
    const TRect u = B().MaxRect(true);
    ASSERT_GT(int64_t(u.Right) - u.Left, int64_t(std::numeric_limits<int32_t>::max()));
    B().OnKopieren(Ablage);
    B().OnPaste(Ablage);
    EXPECT_EQ(B().EditMode(), emPaste);
    EXPECT_EQ(B().BauteilListe.size(), 4u);
}

} // namespace
