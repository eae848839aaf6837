#pragma once
// The parts of a widget to draw again, gathered and handed to it at once:
// a few rectangles as they are, more as the one box around them, so that
// marking many objects costs the widget one update, not one each.
#include <QtCore/QRect>
#include <array>
#include <cstddef>

class QRegion;
class QWidget;

// A widget that keeps a picture of its own takes its redraw requests
// itself, so that none is mistaken for a mere showing of that picture.
class TNeuzeichnenZiel {
public:
    virtual void Neuzeichnen(const QRegion& bereich) = 0;

protected:
    ~TNeuzeichnenZiel() = default;
};

class TNeuZeichnen {
public:
    explicit TNeuZeichnen(QWidget* widget);
    ~TNeuZeichnen() { Abgeben(); }
    TNeuZeichnen(const TNeuZeichnen&) = delete;
    TNeuZeichnen& operator=(const TNeuZeichnen&) = delete;

    void Dazu(const QRect& r);
    // Hands what was gathered to the widget; the gathering starts again.
    void Abgeben();

private:
    static constexpr size_t Einzeln = 16;
    QWidget* const Widget;
    TNeuzeichnenZiel* const Ziel;
    std::array<QRect, Einzeln> Rechtecke;
    size_t Anzahl = 0;
    bool Viele = false;
    QRect Box;
};
