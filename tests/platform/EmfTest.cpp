/*
 * Tests TMetafile, a paint device that builds the bytes of an enhanced metafile. The tests draw
 * through QPainter, through TCanvas, or not at all. They then split the result into records with
 * the small reader below and check individual fields at fixed offsets. ReadEmf also checks the
 * whole file, so every test first requires an empty Error. The last test makes SaveToFile fail
 * through SimulatedWriteFailure, then lets it succeed, and checks the file on disk after each
 * attempt.
 */
#include "platform/Metafile.h"

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/SafeFile.h"
#include "support/TestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A reader written from the format's description: records of type and
// size, the header's fields, and the poly records' bounds and points.
struct EmfRecord {
    uint32_t Type = 0;
    QByteArray Bytes;
    uint32_t U(int offset) const { return qFromLittleEndian<uint32_t>(Bytes.constData() + offset); }
    int32_t I(int offset) const { return int32_t(U(offset)); }
};

struct EmfFile {
    QString Error;
    std::vector<EmfRecord> Records;
    // Only meaningful when Records is not empty; ReadEmf checks that before it calls this.
    const EmfRecord& Header() const { return Records.front(); }
    // Returns pointers into Records, so they stay valid only while this EmfFile lives and Records
    // is not changed.
    std::vector<const EmfRecord*> OfType(uint32_t type) const
    {
        std::vector<const EmfRecord*> r;
        for (const EmfRecord& rec : Records)
            if (rec.Type == type)
                r.push_back(&rec);
        return r;
    }
};

// Cuts the bytes into records one after another and stops at the first bad one with Error set.
// Only a complete walk reaches the header checks. Empty input yields no records and so "no
// header".
EmfFile ReadEmf(const QByteArray& bytes)
{
    EmfFile f;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Fewer than 8 bytes cannot hold a type and a size.
        if (bytes.size() - at < 8) {
            f.Error = "record cut short";
            return f;
        }
        const uint32_t type = qFromLittleEndian<uint32_t>(bytes.constData() + at);
        const uint32_t size = qFromLittleEndian<uint32_t>(bytes.constData() + at + 4);
        // A size below 8 would never move "at" forward (size 0 would loop for ever), an odd size
        // breaks 4-byte alignment, and a size past the end would read beyond the buffer.
        if (size < 8 || size % 4 || size > bytes.size() - at) {
            f.Error = QStringLiteral("bad size %1 of record %2").arg(size).arg(f.Records.size());
            return f;
        }
        f.Records.push_back({type, bytes.mid(at, size)});
        at += size;
    }
    // The later checks read the header at offsets 40, 48 and 52, all inside the 88 bytes required
    // here. Offset 48 must equal the total byte count and 52 the number of records, and the last
    // record must be of type 14.
    if (f.Records.empty() || f.Header().Type != 1 || f.Header().Bytes.size() < 88)
        f.Error = "no header";
    else if (f.Header().U(40) != 0x464D4520)
        f.Error = "no signature";
    else if (f.Header().U(48) != uint32_t(bytes.size()))
        f.Error = "file size differs from the header's";
    else if (f.Header().U(52) != f.Records.size())
        f.Error = "record count differs from the header's";
    else if (f.Records.back().Type != 14)
        f.Error = "no end record";
    return f;
}

struct Box {
    int32_t L, T, R, B;
    bool operator==(const Box&) const = default;
};
// Lets gtest print a Box in failure messages as L,T,R,B.
void PrintTo(const Box& b, std::ostream* os) { *os << b.L << "," << b.T << "," << b.R << "," << b.B; }

// Reads four consecutive little-endian int32 values starting at offset, in the order left, top,
// right, bottom.
Box BoxAt(const EmfRecord& r, int offset) { return {r.I(offset), r.I(offset + 4), r.I(offset + 8), r.I(offset + 12)}; }

// The points of a poly-polygon or poly-polyline record.
std::vector<QPoint> PolyPoints(const EmfRecord& r)
{
    // Offset 24 holds the number of polygons and 28 the number of points. One count per polygon
    // follows from 32, then the points as x,y pairs. Example from the line test: one polygon, so
    // the points start at 32 + 4 = 36, and 2 points end the 52-byte record.
    const uint32_t polys = r.U(24), count = r.U(28);
    std::vector<QPoint> points;
    const int first = 32 + 4 * int(polys);
    for (uint32_t i = 0; i < count; ++i)
        points.emplace_back(r.I(first + 8 * int(i)), r.I(first + 8 * int(i) + 4));
    return points;
}

// A metafile that was never drawn on still holds a 108-byte header and an end record, together the
// 128 bytes the header states.
TEST(Metafile, EmptyFileIsHeaderAndEnd)
{
    const TMetafile emf(16000, 10000);
    EXPECT_EQ(emf.Bytes(), Hex("01 00 00 00 6C 00 00 00"       // header, 108 bytes
                               "00 00 00 00 00 00 00 00 7F 3E 00 00 0F 27 00 00"  // bounds, device units
                               "00 00 00 00 00 00 00 00 80 3E 00 00 10 27 00 00"  // frame, 0.01 mm
                               "20 45 4D 46 00 00 01 00"       // signature, version
                               "80 00 00 00 02 00 00 00"       // 128 bytes, 2 records
                               "03 00 00 00"                   // 3 handles
                               "00 00 00 00 00 00 00 00 00 00 00 00"  // no description, no palette
                               "80 3E 00 00 10 27 00 00 A0 00 00 00 64 00 00 00"  // device: units, mm
                               "00 00 00 00 00 00 00 00 00 00 00 00"  // no pixel format, no OpenGL
                               "00 71 02 00 A0 86 01 00"       // micrometres
                               "0E 00 00 00 14 00 00 00 00 00 00 00 10 00 00 00 14 00 00 00"));
    // Besides matching byte for byte, the same bytes must pass the reader's checks.
    const EmfFile f = ReadEmf(emf.Bytes());
    EXPECT_TRUE(f.Error.isEmpty()) << f.Error.toStdString();
}

TEST(Metafile, LineBecomesPenAndPolyline)
{
    TMetafile emf(1000, 1000);
    {
        // The inner scope destroys the painter before the bytes are read below.
        QPainter p(&emf);
        p.setPen(QPen(QColor(0x11, 0x22, 0x33), 10));
        p.drawLine(100, 200, 300, 400);
    }
    const EmfFile f = ReadEmf(emf.Bytes());
    ASSERT_TRUE(f.Error.isEmpty()) << f.Error.toStdString();
    QByteArray body;
    // Skips the header (index 0) and the end record (the last one), leaving only what the drawing
    // produced.
    for (size_t i = 1; i + 1 < f.Records.size(); ++i)
        body += f.Records[i].Bytes;
    // The pen record carries width 10 and the colour as 11 22 33, red in the low byte. The
    // polyline's bounds are the line's own ends, 100,200 to 300,400, and its two points are the
    // same.
    EXPECT_EQ(body, Hex("25 00 00 00 0C 00 00 00 08 00 00 80"  // select the stock null pen
                        "26 00 00 00 1C 00 00 00 01 00 00 00 00 00 00 00 0A 00 00 00 00 00 00 00 11 22 33 00"
                        "25 00 00 00 0C 00 00 00 01 00 00 00"  // select pen 1
                        "07 00 00 00 34 00 00 00 64 00 00 00 C8 00 00 00 2C 01 00 00 90 01 00 00"
                        "01 00 00 00 02 00 00 00 02 00 00 00"
                        "64 00 00 00 C8 00 00 00 2C 01 00 00 90 01 00 00"
                        "25 00 00 00 0C 00 00 00 08 00 00 80"  // the stock pen again at the end,
                        "28 00 00 00 0C 00 00 00 01 00 00 00"));  // and pen 1 deleted
}

// Through the canvas with the export's mapping: one logical unit is 0.01 mm
// and one device unit, at true size; a flipped viewport mirrors.
TEST(Metafile, CanvasDrawsAtTrueSize)
{
    // Runs the same drawing twice: once plain and once mirrored vertically.
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        TMetafile emf(16000, 10000);
        {
            TCanvas c(&emf, cdMetafile);
            c.Mapping.SetMapMode(MM_ISOTROPIC);
            const TPoint w = c.Mapping.WindowExt(), v = c.Mapping.ViewportExt();
            // The isotropic defaults must give 2500 device units per 250 logical units, i.e.
            // logical 0.1 mm over device 0.01 mm. The minus sign on y checks that y runs upward.
            EXPECT_EQ(Round(Extended(w.X) * 2500 / v.X), 250);
            EXPECT_EQ(Round(-Extended(w.Y) * 2500 / v.Y), 250);
            c.Mapping.SetWindowOrg(0, flipped ? 10000 : 0);
            // Extents of 250 over 250 make one logical unit one device unit. When flipped, the
            // window origin 10000 with a negative viewport y maps logical y to 10000 - y. So the
            // rectangle's 2000..4000 becomes 6000..8000, as expected below.
            c.Mapping.SetWindowExt(250, 250);
            c.Mapping.SetViewportExt(250, flipped ? -250 : 250);
            c.Pen = {clBlack, 0, psSolid, pmCopy};
            c.Brush = {clRed, bsSolid, {}};
            c.Rectangle(1000, 2000, 3000, 4000);
            c.SelectClipRgn(QRegion(0, 0, 500, 600));
        }
        const EmfFile f = ReadEmf(emf.Bytes());
        ASSERT_TRUE(f.Error.isEmpty()) << f.Error.toStdString();
        const auto polys = f.OfType(EMR_POLYPOLYGON);
        ASSERT_EQ(polys.size(), 1u);
        const Box erwartet = flipped ? Box{1000, 6000, 3000, 8000} : Box{1000, 2000, 3000, 4000};
        // The record's bounds start at offset 8. A tolerance of 1 allows the bounds to end one
        // unit short of or past the rectangle's edges.
        const Box b = BoxAt(*polys[0], 8);
        EXPECT_NEAR(b.L, erwartet.L, 1);
        EXPECT_NEAR(b.T, erwartet.T, 1);
        EXPECT_NEAR(b.R, erwartet.R, 1);
        EXPECT_NEAR(b.B, erwartet.B, 1);
        // Every point of the polygon lies inside the record's bounds.
        for (const QPoint& p : PolyPoints(*polys[0]))
            EXPECT_TRUE(p.x() >= b.L && p.x() <= b.R && p.y() >= b.T && p.y() <= b.B);
        const auto brushes = f.OfType(EMR_CREATEBRUSHINDIRECT);
        ASSERT_EQ(brushes.size(), 1u);
        // Offset 16 of the brush record holds its colour, with red in the low byte as in TColor.
        EXPECT_EQ(brushes[0]->U(16), 0x0000FFu);  // red as COLORREF
        const auto clips = f.OfType(EMR_EXTSELECTCLIPRGN);
        ASSERT_FALSE(clips.empty());
        // Only the last clip record is checked. The region is given in device units, so its
        // bounding box, read after the 16-byte region header at offset 16, is the same in both
        // passes.
        EXPECT_EQ(clips.back()->U(12), 5u);  // copy
        EXPECT_EQ(BoxAt(*clips.back(), 16 + 16), (Box{0, 0, 500, 600}));
    }
}

TEST(Metafile, PictureBecomesStretchedBitmap)
{
    // A 2 by 1 image with distinct pixels, so their byte order can be checked.
    QImage bild(2, 1, QImage::Format_RGB32);
    bild.setPixel(0, 0, qRgb(0x10, 0x20, 0x30));
    bild.setPixel(1, 0, qRgb(0x40, 0x50, 0x60));
    TMetafile emf(1000, 1000);
    {
        QPainter p(&emf);
        p.drawImage(QRect(100, 100, 200, 100), bild);
    }
    const EmfFile f = ReadEmf(emf.Bytes());
    ASSERT_TRUE(f.Error.isEmpty()) << f.Error.toStdString();
    const auto bits = f.OfType(EMR_STRETCHDIBITS);
    ASSERT_EQ(bits.size(), 1u);
    const EmfRecord& r = *bits[0];
    // Offsets 24 and 28 hold the destination position, 40 and 44 the source size, and 72 and 76
    // the destination size. The 2 by 1 image is stretched to 200 by 100 at 100,100.
    EXPECT_EQ((std::vector<int32_t>{r.I(24), r.I(28), r.I(40), r.I(44), r.I(72), r.I(76)}),
              (std::vector<int32_t>{100, 100, 2, 1, 200, 100}));
    EXPECT_EQ(r.U(68), 0x00CC0020u);
    // Both values are offsets within the record. At the bitmap header, the dword at +12 holds the
    // bit count in its high half, here 24.
    const int bmi = int(r.U(48)), pixel = int(r.U(56));
    EXPECT_EQ(r.I(bmi), 40);
    EXPECT_EQ(r.I(bmi + 4), 2);
    EXPECT_EQ(r.U(bmi + 12) >> 16, 24u);
    // Each pixel is stored blue, green, red, in 3 bytes, and the row is padded to a multiple of 4.
    // Two pixels take 6 bytes plus 2 zero bytes, 8 in all.
    EXPECT_EQ(r.Bytes.mid(pixel, 8), Hex("30 20 10 60 50 40 00 00"));
}

// An existing file must survive a failed save untouched, and a later save that succeeds must
// replace it with the metafile's bytes.
TEST(Metafile, SaveGoesThroughTheSafeWriter)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("b.emf");
    {
        QFile alt(name);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("old");
    }
    TMetafile emf(100, 100);
    SimulatedWriteFailure = [](const QString&) { return QStringLiteral("Disk full"); };
    EXPECT_THROW(emf.SaveToFile(name), EFCreateError);
    // Clearing the hook lets the second save, and any later test, write normally.
    SimulatedWriteFailure = nullptr;
    QFile alt(name);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("old"));
    // The read handle is closed before the same name is written again.
    alt.close();
    emf.SaveToFile(name);
    QFile neu(name);
    ASSERT_TRUE(neu.open(QIODevice::ReadOnly));
    EXPECT_EQ(neu.readAll(), emf.Bytes());
}

} // namespace
