// libFuzzer target: notes and clipboard text as the RTF reader takes them.
// Whatever the bytes, the reader never fails, and what it read is written
// and read again.
#include "platform/Rtf.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Documents measure fonts: they need the application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument doc;
    RtfToDocument(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), doc);
    QTextDocument wieder;
    RtfToDocument(DocumentToRtf(doc), wieder);
    if (wieder.toPlainText() != doc.toPlainText())
        __builtin_trap();
    return 0;
}
