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

// Leaves in argv only what the toolkit is to read of the command line: the program's name and the options that say
// where the window is shown, "-platform NAME" and "-display NAME" (also with "--"). Every other toolkit option
// (-stylesheet, -geometry, -style, -reverse, ...) would restyle or move the fixed window, and the program has no
// command line of its own. Returns the new argc; argv[argc] stays null.
//   {"orvanta", "-stylesheet", "a.qss", "-display", ":1"} -> {"orvanta", "-display", ":1"}
int keepPlatformArguments(int argc, char* argv[]);

// The fewest bits a pixel of a screen that shows the window: the toolkit draws every control on a 15- or 16-bit
// screen, and on a colour-mapped one of 8 bits it cannot.
constexpr int leastScreenDepth = 15;

// Why the primary screen cannot show the window (no screen, fewer than leastScreenDepth bits a pixel), or "" when
// it can.
std::string screenProblem();

// Ends the program with status 255 after the one line "orvanta: <message>" on stderr and, where a QApplication
// exists on a screen that can show its windows, the same text in a message box with the program's title, once the
// user dismisses it.
[[noreturn]] void failToBuild(const std::string& message);

// Lives while the QApplication is made. Where XDG_RUNTIME_DIR is unset, the toolkit's start looks for a sandbox's
// file in the runtime folder it falls back to, and makes that folder, TMPDIR/runtime-<user>, to look in: TMPDIR then
// names a file, below which no folder can be made, so none is made and the lookup finds nothing, as there is nothing
// to find. The program writes nothing. restore(), or the end, puts TMPDIR back.
class NoRuntimeFolderMade {
public:
    NoRuntimeFolderMade();
    NoRuntimeFolderMade(const NoRuntimeFolderMade&) = delete;
    NoRuntimeFolderMade& operator=(const NoRuntimeFolderMade&) = delete;
    ~NoRuntimeFolderMade() { restore(); }
    void restore();

private:
    bool active_ = false;
    bool hadTemporaryFolder_ = false;
    std::string temporaryFolder_;
};

// From its making until the window's first frame is drawn, holds Qt's messages while the platform starts (a start
// that works says nothing of them) and turns a fatal message into failToBuild with that message as the cause. For
// as long as it lives, a thread that the toolkit cannot make, on which it would wait for ever, ends the program with
// status 255 after one line on stderr.
class StartGuard {
public:
    StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
    ~StartGuard();

    // The QApplication exists: drops the held messages, checks the screen, fixes the layout direction.
    void applicationStarted();
    // The window is shown: the guard ends once it has drawn its first frame.
    void watchFirstFrame(QWidget& window);
};

}  // namespace app
