/*
 * Shows a library page as a vertical strip of its top-level groups, each scaled to the strip's
 * width and drawn under a mapping of its own. berechneLibPositionen lays the entries out from top
 * to bottom and stores each group's LibFaktor, LibOffset and LibPositionY. ZeichnePlatine reruns
 * that layout on every paint and then draws only the entries whose band meets the clip. Band turns
 * the stored layout back into a click area, which EintragBei, the mouse handlers and the
 * visibility test all share; ooffset holds the scroll position read in Paint. Loading, pasting and
 * deleting each end in HoeheAnpassen, which sizes the strip and its range widget so the scroll box
 * can scroll the page.
 */
#include "board/Bibo.h"

#include "board/PlatineScrollbox.h"
#include "board/platine_Edit.h"
#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "foundation/SBEx.h"
#include "foundation/Scaling.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "objects/Zeichenkontext.h"
#include "platform/SafeFile.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>
#include <algorithm>

namespace {

// Maps 254 logical units onto Round(16 * faktor) pixels on both axes, never fewer than one. A
// faktor of 0.25 gives 254 units to 4 pixels, and a faktor of 0.01 still gives 1 pixel instead of
// an empty extent.
void Isotrop(GdiMapping& m, double faktor, TPoint viewportOrg)
{
    m.SetMapMode(MM_ISOTROPIC);
    m.SetWindowOrg(0, 0);
    m.SetWindowExt(254, 254);
    const int32_t e = std::max<int32_t>(1, Round(Extended(faktor) * 16));
    m.SetViewportExt(e, e);
    m.SetViewportOrg(viewportOrg.X, viewportOrg.Y);
}

// One logical unit is one pixel of the strip's picture.
void Pixelmasstab(GdiMapping& m)
{
    m.SetMapMode(MM_TEXT);
    m.SetWindowOrg(0, 0);
    m.SetViewportOrg(0, 0);
}

TRect Normal(TRect r)
{
    NormalizeRect(r);
    return r;
}

} // namespace

TBibo::TBibo(QWidget* aOwner) : TPlatine(aOwner, QStringLiteral("TBibo"))
{
    SetEditMode(emStandard);
}

// Only top-level groups count as entries, in BauteilListe order. Other objects are skipped here
// and removed by LoseLoeschen when a page is read or pasted.
std::vector<TGruppe*> TBibo::Eintraege() const
{
    std::vector<TGruppe*> liste;
    for (const auto& b : BauteilListe)
        if (TGruppe* g = AsGruppe(b.get()))
            liste.push_back(g);
    return liste;
}

// This is the width of the scroll box's view that the strip is set into, or the strip's own width
// while it has no parent.
int TBibo::StreifenBreite() const { return parentWidget() ? parentWidget()->width() : width(); }

// ---- Mapping and layout ----------------------------------------------------------

void TBibo::setzeMasstab(TCanvas* aCanvas) { Isotrop(aCanvas->Mapping, fZoom, {-ooffset.X, -ooffset.Y}); }

// Uses the same scale and origin that berechneLibPositionen stored in the group, so painting and
// Band place the entry identically.
void TBibo::EintragMasstab(TCanvas* aCanvas, const TGruppe& g)
{
    Isotrop(aCanvas->Mapping, g.LibFaktor, {-g.LibOffset.X, -g.LibOffset.Y});
}

// Runs on every paint and resize, so each entry follows the current zoom, strip width and scroll
// value. The factor fits the entry to 90 % of the strip less a 10 px margin, at most 0.25 of
// fZoom. With W = 300, an entry 2000 px wide at the current zoom gets f = 0.9 * 290 / 2000 ≈ 0.13,
// while one 1000 px wide would get 0.26 and is held at 0.25.
int TBibo::berechneLibPositionen()
{
    int y = 5;
    const QAbstractScrollArea* box = ScrollboxVon(this);
    const int v = box ? box->verticalScrollBar()->value() : 0;
    const int W = StreifenBreite();
    for (TGruppe* g : Eintraege()) {
        const TRect r = Normal(g->MaxRect());
        const int32_t w = r.Right - r.Left;
        const int32_t wp = PixelPos({w, 0}).X;
        double f = wp > 0 ? 0.9 * (W - 10) / wp : 0.25;
        // A strip narrower than its margin still draws upright.
        f = std::max(std::min(f, 0.25), 1.0 / (16 * fZoom));
        g->LibFaktor = fZoom * f;
        GdiMapping m = Canvas()->Mapping;
        Isotrop(m, g->LibFaktor, {0, v});
        // This logical point is placed so that, under EintragMasstab, the entry's horizontal
        // middle lands on the strip's middle and its top on row y less the scroll value v.
        // LibOffset is the point's device position with y taken off, and its negation becomes the
        // entry's viewport origin.
        TPoint o{r.Left - m.LengthDPtoLP(W / 2) + w / 2, r.Top};
        o = m.LPtoDP(o);
        o.Y -= y;
        g->LibOffset = o;
        g->LibPositionY = y;
        const TRect d = Normal(m.LPtoDP(r));
        // The next entry starts 40 scaled pixels below this one's drawn height, which leaves room
        // for the line and name ZeichneBauteil draws under each entry.
        y += d.Bottom - d.Top + Scaled(40);
    }
    return y;
}

// ---- Drawing ----------------------------------------------------------------------

void TBibo::Paint()
{
    // The scroll bars' values become ooffset before drawing; the visibility test below subtracts
    // it and Band adds it.
    BildAnpassen();
    if (const QAbstractScrollArea* box = ScrollboxVon(this))
        ooffset = {box->horizontalScrollBar()->value(), box->verticalScrollBar()->value()};
    ZeichnePlatine(Canvas(), false);
}

void TBibo::ZeichnePlatine(TCanvas* aCanvas, bool)
{
    const TZeichenScope kontext(aCanvas, Ansicht);
    TZeichenKontext& k = *aCanvas->Kontext;
    const QWidget* eltern = parentWidget() ? parentWidget() : this;
    // Clip and background cover the scroll box's view, not the strip's full height.
    k.BoardClipRegion = QRegion(0, 0, eltern->width(), eltern->height());
    aCanvas->SelectClipRgn(k.BoardClipRegion);
    // Layout is redone before anything is drawn, so the stored factors and offsets match the
    // current width and scroll value.
    berechneLibPositionen();
    const TColor farbe = FromQColor(eltern->palette().color(QPalette::Window));
    // The background is filled in plain pixels before the entries' colours are set.
    Pixelmasstab(aCanvas->Mapping);
    aCanvas->Brush = {farbe, bsSolid, {}};
    aCanvas->Pen = {farbe, 0, psSolid, pmCopy};
    aCanvas->FillRect({0, 0, eltern->width(), eltern->height()});
    setzeFarben(aCanvas);
    const TRect sicht = aCanvas->ClipRect();
    for (TGruppe* g : Eintraege()) {
        // Entries out of sight cost nothing: only the visible band is drawn.
        const TRect band = Band(*g);
        // Band is in unscrolled pixels, so ooffset.Y is taken off first. A band from 900 to 1100
        // with ooffset.Y 800 covers rows 100 to 300 of the view.
        if (band.Bottom - ooffset.Y >= sicht.Top && band.Top - ooffset.Y <= sicht.Bottom)
            ZeichneBauteil(g);
    }
    ResetFarben(aCanvas);
    aCanvas->SelectClipRgn(nullptr);
    k.BoardClipRegion = QRegion();
}

void TBibo::ZeichneBauteil(TGruppe* Bt)
{
    TCanvas* c = Canvas();
    c->Font.Name = QStringLiteral("Segoe UI");
    EintragMasstab(c, *Bt);
    c->SelectClipRgn(nullptr);
    Bt->ZeichneNurBauteilTyp(c, btTrenner);
    Bt->Paint(c);
    const int linie = Normal(c->Mapping.LPtoDP(Bt->MaxRect())).Bottom + Scaled(25);
    const int W = StreifenBreite();
    Pixelmasstab(c->Mapping);
    c->Pen = {ColorLibFont, 0, psSolid, pmCopy};
    c->MoveTo(0, linie);
    c->LineTo(W, linie);
    const int hoehe = Scaled(11);
    c->Font.Height = hoehe;
    c->Font.Style = 0;
    c->Font.Color = ColorLibFont;
    c->Brush.Style = bsClear;
    const int breite = c->TextWidth(Bt->BeschreibungW);
    c->TextOut((W + 5) / 2 - breite / 2, linie - 3 * hoehe / 2, Bt->BeschreibungW);
    c->Brush.Style = bsSolid;
}

// ---- Hit test and mouse ------------------------------------------------------------

TRect TBibo::Band(TGruppe& g)
{
    // Works on a copy of the canvas mapping, so a hit test leaves the canvas untouched; Isotrop
    // sets every mapping field used here.
    GdiMapping m = Canvas()->Mapping;
    Isotrop(m, g.LibFaktor, {-g.LibOffset.X, -g.LibOffset.Y});
    const TRect d = Normal(m.LPtoDP(g.MaxRect()));
    // The band runs from 5 px above the entry to 20 px below it, across the whole strip, with
    // ooffset.Y added back. At scale 1 neighbouring bands leave a 15 px gap that hits nothing.
    return {0, d.Top - 5 + ooffset.Y, StreifenBreite(), d.Bottom + 20 + ooffset.Y};
}

// The first band that contains the point wins; the result is null between bands and below the last
// one.
TGruppe* TBibo::EintragBei(int mx, int my)
{
    for (TGruppe* g : Eintraege())
        if (PtInRect(Band(*g), {mx, my}))
            return g;
    return nullptr;
}

// A miss keeps the current selection but still repaints.
TGruppe* TBibo::SelectBauteil(int mx, int my)
{
    TGruppe* g = EintragBei(mx, my);
    if (g) {
        AllesMarkieren(false);
        BtMarkieren(g, true, true);
        SelectedBauteil = g;
        ZuletztMarkiertesBauteil = g;
    }
    Neuzeichnen();
    return g;
}

// With no entries nothing happens. A left click on an entry copies it into TempStream and fires
// OnChange for the caller to place it. The right button fires OnPopupRequest even when the click
// missed every entry.
void TBibo::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (BauteilListe.empty())
        return;
    if (Button == Qt::LeftButton) {
        if (SelectBauteil(X, Y) && TempStream) {
            OnKopieren(*TempStream);
            Fire(OnChange, this);
        }
    } else if (Button == Qt::RightButton) {
        SelectBauteil(X, Y);
        Fire(OnPopupRequest, this);
    }
}

void TBibo::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    // Between entries the info strings keep their last values.
    if (TGruppe* g = EintragBei(X, Y)) {
        InfoString1 = g->InfoString1();
        InfoString2 = g->InfoString2();
    }
    if (OnMyMouseMove)
        OnMyMouseMove(this, Shift, X, Y);
}

// A release does nothing on the strip; the press did it all.
void TBibo::mouseReleaseEvent(QMouseEvent* event) { QWidget::mouseReleaseEvent(event); }

// The platform merges the second press into the double click.
void TBibo::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// The wheel scrolls the page: one notch of 120 by 120 pixels.
void TBibo::wheelEvent(QWheelEvent* event)
{
    if (QAbstractScrollArea* box = ScrollboxVon(this)) {
        QScrollBar* bar = box->verticalScrollBar();
        bar->setValue(bar->value() - event->angleDelta().y());
    }
    // The event is accepted even without a scroll box, so the wheel never reaches a parent widget.
    event->accept();
}

// ---- Page content --------------------------------------------------------------------

void TBibo::OnPaste(TStream& aStream)
{
    geaendert = true;
    AltEditMode = fEditMode;
    SetEditMode(emPaste);
    AllesMarkieren(false);
    // The reader's scope ends before the pasted objects below are reworked.
    aStream.SetPosition(0);
    {
        TReader r(aStream);
        if (aStream.Kind == StreamKind::Ablage) {
            r.ReadBoolean();
            r.ReadBoolean();
        }
        ReadFromStream(r, true);
    }
    // Each lead of a two-pole entry is cut back to its last two points by deleting from the front,
    // so a lead of five points keeps points four and five.
    for (TGruppe* g : Eintraege()) {
        if (!g->istZweipol())
            continue;
        const auto [d1, d2] = ZweipolLeitungen(*g);
        for (TDraht* d : {d1, d2})
            while (d && d->PunktListe.Count() > 2)
                d->PunktListe.Delete(0);
    }
    // Anything pasted that is not a group is removed, and the selection pointers are cleared
    // because they may name removed objects.
    LoseLoeschen();
    SelectedBauteil = nullptr;
    ZuletztMarkiertesBauteil = nullptr;
    HoeheAnpassen();
}

// Only components belong on a page.
bool TBibo::LoseLoeschen()
{
    // The objects are collected first because deleteBauteil changes BauteilListe, then deleted
    // from the back. The result tells lade whether anything was dropped.
    std::vector<TBauteil*> lose;
    for (auto& b : BauteilListe)
        if (!AsGruppe(b.get()))
            lose.push_back(b.get());
    for (auto it = lose.rbegin(); it != lose.rend(); ++it)
        deleteBauteil(*it);
    return !lose.empty();
}

void TBibo::OnDelete()
{
    // The base delete may remove the selected entry, so the pointer is kept only while it is still
    // among the entries.
    TPlatine::OnDelete();
    const auto eintraege = Eintraege();
    if (std::find(eintraege.begin(), eintraege.end(), SelectedBauteil) == eintraege.end())
        SelectedBauteil = nullptr;
    ooffset = {0, 0};
    HoeheAnpassen();
    geaendert = true;
}

void TBibo::Leeren()
{
    deleteAll();
    SelectedBauteil = nullptr;
}

void TBibo::lade(const QString& FileName)
{
    // The strip is emptied first, so a failed read never mixes with the previous page.
    Leeren();
    ooffset = {0, 0};
    try {
        const auto stream = DateiLesen(FileName);
        TReader r(*stream);
        ReadFromStream(r, true);
    } catch (...) {
        // Nothing half read may be saved over a page later.
        Leeren();
        geaendert = false;
        LibFileName.clear();
        HoeheAnpassen();
        throw;
    }
    const bool lose = LoseLoeschen();
    SelectedBauteil = nullptr;
    ZuletztMarkiertesBauteil = nullptr;
    LibFileName = FileName;
    BauteileNumerieren();
    HoeheAnpassen();
    // The file stays as it is until the user changes the page; one that
    // held loose objects is saved without them.
    geaendert = lose;
}

void TBibo::speichern()
{
    if (LibFileName.isEmpty())
        return;
    // The page is written whole into memory first, so it can be compared with the file and
    // replaced in one step.
    TMemoryStream s(StreamKind::File);
    {
        TWriter w(s);
        WriteToStream(w, false);
    }
    // A change undone leaves the file as it is (and a full disk then has
    // nothing to complain about).
    if (!FileHolds(LibFileName, s.Bytes()))
        SaveFileSafely(LibFileName, s.Bytes());
    // The page counts as unchanged afterwards, whether or not the file was written.
    geaendert = false;
}

// ---- Size ----------------------------------------------------------------------------

void TBibo::HoeheAnpassen()
{
    // Lays out at most three times. Each pass resizes the strip to the layout's height, and a
    // later pass stops once the height it computes equals the one already set. Umfang takes the
    // same height at width 1, so the scroll box's range follows the page.
    AllesMarkieren(false);
    move(0, 0);
    for (int i = 0; i < 3; ++i) {
        const int h = berechneLibPositionen();
        if (i > 0 && h == height())
            break;
        resize(StreifenBreite(), h);
        if (Umfang)
            Umfang->resize(1, h);
    }
    // Only a TScrollBoxEx is told to recompute its range.
    if (auto* box = qobject_cast<TScrollBoxEx*>(ScrollboxVon(this)))
        box->UpdateScrollRange();
    Neuzeichnen();
}

void TBibo::Einsetzen(TScrollBoxEx* box)
{
    // The bar stays, so the strip's width does not change with its page.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip is parented to the view, not to the scrolled content, so it stays in place and
    // scrolling is drawn through ooffset. Umfang in the content only gives the bars their range
    // and lets the mouse through.
    setParent(box->viewport());
    Umfang = new QWidget(box->Content());
    Umfang->setAttribute(Qt::WA_TransparentForMouseEvents);
    Umfang->show();
    // Resizes of the view reach eventFilter, and every change of the scroll value repaints.
    box->viewport()->installEventFilter(this);
    connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Neuzeichnen(); });
    // Raised above its siblings in the view.
    raise();
    show();
    HoeheAnpassen();
}

bool TBibo::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the view are followed here; every event still goes on to the base filter.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        resize(StreifenBreite(), height());
        Neuzeichnen();
    }
    return TPlatine::eventFilter(watched, event);
}
