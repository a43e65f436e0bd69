// A list choice counts before any input that follows it, however long that input has waited: the event loop is
// held while a choice and a click queue up behind it, as on a busy machine.
#include "ui/events.hpp"
#include "ui/input_order.hpp"
#include "ui/main_window.hpp"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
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

class Order : public ui::EventObserver {
public:
    void handlerStarted(std::string_view control, std::string_view event) override {
        handlers.push_back(std::string(control) + " " + std::string(event));
    }
    std::vector<std::string> handlers;
};

// Holds the event loop for ms milliseconds, as a busy handler or a stopped process does.
void stall(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QThread::usleep(1000);
}

TEST(ListChoiceUnderLoad, AChoiceAndAClickQueuedDuringAStallCountInTheOrderMade) {
    std::string error;
    const std::unique_ptr<ui::MainWindow> window = ui::buildMainWindow(error);
    ASSERT_NE(window, nullptr) << error;
    Order order;
    auto* events = new ui::WindowEvents(*window, &order);
    events->created();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QComboBox* combo = window->comboBox("组合框1");
    QPushButton* button = window->button("按钮1");
    combo->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(combo->hasFocus());

    QString shown;
    int boxes = 0;
    QPointer<QMessageBox> handled;
    QTimer watcher;
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box == handled || !box->isVisible()) return;
        handled = box;
        ++boxes;
        shown = box->text();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    watcher.start();

    // During the stall the user presses Down in the field, which takes the first item, and clicks the button;
    // the window system queues both.
    const QPoint centre = button->rect().center();
    QTimer::singleShot(0, window.get(), [&] {
        QCoreApplication::postEvent(combo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                            button->mapToGlobal(centre), Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                            button->mapToGlobal(centre), Qt::LeftButton,
                                                            Qt::NoButton, Qt::NoModifier));
        stall(300);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes > 0 && QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_EQ(boxes, 1);
    watcher.stop();

    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(shown, QStringLiteral("35.1777"));  // objective 4 and 1600X1200, not the "0" of no choice
    EXPECT_EQ(window->editBox("编辑框1")->text(), QStringLiteral("4.06091"));
    const std::vector<std::string> after(order.handlers.end() - 4, order.handlers.end());
    EXPECT_EQ(after, (std::vector<std::string>{"组合框1 list item chosen", "按钮1 clicked", "编辑框1 text changed",
                                               "编辑框2 text changed"}));
}

}  // namespace
