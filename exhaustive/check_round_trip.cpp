// For every finite single: textToNumber(realToText(f)) agrees bit for bit with the C library's strtod,
// which glibc rounds correctly, read in the "C" locale; and the single read back gives the same text.
#include "calc/conversion.hpp"

#include <locale.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Mismatches {
    std::atomic<std::uint64_t> reading{0};
    std::atomic<std::uint64_t> unstable{0};
    std::mutex firstLock;
    std::vector<std::string> first;

    void note(std::atomic<std::uint64_t>& count, const std::string& line) {
        ++count;
        const std::lock_guard<std::mutex> lock(firstLock);
        if (first.size() < 10) {
            first.push_back(line);
        }
    }
};

std::string hex(std::uint64_t value, int width) {
    char text[20];
    std::snprintf(text, sizeof text, "%0*llX", width, static_cast<unsigned long long>(value));
    return text;
}

// Checks the bit patterns from first to last, both included.
void checkRange(std::uint32_t first, std::uint32_t last, locale_t cLocale, Mismatches& mismatches) {
    for (std::uint64_t b = first; b <= last; ++b) {
        const auto bits = static_cast<std::uint32_t>(b);
        const float value = std::bit_cast<float>(bits);
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = calc::realToText(value);
        const double number = calc::textToNumber(text);
        char* end = nullptr;
        const double reference = strtod_l(text.c_str(), &end, cLocale);
        const auto got = std::bit_cast<std::uint64_t>(number);
        const auto expected = std::bit_cast<std::uint64_t>(reference);
        const auto single = [&] { return hex(bits, 8) + " \"" + text + "\": "; };
        if (got != expected || end != text.c_str() + text.size()) {
            mismatches.note(mismatches.reading,
                            single() + "textToNumber " + hex(got, 16) + ", strtod " + hex(expected, 16));
        }
        const std::string again = calc::realToText(static_cast<float>(number));
        if (again != text) {
            mismatches.note(mismatches.unstable, single() + "read back as a single, it gives \"" + again + "\"");
        }
    }
}

}  // namespace

int main() {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Small slices handed out in turn keep all cores busy to the end.
    constexpr std::uint64_t slice = std::uint64_t{1} << 20;
    constexpr std::uint64_t patterns = std::uint64_t{1} << 32;
    std::atomic<std::uint64_t> next{0};
    Mismatches mismatches;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::uint64_t from = next.fetch_add(slice); from < patterns; from = next.fetch_add(slice)) {
                checkRange(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(from + slice - 1), cLocale,
                           mismatches);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    freelocale(cLocale);

    for (const std::string& line : mismatches.first) {
        std::printf("%s\n", line.c_str());
    }
    std::printf("all finite singles on %u threads in %.1f s: %llu texts read differently from strtod, "
                "%llu texts not stable through a single\n",
                threads, seconds, static_cast<unsigned long long>(mismatches.reading.load()),
                static_cast<unsigned long long>(mismatches.unstable.load()));
    return mismatches.reading == 0 && mismatches.unstable == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
