#pragma once
// What the editor and the viewer do from their program files: the
// application, the number format, the windows in their order, the event loop.
#include <QtCore/QString>
#include <functional>
#include <memory>

class QObject;
class TForm1;

// What a program file says of its program: its title (also in --version),
// its desktop entry (without ".desktop", so docks match its windows to it),
// and whether it takes board layouts (the editor) or projects only.
struct TProgramm {
    QString Titel;
    QString DesktopId;
    bool NimmtLayouts = false;
};
const TProgramm& EditorProgramm();
const TProgramm& ViewerProgramm();

// The answer to --help in the current language, for the program file named
// `programmname`: usage line, one-line summary, what the file argument
// does, a blank line, the options; the manual pages are made from it.
QString Aufrufhilfe(const TProgramm& programm, const QString& programmname);

// The dialogs that belong to the main window, made after it and owned by it,
// in the program's order.
void ErzeugeDialoge(TForm1& form);
// Forgets those dialogs once their main window is gone.
void VergissDialoge();

// Initialises the main window and shows it with the windows that belong
// to it, as the program starts. What is returned makes the dialogs and the
// board-layout editor (which lives hidden until the layout is edited) once
// the main window has drawn its first picture, or at once on the first
// input before then or when the editor is wanted; it holds that editor and
// goes before the main window does.
std::unique_ptr<QObject> StarteFenster(TForm1& form);
// Forgets the windows of StarteFenster once their main window is gone.
void VergissFenster();

// Runs a program whose main window `fenster` makes (not yet initialised);
// returns the exit code.
int StarteProgramm(int argc, char** argv, const TProgramm& programm,
                   const std::function<std::unique_ptr<TForm1>()>& fenster);
