#pragma once
// Writer of one HPGL machine file (.PLT): absolute moves in plotter units of
// 0.025 mm, pen commands only when the pen state changes, and a fixed header
// written with the first command. The commands are collected and the file is
// written whole at Close, through the safe writer: a failed write leaves an
// older file of that name as it was.
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <cstdint>

class TPlotFile : public QObject {
public:
    explicit TPlotFile(QObject* owner = nullptr);
    ~TPlotFile() override;

    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void PenUp();
    void PenDown();
    // Moves the pen up to 0,0 and closes the file. The writer is done then:
    // a second Close (the destructor's) must not create the file anew.
    void Close();

    // Why the file could not be written, naming it; empty while all went
    // well (and before Close).
    QString Error() const { return FError; }

private:
    void WriteCommand(const QByteArray& text);
    void StartFile();

    bool FileIsOpen = false;
    QByteArray TheFile;  // the lines written so far

public:
    // Set before the first command.
    QString Filename;
    bool PenIsDown = false;
    // The job runs on tool 2: the header selects pen 2.
    bool Layer2 = false;

private:
    bool Finished = false;
    QString FError;
};
