// Single to text: six significant digits of the exact value, halves away from zero, "%.6g" layout.
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "calc/conversion.hpp"
#include "calc/log10_pow2.hpp"
#include "calc/wide_integer.hpp"

namespace calc {

namespace {

// The fields of a single: sign, biased exponent and fraction, and the leading bit a normal single leaves out.
constexpr int signShift = 31;
constexpr int fractionBits = 23;
constexpr std::uint32_t biasedExponentMask = 0xFF;
constexpr std::uint32_t fractionMask = (std::uint32_t{1} << fractionBits) - 1;
constexpr std::uint32_t hiddenBit = std::uint32_t{1} << fractionBits;
constexpr std::uint32_t nonFiniteExponent = biasedExponentMask;
// A finite single's magnitude is m × 2^e with the fraction as m's low bits, e = max(biased, 1) − 150.
constexpr int integerSignificandBias = 127 + fractionBits;
constexpr int subnormalExponent = 1 - integerSignificandBias;  // −149, the weight of a subnormal's last bit

constexpr int highestScale = 44;  // 5^44 × 2^24 still fits in 127 bits
constexpr std::array<Wide, highestScale + 1> powersOfFive = [] {
    std::array<Wide, highestScale + 1> powers{};
    Wide power = 1;
    for (Wide& p : powers) {
        p = power;
        power *= 5;
    }
    return powers;
}();

// floor(m × 2^e × 10^s), and whether the dropped part is at least one half: the exact value, rounded
// half up, is floor + roundsUp. Requires m < 2^24, |s| ≤ 44, and a floor below 2^64 for the result.
struct Scaled {
    std::uint64_t floor;
    bool roundsUp;
};

Scaled scaled(std::uint32_t m, int e, int s) {
    assert(m < (hiddenBit << 1) && s >= -highestScale && s <= highestScale);
    if (s >= 0) {
        const Wide numerator = static_cast<Wide>(m) * powersOfFive[static_cast<std::size_t>(s)];  // < 2^127
        const int shift = e + s;
        if (shift >= 0) {
            assert(shift < 64 && numerator >> (64 - shift) == 0);
            return {static_cast<std::uint64_t>(numerator << shift), false};
        }
        if (-shift >= 127) {
            return {0, false};  // the value is far below one half
        }
        const Wide dropped = numerator & ((Wide{1} << -shift) - 1);
        assert((numerator >> -shift) >> 64 == 0);
        return {static_cast<std::uint64_t>(numerator >> -shift), dropped >= (Wide{1} << (-shift - 1))};
    }
    // m × 2^e / (5^−s × 2^−s), with the power of two on whichever side keeps it an integer.
    const int shift = e + s;
    const Wide numerator = static_cast<Wide>(m) << (shift > 0 ? shift : 0);
    const Wide denominator = powersOfFive[static_cast<std::size_t>(-s)] << (shift < 0 ? -shift : 0);
    const Wide remainder = numerator % denominator;
    assert(numerator / denominator >> 64 == 0);
    return {static_cast<std::uint64_t>(numerator / denominator), remainder >= denominator - remainder};
}

constexpr std::uint64_t lowestSixDigit = 100000;
constexpr std::uint64_t beyondSixDigits = 1000000;
constexpr int tinyLimitScale = 38;  // below 10^-38, values round to whole multiples of 10^-44
constexpr int tinyScale = 44;

// The rounded magnitude D × 10^(X − 5), with D from 100000 to 999999.
struct Rounded {
    std::uint64_t digits;
    int exponent;
};

std::uint64_t roundHalfUp(Scaled value) { return value.floor + (value.roundsUp ? 1 : 0); }

// Step 2 for a finite nonzero magnitude m × 2^e; a zero digits field means the text is "0".
Rounded roundToSixDigits(std::uint32_t m, int e) {
    // Only subnormals, with e = −149, can lie below 10^-38.
    if (e <= subnormalExponent && scaled(m, e, tinyLimitScale).floor == 0) {
        std::uint64_t multiple = roundHalfUp(scaled(m, e, tinyScale));
        if (multiple == 0) {
            return {0, 0};
        }
        int exponent = -tinyScale;
        for (; multiple < lowestSixDigit; multiple *= 10) {
            --exponent;
        }
        for (; multiple >= beyondSixDigits; multiple /= 10) {  // only 10^6 itself: exact
            ++exponent;
        }
        return {multiple, exponent + 5};
    }
    // floor(log10(2^b)) for the binary exponent b of the magnitude: X is that or one more.
    const int binaryExponent = e + 31 - std::countl_zero(m);
    int exponent = log10Pow2(binaryExponent);
    if (scaled(m, e, 5 - exponent).floor >= beyondSixDigits) {
        ++exponent;
    }
    std::uint64_t digits = roundHalfUp(scaled(m, e, 5 - exponent));
    if (digits == beyondSixDigits) {  // carry out of the sixth digit
        digits = lowestSixDigit;
        ++exponent;
    }
    return {digits, exponent};
}

// Step 3: fixed notation for X from −4 to 5, else exponent notation with three digits; no trailing zeros.
std::string layout(bool negative, Rounded value) {
    std::array<char, 6> digits{};
    std::uint64_t rest = value.digits;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        *it = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    int significant = 6;
    while (digits[static_cast<std::size_t>(significant - 1)] == '0') {
        --significant;
    }
    const auto append = [&](std::string& text, int from, int to) {
        for (int i = from; i < to; ++i) {
            text += digits[static_cast<std::size_t>(i)];
        }
    };

    std::string text;
    if (negative) {
        text += '-';
    }
    const int x = value.exponent;
    if (x >= -4 && x <= 5) {
        if (x >= 0) {
            append(text, 0, x + 1);
            if (significant > x + 1) {
                text += '.';
                append(text, x + 1, significant);
            }
        } else {
            text += "0.";
            text.append(static_cast<std::size_t>(-x - 1), '0');
            append(text, 0, significant);
        }
        return text;
    }
    append(text, 0, 1);
    if (significant > 1) {
        text += '.';
        append(text, 1, significant);
    }
    const int magnitude = x < 0 ? -x : x;
    text += x < 0 ? "e-" : "e+";
    text += static_cast<char>('0' + magnitude / 100);
    text += static_cast<char>('0' + magnitude / 10 % 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

}  // namespace

std::string realToText(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> signShift) != 0;
    const std::uint32_t biasedExponent = (bits >> fractionBits) & biasedExponentMask;
    const std::uint32_t fraction = bits & fractionMask;

    // Step 1: special values.
    if (biasedExponent == nonFiniteExponent) {
        if (fraction != 0) {
            return "1.#QNAN";
        }
        return negative ? "-1.#INF" : "1.#INF";
    }
    if (biasedExponent == 0 && fraction == 0) {
        return "0";
    }
    // The magnitude as m × 2^e with an integer m below 2^24.
    const std::uint32_t m = biasedExponent == 0 ? fraction : (fraction | hiddenBit);
    const int e = (biasedExponent == 0 ? 1 : static_cast<int>(biasedExponent)) - integerSignificandBias;

    const Rounded rounded = roundToSixDigits(m, e);
    if (rounded.digits == 0) {
        return "0";
    }
    return layout(negative, rounded);
}

}  // namespace calc
