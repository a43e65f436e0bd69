// Puts the floating-point unit into the mode the formulas are defined in.
#include <cfenv>
#include <cstdint>

#include "calc/calibration.hpp"

namespace calc {

void resetFloatingPointUnit() {
    std::fesetenv(FE_DFL_ENV);
#if defined(__x86_64__) || defined(__i386__)
    // FE_DFL_ENV leaves precision control to the C library; state all three settings outright.
    const std::uint16_t x87Control = 0x037F;  // all exceptions masked, 64-bit precision, to nearest
    const std::uint32_t sseControl = 0x1F80;  // all exceptions masked, to nearest, no flush to zero
    __asm__ volatile("fninit\n\tfldcw %0" : : "m"(x87Control));
    __asm__ volatile("ldmxcsr %0" : : "m"(sseControl));
#endif
}

}  // namespace calc
