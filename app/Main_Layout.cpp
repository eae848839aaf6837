// The main window's side of the board-layout editor: the command that hands
// the current board's layout layer to the editor and takes it back, and the
// pieces of the window the editor's design adds to.
#include "app/Main.h"
#include "app/Werkzeugknoepfe.h"

#include "app/BoardEditor.h"
#include "app/Main_Projekt.h"
#include "app/Pictures.h"
#include "foundation/DLG_Extrafelder.h"
#include "foundation/Publics.h"
#include "platform/Seams.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolButton>
#include <exception>

QToolButton* TForm1::WerkzeugKnopf(TEditMode modus)
{
    const TWerkzeugKnopf& w = WerkzeugKnopfFuer(modus);
    QToolButton* knopf = Knopf(ToolPanel, w.Name, QString::fromUtf8(w.Hinweis.De), w.Tag);
    knopf->setCheckable(true);
    ToolButtons.push_back(knopf);
    // Among the other tools, above the stretch that closes the column.
    auto* spalte = static_cast<QBoxLayout*>(ToolPanel->layout());
    spalte->insertWidget(spalte->count() - 1, knopf);
    connect(knopf, &QToolButton::clicked, this, [this, knopf] { StandardBtnClick(knopf); });
    return knopf;
}

void TForm1::PlatinenFreigeben() { EntfernePlatinen(); }

void TForm1::BoardEditBtnClick()
{
    if (!BrdEditor && BrdEditorNachholen)
        BrdEditorNachholen();
    if (!Platine || !Platine->aBoard || !BrdEditor || Platine->CursorIsClipped)
        return;
    TBrdEditor& editor = *BrdEditor;
    TPlatine& brett = *Platine;
    TPlatine& layout = *brett.aBoard;
    ShowTools(false);
    brett.hide();
    if (Werkzeug(brett.EditMode()).Durchgang)
        brett.LoescheTestSpannung();
    const double zoom = brett.Zoom();
    const TPoint offset = brett.ooffset;
    const bool durchsicht = CurrentView->pa_Durchsicht;
    const bool loetSeite = CurrentView->pa_LoetSeite;
    Element(Elem::BoardEditBtn)->setDown(false);
    AblageGefuellt = false;
    LayoutFileName.clear();
    {
        const TLadefenster laden;
        editor.LayoutAufnehmen(brett);
    }
    CurrentView = editor.Platine->Ansicht;

    // A layout that cannot be taken over leaves the layer as it was; its
    // error is shown once the window is back.
    std::exception_ptr fehler;
    if (editor.ShowModal() == IDOK) {
        const TLadefenster laden;
        // One undo step brings the layer as it was back.
        brett.Backup();
        brett.KupferVergessen();
        try {
            KopiereLayout(*editor.Platine, layout);
            UebernimmMasse(layout, brett);
        } catch (const std::exception&) {
            fehler = std::current_exception();
        }
        brett.geaendert = true;
    }

    editor.PlatinenFreigeben();
    CurrentView = brett.Ansicht;
    brett.ooffset = offset;
    CurrentView->pa_Durchsicht = durchsicht;
    CurrentView->pa_LoetSeite = loetSeite;
    brett.SetZoom(zoom);
    brett.show();
    AblageGefuellt = false;
    ShowTools(true);
    DoMenues();
    // The editor's showing bound these to itself.
    AnwendungsereignisseBinden();
    if (DlgExtrafelder)
        DlgExtrafelder->BeforeShow = [this](TBauteil* b) { DlgExtrafelderBeforeShow(b); };
    brett.BerechneKupfer();
    PlatineBtListChange(&brett, nullptr);
    PlatineChange(&brett);
    if (fehler)
        std::rethrow_exception(fehler);
}
