// The start guard: the session bus, Qt's messages until the first frame, the screen, the layout direction.
#include "app/start_guard.hpp"

#include "qt/layout_values.hpp"
#include "qt/message_box.hpp"
#include "window/layout.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageLogContext>
#include <QObject>
#include <QScreen>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// Holding until the QApplication exists, Passing until the first frame, Running afterwards.
enum class Phase { Off, Holding, Passing, Running };

Phase phase = Phase::Off;
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void guardMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);

// Passes one message on to the handler that was there before the guard (null is Qt's own).
void passOn(QtMsgType type, const char* category, const QString& text) {
    const QMessageLogContext context(nullptr, 0, nullptr, category);
    qInstallMessageHandler(previousHandler);
    qt_message_output(type, context, text);
    qInstallMessageHandler(guardMessage);
}

// The toolkit's word that a thread could not be made, on which it waits for that thread for ever.
constexpr QLatin1StringView threadCreationError("QThread::start: Thread creation error");

void guardMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(threadCreationError)) {
        // "QThread::start: Thread creation error (Resource temporarily unavailable)": the cause is in brackets.
        const QString cause = QStringLiteral("a thread cannot be made") + text.mid(threadCreationError.size());
        std::fprintf(stderr, "orvanta: %s%s\n", phase == Phase::Running ? "" : "cannot build the main window: ",
                     cause.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(buildFailedStatus);
    }
    if (phase == Phase::Running) return passOn(type, context.category, text);
    if (type == QtFatalMsg) {
        // The fatal message names the cause; of the warnings held before it only a platform plugin's own, as
        // "could not connect to display", tells more.
        QString cause = text.section(QLatin1Char('\n'), 0, 0).trimmed();
        for (const HeldMessage& held : heldMessages) {
            if (held.category.rfind("qt.qpa", 0) != 0) continue;
            cause += QStringLiteral(" (") + held.text.section(QLatin1Char('\n'), 0, 0).trimmed() + QLatin1Char(')');
            break;
        }
        std::fprintf(stderr, "orvanta: cannot build the main window: %s\n", cause.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(buildFailedStatus);
    }
    if (phase == Phase::Holding) {
        heldMessages.push_back({type, context.category ? context.category : "", text});
    } else {
        passOn(type, context.category, text);
    }
}

// The window has drawn: messages go their own way, but a thread that cannot be made still ends the program.
void endGuard() {
    if (phase != Phase::Off) phase = Phase::Running;
}

// Ends the guard after the window's first paint has run to its end.
class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { endGuard(); deleteLater(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

void forbidSessionBusLaunch() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    // The bus library looks for the user's bus at this socket itself when no address is set.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat socket {};
    if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &socket) == 0 && S_ISSOCK(socket.st_mode)) return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

int keepPlatformArguments(int argc, char* argv[]) {
    int kept = argc > 0 ? 1 : 0;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "-platform" || option == "--platform" || option == "-display" || option == "--display") {
            argv[kept++] = argv[i];
            argv[kept++] = argv[++i];
        }
    }
    if (argc > 0) argv[kept] = nullptr;
    return kept;
}

std::string screenProblem() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return "there is no screen to show it on";
    if (screen->depth() < leastScreenDepth) {
        return "the screen has " + std::to_string(screen->depth()) + " bits a pixel; the window needs at least " +
               std::to_string(leastScreenDepth);
    }
    return {};
}

void failToBuild(const std::string& message) {
    const std::string line = "orvanta: " + message;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // A screen with a colour map (8 bits) draws the toolkit's windows wrongly, a box included.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr && screenProblem().empty()) {
        // From the desktop's menu no terminal shows the line; the box says it where the user looks.
        ui::showMessage(ui::toQString(ui::windowLayout.title), QString::fromStdString(message));
    }
    std::_Exit(buildFailedStatus);
}

NoRuntimeFolderMade::NoRuntimeFolderMade() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    active_ = true;
    if (const char* folder = std::getenv("TMPDIR")) {
        hadTemporaryFolder_ = true;
        temporaryFolder_ = folder;
    }
    setenv("TMPDIR", "/dev/null", 1);
}

void NoRuntimeFolderMade::restore() {
    if (!active_) return;
    active_ = false;
    if (hadTemporaryFolder_) {
        setenv("TMPDIR", temporaryFolder_.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

StartGuard::StartGuard() {
    heldMessages.clear();
    phase = Phase::Holding;
    previousHandler = qInstallMessageHandler(guardMessage);
}

StartGuard::~StartGuard() {
    if (phase == Phase::Off) return;
    phase = Phase::Off;
    qInstallMessageHandler(previousHandler);
}

void StartGuard::applicationStarted() {
    // Where the window cannot be shown the one line says why; the platform's own notes on it are dropped.
    if (const std::string problem = screenProblem(); !problem.empty()) {
        phase = Phase::Passing;
        failToBuild("cannot build the main window: " + problem);
    }
    // The platform started: what it said on the way (a platform of the list that could not start before the one
    // that did, the runtime folder it looked in) was no fault of this start.
    phase = Phase::Passing;
    heldMessages.clear();
    // The window is a fixed drawing: -reverse and a right-to-left locale leave it as it is.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void StartGuard::watchFirstFrame(QWidget& window) {
    if (phase == Phase::Passing) new FirstFrameWatch(window);
}

}  // namespace app
