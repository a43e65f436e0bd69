// The event handlers of the main window.
#include "ui/events.hpp"

#include "calc/conversion.hpp"
#include "ui/gbk.hpp"
#include "ui/message_box.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

namespace {

QString resultText(float value) { return QString::fromLatin1(calc::realToText(value)); }

// The one message box of a press: no parent, no icon, one OK button, modal for the whole program.
void showCalibrationResult(const QString& text) { showMessage(QStringLiteral("信息："), text); }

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

WindowEvents::WindowEvents(MainWindow& window, EventObserver* observer)
    : QObject(&window),
      window_(window),
      observer_(observer),
      choice_(new QueuedBeforeInput([this] { resolutionChosen(); }, this)) {
    connect(&window_.widget(objectiveBox), &QLineEdit::textChanged, this, &WindowEvents::objectiveChanged);
    // Queued, so that the handler reads the index of the chosen item once the drop-down has finished with it;
    // yet before any input that came after the choice, however long that input has been waiting.
    connect(&window_.widget(resolutionBox), &QComboBox::activated, choice_, &QueuedBeforeInput::post);
    new ListClosingKeys(window_.widget(resolutionBox));
    connect(&window_.widget(computeButton), &QPushButton::clicked, this, &WindowEvents::buttonClicked);
}

void WindowEvents::created() {
    notify(Handler::Created);
    writeBoxText(window_.widget(zoomBox), QStringLiteral("1"));
    writeBoxText(window_.widget(eyepieceBox), QStringLiteral("60"));
    writeBoxText(window_.widget(objectiveBox), QStringLiteral("4"));
    state_.seedDefaults(calc::textToNumber(toGbk(window_.widget(objectiveBox).text())));
}

void WindowEvents::objectiveChanged() {
    notify(Handler::ObjectiveChanged);
    state_.setObjective(calc::textToNumber(toGbk(window_.widget(objectiveBox).text())));
}

void WindowEvents::resolutionChosen() {
    notify(Handler::ResolutionChosen);
    state_.selectResolution(window_.widget(resolutionBox).currentIndex());
}

void WindowEvents::buttonClicked() {
    notify(Handler::ButtonClicked);
    state_.computeResults();
    showCalibrationResult(resultText(state_.calibrationResult));
    writeBoxText(window_.widget(unitBox), resultText(state_.unitResult));
    writeBoxText(window_.widget(calibrationBox), resultText(state_.calibrationResult));
}

void WindowEvents::notify(Handler handler) const {
    if (observer_ != nullptr) {
        observer_->handlerStarted(handler);
    }
}

}  // namespace ui
