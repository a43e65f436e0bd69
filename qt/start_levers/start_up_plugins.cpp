// Qt's plugin lookups held back until the window's first frame is drawn.
#include "qt/start_levers/start_up_plugins.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace ui {

namespace {

// The platforms on which a widget window loads no plugin as it is made and shown; on Wayland it loads its shell
// integration then.
constexpr std::array<std::string_view, 2> heldPlatforms{"xcb", "offscreen"};

bool holdsOn(const QString& platform) {
    return std::any_of(heldPlatforms.begin(), heldPlatforms.end(),
                       [&](std::string_view held) { return platform == QLatin1StringView(held.data(), held.size()); });
}

// Where the window never paints (started iconified, say), the paths come back after this long all the same.
constexpr int latestRestoreMs = 2000;

class PluginPathsHold : public QObject {
public:
    PluginPathsHold(QWidget& window, QStringList paths) : QObject(&window), paths_(std::move(paths)) {
        window.installEventFilter(this);
        QTimer::singleShot(latestRestoreMs, this, &PluginPathsHold::restore);
    }

    // Holds the paths until window's first frame; does nothing while they are held.
    static void start(QWidget& window) {
        if (holding_ || !holdsOn(QGuiApplication::platformName())) return;
        holding_ = true;
        new PluginPathsHold(window, QCoreApplication::libraryPaths());
        QCoreApplication::setLibraryPaths({});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The paint is flushed to the screen when the event returns: restore on the next turn of the loop.
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, &PluginPathsHold::restore);
        return QObject::eventFilter(watched, event);
    }

private:
    void restore() {
        if (!holding_) return;
        holding_ = false;
        parent()->removeEventFilter(this);
        QCoreApplication::setLibraryPaths(paths_);  // rescans every plugin loader
        deleteLater();
    }

    static inline bool holding_ = false;
    QStringList paths_;
};

}  // namespace

void deferPluginLookupPastFirstFrame(QWidget& window) { PluginPathsHold::start(window); }

}  // namespace ui
