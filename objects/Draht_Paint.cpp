// TDraht on the canvas: drawing by kind, regions, hit tests, the rubber band
// and the node handles.
#include "objects/Draht.h"

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "objects/Zeichenkontext.h"
#include "platform/Bitmap.h"

#include <QtWidgets/QWidget>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The square of half-side r around p, in p's units: p=(10,10) with r=5 gives (5,5,15,15).
TRect UmPunkt(TPoint p, int32_t r) { return {p.X - r, p.Y - r, p.X + r, p.Y + r}; }

// Maps a logical rectangle to device pixels and orders its corners, so PtInRect and IntersectRect
// below get Left <= Right and Top <= Bottom even where the mapping reverses an axis.
TRect GeraetRect(TCanvas* aCanvas, const TRect& logisch)
{
    TRect r = aCanvas->Mapping.LPtoDP(logisch);
    NormalizeRect(r);
    return r;
}

// The points are mapped to device pixels and filled by the winding rule, so a point inside
// overlapping parts of the outline still counts as inside.
QRegion PolygonRegion(TCanvas* aCanvas, std::span<const TPoint> punkte)
{
    return CreatePolygonRgn(aCanvas->Mapping.LPtoDP(punkte), WINDING);
}

// A segment's hexagon reaches at most the pen's width, or 20 units, beyond
// its ends, and a unit more where the ends coincide; false where that box
// leaves the 32-bit range, as the hexagon's corners then may.
bool SegmentKasten(TPoint a, TPoint b, int16_t stift, TRect& kasten)
{
    // Example: a=(0,0) and b=(100,50) with pen 10 give weite 20 and the box (-20,-20,121,71); a
    // pen of 30 widens it to 30 on each side. The sums are taken in 64 bits so they cannot wrap.
    const int64_t weite = std::max<int64_t>(20, stift);
    const int64_t l = int64_t(std::min(a.X, b.X)) - weite, t = int64_t(std::min(a.Y, b.Y)) - weite;
    const int64_t r = int64_t(std::max(a.X, b.X)) + weite + 1, u = int64_t(std::max(a.Y, b.Y)) + weite + 1;
    // kasten keeps the Gesaettigt edges either way; comparing them with the plain casts tells the
    // caller whether the box can be relied on.
    kasten = {Gesaettigt(l), Gesaettigt(t), Gesaettigt(r), Gesaettigt(u)};
    return kasten == TRect{int32_t(l), int32_t(t), int32_t(r), int32_t(u)};
}

// The bits of offen whose pixels lie in r.
uint64_t PunkteIn(std::span<const TPoint> pixel, uint64_t offen, const TRect& r)
{
    // pixel is compared as given, so callers pass r already in device pixels.
    return PunkteMit(pixel, offen, [&r](TPoint p) { return PtInRect(r, p); });
}

// The box of SegmentKasten from the least to the greatest corner of
// punkte, which holds their polygon and every segment's hexagon.
bool FolgenKasten(std::span<const TPoint> punkte, int16_t stift, TRect& kasten)
{
    // An empty sequence has no box; the caller then skips its prefilter.
    if (punkte.empty())
        return false;
    // Running minimum and maximum per axis: (0,0), (50,80) and (30,-10) give klein (0,-10) and
    // gross (50,80), which SegmentKasten widens as if they were one segment.
    TPoint klein = punkte.front(), gross = klein;
    for (const TPoint& q : punkte) {
        klein = {std::min(klein.X, q.X), std::min(klein.Y, q.Y)};
        gross = {std::max(gross.X, q.X), std::max(gross.Y, q.Y)};
    }
    return SegmentKasten(klein, gross, stift, kasten);
}

// A circle of radius r around p, edged with the current pen and filled with the current brush.
void Scheibe(TCanvas* aCanvas, TPoint p, int32_t r) { aCanvas->Ellipse(UmPunkt(p, r)); }

// A pen of this width draws lines of one pixel on the canvas.
bool Haarlinie(const TCanvas& c, int32_t breite) { return breite <= 0 || c.Mapping.LengthLPtoDP(breite) <= 1; }

void Linie(TCanvas* aCanvas, TPoint a, TPoint b)
{
    // The canvas's pen position is left at b.
    aCanvas->MoveTo(a.X, a.Y);
    aCanvas->LineTo(b.X, b.Y);
}

// A pin's line runs from a point to itself: it shows as the round end of
// its wide pen, a dot of the pen's width, and at least a pixel each way
// from its centre at any zoom.
void Strich(TCanvas* aCanvas, TPoint a, TPoint b)
{
    if (a != b) {
        Linie(aCanvas, a, b);
        return;
    }
    // Pen and brush are copied before the dot changes them and restored after it, so the caller's
    // settings survive.
    const TPen stift = aCanvas->Pen;
    const TBrush pinsel = aCanvas->Brush;
    aCanvas->Brush.Color = stift.Color;
    aCanvas->Brush.Style = bsSolid;
    // Width 0 keeps an outline from enlarging the dot; the brush in the pen's colour fills it.
    aCanvas->Pen.Width = 0;
    // Radius is half the pen width, but never less than one device pixel in logical units: width
    // 10 where a pixel spans 8 units gives radius 8.
    Scheibe(aCanvas, a, std::max(stift.Width / 2, aCanvas->Mapping.LengthDPtoLP(1)));
    aCanvas->Pen = stift;
    aCanvas->Brush = pinsel;
}

// The average of five pixels of a fill picture: its colour from afar.
TColor Mittelfarbe(const QImage& bild)
{
    const int w = bild.width(), h = bild.height();
    // The centre and four points two pixels in from the middle of each edge.
    const QPoint proben[] = {{w / 2, h / 2}, {2, h / 2}, {w / 2, 2}, {w - 2, h / 2}, {w / 2, h - 2}};
    int r = 0, g = 0, b = 0;
    for (const QPoint& p : proben) {
        // Clamping keeps tiny pictures in range: at width 1 the column w-2 = -1 is read as column
        // 0.
        const QRgb c = bild.pixel(std::clamp(p.x(), 0, w - 1), std::clamp(p.y(), 0, h - 1));
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
    }
    // Integer means of each channel, packed with red in the lowest byte and blue in the third.
    return TColor(r / 5) | TColor(g / 5) << 8 | TColor(b / 5) << 16;
}

} // namespace

// ---- Drawing -------------------------------------------------------------------------

void TDraht::Paint(TCanvas* aCanvas)
{
    // A solder joint's picture may blend: drawn in both passes.
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    // The kind's picture selects the drawing routine below.
    const TDrahtBild bild = Art(fBauteilTyp).Bild;
    // Nothing is drawn for a hidden object that does not show through, for fewer than two points
    // (several routines read the second point), or where the second pass covers the object; only a
    // solder joint ignores that last test.
    if ((!istSichtbar(k) && !scheintDurch(k)) || PunktListe.Count() < 2
        || (bild != dbVerloetung && DecktZweiterDurchgang(*this, k)))
        return;
    switch (bild) {
    case dbDraht:
    case dbAnschluss: ZeichneDraht(aCanvas); break;
    case dbFlaeche: ZeichnePolygon(aCanvas); break;
    case dbPin: ZeichnePin(aCanvas); break;
    case dbPotential: ZeichnePotential(aCanvas); break;
    // A solder joint returns here, so it gets neither the selection outline nor a connection end.
    case dbVerloetung: ZeichneVerloetung(aCanvas); return;
    default: ZeichneLinien(aCanvas);
    }
    // The selection and connection-end steps set their own widths; when neither runs, the pen is
    // left at 0.
    aCanvas->Pen.Width = 0;
    if (GetMarkiert())
        ZeichneAuswahl(aCanvas);
    // The connection's end disc is skipped in outline mode.
    if (bild == dbAnschluss && !fUmrissFlag)
        ZeichneAnschlussEnde(aCanvas);
}

void TDraht::ZeichneDraht(TCanvas* aCanvas)
{
    // A test or net colour tints the stripe and end discs, and in outline mode keeps them from
    // being dropped.
    const bool test = fhatTestSpannung, netz = fPotentialFarbe != 0;
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    // The stripe is drawn only when the object does not merely show through, and in outline mode
    // only with a test or net colour.
    const bool streifen = (!fUmrissFlag || test || netz) && !scheintDurch(k);
    // Outline mode draws every wire black at width 10 instead of its own pen.
    aCanvas->Pen.Color = fUmrissFlag ? clBlack : fStiftFarbe;
    aCanvas->Pen.Width = fUmrissFlag ? 10 : fStiftBreite;
    setDurchscheinen(aCanvas);
    // A plain line of a pixel is covered by the stripe of a pixel drawn
    // along the same points after it, as at a zoom that shows a large board.
    const bool verdeckt = streifen && Haarlinie(*aCanvas, aCanvas->Pen.Width) && Haarlinie(*aCanvas, fStiftBreite / 4)
        && aCanvas->Pen.Mode == pmCopy && aCanvas->Pen.Style == psSolid && !fKupferFlag && !fFraesen && !Fuellen(k);
    // The base line may be skipped only where the stripe alone would show: copy mode, a solid pen,
    // and no copper, milling or fill.
    if (!verdeckt)
        ZeichneSplines(aCanvas);
    resetDurchscheinen(aCanvas);
    // Outline mode without a test or net colour ends after the line, with no discs and no stripe.
    if (fUmrissFlag && !test && !netz)
        return;
    aCanvas->Pen.Width = 0;
    aCanvas->Brush.Color = clSilver;
    aCanvas->Pen.Color = clSilver;
    // With a test or net colour, the discs and stripe are drawn without see-through.
    if (!test && !netz)
        setDurchscheinen(aCanvas);
    // Discs of half the pen width cap the ends: pen 40 gives radius 20, and the stripe below gets
    // width 10.
    const int32_t r = fStiftBreite / 2;
    Scheibe(aCanvas, *PunktListe.First(), r);
    // A kind with two connections also gets a disc at its last point.
    if (Art(fBauteilTyp).Anschluesse == 2)
        Scheibe(aCanvas, *PunktListe.Last(), r);
    if (streifen) {
        // A lighter stripe along the wire.
        aCanvas->Pen.Color = fStiftFarbe == clSilver ? clWhite : clSilver;
        aCanvas->Pen.Width = fStiftBreite / 4;
        // Later assignments win: the test colour over the net colour over the default stripe.
        if (netz)
            aCanvas->Pen.Color = fPotentialFarbe;
        if (test)
            aCanvas->Pen.Color = ColorTest;
        ZeichneSplines(aCanvas);
    }
    resetDurchscheinen(aCanvas);
}

void TDraht::ZeichnePolygon(TCanvas* aCanvas) { ZeichneUmriss(aCanvas, true); }
void TDraht::ZeichneLinien(TCanvas* aCanvas) { ZeichneUmriss(aCanvas, false); }

// A pen of width 0 draws no outline around a plain fill.
void TDraht::ZeichneUmriss(TCanvas* aCanvas, bool mitFuellung)
{
    aCanvas->Pen.Color = fUmrissFlag ? clBlack : fStiftFarbe;
    // Milling keeps its own width even in outline mode.
    aCanvas->Pen.Width = fUmrissFlag && !fFraesen ? 10 : fStiftBreite;
    // Width 0 in normal drawing clears the pen; see-through and outline drawing keep it.
    if (fStiftBreite == 0 && !fUmrissFlag && !scheintDurch(ZeichenKontext(aCanvas)))
        aCanvas->Pen.Style = psClear;
    if (mitFuellung) {
        // The brush colour is set before DrawBitmap runs.
        aCanvas->Brush.Color = fBrushFarbe;
        DrawBitmap(aCanvas);
    }
    setDurchscheinen(aCanvas);
    ZeichneSplines(aCanvas);
    resetDurchscheinen(aCanvas);
    // The style goes back to solid, so a cleared pen does not carry over into later drawing.
    aCanvas->Pen.Style = psSolid;
}

void TDraht::ZeichnePin(TCanvas* aCanvas)
{
    const bool test = fhatTestSpannung, netz = fPotentialFarbe != 0;
    aCanvas->Pen.Color = fUmrissFlag ? clBlack : fStiftFarbe;
    aCanvas->Pen.Width = fUmrissFlag ? 10 : fStiftBreite;
    // The test colour is assigned last and wins over the net colour; both also set the brush the
    // ring below is filled with.
    if (netz)
        aCanvas->Pen.Color = aCanvas->Brush.Color = fPotentialFarbe;
    if (test)
        aCanvas->Pen.Color = aCanvas->Brush.Color = ColorTest;
    setDurchscheinen(aCanvas);
    // A pin whose two points coincide is drawn as a dot by Strich.
    const TPoint p0 = *PunktListe[0], p1 = *PunktListe[1];
    Strich(aCanvas, p0, p1);
    if (netz || test)
        aCanvas->Ellipse(p0.X - 25, p0.Y - 25, p1.X + 25, p1.Y + 25);
    resetDurchscheinen(aCanvas);
}

void TDraht::ZeichnePotential(TCanvas* aCanvas)
{
    aCanvas->Brush.Color = clWhite;
    aCanvas->Pen.Color = clRed;
    aCanvas->Pen.Width = 0;
    // A white disc of radius 100 with a red edge at the first point, drawn before see-through is
    // set.
    Scheibe(aCanvas, *PunktListe[0], 100);
    aCanvas->Pen.Color = fStiftFarbe;
    // Then a line of width 100 to the second point, in the pen colour unless a net or test colour
    // replaces it; test is assigned last and wins.
    aCanvas->Pen.Width = 100;
    if (fPotentialFarbe != 0)
        aCanvas->Pen.Color = aCanvas->Brush.Color = fPotentialFarbe;
    if (fhatTestSpannung)
        aCanvas->Pen.Color = aCanvas->Brush.Color = ColorTest;
    setDurchscheinen(aCanvas);
    Linie(aCanvas, *PunktListe[0], *PunktListe[1]);
    resetDurchscheinen(aCanvas);
}

void TDraht::ZeichneVerloetung(TCanvas* aCanvas)
{
    const bool test = fhatTestSpannung, netz = fPotentialFarbe != 0;
    aCanvas->Brush.Color = clWhite;
    aCanvas->Pen.Color = clSilver;
    aCanvas->Pen.Width = 0;
    // The fill takes the net colour, and the test colour over it; the edge does the same after
    // setDurchscheinen.
    if (netz)
        aCanvas->Brush.Color = fPotentialFarbe;
    if (test)
        aCanvas->Brush.Color = ColorTest;
    setDurchscheinen(aCanvas);
    if (netz)
        aCanvas->Pen.Color = fPotentialFarbe;
    if (test)
        aCanvas->Pen.Color = ColorTest;
    // A line between the first two points, then a disc of half the pen width at the first point.
    Linie(aCanvas, *PunktListe[0], *PunktListe[1]);
    Scheibe(aCanvas, *PunktListe[0], fStiftBreite / 2);
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    // The picture is drawn only in the 3D view, when filled, not shown through, and with a picture
    // loaded.
    if (!scheintDurch(k) && k.Sicht().pa_3d && Fuellen(k) && !SolderJointBitmap.isNull()) {
        const TRect r = MaxRect();
        // Three corners of MaxRect: PlgBlt maps the picture's top-left, top-right and bottom-left
        // corners onto them, stretching it over the object's box.
        BitmapPolygon = {TPoint(r.Left, r.Top), TPoint(r.Right, r.Top), TPoint(r.Left, r.Bottom)};
        // While clip lives, which is only for the PlgBlt, the picture is held to the object's
        // region.
        const TBoardClipScope clip(aCanvas, Region(aCanvas));
        aCanvas->PlgBlt(BitmapPolygon, SolderJointBitmap, TRect(0, 0, SolderJointBitmap.width(), SolderJointBitmap.height()));
    }
    resetDurchscheinen(aCanvas);
}

void TDraht::ZeichneAuswahl(TCanvas* aCanvas)
{
    setDurchscheinen(aCanvas);
    aCanvas->Pen.Color = ColorSelect;
    aCanvas->Pen.Style = psSolid;
    const TDrahtBild bild = Art(fBauteilTyp).Bild;
    // A pin uses the full pen width, a potential 100, and every other kind half the pen width.
    aCanvas->Pen.Width = bild == dbPin ? fStiftBreite : bild == dbPotential ? 100 : fStiftBreite / 2;
    // A pin draws the same dot or line as ZeichnePin; a smoothed object goes through
    // ZeichneSplines, whose colour rules then apply as well.
    if (bild == dbPin)
        Strich(aCanvas, *PunktListe[0], *PunktListe[1]);
    else if (fGlaetten)
        ZeichneSplines(aCanvas);
    else {
        // Without smoothing the raw points are drawn; a closed outline repeats its first point so
        // the polyline returns to it.
        std::vector<TPoint> punkte = PunktListe.Punkte();
        if (IstGeschlossen())
            punkte.push_back(punkte.front());
        aCanvas->Polyline(punkte);
    }
    resetDurchscheinen(aCanvas);
}

void TDraht::ZeichneAnschlussEnde(TCanvas* aCanvas)
{
    // A disc of half the pen width at the last point, filled in the pen colour with a white edge
    // of width 2.
    aCanvas->Pen.Width = 2;
    aCanvas->Pen.Color = clWhite;
    aCanvas->Brush.Color = fStiftFarbe;
    aCanvas->Brush.Style = bsSolid;
    setDurchscheinen(aCanvas);
    Scheibe(aCanvas, *PunktListe.Last(), fStiftBreite / 2);
    resetDurchscheinen(aCanvas);
    if (!GetMarkiert())
        return;
    // Drawn after resetDurchscheinen: a disc of a quarter pen width whose pen and brush both take
    // the selection colour.
    aCanvas->Pen.Color = aCanvas->Brush.Color = ColorSelect;
    Scheibe(aCanvas, *PunktListe.Last(), fStiftBreite / 4);
}

// The outline through the flattened sequence, filled when the object
// counts as filled, except where a fill picture already is the fill.
void TDraht::ZeichneSplines(TCanvas* aCanvas)
{
    // Rebuilds the flattened points that PolyPunkte and UmrissPunkte return below.
    ErzeugePolyPolygon();
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    const bool durch = scheintDurch(k);
    // An empty picture counts as none.
    const TBitmap* bild = getHasteBitmap() ? GetBtmap() : nullptr;
    if (bild && bild->Empty())
        bild = nullptr;
    // A fill picture's average colour becomes the brush; see-through drawing keeps the brush it
    // was given.
    if (bild && !durch)
        aCanvas->Brush.Color = Mittelfarbe(bild->Image());
    // Milling draws grey first; a silver pass follows at the end.
    if (fFraesen)
        aCanvas->Pen.Color = aCanvas->Brush.Color = clGray;
    std::optional<std::pair<TPen, TBrush>> vorher;
    if (fKupferFlag) {
        const bool netz = fPotentialFarbe != 0;
        // Plain copper takes the context's copper pen and brush but keeps the current pen mode;
        // the previous pen and brush are kept in vorher and restored after drawing.
        if (!fistFreierBereich && !fhatTestSpannung && !fUmrissFlag && !netz) {
            vorher.emplace(aCanvas->Pen, aCanvas->Brush);
            const TPenMode modus = aCanvas->Pen.Mode;
            aCanvas->Pen = k.CopperPen;
            aCanvas->Pen.Mode = modus;
            aCanvas->Brush = k.CopperBrush;
        }
        // Each later colour overrides the earlier: test over free area over net over outline.
        auto farbe = [&](TColor c) { aCanvas->Pen.Color = aCanvas->Brush.Color = c; };
        if (fUmrissFlag)
            farbe(ColorCopperBW);
        if (netz)
            farbe(fPotentialFarbe);
        if (fistFreierBereich)
            farbe(ColorFreeAreas);
        if (fhatTestSpannung)
            farbe(ColorTest);
    }
    const bool gefuellt = Fuellen(k);
    // In the 3D view a fill picture is the fill, so only the outline is drawn.
    const bool bildIstFuellung = bild && !durch && k.Sicht().pa_3d;
    // The alternate rule leaves areas enclosed an even number of times unfilled.
    if (!gefuellt || bildIstFuellung)
        aCanvas->Polyline(UmrissPunkte());
    else
        aCanvas->Polygon(PolyPunkte(), ALTERNATE);
    if (vorher) {
        aCanvas->Pen = vorher->first;
        aCanvas->Brush = vorher->second;
    }
    // The silver milling pass goes over the first pass at width 0; whether it fills depends on
    // gefuellt alone, even where a picture is the fill.
    if (fFraesen) {
        aCanvas->Pen.Color = aCanvas->Brush.Color = clSilver;
        aCanvas->Pen.Width = 0;
        aCanvas->Pen.Style = psSolid;
        if (gefuellt)
            aCanvas->Polygon(PolyPunkte(), ALTERNATE);
        else
            aCanvas->Polyline(UmrissPunkte());
    }
}

// ---- Rubber band and node handles --------------------------------------------------

void TDraht::DoTempDraw(TCanvas* aCanvas, TPoint)
{
    aCanvas->Pen.Width = fStiftBreite;
    aCanvas->Pen.Color = clBlack;
    aCanvas->Pen.Style = psSolid;
    // NotXor mode: drawing the band a second time with the same points restores the pixels under
    // it.
    aCanvas->Pen.Mode = pmNotXor;
    ErzeugePolyPolygon();
    aCanvas->Polyline(PolyPunkte());
    // The mode goes back to copy for later drawing.
    aCanvas->Pen.Mode = pmCopy;
}

void TDraht::ZeichneKnoten(TCanvas* aCanvas)
{
    if (!GetMarkiert())
        return;
    aCanvas->Pen.Style = psSolid;
    // XOR handles vanish when drawn twice in the same place.
    aCanvas->Pen.Mode = pmXor;
    aCanvas->Pen.Width = 0;
    aCanvas->Pen.Color = clGray;
    aCanvas->Brush.Color = clBlack;
    aCanvas->Brush.Style = bsClear;
    // GriffPixel device pixels in logical units, so handles keep their screen size at any zoom;
    // the clear brush leaves each square hollow.
    const int32_t c = aCanvas->Mapping.LengthDPtoLP(GriffPixel);
    for (int i = 0; i < PunktListe.Count(); ++i)
        aCanvas->Rectangle(UmPunkt(*PunktListe[i], c));
    aCanvas->Pen.Mode = pmCopy;
}

void TDraht::invalidateKnoten(TNeuZeichnen& z, TCanvas* aCanvas)
{
    // Seven device pixels converted to logical units and mapped back, then grown by 2 pixels: a
    // handle at device (100,100) repaints about (91,91,109,109).
    const int32_t c = aCanvas->Mapping.LengthDPtoLP(7);
    for (int i = 0; i < PunktListe.Count(); ++i) {
        TRect r;
        InflatedRect(GeraetRect(aCanvas, UmPunkt(*PunktListe[i], c)), 2, r);
        z.Dazu(ToQRect(r));
    }
}

// ---- Regions and hit tests -------------------------------------------------------------

QRegion TDraht::SegmentPolygonRgn(TCanvas* aCanvas, TPoint Start, TPoint Stop)
{
    // BerechneSegmentPunkte fills the member TP, which the next call overwrites, so the region is
    // built from it at once.
    BerechneSegmentPunkte(Start, Stop);
    return PolygonRegion(aCanvas, TP);
}

QRegion TDraht::SegmentRegion(TCanvas* aCanvas, int s)
{
    // s names the segment from point s to s+1; an index outside 0..Count()-2 gives an empty
    // region.
    if (s < 0 || s + 1 >= PunktListe.Count())
        return {};
    const TPoint a = *PunktListe[s], b = *PunktListe[s + 1];
    // The hexagon plus squares of half-side 55 units around both ends.
    return SegmentPolygonRgn(aCanvas, a, b)
        .united(CreateRectRgn(aCanvas->Mapping.LPtoDP(UmPunkt(a, 55))))
        .united(CreateRectRgn(aCanvas->Mapping.LPtoDP(UmPunkt(b, 55))));
}

QRegion TDraht::Region(TCanvas* aCanvas)
{
    if (PunktListe.Count() < 2)
        return {};
    // The union of the device hexagons of consecutive points; the last point is not joined back to
    // the first.
    auto segmente = [&](std::span<const TPoint> punkte) {
        QRegion r;
        for (size_t i = 0; i + 1 < punkte.size(); ++i)
            r = r.united(SegmentPolygonRgn(aCanvas, punkte[i], punkte[i + 1]));
        return r;
    };
    // The square of half the pen width around the first point, used by pins, potentials and solder
    // joints.
    const TRect quadrat = UmPunkt(*PunktListe.First(), fStiftBreite / 2);
    switch (Art(fBauteilTyp).Bild) {
    case dbDraht:
    case dbLinien:
    // Wires, lines and connections use their raw points, not the flattened curve.
    case dbAnschluss: return segmente(PunktListe.Punkte());
    case dbFlaeche: {
        // Genauigkeit is set to 0.05 before flattening and stays at that value afterwards.
        Genauigkeit = 0.05;
        ErzeugePolyPolygon();
        // A filled area is its polygon; an unfilled one is the band around its outline.
        const QRegion r = Fuellen(ZeichenKontext(aCanvas))
            ? PolygonRegion(aCanvas, PolyPunkte())
            : segmente(UmrissPunkte());
        return r;
    }
    case dbPin:
    case dbPotential: return CreateRectRgn(aCanvas->Mapping.LPtoDP(quadrat));
    case dbVerloetung: return CreateEllipticRgn(aCanvas->Mapping.LPtoDP(quadrat));
    default: return {};
    }
}

std::array<TPoint, 7> TDraht::GeraeteSegment(TCanvas* aCanvas, TPoint Start, TPoint Stop)
{
    BerechneSegmentPunkte(Start, Stop);
    // A copy of TP is mapped, so TP keeps its logical coordinates.
    std::array<TPoint, 7> geraet = TP;
    aCanvas->Mapping.LPtoDP(std::span<TPoint>(geraet));
    return geraet;
}

uint64_t TDraht::TrifftSegmente(std::span<const TPoint> punkte, TCanvas* aCanvas, std::span<const TPoint> pixel,
                                uint64_t offen)
{
    uint64_t treffer = 0;
    // The loop ends early once every asked pixel is hit.
    for (size_t i = 0; i + 1 < punkte.size() && (offen & ~treffer); ++i) {
        // A pixel outside the box of its corners is outside the polygon.
        uint64_t gefragt = offen & ~treffer;
        TRect kasten;
        // Where the box leaves the 32-bit range, the prefilter is skipped and every remaining
        // pixel goes to the exact test.
        if (SegmentKasten(punkte[i], punkte[i + 1], fStiftBreite, kasten)) {
            gefragt = PunkteIn(pixel, gefragt, GeraetRect(aCanvas, kasten));
            if (!gefragt)
                continue;
        }
        const std::array<TPoint, 7> segment = GeraeteSegment(aCanvas, punkte[i], punkte[i + 1]);
        // Only pixels still open, and inside the box where there is one, are tested against the
        // hexagon; their hits are added.
        treffer |= PtsInPolygonRgn(segment, WINDING, pixel, gefragt);
    }
    return treffer;
}

bool TDraht::SchneidetSegmente(std::span<const TPoint> punkte, TCanvas* aCanvas, const TRect& R)
{
    // The first segment whose device hexagon meets R ends the search.
    for (size_t i = 0; i + 1 < punkte.size(); ++i)
        if (RectInPolygonRgn(GeraeteSegment(aCanvas, punkte[i], punkte[i + 1]), WINDING, R))
            return true;
    return false;
}

// The single pixel p goes through TrifftPunkte, so a handle under it counts as a hit too.
bool TDraht::angeklickt(TPoint p, TCanvas* aCanvas) { return TrifftPunkte({&p, 1}, aCanvas) != 0; }

// Only closed outlines are hit on the edge from their last vertex back to
// the first; an open wire's ends are not joined. A filled outline's region
// is its sequence's polygon. Pixels outside the click rectangle are not
// hit; it is measured last, at the precision the wire was asked at, as it
// costs more than the outline and most wires asked are not hit.
uint64_t TDraht::TrifftPunkte(std::span<const TPoint> pixel, TCanvas* aCanvas)
{
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    if (!istSichtbar(k) && !scheintDurch(k))
        return 0;
    // The caller's precision is kept for measuring the click rectangle; the tests flatten at 0.05.
    const double genauigkeit = Genauigkeit;
    Genauigkeit = 0.05;
    ErzeugePolyPolygon();
    const uint64_t alle = AllePunkte(pixel);
    uint64_t treffer = 0;
    // A solder joint is tested by its segments even when filled.
    if (Fuellen(k) && Art(fBauteilTyp).Bild != dbVerloetung) {
        // Mapped only where a pixel lies in the box of the outline.
        TRect kasten;
        // With no box (empty, or out of range) the polygon is mapped anyway.
        if (!FolgenKasten(PolyPunkte(), fStiftBreite, kasten) || PunkteIn(pixel, alle, GeraetRect(aCanvas, kasten))) {
            // Kept between calls: a hit test allocates nothing.
            static thread_local std::vector<TPoint> polygon;
            polygon.assign(PolyPunkte().begin(), PolyPunkte().end());
            aCanvas->Mapping.LPtoDP(std::span<TPoint>(polygon));
            treffer = PtsInPolygonRgn(polygon, WINDING, pixel, alle);
        }
    } else
        treffer = TrifftSegmente(PolyPunkte(), aCanvas, pixel, alle);
    // For a closed outline, only pixels not yet hit are tested against the closing edge.
    if (IstGeschlossen() && PunktListe.Count() >= 2) {
        const TPoint ende[] = {*PunktListe.Last(), *PunktListe.First()};
        treffer |= TrifftSegmente(ende, aCanvas, pixel, alle & ~treffer);
    }
    // The click rectangle is measured only when something is hit; Genauigkeit then returns to 0.05
    // and stays there.
    if (treffer) {
        Genauigkeit = genauigkeit;
        const TRect klick = GeraetRect(aCanvas, ClickRect(aCanvas));
        Genauigkeit = 0.05;
        treffer = PunkteIn(pixel, treffer, klick);
    }
    // Handle hits are added after the click-rectangle filter, so that filter does not remove them.
    return treffer | ChangerPunkte(pixel, aCanvas);
}

bool TDraht::HatChanger()
{
    // Handles exist only while selected, and only for kinds that allow them.
    return GetMarkiert() && !Art(fBauteilTyp).KeineGriffe;
}

TPoint* TDraht::ChangerAngeklickt(TPoint p, TCanvas* aCanvas)
{
    if (!HatChanger())
        return nullptr;
    const int32_t c = aCanvas->Mapping.LengthDPtoLP(GriffPixel);
    // Points are tried in list order, so where handles overlap the earliest point wins; the result
    // points into PunktListe.
    for (int i = 0; i < PunktListe.Count(); ++i)
        if (PtInRect(GeraetRect(aCanvas, UmPunkt(*PunktListe[i], c)), p))
            return PunktListe[i];
    return nullptr;
}

uint64_t TDraht::ChangerPunkte(std::span<const TPoint> pixel, TCanvas* aCanvas)
{
    // Unselected objects and kinds without handles report no handle hits.
    return HatChanger() ? TBauteil::ChangerPunkte(pixel, aCanvas) : 0;
}

bool TDraht::KreuztRect(TRect R, TCanvas* aCanvas)
{
    TRect schnitt;
    // R is in device pixels; an object whose MaxRect box misses R is rejected without flattening.
    if (!IntersectRect(schnitt, GeraetRect(aCanvas, MaxRect()), R))
        return false;
    Genauigkeit = 0.05;
    ErzeugePolyPolygon();
    const std::vector<TPoint> folge(PolyPunkte().begin(), PolyPunkte().end());
    if (SchneidetSegmente(folge, aCanvas, R))
        return true;
    // Open outlines and objects with fewer than two points stop here.
    if (!IstGeschlossen() || PunktListe.Count() < 2)
        return false;
    const TPoint ende[] = {*PunktListe.Last(), *PunktListe.First()};
    // A closed outline also meets R through its closing edge or, when filled, through its region.
    return SchneidetSegmente(ende, aCanvas, R)
           || (Fuellen(ZeichenKontext(aCanvas)) && RectInRegion(Region(aCanvas), R));
}
