// The project's boards as tabs: making, switching, duplicating, deleting,
// renaming and reordering them, and what the boards' events do here.
#include "app/Main.h"
#include "app/Werkzeugknoepfe.h"

#include "app/Dlg_Reihenfolge.h"
#include "app/Main_Projekt.h"

#include "board/Board.h"
#include "board/DLG_Board_Vorschau.h"
#include "board/Dlg_Editor.h"
#include "board/Dlg_Laden.h"
#include "board/PlatineScrollbox.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Ansicht.h"
#include "objects/Filer.h"
#include "platform/Seams.h"

#include <QtGui/QCursor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

namespace {

// Removes every '&' from the caption, so a menu text such as "&Umbenennen" shows as "Umbenennen"
// in a window title.
QString OhneKuerzel(QString caption) { return caption.remove(QLatin1Char('&')); }

}  // namespace

int TForm1::TabIndex() const { return Tabset->currentIndex(); }

// The board's position in PlatinenListe is used as its tab index, so this holds only while the
// list and the tab bar are kept in the same order. A board that is not in the list changes no tab.
// The text gets one space on each side of the name.
void TForm1::SetzeTabText(TPlatine* board)
{
    const auto it = std::find(PlatinenListe.begin(), PlatinenListe.end(), board);
    if (it != PlatinenListe.end())
        Tabset->setTabText(int(it - PlatinenListe.begin()), QStringLiteral(" ") + board->BeschreibungW + QStringLiteral(" "));
}

// Makes a TPlatine when BisteHauptProgramm() holds and a TBoard otherwise. The caller adds it to
// the list or owns it.
TPlatine* TForm1::NeuesBrett()
{
    if (BisteHauptProgramm())
        return new TPlatine(this);
    return new TBoard(this);
}

// The new board joins the end of the list and becomes Platine and CurrentView before anything
// else, so every handler called below works on it. Its name counts tabs before the new one is
// added: with two tabs it gets "[3]".
void TForm1::ErzeugePlatine()
{
    TPlatine* board = NeuesBrett();
    PlatinenListe.push_back(board);
    Platine = board;
    CurrentView = board->Ansicht;
    board->SetzeBordName(NeuePlatineName() + QStringLiteral(" [") + QString::number(Tabset->count() + 1) + QStringLiteral("]"));
    {
        // With signals blocked, adding and selecting the tab does not run TabSetChange on a board
        // that is not wired yet.
        const QSignalBlocker still(Tabset);
        Tabset->setCurrentIndex(Tabset->addTab(QString()));
    }
    // Only now does a tab exist at the board's list index.
    SetzeTabText(board);
    PlatineScrollbox->Aufnehmen(board);
    board->AblageStream = AblageStream;
    board->TempStream = TempStream;
    // Each event of the board reaches this window with the board as sender. Of the handlers here,
    // only PlatineChange ignores boards other than the current one.
    board->OnChange = [this](TPlatine* s) { PlatineChange(s); };
    board->OnPopupRequest = [this](TPlatine* s) { PlatinePopupRequest(s); };
    board->OnModeChange = [this](TPlatine* s) { PlatineModeChange(s); };
    board->OnMyClick = [this](TPlatine*) { DoMenues(); };
    board->OnBtListChange = [this](TPlatine* s, TBauteil* b) { PlatineBtListChange(s, b); };
    board->OnMyMouseMove = [this](TPlatine* s, Qt::KeyboardModifiers k, int x, int y) { PlatineMyMouseMove(s, k, x, y); };
    board->OnClipMaus = [this](TPlatine* s) { PlatineClipMaus(s); };
    board->OnClipMausAus = [this](TPlatine* s) { PlatineClipMausAus(s); };
    board->OnBtMarkieren = [this](TPlatine* s) { PlatineBtMarkieren(s); };
    board->OnEinheitChange = [this](TPlatine* s) { PlatineEinheitChange(s); };
    // The colour grid comes with its own work; its start colours stand here.
    board->AktStiftFarbe = clBlack;
    board->AktBrushFarbe = clWhite;
    // Shows the two start colours on the pen and brush swatches.
    for (auto [shape, farbe] : {std::pair{PenShape, board->AktStiftFarbe}, std::pair{BrushShape, board->AktBrushFarbe}}) {
        QPalette p = shape->palette();
        p.setColor(QPalette::Window, ToQColor(farbe));
        shape->setPalette(p);
    }
    // A new board draws with the width the box shows.
    board->AktStiftBreite = GewaehlteStiftbreite();
    // A window whose class is TViewerForm starts in zoom mode, any other in standard mode.
    // AltEditMode gets the same mode, so a return to the previous mode lands there.
    const TEditMode modus = QLatin1String(metaObject()->className()) == QLatin1String("TViewerForm") ? emZoom : emStandard;
    board->SetEditMode(modus);
    board->AltEditMode = modus;
    board->SetUmrissModus(false);
    board->ZoomAll();
    DoMenues();
    // Called directly for the new board: the scroll box is placed and the matching tool button
    // pressed.
    PlatineChange(board);
    PlatineModeChange(board);
    if (BisteHauptProgramm())
        board->Projekt = ProjectFileName;
    // Outline mode is turned off above while the board is set up, and only here takes the state of
    // the Umriss check box.
    board->SetUmrissModus(Umriss->isChecked());
    // The new board's notes take the place of the previous board's.
    AnmerkungenZeigen();
}

void TForm1::TabSetChange()
{
    // With no tab selected the index is -1 and nothing happens.
    const int i = TabIndex();
    if (i < 0 || i >= int(PlatinenListe.size()))
        return;
    // Platine steps through every board while each gets the project name, and only the board at
    // the selected index stays visible. Platine is set again after the loop, because the loop
    // leaves it on the last board.
    for (size_t k = 0; k < PlatinenListe.size(); ++k) {
        TPlatine* board = PlatinenListe[k];
        Platine = board;
        CurrentView = board->Ansicht;
        board->Projekt = ProjectFileName;
        board->setVisible(int(k) == i);
    }
    Platine = PlatinenListe[size_t(i)];
    CurrentView = Platine->Ansicht;
    AnmerkungenZeigen();
    StiftbreiteZeigen();
    DoMenues();
    PlatineChange(Platine);
    PlatineModeChange(Platine);
    // Sets the unit the board already has, so whatever SetEinheit does for a unit runs again for
    // the board just shown.
    Platine->SetEinheit(Platine->GetEinheit());
    TabSetMouseUp();
}

void TForm1::TabSetMouseUp()
{
    UpdateObjektListe();
}

void TForm1::PlatineChange(TPlatine* Sender)
{
    // Events from a board that is not shown change no layout.
    if (Sender != Platine)
        return;
    const int w = Sender->width();
    const int h = Sender->height();
    const int pw = PaintPanel->width();
    const int ph = PaintPanel->height();
    const QPoint altePosition(PlatineScrollbox->horizontalScrollBar()->value(), PlatineScrollbox->verticalScrollBar()->value());
    int left = 0, width = pw, top = 0, height = ph;
    // A board at least 20 pixels narrower than the panel is centred. With pw 800 and w 600, left
    // is 100 and width is 700, so the box ends at the panel's right edge. Otherwise the box fills
    // the panel and the board scrolls.
    if (w <= pw - 20) {
        left = (pw - w) / 2;
        width = w + left;
    }
    // The same for the height, one pixel shorter: with ph 500 and h 300, top is 100 and height is
    // 399.
    if (h <= ph - 20) {
        top = (ph - h) / 2;
        height = h + top - 1;
    }
    const QRect ziel(left, top, width, height);
    if (PlatineScrollbox->geometry() != ziel)
        PlatineScrollbox->setGeometry(ziel);
    PlatineScrollbox->OffsetAbgleichen(Sender);
    const QPoint neuePosition(PlatineScrollbox->horizontalScrollBar()->value(), PlatineScrollbox->verticalScrollBar()->value());
    // The scales are redrawn only when the scroll position or the zoom moved. AltZoom keeps the
    // zoom for the next comparison.
    if (neuePosition != altePosition || AltZoom != Sender->Zoom()) {
        HScale->update();
        VScale->update();
        PlatineScrollbox->update();
    }
    AltZoom = Sender->Zoom();
}

void TForm1::PlatinePopupRequest(TPlatine* Sender)
{
    // KnotenPopup opens only while the pointer has the shape of Bildschirmzeiger(3) and the board
    // has a KnotenPunkt. Otherwise BauteilMenu opens at the pointer.
    QMenu* menu = Sender->cursor().shape() == Bildschirmzeiger(3).shape() && Sender->KnotenPunkt ? KnotenPopup : BauteilMenu;
    menu->popup(QCursor::pos());
}

void TForm1::PlatineModeChange(TPlatine* Sender)
{
    // Presses the first tool button whose mode is the board's mode. Entries without a Glied are
    // skipped.
    for (const TWerkzeugKnopf& k : WerkzeugKnoepfe())
        if (k.Glied && k.Modus == Sender->EditMode()) {
            StandardBtnClick(this->*k.Glied);
            break;
        }
    HScale->update();
    VScale->update();
}

void TForm1::PlatineBtListChange(TPlatine*, TBauteil* Bauteil)
{
    // The sender is ignored: the object list and the snap list follow the current board.
    if (!Platine)
        return;
    ObjektlisteNachfuehren(Bauteil);
    Platine->FangListeVormerken();
}

void TForm1::PlatineMyMouseMove(TPlatine* Sender, Qt::KeyboardModifiers, int X, int Y)
{
    // The markers stand at the snapped mouse position; X, Y are pixels of
    // the unscrolled picture.
    const TPoint p = Sender->PixelPos(Sender->mmgerastert({X, Y}, Sender->RasterFang, SnapStep));
    // The snapped point is in unscrolled board pixels. Subtracting the scroll offset gives widget
    // pixels, which are mapped through global coordinates into each scale.
    const QPoint global = Sender->mapToGlobal(QPoint(p.X - Sender->ooffset.X, p.Y - Sender->ooffset.Y));
    HRunner->move(HScale->mapFromGlobal(global).x(), HRunner->y());
    VRunner->move(VRunner->x(), VScale->mapFromGlobal(global).y() - 1);
    HRunner->repaint();
    VRunner->repaint();
}

void TForm1::PlatineClipMaus(TPlatine*) {}

void TForm1::PlatineClipMausAus(TPlatine*) {}

void TForm1::PlatineEinheitChange(TPlatine*)
{
    HScale->update();
    VScale->update();
    DoMenues();
}

// ---- Board-list commands --------------------------------------------------------

void TForm1::Platinehinzufgen1Click()
{
    // Nothing happens when no layout is chosen. The shown board is hidden before the new one
    // becomes current.
    if (!LayoutWaehlen())
        return;
    Platine->hide();
    ErzeugePlatine();
    LayoutLaden(GewaehltesLayout);
    Platine->ZoomAll();
    Platine->geaendert = true;
    TabSetMouseUp();
}

void TForm1::Platineduplizieren1Click()
{
    TPlatine* quelle = Platine;
    TCopyStream kopie;
    {
        TWriter writer(kopie);
        // The board is written in full into a memory stream, which is rewound and read back into a
        // separate board.
        quelle->WriteToStream(writer, false);
    }
    // Read aside first: a copy that cannot be read adds no board.
    const std::unique_ptr<TPlatine> gelesen(NeuesBrett());
    {
        const TLadefenster laden;
        kopie.SetPosition(0);
        TReader reader(kopie);
        gelesen->ReadFromStream(reader, true);
    }
    // The copy is read without error by this point, so only now is the new board made and its
    // content swapped in. The unique_ptr deletes the swapped-out content when the method ends.
    quelle->hide();
    ErzeugePlatine();
    gelesen->BeschreibungW = Platine->BeschreibungW;
    Platine->InhaltTauschen(*gelesen);
    Platine->NachDemUebernehmen();
    Platine->TextVariablenFuellen();
    Platine->geaendert = true;
    // German gets a prefix and English a suffix. Any other language keeps the generated "[n]"
    // name.
    if (LanguageIndex == 0)
        Platine->SetzeBordName(QStringLiteral("Kopie von ") + quelle->BeschreibungW);
    else if (LanguageIndex == 1)
        Platine->SetzeBordName(quelle->BeschreibungW + QStringLiteral(" (Copy)"));
    SetzeTabText(Platine);
    PlatineChange(Platine);
    Platine->AllesMarkieren(false);
    Platine->ZoomAll();
    Platine->Neuzeichnen();
    TabSetMouseUp();
}

void TForm1::Platinelschen1Click()
{
    // The last board stays: the command is off then, and a call from
    // elsewhere must not leave the window without a board.
    if (PlatinenListe.size() < 2)
        return;
    // The tool windows are hidden while the question is open and shown again afterwards, whatever
    // the answer.
    ShowTools(false);
    const QString q = QStringLiteral("\"");
    const bool deutsch = LanguageIndex == 0;
    const QString text = deutsch ? QStringLiteral("Möchten Sie die Platine ") + q + Platine->BeschreibungW + q
                                       + QStringLiteral(" endgültig aus dem Projekt entfernen?")
                                 : QStringLiteral("Delete board ") + q + Platine->BeschreibungW + q + QStringLiteral(" from project?");
    const QString titel = deutsch ? QStringLiteral("Platine löschen") : QStringLiteral("Delete board");
    if (seams().MessageBox(text, titel, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // The shown board's own entry goes, wherever its tab stands.
        const auto it = std::find(PlatinenListe.begin(), PlatinenListe.end(), Platine);
        // The tab is removed at the same index as the list entry.
        const int i = int(it - PlatinenListe.begin());
        TPlatine* weg = Platine;
        PlatinenListe.erase(it);
        // Platine is cleared before the board is deleted. Signals stay blocked, so nothing uses it
        // before TabSetChange picks the new current board.
        Platine = nullptr;
        {
            const QSignalBlocker still(Tabset);
            Tabset->removeTab(i);
            // The tab before the deleted one is selected, or the first when the first went.
            // Deleting index 2 selects 1, and deleting index 0 selects the new index 0.
            Tabset->setCurrentIndex(i <= 0 ? 0 : i - 1);
        }
        delete weg;
        TabSetChange();
        // The project counts as changed through the board that is now current.
        Platine->geaendert = true;
    }
    ShowTools(true);
}

void TForm1::Platineumbenennen1Click()
{
    // Switches to the standard tool before the dialog opens.
    StandardBtnClick(StandardBtn);
    if (!Default_Dlg)
        return;
    QString name = Platine->BeschreibungW;
    Default_Dlg->PropScrollBox->ClearProps();
    Default_Dlg->setWindowTitle(OhneKuerzel(Platineumbenennen1->text()));
    // The field edits name in place. The board changes only after OK.
    QLineEdit* feld = Default_Dlg->PropScrollBox->AddEditProp(Translate(QStringLiteral("Name")), &name, 180, 0)->Edit;
    // The field shows the whole name, up to half the screen's width.
    const int noetig = feld->fontMetrics().horizontalAdvance(name + QStringLiteral("MM"));
    const int hoechstens = WorkAreaAt(feld->mapToGlobal(QPoint())).width() / 2;
    // For example, a needed width of 300 with at most 960 makes the field 300 wide; a field
    // already wider keeps its width.
    feld->resize(std::max(feld->width(), std::min(noetig, hoechstens)), feld->height());
    if (Default_Dlg->ShowModal() != 1)
        return;
    // Backup runs before the rename.
    Platine->Backup();
    Platine->SetzeBordName(name);
    Platine->geaendert = true;
    setzeAnmerkungenTitel(Platine);
    SetzeTabText(Platine);
    Platine->ZoomAll();
    Platine->Neuzeichnen();
}

void TForm1::Dateihinzufgen1Click()
{
    const QStringList gewaehlt = OpenDialog1Execute();
    // The preview is hidden whether or not a file was chosen.
    if (BoardVorschau)
        BoardVorschau->hide();
    if (gewaehlt.isEmpty())
        return;
    Platine->hide();
    // DateiLaden may change the open file's name. The remembered value is written back, so the
    // project keeps its own name.
    QString& offen = OffenerName();
    const QString gemerkt = offen;
    ErzeugePlatine();
    // The new board is the last entry, so the file loads into it.
    DateiLaden(gewaehlt.first(), PlatinenListe.size() - 1);
    offen = gemerkt;
    Platine->geaendert = true;
    setzeTitelzeile();
    TabSetMouseUp();
    TabSetChange();
}

void TForm1::ListeUmstellen(int von, int nach)
{
    // Takes the entry out, then inserts it at nach counted in the shortened list, as
    // QTabBar::moveTab does. A B C D with von 0 and nach 2 gives B C A D. Both indexes must be in
    // range.
    TPlatine* board = PlatinenListe[size_t(von)];
    PlatinenListe.erase(PlatinenListe.begin() + von);
    PlatinenListe.insert(PlatinenListe.begin() + nach, board);
}

void TForm1::PlatineUmstellen(int von, int nach)
{
    ListeUmstellen(von, nach);
    // With signals blocked, moving and reselecting the tab does not run TabSetChange. The tab of
    // the shown board is selected again at its new index.
    const QSignalBlocker still(Tabset);
    Tabset->moveTab(von, nach);
    const auto aktuell = std::find(PlatinenListe.begin(), PlatinenListe.end(), Platine);
    Tabset->setCurrentIndex(int(aktuell - PlatinenListe.begin()));
}

void TForm1::VerschiebePlatine(int von, int nach)
{
    PlatineUmstellen(von, nach);
    Platine->geaendert = true;
}

void TForm1::nachvornesortieren1Click()
{
    const int i = TabIndex();
    // The first board is not moved.
    if (i > 0)
        VerschiebePlatine(i, 0);
}

void TForm1::nachhintensortiren1Click()
{
    const int i = TabIndex();
    const int n = int(PlatinenListe.size());
    // The last board is not moved.
    if (i + 1 < n)
        VerschiebePlatine(i, n - 1);
}

void TForm1::Platineeinsnachvorne1Click()
{
    const int i = TabIndex();
    if (i > 0)
        VerschiebePlatine(i, i - 1);
}

void TForm1::Platineeinsnachhinten1Click()
{
    const int i = TabIndex();
    if (i < int(PlatinenListe.size()) - 1)
        VerschiebePlatine(i, i + 1);
}

void TForm1::Reihenfolgendern1Click()
{
    // With fewer than two boards there is nothing to order.
    if (PlatinenListe.size() < 2)
        return;
    QStringList namen;
    for (const TPlatine* board : PlatinenListe)
        namen << board->BeschreibungW;
    ShowTools(false);
    TReihenfolgeDlg dialog(namen, this);
    const bool ok = dialog.exec() == QDialog::Accepted;
    ShowTools(true);
    if (!ok)
        return;
    std::vector<TPlatine*> neu;
    // Reihenfolge() gives the old indexes in the new order.
    for (int i : dialog.Reihenfolge())
        neu.push_back(PlatinenListe[size_t(i)]);
    // An unchanged order leaves the project unmarked.
    if (neu == PlatinenListe)
        return;
    // Each step moves the board that belongs at k to k and leaves places before k alone. For A B C
    // becoming C A B: C moves from 2 to 0, then A and B are already in place.
    for (int k = 0; k < int(neu.size()); ++k) {
        const auto jetzt = std::find(PlatinenListe.begin(), PlatinenListe.end(), neu[size_t(k)]);
        PlatineUmstellen(int(jetzt - PlatinenListe.begin()), k);
    }
    Platine->geaendert = true;
}

// The tab bar has already moved the tab, so only the list follows. Out-of-range indexes change
// nothing.
void TForm1::TabSetTabMoved(int von, int nach)
{
    if (von < 0 || nach < 0 || von >= int(PlatinenListe.size()) || nach >= int(PlatinenListe.size()))
        return;
    ListeUmstellen(von, nach);
    Platine->geaendert = true;
}
