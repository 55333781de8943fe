#include "LargeBuffers.h"

// Any C library header names the library (__GLIBC__); without one first, the setting below
// would silently compile to nothing.
#include <cstdlib>

#if defined(__linux__) && !defined(__GLIBC__) && __has_include(<gnu/libc-version.h>)
#error "glibc is not named yet: the large-buffer setting would be left out"
#endif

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
