// Small round shapes (drill holes, pads, solder points, wire ends) are
// symmetric discs of the device size their diameter maps to, at every zoom
// step, from either side and wherever they lie between pixels.
#include "objects/Auge.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "BoardCanvas.h"

#include <QtGui/QPainter>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The zooms the zoom steps reach from a new board's 3.0, the limits, and
// the fitted zoom of a Euro board.
std::vector<Extended> Zoomstufen()
{
    std::vector<Extended> z{0.2L, 20.0L, 0.9375L};
    for (Extended s = 3; s >= 0.2L; s /= 1.2L)
        z.push_back(s);
    for (Extended s = 3 * 1.2L; s <= 20; s *= 1.2L)
        z.push_back(s);
    return z;
}

// Which pixels of a w x h grid are set.
struct Maske {
    int W = 0, H = 0;
    std::vector<bool> Gesetzt;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H && Gesetzt[size_t(y * W + x)]; }
    // Some set pixel lies within one pixel of (x, y).
    bool Nahe(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(x + dx, y + dy))
                    return true;
        return false;
    }
};

Maske Aus(const QRect& r, const std::function<bool(int, int)>& gesetzt)
{
    Maske m{r.width(), r.height(), {}};
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            m.Gesetzt.push_back(gesetzt(x, y));
    return m;
}

// A plain circle of d pixels: the pixels it covers at least half, drawn smooth.
Maske KreisGemalt(int d)
{
    QImage bild(d, d, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0, 0, d, d));
    p.end();
    return Aus(bild.rect(), [&](int x, int y) { return qGray(bild.pixel(x, y)) >= 128; });
}

// The same circle for each size, drawn once.
const Maske& Kreis(int d)
{
    static std::map<int, Maske> kreise;
    auto k = kreise.find(d);
    if (k == kreise.end())
        k = kreise.emplace(d, KreisGemalt(d)).first;
    return k->second;
}

// The pixels of a probe picture read from its rows: the scans below walk
// whole pictures thousands of times, which At() through QColor makes slow.
// On an RGB32 picture the row value tells the same colours apart as At().
class Zeilen {
public:
    explicit Zeilen(const TBoardCanvas& c) : Bild(c.Image), Hinten(ToQColor(c.Back).rgb() & 0xffffff) {}
    QRgb Farbe(int x, int y) const { return reinterpret_cast<const QRgb*>(Bild.constScanLine(y))[x] & 0xffffff; }
    bool Gemalt(int x, int y) const { return Farbe(x, y) != Hinten; }
    // The box of the pixels that are no longer the background.
    QRect Umriss() const
    {
        QRect u;
        for (int y = 0; y < Bild.height(); ++y) {
            const QRgb* zeile = reinterpret_cast<const QRgb*>(Bild.constScanLine(y));
            for (int x = 0; x < Bild.width(); ++x)
                if ((zeile[x] & 0xffffff) != Hinten)
                    u |= QRect(x, y, 1, 1);
        }
        return u;
    }

private:
    const QImage& Bild;
    const QRgb Hinten;
};

// Each set pixel of a lies within a pixel of one of b, b shifted by (dx, dy).
bool Innerhalb(const Maske& a, const Maske& b, int dx, int dy)
{
    for (int y = 0; y < a.H; ++y)
        for (int x = 0; x < a.W; ++x)
            if (a.At(x, y) && !b.Nahe(x - dx, y - dy))
                return false;
    return true;
}

struct Form {
    const char* Name;
    int32_t Durchmesser;  // board units
    std::function<void(TCanvas*, TPoint, bool)> Zeichne;
};

const Form Formen[] = {
    {"hole 0.8", 80, [](TCanvas* c, TPoint m, bool) { TBohrung h; h.M = m; h.DM = 0.8; h.SetMarkiert(false); h.Paint(c); }},
    {"hole 1.0", 100, [](TCanvas* c, TPoint m, bool) { TBohrung h; h.M = m; h.DM = 1.0; h.SetMarkiert(false); h.Paint(c); }},
    {"hole 1.3", 130, [](TCanvas* c, TPoint m, bool) { TBohrung h; h.M = m; h.DM = 1.3; h.SetMarkiert(false); h.Paint(c); }},
    {"pad 1.8", 180, [](TCanvas* c, TPoint m, bool) { TAuge a; a.M = m; a.DM = 1.8; a.SetMarkiert(false); a.Paint(c); }},
    {"solder point", 180,
     [](TCanvas* c, TPoint m, bool loetSeite) {
         TDraht d;
         TLoetstelle l;
         l.DM = loetSeite ? 180 : 3 * 180;  // a third of it shows from the component side
         l.Position = m;
         d.ZeichneLoetstelle(c, l);
     }},
    {"wire end", 60,
     [](TCanvas* c, TPoint m, bool loetSeite) {
         TDraht d;
         d.neuerEndPunkt(m);
         d.neuerEndPunkt(m);
         d.SetStiftBreite(60);
         d.SetMarkiert(false);
         d.setLoetSeite(loetSeite);
         d.Paint(c);
     }},
};

} // namespace

TEST(RundeFormenTest, SmallRoundShapesAreSymmetricDiscsAtEveryZoomStep)
{
    for (const Extended zoom : Zoomstufen())
        for (const bool loetSeite : {false, true})
            for (const Form& f : Formen)
                for (int k = 0; k < 5; ++k) {
                    TProbeCanvas c(zoom, loetSeite);
                    c.View.pa_3d = false;
                    // Five places a fifth of a pixel apart each way.
                    const int32_t e = c->Mapping.WindowExt().X;
                    const TPoint ecke = c->Mapping.DPtoLP({150, 150});
                    const TPoint m{ecke.X + k * e / 80, ecke.Y + k * e / 56};
                    f.Zeichne(c.get(), m, loetSeite);
                    ASSERT_EQ(c.Image.format(), QImage::Format_RGB32);
                    const Zeilen bild(c);
                    const QRect u = bild.Umriss();
                    const std::string wo = std::string(f.Name) + " zoom " + std::to_string(double(zoom))
                                           + (loetSeite ? " solder side" : " component side") + " place "
                                           + std::to_string(k);
                    ASSERT_FALSE(u.isEmpty()) << wo;
                    // The same colours mirrored left to right and top to bottom.
                    int unsymmetrisch = 0;
                    for (int y = u.top(); y <= u.bottom(); ++y)
                        for (int x = u.left(); x <= u.right(); ++x) {
                            const QRgb p = bild.Farbe(x, y);
                            unsymmetrisch += p != bild.Farbe(u.right() - (x - u.left()), y)
                                             || p != bild.Farbe(x, u.bottom() - (y - u.top()));
                        }
                    EXPECT_EQ(unsymmetrisch, 0) << wo;
                    // A plain circle of the device size, within a pixel, about the same middle.
                    const int d = std::max(1, c->Mapping.LengthLPtoDP(f.Durchmesser));
                    EXPECT_LE(std::abs(u.width() - d), 1) << wo;
                    EXPECT_LE(std::abs(u.height() - d), 1) << wo;
                    const Maske gemalt = Aus(u, [&](int x, int y) { return bild.Gemalt(x, y); });
                    const Maske& kreis = Kreis(d);
                    const int dx = (u.width() - d) / 2, dy = (u.height() - d) / 2;
                    EXPECT_TRUE(Innerhalb(gemalt, kreis, dx, dy)) << wo;
                    EXPECT_TRUE(Innerhalb(kreis, gemalt, -dx, -dy)) << wo;
                    const TPoint mitte = c->Mapping.LPtoDP(m);
                    EXPECT_LE(std::abs(2 * mitte.X - (u.left() + u.right() + 1)), 2) << wo;
                    EXPECT_LE(std::abs(2 * mitte.Y - (u.top() + u.bottom() + 1)), 2) << wo;
                }
}
