// Hostile input through the real widgets, offscreen: huge and strange pastes into the objective box and the combo's
// field, and seeded random interleavings of typing, pasting, list choices and clicks, each step checked against the
// same steps replayed on a bare calibration record.
#include "calc/calibration.hpp"
#include "calc/conversion.hpp"
#include "ui/controls.hpp"
#include "ui/events.hpp"
#include "ui/gbk.hpp"
#include "ui/main_window.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>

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

enum class Dismiss { OkClicked, Enter, Esc };

// `unit` repeated to at least `length` characters, then cut to exactly that; `head` goes first.
QString filled(const QString& head, const QString& unit, qsizetype length) {
    QString text = head;
    text.reserve(length);
    while (text.size() < length) text += unit;
    text.truncate(length);
    return text;
}

class HostileInputTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = ui::buildMainWindow(error);
        ASSERT_NE(window_, nullptr) << error;
        events_ = new ui::WindowEvents(*window_);
        events_->created();
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        expectSameRecord(state(), replay_.state());
    }

    const calc::CalibrationState& state() const { return events_->state(); }
    QLineEdit* box(std::string_view name) const { return window_->editBox(name); }
    QComboBox* combo() const { return window_->comboBox("组合框1"); }
    QLineEdit* comboField() const { return combo()->lineEdit(); }

    QWindow* keyboardWindow() const {
        QWidget* popup = QApplication::activePopupWidget();
        return popup != nullptr ? popup->windowHandle() : window_->windowHandle();
    }

    void focus(QWidget* widget) const {
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(widget->hasFocus());
    }

    // Selects all of the field's text and pastes text over it; returns the milliseconds the paste took to handle.
    qint64 paste(QLineEdit* field, const QString& text) const {
        QGuiApplication::clipboard()->setText(text);
        focus(field);
        QTest::keySequence(field, QKeySequence::SelectAll);
        QElapsedTimer timer;
        timer.start();
        QTest::keySequence(field, QKeySequence::Paste);
        QCoreApplication::processEvents();
        return timer.elapsed();
    }

    // Selects all of the field's text and types text over it, one key press a character.
    void retype(QLineEdit* field, const QString& text) const {
        focus(field);
        QTest::keySequence(field, QKeySequence::SelectAll);
        if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
        for (const char32_t c : text.toUcs4()) {
            const QString character = QString::fromUcs4(&c, 1);
            const Qt::Key key = c < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, keyboardWindow(), key, character, Qt::NoModifier);
        }
        EXPECT_EQ(field->text(), text);
    }

    // Opens the list, walks to item by keyboard and takes it with Enter; the handler runs queued, afterwards.
    void chooseFromList(int item) const {
        focus(combo());
        combo()->showPopup();
        QWidget* list = combo()->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        const int from = combo()->currentIndex();
        const int steps = from < 0 ? item + 1 : item - from;
        for (int i = 0; i < std::abs(steps); ++i) {
            QTest::keyClick(keyboardWindow(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        QTest::keyClick(keyboardWindow(), Qt::Key_Return);
        ASSERT_FALSE(list->isVisible());
        QCoreApplication::processEvents();
    }

    // Down on the closed list takes the next item, if there is one.
    void nextItem() const {
        focus(comboField());
        QTest::keyClick(comboField(), Qt::Key_Down);
        QCoreApplication::processEvents();
    }

    // Clicks the button, reads the message box inside its modal loop and dismisses it; returns the box's text.
    QString click(Dismiss dismiss) {
        QString shown;
        int boxes = 0;
        QPointer<QMessageBox> handled;
        QTimer watcher;
        watcher.setInterval(1);
        QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
            auto* messageBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (messageBox == nullptr || messageBox == handled || !messageBox->isVisible()) return;
            handled = messageBox;
            ++boxes;
            shown = messageBox->text();
            switch (dismiss) {
            case Dismiss::OkClicked: QTest::mouseClick(messageBox->button(QMessageBox::Ok), Qt::LeftButton); break;
            case Dismiss::Enter: QTest::keyClick(messageBox->windowHandle(), Qt::Key_Return); break;
            case Dismiss::Esc: QTest::keyClick(messageBox->windowHandle(), Qt::Key_Escape); break;
            }
        });
        watcher.start();
        QTest::mouseClick(window_->button("按钮1"), Qt::LeftButton);
        watcher.stop();
        replay_.clicked();
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The offscreen platform has no window manager to give the focus back to the main window.
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return shown;
    }

    // After a click: the box showed the calibration result, which 编辑框2 now holds, and 编辑框1 the unit result.
    void clickAndExpectResults(Dismiss dismiss) {
        const QString shown = click(dismiss);
        EXPECT_EQ(shown, resultText(replay_.state().calibrationResult));
        EXPECT_EQ(box("编辑框2")->text(), shown);
        EXPECT_EQ(box("编辑框1")->text(), resultText(replay_.state().unitResult));
        expectSameRecord(state(), replay_.state());
    }

    std::unique_ptr<ui::MainWindow> window_;
    ui::WindowEvents* events_ = nullptr;  // owned by the window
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
        // Qt's line edit shapes a megabyte of emoji for seconds; 64 KiB of them shows the same conversion.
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
        QLineEdit* field = c.into == Into::Objective ? box("编辑框3") : comboField();
        const qint64 ms = paste(field, c.text);
        std::printf("paste %-32s into %-14s %9lld chars: %6lld ms\n", c.name, where,
                    static_cast<long long>(c.text.size()), static_cast<long long>(ms));
        // Neither box cuts a paste short.
        EXPECT_EQ(field->text().size(), c.text.size());
        EXPECT_TRUE(field->text() == c.text);
        if (c.into == Into::Objective) {
            replay_.objectiveText(field->text());
        }
        expectSameRecord(state(), replay_.state());
        clickAndExpectResults(Dismiss::OkClicked);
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
            retype(box("编辑框3"), text);
            replay_.objectiveText(text);
            break;
        }
        case PasteObjective: {
            const QString text = randomPastedText(random);
            paste(box("编辑框3"), text);
            EXPECT_TRUE(box("编辑框3")->text() == text);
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
            static constexpr std::array<std::string_view, 4> others{"编辑框1", "编辑框2", "编辑框4", "编辑框5"};
            retype(box(others[static_cast<std::size_t>(pick(others.size()))]), randomTypedText(random));
            break;
        }
        case Click: clickAndExpectResults(static_cast<Dismiss>(pick(3))); break;
        case StepCount: break;
        }
        EXPECT_EQ(combo()->currentIndex(), chosen);
        EXPECT_TRUE(window_->isVisible());
        expectSameRecord(state(), replay_.state());
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequenceTest,
                         testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));

}  // namespace
