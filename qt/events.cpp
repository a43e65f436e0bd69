// The event handlers of the main window: Qt's signals to the event rules.
#include "qt/events.hpp"

#include "qt/gbk.hpp"
#include "qt/message_box.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cassert>

namespace ui {

namespace {

// Closes the opened list with nothing chosen on F4, Alt+Down and Alt+Up: Qt 6.8 takes F4 and Alt+Down for choosing
// the highlighted item (when it asks whether they are shortcuts), Qt 6.4 does not, and closing the list is no choice.
class ListClosingKeys final : public QObject {
public:
    explicit ListClosingKeys(QComboBox& box) : QObject(&box), box_(box) { box.view()->installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        const bool alt = key.modifiers().testFlag(Qt::AltModifier);
        if (key.key() != Qt::Key_F4 && !(alt && (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up))) return false;
        box_.hidePopup();
        key.accept();
        return true;
    }

private:
    QComboBox& box_;
};

}  // namespace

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
    new ListClosingKeys(window_.widget(resolutionBox));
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
