/*
 * Draws the rubber line and the crosshair in XOR and remembers where each was drawn, so that
 * drawing the same lines again erases them. The setters and ein/Ein erase the old drawing before
 * they draw anew. Every Zeichne sets the canvas scale, draws, returns the pen to copy mode and
 * shows the area it touched on the board's picture.
 */
#include "board/TempLinie.h"

#include "board/platine.h"
#include "board/platine_Paint.h"
#include "platform/Canvas.h"

#include <algorithm>

// ---- Rubber line --------------------------------------------------------------

TTempline::TTempline(TPlatine* aParent) : parent(aParent) {}

void TTempline::Neu(TPoint& feld, TPoint wert)
{
    if (feld == wert)
        return;
    // Visibility is read before aus clears it, so only a line that was shown gets drawn again.
    const bool gezeigt = isVisible;
    aus();
    feld = wert;
    if (gezeigt)
        ein();
}

void TTempline::SetVon(TPoint p) { Neu(fvon, p); }
void TTempline::SetNach(TPoint p) { Neu(fnach, p); }

void TTempline::SetBreite(int32_t b)
{
    const bool gezeigt = isVisible;
    // The line is erased before the width changes, because the erasing pass must use the width the
    // line was drawn with.
    aus();
    fBreite = b;
    if (gezeigt)
        ein();
}

void TTempline::ein()
{
    // Erasing first means a second call to ein redraws the line instead of XOR-ing it away.
    aus();
    Zeichne(fvon, fnach);
    altVon = fvon;
    altNach = fnach;
    isVisible = true;
}

void TTempline::aus()
{
    if (!isVisible)
        return;
    // This draws the points last drawn, not fvon and fnach, which may already hold new values.
    Zeichne(altVon, altNach);
    isVisible = false;
}

void TTempline::Zeichne(TPoint a, TPoint b)
{
    TCanvas* c = parent->Canvas();
    parent->setzeMasstab(c);
    c->Pen = {clWhite, fBreite, psSolid, pmXor};
    c->MoveTo(a.X, a.Y);
    c->LineTo(b.X, b.Y);
    c->Pen.Mode = pmCopy;
    TRect r{a, b};
    NormalizeRect(r);
    BildZeigen(*parent, *c, r, fBreite);
}

// ---- Crosshair ------------------------------------------------------------------

TFadenKreuz::TFadenKreuz(TPlatine* aParent, TCanvas* aCanvas) : Parent(aParent), aCanvas(aCanvas) {}

void TFadenKreuz::SetPos(TPoint p)
{
    if (p == fPos)
        return;
    fPos = p;
    // Ein erases the cross at its old point first, so after a move the cross is shown whether or
    // not it was shown before.
    Ein();
}

void TFadenKreuz::Ein()
{
    Aus();
    Zeichne(fPos);
    AltPos = fPos;
    AltStyle = Style;
    isVisible = true;
}

void TFadenKreuz::Aus()
{
    if (!isVisible)
        return;
    Zeichne(AltPos);
    isVisible = false;
}

// Across the whole clip area, whatever the point. The lines reach beyond it,
// so that their last pixels are drawn however small the area repainted.
void TFadenKreuz::Zeichne(TPoint q)
{
    Parent->setzeMasstab(aCanvas);
    const TRect r = aCanvas->ClipRect();
    const int32_t w = std::max(r.Width(), r.Height());
    const TPen alt = aCanvas->Pen;
    aCanvas->Pen = {StiftFarbe, 0, psSolid, pmXor};
    aCanvas->MoveTo(WrapSub(r.Left, w), q.Y);
    aCanvas->LineTo(WrapAdd(r.Right, w), q.Y);
    aCanvas->MoveTo(q.X, WrapSub(r.Top, w));
    aCanvas->LineTo(q.X, WrapAdd(r.Bottom, w));
    aCanvas->Pen = alt;
    aCanvas->Pen.Mode = pmCopy;
    BildZeigen(*Parent, *aCanvas, {r.Left, q.Y, r.Right, q.Y}, 0);
    BildZeigen(*Parent, *aCanvas, {q.X, r.Top, q.X, r.Bottom}, 0);
}
