#include "platform/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Blocks up to 64 MiB come from the heap rather than from a mapping of their own, and the
  // heap is not trimmed below 128 MiB of free space: far more than a batch run ever holds.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

}  // namespace velmora
