#pragma once
// The parts of a widget to draw again, gathered and handed to it at once:
// a few rectangles as they are, more as the one box around them, so that
// marking many objects costs the widget one update, not one each.
#include <QtCore/QRect>
#include <array>
#include <cstddef>

class QWidget;

class TNeuZeichnen {
public:
    explicit TNeuZeichnen(QWidget* widget) : Widget(widget) {}
    ~TNeuZeichnen() { Abgeben(); }
    TNeuZeichnen(const TNeuZeichnen&) = delete;
    TNeuZeichnen& operator=(const TNeuZeichnen&) = delete;

    void Dazu(const QRect& r);
    // Hands what was gathered to the widget; the gathering starts again.
    void Abgeben();

private:
    static constexpr size_t Einzeln = 16;
    QWidget* const Widget;
    std::array<QRect, Einzeln> Rechtecke;
    size_t Anzahl = 0;
    bool Viele = false;
    QRect Box;
};
