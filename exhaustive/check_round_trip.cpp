// For every finite single: textToNumber(realToText(f)) agrees bit for bit with the C library's strtod,
// which glibc rounds correctly, read in the "C" locale; and the single read back gives the same text.
#include "calc/conversion.hpp"

#include <locale.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "reference/sweep.hpp"

namespace {

// Sends each finite single through text, double and single again, checking two things: the double
// against strtod, and the second text against the first. The sweep's lambda counts the two
// failures separately and joins their descriptions into one message per single. The exit code
// follows the sweep's mismatch count, not the two counters.
std::string hex(std::uint64_t value, int width) {
    char text[20];
    std::snprintf(text, sizeof text, "%0*llX", width, static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

int main() {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // Atomic because the sweep's threads share both counters by reference.
    std::atomic<std::uint64_t> readDifferently{0};
    std::atomic<std::uint64_t> unstable{0};

    const reference::SweepReport report = reference::sweep(std::uint64_t{1} << 32, [&] {
        return [&](std::uint64_t b) -> std::optional<std::string> {
            const auto bits = static_cast<std::uint32_t>(b);
            const float value = std::bit_cast<float>(bits);
            // An infinity's text, such as 1.#INF, is no number to strtod, which would stop at the
            // '#'.
            if (!std::isfinite(value)) return std::nullopt;
            const std::string text = calc::realToText(value);
            const double number = calc::textToNumber(text);
            char* end = nullptr;
            const double strtodValue = strtod_l(text.c_str(), &end, cLocale);
            const auto got = std::bit_cast<std::uint64_t>(number);
            const auto expected = std::bit_cast<std::uint64_t>(strtodValue);
            std::string message;
            // Comparing bits tells −0 from 0, which == on doubles would not; the end check
            // requires strtod to use the whole text.
            if (got != expected || end != text.c_str() + text.size()) {
                ++readDifferently;
                message += "textToNumber " + hex(got, 16) + ", strtod " + hex(expected, 16) + "; ";
            }
            const std::string again = calc::realToText(static_cast<float>(number));
            // Texts are compared, not singles, because six digits can lose the single: 16777216
            // gives 1.67772e+007, which reads back as 16777200 and gives that text again.
            if (again != text) {
                ++unstable;
                message += "read back as a single, it gives \"" + again + "\"";
            }
            if (message.empty()) return std::nullopt;
            return hex(bits, 8) + " \"" + text + "\": " + message;
        };
    });
    freelocale(cLocale);

    for (const std::string& line : report.first) std::printf("%s\n", line.c_str());
    std::printf("all finite singles on %u threads in %.1f s: %llu texts read differently from strtod, "
                "%llu texts not stable through a single\n",
                report.threads, report.seconds, static_cast<unsigned long long>(readDifferently.load()),
                static_cast<unsigned long long>(unstable.load()));
    return report.mismatches == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
