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
// crosshair or of a rubber drawing left.
TEST_F(CrosshairTest, EveryEndOfAToolLeavesTheScreenAsAFreshPainting)
{
    struct Werkzeug {
        const char* Knopf;
        bool ImLayout;
        bool Dialog;  // the tool or its press asks in a dialog
        std::vector<QPoint> Klicks;
    };
    const QPoint a(200, 150), b(260, 150), c(260, 200), d(300, 220);
    const Werkzeug werkzeuge[] = {
        {"DrahtBtn", false, false, {a, b, c, d}},   {"AnschlussBtn", false, false, {a, b}},
        {"PinBtn", false, false, {a, b, c}},        {"RectBtn", false, false, {a, c}},
        {"KreisBtn", false, false, {a, c}},         {"LinieBtn", false, false, {a, b, c}},
        {"PolygonBtn", false, false, {a, b, c}},    {"TrennBtn", false, false, {a, b}},
        {"TestBtn", false, false, {a, b}},         {"LoetstelleBtn", false, false, {a, b, c}},
        {"UrsprungBtn", false, false, {a}},
        {"TextBtn", false, true, {a}},              {"BohrBtn", false, true, {a}},
        {"PotentialBtn", false, true, {a}},         {"AugeBtn", true, true, {a, b}},
        {"LbBtn", true, true, {a, c, d}},           {"BohrAugeBtn", true, true, {a, b}},
        {"BohrBtn", true, true, {a}},
    };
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
        {"right button", [&] { bisZumPfeil([&] { Druecke(d, Qt::RightButton); }); }},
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

}  // namespace
