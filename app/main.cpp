// The entry point: the floating-point reset, the own font configuration, the main window built hidden, its creation
// event, the event loop.
#include "calc/calibration.hpp"
#include "ui/events.hpp"
#include "ui/main_window.hpp"
#include "ui/platform_choice.hpp"
#include "ui/start_up_fonts.hpp"
#include "ui/start_up_plugins.hpp"

#include <QApplication>
#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The exit status -1 of a program whose main window cannot be built.
constexpr int buildFailedStatus = 255;

[[noreturn]] void failToBuild(const std::string& message) {
    std::fprintf(stderr, "orvanta: %s\n", message.c_str());
    std::fflush(stderr);
    std::_Exit(buildFailedStatus);
}

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::vector<HeldMessage> heldMessages;

// While the platform starts, Qt's messages are held back: where it cannot start (no display, no platform plugin)
// Qt ends with a fatal message, and the program ends instead with one line that names the first cause.
void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    heldMessages.push_back({type, context.category ? context.category : "", text});
    if (type == QtFatalMsg) {
        const QString cause = heldMessages.front().text.section(QLatin1Char('\n'), 0, 0).trimmed();
        failToBuild("cannot build the main window: " + cause.toStdString());
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    calc::resetFloatingPointUnit();
    ui::choosePlatform(argc, argv);
    ui::installFontConfiguration();  // where it cannot, fontconfig starts on its own at Qt's first query
    const QtMessageHandler previousHandler = qInstallMessageHandler(holdStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);  // null puts Qt's own handler back
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();

    std::string error;
    const std::unique_ptr<ui::MainWindow> window = ui::buildMainWindow(error);
    if (!window) failToBuild(error);
    // Connected only now, so nothing that building raised reaches a handler; owned by the window.
    auto* events = new ui::WindowEvents(*window);
    events->created();
    ui::deferPluginLookupPastFirstFrame(*window);
    window->show();
    return QApplication::exec();
}
