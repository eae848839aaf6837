/*
 * Checks TBauteil's behaviour outside streaming: defaults, rectangles and position, fill-bitmap
 * corners under geometry changes, connection points, names by language, flags, extra fields, the
 * class factory, hit testing and repainting, visibility and the rubber band. TRectObject supplies
 * a rectangle, connection points and a language-dependent default name, so the base-class methods
 * that depend on these overrides can be observed. TPaintProbe collects every region Qt repaints so
 * invalidation can be compared with the expected device rectangle. The fixture's TearDown restores
 * LanguageIndex, PositionOrigin and the seams, which several tests change, so no test leaks them
 * into the next.
 */
#include "objects/Bauteil.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/Exceptions.h"
#include "platform/Canvas.h"
#include "platform/Seams.h"

#include <QtGui/QPaintEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <numbers>

namespace {

// An object with a bounding rectangle, connection points and a default name
// by language, as the descendants have.
class TRectObject : public TBauteil {
public:
    // MaxRect returns this, so PointRect, PunktRect, ClickRect and MittenDrin of the base class
    // are derived from it in these tests.
    TRect Rect;
    int Count = 0;
    TRect MaxRect() override { return Rect; }
    // The base call comes first so the base class's own move applies, such as shifting the
    // fill-bitmap corners; then the rectangle follows by the same offset.
    void verschieben(TPoint d) override
    {
        TBauteil::verschieben(d);
        OffsetRect(Rect, d.X, d.Y);
    }
    int AnschlussCount() override { return Count; }
    // Only the first Count entries are listed, so Count must not exceed the length of
    // AnschlussListe.
    void getAnschluesse(std::vector<TPoint*>& list) override
    {
        for (int i = 0; i < Count; ++i)
            list.push_back(AnschlussListe[i]);
    }
    // An own name wins; otherwise language 0 gives "Draht" and any other index gives "Wire", which
    // the name test relies on for index 2.
    QString InfoString1() override { return !fName.isEmpty() ? fName : LanguageIndex == 0 ? "Draht" : "Wire"; }
    // The region covers only the upper-left tenth of the rectangle.
    int RegionCalls = 0, KnotenCalls = 0;
    // RegionCalls lets a test see whether KreuztRect built a region at all.
    QRegion Region(TCanvas* c) override
    {
        ++RegionCalls;
        // For Rect (0, 0, 200, 200) the region is (0, 0, 20, 20) in board units, mapped to device
        // units with the canvas mapping.
        return CreateRectRgn(c->Mapping.LPtoDP(TRect(Rect.Left, Rect.Top, Rect.Left + Rect.Width() / 10,
                                                     Rect.Top + Rect.Height() / 10)));
    }
    // Counted so the invalidation test can check that invalidate also calls this once.
    void invalidateKnoten(TNeuZeichnen&, TCanvas*) override { ++KnotenCalls; }
};

class TPaintProbe : public QWidget {
public:
    QRegion Painted;

protected:
    // Adds up every repainted region, so after processing events the union of all paint events is
    // visible.
    void paintEvent(QPaintEvent* e) override { Painted += e->region(); }
};

class BauteilTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        LanguageIndex = 0;
        PositionOrigin = {};
        resetSeams();
    }
};

} // namespace

TEST_F(BauteilTest, NewObjectDefaults)
{
    TBauteil b;
    EXPECT_EQ(b.ClassName(), "TBauteil");
    EXPECT_TRUE(b.fHatPotential);
    EXPECT_TRUE(b.fHatNeuesPotentialBekommen);
    EXPECT_EQ(b.fLoetStellenDurchmesser, 100);
    EXPECT_TRUE(b.fVisible);
    EXPECT_TRUE(b.istEingeloetet);
    EXPECT_EQ(b.RotationsRichtung, 1);
    EXPECT_EQ(b.fGlaettenStil, glSpline);
    EXPECT_EQ(b.fBauteilTyp, btNone);
    EXPECT_EQ(b.fPotentialFarbe, 0);
    EXPECT_EQ(b.fStiftBreite, 0);
    EXPECT_FALSE(b.fMarkiert || b.fFuellenFlag || b.fHasteBitmap || b.fistAufLoetSeite || b.istInGruppe);
    EXPECT_EQ(b.AnschlussListe.Count(), 0);
    EXPECT_TRUE(b.ExtraFields.empty());
    EXPECT_EQ(b.GetBtmap(), nullptr);
    EXPECT_EQ(b.MaxRect(), TRect(0, 0, 0, 0));
    EXPECT_EQ(b.AnschlussCount(), 0);
    EXPECT_TRUE(b.KannsteFreiRotieren());
    EXPECT_FALSE(b.DoEigenschaftenDlg());
    EXPECT_TRUE(b.InfoString1().isEmpty() && b.InfoString2().isEmpty() && b.PinInfo().isEmpty());
}

TEST_F(BauteilTest, RectanglesAndPosition)
{
    TRectObject o;
    o.Rect = {0, 0, 101, 101};
    o.SetStiftBreite(25);
    EXPECT_EQ(o.PointRect(), TRect(12, 12, 88, 88));  // 12.5 and 88.5 round to even
    // PunktRect differs from PointRect here only in its right and bottom edges, 89 against 88.
    EXPECT_EQ(o.PunktRect(nullptr), TRect(12, 12, 89, 89));
    // The click rectangle grows the rectangle by 60 on every side regardless of pen width: 0 - 60
    // = -60 and 101 + 60 = 161.
    EXPECT_EQ(o.ClickRect(nullptr), TRect(-60, -60, 161, 161));
    // The centre uses integer division: (0 + 101) / 2 = 50.
    EXPECT_EQ(o.MittenDrin(nullptr), TPoint(50, 50));
    EXPECT_EQ(o.GetPosition(), TPoint(50, 50));
    PositionOrigin = {0, 127};
    // GetPosition subtracts the origin from the centre: 50 - 0 = 50 and 50 - 127 = -77.
    EXPECT_EQ(o.GetPosition(), TPoint(50, -77));
    o.SetPosition({0, 0});
    // Setting position (0, 0) moves the centre onto the origin, a shift of (-50, +77): 0 - 50 =
    // -50 and 101 + 77 = 178.
    EXPECT_EQ(o.Rect, TRect(-50, 77, 51, 178));

    o.Rect = {10, 20, 10, 0};  // reversed and flat: normalized
    o.SetStiftBreite(0);
    // A zero width is widened by one on each side, x = 10 becoming 9..11, and the click rectangle
    // grows that by 60.
    EXPECT_EQ(o.PunktRect(nullptr), TRect(9, 0, 11, 20));
    EXPECT_EQ(o.ClickRect(nullptr), TRect(-51, -60, 71, 80));
}

TEST_F(BauteilTest, GeometryMovesTheFillBitmapCorners)
{
    TBauteil b;
    b.BitmapPolygon = {TPoint(1, 0), TPoint(1, 0), TPoint(1, 100)};
    // A zero width counts as 1, so X scales by the new width.
    b.newSize({0, 0, 0, 100}, {0, 0, 3, 100});
    EXPECT_EQ(b.BitmapPolygon, (std::array<TPoint, 3>{TPoint(3, 0), TPoint(3, 0), TPoint(3, 100)}));
    b.newSize({0, 0, 10, 10}, {5, 5, 15, 15});
    // Equal sizes make newSize a pure shift by (5, 5): (3, 100) becomes (8, 105).
    EXPECT_EQ(b.BitmapPolygon[2], TPoint(8, 105));

    b.BitmapPolygon = {TPoint(1, 1), TPoint(3, 3), TPoint(-1, 0)};
    b.SetGlaettenBetrag(200);
    b.Strecken({0, 0}, 2.5L, 0.5L);
    EXPECT_EQ(b.fGlaettenBetrag, 300);
    // The results fit X times 2.5 and Y times 0.5 with halves rounded to even (7.5 to 8, 2.5 to 2,
    // 0.5 to 0), and the smoothing amount times their mean, 200 * 1.5 = 300.
    EXPECT_EQ(b.BitmapPolygon, (std::array<TPoint, 3>{TPoint(2, 0), TPoint(8, 2), TPoint(-2, 0)}));

    b.BitmapPolygon = {TPoint(10, 0), TPoint(1, 1), TPoint(0, 0)};
    b.DreheUm({0, 0}, std::numbers::pi_v<long double> / 2);
    // A quarter turn about (0, 0) maps (x, y) to (y, -x) here: (10, 0) becomes (0, -10).
    EXPECT_EQ(b.BitmapPolygon, (std::array<TPoint, 3>{TPoint(0, -10), TPoint(1, -1), TPoint(0, 0)}));

    b.verschieben({5, -5});
    // Moving shifts every corner: (0, -10) + (5, -5) = (5, -15).
    EXPECT_EQ(b.BitmapPolygon[0], TPoint(5, -15));

    TRectObject o;
    o.Rect = {10, 20, 110, 220};
    o.LoadFuellBitmap("unused.bmp");
    // Loading resets the corners to the top-left, top-right and bottom-left of MaxRect.
    EXPECT_EQ(o.BitmapPolygon, (std::array<TPoint, 3>{TPoint(10, 20), TPoint(110, 20), TPoint(10, 220)}));
}

TEST_F(BauteilTest, ConnectionPoints)
{
    TRectObject o;
    o.Count = 2;
    o.AnschlussListe.Add({1, 2});
    o.AnschlussListe.Add({3, 4});
    o.AnschlussListe.Add({5, 6});
    o.VerschiebeAnschluesse({10, 10});
    // VerschiebeAnschluesse moves every entry, including the third one beyond Count.
    EXPECT_EQ(*o.AnschlussListe[2], TPoint(15, 16));
    // AnschlussFirst and AnschlussNext step through only the first Count points, so the third is
    // never returned.
    o.AnschlussFirst();
    TPoint a;
    ASSERT_TRUE(o.AnschlussNext(a));
    EXPECT_EQ(a, TPoint(11, 12));
    ASSERT_TRUE(o.AnschlussNext(a));
    EXPECT_EQ(a, TPoint(13, 14));
    EXPECT_FALSE(o.AnschlussNext(a));
    // A group lists its members' points without owning them.
    TBauteil group;
    group.AnschlussListe.AddShared(o.AnschlussListe[0]);
    *group.AnschlussListe[0] = {0, 0};
    // AddShared stores the same pointer, so writing through the group changes the member's point.
    EXPECT_EQ(*o.AnschlussListe[0], TPoint(0, 0));
}

// The first points live in the list itself, the rest on the heap; no
// entry moves when the list grows.
TEST_F(BauteilTest, SharedListKeepsEveryAddressAsItGrows)
{
    TAnschlussListe own, group;
    std::vector<TPoint*> added;
    for (int i = 0; i < 5; ++i)
        added.push_back(own.Add({i, -i}));
    group.Add({9, 9});
    group.AddShared(own);
    // Adding to the group does not move the owner's entries; their addresses are the ones Add
    // returned.
    EXPECT_EQ(std::vector<TPoint*>(own.begin(), own.end()), added);
    ASSERT_EQ(group.size(), 6u);
    EXPECT_EQ(*group[0], TPoint(9, 9));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(group[i + 1], added[size_t(i)]);
        EXPECT_EQ(*added[size_t(i)], TPoint(i, -i));
    }
    EXPECT_EQ(group.back(), added.back());
    own.Clear();
    EXPECT_TRUE(own.empty());
    EXPECT_EQ(own.begin(), own.end());
    // After Clear the list accepts new points again and counts from zero.
    EXPECT_EQ(*own.Add({7, 7}), TPoint(7, 7));
    EXPECT_EQ(own.Count(), 1);
}

TEST_F(BauteilTest, NameFollowsTheLanguageUnlessItIsOwn)
{
    const struct {
        const char* stored;
        uint8_t language;
        const char* name;
        const char* kept;
    } rows[] = {
        {"Draht", 1, "Wire", ""},
        {"Wire", 0, "Draht", ""},
        {"", 0, "Draht", ""},
        {"", 2, "Wire", ""},
        {"Brücke", 0, "Brücke", "Brücke"},
        {"Brücke", 1, "Brücke", "Brücke"},
        {"Brücke", 2, "Brücke", "Brücke"},
    };
    // A stored name equal to either default is not kept in fName and follows the language; any
    // other name is kept and shown unchanged.
    for (const auto& row : rows) {
        TRectObject o;
        o.SetName(QString::fromUtf8(row.stored));
        LanguageIndex = row.language;
        EXPECT_EQ(o.GetName(), QString::fromUtf8(row.name)) << row.stored << int(row.language);
        EXPECT_EQ(o.fName, QString::fromUtf8(row.kept));
        // GetName leaves the global language index as it was.
        EXPECT_EQ(LanguageIndex, row.language);
    }
}

TEST_F(BauteilTest, FlagsAndNetColour)
{
    TBauteil b;
    b.SetHatNeuesPotentialBekommen(false);
    b.SetPotentialFarbe(clRed);
    // The new-net flag is raised only when the colour changes: 0 to red sets it, red to red leaves
    // it false.
    EXPECT_TRUE(b.HatNeuesPotentialBekommen());
    b.SetHatNeuesPotentialBekommen(false);
    b.SetPotentialFarbe(clRed);
    EXPECT_FALSE(b.HatNeuesPotentialBekommen());
    EXPECT_EQ(b.PotentialFarbe(), clRed);

    // Each call switches the side, so two calls restore it.
    b.AufAndereSeiteSetzen();
    EXPECT_TRUE(b.istAufLoetseite());
    b.AufAndereSeiteSetzen();
    EXPECT_FALSE(b.istAufLoetseite());
    b.einloeten(false);
    EXPECT_FALSE(b.istEingeloetet);
    b.SetMarkiert(true);
    EXPECT_TRUE(b.GetMarkiert());
}

TEST_F(BauteilTest, ExtraFields)
{
    TBauteil a, b;
    // Without fields the list is an empty optional rather than an empty vector.
    EXPECT_FALSE(a.GetExtraFelderList().has_value());
    for (const char* name : {"Pin", "Typ"}) {
        a.ExtraFields.push_back(std::make_unique<TExtrafield>());
        a.ExtraFields.back()->Name = name;
        a.ExtraFields.back()->Value = QString(name) + "-Wert";
    }
    const auto list = a.GetExtraFelderList();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (std::vector<TExtrafield*>{a.ExtraFields[0].get(), a.ExtraFields[1].get()}));
    EXPECT_EQ(a.ExtraFieldByName("Typ"), a.ExtraFields[1].get());
    // Lookup by name is case-sensitive.
    EXPECT_EQ(a.ExtraFieldByName("typ"), nullptr);

    b.CopyExtraFieldsFrom(a);
    b.CopyExtraFieldsFrom(a);  // no check for duplicates
    ASSERT_EQ(b.ExtraFields.size(), 4u);
    EXPECT_EQ(b.ExtraFields[3]->Value, "Typ-Wert");
    // Copies are new objects carrying the same values.
    EXPECT_NE(b.ExtraFields[3].get(), a.ExtraFields[1].get());
    b.LoescheExtraFelder();
    EXPECT_TRUE(b.ExtraFields.empty());
}

// A single field is held inside the list; growing past it, erasing and
// clearing keep the order and every remaining field where it was.
TEST_F(BauteilTest, ExtraFieldListThroughGrowthEraseAndClear)
{
    TBauteil b;
    auto namen = [&b] {
        QStringList n;
        for (const auto& ef : b.ExtraFields)
            n << ef->Name;
        return n.join(',');
    };
    auto neu = [&b](const char* name) {
        auto ef = std::make_unique<TExtrafield>();
        ef->Name = name;
        TExtrafield* p = ef.get();
        b.ExtraFields.push_back(std::move(ef));
        return p;
    };
    TExtrafield* a = neu("A");
    // Erasing the only field leaves the list empty, and it grows again from there.
    b.ExtraFields.erase(b.ExtraFields.begin());
    EXPECT_TRUE(b.ExtraFields.empty());
    a = neu("A");
    TExtrafield* c = nullptr;
    for (const char* name : {"B", "C", "D", "E"}) {
        TExtrafield* p = neu(name);
        if (QLatin1String(name) == "C")
            c = p;
    }
    EXPECT_EQ(namen(), "A,B,C,D,E");
    EXPECT_EQ(b.ExtraFields.front().get(), a);
    const auto nach = b.ExtraFields.erase(b.ExtraFields.begin() + 1);
    // erase returns the element that followed the erased one, here C.
    EXPECT_EQ(nach->get(), c);
    b.ExtraFields.erase(b.ExtraFields.end() - 1);
    EXPECT_EQ(namen(), "A,C,D");
    EXPECT_EQ(b.ExtraFields.back()->Name, "D");
    b.LoescheExtraFelder();
    EXPECT_EQ(b.ExtraFields.size(), 0u);
    neu("F");
    EXPECT_EQ(namen(), "F");
}

TEST_F(BauteilTest, ConfirmDeleteAsksOnlyForFieldsWithAValue)
{
    const QChar CR(13);
    const struct {
        const char* value;
        uint8_t language;
        int answer;
        bool expected;
        QString text;
        QString caption;
    } rows[] = {
        {"", 1, IDNO, true, {}, {}},
        {"x", 1, IDYES, true,
         QString("You unchecked the field \"Pin\".") + CR + "The field is going to be deleted." + CR
             + "The field content \"x\" will be lost.",
         "Confirm delete"},
        {"x", 0, IDNO, false,
         QString("Sie haben das Feld \"Pin\" deaktiviert.") + CR + QString::fromUtf8("Das Feld wird gelöscht.") + CR
             + "Der Feldinhalt \"x\" geht dabei verloren.",
         QString::fromUtf8("Löschen bestätigen")},
        {"x", 2, IDYES, true,
         QString("Sie haben das Feld \"Pin\" deaktiviert.") + CR + QString::fromUtf8("Das Feld wird gelöscht.") + CR
             + "Der Feldinhalt \"x\" geht dabei verloren.",
         QString::fromUtf8("Löschen bestätigen")},
    };
    // Each row replaces the message box seam; an empty value returns true without asking, and
    // otherwise the answer decides, IDYES meaning delete.
    for (const auto& row : rows) {
        QString text, caption;
        unsigned flags = 0;
        int calls = 0;
        seams().MessageBox = [&](const QString& t, const QString& c, unsigned f) {
            ++calls;
            text = t;
            caption = c;
            flags = f;
            return row.answer;
        };
        // Index 1 gives English texts, while 0 and 2 both give German.
        LanguageIndex = row.language;
        TExtrafield ef;
        ef.Name = "Pin";
        ef.Value = row.value;
        EXPECT_EQ(ef.ConfirmDelete(), row.expected);
        EXPECT_EQ(calls, row.text.isEmpty() ? 0 : 1);
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(caption, row.caption);
        EXPECT_EQ(flags, calls ? MB_YESNO | MB_ICONWARNING : 0u);
    }
}

TEST_F(BauteilTest, FactoryKnowsOnlyBoardObjectClasses)
{
    const auto made = CreateBauteilByName("TBauteil");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ClassName(), "TBauteil");

    // The board class names cannot be registered as object classes.
    EXPECT_FALSE(RegisterBauteilClass("TPlatine", CreateBauteilInstance<TBauteil>));
    EXPECT_FALSE(RegisterBauteilClass("TBoard", CreateBauteilInstance<TBauteil>));
    // Lookup is exact: case, a trailing space and unregistered names all end in EReadError naming
    // the class.
    for (const char* name : {"TPlatine", "TBoard", "TBibo", "", "tbauteil", "TBauteil ", "TObject"}) {
        try {
            CreateBauteilByName(name);
            ADD_FAILURE() << name;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message, QString("Klasse %1 nicht gefunden").arg(name));
        }
    }
}

TEST_F(BauteilTest, RectangleHitAndInvalidationInDeviceUnits)
{
    QImage image(400, 400, QImage::Format_RGB32);
    TCanvas canvas(&image, cdRaster);
    canvas.Mapping.SetMapMode(MM_ANISOTROPIC);
    canvas.Mapping.SetWindowExt(2, 2);  // two board units per pixel
    canvas.Mapping.SetViewportExt(1, 1);
    TRectObject o;
    o.Rect = {0, 0, 200, 200};  // device (0, 0, 100, 100), region (0, 0, 10, 10)
    // Hits are tested in device units against the region (0, 0, 10, 10): the first rectangle lies
    // inside it, the second inside the object's rectangle but outside the region.
    EXPECT_TRUE(o.KreuztRect({5, 5, 8, 8}, &canvas));
    EXPECT_FALSE(o.KreuztRect({50, 50, 60, 60}, &canvas));
    const int calls = o.RegionCalls;
    // This rectangle lies outside the device rectangle (0, 0, 100, 100), so no region is built.
    EXPECT_FALSE(o.KreuztRect({150, 150, 160, 160}, &canvas));
    EXPECT_EQ(o.RegionCalls, calls) << "far objects build no region";

    TPaintProbe view;
    view.resize(400, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    view.Painted = QRegion();
    o.invalidate(&view, &canvas);  // ClickRect (-60, -60, 260, 260) is (-30, -30, 130, 130) on the device
    QApplication::processEvents();
    // The part of the device rectangle left of and above the widget is clipped, leaving (0, 0,
    // 130, 130).
    EXPECT_EQ(view.Painted, QRegion(0, 0, 130, 130));
    EXPECT_EQ(o.KnotenCalls, 1);
}

TEST_F(BauteilTest, VisibilityOnTheViewedSide)
{
    TAnsicht view;
    // istSichtbar and scheintDurch read the global CurrentView, which is reset to null at the end.
    CurrentView = &view;
    const struct {
        bool onSolderSide, viewSolderSide, milled, visible, markiert, durchscheinen;
        bool sichtbar, durch;
    } rows[] = {
        {false, false, false, true, false, true, true, false},
        {true, false, false, true, false, true, false, true},
        {true, false, false, true, false, false, false, false},
        {true, false, false, true, true, false, false, true},
        {true, true, false, true, false, true, true, false},
        {true, false, true, true, false, true, true, false},
        {false, false, false, false, false, true, false, true},
    };
    // In these rows an object on the side opposite the view is hidden unless milled, and then
    // shows through if the view lets objects show through or the object is marked; an invisible
    // object behaves like a hidden one.
    for (const auto& row : rows) {
        TBauteil b;
        b.setLoetSeite(row.onSolderSide);
        b.SetFraesenFlag(row.milled);
        b.SetVisibleFlag(row.visible);
        b.SetMarkiert(row.markiert);
        view.pa_LoetSeite = row.viewSolderSide;
        view.pa_Durchscheinen = row.durchscheinen;
        EXPECT_EQ(b.istSichtbar(), row.sichtbar);
        EXPECT_EQ(b.scheintDurch(), row.durch);
    }
    CurrentView = nullptr;
}

TEST_F(BauteilTest, RubberBandDrawsEachShapeTwice)
{
    struct TBand : TBauteil {
        std::vector<TPoint> Drawn;
        void DoTempDraw(TCanvas*, TPoint p) override { Drawn.push_back(p); }
    } b;
    b.TempDraw({5, 5}, nullptr);
    b.TempDraw({5, 5}, nullptr);  // same point: nothing
    // Moving to a new point first draws the old shape again to erase it, then draws the new one;
    // the second TempAus finds nothing drawn and adds no call.
    b.TempDraw({7, 7}, nullptr);
    b.TempAus(nullptr, b.TempPoint);
    b.TempAus(nullptr, b.TempPoint);
    EXPECT_EQ(b.Drawn, (std::vector<TPoint>{{5, 5}, {5, 5}, {7, 7}, {7, 7}}));
    EXPECT_FALSE(b.HasteTemp);
}
