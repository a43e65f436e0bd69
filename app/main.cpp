// The entry point: the floating-point reset, the platform and the own font configuration, the main window built
// hidden, its creation event, the event loop.
#include "app/startup.hpp"
#include "calc/calibration.hpp"
#include "ui/events.hpp"
#include "ui/main_window.hpp"
#include "ui/platform_choice.hpp"
#include "ui/start_up_fonts.hpp"
#include "ui/start_up_plugins.hpp"

#include <QApplication>

#include <memory>
#include <string>

int main(int argc, char* argv[]) {
    calc::resetFloatingPointUnit();
    app::forbidSessionBusLaunch();
    app::StartupGuard guard;  // a failure before the first frame ends with status 255, not a crash
    argc = app::keepPlatformArguments(argc, argv);
    ui::choosePlatform(argc, argv);
    ui::installFontConfiguration();  // where it cannot, fontconfig starts on its own at Qt's first query
    app::NoRuntimeFolderMade noRuntimeFolder;
    QApplication application(argc, argv);
    noRuntimeFolder.restore();
    guard.applicationStarted();

    std::string error;
    const std::unique_ptr<ui::MainWindow> window =
        ui::buildMainWindow(error, ui::windowLayout, ui::controlLayouts, app::startPictures());
    if (!window) app::failToBuild(error);
    // Connected only now, so nothing that building raised reaches a handler; owned by the window.
    auto* events = new ui::WindowEvents(*window);
    events->created();
    ui::deferPluginLookupPastFirstFrame(*window);
    window->show();
    guard.watchFirstFrame(*window);
    return QApplication::exec();
}
