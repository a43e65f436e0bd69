// The window's six handled events: creation, the objective box, the two magnification boxes, the drop-down's
// list choice and the button. Each rule reads the controls afresh and calls one calculator operation.
#pragma once

#include "calc/calibration.hpp"
#include "window/front_end.hpp"
#include "window/layout.hpp"

namespace window {

// The calculator's one record and the rules of the events that reach it, over a front end that raises them.
// A front end calls each rule when its event happens, and boxTextChanged also from within its writeBoxText.
class WindowEvents {
public:
    explicit WindowEvents(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

    // The creation event, while the window is still hidden: "1", "60" and "4" into 编辑框5, 编辑框4 and
    // 编辑框3, then the record seeded from the text of 编辑框3.
    void created();
    // A change of the text of an edit box: of 编辑框3, the objective from its text; of any other, nothing.
    void boxTextChanged(ControlIndex box);
    // A choice from the list of 组合框1: the camera pixel and the dot pitch of the chosen item.
    void listItemChosen();
    // A press of 按钮1: the results computed, the calibration result shown, then written into 编辑框1 (the unit
    // result) and 编辑框2.
    void buttonClicked();

    const calc::CalibrationState& state() const { return state_; }

private:
    FrontEnd& frontEnd_;
    calc::CalibrationState state_;
};

}  // namespace window
