// realToText: the worked values, and agreement with the big-integer reference over a wide sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calibration.hpp"
#include "calc/conversion.hpp"
#include "fp_environment.hpp"
#include "reference/six_digits.hpp"
#include "reference/sweep.hpp"
#include "row_name.hpp"

namespace {

// The cast carries the bits over without arithmetic, so a table can name subnormals, both zeros
// and chosen NaN patterns exactly, which decimal literals could not do.
float single(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// Rows are keyed by bit pattern because the text depends on the exact binary value: 0x497423F0 is
// 999999 and gives "999999", while 0x497423F8, eight steps on, is 999999.5 and carries over into
// "1e+006".
struct WorkedValue {
    std::uint32_t bits;
    std::string_view text;
};

// Rows with an exact half tell rounding up from rounding to even: 0x48FE38D0 is 520646.5 and must
// give 520647, where ties to even would give 520646. The two smallest subnormal rows show rounding
// to a multiple of 1e-44: pattern 5 is about 0.70 of that unit and gives "1e-044", pattern 3 is
// about 0.42 of it and gives "0".
constexpr WorkedValue workedValues[] = {
    {0x00000000, "0"},
    {0x80000000, "0"},
    {0x3F800000, "1"},
    {0x3F000000, "0.5"},
    {0x3DCCCCCD, "0.1"},
    {0x3EAAAAAB, "0.333333"},
    {0x4081F301, "4.06091"},
    {0x420CB5ED, "35.1777"},
    {0xC20CB5ED, "-35.1777"},
    {0x4640E6B6, "12345.7"},
    {0x3F820000, "1.01563"},
    {0x48FE38D0, "520647"},
    {0x47F12000, "123456"},
    {0x47C34FFA, "100000"},
    {0x497423F0, "999999"},
    {0x497423F8, "1e+006"},
    {0x49742450, "1.00001e+006"},
    {0xC996B438, "-1.23457e+006"},
    {0x38D1B717, "0.0001"},
    {0x3A800000, "0.000976563"},
    {0x3727C5AC, "1e-005"},
    {0x377BA882, "1.5e-005"},
    {0x338CB5ED, "6.55235e-008"},
    {0x7F7FFFFF, "3.40282e+038"},
    {0x00800000, "1.17549e-038"},
    {0x00000005, "1e-044"},
    {0x00000003, "0"},
    {0x7F800000, "1.#INF"},
    {0xFF800000, "-1.#INF"},
    {0x7FC00000, "1.#QNAN"},
    // Exact halves go up for both signs.
    {0xBF820000, "-1.01563"},
    {0xC9742450, "-1.00001e+006"},
    {0xC8FE38D0, "-520647"},
};

class RealToTextWorked : public ::testing::TestWithParam<std::size_t> {};

// The reference is held to the same table as realToText, so the sweeps below, which judge by the
// reference alone, rest on these fixed texts.
TEST_P(RealToTextWorked, GivesTheText) {
    const WorkedValue& w = workedValues[GetParam()];
    EXPECT_EQ(calc::realToText(single(w.bits)), w.text) << std::hex << w.bits;
    EXPECT_EQ(reference::realToText(single(w.bits)), w.text) << "reference, " << std::hex << w.bits;
}

// Named by the single's bits and its text: "r06_4081F301_4point06091".
INSTANTIATE_TEST_SUITE_P(Table, RealToTextWorked, ::testing::Range<std::size_t>(0, std::size(workedValues)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             const WorkedValue& w = workedValues[info.param];
                             // Eight hex digits, the underscore and the ending null take 10 of the
                             // 12 bytes. The digits go ahead of the text so that rows sharing a
                             // text, such as the three that give "0", can still be told apart by
                             // value.
                             char bits[12];
                             std::snprintf(bits, sizeof bits, "%08X_", w.bits);
                             return testenv::rowName(info.param, bits + std::string(w.text));
                         });

// In a row the four results stand as 1 : 1.25 : 2 : 2.5, and down a column they fall as the
// objective grows: 4 × 35.1777 and 10 × 14.0711 are both about 140.711. A wrong resolution index
// therefore shows up as a shifted column, a wrong objective as a scaled row.
TEST(RealToText, ShowsTheCalibrationResultsAsInTheResultTable) {
    struct Row {
        std::int32_t objective;
        std::string_view byIndex[4];
    };
    constexpr Row rows[] = {
        {4, {"35.1777", "43.9721", "70.3553", "87.9442"}},
        {10, {"14.0711", "17.5888", "28.1421", "35.1777"}},
        {40, {"3.51777", "4.39721", "7.03553", "8.79442"}},
        {100, {"1.40711", "1.75888", "2.81421", "3.51777"}},
    };
    calc::resetFloatingPointUnit();
    for (const Row& row : rows) {
        SCOPED_TRACE("objective " + std::to_string(row.objective));
        for (std::int32_t index = 0; index < 4; ++index) {
            // A new state for each index keeps the result of one selection from reaching the next.
            // The order matters: the defaults are seeded first, the selection is made on top of
            // them, and the results are computed last.
            calc::CalibrationState state;
            state.seedDefaults(row.objective);
            state.selectResolution(index);
            state.computeResults();
            EXPECT_EQ(calc::realToText(state.unitResult), "4.06091");
            EXPECT_EQ(calc::realToText(state.calibrationResult), row.byIndex[index])
                << row.objective << " index " << index;
        }
    }
    // Here selectResolution is left out, and the results must read 1 and 0 for an objective of
    // either sign. The text cannot tell a negative zero from a positive one, since realToText
    // writes both as "0".
    for (const double objective : {4.0, -4.0}) {
        calc::CalibrationState state;
        state.seedDefaults(objective);
        state.computeResults();
        EXPECT_EQ(calc::realToText(state.unitResult), "1") << "objective " << objective;
        EXPECT_EQ(calc::realToText(state.calibrationResult), "0") << "objective " << objective;
    }
}

// The layout facts every text must show, checked apart from the reference.
bool hasValidLayout(const std::string& text) {
    if (text == "0" || text == "1.#INF" || text == "-1.#INF" || text == "1.#QNAN") return true;
    // The longest finite text has 13 characters: sign, digit, point, five digits and a
    // five-character exponent, as in "-1.23457e+006".
    if (text == "-0" || text.empty() || text.size() > 13) return false;
    const std::size_t e = text.find('e');
    // Without an exponent, find gives npos and substr then takes the whole text, so the
    // trailing-zero check on the next line covers both notations. That check needs a point to be
    // present, because the zeros of "100000" are significant.
    const std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos && (mantissa.back() == '0' || mantissa.back() == '.')) return false;
    if (e == std::string::npos) return true;
    // The size is tested first, which keeps the reads at e + 1 and beyond inside the text. It also
    // fixes the exponent at three digits: "1e-005" has its e at index 1 and a size of 6.
    return text.size() == e + 5 && (text[e + 1] == '+' || text[e + 1] == '-') &&
           std::all_of(text.begin() + e + 2, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Compares realToText with the reference on every bit pattern, on all cores; returns the
// first mismatches as messages.
std::vector<std::string> mismatchesWithReference(const std::vector<std::uint32_t>& patterns) {
    // The outer lambda makes a comparer and the inner one judges a single index. Comparers run in
    // parallel, so they write to nothing but their own locals and share the pattern list for
    // reading; the list has to outlive the sweep.
    reference::SweepReport report = reference::sweep(patterns.size(), [&] {
        return [&](std::uint64_t i) -> std::optional<std::string> {
            const float value = single(patterns[i]);
            const std::string got = calc::realToText(value);
            const std::string expected = reference::realToText(value);
            // A text that equals the reference can still fail on its layout. Such a message shows
            // the same text as got and as expected.
            if (got == expected && hasValidLayout(got)) return std::nullopt;
            char line[120];
            std::snprintf(line, sizeof line, "%08X: got \"%s\", expected \"%s\"", patterns[i], got.c_str(),
                          expected.c_str());
            return line;
        };
    });
    // The report counts mismatches beyond those it keeps as messages, so the total goes in as one
    // more line. An empty result means that the patterns agreed.
    if (report.mismatches > report.first.size())
        report.first.push_back(std::to_string(report.mismatches) + " mismatches in all");
    return report.first;
}

std::vector<std::uint32_t> withNegatives(std::vector<std::uint32_t> patterns) {
    // The count is taken before the loop because push_back grows the vector; testing against the
    // live size would never end. The originals keep their places and the sign-flipped copies
    // follow in the same order, 0x3F800000 being joined by 0xBF800000.
    const std::size_t n = patterns.size();
    for (std::size_t i = 0; i < n; ++i) patterns.push_back(patterns[i] ^ 0x80000000u);
    return patterns;
}

std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Every biased exponent with fixed and random fractions.
std::vector<std::uint32_t> everyExponentSample() {
    // The fixed seed gives the same sample on each run. There are 256 × (9 + 120) = 33024 patterns
    // before the negatives are added; biased exponent 0 brings zero and the subnormals, 255 brings
    // infinity and NaNs.
    std::mt19937 random(7);
    std::vector<std::uint32_t> patterns;
    for (std::uint32_t biased = 0; biased < 256; ++biased) {
        for (const std::uint32_t fraction :
             {0x000000u, 0x000001u, 0x000002u, 0x000003u, 0x400000u, 0x555555u, 0x2AAAAAu, 0x7FFFFEu, 0x7FFFFFu})
            patterns.push_back(biased << 23 | fraction);
        for (int i = 0; i < 120; ++i) patterns.push_back(biased << 23 | (random() & 0x7FFFFF));
    }
    return withNegatives(patterns);
}

TEST(RealToText, MatchesReferenceOnEveryExponent) {
    for (const std::string& m : mismatchesWithReference(everyExponentSample())) ADD_FAILURE() << m;
}

TEST(RealToText, MatchesReferenceOnSubnormals) {
    std::vector<std::uint32_t> patterns;
    // Every subnormal below 1e-39, where the multiple-of-1e-44 rule applies, and a stride above.
    for (std::uint32_t b = 1; b <= 0x000B'2000u; ++b) patterns.push_back(b);  // 1e-39 is near 0x000AE3A7
    // The stride is odd, so the low bits run through all their combinations instead of staying
    // fixed.
    for (std::uint32_t b = 0x000B'2000u; b < 0x0080'0000u; b += 97) patterns.push_back(b);
    for (const std::string& m : mismatchesWithReference(withNegatives(patterns))) ADD_FAILURE() << m;
}

// The singles around each power of ten and around each 9.999995 × 10^k, where the leading
// digit, the notation or the carry changes; 1e-39 and 1e-38 among them.
TEST(RealToText, MatchesReferenceAtDecimalBoundaries) {
    std::vector<std::uint32_t> patterns;
    for (int k = -45; k <= 38; ++k) {
        for (const char* form : {"1e%d", "9.999995e%d", "9.99995e%d", "5e%d"}) {
            char text[32];
            std::snprintf(text, sizeof text, form, k);
            const std::uint32_t centre = bitsOf(std::strtof(text, nullptr));
            for (std::uint32_t d = 0; d <= 200; ++d) {
                // Near the smallest singles the centre is a tiny integer, 1 for 1e-45, and an
                // unguarded subtraction would wrap round to a huge pattern. At the other end
                // 9.999995e38 reads as infinity: the steps down from it give the largest finite
                // singles, and the next line adds no pattern at or above infinity.
                if (centre >= d) patterns.push_back(centre - d);
                if (centre + d < 0x7F800000u) patterns.push_back(centre + d);
            }
        }
    }
    for (const std::string& m : mismatchesWithReference(withNegatives(patterns))) ADD_FAILURE() << m;
}

// Every single whose exact decimal has seven significant digits, the seventh a 5: K × 10^j with
// K from 1000005 to 9999995 in steps of 10; a single only for j from -10 to 1.
std::vector<std::uint32_t> exactHalfSingles() {
    std::vector<std::uint32_t> patterns;
    // K ends in 5 and is odd, which sets the limits. From j = 2 on, 25 × K exceeds 2^24; below j =
    // -10, 5^11 exceeds the largest K. At j = -10 just K = 9765625 = 5^10 is left, giving 2^-10 =
    // 0.0009765625.
    for (int j = -10; j <= 1; ++j) {
        std::uint32_t fivePower = 1;
        for (int i = 0; i < -j; ++i) fivePower *= 5;
        for (std::uint32_t k = 1'000'005; k <= 9'999'995; k += 10) {
            float value;
            if (j == 1) {
                // 10 × K is 2 × (5 × K), and 5 × K is odd, so the single is exact just when 5 × K
                // fits in 24 bits.
                if (5 * k >= (1u << 24)) continue;
                value = static_cast<float>(10 * k);
            } else {
                if (k % fivePower != 0) continue;
                value = std::ldexp(static_cast<float>(k / fivePower), j);  // exact: odd part below 2^24
            }
            patterns.push_back(bitsOf(value));
        }
    }
    return patterns;
}

TEST(RealToText, ExactHalvesAtTheSeventhDigitGoUp) {
    const std::vector<std::uint32_t> halves = exactHalfSingles();
    std::printf("%zu exact-half singles of each sign\n", halves.size());
    // The list is checked before it is used: with trailing zeros removed, the exact digits must be
    // seven with a 5 at the end. An error in the generator then stops the test here instead of
    // quietly testing ordinary values.
    for (const std::uint32_t b : halves) {
        const reference::ExactDecimal exact = reference::exactDecimal(single(b));
        std::string digits = exact.digits;
        while (digits.back() == '0') digits.pop_back();
        ASSERT_EQ(digits.size(), 7u) << std::hex << b;
        ASSERT_EQ(digits.back(), '5') << std::hex << b;
    }
    for (const std::string& m : mismatchesWithReference(withNegatives(halves))) ADD_FAILURE() << m;
}

TEST(RealToText, NonFiniteValuesGiveTheirFixedTexts) {
    std::vector<std::uint32_t> patterns = {0x7F800000, 0x7F800001, 0x7FC00000, 0x7FC00001, 0x7FA00000, 0x7FFFFFFF};
    std::mt19937 random(11);
    // Setting the lowest fraction bit keeps the fraction from being zero, so these patterns are
    // NaNs and not infinity.
    for (int i = 0; i < 1000; ++i) patterns.push_back(0x7F800000u | ((random() & 0x7FFFFF) | 1));
    for (const std::uint32_t b : withNegatives(patterns)) {
        // Infinity keeps its sign in the text, while a NaN gives "1.#QNAN" whatever its sign,
        // payload or quiet bit.
        const std::string_view expected = (b & 0x7FFFFF) != 0 ? "1.#QNAN" : (b >> 31 ? "-1.#INF" : "1.#INF");
        EXPECT_EQ(calc::realToText(single(b)), expected) << std::hex << b;
    }
}

TEST(RealToText, MatchesReferenceOnRandomBitPatterns) {
    std::mt19937 random(20240531);
    std::vector<std::uint32_t> patterns(3'000'000);
    for (std::uint32_t& b : patterns) b = static_cast<std::uint32_t>(random());
    for (const std::string& m : mismatchesWithReference(patterns)) ADD_FAILURE() << m;
}

// The reference's exact digits agree with the C library's exact "%.*e" expansion.
TEST(ReferenceDigits, AgreeWithPrintfExpansion) {
    for (const std::uint32_t b : everyExponentSample()) {
        const float value = single(b);
        if (!std::isfinite(value) || value <= 0.0f) continue;
        char printed[200];
        // A single has at most 112 significant digits, so 131 of them print its value exactly and
        // leave just zeros to strip.
        std::snprintf(printed, sizeof printed, "%.130e", static_cast<double>(value));
        // The layout is one digit, the point, 130 digits at indices 2 to 131, the e at 132 and the
        // signed exponent from 133 on.
        std::string printedDigits = std::string(1, printed[0]) + std::string(printed + 2, printed + 132);
        const int printedExponent = std::atoi(printed + 133);
        while (printedDigits.back() == '0') printedDigits.pop_back();
        const reference::ExactDecimal exact = reference::exactDecimal(value);
        std::string digits = exact.digits;
        while (digits.back() == '0') digits.pop_back();
        EXPECT_EQ(digits, printedDigits) << std::hex << b;
        // The size is that of the untrimmed digits, because scale counts from their end: "5" with
        // scale 1 and "50" with scale 2 both put the leading digit at 10^-1.
        EXPECT_EQ(static_cast<int>(exact.digits.size()) - 1 - exact.scale, printedExponent) << std::hex << b;
    }
}

// Singles that are whole units of their sixth significant digit, D × 10^k for k from 1 on: scaled to six digits
// they are integers, which a quotient estimated from below, as in a directed rounding mode, misses by one. All
// where 5^k ≥ 5^4, every 97th below.
std::vector<std::uint32_t> wholeSixthDigitSingles() {
    std::vector<std::uint32_t> patterns;
    std::uint32_t fivePower = 1;
    for (int k = 1; fivePower <= (1u << 24) / 5; ++k) {  // D × 5^k's odd part must stay below 2^24
        fivePower *= 5;
        for (std::uint32_t d = 100'000; d < 1'000'000; d += k >= 4 ? 1 : 97) {
            const int twos = std::countr_zero(d);
            // The product needs 64 bits, as 999999 × 5^10 is far beyond 32. For D = 100000 and k =
            // 1, the odd part 3125 × 5 = 15625 times 2^(5 + 1) gives back 1000000.
            const std::uint64_t odd = std::uint64_t{d >> twos} * fivePower;
            if (odd >= (1u << 24)) continue;
            patterns.push_back(bitsOf(std::ldexp(static_cast<float>(odd), twos + k)));
        }
    }
    return patterns;
}

std::vector<std::uint32_t> independenceSample() {
    std::vector<std::uint32_t> patterns = everyExponentSample();
    for (const std::uint32_t b : wholeSixthDigitSingles()) patterns.push_back(b);
    for (const WorkedValue& w : workedValues) patterns.push_back(w.bits);
    const std::vector<std::uint32_t> halves = exactHalfSingles();
    for (std::size_t i = 0; i < halves.size(); i += 101) patterns.push_back(halves[i]);
    return patterns;
}

class RealToTextIn : public ::testing::TestWithParam<testenv::Environment> {};

TEST_P(RealToTextIn, GivesTheReferenceText) {
    const std::vector<std::uint32_t> patterns = independenceSample();
    std::vector<std::string> expected;
    // The expected texts are made before the environment changes, so that a changed rounding mode
    // or locale can affect realToText but not the values it is judged by.
    for (const std::uint32_t b : patterns) expected.push_back(reference::realToText(single(b)));
    const testenv::ScopedEnvironment environment(GetParam());
    if (!environment.available()) GTEST_SKIP() << "no locale with a decimal comma is installed or could be generated";
    SCOPED_TRACE(environment.describe());
    std::size_t failures = 0;
    for (std::size_t i = 0; i < patterns.size() && failures < 10; ++i) {
        const std::string got = calc::realToText(single(patterns[i]));
        if (got != expected[i]) {
            ++failures;
            ADD_FAILURE() << std::hex << patterns[i] << " gave \"" << got << "\", expected \"" << expected[i] << '"';
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, RealToTextIn, ::testing::ValuesIn(testenv::environments),
                         testenv::environmentName);

}  // namespace
