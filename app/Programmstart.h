#pragma once
// What the editor and the viewer do from their program files: the
// application, the number format, the windows in their order, the event loop.
#include <QtCore/QString>
#include <functional>
#include <memory>

class TForm1;

// Runs a program whose main window `fenster` makes (not yet initialised);
// returns the exit code.
int StarteProgramm(int argc, char** argv, const QString& titel, const std::function<std::unique_ptr<TForm1>()>& fenster);
