// The X-ray contrast window: opened by the right button on the X-ray
// button, its sliders set the see-through greys of the board's mode.
#include "app/Dlg_Kontrast.h"
#include "app/MainWindowSupport.h"

#include "objects/Bauteil.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace {

class KontrastTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Form = Starte();
        Kontrast_Dlg = new TKontrast_Dlg(Form.get());
        Form->show();
    }
    void TearDown() override
    {
        Form.reset();
        Kontrast_Dlg = nullptr;
        XRayPen = XRayPenBW = 0xB9B9B9;
        XRayBrush = XRayBrushBW = 0xD0D0D0;
        MainWindowTest::TearDown();
    }
    void RechtsAufRoentgen()
    {
        auto* knopf = qobject_cast<QToolButton*>(Form->Controls.value(QStringLiteral("RoentgenBtn")));
        ASSERT_TRUE(knopf);
        QTest::mouseClick(knopf, Qt::RightButton);
    }
    // Moves a slider step by step, as its arrows do.
    static void Schiebe(QScrollBar* bar, int wert)
    {
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        for (int i = 0; i < wert; ++i)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }

    std::unique_ptr<TForm1> Form;
};

TEST_F(KontrastTest, RightButtonOpensItForTheBoardWithTheCurrentGreys)
{
    XRayPen = 0x808080;
    XRayBrush = 0x0000FF;  // not a pure grey: its red counts
    RechtsAufRoentgen();
    ASSERT_TRUE(Kontrast_Dlg->isVisible());
    EXPECT_EQ(Kontrast_Dlg->Platine, Form->Platine);
    EXPECT_EQ(Kontrast_Dlg->windowTitle(), QStringLiteral("Röntgenkontrast"));
    EXPECT_EQ(Kontrast_Dlg->Stiftkontrast->value(), 50);
    EXPECT_EQ(Kontrast_Dlg->BrushKontrast->value(), 100);
    // Showing the greys changes none of them.
    EXPECT_EQ(XRayBrush, 0x0000FF);
}

TEST_F(KontrastTest, SlidersSetTheGreysOfTheBoardsMode)
{
    RechtsAufRoentgen();
    Schiebe(Kontrast_Dlg->Stiftkontrast, 50);
    EXPECT_EQ(XRayPen, 0x808080);  // 127.5 rounds to even 128
    Schiebe(Kontrast_Dlg->BrushKontrast, 20);
    EXPECT_EQ(XRayBrush, 0x333333);

    Form->Umriss->trigger();  // the outline view takes its own pair
    ASSERT_TRUE(Form->Platine->UmrissModus());
    EXPECT_EQ(Kontrast_Dlg->Stiftkontrast->value(), Round(Extended(0xB9) / 255 * 100));
    Schiebe(Kontrast_Dlg->Stiftkontrast, 0);
    EXPECT_EQ(XRayPenBW, 0);
    EXPECT_EQ(XRayPen, 0x808080);
    EXPECT_EQ(XRayBrush, 0x333333);
}

TEST_F(KontrastTest, TextsInEachLanguage)
{
    const struct {
        int Sprache;
        const char* Titel;
        const char* Oben;
        const char* Unten;
    } faelle[] = {{0, "Röntgenkontrast", "Füllung:", "Rand:"},
                  {1, "X-Ray contrast", "Brush:", "Pen:"},
                  {2, "Röntgenkontrast", "Füllung:", "Rand:"}};
    for (const auto& f : faelle) {
        LanguageIndex = f.Sprache;
        TKontrast_Dlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(f.Titel));
        EXPECT_EQ(dlg.StiftLabel->text(), QString::fromUtf8(f.Oben));
        EXPECT_EQ(dlg.BrushLabel->text(), QString::fromUtf8(f.Unten));
    }
    LanguageIndex = 0;
}

}  // namespace
