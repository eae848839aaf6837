/*
 * Builds HPGL machine jobs from the board copy in the preview: holes by diameter, millings by pen
 * width, all strip cuts in one job and an optional outline contour. The jobs are listed in a tree
 * whose entries mark their objects in the preview. On show the objects are collected and the
 * preview's list is moved to Besitz; each option change runs rebuildJobs, which sorts, groups,
 * fills the tree and lends the chosen objects back to the preview. Lent entries are released
 * rather than deleted, and GibVorschauZurueck returns the owned objects on close or destruction.
 * Fuellt silences the tree handlers while code changes the tree.
 */
#include "output/Dlg_ExportFraesen.h"

#include "board/PlatineScrollbox.h"
#include "board/platine.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Myspin.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Trenner.h"
#include "platform/Seams.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// The help topic used by the help button and F1.
constexpr int HilfeKontext = 16010;
// Tool width of a first contour, in 0.01 mm: 2 mm.
constexpr int32_t AussenBreiteAnfang = 200;
// Tree node data: the job or the object, and which of the two it is.
constexpr int ZeigerRolle = Qt::UserRole;
constexpr int JobRolle = Qt::UserRole + 1;

bool IstTrenner(TBauteil* b) { return dynamic_cast<TTrenner*>(b) != nullptr; }
TBohrung* AlsBohrung(TBauteil* b) { return dynamic_cast<TBohrung*>(b); }

// The exchange sort the job order is defined by: equal keys keep their order
// only where no third entry comes between them.
void Sortiere(std::vector<TBauteil*>& liste, const std::function<Extended(TBauteil*)>& schluessel)
{
    // Sorts ascending: each position takes any later entry with a smaller key. Keys 2a, 2b, 1
    // become 1, 2b, 2a.
    for (size_t i = 0; i + 1 < liste.size(); ++i)
        for (size_t j = i + 1; j < liste.size(); ++j)
            if (schluessel(liste[j]) < schluessel(liste[i]))
                std::swap(liste[i], liste[j]);
}

// Only for holes; the hole list holds nothing else.
Extended Durchmesser(TBauteil* b) { return AlsBohrung(b)->DM; }
Extended StiftBreite(TBauteil* b) { return b->Stiftbreite(); }

// The jobs are held by unique_ptr, so the pointer returned stays valid as the vector grows.
TPlotjob* NeuerJob(std::vector<std::unique_ptr<TPlotjob>>& jobs, const QString& name, Extended breite, bool layer2)
{
    auto job = std::make_unique<TPlotjob>();
    job->Beschreibung = name;
    job->Werkzeugbreite = breite;
    job->Layer2 = layer2;
    jobs.push_back(std::move(job));
    return jobs.back().get();
}

QCheckBox* Schalter(QWidget* parent, QVBoxLayout* spalte, const char* name, bool an)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(an);
    spalte->addWidget(box);
    return box;
}

} // namespace

// The options go on the left, the preview beside them takes the spare width, and the output path
// and buttons go below. FormCreate comes last, as it sets the texts of the widgets built here.
TExportFraesenDlg::TExportFraesenDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportFraesenDlg"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(588, 455);
    auto* zeilen = new QVBoxLayout(this);
    zeilen->setContentsMargins(0, 0, 0, 0);
    auto* oben = new QHBoxLayout;
    zeilen->addLayout(oben, 1);
    BaueLinks();
    oben->addWidget(findChild<QWidget*>(QStringLiteral("Panel1")));
    // The preview fits itself to the control holding its scroll box: a
    // panel of the scroll box's own size, not the whole dialog.
    auto* halter = new QWidget(this);
    halter->setObjectName(QStringLiteral("VorschauPanel"));
    auto* fuellt = new QVBoxLayout(halter);
    fuellt->setContentsMargins(0, 0, 0, 0);
    VorschauScrollbox = new TPlatineScrollbox(halter);
    VorschauScrollbox->setObjectName(QStringLiteral("VorschauScrollbox"));
    VorschauScrollbox->setFrameShape(QFrame::NoFrame);
    VorschauScrollbox->setBackgroundRole(QPalette::Dark);
    fuellt->addWidget(VorschauScrollbox);
    oben->addWidget(halter, 1);
    BaueUnten();
    zeilen->addWidget(findChild<QWidget*>(QStringLiteral("Panel2")));
    resize(780, 560);
    FormCreate();
}

// Owned objects go back to the board copy. The global pointer is cleared only if it names this
// dialog.
TExportFraesenDlg::~TExportFraesenDlg()
{
    GibVorschauZurueck();
    if (ExportFraesenDlg == this)
        ExportFraesenDlg = nullptr;
}

void TExportFraesenDlg::BaueLinks()
{
    auto* links = new QWidget(this);
    links->setObjectName(QStringLiteral("Panel1"));
    auto* spalte = new QVBoxLayout(links);
    spalte->setContentsMargins(8, 8, 8, 8);
    auto* kopf = new QLabel(QStringLiteral("Jobs"), links);
    kopf->setObjectName(QStringLiteral("Panel3"));
    kopf->setAlignment(Qt::AlignCenter);
    kopf->setAutoFillBackground(true);
    kopf->setStyleSheet(QStringLiteral("font-weight: bold; background: #808080;"));
    spalte->addWidget(kopf);
    JobTree = new QTreeWidget(links);
    JobTree->setObjectName(QStringLiteral("JobTree"));
    JobTree->setHeaderHidden(true);
    // Labels are edited with the edit key or a click on a selected item; JobTreeEdited decides
    // what an edit does.
    JobTree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    JobTree->setContextMenuPolicy(Qt::CustomContextMenu);
    spalte->addWidget(JobTree, 1);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Breitendern1 = PopupMenu->addAction(QStringLiteral("Ä&ndern..."));
    Breitendern1->setObjectName(QStringLiteral("Breitendern1"));
    cb_Bohren = Schalter(links, spalte, "cb_Bohren", true);
    cb_Fraesen = Schalter(links, spalte, "cb_Fraesen", true);
    cb_Gravieren = Schalter(links, spalte, "cb_Gravieren", true);
    cb_Aussen = Schalter(links, spalte, "cb_Aussen", false);
    cb_BohrungenFraesen = Schalter(links, spalte, "cb_BohrungenFraesen", false);
    auto* durchmesser = new QHBoxLayout;
    seDiameter = new TMySpinEdit(links);
    seDiameter->setObjectName(QStringLiteral("seDiameter"));
    seDiameter->Increment = 0.05f;
    seDiameter->MaxValue = 10.0f;
    seDiameter->NachkommaStellen = 2;
    seDiameter->SetValue(1.0f);
    durchmesser->addWidget(seDiameter);
    durchmesser->addWidget(new QLabel(QStringLiteral("mm"), links));
    spalte->addLayout(durchmesser);
    cb_Ursprung = Schalter(links, spalte, "cb_Ursprung", false);
    cb_Layer2 = Schalter(links, spalte, "cb_Layer2", false);
    HelpBtn = new QToolButton(links);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setText(QStringLiteral("?"));
    spalte->addWidget(HelpBtn);

    for (QCheckBox* box : {cb_Bohren, cb_Fraesen, cb_Gravieren, cb_Layer2})
        connect(box, &QCheckBox::clicked, this, [this] { cb_BohrenClick(); });
    for (QCheckBox* box : {cb_Aussen, cb_BohrungenFraesen})
        connect(box, &QCheckBox::clicked, this, [this] { cb_AussenClick(); });
    connect(seDiameter, &QLineEdit::textChanged, this, [this] { seDiameterChange(); });
    connect(JobTree, &QTreeWidget::currentItemChanged, this, [this] { JobTreeChange(); });
    connect(JobTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) { JobTreeEdited(node); });
    // A right click first makes the item under it current, so the menu's enabling and its action
    // both work on that item.
    connect(JobTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QTreeWidgetItem* node = JobTree->itemAt(pos))
            JobTree->setCurrentItem(node);
        PopupMenuPopup();
        PopupMenu->popup(JobTree->viewport()->mapToGlobal(pos));
    });
    connect(Breitendern1, &QAction::triggered, this, [this] { Breitendern1Click(); });
    connect(HelpBtn, &QToolButton::clicked, this, [this] { HelpBtnClick(); });
}

void TExportFraesenDlg::BaueUnten()
{
    auto* unten = new QWidget(this);
    unten->setObjectName(QStringLiteral("Panel2"));
    unten->setFixedHeight(100);
    auto* raster = new QGridLayout(unten);
    Label1 = new QLabel(unten);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);
    SpeedButton1 = new QToolButton(unten);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    OutputPath = new QLineEdit(unten);
    OutputPath->setObjectName(QStringLiteral("OutputPath"));
    OKBtn = new QPushButton(unten);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(unten);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    raster->addWidget(Label1, 0, 0, 1, 2);
    raster->addWidget(SpeedButton1, 1, 0);
    raster->addWidget(OutputPath, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    raster->addLayout(knoepfe, 2, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

// Each control gets its German, English or French text as SprachText picks. Label1 is the only one
// that is not a button.
void TExportFraesenDlg::SetzeTexte()
{
    struct Text {
        QWidget* Control;
        const char* De;
        const char* Uk;
        const char* Fr;
    };
    const Text texte[] = {
        {cb_Bohren, "&Bohrungen", "&Drilling", "&Perçage"},
        {cb_Fraesen, "&Fräsungen", "&Milling", "&Fraisage"},
        {cb_Gravieren, "&Trennstellen", "&Splitters", "&Splitters"},
        {cb_Aussen, "Aussenrechteck", "&Contour rectangle", "&Contour rectangle"},
        {cb_BohrungenFraesen, "Bohrungen ausfräsen mit:", "&Drilling->Milling substitution:",
         "&Substitution Perçage -> Fraisage:"},
        {cb_Ursprung, "Gemeinsamer Ursprung", "C&ommon origin", "O&rigine commune"},
        {cb_Layer2, "Bohren/Fräsen auf Layer &2", "Millings/Drillings on layer &2", "Fraisage/Perçage dans layer &2"},
        {Label1, "Ausgabeverzeichnis für Plotdateien:", "Output directory for HPGL machine files:",
         "Répertoire sortie pour fichiers machine HPGL:"},
        {OKBtn, "&Exportieren", "&OK", "&OK"},
        {CancelBtn, "&Abbrechen", "&Cancel", "&Annuler"},
    };
    for (const Text& t : texte) {
        const QString text = SprachText(QString::fromUtf8(t.De), QString::fromUtf8(t.Uk), QString::fromUtf8(t.Fr));
        if (auto* knopf = qobject_cast<QAbstractButton*>(t.Control))
            knopf->setText(text);
        else
            static_cast<QLabel*>(t.Control)->setText(text);
    }
    setWindowTitle(SprachText(QStringLiteral("HPGL-Bearbeitungsdateien exportieren..."),
                              QStringLiteral("HPGL machine file export"), QStringLiteral("Export fichiers machine HPGL")));
    HelpBtn->setToolTip(SprachText(QStringLiteral("Hilfe zu HPGL-Export"), QStringLiteral("Help"), QStringLiteral("Aide")));
    Breitendern1->setText(SprachText(QStringLiteral("Ä&ndern..."), QStringLiteral("&Modify..."),
                                     QStringLiteral("&Modifier...")));
    // The texts change widths, so the option column is fitted again.
    OptionenBreite();
}

void TExportFraesenDlg::OptionenBreite()
{
    // The design width, or what the language's longest option needs.
    auto* links = findChild<QWidget*>(QStringLiteral("Panel1"));
    const QMargins rand = links->layout()->contentsMargins();
    // At least 193 px: a check box wanting 220 px, with 8 px margins on each side, makes the
    // column 236 px.
    int breite = 193;
    for (const QCheckBox* box : links->findChildren<QCheckBox*>())
        breite = std::max(breite, box->sizeHint().width() + rand.left() + rand.right());
    links->setFixedWidth(breite);
}

void TExportFraesenDlg::FormCreate()
{
    SetzeTexte();
    Vorschau = new TPlatine;
    // The scroll box takes the preview board, and the viewport's events pass through eventFilter.
    VorschauScrollbox->Aufnehmen(Vorschau);
    Vorschau->SetEditMode(emZoom);
    Vorschau->OnChange = [this](TPlatine*) { VorschauChange(); };
    VorschauScrollbox->viewport()->installEventFilter(this);
}

void TExportFraesenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TExportFraesenDlg::FormShow()
{
    // The objects of the last jobs went with the last copy of the board.
    Fuellt = true;
    // Clearing a tree that has a current item emits currentItemChanged; Fuellt, set just above,
    // keeps JobTreeChange out.
    JobTree->clear();
    Fuellt = false;
    PlotJobs.clear();
    Bauteilliste.clear();
    // Collects the preview's objects of each kind that FraesArten lists.
    for (const TBauteilTyp typ : FraesArten())
        Vorschau->GetBtListe(Bauteilliste, typ);
    // The preview's list passes to Besitz only when nothing is lent and nothing is owned yet. The
    // preview's list is then emptied until objects are lent.
    if (Geliehen == 0 && Besitz.empty())
        Besitz = std::move(Vorschau->BauteilListe);
    Vorschau->BauteilListe.clear();
    if (RegistrierterZeiger)
        Vorschau->setCursor(RegistrierterZeiger(1));
    rebuildJobs();
    Vorschau->ZoomAll();
}

// Accept and reject both end here, so the objects go back on every close.
void TExportFraesenDlg::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TExportFraesenDlg::FormClose()
{
    GibVorschauZurueck();
    Bauteilliste.clear();
}

void TExportFraesenDlg::LeiheVorschau(const std::vector<TBauteil*>& objekte)
{
    // Entries are released rather than deleted while the lent count lasts; any entry beyond it is
    // destroyed by the clear below. Afterwards the list holds exactly the given pointers, and
    // Geliehen counts them.
    for (auto& b : Vorschau->BauteilListe)
        if (Geliehen > 0) {
            b.release();
            --Geliehen;
        }
    Vorschau->BauteilListe.clear();
    for (TBauteil* b : objekte)
        Vorschau->BauteilListe.emplace_back(b);
    Geliehen = objekte.size();
    Vorschau->ObjekteGeaendert();
}

void TExportFraesenDlg::GibVorschauZurueck()
{
    if (!Vorschau)
        return;
    // Lending nothing releases the lent entries, and the owned ones then return to the board copy.
    // A second call finds Besitz empty.
    LeiheVorschau({});
    for (auto& b : Besitz)
        Vorschau->BauteilListe.push_back(std::move(b));
    Besitz.clear();
    Vorschau->ObjekteGeaendert();
}

void TExportFraesenDlg::cb_BohrenClick() { rebuildJobs(); }

void TExportFraesenDlg::cb_AussenClick() { rebuildJobs(); }

void TExportFraesenDlg::seDiameterChange() { rebuildJobs(); }

// Keeps the scroll box's offsets in step with the preview board.
void TExportFraesenDlg::VorschauChange() { VorschauScrollbox->OffsetAbgleichen(Vorschau); }

// The wheel turns in the preview only; nothing else scrolls with it. The
// preview shows the whole board in the room the dialog gives it.
bool TExportFraesenDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == VorschauScrollbox->viewport() && e->type() == QEvent::Wheel)
        return true;
    if (watched == VorschauScrollbox->viewport() && e->type() == QEvent::Resize && Vorschau)
        Vorschau->ZoomAll();
    return QDialog::eventFilter(watched, e);
}

void TExportFraesenDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        HelpBtnClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TExportFraesenDlg::HelpBtnClick() { ShowHelpTopic(HilfeKontext); }

void TExportFraesenDlg::SpeedButton1Click()
{
    const QString ordner = seams().BrowseFolder(windowTitle(), OutputPath->text());
    // An empty result means no folder was chosen, and the field keeps its text.
    if (ordner.isEmpty())
        return;
    // The folder keeps its case: names differ by it here.
    OutputPath->setText(IncludeBackslash(ordner) + OrdnerVorschlag + QLatin1Char('/'));
}

TPlotjob* TExportFraesenDlg::JobOf(const QTreeWidgetItem* node)
{
    // The pointer is kept as an integer in ZeigerRolle, and JobRolle says which type it is, so
    // each cast goes only to its own type. A null node or an object node gives nullptr.
    return node && node->data(0, JobRolle).toBool()
               ? reinterpret_cast<TPlotjob*>(node->data(0, ZeigerRolle).value<quintptr>())
               : nullptr;
}

TBauteil* TExportFraesenDlg::BauteilOf(const QTreeWidgetItem* node)
{
    return node && !node->data(0, JobRolle).toBool()
               ? reinterpret_cast<TBauteil*>(node->data(0, ZeigerRolle).value<quintptr>())
               : nullptr;
}

void TExportFraesenDlg::JobTreeChange()
{
    if (Fuellt)
        return;
    // All marks are cleared first; then the current job's objects, or the single object, are
    // marked.
    Vorschau->AllesMarkieren(false);
    QTreeWidgetItem* node = JobTree->currentItem();
    if (TPlotjob* job = JobOf(node))
        for (TBauteil* b : job->Items)
            Vorschau->BtMarkieren(b, true, true);
    else if (TBauteil* b = BauteilOf(node))
        Vorschau->BtMarkieren(b, true, true);
    // The preview only shows the job: no handles to resize anything with.
}

// Object labels name the objects; a job's label is not a name of its own
// (its file name comes from the tool), so an edit of it is undone.
void TExportFraesenDlg::JobTreeEdited(QTreeWidgetItem* node)
{
    if (Fuellt)
        return;
    const QString text = node->text(0);
    if (TBauteil* b = BauteilOf(node)) {
        b->fName = text;
    } else if (TPlotjob* job = JobOf(node); job && text != job->Beschreibung) {
        // setText emits itemChanged again, and Fuellt makes that call return at once.
        Fuellt = true;
        node->setText(0, job->Beschreibung);
        Fuellt = false;
    }
}

void TExportFraesenDlg::PopupMenuPopup()
{
    QTreeWidgetItem* node = JobTree->currentItem();
    const TPlotjob* job = JobOf(node);
    TBauteil* b = BauteilOf(node);
    // Enabled for jobs that have a width (the strip-cut job has -1) and for objects other than
    // splitters.
    Breitendern1->setEnabled((job && job->Werkzeugbreite >= 0) || (b && !IstTrenner(b)));
}

void TExportFraesenDlg::Breitendern1Click()
{
    QTreeWidgetItem* node = JobTree->currentItem();
    const TPlotjob* job = JobOf(node);
    TBauteil* b = BauteilOf(node);
    if (!Default_Dlg || !(job || b))
        return;
    // The current width in 0.01 mm: a job's tool width, a hole's diameter in mm times 100 (0.8
    // becomes 80), or else the pen width. The field shows it in mm.
    Extended v = 0;
    if (job)
        v = job->Werkzeugbreite;
    else if (TBohrung* bohrung = AlsBohrung(b))
        v = Extended(bohrung->DM) * 100;
    else
        v = b->Stiftbreite();
    TPropScrollbox* zeilen = Default_Dlg->PropScrollBox;
    zeilen->ClearProps();
    Default_Dlg->setWindowTitle(Translate(QStringLiteral("Werkzeug")));
    Default_Dlg->HelpContext = 0;
    QString text = FloatToStrGeneral(v / 100, 4);
    const QString name = Translate(QStringLiteral("Durchmesser")) + QStringLiteral(" [mm]");
    zeilen->AddEditPropW(name, &text, 0, 180);
    // Any result other than 1 leaves everything as it was.
    if (Default_Dlg->ShowModal() != 1)
        return;
    // An unedited text stands for a rounded value: writing it back would
    // change the objects. A text without a digit is no number at all.
    const TProp* zeile = zeilen->PropByName(name);
    if (!zeile || !zeile->PropModified || !HatZiffer(text))
        return;
    // A decimal comma reads as a point, so "1,25" gives 125.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    WendeBreiteAn(node, Round(StrToFloatLenient(text) * 100));
    rebuildJobs();
}

void TExportFraesenDlg::WendeBreiteAn(QTreeWidgetItem* node, int32_t n)
{
    // A job node applies the width to all its objects, and an object node to that object alone.
    std::vector<TBauteil*> ziele;
    if (TPlotjob* job = JobOf(node))
        ziele = job->Items;
    else
        ziele.push_back(BauteilOf(node));
    // Pen widths are int16, so the width is kept within 0..32767. Holes take it back in mm, so 125
    // becomes 1.25.
    n = std::clamp<int32_t>(n, 0, INT16_MAX);
    for (TBauteil* b : ziele)
        if (TBohrung* bohrung = AlsBohrung(b))
            bohrung->DM = double(n) / 100;
        else
            b->SetStiftBreite(int16_t(n));
    if (Vorschau)
        Vorschau->ObjekteGeaendert();
}

// ---- Rebuilding the jobs -----------------------------------------------------

void TExportFraesenDlg::rebuildJobs()
{
    // The selection may hold the contour about to be replaced.
    Vorschau->AllesMarkieren(false);
    // The three boxes are greyed here, and Einsortieren enables each one that has objects of its
    // kind.
    for (QCheckBox* box : {cb_Bohren, cb_Fraesen, cb_Gravieren})
        box->setEnabled(false);
    std::vector<TBauteil*> bohrungen, fraesungen, trenner;
    Einsortieren(bohrungen, fraesungen, trenner);
    // Sorted ascending, so equal diameters and widths sit together and the first hole is the
    // smallest.
    Sortiere(bohrungen, Durchmesser);
    Sortiere(fraesungen, StiftBreite);
    Sortiere(trenner, StiftBreite);
    BegrenzeDurchmesser(bohrungen);
    MillHoles = cb_BohrungenFraesen->isChecked();
    MillDiameter = seDiameter->Value();
    // Hole milling needs drilling offered and checked, and the diameter field needs hole milling.
    cb_BohrungenFraesen->setEnabled(cb_Bohren->isEnabled() && cb_Bohren->isChecked());
    seDiameter->setEnabled(cb_BohrungenFraesen->isEnabled() && cb_BohrungenFraesen->isChecked());

    Fuellt = true;
    JobTree->clear();
    Fuellt = false;
    // The old tree items are gone, so each object's link to them is cleared.
    for (const auto& job : PlotJobs)
        for (TBauteil* b : job->Items)
            b->Node = nullptr;
    PlotJobs.clear();
    // The jobs come in this order: holes, millings, strip cuts, then the contour.
    BaueBohrJobs(bohrungen);
    BaueBreitenJobs(fraesungen, false);
    BaueBreitenJobs(trenner, true);
    if (cb_Aussen->isChecked())
        BaueAussenJob();
    BaueBaum();
    ZeigeVorschau({&bohrungen, &fraesungen, &trenner});
    // Export is possible only with at least one job.
    OKBtn->setEnabled(!PlotJobs.empty());
}

void TExportFraesenDlg::Einsortieren(std::vector<TBauteil*>& bohrungen, std::vector<TBauteil*>& fraesungen,
                                     std::vector<TBauteil*>& trenner)
{
    // Holes count only as holes, whether drilling is checked or not. Any millable object that is
    // not a hole enables the milling box. Splitters go to the strip cuts when that box is checked,
    // milling flag or not; other millable objects go to the millings.
    for (TBauteil* b : Bauteilliste) {
        if (AlsBohrung(b)) {
            cb_Bohren->setEnabled(true);
            if (cb_Bohren->isChecked())
                bohrungen.push_back(b);
            continue;
        }
        if (b->Fraesen())
            cb_Fraesen->setEnabled(true);
        if (IstTrenner(b)) {
            cb_Gravieren->setEnabled(true);
            if (cb_Gravieren->isChecked())
                trenner.push_back(b);
        } else if (b->Fraesen() && cb_Fraesen->isChecked()) {
            fraesungen.push_back(b);
        }
    }
}

void TExportFraesenDlg::BegrenzeDurchmesser(const std::vector<TBauteil*>& bohrungen)
{
    // The smallest hole, first after sorting, caps the milling diameter; with no holes the cap is
    // 10. Holes of 0.8 and 1.0 mm bring a setting of 1.0 down to 0.8. Signals are blocked so the
    // change does not run rebuildJobs again.
    const Extended grenze = bohrungen.empty() ? 10.0L : Durchmesser(bohrungen.front());
    if (seDiameter->Value() > grenze) {
        const QSignalBlocker still(seDiameter);
        seDiameter->SetValue(float(grenze));
    }
}

void TExportFraesenDlg::BaueBohrJobs(const std::vector<TBauteil*>& bohrungen)
{
    const bool layer2 = cb_Layer2->isChecked();
    // Milling the holes makes one job of all holes, with the largest diameter, last after sorting,
    // as its width.
    if (MillHoles) {
        if (bohrungen.empty())
            return;
        TPlotjob* job = NeuerJob(PlotJobs, BohrungenFraesenJobName(MillDiameter),
                                 Durchmesser(bohrungen.back()) * 100, layer2);
        job->Items = bohrungen;
        return;
    }
    // Otherwise there is one job per diameter: 0.8, 0.8, 1.0 give a 0.8 job of two holes and a 1.0
    // job of one. The start value -1 opens a job for the first hole.
    Extended aktuell = -1;
    TPlotjob* job = nullptr;
    for (TBauteil* b : bohrungen) {
        if (Durchmesser(b) != aktuell) {
            aktuell = Durchmesser(b);
            job = NeuerJob(PlotJobs, BohrJobName(aktuell), aktuell * 100, layer2);
        }
        job->Items.push_back(b);
    }
}

// Milling jobs by pen width; strip cuts all in one job, since a job's file
// name carries no width for them and files of equal names would replace
// each other.
void TExportFraesenDlg::BaueBreitenJobs(const std::vector<TBauteil*>& liste, bool trennstellen)
{
    Extended aktuell = -1;
    TPlotjob* job = nullptr;
    for (TBauteil* b : liste) {
        const Extended breite = Extended(b->Stiftbreite()) / 100;
        if (!job || (!trennstellen && breite != aktuell)) {
            aktuell = breite;
            // The strip-cut job gets width -1 and is never put on layer 2.
            job = trennstellen ? NeuerJob(PlotJobs, TrennJobName(), -1, false)
                               : NeuerJob(PlotJobs, FraesJobName(breite), b->Stiftbreite(), cb_Layer2->isChecked());
        }
        job->Items.push_back(b);
    }
}

// The contour runs half a tool width outside the board's edges, all four
// of them: the path ends where it started.
void TExportFraesenDlg::BaueAussenJob()
{
    // A rebuilt contour keeps the width of the one it replaces, which the Ändern action may have
    // changed. The old contour is deleted by the reset.
    const int32_t breite = AussenRect ? AussenRect->Stiftbreite() : AussenBreiteAnfang;
    AussenRect = std::make_unique<TDraht>();
    AussenRect->fBauteilTyp = btDraht;
    const Extended b = Extended(breite) / 2;
    // A width of 200 puts the corners at (-100, -100) and (Breite + 100, Hoehe + 100).
    const TPoint ecken[] = {{Round(-b), Round(-b)},
                            {Round(Vorschau->Breite + b), Round(-b)},
                            {Round(Vorschau->Breite + b), Round(Vorschau->Hoehe + b)},
                            {Round(-b), Round(Vorschau->Hoehe + b)},
                            {Round(-b), Round(-b)}};
    for (const TPoint& p : ecken)
        AussenRect->PunktListe.Add(p);
    AussenRect->SetStiftBreite(int16_t(breite));
    AussenRect->SetFraesenFlag(true);
    AussenRect->SetName(AussenRechteckName());
    TPlotjob* job = NeuerJob(PlotJobs, AussenJobName(Extended(breite) / 100), breite, cb_Layer2->isChecked());
    job->Items.push_back(AussenRect.get());
}

void TExportFraesenDlg::BaueBaum()
{
    Fuellt = true;
    for (const auto& job : PlotJobs) {
        // Each job item and object item carries its pointer and type and can be renamed, and
        // b->Node links an object back to its item.
        auto* knoten = new QTreeWidgetItem(JobTree, {job->Beschreibung});
        knoten->setData(0, ZeigerRolle, QVariant::fromValue(reinterpret_cast<quintptr>(job.get())));
        knoten->setData(0, JobRolle, true);
        knoten->setFlags(knoten->flags() | Qt::ItemIsEditable);
        for (TBauteil* b : job->Items) {
            auto* kind = new QTreeWidgetItem(knoten, {b->GetName()});
            kind->setData(0, ZeigerRolle, QVariant::fromValue(reinterpret_cast<quintptr>(b)));
            kind->setData(0, JobRolle, false);
            kind->setFlags(kind->flags() | Qt::ItemIsEditable);
            b->Node = kind;
        }
    }
    Fuellt = false;
}

void TExportFraesenDlg::ZeigeVorschau(const std::vector<std::vector<TBauteil*>*>& listen)
{
    Vorschau->AllesMarkieren(false);
    std::vector<TBauteil*> objekte;
    for (const auto* liste : listen)
        objekte.insert(objekte.end(), liste->begin(), liste->end());
    // The lent objects are those of the three lists.
    LeiheVorschau(objekte);
    Vorschau->SetUmrissModus(false);
    Vorschau->Bildschirmansicht.pa_LoetSeite = true;
    // The scroll offsets are matched before the redraw.
    VorschauChange();
    Vorschau->Neuzeichnen();
}
