// TPlatine: the notes window, the bill of materials, the order list and the
// parts table for a spreadsheet.
#include "board/Dlg_Editor.h"
#include "board/Stuecklisten.h"
#include "board/platine.h"
#include "foundation/Scaling.h"
#include "foundation/SprachLocale.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/KnownFolders.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>
#include <QtWidgets/QTextEdit>
#include <utility>

namespace {

// The lists' own texts exist in German and English; French shows English.
QString Text(const char* deutsch, const char* englisch)
{
    return SprachText(QString::fromUtf8(deutsch), QString::fromUtf8(englisch));
}

// Lines appended to a rich edit in the lists' font.
class TListe {
public:
    // Starts at the end of the document and remembers whether it was empty, so the first line
    // fills the existing empty block instead of leaving a blank line above it.
    explicit TListe(QTextEdit* RE) : Cursor(RE->document())
    {
        Cursor.movePosition(QTextCursor::End);
        Leer = RE->document()->isEmpty();
    }

    // Sets the format for the lines that follow; the height goes through Scaled and is turned from
    // pixels into points, e.g. 20 at 96 pixels per inch gives 15 points if Scaled leaves it at 20.
    void Schrift(bool fett, int hoehe)
    {
        Format.setFontFamilies(QStringList{QStringLiteral("Segoe UI")});
        Format.setFontWeight(fett ? QFont::Bold : QFont::Normal);
        // A height in pixels of the screen, as points.
        Format.setFontPointSize(Scaled(hoehe) * 72.0 / ScreenPixelsPerInch());
    }

    void Zeile(const QString& text)
    {
        // Only the first line into an empty document skips the new block; Leer is false from then
        // on.
        if (!std::exchange(Leer, false))
            Cursor.insertBlock();
        Cursor.setCharFormat(Format);
        Cursor.insertText(text, Format);
    }
    void Zeilen(const QStringList& texte)
    {
        for (const QString& t : texte)
            Zeile(t);
    }

private:
    QTextCursor Cursor;
    QTextCharFormat Format;
    bool Leer = true;
};

// A spreadsheet cell: one cell whatever the value holds, and never a formula.
QString Zelle(QString v)
{
    // Tabs and line breaks would split the cell or the row, so they become spaces; a leading =, +,
    // - or @ gets an apostrophe so the spreadsheet reads text, e.g. -5V becomes '-5V.
    for (QChar& c : v)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    if (!v.isEmpty() && QStringLiteral("=+-@").contains(v.front()))
        v.prepend(QLatin1Char('\''));
    return v;
}

}  // namespace

// ---- Notes ----------------------------------------------------------------------------

TEditorForm* TPlatine::Notizfenster()
{
    // The window is made once and reused by every later call.
    if (TextEditor)
        return TextEditor;
    TextEditor = new TEditorForm(this);
    TextEditor->setWindowTitle(Text("Anmerkungen: ", "Remarks: ") + BeschreibungW);
    TextEditor->OnSListRequest = [this](TEditorForm* Sender) { SListRequest(Sender); };
    if (!Anmerkungen.isEmpty())
        TextEditor->LadeRtf(Anmerkungen);
    // Set after the load, so loading the stored notes cannot reach this handler; later edits copy
    // the rich text back and mark the board changed.
    TextEditor->OnTextChange = [this](TEditorForm* Sender) {
        Anmerkungen = Sender->Rtf();
        geaendert = true;
    };
    return TextEditor;
}

// ---- Lists ----------------------------------------------------------------------------

void TPlatine::ErstelleSList(QTextEdit* RE, bool Kurz)
{
    TSListData daten;
    std::vector<TBauteil*> gefunden;
    // Each top-level group collects its groups into gefunden; only those marked for the list and
    // marked as a part enter the data.
    for (auto& b : BauteilListe)
        if (TGruppe* g = AsGruppe(b.get())) {
            g->Ebene = -1;
            g->GetBtListe(gefunden, btGruppe);
        }
    for (TBauteil* b : gefunden)
        if (TGruppe* g = AsGruppe(b); g && g->InSListAufnehmen && g->istBauteil)
            daten.Add(*g);

    TListe liste(RE);
    liste.Schrift(true, 20);
    liste.Zeile((Kurz ? Text("Einkaufsliste für ", "Order list for ") : Text("Stückliste für ", "Components list for "))
                + BeschreibungW);
    liste.Schrift(false, 10);
    const QDateTime jetzt = seams().Now();
    liste.Zeilen({QString(), Text("Projekt: ", "Project: ") + Projekt,
                  Text("Erstellt am ", "Created on ") + SprachDatum(jetzt.date())
                      + Text(" um ", " at ") + SprachZeit(jetzt.time(), QLocale::LongFormat),
                  QString()});
    if (Kurz) {
        // Kurz and detailiert run only when there is something to arrange.
        if (daten.Count() > 0)
            daten.Kurz();
        liste.Zeilen(daten.Bestellzeilen());
    } else {
        if (daten.Count() > 0)
            daten.detailiert();
        liste.Zeilen(daten.Stuecklistenzeilen());
    }
    liste.Zeile(QString());
    liste.Schrift(true, 10);
    liste.Zeile(Text("Drahtbrücken:", "Jumper wires:"));
    liste.Schrift(false, 10);
    liste.Zeile(QString());

    std::vector<TBauteil*> draehte;
    GetBtListe(draehte, btDraht);
    // One grid step in hundredths of a millimetre: Rastermass 2.54 gives 254, and with
    // LochUrsprung (0, 127) a point (508, 381) becomes hole (2/1).
    const Extended p = Rastermass * 100;
    auto loch = [&](const TPoint& q) {
        return TPoint{Round((q.X - LochUrsprung.X) / p), Round((q.Y - LochUrsprung.Y) / p)};
    };
    for (TBauteil* b : draehte) {
        auto* d = dynamic_cast<TDraht*>(b);
        // Wires without points are skipped, as are wires whose two ends round to the same hole.
        if (!d || d->PunktListe.Count() == 0)
            continue;
        const TPoint a = loch(*d->PunktListe.First());
        const TPoint e = loch(*d->PunktListe.Last());
        if (a == e)
            continue;
        liste.Zeile(QStringLiteral("(%1/%2)\t(%3/%4)\t").arg(a.X).arg(a.Y).arg(e.X).arg(e.Y) + d->InfoString1()
                    + QStringLiteral("; ") + d->InfoString2());
    }
}

// The list is built in a hidden edit with the editor's default font and reaches the notes through
// the clipboard, which still holds the list afterwards; Tag 1 asks for the order list.
void TPlatine::SListRequest(TEditorForm* Sender)
{
    QTextEdit versteckt;
    versteckt.document()->setDefaultFont(Sender->Editor->document()->defaultFont());
    ErstelleSList(&versteckt, Sender->Tag == 1);
    QGuiApplication::clipboard()->setMimeData(RichTextMime(*versteckt.document()));
    // The list takes lines of its own, apart from the text around the cursor.
    QTextCursor stelle = Sender->Editor->textCursor();
    // The selection is replaced; a cursor inside a line splits it, and text after the cursor moves
    // to a new line while the cursor steps back onto the empty line between.
    stelle.removeSelectedText();
    if (!stelle.atBlockStart())
        stelle.insertBlock();
    if (!stelle.atBlockEnd()) {
        stelle.insertBlock();
        stelle.movePosition(QTextCursor::PreviousBlock);
    }
    Sender->Editor->setTextCursor(stelle);
    Sender->Editor->paste();
}

QStringList TPlatine::ExcelTabelle()
{
    // ExtrafelderBauteil stands for the board itself in the table: its name, ID PCB and size are
    // overwritten on each call, and it is collected before the board's groups.
    TGruppe& platine = *ExtrafelderBauteil;
    platine.SetName(Translate(QStringLiteral("Platine")));
    platine.Kennung = QStringLiteral("PCB");
    platine.BeschreibungW = BeschreibungW;
    const bool inch = GetEinheit() == lmInch;
    // Sizes are hundredths of a millimetre: Breite 10000 gives 100.00 mm, or 3.94 inch, with the
    // locale's decimal sign.
    auto mass = [&](int32_t v) { return QLocale().toString(double(v) / 100 / (inch ? 25.4 : 1), 'f', 2); };
    platine.Typ = mass(Breite) + QStringLiteral(" x ") + mass(Hoehe) + (inch ? QStringLiteral(" inch") : QStringLiteral(" mm"));
    platine.KennNr = 0;

    std::vector<TBauteil*> gefunden;
    auto sammle = [&](TGruppe& g) {
        // Each collected group gets the board's description as its part-of text before it
        // collects.
        g.Ebene = -1;
        g.InGruppeString = BeschreibungW;
        g.GetBtListe(gefunden, btGruppe);
    };
    sammle(platine);
    for (auto& b : BauteilListe)
        if (TGruppe* g = AsGruppe(b.get()))
            sammle(*g);

    // Columns are the five fixed ones and then every extra field name; a part's value is its first
    // field matching the name without regard to case, else empty.
    const QStringList felder = GetExtraFelderNames();
    QStringList kopf = LanguageIndex == 0
                           ? QStringList{"Kennung", "Name", "Wert/Typ", "Beschreibung", "Teil von"}
                           : QStringList{"ID", "Name", "Value/Type", "Description", "Part of"};
    kopf += felder;
    for (QString& k : kopf)
        k = Zelle(k);
    QStringList zeilen{kopf.join(QLatin1Char('\t'))};
    // Only groups marked for the list and marked as parts get a row.
    for (TBauteil* b : gefunden) {
        TGruppe* g = AsGruppe(b);
        if (!g || !g->InSListAufnehmen || !g->istBauteil)
            continue;
        QStringList zellen{g->KennungString(), g->GetName(), g->Typ, g->BeschreibungW, g->InGruppeString};
        const auto eigene = g->GetExtraFelderList();
        for (const QString& name : felder) {
            QString wert;
            if (eigene)
                for (const TExtrafield* ef : *eigene)
                    if (ef->Name.compare(name, Qt::CaseInsensitive) == 0) {
                        wert = ef->Value;
                        break;
                    }
            zellen << wert;
        }
        for (QString& z : zellen)
            z = Zelle(z);
        zeilen << zellen.join(QLatin1Char('\t'));
    }
    return zeilen;
}

void TPlatine::ExcelRequest()
{
    // The text goes to the clipboard first, so it is there even when writing or opening the file
    // fails.
    const QString tabelle = ExcelTabelle().join(QLatin1Char('\n')) + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(tabelle);
    // No spreadsheet listens for a paste command here: it opens the table
    // as a file of its own, a fresh one every time.
    QTemporaryFile datei(KnownFolderPath(KnownFolder::Temp) + QStringLiteral("/Perfwright-XXXXXX.tsv"));
    // The file outlives this object so the spreadsheet can read it; AlteTabellenEntfernen removes
    // such files once they are a day old.
    datei.setAutoRemove(false);
    // Opening creates the file with a unique name from the XXXXXX pattern; it is closed again
    // before WriteFileSafely writes the table under that name.
    QString fehler = datei.open() ? QString() : datei.errorString();
    datei.close();
    if (fehler.isEmpty())
        fehler = WriteFileSafely(datei.fileName(), tabelle.toUtf8());
    // Success means the file was written and handed to the program that opens .tsv files;
    // otherwise a message follows, with the write error if there was one.
    if (fehler.isEmpty() && seams().OpenUrl(QUrl::fromLocalFile(datei.fileName()).toString()))
        return;
    const QString text =
        Text("Kein Tabellenprogramm hat die Tabelle geöffnet. Sie liegt in der Zwischenablage.",
             "No spreadsheet program opened the table. It is on the clipboard.");
    seams().MessageBox(fehler.isEmpty() ? text : text + QStringLiteral("\n") + FileWriteErrorText(datei.fileName(), fehler),
                       QStringLiteral("Excel"), MB_OK | MB_ICONINFORMATION);
}

void TPlatine::AlteTabellenEntfernen()
{
    // Tables older than one day are removed; the six question marks match the six characters that
    // replace XXXXXX in ExcelRequest.
    const QDateTime grenze = seams().Now().addDays(-1);
    const QDir ordner(KnownFolderPath(KnownFolder::Temp));
    for (const QFileInfo& f : ordner.entryInfoList({QStringLiteral("Perfwright-??????.tsv")}, QDir::Files))
        if (f.lastModified() < grenze)
            QFile::remove(f.absoluteFilePath());
}
