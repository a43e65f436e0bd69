// Text that an input method commits reaches the boxes and the drop-down's field through Qt's input-method events,
// as fcitx5 or IBus deliver it, and the objective follows it: full-width digits count as the ASCII ones.
#include "calc/calibration.hpp"
#include "qt/events.hpp"
#include "qt/main_window.hpp"
#include "qt/start_sequence.hpp"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Drives the real window with input-method events sent straight to its line edits, then compares
// the text and the calibration record. The fixture starts the window and keeps its events object;
// compose selects a line's old text, sends a preedit and then a commit. Only the commit is meant
// to change the text, and the record shows whether the objective followed. Floats are compared by
// their bits, so a difference in the last place fails too.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

class InputMethodTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ui::StartedWindow started = ui::startWindow(error);
        ASSERT_NE(started.window, nullptr) << error;
        window_ = std::move(started.window);
        // A plain pointer beside the owned window: the fixture reads the record through it and
        // does not delete it.
        events_ = started.events;
    }

    // Replaces the text of the focused line with what an input method composes (preedit) and then commits.
    static void compose(QLineEdit& line, const QString& preedit, const QString& commit) {
        line.setFocus();
        // With the old text selected the commit replaces it; otherwise ４０ would join the 4 that
        // the objective box starts with.
        line.selectAll();
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(&line, &composing);
        // A default event has an empty preedit, so this one also ends the composition begun above.
        QInputMethodEvent committing;
        committing.setCommitString(commit);
        QApplication::sendEvent(&line, &committing);
    }

    std::unique_ptr<ui::MainWindow> window_;
    ui::WindowEvents* events_ = nullptr;
};

TEST_F(InputMethodTest, FullWidthDigitsCommittedGiveTheObjectiveOfTheAsciiOnes) {
    struct Row {
        const char* committed;
        const char* preedit;
        std::int32_t objective;
    };
    for (const Row row : {Row{"４０", "", 40}, Row{"40", "", 40}, Row{"４０", "si", 40}, Row{"１０", "shi", 10}}) {
        compose(window_->widget(ui::objectiveBox), QString::fromUtf8(row.preedit), QString::fromUtf8(row.committed));
        EXPECT_EQ(window_->widget(ui::objectiveBox).text(), QString::fromUtf8(row.committed)) << row.committed;
        EXPECT_EQ(events_->state().objective, row.objective) << row.committed;
    }
}

TEST_F(InputMethodTest, APreeditAloneChangesNeitherTheTextNorTheObjective) {
    QLineEdit& box = window_->widget(ui::objectiveBox);
    // Nothing is selected here, unlike in compose: a line edit removes its selection as soon as a
    // preedit arrives, so a selected 4 would be gone before any commit.
    box.setFocus();
    QInputMethodEvent composing(QStringLiteral("sishi"), {});
    QApplication::sendEvent(&box, &composing);
    EXPECT_EQ(box.text(), QStringLiteral("4"));
    EXPECT_EQ(events_->state().objective, 4);
}

TEST_F(InputMethodTest, FullWidthFortyGivesTheResultsOfForty) {
    calc::CalibrationState typed;
    typed.seedDefaults(40.0);
    typed.selectResolution(0);
    typed.computeResults();

    compose(window_->widget(ui::objectiveBox), {}, QStringLiteral("４０"));
    // Choosing and computing on a copy leaves the window's own record alone, so the objective is
    // all that the input method contributes. Had it stayed 4, the calibration result would be ten
    // times as large.
    calc::CalibrationState committed = events_->state();
    committed.selectResolution(0);
    committed.computeResults();
    EXPECT_EQ(bits(committed.unitResult), bits(typed.unitResult));
    EXPECT_EQ(bits(committed.calibrationResult), 0x40612315u);  // 3.51776624
    EXPECT_EQ(bits(committed.calibrationResult), bits(typed.calibrationResult));
}

TEST_F(InputMethodTest, CommittedTextReachesEveryBoxAndTheDropDownsFieldWithoutChoosingAnItem) {
    for (const auto box : {ui::unitBox, ui::calibrationBox, ui::eyepieceBox, ui::zoomBox}) {
        compose(window_->widget(box), {}, QStringLiteral("６０倍"));
        EXPECT_EQ(window_->widget(box).text(), QStringLiteral("６０倍")) << box.name();
    }
    QComboBox& combo = window_->widget(ui::resolutionBox);
    compose(*combo.lineEdit(), QStringLiteral("bai"), QStringLiteral("８００X６００"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("８００X６００"));
    EXPECT_EQ(combo.currentIndex(), -1);
    // The bits of 1.0f, the dot pitch that stands until a list item is chosen.
    EXPECT_EQ(bits(events_->state().dotPitchMm), 0x3F800000u);  // no resolution chosen
}

}  // namespace
