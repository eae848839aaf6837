#include "board/Selector.h"

#include "board/platine.h"
#include "board/platine_Paint.h"
#include "platform/Canvas.h"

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

void TSelector::Zeichne(const TRect& r)
{
    parent->setzeMasstab(aCanvas);
    aCanvas->Pen = {clBlue, 2, psSolid, pmNotXor};
    // Nothing of a pattern an object left may fill the band.
    aCanvas->Brush = {clWhite, bsClear, {}};
    aCanvas->Rectangle(r);
    aCanvas->Pen.Mode = pmCopy;
    aCanvas->Brush.Style = bsSolid;
    // Only the four sides go to the screen, not what they enclose.
    for (const TRect& seite : {TRect{r.Left, r.Top, r.Right, r.Top}, TRect{r.Right, r.Top, r.Right, r.Bottom},
                               TRect{r.Left, r.Bottom, r.Right, r.Bottom}, TRect{r.Left, r.Top, r.Left, r.Bottom}})
        BildZeigen(*parent, *aCanvas, seite, 2);
}
