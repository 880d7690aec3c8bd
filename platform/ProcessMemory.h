// How a short batch process asks the system for memory.
#pragma once

#include <cstddef>

namespace velmora {

// Keeps memory that the process frees for its own later use instead of handing it back to the
// system, and readies about `workingBytes` of it for what the run is about to do. A batch run
// makes one page-sized buffer after another: without this each new one is fresh memory from the
// system, and every 4 KB of it costs a page fault when first written; a run that works on
// megabytes gets its memory in 2 MiB pages, one fault each.
void PrepareBatchMemory(std::size_t workingBytes);

}  // namespace velmora
