// The text of a single from its exact decimal expansion, done with plain big-integer digits.
#pragma once

#include <cstdint>
#include <string>

namespace reference {

// The exact decimal value of a finite single's magnitude: digits × 10^-scale, digits without
// leading zeros ("0" for zero). 0.1f -> {"100000001490116119384765625", 27}.
struct ExactDecimal {
    std::string digits;
    int scale;
};

// Requires a finite value.
ExactDecimal exactDecimal(float value);

// A finite single's magnitude rounded to six significant digits, halves up: digits × 10^(exponent − 5),
// digits from 100000 to 999999; below 10^-39 rounded to a multiple of 10^-44 instead. Zero: digits 0,
// exponent −39. The rounding step is 10^stepExponent(). 35.1777f -> {351777, 1}.
struct SixDigits {
    std::uint32_t digits;
    int exponent;
    int stepExponent() const { return exponent - 5 < -44 ? -44 : exponent - 5; }
};

// Requires a finite value.
SixDigits sixDigits(float value);

// The text of a single: its six digits in the "%.6g" layout with a three-digit exponent, "0" for zeros and
// for what rounds to no multiple of 1e-44, and the special texts. 1e6f -> "1e+006", 1e-5f -> "1e-005".
std::string realToText(float value);

}  // namespace reference
