#pragma once
// TBrdEditor: the board-layout editor. The main window's class in layout
// mode, shown modally with a copy of the current board's layout layer; it
// also creates, opens and saves board-layout files (.PWB).
#include "app/Main.h"

#include <functional>

class QEventLoop;

class TBrdEditor : public TForm1 {
    Q_OBJECT
public:
    explicit TBrdEditor(QWidget* parent = nullptr);
    ~TBrdEditor() override;

    QToolButton* BohrAugeBtn = nullptr;
    QToolButton* AugeBtn = nullptr;
    QToolButton* LbBtn = nullptr;
    QToolButton* OKBtn = nullptr;
    QToolButton* CancelBtn = nullptr;

    // 0 while shown; 1 (OK) or 2 (Cancel) once closed.
    int ModalResult = 0;
    // Shows the window until it closes; its modal result.
    int ShowModal();
    // Closes the window with this result, as far as the closing allows.
    void SetModalResult(int result);

    // A copy of the board's layout layer as this window's one board, with the
    // board's size, origins, grid offset and pitch.
    void LayoutAufnehmen(TPlatine& board);

    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void OKBtnClick();
    void CancelBtnClick();
    void StandardBtnClick(QToolButton* Sender) override;
    void Speichern1Click() override;
    void DateiNeuBtnClick() override;
    void ffnen2Click() override;
    void BoardEditBtnClick() override;
    void FormKeyUp(int Key);
    void setzeSprache() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QEventLoop* fSchleife = nullptr;
};

// The board-layout editor while it exists.
inline TBrdEditor* BrdEditor = nullptr;
// Makes it at once, with the dialogs, where the start has put them off and
// they are not there yet.
inline std::function<void()> BrdEditorNachholen;

// Copies a layout layer into another board through a copy stream: every
// object and setting, and the layer's name.
void KopiereLayout(TPlatine& von, TPlatine& nach);
// Gives a board the size, origins and hole pitch of another.
void UebernimmMasse(const TPlatine& von, TPlatine& nach);
