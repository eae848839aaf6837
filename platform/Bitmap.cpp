/*
 * Reads and writes the BMP file image of a TBitmap, and converts its pixels between the five pixel
 * formats, with the QImage as the only store of pixels. Saving first turns the picture into the
 * layout of its format (WritableImage). It then writes the 14-byte file header, the 40-byte info
 * header and the colour table, followed by every row bottom-up through EncodeRow. Loading checks
 * the file header, parses the info header with ReadHeader and reads the palette. It then checks
 * that the pixel bytes fit in the stream and decodes every row with DecodeRow into a fresh QImage.
 * The members are assigned only after all reads and checks have passed. Format changes go through
 * Quantize for the indexed formats and Blank for the area a resize adds.
 */
#include "platform/Bitmap.h"

#include "platform/Exceptions.h"
#include "platform/SafeFile.h"
#include "platform/Streams.h"

#include <QtCore/QHash>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Sizes of the file header and the plain info header; the pixel offset written is their sum plus 4
// bytes per colour table entry.
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
// The only two compression codes ReadHeader accepts; any other code, and bit fields on a depth
// other than 16 or 32, is rejected.
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

// Every damaged-image case ends here as EInvalidGraphic.
[[noreturn]] void InvalidBitmap()
{
    throw EInvalidGraphic(QStringLiteral("Bitmap ist ungültig"));
}

// Little-endian stores, low byte first, as the BMP fields are laid out; Put32 writes two 16-bit
// halves.
void Put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// Little-endian reads matching Put16 and Put32: the bytes 01 02 03 04 read by Get32 give
// 0x04030201.
uint32_t Get16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Get32(const uint8_t* p) { return Get16(p) | Get16(p + 2) << 16; }

// Indexed by the enum's order pf1bit..pf32bit, so the format must be one of the five values.
int BitCount(TPixelFormat format)
{
    static constexpr int bits[] = {1, 4, 8, 24, 32};
    return bits[format];
}

// Row length in bytes, rounded up to a multiple of 4: a width of 3 at 24 bits is 72 bits, and (72
// + 31) / 32 * 4 = 12 bytes. The int64 keeps wide rows from overflowing.
int64_t RowBytes(int64_t width, int bits) { return (width * bits + 31) / 32 * 4; }

// 4 and 8 bits share Format_Indexed8, and the FourBit flag tells them apart.
QImage::Format QtFormat(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return QImage::Format_Mono;
    case pf4bit:
    case pf8bit: return QImage::Format_Indexed8;
    case pf24bit: return QImage::Format_RGB888;
    case pf32bit: break;
    }
    return QImage::Format_RGB32;
}

// The 16 colours of the system palette in its order.
QList<QRgb> SystemPalette16()
{
    return {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
            0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
}

// The halftone palette: the 20 static colours around a 6x6x6 colour cube and
// 20 greys.
QList<QRgb> HalftonePalette()
{
    // Ten static colours first, then 216 cube entries with each channel in steps of 0x33, then 20
    // greys, then ten more static colours: 256 entries in all.
    QList<QRgb> p = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080,
                     0xFF800080, 0xFF008080, 0xFFC0C0C0, 0xFFC0DCC0, 0xFFA6CAF0};
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p.append(qRgb(r * 0x33, g * 0x33, b * 0x33));
    // The greys run from 255 / 21 = 12 up to 20 * 255 / 21 = 242, leaving black and white to the
    // static colours.
    for (int i = 1; i <= 20; ++i)
        p.append(qRgb(i * 255 / 21, i * 255 / 21, i * 255 / 21));
    p.append({0xFFFFFBF0, 0xFFA0A0A4, 0xFF808080, 0xFFFF0000, 0xFF00FF00,
              0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF});
    return p;
}

// The palette that SetPixelFormat quantizes to and that SetSize gives a new indexed picture; it is
// empty for 24 and 32 bits.
QList<QRgb> StandardPalette(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return {0xFF000000, 0xFFFFFFFF};
    case pf4bit: return SystemPalette16();
    case pf8bit: return HalftonePalette();
    default: return {};
    }
}

// Linear search for the smallest squared RGB distance, ignoring alpha; of equal distances the
// first wins, and an empty palette gives 0.
int NearestIndex(const QList<QRgb>& palette, QRgb c)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(c), dg = qGreen(palette[i]) - qGreen(c),
                  db = qBlue(palette[i]) - qBlue(c);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// A null QImage means the allocation failed, for example for too large a size, and this is
// reported as an invalid bitmap instead of handing on a null picture.
QImage Allocate(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    if (image.isNull())
        InvalidBitmap();
    return image;
}

// Every pixel becomes the nearest colour of the palette (1 bit: Format_Mono).
QImage Quantize(const QImage& source, const QList<QRgb>& palette, bool mono)
{
    // After the conversion to RGB32, every scan line can be read as QRgb values whatever the
    // source format was.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QImage out = Allocate(rgb.width(), rgb.height(), mono ? QImage::Format_Mono : QImage::Format_Indexed8);
    out.setColorTable(palette);
    // The fill clears every bit of a Format_Mono picture, so the loop below only sets bits for
    // nonzero indices.
    out.fill(0);
    // Caches the nearest index of each distinct colour, so the palette is searched once per colour
    // instead of once per pixel.
    QHash<QRgb, int> known;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            auto it = known.find(in[x]);
            if (it == known.end())
                it = known.insert(in[x], NearestIndex(palette, in[x]));
            // In Format_Mono the leftmost pixel is the high bit of its byte: x = 10 sets 0x80 >> 2
            // = 0x20 in byte 1. Any nonzero index counts as 1, as the two-entry palette needs.
            if (!mono)
                line[x] = uchar(*it);
            else if (*it)
                line[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return out;
}

// A picture of the format's layout filled white (the nearest palette entry).
QImage Blank(int width, int height, TPixelFormat format, const QList<QRgb>& palette)
{
    // For the indexed formats the fill value is a palette index, so white becomes the first entry
    // nearest to it.
    QImage image = Allocate(width, height, QtFormat(format));
    if (BitCount(format) <= 8) {
        image.setColorTable(palette);
        image.fill(uint(NearestIndex(palette, 0xFFFFFFFF)));
    } else {
        image.fill(Qt::white);
    }
    return image;
}

// ---- writing -------------------------------------------------------------

// The colour table as written: the picture's own, else a grey ramp.
QList<QRgb> WrittenPalette(const QImage& image, int bits)
{
    // Keeps at most 2^bits entries. A picture without a table gets a ramp of 2^bits greys from
    // black to white; at 4 bits that is i * 255 / 15 = 0, 17, ..., 255.
    QList<QRgb> palette = image.colorTable().mid(0, 1 << bits);
    if (palette.isEmpty())
        for (int i = 0; i < (1 << bits); ++i) {
            const int v = i * 255 / ((1 << bits) - 1);
            palette.append(qRgb(v, v, v));
        }
    return palette;
}

// Converts only when the held format is not the one EncodeRow reads: 32 bits must be RGB32, since
// any other format counts as 32 bits, and 1 bit must be Format_Mono, since MonoLSB counts as 1 bit
// too. The other formats map to a single QImage format and pass unchanged.
QImage WritableImage(const QImage& image, TPixelFormat format)
{
    if (format == pf32bit && image.format() != QImage::Format_RGB32)
        return image.convertToFormat(QImage::Format_RGB32);
    if (format == pf1bit && image.format() != QImage::Format_Mono)
        return image.convertToFormat(QImage::Format_Mono);
    return image;
}

// One BMP row from image row y into a zeroed buffer.
void EncodeRow(const QImage& image, int y, int bits, uint8_t* row)
{
    // The caller's row is zeroed beforehand, because the 4-bit case ORs nibbles into it and every
    // case leaves the padding untouched.
    const uchar* line = image.constScanLine(y);
    const int w = image.width();
    switch (bits) {
    case 1:
        // Format_Mono has the same bit order as BMP, so the bytes copy as they are. Bits past the
        // width in the last byte are then cleared: a width of 10 keeps the top 2 bits through 0xFF
        // << 6.
        std::memcpy(row, line, size_t((w + 7) / 8));
        if (w % 8)
            row[w / 8] &= uint8_t(0xFF << (8 - w % 8));
        break;
    case 4:
        // Two pixels per byte with the even pixel in the high nibble; only the low 4 bits of each
        // index are kept.
        for (int x = 0; x < w; ++x)
            row[x / 2] |= uint8_t((line[x] & 0x0F) << (x % 2 ? 0 : 4));
        break;
    case 8: std::memcpy(row, line, size_t(w)); break;
    case 24:
        // RGB888 holds R, G, B in memory, while BMP stores B, G, R.
        for (int x = 0; x < w; ++x) {
            row[3 * x] = line[3 * x + 2];
            row[3 * x + 1] = line[3 * x + 1];
            row[3 * x + 2] = line[3 * x];
        }
        break;
    default: {
        // The fourth byte of each pixel stays 0 from the caller's fill.
        const auto* px = reinterpret_cast<const QRgb*>(line);
        for (int x = 0; x < w; ++x) {
            row[4 * x] = uint8_t(qBlue(px[x]));
            row[4 * x + 1] = uint8_t(qGreen(px[x]));
            row[4 * x + 2] = uint8_t(qRed(px[x]));
        }
    }
    }
}

// ---- reading -------------------------------------------------------------

struct Channel {
    uint32_t Mask = 0;
    int Shift = 0;
    uint32_t Max = 0;
    // Shift is the position of the mask's lowest set bit and Max the field's largest value, so
    // 0x03E0 gives Shift 5 and Max 31.
    explicit Channel(uint32_t mask) : Mask(mask), Shift(mask ? std::countr_zero(mask) : 0), Max(mask >> Shift) {}
    int operator()(uint32_t px) const
    {
        // Scales the field to 0..255 with rounding: in a 5-bit field 31 gives (31 * 255 + 15) / 31
        // = 255 and 16 gives 4095 / 31 = 132. An empty mask gives 0.
        return Max ? int((uint64_t((px & Mask) >> Shift) * 255 + Max / 2) / Max) : 0;
    }
};

struct Header {
    int32_t Width = 0;
    int32_t Height = 0; // rows, always positive
    // Set from a negative stored height; Height then holds its absolute value.
    bool TopDown = false;
    int Bits = 0;
    uint32_t Compression = BI_RGB;
    uint32_t SizeImage = 0;
    int32_t XPelsPerMeter = 0;
    int32_t YPelsPerMeter = 0;
    uint32_t ColorsUsed = 0;
    uint32_t Masks[3] = {};
};

Header ReadHeader(TStream& stream)
{
    // Room for the largest accepted header of 124 bytes, whose first 4 bytes state its size.
    uint8_t info[124] = {};
    stream.ReadBuffer(info, 4);
    const uint32_t size = Get32(info);
    // Only the plain 40-byte header and its 52-, 56-, 108- and 124-byte extensions are taken; any
    // other size, including 12, is rejected.
    if (size != 40 && size != 52 && size != 56 && size != 108 && size != 124)
        InvalidBitmap();
    // Reads the rest of the header, which leaves the stream at the masks (for bit fields after a
    // 40-byte header) or at the colour table.
    stream.ReadBuffer(info + 4, size - 4);
    Header h;
    h.Width = int32_t(Get32(info + 4));
    const int32_t height = int32_t(Get32(info + 8));
    h.Bits = int(Get16(info + 14));
    h.Compression = Get32(info + 16);
    h.SizeImage = Get32(info + 20);
    h.XPelsPerMeter = int32_t(Get32(info + 24));
    h.YPelsPerMeter = int32_t(Get32(info + 28));
    h.ColorsUsed = Get32(info + 32);
    // Planes must be 1. INT32_MIN is rejected because negating it for a top-down picture would
    // overflow.
    if (Get16(info + 12) != 1 || h.Width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min())
        InvalidBitmap();
    h.TopDown = height < 0;
    h.Height = h.TopDown ? -height : height;
    const bool masked = h.Bits == 16 || h.Bits == 32;
    if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 24 && !masked)
        InvalidBitmap();
    // Headers of 52 bytes or more hold the three masks at offset 40, while a 40-byte header has
    // them right after it in the stream.
    if (h.Compression == BI_BITFIELDS && masked) {
        uint8_t masks[12];
        if (size >= 52)
            std::memcpy(masks, info + 40, 12);
        else
            stream.ReadBuffer(masks, 12);
        for (int i = 0; i < 3; ++i)
            h.Masks[i] = Get32(masks + 4 * i);
    } else if (h.Compression == BI_RGB) {
        const uint32_t rgb16[] = {0x7C00, 0x03E0, 0x001F}, rgb32[] = {0xFF0000, 0x00FF00, 0x0000FF};
        std::copy_n(h.Bits == 16 ? rgb16 : rgb32, 3, h.Masks);
    } else {
        InvalidBitmap();
    }
    return h;
}

QList<QRgb> ReadPalette(TStream& stream, const Header& h)
{
    if (h.Bits > 8)
        return {};
    // ColorsUsed 0 means a full table of 2^bits entries. A larger count is rejected, which also
    // bounds the buffer to 1024 bytes.
    const uint32_t count = h.ColorsUsed ? h.ColorsUsed : 1u << h.Bits;
    if (count > 1u << h.Bits)
        InvalidBitmap();
    std::vector<uint8_t> quads(count * 4);
    stream.ReadBuffer(quads.data(), int64_t(quads.size()));
    QList<QRgb> palette;
    for (uint32_t i = 0; i < count; ++i)
        palette.append(qRgb(quads[4 * i + 2], quads[4 * i + 1], quads[4 * i]));
    return palette;
}

void DecodeRow(const Header& h, const uint8_t* row, QImage& image, int y)
{
    uchar* line = image.scanLine(y);
    if (h.Bits == 1) {
        // Format_Mono and BMP share their bit order, so 1-bit rows copy byte for byte.
        std::memcpy(line, row, size_t((h.Width + 7) / 8));
        return;
    }
    // The channels are built for every row but only read for 16 and 32 bits.
    const Channel r(h.Masks[0]), g(h.Masks[1]), b(h.Masks[2]);
    for (int x = 0; x < h.Width; ++x) {
        switch (h.Bits) {
        // The even pixel sits in the high nibble, as EncodeRow writes it.
        case 4: line[x] = uchar(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4); break;
        case 8: line[x] = row[x]; break;
        case 16: {
            // 16-bit pixels land in the RGB888 picture that LoadFromStream allocates for them, so
            // a 16-bit file loads as 24 bits.
            const uint32_t px = Get16(row + 2 * x);
            line[3 * x] = uchar(r(px));
            line[3 * x + 1] = uchar(g(px));
            line[3 * x + 2] = uchar(b(px));
            break;
        }
        case 24:
            line[3 * x] = row[3 * x + 2];
            line[3 * x + 1] = row[3 * x + 1];
            line[3 * x + 2] = row[3 * x];
            break;
        default:
            // qRgb makes each pixel opaque; bits outside the three masks are not read.
            reinterpret_cast<QRgb*>(line)[x] = qRgb(r(Get32(row + 4 * x)), g(Get32(row + 4 * x)), b(Get32(row + 4 * x)));
        }
    }
}

// Pixels that point past a short colour table get black entries, so that
// every pixel has a colour.
void CompleteIndexedPalette(QImage& image, QList<QRgb> palette, int bits)
{
    // In Format_Mono, index 1 can occur whenever the table has fewer than two entries. For
    // Indexed8 the highest index used is found by a scan. If any index reaches past the table, the
    // copy is padded with opaque black to 2^bits entries: a 4-bit file with 10 colours that uses
    // index 12 gets 16 entries.
    int highest = image.format() == QImage::Format_Mono && palette.size() < 2 ? 1 : 0;
    if (image.format() == QImage::Format_Indexed8)
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            highest = std::max<int>(highest, *std::max_element(line, line + image.width()));
        }
    if (highest >= palette.size())
        palette.resize(1 << bits, 0xFF000000);
    image.setColorTable(palette);
}

} // namespace

TBitmap::TBitmap(int width, int height, TPixelFormat format) : EmptyFormat(format), FourBit(format == pf4bit)
{
    // EmptyFormat is set before SetSize, whose PixelFormat then reports the requested format for
    // the still empty image.
    SetSize(width, height);
}

TPixelFormat TBitmap::PixelFormat() const
{
    // An empty image reports EmptyFormat. Indexed8 counts as 4 bits only while FourBit is set and
    // there are at most 16 colours, so a picture given through SetImage, which clears FourBit,
    // reads as 8 bits.
    switch (Img.format()) {
    case QImage::Format_Invalid: return EmptyFormat;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return pf1bit;
    case QImage::Format_Indexed8: return FourBit && Img.colorCount() <= 16 ? pf4bit : pf8bit;
    case QImage::Format_RGB888: return pf24bit;
    default: return pf32bit;
    }
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    // An unchanged format returns early, so the pixels are not quantized again; for an empty
    // picture only the remembered format changes.
    if (format == PixelFormat())
        return;
    EmptyFormat = format;
    FourBit = format == pf4bit;
    if (Img.isNull())
        return;
    // Indexed targets always take the standard palette, even from another indexed format: going
    // from 8 to 4 bits maps every colour to the nearest of the 16.
    if (BitCount(format) <= 8)
        Img = Quantize(Img, StandardPalette(format), format == pf1bit);
    else
        Img = Img.convertToFormat(QtFormat(format));
}

void TBitmap::SetSize(int width, int height)
{
    // An unchanged size returns early and keeps the pixels as they are.
    if (width == Width() && height == Height())
        return;
    const TPixelFormat format = PixelFormat();
    // A width or height of 0 or less empties the picture but remembers its format, so a later
    // resize comes back in it.
    if (width <= 0 || height <= 0) {
        Img = QImage();
        EmptyFormat = format;
        return;
    }
    // The old picture is brought into its format's layout, so that its rows copy byte by byte into
    // the fresh one. The fresh picture takes the old colour table, so copied indices keep their
    // colours.
    const QImage old = WritableImage(Img, format);
    QImage fresh = Blank(width, height, format, old.isNull() ? StandardPalette(format) : old.colorTable());
    const int w = std::min(width, old.width()), h = std::min(height, old.height());
    for (int y = 0; y < h; ++y) {
        // Format_Mono rows copy pixel by pixel because the kept width need not be a whole number
        // of bytes. Other rows copy w times depth / 8 bytes: 1 for indexed, 3 for 24 bits and 4
        // for 32 bits.
        if (fresh.depth() == 1)
            for (int x = 0; x < w; ++x)
                fresh.setPixel(x, y, uint(old.pixelIndex(x, y)));
        else
            std::memcpy(fresh.scanLine(y), old.constScanLine(y), size_t(w) * size_t(fresh.depth() / 8));
    }
    Img = fresh;
}

void TBitmap::SaveToStream(TStream& stream) const
{
    if (Img.isNull())
        return;
    const TPixelFormat format = PixelFormat();
    const int bits = BitCount(format);
    const QImage image = WritableImage(Img, format);
    // Only the indexed formats write a colour table.
    const QList<QRgb> palette = bits <= 8 ? WrittenPalette(image, bits) : QList<QRgb>();
    const int64_t rowBytes = RowBytes(image.width(), bits);
    const int64_t imageSize = rowBytes * image.height();
    // The pixels start right after the headers and the table: 8 bits with 256 colours gives 14 +
    // 40 + 1024 = 1078.
    const int64_t offBits = FileHeaderSize + InfoHeaderSize + 4 * palette.size();
    // The file size field has 32 bits, so larger images cannot be written; this check comes before
    // anything is written.
    if (offBits + imageSize > std::numeric_limits<uint32_t>::max())
        InvalidBitmap();

    // All other header bytes start at 0, among them the reserved fields and the important colours.
    uint8_t head[FileHeaderSize + InfoHeaderSize] = {'B', 'M'};
    Put32(head + 2, uint32_t(offBits + imageSize));
    Put32(head + 10, uint32_t(offBits));
    uint8_t* info = head + FileHeaderSize;
    Put32(info, InfoHeaderSize);
    Put32(info + 4, uint32_t(image.width()));
    // A positive height marks bottom-up rows, which the loop below writes.
    Put32(info + 8, uint32_t(image.height()));
    Put16(info + 12, 1);
    Put16(info + 14, uint32_t(bits));
    Put32(info + 16, BI_RGB);
    Put32(info + 20, uint32_t(imageSize));
    Put32(info + 24, uint32_t(XPelsPerMeter));
    Put32(info + 28, uint32_t(YPelsPerMeter));
    Put32(info + 32, bits <= 8 && palette.size() < (1 << bits) ? uint32_t(palette.size()) : 0);
    stream.WriteBuffer(head, sizeof head);

    std::vector<uint8_t> quads;
    for (QRgb c : palette)
        quads.insert(quads.end(), {uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 0});
    stream.WriteBuffer(quads.data(), int64_t(quads.size()));

    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    // The bottom row comes first. The buffer is zeroed for each row because EncodeRow ORs bits in
    // and leaves the padding untouched.
    for (int y = image.height() - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        EncodeRow(image, y, bits, row.data());
        stream.WriteBuffer(row.data(), rowBytes);
    }
}

void TBitmap::LoadFromStream(TStream& stream)
{
    const int64_t start = stream.Position();
    const int64_t available = stream.Size() - start;
    // With nothing left to read, the whole object is replaced, so the resolution fields return to
    // 0 as well.
    if (available <= 0) {
        *this = TBitmap();
        return;
    }
    uint8_t fileHeader[FileHeaderSize];
    stream.ReadBuffer(fileHeader, FileHeaderSize);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        InvalidBitmap();
    // The offset of the pixels counts from the start of the file image, which is start in the
    // stream.
    const int64_t offBits = Get32(fileHeader + 10);
    const Header h = ReadHeader(stream);
    const QList<QRgb> palette = ReadPalette(stream, h);

    // The header may ask for no more pixel bytes than the stream holds.
    const int64_t rowBytes = RowBytes(h.Width, h.Bits);
    // The offset may not point back into the headers and the table already read, nor past the
    // stream. Dividing instead of multiplying keeps Height times rowBytes from overflowing, and
    // rowBytes is positive since Width and Bits are.
    if (offBits < stream.Position() - start || offBits > available
        || h.Height > (available - offBits) / rowBytes)
        InvalidBitmap();
    const int64_t pixelBytes = rowBytes * h.Height;
    // Seeks to the pixels, skipping any gap after the colour table.
    stream.SetPosition(start + offBits);
    std::vector<uint8_t> pixels(static_cast<size_t>(pixelBytes));
    stream.ReadBuffer(pixels.data(), pixelBytes);
    // A larger stated image size is consumed too, as far as the stream goes.
    if (h.SizeImage > pixelBytes)
        stream.SetPosition(start + offBits + std::min<int64_t>(h.SizeImage, available - offBits));

    // 4 and 8 bits become Format_Indexed8, 16 and 24 bits RGB888, and 32 bits RGB32.
    const QImage::Format format = h.Bits == 1 ? QImage::Format_Mono
        : h.Bits <= 8                         ? QImage::Format_Indexed8
        : h.Bits == 32                        ? QImage::Format_RGB32
                                              : QImage::Format_RGB888;
    QImage image = Allocate(h.Width, h.Height, format);
    // i counts stored rows; in a bottom-up file the first stored row is the picture's last.
    for (int i = 0; i < h.Height; ++i)
        DecodeRow(h, pixels.data() + i * rowBytes, image, h.TopDown ? i : h.Height - 1 - i);
    if (h.Bits <= 8)
        CompleteIndexedPalette(image, palette, h.Bits);

    // The members change only here, after every read and check has passed.
    Img = image;
    FourBit = h.Bits == 4;
    // The remembered format follows the loaded one, so emptying the picture later keeps it.
    EmptyFormat = PixelFormat();
    XPelsPerMeter = h.XPelsPerMeter;
    YPelsPerMeter = h.YPelsPerMeter;
}

void TBitmap::SaveToFile(const QString& fileName) const
{
    // The whole file image is built in memory first, so a SaveToStream that throws leaves the file
    // unwritten.
    TMemoryStream image;
    SaveToStream(image);
    SaveFileSafely(fileName, image.Bytes());
}

void TBitmap::LoadFromFile(const QString& fileName)
{
    TFileStream stream(fileName, FileMode::OpenRead);
    LoadFromStream(stream);
}
