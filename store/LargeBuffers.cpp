#include "LargeBuffers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace LargeBuffers {

void returnToTheSystem()
{
#if defined(__GLIBC__)
    // A fixed threshold also fixes the trim threshold at its default.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

} // namespace LargeBuffers
