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

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <functional>

namespace {

class CrosshairTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
        Form = Starte();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown() override
    {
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
    void Druecke(QPoint p) { Klicke(B(), p); }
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
    Editor = std::make_unique<TBrdEditor>();
    Editor->initialize();
    Editor->LayoutAufnehmen(*Form->Platine);
    Editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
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

// The tools the user meets first, ended every way the main window offers:
// after each press and at the end the screen shows what a fresh painting
// shows, with no piece of the crosshair left.
TEST_F(CrosshairTest, EveryEndOfAToolLeavesTheScreenAsAFreshPainting)
{
    struct Werkzeug {
        const char* Knopf;
        std::vector<QPoint> Klicks;
    };
    const Werkzeug werkzeuge[] = {
        {"DrahtBtn", {{200, 150}, {260, 150}, {260, 200}, {300, 220}}},
        {"PinBtn", {{200, 150}, {220, 150}, {220, 170}}},
        {"RectBtn", {{200, 150}, {260, 200}}},
        {"KreisBtn", {{200, 150}, {240, 150}}},
        {"LinieBtn", {{200, 150}, {260, 150}, {260, 200}}},
    };
    struct Ende {
        const char* Name;
        std::function<void()> Tun;
    };
    const Ende enden[] = {
        {"Esc", [&] { Taste(Qt::Key_Escape); }},
        {"right button", [&] { Druecke({320, 240}, Qt::RightButton); }},
        {"the arrow tool", [&] { Klick("StandardBtn"); }},
    };
    for (const Werkzeug& w : werkzeuge)
        for (const Ende& e : enden) {
            SCOPED_TRACE(std::string(w.Knopf) + ", then " + e.Name);
            Klick(w.Knopf);
            for (const QPoint& p : w.Klicks) {
                Bewege(p);
                Druecke(p);
                EXPECT_EQ(Reste(), QRect()) << "pressed at " << p.x() << "," << p.y();
            }
            for (int i = 0; i < 4 && B().EditMode() != emStandard; ++i)
                e.Tun();
            EXPECT_EQ(B().EditMode(), emStandard);
            EXPECT_FALSE(B().Fadenkreuz);
            EXPECT_EQ(Reste(), QRect());
        }
}

}  // namespace
