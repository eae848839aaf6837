// The feedback a mode draws on the board goes with the mode: after every
// change of tool and every cancel the board's picture is what a fresh
// painting shows, with no piece of a crosshair left on it.
#include "app/MainWindowSupport.h"

#include "app/BoardEditor.h"
#include "board/BoardViewSupport.h"
#include "board/Bibo.h"
#include "board/TempLinie.h"
#include "board/platine.h"
#include "foundation/SBEx.h"
#include "objects/Gruppe.h"
#include "objects/Kreis.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <functional>
#include <string>
#include <vector>

namespace {

class CrosshairTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
        // The dialogs a tool opens are answered as Bestaetigen says.
        Dialogwache.setInterval(20);
        QObject::connect(&Dialogwache, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                Bestaetigen ? d->accept() : d->reject();
        });
        Dialogwache.start();
        Form = Starte();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown() override
    {
        Dialogwache.stop();
        Editor.reset();
        Form.reset();
        MainWindowTest::TearDown();
    }
    TForm1& F() { return Editor ? *Editor : *Form; }
    TPlatine& B() { return *F().Platine; }
    QToolButton* Knopf(const char* name) { return qobject_cast<QToolButton*>(F().Controls.value(name)); }
    void Klick(const char* knopf)
    {
        ASSERT_TRUE(Knopf(knopf)) << knopf;
        QTest::mouseClick(Knopf(knopf), Qt::LeftButton);
    }
    // Real mouse events on the board view at a pixel of it.
    void Bewege(QPoint p) { Maus(B(), QEvent::MouseMove, p); }
    void Druecke(QPoint p, Qt::MouseButton knopf = Qt::LeftButton) { Klicke(B(), p, knopf); }
    void Taste(QKeyCombination k) { QTest::keyClick(&F(), k.key(), k.keyboardModifiers()); }
    // Picks the first two-lead entry of the library strip.
    void ZweipolWaehlen()
    {
        TBibo& seite = *Form->LibSeite;
        for (int i = 0; i < Form->LibCombo->count(); ++i) {
            Form->LibCombo->setCurrentIndex(i);
            QCoreApplication::processEvents();
            for (TGruppe* eintrag : seite.Eintraege()) {
                const TRect band = seite.Band(*eintrag);
                Form->LibScrollBox->verticalScrollBar()->setValue(std::max(0, int(band.Top) - 5));
                seite.repaint();
                QTest::mouseClick(&seite, Qt::LeftButton, {}, QPoint(40, band.Top + 10 - seite.ooffset.Y));
                if (B().EditMode() == emZweipol)
                    return;
                Taste(Qt::Key_Escape);
            }
        }
        FAIL() << "no two-lead entry in the library";
    }
    QRect Reste() { return BildschirmReste(B()); }
    // The layout editor of the main board, shown beside the main window.
    void LayoutEditorZeigen()
    {
        Editor = std::make_unique<TBrdEditor>();
        Editor->initialize();
        Editor->LayoutAufnehmen(*Form->Platine);
        Editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
    }

    QTimer Dialogwache;
    bool Bestaetigen = true;
    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TBrdEditor> Editor;
};

TEST_F(CrosshairTest, NoPieceOfACrosshairStaysAfterAModeChangeOrACancel)
{
    const QPoint p(200, 150), q(260, 150);
    struct Fall {
        const char* Name;
        std::function<void()> Tun;
    };
    const Fall faelle[] = {
        {"line tool, then the arrow tool",
         [&] {
             Klick("LinieBtn");
             Bewege(p);
             ASSERT_TRUE(B().Fadenkreuz);
             Klick("StandardBtn");
         }},
        {"a two-lead component placed",
         [&] {
             ZweipolWaehlen();
             Druecke(p);
             Druecke(q);
         }},
        {"Esc while a two-lead component is placed",
         [&] {
             ZweipolWaehlen();
             Bewege(p);
             Taste(Qt::Key_Escape);
         }},
        {"a paste cancelled",
         [&] {
             auto k = std::make_unique<TKreis>();
             k->M = B().PlatinenPos({p.x(), p.y()});
             k->SP = {k->M.X + 300, k->M.Y};
             k->BerechneSpline();
             B().BauteilListe.push_back(std::move(k));
             B().Paint();
             Taste(Qt::CTRL | Qt::Key_A);
             Taste(Qt::CTRL | Qt::Key_C);
             Taste(Qt::CTRL | Qt::Key_V);
             Bewege(p + QPoint(30, 40));
             Taste(Qt::Key_Escape);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        f.Tun();
        EXPECT_EQ(B().EditMode(), emStandard);
        EXPECT_FALSE(B().Fadenkreuz);
        EXPECT_EQ(Reste(), QRect());
    }
}

// The layout editor's tools draw the same crosshair and take it along too.
TEST_F(CrosshairTest, TheLayoutEditorsToolsLeaveNoCrosshairBehind)
{
    LayoutEditorZeigen();
    for (const char* werkzeug : {"BohrBtn", "RectBtn", "TextBtn"}) {
        SCOPED_TRACE(werkzeug);
        Klick(werkzeug);
        Bewege({200, 150});
        ASSERT_TRUE(B().Fadenkreuz);
        Klick("StandardBtn");
        EXPECT_FALSE(B().Fadenkreuz);
        EXPECT_EQ(Reste(), QRect());
    }
}

// Every tool of both windows, ended every way the windows offer, with its
// dialogs confirmed and cancelled: after each move and press and at the end
// the screen shows what a fresh painting shows, with no piece of the
// crosshair or of a rubber drawing left. The tools are taken in four groups,
// each a suite of its own, so that they run side by side.
const QPoint P1(200, 150), P2(260, 150), P3(260, 200), P4(300, 220);

struct Werkzeug {
    const char* Knopf;
    bool ImLayout;
    bool Dialog;  // the tool or its press asks in a dialog
    std::vector<QPoint> Klicks;
};

class CrosshairToolEndTest : public CrosshairTest {
protected:
    void JedesEnde(const std::vector<Werkzeug>& werkzeuge)
    {
        struct Ende {
            const char* Name;
            std::function<void()> Tun;
        };
        const auto bisZumPfeil = [this](const std::function<void()>& tun) {
            for (int i = 0; i < 4 && B().EditMode() != emStandard; ++i)
                tun();
            EXPECT_EQ(B().EditMode(), emStandard);
            EXPECT_FALSE(B().Fadenkreuz);
        };
        const Ende enden[] = {
            {"Esc", [&] { bisZumPfeil([&] { Taste(Qt::Key_Escape); }); }},
            {"right button", [&] { bisZumPfeil([&] { Druecke(P4, Qt::RightButton); }); }},
            {"the arrow tool", [&] { bisZumPfeil([&] { Klick("StandardBtn"); }); }},
            {"the zoom tool", [&] { Klick("ZoomBtn"); }},
        };
        for (const Werkzeug& w : werkzeuge)
            for (const bool ok : {true, false}) {
                if (!ok && !w.Dialog)
                    continue;
                if (w.ImLayout && !Editor)
                    LayoutEditorZeigen();
                Bestaetigen = ok;
                for (const Ende& e : enden) {
                    SCOPED_TRACE(std::string(w.Knopf) + (w.ImLayout ? " (layout)" : "") + (ok ? "" : ", cancelled")
                                 + ", then " + e.Name);
                    Klick(w.Knopf);
                    EXPECT_EQ(Reste(), QRect()) << "the tool chosen";
                    for (const QPoint& p : w.Klicks) {
                        Bewege(p);
                        EXPECT_EQ(Reste(), QRect()) << "moved to " << p.x() << "," << p.y();
                        Druecke(p);
                        EXPECT_EQ(Reste(), QRect()) << "pressed at " << p.x() << "," << p.y();
                    }
                    e.Tun();
                    EXPECT_EQ(Reste(), QRect());
                    Klick("StandardBtn");
                }
            }
    }
};

using CrosshairWireToolsTest = CrosshairToolEndTest;
using CrosshairShapeToolsTest = CrosshairToolEndTest;
using CrosshairDialogToolsTest = CrosshairToolEndTest;
using CrosshairLayoutToolsTest = CrosshairToolEndTest;

TEST_F(CrosshairWireToolsTest, EveryEndOfAToolLeavesTheScreenAsAFreshPainting)
{
    JedesEnde({{"DrahtBtn", false, false, {P1, P2, P3, P4}}, {"AnschlussBtn", false, false, {P1, P2}},
               {"PinBtn", false, false, {P1, P2, P3}}, {"RectBtn", false, false, {P1, P3}},
               {"KreisBtn", false, false, {P1, P3}}, {"LinieBtn", false, false, {P1, P2, P3}}});
}

TEST_F(CrosshairShapeToolsTest, EveryEndOfAToolLeavesTheScreenAsAFreshPainting)
{
    JedesEnde({{"PolygonBtn", false, false, {P1, P2, P3}}, {"TrennBtn", false, false, {P1, P2}},
               {"TestBtn", false, false, {P1, P2}}, {"LoetstelleBtn", false, false, {P1, P2, P3}},
               {"UrsprungBtn", false, false, {P1}}});
}

TEST_F(CrosshairDialogToolsTest, EveryEndOfAToolLeavesTheScreenAsAFreshPainting)
{
    JedesEnde({{"TextBtn", false, true, {P1}}, {"BohrBtn", false, true, {P1}}, {"PotentialBtn", false, true, {P1}}});
}

TEST_F(CrosshairLayoutToolsTest, EveryEndOfAToolLeavesTheScreenAsAFreshPainting)
{
    JedesEnde({{"AugeBtn", true, true, {P1, P2}}, {"LbBtn", true, true, {P1, P3, P4}},
               {"BohrAugeBtn", true, true, {P1, P2}}, {"BohrBtn", true, true, {P1}}});
}

}  // namespace
