#include "app/Main_Projekt.h"

#include "board/Board.h"
#include "board/Dlg_Laden.h"
#include "board/platine.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Filer.h"
#include "objects/TextLabel.h"
#include "platform/Exceptions.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <chrono>
#include <future>
#include <new>
#include <optional>

namespace {

template <typename F, typename... Args>
void Rufe(const F& f, Args&&... args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

// A board read aside takes its place in the window: the board's content,
// then what the window shows of it.
void Uebernehmen(TProjektFenster& fenster, TPlatine& ziel, TPlatine& gelesen, const QString* projekt)
{
    ziel.InhaltTauschen(gelesen);
    ziel.NachDemUebernehmen();
    if (projekt)
        ziel.Projekt = *projekt;
    Rufe(fenster.TabTextSetzen, &ziel);
    Rufe(fenster.setzeAnmerkungenTitel, &ziel);
    // The whole view is drawn anew below: no object needs its own redraw.
    ziel.AllesMarkieren(false, false);
    ziel.ZoomAll();
    ziel.Neuzeichnen();
}

// Text widths differ from machine to machine: each label is fitted anew
// from the width the file stored. True when every label measures here as
// the file stored it, so that none changed.
bool TexteNeuVermessen(const std::vector<TPlatine*>& boards)
{
    bool wieGespeichert = true;
    for (TPlatine* p : boards) {
        std::vector<TBauteil*> labels;
        p->GetBtListe(labels, btText);
        p->TextVariablenFuellen(nullptr);
        for (TBauteil* b : labels)
            if (auto* label = dynamic_cast<TTextLabel*>(b)) {
                label->AltWidth = label->StreamTextWidth;
                TCanvas& canvas = MeasureCanvas();
                canvas.Font = label->TextFont;
                label->RecalcWidth(&canvas);
                wieGespeichert = wieGespeichert && label->GemesseneBreite() == label->StreamTextWidth;
            }
    }
    return wieGespeichert;
}

// The copy of an opened project being written beside the window's work.
// Only the window's thread starts, waits for and ends it.
struct TLaufendeKopie {
    QString Name;
    bool Melden = true;
    std::future<QString> Ursache;
};
std::optional<TLaufendeKopie> LaufendeKopie;

// Ends the copy; one that failed is named in a message.
void KopieBeenden()
{
    TLaufendeKopie kopie = std::move(*LaufendeKopie);
    LaufendeKopie.reset();
    if (const QString ursache = kopie.Ursache.get(); !ursache.isEmpty() && kopie.Melden)
        Dateifehler(kopie.Name, ursache);
}

// The file is written on a thread of its own, so that the board shows at
// once; when the copy ends, the window's thread takes its result.
void KopieStarten(const QString& FileName, const TGeleseneDatei& inhalt, bool melden)
{
    KopieAbwarten();
    LaufendeKopie = TLaufendeKopie{FileName, melden, std::async(std::launch::async, [FileName, inhalt] {
        const QString ursache = CopyFileSafely(FileName, inhalt);
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] {
                if (LaufendeKopie && LaufendeKopie->Ursache.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                    KopieBeenden();
            }, Qt::QueuedConnection);
        return ursache;
    })};
}

} // namespace

TLadefenster::TLadefenster()
{
    if (Laden_Dlg)
        Laden_Dlg->show();
}

TLadefenster::~TLadefenster()
{
    if (Laden_Dlg)
        Laden_Dlg->hide();
}

void KopieAbwarten()
{
    if (LaufendeKopie)
        KopieBeenden();
}

// The file's name, then what went wrong with it.
void Dateifehler(const QString& FileName, const QString& ursache)
{
    seams().MessageBox(FileName + "\r" + ursache,
                       SprachText(QStringLiteral("Dateifehler"), QStringLiteral("File error")),
                       MB_OK | MB_ICONWARNING);
}

QString Ursache(const std::exception& e)
{
    if (const auto* fehler = dynamic_cast<const Exception*>(&e))
        return fehler->Message;
    return QString::fromLocal8Bit(e.what());
}

QString ProjektName(const QString& FileName)
{
    return FileName.right(3).compare(QLatin1String("RST"), Qt::CaseInsensitive) == 0
               ? FileName.chopped(3) + QStringLiteral("PW4")
               : FileName;
}

void ProjektLesen(TStream& stream, const std::function<std::unique_ptr<TPlatine>()>& newBoard,
                  std::vector<std::unique_ptr<TPlatine>>& boards, bool* wieGeschrieben)
{
    TReader reader(stream);
    bool dieseVersion = true;
    const auto lies = [&] {
        const int64_t anfang = stream.Position();
        boards.push_back(newBoard());
        try {
            boards.back()->ReadFromStream(reader, true);
        } catch (...) {
            if (stream.Position() == anfang)
                boards.pop_back();
            throw;
        }
        dieseVersion = dieseVersion && reader.LoadedFileVersion == PerfwrightVersion;
    };
    lies();
    // Files older than version 2 hold one board and nothing after it.
    if (istAltesFormat(reader)) {
        if (wieGeschrieben)
            *wieGeschrieben = false;
        return;
    }
    const int32_t n = reader.ReadInteger();
    for (int32_t i = 1; i < n; ++i)
        lies();
    if (wieGeschrieben)
        *wieGeschrieben = dieseVersion && n == int32_t(boards.size()) && stream.Remaining() == 0;
}

std::vector<std::unique_ptr<TPlatine>> ProjektLesen(TStream& stream,
                                                    const std::function<std::unique_ptr<TPlatine>()>& newBoard,
                                                    bool* wieGeschrieben)
{
    std::vector<std::unique_ptr<TPlatine>> boards;
    ProjektLesen(stream, newBoard, boards, wieGeschrieben);
    return boards;
}

void ProjektSchreiben(TStream& stream, const std::vector<TPlatine*>& boards)
{
    TWriter writer(stream);
    for (size_t i = 0; i < boards.size(); ++i) {
        boards[i]->WriteToStream(writer, false);
        if (i == 0)
            writer.WriteInteger(int32_t(boards.size()));
    }
}

bool DateiLaden(TProjektFenster& fenster, const QString& FileName)
{
    Rufe(fenster.setzeTitelzeile);
    Rufe(fenster.ArbeitsflaecheZeigen, false);
    const auto neue = [&]() -> std::unique_ptr<TPlatine> {
        if (fenster.NeuePlatine)
            return fenster.NeuePlatine();
        if (fenster.BisteHauptProgramm)
            return std::make_unique<TPlatine>();
        return std::make_unique<TBoard>();
    };
    std::vector<std::unique_ptr<TPlatine>> gelesen;
    std::unique_ptr<TMemoryStream> datei;
    bool wieGeschrieben = false;
    bool gut = false;
    const TDateiStand stand = TDateiStand::Von(FileName);
    try {
        const TLadefenster ladefenster;
        datei = DateiLesen(FileName);
        ProjektLesen(*datei, neue, gelesen, &wieGeschrieben);
        gut = true;
    } catch (const EVersionsKonflikt& e) {
        gelesen.clear();
        TPlatine::VersionsKonflikt(e.Version, FileName);
        Rufe(fenster.Beenden, 18);
    } catch (const std::exception& e) {
        // Read errors, unreadable files, and files too large for memory.
        Dateifehler(FileName, Ursache(e));
    }
    if (!gelesen.empty()) {
        TPlatine* erste = fenster.Platine ? fenster.Platine() : nullptr;
        if (!erste)
            erste = fenster.ErzeugePlatine();
        std::vector<TPlatine*> genommen{erste};
        Uebernehmen(fenster, *erste, *gelesen[0], gut ? &FileName : nullptr);
        for (size_t i = 1; i < gelesen.size(); ++i) {
            genommen.push_back(fenster.ErzeugePlatine());
            Uebernehmen(fenster, *genommen.back(), *gelesen[i], nullptr);
        }
        // What could be read of a damaged file is not what the file holds.
        if (!gut)
            for (TPlatine* p : genommen) {
                p->geaendert = true;
                p->TextVariablenFuellen(nullptr);
            }
    }
    if (gut) {
        if (fenster.BisteHauptProgramm)
            ProjectFileName = ProjektName(FileName);
        else
            LayoutFileName = FileName;
        const bool wieGespeichert = !fenster.PlatinenListe || TexteNeuVermessen(fenster.PlatinenListe());
        // Writing the boards again would give back the file's own bytes: they
        // are the copy. The layout editor's copy renames its board, so it
        // is written anew.
        const bool alsGelesen = wieGeschrieben && wieGespeichert && fenster.BisteHauptProgramm;
        const TGeleseneDatei gelesen{FileName, stand, datei->Bytes()};
        Rufe(fenster.SicherungSpeichern, QStringLiteral("OLD"), alsGelesen ? &gelesen : nullptr);
    }
    Rufe(fenster.setzeTitelzeile);
    Rufe(fenster.ArbeitsflaecheZeigen, true);
    Rufe(fenster.UpdateObjektListe);
    Rufe(fenster.TabSetChange);
    return gut;
}

bool DateiSpeichern(TProjektFenster& fenster, const QString& FileName, const TGeleseneDatei* inhalt)
{
    const bool isBackupName = QFileInfo(FileName).suffix().toUpper() == QLatin1String("BAK");
    const std::vector<TPlatine*> boards = fenster.PlatinenListe ? fenster.PlatinenListe() : std::vector<TPlatine*>();
    TPlatine* aktuell = fenster.Platine ? fenster.Platine() : nullptr;
    // The layout editor names its board after the file.
    const QString alterName = aktuell ? aktuell->BeschreibungW : QString();
    if (!fenster.BisteHauptProgramm && aktuell)
        aktuell->BeschreibungW = QFileInfo(FileName).fileName().left(35);

    // Never two writers on one file, nor a copy still running behind a save.
    KopieAbwarten();
    bool gut = false;
    QString ursache;
    try {
        if (inhalt) {
            // Its failure is named when it ends.
            KopieStarten(FileName, *inhalt, !fenster.OhneMeldung);
        } else {
            TMemoryStream block(StreamKind::File);
            ProjektSchreiben(block, boards);
            ursache = WriteFileSafely(FileName, block.Bytes());
            if (ursache.isEmpty() && fenster.Geschrieben)
                *fenster.Geschrieben = block.Bytes();
        }
        gut = ursache.isEmpty();
    } catch (const std::exception& e) {
        ursache = Ursache(e);
    }
    if (!gut) {
        if (aktuell)
            aktuell->BeschreibungW = alterName;
        if (!fenster.OhneMeldung)
            Dateifehler(FileName, ursache);
        Rufe(fenster.setzeTitelzeile);
        return false;
    }
    for (TPlatine* p : boards) {
        p->Projekt = FileName;
        if (!isBackupName)
            p->geaendert = false;
    }
    if (fenster.BisteHauptProgramm)
        ProjectFileName = ProjektName(FileName);
    else
        LayoutFileName = FileName;
    // Every board's texts show the project's new name.
    if (!fenster.Kopie)
        for (TPlatine* p : boards)
            p->TextVariablenFuellen();
    Rufe(fenster.setzeTitelzeile);
    return true;
}
