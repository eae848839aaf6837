// Fixed wires of a board layout: stored like wires, never seen, hit or moved.
#include "objects/DRAHTFEST.h"

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/BoardCanvas.h"
#include "objects/RecordStreams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a fixed wire of two vertices, (254, 508) and (1270, 508), added with
// neuerEndPunkt.
class DrahtFestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LanguageIndex = 0;
        resetGlobals();
        Draht.neuerEndPunkt({254, 508});
        Draht.neuerEndPunkt({1270, 508});
    }
    void TearDown() override { resetGlobals(); }

    TDrahtFest Draht;
};

// The wire's record: the common head, the vertices, no kept vertices.
const char* const Record =
    "02 0D 02 32 FF FF FF 00 00 00 00 00 08 08 02 FF 08 08"
    "08 02 00 05 00 00 00 00 00 00 00 C8 06 40 08"
    "02 00 02 00 02 00 02 00 02 00 02 00 12 00 00 00 00 02 00"
    "02 01 FE 00 00 00 FC 01 00 00 F6 04 00 00 FC 01 00 00 08";

TEST_F(DrahtFestTest, StoresAWiresRecordUnderItsOwnName)
{
    // A fixed wire is its own kind and offers no connection ends.
    EXPECT_EQ(Draht.BauteilTyp(), btDrahtFest);
    EXPECT_EQ(Draht.AnschlussCount(), 0);
    // Every stream kind must write the same bytes, and what is read back must write them again
    // unchanged.
    for (const StreamKind kind : AllStreamKinds) {
        EXPECT_EQ(RecordBytes(Draht, kind).toHex(' '), Hex(Record).toHex(' ')) << KindName(kind);
        auto back = RoundTrip(Draht, kind);
        ASSERT_EQ(back->ClassName(), "TDrahtFest") << KindName(kind);
        auto& d = dynamic_cast<TDrahtFest&>(*back);
        EXPECT_EQ(d.PunktListe.Punkte(), Draht.PunktListe.Punkte()) << KindName(kind);
        // A read-back fixed wire is never selected.
        EXPECT_FALSE(d.GetMarkiert());
        EXPECT_EQ(RecordBytes(d, kind), Hex(Record)) << KindName(kind);
    }
    // A file of version 2.0: no fill-bitmap flag and nothing after it in the head.
    TDrahtFest alt;
    // The old record is read as a file of version "2,00" and must give the same two vertices.
    ReadRecordBytes(alt, Hex("02 0D 02 32 FF FF FF 00 00 00 00 00 08 08 02 FF 09"
                             "02 01 FE 00 00 00 FC 01 00 00 F6 04 00 00 FC 01 00 00 08"),
                    StreamKind::File, "2,00");
    EXPECT_EQ(alt.PunktListe.Punkte(), Draht.PunktListe.Punkte());
    // The old record leaves the wire on the solder side.
    EXPECT_TRUE(alt.istAufLoetseite());
}

TEST_F(DrahtFestTest, NeverDrawnOnEitherSideInAnyMode)
{
    struct Row {
        const char* name;
        bool loetSeite, umriss, durchscheinen, kupfer;
    };
    const Row rows[] = {
        {"component side", false, false, false, false},
        {"other side, see-through", true, false, true, false},
        {"outline", false, true, false, false},
        {"copper", false, false, false, true},
    };
    // Four flag settings, each seen from both sides of the board, and not one pixel may change.
    for (const Row& row : rows)
        for (const bool viewLoetSeite : {false, true}) {
            // Zoom 1.0 gives 254 board units to 16 pixels.
            TProbeCanvas c(1.0L, viewLoetSeite);
            c.View.pa_Durchscheinen = row.durchscheinen;
            Draht.setLoetSeite(row.loetSeite);
            Draht.SetUmrissFlag(row.umriss);
            Draht.SetKupferFlag(row.kupfer);
            Draht.Paint(c.get());
            EXPECT_EQ(c.Painted(), 0) << row.name << " seen from the solder side " << viewLoetSeite;
        }
}

TEST_F(DrahtFestTest, NeverSelectedHitOrMoved)
{
    // The zooms run from half to ten times, so a missed hit cannot come from a wire too thin to
    // reach.
    for (const Extended zoom : {0.5L, 1.0L, 3.0L, 10.0L}) {
        TProbeCanvas c(zoom, false);
        // The wire's first vertex on the device, where a click would land on the wire's end.
        const TPoint ende = c.Device(TPoint(254, 508));
        // Selecting does not stick: the selection flag reads back false.
        Draht.SetMarkiert(true);
        EXPECT_FALSE(Draht.GetMarkiert());
        EXPECT_FALSE(Draht.angeklickt(ende, c.get()));
        // (762, 508) is halfway between the two vertices, on the wire itself.
        EXPECT_FALSE(Draht.angeklickt(c.Device(TPoint(762, 508)), c.get()));
        EXPECT_EQ(Draht.ChangerAngeklickt(ende, c.get()), nullptr);
        EXPECT_FALSE(Draht.KreuztRect({0, 0, 300, 300}, c.get()));
    }
    // Moving by (100, 100) leaves both vertices where they were.
    Draht.verschieben({100, 100});
    const std::vector<TPoint> unmoved = {TPoint(254, 508), TPoint(1270, 508)};
    EXPECT_EQ(Draht.PunktListe.Punkte(), unmoved);
}

} // namespace
