// The event handlers of the main window: Qt's signals to the event rules.
#include "qt/events.hpp"

#include "qt/gbk.hpp"
#include "qt/message_box.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cassert>

namespace ui {

void writeBoxText(QLineEdit& box, const QString& text) {
    if (box.text() == text) {
        emit box.textChanged(text);
    } else {
        box.setText(text);
    }
}

QLineEdit& MainWindowFrontEnd::box(window::ControlIndex index) const {
    auto* box = qobject_cast<QLineEdit*>(&window_.control(index));
    assert(box != nullptr);
    return *box;
}

std::string MainWindowFrontEnd::boxText(window::ControlIndex index) { return toGbk(box(index).text()); }

void MainWindowFrontEnd::writeBoxText(window::ControlIndex index, std::string_view gbk) {
    ui::writeBoxText(box(index), fromGbk(gbk));
}

int MainWindowFrontEnd::chosenIndex() { return window_.widget(resolutionBox).currentIndex(); }

// The one message box of a press: no parent, no icon, one OK button, modal for the whole program.
void MainWindowFrontEnd::showMessage(std::string_view gbkCaption, std::string_view gbkText) {
    ui::showMessage(fromGbk(gbkCaption), fromGbk(gbkText));
}

WindowEvents::WindowEvents(MainWindow& window, EventObserver* observer)
    : QObject(&window),
      window_(window),
      observer_(observer),
      frontEnd_(window),
      rules_(frontEnd_),
      choice_(new QueuedBeforeInput([this] { resolutionChosen(); }, this)) {
    // Every edit box's change reaches the rules, which act on 编辑框3's alone.
    for (window::ControlIndex index = 0; index < window_.controlLayouts().size(); ++index) {
        if (window_.controlLayouts()[index].kind != ControlKind::EditBox) continue;
        connect(&frontEnd_.box(index), &QLineEdit::textChanged, this, [this, index] { boxTextChanged(index); });
    }
    // Queued, so that the handler reads the index of the chosen item once the drop-down has finished with it;
    // yet before any input that came after the choice, however long that input has been waiting.
    connect(&window_.widget(resolutionBox), &QComboBox::activated, choice_, &QueuedBeforeInput::post);
    connect(&window_.widget(computeButton), &QPushButton::clicked, this, &WindowEvents::buttonClicked);
}

void WindowEvents::created() {
    notify(Handler::Created);
    rules_.created();
}

void WindowEvents::boxTextChanged(window::ControlIndex box) {
    if (box == objectiveBox.index) notify(Handler::ObjectiveChanged);
    rules_.boxTextChanged(box);
}

void WindowEvents::resolutionChosen() {
    notify(Handler::ResolutionChosen);
    rules_.listItemChosen();
}

void WindowEvents::buttonClicked() {
    notify(Handler::ButtonClicked);
    rules_.buttonClicked();
}

void WindowEvents::notify(Handler handler) const {
    if (observer_ != nullptr) {
        observer_->handlerStarted(handler);
    }
}

}  // namespace ui
