#pragma once
// Writer of one HPGL machine file (.PLT): absolute moves in plotter units of
// 0.025 mm, pen commands only when the pen state changes, and a fixed header
// written with the first command.
#include <QtCore/QByteArray>
#include <QtCore/QFile>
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

    // The first failure to create or write the file; empty while all went
    // well. A file that could not be created gets no further attempt.
    QString Error() const { return FError; }

private:
    void WriteCommand(const QByteArray& text);
    bool CreateFile();
    void RecordError(const QString& message);

    bool FileIsOpen = false;
    QFile TheFile;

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
