// The four operations on the calibration record.
#include "calc/calibration.hpp"

#include "calc/conversion.hpp"

namespace calc {

void CalibrationState::seedDefaults(double objectiveValue) {
    dotPitchMm = unpickedDotPitchMm;
    setObjective(objectiveValue);
}

void CalibrationState::setObjective(double value) {
    // The zero test follows the truncation because 0.5 and 4294967296 both become 0 there;
    // negatives pass, -2.7 giving -2.
    objective = truncateToInt32(value);
    if (objective == 0) {
        objective = 1;
    }
}

void CalibrationState::selectResolution(std::int32_t index) {
    for (const ResolutionPreset& preset : resolutionPresets) {
        if (preset.index == index) {
            cameraPixelMm = preset.cameraPixelMm;
        }
    }
    dotPitchMm = pickedDotPitchMm;
}

// Needs seedDefaults or the setters first: a fresh record holds 0 in both divisors, dotPitchMm and
// objective. Later changes reach the results only through another call.
void CalibrationState::computeResults() {
    unitResult = unitResultOf(dotPitchMm);
    calibrationResult = calibrationResultOf(dotPitchMm, objective, cameraPixelMm);
}

}  // namespace calc
