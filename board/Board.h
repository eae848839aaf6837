#pragma once
// TBoard: the board-layout layer. The copper of the bare prototype board
// (strips, pads, holes, fixed cuts and wires of a board type) lives apart
// from the user's objects in a board of its own, which every exact TPlatine
// owns and which the board-layout editor shows directly.
#include "board/platine.h"

class TBoard : public TPlatine {
    Q_OBJECT
public:
    explicit TBoard(QWidget* aOwner = nullptr);

    // Drawn under its owner's objects, on the owner's canvas and mapping;
    // with a window of its own only in the board-layout editor.
    void ZeichnePlatine(TCanvas* aCanvas, bool DruckFlag) override;
    // The objects, then the pieces the strip cuts split the strips into.
    void ZeichneBauteile(TCanvas* aCanvas) override;
    // The layer's copper is drawn with its objects.
    void ZeichneKupfer(TCanvas*, const TRect&) {}
};
