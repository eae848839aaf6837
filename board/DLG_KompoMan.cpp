/*
 * Builds one generated component from a table of parameters and shows it live on a small preview
 * board. FormCreate puts a single TBt at the middle of that board. Showing the dialog fills
 * ParamGrid from the component's ParamList, with row i + 1 holding parameter i and ParamIndex
 * naming the row being edited. Typed edits return through ZeileUebernehmen, which stores the
 * value, lets checkParam correct it and rebuilds the preview in VorschauBtnClick; Booleans and
 * choices are switched by Schalten instead. fFuellt marks grid filling, during which nothing is
 * taken back from the grid.
 */
#include "board/DLG_KompoMan.h"

#include "board/PlatineScrollbox.h"
#include "board/platine.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "objects/Ansicht.h"
#include "objects/AutoBauteil.h"
#include "objects/Farbcode.h"
#include "objects/Rundteil.h"
#include "platform/Seams.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int HilfeKontext = 19200;
// This is the width and height of the preview board and its layout layer; the component sits at
// its middle.
constexpr int32_t VorschauGroesse = 30000;
// Values sit in this column; column 0 holds names and row 0 the titles.
constexpr int Wertspalte = 1;
// The grid's colour as designed (0x00BBGGRR).
constexpr TColor GridFarbe = 13565950;

// What a switching key or click does to a Boolean or a choice.
enum TSchritt { Wechseln, Zurueck, Vor };

const char* const StilDe[] = {"Kontur: regelmäßiges Vieleck", "Kontur: Rechteck", "Kontur: Kreis/Ellipse"};
const char* const StilUk[] = {"Contour: Regular polygon", "Contour: Rectangle", "Contour: Circle / Ellipse"};
const char Buchstaben[] = "HILMTU";
const char* const SchlussDe[] = {"Kontur: Elko\"", "Kontur: Widerstand", "Bauteil: Widerstand, liegend",
                                 "Bauteil: Elko, koaxial", "Bauteil: Kondensator", "Bauteil: Diode, liegend"};
const char* const SchlussUk[] = {"Contour: Electrolytic capacitor", "Contour: Resistor", "Component: Resistor",
                                 "Component: Electrolytic capacitor", "Component: Capacitor", "Component: Diode"};

// The style box's items in style order, in the form's language.
QStringList StilNamen()
{
    // Gives 15 items: three contours, six lettered contours and six others. The combo's index is
    // cast straight to TBtStyle, so this order must match it. Every language but English gets the
    // German texts.
    const bool uk = LanguageIndex == 1;
    QStringList namen;
    for (int i = 0; i < 3; ++i)
        namen << QString::fromUtf8(uk ? StilUk[i] : StilDe[i]);
    const QString kontur = uk ? QStringLiteral("Contour: ") : QStringLiteral("Kontur: ");
    for (const char* b = Buchstaben; *b; ++b)
        namen << kontur + QStringLiteral("\" ") + QLatin1Char(*b) + QStringLiteral(" \"");
    for (int i = 0; i < 6; ++i)
        namen << QString::fromUtf8(uk ? SchlussUk[i] : SchlussDe[i]);
    return namen;
}

QPushButton* Knopf(QWidget* parent, const char* name, const QRect& ort)
{
    auto* k = new QPushButton(parent);
    k->setObjectName(QLatin1String(name));
    k->setGeometry(ort);
    return k;
}

} // namespace

TKompoManDlg::TKompoManDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KompoManDlg"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    QFont schrift(QStringLiteral("Segoe UI"));
    schrift.setPixelSize(12);
    setFont(schrift);
    resize(547, 336);

    VorschauPanel = new QWidget(this);
    VorschauPanel->setObjectName(QStringLiteral("VorschauPanel"));
    VorschauPanel->setGeometry(8, 8, 255, 290);
    VorschauScrollbox = new TPlatineScrollbox(VorschauPanel);
    VorschauScrollbox->setObjectName(QStringLiteral("VorschauScrollbox"));
    VorschauScrollbox->setFrameShape(QFrame::NoFrame);
    auto* fuellen = new QVBoxLayout(VorschauPanel);
    fuellen->setContentsMargins(0, 0, 0, 0);
    fuellen->addWidget(VorschauScrollbox);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(270, 7, 268, 41);
    StyleCombo = new QComboBox(GroupBox1);
    StyleCombo->setObjectName(QStringLiteral("StyleCombo"));
    StyleCombo->setGeometry(10, 15, 247, 22);
    StyleCombo->setMaxVisibleItems(20);

    ParamGrid = new QTableWidget(this);
    ParamGrid->setObjectName(QStringLiteral("ParamGrid"));
    ParamGrid->setGeometry(270, 65, 269, 235);
    ParamGrid->setColumnCount(2);
    ParamGrid->horizontalHeader()->hide();
    // The values fill what the names leave: nothing to scroll sideways.
    ParamGrid->horizontalHeader()->setStretchLastSection(true);
    ParamGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ParamGrid->verticalHeader()->hide();
    ParamGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ParamGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                               | QAbstractItemView::EditKeyPressed);
    QPalette farben = ParamGrid->palette();
    farben.setColor(QPalette::Base, ToQColor(GridFarbe));
    ParamGrid->setPalette(farben);
    ParamGrid->installEventFilter(this);

    HelpBtn = new QToolButton(this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setText(QStringLiteral("?"));
    HelpBtn->setGeometry(270, 306, 23, 23);
    OKBtn = Knopf(this, "OKBtn", {358, 306, 84, 23});
    OKBtn->setDefault(true);
    CancelBtn = Knopf(this, "CancelBtn", {454, 306, 84, 23});

    connect(StyleCombo, &QComboBox::activated, this, [this] { StyleComboChange(); });
    // A cell outside the values is redirected to the value cell of its row, and row 0 goes to row
    // 1. The redirect fires this signal again with a value cell, which then reaches
    // ParamGridSelectCell. Clicking the name in row 3 thus selects (3, 1).
    connect(ParamGrid, &QTableWidget::currentCellChanged, this, [this](int zeile, int spalte) {
        // Names and titles are fixed cells: the value cell of the row is meant.
        if (zeile >= 0 && (spalte != Wertspalte || zeile < 1))
            ParamGrid->setCurrentCell(std::max(zeile, 1), Wertspalte);
        else if (zeile >= 1)
            ParamGridSelectCell(zeile);
    });
    connect(ParamGrid, &QTableWidget::cellDoubleClicked, this, [this] { ParamGridDblClick(); });
    // Enter, Tab and leaving the editor hand its text over; Esc takes it back.
    connect(ParamGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint != QAbstractItemDelegate::RevertModelCache)
                    ZeileUebernehmen();
            });
    connect(HelpBtn, &QToolButton::clicked, this, [this] { HelpBtnClick(); });
    // OK takes the row and rebuilds the preview before accept. Accept and reject both end in done,
    // which takes the row once more.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TKompoManDlg::~TKompoManDlg()
{
    // Hiding the window closes an open editor: nothing is taken any more.
    ParamGrid->itemDelegate()->disconnect(this);
    // The global is cleared only while it still points at this dialog.
    if (KompoManDlg == this)
        KompoManDlg = nullptr;
}

void TKompoManDlg::SetzeTexte()
{
    setWindowTitle(SprachText(QStringLiteral("Objekt-Assistent"), QStringLiteral("Object assistant"),
                              QStringLiteral("Objekt-Assistent")));
    GroupBox1->setTitle(SprachText(QStringLiteral("Objekt"), QStringLiteral("Style"), QStringLiteral("Objekt")));
    OKBtn->setText(QStringLiteral("&OK"));
    CancelBtn->setText(SprachText(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Abbrechen")));
    // French keeps the design texts; Boolean rows would be blank there, so
    // they take the English words.
    sJa = SprachText(QStringLiteral("Ja"), QStringLiteral("Yes"));
    sNein = SprachText(QStringLiteral("Nein"), QStringLiteral("No"));
    // The items are rebuilt in the current language; FormShow sets the selection again.
    StyleCombo->clear();
    StyleCombo->addItems(StilNamen());
}

void TKompoManDlg::FormCreate()
{
    SetzeTexte();
    Vorschau = new TPlatine;
    VorschauScrollbox->Aufnehmen(Vorschau);
    Vorschau->SetEditMode(emZoom);
    Vorschau->Breite = Vorschau->aBoard->Breite = VorschauGroesse;
    Vorschau->Hoehe = Vorschau->aBoard->Hoehe = VorschauGroesse;
    // Each change of the preview brings the scroll box's offset back in line with the board.
    Vorschau->OnChange = [this](TPlatine*) { VorschauChange(); };
    if (RegistrierterZeiger)
        Vorschau->setCursor(RegistrierterZeiger(1));

    // AutoBauteil keeps a raw pointer; from the push below, the board's BauteilListe owns the
    // component.
    auto bt = std::make_unique<TBt>();
    AutoBauteil = bt.get();
    bt->setBMusage(&Vorschau->BitmapUsage);
    bt->setBtStyle(bsWiderstandLiegend);
    bt->Vorschau = Vorschau;
    // The mapping is set before PixelPos, so the middle is converted at the preview's own scale
    // and then snapped to the grid by mmgerastert.
    Vorschau->setzeMasstab(Vorschau->Canvas());
    const TPoint mitte{VorschauGroesse / 2, VorschauGroesse / 2};
    bt->MP = Vorschau->mmgerastert(Vorschau->PixelPos(mitte), true, 254);
    bt->SetParent(Vorschau);
    bt->OnWertKorrigiert = [this](TBt*) { WertKorrigiert(); };
    Vorschau->BauteilListe.push_back(std::move(bt));

    // Row height 20 and name column 170 are given before scaling.
    int hoehe = 20, breite = 170;
    ScaleInPlace(hoehe);
    ScaleInPlace(breite);
    ParamGrid->verticalHeader()->setDefaultSectionSize(hoehe);
    ParamGrid->horizontalHeader()->setDefaultSectionSize(breite);
}

void TKompoManDlg::showEvent(QShowEvent* event)
{
    CentreInWorkArea(*this);
    QDialog::showEvent(event);
    FormShow();
}

void TKompoManDlg::FormShow()
{
    ParamGridFuellen();
    // Row 1 is the first parameter. With no parameters the grid keeps only its title row and
    // ParamIndex stays as it was.
    if (ParamGrid->rowCount() > 1) {
        // Moving the current cell runs ParamGridSelectCell for the row being left, before
        // ParamIndex is set to 0 below.
        ParamGrid->setCurrentCell(1, Wertspalte);
        ParamIndex = 0;
    }
    StyleCombo->setCurrentIndex(AutoBauteil->Style());
    VorschauBtnClick();
}

void TKompoManDlg::VorschauBtnClick()
{
    // The component is rebuilt from its parameters first, then its labels, its side and the
    // preview.
    AutoBauteil->Erzeugen();
    // The new labels show the component's values.
    Vorschau->TexteFuellen(*AutoBauteil);
    // The side comes from the target view when one is set, else from the current view; with
    // neither, it is not the solder side.
    const TAnsicht* sicht = Zielansicht ? Zielansicht : CurrentView;
    const bool loetSeite = sicht && sicht->SichtIstAufLoetseite();
    AutoBauteil->setLoetSeite(loetSeite);
    // The preview looks from that side too, so it shows what will be placed.
    Vorschau->Ansicht->pa_LoetSeite = loetSeite;
    Vorschau->Ansicht->pa_Durchsicht = false;
    Vorschau->ZoomObjects(false);
    Vorschau->Paint();
    Vorschau->Neuzeichnen();
    Vorschau->ZoomObjects(false);
    Vorschau->AllesMarkieren(false);
}

void TKompoManDlg::VorschauChange() { VorschauScrollbox->OffsetAbgleichen(Vorschau); }

void TKompoManDlg::StyleComboChange()
{
    // Moving to row 1 first hands over any pending row while ParamIndex still refers to the old
    // style's list. A negative index means no item and changes nothing else.
    ParamGrid->setCurrentCell(1, Wertspalte);
    const int stil = StyleCombo->currentIndex();
    if (stil < 0)
        return;
    // The grid is refilled for the new style's parameters, and editing restarts at the first one.
    AutoBauteil->setBtStyle(TBtStyle(stil));
    ParamGridFuellen();
    ParamIndex = 0;
    VorschauBtnClick();
}

void TKompoManDlg::OKBtnClick()
{
    ZeileUebernehmen();
    VorschauBtnClick();
}

bool TKompoManDlg::FormCloseQuery()
{
    // An editor still open hands its text over first.
    const QModelIndex zelle = ParamGrid->currentIndex();
    // The editor's text is committed into the item, so ZeileUebernehmen reads what was typed
    // rather than what the cell held before.
    if (QWidget* editor = zelle.isValid() ? ParamGrid->indexWidget(zelle) : nullptr)
        ParamGrid->itemDelegate()->setModelData(editor, ParamGrid->model(), zelle);
    ZeileUebernehmen();
    // Never refuses to close.
    return true;
}

// OK, Cancel and closing the window all pass through here, so the current row is taken on each of
// them.
void TKompoManDlg::done(int r)
{
    if (FormCloseQuery())
        QDialog::done(r);
}

void TKompoManDlg::HelpBtnClick() { ShowHelpTopic(HilfeKontext); }

void TKompoManDlg::keyReleaseEvent(QKeyEvent* event)
{
    // F1 opens the help on release.
    if (event->key() == Qt::Key_F1) {
        HelpBtnClick();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// ---- The grid ------------------------------------------------------------------------------

void TKompoManDlg::ParamGridFuellen()
{
    // The previous guard value is restored at the end, so a fill nested inside another keeps the
    // guard up until the outer one finishes.
    const bool warFuellend = std::exchange(fFuellt, true);
    // Creates the item on first use and resets its text, flags and background on each fill; titles
    // and names get the button colour.
    auto zelle = [this](int zeile, int spalte, const QString& text, bool editierbar) {
        QTableWidgetItem* item = ParamGrid->item(zeile, spalte);
        if (!item) {
            item = new QTableWidgetItem;
            ParamGrid->setItem(zeile, spalte, item);
        }
        item->setText(text);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editierbar)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        const bool fest = zeile == 0 || spalte == 0;
        item->setBackground(fest ? palette().brush(QPalette::Button) : QBrush());
    };
    auto& parameter = AutoBauteil->ParamList;
    // One title row plus one row per parameter; rows beyond that from a longer list are dropped.
    ParamGrid->setRowCount(int(parameter.size()) + 1);
    zelle(0, 0, QStringLiteral("Parameter"), false);
    zelle(0, 1, SprachText(QStringLiteral("Wert"), QStringLiteral("Value")), false);
    for (size_t i = 0; i < parameter.size(); ++i) {
        TBtParam& p = *parameter[i];
        const int zeile = int(i) + 1;
        // A unit is shown in brackets, so a name R with unit Ohm reads R [Ohm].
        zelle(zeile, 0, p.Einheit.isEmpty() ? p.Name : p.Name + QStringLiteral(" [") + p.Einheit + QLatin1Char(']'),
              false);
        QString wert;
        switch (p.Typ) {
        case ptBool: wert = p.Bool ? sJa : sNein; break;
        case ptInt: wert = QString::number(p.Int); break;
        case ptVal: wert = FloatToStrGeneral(p.Val, 15); break;
        case ptStr: wert = p.Str; break;
        // A choice shows the option at its index, or empty text when the index is out of range.
        case ptSel: wert = p.Options.value(p.Int); break;
        case ptOhm:
            // Resistances go through text and back, so value and text agree with what the grid
            // shows.
            p.Str = OhmToStr(p.Val);
            p.Val = StrToOhm(p.Str);
            wert = p.Str;
            break;
        }
        // Booleans and choices are never typed in; Schalten switches them.
        zelle(zeile, 1, wert, p.Typ != ptBool && p.Typ != ptSel);
    }
    SpaltenAnpassen();
    fFuellt = warFuellend;
}

// Both columns in view, the names from their first letter: the names as
// wide as they need, up to three fifths of the grid.
void TKompoManDlg::SpaltenAnpassen()
{
    // A viewport 250 wide caps the name column at 150; shorter names get their content width plus
    // 8 scaled pixels.
    ParamGrid->resizeColumnToContents(0);
    const int frei = ParamGrid->viewport()->width();
    ParamGrid->setColumnWidth(0, std::min(ParamGrid->columnWidth(0) + Scaled(8), frei * 3 / 5));
}

// The grid, the preview and the buttons follow the window's size.
void TKompoManDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    // The offsets keep the designed margins. At the designed 547 x 336 the grid is 269 x 235 and
    // OK sits at (358, 306), as in the constructor.
    VorschauPanel->setGeometry(8, 8, 255, std::max(0, h - 46));
    GroupBox1->setGeometry(270, 7, std::max(0, w - 279), 41);
    StyleCombo->setGeometry(10, 15, std::max(0, GroupBox1->width() - 21), 22);
    ParamGrid->setGeometry(270, 65, std::max(0, w - 278), std::max(0, h - 101));
    HelpBtn->move(270, h - 30);
    OKBtn->move(w - 189, h - 30);
    CancelBtn->move(w - 93, h - 30);
    SpaltenAnpassen();
}

void TKompoManDlg::ParamGridSelectCell(int ARow)
{
    // Ignored while filling, since cell moves then are the grid's own. Otherwise the row being
    // left is taken under the old ParamIndex before the index moves to the new row.
    if (fFuellt)
        return;
    ZeileUebernehmen();
    ParamIndex = ARow - 1;
}

void TKompoManDlg::KorrekturMelden()
{
    // In French the English words stand, as for every text not given there.
    const bool de = LanguageIndex == 0;
    seams().MessageBox(de ? QStringLiteral("Der eingegebene Wert überschreitet die zulässigen Grenzen und wird korrigiert!")
                          : QStringLiteral("Value exceeds range and will be corrected!"),
                       de ? QStringLiteral("Hinweis") : QStringLiteral("Information"), MB_OK | MB_ICONWARNING);
    // The refill shows the corrected value.
    ParamGridFuellen();
}

void TKompoManDlg::ZeileUebernehmen()
{
    // Nothing happens while filling or without a valid parameter row.
    if (fFuellt || ParamIndex < 0 || ParamIndex >= int(AutoBauteil->ParamList.size()))
        return;
    const QTableWidgetItem* item = ParamGrid->item(ParamIndex + 1, Wertspalte);
    const QString text = item ? item->text() : QString();
    TBtParam& p = *AutoBauteil->ParamList[ParamIndex];
    const bool zahl = p.Typ == ptInt || p.Typ == ptVal || p.Typ == ptOhm;
    // A number without any digit is refused, and the refill puts the stored value back in the
    // cell.
    if (zahl && !HatZiffer(text)) {
        ParamGridFuellen();
        return;
    }
    switch (p.Typ) {
    case ptInt: {
        // Parsed leniently and rounded, so 12.6 becomes 13. An unchanged value returns without a
        // check or a rebuild.
        const int32_t wert = Round(StrToFloatLenient(text));
        if (wert == p.Int)
            return;
        p.Int = wert;
        break;
    }
    case ptVal: {
        const Extended wert = StrToFloatLenient(text);
        if (wert == p.Val)
            return;
        p.Val = wert;
        break;
    }
    // Text is taken as typed and only the preview is rebuilt; checkParam is not asked.
    case ptStr:
        p.Str = text;
        VorschauBtnClick();
        return;
    case ptOhm:
        // A resistance is stored in normalised form, written back to Str and always checked.
        p.Val = StrToOhm(text);
        p.Str = OhmToStr(p.Val);
        break;
    // These types are switched by Schalten, never typed.
    case ptBool:
    case ptSel:
        return;
    }
    // A corrected value is reported and shown before the preview is rebuilt.
    if (!p.checkParam())
        KorrekturMelden();
    VorschauBtnClick();
}

bool TKompoManDlg::Schalten(int schritt)
{
    if (ParamIndex < 0 || ParamIndex >= int(AutoBauteil->ParamList.size()))
        return false;
    TBtParam& p = *AutoBauteil->ParamList[ParamIndex];
    if (p.Typ == ptBool) {
        // Wechseln flips the value; Vor sets true and Zurueck false, matching the J/Y and N keys.
        p.Bool = schritt == Wechseln ? !p.Bool : schritt == Vor;
    } else if (p.Typ == ptSel) {
        const int n = int(p.Options.size());
        if (n == 0)
            return false;
        // Steps with wrap-around: three options at index 0 stepped back give ((0 - 1) % 3 + 3) % 3
        // = 2.
        p.Int = ((p.Int + (schritt == Zurueck ? -1 : 1)) % n + n) % n;
    } else {
        // Other types leave the key to the grid.
        return false;
    }
    ParamGridFuellen();
    VorschauBtnClick();
    return true;
}

void TKompoManDlg::ParamGridDblClick() { Schalten(Wechseln); }

bool TKompoManDlg::ParamGridKeyDown(int Key)
{
    // True means the key is used up. False lets the grid handle it, so its own handling still
    // applies on rows that cannot be switched.
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ZeileUebernehmen();
        return true;
    case Qt::Key_Space: return Schalten(Wechseln);
    case Qt::Key_Left:
    case Qt::Key_N: return Schalten(Zurueck);
    case Qt::Key_Right:
    case Qt::Key_J:
    case Qt::Key_Y: return Schalten(Vor);
    default: return false;
    }
}

bool TKompoManDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid are looked at; a key that ParamGridKeyDown uses goes no
    // further.
    if (watched == ParamGrid && event->type() == QEvent::KeyPress
        && ParamGridKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TKompoManDlg::WertKorrigiert()
{
    // Only the lying resistor with a colour code as its fifth group writes back; row 5 is the
    // value cell of parameter index 4.
    if (AutoBauteil->Style() != bsWiderstandLiegend || AutoBauteil->GruppenListe.size() < 5)
        return;
    const auto* farbcode = dynamic_cast<const TFarbcode*>(AutoBauteil->GruppenListe[4].get());
    QTableWidgetItem* item = ParamGrid->item(5, Wertspalte);
    if (!farbcode || !item)
        return;
    // Written with the fill guard up, so nothing running meanwhile takes the cell back as an edit.
    const bool warFuellend = std::exchange(fFuellt, true);
    item->setText(OhmToStr(farbcode->Wert()));
    fFuellt = warFuellend;
}
