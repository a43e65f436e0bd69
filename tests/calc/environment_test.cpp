// Shows the floating-point environment the other calculator tests run in, and the reset's effect.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "calc/calibration.hpp"
#include "fp_environment.hpp"

namespace {

#if defined(__x86_64__) || defined(__i386__)
std::uint16_t x87ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void loadX87ControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}
#endif

// Unmasks traps, where the CPU has them (false where not, as on arm64), and tells whether any is unmasked, as
// feenableexcept and fegetexcept do in glibc; elsewhere (Windows) through the x87 control word and MXCSR.
#if defined(__GLIBC__)
bool enableTraps(int excepts) {
    return feenableexcept(excepts) != -1;
}
int enabledTraps() {
    return fegetexcept();
}
#elif defined(__x86_64__) || defined(__i386__)
std::uint32_t mxcsr() {
    std::uint32_t word = 0;
    asm volatile("stmxcsr %0" : "=m"(word));
    return word;
}

// The x87 control word and MXCSR share the exception bits' order: invalid 0, zero divide 2 (masks from bit 7 in
// MXCSR).
int trapBits(int excepts) {
    return ((excepts & FE_INVALID) ? 0x01 : 0) | ((excepts & FE_DIVBYZERO) ? 0x04 : 0);
}

bool enableTraps(int excepts) {
    loadX87ControlWord(static_cast<std::uint16_t>(x87ControlWord() & ~trapBits(excepts)));
    const std::uint32_t word = mxcsr() & ~(static_cast<std::uint32_t>(trapBits(excepts)) << 7);
    asm volatile("ldmxcsr %0" : : "m"(word));
    return true;
}

int enabledTraps() {  // the unmasked exception bits of both units, not FE_ flags: zero when all are masked
    return (~x87ControlWord() & 0x3F) | (~(mxcsr() >> 7) & 0x3F);
}
#endif

TEST(FloatingPointEnvironment, IsVisibleAndMatchesTheBuild) {
    const int longDoubleDigits = std::numeric_limits<long double>::digits;
    std::printf("FLT_EVAL_METHOD = %d\n", static_cast<int>(FLT_EVAL_METHOD));
    std::printf("std::numeric_limits<long double>::digits = %d\n", longDoubleDigits);
    std::printf("calc::usesX87Arithmetic() = %s\n", calc::usesX87Arithmetic() ? "true" : "false");
    std::printf("rounding mode = %s\n", testenv::roundingModeName(std::fegetround()));
    RecordProperty("FLT_EVAL_METHOD", static_cast<int>(FLT_EVAL_METHOD));
    RecordProperty("long_double_digits", longDoubleDigits);
    RecordProperty("uses_x87", calc::usesX87Arithmetic() ? "true" : "false");
    RecordProperty("rounding_mode", testenv::roundingModeName(std::fegetround()));

#if ORVANTA_EXPECT_SOFT
    EXPECT_FALSE(calc::usesX87Arithmetic()) << "the exact-arithmetic build must not use the x87 unit";
#else
    EXPECT_TRUE(calc::usesX87Arithmetic()) << "the default build on x86 computes in x87 long double";
    EXPECT_EQ(longDoubleDigits, 64);
#endif
}

TEST(FloatingPointEnvironment, ResetGivesNearestRoundingAndMaskedExceptions) {
    std::fesetround(FE_UPWARD);
    if (enableTraps(FE_DIVBYZERO | FE_INVALID)) {
        ASSERT_NE(enabledTraps(), 0) << "the traps must be unmasked before the reset for the test to mean anything";
    }
#if defined(__x86_64__) || defined(__i386__)
    loadX87ControlWord(static_cast<std::uint16_t>((x87ControlWord() & ~0x0300) | 0x0200));  // 53-bit precision
#endif

    calc::resetFloatingPointUnit();

    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(enabledTraps(), 0);
#if defined(__x86_64__) || defined(__i386__)
    const std::uint16_t word = x87ControlWord();
    EXPECT_EQ(word & 0x0300, 0x0300) << "precision control must be 64 bits, control word " << word;
    EXPECT_EQ(word & 0x0C00, 0x0000) << "x87 rounding must be to nearest, control word " << word;
    EXPECT_EQ(word & 0x003F, 0x003F) << "all x87 exceptions must be masked, control word " << word;
#endif
}

}  // namespace
