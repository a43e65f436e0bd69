// The calibration record's operations: worked values, edge cases, and a sweep against MPFR.
#include "calc/calibration.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/conversion.hpp"
#include "reference/formulas.hpp"
#include "reference/sweep.hpp"
#include "row_name.hpp"

namespace {

// Drives a CalibrationState through its calls in the order seed, set objective, select resolution,
// compute, and compares the stored floats with expected bit patterns. Worked tables cover single
// operations and edge cases. One test checks reference::ExtendedFormulas against a worked trace,
// and the final sweep then uses that evaluator as the reference for over a million objectives in
// six starting states. Floats go through bits() before comparison, because == would accept 0.0 for
// -0.0 and reject a NaN that equals itself bit for bit.
std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
// Chosen by argument type, so an intermediate held as a double is compared in all 64 bits and is
// not narrowed to a single first.
std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

constexpr std::uint32_t oneBits = 0x3F800000;             // 1.0
// The single near 1 / 0.24625, the unit result expected once selectResolution has replaced the
// seeded dot pitch of 1.0.
constexpr std::uint32_t pickedUnitBits = 0x4081F301;      // 4.06091356
constexpr std::uint32_t pickedDotPitchBits = 0x3E7C28F6;  // 0.24625
constexpr std::uint32_t negativeZeroBits = 0x80000000;

// The record as the window has it after its creation event with the default text "4".
calc::CalibrationState seeded(double objectiveValue = 4.0) {
    // Runs before any arithmetic, so a rounding mode or precision left behind by earlier code on
    // this thread cannot shift the expected bits.
    calc::resetFloatingPointUnit();
    calc::CalibrationState state;
    state.seedDefaults(objectiveValue);
    return state;
}

TEST(ResolutionPresets, HoldTheFourRowsInListOrder) {
    struct Row {
        std::string_view itemText;
        std::uint32_t cameraPixelBits;
    };
    constexpr Row rows[] = {
        {"1600X1200", 0x3B378034},  // 0.0028
        {"1280X960", 0x3B656042},   // 0.0035
        {"800X600", 0x3BB78034},    // 0.0056
        {"640X480", 0x3BE56042},    // 0.0070
    };
    // An assertion that ends the test, because the loop below indexes both tables and a shorter
    // preset list would be read past its end.
    ASSERT_EQ(calc::resolutionPresets.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(calc::resolutionPresets[i].index, static_cast<std::int32_t>(i));
        EXPECT_EQ(calc::resolutionPresets[i].itemText, rows[i].itemText);
        EXPECT_EQ(bits(calc::resolutionPresets[i].cameraPixelMm), rows[i].cameraPixelBits) << rows[i].itemText;
    }
}

TEST(CalibrationState, SeedingSetsDotPitchAndObjectiveOnly) {
    calc::CalibrationState state;
    // Arbitrary nonzero patterns go into the three fields that seeding must leave alone; with
    // zeros, a seeding that cleared them would go unnoticed.
    state.cameraPixelMm = std::bit_cast<float>(0x3BE56042u);
    state.unitResult = std::bit_cast<float>(0x12345678u);
    state.calibrationResult = std::bit_cast<float>(0x87654321u);
    state.seedDefaults(4.0);
    EXPECT_EQ(bits(state.dotPitchMm), oneBits);
    EXPECT_EQ(state.objective, 4);
    EXPECT_EQ(bits(state.cameraPixelMm), 0x3BE56042u);
    EXPECT_EQ(bits(state.unitResult), 0x12345678u);
    EXPECT_EQ(bits(state.calibrationResult), 0x87654321u);
}

TEST(CalibrationState, SetObjectiveChangesOnlyTheObjective) {
    calc::CalibrationState state = seeded();
    state.selectResolution(2);
    state.computeResults();
    // Copied after a pick and a computation, so all the fields hold nonzero values. The results
    // must still belong to objective 4 after the change to 17: setting the objective does not
    // recompute them.
    const calc::CalibrationState before = state;
    state.setObjective(17.0);
    EXPECT_EQ(state.objective, 17);
    EXPECT_EQ(bits(state.dotPitchMm), bits(before.dotPitchMm));
    EXPECT_EQ(bits(state.cameraPixelMm), bits(before.cameraPixelMm));
    EXPECT_EQ(bits(state.unitResult), bits(before.unitResult));
    EXPECT_EQ(bits(state.calibrationResult), bits(before.calibrationResult));
}

TEST(CalibrationState, ObjectiveIsTruncatedWrappedAndNeverZero) {
    struct Case {
        double value;
        std::int32_t objective;
    };
    // The fraction is dropped first, then the low 32 bits are read as signed, and a zero becomes
    // 1. So 3e9 gives 3000000000 - 4294967296 = -1294967296, and -0.5 gives 0 and then 1. The
    // value 1e19 is 2^19 × 5^19, no multiple of 2^32, so plain wrapping would leave a nonzero
    // number; the expected 1 shows that values beyond the 64-bit integer range count as zero
    // instead, like infinity and NaN.
    constexpr Case cases[] = {
        {4.0, 4},
        {4.9, 4},
        {-0.5, 1},
        {-3.7, -3},
        {0.0, 1},
        {-0.0, 1},
        {0.999, 1},
        {4294967300.0, 4},
        {4294967296.0, 1},
        {2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {2147483647.0, std::numeric_limits<std::int32_t>::max()},
        {-2147483649.0, std::numeric_limits<std::int32_t>::max()},
        {3e9, -1294967296},
        {9223372036854775808.0, 1},  // 2^63
        {1e19, 1},
        {std::numeric_limits<double>::infinity(), 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const Case& c : cases) {
        char value[32];
        // Seventeen significant digits tell any two doubles apart, so the trace names the exact
        // input; the longest such text, 24 characters, fits the buffer.
        std::snprintf(value, sizeof value, "%.17g", c.value);
        SCOPED_TRACE(value);
        // Seeding and setting are separate ways in for the same conversion, so each value is tried
        // through both, on a fresh record each time.
        calc::CalibrationState seededState = seeded(c.value);
        EXPECT_EQ(seededState.objective, c.objective) << "seedDefaults";
        calc::CalibrationState state = seeded();
        state.setObjective(c.value);
        EXPECT_EQ(state.objective, c.objective) << "setObjective";
    }
}

TEST(CalibrationState, ObjectiveTextWithoutNumberBecomesOne) {
    for (const std::string_view text : {"0", "", "x", "-0", "0.4", "4294967296"}) {
        calc::CalibrationState state = seeded(calc::textToNumber(text));
        EXPECT_EQ(state.objective, 1) << '"' << text << '"';
        state.selectResolution(0);
        state.computeResults();
        // 12.375 / 0.24625 / 1 × 0.0028 × 1000 is about 140.71, the result for objective 1 at
        // index 0. Since the objective is a divisor, the replacement of zero by 1 keeps this
        // finite.
        EXPECT_EQ(bits(state.calibrationResult), 0x430CB5EDu) << '"' << text << '"';  // 140.710648
    }
}

TEST(CalibrationState, SelectResolutionSetsPixelSizeOnlyForListIndices) {
    struct Case {
        std::int32_t index;
        std::uint32_t cameraPixelBits;
    };
    // The record starts with pixel size 0, so an expected 0 means the field was left as it was.
    // The dot pitch changes for every index here, listed or not.
    constexpr Case cases[] = {
        {0, 0x3B378034},
        {1, 0x3B656042},
        {2, 0x3BB78034},
        {3, 0x3BE56042},
        {-1, 0},
        {4, 0},
        {7, 0},
        {std::numeric_limits<std::int32_t>::max(), 0},
        {std::numeric_limits<std::int32_t>::min(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        calc::CalibrationState state = seeded();
        state.selectResolution(c.index);
        EXPECT_EQ(bits(state.dotPitchMm), pickedDotPitchBits) << "index " << c.index;
        EXPECT_EQ(bits(state.cameraPixelMm), c.cameraPixelBits) << "index " << c.index;
        EXPECT_EQ(bits(state.unitResult), 0u) << "index " << c.index;
        EXPECT_EQ(bits(state.calibrationResult), 0u) << "index " << c.index;
    }
}

TEST(CalibrationState, UnlistedIndexAfterAPickKeepsThePixelSize) {
    calc::CalibrationState state = seeded();
    state.selectResolution(3);
    // Starting from a nonzero pixel size separates keeping the value from clearing it, which a
    // fresh record cannot show.
    state.selectResolution(-1);
    EXPECT_EQ(bits(state.cameraPixelMm), 0x3BE56042u);
    EXPECT_EQ(bits(state.dotPitchMm), pickedDotPitchBits);
    state.computeResults();
    // 12.375 / 0.24625 / 4 × 0.007 × 1000 is about 87.94.
    EXPECT_EQ(bits(state.calibrationResult), 0x42AFE369u);  // as index 3 with objective 4
}

// An empty firstPick means selectResolution is never called, which differs from a pick of -1: the
// call still replaces the dot pitch, so the unit result is 4.06 instead of 1.0, while the pixel
// size stays 0 in both cases.
struct ResultCase {
    const char* fact;
    std::int32_t objective;
    std::optional<std::int32_t> firstPick;
    std::uint32_t unitBits;
    std::uint32_t calibrationBits;
};

// With pixel size 0 the calibration result is a zero that takes the sign of the objective, hence
// 0x80000000 for negative ones. Dividing by -2^31 changes just the sign and exponent: 0x430CB5ED
// for objective 1 becomes 0xB38CB5ED. The last two rows have the same nominal value, 35.1777, but
// 0.0028 / 4 and 0.0070 / 10 round differently as singles, so the results must not be treated as
// interchangeable.
constexpr ResultCase resultCases[] = {
    {"no pick, objective 4", 4, std::nullopt, oneBits, 0x00000000},
    {"no pick, objective -4 gives negative zero", -4, std::nullopt, oneBits, negativeZeroBits},
    {"no pick, objective 1", 1, std::nullopt, oneBits, 0x00000000},
    {"no pick, most negative objective", std::numeric_limits<std::int32_t>::min(), std::nullopt, oneBits,
     negativeZeroBits},
    {"objective 1, index 0", 1, 0, pickedUnitBits, 0x430CB5ED},
    {"objective -4, index 0", -4, 0, pickedUnitBits, 0xC20CB5ED},
    {"objective -2147483648, index 0", std::numeric_limits<std::int32_t>::min(), 0, pickedUnitBits, 0xB38CB5ED},
    {"objective 2147483647, index 0", std::numeric_limits<std::int32_t>::max(), 0, pickedUnitBits, 0x338CB5ED},
    {"first pick -1, objective 4", 4, -1, pickedUnitBits, 0x00000000},
    {"first pick -1, objective -4", -4, -1, pickedUnitBits, negativeZeroBits},
    {"first pick 4, objective 4", 4, 4, pickedUnitBits, 0x00000000},
    {"first pick 4, objective -4", -4, 4, pickedUnitBits, negativeZeroBits},
    {"objective 4, index 0 (nominally equal to 10, index 3)", 4, 0, pickedUnitBits, 0x420CB5ED},
    {"objective 10, index 3 (one unit above 4, index 0)", 10, 3, pickedUnitBits, 0x420CB5EE},
};

// The parameter is a position in resultCases, not the row itself, so the name generator can reach
// both the number and the fact.
class ComputeResultsEdge : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ComputeResultsEdge, GivesTheWorkedResult) {
    const ResultCase& c = resultCases[GetParam()];
    SCOPED_TRACE(c.fact);
    calc::CalibrationState state = seeded();
    // Set before the pick; an order that works because setting the objective leaves dot pitch and
    // pixel size alone, and picking leaves the objective alone.
    state.setObjective(c.objective);
    if (c.firstPick) state.selectResolution(*c.firstPick);
    state.computeResults();
    EXPECT_EQ(bits(state.unitResult), c.unitBits);
    EXPECT_EQ(bits(state.calibrationResult), c.calibrationBits);
}

// Range excludes its upper bound, so the last parameter is the last row. Test names must be unique
// and cannot hold the spaces and commas found in the facts, so they are built by rowName.
INSTANTIATE_TEST_SUITE_P(Table, ComputeResultsEdge, ::testing::Range<std::size_t>(0, std::size(resultCases)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testenv::rowName(info.param, resultCases[info.param].fact);
                         });

TEST(ComputeResults, GivesTheWorkedTableAfterAPick) {
    struct Row {
        std::int32_t objective;
        std::uint32_t byIndex[4];
    };
    // Columns follow the list index. The pixel size at index 2 is exactly twice that at index 0,
    // and index 3 twice index 1, so those results differ by one in the exponent alone: 0x420CB5ED
    // and 0x428CB5ED.
    constexpr Row rows[] = {
        {4, {0x420CB5ED, 0x422FE369, 0x428CB5ED, 0x42AFE369}},
        {10, {0x41612315, 0x418CB5EE, 0x41E12315, 0x420CB5EE}},
        {40, {0x40612315, 0x408CB5EE, 0x40E12315, 0x410CB5EE}},
        {100, {0x3FB41C11, 0x3FE12316, 0x40341C11, 0x40612316}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("objective " + std::to_string(row.objective));
        for (std::int32_t index = 0; index < 4; ++index) {
            calc::CalibrationState state = seeded();
            state.setObjective(row.objective);
            state.selectResolution(index);
            state.computeResults();
            EXPECT_EQ(bits(state.unitResult), pickedUnitBits) << row.objective << " index " << index;
            EXPECT_EQ(bits(state.calibrationResult), row.byIndex[index]) << row.objective << " index " << index;
        }
    }
}

TEST(ComputeResults, ObjectivesEqualModulo2To32GiveEqualResults) {
    // 4294967300 is 2^32 + 4, so both records must hold objective 4 before anything is computed.
    calc::CalibrationState wrapped = seeded(4294967300.0);
    calc::CalibrationState plain = seeded(4.0);
    wrapped.selectResolution(1);
    plain.selectResolution(1);
    wrapped.computeResults();
    plain.computeResults();
    EXPECT_EQ(bits(wrapped.calibrationResult), bits(plain.calibrationResult));
    EXPECT_EQ(bits(wrapped.calibrationResult), 0x422FE369u);
}

TEST(ComputeResults, TwiceWithoutChangeGivesIdenticalBits) {
    calc::CalibrationState state = seeded(7.0);
    state.selectResolution(1);
    state.computeResults();
    const calc::CalibrationState first = state;
    // A second computation must start from the inputs and not from the stored results, and must
    // leave the inputs unchanged.
    state.computeResults();
    EXPECT_EQ(bits(state.unitResult), bits(first.unitResult));
    EXPECT_EQ(bits(state.calibrationResult), bits(first.calibrationResult));
    EXPECT_EQ(state.objective, first.objective);
    EXPECT_EQ(bits(state.dotPitchMm), bits(first.dotPitchMm));
    EXPECT_EQ(bits(state.cameraPixelMm), bits(first.cameraPixelMm));
}

TEST(ExtendedFormulas, ReproduceTheWorkedTrace) {
    reference::ExtendedFormulas formulas;
    const auto t =
        formulas.evaluate(std::bit_cast<float>(pickedDotPitchBits), 10, calc::resolutionPresets[0].cameraPixelMm);
    // step3 is about 5.02538, which is 12.375 / 0.24625 / 10. step6 is about 14.07106, after the
    // factors 0.0028 and 1000, and calibration is that value as a single. unitStep2 is the unit
    // result before it is narrowed.
    EXPECT_EQ(bits(t.step3), 0x401419FD61C316BBu);
    EXPECT_EQ(bits(t.step6), 0x402C2462AB3B5B9Eu);
    EXPECT_EQ(bits(t.calibration), 0x41612315u);
    EXPECT_EQ(bits(t.unitStep2), 0x40103E6025A03BBEu);
    EXPECT_EQ(bits(t.unit), pickedUnitBits);
}

// The only objectives in the 32-bit range where rounding every step to double would store another
// single (one unit nearer zero): the extended steps decide these.
TEST(ComputeResults, ExtendedStepsDecideTheRareObjectives) {
    struct Case {
        std::int32_t objective;
        std::int32_t index;
        std::uint32_t calibrationBits;
    };
    // The cases come in families: doubling the objective or the pixel size moves only the
    // exponent, so a rounding that is decided at 518830247 is decided the same way at 1037660494
    // and 2075320988, and at index 2 as at index 0. Twice 1114557055 no longer fits in 32 bits, so
    // that family has one magnitude.
    constexpr Case cases[] = {
        {518830247, 0, 0x34919A7A},   {518830247, 2, 0x35119A7A},   {-518830247, 0, 0xB4919A7A},
        {-518830247, 2, 0xB5119A7A},  {1037660494, 0, 0x34119A7A},  {1037660494, 2, 0x34919A7A},
        {-1037660494, 0, 0xB4119A7A}, {-1037660494, 2, 0xB4919A7A}, {1114557055, 1, 0x34297281},
        {1114557055, 3, 0x34A97281},  {-1114557055, 1, 0xB4297281}, {-1114557055, 3, 0xB4A97281},
        {2075320988, 0, 0x33919A7A},  {2075320988, 2, 0x34119A7A},  {-2075320988, 0, 0xB3919A7A},
        {-2075320988, 2, 0xB4119A7A},
    };
    reference::ExtendedFormulas formulas;
    for (const Case& c : cases) {
        SCOPED_TRACE("objective " + std::to_string(c.objective) + ", index " + std::to_string(c.index));
        calc::CalibrationState state = seeded(c.objective);
        state.selectResolution(c.index);
        state.computeResults();
        EXPECT_EQ(bits(state.calibrationResult), c.calibrationBits) << c.objective << " index " << c.index;
        // The reference gets the inputs from the record itself, so it checks the arithmetic and
        // not the choice of dot pitch or pixel size.
        const auto reference = formulas.evaluate(state.dotPitchMm, c.objective, state.cameraPixelMm);
        EXPECT_EQ(bits(reference.calibration), c.calibrationBits)
            << "reference, " << c.objective << " index " << c.index;
        const double allDouble = 12.375 / double{state.dotPitchMm} / c.objective * double{state.cameraPixelMm} * 1000.0;
        // One less in the bit pattern is the neighbouring single nearer zero for either sign,
        // since the sign bit stands apart from the magnitude. This keeps the table meaningful: a
        // case that plain double steps also got right would fail here.
        EXPECT_EQ(bits(static_cast<float>(allDouble)), c.calibrationBits - 1) << c.objective << " index " << c.index;
    }
}

// Objectives over the whole 32-bit range: both ends, small values, powers of two and their
// neighbours, then random values, half uniform in the range and half uniform in magnitude.
std::vector<std::int32_t> sweepObjectives() {
    // Held in 64 bits so that neighbours such as 2^31 + 1 can be formed without overflow; the
    // filter at the end drops them.
    std::vector<std::int64_t> wide = {std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max(),
                                      -1,
                                      1,
                                      12'000'000,
                                      -12'000'000,
                                      12'000'001,
                                      -12'000'001,
                                      518830247,
                                      1037660494,
                                      1114557055,
                                      2075320988,
                                      -518830247,
                                      -1037660494,
                                      -1114557055,
                                      -2075320988};
    for (std::int64_t v = -2000; v <= 2000; ++v) wide.push_back(v);
    for (int k = 0; k <= 31; ++k) {
        for (std::int64_t delta = -1; delta <= 1; ++delta) {
            wide.push_back((std::int64_t{1} << k) + delta);
            wide.push_back(-(std::int64_t{1} << k) + delta);
        }
    }
    // The fixed seed repeats the same objectives on every run with the same standard library, so a
    // reported mismatch can be found again.
    std::mt19937_64 random(20240531);
    std::uniform_int_distribution<std::int32_t> uniform(std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max());
    // Uniform draws alone would rarely be small, as half of them exceed 2^30 in magnitude. An even
    // draw of the exponent gives every power of two the same share: 10.5 becomes 1448.
    std::uniform_real_distribution<double> logMagnitude(0.0, 31.0);
    // Stops 50,000 above the million that the sweep asserts, which leaves room for the values
    // filtered out below.
    while (wide.size() < 1'050'000) {
        wide.push_back(uniform(random));
        const auto magnitude = static_cast<std::int64_t>(std::exp2(logMagnitude(random)));
        wide.push_back(random() & 1 ? magnitude : -magnitude);
    }
    std::vector<std::int32_t> objectives;
    for (const std::int64_t v : wide) {
        // Zero is left out because the record would store 1 for it, while the sweep expects the
        // objective back unchanged.
        if (v != 0 && v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            objectives.push_back(static_cast<std::int32_t>(v));
    }
    return objectives;
}

struct SweepState {
    const char* name;
    std::optional<std::int32_t> firstPick;
};

constexpr SweepState sweepStates[] = {
    {"before any pick", std::nullopt},
    {"index 0", 0},
    {"index 1", 1},
    {"index 2", 2},
    {"index 3", 3},
    {"first pick -1", -1},
};

TEST(ComputeResults, MatchesExtendedEvaluationOverTheInt32Range) {
    const std::vector<std::int32_t> objectives = sweepObjectives();
    ASSERT_GE(objectives.size(), 1'000'000u);
    // Guards the filter's bounds: a strict comparison there would silently lose the ends of the
    // range.
    ASSERT_TRUE(std::find(objectives.begin(), objectives.end(), std::numeric_limits<std::int32_t>::min()) !=
                objectives.end());
    ASSERT_TRUE(std::find(objectives.begin(), objectives.end(), std::numeric_limits<std::int32_t>::max()) !=
                objectives.end());

    // MPFR keeps its state per thread only when built so; otherwise the sweep runs on one.
    const unsigned threads = mpfr_buildopt_tls_p() ? 0u : 1u;
    double seconds = 0.0;
    unsigned usedThreads = 0;
    for (const SweepState& sweep : sweepStates) {
        SCOPED_TRACE(sweep.name);
        const reference::SweepReport report = reference::sweep(
            objectives.size(),
            [&] {
                // Called on each worker thread, before that thread builds its record.
                calc::resetFloatingPointUnit();  // the x87 mode is per thread
                calc::CalibrationState state = seeded();
                if (sweep.firstPick) state.selectResolution(*sweep.firstPick);
                // Each worker owns a copy of the record and its own evaluator, both reused from
                // index to index; the threads share just the objectives, which they only read.
                return [&objectives, state, formulas = std::make_shared<reference::ExtendedFormulas>()](
                           std::uint64_t i) mutable -> std::optional<std::string> {
                    const std::int32_t objective = objectives[i];
                    // Replaces the objective of the previous index, and computeResults then
                    // overwrites both results, so no value carries over and the indices may run in
                    // any order.
                    state.setObjective(objective);
                    state.computeResults();
                    const auto expected = formulas->evaluate(state.dotPitchMm, objective, state.cameraPixelMm);
                    // The first condition catches an objective altered on storing, the others
                    // compare bits so that -0.0 before a pick is told from 0.0.
                    if (state.objective == objective && bits(state.unitResult) == bits(expected.unit) &&
                        bits(state.calibrationResult) == bits(expected.calibration))
                        return std::nullopt;
                    char line[160];
                    std::snprintf(line, sizeof line, "objective %d: got %08X %08X, expected %08X %08X", objective,
                                  bits(state.unitResult), bits(state.calibrationResult), bits(expected.unit),
                                  bits(expected.calibration));
                    return line;
                };
            },
            threads);
        EXPECT_EQ(report.mismatches, 0u);
        // The report holds at most ten messages, lowest index first, so the count above may be
        // larger than the list.
        for (const std::string& r : report.first) ADD_FAILURE() << r;
        seconds += report.seconds;
        usedThreads = report.threads;
    }
    std::printf("%zu objectives x %zu states on %u threads in %.2f s\n", objectives.size(), std::size(sweepStates),
                usedThreads, seconds);
}

}  // namespace
