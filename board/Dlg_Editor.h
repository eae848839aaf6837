#pragma once
// TEditorForm: the small rich-text editor of a board's notes, also the
// window a bill of materials is shown in. Files of its own are RTF or plain
// text; the clipboard carries rich text as RTF.
#include <QtCore/QMimeData>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTextEdit>
#include <functional>

class QAction;
class QComboBox;
class QPrinter;
class QSpinBox;
class QToolBar;
class QToolButton;

// A rich-text control that pastes and copies RTF besides HTML and text.
class TRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget* parent = nullptr);

    // A file dropped on the text; unset, a drop inserts what it carries.
    std::function<void(const QString& datei)> OnDateiGezogen;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
};

// The first local file that dragged data carries, or empty.
QString GezogeneDatei(const QMimeData* mime);

// The clipboard's formats of a piece of rich text.
QMimeData* RichTextMime(const QTextDocument& doc);

// The glyph of a tool button by "TEditorForm.<name>"; the program's pictures
// set it, without it the buttons show their hints as text.
inline std::function<QPixmap(const QString& name)> EditorGlyph;
// The print dialog: false when cancelled. Refused without a display.
inline std::function<bool(QPrinter& printer)> EditorPrintDialog;

class TEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditorForm(QWidget* aOwner = nullptr);

    QToolBar* StandardToolBar = nullptr;
    TRichEdit* Editor = nullptr;
    QToolButton* NewBtn = nullptr;
    QToolButton* OpenBtn = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* PrintBtn = nullptr;
    QToolButton* CutBtn = nullptr;
    QToolButton* CopyBtn = nullptr;
    QToolButton* PasteBtn = nullptr;
    QToolButton* UndoBtn = nullptr;
    QToolButton* sList_Btn = nullptr;
    QToolButton* EK_Btn = nullptr;
    QComboBox* FontName = nullptr;
    QSpinBox* FontSize = nullptr;
    QToolButton* BoldBtn = nullptr;
    QToolButton* ItalicBtn = nullptr;
    QToolButton* UnderlineBtn = nullptr;
    QToolButton* LeftAlign = nullptr;
    QToolButton* CenterAlign = nullptr;
    QToolButton* RightAlign = nullptr;
    QToolButton* BulletsBtn = nullptr;
    QAction* FileNewCmd = nullptr;
    QAction* FileOpenCmd = nullptr;
    QAction* FileSaveCmd = nullptr;
    QAction* FileSaveAsCmd = nullptr;
    QAction* FilePrintCmd = nullptr;
    QAction* FileExitCmd = nullptr;
    QAction* EditUndoCmd = nullptr;
    QAction* EditCutCmd = nullptr;
    QAction* EditCopyCmd = nullptr;
    QAction* EditPasteCmd = nullptr;

    QString FFileName;
    bool FUpdating = false;
    QString sSaveChanges;
    QString sOverWrite;
    QString sUntitled;
    // Which list a request wants: 0 bill of materials, 1 order list.
    int Tag = 0;
    // The folder the open and save dialogs start in.
    QString InitialDir;
    std::function<void(TEditorForm* Sender)> OnSListRequest;
    std::function<void(TEditorForm* Sender)> OnClose;
    // Every change of the text by the user (not by loading).
    std::function<void(TEditorForm* Sender)> OnTextChange;

    // The content as RTF, and replaced by RTF or plain text (not modified).
    QByteArray Rtf() const;
    void LadeRtf(const QByteArray& bytes);
    bool Modified() const;

    // ---- Commands ----
    void FileNew();
    void FileOpen();
    // A file dropped on the window: loaded as Open loads it.
    void DateiGezogen(const QString& datei);
    void FileSave();
    void FileSaveAs();
    void FilePrint();
    void sList_BtnClick(QToolButton* Sender);
    void FontNameChange();
    void FontSizeChange();
    void BoldBtnClick();
    void ItalicBtnClick();
    void UnderlineBtnClick();
    void AlignButtonClick(QToolButton* Sender);
    void BulletsBtnClick();
    // The tool bar shows the attributes at the cursor.
    void SelectionChange();
    // Cut, copy, undo and paste as the text allows.
    void UpdateEditActions();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QToolButton* Knopf(QAction* action);
    QToolButton* Knopf(const char* name, bool checkable);
    void BaueLeiste();
    void BaueBefehle();
    void SetzeSprache();
    // Asks to save a modified text; false when the command is cancelled.
    bool QuerySave();
    // Saves under the file's name, or asks for one while there is none.
    void Sichern();
    void OeffneDatei(const QString& datei);
    void SpeichereUnter(const QString& datei);
    void Format(const QTextCharFormat& f);
    void KontextMenue(const QPoint& p);
    bool fLaedt = false;
    // FFileName is a file opened or dropped here, not one saved from here.
    bool fFremdeDatei = false;
};
