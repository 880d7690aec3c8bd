#include "platform/ProcessMemory.h"

#include <cstdint>
#include <cstdlib>  // says whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace velmora {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

void* volatile g_keptTaken = nullptr;  // the heap before its first large page

}  // namespace

void PrepareBatchMemory(std::size_t workingBytes) {
#if defined(__GLIBC__)
  // Blocks up to 16 MiB come from the heap rather than from a mapping of their own (glibc takes
  // no more than 32 MiB here), and the heap is not trimmed below 128 MiB of free space: far more
  // than a batch run holds, since a page is at most 1 MiB.
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  // Work of less than a quarter of a large page is better served by small pages, since a large
  // one is zeroed whole.
  if (workingBytes < kLargePage / 4 || workingBytes > (std::size_t{12} << 20)) return;
  // The heap grows by the working size at once, its whole large pages are marked for the
  // system's transparent large pages, and what lies before the first of them is kept taken, so
  // that the buffers to come start on one; freed, the rest stays the heap's for them.
  const std::size_t size = workingBytes + 2 * kLargePage;
  void* block = std::malloc(size);
  if (!block) return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + size) & ~(kLargePage - 1);
  std::free(block);
  if (end <= first || madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE) != 0) return;
  // Never freed: the process ends soon after, and the space is never written. Kept in a
  // variable of the program's, or the compiler may leave the allocation out.
  constexpr std::size_t kChunkHeader = 2 * sizeof(std::size_t);
  if (first - start > 2 * kChunkHeader) g_keptTaken = std::malloc(first - start - kChunkHeader);
#else
  (void)workingBytes;
#endif
}

}  // namespace velmora
