// The calibration formulas evaluated with MPFR at a 64-bit significand, one rounding per step as defined.
#pragma once

#include <mpfr.h>

#include <cstdint>

namespace reference {

class ExtendedFormulas {
public:
    ExtendedFormulas();
    ~ExtendedFormulas();
    ExtendedFormulas(const ExtendedFormulas&) = delete;
    ExtendedFormulas& operator=(const ExtendedFormulas&) = delete;

    // Every rounded step, for comparing with a worked trace.
    struct Trace {
        double unitStep2;
        float unit;
        double step3;
        double step6;
        float calibration;
    };

    // Requires objective != 0. Not thread-safe: one instance per thread (MPFR itself must be thread-safe).
    Trace evaluate(float dotPitchMm, std::int32_t objective, float cameraPixelMm);

private:
    mpfr_t a_, b_, c_, d_, operand_;
};

}  // namespace reference
