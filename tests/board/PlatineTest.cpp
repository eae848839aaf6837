// The board as document: defaults, the object list, component numbers,
// text variables, solder points, unit and mode.
#include "board/PlatineTestSupport.h"

#include "foundation/SprachLocale.h"
#include "objects/Auge.h"
#include "objects/Bohrung.h"

#include <QtWidgets/QTreeWidget>

namespace {

using PlatineTest = BoardState;

// This builds a component group: it is marked as a component, has an identifier and a number, and
// holds one plain object so that it is not empty.
std::unique_ptr<TGruppe> Komponente(const QString& kennung, int32_t nr)
{
    auto g = std::make_unique<TGruppe>();
    g->istBauteil = true;
    g->Kennung = kennung;
    g->KennNr = nr;
    g->add(std::make_unique<TBauteil>());
    return g;
}

// This casts the object at index i of the board list to a group; the tests use it only where that
// entry is a group.
TGruppe* Gruppe(TPlatine& p, size_t i) { return AsGruppe(p.BauteilListe[i].get()); }

} // namespace

TEST_F(PlatineTest, NewBoardHasTheDefaultsOfItsClass)
{
    struct Fall {
        std::function<std::unique_ptr<TPlatine>()> Make;
        const char* Klasse;
        bool Layer;
        double BohrDM;
    };
    const Fall faelle[] = {
        {[] { return std::make_unique<TPlatine>(); }, "TPlatine", true, 3.0},
        {[] { return std::make_unique<TBoard>(); }, "TBoard", false, 0.8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Klasse);
        const auto p = f.Make();
        EXPECT_EQ(p->ClassName(), f.Klasse);
        EXPECT_EQ(p->aBoard != nullptr, f.Layer);
        EXPECT_EQ(p->aktBohrDM, f.BohrDM);
        EXPECT_EQ(p->ExtrafelderBauteil->BeschreibungW, QString("Extrafelder von ") + f.Klasse);
        EXPECT_TRUE(p->ExtrafelderBauteil->istBauteil);
        EXPECT_TRUE(p->ExtrafelderBauteil->InSListAufnehmen);
        EXPECT_EQ(p->Breite, 16000);
        EXPECT_EQ(p->Hoehe, 10000);
        EXPECT_EQ(p->Zoom(), 3.0);
        // At the default zoom of 3 the control has this size; the zoom test below expects one
        // pixel more in each direction after several zoom changes.
        EXPECT_EQ(p->size(), QSize(3024, 1890));
        EXPECT_EQ(p->LochUrsprung, TPoint(0, 127));
        EXPECT_EQ(p->RasterOffset, TPoint(0, 0));
        EXPECT_EQ(p->Rastermass, 2.54L);
        EXPECT_EQ(p->mmRastermass, 0.1L);
        EXPECT_EQ(p->inchRastermass, 0.254L);
        EXPECT_EQ(p->PlatinenTyp(), pt_UserBoard);
        EXPECT_EQ(p->EditMode(), emStandard);
        EXPECT_EQ(p->BeschreibungW, "New board");
        EXPECT_EQ(p->InfoString1, "New board");
        EXPECT_EQ(p->AktPotentialFarbe, clSilver);
        EXPECT_TRUE(p->AktFuellenFlag);
        EXPECT_EQ(p->AktAugeDM, 2.0);
        EXPECT_EQ(TZweipolGeste{}.AltIndex, TPoint(-1, -1));
        EXPECT_EQ(p->Ansicht, &p->Bildschirmansicht);
        EXPECT_EQ(p->po_NumPrintAnsichten, 1);
        EXPECT_FALSE(p->po_NurEinBlatt);
        EXPECT_TRUE(p->po_Schnittmarken);
        EXPECT_FALSE(p->po_Querformat);
        EXPECT_TRUE(p->po_Daten);
        EXPECT_EQ(p->po_BlattNr, 1);
        for (int i = 0; i < 10; ++i) {
            // Only the first print view is centred, and each view i is shifted by -1000*i on both
            // axes.
            EXPECT_EQ(p->PrintAnsicht[size_t(i)].po_Mittig, i == 0);
            EXPECT_EQ(p->PrintAnsicht[size_t(i)].po_OX, -1000 * i);
            EXPECT_EQ(p->PrintAnsicht[size_t(i)].po_OY, -1000 * i);
        }
    }
}

TEST_F(PlatineTest, NewBoardIsNamedInTheLanguage)
{
    const std::pair<uint8_t, const char*> faelle[] = {{0, "Neue Platine"}, {1, "New board"}, {2, "New board"}};
    for (const auto& [sprache, name] : faelle) {
        LanguageIndex = sprache;
        // The name is taken from the language in force when the board is built.
        EXPECT_EQ(TPlatine().BeschreibungW, name) << int(sprache);
    }
}

TEST_F(PlatineTest, ZoomIsLimitedAndSizesTheControl)
{
    TPlatine p;
    // Values above 20 are limited to 20 and values below 0.2 are raised to 0.2; NaN reads back as
    // 3, the value set just before it.
    const std::pair<double, double> faelle[] = {{25, 20}, {0.1, 0.2}, {3, 3}, {std::nan(""), 3}};
    for (const auto& [gesetzt, erwartet] : faelle) {
        p.SetZoom(gesetzt);
        EXPECT_EQ(p.Zoom(), erwartet) << gesetzt;
    }
    EXPECT_EQ(p.size(), QSize(3025, 1891));
}

TEST_F(PlatineTest, DeletingTheLastMemberRemovesItsGroups)
{
    TPlatine p;
    auto aussen = std::make_unique<TGruppe>();
    auto innen = std::make_unique<TGruppe>();
    auto glied = std::make_unique<TBauteil>();
    TBauteil* g = glied.get();
    innen->add(std::move(glied));
    aussen->add(std::move(innen));
    aussen->add(std::make_unique<TBauteil>());
    p.BauteilListe.push_back(std::move(aussen));
    auto einzeln = std::make_unique<TGruppe>();
    // The member is placed straight into the group's list, not through add, and so forms the
    // group's only member.
    TBauteil* nurGlied = einzeln->GruppenListe.emplace_back(std::make_unique<TBauteil>()).get();
    p.BauteilListe.push_back(std::move(einzeln));
    p.BtMarkieren(g, true, false);

    // The inner group is emptied and removed, while the outer group keeps its other member; the
    // deleted member's selection and its last-selected mark are cleared with it.
    p.deleteBauteil(g);
    ASSERT_EQ(p.BauteilListe.size(), 2u);
    EXPECT_EQ(Gruppe(p, 0)->GruppenListe.size(), 1u) << "the emptied inner group goes with its member";
    EXPECT_TRUE(p.SelectedObjects.empty());
    EXPECT_EQ(p.ZuletztMarkiertesBauteil, nullptr);

    p.deleteBauteil(nurGlied);
    // Deleting the only member of a group removes that group from the board as well.
    EXPECT_EQ(p.BauteilListe.size(), 1u);
}

TEST_F(PlatineTest, DeleteRemovesTheSelectionOnceAndTakesASnapshot)
{
    TPlatine p;
    auto g = std::make_unique<TGruppe>();
    TBauteil* glied = g->GruppenListe.emplace_back(std::make_unique<TBauteil>()).get();
    TBauteil* gruppe = p.BauteilListe.emplace_back(std::move(g)).get();
    p.BauteilListe.push_back(std::make_unique<TBauteil>());
    p.BauteilListe.push_back(std::make_unique<TBauteil>());
    TBauteil* letztes = p.BauteilListe.back().get();
    // A group and its own member both selected: the member goes with the group.
    p.BtMarkieren(glied, true, false);
    p.BtMarkieren(gruppe, true, false);
    p.BtMarkieren(letztes, true, false);
    int listChanges = 0;
    p.OnBtListChange = [&](TPlatine*, TBauteil*) { ++listChanges; };

    // The group and the last object go; the middle object, which was not selected, stays. The
    // member is not deleted a second time, and one snapshot and one list-change call are made.
    p.OnDelete();
    EXPECT_EQ(p.BauteilListe.size(), 1u);
    EXPECT_TRUE(p.SelectedObjects.empty());
    EXPECT_EQ(p.Undoliste.size(), 1u);
    EXPECT_EQ(listChanges, 1);
}

TEST_F(PlatineTest, EmptyingTheBoardTakesTheSelectionWithIt)
{
    TPlatine p;
    p.BeschreibungW = QStringLiteral("leer");
    p.BauteilListe.push_back(std::make_unique<TBauteil>());
    p.BtMarkieren(p.BauteilListe.back().get(), true, false);

    p.deleteAll();
    // The status texts read the selection; a freed object there would be read.
    p.setzeInfoStrings();
    EXPECT_EQ(p.InfoString1, "leer");
}

TEST_F(PlatineTest, DeleteDoesNothingWhileAGestureRuns)
{
    TPoint vertex;
    const std::function<void(TPlatine&)> gesten[] = {
        [](TPlatine& p) { p.Beginne<TVerschiebenGeste>(); },
        [&](TPlatine& p) { p.Beginne<TKnotenGeste>().Knoten = &vertex; },
    };
    for (const auto& geste : gesten) {
        TPlatine p;
        p.BtMarkieren(p.BauteilListe.emplace_back(std::make_unique<TBauteil>()).get(), true, false);
        geste(p);
        // While either gesture is active, a delete removes nothing and takes no snapshot.
        p.OnDelete();
        EXPECT_EQ(p.BauteilListe.size(), 1u);
        EXPECT_TRUE(p.Undoliste.empty());
    }
}

TEST_F(PlatineTest, RenumberingCountsEachIdentifierFromOne)
{
    TPlatine p;
    p.BauteilListe.push_back(Komponente("R#", 9));
    p.BauteilListe.push_back(Komponente("C#", 4));
    auto gruppe = std::make_unique<TGruppe>();
    gruppe->add(Komponente("R#", 1));
    p.BauteilListe.push_back(std::move(gruppe));
    p.BauteilListe.push_back(Komponente("IC", 7));

    // Numbering runs in list order, nested groups included: the top-level R# gets 1, the nested R#
    // gets 2, and C# counts on its own and gets 1.
    p.BauteileNumerieren();
    EXPECT_EQ(Gruppe(p, 0)->KennNr, 1);
    EXPECT_EQ(Gruppe(p, 1)->KennNr, 1);
    EXPECT_EQ(AsGruppe(Gruppe(p, 2)->GruppenListe[0].get())->KennNr, 2);
    EXPECT_EQ(Gruppe(p, 3)->KennNr, 7) << "no # keeps its number";
    EXPECT_EQ(p.Undoliste.size(), 1u);
}

TEST_F(PlatineTest, FreeNumberFollowsTheHighestOfTheIdentifier)
{
    TPlatine p;
    EXPECT_EQ(p.FreieBauteilKennung("R#"), 1);
    p.BauteilListe.push_back(Komponente("R#", 1));
    p.BauteilListe.push_back(Komponente("R#", 5));
    p.BauteilListe.push_back(Komponente("C#", 9));
    auto plain = Komponente("R#", 30);
    plain->istBauteil = false;
    p.BauteilListe.push_back(std::move(plain));
    // The highest R# among components is 5, so the next free number is 6; the C# entry and the
    // non-component numbered 30 are not counted.
    EXPECT_EQ(p.FreieBauteilKennung("R#"), 6);

    // Only a board with a layer numbers what it is handed.
    TGruppe* neu = AsGruppe(p.BauteilListe.emplace_back(Komponente("R#", 0)).get());
    p.SetzeBtKennung(neu);
    EXPECT_EQ(neu->KennNr, 6);
    TBoard layer;
    TGruppe* dort = AsGruppe(layer.BauteilListe.emplace_back(Komponente("R#", 0)).get());
    layer.SetzeBtKennung(dort);
    // The same call on a layer leaves the number at 0.
    EXPECT_EQ(dort->KennNr, 0);
}

TEST_F(PlatineTest, ExtraFieldNamesAreListedOnceWhateverTheirCase)
{
    TPlatine p;
    auto feld = [](const char* name) {
        auto ef = std::make_unique<TExtrafield>();
        ef->Name = name;
        return ef;
    };
    p.ExtrafelderBauteil->ExtraFields.push_back(feld("Wert"));
    p.BauteilListe.push_back(std::make_unique<TBauteil>());
    p.BauteilListe.back()->ExtraFields.push_back(feld("wert"));
    p.BauteilListe.push_back(std::make_unique<TBauteil>());
    p.BauteilListe.back()->ExtraFields.push_back(feld("Farbe"));
    // Names are compared without case, and the first spelling wins, with the board's own fields
    // listed before the objects'.
    EXPECT_EQ(p.GetExtraFelderNames(), QStringList({"Wert", "Farbe"}));
}

TEST_F(PlatineTest, TextLabelsShowTheBoardVariables)
{
    TPlatine p;
    p.BeschreibungW = "B1";
    ProjectFileName = "/tmp/X/Amp.PW4";
    auto ef = std::make_unique<TExtrafield>();
    ef->Name = "Rev";
    ef->Value = "3";
    p.ExtrafelderBauteil->ExtraFields.push_back(std::move(ef));
    auto label = std::make_unique<TTextLabel>();
    label->DefinitionString = "<BoardName>|<BordName>|<ProjectName>|<ProjektOrdner>|<Rev>|<Datum>";
    TTextLabel* l = label.get();
    p.BauteilListe.push_back(std::move(label));

    p.SetTextLabel(nullptr);
    const QString datum = SprachDatum(QDate(2024, 5, 17));
    // BordName shows the board name too; ProjectName shows only the file's name, and ProjektOrdner
    // shows its folder with a trailing slash.
    EXPECT_EQ(l->TextString(), "B1|B1|Amp.PW4|/tmp/X/|3|" + datum);
    // The label holds at least eleven variables, more than the six used in its definition.
    ASSERT_GE(l->TextVars.Items.size(), 11u);
}

TEST_F(PlatineTest, TreeListsVisibleObjectsLastFirst)
{
    TPlatine p;
    for (const char* name : {"A", "B", "C", "D"}) {
        p.BauteilListe.push_back(std::make_unique<TBauteil>());
        p.BauteilListe.back()->SetName(name);
    }
    p.BauteilListe[1]->SetVisibleFlag(false);
    QTreeWidget tree;
    p.getTreeNodes(&tree);
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    const QString erwartet[] = {"D ", "C ", "A "};
    // The list runs from the last object to the first, leaves out hidden ones, and shows each name
    // followed by a space.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tree.topLevelItem(i)->text(0), erwartet[i]);
    EXPECT_EQ(p.BauteilListe[3]->Node, tree.topLevelItem(0));
    // A hidden object is given no tree node.
    EXPECT_EQ(p.BauteilListe[1]->Node, nullptr);
}

TEST_F(PlatineTest, UnitSetsTheSnapStepOfTheCurrentBoardOnly)
{
    TPlatine p;
    int changes = 0;
    p.OnEinheitChange = [&](TPlatine*) { ++changes; };
    // The snap step is 10 for mm, 25.4 for inch and 254 for the grid; setting the grid a second
    // time changes nothing, so the change callback fires three times.
    const std::pair<TLaengenmass, double> faelle[] = {{lmMM, 10}, {lmInch, 25.4}, {lmGrid, 254}, {lmGrid, 254}};
    for (const auto& [einheit, schritt] : faelle) {
        p.SetEinheit(einheit);
        EXPECT_NEAR(SnapStep, schritt, 1e-9);
        EXPECT_EQ(p.GetEinheit(), einheit);
    }
    EXPECT_EQ(changes, 3) << "a unit already in force fires nothing";

    // A library page or preview read elsewhere leaves the step alone.
    IstAktuellePlatine = [&](const TPlatine& b) { return &b == &p; };
    p.SetEinheit(lmMM);
    TPlatine seite;
    seite.SetEinheit(lmGrid);
    // The other board set the grid unit, but the step stays at mm's 10.
    EXPECT_NEAR(SnapStep, 10, 1e-9);
}

TEST_F(PlatineTest, SomeModesForceTheGridUnit)
{
    TPlatine p;
    p.SetEinheit(lmMM);
    int modeChanges = 0;
    p.OnModeChange = [&](TPlatine*) { ++modeChanges; };
    p.SetEditMode(emStandard);
    EXPECT_EQ(modeChanges, 0);
    p.SetEditMode(emDraht);
    EXPECT_EQ(p.GetEinheit(), lmMM);
    p.SetEditMode(emTrennen);
    // The separating mode forces the grid unit, while the wire mode kept mm; emStandard was
    // already in force and fired no mode change.
    EXPECT_EQ(p.GetEinheit(), lmGrid);
    EXPECT_EQ(modeChanges, 2);
}

TEST_F(PlatineTest, NameInUseIsTestedExactly)
{
    TPlatine p;
    p.BauteilListe.push_back(std::make_unique<TBauteil>());
    p.BauteilListe.back()->SetName("Pin 1");
    EXPECT_TRUE(p.NameIstBelegt("Pin 1"));
    // Names are compared with case, so "pin 1" is free.
    EXPECT_FALSE(p.NameIstBelegt("pin 1"));
}

TEST_F(PlatineTest, SolderPointsTakeTheSizeOfTheCopperUnderThem)
{
    QWidget fenster;
    // The board is given a parent window for this test.
    TPlatine p(&fenster);
    p.Bildschirmansicht.pa_LoetSeite = true;
    CurrentView = &p.Bildschirmansicht;
    TAuge pad;
    pad.M = {1000, 1000};
    pad.DM = 1.8;
    TBohrung andere;
    andere.M = {3000, 1000};
    andere.DM = 2.0;
    p.Kupfer = {&pad, &andere};

    struct Fall {
        TPoint Von, Bis;
        int16_t Stift;
        int32_t Erste, Zweite;
    };
    const Fall faelle[] = {
        {{1000, 1000}, {3000, 1000}, 200, 180, 203},  // pad; other copper capped at 80 % of the pitch
        {{1000, 1000}, {3000, 1000}, 100, 180, 130},  // other copper: pen + 30
        {{5000, 5000}, {3000, 1000}, 250, 250, 203},  // no copper keeps the pen, uncapped
    };
    for (const Fall& f : faelle) {
        auto draht = std::make_unique<TDraht>();
        draht->PunktListe.Add(f.Von);
        draht->PunktListe.Add(f.Bis);
        draht->SetStiftBreite(f.Stift);
        TBauteil* d = p.BauteilListe.emplace_back(std::move(draht)).get();
        // Solder points are computed only for the solder side, which the view in force shows here.
        p.SetzeBauteilLoetstellenDM(nullptr, false);
        ASSERT_EQ(d->LoetStellen.size(), 2u);
        EXPECT_EQ(d->LoetStellen[0]->DM, f.Erste) << f.Stift;
        EXPECT_EQ(d->LoetStellen[1]->DM, f.Zweite) << f.Stift;
        // Each case starts with an empty list, so only one wire is measured at a time.
        p.BauteilListe.clear();
    }

    // Seen from the component side nothing is computed.
    p.Bildschirmansicht.pa_LoetSeite = false;
    auto draht = std::make_unique<TDraht>();
    draht->PunktListe.Add({1000, 1000});
    TBauteil* d = p.BauteilListe.emplace_back(std::move(draht)).get();
    p.SetzeBauteilLoetstellenDM(nullptr, false);
    EXPECT_TRUE(d->LoetStellen.empty());
    // The copper list pointed at objects on this function's stack, so it is emptied before they
    // go.
    p.Kupfer.clear();
}

// The program-wide view may point into a board only while the board lives.
TEST_F(PlatineTest, AFreedBoardTakesTheCurrentViewWithIt)
{
    TPlatine bleibt;
    // druck takes the values -1, 4 and 9: first the screen view, then two print views.
    for (int druck = -1; druck < 10; druck += 5) {
        auto weg = std::make_unique<TPlatine>();
        CurrentView = druck < 0 ? &weg->Bildschirmansicht : &weg->PrintAnsicht[size_t(druck)];
        // Destroying the board must set the view in force back to null, because it pointed into
        // that board.
        weg.reset();
        EXPECT_EQ(CurrentView, nullptr) << druck;
        bleibt.SetZoom(2.0);  // reads the current view
    }
    CurrentView = bleibt.Ansicht;
    // A temporary board taking a snapshot and then being destroyed leaves another board's view in
    // force untouched.
    TPlatine().Backup();
    EXPECT_EQ(CurrentView, bleibt.Ansicht) << "another board's view stays";
    // Cleared again so that no later test sees a view of a board that has been freed.
    CurrentView = nullptr;
}
