// The program as a user drives it, offscreen: the window and its handlers built as the entry point builds them,
// keys and typing through the window system, list choices, and the button with its message box read and dismissed
// while the box's modal loop runs.
#pragma once

#include "calc/calibration.hpp"
#include "qt/events.hpp"
#include "qt/main_window.hpp"
#include "qt/start_sequence.hpp"
#include "window/layout.hpp"

#include <QKeySequence>
#include <QMessageBox>
#include <QString>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace uitest {

// How the button is pressed, and how its message box is dismissed. QueuedDuringStall: a mouse click that the
// window system queues while the event loop is held, as on a busy machine, behind what was queued before it.
enum class Press { Mouse, SpaceWithFocus, QueuedDuringStall };
enum class Dismiss { OkClicked, Enter, Esc, Close };
inline constexpr Dismiss allDismissals[] = {Dismiss::OkClicked, Dismiss::Enter, Dismiss::Esc, Dismiss::Close};
const char* nameOf(Dismiss dismiss);

// How an item of the list is chosen: the list opened and the item picked by keyboard, or by mouse.
enum class Choice { Keyboard, Mouse };

// A message box as it was while its modal loop ran, and what the main window showed and took meanwhile.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    qsizetype buttonCount = 0;
    bool parentless = false;
    Qt::WindowModality modality = Qt::NonModal;
    int width = 0;                 // outside, frame included where there is one
    bool offersMinimise = false;   // or maximise
    bool activeModal = false;  // the program's modal window at that moment
    QString unitBox;           // 编辑框1
    QString calibrationBox;    // 编辑框2
    QString objectiveBox;      // 编辑框3, after a click and a key sent to it
    bool focusMoved = false;
};

class ProgramTest : public testing::Test {
protected:
    // The entry point's start sequence up to the creation event (the window still hidden), or all of it with the
    // window then activated.
    bool create(const ui::StartSteps& steps = {});
    bool open(const ui::StartSteps& steps = {});

    ui::MainWindow& window() const { return *window_; }
    const calc::CalibrationState& state() const { return events_->state(); }
    template <ui::ControlKind Kind>
    typename ui::WidgetOf<Kind>::type& widget(ui::ControlId<Kind> id) const {
        return window_->widget(id);
    }
    QString text(ui::ControlId<ui::ControlKind::EditBox> box) const { return widget(box).text(); }
    QComboBox& combo() const { return widget(ui::resolutionBox); }
    QLineEdit& comboField() const { return *combo().lineEdit(); }

    // The window that holds the keyboard: the open list's, else the main window's.
    QWindow* keyboardWindow() const;
    // A key pressed as the keyboard would: it goes to the focused control, or to an open list.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void press(const QKeySequence& keys) const;
    void focus(QWidget& control) const;
    // Types text one character at a time into the focused control; each character is one key press.
    void type(const QString& text) const;
    // Replaces the text of a field as a user does: select all, then type, or delete where the new text is empty.
    void retype(QLineEdit& field, const QString& text) const;
    // Chooses an item of the list as a user does; the handler runs queued, when events are next processed.
    void choose(int item, Choice how) const;
    // Turns the mouse wheel by notches (positive: away from the user) with the pointer at a point of the window; the
    // event goes to the widget there and on to its parents as long as they ignore it.
    void turnWheel(QPoint inWindow, int notches) const;
    // Presses the button; each message box that opens is read inside its modal loop, handed to whileShown, and then
    // dismissed.
    std::vector<ShownBox> pressButton(Press how = Press::Mouse, Dismiss dismiss = Dismiss::OkClicked,
                                      const std::function<void(QMessageBox&)>& whileShown = {});
    // The next Press::QueuedDuringStall press holds the event loop for stallMs (a busy handler) while a press of key
    // for the focused control and then the click queue up, as the window system queues what is pressed meanwhile.
    void queueKeyDuringStall(Qt::Key key, int stallMs = 300);

    std::unique_ptr<ui::MainWindow> window_;
    ui::WindowEvents* events_ = nullptr;  // owned by the window

private:
    ShownBox readBox(const QMessageBox& messageBox) const;

    // Set by queueKeyDuringStall, for the press queued behind the key.
    Qt::Key stalledKey_ = Qt::Key_unknown;
    int stallMs_ = 0;
};

}  // namespace uitest
