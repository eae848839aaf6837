#pragma once
// A grid of 16 colour squares: the left button picks the foreground square,
// the right button the background square. The grid marks both.
#include "platform/Color.h"

#include <QtWidgets/QWidget>
#include <functional>

class TColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TColorGrid(QWidget* parent = nullptr);

    // Square i shows entry i of the system's 20-colour palette for i < 8,
    // entry i + 4 for i >= 8.
    static TColor SquareColor(int index);
    static constexpr int SquareCount = 16;

    int ForegroundIndex() const { return fForegroundIndex; }
    int BackgroundIndex() const { return fBackgroundIndex; }
    void SetForegroundIndex(int index);
    void SetBackgroundIndex(int index);
    TColor ForegroundColor() const { return SquareColor(fForegroundIndex); }
    TColor BackgroundColor() const { return SquareColor(fBackgroundIndex); }

    // A button released over the grid, after the pick it made.
    std::function<void(Qt::MouseButton button)> OnMouseUp;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect Square(int index) const;
    int SquareAt(QPoint p) const;
    int fForegroundIndex = 0;
    int fBackgroundIndex = 15;
};
