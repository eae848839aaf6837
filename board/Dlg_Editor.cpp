/*
 * Implements a notes editor window. TRichEdit is a QTextEdit that exchanges RTF through the
 * clipboard and drag and drop, and hands dropped local files to a callback. TEditorForm wraps it
 * with a toolbar of file, clipboard, list and formatting commands. The constructor builds the
 * actions first, then the toolbar buttons that mirror them, then fills the font list, applies the
 * language and starts an empty untitled document. Cursor and format changes flow into
 * SelectionChange, which copies the current character format into the toolbar, while FUpdating
 * keeps the toolbar's own handlers from writing it back. Outside code learns of text changes
 * through OnTextChange, except while fLaedt marks a load.
 */
#include "board/Dlg_Editor.h"

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/Rtf.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"
#include "platform/Types.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QTextList>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <tuple>

namespace {

// The same RTF bytes are offered and accepted under both MIME names, so programs using either name
// can exchange rich text with the editor.
const char* const RtfMime = "text/rtf";
const char* const RtfMimeAlt = "application/rtf";

// Tooltip texts for the toolbar widgets, keyed by object name. Where a text has a '|', only the
// part before it becomes a text-only button's caption, while the tooltip shows the whole string.
struct THinweis {
    const char* Name;
    const char* Deutsch;
    const char* Englisch;
};
const THinweis Hinweise[] = {
    {"NewBtn", "Neu", "New"},
    {"OpenBtn", "Datei laden", "Open"},
    {"SaveBtn", "Speichern", "Save"},
    {"PrintBtn", "Drucken", "Print"},
    {"CutBtn", "Löschen", "Cut"},
    {"CopyBtn", "Kopieren", "Copy"},
    {"PasteBtn", "Einfügen", "Paste"},
    {"UndoBtn", "Rückgängig", "Undo"},
    {"sList_Btn", "Stückliste einfügen", "Add components list"},
    {"EK_Btn", "Einkaufsliste einfügen", "Add order list"},
    {"FontName", "Schriftart|Select font name", "Select font"},
    {"FontSize", "Schriftgröße|Select font size", "Font size"},
    {"BoldBtn", "Fett", "Bold"},
    {"ItalicBtn", "Kursiv", "Italic"},
    {"UnderlineBtn", "Unterstreichen", "Underline"},
    {"LeftAlign", "Linksbündig", "Align left"},
    {"CenterAlign", "Zentriert", "Align center"},
    {"RightAlign", "Rechtsbündig", "Align right"},
    {"BulletsBtn", "Aufzählung|Enter bullet mode", "Bullets"},
};

// The default hook for asking for a printer. On the offscreen platform it returns false without
// opening the modal dialog, so FilePrint does nothing there instead of waiting for input.
bool DefaultPrintDialog(QPrinter& printer)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

// The family the system draws a font name in: the name itself, or the
// font it substitutes for a missing one.
QString EchterName(const QString& family) { return QFontInfo(QFont(family)).family(); }

}  // namespace

// ---- Rich-text control ------------------------------------------------------------

QMimeData* RichTextMime(const QTextDocument& doc)
{
    // The caller takes ownership of the returned object. It carries RTF under both names plus HTML
    // and plain text, so a receiving program can pick the richest format it understands.
    auto* mime = new QMimeData;
    const QByteArray rtf = DocumentToRtf(doc);
    mime->setData(QLatin1String(RtfMime), rtf);
    mime->setData(QLatin1String(RtfMimeAlt), rtf);
    mime->setHtml(doc.toHtml());
    mime->setText(doc.toPlainText());
    return mime;
}

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent)
{
    // The text keeps a margin left and right.
    setViewportMargins(6, 0, 6, 0);
}

QString GezogeneDatei(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

void TRichEdit::dragEnterEvent(QDragEnterEvent* e)
{
    // Files are claimed only when a handler is installed; any other drag falls through to the
    // normal text drag and drop.
    if (OnDateiGezogen && !GezogeneDatei(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        QTextEdit::dragEnterEvent(e);
}

void TRichEdit::dragMoveEvent(QDragMoveEvent* e)
{
    if (OnDateiGezogen && !GezogeneDatei(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        QTextEdit::dragMoveEvent(e);
}

void TRichEdit::dropEvent(QDropEvent* e)
{
    // Without a handler, or without a local file, the drop is treated as ordinary text.
    const QString datei = OnDateiGezogen ? GezogeneDatei(e->mimeData()) : QString();
    if (datei.isEmpty()) {
        QTextEdit::dropEvent(e);
        return;
    }
    e->acceptProposedAction();
    OnDateiGezogen(datei);
}

bool TRichEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // Accepting RTF here lets canPaste report true even when the clipboard holds only RTF, which
    // UpdateEditActions relies on.
    return source->hasFormat(QLatin1String(RtfMime)) || source->hasFormat(QLatin1String(RtfMimeAlt))
           || QTextEdit::canInsertFromMimeData(source);
}

void TRichEdit::insertFromMimeData(const QMimeData* source)
{
    // RTF is preferred over the base class's HTML and plain text, and "text/rtf" is tried first.
    // The data is parsed into a scratch document that carries the editor's default font, so runs
    // without their own font match the surrounding text. It is then inserted as a fragment at the
    // cursor.
    for (const char* format : {RtfMime, RtfMimeAlt}) {
        if (source->hasFormat(QLatin1String(format))) {
            QTextDocument doc;
            doc.setDefaultFont(document()->defaultFont());
            RtfToDocument(source->data(QLatin1String(format)), doc);
            textCursor().insertFragment(QTextDocumentFragment(&doc));
            ensureCursorVisible();
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

QMimeData* TRichEdit::createMimeDataFromSelection() const
{
    // The selection is copied into a scratch document first, because the RTF writer works on a
    // whole document.
    QTextDocument doc;
    doc.setDefaultFont(document()->defaultFont());
    QTextCursor(&doc).insertFragment(textCursor().selection());
    return RichTextMime(doc);
}

// ---- Form ---------------------------------------------------------------------------

TEditorForm::TEditorForm(QWidget* aOwner) : QDialog(aOwner, Qt::Window)
{
    setObjectName(QStringLiteral("EditorForm"));
    setWindowTitle(QStringLiteral("Editor"));
    resize(762, 430);
    // The editor must exist before BaueBefehle, which connects the clipboard actions to it.
    // BaueBefehle must run before BaueLeiste, whose buttons are built from those actions.
    Editor = new TRichEdit(this);
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    Editor->OnDateiGezogen = [this](const QString& datei) { DateiGezogen(datei); };
    BaueBefehle();
    BaueLeiste();
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(StandardToolBar);
    spalte->addWidget(Editor, 1);

    // The creation steps.
    QStringList fonts = QFontDatabase::families();
    // The list is filled before the default font is chosen, so SelectionChange can show that
    // font's name in the box.
    fonts.sort(Qt::CaseInsensitive);
    FontName->addItems(fonts);
    // The design's font, or the one the system draws in its place, by the
    // name the font list knows.
    QFont standard(EchterName(QStringLiteral("Segoe UI")));
    // Ten points matches the size box's starting value.
    standard.setPointSize(10);
    Editor->document()->setDefaultFont(standard);
    Editor->setCurrentFont(standard);
    SetzeSprache();
    // On a fresh document QuerySave finds nothing modified and does not ask, so this only sets the
    // untitled name and the editable state. SelectionChange and UpdateEditActions then bring the
    // toolbar in line with the empty text.
    FileNew();
    SelectionChange();
    UpdateEditActions();
    // An injected dialog hook set before construction is kept; only a missing one is filled with
    // the default.
    if (!EditorPrintDialog)
        EditorPrintDialog = DefaultPrintDialog;
}

// Looks up a glyph under "TEditorForm." plus the object name. A button without one becomes
// text-only, and SetzeSprache later gives it a caption from Hinweise.
QToolButton* TEditorForm::Knopf(const char* name, bool checkable)
{
    auto* knopf = new QToolButton(StandardToolBar);
    knopf->setObjectName(QLatin1String(name));
    knopf->setCheckable(checkable);
    knopf->setAutoRaise(true);
    const QPixmap glyph = EditorGlyph ? EditorGlyph(QStringLiteral("TEditorForm.") + QLatin1String(name)) : QPixmap();
    if (!glyph.isNull())
        knopf->setIcon(QIcon(glyph));
    else
        knopf->setToolButtonStyle(Qt::ToolButtonTextOnly);
    StandardToolBar->addWidget(knopf);
    return knopf;
}

QToolButton* TEditorForm::Knopf(QAction* action)
{
    // The button takes the action's object name, so SetzeSprache finds the button, not the action,
    // because it searches for widgets only. Clicks run the action, and the action's enabled state
    // is mirrored onto the button.
    QToolButton* knopf = Knopf(qPrintable(action->objectName()), false);
    connect(knopf, &QToolButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, knopf, &QWidget::setEnabled);
    return knopf;
}

void TEditorForm::BaueBefehle()
{
    auto befehl = [this](const char* name, const QKeySequence& taste, std::function<void()> handler) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(taste);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        // The handlers are connected with the form as context, so they are dropped when the form
        // is destroyed.
        connect(a, &QAction::triggered, this, std::move(handler));
        return a;
    };
    FileNewCmd = befehl("NewBtn", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { FileNew(); });
    FileOpenCmd = befehl("OpenBtn", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { FileOpen(); });
    FileSaveCmd = befehl("FileSaveCmd", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { FileSave(); });
    // The toolbar's SaveBtn runs Save As; plain Save with Ctrl+S has no button.
    FileSaveAsCmd = befehl("SaveBtn", QKeySequence(), [this] { FileSaveAs(); });
    FilePrintCmd = befehl("PrintBtn", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { FilePrint(); });
    FileExitCmd = befehl("FileExitCmd", QKeySequence(Qt::ALT | Qt::Key_X), [this] { close(); });
    // The control's own undo and clipboard keys stay with the control.
    auto bearbeiten = [this](const char* name, void (QTextEdit::*op)()) {
        // These actions carry no shortcut and only forward to the editor's own slots.
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, Editor, op);
        return a;
    };
    EditUndoCmd = bearbeiten("UndoBtn", &QTextEdit::undo);
    EditCutCmd = bearbeiten("CutBtn", &QTextEdit::cut);
    EditCopyCmd = bearbeiten("CopyBtn", &QTextEdit::copy);
    EditPasteCmd = bearbeiten("PasteBtn", &QTextEdit::paste);
    connect(Editor, &QTextEdit::copyAvailable, this, [this] { UpdateEditActions(); });
    connect(Editor, &QTextEdit::undoAvailable, this, [this] { UpdateEditActions(); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateEditActions(); });
    connect(Editor, &QTextEdit::currentCharFormatChanged, this, [this] { SelectionChange(); });
    connect(Editor, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
    connect(Editor->document(), &QTextDocument::contentsChanged, this, [this] {
        // Changes made while LadeRtf loads a file are not reported one by one; OeffneDatei reports
        // the load once at the end.
        if (!fLaedt && OnTextChange)
            OnTextChange(this);
    });
    connect(Editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { KontextMenue(p); });
}

void TEditorForm::BaueLeiste()
{
    StandardToolBar = new QToolBar(this);
    StandardToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    NewBtn = Knopf(FileNewCmd);
    OpenBtn = Knopf(FileOpenCmd);
    SaveBtn = Knopf(FileSaveAsCmd);
    PrintBtn = Knopf(FilePrintCmd);
    StandardToolBar->addSeparator();
    CutBtn = Knopf(EditCutCmd);
    CopyBtn = Knopf(EditCopyCmd);
    PasteBtn = Knopf(EditPasteCmd);
    UndoBtn = Knopf(EditUndoCmd);
    StandardToolBar->addSeparator();
    sList_Btn = Knopf("sList_Btn", false);
    // The Tag value reaches OnSListRequest through the form's Tag: 0 for the components list and 1
    // for the order list.
    sList_Btn->setProperty("Tag", 0);
    EK_Btn = Knopf("EK_Btn", false);
    EK_Btn->setProperty("Tag", 1);
    for (QToolButton* k : {sList_Btn, EK_Btn})
        connect(k, &QToolButton::clicked, this, [this, k] { sList_BtnClick(k); });
    StandardToolBar->addSeparator();
    FontName = new QComboBox(StandardToolBar);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setEditable(true);
    FontName->setMinimumWidth(160);
    StandardToolBar->addWidget(FontName);
    FontSize = new QSpinBox(StandardToolBar);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setRange(1, 1638);
    FontSize->setValue(10);
    StandardToolBar->addWidget(FontSize);
    // textActivated fires only on user choice, so SelectionChange setting the text does not apply
    // a font. The size box's valueChanged does fire on programmatic changes, which is why Format
    // checks FUpdating.
    connect(FontName, &QComboBox::textActivated, this, [this] { FontNameChange(); });
    connect(FontSize, &QSpinBox::valueChanged, this, [this] { FontSizeChange(); });
    StandardToolBar->addSeparator();
    BoldBtn = Knopf("BoldBtn", true);
    ItalicBtn = Knopf("ItalicBtn", true);
    UnderlineBtn = Knopf("UnderlineBtn", true);
    connect(BoldBtn, &QToolButton::clicked, this, [this] { BoldBtnClick(); });
    connect(ItalicBtn, &QToolButton::clicked, this, [this] { ItalicBtnClick(); });
    connect(UnderlineBtn, &QToolButton::clicked, this, [this] { UnderlineBtnClick(); });
    // The usual keys of a rich-text editor toggle the styles at once, so the
    // text typed next has them.
    const std::tuple<QToolButton*, Qt::Key, void (TEditorForm::*)()> stile[] = {
        {BoldBtn, Qt::Key_B, &TEditorForm::BoldBtnClick},
        {ItalicBtn, Qt::Key_I, &TEditorForm::ItalicBtnClick},
        {UnderlineBtn, Qt::Key_U, &TEditorForm::UnderlineBtnClick}};
    for (const auto& [knopf, taste, klick] : stile) {
        auto* a = new QAction(this);
        a->setShortcut(QKeySequence(Qt::CTRL | taste));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        // toggle() does not emit clicked, so the handler is called directly after it. The handler
        // reads the new checked state and merges that format into the cursor, which is why the
        // next typed text gets the style.
        connect(a, &QAction::triggered, this, [this, k = knopf, f = klick] {
            k->toggle();
            (this->*f)();
        });
    }
    StandardToolBar->addSeparator();
    auto* ausrichtung = new QButtonGroup(this);
    LeftAlign = Knopf("LeftAlign", true);
    CenterAlign = Knopf("CenterAlign", true);
    RightAlign = Knopf("RightAlign", true);
    // Tags index the table in AlignButtonClick: left 0 to AlignLeft, right 1 to AlignRight, center
    // 2 to AlignHCenter. The button group keeps only one of the three checked.
    const std::pair<QToolButton*, int> tags[] = {{LeftAlign, 0}, {CenterAlign, 2}, {RightAlign, 1}};
    for (const auto& [knopf, tag] : tags) {
        QToolButton* k = knopf;
        k->setProperty("Tag", tag);
        ausrichtung->addButton(k);
        connect(k, &QToolButton::clicked, this, [this, k] { AlignButtonClick(k); });
    }
    LeftAlign->setChecked(true);
    StandardToolBar->addSeparator();
    BulletsBtn = Knopf("BulletsBtn", true);
    connect(BulletsBtn, &QToolButton::clicked, this, [this] { BulletsBtnClick(); });
}

void TEditorForm::SetzeSprache()
{
    // Tooltips are English only for index 1, and the prompts below are German only for index 0.
    const bool englisch = LanguageIndex == 1;
    for (const THinweis& h : Hinweise) {
        // Hinweise names must match existing widget object names; the actions share some names but
        // are not widgets, so they are never found here.
        auto* w = findChild<QWidget*>(QLatin1String(h.Name));
        const QString text = QString::fromUtf8(englisch ? h.Englisch : h.Deutsch);
        w->setToolTip(text);
        if (auto* k = qobject_cast<QToolButton*>(w); k && k->icon().isNull())
            k->setText(text.section(QLatin1Char('|'), 0, 0));
    }
    const bool deutsch = LanguageIndex == 0;
    // "%s" is later replaced by a file name with QString::replace, not by printf formatting.
    sSaveChanges = deutsch ? QStringLiteral("%s speichern?") : QStringLiteral("Save %s ?");
    sOverWrite = deutsch ? QStringLiteral("%s überschreiben") : QStringLiteral("Overwrite %s ");
    sUntitled = deutsch ? QStringLiteral("Unbenannt") : QStringLiteral("Untitled");
}

void TEditorForm::KontextMenue(const QPoint& p)
{
    // Refreshes the enabled states first, so the menu reflects the current selection and
    // clipboard.
    UpdateEditActions();
    const bool deutsch = LanguageIndex == 0;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenu"));
    const std::pair<QAction*, const char*> eintraege[] = {
        {EditCutCmd, deutsch ? "Ausschneiden" : "Cu&t"},
        {EditCopyCmd, deutsch ? "Kopieren" : "&Copy"},
        {EditPasteCmd, deutsch ? "Einfügen" : "&Paste"},
    };
    // The menu entries copy the enabled state of the shared actions at opening time and trigger
    // those actions, so the menu and toolbar run the same code.
    for (auto [befehl, text] : eintraege) {
        QAction* a = menu.addAction(QString::fromUtf8(text));
        a->setEnabled(befehl->isEnabled());
        connect(a, &QAction::triggered, befehl, &QAction::trigger);
    }
    // The request position is in viewport coordinates, so it is mapped from the viewport to screen
    // coordinates.
    menu.exec(Editor->viewport()->mapToGlobal(p));
}

QByteArray TEditorForm::Rtf() const { return DocumentToRtf(*Editor->document()); }

void TEditorForm::LadeRtf(const QByteArray& bytes)
{
    // fLaedt is true for the whole load and goes back to its previous value when this scope ends,
    // even if parsing throws.
    const QScopedValueRollback laedt(fLaedt, true);
    RtfToDocument(bytes, *Editor->document());
    // A freshly loaded text counts as unmodified, so QuerySave does not ask about it until the
    // user edits it.
    Editor->document()->setModified(false);
    Editor->moveCursor(QTextCursor::Start);
}

bool TEditorForm::Modified() const { return Editor->document()->isModified(); }

void TEditorForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drops are accepted from the first show onward. This form-level handler catches files dropped
    // outside the text area, such as on the toolbar.
    setAcceptDrops(true);
    if (Editor->isEnabled())
        Editor->setFocus();
}

void TEditorForm::dragEnterEvent(QDragEnterEvent* e)
{
    if (!GezogeneDatei(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void TEditorForm::dropEvent(QDropEvent* e)
{
    const QString datei = GezogeneDatei(e->mimeData());
    if (datei.isEmpty())
        return;
    e->acceptProposedAction();
    DateiGezogen(datei);
}

void TEditorForm::done(int r)
{
    // OnClose runs after the dialog has hidden, for accept, reject and close alike.
    QDialog::done(r);
    if (OnClose)
        OnClose(this);
}

// ---- File commands --------------------------------------------------------------------

bool TEditorForm::QuerySave()
{
    if (!Modified())
        return true;
    // Answering Yes saves before returning true, and No discards and also returns true; only
    // Cancel stops the calling command.
    QString frage = sSaveChanges;
    frage.replace(QStringLiteral("%s"), FFileName);
    const int antwort = seams().MessageBox(frage, windowTitle(), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (antwort == IDYES)
        Sichern();
    return antwort != IDCANCEL;
}

void TEditorForm::Sichern()
{
    // The untitled name marks a document never saved, so it needs a name from the Save As dialog.
    if (FFileName == sUntitled)
        FileSaveAs();
    else
        SpeichereUnter(FFileName);
}

void TEditorForm::FileNew()
{
    if (!QuerySave())
        return;
    FFileName = sUntitled;
    // A new document is the form's own text, so Save writes it without asking.
    fFremdeDatei = false;
    Editor->clear();
    Editor->document()->setModified(false);
    Editor->setReadOnly(false);
}

void TEditorForm::FileOpen()
{
    if (!QuerySave())
        return;
    FileDialogRequest r;
    r.InitialDir = InitialDir;
    r.Filter = QStringLiteral("Rich Text Files (*.RTF *.rtf);;Text Files (*.TXT *.txt)");
    r.DefaultExt = QStringLiteral("RTF");
    // Only the first chosen file is used; a cancelled dialog gives an empty name and leaves the
    // text untouched.
    const QString datei = seams().OpenFileNames(r, false).value(0);
    if (!datei.isEmpty())
        OeffneDatei(datei);
}

void TEditorForm::DateiGezogen(const QString& datei)
{
    // Dropped files follow the same path as FileOpen: unsaved changes are offered for saving
    // first, and the file replaces the text only unless the user cancels.
    if (QuerySave())
        OeffneDatei(datei);
}

void TEditorForm::OeffneDatei(const QString& datei)
{
    QFile f(datei);
    // On a failed open the current text and name stay as they were, and the message shows the path
    // and the system's error text.
    if (!f.open(QIODevice::ReadOnly)) {
        seams().MessageBox(datei + QStringLiteral("\n") + f.errorString(), windowTitle(), MB_OK | MB_ICONERROR);
        return;
    }
    LadeRtf(f.readAll());
    FFileName = datei;
    // Marks the text as coming from a user's file, which changes what FileSave does.
    fFremdeDatei = true;
    // The file's text is now the text of whoever holds it.
    if (OnTextChange)
        OnTextChange(this);
}

void TEditorForm::FileSave()
{
    // A file the user brought in holds what it held until the notes
    // changed and the user said yes to saving them there.
    if (fFremdeDatei)
        QuerySave();
    else
        Sichern();
}

void TEditorForm::FileSaveAs()
{
    FileDialogRequest r;
    r.InitialDir = InitialDir;
    r.FileName = FFileName == sUntitled ? QString() : FFileName;
    r.Filter = QStringLiteral("Rich Text Files (*.RTF *.rtf);;Text Files (*.TXT *.txt)");
    r.DefaultExt = QStringLiteral("RTF");
    // The dialog's own overwrite question is turned off, so the form asks instead in the program's
    // language. Any answer but Yes aborts the save.
    r.OverwritePrompt = false;
    const QString datei = seams().SaveFileName(r);
    if (datei.isEmpty())
        return;
    if (QFileInfo::exists(datei)) {
        QString frage = sOverWrite;
        frage.replace(QStringLiteral("%s"), datei);
        if (seams().MessageBox(frage, windowTitle(), MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
    }
    SpeichereUnter(datei);
}

void TEditorForm::SpeichereUnter(const QString& datei)
{
    // The extension chooses the format case-insensitively: "notes.TXT" is written as UTF-8 plain
    // text, and anything else as RTF.
    const bool text = datei.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
    const QByteArray bytes = text ? Editor->toPlainText().toUtf8() : Rtf();
    // A non-empty result is an error text. On error the name, the modified flag and fFremdeDatei
    // stay unchanged, so the text still counts as unsaved.
    const QString fehler = WriteFileSafely(datei, bytes);
    if (!fehler.isEmpty()) {
        seams().MessageBox(FileWriteErrorText(datei, fehler), windowTitle(), MB_OK | MB_ICONERROR);
        return;
    }
    FFileName = datei;
    // After a successful write the file is the form's own, so later Saves write to it directly.
    fFremdeDatei = false;
    Editor->document()->setModified(false);
}

void TEditorForm::FilePrint()
{
    QPrinter printer;
    if (!EditorPrintDialog(printer))
        return;
    // The printer job is named after the current file or the untitled name.
    printer.setDocName(FFileName);
    Editor->document()->print(&printer);
}

// ---- Lists and formats ----------------------------------------------------------------

void TEditorForm::sList_BtnClick(QToolButton* Sender)
{
    // The size shown before the list goes in is the one typed on with.
    const int groesse = Round(StrToFloatLenient(FontSize->text()));
    // The caller's handler reads the button's tag from the form's Tag. For example, the order-list
    // button sets Tag to 1 before OnSListRequest runs.
    Tag = Sender->property("Tag").toInt();
    if (OnSListRequest)
        OnSListRequest(this);
    // Only a positive size is applied, so typing after the inserted list continues at the size
    // shown before the request.
    if (groesse > 0) {
        QTextCharFormat f;
        f.setFontPointSize(groesse);
        Editor->mergeCurrentCharFormat(f);
    }
    // After the request the view scrolls back to the top.
    Editor->verticalScrollBar()->setValue(0);
}

void TEditorForm::Format(const QTextCharFormat& f)
{
    // FUpdating is set only inside SelectionChange, so formats triggered by it refreshing the
    // toolbar are not written back into the text.
    if (!FUpdating)
        Editor->mergeCurrentCharFormat(f);
}

void TEditorForm::FontNameChange()
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{FontName->currentText()});
    Format(f);
}

void TEditorForm::FontSizeChange()
{
    QTextCharFormat f;
    f.setFontPointSize(FontSize->value());
    Format(f);
}

void TEditorForm::BoldBtnClick()
{
    QTextCharFormat f;
    // The checked state has already flipped when clicked fires, so it is the state to apply.
    f.setFontWeight(BoldBtn->isChecked() ? QFont::Bold : QFont::Normal);
    Format(f);
}

void TEditorForm::ItalicBtnClick()
{
    QTextCharFormat f;
    f.setFontItalic(ItalicBtn->isChecked());
    Format(f);
}

void TEditorForm::UnderlineBtnClick()
{
    QTextCharFormat f;
    f.setFontUnderline(UnderlineBtn->isChecked());
    Format(f);
}

void TEditorForm::AlignButtonClick(QToolButton* Sender)
{
    if (FUpdating)
        return;
    static const Qt::Alignment nachTag[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // For example, CenterAlign has tag 2, which picks AlignHCenter from this table.
    Editor->setAlignment(nachTag[Sender->property("Tag").toInt()]);
}

void TEditorForm::BulletsBtnClick()
{
    if (FUpdating)
        return;
    QTextCursor c = Editor->textCursor();
    // Turning bullets on makes a disc list only when the cursor's block is not already in one, so
    // an existing list keeps its style.
    if (BulletsBtn->isChecked()) {
        if (!c.currentList())
            c.createList(QTextListFormat::ListDisc);
        return;
    }
    QTextDocument* doc = Editor->document();
    // Turning bullets off walks every block from the selection's start through the block holding
    // its end. Each block is taken out of its list, and its indent is reset to 0 so it returns to
    // the margin.
    const QTextBlock letzter = doc->findBlock(c.selectionEnd());
    for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        if (QTextList* l = b.textList()) {
            l->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            bc.setBlockFormat(bf);
        }
        if (b == letzter)
            break;
    }
}

void TEditorForm::SelectionChange()
{
    // While true, Format, AlignButtonClick and BulletsBtnClick ignore the change signals caused by
    // the updates below.
    FUpdating = true;
    const QTextCharFormat f = Editor->currentCharFormat();
    const QStringList familien = f.fontFamilies().toStringList();
    // A format without its own family shows the document's default. The name goes through
    // EchterName so it matches the entry the font list holds for a substituted font.
    FontName->setCurrentText(EchterName(familien.isEmpty() ? Editor->document()->defaultFont().family() : familien.first()));
    // A point size of 0 means the format sets none, so the default font's size is shown instead,
    // rounded for the integer box.
    const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : Editor->document()->defaultFont().pointSizeF();
    FontSize->setValue(Round(pt));
    // DemiBold and heavier weights count as bold for the button.
    BoldBtn->setChecked(f.fontWeight() >= QFont::DemiBold);
    ItalicBtn->setChecked(f.fontItalic());
    UnderlineBtn->setChecked(f.fontUnderline());
    const Qt::Alignment a = Editor->alignment();
    (a & Qt::AlignHCenter ? CenterAlign : a & Qt::AlignRight ? RightAlign : LeftAlign)->setChecked(true);
    BulletsBtn->setChecked(Editor->textCursor().currentList() != nullptr);
    FUpdating = false;
}

void TEditorForm::UpdateEditActions()
{
    // Cut and Copy need a selection, and Undo follows the document's undo stack. Paste uses
    // canPaste, which through canInsertFromMimeData also counts RTF-only clipboard data.
    const bool auswahl = Editor->textCursor().hasSelection();
    EditCutCmd->setEnabled(auswahl);
    EditCopyCmd->setEnabled(auswahl);
    EditUndoCmd->setEnabled(Editor->document()->isUndoAvailable());
    EditPasteCmd->setEnabled(Editor->canPaste());
}
