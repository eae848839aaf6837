#pragma once
// The scroll box a board view lies in. The board stays at the top-left corner
// of the box's visible area and draws its picture shifted by its scroll
// offset, so its picture is never larger than that area however large the
// board and its zoom; an empty stand-in as large as the board gives the box
// its scroll range.
#include "foundation/SBEx.h"

class QAbstractScrollArea;
class TPlatine;

class TPlatineScrollbox : public TScrollBoxEx {
    Q_OBJECT
public:
    explicit TPlatineScrollbox(QWidget* parent = nullptr);

    // Places a board in the box (the box's view becomes its parent).
    void Aufnehmen(TPlatine* board);
    // Puts the scroll bars at the board's scroll offset, then takes what
    // they accepted back into the offset.
    void OffsetAbgleichen(TPlatine* board);

protected:
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The shown boards take the bars' position as their scroll offset.
    void OffsetUebernehmen();
    // The stand-in takes the size of the boards that are not hidden.
    void UmfangAnpassen();

    QWidget* Umfang;
};

// The scroll box a board lies in: its parent, or the scroll area whose view
// is its parent; nullptr when there is none.
QAbstractScrollArea* ScrollboxVon(const QWidget* board);
