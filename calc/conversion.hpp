// Conversions between the window's GBK texts and the calculator's numbers; pure and locale-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

// Folds full-width GBK characters to ASCII, then reads optional white space, an optional sign,
// a decimal mantissa and an optional exponent (e, E, d or D) from the start; the rest is ignored.
// Returns the nearest double (ties to even), the signed infinity or zero beyond the range, and
// +0.0 when no mantissa is found. Independent of locale and rounding mode; linear in the length.
// "4倍" -> 4, "１Ｅ２" -> 100, "1e" -> 1, "0x10" -> 0, "-0" -> -0.0, "1e400" -> +inf.
double textToNumber(std::string_view gbkText);

// Truncates toward zero to 64 bits and keeps the low 32; NaN, infinities and |value| >= 2^63 give 0.
// 4294967300 -> 4, 2147483648 -> -2147483648, -2147483649 -> 2147483647.
std::int32_t truncateToInt32(double value);

// Six significant digits of the exact value, halves away from zero, laid out as "%.6g" with a
// three-digit exponent; below 1e-38 rounded to a multiple of 1e-44. "0" for both zeros,
// "1.#INF", "-1.#INF", "1.#QNAN". 1.015625f -> "1.01563", 999999.5f -> "1e+006".
std::string realToText(float value);

}  // namespace calc
