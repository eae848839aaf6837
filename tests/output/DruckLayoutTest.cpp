// The geometry of the print on printers of chosen metrics: sheets across
// and down, centring, margins and the mapping of views and tiles.
#include "DruckSupport.h"

namespace {

// A printer whose printable area is w x h millimetres at the given resolutions.
TPrinterCaps Caps(int32_t wmm, int32_t hmm, double dpiX = 300, double dpiY = 300)
{
    TPrinterCaps c;
    c.HorzSize = wmm;
    c.VertSize = hmm;
    c.LogPixelsX = dpiX;
    c.LogPixelsY = dpiY;
    c.HorzRes = int32_t(wmm * dpiX / 25.4);
    c.VertRes = int32_t(hmm * dpiY / 25.4);
    c.PhysicalOffsetX = int32_t(5 * dpiX / 25.4);
    c.PhysicalOffsetY = int32_t(5 * dpiY / 25.4);
    c.PhysicalWidth = c.HorzRes + 2 * c.PhysicalOffsetX;
    c.PhysicalHeight = c.VertRes + 2 * c.PhysicalOffsetY;
    return c;
}

} // namespace

class DruckLayoutTest : public DruckTest {
protected:
    void Drucker(const TPrinterCaps& c)
    {
        seams().PrinterCaps = [c](QPrinter&) { return c; };
    }
};

TEST_F(DruckLayoutTest, SheetsAcrossAndDown)
{
    struct Fall {
        const char* Name;
        int32_t BrettB, BrettH;        // mm
        int32_t BlattB, BlattH;        // printable mm, footer included
        bool Daten, Lineale, Mittig;
        int32_t OX, OY;
        int32_t KachelnX, KachelnY;
        double Abstand;                // mm between tiles
        double Zoom;
        int32_t X, Y;
    };
    const Fall faelle[] = {
        {"a sheet filled exactly needs one more", 200, 100, 200, 300, false, false, true, 0, 0, 1, 1, 0, 1, 2, 1},
        {"just under a sheet", 199, 100, 200, 300, false, false, true, 0, 0, 1, 1, 0, 1, 1, 1},
        {"rulers add 5 mm down", 100, 195, 200, 200, false, true, true, 0, 0, 1, 1, 0, 1, 1, 2},
        {"without rulers", 100, 195, 200, 200, false, false, true, 0, 0, 1, 1, 0, 1, 1, 1},
        {"rulers leave the width", 195, 100, 200, 200, false, true, true, 0, 0, 1, 1, 0, 1, 1, 1},
        {"footer shortens the sheet", 100, 200, 200, 219, true, false, true, 0, 0, 1, 1, 0, 1, 1, 2},
        {"no footer", 100, 200, 200, 219, false, false, true, 0, 0, 1, 1, 0, 1, 1, 1},
        {"offset counts when not centred", 100, 100, 200, 200, false, false, false, -15000, 0, 1, 1, 0, 1, 2, 1},
        {"wholly left of the paper", 100, 100, 200, 200, false, false, false, 30000, 0, 1, 1, 0, 1, 0, 1},
        {"tiles with gaps", 50, 50, 170, 200, false, false, true, 0, 0, 3, 1, 10, 1, 2, 1},
        {"tiles with gaps fit", 50, 50, 171, 200, false, false, true, 0, 0, 3, 1, 10, 1, 1, 1},
        {"tiles down", 50, 50, 200, 170, false, false, true, 0, 0, 1, 3, 10, 1, 1, 2},
        {"double size", 150, 50, 200, 200, false, false, true, 0, 0, 1, 1, 0, 2, 2, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Boards.clear();
        TPlatine& b = Brett(f.BrettB, f.BrettH);
        b.po_Daten = f.Daten;
        TAnsicht& v = b.PrintAnsicht[0];
        v.po_Lineale = f.Lineale;
        v.po_Mittig = f.Mittig;
        v.po_OX = f.OX;
        v.po_OY = f.OY;
        v.po_KachelnX = f.KachelnX;
        v.po_KachelnY = f.KachelnY;
        v.po_KachelAbstand = {f.Abstand * 100, f.Abstand * 100};
        v.po_Zoom = f.Zoom;
        v.po_Original = f.Zoom == 1;
        Drucker(Caps(f.BlattB, f.BlattH));
        Oeffne();
        EXPECT_EQ(Dlg->BlaetterX(), f.X);
        EXPECT_EQ(Dlg->BlaetterY(), f.Y);
        EXPECT_EQ(Dlg->BlaetterGesamt(), f.X * f.Y);
    }
}

// A second, uncentred view far to the right widens the sheet block; the
// numbering runs row by row.
TEST_F(DruckLayoutTest, WidestViewDecidesAndSheetsCountRowByRow)
{
    TPlatine& b = Brett(100, 100);
    b.po_NumPrintAnsichten = 2;
    b.PrintAnsicht[1].po_OX = -25000;  // 250 mm right of the paper's corner
    b.PrintAnsicht[1].po_OY = -25000;
    Drucker(Caps(200, 200));
    Oeffne();
    ASSERT_EQ(Dlg->BlaetterX(), 2);
    ASSERT_EQ(Dlg->BlaetterY(), 2);
    const int erwartet[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 1; k <= 4; ++k) {
        b.po_BlattNr = k;
        EXPECT_EQ(Dlg->BlattSpalte(), erwartet[k - 1][0]) << k;
        EXPECT_EQ(Dlg->BlattZeile(), erwartet[k - 1][1]) << k;
    }
}

TEST_F(DruckLayoutTest, CentringPutsTheTileBlockInTheMiddleOfTheSheets)
{
    TPlatine& b = Brett(100, 50);
    b.po_Daten = false;
    TAnsicht& v = b.PrintAnsicht[0];
    v.po_KachelnX = 2;
    v.po_KachelAbstand = {1000, 0};
    Drucker(Caps(200, 250));
    Oeffne();
    Dlg->AnsichtZentrieren();
    // 210 mm of tiles on one sheet of 200 x 250 mm: 2 sheets across.
    EXPECT_EQ(v.po_OX, -Round(2 * 200 * 100 / 2.0) + 21000 / 2);
    EXPECT_EQ(v.po_OY, -Round(250 * 100 / 2.0) + 5000 / 2);
}

TEST_F(DruckLayoutTest, MarginsGoBothWays)
{
    TPlatine& b = Brett(100, 50);
    b.PrintAnsicht[0].po_Mittig = false;
    b.PrintAnsicht[0].po_Zoom = 1.5;
    b.PrintAnsicht[0].po_Original = false;
    Drucker(Caps(200, 250, 300, 600));
    Oeffne();
    Dlg->SetzeLinkerRand(20);
    Dlg->SetzeObererRand(35.5);
    EXPECT_NEAR(Dlg->LinkerRand(), 20, 0.01);
    EXPECT_NEAR(Dlg->ObererRand(), 35.5, 0.01);
    // 5 mm of unprintable margin: the board starts 15 mm into the printable area.
    EXPECT_EQ(b.PrintAnsicht[0].po_OX, -Round(15 / 1.5 * 100));
}

// Each axis has its own pixels per millimetre; the solder side flips every
// tile but keeps the tiles' order.
TEST_F(DruckLayoutTest, SheetMappingKeepsSizeAndFlipsTiles)
{
    struct Fall {
        double DpiX, DpiY;
        bool Loet;
    };
    const Fall faelle[] = {{300, 300, false}, {300, 600, false}, {600, 300, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.DpiX << "x" << f.DpiY << (f.Loet ? " solder side" : ""));
        Boards.clear();
        TPlatine& b = Brett(100, 40);
        TAnsicht& v = b.PrintAnsicht[0];
        v.po_Mittig = false;
        v.po_OX = v.po_OY = -1000;
        v.po_KachelnY = 2;
        v.po_KachelAbstand = {0, 500};
        v.pa_LoetSeite = f.Loet;
        Drucker(Caps(200, 250, f.DpiX, f.DpiY));
        Oeffne();
        const double px = f.DpiX / 25.4, py = f.DpiY / 25.4;
        GdiMapping m;
        Dlg->SetzeBlattMapping(m, 0, 0, v, 0, 0, 1, 1);
        const TPoint a = m.LPtoDP(TPoint{0, 0}), e = m.LPtoDP(TPoint{10000, 4000});
        EXPECT_NEAR(e.X - a.X, 100 * px, 1.0);
        EXPECT_NEAR(std::abs(e.Y - a.Y), 40 * py, 1.0);
        EXPECT_NEAR(a.X, 10 * px, 1.0);
        // The first tile's top edge 10 mm down, its bottom 40 mm below.
        const int32_t oben0 = std::min(a.Y, e.Y), unten0 = std::max(a.Y, e.Y);
        EXPECT_NEAR(oben0, 10 * py, 1.0);
        EXPECT_EQ(f.Loet, a.Y > e.Y);
        GdiMapping m1;
        Dlg->SetzeBlattMapping(m1, 0, 0, v, 0, 1, 1, 1);
        const TPoint a1 = m1.LPtoDP(TPoint{0, 0}), e1 = m1.LPtoDP(TPoint{10000, 4000});
        EXPECT_NEAR(std::min(a1.Y, e1.Y) - unten0, 5 * py, 1.0);
        // The second sheet down starts where the first ends.
        GdiMapping m2;
        Dlg->SetzeBlattMapping(m2, 0, 1, v, 0, 1, 1, 1);
        EXPECT_NEAR(m1.LPtoDP(TPoint{0, 0}).Y - m2.LPtoDP(TPoint{0, 0}).Y, Dlg->BlattHoehe() * py, 1.0);
    }
}

// Sheets too short for the footer, views that need no sheet: nothing is laid
// out and nothing breaks; in one-sheet mode such a board is one empty sheet.
TEST_F(DruckLayoutTest, BoardsThatNeedNoSheet)
{
    TPlatine& b = Brett(100, 100);
    b.po_Daten = true;
    Drucker(Caps(200, 10));
    Oeffne();
    EXPECT_LE(Dlg->BlattHoehe(), 0);
    EXPECT_EQ(Dlg->BlaetterGesamt(), 0);
    EXPECT_EQ(Dlg->ZeilenGezeigt(), 0);
    EXPECT_TRUE(Dlg->Panel->Bild.isNull());

    b.po_Daten = false;
    b.PrintAnsicht[0].po_Mittig = false;
    b.PrintAnsicht[0].po_OX = 40000;
    Drucker(Caps(200, 200));
    Oeffne();
    EXPECT_EQ(Dlg->BlaetterX(), 0);
    EXPECT_EQ(Dlg->SpaltenGezeigt(), 0);
    b.po_NurEinBlatt = true;
    Oeffne();
    EXPECT_EQ(Dlg->SpaltenGezeigt(), 1);
    EXPECT_EQ(Dlg->ZeilenGezeigt(), 1);
    EXPECT_EQ(Dlg->BlattSpalte(), 0);
    EXPECT_FALSE(Dlg->Panel->Bild.isNull());
}
