// The edit box's key table and editing model without a widget: which action a key press stands for, and what that
// action makes of the text, the caret and the selection.
#include "qt/edit_keys.hpp"
#include "qt/edit_model.hpp"

#include <QKeyEvent>
#include <QKeySequence>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace {

using ui::EditAction;
using ui::EditModel;
using ui::EditResult;
using ui::EditState;

// A state written as its text with '|' at the caret and '^' at the anchor, where the anchor is elsewhere.
EditState parse(const QString& written) {
    EditState state;
    state.text = written;
    // The text is stored without the marks, while both positions are looked up in the written
    // form, where a mark takes up one place.
    state.text.remove(QLatin1Char('|')).remove(QLatin1Char('^'));
    const qsizetype caret = written.indexOf(QLatin1Char('|'));
    const qsizetype anchor = written.indexOf(QLatin1Char('^'));
    // A mark standing before the caret shifts it by one: in "^1|23" the caret's mark is at 2 and
    // the cursor becomes 1. Each written state needs a '|', as without it the position would be
    // -1.
    state.cursor = anchor >= 0 && anchor < caret ? caret - 1 : caret;
    // No '^' means no selection, and the anchor is where the caret is. In "1|2^3" the anchor's
    // mark is at 3, behind the caret's mark, so the anchor becomes 2.
    state.anchor = anchor < 0 ? state.cursor : (anchor > caret ? anchor - 1 : anchor);
    return state;
}

QString written(const EditState& state) {
    QString out = state.text;
    // The mark already put in moves everything behind it by one place, so the second one goes one
    // further on.
    const auto put = [&](qsizetype at, QChar mark, qsizetype other) { out.insert(at + (other < at ? 1 : 0), mark); };
    if (state.anchor == state.cursor) {
        out.insert(state.cursor, QLatin1Char('|'));
    } else {
        // The smaller position first. With the anchor at 1 and the cursor at 2 in "123" this gives
        // "1^23", and the caret's mark then goes to 3: "1^2|3", which parse() reads back to the
        // same state.
        out.insert(std::min(state.cursor, state.anchor), state.cursor < state.anchor ? QLatin1Char('|') : QLatin1Char('^'));
        put(std::max(state.cursor, state.anchor), state.cursor < state.anchor ? QLatin1Char('^') : QLatin1Char('|'),
            std::min(state.cursor, state.anchor));
    }
    return out;
}

// The state after result, from before.
EditState after(const EditState& before, const EditResult& result) {
    switch (result.kind) {
    case EditResult::Kind::Nothing: return before;
    // A selection changes no text, so just the caret and the anchor are taken from the result and
    // the text stays the one from before.
    case EditResult::Kind::Select: return {before.text, result.after.cursor, result.after.anchor};
    case EditResult::Kind::Replace: return result.after;
    }
    return before;
}

// For the presses that the tests name by key and modifiers instead of by standard key, such as
// Shift+Backspace.
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
using Key = std::variant<QKeySequence::StandardKey, Press>;

QKeyEvent pressOf(const Key& key) {
    if (const auto* press = std::get_if<Press>(&key)) return QKeyEvent(QEvent::KeyPress, press->key, press->modifiers);
    const QKeySequence sequence(std::get<QKeySequence::StandardKey>(key));
    // Takes the first key of the platform's first binding. A standard key without a binding gives
    // an empty sequence, and the default combination then stands for Qt::Key_unknown, which the
    // key test below looks for.
    const QKeyCombination first = sequence.isEmpty() ? QKeyCombination() : sequence[0];
    return QKeyEvent(QEvent::KeyPress, first.key(), first.keyboardModifiers());
}

TEST(EditKeys, EachKeyMakesOfTextCaretAndSelectionWhatTheToolkitsBoxMakes) {
    using K = QKeySequence;
    struct Case {
        const char* what;
        Key key;
        // Both states are in the notation of parse(). The place of the marks tells the direction
        // as well: "^12|3" was selected rightwards and "1|2^3" leftwards.
        QString before;
        QString after;
    };
    const QString emoji = QString::fromUtf8("😀");
    const Case cases[] = {
        {"Right moves one character on", K::MoveToNextChar, "1|23", "12|3"},
        {"Left over an emoji moves past all of it", K::MoveToPreviousChar, "4" + emoji + "|", "4|" + emoji},
        {"Right with a selection ends it one character on", K::MoveToNextChar, "^1|23", "12|3"},
        {"Shift+Left selects the character before", K::SelectPreviousChar, "12|3", "1|2^3"},
        {"Shift+Right keeps the anchor", K::SelectNextChar, "^1|23", "^12|3"},
        {"Ctrl+Right goes to the next word's start", K::MoveToNextWord, "|12 34", "12 |34"},
        {"Ctrl+Left goes to the word's start", K::MoveToPreviousWord, "12 34|", "12 |34"},
        {"Ctrl+Shift+Right selects to the next word", K::SelectNextWord, "|12 34", "^12 |34"},
        {"Ctrl+Shift+Left selects to the word's start", K::SelectPreviousWord, "12 34|", "12 |34^"},
        {"Home goes to the start", K::MoveToStartOfLine, "12|3", "|123"},
        {"End goes to the end", K::MoveToEndOfLine, "1|23", "123|"},
        {"Shift+Home selects to the start", K::SelectStartOfLine, "12|3", "|12^3"},
        {"Shift+End selects to the end", K::SelectEndOfLine, "1|23", "1^23|"},
        {"Ctrl+A selects all, the caret at the end", K::SelectAll, "1|23", "^123|"},
        {"Ctrl+Backspace removes to the word's start", K::DeleteStartOfWord, "12 34|", "12 |"},
        {"Ctrl+Backspace over a selection removes only it", K::DeleteStartOfWord, "12 ^3|4", "12 |4"},
        {"Ctrl+Delete removes to the next word's start", K::DeleteEndOfWord, "|12 34", "|34"},
        {"DeleteEndOfLine removes to the end", K::DeleteEndOfLine, "1|23", "1|"},
        {"DeleteCompleteLine removes the whole text", K::DeleteCompleteLine, "1|23", "|"},
        {"Delete removes the character after the caret", K::Delete, "1|23", "1|3"},
        {"Delete at the end does nothing", K::Delete, "12|", "12|"},
        {"Delete removes a selection", K::Delete, "^12|3", "|3"},
        {"Backspace removes the character before the caret", Press{Qt::Key_Backspace, Qt::NoModifier}, "12|3", "1|3"},
        {"Shift+Backspace is Backspace", Press{Qt::Key_Backspace, Qt::ShiftModifier}, "12|", "1|"},
        {"Backspace takes an emoji's two units", Press{Qt::Key_Backspace, Qt::NoModifier}, "4" + emoji + "|", "4|"},
        {"Backspace takes back an accent alone", Press{Qt::Key_Backspace, Qt::NoModifier},
         QString::fromUtf8("e\u0301|"), "e|"},
        {"Backspace at the start does nothing", Press{Qt::Key_Backspace, Qt::NoModifier}, "|12", "|12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QKeyEvent press = pressOf(c.key);
        std::optional<EditAction> action = ui::editActionFor(press, true);
        // Happens for a standard key without a binding, for example DeleteCompleteLine, which some
        // platforms bind and others do not. A Press has a real key, so std::get below cannot
        // throw.
        if (press.key() == Qt::Key_unknown) {
            // No key is bound to the sequence on this platform's scheme: the action the table gives it.
            for (const ui::EditKey& row : ui::editKeys) {
                if (row.keys == std::get<QKeySequence::StandardKey>(c.key)) {
                    action = row.action;
                    break;
                }
            }
        }
        // Also catches a standard key that has neither a binding nor a row in the table.
        ASSERT_TRUE(action.has_value());
        // A new model for each case, so that no earlier edit can influence the result.
        EditModel model(1024);
        const EditState before = parse(c.before);
        // Compared in the written form, so one check covers text, caret and anchor, and a failure
        // shows all three in a readable line.
        EXPECT_EQ(written(after(before, model.perform(*action, before))).toStdString(), c.after.toStdString());
    }
}

TEST(EditKeys, AReadOnlyBoxLetsTheEditingKeysGoOnAndKeepsTheRest) {
    using K = QKeySequence;
    // With false for an editable box these keys have no action, so the press is left to others. A
    // key without a binding here passes as well, since an unknown key has no action either.
    for (const K::StandardKey editing : {K::DeleteStartOfWord, K::DeleteEndOfWord, K::DeleteEndOfLine, K::Delete}) {
        EXPECT_FALSE(ui::editActionFor(pressOf(editing), false).has_value()) << QKeySequence(editing).toString().toStdString();
    }
    EXPECT_FALSE(ui::editActionFor(pressOf(Press{Qt::Key_Backspace, Qt::NoModifier}), false).has_value());
    // Copying and moving change no text, so they keep their actions in a read-only box.
    EXPECT_EQ(ui::editActionFor(pressOf(K::Copy), false), EditAction::Copy);
    EXPECT_EQ(ui::editActionFor(pressOf(K::MoveToNextWord), false), EditAction::NextWord);
    // Escape has no action even in an editable box, which leaves it to the window around it.
    EXPECT_FALSE(ui::editActionFor(pressOf(Press{Qt::Key_Escape, Qt::NoModifier}), true).has_value());
}

TEST(EditKeys, ThePressesThatTypeTheirText) {
    struct Case {
        QString typed;
        Qt::KeyboardModifiers modifiers;
        bool types;
    };
    // Ctrl makes a shortcut of a letter, with or without Shift, but Ctrl together with Alt types,
    // and a format control is typed even with Ctrl. Control characters and an empty text never
    // type.
    const Case cases[] = {
        {"a", Qt::NoModifier, true},
        {"A", Qt::ShiftModifier, true},
        {"7", Qt::KeypadModifier, true},
        {"a", Qt::ControlModifier, false},                        // a shortcut
        {"A", Qt::ControlModifier | Qt::ShiftModifier, false},    // a shortcut
        {"@", Qt::ControlModifier | Qt::AltModifier, true},       // AltGr
        {QString(QChar(0x200E)), Qt::ControlModifier, true},      // a format control, as Ctrl+Shift gives it
        {QString(QChar(0xE000)), Qt::NoModifier, true},           // private use
        {QString(QChar(0x1B)), Qt::NoModifier, false},            // Escape's control character
        {"", Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        // front() must not be called on an empty string, so that case prints 0. std::hex stays in
        // force, so the modifiers are printed in hexadecimal too.
        EXPECT_EQ(ui::isTypedText(c.typed, c.modifiers), c.types)
            << "U+" << std::hex << (c.typed.isEmpty() ? 0 : c.typed.front().unicode()) << " modifiers " << int(c.modifiers);
    }
}

}  // namespace
