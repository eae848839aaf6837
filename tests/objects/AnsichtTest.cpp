/*
 * Checks the stored record of a view (TAnsicht) and how views are copied. A fresh view must write
 * exactly DefaultRecord, a record read back must write the same bytes again, and a bad record must
 * raise EReadError with a fixed message. Record writes a view through TWriter into a memory
 * stream, and Read feeds bytes back through TReader and also requires that every byte is used.
 * SameStored compares two views only by their written bytes, so fields outside the record, such as
 * pa_WillstePotentiale, are not compared.
 */
#include "objects/Ansicht.h"
#include "objects/Filer.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The record of a new view: 7 Booleans, zoom, 4 integers, 2 reals, the ten
// print switches, print zoom, origin and unit, texts.
const char* const DefaultRecord =
    "08 08 09 09 08 08 08"
    "05 00 00 00 00 00 00 00 80 FF 3F"
    "02 00 02 00 02 01 02 01"
    "05 00 00 00 00 00 00 00 00 00 00"
    "05 00 00 00 00 00 00 00 00 00 00"
    "09 09 09 09 09 09 09 09 09 09"
    "05 00 00 00 00 00 00 00 80 FF 3F"
    "02 00 02 00 02 02"
    "09";

QByteArray Record(const TAnsicht& a)
{
    TMemoryStream s;
    TWriter w(s);
    a.WriteToStream(w);
    return s.Bytes();
}

TAnsicht Read(const QByteArray& bytes)
{
    TMemoryStream s;
    s.SetBytes(bytes);
    TReader r(s);
    TAnsicht a;
    a.ReadFromStream(r);
    // Leftover bytes would mean reading and writing disagree about the record's length.
    EXPECT_EQ(s.Remaining(), 0);
    return a;
}

// Every stored and copied field differs from the defaults.
TAnsicht Changed()
{
    TAnsicht a;
    a.pa_Umriss = true;
    a.pa_LoetSeite = true;
    a.pa_3d = false;
    a.pa_Durchscheinen = false;
    a.pa_Durchsicht = true;
    a.pa_FreieBereiche = true;
    a.pa_Potentiale = true;
    a.pa_Zoom = 2.5L;
    // The negative X checks that a signed coordinate survives the record.
    a.pa_Offset = {-40000, 7};
    a.po_KachelnX = 3;
    a.po_KachelnY = 4;
    a.po_KachelAbstand = {1.25L, -2.5L};
    a.po_Bohrungen = a.po_Rahmen = a.po_Loetstellen = false;
    a.po_Zoom = 0.5L;
    a.po_OX = 300;
    a.po_OY = -300;
    a.po_Einheit = lmInch;
    a.po_Texte = false;
    return a;
}

bool SameStored(const TAnsicht& a, const TAnsicht& b) { return Record(a) == Record(b); }

} // namespace

TEST(Ansicht, NewViewWritesTheDefaultRecord)
{
    const TAnsicht a;
    // A new view does not wish for nets, and the record below does not hold this field.
    EXPECT_FALSE(a.pa_WillstePotentiale);
    EXPECT_EQ(Record(a), Hex(DefaultRecord));
    EXPECT_EQ(Record(a).size(), 76);
    // Reading the default bytes must give a view that writes them back unchanged.
    EXPECT_TRUE(SameStored(Read(Hex(DefaultRecord)), a));
}

TEST(Ansicht, RecordRoundTripAndInit)
{
    TAnsicht a = Changed();
    const TAnsicht back = Read(Record(a));
    EXPECT_TRUE(SameStored(back, a));
    EXPECT_EQ(back.pa_Offset, TPoint(-40000, 7));
    EXPECT_EQ(back.po_KachelAbstand, (TPunkt{1.25L, -2.5L}));
    EXPECT_EQ(back.po_Einheit, lmInch);
    a.pa_WillstePotentiale = true;
    // Init returns every stored field to its default but, as checked below, leaves
    // pa_WillstePotentiale alone.
    a.Init();
    EXPECT_EQ(Record(a), Hex(DefaultRecord));
    EXPECT_TRUE(a.pa_WillstePotentiale) << "Init leaves the wish for nets";
}

TEST(Ansicht, AssignCopiesAllButTheWishForNets)
{
    const TAnsicht src = Changed();
    TAnsicht view, print, both;
    view.assignAnsichtOptions(src);
    print.assignPrintOptions(src);
    // The target's wish for nets must survive assign even though the source's is false.
    both.pa_WillstePotentiale = true;
    both.assign(src);
    EXPECT_TRUE(SameStored(both, src));
    EXPECT_TRUE(both.pa_WillstePotentiale);
    // Each half copies only its own fields.
    TAnsicht viewOnly = src;
    // Resetting the print half of a full copy to defaults gives what copying only the view half
    // should produce.
    viewOnly.assignPrintOptions(TAnsicht());
    TAnsicht printOnly = src;
    printOnly.assignAnsichtOptions(TAnsicht());
    EXPECT_TRUE(SameStored(view, viewOnly));
    EXPECT_TRUE(SameStored(print, printOnly));
}

TEST(Ansicht, SideLookedAt)
{
    const struct {
        bool loetSeite, durchsicht, expected;
    } rows[] = {{true, false, true}, {false, true, true}, {false, false, false}, {true, true, false}};
    for (const auto& row : rows) {
        TAnsicht a;
        a.pa_LoetSeite = row.loetSeite;
        a.pa_Durchsicht = row.durchsicht;
        EXPECT_EQ(a.SichtIstAufLoetseite(), row.expected) << row.loetSeite << row.durchsicht;
    }
}

TEST(Ansicht, UnusableZoomsReadAsOne)
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    // After writing and reading back, a zero, negative, NaN or infinite zoom comes back as 1, for
    // both the view zoom and the print zoom.
    for (const Extended zoom : {0.0L, -1.0L, nan, inf}) {
        TAnsicht a;
        a.pa_Zoom = zoom;
        a.po_Zoom = zoom;
        const TAnsicht back = Read(Record(a));
        EXPECT_EQ(back.pa_Zoom, 1.0L) << double(zoom);
        EXPECT_EQ(back.po_Zoom, 1.0L) << double(zoom);
    }
}

TEST(Ansicht, BadRecordsStopTheRead)
{
    QByteArray unit = Hex(DefaultRecord);
    unit[unit.size() - 2] = 3;  // po_Einheit beyond lmGrid
    // Only the first byte of an otherwise valid record is replaced, and the read must reject the
    // record as an invalid property value.
    const QByteArray wrongType = Hex("02") + Hex(DefaultRecord).mid(1);
    const struct {
        QByteArray bytes;
        const char* message;
    } rows[] = {
        {unit, "Ungültiger Eigenschaftswert"},
        {wrongType, "Ungültiger Eigenschaftswert"},
        {Hex(DefaultRecord).chopped(1), "Stream-Lesefehler"},
    };
    // A record one byte short must fail with the stream read error, not with the invalid-value
    // message.
    for (const auto& row : rows) {
        TMemoryStream s;
        s.SetBytes(row.bytes);
        TReader r(s);
        TAnsicht a;
        try {
            a.ReadFromStream(r);
            // Getting here means the read accepted a bad record.
            ADD_FAILURE() << row.message;
        } catch (const EReadError& e) {
            // The messages are German texts, so they are decoded as UTF-8 before being compared.
            EXPECT_EQ(e.Message, QString::fromUtf8(row.message));
        }
    }
}
