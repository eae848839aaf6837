#pragma once
// The rulers beside the board view: the step of their labelled lines, the
// lines and labels of one ruler, and the paint box a ruler is drawn in.
#include "foundation/Publics.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>
#include <functional>
#include <vector>

// Pixels per millimetre at a zoom, and the conversions on it.
struct TLinealMass {
    double a = 1;
    // Millimetres to pixels of the ruler, less the scroll offset.
    int MMZuPixel(int offset, double x) const;
    // Pixels plus the scroll offset, in millimetres.
    double PixelZuMM(int p, int q) const;
};

// The step between labelled lines for values from c (near end) to b (far
// end), both in millimetres: a power of ten, or a fifth or half of one,
// whose lines lie 50 to 125 pixels apart. 0 when the range is empty.
double LinealSchrittFuer(const TLinealMass& m, TLaengenmass unit, double b, double c);

// Where a ruler lies: its length and scroll offset in pixels, the pixel of
// the hole-grid origin in the unscrolled picture, the ruler's pixel 0 in
// the board area's pixels, the unit and the hole pitch in millimetres.
struct TLinealLage {
    int Laenge = 0;
    int Offset = 0;
    int UrsprungPixel = 0;
    int Rand = 0;
    TLaengenmass Einheit = lmMM;
    double Rastermass = 2.54;
};

// One labelled line: its pixel, its value in the unit, and the short ticks
// after it up to the next line.
struct TLinealStrich {
    int Pos = 0;
    double Wert = 0;
    std::vector<int> Ticks;
};

struct TLinealSkala {
    double Schritt = 0;  // in the unit; 0 draws nothing
    std::vector<TLinealStrich> Striche;
};

TLinealSkala LinealSkalaFuer(const TLinealMass& m, const TLinealLage& lage);
// A ruler's label: at most four significant digits, the program's decimal
// separator.
QString LinealText(double wert);

// The paint box of a ruler: it draws through OnPaint and reports clicks.
class TLinealBox : public QWidget {
    Q_OBJECT
public:
    explicit TLinealBox(QWidget* parent = nullptr);
    std::function<void()> OnPaint;
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
