// Program-wide state, folders, help and small shared routines.
#include "foundation/Publics.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>
#include <cmath>

#include "foundation/Sprachen.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/KnownFolders.h"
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

bool isEmptyFolder(const QString& path)
{
    return QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Copies the shipped data into a new data root. The help pages stay where
// they are shipped; existing files are never overwritten. Failures are ignored
// like every other folder failure here.
void seedDataRoot(const QString& root)
{
    const QString shipped = KnownFolderPath(KnownFolder::ShippedData);
    if (shipped.isEmpty() || QDir(shipped) == QDir(root))
        return;
    const QString helpPrefix = shipped + "/Help/";
    QDirIterator it(shipped, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        if (source.startsWith(helpPrefix, Qt::CaseInsensitive) || it.fileName() == QLatin1String(".keep"))
            continue;
        const QString target = root + source.mid(shipped.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFileInfo::exists(target))
            QFile::copy(source, target);
    }
}

QString documentsFolder(KnownFolder folder)
{
    const QString base = KnownFolderPath(folder);
    if (base.isEmpty())
        return {};
    const QString path = IncludeBackslash(base) + ProgramDataName + "/";
    return QFileInfo(path).isDir() ? path : QString();
}

QString byLanguage(const QString& de, const QString& uk, const QString& fr)
{
    switch (LanguageIndex) {
    case 1: return uk;
    case 2: return fr;
    default: return de;
    }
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
    CurrentBoardName.clear();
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
    const bool firstRun = !QFileInfo::exists(root) || isEmptyFolder(root);
    QDir().mkpath(root);
    if (firstRun)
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
    ProgramFolder = IncludeBackslash(KnownFolderPath(KnownFolder::ProgramDir));
    DataFolder = GetDataFolder();
    ColorsFolder = DataFolder;
    PersonalDocumentsFolder = GetPersonalDocumentsFolder();
    SharedDocumentsFolder = GetSharedDocumentsFolder();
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

void ShowHelpTopic(int32_t contextId)
{
    // Opened in place: a copy under a fixed name in the shared temporary
    // folder could be swapped by another user.
    const QString page = HelpFolder() + QString::number(contextId) + ".html";
    if (!QFileInfo(page).isFile()) {
        seams().MessageBox(byLanguage("Die Datei kann nicht geöffnet werden: ", "Cannot open the file: ",
                                      "Impossible d'ouvrir le fichier : ")
                               + page,
                           byLanguage("Hilfe", "Help", "Aide"), MB_OK | MB_ICONERROR);
        return;
    }
    seams().OpenUrl(QUrl::fromLocalFile(page).toString());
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

int ShowModalCentered(QDialog* form, QWidget* owner)
{
    if (!form)
        return 0;
    if (!owner)
        return form->exec();
    // The owner's frame is in screen pixels already, so it is not scaled again.
    const QRect bounds = owner->frameGeometry();
    const bool wasPlaced = form->testAttribute(Qt::WA_Moved);
    form->move(bounds.left() + bounds.width() / 2 - form->width() / 2,
               bounds.top() + bounds.height() / 2 - form->height() / 2);
    const int result = form->exec();
    form->setAttribute(Qt::WA_Moved, wasPlaced);
    return result;
}
