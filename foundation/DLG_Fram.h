#pragma once
// The dialog in which the bytes sent before and after a value are typed,
// with a hexadecimal preview of the whole transmission.
#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFrame_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TFrame_Dlg(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* PrefixEdit;
    QLabel* Label2;
    QLineEdit* SuffixEdit;
    QLabel* Monitor;
    QPlainTextEdit* MonitorMemo;
    QPlainTextEdit* Memo1;  // how to type the bytes
    QPushButton* Button1;   // cancel, 2
    QPushButton* Button2;   // OK, 1

    // Shows the prefix bytes, the value's place and the suffix bytes.
    void EditChange();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SetLanguageTexts();
};
