#pragma once
// A numeric edit for real numbers with an up/down button pair whose halves
// repeat while held.
#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <cstdint>
#include <functional>

class QTimer;

enum TTimeBtnStateItem : uint8_t { tbFocusRect = 1, tbAllowTimer = 2 };

class TTimerSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TTimerSpeedButton(QWidget* parent = nullptr);

    uint8_t TimeBtnState = 0;  // set of TTimeBtnStateItem
    std::function<void(QObject* Sender)> OnClick;

    // Null until the first press with tbAllowTimer.
    QTimer* RepeatTimer() const { return FRepeatTimer; }
    // One tick of the repeat timer: from now on every 100 ms, and a click
    // while the button is still held.
    void TimerExpired();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Click();
    QTimer* FRepeatTimer = nullptr;
};

class TMySpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TMySpinButton(QWidget* parent = nullptr);

    TTimerSpeedButton* FUpButton;
    TTimerSpeedButton* FDownButton;
    QPointer<QWidget> FocusControl;
    std::function<void(QObject* Sender)> OnUpClick;
    std::function<void(QObject* Sender)> OnDownClick;

    TTimerSpeedButton* FocusedButton() const { return FFocusedButton; }
    QPixmap UpGlyph() const { return FUpGlyph; }
    QPixmap DownGlyph() const { return FDownGlyph; }
    void SetUpGlyph(const QPixmap& glyph);
    void SetDownGlyph(const QPixmap& glyph);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void HalfPressed(TTimerSpeedButton* half);
    void SetFocusBtn(TTimerSpeedButton* half);
    void UpdateFocusRects();
    void HalfClicked(TTimerSpeedButton* half);

    TTimerSpeedButton* FFocusedButton;
    QPixmap FUpGlyph;
    QPixmap FDownGlyph;
};

class TMySpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMySpinEdit(QWidget* parent = nullptr);

    // The text read as a number (a decimal comma is turned into a point in
    // the text first).
    float Value();
    // Clamped into MinValue..MaxValue unless the two are equal; shown with
    // exactly NachkommaStellen digits after a point.
    void SetValue(float value);

    float MinValue = 0;
    float MaxValue = 0;
    float Increment = 0.1f;
    uint8_t NachkommaStellen = 0;
    bool AutoSelect = true;

    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool enabled);
    TMySpinButton* Button() const { return FButton; }

    void UpClick(QObject* Sender);
    void DownClick(QObject* Sender);
    // Smallest height that shows a line of text.
    int GetMinHeight() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool IsValidChar(QChar c) const;
    float CheckValue(float value) const;
    void Spin(float delta);
    void SetEditRect();

    TMySpinButton* FButton;
    bool FEditorEnabled = true;
};
