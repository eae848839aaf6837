// The board-layout editor: what it hides, shows and adds to the main
// window's design, its modal run with the accept question, and its own
// file commands and texts.
#include "app/BoardEditor.h"

#include "board/DLG_Board_Vorschau.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "objects/Filer.h"
#include "platform/Seams.h"
#include "platform/Streams.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

// What the layout editor's design leaves out of the main window's.
const TElement<QObject> Entwurfslos[] = {
    Elem::LinieBtn, Elem::KreisBtn, Elem::DrahtBtn, Elem::PinBtn, Elem::AnschlussBtn, Elem::LoetstelleBtn,
    Elem::TrennBtn, Elem::PotentialBtn, Elem::TestBtn, Elem::UmrissBtn, Elem::RoentgenBtn, Elem::BitmapBtn,
    Elem::FreiBtn, Elem::sb_print, Elem::AufanderePlatinenseitesetzen1, Elem::Objektliste1, Elem::Drehen2,
    Elem::Info1, Elem::zurBibliothekhinzufgen2,
};

// What its creation hides besides.
const TElement<QObject> Ausgeblendet[] = {
    Elem::Datei1, Elem::Bauuteil, Elem::Bibliothek1, Elem::Ansicht1, Elem::ShowPotentialBtn, Elem::PotentialBtn,
    Elem::InternetUpdate1, Elem::Hinzufgen1, Elem::Duplizieren2, Elem::Lschen3, Elem::Dateihinzufgen2,
    Elem::Reihenfolgendern1, Elem::Stcklisteerstellen1, Elem::Stckliste1, Elem::Layoutbearbeiten1,
};

// A menu, item or control shown or hidden; a button of a tool bar through
// the bar's action for it.
void Sichtbar(QObject* o, bool an)
{
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->menuAction()->setVisible(an);
    } else if (auto* item = qobject_cast<QAction*>(o)) {
        item->setVisible(an);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        if (auto* bar = qobject_cast<QToolBar*>(w->parentWidget()))
            for (QAction* a : bar->actions())
                if (bar->widgetForAction(a) == w) {
                    a->setVisible(an);
                    return;
                }
        w->setVisible(an);
    }
}

const QString LayoutFilter = QStringLiteral("Perfwright Board (*.PWB *.pwb)");
const QString LayoutFilterEnglisch = QStringLiteral("Perfwright board layouts (*.pwb *.PWB)");

}  // namespace

void KopiereLayout(TPlatine& von, TPlatine& nach)
{
    TCopyStream kopie;
    {
        TWriter writer(kopie);
        von.WriteToStream(writer, false);
    }
    kopie.SetPosition(0);
    TReader reader(kopie);
    nach.BlockUebernehmen(reader);
    nach.BeschreibungW = von.BeschreibungW;
}

void UebernimmMasse(const TPlatine& von, TPlatine& nach)
{
    nach.Breite = von.Breite;
    nach.Hoehe = von.Hoehe;
    nach.LochUrsprung = von.LochUrsprung;
    nach.MMUrsprung = von.MMUrsprung;
    nach.RasterOffset = von.RasterOffset;
    nach.Rastermass = von.Rastermass;
}

TBrdEditor::TBrdEditor(QWidget* parent) : TForm1(parent)
{
    setObjectName(QStringLiteral("BrdEditor"));
    setWindowTitle(QStringLiteral("BrdEditor"));
    if (!BrdEditor)
        BrdEditor = this;
    for (QWidget* w : {static_cast<QWidget*>(Tabset), EditPanel})
        w->hide();
    for (TElement<QObject> e : Entwurfslos)
        Sichtbar(Element(e), false);
    RectBtn->setToolTip(QStringLiteral("Rechteckige Kupferfläche"));
    PolygonBtn->setToolTip(QStringLiteral("Geschlossene Kupferfläche (Polygon)"));
    BohrAugeBtn = WerkzeugKnopf(emBohrAuge);
    AugeBtn = WerkzeugKnopf(emAuge);
    LbBtn = WerkzeugKnopf(emLeiterbahn);
    Toolbar_Ansicht->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
    OKBtn = LeistenKnopf(Toolbar_Ansicht, "OKBtn", 32);
    OKBtn->setToolTip(QStringLiteral("Layout übernehmen"));
    CancelBtn = LeistenKnopf(Toolbar_Ansicht, "CancelBtn", 33);
    CancelBtn->setToolTip(QStringLiteral("Layout verwerfen"));
    connect(OKBtn, &QToolButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QToolButton::clicked, this, [this] { CancelBtnClick(); });
    OpenDialog1Filter = LayoutFilter;
    SaveDialog1Filter = LayoutFilter;
}

TBrdEditor::~TBrdEditor()
{
    if (BrdEditor == this)
        BrdEditor = nullptr;
}

void TBrdEditor::FormCreate()
{
    TForm1::FormCreate();
    // The main window's current board stays the one shown and the one whose
    // unit sets the snap step; this window's board joins it while it edits.
    IstAktuellePlatine = [](const TPlatine& board) {
        return (Form1 && &board == Form1->Platine) || (BrdEditor && &board == BrdEditor->Platine);
    };
    if (Form1 && Form1->Platine)
        CurrentView = Form1->Platine->Ansicht;
    for (TElement<QObject> e : Ausgeblendet)
        Sichtbar(Element(e), false);
    Sichtbar(Platine2, true);
    // F1 opens this window's help when the key comes up; the help item's
    // shortcut would open it a second time.
    Element(Elem::Bedienungsanleitung1)->setShortcut(QKeySequence());
    for (QToolButton* knopf : {AugeBtn, BohrAugeBtn, LbBtn})
        knopf->setIconSize(QSize(Scaled(16), Scaled(16)));
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TBrdEditor::FormShow()
{
    TForm1::FormShow();
    // Fitted to the window it is shown in, not to the hidden one it was made in.
    if (Platine)
        Platine->ZoomAll();
    if (!CurrentView)
        return;
    for (const auto& [e, an] : {std::pair{Elem::DurchsichtBtn, CurrentView->pa_Durchsicht},
                                std::pair{Elem::LoetBtn, CurrentView->pa_LoetSeite}})
        Element(e)->setChecked(an);
}

int TBrdEditor::ShowModal()
{
    ModalResult = 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop schleife;
    fSchleife = &schleife;
    if (isVisible())
        schleife.exec(QEventLoop::DialogExec);
    fSchleife = nullptr;
    setWindowModality(Qt::NonModal);
    return ModalResult;
}

void TBrdEditor::SetModalResult(int result)
{
    ModalResult = result;
    close();
}

void TBrdEditor::closeEvent(QCloseEvent* event)
{
    TForm1::closeEvent(event);
    if (!event->isAccepted()) {
        ModalResult = 0;
        return;
    }
    if (fSchleife)
        fSchleife->quit();
}

bool TBrdEditor::FormCloseQuery()
{
    // The tool windows keep their places for the next opening, whatever
    // the question's answer.
    ToolfensterSpeichern();
    if (ModalResult == IDOK)
        return true;
    // French asks in English rather than discard the work unasked.
    const bool deutsch = LanguageIndex == 0;
    const QString text = deutsch ? QStringLiteral("Layout für Platine übernehmen?") : QStringLiteral("Accept layout for your board?");
    const QString titel = deutsch ? QStringLiteral("Layout schliessen") : QStringLiteral("Board layout");
    // After "Layout verwerfen" Enter must not take over what was rejected.
    const unsigned vorgabe = ModalResult == IDCANCEL ? unsigned(MB_DEFBUTTON2) : 0u;
    switch (seams().MessageBox(text, titel, MB_YESNOCANCEL | vorgabe)) {
    case IDYES: ModalResult = IDOK; return true;
    case IDNO: ModalResult = IDCANCEL; return true;
    default: ShowTools(true); return false;
    }
}

void TBrdEditor::FormClose() { ShowTools(false); }

void TBrdEditor::OKBtnClick() { SetModalResult(IDOK); }

void TBrdEditor::CancelBtnClick() { SetModalResult(IDCANCEL); }

void TBrdEditor::StandardBtnClick(QToolButton* Sender)
{
    TForm1::StandardBtnClick(Sender);
    if (Platine && Sender && Sender == LbBtn)
        Platine->SetEditMode(emLeiterbahn);
}

void TBrdEditor::Speichern1Click() { Speichernals1Click(); }

void TBrdEditor::DateiNeuBtnClick()
{
    if (Platine && ProjektSchliessen())
        LeeresProjektErzeugen();
}

void TBrdEditor::ffnen2Click()
{
    if (!Platine || !ProjektSchliessen())
        return;
    const QStringList gewaehlt = OpenDialog1Execute();
    if (!gewaehlt.isEmpty()) {
        const QString datei = gewaehlt.first();
        LeeresProjektErzeugen();
        DateiLaden(datei);
        if (Platine->BeschreibungW.isEmpty()) {
            const QString name = QFileInfo(datei).fileName();
            Platine->SetzeBordName(name.left(name.size() - 4));
        }
    }
    if (BoardVorschau)
        BoardVorschau->hide();
    setzeTitelzeile();
    Platine->ZoomAll();
}

void TBrdEditor::BoardEditBtnClick() {}

void TBrdEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        FormKeyUp(event->key());
    TForm1::keyReleaseEvent(event);
}

void TBrdEditor::FormKeyUp(int Key)
{
    if (Key == Qt::Key_F1)
        ShowHelpTopic(18000);
}

void TBrdEditor::setzeSprache()
{
    TForm1::setzeSprache();
    const bool englisch = LanguageIndex == 1;
    OpenDialog1Filter = SaveDialog1Filter = englisch ? LayoutFilterEnglisch : LayoutFilter;
    if (!englisch)
        return;
    OKBtn->setToolTip(QStringLiteral("Accept board layout"));
    CancelBtn->setToolTip(QStringLiteral("Reject board layout"));
}

void TBrdEditor::LayoutAufnehmen(TPlatine& board)
{
    LeeresProjektErzeugen();
    TPlatine& e = *Platine;
    KopiereLayout(*board.aBoard, e);
    UebernimmMasse(board, e);
    e.SetZoom(e.Zoom());
    // The layer is still the board's: New loses nothing the user made here.
    e.geaendert = false;
    e.ZoomAll();
}
