// A check run over many indices on all cores, counting the mismatches and keeping the first ones by index.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace reference {

struct SweepReport {
    std::uint64_t mismatches = 0;
    std::vector<std::string> first;  // the messages of the lowest-indexed mismatches, in index order
    unsigned threads = 0;
    double seconds = 0.0;
};

// Runs check(i) for every i from 0 to count − 1 in small slices handed out in turn, so that all cores stay busy to
// the end. makeCheck() is called once on each worker thread and returns that thread's check: a callable taking a
// std::uint64_t and returning std::optional<std::string>, the mismatch at i as a message, or nothing. threads 0
// means one per core; kept is how many first messages the report holds.
template <typename MakeCheck>
SweepReport sweep(std::uint64_t count, MakeCheck makeCheck, unsigned threads = 0, std::size_t kept = 10) {
    SweepReport report;
    report.threads = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    const std::uint64_t slice =
        std::clamp<std::uint64_t>(count / (std::uint64_t{report.threads} * 64), 1, std::uint64_t{1} << 20);
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex firstLock;
    std::vector<std::pair<std::uint64_t, std::string>> first;

    auto work = [&] {
        auto check = makeCheck();
        for (std::uint64_t from = next.fetch_add(slice); from < count; from = next.fetch_add(slice)) {
            const std::uint64_t to = std::min(count, from + slice);
            for (std::uint64_t i = from; i < to; ++i) {
                std::optional<std::string> message = check(i);
                if (!message) continue;
                ++mismatches;
                const std::lock_guard lock(firstLock);
                first.emplace_back(i, std::move(*message));
                std::sort(first.begin(), first.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
                if (first.size() > kept) first.pop_back();
            }
        }
    };

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < report.threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.mismatches = mismatches.load();
    for (auto& [index, message] : first) report.first.push_back(std::move(message));
    return report;
}

}  // namespace reference
