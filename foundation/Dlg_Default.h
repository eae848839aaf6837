#pragma once
// The one modal dialog every property sheet is shown in. A caller fills its
// sheet, shows it, and on OK finds the bound variables written and each row's
// PropModified telling what changed. The rows stay readable after the dialog
// closed; the next filling (or ClearProps) frees them.
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <cstdint>
#include <functional>

class QPushButton;
class QToolButton;
class TPanel;
class TPropScrollbox;

class TDefault_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TDefault_Dlg(QWidget* parent = nullptr);

    TPropScrollbox* PropScrollBox;
    bool NoFreeOnClose = false;
    int DefaultFontSize;
    TPanel* Panel1;
    QToolButton* PinBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;  // "?", shown when there is a help topic
    int32_t HelpContext = 0;

    // The form's show and close events; the main window replaces them with
    // handlers that call FormShow and FormClose themselves.
    std::function<void(QObject* Sender)> OnShow;
    std::function<void(QObject* Sender)> OnClose;

    // 1 when the user pressed OK, 2 when cancelled.
    int ShowModal();
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void OKBtnClick();
    void RecalcHeight();
    void SetLanguageTexts();

public slots:
    void done(int r) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void LayoutClient();
    void UpdateHelpButton();
    void FocusFirstControl();
    void PlaceAtCursor();
};

// Created by the program main.
inline TDefault_Dlg* Default_Dlg = nullptr;
// The property dialog shown last; row dialogs are centred over it.
inline QPointer<TDefault_Dlg> LastShownPropDialog;
