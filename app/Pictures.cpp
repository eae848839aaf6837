#include "app/Pictures.h"

#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/Streams.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QResource>
#include <QtCore/QTextStream>
#include <QtGui/QPixmapCache>
#include <algorithm>

namespace {

const QString Root = QStringLiteral(":/pictures/");

// A bitmap resource read by the program's own reader: Qt's image reader
// would first search its handlers and plug-ins for every picture of the
// window. Null when there is none of that name.
QImage BitmapResource(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    TMemoryStream stream;
    stream.SetBytes(resource.uncompressedData());
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    return bitmap.Image();
}

// Bitmap resources mark their transparent pixels in silver.
QPixmap SilverKeyed(const QString& path)
{
    QImage image = BitmapResource(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb silver = ToQColor(clSilver).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(row, row + image.width(), silver, QRgb(0));
    }
    return QPixmap::fromImage(std::move(image));
}

// "name x y" per line of cursors.txt; '#' starts a comment line.
const QHash<QString, QPoint>& HotSpots()
{
    static const QHash<QString, QPoint> spots = [] {
        QHash<QString, QPoint> result;
        QFile file(Root + QStringLiteral("cursors.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return result;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList parts = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() == 3 && !parts[0].startsWith(QLatin1Char('#')))
                result.insert(parts[0], QPoint(parts[1].toInt(), parts[2].toInt()));
        }
        return result;
    }();
    return spots;
}

} // namespace

const QStringList& ToolBarBitmapNames()
{
    static const QStringList names = {
        "FREI",    "NEU",      "OPEN",  "SAVE",     "COPY",    "CUT",      "PASTE",      "DOUBLE",
        "DELETE",  "GROUP",    "UNGROUP", "RENUM",  "SLIST",   "UMRISS",   "ROTATE",     "PRINT",
        "SW_COL",  "UMRISS",   "A_LINKS", "A_MITTE", "A_OBEN", "A_RECHTS", "A_UNTEN",    "A_VMITTE",
        "VORNE",   "HINTEN",   "D3",    "DURCHSICHT", "UNDO",  "REDO",     "NORMAL",     "FRAESEN",
        "OK",      "CANCEL2",  "UNDOANZ", "POTENTIAL", "EXTRAFIELDS",
    };
    return names;
}

QPixmap ToolBarBitmap(const QString& name)
{
    // The tool bars and the image list show the same bitmaps: each is made
    // once.
    const QString pfad = Root + "toolbar/" + name + ".bmp";
    QPixmap bild;
    if (!QPixmapCache::find(pfad, &bild)) {
        bild = SilverKeyed(pfad);
        QPixmapCache::insert(pfad, bild);
    }
    return bild;
}

QPixmap ButtonGlyph(const QString& name) { return SilverKeyed(Root + "glyphs/" + name + ".bmp"); }

QCursor ScreenCursor(const QString& resourceName)
{
    const QPixmap picture(Root + "cursors/" + resourceName + ".png");
    const auto spot = HotSpots().constFind(resourceName);
    if (picture.isNull() || spot == HotSpots().constEnd())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, spot->x(), spot->y());
}

QImage HiddenPicture(const QString& name)
{
    // In the screen's format, as the forms show them.
    return BitmapResource(Root + "hidden/" + name + ".bmp").convertToFormat(QImage::Format_RGB32);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addFile(Root + QStringLiteral("icon/Perfwright%1.png").arg(size), QSize(size, size));
    return icon;
}
