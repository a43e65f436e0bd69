// A call queued behind the event being handled runs before any input that was already waiting, and otherwise when
// the event loop comes to it.
#include "qt/queued_before_input.hpp"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A receiver that notes when input reaches it.
class InputReceiver : public QObject {
public:
    explicit InputReceiver(std::vector<std::string>& log) : log_(log) {}
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress) log_.push_back("key press");
        if (event->type() == QEvent::User) log_.push_back("other event");
        return QObject::event(event);
    }

private:
    std::vector<std::string>& log_;
};

TEST(QueuedBeforeInput, RunsBeforeInputThatWasAlreadyWaitingButNotBeforeOtherEvents) {
    std::vector<std::string> log;
    InputReceiver receiver(log);
    ui::QueuedBeforeInput queued([&] { log.push_back("call"); }, nullptr);
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    queued.post();  // behind both
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"other event", "call", "key press"}));
    EXPECT_EQ(queued.pending(), 0);
}

TEST(QueuedBeforeInput, WithoutInputRunsWhenTheLoopComesToItOncePerPost) {
    int calls = 0;
    ui::QueuedBeforeInput queued([&] { ++calls; }, nullptr);
    queued.post();
    queued.post();
    EXPECT_EQ(calls, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2);
}

}  // namespace
