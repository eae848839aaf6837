// libFuzzer target: a project file as the loader reads it, every board
// block of it with its objects, sections and layout layer. Whatever the
// bytes, the read either succeeds or stops with one of the reader's errors;
// every board that was read then has all its objects selected with their
// handles, painted and fitted by "zoom objects".
#include "app/Main_Projekt.h"
#include "board/platine.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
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
    std::vector<std::unique_ptr<TPlatine>> boards;
    try {
        boards = ProjektLesen(stream, [] { return std::make_unique<TPlatine>(); });
    } catch (const Exception&) {
        return 0;
    }
    // A small view the boards lie in, as the main window's box holds them.
    QWidget view;
    view.resize(200, 150);
    for (const auto& board : boards) {
        board->setParent(&view);
        board->AllesMarkieren(true, false);
        board->UpdateSizer();
        board->Paint();
        board->ZoomObjects(true);
        board->Paint();
        board->setParent(nullptr);
    }
    return 0;
}
