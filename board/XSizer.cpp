/*
 * Draws and hit-tests the eight resize handles around a rectangle, and works out each resize step
 * while a handle is dragged. Quadrate lays the squares out in board units around the normalized
 * SizerRect, widened by offset. Paint draws them, Richtung maps them to canvas pixels to find the
 * handle under the mouse, and invalidateSizerRects queues their repaint on PHandle. StartSizing
 * records the handle and the starting rectangle and sets isSizing. Each Update in smSize mode then
 * derives NewSize from the previous step and the pointer, and keeps it only if Zulaessig accepts
 * it.
 */
#include "board/XSizer.h"

#include "foundation/Publics.h"
#include "platform/Canvas.h"
#include "platform/NeuZeichnen.h"

#include <QtWidgets/QWidget>
#include <cmath>
#include <numbers>

namespace {

// Takes a copy, so the caller's rectangle keeps its orientation.
TRect Normalisiert(TRect r)
{
    NormalizeRect(r);
    return r;
}

// The edges a resize step moves by the handle, the others stay.
struct TKanten {
    bool L, T, R, B;
};

// A corner handle moves two edges and a side handle one; szNone moves none, so Update leaves the
// rectangle as it was.
TKanten Bewegt(TSizerRichtung r)
{
    switch (r) {
    case szObenLinks: return {true, true, false, false};
    case szObenRechts: return {false, true, true, false};
    case szUntenRechts: return {false, false, true, true};
    case szUntenLinks: return {true, false, false, true};
    case szOben: return {false, true, false, false};
    case szUnten: return {false, false, false, true};
    case szRechts: return {false, false, true, false};
    case szLinks: return {true, false, false, false};
    case szNone: break;
    }
    return {false, false, false, false};
}

// A moved edge must stay strictly inside the bounds, and the size may not
// fall below the smallest one unless it does not shrink.
bool Zulaessig(const TRect& neu, const TRect& alt, const TRect& minSize, const TRect& maxSize)
{
    // Only edges that changed are checked against the bounds, so an edge already outside MaxSize
    // does not block a step that leaves it alone.
    if ((neu.Left != alt.Left && neu.Left <= maxSize.Left) || (neu.Top != alt.Top && neu.Top <= maxSize.Top)
        || (neu.Right != alt.Right && neu.Right >= maxSize.Right)
        || (neu.Bottom != alt.Bottom && neu.Bottom >= maxSize.Bottom))
        return false;
    // Sizes compared without sign: on the solder side pixels turn into
    // negative board heights.
    const auto breit = [](const TRect& r) { return std::abs(int64_t(r.Right) - r.Left); };
    const auto hoch = [](const TRect& r) { return std::abs(int64_t(r.Bottom) - r.Top); };
    // Shrinking is allowed down to the minimum, and growing is allowed even below it: with a
    // minimum width of 10 and an old width of 6, a new width of 8 passes because 8 >= 6.
    return (breit(neu) >= breit(minSize) || breit(neu) >= breit(alt))
           && (hoch(neu) >= hoch(minSize) || hoch(neu) >= hoch(alt));
}

} // namespace

TSizer::TSizer() = default;

TSizer::~TSizer() { invalidateSizerRects(); }

void TSizer::SetSizerRect(const TRect& r)
{
    invalidateSizerRects();
    fSizerRect = r;
    invalidateSizerRects();
}

std::array<TRect, 8> TSizer::Quadrate() const
{
    TRect g;
    InflatedRect(Normalisiert(fSizerRect), offset, g);
    // In 64 bits: the handles lie beyond the object's far sides.
    const int64_t L = g.Left, T = g.Top, R = g.Right, B = g.Bottom, s = SB, h = SB / 2;
    // These centres are integer halves; Paint recentres the middle squares exactly.
    const int64_t cx = L + (R - L) / 2, cy = T + (B - T) / 2;
    const auto q = [](int64_t l, int64_t t, int64_t r, int64_t b) {
        return TRect(Gesaettigt(l), Gesaettigt(t), Gesaettigt(r), Gesaettigt(b));
    };
    return {{q(L - s, T - s, L, T),
             q(R, T - s, R + s, T),
             q(R, B, R + s, B + s),
             q(L - s, B, L, B + s),
             q(cx - h, T - s, cx + h, T),
             q(cx - h, B, cx + h, B + s),
             q(L - s, cy - h, L, cy + h),
             q(R, cy - h, R + s, cy + h)}};
}

void TSizer::Paint()
{
    if (!Visible || !MyCanvas)
        return;
    MyCanvas->Pen = {clWhite, 0, psSolid, pmCopy};
    MyCanvas->Brush = {Farbe, bsSolid, {}};
    std::array<TRect, 8> q = Quadrate();
    // The middle squares are centred on the exact middle of the sides.
    TRect g;
    InflatedRect(Normalisiert(fSizerRect), offset, g);
    const Extended mx = g.Left + (Extended(g.Right) - g.Left) / 2, my = g.Top + (Extended(g.Bottom) - g.Top) / 2;
    const Extended h = Extended(SB) / 2;
    for (int i : {4, 5}) {
        q[size_t(i)].Left = Round(mx - h);
        q[size_t(i)].Right = Round(mx + h);
    }
    for (int i : {6, 7}) {
        q[size_t(i)].Top = Round(my - h);
        q[size_t(i)].Bottom = Round(my + h);
    }
    for (const TRect& r : q)
        MyCanvas->Rectangle(r);
}

TSizerRichtung TSizer::Richtung(TPoint p)
{
    if (!MyCanvas)
        return szNone;
    // Maps an index of Quadrate to its handle: left comes before right here, unlike the enum's
    // order.
    static constexpr std::array<TSizerRichtung, 8> Griff{szObenLinks, szObenRechts, szUntenRechts, szUntenLinks,
                                                         szOben,      szUnten,      szLinks,       szRechts};
    TSizerRichtung gefunden = szNone;
    const std::array<TRect, 8> q = Quadrate();
    // The loop keeps the last square that matches, so where squares overlap the later one in
    // Quadrate's order wins.
    for (size_t i = 0; i < q.size(); ++i)
        if (PtInRect(Normalisiert(MyCanvas->Mapping.LPtoDP(q[i])), p))
            gefunden = Griff[i];
    return gefunden;
}

void TSizer::invalidateSizerRects()
{
    if (!PHandle || !MyCanvas)
        return;
    TNeuZeichnen z(PHandle);
    for (const TRect& q : Quadrate()) {
        TRect r = Normalisiert(MyCanvas->Mapping.LPtoDP(q));
        InflateRect(r, 1, 1);
        z.Dazu(ToQRect(r));
    }
}

void TSizer::StartSizing(TSizerRichtung aRichtung, TPoint p)
{
    SizeRichtung = aRichtung;
    AltRect = NewSize = fSizerRect;
    sWinkel = 0;
    TPoint mitte;
    MidPoint(OldSize.TopLeft(), OldSize.BottomRight(), mitte);
    WAlt = PointAngle(mitte, p);
    // Snaps to the nearest multiple of pi/4: 0.9 / 0.785 is about 1.15, which rounds to 1, giving
    // pi/4.
    if (winkelFang)
        WAlt = Round(WAlt / (std::numbers::pi / 4)) * (std::numbers::pi / 4);
    invalidateSizerRects();
    isSizing = true;
    // The corners of NewSize, clockwise from the top left.
    CheckPoint = {NewSize.TopLeft(), TPoint{NewSize.Right, NewSize.Top}, NewSize.BottomRight(),
                  TPoint{NewSize.Left, NewSize.Bottom}};
}

void TSizer::Update(TPoint p)
{
    // Only resizing is ever asked of the handles; turning is not.
    if (Mode != smSize)
        return;
    // Each step measures from the last accepted result, not from the rectangle at the start of the
    // drag.
    OldSize = NewSize;
    RectAus();
    const TRect alt = OldSize;
    const Extended W = Extended(alt.Right) - alt.Left, H = Extended(alt.Bottom) - alt.Top;
    const Extended aw = std::fabs(W), ah = std::fabs(H);
    const TKanten k = Bewegt(SizeRichtung);
    const bool ecke = (k.L || k.R) && (k.T || k.B);
    // A zero height or width would divide by zero; the step is skipped and NewSize stays.
    if (((k.T || k.B) && ah == 0) || ((k.L || k.R) && aw == 0))
        return;
    TRect neu = alt;
    if (ecke) {
        // A corner scales both sides by the vertical factor: the aspect stays.
        const Extended f = k.T ? std::fabs(Extended(alt.Bottom) - p.Y) / ah : std::fabs(Extended(p.Y) - alt.Top) / ah;
        if (k.T)
            neu.Top = Round(alt.Bottom - H * f);
        else
            neu.Bottom = Round(alt.Top + H * f);
        if (k.L)
            neu.Left = Round(alt.Right - W * f);
        else
            neu.Right = Round(alt.Left + W * f);
    } else if (k.T) {
        // Multiplying by the signed H keeps a negative height negative, as it is on the solder
        // side.
        neu.Top = Round(alt.Bottom - H * std::fabs(Extended(alt.Bottom) - p.Y) / ah);
    } else if (k.B) {
        neu.Bottom = Round(alt.Top + H * std::fabs(Extended(p.Y) - alt.Top) / ah);
    } else if (k.R) {
        neu.Right = Round(alt.Left + W * std::fabs(Extended(p.X) - alt.Left) / aw);
    } else if (k.L) {
        neu.Left = Round(alt.Right - W * std::fabs(Extended(alt.Right) - p.X) / aw);
    }
    // A rejected step keeps the previous NewSize.
    if (Zulaessig(neu, alt, MinSize, MaxSize))
        NewSize = neu;
    NormalizeRect(NewSize);
    AltRect = NewSize;
    // A hidden sizer never asks for its outline to be drawn.
    if (Visible)
        hasteXORrect = true;
}

void TSizer::RectAus() { hasteXORrect = false; }
