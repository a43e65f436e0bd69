// Single to text: six significant digits of the exact value, halves away from zero, "%.6g" layout.
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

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
// 10^-k for k from 0 to 44, each within 12 units of its last place (from 10^23 on the powers are rounded once per
// step): for estimates only.
constexpr std::array<double, highestScale + 1> negativePowersOfTen = [] {
    std::array<double, highestScale + 1> powers{};
    double power = 1.0;
    for (double& p : powers) {
        p = 1.0 / power;
        power *= 10.0;
    }
    return powers;
}();

// floor(m × 2^e × 10^s), and whether the dropped part is at least one half: the exact value, rounded half up, is
// floor + roundsUp. Requires m < 2^24, |s| ≤ 44, a floor below 10^7 where s < 0 and below 2^64 otherwise, and
// magnitude = m × 2^e.
struct Scaled {
    std::uint64_t floor;
    bool roundsUp;
};

Scaled scaled(std::uint32_t m, int e, int s, double magnitude) {
    assert(m < (hiddenBit << 1) && s >= -highestScale && s <= highestScale);
    const int shift = e + s;
    if (s >= 0) {
        const Wide numerator = static_cast<Wide>(m) * powersOfFive[static_cast<std::size_t>(s)];  // < 2^127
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
    // numerator / denominator = m × 2^e / (5^−s × 2^−s), the power of two on whichever side keeps both integers.
    // The quotient, below 10^7, is estimated in double arithmetic to within 10^-7 in any rounding mode, then set
    // exact by the remainder, which 128-bit products give without a division.
    const Wide numerator = static_cast<Wide>(m) << (shift > 0 ? shift : 0);
    const Wide denominator = powersOfFive[static_cast<std::size_t>(-s)] << (shift < 0 ? -shift : 0);
    auto quotient = static_cast<std::uint64_t>(magnitude * negativePowersOfTen[static_cast<std::size_t>(-s)]);
    Wide product = static_cast<Wide>(quotient) * denominator;
    if (product > numerator) {
        --quotient;
        product = product - denominator;
    } else if (numerator - product >= denominator) {
        ++quotient;
        product = product + denominator;
    }
    const Wide remainder = numerator - product;
    assert(remainder < denominator && quotient < 10'000'000);
    return {quotient, remainder >= denominator - remainder};
}

constexpr std::uint64_t lowestSixDigit = 100000;
constexpr std::uint64_t beyondSixDigits = 1000000;
constexpr int tinyLimitScale = 38;  // below 10^-38, values round to whole multiples of 10^-44
constexpr int tinyScale = 44;
// m × 2^−149 lies below 10^−38 when m × 5^38 < 2^111, that is m ≤ floor(2^111 / 5^38) = 7136238.
constexpr auto largestTinySignificand = static_cast<std::uint32_t>(static_cast<std::uint64_t>(
    (Wide{1} << (-subnormalExponent - tinyLimitScale)) / powersOfFive[tinyLimitScale]));
static_assert(largestTinySignificand < hiddenBit);

// The rounded magnitude D × 10^(X − 5), with D from 100000 to 999999.
struct Rounded {
    std::uint64_t digits;
    int exponent;
};

// Step 2 for a finite nonzero magnitude m × 2^e; a zero digits field means the text is "0".
Rounded roundToSixDigits(std::uint32_t m, int e, double magnitude) {
    // Only subnormals and the least normal binade, with e = −149, can lie below 10^-38.
    if (e == subnormalExponent && m <= largestTinySignificand) {
        const Scaled multiple = scaled(m, e, tinyScale, magnitude);
        std::uint64_t digits = multiple.floor + (multiple.roundsUp ? 1 : 0);
        if (digits == 0) {
            return {0, 0};
        }
        int exponent = -tinyScale;
        for (; digits < lowestSixDigit; digits *= 10) {
            --exponent;
        }
        for (; digits >= beyondSixDigits; digits /= 10) {  // only 10^6 itself: exact
            ++exponent;
        }
        return {digits, exponent + 5};
    }
    // floor(log10(2^b)) for the binary exponent b of the magnitude: X is that or one more, so one scaling gives six
    // digits or seven. Seven digits F round half up to floor(F / 10), plus one where F's last digit is 5 or more.
    const int binaryExponent = e + 31 - std::countl_zero(m);
    int exponent = log10Pow2(binaryExponent);
    const Scaled value = scaled(m, e, 5 - exponent, magnitude);
    std::uint64_t digits = value.floor + (value.roundsUp ? 1 : 0);
    if (value.floor >= beyondSixDigits) {
        digits = value.floor / 10 + (value.floor % 10 >= 5 ? 1 : 0);
        ++exponent;
    }
    if (digits == beyondSixDigits) {  // carry out of the sixth digit
        digits = lowestSixDigit;
        ++exponent;
    }
    return {digits, exponent};
}

// "00" to "99": the digits two at a time.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* twoDigits(char* out, std::uint32_t value) {
    out[0] = digitPairs[2 * value];
    out[1] = digitPairs[2 * value + 1];
    return out + 2;
}

char* copyDigits(char* out, const char* digits, int from, int to) {
    for (int i = from; i < to; ++i) {
        *out++ = digits[i];
    }
    return out;
}

// Step 3: fixed notation for X from −4 to 5, else exponent notation with three digits; no trailing zeros.
std::string layout(bool negative, Rounded value) {
    std::array<char, 6> digits;
    const auto d = static_cast<std::uint32_t>(value.digits);
    twoDigits(twoDigits(twoDigits(digits.data(), d / 10000), d / 100 % 100), d % 100);
    int significant = 6;
    while (digits[static_cast<std::size_t>(significant - 1)] == '0') {
        --significant;
    }

    std::array<char, 16> text;  // "-1.23457e+006" is the longest: 13
    char* out = text.data();
    if (negative) {
        *out++ = '-';
    }
    const int x = value.exponent;
    if (x >= 0 && x <= 5) {
        out = copyDigits(out, digits.data(), 0, x + 1);
        if (significant > x + 1) {
            *out++ = '.';
            out = copyDigits(out, digits.data(), x + 1, significant);
        }
    } else if (x < 0 && x >= -4) {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > x; --i) {
            *out++ = '0';
        }
        out = copyDigits(out, digits.data(), 0, significant);
    } else {
        *out++ = digits[0];
        if (significant > 1) {
            *out++ = '.';
            out = copyDigits(out, digits.data(), 1, significant);
        }
        const auto magnitude = static_cast<std::uint32_t>(x < 0 ? -x : x);
        *out++ = 'e';
        *out++ = x < 0 ? '-' : '+';
        *out++ = static_cast<char>('0' + magnitude / 100);
        out = twoDigits(out, magnitude % 100);
    }
    return std::string(text.data(), out);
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

    const Rounded rounded = roundToSixDigits(m, e, std::fabs(static_cast<double>(value)));
    if (rounded.digits == 0) {
        return "0";
    }
    return layout(negative, rounded);
}

}  // namespace calc
