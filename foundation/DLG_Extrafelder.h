#pragma once
// The dialog in which the user picks the extra fields an object carries: a
// check list of field names, an "all" box and a command to add a name.
#include <QtWidgets/QDialog>
#include <cstdint>
#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class TBauteil;

class TDlgExtrafelder : public QDialog {
    Q_OBJECT
public:
    explicit TDlgExtrafelder(QWidget* parent = nullptr);

    // Fired at every show with Caller as sender; fills the check list.
    std::function<void(TBauteil* Sender)> BeforeShow;
    TBauteil* Caller = nullptr;
    TBauteil* DefaultBauteil = nullptr;

    QListWidget* Extrafelder;  // checkable items
    QCheckBox* cb_Alle;
    QPushButton* AddBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    int32_t HelpContext = 13020;

    // 1 when the user pressed OK; the caller then reads the items and ticks.
    int ShowModal();
    void SetLanguageTexts();
    void cb_AlleClick();
    void AddBtnClick();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Created by the program main.
inline TDlgExtrafelder* DlgExtrafelder = nullptr;
