/*
 * Collects HPGL commands in memory. The first WriteCommand writes the header through StartFile.
 * MoveTo and LineTo raise or lower the pen only on a change and then send an absolute move. Close
 * returns to 0,0 and writes all lines at once through WriteFileSafely.
 */
#include "foundation/Plotfile.h"

#include "platform/SafeFile.h"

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
    // Pen commands are sent only on a change, so two LineTo calls in a row give one "PD;".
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
    // Finished is set after the final MoveTo, so that move is still recorded. It is set before
    // writing, so later commands and later Close calls do nothing.
    Finished = true;
    // A failed write keeps its reason in FError, worded by FileWriteErrorText with the file name.
    if (const QString cause = WriteFileSafely(Filename, TheFile); !cause.isEmpty())
        FError = FileWriteErrorText(Filename, cause);
    TheFile.clear();
    FileIsOpen = false;
}

void TPlotFile::WriteCommand(const QByteArray& text)
{
    if (Finished)
        return;
    // StartFile sets FileIsOpen before sending its own commands, so those commands do not start
    // the header again.
    if (!FileIsOpen)
        StartFile();
    // Every command is plain ASCII, so the line's bytes are its characters.
    TheFile += text + "\r\n";
}

// The header: init, pen selection, default pen thickness, pen up.
void TPlotFile::StartFile()
{
    FileIsOpen = true;
    WriteCommand("IN;");
    WriteCommand(Layer2 ? "SP2;" : "SP1;");
    WriteCommand("PT0;");
    // PenIsDown is forced true so that PenUp writes "PU;" into the header.
    PenIsDown = true;
    PenUp();
}
