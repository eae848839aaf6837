#include "platform/SafeFile.h"

#include "platform/Exceptions.h"

#include <QtCore/QSaveFile>

QString WriteFileSafely(const QString& fileName, const QByteArray& bytes)
{
    if (SimulatedWriteFailure)
        if (const QString cause = SimulatedWriteFailure(fileName); !cause.isEmpty())
            return cause;
    QSaveFile file(fileName);
    // Unbuffered: a buffered small file reaches the disk only inside
    // commit(), which does not check that write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A write cut short by a full disk gives no cause; the next one does.
    // The cause must be read at once: later calls replace it ("Unknown
    // error"). Without commit the temporary file goes when `file` does.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return file.errorString();
        written += n;
    }
    return file.commit() ? QString() : file.errorString();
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
