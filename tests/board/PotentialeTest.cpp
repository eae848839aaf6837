// Nets: markers colour what is joined to them, in list order; only changed
// objects are drawn again; the display switch clears them once; the
// colours on screen and in print.
#include "BoardViewSupport.h"
#include "KupferSupport.h"

#include "board/Board.h"
#include "foundation/ColorDefs.h"

#include <gtest/gtest.h>

using namespace kupfer;

namespace {

// A strip that counts how often it asks to be drawn again.
class TZaehlBahn : public TLeiterbahn {
public:
    // Counts each redraw request in Neu, then passes it on unchanged, so tests can see exactly
    // which strips the board asked to draw again.
    void invalidate(TNeuZeichnen& z, TCanvas* c) override
    {
        ++Neu;
        TLeiterbahn::invalidate(z, c);
    }
    int Neu = 0;
};

// Builds a counting copper strip running from x 0 to 4000 at height y with pen 125. Lege puts it
// unselected on the board's layer object, which owns it from then on. The board must have a layer,
// since aBoard is dereferenced without a check.
TZaehlBahn* ZaehlBahn(TPlatine& b, int32_t y)
{
    auto s = std::make_unique<TZaehlBahn>();
    s->PunktListe.Add({0, y});
    s->PunktListe.Add({4000, y});
    s->SetStiftBreite(125);
    s->SetKupferFlag(true);
    return Lege(*b.aBoard, std::move(s));
}

class PotentialeTest : public KupferTest {
protected:
    void SetUp() override
    {
        // Three strips 1000 apart, at y 500, 1500 and 2500, with the net display already on.
        // OnChange counts the board's change notices.
        KupferTest::SetUp();
        b->Bildschirmansicht.pa_Potentiale = true;
        S1 = ZaehlBahn(*b, 500);
        S2 = ZaehlBahn(*b, 1500);
        S3 = ZaehlBahn(*b, 2500);
        b->OnChange = [this](TPlatine*) { ++Changes; };
    }
    int Neu() const { return S1->Neu + S2->Neu + S3->Neu; }
    // Resets the redraw counts, so a check sees only what the next step caused.
    void Vergessen() { S1->Neu = S2->Neu = S3->Neu = 0; }
    TZaehlBahn *S1, *S2, *S3;
    int Changes = 0;
};

} // namespace

TEST_F(PotentialeTest, TheFirstMarkerOfANetGivesItsColour)
{
    // This wire joins S1 and S2, so the red marker on S1 colours both. The later blue marker on S2
    // loses because of list order.
    TDraht* w = Draht(*b, {1000, 500}, {1000, 1500});
    Marker(*b, {300, 500}, clRed);
    Marker(*b, {300, 1500}, clBlue);
    Marker(*b, {300, 2500}, clBlack);
    b->SetzePotentiale();
    EXPECT_TRUE(b->HatPotentiale());
    EXPECT_EQ(S1->PotentialFarbe(), clRed);
    EXPECT_EQ(S2->PotentialFarbe(), clRed);
    EXPECT_EQ(w->PotentialFarbe(), clRed);
    EXPECT_EQ(S3->PotentialFarbe(), 0) << "a black marker colours nothing";
}

TEST_F(PotentialeTest, OnlyWhatChangedColourIsDrawnAgain)
{
    Marker(*b, {300, 500}, clRed);
    b->SetzePotentiale();
    EXPECT_EQ(S1->PotentialFarbe(), clRed);
    Vergessen();
    // Nothing has changed, so a second pass must ask no strip to redraw.
    b->SetzePotentiale();
    EXPECT_EQ(Neu(), 0);
    std::vector<TBauteil*> marker;
    b->GetBtListe(marker, btPotential);
    // Removing the only marker takes S1's colour away. S1 is then the only strip to redraw.
    b->deleteBauteil(marker[0]);
    Vergessen();
    b->SetzePotentiale();
    EXPECT_FALSE(b->HatPotentiale());
    EXPECT_EQ(S1->PotentialFarbe(), 0);
    EXPECT_EQ(S1->Neu, 1);
    EXPECT_EQ(S2->Neu + S3->Neu, 0);
}

TEST_F(PotentialeTest, SwitchingTheDisplayOffClearsTheColoursOnce)
{
    Marker(*b, {300, 500}, clRed);
    b->SetzePotentiale();
    b->Bildschirmansicht.pa_Potentiale = false;
    Vergessen();
    // With the display off, the first pass clears the colours, sending one change notice and one
    // redraw. A second pass finds nothing to clear.
    b->SetzePotentiale();
    EXPECT_EQ(S1->PotentialFarbe(), 0);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Neu(), 1);
    b->SetzePotentiale();
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Neu(), 1);
}

TEST_F(PotentialeTest, PiecesSplitAnewAreDrawnAgain)
{
    Marker(*b, {300, 500}, clRed);
    b->SetzePotentiale();
    // The cut spans x 1944 to 2072 and y 355 to 645, so it crosses only S1 at y 500. The copper
    // then holds four pieces: S1's two halves plus S2 and S3.
    Schnitt(*b, {1944, 355, 2072, 645});
    b->SetzePotentiale();
    ASSERT_EQ(b->Kupfer.size(), 4u);
    EXPECT_EQ(StueckBei(*b, {300, 500})->PotentialFarbe(), clRed);
    EXPECT_EQ(StueckBei(*b, {3000, 500})->PotentialFarbe(), 0);
    EXPECT_TRUE(S1->WasSplitted) << "the strip itself is no longer in the copper";
}

TEST_F(KupferTest, ABoardWithoutLayerHasNoNets)
{
    TBoard layer;
    layer.Bildschirmansicht.pa_Potentiale = true;
    TDraht* m = Marker(layer, {300, 500}, clRed);
    // The flag is cleared by hand, so the checks show that neither call sets it again on this
    // board.
    m->fHatPotential = false;
    layer.SetzePotentiale();
    layer.LoeschePotentiale();
    EXPECT_FALSE(m->HatPotential());
    EXPECT_FALSE(layer.HatPotentiale());
}

TEST_F(KupferTest, NetColoursShowOnScreenAndInPrint)
{
    TBoardView v;
    TPlatine& p = *v.Board;
    p.Bildschirmansicht.pa_Potentiale = true;
    p.PrintAnsicht[0].pa_Potentiale = true;
    p.PrintAnsicht[0].po_Hintergrund = true;
    p.PrintAnsicht[0].po_Leiterbahnen = true;
    Bahn(p, {0, 500}, {4000, 500});
    Bahn(p, {0, 1500}, {4000, 1500});
    // The cut splits the first strip, so the lime marker at x 300 colours only its left piece. The
    // right piece and the second strip keep the board colour.
    Schnitt(p, {1944, 355, 2072, 645});
    Marker(p, {300, 500}, clLime);
    p.SetzePotentiale();
    p.repaint();
    EXPECT_EQ(v.At({1000, 450}), clLime);
    EXPECT_EQ(v.At({3000, 450}), ColorBordDark);
    EXPECT_EQ(v.At({1000, 1450}), ColorBordDark);

    // Switches to the first print view with zero offset and zoom 1. BildSchirmPos then maps board
    // points into the image, and nets are set again for that view.
    p.Ansicht = &p.PrintAnsicht[0];
    CurrentView = p.Ansicht;
    p.ooffset = {0, 0};
    p.SetZoom(1);
    p.SetzePotentiale();
    QImage bild(700, 460, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        TCanvas c(&bild, cdPrinter);
        p.setzeMasstab(&c);
        p.DruckePlatine(&c);
    }
    auto at = [&](TPoint q) {
        const TPoint d = p.BildSchirmPos(q);
        return FromQColor(bild.pixelColor(d.X, d.Y));
    };
    EXPECT_EQ(at({1000, 450}), clLime);
    EXPECT_EQ(at({3000, 450}), ColorBordDark);
    // Puts back the screen view and the global current view so later tests start from them.
    p.Ansicht = &p.Bildschirmansicht;
    CurrentView = nullptr;
}
