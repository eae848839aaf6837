#pragma once
// What the editor and the viewer do from their program files: the
// application, the number format, the windows in their order, the event loop.
#include <QtCore/QString>
#include <functional>
#include <memory>

class TForm1;

// The dialogs that belong to the main window, made after it and owned by it,
// in the program's order.
void ErzeugeDialoge(TForm1& form);
// Forgets those dialogs once their main window is gone.
void VergissDialoge();

// Runs a program whose main window `fenster` makes (not yet initialised);
// returns the exit code.
int StarteProgramm(int argc, char** argv, const QString& titel, const std::function<std::unique_ptr<TForm1>()>& fenster);
