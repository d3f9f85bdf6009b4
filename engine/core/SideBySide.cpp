/*
 * The caller and its helper threads draw job numbers from one shared counter until it reaches n,
 * so a slow job holds up only its own thread.
 */
#include "engine/core/SideBySide.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace pitch {

void sideBySide(size_t n, size_t threads, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < n;) job(i);
  };
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // One is taken off for the caller: 10 jobs, 8 cores and 4 threads give 3 helpers.
  const size_t helpers = std::min({n, cores, std::max<size_t>(threads, 1)}) - (n > 0 ? 1 : 0);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < helpers; ++i) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones there do the rest
    }
  }
  work();
  for (std::thread& w : workers) w.join();
}

}  // namespace pitch
