#pragma once
// parallelFor: runs work(i) for every i in [0, count) on up to `threads` threads (the
// calling thread among them), each taking the next index as it finishes one; returns when
// all are done. `work` must be safe to call from several threads at once.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace host {

template <class Work>
void parallelFor(size_t count, int threads, Work work) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    const size_t n = std::min<size_t>(size_t(std::max(1, threads)), count);
    std::vector<std::thread> pool;
    for (size_t t = 1; t < n; ++t) pool.emplace_back(worker);
    if (count > 0) worker();
    for (std::thread& t : pool) t.join();
}

}  // namespace host
