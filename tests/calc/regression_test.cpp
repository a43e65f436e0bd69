// Cases found in review or by the oracles after the first build, one named row each, so that they stay fixed.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "calc/conversion.hpp"
#include "reference/reading.hpp"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// A row states both stages of a reading, the double and the integer cut from it. The name becomes
// part of the GoogleTest name, so it has to be unique and made of letters and digits; guards
// appears as the trace when the row fails.
struct Regression {
    const char* name;        // the test's name
    const char* guards;      // the fault the row guards against
    std::string_view text;   // GBK
    double number;
    std::int32_t truncated;  // what the objective's truncation makes of it
};

// The truncated column follows two rules. Within the 64-bit range multiples of 2^32 drop out:
// 123456789012 leaves 3197704724, which as a signed 32-bit value is -1097262572. Beyond that
// range, as for 1e55, and for infinity the result is 0.
constexpr Regression regressions[] = {
    {"FullWidthDigitAfterAsciiDigit", "a reader of the ASCII prefix ending the number before a full-width digit: 4５ is 45",
     "4\xA3\xB5", 45.0, 45},
    {"FullWidthDigitAfterAsciiPoint", "a reader of the ASCII prefix ending the fraction before a full-width digit: 1.５ is 1.5",
     "1.\xA3\xB5", 1.5, 1},
    {"FullWidthDigitInAsciiExponent", "a reader of the ASCII prefix ending the exponent before a full-width digit: 1e5５ is 1e55",
     "1e5\xA3\xB5", 1e55, 0},
    {"ExponentLetterD", "a reader of the ASCII prefix taking only e as the exponent letter: 2d2 is 200", "2d2", 200.0, 200},
    {"ExponentLetterDBeyondTheRange", "d not taking an exponent beyond the range as e does", "1d400", infinity, 0},
    {"EightDigitNegativeExponent", "an eight-digit exponent with leading zeros read wrongly where the plain reading ends",
     "1e-00000001", 0.1, 0},
    {"NineDigitNegativeExponent", "a nine-digit exponent, past the plain reading, giving something else than eight digits do",
     "1e-000000001", 0.1, 0},
    {"NineDigitExponentBeyondTheRange", "a nine-digit exponent beyond the range not giving infinity", "1e000000400", infinity, 0},
    {"TwelveDigitsWithoutExponent", "a twelve-digit integer without exponent misread, or its truncation not wrapped",
     "123456789012", 123456789012.0, -1097262572},
    {"NineteenDigitExponent", "the exponent's digits overflowing the 64-bit sum before it is clamped",
     "1e9999999999999999999", infinity, 0},
    {"NineteenDigitNegativeExponent", "the same overflow on the negative side",
     "1e-9999999999999999999", 0.0, 0},
    {"ShortDecimalRoundedOnceOnI386", "a C++ library computing w × 10^q on the x87 stack, 64 bits and then 53: one unit high on i386",
     "7091431314788835e5", 7091431314788835e5, 0},
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the row's raw bytes.
void PrintTo(const Regression& regression, std::ostream* out) {
    *out << regression.name;
}

class Regressions : public ::testing::TestWithParam<Regression> {};

TEST_P(Regressions, StayFixed) {
    const Regression& r = GetParam();
    SCOPED_TRACE(r.guards);
    const double got = calc::textToNumber(r.text);
    // The comparison is by bits because == would take -0 for 0. It also lets no neighbouring
    // double pass, which matters for the row that a second rounding would move by one unit.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(r.number));
    EXPECT_EQ(calc::truncateToInt32(got), r.truncated);
    // The row's number is what the reference reading makes of the text, so the table cannot hold a wrong fact.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(reference::readText(r.text)), std::bit_cast<std::uint64_t>(r.number));
}

INSTANTIATE_TEST_SUITE_P(Table, Regressions, ::testing::ValuesIn(regressions),
                         [](const ::testing::TestParamInfo<Regression>& info) { return info.param.name; });

}  // namespace
