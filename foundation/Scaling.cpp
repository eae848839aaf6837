/*
 * Converts sizes drawn for DesignPPI into the screen's density and resamples bitmaps to match.
 * Active gates every public scaling function, so before DesignPPI is set, or while ScalingActive
 * is false, values and images pass through unchanged. Widgets are scaled depth-first with
 * MulDiv(value, screen, DesignPPI). Bitmaps go through a separable Lanczos filter: AxisTaps
 * precomputes normalised weights for each axis, and Resample applies them first to rows and then
 * to columns.
 */
#include "foundation/Scaling.h"

#include "platform/Types.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// 0 means not pinned; PinScreenPixelsPerInch(0) hands the density back to the screen.
int PinnedPPI = 0;

// Scaling needs the reference density; before the program main has set it
// nothing is scaled.
bool Active() { return ScalingActive && DesignPPI > 0; }

// Example: with DesignPPI 125 on a 150 pixel-per-inch screen, 10 becomes 12.
int ToScreen(int x) { return MulDiv(x, ScreenPixelsPerInch(), DesignPPI); }

constexpr double LanczosRadius = 3.0;

double Lanczos(double x)
{
    x = std::fabs(x);
    if (x < 1e-9)
        return 1.0;
    if (x >= LanczosRadius)
        return 0.0;
    const double px = std::numbers::pi * x;
    // A normalised sinc times a sinc three times as wide, 3·sin(πx)·sin(πx/3)/(πx)². It is 1 at 0
    // and 0 from the radius on.
    return LanczosRadius * std::sin(px) * std::sin(px / LanczosRadius) / (px * px);
}

// The source pixels and their weights that make one target pixel along one
// axis; samples beyond the edge repeat the edge pixel.
struct Taps {
    int First = 0;
    std::vector<float> Weights;
};

std::vector<Taps> AxisTaps(int source, int target)
{
    // Example: 100 source pixels to 200 gives scale 2 and support 3. Target pixel 0 is centred on
    // source −0.25, so s runs from −3 to 2; the four samples at or below 0 fold onto pixel 0, and
    // three weights remain.
    const double scale = double(target) / source;
    const double stretch = std::min(scale, 1.0); // a shrink widens the kernel
    // Example: shrinking 300 to 100 gives stretch 1/3, so the support grows to 9 source pixels on
    // each side.
    const double support = LanczosRadius / stretch;
    std::vector<Taps> taps(static_cast<size_t>(target));
    for (int d = 0; d < target; ++d) {
        // Maps the target pixel's centre back into source coordinates, where pixel centres lie at
        // half-integers.
        const double centre = (d + 0.5) / scale - 0.5;
        const int lo = int(std::ceil(centre - support)), hi = int(std::floor(centre + support));
        Taps& t = taps[size_t(d)];
        t.First = std::clamp(lo, 0, source - 1);
        t.Weights.assign(size_t(std::clamp(hi, 0, source - 1) - t.First + 1), 0.0f);
        double sum = 0;
        for (int s = lo; s <= hi; ++s) {
            const double w = Lanczos((s - centre) * stretch);
            // Clamping folds out-of-range samples onto the edge pixel, so their weight is added
            // there rather than lost.
            t.Weights[size_t(std::clamp(s, 0, source - 1) - t.First)] += float(w);
            sum += w;
        }
        // Dividing by the raw sum makes the weights add up to 1, so a flat colour comes out as the
        // same colour.
        for (float& w : t.Weights)
            w = float(w / sum);
    }
    return taps;
}

// The kernel's negative lobes can push values below 0 or above 255 near edges; values are clamped,
// then rounded to the nearest integer.
int ToByte(float v) { return int(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

QImage Resample(const QImage& source, int width, int height)
{
    // Working in RGB32 drops any alpha.
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const std::vector<Taps> xs = AxisTaps(src.width(), width), ys = AxisTaps(src.height(), height);
    // Rows first into a float buffer, then columns.
    std::vector<float> rows(size_t(src.height()) * size_t(width) * 3);
    // The buffer holds one float triple per source row and target column. It starts at zero, which
    // the += accumulation relies on.
    for (int y = 0; y < src.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        float* out = rows.data() + size_t(y) * size_t(width) * 3;
        for (const Taps& t : xs) {
            for (size_t i = 0; i < t.Weights.size(); ++i) {
                const QRgb px = line[size_t(t.First) + i];
                out[0] += t.Weights[i] * float(qRed(px));
                out[1] += t.Weights[i] * float(qGreen(px));
                out[2] += t.Weights[i] * float(qBlue(px));
            }
            out += 3;
        }
    }
    QImage result(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const Taps& t = ys[size_t(y)];
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float c[3] = {};
            for (size_t i = 0; i < t.Weights.size(); ++i) {
                // Reads the horizontally filtered values of source row First+i at this column.
                const float* in = rows.data() + ((size_t(t.First) + i) * size_t(width) + size_t(x)) * 3;
                for (int k = 0; k < 3; ++k)
                    c[k] += t.Weights[i] * in[k];
            }
            line[x] = qRgb(ToByte(c[0]), ToByte(c[1]), ToByte(c[2]));
        }
    }
    return result;
}

// The class library's ScaleBy: children, size constraints, the control's own
// font and its bounds (a window keeps its place and scales its client size).
void ScaleWidget(QWidget* widget, int m, int d)
{
    // Children are scaled before their parent; separate windows among the children are left out.
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            ScaleWidget(w, m, d);
    const QRect g = widget->geometry(); // before the constraints can move it
    const auto scale = [m, d](int v) { return MulDiv(v, m, d); };
    // QWIDGETSIZE_MAX means unlimited and must stay that value, neither grown nor shrunk.
    const auto scaleMax = [&](int v) { return v == QWIDGETSIZE_MAX ? v : scale(v); };
    const QSize minSize(scale(widget->minimumWidth()), scale(widget->minimumHeight()));
    const QSize maxSize(scaleMax(widget->maximumWidth()), scaleMax(widget->maximumHeight()));
    // The order keeps min ≤ max at each step. When growing, a fixed 100x100 size scaled 2x must
    // get max 200 before min 200; when shrinking, the minimum must drop first.
    if (m >= d) {
        widget->setMaximumSize(maxSize);
        widget->setMinimumSize(minSize);
    } else {
        widget->setMinimumSize(minSize);
        widget->setMaximumSize(maxSize);
    }
    // Only a font set on this widget itself is scaled; an inherited font is scaled with the widget
    // that set it.
    if (widget->testAttribute(Qt::WA_SetFont)) {
        QFont font = widget->font();
        // Whichever of point or pixel size the font uses is scaled; Qt reports the other one as
        // -1.
        if (font.pointSize() > 0)
            font.setPointSize(scale(font.pointSize()));
        else if (font.pixelSize() > 0)
            font.setPixelSize(scale(font.pixelSize()));
        widget->setFont(font);
    }
    if (widget->isWindow()) {
        widget->resize(scale(g.width()), scale(g.height()));
    } else {
        // Edges are scaled rather than the width, so widgets that touch stay touching. At 3/2, a
        // widget at x 1 with width 1 gets left 2 and right 3, so width 1; scaling the width alone
        // would give 2 and overlap its neighbour.
        const int x = scale(g.x()), y = scale(g.y());
        widget->setGeometry(x, y, scale(g.x() + g.width()) - x, scale(g.y() + g.height()) - y);
    }
}

} // namespace

int ScreenPixelsPerInch()
{
    if (PinnedPPI > 0)
        return PinnedPPI;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 is assumed.
    return screen ? Round(screen->logicalDotsPerInch()) : 96;
}

void PinScreenPixelsPerInch(int ppi) { PinnedPPI = ppi; }

int Scaled(int x) { return Active() ? ToScreen(x) : x; }

void ScaleInPlace(int& x) { x = Scaled(x); }

void ScaleControl(QWidget* control)
{
    if (Active())
        ScaleWidget(control, ScreenPixelsPerInch(), DesignPPI);
}

void ScaleBitmap(TBitmap& bitmap)
{
    if (!Active())
        return;
    // Target and source are the same bitmap; ResampleBitmap builds the new image before it assigns
    // it.
    ResampleBitmap(bitmap, bitmap, ToScreen(bitmap.Width()), ToScreen(bitmap.Height()));
    bitmap.SetPixelFormat(pf8bit);
}

std::unique_ptr<TImageList> ScaleImageList(std::unique_ptr<TImageList> list, bool resample)
{
    if (!Active())
        return list;
    // Images are treated as squares of the list's height; s is that height in screen pixels.
    const int h = list->Height(), s = ToScreen(h);
    auto scaled = std::make_unique<TImageList>(s, s);
    TBitmap work(h, h);
    for (int i = 0; i < list->Count(); ++i) {
        // White is the colour AddMasked below treats as the mask, so transparent parts of each
        // source image end up masked.
        work.Image().fill(Qt::white);
        QPainter(&work.Image()).drawImage(0, 0, list->Image(i));
        TBitmap target(s, s);
        if (resample) {
            ResampleBitmap(work, target, s, s);
        } else {
            // Without resampling, the image keeps its size and is centred, and the border is
            // filled with the bottom-left pixel's colour. Example: 16 to 20 pixels places it at
            // offset 2.
            target.Image().fill(work.Image().pixel(0, h - 1));
            const int o = Round(Extended(s - h) / 2);
            QPainter(&target.Image()).drawImage(o, o, work.Image());
        }
        target.SetPixelFormat(pf8bit);
        scaled->AddMasked(target.Image(), clWhite);
    }
    // The given list is released when its unique_ptr parameter goes out of scope.
    return scaled;
}

void ResampleBitmap(const TBitmap& source, TBitmap& target, int width, int height)
{
    // An empty source or a non-positive size yields an empty bitmap, so AxisTaps never gets a zero
    // length.
    if (source.Empty() || width <= 0 || height <= 0)
        target = TBitmap();
    else
        target = TBitmap(Resample(source.Image(), width, height));
}
