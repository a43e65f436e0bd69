// The window's six handled events: creation, the objective box, the two magnification boxes, the drop-down's
// list choice and the button. Each handler reads the controls afresh and calls one calculator operation.
#pragma once

#include "calc/calibration.hpp"
#include "ui/input_order.hpp"
#include "ui/main_window.hpp"

#include <QLineEdit>
#include <QObject>
#include <QString>

namespace ui {

// The four handlers: the window's creation, a change of 编辑框3, a choice from the list of 组合框1, a press of 按钮1.
enum class Handler { Created, ObjectiveChanged, ResolutionChosen, ButtonClicked };

// Sees each handler as it starts; for tests that check the order of events. Production code passes none.
class EventObserver {
public:
    virtual ~EventObserver() = default;
    virtual void handlerStarted(Handler handler) = 0;
};

// Writes a box's text from code and raises its text-changed event exactly once, before returning, with the new
// text in place; also when the text is unchanged, which QLineEdit::setText alone passes over in silence.
void writeBoxText(QLineEdit& box, const QString& text);

// The handlers of one main window, owned by it (a child object). Construct it after the window is built, so that
// nothing that building raised reaches a handler; then call created() while the window is still hidden.
class WindowEvents : public QObject {
    Q_OBJECT

public:
    explicit WindowEvents(MainWindow& window, EventObserver* observer = nullptr);

    // The creation event: the default texts of the magnification boxes, then the record seeded from 编辑框3.
    void created();

    const calc::CalibrationState& state() const { return state_; }

private:
    void objectiveChanged();
    void resolutionChosen();
    void buttonClicked();
    void notify(Handler handler) const;

    MainWindow& window_;
    EventObserver* observer_;
    calc::CalibrationState state_;
    QueuedBeforeInput* choice_;  // the list choice, queued but handled before any later input
};

}  // namespace ui
