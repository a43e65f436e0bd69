// Four bytes as a single: its text has the output layout and reads back as the single's six-digit decimal.
#include "calc/conversion.hpp"
#include "check.hpp"
#include "reference/reading.hpp"
#include "reference/six_digits.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>

namespace {

// Every form a text may take; trailing zeros after the point and a bare point never appear.
const std::regex outputLayout(
    "0|1\\.#INF|-1\\.#INF|1\\.#QNAN"
    "|-?[1-9][0-9]*(\\.[0-9]*[1-9])?"                 // fixed, first digit at 10^0 or above
    "|-?0\\.0{0,3}[1-9]([0-9]*[1-9])?"                // fixed, first digit from 10^-1 to 10^-4
    "|-?[1-9](\\.[0-9]{0,4}[1-9])?e[+-][0-9]{3}");  // exponent notation

constexpr std::size_t longestText = 13;  // "-1.23457e+006"

int significantDigits(const std::string& text) {
    const std::size_t mantissaEnd = std::min(text.find('e'), text.size());
    const std::size_t first = text.find_first_of("123456789");
    int count = 0;
    for (std::size_t i = first; i < mantissaEnd; ++i) {
        count += text[i] >= '0' && text[i] <= '9' ? 1 : 0;
    }
    return count;
}

std::string expectedSpecial(std::uint32_t bits) {
    if ((bits & 0x7FFFFFFF) > 0x7F800000) {
        return "1.#QNAN";
    }
    return (bits >> 31) != 0 ? "-1.#INF" : "1.#INF";
}

std::string describe(std::uint32_t bits, const std::string& text, const reference::SixDigits& six) {
    char detail[128];
    std::snprintf(detail, sizeof detail, "single %08X gave \"%s\", its six digits are %ue%d", bits, text.c_str(),
                  six.digits, six.exponent - 5);
    return detail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint32_t bits = fuzz::singleBitsOf(data, size);
    const float value = std::bit_cast<float>(bits);
    const std::string text = calc::realToText(value);

    FUZZ_CHECK(!text.empty() && text.size() <= longestText, data, size, "text \"" + text + "\"");
    FUZZ_CHECK(std::regex_match(text, outputLayout), data, size, "text \"" + text + "\"");
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text == expectedSpecial(bits), data, size, "text \"" + text + "\"");
        return 0;
    }

    const reference::SixDigits six = reference::sixDigits(value);
    const std::string detail = describe(bits, text, six);
    if (six.digits == 0) {
        FUZZ_CHECK(text == "0", data, size, detail);
        return 0;
    }
    FUZZ_CHECK(significantDigits(text) <= 6, data, size, detail);
    const bool fixedNotation = six.exponent >= -4 && six.exponent <= 5;
    FUZZ_CHECK(fixedNotation == (text.find('e') == std::string::npos), data, size, detail);
    // Distinct six-digit decimals have distinct nearest doubles, so this pins the digits and the exponent.
    const double magnitude =
        reference::nearestDouble(std::to_string(six.digits) + "e" + std::to_string(six.exponent - 5));
    const double expected = std::signbit(value) ? -magnitude : magnitude;
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(calc::textToNumber(text)) == std::bit_cast<std::uint64_t>(expected),
                 data, size, detail);
    return 0;
}
