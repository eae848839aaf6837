// The main window as the program starts it: the dialogs its first picture
// does not show come after that picture, and a user's input that comes
// sooner still reaches them.
#include "app/MainWindowSupport.h"

#include "app/BoardEditor.h"
#include "app/Dlg_Kontrast.h"
#include "app/Programmstart.h"
#include "board/DLG_KompoMan.h"
#include "foundation/Dlg_Default.h"
#include "output/Dlg_Drucken2.h"
#include "output/Dlg_ExportFraesen.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

namespace {

// Counts the paints of one widget, and notes whether the dialogs were
// there at the first (a loop pass may paint and make them both).
class TMalZaehler : public QObject {
public:
    explicit TMalZaehler(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && Anzahl++ == 0)
            DialogeVorDemBild = Default_Dlg != nullptr;
        return false;
    }
    int Anzahl = 0;
    bool DialogeVorDemBild = false;
};

class ProgrammstartTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
    }
    void TearDown() override
    {
        Beenden();
        MainWindowTest::TearDown();
    }
    void Starten()
    {
        Form = std::make_unique<TForm1>();
        Gemalt = std::make_unique<TMalZaehler>(*Form);
        Fenster = StarteFenster(*Form);
    }
    void Beenden()
    {
        Fenster.reset();
        Gemalt.reset();
        Form.reset();
        VergissFenster();
    }
    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TMalZaehler> Gemalt;
    std::unique_ptr<QObject> Fenster;
};

TEST_F(ProgrammstartTest, TheDialogsComeHiddenOnceTheWindowIsDrawn)
{
    Starten();
    EXPECT_EQ(Default_Dlg, nullptr);
    EXPECT_EQ(Print_Dlg2, nullptr);
    const QDeadlineTimer grenze(10000);
    while (!Default_Dlg && !grenze.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_NE(Default_Dlg, nullptr);
    EXPECT_GT(Gemalt->Anzahl, 0);
    EXPECT_FALSE(Gemalt->DialogeVorDemBild) << "made before the first picture was drawn";
    for (QWidget* w : std::initializer_list<QWidget*>{Default_Dlg, Kontrast_Dlg, KompoManDlg, ExportFraesenDlg, Print_Dlg2}) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_NE(BrdEditor, nullptr);
}

// A key or click that comes before the dialogs are made makes them first
// and reaches the one it opens.
TEST_F(ProgrammstartTest, InputBeforeTheDialogsAreMadeReachesThem)
{
    struct Fall {
        const char* Was;
        std::function<void(TForm1&)> Eingabe;
        std::function<QWidget*()> Dialog;
        bool Modal;
    };
    const Fall faelle[] = {
        {"Ctrl+E, the board's properties",
         [](TForm1& f) {
             QApplication::setActiveWindow(&f);
             QTest::keyClick(&f, Qt::Key_E, Qt::ControlModifier);
         },
         [] { return static_cast<QWidget*>(Default_Dlg); }, true},
        {"a right click on the X-ray button, the contrast window",
         [](TForm1& f) { QTest::mouseClick(f.RoentgenBtn, Qt::RightButton); },
         [] { return static_cast<QWidget*>(Kontrast_Dlg); }, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        Beenden();
        Starten();
        ASSERT_EQ(fall.Dialog(), nullptr);
        bool gezeigt = false;
        if (fall.Modal)
            QTimer::singleShot(0, Form.get(), [&] {
                QDialog* d = qobject_cast<QDialog*>(fall.Dialog());
                gezeigt = d && d->isVisible();
                if (d)
                    d->reject();
            });
        fall.Eingabe(*Form);
        ASSERT_NE(fall.Dialog(), nullptr);
        if (!fall.Modal)
            gezeigt = fall.Dialog()->isVisible();
        EXPECT_TRUE(gezeigt);
    }
}

}  // namespace
