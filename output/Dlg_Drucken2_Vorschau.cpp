// The preview: papers, sheet lines, cut marks, footers and every view and
// tile drawn by the board, and dragging views on the paper.
#include "output/Dlg_Drucken2.h"

#include "board/platine.h"
#include "foundation/formats.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtCore/QTimer>
#include <algorithm>

namespace {

// A view dragged away stops this far from the origin (0.01 mm).
constexpr int32_t MaxVerschiebung = 31000;

// One decimal with the locale's separator, for the margin fields.
QString EineStelle(double mm) { return LocalizeDecimalSeparator(QString::number(mm, 'f', 1)); }

} // namespace

// At each corner of r there is one stroke lx long across and one ly long down or up, both pointing
// into the rectangle: at the bottom-right corner they run left and up.
void TPrint_Dlg2::Eckstriche(TCanvas& c, const TRect& r, int32_t lx, int32_t ly)
{
    const int32_t xs[] = {r.Left, r.Right}, ys[] = {r.Top, r.Bottom};
    for (const int32_t x : xs)
        for (const int32_t y : ys) {
            const int32_t dx = x == r.Left ? lx : -lx, dy = y == r.Top ? ly : -ly;
            c.MoveTo(x, y);
            c.LineTo(x + dx, y);
            c.MoveTo(x, y);
            c.LineTo(x, y + dy);
        }
}

void TPrint_Dlg2::BlattAnpassen()
{
    // Nothing happens while Anpassen is off, as it is during printing. The settings are re-read
    // only when no drag is under way.
    if (!Anpassen || !Platine)
        return;
    if (!HasteStart)
        LeseEinstellungen();
    const int aktiv = std::max(0, cb_Ansichten->currentIndex());
    // ZeichneVorschau numbers the footers from here.
    BlattZaehler = 0;
    Timer->stop();
    if (Platine->Ansicht->po_Mittig)
        AnsichtZentrieren();
    ed_LinkerRand->setText(EineStelle(LinkerRand()));
    ed_ObererRand->setText(EineStelle(ObererRand()));
    TVorschauMass m;
    if (!VorschauMass(Panel->size(), m)) {
        Panel->Bild = QImage();
        Panel->update();
        return;
    }
    const int32_t t = BlaetterGesamt();
    // Cut marks and single-sheet mode are offered only with more than one sheet. ZeichnePapiere
    // reads the cut-mark box's enabled state, so this must come before the drawing.
    cb_Schnittmarken->setEnabled(t > 1);
    cb_NurEinBlatt->setEnabled(t > 1);
    cb_BlattNr->setEnabled(Platine->po_NurEinBlatt && t > 1);
    BlattLabel->setEnabled(cb_BlattNr->isEnabled());
    {
        // Blocked so that the new maximum, which can pull the value down, runs no handler.
        // po_BlattNr takes the value as it now stands: 4 when sheet 6 was chosen and only 4
        // remain.
        const QSignalBlocker sperre(cb_BlattNr);
        cb_BlattNr->setMaximum(std::max(1, t));
        Platine->po_BlattNr = cb_BlattNr->value();
    }
    const bool frei = !Platine->Ansicht->po_Mittig;
    ed_LinkerRand->setEnabled(frei);
    ed_ObererRand->setEnabled(frei);
    if (m.Wp != DXAlt || m.Hp != DYAlt) {
        DXAlt = m.Wp;
        DYAlt = m.Hp;
    }
    // The paint box covers Box, so mouse positions arrive relative to its corner.
    PaintBox1->setGeometry(ToQRect(m.Box));
    ZeichneVorschau(m);
    // Drawing may leave Platine->Ansicht on another view, so the chosen one is set again.
    Platine->Ansicht = &Platine->PrintAnsicht[size_t(aktiv)];
    CurrentView = Platine->Ansicht;
    ZeigeStatus();
    if (isVisible())
        Timer->start();
}

void TPrint_Dlg2::ZeichneVorschau(const TVorschauMass& m)
{
    QImage bild(Panel->size(), QImage::Format_RGB32);
    bild.fill(TVorschauPanel::Grau);
    {
        TCanvas c(&bild, cdRaster);
        ZeichnePapiere(c, m);
        if (Platine->po_Daten) {
            const int32_t w = BlattBreite(), h = BlattHoehe();
            // One footer goes under each sheet of the bottom row. The window origin moves column n
            // and the last row onto Box's corner, in millimetres. They are numbered 1..A, or
            // po_BlattNr in single-sheet mode.
            for (int32_t n = 1; n <= m.A; ++n) {
                c.Mapping.SetMapMode(MM_ANISOTROPIC);
                c.Mapping.SetWindowExt(w, h);
                c.Mapping.SetViewportExt(Round(w * PixelProMMX() / m.s), Round(h * PixelProMMY() / m.s));
                c.Mapping.SetViewportOrg(m.Box.Left, m.Box.Top);
                c.Mapping.SetWindowOrg((1 - n) * w, (1 - m.B) * h);
                BlattZaehler = Platine->po_NurEinBlatt ? Platine->po_BlattNr : BlattZaehler + 1;
                DruckeDatenfeld(c);
            }
        }
        ZeichneAnsichten(c, m);
    }
    Panel->Bild = bild;
    Panel->update();
}

// Each sheet's white paper reaches past its printable area by the printer's physical offsets,
// scaled by s. Then, clipped to Box, dotted lines mark the sheets, and 10-pixel cut marks follow
// if they are offered and chosen.
void TPrint_Dlg2::ZeichnePapiere(TCanvas& c, const TVorschauMass& m)
{
    const TPrinterCaps d = Drucker();
    const TPoint o{m.Box.Left, m.Box.Top};
    c.Brush = {clWhite, bsSolid, {}};
    for (int32_t i = 0; i < m.B; ++i)
        for (int32_t j = 0; j < m.A; ++j) {
            const Extended x = m.Wp * j / m.A, y = m.Hp * i / m.B;
            c.FillRect({o.X + Round(x - d.PhysicalOffsetX / m.s), o.Y + Round(y - d.PhysicalOffsetY / m.s),
                        o.X + Round(x + (d.PhysicalWidth - d.PhysicalOffsetX) / m.s),
                        o.Y + Round(y + (d.PhysicalHeight - d.PhysicalOffsetY) / m.s)});
        }
    c.SelectClipRgn(CreateRectRgn(m.Box));
    c.Pen = {clSilver, 0, psDot, pmCopy};
    c.Brush.Style = bsClear;
    const int32_t breite = Round(m.Wp), hoehe = Round(m.Hp);
    c.Rectangle(o.X, o.Y, o.X + breite, o.Y + hoehe);
    for (int32_t j = 1; j < m.A; ++j) {
        const int32_t x = o.X + Round(m.Wp * j / m.A);
        c.MoveTo(x, o.Y);
        c.LineTo(x, o.Y + hoehe);
    }
    for (int32_t i = 1; i < m.B; ++i) {
        const int32_t y = o.Y + Round(m.Hp * i / m.B);
        c.MoveTo(o.X, y);
        c.LineTo(o.X + breite, y);
    }
    c.Brush.Style = bsSolid;
    if (!cb_Schnittmarken->isEnabled() || !Platine->po_Schnittmarken)
        return;
    c.Pen = {clBlack, 0, psSolid, pmCopy};
    for (int32_t n = 1; n <= m.A; ++n)
        for (int32_t k = 1; k <= m.B; ++k)
            Eckstriche(c,
                       {o.X + Round((n - 1) * m.Wp / m.A), o.Y + Round((k - 1) * m.Hp / m.B),
                        o.X + Round(n * m.Wp / m.A) - 1, o.Y + Round(k * m.Hp / m.B) - 1},
                       10, 10);
}

void TPrint_Dlg2::ZeichneAnsichten(TCanvas& c, const TVorschauMass& m)
{
    const int aktiv = std::max(0, cb_Ansichten->currentIndex());
    // While dragging or resizing, each tile is drawn as a white rectangle framed in navy instead
    // of the board. Otherwise each view is prepared and drawn, and the one chosen in the combo is
    // framed in red at the board's raster offset.
    const bool platzhalter = HasteStart || ResizeFlag;
    const QRegion box = CreateRectRgn(m.Box);
    for (int i = 0; i < AnsichtenZahl(); ++i) {
        TAnsicht& v = Platine->PrintAnsicht[size_t(i)];
        if (platzhalter)
            Platine->Ansicht = &v;
        else
            BereiteAnsichtVor(v);
        for (int32_t ty = 0; ty < v.po_KachelnY; ++ty)
            for (int32_t tx = 0; tx < v.po_KachelnX; ++tx) {
                // A fresh mapping on the image's own caps for each tile.
                c.Mapping = GdiMapping(c.Mapping.DeviceCaps());
                SetzeVorschauMapping(c.Mapping, m, v, tx, ty);
                c.SelectClipRgn(box);
                if (platzhalter) {
                    c.Pen = {clNavy, 0, psSolid, pmCopy};
                    c.Brush = {clWhite, bsSolid, {}};
                    c.Rectangle(0, 0, Platine->Breite, Platine->Hoehe);
                    continue;
                }
                if (i == aktiv) {
                    c.Pen = {clRed, 200, psSolid, pmCopy};
                    c.Brush.Style = bsClear;
                    const TPoint r = Platine->RasterOffset;
                    c.Rectangle(r.X, r.Y, r.X + Platine->Breite, r.Y + Platine->Hoehe);
                }
                Platine->DruckePlatine(&c);
            }
    }
    c.SelectClipRgn(nullptr);
}

// ---- Dragging -----------------------------------------------------------------------------

void TPrint_Dlg2::PaintBox1MouseDown(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !Platine)
        return;
    // Picks the view under the cursor, where -1 moves all views, and starts a drag unless one is
    // already running.
    VerschiebeAnsicht = AnsichtBeiPunkt(e->position().toPoint());
    if (HasteStart)
        return;
    Start = e->position().toPoint();
    HasteStart = true;
}

void TPrint_Dlg2::PaintBox1MouseMove(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton) || !HasteStart)
        return;
    // Single-sheet mode shows one sheet down.
    const int32_t b = Platine->po_NurEinBlatt ? 1 : BlaetterY();
    TVorschauMass m;
    if (b <= 0 || !VorschauMass(Panel->size(), m))
        return;
    // Preview pixels per millimetre of the printable sheets.
    const Extended proMM = m.Hp / (Extended(BlattHoehe()) * b);
    const QPoint p = e->position().toPoint();
    auto schiebe = [&](TAnsicht& v) {
        v.po_Mittig = false;
        const Extended zoom = Zoom(v);
        // Preview pixels become 0.01 mm on the board. At 2 pixels per mm and zoom 1, dragging 10
        // pixels right lowers po_OX by 500, which moves the view 5 mm right; offsets stay within
        // ±31000.
        v.po_OX = std::clamp(v.po_OX + Round((Start.x() - p.x()) * 100 / proMM / zoom), -MaxVerschiebung,
                             MaxVerschiebung);
        v.po_OY = std::clamp(v.po_OY + Round((Start.y() - p.y()) * 100 / proMM / zoom), -MaxVerschiebung,
                             MaxVerschiebung);
    };
    if (VerschiebeAnsicht >= 0)
        schiebe(Platine->PrintAnsicht[size_t(VerschiebeAnsicht)]);
    else
        for (int i = 0; i < AnsichtenZahl(); ++i)
            schiebe(Platine->PrintAnsicht[size_t(i)]);
    Redraw();
    // Each move adds only the step since the last event.
    Start = p;
}

void TPrint_Dlg2::PaintBox1MouseUp(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !HasteStart)
        return;
    HasteStart = false;
    const int i = AnsichtBeiPunkt(e->position().toPoint());
    // Setting the index it already has changes nothing, and -1 picks no view, so in both cases the
    // handler is called directly.
    if (i < 0 || i == cb_Ansichten->currentIndex()) {
        cb_AnsichtenChange();
        return;
    }
    cb_Ansichten->setCurrentIndex(i);
}
