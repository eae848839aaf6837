// What every object draws with: visibility on the viewed side, see-through
// drawing, fill and fill bitmap, solder points, curve points for the
// flattening, the rubber band, and the extra-field rows of the property
// dialog.
#include "objects/Bauteil.h"

#include "foundation/DLG_Extrafelder.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "foundation/formats.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "objects/Zeichenkontext.h"

#include <QtCore/QStringList>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <functional>

namespace {

// Rows that follow the row with this name in PropList are treated as extra-field rows by the code
// below.
const QString ExtraCaption = QStringLiteral("Extra");

// The pin button serves one object at a time.
QMetaObject::Connection PinBtnConnection;

// Linear search that returns the first item whose text matches exactly, or nullptr. PinBtnClick
// uses it to see whether a field still appears in the dialog's list.
QListWidgetItem* ItemNamed(QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name)
            return list->item(i);
    return nullptr;
}

// The name labels are fitted first, then the height, after rows have been added or removed.
void RefitSheet(TPropScrollbox* sheet)
{
    sheet->OptimizeNameLabelWidth();
    sheet->OptimizeHeight();
}

// Frees every row after the "Extra" caption.
void FreeExtraRows(TPropScrollbox* sheet)
{
    // Without the caption there are no extra rows, so nothing is freed. Walking from the end keeps
    // the lower indexes valid while deleting, and the loop stops before the caption, so the
    // caption row itself stays.
    const int c = sheet->PropIndexByName(ExtraCaption);
    if (c < 0)
        return;
    for (int i = sheet->PropList.Count() - 1; i > c; --i)
        sheet->PropList.Delete(i);
}

} // namespace

// ---- Visibility and see-through --------------------------------------------------

// Visible on the side the user looks at; strip cuts, pads, drill holes,
// milled and copper objects on either side.
const TZeichenKontext& KontextInKraft()
{
    // A function-local static: built once on first use, and every call returns that same default
    // context.
    static const TZeichenKontext inKraft;
    return inKraft;
}

bool TBauteil::istSichtbar(const TZeichenKontext& k)
{
    // A hidden object is never visible, whatever its side or kind.
    if (!fVisible)
        return false;
    // Any one case is enough: the object's side matches the viewed side; it is a library object on
    // the component side; its kind shows on both sides; it is milled; or it is copper. Example: an
    // object on the solder side, viewed from the component side, outside the library and neither
    // milled nor copper, is visible only if its kind has BeideSeiten.
    return fistAufLoetSeite == k.Sicht().SichtIstAufLoetseite() || (istInBibo() && !fistAufLoetSeite)
        || Art(fBauteilTyp).BeideSeiten || fFraesen || fKupferFlag;
}

bool TBauteil::scheintDurch(const TZeichenKontext& k)
{
    // See-through needs three things: the object is not visible on this side, and either the
    // context asks for see-through or the object is selected, and it is not in the library.
    if (!istSichtbar(k) && (k.Durchscheinen() || GetMarkiert()) && !istInBibo())
        return true;
    // A library object on the solder side always shows see-through.
    return fistAufLoetSeite && istInBibo();
}

// Masking with the inverted grey darkens whatever lies below. Printers
// cannot mask, so there only outlines are drawn.
void TBauteil::setDurchscheinen(TCanvas* aCanvas)
{
    // Copper objects and objects that do not show through leave the canvas as it was.
    if (fKupferFlag || !scheintDurch(ZeichenKontext(aCanvas)))
        return;
    // Outline mode takes the black-and-white variants.
    aCanvas->Brush.Color = fUmrissFlag ? XRayPenBW : XRayPen;
    aCanvas->Pen.Color = fUmrissFlag ? XRayBrushBW : XRayBrush;
    aCanvas->Pen.Mode = pmMaskNotPen;
    aCanvas->Brush.Style = aCanvas->IsPrinter() ? bsClear : bsSolid;
}

// Restores only the brush style and pen mode, never the colours. It can follow setDurchscheinen
// whether or not that call changed anything.
void TBauteil::resetDurchscheinen(TCanvas* aCanvas)
{
    aCanvas->Brush.Style = bsSolid;
    aCanvas->Pen.Mode = pmCopy;
}

// Outside the library the view decides which side is drawn. In the library the object's own side
// decides.
bool TBauteil::LoetSeiteDarstellen(const TZeichenKontext& k)
{
    const bool bibo = istInBibo();
    return (k.Sicht().pa_LoetSeite && !bibo) || (bibo && fistAufLoetSeite);
}

// ---- Fill and fill bitmap --------------------------------------------------------

bool TBauteil::Fuellen(const TZeichenKontext& k)
{
    // Outline mode blocks only the first two reasons. Milled kinds fill unless they are open
    // lines, and free areas and copper always fill.
    return (fFuellenFlag && !fUmrissFlag) || (getHasteBitmap() && scheintDurch(k) && !fUmrissFlag)
        || (fFraesen && !Art(fBauteilTyp).OffeneLinie) || fistFreierBereich || fKupferFlag;
}

// Scoped clip. It remembers any clip already set and selects the given region cut down to the
// board's clip region. If the board region is empty, the given region is used unchanged.
TBoardClipScope::TBoardClipScope(TCanvas* aCanvas, const QRegion& region) : Canvas(aCanvas)
{
    if (aCanvas->HasClipRgn())
        Saved = aCanvas->ClipRgn();
    const QRegion& board = ZeichenKontext(aCanvas).BoardClipRegion;
    aCanvas->SelectClipRgn(board.isEmpty() ? region : region.intersected(board));
}

TBoardClipScope::~TBoardClipScope()
{
    // On leaving the scope the earlier clip comes back, or the canvas is left with no clip if it
    // had none.
    if (Saved)
        Canvas->SelectClipRgn(*Saved);
    else
        Canvas->SelectClipRgn(nullptr);
}

void TBauteil::DrawBitmap(TCanvas* aCanvas)
{
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    // The fill picture is drawn only in the 3D view, for objects that are neither see-through,
    // outline, nor milled, and that have a bitmap.
    if (scheintDurch(k) || fUmrissFlag || !getHasteBitmap() || fFraesen || !k.Sicht().pa_3d)
        return;
    const TBoardClipScope clip(aCanvas, Region(aCanvas));
    PolyDraw(aCanvas);
}

bool TBauteil::PolyDraw(TCanvas* aCanvas)
{
    // Maps the whole bitmap rectangle onto the three corners in BitmapPolygon with PlgBlt. It
    // returns false when there is no picture or the picture is empty.
    const TBitmap* bm = GetBtmap();
    if (!bm || bm->Empty())
        return false;
    aCanvas->PlgBlt(BitmapPolygon, bm->Image(), TRect(0, 0, bm->Width(), bm->Height()));
    return true;
}

// ---- Solder points ----------------------------------------------------------------

void TBauteil::ZeichneLoetstellen(TCanvas* aCanvas)
{
    if (!fVisible)
        return;
    // Brings the solder point positions up to date before they are drawn.
    GetLoetstellen();
    for (const auto& lst : LoetStellen)
        ZeichneLoetstelle(aCanvas, *lst);
}

// Seen from the component side a solder point shows at a third of its size.
void TBauteil::ZeichneLoetstelle(TCanvas* aCanvas, const TLoetstelle& LST)
{
    const TAnsicht& sicht = ZeichenKontext(aCanvas).Sicht();
    const bool loetSeite = sicht.SichtIstAufLoetseite();
    // Example: a diameter of 60 gives r = 30. On the component side, or in outline mode, r becomes
    // 10 through integer division.
    int32_t r = LST.DM / 2;
    if (!loetSeite || fUmrissFlag)
        r /= 3;
    const int32_t x = LST.Position.X, y = LST.Position.Y;
    aCanvas->Brush.Color = loetSeite ? clSilver : clBlack;
    aCanvas->Pen.Width = 0;
    aCanvas->Pen.Color = clBlack;
    // Outline mode draws an X across the square of side 2r and no disc.
    if (fUmrissFlag) {
        aCanvas->MoveTo(x - r, y - r);
        aCanvas->LineTo(x + r, y + r);
        aCanvas->MoveTo(x - r, y + r);
        aCanvas->LineTo(x + r, y - r);
        return;
    }
    // On the solder side the edge takes the fill colour, so the disc has no black rim.
    if (loetSeite)
        aCanvas->Pen.Color = clSilver;
    const TRect box(x - r, y - r, x + r, y + r);
    aCanvas->Ellipse(box);
    // The solder bitmap is laid over the disc only on the solder side, only in 3D, and only when a
    // bitmap exists.
    if (!loetSeite || !sicht.pa_3d || SolderPointBitmap.isNull())
        return;
    // The clip ellipse is converted to device coordinates, and the scope also cuts it to the
    // board.
    const TBoardClipScope clip(aCanvas, CreateEllipticRgn(aCanvas->Mapping.LPtoDP(box)));
    aCanvas->StretchDraw(box, SolderPointBitmap);
}

// ---- Curve points -------------------------------------------------------------------

void TBauteil::StartPolyPolygon()
{
    // Must run before a series of addPointToPolygon calls. It starts one polygon with no points
    // and a wire length of zero. PPolyPoints keeps its size, so any entries past the pointer are
    // old and unused.
    TScratch& s = Scratch();
    s.PPolyCounts.assign(1, 0);
    s.PolyCountsPointer = 0;
    s.PolyPointsPointer = 0;
    s.LaengeDraht = 0;
}

void TBauteil::addPointToPolygon(TPoint P)
{
    TScratch& s = Scratch();
    // The point buffer grows to at least 64, then doubles: 0 becomes 64, and 64 becomes 128.
    if (s.PolyPointsPointer >= s.PPolyPoints.size())
        s.PPolyPoints.resize(std::max<size_t>(64, 2 * s.PPolyPoints.size()));
    if (s.PolyCountsPointer >= s.PPolyCounts.size())
        s.PPolyCounts.resize(s.PolyCountsPointer + 1, 0);
    s.PPolyPoints[s.PolyPointsPointer++] = P;
    // Length is added only from the second point of the current polygon on, so the step from one
    // polygon to the next is not counted.
    if (++s.PPolyCounts[s.PolyCountsPointer] > 1)
        s.LaengeDraht += PointDistance(P, s.palt);
    s.palt = P;
}

// The step accumulates in extended precision, so the last curve point
// before C lies where the sum first exceeds 1. A step that is not positive
// would never end: then only C is appended.
void TBauteil::DrawQSpline(TPoint A, TPoint B, TPoint C)
{
    // The expanded form of the quadratic Bezier (1−t)²a + 2t(1−t)b + t²c, computed per coordinate
    // and rounded.
    auto at = [](Extended t, int32_t a, int32_t b, int32_t c) {
        return Round(t * t * (Extended(a) + c - 2.0L * b) + t * (2.0L * b - 2.0L * a) + a);
    };
    // Example: with a step of 0.25, t takes the values 0, 0.25, 0.5, 0.75 and exactly 1, so C is
    // added twice. The repeated point adds no length.
    if (Genauigkeit > 0)
        for (Extended t = 0; t <= 1; t += Genauigkeit)
            addPointToPolygon({at(t, A.X, B.X, C.X), at(t, A.Y, B.Y, C.Y)});
    addPointToPolygon(C);
}

// ---- Rubber band --------------------------------------------------------------------

void TBauteil::TempDraw(const TPoint& P, TCanvas* aCanvas)
{
    // The old band is removed by drawing it a second time at its old point, and then the new one
    // is drawn.
    if (P == TempPoint)
        return;
    TempAus(aCanvas, TempPoint);
    DoTempDraw(aCanvas, P);
    // HasteTemp marks that a band is on screen, so TempAus redraws the old band only once.
    HasteTemp = true;
    TempPoint = P;
}

void TBauteil::TempAus(TCanvas* aCanvas, TPoint p)
{
    if (!HasteTemp)
        return;
    DoTempDraw(aCanvas, p);
    HasteTemp = false;
}

// ---- Extra-field rows -----------------------------------------------------------------

void TBauteil::AddExtraFields()
{
    if (!Default_Dlg)
        return;
    TDefault_Dlg* dlg = Default_Dlg;
    TPropScrollbox* sheet = dlg->PropScrollBox;
    // The previous connection is dropped, so the button calls only the object that called this
    // last. The lambda keeps this object's pointer until the next call replaces the connection.
    QObject::disconnect(PinBtnConnection);
    PinBtnConnection = QObject::connect(dlg->PinBtn, &QToolButton::clicked, dlg->PinBtn,
                                        [this, dlg] { PinBtnClick(dlg->PinBtn); });
    dlg->PinBtn->show();
    // Only language indexes 0 and 1 get a tooltip. Any other index keeps the tooltip already set.
    if (LanguageIndex == 0)
        dlg->PinBtn->setToolTip(QStringLiteral("Zusatzangaben..."));
    else if (LanguageIndex == 1)
        dlg->PinBtn->setToolTip(QStringLiteral("Additional fields..."));

    // The caption is added only when there are fields and no caption yet.
    if (!ExtraFields.empty() && sheet->PropIndexByName(ExtraCaption) < 0)
        sheet->AddCaptionProp(ExtraCaption);
    // c is −1 only when there is no caption, and then ExtraFields is empty, so the scan below is
    // never used.
    const int c = sheet->PropIndexByName(ExtraCaption);
    auto hasRowAfterCaption = [&](const QString& name) {
        for (int i = c + 1; i < sheet->PropList.Count(); ++i)
            if (sheet->PropList[i]->Name == name)
                return true;
        return false;
    };
    bool added = false;
    for (const auto& ef : ExtraFields)
        if (ef->Checked && !hasRowAfterCaption(ef->Name)) {
            sheet->AddEditPropW(ef->Name, &ef->Value, 0, 250);
            added = true;
        }
    if (added)
        RefitSheet(sheet);
    // With no caption there are no rows to prune.
    if (c < 0)
        return;
    bool removed = false;
    // Back to front, so a deletion does not shift rows not yet visited. A row goes when its name
    // no longer names a field.
    for (int i = sheet->PropList.Count() - 1; i > c; --i)
        if (!ExtraFieldByName(sheet->PropList[i]->Name)) {
            sheet->PropList.Delete(i);
            removed = true;
        }
    if (removed)
        RefitSheet(sheet);
}

// The rows are bound to the fields' values, and names may repeat, so every
// extra-field row goes before any field does and is built again.
void TBauteil::PinBtnClick(QObject*)
{
    if (!Default_Dlg || !DlgExtrafelder)
        return;
    TPropScrollbox* sheet = Default_Dlg->PropScrollBox;
    // Scrolls the sheet to the top before the dialog opens.
    sheet->verticalScrollBar()->setValue(0);
    DlgExtrafelder->Caller = this;
    // A result of 1 accepts the changes. On any other result only AddExtraFields runs.
    if (DlgExtrafelder->ShowModal() == 1) {
        FreeExtraRows(sheet);
        QListWidget* list = DlgExtrafelder->Extrafelder;
        // A field is dropped when its name is gone from the list, or when it is unchecked and
        // ConfirmDelete agrees. Walking back to front keeps the unvisited indexes valid while
        // erasing.
        for (int i = int(ExtraFields.size()) - 1; i >= 0; --i) {
            const TExtrafield& ef = *ExtraFields[size_t(i)];
            const QListWidgetItem* item = ItemNamed(list, ef.Name);
            if (!item || (item->checkState() != Qt::Checked && ef.ConfirmDelete()))
                ExtraFields.erase(ExtraFields.begin() + i);
        }
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            // A checked name that has no field yet becomes a new field. If DefaultBauteil has a
            // field of the same name, its value is copied.
            if (item->checkState() != Qt::Checked || ExtraFieldByName(item->text()))
                continue;
            auto ef = std::make_unique<TExtrafield>();
            ef->Name = item->text();
            ef->Checked = true;
            if (DlgExtrafelder->DefaultBauteil)
                if (const TExtrafield* model = DlgExtrafelder->DefaultBauteil->ExtraFieldByName(ef->Name))
                    ef->Value = model->Value;
            ExtraFields.push_back(std::move(ef));
        }
        RefitSheet(sheet);
    }
    // Runs on both accept and cancel, so the connection and the rows are rebuilt either way.
    AddExtraFields();
}

// ---- Dialog rows ---------------------------------------------------------------------------

TPropScrollbox* NeueDlgZeilen(const QString& caption, int32_t helpContext)
{
    // Without the dialog this returns nullptr, and callers must check for it.
    if (!Default_Dlg)
        return nullptr;
    Default_Dlg->PropScrollBox->ClearProps();
    Default_Dlg->setWindowTitle(caption);
    Default_Dlg->HelpContext = helpContext;
    return Default_Dlg->PropScrollBox;
}

TLaengenmassProp* AddLaengenZeile(TPropScrollbox* sheet, const QString& name, Extended* mm)
{
    // Length rows are 220 wide and use the program's unit names, factors and default unit.
    return sheet->AddLaengenmassProp(name, mm, LengthUnitNames, LengthUnitFactors, DefaultLengthUnit, 220);
}

std::pair<TLaengenmassProp*, TLaengenmassProp*> AddMitteZeilen(TPropScrollbox* sheet, Extended& x, Extended& y)
{
    auto zeile = [sheet](const QString& achse, Extended* mm, int32_t ursprung) {
        TLaengenmassProp* z =
            sheet->AddLaengenmassProp(Translate(QStringLiteral("Mitte")) + achse, mm, LengthUnitNames,
                                      LengthUnitFactors, DefaultLengthUnit, 220);
        // Coordinates are in hundredths of a millimetre, so the allowed range is the coordinate
        // limit shifted by the origin and turned into mm. Example: with a limit of 100000 and an
        // origin of 2000, the row accepts −1020 to 980.
        z->SetBereich((-MaxKoordinate - Extended(ursprung)) / 100, (MaxKoordinate - Extended(ursprung)) / 100);
        return z;
    };
    return {zeile(QStringLiteral(" X"), &x, PositionOrigin.X), zeile(QStringLiteral(" Y"), &y, PositionOrigin.Y)};
}

std::pair<TLaengenmassProp*, TLaengenmassProp*> AddPositionsZeilen(TPropScrollbox* sheet, TPoint position,
                                                                  Extended& x, Extended& y)
{
    // The position is converted to mm in x and y. The rows are bound to these variables, so they
    // must outlive the dialog rows.
    x = position.X / 100.0L;
    y = position.Y / 100.0L;
    sheet->AddCaptionProp(Translate(QStringLiteral("Position")));
    return AddMitteZeilen(sheet, x, y);
}

// Inverse of the mm conversion above: 12.34 mm becomes 1234.
TPoint PositionAusMM(Extended x, Extended y) { return {Round(x * 100), Round(y * 100)}; }

void BereichPruefen(const std::vector<TBauteil*>& objekte, std::initializer_list<TProp*> zeilen,
                    const std::function<void(TBauteil&)>& anwenden)
{
    std::vector<std::vector<TProp*>> geaendert;
    for (TProp* z : zeilen) {
        // Null rows and unmodified rows take no part.
        if (!z || !z->PropModified)
            continue;
        // Rows bound to the same variable form one group, and groups keep the order of their first
        // row.
        const auto gleich = std::find_if(geaendert.begin(), geaendert.end(),
                                         [z](const std::vector<TProp*>& g) { return g.front()->PVar == z->PVar; });
        if (gleich != geaendert.end())
            gleich->push_back(z);
        else
            geaendert.push_back({z});
    }
    // A shared variable holds the rows' values as a stack: taken back last first.
    const auto zurueck = [](const std::vector<TProp*>& g) { std::for_each(g.rbegin(), g.rend(), std::mem_fn(&TProp::Tauschen)); };
    // Every change is first undone, last group first, so each group is then tested on its own.
    std::for_each(geaendert.rbegin(), geaendert.rend(), zurueck);
    for (const std::vector<TProp*>& g : geaendert) {
        std::for_each(g.begin(), g.end(), std::mem_fn(&TProp::Tauschen));
        // A group stays when every object remains in range after anwenden. With no objects, all_of
        // is true.
        if (std::all_of(objekte.begin(), objekte.end(), [&](TBauteil* b) { return BleibtImBereich(*b, anwenden); }))
            continue;
        // Otherwise the first row of the group is rejected and the group's values are taken back
        // before the next group is tested.
        g.front()->Ablehnen();
        zurueck(g);
    }
}

void PositionAnwenden(TBauteil& b, std::pair<TLaengenmassProp*, TLaengenmassProp*> mitte, Extended& x, Extended& y)
{
    const auto anwenden = [&](TBauteil& z) { z.SetPosition(PositionAusMM(x, y)); };
    BereichPruefen({&b}, {mitte.first, mitte.second}, anwenden);
    // Applies whatever position values survived the range check.
    anwenden(b);
}

// Up to 15 significant digits with the local decimal separator. Example: 12.5 becomes "12.5", or
// "12,5" where the comma is the separator.
QString ZahlText(Extended v) { return LocalizeDecimalSeparator(QString::number(double(v), 'g', 15)); }
