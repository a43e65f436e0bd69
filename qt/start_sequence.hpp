// The one way the program's window comes up, for the entry point, every test that opens the window, the grab of
// the start-up pixel test and the hostile-input benchmark: built hidden from the layout, its handlers connected,
// its creation event run while still hidden, then shown.
#pragma once

#include "qt/events.hpp"
#include "qt/main_window.hpp"

#include <functional>
#include <memory>
#include <string>

namespace ui {

// What a caller adds to the sequence; every part may stay empty.
struct StartSteps {
    StartPictures pictures = {};
    EventObserver* observer = nullptr;  // sees each handler as it starts (tests)
    // Called with the window built and its handlers connected, before its creation event runs.
    std::function<void(MainWindow&)> beforeCreation = {};
    // Called with the creation event run, before the window is shown.
    std::function<void(MainWindow&)> beforeShow = {};
};

struct StartedWindow {
    std::unique_ptr<MainWindow> window;  // null where it could not be built
    WindowEvents* events = nullptr;      // owned by the window
};

// The sequence up to the creation event: the window built hidden, its handlers connected (so that nothing that
// building raised reaches one), the creation event run. Requires a QApplication; where the window cannot be built,
// a null window and a one-line reason in error.
StartedWindow createWindow(std::string& error, const StartSteps& steps = {});

// The whole sequence: createWindow, then the window shown.
StartedWindow startWindow(std::string& error, const StartSteps& steps = {});

}  // namespace ui
