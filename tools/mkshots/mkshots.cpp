// Takes the software centre's screenshots of the program's own windows, in
// English, from an empty home: the editor with parts of the starter library
// placed on the first board by mouse, and the viewer showing that project.
// With --help it writes the manual instead: the page bodies framed, the
// reference tables read from the running editor and its pictures taken, in
// German and in English.
//
// Usage: mkshots <folder>   (writes editor.png and viewer.png there)
//        mkshots --help <page sources> <help folder>
#include "app/BoardEditor.h"
#include "app/Main.h"
#include "app/Programmstart.h"
#include "board/DLG_KompoMan.h"
#include "foundation/Dlg_Default.h"
#include "output/Dlg_Drucken2.h"
#include "output/Dlg_ExportFraesen.h"
#include "tools/mkshots/HelpPages.h"
#include "tools/support/Maus.h"
#include "board/Bibo.h"
#include "board/platine.h"
#include "foundation/Publics.h"
#include "foundation/SBEx.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "objects/Gruppe.h"
#include "platform/KnownFolders.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"
#include "viewer/Viewer_Main.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QSize ShotSize(1095, 720);

void SetLanguage(const QString& home, int language)
{
    WriteFileSafely(home + "/data/SPRACHE.INI", QStringLiteral("[Sprache]\r\nSprache=%1\r\n").arg(language).toLatin1());
}

// Every user folder in one temporary home, English as the language.
void EmptyHome(const QString& home)
{
    for (const char* sub : {"data", "docs", "tmp"})
        QDir(home).mkpath(QLatin1String(sub));
    SetKnownFolderOverride(KnownFolder::AppData, home + "/data");
    SetKnownFolderOverride(KnownFolder::Documents, home + "/docs");
    SetKnownFolderOverride(KnownFolder::CommonDocuments, home + "/docs");
    SetKnownFolderOverride(KnownFolder::Temp, home + "/tmp");
    SetKnownFolderOverride(KnownFolder::Downloads, home + "/tmp");
    SetLanguage(home, 1);
}

// The pointer as the board reads it, moved by the clicks below.
QPoint Pointer;

void Click(QWidget& w, QPoint p) { SendeKlick(w, Pointer, p); }

// Picks a library entry in the strip and puts it on the board, lead by lead
// for two-lead parts.
void Place(TForm1& form, TGruppe& entry, QPoint at)
{
    TBibo& page = *form.LibSeite;
    const TRect band = page.Band(entry);
    form.LibScrollBox->verticalScrollBar()->setValue(std::max(0, int(band.Top) - 5));
    page.repaint();
    Click(page, QPoint(40, band.Top + 10 - page.ooffset.Y));
    TPlatine& board = *form.Platine;
    const bool twoLeads = board.EditMode() == emZweipol;
    Click(board, at);
    if (twoLeads)
        Click(board, at + QPoint(60, 0));
}

bool Shot(QWidget& window, const QString& file)
{
    window.setWindowState(Qt::WindowNoState);
    window.resize(ShotSize);
    QCoreApplication::processEvents();
    window.repaint();
    return SavePicture(window.grab(), file);
}

template <class Form>
std::unique_ptr<Form> Start(const QStringList& commandLine)
{
    resetGlobals();
    auto form = std::make_unique<Form>();
    form->CommandLine = commandLine;
    form->initialize();
    form->show();
    QCoreApplication::processEvents();
    return form;
}

// The editor with six resistors of the starter library on the first board.
std::unique_ptr<TForm1> EditorWithParts()
{
    auto form = Start<TForm1>({});
    for (const char* page : {"Resistors", "Widerstände"}) {
        const int resistors = form->LibCombo->findText(QString::fromUtf8(page));
        if (resistors >= 0)
            form->LibCombo->setCurrentIndex(resistors);
    }
    QCoreApplication::processEvents();
    int n = 0;
    for (TGruppe* entry : form->LibSeite->Eintraege()) {
        if (n == 6)
            break;
        Place(*form, *entry, QPoint(140 + 110 * (n % 3), 140 + 90 * (n / 3)));
        ++n;
    }
    return form;
}

bool EditorShot(const QString& file, const QString& project)
{
    const auto form = EditorWithParts();
    seams().SaveFileName = [project](const FileDialogRequest&) { return project; };
    form->Speichern1Click();
    const bool ok = Shot(*form, file);
    form->close();
    return ok;
}

bool ViewerShot(const QString& file, const QString& project)
{
    const auto form = Start<TViewerForm>({project});
    // The viewer keeps a language of its own.
    form->miEnglishClick();
    const bool ok = Shot(*form, file);
    form->close();
    return ok;
}

// The temporary home the pictures are taken in; a folder shown in them is
// named as a user's home would be.
QString ShotHome;

void ShowUsersHome(QWidget& window)
{
    const std::pair<QString, QString> folders[] = {
        {ShotHome + "/data", QStringLiteral("/home/user/.local/share/Perfwright40")},
        {ShotHome + "/docs", QStringLiteral("/home/user/Documents")},
        {ShotHome + "/tmp", QStringLiteral("/tmp")},
    };
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        for (const auto& [temporary, users] : folders)
            if (edit->text().startsWith(temporary + "/") || edit->text() == temporary)
                edit->setText(users + edit->text().mid(temporary.size()));
}

// A dialog as its command opens it: taken once it is up, then cancelled.
bool DialogShot(QDialog& dialog, const std::function<void()>& command, const QString& file)
{
    bool ok = false;
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::processEvents();
        ShowUsersHome(dialog);
        dialog.repaint();
        ok = dialog.isVisible() && SavePicture(dialog.grab(), file);
        dialog.reject();
    });
    command();
    if (!ok)
        std::fprintf(stderr, "mkshots: no picture of %s\n", qPrintable(file));
    return ok;
}

// The layout editor as the main window opens it, left without taking anything.
bool LayoutEditorShot(TForm1& form, TBrdEditor& editor, const QString& file)
{
    bool ok = false;
    QTimer::singleShot(0, &editor, [&] {
        ok = editor.isVisible() && Shot(editor, file);
        editor.CancelBtn->click();
    });
    form.BoardEditBtnClick();
    return ok;
}

// The manual of one language with the pictures of its windows.
bool HelpPages(const QString& home, const QString& source, const QString& out, int language)
{
    SetLanguage(home, language);
    const QString folder = language == 0 ? QStringLiteral("de") : QStringLiteral("en");
    const QString pictures = out + "/" + folder + "/img";
    QDir().mkpath(pictures);
    const auto form = EditorWithParts();
    // Key names and Qt's own buttons as the program shows them in that language.
    InstallQtTranslation(LanguageIndex);
    // The layout editor lives hidden beside the main window, as in the program.
    const auto editor = std::make_unique<TBrdEditor>();
    editor->initialize();
    ErzeugeDialoge(*form);
    // Without a printer the preview prints into a PDF file, whose name it asks first.
    seams().SaveFileName = [home](const FileDialogRequest&) { return home + "/tmp/Perfwright.pdf"; };
    TForm1& f = *form;
    auto choose = [&f](const char* item) {
        return [&f, item] { qobject_cast<QAction*>(f.Controls.value(QLatin1String(item)))->trigger(); };
    };
    bool ok = Shot(f, pictures + "/main.png");
    // The dialogs of one placed component, selected by a click on its body.
    f.StandardBtnClick(f.StandardBtn);
    TPlatine& board = *f.Platine;
    const TRect part = board.BauteilListe.front()->MaxRect();
    const TPoint at = board.BildSchirmPos({(part.Left + part.Right) / 2, (part.Top + part.Bottom) / 2});
    Click(board, QPoint(at.X - board.ooffset.X, at.Y - board.ooffset.Y));
    ok = ok && board.SelectedObjects.size() == 1
         && DialogShot(*Default_Dlg, choose("Eigenschften"), pictures + "/component.png")
         && DialogShot(*Default_Dlg, choose("Winkel1"), pictures + "/rotate.png")
         && DialogShot(*KompoManDlg, [&f] { f.AutoBtBtnClick(); }, pictures + "/assistant.png")
         && DialogShot(*ExportFraesenDlg, [&f] { f.HPGL1Click(); }, pictures + "/hpgl.png")
         && DialogShot(*Print_Dlg2, [&f] { f.Drucken1Click(); }, pictures + "/print.png")
         && DialogShot(*Default_Dlg, choose("Eigenschaften1"), pictures + "/board.png")
         && DialogShot(*Default_Dlg, choose("AutomatischesBackup1"), pictures + "/autosave.png")
         && DialogShot(*Default_Dlg, choose("Seiteumbenennen1"), pictures + "/libpage.png")
         && LayoutEditorShot(f, *editor, pictures + "/layout.png")
         && WriteHelpPages(source, out, folder, ReferenceTables(f, pictures));
    form->close();
    VergissDialoge();
    InstallQtTranslation(1);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    DesignPPI = 125;
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: mkshots <folder> | mkshots --help <page sources> <help folder>\n");
        return 2;
    }
    const bool help = argc == 4 && QLatin1String(argv[1]) == QLatin1String("--help");
    const QString out = QString::fromLocal8Bit(argv[help ? 3 : 1]);
    QDir().mkpath(out);
    QTemporaryDir home;
    EmptyHome(home.path());
    ShotHome = home.path();
    seams().GetCursorPos = [] { return Pointer; };
    seams().SetCursorPos = [](QPoint p) { Pointer = p; };
    seams().ClipCursor = [](const TRect*) {};
    seams().MessageBox = [](const QString& text, const QString& caption, unsigned) {
        std::fprintf(stderr, "mkshots: %s: %s\n", qPrintable(caption), qPrintable(text));
        return IDNO;
    };
    if (help) {
        const QString source = QString::fromLocal8Bit(argv[2]);
        const bool ok = HelpPages(home.path(), source, out, 0) && HelpPages(home.path(), source, out, 1);
        ClearKnownFolderOverrides();
        return ok ? 0 : 1;
    }
    const QString project = home.path() + "/docs/Perfwright40/Boards/Amplifier.PW4";
    const bool ok = EditorShot(out + "/editor.png", project) && ViewerShot(out + "/viewer.png", project);
    ClearKnownFolderOverrides();
    return ok ? 0 : 1;
}
