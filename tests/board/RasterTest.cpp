// The grid of the copper analyses answers, for any rectangle, exactly the
// entries whose bounds meet it, each once and in ascending order, also
// after entries were given new bounds (beyond its area or none at all) or
// were put in or taken out.
#include "board/platine_Kupfer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// A box somewhere about the field, at most groesse wide and hoehe high.
TRect Zufall(std::mt19937& z, int32_t feld, int32_t groesse, int32_t hoehe = -1)
{
    std::uniform_int_distribution<int32_t> ort(-feld / 8, feld + feld / 8), mass(0, groesse),
        hoch(0, hoehe < 0 ? groesse : hoehe);
    const int32_t l = ort(z), t = ort(z);
    return {l, t, l + mass(z), t + hoch(z)};
}

std::vector<int> Erwartet(const std::vector<TRect>& boxen, const TRect& r)
{
    std::vector<int> aus;
    for (size_t i = 0; i < boxen.size(); ++i) {
        const TRect& b = boxen[i];
        if (b.Left <= b.Right && b.Top <= b.Bottom && b.Left <= r.Right && r.Left <= b.Right && b.Top <= r.Bottom
            && r.Top <= b.Bottom)
            aus.push_back(int(i));
    }
    return aus;
}

struct TFall {
    int Anzahl;        // entries
    int32_t Groesse;   // the largest width of an entry
    int Umzuege;       // entries given new bounds, one after another
    int32_t Hoehe = -1;  // the largest height of an entry; as wide when negative
};

class RasterTest : public ::testing::TestWithParam<TFall> {};

TEST_P(RasterTest, AnswersEveryEntryThatMeetsOnceInOrder)
{
    const TFall f = GetParam();
    constexpr int32_t feld = 100000;
    std::mt19937 z(uint32_t(f.Anzahl * 31 + f.Umzuege));
    std::vector<TRect> boxen;
    for (int i = 0; i < f.Anzahl; ++i)
        boxen.push_back(i % 17 == 0 ? TRect{5, 5, 4, 4} : Zufall(z, feld, f.Groesse, f.Hoehe));
    TRaster raster(boxen);
    auto frage = [&](const TRect& r) {
        std::vector<int> aus{-1};  // a search appends
        raster.Suche(r, aus);
        std::vector<int> soll{-1};
        const std::vector<int> treffer = Erwartet(boxen, r);
        soll.insert(soll.end(), treffer.begin(), treffer.end());
        ASSERT_EQ(aus, soll) << "query " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    };
    auto pruefe = [&] {
        for (int q = 0; q < 200; ++q)
            frage(q % 4 == 0 ? Zufall(z, feld, 0) : Zufall(z, feld, f.Groesse * 3));
    };
    pruefe();
    std::uniform_int_distribution<int> wer(0, f.Anzahl - 1);
    for (int u = 0; u < f.Umzuege; ++u) {
        const int i = wer(z);
        const TRect vorher = boxen[size_t(i)];
        boxen[size_t(i)] = u % 9 == 0 ? TRect{0, 0, -1, -1} : Zufall(z, 2 * feld, f.Groesse, f.Hoehe);
        raster.Setze(i, boxen[size_t(i)]);
        frage(vorher);
        frage(boxen[size_t(i)]);
        if (u % 25 == 0)
            pruefe();
    }
    pruefe();
}

INSTANTIATE_TEST_SUITE_P(Raster, RasterTest,
                         ::testing::Values(TFall{1, 500, 0}, TFall{300, 2000, 0}, TFall{2000, 40000, 0},
                                           TFall{2000, 800, 60}, TFall{500, 3000, 400},
                                           // strips: long and flat, and the points of wire ends
                                           TFall{1500, 60000, 200, 150}, TFall{3000, 0, 100}));

// Entries taken out, a few or many at once, between moves and entries put
// in: the others are answered by their new numbers, the ones gone never.
TEST(RasterTest, EntriesTakenOutAreGoneAndTheOthersMoveDown)
{
    constexpr int32_t feld = 50000;
    std::mt19937 z(7);
    std::vector<TRect> boxen;
    for (int i = 0; i < 1500; ++i)
        boxen.push_back(i % 23 == 0 ? TRect{5, 5, 4, 4} : Zufall(z, feld, 3000));
    TRaster raster(boxen);
    auto pruefe = [&] {
        for (int q = 0; q < 100; ++q) {
            const TRect r = q % 4 == 0 ? Zufall(z, feld, 0) : Zufall(z, feld, 9000);
            std::vector<int> aus;
            raster.Suche(r, aus);
            ASSERT_EQ(aus, Erwartet(boxen, r)) << "query " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
        }
    };
    for (int runde = 0; runde < 40; ++runde) {
        const int zahl = std::vector<int>{1, 1, 3, 40}[size_t(runde % 4)];
        std::vector<int> weg;
        for (int k = 0; k < zahl; ++k)
            weg.push_back(std::uniform_int_distribution<int>(0, int(boxen.size()) - 1)(z));
        std::sort(weg.begin(), weg.end());
        weg.erase(std::unique(weg.begin(), weg.end()), weg.end());
        for (auto it = weg.rbegin(); it != weg.rend(); ++it)
            boxen.erase(boxen.begin() + *it);
        raster.Entfernen(weg);
        ASSERT_NO_FATAL_FAILURE(pruefe()) << "round " << runde;
        // A move and an entry put in, filed beside the block.
        const int i = std::uniform_int_distribution<int>(0, int(boxen.size()) - 1)(z);
        boxen[size_t(i)] = Zufall(z, feld, 3000);
        raster.Setze(i, boxen[size_t(i)]);
        const int p = std::uniform_int_distribution<int>(0, int(boxen.size()))(z);
        boxen.insert(boxen.begin() + p, Zufall(z, feld, 3000));
        raster.Einfuegen({p}, {boxen[size_t(p)]});
        ASSERT_NO_FATAL_FAILURE(pruefe()) << "round " << runde;
    }
}

// Boxes as far apart as coordinates go: the cells still cover the whole
// span, and a box beyond it after a move is still found.
TEST(RasterTest, CoversTheWholeRangeOfCoordinates)
{
    constexpr int32_t tief = INT32_MIN + 1, hoch = INT32_MAX - 1;
    std::vector<TRect> boxen{{tief, tief, tief + 10, tief + 10},
                             {hoch - 10, hoch - 10, hoch, hoch},
                             {-5, -5, 5, 5},
                             {tief, 0, hoch, 0}};
    TRaster raster(boxen);
    auto treffer = [&](const TRect& r) {
        std::vector<int> aus;
        raster.Suche(r, aus);
        return aus;
    };
    EXPECT_EQ(treffer({tief, tief, tief, tief}), (std::vector<int>{0}));
    EXPECT_EQ(treffer({hoch, hoch, hoch, hoch}), (std::vector<int>{1}));
    EXPECT_EQ(treffer({0, 0, 0, 0}), (std::vector<int>{2, 3}));
    EXPECT_EQ(treffer({tief, tief, hoch, hoch}), (std::vector<int>{0, 1, 2, 3}));
    raster.Setze(2, {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN});
    EXPECT_EQ(treffer({INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}), (std::vector<int>{2}));
    EXPECT_EQ(treffer({0, 0, 0, 0}), (std::vector<int>{3}));
}

} // namespace
