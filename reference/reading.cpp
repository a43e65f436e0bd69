// The reference reading: a hand-written scanner over the folded text, MPFR for the one rounding.
#include "reference/reading.hpp"

#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "reference/full_width.hpp"

namespace reference {

namespace {

// Turns a number text into a double in two stages that share only a plain ASCII decimal. The
// scanner folds the text, cuts out sign, digits and exponent, and rebuilds them in one fixed form;
// MPFR then rounds that form once. Nothing is rounded while scanning, so the double depends on the
// whole decimal. The midpoint test reads the same form at higher precision to tell whether a
// decimal is a close call between two doubles.
bool digitAt(const std::string& s, std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }

// Returns i itself where no digit stands there, which the callers see as an empty part.
std::size_t digitRunEnd(const std::string& s, std::size_t i) {
    while (digitAt(s, i)) {
        ++i;
    }
    return i;
}

// The exponent's digits as a number, saturated at the clamp.
long long clampedValue(std::string_view digits) {
    long long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value at or below 10^9 before the next step, so it peaks
        // at 10,000,000,009 and cannot overflow, however many digits follow.
        if (value > exponentClamp) {
            return exponentClamp;
        }
    }
    return value;
}

// Joins both parts first, so zeros next to the point count when digits enclose them: "10" and
// "050" give "10050", first 0, last 3, hence 4. All zeros, or no digits, give 0.
int countSignificant(std::string_view integerPart, std::string_view fractionPart) {
    const std::string all = std::string(integerPart) + std::string(fractionPart);
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        return 0;
    }
    return static_cast<int>(all.find_last_not_of('0') - first + 1);
}

// Saves MPFR's exponent range and restores it on the way out.
class ExponentRange {
public:
    // The old limits are read in the initialisers, before the body replaces them.
    ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ~ExponentRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// 2^1024 needs MPFR exponent 1025, so this must not run inside the range that nearestDouble sets,
// where it would overflow.
void setDoubleOrBeyond(mpfr_t x, double d) {
    if (std::isinf(d)) {
        mpfr_set_si_2exp(x, std::signbit(d) ? -1 : 1, 1024, MPFR_RNDN);
    } else {
        mpfr_set_d(x, d, MPFR_RNDN);
    }
}

}  // namespace

// An empty exponent becomes "e0", and a minus before a zero exponent is dropped, so equal
// exponents are written alike.
std::string plainDecimal(bool negative, std::string_view integerDigits, std::string_view fractionDigits,
                         bool exponentNegative, std::string_view exponentDigits) {
    const long long magnitude = clampedValue(exponentDigits);
    return std::string(negative ? "-" : "") + std::string(integerDigits) + "." + std::string(fractionDigits) + "e" +
           (exponentNegative && magnitude != 0 ? "-" : "") + std::to_string(magnitude);
}

std::optional<Recognised> recogniseNumber(std::string_view gbkText) {
    // The parts below are views into s, so s must stay alive and unchanged until plainDecimal has
    // copied them.
    const std::string s = foldFullWidth(gbkText);
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= 0x09 && s[i] <= 0x0D))) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t integerEnd = digitRunEnd(s, i);
    const std::string_view integerPart = std::string_view(s).substr(i, integerEnd - i);
    i = integerEnd;
    std::string_view fractionPart;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionEnd = digitRunEnd(s, i + 1);
        fractionPart = std::string_view(s).substr(i + 1, fractionEnd - i - 1);
        // A point needs a digit on at least one side: "5." and ".5" pass, "." and "-." do not.
        if (integerPart.empty() && fractionPart.empty()) {
            return std::nullopt;
        }
        i = fractionEnd;
    } else if (integerPart.empty()) {
        return std::nullopt;
    }
    bool exponentNegative = false;
    std::string_view exponentDigits;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exponentNegative = s[j] == '-';
            ++j;
        }
        // May be empty, as in "1e+", and then counts as exponent 0. Whatever follows the digits is
        // ignored.
        exponentDigits = std::string_view(s).substr(j, digitRunEnd(s, j) - j);
    }
    return Recognised{plainDecimal(negative, integerPart, fractionPart, exponentNegative, exponentDigits),
                      countSignificant(integerPart, fractionPart)};
}

double nearestDouble(const std::string& ascii) {
    // Doubles as MPFR numbers: 53 bits, 0.5 × 2^-1073 the smallest subnormal, below 2^1024.
    const ExponentRange range(-1073, 1024);
    mpfr_t x;
    mpfr_init2(x, 53);
    char* end = nullptr;
    const int ternary = mpfr_strtofr(x, ascii.c_str(), &end, 10, MPFR_RNDN);
    if (end != ascii.c_str() + ascii.size()) {
        std::fprintf(stderr, "reference: MPFR did not read all of \"%s\"\n", ascii.c_str());
        std::abort();
    }
    // The first rounding kept 53 bits even where a subnormal has fewer. ternary says which way it
    // went, so that this second step gives the result of a single rounding. It relies on the
    // exponent range set above.
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const double value = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    return value;
}

double readText(std::string_view gbkText) {
    const std::optional<Recognised> recognised = recogniseNumber(gbkText);
    // Only a text without a number gives +0.0 here; "-0" is recognised and keeps its sign.
    return recognised ? nearestDouble(recognised->ascii) : 0.0;
}

bool nearMidpoint(const std::string& ascii, double a, double b) {
    mpfr_t value, midpoint, distance;
    mpfr_inits2(192, value, midpoint, distance, static_cast<mpfr_ptr>(nullptr));
    mpfr_strtofr(value, ascii.c_str(), nullptr, 10, MPFR_RNDN);
    // distance only lends its storage to b until the sum is made.
    setDoubleOrBeyond(midpoint, a);
    setDoubleOrBeyond(distance, b);
    mpfr_add(midpoint, midpoint, distance, MPFR_RNDN);  // exact: two doubles need far fewer than 192 bits
    mpfr_div_2ui(midpoint, midpoint, 1, MPFR_RNDN);
    mpfr_sub(distance, value, midpoint, MPFR_RNDN);
    mpfr_abs(distance, distance, MPFR_RNDN);
    mpfr_abs(midpoint, midpoint, MPFR_RNDN);
    // midpoint now becomes the tolerance. Between 1 and the next double the midpoint is about
    // 1.1e-16 from either, so a decimal equal to one of them is not near.
    mpfr_mul_d(midpoint, midpoint, 2e-17, MPFR_RNDN);
    // mpfr_cmp returns 0 when an operand is NaN, which would pass for near, so the distance must
    // be a number first.
    const bool near = mpfr_number_p(distance) != 0 && mpfr_cmp(distance, midpoint) <= 0;
    mpfr_clears(value, midpoint, distance, static_cast<mpfr_ptr>(nullptr));
    return near;
}

}  // namespace reference
