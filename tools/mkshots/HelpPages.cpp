/*
 * Builds the manual's HTML pages. Each page named in pages.txt is read from the source folder, its
 * markers are replaced by the contents tree and by reference tables, and it is wrapped in a common
 * frame with a link to the other language. The tables come from walking a window's menu bar for
 * menus and shortcuts, and from the tool and zoom panels' buttons, whose icons are saved as PNGs
 * beside the pages. ReferenceTables gives the tables that WriteHelpPages puts in; WriteHelpPages
 * writes all pages of one language, then the style sheet.
 */
#include "tools/mkshots/HelpPages.h"

#include "app/Main.h"
#include "foundation/Beschriftung.h"
#include "platform/SafeFile.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

QString Html(const QString& text) { return text.toHtmlEscaped(); }


// The caption passes through GezeigteBeschriftung before escaping and lands in a span of class ui.
QString Ui(const QString& caption) { return "<span class=\"ui\">" + Html(GezeigteBeschriftung(caption)) + "</span>"; }

// The same test filters the menu list, the shortcut table and the menu bar's top entries: visible,
// not a separator, and with a non-empty shown caption.
bool Shows(const QAction* a) { return a->isVisible() && !a->isSeparator() && !GezeigteBeschriftung(a->text()).isEmpty(); }

// The key a menu item shows: its shortcut, or the one its caption names.
QString Key(const QAction& a)
{
    // With no QKeySequence set, the key is the caption's text after a tab, e.g. "Save\tCtrl+S"
    // gives "Ctrl+S"; with no tab either, the item shows no key.
    const QString key = a.shortcut().isEmpty() ? a.text().section(QLatin1Char('\t'), 1)
                                               : a.shortcut().toString(QKeySequence::NativeText);
    return key.isEmpty() ? QString() : "<kbd>" + Html(key) + "</kbd>";
}

QString MenuList(const QMenu& menu)
{
    QString list = QStringLiteral("<ul>\n");
    for (const QAction* a : menu.actions()) {
        if (!Shows(a))
            continue;
        list += "<li>" + Ui(a->text());
        if (!Key(*a).isEmpty())
            list += " " + Key(*a);
        // A submenu nests as a list inside its item's li, recursively to any depth.
        if (a->menu())
            list += "\n" + MenuList(*a->menu());
        list += "</li>\n";
    }
    return list + "</ul>\n";
}

QString Menus(const QMenuBar& bar)
{
    QString list = QStringLiteral("<ul class=\"menus\">\n");
    // Only top-level entries that open a menu are listed; a bare action on the bar is skipped.
    for (const QAction* a : bar.actions())
        if (Shows(a) && a->menu())
            list += "<li>" + Ui(a->text()) + "\n" + MenuList(*a->menu()) + "</li>\n";
    return list + "</ul>\n";
}

void CollectShortcuts(const QMenu& menu, const QString& path, QStringList& rows)
{
    for (const QAction* a : menu.actions()) {
        if (!Shows(a))
            continue;
        // The separator is written already escaped because `here` goes into the table as HTML,
        // e.g. File &gt; Export.
        const QString here = path + " &gt; " + Ui(a->text());
        // A submenu only extends the path; rows come from leaf items with a key, in menu order.
        if (a->menu())
            CollectShortcuts(*a->menu(), here, rows);
        else if (!Key(*a).isEmpty())
            rows << "<tr><td>" + Key(*a) + "</td><td>" + here + "</td></tr>\n";
    }
}

QString Shortcuts(const QMenuBar& bar)
{
    QStringList rows;
    for (const QAction* a : bar.actions())
        if (Shows(a) && a->menu())
            CollectShortcuts(*a->menu(), Ui(a->text()), rows);
    // Each row already ends in a newline, so they join with nothing between; with no shortcuts the
    // table is empty.
    return "<table class=\"keys\">\n" + rows.join(QString()) + "</table>\n";
}

// The buttons of a panel in their order, each with its picture written
// into the pictures folder.
QString Buttons(const QWidget& panel, const QString& pictures, const QString& prefix)
{
    QList<QToolButton*> buttons = panel.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    // In the order the panel shows them, top to bottom, left to right.
    std::stable_sort(buttons.begin(), buttons.end(), [](const QToolButton* a, const QToolButton* b) {
        // Rows compare by y first, so a higher button always comes first; stable_sort keeps child
        // order for buttons at the same spot.
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QString table = QStringLiteral("<table class=\"tools\">\n");
    for (const QToolButton* b : buttons) {
        // A button with no tooltip or no icon gets neither a row nor a picture.
        if (b->toolTip().isEmpty() || b->icon().isNull())
            continue;
        // E.g. prefix "tool" and object name "LineBtn" give toolLineBtn.png, which the page links
        // as img/toolLineBtn.png.
        const QString name = prefix + b->objectName() + ".png";
        SavePicture(b->icon().pixmap(24, 24), pictures + "/" + name);
        table += "<tr><td><img src=\"img/" + name + "\" alt=\"\"></td><td>" + Ui(b->toolTip()) + "</td></tr>\n";
    }
    return table + "</table>\n";
}

// One line of pages.txt: the page name and its nesting level in the contents.
struct TPage {
    QString Name;
    int Depth;
};

QList<TPage> PageList(const QString& source)
{
    QFile file(source + "/pages.txt");
    QList<TPage> pages;
    // A missing pages.txt yields no pages, which WriteHelpPages counts as failure.
    if (!file.open(QIODevice::ReadOnly))
        return pages;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            pages.append({name, int(line.indexOf(name) / 2)});
    }
    return pages;
}

QString Title(const QString& body)
{
    // Non-greedy with DotMatchesEverything, so a heading over several lines still matches and only
    // the first h1 counts.
    static const QRegularExpression h1(QStringLiteral("<h1>(.*?)</h1>"), QRegularExpression::DotMatchesEverythingOption);
    QString title = h1.match(body).captured(1);
    // Tags inside the heading are dropped, e.g. "<h1>The <em>board</em></h1>" gives "The board".
    title.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return title;
}

// The contents as a nested list, the page shown marked.
QString ContentsTree(const QList<TPage>& pages, const QMap<QString, QString>& titles, const QString& current)
{
    QString tree;
    // Starting at -1 makes the first page open one list per level up to its depth.
    int depth = -1;
    for (const TPage& p : pages) {
        // Going deeper leaves the previous li open to hold the new list; going up closes each list
        // with its enclosing item. E.g. depths 0, 1, 0 give
        // <ul><li>A<ul><li>B</li></ul></li><li>C</li></ul>.
        for (; depth < p.Depth; ++depth)
            tree += QStringLiteral("<ul>\n");
        for (; depth > p.Depth; --depth)
            tree += QStringLiteral("</li></ul>\n");
        // An item is closed only when the next follows on the same list; right after a fresh ul
        // there is nothing to close.
        if (!tree.endsWith(QStringLiteral("<ul>\n")))
            tree += QStringLiteral("</li>\n");
        const QString link = "<a href=\"" + p.Name + ".html\">" + titles.value(p.Name) + "</a>";
        tree += p.Name == current ? "<li class=\"here\">" + link : "<li>" + link;
    }
    for (; depth >= 0; --depth)
        tree += QStringLiteral("</li></ul>\n");
    return tree;
}

QString ReadText(const QString& file)
{
    QFile f(file);
    // An unreadable file reads as empty: a body then lacks a title, and style.css is written
    // empty.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool Write(const QString& file, const QByteArray& bytes)
{
    // Any non-empty message counts as failure and is printed with the file name.
    const QString error = WriteFileSafely(file, bytes);
    if (!error.isEmpty())
        std::fprintf(stderr, "mkshots: %s: %s\n", qPrintable(file), qPrintable(error));
    return error.isEmpty();
}

bool Write(const QString& file, const QString& text) { return Write(file, text.toUtf8()); }

}  // namespace

bool SavePicture(const QPixmap& picture, const QString& file)
{
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded in memory so the file goes through Write and its report; a failed encode
    // writes nothing.
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, "PNG") && Write(file, png);
}

QMap<QString, QString> ReferenceTables(TForm1& form, const QString& pictures)
{
    // Each key is the marker comment a body holds; one menu bar feeds both the shortcut and the
    // menu tables.
    return {
        {QStringLiteral("<!--tools-->"), Buttons(*form.ToolPanel, pictures, QStringLiteral("tool"))},
        {QStringLiteral("<!--zoom-->"), Buttons(*form.ZoomPanel, pictures, QStringLiteral("zoom"))},
        {QStringLiteral("<!--shortcuts-->"), Shortcuts(*form.menuBar())},
        {QStringLiteral("<!--menus-->"), Menus(*form.menuBar())},
    };
}

bool WriteHelpPages(const QString& source, const QString& out, const QString& language,
                    const QMap<QString, QString>& tables)
{
    // All titles are read before anything is written, since every page's contents tree lists them
    // all; one page without an h1 stops the language with no page written.
    const QList<TPage> pages = PageList(source);
    QMap<QString, QString> bodies, titles;
    for (const TPage& p : pages) {
        bodies[p.Name] = ReadText(source + "/" + language + "/" + p.Name + ".html");
        titles[p.Name] = Title(bodies[p.Name]);
        if (titles[p.Name].isEmpty()) {
            std::fprintf(stderr, "mkshots: %s/%s/%s.html has no title\n", qPrintable(source), qPrintable(language),
                         qPrintable(p.Name));
            return false;
        }
    }
    // Any language but "de" links to German, and "de" links to English, under the same page name.
    const QString other = language == QLatin1String("de") ? QStringLiteral("en") : QStringLiteral("de");
    const QString otherName = other == QLatin1String("de") ? QStringLiteral("Deutsch") : QStringLiteral("English");
    // An empty page list is failure, so no style sheet is written.
    bool ok = !pages.isEmpty();
    for (const TPage& p : pages) {
        QString body = bodies[p.Name];
        // The body's own contents tree marks no page as current, unlike the one in the nav.
        body.replace(QStringLiteral("<!--contents-->"), ContentsTree(pages, titles, QString()));
        // Markers are replaced in the map's key order; a marker the body lacks changes nothing.
        for (auto t = tables.begin(); t != tables.end(); ++t)
            body.replace(t.key(), t.value());
        const QString page = "<!DOCTYPE html>\n<html lang=\"" + language + "\">\n<head>\n<meta charset=\"utf-8\">\n"
                             "<title>Perfwright 4.0 – " + titles[p.Name] + "</title>\n"
                             "<link rel=\"stylesheet\" href=\"../style.css\">\n</head>\n<body>\n"
                             "<nav>\n<p class=\"language\"><a href=\"../" + other + "/" + p.Name + ".html\">" + otherName
                             + "</a></p>\n" + ContentsTree(pages, titles, p.Name) + "</nav>\n<main>\n" + body
                             + "</main>\n</body>\n</html>\n";
        // Write comes first, so every page is attempted even after an earlier one failed.
        ok = Write(out + "/" + language + "/" + p.Name + ".html", page) && ok;
    }
    // Last, as the build takes it for the sign that the manual is complete.
    return ok && Write(out + "/style.css", ReadText(source + "/style.css"));
}
