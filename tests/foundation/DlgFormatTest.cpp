// The format dialog: kinds and their controls, the examples, the values it
// gives back, its texts and its help.
#include "foundation/DLG_Format.h"

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

namespace {

using O = TFormatOption;

class FormatDlgTest : public ::testing::Test {
protected:
    // The C locale makes the examples use "." as separator. Before is constructed ahead of SetUp,
    // so it holds the earlier default that TearDown restores.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override
    {
        QLocale::setDefault(Before);
        LanguageIndex = 0;
        resetSeams();
    }
    QLocale Before;
};

TEST_F(FormatDlgTest, StartsWithItsDesignValues)
{
    TFormatDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Format");
    EXPECT_EQ(dlg.size(), QSize(384, 454));
    EXPECT_EQ(dlg.aTopic, 18030);
    EXPECT_EQ(dlg.VK->value(), 4);
    EXPECT_EQ(dlg.NK->value(), 2);
    EXPECT_EQ(dlg.fStellen->value(), 4);
    // Each pair compared holds the spinner's minimum and maximum.
    EXPECT_EQ(std::make_pair(dlg.VK->minimum(), dlg.VK->maximum()), std::make_pair(1, 12));
    EXPECT_EQ(std::make_pair(dlg.NK->minimum(), dlg.NK->maximum()), std::make_pair(0, 12));
    EXPECT_EQ(std::make_pair(dlg.fStellen->minimum(), dlg.fStellen->maximum()), std::make_pair(1, 12));
    EXPECT_EQ(dlg.FixedBtn->text(), "Komma &fest:");
    EXPECT_EQ(dlg.UnformBtn->text(), "&Unformatiert/$String");
    EXPECT_EQ(dlg.von->text(), "Min.");
    EXPECT_EQ(dlg.bis->text(), "Max.");
    for (QPushButton* button : {dlg.OKBtn, dlg.CancelBtn}) {
        // A zero timer clicks the button once exec's loop runs; OK gives 1 and Cancel gives 2.
        QTimer::singleShot(0, &dlg, [button] { button->click(); });
        EXPECT_EQ(dlg.exec(), button == dlg.OKBtn ? 1 : 2);
    }
}

TEST_F(FormatDlgTest, ShowingChecksTheKindAndWritesTheExamples)
{
    struct Case {
        TFormatOptions Options;
        int VK;
        bool Plus;
        // A pointer to member, so each case names the radio button that should end up checked.
        QRadioButton* TFormatDlg::*Button;
        bool FixedDigits, Digits;
        const char *Low, *High;
    };
    // Fixed shows VK digits before and two after the point. With Plus on, the high example gets
    // '+'. With Plus off, the Fixed and Expo examples have no minus, and with NoZero the Fixed low
    // example is "0.00". Hex and binary examples have VK digits, Hex shows no sign even with Plus,
    // and Unformatted shows a quoted "String".
    const Case cases[] = {
        {{O::Fixed}, 3, true, &TFormatDlg::FixedBtn, true, false, "U=-000.00V", "U=+999.99V"},
        {{O::Fixed, O::NoZero}, 3, false, &TFormatDlg::FixedBtn, true, false, "U=0.00V", "U=999.99V"},
        {{O::Float}, 1, true, &TFormatDlg::FloatBtn, false, true, "U=-0.1V", "U=+9.9V"},
        {{O::Expo}, 4, false, &TFormatDlg::ExpBtn, false, true, "U=0.001E-99V", "U=9.999E+99V"},
        {{O::Hexadecimal}, 4, true, &TFormatDlg::HexBtn, false, true, "U=0000V", "U=FFFFV"},
        {{O::Binary}, 3, false, &TFormatDlg::BinBtn, false, true, "U=000V", "U=111V"},
        {{O::Unformatted}, 3, true, &TFormatDlg::UnformBtn, false, false, "U=\"String\"V", "U=\"String\"V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Low);
        TFormatDlg dlg;
        TFormat format;
        format.Options = c.Options;
        format.VK = c.VK;
        format.PlusAnzeigen = c.Plus;
        format.Prefix = "U=";
        format.Suffix = "V";
        dlg.ShowFormat(format);
        dlg.show();
        EXPECT_TRUE((dlg.*c.Button)->isChecked());
        EXPECT_EQ(dlg.Format, c.Options);
        EXPECT_EQ(dlg.Zero->isChecked(), c.Options.Contains(O::NoZero));
        // Zero, VK and NK are enabled only for Fixed; fStellen is enabled for Float, Expo, Hex and
        // Binary.
        for (QWidget* w : std::initializer_list<QWidget*>{dlg.Zero, dlg.VK, dlg.NK})
            EXPECT_EQ(w->isEnabled(), c.FixedDigits);
        EXPECT_EQ(dlg.fStellen->isEnabled(), c.Digits);
        EXPECT_EQ(dlg.cbPlus->isEnabled(), HasSignedKind(c.Options));
        EXPECT_EQ(dlg.von->text(), c.Low);
        EXPECT_EQ(dlg.bis->text(), c.High);
    }
}

TEST_F(FormatDlgTest, KindClicksKeepTheZeroModifierAndTheValuesComeBack)
{
    TFormatDlg dlg;
    TFormat format;
    format.Options = {O::Fixed, O::NoZero};
    dlg.ShowFormat(format);
    dlg.show();
    // Switching to Hex keeps the NoZero modifier in Format and disables the plus sign.
    dlg.HexBtn->click();
    EXPECT_EQ(dlg.Format, (TFormatOptions{O::Hexadecimal, O::NoZero}));
    EXPECT_FALSE(dlg.cbPlus->isEnabled());
    dlg.fStellen->setValue(1);
    dlg.ExpBtn->click();
    EXPECT_EQ(dlg.fStellen->value(), 2);  // raised to the kind's minimum
    dlg.UnformBtn->click();
    EXPECT_FALSE(dlg.fStellen->isEnabled());
    dlg.FixedBtn->click();
    // Clicking Zero removes NoZero, so Format is plain Fixed again and the low example loses its
    // suppression.
    dlg.Zero->click();
    EXPECT_EQ(dlg.Format, TFormatOptions{O::Fixed});
    EXPECT_EQ(dlg.von->text(), "000.00");

    dlg.VK->setValue(5);
    dlg.NK->setValue(0);
    dlg.cbPlus->setChecked(true);
    dlg.PrefixEdit->setText("<");
    dlg.SuffixEdit->setText(">");
    TFormat read;
    // For Fixed, VK and NK come from the two fixed spinners.
    dlg.ReadFormat(read);
    EXPECT_EQ(read.Options, TFormatOptions{O::Fixed});
    EXPECT_EQ(read.VK, 5);
    EXPECT_EQ(read.NK, 0);
    EXPECT_TRUE(read.PlusAnzeigen);
    EXPECT_EQ(read.Prefix + read.Suffix, "<>");
    dlg.BinBtn->click();
    dlg.fStellen->setValue(7);
    dlg.ReadFormat(read);
    EXPECT_EQ(read.VK, 7);  // the one count of the other kinds
}

TEST_F(FormatDlgTest, ExamplesUseTheUsersSeparator)
{
    // Under a German default locale the examples use a comma as separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TFormatDlg dlg;
    dlg.ShowFormat(TFormat());
    dlg.show();
    EXPECT_EQ(dlg.von->text(), "0,01");
    EXPECT_EQ(dlg.bis->text(), "9,99");
}

TEST_F(FormatDlgTest, TextsFollowTheLanguage)
{
    struct Case {
        uint8_t Language;
        const char *Cancel, *Fixed, *Float, *Zero, *Digits, *Plus, *Frame, *Examples, *All, *Prefix;
    };
    const Case cases[] = {
        {0, "&Abbrechen", "Komma &fest:", "&Fliesskomma:", "führende &Nullen unterdrücken", "Vorkomma",
         "&Pluszeichen anzeigen", "Datenrahmen", "Formatbeispiele", "Format für alle Kanäle &übernehmen", "Prefix:"},
        {1, "&Cancel", "&Fixed:", "F&loat:", "Suppress leading zero", "Digits", "Add ´+´ to positive values",
         "Data frame", "Format examples", "Assign format to &all channels", "Prefix:"},
        {2, "&Abbrechen", "&Fixe:", "F&lottante:", "Suppression zéro d´entête", "Digits",
         "Ajouter ´+´ aux valeurs positives", "Trame", "Exemples de format", "Assignez le format à &tous les canaux",
         "Préfixe"},
    };
    for (const Case& c : cases) {
        LanguageIndex = c.Language;
        TFormatDlg dlg;
        EXPECT_EQ(dlg.CancelBtn->text(), QString::fromUtf8(c.Cancel));
        EXPECT_EQ(dlg.FixedBtn->text(), QString::fromUtf8(c.Fixed));
        EXPECT_EQ(dlg.FloatBtn->text(), QString::fromUtf8(c.Float));
        // Only German keeps its own Unform text; both other languages share one spelling.
        EXPECT_EQ(dlg.UnformBtn->text(), c.Language ? "&Unformated/$String" : "&Unformatiert/$String");
        EXPECT_EQ(dlg.Zero->text(), QString::fromUtf8(c.Zero));
        EXPECT_EQ(dlg.VKLabel->text(), QString::fromUtf8(c.Digits));
        EXPECT_EQ(dlg.cbPlus->text(), QString::fromUtf8(c.Plus));
        EXPECT_EQ(dlg.FrameGroup->title(), QString::fromUtf8(c.Frame));
        EXPECT_EQ(dlg.ExamplesGroup->title(), QString::fromUtf8(c.Examples));
        EXPECT_EQ(dlg.cb_AllChannels->text(), QString::fromUtf8(c.All));
        EXPECT_EQ(dlg.PrefixLabel->text(), QString::fromUtf8(c.Prefix));
        EXPECT_EQ(dlg.HexBtn->text(), "&Hex:");
    }
}

TEST_F(FormatDlgTest, HelpButtonAndF1OpenTheTopic)
{
    QStringList asked;
    seams().MessageBox = [&](const QString& text, const QString&, unsigned) {
        asked << text;
        return IDOK;
    };
    seams().OpenUrl = [&](const QString& url) {
        asked << url;
        return true;
    };
    TFormatDlg dlg;
    dlg.show();
    // Topic 18030 is set by the constructor, so the help button shows, and both the click and F1
    // ask for it once.
    EXPECT_TRUE(dlg.HelpBtn->isVisible());
    QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
    QTest::keyClick(&dlg, Qt::Key_F1);
    ASSERT_EQ(asked.size(), 2);
    for (const QString& a : asked)
        EXPECT_TRUE(a.contains("18030")) << a.toStdString();
    dlg.hide();
    dlg.aTopic = 0;
    // Help visibility is decided when the dialog is shown, so the reshow after clearing aTopic
    // hides the button, and F1 adds nothing.
    dlg.show();
    EXPECT_FALSE(dlg.HelpBtn->isVisible());
    QTest::keyClick(&dlg, Qt::Key_F1);
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(FormatDlgTest, AShapeTakesTheChosenColour)
{
    TempHome home;
    // The Settings folder under the temporary home lets the chooser save its custom colours
    // without a failure message.
    ColorsFolder = home.Path() + "/";
    QDir(home.Path()).mkpath("Settings");
    seams().ChooseColor = [](TColor& color, QList<TColor>&) {
        // Toggles between white and red, so the white shape must come back red.
        color = color == clWhite ? clRed : clWhite;
        return true;
    };
    TFormatDlg dlg;
    QWidget shape(&dlg);
    QPalette pal = shape.palette();
    pal.setColor(QPalette::Window, Qt::white);
    shape.setPalette(pal);
    dlg.BKShapeMouseUp(&shape);
    EXPECT_EQ(FromQColor(shape.palette().color(QPalette::Window)), clRed);
    // Cleared so later tests do not point at a folder removed with the temporary home.
    ColorsFolder.clear();
}

}  // namespace
