#include "platform/Speicher.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <algorithm>
#include <map>
#include <set>
#include <random>
#include <vector>

namespace {

struct TBlock {
    unsigned char* p;
    size_t bytes;
    unsigned char muster;
};

bool Ausgerichtet(const void* p) { return reinterpret_cast<uintptr_t>(p) % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0; }

// Every block still holds what was written into it: no two overlap.
void PruefeMuster(const std::vector<TBlock>& bloecke)
{
    for (const TBlock& b : bloecke)
        for (size_t i = 0; i < b.bytes; ++i)
            ASSERT_EQ(b.p[i], b.muster) << b.bytes << " bytes, byte " << i;
}

} // namespace

// Blocks of mixed sizes taken and given back at random stay apart and
// aligned, and freed ones serve again before a new piece is cut.
TEST(BlockVorrat, MixedSizesStayApartAndFreedBlocksServeAgain)
{
    TBlockVorrat vorrat(64 * 1024);
    std::mt19937 zufall(7);
    std::vector<TBlock> bloecke;
    unsigned char muster = 1;
    const auto holen = [&] {
        const size_t bytes = 1 + zufall() % (TBlockVorrat::Groesste + 300);
        auto* p = static_cast<unsigned char*>(vorrat.Holen(bytes));
        ASSERT_TRUE(Ausgerichtet(p)) << bytes;
        std::memset(p, muster, bytes);
        bloecke.push_back({p, bytes, muster++});
    };
    for (int runde = 0; runde < 3; ++runde) {
        for (int i = 0; i < 3000; ++i)
            holen();
        PruefeMuster(bloecke);
        std::shuffle(bloecke.begin(), bloecke.end(), zufall);
        for (size_t i = 0; i < bloecke.size() / 2; ++i)
            vorrat.Zurueckgeben(bloecke[i].p, bloecke[i].bytes);
        bloecke.erase(bloecke.begin(), bloecke.begin() + std::ptrdiff_t(bloecke.size() / 2));
        PruefeMuster(bloecke);
    }
    for (const TBlock& b : bloecke)
        vorrat.Zurueckgeben(b.p, b.bytes);
}

// A project freed and read again takes the same memory: the second board
// of objects cuts no piece, and each freed block goes to a block of its own
// size class only.
TEST(BlockVorrat, AFreedBoardServesTheNextWithoutNewPieces)
{
    TBlockVorrat vorrat(256 * 1024);
    const std::vector<size_t> groessen = {368, 400, 56, 368, 512};
    std::vector<std::pair<void*, size_t>> brett;
    for (int i = 0; i < 20000; ++i) {
        const size_t bytes = groessen[size_t(i) % groessen.size()];
        brett.emplace_back(vorrat.Holen(bytes), bytes);
    }
    const size_t stuecke = vorrat.Stuecke();
    EXPECT_GT(stuecke, 20u);
    std::map<size_t, std::set<void*>> frei;
    for (const auto& [p, bytes] : brett) {
        vorrat.Zurueckgeben(p, bytes);
        frei[bytes].insert(p);
    }
    brett.clear();
    for (int i = 0; i < 20000; ++i) {
        const size_t bytes = groessen[size_t(i) % groessen.size()];
        void* p = vorrat.Holen(bytes);
        ASSERT_EQ(frei[bytes].erase(p), 1u) << "a block of another size, or a new one, for " << bytes;
        brett.emplace_back(p, bytes);
    }
    EXPECT_EQ(vorrat.Stuecke(), stuecke);
    for (const auto& [p, bytes] : brett)
        vorrat.Zurueckgeben(p, bytes);
}

// Blocks above the largest size come from the heap and go back to it.
TEST(BlockVorrat, LargeBlocksComeFromTheHeap)
{
    TBlockVorrat vorrat;
    void* gross = vorrat.Holen(TBlockVorrat::Groesste + 1);
    EXPECT_EQ(vorrat.Stuecke(), 0u);
    std::memset(gross, 0x5a, TBlockVorrat::Groesste + 1);
    vorrat.Zurueckgeben(gross, TBlockVorrat::Groesste + 1);
    void* klein = vorrat.Holen(TBlockVorrat::Groesste);
    EXPECT_EQ(vorrat.Stuecke(), 1u);
    vorrat.Zurueckgeben(klein, TBlockVorrat::Groesste);
    vorrat.Zurueckgeben(nullptr, 16);
}

#if defined(__SANITIZE_ADDRESS__)
// The objects' own vorrat is in use under the sanitizer too: a freed block
// that is read again is reported, as a freed heap block would be.
TEST(BlockVorratDeathTest, AFreedObjectBlockReadAgainIsReported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* p = static_cast<volatile unsigned char*>(ObjektBlockHolen(48));
    p[0] = 1;
    ObjektBlockZurueckgeben(const_cast<unsigned char*>(p), 48);
    EXPECT_DEATH((void)p[0], "use-after-poison");
}
#endif

#if defined(__linux__)
namespace {

bool GrosseSeitenAus()
{
    std::ifstream thp("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modi;
    std::getline(thp, modi);
    return modi.find("[never]") != std::string::npos || modi.empty();
}

// The system marks the mapping holding the address as eligible for large
// pages.
void ErwarteGrosseSeiten(const void* p)
{
    const auto adresse = reinterpret_cast<uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    bool darin = false;
    bool geprueft = false;
    for (std::string zeile; std::getline(smaps, zeile);) {
        uintptr_t von = 0, bis = 0;
        if (std::sscanf(zeile.c_str(), "%lx-%lx ", &von, &bis) == 2)
            darin = adresse >= von && adresse < bis;
        if (darin && zeile.rfind("THPeligible:", 0) == 0) {
            EXPECT_NE(zeile.find('1'), std::string::npos) << zeile;
            geprueft = true;
        }
    }
    EXPECT_TRUE(geprueft);
}

} // namespace

// The objects' pieces may lie on large pages wherever a piece covers one
// whole.
TEST(BlockVorrat, PiecesMayLieOnLargePages)
{
    if (GrosseSeitenAus())
        GTEST_SKIP() << "large pages are switched off on this system";
    TBlockVorrat vorrat;
    // Well inside the piece, past where its first large page can begin.
    ErwarteGrosseSeiten(static_cast<char*>(vorrat.Holen(64)) + (size_t(4) << 20));
}

// A large buffer starts on a large page and may lie on them to its end;
// all of it can be written.
TEST(GrossHolen, ALargeBufferLiesOnLargePages)
{
    EXPECT_EQ(GrossHolen(0), nullptr);
    const size_t bytes = (size_t(5) << 20) + 12345;
    auto* p = static_cast<unsigned char*>(GrossHolen(bytes));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (size_t(2) << 20), 0U);
    std::memset(p, 0xA5, bytes);
    EXPECT_EQ(p[bytes - 1], 0xA5);
    if (!GrosseSeitenAus())
        ErwarteGrosseSeiten(p + bytes - 1);
    GrossFreigeben(p);
}

#if !defined(__SANITIZE_ADDRESS__)
// Once set up, the heap grows on large pages: a block of a few megabytes,
// below the size that gets a mapping of its own, lies where the system may
// use them. (The sanitizer keeps a heap of its own.)
TEST(SpeicherEinrichten, TheHeapGrowsOnLargePages)
{
    if (GrosseSeitenAus())
        GTEST_SKIP() << "large pages are switched off on this system";
    SpeicherEinrichten();
    std::vector<unsigned char> block(size_t(8) << 20, 1);
    ErwarteGrosseSeiten(block.data() + block.size() / 2);
}
#endif
#endif
