#pragma once
// Files are never rewritten in place. The new content goes into a temporary
// file beside the old one, is flushed to the disk and checked, and only then
// takes the old file's name. A failure leaves the old file as it was and no
// temporary file behind. The file keeps its permissions; a symbolic link
// keeps pointing at it.
#include <QtCore/QByteArray>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <cstdint>
#include <functional>

// Empty when the file now holds bytes; else the cause in the system's words
// ("No space left on device").
QString WriteFileSafely(const QString& fileName, const QByteArray& bytes);
// The same for writers that report by exception: EFCreateError with
// FileWriteErrorText.
void SaveFileSafely(const QString& fileName, const QByteArray& bytes);

// The same for bytes that come piece by piece, as a download does: each
// piece goes to the disk as it comes. Without Commit the old file stays.
class TSichererSchreiber {
public:
    explicit TSichererSchreiber(const QString& fileName);
    // False, with the cause in Fehler(), when the piece did not go whole
    // to the disk; then every later call fails too.
    bool Schreibe(const char* data, qint64 size);
    // The file's content becomes a copy-on-write clone of the open file
    // quelle; false where the file system cannot clone (nothing is kept).
    bool Klone(int quelle);
    // The file's content becomes a copy of the open file quelle from its
    // current position: a clone where the file system can, else copied by
    // the kernel without passing through this process.
    bool Kopiere(int quelle);
    // The file takes its name; false with the cause in Fehler().
    bool Commit();
    // Empty while all went well.
    const QString& Fehler() const { return FFehler; }

private:
    QSaveFile Datei;
    QString FFehler;
};
// What tells that a file still holds what it held, without reading it: the
// same file, as large, and written last at the same moment.
struct TDateiStand {
    uint64_t Geraet = 0;
    uint64_t Knoten = 0;
    int64_t Groesse = -1;  // -1: there is no such file
    int64_t Geschrieben = 0;  // nanoseconds
    static TDateiStand Von(const QString& fileName);
    bool operator==(const TDateiStand&) const = default;
};

// A file's bytes as they were read, and the file they were read from.
struct TGeleseneDatei {
    QString Name;
    TDateiStand Stand;  // taken before the read
    QByteArray Bytes;
};

// Gives fileName the bytes read from another file, as a file of its own.
// While that file stands as it did when read and the file system can, the
// copy is a copy-on-write clone of it (nothing is written; the two share
// their blocks until either changes). Otherwise the bytes are written as
// WriteFileSafely writes them. Empty on success, else the cause.
QString CopyFileSafely(const QString& fileName, const TGeleseneDatei& gelesen);
// Gives fileName a copy of the file quelle, as WriteFileSafely would give it
// quelle's bytes. Empty on success, else the cause.
QString CopyFileSafely(const QString& fileName, const QString& quelle);
// True when the file holds exactly these bytes; it is read only when it is
// as large as they are.
bool FileHolds(const QString& fileName, const QByteArray& bytes);
// A file that could not be written: its name, then the cause.
QString FileWriteErrorText(const QString& fileName, const QString& cause);

// For tests where no full or read-only file system can be mounted: when set,
// every write asks it first, and a cause it returns fails the write as the
// file system would.
inline std::function<QString(const QString& fileName)> SimulatedWriteFailure;
