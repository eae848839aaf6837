#include "platform/SafeFile.h"

#include "platform/Exceptions.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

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
    return {uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

namespace {

// A second name for quelle under a free temporary name beside ziel, then
// ziel's name for it. False, with nothing left behind, where that fails.
bool ZweiterName(const QByteArray& quelle, const QByteArray& ziel)
{
    QByteArray zwischen;
    for (int versuch = 0;; ++versuch) {
        zwischen = ziel + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (::link(quelle.constData(), zwischen.constData()) == 0)
            break;
        if (errno != EEXIST || versuch == 16)
            return false;
    }
    const bool gut = ::rename(zwischen.constData(), ziel.constData()) == 0;
    // Renaming onto a name of the same file leaves both names.
    ::unlink(zwischen.constData());
    return gut;
}

} // namespace

QString CopyFileSafely(const QString& fileName, const TGeleseneDatei& gelesen)
{
    if (!SimulatedWriteFailure && gelesen.Stand.Groesse == gelesen.Bytes.size()
        && TDateiStand::Von(gelesen.Name) == gelesen.Stand) {
        const QString quelle = QFileInfo(gelesen.Name).canonicalFilePath();
        if (quelle == QFileInfo(fileName).canonicalFilePath())
            return {};
        // A link in the copy's place keeps pointing where it points.
        const QFileInfo ziel(fileName);
        const QString name = ziel.isSymLink() ? ziel.symLinkTarget() : fileName;
        if (ZweiterName(QFile::encodeName(quelle), QFile::encodeName(name)))
            return {};
    }
    return WriteFileSafely(fileName, gelesen.Bytes);
}

void SaveFileSafely(const QString& fileName, const QByteArray& bytes)
{
    const QString cause = WriteFileSafely(fileName, bytes);
    if (!cause.isEmpty())
        throw EFCreateError(FileWriteErrorText(fileName, cause));
}

QString FileWriteErrorText(const QString& fileName, const QString& cause)
{
    return QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2").arg(fileName, cause);
}
