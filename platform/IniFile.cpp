/*
 * Keeps an INI file in memory as a preamble and an ordered list of sections, each a list of lines
 * as written, and writes the whole file back after a change. Parse splits the decoded text into
 * lines and routes each to the current section; entry lines also carry their trimmed key and
 * value. Section look-ups go through SectionIndex, keyed by folded name, which AppendSection and
 * IndexSections must keep in step with the positions in Sections. Writers edit the lines, then
 * Commit calls Save, which rebuilds the text and hands it to WriteFileSafely; causes of failure
 * land in WriteError and, through Fail, in OnWriteError.
 */
#include "platform/IniFile.h"

#include "platform/Exceptions.h"
#include "platform/SafeFile.h"
#include "platform/Types.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The one form of all names that SameName holds equal: each code point
// folded as QString::compare folds it; an unpaired surrogate stays.
QString FoldedName(const QString& name)
{
    QString folded;
    folded.reserve(name.size());
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = name[i].unicode();
        // A surrogate pair folds as one code point; an unpaired surrogate is handed to
        // toCaseFolded on its own.
        if (QChar::isHighSurrogate(c) && i + 1 < n && name[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode()), ++i;
        c = QChar::toCaseFolded(c);
        // A folded code point above U+FFFF goes back into the string as a surrogate pair.
        if (QChar::requiresSurrogates(c)) {
            folded += QChar(QChar::highSurrogate(c));
            folded += QChar(QChar::lowSurrogate(c));
        } else {
            folded += QChar(char16_t(c));
        }
    }
    return folded;
}

// Why the file could not give the name back as written; empty when it can.
QString UnfitName(const QString& section, const QString& key)
{
    // On the next read a "]" would end the section name early, a key starting with "[" would read
    // as a header, one starting with ";" as a comment, and one holding "=" would split at its
    // first "=".
    if (section.contains(QLatin1Char(']')))
        return QStringLiteral("Ungültiger Abschnittsname \"%1\"").arg(section);
    if (key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';')) || key.contains(QLatin1Char('=')))
        return QStringLiteral("Ungültiger Schlüssel \"%1\"").arg(key);
    return QString();
}

// A name or value as a reader of the file would see it again.
QString Clean(QString text)
{
    // Line breaks would split the text into several file lines, and Parse trims keys and values,
    // so both happen here before names are compared or stored.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

QString DecodeText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // Not UTF-8: a file written by an older program in a single-byte code page.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The class library's integer text: optional sign, then decimal digits or
// "$"/"0x" and hexadecimal digits (up to 32 bits, taken as two's complement).
std::optional<int32_t> ParseInteger(const QString& text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        i = 1;
    int base = 10;
    if (text.mid(i, 1) == QLatin1String("$")) {
        base = 16;
        i += 1;
    } else if (text.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    }
    // Empty text, or a sign or prefix with no digits after it, is bad text.
    if (i >= text.size())
        return std::nullopt;
    // Hex may use all 32 bits, so "$FFFFFFFF" reads as -1; decimal stops at 2147483647, or
    // 2147483648 when negative, which then negates to the int32 minimum.
    const int64_t limit = base == 16 ? 0xFFFFFFFFll : negative ? 0x80000000ll : 0x7FFFFFFFll;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i].unicode());
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Checked after every digit, so value stays far below the int64 limit however long the
        // text is.
        if (value > limit)
            return std::nullopt;
    }
    const int32_t bits = int32_t(uint32_t(value));
    // The negation runs in unsigned arithmetic, where it wraps: "-$1" gives bits 1, then 0u - 1
    // reads back as -1.
    return negative ? int32_t(0u - uint32_t(bits)) : bits;
}
} // namespace

TIniFile::TIniFile(const QString& fileName) : Name(fileName)
{
    QFile file(fileName);
    // A file that cannot be opened leaves the object with no sections and no preamble.
    if (file.open(QIODevice::ReadOnly))
        Parse(file.readAll());
}

void TIniFile::Parse(const QByteArray& bytes)
{
    QString text = DecodeText(bytes);
    // All line ends become LF, so one split serves CR LF, LF and CR files alike.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Without this a final line end would add an empty last line, and since Save ends every line
    // with CR LF, each rewrite would grow the file by a blank line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return;
    // Lines before the first header go to Preamble and never become entries.
    std::vector<Line>* target = &Preamble;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            // A header without "]" names the rest of the line.
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            // "[Main] x" has close 5 and gives "Main"; "[Main" has no "]" and mid(1, -1) also
            // gives "Main".
            const QString name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            // The later header line itself is not stored, so a rewrite merges both sections under
            // the first header.
            Section* existing = FindSection(name);
            // A repeated header continues the first one.
            target = existing ? &existing->Lines : &AppendSection(name, raw).Lines;
            continue;
        }
        Line line{raw, {}, {}, false};
        const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
        // Lines without "=", comments and preamble lines keep only their text.
        if (eq >= 0 && !trimmed.startsWith(QLatin1Char(';')) && target != &Preamble) {
            line.Key = trimmed.left(eq).trimmed();
            line.Value = trimmed.mid(eq + 1).trimmed();
            line.IsEntry = true;
        }
        target->push_back(line);
    }
}

void TIniFile::IndexSections()
{
    // Needed after sections are removed, since the stored positions of the later ones shift.
    SectionIndex.clear();
    for (size_t i = 0; i < Sections.size(); ++i)
        SectionIndex.insert(FoldedName(Sections[i].Name), i);
}

TIniFile::Section& TIniFile::AppendSection(const QString& name, const QString& header)
{
    // Inserted before the push, so Sections.size() is exactly the position the new section takes.
    SectionIndex.insert(FoldedName(name), Sections.size());
    Sections.push_back({name, header, {}});
    return Sections.back();
}

const TIniFile::Section* TIniFile::FindSection(const QString& name) const
{
    const auto it = SectionIndex.constFind(FoldedName(name));
    // The pointer is valid only until Sections next grows or shrinks.
    return it == SectionIndex.cend() ? nullptr : &Sections[*it];
}

TIniFile::Section* TIniFile::FindSection(const QString& name)
{
    // The non-const forms reuse the const look-up; the object itself is non-const here, so the
    // cast is sound.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const TIniFile::Line* TIniFile::FindEntry(const QString& section, const QString& ident) const
{
    // Both names are cleaned as WriteString cleans them, so a look-up finds what was written; with
    // a repeated key the first entry wins.
    const Section* s = FindSection(Clean(section));
    if (!s)
        return nullptr;
    const QString key = Clean(ident);
    const auto it = std::find_if(s->Lines.begin(), s->Lines.end(),
                                 [&](const Line& l) { return l.IsEntry && SameName(l.Key, key); });
    return it == s->Lines.end() ? nullptr : &*it;
}

TIniFile::Line* TIniFile::FindEntry(const QString& section, const QString& ident)
{
    return const_cast<Line*>(std::as_const(*this).FindEntry(section, ident));
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    const Line* line = FindEntry(section, ident);
    return line ? line->Value : def;
}

int32_t TIniFile::ReadInteger(const QString& section, const QString& ident, int32_t def) const
{
    // A missing key reads as empty text, which ParseInteger refuses, so def comes back.
    return ParseInteger(ReadString(section, ident, QString())).value_or(def);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    // def is passed on as 1 or 0, so a missing or bad value yields def itself.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& ident, double def) const
{
    bool ok = false;
    // The C locale fixes "." as the decimal point whatever the system locale.
    const double value = QLocale::c().toDouble(ReadString(section, ident, QString()), &ok);
    return ok && std::isfinite(value) ? value : def;
}

QDate TIniFile::ReadDate(const QString& section, const QString& ident, const QDate& def) const
{
    const QString text = ReadString(section, ident, QString());
    if (text.isEmpty())
        return def;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw EConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
    return date;
}

TIniFile::Section& TIniFile::SectionForWrite(const QString& name)
{
    if (Section* s = FindSection(name))
        return *s;
    // A blank line keeps sections apart, as hand-written files do.
    std::vector<Line>& last = Sections.empty() ? Preamble : Sections.back().Lines;
    // In an empty file the first section starts at the very top, with no blank line before it.
    const bool fileEmpty = Sections.empty() && Preamble.empty();
    // A blank line is added only when none is already last, so repeated new sections do not pile
    // up blank lines; a section with no lines also gets one.
    if (!fileEmpty && (last.empty() || !last.back().Text.trimmed().isEmpty()))
        last.push_back(Line());
    return AppendSection(name, QLatin1Char('[') + name + QLatin1Char(']'));
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    const QString key = Clean(ident);
    const QString text = Clean(value);
    // Checked on the cleaned names, since those are what the file would hold; Refused stays set
    // until UpdateFile.
    if (const QString unfit = UnfitName(Clean(section), key); !unfit.isEmpty()) {
        Refused = true;
        Fail(unfit);
        return;
    }
    if (Line* found = FindEntry(section, key)) {
        Line& line = *found;
        // Writing the same value again changes no text, but Commit(false) still retries an earlier
        // failed write.
        const bool changed = line.Value != text;
        if (changed) {
            line.Value = text;
            // The line is rebuilt from key and value, so any spacing it had around "=" is lost.
            line.Text = line.Key + QLatin1Char('=') + text;
        }
        Commit(changed);
        return;
    }
    std::vector<Line>& lines = SectionForWrite(Clean(section)).Lines;
    // After the last line that is not blank, so the gap before the next section stays.
    const auto lastFilled = std::find_if(lines.rbegin(), lines.rend(),
                                         [](const Line& l) { return !l.Text.trimmed().isEmpty(); });
    // base() points just past the last filled line; in a section with no filled line it is
    // begin(), so the entry goes first.
    lines.insert(lastFilled.base(), Line{key + QLatin1Char('=') + text, key, text, true});
    Commit(true);
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int32_t value)
{
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& ident, double value)
{
    WriteString(section, ident, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void TIniFile::WriteDate(const QString& section, const QString& ident, const QDate& value)
{
    WriteString(section, ident, value.toString(Qt::ISODate));
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList idents;
    QSet<QString> seen;
    if (const Section* s = FindSection(Clean(section)))
        for (const Line& l : s->Lines) {
            if (!l.IsEntry)
                continue;
            // A folded key makes the set grow only when it is new, so a key repeated in other case
            // is listed once, as first written.
            const qsizetype known = seen.size();
            seen.insert(FoldedName(l.Key));
            if (seen.size() > known)
                idents.append(l.Key);
        }
    return idents;
}

void TIniFile::ReadSection(const QString& section, QStringList& idents) const { idents = ReadSection(section); }

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const Section& s : Sections)
        names.append(s.Name);
    return names;
}

void TIniFile::ReadSections(QStringList& sections) const { sections = ReadSections(); }

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList lines;
    // Each value is looked up again by key, which gives the first entry of a repeated key.
    for (const QString& key : ReadSection(section))
        lines.append(key + QLatin1Char('=') + ReadString(section, key, QString()));
    return lines;
}

void TIniFile::ReadSectionValues(const QString& section, QStringList& lines) const
{
    lines = ReadSectionValues(section);
}

bool TIniFile::SectionExists(const QString& section) const { return !ReadSection(section).isEmpty(); }

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    return FindEntry(section, ident) != nullptr;
}

void TIniFile::EraseSection(const QString& section)
{
    const QString name = Clean(section);
    // Erasing shifts the later sections, hence the rebuilt index.
    const auto removed = std::erase_if(Sections, [&](const Section& s) { return SameName(s.Name, name); });
    IndexSections();
    // Removing nothing still lets Commit retry a pending write.
    Commit(removed > 0);
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    Section* s = FindSection(Clean(section));
    const QString key = Clean(ident);
    // Every entry of the key goes, repeated ones included; removing only the first would let a
    // later duplicate surface as the value.
    const auto removed =
        s ? std::erase_if(s->Lines, [&](const Line& l) { return l.IsEntry && SameName(l.Key, key); }) : 0;
    Commit(removed > 0);
}

bool TIniFile::UpdateFile()
{
    // Commit(false) writes only when a write is pending; the result counts refused names as
    // failures too.
    Commit(false);
    const bool complete = !LastWriteFailed();
    // A refusal is reported once, by this result, and then forgotten.
    Refused = false;
    return complete;
}

void TIniFile::Commit(bool changed)
{
    if (!changed && !Unsaved)
        return;
    // Only the first failure of a run goes through Fail and OnWriteError; while writing keeps
    // failing, later causes just replace WriteError.
    const bool wasFailing = Unsaved;
    const QString cause = Save();
    Unsaved = !cause.isEmpty();
    if (Unsaved && wasFailing)
        WriteError = cause; // reported when it began
    else if (Unsaved)
        Fail(cause);
}

void TIniFile::Fail(const QString& cause)
{
    WriteError = cause;
    if (OnWriteError)
        OnWriteError(Name, cause);
}

QString TIniFile::Save()
{
    QString text;
    // Every line, the last included, ends in CR LF; the single final line end that Parse chops
    // makes this round-trip without adding lines.
    const auto put = [&](const QString& line) { text += line + QLatin1String("\r\n"); };
    for (const Line& l : Preamble)
        put(l.Text);
    for (const Section& s : Sections) {
        put(s.Header);
        for (const Line& l : s.Lines)
            put(l.Text);
    }
    // Text is always written as UTF-8, so a Latin-1 file becomes UTF-8 at its first write.
    return WriteFileSafely(Name, text.toUtf8());
}
