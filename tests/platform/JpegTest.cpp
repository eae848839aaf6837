// The JPEG picture class: encoding and decoding through libjpeg, baseline and
// progressive files, and damaged data.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "platform/Exceptions.h"
#include "platform/Jpeg.h"
#include "platform/Streams.h"

namespace {

// Four quadrants of plain colour.
TBitmap Quadrants()
{
    // Each quadrant is 32 by 24 pixels; the colour index is the row half times two plus the column
    // half.
    TBitmap b(64, 48, pf32bit);
    const QRgb colours[] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200), qRgb(230, 230, 40)};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            b.Image().setPixel(x, y, colours[(y / 24) * 2 + x / 32]);
    return b;
}

// The marker of the frame header (SOF0 baseline, SOF2 progressive), found by
// walking the marker segments up to the scan.
int FrameMarker(const QByteArray& jpeg)
{
    // Segments start after the two start-of-image bytes; each step skips the two marker bytes plus
    // the big-endian length, which counts its own two bytes.
    int at = 2;
    while (at + 4 <= jpeg.size() && uint8_t(jpeg[at]) == 0xFF) {
        const int marker = uint8_t(jpeg[at + 1]);
        // The walk stops at the first SOF0 to SOF3 or at the start of scan; -1 means the data ran
        // out or a byte other than 0xFF came where a marker should be.
        if ((marker >= 0xC0 && marker <= 0xC3) || marker == 0xDA)
            return marker;
        at += 2 + (uint8_t(jpeg[at + 2]) << 8 | uint8_t(jpeg[at + 3]));
    }
    return -1;
}

QByteArray Encode(int quality, bool progressive)
{
    TJPEGImage jpeg;
    jpeg.CompressionQuality = quality;
    jpeg.ProgressiveEncoding = progressive;
    jpeg.Assign(Quadrants());
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    return stream.Bytes();
}

struct EncodeCase {
    int Quality;
    bool Progressive;
    int Marker;
};

TEST(Jpeg, EncodesAndDecodesBaselineAndProgressive)
{
    const EncodeCase cases[] = {{90, false, 0xC0}, {90, true, 0xC2}, {100, false, 0xC0}};
    const TBitmap original = Quadrants();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Progressive);
        const QByteArray bytes = Encode(c.Quality, c.Progressive);
        // Every encoding starts with the start-of-image marker.
        EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xD8"));
        EXPECT_EQ(FrameMarker(bytes), c.Marker);

        TMemoryStream stream;
        stream.SetBytes(bytes);
        TJPEGImage back;
        back.LoadFromStream(stream);
        ASSERT_EQ(back.Width(), 64);
        ASSERT_EQ(back.Height(), 48);
        // The decoded picture is 24-bit even though the source was 32-bit.
        EXPECT_EQ(back.Bitmap().PixelFormat(), pf24bit);
        // Quadrant centres lie far from the colour edges that compression blurs; a tolerance of 8
        // per channel absorbs the loss.
        for (const QPoint p : {QPoint(16, 12), QPoint(48, 12), QPoint(16, 36), QPoint(48, 36)}) {
            const QColor want = original.Image().pixelColor(p), got = back.Bitmap().Image().pixelColor(p);
            EXPECT_NEAR(got.red(), want.red(), 8);
            EXPECT_NEAR(got.green(), want.green(), 8);
            EXPECT_NEAR(got.blue(), want.blue(), 8);
        }
    }
    // Lower quality must give a smaller file.
    EXPECT_LT(Encode(10, false).size(), Encode(100, false).size());
}

TEST(Jpeg, FilesRoundTrip)
{
    QTemporaryDir dir;
    TJPEGImage jpeg;
    jpeg.Assign(Quadrants());
    jpeg.Compress();
    jpeg.SaveToFile(dir.filePath("p.jpg"));
    TJPEGImage back;
    back.LoadFromFile(dir.filePath("p.jpg"));
    // The reloaded picture holds the same compressed bytes as the one saved.
    EXPECT_EQ(back.Data(), jpeg.Data());
    EXPECT_EQ(back.Width(), 64);
}

TEST(Jpeg, DamagedDataIsAnErrorNotACrash)
{
    const QByteArray good = Encode(90, false);
    // Empty data, plain text, a cut-off header, half a file, and the start marker followed by
    // filler bytes.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a picture at all"),
        good.left(20),
        good.left(good.size() / 2),
        good.left(2) + QByteArray(200, '\x7F'),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        TMemoryStream stream;
        stream.SetBytes(bytes);
        TJPEGImage jpeg;
        // Every case must end in EInvalidGraphic rather than a crash or a silent empty picture.
        EXPECT_THROW(jpeg.LoadFromStream(stream), EInvalidGraphic);
    }
}

} // namespace
