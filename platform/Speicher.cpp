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
#endif
}
