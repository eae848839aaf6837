#include "platform/SafeFile.h"

#include "platform/Exceptions.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TDateiStand StandVon(const struct stat& st)
{
    return {uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// fileName as a copy-on-write clone of what was read, while the file read
// still stands as it did; false where that file changed or the file system
// cannot clone, with nothing left behind.
bool Geklont(const QString& fileName, const TGeleseneDatei& gelesen)
{
    const int quelle = ::open(QFile::encodeName(gelesen.Name).constData(), O_RDONLY | O_CLOEXEC);
    if (quelle < 0)
        return false;
    struct stat st {};
    bool gut = ::fstat(quelle, &st) == 0 && StandVon(st) == gelesen.Stand && gelesen.Stand.Groesse == gelesen.Bytes.size();
    if (gut) {
        // Without commit the temporary file goes with `ziel`.
        TSichererSchreiber ziel(fileName);
        gut = ziel.Klone(quelle) && ziel.Commit();
    }
    ::close(quelle);
    return gut;
}

} // namespace

TSichererSchreiber::TSichererSchreiber(const QString& fileName) : Datei(fileName)
{
    if (SimulatedWriteFailure)
        FFehler = SimulatedWriteFailure(fileName);
    // Unbuffered: a buffered small file reaches the disk only inside
    // commit(), which does not check that write.
    if (FFehler.isEmpty() && !Datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        FFehler = Datei.errorString();
}

bool TSichererSchreiber::Schreibe(const char* data, qint64 size)
{
    // A write cut short by a full disk gives no cause; the next one does.
    // The cause must be read at once: later calls replace it ("Unknown
    // error"). Without commit the temporary file goes when `Datei` does.
    for (qint64 written = 0; FFehler.isEmpty() && written < size;) {
        const qint64 n = Datei.write(data + written, size - written);
        if (n <= 0) {
            FFehler = Datei.errorString();
            if (FFehler.isEmpty())
                FFehler = QStringLiteral("Unknown error");
        }
        written += n;
    }
    return FFehler.isEmpty();
}

bool TSichererSchreiber::Klone(int quelle)
{
    return FFehler.isEmpty() && ::ioctl(Datei.handle(), FICLONE, quelle) == 0;
}

bool TSichererSchreiber::Kopiere(int quelle)
{
    if (Klone(quelle))
        return true;
    for (ssize_t n; FFehler.isEmpty() && (n = ::sendfile(Datei.handle(), quelle, nullptr, 1 << 30)) != 0;)
        if (n < 0)
            FFehler = qt_error_string(errno);
    return FFehler.isEmpty();
}

bool TSichererSchreiber::Commit()
{
    if (FFehler.isEmpty() && !Datei.commit())
        FFehler = Datei.errorString();
    return FFehler.isEmpty();
}

QString WriteFileSafely(const QString& fileName, const QByteArray& bytes)
{
    TSichererSchreiber datei(fileName);
    if (datei.Schreibe(bytes.constData(), bytes.size()))
        datei.Commit();
    return datei.Fehler();
}

TDateiStand TDateiStand::Von(const QString& fileName)
{
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return {};
    return StandVon(st);
}

QString CopyFileSafely(const QString& fileName, const TGeleseneDatei& gelesen)
{
    if (!SimulatedWriteFailure && Geklont(fileName, gelesen))
        return {};
    return WriteFileSafely(fileName, gelesen.Bytes);
}

QString CopyFileSafely(const QString& fileName, const QString& quelle)
{
    QFile in(quelle);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    TSichererSchreiber datei(fileName);
    if (datei.Kopiere(in.handle()))
        datei.Commit();
    return datei.Fehler();
}

void SaveFileSafely(const QString& fileName, const QByteArray& bytes)
{
    const QString cause = WriteFileSafely(fileName, bytes);
    if (!cause.isEmpty())
        throw EFCreateError(FileWriteErrorText(fileName, cause));
}

bool FileHolds(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.size() == bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

QString FileWriteErrorText(const QString& fileName, const QString& cause)
{
    return QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2").arg(fileName, cause);
}
