// The event handlers of the main window.
#include "ui/events.hpp"

#include "calc/conversion.hpp"
#include "ui/gbk.hpp"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

QString resultText(float value) { return QString::fromLatin1(calc::realToText(value)); }

// The one message box of a press: no parent, no icon, one OK button, modal for the whole program.
void showCalibrationResult(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("信息："), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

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
    QLineEdit* objective = window_.editBox("编辑框3");
    connect(objective, &QLineEdit::textChanged, this, &WindowEvents::objectiveChanged);
    for (const char* name : {"编辑框4", "编辑框5", "编辑框1", "编辑框2"}) {
        // These boxes change nothing; the observer still sees their events.
        connect(window_.editBox(name), &QLineEdit::textChanged, this, [this, name] { notify(name, "text changed"); });
    }
    // Queued, so that the handler reads the index of the chosen item once the drop-down has finished with it;
    // yet before any input that came after the choice, however long that input has been waiting.
    connect(window_.comboBox("组合框1"), &QComboBox::activated, choice_, &QueuedBeforeInput::post);
    connect(window_.button("按钮1"), &QPushButton::clicked, this, &WindowEvents::buttonClicked);
}

void WindowEvents::created() {
    notify("main window", "created");
    writeBoxText(*window_.editBox("编辑框5"), QStringLiteral("1"));
    writeBoxText(*window_.editBox("编辑框4"), QStringLiteral("60"));
    writeBoxText(*window_.editBox("编辑框3"), QStringLiteral("4"));
    state_.seedDefaults(calc::textToNumber(toGbk(window_.editBox("编辑框3")->text())));
}

void WindowEvents::objectiveChanged() {
    notify("编辑框3", "text changed");
    state_.setObjective(calc::textToNumber(toGbk(window_.editBox("编辑框3")->text())));
}

void WindowEvents::resolutionChosen() {
    notify("组合框1", "list item chosen");
    state_.selectResolution(window_.comboBox("组合框1")->currentIndex());
}

void WindowEvents::buttonClicked() {
    notify("按钮1", "clicked");
    state_.computeResults();
    showCalibrationResult(resultText(state_.calibrationResult));
    writeBoxText(*window_.editBox("编辑框1"), resultText(state_.unitResult));
    writeBoxText(*window_.editBox("编辑框2"), resultText(state_.calibrationResult));
}

void WindowEvents::notify(std::string_view control, std::string_view event) const {
    if (observer_ != nullptr) {
        observer_->handlerStarted(control, event);
    }
}

}  // namespace ui
