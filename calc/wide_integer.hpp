// Unsigned 128-bit integers for the exact conversions: the compiler's own type where it has one, else two halves.
#pragma once

#include <bit>
#include <cassert>
#include <compare>
#include <cstdint>

namespace calc {

// An unsigned 128-bit integer as two 64-bit halves, with the operations the exact conversions use. Arithmetic
// wraps modulo 2^128, as unsigned __int128 does; shifts take 0 to 127 places; division requires a nonzero divisor.
class UInt128 {
public:
    constexpr UInt128() = default;
    constexpr UInt128(std::uint64_t low) : low_(low) {}  // widens implicitly, as the built-in type does
    constexpr UInt128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }
    constexpr explicit operator std::uint64_t() const { return low_; }

    friend constexpr bool operator==(const UInt128&, const UInt128&) = default;
    friend constexpr std::strong_ordering operator<=>(const UInt128&, const UInt128&) = default;  // high half first

    // The full product of two 64-bit factors, from four 32 × 32 → 64 partial products.
    static constexpr UInt128 product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & lowHalfMask, a1 = a >> 32;
        const std::uint64_t b0 = b & lowHalfMask, b1 = b >> 32;
        const std::uint64_t low = a0 * b0;
        const std::uint64_t middle1 = a1 * b0 + (low >> 32);  // cannot wrap: below 2^64 − 2^32 + 2^32
        const std::uint64_t middle2 = a0 * b1 + (middle1 & lowHalfMask);
        return {a1 * b1 + (middle1 >> 32) + (middle2 >> 32), (middle2 << 32) | (low & lowHalfMask)};
    }

    friend constexpr UInt128 operator+(UInt128 a, UInt128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
    }
    friend constexpr UInt128 operator-(UInt128 a, UInt128 b) {
        return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
    }
    friend constexpr UInt128 operator*(UInt128 a, UInt128 b) {
        const UInt128 lows = product(a.low_, b.low_);
        return {lows.high_ + a.high_ * b.low_ + a.low_ * b.high_, lows.low_};
    }
    constexpr UInt128& operator*=(UInt128 b) { return *this = *this * b; }

    friend constexpr UInt128 operator<<(UInt128 a, int places) {
        assert(places >= 0 && places < 128);
        if (places == 0) return a;
        if (places >= 64) return {a.low_ << (places - 64), 0};
        return {(a.high_ << places) | (a.low_ >> (64 - places)), a.low_ << places};
    }
    friend constexpr UInt128 operator>>(UInt128 a, int places) {
        assert(places >= 0 && places < 128);
        if (places == 0) return a;
        if (places >= 64) return {0, a.high_ >> (places - 64)};
        return {a.high_ >> places, (a.low_ >> places) | (a.high_ << (64 - places))};
    }
    friend constexpr UInt128 operator&(UInt128 a, UInt128 b) { return {a.high_ & b.high_, a.low_ & b.low_}; }
    friend constexpr UInt128 operator|(UInt128 a, UInt128 b) { return {a.high_ | b.high_, a.low_ | b.low_}; }

    struct Division;
    static constexpr Division divide(UInt128 dividend, UInt128 divisor);
    friend constexpr UInt128 operator/(UInt128 a, UInt128 b);
    friend constexpr UInt128 operator%(UInt128 a, UInt128 b);

    friend constexpr int countlZero(UInt128 a) {
        return a.high_ != 0 ? std::countl_zero(a.high_) : 64 + std::countl_zero(a.low_);
    }

private:
    static constexpr std::uint64_t lowHalfMask = 0xFFFF'FFFF;
    std::uint64_t high_ = 0;  // declared first: the defaulted ordering compares it first
    std::uint64_t low_ = 0;
};

struct UInt128::Division {
    UInt128 quotient;
    UInt128 remainder;
};

// (high × 2^64 + low) / divisor for high < divisor, so that the quotient has 64 bits: two steps of 32-bit digits,
// each digit estimated from the divisor's top digit and corrected at most twice (Knuth's algorithm D).
constexpr UInt128::Division divideByHalf(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    assert(high < divisor);
    constexpr std::uint64_t digitBase = std::uint64_t{1} << 32;
    const int shift = std::countl_zero(divisor);  // normalised: the divisor's top bit set
    const std::uint64_t v = divisor << shift;
    const std::uint64_t v1 = v >> 32, v0 = v & (digitBase - 1);
    const std::uint64_t u32 = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    const std::uint64_t u10 = low << shift;
    const std::uint64_t u1 = u10 >> 32, u0 = u10 & (digitBase - 1);
    const auto digit = [&](std::uint64_t top, std::uint64_t next) {
        std::uint64_t q = top / v1;
        std::uint64_t r = top - q * v1;
        while (q >= digitBase || q * v0 > (r << 32) + next) {
            --q;
            r += v1;
            if (r >= digitBase) break;
        }
        return q;
    };
    const std::uint64_t q1 = digit(u32, u1);
    const std::uint64_t u21 = (u32 << 32) + u1 - q1 * v;
    const std::uint64_t q0 = digit(u21, u0);
    const std::uint64_t remainder = ((u21 << 32) + u0 - q0 * v) >> shift;
    return {(q1 << 32) + q0, remainder};
}

// Quotient and remainder: by a divisor of one half in two digit steps, otherwise shift and subtract, one step per
// quotient bit beyond the divisor's length.
constexpr UInt128::Division UInt128::divide(UInt128 dividend, UInt128 divisor) {
    assert(divisor != 0);
    if (divisor.high_ == 0) {
        const std::uint64_t d = divisor.low_;
        if (dividend.high_ == 0) {
            return {dividend.low_ / d, dividend.low_ % d};
        }
        const Division low = divideByHalf(dividend.high_ % d, dividend.low_, d);
        return {UInt128{dividend.high_ / d, low.quotient.low_}, low.remainder};
    }
    if (dividend < divisor) {
        return {0, dividend};
    }
    const int steps = countlZero(divisor) - countlZero(dividend);
    UInt128 shifted = divisor << steps;
    UInt128 quotient;
    for (int i = 0; i <= steps; ++i) {
        quotient = quotient << 1;
        if (dividend >= shifted) {
            dividend = dividend - shifted;
            quotient = quotient | 1;
        }
        shifted = shifted >> 1;
    }
    return {quotient, dividend};
}

constexpr UInt128 operator/(UInt128 a, UInt128 b) { return UInt128::divide(a, b).quotient; }
constexpr UInt128 operator%(UInt128 a, UInt128 b) { return UInt128::divide(a, b).remainder; }

#if defined(__SIZEOF_INT128__) && !ORVANTA_PORTABLE_WIDE
__extension__ typedef unsigned __int128 Wide;  // GCC and Clang on 64-bit targets
inline constexpr bool wideIsBuiltIn = true;
#else
using Wide = UInt128;
inline constexpr bool wideIsBuiltIn = false;
#endif

}  // namespace calc
