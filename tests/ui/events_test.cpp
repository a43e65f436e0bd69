// The window's events through its real widgets, offscreen: the creation event, the objective box, the list choice,
// the button with its message box, and the order in which the handlers run.
#include "calc/calibration.hpp"
#include "ui/controls.hpp"
#include "ui/events.hpp"
#include "ui/main_window.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

QString qString(std::string_view utf8) { return ui::toQString(utf8); }

std::string utf8(const QString& text) { return text.toStdString(); }

// One handler call, with what the handler could see when it started.
struct Call {
    std::string control;
    std::string event;
    QString text;  // the text of the control whose event it is (the combo's field for the combo)
    int comboIndex;
    bool listOpen;
    bool duringCreation;
    bool windowVisible;

    std::string name() const { return control + " " + event; }
};

class Recorder : public ui::EventObserver {
public:
    void handlerStarted(std::string_view control, std::string_view event) override {
        Call call{std::string(control), std::string(event), {}, -2, false, creating, false};
        if (window != nullptr) {
            if (const QLineEdit* box = window->editBox(control)) call.text = box->text();
            const QComboBox* combo = window->comboBox("组合框1");
            if (control == "组合框1") call.text = combo->currentText();
            call.comboIndex = combo->currentIndex();
            call.listOpen = combo->view()->window()->isVisible();
            call.windowVisible = window->isVisible();
        }
        calls.push_back(call);
    }

    std::vector<std::string> names(std::size_t from = 0) const {
        std::vector<std::string> result;
        for (std::size_t i = from; i < calls.size(); ++i) result.push_back(calls[i].name());
        return result;
    }

    const ui::MainWindow* window = nullptr;
    bool creating = false;
    std::vector<Call> calls;
};

// Builds a window and its handlers, with the recorder watching, and runs the creation event while it is hidden.
struct Program {
    bool start(Recorder& recorder) {
        std::string error;
        window = ui::buildMainWindow(error);
        EXPECT_NE(window, nullptr) << error;
        if (!window) return false;
        recorder.window = window.get();
        events = new ui::WindowEvents(*window, &recorder);
        recorder.creating = true;
        events->created();
        recorder.creating = false;
        return true;
    }

    std::unique_ptr<ui::MainWindow> window;
    ui::WindowEvents* events = nullptr;  // owned by the window
};

// How the button is pressed, and how its message box is dismissed.
enum class Press { Mouse, SpaceWithFocus };
enum class Dismiss { OkClicked, Enter, Esc, Close };
// How an item of the list is chosen: the list opened and the item picked by keyboard, or by mouse.
enum class Choice { Keyboard, Mouse };

// A message box as it was while its modal loop ran, and what the main window showed and took meanwhile.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    qsizetype buttonCount = 0;
    bool parentless = false;
    Qt::WindowModality modality = Qt::NonModal;
    bool activeModal = false;  // the program's modal window at that moment
    QString unitBox;         // 编辑框1
    QString calibrationBox;  // 编辑框2
    QString objectiveBox;    // 编辑框3, after a click and a key sent to it
    bool focusMoved = false;
};

class EventsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(open()); }

    bool open() {
        program_ = {};
        recorder_ = {};
        if (!program_.start(recorder_)) return false;
        window().show();
        window().activateWindow();
        return QTest::qWaitForWindowActive(&window());
    }

    ui::MainWindow& window() const { return *program_.window; }
    const calc::CalibrationState& state() const { return program_.events->state(); }
    QLineEdit* box(std::string_view name) const { return window().editBox(name); }
    QString text(std::string_view name) const { return box(name)->text(); }
    QComboBox* combo() const { return window().comboBox("组合框1"); }

    // A key pressed as the keyboard would: it goes to the focused control, or to an open list.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(keyboardWindow(), key, modifiers);
    }
    void press(const QKeySequence& keys) const { QTest::keySequence(keyboardWindow(), keys); }

    // The window that holds the keyboard: the open list's, else the main window's.
    QWindow* keyboardWindow() const {
        QWidget* popup = QApplication::activePopupWidget();
        return popup != nullptr ? popup->windowHandle() : window().windowHandle();
    }

    void focus(std::string_view name) const {
        QWidget* control = window().control(name);
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget())) << name;
    }

    // Types text one character at a time into the focused control; each character is one key press.
    void type(const QString& text) const {
        for (const char32_t c : text.toUcs4()) {
            const QString character = QString::fromUcs4(&c, 1);
            const Qt::Key key = c < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, keyboardWindow(), key, character, Qt::NoModifier);
        }
    }

    // Replaces the text of a box as a user does: select all, then type, or delete where the new text is empty.
    void retype(std::string_view name, const QString& text) const {
        focus(name);
        press(QKeySequence(QKeySequence::SelectAll));
        if (text.isEmpty()) {
            press(Qt::Key_Backspace);
        } else {
            type(text);
        }
        ASSERT_EQ(box(name)->text(), text) << name;
    }

    // Chooses an item of the list as a user does.
    void choose(int item, Choice how) const {
        QComboBox* list = combo();
        QAbstractItemView* view = list->view();
        if (how == Choice::Keyboard) {
            focus("组合框1");
            press(Qt::Key_F4);
        } else {
            QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 4, list->height() / 2));
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        if (how == Choice::Keyboard) {
            // From no current item, the first Down goes to the first item.
            const int from = list->currentIndex();
            const int steps = from < 0 ? item + 1 : item - from;
            for (int i = 0; i < std::abs(steps); ++i) press(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
            press(Qt::Key_Return);
        } else {
            // The pointer moves from the arrow into the list, onto the item, and clicks it.
            QWindow* listWindow = view->window()->windowHandle();
            const QRect itemRect = view->visualRect(view->model()->index(item, 0));
            const QPoint at = view->viewport()->mapTo(view->window(), itemRect.center());
            QTest::mouseMove(listWindow, QPoint(1, 1));
            QTest::mouseMove(listWindow, at);
            QTest::mouseClick(listWindow, Qt::LeftButton, {}, at);
        }
        ASSERT_FALSE(view->window()->isVisible());
    }

    // Presses the button; the message box that opens is read inside its modal loop and then dismissed.
    std::vector<ShownBox> pressButton(Press how = Press::Mouse, Dismiss dismiss = Dismiss::OkClicked) {
        std::vector<ShownBox> shown;
        QPointer<QMessageBox> handled;
        int ticksOpenAfterDismissal = 0;
        QTimer watcher;
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
            // A box that the dismissal left open fails the test instead of hanging it.
            if (handled && handled->isVisible() && ++ticksOpenAfterDismissal == 200) {
                ADD_FAILURE() << "the message box stayed open after its dismissal";
                handled->done(0);
            }
            // Looked for among all windows, so that a box that is not modal is still found and dismissed.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* messageBox = qobject_cast<QMessageBox*>(widget);
                if (messageBox == nullptr || messageBox == handled || !messageBox->isVisible()) continue;
                handled = messageBox;
                shown.push_back(readBox(*messageBox));
                dismissBox(*messageBox, dismiss);
                return;
            }
        });
        watcher.start();
        if (how == Press::Mouse) {
            QTest::mouseClick(window().button("按钮1"), Qt::LeftButton);
        } else {
            focus("按钮1");
            press(Qt::Key_Space);
        }
        watcher.stop();
        // The offscreen platform has no window manager to give the focus back to the main window.
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        return shown;
    }

    ShownBox readBox(const QMessageBox& messageBox) const {
        ShownBox seen;
        seen.title = messageBox.windowTitle();
        seen.text = messageBox.text();
        seen.icon = messageBox.icon();
        seen.standardButtons = messageBox.standardButtons();
        seen.buttonCount = messageBox.buttons().size();
        seen.parentless = messageBox.parentWidget() == nullptr;
        seen.modality = messageBox.windowModality();
        seen.activeModal = QApplication::activeModalWidget() == &messageBox;
        seen.unitBox = text("编辑框1");
        seen.calibrationBox = text("编辑框2");
        // Input meant for the main window, through the window system as a user's would come: it must not arrive.
        QWidget* focused = window().focusWidget();
        QLineEdit* objective = box("编辑框3");
        const QPoint inWindow = objective->mapTo(&window(), objective->rect().center());
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, inWindow);
        QTest::keyClick(window().windowHandle(), Qt::Key_7);
        seen.objectiveBox = objective->text();
        seen.focusMoved = window().focusWidget() != focused;
        return seen;
    }

    static void dismissBox(QMessageBox& messageBox, Dismiss dismiss) {
        switch (dismiss) {
        case Dismiss::OkClicked: QTest::mouseClick(messageBox.button(QMessageBox::Ok), Qt::LeftButton); break;
        case Dismiss::Enter: QTest::keyClick(messageBox.windowHandle(), Qt::Key_Return); break;
        case Dismiss::Esc: QTest::keyClick(messageBox.windowHandle(), Qt::Key_Escape); break;
        case Dismiss::Close: messageBox.close(); break;
        }
    }

    // Presses the button, checks that exactly one box showed shownText while the result boxes kept their texts,
    // and that the boxes then hold unitText and shownText, each written once.
    void pressAndExpect(const char* shownText, const char* unitText, Press how = Press::Mouse,
                        Dismiss dismiss = Dismiss::OkClicked) {
        const QString unitBefore = text("编辑框1");
        const QString calibrationBefore = text("编辑框2");
        const std::size_t from = recorder_.calls.size();
        const std::vector<ShownBox> shown = pressButton(how, dismiss);
        ASSERT_EQ(shown.size(), 1u);
        const ShownBox& seen = shown.front();
        EXPECT_EQ(utf8(seen.text), shownText);
        EXPECT_EQ(seen.unitBox, unitBefore);
        EXPECT_EQ(seen.calibrationBox, calibrationBefore);
        EXPECT_EQ(utf8(text("编辑框1")), unitText);
        EXPECT_EQ(utf8(text("编辑框2")), shownText);
        EXPECT_EQ(recorder_.names(from),
                  (std::vector<std::string>{"按钮1 clicked", "编辑框1 text changed", "编辑框2 text changed"}));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(window().isVisible());
    }

    Recorder recorder_;  // outlives the window, whose handlers call it
    Program program_;
};

TEST_F(EventsTest, StartsWithTheDefaultTextsAndTheSeededState) {
    struct Case {
        std::string_view box;
        const char* text;
    };
    for (const Case& c : {Case{"编辑框5", "1"}, Case{"编辑框4", "60"}, Case{"编辑框3", "4"}, Case{"编辑框1", "00.000"},
                          Case{"编辑框2", "00.000"}}) {
        EXPECT_EQ(utf8(text(c.box)), c.text) << c.box;
    }
    EXPECT_EQ(combo()->currentIndex(), -1);
    EXPECT_EQ(combo()->currentText(), QString());
    EXPECT_EQ(state().objective, 4);
    EXPECT_EQ(bits(state().dotPitchMm), 0x3F800000u);
    EXPECT_EQ(bits(state().cameraPixelMm), 0u);
    EXPECT_EQ(bits(state().unitResult), 0u);
    EXPECT_EQ(bits(state().calibrationResult), 0u);
}

TEST(WindowCreation, EachDefaultWriteRaisesOneNestedEventBeforeTheWindowIsShown) {
    Recorder recorder;
    Program program;
    ASSERT_TRUE(program.start(recorder));
    struct Expected {
        const char* name;
        const char* text;
    };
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
    EXPECT_FALSE(program.window->isVisible());
    // Nothing that building raised is held over for later.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.calls.size(), std::size(expected));
}

TEST_F(EventsTest, CodeWriteRaisesExactlyOneNestedEventWithTheNewTextInPlace) {
    for (std::string_view name : {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框5"}) {
        for (const QString& written : {text(name), QStringLiteral("7"), QStringLiteral("7"), QString()}) {
            SCOPED_TRACE(std::string(name) + " <- \"" + utf8(written) + "\"");
            const std::size_t from = recorder_.calls.size();
            ui::writeBoxText(*box(name), written);
            ASSERT_EQ(recorder_.calls.size(), from + 1);
            EXPECT_EQ(recorder_.calls.back().name(), std::string(name) + " text changed");
            EXPECT_EQ(recorder_.calls.back().text, written);
            EXPECT_EQ(text(name), written);
        }
    }
    ui::writeBoxText(*box("编辑框3"), QStringLiteral("25"));
    EXPECT_EQ(state().objective, 25);
    const std::size_t written = recorder_.calls.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder_.calls.size(), written);  // nothing left queued
}

// Each row changes one thing and presses the button; the rows run in order in one window.
TEST_F(EventsTest, EachPressShowsTheCalibrationResultThenWritesBothBoxes) {
    struct Step {
        const char* change;
        int item;                   // the list item chosen, or -1
        const char16_t* objective;  // typed into 编辑框3, or null
        const char* shown;          // in the message box and then in 编辑框2
        const char* unit;           // in 编辑框1
    };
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
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        const QString unitBefore = text("编辑框1");
        const QString calibrationBefore = text("编辑框2");
        if (step.item >= 0) choose(step.item, Choice::Keyboard);
        if (step.objective != nullptr) retype("编辑框3", QString::fromUtf16(step.objective));
        QCoreApplication::processEvents();
        EXPECT_EQ(text("编辑框1"), unitBefore);
        EXPECT_EQ(text("编辑框2"), calibrationBefore);
        pressAndExpect(step.shown, step.unit);
    }
}

TEST_F(EventsTest, MessageBoxIsParentlessAndModalAndEveryDismissalWritesTheBoxes) {
    struct PressBy {
        const char* name;
        Press how;
    };
    struct DismissBy {
        const char* name;
        Dismiss how;
    };
    for (const PressBy pressing : {PressBy{"mouse", Press::Mouse}, PressBy{"Space", Press::SpaceWithFocus}}) {
        for (const DismissBy dismissing : {DismissBy{"OK clicked", Dismiss::OkClicked},
                                           DismissBy{"Enter", Dismiss::Enter}, DismissBy{"Esc", Dismiss::Esc},
                                           DismissBy{"closed", Dismiss::Close}}) {
            SCOPED_TRACE(std::string("pressed by ") + pressing.name + ", dismissed by " + dismissing.name);
            ASSERT_TRUE(open());
            const std::vector<ShownBox> shown = pressButton(pressing.how, dismissing.how);
            ASSERT_EQ(shown.size(), 1u);
            const ShownBox& seen = shown.front();
            EXPECT_EQ(seen.title, QStringLiteral("信息："));
            EXPECT_EQ(seen.text, QStringLiteral("0"));
            EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
            EXPECT_EQ(seen.buttonCount, 1);
            EXPECT_EQ(seen.standardButtons, QMessageBox::Ok);
            EXPECT_TRUE(seen.parentless);
            EXPECT_EQ(seen.modality, Qt::ApplicationModal);
            EXPECT_TRUE(seen.activeModal);
            EXPECT_EQ(seen.unitBox, QStringLiteral("00.000"));
            EXPECT_EQ(seen.calibrationBox, QStringLiteral("00.000"));
            EXPECT_EQ(seen.objectiveBox, QStringLiteral("4"));
            EXPECT_FALSE(seen.focusMoved);

            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(window().isVisible());
            EXPECT_EQ(text("编辑框1"), QStringLiteral("1"));
            EXPECT_EQ(text("编辑框2"), QStringLiteral("0"));
            EXPECT_EQ(recorder_.names(4), (std::vector<std::string>{"按钮1 clicked", "编辑框1 text changed",
                                                                      "编辑框2 text changed"}));
        }
    }
}

TEST_F(EventsTest, ListChoiceIsHandledAfterTheListIsDoneAndReadsTheChosenIndex) {
    // Whether the handler had run when the drop-down announced the choice: a queued handler has not.
    std::size_t from = 0;
    std::vector<bool> handledWhenAnnounced;
    QObject probe;
    QObject::connect(combo(), &QComboBox::activated, &probe,
                     [&] { handledWhenAnnounced.push_back(recorder_.calls.size() > from); });
    struct Case {
        int item;
        Choice how;
    };
    for (const Case c : {Case{0, Choice::Keyboard}, Case{1, Choice::Keyboard}, Case{2, Choice::Keyboard},
                         Case{3, Choice::Keyboard}, Case{2, Choice::Mouse}, Case{1, Choice::Mouse},
                         Case{0, Choice::Mouse}, Case{3, Choice::Mouse}}) {
        SCOPED_TRACE("item " + std::to_string(c.item) + (c.how == Choice::Mouse ? " by mouse" : " by keyboard"));
        handledWhenAnnounced.clear();
        from = recorder_.calls.size();
        choose(c.item, c.how);
        QCoreApplication::processEvents();
        EXPECT_EQ(handledWhenAnnounced, std::vector<bool>{false});
        ASSERT_EQ(recorder_.names(from), std::vector<std::string>{"组合框1 list item chosen"});
        EXPECT_FALSE(recorder_.calls.back().listOpen);
        EXPECT_EQ(recorder_.calls.back().comboIndex, c.item);
        EXPECT_EQ(recorder_.calls.back().text, qString(calc::resolutionPresets[std::size_t(c.item)].itemText));
        EXPECT_EQ(bits(state().cameraPixelMm), bits(calc::resolutionPresets[std::size_t(c.item)].cameraPixelMm));
        EXPECT_EQ(bits(state().dotPitchMm), bits(calc::pickedDotPitchMm));
    }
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
        EXPECT_EQ(combo()->currentIndex(), 0);
        EXPECT_EQ(combo()->currentText(), QStringLiteral("1600X1200"));
        EXPECT_EQ(bits(state().dotPitchMm), bits(before.dotPitchMm));
        EXPECT_EQ(bits(state().cameraPixelMm), bits(before.cameraPixelMm));
        EXPECT_EQ(state().objective, before.objective);
        pressAndExpect("35.1777", "4.06091");
    }
}

TEST_F(EventsTest, TypingOrClosingTheListWithoutAChoiceChoosesNothing) {
    struct Case {
        const char* what;
        const char* typed;  // into the combo's field, or null
        Qt::Key then;       // pressed afterwards (Key_unknown: none)
        bool openAndClose;  // the list opened, then closed with then
        bool byCode;        // the selection changed by code instead
    };
    const Case cases[] = {
        {"an item's text typed", "800X600", Qt::Key_unknown, false, false},
        {"an item's text typed, then Enter", "800X600", Qt::Key_Return, false, false},
        {"an item's text typed, then Tab away", "640X480", Qt::Key_Tab, false, false},
        {"a partial item text typed, then Enter", "1280", Qt::Key_Return, false, false},
        {"the list opened and closed with Esc", nullptr, Qt::Key_Escape, true, false},
        {"the list opened and closed with F4", nullptr, Qt::Key_F4, true, false},
        {"the selection changed by code", nullptr, Qt::Key_unknown, false, true},
    };
    for (const bool pickedBefore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (pickedBefore ? " after 1600X1200 was chosen" : " with none chosen"));
            ASSERT_TRUE(open());
            if (pickedBefore) choose(0, Choice::Keyboard);
            QCoreApplication::processEvents();
            const calc::CalibrationState before = state();
            const std::size_t from = recorder_.calls.size();
            focus("组合框1");
            if (c.typed != nullptr) {
                press(QKeySequence(QKeySequence::SelectAll));
                type(QString::fromLatin1(c.typed));
            }
            if (c.openAndClose) {
                press(Qt::Key_F4);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(combo()->view()->window()));
            }
            if (c.byCode) combo()->setCurrentIndex(2);
            if (c.then != Qt::Key_unknown) press(c.then);
            QCoreApplication::processEvents();
            EXPECT_FALSE(combo()->view()->window()->isVisible());
            for (std::size_t i = from; i < recorder_.calls.size(); ++i) EXPECT_NE(recorder_.calls[i].control, "组合框1");
            EXPECT_EQ(bits(state().dotPitchMm), bits(before.dotPitchMm));
            EXPECT_EQ(bits(state().cameraPixelMm), bits(before.cameraPixelMm));
            pressAndExpect(pickedBefore ? "35.1777" : "0", pickedBefore ? "4.06091" : "1");
        }
    }
}

TEST_F(EventsTest, TextInTheBoxesThatEnterNoResultChangesNothing) {
    choose(0, Choice::Keyboard);
    QCoreApplication::processEvents();
    pressAndExpect("35.1777", "4.06091");
    const calc::CalibrationState reference = state();
    struct Case {
        std::string_view box;
        const char16_t* typed;
    };
    for (const Case c : {Case{"编辑框4", u"0"}, Case{"编辑框4", u""}, Case{"编辑框4", u"10"}, Case{"编辑框5", u"0"},
                         Case{"编辑框5", u""}, Case{"编辑框5", u"２"}, Case{"编辑框1", u"999"}, Case{"编辑框2", u"abc"}}) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(std::string(c.box) + " \"" + utf8(typed) + "\"");
        retype(c.box, typed);
        QCoreApplication::processEvents();
        EXPECT_EQ(state().objective, reference.objective);
        EXPECT_EQ(bits(state().dotPitchMm), bits(reference.dotPitchMm));
        EXPECT_EQ(bits(state().cameraPixelMm), bits(reference.cameraPixelMm));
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
    const QKeySequence selectAllThenCut{QKeySequence(QKeySequence::SelectAll)[0], QKeySequence(QKeySequence::Cut)[0]};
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
    focus("编辑框3");
    press(QKeySequence(QKeySequence::SelectAll));
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        if (!edit.clipboard.isNull()) QGuiApplication::clipboard()->setText(edit.clipboard);
        const std::size_t from = recorder_.calls.size();
        if (!edit.typed.isEmpty()) type(edit.typed);
        if (!edit.keys.isEmpty()) press(edit.keys);
        EXPECT_EQ(text("编辑框3"), edit.after);
        ASSERT_EQ(recorder_.names(from), std::vector<std::string>{"编辑框3 text changed"});
        EXPECT_EQ(recorder_.calls.back().text, edit.after);
        EXPECT_EQ(state().objective, edit.objective);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("23"));
}

}  // namespace
