/*
 * Draws the board-layout layer in order: clip, colours, base material, objects, the knots of the
 * selected objects and then the drill holes, followed by the pieces of split strips after the
 * ordinary objects. Trifft is the rectangle test that both drawing paths use on normalized copies.
 */
#include "board/Board.h"

#include "objects/Zeichenkontext.h"

namespace {

bool Trifft(TRect a, TRect b)
{
    NormalizeRect(a);
    NormalizeRect(b);
    TRect schnitt;
    return IntersectRect(schnitt, a, b);
}

} // namespace

TBoard::TBoard(QWidget* aOwner) : TPlatine(aOwner, QStringLiteral("TBoard")) {}

void TBoard::ZeichnePlatine(TCanvas* aCanvas, bool DruckFlag)
{
    const TZeichenScope kontext(aCanvas, Ansicht);
    TZeichenKontext& k = *aCanvas->Kontext;
    // The layer clips to ClipR only when it has a parent widget; drawn inside its owner's paint,
    // it sets no clip of its own.
    const bool eigenesFenster = parentWidget() != nullptr;
    if (eigenesFenster) {
        k.BoardClipRegion = CreateRectRgn(aCanvas->Mapping.LPtoDP(ClipR()));
        aCanvas->SelectClipRgn(k.BoardClipRegion);
    }
    setzeFarben(aCanvas);
    ZeichneBasismaterial(aCanvas, DruckFlag);
    ZeichneBauteile(aCanvas);
    if (!ChangePoint())
        for (TBauteil* b : SelectedObjects) {
            TRect r = b->MaxRect();
            NormalizeRect(r);
            // The rectangle grows by 20 units on every side before the test, so an object just
            // outside ClipR still gets its knots drawn.
            InflateRect(r, 20, 20);
            if (b->Visible() && Trifft(r, ClipR()))
                b->ZeichneKnoten(aCanvas);
        }
    // The owning board draws these with its own.
    if (Ansicht->po_Bohrungen && k.SchichtBohrungen && !DruckFlag) {
        std::vector<TBauteil*> bohrungen;
        GetBtListe(bohrungen, btBohrung, aCanvas->ClipRect());
        zeichneListe(aCanvas, bohrungen);
    }
    ResetFarben(aCanvas);
    if (eigenesFenster) {
        aCanvas->SelectClipRgn(nullptr);
        k.BoardClipRegion = QRegion();
    }
}

void TBoard::ZeichneBauteile(TCanvas* aCanvas)
{
    TPlatine::ZeichneBauteile(aCanvas);
    const TRect clip = aCanvas->ClipRect();
    // The pieces of split tracks.
    for (auto& b : SplittedElements) {
        // Each split piece takes the current outline mode before drawing and is skipped when its
        // click rectangle misses the clip.
        if (b->UmrissFlag() != UmrissModus())
            b->SetUmrissFlag(UmrissModus());
        if (Trifft(b->ClickRect(aCanvas), clip))
            b->Paint(aCanvas);
    }
}
