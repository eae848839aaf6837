#pragma once
// The project file: the boards of a project as board blocks one after the
// other, with the number of boards after the first block. Project files,
// board-layout files and the backup copies all use it.
//
// Loading reads the whole file aside and takes it into the project only
// when all of it was read; saving writes a new file beside the old one and
// puts it in the old one's place only when all of it was written.
#include "platform/SafeFile.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TPlatine;
class TStream;

// What loading and saving need of the window that holds the project.
// Platine and ErzeugePlatine are needed for loading; other unset entries
// are skipped.
struct TProjektFenster {
    // Main program (projects) or board-layout editor (layouts).
    bool BisteHauptProgramm = true;
    // The boards in tab order, and the current one.
    std::function<std::vector<TPlatine*>()> PlatinenListe;
    std::function<TPlatine*()> Platine;
    // A new board in a new tab, made current.
    std::function<TPlatine*()> ErzeugePlatine;
    // A board of the window's class that no tab shows, to read into; unset:
    // a TPlatine in the main program, a TBoard in the layout editor.
    std::function<std::unique_ptr<TPlatine>()> NeuePlatine;
    std::function<void()> setzeTitelzeile;
    // Shows or hides the board area and both rulers.
    std::function<void(bool sichtbar)> ArbeitsflaecheZeigen;
    // The current tab's text for this board, and its notes window's caption.
    std::function<void(TPlatine* board)> TabTextSetzen;
    std::function<void(TPlatine* board)> setzeAnmerkungenTitel;
    // Writes the backup copy with this extension ("OLD"); inhalt, when
    // given, is what writing the boards gives.
    std::function<void(const QString& ext, const TGeleseneDatei* inhalt)> SicherungSpeichern;
    std::function<void()> UpdateObjektListe;
    std::function<void()> TabSetChange;
    // Ends the program by the window's own close path, with this exit code.
    std::function<void(int exitCode)> Beenden;
    // A copy written aside, whose caller makes the open file the open one
    // again: the texts go on showing it and are not filled for the copy.
    bool Kopie = false;
    // A copy whose failure says nothing: the project opens and works all
    // the same.
    bool OhneMeldung = false;
    // When set, takes the bytes a successful write put into the file.
    QByteArray* Geschrieben = nullptr;
};

// The loading window is up while a file is read, and down again on every path.
class TLadefenster {
public:
    TLadefenster();
    ~TLadefenster();
    TLadefenster(const TLadefenster&) = delete;
    TLadefenster& operator=(const TLadefenster&) = delete;
};

// Reads a project file into the current board and new boards behind it.
// On a failure a message names the file and the cause; what could be read
// is taken in, marked changed and under no file name, so that a save asks
// for one and never replaces the damaged file with its readable part.
bool DateiLaden(TProjektFenster& fenster, const QString& FileName);
// Writes all boards and makes the file the open one; inhalt, when given, is
// written in place of the boards (what writing them gives, already at hand),
// on a thread of its own: the call returns at once, a failure is named when
// the write ends (see KopieAbwarten).
// On failure the old file stays, the boards stay marked changed and a
// message names the file.
bool DateiSpeichern(TProjektFenster& fenster, const QString& FileName, const TGeleseneDatei* inhalt = nullptr);

// Waits for the copy of an opened project still being written beside the
// window's work (the "OLD" copy), and names it in a message if it failed.
// Saving does it first, and so does closing the window.
void KopieAbwarten();

// The boards of a project stream, each read into a new board of newBoard.
// Read errors propagate; boards then holds what was read before, the last
// board partly (a board whose header could not be read is left out).
// wieGeschrieben, when given, tells whether the stream is framed as this
// program writes it: every block of this version, the true board count,
// nothing after.
void ProjektLesen(TStream& stream, const std::function<std::unique_ptr<TPlatine>()>& newBoard,
                  std::vector<std::unique_ptr<TPlatine>>& boards, bool* wieGeschrieben = nullptr);
std::vector<std::unique_ptr<TPlatine>> ProjektLesen(TStream& stream,
                                                    const std::function<std::unique_ptr<TPlatine>()>& newBoard,
                                                    bool* wieGeschrieben = nullptr);
void ProjektSchreiben(TStream& stream, const std::vector<TPlatine*>& boards);
// The message of a file that could not be read or written: its name, then
// what went wrong with it.
void Dateifehler(const QString& FileName, const QString& ursache);
// What went wrong, as the exception says it.
QString Ursache(const std::exception& e);

// The open name of a file: an ".RST" project is kept under ".PW4".
QString ProjektName(const QString& FileName);
