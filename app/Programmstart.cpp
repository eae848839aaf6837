#include "app/Programmstart.h"

#include "app/BoardEditor.h"
#include "app/Dlg_Kontrast.h"
#include "app/Dlg_Objektliste.h"
#include "app/Main.h"
#include "app/info_dlg.h"
#include "board/DLG_Board_Vorschau.h"
#include "board/DLG_KompoMan.h"
#include "board/Dlg_Laden.h"
#include "foundation/DLG_Extrafelder.h"
#include "foundation/DLG_Format.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "output/Dlg_ExportFraesen.h"
#include "output/Dlg_Drucken2.h"
#include "output/Dlg_Druckerstatus.h"
#include "output/Dlg_Korrekturfaktor.h"
#include "platform/Application.h"
#include "platform/Speicher.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <cstdio>
#include <optional>

namespace {

const QStringList Optionen = {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("--version")};

// The first argument that looks like an option and is none of the program's.
QString UnbekannteOption(const QStringList& argumente)
{
    for (const QString& a : argumente.mid(1))
        if (a.size() > 1 && a.startsWith(QLatin1Char('-')) && !Optionen.contains(a))
            return a;
    return {};
}

struct TTerminalantwort {
    QString Text;
    int Ergebnis = 0;  // the exit status; not 0: the text goes to stderr
};

// "--help" and "--version" are answered on the terminal, before any window
// opens, and so is an option the program does not know; anything else is
// the file to open.
std::optional<TTerminalantwort> Terminalantwort(const QStringList& argumente, const TProgramm& programm)
{
    const QString erstes = argumente.value(1);
    if (erstes == QLatin1String("--version"))
        return TTerminalantwort{programm.Titel + QStringLiteral(" (") + ProgramBuildDate().toString(Qt::ISODate)
                                + QStringLiteral(")\n")};
    const bool hilfe = erstes == QLatin1String("--help") || erstes == QLatin1String("-h");
    const QString unbekannt = UnbekannteOption(argumente);
    if (!hilfe && unbekannt.isEmpty())
        return std::nullopt;
    LanguageIndex = ReadLanguage();
    const QString text = Aufrufhilfe(programm, QFileInfo(argumente.value(0)).fileName());
    if (hilfe)
        return TTerminalantwort{text};
    const QString meldung = SprachText(QStringLiteral("Unbekannte Option: %1\n\n"), QStringLiteral("Unknown option: %1\n\n"),
                                       QStringLiteral("Option inconnue : %1\n\n"));
    return TTerminalantwort{meldung.arg(unbekannt) + text, 2};
}

// Input that can reach a command: a user's key, click, wheel turn or drop.
bool IstEingabe(QEvent::Type art)
{
    switch (art) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

// The object tree stands beside the board: the viewer shows it in its
// first picture.
void ErzeugeObjektbaum(TForm1& form) { Objektliste = new TObjektliste(&form); }

// The windows a command opens, in the program's order.
void ErzeugeBefehlsfenster(TForm1& form)
{
    Default_Dlg = new TDefault_Dlg(&form);
    Kontrast_Dlg = new TKontrast_Dlg(&form);
    KompoManDlg = new TKompoManDlg(&form);
    ExportFraesenDlg = new TExportFraesenDlg(&form);
    // The status and calibration windows belong to the print preview, so
    // they take input while it is shown.
    Print_Dlg2 = new TPrint_Dlg2(&form);
    Dlg_Druckstatus = new TDlg_Druckstatus(Print_Dlg2);
    KorrekturDlg = new TKorrekturDlg(Print_Dlg2);
    new TDlgSprache(&form);
}

// Makes what the main window's first picture does not show once that
// picture is drawn: the windows commands open and the board-layout editor,
// which lives hidden until the layout is edited. Until then the first
// input that can reach a command makes them before it is handled, and so
// does asking for the layout editor.
class TNachErstemBild : public QObject {
public:
    explicit TNachErstemBild(TForm1& form) : fForm(form)
    {
        QCoreApplication::instance()->installEventFilter(this);
        BrdEditorNachholen = [this] { Erzeugen(); };
    }
    ~TNachErstemBild() override { BrdEditorNachholen = nullptr; }

private:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &fForm && e->type() == QEvent::Paint && !fGemalt) {
            fGemalt = true;
            QTimer::singleShot(0, this, [this] { Erzeugen(); });
        } else if (IstEingabe(e->type())) {
            Erzeugen();
        }
        return false;
    }
    void Erzeugen()
    {
        if (fErzeugt)
            return;
        fErzeugt = true;
        QCoreApplication::instance()->removeEventFilter(this);
        BoardVorschau = new TBoardVorschau(&fForm);
        DlgExtrafelder = new TDlgExtrafelder(&fForm);
        FormatDlg = new TFormatDlg(&fForm);
        ErzeugeBefehlsfenster(fForm);
        fForm.DialogeAnbinden();
        fEditor = std::make_unique<TBrdEditor>();
        fEditor->initialize();
    }

    TForm1& fForm;
    bool fGemalt = false;
    bool fErzeugt = false;
    std::unique_ptr<TBrdEditor> fEditor;
};

} // namespace

const TProgramm& EditorProgramm()
{
    static const TProgramm p{QStringLiteral("Perfwright 4.0"), QStringLiteral(PW_APP_ID), true};
    return p;
}

const TProgramm& ViewerProgramm()
{
    static const TProgramm p{QStringLiteral("Perfwright-Viewer 4.0"), QStringLiteral(PW_APP_ID "_Viewer"), false};
    return p;
}

QString Aufrufhilfe(const TProgramm& programm, const QString& programmname)
{
    const QString kopf = SprachText(QStringLiteral("Aufruf: %1 [DATEI]\n"), QStringLiteral("Usage: %1 [FILE]\n"),
                                    QStringLiteral("Usage : %1 [FICHIER]\n"));
    const QString art = programm.NimmtLayouts
        ? SprachText(QStringLiteral("Layout-Editor für Lochraster- und Streifenrasterplatinen.\n"
                                    "Öffnet die Projektdatei DATEI (.PW4, .RST) oder beginnt ein neues Projekt mit dem "
                                    "Platinenlayout DATEI (.PWB); ohne DATEI das zuletzt geöffnete Projekt.\n"),
                     QStringLiteral("Layout editor for perfboard and stripboard circuits.\n"
                                    "Opens the project file FILE (.PW4, .RST) or starts a new project from the "
                                    "board layout FILE (.PWB); without FILE, the project opened last.\n"),
                     QStringLiteral("Éditeur de tracés pour plaques à pastilles et à bandes.\n"
                                    "Ouvre le fichier de projet FICHIER (.PW4, .RST) ou commence un nouveau projet avec "
                                    "le tracé de platine FICHIER (.PWB) ; sans FICHIER, le dernier projet ouvert.\n"))
        : SprachText(QStringLiteral("Zeigt und druckt Perfwright-Projekte, ohne sie zu ändern.\n"
                                    "Öffnet die Projektdatei DATEI (.PW4, .RST), sonst das zuletzt geöffnete Projekt.\n"),
                     QStringLiteral("Shows and prints Perfwright projects without changing them.\n"
                                    "Opens the project file FILE (.PW4, .RST), else the project opened last.\n"),
                     QStringLiteral("Affiche et imprime les projets Perfwright sans les modifier.\n"
                                    "Ouvre le fichier de projet FICHIER (.PW4, .RST), sinon le dernier projet ouvert.\n"));
    const QString optionen = SprachText(QStringLiteral("\n  --help     zeigt diese Hilfe\n"
                                                       "  --version  zeigt die Version\n"),
                                        QStringLiteral("\n  --help     shows this help\n"
                                                       "  --version  shows the version\n"),
                                        QStringLiteral("\n  --help     affiche cette aide\n"
                                                       "  --version  affiche la version\n"));
    return kopf.arg(programmname) + art + optionen;
}

void ErzeugeDialoge(TForm1& form)
{
    ErzeugeObjektbaum(form);
    ErzeugeBefehlsfenster(form);
}

void VergissDialoge()
{
    Default_Dlg = nullptr;
    Kontrast_Dlg = nullptr;
    KompoManDlg = nullptr;
    Objektliste = nullptr;
    ExportFraesenDlg = nullptr;
    Print_Dlg2 = nullptr;
    Dlg_Druckstatus = nullptr;
    KorrekturDlg = nullptr;
}

std::unique_ptr<QObject> StarteFenster(TForm1& form)
{
    // Windows in creation order; the dialogs and the layout editor follow
    // the first picture, the info box and updater come with their own work.
    // The main window is made first: its creation reads the language the
    // other windows take their texts in, and finds them not there yet.
    form.initialize();
    // Qt's own buttons and file dialogs in the language the window read.
    InstallQtTranslation(LanguageIndex);
    Laden_Dlg = new TLaden_Dlg(&form);
    ErzeugeObjektbaum(form);
    auto spaeter = std::make_unique<TNachErstemBild>(form);
    form.show();
    return spaeter;
}

void VergissFenster()
{
    VergissDialoge();
    DlgExtrafelder = nullptr;
    FormatDlg = nullptr;
}

int StarteProgramm(int argc, char** argv, const TProgramm& programm,
                   const std::function<std::unique_ptr<TForm1>()>& fenster)
{
    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    if (const auto antwort = Terminalantwort(argumente, programm)) {
        FILE* ziel = antwort->Ergebnis == 0 ? stdout : stderr;
        std::fputs(antwort->Text.toLocal8Bit().constData(), ziel);
        std::fflush(ziel);
        return antwort->Ergebnis;
    }
    SpeicherEinrichten();
    DesignPPI = 125;
    TApplication app(argc, argv);
    TApplication::setDesktopFileName(programm.DesktopId);
    // The format is taken once; later changes of the regional settings
    // are not followed.
    const QLocale ort;
    DecimalSeparator = ort.decimalPoint().front();
    ThousandSeparator = EindeutigesTausenderzeichen(ort.groupSeparator().front(), DecimalSeparator);
    TApplication::SetTitle(programm.Titel);

    const std::unique_ptr<TForm1> form = fenster();
    const auto editor = StarteFenster(*form);
    int ergebnis = app.exec();
    if (form->BeendenCode)
        ergebnis = form->BeendenCode;
    VergissFenster();
    return ergebnis;
}
