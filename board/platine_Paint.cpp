// How a board draws itself: on the screen into the picture of its visible
// area, and on a printer or picture canvas by the print switches of a view.
// The objects draw themselves; the board decides the order, the clipping and
// the shared pens and brushes, which it hands them in the canvas's drawing
// context.
#include "board/platine.h"

#include "board/PlatineScrollbox.h"
#include "board/platine_Paint.h"
#include "board/Selector.h"
#include "board/TempLinie.h"
#include "board/XSizer.h"
#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "objects/Gruppe.h"
#include "objects/Trenner.h"
#include "objects/Zeichenkontext.h"
#include "platform/Speicher.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>
#include <algorithm>

namespace {

// Sets a switch for a drawing pass and puts the old value back on every path.
class TSchalter {
public:
    TSchalter(bool& schalter, bool wert) : Schalter(schalter), Alt(schalter) { Schalter = wert; }
    ~TSchalter() { Schalter = Alt; }
    TSchalter(const TSchalter&) = delete;
    TSchalter& operator=(const TSchalter&) = delete;

private:
    bool& Schalter;
    const bool Alt;
};

TRect Normalisiert(TRect r)
{
    NormalizeRect(r);
    return r;
}

bool Trifft(const TRect& a, const TRect& b)
{
    TRect meet;
    return IntersectRect(meet, Normalisiert(a), Normalisiert(b));
}

// Whether a group's pass of one type draws any of its members: those of the
// type, and those of the groups among them.
bool GruppeZeichnetTyp(TGruppe& g, TBauteilTyp typ)
{
    return std::any_of(g.GruppenListe.begin(), g.GruppenListe.end(), [typ](const std::unique_ptr<TBauteil>& m) {
        if (m->BauteilTyp() != typ && m->BauteilTyp() != btGruppe)
            return false;
        TGruppe* innen = AsGruppe(m.get());
        return !innen || GruppeZeichnetTyp(*innen, typ);
    });
}

QRegion GeraeteRechteck(const TCanvas& c, const TRect& r) { return CreateRectRgn(c.Mapping.LPtoDP(r)); }

// The part of the control that can be seen, measured from its top-left
// corner: a board in a scroll box shows no more than the box's view.
QSize SichtbareGroesse(const QWidget& w)
{
    QRect r = w.rect();
    if (const QWidget* p = w.parentWidget())
        r &= p->rect().translated(-w.pos());
    else if (const QScreen* s = QGuiApplication::primaryScreen())
        r &= QRect(QPoint(0, 0), s->size());
    return {std::max(1, r.right() + 1), std::max(1, r.bottom() + 1)};
}

// A picture of the view's size is filled whole at once, at the first paint
// and after every resize.
QImage Leinwandbild(QSize groesse)
{
    const qsizetype zeile = qsizetype(groesse.width()) * 4;
    void* p = groesse.isEmpty() ? nullptr : GrossHolen(size_t(zeile) * size_t(groesse.height()));
    if (!p)
        return QImage(groesse, QImage::Format_RGB32);
    return QImage(static_cast<uchar*>(p), groesse.width(), groesse.height(), zeile, QImage::Format_RGB32,
                  GrossFreigeben, p);
}

// The picture of the control takes the size of its visible part; true when
// it had to change. The canvas stays the same object, as the overlays keep
// pointers to it; its mapping is set before every use anyway.
bool Anpassen(QImage& bild, TCanvas& canvas, QSize groesse)
{
    if (bild.size() == groesse)
        return false;
    QPainter& maler = canvas.Painter();
    maler.end();
    bild = Leinwandbild(groesse);
    maler.begin(&bild);
    maler.setRenderHint(QPainter::Antialiasing, false);
    maler.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.Mapping = GdiMapping(TDeviceCaps::Of(bild));
    // The new painter takes the canvas's clip and paint region again.
    if (canvas.HasClipRgn())
        canvas.SelectClipRgn(canvas.ClipRgn());
    else
        canvas.SelectClipRgn(nullptr);
    return true;
}

// Seen from the solder side: copper in its colour, solder points under cuts.
bool LoetseiteGezeigt(const TCanvas* c) { return ZeichenKontext(c).Sicht().SichtIstAufLoetseite(); }

void Schnitte(TPlatine& b, TCanvas* c)
{
    b.zeichneNurBauteiltyp(c, btTrenner);
    b.zeichneNurBauteiltyp(c, btTrennerFest);
}

// The drill holes of the layer and of the board in one list, drawn once.
void Bohrungen(TPlatine& b, TCanvas* c)
{
    std::vector<TBauteil*> liste;
    if (b.aBoard)
        b.aBoard->GetBtListe(liste, btBohrung, c->ClipRect());
    b.GetBtListe(liste, btBohrung, c->ClipRect());
    b.zeichneListe(c, liste);
}

// With show-through every object is drawn twice: the first pass lets the
// hidden side show through, the second draws the side shown.
void Objekte(TPlatine& b, TCanvas* c)
{
    TZeichenKontext& k = *c->Kontext;
    {
        const TSchalter erster(k.ErsterDurchscheinDurchgang, b.SollDurchscheinen);
        b.ZeichneBauteile(c);
    }
    if (b.SollDurchscheinen) {
        const TSchalter zweiter(k.ZweiterDurchscheinDurchgang, true);
        b.ZeichneBauteile(c);
    }
}

// The hole-grid origin, the same size at any zoom: a blue disc with a white
// rim on an inverted cross.
void Ursprung(TCanvas* c, TPoint u, double zoom)
{
    const int32_t a = Round(100 / Extended(zoom));
    c->Pen = {clWhite, 0, psSolid, pmXor};
    c->Brush = {clBlue, bsSolid, {}};
    c->MoveTo(u.X, u.Y - 3 * a);
    c->LineTo(u.X, u.Y + 3 * a);
    c->MoveTo(u.X - 3 * a, u.Y);
    c->LineTo(u.X + 3 * a, u.Y);
    c->Ellipse(u.X - a, u.Y - a, u.X + a, u.Y + a);
    c->Pen.Mode = pmCopy;
    c->Ellipse(u.X - a, u.Y - a, u.X + a, u.Y + a);
}

// What lies outside the board shows the control's colour.
void Hintergrund(TCanvas& c, const QColor& farbe)
{
    QPainter& p = c.Painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(QPoint(0, 0), QSize(c.Device()->width(), c.Device()->height())), farbe);
    p.restore();
}

// A layer of the same size and mode draws the same base first thing, over
// every pixel of the board's.
bool LageMaltGrund(const TPlatine& b)
{
    return b.aBoard && b.aBoard->ClipR() == b.ClipR() && b.aBoard->UmrissModus() == b.UmrissModus();
}

void Linie(TCanvas* c, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

} // namespace

// ---- Screen -----------------------------------------------------------------

void BildZeigen(TPlatine& board, const QRect& deviceRect)
{
    if (board.MaltGerade)
        return;
    board.NurZeigen |= deviceRect;
    static_cast<QWidget&>(board).update(deviceRect);
}

void TPlatine::Neuzeichnen(const QRegion& bereich)
{
    fNeuAngefragt |= bereich;
    update(bereich);
}

void TPlatine::Neuzeichnen()
{
    fNeuAngefragt = rect();
    update();
}

namespace {

// The pixels a figure drawn within a logical rectangle with a pen of the
// given width can reach.
QRect Geraeteflaeche(const TCanvas& canvas, const TRect& logisch, int32_t stift)
{
    QRect r = ToQRect(canvas.Mapping.LPtoDP(logisch)).normalized();
    const int rand = std::abs(canvas.Mapping.LPtoDP(TRect{0, 0, stift, stift}).Width()) + 2;
    return r.adjusted(-rand, -rand, rand, rand);
}

} // namespace

void BildZeigen(TPlatine& board, const TCanvas& canvas, const TRect& logisch, int32_t stift)
{
    BildZeigen(board, Geraeteflaeche(canvas, logisch, stift));
}

namespace {

// What a paint draws anew: nothing where the editing modes only want their
// drawing shown; all that the update asks where anything else asks too (an
// object that moved under a rubber band or the crosshair): the overlays are
// drawn again over whatever a paint covers.
QRegion Neuzuzeichnen(const QRegion& gefragt, const QRegion& nurZeigen)
{
    return (gefragt - nurZeigen).isEmpty() ? QRegion() : gefragt;
}

} // namespace

// The board is drawn again into its picture where the update asks, except
// where the editing modes only want their drawing shown; then the picture
// goes to the screen.
void TPlatine::paintEvent(QPaintEvent* event)
{
    const bool neu = Anpassen(fCanvasBild, *fCanvas, SichtbareGroesse(*this));
    const QRegion zeichnen = neu ? event->region() : Neuzuzeichnen(event->region(), NurZeigen - fNeuAngefragt);
    NurZeigen = QRegion();
    fNeuAngefragt = QRegion();
    if (!zeichnen.isEmpty()) {
        Canvas()->SetPaintRegion(zeichnen);
        Paint();
        Canvas()->SetPaintRegion(nullptr);
    }
    QPainter p(this);
    for (const QRect& r : event->region())
        p.drawImage(r, fCanvasBild, r);
}

void TPlatine::BildAnpassen() { Anpassen(fCanvasBild, *fCanvas, SichtbareGroesse(*this)); }

void TPlatine::Paint()
{
    BildAnpassen();
    if (QAbstractScrollArea* box = ScrollboxVon(this); qobject_cast<TScrollBoxEx*>(box))
        ooffset = {box->horizontalScrollBar()->value(), box->verticalScrollBar()->value()};
    TCanvas* c = Canvas();
    const TZeichenScope kontext(c, Ansicht);
    setzeMasstab(c);
    const TSchalter malen(MaltGerade, true);
    bool linie = false, kreuz = false;
    OverlaysVerbergen(linie, kreuz);
    Hintergrund(*c, palette().color(QPalette::Window));
    setzeMasstab(c);
    ZeichnePlatine(c, false);
    Ursprung(c, LochUrsprung, fZoom);
    OverlaysZeigen(linie, kreuz);
}

// ---- Overlays ----------------------------------------------------------------

// The crosshair and the rubber line go before the board is drawn again.
void TPlatine::OverlaysVerbergen(bool& linie, bool& kreuz)
{
    kreuz = Fadenkreuz && Fadenkreuz->isVisible;
    if (kreuz) {
        ClipEin();
        Fadenkreuz->Aus();
        ClipAus();
    }
    linie = TempLine() && TempLine()->isVisible;
    if (linie)
        TempLine()->aus();
}

// Then they come back over the new picture, with the rubber band and the
// resize handles, which are not part of the board either.
void TPlatine::OverlaysZeigen(bool linie, bool kreuz)
{
    if (linie) {
        TempLine()->SetVon(LinienGeste()->Von);
        TempLine()->ein();
    }
    if (kreuz) {
        ClipEin();
        Fadenkreuz->Ein();
        ClipAus();
    }
    // The rubber drawing comes back where the repaint covered it, so that
    // the next move takes it away whole.
    if (TBauteil* gummi = Gummi())
        gummi->DoTempDraw(Canvas(), gummi->TempPoint);
    if (TSelector* band = Selektor())
        band->Nachzeichnen();
    if (Sizer) {
        ClipEin();
        Sizer->MyCanvas = Canvas();
        Sizer->Paint();
        ClipAus();
    }
}

TBauteil* TPlatine::Gummi()
{
    TBauteil* b = ImBau();
    if (!b && Laufend<TKnotenGeste>())
        b = AktBauteil;
    return b && b->HasteTemp ? b : nullptr;
}

void TPlatine::GummiZeigen(TBauteil& b)
{
    setzeMasstab(Canvas());
    const TRect jetzt = b.HasteTemp ? b.ClickRect(Canvas()) : TRect{};
    for (const TRect& r : {fGummiFlaeche, jetzt})
        if (!IsRectEmpty(r))
            BildZeigen(*this, *Canvas(), r, 0);
    fGummiFlaeche = jetzt;
}

// ---- The whole board ------------------------------------------------------------

void TPlatine::ZeichnePlatine(TCanvas* aCanvas, bool DruckFlag)
{
    const TZeichenScope kontext(aCanvas, Ansicht);
    TZeichenKontext& k = *aCanvas->Kontext;
    SollDurchscheinen = k.Sicht().pa_Durchscheinen;
    setzeFarben(aCanvas);
    k.BoardClipRegion = GeraeteRechteck(*aCanvas, ClipR());
    aCanvas->SelectClipRgn(k.BoardClipRegion);
    if (!LageMaltGrund(*this))
        ZeichneBasismaterial(aCanvas, DruckFlag);
    ResetFarben(aCanvas);
    if (aBoard) {
        // The layer's holes are drawn below, together with the board's.
        const TSchalter ohneBohrungen(k.SchichtBohrungen, false);
        aBoard->ZeichnePlatine(aCanvas, DruckFlag);
    }
    setzeFarben(aCanvas);
    const TRect ausschnitt = aCanvas->ClipRect();
    if (!LoetseiteGezeigt(aCanvas)) {
        Schnitte(*this, aCanvas);
        if (fUmrissModus)
            ZeichneLoetstellen(aCanvas, ausschnitt);
    } else if (fUmrissModus) {
        Schnitte(*this, aCanvas);
        ZeichneLoetstellen(aCanvas, ausschnitt);
    } else {
        ZeichneLoetstellen(aCanvas, ausschnitt);
        Schnitte(*this, aCanvas);
    }
    Bohrungen(*this, aCanvas);
    Objekte(*this, aCanvas);
    zeichneNurBauteiltyp(aCanvas, btPotential);
    if (!ChangePoint())
        for (TBauteil* b : SelectedObjects) {
            TRect r = Normalisiert(b->MaxRect());
            InflateRect(r, 20, 20);
            if (b->Visible() && Trifft(r, ClipR()))
                b->ZeichneKnoten(aCanvas);
        }
    aCanvas->SelectClipRgn(nullptr);
    k.BoardClipRegion = QRegion();
    ResetFarben(aCanvas);
}

void TPlatine::ZeichneBauteile(TCanvas* aCanvas)
{
    const TRect clip = aCanvas->ClipRect();
    std::vector<TBauteil*> loetSeite, andere;
    for (TBauteil* b : ObjekteAuf(clip))
        if (!Art(b->BauteilTyp()).EigenerDurchgang)
            (b->istAufLoetseite() ? loetSeite : andere).push_back(b);
    aCanvas->Brush.Style = bsSolid;
    for (const auto* liste : {&loetSeite, &andere})
        for (TBauteil* b : *liste)
            if (b->Visible())
                b->Paint(aCanvas);
    zeichneNurBauteiltyp(aCanvas, btVerloetung);
}

void TPlatine::zeichneNurBauteiltyp(TCanvas* aCanvas, TBauteilTyp Typ)
{
    const TRect clip = aCanvas->ClipRect();
    for (TBauteil* b : ObjekteAuf(clip)) {
        TGruppe* g = AsGruppe(b);
        if (!(g ? GruppeZeichnetTyp(*g, Typ) : b->BauteilTyp() == Typ))
            continue;
        if (g)
            g->ZeichneNurBauteilTyp(aCanvas, Typ);
        else
            b->Paint(aCanvas);
    }
}

void TPlatine::zeichneListe(TCanvas* aCanvas, const std::vector<TBauteil*>& aList)
{
    const TRect clip = aCanvas->ClipRect();
    for (const bool loetSeite : {true, false})
        for (TBauteil* b : aList)
            if (b->istAufLoetseite() == loetSeite && Trifft(b->ClickRect(aCanvas), clip))
                b->Paint(aCanvas);
}

// Only what reaches the canvas's clip can leave a pixel; its edge is
// widened by the rounding of pixels to board units.
void TPlatine::ZeichneLoetstellen(TCanvas* aCanvas, const TRect&)
{
    TRect clip = aCanvas->ClipRect();
    const int32_t rand = std::abs(aCanvas->Mapping.LengthDPtoLP(2)) + 1;
    InflateRect(clip, rand, rand);
    for (TBauteil* b : ObjekteIn(clip))
        if (Art(b->BauteilTyp()).Loetstellen)
            b->ZeichneLoetstellen(aCanvas);
}

void TPlatine::ZeichneBasismaterial(TCanvas* aCanvas, bool DruckFlag)
{
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    if (DruckFlag && !k.Sicht().po_Hintergrund)
        return;
    AktPen = k.BordLightPen;
    AktBrush = k.BordLightBrush;
    aCanvas->Pen = {ColorLibBackground, 0, psSolid, pmCopy};
    const TRect r = ClipR();
    if (fUmrissModus) {
        AktBrush = {clWhite, bsSolid, {}};
        aCanvas->Brush = AktBrush;
        aCanvas->Pen.Color = DruckFlag ? clBlack : clWhite;
        aCanvas->Rectangle(r);
        return;
    }
    aCanvas->Brush = {ColorBord, bsSolid, {}};
    aCanvas->Rectangle(r);
    Linie(aCanvas, r.Left, r.Top, r.Right, r.Top);
    Linie(aCanvas, r.Left, r.Top, r.Left, r.Bottom);
}

// A layer draws every object of its own as copper; only objects that came
// or changed since the last time can lack the mark.
void TPlatine::setzeFarben(TCanvas* aCanvas)
{
    if (ClassName() == QLatin1String("TBoard")) {
        const uint64_t fassung = fRaumIndex.Fassung(BauteilListe, fObjektStand);
        if (fassung != fKupferFassung)
            for (auto& b : BauteilListe)
                b->SetKupferFlag(true);
        fKupferFassung = fassung;
    }
    TZeichenKontext* k = aCanvas ? aCanvas->Kontext : nullptr;
    if (!k || k->FarbenGesetzt)
        return;
    const TColor kupfer = LoetseiteGezeigt(aCanvas) ? ColorCopper : ColorBordDark;
    k->CopperPen = {kupfer, 0, psSolid, pmCopy};
    k->CopperBrush = {kupfer, bsSolid, {}};
    k->BordLightPen = {ColorBordLight, 0, psSolid, pmCopy};
    k->BordLightBrush = {ColorBordLight, bsSolid, {}};
    k->FarbenGesetzt = true;
}

void TPlatine::ResetFarben(TCanvas* aCanvas)
{
    if (aCanvas && aCanvas->Kontext)
        aCanvas->Kontext->FarbenGesetzt = false;
}

TRect TPlatine::ClipR() const
{
    return {RasterOffset.X, RasterOffset.Y, RasterOffset.X + Breite, RasterOffset.Y + Hoehe};
}

void TPlatine::ClipEin()
{
    setzeMasstab(Canvas());
    Canvas()->SelectClipRgn(GeraeteRechteck(*Canvas(), ClipR()));
}

void TPlatine::ClipAus() { Canvas()->SelectClipRgn(nullptr); }

// ---- Printing ---------------------------------------------------------------------

void TPlatine::DruckePlatine(TCanvas* aCanvas)
{
    if (aBoard)
        aBoard->Ansicht->assignPrintOptions(*Ansicht);
    const TZeichenScope kontext(aCanvas, Ansicht);
    TZeichenKontext& k = *aCanvas->Kontext;
    const TAnsicht& v = k.Sicht();
    SollDurchscheinen = v.pa_Durchscheinen;
    setzeFarben(aCanvas);
    const TRect altClipRect = aCanvas->ClipRect();
    TRect r = ClipR();
    ++r.Right;
    ++r.Bottom;
    k.BoardClipRegion = GeraeteRechteck(*aCanvas, r) & GeraeteRechteck(*aCanvas, altClipRect);
    aCanvas->SelectClipRgn(k.BoardClipRegion);
    if (!v.po_Leiterbahnen || !LageMaltGrund(*this))
        ZeichneBasismaterial(aCanvas, true);
    ResetFarben(aCanvas);
    if (aBoard && v.po_Leiterbahnen)
        aBoard->ZeichnePlatine(aCanvas, true);
    setzeFarben(aCanvas);
    if (LoetseiteGezeigt(aCanvas)) {
        if (v.po_Loetstellen)
            ZeichneLoetstellen(aCanvas, altClipRect);
        if (v.po_Trenner)
            Schnitte(*this, aCanvas);
    } else {
        if (v.po_Trenner)
            Schnitte(*this, aCanvas);
        if (v.po_Loetstellen)
            ZeichneLoetstellen(aCanvas, altClipRect);
    }
    if (v.po_Bohrungen)
        Bohrungen(*this, aCanvas);
    if (v.po_Bauteile) {
        Objekte(*this, aCanvas);
        if (v.pa_Potentiale)
            zeichneNurBauteiltyp(aCanvas, btPotential);
    }
    aCanvas->Brush.Style = bsClear;
    aCanvas->Pen = {clBlack, 0, psSolid, pmCopy};
    aCanvas->Rectangle(ClipR());
    DruckeInfos(aCanvas, altClipRect);
    aCanvas->SelectClipRgn(nullptr);
    k.BoardClipRegion = QRegion();
    ResetFarben(aCanvas);
}

void TPlatine::DruckeInfos(TCanvas* aCanvas, const TRect& altClipRect)
{
    aCanvas->Font.Name = QStringLiteral("Tahoma");
    aCanvas->Font.Color = clBlack;
    aCanvas->Brush.Style = bsClear;
    aCanvas->Pen = {clBlack, 10, psSolid, pmCopy};
    aCanvas->SelectClipRgn(GeraeteRechteck(*aCanvas, altClipRect));
    if (ZeichenKontext(aCanvas).Sicht().po_Lineale)
        DruckeLineale(aCanvas, altClipRect);
    aCanvas->Brush.Style = bsSolid;
    aCanvas->SelectClipRgn(nullptr);
}

void TPlatine::DruckeLineale(TCanvas* aCanvas, const TRect&)
{
    const TAnsicht& sicht = ZeichenKontext(aCanvas).Sicht();
    const TLaengenmass einheit = sicht.po_Einheit;
    const bool loetSeite = sicht.pa_LoetSeite;
    const Extended s = einheit == lmMM ? 100 : einheit == lmInch ? 254 : Rastermass * 100;
    const int32_t teiler = einheit == lmInch ? 10 : 1;
    // A pitch from a damaged file (zero, not a number, a dust grain) would
    // divide by nothing or draw ticks without end: no scale then.
    if (!(s >= 10))
        return;
    aCanvas->Font.Height = 220;
    auto beschrifte = [&](int32_t x, int32_t y, int32_t i) { aCanvas->TextOut(x, y, QString::number(i / teiler)); };
    auto index = [&](int32_t von) { return Round(Extended(von) / s); };

    const int32_t y0 = RasterOffset.Y;
    const int32_t h = Hoehe + RasterOffset.Y + 700;
    for (int32_t i = index(RasterOffset.X - LochUrsprung.X); i <= index(RasterOffset.X + Breite - LochUrsprung.X);
         ++i) {
        const int32_t x = LochUrsprung.X + Round(i * s);
        const bool gross = i % 10 == 0;
        if (loetSeite)
            Linie(aCanvas, x, h - 500, x, gross ? h : h - 300);
        else
            Linie(aCanvas, x, y0 - 200, x, gross ? y0 - 700 : y0 - 400);
        if (gross)
            beschrifte(x + 50, loetSeite ? h : y0 - 700, i);
    }
    const int32_t x0 = RasterOffset.X;
    for (int32_t j = index(RasterOffset.Y - LochUrsprung.Y); j <= index(Hoehe + RasterOffset.Y - LochUrsprung.Y);
         ++j) {
        const int32_t y = LochUrsprung.Y + Round(j * s);
        const bool gross = j % 10 == 0;
        Linie(aCanvas, x0 - 200, y, gross ? x0 - 750 : x0 - 400, y);
        if (gross)
            beschrifte(x0 - 750, y + (loetSeite ? 270 : 50), j);
    }
    const QString kopf = einheit == lmMM ? QStringLiteral("[mm]") : einheit == lmInch ? QStringLiteral("[inch]")
                                                                                      : QStringLiteral("[N]");
    aCanvas->TextOut(x0 - 750, loetSeite ? h : RasterOffset.Y - 700, kopf);
}
