// How a short batch process asks the system for memory.
#pragma once

namespace velmora {

// Keeps memory that the process frees for its own later use instead of handing it back to the
// system. A batch run makes one page-sized buffer after another; without this each new one is
// fresh memory from the system, and every 4 KB of it costs a page fault when first written.
void KeepFreedMemoryForReuse();

}  // namespace velmora
