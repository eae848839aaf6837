// The object tree beside the board: docking, showing and hiding it, and
// keeping it in step with the board of the selected tab.
#include "app/Dlg_Objektliste.h"
#include "app/Main.h"

#include "foundation/Scaling.h"
#include "objects/Gruppe.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>

void TForm1::ObjektlisteAndocken()
{
    if (!Objektliste)
        return;
    // Reparenting happens only on the first call; later calls only show the tree when the menu
    // item is checked.
    if (Objektliste->parentWidget() != Panel5) {
        Objektliste->hide();
        Objektliste->setParent(Panel5);
        Objektliste->setFixedWidth(Scaled(200));
        static_cast<QBoxLayout*>(Panel5->layout())->addWidget(Objektliste);
        QPalette p = Objektliste->VTree->palette();
        p.setColor(QPalette::Base, ToQColor(0xFAFAFA));
        Objektliste->VTree->setPalette(p);
        Objektliste->PopupMenu = BauteilMenu;
        // Closing the tree unchecks the menu item, keeping the two in step.
        Objektliste->OnClose = [this] { Objektliste1->setChecked(false); };
    }
    if (Objektliste1->isChecked()) {
        Objektliste->show();
        UpdateObjektListe();
    }
}

bool TForm1::ObjektbaumGezeigt() const { return Objektliste && Objektliste->isVisible(); }

void TForm1::Objektliste1Click()
{
    if (!Objektliste || TabIndex() < 0)
        return;
    // TabIndex indexes PlatinenListe; a negative index has already returned above.
    TPlatine* board = PlatinenListe[size_t(TabIndex())];
    Objektliste->SetPlatine(board);
    if (Objektliste->isVisible()) {
        Objektliste->hide();
    } else {
        // Showing the tree first clears the board's selection.
        board->AllesMarkieren(false);
        Objektliste->show();
    }
    // The item follows the tree's actual visibility, not the state it had before the click.
    Objektliste1->setChecked(Objektliste->isVisible());
}

void TForm1::UpdateObjektListe()
{
    if (!ObjektbaumGezeigt() || TabIndex() < 0)
        return;
    // False while the tree is refilled and its marks are taken from the board, and true again
    // afterwards.
    Objektliste->BauteilMarkieren = false;
    TPlatine* board = PlatinenListe[size_t(TabIndex())];
    Objektliste->SetPlatine(board);
    PlatineBtMarkieren(board);
    Objektliste->BauteilMarkieren = true;
}

void TForm1::ObjektlisteNachfuehren(TBauteil* Bauteil)
{
    if (!Objektliste)
        return;
    if (!Bauteil) {
        UpdateObjektListe();
        return;
    }
    // A component's entry shows its members too: they draw with it.
    Objektliste->UpdateBauteil(Bauteil);
}

void TForm1::PlatineBtMarkieren(TPlatine* Sender)
{
    // The nodes are those of the board the tree shows.
    if (!ObjektbaumGezeigt() || Sender != Objektliste->Platine())
        return;
    std::vector<QTreeWidgetItem*> knoten;
    // Selected objects without a node are skipped.
    for (TBauteil* b : Sender->SelectedObjects)
        if (b->Node)
            knoten.push_back(b->Node);
    Objektliste->VTree->Markiere(knoten);
}

void TForm1::GruppeAufheben()
{
    // With the tree shown, the tree ungroups. Otherwise the board is given its whole object list.
    if (ObjektbaumGezeigt())
        Objektliste->OnGruppeAufheben();
    else
        Platine->OnGruppeAufheben(Platine->BauteilListe);
}
