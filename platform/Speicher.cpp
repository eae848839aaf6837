#include "platform/Speicher.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define PW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PW_ASAN 1
#endif
#endif

#if defined(PW_ASAN)
#include <sanitizer/asan_interface.h>
#define PW_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PW_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PW_POISON(p, n) ((void)(p), (void)(n))
#define PW_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr size_t GrosseSeite = size_t(2) << 20;

// A large board's objects lie spread over hundreds of megabytes, and the
// nets and the copper visit them in the order of their connections, not of
// their addresses: with pages of 4 KiB nearly every visit would miss the
// address cache. The system is asked for large pages where a piece covers
// them whole.
void GrosseSeiten(std::byte* stueck, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t Seite = GrosseSeite;
    const auto anfang = (reinterpret_cast<uintptr_t>(stueck) + Seite - 1) & ~(Seite - 1);
    const auto ende = (reinterpret_cast<uintptr_t>(stueck) + bytes) & ~(Seite - 1);
    if (ende > anfang)
        madvise(reinterpret_cast<void*>(anfang), ende - anfang, MADV_HUGEPAGE);
#else
    (void)stueck;
    (void)bytes;
#endif
}

// The heap grows in steps this large: each is marked for large pages as a
// whole. Reading a large project fills hundreds of megabytes of it, and
// pages of 4 KiB would each be mapped and cleared on their own.
void HeapAufGrossenSeiten()
{
#if defined(__GLIBC__) && !defined(PW_ASAN)
    constexpr size_t Schritt = size_t(256) << 20;
    mallopt(M_TOP_PAD, int(Schritt));
    // A block larger than the heap's free end makes it grow now, by a step.
    void* p = std::malloc(mallinfo2().keepcost + GrosseSeite);
    auto* ende = static_cast<std::byte*>(sbrk(0));
    if (p && ende > static_cast<std::byte*>(p))
        GrosseSeiten(static_cast<std::byte*>(p), size_t(ende - static_cast<std::byte*>(p)));
    std::free(p);
#endif
}

} // namespace

void SpeicherEinrichten()
{
#if defined(__GLIBC__)
    // Up to this much free memory at the heap's end stays with the program.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Blocks below this (object lists, the contents of most files) come
    // from the heap too, not from a mapping of their own that is undone
    // when they go.
    mallopt(M_MMAP_THRESHOLD, int(TBlockVorrat::StueckBytes));
#endif
    HeapAufGrossenSeiten();
}

void* GrossHolen(size_t bytes)
{
    const size_t ganz = (bytes + GrosseSeite - 1) / GrosseSeite * GrosseSeite;
    void* p = ganz ? std::aligned_alloc(GrosseSeite, ganz) : nullptr;
    if (p)
        GrosseSeiten(static_cast<std::byte*>(p), ganz);
    return p;
}

void GrossFreigeben(void* p) noexcept { std::free(p); }

TBlockVorrat::~TBlockVorrat()
{
    for (const auto& stueck : fStuecke)
        PW_UNPOISON(stueck.get(), fStueckBytes);
}

void* TBlockVorrat::Holen(size_t bytes)
{
    if (bytes > Groesste)
        return ::operator new(bytes);
    const size_t k = Klasse(bytes);
    if (TFrei* frei = fFrei[k]) {
        PW_UNPOISON(frei, k * Stufe);
        fFrei[k] = frei->Naechster;
        return frei;
    }
    const size_t groesse = k * Stufe;
    if (fRestBytes < groesse) {
        // The rest of the old piece is too small for this size; it stays unused.
        fStuecke.push_back(std::make_unique_for_overwrite<std::byte[]>(fStueckBytes));
        fRest = fStuecke.back().get();
        fRestBytes = fStueckBytes;
        GrosseSeiten(fRest, fRestBytes);
        PW_POISON(fRest, fRestBytes);
    }
    void* p = fRest;
    fRest += groesse;
    fRestBytes -= groesse;
    PW_UNPOISON(p, groesse);
    return p;
}

void TBlockVorrat::Zurueckgeben(void* p, size_t bytes) noexcept
{
    if (!p)
        return;
    if (bytes > Groesste) {
        ::operator delete(p, bytes);
        return;
    }
    const size_t k = Klasse(bytes);
    auto* frei = static_cast<TFrei*>(p);
    frei->Naechster = fFrei[k];
    fFrei[k] = frei;
    PW_POISON(p, k * Stufe);
}

namespace {
TBlockVorrat& ObjektVorrat()
{
    static TBlockVorrat* vorrat = new TBlockVorrat;
    return *vorrat;
}
} // namespace

void* ObjektBlockHolen(size_t bytes) { return ObjektVorrat().Holen(bytes); }
void ObjektBlockZurueckgeben(void* p, size_t bytes) noexcept { ObjektVorrat().Zurueckgeben(p, bytes); }
