// What a user does with an edit box, kept by the box for long texts: typing, caret and selection, clipboard, undo
// and redo, input methods, assistive tools, one textChanged per edit, the drawing of the toolkit's box; and what
// stays bounded with megabytes in it.
#include "qt/edit_box.hpp"
#include "qt/edit_history.hpp"
#include "qt/gbk.hpp"
#include "qt/main_window.hpp"
#include "window/layout.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using ui::EditBox;
using ui::EditHistory;
using ui::TextEdit;

// --- The history on its own ---

TextEdit typed(qsizetype at, const QString& text) {
    // The edit removes nothing and inserts text at `at`. Caret and anchor are equal on both sides
    // of it, so nothing is selected before or after: typed(2, "3") goes from 2 to 3.
    return {at, {}, text, at, at, at + text.size(), at + text.size(), TextEdit::Kind::Typing};
}

// Characters typed one after another become one entry, so "1" and "2" are undone together as "12".
// separate() closes that entry, and "3" starts a second one although it follows on directly.
TEST(EditHistory, TypedCharactersJoinUntilSeparated) {
    EditHistory history(1024);
    history.record(typed(0, "1"));
    history.record(typed(1, "2"));
    history.separate();
    history.record(typed(2, "3"));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history.undo().inserted, QStringLiteral("3"));
    EXPECT_EQ(history.undo().inserted, QStringLiteral("12"));
    EXPECT_FALSE(history.canUndo());
    // Redo goes forward from the oldest undone edit, so with both entries undone it gives "12"
    // first and not "3".
    EXPECT_EQ(history.redo().inserted, QStringLiteral("12"));
}

TEST(EditHistory, ANewEditDropsTheUndoneOnes) {
    EditHistory history(1024);
    history.record(typed(0, "1"));
    history.separate();
    history.record(typed(1, "2"));
    history.undo();
    // Recorded where the undone "2" stood. It replaces the redo branch and stays an entry of its
    // own next to "1", so the size is 2 again.
    history.record(typed(1, "x"));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.size(), 2u);
    // Bytes are counted in UTF-16, two for each unit: "1" and "x" make 4. The dropped "2" must
    // leave the count too, or the limit would be reached too early.
    EXPECT_EQ(history.bytes(), 4u);
}

TEST(EditHistory, KeepsAtMostItsBytesDroppingTheOldestAndNothingLargerThanAll) {
    EditHistory history(10);  // five UTF-16 units
    for (int i = 0; i < 4; ++i) {
        // The four insertions lie end to end at 0, 2, 4 and 6, so without this they could join
        // into one entry and the test would not see single entries being dropped.
        history.separate();
        history.record(typed(i * 2, QStringLiteral("ab")));
    }
    // Each "ab" takes 4 bytes. Two entries make 8, a third would make 12 and pass the limit of 10,
    // so the two oldest are gone.
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(history.bytes(), 8u);
    history.separate();
    // Six units are 12 bytes, more than the whole limit, so this edit is not kept. The older ones
    // go with it: they were made on the text before this edit, and their positions no longer fit
    // the text after it.
    history.record(typed(0, QStringLiteral("abcdef")));
    EXPECT_EQ(history.size(), 0u);
    EXPECT_EQ(history.bytes(), 0u);
    EXPECT_FALSE(history.canUndo());
}

// --- The box, through keys, mouse, input methods and assistive tools ---

struct Typed {
    // May hold several characters; run() sends them one by one, as a keyboard would.
    QString text;
};
using Step = std::variant<QKeySequence::StandardKey, Qt::Key, Typed>;

// Puts an empty, focused box into a shown window. googletest builds a new fixture for each test,
// so text, selection and history do not pass from one test to the next; the clipboard belongs to
// the application and does.
class EditBoxTest : public testing::Test {
protected:
    void SetUp() override {
        window_.setGeometry(0, 0, 200, 60);
        box_ = new EditBox(QString(), &window_);
        // Ends at y = 34, which leaves the lower part of the window free for a second box of the
        // same size that the drawing tests compare with.
        box_->setGeometry(10, 10, 120, 24);
        window_.show();
        window_.activateWindow();
        // Keyboard focus needs an active window. A fatal failure here in SetUp keeps the test body
        // from running, so no test sends keys to a box without focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        box_->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(box_->hasFocus());
    }

    void run(const Step& step) const {
        if (const auto* key = std::get_if<QKeySequence::StandardKey>(&step)) {
            // Sends the keys that the platform binds to the standard key. One without a binding
            // has an empty sequence, and then nothing is sent.
            QTest::keySequence(box_, QKeySequence(*key));
        } else if (const auto* plain = std::get_if<Qt::Key>(&step)) {
            QTest::keyClick(box_, *plain);
        } else {
            // Goes by code points and not by UTF-16 units, so an emoji arrives as one key press
            // with both of its surrogates.
            for (const char32_t c : std::get<Typed>(step).text.toUcs4()) {
                // The key code is unknown on purpose of the table: what is typed comes from the
                // event's text alone.
                QTest::sendKeyEvent(QTest::Click, box_, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
            }
        }
    }

    QWidget window_;
    // Owned by window_, which deletes its child widgets; the fixture must not delete it.
    EditBox* box_ = nullptr;
};

TEST_F(EditBoxTest, KeysEditMoveAndSelectAsInTheToolkitsBox) {
    using K = QKeySequence;
    struct Case {
        const char* what;
        QString start;
        // Run in order on the same box. For example "12", one step left and "3" give "132" with
        // the caret at 2; Undo then takes back just the "3", because the caret move ended the
        // first run, and leaves "12" with the caret at 1.
        std::vector<Step> steps;
        QString text;
        // Counted in UTF-16 units, not in characters: after "4" and an emoji the end is 3, and one
        // step left leads to 1.
        int cursor;
        QString selected;
    };
    const QString emoji = QString::fromUtf8("😀");
    // The cases that paste fill the clipboard themselves by a cut or a copy first, so they do not
    // depend on what an earlier test left there.
    const Case cases[] = {
        {"typing inserts at the caret", "", {Typed{"12"}}, "12", 2, ""},
        {"typing replaces the selection", "4567", {K::SelectAll, Typed{"9"}}, "9", 1, ""},
        {"Backspace removes the character before the caret", "123", {K::MoveToEndOfLine, Qt::Key_Backspace}, "12", 2,
         ""},
        {"Delete removes the character after it", "123", {K::MoveToStartOfLine, K::Delete}, "23", 0, ""},
        {"Left and Right move by one", "123", {K::MoveToEndOfLine, K::MoveToPreviousChar, K::MoveToPreviousChar,
                                               K::MoveToNextChar}, "123", 2, ""},
        {"Shift with the arrows selects from the caret", "123",
         {K::MoveToEndOfLine, K::SelectPreviousChar, K::SelectPreviousChar}, "123", 1, "23"},
        {"Shift+Home selects to the start", "123", {K::MoveToEndOfLine, K::SelectStartOfLine}, "123", 0, "123"},
        {"Ctrl+Left goes to the start of the word", "12 34", {K::MoveToEndOfLine, K::MoveToPreviousWord}, "12 34", 3,
         ""},
        {"Ctrl+Right goes to the start of the next word", "12 34", {K::MoveToStartOfLine, K::MoveToNextWord}, "12 34",
         3, ""},
        {"Ctrl+Backspace removes the word before the caret", "12 34", {K::MoveToEndOfLine, K::DeleteStartOfWord},
         "12 ", 3, ""},
        {"an emoji is one step for the arrows", "4" + emoji, {K::MoveToEndOfLine, K::MoveToPreviousChar}, "4" + emoji, 1,
         ""},
        {"Backspace takes an emoji whole", "4" + emoji, {K::MoveToEndOfLine, Qt::Key_Backspace}, "4", 1, ""},
        {"Undo takes back a typed run, Redo does it again", "", {Typed{"123"}, K::Undo, K::Redo}, "123", 3, ""},
        {"Undo takes back the run typed since the caret moved", "",
         {Typed{"12"}, K::MoveToPreviousChar, Typed{"3"}, K::Undo}, "12", 1, ""},
        {"Undo of a deletion gives the text back", "1234", {K::SelectAll, K::Delete, K::Undo}, "1234", 4, "1234"},
        {"Undo after Backspaces gives back all of them", "1234",
         {K::MoveToEndOfLine, Qt::Key_Backspace, Qt::Key_Backspace, K::Undo}, "1234", 4, ""},
        {"cut and paste move text", "1234",
         {K::MoveToEndOfLine, K::SelectPreviousChar, K::SelectPreviousChar, K::Cut, K::MoveToStartOfLine, K::Paste},
         "3412", 2, ""},
        {"copy leaves the text, paste puts it at the caret", "12",
         {K::SelectAll, K::Copy, K::MoveToEndOfLine, K::Paste}, "1212", 4, ""},
        {"Undo of a paste takes back the paste only", "12",
         {K::SelectAll, K::Copy, K::MoveToEndOfLine, K::Paste, K::Undo}, "12", 2, ""},
        {"Escape and Up are not the box's keys", "12", {Qt::Key_Escape, Qt::Key_Up}, "12", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a fresh start: the history is emptied and the caret stands at the end.
        // The Escape and Up case relies on that, as it expects the caret at 2 in "12" without any
        // move.
        box_->setText(c.start);
        for (const Step& step : c.steps) run(step);
        EXPECT_EQ(box_->text(), c.text);
        EXPECT_EQ(box_->cursorPosition(), c.cursor);
        EXPECT_EQ(box_->selectedText(), c.selected);
    }
}

TEST_F(EditBoxTest, EachEditRaisesOneTextChangedAndCaretMovesNone) {
    using K = QKeySequence;
    struct Case {
        const char* what;
        Step step;
        int textChanges;
    };
    // Set before the steps, since the paste below takes it. It replaces all of "1234", and
    // removing and inserting must still count as one change.
    QGuiApplication::clipboard()->setText(QStringLiteral("56"));
    box_->setText(QStringLiteral("1234"));
    // The steps build on each other, so their order matters: "12347", "1234", two steps without a
    // change, "56" by the paste, "1234" by undo, "56" by redo. Then the caret goes to the start,
    // where Backspace finds nothing to remove, and the cut empties the box.
    const Case cases[] = {
        {"a typed character", Typed{"7"}, 1},
        {"Backspace", Qt::Key_Backspace, 1},
        {"a caret move", K::MoveToPreviousChar, 0},
        {"select all", K::SelectAll, 0},
        {"a paste over the selection", K::Paste, 1},
        {"undo", K::Undo, 1},
        {"redo", K::Redo, 1},
        {"Backspace at the start changes nothing", K::MoveToStartOfLine, 0},
        {"(then) Backspace", Qt::Key_Backspace, 0},
        {"cut", K::SelectAll, 0},
        {"(then) cut", K::Cut, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New spies for each step, so that the counts start at zero and belong to this step alone.
        QSignalSpy changed(box_, &QLineEdit::textChanged);
        QSignalSpy edited(box_, &QLineEdit::textEdited);
        run(c.step);
        EXPECT_EQ(changed.count(), c.textChanges);
        // Undo, redo, paste and cut are the user's edits as much as typing is, so textEdited is
        // raised as often as textChanged.
        EXPECT_EQ(edited.count(), c.textChanges);
        if (!changed.isEmpty()) {
            // The signal carries the text after the edit; a listener may use the argument or ask
            // the box and gets the same.
            EXPECT_EQ(changed.back().front().toString(), box_->text());
        }
    }
}

TEST_F(EditBoxTest, CodeThatSetsTheTextStartsANewHistory) {
    run(Typed{"12"});
    box_->setText(QStringLiteral("99"));
    // The typed "12" must not stay undoable: taking it back would remove two characters at the
    // start of "99", a text that edit was never made on.
    EXPECT_FALSE(box_->canUndo());
    run(QKeySequence::Undo);
    EXPECT_EQ(box_->text(), QStringLiteral("99"));
}

TEST_F(EditBoxTest, MouseClickDragAndDoubleClickPlaceAndSelect) {
    box_->setText(QStringLiteral("12 34"));
    const int y = box_->height() / 2;
    // Three pixels from the left edge is before the middle of the first character, so the caret
    // goes to 0. The same distance from the right edge is past the short text, which gives its
    // end, 5.
    QTest::mouseClick(box_, Qt::LeftButton, {}, QPoint(3, y));
    EXPECT_EQ(box_->cursorPosition(), 0);
    QTest::mouseClick(box_, Qt::LeftButton, {}, QPoint(box_->width() - 3, y));
    EXPECT_EQ(box_->cursorPosition(), 5);
    QTest::mousePress(box_, Qt::LeftButton, {}, QPoint(3, y));
    QTest::mouseMove(box_, QPoint(box_->width() - 3, y));
    // The position is repeated because QTest sends an event without one to the middle of the
    // widget, which would end the drag there.
    QTest::mouseRelease(box_, Qt::LeftButton, {}, QPoint(box_->width() - 3, y));
    EXPECT_EQ(box_->selectedText(), QStringLiteral("12 34"));
    // Three pixels left of the caret's middle falls on the "4", so the double-click takes the
    // second word and leaves the space and "12" out.
    const int inSecondWord = box_->caretRect().center().x() - 3;  // the caret is after "34"
    QTest::mouseDClick(box_, Qt::LeftButton, {}, QPoint(inSecondWord, y));
    EXPECT_EQ(box_->selectedText(), QStringLiteral("34"));
}

TEST_F(EditBoxTest, InputMethodComposesAtTheCaretAndCommitsOneEdit) {
    box_->setText(QStringLiteral("4"));
    box_->end(false);
    QSignalSpy changed(box_, &QLineEdit::textChanged);
    // Text still being composed is shown but does not belong to the box's text, so neither text()
    // nor the signal may tell of it.
    QInputMethodEvent composing(QStringLiteral("bei"), {});
    QApplication::sendEvent(box_, &composing);
    EXPECT_EQ(box_->text(), QStringLiteral("4"));
    EXPECT_EQ(changed.count(), 0);
    // Its preedit text is empty, which ends the composition, and the commit string goes in at the
    // caret in the same event.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("倍"));
    QApplication::sendEvent(box_, &commit);
    EXPECT_EQ(box_->text(), QString::fromUtf8("4倍"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(box_->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(box_->inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_EQ(box_->inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf8("4倍"));
    // Both characters are one UTF-16 unit each, so the caret after them is at 2, counted within
    // the surrounding text.
    EXPECT_EQ(box_->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    // With this hint an input method would treat the text as a password and might offer no
    // composition.
    EXPECT_EQ(box_->inputMethodHints() & Qt::ImhHiddenText, 0);
    // The commit is one entry in the history: undo removes what was committed and keeps the "4"
    // that was set before.
    run(QKeySequence::Undo);
    EXPECT_EQ(box_->text(), QStringLiteral("4"));
}

TEST_F(EditBoxTest, AssistiveToolsReadAndEditTheText) {
    box_->setText(QStringLiteral("40"));
    // The interface stays with the toolkit's accessibility cache, so the test does not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box_);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("40"));
    EXPECT_FALSE(accessible->state().passwordEdit);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 2);
    // The end offset is exclusive: from 0 to 1 is the first character.
    EXPECT_EQ(text->text(0, 1), QStringLiteral("4"));
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    QSignalSpy changed(box_, &QLineEdit::textChanged);
    // Goes in between the "4" and the "0" wherever the caret stands, and is announced once like an
    // edit from the keyboard.
    editable->insertText(1, QStringLiteral("5"));
    EXPECT_EQ(box_->text(), QStringLiteral("450"));
    EXPECT_EQ(changed.count(), 1);
    // The first argument is the number of the selection, the others are its start and exclusive
    // end, so 0 to 2 selects "45".
    text->setSelection(0, 0, 2);
    EXPECT_EQ(box_->selectedText(), QStringLiteral("45"));
}

// The context menu has the toolkit's entries, enabled as they apply, and acts on the box's own history.
TEST_F(EditBoxTest, ContextMenuOffersTheEditsThatApplyAndUndoesThroughTheBoxsHistory) {
    QGuiApplication::clipboard()->clear();  // nothing to paste
    box_->setText(QStringLiteral("4"));
    box_->end(false);
    // Typed through the keyboard so that there is something to undo; text from setText alone would
    // leave Undo disabled.
    run(Typed{"0"});
    QStringList enabled;
    // Queued before the menu is opened, because the checks after sendEvent need its results: it
    // has to run while the menu is open and holds up that call in its own event loop.
    QTimer::singleShot(0, box_, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // The action's text carries the shortcut after a tab, and that differs between
            // platforms, so just the part before it is compared.
            if (!action->isSeparator() && action->isEnabled()) enabled << action->text().section(QLatin1Char('\t'), 0, 0);
        }
        menu->actions().front()->trigger();  // Undo
        // Ends the menu's event loop, so that sendEvent below can return.
        menu->close();
    });
    QContextMenuEvent opened(QContextMenuEvent::Mouse, QPoint(5, 5), box_->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box_, &opened);
    // Nothing is selected, undone or on the clipboard, so Cut, Copy, Delete, Redo and Paste are
    // left out.
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("&Undo"), QStringLiteral("Select All")}));
    EXPECT_EQ(box_->text(), QStringLiteral("4"));
}

TEST_F(EditBoxTest, DroppedTextGoesWhereItIsDroppedAsOneEdit) {
    box_->setText(QStringLiteral("40"));
    // The drag events hold a pointer to this object and do not own it, so it has to outlive both
    // of them.
    QMimeData data;
    data.setText(QStringLiteral("12"));
    QSignalSpy changed(box_, &QLineEdit::textChanged);
    // Before the first character. setText left the caret at the end, so "1240" instead of "4012"
    // shows that the drop position counts and not the caret.
    const QPoint start(3, box_->height() / 2);
    // Comes before the drop as in a real drag; accepting it is how the box tells that it takes
    // text.
    QDragEnterEvent enter(start, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box_, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(start, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box_, &drop);
    EXPECT_EQ(box_->text(), QStringLiteral("1240"));
    EXPECT_EQ(changed.count(), 1);
    run(QKeySequence::Undo);
    EXPECT_EQ(box_->text(), QStringLiteral("40"));
}

// With no caret in the picture, a short text is drawn pixel for pixel as the toolkit's own box draws it.
TEST_F(EditBoxTest, DrawsAShortTextAsTheToolkitsBox) {
    struct Case {
        const char* what;
        Qt::Alignment alignment;
        bool frame;
        QString text;
    };
    const Case cases[] = {
        {"left aligned with a frame", Qt::AlignLeft, true, QString::fromUtf8("12物镜")},
        {"centred without a frame", Qt::AlignHCenter, false, QStringLiteral("35.1777")},
        {"wider than the box", Qt::AlignLeft, true, QStringLiteral("1234567890123456789012345")},
    };
    // The toolkit's own box, with the same size and the same parent, so that font, palette and
    // style are the same for both.
    QLineEdit plain(&window_);
    plain.setGeometry(10, 34, 120, 24);
    plain.show();
    // Takes the focus away from both boxes, as a caret or a focus frame in one of them would make
    // the pictures differ.
    window_.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (QLineEdit* box : {static_cast<QLineEdit*>(box_), &plain}) {
            box->setAlignment(c.alignment | Qt::AlignVCenter);
            box->setFrame(c.frame);
            box->setText(c.text);
            // Scrolls both to the start. The text that is wider than the box would otherwise be
            // shown around its end, where setText puts the caret.
            box->setCursorPosition(0);
        }
        EXPECT_EQ(box_->grab().toImage(), plain.grab().toImage());
    }
}

// --- Megabytes in the box ---

// What the box shows is what is computed: each pasted text draws as the plain text that its GBK conversion spells,
// pixel for pixel, so the number read is the one on the screen.
TEST_F(EditBoxTest, EachPastedTextDrawsAsThePlainTextItConvertsTo) {
    struct Case {
        const char* what;
        // A view, so that a text may contain NUL: that case gives its length of 3, as without it
        // the view would stop at the NUL and be empty.
        std::u16string_view pasted;
        // Serves as the expected conversion and as the text of the second box, which ties what is
        // computed to what is drawn. All of them are ASCII, so Latin-1 reads them unchanged.
        const char* plain;
    };
    const Case cases[] = {
        {"soft hyphen", u"4\u00AD0", "40"},
        {"combining grapheme joiner", u"4\u034F0", "40"},
        {"variation selector 16", u"4\uFE0F0", "40"},
        {"right-to-left override: nothing reversed", u"\u202E04", "04"},
        {"right-to-left isolate and mark", u"\u20674\u200F0\u2069", "40"},
        {"NUL", std::u16string_view(u"\u000040", 3), "40"},
        {"a tab and a C1 control", u"4\t0\u0085", "40"},
        {"Mongolian vowel separator", u"\u180E40", "40"},
        {"function application", u"\u206140", "40"},
        {"invisible plus", u"\u206440", "40"},
        {"a language tag outside the BMP", u"\U000E000140", "40"},
        {"Hangul filler", u"\u316440", "40"},
        {"halfwidth Hangul filler", u"\uFFA040", "40"},
        {"braille blank", u"\u280040", " 40"},
        {"line separator", u"\u202840", " 40"},
        {"object replacement character", u"\uFFFC40", " 40"},
        {"no-break space", u"4\u00A00", "4 0"},
        {"ideographic space", u"\u300040", " 40"},
    };
    // Also an EditBox, so the pictures can differ through the text alone and not through the kind
    // of box.
    QLineEdit* plain = new EditBox(QString(), &window_);
    plain->setGeometry(10, 34, 120, 24);
    plain->show();
    window_.setFocus();  // no caret in either box
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pasted = QString::fromUtf16(c.pasted.data(), qsizetype(c.pasted.size()));
        EXPECT_EQ(ui::toGbk(pasted), c.plain);
        box_->setText(pasted);
        plain->setText(QString::fromLatin1(c.plain));
        EXPECT_EQ(box_->grab().toImage(), plain->grab().toImage());
    }
    // A visible mark stays: drawn, and counted as the "?" that ends the number.
    box_->setText(QString::fromUtf16(u"4\u03010"));
    // Shows how the text would look with the accent dropped; the pictures have to differ here.
    plain->setText(QStringLiteral("40"));
    EXPECT_NE(box_->grab().toImage(), plain->grab().toImage());
    EXPECT_EQ(ui::toGbk(box_->text()), "4?0");
}

// A word is a word however long: the moves and deletions by word and the double-click take a million digits whole.
TEST_F(EditBoxTest, WordMovesTakeAMillionDigitWordWhole) {
    using K = QKeySequence;
    const QString word(1'000'000, QLatin1Char('7'));
    const QString text = "12 " + word + " 34";
    // The length of "12 ". The word then ends at 1,000,003 and the whole text at 1,000,006.
    const qsizetype wordStart = 3;
    const qsizetype wordEnd = wordStart + word.size();
    struct Case {
        const char* what;
        qsizetype caret;
        std::vector<Step> steps;
        qsizetype cursor;
        qsizetype length;  // of the text afterwards
    };
    // A move to the next word passes the space as well, hence wordEnd + 1. Ctrl+Backspace leaves
    // both spaces, "12  34" with 6 characters; Ctrl+Delete takes the following space too and
    // leaves "12 34" with 5.
    const Case cases[] = {
        {"Ctrl+Right from the word's start goes past all of it", wordStart, {K::MoveToNextWord}, wordEnd + 1,
         text.size()},
        {"Ctrl+Left from its end goes to its start", wordEnd, {K::MoveToPreviousWord}, wordStart, text.size()},
        {"Ctrl+Shift+Right from inside selects to its end and past the space", wordStart + 500'000,
         {K::SelectNextWord}, wordEnd + 1, text.size()},
        {"Ctrl+Backspace at its end removes all of it", wordEnd, {K::DeleteStartOfWord}, wordStart,
         text.size() - word.size()},
        {"Ctrl+Delete at its start removes all of it and the space", wordStart, {K::DeleteEndOfWord}, wordStart,
         text.size() - word.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box_->setText(text);
        // Has to come after setText, which moves the caret to the end.
        box_->setCursorPosition(int(c.caret));
        for (const Step& step : c.steps) run(step);
        EXPECT_EQ(box_->cursorPosition(), c.cursor);
        EXPECT_EQ(box_->text().size(), c.length);
    }
    box_->setText(text);
    box_->setCursorPosition(int(wordStart + 500'000));
    // The caret in the middle of the word brings that part into view, so a point two pixels beside
    // it is sure to hit the word, far from both of its ends.
    const QPoint inside(box_->caretRect().center().x() + 2, box_->height() / 2);
    QTest::mouseDClick(box_, Qt::LeftButton, {}, inside);
    EXPECT_EQ(box_->selectionStart(), wordStart);
    EXPECT_EQ(box_->selectedText().size(), word.size());
}

TEST_F(EditBoxTest, TenMebibytesAreLaidOutOnlyAroundTheCaretAndStayEditable) {
    // 10,485,760 UTF-16 units. The shift is done in qsizetype, the type of the string's length.
    const QString text(qsizetype{10} << 20, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(text);
    run(QKeySequence::Paste);
    ASSERT_EQ(box_->text().size(), text.size());
    // Paints at once and not at the next turn of the event loop, so the window read below belongs
    // to the text just pasted.
    box_->repaint();
    EXPECT_LE(box_->windowEnd() - box_->windowStart(), EditBox::windowChars + 1);
    // A paste leaves the caret at its end, so the laid-out stretch has to reach the end of the
    // text.
    EXPECT_EQ(box_->windowEnd(), text.size());
    run(Typed{"5"});
    EXPECT_TRUE(box_->text().endsWith(QStringLiteral("75")));
    run(QKeySequence::MoveToStartOfLine);
    run(Typed{"1"});
    box_->repaint();
    // The stretch has followed the caret from one end of the text to the other.
    EXPECT_EQ(box_->windowStart(), 0);
    EXPECT_TRUE(box_->text().startsWith(QStringLiteral("17")));
    EXPECT_EQ(box_->text().size(), text.size() + 2);
    // The caret's stretch is drawn: text pixels where the caret is, at the start.
    const QImage drawn = box_->grab().toImage();
    const QRgb background = box_->palette().color(QPalette::Base).rgb();
    bool ink = false;
    // Looks along the middle row, which the digits cross, for one pixel that is not background. It
    // starts a few pixels in, so that the frame does not count as text.
    for (int x = 4; x < 40 && !ink; ++x) ink = drawn.pixel(x, drawn.height() / 2) != background;
    EXPECT_TRUE(ink);
}

// Walking the caret across the edges of the laid-out stretch, both ways, the caret stays inside the box and moves
// by at most a character's width a step: the text moves under it without a jump.
TEST_F(EditBoxTest, TheCaretStaysInSightWhileItCrossesTheLaidOutStretch) {
    QString text;
    for (int i = 0; text.size() < 4 * EditBox::windowChars; ++i) text += QString::number(i % 10);
    box_->setText(text);
    // One pixel less on each side, so that a caret on the very edge counts as out of sight.
    const QRect inside = box_->rect().adjusted(1, 1, -1, -1);
    // The width of a digit, and one pixel more for rounding positions to whole pixels.
    const int step = box_->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 1;
    // Leftwards first, as setText leaves the caret at the end, then back the same way. The text is
    // at least four stretches long and each walk covers two, so neither is cut short by the start
    // of the text.
    for (const Step& key : {Step{QKeySequence::MoveToPreviousChar}, Step{QKeySequence::MoveToNextChar}}) {
        box_->repaint();
        QRect caret = box_->caretRect();
        qsizetype startsSeen = 0;
        qsizetype lastStart = box_->windowStart();
        for (int i = 0; i < 2 * EditBox::windowChars; ++i) {
            run(key);
            box_->repaint();
            const QRect moved = box_->caretRect();
            // Fatal, so that a caret lost once stops the test instead of failing again on
            // thousands of further steps.
            ASSERT_TRUE(inside.contains(moved.center())) << "step " << i << " at " << box_->cursorPosition();
            ASSERT_LE(std::abs(moved.center().x() - caret.center().x()), step) << "step " << i;
            caret = moved;
            if (box_->windowStart() != lastStart) ++startsSeen;
            lastStart = box_->windowStart();
        }
        // Without this the walk could pass while the stretch never moved, and the checks above
        // would say nothing about crossing its edges.
        EXPECT_GE(startsSeen, 2);  // the stretch did move
    }
}

TEST_F(EditBoxTest, RoundsOfPasteAndClearKeepAtMostTheHistorysBytesAndTheLastClearCanBeUndone) {
    const QString text(qsizetype{10} << 20, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(text);
    // Each paste and each deletion carries 20 MiB of UTF-16, so three rounds would hold 120 MiB if
    // all of them were kept. The limit is checked after each round.
    for (int round = 0; round < 3; ++round) {
        run(QKeySequence::SelectAll);
        run(QKeySequence::Paste);
        run(QKeySequence::SelectAll);
        run(Qt::Key_Delete);
        EXPECT_TRUE(box_->text().isEmpty());
        EXPECT_LE(box_->historyBytesHeld(), EditBox::historyBytes);
    }
    // The newest edit must survive the dropping of older ones: one deletion of this size has to
    // fit into historyBytes, and undoing it gives the whole text back.
    run(QKeySequence::Undo);
    EXPECT_EQ(box_->text().size(), text.size());
}

// --- The window ---

TEST(WindowEditBoxes, EveryEditBoxAndTheDropDownsFieldIsTheLongTextBox) {
    std::string error;
    const std::unique_ptr<ui::MainWindow> window = ui::buildMainWindow(error);
    // On failure the builder returns null and the reason in error; the checks below need the
    // window.
    ASSERT_NE(window, nullptr) << error;
    for (const auto box : {ui::unitBox, ui::calibrationBox, ui::objectiveBox, ui::eyepieceBox, ui::zoomBox}) {
        EXPECT_NE(qobject_cast<EditBox*>(&window->widget(box)), nullptr) << box.name();
    }
    // A combo box has a line edit only while it is editable. Otherwise lineEdit() is null, the
    // cast gives null too and the check fails.
    EXPECT_NE(qobject_cast<EditBox*>(window->widget(ui::resolutionBox).lineEdit()), nullptr);
}

}  // namespace
