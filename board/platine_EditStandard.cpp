// The standard mode's press: resize handles, vertices, picking up wire and
// lead ends, selecting by click and by band; dragging the selection (also
// while pasting) and dropping it.
#include "board/platine.h"
#include "board/platine_Edit.h"
#include "board/Selector.h"
#include "board/XSizer.h"
#include "foundation/Publics.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"

#include <QtGui/QFocusEvent>
#include <algorithm>
#include <cstdlib>

namespace {

bool IstEnde(TDraht* d, const TPoint* punkt)
{
    return d && d->PunktListe.Count() > 0 && (punkt == d->PunktListe.First() || punkt == d->PunktListe.Last());
}

bool IstAnfang(TDraht* d, const TPoint* punkt)
{
    return d && d->PunktListe.Count() > 0 && punkt == d->PunktListe.First();
}

} // namespace

// ---- Press ----------------------------------------------------------------------

void TPlatine::EditStandard(int mx, int my, Qt::MouseButton mb, Qt::KeyboardModifiers Shift)
{
    TPoint p{mx - ooffset.X, my - ooffset.Y};
    setzeMasstab(Canvas());
    if (Sizer) {
        if (const TSizerRichtung r = Sizer->Richtung(p); r != szNone) {
            GriffFassen(mx, my, r);
            return;
        }
        KillSizer();
    }
    // Beside a thin object the press counts where it hits the object.
    TBauteil* getroffen = ObjektUnter(p, &p);
    if (!getroffen) {
        // The paint that shows it draws the band anew over it.
        if (!(Shift & (Qt::ShiftModifier | Qt::AltModifier)))
            AllesMarkieren(false);
        BandBeginnen(mx, my);
        return;
    }
    for (auto it = SelectedObjects.rbegin(); it != SelectedObjects.rend(); ++it)
        if ((*it)->angeklickt(p, Canvas())) {
            AusgewaehltesFassen(*it, mx, my, mb, Shift);
            return;
        }
    if (Shift & Qt::ShiftModifier) {
        BtMarkieren(getroffen, !getroffen->GetMarkiert(), true);
        return;
    }
    if (!getroffen->GetMarkiert()) {
        AllesMarkieren(false);
        BtMarkieren(getroffen, true, true);
    }
    ZiehenBeginnen(mx, my);
}

// A press on a resize handle starts the resize; the handles hide meanwhile.
void TPlatine::GriffFassen(int mx, int my, TSizerRichtung richtung)
{
    Beginne<TGriffGeste>();
    BackupVon(SelectedObjects);
    // The squares are asked to be drawn again at their pixels.
    setzeMasstab(Canvas());
    const TRect punkte = PunktRectAuswahl(true);
    Sizer->offset = std::abs(punkte.Left - MaxRect(true).Left);
    Sizer->SetSizerRect(punkte);
    Sizer->InitialSize = punkte;
    Sizer->StartSizing(richtung, {mx, my});
    Sizer->Visible = false;
    ClipMaus();
}

void TPlatine::BandBeginnen(int mx, int my)
{
    auto& b = Beginne<TBandGeste>();
    b.Band = std::make_unique<TSelector>(this, Canvas());
    b.Band->BeginSelect(PlatinenPos({mx, my}));
}

// The selection follows the mouse from here; the first move takes the snapshot.
void TPlatine::ZiehenBeginnen(int mx, int my)
{
    auto& g = Beginne<TVerschiebenGeste>();
    g.BackupErforderlich = true;
    g.Start = {mx, my};
    ClipMaus();
    WillsteAutoScroll = true;
}

// A press on a selected object: Shift toggles it; otherwise the selection is
// dragged, or a vertex of a selected object under the press is changed, or a
// wire end or a lead's free end is taken up to be drawn on.
void TPlatine::AusgewaehltesFassen(TBauteil* b, int mx, int my, Qt::MouseButton mb, Qt::KeyboardModifiers Shift)
{
    if (Shift & Qt::ShiftModifier) {
        BtMarkieren(b, !b->GetMarkiert(), true);
        return;
    }
    const TPoint p{mx - ooffset.X, my - ooffset.Y};
    ZiehenBeginnen(mx, my);
    AktBauteil = nullptr;
    TBauteil* zweipol = nullptr;
    TBauteil* objekt = b;
    TPoint* punkt = nullptr;
    if (TGruppe* g = AsGruppe(b)) {
        if (g->istZweipol() && g->GetMarkiert())
            zweipol = g;
        objekt = g->findeBauteil(PlatinenPos({mx, my}));
        // A member's vertex is taken up at once; a press elsewhere on the
        // group is a drag, whose first move takes the snapshot.
        if (objekt)
            punkt = objekt->ChangerAngeklickt(p, Canvas());
        if (punkt)
            BackupVon({g});
    } else {
        punkt = b->ChangerAngeklickt(p, Canvas());
    }
    if (!punkt || !objekt->GetMarkiert())
        return;
    objekt->invalidateKnoten(this, Canvas());
    const bool backup = Verschiebung()->BackupErforderlich;
    auto& k = Beginne<TKnotenGeste>();
    k.BackupErforderlich = backup;
    k.StartPunkt = *punkt;
    k.AltRect = objekt->ClickRect(Canvas());
    k.Knoten = punkt;
    AktBauteil = objekt;
    auto* d = dynamic_cast<TDraht*>(objekt);
    const uint8_t enden = Art(objekt->BauteilTyp()).FreieEnden;
    if (enden == 2 && IstEnde(d, punkt)) {
        EndeAufnehmen(emDraht, nullptr);
        editDraht(mx, my, mb);
        AltEditMode = emStandard;
    } else if (enden == 1 && IstAnfang(d, punkt)) {
        EndeAufnehmen(emAnschluss, zweipol);
        EditAnschluss(mx, my, mb);
        AltEditMode = emStandard;
    }
}

// A wire end or a lead's free end is drawn on in that object's own mode:
// the press goes on as the drawing of a line, which takes the snapshot the
// press still owes at its first move.
void TPlatine::EndeAufnehmen(TEditMode mode, TBauteil* zweipol)
{
    const bool backup = Vorbehalt() && Vorbehalt()->BackupErforderlich;
    fGeste = std::monostate{};
    SetEditMode(mode);
    if (zweipol)
        Beginne<TZweipolGeste>().Zweipol = zweipol;
    else
        Beginne<TLinienGeste>();
    LinienGeste()->BackupErforderlich = backup;
}

// ---- Drag -----------------------------------------------------------------------

void TPlatine::Verschieben(int mx, int my, Qt::KeyboardModifiers Shift)
{
    TVerschiebenGeste* g = Verschiebung();
    if (!g)
        return;
    TPoint& LochVerschiebung = g->Verschiebung;
    const TPoint a = PlatinenPos({mx, my});
    const TPoint b = PlatinenPos(g->Start);
    TPoint d{a.X - b.X, a.Y - b.Y};
    const double s = SnapStep;
    if (s > 1 && !(Shift & Qt::ShiftModifier)) {
        const auto raste = [s](int32_t v) { return Round(Extended(s) * Round(Extended(v) / Extended(s))); };
        d = {raste(d.X), raste(d.Y)};
    }
    // The selection stops, as one, where its first point reaches the range's edge.
    const TPoint e = ErlaubteVerschiebung(PunkteUmfang(SelectedObjects, &TBauteil::BewegtePunkte),
                                          {d.X - LochVerschiebung.X, d.Y - LochVerschiebung.Y});
    if (e.X == 0 && e.Y == 0)
        return;
    Invalidate(SelectedObjects);
    for (TBauteil* bt : SelectedObjects) {
        bt->invalidateKnoten(this, Canvas());
        bt->verschieben(e);
        bt->invalidateKnoten(this, Canvas());
        if (fEditMode == emStandard)
            bt->einloeten(false);
    }
    LochVerschiebung = {LochVerschiebung.X + e.X, LochVerschiebung.Y + e.Y};
    // The event loop paints the places left and reached, not the whole view.
    Invalidate(SelectedObjects);
    InfoString1 = "dx =" + ZahlText(Extended(LochVerschiebung.X) / 100) + "mm / dy = "
                  + ZahlText(Extended(LochVerschiebung.Y) / 100) + "mm";
    InfoString2.clear();
    Fire(OnMyClick, this);
}

void TPlatine::VerschiebenEnde(int, int, Qt::KeyboardModifiers, Qt::MouseButton mb)
{
    AktBauteil = nullptr;
    if (mb == Qt::LeftButton)
        Absetzen();
    else if (mb == Qt::RightButton)
        EinfuegenVerwerfen();
    GesteVerwerfen();
    WillsteAutoScroll = false;
    ClipMausAus();
    if (fEditMode == emPaste) {
        SetEditMode(AltEditMode);
        if (fEditMode == emPaste)
            Fire(OnBtListChange, this);
    }
    UpdateSizer();
}

// The drop: soldered in where the selection lies now.
void TPlatine::Absetzen()
{
    const TVerschiebenGeste* g = Verschiebung();
    const TPoint d = g ? g->Verschiebung : TPoint{};
    const Extended raster = 100 * Rastermass;
    TRect anschluesse = KeinePunkte;
    for (TBauteil* b : SelectedObjects)
        for (const TPoint* a : b->AnschlussListe)
            IncludePoint(anschluesse, *a);
    const TPoint loecher = ErlaubteVerschiebung(anschluesse, {Round(d.X / raster), Round(d.Y / raster)});
    for (TBauteil* b : SelectedObjects) {
        b->einloeten(true);
        b->VerschiebeAnschluesse(loecher);
        SetzeBauteilLoetstellenDM(b, true);
    }
}

// The cancel of a paste removes what the paste added, and nothing else.
void TPlatine::EinfuegenVerwerfen()
{
    if (fEditMode != emPaste)
        return;
    const std::vector<TBauteil*> eingefuegt = EingefuegteBauteile();
    GesteVerwerfen();
    for (auto it = eingefuegt.rbegin(); it != eingefuegt.rend(); ++it) {
        deleteBauteil(*it);
        Fire(OnBtListChange, this);
    }
    ZuletztMarkiertesBauteil = nullptr;
}

// A drag whose mouse the program lost (another window took the focus or the
// grab) ends where it is, as a release would end it.
void TPlatine::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (Verschiebung())
        VerschiebenEnde(0, 0, {}, Qt::LeftButton);
}

// ---- Release ----------------------------------------------------------------------

// A band selects what it touches, unless it is hardly more than a click; a
// drag drops.
void TPlatine::StandardLoslassen(Qt::KeyboardModifiers Shift, int X, int Y)
{
    WillsteAutoScroll = false;
    if (TSelector* band = Selektor()) {
        band->EndSelect();
        setzeMasstab(Canvas());
        TRect r = Canvas()->Mapping.LPtoDP(band->DrawRect);
        NormalizeRect(r);
        if (r.Right - r.Left > 5 && r.Bottom - r.Top > 5)
            AuswahlMarkieren(r, Shift);
        fGeste = std::monostate{};
        Fire(OnMyClick, this);
    }
    // A resize ends at the size it reached.
    if (Laufend<TGriffGeste>())
        fGeste = std::monostate{};
    if (Verschiebung())
        VerschiebenEnde(X, Y, Shift, Qt::LeftButton);
    ClipMausAus();
}

// ---- Band -----------------------------------------------------------------------

void TPlatine::AuswahlMarkieren(TRect Auswahl, Qt::KeyboardModifiers Shift)
{
    setzeMasstab(Canvas());
    for (auto& b : BauteilListe) {
        const bool markiert = b->GetMarkiert();
        const bool gewaehlt = (markiert && (Shift & Qt::ShiftModifier))
                              || (b->KreuztRect(Auswahl, Canvas()) && (b->istSichtbar() || b->scheintDurch()));
        if (gewaehlt == markiert)
            continue;
        BtMarkieren(b.get(), gewaehlt, false);
        b->invalidateKnoten(this, Canvas());
    }
    if (!SelectedObjects.empty()) {
        TRect r = Canvas()->Mapping.LPtoDP(MaxRect(true));
        NormalizeRect(r);
        Neuzeichnen(ToQRect(r));
    }
    Fire(OnBtMarkieren, this);
}

int TPlatine::AnzahlMarkierte() const { return int(SelectedObjects.size()); }

// ---- Keys -----------------------------------------------------------------------

void TPlatine::MoveSelectedComponents(TScrollDirection Dir, bool Fine)
{
    // Nothing selected moves nothing: no step to undo.
    if (ZiehenFlag() || Laufend<TGriffGeste>() || fEditMode != emStandard || SelectedObjects.empty())
        return;
    const int32_t step = Fine ? 1 : Round(SnapStep);
    TPoint d;
    switch (Dir) {
    case sdOben: d = {0, -step}; break;
    case sdUnten: d = {0, step}; break;
    case sdLinks: d = {-step, 0}; break;
    case sdRechts: d = {step, 0}; break;
    case sdNone: break;
    }
    // The solder side shows the board turned over: up on the screen is down.
    if (Ansicht->pa_LoetSeite)
        d.Y = -d.Y;
    // At the range's edge the selection stays, and no step is taken.
    d = ErlaubteVerschiebung(PunkteUmfang(SelectedObjects, &TBauteil::BewegtePunkte), d);
    if (d == TPoint{})
        return;
    BackupVon(SelectedObjects);
    setzeMasstab(Canvas());
    KillSizer();
    for (TBauteil* b : SelectedObjects) {
        Invalidate({b});
        b->verschieben(d);
        Invalidate({b});
    }
    UpdateSizer();
}
