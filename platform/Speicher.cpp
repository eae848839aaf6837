#include "platform/Speicher.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void SpeicherEinrichten()
{
#if defined(__GLIBC__)
    // Up to this much free memory at the heap's end stays with the program.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Blocks below this (object lists, the contents of most files) come
    // from the heap too, not from a mapping of their own that is undone
    // when they go.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // No fast bins: freeing a project leaves millions of small blocks there,
    // and the next large free merges them all only for the next load to
    // split them again. The per-thread cache still serves small blocks.
    mallopt(M_MXFAST, 0);
#endif
}
