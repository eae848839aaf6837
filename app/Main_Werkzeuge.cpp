// The tools of the main window: the tool buttons that pick an edit mode
// with its presets and pointer, the zoom buttons, the length unit, the pen
// width, the keys the window sees before its controls, and the mouse wheel.
#include "app/Main.h"
#include "app/Werkzeugknoepfe.h"

#include "board/PlatineScrollbox.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Auge.h"
#include "objects/Bauteil.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/ColorGrd.h"
#include "platform/Seams.h"

#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <functional>

namespace {

// The zoom buttons and zoom menu items by the zoom they pick.
template <class T>
struct TZoomEintrag {
    // The command-table element to tag.
    TElement<T> Name;
    // For zoom entries, the zoom ZoomToolClick picks. For unit entries, a TLaengenmass value.
    int Tag;
};
// The buttons and the menu items share tags: 1 whole board, 2 objects, 3 marked objects, 4 and 5
// zoom in and out around the middle, 6 real size.
const TZoomEintrag<QObject> ZoomEintraege[] = {
    {Elem::ZoomPlatineBtn, 1}, {Elem::ZoomAllBtn, 2},   {Elem::ZoomMarkedBtn, 3}, {Elem::SpeedButton1, 4},
    {Elem::SpeedButton2, 5},   {Elem::ZoomRealBtn, 6},  {Elem::Zoomalles1, 1},    {Elem::ZoomObjekte1, 2},
    {Elem::Zoom2, 4},          {Elem::Zoom3, 5},        {Elem::ZoomrealeGrsse, 6},
};

// The unit menu items by the unit they pick.
const TZoomEintrag<QAction> EinheitEintraege[] = {
    {Elem::Einheitmm1, lmMM}, {Elem::Einheitinch1, lmInch}, {Elem::miLocheinheiten, lmGrid}};

// The pen width of each item of the pen-width box, 0.01 mm.
constexpr int Stiftbreiten[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200};

// -1 hides the pointer and -14 gives the split pointer. Positive numbers come from
// Bildschirmzeiger, and 0 and other negatives give the arrow.
QCursor Zeiger(int nr)
{
    if (nr == -1)
        return QCursor(Qt::BlankCursor);
    if (nr == -14)
        return QCursor(Qt::SplitHCursor);
    return nr > 0 ? Bildschirmzeiger(nr) : QCursor(Qt::ArrowCursor);
}

// Whether a control takes keys as text: then the keys stay its own.
bool Texteingabe(const QWidget* w)
{
    // A null widget takes no text. A combo box takes text only when editable.
    if (!w)
        return false;
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The window sees every key before its controls and every wheel turn over
// it; a key travelling up to the parents is seen only once. Every press of
// the program is seen once too, as its window receives it.
class TVorschau : public QObject {
public:
    // The filter sits on the whole application and stays as long as the window. The window owns it
    // as parent, and its destructor removes the filter.
    TVorschau(QWidget& fenster, std::function<void(QKeyEvent&)> taste, std::function<void(QWheelEvent&)> rad,
              std::function<void(QMouseEvent&)> druck)
        : QObject(&fenster), Fenster(fenster), Taste(std::move(taste)), Rad(std::move(rad)), Druck(std::move(druck))
    {
        qApp->installEventFilter(this);
    }
    ~TVorschau() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type art = event->type();
        // A press or double click on any window object goes to Druck and is then passed on, so it
        // still acts as usual.
        if ((art == QEvent::MouseButtonPress || art == QEvent::MouseButtonDblClick) && watched->isWindowType()) {
            Druck(static_cast<QMouseEvent&>(*event));
            return false;
        }
        if (art != QEvent::KeyPress && art != QEvent::KeyRelease && art != QEvent::Wheel)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys and wheel turns in other windows are left alone.
        if (!w || w->window() != &Fenster)
            return false;
        if (art == QEvent::KeyRelease)
            return false;
        // A wheel turn is consumed, so the control under the pointer does not scroll it too.
        if (art == QEvent::Wheel) {
            Rad(static_cast<QWheelEvent&>(*event));
            return true;
        }
        // On its way up to the parents an event is seen again by the
        // ancestors of where it was seen first.
        const bool weitergereicht = event == Gesehen && Empfaenger && w != Empfaenger && w->isAncestorOf(Empfaenger);
        Gesehen = event;
        Empfaenger = w;
        if (!weitergereicht)
            Taste(static_cast<QKeyEvent&>(*event));
        // Keys go on to their controls after Taste.
        return false;
    }

private:
    QWidget& Fenster;
    std::function<void(QKeyEvent&)> Taste;
    std::function<void(QWheelEvent&)> Rad;
    std::function<void(QMouseEvent&)> Druck;
    const QEvent* Gesehen = nullptr;
    // Becomes null when the widget is deleted, so no old widget is compared.
    QPointer<QWidget> Empfaenger;
};

// In the order of the tool column; the layout editor adds its own last.
constexpr TWerkzeugKnopf Knoepfe[] = {
    {.Name = "StandardBtn", .Tag = 1, .Modus = emStandard, .Glied = &TForm1::StandardBtn,
     .Waehlen = &TForm1::StandardWaehlen,
     .Hinweis = {"Markieren,Bearbeiten,Verschieben, Ändern", "Select, edit, move, change"}},
    {.Name = "ZoomBtn", .Tag = 2, .Modus = emZoom, .Glied = &TForm1::ZoomBtn,
     .Hinweis = {"Zoom (Lupe)", "Zoom (magnifier)"}},
    {.Name = "DrahtBtn", .Tag = 3, .Modus = emDraht, .Glied = &TForm1::DrahtBtn, .Merken = true,
     .Hinweis = {"Drähte ziehen (Brücke mit beiden Enden eingelötet)", "Draw wires (bridge soldered at both ends)"}},
    {.Name = "AnschlussBtn", .Tag = 4, .Modus = emAnschluss, .Glied = &TForm1::AnschlussBtn, .Merken = true,
     .Hinweis = {"Bauteilanschlußdraht definieren (erstes Ende eingelötet)",
                 "Define a component lead (first end soldered)"}},
    {.Name = "TrennBtn", .Tag = 5, .Modus = emTrennen, .Glied = &TForm1::TrennBtn, .Abwaehlen = true,
     .Hinweis = {"Leiterbahn auftrennen", "Cut a track"}},
    {.Name = "TextBtn", .Tag = 6, .Modus = emText, .Glied = &TForm1::TextBtn,
     .Hinweis = {"Schaltung beschriften", "Label the circuit"}},
    {.Name = "LinieBtn", .Tag = 7, .Modus = emLine, .Glied = &TForm1::LinieBtn,
     .Hinweis = {"Linien zeichnen", "Draw lines"}},
    {.Name = "RectBtn", .Tag = 8, .Modus = emRechteck, .Glied = &TForm1::RectBtn,
     .Hinweis = {"Rechteck zeichnen", "Draw rectangle"}},
    {.Name = "KreisBtn", .Tag = 9, .Modus = emKreis, .Glied = &TForm1::KreisBtn,
     .Hinweis = {"Kreis zeichnen", "Draw circle"}},
    {.Name = "PolygonBtn", .Tag = 10, .Modus = emPolygon, .Glied = &TForm1::PolygonBtn,
     .Hinweis = {"Geschlossenes Polygon zeichnen", "Draw closed polygon"}},
    {.Name = "TestBtn", .Tag = 12, .Modus = emTesten, .Glied = &TForm1::TestBtn, .Abwaehlen = true,
     .Hinweis = {"Elektrische Verbindung prüfen (Durchgangstester)", "Check electrical connection (continuity tester)"}},
    {.Name = "PinBtn", .Tag = 11, .Modus = emPin, .Glied = &TForm1::PinBtn,
     .Hinweis = {"Anschluß-Pins setzen (z.B. IC-Pin)", "Set pins (e.g. IC pin)"}},
    {.Name = "LoetstelleBtn", .Tag = 19, .Modus = emVerloetung,
     .Hinweis = {"Lötstelle  hinzufügen", "Add soldering point"}},
    {.Name = "BohrBtn", .Tag = 13, .Modus = emBohren, .Hinweis = {"Bohren", "Drill"}},
    {.Name = "PotentialBtn", .Tag = 18, .Modus = emPotential, .Hinweis = {"Potenzial hinzufügen", "Add potential"}},
    {.Name = "UrsprungBtn", .Tag = 17, .Modus = emUrsprung, .Waehlen = &TForm1::Ursprungsetzen1Click,
     .EigenerZeiger = true, .Hinweis = {"Ursprung setzen", "Set origin"}},
    // French keeps the German hints of the layout editor's own tools.
    {.Name = "BohrAugeBtn", .Tag = 16, .Modus = emBohrAuge, .NurLayout = true, .Waehlen = &TForm1::BohrAugeWaehlen,
     .Hinweis = {"Rundes Lötauge mit Bohrung zeichnen", "Add pad with drilling"}},
    {.Name = "AugeBtn", .Tag = 14, .Modus = emAuge, .NurLayout = true, .Waehlen = &TForm1::AugeWaehlen,
     .Hinweis = {"Rundes Lötauge zeichnen", "Add pad"}},
    {.Name = "LbBtn", .Tag = 15, .Modus = emLeiterbahn, .NurLayout = true, .Waehlen = &TForm1::LeiterbahnWaehlen,
     .Hinweis = {"Leiterbahn zeichnen", "Add track"}},
};

// True only for a non-null, non-empty string.
constexpr bool Beschrieben(const char* text) { return text && *text; }

constexpr bool JederKnopfMitHinweis()
{
    for (const TWerkzeugKnopf& k : Knoepfe)
        if (!Beschrieben(k.Hinweis.De) || !Beschrieben(k.Hinweis.En))
            return false;
    return true;
}
// A table entry without both hints fails to compile.
static_assert(JederKnopfMitHinweis(), "every tool button has its hint in German and English");

}  // namespace

std::span<const TWerkzeugKnopf> WerkzeugKnoepfe() { return Knoepfe; }

// The first entry with the tag, or null when none has it.
const TWerkzeugKnopf* WerkzeugKnopfMitTag(int tag)
{
    const auto* k = std::find_if(std::begin(Knoepfe), std::end(Knoepfe), [tag](const auto& w) { return w.Tag == tag; });
    return k == std::end(Knoepfe) ? nullptr : k;
}

// The caller must pass a mode that some entry has.
const TWerkzeugKnopf& WerkzeugKnopfFuer(TEditMode modus)
{
    return *std::find_if(std::begin(Knoepfe), std::end(Knoepfe), [modus](const auto& w) { return w.Modus == modus; });
}

void TForm1::VerbindeWerkzeuge()
{
    VerbindeMenustatus();
    // Foreground index 0 and background index 15 are the grid's start colours. The grid goes first
    // in the colour panel's layout and is found by name through Controls.
    ColorGrid = new TColorGrid(FarbPanel);
    ColorGrid->SetForegroundIndex(0);
    ColorGrid->SetBackgroundIndex(15);
    static_cast<QBoxLayout*>(FarbPanel->layout())->insertWidget(0, ColorGrid);
    Controls.insert(QStringLiteral("ColorGrid"), ColorGrid);

    // Tool buttons with a positive Tag are enabled.
    for (QToolButton* knopf : ToolButtons)
        if (knopf->property("Tag").toInt() > 0)
            knopf->setEnabled(true);
    for (const auto& z : ZoomEintraege) {
        QObject* o = Element(z.Name);
        o->setProperty("Tag", z.Tag);
        // The items are the command table's; the buttons have no item of their own.
        if (auto* knopf = qobject_cast<QToolButton*>(o)) {
            knopf->setEnabled(true);
            connect(knopf, &QToolButton::clicked, this, [this, o] { ZoomToolClick(o); });
        }
    }
    for (const auto& e : EinheitEintraege)
        Element(e.Name)->setProperty("Tag", e.Tag);
    connect(EinheitBtn, &QToolButton::clicked, this, [this] { EinheitBtnClick(); });
    connect(StiftbreiteCombo, &QComboBox::activated, this, [this] { StiftbreiteComboChange(); });
    PlatineScrollbox->OnKeyDown = [this](QObject*, int&, Qt::KeyboardModifiers) { PlatineScrollboxKeyDown(); };
    // The window owns the filter. A wheel turn passes its vertical delta, or the horizontal one
    // when the vertical is zero.
    new TVorschau(
        *this, [this](QKeyEvent& e) { FormKeyDown(e.key(), e.modifiers()); },
        [this](QWheelEvent& e) {
            const QPoint d = e.angleDelta();
            FormMouseWheel(e.modifiers(), d.y() != 0 ? d.y() : d.x(), e.globalPosition().toPoint());
        },
        [this](QMouseEvent& e) { DruckNebenBrett(e.globalPosition().toPoint()); });
}

// ---- Tool selection ---------------------------------------------------------------

void TForm1::StandardBtnClick(QToolButton* Sender)
{
    // The mode set below presses its own button again through the board's
    // mode event; this call finishes the selection alone.
    if (!Platine || !Sender || fWerkzeugWechsel)
        return;
    // The flag is set for this call and reset when it returns by any path.
    const QScopedValueRollback<bool> wechsel(fWerkzeugWechsel, true);
    TPlatine& b = *Platine;
    b.AutoCount = 1;
    // Leaving a continuity tool clears its test voltage.
    if (Werkzeug(b.EditMode()).Durchgang)
        b.LoescheTestSpannung();
    const int tag = Sender->property("Tag").toInt();
    // Exclusivity is kept by hand: every other button of the same parent is unchecked.
    for (QToolButton* knopf : Sender->parentWidget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (knopf->property("Tag").toInt() != tag)
            knopf->setChecked(false);
    // AltEditMode keeps the mode in force before the switch; WerkzeugWaehlen may overwrite it for
    // tools with Merken.
    b.AltEditMode = b.EditMode();
    Sender->setChecked(true);
    const TWerkzeugKnopf* knopf = WerkzeugKnopfMitTag(tag);
    // An unknown tag, or a tool that sets its own pointer such as the origin tool, ends the
    // selection here.
    if (!knopf || !WerkzeugWaehlen(*knopf))
        return;
    const TWerkzeug& werkzeug = Werkzeug(b.EditMode());
    b.setCursor(Zeiger(werkzeug.Zeiger));
    if (werkzeug.HaeltZeiger)
        ZeigerAufBrett();
    WerkzeugVorgaben(werkzeug);
}

bool TForm1::WerkzeugWaehlen(const TWerkzeugKnopf& knopf)
{
    TPlatine& b = *Platine;
    if (knopf.Abwaehlen)
        b.AllesMarkieren(false);
    if (knopf.Waehlen) {
        (this->*knopf.Waehlen)();
    } else {
        b.SetEditMode(knopf.Modus);
        if (Werkzeug(knopf.Modus).Vorlage)
            b.NeueVorlage();
    }
    if (knopf.Merken)
        b.AltEditMode = knopf.Modus;
    // False only for tools with EigenerZeiger.
    return !knopf.EigenerZeiger;
}

void TForm1::StandardWaehlen()
{
    Platine->SetEditMode(emStandard);
    // A backup is written on a return to standard mode only when one is requested and no project
    // is loading.
    if (AutoBackupRequested && !LaedtProjekt)
        SicherungSpeichern(QStringLiteral("BAK"));
}

void TForm1::AugeWaehlen()
{
    TPlatine& b = *Platine;
    b.SetEditMode(emAuge);
    // The template made in pad mode is used as a TAuge. OK keeps its diameter for the next pads,
    // and cancel returns to standard mode.
    auto& vorlage = static_cast<TAuge&>(b.NeueVorlage());
    if (vorlage.DoEigenschaftenDlg())
        b.AktAugeDM = vorlage.DM;
    else
        b.SetEditMode(emStandard);
}

void TForm1::BohrAugeWaehlen()
{
    TPlatine& b = *Platine;
    b.SetEditMode(emBohrAuge);
    auto& vorlage = static_cast<TGruppe&>(b.NeueVorlage());
    if (vorlage.DoEigenschaftenDlg()) {
        // The group's first element is taken as the pad and the second as the drilling.
        b.AktAugeDM = static_cast<TAuge&>(*vorlage.GruppenListe[0]).DM;
        b.aktBohrDM = static_cast<TBohrung&>(*vorlage.GruppenListe[1]).DM;
    } else {
        b.SetEditMode(emStandard);
    }
}

void TForm1::LeiterbahnWaehlen()
{
    TPlatine& b = *Platine;
    const QString caption = SprachText(QStringLiteral("Leiterbahn"), QStringLiteral("Track"));
    TPropScrollbox* zeilen = NeueDlgZeilen(caption, 18000);
    Extended breite = b.AktLeiterbahnDM;
    if (zeilen)
        AddLaengenZeile(zeilen, Translate(QStringLiteral("Breite")), &breite);
    // A missing dialog and a cancel both return to standard mode.
    if (!zeilen || Default_Dlg->ShowModal() != 1) {
        b.SetEditMode(emStandard);
        return;
    }
    // The width is kept between 0.1 and 50: 0 becomes 0.1 and 80 becomes 50.
    b.AktLeiterbahnDM = std::clamp(double(breite), 0.1, 50.0);
    b.SetEditMode(emLeiterbahn);
}

void TForm1::ZeigerAufBrett()
{
    TPlatine& b = *Platine;
    // The pointer jumps only when nothing is marked and the platform can move it. It goes to the
    // middle of the board when the board is narrower than the scroll box, otherwise to the middle
    // of the scroll box.
    if (b.AnzahlMarkierte() == 0 && seams().SetCursorPos) {
        const QWidget& flaeche = b.width() < PlatineScrollbox->width() ? static_cast<QWidget&>(b) : *PlatineScrollbox;
        seams().SetCursorPos(flaeche.mapToGlobal(flaeche.rect().center()));
        // The move reaches the board before the pointer is held.
        QCoreApplication::processEvents();
    }
    b.ClipMaus();
    b.WillsteAutoScroll = true;
}

void TForm1::WerkzeugVorgaben(const TWerkzeug& werkzeug)
{
    // Only crosshair tools bring presets.
    if (!werkzeug.Fadenkreuz)
        return;
    TPlatine& b = *Platine;
    // A negative preset keeps what is set now.
    if (werkzeug.StiftFarbe >= 0) {
        b.AllesMarkieren(false);
        ColorGrid->SetForegroundIndex(werkzeug.StiftFarbe);
        b.AktStiftFarbe = ColorGrid->ForegroundColor();
        FarbeZeigen(PenShape, b.AktStiftFarbe);
    }
    if (werkzeug.StiftBreite >= 0) {
        StiftbreiteCombo->setCurrentIndex(werkzeug.StiftBreite);
        // Setting the index by code does not emit activated, so the handler is called directly.
        StiftbreiteComboChange();
    }
    if (werkzeug.Fuellfarbe >= 0) {
        ColorGrid->SetBackgroundIndex(werkzeug.Fuellfarbe);
        b.AktBrushFarbe = ColorGrid->BackgroundColor();
        FarbeZeigen(BrushShape, b.AktBrushFarbe);
    }
    b.ErzeugeFadenkreuz();
}

void TForm1::FarbeZeigen(QFrame* shape, TColor farbe)
{
    QPalette p = shape->palette();
    p.setColor(QPalette::Window, ToQColor(farbe));
    shape->setPalette(p);
}

void TForm1::Ursprungsetzen1Click()
{
    TPlatine& b = *Platine;
    // The mode first: a change of mode takes the last mode's crosshair away.
    b.SetEditMode(emUrsprung);
    b.WillsteAutoScroll = true;
    b.ErzeugeFadenkreuz();
    b.ClipMaus();
    b.setCursor(Zeiger(Werkzeug(emUrsprung).Zeiger));
}

// ---- Zoom, unit and pen width --------------------------------------------------------

void TForm1::ZoomToolClick(QObject* Sender)
{
    if (!Platine || !Sender)
        return;
    TPlatine& b = *Platine;
    switch (Sender->property("Tag").toInt()) {
    case 1: b.ZoomAll(); break;
    case 2: b.ZoomObjects(false); break;
    case 3: b.ZoomObjects(true); break;
    case 4:
    case 5: {
        // The middle of the visible area in board pixels. Tag 4 zooms in and 5 zooms out around
        // it.
        const TPoint mitte{PlatineScrollbox->width() / 2 + b.ooffset.X, PlatineScrollbox->height() / 2 + b.ooffset.Y};
        b.ZoomPlusMinus(mitte, Sender->property("Tag").toInt() == 4);
        break;
    }
    case 6: b.ZoomReal(); break;
    default: break;
    }
}

void TForm1::EinheitBtnClick()
{
    if (!Platine)
        return;
    const TLaengenmass e = Platine->GetEinheit();
    // Cycles mm, inch, grid and back to mm. Any other unit becomes mm.
    Platine->SetEinheit(e == lmMM ? lmInch : e == lmInch ? lmGrid : lmMM);
}

void TForm1::Einheitmm1Click(QObject* Sender)
{
    if (Platine && Sender)
        Platine->SetEinheit(TLaengenmass(Sender->property("Tag").toInt()));
}

void TForm1::StiftbreiteComboChange()
{
    if (!Platine)
        return;
    Platine->AktStiftBreite = GewaehlteStiftbreite();
    Platine->ParamChange(paStiftBreite);
    DoMenues();
}

int32_t TForm1::GewaehlteStiftbreite() const
{
    const int i = StiftbreiteCombo->currentIndex();
    // No selection (-1) or an index past the table gives 10.
    return i >= 0 && i < int(std::size(Stiftbreiten)) ? Stiftbreiten[i] : 10;
}

void TForm1::StiftbreiteZeigen()
{
    // A width that is not in the table leaves the box as it is.
    const auto* breite = std::find(std::begin(Stiftbreiten), std::end(Stiftbreiten), Platine->AktStiftBreite);
    if (breite != std::end(Stiftbreiten))
        StiftbreiteCombo->setCurrentIndex(int(breite - std::begin(Stiftbreiten)));
}

// ---- Keys and wheel -------------------------------------------------------------------

void TForm1::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (!Platine)
        return;
    TPlatine& b = *Platine;
    QWidget* fokus = QApplication::focusWidget();
    // Keys typed into a text box or a list box stay theirs.
    const bool eingabe = fokus && fokus->window() == this && (Texteingabe(fokus) || qobject_cast<QComboBox*>(fokus));
    const bool strg = Shift.testFlag(Qt::ControlModifier);
    switch (Key) {
    case Qt::Key_Escape: Abbrechen(); break;
    case Qt::Key_Space:
        // The turn is one step to undo, none when it is refused; what is
        // being pasted is not on the board yet.
        if (eingabe)
            break;
        if (b.EditMode() == emStandard)
            b.AlsEinSchritt(b.SelectedObjects, [&b] { b.rotieren(-90); });
        else if (b.EditMode() == emPaste)
            b.rotieren(-90);
        DoMenues();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        if (eingabe)
            break;
        // Shift is passed on to the move.
        const TScrollDirection d = Key == Qt::Key_Left ? sdLinks : Key == Qt::Key_Up ? sdOben
                                 : Key == Qt::Key_Right                              ? sdRechts
                                                                                     : sdUnten;
        b.MoveSelectedComponents(d, Shift.testFlag(Qt::ShiftModifier));
        // The move is a step to undo: Undo is offered at once.
        DoMenues();
        break;
    }
    case Qt::Key_Delete:
        if (!Texteingabe(fokus))
            b.OnDelete();
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab and Ctrl+Shift+Tab both go to the next tab and wrap around: with three tabs, 2
        // becomes 0. This does not happen while a drag, point change or selector is active.
        if (strg && !b.ZiehenFlag() && !b.ChangePoint() && !b.Selektor() && Tabset->count() > 0)
            Tabset->setCurrentIndex((Tabset->currentIndex() + 1) % Tabset->count());
        break;
    case Qt::Key_Less:
    case Qt::Key_Greater:
        // Ctrl with < or > cycles the unit as the unit button does.
        if (strg)
            EinheitBtnClick();
        break;
    default: break;
    }
    // Potentials are set on whatever board is current after the key.
    if (Platine)
        Platine->SetzePotentiale();
}

void TForm1::Abbrechen()
{
    TPlatine& b = *Platine;
    // Nothing is drawn in these modes: a right press would open the object
    // menu or zoom out.
    if (!seams().GetCursorPos || Werkzeug(b.EditMode()).Auswahl)
        return;
    // A right press and release at the pointer, in unscrolled board pixels, ends the gesture. The
    // pointer then moves by one pixel each way when the platform allows it.
    const QPoint zeiger = seams().GetCursorPos();
    const QPoint p = b.mapFromGlobal(zeiger);
    const int x = p.x() + b.ooffset.X;
    const int y = p.y() + b.ooffset.Y;
    b.MouseDown(Qt::RightButton, Qt::NoModifier, x, y);
    b.MouseUp(Qt::RightButton, Qt::NoModifier, x, y);
    if (seams().SetCursorPos)
        seams().SetCursorPos(zeiger + QPoint(1, 1));
}

// Where the pointer is not held on the board, a press beside the board
// while a gesture holds it ends that gesture as Esc does, and then does
// what it always does.
void TForm1::DruckNebenBrett(QPoint MousePos)
{
    // Only a press while the board holds the pointer, and outside the board's visible area, ends
    // the gesture.
    if (!Platine || !Platine->CursorIsClipped)
        return;
    const QPoint p = Platine->mapFromGlobal(MousePos);
    if (!PtInRect(Platine->SichtbarerBereich(), {p.x(), p.y()}))
        Abbrechen();
}

void TForm1::PlatineScrollboxKeyDown() { UpdateObjektListe(); }

void TForm1::FormMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos)
{
    // The deepest child under the pointer decides. A turn over the current board goes to its own
    // wheel handling in unscrolled pixels.
    QWidget* innen = childAt(mapFromGlobal(MousePos));
    if (!innen || !Platine)
        return;
    if (innen == Platine) {
        const QPoint p = Platine->mapFromGlobal(MousePos);
        bool handled = false;
        Platine->MouseWheel(Platine, Shift, WheelDelta, {p.x() + Platine->ooffset.X, p.y() + Platine->ooffset.Y}, handled);
        return;
    }
    // The library strip is a board of its own inside its scroll box.
    if (qobject_cast<TPlatine*>(innen) && LibScrollBox->isAncestorOf(innen)) {
        QScrollBar* bar = LibScrollBox->verticalScrollBar();
        // One notch up of 120 lowers the scroll value by 120.
        bar->setValue(bar->value() - WheelDelta);
    }
}
