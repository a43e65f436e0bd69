// The rules of the window's events.
#include "window/window_events.hpp"

#include "calc/conversion.hpp"

#include <string>

namespace window {

void WindowEvents::created() {
    frontEnd_.writeBoxText(zoomBox.index, "1");
    frontEnd_.writeBoxText(eyepieceBox.index, "60");
    // This write re-enters boxTextChanged, so setObjective has already run on "4" before
    // seedDefaults reads the same box.
    frontEnd_.writeBoxText(objectiveBox.index, "4");
    state_.seedDefaults(calc::textToNumber(frontEnd_.boxText(objectiveBox.index)));
}

void WindowEvents::boxTextChanged(ControlIndex box) {
    if (box == objectiveBox.index) state_.setObjective(calc::textToNumber(frontEnd_.boxText(objectiveBox.index)));
}

void WindowEvents::listItemChosen() { state_.selectResolution(frontEnd_.chosenIndex()); }

void WindowEvents::buttonClicked() {
    state_.computeResults();
    // Converted once, ahead of the message, so message and box carry the same string; unitResult
    // is read only after showMessage returns.
    const std::string calibration = calc::realToText(state_.calibrationResult);
    frontEnd_.showMessage(resultCaptionGbk, calibration);
    // Both writes re-enter boxTextChanged, which does nothing for these boxes.
    frontEnd_.writeBoxText(unitBox.index, calc::realToText(state_.unitResult));
    frontEnd_.writeBoxText(calibrationBox.index, calibration);
}

}  // namespace window
