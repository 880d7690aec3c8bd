#include "site/ParallelWork.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora::site {

void RunInParallel(std::size_t count, unsigned threads, const std::atomic<bool>& cancel,
                   const std::function<void(std::size_t)>& work, const WorkProgress& progress) {
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> finished{0};
  std::mutex mutex;
  std::condition_variable changed;
  const auto worker = [&] {
    for (std::size_t i = next++; i < count && !cancel.load(); i = next++) {
      work(i);
      // The waiting thread looks a few times a second by itself; every 16th item and the last
      // wake it at once, which costs a system call.
      if (const std::size_t now = ++finished; now == count || now % 16 == 0) {
        const std::lock_guard lock(mutex);
        changed.notify_one();
      }
    }
  };
  const std::size_t used = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < used; ++t) pool.emplace_back(worker);
  {
    std::unique_lock lock(mutex);
    while (finished.load() < count && !cancel.load()) {
      changed.wait_for(lock, std::chrono::milliseconds(100));
      if (progress) progress(finished.load(), count);
    }
  }
  for (std::thread& thread : pool) thread.join();
  if (progress) progress(finished.load(), count);
}

}  // namespace velmora::site
