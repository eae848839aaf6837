// The object assistant from the main window: the menu item and the tool
// button open it; what it made comes onto the current board through the
// scratch stream and hangs at the mouse until a click places it.
#include "app/Main.h"

#include "board/DLG_KompoMan.h"
#include "foundation/Publics.h"
#include "objects/AutoBauteil.h"

void TForm1::Assistent1Click() { AutoBtBtnClick(); }

void TForm1::AutoBtBtnClick()
{
    if (!KompoManDlg || !Platine)
        return;
    ShowTools(false);
    TPlatine* vorschau = KompoManDlg->Vorschau;
    vorschau->AblageStream = AblageStream;
    vorschau->TempStream = TempStream;
    KompoManDlg->Zielansicht = Platine->Ansicht;
    if (ShowModalFor(*KompoManDlg) == QDialog::Accepted)
        AssistentEinfuegen();
    else
        Platine->SetEditMode(emStandard);
    ShowTools(true);
}

void TForm1::AssistentEinfuegen()
{
    TPlatine* vorschau = KompoManDlg->Vorschau;
    vorschau->AllesMarkieren(true);
    vorschau->OnKopieren(*TempStream);
    vorschau->AllesMarkieren(false);
    Platine->OnPaste(*TempStream);
    auto* bt = Platine->BauteilListe.empty() ? nullptr : dynamic_cast<TBt*>(Platine->BauteilListe.back().get());
    if (!bt)
        return;
    Platine->AufsRaster(*bt, bt->findeRotationsPunkt());
    // Reading it numbered it already; it does not count against itself.
    bt->KennNr = 0;
    bt->KennNr = Platine->FreieBauteilKennung(bt->Kennung);
    bt->SetParent(Platine);
    if (istKontur(bt->Style())) {
        Platine->OnGruppeAufheben(Platine->BauteilListe);
        // The outline's pieces are what the paste brought: a cancelled
        // paste takes them away again.
        if (auto* einfuegung = Platine->Laufend<TEinfuegenGeste>())
            einfuegung->Eingefuegte = Platine->SelectedObjects;
    }
    UpdateObjektListe();
}
