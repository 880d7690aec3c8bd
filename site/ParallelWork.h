// Work on many independent items over several threads, with progress and a way to stop.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace velmora::site {

// Called on the calling thread a few times a second and once at the end.
using WorkProgress = std::function<void(std::size_t done, std::size_t total)>;

// Calls `work(i)` for each i below `count`, on `threads` threads (at least one), items taken in
// order; the calling thread waits and reports progress. Once `cancel` is set no item is begun,
// while those under way finish before this returns.
void RunInParallel(std::size_t count, unsigned threads, const std::atomic<bool>& cancel,
                   const std::function<void(std::size_t)>& work, const WorkProgress& progress);

}  // namespace velmora::site
