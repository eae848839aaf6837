// Turning and aligning the selection, and adding and removing the vertex
// the node pop-up menu was opened on.
#include "app/Main.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "platform/Exceptions.h"

#include <QtGui/QAction>
#include <cmath>
#include <functional>

namespace {

// The angle dialog; the signed angle in degrees (clockwise negative), or
// nothing when cancelled or not a number.
std::optional<double> WinkelErfragen()
{
    TPropScrollbox* zeilen = NeueDlgZeilen(Translate(QStringLiteral("Drehen")), 11000);
    if (!zeilen)
        return std::nullopt;
    QString winkel = QStringLiteral("0");
    int32_t richtung = 0;
    zeilen->AddEditProp(Translate(QStringLiteral("Winkel")) + QStringLiteral(" [°]"), &winkel, 0, 80);
    zeilen->AddComboProp(Translate(QStringLiteral("Richtung")), &richtung,
                         {Translate(QStringLiteral("Im Uhrzeigersinn")),
                          Translate(QStringLiteral("Gegen den Uhrzeigersinn"))},
                         285);
    if (Default_Dlg->ShowModal() != 1)
        return std::nullopt;
    try {
        const double grad = double(StrToFloatLenient(winkel));
        if (!std::isfinite(grad))
            return std::nullopt;
        return richtung == 0 ? -grad : grad;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// The point of a bounding box that an alignment Tag compares: the top-left
// corner for left and top, the centre for the two middles, the
// bottom-right corner for right and bottom.
TPoint Bezugspunkt(const TRect& r, int Tag)
{
    switch (Tag) {
    case 2:
    case 5: {
        TPoint mitte;
        MidPoint(r.TopLeft(), r.BottomRight(), mitte);
        return mitte;
    }
    case 3:
    case 6: return {r.Right, r.Bottom};
    default: return {r.Left, r.Top};
    }
}

// The move from von to nach along the Tag's axis: x for Tags 1 to 3, else y.
TPoint Versatz(TPoint von, TPoint nach, int Tag)
{
    return Tag <= 3 ? TPoint{nach.X - von.X, 0} : TPoint{0, nach.Y - von.Y};
}

// Adds a vertex halfway before vertex i, or after the first when i is 0.
void KnotenEinfuegen(TPunktListe& liste, int i)
{
    if (liste.Count() < 2 || i >= liste.Count())
        return;
    const int vor = i >= 1 ? i - 1 : 0;
    TPoint mitte;
    MidPoint(*liste[vor], *liste[vor + 1], mitte);
    liste.Insert(vor + 1, mitte);
}

// The vertex the node menu was opened on; -1 when there is none.
int KnotenStelle(const TPlatine& p)
{
    return p.KnotenDraht ? p.KnotenDraht->PunktListe.IndexOf(p.KnotenPunkt) : -1;
}

// The node menu's wire changes its vertices; old and new area redrawn.
void KnotenAendern(TPlatine& p, const std::function<void()>& aendern)
{
    p.setzeMasstab(p.Canvas());
    p.KillSizer();
    p.Invalidate({p.KnotenDraht});
    aendern();
    p.Invalidate({p.KnotenDraht});
    p.UpdateSizer();
}

}  // namespace

void TForm1::Rotieren1Click(int Tag)
{
    TPlatine& p = *Platine;
    p.KillSizer();
    // Only a turn is a step: a submenu that merely opens, a cancelled or
    // zero angle, or a refused turn leaves the board and its undo list as
    // they were.
    std::optional<double> grad;
    switch (Tag) {
    case 0:
        for (TElement<QAction> e : {Elem::Winkel1, Elem::Winkeleingeben1})
            Element(e)->setEnabled(p.KannsteFreiRotieren());
        break;
    case 1: grad = -90; break;
    case 2: grad = 90; break;
    case 3: grad = 180; break;
    case 4: grad = WinkelErfragen(); break;
    }
    if (grad && *grad != 0)
        p.AlsEinSchritt(p.SelectedObjects, [&] { p.rotieren(*grad); });
    if (!p.ZiehenFlag())
        p.UpdateSizer();
}

void TForm1::AusrichtenClick(int Tag)
{
    TPlatine& p = *Platine;
    p.BackupVon(p.SelectedObjects);
    p.KillSizer();
    if (p.SelectedObjects.empty() || !p.ZuletztMarkiertesBauteil)
        return;
    const std::vector<TBauteil*> auswahl = p.SelectedObjects;
    if (auswahl.size() == 1) {
        // One object goes onto the hole grid (or onto a drill hole in reach).
        TBauteil* b = auswahl.front();
        const TPoint punkt = Bezugspunkt(b->MaxRect(), Tag);
        const TPoint gerastert = p.mmgerastert(p.PixelPos(punkt), true, 254);
        p.Invalidate(auswahl);
        TPlatine::VerschiebenImBereich(*b, Versatz(punkt, gerastert, Tag));
        p.Invalidate(auswahl);
    } else {
        const TPoint bezug = Bezugspunkt(p.ZuletztMarkiertesBauteil->MaxRect(), Tag);
        p.Invalidate(auswahl);
        for (TBauteil* b : auswahl) {
            TPlatine::VerschiebenImBereich(*b, Versatz(Bezugspunkt(b->MaxRect(), Tag), bezug, Tag));
            p.Invalidate(auswahl);
        }
    }
    p.UpdateSizer();
}

void TForm1::Knotenhinzufgen1Click()
{
    TPlatine& p = *Platine;
    TDraht* d = p.KnotenDraht;
    const int i = KnotenStelle(p);
    if (i < 0)
        return;
    p.BackupVon({d});
    KnotenAendern(p, [d, i] {
        KnotenEinfuegen(d->PunktListe, i);
        if (d->OriginalListe)
            KnotenEinfuegen(*d->OriginalListe, i);
    });
}

void TForm1::Knotenlschen1Click()
{
    TPlatine& p = *Platine;
    TDraht* d = p.KnotenDraht;
    const int i = KnotenStelle(p);
    if (i < 0)
        return;
    // The vertex goes: nothing may keep pointing at it.
    p.KnotenPunkt = nullptr;
    if (d->PunktListe.Count() <= 2) {
        p.Backup();
        p.deleteBauteil(d);
        if (p.OnBtListChange)
            p.OnBtListChange(&p, nullptr);
        return;
    }
    p.BackupVon({d});
    KnotenAendern(p, [d, i] {
        d->PunktListe.Delete(i);
        if (d->OriginalListe && i < d->OriginalListe->Count())
            d->OriginalListe->Delete(i);
    });
}
