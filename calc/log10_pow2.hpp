// The decimal exponent of a power of two, for placing a single's digits.
#pragma once

#include <cassert>
#include <cstdint>

namespace calc {

// The binary exponents of the singles' leading bits: 2^-149, the least subnormal, to 2^127.
inline constexpr int lowestSingleBinaryExponent = -149;
inline constexpr int highestSingleBinaryExponent = 127;

// floor(log10(2^binaryExponent)), for binaryExponent from -149 to 127: 78913 / 2^18 lies just above log10(2),
// near enough that no product in this range reaches the next integer. -149 -> -45, -1 -> -1, 0 -> 0, 127 -> 38.
constexpr int log10Pow2(int binaryExponent) {
    assert(binaryExponent >= lowestSingleBinaryExponent && binaryExponent <= highestSingleBinaryExponent);
    return static_cast<int>((static_cast<std::int64_t>(binaryExponent) * 78913) >> 18);
}

}  // namespace calc
