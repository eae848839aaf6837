// The tool windows of the main window: made at the first showing from the
// small tool bars and panels, placed from the settings, hidden while a
// dialog is open, offered again through the view menu when closed.
#include "app/Main.h"

#include "app/DLG_Toolfenster.h"
#include "board/DLG_Board_Vorschau.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "platform/IniFile.h"
#include "platform/Types.h"

#include <QtCore/QEvent>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <algorithm>

namespace {

// Slot, the control it holds, its caption (German, English) and its item
// under the tools menu, whose captions are the command table's.
struct TWerkzeugfenster {
    int Slot;
    TElement<QWidget> Control;
    const char* De;
    const char* En;
    TElement<QAction> Eintrag;
};
const TWerkzeugfenster Werkzeugfenster[] = {
    {1, Elem::ToolBar_Anordnen, "Anordnen", "Arrange", Elem::Anordnen2},
    {2, Elem::Toolbar_Ansicht, "Ansicht", "View", Elem::Ansicht2},
    {4, Elem::ToolBar_ausrichten, "Ausrichten", "Adjust", Elem::Ausrichten1},
    {5, Elem::Toolbar_Bearbeiten, "Bearbeiten", "Edit", Elem::Bearbeiten2},
    {6, Elem::BreitePanel, "Breite", "Width", Elem::Breite1},
    {7, Elem::FarbPanel, "Farben", "Colour", Elem::Farben1},
    {8, Elem::FuellenPanel, "Füllen", "Fill", Elem::Fllen1},
    {9, Elem::ZoomPanel, "Zoom", "Zoom", Elem::Zoom1},
    {10, Elem::ToolBar_Datei, "Datei", "File", Elem::Datei2},
    {11, Elem::Kontur_Panel, "Kontur", "Contour", Elem::Kontur1},
    {12, Elem::ToolBar_Fraesen, "Fräsen", "Mill", Elem::Frsen1},
};

QString Text(const char* de, const char* en)
{
    return QString::fromUtf8(LanguageIndex == 1 ? en : de);
}

// Takes a control out of the control bar that holds it. The bar keeps the
// action that carried it; the control is released to be placed elsewhere.
void AusLeisteNehmen(QWidget* control, std::initializer_list<QToolBar*> bars)
{
    for (QToolBar* bar : bars)
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == control)
                bar->removeAction(a);
}

}  // namespace

void TForm1::VerbindeToolfenster()
{
    QAction* werkzeuge = Element(Elem::Werkzeugeanzeigen1);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("WerkzeugeMenu"));
    werkzeuge->setMenu(menu);
    for (const TWerkzeugfenster& w : Werkzeugfenster) {
        QAction* item = Eintrag(menu, w.Eintrag);
        item->setProperty("Tag", w.Slot);
        item->setVisible(false);
    }
    connect(menu, &QMenu::aboutToShow, this, [this] { Werkzeugeanzeigen1Click(); });
    BeiGroesse(ToolPanel, [this] { ToolPanelResize(); });
}

TToolform* TForm1::ToolfensterErzeugen(QWidget* control, const QString& caption)
{
    auto* fenster = new TToolform(this);
    fenster->setObjectName(QStringLiteral("Toolform_") + control->objectName());
    fenster->setWindowTitle(caption);
    if (!BisteHauptProgramm())
        fenster->setFeatures(fenster->features() & ~QDockWidget::DockWidgetClosable);
    fenster->Handle1 = Top_ControlBar;
    fenster->Handle2 = Bottom_ControlBar;
    const int breite = Scaled(control->width() + 2);
    fenster->Heimat = qobject_cast<QToolBar*>(control->parentWidget());
    AusLeisteNehmen(control, {Top_ControlBar, Bottom_ControlBar});
    fenster->setWidget(control);
    control->show();
    fenster->resize(breite, Scaled(63));
    return fenster;
}

void TForm1::ToolfensterAnlegen()
{
    if (Toolfenster[1] || LanguageIndex > 1)
        return;
    for (const TWerkzeugfenster& w : Werkzeugfenster) {
        QWidget* control = Element(w.Control);
        TToolform* fenster = ToolfensterErzeugen(control, Text(w.De, w.En));
        Toolfenster[size_t(w.Slot)] = fenster;
        const TBefehl& b = Befehl(w.Eintrag);
        Element(w.Eintrag)->setText(Text(b.De, b.En));
        connect(fenster, &QDockWidget::dockLocationChanged, this, [this, fenster] {
            if (QToolBar* bar = fenster->DockParent())
                ControlBarDockDrop(bar);
        });
    }
    // The bars' content now lives in the tool windows docked where they were.
    for (QToolBar* bar : {Top_ControlBar, Bottom_ControlBar})
        bar->hide();
}

void TForm1::ToolfensterLaden()
{
    // Each window docked here would arrange its bar anew with all docked
    // before it; the bars are arranged once when all are in place.
    const QScopedValueRollback<bool> ordnen(fToolfensterOrdnen, true);
    for (TToolform* fenster : Toolfenster)
        if (fenster) {
            fenster->Load(*PWrightIniFile);
            fenster->OnClose = [this](TToolform* s) { ToolfensterClose(s); };
        }
}

void TForm1::ToolfensterAnordnen()
{
    Werkzeugeanzeigen1Click();
    ArrangeControlbar(Top_ControlBar);
    ArrangeControlbar(Bottom_ControlBar);
}

void TForm1::ToolfensterSpeichern()
{
    for (const TToolform* fenster : Toolfenster)
        if (fenster)
            fenster->Save(*PWrightIniFile);
}

void TForm1::ShowTools(bool zeigen)
{
    // Hiding leaves the menu items alone: a hidden item marks a window that
    // was up before.
    for (const TWerkzeugfenster& w : Werkzeugfenster) {
        TToolform* fenster = Toolfenster[size_t(w.Slot)];
        if (!fenster)
            continue;
        if (!zeigen && fenster->isFloating())
            fenster->hide();
        else if (zeigen && !Element(w.Eintrag)->isVisible())
            fenster->show();
    }
}

void TForm1::Werkzeugeanzeigen1Click()
{
    for (const TWerkzeugfenster& w : Werkzeugfenster)
        if (const TToolform* fenster = Toolfenster[size_t(w.Slot)])
            Element(w.Eintrag)->setVisible(fenster->isHidden());
}

void TForm1::ToolFensterClick(QAction* Sender)
{
    const int slot = Sender->property("Tag").toInt();
    if (slot < 1 || slot >= int(Toolfenster.size()) || !Toolfenster[size_t(slot)])
        return;
    TToolform* fenster = Toolfenster[size_t(slot)];
    fenster->setVisible(fenster->isHidden());
    Werkzeugeanzeigen1Click();
}

void TForm1::ToolfensterClose(TToolform* Sender)
{
    Sender->hide();
    Werkzeugeanzeigen1Click();
}

void TForm1::ArrangeControlbar(QToolBar* bar)
{
    if (fToolfensterOrdnen)
        return;
    const QScopedValueRollback<bool> ordnen(fToolfensterOrdnen, true);
    std::vector<TToolform*> angedockt;
    for (TToolform* fenster : Toolfenster)
        if (fenster && fenster->DockParent() == bar)
            angedockt.push_back(fenster);
    std::stable_sort(angedockt.begin(), angedockt.end(),
                     [](const TToolform* a, const TToolform* b) { return a->Left() < b->Left(); });
    for (TToolform* fenster : angedockt) {
        fenster->Andocken(bar);
        fenster->AdjustWidth();
        fenster->AdjustHeight();
    }
}

void TForm1::ControlBarDockDrop(QToolBar* bar) { ArrangeControlbar(bar); }

void TForm1::aDialogShow(QObject* Sender)
{
    ShowTools(false);
    if (Default_Dlg && Sender == Default_Dlg)
        Default_Dlg->FormShow(Sender);
}

void TForm1::aDialogClose(QObject*)
{
    ShowTools(true);
    if (BoardVorschau)
        BoardVorschau->close();
}

void TForm1::aFormClose(QObject* Sender)
{
    aDialogClose(Sender);
    if (Default_Dlg)
        Default_Dlg->FormClose(Sender);
}

void TForm1::ToolPanelResize()
{
    std::vector<QToolButton*> sichtbar;
    for (QToolButton* knopf : ToolButtons)
        if (!knopf->isHidden())
            sichtbar.push_back(knopf);
    if (sichtbar.empty())
        return;
    const int h = std::min(Round(ToolPanel->height() / (sichtbar.size() + 0.5)), Scaled(32));
    for (QToolButton* knopf : sichtbar)
        knopf->setFixedHeight(h);
}
