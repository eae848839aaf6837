// The main window's commands on the current board as a whole and on the
// style of the selection, driven through their real menu items and buttons:
// board properties, object properties, turning the board, the undo depth,
// filling, fill bitmaps, contours and the extra-field names.
#include "app/MainWindowSupport.h"

#include "board/Board.h"
#include "foundation/DLG_Extrafelder.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "objects/PropDialogRun.h"
#include "platform/Bitmap.h"
#include "platform/IniFile.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <functional>

namespace {

// Each test starts one main window, then the translator and the length units; Lauf runs the
// dialogs the commands open, filling rows through its armed callback and reporting Caption, Shown
// and Rows.
class PlatineEigenschaftenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Form = Starte();
        InitTranslator();
        InitLengthUnits();
    }
    void TearDown() override
    {
        Form.reset();
        MainWindowTest::TearDown();
    }

    TPlatine& P() { return *Form->Platine; }
    // Commands are found by object name in the window's Controls; qobject_cast gives null when the
    // control is not a QAction, which the rotation test asserts against.
    QAction* Aktion(const char* name) { return qobject_cast<QAction*>(Form->Controls.value(QLatin1String(name))); }
    QToolButton* Knopf(const char* name)
    {
        return qobject_cast<QToolButton*>(Form->Controls.value(QLatin1String(name)));
    }
    QByteArray Block()
    {
        // Serialises the board into memory so that two states can be compared byte for byte; the
        // undo checks rest on this snapshot.
        TMemoryStream s(StreamKind::File);
        TWriter w(s);
        P().WriteToStream(w, false);
        return s.Bytes();
    }
    // A closed shape on the board, selected.
    TDraht* Rechteck()
    {
        // A btRect wire whose four corners span 1000 to 3000 by 1000 to 2000.
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btRect;
        d->PunktListe.Add({1000, 1000});
        d->PunktListe.Add({3000, 1000});
        d->PunktListe.Add({3000, 2000});
        d->PunktListe.Add({1000, 2000});
        // Pads the connection list with {-1, -1} entries until it holds as many as AnschlussCount
        // asks for.
        while (d->AnschlussListe.Count() < d->AnschlussCount())
            d->AnschlussListe.Add({-1, -1});
        d->SetParent(&P());
        d->setBMusage(&P().BitmapUsage);
        // Left unmarked here so that BtMarkieren on the board does the selecting.
        d->SetMarkiert(false);
        TDraht* roh = d.get();
        // The board's list takes ownership; the raw pointer stays usable only while the list keeps
        // the object.
        P().BauteilListe.push_back(std::move(d));
        P().BtMarkieren(roh, true, false);
        return roh;
    }
    void Tippe(TProp* zeile, const QString& text) { TippeInZeile(zeile, text); }

    std::unique_ptr<TForm1> Form;
    TPropDialogRun Lauf;
};

} // namespace

// ---- Board properties -------------------------------------------------------------

// Each row typed in the board dialog opened from the menu changes the board
// as given, makes it a user board, and is one undo step.
TEST_F(PlatineEigenschaftenTest, BoardDialogChangesTheBoardInOneUndoStep)
{
    // One row to type into: its name, which of several rows of that name, the text, and the check
    // of the board afterwards.
    struct Fall {
        const char* Zeile;
        int Nr;  // the n-th row of that name
        const char* Text;
        std::function<void(TPlatine&)> Pruefe;
    };
    // Values are in hundredths of a millimetre, as 55,5 giving 5550 shows: 0,3 would be 30 and is
    // raised to 50, 2000 would be 200000 and is held at 100000, and an inch grid of 0,1 is stored
    // as 2,54 mm.
    const Fall faelle[] = {
        {"Breite", 0, "0,3", [](TPlatine& p) { EXPECT_EQ(p.Breite, 50); }},
        {"Breite", 0, "2000", [](TPlatine& p) { EXPECT_EQ(p.Breite, 100000); }},
        {"Höhe", 0, "55,5", [](TPlatine& p) {
             EXPECT_EQ(p.Hoehe, 5550);
             EXPECT_EQ(p.aBoard->Hoehe, 5550);
         }},
        {"Lochabstand \"N\"", 0, "1,27", [](TPlatine& p) { EXPECT_NEAR(double(p.Rastermass), 1.27, 1e-12); }},
        {"Raster \"mm\"", 0, "0,5", [](TPlatine& p) { EXPECT_NEAR(double(p.mmRastermass), 0.5, 1e-12); }},
        {"Raster \"inch\"", 0, "0,1", [](TPlatine& p) { EXPECT_NEAR(double(p.inchRastermass), 2.54, 1e-9); }},
        {"X", 0, "5,08", [](TPlatine& p) { EXPECT_EQ(p.LochUrsprung, (TPoint{508, 127})); }},
        {"X", 1, "6", [](TPlatine& p) {
             // The first X row moves the hole origin, whose Y stays 127; Nr 1 picks the second X
             // row, the grid offset, and the expected offset must show on aBoard as well.
             EXPECT_EQ(p.RasterOffset, (TPoint{508, 0}));
             EXPECT_EQ(p.aBoard->RasterOffset, (TPoint{508, 0}));
         }},
        {"Y", 1, "-1", [](TPlatine& p) { EXPECT_EQ(p.RasterOffset, (TPoint{0, 0})); }},
        {"X", 1, "2", [](TPlatine& p) {
             EXPECT_EQ(p.RasterOffset, (TPoint{200, 0}));
             EXPECT_EQ(p.LochUrsprung, (TPoint{0, 127})) << "the origin stays on the copper";
         }},
    };
    // Puts the tab into the form the window gives it, the board's name between single spaces, as
    // the name test expects after OK.
    Form->Tabset->setTabText(0, QStringLiteral(" ") + P().BeschreibungW + QStringLiteral(" "));
    // Each case starts from the board as the previous case's undo left it.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.Zeile) + " " + f.Text);
        // Undo keeps the view where it is; the dialog zooms to the board.
        P().ZoomAll();
        // Taken after ZoomAll, and the undone board is zoomed the same way before comparing, so
        // only the undo decides whether the bytes match.
        const QByteArray vorher = Block();
        const QString name = QString::fromUtf8(f.Zeile);
        // Quoted names and single letters are rows as written; the others go through Translate, as
        // the dialog shows them in the current language.
        const QString zeile = name.contains('"') || name.size() == 1 ? name : Translate(name);
        Lauf.Arm([&] { Tippe(Lauf.Row(zeile, f.Nr), QString::fromUtf8(f.Text)); });
        Aktion("Eigenschaften1")->trigger();
        ASSERT_EQ(Lauf.Caption, QStringLiteral("Platine"));
        f.Pruefe(P());
        EXPECT_EQ(P().PlatinenTyp(), pt_UserBoard);
        EXPECT_TRUE(P().geaendert);
        // One undo must give back exactly the bytes taken before the dialog, so the dialog's
        // changes form a single step.
        Form->Rckgngig1->trigger();
        P().ZoomAll();
        EXPECT_TRUE(Block() == vorher) << "undo gives the board's bytes back";
    }
    EXPECT_TRUE(Boxen.isEmpty());
}

// The name shows in the tab; a board read from an old file becomes a user
// board on OK, even unchanged.
TEST_F(PlatineEigenschaftenTest, BoardNameAndTypeTakeTheDialogs)
{
    // Starts from a type other than pt_UserBoard, so that OK visibly changes it.
    P().SetPlatinenTyp(pt_Streifen254);
    Lauf.Arm([&] { Tippe(Lauf.Row(Translate("Name")), QStringLiteral("Netzteil")); });
    Aktion("Eigenschaften1")->trigger();
    EXPECT_EQ(P().BeschreibungW, QStringLiteral("Netzteil"));
    EXPECT_EQ(Form->Tabset->tabText(0), QStringLiteral(" Netzteil "));
    EXPECT_EQ(P().PlatinenTyp(), pt_UserBoard);
    EXPECT_TRUE(P().KannsteUndo());
}

TEST_F(PlatineEigenschaftenTest, AHolePitchBelowATenthIsRaisedAfterAWarning)
{
    // 0,05 lies below 0,1: the pitch ends at 0.1, and the warning is the only message box,
    // recorded as title|text.
    Lauf.Arm([&] { Tippe(Lauf.Row(QStringLiteral("Lochabstand \"N\"")), QStringLiteral("0,05")); });
    Aktion("Eigenschaften1")->trigger();
    EXPECT_EQ(P().Rastermass, 0.1L);
    EXPECT_EQ(Boxen, QStringList{QStringLiteral("Raster|Das Rastermass muss mindestens 0,1 mm sein.")});
}

TEST_F(PlatineEigenschaftenTest, CancelledBoardDialogChangesNothing)
{
    // Given a non-user type, so a cancel that still made the board a user board would change the
    // bytes.
    P().SetPlatinenTyp(pt_Streifen254);
    const QByteArray vorher = Block();
    // The second argument false makes this the cancelled run; the typed name must not reach the
    // board.
    Lauf.Arm([&] { Tippe(Lauf.Row(Translate("Name")), QStringLiteral("Weg")); }, false);
    Aktion("Eigenschaften2")->trigger();
    // Eigenschaften2 opens the board dialog too; Shown counts that single run.
    EXPECT_EQ(Lauf.Shown, 1);
    EXPECT_EQ(Block(), vorher);
    EXPECT_FALSE(P().KannsteUndo());
}

// The grid rows are there in every language; French shows them in English.
TEST_F(PlatineEigenschaftenTest, GridRowsInEveryLanguage)
{
    // Language 0 shows the German row, 1 and 2 the English one; every language must also show two
    // X rows.
    const std::pair<int, const char*> faelle[] = {
        {0, "Lochabstand \"N\""}, {1, "Hole-to-hole grid \"N\""}, {2, "Hole-to-hole grid \"N\""}};
    for (const auto& [sprache, zeile] : faelle) {
        LanguageIndex = sprache;
        // Armed with no callback, only to collect the row names.
        Lauf.Arm({}, false);
        Aktion("Eigenschaften1")->trigger();
        EXPECT_TRUE(Lauf.Rows.contains(QString::fromUtf8(zeile))) << sprache;
        EXPECT_EQ(Lauf.Rows.count(QStringLiteral("X")), 2);
    }
}

// The board's extra fields are rows of the board dialog; OK writes them and
// one undo takes them back.
TEST_F(PlatineEigenschaftenTest, BoardExtraFieldsAreEditedAndUndone)
{
    // A ticked field on the board's own holder, added before the dialog opens, so it shows as a
    // row named Revision.
    auto ef = std::make_unique<TExtrafield>();
    ef->Name = QStringLiteral("Revision");
    ef->Value = QStringLiteral("A");
    ef->Checked = true;
    P().ExtrafelderBauteil->ExtraFields.push_back(std::move(ef));
    Lauf.Arm([&] { Tippe(Lauf.Row(QStringLiteral("Revision")), QStringLiteral("B")); });
    Aktion("Eigenschaften1")->trigger();
    EXPECT_EQ(P().ExtrafelderBauteil->ExtraFields.front()->Value, QStringLiteral("B"));
    Form->Rckgngig1->trigger();
    EXPECT_EQ(P().ExtrafelderBauteil->ExtraFields.front()->Value, QStringLiteral("A"));
}

// ---- Object properties ------------------------------------------------------------

// The component menu's item opens the selection's dialog; the board menu's
// item always opens the board's.
TEST_F(PlatineEigenschaftenTest, PropertiesItemsOpenTheSelectionOrTheBoard)
{
    // With the rectangle selected and the board in emStandard, Eigenschften opens the rectangle's
    // dialog, as its new name shows.
    TDraht* r = Rechteck();
    P().SetEditMode(emStandard);
    Lauf.Arm([&] { Tippe(Lauf.Row(Translate("Name")), QStringLiteral("Deckel")); });
    Aktion("Eigenschften")->trigger();
    EXPECT_EQ(r->GetName(), QStringLiteral("Deckel"));
    EXPECT_FALSE(P().DblClickFlag);
    EXPECT_TRUE(P().KannsteUndo());

    // Shown counts across both runs, so 2 means the board item opened one dialog and no other.
    Lauf.Arm({}, false);
    Aktion("Eigenschaften1")->trigger();
    EXPECT_EQ(Lauf.Caption, QStringLiteral("Platine"));
    EXPECT_EQ(Lauf.Shown, 2);
}

// ---- Turning the board ------------------------------------------------------------

TEST_F(PlatineEigenschaftenTest, RotationItemsTurnTheWholeBoard)
{
    // Tags 0 and 1 swap width and height, tag 2 keeps them.
    const std::pair<const char*, int> faelle[] = {{"N90rechts3", 0}, {"N90links4", 1}, {"N1803", 2}};
    for (const auto& [name, tag] : faelle) {
        SCOPED_TRACE(name);
        QAction* a = Aktion(name);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->property("Tag").toInt(), tag);
        // Taken inside the loop because each turn starts from the size the previous one left.
        const int32_t b = P().Breite, h = P().Hoehe;
        a->trigger();
        EXPECT_EQ(P().Breite, tag == 2 ? b : h);
        EXPECT_EQ(P().Hoehe, tag == 2 ? h : b);
        EXPECT_TRUE(P().KannsteUndo());
    }
    // The two Drehen items carry submenus.
    EXPECT_TRUE(Aktion("Drehen2")->menu());
    EXPECT_TRUE(Aktion("Drehen3")->menu());
}

// ---- Undo depth ---------------------------------------------------------------------

TEST_F(PlatineEigenschaftenTest, LoweringTheUndoDepthEmptiesEveryBoardsLists)
{
    // A second board, so the depth change is seen to reach every board, not only the current one.
    Form->ErzeugePlatine();
    ASSERT_EQ(Form->PlatinenListe.size(), 2u);
    for (TPlatine* p : Form->PlatinenListe) {
        // Two backups and one undo leave both the undo and the redo list non-empty.
        p->Backup();
        p->Backup();
        p->Undo();
        ASSERT_FALSE(p->Undoliste.empty());
        ASSERT_FALSE(p->RedoListe.empty());
    }
    Lauf.Arm([&] {
        // The spin box is reached through the Anzahl row's editor; select all, then typing
        // replaces its value with 1.
        auto* spin = qobject_cast<TSpinPropEditor*>(Lauf.Row(Translate("Anzahl"))->Editor.data())->Spin;
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("1"));
    });
    // Opened from the toolbar button here and from the UndoAnz1 menu item in the next test.
    QTest::mouseClick(Knopf("UndoAnzBtn"), Qt::LeftButton);
    EXPECT_EQ(Lauf.Caption, QStringLiteral("Rückgängig-Aktionen..."));
    EXPECT_EQ(UndoDepth, 1);
    for (TPlatine* p : Form->PlatinenListe) {
        EXPECT_TRUE(p->Undoliste.empty());
        EXPECT_TRUE(p->RedoListe.empty());
    }
    // With a depth of 1, two backups leave a single entry.
    P().Backup();
    P().Backup();
    EXPECT_EQ(P().Undoliste.size(), 1u);
}

TEST_F(PlatineEigenschaftenTest, TheUndoDepthStaysWithinOneToFifty)
{
    Lauf.Arm([&] {
        auto* spin = qobject_cast<TSpinPropEditor*>(Lauf.Row(Translate("Anzahl"))->Editor.data())->Spin;
        spin->selectAll();
        // 99 is out of range; only the bounds are checked, not which value the spin box settled
        // on.
        QTest::keyClicks(spin, QStringLiteral("99"));
    });
    Aktion("UndoAnz1")->trigger();
    EXPECT_LE(UndoDepth, 50);
    EXPECT_GE(UndoDepth, 1);
}

// ---- Filling and fill bitmaps -------------------------------------------------------

TEST_F(PlatineEigenschaftenTest, FillButtonSetsTheFlagOfNewAndSelectedObjects)
{
    TDraht* r = Rechteck();
    r->SetFuellenFlag(true);
    // The button starts checked; each click flips the board's flag for new objects and the
    // selected rectangle's flag together.
    QToolButton* knopf = Knopf("FuellenBtn");
    ASSERT_TRUE(knopf->isChecked());
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_FALSE(P().AktFuellenFlag);
    EXPECT_FALSE(r->FuellenFlag());
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_TRUE(P().AktFuellenFlag);
    EXPECT_TRUE(r->FuellenFlag());
}

// The picture chosen fills the selection; its folder is remembered at once
// and the next dialog starts there; a stored folder that is gone gives the
// bitmaps folder.
TEST_F(PlatineEigenschaftenTest, FillBitmapIsLoadedRotatedAndItsFolderKept)
{
    TDraht* r = Rechteck();
    const QString ordner = Home.File(QStringLiteral("Bilder/"));
    QDir().mkpath(ordner);
    // A 3 by 2 picture, so the rotation shows as width and height swapping.
    QImage bild(3, 2, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(ordner + QStringLiteral("Holz.bmp"), "BMP"));
    QStringList startOrdner;
    // Records the starting folder of every open request; the first two return Holz.bmp, the third
    // returns nothing, as a cancelled dialog would.
    seams().OpenFileNames = [&](const FileDialogRequest& frage, bool) {
        startOrdner << frage.InitialDir;
        return startOrdner.size() < 3 ? QStringList{ordner + QStringLiteral("Holz.bmp")} : QStringList();
    };
    QTest::mouseClick(Knopf("BmpBtn"), Qt::LeftButton);
    ASSERT_TRUE(r->getHasteBitmap());
    EXPECT_EQ(r->GetBtmap()->Width(), 3);
    // The folder is read back from the ini file right after the first pick.
    TIniFile ini(Ini());
    // Compared as QDir so that the trailing slash of ordner does not matter.
    EXPECT_EQ(QDir(ini.ReadString(QStringLiteral("Perfwright"), QStringLiteral("BitmapPath"), QString())),
              QDir(ordner));
    QTest::mouseClick(Knopf("BMRotateBtn"), Qt::LeftButton);
    EXPECT_EQ(r->GetBtmap()->Width(), 2);
    EXPECT_EQ(r->GetBtmap()->Height(), 3);

    // The second pick starts in the remembered folder; removing the folder then makes the third
    // start in BitmapsFolder.
    QTest::mouseClick(Knopf("BmpBtn"), Qt::LeftButton);
    QDir(ordner).removeRecursively();
    QTest::mouseClick(Knopf("BmpBtn"), Qt::LeftButton);
    ASSERT_EQ(startOrdner.size(), 3);
    EXPECT_EQ(QDir(startOrdner[1]), QDir(ordner));
    EXPECT_EQ(startOrdner[2], BitmapsFolder);
}

// ---- Contours -----------------------------------------------------------------------

TEST_F(PlatineEigenschaftenTest, ContourButtonsAndTheAmountBox)
{
    TDraht* r = Rechteck();
    // The amount box starts at 1.0; 0,5 with a comma becomes 50, in hundredths again.
    EXPECT_EQ(Form->L_Edit->text(), QStringLiteral("1.0"));
    Form->L_Edit->setText(QStringLiteral("0,5"));
    QTest::mouseClick(Knopf("sb_Fase"), Qt::LeftButton);
    EXPECT_TRUE(r->Glaetten());
    EXPECT_EQ(r->GlaettenStil(), glFase);
    EXPECT_EQ(r->GlaettenBetrag(), 50);

    // Turning smoothing off must add exactly one undo step and keep the stored style and amount.
    const size_t schritte = P().Undoliste.size();
    QTest::mouseClick(Knopf("sB_KonturNormal"), Qt::LeftButton);
    EXPECT_FALSE(r->Glaetten());
    EXPECT_EQ(r->GlaettenStil(), glFase) << "the style stays stored";
    EXPECT_EQ(r->GlaettenBetrag(), 50);
    EXPECT_EQ(P().Undoliste.size(), schritte + 1);

    QTest::mouseClick(Knopf("sb_Runden"), Qt::LeftButton);
    EXPECT_EQ(r->GlaettenStil(), glRundung);
    // Typing 2 and Enter makes the amount 200 and leaves the style Runden set.
    Form->L_Edit->clear();
    QTest::keyClicks(Form->L_Edit, QStringLiteral("2"));
    QTest::keyClick(Form->L_Edit, Qt::Key_Return);
    EXPECT_EQ(r->GlaettenBetrag(), 200);
    EXPECT_EQ(r->GlaettenStil(), glRundung) << "Enter changes the amount only";
    EXPECT_TRUE(r->Glaetten());

    QTest::mouseClick(Knopf("sb_Splines"), Qt::LeftButton);
    EXPECT_EQ(r->GlaettenStil(), glSpline);
    EXPECT_EQ(r->GlaettenBetrag(), 200);
    // Undo then steps back over the spline choice; the rectangle is read through the list's last
    // object instead of through r.
    Form->DoMenues();
    Form->Rckgngig1->trigger();
    EXPECT_EQ(P().BauteilListe.back()->GlaettenStil(), glRundung);
}

// ---- Extra-field names --------------------------------------------------------------

// The list holds every name used on the board once, the board's own first;
// the object's own fields are ticked as they are shown.
TEST_F(PlatineEigenschaftenTest, ExtraFieldNamesOfTheBoardWithTheObjectsTicks)
{
    // A local dialog installed as DlgExtrafelder; FormShow sets its BeforeShow, and the global is
    // cleared at the end because dlg ends with the test.
    TDlgExtrafelder dlg;
    DlgExtrafelder = &dlg;
    Form->FormShow();
    ASSERT_TRUE(dlg.BeforeShow);
    auto feld = [](TBauteil& b, const char* name, bool an) {
        auto ef = std::make_unique<TExtrafield>();
        ef->Name = QString::fromUtf8(name);
        ef->Checked = an;
        b.ExtraFields.push_back(std::move(ef));
    };
    // Rev sits on the board's holder and on b, yet is listed once and first; a's Hersteller and
    // Ort follow, then b's Preis.
    feld(*P().ExtrafelderBauteil, "Rev", false);
    TDraht* a = Rechteck();
    feld(*a, "Hersteller", true);
    feld(*a, "Ort", false);
    TDraht* b = Rechteck();
    feld(*b, "Rev", true);
    feld(*b, "Preis", false);
    // Caller is a, so only a's ticked field, Hersteller, comes up ticked; b's ticked Rev does not.
    dlg.Caller = a;
    dlg.BeforeShow(a);
    QStringList namen, an;
    for (int i = 0; i < dlg.Extrafelder->count(); ++i) {
        namen << dlg.Extrafelder->item(i)->text();
        if (dlg.Extrafelder->item(i)->checkState() == Qt::Checked)
            an << dlg.Extrafelder->item(i)->text();
    }
    EXPECT_EQ(namen, (QStringList{"Rev", "Hersteller", "Ort", "Preis"}));
    EXPECT_EQ(an, QStringList{"Hersteller"});

    // An object of no board leaves the list as it was.
    TDraht fremd;
    dlg.BeforeShow(&fremd);
    EXPECT_EQ(dlg.Extrafelder->count(), 4);
    DlgExtrafelder = nullptr;
}
