// Printing into a PDF file while the disk takes no more: the PDF is replaced
// only by a whole one, and a failure names the user's file and the cause.
//
// A small file system needs a mount, which only root may make: that case
// runs where it can and is skipped elsewhere. A file-size limit
// (RLIMIT_FSIZE) is what any process may set, and the system refuses writes
// past it as it refuses them on a full disk ("File too large" instead of
// "No space left on device"); it holds for every file of the process, the
// temporary folder's included.
#include "DruckSupport.h"

#include <QtCore/QFile>
#include <QtWidgets/QPushButton>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace {

// Files grow no further than `bytes` while it lives.
class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Alt);
        rlimit neu = Alt;
        neu.rlim_cur = bytes;
        AltesSignal = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &Alt);
        std::signal(SIGXFSZ, AltesSignal);
    }

private:
    rlimit Alt{};
    void (*AltesSignal)(int) = nullptr;
};

// A file system of one page, where one may be mounted (as root): a
// temporary folder that takes no more than 4 KiB.
struct KleinerOrdner {
    explicit KleinerOrdner(const QString& pfad) : Pfad(pfad)
    {
        QDir().mkpath(pfad);
        Da = ::mount("tmpfs", QFile::encodeName(pfad).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4k") == 0;
    }
    ~KleinerOrdner()
    {
        if (Da)
            ::umount2(QFile::encodeName(Pfad).constData(), MNT_DETACH);
    }
    QString Pfad;
    bool Da = false;
};

QByteArray Inhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PdfFullDiskTest : public DruckTest {
protected:
    // A good PDF from an earlier print.
    QByteArray AlterAusdruck()
    {
        Brett(100, 60);
        Oeffne();
        QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
        const QByteArray alt = Inhalt(Pdf());
        EXPECT_TRUE(PdfVollstaendig(alt));
        return alt;
    }
    QStringList Reste() const
    {
        return QDir(Home.Path()).entryList({QStringLiteral("druck.pdf?*")}, QDir::Files | QDir::Hidden);
    }
};

TEST_F(PdfFullDiskTest, AFullDiskKeepsTheOldPdfAndNamesItWithTheCause)
{
    const QByteArray alt = AlterAusdruck();
    ASSERT_GT(alt.size(), 4096);
    {
        const Dateigrenze grenze(4096);
        QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    }
    EXPECT_EQ(Inhalt(Pdf()), alt);
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_TRUE(Boxen[0].contains(QStringLiteral("\"%1\"").arg(Pdf()))) << Boxen[0].toStdString();
    EXPECT_TRUE(Boxen[0].endsWith(QStringLiteral("File too large"))) << Boxen[0].toStdString();
    EXPECT_TRUE(Reste().isEmpty()) << Reste().join(' ').toStdString();
    EXPECT_FALSE(Dlg_Druckstatus->isVisible());
}

TEST_F(PdfFullDiskTest, AFullTemporaryFolderDoesNotMatter)
{
    const QByteArray alt = AlterAusdruck();
    const KleinerOrdner tmp(Home.File(QStringLiteral("tmpfs")));
    if (!tmp.Da)
        GTEST_SKIP() << "this process may not mount a file system";
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.Pfad.toLocal8Bit());
    Dlg->CopySpin->setValue(2);
    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
    const QByteArray neu = Inhalt(Pdf());
    EXPECT_TRUE(PdfVollstaendig(neu));
    EXPECT_NE(neu, alt);
    EXPECT_EQ(Seiten().size(), 2u);
}

// The check of a PDF's end and table against cut, shifted and broken files.
TEST_F(PdfFullDiskTest, OnlyAWholePdfCountsAsComplete)
{
    const QByteArray gut = AlterAusdruck();
    ASSERT_TRUE(PdfVollstaendig(gut));
    const qsizetype tabelle = gut.lastIndexOf("\nxref") + 1;
    QByteArray verschoben = gut;
    verschoben.remove(100, 512);  // a lost block in the middle: the rest slid up
    QByteArray falscheTabelle = gut;
    falscheTabelle.replace(tabelle, 4, "xrf ");
    const struct {
        const char* Wie;
        QByteArray Bytes;
    } faelle[] = {{"cut at half", gut.left(gut.size() / 2)},
                  {"cut before the end mark", gut.left(gut.lastIndexOf("%%EOF"))},
                  {"a block lost in the middle", verschoben},
                  {"table mark broken", falscheTabelle},
                  {"empty", QByteArray()},
                  {"not a PDF", QByteArray("startxref\n0\n%%EOF\n")}};
    for (const auto& f : faelle)
        EXPECT_FALSE(PdfVollstaendig(f.Bytes)) << f.Wie;
}

}  // namespace
