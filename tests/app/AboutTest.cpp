// The about box and the splash.
#include "MainWindowSupport.h"

#include "app/info_dlg.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QBitmap>
#include <QtGui/QEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The exact colour the splash treats as see-through: the splash test paints a patch of it into an
// otherwise red picture and expects the window mask to leave that patch out.
const QColor Hintergrund(0x7B, 0x9C, 0xA9);

class AboutTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Pins the clock so the year label can be checked for a fixed year instead of the day the
        // test runs.
        seams().Now = [] { return QDateTime(QDate(2031, 3, 4), QTime(9, 0)); };
        // Opening a link only records the address here, so clicking the web label opens no browser
        // and the test can compare what would have been opened.
        seams().OpenUrl = [this](const QString& url) {
            Geoeffnet << url;
            return true;
        };
    }
    void TitelBeimProgramm()
    {
        // Puts the title picture next to the program, where the main window and the info dialog
        // look for it; the info test expects a non-empty picture because of this copy.
        QFile::copy(QuellOrdner() + "/resources/TITEL.BMP", Home.File(QStringLiteral("prog/TITEL.BMP")));
    }
    QStringList Geoeffnet;
};

TEST_F(AboutTest, InfoCommandShowsPictureYearVersionAndLink)
{
    TitelBeimProgramm();
    auto form = Starte();
    auto* info1 = qobject_cast<QAction*>(form->Controls.value(QStringLiteral("Info1")));
    ASSERT_TRUE(info1 && info1->isEnabled());
    bool gezeigt = false;
    // trigger() below blocks in the dialog's modal loop, so the checks run from a zero-delay timer
    // inside that loop; clicking OK ends the loop and lets trigger() return.
    QTimer::singleShot(0, form.get(), [&] {
        auto* d = qobject_cast<TInfoDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        gezeigt = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Info"));
        EXPECT_FALSE(d->Titel->pixmap().isNull());
        EXPECT_TRUE(d->L_Jahr->text().contains(QStringLiteral("2031")));
        EXPECT_FALSE(d->L_Jahr->text().contains(QStringLiteral("<xxx>")));
        EXPECT_TRUE(d->L_Jahr->text().contains(ProgramVersion()));
        EXPECT_TRUE(d->L_Jahr->text().contains(ProgramBuildDate().toString(Qt::ISODate)));
        // QRect::bottom() is inclusive, hence the +1; the dialog ends 12 pixels below the OK
        // button.
        EXPECT_EQ(d->height(), d->OKBtn->geometry().bottom() + 1 + 12);
        EXPECT_EQ(d->L_Jahr->y(), d->Titel->geometry().bottom() + 2);
        for (QWidget* w : std::initializer_list<QWidget*>{d->L_Adresse, d->WebLabel, d->OKBtn})
            EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(d->WebLabel, Qt::LeftButton);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    info1->trigger();
    EXPECT_TRUE(gezeigt);
    // Exactly one address was opened, the sales page, and it came from the web-label click inside
    // the dialog.
    EXPECT_EQ(Geoeffnet, QStringList{TInfoDlg::Verkaufsseite()});
}

TEST_F(AboutTest, TheSalesPageFollowsTheLanguage)
{
    // Language 2 has no page of its own and gets the English one, as language 1 does.
    for (const auto& [sprache, endung] : {std::pair{0, "language=de"}, {1, "language=en"}, {2, "language=en"}}) {
        LanguageIndex = uint8_t(sprache);
        EXPECT_TRUE(TInfoDlg::Verkaufsseite().endsWith(QLatin1String(endung))) << sprache;
        EXPECT_TRUE(TInfoDlg::Verkaufsseite().startsWith(QLatin1String("https://")));
    }
}

TEST_F(AboutTest, TheLinkIsUnderlinedWhileThePointerIsOverIt)
{
    TInfoDlg d;
    d.show();
    EXPECT_FALSE(d.WebLabel->font().underline());
    // The enter event is sent straight to the label, so no real pointer movement is needed to
    // trigger the underline.
    QEnterEvent hinein(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(d.WebLabel, &hinein);
    EXPECT_TRUE(d.WebLabel->font().underline());
    QEvent hinaus(QEvent::Leave);
    QApplication::sendEvent(d.WebLabel, &hinaus);
    EXPECT_FALSE(d.WebLabel->font().underline());
}

TEST_F(AboutTest, SplashShowsOnlyTheFramedPicture)
{
    // Both splash sizes: the 260×140 picture is shown at 140 pixels high in a 290-wide window, or
    // doubled to 280 high in a 556-wide window.
    for (const bool gross : {false, true}) {
        TInfoDlg d;
        d.MachKlein(gross);
        QImage bild(260, 140, QImage::Format_RGB32);
        bild.fill(Qt::red);
        // A patch of exactly the background colour is see-through as well.
        for (int y = 60; y < 80; ++y)
            for (int x = 100; x < 160; ++x)
                bild.setPixelColor(x, y, Hintergrund);
        d.SetzeBild(bild);
        d.show();
        EXPECT_TRUE(d.IstKlein());
        EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
        for (QWidget* w : std::initializer_list<QWidget*>{d.L_Jahr, d.L_Adresse, d.WebLabel, d.OKBtn})
            EXPECT_FALSE(w->isVisible());
        // The splash is cut off where the year label starts, so nothing below the picture remains.
        EXPECT_EQ(d.height(), d.L_Jahr->y());
        EXPECT_EQ(d.width(), gross ? 556 : 290);
        EXPECT_EQ(d.Titel->height(), gross ? 280 : 140);
        const QPoint links = d.Titel->geometry().topLeft();
        const QRegion maske = d.mask();
        const QImage gezeigt = d.Titel->pixmap().toImage();
        // The corner pixel is white, the frame drawn around the picture, while a point a quarter
        // across and an eighth down keeps the picture's red.
        EXPECT_EQ(gezeigt.pixelColor(1, 1), QColor(Qt::white));
        EXPECT_EQ(gezeigt.pixelColor(gezeigt.width() / 4, gezeigt.height() / 8), QColor(Qt::red));
        EXPECT_TRUE(maske.contains(links + QPoint(d.Titel->width() / 4, d.Titel->height() / 8)));
        // The centre falls inside the background-coloured patch, so the mask leaves it out like
        // the margins.
        EXPECT_FALSE(maske.contains(links + QPoint(d.Titel->width() / 2, d.Titel->height() / 2)));
        // The margins beside the picture are see-through.
        EXPECT_FALSE(maske.contains(QPoint(2, d.height() / 2)));
    }
}

TEST_F(AboutTest, MainWindowStartsWithAndWithoutTheTitlePicture)
{
    for (const bool mitBild : {false, true}) {
        if (mitBild)
            TitelBeimProgramm();
        auto form = Starte();
        // Starting the main window creates no info dialog as a child, whether or not the title
        // picture exists.
        EXPECT_TRUE(form->findChildren<TInfoDlg*>().isEmpty()) << mitBild;
    }
}

}  // namespace
