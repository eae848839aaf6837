// The library strip: entries stacked and scaled to the strip, picked by
// real clicks, added from a board, and pages read and written as files.
#include "EditTestSupport.h"

#include "board/Bibo.h"
#include "foundation/ColorDefs.h"
#include "foundation/SBEx.h"
#include "foundation/Scaling.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/SafeFile.h"
#include "support/TestSupport.h"

#include <QtCore/QFile>
#include <QtWidgets/QScrollBar>

namespace {

QByteArray Lies(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class BiboTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Box = std::make_unique<TScrollBoxEx>();
        Box->resize(227, 400);
        Seite = new TBibo;
        Seite->TempStream = &Temp;
        Seite->Einsetzen(Box.get());
        Box->show();
        Seite->OnChange = [this](TPlatine*) { ++Gewaehlt; };
    }
    void TearDown() override
    {
        Box.reset();
        EditTest::TearDown();
    }

    // A component of two leads and a body between them, length in board units.
    TGruppe* Bauteil(const QString& name, int32_t laenge, std::initializer_list<TPoint> ersteLeitung = {})
    {
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = true;
        g->Kennung = QStringLiteral("R#");
        g->BeschreibungW = name;
        const int32_t y = 1000 + 300 * int32_t(B().BauteilListe.size());
        if (ersteLeitung.size() == 0)
            g->add(Draht(btAnschluss, {{0, y}, {254, y}}));
        else
            g->add(Draht(btAnschluss, ersteLeitung));
        g->add(Draht(btAnschluss, {{laenge, y}, {laenge - 254, y}}));
        g->add(Draht(btRect, {{254, y - 50}, {laenge - 254, y - 50}, {laenge - 254, y + 50}, {254, y + 50}}));
        return Lege(std::move(g));
    }
    // The board's objects given, copied and added to the page as the
    // add-to-library command does.
    void Hinzu(std::initializer_list<TBauteil*> objekte)
    {
        B().AllesMarkieren(false);
        for (TBauteil* b : objekte)
            B().BtMarkieren(b, true, false);
        B().OnKopieren(Temp);
        Seite->OnPaste(Temp);
    }
    std::vector<QString> Namen() const
    {
        std::vector<QString> namen;
        for (TGruppe* g : Seite->Eintraege())
            namen.push_back(g->BeschreibungW);
        return namen;
    }
    // The strip's scale of an entry: pixels per board unit.
    static double Massstab(const TGruppe& g) { return double(Round(Extended(g.LibFaktor) * 16)) / 254; }

    std::unique_ptr<TScrollBoxEx> Box;
    TBibo* Seite = nullptr;
    TTempStream Temp;
    int Gewaehlt = 0;
};

// Entries 40 scaled pixels apart, the first 5 from the top; each centred
// and as wide as 90 % of the strip less 10 pixels, or a quarter of the
// strip's zoom when that is smaller.
TEST_F(BiboTest, EntriesStackScaledToTheStrip)
{
    struct Fall {
        int BoxBreite;
        int32_t Laenge;
        bool Viertel;  // capped at a quarter of the zoom
    };
    for (const Fall& fall : {Fall{227, 10160, false}, Fall{120, 5080, false}, Fall{227, 762, true}}) {
        SCOPED_TRACE(fall.BoxBreite);
        Box->resize(fall.BoxBreite, 400);
        Seite->deleteAll();
        Seite->SelectedObjects.clear();
        B().deleteAll();
        B().SelectedObjects.clear();
        Hinzu({Bauteil("A", fall.Laenge)});
        Hinzu({Bauteil("B", fall.Laenge)});
        const int W = Box->viewport()->width();
        Seite->berechneLibPositionen();
        const auto e = Seite->Eintraege();
        ASSERT_EQ(e.size(), 2u);
        const double s = Massstab(*e[0]);
        const double breite = fall.Laenge * s;
        if (fall.Viertel)
            EXPECT_DOUBLE_EQ(e[0]->LibFaktor, Seite->Zoom() * 0.25);
        else
            EXPECT_NEAR(breite, 0.9 * (W - 10), fall.Laenge / 254.0 / 2 + 1);  // the scale is rounded
        EXPECT_LE(e[0]->LibFaktor, Seite->Zoom() * 0.25);
        EXPECT_EQ(e[0]->LibPositionY, 5);
        TRect r = e[0]->MaxRect();
        NormalizeRect(r);
        const int hoehe = Round(Extended(r.Bottom - r.Top) * s);
        EXPECT_NEAR(e[1]->LibPositionY, 5 + hoehe + Scaled(40), 1);
        // Centred: the band's middle is the strip's.
        const int links = Round(Extended(r.Left) * s) - e[0]->LibOffset.X;
        EXPECT_NEAR(links + breite / 2, W / 2.0, 2);
    }
}

// An entry without width is laid out at a quarter of the zoom, not at an
// infinite scale.
TEST_F(BiboTest, AnEntryWithoutWidthStaysFinite)
{
    auto g = std::make_unique<TGruppe>();
    g->istBauteil = true;
    g->add(Draht(btLine, {{500, 500}, {500, 1500}}));
    Hinzu({Lege(std::move(g))});
    const int h = Seite->berechneLibPositionen();
    ASSERT_EQ(Seite->Eintraege().size(), 1u);
    EXPECT_DOUBLE_EQ(Seite->Eintraege()[0]->LibFaktor, Seite->Zoom() * 0.25);
    EXPECT_GT(h, 5);
    EXPECT_LT(h, 10000);
}

// A real click 15 pixels below an entry's drawing picks it: it alone is
// selected, it is in the scratch stream and the window is told. Below the
// band nothing is picked.
TEST_F(BiboTest, AClickBelowTheDrawingPicksTheEntry)
{
    Hinzu({Bauteil("R", 2540)});
    Hinzu({Bauteil("C", 1270)});
    Seite->berechneLibPositionen();
    const auto e = Seite->Eintraege();
    const TRect band = Seite->Band(*e[1]);
    const int unten = band.Bottom - 20;  // the drawing's bottom
    Temp.Clear();
    QTest::mouseClick(Seite, Qt::LeftButton, {}, QPoint(20, unten + 15));
    EXPECT_EQ(Seite->SelectedBauteil, e[1]);
    EXPECT_EQ(Seite->SelectedObjects, std::vector<TBauteil*>{e[1]});
    EXPECT_EQ(Gewaehlt, 1);
    ASSERT_GT(Temp.Size(), 0);
    // The scratch stream holds that entry's record.
    TPlatine aufnahme;
    TReader r(Temp);
    Temp.SetPosition(0);
    aufnahme.ReadFromStream(r, false);
    ASSERT_EQ(aufnahme.BauteilListe.size(), 1u);
    EXPECT_EQ(AsGruppe(aufnahme.BauteilListe[0].get())->BeschreibungW, QStringLiteral("C"));

    QTest::mouseClick(Seite, Qt::LeftButton, {}, QPoint(20, unten + 30));
    EXPECT_EQ(Gewaehlt, 1);
    EXPECT_EQ(Seite->SelectedBauteil, e[1]);
}

// The right button selects and asks for the menu; an empty strip ignores presses.
TEST_F(BiboTest, TheRightButtonAsksForTheMenu)
{
    int menue = 0;
    Seite->OnPopupRequest = [&](TPlatine*) { ++menue; };
    QTest::mouseClick(Seite, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(menue, 0);
    Hinzu({Bauteil("R", 2540)});
    QTest::mouseClick(Seite, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(menue, 1);
    EXPECT_EQ(Seite->SelectedBauteil, Seite->Eintraege()[0]);
    EXPECT_EQ(Gewaehlt, 0);
}

// A resistor whose lead was bent comes into the library with straight
// two-point leads; loose objects stay out.
TEST_F(BiboTest, AddingStraightensLeadsAndLeavesLooseObjectsOut)
{
    TGruppe* r = Bauteil("R", 2540, {{0, 1000}, {100, 1000}, {254, 1000}});
    auto* lose = Lege(Draht(btLine, {{0, 0}, {500, 500}}));
    Hinzu({r, lose});
    ASSERT_EQ(Seite->BauteilListe.size(), 1u);
    auto* g = Seite->Eintraege()[0];
    ASSERT_TRUE(g->istZweipol());
    for (auto& m : g->GruppenListe)
        if (m->BauteilTyp() == btAnschluss) {
            EXPECT_EQ(dynamic_cast<TDraht*>(m.get())->PunktListe.Count(), 2);
        }
    EXPECT_TRUE(Seite->geaendert);
    EXPECT_EQ(Seite->EditMode(), emPaste);
    EXPECT_TRUE(Seite->SelectedObjects.empty());
}

// Adding, deleting and reordering never take a snapshot.
TEST_F(BiboTest, TheStripKeepsNoUndo)
{
    Hinzu({Bauteil("A", 2540)});
    Hinzu({Bauteil("B", 2540)});
    Seite->BtMarkieren(Seite->Eintraege()[1], true, false);
    Seite->btSendToBack(Seite->BauteilListe);
    EXPECT_EQ(Namen(), (std::vector<QString>{"B", "A"}));
    Seite->OnDelete();
    EXPECT_EQ(Namen(), (std::vector<QString>{"A"}));
    EXPECT_TRUE(Seite->Undoliste.empty());
    EXPECT_EQ(Seite->SelectedBauteil, nullptr);
}

// A page written and read again has its name, its entries in their order,
// and nothing else; loose objects in a file are left out.
TEST_F(BiboTest, PagesGoToFilesAndComeBack)
{
    TempHome home;
    Hinzu({Bauteil("Erster", 2540)});
    Hinzu({Bauteil("Zweiter", 1270)});
    Seite->BeschreibungW = Seite->xBeschreibung = QStringLiteral("Widerstände");
    Seite->LibFileName = home.File("LIB1.Lib");
    Seite->speichern();
    EXPECT_FALSE(Seite->geaendert);
    const QByteArray bytes = Lies(home.File("LIB1.Lib"));
    ASSERT_GT(bytes.size(), 41);
    EXPECT_EQ(uint8_t(bytes[0]), 11);
    EXPECT_EQ(DecodeAnsi(bytes.mid(1, 11)), QStringLiteral("Widerstände"));
    EXPECT_EQ(bytes.mid(37, 4), QByteArray("4,07"));

    TBibo wieder;
    wieder.lade(home.File("LIB1.Lib"));
    EXPECT_EQ(wieder.BeschreibungW, QStringLiteral("Widerstände"));
    EXPECT_EQ(wieder.LibFileName, home.File("LIB1.Lib"));
    ASSERT_EQ(wieder.Eintraege().size(), 2u);
    EXPECT_EQ(wieder.Eintraege()[0]->BeschreibungW, QStringLiteral("Erster"));
    EXPECT_EQ(wieder.Eintraege()[1]->KennNr, 2);  // numbered on loading
    EXPECT_FALSE(wieder.geaendert);

    // A file with a loose wire shows the components only and is changed.
    TPlatine mitLosem;
    ::Lege(mitLosem, Draht(btLine, {{0, 0}, {100, 100}}));
    {
        TReader r(Temp);
        Temp.SetPosition(0);
        mitLosem.ReadFromStream(r, true);
    }
    SaveFileSafely(home.File("LIB2.Lib"), BlockBytes(mitLosem, StreamKind::File));
    wieder.lade(home.File("LIB2.Lib"));
    EXPECT_EQ(wieder.BauteilListe.size(), 1u);
    EXPECT_TRUE(wieder.geaendert);
}

// A page that cannot be read leaves an empty, unnamed strip that saves
// nothing: the page shown before stays as it was on the disk.
TEST_F(BiboTest, ADamagedPageOverwritesNothing)
{
    TempHome home;
    Hinzu({Bauteil("Gut", 2540)});
    Seite->LibFileName = home.File("Gut.Lib");
    Seite->speichern();
    const QByteArray gut = Lies(home.File("Gut.Lib"));
    SaveFileSafely(home.File("Kaputt.Lib"), gut.left(60));
    EXPECT_THROW(Seite->lade(home.File("Kaputt.Lib")), EReadError);
    EXPECT_TRUE(Seite->BauteilListe.empty());
    EXPECT_TRUE(Seite->LibFileName.isEmpty());
    EXPECT_FALSE(Seite->geaendert);
    Seite->speichern();
    EXPECT_EQ(Lies(home.File("Gut.Lib")), gut);
    EXPECT_EQ(Lies(home.File("Kaputt.Lib")), gut.left(60));
}

// A page that cannot be written says so and keeps the old file.
TEST_F(BiboTest, AFailedSaveKeepsTheOldFile)
{
    TempHome home;
    Hinzu({Bauteil("Alt", 2540)});
    Seite->LibFileName = home.File("LIB1.Lib");
    Seite->speichern();
    const QByteArray alt = Lies(home.File("LIB1.Lib"));
    Hinzu({Bauteil("Neu", 2540)});
    SimulatedWriteFailure = [](const QString&) { return QStringLiteral("No space left on device"); };
    try {
        Seite->speichern();
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("LIB1.Lib")));
    }
    SimulatedWriteFailure = nullptr;
    EXPECT_TRUE(Seite->geaendert);
    EXPECT_EQ(Lies(home.File("LIB1.Lib")), alt);
}

// The strip paints its background, each entry and its separator line.
TEST_F(BiboTest, TheStripDrawsEntriesWithNameAndLine)
{
    QPalette p = Box->palette();
    p.setColor(QPalette::Window, ToQColor(ColorLibBackground));
    Box->setPalette(p);
    Hinzu({Bauteil("R", 2540)});
    Seite->Paint();
    const QImage bild = Seite->grab().toImage();
    const auto* g = Seite->Eintraege()[0];
    const TRect band = Seite->Band(*const_cast<TGruppe*>(g));
    const int linie = band.Bottom - 20 + Scaled(25);
    EXPECT_EQ(FromQColor(bild.pixelColor(3, linie)), ColorLibFont);
    EXPECT_EQ(FromQColor(bild.pixelColor(3, 2)), ColorLibBackground);
    // Something of the entry is drawn between its top and bottom.
    bool gezeichnet = false;
    for (int y = band.Top + 5; y < band.Bottom - 20 && !gezeichnet; ++y)
        for (int x = 0; x < bild.width() && !gezeichnet; ++x)
            gezeichnet = FromQColor(bild.pixelColor(x, y)) != ColorLibBackground;
    EXPECT_TRUE(gezeichnet);
}
