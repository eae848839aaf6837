/*
 * Stores pictures as ARGB32 entries of the list's size: Add paints a picture's top-left part onto
 * a transparent canvas, and AddMasked clears mask-coloured pixels before handing the picture to
 * Add.
 */
#include "platform/ImageList.h"

#include <QtGui/QPainter>

int TImageList::Add(const QImage& image)
{
    QImage entry(W, H, QImage::Format_ARGB32);
    entry.fill(Qt::transparent);
    QPainter painter(&entry);
    // Source mode copies the picture's alpha unchanged instead of blending it over the canvas.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    painter.end();
    Images.append(entry);
    return Count() - 1;
}

int TImageList::AddMasked(const QImage& image, TColor maskColor)
{
    const QRgb mask = ToQColor(maskColor).rgb() & RGB_MASK;
    QImage entry = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < entry.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(entry.scanLine(y));
        for (int x = 0; x < entry.width(); ++x)
            if ((line[x] & RGB_MASK) == mask)
                line[x] = 0;
    }
    return Add(entry);
}
