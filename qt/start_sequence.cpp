// The steps by which the program's window comes up.
#include "qt/start_sequence.hpp"

namespace ui {

// Brings the window up in a fixed order, with the caller's hooks run between the steps; a failed
// build returns before the first hook, so hooks are handed only a window that exists.
StartedWindow createWindow(std::string& error, const StartSteps& steps) {
    StartedWindow started;
    started.window = buildMainWindow(error, windowLayout, controlLayouts, steps.pictures);
    // events is still null here, so a caller must test window before it touches events.
    if (!started.window) return started;
    started.events = new WindowEvents(*started.window, steps.observer);
    if (steps.beforeCreation) steps.beforeCreation(*started.window);
    started.events->created();
    return started;
}

StartedWindow startWindow(std::string& error, const StartSteps& steps) {
    StartedWindow started = createWindow(error, steps);
    if (!started.window) return started;
    if (steps.beforeShow) steps.beforeShow(*started.window);
    started.window->show();
    return started;
}

}  // namespace ui
