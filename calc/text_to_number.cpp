// Text to number: full-width folding, the number's syntax, the nearest double.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

#include <fast_float/fast_float.h>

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

// fast_float, compiled here, reads a mantissa and an e or E exponent to the nearest double in every rounding mode:
// its one hardware step, w × 10^q in Clinger's case, runs only when the unit rounds to nearest, in this library's own
// double arithmetic (SSE2 on 32-bit x86 too, where double arithmetic on the x87 stack would round twice).
double nearestOf(const char* first, const char* last, const char*& end, bool& found) {
    double magnitude = 0.0;
    const auto result = fast_float::from_chars(first, last, magnitude);
    found = result.ec == std::errc{};
    end = result.ptr;
    return found ? magnitude : 0.0;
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
    // "d1d2…dn" "e" (E − n), at most 820 bytes with an exponent of four digits.
    std::array<char, keptDigits + 16> buffer;
    char* out = std::copy_n(number.digits.data(), number.digitCount, buffer.data());
    *out++ = 'e';
    const auto scale = number.decimalExponent - static_cast<std::int64_t>(number.digitCount);
    out = std::to_chars(out, buffer.data() + buffer.size(), scale).ptr;
    const char* end = nullptr;
    bool found = false;
    return signed_(number.negative, nearestOf(buffer.data(), out, end, found));
}

// Steps 1 to 3 the canonical way, for the texts too long for the plain reader.
double readCanonical(std::string_view gbkText) {
    Scanned number;
    scan(gbkText, number);
    return number.found ? nearestDouble(number) : 0.0;
}

// fast_float's exponent stops growing at 2^28; on a shorter text a number's digits shift its decimal exponent by less
// than that, so a stopped exponent still lies far beyond the range, on the same side.
constexpr std::size_t plainLengthLimit = std::size_t{1} << 27;

// Steps 2 and 3 on an ASCII text with an e or E exponent. Sets mayContinue where the reading stopped at a byte that
// folding could turn into part of the number: a lead byte, a d or D, an e or E that did not start an exponent.
double readPlain(const char* first, const char* last, bool& mayContinue) {
    const char* p = first;
    while (p != last && isWhiteSpace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    const bool negative = p != last && *p == '-';
    p += p != last && (*p == '-' || *p == '+') ? 1 : 0;  // fast_float takes '-' but not '+': the sign is read here
    if (p == last) {
        return 0.0;
    }
    if (!isDigit(*p) && *p != '.') {
        mayContinue = static_cast<unsigned char>(*p) >= 0x80;
        return 0.0;
    }
    const char* end = nullptr;
    bool found = false;
    const double magnitude = nearestOf(p, last, end, found);
    if (!found) {  // a point without a digit, unless a full-width digit follows it
        mayContinue = p + 1 != last && static_cast<unsigned char>(p[1]) >= 0x80;
        return 0.0;
    }
    if (end != last) {
        const auto next = static_cast<unsigned char>(*end);
        mayContinue = next >= 0x80 || next == 'e' || next == 'E' || next == 'd' || next == 'D';
    }
    return signed_(negative, magnitude);
}

bool canBeInNumber(int c) {
    return isDigit(c) || isWhiteSpace(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' || c == 'd' ||
           c == 'D';
}

// Step 1 into a buffer on the stack, as far as the folded text can still belong to a number, with d and D as e;
// then the plain reader. A number longer than the buffer goes the canonical way.
constexpr std::size_t foldedCapacity = 512;

double readFolded(std::string_view gbkText) {
    std::array<char, foldedCapacity> folded;
    std::size_t length = 0;
    for (std::size_t pos = 0, width = 1; pos < gbkText.size(); pos += width) {
        int c = static_cast<unsigned char>(gbkText[pos]);
        width = 1;
        if (c == 0xA3 && pos + 1 < gbkText.size() && static_cast<unsigned char>(gbkText[pos + 1]) >= 0xA1 &&
            static_cast<unsigned char>(gbkText[pos + 1]) <= 0xFE) {
            c = static_cast<unsigned char>(gbkText[pos + 1]) - 0x80;  // the full-width forms, inline: the common case
            width = 2;
        } else if (c >= 0x80) {
            c = foldedAt(gbkText, pos, width);
        }
        if (!canBeInNumber(c)) {
            break;
        }
        if (length == folded.size()) {
            return readCanonical(gbkText);
        }
        folded[length++] = c == 'd' || c == 'D' ? 'e' : static_cast<char>(c);
    }
    bool mayContinue = false;  // nothing beyond the buffer can continue the number
    return readPlain(folded.data(), folded.data() + length, mayContinue);
}

}  // namespace

double textToNumber(std::string_view gbkText) {
    if (gbkText.size() >= plainLengthLimit) {
        return readCanonical(gbkText);
    }
    bool mayContinue = false;
    const double value = readPlain(gbkText.data(), gbkText.data() + gbkText.size(), mayContinue);
    return mayContinue ? readFolded(gbkText) : value;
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
