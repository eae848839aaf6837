// Row panels and row models; the sheet that stacks them is in Props_Sheet.cpp.
#include "foundation/Props.h"

#include "foundation/ColorDefs.h"
#include "foundation/DLG_Format.h"
#include "foundation/DLG_Fram.h"
#include "foundation/DLG_Sync.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Hex_Fkt.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Translator.h"
#include "platform/Seams.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSignalBlocker>
#include <QtCore/QUrl>
#include <QtGui/QFontDatabase>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>
#include <QtWidgets/QToolButton>
#include <typeinfo>

// ---- Small controls ---------------------------------------------------------

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void TPanel::SetCaption(const QString& caption)
{
    FCaption = caption;
    // Repainting lets paintEvent draw the new caption centred.
    update();
}

void TPanel::SetColor(TColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
    // Without autoFillBackground, the palette's Window colour would not be painted.
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (FCaption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, FCaption);
}

void TPanel::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    // The click fires only when the left button is released inside the panel, so pressing and then
    // dragging out cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick)
        OnClick(this);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) {
        e->accept();  // else the value panel below runs the click a second time
        OnClick(this);
    }
}

TFlairButton::TFlairButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TFlairButton::SetColor(TColor color)
{
    FColor = color;
    update();
}

void TFlairButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, ToQColor(FColor));
    // The raised look uses light top and left edges and dark bottom and right edges; the two swap
    // while the button is held down.
    const bool sunken = isDown();
    painter.setPen(sunken ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(sunken ? palette().color(QPalette::Light) : palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    if (!hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = r.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// ---- TPropEditor ------------------------------------------------------------

TPropEditor::TPropEditor(QWidget* parent)
    : QFrame(parent), NamePanel(new TPanel(this)), NameLabel(new QLabel(NamePanel)), PropPanel(new TPanel(this)),
      ChangeBtn(new QPushButton(QStringLiteral("..."), PropPanel)), MinWidth(Scaled(180)), NameLabelLeft(Scaled(2))
{
    setFrameShape(QFrame::NoFrame);
    NamePanel->SetColor(clInfoBk);
    // The name column keeps this width; AlignControls changes only its height.
    NamePanel->resize(150, Scaled(30));
    NameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ChangeBtn->setAutoDefault(false);
    ChangeBtn->setDefault(false);
    ChangeBtn->resize(20, Scaled(30));
    resize(MinWidth, Scaled(30));
    AlignControls();
}

void TPropEditor::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    AlignControls();
}

void TPropEditor::AlignControls()
{
    const int h = height();
    int x = 0;
    // A hidden name panel gives its space to the value panel, which then starts at x = Scaled(1).
    if (!NamePanel->isHidden()) {
        NamePanel->setGeometry(0, 0, NamePanel->width(), h);
        x = NamePanel->width();
    }
    x += Scaled(1);
    PropPanel->setGeometry(x, 0, std::max(0, width() - x), h);
    // The label sits 7 pixels down and is 10 pixels shorter than the row; its width follows its
    // text.
    NameLabel->setGeometry(NameLabelLeft, 7, NameLabel->sizeHint().width(), std::max(0, h - 10));
    // ChangeBtn's parent is PropPanel, so the button sits at the value panel's right edge and
    // spans its full height.
    QWidget* btnParent = ChangeBtn->parentWidget();
    ChangeBtn->setGeometry(btnParent->width() - ChangeBtn->width(), 0, ChangeBtn->width(), btnParent->height());
    // The panels have their final sizes at this point, so the row's own value controls are placed
    // inside PropPanel last.
    AlignValueControls();
}

// ---- Panels of the kinds in use ---------------------------------------------

static int ComboHeight(const QComboBox* combo)
{
    return combo->sizeHint().height();
}

TEditPropEditor::TEditPropEditor(QWidget* parent) : TPropEditor(parent), Edit(new QLineEdit(PropPanel))
{
    Edit->resize(Scaled(64), Edit->sizeHint().height());
    // In C++, a virtual call made in the base constructor cannot reach the derived class, so the
    // base call did not place Edit. This call does.
    AlignControls();
}

void TEditPropEditor::AlignValueControls()
{
    // Edit keeps its width and fills the panel's height less 5 pixels.
    Edit->setGeometry(2, 2, Edit->width(), std::max(0, PropPanel->height() - 5));
}

void TEditPropEditor::EditChange()
{
    // The "..." button shows only while the text looks like a web address, a mail address or an
    // existing file.
    ChangeBtn->setVisible(LooksLikeLink(Edit->text()));
}

TCheckPropEditor::TCheckPropEditor(QWidget* parent)
    : TPropEditor(parent), Check(new QCheckBox(QStringLiteral(" "), PropPanel))
{
    Check->resize(Scaled(25), Scaled(25));
    // This call places Check, which the base constructor's call could not reach.
    AlignControls();
}

void TCheckPropEditor::AlignValueControls()
{
    // The check box is centred vertically in the row.
    Check->move(4, (height() - Check->height()) / 2);
}

TColorPropEditor::TColorPropEditor(QWidget* parent) : TPropEditor(parent), ColorShape(new TFlairButton(PropPanel))
{
    // This call places ColorShape, which the base constructor's call could not reach.
    AlignControls();
}

void TColorPropEditor::AlignValueControls()
{
    const int h = std::max(0, PropPanel->height() - 4);
    // The swatch is h high, and its width goes through Scaled while its height does not.
    ColorShape->setGeometry(2, 2, Scaled(h), h);
}

TFontNamePropEditor::TFontNamePropEditor(QWidget* parent)
    : TPropEditor(parent), FontCombo(new QFontComboBox(PropPanel)), FontSizeCombo(new QComboBox(PropPanel))
{
    FontCombo->setMaxVisibleItems(40);
    FontCombo->setGeometry(0, 1, Scaled(220), ComboHeight(FontCombo));
    FontSizeCombo->setEditable(true);
    FontSizeCombo->setMaxVisibleItems(40);
    FontSizeCombo->setGeometry(Scaled(220), 1, Scaled(60), ComboHeight(FontSizeCombo));
    // Choosing another font refills the size list.
    connect(FontCombo, &QFontComboBox::currentFontChanged, this, [this] { FillSizes(); });
}

// The size list follows the chosen font; the typed size stays.
void TFontNamePropEditor::FillSizes()
{
    // The typed size is saved first, because clear() empties the edit text.
    const QString size = FontSizeCombo->currentText();
    QList<int> sizes = QFontDatabase::pointSizes(FontCombo->currentFont().family());
    // When the database lists no sizes for the family, the standard sizes are offered.
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    FontSizeCombo->clear();
    for (int s : sizes)
        FontSizeCombo->addItem(QString::number(s));
    FontSizeCombo->setEditText(size);
}

void TFontNamePropEditor::InitCombos()
{
    // A row without a bound font leaves Initialized false, so TFontNameProp::Commit changes
    // nothing.
    if (!TheFont)
        return;
    FontCombo->setCurrentFont(*TheFont);
    // The explicit call also covers a font that was already current, where the combo sends no
    // change signal.
    FillSizes();
    // The family is read back from the combo, not from TheFont, because Commit compares the
    // combo's later family with this one.
    FInitialFamily = FontCombo->currentFont().family();
    // The size is set after FillSizes so that the refill does not overwrite it.
    FontSizeCombo->setEditText(QString::number(TheFont->pointSize()));
    FInitialized = true;
}

// A flat button that stays down when clicked and up when clicked again.
static QToolButton* FlatToggle(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setGeometry(geometry);
    return button;
}

static QToolButton* StyleButton(QWidget* parent, const QString& text, int k, int w, int h,
                                void (QFont::*setStyle)(bool))
{
    // The buttons sit side by side from x = 4; for k = 2 and a width of 71, a button starts at 4 +
    // 142 = 146.
    QToolButton* button = FlatToggle(parent, text, QRect(4 + k * w, 2, w, h));
    QFont font = button->font();
    (font.*setStyle)(true);
    button->setFont(font);
    return button;
}

TFontStylePropEditor::TFontStylePropEditor(QWidget* parent) : TPropEditor(parent)
{
    // 285 / 4 is integer division, giving 71 before scaling.
    const int w = Scaled(285 / 4);
    const int h = 2 * PropPanel->fontMetrics().height();
    BoldBtn = StyleButton(PropPanel, QStringLiteral("BOLD"), 0, w, h, &QFont::setBold);
    ItalicBtn = StyleButton(PropPanel, QStringLiteral("ITALIC"), 1, w, h, &QFont::setItalic);
    StrikeoutBtn = StyleButton(PropPanel, QStringLiteral("STRIKE"), 2, w, h, &QFont::setStrikeOut);
    UnderlineBtn = StyleButton(PropPanel, QStringLiteral("UNDER"), 3, w, h, &QFont::setUnderline);
    // This call lays out the four toggles, which the base constructor's call could not reach.
    AlignControls();
}

// The shown toggles share the row's width, so none is cut off however
// narrow the row.
void TFontStylePropEditor::AlignValueControls()
{
    std::vector<QToolButton*> shown;
    for (QToolButton* b : {BoldBtn, ItalicBtn, StrikeoutBtn, UnderlineBtn})
        if (b && !b->isHidden())
            shown.push_back(b);
    if (shown.empty())
        return;
    // A 300-pixel panel with all four toggles shown gives (300 - 8) / 4 = 73 pixels each, starting
    // at x = 4.
    const int w = std::max(0, PropPanel->width() - 8) / int(shown.size());
    for (size_t k = 0; k < shown.size(); ++k)
        shown[k]->setGeometry(4 + int(k) * w, 2, w, shown[k]->height());
}

static QComboBox* ListCombo(QWidget* parent, int width, int lines)
{
    auto* combo = new QComboBox(parent);
    combo->setMaxVisibleItems(lines);
    combo->setGeometry(4, 1, width, ComboHeight(combo));
    return combo;
}

TComboPropEditor::TComboPropEditor(QWidget* parent) : TPropEditor(parent), Combo(ListCombo(PropPanel, Scaled(64), 20))
{
}

TComboPropEditorW::TComboPropEditorW(QWidget* parent) : TPropEditor(parent), Combo(ListCombo(PropPanel, 64, 20))
{
    QFont font = Combo->font();
    font.setFamily(QStringLiteral("Segoe UI"));
    Combo->setFont(font);
}

TMemoPropEditor::TMemoPropEditor(QWidget* parent) : TPropEditor(parent), Memo(new QPlainTextEdit(PropPanel))
{
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QStringList TMemoPropEditor::Lines() const
{
    const QString text = Memo->toPlainText();
    // An empty memo gives no lines instead of one empty line, which splitting "" would give.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TMemoPropEditor::SetLines(const QStringList& lines)
{
    // The lines are joined with the same separator that Lines splits on, so a round trip keeps
    // them.
    Memo->setPlainText(lines.join(QLatin1Char('\n')));
}

TSpinPropEditor::TSpinPropEditor(QWidget* parent) : TPropEditor(parent), Spin(new QSpinBox(PropPanel))
{
    Spin->setGeometry(4, 1, 64, Spin->sizeHint().height());
}

// ---- Length rows ------------------------------------------------------------

// An extended real as the user reads it: up to 15 significant digits, the
// user's decimal separator.
static QString FloatText(Extended value)
{
    // The 'g' format with 15 digits drops trailing zeros: 2.5 shows as "2.5", and 1e20 as "1e+20".
    QString text = QString::number(double(value), 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    // The exponent is rewritten without its sign and padding: "1e+20" becomes "1E20", and "1e-05"
    // becomes "1E-5".
    if (e >= 0) {
        const int exponent = text.mid(e + 1).toInt();
        text = text.left(e) + QLatin1Char('E') + QString::number(exponent);
    }
    // The point becomes the locale's separator, such as "2,5" where the separator is a comma.
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The user's decimal separator read back as a point, so a shown number
// converts whatever the locale.
static QString NumberText(const QString& text)
{
    const QString point = QLocale().decimalPoint();
    // Text in a locale whose separator is a point or a comma is returned as it is. Any other
    // separator is replaced by a point.
    return point == QLatin1String(".") || point == QLatin1String(",") ? text
                                                                      : QString(text).replace(point, QLatin1String("."));
}

TLaengenmassEditor::TLaengenmassEditor(QWidget* parent)
    : TPropEditor(parent), Edit(new QLineEdit(PropPanel)), Combo(new QComboBox(PropPanel))
{
    Edit->setGeometry(4, 1, Scaled(100), Edit->sizeHint().height());
    Combo->setMaxVisibleItems(20);
    Combo->setGeometry(Scaled(106), 1, Scaled(60), ComboHeight(Combo));
    // Changing the unit converts the shown number, so the length stays the same.
    connect(Combo, &QComboBox::currentIndexChanged, this, [this] { ComboChange(); });
}

void TLaengenmassEditor::Setup(Extended value, int defaultIndex)
{
    Edit->setText(FloatText(value));
    // OldIndex 0, with the combo's signals blocked, makes the ComboChange below convert from unit
    // 0 into the default unit. If Factor[0] is "1" and the default unit's factor is "25.4", a
    // value of 254 is shown as 10.
    OldIndex = 0;
    {
        const QSignalBlocker blocker(Combo);
        Combo->setCurrentIndex(defaultIndex);
    }
    ComboChange();
    // The converted text and unit are kept, so Untouched can tell that pressing OK alone changed
    // nothing.
    FInitialText = Edit->text();
    FInitialIndex = OldIndex;
}

bool TLaengenmassEditor::FactorOf(int index, Extended& factor) const
{
    // An index outside Factor, such as -1 for an empty combo, has no factor.
    if (index < 0 || index >= Factor.size())
        return false;
    factor = StrToFloatLenient(Factor.at(index));
    return true;
}

void TLaengenmassEditor::ComboChange()
{
    Extended a = 0, c = 0;
    const bool haveA = FactorOf(OldIndex, a);
    const QString text = Edit->text();
    // OldIndex follows the combo even when no conversion happens, so the next change converts from
    // this unit.
    OldIndex = Combo->currentIndex();
    // A failed conversion keeps the text; so does a text without a number.
    if (!haveA || !FactorOf(OldIndex, c) || c == 0 || !HatZiffer(text))
        return;
    // The number is moved from the old unit to the new one: 2 with factors 10 and 1000 gives 10 *
    // 2 / 1000 = 0.02.
    Edit->setText(FloatText(a * StrToFloatLenient(NumberText(text)) / c));
}

bool TLaengenmassEditor::TryPropValue(Extended& value) const
{
    Extended factor = 0;
    const QString text = Edit->text();
    if (!HatZiffer(text) || !FactorOf(OldIndex, factor))
        return false;
    // The result is the number times the current unit's factor, so it is expressed in the unit
    // whose factor is 1.
    value = factor * StrToFloatLenient(NumberText(text));
    return true;
}

Extended TLaengenmassEditor::PropValue() const
{
    Extended value = 0;
    // Without a digit or a factor the value is 0; callers that must tell this from a real 0 use
    // TryPropValue.
    return TryPropValue(value) ? value : 0;
}

bool TLaengenmassEditor::Untouched() const
{
    return Edit->text() == FInitialText && OldIndex == FInitialIndex;
}

// ---- Panels of the kinds nothing makes yet ------------------------------------

TImageComboPropEditor::TImageComboPropEditor(QWidget* parent)
    : TPropEditor(parent), Combo(ListCombo(PropPanel, 64, 20))
{
}

TEditComboPropEditor::TEditComboPropEditor(QWidget* parent)
    : TPropEditor(parent), Combo(ListCombo(PropPanel, Scaled(64), 20))
{
    Combo->setEditable(true);
}

TFilePropEditor::TFilePropEditor(QWidget* parent, bool saveDialog)
    : TPropEditor(parent), Edit(new QLineEdit(PropPanel)), FSaveDialog(saveDialog)
{
    Edit->setGeometry(4, 1, 64, Scaled(25));
    // The browse icon sits inside the edit, at its trailing end.
    QAction* browse = Edit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    connect(browse, &QAction::triggered, this, [this] { BrowseClick(); });
}

void TFilePropEditor::BrowseClick()
{
    FileDialogRequest request;
    request.FileName = Edit->text();
    // The dialog opens in the folder of the current text.
    request.InitialDir = QFileInfo(Edit->text()).path();
    request.Filter = Filter;
    request.DefaultExt = DefaultExt;
    // Both dialogs give an empty name when cancelled, and the text then stays as it was. The open
    // dialog picks one file, and only the first name is taken.
    const QString name =
        FSaveDialog ? seams().SaveFileName(request) : seams().OpenFileNames(request, false).value(0);
    if (!name.isEmpty())
        Edit->setText(name);
}

static QLineEdit* PlacedEdit(QWidget* parent, int left, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(left, 1, width, edit->sizeHint().height());
    return edit;
}

TIntegerPropEditor::TIntegerPropEditor(QWidget* parent) : TPropEditor(parent), Edit(PlacedEdit(PropPanel, 4, 64)) {}

TRangePropEditor::TRangePropEditor(QWidget* parent)
    : TPropEditor(parent), vonEdit(PlacedEdit(PropPanel, 4, 140)), bisEdit(PlacedEdit(PropPanel, 150, 140))
{
}

static QSpinBox* TimeSpin(QWidget* parent, int k, int maximum, const QString& hint)
{
    auto* spin = new QSpinBox(parent);
    const int w = Scaled(60);
    spin->setRange(0, maximum);
    spin->setToolTip(hint);
    // Each spin sits Scaled(60) further right, in the order hours, minutes, seconds.
    spin->setGeometry(4 + k * w, 1, w, spin->sizeHint().height());
    return spin;
}

TDayTimePropEditor::TDayTimePropEditor(QWidget* parent)
    : TPropEditor(parent), HSpin(TimeSpin(PropPanel, 0, 23, QStringLiteral("H"))),
      MSpin(TimeSpin(PropPanel, 1, 59, QStringLiteral("M"))), SSpin(TimeSpin(PropPanel, 2, 59, QStringLiteral("S")))
{
}

THotkeyPropEditor::THotkeyPropEditor(QWidget* parent)
    : TPropEditor(parent), KeyCombo(ListCombo(PropPanel, Scaled(80), 40))
{
    // KeyCombo comes first, then the Ctrl, Alt and Shift toggles, then ActionCombo, each placed
    // just right of the one before.
    const int w = Scaled(35), h = Scaled(KeyCombo->height());
    CtrlBtn = FlatToggle(PropPanel, QStringLiteral("Ctrl"), QRect(KeyCombo->geometry().right() + 2, 1, w, h));
    AltBtn = FlatToggle(PropPanel, QStringLiteral("Alt"), QRect(CtrlBtn->geometry().right() + 2, 1, w, h));
    ShiftBtn = FlatToggle(PropPanel, QStringLiteral("Shift"), QRect(AltBtn->geometry().right() + 2, 1, w, h));
    ActionCombo = ListCombo(PropPanel, Scaled(80), 40);
    ActionCombo->move(ShiftBtn->geometry().right() + 3, 1);
}

void THotkeyPropEditor::InitCombos()
{
    if (!TheHotkey)
        return;
    KeyCombo->clear();
    KeyCombo->addItems(HotkeyKeyNames);
    // The combo holds HotkeyKeyNames in index order, so VKToKeyIndex picks the row; a key with no
    // row selects 0, "none".
    KeyCombo->setCurrentIndex(VKToKeyIndex(TheHotkey->TheKey));
    // The initial indexes let Commit keep the stored key and action when the user did not touch
    // the combos.
    FInitialKey = KeyCombo->currentIndex();
    if (ActionList) {
        ActionCombo->clear();
        ActionCombo->addItems(*ActionList);
        ActionCombo->setCurrentIndex(TheHotkey->Action);
        FInitialAction = ActionCombo->currentIndex();
    }
    FInitialized = true;
}

bool THotkeyPropEditor::KeyUntouched() const
{
    return KeyCombo->currentIndex() == FInitialKey;
}

bool THotkeyPropEditor::ActionUntouched() const
{
    // Without an action list there is nothing to change, so the action counts as untouched.
    return !ActionList || ActionCombo->currentIndex() == FInitialAction;
}

TLabelPropEditor::TLabelPropEditor(QWidget* parent) : TPropEditor(parent), ValueLabel(new TClickLabel(PropPanel))
{
    ValueLabel->setGeometry(4, 4, 64, ValueLabel->sizeHint().height());
}

void TLabelPropEditor::LinkStyle()
{
    QFont font = ValueLabel->font();
    font.setUnderline(true);
    ValueLabel->setFont(font);
    QPalette pal = ValueLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    ValueLabel->setPalette(pal);
    ValueLabel->setCursor(Qt::PointingHandCursor);
}

void TLabelPropEditor::SetValueText(const QString& text)
{
    ValueLabel->setText(text);
    // The label grows with its text and stays at least 64 pixels wide.
    ValueLabel->resize(std::max(64, ValueLabel->sizeHint().width()), ValueLabel->height());
}

TDialogPropEditor::TDialogPropEditor(QWidget* parent) : TLabelPropEditor(parent), DialogLabel(ValueLabel)
{
    LinkStyle();
    DialogLabel->setText(Translate(QStringLiteral("Bearbeiten")));
    DialogLabel->resize(std::max(64, DialogLabel->sizeHint().width()), DialogLabel->height());
}

TDirectoryPropEditor::TDirectoryPropEditor(QWidget* parent) : TLabelPropEditor(parent), DirectoryLabel(ValueLabel)
{
    LinkStyle();
    DirectoryLabel->setMaximumWidth(220);
}

TFormatPropEditor::TFormatPropEditor(QWidget* parent) : TLabelPropEditor(parent), FormatLabel(ValueLabel)
{
    FormatLabel->setText(QStringLiteral("Format"));
}

TSyncPropEditor::TSyncPropEditor(QWidget* parent) : TLabelPropEditor(parent), SyncLabel(ValueLabel)
{
    SyncLabel->setText(QStringLiteral("Synchron."));
}

// ---- Models -----------------------------------------------------------------

TProp::TProp(const QString& name, void* pvar, void* pvar1) : Name(name), PVar(pvar), PVar1(pvar1) {}

TProp::~TProp()
{
    // The row deletes its editor panel when it is freed.
    delete Editor.data();
}

void TProp::Ablehnen() const
{
    // The message names the row and quotes the rejected text that Eingabe returns.
    seams().MessageBox(Name + QStringLiteral(": ") + Translate(QStringLiteral("Ungültiger Wert")) + QStringLiteral(" \"")
                           + Eingabe() + QStringLiteral("\""),
                       Translate(QStringLiteral("Fehler")), MB_OK | MB_ICONWARNING);
}

Extended TProp::StrToValue(const QString& text) const
{
    return StrToFloatLenient(text);
}

void TProp::assign(const TProp& Source)
{
    // Values are copied only between rows of the same dynamic type that are both bound to a
    // variable; otherwise assign does nothing.
    if (typeid(*this) == typeid(Source) && PVar && Source.PVar)
        CopyValue(Source);
}

void TEditProp::Commit()
{
    Store(Edt()->Edit->text());
}

void TCheckProp::Commit()
{
    Store(Edt()->Check->isChecked());
}

void TColorProp::ChangeClick(QObject*)
{
    TFlairButton* swatch = Edt()->ColorShape;
    const TColor before = swatch->Color();
    const TColor chosen = ChooseColorDlg(before);
    swatch->SetColor(chosen);
    if (chosen != before && onColSelect) {
        // onColSelect may repaint the swatch, so the chosen colour is set again after it.
        onColSelect(swatch);
        swatch->SetColor(chosen);
    }
    // PropModified is set even when the dialog returns the same colour.
    PropModified = true;
}

void TColorProp::Commit()
{
    Store(Edt()->ColorShape->Color());
}

// The name is compared with what the combo showed for the font at first, so a
// font the combo shows under another family name is not renamed by OK alone.
void TFontNameProp::Commit()
{
    TFontNamePropEditor* e = Edt();
    // An editor that was never given a font leaves the variable alone.
    if (!e->Initialized())
        return;
    const QString family = e->FontCombo->currentFont().family();
    if (family != e->InitialFamily()) {
        Var().setFamily(family);
        PropModified = true;
    }
    bool ok = false;
    // A size that is not a positive whole number is ignored, and the old size stays.
    const int size = e->FontSizeCombo->currentText().trimmed().toInt(&ok);
    if (ok && size > 0 && size != Var().pointSize()) {
        Var().setPointSize(size);
        PropModified = true;
    }
}

void TFontStyleProp::Commit()
{
    TFontStylePropEditor* e = Edt();
    QFont& font = Var();
    const bool bold = e->BoldBtn->isChecked(), italic = e->ItalicBtn->isChecked();
    const bool underline = e->UnderlineBtn->isChecked(), strikeOut = e->StrikeoutBtn->isChecked();
    // When all four toggles match the font, nothing is written and PropModified stays as it was.
    if (bold == font.bold() && italic == font.italic() && underline == font.underline() &&
        strikeOut == font.strikeOut())
        return;
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    PropModified = true;
}

void TComboProp::Commit()
{
    Store(Edt()->Combo->currentIndex());
}

// The lines are always copied back; only a difference counts as a change.
void TMemoProp::Commit()
{
    const QStringList lines = Edt()->Lines();
    if (lines != Var())
        PropModified = true;
    Var() = lines;
}

void TSpinProp::Commit()
{
    Store(Edt()->Spin->value());
}

void TLaengenmassProp::Commit()
{
    TLaengenmassEditor* e = Edt();
    // An untouched row is neither checked nor stored, so the value is not replaced by its rounded
    // text.
    if (e->Untouched())
        return;
    Extended value = 0;
    // The negated range test also rejects NaN, which fails both comparisons.
    if (!e->TryPropValue(value) || !(value >= MinMM && value <= MaxMM)) {
        Ablehnen();
        return;
    }
    Store(value);
}

QString TLaengenmassProp::Eingabe() const { return Edt()->Edit->text(); }

void TImageComboProp::Commit()
{
    Store(Edt()->Combo->currentIndex());
}

void TEditComboProp::Commit()
{
    Store(Edt()->Combo->currentText());
}

void TFileProp::Commit()
{
    Store(Edt()->Edit->text());
}

void TIntegerProp::EditChange()
{
    QLineEdit* edit = Edt()->Edit;
    bool ok = false;
    edit->text().toInt(&ok);
    if (ok)
        return;
    // Any text that is not a whole number, an empty one included, is replaced by MinVal. Signals
    // are blocked so the replacement sends no change signal.
    const QSignalBlocker blocker(edit);
    edit->setText(QString::number(MinVal));
}

void TIntegerProp::Commit()
{
    // toInt gives 0 for text that is not a whole number.
    Store(Edt()->Edit->text().toInt());
}

void TRangeProp::Commit()
{
    Store(Edt()->vonEdit->text());
    const QString to = Edt()->bisEdit->text();
    // The second string is written, and the row flagged, only when it differs.
    if (to != Var1()) {
        Var1() = to;
        PropModified = true;
    }
}

void TRangeProp::CopyValue(const TProp& Source)
{
    // The base copies the first variable; the second, through PVar1, is copied here when both rows
    // have one.
    TPropOf::CopyValue(Source);
    if (PVar1 && Source.PVar1)
        Var1() = *static_cast<const QString*>(Source.PVar1);
}

void TDayTimeProp::Commit()
{
    const TDayTimePropEditor* e = Edt();
    // The spin ranges 0..23 and 0..59 keep the QTime valid.
    Store(QTime(e->HSpin->value(), e->MSpin->value(), e->SSpin->value()));
}

// Dialogs of a row are centred over the property dialog shown last, else
// over the main window.
static QWidget* DialogOwner()
{
    // The guarded pointer is null once that dialog is gone, and the search then falls back to the
    // first main window.
    if (LastShownPropDialog)
        return LastShownPropDialog.data();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w))
            return w;
    // When neither exists, the dialog has no owner.
    return nullptr;
}

void TDialogProp::ChangeClick(QObject*)
{
    // A dialog row without a dialog ignores the click.
    if (!TheDialog)
        return;
    TheDialog->setWindowTitle(Name);
    if (OnDialogShow)
        OnDialogShow(this);
    // The dialog's result is stored in the bound variable, and only 1 counts as a change.
    Var() = ShowModalCentered(TheDialog.data(), DialogOwner());
    if (Var() == 1)
        PropModified = true;
    if (OnDialogClose)
        OnDialogClose(this);
}

void TDirectoryProp::ChangeClick(QObject*)
{
    if (OnDialogShow)
        OnDialogShow(this);
    // An empty result, as from a cancel, keeps the old folder.
    const QString chosen = seams().BrowseFolder(Name, Folder);
    if (!chosen.isEmpty()) {
        Folder = chosen;
        Edt()->DirectoryLabel->setText(chosen);
        Edt()->DirectoryLabel->setToolTip(chosen);
    }
    if (OnDialogClose)
        OnDialogClose(this);
}

void TDirectoryProp::Commit()
{
    Store(Folder);
}

void THotkeyProp::Commit()
{
    const THotkeyPropEditor* e = Edt();
    if (!e->Initialized())
        return;
    THotkey& hotkey = Var();
    // An untouched combo keeps the stored key, so a key with no entry in the list survives OK
    // unchanged.
    const uint16_t key = e->KeyUntouched() ? hotkey.TheKey : KeyIndexToVK(e->KeyCombo->currentIndex());
    const int32_t action = e->ActionUntouched() ? hotkey.Action : e->ActionCombo->currentIndex();
    TShiftState shift = 0;
    if (e->CtrlBtn->isChecked())
        shift |= ssCtrl;
    if (e->AltBtn->isChecked())
        shift |= ssAlt;
    if (e->ShiftBtn->isChecked())
        shift |= ssShift;
    // Only a real difference is written and sets PropModified.
    if (key == hotkey.TheKey && action == hotkey.Action && shift == hotkey.TheShift)
        return;
    hotkey.TheKey = key;
    hotkey.Action = action;
    hotkey.TheShift = shift;
    PropModified = true;
}

namespace {
// Puts a dialog at a point, moved inside the work area once it shows and
// knows its size and frame.
class TAmPunkt : public QObject {
public:
    // The filter is parented to the dialog, so it is deleted with it.
    TAmPunkt(QDialog& dialog, QPoint punkt) : QObject(&dialog), Punkt(punkt) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(watched))
                PlaceInWorkArea(*w, Punkt);
        // Returning false lets the show event still reach the dialog.
        return false;
    }

private:
    QPoint Punkt;
};
}  // namespace

// The dialogs of the format, sync and frame rows open at the mouse, inside
// the work area.
static int ShowAtMouse(QDialog& dialog)
{
    const QPoint cursor = seams().GetCursorPos();
    // The move places the dialog at the mouse before it shows; the filter then pulls it into the
    // work area once its size is known.
    dialog.move(cursor);
    // The dialog owns the filter, so no delete is needed.
    new TAmPunkt(dialog, cursor);
    return dialog.exec();
}

void TFormatProp::ChangeClick(QObject*)
{
    TFormatDlg dialog(DialogOwner());
    dialog.setWindowTitle(Name);
    dialog.ShowFormat(Var());
    // Any result other than 1 leaves the format as it was.
    if (ShowAtMouse(dialog) != 1)
        return;
    // The copy starts from the current value, so ReadFormat fills a whole format for Store.
    TFormat edited = Var();
    dialog.ReadFormat(edited);
    Store(edited);
    Edt()->SetValueText(FormatKindName(Var().Options));
    // OnAssignToAllChannels gets the new format only after it is stored.
    if (dialog.cb_AllChannels->isChecked() && OnAssignToAllChannels)
        OnAssignToAllChannels(Var());
}

void TSyncProp::ChangeClick(QObject*)
{
    TSync_Dlg dialog(DialogOwner());
    // The stored bytes are shown as code-page text and converted back on OK.
    dialog.SynchronEdit->setText(AnsiText(Text));
    if (ShowAtMouse(dialog) != 1)
        return;
    Text = AnsiBytes(dialog.SynchronEdit->text());
    Edt()->SetValueText(AnsiText(Text));
}

void TSyncProp::Commit()
{
    Store(Text);
}

void TFrameProp::ChangeClick(QObject*)
{
    TFrame_Dlg dialog(DialogOwner());
    dialog.PrefixEdit->setText(Prefix);
    dialog.SuffixEdit->setText(Suffix);
    if (ShowAtMouse(dialog) != 1)
        return;
    Prefix = dialog.PrefixEdit->text();
    Suffix = dialog.SuffixEdit->text();
    Edt()->SetValueText(LabelText());
}

void TFrameProp::Commit()
{
    Store(Prefix);
    if (Suffix != Var1()) {
        Var1() = Suffix;
        PropModified = true;
    }
}

void TFrameProp::CopyValue(const TProp& Source)
{
    TPropOf::CopyValue(Source);
    if (PVar1 && Source.PVar1)
        Var1() = *static_cast<const QString*>(Source.PVar1);
}

// ---- Links ------------------------------------------------------------------

bool IsMailAddress(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    // at < 1 means there is no '@', or the '@' is the first character.
    if (at < 1)
        return false;
    return text.indexOf(QLatin1Char('.'), at) - at >= 2;
}

bool LooksLikeLink(const QString& text)
{
    const QString upper = text.toUpper();
    // An existing file or folder path also counts; the empty check keeps an empty name from being
    // tested.
    return upper.contains(QLatin1String("WWW.")) || upper.contains(QLatin1String("HTTP:")) ||
           (!text.isEmpty() && QFileInfo::exists(text)) || IsMailAddress(text);
}

static void OpenFileLink(const QFileInfo& info)
{
    const QFileInfo target(info.canonicalFilePath());
    // Launcher files are checked both under their own name and after following links.
    const bool launcher = info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0 ||
                          target.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
    QString path = target.absoluteFilePath();
    // Folders open as themselves; executables, launchers and anything that is not a regular file
    // open the folder that holds them.
    if (!target.isDir() && (!target.isFile() || target.isExecutable() || launcher))
        path = target.absolutePath();
    seams().OpenUrl(QUrl::fromLocalFile(path).toString());
}

// The first web address in the text, "www." taken as http.
static QString WebAddress(const QString& text)
{
    qsizetype start = -1;
    for (const char* marker : {"http://", "https://", "www."}) {
        const qsizetype i = text.indexOf(QLatin1String(marker), 0, Qt::CaseInsensitive);
        if (i >= 0 && (start < 0 || i < start))
            start = i;
    }
    if (start < 0)
        return {};
    qsizetype end = start;
    // The address runs up to the next whitespace.
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    QString address = text.mid(start, end - start);
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        address.prepend(QLatin1String("http://"));
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only a valid http or https URL with a host is returned; anything else gives an empty string.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url.toString();
}

void OpenLink(const QString& text)
{
    const QString link = text.trimmed();
    if (IsMailAddress(link)) {
        // Anything after a '?' is dropped from the mail address.
        seams().OpenUrl(QStringLiteral("mailto:") + link.section(QLatin1Char('?'), 0, 0));
        return;
    }
    const QFileInfo info(link);
    if (!link.isEmpty() && info.exists()) {
        OpenFileLink(info);
        return;
    }
    const QString address = WebAddress(link);
    if (!address.isEmpty())
        seams().OpenUrl(address);
}
