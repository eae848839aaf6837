// The window's settings file and the recently-used file list.
#include "app/Main.h"
#include "app/Main_Projekt.h"

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "objects/Bauteil.h"
#include "platform/IniFile.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

namespace {

// Perfwright is the section of most settings; MRU is both the section of the recent-file list and
// the prefix of its keys, so entry 0 is stored as MRU/MRU0 and entry 1 as MRU/MRU1.
const QString Perfwright = QStringLiteral("Perfwright");
const QString MRU = QStringLiteral("MRU");
// Entries beyond this fall off the list.
constexpr int MRUMaximum = 30;
// Entries read back at start, newest last.
constexpr int MRUGelesen = 4;

}  // namespace

// Sets the write-error handler first, so every later write of this ini file, here, in
// SchreibeEinstellungen or in the history, reports a failure through Dateifehler.
void TForm1::LeseEinstellungen()
{
    TIniFile& ini = *PWrightIniFile;
    // Settings are written at many moments; a failure says so like any file.
    ini.OnWriteError = Dateifehler;
    ExportDir = ini.ReadString(Perfwright, QStringLiteral("ExportDir"), PersonalDocumentsFolder + QStringLiteral("Exports/"));
    // Starts false on every start; the Anmerkungen value that SchreibeEinstellungen stores is not
    // read back here.
    WillsteAnmerkungen = false;
    // The layout editor's file never holds these; it keeps the main window's.
    if (BisteHauptProgramm()) {
        XRayPen = TColor(ini.ReadInteger(Perfwright, QStringLiteral("XRayPen"), 0xB9B9B9));
        XRayBrush = TColor(ini.ReadInteger(Perfwright, QStringLiteral("XRayBrush"), 0xD0D0D0));
        XRayPenBW = TColor(ini.ReadInteger(Perfwright, QStringLiteral("XRayPenBW"), 0xB9B9B9));
        XRayBrushBW = TColor(ini.ReadInteger(Perfwright, QStringLiteral("XRayBrushBW"), 0xD0D0D0));
        // The range of the undo-depth dialog; 0 or less would keep no
        // snapshot or let them grow without end.
        UndoDepth = std::clamp(ini.ReadInteger(Perfwright, QStringLiteral("UndoAnz"), 10), 1, 50);
        LibFolder = LibFolderFromSetting(ini.ReadString(Perfwright, QStringLiteral("LibDir"), DefaultLibFolder));
        const int32_t schema = ini.ReadInteger(Perfwright, QStringLiteral("ColorScheme"), 0);
        // A scheme outside 0 to 3 falls back to 0: a stored 7 loads scheme 0.
        LoadColorScheme(schema >= 0 && schema <= 3 ? schema : 0);
    }
}

// The layout editor writes nothing. Editfile is written only while the project has a name, so an
// unnamed project leaves the last named one as the file LetztesProjektOeffnen opens at the next
// start.
void TForm1::SchreibeEinstellungen()
{
    if (!BisteHauptProgramm())
        return;
    TIniFile& ini = *PWrightIniFile;
    // isVisibleTo asks about the ruler relative to this window, so it counts as shown even while
    // the window itself is hidden at close.
    ini.WriteInteger(QStringLiteral("Lineale"), QStringLiteral("visible"), HScale->isVisibleTo(this) ? 1 : 0);
    if (!ProjectFileName.isEmpty())
        ini.WriteString(Perfwright, QStringLiteral("Editfile"), ProjectFileName);
    if (!LayoutFileName.isEmpty())
        ini.WriteString(Perfwright, QStringLiteral("LayoutEditfile"), LayoutFileName);
    ini.WriteInteger(Perfwright, QStringLiteral("XRayPen"), int32_t(XRayPen));
    ini.WriteInteger(Perfwright, QStringLiteral("XRayBrush"), int32_t(XRayBrush));
    ini.WriteInteger(Perfwright, QStringLiteral("XRayPenBW"), int32_t(XRayPenBW));
    ini.WriteInteger(Perfwright, QStringLiteral("XRayBrushBW"), int32_t(XRayBrushBW));
    ini.WriteInteger(Perfwright, QStringLiteral("UndoAnz"), UndoDepth);
    ini.WriteInteger(Perfwright, QStringLiteral("Anmerkungen"), WillsteAnmerkungen ? 1 : 0);
    ini.WriteInteger(Perfwright, QStringLiteral("LastLib"), LibCombo->currentIndex());
    ini.WriteString(Perfwright, QStringLiteral("ExportDir"), ExportDir);
    ini.WriteString(Perfwright, QStringLiteral("LibDir"), LibFolder);
    ini.WriteInteger(Perfwright, QStringLiteral("ColorScheme"), ColorSchemeNr);
    ini.WriteInteger(QStringLiteral("Backup"), QStringLiteral("Aktiv"), WillsteBackup ? 1 : 0);
    ini.WriteInteger(QStringLiteral("Backup"), QStringLiteral("Intervall"), BackupIntervall);
    const QString fenster = QStringLiteral("HAUPTFENSTER");
    const bool maximiert = isMaximized();
    ini.WriteBool(fenster, QStringLiteral("MAX"), maximiert);
    // A maximized or minimized window keeps the stored X, Y, W and H of its last normal geometry,
    // which FensterlageLaden restores before maximizing.
    if (!maximiert && !isMinimized()) {
        const QRect g = geometry();
        ini.WriteInteger(fenster, QStringLiteral("X"), g.x());
        ini.WriteInteger(fenster, QStringLiteral("Y"), g.y());
        ini.WriteInteger(fenster, QStringLiteral("W"), g.width());
        ini.WriteInteger(fenster, QStringLiteral("H"), g.height());
    }
}

// ---- Recently-used files -------------------------------------------------------
// Names keep their case: on this system two names differing in case are two files.

void TForm1::GetHistory()
{
    // Reads MRU3 down to MRU0, each prepended, so the list keeps the saved order: MRU0=a, MRU1=b
    // gives [a, b]. Missing keys are skipped, and entries past MRUGelesen in a longer saved list
    // are not read.
    for (int n = MRUGelesen - 1; n >= 0; --n) {
        const QString key = MRU + QString::number(n);
        if (PWrightIniFile->ValueExists(MRU, key)) {
            MRUList.prepend(PWrightIniFile->ReadString(MRU, key, QString()));
            while (MRUList.size() > MRUMaximum)
                MRUList.removeLast();
        }
    }
}

void TForm1::SaveHistory()
{
    // Erasing first drops the keys of a longer earlier list; the entries are then renumbered from
    // MRU0 in list order.
    PWrightIniFile->EraseSection(MRU);
    for (int i = 0; i < MRUList.size(); ++i)
        PWrightIniFile->WriteString(MRU, MRU + QString::number(i), MRUList.at(i));
}

void TForm1::AddHistory(const QString& FileName)
{
    // The layout editor keeps no history. A name already listed returns unchanged, neither added
    // again nor moved to the front; the match is case-sensitive.
    if (!BisteHauptProgramm() || MRUList.contains(FileName))
        return;
    MRUList.prepend(FileName);
    while (MRUList.size() > MRUMaximum)
        MRUList.removeLast();
    SaveHistory();
}

void TForm1::Datei1Click()
{
    // Drops names that are no longer files; i advances only when an entry stays, because removeAt
    // shifts the next one into place. The shortened list is saved only by a later SaveHistory.
    for (int i = 0; i < MRUList.size();) {
        if (QFileInfo(MRUList.at(i)).isFile())
            ++i;
        else
            MRUList.removeAt(i);
    }
    // The entries stand above the exit item.
    for (QAction* item : Datei1->actions())
        if (item->property("MRU").isValid()) {
            // Old entries are found by their MRU property, so each opening of the menu rebuilds
            // them without duplicates.
            Datei1->removeAction(item);
            item->deleteLater();
        }
    for (const QString& name : std::as_const(MRUList)) {
        // An "&" in a path is part of the name, not a mnemonic.
        auto* item = new QAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")), Datei1);
        item->setProperty("MRU", name);
        connect(item, &QAction::triggered, this, [this, name] { MRUListClick(name); });
        Datei1->insertAction(Beenden1, item);
    }
    DoMenues();
}

void TForm1::MRUListClick(const QString& aValue)
{
    // A name that is no longer a file, or a close of the current project that ProjektSchliessen
    // refuses, leaves everything as it is.
    if (!QFileInfo(aValue).isFile() || !ProjektSchliessen())
        return;
    LeeresProjektErzeugen();
    DateiLaden(aValue);
    // An opened backup gets the project extension in place of its own, so saving goes to a new
    // file rather than over the backup; the test ignores case, so x.bak becomes x.PW4.
    if (ProjectFileName.right(3).compare(QStringLiteral("BAK"), Qt::CaseInsensitive) == 0) {
        ProjectFileName = ProjectFileName.left(ProjectFileName.size() - 3) + QStringLiteral("PW4");
        ProjektTexteFuellen();
    }
    setzeTitelzeile();
    Platine->ZoomAll();
}
