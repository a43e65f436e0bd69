// The entry point: the floating-point reset, the platform and the own font configuration, the main window built
// hidden, its creation event, the event loop.
#include "app/start_guard.hpp"
#include "app/start_pictures.hpp"
#include "calc/calibration.hpp"
#include "qt/desktop/compositor_frames.hpp"
#include "qt/desktop/drawn_frame.hpp"
#include "qt/desktop/own_decoration.hpp"
#include "qt/desktop/platform_choice.hpp"
#include "qt/start_levers/start_up_fonts.hpp"
#include "qt/start_levers/start_up_plugins.hpp"
#include "qt/start_sequence.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QLatin1String>

#include <string>

int main(int argc, char* argv[]) {
    calc::resetFloatingPointUnit();
    app::forbidSessionBusLaunch();
    app::StartGuard guard;  // a failure before the first frame ends with status 255, not a crash
    argc = app::keepPlatformArguments(argc, argv);
    ui::choosePlatform(argc, argv);
    const bool ownDecoration = ui::chooseOwnDecoration();
    ui::installFontConfiguration();  // where it cannot, fontconfig starts on its own at Qt's first query
    app::NoRuntimeFolderMade noRuntimeFolder;
    QApplication application(argc, argv);
    noRuntimeFolder.restore();
    guard.applicationStarted();
    if (ownDecoration) ui::addOwnPluginPath();
    // Where neither the compositor nor the plugin draws the frame, the windows draw it: Qt's would offer maximise.
    if (!ownDecoration && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        ui::setFramesDrawnByWindows(!ui::compositorDrawsFrames());

    std::string error;
    const ui::StartedWindow started = ui::startWindow(
        error, {.pictures = app::startPictures(),
                .beforeCreation =
                    [](ui::MainWindow& window) {
                        if (ui::framesDrawnByWindows()) ui::drawOwnFrame(window);
                    },
                .beforeShow = ui::deferPluginLookupPastFirstFrame});
    if (!started.window) app::failToBuild(error);
    guard.watchFirstFrame(*started.window);
    return QApplication::exec();
}
