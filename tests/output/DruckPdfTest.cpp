// Printing into a PDF file: pages, sheets, cut marks, footer, true size and
// calibration, both sides and the print switches, seen in the rendered pages.
#include "DruckSupport.h"

#include "board/KupferSupport.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <string>

namespace {

// Where the printable area starts on the rendered page.
struct Ursprung {
    int X;
    int Y;
};

Ursprung DruckUrsprung()
{
    const TPrinterCaps d = seams().PrinterCaps(Printer());
    return {d.PhysicalOffsetX, d.PhysicalOffsetY};
}

int Px(double mm) { return int(mm * PixelProMM + 0.5); }

} // namespace

// A board wider than a sheet: two pages, the board's left edge on the first
// and its right edge on the second where the centred layout puts them, cut
// marks in the corners of the printable area and a footer under it.
TEST_F(DruckTest, BoardWiderThanASheetPrintsOnTwoPagesWithMarksAndFooter)
{
    Brett(300, 100);
    Oeffne();
    const int32_t w = Dlg->BlattBreite(), h = Dlg->BlattHoehe();
    ASSERT_EQ(Dlg->BlaetterX(), 2);
    ASSERT_EQ(Dlg->BlaetterY(), 1);
    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    ASSERT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
    const std::vector<QImage> seiten = Seiten();
    ASSERT_EQ(seiten.size(), 2u);

    // Centred: the middle of the board lies in the middle of the two sheets.
    const double links = (2 * w - 300) / 2.0;  // mm from the first sheet's printable left
    const double oben = (h - 100) / 2.0;
    const Ursprung o = DruckUrsprung();
    const int mitteY = o.Y + Px(oben + 50);
    const auto s1 = DunkleStrecken(seiten[0], mitteY);
    ASSERT_FALSE(s1.empty());
    EXPECT_NEAR(s1.front().first, o.X + links * PixelProMM, 1.5);
    const auto s2 = DunkleStrecken(seiten[1], mitteY);
    ASSERT_FALSE(s2.empty());
    EXPECT_NEAR(s2.back().second, o.X + (links + 300 - w) * PixelProMM, 1.5);
    // The board's top edge on both sheets.
    EXPECT_LT(MinGrau(seiten[0], o.X + Px(links + 20), o.Y + Px(oben), 2), 128);
    EXPECT_LT(MinGrau(seiten[1], o.X + Px(5), o.Y + Px(oben), 2), 128);

    const TPrinterCaps d = seams().PrinterCaps(Printer());
    const int rechts = o.X + d.HorzRes - 1;
    const int unten = o.Y + d.VertRes - 1 - Px(19);
    for (const QImage& seite : seiten) {
        // Strokes of 10 mm from each corner, along both edges.
        for (const int x : {o.X, rechts})
            for (const int y : {o.Y, unten}) {
                const int nach = x == o.X ? 1 : -1, ab = y == o.Y ? 1 : -1;
                EXPECT_LT(MinGrau(seite, x + nach * Px(5), y, 1), 128) << x << "," << y;
                EXPECT_LT(MinGrau(seite, x, y + ab * Px(5), 1), 128) << x << "," << y;
                EXPECT_GT(MinGrau(seite, x + nach * Px(12), y, 1), 128) << x << "," << y;
                EXPECT_GT(MinGrau(seite, x, y + ab * Px(12), 1), 128) << x << "," << y;
            }
        // The footer's frame, 1 mm inside the footer.
        const double mmX = d.HorzRes / double(w), mmY = d.VertRes / double(h + 19);
        EXPECT_LT(MinGrau(seite, o.X + int(w / 2 * mmX), o.Y + int((h + 1) * mmY + 0.5), 1), 128);
        EXPECT_LT(MinGrau(seite, o.X + int(w / 2 * mmX), o.Y + int((h + 18) * mmY + 0.5) - 1, 1), 128);
    }
    const QStringList seitenText = Text().split(QLatin1Char('\f'));
    ASSERT_GE(seitenText.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString& t = seitenText[i];
        EXPECT_TRUE(t.contains(QStringLiteral("Projekt: Projekt1 [Platine 1]"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Abmessungen: 300.00 x 100.00 mm"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Blatt %1 / 2").arg(i + 1))) << t.toStdString();
        // The date as the program's language writes it, whatever the system's locale.
        EXPECT_TRUE(t.contains(QStringLiteral("14.03.26"))) << t.toStdString();
    }
}

// A 100 mm edge of the board measures 100 mm on paper within a printer pixel,
// and the calibration factors stretch it across and down.
TEST_F(DruckTest, TrueSizeAndCalibrationFactors)
{
    struct Fall {
        double HR, VR;
    };
    const Fall faelle[] = {{1.0, 1.0}, {1.05, 0.95}, {0.8, 1.2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "HR " << f.HR << ", VR " << f.VR);
        Boards.clear();
        Brett(100, 100);
        Oeffne();
        KorrekturDlg->HR = f.HR;
        KorrekturDlg->VR = f.VR;
        QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
        const std::vector<QImage> seiten = Seiten();
        ASSERT_EQ(seiten.size(), 1u);
        const QImage& s = seiten[0];
        // Find the board frame: the dark runs through the middle of the page.
        int mitteY = -1;
        for (int y = s.height() / 4; y < s.height() / 2 && mitteY < 0; ++y)
            if (DunkleStrecken(s, y).size() == 2)
                mitteY = y;
        ASSERT_GE(mitteY, 0);
        const auto quer = DunkleStrecken(s, mitteY);
        EXPECT_NEAR(quer.back().second - quer.front().first, 100 * f.HR * PixelProMM, 1.0);
        const int mitteX = (quer.front().first + quer.back().second) / 2;
        const auto laengs = DunkleStreckenSpalte(s, mitteX);
        ASSERT_GE(laengs.size(), 2u);
        EXPECT_NEAR(laengs[1].second - laengs[0].first, 100 * f.VR * PixelProMM, 1.0);
    }
}

namespace {

// A print switch and the side a view shows, and what should be seen at a
// place of the printed board.
struct Schalterfall {
    const char* Name;
    bool TAnsicht::*Schalter;
    bool Loetseite;
    double X, Y;  // mm from the top-left corner of the board as printed
    bool Sichtbar;
};

const Schalterfall Schalterfaelle[] = {
    {"wire", &TAnsicht::po_Bauteile, false, 50, 30, true},
    {"wire off", nullptr, false, 50, 30, false},
    {"strip", &TAnsicht::po_Leiterbahnen, false, 50, 10, true},
    {"strip off", nullptr, false, 50, 10, false},
    {"strip from below", &TAnsicht::po_Leiterbahnen, true, 50, 50, true},
    {"nothing above from below", &TAnsicht::po_Leiterbahnen, true, 50, 10, false},
    {"background", &TAnsicht::po_Hintergrund, false, 20, 20, true},
    {"no background", nullptr, false, 20, 20, false},
    {"hole", &TAnsicht::po_Bohrungen, false, 80, 45, true},
    {"no hole", nullptr, false, 80, 45, false},
    {"ruler", &TAnsicht::po_Lineale, false, 0, -5, true},
    {"no ruler", nullptr, false, 0, -5, false},
};

} // namespace

// One print per case, each its own test so that they run side by side.
class DruckSchalterTest : public DruckTest, public ::testing::WithParamInterface<Schalterfall> {};

// Each print switch of a view shows or hides its part, and the solder side
// shows the board flipped top to bottom.
TEST_P(DruckSchalterTest, PrintSwitchesAndSolderSide)
{
    const Schalterfall& f = GetParam();
    SCOPED_TRACE(f.Name);
    TPlatine& b = Brett(100, 60);
    Draht(b, {2000, 3000}, {8000, 3000});
    kupfer::Bahn(b, {1000, 1000}, {9000, 1000}, 200);
    kupfer::Loch(b, {8000, 4500}, 3.0);
    TAnsicht& v = b.PrintAnsicht[0];
    for (bool TAnsicht::*s : {&TAnsicht::po_Bauteile, &TAnsicht::po_Leiterbahnen, &TAnsicht::po_Hintergrund,
                              &TAnsicht::po_Bohrungen, &TAnsicht::po_Lineale})
        v.*s = false;
    if (f.Schalter)
        v.*(f.Schalter) = true;
    v.po_Einheit = lmMM;
    v.pa_LoetSeite = f.Loetseite;
    Oeffne();
    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    const std::vector<QImage> seiten = Seiten();
    ASSERT_EQ(seiten.size(), 1u);
    const Ursprung o = DruckUrsprung();
    const double links = (Dlg->BlattBreite() - 100) / 2.0;
    const double oben = (Dlg->BlattHoehe() - 60) / 2.0;
    const int grau = MinGrau(seiten[0], o.X + Px(links + f.X), o.Y + Px(oben + f.Y), Px(1.5));
    if (f.Sichtbar)
        EXPECT_LT(grau, 245);
    else
        EXPECT_GT(grau, 245);
}

INSTANTIATE_TEST_SUITE_P(Druck, DruckSchalterTest, ::testing::ValuesIn(Schalterfaelle),
                         [](const ::testing::TestParamInfo<Schalterfall>& i) {
                             std::string name = i.param.Name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Two boards of different orientation printed together: one file, one page
// each, the second turned.
TEST_F(DruckTest, PortraitAndLandscapeBoardsShareOneDocument)
{
    Brett(100, 60, QStringLiteral("Hoch"));
    Brett(100, 60, QStringLiteral("Quer")).po_Querformat = true;
    Oeffne();
    Dlg->RangeCombo->setCurrentIndex(1);
    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    const std::vector<QImage> seiten = Seiten();
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_LT(seiten[0].width(), seiten[0].height());
    EXPECT_GT(seiten[1].width(), seiten[1].height());
}

// Copies are collated; the status label counts copy and sheet, and the
// footer of the one sheet chosen shows its number.
TEST_F(DruckTest, CopiesAndOneSheetMode)
{
    TPlatine& b = Brett(300, 300);
    b.po_Daten = true;
    Oeffne();
    ASSERT_EQ(Dlg->BlaetterGesamt(), 4);
    Dlg->CopySpin->setValue(2);
    QStringList status;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        // The preview's timer after a resize, while the job runs.
        Dlg->ResizeFlag = true;
        Dlg->TimerTimer();
        const QString t = Dlg_Druckstatus->StatusLabel->text();
        if (status.isEmpty() || status.back() != t)
            status << t;
    });
    beobachter.start(0);
    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    beobachter.stop();
    EXPECT_EQ(Seiten().size(), 8u);
    EXPECT_EQ(status.front(), QStringLiteral("1. Exemplar / Blatt 1"));
    EXPECT_EQ(status.back(), QStringLiteral("2. Exemplar / Blatt 4"));
    const QStringList seitenText = Text().split(QLatin1Char('\f'));
    EXPECT_TRUE(seitenText[4].contains(QStringLiteral("Blatt 1 / 4")));

    b.po_NurEinBlatt = true;
    b.po_BlattNr = 3;
    Dlg->CopySpin->setValue(1);
    Oeffne();
    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    EXPECT_EQ(Dlg_Druckstatus->StatusLabel->text(), QStringLiteral("1. Exemplar / Blatt 3"));
    EXPECT_EQ(Seiten().size(), 1u);
    EXPECT_TRUE(Text().contains(QStringLiteral("Blatt 3 / 4")));
}

// The status window's cancel only hides it: the job prints every sheet.
// During the job the dialog's controls take no input.
TEST_F(DruckTest, CancelHidesTheStatusWindowAndTheJobRunsOn)
{
    Brett(300, 300);
    Oeffne();
    bool gesperrt = false;
    QTimer::singleShot(0, Dlg_Druckstatus, [&] {
        gesperrt = !Dlg->OKBtn->isEnabled() && !Dlg->Tabs->isEnabled();
        EXPECT_TRUE(Dlg_Druckstatus->isVisible());
        QTest::mouseClick(Dlg_Druckstatus->CancelBrn, Qt::LeftButton);
    });
    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(gesperrt);
    EXPECT_FALSE(Dlg_Druckstatus->isVisible());
    EXPECT_TRUE(Dlg->OKBtn->isEnabled());
    EXPECT_EQ(Seiten().size(), 4u);
}

// A PDF that cannot be written: a message naming the file, the old file kept.
TEST_F(DruckTest, UnwritablePdfIsReported)
{
    QFile alt(Pdf());
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    SimulatedWriteFailure = [](const QString&) { return QStringLiteral("Read-only file system"); };
    Brett(100, 60);
    Oeffne();
    QTest::mouseClick(Dlg->OKBtn, Qt::LeftButton);
    SimulatedWriteFailure = nullptr;
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_TRUE(Boxen[0].contains(Pdf())) << Boxen[0].toStdString();
    EXPECT_TRUE(Boxen[0].contains(QStringLiteral("Read-only file system")));
    EXPECT_FALSE(Dlg_Druckstatus->isVisible());
    QFile gelesen(Pdf());
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    EXPECT_EQ(gelesen.readAll(), QByteArray("alt"));
}
