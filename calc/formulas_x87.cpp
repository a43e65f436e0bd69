// The two formulas on the x87 unit, where long double is the 80-bit extended format.
#include <cfloat>

#include "calc/calibration.hpp"

static_assert(LDBL_MANT_DIG == 64, "this file needs the x87 extended long double");
static_assert(FLT_EVAL_METHOD == 0, "each double step must be rounded once, not first to the x87 format");

namespace calc {

bool usesX87Arithmetic() { return true; }

float unitResultOf(float dotPitchMm) {
    // Step 1: extended quotient; step 2: to double; step 3: to single.
    const long double u = 1.0L / static_cast<long double>(dotPitchMm);
    return static_cast<float>(static_cast<double>(u));
}

float calibrationResultOf(float dotPitchMm, std::int32_t objective, float cameraPixelMm) {
    const long double a = calibrationMarkMm / static_cast<long double>(dotPitchMm);   // step 1
    const long double bExtended = a / static_cast<long double>(objective);            // step 2
    const double b = static_cast<double>(bExtended);                                  // step 3
    const long double c = static_cast<long double>(b) * cameraPixelMm;                // step 4
    const long double d = c * static_cast<long double>(micrometresPerMm);             // step 5
    return static_cast<float>(static_cast<double>(d));                                // steps 6 and 7
}

}  // namespace calc
