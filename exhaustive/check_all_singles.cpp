// Checks realToText on all 2^32 singles against the big-integer reference, on all cores.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "calc/conversion.hpp"
#include "reference/six_digits.hpp"
#include "reference/sweep.hpp"

// Walks all 2^32 bit patterns, NaNs and infinities included, and compares the two texts as
// strings. The sweep hands patterns to the inner lambda, which answers nullopt for agreement or a
// line describing the difference. Those lines and the totals are printed afterwards, and the exit
// code is 0 only without mismatches.
int main() {
    constexpr std::uint64_t patternCount = std::uint64_t{1} << 32;
    const reference::SweepReport report = reference::sweep(patternCount, [] {
        return [](std::uint64_t b) -> std::optional<std::string> {
            const auto bits = static_cast<std::uint32_t>(b);
            const float value = std::bit_cast<float>(bits);
            const std::string got = calc::realToText(value);
            const std::string expected = reference::realToText(value);
            if (got == expected) return std::nullopt;
            // The fixed part takes 37 characters, so two texts of 13 fit; snprintf would cut
            // longer ones.
            char line[80];
            std::snprintf(line, sizeof line, "%08X: realToText \"%s\", reference \"%s\"", bits, got.c_str(),
                          expected.c_str());
            return line;
        };
    });
    for (const std::string& line : report.first) std::printf("%s\n", line.c_str());
    std::printf("%llu of %llu singles differ from the reference; %.1f s on %u threads\n",
                static_cast<unsigned long long>(report.mismatches), static_cast<unsigned long long>(patternCount),
                report.seconds, report.threads);
    return report.mismatches == 0 ? 0 : 1;
}
