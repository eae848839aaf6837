// libFuzzer target: one object as a board block holds it, its class name
// and then its record. Whatever the bytes, the read either succeeds or stops
// with one of the reader's errors.
#include "objects/Bauteil.h"
#include "objects/Filer.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"

#include <cstddef>
#include <cstdint>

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
    try {
        const std::unique_ptr<TBauteil> object = CreateBauteilByName(r.ReadString());
        object->ReadFromStream(r);
    } catch (const Exception&) {
    }
    return 0;
}
