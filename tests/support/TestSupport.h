#pragma once
// Shared helpers for the test programs.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <memory>

// Bytes from a hex text; blanks are ignored ("0A 1B" -> {0x0A, 0x1B}).
QByteArray Hex(const char* text);

// A temporary home for one test: every known folder points inside it and
// the overrides are cleared again when it goes.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString Path() const { return Dir.path(); }
    QString File(const QString& relative) const { return Dir.filePath(relative); }

private:
    QTemporaryDir Dir;
};
