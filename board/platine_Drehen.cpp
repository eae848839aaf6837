// Turning, mirroring and side change of the selection, turning the whole
// board with its layout layer, and the fill bitmaps of the selection.
#include "board/platine.h"
#include "board/platine_Edit.h"

#include "foundation/BMROT.h"
#include "foundation/Publics.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/Bitmap.h"

#include <QtGui/QPainter>
#include <algorithm>
#include <optional>

namespace {

// Where a wire, lead or pin turns: its first end, which lies on the copper
// it reaches, so the turned object still does.
std::optional<TPoint> ErsterPunkt(TBauteil* b)
{
    if (!Art(b->BauteilTyp()).Leitet)
        return std::nullopt;
    const auto* d = dynamic_cast<TDraht*>(b);
    if (!d || d->PunktListe.Count() == 0)
        return std::nullopt;
    return *d->PunktListe.First();
}

TPoint Gedreht(TPoint p, TPoint c, double w)
{
    TPoint out;
    RotatePoint(p, c, out, w);
    return out;
}

} // namespace

TPoint TPlatine::findeRotationsPunkt()
{
    TRect r = MaxRect(true);
    NormalizeRect(r);
    const TPoint mitte{Round(r.Left + Extended(r.Right - r.Left) / 2), Round(r.Top + Extended(r.Bottom - r.Top) / 2)};
    for (TBauteil* b : SelectedObjects) {
        if (const auto p = ErsterPunkt(b))
            return *p;
        if (TGruppe* g = AsGruppe(b)) {
            const TPoint p = g->findeRotationsPunkt();
            if (p.X >= 0 && p.Y >= 0)
                return p;
        }
    }
    return mitte;
}

bool TPlatine::BleibenImBereich(const std::vector<TBauteil*>& objekte, const std::function<void(TBauteil&)>& change)
{
    return std::all_of(objekte.begin(), objekte.end(), [&](TBauteil* b) { return BleibtImBereich(*b, change); });
}

// A turn or mirror that would take a stored point out of the coordinate
// range is refused with a beep, as the placing tools refuse.
bool TPlatine::AuswahlAenderbar(const std::function<void(TBauteil&)>& change)
{
    if (BleibenImBereich(SelectedObjects, change))
        return true;
    Piep();
    return false;
}

// The angle in radians as the board turns it: the solder side shows the
// board turned over, so the sense is reversed there.
double TPlatine::SichtWinkel(double Grad) const
{
    const double w = double(DegreesToRadians(Grad));
    return Ansicht->pa_LoetSeite ? -w : w;
}

void TPlatine::rotieren(double Grad)
{
    if (!ZuletztMarkiertesBauteil)
        return;
    const double w = SichtWinkel(Grad);
    setzeMasstab(Canvas());
    TGruppe* g = AsGruppe(ZuletztMarkiertesBauteil);
    if (g && SelectedObjects.size() == 1) {
        KillSizer();
        g->AnschlussFirst();
        TPoint a;
        g->AnschlussNext(a);
        TPoint c = g->findeRotationsPunkt();
        if (c.X == -1 && c.Y == -1) {
            const TRect r = g->ClickRect(Canvas());
            c = {int32_t((int64_t(r.Left) + r.Right) / 2), int32_t((int64_t(r.Top) + r.Bottom) / 2)};
        }
        if (!AuswahlAenderbar([&](TBauteil& k) { k.DreheUm(c, w); }))
            return;
        Invalidate({g});
        g->DreheUm(c, w);
        Invalidate({g});
        UpdateSizer();
        return;
    }
    if (fEditMode != emStandard)
        return;
    const TPoint c = findeRotationsPunkt();
    if (!AuswahlAenderbar([&](TBauteil& k) { k.DreheUm(c, w); }))
        return;
    BackupVon(SelectedObjects);
    KillSizer();
    setzeMasstab(Canvas());
    for (TBauteil* b : SelectedObjects) {
        Invalidate({b});
        b->DreheUm(c, w);
        Invalidate({b});
    }
    UpdateSizer();
}

void TPlatine::AuswahlSpiegeln(bool Horz)
{
    if (Werkzeug(fEditMode).HaeltAuswahl) {
        setzeMasstab(Canvas());
        const TPoint c = findeRotationsPunkt();
        if (AuswahlAenderbar([&](TBauteil& k) { k.Spiegeln(c, Horz); })) {
            BackupVon(SelectedObjects);
            KillSizer();
            setzeMasstab(Canvas());
            Invalidate(SelectedObjects);
            for (TBauteil* b : SelectedObjects)
                b->Spiegeln(c, Horz);
            Invalidate(SelectedObjects);
            UpdateSizer();
        }
    }
    Fire(OnMyClick, this);
}

void TPlatine::AuswahlAufAndereSeiteSetzen()
{
    ObjekteGeaendert();
    for (TBauteil* b : SelectedObjects)
        b->AufAndereSeiteSetzen();
}

void TPlatine::Drehen(int Richtung)
{
    setzeMasstab(Canvas());
    if (Ansicht->pa_LoetSeite && Richtung < 2)
        Richtung = 1 - Richtung;
    double grad;
    TPoint c;
    TPoint ecke;
    if (Richtung == 0) {
        const int32_t h = Round(Extended(Hoehe) / 2);
        grad = -90;
        c = RasterPunkt({h, h});
        ecke = {RasterOffset.X, Hoehe + RasterOffset.Y};
    } else if (Richtung == 1) {
        const int32_t b = Round(Extended(Breite) / 2);
        grad = 90;
        c = RasterPunkt({b, b});
        ecke = {Breite + RasterOffset.X, RasterOffset.Y};
    } else {
        grad = 180;
        c = RasterPunkt({Round(Extended(Breite) / 2), Round(Extended(Hoehe) / 2)});
        ecke = {Breite + RasterOffset.X, Hoehe + RasterOffset.Y};
    }
    const double w = double(DegreesToRadians(grad));
    const TPoint rand = Gedreht(ecke, c, w);
    // A margin the turn made negative, or a whole pitch wide, goes back by a
    // pitch; everything on the board moves with it.
    const int32_t p = Round(100 * Rastermass);
    const auto schritt = [p](int32_t rand) { return rand < 0 ? p : rand >= p ? -p : 0; };
    const TPoint s{schritt(rand.X), schritt(rand.Y)};
    const auto drehe = [&](TBauteil& b) {
        b.DreheUm(c, w);
        b.verschieben(s);
    };
    // A turn that takes anything out of the coordinate range is refused.
    std::vector<TBauteil*> alle = AuswahlOderAlle(false);
    if (aBoard)
        for (auto& b : aBoard->BauteilListe)
            alle.push_back(b.get());
    const TPoint u = Gedreht(LochUrsprung, c, w);
    if (!BleibenImBereich(alle, drehe) || !imKoordinatenbereich(TPoint{u.X + s.X, u.Y + s.Y})) {
        Piep();
        return;
    }
    Backup();
    setzeMasstab(Canvas());
    RasterOffset = {rand.X + s.X, rand.Y + s.Y};
    for (TBauteil* b : alle)
        drehe(*b);
    if (aBoard)
        aBoard->RasterOffset = RasterOffset;
    if (Richtung < 2)
        std::swap(Breite, Hoehe);
    LochUrsprung = {u.X + s.X, u.Y + s.Y};
    if (aBoard) {
        aBoard->Breite = Breite;
        aBoard->Hoehe = Hoehe;
        aBoard->RasterOffset = RasterOffset;
    }
    ObjekteGeaendert();
    ZoomAll();
    Fire(OnMyClick, this);
}

void TPlatine::LoadFuellBitmap(const QString& F)
{
    BackupVon(SelectedObjects);
    setzeMasstab(Canvas());
    for (TBauteil* b : SelectedObjects) {
        b->setBMusage(&BitmapUsage);
        b->LoadFuellBitmap(F);
        b->SetFuellenFlag(true);
        b->SetFraesenFlag(false);
        Invalidate({b});
    }
}

void TPlatine::RotateFuellBitmap()
{
    BackupVon(SelectedObjects);
    setzeMasstab(Canvas());
    for (TBauteil* b : SelectedObjects) {
        TBitmap* alt = b->getHasteBitmap() ? b->GetBtmap() : nullptr;
        const TBitmapShare record = b->getBMU();
        if (!alt || !record)
            continue;
        TBitmap gedreht = *alt;
        RotateBitmap90(gedreht);
        auto neu = std::make_unique<TBitmap>(gedreht.Width(), gedreht.Height());
        {
            QPainter maler(&neu->Image());
            maler.drawImage(0, 0, gedreht.Image());
        }
        // The shared record takes the new picture, so snapshots that share
        // it see the turned one; the old picture goes with it.
        b->SetBtmap(neu.get());
        record->BM = std::move(neu);
        Invalidate({b});
    }
}
