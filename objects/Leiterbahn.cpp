/*
 * Keeps a copper track's outline polygon in step with the track. Every change to the vertices or
 * the width ends in BerechneSpline, which clears the outline and sets four corners from the first
 * and last vertex. Flag, bitmap and smoothing setters go to both the track and the outline.
 * Drawing and the rubber-band feedback go through the outline; the track itself only adds vertex
 * squares when it is selected alone. MaxRect falls back to the vertices while the outline has no
 * points.
 */
#include "objects/Leiterbahn.h"

#include "foundation/ColorDefs.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Filer.h"
#include "objects/Zeichenkontext.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace {
const TBauteilRegistrar RegisterLeiterbahn(QStringLiteral("TLeiterbahn"), CreateBauteilInstance<TLeiterbahn>);
} // namespace

// The outline is set up before the track's own setters run, since SetStiftBreite already rebuilds
// it; with no vertices yet, that rebuild only clears it.
TLeiterbahn::TLeiterbahn()
{
    Spline->fBauteilTyp = btPolygon;
    Spline->SetMarkiert(false);
    Spline->SetStiftBreite(0);
    Spline->istInGruppe = true;
    Spline->SetKupferFlag(true);
    fBauteilTyp = btLeiterbahn;
    SetStiftBreite(125);
    SetStiftfarbe(0);
    SetBrushfarbe(clGray);
    SetFuellenFlag(true);
    SetGlaetten(false);
    SetGlaettenStil(glSpline);
    SetKupferFlag(true);
    WasSplitted = false;
}

TLeiterbahn::~TLeiterbahn() = default;

void TLeiterbahn::Paint(TCanvas* aCanvas)
{
    const TZeichenKontext& k = ZeichenKontext(aCanvas);
    // Nothing is drawn when the track is neither visible nor shown through, or when
    // DecktZweiterDurchgang holds for both the track and its outline.
    if ((!istSichtbar(k) && !scheintDurch(k)) || (DecktZweiterDurchgang(*this, k) && DecktZweiterDurchgang(*Spline, k)))
        return;
    const TInnererTeil umriss(aCanvas);
    if (!GetMarkiert()) {
        Spline->Paint(aCanvas);
        return;
    }
    // A selected track lends the outline the pen colour ColorSelect and restores it afterwards, so
    // drawing leaves the outline's stored colour unchanged.
    const TColor alt = Spline->fStiftFarbe;
    Spline->fStiftFarbe = ColorSelect;
    Spline->Paint(aCanvas);
    Spline->fStiftFarbe = alt;
    // Inside a group no vertex squares are drawn; alone, each vertex gets a solid black square 100
    // units across, from v - 50 to v + 50.
    if (istInGruppe)
        return;
    aCanvas->Pen = {clBlack, 1, psSolid, pmCopy};
    aCanvas->Brush.Color = clBlack;
    aCanvas->Brush.Style = bsSolid;
    for (int i = 0; i < PunktListe.Count(); ++i) {
        const TPoint v = *PunktListe[i];
        aCanvas->Rectangle(v.X - 50, v.Y - 50, v.X + 50, v.Y + 50);
    }
}

void TLeiterbahn::SetMarkiert(bool aFlag)
{
    TDraht::SetMarkiert(aFlag);
    Spline->SetMarkiert(aFlag);
}


void TLeiterbahn::verschieben(TPoint delta)
{
    // The base moves the vertices, and the outline is then rebuilt from them rather than moved on
    // its own.
    TDraht::verschieben(delta);
    BerechneSpline();
}

// Until its outline is worked out, a strip's box is that of its points.
TRect TLeiterbahn::MaxRect() { return Spline->PunktListe.Count() ? Spline->MaxRect() : TDraht::MaxRect(); }

void TLeiterbahn::ReadFromStream(TReader& r)
{
    TDraht::ReadFromStream(r);
    BerechneSpline();
    // Records before 4.0 carry no picture corners; they come from the bounds,
    // which only the rebuilt outline knows.
    if (VersionThousandths(r.LoadedFileVersion) < 4000) {
        TBauteil::LoadFuellBitmap(QString());
        // BerechneSpline copied BitmapPolygon before the base load above set it, so this copy
        // brings the outline up to date.
        Spline->BitmapPolygon = BitmapPolygon;
    }
}

// The outline is rebuilt before its feedback is drawn; the old feedback goes
// first, with the geometry it was drawn with.
void TLeiterbahn::TempDraw(const TPoint& P, TCanvas* aCanvas)
{
    // A repeated position causes no erase and redraw; otherwise the old feedback is erased at
    // TempPoint before the outline changes.
    if (P == TempPoint)
        return;
    TempAus(aCanvas, TempPoint);
    BerechneSpline();
    Spline->TempDraw(P, aCanvas);
    TempPoint = P;
    HasteTemp = true;
}

void TLeiterbahn::TempAus(TCanvas* aCanvas, TPoint p)
{
    Spline->TempAus(aCanvas, p);
    HasteTemp = false;
}

void TLeiterbahn::DoTempDraw(TCanvas* aCanvas, TPoint p)
{
    // Rebuilds first so the feedback matches the current vertices and width.
    BerechneSpline();
    Spline->DoTempDraw(aCanvas, p);
}

bool TLeiterbahn::DoEigenschaftenDlg()
{
    // The dialog keeps the help topic of the one shown before.
    TPropScrollbox* zeilen = Default_Dlg ? NeueDlgZeilen(InfoString1(), Default_Dlg->HelpContext) : nullptr;
    if (!zeilen)
        return false;
    // fStiftBreite is the half width, so the full width in millimetres is fStiftBreite / 50; the
    // default 125 shows as 2.5 mm.
    Extended breite = fStiftBreite / 50.0L;  // the whole strip, mm
    AddLaengenZeile(zeilen, Translate(QStringLiteral("Breite")), &breite);
    AddExtraFields();
    if (Default_Dlg->ShowModal() != 1)
        return false;
    // Clamped before it is rounded into the 16-bit width: 0.2 mm to 10 mm strips.
    SetStiftBreite(int16_t(Round(std::clamp(breite * 50, 10.0L, 500.0L))));
    return true;
}

// The same in every stored name; French has none of its own.
QString TLeiterbahn::InfoString1()
{
    return SprachText(QStringLiteral("Leiterbahn"), QStringLiteral("Track"));
}

void TLeiterbahn::SetStiftBreite(int16_t value)
{
    TDraht::SetStiftBreite(value);
    BerechneSpline();
}

void TLeiterbahn::SetHasteBitmap(bool value)
{
    TDraht::SetHasteBitmap(value);
    Spline->SetHasteBitmap(value);
}


void TLeiterbahn::SetGlaetten(bool value)
{
    TDraht::SetGlaetten(value);
    Spline->SetGlaetten(value);
}

void TLeiterbahn::SetGlaettenStil(TGlaettenStil value)
{
    TDraht::SetGlaettenStil(value);
    Spline->SetGlaettenStil(value);
}


// An unreadable file leaves the track without a picture.
void TLeiterbahn::LoadFuellBitmap(const QString& F)
{
    // Releasing first means that an empty picture, like a failed load, leaves both track and
    // outline without a bitmap.
    BitmapFreigeben();
    auto bm = std::make_unique<TBitmap>();
    try {
        bm->LoadFromFile(F);
    } catch (const Exception&) {
        return;
    }
    if (bm->Empty())
        return;
    Spline->SetFuellenFlag(true);
    Spline->NeueFuellBitmap(std::move(bm));
    SetHasteBitmap(true);
    // BitmapPolygon is copied after the base call, so the outline carries whatever that call
    // leaves in it.
    TBauteil::LoadFuellBitmap(F);
    Spline->BitmapPolygon = BitmapPolygon;
}

void TLeiterbahn::Strecken(TPoint StreckPunkt, Extended fX, Extended fY)
{
    TDraht::Strecken(StreckPunkt, fX, fY);
    BerechneSpline();
}

void TLeiterbahn::Spiegeln(TPoint UmPunkt, bool Horz)
{
    TDraht::Spiegeln(UmPunkt, Horz);
    // The outline is mirrored as it stands instead of being rebuilt.
    Spline->Spiegeln(UmPunkt, Horz);
}

void TLeiterbahn::SetIstFreierBereich(bool aFlag)
{
    TDraht::SetIstFreierBereich(aFlag);
    Spline->SetIstFreierBereich(aFlag);
}

void TLeiterbahn::SetHatTestSpannung(bool aFlag)
{
    TDraht::SetHatTestSpannung(aFlag);
    Spline->SetHatTestSpannung(aFlag);
}


void TLeiterbahn::setBMusage(TBitmapUsageList* value)
{
    TDraht::setBMusage(value);
    Spline->setBMusage(value);
}


void TLeiterbahn::BitmapFreigeben()
{
    Spline->BitmapFreigeben();
    // Only the track's flag is cleared, through the base setter, since TLeiterbahn::SetHasteBitmap
    // would also pass it on to the outline, which has just released its bitmap.
    TDraht::SetHasteBitmap(false);
}

void TLeiterbahn::DreheUm(TPoint dp, Extended w)
{
    TDraht::DreheUm(dp, w);
    BerechneSpline();
}

void TLeiterbahn::ZeichneKnoten(TCanvas*) {}

// Vertices between the first and the last are ignored. The outline draws
// its fill bitmap into the track's picture corners.
void TLeiterbahn::BerechneSpline()
{
    // Clearing first means an empty vertex list leaves an empty outline, and MaxRect then answers
    // with the vertices' box.
    Spline->loescheAllePunkte();
    Spline->BitmapPolygon = BitmapPolygon;
    if (PunktListe.Count() == 0)
        return;
    const TPoint S = *PunktListe.First(), E = *PunktListe.Last();
    const Extended a = PointAngle(S, E);
    // The offset (dx, dy) has length fStiftBreite for any angle, as sin² + cos² = 1. The outline
    // reaches that far to each side, so width 125 gives a strip 250 across. The corners go S-, E-,
    // E+, S+, tracing the rectangle in order.
    const Extended dx = fStiftBreite * std::sin(a), dy = fStiftBreite * std::cos(a);
    Spline->neuerEndPunkt({Round(S.X - dx), Round(S.Y - dy)});
    Spline->neuerEndPunkt({Round(E.X - dx), Round(E.Y - dy)});
    Spline->neuerEndPunkt({Round(E.X + dx), Round(E.Y + dy)});
    Spline->neuerEndPunkt({Round(S.X + dx), Round(S.Y + dy)});
    // With hasteOriginal set, each rebuild also has the outline keep its new corners through
    // OriginalMerken.
    if (hasteOriginal)
        Spline->OriginalMerken();
}

// Only the first and last vertex are compared; an empty track is neither vertical nor horizontal.
bool TLeiterbahn::istSenkrecht() { return PunktListe.Count() > 0 && PunktListe.First()->X == PunktListe.Last()->X; }
bool TLeiterbahn::istWaagerecht() { return PunktListe.Count() > 0 && PunktListe.First()->Y == PunktListe.Last()->Y; }
