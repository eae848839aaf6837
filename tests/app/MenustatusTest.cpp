// The menu items and tool buttons take their state from the current board:
// what is selected, what the clipboard holds, the view, the unit.
#include "app/MainWindowSupport.h"

#include "objects/Ansicht.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "objects/Kreis.h"
#include "objects/TextLabel.h"

#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <cstring>
#include <functional>

namespace {

using Namen = QStringList;

// Every control whose enabled state follows the board.
const Namen Gesteuert = {
    "sB_KonturNormal", "sb_Splines", "sb_Fase", "sb_Runden", "L_Edit", "BMRotateBtn", "BmpBtn",
    "StiftbreiteCombo", "PenShape", "BrushShape", "FuellenBtn", "sb_Fraesen", "sb_Normal", "ar_links",
    "ar_oben", "ar_unten", "ar_rechts", "ar_vMitte", "ar_hMitte", "ZoomMarkedBtn", "ZoomAllBtn",
    "Rckgngig1", "UndoBtn", "Wiederholen1", "RedoBtn", "Ausschneiden1", "sb_cut", "Duplizieren1", "sb_dub",
    "Kopieren1", "sb_copy", "Lschen1", "sb_del", "Einfgen1", "sb_insert", "an_vorne", "an_Hinten",
    "Allesauswhlen1", "Nachvornesetzen1", "Nachhintensetzen1", "Drehen1", "Spiegeln1", "Ausrichten2",
    "AufanderePlatinenseitesetzen1", "Gruppieren1", "sb_Gruppieren", "Gruppierungaufheben1",
    "sb_GruppeAufloesen", "Definieren1", "Definitionaufheben1", "zurBibliothekhinzufgen3", "Speichern1",
    "sb_save", "Speichernals1", "NeuNummerieren", "Stcklisteerstellen1", "Reihenfolgendern1", "Reihenfolge1",
};

// Save is enabled even on an empty board.
const Namen Immer = {"Speichern1", "sb_save", "Speichernals1"};
// Needs at least one object on the board, selected or not.
const Namen MitObjekten = {"ZoomAllBtn", "Allesauswhlen1", "NeuNummerieren", "Stcklisteerstellen1"};
// Needs at least one selected object.
const Namen MitAuswahl = {
    "ZoomMarkedBtn", "Ausschneiden1", "sb_cut", "Duplizieren1", "sb_dub", "Kopieren1", "sb_copy", "Lschen1",
    "sb_del", "an_vorne", "an_Hinten", "Nachvornesetzen1", "Nachhintensetzen1", "Drehen1", "Spiegeln1",
    "AufanderePlatinenseitesetzen1",
};
// Needs two or more selected objects.
const Namen MitMehreren = {"ar_links", "ar_oben", "ar_unten", "ar_rechts", "ar_vMitte", "ar_hMitte",
                           "Ausrichten2", "Gruppieren1", "sb_Gruppieren", "Definieren1", "zurBibliothekhinzufgen3"};
// Needs a selected circle, or a text label together with a circle.
const Namen Kreisartig = {"BmpBtn", "StiftbreiteCombo", "PenShape", "BrushShape", "FuellenBtn", "sb_Fraesen",
                          "sb_Normal"};
// Needs a selected line of three or more vertices.
const Namen Kontur = {"sB_KonturNormal", "sb_Splines", "sb_Fase", "sb_Runden", "L_Edit"};

// The object must be a QAction or a QWidget.
bool Aktiv(QObject* o)
{
    if (auto* item = qobject_cast<QAction*>(o))
        return item->isEnabled();
    return qobject_cast<QWidget*>(o)->isEnabled();
}

bool Gedrueckt(QObject* o)
{
    if (auto* item = qobject_cast<QAction*>(o))
        return item->isChecked();
    return qobject_cast<QAbstractButton*>(o)->isChecked();
}

class MenustatusTest : public MainWindowTest {
public:
    // AblageGefuellt and SmoothFonts are process-wide, so each test starts them from known values.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        AblageGefuellt = false;
        SmoothFonts = true;
        Form = Starte();
    }
    void TearDown() override
    {
        // The window goes first, while the seams it uses are still set.
        Form.reset();
        AblageGefuellt = false;
        SmoothFonts = true;
        MainWindowTest::TearDown();
    }
    TPlatine& B() { return *Form->Platine; }
    // Looks a control up by its object name. A name that is not found is reported, so a renamed
    // control fails with its name in the message.
    QObject* C(const QString& name)
    {
        QObject* o = Form->Controls.value(name);
        EXPECT_TRUE(o) << name.toStdString();
        return o;
    }
    // The board takes ownership; the raw pointer is only for selecting the object afterwards.
    template <class T>
    T* Lege(std::unique_ptr<T> o)
    {
        T* roh = o.get();
        B().BauteilListe.push_back(std::move(o));
        return roh;
    }
    // Built from M and SP, which lie 300 units apart; BerechneSpline computes its outline before
    // it goes on the board.
    TKreis* Kreis(int x)
    {
        auto k = std::make_unique<TKreis>();
        k->M = {x, 2000};
        k->SP = {x, 2300};
        k->BerechneSpline();
        return Lege(std::move(k));
    }
    // The vertices zigzag: with three, they are (1000,1000), (1500,1300) and (2000,1000).
    TDraht* Linie(int punkte)
    {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btLine;
        for (int i = 0; i < punkte; ++i)
            d->PunktListe.Add({1000 + 500 * i, 1000 + 300 * (i % 2)});
        return Lege(std::move(d));
    }
    // A label "R1" whose four points span 500 by 200 units.
    TTextLabel* Text()
    {
        auto t = std::make_unique<TTextLabel>();
        t->DefinitionString = QStringLiteral("R1");
        t->TextPunkt = {TPoint{5000, 4000}, TPoint{5500, 4000}, TPoint{5500, 4200}, TPoint{5000, 4200}};
        return Lege(std::move(t));
    }
    // Two circles at x 7000 and 8000. istBauteil decides whether the group counts as a component,
    // which changes which of the define items are on.
    TGruppe* Gruppe(bool alsBauteil)
    {
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = alsBauteil;
        for (int x : {7000, 8000}) {
            auto k = std::make_unique<TKreis>();
            k->M = {x, 2000};
            k->SP = {x, 2300};
            k->BerechneSpline();
            g->add(std::move(k));
        }
        return Lege(std::move(g));
    }
    void Waehle(std::initializer_list<TBauteil*> liste)
    {
        for (TBauteil* b : liste)
            B().BtMarkieren(b, true, false);
    }
    // Only the controls in Gesteuert are checked; others can be in any state.
    QSet<QString> Eingeschaltet()
    {
        QSet<QString> an;
        for (const QString& name : Gesteuert)
            if (Aktiv(C(name)))
                an << name;
        return an;
    }

    std::unique_ptr<TForm1> Form;
};

// The union of the lists; a name in several lists counts once.
QSet<QString> Menge(std::initializer_list<Namen> teile)
{
    QSet<QString> m;
    for (const Namen& t : teile)
        for (const QString& n : t)
            m << n;
    return m;
}

// What the board shows decides, item by item and button by button, what is
// enabled; a button always follows its menu item.
TEST_F(MenustatusTest, EveryControlIsEnabledExactlyByTheBoardsState)
{
    struct Fall {
        const char* Name;
        std::function<void(MenustatusTest&)> Aufbau;
        QSet<QString> Erwartet;
    };
    // Each case lists everything that must be enabled and nothing more; every other name in
    // Gesteuert must be disabled.
    const std::vector<Fall> faelle = {
        {"empty board", [](MenustatusTest&) {}, Menge({Immer})},
        {"objects, none selected", [](MenustatusTest& t) { t.Kreis(1000); }, Menge({Immer, MitObjekten})},
        {"one circle", [](MenustatusTest& t) { t.Waehle({t.Kreis(1000)}); },
         Menge({Immer, MitObjekten, MitAuswahl, Kreisartig})},
        {"one text label",
         [](MenustatusTest& t) { t.Waehle({t.Text()}); },
         Menge({Immer, MitObjekten, MitAuswahl, {"BrushShape", "FuellenBtn"}})},
        {"a line of three vertices",
         [](MenustatusTest& t) { t.Waehle({t.Linie(3)}); },
         Menge({Immer, MitObjekten, MitAuswahl, Kontur, {"StiftbreiteCombo", "PenShape", "sb_Fraesen", "sb_Normal"}})},
        {"a line of two vertices",
         [](MenustatusTest& t) { t.Waehle({t.Linie(2)}); },
         Menge({Immer, MitObjekten, MitAuswahl, {"StiftbreiteCombo", "PenShape", "sb_Fraesen", "sb_Normal"}})},
        {"a group",
         [](MenustatusTest& t) { t.Waehle({t.Gruppe(false)}); },
         Menge({Immer, MitObjekten, MitAuswahl,
                {"Gruppierungaufheben1", "sb_GruppeAufloesen", "Definieren1", "zurBibliothekhinzufgen3"}})},
        {"a component",
         [](MenustatusTest& t) { t.Waehle({t.Gruppe(true)}); },
         Menge({Immer, MitObjekten, MitAuswahl, {"Definitionaufheben1", "zurBibliothekhinzufgen3"}})},
        {"a text label and a circle",
         [](MenustatusTest& t) { t.Waehle({t.Text(), t.Kreis(1000)}); },
         Menge({Immer, MitObjekten, MitAuswahl, MitMehreren, Kreisartig})},
        {"a circle with a fill picture in 3D",
         [](MenustatusTest& t) {
             TKreis* k = t.Kreis(1000);
             k->SetHasteBitmap(true);
             // With the 3D view and a fill picture, BMRotateBtn is enabled as well.
             t.B().Ansicht->pa_3d = true;
             t.Waehle({k});
         },
         Menge({Immer, MitObjekten, MitAuswahl, Kreisartig, {"BMRotateBtn"}})},
        {"a full clipboard",
         [](MenustatusTest& t) {
             // What a copy leaves: the board's clipboard stream holds a block.
             TWriter w(*t.Form->AblageStream);
             t.B().WriteToStream(w, false);
             // The flag is set along with the stream, because the state comes from both of them
             // together.
             AblageGefuellt = true;
         },
         Menge({Immer, {"Einfgen1", "sb_insert"}})},
        {"undo and redo",
         [](MenustatusTest& t) {
             // Two snapshots and one undo leave one step to undo and one to redo.
             t.B().Backup();
             t.B().Backup();
             t.B().Undo();
         },
         Menge({Immer, {"Rckgngig1", "UndoBtn", "Wiederholen1", "RedoBtn"}})},
        {"two boards", [](MenustatusTest& t) { t.Form->ErzeugePlatine(); },
         Menge({Immer, {"Reihenfolgendern1", "Reihenfolge1"}})},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        // A fresh window for each case, so objects, the selection or the undo list of one case
        // never carry into the next.
        Form = Starte();
        f.Aufbau(*this);
        Form->DoMenues();
        const QSet<QString> ist = Eingeschaltet();
        // Two differences instead of one comparison, so a failure says which way each control is
        // wrong.
        EXPECT_EQ(ist - f.Erwartet, QSet<QString>()) << "enabled but should not be";
        EXPECT_EQ(f.Erwartet - ist, QSet<QString>()) << "disabled but should be";
        // The flag is global and survives Starte, so it is cleared for the next case.
        AblageGefuellt = false;
    }
}

// The clipboard is the program's: paste stays on for every board.
TEST_F(MenustatusTest, PasteStaysEnabledOnEveryBoard)
{
    AblageGefuellt = true;
    // A second board with the first and then the second made current, to show that paste does not
    // depend on which board is current.
    Form->ErzeugePlatine();
    Form->Tabset->setCurrentIndex(0);
    EXPECT_TRUE(Aktiv(C("Einfgen1")));
    EXPECT_TRUE(Aktiv(C("sb_insert")));
    Form->Tabset->setCurrentIndex(1);
    EXPECT_TRUE(Aktiv(C("Einfgen1")));
}

// What a window copied is that window's: one made after it has nothing to
// paste, and the paste command does nothing there.
TEST_F(MenustatusTest, AWindowMadeAfterACopyHasNothingToPaste)
{
    B().BtMarkieren(Kreis(1000), true, false);
    Form->Kopieren1Click();
    Form->DoMenues();
    ASSERT_TRUE(Aktiv(C("Einfgen1")));
    // Deleting the old window before starting the new one leaves the new window nothing but its
    // own state to paste from.
    Form.reset();
    Form = Starte();
    Form->DoMenues();
    EXPECT_FALSE(Aktiv(C("Einfgen1")));
    Boxen.clear();
    Form->Einfgen1Click();
    // Paste here does nothing at all: it asks no question and adds no object.
    EXPECT_TRUE(Boxen.isEmpty());
    EXPECT_TRUE(B().BauteilListe.empty());
}

// The view switches and the unit show on the button, the menu item, the
// unit button's caption and the unit the property rows start in.
TEST_F(MenustatusTest, SwitchesAndUnitShowTheBoardsView)
{
    // A switch without a button (Knopf is null) is checked on its menu item only.
    struct Schalter {
        const char* Knopf;
        const char* Eintrag;
        std::function<void(TPlatine&, bool)> Setze;
    };
    const Schalter schalter[] = {
        {"UmrissBtn", "Umriss", [](TPlatine& b, bool an) { b.SetUmrissModus(an); }},
        {"LoetBtn", "Loetseite", [](TPlatine& b, bool an) { b.Ansicht->pa_LoetSeite = an; }},
        {"DurchsichtBtn", "Durchsicht1", [](TPlatine& b, bool an) { b.Ansicht->pa_Durchsicht = an; }},
        {"RoentgenBtn", "Roentgen", [](TPlatine& b, bool an) { b.Ansicht->pa_Durchscheinen = an; }},
        {"BitmapBtn", "N3DRendering1", [](TPlatine& b, bool an) { b.Ansicht->pa_3d = an; }},
        {"ShowPotentialBtn", "Potentiale1", [](TPlatine& b, bool an) { b.Ansicht->pa_Potentiale = an; }},
        {nullptr, "Fontsgltten1", [](TPlatine&, bool an) { SmoothFonts = an; }},
    };
    for (const Schalter& s : schalter)
        for (bool an : {true, false}) {
            SCOPED_TRACE(std::string(s.Eintrag) + (an ? " on" : " off"));
            s.Setze(B(), an);
            Form->DoMenues();
            if (s.Knopf) {
                EXPECT_EQ(Gedrueckt(C(s.Knopf)), an);
            }
            EXPECT_EQ(Gedrueckt(C(s.Eintrag)), an);
        }

    struct Einheit {
        TLaengenmass Wert;
        const char* Text;
        const char* Eintrag;
        // The value DefaultLengthUnit must take: 1 for inch, 0 for grid and for mm.
        uint8_t Zeilen;
    };
    const Einheit einheiten[] = {
        {lmInch, "inch", "Einheitinch1", 1}, {lmGrid, "N", "miLocheinheiten", 0}, {lmMM, "mm", "Einheitmm1", 0}};
    for (const Einheit& e : einheiten) {
        SCOPED_TRACE(e.Text);
        B().SetEinheit(e.Wert);
        EXPECT_EQ(Form->EinheitBtn->text(), QString::fromLatin1(e.Text));
        EXPECT_EQ(DefaultLengthUnit, e.Zeilen);
        // Exactly one unit item is checked, the one matching the board's unit.
        for (const char* eintrag : {"Einheitinch1", "miLocheinheiten", "Einheitmm1"})
            EXPECT_EQ(Gedrueckt(C(eintrag)), std::strcmp(eintrag, e.Eintrag) == 0) << eintrag;
    }
}

// The menus are current when they open and after a click on the board; the
// status bar shows the board's two texts.
TEST_F(MenustatusTest, OpeningAMenuOrClickingTheBoardRefreshesTheState)
{
    // The circle at x 4000 is the target of the click further down.
    Kreis(4000);
    for (QMenu* menu : {Form->Bearbeiten1, Form->Anordnen1, Form->Bauuteil}) {
        // A snapshot taken aside: only the refresh shows it.
        B().Backup();
        EXPECT_FALSE(Aktiv(C("Rckgngig1")));
        emit menu->aboutToShow();
        EXPECT_TRUE(Aktiv(C("Rckgngig1")));
        // Emptying the undo list and refreshing turns undo off again for the next menu.
        B().Undoliste.clear();
        Form->DoMenues();
    }
    // Nothing is selected yet, so copy is off.
    EXPECT_FALSE(Aktiv(C("sb_copy")));

    // A real click on the circle selects it and the board reports the click.
    Form->show();
    // Board coordinates turned into the board widget's pixels, so the click lands at the circle's
    // M.
    const TPoint m = B().BildSchirmPos({4000, 2000});
    QTest::mouseClick(&B(), Qt::LeftButton, {}, QPoint(m.X, m.Y));
    ASSERT_EQ(B().AnzahlMarkierte(), 1);
    EXPECT_TRUE(Aktiv(C("sb_copy")));
    EXPECT_TRUE(Aktiv(C("Lschen1")));
    // Aligning needs two or more selected objects, so it stays off with one.
    EXPECT_FALSE(Aktiv(C("Ausrichten2")));
    B().InfoString1 = QStringLiteral("Kreis");
    B().InfoString2 = QStringLiteral("2 mm");
    Form->DoMenues();
    // The status bar joins the two texts with one space.
    EXPECT_EQ(Form->StatusPanel0->text(), QStringLiteral("Kreis 2 mm"));
    Form->close();
}

// With a selection the keys go to the hidden box, where typing is harmless.
TEST_F(MenustatusTest, ASelectionTakesTheFocusAwayFromTheControls)
{
    Form->show();
    Form->activateWindow();
    // Focus is only reported once the window is active, so the test waits for that before
    // checking.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->LibCombo->setFocus();
    Form->DoMenues();
    // With nothing selected, the focus stays where it was put.
    EXPECT_EQ(QApplication::focusWidget(), Form->LibCombo);
    Waehle({Kreis(1000)});
    Form->DoMenues();
    EXPECT_EQ(QApplication::focusWidget(), Form->DummyEdit);
    Form->close();
}

}  // namespace
