// Hostile input through the real widgets, offscreen: huge and strange pastes into the objective box and the combo's
// field, and seeded random interleavings of typing, pasting, list choices and clicks, each step checked against the
// same steps replayed on a bare calibration record.
#include "calc/calibration.hpp"
#include "calc/conversion.hpp"
#include "qt/events.hpp"
#include "qt/gbk.hpp"
#include "qt/main_window.hpp"
#include "tests/ui/ui_driver.hpp"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeySequence>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

QString resultText(float value) { return QString::fromLatin1(calc::realToText(value)); }

// The record that the window's handlers keep, computed by the bare calculator from the steps alone.
class Replay {
public:
    Replay() { state_.seedDefaults(calc::textToNumber("4")); }

    void objectiveText(const QString& text) { state_.setObjective(calc::textToNumber(ui::toGbk(text))); }
    void chose(int item) { state_.selectResolution(item); }
    void clicked() { state_.computeResults(); }
    const calc::CalibrationState& state() const { return state_; }

private:
    calc::CalibrationState state_;
};

void expectSameRecord(const calc::CalibrationState& window, const calc::CalibrationState& replayed) {
    EXPECT_EQ(bits(window.dotPitchMm), bits(replayed.dotPitchMm));
    EXPECT_EQ(window.objective, replayed.objective);
    EXPECT_EQ(bits(window.unitResult), bits(replayed.unitResult));
    EXPECT_EQ(bits(window.calibrationResult), bits(replayed.calibrationResult));
    EXPECT_EQ(bits(window.cameraPixelMm), bits(replayed.cameraPixelMm));
}

// `unit` repeated to at least `length` characters, then cut to exactly that; `head` goes first.
QString filled(const QString& head, const QString& unit, qsizetype length) {
    QString text = head;
    text.reserve(length);
    while (text.size() < length) text += unit;
    text.truncate(length);
    return text;
}

class HostileInputTest : public uitest::ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(open());
        expectSameRecord(state(), replay_.state());
    }

    // Selects all of the field's text and pastes text over it; returns the milliseconds the paste took to handle.
    qint64 paste(QLineEdit& field, const QString& text) const {
        QGuiApplication::clipboard()->setText(text);
        focus(field);
        press(QKeySequence(QKeySequence::SelectAll));
        QElapsedTimer timer;
        timer.start();
        press(QKeySequence(QKeySequence::Paste));
        QCoreApplication::processEvents();
        return timer.elapsed();
    }

    // Opens the list, walks to item by keyboard and takes it with Enter; the handler runs queued, afterwards.
    void chooseFromList(int item) const {
        choose(item, uitest::Choice::Keyboard);
        QCoreApplication::processEvents();
    }

    // Down on the closed list takes the next item, if there is one.
    void nextItem() const {
        focus(comboField());
        press(Qt::Key_Down);
        QCoreApplication::processEvents();
    }

    // After a click: the one box showed the calibration result, which 编辑框2 now holds, and 编辑框1 the unit result.
    void clickAndExpectResults(uitest::Dismiss dismiss) {
        const std::vector<uitest::ShownBox> shown = pressButton(uitest::Press::Mouse, dismiss);
        replay_.clicked();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(shown.front().text, resultText(replay_.state().calibrationResult));
        EXPECT_EQ(text(ui::calibrationBox), shown.front().text);
        EXPECT_EQ(text(ui::unitBox), resultText(replay_.state().unitResult));
        expectSameRecord(state(), replay_.state());
    }

    Replay replay_;
};

constexpr qsizetype megabyte = qsizetype{1} << 20;

// GBK holds the full-width characters, 倍, € and the Chinese ones; not Ā or the emoji, which become "?". Few of
// those, as each costs the conversion tens of microseconds (see the 64 KiB case).
const QString mixedUnit =
    QString::fromUtf8("４２倍€中文．ｅ３ＡＢ：；＜＝＞") + QString(46, QChar(u'标')) + QString::fromUtf8("Ā😀");

TEST_F(HostileInputTest, HugeAndStrangePastesKeepTheObjectiveAndTheButtonRight) {
    enum class Into { Objective, ComboField };
    struct Case {
        const char* name;
        Into into;
        QString text;
    };
    const QString digits = QStringLiteral("1234567890");
    const Case cases[] = {
        {"1 MB of digits", Into::Objective, filled({}, digits, megabyte)},
        {"12. then 1 MB of digits", Into::Objective, filled(QStringLiteral("12."), digits, megabyte)},
        {"1 MB of zeros then 42", Into::Objective, filled({}, QStringLiteral("0"), megabyte) + QStringLiteral("42")},
        {"10 MB of digits", Into::Objective, filled({}, digits, 10 * megabyte)},
        {"1 MB of mixed GBK and non-GBK", Into::Objective, filled({}, mixedUnit, megabyte)},
        // Each character outside GBK costs the conversion a call of its own; 64 KiB of them shows the same.
        {"-7 then 64 KiB of non-GBK", Into::Objective,
         filled(QStringLiteral("-7"), QString::fromUtf8("Ā😀"), 64 * 1024)},
        {"1 MB of CR LF then 5", Into::Objective, filled({}, QStringLiteral("\r\n"), megabyte) + QStringLiteral("5")},
        {"9 then 1 MB of NUL", Into::Objective, QStringLiteral("9") + QString(megabyte, QChar(0))},
        {"1 MB of digits", Into::ComboField, filled({}, digits, megabyte)},
        {"1 MB of mixed GBK and non-GBK", Into::ComboField, filled({}, mixedUnit, megabyte)},
        {"1 MB of CR LF", Into::ComboField, filled({}, QStringLiteral("\r\n"), megabyte)},
        {"1 MB of NUL", Into::ComboField, QString(megabyte, QChar(0))},
    };
    chooseFromList(2);  // a camera pixel, so that the calibration result is not zero
    replay_.chose(2);
    for (const Case& c : cases) {
        const char* where = c.into == Into::Objective ? "编辑框3" : "组合框1 field";
        SCOPED_TRACE(std::string(c.name) + " into " + where);
        QLineEdit& field = c.into == Into::Objective ? widget(ui::objectiveBox) : comboField();
        const qint64 ms = paste(field, c.text);
        std::printf("paste %-32s into %-14s %9lld chars: %6lld ms\n", c.name, where,
                    static_cast<long long>(c.text.size()), static_cast<long long>(ms));
        // Neither box cuts a paste short.
        EXPECT_EQ(field.text().size(), c.text.size());
        EXPECT_TRUE(field.text() == c.text);
        if (c.into == Into::Objective) {
            replay_.objectiveText(field.text());
        }
        expectSameRecord(state(), replay_.state());
        clickAndExpectResults(uitest::Dismiss::OkClicked);
    }
}

// With 10 MiB in any of the five boxes or the drop-down's field the box still types, undoes and clears, and the
// objective follows every edit of its box.
TEST_F(HostileInputTest, TenMebibytesInAnyBoxStayEditableAndUndoable) {
    const QString big(10 * megabyte, QLatin1Char('7'));
    chooseFromList(1);
    replay_.chose(1);
    struct Box {
        const char* name;
        QLineEdit* field;
    };
    const Box boxes[] = {{"编辑框1", &widget(ui::unitBox)},      {"编辑框2", &widget(ui::calibrationBox)},
                         {"编辑框3", &widget(ui::objectiveBox)}, {"编辑框4", &widget(ui::eyepieceBox)},
                         {"编辑框5", &widget(ui::zoomBox)},      {"组合框1 field", &comboField()}};
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        QLineEdit& field = *box.field;
        const bool objective = &field == &widget(ui::objectiveBox);
        const auto expectText = [&](const QString& want) {
            EXPECT_TRUE(field.text() == want) << field.text().size() << " characters";
            if (objective) replay_.objectiveText(want);
            expectSameRecord(state(), replay_.state());
        };
        paste(field, big);
        expectText(big);
        press(QKeySequence(QKeySequence::MoveToEndOfLine));
        type(QStringLiteral("5"));
        expectText(big + QStringLiteral("5"));
        press(QKeySequence(QKeySequence::Undo));
        expectText(big);
        press(QKeySequence(QKeySequence::SelectAll));
        press(Qt::Key_Delete);
        expectText(QString());
        press(QKeySequence(QKeySequence::Undo));
        expectText(big);
        retype(field, QStringLiteral("4"));
        expectText(QStringLiteral("4"));
        clickAndExpectResults(uitest::Dismiss::OkClicked);
    }
}

// Short texts that a user might type: digits, signs, points, exponents, full-width digits, junk.
QString randomTypedText(std::mt19937& random) {
    static const std::array<QString, 16> pieces{
        QStringLiteral("0"), QStringLiteral("4"),  QStringLiteral("7"), QStringLiteral("9"),
        QStringLiteral("-"), QStringLiteral("+"),  QStringLiteral("."), QStringLiteral("e"),
        QStringLiteral("E"), QStringLiteral(" "),  QStringLiteral("x"), QString::fromUtf8("４"),
        QString::fromUtf8("０"), QString::fromUtf8("倍"), QString::fromUtf8("€"), QString::fromUtf8("．"),
    };
    QString text;
    const int length = std::uniform_int_distribution<int>(0, 8)(random);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    for (int i = 0; i < length; ++i) text += pieces[piece(random)];
    return text;
}

// Pasted texts may also hold what the keyboard cannot give: line breaks, NUL, emoji, huge exponents.
QString randomPastedText(std::mt19937& random) {
    static const std::array<QString, 8> extras{
        QStringLiteral("\r\n"), QString(1, QChar(0)), QString::fromUtf8("😀"), QStringLiteral("1e308"),
        QStringLiteral("4294967300"), QStringLiteral("-2147483649"), QString::fromUtf8("Ā"), QStringLiteral("\t"),
    };
    QString text;
    const int parts = std::uniform_int_distribution<int>(1, 4)(random);
    for (int i = 0; i < parts; ++i) {
        text += std::uniform_int_distribution<int>(0, 1)(random) == 0
                    ? randomTypedText(random)
                    : extras[std::uniform_int_distribution<std::size_t>(0, extras.size() - 1)(random)];
    }
    return text;
}

class RandomSequenceTest : public HostileInputTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomSequenceTest, EveryStepKeepsTheRecordOfTheReplayedSteps) {
    enum Step {
        TypeObjective,
        PasteObjective,
        ChooseFromList,
        NextItem,
        TypeComboField,
        PasteComboField,
        TypeOtherBox,
        Click,
        StepCount
    };
    std::mt19937 random(GetParam());
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    int chosen = -1;  // the item the list shows, as the steps alone say
    constexpr int steps = 120;
    for (int i = 0; i < steps; ++i) {
        const auto step = static_cast<Step>(pick(StepCount));
        SCOPED_TRACE("seed " + std::to_string(GetParam()) + " step " + std::to_string(i) + " kind " +
                     std::to_string(step));
        switch (step) {
        case TypeObjective: {
            const QString text = randomTypedText(random);
            retype(widget(ui::objectiveBox), text);
            replay_.objectiveText(text);
            break;
        }
        case PasteObjective: {
            const QString text = randomPastedText(random);
            paste(widget(ui::objectiveBox), text);
            EXPECT_TRUE(text == widget(ui::objectiveBox).text());
            replay_.objectiveText(text);
            break;
        }
        case ChooseFromList: {
            const int item = pick(static_cast<int>(calc::resolutionPresets.size()));
            chooseFromList(item);
            chosen = item;
            replay_.chose(item);
            break;
        }
        case NextItem:
            nextItem();
            if (chosen + 1 < static_cast<int>(calc::resolutionPresets.size())) replay_.chose(++chosen);
            break;
        case TypeComboField: retype(comboField(), randomTypedText(random)); break;
        case PasteComboField: paste(comboField(), randomPastedText(random)); break;
        case TypeOtherBox: {
            static constexpr std::array others{ui::unitBox, ui::calibrationBox, ui::eyepieceBox, ui::zoomBox};
            retype(widget(others[static_cast<std::size_t>(pick(others.size()))]), randomTypedText(random));
            break;
        }
        case Click: clickAndExpectResults(uitest::allDismissals[pick(static_cast<int>(std::size(uitest::allDismissals)))]); break;
        case StepCount: break;
        }
        EXPECT_EQ(combo().currentIndex(), chosen);
        EXPECT_TRUE(window().isVisible());
        expectSameRecord(state(), replay_.state());
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequenceTest,
                         testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));

}  // namespace
