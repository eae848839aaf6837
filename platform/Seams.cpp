/*
 * Builds the process-wide table of platform calls (Seams) through which the program reaches
 * message boxes, file, folder, colour, font and text dialogs, URLs, printers, the clock, input
 * state and the pointer. platformSeams fills each slot with a Qt-backed function. defaultSeams
 * then wraps the interactive slots so that, without a QApplication or on the offscreen platform,
 * they log a warning and return a refusal value instead of waiting for a user. seams() holds one
 * table, built on first use; callers may replace slots, and resetSeams restores the defaults. The
 * pointer-confinement rectangle in clipRect is shared state: clipCursor sets it, and
 * ClampToCursorClip and CursorClipRect read it.
 */
#include "platform/Seams.h"

#include "platform/PointerConfinement.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// ---- Message boxes ---------------------------------------------------------

struct BoxButton {
    // Button is the Qt button added to the box; Result is the ID* value messageBox returns when
    // that button is clicked.
    QMessageBox::StandardButton Button;
    int Result;
};

// Indexed by the MB_* button-set value.
const std::vector<BoxButton> ButtonSets[] = {
    {{QMessageBox::Ok, IDOK}},
    {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}},
    {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}},
    {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}},
    {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}},
    {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}},
};

// The low four bits pick the set; values 6 to 15 have no entry and fall back to the OK-only set.
const std::vector<BoxButton>& buttonSet(unsigned flags)
{
    const unsigned set = flags & 0xF;
    return set < std::size(ButtonSets) ? ButtonSets[set] : ButtonSets[MB_OK];
}

QMessageBox::Icon boxIcon(unsigned flags)
{
    // Bits 4 to 7 pick the icon; a value there that matches none of the four icon constants shows
    // no icon.
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Texts break lines with CR (or CR LF) as on Windows; a Qt label needs LF.
QString withLineFeeds(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
}

int messageBox(const QString& text, const QString& caption, unsigned flags)
{
    const std::vector<BoxButton>& buttons = buttonSet(flags);
    QMessageBox box(boxIcon(flags), caption, withLineFeeds(text), QMessageBox::NoButton);
    for (const BoxButton& b : buttons)
        box.addButton(b.Button);
    // Bits 8 to 11 name the default button by its position in the set, clamped to the last one:
    // set 1 (OK, Cancel) with position 2 gives position 1, Cancel.
    const size_t defaultIndex = std::min<size_t>((flags & 0xF00) >> 8, buttons.size() - 1);
    box.setDefaultButton(buttons[defaultIndex].Button);
    box.exec();
    // When the clicked button maps to none in the set, for instance when none was clicked, the
    // result is IDCANCEL.
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const BoxButton& b : buttons)
        if (b.Button == clicked)
            return b.Result;
    return IDCANCEL;
}

// ---- File and folder dialogs -----------------------------------------------

QString bareExtension(QString ext)
{
    // Strips leading '*' and '.' in any mix, so "*.txt", ".txt" and "txt" all give "txt", and "*"
    // gives an empty suffix.
    while (ext.startsWith('*') || ext.startsWith('.'))
        ext.remove(0, 1);
    return ext;
}

// The first plain extension of a filter ("Bilder (*.jpg *.jpeg)" -> "jpg").
QString filterExtension(const QString& filter)
{
    // The search starts at the last '(' (or at 0 when there is none), so the description is not
    // searched; "*.*" and "*.tar.gz" match nothing and give an empty extension.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+)(?=[\s;)]|$))"));
    const QRegularExpressionMatch m = pattern.match(filter, std::max<qsizetype>(0, filter.lastIndexOf('(')));
    return m.hasMatch() ? m.captured(1) : QString();
}

void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setWindowTitle(request.Title);
    // Qt's own dialog: its filters match in either letter case.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!request.InitialDir.isEmpty())
        dialog.setDirectory(request.InitialDir);
    const QStringList filters = request.Filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1 and is clamped: with three filters, 0 selects the first and 5
        // the third.
        dialog.selectNameFilter(filters[std::clamp(request.FilterIndex, 1, int(filters.size())) - 1]);
    }
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    // Long names (the shipped layouts' among them) show whole: Qt's own
    // view cuts them in the middle, where the sizes that tell them apart are.
    // Every column takes the width of its texts, so none is cut at all.
    if (auto* liste = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        liste->setTextElideMode(Qt::ElideNone);
        liste->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
}

QStringList openFileNames(const FileDialogRequest& request, bool multiSelect)
{
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(bareExtension(request.DefaultExt));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

// Qt's dialog decides whether a typed name needs the default suffix by
// looking the bare name up in the process's working folder, so a folder of
// that name there would keep the suffix off. Decide it in the dialog's folder.
class SaveDialog : public QFileDialog {
public:
    // True: the suffix is added unless the name already ends in it. False: it is added only to a
    // name without a dot.
    bool OnlyDefaultSuffix = false;

    void accept() override
    {
        // The suffix goes into the edit before the base accept runs, so selectedFiles returns the
        // name with it.
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit && needsSuffix(edit->text()))
            edit->setText(edit->text() + '.' + defaultSuffix());
        QFileDialog::accept();
    }

private:
    bool needsSuffix(const QString& typed) const
    {
        // No suffix when none is set, nothing is typed, the text holds quotes (several names), or
        // the text names an existing folder in the dialog's directory.
        if (defaultSuffix().isEmpty() || typed.isEmpty() || typed.contains('"')
            || QFileInfo(directory().filePath(typed)).isDir())
            return false;
        const QString name = QFileInfo(typed).fileName();
        // With suffix "txt", "notes.v2" becomes "notes.v2.txt" when only the default suffix
        // counts, and stays as typed otherwise; "Notes.TXT" is left alone because the comparison
        // ignores case.
        return OnlyDefaultSuffix ? !name.endsWith('.' + defaultSuffix(), Qt::CaseInsensitive) : !name.contains('.');
    }
};

// A name typed without extension gets the chosen filter's extension, or the
// default extension when the filter has none.
QString saveFileName(FileDialogRequest& request)
{
    SaveDialog dialog;
    dialog.OnlyDefaultSuffix = request.OnlyDefaultExt;
    prepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    const QString defaultExt = bareExtension(request.DefaultExt);
    if (!defaultExt.isEmpty()) {
        // The suffix follows the filter: it is set once for the initial filter, then again on each
        // change. Without a default extension, no suffix is set at all.
        const auto follow = [&dialog, defaultExt](const QString& filter) {
            const QString ext = filterExtension(filter);
            dialog.setDefaultSuffix(ext.isEmpty() ? defaultExt : ext);
        };
        follow(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // The chosen filter goes back to the caller counting from 1, so a filter not in the list gives
    // 0.
    request.FilterIndex = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().value(0);
}

QString browseFolder(const QString& title, const QString& initialDir)
{
    QFileDialog dialog(nullptr, title, initialDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// ---- Colour, font and text dialogs -----------------------------------------

constexpr int CustomColorCount = 16;

bool chooseColor(TColor& color, QList<TColor>& custom)
{
    // Custom colours are static in QColorDialog; the 16 slots take the caller's list, padded with
    // white. On accept the list is rewritten with all 16, so a shorter list grows to 16.
    for (int i = 0; i < CustomColorCount; ++i)
        QColorDialog::setCustomColor(i, ToQColor(i < custom.size() ? custom[i] : clWhite));
    QColorDialog dialog(ToQColor(color));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = FromQColor(dialog.selectedColor());
    custom.clear();
    for (int i = 0; i < CustomColorCount; ++i)
        custom.append(FromQColor(QColorDialog::customColor(i)));
    return true;
}

// The text colours the platform's font dialog offers.
constexpr TColor FontColors[] = {clBlack, clMaroon, clGreen,   clOlive, clNavy, clPurple, clTeal, clGray,
                                 clSilver, clRed,   clLime,    clYellow, clBlue, clFuchsia, clAqua, clWhite};

void addSwatch(QComboBox& box, TColor color)
{
    QPixmap swatch(32, 14);
    swatch.fill(ToQColor(color));
    box.setIconSize(swatch.size());
    box.addItem(QIcon(swatch), QString(), int(color));
}

// Qt's font dialog has no colour, so it sits in a dialog of our own with the
// colour list below it.
bool chooseFont(QFont& font, TColor& color)
{
    QDialog dialog;
    // NoButtons and Qt::Widget make the font dialog a child widget of `dialog`, which owns it and
    // uses its OK and Cancel buttons.
    auto* fonts = new QFontDialog(font, &dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    dialog.setWindowTitle(fonts->windowTitle());
    auto* colors = new QComboBox(&dialog);
    for (TColor c : FontColors)
        addSwatch(*colors, c);
    // The match uses ColorToRGB's value; a colour not in the list is added as a 17th swatch and
    // selected.
    const auto known = std::find(std::begin(FontColors), std::end(FontColors), ColorToRGB(color));
    if (known == std::end(FontColors))
        addSwatch(*colors, color);
    colors->setCurrentIndex(known == std::end(FontColors) ? colors->count() - 1
                                                          : int(known - std::begin(FontColors)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addWidget(colors, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = fonts->currentFont();
    // The swatch's stored int comes back. A colour that matched the list returns as the list's RGB
    // value, not in the form it was passed.
    color = colors->currentData().toInt();
    return true;
}

// The class library's query dialog, with its German button texts.
bool inputQuery(const QString& caption, const QString& prompt, QString& value)
{
    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

bool openUrl(const QString& url)
{
    const QUrl parsed(url);
    // A scheme of a single letter, as a drive letter parses, or no scheme at all is opened as a
    // local file path.
    return QDesktopServices::openUrl(parsed.scheme().size() > 1 ? parsed : QUrl::fromLocalFile(url));
}

// ---- Printers -------------------------------------------------------------

bool printerSetup(QPrinter& printer)
{
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

TPrinterCaps printerCaps(QPrinter& printer)
{
    TPrinterCaps caps;
    caps.HorzSize = printer.widthMM();
    caps.VertSize = printer.heightMM();
    caps.LogPixelsX = printer.logicalDpiX();
    caps.LogPixelsY = printer.logicalDpiY();
    caps.HorzRes = printer.width();
    caps.VertRes = printer.height();
    // Both rectangles are in device pixels; the offsets are the distance from the paper's edge to
    // the printable area.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    caps.PhysicalWidth = qRound(paper.width());
    caps.PhysicalHeight = qRound(paper.height());
    caps.PhysicalOffsetX = qRound(page.left() - paper.left());
    caps.PhysicalOffsetY = qRound(page.top() - paper.top());
    return caps;
}

// ---- Pointer confinement ---------------------------------------------------

std::optional<TRect>& clipRect()
{
    // Empty while the pointer is not confined.
    static std::optional<TRect> rect;
    return rect;
}

// The pointer is put inside the rectangle, and held there where the display
// server can hold it; elsewhere nothing is grabbed.
void clipCursor(const TRect* screenRect)
{
    // Any earlier confinement is released and cleared first, so a new rectangle replaces it and
    // null only clears it.
    ReleasePointer();
    clipRect().reset();
    if (!screenRect)
        return;
    // Stored before ClampToCursorClip, which reads it to move the pointer inside.
    clipRect() = *screenRect;
    const QPoint pos = QCursor::pos();
    const QPoint inside = ClampToCursorClip(pos);
    if (inside != pos)
        MovePointer(inside);
    ConfinePointer(*screenRect);
}

// ---- The offscreen guard ---------------------------------------------------

bool dialogsRefused(const QString& what)
{
    // Refused when the application is no QApplication (for instance a QCoreApplication in tests)
    // or runs on the offscreen platform.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())
        && QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    qWarning().noquote() << "Refused without a screen (nothing answered it):" << what;
    return true;
}

template <typename R, typename... A>
std::function<R(A...)> refusedOffscreen(std::function<R(A...)> real, const char* what, R refusal)
{
    // The wrapper takes the arguments by value and forwards them to the real function; a refusal
    // returns a copy of `refusal`.
    return [real = std::move(real), what, refusal](A... args) -> R {
        return dialogsRefused(QLatin1String(what)) ? refusal : real(std::forward<A>(args)...);
    };
}

Seams defaultSeams()
{
    Seams s = platformSeams();
    // Wrapped by hand so the warning names the caption and text; a refused box answers IDCANCEL.
    s.MessageBox = [real = s.MessageBox](const QString& text, const QString& caption, unsigned flags) {
        return dialogsRefused(QStringLiteral("message box \"%1\": %2").arg(caption, text)) ? int(IDCANCEL)
                                                                                        : real(text, caption, flags);
    };
    // Slots not wrapped here (clock, input state, pointer, beep, printer names and caps) run as
    // platformSeams sets them.
    s.OpenFileNames = refusedOffscreen(s.OpenFileNames, "open dialog", QStringList());
    s.SaveFileName = refusedOffscreen(s.SaveFileName, "save dialog", QString());
    s.BrowseFolder = refusedOffscreen(s.BrowseFolder, "folder dialog", QString());
    s.ChooseColor = refusedOffscreen(s.ChooseColor, "colour dialog", false);
    s.ChooseFont = refusedOffscreen(s.ChooseFont, "font dialog", false);
    s.InputQuery = refusedOffscreen(s.InputQuery, "input query", false);
    s.OpenUrl = refusedOffscreen(s.OpenUrl, "opening a URL", false);
    s.PrinterSetup = refusedOffscreen(s.PrinterSetup, "printer set-up dialog", false);
    return s;
}

} // namespace

QString FilterExtension(const QString& filter, int index)
{
    // The index counts from 1; an index outside the list gives an empty filter and so an empty
    // extension.
    return filterExtension(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts).value(index - 1));
}

Seams platformSeams()
{
    Seams s;
    s.MessageBox = messageBox;
    s.OpenFileNames = openFileNames;
    s.SaveFileName = saveFileName;
    s.BrowseFolder = browseFolder;
    s.ChooseColor = chooseColor;
    s.ChooseFont = chooseFont;
    s.InputQuery = inputQuery;
    s.OpenUrl = openUrl;
    s.Now = [] { return QDateTime::currentDateTime(); };
    s.KeyboardModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    s.MouseButtons = [] { return QGuiApplication::mouseButtons(); };
    s.ClipCursor = clipCursor;
    s.GetCursorPos = [] { return QCursor::pos(); };
    s.SetCursorPos = MovePointer;
    s.Beep = [] { QApplication::beep(); };
    s.PrinterNames = [] { return QPrinterInfo::availablePrinterNames(); };
    s.PrinterSetup = printerSetup;
    s.PrinterCaps = printerCaps;
    return s;
}

Seams& seams()
{
    // Built on the first call; a slot a caller replaces stays replaced until resetSeams.
    static Seams current = defaultSeams();
    return current;
}

void resetSeams()
{
    // Calls clipCursor directly rather than through the table, so confinement is released even
    // when the ClipCursor slot was replaced.
    clipCursor(nullptr);
    seams() = defaultSeams();
}

std::optional<TRect> CursorClipRect() { return clipRect(); }

// Right and bottom are exclusive, as the platform's own confinement has them.
QPoint ClampToCursorClip(QPoint screenPos)
{
    const std::optional<TRect>& r = clipRect();
    if (!r)
        return screenPos;
    // With Left 10 and Right 20, x is held to 10..19. std::max keeps clamp's lower bound no higher
    // than its upper one for an empty rectangle, pinning the pointer to Left or Top.
    return QPoint(std::clamp(screenPos.x(), r->Left, std::max(r->Left, r->Right - 1)),
                  std::clamp(screenPos.y(), r->Top, std::max(r->Top, r->Bottom - 1)));
}
