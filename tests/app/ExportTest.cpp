/*
 * Exports started from the main window are driven end to end: HPGL plot files through the milling
 * export dialog, the milling mark buttons, and board pictures as BMP, JPEG or EMF. The fixture
 * starts a form, points the global properties and export dialog pointers at live windows, and
 * records any URL the program asks to open instead of opening it. Modal dialogs are worked from a
 * zero-delay timer queued before the menu action fires, so the action returns only after the
 * timer's code has confirmed or cancelled. Message boxes, their answers and save names go through
 * the shared main-window test state, and a simulated write failure turns file writes into errors.
 */
#include "app/MainWindowSupport.h"

#include "foundation/Dlg_Default.h"
#include "objects/Ansicht.h"
#include "objects/TextLabel.h"
#include "output/Dlg_ExportFraesen.h"
#include "output/ExportTestSupport.h"
#include "platform/Application.h"
#include "platform/Jpeg.h"
#include "platform/SafeFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <functional>

namespace {

// An absent file reads as a marker text, so a byte comparison fails with a readable value instead
// of matching an expected empty file.
QByteArray Lies(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class ExportTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Form = Starte();
        // The global points at a fixture member; TearDown clears it before the fixture and its
        // member go away.
        Default_Dlg = &Eigenschaften;
        // Parented to the form, so the dialog is destroyed with it when TearDown resets the form.
        ExportFraesenDlg = new TExportFraesenDlg(Form.get());
        // Opened URLs are only collected and reported as opened, so tests can check whether the
        // output folder would have been shown.
        seams().OpenUrl = [this](const QString& url) {
            Geoeffnet << url;
            return true;
        };
        // The board's description becomes part of the default output folder's name, here
        // "Plotdateien_Platine 1".
        Form->Platine->BeschreibungW = QStringLiteral("Platine 1");
    }
    void TearDown() override
    {
        // The form goes first, then the globals are cleared so later tests get no stale dialog and
        // write files normally again.
        Form.reset();
        Default_Dlg = nullptr;
        SimulatedWriteFailure = nullptr;
        MainWindowTest::TearDown();
    }

    QAction* Aktion(const char* name) const { return qobject_cast<QAction*>(Form->Controls.value(QLatin1String(name))); }

    // The HPGL command from the menu; `imDialog` runs in the open dialog,
    // which is then confirmed (or cancelled).
    void HpglExport(const std::function<void(TExportFraesenDlg&)>& imDialog, bool ok = true)
    {
        // The timer fires inside the dialog's modal loop; clicking OK or Cancel ends that loop,
        // which lets the trigger below return.
        QTimer::singleShot(0, ExportFraesenDlg, [imDialog, ok] {
            TExportFraesenDlg& dlg = *ExportFraesenDlg;
            imDialog(dlg);
            QTest::mouseClick(ok ? dlg.OKBtn : dlg.CancelBtn, Qt::LeftButton);
        });
        Aktion("HPGL1")->trigger();
    }

    // Clicks near the left edge at half height, where the box's indicator sits, rather than at the
    // widget's centre.
    static void Klick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    QStringList Dateien(const QString& ordner) const
    {
        // Sorted by name, so the listing can be compared with a sorted list of expected names.
        return QDir(ordner).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    std::unique_ptr<TForm1> Form;
    TDefault_Dlg Eigenschaften;
    QStringList Geoeffnet;
};

// ---- HPGL ----------------------------------------------------------------------

struct PlotFall {
    const char* Datei;
    bool Layer2;
    // Layer2 is kept per case, though the table below sets it false in every row.
    const char* Befehle;  // after the header, before the move home
};

TEST_F(ExportTest, HpglFilesOfTheFixtureBoard)
{
    LegeFraesbrett(*Form->Platine);
    QString vorgeschlagen;
    HpglExport([&vorgeschlagen](TExportFraesenDlg& dlg) {
        vorgeschlagen = dlg.OutputPath->text();
        // With the outer rectangle box clicked, a sixth file appears beside the five the fixture
        // board gives otherwise.
        Klick(dlg.cb_Aussen);
    });
    const QString ordner = PersonalDocumentsFolder + QStringLiteral("Exports/Plotdateien_Platine 1/");
    EXPECT_EQ(vorgeschlagen, ordner);
    // The folder is opened exactly once after a successful export.
    EXPECT_EQ(Geoeffnet, QStringList{ordner});
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
    const PlotFall faelle[] = {
        {"Bohren mit 0.8 mm.PLT", false, "PA420,400; PD; PA420,400; PU; PA1220,800; PD; PA1220,800; PU;"},
        {"Bohren mit 1 mm.PLT", false, "PA820,400; PD; PA820,400; PU;"},
        {"Fräsen mit 0.5 mm.PLT", false, "PA220,200; PD; PA1020,200; PU;"},
        {"Fräsen mit 1 mm.PLT", false, "PA420,1200; PD; PA1220,1200; PA1220,1600; PA420,1600; PA420,1200; PU;"},
        {"Trennstellen.PLT", false,
         "PA2380,320; PD; PA2380,440; PA2420,440; PA2420,320; PA2380,320; PU;"
         " PA1980,320; PD; PA1980,440; PA2020,440; PA2020,320; PA1980,320; PU;"},
        {"Aussenrechteck mit 2 mm.PLT", false, "PA-60,-120; PD; PA3220,-120; PA3220,1960; PA-60,1960; PA-60,-120; PU;"},
    };
    QStringList namen;
    for (const PlotFall& f : faelle) {
        SCOPED_TRACE(f.Datei);
        namen << QString::fromUtf8(f.Datei);
        const QByteArray bytes = Lies(ordner + QString::fromUtf8(f.Datei));
        // Each file must equal the fixed header, the case's commands and the move home, laid out
        // by HpglZeilen; it is then parsed back to show it reads without error and holds strokes.
        EXPECT_EQ(bytes.toStdString(), HpglZeilen(QStringLiteral("IN; SP1; PT0; PU; ") + f.Befehle + " PA0,0;").toStdString());
        const THpglPlot plot = LeseHpgl(bytes);
        EXPECT_TRUE(plot.Fehler.isEmpty()) << plot.Fehler.toStdString();
        EXPECT_FALSE(plot.Striche.isEmpty());
    }
    namen.sort();
    // The folder holds exactly the expected files and no others.
    EXPECT_EQ(Dateien(ordner), namen);
    // The user's board is not touched by the export.
    EXPECT_EQ(Form->Platine->BauteilListe.size(), 8u);
    EXPECT_EQ(Form->Platine->Bildschirmansicht.pa_LoetSeite, false);
}

TEST_F(ExportTest, CommonOriginMarksEveryFileAndLayer2SelectsPen2)
{
    LegeFraesbrett(*Form->Platine);
    HpglExport([](TExportFraesenDlg& dlg) {
        Klick(dlg.cb_Aussen);
        // With the common origin mark on, every file starts with the mark stroke; Layer2 turns SP1
        // into SP2, and after Gravieren is clicked no separation-cut file is written.
        Klick(dlg.cb_Ursprung);
        Klick(dlg.cb_Layer2);
        Klick(dlg.cb_Gravieren);
    });
    const QString ordner = PersonalDocumentsFolder + QStringLiteral("Exports/Plotdateien_Platine 1/");
    // u is the plotter x of the board point (100, 100): (100 - 50) * 0.4.
    EXPECT_EQ(Lies(ordner + "Bohren mit 1 mm.PLT"),
              HpglZeilen("IN; SP2; PT0; PU; PA-20,-20; PD; PU; PA820,400; PD; PA820,400; PU; PA0,0;"));
    EXPECT_EQ(Lies(ordner + "Aussenrechteck mit 2 mm.PLT"),
              HpglZeilen("IN; SP2; PT0; PU; PA-20,-20; PD; PU; PA-60,-120; PD; PA3220,-120; PA3220,1960; "
                         "PA-60,1960; PA-60,-120; PU; PA0,0;"));
    EXPECT_FALSE(QFile::exists(ordner + "Trennstellen.PLT"));
    EXPECT_EQ(HPGLOrigin, (TPoint{-50, -200}));
}

TEST_F(ExportTest, CancelWritesNothing)
{
    LegeFraesbrett(*Form->Platine);
    // Cancelled: neither the folder is made nor anything opened.
    HpglExport([](TExportFraesenDlg&) {}, false);
    EXPECT_FALSE(QFileInfo::exists(PersonalDocumentsFolder + QStringLiteral("Exports/Plotdateien_Platine 1")));
    EXPECT_TRUE(Geoeffnet.isEmpty());
}

TEST_F(ExportTest, ExistingFolderIsWrittenOnlyAfterYes)
{
    LegeFraesbrett(*Form->Platine);
    const QString ordner = PersonalDocumentsFolder + QStringLiteral("Exports/Plotdateien_Platine 1/");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // Answering No to the overwrite question leaves the existing folder empty; the later Yes
    // writes the fixture's five files, not six, since the outer rectangle is not clicked here.
    Antwort = IDNO;
    HpglExport([](TExportFraesenDlg&) {});
    ASSERT_EQ(Boxen.size(), 1);
    // The question names the folder between two blank lines made of carriage returns.
    EXPECT_EQ(Boxen[0], "HPGL|Das Zielverzeichnis existiert schon. Darin enthaltene Dateien werden überschrieben.\r\r" +
                            ordner + "\r\rMöchten Sie das Projekt trotzdem exportieren?");
    EXPECT_TRUE(Dateien(ordner).isEmpty());
    Antwort = IDYES;
    HpglExport([](TExportFraesenDlg&) {});
    EXPECT_EQ(Dateien(ordner).size(), 5);
}

TEST_F(ExportTest, FolderNameFromTheBoardStaysOnePathComponent)
{
    // Each board name must yield one folder directly inside the project's folder; separators in
    // the name must not make subfolders or climb out.
    const struct {
        const char* Board;
        const char* Ordner;
    } faelle[] = {
        {"Platine 1", "Plotdateien_Platine 1"},  // case kept
        {"a\\b", "Plotdateien_a_b"},
        {"../../x", "Plotdateien__.._x"},
    };
    // With a project file set, the output folder is proposed beside the project rather than under
    // the documents folder.
    const QString projekt = Home.File(QStringLiteral("T/Amp.PW4"));
    ASSERT_TRUE(QDir().mkpath(Home.File("T")));
    ProjectFileName = projekt;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Board);
        // Cleared first so that laying out the fixture board again does not double its objects.
        Form->Platine->BauteilListe.clear();
        LegeFraesbrett(*Form->Platine);
        Form->Platine->BeschreibungW = QString::fromUtf8(f.Board);
        QString pfad;
        HpglExport([&pfad](TExportFraesenDlg& dlg) { pfad = dlg.OutputPath->text(); });
        const QString erwartet = Home.File(QStringLiteral("T/")) + QString::fromUtf8(f.Ordner) + "/";
        EXPECT_EQ(pfad.toStdString(), erwartet.toStdString());
        EXPECT_EQ(Dateien(erwartet).size(), 5);
    }
    // Three distinct folders in T and nothing at Home/x show that no name left the project folder.
    EXPECT_EQ(QDir(Home.File("T")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(Home.File("x")));
}

TEST_F(ExportTest, FolderThatCannotBeMadeIsReported)
{
    LegeFraesbrett(*Form->Platine);
    // A plain file named "plain" makes the folder "plain/sub/" impossible to create.
    QFile datei(Home.File("plain"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    for (const uint8_t sprache : {0, 1, 2}) {
        // The message follows the program's language index: 0 German, 1 English, 2 French.
        LanguageIndex = sprache;
        Boxen.clear();
        HpglExport([this](TExportFraesenDlg& dlg) { dlg.OutputPath->setText(Home.File("plain/sub/")); });
        const QStringList erwartet[] = {{"Compiler|Zielverzeichnis konnte nicht angelegt werden."},
                                        {"Compiler|Error in creation of destination directory."},
                                        {"Compilateur|Erreur dans la création du dossier de destination."}};
        EXPECT_EQ(Boxen, erwartet[sprache]);
    }
    EXPECT_TRUE(Geoeffnet.isEmpty());
}

TEST_F(ExportTest, FileThatCannotBeWrittenIsNamedAndNothingOpened)
{
    LegeFraesbrett(*Form->Platine);
    SimulatedWriteFailure = [](const QString&) { return QStringLiteral("Read-only file system"); };
    // Fraesen and Gravieren are clicked, leaving the two drill files; both failures are joined
    // into one box with a carriage return.
    HpglExport([](TExportFraesenDlg& dlg) { Klick(dlg.cb_Fraesen), Klick(dlg.cb_Gravieren); });
    const QString ordner = PersonalDocumentsFolder + QStringLiteral("Exports/Plotdateien_Platine 1/");
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_EQ(Boxen[0], "HPGL|" + FileWriteErrorText(ordner + "Bohren mit 0.8 mm.PLT", "Read-only file system") + "\r" +
                            FileWriteErrorText(ordner + "Bohren mit 1 mm.PLT", "Read-only file system"));
    // No file is left behind and, since the export failed, the folder is not opened.
    EXPECT_TRUE(Dateien(ordner).isEmpty());
    EXPECT_TRUE(Geoeffnet.isEmpty());
}

// ---- Milling marks -----------------------------------------------------------

TEST_F(ExportTest, MillingButtonsMarkTheSelection)
{
    LegeFraesbrett(*Form->Platine);
    TBauteil* l2 = Form->Platine->BauteilListe[5].get();
    // Index 5 of the fixture board is checked by name before it is used.
    ASSERT_EQ(l2->GetName(), "L2");
    Form->Platine->BtMarkieren(l2, true, false);
    auto* fraesen = qobject_cast<QToolButton*>(Form->Controls.value("sb_Fraesen"));
    auto* normal = qobject_cast<QToolButton*>(Form->Controls.value("sb_Normal"));
    QTest::mouseClick(fraesen, Qt::LeftButton);
    EXPECT_TRUE(l2->Fraesen());
    
    QTest::mouseClick(normal, Qt::LeftButton);
    EXPECT_FALSE(l2->Fraesen());
    // Undone, the mark is back.
    Form->Rckgngig1Click();
    EXPECT_TRUE(Form->Platine->BauteilListe[5]->Fraesen());
}

// ---- Pictures ------------------------------------------------------------------

class BildExport : public ExportTest {
protected:
    // A 160 x 100 mm board with a black drill hole near its top-left corner.
    void SetUp() override
    {
        ExportTest::SetUp();
        TPlatine& p = *Form->Platine;
        p.Breite = 16000;
        p.Hoehe = 10000;
        // With no raster offset, board coordinates map onto the picture without a shift.
        p.RasterOffset = {0, 0};
        auto loch = std::make_unique<TBohrung>();
        loch->M = {1000, 1000};
        loch->DM = 5;
        p.BauteilListe.push_back(std::move(loch));
    }
    QString Exportiere(const QString& name)
    {
        // The save dialog returns this name; the helper gives back SpeicherName as it stands after
        // the command.
        SpeicherName = Home.File(name);
        Aktion("Grafikbmpjpg1")->trigger();
        return SpeicherName;
    }
};

TEST_F(BildExport, BitmapAt300DpiMirroredFromTheSolderSide)
{
    QImage bilder[2];
    for (const bool loet : {false, true}) {
        Form->Platine->Bildschirmansicht.pa_LoetSeite = loet;
        const QString name = Exportiere(loet ? "loet.bmp" : "bauteil.bmp");
        const QByteArray bytes = Lies(name);
        ASSERT_EQ(bytes.left(2), "BM");
        // The BMP header holds width at byte 18 and height at byte 22: 160 mm at 300 dpi is 160 /
        // 25.4 * 300 = 1889.8, rounded to 1890, and 100 mm gives 1181.1, rounded to 1181.
        EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 18), 1890);
        EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 22), 1181);
        ASSERT_TRUE(bilder[loet].loadFromData(bytes, "BMP"));
    }
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
    // The export remembers the folder of the picture just written, with a trailing slash.
    EXPECT_EQ(Form->ExportDir, Home.Path() + "/");
    // The hole's centre, 10 mm from the top-left corner (118 px), and its
    // mirror image from below; the picture is the same elsewhere.
    const QImage& oben = bilder[0];
    const QImage& unten = bilder[1];
    // 10 mm at 300 dpi is 118 px; from the solder side the hole's row becomes 1180 - 118, while
    // the pixel at the unmirrored row differs.
    EXPECT_EQ(oben.pixel(118, 118), unten.pixel(118, 1180 - 118));
    EXPECT_NE(oben.pixel(118, 118), oben.pixel(118, 1180 - 118));
    EXPECT_EQ(oben.pixel(118, 1180 - 118), unten.pixel(118, 118));
}

TEST_F(BildExport, TypedExtensionDecidesTheFormat)
{
    const struct {
        const char* Getippt;
        const char* Datei;
        QByteArray Anfang;
    } faelle[] = {
        {"a.bmp", "a.bmp", "BM"},
        {"b.JPG", "b.JPG", "\xFF\xD8"},
        {"c.jpeg", "c.jpeg", "\xFF\xD8"},
        {"d", "d.jpg", "\xFF\xD8"},
        {"e.EMF", "e.EMF", QByteArray("\x01\0\0\0", 4)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Getippt);
        Exportiere(f.Getippt);
        EXPECT_EQ(Lies(Home.File(f.Datei)).left(f.Anfang.size()), f.Anfang);
    }
    TJPEGImage jpg;
    jpg.LoadFromFile(Home.File("d.jpg"));
    EXPECT_EQ(jpg.Width(), 1890);
    EXPECT_EQ(jpg.Height(), 1181);
}

TEST_F(BildExport, MetafileAtTrueSizeMirroredFromTheSolderSide)
{
    for (const bool loet : {false, true}) {
        SCOPED_TRACE(loet);
        Form->Platine->Bildschirmansicht.pa_LoetSeite = loet;
        // Set before each export; it must still be set afterwards, whatever the export does with
        // it meanwhile.
        SmoothFonts = true;
        const QByteArray bytes = Lies(Exportiere(loet ? "loet.emf" : "bauteil.emf"));
        EXPECT_TRUE(SmoothFonts);
        ASSERT_GE(bytes.size(), 108);
        auto feld = [&bytes](int at) { return qFromLittleEndian<int32_t>(bytes.constData() + at); };
        // The EMF header starts with record type 1 and holds the " EMF" signature at byte 40; its
        // frame at bytes 24 to 36 is in hundredths of a millimetre, so 16000 by 10000 is the
        // board's true 160 by 100 mm.
        EXPECT_EQ(feld(0), 1);
        EXPECT_EQ(uint32_t(feld(40)), 0x464D4520u);
        EXPECT_EQ((std::vector<int32_t>{feld(24), feld(28), feld(32), feld(36)}),
                  (std::vector<int32_t>{0, 0, 16000, 10000}));
        // Byte 48 holds the file's total size and byte 52 its record count, checked against the
        // walk below.
        EXPECT_EQ(feld(48), bytes.size());
        // The hole: a filled outline about (1000, 1000), from below about
        // (1000, 9000); the records are checked record by record.
        bool loch = false;
        int records = 0;
        for (qsizetype at = 0; at < bytes.size(); ++records) {
            const int32_t typ = feld(int(at)), groesse = feld(int(at) + 4);
            // Every record must be at least 8 bytes, a multiple of 4, and end inside the file, or
            // the walk would run off the data.
            ASSERT_TRUE(groesse >= 8 && groesse % 4 == 0 && at + groesse <= bytes.size());
            if (typ == 8) {  // a filled poly-polygon
                const int32_t l = feld(int(at) + 8), t = feld(int(at) + 12), r = feld(int(at) + 16), b = feld(int(at) + 20);
                // From the solder side the hole's y is mirrored: 10000 - 1000 = 9000.
                const int32_t mitteY = loet ? 9000 : 1000;
                loch = loch || (std::abs((l + r) / 2 - 1000) <= 10 && std::abs((t + b) / 2 - mitteY) <= 10 &&
                                std::abs(r - l - 500) <= 20);
            }
            at += groesse;
        }
        EXPECT_EQ(records, feld(52));
        EXPECT_TRUE(loch);
    }
}

TEST_F(BildExport, FailedSaveIsReportedAndSmoothFontsComesBack)
{
    SmoothFonts = true;
    // Every write fails with the same reason, so each of the three formats must report one box
    // under the program title, leave no file and restore SmoothFonts.
    SimulatedWriteFailure = [](const QString&) { return QStringLiteral("Disk full"); };
    for (const char* name : {"x.emf", "x.bmp", "x.jpg"}) {
        Boxen.clear();
        Exportiere(name);
        EXPECT_EQ(Boxen, QStringList{TApplication::Title() + "|" + FileWriteErrorText(Home.File(name), "Disk full")});
        EXPECT_TRUE(SmoothFonts);
        EXPECT_FALSE(QFile::exists(Home.File(name)));
    }
}

TEST_F(BildExport, PictureTooLargeForMemoryIsReported)
{
    // At 300 dpi the 5000 mm sides come to about 59055 pixels each, and the failure must be
    // reported naming the file, with no file written.
    Form->Platine->Breite = 500000;
    Form->Platine->Hoehe = 500000;
    Exportiere("riesig.bmp");
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_TRUE(Boxen[0].contains(Home.File("riesig.bmp"))) << Boxen[0].toStdString();
    EXPECT_FALSE(QFile::exists(Home.File("riesig.bmp")));
}

TEST_F(BildExport, CancelledDialogWritesNothing)
{
    // With no name from the save dialog, the command writes no picture and shows no message.
    SpeicherName.clear();
    Aktion("Grafikbmpjpg1")->trigger();
    EXPECT_TRUE(QDir(Home.Path()).entryList({"*.jpg", "*.bmp", "*.emf"}, QDir::Files).isEmpty());
    EXPECT_TRUE(Boxen.isEmpty());
}

} // namespace
