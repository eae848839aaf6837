// The tools of the main window driven as a user drives them: tool buttons,
// zoom buttons and items, the unit, the pen width, keys and the wheel.
#include "app/MainWindowSupport.h"

#include "app/Werkzeugknoepfe.h"

#include "board/PlatineScrollbox.h"
#include "board/TempLinie.h"
#include "foundation/Dlg_Default.h"
#include "foundation/SBEx.h"
#include "foundation/Translator.h"
#include "objects/Auge.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/PropDialogRun.h"
#include "platform/ColorGrd.h"

#include <QtGui/QAction>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <array>
#include <map>
#include <set>
#include <string>
#include <cmath>

namespace {

QCursor Zeigerform(int nr)
{
    if (nr == -1)
        return QCursor(Qt::BlankCursor);
    if (nr == -14)
        return QCursor(Qt::SplitHCursor);
    return nr > 0 ? Bildschirmzeiger(nr) : QCursor(Qt::ArrowCursor);
}

class WerkzeugeTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        seams().ClipCursor = [this](const TRect* r) { Geklammert += r ? 1 : 0; };
        seams().GetCursorPos = [this] { return Zeigerort; };
        seams().SetCursorPos = [this](QPoint p) {
            Zeigerort = p;
            Gesetzt << p;
        };
        Form = Starte();
        Form->show();
    }
    void TearDown() override
    {
        if (Form)
            Form->hide();
        Form.reset();
        // A window started in another language installed Qt's texts of it.
        InstallQtTranslation(1);
        MainWindowTest::TearDown();
    }
    TPlatine& B() { return *Form->Platine; }
    QToolButton* Knopf(const QString& name) { return qobject_cast<QToolButton*>(Form->Controls.value(name)); }
    QAction* Eintrag(const QString& name) { return qobject_cast<QAction*>(Form->Controls.value(name)); }
    void Klick(const QString& name)
    {
        QToolButton* k = Knopf(name);
        ASSERT_TRUE(k) << name.toStdString();
        QTest::mouseClick(k, Qt::LeftButton);
    }
    TDraht* Linie(int x)
    {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btLine;
        d->PunktListe.Add({x, 1000});
        d->PunktListe.Add({x + 1000, 1000});
        TDraht* roh = d.get();
        B().BauteilListe.push_back(std::move(d));
        return roh;
    }
    void Taste(int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Form.get(), Qt::Key(key), mods); }
    // A real wheel turn at a point of a widget.
    bool Rad(QWidget* w, QPoint p, int delta, Qt::KeyboardModifiers mods = {})
    {
        QWheelEvent e(p, w->mapToGlobal(p), {}, {0, delta}, Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    }
    // The board point under a pixel of the board view.
    TPoint Unter(QPoint p) { return B().PlatinenPos({p.x() + B().ooffset.X, p.y() + B().ooffset.Y}); }

    std::unique_ptr<TForm1> Form;
    int Geklammert = 0;
    QPoint Zeigerort{5, 5};
    QList<QPoint> Gesetzt;
};

// Each tool button picks its mode, is the one button down, shows its
// pointer and sets what its drawings start with.
TEST_F(WerkzeugeTest, EveryToolButtonPicksItsModePointerAndPresets)
{
    struct Fall {
        const char* Knopf;
        TEditMode Modus;
        int Zeiger;
        int Farbe;   // foreground square, -1 unchanged
        int Breite;  // pen-width item, -1 unchanged
        bool Kreuz;  // the board draws its own crosshair
        bool Halten; // the pointer is held on the board
    };
    const Fall faelle[] = {
        {"ZoomBtn", emZoom, 1, -1, -1, false, false},
        {"DrahtBtn", emDraht, 6, 7, 4, true, true},
        {"AnschlussBtn", emAnschluss, 8, 7, 4, true, true},
        {"TrennBtn", emTrennen, -14, -1, -1, false, false},
        {"TextBtn", emText, 14, 0, -1, true, false},
        {"LinieBtn", emLine, 10, 0, 1, true, false},
        {"RectBtn", emRechteck, 12, 0, 1, true, false},
        {"KreisBtn", emKreis, 11, 0, 1, true, false},
        {"PolygonBtn", emPolygon, 13, 0, 1, true, false},
        {"PinBtn", emPin, 9, 15, 6, true, true},
        {"TestBtn", emTesten, 15, -1, -1, false, false},
        {"BohrBtn", emBohren, -1, -1, -1, true, true},
        {"UrsprungBtn", emUrsprung, -1, -1, -1, true, true},
        {"PotentialBtn", emPotential, -1, -1, -1, true, true},
        {"LoetstelleBtn", emVerloetung, 0, -1, -1, true, false},
        {"StandardBtn", emStandard, 0, -1, -1, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Knopf);
        // Every tool starts from the plain standard mode.
        Klick(QStringLiteral("StandardBtn"));
        B().Fadenkreuz.reset();
        B().ClipMausAus();
        Form->StiftbreiteCombo->setCurrentIndex(12);
        Form->ColorGrid->SetForegroundIndex(3);
        B().AktStiftFarbe = RGBColor(1, 2, 3);
        B().WillsteAutoScroll = false;
        Geklammert = 0;

        Klick(QString::fromLatin1(f.Knopf));
        EXPECT_EQ(B().EditMode(), f.Modus);
        for (QToolButton* k : Form->ToolButtons)
            EXPECT_EQ(k->isChecked(), k == Knopf(QString::fromLatin1(f.Knopf))) << k->objectName().toStdString();
        EXPECT_TRUE(B().cursor() == Zeigerform(f.Zeiger)) << B().cursor().shape();
        if (f.Farbe >= 0) {
            EXPECT_EQ(Form->ColorGrid->ForegroundIndex(), f.Farbe);
            EXPECT_EQ(B().AktStiftFarbe, TColorGrid::SquareColor(f.Farbe));
            EXPECT_EQ(Form->PenShape->palette().color(QPalette::Window), ToQColor(B().AktStiftFarbe));
        } else {
            EXPECT_EQ(B().AktStiftFarbe, RGBColor(1, 2, 3));
        }
        EXPECT_EQ(Form->StiftbreiteCombo->currentIndex(), f.Breite >= 0 ? f.Breite : 12);
        if (f.Breite >= 0) {
            EXPECT_EQ(B().AktStiftBreite, (std::array{0, 10, 20, 30, 40, 50, 60}[size_t(f.Breite)]));
        }
        EXPECT_EQ(B().Fadenkreuz != nullptr, f.Kreuz);
        EXPECT_EQ(Geklammert > 0, f.Halten);
        EXPECT_EQ(B().WillsteAutoScroll, f.Halten);
    }
    // The holes and net markers place copies of what the tool prepared.
    Klick(QStringLiteral("BohrBtn"));
    auto* loch = dynamic_cast<TBohrung*>(B().AktBauteil);
    ASSERT_TRUE(loch);
    EXPECT_DOUBLE_EQ(loch->DM, B().aktBohrDM);
    B().AktPotentialFarbe = clRed;
    Klick(QStringLiteral("PotentialBtn"));
    ASSERT_TRUE(B().AktBauteil);
    EXPECT_EQ(B().AktBauteil->BauteilTyp(), btPotential);
    EXPECT_EQ(B().AktBauteil->Stiftfarbe(), clRed);
    // The text tool also sets the yellow fill.
    Klick(QStringLiteral("TextBtn"));
    EXPECT_EQ(B().AktBrushFarbe, RGBColor(255, 255, 0));
    EXPECT_EQ(Form->BrushShape->palette().color(QPalette::Window), QColor(255, 255, 0));
}

// Every tool button of both windows, its questions answered, picks its mode
// and shows what the mode's row says: the pointer, whether it is held, the
// crosshair and the unit. Every mode the board does not enter by itself has
// a button, and every button its own tag.
TEST_F(WerkzeugeTest, EveryToolButtonShowsWhatItsModesRowSays)
{
    TPropDialogRun lauf;
    QTimer antwort;
    antwort.setInterval(10);
    QObject::connect(&antwort, &QTimer::timeout, [&] {
        if (lauf.Dlg.isVisible())
            QTest::mouseClick(lauf.Dlg.OKBtn, Qt::LeftButton);
    });
    antwort.start();
    std::set<int> tags;
    std::set<TEditMode> modi;
    for (const TWerkzeugKnopf& w : WerkzeugKnoepfe()) {
        SCOPED_TRACE(w.Name);
        EXPECT_GT(w.Tag, 0);
        EXPECT_TRUE(tags.insert(w.Tag).second);
        modi.insert(w.Modus);
        QToolButton* k = Knopf(QString::fromLatin1(w.Name));
        ASSERT_EQ(k == nullptr, w.NurLayout);
        if (w.NurLayout)
            k = Form->WerkzeugKnopf(w.Modus);
        EXPECT_EQ(k->property("Tag").toInt(), w.Tag);
        EXPECT_FALSE(k->toolTip().isEmpty());
        EXPECT_EQ(k->toolTip(), QString::fromUtf8(w.Hinweis.De));
        Klick(QStringLiteral("StandardBtn"));
        B().Fadenkreuz.reset();
        B().ClipMausAus();
        B().SetEinheit(lmMM);
        Geklammert = 0;

        QTest::mouseClick(k, Qt::LeftButton);
        const TWerkzeug& modus = Werkzeug(w.Modus);
        EXPECT_EQ(B().EditMode(), w.Modus);
        EXPECT_TRUE(k->isChecked());
        EXPECT_TRUE(B().cursor() == Zeigerform(modus.Zeiger)) << B().cursor().shape();
        EXPECT_EQ(Geklammert > 0, modus.HaeltZeiger);
        EXPECT_EQ(B().Fadenkreuz != nullptr, modus.Fadenkreuz);
        EXPECT_EQ(B().GetEinheit() == lmGrid, modus.Lochraster);
    }
    for (int i = 0; i < EditModeCount; ++i)
        EXPECT_EQ(modi.contains(TEditMode(i)), i != emPaste && i != emZweipol) << i;
}

// Every tool button shows its row's hint in each language: English in
// English, German in German and in French; the texts are those the buttons
// have always shown.
TEST_F(WerkzeugeTest, EveryToolButtonShowsItsHintInEachLanguage)
{
    struct Hinweis {
        const char* De;
        const char* En;
    };
    const std::map<std::string, Hinweis> bisher = {
        {"StandardBtn", {"Markieren,Bearbeiten,Verschieben, Ändern", "Select, edit, move, change"}},
        {"ZoomBtn", {"Zoom (Lupe)", "Zoom (magnifier)"}},
        {"DrahtBtn", {"Drähte ziehen (Brücke mit beiden Enden eingelötet)", "Draw wires (bridge soldered at both ends)"}},
        {"AnschlussBtn",
         {"Bauteilanschlußdraht definieren (erstes Ende eingelötet)", "Define a component lead (first end soldered)"}},
        {"TrennBtn", {"Leiterbahn auftrennen", "Cut a track"}},
        {"TextBtn", {"Schaltung beschriften", "Label the circuit"}},
        {"LinieBtn", {"Linien zeichnen", "Draw lines"}},
        {"RectBtn", {"Rechteck zeichnen", "Draw rectangle"}},
        {"KreisBtn", {"Kreis zeichnen", "Draw circle"}},
        {"PolygonBtn", {"Geschlossenes Polygon zeichnen", "Draw closed polygon"}},
        {"PinBtn", {"Anschluß-Pins setzen (z.B. IC-Pin)", "Set pins (e.g. IC pin)"}},
        {"TestBtn",
         {"Elektrische Verbindung prüfen (Durchgangstester)", "Check electrical connection (continuity tester)"}},
        {"BohrBtn", {"Bohren", "Drill"}},
        {"UrsprungBtn", {"Ursprung setzen", "Set origin"}},
        {"PotentialBtn", {"Potenzial hinzufügen", "Add potential"}},
        {"LoetstelleBtn", {"Lötstelle  hinzufügen", "Add soldering point"}},
        {"BohrAugeBtn", {"Rundes Lötauge mit Bohrung zeichnen", "Add pad with drilling"}},
        {"AugeBtn", {"Rundes Lötauge zeichnen", "Add pad"}},
        {"LbBtn", {"Leiterbahn zeichnen", "Add track"}},
    };
    size_t gefunden = 0;
    for (const int sprache : {0, 1, 2}) {
        Form.reset();
        Form = StarteIn(sprache);
        // The layout editor's own buttons are there before its language is set.
        for (const TWerkzeugKnopf& w : WerkzeugKnoepfe())
            if (w.NurLayout)
                Form->WerkzeugKnopf(w.Modus);
        Form->setzeSprache();
        for (const TWerkzeugKnopf& w : WerkzeugKnoepfe()) {
            SCOPED_TRACE(std::string(w.Name) + " language " + std::to_string(sprache));
            const char* text = sprache == 1 ? w.Hinweis.En : sprache == 2 && w.Hinweis.Fr ? w.Hinweis.Fr : w.Hinweis.De;
            ASSERT_TRUE(text);
            QToolButton* k = Knopf(QString::fromLatin1(w.Name));
            ASSERT_TRUE(k);
            EXPECT_FALSE(k->toolTip().isEmpty());
            EXPECT_EQ(k->toolTip(), QString::fromUtf8(text));
            const auto alt = bisher.find(w.Name);
            if (alt == bisher.end())
                continue;
            gefunden += sprache == 0;
            EXPECT_EQ(k->toolTip(), QString::fromUtf8(sprache == 1 ? alt->second.En : alt->second.De));
        }
    }
    EXPECT_EQ(gefunden, bisher.size());
}

// The mode to return to is the one the tool was picked in; the mode's own
// button event does not pick the tool a second time.
TEST_F(WerkzeugeTest, TheModeToReturnToIsTheOneBeforeTheTool)
{
    Klick(QStringLiteral("ZoomBtn"));
    Klick(QStringLiteral("LinieBtn"));
    EXPECT_EQ(B().AltEditMode, emZoom);
    Klick(QStringLiteral("DrahtBtn"));
    EXPECT_EQ(B().AltEditMode, emDraht);
    // The board leaving a mode by itself presses the button of the new one.
    B().SetEditMode(emStandard);
    EXPECT_TRUE(Form->StandardBtn->isChecked());
    EXPECT_FALSE(Form->DrahtBtn->isChecked());
}

// Without a selection the pointer jumps to the board's middle before it is
// held; with one it stays where it is, held all the same.
TEST_F(WerkzeugeTest, APlacingToolMovesThePointerOnlyWithoutSelection)
{
    Klick(QStringLiteral("BohrBtn"));
    ASSERT_EQ(Gesetzt.size(), 1);
    const QRect box(Form->PlatineScrollbox->mapToGlobal(QPoint()), Form->PlatineScrollbox->size());
    EXPECT_TRUE(box.contains(Gesetzt.front()));
    EXPECT_GT(Geklammert, 0);

    Klick(QStringLiteral("StandardBtn"));
    B().ClipMausAus();
    B().BtMarkieren(Linie(1000), true, false);
    B().BtMarkieren(Linie(3000), true, false);
    Gesetzt.clear();
    Geklammert = 0;
    Klick(QStringLiteral("BohrBtn"));
    EXPECT_TRUE(Gesetzt.isEmpty());
    EXPECT_GT(Geklammert, 0);
}

// The pad, track and pad-with-hole tools of the layout editor ask first; a
// cancelled question leaves the standard mode with the tool still down.
TEST_F(WerkzeugeTest, TheLayoutToolsAskForTheirSizesFirst)
{
    TPropDialogRun lauf;
    auto layoutKnopf = [&](const char* name, int tag) {
        auto* k = new QToolButton(Form->ToolPanel);
        k->setObjectName(QLatin1String(name));
        k->setCheckable(true);
        k->setProperty("Tag", tag);
        return k;
    };
    QToolButton* auge = layoutKnopf("AugeBtn", 14);
    QToolButton* bahn = layoutKnopf("LbBtn", 15);
    QToolButton* bohrAuge = layoutKnopf("BohrAugeBtn", 16);
    const QString dm = Translate(QStringLiteral("Durchmesser"));

    QTimer::singleShot(0, &lauf.Dlg, [&] { QTest::mouseClick(lauf.Dlg.CancelBtn, Qt::LeftButton); });
    Form->StandardBtnClick(auge);
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_TRUE(auge->isChecked());
    EXPECT_TRUE(B().cursor() == Zeigerform(0));
    EXPECT_EQ(B().AktBauteil, nullptr);

    QTimer::singleShot(0, &lauf.Dlg, [&] {
        lauf.Text(dm, QStringLiteral("3"));
        QTest::mouseClick(lauf.Dlg.OKBtn, Qt::LeftButton);
    });
    Form->StandardBtnClick(auge);
    EXPECT_EQ(B().EditMode(), emAuge);
    EXPECT_DOUBLE_EQ(B().AktAugeDM, 3.0);
    ASSERT_TRUE(dynamic_cast<TAuge*>(B().AktBauteil));
    EXPECT_TRUE(B().cursor() == Zeigerform(-1));

    QTimer::singleShot(0, &lauf.Dlg, [&] { QTest::mouseClick(lauf.Dlg.OKBtn, Qt::LeftButton); });
    Form->StandardBtnClick(bohrAuge);
    EXPECT_EQ(B().EditMode(), emBohrAuge);
    auto* g = dynamic_cast<TGruppe*>(B().AktBauteil);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->BisteBohrAuge());

    struct Breite {
        const char* Text;
        double Ergebnis;
    };
    for (const Breite& w : {Breite{"0", 0.1}, Breite{"80", 50.0}, Breite{"1,5", 1.5}}) {
        SCOPED_TRACE(w.Text);
        QString caption;
        QTimer::singleShot(0, &lauf.Dlg, [&] {
            caption = lauf.Dlg.windowTitle();
            lauf.Text(Translate(QStringLiteral("Breite")), QString::fromLatin1(w.Text), 0);
            QTest::mouseClick(lauf.Dlg.OKBtn, Qt::LeftButton);
        });
        Form->StandardBtnClick(bahn);
        EXPECT_EQ(caption, QStringLiteral("Leiterbahn"));
        EXPECT_EQ(B().EditMode(), emLeiterbahn);
        EXPECT_DOUBLE_EQ(B().AktLeiterbahnDM, w.Ergebnis);
        EXPECT_EQ(lauf.Dlg.HelpContext, 18000);
    }
    QTimer::singleShot(0, &lauf.Dlg, [&] { QTest::mouseClick(lauf.Dlg.CancelBtn, Qt::LeftButton); });
    Form->StandardBtnClick(bahn);
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_DOUBLE_EQ(B().AktLeiterbahnDM, 1.5);
}

// The zoom buttons and menu items: the whole board, all objects, the
// selection, a step in or out about the middle of the view, real size.
TEST_F(WerkzeugeTest, ZoomButtonsAndItemsZoomByTheirTag)
{
    TDraht* l = Linie(2000);
    B().BtMarkieren(l, true, false);
    Form->DoMenues();
    auto soll = [&](void (*wie)(TPlatine&)) {
        const double alt = B().Zoom();
        const TPoint offset = B().ooffset;
        wie(B());
        const double z = B().Zoom();
        B().SetZoom(alt);
        B().ooffset = offset;
        return z;
    };
    struct Fall {
        const char* Knopf;
        const char* Eintrag;
        void (*Wie)(TPlatine&);
    };
    const Fall faelle[] = {
        {"ZoomPlatineBtn", "Zoomalles1", [](TPlatine& b) { b.ZoomAll(); }},
        {"ZoomAllBtn", "ZoomObjekte1", [](TPlatine& b) { b.ZoomObjects(false); }},
        {"ZoomMarkedBtn", nullptr, [](TPlatine& b) { b.ZoomObjects(true); }},
        {"ZoomRealBtn", "ZoomrealeGrsse", [](TPlatine& b) { b.ZoomReal(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Knopf);
        B().SetZoom(7);
        const double z = soll(f.Wie);
        // The fit depends on the view's size, which follows the board's.
        Klick(QString::fromLatin1(f.Knopf));
        EXPECT_NEAR(B().Zoom(), z, z * 0.05);
        if (f.Eintrag) {
            B().SetZoom(7);
            Eintrag(QString::fromLatin1(f.Eintrag))->trigger();
            EXPECT_NEAR(B().Zoom(), z, z * 0.05);
        }
    }
    // A step keeps the board point in the middle of the view where it is.
    const QPoint mitte(Form->PlatineScrollbox->width() / 2, Form->PlatineScrollbox->height() / 2);
    for (const char* name : {"SpeedButton1", "SpeedButton2"}) {
        SCOPED_TRACE(name);
        B().SetZoom(3);
        const TPoint vorher = Unter(mitte);
        Klick(QString::fromLatin1(name));
        EXPECT_NEAR(B().Zoom(), name[11] == '1' ? 3.6 : 2.5, 1e-9);
        const TPoint nachher = Unter(mitte);
        EXPECT_NEAR(nachher.X, vorher.X, 10);
        EXPECT_NEAR(nachher.Y, vorher.Y, 10);
    }
    B().SetZoom(3);
    Eintrag(QStringLiteral("Zoom2"))->trigger();
    EXPECT_NEAR(B().Zoom(), 3.6, 1e-9);
    Eintrag(QStringLiteral("Zoom3"))->trigger();
    EXPECT_NEAR(B().Zoom(), 3, 1e-9);
    EXPECT_EQ(Eintrag(QStringLiteral("Zoom2"))->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(Eintrag(QStringLiteral("Zoom3"))->shortcut(), QKeySequence(Qt::Key_F6));
}

// The unit button cycles mm, inch, hole pitch; the key beside the left
// Shift key with Ctrl does the same; the menu items pick one.
TEST_F(WerkzeugeTest, TheUnitCyclesByButtonAndKeyAndIsPickedByTheMenu)
{
    B().SetEinheit(lmMM);
    const struct {
        TLaengenmass Einheit;
        const char* Text;
    } folge[] = {{lmInch, "inch"}, {lmGrid, "N"}, {lmMM, "mm"}};
    for (const auto& f : folge) {
        QTest::mouseClick(Form->EinheitBtn, Qt::LeftButton);
        EXPECT_EQ(B().GetEinheit(), f.Einheit);
        EXPECT_EQ(Form->EinheitBtn->text(), QString::fromLatin1(f.Text));
    }
    for (const auto& f : folge) {
        Taste(Qt::Key_Less, Qt::ControlModifier);
        EXPECT_EQ(B().GetEinheit(), f.Einheit);
    }
    Taste(Qt::Key_Less);
    EXPECT_EQ(B().GetEinheit(), lmMM);
    for (const auto& [name, einheit] :
         {std::pair{"miLocheinheiten", lmGrid}, std::pair{"Einheitinch1", lmInch}, std::pair{"Einheitmm1", lmMM}}) {
        Eintrag(QString::fromLatin1(name))->trigger();
        EXPECT_EQ(B().GetEinheit(), einheit);
        EXPECT_TRUE(Eintrag(QString::fromLatin1(name))->isChecked());
    }
}

// Choosing a pen width gives the selection that width as one undo step.
TEST_F(WerkzeugeTest, ThePenWidthBoxSetsTheSelectionsWidth)
{
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    TDraht* l = Linie(2000);
    B().BtMarkieren(l, true, false);
    Form->StiftbreiteCombo->setCurrentIndex(10);
    Form->StiftbreiteCombo->setFocus();
    const size_t schritte = B().Undoliste.size();
    const TPoint vorher = *l->PunktListe[0];
    QTest::keyClick(Form->StiftbreiteCombo, Qt::Key_Down);
    EXPECT_EQ(Form->StiftbreiteCombo->currentIndex(), 11);
    EXPECT_EQ(B().AktStiftBreite, 150);
    EXPECT_EQ(l->Stiftbreite(), 150);
    EXPECT_EQ(B().Undoliste.size(), schritte + 1);
    // The arrow key chose a width: the selection stays where it was.
    EXPECT_EQ(*l->PunktListe[0], vorher);
    // No item chosen counts as 0.1 mm.
    Form->StiftbreiteCombo->setCurrentIndex(-1);
    Form->StiftbreiteComboChange();
    EXPECT_EQ(B().AktStiftBreite, 10);
}

// The arrow keys move the selection, by the grid or, with Shift, by one
// unit; Space turns it as one undo step; Delete deletes it.
TEST_F(WerkzeugeTest, KeysMoveTurnAndDeleteTheSelection)
{
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    TDraht* l = Linie(2000);
    B().BtMarkieren(l, true, false);
    // As after a click on it: the keys go to the board, not to a list box.
    Form->DoMenues();
    const int32_t raster = int32_t(std::lround(SnapStep));
    struct Fall {
        int Taste;
        Qt::KeyboardModifiers Mods;
        TPoint Weg;
    };
    const Fall faelle[] = {
        {Qt::Key_Left, {}, {-raster, 0}},  {Qt::Key_Right, {}, {raster, 0}},
        {Qt::Key_Up, {}, {0, -raster}},    {Qt::Key_Down, {}, {0, raster}},
        {Qt::Key_Left, Qt::ShiftModifier, {-1, 0}}, {Qt::Key_Down, Qt::ShiftModifier, {0, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Taste);
        const TPoint vorher = *l->PunktListe[0];
        Taste(f.Taste, f.Mods);
        EXPECT_EQ(l->PunktListe[0]->X - vorher.X, f.Weg.X);
        EXPECT_EQ(l->PunktListe[0]->Y - vorher.Y, f.Weg.Y);
    }

    const TPoint a = *l->PunktListe[0], e = *l->PunktListe[1];
    B().geaendert = false;
    Taste(Qt::Key_Space);
    EXPECT_NE(*l->PunktListe[1], e);
    EXPECT_EQ(l->PunktListe[0]->X, l->PunktListe[1]->X);  // a level line stands upright
    EXPECT_TRUE(B().geaendert);
    emit Form->Bearbeiten1->aboutToShow();
    Form->Rckgngig1->trigger();
    ASSERT_EQ(B().BauteilListe.size(), 1u);
    auto* zurueck = dynamic_cast<TDraht*>(B().BauteilListe.front().get());
    EXPECT_EQ(*zurueck->PunktListe[0], a);
    EXPECT_EQ(*zurueck->PunktListe[1], e);

    // Space draws nothing in a drawing mode.
    B().BtMarkieren(zurueck, true, false);
    B().SetEditMode(emLine);
    Taste(Qt::Key_Space);
    EXPECT_EQ(*zurueck->PunktListe[1], e);
    B().SetEditMode(emStandard);

    B().BtMarkieren(zurueck, true, false);
    Taste(Qt::Key_Delete);
    EXPECT_TRUE(B().BauteilListe.empty());
}

// Keys typed into a text box stay there: the selection neither moves nor goes.
TEST_F(WerkzeugeTest, KeysForATextBoxLeaveTheSelectionAlone)
{
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    TDraht* l = Linie(2000);
    B().BtMarkieren(l, true, false);
    Form->L_Edit->setEnabled(true);
    Form->L_Edit->setFocus();
    Form->L_Edit->setText(QStringLiteral("1.0"));
    Form->L_Edit->setCursorPosition(0);
    const TPoint vorher = *l->PunktListe[0];
    QTest::keyClick(Form->L_Edit, Qt::Key_Right);
    QTest::keyClick(Form->L_Edit, Qt::Key_Delete);
    QTest::keyClick(Form->L_Edit, Qt::Key_Space);
    EXPECT_EQ(*l->PunktListe[0], vorher);
    ASSERT_EQ(B().BauteilListe.size(), 1u);
    EXPECT_EQ(Form->L_Edit->text(), QStringLiteral("1 0"));
}

// Esc ends what is being drawn, as a right click at the pointer would, and
// nudges the pointer; in the standard mode it opens no menu.
TEST_F(WerkzeugeTest, EscEndsTheDrawingAtThePointer)
{
    Zeigerort = B().mapToGlobal(QPoint(50, 50));
    Klick(QStringLiteral("TrennBtn"));
    ASSERT_EQ(B().EditMode(), emTrennen);
    Gesetzt.clear();
    Taste(Qt::Key_Escape);
    EXPECT_EQ(B().EditMode(), emStandard);
    EXPECT_TRUE(Form->StandardBtn->isChecked());
    ASSERT_EQ(Gesetzt.size(), 1);
    EXPECT_EQ(Gesetzt.front(), B().mapToGlobal(QPoint(51, 51)));

    Gesetzt.clear();
    Taste(Qt::Key_Escape);
    EXPECT_FALSE(Form->findChild<QMenu*>(QStringLiteral("BauteilMenu"))->isVisible());
    EXPECT_TRUE(Gesetzt.isEmpty());
}

// Ctrl+Tab shows the next board, after the last the first; not while a
// drag is under way.
TEST_F(WerkzeugeTest, CtrlTabShowsTheNextBoard)
{
    Form->ErzeugePlatine();
    Form->ErzeugePlatine();
    ASSERT_EQ(Form->Tabset->currentIndex(), 2);
    Taste(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form->Tabset->currentIndex(), 0);
    EXPECT_EQ(Form->Platine, Form->PlatinenListe[0]);
    Taste(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form->Platine, Form->PlatinenListe[1]);
    B().Beginne<TVerschiebenGeste>();
    Taste(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form->Platine, Form->PlatinenListe[1]);
    B().GesteBeenden();
}

// The wheel over the board zooms about the pointer, with or without keys
// held; over the rulers and the tabs it does nothing; over the library strip
// it scrolls the strip by the wheel's distance.
TEST_F(WerkzeugeTest, TheWheelZoomsAboutThePointerAndScrollsTheLibrary)
{
    B().SetZoom(3);
    Form->PlatineChange(&B());
    // A point of the board in the visible part of the view.
    const QPoint p = B().mapFrom(Form->PlatineScrollbox,
                                 QPoint(Form->PlatineScrollbox->width() / 3, Form->PlatineScrollbox->height() / 4));
    struct Fall {
        int Delta;
        Qt::KeyboardModifiers Mods;
        double Faktor;
    };
    const Fall faelle[] = {
        {120, {}, 1.2}, {-120, {}, 1 / 1.2}, {120, Qt::ShiftModifier, 1.2}, {-120, Qt::ControlModifier, 1 / 1.2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Delta);
        const double z = B().Zoom();
        const TPoint unter = Unter(p);
        EXPECT_TRUE(Rad(&B(), p, f.Delta, f.Mods));
        EXPECT_NEAR(B().Zoom(), z * f.Faktor, 1e-9);
        const TPoint jetzt = Unter(p);
        EXPECT_NEAR(jetzt.X, unter.X, 10);
        EXPECT_NEAR(jetzt.Y, unter.Y, 10);
    }
    const double z = B().Zoom();
    for (QWidget* w : {Form->HScale, Form->VScale, static_cast<QWidget*>(Form->Tabset)}) {
        EXPECT_TRUE(Rad(w, QPoint(5, 5), 120));
        EXPECT_DOUBLE_EQ(B().Zoom(), z);
    }

    auto* streifen = new TPlatine;
    streifen->setFixedSize(200, 3000);
    Form->LibScrollBox->setWidget(streifen);
    Form->LibScrollBox->verticalScrollBar()->setValue(300);
    const QPoint q = streifen->mapFrom(Form->LibScrollBox->viewport(), QPoint(20, 20));
    EXPECT_TRUE(Rad(streifen, q, 120));
    EXPECT_EQ(Form->LibScrollBox->verticalScrollBar()->value(), 180);
    EXPECT_TRUE(Rad(streifen, q, -240));
    EXPECT_EQ(Form->LibScrollBox->verticalScrollBar()->value(), 420);
    EXPECT_DOUBLE_EQ(B().Zoom(), z);
}

// Every button of the window tells what it does.
TEST_F(WerkzeugeTest, EveryButtonHasItsHint)
{
    for (QObject* o : std::as_const(Form->Controls))
        if (auto* k = qobject_cast<QToolButton*>(o)) {
            EXPECT_FALSE(k->toolTip().isEmpty()) << k->objectName().toStdString();
        }
    const std::pair<const char*, const char*> stichproben[] = {
        {"StandardBtn", "Markieren,Bearbeiten,Verschieben, Ändern"},
        {"TestBtn", "Elektrische Verbindung prüfen (Durchgangstester)"},
        {"LoetstelleBtn", "Lötstelle  hinzufügen"},
        {"ZoomRealBtn", "Reale Grösse darstellen"},
        {"EinheitBtn", "Raster umschalten STRG+\"<\""},
        {"ColorGrid", "Stiftfarbe (VG) einstellen: linke Maustaste ;  Füllfarbe (HG) einstellen: rechte Maustaste"},
    };
    for (const auto& [name, text] : stichproben)
        EXPECT_EQ(qobject_cast<QWidget*>(Form->Controls.value(QLatin1String(name)))->toolTip(), QString::fromUtf8(text));
}

// The colour grid shows the system palette: the first eight entries, then
// the last eight.
TEST(ColorGridTest, SquaresShowTheSystemPaletteAndButtonsPickThem)
{
    const std::pair<int, TColor> felder[] = {{0, RGBColor(0, 0, 0)},       {7, RGBColor(192, 192, 192)},
                                             {8, RGBColor(128, 128, 128)}, {11, RGBColor(255, 255, 0)},
                                             {15, RGBColor(255, 255, 255)}};
    for (const auto& [i, farbe] : felder)
        EXPECT_EQ(TColorGrid::SquareColor(i), farbe) << i;
    TColorGrid grid;
    grid.show();
    Qt::MouseButton zuletzt = Qt::NoButton;
    grid.OnMouseUp = [&](Qt::MouseButton b) { zuletzt = b; };
    const QPoint feld11(3 * grid.width() / 8 + 2, grid.height() * 3 / 4);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, feld11);
    EXPECT_EQ(grid.ForegroundIndex(), 11);
    EXPECT_EQ(zuletzt, Qt::LeftButton);
    QTest::mouseClick(&grid, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(grid.BackgroundIndex(), 0);
    EXPECT_EQ(grid.BackgroundColor(), clBlack);
    EXPECT_EQ(grid.ForegroundColor(), RGBColor(255, 255, 0));
}

}  // namespace
