#pragma once
// Settings files with the semantics of Windows INI files: section and key
// names compare without regard to case, sections and keys keep their order,
// values are raw text (whatever follows the first "=", trimmed), Booleans
// are "1"/"0". Files are UTF-8 with CR LF line ends; LF, CR, a BOM and
// Latin-1 text are read as well. Blank lines, comments and lines that are
// no entry survive a rewrite untouched and are never keys.
//
// The file is read once at construction. Every change is written through
// at once, into a temporary file that then replaces the file, so a failed
// write leaves the file as it was. A change that cannot be written stays in
// memory, LastWriteFailed() tells, and the next change or UpdateFile() tries
// again. A name the file cannot hold (a key starting with "[" or ";" or
// holding "=", a section name holding "]") would come back as another one
// at the next start: such a write is refused and changes nothing. Failures
// are reported through OnWriteError. The folder of the file is not created.
// One thread only.
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return Name; }

    // Missing key: def. A key with an empty value reads as "".
    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    // Decimal or hexadecimal ("$1F", "0x1F"); missing or bad text: def.
    int32_t ReadInteger(const QString& section, const QString& ident, int32_t def) const;
    // The integer rule, non-zero is true; "true" is bad text and gives def.
    bool ReadBool(const QString& section, const QString& ident, bool def) const;
    // "." as decimal point; missing, bad or non-finite: def.
    double ReadFloat(const QString& section, const QString& ident, double def) const;
    // yyyy-MM-dd; missing or empty: def; any other text: EConvertError.
    QDate ReadDate(const QString& section, const QString& ident, const QDate& def) const;

    // Line breaks in names and values become blanks and surrounding blanks
    // go, so what is kept in memory is what a reader of the file sees.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int32_t value);
    void WriteBool(const QString& section, const QString& ident, bool value);
    void WriteFloat(const QString& section, const QString& ident, double value);
    void WriteDate(const QString& section, const QString& ident, const QDate& value);

    // Keys of a section in file order.
    QStringList ReadSection(const QString& section) const;
    void ReadSection(const QString& section, QStringList& idents) const;
    // Every section name in file order, empty sections included.
    QStringList ReadSections() const;
    void ReadSections(QStringList& sections) const;
    // "key=value" for every key of a section.
    QStringList ReadSectionValues(const QString& section) const;
    void ReadSectionValues(const QString& section, QStringList& lines) const;
    // True when the section holds at least one key.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);
    // Writes what a failed write left in memory; true when the file holds
    // everything written since the last call, refused names included.
    bool UpdateFile();
    // True while the file lacks a change because writing it failed, or a
    // name was refused since the last UpdateFile().
    bool LastWriteFailed() const { return Unsaved || Refused; }
    // Why the latest write failed ("No space left on device").
    const QString& LastWriteError() const { return WriteError; }

    // Raised for each refused name and when writing the file starts to fail
    // (not again for each change while it keeps failing).
    std::function<void(const QString& fileName, const QString& cause)> OnWriteError;

private:
    struct Line {
        QString Text; // as it stands in the file
        QString Key;
        QString Value;
        bool IsEntry = false;
    };
    struct Section {
        QString Name;
        QString Header;
        std::vector<Line> Lines;
    };

    void Parse(const QByteArray& bytes);
    // Section names compare without regard to case: the index holds each
    // section under its folded name, so a look-up costs no walk.
    void IndexSections();
    Section& AppendSection(const QString& name, const QString& header);
    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    const Line* FindEntry(const QString& section, const QString& ident) const;
    Line* FindEntry(const QString& section, const QString& ident);
    Section& SectionForWrite(const QString& name);
    // Writes the file when something changed or an earlier write failed.
    void Commit(bool changed);
    // Empty when written, else the cause.
    QString Save();
    void Fail(const QString& cause);

    QString Name;
    std::vector<Line> Preamble; // lines before the first section
    std::vector<Section> Sections;
    QHash<QString, size_t> SectionIndex;
    bool Unsaved = false;
    bool Refused = false;
    QString WriteError;
};
