// Text to number: full-width folding, the number's syntax, the nearest double.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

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

constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool isWhiteSpace(int c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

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
    // digitCount never exceeds the digits kept; saying so lets GCC 14 see that the exponent fits behind them.
    char* out = std::copy_n(number.digits.data(), std::min(number.digitCount, number.digits.size()), buffer.data());
    *out++ = 'e';
    const auto scale = number.decimalExponent - static_cast<std::int64_t>(number.digitCount);
    out = std::to_chars(out, buffer.data() + buffer.size(), scale).ptr;
    // fast_float reads it to the nearest double in every rounding mode: its one hardware step, w × 10^q in Clinger's
    // case, runs only when the unit rounds to nearest, in this library's own double arithmetic (SSE2 on 32-bit x86
    // too, where double arithmetic on the x87 stack would round twice).
    double magnitude = 0.0;
    fast_float::from_chars(buffer.data(), out, magnitude);
    return signed_(number.negative, magnitude);
}

// Steps 1 to 3 the canonical way: every digit up to the 800th, for texts near a midpoint and long full-width ones.
double readCanonical(std::string_view gbkText) {
    Scanned number;
    scan(gbkText, number);
    return number.found ? nearestDouble(number) : 0.0;
}

// Eight bytes at p, the first in the lowest byte whatever the CPU's byte order.
std::uint64_t eightBytes(const char* p) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) {
            swapped = swapped << 8 | ((bytes >> (8 * i)) & 0xFF);
        }
        bytes = swapped;
    }
    return bytes;
}

constexpr std::uint64_t eachByte(std::uint8_t value) { return 0x0101010101010101u * value; }

// Every byte 0x30 to 0x39: its high nibble 3, and adding 6 leaves it 3.
bool allDigits(std::uint64_t bytes) {
    constexpr std::uint64_t highNibbles = eachByte(0xF0);
    return (bytes & highNibbles) == eachByte('0') && ((bytes + eachByte(6)) & highNibbles) == eachByte('0');
}

// The value of eight digits, the first most significant: pairs, then fours, then all eight.
std::uint32_t valueOfDigits(std::uint64_t bytes) {
    bytes -= eachByte('0');
    bytes = (bytes * 10 + (bytes >> 8)) & 0x00FF00FF00FF00FFu;     // 10 d0 + d1 in each 16-bit lane
    bytes = (bytes * 100 + (bytes >> 16)) & 0x0000FFFF0000FFFFu;   // four digits in each 32-bit lane
    return static_cast<std::uint32_t>(bytes * 10000 + (bytes >> 32));  // wraps above the low 32 bits
}

constexpr int keptSignificantDigits = 19;  // below 2^64
constexpr std::uint64_t hundredMillion = 100'000'000;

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

// Whether the unit rounds to nearest now: only then do 1 + 2^-60 and 1 - 2^-60 both round to 1. Read through a
// volatile so that the compiler, which assumes rounding to nearest, cannot decide it.
bool roundsToNearest() {
    static volatile double tiny = std::bit_cast<double>(std::uint64_t{0x3C30000000000000});  // 2^-60
    const double t = tiny;
    return std::bit_cast<std::uint64_t>(1.0 + t) == std::bit_cast<std::uint64_t>(1.0 - t);
}

// The mantissa at p the careful way, for more than 19 digits: each run (the integer part, then the fraction) as
// leading zeros, the digits kept (eight at once where they can), then those dropped. A fraction's digits up to the
// last kept lower q by one, an integer part's dropped digits raise it by one. Returns the end of the mantissa.
const char* readLongMantissa(const char* p, const char* last, std::uint64_t& w, std::int64_t& q,
                             bool& droppedNonzero) {
    w = 0;
    q = 0;
    int significant = 0;
    for (const bool fraction : {false, true}) {
        if (fraction) {
            if (p == last || *p != '.') {
                break;
            }
            ++p;
        }
        const char* const start = p;
        if (w == 0) {
            while (p != last && *p == '0') {
                ++p;
            }
        }
        while (last - p >= 8 && significant + 8 <= keptSignificantDigits && allDigits(eightBytes(p))) {
            w = w * hundredMillion + valueOfDigits(eightBytes(p));
            significant += 8;
            p += 8;
        }
        const char* const keptEnd = p + std::min<std::ptrdiff_t>(last - p, keptSignificantDigits - significant);
        for (; p != keptEnd && isDigit(*p); ++p) {
            w = w * 10 + static_cast<unsigned>(*p - '0');
            ++significant;
        }
        q -= fraction ? p - start : 0;
        const char* const dropped = p;
        while (last - p >= 8 && allDigits(eightBytes(p))) {
            droppedNonzero = droppedNonzero || eightBytes(p) != eachByte('0');
            p += 8;
        }
        for (; p != last && isDigit(*p); ++p) {
            droppedNonzero = droppedNonzero || *p != '0';
        }
        q += fraction ? 0 : p - dropped;
    }
    return p;
}

// How a reading ended: with its value; at a lead byte, where folding could continue the number; or too close to a
// midpoint for 19 digits, where the canonical reading decides.
enum class Reading { value, needsFolding, needsAllDigits };

// Steps 2 and 3 on ASCII, in one pass: white space, sign, mantissa, exponent with e, E, d or D. The nearest double
// comes from one IEEE operation in Clinger's case when the unit rounds to nearest (in this library's double
// arithmetic: SSE2 on 32-bit x86 too, where the x87 stack would round twice), else from fast_float's integer core
// (Eisel and Lemire's method on w and q, no floating-point operation); with digits dropped, w and w + 1 must give
// the same double.
Reading readPlain(const char* first, const char* last, double& value) {
    const char* p = first;
    while (p != last && isWhiteSpace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    const bool negative = p != last && *p == '-';
    p += p != last && (*p == '-' || *p == '+') ? 1 : 0;

    // The mantissa as ±w × 10^q: w holds the first 19 significant digits, droppedNonzero says that a digit beyond
    // them was not 0. The common case first: a mantissa of at most 19 digits and one point keeps every digit as it
    // comes.
    std::uint64_t w = 0;
    bool droppedNonzero = false;
    const char* const mantissa = p;
    const char* const shortEnd = p + std::min<std::ptrdiff_t>(last - p, keptSignificantDigits + 1);
    const auto readRun = [&] {  // w wraps with 20 digits, which go the careful way
        for (; shortEnd - p >= 8 && allDigits(eightBytes(p)); p += 8) {
            w = w * hundredMillion + valueOfDigits(eightBytes(p));
        }
        for (; p != shortEnd && isDigit(*p); ++p) {
            w = w * 10 + static_cast<unsigned>(*p - '0');
        }
    };
    readRun();
    const bool point = p != shortEnd && *p == '.';
    const char* const fractionStart = p + (point ? 1 : 0);
    p = fractionStart;
    readRun();
    bool anyDigit = p - mantissa > (point ? 1 : 0);
    std::int64_t q = -(p - fractionStart);
    if (p - mantissa - (point ? 1 : 0) > keptSignificantDigits ||
        (p == shortEnd && p != last && (isDigit(*p) || (*p == '.' && !point)))) {
        p = readLongMantissa(mantissa, last, w, q, droppedNonzero);
        anyDigit = true;
    }
    const char* stop = p;  // the first byte that did not fit
    if (anyDigit && p != last && ((*p | 0x20) == 'e' || (*p | 0x20) == 'd')) {
        const char* e = p + 1;
        const bool negativeExponent = e != last && *e == '-';
        e += e != last && (*e == '-' || *e == '+') ? 1 : 0;
        stop = e;
        std::int64_t exponent = 0;
        for (; e != last && isDigit(*e); ++e) {
            if (exponent < exponentLimit) {
                exponent = exponent * 10 + (*e - '0');
            }
        }
        if (e != stop) {
            q += negativeExponent ? -exponent : exponent;  // no digit leaves it: the mantissa alone
            stop = e;
        }
    }
    if (stop != last && static_cast<unsigned char>(*stop) >= 0x80) {
        return Reading::needsFolding;
    }
    if (!anyDigit) {
        value = 0.0;  // no mantissa: +0 whatever the sign
        return Reading::value;
    }
    if (!droppedNonzero && w <= largestExactInteger && q >= -largestExactPowerOfTen && q <= largestExactPowerOfTen &&
        (q == 0 || roundsToNearest())) {
        // Clinger's case: w and 10^|q| are doubles, and one IEEE operation rounds w × 10^q once, to nearest; an
        // integer (q = 0) is exact in every rounding mode.
        // Converted as a signed integer, one exact instruction: an unsigned conversion may be built from additions
        // that give 0 as -0 when rounding downward.
        const auto significand = static_cast<double>(static_cast<std::int64_t>(w));
        const double magnitude = q >= 0 ? significand * exactPowersOfTen[static_cast<std::size_t>(q)]
                                        : significand / exactPowersOfTen[static_cast<std::size_t>(-q)];
        value = signed_(negative, magnitude);
        return Reading::value;
    }
    using Binary = fast_float::binary_format<double>;
    const fast_float::adjusted_mantissa nearest = fast_float::compute_float<Binary>(q, w);
    if (nearest.power2 < 0 || (droppedNonzero && nearest != fast_float::compute_float<Binary>(q, w + 1))) {
        return Reading::needsAllDigits;
    }
    fast_float::to_float(negative, nearest, value);
    return Reading::value;
}

// The ASCII bytes that can belong to a number: white space, signs, digits, the point and the exponent letters.
constexpr std::array<bool, 0x80> numberBytes = [] {
    std::array<bool, 0x80> bytes{};
    for (int c = 0; c < 0x80; ++c) {
        bytes[static_cast<std::size_t>(c)] = isDigit(c) || isWhiteSpace(c) || c == '+' || c == '-' || c == '.' ||
                                             c == 'e' || c == 'E' || c == 'd' || c == 'D';
    }
    return bytes;
}();

bool canBeInNumber(int c) { return c >= 0 && c < 0x80 && numberBytes[static_cast<std::size_t>(c)]; }

// Step 1 into a buffer, as far as the folded text can still belong to a number. Returns the folded length, or
// more than the buffer holds where the number is longer.
constexpr std::size_t foldedCapacity = 512;
using Folded = std::array<char, foldedCapacity>;

std::size_t fold(std::string_view gbkText, Folded& folded) {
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
            return length + 1;
        }
        folded[length++] = static_cast<char>(c);
    }
    return length;
}

}  // namespace

double textToNumber(std::string_view gbkText) {
    // The text itself, and its folded form where a lead byte stopped the reading, at once where it starts with one.
    // The plain reader has this one call, so that the compiler puts it here.
    Folded folded;
    const char* first = gbkText.data();
    const char* last = first + gbkText.size();
    bool isFolded = false;
    for (bool foldNow = first != last && static_cast<unsigned char>(*first) >= 0x80;; foldNow = true) {
        if (foldNow) {
            const std::size_t length = fold(gbkText, folded);
            if (length > folded.size()) {
                return readCanonical(gbkText);  // a number longer than the buffer
            }
            first = folded.data();
            last = first + length;
            isFolded = true;
        }
        double value = 0.0;
        const Reading reading = readPlain(first, last, value);
        if (reading == Reading::value) {
            return value;
        }
        if (reading == Reading::needsAllDigits || isFolded) {
            return readCanonical(gbkText);
        }
    }
}

}  // namespace calc
