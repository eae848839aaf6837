// The rulers' scale: steps, lines, ticks and labels, and their paint box.
#include "app/Lineale.h"

#include "foundation/formats.h"
#include "platform/Types.h"

#include <QtGui/QMouseEvent>
#include <cmath>

namespace {

// Ten to the power that a range of f starts from: the first of 0.1,
// 0.01, ... below f, or of 10, 100, ... above it.
double StartWert(double f)
{
    // Starts one power of ten away from 1 and steps further out until it passes f: f = 0.05 tries
    // 0.1, then gives 0.01; f = 37 tries 10, then gives 100. Only a finite f above 0 reaches this,
    // so both loops end.
    double g = f <= 1 ? 0.1 : 10;
    if (f <= 1)
        while (!(g < f))
            g /= 10;
    else
        while (!(g > f))
            g *= 10;
    return g;
}

constexpr int Messungen = 21;

}  // namespace

int TLinealMass::MMZuPixel(int offset, double x) const { return Round(Extended(x) * a) - offset; }

double TLinealMass::PixelZuMM(int p, int q) const { return (p + q) / a; }

double LinealSchrittFuer(const TLinealMass& m, TLaengenmass unit, double b, double c)
{
    const double f = std::fabs(b - c);
    // A zero, infinite or NaN range, or a scale not above 0, gives 0, which the scale takes as
    // nothing to draw.
    if (!(f > 0) || !std::isfinite(f) || !(m.a > 0))
        return 0;
    const double faktor = unit == lmInch ? 25.4 : 1;
    const auto laenge = [&](double g) { return m.MMZuPixel(0, (c + g) * faktor) - m.MMZuPixel(0, c * faktor); };
    double g = StartWert(f);
    int h = 0;
    // Shifts g by tens until one step spans 50 to 500 pixels; after Messungen tries the last g
    // stands. At 4 px per mm and a 100 mm range, g goes 1000 (4000 px), then 100 (400 px).
    for (int n = 0; n < Messungen; ++n) {
        h = laenge(g);
        if (h < 50)
            g *= 10;
        else if (h > 500)
            g /= 10;
        else
            break;
    }
    // Narrows 50 to 500 px to 50 to 125 px: over 250 px is divided by 5, so 400 px becomes 20 mm
    // at 80 px and is kept; 101 to 250 px is halved below, 200 px giving 100 px.
    if (h > 250)
        g /= 5;
    h = laenge(g);
    return h <= 100 ? g : g / 2;
}

TLinealSkala LinealSkalaFuer(const TLinealMass& m, const TLinealLage& lage)
{
    TLinealSkala skala;
    double o = m.PixelZuMM(lage.UrsprungPixel, lage.Rand);
    double r = m.PixelZuMM(lage.Laenge - 1, lage.Offset) - o + 1;
    double l = m.PixelZuMM(1, lage.Offset) - o;
    const double s = LinealSchrittFuer(m, lage.Einheit, r, l);
    if (!(s > 0))
        return skala;
    // The unit's values back to millimetres.
    double zuMM = 1;
    if (lage.Einheit == lmInch)
        zuMM = 25.4;
    else if (lage.Einheit == lmGrid)
        zuMM = lage.Rastermass;
    o /= zuMM;
    r /= zuMM;
    l /= zuMM;
    skala.Schritt = s;
    const auto pixel = [&](double v) { return m.MMZuPixel(lage.Offset, (v + o) * zuMM); };
    // Starts at or below the near end whatever its sign (l = 3.7, s = 1 gives 2; l = -3.7 gives
    // -4), so a line just outside still draws its ticks in; stops when adding s no longer changes
    // v.
    for (double v = std::trunc(l / s) * s - s; v < r && v + s != v; v += s) {
        // Snaps rounding left over from the additions, so the origin is labelled 0.
        if (std::fabs(v) < 0.000001)
            v = 0;
        TLinealStrich strich{pixel(v), v, {}};
        if (lage.Einheit != lmGrid)
            for (int i = 1; i <= 10; ++i)
                strich.Ticks.push_back(pixel(v + i * s / 10));
        skala.Striche.push_back(std::move(strich));
    }
    return skala;
}

QString LinealText(double wert) { return LocalizeDecimalSeparator(QString::number(wert, 'g', 4)); }

TLinealBox::TLinealBox(QWidget* parent) : QWidget(parent) {}

void TLinealBox::paintEvent(QPaintEvent*)
{
    if (OnPaint)
        OnPaint();
}

// Only a left-button release inside the box counts, so pressing and dragging out before releasing
// is no click.
void TLinealBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}
