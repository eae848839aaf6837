#pragma once
// Files are never rewritten in place. The new content goes into a temporary
// file beside the old one, is flushed to the disk and checked, and only then
// takes the old file's name. A failure leaves the old file as it was and no
// temporary file behind. The file keeps its permissions; a symbolic link
// keeps pointing at it.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <functional>

// Empty when the file now holds bytes; else the cause in the system's words
// ("No space left on device").
QString WriteFileSafely(const QString& fileName, const QByteArray& bytes);
// The same for writers that report by exception: EFCreateError with
// FileWriteErrorText.
void SaveFileSafely(const QString& fileName, const QByteArray& bytes);
// A file that could not be written: its name, then the cause.
QString FileWriteErrorText(const QString& fileName, const QString& cause);

// For tests where no full or read-only file system can be mounted: when set,
// every write asks it first, and a cause it returns fails the write as the
// file system would.
inline std::function<QString(const QString& fileName)> SimulatedWriteFailure;
