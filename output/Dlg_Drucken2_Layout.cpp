// Geometry of the print: sheet size, sheets across and down, centring,
// margins, and the mappings of views and tiles onto sheets and the preview.
#include "output/Dlg_Drucken2.h"

#include "board/platine.h"
#include "foundation/Publics.h"
#include "platform/Printer.h"

#include <algorithm>
#include <cmath>

namespace {

// More sheets than this either way is a board that cannot be printed.
constexpr int32_t MaxBlaetter = 1000;

// Sheets a run of e millimetres needs on sheets of `blatt` millimetres;
// a run that fills its sheets exactly needs one more.
int32_t Blaetter(Extended e, Extended zoom, int32_t blatt)
{
    // Clamped so Trunc stays in range. A 150 mm run at zoom 1 on 200 mm sheets gives 0.75, so 1
    // sheet. A negative run shorter than one sheet still gives 1; a run of minus a whole sheet or
    // more gives 0 or less.
    const Extended n = std::clamp<Extended>(e * zoom / blatt, -1e6L, 1e6L);
    return Trunc(n) + 1;
}

// The board's extent with all tiles, 0.01 mm.
int32_t Kachelblock(int32_t groesse, Extended abstand, int32_t kacheln)
{
    // Tiles and the gaps between them: a size of 10000, a gap of 500 and 3 tiles give 10500 × 2 +
    // 10000 = 31000.
    return Round((groesse + abstand) * (kacheln - 1) + groesse);
}

} // namespace

Extended TPrint_Dlg2::Zoom(const TAnsicht& v)
{
    // A zoom that is not finite or not positive counts as 1, so no division by zoom divides by
    // zero.
    return std::isfinite(double(v.po_Zoom)) && v.po_Zoom > 0 ? v.po_Zoom : 1.0L;
}

// Between 1 and 10 views, whatever the board holds; PrintAnsicht is indexed up to this count.
int32_t TPrint_Dlg2::AnsichtenZahl() const { return std::clamp(Platine->po_NumPrintAnsichten, 1, 10); }

TPrinterCaps TPrint_Dlg2::Drucker() const { return seams().PrinterCaps(Printer()); }

int32_t TPrint_Dlg2::BlattBreite() const { return Drucker().HorzSize; }

// The footer band is 19 mm, the F of DruckeDatenfeld.
int32_t TPrint_Dlg2::DatenfeldHoehe() const { return Platine->po_Daten ? 19 : 0; }

int32_t TPrint_Dlg2::BlattHoehe() const { return Drucker().VertSize - DatenfeldHoehe(); }

// Printer pixels per millimetre: 600 dpi gives 23.62.
Extended TPrint_Dlg2::PixelProMMX() const { return Drucker().LogPixelsX / 25.4L; }

Extended TPrint_Dlg2::PixelProMMY() const { return Drucker().LogPixelsY / 25.4L; }

// For each view, the extent is the board width in mm, less the offset when the view is not
// centred, plus each further tile and gap; the widest view decides. A 100 mm board in 2 tiles with
// a 5 mm gap needs 205 mm, so 2 sheets of 200 mm at zoom 1.
int32_t TPrint_Dlg2::BlaetterX() const
{
    const int32_t w = BlattBreite();
    if (w <= 0)
        return 0;
    int32_t n = 0;
    for (int i = 0; i < AnsichtenZahl(); ++i) {
        const TAnsicht& v = Platine->PrintAnsicht[size_t(i)];
        Extended e = Platine->Breite / 100.0L;
        if (!v.po_Mittig)
            e -= v.po_OX / 100.0L;
        if (v.po_KachelnX > 1)
            e += (v.po_KachelnX - 1) * (Platine->Breite / 100.0L) + (v.po_KachelnX - 1) * (v.po_KachelAbstand.x / 100);
        n = std::max(n, Blaetter(e, Zoom(v), w));
    }
    return n;
}

// The same as BlaetterX down the sheet, with 5 mm more where the view shows rulers.
int32_t TPrint_Dlg2::BlaetterY() const
{
    const int32_t h = BlattHoehe();
    if (h <= 0)
        return 0;
    int32_t n = 0;
    for (int i = 0; i < AnsichtenZahl(); ++i) {
        const TAnsicht& v = Platine->PrintAnsicht[size_t(i)];
        Extended e = Platine->Hoehe / 100.0L;
        if (!v.po_Mittig)
            e -= v.po_OY / 100.0L;
        if (v.po_Lineale)
            e += 5;
        if (v.po_KachelnY > 1)
            e += (v.po_KachelnY - 1) * (Platine->Hoehe / 100.0L) + (v.po_KachelnY - 1) * (v.po_KachelAbstand.y / 100);
        n = std::max(n, Blaetter(e, Zoom(v), h));
    }
    return n;
}

// 0 unless both counts lie in 1..1000; the cut-mark and single-sheet options are enabled only when
// this is above 1.
int32_t TPrint_Dlg2::BlaetterGesamt() const
{
    const int32_t x = BlaetterX(), y = BlaetterY();
    if (x < 1 || y < 1 || x > MaxBlaetter || y > MaxBlaetter)
        return 0;
    return x * y;
}

// A board that needs no sheet across prints its one sheet empty.
int32_t TPrint_Dlg2::BlattSpalte() const
{
    const int32_t x = BlaetterX();
    // po_BlattNr is 1-based, and a value below 1 is read as 1. With 3 sheets across, sheet 5 is
    // column 4 % 3 = 1 and row 4 / 3 = 1.
    return x < 1 ? 0 : (std::max(1, Platine->po_BlattNr) - 1) % x;
}

int32_t TPrint_Dlg2::BlattZeile() const
{
    const int32_t x = BlaetterX();
    return x < 1 ? 0 : (std::max(1, Platine->po_BlattNr) - 1) / x;
}

// 0 hides the preview and skips printing when the sheet has no size or the board needs over 1000
// sheets either way; single-sheet mode shows one sheet.
int32_t TPrint_Dlg2::SpaltenGezeigt() const
{
    const int32_t x = BlaetterX(), y = BlaetterY();
    if (BlattBreite() <= 0 || BlattHoehe() <= 0 || x > MaxBlaetter || y > MaxBlaetter)
        return 0;
    return Platine->po_NurEinBlatt ? 1 : x;
}

int32_t TPrint_Dlg2::ZeilenGezeigt() const
{
    const int32_t x = BlaetterX(), y = BlaetterY();
    if (BlattBreite() <= 0 || BlattHoehe() <= 0 || x > MaxBlaetter || y > MaxBlaetter)
        return 0;
    return Platine->po_NurEinBlatt ? 1 : y;
}

// Moves the active view so its tile block sits in the middle of all sheets. With 2 sheets of 200
// mm across at zoom 1 and a block of 31000, po_OX = -40000 / 2 + 15500 = -4500, so the board
// starts 45 mm in.
void TPrint_Dlg2::AnsichtZentrieren()
{
    TAnsicht& v = *Platine->Ansicht;
    const int32_t a = BlaetterX(), b = BlaetterY();
    if (a < 1 || b < 1)
        return;
    const int32_t tw = Kachelblock(Platine->Breite, v.po_KachelAbstand.x, v.po_KachelnX);
    const int32_t th = Kachelblock(Platine->Hoehe, v.po_KachelAbstand.y, v.po_KachelnY);
    const Extended zoom = Zoom(v);
    v.po_OX = -Round(Extended(int64_t(a) * BlattBreite() * 100) / zoom / 2) + tw / 2;
    v.po_OY = -Round(Extended(int64_t(b) * BlattHoehe() * 100) / zoom / 2) + th / 2;
}

double TPrint_Dlg2::LinkerRand() const
{
    const TAnsicht& v = *Platine->Ansicht;
    // The margin is the unprintable margin plus the view's shift. For example, 100 pixels at 600
    // dpi (4.23 mm) and po_OX -4500 at zoom 1 give 49.23 mm.
    return double(Drucker().PhysicalOffsetX / PixelProMMX() - v.po_OX / 100.0L * Zoom(v));
}

double TPrint_Dlg2::ObererRand() const
{
    const TAnsicht& v = *Platine->Ansicht;
    return double(Drucker().PhysicalOffsetY / PixelProMMY() - v.po_OY / 100.0L * Zoom(v));
}

void TPrint_Dlg2::SetzeLinkerRand(double mm)
{
    TAnsicht& v = *Platine->Ansicht;
    // The inverse of LinkerRand: 49.23 mm sets po_OX back to -4500.
    v.po_OX = -Round((mm - Drucker().PhysicalOffsetX / PixelProMMX()) / Zoom(v) * 100);
    Redraw();
}

void TPrint_Dlg2::SetzeObererRand(double mm)
{
    TAnsicht& v = *Platine->Ansicht;
    v.po_OY = -Round((mm - Drucker().PhysicalOffsetY / PixelProMMY()) / Zoom(v) * 100);
    Redraw();
}

// ---- Mappings -------------------------------------------------------------------

// The scale is kept to a thousandth of a pixel per 10 mm, so a true-size
// print is true to the printer pixel.
void TPrint_Dlg2::SetzeBlattMapping(GdiMapping& m, int32_t spalte, int32_t zeile, const TAnsicht& v, int32_t tx,
                                    int32_t ty, double hr, double vr) const
{
    constexpr int32_t Fein = 100;
    const Extended zoom = Zoom(v);
    // Board units left of this sheet: column 1 of 200 mm sheets at zoom 1 starts at 20000, plus
    // the view's offset.
    const int32_t x0 = Round(Extended(int64_t(spalte) * BlattBreite() * 100) / zoom) + v.po_OX;
    const int32_t y0 = Round(Extended(int64_t(zeile) * BlattHoehe() * 100) / zoom) + v.po_OY;
    // Each further tile moves the window left by one board and one gap, which draws that tile as
    // far to the right.
    const int32_t xt = x0 - Round(tx * (Platine->Breite + v.po_KachelAbstand.x));
    const int32_t yt = y0 - Round(ty * (Platine->Hoehe + v.po_KachelAbstand.y));
    const bool loet = v.pa_LoetSeite;
    m.SetMapMode(MM_ANISOTROPIC);
    // 100000 / zoom units of 0.01 mm span the pixels of 1000 mm, so zoom 2 puts 500 mm of board on
    // 1000 mm of paper; hr and vr then stretch that.
    m.SetWindowExt(Round(1000 * Fein / zoom), Round(1000 * Fein / zoom));
    const int32_t vy = Round(PixelProMMY() * 10 * Fein * vr);
    // A solder-side view gets a negative y extent and an origin counted from the board's height,
    // which mirrors it top to bottom.
    m.SetViewportExt(Round(PixelProMMX() * 10 * Fein * hr), loet ? -vy : vy);
    m.SetViewportOrg(0, 0);
    m.SetWindowOrg(xt, loet ? Platine->Hoehe - yt : yt);
}

void TPrint_Dlg2::SetzeDatenfeldMapping(GdiMapping& m) const
{
    const TPrinterCaps d = Drucker();
    m.SetMapMode(MM_ANISOTROPIC);
    // The millimetres of the whole sheet, footer included, map onto its device pixels.
    m.SetWindowExt(BlattBreite(), BlattHoehe() + DatenfeldHoehe());
    m.SetViewportExt(d.HorzRes, d.VertRes);
    m.SetViewportOrg(0, 0);
    m.SetWindowOrg(0, 0);
}

// Fits the A × B shown sheets into the panel less 25 px on each side. s is printer pixels per
// preview pixel: the height is fitted first, as in 6600 / 550 = 12, then the width if the sheets
// are still too wide. Fp is Hp plus the footer, and Box centres them. Returns false when there is
// nothing to show.
bool TPrint_Dlg2::VorschauMass(QSize panel, TVorschauMass& m) const
{
    m.A = SpaltenGezeigt();
    m.B = ZeilenGezeigt();
    const int32_t pw = panel.width() - 50, ph = panel.height() - 50;
    if (m.A < 1 || m.B < 1 || pw <= 0 || ph <= 0)
        return false;
    const TPrinterCaps d = Drucker();
    const int32_t w = BlattBreite(), h = BlattHoehe(), f = DatenfeldHoehe();
    const Extended px = PixelProMMX(), py = PixelProMMY();
    auto rechne = [&] {
        m.Wp = w * px * m.A / m.s;
        m.Hp = h * py * m.B / m.s;
        m.Fp = py * (h + f) * m.B / m.s;
    };
    m.s = Extended(d.VertRes) * m.B / ph;
    rechne();
    if (m.Wp > pw) {
        m.s = Extended(d.HorzRes) * m.A / pw;
        rechne();
    }
    const int32_t left = Round(pw / 2.0L - m.Wp / 2 + 25), top = Round(ph / 2.0L - m.Fp / 2 + 25);
    m.Box = {left, top, left + Round(m.Wp), top + Round(m.Fp)};
    return m.s > 0;
}

void TPrint_Dlg2::SetzeVorschauMapping(GdiMapping& m, const TVorschauMass& vm, const TAnsicht& v, int32_t tx,
                                       int32_t ty) const
{
    const Extended zoom = Zoom(v);
    int32_t y = v.po_OY - Round(ty * (Platine->Hoehe + v.po_KachelAbstand.y));
    int32_t x = v.po_OX - Round(tx * (Platine->Breite + v.po_KachelAbstand.x));
    if (Platine->po_NurEinBlatt) {
        // In single-sheet mode the chosen sheet's column and row are added, so the preview shows
        // that sheet's part of the board.
        y += Round(BlattHoehe() * 100 / zoom) * BlattZeile();
        x += Round(BlattBreite() * 100 / zoom) * BlattSpalte();
    }
    const bool loet = v.pa_LoetSeite;
    m.SetMapMode(MM_ANISOTROPIC);
    // A × w × 10 window units span Wp × zoom / 10 pixels, which gives 0.01 mm at the view's zoom,
    // as on paper.
    m.SetWindowExt(BlattBreite() * vm.A * 10, BlattHoehe() * vm.B * 10);
    const int32_t vy = Round(vm.Hp * zoom / 10);
    m.SetViewportExt(Round(vm.Wp * zoom / 10), loet ? -vy : vy);
    m.SetViewportOrg(vm.Box.Left, vm.Box.Top);
    m.SetWindowOrg(x, loet ? Platine->Hoehe - y : y);
}

// Returns the view whose tile holds p, or -1 when none does. The last view is checked first, since
// it is drawn on top. p is relative to PaintBox1, which lies on Box, hence the shift.
int TPrint_Dlg2::AnsichtBeiPunkt(QPoint p)
{
    TVorschauMass vm;
    int treffer = -1;
    // A centred view is moved first, so the hit test uses the position that is drawn.
    if (Platine->Ansicht->po_Mittig)
        AnsichtZentrieren();
    if (VorschauMass(Panel->size(), vm)) {
        GdiMapping m(TDeviceCaps{Panel->width(), Panel->height(), 96, 96});
        const TPoint q{p.x() + vm.Box.Left, p.y() + vm.Box.Top};
        for (int i = AnsichtenZahl() - 1; i >= 0 && treffer < 0; --i) {
            const TAnsicht& v = Platine->PrintAnsicht[size_t(i)];
            for (int ty = 0; ty < v.po_KachelnY && treffer < 0; ++ty)
                for (int tx = 0; tx < v.po_KachelnX && treffer < 0; ++tx) {
                    SetzeVorschauMapping(m, vm, v, tx, ty);
                    TRect r = m.LPtoDP(TRect{0, 0, Platine->Breite, Platine->Hoehe});
                    NormalizeRect(r);
                    if (PtInRect(r, q))
                        treffer = i;
                }
        }
    }
    CurrentView = Platine->Ansicht;
    return treffer;
}
