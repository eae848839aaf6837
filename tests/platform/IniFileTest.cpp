/*
 * Exercises TIniFile against real files in a fresh temporary folder: the fixture writes raw bytes,
 * a TIniFile reads or changes them, and each test compares the values read back or the exact bytes
 * left on disk. Section and key names match without case, while values keep their text. Numbers,
 * booleans, reals and dates parse with a default for unreadable text, except that a bad date
 * throws. Each Write goes straight to disk in CRLF form and keeps comments and stray lines. A
 * failed write keeps the value in memory, sets LastWriteFailed and reports once through
 * OnWriteError while the failure lasts.
 */
#include "platform/IniFile.h"

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {
// Each test gets its own QTemporaryDir, so no file carries over between tests; Path, Put and Bytes
// all default to test.ini inside it.
class IniFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name = "test.ini") const { return Dir.filePath(name); }
    // Put replaces the whole file with raw bytes, so a test can supply exactly the line endings,
    // encodings and damage it needs. ASSERT_TRUE in a void helper only returns from the helper, so
    // the test itself goes on.
    void Put(const QByteArray& bytes, const QString& name = "test.ini") const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Bytes(const QString& name = "test.ini") const
    {
        QFile f(Path(name));
        // A file that cannot be opened gives a marker text rather than empty bytes, so a test
        // expecting an empty file can tell it from a missing one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir Dir;
};
} // namespace

TEST_F(IniFileTest, BehavesAsTheProgramReliesOn)
{
    // CRLF endings, blanks around the equals sign and after a value, a comment line, an empty
    // value, a blank line and a UTF-8 section name in one file.
    Put("; settings\r\n"
        "[Perfwright]\r\n"
        "ExportDir = /home/u/Exports/  \r\n"
        "UndoAnz=25\r\n"
        "Editfile=\r\n"
        "\r\n"
        "[HAUPTFENSTER]\r\n"
        "MAX=0\r\n"
        "X=-12\r\n"
        "[F\xC3\xBCllen]\r\n"
        "visible=0\r\n"
        "parent=Top_ControlBar\r\n");
    const TIniFile ini(Path());
    EXPECT_EQ(ini.FileName(), Path());
    // Both names match without case, and the blanks after the value are trimmed while the trailing
    // slash stays.
    EXPECT_EQ(ini.ReadString("perfwright", "EXPORTDIR", "d"), "/home/u/Exports/");
    EXPECT_EQ(ini.ReadString("Perfwright", "Editfile", "d"), "") << "present but empty is not missing";
    EXPECT_EQ(ini.ReadString("Perfwright", "LibDir", "d"), "d");
    EXPECT_EQ(ini.ReadString("Nowhere", "UndoAnz", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("PERFWRIGHT", "undoanz", 10), 25);
    // An empty value counts as present for ReadString but is no number, so ReadInteger falls back
    // to its default of 10.
    EXPECT_EQ(ini.ReadInteger("Perfwright", "Editfile", 10), 10);
    EXPECT_EQ(ini.ReadInteger("HauptFenster", "X", 0), -12);
    EXPECT_FALSE(ini.ReadBool("HAUPTFENSTER", "MAX", true));
    EXPECT_TRUE(ini.ReadBool("HAUPTFENSTER", "missing", true));
    EXPECT_FALSE(ini.ReadBool("FÜLLEN", "Visible", true)) << "non-ASCII names compare without case";
    EXPECT_EQ(ini.ReadString("füllen", "PARENT", "none"), "Top_ControlBar");
    // Sections come back in file order with the spelling of their headers.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Perfwright", "HAUPTFENSTER", "Füllen"}));
    // Keys come back in file order and as written; the comment line above the section yields no
    // key.
    EXPECT_EQ(ini.ReadSection("perfwright"), QStringList({"ExportDir", "UndoAnz", "Editfile"}));
    EXPECT_EQ(ini.ReadSectionValues("Füllen"), QStringList({"visible=0", "parent=Top_ControlBar"}));
    // The overload that fills a list clears it first, so a missing section leaves it empty rather
    // than still holding old.
    QStringList out{"old"};
    ini.ReadSection("Nowhere", out);
    EXPECT_TRUE(out.isEmpty());
    // True even though the value is empty; settings appears only inside the comment line, so it is
    // no key.
    EXPECT_TRUE(ini.ValueExists("perfwright", "editfile"));
    EXPECT_FALSE(ini.ValueExists("perfwright", "settings"));
    EXPECT_TRUE(ini.SectionExists("hauptfenster"));
    EXPECT_FALSE(ini.SectionExists("Nowhere"));
}

TEST_F(IniFileTest, IntegersBooleansAndReals)
{
    // Each row gives one key's text and what ReadInteger, ReadBool and ReadFloat return for it, so
    // a default in a column means that reader refused the text. Integers take a sign, decimal, $
    // and 0x hex. Hex up to 32 bits wraps into int32, as $FFFFFFFF gives -1, while 2147483648 or a
    // ninth hex digit yields the default. Reals take a dot and an exponent but no comma, hex or
    // nan.
    const struct {
        const char* text;
        int32_t integer; // default 77
        bool boolean;    // default true
        double real;     // default 0.5
    } cases[] = {
        {"10", 10, true, 10},
        {"0", 0, false, 0},
        {"+7", 7, true, 7},
        {"-2147483648", INT32_MIN, true, -2147483648.0},
        {"2147483648", 77, true, 2147483648.0},
        {"$FF", 255, true, 0.5},
        {"0x1f", 31, true, 0.5},
        {"-$10", -16, true, 0.5},
        {"$FFFFFFFF", -1, true, 0.5},
        {"$100000000", 77, true, 0.5},
        {"$", 77, true, 0.5},
        {"true", 77, true, 0.5},
        {"2.54", 77, true, 2.54},
        {"1,5", 77, true, 0.5},
        {"1e3", 77, true, 1000},
        {"nan", 77, true, 0.5},
        {"12abc", 77, true, 0.5},
        {"", 77, true, 0.5},
    };
    // Keys k0, k1 and so on follow the row index, with LF-only line endings.
    QByteArray file = "[N]\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "k" + QByteArray::number(qulonglong(i)) + "=" + cases[i].text + "\n";
    Put(file);
    const TIniFile ini(Path());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString key = "k" + QString::number(i);
        // The row's text is printed on failure to identify the row.
        EXPECT_EQ(ini.ReadInteger("N", key, 77), cases[i].integer) << cases[i].text;
        EXPECT_EQ(ini.ReadBool("N", key, true), cases[i].boolean) << cases[i].text;
        // Exact equality on doubles holds because text such as 2.54 and the literal 2.54 parse to
        // the same nearest double.
        EXPECT_EQ(ini.ReadFloat("N", key, 0.5), cases[i].real) << cases[i].text;
    }
    // k1 holds 0, which reads as false even with a default of true.
    EXPECT_FALSE(ini.ReadBool("N", "k1", true));
    // k9 holds the overflowing nine-digit hex; a default of false comes back false, so the true in
    // its row was the default too.
    EXPECT_FALSE(ini.ReadBool("N", "k9", false)) << "bad text gives the default";
}

TEST_F(IniFileTest, WrittenFileGoldenBytes)
{
    {
        // The inner scope ends the object before its bytes are checked.
        TIniFile ini(Path());
        ini.WriteString("Perfwright", "ExportDir", "/home/u/Exports/");
        ini.WriteInteger("Perfwright", "XRayPen", 12171705);
        ini.WriteBool("Backup", "Aktiv", true);
        ini.WriteBool("Backup", "Anmerkungen", false);
        ini.WriteString("Füllen", "parent", "none");
        ini.WriteInteger("perfwright", "UndoAnz", -3); // joins the first section
        // WriteFloat gives the short form 2.54, with no trailing digits.
        ini.WriteFloat("Backup", "F", 2.54);
        // WriteDate stores year, month and day joined by dashes, as the expected bytes show.
        ini.WriteDate("News", "Date", QDate(2024, 5, 31));
        EXPECT_FALSE(ini.LastWriteFailed());
    }
    // CRLF line ends, no spaces around the equals sign, booleans as 1 and 0, sections in order of
    // first write, and a blank line between sections but none after the last.
    EXPECT_EQ(Bytes(), QByteArray("[Perfwright]\r\n"
                                  "ExportDir=/home/u/Exports/\r\n"
                                  "XRayPen=12171705\r\n"
                                  "UndoAnz=-3\r\n"
                                  "\r\n"
                                  "[Backup]\r\n"
                                  "Aktiv=1\r\n"
                                  "Anmerkungen=0\r\n"
                                  "F=2.54\r\n"
                                  "\r\n"
                                  "[F\xC3\xBCllen]\r\n"
                                  "parent=none\r\n"
                                  "\r\n"
                                  "[News]\r\n"
                                  "Date=2024-05-31\r\n"));
}

TEST_F(IniFileTest, WritesGoThroughAtOnceAndKeepEverythingElse)
{
    // LF endings, leading bytes before the first comment, a semicolon inside a value and a free
    // text line with no equals sign.
    Put("\xEF\xBB\xBF; comment\n[A]\nkeep = me ; not a comment\n; inner\nfree text\n\n[B]\nx=1\n");
    TIniFile ini(Path());
    // A lower-case section and an upper-case key still find keep; the value is replaced in place
    // and the key keeps its spelling from the file.
    ini.WriteString("a", "KEEP", "changed");
    // A new key goes after the last line of its section, after the free text, and before the blank
    // line that closes the section.
    ini.WriteString("A", "new", "v");
    ini.WriteInteger("B", "x", 1); // unchanged: the file stays as it was
    // The rewrite drops the leading bytes, turns every ending into CRLF, and keeps both comments
    // and the free text line.
    EXPECT_EQ(Bytes(), "; comment\r\n[A]\r\nkeep=changed\r\n; inner\r\nfree text\r\nnew=v\r\n\r\n[B]\r\nx=1\r\n");
    EXPECT_EQ(TIniFile(Path()).ReadString("A", "new", ""), "v") << "no UpdateFile needed";
    EXPECT_EQ(ini.ReadSection("A"), QStringList({"keep", "new"})) << "comments and text lines are no keys";

    // Line breaks cannot smuggle in keys or sections; surrounding blanks go as a reader would drop them.
    ini.WriteString("B", "path", "  a\r\n[C]\nevil=1  ");
    // Each CR and each LF becomes one space, so the CRLF after a leaves two spaces, and the outer
    // blanks are trimmed.
    EXPECT_EQ(ini.ReadString("B", "path", ""), "a  [C] evil=1");
    const TIniFile reread(Path());
    EXPECT_EQ(reread.ReadString("B", "path", ""), "a  [C] evil=1");
    // No section C appeared, so the bracket text stayed inside the value.
    EXPECT_EQ(reread.ReadSections(), QStringList({"A", "B"}));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    TIniFile ini(Path());
    // Six keys MRU0 to MRU5 in section MRU, each written to disk at once.
    for (int i = 0; i < 6; ++i)
        ini.WriteString("MRU", "MRU" + QString::number(i), "/f" + QString::number(i));
    ini.WriteInteger("Lineale", "visible", 1);
    // Erasing matches the section name without case.
    ini.EraseSection("mru");
    EXPECT_FALSE(ini.SectionExists("MRU"));
    // The erased name comes back as a new section at the end, after Lineale.
    ini.WriteString("MRU", "MRU0", "/g");
    ini.DeleteKey("lineale", "VISIBLE");
    // A missing key, or a missing section, is passed over with no exception and no change to the
    // file.
    ini.DeleteKey("Lineale", "missing");
    ini.DeleteKey("Missing", "missing");
    EXPECT_EQ(ini.ReadSections(), QStringList({"Lineale", "MRU"})) << "an emptied section stays";
    EXPECT_FALSE(ini.SectionExists("Lineale")) << "a section without keys does not count";
    // The emptied section keeps its header and the blank line that separates it from the next.
    EXPECT_EQ(Bytes(), "[Lineale]\r\n\r\n[MRU]\r\nMRU0=/g\r\n");
    ini.EraseSection("Lineale");
    ini.EraseSection("MRU");
    // Erasing every section leaves an empty file, not a missing one, since Bytes would otherwise
    // give its marker.
    EXPECT_EQ(Bytes(), "");
}

TEST_F(IniFileTest, DamagedFilesGiveClearResults)
{
    // Each row gives raw bytes and the value expected for one look-up, with none for not found.
    // Unreadable binary gives none, an unclosed header still names its section, lines without an
    // equals sign and keys before any header are skipped, and a lone CR ends a line. A repeated
    // header in another case joins the first section, where the first equal key wins. Only the
    // first equals sign splits, quotes stay, non-UTF-8 bytes read as Latin-1, and an empty section
    // name is allowed.
    const struct {
        QByteArray bytes;
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {QByteArray("\x00\xFF\xFE[\x01\x02\n=\x00x\n\x7F\x80\x81", 15), "A", "k", "none"},
        {"[A\nk=open header\n", "A", "k", "open header"},
        {"[A]\nno equals sign\nk=v\n", "A", "k", "v"},
        {"k=before any section\n[A]\n", "A", "k", "none"},
        {"[A]\r\rk=cr only\r", "A", "k", "cr only"},
        {"[A]\nk=first\n[a]\nk=second\nj=later\n", "A", "k", "first"},
        {"[A]\nk=first\n[a]\nk=second\nj=later\n", "A", "j", "later"},
        {"[A]\nk=a=b\n", "A", "k", "a=b"},
        {"[A]\n=nameless\n", "A", "", "nameless"},
        {"[A]\nk=\"quoted\"\n", "A", "k", "\"quoted\""},
        {"[F\xFCllen]\nk=latin1\n", "Füllen", "k", "latin1"}, // not UTF-8: read as Latin-1
        {"[]\nk=empty name\n", "", "k", "empty name"},
    };
    for (const auto& c : cases) {
        Put(c.bytes);
        TIniFile ini(Path());
        // On failure the raw bytes are printed as hex to name the row.
        EXPECT_EQ(ini.ReadString(c.section, c.key, "none"), c.expected) << c.bytes.toHex(' ').toStdString();
        ini.WriteString("Z", "z", "1"); // rewriting a damaged file does no harm
        // A fresh reader finds the key under swapped case, so the rewritten damaged file still
        // parses.
        EXPECT_EQ(TIniFile(Path()).ReadString("z", "Z", ""), "1");
    }
}

TEST_F(IniFileTest, AFailedWriteIsReportedAndRetried)
{
    // The Settings folder does not exist yet.
    const QString name = Dir.filePath("Settings/PWRIGHT.INI");
    TIniFile ini(name);
    EXPECT_TRUE(ini.UpdateFile()) << "nothing to write";
    ini.WriteInteger("Perfwright", "UndoAnz", 10);
    EXPECT_TRUE(ini.LastWriteFailed()) << "the folder is not made";
    EXPECT_EQ(ini.ReadInteger("Perfwright", "UndoAnz", 0), 10) << "kept in memory";
    // UpdateFile tries again with what is held in memory and fails again while the folder is still
    // missing.
    EXPECT_FALSE(ini.UpdateFile());
    ASSERT_TRUE(QDir(Dir.path()).mkdir("Settings"));
    // Once the folder exists, the same object writes what it held without being given the value
    // again.
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(ini.LastWriteFailed());
    EXPECT_EQ(Bytes("Settings/PWRIGHT.INI"), "[Perfwright]\r\nUndoAnz=10\r\n");

    // A folder where the file should be: unreadable and unwritable, never a crash.
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder.ini"));
    // A path naming a folder reads as an empty file, and writing to it fails without an exception.
    TIniFile folder(Dir.filePath("folder.ini"));
    EXPECT_TRUE(folder.ReadSections().isEmpty());
    folder.WriteBool("A", "b", true);
    EXPECT_TRUE(folder.LastWriteFailed());
}

TEST_F(IniFileTest, Dates)
{
    // Bad uses a dotted form the reader does not accept.
    Put("[News]\nDate=2024-02-29\nBad=31.02.2024\nEmpty=\n");
    TIniFile ini(Path());
    const QDate def(2000, 1, 1);
    EXPECT_EQ(ini.ReadDate("News", "Date", def), QDate(2024, 2, 29));
    EXPECT_EQ(ini.ReadDate("News", "Missing", def), def);
    // An empty value gives the default, like a missing key.
    EXPECT_EQ(ini.ReadDate("News", "Empty", def), def);
    // Unlike the other readers, a present but unparsable date throws EConvertError instead of
    // returning the default.
    EXPECT_THROW(ini.ReadDate("News", "Bad", def), EConvertError);
    ini.WriteDate("News", "Date", QDate(2025, 12, 1));
    // A fresh reader with lower-case names parses the written date back.
    EXPECT_EQ(TIniFile(Path()).ReadDate("news", "date", def), QDate(2025, 12, 1));
}

TEST_F(IniFileTest, AFullDiskKeepsTheOldFileAndReportsOnce)
{
    // Two passes: a full disk, and one with a few kilobytes left.
    for (const int64_t left : {0, 4096}) {
        SCOPED_TRACE(left);
        SmallDisk disk;
        const QString name = disk.File("PWRIGHT.INI");
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Perfwright]\r\nUndoAnz=10\r\n");
        }
        // The bytes from before the disk fills are what the failing writes must leave untouched.
        const QByteArray old = [&] {
            QFile f(name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        TIniFile ini(name);
        QStringList reports;
        // The handler records file and cause, so both the text and the count of reports can be
        // checked.
        ini.OnWriteError = [&](const QString& file, const QString& cause) { reports << file + "|" + cause; };
        // The disk fills only after the object has loaded the file.
        disk.Fill(left);
        // More than a little space left would take: part of it would get through.
        ini.WriteString("Big", "v", QString(12000, 'x'));
        // Twenty more writes that also fail check that the report is not repeated.
        for (int i = 0; i < 20; ++i)
            ini.WriteString("Tool window " + QString::number(i), "parent", "none");
        EXPECT_TRUE(ini.LastWriteFailed());
        // The cause is the system text for ENOSPC, converted from the local encoding.
        EXPECT_EQ(ini.LastWriteError(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
        EXPECT_EQ(reports, QStringList({name + "|" + QString::fromLocal8Bit(std::strerror(ENOSPC))}));
        // UpdateFile fails as well and adds no report.
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_EQ(reports.size(), 1) << "reported once while it keeps failing";
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file still holds exactly the old bytes, so the failed writes left no partial file.
        EXPECT_EQ(f.readAll(), old);
        EXPECT_EQ(ini.ReadString("Tool window 19", "parent", ""), "none") << "kept in memory";
    }
}

TEST_F(IniFileTest, NamesTheFileCannotHoldAreRefused)
{
    Put("[A]\r\nk=1\r\n");
    // A key is refused when, once trimmed, it starts with [ or ; or contains =, and a section when
    // it contains ].
    const struct {
        const char* section;
        const char* key;
    } refused[] = {{"A", "[x"}, {"A", " [x"}, {"A", ";x"}, {"A", "a=b"}, {"A", "="}, {"A]", "k"}, {"[A]", "k"}};
    TIniFile ini(Path());
    QStringList reports;
    ini.OnWriteError = [&](const QString& file, const QString& cause) { reports << file + "|" + cause; };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.section) + " / " + r.key);
        // Reports are cleared for each row, so each refused write must report exactly once.
        reports.clear();
        ini.WriteString(r.section, r.key, "v");
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].startsWith(Path() + "|"));
        // The report names the part at fault: the trimmed section when it contains ], otherwise
        // the trimmed key.
        EXPECT_TRUE(reports[0].contains(QString::fromUtf8(r.section).contains(']') ? QString::fromUtf8(r.section).trimmed()
                                                                                   : QString::fromUtf8(r.key).trimmed()));
        EXPECT_EQ(ini.ReadString(r.section, r.key, "none"), "none") << "not kept in memory";
        EXPECT_TRUE(ini.LastWriteFailed());
        EXPECT_FALSE(ini.UpdateFile()) << "the file lacks what was asked";
        // The second UpdateFile succeeds because nothing refused is held to retry.
        EXPECT_TRUE(ini.UpdateFile()) << "reported once";
        // The file is untouched by every refused write.
        EXPECT_EQ(Bytes(), "[A]\r\nk=1\r\n");
    }
    // Everything else the file gives back as written.
    const struct {
        const char* section;
        const char* key;
    } kept[] = {{"A", "x]"}, {"A", "x;y"}, {"A", "x[y"}, {"a=b", "k"}, {"[B", "k"}, {"C;", "k"}, {"", "k"}, {"A", ""}};
    reports.clear();
    for (const auto& k : kept)
        ini.WriteString(k.section, k.key, "kept");
    // Allowed odd names, including an empty section and an empty key, raise no report.
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(ini.UpdateFile());
    // A fresh reader proves that each of these names reads back from the file.
    const TIniFile reread(Path());
    for (const auto& k : kept)
        EXPECT_EQ(reread.ReadString(k.section, k.key, "lost"), "kept") << k.section << " / " << k.key;
}

TEST_F(IniFileTest, SectionLookUpsFollowTheCaseRuleAndKeepOrder)
{
    // Each name pair is one section exactly when QString compares them equal without case.
    const char16_t* names[][2] = {
        {u"Perfwright", u"PERFWRIGHT"}, {u"Füllen", u"FÜLLEN"}, {u"Straße", u"STRASSE"}, {u"σ", u"Σ"},
        {u"ς", u"Σ"}, {u"\u212A", u"k"}, {u"\u01C5", u"\u01C6"}, {u"İ", u"i"}, {u"\U0001040E", u"\U00010436"},
        {u"a\xD800", u"a\xDC00"}, {u"a\xD800", u"A\xFFFD"},
    };
    // Each pair starts with no file and writes one key under both spellings. When QString's
    // case-blind compare calls them equal, one section holding the second value results; otherwise
    // two sections, with the first value kept.
    for (const auto& pair : names) {
        const QString a = QStringView(pair[0]).toString(), b = QStringView(pair[1]).toString();
        SCOPED_TRACE(a.toStdString() + " / " + b.toStdString());
        QFile::remove(Path());
        TIniFile ini(Path());
        ini.WriteString(a, "k", "first");
        ini.WriteString(b, "k", "second");
        const bool same = a.compare(b, Qt::CaseInsensitive) == 0;
        EXPECT_EQ(ini.ReadSections().size(), same ? 1 : 2);
        EXPECT_EQ(ini.ReadString(a, "k", ""), same ? "second" : "first");
        if (a.isValidUtf16() && b.isValidUtf16()) { // a lone surrogate has no UTF-8 form in the file
            // Reread through a new object, with the key in upper case.
            EXPECT_EQ(TIniFile(Path()).ReadString(b, "K", ""), "second");
        }
    }

    // Many sections, repeated headers and erasing keep the order and every look-up.
    QByteArray text;
    // Three thousand sections in a row, each holding k with its own number.
    for (int i = 0; i < 3000; ++i)
        text += "[Section " + QByteArray::number(i) + "]\r\nk=" + QByteArray::number(i) + "\r\n";
    // A later upper-case header for section 7 joins that section instead of adding a new one.
    text += "[SECTION 7]\r\nj=again\r\n";
    Put(text);
    TIniFile ini(Path());
    // The repeated header did not add a section.
    ASSERT_EQ(ini.ReadSections().size(), 3000);
    EXPECT_EQ(ini.ReadSections().at(2999), "Section 2999");
    EXPECT_EQ(ini.ReadString("section 2999", "K", ""), "2999");
    // The key j from the repeated header follows k in section 7.
    EXPECT_EQ(ini.ReadSection("section 7"), QStringList({"k", "j"}));
    ini.EraseSection("SECTION 5");
    // Erasing section 5 shifts the later sections up, and look-ups still find them.
    EXPECT_EQ(ini.ReadSections().at(5), "Section 6");
    EXPECT_EQ(ini.ReadString("Section 6", "k", ""), "6");
    // Writing the erased name appends it at the end.
    ini.WriteString("Section 5", "k", "back");
    EXPECT_EQ(ini.ReadSections().last(), "Section 5");
    // A fresh reader still finds the last section after the erase rewrote the file.
    EXPECT_EQ(TIniFile(Path()).ReadString("section 2999", "k", ""), "2999");
}

TEST_F(IniFileTest, ReadSectionListsEachKeyOnceWhateverItsCase)
{
    QByteArray text = "[A]\r\n";
    // Two thousand lines, but only a thousand distinct keys, each appearing twice, plus KEY0 in
    // upper case at the end.
    for (int i = 0; i < 2000; ++i)
        text += "Key" + QByteArray::number(i % 1000) + "=" + QByteArray::number(i) + "\r\n";
    text += "KEY0=last\r\n";
    Put(text);
    const TIniFile ini(Path());
    const QStringList keys = ini.ReadSection("a");
    // Repeats in any case collapse to one entry per key, kept at the position and spelling of its
    // first line.
    ASSERT_EQ(keys.size(), 1000);
    EXPECT_EQ(keys.first(), "Key0");
    EXPECT_EQ(keys.last(), "Key999");
    // Key0 first holds 0, which wins over its later repeat and over KEY0=last.
    EXPECT_EQ(ini.ReadString("A", "key0", ""), "0") << "the first of equal keys wins";
}
