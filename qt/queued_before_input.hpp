// A call queued behind the event being handled that still runs before any later input reaches a handler.
#pragma once

#include <QObject>

#include <functional>

namespace ui {

// post() queues the call; it runs when the event loop comes to it, or earlier, just before the next input event
// (key, mouse, wheel, touch, input method, shortcut) is delivered to any object, whichever comes first. So input
// that was already waiting when the call was queued, as under load, is handled after it, in the order the user
// made them. Each post runs the call once.
class QueuedBeforeInput : public QObject {
    Q_OBJECT

public:
    QueuedBeforeInput(std::function<void()> call, QObject* parent);

    void post();
    int pending() const { return pending_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runPending();

    std::function<void()> call_;
    int pending_ = 0;
};

// Whether an event of this type is the user's input.
bool isInputEvent(int type);

}  // namespace ui
