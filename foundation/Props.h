#pragma once
// Property rows: a model bound to a variable of the caller and a row panel
// that shows the property's name and an editing control. Rows are made by
// the sheet's add operations and written back by the dialog's OK button.
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Hotkeys.h"
#include "foundation/SBEx.h"
#include "foundation/formats.h"
#include "platform/Color.h"
#include "platform/Types.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TPropScrollbox;

// ---- Small controls of the rows ---------------------------------------------

// A panel with an optional centred caption, its own background and a click.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    void SetColor(TColor color);
    std::function<void(QObject* Sender)> OnClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString FCaption;
};

class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    std::function<void(QObject* Sender)> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The colour swatch: a raised button whose face is the colour.
class TFlairButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TFlairButton(QWidget* parent = nullptr);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    QSize sizeHint() const override { return {25, 25}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TColor FColor = clWhite;
};

// ---- Row panels -------------------------------------------------------------

class TPropEditor : public QFrame {
    Q_OBJECT
public:
    explicit TPropEditor(QWidget* parent = nullptr);

    TPanel* NamePanel;
    QLabel* NameLabel;
    TPanel* PropPanel;
    QPushButton* ChangeBtn;
    int MinWidth;            // the row is never narrower
    int NameLabelLeft;       // where the name sits in NamePanel

    // Places the parts that follow the row's size.
    void AlignControls();

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Controls of a kind that follow the value panel's size.
    virtual void AlignValueControls() {}
};

class TCaptionPropEditor : public TPropEditor {
    Q_OBJECT
public:
    using TPropEditor::TPropEditor;
    bool Geschlossen = false;  // the group below is collapsed
};

class TEditPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TEditPropEditor(QWidget* parent = nullptr);
    QLineEdit* Edit;
    // Shows the change button while the text looks like a link.
    void EditChange();

protected:
    void AlignValueControls() override;
};

class TCheckPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TCheckPropEditor(QWidget* parent = nullptr);
    QCheckBox* Check;

protected:
    void AlignValueControls() override;
};

class TColorPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TColorPropEditor(QWidget* parent = nullptr);
    TFlairButton* ColorShape;

protected:
    void AlignValueControls() override;
};

class TFontNamePropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TFontNamePropEditor(QWidget* parent = nullptr);
    QFontComboBox* FontCombo;
    QComboBox* FontSizeCombo;
    QFont* TheFont = nullptr;
    // Fills both combos and selects the font's name, then its size.
    void InitCombos();
    bool Initialized() const { return FInitialized; }
    QString InitialFamily() const { return FInitialFamily; }

private:
    void FillSizes();
    bool FInitialized = false;
    QString FInitialFamily;  // what the name combo showed for the font
};

class TFontStylePropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TFontStylePropEditor(QWidget* parent = nullptr);
    QToolButton* BoldBtn = nullptr;
    QToolButton* ItalicBtn = nullptr;
    QToolButton* StrikeoutBtn = nullptr;
    QToolButton* UnderlineBtn = nullptr;

protected:
    void AlignValueControls() override;
};

class TComboPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TComboPropEditor(QWidget* parent = nullptr);
    QComboBox* Combo;
};

class TComboPropEditorW : public TPropEditor {
    Q_OBJECT
public:
    explicit TComboPropEditorW(QWidget* parent = nullptr);
    QComboBox* Combo;
};

class TMemoPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TMemoPropEditor(QWidget* parent = nullptr);
    QPlainTextEdit* Memo;
    QStringList Lines() const;
    void SetLines(const QStringList& lines);
};

class TSpinPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TSpinPropEditor(QWidget* parent = nullptr);
    QSpinBox* Spin;
};

class TLaengenmassEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TLaengenmassEditor(QWidget* parent = nullptr);
    QLineEdit* Edit;
    QComboBox* Combo;
    QStringList Factor;  // millimetres per unit, parallel to the combo
    int OldIndex = 0;    // unit the edit's number is in

    // Shows the value (millimetres) in the unit defaultIndex.
    void Setup(Extended value, int defaultIndex);
    // Converts the shown number into the newly chosen unit.
    void ComboChange();
    // The edit's number in millimetres, 0 when it cannot be had.
    Extended PropValue() const;
    // As PropValue, but empty when the edit holds no number at all.
    bool TryPropValue(Extended& value) const;
    // Still the text and unit the row was made with.
    bool Untouched() const;

private:
    bool FactorOf(int index, Extended& factor) const;
    QString FInitialText;
    int FInitialIndex = 0;
};

// Rows that nothing in the program makes yet.

class TImageComboPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TImageComboPropEditor(QWidget* parent = nullptr);
    QComboBox* Combo;
};

class TEditComboPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TEditComboPropEditor(QWidget* parent = nullptr);
    QComboBox* Combo;
};

class TFilePropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TFilePropEditor(QWidget* parent = nullptr, bool saveDialog = false);
    QLineEdit* Edit;
    QString DefaultExt;
    QString Filter;
    // Asks for a file starting at the edit's name.
    void BrowseClick();

private:
    bool FSaveDialog;
};

class TSaveFilePropEditor : public TFilePropEditor {
    Q_OBJECT
public:
    explicit TSaveFilePropEditor(QWidget* parent = nullptr) : TFilePropEditor(parent, true) {}
};

class TIntegerPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TIntegerPropEditor(QWidget* parent = nullptr);
    QLineEdit* Edit;
};

class TRangePropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TRangePropEditor(QWidget* parent = nullptr);
    QLineEdit* vonEdit;
    QLineEdit* bisEdit;
};

class TDayTimePropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TDayTimePropEditor(QWidget* parent = nullptr);
    QSpinBox* HSpin;
    QSpinBox* MSpin;
    QSpinBox* SSpin;
};

class THotkeyPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit THotkeyPropEditor(QWidget* parent = nullptr);
    QComboBox* KeyCombo;
    QToolButton* CtrlBtn;
    QToolButton* AltBtn;
    QToolButton* ShiftBtn;
    QComboBox* ActionCombo;  // hidden without an action list
    THotkey* TheHotkey = nullptr;
    const QStringList* ActionList = nullptr;
    // Fills the key combo with the key names and the action combo with the
    // actions, and selects the hot key's key and action.
    void InitCombos();
    bool Initialized() const { return FInitialized; }
    // Still showing what InitCombos selected.
    bool KeyUntouched() const;
    bool ActionUntouched() const;

private:
    bool FInitialized = false;
    int FInitialKey = -1;
    int FInitialAction = -1;
};

// A row whose value is edited in a dialog of its own: the value shows as a
// label, and the label, the value panel and the change button open it.
class TLabelPropEditor : public TPropEditor {
    Q_OBJECT
public:
    explicit TLabelPropEditor(QWidget* parent = nullptr);
    TClickLabel* ValueLabel;
    // Makes the label look like a link (underlined, blue, hand cursor).
    void LinkStyle();
    // Shows the value, the label at least 64 wide.
    void SetValueText(const QString& text);
};

class TDialogPropEditor : public TLabelPropEditor {
    Q_OBJECT
public:
    explicit TDialogPropEditor(QWidget* parent = nullptr);
    TClickLabel* DialogLabel;
};

class TDirectoryPropEditor : public TLabelPropEditor {
    Q_OBJECT
public:
    explicit TDirectoryPropEditor(QWidget* parent = nullptr);
    TClickLabel* DirectoryLabel;
};

class TFormatPropEditor : public TLabelPropEditor {
    Q_OBJECT
public:
    explicit TFormatPropEditor(QWidget* parent = nullptr);
    TClickLabel* FormatLabel;
};

// Shows a sync string, or a frame's prefix and suffix.
class TSyncPropEditor : public TLabelPropEditor {
    Q_OBJECT
public:
    explicit TSyncPropEditor(QWidget* parent = nullptr);
    TClickLabel* SyncLabel;
};

// ---- Row models -------------------------------------------------------------

class TProp {
public:
    TProp() = default;
    TProp(const QString& name, void* pvar, void* pvar1 = nullptr);
    virtual ~TProp();
    TProp(const TProp&) = delete;
    TProp& operator=(const TProp&) = delete;

    QString Name;
    QPointer<TPropEditor> Editor;  // freed with the model
    bool PropModified = false;
    void* PVar = nullptr;
    void* PVar1 = nullptr;

    virtual void ChangeClick(QObject* Sender) {}
    // The leading number of a text; a decimal comma reads as a point.
    Extended StrToValue(const QString& text) const;
    // Copies the bound value of a row of the same kind into this row's variable.
    void assign(const TProp& Source);

    // Writes the edited value back; PropModified when it changed.
    virtual void Commit() {}
    // Rows whose own click sets PropModified; OK keeps it.
    virtual bool ModifiedByClick() const { return false; }
    // Swaps the bound value with the one it held before OK wrote the
    // typed one, and PropModified with it; nothing for an unchanged row.
    virtual void Tauschen() {}
    // The text typed into the row; empty for rows without one.
    virtual QString Eingabe() const { return {}; }
    // Tells the user the row's value is refused, naming the row and what
    // was typed.
    void Ablehnen() const;

protected:
    virtual void CopyValue(const TProp& Source) {}
};

// A row bound to one variable of type T, shown in a panel of type E.
template <class T, class E>
class TPropOf : public TProp {
public:
    using TProp::TProp;
    T& Var() const { return *static_cast<T*>(PVar); }
    E* Edt() const { return static_cast<E*>(Editor.data()); }
    void Tauschen() override
    {
        if (!Vorher)
            return;
        std::swap(Var(), *Vorher);
        PropModified = !PropModified;
    }

protected:
    void CopyValue(const TProp& Source) override { Var() = *static_cast<const T*>(Source.PVar); }
    // Writes value when it differs from the variable.
    void Store(const T& value)
    {
        if (value == Var())
            return;
        if (!Vorher)
            Vorher = Var();
        Var() = value;
        PropModified = true;
    }

private:
    std::optional<T> Vorher;
};

class TCaptionProp : public TProp {
public:
    using TProp::TProp;
};

class TEditProp : public TPropOf<QString, TEditPropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
    QString Eingabe() const override { return Var(); }
};

// Binds a wide string; strings are wide throughout, so it commits alike.
class TEditPropW : public TEditProp {
public:
    using TEditProp::TEditProp;
};

class TCheckProp : public TPropOf<bool, TCheckPropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

class TColorProp : public TPropOf<TColor, TColorPropEditor> {
public:
    using TPropOf::TPropOf;
    std::function<void(QObject* Sender)> onColSelect;
    // Opens the colour chooser with the swatch's colour.
    void ChangeClick(QObject* Sender) override;
    void Commit() override;
};

class TFontNameProp : public TPropOf<QFont, TFontNamePropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

class TFontStyleProp : public TPropOf<QFont, TFontStylePropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

class TComboProp : public TPropOf<int32_t, TComboPropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

// The caller reads the combo itself; the selection is never written back.
class TComboPropW : public TPropOf<int32_t, TComboPropEditorW> {
public:
    using TPropOf::TPropOf;
};

class TMemoProp : public TPropOf<QStringList, TMemoPropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

class TSpinProp : public TPropOf<int32_t, TSpinPropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

class TLaengenmassProp : public TPropOf<Extended, TLaengenmassEditor> {
public:
    using TPropOf::TPropOf;
    Extended PropValue() const { return Edt()->PropValue(); }
    // A text without any number, or a length outside MinMM..MaxMM, keeps
    // the value and tells the user.
    void Commit() override;
    QString Eingabe() const override;
    // The lengths the row takes, millimetres; any by default.
    void SetBereich(Extended minMM, Extended maxMM)
    {
        MinMM = minMM;
        MaxMM = maxMM;
    }

private:
    Extended MinMM = -std::numeric_limits<Extended>::infinity();
    Extended MaxMM = std::numeric_limits<Extended>::infinity();
};

class TImageComboProp : public TPropOf<int32_t, TImageComboPropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

class TEditComboProp : public TPropOf<QString, TEditComboPropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

class TFileProp : public TPropOf<QString, TFilePropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

class TSaveFileProp : public TFileProp {
public:
    using TFileProp::TFileProp;
};

// Typing shows at once whether the text is an integer (else MinVal); the
// value is written at OK like every other row.
class TIntegerProp : public TPropOf<int32_t, TIntegerPropEditor> {
public:
    using TPropOf::TPropOf;
    int32_t MinVal = 0;
    int32_t MaxVal = 0;
    void EditChange();
    void Commit() override;
};

class TRangeProp : public TPropOf<QString, TRangePropEditor> {
public:
    using TPropOf::TPropOf;
    QString& Var1() const { return *static_cast<QString*>(PVar1); }
    void Commit() override;

protected:
    void CopyValue(const TProp& Source) override;
};

class TDayTimeProp : public TPropOf<QTime, TDayTimePropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

// A key the key list cannot show stays unless the user picks another.
class THotkeyProp : public TPropOf<THotkey, THotkeyPropEditor> {
public:
    using TPropOf::TPropOf;
    void Commit() override;
};

// The format dialog's OK writes the format at once and marks the row.
class TFormatProp : public TPropOf<TFormat, TFormatPropEditor> {
public:
    using TPropOf::TPropOf;
    std::function<void(const TFormat& Format)> OnAssignToAllChannels;
    void ChangeClick(QObject* Sender) override;
    bool ModifiedByClick() const override { return true; }
};

// The edited bytes are written at OK, so Cancel keeps the old ones.
class TSyncProp : public TPropOf<QByteArray, TSyncPropEditor> {
public:
    using TPropOf::TPropOf;
    QByteArray Text;  // shown and edited, not yet written
    void ChangeClick(QObject* Sender) override;
    void Commit() override;
};

// Prefix and suffix; written at OK like the sync row.
class TFrameProp : public TPropOf<QString, TSyncPropEditor> {
public:
    using TPropOf::TPropOf;
    QString& Var1() const { return *static_cast<QString*>(PVar1); }
    QString Prefix;  // shown and edited, not yet written
    QString Suffix;
    QString LabelText() const { return Prefix + QStringLiteral(" // ") + Suffix; }
    void ChangeClick(QObject* Sender) override;
    void Commit() override;

protected:
    void CopyValue(const TProp& Source) override;
};

// Opens a form of the caller; its modal result is the value.
class TDialogProp : public TPropOf<int32_t, TDialogPropEditor> {
public:
    using TPropOf::TPropOf;
    QPointer<QDialog> TheDialog;
    std::function<void(TProp* Sender)> OnDialogClose;
    std::function<void(TProp* Sender)> OnDialogShow;
    void ChangeClick(QObject* Sender) override;
    bool ModifiedByClick() const override { return true; }
};

// The chosen folder is written at OK, so Cancel keeps the old one.
class TDirectoryProp : public TPropOf<QString, TDirectoryPropEditor> {
public:
    using TPropOf::TPropOf;
    std::function<void(TProp* Sender)> OnDialogClose;
    std::function<void(TProp* Sender)> OnDialogShow;
    QString Folder;  // shown and chosen, not yet written
    void ChangeClick(QObject* Sender) override;
    void Commit() override;
};

// ---- Link handling of text rows ---------------------------------------------

// "@" after the first character, and the first "." at least two characters
// after the "@".
bool IsMailAddress(const QString& text);
// What a text row's link button stands for.
bool LooksLikeLink(const QString& text);
// Opens a mail address, a web address or a file through the desktop, never
// by running anything: programs and launchers only get their folder opened.
void OpenLink(const QString& text);

// ---- The sheet --------------------------------------------------------------

// The rows of a sheet in the order they were added. Deleting a row frees its
// model and its panel.
class TPropList {
public:
    QObject* Owner = nullptr;
    int Count() const { return int(FItems.size()); }
    TProp* operator[](int index) const { return FItems.at(size_t(index)).get(); }
    TProp* Letzte() const { return FItems.back().get(); }
    int IndexOf(const TProp* prop) const;
    void Add(std::unique_ptr<TProp> prop);
    void Delete(int index);
    void Clear();

private:
    std::vector<std::unique_ptr<TProp>> FItems;
};

class TPropScrollbox : public TScrollBoxEx {
    Q_OBJECT
public:
    explicit TPropScrollbox(QWidget* parent = nullptr);
    ~TPropScrollbox() override;

    int32_t TopPos = 0;  // where the next row goes
    TPropList PropList;
    std::function<void(QObject* Sender)> OnHeightChange;
    bool CaptionExclusive = false;

    void AddCaptionProp(const QString& name);
    TEditPropEditor* AddEditProp(const QString& name, QString* var, int MaxLen, int Wdth);
    TEditPropEditor* AddEditPropR(const QString& name, QString* var, int MaxLen, int Wdth);
    TEditPropEditor* AddEditPropW(const QString& name, QString* var, int MaxLen, int Wdth);
    TCheckProp* AddCheckProp(const QString& name, bool* var);
    TColorProp* AddColorProp(const QString& name, TColor* var);
    TFontNamePropEditor* AddFontNameProp(const QString& name, QFont* var);
    TFontStylePropEditor* AddFontStyleProp(const QString& name, QFont* var);
    TComboPropEditor* AddComboProp(const QString& name, int32_t* var, const QStringList& items, int Wdth);
    TComboPropEditorW* AddComboPropW(const QString& name, int32_t* var, const QStringList& items, int Wdth);
    TMemoPropEditor* AddMemoProp(const QString& name, QStringList* var, int Wdth, int Hght);
    void AddSpinProp(const QString& name, int32_t* var, int Min, int Max, int Wdth);
    TLaengenmassProp* AddLaengenmassProp(const QString& name, Extended* var, const QStringList& unitNames,
                                         const QStringList& unitFactors, int DefaultIndex, int Wdth);
    // actions may be none: the row then has no action combo.
    void AddHotKeyProp(const QString& name, THotkey* var, const QStringList* actions);
    void AddImageComboProp(const QString& name, int32_t* var, const QStringList& items, int Wdth,
                           const QList<QPixmap>& bitmaps);
    TEditComboProp* AddEditComboProp(const QString& name, QString* var, const QStringList& items, int Wdth);
    void AddFileProp(const QString& name, QString* var, int MaxLen, int Wdth, const QString& Flter,
                     const QString& DefExt);
    void AddSaveFileProp(const QString& name, QString* var, int MaxLen, int Wdth, const QString& Flter,
                         const QString& DefExt);
    void AddIntegerProp(const QString& name, int32_t* var, int Min, int Max, int Wdth);
    void AddRangeProp(const QString& name, QString* fromVar, QString* toVar, int MaxLen);
    void AddDayTimeProp(const QString& name, QTime* var);
    TFormatProp* AddFormatProp(const QString& name, TFormat* var);
    void AddSyncProp(const QString& name, QByteArray* var);
    void AddFrameProp(const QString& name, QString* prefix, QString* suffix);
    TDialogProp* AddDialogProp(const QString& name, int32_t* var, QDialog* form);
    TDirectoryProp* AddDirectoryProp(const QString& name, QString* var);

    void CaptionPropClick(QObject* Sender);
    void OptimizeHeight();
    void OptimizeNameLabelWidth();
    void OptimizePropPanelWidth(int MinW);
    TProp* PropByName(const QString& name) const;
    int PropIndexByName(const QString& name) const;

    // The rows of one filling stay until the next filling starts (or
    // ClearProps), so callers can read them after the dialog closed.
    void ClearProps();
    void FillingDone();

private:
    template <class M, class E>
    std::unique_ptr<M> NewRow(const QString& name, void* var);
    template <class M>
    M* FinishRow(std::unique_ptr<M> model);
    template <class M>
    TEditPropEditor* AddEditRow(const QString& name, QString* var, int MaxLen, int Wdth);
    template <class M, class E>
    void AddFileRow(const QString& name, QString* var, int MaxLen, int Wdth, const QString& Flter,
                    const QString& DefExt);
    // The change button, the value panel and the label run ChangeClick.
    void WireChangeClick(TProp* model, TLabelPropEditor* editor);

    bool FFillingDone = false;
};
