#include "platform/HeapTuning.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void tuneHeapForLargeTables()
{
    // Large blocks (a file's bytes, a table's cells) come from the heap too, so that they share
    // its huge pages; the heap is extended and trimmed in 32 MB steps.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    std::free(std::malloc(64)); // makes sure the heap exists and has grown by the pad
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t huge = 2 * 1024 * 1024;
    const std::uintptr_t begin = (end - 32 * 1024 * 1024 + huge - 1) & ~(huge - 1);
    // Later growth extends the same mapping and keeps the advice.
    if (begin < end)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}
#else
void tuneHeapForLargeTables() {}
#endif
