/*
 * Helpers shared by the tests: a polling wait, hex parsing, TempHome, which points the known
 * folders into subfolders of a temporary directory, and SmallDisk, a size-limited tmpfs for
 * disk-full and read-only cases. When mounting fails, SmallDisk's Fill and MakeReadOnly instead
 * install SimulatedWriteFailure, which reports the matching error text for any file under the
 * disk's root.
 */
#include "support/TestSupport.h"

#include "platform/KnownFolders.h"
#include "platform/SafeFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

// Given to this file alone, so that the other test sources compile the
// same wherever the tree lies and the compiler cache finds them.
QString QuellOrdner() { return QStringLiteral(PW_SOURCE_DIR); }

bool WarteBis(const std::function<bool()>& bedingung, std::chrono::milliseconds grenze)
{
    // The condition is tested before the deadline, so one already true returns true even with a
    // zero limit; otherwise it is polled every millisecond.
    const auto bis = std::chrono::steady_clock::now() + grenze;
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() >= bis)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

TempHome::TempHome()
{
    const QString root = Dir.path();
    for (const char* sub : {"data", "docs", "tmp", "prog", "downloads"})
        QDir(root).mkpath(sub);
    SetKnownFolderOverride(KnownFolder::AppData, root + "/data");
    SetKnownFolderOverride(KnownFolder::Documents, root + "/docs");
    // Documents and CommonDocuments share one folder, as do ProgramDir and ProgramFiles.
    SetKnownFolderOverride(KnownFolder::CommonDocuments, root + "/docs");
    SetKnownFolderOverride(KnownFolder::Temp, root + "/tmp");
    SetKnownFolderOverride(KnownFolder::ProgramDir, root + "/prog");
    SetKnownFolderOverride(KnownFolder::ProgramFiles, root + "/prog");
    SetKnownFolderOverride(KnownFolder::Downloads, root + "/downloads");
}

TempHome::~TempHome() { ClearKnownFolderOverrides(); }

SmallDisk::SmallDisk(int64_t size) : Root(Dir.filePath("disk"))
{
    QDir().mkpath(Root);
    const QByteArray options = "size=" + QByteArray::number(qlonglong(size)) + ",mode=0755";
    // The size option caps the disk in bytes; if the mount call fails, IsMounted stays false and
    // the simulated failures take over.
    IsMounted = ::mount("tmpfs", QFile::encodeName(Root).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // The hook is reset first; MNT_DETACH unmounts even while files under Root are still open.
    SimulatedWriteFailure = nullptr;
    if (IsMounted)
        ::umount2(QFile::encodeName(Root).constData(), MNT_DETACH);
}

void SmallDisk::Fill(int64_t left)
{
    if (!IsMounted)
        return Simulate(ENOSPC);
    // Fills the disk with 4 KiB zero blocks until a write fails, then truncates the filler to free
    // left bytes: with 1 MiB written and left 4096 it keeps 1 MiB minus 4096; std::max keeps the
    // length from going below 0, and a left of 0 or less keeps the disk full.
    const int fd = ::open(QFile::encodeName(File(".filler")).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    static const char block[4096] = {};
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, block, sizeof block)) > 0;)
        size += n;
    if (left > 0) {
        EXPECT_EQ(::ftruncate(fd, std::max<off_t>(0, size - off_t(left))), 0);
    }
    ::close(fd);
}

void SmallDisk::MakeReadOnly()
{
    if (!IsMounted)
        return Simulate(EROFS);
    // The remount keeps the nosuid and nodev flags of the first mount.
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(Root).constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr), 0)
        << std::strerror(errno);
}

void SmallDisk::Simulate(int error)
{
    const QString cause = QString::fromLocal8Bit(std::strerror(error));
    // The trailing slash keeps siblings such as disk2 from matching; files elsewhere get a null
    // string.
    SimulatedWriteFailure = [root = Root + "/", cause](const QString& fileName) {
        return fileName.startsWith(root) ? cause : QString();
    };
}
