// The colour grid of the pen and fill colours.
#include "platform/ColorGrd.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <array>

namespace {

constexpr int Spalten = 8;
constexpr int Zeilen = TColorGrid::SquareCount / Spalten;
constexpr int Kante = 12;

// The system's 20-colour palette.
constexpr std::array<TColor, 20> Palette = {
    RGBColor(0, 0, 0),       RGBColor(128, 0, 0),     RGBColor(0, 128, 0),     RGBColor(128, 128, 0),
    RGBColor(0, 0, 128),     RGBColor(128, 0, 128),   RGBColor(0, 128, 128),   RGBColor(192, 192, 192),
    RGBColor(192, 220, 192), RGBColor(166, 202, 240), RGBColor(255, 251, 240), RGBColor(160, 160, 164),
    RGBColor(128, 128, 128), RGBColor(255, 0, 0),     RGBColor(0, 255, 0),     RGBColor(255, 255, 0),
    RGBColor(0, 0, 255),     RGBColor(255, 0, 255),   RGBColor(0, 255, 255),   RGBColor(255, 255, 255),
};

bool Gueltig(int index) { return index >= 0 && index < TColorGrid::SquareCount; }

}  // namespace

// The fixed size makes Square divide the widget into exact 12-pixel cells.
TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColorGrid"));
    setFixedSize(sizeHint());
}

TColor TColorGrid::SquareColor(int index)
{
    if (!Gueltig(index))
        return clBlack;
    // Indices from 8 on skip palette entries 8 to 11: square 8 shows entry 12, (128, 128, 128).
    return Palette[size_t(index < 8 ? index : index + 4)];
}

void TColorGrid::SetForegroundIndex(int index)
{
    // An invalid or unchanged index does nothing, so a click outside every square, where SquareAt
    // gives -1, keeps the current pick.
    if (Gueltig(index) && index != fForegroundIndex) {
        fForegroundIndex = index;
        update();
    }
}

void TColorGrid::SetBackgroundIndex(int index)
{
    if (Gueltig(index) && index != fBackgroundIndex) {
        fBackgroundIndex = index;
        update();
    }
}

// 8 * 12 + 1 by 2 * 12 + 1 gives 97 by 25; the extra pixel holds the right and bottom border
// lines.
QSize TColorGrid::sizeHint() const { return {Spalten * Kante + 1, Zeilen * Kante + 1}; }

QRect TColorGrid::Square(int index) const
{
    // With the fixed size, (97 - 1) / 8 and (25 - 1) / 2 both give 12.
    const int w = (width() - 1) / Spalten;
    const int h = (height() - 1) / Zeilen;
    return {(index % Spalten) * w, (index / Spalten) * h, w, h};
}

// Returns -1 for a point outside every square, such as one in the last border column at x = 96.
int TColorGrid::SquareAt(QPoint p) const
{
    for (int i = 0; i < SquareCount; ++i)
        if (Square(i).contains(p))
            return i;
    return -1;
}

void TColorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < SquareCount; ++i) {
        const QRect r = Square(i);
        painter.fillRect(r, ToQColor(SquareColor(i)));
        painter.setPen(Qt::darkGray);
        painter.drawRect(r);
    }
    // Foreground and background marked by the letters the hint names.
    QFont f = font();
    // Letters are four pixels shorter than a square, and at least 6 pixels high.
    f.setPixelSize(std::max(6, Square(0).height() - 4));
    painter.setFont(f);
    const auto marke = [&](int index, const QString& text) {
        const TColor c = SquareColor(index);
        // A channel sum above 384 gets black letters: yellow, 255 + 255 + 0, gets black, and navy,
        // 128, gets white.
        const bool hell = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) > 3 * 128;
        painter.setPen(hell ? Qt::black : Qt::white);
        painter.drawText(Square(index), Qt::AlignCenter, text);
    };
    // A square that holds both picks is marked only once, as FB.
    marke(fForegroundIndex, fForegroundIndex == fBackgroundIndex ? QStringLiteral("FB") : QStringLiteral("F"));
    if (fBackgroundIndex != fForegroundIndex)
        marke(fBackgroundIndex, QStringLiteral("B"));
}

void TColorGrid::mousePressEvent(QMouseEvent* event)
{
    const int i = SquareAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        SetForegroundIndex(i);
    else if (event->button() == Qt::RightButton)
        SetBackgroundIndex(i);
}

void TColorGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Fires only for a release inside the widget; by then the press has already made the pick.
    if (OnMouseUp && rect().contains(event->position().toPoint()))
        OnMouseUp(event->button());
}
