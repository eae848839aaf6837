// The component library as the main window shows it: the page files of the
// library folder listed by name, switching, making, renaming and deleting
// pages, reordering and deleting entries, placing a picked entry on the
// board and adding the board's selection; and the internal clipboard.
#include "app/Main.h"

#include "app/Main_Projekt.h"
#include "board/Bibo.h"
#include "board/PlatineScrollbox.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/SBEx.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <array>

namespace {

constexpr int KopfBytes = 41;
constexpr int NamensBytes = 36;
constexpr int VersionsStelle = 37;

// A page file's name as its head holds it. Throws for a file that cannot be
// read, is shorter than its head or was written by a newer program.
QString SeitenName(const QString& datei)
{
    const auto stream = DateiLesen(datei);
    TReader r(*stream);
    std::array<char, KopfBytes> kopf;
    r.Read(kopf.data(), KopfBytes);
    // The first head byte gives the name's length, capped at NamensBytes so the name bytes (from
    // index 1) end before VersionsStelle; e.g. a length byte of 50 reads 36 bytes, one of 12 reads
    // 12.
    const auto laenge = std::min<int>(uint8_t(kopf[0]), NamensBytes);
    // A zero byte where the version would start means a file that carries no version, read as
    // "1,00"; otherwise four bytes from VersionsStelle give the version text, which also stays on
    // the reader for later reads.
    r.LoadedFileVersion = kopf[VersionsStelle] == 0 ? QStringLiteral("1,00") : DecodeAnsi(&kopf[VersionsStelle], 4);
    const int32_t version = VersionThousandths(r.LoadedFileVersion);
    if (version > NeuesteLesbareVersion)
        throw EVersionsKonflikt(r.LoadedFileVersion);
    // Files above version 3900 keep the name as a string read after the head; older ones take it
    // from the head bytes.
    return version > 3900 ? r.ReadString() : DecodeAnsi(&kopf[1], laenge);
}

// A list entry is "name\npath"; e.g. "Resistors\n/lib/LIB1.Lib" gives Name "Resistors" and Datei
// "/lib/LIB1.Lib". Datei takes everything from the second field to the end.
QString Name(const QString& eintrag) { return eintrag.section(QLatin1Char('\n'), 0, 0); }
QString Datei(const QString& eintrag) { return eintrag.section(QLatin1Char('\n'), 1); }

// Strips the shortcut markers of menu text, e.g. "&Rename" becomes "Rename".
QString OhneKuerzel(QString text) { return text.remove(QLatin1Char('&')); }

QString NeueSeiteName(const QString& bisher)
{
    // With LanguageIndex 2 the current name is kept as the proposal; every other language gets the
    // fixed text chosen by SprachText.
    if (LanguageIndex == 2)
        return bisher;
    return SprachText(QStringLiteral("Neue Bibliothek"), QStringLiteral("New page"));
}

// The program's answer to a question of the platform's message box.
bool Ja(const QString& text, const QString& caption, unsigned flags)
{
    // The caller's flags are added to a yes/no question, e.g. MB_DEFBUTTON2; any answer other than
    // IDYES, closing the box included, counts as no.
    return seams().MessageBox(text, caption, MB_YESNO | MB_ICONQUESTION | flags) == IDYES;
}

// Runs a handler whenever a watched control is about to drop its list.
class TAufklappen : public QObject {
public:
    TAufklappen(QObject* parent, std::function<void()> handler) : QObject(parent), Handler(std::move(handler)) {}

protected:
    // Every mouse press and key press on the combo runs the handler, whether or not the list then
    // opens; the event is passed on unchanged, so the combo still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            Handler();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> Handler;
};

} // namespace

// ---- Creation and wiring ---------------------------------------------------------------

void TForm1::ErzeugeLibSeite()
{
    // The strip goes into LibScrollBox; picking an entry raises OnChange, which places that entry
    // on the board through LibSeiteChange.
    LibSeite = new TBibo(this);
    LibSeite->setObjectName(QStringLiteral("LibSeite"));
    LibSeite->Einsetzen(LibScrollBox);
    LibSeite->OnChange = [this](TPlatine* s) { LibSeiteChange(s); };
    LibSeite->OnMyMouseMove = [this](TPlatine* s, Qt::KeyboardModifiers k, int x, int y) {
        LibSeiteMyMouseMove(s, k, x, y);
    };
}

void TForm1::VerbindeBibliothek()
{
    // The order of the page's entries: a submenu of the library menu.
    auto* untermenue = new QMenu(this);
    Element(Elem::Bauteilreihenfolge1)->setMenu(untermenue);
    Element(Elem::Bauteilreihenfolge1)->setEnabled(true);
    for (TElement<QAction> e : {Elem::Bauteilnachobensetzen1, Elem::Bauteilnachuntensetzen1,
                                Elem::Bauteileinsnachobensetzen1, Elem::Bauteileinsnachuntensetzen1})
        Eintrag(untermenue, e);
    connect(LibMenu, &QMenu::aboutToShow, this, [this] { LibMenuPopup(); });
    connect(Bibliothek1, &QMenu::aboutToShow, this, [this] { Bibliothek1Click(); });
    QToolButton* hoch = Element(Elem::LibUpBtn);
    QToolButton* runter = Element(Elem::LibDownBtn);
    hoch->setText(QStringLiteral("<<<"));
    runter->setText(QStringLiteral(">>>"));
    for (QToolButton* k : {hoch, runter})
        k->setEnabled(true);
    connect(hoch, &QToolButton::clicked, this, [this] { LibUpBtnClick(); });
    connect(runter, &QToolButton::clicked, this, [this] { LibDownBtnClick(); });
    connect(LibCombo, &QComboBox::currentIndexChanged, this, [this] { LibComboChange(); });
    // The filter gets the combo as its parent and is deleted with it; it sizes the drop-down list
    // before the list opens.
    LibCombo->installEventFilter(new TAufklappen(LibCombo, [this] { LibComboDropDown(); }));
    // Scrolling only moves the strip's drawing offset, see LibScrollBoxScroll.
    LibScrollBox->OnScroll = [this](QObject*, uint16_t, bool) { LibScrollBoxScroll(); };
}

// ---- The strip's events ------------------------------------------------------------------

void TForm1::LibSeiteChange(TPlatine*)
{
    // Unless a drawing holds the pointer, the pointer moves to the middle of the visible area: the
    // board itself when it is narrower than its scroll box, else the scroll box. Without the
    // SetCursorPos seam the pointer stays where it is.
    if (!Platine->CursorIsClipped) {
        const QWidget* ziel = Platine->width() < PlatineScrollbox->width() ? static_cast<QWidget*>(Platine)
                                                                            : static_cast<QWidget*>(PlatineScrollbox);
        if (seams().SetCursorPos)
            seams().SetCursorPos(ziel->mapToGlobal(ziel->rect().center()));
    }
    // Both paths read TempStream, the stream the strip shares with the form (set in initLib);
    // two-pole components are added with AddZweipol, all others are pasted.
    if (LibSeite->SelectedBauteil && LibSeite->SelectedBauteil->istZweipol())
        Platine->AddZweipol(*TempStream);
    else
        Platine->PasteFromLib(*TempStream);
}

void TForm1::LibSeiteMyMouseMove(TPlatine*, Qt::KeyboardModifiers, int, int)
{
    StatusPanel0->setText(LibSeite->InfoString1 + QStringLiteral(" ") + LibSeite->InfoString2);
}

void TForm1::LibSeitePopupRequest(TPlatine*)
{
    const QPoint wo = seams().GetCursorPos ? seams().GetCursorPos() : QCursor::pos();
    LibMenu->popup(wo);
}

void TForm1::LibScrollBoxScroll()
{
    // The strip's offset mirrors both scroll bars, e.g. vertical value 300 draws the strip from y
    // 300.
    LibSeite->ooffset = {LibScrollBox->horizontalScrollBar()->value(), LibScrollBox->verticalScrollBar()->value()};
    LibSeite->Neuzeichnen();
}

// ---- Pages -------------------------------------------------------------------------------

void TForm1::LibSeiteSpeichern()
{
    // Only a changed page is written. A write error is shown and then dropped, so callers go on
    // switching or rebuilding as if the save had worked.
    if (!LibSeite || !LibSeite->geaendert)
        return;
    try {
        LibSeite->speichern();
    } catch (const std::exception& e) {
        seams().MessageBox(Ursache(e), SprachText(QStringLiteral("Dateifehler"), QStringLiteral("File error"),
                                                  QStringLiteral("Erreur de fichier")),
                           MB_OK | MB_ICONWARNING);
    }
}

namespace {

// Shows the page of an entry of the list; a page that cannot be read
// leaves the strip empty and says why.
void SeiteZeigen(TBibo& seite, const QString& eintrag)
{
    try {
        seite.lade(Datei(eintrag));
    } catch (const std::exception& e) {
        Dateifehler(Datei(eintrag), Ursache(e));
    }
    seite.Neuzeichnen();
}

} // namespace

void TForm1::initLib()
{
    // The shown index is remembered before the list is rebuilt; -1 for an empty combo becomes 0.
    const int gemerkt = std::max(LibCombo->currentIndex(), 0);
    // While rebuilding, the combo's signals are blocked, so clear() and addItem() do not run
    // LibComboChange and save or load a page halfway.
    const QSignalBlocker still(LibCombo);
    LibCombo->clear();
    LibFiles.clear();
    QStringList uebersprungen;
    const QDir ordner(LibFolder);
    for (const QFileInfo& f : ordner.entryInfoList({QStringLiteral("*.lib")}, QDir::Files, QDir::Name)) {
        try {
            // Each readable file gives one entry "name\npath"; a file that throws is listed with
            // its reason instead of stopping the scan.
            LibFiles << SeitenName(f.filePath()) + QLatin1Char('\n') + f.filePath();
        } catch (const std::exception& e) {
            uebersprungen << f.filePath() + QStringLiteral(": ") + Ursache(e);
        }
    }
    // Sorting whole entries without regard to case orders by page name first; "A\n…" comes before
    // "AB\n…" because '\n' sorts below letters.
    std::stable_sort(LibFiles.begin(), LibFiles.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& eintrag : std::as_const(LibFiles))
        LibCombo->addItem(Name(eintrag));
    // All skipped files come in one message, one per line.
    if (!uebersprungen.isEmpty())
        seams().MessageBox(SprachText(QStringLiteral("Diese Bibliotheksseiten wurden übergangen:"),
                                      QStringLiteral("These library pages were skipped:"),
                                      QStringLiteral("Ces pages de bibliothèque ont été ignorées :"))
                               + QStringLiteral("\r") + uebersprungen.join(QStringLiteral("\r")),
                           QStringLiteral("Perfwright 4.0"), MB_OK | MB_ICONWARNING);
    if (LibFiles.isEmpty()) {
        // Nothing of a page that is gone may be written anywhere.
        LibSeite->AllesMarkieren(true);
        // Deleting every entry from the back leaves an empty strip; with LibFileName cleared and
        // geaendert false, LibSeiteSpeichern has nothing to write.
        while (!LibSeite->BauteilListe.empty())
            LibSeite->deleteBauteil(LibSeite->BauteilListe.back().get());
        LibSeite->SelectedBauteil = nullptr;
        LibSeite->LibFileName.clear();
        LibSeite->geaendert = false;
        LibSeite->HoeheAnpassen();
    } else {
        // The remembered index is clamped to the new list, e.g. 5 with three pages becomes 2.
        LibCombo->setCurrentIndex(std::min(gemerkt, int(LibFiles.size()) - 1));
        SeiteZeigen(*LibSeite, LibFiles[LibCombo->currentIndex()]);
    }
    // The hooks and shared streams are set again on every rebuild, whether or not a page was
    // found.
    LibSeite->OnPopupRequest = [this](TPlatine* s) { LibSeitePopupRequest(s); };
    LibSeite->AblageStream = AblageStream;
    LibSeite->TempStream = TempStream;
    LibSeite->Neuzeichnen();
}

void TForm1::LibComboChange()
{
    // By now the combo shows the new index but the strip still holds the old page, so the save
    // writes the old page to its own file before the new one loads.
    LibSeiteSpeichern();
    const int i = LibCombo->currentIndex();
    if (i >= 0 && i < LibFiles.size())
        SeiteZeigen(*LibSeite, LibFiles[i]);
    DoMenues();
}

void TForm1::LibComboDropDown()
{
    // As many rows as the window's height holds, e.g. 600 / 24 gives 25; both max calls keep a
    // zero height from dividing by zero or giving no row.
    LibCombo->setMaxVisibleItems(std::max(1, height() / std::max(1, LibCombo->height())));
}

namespace {

// The page one step before (-1) or after (1) the shown one, round the list.
void Blaettern(TForm1& f, int schritt)
{
    const int n = int(f.LibFiles.size());
    if (n == 0)
        return;
    f.LibSeiteSpeichern();
    const QSignalBlocker still(f.LibCombo);
    // The double modulo wraps both ways, as C++ keeps the sign of %: with n 4, index 0 and step
    // -1, ((-1 % 4) + 4) % 4 gives 3.
    f.LibCombo->setCurrentIndex(((f.LibCombo->currentIndex() + schritt) % n + n) % n);
    SeiteZeigen(*f.LibSeite, f.LibFiles[f.LibCombo->currentIndex()]);
    f.LibSeite->HoeheAnpassen();
}

} // namespace

void TForm1::LibUpBtnClick() { Blaettern(*this, -1); }

void TForm1::LibDownBtnClick() { Blaettern(*this, 1); }

namespace {

// A page name the list can show and no other page has; otherwise a message.
bool SeitenNameGut(const TForm1& f, const QString& name, int eigenerIndex)
{
    // A name must not be blank and must hold no control character; a '\n' would split the
    // "name\npath" entry in the wrong place.
    const bool lesbar = !name.trimmed().isEmpty()
                        && std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (!lesbar) {
        seams().MessageBox(SprachText(QStringLiteral("Dieser Name ist als Seitenname nicht möglich: \"") + name + "\"",
                                      QStringLiteral("This cannot be a page name: \"") + name + "\"",
                                      QStringLiteral("Ce nom ne peut pas nommer une page : \"") + name + "\""),
                           QStringLiteral("Perfwright 4.0"), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Names are compared exactly, case included; eigenerIndex skips the page being renamed, and -1
    // checks every page.
    for (int i = 0; i < int(f.LibFiles.size()); ++i)
        if (i != eigenerIndex && Name(f.LibFiles[i]) == name) {
            seams().MessageBox(SprachText(QStringLiteral("Eine Seite mit dem Namen \"") + name + "\" gibt es schon.",
                                          QStringLiteral("A page named \"") + name + "\" exists already.",
                                          QStringLiteral("Une page nommée \"") + name + "\" existe déjà."),
                               QStringLiteral("Perfwright 4.0"), MB_OK | MB_ICONWARNING);
            return false;
        }
    return true;
}

// The list entry of the page shown, or none.
QString AktuellerEintrag(const TForm1& f)
{
    const int i = f.LibCombo->currentIndex();
    return i >= 0 && i < f.LibFiles.size() ? f.LibFiles[i] : QString();
}

// Selects every page of that name in turn, so the last one stays.
void NameWaehlen(TForm1& f, const QString& name)
{
    // The signal is blocked so choosing a page here loads nothing; callers call LibComboChange
    // afterwards to show it.
    for (int i = 0; i < f.LibCombo->count(); ++i)
        if (f.LibCombo->itemText(i) == name) {
            const QSignalBlocker still(f.LibCombo);
            f.LibCombo->setCurrentIndex(i);
        }
}

void SeiteLeeren(TBibo& seite)
{
    seite.AllesMarkieren(true);
    seite.OnDelete();
}

// The component moved in the strip stays in sight.
void NachUmordnen(TForm1& f, int abstand)
{
    // The changed order is saved with the page later; the marked entry's top is scrolled to, with
    // abstand pixels left above it.
    TBibo& seite = *f.LibSeite;
    seite.geaendert = true;
    seite.berechneLibPositionen();
    if (auto* g = AsGruppe(seite.ZuletztMarkiertesBauteil); g && !seite.SelectedObjects.empty())
        f.LibScrollBox->verticalScrollBar()->setValue(g->LibPositionY - abstand);
    seite.Neuzeichnen();
}

} // namespace

void TForm1::neueRubrik1Click(QAction* Sender)
{
    LibSeiteSpeichern();
    // The proposed name is put on the shown page at once; cancelling undoes it by reloading that
    // page from its file, see the end of this method.
    QString name = NeueSeiteName(LibSeite->BeschreibungW);
    LibSeite->xBeschreibung = name.left(40);
    LibSeite->SetzeBordName(name);
    const QString aktuell = AktuellerEintrag(*this);
    // A new file goes into the folder of the shown page, or into LibFolder when no page is shown.
    const QString ordner = aktuell.isEmpty() ? LibFolder : QFileInfo(Datei(aktuell)).path() + QLatin1Char('/');
    QString neu;
    // Tries LIB1.Lib, LIB2.Lib and so on until a path is free, e.g. with LIB1 and LIB2 present it
    // takes LIB3.Lib; the empty start makes the first test happen.
    for (int n = 1; neu.isEmpty() || QFileInfo::exists(neu); ++n)
        neu = ordner + QStringLiteral("LIB") + QString::number(n) + QStringLiteral(".Lib");
    if (Default_Dlg) {
        TPropScrollbox* zeilen = Default_Dlg->PropScrollBox;
        zeilen->ClearProps();
        Default_Dlg->setWindowTitle(OhneKuerzel(Sender->text()));
        zeilen->AddCaptionProp(QFileInfo(aktuell.isEmpty() ? neu : Datei(aktuell)).fileName());
        zeilen->AddEditPropW(Translate(QStringLiteral("Name")), &name, 40, 180);
        LibSeite->ExtrafelderBauteil->AddExtraFields();
        // After OK and an accepted name, the strip is emptied, renamed and pointed at the new file
        // before saving; initLib then reads the new file into the list and NameWaehlen selects it.
        if (Default_Dlg->ShowModal() == 1 && SeitenNameGut(*this, name, -1)) {
            SeiteLeeren(*LibSeite);
            LibSeite->xBeschreibung = name.left(40);
            LibSeite->BeschreibungW = name;
            LibSeite->LibFileName = neu;
            LibSeiteSpeichern();
            initLib();
            NameWaehlen(*this, name);
        }
    }
    // Cancelled, the shown page comes back from its file with its name.
    LibComboChange();
}

void TForm1::Seiteumbenennen1Click(QAction* Sender)
{
    if (!Default_Dlg)
        return;
    // The name row appears only while a page is shown; the path row always does.
    Default_Dlg->HelpContext = 16000;
    const int index = LibCombo->currentIndex();
    const bool seite = index >= 0 && index < LibFiles.size();
    QString name = LibSeite->BeschreibungW;
    QString pfad = LibFolder;
    TPropScrollbox* zeilen = Default_Dlg->PropScrollBox;
    zeilen->ClearProps();
    Default_Dlg->setWindowTitle(OhneKuerzel(Sender->toolTip().isEmpty() ? Sender->text() : Sender->toolTip()));
    if (seite) {
        zeilen->AddCaptionProp(QFileInfo(Datei(LibFiles[index])).fileName());
        zeilen->AddEditPropW(Translate(QStringLiteral("Name")), &name, 40, 180);
    }
    zeilen->AddEditPropW(Translate(QStringLiteral("Pfad")), &pfad, 0, 300);
    if (seite)
        LibSeite->ExtrafelderBauteil->AddExtraFields();
    if (Default_Dlg->ShowModal() != 1)
        return;
    // A refused name ends the command with nothing changed, the folder included.
    if (seite) {
        if (!SeitenNameGut(*this, name, index))
            return;
        LibSeite->xBeschreibung = name.left(40);
        LibSeite->SetzeBordName(name);
        LibSeite->geaendert = true;
        LibSeiteSpeichern();
    }
    // The list is read again from the possibly new folder; if it has no page of that name,
    // initLib's index stays and LibComboChange shows that page.
    LibFolder = LibFolderFromSetting(pfad);
    initLib();
    NameWaehlen(*this, name);
    LibComboChange();
}

void TForm1::aktuelleRubriklschen1Click()
{
    const QString eintrag = AktuellerEintrag(*this);
    if (eintrag.isEmpty())
        return;
    // The tool windows are hidden while the question is open and shown again afterwards, whatever
    // the answer.
    ShowTools(false);
    const QString zitat = QStringLiteral("\"") + Name(eintrag) + QStringLiteral("\" \r");
    const bool ja = Ja(SprachText("Möchten Sie die Seite " + zitat + "wirklich aus der Bibliothek löschen?",
                                  "Delete page " + zitat + "from library?"),
                       SprachText(QStringLiteral("Seite löschen"), QStringLiteral("Delete page")), 0);
    if (ja) {
        if (LibFiles.size() < 2) {
            // The last page stays, emptied, so the library keeps a page.
            SeiteLeeren(*LibSeite);
            // Page and board description both take the default name.
            LibSeite->xBeschreibung = LibSeite->BeschreibungW = NeueSeiteName(LibSeite->BeschreibungW);
            LibSeiteSpeichern();
        } else if (!QFile::remove(Datei(eintrag))) {
            Dateifehler(Datei(eintrag), SprachText(QStringLiteral("Die Datei lässt sich nicht löschen."),
                                                   QStringLiteral("The file cannot be deleted."),
                                                   QStringLiteral("Le fichier ne peut pas être supprimé.")));
        } else {
            // With the path gone, a later save of what the strip still holds has no deleted file
            // to write back to.
            LibSeite->LibFileName.clear();
        }
        initLib();
    }
    ShowTools(true);
}

void TForm1::zurBibliothekhinzufgen1Click()
{
    if (Platine->CursorIsClipped)
        return;
    // BauteilDefinieren may group the selection first; its dialog data stay in TempGruppe, which
    // is copied onto the new entry below.
    if (BauteilDefinieren()) {
        Platine->OnKopieren(*TempStream);
        LibSeite->OnPaste(*TempStream);
        // The pasted component is taken to be the last entry of the strip's list.
        if (auto* g = LibSeite->BauteilListe.empty() ? nullptr : AsGruppe(LibSeite->BauteilListe.back().get())) {
            const bool loetSeite = Platine->Ansicht->SichtIstAufLoetseite();
            g->CopyDataFrom(*TempGruppe);
            g->fistAufLoetSeite = loetSeite;
            g->istBauteil = true;
            // The library keeps every component as seen from the component side.
            if (loetSeite) {
                g->AufAndereSeiteSetzen();
                g->Spiegeln(g->findeRotationsPunkt(), false);
            }
        }
        LibSeite->HoeheAnpassen();
    }
    Platine->UpdateSizer();
}

void TForm1::EigenschaftenClick()
{
    TGruppe* g = LibSeite->SelectedBauteil;
    // With no entry selected, the command edits the page instead.
    if (!g) {
        Seiteumbenennen1Click(Element(Elem::Seiteumbenennen1));
        return;
    }
    if (!g->DoEigenschaftenDlg())
        return;
    // Accepted component data are written to the page file at once.
    LibSeite->geaendert = true;
    LibSeiteSpeichern();
    LibSeite->HoeheAnpassen();
    UpdateObjektListe();
}

void TForm1::Nachvornesetzen2Click()
{
    LibSeite->btSendToBack(LibSeite->BauteilListe);
    // abstand 0 scrolls the moved entry to the top of the strip; the one-step moves below leave
    // 100 above it.
    NachUmordnen(*this, 0);
}

void TForm1::Nachhintensetzen2Click()
{
    LibSeite->btBringToFront(LibSeite->BauteilListe);
    NachUmordnen(*this, 0);
}

void TForm1::Hhersetzen1Click()
{
    LibSeite->btUpDown(true);
    NachUmordnen(*this, 100);
}

void TForm1::Tiefersetzen1Click()
{
    LibSeite->btUpDown(false);
    NachUmordnen(*this, 100);
}

void TForm1::LibMenuPopup()
{
    // The strip's pop-up offers ordering only for a selected entry.
    const bool gewaehlt = LibSeite->SelectedBauteil != nullptr;
    for (TElement<QAction> e :
         {Elem::Nachvornesetzen2, Elem::Nachhintensetzen2, Elem::Hhersetzen1, Elem::Tiefersetzen1, Elem::MenuItem5})
        Element(e)->setEnabled(gewaehlt);
}

void TForm1::Bibliothek1Click()
{
    // The viewer and the layout editor show no page.
    const bool gewaehlt = LibSeite && !LibSeite->SelectedObjects.empty();
    for (TElement<QAction> e : {Elem::Bauteilreihenfolge1, Elem::Bauteilnachobensetzen1, Elem::Bauteilnachuntensetzen1,
                                Elem::Bauteileinsnachobensetzen1, Elem::Bauteileinsnachuntensetzen1,
                                Elem::Bauteillschen1})
        Element(e)->setEnabled(gewaehlt);
}

void TForm1::BibEintragLoeschen()
{
    auto* g = AsGruppe(LibSeite->ZuletztMarkiertesBauteil);
    // Nothing happens while L_Edit has focus or when no group is marked.
    if (L_Edit->hasFocus() || !g)
        return;
    const QString beschreibung = g->BeschreibungW;
    const QString zitat = QStringLiteral("\"") + beschreibung + QStringLiteral("\" \r");
    QString text, caption;
    // LanguageIndex 0 gets German texts; every other language gets English.
    if (LanguageIndex == 0) {
        text = beschreibung.isEmpty() ? QStringLiteral("Möchten Sie das markierte Bauteil wirklich aus der Bibliothek löschen?")
                                      : "Möchten Sie das Bauteil " + zitat + "wirklich aus der Bibliothek löschen?";
        caption = QStringLiteral("Bauteil löschen");
    } else {
        text = beschreibung.isEmpty() ? QStringLiteral("Delete component from library?")
                                      : "Delete component " + zitat + "from the library?";
        caption = QStringLiteral("Delete component");
    }
    ShowTools(false);
    // MB_DEFBUTTON2 makes "No" the default answer.
    const bool ja = Ja(text, caption, MB_DEFBUTTON2);
    ShowTools(true);
    if (!ja)
        return;
    LibSeite->OnDelete();
    // After deleting, the strip is shown again from its top.
    LibScrollBox->verticalScrollBar()->setValue(0);
    LibSeite->Neuzeichnen();
}

// ---- Clipboard -----------------------------------------------------------------------------

void TForm1::Kopieren1Click()
{
    // Clipboard commands work only in the standard edit mode.
    if (Platine->EditMode() != emStandard)
        return;
    Platine->OnKopieren(*AblageStream);
}

void TForm1::Ausschneiden1Click()
{
    if (Platine->EditMode() != emStandard)
        return;
    // Cutting is copying into AblageStream, then deleting the selection.
    Platine->OnKopieren(*AblageStream);
    Platine->OnDelete();
    UpdateObjektListe();
}

void TForm1::Einfgen1Click()
{
    // An empty clipboard holds no block to read.
    if (Platine->EditMode() != emStandard || !AblageGefuellt)
        return;
    Platine->OnPaste(*AblageStream);
    // The pasted objects are on the board while they follow the mouse.
    UpdateObjektListe();
}

void TForm1::Duplizieren1Click()
{
    if (Platine->EditMode() != emStandard || Platine->SelectedObjects.empty())
        return;
    // Duplicating goes through AblageStream, the same stream Kopieren1Click fills, and pastes it
    // back at once.
    Platine->OnKopieren(*AblageStream);
    Platine->OnPaste(*AblageStream);
    UpdateObjektListe();
}
