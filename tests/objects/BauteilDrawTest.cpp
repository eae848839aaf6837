// What every object draws with: see-through set-up, the fill decision, fill
// bitmaps, solder points, curve points, the mirrored-text side, the library
// strip, and the extra-field rows with their pin button.
#include "objects/Draht.h"
#include "objects/Kreis.h"
#include "objects/Zeichenkontext.h"

#include "foundation/DLG_Extrafelder.h"
#include "foundation/Sprachen.h"
#include "platform/Bitmap.h"
#include "platform/Seams.h"
#include "BoardCanvas.h"
#include "PropDialogRun.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>
#include <functional>
#include <gtest/gtest.h>

// The library strip is known by its class name.
class TBibo : public QWidget {
    Q_OBJECT
};

namespace {

// At five board units to the pixel, a probe 30 units to the right of a point lands 6 pixels away,
// and one 75 units away lands 15 pixels away.
constexpr Extended Zoom5 = 254.0L / 80;  // five board units to the pixel

// Builds a btRect wire whose four end points run around the rectangle from Left,Top through
// Right,Top and Right,Bottom to Left,Bottom.
std::unique_ptr<TDraht> Rechteck(TRect r)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = btRect;
    for (const TPoint& p : {TPoint(r.Left, r.Top), TPoint(r.Right, r.Top), TPoint(r.Right, r.Bottom),
                            TPoint(r.Left, r.Bottom)})
        d->neuerEndPunkt(p);
    // The shape is left unselected so painting tests see its plain look; the show-through test's
    // "selected" row sets the mark itself.
    d->SetMarkiert(false);
    return d;
}

} // namespace

// ---- See-through and fill --------------------------------------------------------------

TEST(BauteilDrawTest, SeeThroughSetUpMasksWithTheCrossedGreys)
{
    // The outline row must get the BW pair and the other see-through rows the colour pair, so four
    // distinct values make any swap show; the defaults are put back after the loop.
    XRayPenBW = 0x101010;  // all four told apart
    XRayBrushBW = 0x202020;
    // Each row gives the side, copper and outline flags and the device, and then the brush, pen,
    // pen mode and brush style that setDurchscheinen must leave; for example, "copper never" is on
    // the other side yet keeps the preset white cross brush, red pen and copy mode.
    const struct {
        const char* name;
        bool andereSeite, kupfer, umriss;
        TCanvasDevice geraet;
        TColor brush, pen;
        TPenMode modus;
        TBrushStyle stil;
    } rows[] = {
        {"seen through", true, false, false, cdRaster, XRayPen, XRayBrush, pmMaskNotPen, bsSolid},
        {"seen through in outline", true, false, true, cdRaster, XRayPenBW, XRayBrushBW, pmMaskNotPen, bsSolid},
        {"on a printer: outlines only", true, false, false, cdPrinter, XRayPen, XRayBrush, pmMaskNotPen, bsClear},
        {"copper never", true, true, false, cdRaster, clWhite, clRed, pmCopy, bsDiagCross},
        {"visible", false, false, false, cdRaster, clWhite, clRed, pmCopy, bsDiagCross},
    };
    for (const auto& row : rows) {
        // A fresh canvas per row keeps one row's pen and brush from leaking into the next.
        TBoardCanvas c(Zoom5, false, 2000, row.geraet);
        TBauteil b;
        b.setLoetSeite(row.andereSeite);
        b.SetKupferFlag(row.kupfer);
        b.SetUmrissFlag(row.umriss);
        // Preset values that setDurchscheinen must overwrite; the "visible" and "copper never"
        // rows expect them unchanged.
        c->Brush = {clWhite, bsDiagCross, {}};
        c->Pen.Color = clRed;
        b.setDurchscheinen(c.get());
        EXPECT_EQ(c->Brush.Color, row.brush) << row.name;
        EXPECT_EQ(c->Pen.Color, row.pen) << row.name;
        EXPECT_EQ(c->Pen.Mode, row.modus) << row.name;
        EXPECT_EQ(c->Brush.Style, row.stil) << row.name;
        // The reset brings back copy mode and a solid brush in every row, not the diagonal-cross
        // style preset above.
        b.resetDurchscheinen(c.get());
        EXPECT_EQ(c->Pen.Mode, pmCopy);
        EXPECT_EQ(c->Brush.Style, bsSolid);
    }
    XRayPenBW = 0xB9B9B9;
    XRayBrushBW = 0xD0D0D0;
}

// Fuellen() weighs the flags: outline cancels the fill flag but not copper, a fill picture fills
// only when seen through, and milling fills every kind but the line.
TEST(BauteilDrawTest, FillDecision)
{
    TBoardCanvas c(Zoom5, false);
    const struct {
        const char* name;
        std::function<void(TDraht&)> setze;
        bool gefuellt;
    } rows[] = {
        {"plain", [](TDraht&) {}, false},
        {"fill flag", [](TDraht& d) { d.SetFuellenFlag(true); }, true},
        {"fill flag in outline",
         [](TDraht& d) {
             d.SetFuellenFlag(true);
             d.SetUmrissFlag(true);
         },
         false},
        {"picture seen through", [](TDraht& d) { d.NeueFuellBitmap(std::make_unique<TBitmap>(2, 2)); d.setLoetSeite(true); },
         true},
        {"picture on the viewed side", [](TDraht& d) { d.NeueFuellBitmap(std::make_unique<TBitmap>(2, 2)); }, false},
        {"milled", [](TDraht& d) { d.SetFraesenFlag(true); }, true},
        {"milled line",
         [](TDraht& d) {
             d.fBauteilTyp = btLine;
             d.SetFraesenFlag(true);
         },
         false},
        {"free area", [](TDraht& d) { d.SetIstFreierBereich(true); }, true},
        {"copper in outline",
         [](TDraht& d) {
             d.SetKupferFlag(true);
             d.SetUmrissFlag(true);
         },
         true},
    };
    for (const auto& row : rows) {
        // Each row starts from its own 100 by 100 rectangle, so flags set by earlier rows never
        // add up.
        auto d = Rechteck({0, 0, 100, 100});
        row.setze(*d);
        EXPECT_EQ(d->Fuellen(), row.gefuellt) << row.name;
    }
}

// A picture whose five sampled pixels are blue and the rest red: drawn as
// the fill in the 3D look, its average colour fills the shape otherwise.
TEST(BauteilDrawTest, FillBitmapIsTheFillIn3DAndItsAverageElse)
{
    // Apart from the five blue pixels set below, the 10 by 10 picture is red.
    auto bild = std::make_unique<TBitmap>(10, 10);
    bild->Image().fill(Qt::red);
    for (const QPoint p : {QPoint(5, 5), QPoint(2, 5), QPoint(5, 2), QPoint(8, 5), QPoint(5, 8)})
        bild->Image().setPixelColor(p, Qt::blue);
    const TBitmap& vorlage = *bild;
    const struct {
        const char* name;
        bool dreiD, loetSeite;
        TColor rotStelle, blauStelle;
    } rows[] = {
        {"3D", true, false, clRed, clBlue},
        {"3D from the solder side", true, true, clRed, clBlue},
        {"flat", false, false, clBlue, clBlue},
    };
    // In 3D the picture itself is drawn, so picture pixel (0, 0) stays red even from the solder
    // side; flat, the whole shape takes the average of the five samples, which are all blue.
    for (const auto& row : rows) {
        TBoardCanvas c(Zoom5, row.loetSeite);
        c.View.pa_3d = row.dreiD;
        auto d = Rechteck({400, 400, 1600, 1400});
        d->setLoetSeite(row.loetSeite);
        // With a zero pen width no outline stroke covers the probed points.
        d->SetStiftBreite(0);
        d->SetFuellenFlag(true);
        d->NeueFuellBitmap(std::make_unique<TBitmap>(vorlage.Image()));
        // The three points give the picture's origin, its x-axis end and its y-axis end, so the 10
        // pixels span 1200 units across and 1000 down: each picture pixel is 120 by 100 units,
        // pixel (0, 0) covers 400..520 by 400..500 with its centre at 460, 450, and pixel (5, 5)
        // centres on 1060, 950.
        d->BitmapPolygon = {TPoint(400, 400), TPoint(1600, 400), TPoint(400, 1400)};
        d->Paint(c.get());
        EXPECT_EQ(c.AtBoard({460, 450}), row.rotStelle) << row.name;    // picture pixel (0, 0)
        EXPECT_EQ(c.AtBoard({1060, 950}), row.blauStelle) << row.name;  // picture pixel (5, 5)
        // x = 300 lies left of the rectangle's edge at 400, so nothing may be drawn there.
        EXPECT_EQ(c.AtBoard({300, 450}), BoardBack) << row.name;
    }
}

// Only the plain row draws; being seen through, outlined or milled, a view without 3D, or a
// released picture each keeps DrawBitmap from painting.
TEST(BauteilDrawTest, DrawBitmapStaysInsideTheObjectAndTheBoardClip)
{
    const struct {
        const char* name;
        std::function<void(TDraht&, TAnsicht&)> setze;
        bool gemalt;
    } rows[] = {
        {"drawn", [](TDraht&, TAnsicht&) {}, true},
        {"see-through", [](TDraht& d, TAnsicht&) { d.setLoetSeite(true); }, false},
        {"outline", [](TDraht& d, TAnsicht&) { d.SetUmrissFlag(true); }, false},
        {"milled", [](TDraht& d, TAnsicht&) { d.SetFraesenFlag(true); }, false},
        {"no 3D", [](TDraht&, TAnsicht& v) { v.pa_3d = false; }, false},
        {"no picture", [](TDraht& d, TAnsicht&) { d.BitmapFreigeben(); }, false},
    };
    for (const auto& row : rows) {
        TBoardCanvas c(Zoom5, false);
        auto d = Rechteck({400, 400, 1200, 1200});
        d->SetFuellenFlag(true);
        auto bild = std::make_unique<TBitmap>(4, 4);
        bild->Image().fill(Qt::green);
        d->NeueFuellBitmap(std::move(bild));
        // The picture covers far more than the 800 by 800 object, so only the object's shape and
        // the clip can bound what is drawn.
        d->BitmapPolygon = {TPoint(0, 0), TPoint(2000, 0), TPoint(0, 2000)};  // larger than the object
        // The probe at x = 600 falls inside this clip and the one at x = 1100 beyond it, while
        // both lie inside the object.
        c.Kontext.BoardClipRegion = QRegion(0, 0, 200, 400);                   // the left half of the picture
        c->SelectClipRgn(c.Kontext.BoardClipRegion);
        row.setze(*d, c.View);
        d->DrawBitmap(c.get());
        // The bitmap is filled with Qt::green, which the board reads back as clLime.
        EXPECT_EQ(c.AtBoard({600, 800}), row.gemalt ? clLime : BoardBack) << row.name;
        EXPECT_EQ(c.AtBoard({1100, 800}), BoardBack) << row.name;  // right of the board clip
        EXPECT_EQ(c.AtBoard({200, 800}), BoardBack) << row.name;   // outside the object
        // DrawBitmap narrows the clip while it draws and must leave the board clip in place
        // afterwards, or later objects would be cut to this shape.
        EXPECT_EQ(c->ClipRgn(), c.Kontext.BoardClipRegion) << row.name;  // the board clip is back
    }
}

// ---- Solder points ----------------------------------------------------------------------

TEST(BauteilDrawTest, SolderPointsBySide)
{
    // Each row gives the side seen from, the outline flag, the point diameter, and the colours
    // expected at a point's centre and 30 units to its right.
    const struct {
        const char* name;
        bool loetSeite, umriss;
        int32_t dm;
        TColor mitte, neben;  // the centre, and 30 units to its right
    } rows[] = {
        {"solder side", true, false, 100, clSilver, clSilver},
        {"component side: a third", false, false, 100, clBlack, BoardBack},
        {"outline: a cross", true, true, 180, clBlack, BoardBack},
    };
    for (const auto& row : rows) {
        // A diameter of 100 reaches 50 units out, so the probe at 30 is inside and the one at 75
        // outside; on the component side a third of that width leaves the 30-unit probe on the
        // background.
        TBoardCanvas c(Zoom5, row.loetSeite);
        // With 3D off the points are drawn as shapes; the next test leaves 3D on and gets the
        // solder-point picture instead.
        c.View.pa_3d = false;
        TDraht d;
        d.neuerEndPunkt({500, 500});
        d.neuerEndPunkt({1500, 500});
        d.SetUmrissFlag(row.umriss);
        // Yields the points at both ends of the wire, which the probes below check one by one.
        d.GetLoetstellen();
        for (auto& l : d.LoetStellen)
            l->DM = row.dm;
        d.ZeichneLoetstellen(c.get());
        for (const TPoint p : {TPoint(500, 500), TPoint(1500, 500)}) {
            EXPECT_EQ(c.AtBoard(p), row.mitte) << row.name;
            EXPECT_EQ(c.AtBoard({p.X + 30, p.Y}), row.neben) << row.name;
            EXPECT_EQ(c.AtBoard({p.X + 75, p.Y}), BoardBack) << row.name;
        }
        // With a diameter of 180 the cross's arms reach 90 units, so 520, 520 on a diagonal is
        // black while 75 units straight to the right is background.
        if (row.umriss) {
            EXPECT_EQ(c.AtBoard({520, 520}), clBlack) << row.name;  // on the diagonal
        }
    }
}

TEST(BauteilDrawTest, SolderPointPictureAndTinyAndHiddenPoints)
{
    // The global picture is swapped for an 8 by 8 green one and restored afterwards, so other
    // tests keep the usual picture.
    const QImage vorher = SolderPointBitmap;
    SolderPointBitmap = QImage(8, 8, QImage::Format_RGB32);
    SolderPointBitmap.fill(Qt::green);
    {
        TBoardCanvas c(Zoom5, true);
        TDraht d;
        d.neuerEndPunkt({500, 500});
        d.neuerEndPunkt({1500, 500});
        d.ZeichneLoetstellen(c.get());
        // 70 units below the centre is 14 pixels away, beyond an 8-pixel picture, so only
        // background shows there.
        EXPECT_EQ(c.AtBoard({500, 500}), clLime);
        EXPECT_EQ(c.AtBoard({500, 570}), BoardBack);
        // Drawing the picture must not leave a clip region on the canvas.
        EXPECT_FALSE(c->HasClipRgn());
    }
    SolderPointBitmap = vorher;

    TBoardCanvas c(Zoom5, true);
    c.View.pa_3d = false;
    TDraht d;
    d.neuerEndPunkt({500, 500});
    d.neuerEndPunkt({1500, 500});
    // An invisible object must paint no pixel at all.
    d.SetVisibleFlag(false);
    d.ZeichneLoetstellen(c.get());
    EXPECT_EQ(c.Painted(), 0);
    d.SetVisibleFlag(true);
    // A point of diameter 1 is smaller than a pixel yet still paints between one and four pixels.
    TLoetstelle winzig;
    winzig.DM = 1;
    winzig.Position = {1000, 1000};
    d.ZeichneLoetstelle(c.get(), winzig);
    EXPECT_GE(c.Painted(), 1);
    EXPECT_LE(c.Painted(), 4);
}

// ---- Curve points ----------------------------------------------------------------------

TEST(BauteilDrawTest, QuadraticSplinePoints)
{
    TBauteil b;
    b.StartPolyPolygon();
    // With a step of 0.25, t runs 0, 0.25, 0.5, 0.75, 1, and C is added once more: six points; at
    // t = 0.25 the curve is at x = 2·0.75·0.25·100 + 0.0625·100 = 43.75 → 44 and y = 6.25 → 6.
    b.Genauigkeit = 0.25;
    b.DrawQSpline({0, 0}, {100, 0}, {100, 100});
    const std::vector<TPoint> erwartet = {{0, 0}, {44, 6}, {75, 25}, {94, 56}, {100, 100}, {100, 100}};
    const TBauteil::TScratch& s = b.Scratch();
    ASSERT_EQ(s.PPolyCounts[0], 6);
    EXPECT_EQ(std::vector<TPoint>(s.PPolyPoints.begin(), s.PPolyPoints.begin() + 6), erwartet);
    // Step lengths are rounded one by one: the step from 0,0 to 44,6 is √1972 ≈ 44.4 → 44, from
    // 44,6 to 75,25 is √1322 ≈ 36.4 → 36, and the repeated C adds 0.
    EXPECT_EQ(s.LaengeDraht, 44 + 36 + 36 + 44 + 0);  // rounded steps
    EXPECT_EQ(s.palt, TPoint(100, 100));

    // A step that is not positive would never end: only C.
    b.StartPolyPolygon();
    // A zero step adds only the end point C, with no length.
    b.Genauigkeit = 0;
    b.DrawQSpline({0, 0}, {100, 0}, {100, 100});
    EXPECT_EQ(s.PPolyCounts[0], 1);
    EXPECT_EQ(s.LaengeDraht, 0);
}

// ---- Sides and the library strip -----------------------------------------------------------

TEST(BauteilDrawTest, LibraryStripShowsComponentSideAndSeesThroughTheOther)
{
    // Parenting an object to a widget of class TBibo puts it in the library strip.
    TBibo bibo;
    const struct {
        bool bibo, loetSeiteAnsicht, aufLoetSeite;
        // Off the strip an object is visible only when its side is the one viewed, is seen through
        // otherwise, and is mirrored with the view; in the strip it is mirrored and seen through
        // exactly when it lies on the solder side, and hidden only when it lies there and the
        // component side is viewed.
        bool sichtbar, durch, gespiegelt;
    } rows[] = {
        {false, false, false, true, false, false}, {false, false, true, false, true, false},
        {false, true, false, false, true, true},   {false, true, true, true, false, true},
        {true, false, false, true, false, false},  {true, false, true, false, true, true},
        {true, true, false, true, false, false},   {true, true, true, true, true, true},
    };
    for (const auto& row : rows) {
        // The parameterless queries below are checked against the view side given to the canvas
        // made in this row.
        TBoardCanvas c(Zoom5, row.loetSeiteAnsicht);
        TBauteil b;
        b.SetParent(row.bibo ? &bibo : nullptr);
        b.setLoetSeite(row.aufLoetSeite);
        const auto where = ::testing::Message() << row.bibo << row.loetSeiteAnsicht << row.aufLoetSeite;
        EXPECT_EQ(b.istSichtbar(), row.sichtbar) << where;
        EXPECT_EQ(b.scheintDurch(), row.durch) << where;
        EXPECT_EQ(b.LoetSeiteDarstellen(), row.gespiegelt) << where;
    }
}

// The first of the two show-through passes leaves what the second draws again
// pixel for pixel: plain objects on the side shown. What blends with the
// picture below, or is seen through, is drawn in both.
TEST(BauteilDrawTest, FirstShowThroughPassLeavesPlainObjectsOnTheShownSide)
{
    // Each wire row is a filled 800 by 400 rectangle that the row's function then changes.
    const auto wire = [](std::function<void(TDraht&)> setze) {
        return [setze]() -> std::unique_ptr<TBauteil> {
            auto d = Rechteck({200, 200, 1000, 600});
            d->SetFuellenFlag(true);
            setze(*d);
            return d;
        };
    };
    // A circle with centre 600, 600 and a spline point 300 units below it; BerechneSpline works
    // out its curve before it is painted.
    const auto kreis = [](bool loetSeite) {
        return [loetSeite]() -> std::unique_ptr<TBauteil> {
            auto k = std::make_unique<TKreis>();
            k->M = {600, 600};
            k->SP = {600, 900};
            k->BerechneSpline();
            k->setLoetSeite(loetSeite);
            return k;
        };
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<TBauteil>()> mache;
        bool imErsten;
    } rows[] = {
        {"plain", wire([](TDraht&) {}), false},
        {"selected", wire([](TDraht& d) { d.SetMarkiert(true); }), false},
        {"other side", wire([](TDraht& d) { d.setLoetSeite(true); }), true},
        {"fill picture", wire([](TDraht& d) { d.NeueFuellBitmap(std::make_unique<TBitmap>(2, 2)); }), true},
        {"solder joint", wire([](TDraht& d) { d.fBauteilTyp = btVerloetung; }), true},
        {"circle", kreis(false), false},
        {"circle on the other side", kreis(true), true},
    };
    // Each row is painted twice on fresh canvases with show-through on and 3D off, once as the
    // first pass and once as the second; the second always paints, the first only for rows marked
    // imErsten.
    for (const auto& row : rows)
        for (const bool erster : {true, false}) {
            TBoardCanvas c(Zoom5, false);
            c.View.pa_Durchscheinen = true;
            c.View.pa_3d = false;
            const auto o = row.mache();
            c.Kontext.ErsterDurchscheinDurchgang = erster;
            o->Paint(c.get());
            EXPECT_EQ(c.Painted() > 0, row.imErsten || !erster) << row.name << " first pass " << erster;
        }
}

// ---- Extra-field rows ----------------------------------------------------------------------

class ExtraFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts in language 0 with the names dialog installed where the pin button
        // finds it.
        LanguageIndex = 0;
        DlgExtrafelder = &Names;
        // Before each showing, the list is refilled with exactly "X" and "Neu", both unchecked and
        // checkable.
        Names.BeforeShow = [this](TBauteil*) {
            Names.Extrafelder->clear();
            for (const QString& name : {QStringLiteral("X"), QStringLiteral("Neu")}) {
                auto* item = new QListWidgetItem(name, Names.Extrafelder);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        };
        // Every question's text is recorded; the first is answered yes and all later ones no.
        seams().MessageBox = [this](const QString& text, const QString&, unsigned) {
            Asked << text;
            return Asked.size() == 1 ? IDYES : IDNO;
        };
    }
    void TearDown() override
    {
        // Globals and seams go back to their defaults so that later tests see no names dialog and
        // no recorded answers.
        resetSeams();
        DlgExtrafelder = nullptr;
        LanguageIndex = 0;
    }

    // Appends a field owned by b.ExtraFields and returns a pointer into it, which stays valid
    // while that element is kept.
    TExtrafield* Feld(TBauteil& b, const QString& name, const QString& value, bool checked = true)
    {
        auto ef = std::make_unique<TExtrafield>();
        ef->Name = name;
        ef->Value = value;
        ef->Checked = checked;
        b.ExtraFields.push_back(std::move(ef));
        return b.ExtraFields.back().get();
    }

    TBoardCanvas Board{Zoom5, false};
    TPropDialogRun Dlg;
    TDlgExtrafelder Names;
    // The texts of the questions asked, in the order they came.
    QStringList Asked;
};

TEST_F(ExtraFieldsTest, RowsForCheckedFieldsAndThePinButton)
{
    auto d = Rechteck({0, 0, 100, 100});
    // A checked field gets a row; the unchecked "Lager" below gets none, so "Hersteller" comes
    // right after the "Extra" heading.
    Feld(*d, "Hersteller", "Acme");
    Feld(*d, "Lager", "B7", false);
    const struct {
        uint8_t sprache;
        const char* hint;
    } rows[] = {{0, "Zusatzangaben..."}, {1, "Additional fields..."}, {2, "Additional fields..."}};
    for (const auto& row : rows) {
        LanguageIndex = row.sprache;
        bool pinShown = false;
        QString hint;
        // Inside the dialog run the pin button's state and hint are read, and the "Hersteller" row
        // is edited so that the value written back can be checked.
        EXPECT_TRUE(Dlg.Run(*d, [&] {
            pinShown = !Dlg.Dlg.PinBtn->isHidden();
            hint = Dlg.Dlg.PinBtn->toolTip();
            Dlg.Text("Hersteller", "Beta");
        }));
        EXPECT_TRUE(pinShown);
        EXPECT_EQ(hint, row.hint);  // French keeps the one it had
        EXPECT_EQ(Dlg.Rows.mid(Dlg.Rows.size() - 2), (QStringList{"Extra", "Hersteller"}));
        EXPECT_EQ(d->ExtraFieldByName("Hersteller")->Value, "Beta");
    }
    LanguageIndex = 0;

    // A field that goes while the rows stand loses its row when they are refreshed.
    d->ExtraFields.erase(d->ExtraFields.begin());
    d->AddExtraFields();
    EXPECT_EQ(Dlg.Dlg.PropScrollBox->PropByName("Hersteller"), nullptr);
    EXPECT_NE(Dlg.Dlg.PropScrollBox->PropIndexByName("Extra"), -1);
}

// Two fields of one name: one is deleted in the names dialog, and the row
// that stays writes into the one that is left.
TEST_F(ExtraFieldsTest, PinButtonChangesTheFieldsAndRebuildsTheirRows)
{
    TDraht model;
    Feld(model, "Neu", "vom Muster");
    // The model's "Neu" field supplies the value a newly added "Neu" field takes.
    Names.DefaultBauteil = &model;
    auto d = Rechteck({0, 0, 100, 100});
    TExtrafield* erster = Feld(*d, "X", "a");
    Feld(*d, "X", "b");
    Feld(*d, "Weg", "c");
    QStringList extraRows;
    EXPECT_TRUE(Dlg.Run(*d, [&] {
        // Queued before the pin click, so it runs inside the names dialog that the click opens: it
        // checks "Neu", item 1, and confirms.
        QTimer::singleShot(0, &Names, [&] {
            Names.Extrafelder->item(1)->setCheckState(Qt::Checked);
            QTest::mouseClick(Names.OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Dlg.Dlg.PinBtn, Qt::LeftButton);
        TPropScrollbox* sheet = Dlg.Dlg.PropScrollBox;
        // The row names that follow the "Extra" heading after the rebuild.
        for (int i = sheet->PropIndexByName("Extra") + 1; i < sheet->PropList.Count(); ++i)
            extraRows << sheet->PropList[i]->Name;
        Dlg.Text("X", "neu");
    }));
    EXPECT_EQ(Asked.size(), 2);  // "Weg" has no item and goes without asking
    EXPECT_EQ(extraRows, (QStringList{"X", "Neu"}));
    ASSERT_EQ(d->ExtraFields.size(), 2u);
    // The first "X" survives as the same object, so the edit to "neu" lands in it.
    EXPECT_EQ(d->ExtraFields[0].get(), erster);
    EXPECT_EQ(erster->Value, "neu");
    EXPECT_EQ(d->ExtraFields[1]->Name, "Neu");
    EXPECT_TRUE(d->ExtraFields[1]->Checked);
    EXPECT_EQ(d->ExtraFields[1]->Value, "vom Muster");
    // The names dialog records the object it was opened for.
    EXPECT_EQ(Names.Caller, d.get());
}

#include "BauteilDrawTest.moc"
