// The Qt window's events, handed to the toolkit-free rules of window/window_events.hpp: which signal raises which
// event, and the main window as the rules' front end.
#pragma once

#include "calc/calibration.hpp"
#include "qt/main_window.hpp"
#include "qt/queued_before_input.hpp"
#include "window/front_end.hpp"
#include "window/window_events.hpp"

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

// The main window as the event rules see it: its boxes' texts through the GBK boundary of qt/gbk.hpp, the list's
// current index, the program's message box.
class MainWindowFrontEnd : public window::FrontEnd {
public:
    explicit MainWindowFrontEnd(MainWindow& window) : window_(window) {}

    std::string boxText(window::ControlIndex box) override;
    void writeBoxText(window::ControlIndex box, std::string_view gbk) override;
    int chosenIndex() override;
    void showMessage(std::string_view gbkCaption, std::string_view gbkText) override;

    // The edit box of that row.
    QLineEdit& box(window::ControlIndex index) const;

private:
    MainWindow& window_;
};

// The handlers of one main window, owned by it (a child object). Construct it after the window is built, so that
// nothing that building raised reaches a handler; then call created() while the window is still hidden.
class WindowEvents : public QObject {
    Q_OBJECT

public:
    explicit WindowEvents(MainWindow& window, EventObserver* observer = nullptr);

    // The creation event: the default texts of the magnification boxes, then the record seeded from 编辑框3.
    void created();

    const calc::CalibrationState& state() const { return rules_.state(); }

private:
    void boxTextChanged(window::ControlIndex box);
    void resolutionChosen();
    void buttonClicked();
    void notify(Handler handler) const;

    MainWindow& window_;
    EventObserver* observer_;
    MainWindowFrontEnd frontEnd_;
    window::WindowEvents rules_;
    QueuedBeforeInput* choice_;  // the list choice, queued but handled before any later input
};

}  // namespace ui
