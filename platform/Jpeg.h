#pragma once
// TJPEGImage: the JPEG picture class over libjpeg. It holds the compressed
// data and the picture it stands for.
#include "platform/Bitmap.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>

class TStream;

class TJPEGImage {
public:
    // Encoder settings: quality 1..100, baseline or progressive; always colour.
    int CompressionQuality = 90;
    bool ProgressiveEncoding = false;
    // Loading refuses a picture of more pixels, from its header, before
    // anything is decoded or allocated. The default suits pictures the user
    // picks; callers that show a picture in a window set less.
    static constexpr int64_t DefaultMaxPixels = int64_t(1) << 26;
    int64_t MaxPixels = DefaultMaxPixels;

    // Takes the picture; the compressed data is made again by Compress.
    void Assign(const TBitmap& bitmap);
    void Compress();

    int Width() const { return Picture.Width(); }
    int Height() const { return Picture.Height(); }
    bool Empty() const { return Picture.Empty(); }
    // The picture as a 24-bit bitmap (decoded when loaded).
    const TBitmap& Bitmap() const { return Picture; }
    const QByteArray& Data() const { return Jpeg; }

    // Saving compresses first when there is no compressed data yet. Loading
    // takes the rest of the stream and decodes it at once; a damaged or
    // truncated file is EInvalidGraphic.
    void SaveToStream(TStream& stream);
    void LoadFromStream(TStream& stream);
    void SaveToFile(const QString& fileName);
    void LoadFromFile(const QString& fileName);

private:
    TBitmap Picture;
    QByteArray Jpeg;
};
