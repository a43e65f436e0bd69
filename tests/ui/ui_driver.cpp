// The program as a user drives it, offscreen.
#include "tests/ui/ui_driver.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <string>
#include <utility>

namespace uitest {

const char* nameOf(Dismiss dismiss) {
    switch (dismiss) {
    case Dismiss::OkClicked: return "OK clicked";
    case Dismiss::Enter: return "Enter";
    case Dismiss::Esc: return "Esc";
    case Dismiss::Close: return "closed";
    }
    return "?";
}

namespace {

// Moves the window out of the start result and keeps the plain events pointer that came with it. A
// missing window is reported with an EXPECT and a false return, since an ASSERT cannot be used in
// a function that returns a value.
bool started(std::unique_ptr<ui::MainWindow>& window, ui::WindowEvents*& events, ui::StartedWindow from,
             const std::string& error) {
    EXPECT_NE(from.window, nullptr) << error;
    window = std::move(from.window);
    events = from.events;
    return window != nullptr;
}

}  // namespace

bool ProgramTest::create(const ui::StartSteps& steps) {
    std::string error;
    // The error text is passed by reference, so what createWindow writes into it is there when
    // started reads it, whatever the order in which the arguments are evaluated.
    return started(window_, events_, ui::createWindow(error, steps), error);
}

bool ProgramTest::open(const ui::StartSteps& steps) {
    std::string error;
    if (!started(window_, events_, ui::startWindow(error, steps), error)) return false;
    window_->activateWindow();
    // Keys are sent to the window, so it has to be active before a test types. False therefore
    // means either no window or one that did not become active in time.
    return QTest::qWaitForWindowActive(window_.get());
}

// While a drop-down list is open, keys belong to its popup and not to the main window. A window
// handle exists only once the native window has been created.
QWindow* ProgramTest::keyboardWindow() const {
    QWidget* popup = QApplication::activePopupWidget();
    return popup != nullptr ? popup->windowHandle() : window_->windowHandle();
}

void ProgramTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(keyboardWindow(), key, modifiers);
}

void ProgramTest::press(const QKeySequence& keys) const { QTest::keySequence(keyboardWindow(), keys); }

void ProgramTest::focus(QWidget& control) const {
    control.setFocus(Qt::OtherFocusReason);
    // A control may hand the focus to a child, so focus inside it counts too. A failed ASSERT
    // leaves only this function; the caller goes on to its next step.
    ASSERT_TRUE(control.hasFocus() || control.isAncestorOf(QApplication::focusWidget())) << control.objectName().toStdString();
}

void ProgramTest::type(const QString& text) const {
    // Goes by code point, so a character outside the basic plane is sent as one event and not as
    // two surrogate halves.
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        // Qt's key codes for ASCII letters are those of the capitals: 'a' gives Key_A, while the
        // event's text keeps the small letter. Other characters travel in the text alone, under an
        // unknown key.
        const Qt::Key key = c < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, keyboardWindow(), key, character, Qt::NoModifier);
    }
}

void ProgramTest::retype(QLineEdit& field, const QString& text) const {
    focus(field);
    press(QKeySequence(QKeySequence::SelectAll));
    // The first typed character replaces the selection. An empty text types nothing, so the
    // selection has to be deleted by a key.
    if (text.isEmpty()) {
        press(Qt::Key_Backspace);
    } else {
        type(text);
    }
    // Fails if the field refused or changed a character on the way.
    ASSERT_EQ(field.text(), text);
}

void ProgramTest::choose(int item, Choice how) const {
    QComboBox& list = combo();
    QAbstractItemView* view = list.view();
    if (how == Choice::Keyboard) {
        focus(list);
        press(Qt::Key_F4);
    } else {
        QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(list.width() - 4, list.height() / 2));
    }
    // The keys below go to the active popup, so the list must be up before they are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    if (how == Choice::Keyboard) {
        // From no current item, the first Down goes to the first item.
        const int from = list.currentIndex();
        // From no item to item 2 takes 3 Downs, from item 4 to item 1 takes 3 Ups. On the current
        // item no arrow is pressed, only Return.
        const int steps = from < 0 ? item + 1 : item - from;
        for (int i = 0; i < std::abs(steps); ++i) press(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        press(Qt::Key_Return);
    } else {
        // The pointer moves from the arrow into the list, onto the item, and clicks it.
        QWindow* listWindow = view->window()->windowHandle();
        const QRect itemRect = view->visualRect(view->model()->index(item, 0));
        // The item's rectangle is in viewport coordinates, while the mouse events go to the
        // popup's window. Nothing here scrolls, so the item must already be in view.
        const QPoint at = view->viewport()->mapTo(view->window(), itemRect.center());
        QTest::mouseMove(listWindow, QPoint(1, 1));
        QTest::mouseMove(listWindow, at);
        QTest::mouseClick(listWindow, Qt::LeftButton, {}, at);
    }
    ASSERT_FALSE(view->window()->isVisible());
}

void ProgramTest::turnWheel(QPoint inWindow, int notches) const {
    QWidget* target = window_->childAt(inWindow);
    if (target == nullptr) target = window_.get();
    // Wheel positions are relative to the receiving widget: the child under the point, or the main
    // window where there is none.
    const QPoint local = target->mapFrom(window_.get(), inWindow);
    // One notch is 120 units, so 2 notches give 240 and a negative count turns the other way. The
    // event is sent, not posted, so it has been handled when this returns.
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

namespace {
// Holds the event loop, as a busy handler or a stopped process does.
void stall(int ms) {
    // Sleeps without processing events, so whatever is posted meanwhile stays in the queue.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QThread::usleep(1000);
}

void dismissBox(QMessageBox& messageBox, Dismiss dismiss) {
    switch (dismiss) {
    case Dismiss::OkClicked: QTest::mouseClick(messageBox.button(QMessageBox::Ok), Qt::LeftButton); break;
    case Dismiss::Enter: QTest::keyClick(messageBox.windowHandle(), Qt::Key_Return); break;
    case Dismiss::Esc: QTest::keyClick(messageBox.windowHandle(), Qt::Key_Escape); break;
    case Dismiss::Close: messageBox.close(); break;
    }
}
}  // namespace

// Holds for one press only: the next pressButton with QueuedDuringStall takes both values and
// resets them.
void ProgramTest::queueKeyDuringStall(Qt::Key key, int stallMs) {
    stalledKey_ = key;
    stallMs_ = stallMs;
}

std::vector<ShownBox> ProgramTest::pressButton(Press how, Dismiss dismiss,
                                               const std::function<void(QMessageBox&)>& whileShown) {
    // A message box may run its own event loop inside the click, which then does not return until
    // the box closes. The watcher timer also fires in that loop, and from there reads and
    // dismisses the box.
    std::vector<ShownBox> shown;
    QPointer<QMessageBox> handled;
    int ticksOpenAfterDismissal = 0;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
        // A box that the dismissal left open fails the test instead of hanging it.
        if (handled && handled->isVisible() && ++ticksOpenAfterDismissal == 200) {
            ADD_FAILURE() << "the message box stayed open after its dismissal";
            handled->done(0);
        }
        // Looked for among all windows, so that a box that is not modal is still found and dismissed.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* messageBox = qobject_cast<QMessageBox*>(widget);
            if (messageBox == nullptr || messageBox == handled || !messageBox->isVisible()) continue;
            // Marked before the box is read or dismissed, because those steps can process events
            // and let the timer fire again; an unmarked box would then be recorded twice.
            handled = messageBox;
            shown.push_back(readBox(*messageBox));
            if (whileShown) whileShown(*messageBox);
            dismissBox(*messageBox, dismiss);
            // The dismissal may have deleted widgets that are still in the list being walked, so
            // the walk ends here and another box waits for the next tick.
            return;
        }
    });
    watcher.start();
    if (how == Press::QueuedDuringStall) {
        // Posted after the key, then taken by the loop in that order once the stall is over.
        QPushButton& button = widget(ui::computeButton);
        const QPoint centre = button.rect().center();
        const QPoint global = button.mapToGlobal(centre);
        // Hides the box pointer of the same name within this branch. Direct slots run in the order
        // they were connected, so this one, connected last, is set after the button's earlier ones
        // have returned.
        bool handled = false;
        QObject after;
        QObject::connect(&button, &QPushButton::clicked, &after, [&] { handled = true; });
        // Run from the event loop, so that the posting and the stall happen inside a handler. The
        // context object ends with this branch and takes both connections with it.
        QTimer::singleShot(0, &after, [&] {
            if (stalledKey_ != Qt::Key_unknown) {
                QCoreApplication::postEvent(QApplication::focusWidget(),
                                            new QKeyEvent(QEvent::KeyPress, std::exchange(stalledKey_, Qt::Key_unknown),
                                                          Qt::NoModifier));
            }
            // The buttons argument is the state after the event: left held for the press, none for
            // the release. The event queue owns the posted events.
            QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, centre, global,
                                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            stall(std::exchange(stallMs_, 0));
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, 5000));
    } else if (how == Press::Mouse) {
        QTest::mouseClick(&widget(ui::computeButton), Qt::LeftButton);
    } else {
        focus(widget(ui::computeButton));
        press(Qt::Key_Space);
    }
    watcher.stop();
    // The offscreen platform has no window manager to give the focus back to the main window.
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return shown;
}

// More than a reader: it also tries a click and a key on the main window, so it must run while the
// box is still open.
ShownBox ProgramTest::readBox(const QMessageBox& messageBox) const {
    ShownBox seen;
    seen.title = messageBox.windowTitle();
    seen.text = messageBox.text();
    seen.icon = messageBox.icon();
    seen.standardButtons = messageBox.standardButtons();
    seen.buttonCount = messageBox.buttons().size();
    seen.parentless = messageBox.parentWidget() == nullptr;
    seen.modality = messageBox.windowModality();
    seen.width = messageBox.frameGeometry().width();
    seen.offersMinimise = messageBox.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    seen.activeModal = QApplication::activeModalWidget() == &messageBox;
    seen.unitBox = text(ui::unitBox);
    seen.calibrationBox = text(ui::calibrationBox);
    // Input meant for the main window, through the window system as a user's would come: it must not arrive.
    QWidget* focused = window_->focusWidget();
    QLineEdit& objective = widget(ui::objectiveBox);
    const QPoint inWindow = objective.mapTo(window_.get(), objective.rect().center());
    // Sent to the window and not to the field, because only that way does Qt check whether a modal
    // box blocks the input. If it came through, the field would take the focus and a 7.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, inWindow);
    QTest::keyClick(window_->windowHandle(), Qt::Key_7);
    seen.objectiveBox = objective.text();
    seen.focusMoved = window_->focusWidget() != focused;
    return seen;
}

}  // namespace uitest
