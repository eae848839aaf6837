// libFuzzer target: one object as a board block holds it, its class name
// and then its record. Whatever the bytes, the read either succeeds or stops
// with one of the reader's errors; an object that was read is then selected,
// measured and painted, as a board does with what it loads.
#include "objects/Ansicht.h"
#include "objects/Bauteil.h"
#include "objects/Filer.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <cstddef>
#include <cstdint>

namespace {

// Painted at a zoom that maps a few board units to a pixel, the picture's
// origin at the object's rectangle.
void Malen(TBauteil& object)
{
    static QImage picture(64, 64, QImage::Format_RGB32);
    static TAnsicht view;
    CurrentView = &view;
    TCanvas canvas(&picture, cdRaster);
    TRect r = object.MaxRect();
    NormalizeRect(r);
    canvas.Mapping.SetMapMode(MM_ANISOTROPIC);
    canvas.Mapping.SetWindowExt(254, 254);
    canvas.Mapping.SetViewportExt(16, 16);
    canvas.Mapping.SetWindowOrg(r.Left, r.Top);
    object.Paint(&canvas);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Painting texts needs the application's fonts, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the stream kind and the version of the block.
    static const StreamKind kinds[] = {StreamKind::File, StreamKind::Memory, StreamKind::Backup,
                                       StreamKind::Copy, StreamKind::Ablage, StreamKind::Temp};
    static const char* const versions[] = {"1,00", "1,50", "2,00", "3,00", "3,01", "3,06", "4,00", "4,01", "4,07"};
    // One picture a snapshot may name.
    static const TBitmapShare known = std::make_shared<TBitmapUsage>(std::make_unique<TBitmap>(2, 2));

    TMemoryStream stream(kinds[data[0] % 6]);
    stream.SetBytes(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    TReader r(stream);
    r.LoadedFileVersion = versions[data[0] / 6 % 9];
    r.Bitmaps.Add(known);
    std::unique_ptr<TBauteil> object;
    try {
        object = CreateBauteilByName(r.ReadString());
        object->ReadFromStream(r);
    } catch (const Exception&) {
        return 0;
    }
    object->SetMarkiert(true);
    object->PointRect();
    Malen(*object);
    return 0;
}
