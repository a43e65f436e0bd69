// Any bytes: textToNumber gives the correctly rounded double of the recognised prefix; truncation never traps.
#include "calc/conversion.hpp"
#include "check.hpp"
#include "reference/reading.hpp"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Compares the conversion with a second reading of the same bytes, and its truncation with
// floating-point remainders. Each input is taken as text and converted once; the result is first
// held against the reference's double and then itself goes through the truncation check. Doubles
// are compared and printed as bit patterns, so −0 and +0 count as different.
std::string hex(double value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

// The low 32 bits of the truncation, by exact remainders instead of integer casts.
std::int32_t lowBitsOfTruncation(double value) {
    constexpr double twoTo32 = 4294967296.0;
    constexpr double twoTo31 = 2147483648.0;
    // The negated comparison also catches NaN, so NaN, the infinities and magnitudes from 2^63 up
    // all give 0.
    if (!(std::fabs(value) < 9223372036854775808.0)) {
        return 0;
    }
    double low = std::fmod(std::trunc(value), twoTo32);  // exact, in (−2^32, 2^32)
    if (low < 0) {
        low += twoTo32;
    }
    // Moves the upper half to the negatives: 4294967295 becomes −1, while −3000000000, raised to
    // 1294967296 above, stays as it is.
    if (low >= twoTo31) {
        low -= twoTo32;
    }
    return static_cast<std::int32_t>(low);
}

// Steps towards both infinities, so the largest finite double and infinity count as neighbours.
bool isNeighbour(double a, double b) {
    return std::bit_cast<std::uint64_t>(std::nextafter(a, HUGE_VAL)) == std::bit_cast<std::uint64_t>(b) ||
           std::bit_cast<std::uint64_t>(std::nextafter(a, -HUGE_VAL)) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double got = calc::textToNumber(text);

    const auto recognised = reference::recogniseNumber(text);
    const double expected = recognised ? reference::nearestDouble(recognised->ascii) : 0.0;
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected)) {
        // Only a long text next to a midpoint may give the other neighbour.
        const bool longTextNextToAMidpoint = recognised && recognised->significantDigits > 17 &&
                                             isNeighbour(expected, got) &&
                                             reference::nearMidpoint(recognised->ascii, expected, got);
        FUZZ_CHECK(longTextNextToAMidpoint, data, size,
                     "got " + hex(got) + ", expected " + hex(expected) + ", read as " +
                         (recognised ? recognised->ascii : "no number"));
    }

    // Takes got rather than expected, so a tolerated neighbour is judged by its own truncation.
    const std::int32_t truncated = calc::truncateToInt32(got);
    FUZZ_CHECK(truncated == lowBitsOfTruncation(got), data, size,
                 "truncateToInt32 gave " + std::to_string(truncated) + " for " + hex(got));
    return 0;
}
