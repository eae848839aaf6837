// The property sheet: stacks the rows, sizes the name and value columns and
// carries the group headings.
#include "foundation/Props.h"

#include "foundation/Hex_Fkt.h"
#include "foundation/Scaling.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

// ---- TPropList --------------------------------------------------------------

int TPropList::IndexOf(const TProp* prop) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == prop)
            return int(i);
    return -1;
}

void TPropList::Add(std::unique_ptr<TProp> prop)
{
    FItems.push_back(std::move(prop));
}

void TPropList::Delete(int index)
{
    // The index is not checked, so it must lie in 0 to Count()-1; rows after it move up one slot
    // in the list but keep their on-screen position until OptimizeHeight restacks them.
    FItems.erase(FItems.begin() + index);
}

void TPropList::Clear()
{
    // Rows go last to first, as they were stacked.
    while (!FItems.empty())
        FItems.pop_back();
}

// ---- Rows -------------------------------------------------------------------

TPropScrollbox::TPropScrollbox(QWidget* parent) : TScrollBoxEx(parent)
{
    setFrameShape(QFrame::NoFrame);
}

TPropScrollbox::~TPropScrollbox()
{
    // The rows are cleared here, in the scrollbox's own destructor, so every model is destroyed
    // last to first before the base class and the content widget go away.
    PropList.Clear();
}

// Resets the stacking position and the fill flag as well as the rows, so the next add operation
// starts a fresh sheet at the top; UpdateScrollRange then shrinks the range to the empty content.
void TPropScrollbox::ClearProps()
{
    PropList.Clear();
    TopPos = 0;
    FFillingDone = false;
    UpdateScrollRange();
}

void TPropScrollbox::FillingDone()
{
    // After this flag is set, the next add operation clears the whole sheet first (see NewRow), so
    // a caller can rebuild the sheet without calling ClearProps itself.
    FFillingDone = true;
}

template <class M, class E>
std::unique_ptr<M> TPropScrollbox::NewRow(const QString& name, void* var)
{
    // A row added after FillingDone starts a new sheet: every earlier row is dropped and TopPos
    // returns to 0.
    if (FFillingDone)
        ClearProps();
    auto model = std::make_unique<M>();
    // The editor is parented to the content widget and placed at the current TopPos across the
    // full width; ChangeBtn starts hidden, and only rows that call WireChangeClick or show it
    // themselves display it.
    auto* editor = new E(Content());
    model->Name = name;
    model->Editor = editor;
    model->PVar = var;
    editor->NameLabel->setText(name);
    editor->setGeometry(0, TopPos, width(), editor->height());
    editor->ChangeBtn->hide();
    editor->show();
    return model;
}

template <class M>
M* TPropScrollbox::FinishRow(std::unique_ptr<M> model)
{
    // FinishRow must come after any height change (SetRowHeight), because the row's final height
    // is what advances TopPos; for example, heights 20 and 24 place rows at y 0 and 20 and leave
    // TopPos at 44.
    model->Editor->AlignControls();
    TopPos += model->Editor->height();
    // The raw pointer is taken before ownership moves into PropList; the model object itself does
    // not move, so the pointer stays valid until the row is deleted or the list cleared.
    M* row = model.get();
    PropList.Add(std::move(model));
    UpdateScrollRange();
    return row;
}

// Widths given to the add operations; 0 (or less) keeps the control's own
// width instead of hiding it.
static void SetGivenWidth(QWidget* control, int width)
{
    // Scaling is applied before the test, so the check is made on the scaled width, and the
    // control's height is never changed here.
    ScaleInPlace(width);
    if (width > 0)
        control->resize(width, control->height());
}

static void SetRowHeight(TPropEditor* editor, int height)
{
    // Realigning after the resize lets the row's controls follow the new height; the caller must
    // then pass the row to FinishRow so TopPos uses this height.
    editor->resize(editor->width(), height);
    editor->AlignControls();
}

void TPropScrollbox::AddCaptionProp(const QString& name)
{
    auto model = NewRow<TCaptionProp, TCaptionPropEditor>(name, nullptr);
    // Name is cleared after NewRow set it, while NameLabel keeps the caption text, so
    // PropIndexByName, which compares label text, still finds headings.
    model->Name.clear();
    TPropEditor* editor = model->Editor;
    QFont font = this->font();
    font.setBold(true);
    editor->PropPanel->setFont(font);
    QPalette pal = editor->PropPanel->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    editor->PropPanel->setPalette(pal);
    editor->PropPanel->SetColor(clBtnShadow);
    editor->PropPanel->SetCaption(name);
    // A click on the heading panel goes to CaptionPropClick, which finds the row by comparing the
    // sender with each heading's PropPanel.
    editor->PropPanel->OnClick = [this](QObject* sender) { CaptionPropClick(sender); };
    editor->NamePanel->SetCaption(name);
    editor->NamePanel->hide();
    // OptimizePropPanelWidth widens the name column of this row until the whole row reaches this
    // width.
    editor->MinWidth = 250;
    FinishRow(std::move(model));
}

template <class M>
TEditPropEditor* TPropScrollbox::AddEditRow(const QString& name, QString* var, int MaxLen, int Wdth)
{
    auto model = NewRow<M, TEditPropEditor>(name, var);
    TEditPropEditor* editor = model->Edt();
    // The button is moved onto the name panel and kept hidden; when clicked it opens the edit's
    // current text as a link.
    editor->ChangeBtn->setParent(editor->NamePanel);
    editor->ChangeBtn->hide();
    QObject::connect(editor->ChangeBtn, &QPushButton::clicked, editor, [editor] { OpenLink(editor->Edit->text()); });
    QObject::connect(editor->Edit, &QLineEdit::textChanged, editor, [editor] { editor->EditChange(); });
    editor->Edit->setText(*var);
    // textChanged is emitted only when the text actually changes, so when *var matches the edit's
    // current text, this explicit call is the only run of EditChange.
    editor->EditChange();
    SetGivenWidth(editor->Edit, Wdth);
    // A MaxLen of 0 or less leaves the line edit's default length limit.
    if (MaxLen > 0)
        editor->Edit->setMaxLength(MaxLen);
    FinishRow(std::move(model));
    return editor;
}

TEditPropEditor* TPropScrollbox::AddEditProp(const QString& name, QString* var, int MaxLen, int Wdth)
{
    // AddEditPropR and AddEditPropW differ only in the model type they create, TEditProp or
    // TEditPropW; the editor is the same.
    return AddEditPropR(name, var, MaxLen, Wdth);
}

TEditPropEditor* TPropScrollbox::AddEditPropR(const QString& name, QString* var, int MaxLen, int Wdth)
{
    return AddEditRow<TEditProp>(name, var, MaxLen, Wdth);
}

TEditPropEditor* TPropScrollbox::AddEditPropW(const QString& name, QString* var, int MaxLen, int Wdth)
{
    return AddEditRow<TEditPropW>(name, var, MaxLen, Wdth);
}

TCheckProp* TPropScrollbox::AddCheckProp(const QString& name, bool* var)
{
    auto model = NewRow<TCheckProp, TCheckPropEditor>(name, var);
    // Only the initial check state comes from *var; no signal is connected here.
    model->Edt()->Check->setChecked(*var);
    return FinishRow(std::move(model));
}

TColorProp* TPropScrollbox::AddColorProp(const QString& name, TColor* var)
{
    auto model = NewRow<TColorProp, TColorPropEditor>(name, var);
    TColorPropEditor* editor = model->Edt();
    TColorProp* row = model.get();
    editor->ColorShape->SetColor(*var);
    // All three click sources, the button, the colour shape and the panel, call ChangeClick with
    // their own widget as the sender; the captured row pointer outlives the move into PropList.
    const auto click = [row](QObject* sender) { row->ChangeClick(sender); };
    QObject::connect(editor->ChangeBtn, &QPushButton::clicked, editor, [click, editor] { click(editor->ChangeBtn); });
    QObject::connect(editor->ColorShape, &QAbstractButton::clicked, editor,
                     [click, editor] { click(editor->ColorShape); });
    editor->PropPanel->OnClick = click;
    return FinishRow(std::move(model));
}

TFontNamePropEditor* TPropScrollbox::AddFontNameProp(const QString& name, QFont* var)
{
    auto model = NewRow<TFontNameProp, TFontNamePropEditor>(name, var);
    TFontNamePropEditor* editor = model->Edt();
    // The editor keeps the caller's font pointer, so that font must live as long as the row.
    editor->TheFont = var;
    FinishRow(std::move(model));
    return editor;
}

TFontStylePropEditor* TPropScrollbox::AddFontStyleProp(const QString& name, QFont* var)
{
    auto model = NewRow<TFontStyleProp, TFontStylePropEditor>(name, var);
    TFontStylePropEditor* editor = model->Edt();
    editor->BoldBtn->setChecked(var->bold());
    editor->ItalicBtn->setChecked(var->italic());
    editor->UnderlineBtn->setChecked(var->underline());
    editor->StrikeoutBtn->setChecked(var->strikeOut());
    FinishRow(std::move(model));
    return editor;
}

static void FillCombo(QComboBox* combo, const QStringList& items, int index, int width)
{
    combo->addItems(items);
    combo->setCurrentIndex(index);
    SetGivenWidth(combo, width);
}

TComboPropEditor* TPropScrollbox::AddComboProp(const QString& name, int32_t* var, const QStringList& items, int Wdth)
{
    auto model = NewRow<TComboProp, TComboPropEditor>(name, var);
    TComboPropEditor* editor = model->Edt();
    FillCombo(editor->Combo, items, *var, Wdth);
    // Unlike the W variant, the height here is scaled and gets 4 more pixels; for a 22 px combo
    // and a Scaled that leaves 23 unchanged, the row is 27 px instead of 23.
    SetRowHeight(editor, Scaled(editor->Combo->height() + 1) + 4);
    FinishRow(std::move(model));
    return editor;
}

TComboPropEditorW* TPropScrollbox::AddComboPropW(const QString& name, int32_t* var, const QStringList& items,
                                                  int Wdth)
{
    auto model = NewRow<TComboPropW, TComboPropEditorW>(name, var);
    TComboPropEditorW* editor = model->Edt();
    FillCombo(editor->Combo, items, *var, Wdth);
    SetRowHeight(editor, editor->Combo->height() + 1);
    FinishRow(std::move(model));
    return editor;
}

TMemoPropEditor* TPropScrollbox::AddMemoProp(const QString& name, QStringList* var, int Wdth, int Hght)
{
    auto model = NewRow<TMemoProp, TMemoPropEditor>(name, var);
    TMemoPropEditor* editor = model->Edt();
    // The memo is placed at y 1 with the scaled height, and the row is 5 px taller; for example,
    // Hght 60 unscaled gives a 65 px row with the memo covering y 1 to 61.
    ScaleInPlace(Hght);
    SetRowHeight(editor, Hght + 5);
    editor->SetLines(*var);
    editor->Memo->setGeometry(4, 1, editor->Memo->width(), Hght);
    // This runs after setGeometry, so Wdth replaces the memo's width only when it is positive.
    SetGivenWidth(editor->Memo, Wdth);
    FinishRow(std::move(model));
    return editor;
}

void TPropScrollbox::AddSpinProp(const QString& name, int32_t* var, int Min, int Max, int Wdth)
{
    auto model = NewRow<TSpinProp, TSpinPropEditor>(name, var);
    QSpinBox* spin = model->Edt()->Spin;
    // The range is set before the value, so the value is not cut to the spin box's default 0 to
    // 99; values outside Min..Max are clamped by QSpinBox.
    spin->setRange(Min, Max);
    SetGivenWidth(spin, Wdth);
    spin->setValue(*var);
    FinishRow(std::move(model));
}

TLaengenmassProp* TPropScrollbox::AddLaengenmassProp(const QString& name, Extended* var,
                                                     const QStringList& unitNames, const QStringList& unitFactors,
                                                     int DefaultIndex, int Wdth)
{
    auto model = NewRow<TLaengenmassProp, TLaengenmassEditor>(name, var);
    TLaengenmassEditor* editor = model->Edt();
    editor->Factor = unitFactors;
    {
        // Signals are blocked only while the unit names are added, so nothing connected to the
        // combo runs on the first inserted item; Setup then applies the value and the default unit
        // with signals active.
        const QSignalBlocker blocker(editor->Combo);
        editor->Combo->addItems(unitNames);
    }
    editor->Setup(*var, DefaultIndex);
    return FinishRow(std::move(model));
}

void TPropScrollbox::AddHotKeyProp(const QString& name, THotkey* var, const QStringList* actions)
{
    auto model = NewRow<THotkeyProp, THotkeyPropEditor>(name, var);
    THotkeyPropEditor* editor = model->Edt();
    editor->TheHotkey = var;
    editor->ActionList = actions;
    // With no action list, the action combo is hidden; the three modifier buttons mirror the bits
    // of TheShift.
    editor->ActionCombo->setHidden(!actions);
    editor->CtrlBtn->setChecked(var->TheShift & ssCtrl);
    editor->AltBtn->setChecked(var->TheShift & ssAlt);
    editor->ShiftBtn->setChecked(var->TheShift & ssShift);
    FinishRow(std::move(model));
}

void TPropScrollbox::AddImageComboProp(const QString& name, int32_t* var, const QStringList& items, int Wdth,
                                       const QList<QPixmap>& bitmaps)
{
    auto model = NewRow<TImageComboProp, TImageComboPropEditor>(name, var);
    TImageComboPropEditor* editor = model->Edt();
    QComboBox* combo = editor->Combo;
    // The item height comes from the first bitmap, or from the combo's current icon size when
    // there are none; for 16 px bitmaps the combo becomes 24 px tall and the row 25 px.
    const int itemHeight = bitmaps.isEmpty() ? combo->iconSize().height() : bitmaps.first().height();
    if (!bitmaps.isEmpty())
        combo->setIconSize(bitmaps.first().size());
    for (int i = 0; i < items.size(); ++i)
        combo->addItem(QIcon(bitmaps.value(i)), items.at(i));
    combo->resize(combo->width(), itemHeight + 8);
    SetGivenWidth(combo, Wdth);
    combo->setCurrentIndex(*var);
    SetRowHeight(editor, combo->height() + 1);
    FinishRow(std::move(model));
}

TEditComboProp* TPropScrollbox::AddEditComboProp(const QString& name, QString* var, const QStringList& items,
                                                 int Wdth)
{
    auto model = NewRow<TEditComboProp, TEditComboPropEditor>(name, var);
    QComboBox* combo = model->Edt()->Combo;
    combo->addItems(items);
    combo->setEditText(*var);
    SetGivenWidth(combo, Wdth);
    return FinishRow(std::move(model));
}

// Shared by the open and save file rows; Filter and DefaultExt are stored on the editor, and no
// change signal is wired here.
template <class M, class E>
void TPropScrollbox::AddFileRow(const QString& name, QString* var, int MaxLen, int Wdth, const QString& Flter,
                                const QString& DefExt)
{
    auto model = NewRow<M, E>(name, var);
    auto* editor = model->Edt();
    editor->DefaultExt = DefExt;
    editor->Filter = Flter;
    editor->Edit->setText(*var);
    SetGivenWidth(editor->Edit, Wdth);
    if (MaxLen > 0)
        editor->Edit->setMaxLength(MaxLen);
    FinishRow(std::move(model));
}

void TPropScrollbox::AddFileProp(const QString& name, QString* var, int MaxLen, int Wdth, const QString& Flter,
                                 const QString& DefExt)
{
    AddFileRow<TFileProp, TFilePropEditor>(name, var, MaxLen, Wdth, Flter, DefExt);
}

void TPropScrollbox::AddSaveFileProp(const QString& name, QString* var, int MaxLen, int Wdth, const QString& Flter,
                                     const QString& DefExt)
{
    AddFileRow<TSaveFileProp, TSaveFilePropEditor>(name, var, MaxLen, Wdth, Flter, DefExt);
}

void TPropScrollbox::AddIntegerProp(const QString& name, int32_t* var, int Min, int Max, int Wdth)
{
    auto model = NewRow<TIntegerProp, TIntegerPropEditor>(name, var);
    TIntegerProp* row = model.get();
    row->MinVal = Min;
    row->MaxVal = Max;
    QLineEdit* edit = row->Edt()->Edit;
    // Only the shown text is clamped, and min/max accept reversed bounds: Min 10, Max 1 and *var
    // 20 show "10"; MinVal and MaxVal keep the bounds as given.
    edit->setText(QString::number(std::clamp(*var, std::min(Min, Max), std::max(Min, Max))));
    // This is connected after setText, so the initial text does not trigger EditChange.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [row] { row->EditChange(); });
    FinishRow(std::move(model));
}

void TPropScrollbox::AddRangeProp(const QString& name, QString* fromVar, QString* toVar, int MaxLen)
{
    auto model = NewRow<TRangeProp, TRangePropEditor>(name, fromVar);
    // PVar holds the from value and PVar1 holds the to value.
    model->PVar1 = toVar;
    model->Edt()->vonEdit->setText(*fromVar);
    model->Edt()->bisEdit->setText(*toVar);
    FinishRow(std::move(model));
}

void TPropScrollbox::AddDayTimeProp(const QString& name, QTime* var)
{
    auto model = NewRow<TDayTimeProp, TDayTimePropEditor>(name, var);
    TDayTimePropEditor* editor = model->Edt();
    editor->HSpin->setValue(var->hour());
    editor->MSpin->setValue(var->minute());
    editor->SSpin->setValue(var->second());
    FinishRow(std::move(model));
}

void TPropScrollbox::WireChangeClick(TProp* model, TLabelPropEditor* editor)
{
    // The click handlers capture the model pointer; this works before FinishRow because moving the
    // unique_ptr leaves the model where it is.
    const auto click = [model](QObject* sender) { model->ChangeClick(sender); };
    // NewRow hid the button; rows wired here show it, and clicks on the panel and the value label
    // act the same as the button.
    editor->ChangeBtn->show();
    QObject::connect(editor->ChangeBtn, &QPushButton::clicked, editor, [click, editor] { click(editor->ChangeBtn); });
    editor->PropPanel->OnClick = click;
    editor->ValueLabel->OnClick = click;
}

TFormatProp* TPropScrollbox::AddFormatProp(const QString& name, TFormat* var)
{
    auto model = NewRow<TFormatProp, TFormatPropEditor>(name, var);
    model->Edt()->SetValueText(FormatKindName(var->Options));
    WireChangeClick(model.get(), model->Edt());
    return FinishRow(std::move(model));
}

void TPropScrollbox::AddSyncProp(const QString& name, QByteArray* var)
{
    auto model = NewRow<TSyncProp, TSyncPropEditor>(name, var);
    // The model keeps its own copy of the bytes, and the label shows their AnsiText form.
    model->Text = *var;
    model->Edt()->SetValueText(AnsiText(*var));
    WireChangeClick(model.get(), model->Edt());
    FinishRow(std::move(model));
}

void TPropScrollbox::AddFrameProp(const QString& name, QString* prefix, QString* suffix)
{
    // The frame row reuses the sync editor: PVar points to the prefix, PVar1 to the suffix, and
    // copies of both feed LabelText.
    auto model = NewRow<TFrameProp, TSyncPropEditor>(name, prefix);
    model->PVar1 = suffix;
    model->Prefix = *prefix;
    model->Suffix = *suffix;
    model->Edt()->SetValueText(model->LabelText());
    WireChangeClick(model.get(), model->Edt());
    FinishRow(std::move(model));
}

TDialogProp* TPropScrollbox::AddDialogProp(const QString& name, int32_t* var, QDialog* form)
{
    auto model = NewRow<TDialogProp, TDialogPropEditor>(name, var);
    model->TheDialog = form;
    WireChangeClick(model.get(), model->Edt());
    return FinishRow(std::move(model));
}

TDirectoryProp* TPropScrollbox::AddDirectoryProp(const QString& name, QString* var)
{
    auto model = NewRow<TDirectoryProp, TDirectoryPropEditor>(name, var);
    model->Folder = *var;
    TClickLabel* label = model->Edt()->DirectoryLabel;
    label->setText(*var);
    label->setToolTip(*var);
    // The label width is kept between 64 and 220 px; for example, a 300 px path is cut to 220 px,
    // and the tooltip still shows the full path.
    label->resize(std::clamp(label->sizeHint().width(), 64, 220), label->height());
    WireChangeClick(model.get(), model->Edt());
    return FinishRow(std::move(model));
}

// ---- Layout -----------------------------------------------------------------

static TCaptionPropEditor* HeadingOf(const TProp* prop)
{
    // Returns null for rows that are not headings; the layout and click code use this to tell
    // headings apart.
    return qobject_cast<TCaptionPropEditor*>(prop->Editor.data());
}

void TPropScrollbox::OptimizeHeight()
{
    TopPos = 0;
    for (int i = 0; i < PropList.Count(); ++i) {
        TPropEditor* editor = PropList[i]->Editor;
        // Hidden rows are moved but do not advance TopPos, so the next visible row takes the same
        // spot; for example, heights 20, hidden 24 and 20 give y 0, 20 and 20.
        editor->move(editor->x(), TopPos);
        if (!editor->isHidden())
            TopPos += editor->height();
    }
    // Starting at 1 leaves a heading in the first row with its caption unchanged; closed headings
    // get "..." unless they already end in a dot, and open ones lose every trailing dot, so
    // "Colors" becomes "Colors..." and back.
    for (int i = 1; i < PropList.Count(); ++i) {
        TCaptionPropEditor* heading = HeadingOf(PropList[i]);
        if (!heading || heading->PropPanel->Caption().isEmpty())
            continue;
        QString text = heading->PropPanel->Caption();
        if (heading->Geschlossen) {
            if (!text.endsWith(QLatin1Char('.')))
                text += QStringLiteral("...");
        } else {
            while (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        heading->PropPanel->SetCaption(text);
    }
    UpdateScrollRange();
}

static int TextWidth(const QWidget* w, const QString& text)
{
    return w->fontMetrics().horizontalAdvance(text);
}

void TPropScrollbox::OptimizeNameLabelWidth()
{
    // The name column is the widest label plus 10, or 100 when the widest is under 90; for
    // example, 70 gives 100 and 120 gives 130.
    int w = 0;
    for (int i = 0; i < PropList.Count(); ++i) {
        const QLabel* label = PropList[i]->Editor->NameLabel;
        w = std::max(w, TextWidth(label, label->text()));
    }
    w = w < 90 ? 100 : w + 10;
    for (int i = 0; i < PropList.Count(); ++i) {
        TPropEditor* editor = PropList[i]->Editor;
        editor->NamePanel->resize(w, editor->NamePanel->height());
        QLabel* label = editor->NameLabel;
        if (label->alignment() & Qt::AlignRight)
            editor->NameLabelLeft = w - TextWidth(label, label->text()) - 5;
        editor->AlignControls();
    }
}

// The right edge of the value controls a row shows.
static int ValueExtent(const TPropEditor* editor)
{
    // Headings measure their caption text; other rows take the furthest right edge of their
    // visible value controls, ignoring ChangeBtn, and a row with none gives 0.
    if (qobject_cast<const TCaptionPropEditor*>(editor))
        return TextWidth(editor->PropPanel, editor->PropPanel->Caption());
    int v = 0;
    for (QObject* child : editor->PropPanel->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && control != editor->ChangeBtn && !control->isHidden())
            v = std::max(v, control->x() + control->width());
    }
    return v;
}

void TPropScrollbox::OptimizePropPanelWidth(int MinW)
{
    int v = 0;
    for (int i = 0; i < PropList.Count(); ++i)
        v = std::max(v, ValueExtent(PropList[i]->Editor));
    // MinW raises the value width only when positive; the 10 px margin comes on top.
    if (MinW > 0 && v < MinW)
        v = MinW;
    const int a = v + 10;
    for (int i = 0; i < PropList.Count(); ++i) {
        TPropEditor* editor = PropList[i]->Editor;
        // Rows with a MinWidth get a wider name panel instead; for example, a value width of 120
        // gives a = 130, so a heading with a 100 px name panel grows to 120 and the row to 250.
        // Running OptimizeNameLabelWidth afterwards resets every name panel and drops this
        // widening.
        if (editor->NamePanel->width() + a < editor->MinWidth)
            editor->NamePanel->resize(editor->MinWidth - a, editor->NamePanel->height());
        editor->resize(editor->NamePanel->width() + a, editor->height());
        editor->AlignControls();
    }
    UpdateScrollRange();
}

void TPropScrollbox::CaptionPropClick(QObject* Sender)
{
    int clicked = -1;
    for (int i = 0; i < PropList.Count() && clicked < 0; ++i)
        if (HeadingOf(PropList[i]) && PropList[i]->Editor->PropPanel == Sender)
            clicked = i;
    if (clicked < 0)
        return;
    TCaptionPropEditor* heading = HeadingOf(PropList[clicked]);
    // Outside exclusive mode, open stays true, so a click only opens a group; in exclusive mode it
    // toggles the clicked heading.
    bool open = true;
    if (CaptionExclusive) {
        open = heading->Geschlossen;
        bool closing = false;
        // Every heading from row 1 on is marked closed, and every non-heading row after the first
        // such heading is hidden, before the clicked group alone is reopened below.
        for (int i = 1; i < PropList.Count(); ++i) {
            if (TCaptionPropEditor* h = HeadingOf(PropList[i])) {
                h->Geschlossen = true;
                closing = true;
            } else if (closing) {
                PropList[i]->Editor->hide();
            }
        }
    }
    // The view scrolls back to the top before restacking, since hidden rows shorten the sheet.
    verticalScrollBar()->setValue(0);
    heading->Geschlossen = !open;
    // Only the rows up to the next heading belong to the clicked group.
    for (int i = clicked + 1; i < PropList.Count() && !HeadingOf(PropList[i]); ++i)
        PropList[i]->Editor->setVisible(open);
    // OptimizeHeight restacks the rows and updates the dots on the headings before listeners hear
    // of the new height.
    OptimizeHeight();
    if (OnHeightChange)
        OnHeightChange(this);
}

TProp* TPropScrollbox::PropByName(const QString& name) const
{
    // Matches by the text shown in NameLabel, so headings are found by their caption; the first
    // match wins when names repeat, and the returned row stays owned by PropList.
    const int index = PropIndexByName(name);
    return index < 0 ? nullptr : PropList[index];
}

int TPropScrollbox::PropIndexByName(const QString& name) const
{
    for (int i = 0; i < PropList.Count(); ++i)
        if (PropList[i]->Editor->NameLabel->text() == name)
            return i;
    return -1;
}
