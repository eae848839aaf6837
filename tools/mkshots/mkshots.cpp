// Takes the software centre's screenshots of the program's own windows, in
// English, from a fresh home: the editor with the 555 example project that
// the first start puts into the boards folder, and the viewer showing the
// 7805 example. With --help it writes the manual instead: the page bodies
// framed, the reference tables read from the running editor and its
// pictures taken with the example projects and the starter library, in
// German and in English, each language from a fresh home of its own.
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
#include "board/platine.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "objects/Gruppe.h"
#include "platform/KnownFolders.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"
#include "viewer/Viewer_Main.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QSize ShotSize(1095, 720);

// A user's home inside a temporary folder, laid out as on a desktop, so a
// folder a window shows reads as it would for any user once the temporary
// part is written as "~".
class THome {
public:
    explicit THome(int language) : fLanguage(language)
    {
        for (const QString& sub : {Data(), Documents(), Temp()})
            QDir().mkpath(sub);
        SetKnownFolderOverride(KnownFolder::AppData, Data());
        SetKnownFolderOverride(KnownFolder::Documents, Documents());
        SetKnownFolderOverride(KnownFolder::CommonDocuments, Documents());
        SetKnownFolderOverride(KnownFolder::Temp, Temp());
        SetKnownFolderOverride(KnownFolder::Downloads, Documents());
        WriteFileSafely(Data() + "/SPRACHE.INI", QStringLiteral("[Sprache]\r\nSprache=%1\r\n").arg(language).toLatin1());
    }
    ~THome() { ClearKnownFolderOverrides(); }

    QString Path() const { return fDir.path() + "/home"; }
    QString Data() const { return Path() + "/.local/share/Perfwright40"; }
    QString Documents() const { return Path() + "/Documents"; }
    QString Temp() const { return Path() + "/.cache/tmp"; }

    // An example project as the first start puts it into the boards folder,
    // by the start of its name.
    QString Example(const QString& start) const
    {
        const QString shipped = KnownFolderPath(KnownFolder::ShippedData) + (fLanguage == 0 ? "/DE" : "/UK") + "/Boards";
        const QStringList names = QDir(shipped).entryList({start + "*.PW4"}, QDir::Files);
        return names.isEmpty() ? QString() : Documents() + "/Perfwright40/Boards/" + names.front();
    }

private:
    int fLanguage;
    QTemporaryDir fDir;
};

// The home the pictures are taken in.
const THome* Home = nullptr;

// Every text a window shows, each replaced by what `change` makes of it;
// the hidden windows it owns show nothing.
void ChangeTexts(QWidget& window, const std::function<QString(const QString&)>& change)
{
    const auto apply = [&](const QString& text, const auto& set) {
        if (const QString changed = change(text); changed != text)
            set(changed);
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets << &window;
    for (QWidget* w : widgets) {
        if (w != &window && (w->isWindow() || !w->isVisibleTo(&window)))
            continue;
        apply(w->windowTitle(), [w](const QString& t) { w->setWindowTitle(t); });
        if (auto* e = qobject_cast<QLineEdit*>(w))
            apply(e->text(), [e](const QString& t) { e->setText(t); });
        if (auto* l = qobject_cast<QLabel*>(w))
            apply(l->text(), [l](const QString& t) { l->setText(t); });
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            apply(b->text(), [b](const QString& t) { b->setText(t); });
        if (auto* p = qobject_cast<TPanel*>(w))
            apply(p->Caption(), [p](const QString& t) { p->SetCaption(t); });
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                apply(c->itemText(i), [c, i](const QString& t) { c->setItemText(i, t); });
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                for (int column = 0; column < (*it)->columnCount(); ++column)
                    apply((*it)->text(column), [item = *it, column](const QString& t) { item->setText(column, t); });
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                apply(tabs->tabText(i), [tabs, i](const QString& t) { tabs->setTabText(i, t); });
    }
}

// A folder of this machine: the build's or one the system keeps (the
// temporary home among them, where no "~" stands for it).
bool ShowsMachinePath(const QString& text)
{
    static const QRegularExpression machine(QStringLiteral(R"((^|[\s"'(=:])/(tmp|home|work|root|usr|opt|var|build)\b)"));
    return text.contains(QCoreApplication::applicationDirPath()) || machine.match(text).hasMatch();
}

// The home's folders written from "~", as a user reads them; false (reported)
// when a machine's folder still shows.
bool ShowsNeutralPaths(QWidget& window, const QString& file)
{
    bool neutral = true;
    ChangeTexts(window, [&](const QString& text) {
        QString shown = text;
        shown.replace(Home->Path(), QStringLiteral("~"));
        if (ShowsMachinePath(shown)) {
            std::fprintf(stderr, "mkshots: %s would show \"%s\"\n", qPrintable(file), qPrintable(shown));
            neutral = false;
        }
        return shown;
    });
    return neutral;
}

// The picture of a window as it is shown, its folders neutral.
bool Take(QWidget& window, const QString& file)
{
    if (!ShowsNeutralPaths(window, file))
        return false;
    window.repaint();
    return SavePicture(window.grab(), file);
}

// The pointer as the board reads it, moved by the click below.
QPoint Pointer;

void Click(QWidget& w, QPoint p) { SendeKlick(w, Pointer, p); }

bool Shot(QWidget& window, const QString& file)
{
    window.setWindowState(Qt::WindowNoState);
    window.resize(ShotSize);
    QCoreApplication::processEvents();
    return Take(window, file);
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

// The editor as a double-click on the 555 example opens it, showing the
// whole circuit, the library strip the resistors.
std::unique_ptr<TForm1> EditorWithExample()
{
    auto form = Start<TForm1>({Home->Example(QStringLiteral("555"))});
    for (const char* page : {"Resistors", "Widerstände"}) {
        const int resistors = form->LibCombo->findText(QString::fromUtf8(page));
        if (resistors >= 0)
            form->LibCombo->setCurrentIndex(resistors);
    }
    form->Element(Elem::ZoomAllBtn)->click();
    QCoreApplication::processEvents();
    return form;
}

bool EditorShot(const QString& file)
{
    const auto form = EditorWithExample();
    const bool ok = Shot(*form, file);
    form->close();
    return ok;
}

bool ViewerShot(const QString& file)
{
    // The viewer keeps a language of its own, read as it starts.
    QDir().mkpath(Home->Data() + "/DE");
    WriteFileSafely(Home->Data() + "/DE/Viewer.INI", "[Perfwright]\r\nSprache=1\r\n");
    const auto form = Start<TViewerForm>({Home->Example(QStringLiteral("7805"))});
    const bool ok = Shot(*form, file);
    form->close();
    return ok;
}

// A dialog as its command opens it: taken once it is up and `prepare` has
// set it as a user would, then cancelled.
bool DialogShot(QDialog& dialog, const std::function<void()>& command, const QString& file,
                const std::function<void()>& prepare = [] {})
{
    bool ok = false;
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::processEvents();
        prepare();
        QCoreApplication::processEvents();
        ok = dialog.isVisible() && Take(dialog, file);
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

// The HPGL export with the board's contour added and the jobs folded out.
void HpglJobs()
{
    ExportFraesenDlg->cb_Aussen->click();
    ExportFraesenDlg->JobTree->expandAll();
}

// Selects a part of the board by a click on its body, as a user would.
bool SelectPart(TPlatine& board, TBauteil& part)
{
    const TRect box = part.MaxRect();
    const TPoint at = board.BildSchirmPos({(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
    Click(board, QPoint(at.X - board.ooffset.X, at.Y - board.ooffset.Y));
    return board.SelectedObjects.size() == 1;
}

// The manual of one language with the pictures of its windows.
bool HelpPages(const QString& source, const QString& out, int language)
{
    const THome home(language);
    Home = &home;
    const QString folder = language == 0 ? QStringLiteral("de") : QStringLiteral("en");
    const QString pictures = out + "/" + folder + "/img";
    QDir().mkpath(pictures);
    const auto form = EditorWithExample();
    // Key names and Qt's own buttons as the program shows them in that language.
    InstallQtTranslation(LanguageIndex);
    // The layout editor lives hidden beside the main window, as in the program.
    const auto editor = std::make_unique<TBrdEditor>();
    editor->initialize();
    ErzeugeDialoge(*form);
    // Without a printer the preview prints into a PDF file, whose name it asks first.
    seams().SaveFileName = [&home](const FileDialogRequest&) { return home.Documents() + "/Perfwright.pdf"; };
    TForm1& f = *form;
    auto choose = [&f](const char* item) {
        return [&f, item] { qobject_cast<QAction*>(f.Controls.value(QLatin1String(item)))->trigger(); };
    };
    bool ok = Shot(f, pictures + "/main.png");
    // The dialogs of the example's IC, selected by a click on its body.
    f.StandardBtnClick(f.StandardBtn);
    TPlatine& board = *f.Platine;
    const auto ic = std::find_if(board.BauteilListe.begin(), board.BauteilListe.end(), [](const auto& b) {
        const TGruppe* g = AsGruppe(b.get());
        return g && g->KennungString() == QLatin1String("IC1");
    });
    ok = ok && ic != board.BauteilListe.end() && SelectPart(board, **ic)
         && DialogShot(*Default_Dlg, choose("Eigenschften"), pictures + "/component.png")
         && DialogShot(*Default_Dlg, choose("Winkel1"), pictures + "/rotate.png")
         && DialogShot(*KompoManDlg, [&f] { f.AutoBtBtnClick(); }, pictures + "/assistant.png")
         && DialogShot(*ExportFraesenDlg, [&f] { f.HPGL1Click(); }, pictures + "/hpgl.png", HpglJobs)
         && DialogShot(*Print_Dlg2, [&f] { f.Drucken1Click(); }, pictures + "/print.png")
         && DialogShot(*Default_Dlg, choose("Eigenschaften1"), pictures + "/board.png")
         && DialogShot(*Default_Dlg, choose("AutomatischesBackup1"), pictures + "/autosave.png")
         && DialogShot(*Default_Dlg, choose("Seiteumbenennen1"), pictures + "/libpage.png")
         && LayoutEditorShot(f, *editor, pictures + "/layout.png")
         && WriteHelpPages(source, out, folder, ReferenceTables(f, pictures));
    form->close();
    VergissDialoge();
    InstallQtTranslation(1);
    Home = nullptr;
    return ok;
}

bool StoreShots(const QString& out)
{
    const THome home(1);
    Home = &home;
    const bool ok = EditorShot(out + "/editor.png") && ViewerShot(out + "/viewer.png");
    Home = nullptr;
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
    seams().GetCursorPos = [] { return Pointer; };
    seams().SetCursorPos = [](QPoint p) { Pointer = p; };
    seams().ClipCursor = [](const TRect*) {};
    seams().MessageBox = [](const QString& text, const QString& caption, unsigned) {
        std::fprintf(stderr, "mkshots: %s: %s\n", qPrintable(caption), qPrintable(text));
        return IDNO;
    };
    if (help) {
        const QString source = QString::fromLocal8Bit(argv[2]);
        return HelpPages(source, out, 0) && HelpPages(source, out, 1) ? 0 : 1;
    }
    return StoreShots(out) ? 0 : 1;
}
