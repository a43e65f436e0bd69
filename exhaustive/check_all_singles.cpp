// Checks realToText on all 2^32 singles against the big-integer reference, on all cores.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "calc/conversion.hpp"
#include "oracle.hpp"

namespace {

constexpr std::uint64_t patternCount = std::uint64_t{1} << 32;
constexpr std::uint64_t blockSize = std::uint64_t{1} << 20;
constexpr std::size_t firstMismatchesShown = 10;

struct Mismatch {
    std::uint32_t bits;
    std::string got;
    std::string expected;
};

}  // namespace

int main() {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> nextBlock{0};
    std::atomic<std::uint64_t> mismatchCount{0};
    std::mutex mutex;
    std::vector<Mismatch> first;

    auto work = [&] {
        for (std::uint64_t block; (block = nextBlock++) < patternCount / blockSize;) {
            for (std::uint64_t b = block * blockSize; b < (block + 1) * blockSize; ++b) {
                const float value = std::bit_cast<float>(static_cast<std::uint32_t>(b));
                std::string got = calc::realToText(value);
                std::string expected = oracle::realToText(value);
                if (got == expected) continue;
                ++mismatchCount;
                const std::lock_guard lock(mutex);
                first.push_back({static_cast<std::uint32_t>(b), std::move(got), std::move(expected)});
                std::sort(first.begin(), first.end(),
                          [](const Mismatch& x, const Mismatch& y) { return x.bits < y.bits; });
                if (first.size() > firstMismatchesShown) first.pop_back();
            }
        }
    };

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const Mismatch& m : first)
        std::printf("%08X: realToText \"%s\", reference \"%s\"\n", m.bits, m.got.c_str(), m.expected.c_str());
    std::printf("%llu of %llu singles differ from the reference; %.1f s on %u threads\n",
                static_cast<unsigned long long>(mismatchCount.load()), static_cast<unsigned long long>(patternCount),
                seconds, threads);
    return mismatchCount == 0 ? 0 : 1;
}
