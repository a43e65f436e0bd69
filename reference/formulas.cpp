// The calibration formulas in MPFR: each step rounded to 64 bits, or to double or single where defined.
#include "reference/formulas.hpp"

#include <cassert>

namespace reference {

namespace {

constexpr double calibrationScaleMm = 12.375;  // the "12 mm" scale of the second result is 12.375 mm
constexpr unsigned long micrometresPerMm = 1000;

}  // namespace

ExtendedFormulas::ExtendedFormulas() { mpfr_inits2(64, a_, b_, c_, d_, operand_, static_cast<mpfr_ptr>(nullptr)); }

ExtendedFormulas::~ExtendedFormulas() { mpfr_clears(a_, b_, c_, d_, operand_, static_cast<mpfr_ptr>(nullptr)); }

ExtendedFormulas::Trace ExtendedFormulas::evaluate(float dotPitchMm, std::int32_t objective, float cameraPixelMm) {
    assert(objective != 0);
    Trace t{};
    // unitResult: u := 1.0 / dotPitchMm; to double; to single.
    mpfr_set_flt(operand_, dotPitchMm, MPFR_RNDN);
    mpfr_ui_div(a_, 1, operand_, MPFR_RNDN);
    t.unitStep2 = mpfr_get_d(a_, MPFR_RNDN);
    t.unit = static_cast<float>(t.unitStep2);
    // Steps 1-3: a := 12.375 / dotPitchMm; b := a / objective; b to double.
    mpfr_set_d(a_, calibrationScaleMm, MPFR_RNDN);
    mpfr_div(a_, a_, operand_, MPFR_RNDN);
    mpfr_div_si(b_, a_, objective, MPFR_RNDN);
    t.step3 = mpfr_get_d(b_, MPFR_RNDN);
    // Steps 4-6: c := double(b) * cameraPixelMm; d := c * 1000.0; d to double.
    mpfr_set_d(b_, t.step3, MPFR_RNDN);
    mpfr_set_flt(operand_, cameraPixelMm, MPFR_RNDN);
    mpfr_mul(c_, b_, operand_, MPFR_RNDN);
    mpfr_mul_ui(d_, c_, micrometresPerMm, MPFR_RNDN);
    t.step6 = mpfr_get_d(d_, MPFR_RNDN);
    // Step 7: the single from that double.
    t.calibration = static_cast<float>(t.step6);
    return t;
}

}  // namespace reference
