// The two formulas in exact integer arithmetic, rounding each step to a 64-bit significand as the
// x87 extended format does; for machines whose long double is not that format.
#include <bit>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "calc/calibration.hpp"
#include "calc/wide_integer.hpp"

static_assert(FLT_EVAL_METHOD == 0, "each double step must be rounded once, not first to the x87 format");

namespace calc {

namespace {

// (-1)^negative × significand × 2^(exponent − 63); significand has bit 63 set, or is 0 for a zero.
struct Extended {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

Extended fromDouble(double value) {
    int binaryExponent = 0;
    const double fraction = std::frexp(std::fabs(value), &binaryExponent);  // exact, in [0.5, 1)
    return {std::signbit(value), static_cast<std::uint64_t>(std::ldexp(fraction, 64)), binaryExponent - 1};
}

Extended fromInt(std::int32_t value) {
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) {
        return {};
    }
    const int shift = std::countl_zero(magnitude);
    return {value < 0, magnitude << shift, 63 - shift};
}

// Rounds a significand with its first dropped bit and a sticky bit of the rest, to nearest even.
Extended rounded(bool negative, std::uint64_t significand, int exponent, bool roundBit, bool sticky) {
    if (roundBit && (sticky || (significand & 1) != 0)) {
        if (++significand == 0) {
            return {negative, std::uint64_t{1} << 63, exponent + 1};
        }
    }
    return {negative, significand, exponent};
}

// Requires divisor nonzero.
Extended divide(Extended dividend, Extended divisor) {
    assert(divisor.significand != 0);
    const bool negative = dividend.negative != divisor.negative;
    if (dividend.significand == 0) {
        return {negative, 0, 0};
    }
    // quotient = floor(dividend.significand × 2^64 / divisor.significand), in [2^63, 2^65)
    const Wide numerator = static_cast<Wide>(dividend.significand) << 64;
    const Wide quotient = numerator / divisor.significand;
    const Wide remainder = numerator % divisor.significand;
    const int exponent = dividend.exponent - divisor.exponent;
    if ((quotient >> 64) != 0) {
        return rounded(negative, static_cast<std::uint64_t>(quotient >> 1), exponent, (quotient & 1) != 0, remainder != 0);
    }
    const Wide twice = remainder << 1;
    const bool above = twice > divisor.significand;
    const bool half = twice == divisor.significand;
    return rounded(negative, static_cast<std::uint64_t>(quotient), exponent - 1, above || half, above);
}

Extended multiply(Extended a, Extended b) {
    const bool negative = a.negative != b.negative;
    if (a.significand == 0 || b.significand == 0) {
        return {negative, 0, 0};
    }
    const Wide product = static_cast<Wide>(a.significand) * b.significand;  // in [2^126, 2^128)
    const int exponent = a.exponent + b.exponent;
    if ((product >> 127) != 0) {
        const auto rest = static_cast<std::uint64_t>(product);
        return rounded(negative, static_cast<std::uint64_t>(product >> 64), exponent + 1, (rest >> 63) != 0,
                       (rest << 1) != 0);
    }
    const auto rest = static_cast<std::uint64_t>(product) & ((std::uint64_t{1} << 63) - 1);
    return rounded(negative, static_cast<std::uint64_t>(product >> 63), exponent, (rest >> 62) != 0,
                   (rest << 2) != 0);
}

// The 11 low bits of a 64-bit significand that a double has no room for: the first of them decides, the rest stick.
constexpr int droppedForDouble = 64 - 53;
constexpr std::uint64_t firstDroppedBit = std::uint64_t{1} << (droppedForDouble - 1);
constexpr std::uint64_t stickyBits = firstDroppedBit - 1;

// Requires the result to be a normal double or zero, as it is for every seeded record.
double toDouble(Extended value) {
    if (value.significand == 0) {
        return value.negative ? -0.0 : 0.0;
    }
    assert(value.exponent >= -1022 && value.exponent <= 1023);
    const Extended kept = rounded(value.negative, value.significand >> droppedForDouble, value.exponent,
                                  (value.significand & firstDroppedBit) != 0, (value.significand & stickyBits) != 0);
    std::uint64_t significand = kept.significand;
    int exponent = kept.exponent;
    if (significand >> 53 != 0) {  // the rounding carried into bit 53
        assert(exponent < 1023);
        significand >>= 1;
        exponent += 1;
    }
    const double magnitude = std::ldexp(static_cast<double>(significand), exponent - 52);
    return value.negative ? -magnitude : magnitude;
}

// Outside the seeded domain (zero or non-finite operands) the special values of plain doubles stand in.
bool inExactDomain(float dotPitchMm, float cameraPixelMm) {
    return std::isnormal(dotPitchMm) && std::isfinite(cameraPixelMm);
}

}  // namespace

bool usesX87Arithmetic() { return false; }

float unitResultOf(float dotPitchMm) {
    if (!inExactDomain(dotPitchMm, 0.0f)) {
        return static_cast<float>(1.0 / static_cast<double>(dotPitchMm));
    }
    return static_cast<float>(toDouble(divide(fromDouble(1.0), fromDouble(dotPitchMm))));
}

float calibrationResultOf(float dotPitchMm, std::int32_t objective, float cameraPixelMm) {
    if (!inExactDomain(dotPitchMm, cameraPixelMm) || objective == 0) {
        return static_cast<float>(calibrationMarkMm / dotPitchMm / objective * cameraPixelMm * micrometresPerMm);
    }
    const Extended a = divide(fromDouble(calibrationMarkMm), fromDouble(dotPitchMm));   // step 1
    const Extended bExtended = divide(a, fromInt(objective));                           // step 2
    const double b = toDouble(bExtended);                                               // step 3
    const Extended c = multiply(fromDouble(b), fromDouble(cameraPixelMm));              // step 4
    const Extended d = multiply(c, fromDouble(micrometresPerMm));                       // step 5
    return static_cast<float>(toDouble(d));                                             // steps 6 and 7
}

}  // namespace calc
