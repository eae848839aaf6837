/*
 * Builds a spin edit from three widgets. TTimerSpeedButton is a button half that repeats its click
 * while held. TMySpinButton stacks an up and a down half and routes their clicks and focus.
 * TMySpinEdit is a line edit that owns one spin button and steps its number by Increment. A click
 * on a half goes through OnClick to HalfClicked, then to OnUpClick or OnDownClick, which the edit
 * binds to UpClick and DownClick. The edit also filters typed characters, clamps its value on
 * focus loss and keeps its text clear of the button.
 */
#include "foundation/Myspin.h"

#include "foundation/Publics.h"
#include "platform/Seams.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>

// ---- TTimerSpeedButton ------------------------------------------------------

TTimerSpeedButton::TTimerSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TTimerSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent* e)
{
    QToolButton::mousePressEvent(e);
    // Only buttons with tbAllowTimer repeat. The first repeat comes after 400 ms, and TimerExpired
    // then shortens the interval to 100 ms.
    if (e->button() != Qt::LeftButton || !(TimeBtnState & tbAllowTimer))
        return;
    // The timer is made once, on the first press, and is parented to the button, so Qt deletes it
    // with the button.
    if (!FRepeatTimer) {
        FRepeatTimer = new QTimer(this);
        connect(FRepeatTimer, &QTimer::timeout, this, &TTimerSpeedButton::TimerExpired);
    }
    FRepeatTimer->start(400);
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent* e)
{
    // Letting go of the mouse ends the repetition.
    if (FRepeatTimer)
        FRepeatTimer->stop();
    QToolButton::mouseReleaseEvent(e);
}

void TTimerSpeedButton::TimerExpired()
{
    if (!FRepeatTimer)
        return;
    FRepeatTimer->setInterval(100);
    // Ticks go on while the mouse is held but dragged off the button, where isDown is false. They
    // click again only once the button is down again.
    if (!isDown())
        return;
    // If a click handler throws, the timer is stopped before the exception goes on, so it does not
    // keep clicking.
    try {
        Click();
    } catch (...) {
        FRepeatTimer->stop();
        throw;
    }
}

void TTimerSpeedButton::paintEvent(QPaintEvent* e)
{
    QToolButton::paintEvent(e);
    if (!(TimeBtnState & tbFocusRect))
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The focus rectangle is inset 3 pixels and shifts by one pixel with the pressed face.
    option.rect = rect().adjusted(3, 3, -3, -3);
    if (isDown())
        option.rect.translate(1, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// ---- TMySpinButton ----------------------------------------------------------

TMySpinButton::TMySpinButton(QWidget* parent)
    : QWidget(parent), FUpButton(new TTimerSpeedButton(this)), FDownButton(new TTimerSpeedButton(this)),
      FFocusedButton(FUpButton)
{
    // The spin button takes focus by Tab. Its halves never take focus and report presses through
    // the event filter.
    setFocusPolicy(Qt::TabFocus);
    FUpButton->setArrowType(Qt::UpArrow);
    FDownButton->setArrowType(Qt::DownArrow);
    for (TTimerSpeedButton* half : {FUpButton, FDownButton}) {
        half->TimeBtnState = tbAllowTimer;
        // Each lambda captures its own half, so HalfClicked can tell up from down.
        half->OnClick = [this, half](QObject*) { HalfClicked(half); };
        half->installEventFilter(this);
    }
    resize(20, 25);
}

void TMySpinButton::SetUpGlyph(const QPixmap& glyph)
{
    FUpGlyph = glyph;
    FUpButton->setArrowType(glyph.isNull() ? Qt::UpArrow : Qt::NoArrow);
    FUpButton->setIcon(QIcon(glyph));
}

void TMySpinButton::SetDownGlyph(const QPixmap& glyph)
{
    FDownGlyph = glyph;
    FDownButton->setArrowType(glyph.isNull() ? Qt::DownArrow : Qt::NoArrow);
    FDownButton->setIcon(QIcon(glyph));
}

void TMySpinButton::resizeEvent(QResizeEvent*)
{
    // A width under 15 pixels is widened. The halves are then laid out by the resize event that
    // follows.
    if (width() < 15) {
        resize(15, height());
        return;
    }
    // Each half gets height / 2; with an odd height such as 25, both halves are 12 high and the
    // last pixel row stays empty.
    const int half = height() / 2;
    FUpButton->setGeometry(0, 0, width(), half);
    FDownButton->setGeometry(0, half, width(), half);
}

void TMySpinButton::HalfClicked(TTimerSpeedButton* half)
{
    auto& handler = half == FUpButton ? OnUpClick : OnDownClick;
    if (handler)
        handler(this);
}

bool TMySpinButton::eventFilter(QObject* watched, QEvent* e)
{
    // The only watched objects are the two halves, so the cast yields the half that was pressed.
    // The base result lets the press still reach the half.
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        HalfPressed(static_cast<TTimerSpeedButton*>(watched));
    return QWidget::eventFilter(watched, e);
}

void TMySpinButton::HalfPressed(TTimerSpeedButton* half)
{
    SetFocusBtn(half);
    QWidget* control = FocusControl.data();
    // Focus goes to the attached control, the spin edit, when it can take it; otherwise the spin
    // button takes focus itself.
    if (control && (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && !control->isHidden() &&
        !control->hasFocus())
        control->setFocus(Qt::MouseFocusReason);
    else if (focusPolicy() != Qt::NoFocus && !hasFocus() && isEnabled())
        setFocus(Qt::MouseFocusReason);
}

void TMySpinButton::SetFocusBtn(TTimerSpeedButton* half)
{
    FFocusedButton = half;
    UpdateFocusRects();
}

void TMySpinButton::UpdateFocusRects()
{
    for (TTimerSpeedButton* half : {FUpButton, FDownButton}) {
        // Only the focused half of a focused spin button draws the focus rectangle.
        const bool show = half == FFocusedButton && hasFocus();
        half->TimeBtnState = uint8_t(show ? half->TimeBtnState | tbFocusRect : half->TimeBtnState & ~tbFocusRect);
        half->update();
    }
}

void TMySpinButton::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    UpdateFocusRects();
}

void TMySpinButton::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    UpdateFocusRects();
}

void TMySpinButton::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Up: SetFocusBtn(FUpButton); HalfClicked(FUpButton); break;
    case Qt::Key_Down: SetFocusBtn(FDownButton); HalfClicked(FDownButton); break;
    // Space clicks the half last chosen by mouse or arrow key; FFocusedButton starts as the up
    // half.
    case Qt::Key_Space: HalfClicked(FFocusedButton); break;
    default: QWidget::keyPressEvent(e);
    }
}

// ---- TMySpinEdit ------------------------------------------------------------

TMySpinEdit::TMySpinEdit(QWidget* parent) : QLineEdit(parent), FButton(new TMySpinButton(this))
{
    // The button takes no focus here, so HalfPressed moves focus into the edit through
    // FocusControl.
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->resize(15, 17);
    FButton->FocusControl = this;
    FButton->OnUpClick = [this](QObject* sender) { UpClick(sender); };
    FButton->OnDownClick = [this](QObject* sender) { DownClick(sender); };
    setText("0");
    SetEditRect();
}

float TMySpinEdit::Value()
{
    // The comma is replaced in the shown text itself, so reading the value changes the text: "1,5"
    // becomes "1.5".
    if (text().contains(','))
        setText(QString(text()).replace(',', '.'));
    return float(StrToFloatLenient(text()));
}

float TMySpinEdit::CheckValue(float value) const
{
    // Equal limits, including the default 0 and 0, mean no range, and every value passes.
    if (MinValue == MaxValue)
        return value;
    return std::clamp(value, MinValue, MaxValue);
}

void TMySpinEdit::SetValue(float value)
{
    // With NachkommaStellen 0, a value of 2.6 is shown as "3". The next Value then reads 3.
    setText(QString::number(double(CheckValue(value)), 'f', NachkommaStellen));
}

void TMySpinEdit::SetEditorEnabled(bool enabled)
{
    FEditorEnabled = enabled;
}

void TMySpinEdit::Spin(float delta)
{
    if (isReadOnly())
        seams().Beep();
    else
        SetValue(Value() + delta);
}

void TMySpinEdit::UpClick(QObject*)
{
    Spin(Increment);
}

void TMySpinEdit::DownClick(QObject*)
{
    Spin(-Increment);
}

bool TMySpinEdit::IsValidChar(QChar c) const
{
    const bool control = c.unicode() < 0x20;
    // With the editor disabled, only control characters other than backspace and Return pass, so
    // nothing can be typed. The arrow keys still spin.
    if (!FEditorEnabled)
        return control && c != '\b' && c != '\r';
    // Return is refused here but never gets this far, because keyPressEvent passes it on first.
    return (control && c != '\r') || QStringLiteral("+,-.0123456789").contains(c);
}

void TMySpinEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        // The arrow keys always reach Spin, which beeps instead of stepping while the edit is
        // read-only.
        e->key() == Qt::Key_Up ? UpClick(this) : DownClick(this);
        return;
    }
    // Paste and cut are blocked while the editor is disabled or read-only, because pasted text
    // would skip the character check.
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) {
        if (FEditorEnabled && !isReadOnly())
            QLineEdit::keyPressEvent(e);
        return;
    }
    // Return goes on to the dialog's default button; it never enters text.
    if (e->text().isEmpty() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar c = e->text().front();
    if (!IsValidChar(c)) {
        seams().Beep();
        return;
    }
    // A typed comma is inserted as a point, so the text stays readable by Value.
    if (c == ',' && !isReadOnly())
        insert(QStringLiteral("."));
    else
        QLineEdit::keyPressEvent(e);
}

void TMySpinEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The standard menu would paste and cut past the rules above.
    if (FEditorEnabled && !isReadOnly())
        QLineEdit::contextMenuEvent(e);
}

void TMySpinEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (AutoSelect)
        selectAll();
}

void TMySpinEdit::focusOutEvent(QFocusEvent* e)
{
    const float value = Value();
    // On leaving, an out-of-range value is clamped and reformatted. An in-range value keeps its
    // text as typed.
    if (CheckValue(value) != value)
        SetValue(value);
    QLineEdit::focusOutEvent(e);
}

int TMySpinEdit::GetMinHeight() const
{
    const int systemHeight = QFontMetrics(QApplication::font()).height();
    const int editHeight = fontMetrics().height();
    const int borderHeight = 1;
    // With a font height of 16 for both fonts: 16 + 16 / 4 + 4 + 2 = 26 pixels.
    return editHeight + std::min(systemHeight, editHeight) / 4 + borderHeight * 4 + 2;
}

void TMySpinEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    const int minHeight = GetMinHeight();
    if (height() < minHeight) {
        // A height that is too small is raised. The button is placed by the resize event that
        // follows.
        resize(width(), minHeight);
        return;
    }
    // The button sits 4 pixels in from the right edge and is 4 pixels shorter than the edit.
    FButton->setGeometry(width() - FButton->width() - 4, 0, FButton->width(), height() - 4);
    SetEditRect();
}

void TMySpinEdit::SetEditRect()
{
    // The right text margin keeps typed text from running under the button.
    setTextMargins(0, 0, FButton->width() + 2, 0);
}
