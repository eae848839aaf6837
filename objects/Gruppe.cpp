/*
 * Implements the group, a component that owns its members in GruppenListe and passes drawing, hit
 * tests, geometry and flags on to each of them, often after the base TBauteil version has run for
 * the group itself. The group's AnschlussListe and LoetStellen hold the members' own point
 * objects, shared, and UpdateAnschluesse rebuilds them after every change of membership or order.
 * TBaumFueller fills a QTreeWidget in place. Its constructor indexes the entries already there by
 * the object each one names. Setze reuses or creates an entry, Kinder records lists that have too
 * many entries, and the destructor trims them and adds the top-level entries of a fresh tree, so
 * it must outlive every Setze and Kinder call of one fill.
 */
#include "objects/Gruppe.h"

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "objects/Zeichenkontext.h"
#include "platform/Canvas.h"

#include <QtCore/QVariant>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>

namespace {

// Registers the class name "TGruppe" with the factory that creates an empty group.
const TBauteilRegistrar RegisterGruppe(QStringLiteral("TGruppe"), CreateBauteilInstance<TGruppe>);

// Gets a wire's points through the optional hook MemberAccess.DrahtPunkte. The result is empty
// when there is no hook or the hook reports failure, and the clear drops any points a failing call
// left behind.
std::vector<TPoint> Punkte(TBauteil& b)
{
    std::vector<TPoint> punkte;
    if (!MemberAccess.DrahtPunkte || !MemberAccess.DrahtPunkte(b, punkte))
        punkte.clear();
    return punkte;
}

// Union of normalized rectangles; (0, 0, 0, 0) when there are none.
template <class F>
TRect Vereinigung(const std::vector<std::unique_ptr<TBauteil>>& liste, F rectOf)
{
    TRect u;
    bool first = true;
    for (const auto& m : liste) {
        TRect r = rectOf(*m);
        NormalizeRect(r);
        // The first rectangle is taken as it is, so the default rectangle never pulls the union
        // toward the origin. For example, (10,10,20,20) and (30,5,40,15) give (10,5,40,20).
        if (first)
            u = r;
        else
            u = {std::min(u.Left, r.Left), std::min(u.Top, r.Top), std::max(u.Right, r.Right),
                 std::max(u.Bottom, r.Bottom)};
        first = false;
    }
    return u;
}

} // namespace

TGruppe::TGruppe() { fBauteilTyp = btGruppe; }

TGruppe::~TGruppe()
{
    // The shared points go with their members.
    AnschlussListe.Clear();
    // The solder points are shared with the members as well, so they are dropped before the
    // members are freed.
    LoescheLoetstellen();
    for (auto& m : GruppenListe)
        m.reset();
    GruppenListe.clear();
}

// ---- Drawing and hit tests ---------------------------------------------------

void TGruppe::Paint(TCanvas* aCanvas)
{
    // Only the library strip leaves the kinds with a pass of their own to the group.
    const bool alle = istInBibo();
    // Kinds marked EigenerDurchgang are left here for their own pass, ZeichneNurBauteilTyp, unless
    // the group sits in the library strip.
    for (auto& m : GruppenListe)
        if (alle || !Art(m->BauteilTyp()).EigenerDurchgang)
            m->Paint(aCanvas);
    // The net dots come after all members, so they lie on top of them.
    ZeichnePotentiale(aCanvas);
}

// A dot at the end of every wire that carries a net colour or the test
// highlight.
void TGruppe::ZeichnePotentiale(TCanvas* aCanvas)
{
    for (auto& m : GruppenListe) {
        if (TGruppe* g = AsGruppe(m.get())) {
            g->ZeichnePotentiale(aCanvas);
            continue;
        }
        // Members without wire points, or whose hook fails, get no dot.
        const std::vector<TPoint> punkte = Punkte(*m);
        if (punkte.empty())
            continue;
        bool zeichnen = false;
        if (m->PotentialFarbe() != 0) {
            aCanvas->Pen.Color = aCanvas->Brush.Color = m->PotentialFarbe();
            zeichnen = true;
        }
        // The test highlight is checked second, so its colour wins when a wire has both.
        if (m->HatTestSpannung()) {
            aCanvas->Pen.Color = aCanvas->Brush.Color = ColorTest;
            zeichnen = true;
        }
        if (zeichnen) {
            // The dot sits on the wire's last point and is 50 logical units across. An end at
            // (100,200) gives the ellipse (75,175,125,225).
            const TPoint p = punkte.back();
            aCanvas->Ellipse(p.X - 25, p.Y - 25, p.X + 25, p.Y + 25);
        }
    }
}

void TGruppe::ZeichneNurBauteilTyp(TCanvas* aCanvas, TBauteilTyp Typ)
{
    const TRect clip = aCanvas->ClipRect();
    for (auto& m : GruppenListe) {
        // Groups always pass this test, so nested groups are searched for the kind too.
        if (m->BauteilTyp() != Typ && m->BauteilTyp() != btGruppe)
            continue;
        TRect meet;
        // Members whose click rectangle misses the clip rectangle are skipped whole, nested groups
        // included.
        if (!IntersectRect(meet, m->ClickRect(aCanvas), clip))
            continue;
        if (TGruppe* g = AsGruppe(m.get()))
            g->ZeichneNurBauteilTyp(aCanvas, Typ);
        else
            m->Paint(aCanvas);
    }
}

QRegion TGruppe::Region(TCanvas* aCanvas)
{
    // An empty group yields an empty region.
    QRegion r;
    for (auto& m : GruppenListe)
        r = r.united(m->Region(aCanvas));
    return r;
}

// The member hit is found before the click rectangle is measured, as in
// TrifftPunkte.
bool TGruppe::angeklickt(TPoint p, TCanvas* aCanvas)
{
    // Cleared first, so a miss leaves no pin from an earlier click.
    InfoPin.clear();
    for (auto& m : GruppenListe)
        if (m->angeklickt(p, aCanvas)) {
            // The click rectangle is mapped to device units, the units p is compared in. A member
            // hit outside the group's rectangle ends the search with false, without asking the
            // remaining members.
            TRect r = aCanvas->Mapping.LPtoDP(ClickRect(aCanvas));
            NormalizeRect(r);
            if (!PtInRect(r, p))
                return false;
            InfoPin = m->PinInfo();
            return true;
        }
    return false;
}

// Leaves the pin of the member found as it was: the press asks the one it
// takes once more on its own. The members are asked first: most groups
// asked have none hit, and the click rectangle, from all their outlines,
// costs more than they do.
uint64_t TGruppe::TrifftPunkte(std::span<const TPoint> punkte, TCanvas* aCanvas)
{
    // Each bit stands for one point. Hits are gathered from the members and masked to the points
    // passed, and the loop stops once every point is hit.
    const uint64_t alle = AllePunkte(punkte);
    uint64_t treffer = 0;
    for (auto& m : GruppenListe) {
        treffer |= m->TrifftPunkte(punkte, aCanvas) & alle;
        if (treffer == alle)
            break;
    }
    if (!treffer)
        return 0;
    TRect r = aCanvas->Mapping.LPtoDP(ClickRect(aCanvas));
    NormalizeRect(r);
    // Only the points found above go on to PunkteMit, tested against the group's click rectangle
    // in device units.
    return PunkteMit(punkte, treffer, [&](TPoint p) { return PtInRect(r, p); });
}

uint64_t TGruppe::ChangerPunkte(std::span<const TPoint> punkte, TCanvas* aCanvas)
{
    uint64_t changer = 0;
    // Unlike TrifftPunkte, there is no early stop and no test against the group's rectangle.
    for (auto& m : GruppenListe)
        changer |= m->ChangerPunkte(punkte, aCanvas);
    return changer;
}

TPoint* TGruppe::ChangerAngeklickt(TPoint p, TCanvas* aCanvas)
{
    // The first member in list order that reports a changer point wins.
    for (auto& m : GruppenListe)
        if (TPoint* v = m->ChangerAngeklickt(p, aCanvas))
            return v;
    return nullptr;
}

TBauteil* TGruppe::findeBauteil(TPoint p)
{
    // Depth first in list order, so the earliest member that holds p is returned.
    for (auto& m : GruppenListe)
        if (TBauteil* b = m->findeBauteil(p))
            return b;
    return nullptr;
}

bool TGruppe::KreuztRect(TRect R, TCanvas* aCanvas)
{
    return std::any_of(GruppenListe.begin(), GruppenListe.end(), [&](auto& m) {
        // Members that are hidden and don't show through never count, even when R crosses them.
        return (m->istSichtbar() || m->scheintDurch()) && m->KreuztRect(R, aCanvas);
    });
}

bool TGruppe::istSichtbar(const TZeichenKontext& k)
{
    // An empty group is never visible.
    return std::any_of(GruppenListe.begin(), GruppenListe.end(), [&k](auto& m) { return m->istSichtbar(k); });
}

void TGruppe::invalidateKnoten(TNeuZeichnen& z, TCanvas* aCanvas)
{
    // The group's own nodes are invalidated before those of its members.
    TBauteil::invalidateKnoten(z, aCanvas);
    for (auto& m : GruppenListe)
        m->invalidateKnoten(z, aCanvas);
}

// ---- Geometry ------------------------------------------------------------------

TRect TGruppe::MaxRect()
{
    return Vereinigung(GruppenListe, [](TBauteil& b) { return b.MaxRect(); });
}

TRect TGruppe::PointRect()
{
    return Vereinigung(GruppenListe, [](TBauteil& b) { return b.PointRect(); });
}

// The shared connection points move with the caller's VerschiebeAnschluesse,
// so each of them moves once.
void TGruppe::verschieben(TPoint delta)
{
    for (auto& m : GruppenListe)
        m->verschieben(delta);
}

void TGruppe::GespeichertePunkte(TRect& r)
{
    // The base collects the group's own points first, then each member adds its own to r.
    TBauteil::GespeichertePunkte(r);
    for (auto& m : GruppenListe)
        m->GespeichertePunkte(r);
}

void TGruppe::BewegtePunkte(TRect& r)
{
    for (auto& m : GruppenListe)
        m->BewegtePunkte(r);
}

void TGruppe::Rotieren(TPoint dp, TPoint adp)
{
    for (auto& m : GruppenListe)
        m->Rotieren(dp, adp);
}

void TGruppe::DreheUm(TPoint dp, Extended w)
{
    TBauteil::DreheUm(dp, w);
    for (auto& m : GruppenListe)
        m->DreheUm(dp, w);
}

// Leads first, so the body parts follow leads already turned.
void TGruppe::DreheAuf(TDraht* d1, TDraht* d2, TDraht* aktDraht, double w)
{
    // Two passes over the list. Each member turns once, in list order within its pass.
    for (const bool zuerst : {true, false})
        for (auto& m : GruppenListe)
            if (Art(m->BauteilTyp()).DrehtZuerst == zuerst)
                m->DreheAuf(d1, d2, aktDraht, w);
}

void TGruppe::OriginalMerken()
{
    for (auto& m : GruppenListe)
        m->OriginalMerken();
}

// A component keeps its size.
void TGruppe::newSize(TRect oldSize, TRect newSize)
{
    if (istBauteil)
        return;
    for (auto& m : GruppenListe)
        m->newSize(oldSize, newSize);
}

void TGruppe::Strecken(TPoint StreckPunkt, Extended fX, Extended fY)
{
    // The same rule as newSize: a component is not stretched either.
    if (istBauteil)
        return;
    for (auto& m : GruppenListe)
        m->Strecken(StreckPunkt, fX, fY);
}

void TGruppe::Spiegeln(TPoint UmPunkt, bool Horz)
{
    for (auto& m : GruppenListe)
        m->Spiegeln(UmPunkt, Horz);
}

void TGruppe::SwapXY()
{
    TBauteil::SwapXY();
    for (auto& m : GruppenListe)
        m->SwapXY();
}

bool TGruppe::KannsteFreiRotieren()
{
    return std::all_of(GruppenListe.begin(), GruppenListe.end(), [](auto& m) { return m->KannsteFreiRotieren(); });
}

void TGruppe::AufAndereSeiteSetzen()
{
    TBauteil::AufAndereSeiteSetzen();
    for (auto& m : GruppenListe)
        m->AufAndereSeiteSetzen();
}

TPoint TGruppe::findeRotationsPunkt()
{
    TPoint mitte;
    // The centre of MaxRect is the fallback when no member gives a point.
    const TRect r = MaxRect();
    MidPoint(r.TopLeft(), r.BottomRight(), mitte);
    for (auto& m : GruppenListe) {
        if (TGruppe* g = AsGruppe(m.get())) {
            const TPoint p = g->findeRotationsPunkt();
            // A nested group's answer counts only with both coordinates non-negative. Otherwise
            // the search goes on with the next member.
            if (p.X >= 0 && p.Y >= 0)
                return p;
            continue;
        }
        // Only conducting kinds can give the pivot, and it is the first point of the first one
        // that has points.
        if (!Art(m->BauteilTyp()).Leitet)
            continue;
        const std::vector<TPoint> punkte = Punkte(*m);
        if (!punkte.empty())
            return punkte.front();
    }
    return mitte;
}

// ---- Flags -----------------------------------------------------------------------

void TGruppe::SetMarkiert(bool aFlag)
{
    TBauteil::SetMarkiert(aFlag);
    for (auto& m : GruppenListe)
        m->SetMarkiert(aFlag);
}

bool TGruppe::GetMarkiert()
{
    // Also true when only a member is marked, even with the group's own flag clear.
    return fMarkiert || std::any_of(GruppenListe.begin(), GruppenListe.end(), [](auto& m) { return m->GetMarkiert(); });
}

void TGruppe::einloeten(bool Flag)
{
    for (auto& m : GruppenListe)
        m->einloeten(Flag);
    // Members are soldered first, and only then is the group's own flag set.
    istEingeloetet = Flag;
}

void TGruppe::SetUmrissFlag(bool value)
{
    TBauteil::SetUmrissFlag(value);
    for (auto& m : GruppenListe)
        m->SetUmrissFlag(value);
}

void TGruppe::SetSpiegelnFlag(bool value)
{
    TBauteil::SetSpiegelnFlag(value);
    for (auto& m : GruppenListe)
        m->SetSpiegelnFlag(value);
}

// Groups are never milled as a whole; their members decide.
void TGruppe::SetFraesenFlag(bool) { fFraesen = false; }

void TGruppe::SetKupferFlag(bool value)
{
    // Sets the field directly instead of through the base setter, then passes the value to every
    // member.
    fKupferFlag = value;
    for (auto& m : GruppenListe)
        m->SetKupferFlag(value);
}

void TGruppe::setLoetSeite(bool aFlag)
{
    // An unchanged value returns before the members are visited.
    if (aFlag == fistAufLoetSeite)
        return;
    fistAufLoetSeite = aFlag;
    for (auto& m : GruppenListe)
        m->setLoetSeite(aFlag);
}

void TGruppe::SetVisibleFlag(bool aFlag)
{
    TBauteil::SetVisibleFlag(aFlag);
    for (auto& m : GruppenListe)
        m->SetVisibleFlag(aFlag);
}

void TGruppe::SetPotentialFarbe(TColor aColor)
{
    TBauteil::SetPotentialFarbe(aColor);
    for (auto& m : GruppenListe)
        m->SetPotentialFarbe(aColor);
}

void TGruppe::SetHatPotential(bool aFlag)
{
    TBauteil::SetHatPotential(aFlag);
    for (auto& m : GruppenListe)
        m->SetHatPotential(aFlag);
}

void TGruppe::SetHatNeuesPotentialBekommen(bool aFlag)
{
    TBauteil::SetHatNeuesPotentialBekommen(aFlag);
    for (auto& m : GruppenListe)
        m->SetHatNeuesPotentialBekommen(aFlag);
}

// ---- Connection and solder points ------------------------------------------------

void TGruppe::AnschlussFirst()
{
    TBauteil::AnschlussFirst();
    UpdateAnschluesse();
}

// The group lists its members' point objects themselves, so moving them
// through the group moves the members' points. The solder points are listed
// again too, so that none of a member that left stays behind.
void TGruppe::UpdateAnschluesse()
{
    // Both lists are emptied before refilling. Otherwise each call would list the points again.
    AnschlussListe.Clear();
    LoescheLoetstellen();
    for (auto& m : GruppenListe) {
        // Members update first, so a nested group's lists are current before they are shared
        // upward.
        m->UpdateAnschluesse();
        AnschlussListe.AddShared(m->AnschlussListe);
        LoetStellen.AddShared(m->LoetStellen);
    }
}

int TGruppe::AnschlussCount()
{
    // Counted from the members, not from AnschlussListe.
    int n = 0;
    for (auto& m : GruppenListe)
        n += m->AnschlussCount();
    return n;
}

void TGruppe::getAnschluesse(std::vector<TPoint*>& aList)
{
    for (auto& m : GruppenListe)
        m->getAnschluesse(aList);
}

void TGruppe::GetLoetstellen()
{
    // Like UpdateAnschluesse, but for the solder points alone.
    LoescheLoetstellen();
    for (auto& m : GruppenListe) {
        m->GetLoetstellen();
        LoetStellen.AddShared(m->LoetStellen);
    }
}

bool TGruppe::istZweipol()
{
    UpdateAnschluesse();
    // A two-pole needs exactly two connection points and no cutting member anywhere inside.
    if (AnschlussCount() != 2 || GruppeHatTrenner())
        return false;
    AnschlussFirst();
    std::vector<TPoint> leads[2];
    TPoint a;
    for (auto& lead : leads) {
        if (!AnschlussNext(a))
            return false;
        TBauteil* b = findeBauteil(a);
        // The member at each point must be found and must not be of a rigid kind.
        if (!b || Art(b->BauteilTyp()).Starr)
            return false;
        lead = Punkte(*b);
        // A damaged lead without a direction is no two-pole lead.
        if (lead.size() < 2)
            return false;
    }
    const std::vector<TPoint>& A = leads[0];
    const std::vector<TPoint>& B = leads[1];
    // Three angles: lead A's direction, the line from B's second point to A's second point, and
    // lead B's direction taken backward.
    const double a1 = LineAngle(A[0], A[1]);
    const double a2 = LineAngle(B[1], A[1]);
    const double a3 = LineAngle(B[1], B[0]);
    const double m = (a1 + a2 + a3) / 3;
    // All three must lie within 0.1 of their mean, so both leads and the gap between them follow
    // one line.
    return std::abs(m - a1) < 0.1 && std::abs(m - a2) < 0.1 && std::abs(m - a3) < 0.1;
}

// ---- Members ---------------------------------------------------------------------

void TGruppe::add(std::unique_ptr<TBauteil> bt)
{
    GruppenListe.push_back(std::move(bt));
    // Rebuilt at once, so the new member's points are shared by the group.
    UpdateAnschluesse();
}

// A plain component has depth 0. A group, even an empty one, has one more than its deepest member:
// a group holding a group of plain parts has depth 2.
int GruppenTiefe(TBauteil& b)
{
    TGruppe* g = AsGruppe(&b);
    if (!g)
        return 0;
    int tiefe = 0;
    for (auto& m : g->GruppenListe)
        tiefe = std::max(tiefe, GruppenTiefe(*m));
    return tiefe + 1;
}

bool TGruppe::GruppeHatTrenner()
{
    for (auto& m : GruppenListe) {
        TGruppe* g = AsGruppe(m.get());
        // Searches every nesting level for a cutting kind.
        if (Art(m->BauteilTyp()).Schnitt || (g && g->GruppeHatTrenner()))
            return true;
    }
    return false;
}

bool TGruppe::BisteBohrAuge()
{
    // Exactly two members: part 1 first, then part 2. Swapped, the check fails.
    return GruppenListe.size() == 2 && Art(GruppenListe[0]->BauteilTyp()).BohrAugeTeil == 1
        && Art(GruppenListe[1]->BauteilTyp()).BohrAugeTeil == 2;
}

void TGruppe::GetBtListe(std::vector<TBauteil*>& Liste, TBauteilTyp BtTyp)
{
    bearbeitet = false;
    // Each component group raises the level its nested groups inherit.
    if (istBauteil)
        ++Ebene;
    if (fBauteilTyp == BtTyp)
        Liste.push_back(this);
    const QString kennung = KennungString();
    for (auto& m : GruppenListe) {
        if (TGruppe* g = AsGruppe(m.get())) {
            g->Ebene = Ebene;
            // Nested groups get the dotted path of their parents, extended by this group's Kennung
            // when it is not empty: "A" and "B" give "A.B".
            g->InGruppeString = kennung.isEmpty() ? InGruppeString : InGruppeString + "." + kennung;
            g->GetBtListe(Liste, BtTyp);
        } else if (m->BauteilTyp() == BtTyp) {
            Liste.push_back(m.get());
        }
    }
}

// Flattens nested groups. Groups themselves are never listed, only plain members with the copper
// flag set.
void TGruppe::getKupferliste(std::vector<TBauteil*>& aList)
{
    for (auto& m : GruppenListe) {
        if (TGruppe* g = AsGruppe(m.get()))
            g->getKupferliste(aList);
        else if (m->KupferFlag())
            aList.push_back(m.get());
    }
}

void TGruppe::DeleteBauteil(TBauteil*& BT)
{
    // Walks backward, so erasing index i leaves the entries still to visit in place.
    for (size_t i = GruppenListe.size(); i-- > 0;) {
        TBauteil* m = GruppenListe[i].get();
        TGruppe* g = AsGruppe(m);
        // The recursion runs first, so a nested group emptied by the deletion is erased below. An
        // already empty nested group is erased as well.
        if (g)
            g->DeleteBauteil(BT);
        const bool gefunden = BT && m == BT;
        // Cleared once found, so nothing later matches and the caller sees null. Erasing the
        // owning pointer frees the member.
        if (gefunden)
            BT = nullptr;
        if (gefunden || (g && g->GruppenListe.empty()))
            GruppenListe.erase(GruppenListe.begin() + std::ptrdiff_t(i));
    }
    // Points of a freed member must not stay listed.
    UpdateAnschluesse();
}

// Moves Bt to the end (drawn last) or the front of the list that holds it.
bool TGruppe::MoveMember(TBauteil* Bt, bool toFront)
{
    // Searches this level first.
    const auto it = std::find_if(GruppenListe.begin(), GruppenListe.end(), [&](auto& m) { return m.get() == Bt; });
    if (it == GruppenListe.end()) {
        bool moved = false;
        for (auto& m : GruppenListe)
            if (TGruppe* g = AsGruppe(m.get()))
                moved = g->MoveMember(Bt, toFront) || moved;
        if (moved)
            UpdateAnschluesse();
        return moved;
    }
    // toFront rotates the member to the end: [a,b,c] with a gives [b,c,a]. Otherwise it goes to
    // the start.
    if (toFront)
        std::rotate(it, it + 1, GruppenListe.end());
    else
        std::rotate(GruppenListe.begin(), it, it + 1);
    UpdateAnschluesse();
    return true;
}

void TGruppe::BringToFront(TBauteil* Bt) { MoveMember(Bt, true); }

void TGruppe::SendToBack(TBauteil* Bt) { MoveMember(Bt, false); }

// Copies identity data only, never members. The extra fields are replaced, not merged.
void TGruppe::CopyDataFrom(TGruppe& G)
{
    SetName(G.GetName());
    Kennung = G.Kennung;
    KennNr = G.KennNr;
    Typ = G.Typ;
    BeschreibungW = G.BeschreibungW;
    InSListAufnehmen = G.InSListAufnehmen;
    istBauteil = G.istBauteil;
    LoescheExtraFelder();
    CopyExtraFieldsFrom(G);
}

std::optional<std::vector<TExtrafield*>> TGruppe::GetExtraFelderList()
{
    // The group's own fields come first, then each member's in list order. The result stays empty
    // only when the base gives none and no member has any.
    auto list = TBauteil::GetExtraFelderList();
    for (auto& m : GruppenListe) {
        const auto member = m->GetExtraFelderList();
        if (!member || member->empty())
            continue;
        if (!list)
            list.emplace();
        list->insert(list->end(), member->begin(), member->end());
    }
    return list;
}

QString TGruppe::PinInfo()
{
    // The first member with a non-empty pin answers.
    for (auto& m : GruppenListe) {
        const QString pin = m->PinInfo();
        if (!pin.isEmpty())
            return pin;
    }
    return {};
}

void TGruppe::getTreeNodes(QTreeWidget* Tree, QTreeWidgetItem* ParentNode)
{
    TBaumFueller fueller(Tree);
    // The group's entry goes after the entries already under the parent. The filler commits its
    // work when it is destroyed, at the end of this call.
    getTreeNodes(fueller, ParentNode, ParentNode ? ParentNode->childCount() : Tree->topLevelItemCount());
}

void TGruppe::getTreeNodes(TBaumFueller& Fueller, QTreeWidgetItem* ParentNode, int Index)
{
    QTreeWidgetItem* node = Fueller.Setze(ParentNode, Index, this);
    int n = 0;
    // A two-pole group shows as one entry, with no children.
    if (!istZweipol())
        for (auto it = GruppenListe.rbegin(); it != GruppenListe.rend(); ++it) {
            TBauteil* m = it->get();
            if (!m->Visible())
                continue;
            if (TGruppe* g = AsGruppe(m))
                g->getTreeNodes(Fueller, node, n);
            else
                Fueller.Kinder(Fueller.Setze(node, n, m), 0);
            ++n;
        }
    Fueller.Kinder(node, n);
}

// ---- Filling a tree view ---------------------------------------------------------------

namespace {

QString Standardtext(TBauteil* b)
{
    // Groups show their name. Other components show their name followed by InfoString2.
    if (TGruppe* g = AsGruppe(b))
        return g->fName;
    return b->GetName() + " " + b->InfoString2();
}

// An entry holds its object's Verweis, never the object itself, and makes
// its text only when the tree draws or asks for it.
class TBaumEintrag final : public QTreeWidgetItem {
public:
    TBaumEintrag(std::shared_ptr<TBauteil*> verweis, TBaumFueller::TText text)
        : QTreeWidgetItem(UserType)
        , fVerweis(std::move(verweis))
        , fText(text)
    {
    }

    QVariant data(int column, int role) const override
    {
        if (column != 0)
            return QTreeWidgetItem::data(column, role);
        // The object is read through the shared Verweis on each call. When that holds null, the
        // entry shows no text and its UserRole data is null.
        TBauteil* b = *fVerweis;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return b ? fText(b) : QString();
        case Qt::UserRole:
            // This pointer is the key the filler's constructor uses to find the entry again.
            return QVariant::fromValue(static_cast<void*>(b));
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }

private:
    const std::shared_ptr<TBauteil*> fVerweis;
    const TBaumFueller::TText fText;
};

}  // namespace

TBaumFueller::TBaumFueller(QTreeWidget* Tree, TText Text)
    : fTree(Tree)
    , fText(Text ? Text : &Standardtext)
{
    // Entries of freed objects name none and are taken by no object.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        fAlt.emplace((*it)->data(0, Qt::UserRole).value<void*>(), *it);
    // A tree that was empty at the start is filled in fresh mode.
    fFrisch = fAlt.empty();
}

TBaumFueller::~TBaumFueller()
{
    // A tree filled from nothing takes its entries at once, with all below them.
    if (fFrisch)
        fTree->addTopLevelItems(fOben);
    // Only entries no object took are left behind the wanted ones.
    for (auto [parent, n] : fSoll) {
        if (parent)
            while (parent->childCount() > n)
                delete parent->takeChild(parent->childCount() - 1);
        else
            while (fTree->topLevelItemCount() > n)
                delete fTree->takeTopLevelItem(fTree->topLevelItemCount() - 1);
    }
    // Kept entries whose objects changed show their new texts.
    fTree->viewport()->update();
}

QTreeWidgetItem* TBaumFueller::An(QTreeWidgetItem* Parent, int Index) const
{
    // Returns null when no entry is at that index.
    return Parent ? Parent->child(Index) : fTree->topLevelItem(Index);
}

QTreeWidgetItem* TBaumFueller::Setze(QTreeWidgetItem* Parent, int Index, TBauteil* b)
{
    QTreeWidgetItem* item = nullptr;
    // Taking the entry out of the map means each old entry serves at most one object.
    if (const auto alt = fAlt.find(b); alt != fAlt.end()) {
        item = alt->second;
        fAlt.erase(alt);
    }
    if (!item) {
        item = new TBaumEintrag(b->Verweis(), fText);
        Einfuegen(Parent, Index, item);
    } else if (An(Parent, Index) != item) {
        // The entry is detached from its parent, or from the top level, before it is inserted
        // again.
        if (QTreeWidgetItem* p = item->parent())
            p->removeChild(item);
        else if (item->treeWidget())
            fTree->takeTopLevelItem(fTree->indexOfTopLevelItem(item));
        Einfuegen(Parent, Index, item);
    }
    // The object keeps a pointer to its current entry.
    b->Node = item;
    return item;
}

void TBaumFueller::Einfuegen(QTreeWidgetItem* Parent, int Index, QTreeWidgetItem* item)
{
    // In fresh mode, top-level entries are only collected here, in call order, and the destructor
    // adds them all at once.
    if (Parent)
        Parent->insertChild(Index, item);
    else if (fFrisch)
        fOben.push_back(item);
    else
        fTree->insertTopLevelItem(Index, item);
}

// Entries only go from a parent now, never come: one that holds no more
// than Count keeps them.
void TBaumFueller::Kinder(QTreeWidgetItem* Parent, int Count)
{
    // Only a list longer than Count is recorded, and the trimming waits for the destructor.
    if ((Parent ? Parent->childCount() : fTree->topLevelItemCount()) > Count)
        fSoll.emplace_back(Parent, Count);
}
