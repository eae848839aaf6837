// The commands that edit the current board as a whole or the style of the
// selected objects: board properties, object properties, turning the board,
// the undo depth, filling, fill bitmaps, contours and the extra-field names.
#include "app/Main.h"

#include "foundation/DLG_Extrafelder.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/IniFile.h"
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeySequence>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <array>
#include <functional>

namespace {

// Help context of the board dialog.
constexpr int32_t PlatineHilfe = 3000;

// A hint as the user reads it in a caption.
QString Hinweis(QObject* Sender)
{
    // Actions and widgets give their tooltip; any other sender gives an empty text. Shortcut
    // markers are removed.
    QString text;
    if (auto* a = qobject_cast<QAction*>(Sender))
        text = a->toolTip();
    else if (auto* w = qobject_cast<QWidget*>(Sender))
        text = w->toolTip();
    return text.remove(QLatin1Char('&'));
}

// The values of the board's extra fields, by field.
using TFeldwerte = std::vector<std::pair<TExtrafield*, QString>>;
// Field pointers identify the fields, so values can be put back onto the same fields later.
TFeldwerte Feldwerte(const TBauteil& b)
{
    TFeldwerte werte;
    for (const auto& ef : b.ExtraFields)
        werte.emplace_back(ef.get(), ef->Value);
    return werte;
}
// Fields removed in the meantime are skipped.
void FeldwerteSetzen(TBauteil& b, const TFeldwerte& werte)
{
    for (const auto& [feld, wert] : werte)
        for (const auto& ef : b.ExtraFields)
            if (ef.get() == feld)
                ef->Value = wert;
}

// What the board dialog edits, in millimetres.
struct TPlatinenWerte {
    QString Name;
    Extended Breite, Hoehe, Raster, mmRaster, inchRaster, UrsprungX, UrsprungY, VersatzX, VersatzY;
};

// The board keeps hundredths of a millimetre; the origin is shown relative to the offset, e.g.
// LochUrsprung.X 1254 with RasterOffset.X 254 shows 10.0.
TPlatinenWerte Lesen(const TPlatine& p)
{
    return {p.BeschreibungW,
            p.Breite / 100.0L,
            p.Hoehe / 100.0L,
            p.Rastermass,
            p.mmRastermass,
            p.inchRastermass,
            (p.LochUrsprung.X - p.RasterOffset.X) / 100.0L,
            (p.LochUrsprung.Y - p.RasterOffset.Y) / 100.0L,
            p.RasterOffset.X / 100.0L,
            p.RasterOffset.Y / 100.0L};
}

void PlatinenZeilen(TPropScrollbox* s, TPlatinenWerte& w, TPlatine& p)
{
    auto laenge = [s](const QString& name, Extended* wert, int einheit) {
        s->AddLaengenmassProp(name, wert, LengthUnitNames, LengthUnitFactors, einheit, 220);
    };
    const int standard = DefaultLengthUnit;
    s->AddEditPropW(Translate("Name"), &w.Name, 0, 180);
    s->AddCaptionProp(Translate("Abmessungen"));
    laenge(Translate("Breite"), &w.Breite, standard);
    laenge(Translate("Höhe"), &w.Hoehe, standard);
    s->AddCaptionProp(SprachText("Rastermaße / Lineale", "Grids / Rulers"));
    laenge(SprachText("Lochabstand \"N\"", "Hole-to-hole grid \"N\""), &w.Raster, standard);
    // The two grid rows are tied to the units named "mm" and "inch"; the other length rows use
    // DefaultLengthUnit.
    laenge(SprachText("Raster \"mm\"", "Grid \"mm\""), &w.mmRaster, int(LengthUnitNames.indexOf(QStringLiteral("mm"))));
    laenge(SprachText("Raster \"inch\"", "Grid \"inch\""), &w.inchRaster,
           int(LengthUnitNames.indexOf(QStringLiteral("inch"))));
    s->AddCaptionProp(Translate("Ursprung"));
    laenge(QStringLiteral("X"), &w.UrsprungX, standard);
    laenge(QStringLiteral("Y"), &w.UrsprungY, standard);
    s->AddCaptionProp(Translate("Versatz") + " (" + Translate("Bord") + "<->" + Translate("Kupfer") + ")");
    laenge(QStringLiteral("X"), &w.VersatzX, standard);
    laenge(QStringLiteral("Y"), &w.VersatzY, standard);
    p.ExtrafelderBauteil->AddExtraFields();
}

// Millimetres to hundredths, rounded and clamped, e.g. 0.3 mm gives 30 and with lo 50 becomes 50;
// 6 mm of offset gives 600 and is cut to 508.
int32_t Einheiten(Extended mm, int32_t lo, int32_t hi) { return std::clamp(Round(mm * 100), lo, hi); }

// The board takes what the dialog holds.
void PlatinenWerteSetzen(TPlatine& p, const TPlatinenWerte& w)
{
    p.SetPlatinenTyp(pt_UserBoard);
    p.BeschreibungW = w.Name;
    p.mmRastermass = w.mmRaster;
    p.inchRastermass = w.inchRaster;
    p.Hoehe = Einheiten(w.Hoehe, 50, MaxPlatinenMass);
    p.Breite = Einheiten(w.Breite, 50, MaxPlatinenMass);
    const TPoint altVersatz = p.RasterOffset;
    p.RasterOffset = {Einheiten(w.VersatzX, 0, 508), Einheiten(w.VersatzY, 0, 508)};
    // aBoard, when present, follows the board's offset and size.
    if (p.aBoard) {
        p.aBoard->RasterOffset = p.RasterOffset;
        p.aBoard->Breite = p.Breite;
        p.aBoard->Hoehe = p.Hoehe;
    }
    // A grid under 0.1 mm is warned about and set to 0.1; the other values are still applied.
    if (w.Raster < 0.1L) {
        seams().MessageBox(SprachText("Das Rastermass muss mindestens 0,1 mm sein.", "Grid must be 0,1 mm or greater."),
                           Translate("Raster"), MB_OK | MB_ICONWARNING);
        p.Rastermass = 0.1L;
    } else {
        p.Rastermass = w.Raster;
    }
    // The origin shown gets the new offset added back, e.g. 10 mm with offset 254 gives 1254.
    p.LochUrsprung = {Round(w.UrsprungX * 100) + p.RasterOffset.X, Round(w.UrsprungY * 100) + p.RasterOffset.Y};
    // A moved offset leaves the origin on the copper where it was.
    if (p.RasterOffset != altVersatz)
        p.LochUrsprung = {p.LochUrsprung.X + altVersatz.X - p.RasterOffset.X,
                          p.LochUrsprung.Y + altVersatz.Y - p.RasterOffset.Y};
}

// A wire's outline follows its new contour.
void UmrissNeu(TBauteil* b)
{
    // Only wires rebuild an outline; other objects are left as they are.
    if (auto* d = dynamic_cast<TDraht*>(b))
        d->ErzeugePolyPolygon();
}

// One undo step: every selected object's contour changes and its outline
// follows.
void KonturAendern(TForm1& f, const std::function<void(TBauteil*, Extended betrag)>& aendern)
{
    TPlatine& p = *f.Platine;
    // The snapshot is taken before any change, so one undo restores every selected object.
    p.BackupVon(p.SelectedObjects);
    p.setzeMasstab(p.Canvas());
    p.KillSizer();
    // The old area is invalidated before and the new one after the change, so both are redrawn.
    p.Invalidate(p.SelectedObjects);
    // L_Edit holds millimetres; "1.0" gives an amount of 100 hundredths.
    const Extended betrag = StrToFloatLenient(f.L_Edit->text()) * 100;
    for (TBauteil* b : p.SelectedObjects) {
        aendern(b, betrag);
        UmrissNeu(b);
    }
    p.Invalidate(p.SelectedObjects);
    p.UpdateSizer();
    p.setzeInfoStrings();
    f.StatusAnzeigen();
}

const QString BitmapPfadSchluessel = QStringLiteral("BitmapPath");

}  // namespace

// ---- Board properties ---------------------------------------------------------------

void TForm1::PlatineBtnClick(QAction* Sender)
{
    if (!Platine || !Default_Dlg)
        return;
    // The standard tool is chosen before the dialog opens.
    StandardBtnClick(StandardBtn);
    TPlatine& p = *Platine;
    TPropScrollbox* zeilen = NeueDlgZeilen(Hinweis(Sender), PlatineHilfe);
    TPlatinenWerte werte = Lesen(p);
    // The extra-field rows write into the fields themselves; the snapshot
    // of the old board must still see the old values.
    const TFeldwerte alteFelder = Feldwerte(*p.ExtrafelderBauteil);
    PlatinenZeilen(zeilen, werte, p);
    if (Default_Dlg->ShowModal() == 1) {
        // The new field values are put aside and the old ones restored, so Backup records the
        // board as it was; then the new values come back.
        const TFeldwerte neueFelder = Feldwerte(*p.ExtrafelderBauteil);
        FeldwerteSetzen(*p.ExtrafelderBauteil, alteFelder);
        p.Backup();
        FeldwerteSetzen(*p.ExtrafelderBauteil, neueFelder);
        PlatinenWerteSetzen(p, werte);
        p.SetzeBauteilLoetstellenDM(nullptr, true);
        p.TextVariablenFuellen();
        p.geaendert = true;
        p.SetEinheit(p.GetEinheit());
        SetzeTabText(&p);
        p.ZoomAll();
        p.Neuzeichnen();
    }
    // The object list is refreshed even after a cancel.
    UpdateObjektListe();
}

void TForm1::EigenschftenClick(QAction* Sender)
{
    if (!Platine || Platine->CursorIsClipped)
        return;
    auto* platineEintrag = Element(Elem::Eigenschaften1);
    // With objects selected, any sender except the board item opens the last marked object's
    // dialog via DblClick; DblClickFlag is then reset.
    if (Platine->ZuletztMarkiertesBauteil && !Platine->SelectedObjects.empty() && Sender != platineEintrag) {
        Platine->DblClick();
        Platine->DblClickFlag = false;
    } else {
        PlatineBtnClick(platineEintrag);
    }
    DoMenues();
}

void TForm1::N1803Click(QAction* Sender)
{
    // Tag is 0, 1 or 2, set in VerbindeEigenschaften from the order of the menu items.
    if (Platine)
        Platine->Drehen(Sender->property("Tag").toInt());
}

// ---- Undo depth -----------------------------------------------------------------------

void TForm1::UndoAnzBtnClick(QObject* Sender)
{
    if (!Default_Dlg)
        return;
    TPropScrollbox* zeilen = NeueDlgZeilen(Hinweis(Sender), 0);
    // UndoDepth is limited to 1 to 50.
    zeilen->AddSpinProp(Translate("Anzahl"), &UndoDepth, 1, 50, Scaled(60));
    QStringList erklaerung{SprachText(
        "Hier können Sie die maximale Anzahl der Rückgängig-Aktionen einstellen. Der Maximalwert liegt bei 50 "
        "Aktionen. Wenn Ihr System bei grösseren Projekten zu langsam wird, können Sie diesen Wert bis auf 1 "
        "verringern.",
        "Here you can define the maximum number of UNDO operations. The maximum is 50 operations. If your system "
        "runs very slowly while working with big layouts, you can decrease this value down to 1.",
        "Vous pourrez définir ici le nombre maximum d´opérations de retour en arrière. Le maximum d´opérations est "
        "de 50. Si votre système ralenti de façon anormal lorsque vous travaillez sur de gros tracés, vous pouvez "
        "réduire cette valeur à 1.")};
    // The explanation is read-only.
    QPlainTextEdit* memo = zeilen->AddMemoProp(QString(), &erklaerung, Scaled(240), Scaled(120))->Memo;
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setEnabled(false);
    if (Default_Dlg->ShowModal() != 1)
        return;
    // After OK every board's undo and redo lists are emptied, so a new depth also drops all
    // history.
    for (auto it = PlatinenListe.rbegin(); it != PlatinenListe.rend(); ++it) {
        TPlatine* p = *it;
        p->BackupListeLeeren(p->Undoliste, 0, int(p->Undoliste.size()) - 1);
        p->BackupListeLeeren(p->RedoListe, 0, int(p->RedoListe.size()) - 1);
    }
    DoMenues();
}

// ---- Filling and fill bitmaps ---------------------------------------------------------

void TForm1::FuellenBtnClick()
{
    if (!Platine)
        return;
    // The layout editor's copper is always filled.
    Platine->AktFuellenFlag = !BisteHauptProgramm() || Element(Elem::FuellenBtn)->isChecked();
    Platine->ParamChange(paFuellen);
}

void TForm1::BmpBtnClick()
{
    if (!Platine)
        return;
    // The last bitmap folder comes from the ini file; a folder that no longer exists falls back to
    // BitmapsFolder.
    QString ordner = PWrightIniFile->ReadString(QStringLiteral("Perfwright"), BitmapPfadSchluessel, BitmapsFolder);
    if (!QFileInfo(ordner).isDir())
        ordner = BitmapsFolder;
    FileDialogRequest frage;
    frage.InitialDir = ordner;
    frage.Filter = QStringLiteral("Bitmap (*.BMP *.JPG *.bmp *.jpg)");
    // Without the OpenFileNames seam nothing is chosen and nothing changes.
    const QStringList gewaehlt = seams().OpenFileNames ? seams().OpenFileNames(frage, false) : QStringList();
    if (gewaehlt.isEmpty())
        return;
    // Only the first chosen file is loaded; its folder is stored for the next time.
    PWrightIniFile->WriteString(QStringLiteral("Perfwright"), BitmapPfadSchluessel,
                                QFileInfo(gewaehlt.front()).absolutePath() + QLatin1Char('/'));
    PWrightIniFile->UpdateFile();
    Platine->LoadFuellBitmap(gewaehlt.front());
    DoMenues();
}

void TForm1::BMRotateBtnClick()
{
    if (!Platine)
        return;
    Platine->RotateFuellBitmap();
    DoMenues();
}

// ---- Contours -----------------------------------------------------------------------

void TForm1::sB_KonturBtnClick(QToolButton* Sender)
{
    if (!Platine)
        return;
    // Tag 0 turns smoothing off, 1 uses splines, 2 a chamfer and 3 a rounding; only 2 and 3 take
    // the amount from L_Edit.
    const int tag = Sender->property("Tag").toInt();
    KonturAendern(*this, [tag](TBauteil* b, Extended betrag) {
        b->SetGlaetten(tag != 0);
        if (tag == 1)
            b->SetGlaettenStil(glSpline);
        if (tag == 2 || tag == 3) {
            b->SetGlaettenStil(tag == 2 ? glFase : glRundung);
            b->SetGlaettenBetrag(betrag);
        }
    });
}

void TForm1::L_EditKeyDown(int Key)
{
    if (!Platine || (Key != Qt::Key_Return && Key != Qt::Key_Enter))
        return;
    // Enter changes only the amount and keeps each object's smoothing style.
    KonturAendern(*this, [](TBauteil* b, Extended betrag) { b->SetGlaettenBetrag(betrag); });
    FocusIfPossible(StiftbreiteCombo);
}

// ---- Extra-field names -------------------------------------------------------------

void TForm1::DlgExtrafelderBeforeShow(TBauteil* Bauteil)
{
    if (!DlgExtrafelder || !Bauteil)
        return;
    // A board holds the component if it is the board's extra-field holder or in its list.
    auto oben = [Bauteil](TPlatine* p) {
        return p && (p->ExtrafelderBauteil.get() == Bauteil
                     || std::any_of(p->BauteilListe.begin(), p->BauteilListe.end(),
                                    [Bauteil](const auto& b) { return b.get() == Bauteil; }));
    };
    TPlatine* behaelter = nullptr;
    // The current board also takes TempGruppe; aBoard, when it holds the component, wins over the
    // current board.
    if (oben(Platine) || (TempGruppe && TempGruppe.get() == Bauteil))
        behaelter = Platine;
    if (Platine && oben(Platine->aBoard.get()))
        behaelter = Platine->aBoard.get();
    if (!behaelter)
        return;
    DlgExtrafelder->DefaultBauteil = nullptr;
    QListWidget* liste = DlgExtrafelder->Extrafelder;
    liste->clear();
    auto aufnehmen = [liste](const QString& name) {
        // Each name appears once, whether it comes from the board or from several components.
        if (!liste->findItems(name, Qt::MatchExactly).isEmpty())
            return;
        auto* eintrag = new QListWidgetItem(name, liste);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
    };
    for (const auto& ef : behaelter->ExtrafelderBauteil->ExtraFields)
        aufnehmen(ef->Name);
    for (const auto& b : behaelter->BauteilListe)
        if (const auto felder = b->GetExtraFelderList())
            for (const TExtrafield* ef : *felder)
                aufnehmen(ef->Name);
    // Names the component has are checked as the component has them; all others stay unchecked.
    for (const auto& ef : Bauteil->ExtraFields)
        for (QListWidgetItem* eintrag : liste->findItems(ef->Name, Qt::MatchExactly))
            eintrag->setCheckState(ef->Checked ? Qt::Checked : Qt::Unchecked);
}

// ---- Wiring -------------------------------------------------------------------------

void TForm1::VerbindeEigenschaften()
{
    QAction* reiter = Eintrag(TabPopupMenu, Elem::Eigenschaften2);
    TabPopupMenu->removeAction(reiter);
    // The item moves to the top of the tab pop-up; in an empty menu value(0) is null and
    // insertAction appends.
    TabPopupMenu->insertAction(TabPopupMenu->actions().value(0), reiter);

    // The whole board turns from the board menu and from the tab pop-up.
    auto drehMenue = [&](QMenu* menu, const std::array<TElement<QAction>, 3>& namen) {
        // Each rotating item carries tag 0, 1 or 2, the value N1803Click passes to Drehen.
        for (int tag = 0; tag < 3; ++tag)
            Eintrag(menu, namen[size_t(tag)])->setProperty("Tag", tag);
    };
    QAction* drehen2 = Element(Elem::Drehen2);
    auto* platineDrehen = new QMenu(drehen2->text(), this);
    drehMenue(platineDrehen, {Elem::N90rechts3, Elem::N90links3, Elem::N1803});
    drehen2->setMenu(platineDrehen);
    drehen2->setEnabled(true);
    auto* reiterDrehen = new QMenu(Caption(Elem::Drehen3), this);
    drehMenue(reiterDrehen, {Elem::N90rechts4, Elem::N90links4, Elem::N1804});
    QAction* drehen3 = TabPopupMenu->addMenu(reiterDrehen);
    drehen3->setObjectName(QLatin1String(Elem::Drehen3.Name));
    Controls.insert(QLatin1String(Elem::Drehen3.Name), drehen3);

    // The edit menu's item bears the name of the button.
    for (QAction* a : Bearbeiten1->actions())
        if (a->objectName() == QLatin1String(Elem::UndoAnzBtn.Name)) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this, a] { UndoAnzBtnClick(a); });
        }
    QToolButton* undoKnopf = Element(Elem::UndoAnzBtn);
    undoKnopf->setEnabled(true);
    connect(undoKnopf, &QToolButton::clicked, this, [this, undoKnopf] { UndoAnzBtnClick(undoKnopf); });

    struct TKnopf {
        TElement<QToolButton> Name;
        const char* Text;
        void (TForm1::*Handler)();
    };
    const TKnopf fuellen[] = {{Elem::FuellenBtn, "", &TForm1::FuellenBtnClick},
                              {Elem::BmpBtn, "BMP", &TForm1::BmpBtnClick},
                              {Elem::BMRotateBtn, "ROT", &TForm1::BMRotateBtnClick}};
    for (const TKnopf& k : fuellen) {
        QToolButton* b = Element(k.Name);
        // An empty Text keeps the button's own text.
        if (*k.Text)
            b->setText(QString::fromUtf8(k.Text));
        connect(b, &QToolButton::clicked, this, [this, h = k.Handler] { (this->*h)(); });
    }
    QToolButton* fuellenKnopf = Element(Elem::FuellenBtn);
    // FuellenBtn starts checked, so FuellenBtnClick sets filling on until it is unchecked.
    fuellenKnopf->setCheckable(true);
    fuellenKnopf->setChecked(true);

    const TElement<QToolButton> kontur[] = {Elem::sB_KonturNormal, Elem::sb_Splines, Elem::sb_Fase, Elem::sb_Runden};
    // The tags 0 to 3 follow the order sB_KonturBtnClick expects.
    for (int tag = 0; tag < 4; ++tag) {
        QToolButton* b = Element(kontur[tag]);
        b->setProperty("Tag", tag);
        connect(b, &QToolButton::clicked, this, [this, b] { sB_KonturBtnClick(b); });
    }
    // L_Edit starts with 1.0, an amount of 100 hundredths.
    L_Edit->setText(QStringLiteral("1.0"));
    connect(L_Edit, &QLineEdit::returnPressed, this, [this] { L_EditKeyDown(Qt::Key_Return); });
    for (QWidget* w : std::initializer_list<QWidget*>{FuellenPanel, Kontur_Panel})
        for (QToolButton* b : w->findChildren<QToolButton*>())
            b->setEnabled(true);
}
