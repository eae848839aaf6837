#include "platform/Streams.h"

#include "platform/Exceptions.h"

#include <QtCore/QFile>
#include <algorithm>
#include <cstring>

int64_t TStream::Size()
{
    const int64_t pos = Seek(0, SeekOrigin::Current);
    const int64_t end = Seek(0, SeekOrigin::End);
    Seek(pos, SeekOrigin::Beginning);
    return end;
}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    if (count < 0 || (count > 0 && Read(buffer, count) != count))
        throw EReadError(QStringLiteral("Stream-Lesefehler"));
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count < 0 || (count > 0 && Write(buffer, count) != count))
        throw EWriteError(QStringLiteral("Stream-Schreibfehler"));
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    char buf[65536];
    int64_t left = count;
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, sizeof buf);
        source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        left -= n;
    }
    return count;
}

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    const int64_t n = std::clamp<int64_t>(Data.size() - Pos, 0, std::max<int64_t>(count, 0));
    if (n > 0)
        std::memcpy(buffer, Data.constData() + Pos, size_t(n));
    Pos += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    if (Pos + count > Data.size())
        Data.resize(Pos + count);
    std::memcpy(Data.data() + Pos, buffer, size_t(count));
    Pos += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin)
{
    const int64_t base = origin == SeekOrigin::Beginning ? 0 : origin == SeekOrigin::Current ? Pos : Data.size();
    Pos = std::max<int64_t>(0, base + offset);
    return Pos;
}

void TMemoryStream::SetSize(int64_t size)
{
    Data.resize(std::max<int64_t>(size, 0));
    Pos = std::min<int64_t>(Pos, Data.size());
}

void TMemoryStream::Clear()
{
    Data.clear();
    Pos = 0;
}

void TMemoryStream::SetBytes(const QByteArray& bytes)
{
    Data = bytes;
    Pos = 0;
}

bool TMemoryStream::SaveToFile(const QString& fileName) const
{
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Data) == Data.size();
}

bool TMemoryStream::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    SetBytes(f.readAll());
    return true;
}

TFileStream::TFileStream(const QString& fileName, FileMode mode) : TStream(StreamKind::File), FileName(fileName)
{
    const char* m = mode == FileMode::OpenRead ? "rb" : mode == FileMode::OpenReadWrite ? "r+b" : "w+b";
    Handle = std::fopen(QFile::encodeName(fileName).constData(), m);
    if (!Handle) {
        if (mode == FileMode::Create)
            throw EFCreateError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fileName));
        throw EFOpenError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fileName));
    }
}

TFileStream::~TFileStream()
{
    if (Handle)
        std::fclose(Handle);
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    return count > 0 ? int64_t(std::fread(buffer, 1, size_t(count), Handle)) : 0;
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    return count > 0 ? int64_t(std::fwrite(buffer, 1, size_t(count), Handle)) : 0;
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin)
{
    const int whence = origin == SeekOrigin::Beginning ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    std::fseek(Handle, long(offset), whence);
    return std::ftell(Handle);
}
