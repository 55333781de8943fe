#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

// The few worker threads that large tables are read, written and keyed with.
namespace Workers {

// At most eight: a million tasks read in two thirds of the time four take, and beyond eight the
// memory bus, not the cores, sets the pace.
inline int available()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// Runs work(0) .. work(count - 1) at once; the first failure of any of them is rethrown here,
// after all have ended (an exception must not leave a worker's thread).
template<typename Work> void inParallel(int count, Work work)
{
    std::vector<std::exception_ptr> failures(static_cast<size_t>(std::max(count, 0)));
    auto guarded = [&](int i) {
        try {
            work(i);
        } catch (...) {
            failures[static_cast<size_t>(i)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < count; ++i)
        threads.emplace_back(guarded, i);
    if (count > 0)
        guarded(0);
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace Workers
