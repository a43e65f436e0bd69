// The calibration record, the table of monitor resolutions and the two formulas.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace calc {

struct ResolutionPreset {
    std::int32_t index;
    std::string_view itemText;
    float cameraPixelMm;
};

// Each cameraPixelMm is the single nearest to 4.48 divided by the item's first number.
inline constexpr std::array<ResolutionPreset, 4> resolutionPresets{{
    {0, "1600X1200", std::bit_cast<float>(0x3B378034u)},  // 0.0028
    {1, "1280X960", std::bit_cast<float>(0x3B656042u)},   // 0.0035
    {2, "800X600", std::bit_cast<float>(0x3BB78034u)},    // 0.0056
    {3, "640X480", std::bit_cast<float>(0x3BE56042u)},    // 0.0070
}};

// Dot pitch until a resolution is picked, and from the first pick on.
inline constexpr float unpickedDotPitchMm = std::bit_cast<float>(0x3F800000u);  // 1.0
inline constexpr float pickedDotPitchMm = std::bit_cast<float>(0x3E7C28F6u);    // 0.24625

// The formulas' two constants, exact in every format: the length of the mark on the screen that the second result
// spans (the caption says 12 mm, the formula takes 12.375), and the micrometres in a millimetre.
inline constexpr double calibrationMarkMm = 12.375;
inline constexpr double micrometresPerMm = 1000.0;

struct CalibrationState {
    float dotPitchMm = 0.0f;
    std::int32_t objective = 0;
    float unitResult = 0.0f;
    float calibrationResult = 0.0f;
    float cameraPixelMm = 0.0f;

    // dotPitchMm := 1.0, then setObjective(objectiveValue).
    void seedDefaults(double objectiveValue);
    // objective := truncateToInt32(value), or 1 where that is 0.
    void setObjective(double value);
    // Index 0 to 3 sets cameraPixelMm from its row; any index sets the picked dot pitch.
    void selectResolution(std::int32_t index);
    // unitResult = single(double(1.0 / dotPitchMm));
    // calibrationResult = single(double(double(calibrationMarkMm / dotPitchMm / objective) * cameraPixelMm
    //                                        * micrometresPerMm)),
    // every operation rounded to a 64-bit significand, to nearest even.
    void computeResults();
};

// The two formulas as pure functions of the record's inputs; computeResults stores their results.
float unitResultOf(float dotPitchMm);
float calibrationResultOf(float dotPitchMm, std::int32_t objective, float cameraPixelMm);

// Sets the mode the formulas are defined in: x87 precision control 64 bits, round to nearest,
// all exceptions masked. The program calls it once at start-up.
void resetFloatingPointUnit();

// True where the formulas run on the x87 unit, false where exact integer arithmetic stands in.
bool usesX87Arithmetic();

}  // namespace calc
