// Which of Qt's window-system platforms the program asks for, before the application object is made.
#pragma once

#include <string>

namespace ui {

// What the program finds at start: whether the user named a platform (a non-empty QT_QPA_PLATFORM, or -platform
// or --platform on the command line), and which display servers the session offers.
struct PlatformSituation {
    bool userNamedPlatform = false;
    bool waylandDisplay = false;  // WAYLAND_DISPLAY or WAYLAND_SOCKET set
    bool x11Display = false;      // DISPLAY set
};

// Returns the platform list Qt is to try, or "" to leave the choice to Qt. A client of a Wayland compositor cannot
// place its own window, so where an X server runs beside the compositor (XWayland) the program goes through it;
// where only Wayland is there it runs natively. The user's own choice always wins.
//   {false, true, true} -> "xcb;wayland"   {false, true, false} -> "wayland"   {true, true, true} -> ""
std::string preferredPlatform(const PlatformSituation& situation);

// True where the command line holds "-platform NAME" or "--platform NAME", as Qt reads it.
bool argumentsNamePlatform(int argc, const char* const* argv);

// The situation of this process: its environment and its command line.
PlatformSituation currentPlatformSituation(int argc, const char* const* argv);

// Puts preferredPlatform(currentPlatformSituation(...)) into QT_QPA_PLATFORM where it is not "". Call before the
// QApplication is made.
void choosePlatform(int argc, const char* const* argv);

}  // namespace ui
