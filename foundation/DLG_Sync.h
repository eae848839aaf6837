#pragma once
// The dialog in which a synchronisation byte string is typed, with a
// hexadecimal preview of the bytes it stands for.
#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TSync_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TSync_Dlg(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* SynchronEdit;
    QLabel* Monitor;
    QPlainTextEdit* MonitorMemo;
    QPlainTextEdit* Memo1;  // how to type the bytes
    QPushButton* Button1;   // cancel, 2
    QPushButton* Button2;   // OK, 1

    // Shows the bytes of the edit's text.
    void SynchronEditChange();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SetLanguageTexts();
};

// The text of the current language; German for any other number.
QString ByLanguage(const char* de, const char* en, const char* fr);
// The three lines of the help text that show how values are typed.
QStringList ByteStringExampleLines();
