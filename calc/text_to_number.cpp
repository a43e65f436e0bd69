// Text to number: full-width folding, the number's syntax, the nearest double.
#include <array>
#include <cfenv>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

#include "calc/conversion.hpp"

namespace calc {

namespace {

constexpr int endOfNumber = -1;

// Step 1: the folded byte of the character at `pos` and its width in the text. A two-byte character
// without a row in the table, or a lead byte at the end, can belong to no number: it reads as endOfNumber.
int foldedAt(std::string_view text, std::size_t pos, std::size_t& width) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    width = 1;
    if (lead < 0x80) {
        return lead;
    }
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
    void load() { current_ = pos_ < text_.size() ? foldedAt(text_, pos_, width_) : endOfNumber; }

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
// Far beyond any exponent that matters, and far below the int64 range when digit counts are added.
constexpr std::int64_t exponentLimit = std::int64_t{1} << 60;

// The scanned number: value = (sign) 0.d1d2…dn × 10^decimalExponent.
struct Scanned {
    bool found = false;
    bool negative = false;
    std::array<char, keptDigits + 1> digits{};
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
            exponent = exponent < exponentLimit ? exponent * 10 + (in.current() - '0') : exponentLimit;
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
    std::array<char, keptDigits + 16> buffer{};
    char* out = buffer.data();
    for (std::size_t i = 0; i < number.digitCount; ++i) {
        *out++ = number.digits[i];
    }
    *out++ = 'e';
    const auto scale = number.decimalExponent - static_cast<std::int64_t>(number.digitCount);
    out = std::to_chars(out, buffer.data() + buffer.size(), scale).ptr;

    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(buffer.data(), out, magnitude, std::chars_format::scientific);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; the scale says which side of the range it lies on.
        magnitude = number.decimalExponent > 0 ? infinity : 0.0;
    }
    return signed_(number.negative, magnitude);
}

}  // namespace

double textToNumber(std::string_view gbkText) {
    Scanned number;
    scan(gbkText, number);
    if (!number.found) {
        return 0.0;
    }
    // from_chars may take a fast path through the hardware, which must round to nearest.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) {
        std::fesetround(FE_TONEAREST);
    }
    const double value = nearestDouble(number);
    if (mode != FE_TONEAREST) {
        std::fesetround(mode);
    }
    return value;
}

std::int32_t truncateToInt32(double value) {
    constexpr double twoTo63 = 9223372036854775808.0;
    if (!(value > -twoTo63 && value < twoTo63)) {  // NaN, infinities and magnitudes from 2^63 on
        return 0;
    }
    const auto truncated = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(truncated)));
}

}  // namespace calc
