// TForm1: the boards' notes windows, the bill of materials and the parts
// table for a spreadsheet.
#include "app/Main.h"

#include "app/Pictures.h"
#include "board/Dlg_Editor.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"

void TForm1::VerbindeAnmerkungen() { EditorGlyph = ButtonGlyph; }

TEditorForm* TForm1::Anmerkungsfenster(TPlatine* board)
{
    // The check comes before Notizfenster, so the close handler and the title are set only on the
    // call that finds no editor yet, and a later call does not hook them up a second time.
    const bool neu = board->TextEditor == nullptr;
    TEditorForm* fenster = board->Notizfenster();
    if (neu) {
        // Closing the window clears WillsteAnmerkungen, so AnmerkungenZeigen stops bringing it
        // back.
        fenster->OnClose = [this](TEditorForm*) { TextEditorClose(); };
        setzeAnmerkungenTitel(board);
    }
    return fenster;
}

void TForm1::Beschreibung1Click()
{
    if (!Platine || Platine->CursorIsClipped)
        return;
    Platine->Projekt = ProjectFileName;
    TEditorForm* fenster = Anmerkungsfenster(Platine);
    fenster->InitialDir = getBestFilepath();
    fenster->show();
    fenster->raise();
    // The wish to see notes outlives the window and is read by AnmerkungenZeigen for whichever
    // board is current.
    WillsteAnmerkungen = true;
    Platine->geaendert = true;
}

void TForm1::setzeAnmerkungenTitel(TPlatine* board)
{
    if (board && board->TextEditor)
        board->TextEditor->setWindowTitle(SprachText("Anmerkungen: ", "Annotations: ") + board->BeschreibungW);
}

void TForm1::TextEditorClose() { WillsteAnmerkungen = false; }

void TForm1::AnmerkungenZeigen()
{
    for (TPlatine* board : PlatinenListe) {
        // Only the current board's window is shown, and only while notes are wanted; every other
        // board's window is hidden, not closed.
        if (board == Platine && WillsteAnmerkungen)
            Anmerkungsfenster(board)->show();
        else if (board->TextEditor)
            board->TextEditor->hide();
    }
}

void TForm1::Stueckliste_erstellenClick()
{
    if (!Platine || Platine->CursorIsClipped)
        return;
    TPlatine* board = Platine;
    // The dialog lives on the stack for the span of exec().
    TEditorForm fenster(this);
    fenster.OnSListRequest = [board](TEditorForm* Sender) { board->SListRequest(Sender); };
    fenster.setWindowTitle(SprachText("Bauteilliste", "Components list"));
    // The tool windows stay hidden while the modal list is open and come back after exec()
    // returns.
    ShowTools(false);
    board->Projekt = ProjectFileName;
    board->ErstelleSList(fenster.Editor, false);
    fenster.setSizeGripEnabled(true);
    fenster.InitialDir = getBestFilepath();
    fenster.exec();
    ShowTools(true);
}

void TForm1::Excelerzeugen1Click()
{
    if (Platine)
        Platine->ExcelRequest();
}
