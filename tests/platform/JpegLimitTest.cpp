// A JPEG is measured by its header before it is decoded: a small file that
// declares a huge picture is refused without a pixel being allocated.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/Jpeg.h"
#include "platform/Streams.h"

namespace {

// An 8 x 8 baseline picture whose frame header then declares other sizes.
QByteArray Erklaert(int breite, int hoehe)
{
    TJPEGImage jpeg;
    jpeg.Assign(TBitmap(8, 8, pf24bit));
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    QByteArray bytes = stream.Bytes();
    int at = 2;
    while (uint8_t(bytes[at + 1]) != 0xC0)
        at += 2 + (uint8_t(bytes[at + 2]) << 8 | uint8_t(bytes[at + 3]));
    // Marker, length, precision, then height and width, high byte first.
    bytes[at + 5] = char(hoehe >> 8);
    bytes[at + 6] = char(hoehe);
    bytes[at + 7] = char(breite >> 8);
    bytes[at + 8] = char(breite);
    return bytes;
}

struct LimitCase {
    int Breite, Hoehe;
    int64_t MaxPixels;  // 0: the default
    bool Refused;
};

TEST(JpegLimit, PicturesOverThePixelLimitAreRefusedFromTheirHeader)
{
    const LimitCase cases[] = {
        {8, 8, 0, false},
        {8, 8, 64, false},
        {8, 8, 63, true},
        // 351 bytes in the wild declaring 131 million pixels.
        {2066, 63472, 0, true},
        {4000, 3000, 2048 * 2048, true},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Breite) + " x " + std::to_string(c.Hoehe));
        const QByteArray bytes = Erklaert(c.Breite, c.Hoehe);
        ASSERT_LT(bytes.size(), 1000);
        TMemoryStream stream;
        stream.SetBytes(bytes);
        TJPEGImage jpeg;
        if (c.MaxPixels > 0)
            jpeg.MaxPixels = c.MaxPixels;
        if (!c.Refused) {
            jpeg.LoadFromStream(stream);
            EXPECT_EQ(jpeg.Width(), 8);
            continue;
        }
        try {
            jpeg.LoadFromStream(stream);
            ADD_FAILURE() << "decoded";
        } catch (const EInvalidGraphic& e) {
            // Decoding would have run out of data instead.
            EXPECT_TRUE(e.Message.contains(QStringLiteral("too large"))) << e.Message.toStdString();
        }
        EXPECT_TRUE(jpeg.Empty());
    }
}

} // namespace
