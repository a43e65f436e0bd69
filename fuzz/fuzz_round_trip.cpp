// Four bytes as a finite single: text, number, single again lands within the six-digit rounding of the text.
#include "calc/conversion.hpp"
#include "check.hpp"
#include "reference/six_digits.hpp"

#include <gmp.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void setPowerOfTen(mpq_t q, int exponent) {
    mpq_set_ui(q, 1, 1);
    mpz_ui_pow_ui(exponent < 0 ? mpq_denref(q) : mpq_numref(q), 10, static_cast<unsigned long>(std::abs(exponent)));
}

// Exactly: |value − decimal| ≤ ½ rounding step, the decimal digits × 10^(exponent − 5) signed like value.
bool withinHalfStep(float value, const reference::SixDigits& six, bool negative) {
    mpq_t decimal, step, single;
    mpq_inits(decimal, step, single, static_cast<mpq_ptr>(nullptr));
    setPowerOfTen(decimal, six.exponent - 5);
    mpz_mul_ui(mpq_numref(decimal), mpq_numref(decimal), six.digits);
    mpq_canonicalize(decimal);
    if (negative) {
        mpq_neg(decimal, decimal);
    }
    mpq_set_d(single, static_cast<double>(value));  // exact
    mpq_sub(decimal, decimal, single);
    mpq_abs(decimal, decimal);
    setPowerOfTen(step, six.stepExponent());
    mpq_div_2exp(step, step, 1);
    const bool within = mpq_cmp(decimal, step) <= 0;
    mpq_clears(decimal, step, single, static_cast<mpq_ptr>(nullptr));
    return within;
}

std::string describe(std::uint32_t bits, const std::string& text, float back) {
    char detail[128];
    std::snprintf(detail, sizeof detail, "single %08X gave \"%s\", which reads back as the single %08X", bits,
                  text.c_str(), std::bit_cast<std::uint32_t>(back));
    return detail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint32_t bits = fuzz::singleBitsOf(data, size);
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value)) {
        return 0;
    }
    const std::string text = calc::realToText(value);
    const auto back = static_cast<float>(calc::textToNumber(text));
    const std::string detail = describe(bits, text, back);

    // The text's own decimal, by the independent rounding; the single read back lies within its rounding step.
    const reference::SixDigits six = reference::sixDigits(value);
    FUZZ_CHECK(withinHalfStep(back, six, std::signbit(value) && six.digits != 0), data, size, detail);
    // So it rounds to the same six digits again: the text is a fixed point.
    FUZZ_CHECK(calc::realToText(back) == text, data, size, detail);
    return 0;
}
