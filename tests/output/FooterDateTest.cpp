// The print footer's date and time follow the program's language, whatever
// the system's locale is.
#include "DruckSupport.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

// Language 0 expects a two-digit year with dots and languages 1 and 2 a four-digit year with
// slashes, while the time is 09:26 in all three. The expected strings only match when the print
// sees 14 March at 09:26.
TEST_F(DruckTest, FooterDateFollowsTheProgramsLanguage)
{
    struct Fall {
        uint8_t Sprache;
        const char* Datum;
        const char* Zeit;
    };
    const Fall faelle[] = {{0, "14.03.26", "09:26"}, {1, "14/03/2026", "09:26"}, {2, "14/03/2026", "09:26"}};
    // With the C locale as the default, the locale cannot supply these formats. The footer must
    // take them from LanguageIndex, and the "Mar" check refuses an English month name.
    QLocale::setDefault(QLocale::c());
    Brett(100, 80);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.Sprache));
        LanguageIndex = f.Sprache;
        // The dialog is opened anew for each language, after LanguageIndex has changed.
        Oeffne();
        QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
        ASSERT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
        const QString text = Text();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.Datum))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.Zeit))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Mar"))) << text.toStdString();
    }
}
