#pragma once
// Records written into streams of every kind and read back as the board does:
// the class name, then the record, the object made by the factory.
#include "objects/Bauteil.h"
#include "objects/Filer.h"
#include "platform/Streams.h"

#include <QtCore/QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

inline constexpr StreamKind AllStreamKinds[] = {StreamKind::File,   StreamKind::Memory, StreamKind::Backup,
                                                StreamKind::Copy,   StreamKind::Ablage, StreamKind::Temp};

inline const char* KindName(StreamKind kind)
{
    static const char* const names[] = {"File", "Memory", "Backup", "Copy", "Ablage", "Temp"};
    return names[int(kind)];
}

// The record alone, as a stream of this kind receives it.
inline QByteArray RecordBytes(TBauteil& b, StreamKind kind = StreamKind::Memory)
{
    const auto s = NewMemoryStream(kind);
    TWriter w(*s);
    b.WriteToStream(w);
    return s->Bytes();
}

// Reads one record into b from bytes of this kind; nothing may be left over.
inline void ReadRecordBytes(TBauteil& b, const QByteArray& bytes, StreamKind kind, const QString& version = "4,07")
{
    const auto s = NewMemoryStream(kind);
    s->SetBytes(bytes);
    TReader r(*s);
    r.LoadedFileVersion = version;
    b.ReadFromStream(r);
    EXPECT_EQ(s->Remaining(), 0);
}

// Writes b with its class name into a stream of this kind (a real file for
// file streams), then reads a new object from it; prepare runs between the
// object's creation and its read, as the board's set-up does.
inline std::unique_ptr<TBauteil> RoundTrip(TBauteil& b, StreamKind kind,
                                           const std::function<void(TBauteil&)>& prepare = {})
{
    auto readFrom = [&](TStream& in, const TFillBitmapTable& bitmaps) {
        TReader r(in);
        r.LoadedFileVersion = "4,07";
        r.Bitmaps = bitmaps;
        auto made = CreateBauteilByName(r.ReadString());
        if (prepare)
            prepare(*made);
        made->ReadFromStream(r);
        EXPECT_EQ(in.Remaining(), 0) << KindName(kind);
        return made;
    };
    auto write = [&](TStream& out) {
        TWriter w(out);
        w.WriteString(b.ClassName());
        b.WriteToStream(w);
        return w.Bitmaps;
    };
    if (kind != StreamKind::File) {
        const auto s = NewMemoryStream(kind);
        const TFillBitmapTable bitmaps = write(*s);
        s->SetPosition(0);
        return readFrom(*s, bitmaps);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("record.pw4");
    {
        TFileStream out(path, FileMode::Create);
        write(out);
        out.Flush();
    }
    TFileStream in(path, FileMode::OpenRead);
    return readFrom(in, {});
}
