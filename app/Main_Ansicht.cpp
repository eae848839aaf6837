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

// A button or menu item of the view switches and its click.
struct TSchalter {
    const char* Name;
    void (TForm1::*Klick)();
};
const TSchalter Knoepfe[] = {
    {"LoetBtn", &TForm1::LoetBtnClick},         {"DurchsichtBtn", &TForm1::DurchsichtBtnClick},
    {"RoentgenBtn", &TForm1::RoentgenBtnClick}, {"BitmapBtn", &TForm1::BitmapBtnClick},
    {"ShowPotentialBtn", &TForm1::ShowPotentialBtnClick}, {"UmrissBtn", &TForm1::UmrissBtnClick},
};
const TSchalter Eintraege[] = {
    {"Loetseite", &TForm1::LoetseiteClick},        {"Durchsicht1", &TForm1::Durchsicht1Click},
    {"Roentgen", &TForm1::RoentgenClick},          {"N3DRendering1", &TForm1::N3DRendering1Click},
    {"Potentiale1", &TForm1::Potentiale1Click},    {"Umriss", &TForm1::UmrissClick},
    {"Fontsgltten1", &TForm1::Fontsgltten1Click},  {"Alleanzeigen1", &TForm1::Alleanzeigen1Click},
};

// The items of the colour-scheme menu by the scheme they load.
struct TSchemaEintrag {
    const char* Name;
    const char* Caption;
};
const TSchemaEintrag Schemata[] = {
    {"Standard1", "&Standard"}, {"Rot1", "&Rot"}, {"Grn1", "&Grün"}, {"Blau1", "&Blau"},
};

// The switches that move under "Optionen..." of the view menu.
const char* const Optionen[] = {"Loetseite", "Durchsicht1", "Roentgen", "N3DRendering1", "Potentiale1", "Umriss"};

// A mouse button released over a widget, reported with its button.
class TLoslassen : public QObject {
public:
    TLoslassen(QWidget* w, std::function<void(Qt::MouseButton)> f) : QObject(w), Tat(std::move(f))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            Tat(static_cast<QMouseEvent*>(e)->button());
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

QToolButton* TForm1::AnsichtKnopf(const char* name) const
{
    return qobject_cast<QToolButton*>(Controls.value(QLatin1String(name)));
}

QAction* TForm1::AnsichtEintrag(const char* name) const
{
    return qobject_cast<QAction*>(Controls.value(QLatin1String(name)));
}

void TForm1::VerbindeAnsicht()
{
    QMenu* optionen = new QMenu(QStringLiteral("Optionen..."), Ansicht1);
    optionen->setObjectName(QStringLiteral("Optionen2"));
    Controls.insert(optionen->objectName(), optionen);
    Ansicht1->insertMenu(Ansicht1->actions().value(0), optionen);
    for (const char* name : Optionen) {
        QAction* item = AnsichtEintrag(name);
        Ansicht1->removeAction(item);
        optionen->addAction(item);
    }
    for (const TSchalter& s : Knoepfe) {
        QToolButton* knopf = AnsichtKnopf(s.Name);
        knopf->setCheckable(true);
        knopf->setEnabled(true);
        connect(knopf, &QToolButton::clicked, this, [this, s] { (this->*s.Klick)(); });
    }
    auto* schema = new QMenu(this);
    schema->setObjectName(QStringLiteral("SchemaMenu"));
    AnsichtEintrag("Schema1")->setMenu(schema);
    AnsichtEintrag("Schema1")->setEnabled(true);
    for (int tag = 0; tag < int(std::size(Schemata)); ++tag) {
        const TSchemaEintrag& s = Schemata[tag];
        Eintrag(schema, s.Name, QString::fromUtf8(s.Caption))->setProperty("Tag", tag);
        connect(AnsichtEintrag(s.Name), &QAction::triggered, this, [this, tag] { SelectSchema(tag); });
    }
    Ansicht1->insertAction(AnsichtEintrag("Werkzeugeanzeigen1"), Eintrag(Ansicht1, "Alleanzeigen1", QStringLiteral("&Alle anzeigen")));
    for (const TSchalter& s : Eintraege) {
        QAction* item = AnsichtEintrag(s.Name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, s] { (this->*s.Klick)(); });
    }
    connect(Ansicht1, &QMenu::aboutToShow, this, [this] { Ansicht1Click(); });
    ColorGrid->OnMouseUp = [this](Qt::MouseButton b) { ColorGridMouseUp(b); };
    PenShape->setProperty("Tag", 1);
    BrushShape->setProperty("Tag", 2);
    for (QFrame* shape : {PenShape, BrushShape})
        new TLoslassen(shape, [this, shape](Qt::MouseButton) { BrushShapeMouseUp(shape); });
    QToolButton* frei = AnsichtKnopf("FreiBtn");
    frei->setEnabled(true);
    new THalten(frei, [this] { FreiBtnMouseDown(); }, [this] { FreiBtnMouseUp(); });
    VerbindeLineale();
    VerbindeToolfenster();
}

// ---- View switches -----------------------------------------------------------------

// What every switch of the view does first: the board's mapping, no handles,
// no selection except the continuity test's highlight.
void TForm1::AnsichtVorbereiten(bool griffeWeg)
{
    Platine->setzeMasstab(Platine->Canvas());
    if (griffeWeg)
        Platine->KillSizer();
    if (Platine->EditMode() != emTesten)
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
    const TPoint mitte{PlatineScrollbox->width() / 2 + b.ooffset.X, PlatineScrollbox->height() / 2 + b.ooffset.Y};
    const TPoint p1 = b.PlatinenPos(mitte);
    AnsichtZeigen(AnsichtKnopf("LoetBtn"), AnsichtEintrag("Loetseite"), aFlag);
    b.Ansicht->pa_LoetSeite = aFlag;
    b.AktBauteil = nullptr;
    const TPoint p2 = b.PlatinenPos(mitte);
    const TPoint d{p2.X - p1.X, p2.Y - p1.Y};
    b.setzeMasstab(b.Canvas());
    const GdiMapping& m = b.Canvas()->Mapping;
    const int h = m.LPtoDP(b.RasterOffset).Y - m.LPtoDP(TPoint{0, 0}).Y;
    const int dy = b.PixelPos(d).Y;
    if (b.Ansicht->pa_LoetSeite)
        b.ooffset.Y += b.height() - dy - h;
    else
        b.ooffset.Y -= dy;
    PlatineChange(Platine);
    LinealeZeichnen();
    b.SetzeBauteilLoetstellenDM(nullptr, false);
    b.update();
    StatusAnzeigen();
}

void TForm1::AnsichtBMP(bool aFlag)
{
    if (!Platine)
        return;
    AnsichtVorbereiten(true);
    AnsichtZeigen(AnsichtKnopf("BitmapBtn"), AnsichtEintrag("N3DRendering1"), aFlag);
    Platine->Ansicht->pa_3d = aFlag;
    Platine->AktBauteil = nullptr;
    Platine->update();
    PlatineChange(Platine);
    if (LibSeite)
        LibSeite->update();
}

void TForm1::AnsichtPotentiale(bool Value)
{
    if (!Platine)
        return;
    DoMenues();
    AnsichtKnopf("ShowPotentialBtn")->setChecked(Value);
    Platine->Ansicht->pa_Potentiale = Value;
    Platine->SetzePotentiale();
    Platine->update();
    AnsichtEintrag("Potentiale1")->setChecked(Value);
    PlatineChange(Platine);
}

void TForm1::AnsichtRoentgen(bool Value)
{
    if (!Platine)
        return;
    AnsichtVorbereiten(false);
    AnsichtZeigen(AnsichtKnopf("RoentgenBtn"), AnsichtEintrag("Roentgen"), Value);
    Platine->Ansicht->pa_Durchscheinen = Value;
    Platine->AktBauteil = nullptr;
    Platine->update();
    PlatineChange(Platine);
    StatusAnzeigen();
}

void TForm1::LoetBtnClick() { AnsichtLoetseite(AnsichtKnopf("LoetBtn")->isChecked()); }
void TForm1::RoentgenBtnClick() { AnsichtRoentgen(AnsichtKnopf("RoentgenBtn")->isChecked()); }
void TForm1::BitmapBtnClick() { AnsichtBMP(AnsichtKnopf("BitmapBtn")->isChecked()); }
void TForm1::ShowPotentialBtnClick() { AnsichtPotentiale(AnsichtKnopf("ShowPotentialBtn")->isChecked()); }
void TForm1::N3DRendering1Click() { AnsichtBMP(!(CurrentView ? CurrentView : Platine->Ansicht)->pa_3d); }

// The menu item flips its button, then the button's click applies it.
void TForm1::UmschaltenUeber(const char* knopfName, void (TForm1::*klick)())
{
    QToolButton* knopf = AnsichtKnopf(knopfName);
    knopf->setChecked(!knopf->isChecked());
    (this->*klick)();
}

void TForm1::LoetseiteClick() { UmschaltenUeber("LoetBtn", &TForm1::LoetBtnClick); }
void TForm1::Durchsicht1Click() { UmschaltenUeber("DurchsichtBtn", &TForm1::DurchsichtBtnClick); }
void TForm1::RoentgenClick() { UmschaltenUeber("RoentgenBtn", &TForm1::RoentgenBtnClick); }
void TForm1::Potentiale1Click() { UmschaltenUeber("ShowPotentialBtn", &TForm1::ShowPotentialBtnClick); }
void TForm1::UmrissClick() { UmschaltenUeber("UmrissBtn", &TForm1::UmrissBtnClick); }

void TForm1::DurchsichtBtnClick()
{
    if (!Platine)
        return;
    const bool an = AnsichtKnopf("DurchsichtBtn")->isChecked();
    Platine->AllesMarkieren(false);
    Platine->Ansicht->pa_Durchsicht = an;
    Platine->SetzeBauteilLoetstellenDM(nullptr, false);
    Platine->update();
    AnsichtEintrag("Durchsicht1")->setChecked(an);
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
    if (Kontrast_Dlg) {
        Kontrast_Dlg->Platine = Platine;
        Kontrast_Dlg->setPosition();
    }
    PlatineChange(Platine);
    Platine->update();
}

void TForm1::FreiBtnMouseDown()
{
    if (!Platine)
        return;
    StandardBtnClick(StandardBtn);
    DoMenues();
    Platine->FreieBereiche();
}

void TForm1::FreiBtnMouseUp()
{
    if (!Platine)
        return;
    Platine->LoescheFreieBereiche();
    Platine->repaint();
    Platine->SetzePotentiale();
    Platine->AllesMarkieren(false);
    Platine->UpdateSizer();
}

void TForm1::Fontsgltten1Click()
{
    SmoothFonts = !SmoothFonts;
    if (Platine) {
        std::vector<TBauteil*> texte;
        Platine->GetBtListe(texte, btText);
        Platine->Invalidate(texte);
    }
    AnsichtEintrag("Fontsgltten1")->setChecked(SmoothFonts);
}

void TForm1::SelectSchema(int Tag)
{
    LoadColorScheme(Tag);
    PlatineScrollbox->update();
    if (Platine)
        Platine->update();
}

// ---- Colours ---------------------------------------------------------------------

void TForm1::ColorGridMouseUp(Qt::MouseButton Button)
{
    if (!Platine)
        return;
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
    TColor farbe = Sender == PenShape ? Platine->AktStiftFarbe : Platine->AktBrushFarbe;
    if (ExecuteColorDialog(farbe))
        FarbeSetzen(Sender, farbe);
}

// ---- The view menu ---------------------------------------------------------------

void TForm1::Ansicht1Click()
{
    const QSignalBlocker still(Lineale);
    Lineale->setChecked(HScale->isVisibleTo(this));
    bool versteckt = false;
    for (size_t i = 1; i < Toolfenster.size(); ++i)
        if (Toolfenster[i] && Toolfenster[i]->isHidden())
            versteckt = true;
    AnsichtEintrag("Werkzeugeanzeigen1")->setEnabled(versteckt);
}

void TForm1::Alleanzeigen1Click()
{
    for (size_t i = 1; i < Toolfenster.size(); ++i)
        if (Toolfenster[i])
            Toolfenster[i]->show();
    Werkzeugeanzeigen1Click();
}

void TForm1::RoentgenBtnMouseUp()
{
    if (!Kontrast_Dlg)
        return;
    Kontrast_Dlg->Platine = Platine;
    Kontrast_Dlg->show();
    Kontrast_Dlg->setPosition();
}
