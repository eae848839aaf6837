#pragma once
// Shared helpers for the test programs.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

// Failed checks show a text as text, not as its UTF-16 units.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The source tree, for the tests that read its files.
QString QuellOrdner();

// Bytes from a hex text; blanks are ignored ("0A 1B" -> {0x0A, 0x1B}).
QByteArray Hex(const char* text);

// Waits for what another thread brings about, until it holds or the bound
// has passed; says whether it held.
bool WarteBis(const std::function<bool()>& bedingung,
              std::chrono::milliseconds grenze = std::chrono::seconds(20));

// A temporary home for one test: every known folder points inside it and
// the overrides are cleared again when it goes.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString Path() const { return Dir.path(); }
    QString File(const QString& relative) const { return Dir.filePath(relative); }

private:
    QTemporaryDir Dir;
};

// A folder on a small file system of its own, which a test can fill up or
// make read-only, for root too: a tmpfs mounted for the test (the tests run
// as root) and unmounted after it. Where mounting is not allowed, the write
// seam of platform/SafeFile.h fails every write into the folder the same
// way, so whatever writes through it still meets the failure.
class SmallDisk {
public:
    explicit SmallDisk(int64_t size = 64 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return IsMounted; }
    QString Path() const { return Root; }
    QString File(const QString& relative) const { return Root + "/" + relative; }
    // Takes all space but about `left` bytes (whole pages) with a hidden file.
    void Fill(int64_t left = 0);
    // Every later write is refused.
    void MakeReadOnly();

private:
    void Simulate(int error);
    QTemporaryDir Dir;
    QString Root;
    bool IsMounted = false;
};
