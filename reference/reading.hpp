// The reference reading of a number text: fold the full-width forms, scan the folded bytes by the syntax,
// let MPFR round the decimal once to a double. This is the one reading that tests and fuzz targets judge by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reference {

// Exponents are saturated at this magnitude: beyond it every text shorter than 10^8 bytes lies outside the
// double range, so the exact value no longer matters.
inline constexpr long long exponentClamp = 1'000'000'000;

// A decimal number as plain ASCII, "[-]digits.digits" and "e" with a decimal exponent saturated at the clamp,
// as mpfr_strtofr reads it. ("-", "", "5", "+", "0003") -> "-.5e3".
std::string plainDecimal(bool negative, std::string_view integerDigits, std::string_view fractionDigits,
                         bool exponentNegative, std::string_view exponentDigits);

// The recognised number of a GBK text as a plain decimal, and its significant digit count.
struct Recognised {
    std::string ascii;
    int significantDigits;  // mantissa digits without leading and trailing zeros
};

// Empty when the text holds no mantissa. "　４．５倍" -> "4.5e0", "-.5e+0003" -> "-.5e3", "1e" -> "1.e0".
std::optional<Recognised> recogniseNumber(std::string_view gbkText);

// The nearest double to a plain decimal, with IEEE subnormals, overflow and underflow; aborts on a text
// mpfr_strtofr does not read to its end.
double nearestDouble(const std::string& ascii);

// The double a GBK text stands for: the nearest double to its recognised number, +0.0 when it has none.
double readText(std::string_view gbkText);

// Whether the decimal lies within 2e-17 (relative) of the midpoint between the doubles a and b.
// An infinity stands for 2^1024 here, where the exponent range would continue.
bool nearMidpoint(const std::string& ascii, double a, double b);

}  // namespace reference
