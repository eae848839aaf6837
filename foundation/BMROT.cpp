#include "foundation/BMROT.h"

#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <cstring>

namespace {

uint32_t Get16(const QByteArray& b, int at) { return uint8_t(b[at]) | uint32_t(uint8_t(b[at + 1])) << 8; }
uint32_t Get32(const QByteArray& b, int at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

void Put32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

// Pixel x of a row of 1, 2 or 4 bits per pixel, most significant bits first.
int GetBits(const uchar* row, int64_t x, int bits)
{
    const int64_t bit = x * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
}

// Sets pixel x and leaves the other bits of its byte alone.
void PutBits(uchar* row, int64_t x, int bits, int value)
{
    const int64_t bit = x * bits;
    const int shift = 8 - bits - int(bit % 8);
    const int mask = ((1 << bits) - 1) << shift;
    row[bit / 8] = uchar((row[bit / 8] & ~mask) | (value << shift));
}

} // namespace

void TransposeBitmap(TBitmap& bitmap)
{
    if (bitmap.Empty())
        return;
    TMemoryStream source;
    bitmap.SaveToStream(source);
    const QByteArray& src = source.Bytes();
    const int64_t offset = Get32(src, 10), w = Get32(src, 18), h = Get32(src, 22);
    const int bits = int(Get16(src, 28));
    const int64_t sourceRow = (w * bits + 31) / 32 * 4, targetRow = (h * bits + 31) / 32 * 4;
    // The writer's own headers always describe its bytes exactly.
    if (src.size() != offset + sourceRow * h)
        throw EInvalidGraphic(QStringLiteral("Bitmap ist ungültig"));

    QByteArray dst(qsizetype(offset + targetRow * w), '\0');
    std::memcpy(dst.data(), src.constData(), size_t(offset));
    const auto* from = reinterpret_cast<const uchar*>(src.constData()) + offset;
    auto* to = reinterpret_cast<uchar*>(dst.data()) + offset;
    // Rows are stored bottom-up, so the target's stored row c, column r
    // takes the source's stored row h - 1 - r, column c.
    for (int64_t c = 0; c < w; ++c) {
        uchar* targetLine = to + c * targetRow;
        for (int64_t r = 0; r < h; ++r) {
            const uchar* sourceLine = from + (h - 1 - r) * sourceRow;
            if (bits >= 8)
                std::memcpy(targetLine + r * bits / 8, sourceLine + c * bits / 8, size_t(bits / 8));
            else
                PutBits(targetLine, r, bits, GetBits(sourceLine, c, bits));
        }
    }
    Put32(dst, 18, uint32_t(h));
    Put32(dst, 22, uint32_t(w));
    Put32(dst, 34, 0);
    TMemoryStream target;
    target.SetBytes(dst);
    bitmap.LoadFromStream(target);
}

void Rotate180(TBitmap& bitmap)
{
    // Through Image() so that the pixel format (4 bits too) stays.
    QImage& image = bitmap.Image();
    image = image.mirrored(true, true);
}

void RotateBitmap90(TBitmap& bitmap)
{
    TransposeBitmap(bitmap);
    Rotate180(bitmap);
}
