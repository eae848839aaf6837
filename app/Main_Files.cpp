// Project commands: the save question, new, open, save, save as, the
// backup copies and the autosave timer.
#include "app/Main.h"

#include "app/Main_Projekt.h"
#include "board/DLG_Board_Vorschau.h"
#include "board/Dlg_Laden.h"
#include "board/PlatineScrollbox.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Filer.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QTabBar>

namespace {

// The folder of a file name, with its separator; empty for a bare name.
QString OrdnerVon(const QString& name)
{
    // Only a forward slash counts as a separator: "Boards/x.PW4" gives "Boards/", while a name
    // written with backslashes gives an empty folder.
    const int schnitt = name.lastIndexOf(QLatin1Char('/'));
    return schnitt < 0 ? QString() : name.left(schnitt + 1);
}

// An empty name counts as a missing folder before the file system is asked.
bool OrdnerExistiert(const QString& ordner) { return !ordner.isEmpty() && QFileInfo(ordner).isDir(); }

// Removes every "&" and "..." of a menu caption.
QString OhneZierrat(QString caption)
{
    // The ampersands go first, then the dots, so "&Automatic backup..." becomes "Automatic
    // backup".
    return caption.remove(QLatin1Char('&')).remove(QStringLiteral("..."));
}

// The name a project without a name makes its backups under.
QString UnbenanntesProjekt() { return PersonalDocumentsFolder + QStringLiteral("Boards/NewProject.RST"); }

// name with its extension (everything after the last point of the file
// name) replaced by extension.
QString MitEndung(QString name, const QString& extension)
{
    const int punkt = name.lastIndexOf(QLatin1Char('.'));
    // A point counts only after the last slash. "x.PW4" with "BAK" gives "x.BAK", while "a.b/c"
    // keeps its point and gives "a.b/c.BAK". With no point, -1 > -1 is false and the extension is
    // simply appended.
    if (punkt > name.lastIndexOf(QLatin1Char('/')))
        name.truncate(punkt);
    return name + QStringLiteral(".") + extension;
}

// While it lives, every file dialog that opens reports the file the user
// highlights, so the preview can follow the selection.
class TAuswahlVerfolger : public QObject {
public:
    explicit TAuswahlVerfolger(std::function<void(const QString&)> handler) : Handler(std::move(handler))
    {
        // The filter sits on the whole application because the dialog is made inside seams() and
        // is not reachable from here. The users keep this object as a local around the blocking
        // dialog call, so the tracking ends when that call returns.
        qApp->installEventFilter(this);
    }
    ~TAuswahlVerfolger() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Each connection has this object as its context, so it is dropped when the tracker is
        // destroyed, even if the dialog lives on.
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                connect(dialog, &QFileDialog::currentChanged, this, [this, dialog](const QString& name) {
                    // The handler gets every highlighted name, even when the preview is hidden.
                    // Only the placement below waits for a visible preview.
                    Handler(name);
                    if (!BoardVorschau || !BoardVorschau->isVisible())
                        return;
                    // The preview belongs to the dialog, in front of it whichever
                    // window opened it (the layout editor covers the main
                    // window), and goes beside it, never over its file list.
                    if (QWindow* vorschau = BoardVorschau->windowHandle())
                        vorschau->setTransientParent(dialog->windowHandle());
                    BoardVorschau->raise();
                    BoardVorschau->Neben(*dialog);
                });
        // The event is never consumed; the dialog shows as usual.
        return false;
    }

private:
    std::function<void(const QString&)> Handler;
};

}  // namespace

// This returns a reference to the member itself. Callers clear it or write it back through this
// reference, in the main program to ProjectFileName and otherwise to LayoutFileName.
QString& TForm1::OffenerName() const { return BisteHauptProgramm() ? ProjectFileName : LayoutFileName; }

QString TForm1::Fragetitel() const
{
    return BisteHauptProgramm() ? QStringLiteral("Perfwright 4.0") : QStringLiteral("Board Layout");
}

void TForm1::ZeigeBrettflaeche(bool zeigen)
{
    PlatineScrollbox->setVisible(zeigen);
    // The rulers appear only while the board area does and the Lineale option is checked.
    const bool lineale = zeigen && Lineale->isChecked();
    HScale->setVisible(lineale);
    VScale->setVisible(lineale);
}

void TForm1::EntfernePlatinen()
{
    // Platine is cleared before the boards are deleted, so it never points at a freed board.
    Platine = nullptr;
    while (!PlatinenListe.empty()) {
        delete PlatinenListe.back();
        PlatinenListe.pop_back();
    }
    // Tab signals are blocked so that removing tabs does not run tab-change handling against the
    // emptied list.
    const QSignalBlocker still(Tabset);
    while (Tabset->count() > 0)
        Tabset->removeTab(Tabset->count() - 1);
}

// This returns true when the project may go: nothing changed, the answer was No, or the save
// succeeded. It returns false on Cancel, when no name was chosen or when the write failed. It
// saves only and removes no boards.
bool TForm1::ProjektSchliessen()
{
    ShowTools(false);
    const QString frage =
        SprachText(QStringLiteral("Möchten Sie die Änderungen speichern?"), QStringLiteral("Save changes?"))
        + QStringLiteral("\r") + OffenerName();
    const bool geaendert = std::any_of(PlatinenListe.begin(), PlatinenListe.end(), [](TPlatine* b) { return b->geaendert; });
    bool ergebnis = true;
    if (geaendert) {
        // One question covers all boards, asked if any of them is changed.
        const int antwort = seams().MessageBox(frage, Fragetitel(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (antwort == IDCANCEL) {
            ergebnis = false;
        } else if (antwort == IDYES) {
            QString name = OffenerName();
            const bool neuerName = name.isEmpty();
            if (neuerName) {
                FileDialogRequest anfrage = SaveDialog1Anfrage();
                name = seams().SaveFileName(anfrage);
            }
            // A project that did not reach the disk keeps the window open.
            ergebnis = !name.isEmpty() && DateiSpeichern(name);
            // History and library updates belong to the main program only. A name enters the
            // history only when it was chosen here.
            if (ergebnis && BisteHauptProgramm()) {
                if (neuerName)
                    AddHistory(name);
                LibSeiteSpeichern();
                initLib();
            }
        }
    }
    ShowTools(true);
    return ergebnis;
}

void TForm1::LeeresProjektErzeugen()
{
    OffenerName().clear();
    EntfernePlatinen();
    // The project starts again with exactly one fresh board.
    ErzeugePlatine();
    TabSetMouseUp();
}

void TForm1::DateiNeuBtnClick()
{
    // These steps short-circuit. If the layout choice is cancelled, the old project stays open,
    // even when its changes were just saved.
    if (Platine->CursorIsClipped || !ProjektSchliessen() || !LayoutWaehlen())
        return;
    NeuesProjektAusLayout(GewaehltesLayout);
}

void TForm1::NeuesProjektAusLayout(const QString& FileName)
{
    LeeresProjektErzeugen();
    LayoutLaden(FileName);
    // Marking the board changed makes a later close ask first. Clearing the name sends the next
    // Save to Save As, so the layout file is not overwritten.
    Platine->geaendert = true;
    Platine->ZoomAll();
    OffenerName().clear();
    setzeTitelzeile();
}

bool TForm1::StartlayoutOeffnen(const QString& FileName)
{
    NeuesProjektAusLayout(FileName);
    // This always reports success. Load errors are reported inside LayoutLaden.
    return true;
}

bool TForm1::LayoutWaehlen()
{
    ShowTools(false);
    FileDialogRequest anfrage;
    anfrage.Title = QStringLiteral("Board Layouts");
    anfrage.InitialDir = SharedDocumentsFolder + QStringLiteral("Board Layouts");
    anfrage.FileName = QStringLiteral("*.PWB");
    anfrage.Filter = LayoutDialogFilter;
    const TAuswahlVerfolger vorschau([](const QString& name) {
        if (BoardVorschau)
            BoardVorschau->Zeige(name, true);
    });
    const QStringList gewaehlt = seams().OpenFileNames(anfrage, false);
    if (!gewaehlt.isEmpty()) {
        GewaehltesLayout = gewaehlt.first();
        // Choosing a layout already marks the board changed, before anything is loaded.
        Platine->geaendert = true;
    }
    if (BoardVorschau)
        BoardVorschau->hide();
    ShowTools(true);
    return !gewaehlt.isEmpty();
}

void TForm1::LayoutLaden(const QString& FileName)
{
    ZeigeBrettflaeche(false);
    // The layout is read into the board's aBoard layer. Without that layer the file is still
    // opened, but nothing is read and no sizes are copied.
    TPlatine* layout = Platine->aBoard.get();
    try {
        const auto stream = DateiLesen(FileName);
        TReader reader(*stream);
        if (Laden_Dlg)
            Laden_Dlg->show();
        if (layout) {
            layout->ReadFromStream(reader, true);
            // The board name is the bare file name, cut to its first 35 characters.
            layout->SetzeBordName(QFileInfo(FileName).fileName().left(35));
        }
    } catch (const EVersionsKonflikt& e) {
        TPlatine::VersionsKonflikt(e.Version, FileName);
        // Closing is only queued by BeendenMitCode, so the steps below still run.
        BeendenMitCode(18);
    } catch (const std::exception& e) {
        // What was read stays in the layer; the board area comes back.
        if (Laden_Dlg)
            Laden_Dlg->hide();
        Dateifehler(FileName, Ursache(e));
    }
    if (Laden_Dlg)
        Laden_Dlg->hide();
    // These sizes and origins are copied even after a failed read, from whatever the layer holds.
    if (layout) {
        Platine->Breite = layout->Breite;
        Platine->Hoehe = layout->Hoehe;
        Platine->RasterOffset = layout->RasterOffset;
        Platine->LochUrsprung = layout->LochUrsprung;
        Platine->MMUrsprung = layout->MMUrsprung;
    }
    ZeigeBrettflaeche(true);
    TabSetChange();
}

void TForm1::ffnen2Click()
{
    if (Platine->CursorIsClipped || !ProjektSchliessen())
        return;
    const QStringList gewaehlt = OpenDialog1Execute();
    if (!gewaehlt.isEmpty()) {
        const QString datei = gewaehlt.first();
        ProjectFileName.clear();
        setzeTitelzeile();
        LeeresProjektErzeugen();
        DateiLaden(datei);
        // A loaded backup gets its project name back by swapping the last three characters:
        // "x.BAK" becomes "x.PW4". Saving then writes the project, not the backup. The check is
        // case-sensitive. The history still records the chosen ".BAK" name.
        if (ProjectFileName.endsWith(QStringLiteral("BAK"))) {
            ProjectFileName = ProjectFileName.left(ProjectFileName.size() - 3) + QStringLiteral("PW4");
            ProjektTexteFuellen();
        }
        AddHistory(datei);
    }
    if (BoardVorschau)
        BoardVorschau->hide();
    setzeTitelzeile();
    Platine->ZoomAll();
}

void TForm1::Speichern1Click()
{
    // While ZiehenFlag reports true, nothing is saved.
    if (Platine->ZiehenFlag())
        return;
    // Unlike Save As, this path uses ProjectFileName and adds history without checking
    // BisteHauptProgramm.
    if (ProjectFileName.isEmpty()) {
        Speichernals1Click();
        return;
    }
    if (DateiSpeichern(ProjectFileName)) {
        AddHistory(ProjectFileName);
        LibSeiteSpeichern();
        initLib();
    }
}

FileDialogRequest TForm1::SaveDialog1Anfrage()
{
    FileDialogRequest anfrage;
    anfrage.FileName = OffenerName();
    anfrage.InitialDir = getBestFilepath();
    anfrage.Filter = SaveDialog1Filter;
    anfrage.DefaultExt = BisteHauptProgramm() ? QStringLiteral("PW4") : QStringLiteral("PWB");
    // The main program proposes PW4 and the layout editor PWB.
    anfrage.OnlyDefaultExt = true;
    return anfrage;
}

void TForm1::Speichernals1Click()
{
    FileDialogRequest anfrage = SaveDialog1Anfrage();
    const QString name = seams().SaveFileName(anfrage);
    if (name.isEmpty())
        return;
    // A failed save or the layout editor skips history and library, but the title is still
    // refreshed.
    if (DateiSpeichern(name) && BisteHauptProgramm()) {
        AddHistory(name);
        LibSeiteSpeichern();
        initLib();
    }
    setzeTitelzeile();
}

QString TForm1::getBestFilepath() const
{
    // The layout editor uses the layout's folder, or the shared "Board Layouts/". The main program
    // starts from the shared Boards folder. The personal Boards folder replaces it when that
    // exists, and the project's folder replaces both when that exists.
    if (!BisteHauptProgramm())
        return LayoutFileName.isEmpty() ? SharedDocumentsFolder + QStringLiteral("Board Layouts/") : OrdnerVon(LayoutFileName);
    QString ordner = SharedDocumentsFolder + QStringLiteral("Boards/");
    if (OrdnerExistiert(PersonalDocumentsFolder + QStringLiteral("Boards/")))
        ordner = PersonalDocumentsFolder + QStringLiteral("Boards/");
    if (!ProjectFileName.isEmpty() && OrdnerExistiert(OrdnerVon(ProjectFileName)))
        ordner = OrdnerVon(ProjectFileName);
    return ordner;
}

QStringList TForm1::OpenDialog1Execute()
{
    FileDialogRequest anfrage;
    anfrage.InitialDir = getBestFilepath();
    anfrage.Filter = OpenDialog1Filter;
    anfrage.DefaultExt = QStringLiteral("PW4");
    if (!BisteHauptProgramm()) {
        anfrage.Title = QStringLiteral("Board Layouts");
        anfrage.FileName = QStringLiteral("*.PWB");
        anfrage.DefaultExt = QStringLiteral("PWB");
    }
    const TAuswahlVerfolger vorschau([this](const QString& name) { OpenDialog1SelectionChange(name); });
    return seams().OpenFileNames(anfrage, false);
}

void TForm1::OpenDialog1SelectionChange(const QString& FileName)
{
    // Only an existing regular file is shown, so highlighting a folder changes nothing. The second
    // argument is true only in the layout editor.
    if (!BoardVorschau || !QFileInfo(FileName).isFile())
        return;
    BoardVorschau->Zeige(FileName, !BisteHauptProgramm());
}

// The copy lies beside the open file, with its extension replaced. With "BAK", "C:/p/board.PW4"
// gives "C:/p/board.BAK". Without a name, OrdnerVon("") is empty and the full path of NewProject
// gives ".../Boards/NewProject.BAK". Clearing the flag first ends the request set by the backup
// timer.
void TForm1::SicherungSpeichern(const QString& Extension, size_t ersteBrett, const TGeleseneDatei* inhalt)
{
    AutoBackupRequested = false;
    QString& offen = OffenerName();
    const QString gemerkt = offen;
    const QString alterName = Platine->BeschreibungW;
    QString name = QFileInfo(gemerkt).fileName();
    if (name.isEmpty()) {
        // Nothing else makes this folder on a fresh system.
        QDir().mkpath(PersonalDocumentsFolder + QStringLiteral("Boards"));
        name = UnbenanntesProjekt();
    }
    DateiSpeichern(OrdnerVon(gemerkt) + MitEndung(name, Extension), ersteBrett, inhalt, Extension);
    // The open name, the board's Projekt and, in the layout editor, its description are set back
    // to what they were before the write. So the copy's name never becomes the project's.
    offen = gemerkt;
    Platine->Projekt = gemerkt;
    if (!BisteHauptProgramm())
        Platine->BeschreibungW = alterName;
    setzeTitelzeile();
}

void TForm1::ProjektTexteFuellen()
{
    for (TPlatine* p : PlatinenListe)
        p->TextVariablenFuellen();
}

void TForm1::BackupTimerTimer()
{
    if (!WillsteBackup)
        return;
    // The counter climbs once per tick until it reaches the interval. From 0 with an interval of
    // 5, ticks one to five raise it to 5, and the sixth requests a copy.
    if (BackupMinuteCount < BackupIntervall) {
        ++BackupMinuteCount;
        return;
    }
    BackupMinuteCount = 0;
    // Only the request is raised here. SicherungSpeichern clears it when the copy is written.
    AutoBackupRequested = true;
    LibSeiteSpeichern();
}

void TForm1::AutomatischesBackup1Click()
{
    if (Platine->CursorIsClipped || !Default_Dlg)
        return;
    Default_Dlg->PropScrollBox->ClearProps();
    Default_Dlg->HelpContext = 9000;
    Default_Dlg->setWindowTitle(OhneZierrat(AutomatischesBackup1->text()));
    Default_Dlg->PropScrollBox->AddCheckProp(Translate(QStringLiteral("Aktivieren")), &WillsteBackup);
    // The dialog edits WillsteBackup and BackupIntervall directly through these pointers. The
    // interval is held between 1 and 60 minutes.
    Default_Dlg->PropScrollBox->AddSpinProp(Translate(QStringLiteral("Intervall")) + QStringLiteral(" [min]"), &BackupIntervall, 1, 60, 60);
    Default_Dlg->ShowModal();
}

// ---- Loading and writing the project file ----------------------------------------

namespace {

// What the project file needs of this window.
TProjektFenster FensterVon(TForm1& form)
{
    // Every lambda captures the window by reference and reads its state when called, not when
    // built. PlatinenListe returns the list as it then is, and ErzeugePlatine returns the board it
    // just made. The result must not outlive the window.
    TProjektFenster f;
    f.BisteHauptProgramm = form.BisteHauptProgramm();
    f.PlatinenListe = [&form] { return form.PlatinenListe; };
    f.Platine = [&form] { return form.Platine; };
    f.ErzeugePlatine = [&form] {
        form.ErzeugePlatine();
        return form.Platine;
    };
    f.setzeTitelzeile = [&form] { form.setzeTitelzeile(); };
    f.ArbeitsflaecheZeigen = [&form](bool sichtbar) { form.ZeigeBrettflaeche(sichtbar); };
    f.TabTextSetzen = [&form](TPlatine* board) { form.SetzeTabText(board); };
    f.setzeAnmerkungenTitel = [&form](TPlatine* board) { form.setzeAnmerkungenTitel(board); };
    f.SicherungSpeichern = [&form](const QString& ext, const TGeleseneDatei* inhalt) {
        form.SicherungSpeichern(ext, 0, inhalt);
    };
    f.UpdateObjektListe = [&form] { form.UpdateObjektListe(); };
    f.TabSetChange = [&form] { form.TabSetChange(); };
    f.Beenden = [&form](int exitCode) { form.BeendenMitCode(exitCode); };
    return f;
}

}  // namespace

void TForm1::DateiLaden(const QString& FileName, size_t ersteNeue)
{
    TProjektFenster fenster = FensterVon(*this);
    // After an append load, backups made during the load hold only the boards from ersteNeue on.
    if (ersteNeue > 0)
        fenster.SicherungSpeichern = [this, ersteNeue](const QString& ext, const TGeleseneDatei* inhalt) {
            SicherungSpeichern(ext, ersteNeue, inhalt);
        };
    // The previous value comes back afterwards, so a nested load leaves the flag as the outer load
    // expects.
    const bool vorher = std::exchange(LaedtProjekt, true);
    ::DateiLaden(fenster, FileName);
    LaedtProjekt = vorher;
}

void TForm1::BeendenMitCode(int exitCode)
{
    // Runs once the loop turns: the load that asked for it has ended, and a
    // load at start-up has a loop to end. One question for any number of
    // asks before then.
    if (std::exchange(BeendenCode, exitCode) != 0)
        return;
    // If the window refuses to close, the code goes back to 0, so a later request can queue again.
    QTimer::singleShot(0, this, [this] {
        if (!close())
            BeendenCode = 0;
    });
}

bool TForm1::DateiSpeichern(const QString& FileName, size_t ersteBrett, const TGeleseneDatei* inhalt,
                            const QString& sicherung)
{
    TProjektFenster fenster = FensterVon(*this);
    fenster.Kopie = !sicherung.isEmpty();
    // The project opens and works whether or not its "OLD" copy could be written.
    fenster.OhneMeldung = sicherung == QLatin1String("OLD");
    if (ersteBrett > 0)
        fenster.PlatinenListe = [this, ersteBrett] {
            // The start index is clamped to the list size. With 4 boards and ersteBrett 2, boards
            // 2 and 3 are written; with 3 boards and 5, none are.
            return std::vector<TPlatine*>(PlatinenListe.begin() + std::ptrdiff_t(std::min(ersteBrett, PlatinenListe.size())),
                                          PlatinenListe.end());
        };
    // This is decided before the write, because a successful save can give the project a name.
    const bool ohneNamen = BisteHauptProgramm() && ProjectFileName.isEmpty();
    if (ohneNamen && sicherung == QLatin1String("BAK"))
        fenster.Geschrieben = &EigeneSicherung;
    if (!::DateiSpeichern(fenster, FileName, inhalt))
        return false;
    // The autosave copy of the project without a name has served its turn,
    // when it is this session's: a copy another session left (the only one
    // of work lost in a crash) stays.
    if (ohneNamen && sicherung.isEmpty()) {
        const QString kopie = MitEndung(UnbenanntesProjekt(), QStringLiteral("BAK"));
        // The copy is removed only while the file still holds exactly what this session wrote. The
        // record is cleared either way.
        if (!EigeneSicherung.isEmpty() && FileHolds(kopie, EigeneSicherung))
            QFile::remove(kopie);
        EigeneSicherung.clear();
    }
    return true;
}
