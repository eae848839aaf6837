// Bitmaps: the BMP file image byte by byte, reading other writers' BMPs,
// refusing damaged ones, and the pixel formats.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <functional>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "support/TestSupport.h"

namespace {

// Appends the low byte and then the next byte, so 0x0B13 becomes 13 0B; any bits above the lowest
// 16 are dropped by the char conversions.
void Le16(QByteArray& b, uint32_t v)
{
    b.append(char(v));
    b.append(char(v >> 8));
}

// Little-endian by two Le16 calls, low half first: 2835 (0x0B13) becomes 13 0B 00 00, and
// 0xFFFFFFFE, a height of -2 cast to unsigned, becomes FE FF FF FF.
void Le32(QByteArray& b, uint32_t v)
{
    Le16(b, v);
    Le16(b, v >> 16);
}

// A BMP file image built field by field from the format's tables.
struct BmpFields {
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t Bits = 0;
    uint32_t Compression = 0;
    uint32_t SizeImage = 0;
    int32_t XPelsPerMeter = 0;
    int32_t YPelsPerMeter = 0;
    uint32_t ColorsUsed = 0;
    QList<QRgb> Palette;
    QByteArray Masks;     // bit fields after a 40-byte header
    uint32_t HeaderSize = 40;
    uint32_t Gap = 0;     // bytes between colour table and pixels
    QByteArray Pixels;    // stored rows
};

// Writes the 14-byte file header, then the info header, masks, RGBQUAD table, gap and rows in that
// order. The sizes are taken as given, so a test can state fields that disagree with the data.
QByteArray Build(const BmpFields& s)
{
    // The pixel offset counts every byte before the rows. For a 1-bit file with a two-entry table:
    // 14 + 40 + 0 + 8 + 0 = 62, and bfSize is 62 + 8 = 70.
    const uint32_t offBits = 14 + s.HeaderSize + uint32_t(s.Masks.size()) + 4 * uint32_t(s.Palette.size()) + s.Gap;
    QByteArray b("BM");
    Le32(b, offBits + uint32_t(s.Pixels.size())); // bfSize
    Le32(b, 0);                                   // bfReserved1, bfReserved2
    Le32(b, offBits);                             // bfOffBits
    Le32(b, s.HeaderSize);                        // biSize
    Le32(b, uint32_t(s.Width));                   // biWidth
    Le32(b, uint32_t(s.Height));                  // biHeight
    Le16(b, 1);                                   // biPlanes
    Le16(b, s.Bits);                              // biBitCount
    Le32(b, s.Compression);                       // biCompression
    Le32(b, s.SizeImage);                         // biSizeImage
    Le32(b, uint32_t(s.XPelsPerMeter));           // biXPelsPerMeter
    Le32(b, uint32_t(s.YPelsPerMeter));           // biYPelsPerMeter
    Le32(b, s.ColorsUsed);                        // biClrUsed
    Le32(b, 0);                                   // biClrImportant
    // A header larger than 40 bytes, such as the 124-byte V5 header, gets zeros after the 40 bytes
    // written above. This gives 84 zero bytes for V5, where a test can later place masks.
    b.append(QByteArray(int(s.HeaderSize - 40), '\0'));
    b.append(s.Masks);
    for (QRgb c : s.Palette) { // RGBQUAD: blue, green, red, reserved
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append('\0');
    }
    // The gap holds 0x5A rather than zero, so a reader only gets the right pixels by honouring
    // bfOffBits.
    b.append(QByteArray(int(s.Gap), '\x5A'));
    b.append(s.Pixels);
    return b;
}

QByteArray Save(const TBitmap& bitmap)
{
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.Bytes();
}

// Any exception from LoadFromStream passes through to the caller.
TBitmap Load(const QByteArray& bytes)
{
    TMemoryStream stream;
    stream.SetBytes(bytes);
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    return bitmap;
}

// 256 entries, index i being (i, i, i).
QList<QRgb> GreyRamp()
{
    QList<QRgb> p;
    for (int i = 0; i < 256; ++i)
        p.append(qRgb(i, i, i));
    return p;
}

// Indices fill the picture in row order (index i goes to column i % w, row i / w). The colour
// table is set first, so setPixel receives table indices.
TBitmap Indexed(int w, int h, TPixelFormat format, const QList<QRgb>& palette, const QList<int>& indices)
{
    TBitmap b(w, h, format);
    b.Image().setColorTable(palette);
    for (int i = 0; i < indices.size(); ++i)
        b.Image().setPixel(i % w, i / w, uint(indices[i]));
    return b;
}

// Colours fill in row order; pixels past the list keep what the constructor left.
TBitmap Rgb(int w, int h, TPixelFormat format, const QList<QRgb>& colours)
{
    TBitmap b(w, h, format);
    for (int i = 0; i < colours.size(); ++i)
        b.Image().setPixel(i % w, i / w, colours[i]);
    return b;
}

struct GoldenCase {
    const char* Name;
    std::function<TBitmap()> Picture;
    BmpFields Expected;
};

TEST(Bitmap, WritesEachDepthByteForByteAndReadsItBack)
{
    const QList<QRgb> bw = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    const QList<QRgb> three = {qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)};
    // Rows are stored bottom row first and padded to four bytes. For the 1-bit case, the bottom
    // row 0000000001 gives 00 40, and the top row 1010101011 gives AA C0. Two rows of 4 bytes give
    // SizeImage 8. The 24-bit rows hold 6 bytes of blue-green-red, padded to 8, so SizeImage is
    // 16. The 4-bit bottom row {2,2,1} packs high nibble first into 22 10.
    const GoldenCase cases[] = {
        // 10 pixels: the last byte's unused bits and the padding are zero.
        {"1 bit", [&] { return Indexed(10, 2, pf1bit, bw, {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}); },
         {10, 2, 1, 0, 8, 0, 0, 0, bw, {}, 40, 0, Hex("0040 0000  AAC0 0000")}},
        // A short colour table is written as it is and counted.
        {"4 bit", [&] { return Indexed(3, 2, pf4bit, three, {0, 1, 2, 2, 2, 1}); },
         {3, 2, 4, 0, 8, 0, 0, 3, three, {}, 40, 0, Hex("2210 0000  0120 0000")}},
        {"8 bit", [&] { return Indexed(2, 2, pf8bit, GreyRamp(), {5, 250, 0, 255}); },
         {2, 2, 8, 0, 8, 0, 0, 0, GreyRamp(), {}, 40, 0, Hex("00FF 0000  05FA 0000")}},
        {"24 bit",
         [] {
             TBitmap b = Rgb(2, 2, pf24bit, {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9), qRgb(10, 11, 12)});
             b.XPelsPerMeter = 2835;
             b.YPelsPerMeter = 3780;
             return b;
         },
         {2, 2, 24, 0, 16, 2835, 3780, 0, {}, {}, 40, 0, Hex("090807 0C0B0A 0000  030201 060504 0000")}},
        {"32 bit", [] { return Rgb(2, 1, pf32bit, {qRgb(0x11, 0x22, 0x33), qRgb(0x44, 0x55, 0x66)}); },
         {2, 1, 32, 0, 8, 0, 0, 0, {}, {}, 40, 0, Hex("33221100 66554400")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBitmap picture = c.Picture();
        const QByteArray bytes = Save(picture);
        EXPECT_EQ(bytes.toHex(' '), Build(c.Expected).toHex(' '));

        TMemoryStream stream;
        // The trailing bytes check that reading stops exactly at the end of the image; the
        // position must equal the saved size.
        stream.SetBytes(bytes + "tail");
        TBitmap back;
        back.LoadFromStream(stream);
        EXPECT_EQ(stream.Position(), bytes.size());
        EXPECT_EQ(back.PixelFormat(), picture.PixelFormat());
        EXPECT_EQ(back.Palette(), picture.Palette());
        EXPECT_EQ(back.XPelsPerMeter, picture.XPelsPerMeter);
        ASSERT_EQ(back.Image().size(), picture.Image().size());
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                EXPECT_EQ(back.Image().pixel(x, y), picture.Image().pixel(x, y)) << x << "," << y;
        // Saving what was read must give the same bytes again.
        EXPECT_EQ(Save(back), bytes);
    }
}

TEST(Bitmap, FilesAndEmptyPictures)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("p.bmp");
    const TBitmap picture = Rgb(2, 1, pf24bit, {qRgb(200, 0, 0), qRgb(0, 0, 200)});
    picture.SaveToFile(name);
    TBitmap back;
    back.LoadFromFile(name);
    EXPECT_EQ(back.Image().pixel(1, 0), qRgb(0, 0, 200));
    EXPECT_THROW(back.LoadFromFile(dir.filePath("missing.bmp")), EFOpenError);

    // An empty bitmap saves nothing, and empty input loads without throwing, giving an empty
    // bitmap.
    EXPECT_TRUE(Save(TBitmap()).isEmpty());
    EXPECT_TRUE(Load(QByteArray()).Empty());
}

struct ForeignCase {
    const char* Name;
    BmpFields File;
    TPixelFormat Format;
    QList<QRgb> TopRow; // the picture's top row as read
};

TEST(Bitmap, ReadsOtherWritersLayouts)
{
    // Each case is traced by hand. Height -2 means top-down rows, so the first stored pixel 0000FF
    // (blue, green, red) is the red top-left. In 5-5-5, 0x7C00 fills the red bits and 0x001F the
    // blue ones. The 5-6-5 masks pick 0x07E0 as full green. The 8-bit row's indices 1 and 0 swap
    // the two table colours. The 4-bit byte 05 holds index 0 and then index 5, which lies past the
    // one-entry table.
    const ForeignCase cases[] = {
        {"top-down 24 bit", {1, -2, 24, 0, 0, 0, 0, 0, {}, {}, 40, 0, Hex("0000FF 00  00FF00 00")}, pf24bit,
         {qRgb(255, 0, 0)}},
        {"16 bit 5-5-5", {2, 1, 16, 0, 0, 0, 0, 0, {}, {}, 40, 0, Hex("007C 1F00")}, pf24bit,
         {qRgb(255, 0, 0), qRgb(0, 0, 255)}},
        {"16 bit 5-6-5 bit fields", {1, 1, 16, 3, 0, 0, 0, 0, {}, Hex("00F80000 E0070000 1F000000"), 40, 0, Hex("E007 0000")},
         pf24bit, {qRgb(0, 255, 0)}},
        {"V5 header, 32 bit fields in RGBX order",
         {1, 1, 32, 3, 0, 0, 0, 0, {}, {}, 124, 0, Hex("102030FF")}, pf32bit, {qRgb(0x10, 0x20, 0x30)}},
        {"8 bit, 2 colours used, gap before the pixels",
         {2, 1, 8, 0, 0, 2835, 2835, 2, {qRgb(1, 2, 3), qRgb(4, 5, 6)}, {}, 40, 6, Hex("0100 0000")}, pf8bit,
         {qRgb(4, 5, 6), qRgb(1, 2, 3)}},
        {"4 bit pixel past a short table gets black",
         {2, 1, 4, 0, 0, 0, 0, 1, {qRgb(9, 9, 9)}, {}, 40, 0, Hex("05000000")}, pf4bit,
         {qRgb(9, 9, 9), qRgb(0, 0, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray bytes = Build(c.File);
        // In a V5 header the masks sit right after the first 40 header bytes, at file offset 54.
        // Read as little-endian, FF000000 is mask 0x000000FF, so the first pixel byte 0x10 is red.
        if (c.File.HeaderSize == 124) { // masks inside the header: R, G, B
            const QByteArray masks = Hex("FF000000 00FF0000 0000FF00");
            bytes.replace(14 + 40, masks.size(), masks);
        }
        const TBitmap b = Load(bytes);
        EXPECT_EQ(b.PixelFormat(), c.Format);
        EXPECT_EQ(b.XPelsPerMeter, c.File.XPelsPerMeter);
        // Asserted so the loop below never indexes past TopRow.
        ASSERT_EQ(b.Width(), c.TopRow.size());
        for (int x = 0; x < b.Width(); ++x)
            EXPECT_EQ(b.Image().pixel(x, 0), c.TopRow[x]) << x;
    }
}

TEST(Bitmap, ConsumesALargerStatedImageSize)
{
    // SizeImage 8 exceeds the 4-byte row, so the EE bytes are extra. The reader is expected to
    // consume all 8 stated bytes and stop before "next".
    BmpFields s{1, 1, 24, 0, 8, 0, 0, 0, {}, {}, 40, 0, Hex("010203 00 EEEE EEEE")};
    TMemoryStream stream;
    stream.SetBytes(Build(s) + "next");
    TBitmap b;
    b.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), stream.Size() - 4);
}

enum class Refusal { Invalid, Read };

struct DamageCase {
    const char* Name;
    std::function<void(QByteArray&)> Damage;
    Refusal Expected;
};

// Overwrites the four bytes at the offset with v in little-endian order, keeping the array's
// length.
void Put32(QByteArray& b, int at, uint32_t v)
{
    QByteArray field;
    Le32(field, v);
    b.replace(at, 4, field);
}

// Offsets used below: 10 bfOffBits, 14 biSize, 18 width, 22 height, 26 planes, 28 bit count, 30
// compression and 46 colours used. The table spans 54..61 and the rows 62..69. Cuts in the headers
// or table must raise EReadError, while a cut in the rows raises EInvalidGraphic.
TEST(Bitmap, RefusesDamagedImagesAndKeepsThePicture)
{
    // A valid 8-bit 2x2 image: file header 0..13, info header 14..53.
    const QByteArray valid = Build({2, 2, 8, 0, 0, 0, 0, 2, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, {}, 40, 0,
                                    Hex("0001 0000 0100 0000")});
    ASSERT_NO_THROW(Load(valid));
    const DamageCase cases[] = {
        {"wrong signature", [](QByteArray& b) { b[1] = 'X'; }, Refusal::Invalid},
        {"cut in the file header", [](QByteArray& b) { b.truncate(10); }, Refusal::Read},
        {"cut in the info header", [](QByteArray& b) { b.truncate(30); }, Refusal::Read},
        {"cut in the colour table", [](QByteArray& b) { b.truncate(58); }, Refusal::Read},
        {"cut in the pixels", [](QByteArray& b) { b.truncate(b.size() - 1); }, Refusal::Invalid},
        {"absurd size",
         [](QByteArray& b) {
             Put32(b, 18, 0x7FFFFFFF);
             Put32(b, 22, 0x7FFFFFFF);
         },
         Refusal::Invalid},
        {"zero width", [](QByteArray& b) { Put32(b, 18, 0); }, Refusal::Invalid},
        {"most negative height", [](QByteArray& b) { Put32(b, 22, 0x80000000); }, Refusal::Invalid},
        {"pixel offset past the end", [](QByteArray& b) { Put32(b, 10, 0x10000); }, Refusal::Invalid},
        {"pixel offset inside the table", [](QByteArray& b) { Put32(b, 10, 20); }, Refusal::Invalid},
        {"too many colours", [](QByteArray& b) { Put32(b, 46, 257); }, Refusal::Invalid},
        {"header size 12", [](QByteArray& b) { Put32(b, 14, 12); }, Refusal::Invalid},
        {"two planes", [](QByteArray& b) { b[26] = 2; }, Refusal::Invalid},
        {"7 bits per pixel", [](QByteArray& b) { b[28] = 7; }, Refusal::Invalid},
        {"run-length compression", [](QByteArray& b) { Put32(b, 30, 1); }, Refusal::Invalid},
        {"bit fields on 8 bits", [](QByteArray& b) { Put32(b, 30, 3); }, Refusal::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray bytes = valid;
        c.Damage(bytes);
        TMemoryStream stream;
        stream.SetBytes(bytes);
        // A non-empty 3 x 3 picture is loaded over, so the checks below show that a refused load
        // leaves it unchanged.
        TBitmap kept(3, 3, pf24bit);
        try {
            kept.LoadFromStream(stream);
            // Reached only if no exception was thrown. An exception of any other type escapes the
            // loop and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidGraphic&) {
            EXPECT_EQ(c.Expected, Refusal::Invalid);
        } catch (const EReadError&) {
            EXPECT_EQ(c.Expected, Refusal::Read);
        }
        EXPECT_EQ(kept.Width(), 3);
        EXPECT_EQ(kept.PixelFormat(), pf24bit);
    }
}

// Bits is the byte at offset 28 of a saved file; PaletteSize is the table length of a freshly made
// bitmap.
struct FormatCase {
    TPixelFormat Format;
    int Bits;
    int PaletteSize;
    QRgb Red, Pale, DarkBlue; // what (255,0,0), (250,250,250), (0,0,130) become
};

TEST(Bitmap, PixelFormatsSizesAndConversions)
{
    // The expected colours are traced per depth. One bit turns red and dark blue into black and
    // pale into white. Four and eight bits keep red, turn pale into white and (0,0,130) into
    // (0,0,128). Twenty-four and thirty-two bits keep every colour exactly.
    const FormatCase cases[] = {
        {pf1bit, 1, 2, qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {pf4bit, 4, 16, qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 128)},
        {pf8bit, 8, 256, qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 128)},
        {pf24bit, 24, 0, qRgb(255, 0, 0), qRgb(250, 250, 250), qRgb(0, 0, 130)},
        {pf32bit, 32, 0, qRgb(255, 0, 0), qRgb(250, 250, 250), qRgb(0, 0, 130)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bits);
        TBitmap fresh(2, 2, c.Format);
        EXPECT_EQ(fresh.PixelFormat(), c.Format);
        EXPECT_EQ(fresh.Palette().size(), c.PaletteSize);
        // A new bitmap starts white whatever its depth.
        EXPECT_EQ(fresh.Image().pixel(1, 1), qRgb(255, 255, 255));
        // The low byte of biBitCount must match the depth.
        EXPECT_EQ(uint8_t(Save(fresh)[28]), c.Bits);

        TBitmap converted = Rgb(3, 1, pf32bit, {qRgb(255, 0, 0), qRgb(250, 250, 250), qRgb(0, 0, 130)});
        converted.SetPixelFormat(c.Format);
        EXPECT_EQ(converted.PixelFormat(), c.Format);
        EXPECT_EQ(converted.Image().pixel(0, 0), c.Red);
        EXPECT_EQ(converted.Image().pixel(1, 0), c.Pale);
        EXPECT_EQ(converted.Image().pixel(2, 0), c.DarkBlue);

        // Growing keeps the pixels and adds white; the format stays.
        converted.SetSize(4, 2);
        EXPECT_EQ(converted.PixelFormat(), c.Format);
        EXPECT_EQ(converted.Image().pixel(0, 0), c.Red);
        EXPECT_EQ(converted.Image().pixel(3, 1), qRgb(255, 255, 255));

        // A format chosen while the bitmap is empty must survive the later SetSize.
        TBitmap empty;
        empty.SetPixelFormat(c.Format);
        empty.SetSize(1, 1);
        EXPECT_EQ(empty.PixelFormat(), c.Format);
    }
}

} // namespace
