// The six-digit reference: the exact decimal of a single in base-10^9 limbs, rounded by its digits.
#include "reference/six_digits.hpp"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>

namespace reference {

namespace {

// Non-negative integer in base 10^9, least significant limb first; 2^24 × 5^149 needs 13 limbs.
class DecimalInteger {
public:
    // A 32-bit value needs at most two limbs: 4294967295 is stored as 294967295 and 4. Zero keeps
    // one limb, so that toString has a digit to print.
    explicit DecimalInteger(std::uint32_t value) {
        limbs_[0] = value % base;
        limbs_[1] = value / base;
        size_ = limbs_[1] != 0 ? 2 : 1;
    }

    // Requires factor <= 2^31, so that limb × factor + carry fits in 64 bits.
    void multiply(std::uint32_t factor) {
        assert(factor <= (1u << 31));
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(t % base);
            carry = t / base;
        }
        // The last carry can exceed 10^9 when the factor does, so it may fill more than one new
        // limb.
        while (carry != 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(carry % base);
            carry /= base;
        }
    }

    std::string toString() const {
        std::string text = std::to_string(limbs_[size_ - 1]);
        for (int i = size_ - 2; i >= 0; --i) {
            const std::string limb = std::to_string(limbs_[i]);
            // Lower limbs need their leading zeros: limbs 5 and 1 read "1000000005", not "15".
            text.append(9 - limb.size(), '0');
            text += limb;
        }
        return text;
    }

private:
    static constexpr std::uint64_t base = 1'000'000'000;
    std::array<std::uint32_t, 16> limbs_{};
    int size_;
};

}  // namespace

// Drops the sign. For 0.5, m is 2^23 and e is -24, so the digits are 2^23 × 5^24, a 5 and 23
// zeros, with scale 24.
ExactDecimal exactDecimal(float value) {
    assert(std::isfinite(value));
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t biased = (bits >> 23) & 0xFF;
    const std::uint32_t fraction = bits & 0x7FFFFF;
    // Step 1: magnitude = m × 2^e.
    const std::uint32_t m = biased == 0 ? fraction : (fraction | 0x800000);
    // 150 is the bias 127 plus 23 fraction bits. Subnormals share the exponent of the smallest
    // normal numbers but lack the hidden bit.
    const int e = biased == 0 ? -149 : static_cast<int>(biased) - 150;
    // Step 2: m × 2^e = m × 5^-e × 10^e for e < 0, and m × 2^e × 10^0 otherwise.
    DecimalInteger n(m);
    // 5^13 is the largest power of five that multiply accepts; the rest is at most 5^12.
    if (e < 0) {
        int k = -e;
        for (; k >= 13; k -= 13) n.multiply(1'220'703'125);  // 5^13
        std::uint32_t rest = 1;
        for (; k > 0; --k) rest *= 5;
        n.multiply(rest);
        return {n.toString(), -e};
    }
    int k = e;
    for (; k >= 29; k -= 29) n.multiply(1u << 29);
    n.multiply(1u << k);
    return {n.toString(), 0};
}

SixDigits sixDigits(float value) {
    const ExactDecimal exact = exactDecimal(value);
    const std::string& n = exact.digits;
    if (n == "0") return {0, -39};
    const int length = static_cast<int>(n.size());
    const int leadExponent = length - 1 - exact.scale;  // digit i weighs 10^(leadExponent - i)
    auto digitAt = [&](int i) { return i >= 0 && i < length ? static_cast<std::uint32_t>(n[i] - '0') : 0u; };

    if (leadExponent <= -40) {
        // Below 1e-39: the digits weighing at least 1e-44, rounded on the 1e-45 digit.
        const int kept = leadExponent + 45;
        // For 5.6e-45, kept is 0 and the digit 5 rounds q up to 1, which is padded to 100000 with
        // exponent -44. For 1.4e-45 the digit 1 leaves q at 0, and the result is zero.
        std::uint32_t q = 0;
        for (int i = 0; i < kept; ++i) q = q * 10 + digitAt(i);
        if (digitAt(kept) >= 5) ++q;
        if (q == 0) return {0, -39};
        int qLength = 0;
        for (std::uint32_t rest = q; rest != 0; rest /= 10) ++qLength;
        for (int i = qLength; i < 6; ++i) q *= 10;
        // Taken from q's length after rounding, so a carry into a new digit raises the exponent by
        // itself.
        return {q, qLength - 1 - 44};
    }
    std::uint32_t q = 0;
    for (int i = 0; i < 6; ++i) q = q * 10 + digitAt(i);
    // The seventh digit alone decides: from 5 up the remainder is at least half, and halves round
    // away from zero.
    if (digitAt(6) >= 5) ++q;
    // 999999.5 rounds to 1000000, which has seven digits, so it becomes 100000 with exponent 6.
    if (q == 1'000'000) return {100'000, leadExponent + 1};
    return {q, leadExponent};
}

std::string realToText(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const std::uint32_t magnitudeBits = bits & 0x7FFFFFFF;
    // Infinities and NaNs must leave here, since exactDecimal requires a finite value. A NaN's
    // sign is not shown.
    if (magnitudeBits == 0x7F800000) return negative ? "-1.#INF" : "1.#INF";
    if (magnitudeBits > 0x7F800000) return "1.#QNAN";

    const SixDigits six = sixDigits(value);
    // Comes before the sign is used, so -0.0 and negative values that round to zero also give "0".
    if (six.digits == 0) return "0";
    const std::string d = std::to_string(six.digits);
    const int x = six.exponent;
    std::string body;
    std::string exponent;
    if (x >= -4 && x <= 5) {
        // With x = 2, 123456 becomes "123.456"; with x = -3 it becomes "0.00123456".
        body = x >= 0 ? d.substr(0, x + 1) + "." + d.substr(x + 1) : "0." + std::string(-x - 1, '0') + d;
    } else {
        body = d.substr(0, 1) + "." + d.substr(1);
        const int magnitude = x < 0 ? -x : x;
        // Kept apart from body, so that trimming zeros cannot shorten "e+010".
        exponent = std::string("e") + (x < 0 ? "-" : "+") + static_cast<char>('0' + magnitude / 100) +
                   static_cast<char>('0' + magnitude / 10 % 10) + static_cast<char>('0' + magnitude % 10);
    }
    while (body.back() == '0') body.pop_back();
    // The point ends the trimming, so "100000." keeps its zeros and loses only the point.
    if (body.back() == '.') body.pop_back();
    return (negative ? "-" : "") + body + exponent;
}

}  // namespace reference
