// The properties of the selection opened by a real double click on a shown
// stripboard: each object's own dialog, and the panel that edits several
// selected objects together, changing only what the user touched.
#include "EditTestSupport.h"

#include "foundation/ColorDefs.h"
#include "objects/Bohrung.h"
#include "objects/Leiterbahn.h"
#include "objects/PropDialogRun.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <cmath>
#include <functional>

namespace {

// Maps hole indices to a board point: x is i steps of EditRaster from 0, and y is j steps from
// 127, so Loch(20, 12) is {20 * EditRaster, 127 + 12 * EditRaster}. Neighbouring indices are one
// hole apart.
TPoint Loch(int i, int j) { return {i * EditRaster, 127 + j * EditRaster}; }

// Fixture for the property tests. The helpers build objects and hand them to the board through
// Lege, select them with Waehle, then open the dialog with a double click while Lauf is armed with
// the edit to perform. Lauf then reports what the dialog showed.
class EigenschaftenTest : public EditTest {
public:
    void SetUp() override
    {
        // The base setup must run first: the translator and length units below act on the board
        // and view it creates.
        EditTest::SetUp();
        // Rows are looked up by their translated names through T, so the translator must exist
        // before any row is searched.
        InitTranslator();
        InitLengthUnits();
        // Only the standard mode opens properties on a double click; a drawing mode does not, as
        // DoubleClickInADrawingModeOpensNothing shows.
        B().SetEditMode(emStandard);
        // Shows the board at zoom 3, not from the solder side, at hole (20, 12), which the tests
        // click around.
        Ansehen(3, false, Loch(20, 12));
    }

    // A line through two holes, of a pen colour and width.
    TDraht* Linie(TPoint a, TPoint b, TColor farbe = clBlack, int16_t breite = 50, TBauteilTyp art = btLine)
    {
        // A two-point object of the given kind; the default btLine gives a drawing line, and
        // btDraht or btRect give other kinds with the same two points.
        auto d = Draht(art, {a, b}, breite);
        d->SetStiftfarbe(farbe);
        // Lege takes ownership of the object and returns a raw pointer that stays valid while the
        // board holds it.
        return Lege(std::move(d));
    }
    // A component holding one line.
    TGruppe* Bauteil(TPoint a, TPoint b)
    {
        auto g = std::make_unique<TGruppe>();
        // Marking the group as a component, with a Kennung, is what gives its dialog the component
        // rows such as Wert/Typ and Kennung.
        g->istBauteil = true;
        g->Kennung = QStringLiteral("R#");
        g->add(Draht(btLine, {a, b}));
        // Left unselected so that only Waehle, or a test's own BtMarkieren calls, decide the
        // selection.
        g->SetMarkiert(false);
        return Lege(std::move(g));
    }
    TTextLabel* Text(TPoint ecke, const QString& text)
    {
        auto t = std::make_unique<TTextLabel>();
        t->DefinitionString = text;
        // Four corners of the frame, 1000 wide and 200 high from ecke; the text case double clicks
        // at ecke + 100, inside it.
        t->TextPunkt = {ecke, TPoint{ecke.X + 1000, ecke.Y}, TPoint{ecke.X + 1000, ecke.Y + 200},
                        TPoint{ecke.X, ecke.Y + 200}};
        t->SetMarkiert(false);
        return Lege(std::move(t));
    }
    // For round objects with a centre M and a diameter DM in millimetres; typing "0,8" into a
    // drill hole's Durchmesser row gives DM 0.8.
    template <class T>
    T* Rund(TPoint m, double dm)
    {
        auto r = std::make_unique<T>();
        r->M = m;
        r->DM = dm;
        r->SetMarkiert(false);
        return Lege(std::move(r));
    }
    TLeiterbahn* Bahn(TPoint a, TPoint b)
    {
        auto l = std::make_unique<TLeiterbahn>();
        l->PunktListe.Add(a);
        l->PunktListe.Add(b);
        // Adds {-1, -1} entries until the connection list is as long as AnschlussCount asks for
        // its two points.
        while (l->AnschlussListe.Count() < l->AnschlussCount())
            l->AnschlussListe.Add({-1, -1});
        l->SetStiftBreite(100);
        l->SetMarkiert(false);
        return Lege(std::move(l));
    }

    // Selects in this order: the last one is the reference object.
    void Waehle(std::initializer_list<TBauteil*> objekte)
    {
        // Clears any earlier selection, so the set is exactly the listed objects.
        B().AllesMarkieren(false);
        for (TBauteil* b : objekte)
            B().BtMarkieren(b, true, false);
        // Repaints so the shown picture matches the new selection before the double click arrives.
        B().Paint();
    }
    // The dialog of the selection by a double click at p; edit runs in it.
    void Oeffne(TPoint p, const std::function<void()>& edit, bool ok = true)
    {
        // Arms before the click because the dialog runs during Doppelklick; edit runs while it is
        // shown, then it closes with OK, or Cancel when ok is false.
        Lauf.Arm(edit, ok);
        Doppelklick(p);
    }

    void Tippe(TProp* zeile, const QString& text) { TippeInZeile(zeile, text); }
    // n picks among rows with the same name; without it the first match is taken.
    void Tippe(const QString& name, const QString& text, int n = 0) { Tippe(Lauf.Row(name, n), text); }
    void Kreuze(const QString& name)
    {
        TProp* zeile = Lauf.Row(name);
        // On a missing row the assertion returns from this helper only, and the calling test goes
        // on.
        ASSERT_TRUE(zeile);
        // Clicks the box itself, so it toggles as a user would and the panel notes the row as
        // touched.
        QTest::mouseClick(qobject_cast<TCheckPropEditor*>(zeile->Editor.data())->Check, Qt::LeftButton);
    }
    // Picks a colour in the chooser the swatch opens.
    void Farbe(const QString& name, TColor farbe, int n = 0)
    {
        // Replaces the colour chooser with one that reports farbe as chosen, so clicking the
        // swatch opens no real dialog; the custom-colour list is left as given.
        seams().ChooseColor = [farbe](TColor& c, QList<TColor>&) {
            c = farbe;
            return true;
        };
        TProp* zeile = Lauf.Row(name, n);
        ASSERT_TRUE(zeile);
        QTest::mouseClick(qobject_cast<TColorPropEditor*>(zeile->Editor.data())->ColorShape, Qt::LeftButton);
    }
    TColor Gezeigt(const QString& name, int n = 0)
    {
        // A selection with mixed colours shows ColorSelect here, as
        // MixedPenColoursShowTheSelectColourAndStayUnlessChosen expects.
        return qobject_cast<TColorPropEditor*>(Lauf.Row(name, n)->Editor.data())->ColorShape->Color();
    }
    QString Feld(const QString& name, int n = 0)
    {
        TProp* zeile = Lauf.Row(name, n);
        // A row is edited either by a plain text editor or by a length editor; both keep their
        // text in Edit.
        if (auto* e = qobject_cast<TEditPropEditor*>(zeile->Editor.data()))
            return e->Edit->text();
        return qobject_cast<TLaengenmassEditor*>(zeile->Editor.data())->Edit->text();
    }

    // Translates a key the same way the dialog labels its rows, so lookups match in any language.
    static QString T(const char* key) { return Translate(QString::fromUtf8(key)); }
    // Records each dialog run: Shown counts them, and Rows and Caption hold the last one's row
    // names and title.
    TPropDialogRun Lauf;
};

} // namespace

// ---- One object: its own dialog --------------------------------------------------

class EinObjektTest : public EigenschaftenTest, public ::testing::WithParamInterface<int> {
public:
    // One case: Lege builds the object, Klick is where to double click, Zeile and Text are the row
    // and what to type, and Pruefe checks the object after OK.
    struct Fall {
        const char* Name;
        std::function<TBauteil*(EinObjektTest&)> Lege;
        TPoint Klick;
        QString Zeile;
        const char* Text;
        std::function<void(TBauteil*)> Pruefe;
    };
    std::vector<Fall> Faelle();
};

// Each class's dialog, a row of it and what typing into the row does.
std::vector<EinObjektTest::Fall> EinObjektTest::Faelle()
{
    // a and b are holes four apart on row 12, and mitte is the hole halfway between them, on the
    // line from a to b.
    const TPoint a = Loch(18, 12), b = Loch(22, 12), mitte = Loch(20, 12);
    // Lengths are typed with a decimal comma: "0,8" mm becomes pen width 80 and diameter 0.8. The
    // text case clicks inside the label's frame, and the component case edits Wert/Typ.
    return {
        {"line name", [=](EinObjektTest& t) { return t.Linie(a, b); }, mitte, T("Name"), "Masse",
         [](TBauteil* o) { EXPECT_EQ(o->GetName(), QStringLiteral("Masse")); }},
        {"wire width", [=](EinObjektTest& t) { return t.Linie(a, b, clBlack, 50, btDraht); }, mitte,
         T("Breite") + " [mm]", "0,8", [](TBauteil* o) { EXPECT_EQ(o->Stiftbreite(), 80); }},
        {"text", [=](EinObjektTest& t) { return t.Text(a, QStringLiteral("R1")); }, TPoint{a.X + 100, a.Y + 100},
         T("Text"), "C7", [](TBauteil* o) { EXPECT_EQ(static_cast<TTextLabel*>(o)->DefinitionString, "C7"); }},
        {"drill hole", [=](EinObjektTest& t) { return t.Rund<TBohrung>(mitte, 1.0); }, mitte, T("Durchmesser"),
         "0,8", [](TBauteil* o) { EXPECT_DOUBLE_EQ(static_cast<TBohrung*>(o)->DM, 0.8); }},
        {"component", [=](EinObjektTest& t) { return t.Bauteil(a, b); }, mitte, T("Wert") + "/" + T("Typ"), "4k7",
         [](TBauteil* o) { EXPECT_EQ(static_cast<TGruppe*>(o)->Typ, "4k7"); }},
        {"track", [=](EinObjektTest& t) { return t.Bahn(a, b); }, mitte, T("Breite"), "3",
         [](TBauteil* o) { EXPECT_EQ(o->Stiftbreite(), 150); }},
    };
}

// Cancel changes nothing and leaves no undo step; OK writes the row and is
// one undo step, whose undo gives the board's bytes back.
TEST_P(EinObjektTest, DoubleClickOpensTheObjectsDialogOkIsOneUndoStepCancelChangesNothing)
{
    // The parameter indexes Faelle, so the bound in INSTANTIATE_TEST_SUITE_P must equal the number
    // of cases.
    const Fall fall = Faelle()[size_t(GetParam())];
    SCOPED_TRACE(fall.Name);
    TBauteil* b = fall.Lege(*this);
    Waehle({b});
    // The serialised board bytes and the undo count before any dialog, compared after Cancel and
    // after Undo.
    const QByteArray vorher = Block();
    const size_t schritte = B().Undoliste.size();

    // First run: type into the row, then Cancel.
    Oeffne(fall.Klick, [&] { Tippe(fall.Zeile, QString::fromUtf8(fall.Text)); }, false);
    ASSERT_EQ(Lauf.Shown, 1);
    EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
    EXPECT_EQ(B().Undoliste.size(), schritte) << "a cancelled dialog leaves no step";
    // Cancelling keeps the selection as it was.
    EXPECT_EQ(B().SelectedObjects, std::vector<TBauteil*>{b});

    // Second run: the same typing, closed with OK.
    Oeffne(fall.Klick, [&] { Tippe(fall.Zeile, QString::fromUtf8(fall.Text)); });
    ASSERT_EQ(Lauf.Shown, 2);
    // Checks the object that is selected after OK.
    fall.Pruefe(B().SelectedObjects.front());
    // The double click sets DblClickFlag and the next press clears it; a flag still set would mean
    // that press reached the board.
    EXPECT_FALSE(B().DblClickFlag) << "the press after the double click was swallowed";
    ASSERT_EQ(B().Undoliste.size(), schritte + 1);
    // Undoing the one new step must give back the exact bytes captured before the first dialog.
    B().Undo();
    EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
}

// Six parameters, one for each case in Faelle; a new case needs this bound raised.
INSTANTIATE_TEST_SUITE_P(Klassen, EinObjektTest, ::testing::Range(0, 6));

TEST_F(EigenschaftenTest, DoubleClickInADrawingModeOpensNothing)
{
    TDraht* l = Linie(Loch(18, 12), Loch(22, 12));
    Waehle({l});
    // Switches to line drawing after selecting, then selects again so a selection exists in the
    // new mode.
    B().SetEditMode(emLine);
    Waehle({l});
    const size_t vorher = B().BauteilListe.size();
    Lauf.Arm();
    // Clicks two rows below the line, where the press draws rather than opening anything.
    Doppelklick(Loch(20, 14));
    EXPECT_EQ(Lauf.Shown, 0);
    // Only a lower bound: the press may add objects as line drawing does, but nothing may be
    // removed.
    EXPECT_GE(B().BauteilListe.size(), vorher) << "the press draws as in the mode";
    QCoreApplication::processEvents();
}

// ---- Several objects: the panel ----------------------------------------------------

TEST_F(EigenschaftenTest, MixedPenColoursShowTheSelectColourAndStayUnlessChosen)
{
    TDraht* a = Linie(Loch(18, 10), Loch(22, 10), clBlue);
    TDraht* b = Linie(Loch(18, 12), Loch(22, 12), clGreen);
    TDraht* c = Linie(Loch(18, 14), Loch(22, 14), clRed);
    Waehle({a, b, c});
    // Filled in during the dialog, because the swatch can only be read while it is shown.
    TColor gezeigt = 0;
    Oeffne(Loch(20, 14), [&] {
        gezeigt = Gezeigt(T("Farbe"));
        // Typing only the name must leave each line's own colour, even though the swatch showed
        // none of them.
        Tippe(T("Name"), QStringLiteral("Bus"));
    });
    // The panel's title is the board's info text for the selection.
    EXPECT_EQ(Lauf.Caption, B().InfoString1);
    EXPECT_EQ(gezeigt, ColorSelect);
    EXPECT_EQ(a->Stiftfarbe(), clBlue);
    EXPECT_EQ(b->Stiftfarbe(), clGreen);
    EXPECT_EQ(c->Stiftfarbe(), clRed);
    for (TDraht* d : {a, b, c})
        EXPECT_EQ(d->GetName(), QStringLiteral("Bus"));

    // Choosing a colour in the swatch gives it to all three lines.
    Oeffne(Loch(20, 14), [&] { Farbe(T("Farbe"), clRed); });
    for (TDraht* d : {a, b, c})
        EXPECT_EQ(d->Stiftfarbe(), clRed);
}

// The rows the panel offers follow the families that every selected object
// belongs to; the reference object is the one selected last.
TEST_F(EigenschaftenTest, RowsFollowWhatAllSelectedObjectsShare)
{
    TGruppe* r1 = Bauteil(Loch(10, 6), Loch(14, 6));
    TGruppe* r2 = Bauteil(Loch(10, 8), Loch(14, 8));
    TDraht* draht = Linie(Loch(10, 10), Loch(14, 10), clBlack, 50, btDraht);
    TDraht* linie = Linie(Loch(10, 12), Loch(14, 12));
    TDraht* kupfer = Linie(Loch(10, 14), Loch(14, 14));
    TDraht* linie2 = Linie(Loch(10, 16), Loch(14, 16));
    // Only the copper flag differs from the other lines; with kupfer as the reference object,
    // Name, pen and HPGL rows drop out.
    kupfer->SetKupferFlag(true);

    struct Fall {
        const char* Name;
        std::vector<TBauteil*> Auswahl;
        QStringList Zeilen;
    };
    // Row names composed as the dialog labels them: pen/tool, and a millimetre suffix on the width
    // row.
    const QString stift = T("Stift") + "/" + T("Werkzeug"), mm = QStringLiteral(" [mm]");
    const Fall faelle[] = {
        {"two components and a wire", {r1, r2, draht}, {T("Name")}},
        {"a line, then a component", {linie, r1}, {T("Name"), T("Position"), T("Mitte") + " X", T("Mitte") + " Y"}},
        {"a component, then a line",
         {r1, linie},
         {T("Name"), T("Abmessungen"), T("Breite"), T("Höhe"), T("Position"), T("Mitte") + " X", T("Mitte") + " Y"}},
        {"two lines",
         {linie, linie2},
         {T("Name"), stift, T("Farbe"), T("Breite") + mm, QStringLiteral("HPGL Export"), T("Abmessungen"),
          T("Breite"), T("Höhe"), T("Position"), T("Mitte") + " X", T("Mitte") + " Y"}},
        {"a copper line last",
         {linie, kupfer},
         {T("Abmessungen"), T("Breite"), T("Höhe"), T("Position"), T("Mitte") + " X", T("Mitte") + " Y"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        B().AllesMarkieren(false);
        for (TBauteil* b : f.Auswahl)
            B().BtMarkieren(b, true, false);
        EXPECT_TRUE(B().KannsteEigenschaften());
        // No edit and Cancel: the run only records the rows offered.
        Lauf.Arm({}, false);
        // Calls the double-click handler directly, so no press follows it.
        B().DblClick();
        // Cleared by hand because no press arrives to swallow, so the next case starts as if
        // fresh.
        B().DblClickFlag = false;
        EXPECT_EQ(Lauf.Rows, f.Zeilen);
    }
}

TEST_F(EigenschaftenTest, NothingSharedOpensNothingAndDisablesTheCommand)
{
    TBohrung* loch = Rund<TBohrung>(Loch(20, 10), 1.0);
    TLeiterbahn* bahn = Bahn(Loch(18, 14), Loch(22, 14));
    Waehle({loch, bahn});
    // A drill hole and a track share no family, so the command is disabled.
    EXPECT_FALSE(B().KannsteEigenschaften());
    Lauf.Arm();
    B().DblClick();
    EXPECT_EQ(Lauf.Shown, 0);
    // DblClick leaves the flag unset when there is nothing to show.
    EXPECT_FALSE(B().DblClickFlag) << "nothing happens at all";
}

// Two lines that differ in everything; only the width is typed: the width
// changes, every other byte of each record stays, and one undo restores all.
TEST_F(EigenschaftenTest, OnlyTheTouchedFieldChangesInEveryObject)
{
    // Different colours and widths, and b below also gets a different shape and fill, so any spill
    // of a value would show in a record.
    TDraht* a = Linie(Loch(18, 10), Loch(22, 10), clBlue, 30);
    TDraht* b = Linie(Loch(17, 12), Loch(24, 13), clGreen, 70);
    a->SetName(QStringLiteral("A"));
    b->SetFuellenFlag(true);
    Waehle({a, b});
    // Each object's record bytes before the edit, used to compare all but the width.
    const QByteArray vorher = Block(), recordA = Record(a), recordB = Record(b);
    QString gezeigteBreite;
    Oeffne(Loch(20, 10), [&] {
        gezeigteBreite = Feld(T("Breite") + " [mm]");
        // "1,2" mm becomes pen width 120 on both lines.
        Tippe(T("Breite") + " [mm]", QStringLiteral("1,2"));
    });
    // With widths 30 and 70 the width field starts empty.
    EXPECT_EQ(gezeigteBreite, QString()) << "mixed widths show an empty text";
    EXPECT_EQ(a->Stiftbreite(), 120);
    EXPECT_EQ(b->Stiftbreite(), 120);
    // Puts the old widths back only to compare records; any other changed byte would show as a
    // difference.
    a->fStiftBreite = 30;
    b->fStiftBreite = 70;
    EXPECT_EQ(Record(a), recordA);
    EXPECT_EQ(Record(b), recordB);
    // Restores the edited width so Undo starts from the state the panel left and must return it
    // all.
    a->fStiftBreite = b->fStiftBreite = 120;
    B().Undo();
    EXPECT_EQ(Block(), vorher) << FirstDifference(Block(), vorher);
}

TEST_F(EigenschaftenTest, CancelledPanelChangesNothingAndTakesNoSnapshot)
{
    TDraht* a = Linie(Loch(18, 10), Loch(22, 10));
    TDraht* b = Linie(Loch(18, 12), Loch(22, 12));
    Waehle({a, b});
    const QByteArray vorher = Block();
    Oeffne(Loch(20, 12), [&] { Tippe(T("Name"), QStringLiteral("X")); }, false);
    EXPECT_EQ(Lauf.Shown, 1);
    EXPECT_EQ(Block(), vorher);
    // A cancelled panel pushes no undo step at all.
    EXPECT_FALSE(B().KannsteUndo());
}

// Values typed past their limits are kept to them.
TEST_F(EigenschaftenTest, ValuesAreKeptWithinTheirLimits)
{
    struct Fall {
        const char* Name;
        std::function<std::vector<TBauteil*>(EigenschaftenTest&)> Lege;
        QString Zeile;
        const char* Text;
        std::function<void(const std::vector<TBauteil*>&)> Pruefe;
    };
    // Millimetres entered beyond a limit are clamped: pen width 7 mm gives 500, track widths end
    // at 10 and 500, drill diameters at 0.1 and 50.
    const Fall faelle[] = {
        {"pen width 7 mm", [this](EigenschaftenTest&) {
             return std::vector<TBauteil*>{Linie(Loch(18, 10), Loch(22, 10), 0, 50, btDraht),
                                           Linie(Loch(18, 12), Loch(22, 12), 0, 50, btDraht)};
         },
         T("Breite") + " [mm]", "7", [](const auto& v) { for (auto* b : v) EXPECT_EQ(b->Stiftbreite(), 500); }},
        {"track 0.05 mm", [this](EigenschaftenTest&) {
             return std::vector<TBauteil*>{Bahn(Loch(18, 10), Loch(22, 10)), Bahn(Loch(18, 12), Loch(22, 12))};
         },
         T("Breite"), "0,05", [](const auto& v) { for (auto* b : v) EXPECT_EQ(b->Stiftbreite(), 10); }},
        {"track 700 mm", [this](EigenschaftenTest&) {
             return std::vector<TBauteil*>{Bahn(Loch(18, 10), Loch(22, 10)), Bahn(Loch(18, 12), Loch(22, 12))};
         },
         T("Breite"), "700", [](const auto& v) { for (auto* b : v) EXPECT_EQ(b->Stiftbreite(), 500); }},
        {"drill 60 mm", [this](EigenschaftenTest&) {
             return std::vector<TBauteil*>{Rund<TBohrung>(Loch(18, 12), 1.0), Rund<TBohrung>(Loch(22, 12), 1.2)};
         },
         T("Durchmesser"), "60", [](const auto& v) {
             for (auto* b : v) EXPECT_DOUBLE_EQ(static_cast<TRundteil*>(b)->DM, 50.0);
         }},
        {"drill 0.05 mm", [this](EigenschaftenTest&) {
             return std::vector<TBauteil*>{Rund<TBohrung>(Loch(18, 12), 1.0), Rund<TBohrung>(Loch(22, 12), 1.2)};
         },
         T("Durchmesser"), "0,05", [](const auto& v) {
             for (auto* b : v) EXPECT_DOUBLE_EQ(static_cast<TRundteil*>(b)->DM, 0.1);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        B().AllesMarkieren(false);
        // Empties the board between cases, so each case sees only its own two objects.
        B().deleteAll();
        const auto objekte = f.Lege(*this);
        B().AllesMarkieren(false);
        for (TBauteil* b : objekte)
            B().BtMarkieren(b, true, false);
        Lauf.Arm([&] { Tippe(f.Zeile, QString::fromUtf8(f.Text)); });
        B().DblClick();
        B().DblClickFlag = false;
        // At least one row shows that the panel was really opened.
        ASSERT_GT(Lauf.Rows.size(), 0);
        f.Pruefe(objekte);
    }
}

// Text heights are kept to 0.5 .. 50 mm; the frame scales with the height.
TEST_F(EigenschaftenTest, TextHeightIsKeptWithinItsLimits)
{
    // Typed text and expected height in mm: 0.2 is raised to 0.5, 80 is lowered to 50, 3 is kept,
    // and "abc", not a number, ends at 2.
    const std::pair<const char*, double> faelle[] = {{"0,2", 0.5}, {"80", 50}, {"3", 3}, {"abc", 2}};
    for (const auto& [text, mm] : faelle) {
        SCOPED_TRACE(text);
        B().AllesMarkieren(false);
        B().deleteAll();
        TTextLabel* a = Text(Loch(10, 10), QStringLiteral("R1"));
        TTextLabel* b = Text(Loch(10, 20), QStringLiteral("C22"));
        Waehle({a, b});
        Lauf.Arm([&] { Tippe(T("Höhe") + " [mm]", QString::fromUtf8(text)); });
        B().DblClick();
        B().DblClickFlag = false;
        for (TTextLabel* t : {a, b}) {
            // The height is compared as a magnitude in millimetres, within 0.011 mm.
            EXPECT_NEAR(std::abs(t->CalcFontHeight()) / 100.0, mm, 0.011);
            // Each frame corner must stay a bounded point after scaling with the new height.
            for (const TPoint& p : t->TextPunkt)
                EXPECT_LT(std::abs(p.X) + std::abs(p.Y), 1000000);
        }
        // Changing the height must not touch either label's text.
        EXPECT_EQ(a->DefinitionString, "R1");
        EXPECT_EQ(b->DefinitionString, "C22");
    }
}

// A coordinate left as shown keeps each object's own.
TEST_F(EigenschaftenTest, PositionTakesOnlyTheCoordinateTyped)
{
    TBohrung* a = Rund<TBohrung>(Loch(18, 10), 1.0);
    TBohrung* b = Rund<TBohrung>(Loch(22, 12), 1.0);
    Waehle({a, b});
    QString gezeigtX;
    Oeffne(Loch(22, 12), [&] {
        gezeigtX = Feld(T("Mitte") + " X");
        Tippe(T("Mitte") + " X", QStringLiteral("50"));
    });
    // Differing centres show "0" in the X field.
    EXPECT_EQ(gezeigtX, QStringLiteral("0")) << "mixed positions show 0";
    // "50" mm is 5000 units from the hole origin LochUrsprung in X, while each hole keeps its own
    // Y and diameter.
    EXPECT_EQ(a->M, (TPoint{5000 + B().LochUrsprung.X, Loch(18, 10).Y}));
    EXPECT_EQ(b->M, (TPoint{5000 + B().LochUrsprung.X, Loch(22, 12).Y}));
    EXPECT_DOUBLE_EQ(a->DM, 1.0);
}

// Components: only the typed texts and the ticked box change.
TEST_F(EigenschaftenTest, ComponentTextsAndListFlagOfSeveralComponents)
{
    TGruppe* a = Bauteil(Loch(10, 6), Loch(14, 6));
    TGruppe* b = Bauteil(Loch(10, 8), Loch(14, 8));
    a->Typ = QStringLiteral("10k");
    b->Typ = QStringLiteral("22k");
    a->BeschreibungW = b->BeschreibungW = QStringLiteral("Widerstand");
    a->InSListAufnehmen = b->InSListAufnehmen = false;
    Waehle({a, b});
    QString typ, beschreibung;
    Lauf.Arm([&] {
        typ = Feld(T("Wert") + "/" + T("Typ"));
        beschreibung = Feld(T("Beschreibung"));
        Tippe(T("Kennung"), QStringLiteral("RV#"));
        // Both components start unticked, so one click ticks the list flag for both.
        Kreuze(T("Erscheint in Stückliste"));
    });
    B().DblClick();
    // Differing values (10k, 22k) show an empty field; the shared description shows its text.
    EXPECT_EQ(typ, QString());
    EXPECT_EQ(beschreibung, QStringLiteral("Widerstand"));
    EXPECT_EQ(a->Typ, QStringLiteral("10k"));
    EXPECT_EQ(b->Typ, QStringLiteral("22k"));
    for (TGruppe* g : {a, b}) {
        EXPECT_EQ(g->Kennung, QStringLiteral("RV#"));
        EXPECT_TRUE(g->InSListAufnehmen);
        EXPECT_EQ(g->BeschreibungW, QStringLiteral("Widerstand"));
    }
}

// Mixed fill shows "none" ticked; unticking fills all, the fill colour stays.
TEST_F(EigenschaftenTest, FillOfSeveralShapes)
{
    TDraht* a = Linie(Loch(18, 10), Loch(22, 12), clBlack, 50, btRect);
    TDraht* b = Linie(Loch(18, 14), Loch(22, 16), clBlack, 50, btRect);
    a->SetFuellenFlag(true);
    b->SetFuellenFlag(false);
    a->SetBrushfarbe(clYellow);
    b->SetBrushfarbe(clAqua);
    Waehle({a, b});
    bool keine = false;
    Lauf.Arm([&] {
        // Read before clicking: with one shape filled and one not, "Keine" shows ticked.
        keine = qobject_cast<TCheckPropEditor*>(Lauf.Row(T("Keine"))->Editor.data())->Check->isChecked();
        // Unticking "Keine" fills both shapes; each keeps its own brush colour, since no colour
        // was chosen.
        Kreuze(T("Keine"));
    });
    B().DblClick();
    EXPECT_TRUE(keine);
    EXPECT_TRUE(a->FuellenFlag());
    EXPECT_TRUE(b->FuellenFlag());
    EXPECT_EQ(a->Brushfarbe(), clYellow);
    EXPECT_EQ(b->Brushfarbe(), clAqua);
}
