// Keeps a fixed-frame window out of the maximised and full-screen states that others may set on it.
#include "qt/desktop/normal_state_keeper.hpp"

#include <QEvent>
#include <QObject>
#include <QPointer>

namespace ui {

namespace {

constexpr Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;

class NormalStateKeeper : public QObject {
public:
    explicit NormalStateKeeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!(window->windowState() & refused)) return false;
        // Later: the state change that brought us here is still being handled.
        QMetaObject::invokeMethod(
            this,
            [window = QPointer<QWidget>(window)] {
                if (window && (window->windowState() & refused)) window->setWindowState(window->windowState() & ~refused);
            },
            Qt::QueuedConnection);
        return false;
    }
};

}  // namespace

void keepNormalState(QWidget& window) { new NormalStateKeeper(window); }

}  // namespace ui
