#pragma once
// The X-ray contrast window: two sliders set the greys in which the other
// side's objects show through, one pair for the normal view and one for the
// outline view.
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class QLabel;
class QScrollBar;
class TPlatine;

class TKontrast_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TKontrast_Dlg(QWidget* parent = nullptr);

    // The board whose objects are redrawn and whose outline mode picks the
    // pair. The window stays open while a new project frees the board.
    QPointer<TPlatine> Platine;
    QScrollBar* Stiftkontrast = nullptr;  // upper row, Tag 0
    QScrollBar* BrushKontrast = nullptr;  // lower row, Tag 1
    QLabel* StiftLabel = nullptr;
    QLabel* BrushLabel = nullptr;

    void FormCreate();
    // Both sliders show the greys of the board's current mode.
    void setPosition();
    void BrushKontrastScroll(QScrollBar* Sender);

protected:
    void showEvent(QShowEvent* event) override;
};

inline TKontrast_Dlg* Kontrast_Dlg = nullptr;
