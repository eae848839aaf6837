#pragma once
// Every modal interaction and every reading of the outside world goes
// through these hooks, so tests can answer them without a person. Each hook
// starts out as the real implementation; resetSeams() restores that.
#include "platform/Color.h"
#include "platform/Types.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <functional>
#include <optional>

class QPrinter;

// Message box buttons and icons (Windows MB_* values) and results (ID*).
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The first plain extension of the index-th (1-based) filter of a filter
// text ("Bitmap (*.bmp);;JPEG (*.jpg)", 2 -> "jpg"); empty when it has none.
QString FilterExtension(const QString& filter, int index);

struct FileDialogRequest {
    QString Title;
    QString InitialDir;
    QString FileName;      // proposed name
    QString Filter;        // Qt filter text, "Projects (*.pw4 *.rst);;All files (*)"
    int FilterIndex = 1;   // 1-based, as the class library counts; a save dialog sets the one chosen
    QString DefaultExt;
    bool OverwritePrompt = true;
    // Save: a name that does not end in the extension gets it appended, also
    // when it ends in another one.
    bool OnlyDefaultExt = false;
};

// What a printer tells about its page, as the device context reports it.
struct TPrinterCaps {
    int32_t HorzSize = 0;         // printable width and height, whole millimetres
    int32_t VertSize = 0;
    double LogPixelsX = 0;        // pixels per inch
    double LogPixelsY = 0;
    int32_t HorzRes = 0;          // printable area in pixels
    int32_t VertRes = 0;
    int32_t PhysicalWidth = 0;    // the whole paper in pixels
    int32_t PhysicalHeight = 0;
    int32_t PhysicalOffsetX = 0;  // unprintable left and top margins in pixels
    int32_t PhysicalOffsetY = 0;
};

struct Seams {
    // Returns one of the ID* results.
    std::function<int(const QString& text, const QString& caption, unsigned flags)> MessageBox;
    // Empty result: the user cancelled. Open may return several names.
    std::function<QStringList(const FileDialogRequest&, bool multiSelect)> OpenFileNames;
    std::function<QString(FileDialogRequest&)> SaveFileName;
    std::function<QString(const QString& title, const QString& initialDir)> BrowseFolder;
    // Colour dialog: color is in/out, custom is the 16 custom colours in/out.
    std::function<bool(TColor& color, QList<TColor>& custom)> ChooseColor;
    std::function<bool(QFont& font, TColor& color)> ChooseFont;
    std::function<bool(const QString& caption, const QString& prompt, QString& value)> InputQuery;
    // Opens a web/mail URL or a local file/folder in the desktop's handler.
    std::function<bool(const QString& url)> OpenUrl;
    std::function<QDateTime()> Now;
    std::function<Qt::KeyboardModifiers()> KeyboardModifiers;
    std::function<Qt::MouseButtons()> MouseButtons;
    // Confines the pointer to a screen rectangle; nullptr releases it.
    std::function<void(const TRect* screenRect)> ClipCursor;
    std::function<QPoint()> GetCursorPos;
    std::function<void(QPoint screenPos)> SetCursorPos;
    std::function<void()> Beep;
    // The installed printers' names.
    std::function<QStringList()> PrinterNames;
    // The printer set-up dialog on the program's printer; false when cancelled.
    std::function<bool(QPrinter& printer)> PrinterSetup;
    std::function<TPrinterCaps(QPrinter& printer)> PrinterCaps;
};

Seams& seams();
// Puts back the defaults: the platform's own implementations, except that
// modal dialogs and opening URLs are refused (with a warning on stderr) under
// the offscreen platform or without a widget application, so a test that
// forgets an answer fails instead of hanging.
void resetSeams();
// The platform's own implementations, which always open their windows.
Seams platformSeams();

// The rectangle the default ClipCursor was last given, and a position
// brought into it. Only X11 holds the pointer there for real
// (platform/PointerConfinement.h).
std::optional<TRect> CursorClipRect();
QPoint ClampToCursorClip(QPoint screenPos);
