// The component commands: making the selection a component with its data,
// dissolving a component, numbering anew; and the help command.
#include "app/Main.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Translator.h"
#include "objects/Gruppe.h"

namespace {

// Where the selected objects stand in the board's list, in selecting order.
std::vector<size_t> Stellen(TPlatine& p)
{
    std::vector<size_t> stellen;
    for (TBauteil* b : p.SelectedObjects)
        for (size_t i = 0; i < p.BauteilListe.size(); ++i)
            if (p.BauteilListe[i].get() == b)
                stellen.push_back(i);
    return stellen;
}

}  // namespace

bool TForm1::BauteilDefinieren()
{
    TPlatine& p = *Platine;
    TPropScrollbox* zeilen = NeueDlgZeilen(Translate(QStringLiteral("Bauteil")), 17000);
    if (!zeilen)
        return false;
    TGruppe* ziel = nullptr;
    const bool gruppiert = p.SelectedObjects.size() >= 2;
    const std::vector<size_t> auswahl = Stellen(p);
    if (gruppiert) {
        if (!p.OnGruppieren(false, p.BauteilListe))
            return false;
        ziel = AsGruppe(p.BauteilListe.back().get());
    } else if (TGruppe* g = AsGruppe(p.ZuletztMarkiertesBauteil); g && p.SelectedObjects.size() == 1) {
        // A plain group is offered the data of the last definition.
        if (g->istBauteil)
            TempGruppe->CopyDataFrom(*g);
        ziel = g;
    }
    if (!ziel)
        return false;
    TGruppe& daten = *TempGruppe;
    zeilen->AddEditPropW(Translate(QStringLiteral("Name")), &daten.fName, 0, 180);
    zeilen->AddEditPropW(Translate(QStringLiteral("Beschreibung")), &daten.BeschreibungW, 0, 180);
    zeilen->AddEditPropW(Translate(QStringLiteral("Kennung")), &daten.Kennung, 0, 60);
    zeilen->AddEditPropW(Translate(QStringLiteral("Wert")) + QStringLiteral("/") + Translate(QStringLiteral("Typ")),
                         &daten.Typ, 0, 180);
    zeilen->AddCheckProp(Translate(QStringLiteral("Erscheint in Stückliste")), &daten.InSListAufnehmen);
    daten.AddExtraFields();
    if (Default_Dlg->ShowModal() != 1) {
        // The board goes back to exactly what it was, order and all, and
        // the grouping leaves no undo step behind.
        if (gruppiert) {
            p.Undo();
            p.BackupListeLeeren(p.RedoListe, int(p.RedoListe.size()) - 1, int(p.RedoListe.size()) - 1);
            for (size_t i : auswahl)
                p.BtMarkieren(p.BauteilListe[i].get(), true, false);
        }
        return false;
    }
    // A group that was not grouped here changes without a snapshot of its own.
    if (!gruppiert)
        p.BackupVon({ziel});
    ziel->CopyDataFrom(daten);
    ziel->istBauteil = true;
    p.setzeMasstab(p.Canvas());
    p.Invalidate({ziel});
    p.Invalidate({ziel});
    p.SetzeBtKennung(ziel);
    p.TextVariablenFuellen();
    ziel->OriginalMerken();
    PlatineBtListChange(&p, nullptr);
    return true;
}

void TForm1::Definieren1Click()
{
    Platine->KillSizer();
    BauteilDefinieren();
    Platine->UpdateSizer();
}

void TForm1::Definitionaufheben1Click()
{
    TPlatine& p = *Platine;
    p.KillSizer();
    // The dissolved component's data are the next definition's proposal.
    if (TGruppe* g = AsGruppe(p.ZuletztMarkiertesBauteil))
        TempGruppe->CopyDataFrom(*g);
    GruppeAufheben();
    UpdateObjektListe();
    p.UpdateSizer();
}

void TForm1::NeuNummerierenClick()
{
    Platine->BauteileNumerieren();
    UpdateObjektListe();
}

void TForm1::Bedienungsanleitung1Click()
{
    // While the pointer is confined to the board a drawing is under way.
    if (Platine && Platine->CursorIsClipped)
        return;
    ShowHelpTopic(BisteHauptProgramm() ? 2000 : 18000);
}
