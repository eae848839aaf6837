#pragma once
// TMetafile: an enhanced metafile (EMF) drawn like any other paint device.
// What a painter draws on it becomes EMF records: outlines and fills as
// polygons and polylines with their pen and brush, pictures as device-
// independent bitmaps, the clip as a region; text arrives as outlines. One
// device unit is 0.01 mm, so the picture keeps its true size; the header's
// frame is the size given at creation.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QPaintDevice>
#include <cstdint>
#include <memory>

class TMetafileEngine;

class TMetafile : public QPaintDevice {
public:
    // Width and height in 0.01 mm.
    TMetafile(int32_t mmWidth, int32_t mmHeight);
    ~TMetafile() override;
    TMetafile(const TMetafile&) = delete;
    TMetafile& operator=(const TMetafile&) = delete;

    int32_t MMWidth() const { return FWidth; }
    int32_t MMHeight() const { return FHeight; }
    // The whole file: header, the records drawn so far, end of file.
    QByteArray Bytes() const;
    // Through the safe writer; EFCreateError names the file and the cause.
    void SaveToFile(const QString& fileName) const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int32_t FWidth;
    int32_t FHeight;
    std::unique_ptr<TMetafileEngine> Engine;
};

// Record types and stock objects of the format.
enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_EOF = 14,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_STRETCHDIBITS = 81,
    ENHMETA_SIGNATURE = 0x464D4520,
    NULL_BRUSH_STOCK = 0x80000005,
    NULL_PEN_STOCK = 0x80000008,
};
