// The view commands of the main window: the view switches of the current
// board, smooth fonts, the colour schemes, the colour grid and colour shapes,
// the rulers switch and the free-areas button.
#include "app/Main.h"

#include "app/DLG_Toolfenster.h"
#include "app/Dlg_Kontrast.h"

#include "board/Bibo.h"
#include "board/PlatineScrollbox.h"
#include "foundation/ColorDefs.h"
#include "objects/TextLabel.h"
#include "platform/ColorGrd.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// A button of the view switches and its click.
struct TSchalter {
    // The button looked up by Element when the switches are connected.
    TElement<QToolButton> Name;
    // The member function its clicked signal calls; it reads the button's checked state itself.
    void (TForm1::*Klick)();
};
// VerbindeAnsicht makes each of these buttons checkable and calls its paired member function on
// every click.
const TSchalter Knoepfe[] = {
    {Elem::LoetBtn, &TForm1::LoetBtnClick},         {Elem::DurchsichtBtn, &TForm1::DurchsichtBtnClick},
    {Elem::RoentgenBtn, &TForm1::RoentgenBtnClick}, {Elem::BitmapBtn, &TForm1::BitmapBtnClick},
    {Elem::ShowPotentialBtn, &TForm1::ShowPotentialBtnClick}, {Elem::UmrissBtn, &TForm1::UmrissBtnClick},
};

// The items of the colour-scheme menu, in the order of the schemes they load.
const TElement<QAction> Schemata[] = {Elem::Standard1, Elem::Rot1, Elem::Grn1, Elem::Blau1};

// The switches that move under "Optionen..." of the view menu.
const TElement<QAction> Optionen[] = {Elem::Loetseite,     Elem::Durchsicht1, Elem::Roentgen,
                                      Elem::N3DRendering1, Elem::Potentiale1, Elem::Umriss};

// A mouse button released over a widget, reported with its button.
class TLoslassen : public QObject {
public:
    TLoslassen(QWidget* w, std::function<void(Qt::MouseButton)> f) : QObject(w), Tat(std::move(f))
    {
        // The widget becomes the filter's parent, so the filter is deleted together with it.
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            Tat(static_cast<QMouseEvent*>(e)->button());
        // Returning false lets the widget still handle the release itself.
        return false;
    }

private:
    std::function<void(Qt::MouseButton)> Tat;
};

// The free-areas button shows them while the left button holds it.
class THalten : public QObject {
public:
    THalten(QWidget* w, std::function<void()> druecken, std::function<void()> loslassen)
        : QObject(w), Druecken(std::move(druecken)), Loslassen(std::move(loslassen))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const auto t = e->type();
        // Only left-button presses and releases matter; every other event, including other
        // buttons, passes on untouched.
        if ((t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease)
            || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        (t == QEvent::MouseButtonPress ? Druecken : Loslassen)();
        return false;
    }

private:
    std::function<void()> Druecken;
    std::function<void()> Loslassen;
};

}  // namespace

void TForm1::VerbindeAnsicht()
{
    // value(0) yields null on an empty menu, and insertMenu then appends, so the submenu lands
    // first or alone.
    QMenu* optionen = new QMenu(Caption(Elem::Optionen2), Ansicht1);
    optionen->setObjectName(QStringLiteral("Optionen2"));
    Controls.insert(optionen->objectName(), optionen);
    Ansicht1->insertMenu(Ansicht1->actions().value(0), optionen);
    // The same QAction objects move, so their connections and checked states go with them.
    for (TElement<QAction> e : Optionen) {
        QAction* item = Element(e);
        Ansicht1->removeAction(item);
        optionen->addAction(item);
    }
    for (const auto& s : Knoepfe) {
        QToolButton* knopf = Element(s.Name);
        knopf->setCheckable(true);
        knopf->setEnabled(true);
        // s is captured by value, so the lambda holds its own button-and-member pair after the
        // loop moves on.
        connect(knopf, &QToolButton::clicked, this, [this, s] { (this->*s.Klick)(); });
    }
    auto* schema = new QMenu(this);
    schema->setObjectName(QStringLiteral("SchemaMenu"));
    Element(Elem::Schema1)->setMenu(schema);
    Element(Elem::Schema1)->setEnabled(true);
    // Each item's Tag is its index in Schemata; for example Blau1 gets 3.
    for (int tag = 0; tag < int(std::size(Schemata)); ++tag)
        Eintrag(schema, Schemata[tag])->setProperty("Tag", tag);
    Ansicht1->insertAction(Element(Elem::Werkzeugeanzeigen1), Eintrag(Ansicht1, Elem::Alleanzeigen1));
    connect(Ansicht1, &QMenu::aboutToShow, this, [this] { Ansicht1Click(); });
    ColorGrid->OnMouseUp = [this](Qt::MouseButton b) { ColorGridMouseUp(b); };
    // Tag 1 marks the pen shape and 2 the brush shape.
    PenShape->setProperty("Tag", 1);
    BrushShape->setProperty("Tag", 2);
    for (QFrame* shape : {PenShape, BrushShape})
        new TLoslassen(shape, [this, shape](Qt::MouseButton) { BrushShapeMouseUp(shape); });
    QToolButton* frei = Element(Elem::FreiBtn);
    frei->setEnabled(true);
    // The press shows the free areas and the release removes them again.
    new THalten(frei, [this] { FreiBtnMouseDown(); }, [this] { FreiBtnMouseUp(); });
    VerbindeLineale();
    VerbindeToolfenster();
}

// ---- View switches -----------------------------------------------------------------

// What every switch of the view does first: the board's mapping, no handles,
// no selection except the continuity test's highlight.
void TForm1::AnsichtVorbereiten(bool griffeWeg)
{
    // The board's mapping is set first, so the later drawing and coordinate work uses the current
    // scale.
    Platine->setzeMasstab(Platine->Canvas());
    if (griffeWeg)
        Platine->KillSizer();
    // In the continuity-test tool the selection is kept, because it carries that test's highlight.
    if (!Werkzeug(Platine->EditMode()).Durchgang)
        Platine->AllesMarkieren(false);
    DoMenues();
}

void TForm1::AnsichtZeigen(QToolButton* knopf, QAction* eintrag, bool an)
{
    knopf->setChecked(an);
    eintrag->setChecked(an);
}

void TForm1::AnsichtLoetseite(bool aFlag)
{
    if (!Platine)
        return;
    TPlatine& b = *Platine;
    AnsichtVorbereiten(true);
    // The scrollbox centre in board pixels, shifted by the current offset; its board position is
    // sampled before and after the flip.
    const TPoint mitte{PlatineScrollbox->width() / 2 + b.ooffset.X, PlatineScrollbox->height() / 2 + b.ooffset.Y};
    const TPoint p1 = b.PlatinenPos(mitte);
    AnsichtZeigen(Element(Elem::LoetBtn), Element(Elem::Loetseite), aFlag);
    b.Ansicht->pa_LoetSeite = aFlag;
    // The active component is dropped, since its drawn position changes with the side.
    b.AktBauteil = nullptr;
    // p2 is the board position under the same screen centre after the flag changed; d is how far
    // that spot moved.
    const TPoint p2 = b.PlatinenPos(mitte);
    const TPoint d{p2.X - p1.X, p2.Y - p1.Y};
    b.setzeMasstab(b.Canvas());
    const GdiMapping& m = b.Canvas()->Mapping;
    // h is the raster offset's vertical size in device pixels under the fresh mapping.
    const int h = m.LPtoDP(b.RasterOffset).Y - m.LPtoDP(TPoint{0, 0}).Y;
    const int dy = b.PixelPos(d).Y;
    // Turning to the solder side sets the offset from the board's height less the shift and h;
    // turning back only subtracts the shift.
    if (b.Ansicht->pa_LoetSeite)
        b.ooffset.Y += b.height() - dy - h;
    else
        b.ooffset.Y -= dy;
    PlatineChange(Platine);
    LinealeZeichnen();
    b.SetzeBauteilLoetstellenDM(nullptr, false);
    b.Neuzeichnen();
    StatusAnzeigen();
}

void TForm1::AnsichtBMP(bool aFlag)
{
    if (!Platine)
        return;
    AnsichtVorbereiten(true);
    AnsichtZeigen(Element(Elem::BitmapBtn), Element(Elem::N3DRendering1), aFlag);
    Platine->Ansicht->pa_3d = aFlag;
    Platine->AktBauteil = nullptr;
    Platine->Neuzeichnen();
    PlatineChange(Platine);
    // The library page, when there is one, is redrawn as well.
    if (LibSeite)
        LibSeite->Neuzeichnen();
}

void TForm1::AnsichtPotentiale(bool Value)
{
    if (!Platine)
        return;
    // Unlike the other switches this one skips AnsichtVorbereiten, so handles and selection stay.
    DoMenues();
    Element(Elem::ShowPotentialBtn)->setChecked(Value);
    Platine->Ansicht->pa_Potentiale = Value;
    // The potentials are worked out after the flag is stored, so they follow the new setting.
    Platine->SetzePotentiale();
    Platine->Neuzeichnen();
    Element(Elem::Potentiale1)->setChecked(Value);
    PlatineChange(Platine);
}

void TForm1::AnsichtRoentgen(bool Value)
{
    if (!Platine)
        return;
    // False keeps the size handles while the see-through view changes.
    AnsichtVorbereiten(false);
    AnsichtZeigen(Element(Elem::RoentgenBtn), Element(Elem::Roentgen), Value);
    Platine->Ansicht->pa_Durchscheinen = Value;
    Platine->AktBauteil = nullptr;
    Platine->Neuzeichnen();
    PlatineChange(Platine);
    StatusAnzeigen();
}

void TForm1::LoetBtnClick() { AnsichtLoetseite(Element(Elem::LoetBtn)->isChecked()); }
void TForm1::RoentgenBtnClick() { AnsichtRoentgen(Element(Elem::RoentgenBtn)->isChecked()); }
void TForm1::BitmapBtnClick() { AnsichtBMP(Element(Elem::BitmapBtn)->isChecked()); }
void TForm1::ShowPotentialBtnClick() { AnsichtPotentiale(Element(Elem::ShowPotentialBtn)->isChecked()); }
// The flip reads CurrentView when set, else the board's view; AnsichtBMP then sets the button and
// the menu item to match.
void TForm1::N3DRendering1Click() { AnsichtBMP(!(CurrentView ? CurrentView : Platine->Ansicht)->pa_3d); }

// The menu item flips its button, then the button's click applies it.
void TForm1::UmschaltenUeber(TElement<QToolButton> e, void (TForm1::*klick)())
{
    QToolButton* knopf = Element(e);
    // The button flips first because its click method reads the new checked state.
    knopf->setChecked(!knopf->isChecked());
    (this->*klick)();
}

void TForm1::LoetseiteClick() { UmschaltenUeber(Elem::LoetBtn, &TForm1::LoetBtnClick); }
void TForm1::Durchsicht1Click() { UmschaltenUeber(Elem::DurchsichtBtn, &TForm1::DurchsichtBtnClick); }
void TForm1::RoentgenClick() { UmschaltenUeber(Elem::RoentgenBtn, &TForm1::RoentgenBtnClick); }
void TForm1::Potentiale1Click() { UmschaltenUeber(Elem::ShowPotentialBtn, &TForm1::ShowPotentialBtnClick); }
void TForm1::UmrissClick() { UmschaltenUeber(Elem::UmrissBtn, &TForm1::UmrissBtnClick); }

void TForm1::DurchsichtBtnClick()
{
    if (!Platine)
        return;
    const bool an = Element(Elem::DurchsichtBtn)->isChecked();
    // The selection is cleared before the view changes.
    Platine->AllesMarkieren(false);
    Platine->Ansicht->pa_Durchsicht = an;
    Platine->SetzeBauteilLoetstellenDM(nullptr, false);
    Platine->Neuzeichnen();
    Element(Elem::Durchsicht1)->setChecked(an);
    PlatineChange(Platine);
}

void TForm1::UmrissBtnClick()
{
    if (!Platine)
        return;
    const bool an = UmrissBtn->isChecked();
    Umriss->setChecked(an);
    Platine->Ansicht->pa_Umriss = an;
    Platine->SetUmrissModus(an);
    // An open contrast dialog is pointed at the current board and repositioned.
    if (Kontrast_Dlg) {
        Kontrast_Dlg->Platine = Platine;
        Kontrast_Dlg->setPosition();
    }
    PlatineChange(Platine);
    Platine->Neuzeichnen();
}

void TForm1::FreiBtnMouseDown()
{
    if (!Platine)
        return;
    // The standard tool is chosen before the free areas are shown.
    StandardBtnClick(StandardBtn);
    DoMenues();
    Platine->FreieBereiche();
}

void TForm1::FreiBtnMouseUp()
{
    if (!Platine)
        return;
    // Releasing removes the areas, redraws, recomputes potentials, clears the selection and
    // refreshes the handles.
    Platine->LoescheFreieBereiche();
    Platine->Neuzeichnen();
    Platine->SetzePotentiale();
    Platine->AllesMarkieren(false);
    Platine->UpdateSizer();
}

void TForm1::Fontsgltten1Click()
{
    // The setting flips even without a board; with one, only its text objects are redrawn.
    SmoothFonts = !SmoothFonts;
    if (Platine) {
        std::vector<TBauteil*> texte;
        Platine->GetBtListe(texte, btText);
        Platine->Invalidate(texte);
    }
    Element(Elem::Fontsgltten1)->setChecked(SmoothFonts);
}

void TForm1::SelectSchema(int Tag)
{
    LoadColorScheme(Tag);
    PlatineScrollbox->update();
    if (Platine)
        Platine->Neuzeichnen();
}

// ---- Colours ---------------------------------------------------------------------

void TForm1::ColorGridMouseUp(Qt::MouseButton Button)
{
    if (!Platine)
        return;
    // Left sets the pen colour from the grid's foreground, right the brush colour from its
    // background; any other button does nothing.
    if (Button == Qt::LeftButton)
        FarbeSetzen(PenShape, ColorGrid->ForegroundColor());
    else if (Button == Qt::RightButton)
        FarbeSetzen(BrushShape, ColorGrid->BackgroundColor());
}

void TForm1::FarbeSetzen(QFrame* shape, TColor farbe)
{
    const bool stift = shape == PenShape;
    (stift ? Platine->AktStiftFarbe : Platine->AktBrushFarbe) = farbe;
    Platine->ParamChange(stift ? paStiftFarbe : paBrushFarbe);
    FarbeZeigen(shape, farbe);
}

void TForm1::BrushShapeMouseUp(QFrame* Sender)
{
    if (!Platine)
        return;
    // The dialog starts from the current colour; a cancel leaves everything as it was.
    TColor farbe = Sender == PenShape ? Platine->AktStiftFarbe : Platine->AktBrushFarbe;
    if (ExecuteColorDialog(farbe))
        FarbeSetzen(Sender, farbe);
}

// ---- The view menu ---------------------------------------------------------------

void TForm1::Ansicht1Click()
{
    // Signals of the rulers item are blocked, so syncing its check mark does not act as a user
    // toggle.
    const QSignalBlocker still(Lineale);
    // isVisibleTo(this) asks about the ruler relative to the window, so it holds even while the
    // window is hidden.
    Lineale->setChecked(HScale->isVisibleTo(this));
    bool versteckt = false;
    // Index 0 is skipped and empty slots are passed over.
    for (size_t i = 1; i < Toolfenster.size(); ++i)
        if (Toolfenster[i] && Toolfenster[i]->isHidden())
            versteckt = true;
    // Showing the tools is offered only when one of them is hidden.
    Element(Elem::Werkzeugeanzeigen1)->setEnabled(versteckt);
}

void TForm1::Alleanzeigen1Click()
{
    // Every tool window from index 1 on is shown, the same range Ansicht1Click checks.
    for (size_t i = 1; i < Toolfenster.size(); ++i)
        if (Toolfenster[i])
            Toolfenster[i]->show();
    Werkzeugeanzeigen1Click();
}

void TForm1::RoentgenBtnMouseUp()
{
    if (!Kontrast_Dlg)
        return;
    // The dialog gets the current board before it is shown and placed.
    Kontrast_Dlg->Platine = Platine;
    Kontrast_Dlg->show();
    Kontrast_Dlg->setPosition();
}
