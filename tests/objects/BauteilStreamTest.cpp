#include "objects/Bauteil.h"
#include "objects/Filer.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// An object that stores connection points, as wires and groups do.
class TPointsObject : public TBauteil {
public:
    int Count = 0;
    int AnschlussCount() override { return Count; }
};

QByteArray WriteRecord(TBauteil& b, StreamKind kind, TFillBitmapTable* table = nullptr)
{
    TMemoryStream s(kind);
    TWriter w(s);
    b.WriteToStream(w);
    if (table)
        *table = w.Bitmaps;
    return s.Bytes();
}

// Reads one record and expects nothing left over.
void ReadRecord(TBauteil& b, const QByteArray& bytes, StreamKind kind, const QString& version = "4,07",
                const TFillBitmapTable& table = {})
{
    TMemoryStream s(kind);
    s.SetBytes(bytes);
    TReader r(s);
    r.LoadedFileVersion = version;
    r.Bitmaps = table;
    b.ReadFromStream(r);
    EXPECT_EQ(s.Remaining(), 0);
}

// Expects the read to stop with this text.
void ExpectReadError(const QByteArray& bytes, StreamKind kind, const char* message, const TFillBitmapTable& table = {})
{
    TBauteil b;
    try {
        ReadRecord(b, bytes, kind, "4,07", table);
        ADD_FAILURE() << "no error for " << bytes.toHex(' ').constData();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message, QString::fromUtf8(message)) << bytes.toHex(' ').constData();
    }
}

const char* const InvalidValue = "Ungültiger Eigenschaftswert";
const char* const PastEnd = "Stream-Lesefehler";

// The head of a new object, line by line.
const char* const FreshHead =
    "02 00"                             // kind btNone
    "02 00"                             // pen width
    "00 00 00 00"                       // pen colour
    "00 00 00 00"                       // brush colour
    "08 08"                             // filled, in a group
    "02 FF"                             // no connection points
    "08"                                // solder side
    "08"                                // no fill bitmap
    "08 02 00 05 00 00 00 00 00 00 00 00 00 00"  // smoothing off, glSpline, 0
    "08"                                // milling
    "02 00 02 00 02 00 02 00 02 00 02 00"  // fill-bitmap corners
    "12 00 00 00 00"                    // name
    "02 00";                            // extra fields

std::unique_ptr<TBitmap> Picture()
{
    auto bm = std::make_unique<TBitmap>(4, 3, pf24bit);
    bm->Image().setPixel(1, 2, qRgb(200, 10, 30));
    return bm;
}

// An object with every head field away from its default.
void Fill(TPointsObject& o)
{
    o.fBauteilTyp = btLine;
    o.SetStiftBreite(25);
    o.SetStiftfarbe(0x00112233);
    o.SetBrushfarbe(0x00445566);
    o.SetFuellenFlag(true);
    o.istInGruppe = false;
    o.Count = 2;
    o.AnschlussListe.Add({10, 20});
    o.AnschlussListe.Add({-1, -1});
    o.setLoetSeite(true);
    o.SetGlaetten(true);
    o.SetGlaettenStil(glRundung);
    o.SetGlaettenBetrag(2.54L);
    o.SetFraesenFlag(true);
    o.BitmapPolygon = {TPoint(0, 0), TPoint(300, 0), TPoint(0, -129)};
    o.SetName(QString::fromUtf8("Höhe"));
    o.ExtraFields.push_back(std::make_unique<TExtrafield>());
    o.ExtraFields[0]->Name = "Pin";
    o.ExtraFields[0]->Checked = true;
}

const char* const FilledHead =
    "02 04 02 19 33 22 11 00 66 55 44 00 09 08"
    "02 01 0A 00 00 00 14 00 00 00 FF FF FF FF FF FF FF FF"
    "09 08"
    "09 02 02 05 5C 8F C2 F5 28 5C 8F A2 00 40"
    "09"
    "02 00 02 00 03 2C 01 02 00 02 00 03 7F FF"
    "14 05 00 00 00 48 C3 B6 68 65"
    "02 01 06 03 50 69 6E 09 12 00 00 00 00";

// Byte form of every head field, for comparing two objects.
QByteArray State(TBauteil& b) { return WriteRecord(b, StreamKind::Copy); }

} // namespace

TEST(BauteilStream, HeadOfNewAndFilledObjects)
{
    TBauteil fresh;
    for (const StreamKind kind : {StreamKind::File, StreamKind::Memory, StreamKind::Backup, StreamKind::Copy})
        EXPECT_EQ(WriteRecord(fresh, kind), Hex(FreshHead));
    TPointsObject o;
    Fill(o);
    EXPECT_EQ(WriteRecord(o, StreamKind::Copy), Hex(FilledHead));
}

TEST(BauteilStream, ConnectionPointsWrittenAreExactlyTheCount)
{
    TPointsObject o;
    o.Count = 2;
    o.AnschlussListe.Add({7, 8});
    // One point short: padded with an unconnected point.
    EXPECT_EQ(WriteRecord(o, StreamKind::Copy).mid(14, 18), Hex("02 01 07 00 00 00 08 00 00 00 FF FF FF FF FF FF FF FF"));
    // One too many: only the first two.
    o.AnschlussListe.Add({-1, -1});
    o.AnschlussListe.Add({9, 9});
    const QByteArray bytes = WriteRecord(o, StreamKind::Copy);
    EXPECT_EQ(bytes.mid(14, 18), Hex("02 01 07 00 00 00 08 00 00 00 FF FF FF FF FF FF FF FF"));
    // Reading appends to whatever the list holds.
    TPointsObject back;
    back.AnschlussListe.Add({1, 1});
    ReadRecord(back, bytes, StreamKind::Copy);
    ASSERT_EQ(back.AnschlussListe.Count(), 3);
    EXPECT_EQ(*back.AnschlussListe[1], TPoint(7, 8));
    EXPECT_EQ(*back.AnschlussListe[2], TPoint(-1, -1));
}

// Files carry the head up to the line their version knows; the rest keeps
// the constructor's values.
TEST(BauteilStream, VersionGatesOfFiles)
{
    TPointsObject src;
    Fill(src);
    const QByteArray full = WriteRecord(src, StreamKind::Copy);
    // Offsets in the filled head where lines 9, 10, 12, 15, 16 and 17 start.
    const int line9 = 32, line10 = 33, line12 = 34, line15 = 48, line16 = 49, line17 = 63;
    // The old layout of lines 7 and 8: a count, then 16-bit points.
    const QByteArray oldStart = full.left(14) + Hex("02 01 0A 00 14 00 FF FF FF FF");
    const struct {
        const char* version;
        int end;  // where the record stops
        bool old;
    } rows[] = {
        {"1,00", line9, true},   {"1,009", line9, true},  {"1,01", line10, true},  {"1,02", line10, true},
        {"2,00", line10, false}, {"2,99", line10, false}, {"3,00", line12, false}, {"3,01", line12, false},
        {"3,011", line15, false}, {"3,054", line15, false}, {"3,055", line15, false}, {"3,056", line16, false},
        {"3,994", line16, false}, {"3,995", line16, false}, {"3,996", line17, false}, {"4,004", line17, false},
        {"4,005", line17, false}, {"4,006", int(full.size()), false}, {"4,07", int(full.size()), false},
    };
    QTemporaryDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        // Line 10 says "no bitmap", so line 11 is never there.
        QByteArray bytes = full.left(row.end);
        if (row.old)
            bytes = oldStart + bytes.mid(32);
        const QString file = dir.filePath(QString("v%1.bin").arg(row.version));
        {
            TFileStream out(file, FileMode::Create);
            out.WriteBuffer(bytes.constData(), bytes.size());
        }
        TFileStream in(file, FileMode::OpenRead);
        TReader r(in);
        r.LoadedFileVersion = row.version;
        TPointsObject b;
        b.ReadFromStream(r);
        EXPECT_EQ(in.Remaining(), 0);

        EXPECT_EQ(b.fBauteilTyp, btLine);
        EXPECT_EQ(b.fStiftBreite, 25);
        EXPECT_EQ(b.fBrushFarbe, 0x00445566);
        ASSERT_EQ(b.AnschlussListe.Count(), 2);
        EXPECT_EQ(*b.AnschlussListe[0], TPoint(10, 20));
        EXPECT_EQ(*b.AnschlussListe[1], TPoint(-1, -1));
        EXPECT_EQ(b.fistAufLoetSeite, row.end > line9);
        EXPECT_EQ(b.fGlaetten, row.end > line12);
        EXPECT_EQ(b.fGlaettenStil, row.end > line12 ? glRundung : glSpline);
        EXPECT_EQ(b.fGlaettenBetrag, row.end > line12 ? 2.54L : 0.0L);
        EXPECT_EQ(b.fFraesen, row.end > line15);
        EXPECT_EQ(b.BitmapPolygon[2], row.end > line16 ? TPoint(0, -129) : TPoint(0, 0));
        EXPECT_EQ(b.fName, row.end > line17 ? QString::fromUtf8("Höhe") : QString());
        EXPECT_EQ(b.ExtraFields.size(), row.end > line17 ? 1u : 0u);
    }
}

// Every stream kind round-trips every head field and the picture; only
// snapshots share the picture, the others carry a copy of it.
TEST(BauteilStream, RoundTripForEachStreamKind)
{
    const int live = TBitmapUsage::LiveCount();
    TBitmapUsageList owner;
    TPointsObject src;
    Fill(src);
    src.setBMusage(&owner);
    src.NeueFuellBitmap(Picture());
    const QImage image = src.GetBtmap()->Image();

    for (const StreamKind kind : {StreamKind::Memory, StreamKind::Backup, StreamKind::Copy, StreamKind::Ablage,
                                  StreamKind::Temp}) {
        SCOPED_TRACE(int(kind));
        TFillBitmapTable table;
        const QByteArray bytes = WriteRecord(src, kind, &table);
        TBitmapUsageList readerOwner;
        TPointsObject back;
        back.Count = 2;
        back.setBMusage(&readerOwner);
        ReadRecord(back, bytes, kind, "1,00", table);  // memory streams are never gated
        EXPECT_EQ(State(back), State(src));
        ASSERT_TRUE(back.getHasteBitmap());
        EXPECT_EQ(back.GetBtmap()->Image(), image);
        const bool shared = kind == StreamKind::Backup;
        EXPECT_EQ(back.getBMU() == src.getBMU(), shared);
        EXPECT_EQ(table.Count(), shared ? 1 : 0);
        EXPECT_EQ(readerOwner.Count(), shared ? 0 : 1);
    }

    QTemporaryDir dir;
    const QString file = dir.filePath("record.pw4");
    {
        TFileStream out(file, FileMode::Create);
        TWriter w(out);
        src.WriteToStream(w);
    }
    TFileStream in(file, FileMode::OpenRead);
    TReader r(in);
    r.LoadedFileVersion = "4,07";
    TPointsObject back;
    back.Count = 2;
    back.ReadFromStream(r);
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_EQ(State(back), State(src));
    EXPECT_NE(back.getBMU(), src.getBMU());

    EXPECT_EQ(TBitmapUsage::LiveCount(), live + 2);
}

TEST(BauteilStream, OldFormatRecord)
{
    // Version 1.5: a 16-bit count and 4-byte points, then the solder-side flag.
    const QByteArray bytes = Hex("02 01 02 32 FF FF FF 00 00 00 00 00 08 08 02 01 0A 00 14 00 FB FF 2C 01 09");
    QTemporaryDir dir;
    const QString file = dir.filePath("old.rst");
    {
        TFileStream out(file, FileMode::Create);
        out.WriteBuffer(bytes.constData(), bytes.size());
    }
    TFileStream in(file, FileMode::OpenRead);
    TReader r(in);
    r.LoadedFileVersion = "1,50";
    TBauteil b;
    b.ReadFromStream(r);
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_EQ(b.fBauteilTyp, btDraht);
    EXPECT_EQ(b.fStiftBreite, 50);
    EXPECT_EQ(b.fStiftFarbe, 0x00FFFFFF);
    ASSERT_EQ(b.AnschlussListe.Count(), 2);
    EXPECT_EQ(*b.AnschlussListe[0], TPoint(10, 20));
    EXPECT_EQ(*b.AnschlussListe[1], TPoint(-5, 300));
    EXPECT_TRUE(b.fistAufLoetSeite);
}

TEST(BauteilStream, DamagedRecordsStopWithTheReadError)
{
    // Every cut of a record ends the read early.
    TPointsObject src;
    Fill(src);
    const QByteArray full = WriteRecord(src, StreamKind::Copy);
    for (int n = 0; n < full.size(); ++n)
        ExpectReadError(full.left(n), StreamKind::Copy, PastEnd);

    // A type byte no value has, at the start of every value of the head.
    for (const int at : {0, 2, 12, 13, 14, 16, 17, 18, 19, 21, 32, 33, 35, 37, 39, 41, 43, 45, 50}) {
        QByteArray bytes = Hex(FreshHead);
        bytes[at] = 0x07;
        ExpectReadError(bytes, StreamKind::Copy, InvalidValue);
    }

    const auto replaced = [](int at, int length, const char* by) {
        return Hex(FreshHead).replace(at, length, Hex(by));
    };
    const struct {
        QByteArray bytes;
        const char* message;
    } rows[] = {
        {replaced(0, 2, "02 14"), InvalidValue},          // kind 20
        {replaced(0, 2, "02 FF"), InvalidValue},          // kind -1
        {replaced(19, 2, "02 04"), InvalidValue},         // smoothing style 4
        {replaced(14, 2, "04 FF FF FF 7F"), InvalidValue},  // a count no record can hold
        {replaced(14, 2, "03 FE 7F"), PastEnd},           // 32767 points announced, none there
        {replaced(50, 2, "03 FF 7F"), PastEnd},           // 32767 extra fields announced
        {replaced(50, 2, "04 FF FF FF 7F"), InvalidValue},
        {replaced(45, 5, "0C FF FF FF 7F"), PastEnd},     // a name longer than the stream
        {replaced(45, 5, "12 FF FF FF 3F"), PastEnd},
    };
    for (const auto& row : rows)
        ExpectReadError(row.bytes, StreamKind::Copy, row.message);
}

TEST(BauteilStream, SnapshotIdsMustBeKnown)
{
    const QByteArray unknown = Hex(FreshHead).replace(17, 1, Hex("09 39 30 00 00"));
    ExpectReadError(unknown, StreamKind::Backup, InvalidValue);

    // An id of another snapshot's table is unknown here too.
    TPointsObject o;
    o.NeueFuellBitmap(Picture());
    TFillBitmapTable table;
    const QByteArray bytes = WriteRecord(o, StreamKind::Backup, &table);
    ExpectReadError(bytes, StreamKind::Backup, InvalidValue, TFillBitmapTable());
    TBauteil back;
    ReadRecord(back, bytes, StreamKind::Backup, "4,07", table);
    EXPECT_EQ(back.getBMU(), o.getBMU());
    EXPECT_EQ(back.GetBtmap(), o.GetBtmap());
}

TEST(BauteilStream, DamagedPictureLeavesNoBitmap)
{
    const int live = TBitmapUsage::LiveCount();
    const QByteArray bytes = Hex(FreshHead).replace(17, 1, Hex("09 42 4D 00 00"));
    TBauteil b;
    TMemoryStream s(StreamKind::Copy);
    s.SetBytes(bytes);
    TReader r(s);
    EXPECT_THROW(b.ReadFromStream(r), Exception);
    EXPECT_FALSE(b.getHasteBitmap());
    EXPECT_EQ(b.GetBtmap(), nullptr);
    EXPECT_EQ(TBitmapUsage::LiveCount(), live);
}

// One picture shared by an object and two undo snapshots goes when the last
// of them goes, in any order.
TEST(BauteilStream, SharedFillBitmapLivesAsLongAsItsLastUser)
{
    const int live = TBitmapUsage::LiveCount();
    TBitmapUsageList board;
    auto object = std::make_unique<TPointsObject>();
    object->setBMusage(&board);
    object->NeueFuellBitmap(Picture());
    EXPECT_EQ(board.Count(), 1);

    auto snapshot1 = std::make_unique<TFillBitmapTable>();
    auto snapshot2 = std::make_unique<TFillBitmapTable>();
    const QByteArray bytes = WriteRecord(*object, StreamKind::Backup, snapshot1.get());
    WriteRecord(*object, StreamKind::Backup, snapshot2.get());

    // The object lets go of its picture: the snapshots keep it.
    object->BitmapFreigeben();
    EXPECT_FALSE(object->getHasteBitmap());
    EXPECT_EQ(object->GetBtmap(), nullptr);
    EXPECT_EQ(TBitmapUsage::LiveCount(), live + 1);

    // Undo brings it back, shared.
    TPointsObject restored;
    restored.setBMusage(&board);
    ReadRecord(restored, bytes, StreamKind::Backup, "4,07", *snapshot2);
    ASSERT_TRUE(restored.getHasteBitmap());
    object.reset();
    snapshot1.reset();
    EXPECT_EQ(TBitmapUsage::LiveCount(), live + 1);
    restored.BitmapFreigeben();
    EXPECT_EQ(TBitmapUsage::LiveCount(), live + 1);
    snapshot2.reset();
    EXPECT_EQ(TBitmapUsage::LiveCount(), live);
    EXPECT_EQ(board.Count(), 0);
}

// Mutated records, from fixed seeds: each read either succeeds or stops with
// one of the reader's errors.
TEST(BauteilStream, MutatedRecordsNeverCrash)
{
    const int live = TBitmapUsage::LiveCount();
    TPointsObject src;
    Fill(src);
    src.NeueFuellBitmap(Picture());
    struct Base {
        StreamKind kind;
        const char* version;
        QByteArray bytes;
        TFillBitmapTable table;
    };
    std::vector<Base> bases;
    for (const auto& [kind, version] : {std::pair{StreamKind::Copy, "4,07"}, std::pair{StreamKind::File, "4,07"},
                                        std::pair{StreamKind::File, "3,01"}, std::pair{StreamKind::File, "1,00"},
                                        std::pair{StreamKind::Backup, "4,07"}}) {
        Base b{kind, version, {}, {}};
        b.bytes = WriteRecord(src, kind == StreamKind::File ? StreamKind::Copy : kind, &b.table);
        bases.push_back(std::move(b));
    }

    int failures = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rng(seed);
        const Base& base = bases[rng() % bases.size()];
        QByteArray bytes = base.bytes;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = int(rng() % bytes.size());
            switch (rng() % 4) {
            case 0: bytes[at] = char(rng()); break;
            case 1: bytes[at] = char(bytes[at] ^ (1 << (rng() % 8))); break;
            case 2: bytes.truncate(at); break;
            default: bytes.insert(at, char(rng())); break;
            }
        }
        TMemoryStream s(base.kind);
        s.SetBytes(bytes);
        TReader r(s);
        r.LoadedFileVersion = base.version;
        r.Bitmaps = base.table;
        auto b = CreateBauteilByName("TBauteil");
        try {
            b->ReadFromStream(r);
        } catch (const Exception&) {
            ++failures;
        }
    }
    EXPECT_GT(failures, 0);
    src.BitmapFreigeben();
    bases.clear();
    EXPECT_EQ(TBitmapUsage::LiveCount(), live);
}
