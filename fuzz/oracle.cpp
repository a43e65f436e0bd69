// Independent readings of the conversions: fold first, then scan the folded bytes; MPFR rounds, GMP measures.
#include "oracle.hpp"

#include "full_width_reference.hpp"

#include <gmp.h>
#include <mpfr.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oracle {

namespace {

// Reads a number out of GBK text, rounds decimals to doubles and singles to six digits, and
// reports failed checks. The recogniser folds the text, walks it once from left to right and
// writes what it found as plain ASCII, the form that the MPFR functions then parse. Rounding to a
// double narrows MPFR's exponent range for the length of that call only; the midpoint test works
// at 192 bits in whatever range the caller has. The index helpers check bounds themselves, so a
// scan may run up to the end of the text.
bool digitAt(const std::string& s, std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }

std::size_t digitRunEnd(const std::string& s, std::size_t i) {
    while (digitAt(s, i)) {
        ++i;
    }
    return i;
}

constexpr std::int64_t exponentClamp = 1'000'000'000;

// The exponent's digits as a number, saturated at the clamp.
std::int64_t clampedValue(std::string_view digits) {
    std::int64_t value = 0;
    for (const char c : digits) {
        // value is at most 10^9 before this step, so the result stays near 10^10 and cannot
        // overflow, however many digits follow.
        value = value * 10 + (c - '0');
        if (value > exponentClamp) {
            return exponentClamp;
        }
    }
    return value;
}

// Joins both parts so that zeros next to the point are judged in context: "0012" and "3400" give
// "00123400", whose first and last nonzero digits are at 2 and 5, hence 4. A zero mantissa gives
// 0.
int countSignificant(const std::string& integerPart, const std::string& fractionPart) {
    const std::string all = integerPart + fractionPart;
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        return 0;
    }
    return static_cast<int>(all.find_last_not_of('0') - first + 1);
}

std::string hexBytes(const std::uint8_t* data, std::size_t size) {
    std::string hex;
    char byte[4];
    // Long inputs are cut at 256 bytes and marked with dots; fail prints the full size beside
    // them.
    for (std::size_t i = 0; i < size && i < 256; ++i) {
        std::snprintf(byte, sizeof byte, "%02X", data[i]);
        hex += byte;
    }
    return size > 256 ? hex + "..." : hex;
}

// Saves MPFR's exponent range and restores it on the way out.
class ExponentRange {
public:
    // The initialisers read the old limits before the body replaces them.
    ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ~ExponentRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    // A copy would restore the limits a second time, at the end of its own life.
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// With 2^1024 in place of infinity, the midpoint above the largest double is 2^1024 − 2^970, the
// point where rounding to nearest overflows.
void setDoubleOrBeyond(mpfr_t x, double d) {
    if (std::isinf(d)) {
        mpfr_set_si_2exp(x, std::signbit(d) ? -1 : 1, 1024, MPFR_RNDN);
    } else {
        mpfr_set_d(x, d, MPFR_RNDN);
    }
}

}  // namespace

std::optional<Recognised> recogniseNumber(std::string_view gbkText) {
    const std::string s = foldFullWidth(gbkText);
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= 0x09 && s[i] <= 0x0D))) {
        ++i;
    }
    std::string sign;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        sign = s[i] == '-' ? "-" : "";
        ++i;
    }
    const std::size_t integerEnd = digitRunEnd(s, i);
    const std::string integerPart = s.substr(i, integerEnd - i);
    i = integerEnd;
    std::string fractionPart;
    // A point needs digits on at least one side: "5." and ".5" pass, "." alone does not.
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionEnd = digitRunEnd(s, i + 1);
        fractionPart = s.substr(i + 1, fractionEnd - i - 1);
        if (integerPart.empty() && fractionPart.empty()) {
            return std::nullopt;
        }
        i = fractionEnd;
    } else if (integerPart.empty()) {
        return std::nullopt;
    }
    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        // j looks ahead on its own: without a digit after the letter and sign, the exponent stays
        // 0 and the mantissa still counts, so "1e+" reads as 1.
        std::size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negative = s[j] == '-';
            ++j;
        }
        const std::size_t exponentEnd = digitRunEnd(s, j);
        if (exponentEnd > j) {
            const std::int64_t magnitude = clampedValue(std::string_view(s).substr(j, exponentEnd - j));
            exponent = negative ? -magnitude : magnitude;
        }
    }
    return Recognised{sign + integerPart + "." + fractionPart + "e" + std::to_string(exponent),
                      countSignificant(integerPart, fractionPart)};
}

double nearestDouble(const std::string& ascii) {
    // Doubles as MPFR numbers: 53 bits, 0.5 × 2^-1073 the smallest subnormal, below 2^1024.
    const ExponentRange range(-1073, 1024);
    mpfr_t x;
    mpfr_init2(x, 53);
    char* end = nullptr;
    const int ternary = mpfr_strtofr(x, ascii.c_str(), &end, 10, MPFR_RNDN);
    // The parse must reach the end of the text; a partial read would yield a plausible but wrong
    // reference, so it aborts.
    if (end != ascii.c_str() + ascii.size()) {
        std::fprintf(stderr, "oracle: MPFR did not read all of \"%s\"\n", ascii.c_str());
        std::abort();
    }
    // Subnormals have fewer than 53 bits, so this rounds again; ternary tells which way the first
    // rounding went, which keeps the two from adding up to a wrong result.
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const double value = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    return value;
}

bool nearMidpoint(const std::string& ascii, double a, double b) {
    mpfr_t value, midpoint, distance;
    mpfr_inits2(192, value, midpoint, distance, static_cast<mpfr_ptr>(nullptr));
    mpfr_strtofr(value, ascii.c_str(), nullptr, 10, MPFR_RNDN);
    setDoubleOrBeyond(midpoint, a);
    // distance only holds b until the sum is formed; it gets its real meaning at the subtraction.
    setDoubleOrBeyond(distance, b);
    mpfr_add(midpoint, midpoint, distance, MPFR_RNDN);  // exact: two doubles need far fewer than 192 bits
    mpfr_div_2ui(midpoint, midpoint, 1, MPFR_RNDN);
    mpfr_sub(distance, value, midpoint, MPFR_RNDN);
    mpfr_abs(distance, distance, MPFR_RNDN);
    mpfr_abs(midpoint, midpoint, MPFR_RNDN);
    // midpoint turns into the tolerance here, which is why the distance has to be taken first.
    mpfr_mul_d(midpoint, midpoint, 2e-17, MPFR_RNDN);
    // mpfr_cmp returns 0 for a NaN, which would pass as near without the number test.
    const bool near = mpfr_number_p(distance) != 0 && mpfr_cmp(distance, midpoint) <= 0;
    mpfr_clears(value, midpoint, distance, static_cast<mpfr_ptr>(nullptr));
    return near;
}

SixDigits sixDigits(float value) {
    // Masking off the sign bit makes −0 a zero too.
    if ((std::bit_cast<std::uint32_t>(value) & 0x7FFFFFFF) == 0) {
        return {0, -39};
    }
    // The first seven digits, truncated: the seventh alone decides a rounding half up.
    mpfr_t x;
    mpfr_init2(x, 24);
    mpfr_set_flt(x, std::fabs(value), MPFR_RNDN);  // exact
    std::array<char, 16> digits{};
    mpfr_exp_t exponent = 0;  // magnitude = 0.d1d2…d7… × 10^exponent
    // Rounding to nearest here could lift a seventh digit from 4 to 5 and round twice; truncation
    // keeps the true digit.
    mpfr_get_str(digits.data(), &exponent, 10, 7, x, MPFR_RNDZ);
    mpfr_clear(x);
    const auto leading = [&](int count) {
        std::uint32_t n = 0;
        for (int k = 0; k < count; ++k) {
            n = n * 10 + static_cast<std::uint32_t>(digits[static_cast<std::size_t>(k)] - '0');
        }
        return n;
    };
    const auto e = static_cast<int>(exponent);
    if (e <= -39) {
        // Below 10^-39: multiples of 10^-44, whose unit is digit number e + 44.
        const int kept = e + 44;
        // The smallest single, about 0.14 × 10^-44, has e = −44 and so kept = 0: no leading
        // digits, and its first digit 1 rounds down to zero. At 0.56 × 10^-44 the 5 rounds up to
        // one multiple.
        std::uint32_t multiple = leading(kept) + (digits[static_cast<std::size_t>(kept)] >= '5' ? 1 : 0);
        if (multiple == 0) {
            return {0, -39};
        }
        int length = 0;
        for (std::uint32_t rest = multiple; rest != 0; rest /= 10) {
            ++length;
        }
        // Pads to six digits without changing the value: 12345 multiples become 123450 with
        // exponent 5 − 1 − 44 = −40.
        for (int k = length; k < 6; ++k) {
            multiple *= 10;
        }
        return {multiple, length - 1 - 44};
    }
    const std::uint32_t rounded = leading(6) + (digits[6] >= '5' ? 1 : 0);
    // A carry out of 999999 needs a seventh digit, so the digits restart at 100000 and the
    // exponent goes up by one.
    if (rounded == 1'000'000) {
        return {100'000, e};
    }
    return {rounded, e - 1};
}

void fail(const char* what, const std::uint8_t* data, std::size_t size, const std::string& detail) {
    std::fprintf(stderr, "\nFAILED: %s\n  input (%zu bytes): %s\n  %s\n", what, size, hexBytes(data, size).c_str(),
                 detail.c_str());
    std::abort();
}

std::uint32_t singleBitsOf(const std::uint8_t* data, std::size_t size) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i) {
        // Widening before the shift keeps a high fourth byte out of int's sign bit. Bytes 00 00 80
        // 3F give 0x3F800000, the single 1.0.
        bits |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    }
    return bits;
}

}  // namespace oracle
