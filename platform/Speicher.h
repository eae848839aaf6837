#pragma once
// How the program keeps the memory it frees.
//
// Opening a project frees the previous one, often as large. Memory handed
// back to the system has to be mapped and cleared again, page by page, for
// the next; kept, it serves the next project as it is.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// Set once at the start of a program, before anything larger is allocated:
// freed memory stays with the program, and the heap grows in large steps
// on large pages.
void SpeicherEinrichten();

// Memory for a large buffer that is filled whole soon after it is made, such
// as the picture a view is drawn into: asked for in large pages where the
// system offers them, so its first filling maps and clears 2 MiB at a time
// instead of 4 KiB. Given back with GrossFreigeben; nullptr when there is
// none.
void* GrossHolen(size_t bytes);
void GrossFreigeben(void* p) noexcept;

// Blocks of the sizes of a board's objects, cut from large pieces. A
// project holds its objects by the hundred thousand; from the C library
// each would be a block of its own, and freeing a project would leave the
// heap to merge them all again before the next could be read. Here a block
// is taken from and given back to a list of its size, and freed blocks
// serve the next objects as they are. The pieces go only with the vorrat.
// For one thread at a time.
class TBlockVorrat {
public:
    // Larger blocks come from the heap.
    static constexpr size_t Groesste = 1024;

    // Each piece is as large as the heap's mapping threshold: a mapping of
    // its own, apart from the heap, whose pages are taken only as blocks
    // are cut. Pieces inside the heap would split its free space, and the
    // next file read would have to be mapped anew.
    static constexpr size_t StueckBytes = size_t(32) << 20;

    explicit TBlockVorrat(size_t stueckBytes = StueckBytes) : fStueckBytes(stueckBytes) {}
    ~TBlockVorrat();
    TBlockVorrat(const TBlockVorrat&) = delete;
    TBlockVorrat& operator=(const TBlockVorrat&) = delete;

    // A block of at least bytes, aligned as operator new aligns.
    void* Holen(size_t bytes);
    // p came from Holen with the same bytes.
    void Zurueckgeben(void* p, size_t bytes) noexcept;
    // How many pieces it cut so far (tests).
    size_t Stuecke() const { return fStuecke.size(); }

private:
    static constexpr size_t Stufe = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    struct TFrei {
        TFrei* Naechster;
    };
    static size_t Klasse(size_t bytes) { return (bytes + Stufe - 1) / Stufe; }

    const size_t fStueckBytes;
    std::array<TFrei*, Groesste / Stufe + 1> fFrei{};
    std::vector<std::unique_ptr<std::byte[]>> fStuecke;
    std::byte* fRest = nullptr;
    size_t fRestBytes = 0;
};

// The vorrat of the board objects: made on first use and never destroyed,
// so objects that outlive the others at exit can still be freed. Under
// AddressSanitizer its free blocks are poisoned, so a freed object that is
// still read is reported, and the tests run the path that ships.
void* ObjektBlockHolen(size_t bytes);
void ObjektBlockZurueckgeben(void* p, size_t bytes) noexcept;

// A base for classes whose objects come and go by the hundred thousand, as
// a project's are read and freed: their blocks come from that vorrat.
struct TAusObjektVorrat {
    static void* operator new(size_t bytes) { return ObjektBlockHolen(bytes); }
    static void operator delete(void* p, size_t bytes) noexcept { ObjektBlockZurueckgeben(p, bytes); }
};
