#include "board/Selector.h"

#include "board/platine.h"
#include "board/platine_Paint.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <vector>

TSelector::TSelector(TPlatine* aParent, TCanvas* aCanvas) : parent(aParent), aCanvas(aCanvas) {}

void TSelector::BeginSelect(TPoint Start)
{
    StartPunkt = Start;
    DrawRect = {Start, Start};
    isSelecting = true;
    rect_ein();
}

void TSelector::EndSelect()
{
    rect_aus();
    isSelecting = false;
}

void TSelector::rect_ein()
{
    if (DrawRect == altRect)
        return;
    rect_aus();
    hasteRect = true;
    Zeichne(DrawRect);
    altRect = DrawRect;
}

void TSelector::rect_aus()
{
    if (!hasteRect)
        return;
    hasteRect = false;
    Zeichne(altRect);
}

void TSelector::Nachzeichnen()
{
    if (hasteRect)
        Zeichne(altRect);
}

namespace {

// The four sides of the band on the device, t pixels thick about its outer
// pixels; they do not overlap, so drawing them twice in XOR leaves nothing.
std::vector<QRect> Seiten(QRect r, int t)
{
    const int a = (t - 1) / 2;
    r.adjust(-a, -a, a, a);
    if (r.width() <= 2 * t || r.height() <= 2 * t)
        return {r};
    return {QRect(r.left(), r.top(), r.width(), t), QRect(r.left(), r.bottom() + 1 - t, r.width(), t),
            QRect(r.left(), r.top() + t, t, r.height() - 2 * t),
            QRect(r.right() + 1 - t, r.top() + t, t, r.height() - 2 * t)};
}

} // namespace

// Only the sides are drawn and shown: a move costs the band's old and new
// edges, whatever it encloses.
void TSelector::Zeichne(const TRect& r)
{
    parent->setzeMasstab(aCanvas);
    aCanvas->Pen = {clBlue, 2, psSolid, pmNotXor};
    const QRect geraet = ToQRect(aCanvas->Mapping.LPtoDP(r)).normalized();
    const int dicke = std::max(1, aCanvas->Mapping.LengthLPtoDP(aCanvas->Pen.Width));
    for (const QRect& seite : Seiten(geraet, dicke)) {
        aCanvas->PenRect(seite);
        BildZeigen(*parent, seite);
    }
    aCanvas->Pen.Mode = pmCopy;
    aCanvas->Brush = {clWhite, bsSolid, {}};
}
