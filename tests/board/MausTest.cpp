// The board's mouse dispatch driven by real mouse events on a shown
// stripboard: swallowed presses, the right and middle buttons, zooming out
// about the mouse, the wheel, pointers, status texts, pointer confinement,
// the length unit and the pen and fill settings of the selection.
#include "EditTestSupport.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Publics.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"

#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

TPoint Loch(int i, int j) { return {i * EditRaster, 127 + j * EditRaster}; }

std::unique_ptr<TDraht> Linie(std::vector<TPoint> punkte, TBauteilTyp typ = btLine)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = typ;
    d->SetStiftBreite(60);
    d->SetFuellenFlag(false);
    for (TPoint p : punkte)
        d->PunktListe.Add(p);
    while (d->AnschlussListe.Count() < d->AnschlussCount())
        d->AnschlussListe.Add({-1, -1});
    d->SetMarkiert(false);
    return d;
}

class MausTest : public EditTest {
protected:
    TDraht* Lege(std::unique_ptr<TDraht> d)
    {
        d->SetParent(&B());
        TDraht* roh = d.get();
        B().BauteilListe.push_back(std::move(d));
        return roh;
    }
    // Counts the board's events.
    int Klicks = 0, Popups = 0, Einheiten = 0, Aenderungen = 0;
    void Zaehlen()
    {
        B().OnMyClick = [this](TPlatine*) { ++Klicks; };
        B().OnPopupRequest = [this](TPlatine*) { ++Popups; };
        B().OnEinheitChange = [this](TPlatine*) { ++Einheiten; };
        B().OnChange = [this](TPlatine*) { ++Aenderungen; };
    }
};

} // namespace

// The second press of a double click does nothing: a line keeps its one point.
TEST_F(MausTest, DoubleClickSwallowsItsPress)
{
    B().SetEditMode(emLine);
    Doppelklick(Loch(10, 10));
    ASSERT_EQ(B().BauteilListe.size(), 1u);
    EXPECT_EQ(static_cast<TDraht*>(Letztes())->PunktListe.Count(), 1);
    EXPECT_FALSE(B().DblClickFlag);
    Klicken(Loch(12, 10));
    EXPECT_EQ(static_cast<TDraht*>(Letztes())->PunktListe.Count(), 2) << "the next press counts again";
}

TEST_F(MausTest, RightClickWhileDraggingInTheStandardModeDoesNothing)
{
    Zaehlen();
    B().SetEditMode(emStandard);
    B().Beginne<TVerschiebenGeste>();
    Klicken(Loch(10, 10), Qt::RightButton);
    EXPECT_EQ(Popups, 0);
    B().GesteBeenden();
    Druecken(Loch(10, 10), Qt::RightButton);
    EXPECT_EQ(Popups, 1) << "without a drag the context menu is asked for";
    EXPECT_GE(Klicks, 1);
}

// From both sides and at three zooms, the board point under the mouse stays.
TEST_F(MausTest, RightClickInZoomModeZoomsOutAboutTheMouse)
{
    B().SetEditMode(emZoom);
    Zaehlen();
    for (const bool loet : {false, true})
        for (const double zoom : {1.0, 3.0, 8.0}) {
            SCOPED_TRACE(std::to_string(zoom) + (loet ? " solder side" : " component side"));
            Ansehen(zoom, loet, Loch(30, 20));
            const QPoint q = Pixel(Loch(31, 21)) + QPoint(3, 2);
            const TPoint vorher = Punkt(q);
            const int changes = Aenderungen;
            Klicken(Punkt(q), Qt::RightButton);
            EXPECT_DOUBLE_EQ(B().Zoom(), zoom / 1.2);
            const TPoint nachher = Punkt(q);
            const int32_t pixel = int32_t(254 / (16 * B().Zoom())) + 1;
            EXPECT_LE(std::abs(nachher.X - vorher.X), pixel);
            EXPECT_LE(std::abs(nachher.Y - vorher.Y), pixel);
            EXPECT_EQ(Aenderungen, changes + 1);
        }
}

TEST_F(MausTest, WheelZoomsAboutTheMouseAndKeepsTheConfinement)
{
    B().SetEditMode(emLine);
    Druecken(Loch(30, 20));  // a line being drawn confines the pointer
    ASSERT_TRUE(Klammer);
    const QPoint q = Pixel(Loch(31, 21));
    const TPoint vorher = Punkt(q);
    RadBei(q, 120);
    EXPECT_DOUBLE_EQ(B().Zoom(), 1.2);
    EXPECT_TRUE(Klammer) << "confined again after the step";
    EXPECT_TRUE(B().CursorIsClipped);
    const TPoint nachher = Punkt(q);
    EXPECT_LE(std::abs(nachher.X - vorher.X), 14);
    EXPECT_LE(std::abs(nachher.Y - vorher.Y), 14);
    RadBei(q, -120);
    EXPECT_DOUBLE_EQ(B().Zoom(), 1.0);
}

TEST_F(MausTest, MiddleButtonPansUntilReleased)
{
    // As the main window does: the view follows the board's offset.
    B().OnChange = [this](TPlatine* b) { View->Box->OffsetAbgleichen(b); };
    Ansehen(1, false, Loch(30, 20));
    for (const TEditMode mode : {emZoom, emDraht, emKreis, emTrennen}) {
        B().SetEditMode(mode);
        const TPoint start = B().ooffset;
        const QPoint a(300, 300);
        DrueckenBei(a, Qt::MiddleButton);
        BewegenNach(a + QPoint(30, -10), {}, Qt::MiddleButton);
        EXPECT_EQ(B().ooffset, (TPoint{start.X - 30, start.Y + 10})) << int(mode);
        LoslassenBei(a + QPoint(30, -10), Qt::MiddleButton);
        BewegenNach(a + QPoint(60, 0));
        EXPECT_EQ(B().ooffset, (TPoint{start.X - 30, start.Y + 10})) << int(mode);
        EXPECT_TRUE(B().BauteilListe.empty()) << int(mode);
        B().ooffset = start;
    }
}

// The pointer over a selected wire's ends, its middle vertex and its
// segments, over an unselected object (with its texts) and over nothing.
TEST_F(MausTest, PointerFollowsWhatLiesUnderTheMouse)
{
    RegistrierterZeiger = [](int nr) {
        static const Qt::CursorShape formen[] = {Qt::ArrowCursor,   Qt::ArrowCursor,   Qt::PointingHandCursor,
                                                 Qt::CrossCursor,   Qt::OpenHandCursor, Qt::IBeamCursor};
        return QCursor(formen[std::clamp(nr, 0, 5)]);
    };
    Ansehen(3, false, Loch(30, 20));
    TDraht* w = Lege(Linie({Loch(28, 20), Loch(30, 20), Loch(30, 22)}, btDraht));
    TDraht* l = Lege(Linie({Loch(33, 18), Loch(33, 21)}));
    B().SetEditMode(emStandard);
    B().BtMarkieren(w, true, false);
    const struct {
        TPoint wo;
        int zeiger;
        Qt::CursorShape form;
    } rows[] = {
        {Loch(28, 20), 5, Qt::IBeamCursor},
        {Loch(30, 22), 5, Qt::IBeamCursor},
        {Loch(30, 20), 3, Qt::CrossCursor},
        {{Loch(29, 20).X, Loch(29, 20).Y}, 4, Qt::OpenHandCursor},
        {{Loch(33, 19).X, Loch(33, 19).Y + 50}, 2, Qt::PointingHandCursor},
        {Loch(36, 24), 0, Qt::ArrowCursor},
    };
    for (const auto& r : rows) {
        Bewegen(r.wo);
        EXPECT_EQ(B().ZeigerNr(), r.zeiger) << r.wo.X << "," << r.wo.Y;
        EXPECT_EQ(B().cursor().shape(), r.form) << r.wo.X << "," << r.wo.Y;
    }
    // The hover texts show only while nothing is selected.
    B().AllesMarkieren(false);
    Bewegen({Loch(33, 19).X, Loch(33, 19).Y + 50});
    EXPECT_EQ(B().InfoString1, l->InfoString1());
    Bewegen({Loch(33, 19).X, Loch(33, 19).Y + 50}, Qt::ShiftModifier);
    EXPECT_EQ(B().ZeigerNr(), 0) << "Shift shows the default pointer";
    RegistrierterZeiger = nullptr;
}

TEST_F(MausTest, StatusTextsNameTheSelectionInEachLanguage)
{
    for (int i = 0; i < 3; ++i)
        B().BtMarkieren(Lege(Linie({Loch(10 + i, 10), Loch(10 + i, 12)})), true, false);
    const struct {
        int sprache;
        const char* text;
    } rows[] = {{0, "3 Objekte gewählt"}, {1, "3 objects selected"}, {2, "3 objects selected"}};
    B().SetEditMode(emZoom);
    for (const auto& r : rows) {
        LanguageIndex = r.sprache;
        Klicken(Loch(20, 15), Qt::MiddleButton);  // every release refreshes the texts
        EXPECT_EQ(B().InfoString1, QString::fromUtf8(r.text));
        EXPECT_EQ(B().InfoString2, QString());
    }
    B().AllesMarkieren(false);
    Klicken(Loch(20, 15), Qt::MiddleButton);
    EXPECT_EQ(B().InfoString1, B().BeschreibungW);
}

// While a line is drawn the texts give its last segment in millimetres,
// upwards positive; while a band is open its size in the unit in force.
TEST_F(MausTest, StatusTextsMeasureTheRubberLineAndTheBand)
{
    Zaehlen();
    B().SetEditMode(emLine);
    Druecken(Loch(10, 10));
    Bewegen(Loch(12, 9));
    EXPECT_EQ(B().InfoString1, QStringLiteral("dx = 5.08"));
    EXPECT_EQ(B().InfoString2, QStringLiteral("dy = 2.54"));
    Klicken(Loch(12, 9), Qt::RightButton);

    B().SetEditMode(emRechteck);
    Klicken(Loch(10, 10));
    Bewegen(Loch(14, 12));
    EXPECT_EQ(B().InfoString1, QStringLiteral("dx = 10.16 mm"));
    EXPECT_EQ(B().InfoString2, QStringLiteral("dy = 5.08 mm"));
    B().SetEinheit(lmInch);
    Bewegen(Loch(15, 12));
    EXPECT_EQ(B().InfoString1, QStringLiteral("dx = 0.5 inch"));
    const int klicks = Klicks;
    Bewegen({Loch(15, 12).X + 1, Loch(15, 12).Y});  // the same texts fire nothing
    EXPECT_EQ(Klicks, klicks);

    B().SetEditMode(emZoom);
    Druecken(Loch(10, 10));
    Bewegen(Loch(14, 12));
    EXPECT_EQ(B().InfoString1, QStringLiteral("Zoom..."));
}

TEST_F(MausTest, CutModeForcesTheGridUnitOnce)
{
    Zaehlen();
    B().SetEinheit(lmMM);
    EXPECT_DOUBLE_EQ(SnapStep, 10);
    Einheiten = 0;
    B().SetEditMode(emTrennen);
    EXPECT_EQ(B().GetEinheit(), lmGrid);
    EXPECT_DOUBLE_EQ(SnapStep, 254);
    EXPECT_EQ(Einheiten, 1);
    B().SetEditMode(emStandard);
    EXPECT_EQ(B().GetEinheit(), lmGrid);
    B().Rastermass = 5.08L;
    B().SetEinheit(lmGrid);
    EXPECT_DOUBLE_EQ(SnapStep, 508) << "the step follows the pitch";
    EXPECT_EQ(Einheiten, 1) << "the same unit fires nothing";
}

// A wire being drawn confines the pointer to the visible board through the
// seam; leaving the mode releases it.
TEST_F(MausTest, DrawingConfinesThePointerToTheView)
{
    int ein = 0, aus = 0;
    B().OnClipMaus = [&](TPlatine*) { ++ein; };
    B().OnClipMausAus = [&](TPlatine*) { ++aus; };
    B().SetEditMode(emDraht);
    Druecken(Loch(10, 10));
    ASSERT_TRUE(Klammer);
    const QPoint lo = View->Box->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(Klammer->TopLeft(), (TPoint{lo.x(), lo.y()}));
    EXPECT_EQ(Klammer->Width(), View->Box->viewport()->width());
    EXPECT_EQ(Klammer->Height(), View->Box->viewport()->height());
    EXPECT_EQ(ein, 1);
    Klicken(Loch(10, 10), Qt::RightButton);  // takes the only point and the wire
    Klicken(Loch(10, 10), Qt::RightButton);  // leaves the mode
    EXPECT_FALSE(Klammer);
    EXPECT_EQ(aus, 1);
    EXPECT_FALSE(B().CursorIsClipped);
}

// Pen width on unfilled objects keeps them unfilled; every setting is one undo step.
TEST_F(MausTest, ParamChangeAppliesTheSettingsToTheSelection)
{
    TDraht* a = Lege(Linie({Loch(10, 10), Loch(12, 10)}));
    TDraht* b = Lege(Linie({Loch(10, 12), Loch(12, 12), Loch(12, 14)}, btPolygon));
    b->SetFuellenFlag(true);
    B().BtMarkieren(a, true, false);
    B().BtMarkieren(b, true, false);
    const QByteArray vorher = Block();
    B().AktStiftBreite = 120;
    B().ParamChange(paStiftBreite);
    EXPECT_EQ(a->Stiftbreite(), 120);
    EXPECT_EQ(b->Stiftbreite(), 120);
    EXPECT_FALSE(a->FuellenFlag());
    EXPECT_TRUE(b->FuellenFlag());
    B().AktStiftFarbe = clRed;
    B().ParamChange(paStiftFarbe);
    EXPECT_EQ(a->Stiftfarbe(), clRed);
    B().AktFuellenFlag = false;
    B().ParamChange(paFuellen);
    EXPECT_FALSE(b->FuellenFlag());
    B().AktBrushFarbe = clBlue;
    B().ParamChange(paBrushFarbe);
    EXPECT_EQ(b->Brushfarbe(), clBlue);
    EXPECT_EQ(B().Undoliste.size(), 4u);
    for (int i = 0; i < 4; ++i)
        B().Undo();
    EXPECT_EQ(Block(), vorher);
}

// With Shift held nothing snaps: the point lies where the mouse pressed.
TEST_F(MausTest, ShiftSwitchesSnappingOff)
{
    B().SetEditMode(emLine);
    const QPoint q = Pixel({Loch(30, 20).X + 40, Loch(30, 20).Y + 30});
    KlickenBei(q, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(B().BauteilListe.size(), 1u);
    EXPECT_EQ(*static_cast<TDraht*>(Letztes())->PunktListe.First(), Punkt(q));
    EXPECT_FALSE(B().RasterFang);
}

// A vertex dragged with Ctrl lands on the snapped point; without Ctrl an
// off-grid vertex keeps its offset from the grid. Each drag is one undo step.
TEST_F(MausTest, VertexDragSnapsOrKeepsItsOffset)
{
    Ansehen(3, false, Loch(31, 20));
    const TPoint versatz{30, 20};
    const TPoint knoten{Loch(31, 20).X + versatz.X, Loch(31, 20).Y + versatz.Y};
    for (const bool strg : {false, true}) {
        SCOPED_TRACE(strg ? "Ctrl" : "no Ctrl");
        B().SetEditMode(emStandard);
        TDraht* l = Lege(Linie({Loch(29, 20), knoten, Loch(33, 20)}));
        B().BtMarkieren(l, true, false);
        const size_t schritte = B().Undoliste.size();
        const Qt::KeyboardModifiers mod = strg ? Qt::ControlModifier : Qt::NoModifier;
        Druecken(knoten);
        ASSERT_TRUE(B().ChangePoint());
        Bewegen({Loch(32, 22).X + 10, Loch(32, 22).Y - 10}, mod, Qt::LeftButton);
        Loslassen({Loch(32, 22).X + 10, Loch(32, 22).Y - 10}, Qt::LeftButton, mod);
        EXPECT_FALSE(B().ChangePoint());
        EXPECT_FALSE(B().CursorIsClipped);
        const TPoint ziel = strg ? Loch(32, 22) : TPoint{Loch(32, 22).X + versatz.X, Loch(32, 22).Y + versatz.Y};
        EXPECT_EQ(*l->PunktListe[1], ziel);
        EXPECT_EQ(B().Undoliste.size(), schritte + 1);
        B().AllesMarkieren(false);
        B().deleteAll();
    }
}

// A double click on the selected object opens its dialog; the press that
// belongs to the double click does nothing more.
TEST_F(MausTest, DoubleClickOnTheSelectionOpensItsDialog)
{
    InitTranslator();
    InitLengthUnits();
    TDefault_Dlg dlg;
    Default_Dlg = &dlg;
    int gezeigt = 0;
    B().SetEditMode(emStandard);
    TDraht* l = Lege(Linie({Loch(29, 20), Loch(33, 20)}));
    B().BtMarkieren(l, true, false);
    Ansehen(3, false, Loch(31, 20));
    QTimer::singleShot(0, &dlg, [&] {
        ++gezeigt;
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    });
    Doppelklick(Loch(31, 20));
    Default_Dlg = nullptr;
    EXPECT_EQ(gezeigt, 1);
    EXPECT_FALSE(B().DblClickFlag);
    EXPECT_FALSE(B().ZiehenFlag());
    EXPECT_EQ(B().SelectedObjects, std::vector<TBauteil*>{l});
}

// The origin tool: a left press moves the hole grid's origin to the hole it
// snaps to, as one undo step; a right press leaves it; both return to the
// standard mode.
TEST_F(MausTest, TheOriginToolSetsTheGridOriginWhereItSnapsAndReturns)
{
    const TPoint vorher = B().LochUrsprung;
    B().SetEditMode(emUrsprung);
    Klicken(Loch(12, 10), Qt::RightButton);
    EXPECT_EQ(B().LochUrsprung, vorher);
    EXPECT_EQ(B().EditMode(), emStandard);

    const TPoint loch = Loch(12, 10);
    B().SetEditMode(emUrsprung);
    Klicken({loch.X + 40, loch.Y - 30});
    EXPECT_EQ(B().LochUrsprung, loch);
    EXPECT_EQ(B().EditMode(), emStandard);
    B().Undo();
    EXPECT_EQ(B().LochUrsprung, vorher);
}

// Each mode's row and what the board does in the mode agree: the modes that
// measure in holes turn the unit to holes, and a move keeps the crosshair
// only in the modes that draw with one.
TEST_F(MausTest, EveryModeMeasuresAndKeepsItsCrosshairAsItsRowSays)
{
    const TEditMode inLoechern[] = {emTrennen, emLeiterbahn, emBohrAuge, emUrsprung, emPotential};
    const TEditMode ohneKreuz[] = {emZoom, emStandard, emTrennen, emPaste, emTesten};
    const auto einer = [](TEditMode m, const auto& liste) { return std::ranges::find(liste, m) != std::end(liste); };
    Ansehen(1, false, Loch(30, 20));
    for (int i = 0; i < EditModeCount; ++i) {
        const auto modus = TEditMode(i);
        const TWerkzeug& w = Werkzeug(modus);
        SCOPED_TRACE(i);
        EXPECT_EQ(w.Modus, modus);
        EXPECT_EQ(w.Lochraster, einer(modus, inLoechern));
        EXPECT_EQ(w.Fadenkreuz, !einer(modus, ohneKreuz));
        B().SetEditMode(emStandard);
        B().SetEinheit(lmMM);
        B().SetEditMode(modus);
        EXPECT_EQ(B().GetEinheit() == lmGrid, w.Lochraster);
        B().ErzeugeFadenkreuz();
        BewegenNach(QPoint(300, 300));
        EXPECT_EQ(B().Fadenkreuz != nullptr, w.Fadenkreuz);
    }
}
