// The start guard: no session bus started, every failure before the first frame a clean exit with status 255,
// the window's drawing independent of the toolkit's options.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <string>

namespace app {

// The exit status -1 of a program whose main window cannot be built.
constexpr int buildFailedStatus = 255;

// Lets the toolkit use a session bus that is running but start none: where no bus address is set and the runtime
// folder has no bus socket, the address becomes "disabled:". Call before the QApplication is made.
void forbidSessionBusLaunch();

// Why the primary screen cannot show the window (no screen, fewer than 24 bits a pixel), or "" when it can.
std::string screenProblem();

// Ends the program with status 255 after the one line "orvanta: <message>" on stderr and, where a QApplication
// exists on a screen that can show its windows, the same text in a message box with the program's title, once the
// user dismisses it.
[[noreturn]] void failToBuild(const std::string& message);

// From its making until the window's first frame is drawn, holds Qt's messages while the platform starts and
// turns a fatal message into failToBuild with that message as the cause.
class StartGuard {
public:
    StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
    ~StartGuard();

    // The QApplication exists: passes on the held messages, checks the screen, fixes the layout direction.
    void applicationStarted();
    // The window is shown: the guard ends once it has drawn its first frame.
    void watchFirstFrame(QWidget& window);
};

}  // namespace app
