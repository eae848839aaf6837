/*
 * A print preview dialog for one or more boards. The constructor builds three columns, a tab bar
 * and preview panel, and a status bar, and Verbinde wires each control to a handler. Print
 * settings live in each board's ten print views and its po_ fields. ZeigeEinstellungen copies them
 * into the controls with signals blocked, and LeseEinstellungen copies them back. Platine, the
 * board list and the timer are shared by the handlers. showEvent starts the one-second timer,
 * which redraws only after ResizeFlag was set. hideEvent stops the timer and drops the boards.
 * ZeigeStatus counts the sheets for the chosen board or for all boards.
 */
#include "output/Dlg_Drucken2.h"

#include "board/platine.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "output/Dlg_Korrekturfaktor.h"
#include "platform/ImageList.h"
#include "platform/Printer.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtCore/QTimer>
#include <utility>

namespace {

// This is the help topic number that HelpBtnClick passes to ShowHelpTopic; F1 reaches it too.
constexpr int HilfeDrucken = 14000;

// The view tool bar's pictures in the main window's image list.
constexpr int AnsichtBilder[] = {13, 14, 27, 16, 26, 0, 35};

template <class W>
W* Benannt(W* w, const char* name)
{
    // The same pointer is returned, so creating and naming a widget fit in one expression.
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// ---- Preview panel and paint box ---------------------------------------------------

TVorschauPanel::TVorschauPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(200, 200);
}

void TVorschauPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The whole panel is filled grey first. A null Bild leaves it plain grey, and otherwise the
    // image is drawn at the top-left.
    p.fillRect(rect(), QColor::fromRgb(Grau));
    if (!Bild.isNull())
        p.drawImage(0, 0, Bild);
}

void TVorschauPanel::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // The callback is optional. Verbinde sets it to mark a pending resize.
    if (OnResize)
        OnResize();
}

// With mouse tracking off, Qt delivers move events only while a button is held, so OnMouseMove
// sees drags only.
TVorschauBox::TVorschauBox(QWidget* parent) : QWidget(parent) { setMouseTracking(false); }

void TVorschauBox::mousePressEvent(QMouseEvent* e)
{
    // Each mouse event is passed on only when its callback is set.
    if (OnMouseDown)
        OnMouseDown(e);
}

void TVorschauBox::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove)
        OnMouseMove(e);
}

void TVorschauBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(e);
}

// ---- Construction ---------------------------------------------------------------------

TPrint_Dlg2::TPrint_Dlg2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Print_Dlg2"));
    setMinimumSize(682, 534);
    auto* fenster = new QVBoxLayout(this);
    fenster->setContentsMargins(0, 0, 0, 0);
    Inhalt = new QWidget(this);
    // Inhalt holds every control and takes all spare height. The status bar sits outside it, so
    // the destructor's disconnect loop does not reach the status bar.
    fenster->addWidget(Inhalt, 1);
    auto* zeile = new QHBoxLayout(Inhalt);
    auto* links = new QWidget(Inhalt);
    auto* mitte = new QWidget(Inhalt);
    auto* rechts = new QWidget(Inhalt);
    zeile->addWidget(links);
    // Only the middle column stretches; the side columns keep their natural widths.
    zeile->addWidget(mitte, 1);
    zeile->addWidget(rechts);
    BaueLinks(links);
    auto* mittelSpalte = new QVBoxLayout(mitte);
    mittelSpalte->setContentsMargins(0, 0, 0, 0);
    mittelSpalte->setSpacing(0);
    Tabs = Benannt(new QTabBar(mitte), "Tabs");
    Tabs->setDocumentMode(true);
    Tabs->setExpanding(false);
    mittelSpalte->addWidget(Tabs);
    Panel = Benannt(new TVorschauPanel(mitte), "Panel");
    mittelSpalte->addWidget(Panel, 1);
    // PaintBox1 is a child of Panel but is placed in no layout, so its geometry is set by hand.
    PaintBox1 = Benannt(new TVorschauBox(Panel), "PaintBox1");
    BaueRechts(rechts);
    StatusBar = Benannt(new QStatusBar(this), "StatusBar");
    // These are minimum widths for the four status panels: description, sheet count, sheets to
    // print, and printer or PDF. Only the last panel stretches.
    const int breiten[] = {180, 100, 150, 50};
    for (int i = 0; i < 4; ++i) {
        StatusPanel[i] = new QLabel(StatusBar);
        StatusPanel[i]->setMinimumWidth(breiten[i]);
        StatusBar->addWidget(StatusPanel[i], i == 3 ? 1 : 0);
    }
    fenster->addWidget(StatusBar);
    // The tick is 1000 ms; showEvent starts the timer and hideEvent stops it.
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    // Handlers are connected before FormCreate, so texts set there pass through connected widgets.
    Verbinde();
    FormCreate();
}

// The controls outlive this part of the dialog: an edit losing the focus
// while they go must not reach the handlers any more.
TPrint_Dlg2::~TPrint_Dlg2()
{
    // Every child of Inhalt drops all its connections to this dialog.
    for (QWidget* w : Inhalt->findChildren<QWidget*>())
        w->disconnect(this);
}

void TPrint_Dlg2::BaueLinks(QWidget* spalte)
{
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = Benannt(new QGroupBox(spalte), "GroupBox1");
    auto* g1 = new QGridLayout(GroupBox1);
    Label4 = new QLabel(GroupBox1);
    se_Ansichten = Benannt(new QSpinBox(GroupBox1), "se_Ansichten");
    // The range matches the ten print views that StandardBtnClick resets.
    se_Ansichten->setRange(1, 10);
    Label5 = new QLabel(GroupBox1);
    cb_Ansichten = Benannt(new QComboBox(GroupBox1), "cb_Ansichten");
    HelpBtn = Benannt(new QPushButton(QStringLiteral("?"), GroupBox1), "HelpBtn");
    HelpBtn->setAutoDefault(false);
    Toolbar_Ansicht = Benannt(new QToolBar(GroupBox1), "Toolbar_Ansicht");
    // Each view button is checkable, so its checked state can hold a view flag.
    auto knopf = [this](const char* name) {
        auto* k = Benannt(new QToolButton(Toolbar_Ansicht), name);
        k->setCheckable(true);
        Toolbar_Ansicht->addWidget(k);
        return k;
    };
    UmrissBtn = knopf("UmrissBtn");
    LoetBtn = knopf("LoetBtn");
    DurchsichtBtn = knopf("DurchsichtBtn");
    RoentgenBtn = knopf("RoentgenBtn");
    BitmapBtn = knopf("BitmapBtn");
    FreiBtn = knopf("FreiBtn");
    ShowPotentialBtn = knopf("ShowPotentialBtn");
    g1->addWidget(Label4, 0, 0);
    g1->addWidget(se_Ansichten, 0, 1);
    g1->addWidget(HelpBtn, 0, 2);
    g1->addWidget(Label5, 1, 0);
    g1->addWidget(cb_Ansichten, 1, 1, 1, 2);
    g1->addWidget(Toolbar_Ansicht, 2, 0, 1, 3);
    l->addWidget(GroupBox1);

    GroupBox2 = Benannt(new QGroupBox(spalte), "GroupBox2");
    auto* g2 = new QVBoxLayout(GroupBox2);
    EinheitBtn = Benannt(new QPushButton(GroupBox2), "EinheitBtn");
    EinheitBtn->setAutoDefault(false);
    auto box = [this, g2](const char* name) {
        auto* c = Benannt(new QCheckBox(GroupBox2), name);
        g2->addWidget(c);
        return c;
    };
    cb_Hintergrund = box("cb_Hintergrund");
    cb_Lineale = box("cb_Lineale");
    g2->addWidget(EinheitBtn);
    cb_Leiterbahnen = box("cb_Leiterbahnen");
    cb_Bohrungen = box("cb_Bohrungen");
    cb_Bauteile = box("cb_Bauteile");
    cb_Texte = box("cb_Texte");
    cb_Loetstellen = box("cb_Loetstellen");
    cb_Trenner = box("cb_Trenner");
    l->addWidget(GroupBox2);

    GroupBox3 = Benannt(new QGroupBox(spalte), "GroupBox3");
    auto* g3 = new QGridLayout(GroupBox3);
    cb_Original = Benannt(new QRadioButton(GroupBox3), "cb_Original");
    cb_Zoom = Benannt(new QRadioButton(GroupBox3), "cb_Zoom");
    S_Wert = Benannt(new QScrollBar(Qt::Horizontal, GroupBox3), "S_Wert");
    // The scale runs from 1 to 300 percent and starts at 100.
    S_Wert->setRange(1, 300);
    S_Wert->setValue(100);
    L_Scale = Benannt(new QLabel(QStringLiteral("100%"), GroupBox3), "L_Scale");
    g3->addWidget(cb_Original, 0, 0, 1, 2);
    g3->addWidget(cb_Zoom, 1, 0, 1, 2);
    g3->addWidget(S_Wert, 2, 0);
    g3->addWidget(L_Scale, 2, 1);
    l->addWidget(GroupBox3);

    Randgroup = Benannt(new QGroupBox(spalte), "Randgroup");
    auto* g4 = new QGridLayout(Randgroup);
    cb_Mittig = Benannt(new QCheckBox(Randgroup), "cb_Mittig");
    Label3 = new QLabel(Randgroup);
    ed_LinkerRand = Benannt(new QLineEdit(Randgroup), "ed_LinkerRand");
    VertLabel = new QLabel(Randgroup);
    ed_ObererRand = Benannt(new QLineEdit(Randgroup), "ed_ObererRand");
    g4->addWidget(cb_Mittig, 0, 0, 1, 3);
    g4->addWidget(Label3, 1, 0);
    g4->addWidget(ed_LinkerRand, 1, 1);
    g4->addWidget(new QLabel(QStringLiteral("mm"), Randgroup), 1, 2);
    g4->addWidget(VertLabel, 2, 0);
    g4->addWidget(ed_ObererRand, 2, 1);
    g4->addWidget(new QLabel(QStringLiteral("mm"), Randgroup), 2, 2);
    l->addWidget(Randgroup);
    l->addStretch();
}

void TPrint_Dlg2::BaueRechts(QWidget* spalte)
{
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(0, 0, 0, 0);
    GroupBox4 = Benannt(new QGroupBox(spalte), "GroupBox4");
    auto* g4 = new QGridLayout(GroupBox4);
    cb_Hochformat = Benannt(new QRadioButton(GroupBox4), "cb_Hochformat");
    cb_Querformat = Benannt(new QRadioButton(GroupBox4), "cb_Querformat");
    cb_NurEinBlatt = Benannt(new QCheckBox(GroupBox4), "cb_NurEinBlatt");
    BlattLabel = Benannt(new QLabel(GroupBox4), "BlattLabel");
    cb_BlattNr = Benannt(new QSpinBox(GroupBox4), "cb_BlattNr");
    // The page number runs from 1 to 1000.
    cb_BlattNr->setRange(1, 1000);
    cb_Schnittmarken = Benannt(new QCheckBox(GroupBox4), "cb_Schnittmarken");
    cb_Daten = Benannt(new QCheckBox(GroupBox4), "cb_Daten");
    g4->addWidget(cb_Hochformat, 0, 0, 1, 2);
    g4->addWidget(cb_Querformat, 1, 0, 1, 2);
    g4->addWidget(cb_NurEinBlatt, 2, 0, 1, 2);
    g4->addWidget(BlattLabel, 3, 0);
    g4->addWidget(cb_BlattNr, 3, 1);
    g4->addWidget(cb_Schnittmarken, 4, 0, 1, 2);
    g4->addWidget(cb_Daten, 5, 0, 1, 2);
    l->addWidget(GroupBox4);

    GroupBox5 = Benannt(new QGroupBox(spalte), "GroupBox5");
    auto* g5 = new QGridLayout(GroupBox5);
    CopySpin = Benannt(new QSpinBox(GroupBox5), "CopySpin");
    CopySpin->setRange(1, 9999);
    CopyLabel = new QLabel(GroupBox5);
    RangeCombo = Benannt(new QComboBox(GroupBox5), "RangeCombo");
    // Two empty items are added here; SetzeSprache fills in their texts, selected board and all
    // boards.
    RangeCombo->addItems({QString(), QString()});
    g5->addWidget(CopySpin, 0, 0);
    g5->addWidget(CopyLabel, 0, 1);
    g5->addWidget(RangeCombo, 1, 0, 1, 2);
    l->addWidget(GroupBox5);

    // Buttons stack in call order. The stretch before OK and Cancel pushes those two to the
    // bottom.
    auto knopf = [spalte, l](const char* name) {
        auto* k = Benannt(new QPushButton(spalte), name);
        k->setAutoDefault(false);
        l->addWidget(k);
        return k;
    };
    KalibBtn = knopf("KalibBtn");
    KachelBtn = knopf("KachelBtn");
    SetupBtn = knopf("SetupBtn");
    StandardBtn = knopf("StandardBtn");
    l->addStretch();
    OKBtn = knopf("OKBtn");
    CancelBtn = knopf("CancelBtn");
}

void TPrint_Dlg2::Verbinde()
{
    // This lambda is shared by every control whose change only needs a redraw.
    auto neu = [this] { Redraw(); };
    connect(Tabs, &QTabBar::currentChanged, this, [this] {
        // An index of -1, which the tab bar reports when it has no tabs, is ignored.
        if (Tabs->currentIndex() >= 0)
            TabsChange();
    });
    connect(se_Ansichten, &QSpinBox::valueChanged, this, [this] { se_AnsichtenChange(); });
    connect(cb_Ansichten, &QComboBox::currentIndexChanged, this, [this] { cb_AnsichtenChange(); });
    for (QCheckBox* c : {cb_Hintergrund, cb_Lineale, cb_Leiterbahnen, cb_Bohrungen, cb_Bauteile, cb_Texte,
                         cb_Loetstellen, cb_Trenner, cb_Schnittmarken, cb_Daten, cb_NurEinBlatt})
        connect(c, &QCheckBox::clicked, this, neu);
    for (QRadioButton* r : {cb_Original, cb_Zoom, cb_Querformat, cb_Hochformat})
        connect(r, &QRadioButton::clicked, this, neu);
    for (QToolButton* k : {UmrissBtn, RoentgenBtn, BitmapBtn, FreiBtn})
        connect(k, &QToolButton::clicked, this, neu);
    // Changing the page number redraws.
    connect(cb_BlattNr, &QSpinBox::valueChanged, this, neu);
    connect(LoetBtn, &QToolButton::clicked, this, [this] { LoetBtnClick(); });
    connect(DurchsichtBtn, &QToolButton::clicked, this, [this] { DurchsichtBtnClick(); });
    connect(ShowPotentialBtn, &QToolButton::clicked, this, [this] { ShowPotentialBtnClick(); });
    connect(EinheitBtn, &QPushButton::clicked, this, [this] { EinheitBtnClick(); });
    connect(S_Wert, &QScrollBar::valueChanged, this, [this] { S_WertChange(); });
    connect(cb_Mittig, &QCheckBox::clicked, this, [this] { cb_MittigClick(); });
    connect(SetupBtn, &QPushButton::clicked, this, [this] { SetupClick(); });
    connect(ed_LinkerRand, &QLineEdit::editingFinished, this, [this] { ed_LinkerRandExit(); });
    connect(ed_ObererRand, &QLineEdit::editingFinished, this, [this] { ed_ObererRandExit(); });
    PaintBox1->OnMouseDown = [this](QMouseEvent* e) { PaintBox1MouseDown(e); };
    PaintBox1->OnMouseMove = [this](QMouseEvent* e) { PaintBox1MouseMove(e); };
    PaintBox1->OnMouseUp = [this](QMouseEvent* e) { PaintBox1MouseUp(e); };
    // Resizes count only once showEvent has set HastePrinterDaten; the timer then acts on the
    // flag.
    Panel->OnResize = [this] {
        if (HastePrinterDaten)
            ResizeFlag = true;
    };
    connect(KachelBtn, &QPushButton::clicked, this, [this] { KachelBtnClick(); });
    connect(KalibBtn, &QPushButton::clicked, this, [this] { KalibBtnClick(); });
    connect(StandardBtn, &QPushButton::clicked, this, [this] { StandardBtnClick(); });
    // Copies and range change only the totals in the status bar.
    connect(CopySpin, &QSpinBox::valueChanged, this, [this] { ZeigeStatus(); });
    connect(RangeCombo, &QComboBox::currentIndexChanged, this, [this] { ZeigeStatus(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

void TPrint_Dlg2::FormCreate()
{
    // Printer data counts as absent until the first showEvent.
    HastePrinterDaten = false;
    SetzeSprache();
    RangeCombo->setCurrentIndex(0);
    HasteStart = false;
    Anpassen = false;
}

void TPrint_Dlg2::SetzeBilder(const TImageList& bilder)
{
    QToolButton* const knoepfe[] = {UmrissBtn, LoetBtn, DurchsichtBtn, RoentgenBtn, BitmapBtn, FreiBtn, ShowPotentialBtn};
    // An image index beyond the list's count leaves that button without an icon.
    for (size_t i = 0; i < std::size(knoepfe); ++i)
        if (AnsichtBilder[i] < bilder.Count())
            knoepfe[i]->setIcon(QIcon(QPixmap::fromImage(bilder.Image(AnsichtBilder[i]))));
}

// ---- Texts -----------------------------------------------------------------------------

void TPrint_Dlg2::SetzeSprache()
{
    // The text goes to the property the widget kind has: a button's text, a group box's title, or
    // a label's text. Any other kind gets nothing.
    auto text = [](QWidget* w, const QString& de, const QString& uk, const QString& fr) {
        const QString t = SprachText(de, uk, fr);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(t);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(t);
    };
    // With this helper, French shows the German text.
    auto deutsch = [&](QWidget* w, const QString& de, const QString& uk) { text(w, de, uk, de); };
    setWindowTitle(SprachText(QStringLiteral("Druckvorschau"), QStringLiteral("Preview printout"),
                              QStringLiteral("Vue préliminaire de l´impression")));
    text(KalibBtn, "Kal&ibrieren...", "C&alibration...", "C&alibration...");
    text(StandardBtn, "Rese&t", "&Reset", "&Reset");
    text(SetupBtn, "S&etup...", "&Setup...", "&Réglages...");
    text(OKBtn, "&Drucken", "&Print", "&Imprimer");
    text(CancelBtn, "&Schliessen", "&Close", "&Annuler");
    text(GroupBox1, "Ansichten", "Views", "&Vue");
    deutsch(Label4, "Anzahl:", "Count:");
    deutsch(Label5, "Aktiv:", "Active:");
    text(GroupBox2, "Ansicht-Optionen", "View options", "Options");
    text(GroupBox3, "Ansicht-Skalierung", "View scale", "Echelle");
    text(GroupBox4, "Papier", "Paper orientation", "Orientation Papier");
    text(Randgroup, "Ansicht-Position", "View position", "Marge");
    text(cb_Querformat, "&Querformat", "Landscape", "Paysage");
    text(cb_Hochformat, "&Hochformat", "Portrait", "Portrait");
    text(cb_Bohrungen, "Bohrungen", "D&rillings", "P&erçages && fraisages");
    text(cb_Leiterbahnen, "&Leiterbahnen", "&Copper tracks", "M&esures");
    text(cb_Bauteile, "&Objekte && Symbole", "&Objects && symbols", "&Objets && symboles");
    text(cb_Lineale, "&Lineale", "R&uler", "R&ègle");
    text(cb_Hintergrund, "H&intergund", "&Background", "&Fond");
    deutsch(cb_Texte, "&Texte", "&Text labels");
    deutsch(cb_Loetstellen, "&Lötstellen", "&Soldering points");
    deutsch(cb_Trenner, "&Trennstellen", "&Splitt points");
    text(cb_Daten, "Da&tenfeld drucken", "&Information footer", "&Information");
    text(GroupBox5, "Exemplare", "Copies", "Copies");
    text(cb_Original, "Original&größe 1:1", "Ori&ginal 1:1", "Ori&ginal 1:1");
    text(cb_Zoom, "&Vergrößern:", "Mag&nification", "Aggrandi&ssement");
    text(cb_Mittig, "&mittig ausrichten", "&Center", "&Centre");
    text(cb_NurEinBlatt, "n&ur ein Blatt drucken:", "Print &one page only", "&Une page seulement");
    text(cb_Schnittmarken, "Sch&nittmarken drucken", "&Cut marks", "&Marque de coupe");
    text(KachelBtn, "Kacheln...", "Ti&le...", "Eti&quette...");
    text(Label3, "Links:", "Left:", "Left:");
    text(VertLabel, "Oben:", "Top:", "Top:");
    text(CopyLabel, "Exemplare", "Copies", "Copies");
    PaintBox1->setToolTip(SprachText(QStringLiteral("Ausdruck verschieben..."), QStringLiteral("Adjust printout..."),
                                     QStringLiteral("Adjuster impression...")));
    RangeCombo->setItemText(0, SprachText(QStringLiteral("von gewählter Platine"), QStringLiteral("Selected board"),
                                          QStringLiteral("Sélectionner face avant")));
    RangeCombo->setItemText(1, SprachText(QStringLiteral("von allen Platinen"), QStringLiteral("All boards"),
                                          QStringLiteral("Toutes les faces avant")));
    RangeCombo->setToolTip(SprachText(QStringLiteral("Auswahl"), QStringLiteral("Selection"), QStringLiteral("Sélection")));
    CopySpin->setToolTip(SprachText(QStringLiteral("Anzahl der zu druckenden Exemplare"),
                                    QStringLiteral("Number of copies to print"),
                                    QStringLiteral("Nombre de copies à imprimer")));
    struct Hinweis {
        QToolButton* Knopf;
        const char* De;
        const char* Uk;
    };
    const Hinweis hinweise[] = {
        {UmrissBtn, "S/W-Darstellung", "Black & White"},
        {LoetBtn, "Platine wenden", "View opposite side (Turn round)"},
        {DurchsichtBtn, "Andere Platinenseite bearbeiten (Durchsicht)", "View opposite side (Right through)"},
        {RoentgenBtn, "Röntgenblick", "X-ray"},
        {BitmapBtn, "BMP-Rendering", "BMP-Rendering"},
        {FreiBtn, "Freie Bereiche anzeigen", "Show unused areas"},
        {ShowPotentialBtn, "Potenziale anzeigen", "Show potentials"},
    };
    // Language index 1 gets English; every other index, French included, gets German.
    for (const Hinweis& h : hinweise)
        h.Knopf->setToolTip(LanguageIndex == 1 ? QString::fromUtf8(h.Uk) : QString::fromUtf8(h.De));
    // These translated words are kept in members for use outside this method.
    sProjekt = SprachText(QStringLiteral("Projekt"), QStringLiteral("Project"), QStringLiteral("Projet"));
    sAbmessungen = SprachText(QStringLiteral("Abmessungen"), QStringLiteral("Dimensions"), QStringLiteral("Dimensions"));
    sBlatt = SprachText(QStringLiteral("Blatt"), QStringLiteral("Page"), QStringLiteral("Page"));
    BlattLabel->setText(sBlatt);
}

// ---- Board and controls -----------------------------------------------------------------

void TPrint_Dlg2::ZeigeEinstellungen()
{
    // Anpassen is held off while the controls are filled and restored at the end.
    const bool altAnpassen = Anpassen;
    Anpassen = false;
    const QList<QWidget*> felder = Inhalt->findChildren<QWidget*>();
    // One blocker per child of Inhalt stays alive until the method returns. Setting the controls
    // therefore fires no handler that could write half-filled settings back into the view.
    std::vector<std::unique_ptr<QSignalBlocker>> sperren;
    for (QWidget* w : felder)
        sperren.push_back(std::make_unique<QSignalBlocker>(w));
    const TAnsicht& v = *Platine->Ansicht;
    se_Ansichten->setValue(AnsichtenZahl());
    // The zoom factor shows as a rounded percentage. Example: 1.25 gives 125.
    S_Wert->setValue(Round(Zoom(v) * 100));
    L_Scale->setText(QString::number(S_Wert->value()) + QLatin1Char('%'));
    cb_Querformat->setChecked(Platine->po_Querformat);
    cb_Hochformat->setChecked(!Platine->po_Querformat);
    // The orientation is changed only while the printer is not painting.
    if (!Printer().paintingActive())  // the printer's orientation follows the board
        Printer().setPageOrientation(Platine->po_Querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
    cb_Hintergrund->setChecked(v.po_Hintergrund);
    cb_Lineale->setChecked(v.po_Lineale);
    cb_Leiterbahnen->setChecked(v.po_Leiterbahnen);
    cb_Bohrungen->setChecked(v.po_Bohrungen);
    cb_Bauteile->setChecked(v.po_Bauteile);
    cb_Texte->setChecked(v.po_Texte);
    cb_Loetstellen->setChecked(v.po_Loetstellen);
    cb_Trenner->setChecked(v.po_Trenner);
    cb_Original->setChecked(v.po_Original);
    cb_Zoom->setChecked(!v.po_Original);
    cb_Mittig->setChecked(v.po_Mittig);
    cb_NurEinBlatt->setChecked(Platine->po_NurEinBlatt);
    cb_BlattNr->setValue(Platine->po_BlattNr);
    cb_Schnittmarken->setChecked(Platine->po_Schnittmarken);
    cb_Daten->setChecked(Platine->po_Daten);
    UmrissBtn->setChecked(v.pa_Umriss);
    LoetBtn->setChecked(v.pa_LoetSeite);
    DurchsichtBtn->setChecked(v.pa_Durchsicht);
    RoentgenBtn->setChecked(v.pa_Durchscheinen);
    BitmapBtn->setChecked(v.pa_3d);
    FreiBtn->setChecked(v.pa_FreieBereiche);
    ShowPotentialBtn->setChecked(v.pa_Potentiale);
    SetEinheit();
    Anpassen = altAnpassen;
}

void TPrint_Dlg2::LeseEinstellungen()
{
    TAnsicht& v = *Platine->Ansicht;
    Platine->po_NumPrintAnsichten = se_Ansichten->value();
    const Extended altZoom = Zoom(v);
    // Original size forces zoom 1. Otherwise the scroll value gives the zoom, for example 150
    // gives 1.5.
    v.po_Zoom = cb_Original->isChecked() ? 1.0L : S_Wert->value() / 100.0L;
    S_Wert->setEnabled(cb_Zoom->isChecked());
    EinheitBtn->setEnabled(cb_Lineale->isChecked());
    cb_Hintergrund->setEnabled(!UmrissBtn->isChecked());
    // Showing free areas forces copper tracks on and greys out their box.
    cb_Leiterbahnen->setEnabled(!FreiBtn->isChecked());
    if (FreiBtn->isChecked())
        cb_Leiterbahnen->setChecked(true);
    // The offsets are rescaled by the old zoom over the new. Example: zoom 1 to 2 turns a po_OX of
    // 400 into 200.
    v.po_OX = Round(altZoom / v.po_Zoom * v.po_OX);
    v.po_OY = Round(altZoom / v.po_Zoom * v.po_OY);
    v.po_Mittig = cb_Mittig->isChecked();
    v.po_Hintergrund = cb_Hintergrund->isChecked();
    Platine->po_Daten = cb_Daten->isChecked();
    // Rulers stay on only without tiling, that is, with 1 tile across and 1 tile down.
    v.po_Lineale = cb_Lineale->isChecked() && v.po_KachelnX == 1 && v.po_KachelnY == 1;
    v.po_Bauteile = cb_Bauteile->isChecked();
    v.po_Leiterbahnen = cb_Leiterbahnen->isChecked();
    v.po_Loetstellen = cb_Loetstellen->isChecked();
    v.po_Bohrungen = cb_Bohrungen->isChecked();
    v.po_Trenner = cb_Trenner->isChecked();
    v.po_Original = cb_Original->isChecked();
    Platine->po_Querformat = cb_Querformat->isChecked();
    Platine->po_Schnittmarken = cb_Schnittmarken->isChecked();
    Platine->po_NurEinBlatt = cb_NurEinBlatt->isChecked();
    Platine->po_BlattNr = cb_BlattNr->value();
    v.pa_Umriss = UmrissBtn->isChecked();
    v.pa_LoetSeite = LoetBtn->isChecked();
    v.pa_Durchsicht = DurchsichtBtn->isChecked();
    v.pa_Durchscheinen = RoentgenBtn->isChecked();
    v.pa_3d = BitmapBtn->isChecked();
    v.pa_FreieBereiche = FreiBtn->isChecked();
    v.pa_Potentiale = ShowPotentialBtn->isChecked();
    v.po_Texte = cb_Texte->isChecked();
    SetEinheit();
    if (!Printer().paintingActive())
        Printer().setPageOrientation(Platine->po_Querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TPrint_Dlg2::SetEinheit()
{
    // With no board the unit shown is millimetres.
    const TLaengenmass e = Platine ? Platine->Ansicht->po_Einheit : lmMM;
    // Any unit other than mm and inch shows as "N".
    EinheitBtn->setText(e == lmMM ? QStringLiteral("mm") : e == lmInch ? QStringLiteral("inch") : QStringLiteral("N"));
}

void TPrint_Dlg2::BereiteAnsichtVor(TAnsicht& v)
{
    // The view becomes both the board's view and the global CurrentView. Potentials, outline mode
    // and free areas are then set up for it.
    Platine->Ansicht = &v;
    CurrentView = &v;
    Platine->SetzePotentiale();
    Platine->SetUmrissModus(v.pa_Umriss);
    // Free areas are cleared when the view hides them, and computed only when shown and not yet
    // present.
    if (!v.pa_FreieBereiche)
        Platine->LoescheFreieBereiche();
    else if (!Platine->HasteFreieBereiche)
        Platine->FreieBereiche();
}

// ---- Handlers ---------------------------------------------------------------------------

void TPrint_Dlg2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // From here on resizes set ResizeFlag.
    HastePrinterDaten = true;
    // Clearing the PDF path makes the last status panel show the printer name again.
    PdfGeschrieben.clear();
    Timer->start();
}

// A closed preview draws nothing more: its timer stops, and it lets go of
// the boards, which a new or opened project frees.
void TPrint_Dlg2::hideEvent(QHideEvent* e)
{
    Timer->stop();
    ResizeFlag = false;
    HasteStart = false;
    Anpassen = false;
    // The boards are dropped so the hidden dialog holds no pointer into them.
    Platine = nullptr;
    PlatinenListe.clear();
    QDialog::hideEvent(e);
}

void TPrint_Dlg2::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (HastePrinterDaten)
        ResizeFlag = true;
}

void TPrint_Dlg2::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        HelpBtnClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Never while printing: the layout would take the board being printed.
void TPrint_Dlg2::TimerTimer()
{
    // Nothing happens unless a resize is pending. It is also skipped while Dokument is set.
    if (!ResizeFlag || Dokument)
        return;
    ResizeFlag = false;
    // Anpassen is raised before the redraw that follows a resize.
    Anpassen = true;
    Redraw();
}

void TPrint_Dlg2::TabsChange()
{
    const int i = Tabs->currentIndex();
    // A tab index outside the board list is ignored.
    if (i < 0 || size_t(i) >= PlatinenListe.size())
        return;
    Platine = PlatinenListe[size_t(i)];
    ZeigeEinstellungen();
    // This rebuilds the view list, selects the last view, shows its settings and redraws before
    // the board is prepared below.
    se_AnsichtenChange();
    TAnsicht& v = *Platine->Ansicht;
    Platine->SetzePotentiale();
    if (!v.pa_FreieBereiche)
        Platine->LoescheFreieBereiche();
    else if (!Platine->HasteFreieBereiche)
        Platine->FreieBereiche();
    Platine->SetUmrissModus(v.pa_Umriss);
    Anpassen = true;
    Redraw();
}

void TPrint_Dlg2::se_AnsichtenChange()
{
    if (!Platine)
        return;
    const int n = se_Ansichten->value();
    {
        // The blocker stops clear and addItem from calling cb_AnsichtenChange on every step. It is
        // called once explicitly afterwards.
        const QSignalBlocker sperre(cb_Ansichten);
        cb_Ansichten->clear();
        for (int i = 1; i <= n; ++i)
            cb_Ansichten->addItem(Translate(QStringLiteral("Ansicht")) + QLatin1Char(' ') + QString::number(i));
        // The last view is selected. Example: n = 3 selects "Ansicht 3" at index 2.
        cb_Ansichten->setCurrentIndex(n - 1);
    }
    Platine->po_NumPrintAnsichten = n;
    cb_AnsichtenChange();
}

void TPrint_Dlg2::cb_AnsichtenChange()
{
    const int i = cb_Ansichten->currentIndex();
    if (!Platine || i < 0)
        return;
    // The combo index picks the matching entry of the board's PrintAnsicht.
    Platine->Ansicht = &Platine->PrintAnsicht[size_t(i)];
    CurrentView = Platine->Ansicht;
    ZeigeEinstellungen();
    Redraw();
}

void TPrint_Dlg2::LoetBtnClick()
{
    // The view flag is set straight from the button. The board's solder points are then updated
    // before redrawing.
    Platine->Ansicht->pa_LoetSeite = LoetBtn->isChecked();
    Platine->SetzeBauteilLoetstellenDM(nullptr, false);
    Redraw();
}

void TPrint_Dlg2::DurchsichtBtnClick()
{
    // This works like LoetBtnClick but for the see-through flag.
    Platine->Ansicht->pa_Durchsicht = DurchsichtBtn->isChecked();
    Platine->SetzeBauteilLoetstellenDM(nullptr, false);
    Redraw();
}

void TPrint_Dlg2::ShowPotentialBtnClick()
{
    // All settings are read back, the potentials flag among them.
    LeseEinstellungen();
    Redraw();
}

void TPrint_Dlg2::EinheitBtnClick()
{
    TLaengenmass& e = Platine->Ansicht->po_Einheit;
    // The unit cycles mm, inch, grid and back to mm.
    e = e == lmMM ? lmInch : e == lmInch ? lmGrid : lmMM;
    Redraw();
}

void TPrint_Dlg2::S_WertChange()
{
    L_Scale->setText(QString::number(S_Wert->value()) + QLatin1Char('%'));
    // ResizeFlag makes the next timer tick redraw once more with Anpassen set.
    ResizeFlag = true;
    Redraw();
}

void TPrint_Dlg2::cb_MittigClick()
{
    Redraw();
    // The printout can be dragged only when not centred, shown by an open-hand cursor and tooltip.
    const bool ziehbar = Platine && !Platine->Ansicht->po_Mittig;
    PaintBox1->setCursor(ziehbar ? QCursor(Qt::OpenHandCursor) : QCursor());
    PaintBox1->setToolTip(ziehbar ? SprachText(QStringLiteral("Ausdruck verschieben..."),
                                               QStringLiteral("Adjust printout..."),
                                               QStringLiteral("Adjuster impression..."))
                                  : QString());
}

void TPrint_Dlg2::SetupClick()
{
    // When the setup dialog returns true, the printer's orientation is copied onto the two radio
    // buttons.
    if (seams().PrinterSetup(Printer())) {
        const bool quer = Printer().pageLayout().orientation() == QPageLayout::Landscape;
        cb_Querformat->setChecked(quer);
        cb_Hochformat->setChecked(!quer);
    }
    Redraw();
}

// The margin is parsed leniently and passed on as double.
void TPrint_Dlg2::ed_LinkerRandExit() { SetzeLinkerRand(double(StrToFloatLenient(ed_LinkerRand->text()))); }

void TPrint_Dlg2::ed_ObererRandExit() { SetzeObererRand(double(StrToFloatLenient(ed_ObererRand->text()))); }

void TPrint_Dlg2::KachelBtnClick()
{
    // This needs the shared default dialog and a board; otherwise it returns with nothing changed.
    if (!Default_Dlg || !Platine)
        return;
    TAnsicht& v = *Platine->Ansicht;
    TPropScrollbox* zeilen = Default_Dlg->PropScrollBox;
    zeilen->ClearProps();
    Default_Dlg->setWindowTitle(Translate(QStringLiteral("Kacheln")));
    // The tiling dialog uses help context 0.
    Default_Dlg->HelpContext = 0;
    const QString abstand = Translate(QStringLiteral("Abstand")) + QStringLiteral(" [mm]");
    // Spacings are shown divided by 100 with up to 8 significant digits.
    QString ax = QString::number(double(v.po_KachelAbstand.x / 100), 'g', 8);
    QString ay = QString::number(double(v.po_KachelAbstand.y / 100), 'g', 8);
    zeilen->AddCaptionProp(Translate(QStringLiteral("Horizontal")));
    // The spin rows get the view's tile counts by pointer. The spacing strings are converted back
    // only when the dialog ends with 1.
    zeilen->AddSpinProp(Translate(QStringLiteral("Anzahl")), &v.po_KachelnX, 1, 10, 60);
    zeilen->AddEditProp(abstand, &ax, 0, 60);
    zeilen->AddCaptionProp(Translate(QStringLiteral("Vertikal")));
    zeilen->AddSpinProp(Translate(QStringLiteral("Anzahl")), &v.po_KachelnY, 1, 10, 60);
    zeilen->AddEditProp(abstand, &ay, 0, 60);
    if (Default_Dlg->ShowModal() == 1) {
        v.po_KachelAbstand.x = StrToFloatLenient(ax) * 100;
        v.po_KachelAbstand.y = StrToFloatLenient(ay) * 100;
    }
    Redraw();
}

void TPrint_Dlg2::KalibBtnClick()
{
    if (KorrekturDlg)
        KorrekturDlg->exec();
}

void TPrint_Dlg2::StandardBtnClick()
{
    // All ten print views are reset. Only view 0 is centred, and view i gets both offsets set to
    // -1000·i, so view 2 gets -2000.
    Anpassen = false;
    Platine->po_NurEinBlatt = false;
    Platine->po_NumPrintAnsichten = 1;
    Platine->po_Schnittmarken = true;
    Platine->po_Querformat = false;
    Platine->po_Daten = true;
    for (int i = 0; i < 10; ++i) {
        TAnsicht& v = Platine->PrintAnsicht[size_t(i)];
        v.Init();
        v.po_Mittig = i == 0;
        v.po_OX = v.po_OY = -1000 * i;
    }
    CopySpin->setValue(1);
    RangeCombo->setCurrentIndex(0);
    {
        const QSignalBlocker sperre(cb_Ansichten);
        cb_Ansichten->clear();
        cb_Ansichten->addItem(Translate(QStringLiteral("Ansicht")) + QStringLiteral(" 1"));
    }
    Platine->Ansicht = &Platine->PrintAnsicht[0];
    CurrentView = Platine->Ansicht;
    ZeigeEinstellungen();
    Anpassen = true;
    Redraw();
}

void TPrint_Dlg2::HelpBtnClick() { ShowHelpTopic(HilfeDrucken); }

// ---- Status bar ---------------------------------------------------------------------------

int32_t TPrint_Dlg2::BlaetterZuDrucken(TPlatine* board)
{
    // A board printing one page only counts one sheet.
    if (board->po_NurEinBlatt)
        return 1;
    // BlaetterGesamt works on Platine, so the board is swapped in for the count and the previous
    // one restored.
    TPlatine* alt = std::exchange(Platine, board);
    const int32_t t = BlaetterGesamt();
    Platine = alt;
    return t;
}

void TPrint_Dlg2::ZeigeStatus()
{
    if (!Platine)
        return;
    StatusPanel[0]->setText(Platine->BeschreibungW);
    const int32_t t = BlaetterGesamt();
    StatusPanel[1]->setText(t == 1 ? SprachText(QStringLiteral("1 Blatt"), QStringLiteral("1 page "),
                                                QStringLiteral("1 page "))
                                   : QString::number(t) + SprachText(QStringLiteral(" Blätter "),
                                                                     QStringLiteral(" pages"), QStringLiteral(" pages")));
    int32_t s = 0;
    // Range 0 counts the current board times copies; otherwise every board is summed. Example:
    // boards of 3 and 1 sheets with 2 copies give 8.
    if (RangeCombo->currentIndex() == 0)
        s = BlaetterZuDrucken(Platine) * CopySpin->value();
    else
        for (TPlatine* b : PlatinenListe)
            s += BlaetterZuDrucken(b) * CopySpin->value();
    StatusPanel[2]->setText(
        s == 1 ? SprachText(QStringLiteral("1 Blatt zu drucken"), QStringLiteral("1 page to print"),
                            QStringLiteral("1 page à imprimer"))
               : QString::number(s) + SprachText(QStringLiteral(" Blätter zu drucken"), QStringLiteral(" pages to print"),
                                                 QStringLiteral(" pages à imprimer")));
    // After a job into a PDF file the bar says where the file went.
    StatusPanel[3]->setText(PdfGeschrieben.isEmpty()
                                ? PrinterName()
                                : SprachText(QStringLiteral("PDF gespeichert: %1"), QStringLiteral("PDF saved: %1"),
                                             QStringLiteral("PDF enregistré : %1"))
                                      .arg(PdfGeschrieben));
}
