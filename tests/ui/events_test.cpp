// The window's events through its real widgets, offscreen: the creation event, the objective box, the list choice,
// the button with its message box, and the order in which the handlers run.
#include "calc/calibration.hpp"
#include "qt/layout_values.hpp"
#include "qt/events.hpp"
#include "qt/main_window.hpp"
#include "tests/ui/ui_driver.hpp"
#include "window/layout.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Drives the program's window with simulated user input and checks the texts in its widgets, the
// calculation state and the exact sequence of handler calls. The fixture attaches a recorder to a
// new window before its creation event; the recorder logs handlers through the observer interface
// and the remaining boxes through their own signals. A test typically notes the log's length,
// acts, runs the event loop so that queued handlers finish, and compares the entries added since.
// The recorder has to outlive the window, because the window's handlers call into it.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

QString qString(std::string_view utf8) { return ui::toQString(utf8); }

std::string utf8(const QString& text) { return text.toStdString(); }

// QRect is built from position and size, so its right() is left + width - 1, the last column
// inside the control; the wheel test counts inwards from that column.
QRect rectOf(const ui::ControlLayout& control) { return {control.left, control.top, control.width, control.height}; }

using uitest::Choice;
using uitest::Dismiss;
using uitest::Press;

// One handler call, or the text-changed signal of a box that no handler takes, with what could be seen then.
struct Call {
    std::string control;
    std::string event;
    QString text;  // the text of the control whose event it is (the combo's field for the combo)
    // -1 while no item is selected. It is copied at the moment of the call, so a later change of
    // selection does not alter the entry.
    int comboIndex;
    // The list counts as open while its own top-level window is visible, which shows whether a
    // handler ran before the drop-down had closed.
    bool listOpen;
    // A copy of Recorder::creating, which the fixture raises just before the creation event and
    // lowers again before the window is shown.
    bool duringCreation;
    bool windowVisible;

    std::string name() const { return control + " " + event; }
};

// The boxes whose changes no handler takes; the recorder sees them through their own signals.
constexpr ui::ControlId<ui::ControlKind::EditBox> unhandledBoxes[] = {ui::unitBox, ui::calibrationBox,
                                                                      ui::eyepieceBox, ui::zoomBox};

// Turns two sources, handler notifications and plain text signals, into one log in the order they
// happen. Each event must come from only one source: a box that has a handler must stay out of
// unhandledBoxes, or a single change would be logged twice.
class Recorder : public ui::EventObserver {
public:
    // Runs as a handler starts, so the text logged is what the handler is about to read. The
    // creation and click events carry no text of their own and are logged with an empty one.
    void handlerStarted(ui::Handler handler) override {
        switch (handler) {
        case ui::Handler::Created: record("main window", "created", {}); break;
        case ui::Handler::ObjectiveChanged:
            record(ui::objectiveBox.name(), "text changed", window->widget(ui::objectiveBox).text());
            break;
        case ui::Handler::ResolutionChosen:
            record(ui::resolutionBox.name(), "list item chosen", window->widget(ui::resolutionBox).currentText());
            break;
        case ui::Handler::ButtonClicked: record(ui::computeButton.name(), "clicked", {}); break;
        }
    }

    // Has to run before the first handler of the window, since record() reads through the pointer
    // set here. A test that opens several windows calls it once for each; the connections to an
    // earlier window end with that window's widgets.
    void watch(const ui::MainWindow& watched) {
        window = &watched;
        for (const auto box : unhandledBoxes) {
            // Passing context_ as the receiver ends the connection when the recorder is destroyed,
            // so the lambda cannot run with a dangling this. The box id is captured by value
            // because the loop variable is gone by the time the signal fires.
            QObject::connect(&watched.widget(box), &QLineEdit::textChanged, &context_,
                             [this, box] { record(box.name(), "text changed", window->widget(box).text()); });
        }
    }

    // Tests pass the log's length from before an action, so the result holds just the entries that
    // the action added. A from equal to the current length gives an empty vector.
    std::vector<std::string> names(std::size_t from = 0) const {
        std::vector<std::string> result;
        for (std::size_t i = from; i < calls.size(); ++i) result.push_back(calls[i].name());
        return result;
    }

    bool creating = false;
    std::vector<Call> calls;

private:
    // Takes the snapshot of the combo and window along with the event. The values are given by
    // position, so their order must match the fields of Call; swapping two of the bools would
    // still compile.
    void record(std::string_view control, std::string_view event, const QString& text) {
        const QComboBox& combo = window->widget(ui::resolutionBox);
        calls.push_back({std::string(control), std::string(event), text, combo.currentIndex(),
                         combo.view()->window()->isVisible(), creating, window->isVisible()});
    }

    // Null until watch() is called; record() uses it without a check.
    const ui::MainWindow* window = nullptr;
    QObject context_;
};

// Opens a shown window for every test with the recorder already listening. Tests that need a fresh
// window per case call open() again, which also empties the log.
class EventsTest : public uitest::ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(open()); }

    // A fresh window, watched from its building on, through its creation event; open() shows it too.
    ui::StartSteps watched() {
        // Entries of an earlier window are dropped here, so index 0 is the creation event of the
        // new one. The dismissal test relies on this when it skips the first four entries.
        recorder_.calls.clear();
        return {.observer = &recorder_,
                .beforeCreation =
                    [this](ui::MainWindow& window) {
                        // The pointer to the new window must be in place before the creation
                        // handler runs, as that handler is itself recorded. The flag is raised in
                        // the same step, so the creation event counts as part of creation.
                        recorder_.watch(window);
                        recorder_.creating = true;
                    },
                .beforeShow = [this](ui::MainWindow&) { recorder_.creating = false; }};
    }
    bool buildAndCreate() {
        const bool made = create(watched());
        // Creation without showing need not reach beforeShow, so the flag is lowered here as well.
        // Otherwise events raised later by the test would be logged as part of creation.
        recorder_.creating = false;
        return made;
    }
    bool open() { return ProgramTest::open(watched()); }

    // Presses the button, checks that exactly one box showed shownText while the result boxes kept their texts,
    // and that the boxes then hold unitText and shownText, each written once.
    void pressAndExpect(const char* shownText, const char* unitText, Press how = Press::Mouse,
                        Dismiss dismiss = Dismiss::OkClicked) {
        // These texts are taken before the press because each ShownBox carries what the result
        // boxes held while the message was up. Equality below proves that nothing is written until
        // the message is dismissed.
        const QString unitBefore = text(ui::unitBox);
        const QString calibrationBefore = text(ui::calibrationBox);
        const std::size_t from = recorder_.calls.size();
        const std::vector<uitest::ShownBox> shown = pressButton(how, dismiss);
        // A fatal failure here leaves only this helper, not the calling test. The check has to
        // come before front(), which is undefined on an empty vector.
        ASSERT_EQ(shown.size(), 1u);
        const uitest::ShownBox& seen = shown.front();
        EXPECT_EQ(utf8(seen.text), shownText);
        EXPECT_EQ(seen.unitBox, unitBefore);
        EXPECT_EQ(seen.calibrationBox, calibrationBefore);
        EXPECT_EQ(utf8(text(ui::unitBox)), unitText);
        EXPECT_EQ(utf8(text(ui::calibrationBox)), shownText);
        // The order is part of the check: the click first, then the unit, then the calibration. A
        // box written twice, or skipped because its text was unchanged, would change the list.
        EXPECT_EQ(recorder_.names(from),
                  (std::vector<std::string>{"按钮1 clicked", "编辑框1 text changed", "编辑框2 text changed"}));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(window().isVisible());
    }

    ~EventsTest() override { window_.reset(); }  // before the recorder that its handlers call

    // As a member of the derived class it would normally be destroyed before the inherited
    // window_, which is why the destructor body resets the window first.
    Recorder recorder_;
};

TEST_F(EventsTest, StartsWithTheDefaultTextsAndTheSeededState) {
    struct Case {
        ui::ControlId<ui::ControlKind::EditBox> box;
        const char* text;
    };
    for (const Case& c : {Case{ui::zoomBox, "1"}, Case{ui::eyepieceBox, "60"}, Case{ui::objectiveBox, "4"}, Case{ui::unitBox, "00.000"},
                          Case{ui::calibrationBox, "00.000"}}) {
        EXPECT_EQ(utf8(text(c.box)), c.text) << c.box.name();
    }
    // -1 is Qt's index for no selection, so the window starts with an empty field and not with the
    // first resolution.
    EXPECT_EQ(combo().currentIndex(), -1);
    EXPECT_EQ(combo().currentText(), QString());
    EXPECT_EQ(state().objective, 4);
    // 0x3F800000 is the bit pattern of 1.0f. Comparing bits demands the exact value and also tells
    // -0.0f from 0.0f, which == treats as equal.
    EXPECT_EQ(bits(state().dotPitchMm), 0x3F800000u);
    EXPECT_EQ(bits(state().cameraPixelMm), 0u);
    EXPECT_EQ(bits(state().unitResult), 0u);
    EXPECT_EQ(bits(state().calibrationResult), 0u);
}

class WindowCreation : public EventsTest {
protected:
    // Replaces the fixture's SetUp, which would show the window, so that the log can be examined
    // at the point where creation has ended and nothing is visible yet.
    void SetUp() override { ASSERT_TRUE(buildAndCreate()); }
};

TEST_F(WindowCreation, EachDefaultWriteRaisesOneNestedEventBeforeTheWindowIsShown) {
    const Recorder& recorder = recorder_;
    struct Expected {
        const char* name;
        const char* text;
    };
    // The creation handler is logged first and the three writes it causes follow in the order
    // zoom, eyepiece, objective. The two result boxes are missing on purpose: their 00.000 raises
    // no event.
    const Expected expected[] = {{"main window created", ""},
                                 {"编辑框5 text changed", "1"},
                                 {"编辑框4 text changed", "60"},
                                 {"编辑框3 text changed", "4"}};
    ASSERT_EQ(recorder.calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Call& call = recorder.calls[i];
        EXPECT_EQ(call.name(), expected[i].name);
        EXPECT_EQ(utf8(call.text), expected[i].text) << call.name();
        EXPECT_TRUE(call.duringCreation) << call.name();
        EXPECT_FALSE(call.windowVisible) << call.name();
    }
    EXPECT_FALSE(window().isVisible());
    // Nothing that building raised is held over for later.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.calls.size(), std::size(expected));
}

TEST_F(EventsTest, CodeWriteRaisesExactlyOneNestedEventWithTheNewTextInPlace) {
    for (const auto box : {ui::unitBox, ui::calibrationBox, ui::objectiveBox, ui::eyepieceBox, ui::zoomBox}) {
        // The first write repeats the box's current text and the third repeats the second.
        // QLineEdit::setText emits no textChanged for an equal text, so these two show that
        // writeBoxText raises the event even when nothing changes.
        for (const QString& written : {text(box), QStringLiteral("7"), QStringLiteral("7"), QString()}) {
            SCOPED_TRACE(std::string(box.name()) + " <- \"" + utf8(written) + "\"");
            const std::size_t from = recorder_.calls.size();
            ui::writeBoxText(widget(box), written);
            // Checked without running the event loop in between, so an event that was merely
            // queued would fail here.
            ASSERT_EQ(recorder_.calls.size(), from + 1);
            EXPECT_EQ(recorder_.calls.back().name(), std::string(box.name()) + " text changed");
            EXPECT_EQ(recorder_.calls.back().text, written);
            EXPECT_EQ(text(box), written);
        }
    }
    ui::writeBoxText(widget(ui::objectiveBox), QStringLiteral("25"));
    // The state already holds 25 before processEvents, so the objective's handler has run inside
    // the write itself.
    EXPECT_EQ(state().objective, 25);
    const std::size_t written = recorder_.calls.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder_.calls.size(), written);  // nothing left queued
}

// Each row changes one thing and presses the button; the rows run in order in one window.
TEST_F(EventsTest, EachPressShowsTheCalibrationResultThenWritesBothBoxes) {
    // One row of changes and expected results. A row with item -1 and a null objective changes
    // nothing, which differs from an empty objective: that one clears the box.
    struct Step {
        const char* change;
        int item;                   // the list item chosen, or -1
        const char16_t* objective;  // typed into 编辑框3, or null
        const char* shown;          // in the message box and then in 编辑框2
        const char* unit;           // in 编辑框1
    };
    // Choices and texts carry over from row to row, so moving a row changes what later rows
    // expect. The result is inverse to the objective: with 1600X1200 it is 140.711 divided by it,
    // so 4 gives 35.1777 and 10 gives 14.0711. With 800X600 the dividend is 281.421, so 40 gives
    // 7.03553. A text such as 4€5 counts as 4, while 4 and 0 around an invisible character count
    // as 40.
    const Step steps[] = {
        {"nothing chosen yet: dot pitch 1, no camera pixel", -1, nullptr, "0", "1"},
        {"pressed again without a change", -1, nullptr, "0", "1"},
        {"1600X1200 chosen", 0, nullptr, "35.1777", "4.06091"},
        {"pressed again without a change", -1, nullptr, "35.1777", "4.06091"},
        {"640X480 chosen", 3, nullptr, "87.9442", "4.06091"},
        {"1600X1200 chosen again", 0, nullptr, "35.1777", "4.06091"},
        {"objective 10", -1, u"10", "14.0711", "4.06091"},
        {"objective emptied: counts as 1", -1, u"", "140.711", "4.06091"},
        {"full-width objective １０", -1, u"１０", "14.0711", "4.06091"},
        {"objective -4: a negative result", -1, u"-4", "-35.1777", "4.06091"},
        {"objective 4€5: € ends the number", -1, u"4€5", "35.1777", "4.06091"},
        {"objective 0: counts as 1", -1, u"0", "140.711", "4.06091"},
        {"objective 4Ā5: Ā has no GBK form, ends the number", -1, u"4\u01005", "35.1777", "4.06091"},
        {"objective 10 again", -1, u"10", "14.0711", "4.06091"},
        {"objective 4😀5: one character outside GBK", -1, u"4\U0001F6005", "35.1777", "4.06091"},
        {"800X600 chosen", 2, nullptr, "70.3553", "4.06091"},
        // What the box shows is what counts: a space drawn where a no-break space is, nothing where an invisible
        // character is.
        {"objective 40 after a no-break space, as copied from a web page", -1, u"\u00A040", "7.03553", "4.06091"},
        {"objective 4, a zero-width space, 0: the box shows 40", -1, u"4\u200B0", "7.03553", "4.06091"},
        {"objective 40 after a byte-order mark", -1, u"\uFEFF40", "7.03553", "4.06091"},
        {"objective 40 after a right-to-left override", -1, u"\u202E40", "7.03553", "4.06091"},
        {"objective 4, a soft hyphen, 0: the box draws the hyphen as nothing and shows 40", -1, u"4\u00AD0",
         "7.03553", "4.06091"},
        {"objective 4, a variation selector, 0: the box shows 40", -1, u"4\uFE0F0", "7.03553", "4.06091"},
        {"objective 4, an acute accent, 0: the accent shows and ends the number", -1, u"4\u03010", "70.3553",
         "4.06091"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        const QString unitBefore = text(ui::unitBox);
        const QString calibrationBefore = text(ui::calibrationBox);
        if (step.item >= 0) choose(step.item, Choice::Keyboard);
        if (step.objective != nullptr) retype(widget(ui::objectiveBox), QString::fromUtf16(step.objective));
        // The list's handler is queued, so it must get its turn before the press. Running it here
        // also lets the two checks below show that a choice or an edit alone writes no result.
        QCoreApplication::processEvents();
        EXPECT_EQ(text(ui::unitBox), unitBefore);
        EXPECT_EQ(text(ui::calibrationBox), calibrationBefore);
        pressAndExpect(step.shown, step.unit);
    }
}

TEST_F(EventsTest, MessageBoxIsParentlessAndModalAndEveryDismissalWritesTheBoxes) {
    struct PressBy {
        const char* name;
        Press how;
    };
    for (const PressBy pressing : {PressBy{"mouse", Press::Mouse}, PressBy{"Space", Press::SpaceWithFocus}}) {
        for (const Dismiss dismissing : uitest::allDismissals) {
            SCOPED_TRACE(std::string("pressed by ") + pressing.name + ", dismissed by " + uitest::nameOf(dismissing));
            // A fresh window per combination restores 00.000 in the result boxes and resets the
            // log; otherwise the second round would start with 1 and 0 already in them.
            ASSERT_TRUE(open());
            const std::vector<uitest::ShownBox> shown = pressButton(pressing.how, dismissing);
            ASSERT_EQ(shown.size(), 1u);
            const uitest::ShownBox& seen = shown.front();
            EXPECT_EQ(seen.title, QStringLiteral("信息："));
            EXPECT_EQ(seen.text, QStringLiteral("0"));
            EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
            EXPECT_EQ(seen.buttonCount, 1);
            EXPECT_EQ(seen.standardButtons, QMessageBox::Ok);
            EXPECT_TRUE(seen.parentless);
            EXPECT_EQ(seen.modality, Qt::ApplicationModal);
            EXPECT_TRUE(seen.activeModal);
            // Wide enough for a title bar to show the caption beside the window manager's icon and buttons.
            EXPECT_GE(seen.width, 180);
            EXPECT_FALSE(seen.offersMinimise);
            EXPECT_EQ(seen.unitBox, QStringLiteral("00.000"));
            EXPECT_EQ(seen.calibrationBox, QStringLiteral("00.000"));
            EXPECT_EQ(seen.objectiveBox, QStringLiteral("4"));
            EXPECT_FALSE(seen.focusMoved);

            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(window().isVisible());
            EXPECT_EQ(text(ui::unitBox), QStringLiteral("1"));
            EXPECT_EQ(text(ui::calibrationBox), QStringLiteral("0"));
            // Entries 0 to 3 are the creation event and its three default writes, so the list
            // starts at the click.
            EXPECT_EQ(recorder_.names(4), (std::vector<std::string>{"按钮1 clicked", "编辑框1 text changed",
                                                                      "编辑框2 text changed"}));
        }
    }
}

// A box that was minimised comes back, restored, on top and active, when the blocked main window is activated, as
// the window manager does for a click into it; the box is still the one shown, and the press goes on as usual.
TEST_F(EventsTest, AMinimisedMessageBoxComesBackWhenTheMainWindowIsActivated) {
    bool minimised = false;
    bool restored = false;
    bool active = false;
    // The callback works on the message while it is still open and stores its findings in outer
    // variables, which are checked once the press has returned.
    const std::vector<uitest::ShownBox> shown = pressButton(Press::Mouse, Dismiss::OkClicked, [&](QMessageBox& box) {
        box.showMinimized();
        // Read before the main window is activated: if the box had never been minimised, the
        // restored check would succeed without proving anything.
        minimised = box.isMinimized();
        window().activateWindow();
        restored = QTest::qWaitFor([&] { return !box.isMinimized() && box.isVisible(); }, 1000);
        active = QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }, 1000);
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(active);
    EXPECT_EQ(text(ui::calibrationBox), QStringLiteral("0"));
}

TEST_F(EventsTest, ListChoiceIsHandledAfterTheListIsDoneAndReadsTheChosenIndex) {
    // Whether the handler had run when the drop-down announced the choice: a queued handler has not.
    std::size_t from = 0;
    std::vector<bool> handledWhenAnnounced;
    // Declared after the variables that the lambda captures, so it is destroyed first and takes
    // the connection with it. The combo belongs to the fixture and outlives this test body.
    QObject probe;
    QObject::connect(&combo(), &QComboBox::activated, &probe,
                     [&] { handledWhenAnnounced.push_back(recorder_.calls.size() > from); });
    struct Case {
        int item;
        Choice how;
    };
    // Every row picks an item other than the one selected at that point (none, 0, 1, 2, 3, 2, 1,
    // 0, then 3), so each is a real change. Picking the same item again has its own test.
    for (const Case c : {Case{0, Choice::Keyboard}, Case{1, Choice::Keyboard}, Case{2, Choice::Keyboard},
                         Case{3, Choice::Keyboard}, Case{2, Choice::Mouse}, Case{1, Choice::Mouse},
                         Case{0, Choice::Mouse}, Case{3, Choice::Mouse}}) {
        SCOPED_TRACE("item " + std::to_string(c.item) + (c.how == Choice::Mouse ? " by mouse" : " by keyboard"));
        handledWhenAnnounced.clear();
        // The lambda above reads this variable by reference, so it has to be updated before the
        // choice; a stale value would make the handler look as if it had already run.
        from = recorder_.calls.size();
        choose(c.item, c.how);
        QCoreApplication::processEvents();
        // One element means that the choice was announced once; false means that the handler had
        // not yet run at that time.
        EXPECT_EQ(handledWhenAnnounced, std::vector<bool>{false});
        ASSERT_EQ(recorder_.names(from), std::vector<std::string>{"组合框1 list item chosen"});
        EXPECT_FALSE(recorder_.calls.back().listOpen);
        EXPECT_EQ(recorder_.calls.back().comboIndex, c.item);
        EXPECT_EQ(recorder_.calls.back().text, qString(calc::resolutionPresets[std::size_t(c.item)].itemText));
        EXPECT_EQ(bits(state().cameraPixelMm), bits(calc::resolutionPresets[std::size_t(c.item)].cameraPixelMm));
        EXPECT_EQ(bits(state().dotPitchMm), bits(calc::pickedDotPitchMm));
    }
}

// On a busy machine Down in the field and a click on the button wait together behind a held event loop; the choice
// that Down makes counts for the click, in the order in which the user made them.
TEST_F(EventsTest, AChoiceAndAClickQueuedWhileTheLoopIsHeldCountInTheOrderMade) {
    // The Down key goes to whichever widget has the focus, so the combo must have it before the
    // key is queued.
    focus(combo());
    const std::size_t from = recorder_.calls.size();
    queueKeyDuringStall(Qt::Key_Down);
    const std::vector<uitest::ShownBox> shown = pressButton(Press::QueuedDuringStall);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(utf8(shown.front().text), "35.1777");  // objective 4 with 1600X1200, not the "0" of no choice
    EXPECT_EQ(combo().currentIndex(), 0);
    EXPECT_EQ(utf8(text(ui::unitBox)), "4.06091");
    // The list's entry must come before the click although its handler is queued; a click that
    // overtook it would calculate with no resolution chosen and show 0.
    EXPECT_EQ(recorder_.names(from), (std::vector<std::string>{"组合框1 list item chosen", "按钮1 clicked",
                                                               "编辑框1 text changed", "编辑框2 text changed"}));
}

TEST_F(EventsTest, ChoosingTheSelectedItemAgainKeepsTheState) {
    for (const Choice how : {Choice::Keyboard, Choice::Mouse}) {
        SCOPED_TRACE(how == Choice::Mouse ? "by mouse" : "by keyboard");
        ASSERT_TRUE(open());
        choose(0, how);
        QCoreApplication::processEvents();
        const calc::CalibrationState before = state();
        choose(0, how);
        QCoreApplication::processEvents();
        EXPECT_EQ(combo().currentIndex(), 0);
        EXPECT_EQ(combo().currentText(), QStringLiteral("1600X1200"));
        EXPECT_EQ(bits(state().dotPitchMm), bits(before.dotPitchMm));
        EXPECT_EQ(bits(state().cameraPixelMm), bits(before.cameraPixelMm));
        EXPECT_EQ(state().objective, before.objective);
        pressAndExpect("35.1777", "4.06091");
    }
}

// Closing the list is no choice, whichever way it closes and whatever item is highlighted in it.
TEST_F(EventsTest, TypingOrClosingTheListWithoutAChoiceChoosesNothing) {
    enum class Close { No, Key, ClickAway };
    struct Case {
        const char* what;
        const char* typed;  // into the combo's field, or null
        int downs;          // Down presses in the opened list before it closes
        Close close;        // the list opened, then closed with then or by a click on the window
        Qt::Key then;       // pressed afterwards (Key_unknown: none)
        Qt::KeyboardModifiers modifiers;
        bool byCode;  // the selection changed by code instead
    };
    const Case cases[] = {
        {"an item's text typed", "800X600", 0, Close::No, Qt::Key_unknown, {}, false},
        {"an item's text typed, then Enter", "800X600", 0, Close::No, Qt::Key_Return, {}, false},
        {"an item's text typed, then Tab away", "640X480", 0, Close::No, Qt::Key_Tab, {}, false},
        {"a partial item text typed, then Enter", "1280", 0, Close::No, Qt::Key_Return, {}, false},
        {"the list opened and closed with Esc", nullptr, 0, Close::Key, Qt::Key_Escape, {}, false},
        {"the list opened and closed with F4", nullptr, 0, Close::Key, Qt::Key_F4, {}, false},
        {"the list opened and closed with Alt+Up", nullptr, 0, Close::Key, Qt::Key_Up, Qt::AltModifier, false},
        {"the list opened and closed with Alt+Down", nullptr, 0, Close::Key, Qt::Key_Down, Qt::AltModifier, false},
        {"another item highlighted, then F4", nullptr, 2, Close::Key, Qt::Key_F4, {}, false},
        {"another item highlighted, then Alt+Up", nullptr, 2, Close::Key, Qt::Key_Up, Qt::AltModifier, false},
        {"another item highlighted, then Esc", nullptr, 2, Close::Key, Qt::Key_Escape, {}, false},
        {"the list opened and closed by a click on the window", nullptr, 0, Close::ClickAway, Qt::Key_unknown, {},
         false},
        {"the selection changed by code", nullptr, 0, Close::No, Qt::Key_unknown, {}, true},
    };
    // With a choice already made, the state holds values that a stray handler call could replace;
    // with none, it could fill in values that should still be missing.
    for (const bool pickedBefore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (pickedBefore ? " after 1600X1200 was chosen" : " with none chosen"));
            ASSERT_TRUE(open());
            if (pickedBefore) choose(0, Choice::Keyboard);
            QCoreApplication::processEvents();
            const calc::CalibrationState before = state();
            const int selected = combo().currentIndex();
            const std::size_t from = recorder_.calls.size();
            focus(combo());
            if (c.typed != nullptr) {
                // Selecting everything first makes the typed text replace the field's content;
                // after an earlier choice it would otherwise be added to 1600X1200.
                press(QKeySequence(QKeySequence::SelectAll));
                type(QString::fromLatin1(c.typed));
            }
            QWidget& list = *combo().view()->window();
            if (c.close != Close::No) {
                press(Qt::Key_F4);
                // Keys sent before the list is on screen could miss it, so the test waits for the
                // window to be exposed first.
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
                for (int i = 0; i < c.downs; ++i) press(Qt::Key_Down);
            }
            if (c.close == Close::ClickAway) {
                QLineEdit& objective = widget(ui::objectiveBox);
                // An open popup receives mouse clicks even outside its own area, so the click is
                // sent to the list's window at a point converted from the centre of the objective
                // box. That point lies outside the list and closes it.
                const QPoint away = list.mapFromGlobal(objective.mapToGlobal(objective.rect().center()));
                QTest::mouseClick(list.windowHandle(), Qt::LeftButton, {}, away);
            }
            // setCurrentIndex moves the selection without the user-choice signal activated. After
            // 1600X1200 was chosen the field then shows 800X600, yet the press must still give
            // 35.1777 and not 70.3553.
            if (c.byCode) combo().setCurrentIndex(2);
            if (c.then != Qt::Key_unknown) press(c.then, c.modifiers);
            QCoreApplication::processEvents();
            EXPECT_FALSE(list.isVisible());
            for (std::size_t i = from; i < recorder_.calls.size(); ++i) EXPECT_NE(recorder_.calls[i].control, "组合框1");
            // The index is compared only where the list was opened, since a change by code, and
            // possibly a typed item text, moves it without counting as a choice.
            if (c.close != Close::No) {
                EXPECT_EQ(combo().currentIndex(), selected);
            }
            EXPECT_EQ(bits(state().dotPitchMm), bits(before.dotPitchMm));
            EXPECT_EQ(bits(state().cameraPixelMm), bits(before.cameraPixelMm));
            pressAndExpect(pickedBefore ? "35.1777" : "0", pickedBefore ? "4.06091" : "1");
        }
    }
}

// Only a choice from the opened list, by mouse or keyboard, chooses: the wheel over the closed drop-down changes
// neither its field nor its selection, with the focus in it or elsewhere, over the field or the arrow.
TEST_F(EventsTest, TheWheelOverTheClosedListChoosesNothing) {
    const QRect area = rectOf(ui::resolutionBox.layout());
    struct Where {
        const char* name;
        QPoint at;
    };
    const Where places[] = {{"field", QPoint(area.left() + 20, area.center().y())},
                            {"arrow", QPoint(area.right() - 6, area.center().y())}};
    for (const bool pickedBefore : {false, true}) {
        for (const bool focused : {true, false}) {
            for (const Where& where : places) {
                for (const int notches : {-1, 1, -3}) {
                    SCOPED_TRACE(std::string(where.name) + (focused ? ", focused" : ", not focused") +
                                 (pickedBefore ? ", after 1280X960 was chosen" : ", with none chosen") + ", " +
                                 std::to_string(notches) + " notches");
                    ASSERT_TRUE(open());
                    // Item 1 has neighbours on both sides, so a wheel that did act would show in
                    // either direction.
                    if (pickedBefore) choose(1, Choice::Keyboard);
                    // The cast gives both branches the common type QWidget&; a QComboBox and a
                    // QLineEdit have none that the conditional operator could find by itself.
                    focus(focused ? static_cast<QWidget&>(combo()) : widget(ui::objectiveBox));
                    QCoreApplication::processEvents();
                    const calc::CalibrationState before = state();
                    const int index = combo().currentIndex();
                    const std::string field = utf8(combo().currentText());
                    const std::size_t from = recorder_.calls.size();
                    turnWheel(where.at, notches);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(combo().currentIndex(), index);
                    EXPECT_EQ(utf8(combo().currentText()), field);
                    EXPECT_EQ(recorder_.names(from), std::vector<std::string>{});
                    EXPECT_EQ(bits(state().cameraPixelMm), bits(before.cameraPixelMm));
                    EXPECT_EQ(bits(state().dotPitchMm), bits(before.dotPitchMm));
                }
            }
        }
    }
    pressAndExpect("43.9721", "4.06091");  // the last window had 1280X960 chosen
}

TEST_F(EventsTest, TextInTheBoxesThatEnterNoResultChangesNothing) {
    choose(0, Choice::Keyboard);
    QCoreApplication::processEvents();
    pressAndExpect("35.1777", "4.06091");
    // Taken after a press, so that both result fields hold calculated numbers and the later
    // comparisons cover them too.
    const calc::CalibrationState reference = state();
    struct Case {
        ui::ControlId<ui::ControlKind::EditBox> box;
        const char16_t* typed;
    };
    for (const Case c : {Case{ui::eyepieceBox, u"0"}, Case{ui::eyepieceBox, u""}, Case{ui::eyepieceBox, u"10"}, Case{ui::zoomBox, u"0"},
                         Case{ui::zoomBox, u""}, Case{ui::zoomBox, u"２"}, Case{ui::unitBox, u"999"}, Case{ui::calibrationBox, u"abc"}}) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(std::string(c.box.name()) + " \"" + utf8(typed) + "\"");
        retype(widget(c.box), typed);
        QCoreApplication::processEvents();
        EXPECT_EQ(state().objective, reference.objective);
        EXPECT_EQ(bits(state().dotPitchMm), bits(reference.dotPitchMm));
        EXPECT_EQ(bits(state().cameraPixelMm), bits(reference.cameraPixelMm));
        // For the two result boxes this also shows that a typed text such as 999 stays while the
        // message is up and is then overwritten.
        pressAndExpect("35.1777", "4.06091");
        EXPECT_EQ(bits(state().unitResult), bits(reference.unitResult));
        EXPECT_EQ(bits(state().calibrationResult), bits(reference.calibrationResult));
    }
}

// Each row is one user edit of the objective box, in order; each raises one event and sets the objective.
TEST_F(EventsTest, EveryUserEditOfTheObjectiveReachesItsHandlerOnce) {
    struct Edit {
        const char* what;
        QString clipboard;   // put on the clipboard first, when not null
        QString typed;       // typed, when not empty
        QKeySequence keys;   // pressed, when not empty
        QString after;       // the box's text afterwards
        std::int32_t objective;
    };
    // Joins the first chord of each standard shortcut into one sequence, so that a single press
    // call selects everything and then cuts it.
    const QKeySequence selectAllThenCut{QKeySequence(QKeySequence::SelectAll)[0], QKeySequence(QKeySequence::Cut)[0]};
    // Each row builds on the text left by the one before: 1, 12, 123, then 123０, which counts as
    // 1230. The cut empties the box, which counts as 1, and undo brings 23 back. Home moves only
    // the cursor, so rows that begin with it still raise one event.
    const Edit edits[] = {
        {"a key typed over the selection", {}, "1", {}, "1", 1},
        {"a key typed", {}, "2", {}, "12", 12},
        {"a paste", "3", {}, QKeySequence::Paste, "123", 123},
        {"a paste of a full-width digit", "０", {}, QKeySequence::Paste, "123０", 1230},
        {"a backspace", {}, {}, QKeySequence(Qt::Key_Backspace), "123", 123},
        {"Home, then delete", {}, {}, QKeySequence(Qt::Key_Home, Qt::Key_Delete), "23", 23},
        {"select all, then cut", {}, {}, selectAllThenCut, "", 1},
        {"an undo", {}, {}, QKeySequence::Undo, "23", 23},
        {"a redo", {}, {}, QKeySequence::Redo, "", 1},
        {"another undo", {}, {}, QKeySequence::Undo, "23", 23},
        {"Home, then a minus sign", {}, {}, QKeySequence(Qt::Key_Home, Qt::Key_Minus), "-23", -23},
    };
    focus(widget(ui::objectiveBox));
    // Selects the default 4, so that the first typed key replaces it and gives 1 and not 41 or 14.
    press(QKeySequence(QKeySequence::SelectAll));
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        // A null string leaves the clipboard alone, so what the cut row puts there survives the
        // rows after it.
        if (!edit.clipboard.isNull()) QGuiApplication::clipboard()->setText(edit.clipboard);
        const std::size_t from = recorder_.calls.size();
        if (!edit.typed.isEmpty()) type(edit.typed);
        if (!edit.keys.isEmpty()) press(edit.keys);
        EXPECT_EQ(text(ui::objectiveBox), edit.after);
        ASSERT_EQ(recorder_.names(from), std::vector<std::string>{"编辑框3 text changed"});
        EXPECT_EQ(recorder_.calls.back().text, edit.after);
        EXPECT_EQ(state().objective, edit.objective);
    }
    // The cut was the last step to set the clipboard, so it still holds the 23 removed from the
    // box; undo and redo leave it unchanged.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("23"));
}

}  // namespace
