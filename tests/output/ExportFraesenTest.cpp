/*
 * Tests for the HPGL export dialog for drilling and milling, run against the board that
 * LegeFraesbrett places in the dialog's preview. Each test gets the fixture's dialog from SetUp
 * and mostly shows it with Zeige, then reads back the plot jobs (Jobs), their tree (Baum) and the
 * preview's objects. Some tests instead write one job to a plot file and parse its strokes with
 * LeseHpgl. Tool widths are edited through the fixture's own TDefault_Dlg, which Default_Dlg
 * points at, and the dialog is answered from a zero-delay timer. Globals, seams, the language and
 * the C locale are reset before and after every test.
 */
#include "output/Dlg_ExportFraesen.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Myspin.h"
#include "foundation/Plotfile.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Kreis.h"
#include "output/ExportTestSupport.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"

#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A comparable picture of one plot job: its description, its objects' names in job order, the tool
// width and the second-layer flag.
struct JobBild {
    QString Name;
    QStringList Objekte;
    Extended Breite;
    bool Layer2;
    // A hole's width is its diameter (a double) times 100.
    bool operator==(const JobBild& o) const
    {
        return Name == o.Name && Objekte == o.Objekte && std::abs(Breite - o.Breite) < 1e-9L && Layer2 == o.Layer2;
    }
};

// GoogleTest finds this overload by argument lookup and uses it to print JobBild values in failure
// messages.
void PrintTo(const JobBild& j, std::ostream* os)
{
    *os << j.Name.toStdString() << " [" << j.Objekte.join(',').toStdString() << "] " << double(j.Breite)
        << (j.Layer2 ? " layer2" : "");
}

class ExportFraesenTest : public ::testing::Test {
protected:
    // The C locale makes numbers print with a point, giving names such as "Bohren mit 0.8 mm";
    // Default_Dlg is pointed at Eigenschaften before the export dialog exists, so the width edits
    // in Werkzeug open that member.
    void SetUp() override
    {
        resetGlobals();
        resetSeams();
        InitTranslator();
        LanguageIndex = 0;
        QLocale::setDefault(QLocale::c());
        Default_Dlg = &Eigenschaften;
        Dlg = std::make_unique<TExportFraesenDlg>();
        LegeFraesbrett(*Dlg->Vorschau);
    }
    void TearDown() override
    {
        // The dialog goes first, while Default_Dlg still points at the live Eigenschaften; the
        // locale is set back to C because JobNamen sets a German default.
        Dlg.reset();
        Default_Dlg = nullptr;
        QLocale::setDefault(QLocale::c());
        LanguageIndex = 0;
        resetSeams();
        resetGlobals();
    }

    // Tests that need an option in the jobs built when the dialog shows set it before calling
    // this.
    void Zeige()
    {
        Dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dlg.get()));
    }

    std::vector<JobBild> Jobs() const
    {
        std::vector<JobBild> jobs;
        for (const auto& job : Dlg->PlotJobs) {
            JobBild j{job->Beschreibung, {}, job->Werkzeugbreite, job->Layer2};
            for (TBauteil* b : job->Items)
                j.Objekte << b->GetName();
            jobs.push_back(j);
        }
        return jobs;
    }

    // Each top-level job as "job: child,child", so the tree's order and grouping can be compared
    // with the jobs.
    QStringList Baum() const
    {
        QStringList zeilen;
        for (int i = 0; i < Dlg->JobTree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* job = Dlg->JobTree->topLevelItem(i);
            QStringList kinder;
            for (int k = 0; k < job->childCount(); ++k)
                kinder << job->child(k)->text(0);
            zeilen << job->text(0) + ": " + kinder.join(u',');
        }
        return zeilen;
    }

    // The click lands 6 pixels in from the left, on a check box's indicator rather than its label.
    void Klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }

    // Searches exactly and recursively, so both job nodes and object nodes are found; the first
    // match, or null.
    QTreeWidgetItem* Knoten(const QString& text) const
    {
        const auto gefunden = Dlg->JobTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return gefunden.isEmpty() ? nullptr : gefunden.front();
    }

    // The tool-width dialog on a node, answered with a typed text (or none).
    void Werkzeug(const QString& knoten, const std::optional<QString>& text, bool ok = true)
    {
        // Selecting the node and running PopupMenuPopup sets the Modify action's enabling; the
        // assertion stops the test before the timer is armed if that action is off.
        QTreeWidgetItem* node = Knoten(knoten);
        ASSERT_TRUE(node) << knoten.toStdString();
        Dlg->JobTree->setCurrentItem(node);
        Dlg->PopupMenuPopup();
        ASSERT_TRUE(Dlg->Breitendern1->isEnabled());
        // The zero-delay timer fires only once an event loop runs, here inside the property dialog
        // that the trigger below opens; it records the caption and the shown text, types the text
        // when one is given, then presses OK or Cancel.
        QTimer::singleShot(0, &Eigenschaften, [this, text, ok] {
            Caption = Eigenschaften.windowTitle();
            // The tool width is expected in the first property row, edited through a
            // TEditPropEditor.
            TProp* zeile = Eigenschaften.PropScrollBox->PropList[0];
            auto* edit = qobject_cast<TEditPropEditor*>(zeile->Editor.data())->Edit;
            Gezeigt = edit->text();
            if (text) {
                edit->selectAll();
                QTest::keyClicks(edit, *text);
            }
            QTest::mouseClick(ok ? Eigenschaften.OKBtn : Eigenschaften.CancelBtn, Qt::LeftButton);
        });
        Dlg->Breitendern1->trigger();
    }

    // Declared before Dlg, so it is destroyed after the dialog, as members are destroyed in
    // reverse order.
    TDefault_Dlg Eigenschaften;
    std::unique_ptr<TExportFraesenDlg> Dlg;
    // Both are filled by the timer callback in Werkzeug.
    QString Caption;
    QString Gezeigt;
};

TEST_F(ExportFraesenTest, SortsTheBoardIntoJobsByTool)
{
    Zeige();
    // Holes go by diameter and milled objects by width, widths being millimetres times 100 and
    // smallest first within each kind; the line L2 is in no job.
    const std::vector<JobBild> erwartet = {
        {"Bohren mit 0.8 mm", {"B1", "B3"}, 80, false},
        {"Bohren mit 1 mm", {"B2"}, 100, false},
        {"Fräsen mit 0.5 mm", {"L1"}, 50, false},
        {"Fräsen mit 1 mm", {"R1"}, 100, false},
        // Cuts of two widths share one job (one file), narrowest first.
        {"Trennstellen", {"T2", "T1"}, -1, false},
    };
    EXPECT_EQ(Jobs(), erwartet);
    EXPECT_EQ(Baum(), QStringList({"Bohren mit 0.8 mm: B1,B3", "Bohren mit 1 mm: B2", "Fräsen mit 0.5 mm: L1",
                                   "Fräsen mit 1 mm: R1", "Trennstellen: T2,T1"}));
    EXPECT_TRUE(Dlg->OKBtn->isEnabled());
    for (QCheckBox* box : {Dlg->cb_Bohren, Dlg->cb_Fraesen, Dlg->cb_Gravieren, Dlg->cb_BohrungenFraesen})
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    // The diameter spin is only enabled while holes are milled.
    EXPECT_FALSE(Dlg->seDiameter->isEnabled());
    // The preview shows what is machined, from the solder side: the line
    // that is not milled is left out.
    QStringList gezeigt;
    for (const auto& b : Dlg->Vorschau->BauteilListe)
        gezeigt << b->GetName();
    // The preview follows job order (B3 before B2), not board order, and leaves L2 out.
    EXPECT_EQ(gezeigt, QStringList({"B1", "B3", "B2", "L1", "R1", "T2", "T1"}));
    EXPECT_TRUE(Dlg->Vorschau->Bildschirmansicht.pa_LoetSeite);
    // Tree node and object are linked both ways: BauteilOf maps the node to the object and the
    // object's Node points back.
    EXPECT_EQ(TExportFraesenDlg::BauteilOf(Knoten("B3")), Dlg->PlotJobs[0]->Items[1]);
    EXPECT_EQ(Dlg->PlotJobs[0]->Items[1]->Node, Knoten("B3"));
}

TEST_F(ExportFraesenTest, ClosingGivesThePreviewItsObjectsBack)
{
    Zeige();
    Dlg->reject();
    QStringList namen;
    for (const auto& b : Dlg->Vorschau->BauteilListe)
        namen << b->GetName();
    // Closing restores the board's own order, L2 included.
    EXPECT_EQ(namen, QStringList({"B1", "B2", "B3", "L1", "R1", "L2", "T1", "T2"}));
    // Shown again, the same jobs come back.
    Zeige();
    EXPECT_EQ(Dlg->PlotJobs.size(), 5u);
}

struct NamenFall {
    uint8_t Sprache;
    QStringList Jobs;        // drilling, milling, cuts and contour
    QString FraesBohrungen;  // all holes milled with the smallest hole's diameter
};

class JobNamen : public ExportFraesenTest, public ::testing::WithParamInterface<NamenFall> {};

TEST_P(JobNamen, FollowTheLanguageAndTheDecimalSeparator)
{
    // A German locale turns the decimal point into a comma in every language's names; the contour
    // box is checked before showing, so its 2 mm job comes last.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LanguageIndex = GetParam().Sprache;
    Dlg->cb_Aussen->setChecked(true);
    Zeige();
    QStringList namen;
    for (const auto& job : Dlg->PlotJobs)
        namen << job->Beschreibung;
    EXPECT_EQ(namen, GetParam().Jobs);
    // Milling the holes puts all three into the first job, whose name gives the smallest diameter
    // with two decimals.
    Klick(Dlg->cb_BohrungenFraesen);
    ASSERT_FALSE(Dlg->PlotJobs.empty());
    EXPECT_EQ(Dlg->PlotJobs[0]->Beschreibung, GetParam().FraesBohrungen);
    EXPECT_EQ(Dlg->PlotJobs[0]->Items.size(), 3u);
    EXPECT_EQ(double(Dlg->PlotJobs[0]->Werkzeugbreite), 100.0);
}

INSTANTIATE_TEST_SUITE_P(
    Sprachen, JobNamen,
    ::testing::Values(
        NamenFall{0,
                  {"Bohren mit 0,8 mm", "Bohren mit 1 mm", "Fräsen mit 0,5 mm", "Fräsen mit 1 mm", "Trennstellen",
                   "Aussenrechteck mit 2 mm"},
                  "Bohrungen fräsen mit 0,80 mm"},
        NamenFall{1,
                  {"Drilling 0,8 mm", "Drilling 1 mm", "Milling 0,5 mm", "Milling 1 mm", "Spitters",
                   "Contour rectangle 2 mm"},
                  "Mill drillings with 0,80 mm"},
        NamenFall{2,
                  {"Perçage 0,8 mm", "Perçage 1 mm", "Fraisage 0,5 mm", "Fraisage 1 mm", "Spitters",
                   "Contour rectangle 2 mm"},
                  "Fraiser perçages avec  0,80 mm"}));

TEST_F(ExportFraesenTest, OptionsChangeTheJobs)
{
    Zeige();
    // Without drilling the first job is the 0.5 mm milling one and milling holes can no longer be
    // chosen.
    Klick(Dlg->cb_Bohren);
    EXPECT_EQ(Jobs().front().Name, "Fräsen mit 0.5 mm");
    EXPECT_FALSE(Dlg->cb_BohrungenFraesen->isEnabled());
    Klick(Dlg->cb_Bohren);

    // The second layer applies to every job but the cuts.
    Klick(Dlg->cb_Layer2);
    for (const JobBild& j : Jobs())
        EXPECT_EQ(j.Layer2, j.Name != "Trennstellen") << j.Name.toStdString();

    Klick(Dlg->cb_Aussen);
    const JobBild aussen = Jobs().back();
    // The contour takes the second layer too, as that box is still on, with a 2 mm (200) tool.
    EXPECT_EQ(aussen, (JobBild{"Aussenrechteck mit 2 mm", {"Aussenrechteck"}, 200, true}));
    // The contour is machined, not shown.
    EXPECT_EQ(Dlg->Vorschau->BauteilListe.size(), 7u);

    Klick(Dlg->cb_Gravieren);
    Klick(Dlg->cb_Fraesen);
    // With engraving and milling off, only the two drill jobs and the contour remain.
    EXPECT_EQ(Jobs().size(), 3u);
    Klick(Dlg->cb_Aussen);
    Klick(Dlg->cb_Bohren);
    EXPECT_TRUE(Jobs().empty());
    EXPECT_TRUE(Baum().isEmpty());
    EXPECT_FALSE(Dlg->OKBtn->isEnabled());
    // The kinds the board has stay switchable.
    EXPECT_TRUE(Dlg->cb_Bohren->isEnabled());
    EXPECT_TRUE(Dlg->cb_Gravieren->isEnabled());
}

TEST_F(ExportFraesenTest, MillingHolesLimitsTheToolToTheSmallestHole)
{
    Zeige();
    Klick(Dlg->cb_BohrungenFraesen);
    EXPECT_TRUE(Dlg->seDiameter->isEnabled());
    // The spin starts at the smallest hole's diameter, 0.8, and the globals MillHoles and
    // MillDiameter follow it.
    EXPECT_FLOAT_EQ(Dlg->seDiameter->Value(), 0.8f);
    EXPECT_TRUE(MillHoles);
    EXPECT_NEAR(double(MillDiameter), 0.8, 1e-6);  // the spin edit holds a float
    Dlg->seDiameter->setText(QStringLiteral("0.5"));
    // A smaller tool renames the job with two decimals.
    EXPECT_EQ(Jobs().front().Name, "Bohrungen fräsen mit 0.50 mm");
    // The tool centre runs on a circle of radius (0.8 - 0.5) / 2 mm about
    // B1, whose centre is (420, 400) in plotter units.
    HPGLOrigin = {-50, -200};
    QTemporaryDir dir;
    {
        TPlotFile datei;
        datei.Filename = dir.filePath("a.plt");
        // A job of B1 alone, so every stroke belongs to its circle.
        TPlotjob job;
        job.Items = {Dlg->PlotJobs[0]->Items[0]};
        job.plot(datei);
    }
    QFile f(dir.filePath("a.plt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const THpglPlot plot = LeseHpgl(f.readAll());
    ASSERT_TRUE(plot.Fehler.isEmpty()) << plot.Fehler.toStdString();
    ASSERT_GE(plot.Striche.size(), 8);
    // Radius (0.8 - 0.5) / 2 = 0.15 mm, at 40 units per mm, is 6 units; every stroke must end
    // within 1.5 units of that circle.
    for (const THpglStrich& s : plot.Striche) {
        const QPoint d = s.Bis - QPoint(420, 400);
        EXPECT_NEAR(std::hypot(d.x(), d.y()), 6.0, 1.5);  // 0.15 mm = 6 units
    }
    // Without holes the limit is 10 mm.
    Klick(Dlg->cb_Bohren);
    // With drilling off, the spin's upper limit is no longer the smallest hole, so 9.5 stays.
    EXPECT_FALSE(Dlg->cb_BohrungenFraesen->isEnabled());
    Dlg->seDiameter->setText(QStringLiteral("9.5"));
    EXPECT_FLOAT_EQ(Dlg->seDiameter->Value(), 9.5f);
}

TEST_F(ExportFraesenTest, ToolWidthOfAJobRegroupsItsHoles)
{
    Zeige();
    // The width dialog shows 0.8 and is titled "Werkzeug"; at 1 mm, B1 and B3 join B2's job in the
    // order B1, B2, B3.
    Werkzeug("Bohren mit 0.8 mm", QStringLiteral("1"));
    EXPECT_EQ(Caption, "Werkzeug");
    EXPECT_EQ(Gezeigt, "0.8");
    EXPECT_EQ(Jobs().front(), (JobBild{"Bohren mit 1 mm", {"B1", "B2", "B3"}, 100, false}));

    // One object: the line joins the rectangle in the 1 mm job (rectangles
    // are collected before lines).
    Werkzeug("L1", QStringLiteral("1,0"));
    // "1,0" is read as 1 mm even under the C locale.
    EXPECT_EQ(Jobs()[1], (JobBild{"Fräsen mit 1 mm", {"R1", "L1"}, 100, false}));
}

TEST_F(ExportFraesenTest, ToolWidthKeptWhenNotEditedOrNoNumber)
{
    // Holes are milled from the start, so the first job is the milled-holes one.
    Dlg->cb_BohrungenFraesen->setChecked(true);
    Zeige();
    const std::vector<JobBild> vorher = Jobs();
    // Shown rounded to 4 digits; an OK without an edit writes nothing back.
    Werkzeug(vorher[0].Name, std::nullopt);
    // Its width shows as "1" here.
    EXPECT_EQ(Gezeigt, "1");
    // A text that is no number and a cancelled dialog both leave the jobs as they were.
    Werkzeug("Fräsen mit 0.5 mm", QStringLiteral("abc"));
    Werkzeug("Fräsen mit 1 mm", QStringLiteral("3"), false);
    EXPECT_EQ(Jobs(), vorher);
    const auto* b1 = dynamic_cast<TBohrung*>(Dlg->PlotJobs[0]->Items[0]);
    // Editing job widths does not change a hole's own diameter.
    EXPECT_DOUBLE_EQ(b1->DM, 0.8);
}

TEST_F(ExportFraesenTest, ContourWidthSurvivesRebuildsAndMillsAllFourEdges)
{
    Dlg->cb_Aussen->setChecked(true);
    Zeige();
    // The 3 mm contour width set here survives the rebuild that the second-layer box causes.
    Werkzeug("Aussenrechteck mit 2 mm", QStringLiteral("3"));
    Klick(Dlg->cb_Layer2);
    EXPECT_EQ(Jobs().back(), (JobBild{"Aussenrechteck mit 3 mm", {"Aussenrechteck"}, 300, true}));

    HPGLOrigin = {0, 0};
    QTemporaryDir dir;
    {
        TPlotFile datei;
        datei.Filename = dir.filePath("k.plt");
        Dlg->PlotJobs.back()->plot(datei);
    }
    QFile f(dir.filePath("k.plt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const THpglPlot plot = LeseHpgl(f.readAll());
    ASSERT_TRUE(plot.Fehler.isEmpty()) << plot.Fehler.toStdString();
    // b = 1.5 mm = 60 units outside the 80 x 50 mm board (3200 x 2000 units).
    const QList<THpglStrich> kanten = {
        {{-60, -60}, {3260, -60}}, {{3260, -60}, {3260, 2060}}, {{3260, 2060}, {-60, 2060}}, {{-60, 2060}, {-60, -60}}};
    // Four strokes around the board, starting at its origin corner, each 60 units outside it: -60
    // and 3200 + 60 = 3260 across, 2000 + 60 = 2060 up.
    EXPECT_EQ(plot.Striche, kanten);
}

struct PopupFall {
    const char* Knoten;
    bool Aktiv;
};

TEST_F(ExportFraesenTest, ModifyIsOfferedForToolsWithAWidth)
{
    Zeige();
    // Width editing is offered for drill and milling jobs and their objects, but not for the cuts
    // or a single cut.
    const PopupFall faelle[] = {{"Bohren mit 0.8 mm", true}, {"B2", true}, {"L1", true},
                                {"Trennstellen", false},     {"T1", false}};
    for (const PopupFall& f : faelle) {
        Dlg->JobTree->setCurrentItem(Knoten(f.Knoten));
        Dlg->PopupMenuPopup();
        EXPECT_EQ(Dlg->Breitendern1->isEnabled(), f.Aktiv) << f.Knoten;
    }
    Dlg->JobTree->setCurrentItem(nullptr);
    Dlg->PopupMenuPopup();
    // With no node selected the action is off.
    EXPECT_FALSE(Dlg->Breitendern1->isEnabled());
}

TEST_F(ExportFraesenTest, SelectingANodeSelectsItsObjectsOnThePreview)
{
    Zeige();
    // A job node selects all its objects on the preview; an object node selects only that object.
    Dlg->JobTree->setCurrentItem(Knoten("Bohren mit 0.8 mm"));
    QStringList markiert;
    for (TBauteil* b : Dlg->Vorschau->SelectedObjects)
        markiert << b->GetName();
    EXPECT_EQ(markiert, QStringList({"B1", "B3"}));
    Dlg->JobTree->setCurrentItem(Knoten("T1"));
    ASSERT_EQ(Dlg->Vorschau->SelectedObjects.size(), 1u);
    EXPECT_EQ(Dlg->Vorschau->SelectedObjects[0]->GetName(), "T1");
}

TEST_F(ExportFraesenTest, EditedLabelsRenameObjectsNotJobs)
{
    Zeige();
    // Renaming an object's node renames the object.
    Knoten("L1")->setText(0, QStringLiteral("Schlitz"));
    EXPECT_EQ(Dlg->PlotJobs[2]->Items[0]->fName, "Schlitz");
    // Renaming a job node is undone: the job keeps its description and the node its text.
    Knoten("Trennstellen")->setText(0, QStringLiteral("../x"));
    EXPECT_EQ(Dlg->PlotJobs[4]->Beschreibung, "Trennstellen");
    EXPECT_TRUE(Knoten("Trennstellen"));
    EXPECT_FALSE(Knoten("../x"));
}

TEST_F(ExportFraesenTest, TextsInEveryLanguage)
{
    const struct {
        uint8_t Sprache;
        const char* Titel;
        const char* Ok;
        const char* Label;
        const char* Aendern;
    } faelle[] = {
        {0, "HPGL-Bearbeitungsdateien exportieren...", "&Exportieren", "Ausgabeverzeichnis für Plotdateien:", "Ä&ndern..."},
        {1, "HPGL machine file export", "&OK", "Output directory for HPGL machine files:", "&Modify..."},
        {2, "Export fichiers machine HPGL", "&OK", "Répertoire sortie pour fichiers machine HPGL:", "&Modifier..."},
    };
    for (const auto& f : faelle) {
        LanguageIndex = f.Sprache;
        TExportFraesenDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(f.Titel));
        EXPECT_EQ(dlg.OKBtn->text(), QString::fromUtf8(f.Ok));
        EXPECT_EQ(dlg.Label1->text(), QString::fromUtf8(f.Label));
        EXPECT_EQ(dlg.Breitendern1->text(), QString::fromUtf8(f.Aendern));
    }
}

// Every caption shows whole, in every language.
TEST_F(ExportFraesenTest, CaptionsFitTheirControls)
{
    // Each language gets a fresh dialog shown on screen, since widths and size hints are only
    // settled once it is laid out.
    for (uint8_t sprache : {0, 1, 2}) {
        LanguageIndex = sprache;
        TExportFraesenDlg dlg;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QList<QWidget*> beschriftet;
        for (QLabel* l : dlg.findChildren<QLabel*>())
            beschriftet << l;
        for (QAbstractButton* b : dlg.findChildren<QCheckBox*>())
            beschriftet << b;
        for (QAbstractButton* b : dlg.findChildren<QPushButton*>())
            beschriftet << b;
        for (QWidget* w : beschriftet) {
            if (!w->isVisible())
                continue;
            SCOPED_TRACE(w->objectName().toStdString() + " language " + std::to_string(sprache));
            // A visible label, check box or push button must be at least as wide as its size hint,
            // so no caption is cut off.
            EXPECT_GE(w->width(), w->sizeHint().width());
        }
    }
}

TEST_F(ExportFraesenTest, FolderButtonAppendsTheProposal)
{
    Dlg->OrdnerVorschlag = QStringLiteral("Plotdateien_Platine 1");
    QString gefragt;
    // The seam stands in for the folder dialog and records the start folder it gets, which is the
    // path already typed.
    seams().BrowseFolder = [&gefragt](const QString&, const QString& start) {
        gefragt = start;
        return QStringLiteral("/tmp/Boards");
    };
    Dlg->OutputPath->setText(QStringLiteral("/tmp/Alt/"));
    QTest::mouseClick(Dlg->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(gefragt, "/tmp/Alt/");
    // The proposal is added under the chosen folder, with a closing slash.
    EXPECT_EQ(Dlg->OutputPath->text(), "/tmp/Boards/Plotdateien_Platine 1/");
    seams().BrowseFolder = [](const QString&, const QString&) { return QString(); };
    // An empty answer, as from a cancelled folder dialog, keeps the path.
    QTest::mouseClick(Dlg->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(Dlg->OutputPath->text(), "/tmp/Boards/Plotdateien_Platine 1/");
}

} // namespace
