// Program-wide state, folders, help and small shared routines.
#include "foundation/Publics.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>
#include <cmath>
#include <functional>

#include "foundation/Sprachen.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/KnownFolders.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"

namespace {

const QString ProgramDataName = QStringLiteral("Perfwright40");

QString languageSubfolder()
{
    switch (LanguageIndex) {
    case 0: return QStringLiteral("DE/");
    case 1: return QStringLiteral("UK/");
    default: return {};
    }
}

const QString BoardLayoutsName = QStringLiteral("Board Layouts");
const QString BoardsName = QStringLiteral("Boards");

// A copy of a shipped file, written aside and put in place only when whole.
bool seedFile(const QString& source, const QString& target)
{
    return CopyFileSafely(target, source).isEmpty();
}

// The shipped files a folder has had, one relative name a line.
QStringList seededFiles(const QString& marker)
{
    QFile file(marker);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Copies every shipped file that `target` has not had yet, never replacing
// one, at every start: a later build that ships more reaches a user who has
// started before. The marker lists what the folder has had, so a file the
// user deletes does not come back, and a copy that failed (a full disk) is
// tried again at the next start. Failures are ignored like every other
// folder failure here.
void seedFolder(const QString& shipped, const QString& target, const QString& marker,
                const std::function<bool(const QString& relative)>& skip)
{
    if (shipped.isEmpty() || !QFileInfo(shipped).isDir() || QDir(shipped) == QDir(target))
        return;
    const QString markerFile = target + "/" + marker;
    QStringList had = seededFiles(markerFile);
    const qsizetype before = had.size();
    QDir().mkpath(target);
    QDirIterator it(shipped, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = source.mid(shipped.size() + 1);
        if (it.fileName() == QLatin1String(".keep") || skip(relative) || had.contains(relative))
            continue;
        const QString file = target + "/" + relative;
        if (QFileInfo::exists(file) || (QDir().mkpath(QFileInfo(file).path()) && seedFile(source, file)))
            had << relative;
    }
    if (had.size() != before)
        WriteFileSafely(markerFile, had.join('\n').toUtf8() + '\n');
}

// The data root takes the shipped data. The help pages stay where they are
// shipped; the board layouts and the example boards go to the documents
// folder.
void seedDataRoot(const QString& root)
{
    seedFolder(KnownFolderPath(KnownFolder::ShippedData), root, QStringLiteral(".seeded"), [](const QString& relative) {
        return relative.startsWith(QLatin1String("Help/"), Qt::CaseInsensitive)
               || relative.contains(BoardLayoutsName + "/") || relative.contains(BoardsName + "/");
    });
}

QString seededMarker(const QString& languageSub)
{
    return QStringLiteral(".seeded") + (languageSub.isEmpty() ? QString() : "-" + languageSub.chopped(1));
}

// A documents folder (board layouts, example boards) takes what is shipped
// for it in one language: the one the folder first took it in. Every
// language (and the viewer) shares the folder, which needs each file once,
// not once under every language's name; a later build's new files still
// come, named in that language.
void seedDocuments(const QString& name, const QString& folder)
{
    QString sub = languageSubfolder();
    if (!QFileInfo::exists(folder + "/" + seededMarker(sub)))
        for (const QString& earlier : {QStringLiteral("DE/"), QStringLiteral("UK/"), QString()})
            if (QFileInfo::exists(folder + "/" + seededMarker(earlier))) {
                sub = earlier;
                break;
            }
    seedFolder(IncludeBackslash(KnownFolderPath(KnownFolder::ShippedData)) + sub + name, folder, seededMarker(sub),
               [](const QString&) { return false; });
}

// The program's documents folder with its project and layout folders; a
// failure leaves the data folder in their place.
void createDocumentsFolders()
{
    const QString documents = KnownFolderPath(KnownFolder::Documents);
    if (documents.isEmpty())
        return;
    const QString folder = IncludeBackslash(documents) + ProgramDataName + "/";
    for (const QString& sub : {BoardsName, BoardLayoutsName})
        QDir().mkpath(folder + sub);
}

QString documentsFolder(KnownFolder folder)
{
    const QString base = KnownFolderPath(folder);
    if (base.isEmpty())
        return {};
    const QString path = IncludeBackslash(base) + ProgramDataName + "/";
    return QFileInfo(path).isDir() ? path : QString();
}

QImage screenResolutionImage()
{
    QImage image(1, 1, QImage::Format_RGB32);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    image.setDotsPerMeterX(Round(dpi / 0.0254L));
    image.setDotsPerMeterY(Round(dpi / 0.0254L));
    return image;
}

}  // namespace

TMeasurePaintBox::TMeasurePaintBox() : Image(screenResolutionImage()), Canvas(&Image, cdRaster) {}

void resetGlobals()
{
    DataFolder.clear();
    ProgramFolder.clear();
    ColorsFolder.clear();
    PersonalDocumentsFolder.clear();
    SharedDocumentsFolder.clear();
    BitmapsFolder.clear();
    DefaultLibFolder.clear();
    LibFolder.clear();
    ProjectFileName.clear();
    LayoutFileName.clear();
    UndoDepth = 10;
    LengthUnitNames.clear();
    LengthUnitFactors.clear();
    DefaultLengthUnit = 0;
    MeasurePaintBox = nullptr;
    ExtraFieldNames.clear();
    HPGLOrigin = {};
    PositionOrigin = {};
}

QString IncludeBackslash(const QString& path)
{
    return path.isEmpty() || path.endsWith('/') ? path : path + '/';
}

QString GetDataFolder()
{
    QString root = KnownFolderPath(KnownFolder::AppData);
    if (root.isEmpty())
        root = IncludeBackslash(KnownFolderPath(KnownFolder::ProgramDir)) + ProgramDataName;
    root = IncludeBackslash(root);
    QDir().mkpath(root);
    seedDataRoot(root.chopped(1));
    const QString folder = root + languageSubfolder();
    QDir().mkpath(folder + "Settings");
    return folder;
}

QString GetPersonalDocumentsFolder()
{
    const QString folder = documentsFolder(KnownFolder::Documents);
    return folder.isEmpty() ? GetDataFolder() : folder;
}

QString GetSharedDocumentsFolder()
{
    const QString folder = documentsFolder(KnownFolder::CommonDocuments);
    return folder.isEmpty() ? GetPersonalDocumentsFolder() : folder;
}

QString GetTempFolder()
{
    const QString temp = KnownFolderPath(KnownFolder::Temp);
    if (temp.isEmpty())
        throw Exception(QStringLiteral("A call to an OS function failed"));
    return IncludeBackslash(temp);
}

void InitFolders()
{
    ProgramFolder = IncludeBackslash(KnownFolderPath(KnownFolder::ProgramFiles));
    DataFolder = GetDataFolder();
    ColorsFolder = DataFolder;
    // File dialogs start in these folders, so they exist from the first start.
    createDocumentsFolders();
    PersonalDocumentsFolder = GetPersonalDocumentsFolder();
    SharedDocumentsFolder = GetSharedDocumentsFolder();
    QDir().mkpath(SharedDocumentsFolder + BoardLayoutsName);
    QDir().mkpath(PersonalDocumentsFolder + BoardsName);
    seedDocuments(BoardLayoutsName, SharedDocumentsFolder + BoardLayoutsName);
    seedDocuments(BoardsName, PersonalDocumentsFolder + BoardsName);
    DefaultLibFolder = DataFolder + "Lib/";
    BitmapsFolder = DataFolder + "Bitmaps/";
    LibFolder = DefaultLibFolder;
}

QString LibFolderFromSetting(const QString& setting)
{
    return !setting.isEmpty() && QFileInfo(setting).isDir() ? IncludeBackslash(setting) : DefaultLibFolder;
}

void InitLengthUnits()
{
    LengthUnitNames = {QStringLiteral("mm"), QStringLiteral("inch")};
    // Read back by the length rows, which know "," and "." only.
    LengthUnitFactors = {QStringLiteral("1"), QStringLiteral("25.4")};
    DefaultLengthUnit = 0;
}

QString HelpFolder()
{
    return IncludeBackslash(KnownFolderPath(KnownFolder::ShippedData)) + "Help/";
}

QString HelpPage(int32_t contextId)
{
    // The manual is written in German and English; French readers get the English pages.
    return HelpFolder() + (LanguageIndex == 0 ? "de/" : "en/") + QString::number(contextId) + ".html";
}

void ShowHelpTopic(int32_t contextId)
{
    // Opened in place: a copy under a fixed name in the shared temporary
    // folder could be swapped by another user.
    const QString page = HelpPage(contextId);
    if (!QFileInfo(page).isFile()) {
        seams().MessageBox(SprachText("Die Datei kann nicht geöffnet werden: ", "Cannot open the file: ",
                                      "Impossible d'ouvrir le fichier : ")
                               + page,
                           SprachText("Hilfe", "Help", "Aide"), MB_OK | MB_ICONERROR);
        return;
    }
    seams().OpenUrl(QUrl::fromLocalFile(page).toString());
}

QRect WorkAreaAt(QPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins FrameMargins(const QWidget& window)
{
    const auto rahmen = [](const QWindow* w) { return w && w->handle() ? w->frameMargins() : QMargins(); };
    QMargins margins = rahmen(window.windowHandle());
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        if (margins.isNull() && w->isVisible())
            margins = rahmen(w);
    return margins;
}

namespace {

QSize FrameSize(const QWidget& window)
{
    const QMargins m = FrameMargins(window);
    return window.size() + QSize(m.left() + m.right(), m.top() + m.bottom());
}

}  // namespace

void PlaceInWorkArea(QWidget& window, QPoint wanted)
{
    window.move(InsideWorkArea(wanted, FrameSize(window), WorkAreaAt(wanted)));
}

void CentreInWorkArea(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QSize size = FrameSize(window);
    PlaceInWorkArea(window, screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

QPoint InsideWorkArea(QPoint wanted, QSize size, const QRect& workArea)
{
    if (workArea.isEmpty())
        return wanted;
    const int x = std::max(workArea.left(), std::min(wanted.x(), workArea.left() + workArea.width() - size.width()));
    const int y = std::max(workArea.top(), std::min(wanted.y(), workArea.top() + workArea.height() - size.height()));
    return {x, y};
}

QRect BesideInWorkArea(const QRect& beside, QSize size, const QRect& workArea)
{
    const QRect a = workArea;
    const int rechts = a.left() + a.width() - (beside.left() + beside.width());
    const int links = beside.left() - a.left();
    const int unten = a.top() + a.height() - (beside.top() + beside.height());
    const int oben = beside.top() - a.top();
    // Each side: the room there, and where the window's corner goes.
    const struct {
        QSize Platz;
        QPoint Ecke;
    } seiten[] = {
        {QSize(rechts, a.height()), QPoint(beside.left() + beside.width(), beside.top())},
        {QSize(links, a.height()), QPoint(beside.left() - std::min(size.width(), links), beside.top())},
        {QSize(a.width(), unten), QPoint(beside.left(), beside.top() + beside.height())},
        {QSize(a.width(), oben), QPoint(beside.left(), beside.top() - std::min(size.height(), oben))},
    };
    QRect best;
    for (const auto& s : seiten) {
        const QSize passt = size.boundedTo(s.Platz).expandedTo(QSize(0, 0));
        if (best.isValid() && qint64(passt.width()) * passt.height() <= qint64(best.width()) * best.height())
            continue;
        QPoint ecke = InsideWorkArea(s.Ecke, passt, a);
        // Only the side's own axis may not move back over `beside`.
        if (&s == &seiten[0] || &s == &seiten[1])
            ecke.setX(s.Ecke.x());
        else
            ecke.setY(s.Ecke.y());
        best = QRect(ecke, passt);
    }
    return best;
}

TPoint BoardToHPGL(const TPoint& p)
{
    return {Round((Extended(p.X) + HPGLOrigin.X) / 100 * 40), Round((Extended(p.Y) + HPGLOrigin.Y) / 100 * 40)};
}

double FixedToFloat(int32_t value)
{
    const auto whole = int16_t(uint32_t(value) >> 16);
    const auto fraction = uint16_t(uint32_t(value) & 0xFFFF);
    return whole + fraction / 65536.0;
}

int32_t FloatToFixed(double value)
{
    const double whole = std::floor(value);
    // The fraction is scaled by 65535, not 65536, so it never carries over.
    const auto fraction = uint32_t(Round(Extended(value - whole) * 65535));
    const auto high = uint32_t(uint16_t(int64_t(std::fmod(whole, 65536.0))));
    return int32_t((high << 16) | fraction);
}

int32_t DCTextWidth(TCanvas& canvas, const QString& text)
{
    return text.isEmpty() ? 0 : canvas.TextWidth(text);
}

void FocusIfPossible(QWidget* control)
{
    if (control && control->isEnabled() && control->isVisibleTo(control->window())
        && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}

int ShowModalFor(QDialog& form)
{
    QWidget* heim = form.parentWidget();
    QWidget* oeffner = QApplication::activeModalWidget();
    if (!oeffner)
        oeffner = QApplication::activeWindow();
    const bool fremd = oeffner && oeffner != &form && oeffner != heim;
    if (fremd)
        form.setParent(oeffner, form.windowFlags());
    const int result = form.exec();
    if (fremd)
        form.setParent(heim, form.windowFlags());
    return result;
}

int ShowModalCentered(QDialog* form, QWidget* owner)
{
    if (!form)
        return 0;
    if (!owner)
        return form->exec();
    // The owner's frame is in screen pixels already, so it is not scaled again.
    const QRect bounds = owner->frameGeometry();
    const bool wasPlaced = form->testAttribute(Qt::WA_Moved);
    PlaceInWorkArea(*form, QPoint(bounds.left() + bounds.width() / 2 - form->width() / 2,
                                  bounds.top() + bounds.height() / 2 - form->height() / 2));
    const int result = form->exec();
    form->setAttribute(Qt::WA_Moved, wasPlaced);
    return result;
}
