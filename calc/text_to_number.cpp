// Text to number: full-width folding, the number's syntax, the nearest double.
#include <algorithm>
#include <array>
#include <cfenv>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "calc/conversion.hpp"

namespace calc {

namespace {

constexpr int endOfNumber = -1;

// Step 1 for a lead byte (0x80 or above) at `pos`: the folded byte of its character and the character's width.
// A pair without a row in the table, or a lead byte at the end, can belong to no number: it reads as endOfNumber.
int foldedAt(std::string_view text, std::size_t pos, std::size_t& width) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    width = 1;
    if (pos + 1 == text.size()) {
        return endOfNumber;
    }
    width = 2;
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    if (lead == 0xA1) {
        switch (trail) {
            case 0xA1: return ' ';  // ideographic space
            case 0xAB: return '~';  // full-width tilde
            case 0xEE:
            case 0xEF: return '*';  // white and black star
            default: return endOfNumber;
        }
    }
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
        return trail - 0x80;  // the full-width forms, in ASCII order
    }
    return endOfNumber;
}

class FoldedReader {
public:
    explicit FoldedReader(std::string_view text) : text_(text) { load(); }
    int current() const { return current_; }
    void advance() {
        pos_ += width_;
        load();
    }

private:
    void load() {
        if (pos_ == text_.size()) {
            current_ = endOfNumber;
        } else if (static_cast<unsigned char>(text_[pos_]) < 0x80) {
            current_ = static_cast<unsigned char>(text_[pos_]);
            width_ = 1;
        } else {
            current_ = foldedAt(text_, pos_, width_);
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t width_ = 0;
    int current_ = endOfNumber;
};

bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isWhiteSpace(int c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// No double's value, nor a midpoint between two doubles, needs more than 767 significant digits; the
// digits beyond these only decide whether the tail is nonzero, which one extra digit 1 stands for.
constexpr std::size_t keptDigits = 800;
// Far beyond any exponent that matters; ten times it, and digit counts added, stay inside the int64 range.
constexpr std::int64_t exponentLimit = std::int64_t{1} << 59;
// from_chars reads exponents of up to this many digits exactly; longer ones go the canonical way.
constexpr std::size_t plainExponentDigits = 8;

// The scanned number: value = (sign) 0.d1d2…dn × 10^decimalExponent.
struct Scanned {
    bool found = false;
    bool negative = false;
    std::array<char, keptDigits + 1> digits;  // only the first digitCount are written
    std::size_t digitCount = 0;
    std::int64_t decimalExponent = 0;
};

// Step 2: reads the syntax from the start; stops at the first character that does not fit.
void scan(std::string_view text, Scanned& number) {
    FoldedReader in(text);
    while (isWhiteSpace(in.current())) {
        in.advance();
    }
    if (in.current() == '+' || in.current() == '-') {
        number.negative = in.current() == '-';
        in.advance();
    }
    bool sawDigit = false;
    bool sticky = false;
    std::int64_t integerDigits = 0;  // integer-part digits from the first significant one
    std::int64_t leadingFractionZeros = 0;
    const auto take = [&](int c, bool inFraction) {
        sawDigit = true;
        if (number.digitCount == 0 && c == '0') {
            leadingFractionZeros += inFraction ? 1 : 0;
            return;
        }
        integerDigits += inFraction ? 0 : 1;
        if (number.digitCount < keptDigits) {
            number.digits[number.digitCount++] = static_cast<char>(c);
        } else if (c != '0') {
            sticky = true;
        }
    };
    for (; isDigit(in.current()); in.advance()) {
        take(in.current(), false);
    }
    if (in.current() == '.') {
        in.advance();
        for (; isDigit(in.current()); in.advance()) {
            take(in.current(), true);
        }
    }
    if (!sawDigit) {
        return;
    }
    number.found = true;

    std::int64_t exponent = 0;
    const int letter = in.current();
    if (letter == 'e' || letter == 'E' || letter == 'd' || letter == 'D') {
        in.advance();
        bool negativeExponent = false;
        if (in.current() == '+' || in.current() == '-') {
            negativeExponent = in.current() == '-';
            in.advance();
        }
        for (; isDigit(in.current()); in.advance()) {
            if (exponent < exponentLimit) {
                exponent = std::min(exponent * 10 + (in.current() - '0'), exponentLimit);
            }
        }
        exponent = negativeExponent ? -exponent : exponent;  // no digit leaves it 0: the mantissa alone
    }

    if (sticky) {
        number.digits[number.digitCount++] = '1';
    } else {
        while (number.digitCount > 0 && number.digits[number.digitCount - 1] == '0') {
            --number.digitCount;
        }
    }
    number.decimalExponent = integerDigits - leadingFractionZeros + exponent;
}

double signed_(bool negative, double magnitude) { return negative ? -magnitude : magnitude; }

// Clinger's case: the significant digits make an integer w of at most 2^53 and the value is w × 10^q with |q| at
// most 22, so w and 10^q are doubles and one IEEE multiplication or division rounds the value once. A C++ library
// may compute this case in x87 registers, which round to 64 bits first (32-bit x86 does): here it is computed again
// in this library's own double arithmetic, which rounds once.
constexpr std::uint64_t largestExactInteger = std::uint64_t{1} << 53;
constexpr int largestExactPowerOfTen = 22;
constexpr std::array<double, largestExactPowerOfTen + 1> exactPowersOfTen = [] {
    std::array<double, largestExactPowerOfTen + 1> powers{};
    double power = 1.0;
    for (double& p : powers) {
        p = power;
        power *= 10.0;  // exact: 5^22 < 2^53
    }
    return powers;
}();

// Replaces value with the once-rounded w × 10^q where [first, last), a number from_chars has read, is that case.
void roundOnceInClingersCase(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t w = 0;
    int significantDigits = 0;
    int q = 0;
    bool inFraction = false;
    for (; p != last && (isDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        q -= inFraction ? 1 : 0;
        if (w == 0 && *p == '0') {
            continue;
        }
        if (++significantDigits > 16) {
            return;  // beyond 2^53
        }
        w = w * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (w == 0 || w > largestExactInteger) {
        return;
    }
    if (p != last) {  // an exponent from_chars took: e or E, an optional sign, digits
        ++p;
        const bool negativeExponent = *p == '-';
        p += *p == '-' || *p == '+' ? 1 : 0;
        const std::int64_t beyondTheCase = largestExactPowerOfTen - std::int64_t{q};  // q ≤ 0 so far
        std::int64_t exponent = 0;
        for (; p != last; ++p) {
            if (exponent > beyondTheCase) {
                return;
            }
            exponent = exponent * 10 + (*p - '0');
        }
        if (exponent > beyondTheCase) {
            return;
        }
        q += static_cast<int>(negativeExponent ? -exponent : exponent);
    }
    if (q < -largestExactPowerOfTen || q > largestExactPowerOfTen) {
        return;
    }
    const auto significand = static_cast<double>(w);
    const double magnitude = q >= 0 ? significand * exactPowersOfTen[static_cast<std::size_t>(q)]
                                    : significand / exactPowersOfTen[static_cast<std::size_t>(-q)];
    value = signed_(negative, magnitude);
}

// Step 3: the nearest double of the scanned digits.
double nearestDouble(const Scanned& number) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (number.digitCount == 0) {
        return signed_(number.negative, 0.0);
    }
    // 0.d… × 10^E lies in [10^(E−1), 10^E): from E = 310 on above every double and the rounding
    // boundary past the largest, up to E = −324 below half the smallest subnormal.
    if (number.decimalExponent >= 310) {
        return signed_(number.negative, infinity);
    }
    if (number.decimalExponent <= -324) {
        return signed_(number.negative, 0.0);
    }
    // "d1d2…dn" "e" (E − n), which from_chars reads locale-free and correctly rounded.
    std::array<char, keptDigits + 16> buffer;
    // digitCount never exceeds the digits kept; saying so lets GCC 14 see that the exponent fits behind them.
    char* out = std::copy_n(number.digits.data(), std::min(number.digitCount, number.digits.size()), buffer.data());
    *out++ = 'e';
    const auto scale = number.decimalExponent - static_cast<std::int64_t>(number.digitCount);
    out = std::to_chars(out, buffer.data() + buffer.size(), scale).ptr;
    double magnitude = 0.0;
    if (std::from_chars(buffer.data(), out, magnitude, std::chars_format::scientific).ec ==
        std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; the scale says which side of the range it lies on.
        magnitude = number.decimalExponent > 0 ? infinity : 0.0;
    } else {
        roundOnceInClingersCase(buffer.data(), out, magnitude);
    }
    return signed_(number.negative, magnitude);
}

// The common case, a number in plain ASCII with e or E and a short exponent, which from_chars reads from the
// text itself. Returns false, leaving value alone, wherever the text could mean more than from_chars sees: a
// full-width form, a d or D, an exponent letter after the number, a long exponent, or a value out of range.
bool readPlain(std::string_view text, double& value) {
    std::size_t pos = 0;
    while (pos < text.size() && isWhiteSpace(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    const bool hasSign = pos < text.size() && (text[pos] == '+' || text[pos] == '-');
    const std::size_t mantissa = hasSign ? pos + 1 : pos;
    if (mantissa == text.size() || !(isDigit(text[mantissa]) || text[mantissa] == '.')) {
        return false;
    }
    const std::size_t begin = hasSign && text[pos] == '+' ? mantissa : pos;  // from_chars takes '-' but not '+'

    const char* first = text.data() + begin;
    const char* last = text.data() + text.size();
    double read = 0.0;
    const auto [end, error] = std::from_chars(first, last, read);
    if (error != std::errc{}) {
        return false;
    }
    if (end != last) {
        const auto next = static_cast<unsigned char>(*end);
        if (next >= 0x80 || next == 'e' || next == 'E' || next == 'd' || next == 'D') {
            return false;
        }
    }
    // Any exponent from_chars took ends the number: a run of at most that many digits there is all it can be.
    const char* digits = end;
    while (digits > first && end - digits <= static_cast<std::ptrdiff_t>(plainExponentDigits) && isDigit(digits[-1])) {
        --digits;
    }
    if (end - digits > static_cast<std::ptrdiff_t>(plainExponentDigits)) {
        const auto length = static_cast<std::size_t>(end - first);
        if (std::memchr(first, 'e', length) != nullptr || std::memchr(first, 'E', length) != nullptr) {
            return false;  // too many digits after an exponent letter, or a long mantissa with one
        }
    }
    roundOnceInClingersCase(first, end, read);
    value = read;
    return true;
}

// Steps 1 to 3 in full, for every text.
double readFolded(std::string_view gbkText) {
    Scanned number;
    scan(gbkText, number);
    return number.found ? nearestDouble(number) : 0.0;
}

}  // namespace

double textToNumber(std::string_view gbkText) {
    // from_chars may take a fast path through the hardware, which must round to nearest.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) {
        std::fesetround(FE_TONEAREST);
    }
    double value = 0.0;
    if (!readPlain(gbkText, value)) {
        value = readFolded(gbkText);
    }
    if (mode != FE_TONEAREST) {
        std::fesetround(mode);
    }
    return value;
}

}  // namespace calc
