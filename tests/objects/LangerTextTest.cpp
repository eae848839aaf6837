// A text label longer than the view: each character is measured once, and
// a drawing lays out and paints only the characters the view shows.
#include "objects/TextLabel.h"

#include "foundation/Publics.h"
#include "ObjectFixture.h"

#include <gtest/gtest.h>

namespace {

class LangerTextTest : public ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        MeasurePaintBox = &Box;
    }
    TMeasurePaintBox Box;
};

// The view at zoom 1 (16 pixels for 254 units), its left edge this many
// pixels along the text.
struct Sicht {
    explicit Sicht(int links) : Bild(300, 100, QImage::Format_RGB32), Canvas(&Bild, cdRaster)
    {
        Bild.fill(Qt::white);
        Canvas.Mapping.SetMapMode(MM_ANISOTROPIC);
        Canvas.Mapping.SetWindowExt(254, 254);
        Canvas.Mapping.SetViewportExt(16, 16);
        Canvas.Mapping.SetViewportOrg(-links, 0);
    }
    // First and last column with ink.
    std::pair<int, int> Tinte() const
    {
        std::pair<int, int> r{-1, -1};
        for (int x = 0; x < Bild.width(); ++x)
            for (int y = 0; y < Bild.height(); ++y)
                if (qGray(Bild.pixel(x, y)) < 140) {
                    r = {r.first < 0 ? x : r.first, x};
                    break;
                }
        return r;
    }
    QImage Bild;
    TCanvas Canvas;
};

TEST_F(LangerTextTest, OnlyTheCharactersTheViewShowsAreLaidOut)
{
    // 3000 characters, some 70000 pixels long.
    TTextLabel label;
    label.DefinitionString = QString(3000, QLatin1Char('H'));
    label.TextPunkt.fill({0, 1000});
    label.fTextHoehe = 500;
    label.SetFuellenFlag(false);
    for (const int links : {0, 35000}) {
        SCOPED_TRACE(links);
        Sicht sicht(links);
        label.Paint(&sicht.Canvas);
        EXPECT_GT(label.CPos.size(), 5u);
        EXPECT_LT(label.CPos.size(), 40u);
        EXPECT_EQ(label.CZeichen.front() == 0, links == 0);
        // Inked from edge to edge: nothing the view shows is left out.
        const auto [erste, letzte] = sicht.Tinte();
        EXPECT_LT(erste, 25);
        EXPECT_GT(letzte, 275);
    }
    // The last character ends where the frame ends.
    const TPoint ende = label.TextPunkt[1];
    Sicht sicht(Round(ende.X * 16.0 / 254) - 150);
    label.Paint(&sicht.Canvas);
    const auto [erste, letzte] = sicht.Tinte();
    ASSERT_FALSE(label.CZeichen.empty());
    EXPECT_EQ(label.CZeichen.back() + 1, 3000u);
    EXPECT_LT(erste, 25);
    // The H's own margin lies between its stem and the frame's end.
    EXPECT_LE(letzte, 150);
    EXPECT_GE(letzte, 143);
}

// 200000 characters in a frame of 5 x 2 mm, each far below a pixel: the
// drawing lays out none of them one by one but covers their run, ink from
// end to end of the frame; a text of the same frame in a few characters is
// drawn glyph by glyph.
TEST_F(LangerTextTest, CharactersBelowAPixelAreDrawnAsTheRunTheyCover)
{
    struct Fall {
        int Zeichen;
        size_t Einzeln;  // characters laid out one by one
    };
    for (const Fall& f : {Fall{200000, 0}, Fall{4, 4}}) {
        SCOPED_TRACE(f.Zeichen);
        TTextLabel label;
        label.DefinitionString = QString(f.Zeichen, QLatin1Char('H'));
        label.TextPunkt = {TPoint{254, 254}, TPoint{754, 254}, TPoint{754, 454}, TPoint{254, 454}};
        label.SetFuellenFlag(false);
        Sicht sicht(0);
        label.Paint(&sicht.Canvas);
        EXPECT_EQ(label.CPos.size(), f.Einzeln);
        EXPECT_EQ(label.Laeufe.empty(), f.Einzeln > 0);
        // The frame spans pixels 16 to 47 across and 16 to 28 down.
        const auto [erste, letzte] = sicht.Tinte();
        EXPECT_LE(erste, 17);
        EXPECT_GE(letzte, 45);
        EXPECT_LE(letzte, 48);
    }
}

} // namespace
