// The platform choice at start-up.
#include "qt/desktop/platform_choice.hpp"

#include <cstdlib>
#include <cstring>

namespace ui {

namespace {
// A variable set to the empty string counts as unset: DISPLAY="" means no X server.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt takes "-platform NAME" and, with a doubled dash, "--platform NAME".
bool namesPlatform(const char* argument) {
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
}
}  // namespace

std::string preferredPlatform(const PlatformSituation& situation) {
    // Without a Wayland display the answer is "" even where X11 is there, which leaves the choice
    // to Qt.
    if (situation.userNamedPlatform || !situation.waylandDisplay) return {};
    // Qt tries the names in order, so wayland is the fallback where xcb cannot start.
    return situation.x11Display ? "xcb;wayland" : "wayland";
}

bool argumentsNamePlatform(int argc, const char* const* argv) {
    // Skips the program's name and stops before the last argument, since an option there has no
    // NAME after it: {"prog", "-platform"} gives false.
    for (int i = 1; i + 1 < argc; ++i) {
        if (namesPlatform(argv[i])) return true;
    }
    return false;
}

PlatformSituation currentPlatformSituation(int argc, const char* const* argv) {
    PlatformSituation situation;
    situation.userNamedPlatform = isSet("QT_QPA_PLATFORM") || argumentsNamePlatform(argc, argv);
    situation.waylandDisplay = isSet("WAYLAND_DISPLAY") || isSet("WAYLAND_SOCKET");
    situation.x11Display = isSet("DISPLAY");
    return situation;
}

void choosePlatform(int argc, const char* const* argv) {
    const std::string platform = preferredPlatform(currentPlatformSituation(argc, argv));
    // Overwriting loses no choice of the user: a non-empty QT_QPA_PLATFORM has already made
    // platform empty.
    if (!platform.empty()) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

}  // namespace ui
