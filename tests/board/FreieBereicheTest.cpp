// Free areas: copper pieces with nothing connected, directly or through
// copper they touch; their marks, their removal and their colour.
#include "BoardViewSupport.h"
#include "KupferSupport.h"

#include "foundation/ColorDefs.h"

#include <gtest/gtest.h>

using namespace kupfer;

namespace {

// A strip split by two cuts into the pieces left (x < 1944), middle and right (x > 3072).
class FreieBereicheTest : public KupferTest {
protected:
    void SetUp() override
    {
        KupferTest::SetUp();
        Bahn(*b, {0, 500}, {5000, 500});
        // Each cut rectangle spans y 355 to 645 across the track at y 500, so the strip falls into
        // three separate copper pieces.
        Schnitt(*b, {1944, 355, 2072, 645});
        Schnitt(*b, {2944, 355, 3072, 645});
    }
    // Frei is false both where no copper piece lies at p and where the piece is not marked free.
    bool Frei(TPoint p)
    {
        TBauteil* k = StueckBei(*b, p);
        return k && k->istFreierBereich();
    }
};

} // namespace

TEST_F(FreieBereicheTest, APieceWithoutConnectionsIsFreeUntilAWireEndsOnIt)
{
    // The wire ends on the left piece at x 1000 and the right piece at x 4000, so only the middle
    // piece stays free.
    Draht(*b, {1000, 500}, {4000, 500});
    b->FreieBereiche();
    EXPECT_TRUE(b->HasteFreieBereiche);
    EXPECT_FALSE(Frei({1000, 500}));
    EXPECT_TRUE(Frei({2500, 500}));
    EXPECT_FALSE(Frei({4000, 500}));
    // Marks change only when FreieBereiche runs again; a wire ending at 2500,500 then makes the
    // middle piece used.
    Draht(*b, {2500, 500}, {2500, 2000});
    b->FreieBereiche();
    EXPECT_FALSE(Frei({2500, 500}));
}

TEST_F(FreieBereicheTest, CopperTouchingUsedCopperIsUsed)
{
    // The wire ends on the middle piece; the pad at y 700 is expected used through it, while the
    // pad at y 1500 lies only under the wire's run.
    TAuge* pad = Auge(*b->aBoard, {2500, 700}, 2.0);
    TAuge* fern = Auge(*b->aBoard, {2500, 1500}, 2.0);
    Draht(*b, {2500, 500}, {2500, 2000}, true);
    b->FreieBereiche();
    EXPECT_FALSE(pad->istFreierBereich());
    EXPECT_TRUE(fern->istFreierBereich()) << "a wire passing over a pad does not use it";
    EXPECT_TRUE(Frei({1000, 500}));
}

TEST_F(FreieBereicheTest, WhatUsesCopper)
{
    struct Fall {
        const char* Was;
        std::function<void(TPlatine&)> Lege;
        bool Frei;
    };
    // Only an end on the copper counts: the same lead uses the piece when it starts at 2500,500
    // and not when it ends at 2500,2000.
    const Fall faelle[] = {
        {"marker", [](TPlatine& p) { Marker(p, {2500, 500}, clRed); }, false},
        {"lead", [](TPlatine& p) { Anschluss(p, {2500, 500}, {2500, 2000}); }, false},
        {"soldered joint", [](TPlatine& p) { Loetung(p, {2500, 500}, true); }, false},
        {"joint on the component side", [](TPlatine& p) { Loetung(p, {2500, 500}, true, false); }, true},
        {"unsoldered joint", [](TPlatine& p) { Loetung(p, {2500, 500}, false); }, true},
        {"lead's far end", [](TPlatine& p) { Anschluss(p, {2500, 2000}, {2500, 500}); }, true},
    };
    for (const Fall& f : faelle) {
        SetUp();
        f.Lege(*b);
        b->FreieBereiche();
        EXPECT_EQ(Frei({2500, 500}), f.Frei) << f.Was;
    }
}

TEST_F(FreieBereicheTest, RemovingTheMarksAndTheSelection)
{
    TDraht* d = Draht(*b, {1000, 500}, {1000, 2000}, false);
    b->LoescheFreieBereiche();
    EXPECT_FALSE(b->HasteFreieBereiche);
    // The wire is selected first, so the check below shows FreieBereiche clears both the selection
    // and the wire's mark.
    b->BtMarkieren(d, true, false);
    b->FreieBereiche();
    EXPECT_TRUE(b->SelectedObjects.empty());
    EXPECT_FALSE(d->GetMarkiert());
    b->LoescheFreieBereiche();
    EXPECT_FALSE(b->HasteFreieBereiche);
    for (TBauteil* k : b->Kupfer)
        EXPECT_FALSE(k->istFreierBereich());
}

TEST_F(KupferTest, FreeAreasShowInTheirColour)
{
    TBoardView v;
    TPlatine& p = *v.Board;
    // The wire from 1000,500 to 1000,2500 ends only on the upper track, so the lower track is the
    // free area; each sample point is 50 above a track's centre line.
    Bahn(p, {0, 500}, {4000, 500});
    Bahn(p, {0, 1500}, {4000, 1500});
    Draht(p, {1000, 500}, {1000, 2500});
    p.FreieBereiche();
    p.repaint();
    EXPECT_EQ(v.At({2000, 450}), ColorBordDark);
    EXPECT_EQ(v.At({2000, 1450}), ColorFreeAreas);
    p.LoescheFreieBereiche();
    p.repaint();
    EXPECT_EQ(v.At({2000, 1450}), ColorBordDark);
}
