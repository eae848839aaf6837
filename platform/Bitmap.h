#pragma once
// TBitmap: a picture in one of the class library's pixel formats, held in a
// QImage, whose stream form is a complete BMP file image.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <cstdint>

class TStream;

enum TPixelFormat { pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

class TBitmap {
public:
    // An empty bitmap; a sized one starts white, the indexed formats with the
    // class library's standard palettes (see SetPixelFormat).
    TBitmap() = default;
    TBitmap(int width, int height, TPixelFormat format = pf32bit);
    explicit TBitmap(const QImage& image) : Img(image) {}

    int Width() const { return Img.width(); }
    int Height() const { return Img.height(); }
    bool Empty() const { return Img.isNull(); }
    // Keeps the pixels that stay inside; new area is white.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    TPixelFormat PixelFormat() const;
    // Converts the picture, mapping every pixel to the nearest colour of the
    // new palette: 1 bit black and white, 4 bit the 16 system colours, 8 bit
    // the halftone palette.
    void SetPixelFormat(TPixelFormat format);
    // The colour table of the indexed formats; empty for 24 and 32 bits.
    QList<QRgb> Palette() const { return Img.colorTable(); }

    // The pixels: 1 bit Format_Mono, 4 and 8 bits Format_Indexed8 (4 bits
    // with at most 16 colours), 24 bits Format_RGB888, 32 bits Format_RGB32.
    // Any other format counts as 32 bits. This is the canvas: draw through a
    // TCanvas made on &Image(). QPainter cannot draw on the indexed formats,
    // so pictures to draw on are 24 or 32 bits.
    QImage& Image() { return Img; }
    const QImage& Image() const { return Img; }
    void SetImage(const QImage& image) { Img = image; FourBit = false; }

    // The BMP file image: file header, 40-byte info header, colour table,
    // rows bottom-up padded to 4 bytes, written as the class library did:
    // image size = padded row bytes x height, the resolution fields below,
    // colours used = the table's length when shorter than 2^bits else 0,
    // important colours 0, the fourth byte of 32-bit pixels 0. An empty
    // bitmap writes nothing; loading at the end of a stream gives an empty one.
    // Loading also takes the V2 to V5 headers, top-down rows and bit fields
    // (16 bits become 24); it reads the stated image size when that is larger.
    // A damaged image is EInvalidGraphic, a header or colour table cut short
    // EReadError; the bitmap is unchanged then.
    void SaveToStream(TStream& stream) const;
    void LoadFromStream(TStream& stream);
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);

    // The resolution fields of the BMP header: 0 for a new picture, kept
    // from a loaded one.
    int32_t XPelsPerMeter = 0;
    int32_t YPelsPerMeter = 0;

private:
    QImage Img;
    TPixelFormat EmptyFormat = pf32bit; // the format while there are no pixels
    bool FourBit = false;
};
