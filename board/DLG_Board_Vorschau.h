#pragma once
// The preview window of the open dialogs: one board view showing the file
// the user has highlighted.
#include <QtWidgets/QDialog>
#include <memory>

class TPlatine;
class TScrollBoxEx;

class TBoardVorschau : public QDialog {
    Q_OBJECT
public:
    explicit TBoardVorschau(QWidget* parent = nullptr);
    ~TBoardVorschau() override;

    TScrollBoxEx* VPlatineScrollbox;
    TPlatine* Platine = nullptr;  // owned by the form

    void FormCreate();
    void FormDestroy();
    // A fresh board in place of the shown one, not yet shown.
    TPlatine* NeuePlatine();
    // Reads the first board block of a file into a fresh board and fits it;
    // layout files go into its layout layer. False (and the window hidden)
    // when the file cannot be shown; the rest of the program is untouched.
    bool Zeige(const QString& fileName, bool layoutModus);
    // Places the window beside another one (an open dialog), never over it,
    // and fits the board to its new size.
    void Neben(const QWidget& fenster);
};

// Created by the program main.
inline TBoardVorschau* BoardVorschau = nullptr;
