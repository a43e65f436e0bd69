// The portable 128-bit integer and log10Pow2 against GMP's integers, at their edges and on random operands.
#include "calc/wide_integer.hpp"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/log10_pow2.hpp"

namespace {

using calc::UInt128;

constexpr std::uint64_t all64 = std::numeric_limits<std::uint64_t>::max();

// An mpz_t holding one value for its lifetime.
class Big {
public:
    Big() { mpz_init(value_); }
    // The value goes in 32 bits at a time, highest word first, because mpz_add_ui takes an
    // unsigned long, which may be too narrow for a whole half. Each step multiplies by 2^32 and
    // adds the next word, so {1, 0} runs through 0, 1, 2^32 and ends at 2^64.
    explicit Big(UInt128 v) : Big() {
        mpz_set_ui(value_, 0);
        for (const std::uint64_t half : {v.high(), v.low()}) {
            mpz_mul_2exp(value_, value_, 32);
            mpz_add_ui(value_, value_, static_cast<unsigned long>(half >> 32));
            mpz_mul_2exp(value_, value_, 32);
            mpz_add_ui(value_, value_, static_cast<unsigned long>(half & 0xFFFF'FFFF));
        }
    }
    ~Big() { mpz_clear(value_); }
    // An mpz_t points to storage that mpz_clear frees, so a memberwise copy would free it twice.
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    mpz_ptr get() { return value_; }

    // The value modulo 2^128, as the two halves.
    UInt128 wrapped() {
        Big rest;
        // Rounding the division down keeps the remainder in 0 to 2^128 − 1 even for a negative
        // value, which is how unsigned arithmetic wraps: −1 gives 2^128 − 1.
        mpz_fdiv_r_2exp(rest.get(), value_, 128);
        Big word;
        std::uint64_t words[4] = {};  // 32-bit words, least significant first; unsigned long may have only 32 bits
        for (std::uint64_t& w : words) {
            mpz_fdiv_r_2exp(word.get(), rest.get(), 32);
            w = mpz_get_ui(word.get());
            mpz_fdiv_q_2exp(rest.get(), rest.get(), 32);
        }
        return {words[3] << 32 | words[2], words[1] << 32 | words[0]};
    }

private:
    mpz_t value_;
};

std::string hex(UInt128 v) {
    // The text takes 35 characters: the prefix, 16 digits for each half and the terminating zero.
    char text[40];
    std::snprintf(text, sizeof text, "0x%016llx%016llx", static_cast<unsigned long long>(v.high()),
                  static_cast<unsigned long long>(v.low()));
    return text;
}

// Operands at the edges of the halves and of the words inside them, then random ones of every length.
std::vector<UInt128> operands() {
    std::vector<UInt128> values = {
        {0, 0},
        {0, 1},
        {0, 2},
        {0, 0xFFFF'FFFF},
        {0, 0x1'0000'0000},
        {0, 0x8000'0000'0000'0000},
        {0, all64},
        {1, 0},
        {1, 1},
        {0xFFFF'FFFF, all64},
        {0, 0x1'0000'0001},
        {0, 0xFFFF'FFFF'0000'0001},
        {0x7FFF'FFFF'FFFF'FFFF, all64},
        {0x8000'0000'0000'0000, 0},
        {all64, 0},
        {all64, all64},
        {0x4B3B'4CA8'5A86'C47A, 0x098A'2240'0000'0000},  // 10^38
        {0x085A'3636'6EB7'1F04, 0x147A'6DA2'B7F8'6475},  // 5^53
    };
    // A fixed seed gives the same operands on every run, so a failure can be repeated.
    std::mt19937_64 random(128);
    for (int i = 0; i < 400; ++i) {
        const int length = static_cast<int>(random() % 129);  // 0 to 128 significant bits
        const UInt128 v{random(), random()};
        // The shift leaves at most length bits, fewer when the top bits drawn are zero. Length 0
        // is handled apart, so that no shift by the full 128 places is asked for.
        values.push_back(length == 0 ? UInt128{} : v >> (128 - length));
    }
    return values;
}

TEST(UInt128, ProductOfTwoHalvesIsExact) {
    const std::uint64_t factors[] = {0, 1, 2, 0xFFFF'FFFF, 0x1'0000'0000, 0x8000'0000'0000'0000, all64 - 1, all64};
    std::mt19937_64 random(64);
    std::vector<std::uint64_t> all(std::begin(factors), std::end(factors));
    for (int i = 0; i < 200; ++i) all.push_back(random() >> (random() % 64));
    for (const std::uint64_t a : all) {
        for (const std::uint64_t b : all) {
            // A product of two 64-bit factors stays below 2^128, so wrapped() cuts nothing off and
            // the comparison covers the exact product.
            Big expected(a);
            Big factor(b);
            mpz_mul(expected.get(), expected.get(), factor.get());
            EXPECT_EQ(UInt128::product(a, b), expected.wrapped()) << a << " × " << b;
        }
    }
    // The parentheses around the braced value keep the macro from taking its comma as an argument
    // separator.
    EXPECT_EQ(UInt128::product(all64, all64), (UInt128{all64 - 1, 1}));  // (2^64 − 1)² = 2^128 − 2^65 + 1
}

TEST(UInt128, ArithmeticAgreesWithGmpModulo2To128) {
    const std::vector<UInt128> values = operands();
    for (const UInt128 a : values) {
        Big bigA(a);
        for (const UInt128 b : values) {
            Big bigB(b);
            Big r;
            const std::string pair = hex(a) + ", " + hex(b);
            mpz_add(r.get(), bigA.get(), bigB.get());
            EXPECT_EQ(a + b, r.wrapped()) << "sum " << pair;
            // When a is below b the GMP result is negative, and wrapped() turns it into 2^128 + a
            // − b: for 0 and 1 that is all 128 bits set.
            mpz_sub(r.get(), bigA.get(), bigB.get());
            EXPECT_EQ(a - b, r.wrapped()) << "difference " << pair;
            mpz_mul(r.get(), bigA.get(), bigB.get());
            EXPECT_EQ(a * b, r.wrapped()) << "product " << pair;
            const int order = mpz_cmp(bigA.get(), bigB.get());
            EXPECT_EQ(a < b, order < 0) << pair;
            EXPECT_EQ(a == b, order == 0) << pair;
            // GMP raises an error on division by zero, so a zero divisor is left out.
            if (b != 0) {
                mpz_fdiv_q(r.get(), bigA.get(), bigB.get());
                EXPECT_EQ(a / b, r.wrapped()) << "quotient " << pair;
                mpz_fdiv_r(r.get(), bigA.get(), bigB.get());
                EXPECT_EQ(a % b, r.wrapped()) << "remainder " << pair;
            }
        }
    }
}

// Divisors of one half go digit by digit, each quotient digit estimated and corrected: many random pairs of every
// length, against GMP, so that every correction path is taken.
TEST(UInt128, DividesByOneHalfAsGmpDoes) {
    std::mt19937_64 random(32);
    const auto ofLength = [&](int bits) {  // exactly that many significant bits
        // Setting bit bits − 1 makes the length exact whatever was drawn: for 1 bit the shift by
        // 127 leaves 0 or 1, and the OR makes it 1. Zero bits need their own case, since the
        // shifts would be by 128 and by −1.
        return bits == 0 ? UInt128{} : (UInt128{random(), random()} >> (128 - bits)) | (UInt128{1} << (bits - 1));
    };
    for (int i = 0; i < 100'000; ++i) {
        // One to 64 bits keep the high half zero and the divisor itself nonzero.
        const UInt128 divisor = ofLength(1 + static_cast<int>(random() % 64));
        // The dividend may be zero or shorter than the divisor, which gives quotient 0 and the
        // dividend as remainder.
        const UInt128 dividend = ofLength(static_cast<int>(random() % 129));
        Big n(dividend);
        Big d(divisor);
        Big q;
        Big r;
        mpz_fdiv_qr(q.get(), r.get(), n.get(), d.get());
        const UInt128::Division got = UInt128::divide(dividend, divisor);
        // An ASSERT ends the test at the first wrong pair, so a broken division doesn't print
        // thousands of failures.
        ASSERT_EQ(got.quotient, q.wrapped()) << hex(dividend) << " / " << hex(divisor);
        ASSERT_EQ(got.remainder, r.wrapped()) << hex(dividend) << " % " << hex(divisor);
    }
}

TEST(UInt128, ShiftsAndLeadingZerosAgreeWithGmp) {
    for (const UInt128 a : operands()) {
        Big bigA(a);
        // The counts sit on and beside the word and half boundaries, where bits start to cross
        // from one half to the other, and stop at 127, the largest shift below the width.
        for (const int places : {0, 1, 31, 32, 33, 63, 64, 65, 96, 127}) {
            Big r;
            // GMP's result keeps growing, and wrapped() then drops the bits moved past bit 127, as
            // the fixed-width shift must.
            mpz_mul_2exp(r.get(), bigA.get(), static_cast<mp_bitcnt_t>(places));
            EXPECT_EQ(a << places, r.wrapped()) << hex(a) << " << " << places;
            mpz_fdiv_q_2exp(r.get(), bigA.get(), static_cast<mp_bitcnt_t>(places));
            EXPECT_EQ(a >> places, r.wrapped()) << hex(a) << " >> " << places;
        }
        // mpz_sizeinbase gives 1 for zero, so zero's length is set to 0 by hand and 128 leading
        // zeros are expected.
        const int length = a == 0 ? 0 : static_cast<int>(mpz_sizeinbase(bigA.get(), 2));
        EXPECT_EQ(countlZero(a), 128 - length) << hex(a);
    }
}

#ifdef __SIZEOF_INT128__
// Where the built-in type exists, the two halves give its bits for every operation the conversions use.
TEST(UInt128, AgreesWithTheBuiltInType) {
    __extension__ typedef unsigned __int128 BuiltIn;
    // The high half is widened before the shift; as a 64-bit value it couldn't be moved by 64
    // places.
    const auto builtIn = [](UInt128 v) { return static_cast<BuiltIn>(v.high()) << 64 | v.low(); };
    const auto halves = [](BuiltIn v) { return UInt128{static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v)}; };
    const std::vector<UInt128> values = operands();
    for (const UInt128 a : values) {
        for (const UInt128 b : values) {
            EXPECT_EQ(a * b, halves(builtIn(a) * builtIn(b))) << hex(a) << " × " << hex(b);
            if (b != 0) {
                EXPECT_EQ(a / b, halves(builtIn(a) / builtIn(b))) << hex(a) << " / " << hex(b);
                EXPECT_EQ(a % b, halves(builtIn(a) % builtIn(b))) << hex(a) << " % " << hex(b);
            }
        }
    }
}
#endif

TEST(UInt128, BuildPicksTheExpectedKind) {
#if defined(__SIZEOF_INT128__) && !ORVANTA_PORTABLE_WIDE
    // An undefined ORVANTA_PORTABLE_WIDE counts as 0 in the condition, so this branch is the
    // default wherever the built-in type exists.
    EXPECT_TRUE(calc::wideIsBuiltIn);
#else
    EXPECT_FALSE(calc::wideIsBuiltIn) << "without unsigned __int128, or when asked, the conversions use two halves";
#endif
    std::printf("128-bit integers in the conversions: %s\n", calc::wideIsBuiltIn ? "unsigned __int128" : "UInt128");
}

// floor(log10(2^b)) the slow way: count the powers of ten up to 2^b, or up from 2^b to 1.
int log10Pow2ByPowers(int b) {
    Big power;
    Big ten;
    mpz_set_ui(power.get(), 1);
    mpz_set_ui(ten.get(), 1);
    // GMP's integers hold no fractions, so for a negative b the search runs on 2^−b and the sign
    // is put back at the return.
    mpz_mul_2exp(power.get(), power.get(), static_cast<mp_bitcnt_t>(b < 0 ? -b : b));
    int k = 0;
    if (b >= 0) {
        // Here ten is 10^k at each test. For b = 10, the powers 1, 10, 100 and 1000 are not above
        // 1024, so k ends at 4 and the result is 3.
        for (; mpz_cmp(ten.get(), power.get()) <= 0; ++k) mpz_mul_ui(ten.get(), ten.get(), 10);
        return k - 1;  // 10^(k−1) ≤ 2^b < 10^k
    }
    // For b = −10, k stops at 4, the first power not below 1024, and the result is −4: 2^−10 is
    // about 0.00098, between 10^−4 and 10^−3.
    for (; mpz_cmp(ten.get(), power.get()) < 0; ++k) mpz_mul_ui(ten.get(), ten.get(), 10);
    return -k;  // 10^−k ≤ 2^b < 10^(1−k): 2^−b is no power of ten
}

TEST(Log10Pow2, IsExactOverEverySingleBinaryExponent) {
    for (int b = calc::lowestSingleBinaryExponent; b <= calc::highestSingleBinaryExponent; ++b) {
        EXPECT_EQ(calc::log10Pow2(b), log10Pow2ByPowers(b)) << "2^" << b;
    }
}

TEST(Log10Pow2, CoversTheSinglesAndGivesItsWorkedValues) {
    // ilogb gives a subnormal's true exponent, so the smallest single yields −149. Together with
    // the next check this ties the range walked in the test above to the float type.
    EXPECT_EQ(std::ilogb(std::numeric_limits<float>::denorm_min()), calc::lowestSingleBinaryExponent);
    EXPECT_EQ(std::ilogb(std::numeric_limits<float>::max()), calc::highestSingleBinaryExponent);
    struct Row {
        int binaryExponent;
        int decimalExponent;
    };
    // The row for −1 tells rounding down from cutting off: log10(0.5) is about −0.3, which must
    // become −1 and not 0.
    constexpr Row rows[] = {{-149, -45}, {-1, -1}, {0, 0}, {127, 38}};
    for (const Row& row : rows) EXPECT_EQ(calc::log10Pow2(row.binaryExponent), row.decimalExponent) << row.binaryExponent;
}

}  // namespace
