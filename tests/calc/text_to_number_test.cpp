// textToNumber and truncateToInt32: the edge tables, the range boundaries, the corpus, and random
// texts against MPFR's correctly rounded reading.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <fast_float/fast_float.h>

#include "calc/conversion.hpp"
#include "fp_environment.hpp"
#include "reference/reading.hpp"
#include "row_name.hpp"

namespace {

// Tests compare doubles through this function: == holds 0 and -0 equal, while their bits differ,
// and the sign of a zero result is part of what textToNumber must get right.
std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

constexpr double infinity = std::numeric_limits<double>::infinity();
// Adding one to this pattern gives the pattern of infinity, so code that steps from a double to
// its upper neighbour has to start below it.
constexpr std::uint64_t dblMaxBits = 0x7FEFFFFFFFFFFFFF;
constexpr std::uint64_t infinityBits = 0x7FF0000000000000;
constexpr std::uint64_t negativeZeroBits = 0x8000000000000000;
constexpr std::uint64_t signBit = 0x8000000000000000;

// Makes arbitrary bytes readable in a failure message. At most 80 bytes are shown, and a longer
// text ends with its full length, which keeps the megabyte cases from flooding the log.
std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 80)) {
        // Where char is signed, a byte such as A3 is negative; without the cast it would fail the
        // range test correctly but print as FFFFFFA3.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    if (text.size() > 80) out += "... (" + std::to_string(text.size()) + " bytes)";
    return '"' + out + '"';
}

// The truncated column is the low 32 bits of the whole part as a signed value, so 4294967300 gives
// 4, while 1e19 lies beyond the 64-bit range and gives 0. In the table a 5 or 4 after a GBK byte
// is spelled \x35 or \x34, because a hex escape takes in the hex digits that follow it.
struct TextCase {
    std::string_view text;
    double number;
    std::int32_t truncated;
};

// GBK: "１" A3 B1, "０" A3 B0, "－" A3 AD, "３" A3 B3, "４" A3 B4, "．" A3 AE, "５" A3 B5, "Ｅ" A3 C5,
// "２" A3 B2, ideographic space A1 A1, "。" A1 A3, "倍" B1 B6.
constexpr TextCase textCases[] = {
    {"", 0.0, 0},
    {"   ", 0.0, 0},
    {"4", 4.0, 4},
    {" 4", 4.0, 4},
    {"4.9", 4.9, 4},
    {"-4.9", -4.9, -4},
    {"-0.5", -0.5, 0},
    {"+4", 4.0, 4},
    {"- 4", 0.0, 0},
    {"+-4", 0.0, 0},
    {"\xA3\xB1\xA3\xB0", 10.0, 10},
    {"\xA3\xAD\xA3\xB3", -3.0, -3},
    {"\xA3\xB4\xA3\xAE\xA3\xB5", 4.5, 4},
    {"\xA1\xA1\xA3\xB4\xA3\xB0", 40.0, 40},
    {"4\xA1\xA3\x35", 4.0, 4},
    {"4\xB1\xB6", 4.0, 4},
    {"\xB1\xB6\x34", 0.0, 0},
    {"1e3", 1000.0, 1000},
    {"1d3", 1000.0, 1000},
    {"\xA3\xB1\xA3\xC5\xA3\xB2", 100.0, 100},
    {"1D-2", 0.01, 0},
    {"1e", 1.0, 1},
    {"1e+", 1.0, 1},
    {".5", 0.5, 0},
    {"5.", 5.0, 5},
    {".", 0.0, 0},
    {"0x10", 0.0, 0},
    {"inf", 0.0, 0},
    {"nan", 0.0, 0},
    {"1,000", 1.0, 1},
    {"1 000", 1.0, 1},
    {"00012", 12.0, 12},
    {"1e400", infinity, 0},
    {"-1e400", -infinity, 0},
    {"1e-400", 0.0, 0},
    {"4294967300", 4294967300.0, 4},
    {"4294967296", 4294967296.0, 0},
    {"2147483648", 2147483648.0, std::numeric_limits<std::int32_t>::min()},
    {"-2147483649", -2147483649.0, std::numeric_limits<std::int32_t>::max()},
    {"3e9", 3e9, -1294967296},
    {"9.2e18", 9.2e18, -1650982912},
    {"1e19", 1e19, 0},
    // A lone first byte at the end is dropped; before an ASCII byte it takes that byte along.
    {"4\xA3", 4.0, 4},
    {"4\xA3\x35", 4.0, 4},
    {"-0", -0.0, 0},
    {"-0.0e5", -0.0, 0},
    {"-1e-400", -0.0, 0},
    {"0e400", 0.0, 0},
    {"-0e99999", -0.0, 0},
    {"1e0003", 1000.0, 1000},
    {"1ex", 1.0, 1},
    {"1e-", 1.0, 1},
    {"1.5e+2x", 150.0, 150},
    {"\t\n\v\f\r4", 4.0, 4},
    {"\xA3\xAB\xA3\xB4", 4.0, 4},                 // "＋４"
    {"4\xA3\xE5\xA3\xAD\x32", 0.04, 0},           // "4ｅ－2"
    {"4\xA3\xC4\x32", 400.0, 400},                // "4Ｄ2"
    {"\xA1\xAB\x34", 0.0, 0},                     // full-width tilde folds to "~"
    {"4\xA3\xA1", 4.0, 4},                        // full-width "!"
    {"1E23", 1e23, 0},                            // an exact tie, goes to even
    {"9007199254740993", 9007199254740992.0, 0},  // 2^53 + 1, a tie, goes to even
    {"1e-5", 1e-5, 0},
    // A decimal comma ends the number, in every locale.
    {"1,5", 1.0, 1},
    {"-4,9", -4.0, -4},
};

class TextToNumberEdge : public ::testing::TestWithParam<std::size_t> {};

// The truncation is fed with what was read, not with the row's number, so the two calls are tested
// as the chain they form. The bit comparison tells the rows for "-0" and "-1e-400" from a plain
// zero.
TEST_P(TextToNumberEdge, Reads) {
    const TextCase& c = textCases[GetParam()];
    const double got = calc::textToNumber(c.text);
    EXPECT_EQ(bits(got), bits(c.number)) << printable(c.text) << " gave " << got;
    EXPECT_EQ(calc::truncateToInt32(got), c.truncated) << printable(c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, TextToNumberEdge, ::testing::Range<std::size_t>(0, std::size(textCases)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // The row name spells signs and points as words and bytes beyond
                             // ASCII in hex, and the index keeps it unique even for the empty
                             // text.
                             return testenv::rowName(info.param, textCases[info.param].text);
                         });

TEST(TruncateToInt32, WrapsAtItsEdges) {
    struct Case {
        double value;
        std::int32_t truncated;
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The fraction is cut before the wrap: -2147483648.9 becomes -2147483648, which fits, while
    // -2147483649 wraps to 2147483647. 2^63 - 1024 still goes through the wrap and leaves -1024;
    // from 2^63 on in either direction, and for NaN, the result is 0.
    constexpr Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.9999999999999999, 0},
        {-0.9999999999999999, 0},
        {2147483647.0, 2147483647},
        {2147483647.9, 2147483647},
        {2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {-2147483648.9, std::numeric_limits<std::int32_t>::min()},
        {-2147483649.0, 2147483647},
        {4294967295.0, -1},
        {4294967296.0, 0},
        {4294967297.0, 1},
        {-4294967296.0, 0},
        {-4294967297.0, -1},
        {9223372036854774784.0, -1024},  // 2^63 - 1024, the largest double below 2^63
        {-9223372036854774784.0, 1024},
        {9223372036854775808.0, 0},   // 2^63
        {-9223372036854775808.0, 0},  // -2^63
        {1.8446744073709552e19, 0},   // 2^64
        {1e300, 0},
        {infinity, 0},
        {-infinity, 0},
        {nan, 0},
        {-nan, 0},
    };
    for (const Case& c : cases) {
        char value[32];
        std::snprintf(value, sizeof value, "%.17g", c.value);
        SCOPED_TRACE(value);
        EXPECT_EQ(calc::truncateToInt32(c.value), c.truncated);
    }
}

// The decimal text of an integer given by GMP, with an optional sign and exponent.
std::string integerText(const mpz_t value, std::string_view prefix, std::string_view suffix) {
    // mpz_sizeinbase counts neither a minus sign nor the ending null, hence the two extra bytes.
    std::vector<char> buffer(mpz_sizeinbase(value, 10) + 2);
    mpz_get_str(buffer.data(), 10, value);
    return std::string(prefix) + buffer.data() + std::string(suffix);
}

// The text is an owned string because the long cases are computed at run time from GMP integers
// that are cleared before the list is returned.
struct BoundaryCase {
    std::string fact;
    std::string text;
    std::uint64_t expected;
};

// Texts at the two rounding boundaries of the double range, built exactly.
std::vector<BoundaryCase> rangeBoundaryCases() {
    mpz_t midpoint, halfTiny, threeHalvesTiny, twoTo1024;
    // The variadic list ends at a null pointer, which is cast so that it is passed with the
    // pointer type GMP reads.
    mpz_inits(midpoint, halfTiny, threeHalvesTiny, twoTo1024, static_cast<mpz_ptr>(nullptr));
    // DBL_MAX is (2^53 - 1) × 2^971, that is (2^54 - 2) × 2^970, and half a unit in its last place
    // is 2^970. Their sum is an integer, so its decimal text is exact.
    mpz_ui_pow_ui(midpoint, 2, 54);  // DBL_MAX + half an ulp = (2^54 - 1) × 2^970
    mpz_sub_ui(midpoint, midpoint, 1);
    mpz_mul_2exp(midpoint, midpoint, 970);
    mpz_ui_pow_ui(halfTiny, 5, 1075);  // 2^-1075 = 5^1075 × 10^-1075
    // The smallest subnormal is 2^-1074, so three times 2^-1075 is one and a half of it, midway
    // between the patterns 1 and 2.
    mpz_mul_ui(threeHalvesTiny, halfTiny, 3);
    mpz_ui_pow_ui(twoTo1024, 2, 1024);
    mpz_t belowMidpoint;
    mpz_init(belowMidpoint);
    mpz_sub_ui(belowMidpoint, midpoint, 1);

    // Ties go to the even pattern: DBL_MAX is odd and yields to infinity, half the smallest
    // subnormal falls to zero, and one and a half goes up to 2. In the row with the suffix
    // "1e-1076" the 1 is one more digit of the significand; the exponent drops by one to match,
    // which leaves a value barely above the tie.
    std::vector<BoundaryCase> cases = {
        {"largest double, written short", "1.7976931348623158e308", dblMaxBits},
        {"just below the midpoint above DBL_MAX", "1.797693134862315807e308", dblMaxBits},
        {"exact midpoint above DBL_MAX ties to even: infinity", integerText(midpoint, "", ""), infinityBits},
        {"negative exact midpoint", integerText(midpoint, "-", ""), infinityBits | signBit},
        {"one below the midpoint", integerText(belowMidpoint, "", ""), dblMaxBits},
        {"a trace above the midpoint", integerText(midpoint, "", ".0000000001"), infinityBits},
        {"2^1024", integerText(twoTo1024, "", ""), infinityBits},
        {"just above half the smallest subnormal", "2.4703282292062328e-324", 0x0000000000000001},
        {"negative, just above half the smallest subnormal", "-2.4703282292062328e-324", 0x8000000000000001},
        {"just below half the smallest subnormal", "2.4703282292062327e-324", 0},
        {"exactly half the smallest subnormal ties to even: zero", integerText(halfTiny, "", "e-1075"), 0},
        {"negative exact half of the smallest subnormal", integerText(halfTiny, "-", "e-1075"), negativeZeroBits},
        {"a trace above half the smallest subnormal", integerText(halfTiny, "", "1e-1076"), 0x0000000000000001},
        {"1.5 smallest subnormals ties to even: 2", integerText(threeHalvesTiny, "", "e-1075"), 0x0000000000000002},
        {"smallest subnormal, written short", "4.9406564584124654e-324", 0x0000000000000001},
        {"smallest normal", "2.2250738585072014e-308", 0x0010000000000000},
        {"largest subnormal", "2.2250738585072009e-308", 0x000FFFFFFFFFFFFF},
    };
    // belowMidpoint was initialised on its own but is released here with the others. The cases
    // hold copies of the digits, so they outlast the integers.
    mpz_clears(midpoint, halfTiny, threeHalvesTiny, twoTo1024, belowMidpoint, static_cast<mpz_ptr>(nullptr));
    return cases;
}

TEST(TextToNumber, RoundsAtTheRangeBoundariesAsIeeeDoes) {
    for (const BoundaryCase& c : rangeBoundaryCases()) {
        SCOPED_TRACE(c.fact);
        EXPECT_EQ(bits(calc::textToNumber(c.text)), c.expected) << printable(c.text);
    }
}

// fast_float, compiled into the conversion, which takes its value as it comes: correctly rounded, and a result
// beyond the range given as the infinity or the zero of its sign, whether or not it reports the range.
TEST(FastFloat, GivesTheSignedInfinityOrZeroBeyondTheBoundaries) {
    // No row expects this value, so a call that reports a range error and leaves its output alone
    // fails the comparison instead of passing on a leftover.
    constexpr double untouched = 12345.0;
    for (const BoundaryCase& c : rangeBoundaryCases()) {
        double value = untouched;
        const auto result = fast_float::from_chars(c.text.data(), c.text.data() + c.text.size(), value);
        // The end pointer shows that the whole text was taken, including the digits of the
        // integers with hundreds of them, and not a prefix that happens to round the same way.
        EXPECT_EQ(result.ptr, c.text.data() + c.text.size()) << c.fact;
        EXPECT_EQ(bits(value), c.expected) << c.fact;
    }
    for (const std::string_view zero : {"0e400", "-0e-400", "0.000e99999"}) {
        double value = untouched;
        fast_float::from_chars(zero.data(), zero.data() + zero.size(), value);
        // Masking the sign accepts either zero: the point here is that a zero significand stays
        // zero however large the exponent is.
        EXPECT_EQ(bits(value) & ~signBit, 0u) << zero;
    }
}

// alt holds a second bit pattern that is accepted as well, for rows that have one. The tags are
// searched as plain text to find rows beyond the range.
struct CorpusRow {
    std::string text;
    std::uint64_t f64;
    std::optional<std::uint64_t> alt;
    std::string tags;
};

std::vector<CorpusRow> readCorpus() {
    // A file that cannot be opened yields no rows and no error here; the tests that use the corpus
    // assert that it is not empty, so they cannot pass by checking nothing.
    std::ifstream file(ORVANTA_DECIMAL_CORPUS);
    std::vector<CorpusRow> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        // The loop takes the fields that end at a tab, and the push after it adds the last one,
        // which has none. The order is text, double in hex, alternative in hex or "-", tags.
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        // Lines with fewer than four fields are passed over, which keeps the reads of fields[0] to
        // fields[3] below in range.
        if (fields.size() < 4) continue;
        CorpusRow row{fields[0], std::stoull(fields[1], nullptr, 16), std::nullopt, fields[3]};
        if (fields[2] != "-") row.alt = std::stoull(fields[2], nullptr, 16);
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<CorpusRow>& corpus() {
    // The file is read on the first call and the rows then stay for the rest of the run, so
    // callers may hold the reference and call this inside loops.
    static const std::vector<CorpusRow> rows = readCorpus();
    return rows;
}

bool beyondRange(const CorpusRow& row) {
    // Neither word contains the other, so a later search for "overflow" alone is enough to tell
    // the two directions apart.
    return row.tags.find("overflow") != std::string::npos || row.tags.find("underflow") != std::string::npos;
}

TEST(TextToNumber, GivesEveryCorpusLineItsDouble) {
    ASSERT_FALSE(corpus().empty()) << "corpus missing or empty: " << ORVANTA_DECIMAL_CORPUS;
    std::size_t failures = 0;
    for (const CorpusRow& row : corpus()) {
        const std::uint64_t got = bits(calc::textToNumber(row.text));
        bool ok;
        if (beyondRange(row)) {
            // Beyond the range: the infinity or the zero of the text's sign.
            const bool negative = row.text[0] == '-';
            // An overflow expects infinity and an underflow zero; the sign bit is then added from
            // the first byte of the text. An underflowing text with a minus therefore expects
            // 8000000000000000, not 0.
            const std::uint64_t magnitude = row.tags.find("overflow") != std::string::npos ? infinityBits : 0;
            const std::uint64_t expected = magnitude | (negative ? signBit : 0);
            // The expectation comes from the tag and not from the f64 column, so it is checked
            // against the reference reading first. A wrong tag shows up as its own failure.
            EXPECT_EQ(bits(reference::readText(row.text)), expected) << "tag disagrees with MPFR: " << printable(row.text);
            ok = got == expected;
        } else {
            ok = got == row.f64 || (row.alt && got == *row.alt);
        }
        // The counter moves on each failing row because the increment comes after the check of ok,
        // while messages stop at 20. The comparison after the loop then reports the full number.
        if (!ok && failures++ < 20) {
            ADD_FAILURE() << printable(row.text) << " gave " << std::hex << got << ", corpus " << row.f64 << " ["
                          << row.tags << "]";
        }
    }
    EXPECT_EQ(failures, 0u);
    std::printf("%zu corpus lines\n", corpus().size());
}

// The reference reading agrees with the corpus, which makes it fit to judge random texts.
TEST(ReferenceReading, AgreesWithTheCorpus) {
    ASSERT_FALSE(corpus().empty()) << "corpus missing or empty: " << ORVANTA_DECIMAL_CORPUS;
    for (const CorpusRow& row : corpus()) {
        // Rows beyond the range are left out here because their expected value follows from the
        // tag; the corpus test above checks the reference on them.
        if (beyondRange(row)) continue;
        const std::uint64_t reference = bits(reference::readText(row.text));
        EXPECT_TRUE(reference == row.f64 || (row.alt && reference == *row.alt))
            << printable(row.text) << " read " << std::hex << reference << ", corpus " << row.f64;
    }
}

class TextToNumberIn : public ::testing::TestWithParam<testenv::Environment> {};

TEST_P(TextToNumberIn, GivesTheBitsOfTheDefaultEnvironment) {
    ASSERT_FALSE(corpus().empty());
    std::vector<std::uint64_t> expected;
    // These values are read before the environment is changed. Made afterwards, they would carry
    // the same disturbance as the readings they are compared with, and the test could not see it.
    for (const CorpusRow& row : corpus()) expected.push_back(bits(calc::textToNumber(row.text)));
    const testenv::ScopedEnvironment environment(GetParam());
    if (!environment.available()) GTEST_SKIP() << "no locale with a decimal comma is installed or could be generated";
    SCOPED_TRACE(environment.describe());
    std::size_t failures = 0;
    for (std::size_t i = 0; i < corpus().size() && failures < 10; ++i) {
        const std::uint64_t got = bits(calc::textToNumber(corpus()[i].text));
        if (got != expected[i]) {
            ++failures;
            ADD_FAILURE() << printable(corpus()[i].text) << " gave " << std::hex << got << " instead of " << expected[i];
        }
    }
    // The corpus loop shows that the environment changes nothing; this one compares with fixed
    // numbers, among them "1,5", which must read as 1 even where the comma is the decimal sign.
    for (const TextCase& c : textCases) EXPECT_EQ(bits(calc::textToNumber(c.text)), bits(c.number)) << printable(c.text);
}

INSTANTIATE_TEST_SUITE_P(Environments, TextToNumberIn, ::testing::ValuesIn(testenv::environments),
                         testenv::environmentName);

// A random text built from the syntax, with the number it stands for in plain ASCII parts.
struct GeneratedText {
    // The text may mix ASCII with full-width forms and carry spaces and junk, while the other
    // members hold the same number in plain digits. The expected value is made from those, so it
    // does not depend on how the text is read.
    std::string text;
    bool negative = false;
    std::string intDigits, fracDigits;
    bool exponentNegative = false;
    std::string exponentDigits;
};

class TextGenerator {
public:
    explicit TextGenerator(std::uint64_t seed) : random_(seed) {
        // The 64 bits leave room for the sum of two neighbouring doubles, which needs 54.
        mpfr_inits2(64, low_, high_, static_cast<mpfr_ptr>(nullptr));
    }
    ~TextGenerator() { mpfr_clears(low_, high_, static_cast<mpfr_ptr>(nullptr)); }
    // An mpfr_t holds a pointer to its digits, so a copied generator would release the same memory
    // twice.
    TextGenerator(const TextGenerator&) = delete;
    TextGenerator& operator=(const TextGenerator&) = delete;

    GeneratedText next() {
        GeneratedText g;
        // The share is drawn once per text: half the texts are plain, a quarter have about a fifth
        // of their characters full-width and a quarter are wholly full-width in digits, point and
        // exponent sign. fullWidth() then decides character by character.
        fullWidthShare_ = pick({0.0, 0.0, 0.2, 1.0});
        const int spaces = chance(0.6) ? 0 : below(4);
        for (int i = 0; i < spaces; ++i)
            g.text += pick<std::string_view>({" ", "\t", "\n", "\v", "\f", "\r", "\xA1\xA1"});
        switch (below(6)) {
            case 1:
                g.text += "+";
                break;
            case 2:
                g.text += "-";
                g.negative = true;
                break;
            case 3:
                g.text += "\xA3\xAB";
                break;
            case 4:
                g.text += "\xA3\xAD";
                g.negative = true;
                break;
            default:
                break;
        }
        if (chance(0.15)) {
            nearMidpoint(g);
        } else {
            g.intDigits = digits(length());
            if (chance(0.6)) g.fracDigits = digits(length());
            // Both lengths may come out as zero, and a text without a digit would not be a number,
            // so at least one digit is forced here.
            if (g.intDigits.empty() && g.fracDigits.empty()) g.intDigits = digits(1 + below(3));
            if (chance(0.6)) {
                // The target is the size of the whole number, not the written exponent. Taking off
                // the integer digits keeps long numbers near the chosen range: "00123" with target
                // 5 has three significant digits, gets the exponent 2 and stands for 12300. Two of
                // the five ranges lie close to the limits of double.
                const std::int64_t target = pick<std::int64_t>(
                    {uniform(-30, 30), uniform(-340, 320), uniform(300, 312), uniform(-330, -318), uniform(-30, 30)});
                const std::int64_t exponent = target - static_cast<std::int64_t>(significantIntDigits(g));
                g.exponentNegative = exponent < 0;
                g.exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
            }
        }
        if (!g.exponentDigits.empty()) {
            // These steps change the digits after the number is set up. Zeros in front leave the
            // value alone, while the next two replace the exponent and so change it; that is sound
            // because the expected value is computed from g once it is complete.
            if (chance(0.1)) g.exponentDigits.insert(0, static_cast<std::size_t>(1 + below(60)), '0');
            if (chance(0.02)) g.exponentDigits = digits(10 + below(16));  // around the 64-bit limits
            if (chance(0.02)) g.exponentDigits = digits(500 + below(500));
        }
        // A point may be written with no digits behind it, which gives forms such as "5.". With
        // fraction digits present it is required, or they would run on into the integer part.
        const bool point = !g.fracDigits.empty() || chance(0.3);
        g.text += writeDigits(g.intDigits);
        if (point) g.text += fullWidth() ? "\xA3\xAE" : ".";
        g.text += writeDigits(g.fracDigits);
        const bool exponentExists = !g.exponentDigits.empty();
        const bool letterAlone = !exponentExists && chance(0.05);
        if (exponentExists || letterAlone) {
            g.text += pick<std::string_view>({"e", "E", "d", "D", "\xA3\xE5", "\xA3\xC5", "\xA3\xE4", "\xA3\xC4"});
            if (g.exponentNegative) {
                g.text += fullWidth() ? "\xA3\xAD" : "-";
            } else if (chance(0.4)) {
                g.text += fullWidth() ? "\xA3\xAB" : "+";
            }
            g.text += writeDigits(g.exponentDigits);  // empty: the letter alone reads as no exponent
        }
        // Junk that cannot continue the number; a sign could still complete a lone exponent letter.
        const std::string_view junk =
            pick<std::string_view>({"", "", "", "x", " 7", ",5", "\xB1\xB6", "\xA1\xA3\x35", "#1", "\xA3\x35", "\xA3",
                                    "\xA3\xA1", "\xA1\xA1\x39", "e", "+1"});
        // After a lone letter "+1" would become its exponent: "4e" and "+1" read together as 40,
        // while the parts say 4. The "x" takes its place.
        g.text += letterAlone && junk == "+1" ? std::string_view("x") : junk;
        return g;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }
    // The argument must be at least 1, since the range 0 to n - 1 is empty otherwise; callers with
    // a variable count add one for that reason. The standard leaves the distributions' method
    // open, so the same seed can give other texts with another C++ library.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::int64_t uniform(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
    }
    template <typename T>
    T pick(std::initializer_list<T> items) {
        return items.begin()[below(static_cast<int>(items.size()))];
    }
    bool fullWidth() { return chance(fullWidthShare_); }

    int length() {
        // The lengths run over 0 to 3, 4 to 20, 17 to 40, 41 to 400 and 401 to 3000 digits. The
        // middle groups lie around the 17 digits that identify a double, and the last two reach
        // far past them.
        const double r = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
        if (r < 0.35) return below(4);
        if (r < 0.65) return 4 + below(17);
        if (r < 0.9) return 17 + below(24);
        if (r < 0.98) return 41 + below(360);
        return 401 + below(2600);
    }

    std::string digits(int count) {
        std::string out;
        // Styles 1 to 4 give leading zeros, nines, one digit followed by zeros, and the repeating
        // 142857; the other four values give random digits. A count of zero yields an empty string
        // in any style.
        const int style = below(8);
        const int zeros = style == 1 ? below(count + 1) : 0;
        for (int i = 0; i < count; ++i) {
            char d;
            if (i < zeros) {
                d = '0';
            } else if (style == 2) {
                d = '9';
            } else if (style == 3) {
                d = i == 0 ? static_cast<char>('1' + below(9)) : '0';
            } else if (style == 4) {
                d = "142857"[i % 6];
            } else {
                d = static_cast<char>('0' + below(10));
            }
            out += d;
        }
        return out;
    }

    std::size_t significantIntDigits(const GeneratedText& g) const {
        const std::size_t first = g.intDigits.find_first_not_of('0');
        return first == std::string::npos ? 0 : g.intDigits.size() - first;
    }

    std::string writeDigits(const std::string& ascii) {
        std::string out;
        for (const char c : ascii) {
            if (fullWidth()) {
                out += '\xA3';
                // In GBK the full-width digits are A3 B0 to A3 B9, so 4 becomes A3 B4. The choice
                // is made anew for each digit, which puts both forms into one number.
                out += static_cast<char>(0xB0 + (c - '0'));
            } else {
                out += c;
            }
        }
        return out;
    }

    // Digits at or near the midpoint between a random double and the next one up.
    void nearMidpoint(GeneratedText& g) {
        // Consecutive patterns are consecutive doubles, subnormals included. Stopping one below
        // the largest pattern keeps b + 1 finite; at b = 0 the midpoint is 2^-1075.
        const std::uint64_t b = std::uniform_int_distribution<std::uint64_t>(0, dblMaxBits - 1)(random_);
        mpfr_set_d(low_, std::bit_cast<double>(b), MPFR_RNDN);
        mpfr_set_d(high_, std::bit_cast<double>(b + 1), MPFR_RNDN);
        mpfr_add(low_, low_, high_, MPFR_RNDN);  // exact at 64 bits: two neighbours
        mpfr_div_2ui(low_, low_, 1, MPFR_RNDN);
        mpfr_exp_t decimalExponent;
        std::vector<char> buffer(820);
        // The digits come back without a point, which is understood to stand before the first of
        // them: "15" with exponent 1 means 1.5.
        mpfr_get_str(buffer.data(), &decimalExponent, 10, 800, low_, MPFR_RNDN);  // exact: at most 767 digits
        std::string exact = buffer.data();
        while (exact.size() > 1 && exact.back() == '0') exact.pop_back();
        switch (below(4)) {
            case 0:
                break;  // the tie itself
            case 1:
                // Cutting the digits short can only lower the value, so the text lies just below
                // the tie, or on it when the digits were no longer than the cut.
                exact.resize(std::min(exact.size(), static_cast<std::size_t>(17 + below(30))));
                break;
            case 2:
                // A 1 behind up to 39 zeros lifts the value above the tie by a trace, and a reader
                // that stops looking at later digits would round it as the tie.
                exact += std::string(static_cast<std::size_t>(below(40)), '0') + "1";
                break;
            default:
                exact += std::string(static_cast<std::size_t>(below(5)), '0');
                break;  // trailing zeros
        }
        const std::size_t split =
            static_cast<std::size_t>(below(std::min<int>(static_cast<int>(exact.size()), 30) + 1));
        g.intDigits = exact.substr(0, split);
        g.fracDigits = exact.substr(split);
        if (chance(0.3)) g.intDigits.insert(0, static_cast<std::size_t>(1 + below(5)), '0');
        // Moving the understood point behind the integer digits costs one power of ten for each:
        // "15" with exponent 1, split after two digits, becomes 15e-1. The zeros put in front
        // above are not counted, since they do not move the point.
        const std::int64_t exponent = static_cast<std::int64_t>(decimalExponent) - static_cast<std::int64_t>(split);
        g.exponentNegative = exponent < 0;
        g.exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
    }

    std::mt19937_64 random_;
    double fullWidthShare_ = 0.0;
    mpfr_t low_, high_;
};

TEST(TextToNumber, MatchesMpfrOnRandomTextsFromTheSyntax) {
    TextGenerator generator(20240531);
    std::size_t failures = 0;
    for (int i = 0; i < 300'000; ++i) {
        const GeneratedText g = generator.next();
        const double expected = reference::nearestDouble(
            reference::plainDecimal(g.negative, g.intDigits, g.fracDigits, g.exponentNegative, g.exponentDigits));
        const double got = calc::textToNumber(g.text);
        if (bits(got) != bits(expected) && failures++ < 20) {
            const std::string number = std::string(g.negative ? "-" : "") + g.intDigits + "." + g.fracDigits + "e" +
                                       (g.exponentNegative ? "-" : "") + g.exponentDigits;
            ADD_FAILURE() << printable(g.text) << ", that is " << printable(number) << ", gave " << std::hex
                          << bits(got) << ", expected " << bits(expected);
        }
    }
    EXPECT_EQ(failures, 0u);
}

// Any bytes are read safely and the same way as the reference reading.
TEST(TextToNumber, ReadsRandomBytesLikeTheReference) {
    std::mt19937 random(5);
    // The mix favours digits, number syntax and the lead bytes A3 and A1, so that many texts
    // contain pieces of numbers and broken pairs. The last branch gives 1 to 255, so no null byte
    // occurs.
    auto byte = [&]() -> char {
        const unsigned r = random() % 100;
        if (r < 30) return static_cast<char>('0' + random() % 10);
        if (r < 45) return "+-.eEdD \t,x"[random() % 11];
        if (r < 60) return '\xA3';
        if (r < 70) return static_cast<char>(0xA1 + random() % 0x5E);
        if (r < 75) return '\xA1';
        return static_cast<char>(1 + random() % 255);
    };
    std::size_t failures = 0;
    for (int i = 0; i < 100'000; ++i) {
        // One text in a hundred may reach 1999 bytes; the others have 0 to 23, so empty texts are
        // covered too.
        std::string text(random() % (i % 100 == 0 ? 2000 : 24), ' ');
        for (char& c : text) c = byte();
        const double got = calc::textToNumber(text);
        const double expected = reference::readText(text);
        if (bits(got) != bits(expected) && failures++ < 20)
            ADD_FAILURE() << printable(text) << " gave " << std::hex << bits(got) << ", expected " << bits(expected);
    }
    EXPECT_EQ(failures, 0u);
}

TEST(TextToNumber, ReadsVeryLongTextsRight) {
    const std::string thousandZeros(1000, '0');
    const std::string thousandNines(1000, '9');
    std::mt19937 random(3);
    std::string megabyteDigits(1'000'000, '0');
    for (char& c : megabyteDigits) c = static_cast<char>('0' + random() % 10);
    // A fixed nonzero first digit gives the number exactly a million significant digits. The case
    // scaled by e-1000010 then lands near 7e-11, well inside the range, and its value depends on
    // reading the digits and the exponent together.
    megabyteDigits[0] = '7';

    // The exponents around 2^31, 2^32, 2^63 and 2^64 would look ordinary if they wrapped:
    // 4294967297 cut to 32 bits is 1, and "1e4294967297" would read as 10 instead of infinity.
    // Cases with a long run of zeros need the exact sum: 100000 zeros and a 1 are 10^-100001, and
    // e100002 makes that 10.
    const struct {
        std::string fact;
        std::string text;
        double expected;
    } cases[] = {
        {"a megabyte of threes after the point", "0." + std::string(1'000'000, '3'), 1.0 / 3.0},
        {"a one and a megabyte of zeros, scaled back", "1" + std::string(1'000'000, '0') + "e-1000000", 1.0},
        {"a megabyte of digits", megabyteDigits, infinity},
        {"a megabyte of digits, scaled down", megabyteDigits + "e-1000010",
         reference::nearestDouble(reference::plainDecimal(false, megabyteDigits, "", true, "1000010"))},
        {"a megabyte of digits after the point", "0." + megabyteDigits + "e-300",
         reference::nearestDouble(reference::plainDecimal(false, "0", megabyteDigits, true, "300"))},
        {"a thousand-digit exponent with leading zeros", "1e" + thousandZeros + "3", 1000.0},
        {"a thousand nines as exponent", "1e" + thousandNines, infinity},
        {"a thousand nines as negative exponent", "1e-" + thousandNines, 0.0},
        {"negative, a thousand nines as exponent", "-1e" + thousandNines, -infinity},
        {"negative, a thousand nines as negative exponent", "-1e-" + thousandNines, -0.0},
        {"zero with a thousand nines as exponent", "0e" + thousandNines, 0.0},
        {"exponent 2^63 - 1", "1e9223372036854775807", infinity},
        {"exponent 2^63 - 1, signed", "1e+9223372036854775807", infinity},
        {"exponent 2^63", "1e9223372036854775808", infinity},
        {"exponent -2^63", "1e-9223372036854775808", 0.0},
        {"exponent -(2^63 + 1)", "-1e-9223372036854775809", -0.0},
        {"exponent 2^64", "1e18446744073709551616", infinity},
        {"exponent -2^64", "1e-18446744073709551616", 0.0},
        {"exponent 2^31", "1e2147483648", infinity},
        {"exponent -2^31 - 1", "1e-2147483649", 0.0},
        {"exponent 2^32 + 1", "1e4294967297", infinity},
        {"many zeros after the point offset by a large exponent", "0." + std::string(100'000, '0') + "1e2147483647",
         infinity},
        {"a hundred thousand zeros after the point", "0." + std::string(100'000, '0') + "1e100002", 10.0},
        {"a thousand zeros then a thousand-digit exponent", "0." + thousandZeros + "1e" + thousandZeros + "1001", 1.0},
        {"a four and a megabyte of junk", "4" + std::string(1'000'000, 'x'), 4.0},
        {"a megabyte of spaces, then a number", std::string(1'000'000, ' ') + "2.5", 2.5},
        {"half a megabyte of lead bytes", std::string(500'000, '\xA3'), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fact);
        EXPECT_EQ(bits(calc::textToNumber(c.text)), bits(c.expected));
    }

    std::string fullWidthDigits;
    // A 1 and 499999 zeros, two bytes each, make 10^499999, which the mixed full-width and ASCII
    // exponent brings back to exactly 1.
    for (int i = 0; i < 500'000; ++i) fullWidthDigits += i == 0 ? "\xA3\xB1" : "\xA3\xB0";
    EXPECT_EQ(bits(calc::textToNumber(fullWidthDigits + "\xA3\xC5\xA3\xAD" + "499999")), bits(1.0));
}

// Clinger's case, at most 16 significant digits and a power of ten of at most 22: a C++ library may compute it on
// the x87 unit and round twice there (the rows are such texts). Typed plain and in full-width forms, against MPFR.
TEST(TextToNumber, RoundsShortDecimalsOnce) {
    struct Row {
        const char* text;
        std::uint64_t bits;
    };
    constexpr Row rows[] = {
        {"7091431314788835e5", 0x444338AB4070797D},  {"7389474860498631e6", 0x4479095906A81FC1},
        {"6782663774974020e7", 0x44ACB9C75F70EBB9},  {"2000539000311759e8", 0x44C52E78C991AEC9},
        {"1855043112857907e9", 0x44F88D216B1D0A07},  {"-7091431314788835e5", 0xC44338AB4070797D},
        {"709143131478883.5e6", 0x444338AB4070797D}, {"0.7091431314788835e21", 0x444338AB4070797D},
    };
    const auto fullWidth = [](std::string_view ascii) {
        std::string text;
        for (const char c : ascii) {
            text += '\xA3';
            // A full-width form is A3 followed by the ASCII byte plus 0x80, so "5" (35) becomes A3
            // B5 and "." (2E) becomes A3 AE. The same step covers the sign and the exponent
            // letter.
            text += static_cast<char>(static_cast<unsigned char>(c) + 0x80);
        }
        return text;
    };
    for (const Row& row : rows) {
        EXPECT_EQ(bits(reference::readText(row.text)), row.bits) << "reference, " << row.text;
        EXPECT_EQ(bits(calc::textToNumber(row.text)), row.bits) << row.text;
        EXPECT_EQ(bits(calc::textToNumber(fullWidth(row.text))), row.bits) << "full-width " << row.text;
    }

    std::mt19937_64 random(53);
    std::size_t failures = 0;
    for (int i = 0; i < 100'000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 16);
        // The mantissa starts below 2^53 and is then cut to the chosen number of digits, so as an
        // integer it is exact in a double. The powers of ten up to 10^22 are exact too, which
        // leaves one rounding in the final multiplication or division.
        std::string mantissa = std::to_string(1 + random() % ((std::uint64_t{1} << 53) - 1));
        mantissa.resize(std::min<std::size_t>(mantissa.size(), static_cast<std::size_t>(digits)));
        const int q = static_cast<int>(random() % 45) - 22;
        const auto point = random() % (mantissa.size() + 1);  // a point inside moves the exponent along
        // The point moves and the exponent makes up for it, so the value stays mantissa × 10^q:
        // "1234" with q = 3 and the point after one digit becomes "1.234e6". A point position at
        // the end writes none and leaves q as it is.
        const std::string text = mantissa.substr(0, point) + (point < mantissa.size() ? "." : "") +
                                 mantissa.substr(point) + "e" +
                                 std::to_string(q + static_cast<int>(mantissa.size() - point));
        const std::string typed = i % 4 == 3 ? fullWidth(text) : text;
        // The reference reads the plain text even when the conversion is given the full-width one,
        // so one text in four also checks that both forms give the same double.
        const double expected = reference::readText(text);
        const double got = calc::textToNumber(typed);
        if (bits(got) != bits(expected) && failures++ < 20) {
            ADD_FAILURE() << printable(typed) << " gave " << std::hex << bits(got) << ", expected " << bits(expected);
        }
    }
    EXPECT_EQ(failures, 0u);
}

}  // namespace
