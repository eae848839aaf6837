#pragma once
// The dialog in which a synchronisation byte string is typed, with a
// hexadecimal preview of the bytes it stands for.
#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the byte-string dialogs share: the hexadecimal preview, the help
// text on how bytes are typed, OK (1) and Cancel (2).
class TBytePreviewDlg : public QDialog {
    Q_OBJECT
public:
    QLabel* Monitor;
    QPlainTextEdit* MonitorMemo;
    QPlainTextEdit* Memo1;  // how to type the bytes
    QPushButton* Button1;   // cancel, 2
    QPushButton* Button2;   // OK, 1

public slots:
    void reject() override;

protected:
    TBytePreviewDlg(QWidget* parent, int width, int height);
    // Lays out the preview from `top` down, the help box `helpHeight` high
    // and the buttons in the bottom right corner; the dialog opens in
    // `firstEdit`, and Tab goes on from `lastEdit` to the preview and buttons.
    void PlacePreview(int top, int helpHeight, QWidget* firstEdit, QWidget* lastEdit);
    // Fills the preview from the edits.
    virtual void ShowPreview() = 0;
    void showEvent(QShowEvent* e) override;
};

class TSync_Dlg : public TBytePreviewDlg {
    Q_OBJECT
public:
    explicit TSync_Dlg(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* SynchronEdit;

    // Shows the bytes of the edit's text.
    void SynchronEditChange();

protected:
    void ShowPreview() override { SynchronEditChange(); }

private:
    void SetLanguageTexts();
};

// The text of the current language; German for any other number.
QString ByLanguage(const char* de, const char* en, const char* fr);
// The three lines of the help text that show how values are typed.
QStringList ByteStringExampleLines();
