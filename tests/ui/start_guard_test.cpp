// The start guard: the program may use a session bus that runs but never makes the toolkit start one, and a fatal message
// before the first frame ends it with status 255 and that message as the cause.
#include "app/start_guard.hpp"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The bus address that forbidSessionBusLaunch leaves, from the address set before (none: unset) and whether the
// runtime folder holds a bus socket.
std::optional<std::string> addressAfter(const std::optional<std::string>& before, bool busSocket) {
    QTemporaryDir runtime;
    EXPECT_TRUE(runtime.isValid());
    int listening = -1;
    if (busSocket) {
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = runtime.filePath(QStringLiteral("bus")).toLocal8Bit();
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (before) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(*before));
    } else {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    app::forbidSessionBusLaunch();
    if (listening >= 0) close(listening);
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return std::nullopt;
    return qgetenv("DBUS_SESSION_BUS_ADDRESS").toStdString();
}

TEST(SessionBus, NoneIsStartedWhereNoneRunsAndARunningOneStaysUsable) {
    struct Case {
        const char* what;
        std::optional<std::string> before;
        bool busSocket;
        std::optional<std::string> after;
    };
    const Case cases[] = {
        {"no address and no bus socket: launching is disabled", std::nullopt, false, "disabled:"},
        {"an empty address counts as none", "", false, "disabled:"},
        {"an address set: kept", "unix:abstract=orvanta-test-bus", false, "unix:abstract=orvanta-test-bus"},
        {"no address but the user's bus socket: left for the bus library to find", std::nullopt, true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addressAfter(c.before, c.busSocket), c.after) << c.what;
    }
}

TEST(ToolkitArguments, OnlyThePlatformAndTheDisplayReachTheToolkit) {
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {{"orvanta"}, {"orvanta"}},
        {{"orvanta", "-platform", "xcb", "-display", ":1"}, {"orvanta", "-platform", "xcb", "-display", ":1"}},
        {{"orvanta", "--platform", "wayland", "--display", ":2"}, {"orvanta", "--platform", "wayland", "--display", ":2"}},
        {{"orvanta", "-stylesheet", "white.qss", "-platform", "xcb"}, {"orvanta", "-platform", "xcb"}},
        {{"orvanta", "-stylesheet=white.qss"}, {"orvanta"}},
        {{"orvanta", "-geometry", "800x600+0+0", "-qwindowgeometry", "800x600+0+0"}, {"orvanta"}},
        {{"orvanta", "-reverse", "-style", "fusion", "-platformtheme", "gtk3", "-session", "s1"}, {"orvanta"}},
        {{"orvanta", "-display", ":1", "-platform"}, {"orvanta", "-display", ":1"}},  // no name after the last
        {{"orvanta", "-geometry", "-platform", "xcb"}, {"orvanta", "-platform", "xcb"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage = c.given;
        std::vector<char*> argv;
        for (std::string& argument : storage) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int argc = app::keepPlatformArguments(int(storage.size()), argv.data());
        const std::vector<std::string> kept(argv.begin(), argv.begin() + argc);
        EXPECT_EQ(kept, c.kept) << testing::PrintToString(c.given);
        EXPECT_EQ(argv[std::size_t(argc)], nullptr) << testing::PrintToString(c.given);
    }
}

// Death tests: each runs in a child process of its own, which the fatal message ends.
TEST(StartGuardDeathTest, AFatalMessageWhileThePlatformStartsEndsWith255NamingIt) {
    EXPECT_EXIT(
        {
            app::StartGuard guard;
            qWarning("a note held while the platform starts");
            qFatal("the platform cannot start");
        },
        testing::ExitedWithCode(app::buildFailedStatus),
        "^orvanta: cannot build the main window: the platform cannot start\n$");
}

// The platform started (offscreen), then a fatal message, as a window that cannot be created gives at show().
void fatalAfterThePlatformStarted() {
    app::StartGuard guard;
    int argc = 1;
    char name[] = "start_guard_test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    guard.applicationStarted();
    qWarning("a note passed on before it");
    qFatal("cannot create the window");
}

TEST(StartGuardDeathTest, AFatalMessageAfterThePlatformStartedEndsWith255NamingIt) {
    EXPECT_EXIT(fatalAfterThePlatformStarted(), testing::ExitedWithCode(app::buildFailedStatus),
                "orvanta: cannot build the main window: cannot create the window\n$");
}

}  // namespace
