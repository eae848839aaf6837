#include "foundation/Plotfile.h"

namespace {
QByteArray AbsoluteMove(int32_t x, int32_t y)
{
    return "PA" + QByteArray::number(x) + ',' + QByteArray::number(y) + ';';
}
} // namespace

TPlotFile::TPlotFile(QObject* owner) : QObject(owner) {}

TPlotFile::~TPlotFile() { Close(); }

void TPlotFile::MoveTo(int32_t x, int32_t y)
{
    PenUp();
    WriteCommand(AbsoluteMove(x, y));
}

void TPlotFile::LineTo(int32_t x, int32_t y)
{
    PenDown();
    WriteCommand(AbsoluteMove(x, y));
}

void TPlotFile::PenUp()
{
    if (PenIsDown)
        WriteCommand("PU;");
    PenIsDown = false;
}

void TPlotFile::PenDown()
{
    if (!PenIsDown)
        WriteCommand("PD;");
    PenIsDown = true;
}

void TPlotFile::Close()
{
    if (Finished)
        return;
    MoveTo(0, 0);
    Finished = true;
    if (TheFile.isOpen()) {
        if (!TheFile.flush())
            RecordError(QStringLiteral("Stream-Schreibfehler"));
        TheFile.close();
    }
    FileIsOpen = false;
}

void TPlotFile::WriteCommand(const QByteArray& text)
{
    if (!FileIsOpen && !CreateFile())
        return;
    // Every command is plain ASCII, so the line's bytes are its characters.
    if (TheFile.write(text + "\r\n") != text.size() + 2)
        RecordError(QStringLiteral("Stream-Schreibfehler"));
}

// Creates the file anew and writes the header: init, pen selection, default
// pen thickness, pen up.
bool TPlotFile::CreateFile()
{
    if (Finished || !FError.isEmpty())
        return false;
    TheFile.setFileName(Filename);
    if (!TheFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        RecordError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(Filename));
        return false;
    }
    FileIsOpen = true;
    WriteCommand("IN;");
    WriteCommand(Layer2 ? "SP2;" : "SP1;");
    WriteCommand("PT0;");
    PenIsDown = true;
    PenUp();
    return true;
}

void TPlotFile::RecordError(const QString& message)
{
    if (FError.isEmpty())
        FError = message;
}
