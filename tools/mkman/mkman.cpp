// Writes the manual page of each program from its --help text, in English
// (man1/) and German (de/man1/), into the folder named first; the second
// argument is the page's date.
#include "app/Programmstart.h"
#include "foundation/Sprachen.h"
#include "platform/SafeFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <cstdio>

namespace {

// The four section headings of a manual page in one language.
struct Abschnitte {
    const char* Name;
    const char* Aufruf;
    const char* Beschreibung;
    const char* Optionen;
};

// Hyphens of options and names are minus signs to roff.
QString Roff(QString text)
{
    // Backslashes are escaped as \e before the hyphens. Doing the hyphens first would let their
    // new backslashes be escaped again.
    return text.replace(QLatin1Char('\\'), QLatin1String("\\e")).replace(QLatin1Char('-'), QLatin1String("\\-"));
}

QString Manualseite(const TProgramm& programm, const QString& name, const Abschnitte& a, const QString& datum)
{
    // The --help text from Aufrufhilfe, split into lines.
    const QStringList zeilen = Aufrufhilfe(programm, name).split(QLatin1Char('\n'));
    // Usage line, summary, what the file does, a blank line, the options.
    const QString aufruf = zeilen.value(0).section(QLatin1Char(':'), 1).trimmed();
    QString summary = zeilen.value(1);
    // At most one trailing full stop is dropped from the summary.
    summary.chop(summary.endsWith(QLatin1Char('.')) ? 1 : 0);
    QString seite = QStringLiteral(".TH %1 1 \"%2\" \"%3\"\n").arg(name.toUpper(), datum, programm.Titel);
    seite += QStringLiteral(".SH %1\n%2 \\- %3\n").arg(QString::fromUtf8(a.Name), Roff(name), summary);
    seite += QStringLiteral(".SH %1\n.B %2\n%3\n")
                 .arg(QString::fromUtf8(a.Aufruf), Roff(name), aufruf.section(QLatin1Char(' '), 1));
    seite += QStringLiteral(".SH %1\n").arg(QString::fromUtf8(a.Beschreibung));
    int i = 2;
    for (; i < zeilen.size() && !zeilen[i].isEmpty(); ++i)
        seite += zeilen[i] + QLatin1Char('\n');
    seite += QStringLiteral(".SH %1\n").arg(QString::fromUtf8(a.Optionen));
    // An option line is indented, then the option, whitespace and its text. Lines that don't
    // match, such as the blank separator, are skipped and lost.
    static const QRegularExpression option(QStringLiteral("^\\s+(\\S+)\\s+(.*)$"));
    for (; i < zeilen.size(); ++i)
        if (const auto m = option.match(zeilen[i]); m.hasMatch())
            seite += QStringLiteral(".TP\n.B %1\n%2\n").arg(Roff(m.captured(1)), m.captured(2));
    return seite;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly a folder and a date are needed.
    if (args.size() != 3) {
        std::fputs("usage: mkman FOLDER DATE\n", stderr);
        return 2;
    }
    // LanguageIndex 1 is English and 0 is German, the same values Generator.h uses.
    const struct {
        uint8_t Sprache;
        const char* Ordner;
        Abschnitte Namen;
    } sprachen[] = {
        {1, "man1", {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS"}},
        {0, "de/man1", {"BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG", "OPTIONEN"}},
    };
    const std::pair<const TProgramm*, QString> programme[] = {
        {&EditorProgramm(), QStringLiteral("Perfwright40")},
        {&ViewerProgramm(), QStringLiteral("Perfwright40_Viewer")},
    };
    for (const auto& s : sprachen) {
        // The language is set before this pass builds its pages, so the help text of that pass
        // follows it.
        LanguageIndex = s.Sprache;
        const QString ordner = args[1] + QLatin1Char('/') + QLatin1String(s.Ordner);
        QDir().mkpath(ordner);
        for (const auto& [programm, name] : programme) {
            const QString datei = ordner + QLatin1Char('/') + name + QStringLiteral(".1");
            // WriteFileSafely returns an empty string on success and a message otherwise. The
            // first failure ends the run, and later pages are not written.
            const QString fehler = WriteFileSafely(datei, Manualseite(*programm, name, s.Namen, args[2]).toUtf8());
            if (!fehler.isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(datei), qPrintable(fehler));
                return 1;
            }
        }
    }
    return 0;
}
