#include "platform/Rtf.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>
#include <algorithm>
#include <cctype>
#include <climits>
#include <utility>
#include <vector>

namespace {

// Indexed by the byte minus 0x80, for bytes 0x80 to 0x9F only. Every other byte maps to the code
// point of the same value.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Deeper nesting is read as text of the deepest group kept, so a hostile
// file cannot make the state stack grow without bound.
constexpr int MaxDepth = 256;

// ---- Reading ------------------------------------------------------------------------

enum class Ziel { Text, Fonttabelle, Farbtabelle, Aufzaehlung, Ueberspringen };

// The character format as read. Font and colours are table indices and the size is in half points;
// the defaults mean "not set", and Format then leaves the property to the document.
struct Zeichen {
    int Font = -1;
    int HalbPunkte = 0;  // 0: not given
    bool Fett = false;
    bool Kursiv = false;
    bool Unterstrichen = false;
    bool Durchgestrichen = false;
    int Vordergrund = 0;  // colour-table index, 0: automatic
    int Hintergrund = 0;
};

struct Absatzformat {
    Qt::Alignment Ausrichtung = Qt::AlignLeft;
    bool Aufzaehlung = false;
};

struct Gruppe {
    Zeichen Z;
    Absatzformat A;
    Ziel D = Ziel::Text;
    int Uc = 1;
};

struct Lauf {
    QString Text;
    Zeichen Z;
};

struct Absatz {
    Absatzformat A;
    std::vector<Lauf> Laeufe;
    // Also true for a paragraph with no runs at all.
    bool leer() const
    {
        return std::all_of(Laeufe.begin(), Laeufe.end(), [](const Lauf& l) { return l.Text.isEmpty(); });
    }
};

// Words that open a group whose text is never shown, \* or not.
bool IstVerborgenesZiel(const QByteArray& w)
{
    // Any of these turns the current group into Ziel::Ueberspringen, so nothing inside it reaches
    // the text.
    static const char* const namen[] = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "pntext", "listtext", "fldinst", "themedata",
        "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "generator", "filetbl", "bkmkstart", "bkmkend", "nonshppict", "shppict",
        "annotation", "atnid", "atnauthor", "author", "comment", "xe", "tc", "txe", "rxe", "operator",
        "title", "subject", "keywords", "doccomm", "company", "fonttblalt", "falt", "panose", "userprops",
        "mmathPr", "pgdsctbl", "template", "printim", "creatim", "revtim", "buptim", "blipuid", "sp", "shpinst",
    };
    return std::any_of(std::begin(namen), std::end(namen), [&](const char* n) { return w == n; });
}

class RtfLeser {
public:
    explicit RtfLeser(const QByteArray& bytes) : In(bytes) {}

    // Bytes outside control words are text in code page 1252. Line breaks and NUL are dropped,
    // since only control words such as \par end a paragraph.
    std::vector<Absatz> Lies()
    {
        Stapel.push_back(Gruppe{});
        while (Pos < In.size()) {
            const char c = In[Pos++];
            if (c == '{')
                Auf();
            else if (c == '}')
                Zu();
            else if (c == '\\')
                Steuerung();
            else if (c == '\r' || c == '\n' || c == '\0')
                continue;
            else if (c == '\t')
                Zeichen16(u'\t');
            else
                Zeichen16(Cp1252ToUnicode(uchar(c)).unicode());
        }
        // Flushes a font entry left open when the input ends before its closing brace.
        FonteintragAbschliessen();
        // The last paragraph mark ends the text: what follows it is no paragraph of its own.
        if (Absaetze.size() > 1 && Absaetze.back().leer())
            Absaetze.pop_back();
        return std::move(Absaetze);
    }

    std::vector<QString> Fonts;
    std::vector<QColor> Farben;
    // Set by \deff; Format uses it for runs that name no \f.
    int DefaultFont = -1;

private:
    Gruppe& G() { return Stapel.back(); }

    void Auf()
    {
        Ueberspringen = 0;
        if (int(Stapel.size()) >= MaxDepth) {
            ++Ueberlauf;
            return;
        }
        const Gruppe oben = Stapel.back();
        Stapel.push_back(oben);
        // A group inside the font table, such as {\f0 name;}, starts a new font entry.
        if (oben.D == Ziel::Fonttabelle)
            Fonteintrag = {};
        // A \* never carries across a brace.
        Sternchen = false;
    }

    void Zu()
    {
        Ueberspringen = 0;
        if (Ueberlauf > 0) {
            --Ueberlauf;
            return;
        }
        if (Stapel.size() <= 1)
            return;  // a stray brace closes nothing
        const Ziel war = G().D;
        // A bullet definition applies to the paragraph around it.
        const bool aufzaehlung = war == Ziel::Aufzaehlung && G().A.Aufzaehlung;
        Stapel.pop_back();
        // Only a text group takes the bullet, so a closing {\pn\pnlvlblt ...} marks the paragraph
        // it stands in as a list item.
        if (aufzaehlung && G().D == Ziel::Text)
            G().A.Aufzaehlung = true;
        // This covers both an entry group and the table itself, so an entry without a ';' is still
        // kept when its group closes.
        if (war == Ziel::Fonttabelle)
            FonteintragAbschliessen();
        // Fires only when leaving the colour table, not a group nested in it, and only if
        // components came after the last ';'. So a final entry without ';' still counts.
        if (war == Ziel::Farbtabelle && G().D != Ziel::Farbtabelle && FarbeBegonnen)
            FarbeAbschliessen();
    }

    // A non-letter after the backslash is a control symbol. Otherwise the letters, kept up to 32
    // of them, form the word, followed by an optional - and the digits of the parameter. One space
    // delimiter is consumed. Digits stop accumulating past INT_MAX and the value is clamped, so
    // \fs99999999999 gives INT_MAX.
    void Steuerung()
    {
        if (Pos >= In.size())
            return;
        const char c = In[Pos];
        if (!std::isalpha(uchar(c))) {
            ++Pos;
            Symbol(c);
            return;
        }
        QByteArray wort;
        while (Pos < In.size() && std::isalpha(uchar(In[Pos]))) {
            if (wort.size() < 32)
                wort += In[Pos];
            ++Pos;
        }
        bool hatZahl = false;
        bool negativ = false;
        long long zahl = 0;
        if (Pos < In.size() && In[Pos] == '-' && Pos + 1 < In.size() && std::isdigit(uchar(In[Pos + 1]))) {
            negativ = true;
            ++Pos;
        }
        while (Pos < In.size() && std::isdigit(uchar(In[Pos]))) {
            hatZahl = true;
            if (zahl < INT_MAX)
                zahl = zahl * 10 + (In[Pos] - '0');
            ++Pos;
        }
        if (Pos < In.size() && In[Pos] == ' ')
            ++Pos;
        zahl = std::min<long long>(zahl, INT_MAX);
        Wort(wort, hatZahl, int(negativ ? -zahl : zahl));
    }

    // A backslash before a line break ends the paragraph as \par does.
    void Symbol(char c)
    {
        switch (c) {
        case '\\': case '{': case '}': Zeichen16(char16_t(c)); break;
        case '~': Zeichen16(u'\u00A0'); break;
        case '_': Zeichen16(u'\u2011'); break;
        case '-': break;  // optional hyphen
        case '*': Sternchen = true; break;
        case '\'': Hex(); break;
        case '\r': case '\n': Absatzende(); break;
        case '\t': Zeichen16(u'\t'); break;
        default: break;
        }
    }

    // Two hex digits make one code page 1252 byte; \'e9, for example, gives byte 0xE9. When either
    // digit is invalid, nothing is consumed and the characters are read as text.
    void Hex()
    {
        auto ziffer = [](char h) {
            return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
        };
        if (Pos + 1 >= In.size())
            return;
        const int hi = ziffer(In[Pos]);
        const int lo = ziffer(In[Pos + 1]);
        if (hi < 0 || lo < 0)
            return;
        Pos += 2;
        Zeichen16(Cp1252ToUnicode(uchar(hi * 16 + lo)).unicode());
    }

    // The order of the checks matters. \bin is obeyed even in skipped groups, so its bytes are
    // never parsed. Destination words are tested before the skip test. Once a group is skipped,
    // every other word in it is ignored.
    void Wort(const QByteArray& w, bool hatZahl, int n)
    {
        const bool stern = std::exchange(Sternchen, false);
        Gruppe& g = G();
        if (w == "bin") {
            // Raw bytes follow: never read as RTF.
            Pos += std::clamp<qsizetype>(n, 0, In.size() - Pos);
            return;
        }
        if (Ziele(w, g))
            return;
        if (stern || IstVerborgenesZiel(w)) {
            g.D = Ziel::Ueberspringen;
            return;
        }
        if (g.D == Ziel::Ueberspringen)
            return;
        if (w == "u") {
            // The parameter is a signed 16-bit value, so -10 becomes 65526. The next Uc characters
            // are the fallback for readers without Unicode; Zeichen16 drops them, which is why the
            // count is set only after this character.
            Zeichen16(char16_t(n < 0 ? n + 65536 : n));
            Ueberspringen = g.Uc;
            return;
        }
        if (w == "uc") {
            g.Uc = std::clamp(n, 0, 10);
            return;
        }
        if (g.D == Ziel::Farbtabelle) {
            Farbanteil(w, n);
            return;
        }
        if (g.D == Ziel::Fonttabelle) {
            if (w == "f")
                Fonteintrag.Nummer = n;
            return;
        }
        if (g.D == Ziel::Aufzaehlung) {
            if (w == "pnlvlblt")
                g.A.Aufzaehlung = true;
            return;
        }
        if (Zeichenwort(w, hatZahl, n, g.Z) || Absatzwort(w, n, g))
            return;
        if (w == "deff") {
            DefaultFont = n;
        } else {
            Sonderzeichen(w);
        }
    }

    // Destinations this reader takes apart itself.
    bool Ziele(const QByteArray& w, Gruppe& g)
    {
        // A skipped group stays skipped: a font, colour or bullet word inside it does not bring it
        // back.
        if (g.D == Ziel::Ueberspringen)
            return false;
        if (w == "fonttbl") {
            g.D = Ziel::Fonttabelle;
            Fonteintrag = {};
        } else if (w == "colortbl") {
            g.D = Ziel::Farbtabelle;
            FarbeBegonnen = false;
        } else if (w == "pn") {
            g.D = Ziel::Aufzaehlung;
        } else {
            return false;
        }
        return true;
    }

    static bool Zeichenwort(const QByteArray& w, bool hatZahl, int n, Zeichen& z)
    {
        const bool an = !hatZahl || n != 0;
        if (w == "plain")
            z = Zeichen{};
        else if (w == "f")
            z.Font = n;
        else if (w == "fs")
            z.HalbPunkte = std::clamp(n, 0, 3276);
        else if (w == "b")
            z.Fett = an;
        else if (w == "i")
            z.Kursiv = an;
        else if (w == "strike")
            z.Durchgestrichen = an;
        else if (w == "ulnone")
            z.Unterstrichen = false;
        else if (w.startsWith("ul") && w != "ulc")
            z.Unterstrichen = an;
        else if (w == "cf")
            z.Vordergrund = n;
        else if (w == "highlight" || w == "cb" || w == "chcbpat")
            z.Hintergrund = n;
        else
            return false;
        return true;
    }

    // \par and the section, page and row ends all close a paragraph. \cell only counts; Text turns
    // the pending cell ends into tabs.
    bool Absatzwort(const QByteArray& w, int n, Gruppe& g)
    {
        if (w == "pard")
            g.A = Absatzformat{};
        else if (w == "ql")
            g.A.Ausrichtung = Qt::AlignLeft;
        else if (w == "qc")
            g.A.Ausrichtung = Qt::AlignHCenter;
        else if (w == "qr")
            g.A.Ausrichtung = Qt::AlignRight;
        else if (w == "qj")
            g.A.Ausrichtung = Qt::AlignJustify;
        else if (w == "ls")
            g.A.Aufzaehlung = n > 0;
        else if (w == "par" || w == "sect" || w == "page" || w == "row" || w == "nestrow")
            Absatzende();
        else if (w == "cell" || w == "nestcell")
            ++OffeneZellen;
        else
            return false;
        return true;
    }

    // Words not in this table produce nothing.
    void Sonderzeichen(const QByteArray& w)
    {
        static const QHash<QByteArray, char16_t> zeichen = {
            {"tab", u'\t'},       {"line", u'\u2028'},   {"emdash", u'\u2014'}, {"endash", u'\u2013'},
            {"bullet", u'\u2022'}, {"lquote", u'\u2018'}, {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'},
            {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'}, {"enspace", u'\u2002'}, {"qmspace", u'\u2005'},
        };
        const auto it = zeichen.find(w);
        if (it != zeichen.end())
            Zeichen16(it.value());
    }

    void Zeichen16(char16_t c)
    {
        if (Ueberspringen > 0) {
            --Ueberspringen;
            return;
        }
        Gruppe& g = G();
        switch (g.D) {
        case Ziel::Text: Text(c, g); break;
        case Ziel::Fonttabelle:
            // A ';' ends a font entry; until then the name gathers character by character.
            if (c == u';')
                FonteintragAbschliessen();
            else
                Fonteintrag.Name += QChar(c);
            break;
        case Ziel::Farbtabelle:
            if (c == u';')
                FarbeAbschliessen();
            break;
        default: break;
        }
    }

    // Each character sets the paragraph's format again from its group, so the format in force at
    // the paragraph's last character wins.
    void Text(char16_t c, const Gruppe& g)
    {
        if (Absaetze.empty())
            Absaetze.emplace_back();
        Absatz& a = Absaetze.back();
        a.A = g.A;
        // A table's cells stay apart: a tab before the text of each cell
        // after the row's first; a cell's end right before the row's gives none.
        for (; OffeneZellen > 0; --OffeneZellen)
            Lauftext(a, g, u'\t');
        Lauftext(a, g, c);
    }

    // A run goes on while the format stays the same, so "ab" in one format is a single run.
    void Lauftext(Absatz& a, const Gruppe& g, char16_t c)
    {
        if (a.Laeufe.empty() || !Gleich(a.Laeufe.back().Z, g.Z))
            a.Laeufe.push_back({QString(), g.Z});
        a.Laeufe.back().Text += QChar(c);
    }

    static bool Gleich(const Zeichen& a, const Zeichen& b)
    {
        return a.Font == b.Font && a.HalbPunkte == b.HalbPunkte && a.Fett == b.Fett && a.Kursiv == b.Kursiv
               && a.Unterstrichen == b.Unterstrichen && a.Durchgestrichen == b.Durchgestrichen
               && a.Vordergrund == b.Vordergrund && a.Hintergrund == b.Hintergrund;
    }

    // Paragraph marks outside body text, in a font table for example, are ignored. Cell ends
    // counted before a row end give no tab. Both the closing paragraph and the new one take the
    // current paragraph format, and \par before any text first creates an empty paragraph.
    void Absatzende()
    {
        if (G().D != Ziel::Text)
            return;
        OffeneZellen = 0;
        if (Absaetze.empty())
            Absaetze.emplace_back();
        Absaetze.back().A = G().A;
        Absaetze.emplace_back();
        Absaetze.back().A = G().A;
    }

    // Keeps font numbers 0 to 4095 that have a non-empty name. Gaps in the numbering stay empty
    // strings, which Format ignores. The entry is cleared either way.
    void FonteintragAbschliessen()
    {
        const QString name = Fonteintrag.Name.trimmed();
        if (Fonteintrag.Nummer >= 0 && Fonteintrag.Nummer < 4096 && !name.isEmpty()) {
            if (size_t(Fonteintrag.Nummer) >= Fonts.size())
                Fonts.resize(size_t(Fonteintrag.Nummer) + 1);
            Fonts[size_t(Fonteintrag.Nummer)] = name;
        }
        Fonteintrag = {};
    }

    // Components are clamped to 0..255; other words inside the colour table are ignored.
    void Farbanteil(const QByteArray& w, int n)
    {
        const int v = std::clamp(n, 0, 255);
        if (w == "red")
            Farbe.setRed(v);
        else if (w == "green")
            Farbe.setGreen(v);
        else if (w == "blue")
            Farbe.setBlue(v);
        else
            return;
        FarbeBegonnen = true;
    }

    void FarbeAbschliessen()
    {
        // An entry without components, like the leading ';' in {\colortbl ;\red255;}, becomes an
        // invalid colour, which Format treats as automatic. No more than 4096 entries are kept.
        if (Farben.size() < 4096)
            Farben.push_back(FarbeBegonnen ? Farbe : QColor());
        // Black again for the next entry.
        Farbe = QColor(0, 0, 0);
        FarbeBegonnen = false;
    }

    const QByteArray& In;
    qsizetype Pos = 0;
    std::vector<Gruppe> Stapel;
    // Braces opened past MaxDepth and not yet closed.
    int Ueberlauf = 0;
    int Ueberspringen = 0;
    // Cell ends read since the last text or paragraph end.
    int OffeneZellen = 0;
    // A \* has been read and waits for the next control word.
    bool Sternchen = false;
    struct {
        int Nummer = -1;
        QString Name;
    } Fonteintrag;
    QColor Farbe{0, 0, 0};
    bool FarbeBegonnen = false;
    std::vector<Absatz> Absaetze;
};

// A font index of -1 falls back to \deff. Colour index 0 or any index beyond the table leaves the
// colour unset. Example: \cf2 with the table [invalid, red, blue] gives blue.
QTextCharFormat Format(const Zeichen& z, const RtfLeser& l)
{
    QTextCharFormat f;
    const int font = z.Font >= 0 ? z.Font : l.DefaultFont;
    if (font >= 0 && size_t(font) < l.Fonts.size() && !l.Fonts[size_t(font)].isEmpty())
        f.setFontFamilies(QStringList{l.Fonts[size_t(font)]});
    if (z.HalbPunkte > 0)
        f.setFontPointSize(z.HalbPunkte / 2.0);
    f.setFontWeight(z.Fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(z.Kursiv);
    f.setFontUnderline(z.Unterstrichen);
    f.setFontStrikeOut(z.Durchgestrichen);
    auto farbe = [&](int i) { return i > 0 && size_t(i) < l.Farben.size() ? l.Farben[size_t(i)] : QColor(); };
    if (const QColor c = farbe(z.Vordergrund); c.isValid())
        f.setForeground(c);
    if (const QColor c = farbe(z.Hintergrund); c.isValid())
        f.setBackground(c);
    return f;
}

// The first paragraph reuses the block that a cleared document already has. Each later paragraph
// inserts a block with an empty char format, so every run carries only its own format. Consecutive
// bullet paragraphs share one QTextList; a paragraph without a bullet ends it, and the next bullet
// starts a new list.
void Aufbauen(const std::vector<Absatz>& absaetze, const RtfLeser& l, QTextDocument& doc)
{
    doc.clear();
    QTextCursor cursor(&doc);
    QTextList* liste = nullptr;
    for (size_t i = 0; i < absaetze.size(); ++i) {
        const Absatz& a = absaetze[i];
        QTextBlockFormat bf;
        bf.setAlignment(a.A.Ausrichtung);
        if (i == 0)
            cursor.setBlockFormat(bf);
        else
            cursor.insertBlock(bf, QTextCharFormat());
        if (!a.A.Aufzaehlung)
            liste = nullptr;
        else if (liste)
            liste->add(cursor.block());
        else
            liste = cursor.createList(QTextListFormat::ListDisc);
        for (const Lauf& lauf : a.Laeufe)
            cursor.insertText(lauf.Text, Format(lauf.Z, l));
    }
}

// Any invalid UTF-8 sequence makes the whole input fall back to code page 1252, byte by byte. CRLF
// then becomes LF.
QString KlarText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.clear();
        for (char c : bytes)
            text += Cp1252ToUnicode(uchar(c));
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// ---- Writing ------------------------------------------------------------------------

struct Schrift {
    // An index into the writer's font table; 0 is the document's default font.
    int Font = 0;
    int HalbPunkte = 0;
    bool Fett = false;
    bool Kursiv = false;
    bool Unterstrichen = false;
    bool Durchgestrichen = false;
    // The colour-table index plus one; 0 means none, matching the empty first entry written in
    // \colortbl.
    int Vordergrund = 0;
    int Hintergrund = 0;
};

class RtfSchreiber {
public:
    // Registers the default font first so that it gets number 0, which \deff0 names. The size is
    // rounded to half points, so 11.5 pt gives 23; a size of 0 or less gives 20.
    explicit RtfSchreiber(const QTextDocument& doc) : Doc(doc)
    {
        const QFont d = doc.defaultFont();
        FontNummer(d.family());
        StandardHalbPunkte = d.pointSizeF() > 0 ? int(d.pointSizeF() * 2 + 0.5) : 20;
    }

    // The body is written first because writing it fills the font and colour tables; the header is
    // built afterwards and put in front.
    QByteArray Schreibe()
    {
        QByteArray text;
        // Starts from font 0 at the default size, with every toggle off.
        Schrift aktuell{0, StandardHalbPunkte};
        text += "\\viewkind4\\uc1";
        for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next()) {
            // \pard resets the paragraph format, so each block states only its own alignment and
            // list.
            text += "\\pard";
            Absatzkopf(b, text);
            // Only the document's first run writes \f and \fs in full. Later paragraphs carry the
            // character format on, since \pard resets only the paragraph format.
            bool ersterLauf = b.blockNumber() == 0;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.isValid())
                    continue;
                const Schrift s = SchriftVon(f.charFormat());
                // Text right after the paragraph's words needs their delimiter.
                if (!Wechsel(aktuell, s, ersterLauf, text) && f.position() == b.position())
                    text += ' ';
                ersterLauf = false;
                aktuell = s;
                Zeichenfolge(f.text(), text);
            }
            // An empty first paragraph still writes the full format, so the text always starts by
            // naming a font and size.
            if (ersterLauf)
                Wechsel(aktuell, aktuell, true, text);
            text += "\\par\r\n";
        }
        QByteArray kopf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl";
        for (int i = 0; i < int(Fonts.size()); ++i) {
            // The name goes through Zeichenfolge, so braces and characters outside the code page
            // are escaped.
            kopf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            Zeichenfolge(Fonts[size_t(i)], kopf);
            kopf += ";}";
        }
        kopf += "}\r\n";
        if (!Farben.empty()) {
            // The ';' right after \colortbl is the empty entry 0, so entry k of Farben is written
            // as index k+1.
            kopf += "{\\colortbl ;";
            for (const QColor& c : Farben)
                kopf += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                        + QByteArray::number(c.blue()) + ";";
            kopf += "}\r\n";
        }
        return kopf + text + "}\r\n";
    }

private:
    // Left alignment writes nothing, because \pard already sets it. Every block in a list,
    // whatever its style, becomes a bullet paragraph. Lies finds its \pnlvlblt and skips the
    // \pntext group, one of the words it never shows.
    void Absatzkopf(const QTextBlock& b, QByteArray& out)
    {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            out += "\\qc";
        else if (a & Qt::AlignRight)
            out += "\\qr";
        else if (a & Qt::AlignJustify)
            out += "\\qj";
        if (b.textList())
            out += "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}\\fi-200\\li200";
    }

    Schrift SchriftVon(const QTextCharFormat& f)
    {
        Schrift s;
        const QStringList familien = f.fontFamilies().toStringList();
        s.Font = familien.isEmpty() ? 0 : FontNummer(familien.first());
        s.HalbPunkte = f.fontPointSize() > 0 ? int(f.fontPointSize() * 2 + 0.5) : StandardHalbPunkte;
        // DemiBold or heavier counts as bold.
        s.Fett = f.fontWeight() >= QFont::DemiBold;
        s.Kursiv = f.fontItalic();
        s.Unterstrichen = f.fontUnderline();
        s.Durchgestrichen = f.fontStrikeOut();
        // Only a brush that is actually set counts; otherwise the index stays 0 and no colour word
        // is written.
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            s.Vordergrund = FarbNummer(f.foreground().color());
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            s.Hintergrund = FarbNummer(f.background().color());
        return s;
    }

    // The control words from one run's format to the next; all of them at
    // a paragraph's start when `voll`.
    static bool Wechsel(const Schrift& a, const Schrift& n, bool voll, QByteArray& out)
    {
        // Returns whether anything was written; if so, a trailing space keeps the text that
        // follows from being read as part of the last word. Example: switching bold on and the
        // size from 20 to 24 writes "\fs24\b ".
        const qsizetype vorher = out.size();
        auto zahl = [&](bool anders, const char* wort, int v) {
            if (voll || anders)
                out += QByteArray("\\") + wort + QByteArray::number(v);
        };
        auto schalter = [&](bool alt, bool neu, const char* an, const char* aus) {
            if (alt != neu)
                out += neu ? an : aus;
        };
        zahl(a.Font != n.Font, "f", n.Font);
        zahl(a.HalbPunkte != n.HalbPunkte, "fs", n.HalbPunkte);
        schalter(a.Fett, n.Fett, "\\b", "\\b0");
        schalter(a.Kursiv, n.Kursiv, "\\i", "\\i0");
        schalter(a.Unterstrichen, n.Unterstrichen, "\\ul", "\\ulnone");
        schalter(a.Durchgestrichen, n.Durchgestrichen, "\\strike", "\\strike0");
        // The background goes out as \highlight; the reader accepts \cb and \chcbpat as well.
        if (a.Vordergrund != n.Vordergrund)
            out += "\\cf" + QByteArray::number(n.Vordergrund);
        if (a.Hintergrund != n.Hintergrund)
            out += "\\highlight" + QByteArray::number(n.Hintergrund);
        if (out.size() == vorher)
            return false;
        out += ' ';
        return true;
    }

    static void Zeichenfolge(const QString& s, QByteArray& out)
    {
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            if (u == u'\\' || u == u'{' || u == u'}') {
                out += '\\';
                out += char(u);
            } else if (u == u'\t') {
                out += "\\tab ";
            } else if (u == u'\u2028' || u == u'\n') {
                out += "\\line ";
            } else if (u == u'\u00A0') {
                out += "\\~";
            } else if (u >= 0x20 && u < 0x7F) {
                out += char(u);
            } else if (const int b = UnicodeToCp1252(c); b >= 0x80 || (b >= 0 && b < 0x20)) {
                out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
            }
        }
    }

    // A linear search; a new name is appended, so the numbers follow the order of first
    // appearance.
    int FontNummer(const QString& name)
    {
        const auto it = std::find(Fonts.begin(), Fonts.end(), name);
        if (it != Fonts.end())
            return int(it - Fonts.begin());
        Fonts.push_back(name);
        return int(Fonts.size()) - 1;
    }

    // Compares by rgb(), which ignores alpha. The result is the position plus one, matching the
    // empty entry 0 of \colortbl.
    int FarbNummer(const QColor& c)
    {
        const QColor rgb = c.toRgb();
        const auto it = std::find_if(Farben.begin(), Farben.end(), [&](const QColor& f) { return f.rgb() == rgb.rgb(); });
        if (it != Farben.end())
            return int(it - Farben.begin()) + 1;
        Farben.push_back(rgb);
        return int(Farben.size());
    }

    const QTextDocument& Doc;
    std::vector<QString> Fonts;
    std::vector<QColor> Farben;
    int StandardHalbPunkte = 20;
};

}  // namespace

QChar Cp1252ToUnicode(unsigned char b)
{
    return QChar(b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b));
}

// Returns -1 for a character the code page lacks.
int UnicodeToCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    const auto it = std::find(std::begin(Cp1252High), std::end(Cp1252High), u);
    return it != std::end(Cp1252High) ? 0x80 + int(it - std::begin(Cp1252High)) : -1;
}

// Only the very start is checked, so a file with leading whitespace is read as plain text.
bool IsRtf(const QByteArray& bytes) { return bytes.startsWith("{\\rtf"); }

void RtfToDocument(const QByteArray& bytes, QTextDocument& doc)
{
    if (!IsRtf(bytes)) {
        doc.setPlainText(KlarText(bytes));
        return;
    }
    RtfLeser leser(bytes);
    const std::vector<Absatz> absaetze = leser.Lies();
    Aufbauen(absaetze, leser, doc);
}

QByteArray DocumentToRtf(const QTextDocument& doc) { return RtfSchreiber(doc).Schreibe(); }

// Even an empty document yields the full header and one empty paragraph that names font 0 at 20
// half points.
QByteArray EmptyRtf()
{
    QTextDocument doc;
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(10);
    doc.setDefaultFont(font);
    return DocumentToRtf(doc);
}
