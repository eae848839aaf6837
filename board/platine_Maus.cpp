// The board's mouse dispatch: a press, a move and a release call the row of
// the edit mode in force (board/Werkzeug.cpp). Here too: the double click,
// the wheel, the pointer and the status texts, the confinement of the
// pointer, the length unit and the pen and fill settings applied to the
// selection.
#include "board/platine_Edit.h"

#include "board/Selector.h"
#include "board/TempLinie.h"
#include "board/XSizer.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/Kreis.h"
#include "objects/Rundteil.h"
#include "platform/GdiMapping.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

namespace {

// One handler per kind of gesture.
template <class... F>
struct Ueberladen : F... {
    using F::operator()...;
};
template <class... F>
Ueberladen(F...) -> Ueberladen<F...>;

TPoint Minus(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }

QString Zahl(Extended v) { return FloatToStrGeneral(v, 15); }

// A net marker is named by the net it names; every other object by its texts.
QString StatusName(TBauteil& b)
{
    if (Art(b.BauteilTyp()).NameImStatus && !b.GetName().isEmpty())
        return b.GetName();
    return b.InfoString1();
}

QString ObjekteGewaehlt(size_t n)
{
    return QString::number(n) + SprachText(QStringLiteral(" Objekte gewählt"), QStringLiteral(" objects selected"));
}

// The pointers over the handles, as seen from the component side.
Qt::CursorShape GriffForm(TSizerRichtung r, bool loetSeite)
{
    switch (r) {
    case szObenLinks:
    case szUntenRechts: return loetSeite ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
    case szObenRechts:
    case szUntenLinks: return loetSeite ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    case szOben:
    case szUnten: return Qt::SizeVerCursor;
    default: return Qt::SizeHorCursor;
    }
}

bool GriffRechts(TSizerRichtung r) { return r == szObenRechts || r == szUntenRechts || r == szRechts; }
bool GriffLinks(TSizerRichtung r) { return r == szObenLinks || r == szUntenLinks || r == szLinks; }
bool GriffOben(TSizerRichtung r) { return r == szObenLinks || r == szObenRechts || r == szOben; }
bool GriffUnten(TSizerRichtung r) { return r == szUntenRechts || r == szUntenLinks || r == szUnten; }

// The handlers move, add and reshape objects in many places. After a
// gesture the spatial index and the nets look again at what it can reshape;
// a press or release of a drawing mode, which makes objects in many ways,
// has the index built again. The line modes only append the line they draw
// or change the one in hand. A left click of a pointing mode that holds no
// reshaping gesture before or after it only selects, bands or tests: it
// changes nothing. Told before the nets are worked out, and otherwise at
// the end of the handler.
class TNachDerMaus {
public:
    TNachDerMaus(TPlatine& b, bool aendert, bool drueckt, bool links = false)
        : Board(b), Aendert(aendert), Drueckt(drueckt), Links(links), Modus(b.EditMode()), InDerHand(b.AktBauteil),
          FormteVorher(Formend(b))
    {
    }
    ~TNachDerMaus() { Melden(); }
    void Melden()
    {
        if (!Aendert || Gemeldet)
            return;
        Gemeldet = true;
        if (Drueckt && Werkzeug(Modus).Linienzug) {
            Board.GezogenesGeaendert();
            // The line in hand may have been let go, or gone.
            const auto& liste = Board.BauteilListe;
            if (InDerHand && std::any_of(liste.rbegin(), liste.rend(), [this](auto& b) { return b.get() == InDerHand; }))
                Board.ObjektGeaendert(InDerHand);
        } else if (Drueckt && !(Werkzeug(Modus).Zeigend && Werkzeug(Board.EditMode()).Zeigend))
            Board.ObjekteGeaendert();
        else if (!(Drueckt && Links && Modus == Board.EditMode() && !FormteVorher && !Formend(Board)))
            Board.GezogenesGeaendert();
    }
    TNachDerMaus(const TNachDerMaus&) = delete;
    TNachDerMaus& operator=(const TNachDerMaus&) = delete;

private:
    // A vertex or a handle in hand, a paste, or a drag that has moved.
    static bool Formend(TPlatine& b)
    {
        if (b.Laufend<TKnotenGeste>() || b.Laufend<TGriffGeste>() || b.Laufend<TEinfuegenGeste>())
            return true;
        const TVerschiebenGeste* v = b.Laufend<TVerschiebenGeste>();
        return v && v->Verschiebung != TPoint{0, 0};
    }
    TPlatine& Board;
    const bool Aendert;
    const bool Drueckt;
    const bool Links;
    const TEditMode Modus;
    const TBauteil* const InDerHand;
    const bool FormteVorher;
    bool Gemeldet = false;
};

} // namespace

QCursor Mauszeiger(int nr)
{
    return nr > 0 && RegistrierterZeiger ? RegistrierterZeiger(nr) : QCursor(Qt::ArrowCursor);
}

// ---- Events of the control --------------------------------------------------------

namespace {
TPoint Bildpunkt(const TPlatine& b, const QPointF& pos)
{
    const QPoint p = pos.toPoint();
    return {p.x() + b.ooffset.X, p.y() + b.ooffset.Y};
}
} // namespace

void TPlatine::mousePressEvent(QMouseEvent* event)
{
    const TPoint p = Bildpunkt(*this, event->position());
    MouseDown(event->button(), event->modifiers(), p.X, p.Y);
}

void TPlatine::mouseMoveEvent(QMouseEvent* event)
{
    const TPoint p = Bildpunkt(*this, event->position());
    MouseMove(event->modifiers(), p.X, p.Y);
}

void TPlatine::mouseReleaseEvent(QMouseEvent* event)
{
    const TPoint p = Bildpunkt(*this, event->position());
    MouseUp(event->button(), event->modifiers(), p.X, p.Y);
    QWidget::mouseReleaseEvent(event);
}

// The platform merges the second press into the double click.
void TPlatine::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        DblClick();
    mousePressEvent(event);
}

void TPlatine::wheelEvent(QWheelEvent* event)
{
    bool handled = false;
    MouseWheel(this, event->modifiers(), event->angleDelta().y(), Bildpunkt(*this, event->position()), handled);
    event->setAccepted(handled);
}

// ---- Press ----------------------------------------------------------------------------

void TPlatine::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TNachDerMaus nach(*this, true, true, Button == Qt::LeftButton);
    fTasteGedrueckt = true;
    RasterFang = !Umschalt(Shift);
    if (DblClickFlag) {
        DblClickFlag = false;
        return;
    }
    setzeMasstab(Canvas());
    bool weiter = false;
    if (Button == Qt::LeftButton)
        weiter = LinksDruecken(Shift, X, Y);
    else if (Button == Qt::RightButton)
        weiter = RechtsDruecken(Shift, X, Y);
    else if (Button == Qt::MiddleButton)
        weiter = MitteDruecken();
    if (weiter) {
        Fire(OnMyClick, this);
        nach.Melden();
        SetzePotentiale();
    }
}

bool TPlatine::LinksDruecken(Qt::KeyboardModifiers Shift, int X, int Y)
{
    const TWerkzeug& w = Werkzeug(fEditMode);
    // A press outside the coordinate range, snapped or not, places nothing.
    if (!w.Zeigend && !(imKoordinatenbereich(PlatinenPos({X, Y})) && imKoordinatenbereich(Gerastert(X, Y)))) {
        Piep();
        return false;
    }
    if (!w.Zeigend && !Platzierbar(X, Y))
        return false;
    w.LinksDruck(*this, Shift, X, Y);
    if (TLinienGeste* l = LinienGeste(); l && l->Zieht)
        RubberLinieNach(*l, Gerastert(X, Y));
    return true;
}

// Nothing is made where it could not be seen: the press and the point it
// snaps to lie on the board and in the view. The view's outermost pixels
// do not count, since a pointer held on the board rests there when it is
// pushed towards a button beside the view.
bool TPlatine::Platzierbar(int X, int Y)
{
    TRect innen = SichtbarerBereich();
    const bool sichtbar = PtInRect(innen, BildSchirmPos(Gerastert(X, Y)));
    InflateRect(innen, -1, -1);
    return sichtbar && PtInRect(innen, Minus({X, Y}, ooffset));
}

// Whether a press of the line being drawn adds a corner.
void TPlatine::Biegen(bool b)
{
    if (TLinienGeste* l = LinienGeste())
        l->Biegen = b;
}

// False: the press does nothing more (no click event).
bool TPlatine::RechtsDruecken(Qt::KeyboardModifiers Shift, int X, int Y)
{
    const TWerkzeug& w = Werkzeug(fEditMode);
    // The modes that see the right release cancel their open gesture themselves.
    if ((Selektor() || ChangePoint()) && !w.RechtsLos)
        return false;
    return w.RechtsDruck(*this, Shift, X, Y);
}

bool TPlatine::MitteDruecken()
{
    if (Selektor())
        return false;
    const QPoint c = seams().GetCursorPos();
    fSchwenkPunkt = TPoint{c.x(), c.y()};
    return true;
}

// One zoom step out; the board point under the mouse stays under it.
void TPlatine::ZoomMinusUm(int X, int Y)
{
    const TPoint p0 = PlatinenPos({X, Y});
    const TPoint vorher = PixelPos(p0);
    SetZoom(fZoom / 1.2);
    setzeMasstab(Canvas());
    const TPoint d = Minus(PixelPos(p0), vorher);
    ooffset = {ooffset.X + d.X, ooffset.Y + d.Y};
    Fire(OnChange, this);
}

// ---- Move -----------------------------------------------------------------------------

void TPlatine::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    const TNachDerMaus nach(*this, fTasteGedrueckt || Werkzeug(fEditMode).FolgtDerMaus, false);
    if (NoMouseMove) {
        NoMouseMove = false;
        return;
    }
    if (DblClickFlag) {
        DblClickFlag = false;
        return;
    }
    if (OnMyMouseMove)
        OnMyMouseMove(this, Shift, X, Y);
    setzeMasstab(Canvas());
    RasterFang = !Umschalt(Shift);
    Werkzeug(fEditMode).Bewegung(*this, X, Y);
    const TPoint v = Gerastert(X, Y);
    if (!Werkzeug(fEditMode).Fadenkreuz)
        FadenkreuzWeg();
    DoCursor(X, Y, Shift);
    if (Fadenkreuz) {
        ClipEin();
        Fadenkreuz->SetPos(v);
        ClipAus();
    }
    if (GesteSchritt(Shift, X, Y, v))
        AutoScrollPruefen();
}

// What the running gesture does with a move; false while a vertex or a
// handle is dragged, which neither pans nor scrolls. The middle button pans
// beside every other gesture.
bool TPlatine::GesteSchritt(Qt::KeyboardModifiers Shift, int X, int Y, TPoint v)
{
    const auto schwenken = [this] {
        if (fSchwenkPunkt)
            Schwenken();
    };
    const auto nurSchwenken = [&] {
        schwenken();
        return true;
    };
    const auto auswahl = [&](TVerschiebenGeste&) {
        schwenken();
        AuswahlZiehen(Shift, X, Y);
        return true;
    };
    const auto linie = [&](TLinienGeste& l) {
        schwenken();
        LinieZiehen(l, Shift, X, Y, v);
        return true;
    };
    return std::visit(Ueberladen{
                          [&](TKnotenGeste& k) {
                              if (!AktBauteil) {
                                  schwenken();
                                  return true;
                              }
                              ErsterSchritt();
                              // An off-grid vertex keeps its offset from the grid.
                              const bool frei = Strg(Shift) || BohrungGefangen;
                              KnotenZiehen(*k.Knoten, frei ? v : Minus(v, Rasterversatz(k.StartPunkt)));
                              return false;
                          },
                          [&](TGriffGeste&) {
                              GriffZiehen(v, Shift);
                              return false;
                          },
                          [&](TBandGeste& b) {
                              BandZiehen(b, X, Y, v);
                              schwenken();
                              return true;
                          },
                          [&](TZeichnenGeste& z) {
                              if (z.Knoten && AktBauteil) {
                                  KnotenZiehen(*z.Knoten, v);
                                  return false;
                              }
                              schwenken();
                              if (z.Zieht) {
                                  ZiehenAnzeigen(Shift);
                                  LeiterbahnZiehen(X, Y);
                              }
                              return true;
                          },
                          auswahl,
                          [&](TEinfuegenGeste& e) { return auswahl(e); },
                          linie,
                          [&](TZweipolGeste& z) { return linie(z); },
                          // Only the middle button pans; every gesture has its own arm.
                          [&](std::monostate&) { return nurSchwenken(); },
                          [&](TTrennerGeste&) { return nurSchwenken(); },
                          [&](TVorlageGeste&) { return nurSchwenken(); },
                      },
                      fGeste);
}

void TPlatine::FadenkreuzWeg()
{
    if (!Fadenkreuz)
        return;
    ClipEin();
    Fadenkreuz->Aus();
    ClipAus();
    Fadenkreuz.reset();
}

TPoint TPlatine::Gerastert(int X, int Y) { return mmgerastert({X, Y}, RasterFang, SnapStep); }

// How far the snap moves a board point.
TPoint TPlatine::Rasterversatz(TPoint p) { return Minus(mmgerastert(PixelPos(p), RasterFang, SnapStep), p); }

void TPlatine::RubberLinieNach(TLinienGeste& l, TPoint v)
{
    if (!l.Gummilinie)
        return;
    l.Gummilinie->SetNach(v);
    l.Gummilinie->SetVon(l.Von);
}

// The vertex in hand follows the mouse.
void TPlatine::KnotenZiehen(TPoint& knoten, TPoint ziel)
{
    const TPoint alt = knoten;
    knoten = InDenBereich(ziel);
    auto* k = dynamic_cast<TKreis*>(ImBau());
    if (k)
        k->BerechneSpline();
    // The vertex stays where the object would leave the coordinate range.
    if (!PunkteImBereich(*AktBauteil)) {
        knoten = alt;
        if (k)
            k->BerechneSpline();
        return;
    }
    AktBauteil->TempDraw(knoten, Canvas());
    GummiZeigen(*AktBauteil);
    setzeInfoStrings();
}

// A resize step towards the mouse.
void TPlatine::GriffZiehen(TPoint v, Qt::KeyboardModifiers Shift)
{
    if (!Sizer || !Sizer->isSizing)
        return;
    TPoint q = v;
    if (!Strg(Shift)) {
        const TSizerRichtung r = Sizer->SizeRichtung;
        const TRect s = Sizer->InitialSize;
        const int32_t x = GriffRechts(r) ? s.Right : s.Left;
        const int32_t y = GriffOben(r) ? s.Top : s.Bottom;
        const TPoint versatz = Rasterversatz({x, y});
        q = {v.X - (GriffRechts(r) || GriffLinks(r) ? versatz.X : 0),
             v.Y - (GriffOben(r) || GriffUnten(r) ? versatz.Y : 0)};
    }
    Sizer->Update(q);
    Sizer->RectAus();
    SizerAnwenden();
    Fire(OnMyClick, this);
}

void TPlatine::BandZiehen(TBandGeste& b, int X, int Y, TPoint v)
{
    TSelector& s = *b.Band;
    if (BildSchirmPos(s.DrawRect.BottomRight()) == BildSchirmPos(v))
        return;
    const TPoint ecke = RasterFang && b.Rastern ? v : PlatinenPos({X, Y});
    s.rect_aus();
    s.DrawRect.Right = ecke.X;
    s.DrawRect.Bottom = ecke.Y;
    const TPoint pixel = BildSchirmPos(ecke);
    s.SelectRect.Right = pixel.X;
    s.SelectRect.Bottom = pixel.Y;
    s.rect_ein();
    setzeInfoStrings();
}

void TPlatine::Schwenken()
{
    const QPoint c = seams().GetCursorPos();
    const TPoint d{c.x() - fSchwenkPunkt->X, c.y() - fSchwenkPunkt->Y};
    if (d == TPoint{0, 0})
        return;
    ooffset = Minus(ooffset, d);
    fSchwenkPunkt = TPoint{c.x(), c.y()};
    Fire(OnChange, this);
    Neuzeichnen();
}

// Every drag step first shows what it drags.
void TPlatine::ZiehenAnzeigen(Qt::KeyboardModifiers Shift)
{
    RasterFang = !Umschalt(Shift);
    setzeInfoStrings();
}

void TPlatine::AuswahlZiehen(Qt::KeyboardModifiers Shift, int X, int Y)
{
    ZiehenAnzeigen(Shift);
    ErsterSchritt();
    Verschieben(X, Y, Shift);
}

void TPlatine::LinieZiehen(TLinienGeste& l, Qt::KeyboardModifiers Shift, int X, int Y, TPoint v)
{
    if (!l.Zieht)
        return;
    ZiehenAnzeigen(Shift);
    ErsterSchritt();
    l.Biegen = Strg(Shift);
    setzeMasstab(Canvas());
    if (const auto* z = std::get_if<TZweipolGeste>(&fGeste); z && z->KoerperFolgt) {
        ZweipolZiehen(X, Y);
    } else {
        RubberLinieNach(l, v);
        setzeInfoStrings();  // measure the line as it is now, not as the last move left it
    }
}

// ---- Release --------------------------------------------------------------------------

void TPlatine::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TNachDerMaus nach(*this, true, true, Button == Qt::LeftButton);
    fTasteGedrueckt = false;
    if (DblClickFlag) {
        DblClickFlag = false;
        return;
    }
    setzeMasstab(Canvas());
    if (Button == Qt::RightButton) {
        if (const TWerkzeug::TDruck los = Werkzeug(fEditMode).RechtsLos)
            los(*this, Shift, X, Y);
    } else if (Button == Qt::MiddleButton) {
        fSchwenkPunkt.reset();
    } else if (Button == Qt::LeftButton) {
        if (Laufend<TKnotenGeste>()) {
            KnotenLoslassen();
            return;
        }
        LinksLoslassen(Shift, X, Y);
    }
    if (fEditMode == emStandard)
        UpdateSizer();
    setzeInfoStrings();
    Fire(OnMyClick, this);
    nach.Melden();
    SetzePotentiale();
}

void TPlatine::KnotenLoslassen()
{
    const TKnotenGeste k = std::move(std::get<TKnotenGeste>(fGeste));
    fGeste = std::monostate{};
    TRect r = Canvas()->Mapping.LPtoDP(k.AltRect);
    NormalizeRect(r);
    InflateRect(r, 50, 50);
    Neuzeichnen(ToQRect(r));
    if (AktBauteil) {
        AktBauteil->invalidate(this, Canvas());
        AktBauteil->TempAus(Canvas(), *k.Knoten);
    }
    WillsteAutoScroll = false;
    ClipMausAus();
    Fire(OnMyClick, this);
    AktBauteil = nullptr;
    UpdateSizer();
}

void TPlatine::LinksLoslassen(Qt::KeyboardModifiers Shift, int X, int Y)
{
    Werkzeug(fEditMode).LinksLos(*this, Shift, X, Y);
}

void TPlatine::GesteLoslassen()
{
    std::visit(
        [this](auto& g) {
            constexpr TNachLoslassen los = BeimLoslassen<std::decay_t<decltype(g)>>;
            if constexpr (los == TNachLoslassen::Endet)
                GesteBeenden();
            else if constexpr (los == TNachLoslassen::GroesseFolgt)
                GroesseFolgt(g);
        },
        fGeste);
}

void TPlatine::GroesseFolgt(TZeichnenGeste& z)
{
    if (auto* k = dynamic_cast<TKreis*>(z.ImBau.get()); k && !z.Knoten)
        z.Knoten = &k->SP;
}

// ---- Wheel --------------------------------------------------------------------------------

void TPlatine::MouseWheel(QObject*, Qt::KeyboardModifiers, int WheelDelta, TPoint MousePos, bool& Handled)
{
    const bool geklammert = CursorIsClipped;
    ClipMausAus();
    ZoomPlusMinus(MousePos, WheelDelta > 0);
    Handled = true;
    if (geklammert)
        ClipMaus();
}

// ---- Pointer --------------------------------------------------------------------------

void TPlatine::SetzeZeiger(int nr)
{
    fZeigerNr = nr;
    setCursor(Mauszeiger(nr));
}

void TPlatine::SetzeZeiger(Qt::CursorShape form)
{
    fZeigerNr = 0;
    if (cursor().shape() != form)
        setCursor(form);
}

void TPlatine::DoCursor(int mx, int my, Qt::KeyboardModifiers Shift)
{
    if (fEditMode != emStandard || ChangePoint())
        return;
    const TPoint p = Minus({mx, my}, ooffset);
    if (GriffZeiger(p) || AuswahlZeiger(mx, my, p, Shift) || HoverZeiger(p, Shift))
        return;
    SetzeZeiger(0);
    alt1.clear();
    if (SelectedObjects.empty())
        setzeInfoStrings();
}

bool TPlatine::GriffZeiger(TPoint p)
{
    if (!Sizer)
        return false;
    const TSizerRichtung r = Sizer->Richtung(p);
    if (r == szNone)
        return false;
    SetzeZeiger(GriffForm(r, Ansicht->pa_LoetSeite));
    return true;
}

// Over a selected object: its vertex, its free end or the object itself.
bool TPlatine::AuswahlZeiger(int mx, int my, TPoint p, Qt::KeyboardModifiers Shift)
{
    for (auto it = SelectedObjects.rbegin(); it != SelectedObjects.rend(); ++it) {
        TBauteil* b = *it;
        if (!b->angeklickt(p, Canvas()))
            continue;
        if (Umschalt(Shift)) {
            SetzeZeiger(0);
            return true;
        }
        TBauteil* ziel = AsGruppe(b) ? b->findeBauteil(PlatinenPos({mx, my})) : b;
        TPoint* knoten = ziel ? ziel->ChangerAngeklickt(p, Canvas()) : nullptr;
        if (!knoten) {
            SetzeZeiger(4);
            return true;
        }
        KnotenDraht = dynamic_cast<TDraht*>(ziel);
        KnotenPunkt = knoten;
        const auto* d = dynamic_cast<TDraht*>(ziel);
        const bool erster = d && d->PunktListe.Count() > 0 && knoten == d->PunktListe.First();
        const bool letzter = d && d->PunktListe.Count() > 0 && knoten == d->PunktListe.Last();
        const uint8_t enden = Art(ziel->BauteilTyp()).FreieEnden;
        const bool frei = (enden == 2 && (erster || letzter)) || (enden >= 1 && erster);
        SetzeZeiger(frei ? 5 : 3);
        return true;
    }
    return false;
}

// Over any object: its texts in the status bar while nothing is selected.
bool TPlatine::HoverZeiger(TPoint p, Qt::KeyboardModifiers Shift)
{
    TBauteil* b = ObjektUnter(p);
    if (!b)
        return false;
    if (SelectedObjects.empty()) {
        InfoString1 = StatusName(*b);
        InfoString2 = b->InfoString2();
        Fire(OnMyClick, this);
    }
    SetzeZeiger(Umschalt(Shift) ? 0 : 2);
    return true;
}

// ---- Status texts -----------------------------------------------------------------------

void TPlatine::setzeInfoStrings()
{
    if (SelectedObjects.empty()) {
        InfoString1 = BeschreibungW;
        InfoString2.clear();
    } else if (SelectedObjects.size() == 1) {
        InfoString1 = StatusName(*SelectedObjects.front());
        InfoString2 = SelectedObjects.front()->InfoString2();
    } else {
        InfoString1 = ObjekteGewaehlt(SelectedObjects.size());
        InfoString2.clear();
    }
    // A line being drawn shows its last piece; a two-pole body that follows
    // the mouse does not.
    const auto* zweipol = std::get_if<TZweipolGeste>(&fGeste);
    if (const TLinienGeste* l = LinienGeste(); l && l->Zieht && l->Gummilinie && !(zweipol && zweipol->KoerperFolgt)) {
        const TPoint d = Minus(l->Gummilinie->nach(), l->Gummilinie->von());
        InfoString1 = "dx = " + Zahl(Extended(d.X) / 100);
        InfoString2 = "dy = " + Zahl(-Extended(d.Y) / 100);
    }
    if (ChangePoint() && AktBauteil) {
        InfoString1 = AktBauteil->InfoString1();
        InfoString2 = AktBauteil->InfoString2();
    }
    const TSelector* band = Selektor();
    if (band && fEditMode == emZoom) {
        InfoString1 = QStringLiteral("Zoom...");
        InfoString2.clear();
    } else if (band) {
        const bool inch = GetEinheit() == lmInch;
        const Extended teiler = inch ? 2540 : 100;
        const QString einheit = inch ? QStringLiteral(" inch") : QStringLiteral(" mm");
        InfoString1 = "dx = " + Zahl(band->DrawRect.Width() / teiler) + einheit;
        InfoString2 = "dy = " + Zahl(band->DrawRect.Height() / teiler) + einheit;
    }
    if (InfoString1 != alt1 || InfoString2 != alt2) {
        alt1 = InfoString1;
        alt2 = InfoString2;
        Fire(OnMyClick, this);
    }
}

// ---- Pointer confinement ------------------------------------------------------------------

void TPlatine::ClipMaus()
{
    if (CursorIsClipped)
        return;
    const TRect sichtbar = SichtbarerBereich();
    const QPoint lo = mapToGlobal(QPoint(sichtbar.Left, sichtbar.Top));
    const TRect r{lo.x(), lo.y(), lo.x() + sichtbar.Width(), lo.y() + sichtbar.Height()};
    ClipMausAus();
    if (seams().ClipCursor)
        seams().ClipCursor(&r);
    CursorIsClipped = true;
    Fire(OnClipMaus, this);
}

TRect TPlatine::SichtbarerBereich() const
{
    QRect r = rect();
    if (const QWidget* rahmen = parentWidget())
        r &= QRect(mapFromParent(QPoint(0, 0)), rahmen->size());
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void TPlatine::ClipMausAus()
{
    if (!CursorIsClipped)
        return;
    if (seams().ClipCursor)
        seams().ClipCursor(nullptr);
    CursorIsClipped = false;
    Fire(OnClipMausAus, this);
}

// ---- Pen and fill of the selection ------------------------------------------------------------

void TPlatine::ParamChange(TEditParam Param)
{
    if (!SelectedObjects.empty())
        BackupVon(SelectedObjects);
    setzeMasstab(Canvas());
    KillSizer();
    Invalidate(SelectedObjects);
    for (TBauteil* b : SelectedObjects) {
        switch (Param) {
        case paStiftBreite: {
            const bool gefuellt = b->FuellenFlag();
            b->SetFuellenFlag(true);
            b->SetStiftBreite(int16_t(AktStiftBreite));
            b->SetFuellenFlag(gefuellt);
            break;
        }
        case paStiftFarbe: b->SetStiftfarbe(AktStiftFarbe); break;
        case paFuellen:
            b->SetFuellenFlag(true);
            b->SetFuellenFlag(AktFuellenFlag);
            break;
        case paBrushFarbe:
            if (b->getHasteBitmap())
                b->BitmapFreigeben();
            b->SetBrushfarbe(AktBrushFarbe);
            break;
        }
    }
    Invalidate(SelectedObjects);
    UpdateSizer();
}
