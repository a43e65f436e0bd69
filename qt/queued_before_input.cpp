// A queued call that runs before any later input.
#include "qt/queued_before_input.hpp"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace ui {

QueuedBeforeInput::QueuedBeforeInput(std::function<void()> call, QObject* parent)
    : QObject(parent), call_(std::move(call)) {}

void QueuedBeforeInput::post() {
    // The application's filter sees every event before its receiver does; it is there only while a call waits.
    if (pending_++ == 0) QCoreApplication::instance()->installEventFilter(this);
    QMetaObject::invokeMethod(this, &QueuedBeforeInput::runPending, Qt::QueuedConnection);
}

void QueuedBeforeInput::runPending() {
    if (pending_ == 0) return;
    QCoreApplication::instance()->removeEventFilter(this);
    // Taken before the calls, which may post again.
    for (int calls = std::exchange(pending_, 0); calls > 0; --calls) call_();
}

bool QueuedBeforeInput::eventFilter(QObject* watched, QEvent* event) {
    if (pending_ > 0 && isInputEvent(event->type())) runPending();
    return QObject::eventFilter(watched, event);
}

bool isInputEvent(int type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace ui
