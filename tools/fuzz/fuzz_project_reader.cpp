// libFuzzer target: a project file as the loader reads it, every board
// block of it with its objects, sections and layout layer. Whatever the
// bytes, the read either succeeds or stops with one of the reader's errors.
#include "app/Main_Projekt.h"
#include "board/platine.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <QtWidgets/QApplication>
#include <cstddef>
#include <cstdint>
#include <new>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Boards are widgets: they need the application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream stream(StreamKind::File);
    stream.SetBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        ProjektLesen(stream, [] { return std::make_unique<TPlatine>(); });
    } catch (const Exception&) {
    }
    return 0;
}
