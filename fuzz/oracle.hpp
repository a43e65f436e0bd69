// Independent readings of the conversions for the fuzz targets: a second recogniser, MPFR and GMP arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oracle {

// The recognised number of a GBK text as plain ASCII, "[-]digits.digits" and "e" with a decimal exponent
// (clamped to ±10^9: beyond that every text shorter than 10^8 bytes lies outside the double range).
struct Recognised {
    std::string ascii;
    int significantDigits;  // mantissa digits without leading and trailing zeros
};

// Empty when the text holds no mantissa. "　４．５倍" -> "4.5e0", "-.5e+0003" -> "-.5e3", "1e" -> "1.e0".
std::optional<Recognised> recogniseNumber(std::string_view gbkText);

// The nearest double to a decimal text accepted by mpfr_strtofr, with IEEE subnormals, overflow and underflow.
double nearestDouble(const std::string& ascii);

// Whether the decimal lies within 2e-17 (relative) of the midpoint between the doubles a and b.
// An infinity stands for 2^1024 here, where the exponent range would continue.
bool nearMidpoint(const std::string& ascii, double a, double b);

// A finite single's magnitude rounded to six significant digits, halves up: digits × 10^(exponent − 5),
// digits from 100000 to 999999; below 10^-39 rounded to a multiple of 10^-44 instead. Zero: digits 0,
// exponent −39. The rounding step is 10^stepExponent().
struct SixDigits {
    std::uint32_t digits;
    int exponent;
    int stepExponent() const { return exponent - 5 < -44 ? -44 : exponent - 5; }
};
SixDigits sixDigits(float value);

// Prints what failed, the input bytes in hex and the two values' bits, then aborts (libFuzzer keeps the input).
[[noreturn]] void fail(const char* what, const std::uint8_t* data, std::size_t size, const std::string& detail);

// The single a fuzz input stands for: its first four bytes, little-endian, missing bytes zero.
std::uint32_t singleBitsOf(const std::uint8_t* data, std::size_t size);

}  // namespace oracle

#define ORACLE_CHECK(condition, data, size, detail)                      \
    do {                                                                 \
        if (!(condition)) oracle::fail(#condition, data, size, detail);  \
    } while (false)
