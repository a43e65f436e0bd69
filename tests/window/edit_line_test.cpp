// The one-line edit field's model: each row a line written with its caret '|' and anchor '^' (the anchor on the caret
// where none is written), what is done to it, and the line that must come of it.
#include "window/edit_line.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using window::EditLine;
using Move = EditLine::Move;
using Step = std::function<void(EditLine&)>;

// Two char16_t units, D83D and DE00, that a caret move, a removal or a cut at the limit must treat
// as one character.
const std::u16string smile = u"\U0001F600";  // a surrogate pair

// Turns the notation into a line. The '|' must be there, as erasing at npos throws; the '^' is
// optional. The marks are taken out one after the other, so each position found has to be put in
// terms of the text with neither mark in it.
EditLine lineOf(std::u16string written) {
    const std::size_t caret = written.find(u'|');
    written.erase(caret, 1);
    std::size_t anchor = written.find(u'^');
    if (anchor == std::u16string::npos) {
        anchor = caret;
    } else {
        written.erase(anchor, 1);
    }
    // The caret was found while '^' was still in the text, so an anchor before it made it one too
    // high: in "a^bc|d" the caret is found at 4 and the anchor at 1, and in "abcd" the caret is at
    // 3. In "a|bc^d" the caret at 1 needs no correction, and the anchor, found after '|' went, is
    // already right at 3.
    const std::size_t caretAt = anchor < caret && anchor != std::u16string::npos ? caret - 1 : caret;
    EditLine line;
    // 0 stands for the largest limit, so a row is free of any limit until one of its steps sets
    // one.
    line.setLimit(0);
    line.setText(written);
    // Must follow setText, since positions past the text are clamped to its end. The first
    // argument becomes the anchor and the second the caret, which keeps leftward selections
    // leftward.
    line.setSelection(static_cast<long long>(anchor), static_cast<long long>(caretAt));
    return line;
}

// The way back from lineOf, as plain ASCII for the failure message. With anchor and caret in one
// place only '|' is written, so a dropped selection and one of no length look the same.
std::string written(const EditLine& line) {
    std::u16string text = line.text();
    if (line.anchor() != line.caret()) {
        // The mark further right goes in first, because inserting the other one before it would
        // shift its position: anchor 1 and caret 3 in "abcd" give "abc|d", then "a^bc|d".
        text.insert(std::max(line.anchor(), line.caret()), line.anchor() > line.caret() ? u"^" : u"|");
        text.insert(std::min(line.anchor(), line.caret()), line.anchor() > line.caret() ? u"|" : u"^");
    } else {
        text.insert(line.caret(), u"|");
    }
    std::string shown;
    for (const char16_t unit : text) {
        // Units outside ASCII are shown singly in hex, a pair as <D83D><DE00>, so half a pair left
        // behind by an edit stands out.
        if (unit < 0x80) {
            shown += static_cast<char>(unit);
        } else {
            char hex[12];
            std::snprintf(hex, sizeof hex, "<%04X>", static_cast<unsigned>(unit));
            shown += hex;
        }
    }
    return shown;
}

// The makers below return steps that run later, in check, so they capture their arguments by
// value. A step drops the Outcome of its edit; OutcomesTellChangesTheLimitAndTheModifiedFlag looks
// at those.
Step type(std::u16string text) { return [text](EditLine& line) { line.replaceSelection(text); }; }
Step backspace() { return [](EditLine& line) { line.deleteBackward(); }; }
Step del() { return [](EditLine& line) { line.deleteForward(); }; }
Step move(Move to, bool extend = false) { return [to, extend](EditLine& line) { line.move(to, extend); }; }
Step undo() { return [](EditLine& line) { line.undo(); }; }
// Signed, so that rows can pass the negative ends that have a meaning of their own.
Step select(long long start, long long end) { return [=](EditLine& line) { line.setSelection(start, end); }; }
Step limit(std::size_t units) { return [units](EditLine& line) { line.setLimit(units); }; }
Step word(std::size_t at) { return [at](EditLine& line) { line.selectWordAt(at); }; }
Step click(std::size_t at, bool shift = false) { return [=](EditLine& line) { line.placeCaret(at, shift); }; }

// The lines before and after are in the notation lineOf reads; the steps run in the order listed,
// on one line.
struct Case {
    const char* what;
    std::u16string before;
    std::vector<Step> steps;
    std::u16string after;
};

void check(const std::vector<Case>& cases) {
    for (const Case& row : cases) {
        // A fresh line for each row: no undo, limit or selection carries over from the row before.
        EditLine line = lineOf(row.before);
        for (const Step& step : row.steps) step(line);
        // The wanted line takes the same way through lineOf and written, so text, caret and anchor
        // are compared at once.
        EXPECT_EQ(written(line), written(lineOf(row.after))) << row.what;
    }
}

// The room for typed text is the limit less what stays once the selection is gone. With limit 4,
// "ab" has room for 2 units and "xyz" becomes "xy"; with limit 3, a selected "abc" leaves room for
// all of "xyz". Where the cut would fall inside a pair, the first half goes too: "a" with limit 3
// has room for 2 of the 3 units of "b" and the smile, and takes just "b".
TEST(EditLine, EditsReplaceTheSelectionRemoveWholeCharactersAndKeepToTheLimit) {
    check({
        {"typing inserts at the caret", u"ab|c", {type(u"x")}, u"abx|c"},
        {"typing replaces the selection", u"a^bc|d", {type(u"x")}, u"ax|d"},
        {"typing replaces a selection made leftwards", u"a|bc^d", {type(u"xy")}, u"axy|d"},
        {"Backspace removes the character before the caret", u"ab|c", {backspace()}, u"a|c"},
        {"Backspace at the start changes nothing", u"|ab", {backspace()}, u"|ab"},
        {"Backspace removes the selection only", u"^ab|c", {backspace()}, u"|c"},
        {"Backspace removes both units of a pair", u"a" + smile + u"|b", {backspace()}, u"a|b"},
        {"Delete removes the character after the caret", u"a|bc", {del()}, u"a|c"},
        {"Delete at the end changes nothing", u"ab|", {del()}, u"ab|"},
        {"Delete removes both units of a pair", u"a|" + smile + u"b", {del()}, u"a|b"},
        {"the limit cuts typed text short", u"ab|", {limit(4), type(u"xyz")}, u"abxy|"},
        {"a full line takes nothing more", u"ab|cd", {limit(4), type(u"x")}, u"ab|cd"},
        {"the limit counts the selection as gone", u"^abc|", {limit(3), type(u"xyz")}, u"xyz|"},
        {"the limit never keeps half a pair", u"a|", {limit(3), type(u"b" + smile)}, u"ab|"},
        {"a limit below the text still lets it shrink", u"abc|", {limit(1), backspace()}, u"ab|"},
        {"a limit of 0 is the largest", u"|", {limit(0), type(std::u16string(40000, u'7'))},
         std::u16string(40000, u'7') + u"|"},
    });
}

// A plain Left or Right with a selection goes to that end of it and no further: from "a^bc|d" Left
// lands at 1, not 2. Extending moves the caret alone and leaves the anchor. Ctrl+Right passes the
// rest of the word and the blanks after it, Ctrl+Left the blanks before the caret and then the
// word.
TEST(EditLine, TheCaretMovesByWholeCharactersWordsAndToTheEnds) {
    check({
        {"Left", u"ab|c", {move(Move::PreviousCharacter)}, u"a|bc"},
        {"Left at the start", u"|ab", {move(Move::PreviousCharacter)}, u"|ab"},
        {"Left over a pair", u"a" + smile + u"|b", {move(Move::PreviousCharacter)}, u"a|" + smile + u"b"},
        {"Right over a pair", u"a|" + smile + u"b", {move(Move::NextCharacter)}, u"a" + smile + u"|b"},
        {"Right at the end", u"ab|", {move(Move::NextCharacter)}, u"ab|"},
        {"Left drops a selection at its start", u"a^bc|d", {move(Move::PreviousCharacter)}, u"a|bcd"},
        {"Right drops a selection at its end", u"a|bc^d", {move(Move::NextCharacter)}, u"abc|d"},
        {"Shift+Left extends by a character", u"ab|c", {move(Move::PreviousCharacter, true)}, u"a|b^c"},
        {"Shift+Left extends over a pair", u"a" + smile + u"|", {move(Move::PreviousCharacter, true)},
         u"a|" + smile + u"^"},
        {"Shift+Right shrinks a leftward selection", u"a|bc^", {move(Move::NextCharacter, true)}, u"ab|c^"},
        {"Ctrl+Right to the start of the next word", u"|12 34 56", {move(Move::NextWord)}, u"12 |34 56"},
        {"Ctrl+Right from inside a word", u"1|2  34", {move(Move::NextWord)}, u"12  |34"},
        {"Ctrl+Right in the last word to the end", u"12 3|4", {move(Move::NextWord)}, u"12 34|"},
        {"Ctrl+Left to the start of the word before", u"12 34 |56", {move(Move::PreviousWord)}, u"12 |34 56"},
        {"Ctrl+Left from inside a word to its start", u"12 3|4", {move(Move::PreviousWord)}, u"12 |34"},
        {"Ctrl+Shift+Left selects the word", u"12 34|", {move(Move::PreviousWord, true)}, u"12 |34^"},
        {"Home", u"ab|c", {move(Move::Start)}, u"|abc"},
        {"Shift+Home selects to the start", u"ab|c", {move(Move::Start, true)}, u"|ab^c"},
        {"Shift+End selects to the end", u"a|bc", {move(Move::End, true)}, u"a^bc|"},
        {"End drops the selection", u"^ab|c", {move(Move::End)}, u"abc|"},
        {"a click places the caret and drops the selection", u"^ab|c", {click(1)}, u"a|bc"},
        {"a click past the end places it at the end", u"|ab", {click(9)}, u"ab|"},
        {"Shift+click extends from the anchor", u"a|bcd", {click(3, true)}, u"a^bc|d"},
        {"a double click selects the word", u"|12 345 6", {word(4)}, u"12 ^345| 6"},
        {"a double click on blanks selects them", u"|12  3", {word(3)}, u"12^  |3"},
        {"a double click past the end takes the last word", u"|1 23", {word(9)}, u"1 ^23|"},
    });
}

// -1 as start drops the selection and leaves the caret where it was, whatever the end. Another
// negative value, or one past the text, means the text's end: in "abc", (-5, 2) puts the anchor at
// 3 and the caret at 2.
TEST(EditLine, SelectionsSetFromOutsideClampAsTheSystemControlDoes) {
    check({
        {"0 to -1 selects all, the caret at the end", u"a|bc", {select(0, -1)}, u"^abc|"},
        {"a start of -1 only drops the selection", u"a^bc|", {select(-1, 0)}, u"abc|"},
        {"a start after the end: the caret at the end given", u"|abc", {select(2, 1)}, u"a|b^c"},
        {"ends past the text are its end", u"|abc", {select(9, 1)}, u"a|bc^"},
        {"a negative end but -1 as start is the text's end", u"|abc", {select(-5, 2)}, u"ab|c^"},
    });
}

// An undo is itself an edit that the next undo takes back, and what it puts back comes selected:
// "12" typed after "a" goes with the first undo and returns as "a^12|" with the second. Edits join
// while each goes on where the last one stopped; after a move to the start, "c" is an edit of its
// own and undo leaves "ab".
TEST(EditLine, UndoTakesBackTheLastEditAndUndoingAgainRedoesIt) {
    check({
        {"typing in a row is one edit", u"a|", {type(u"1"), type(u"2"), undo()}, u"a|"},
        {"undoing twice types it again, selected", u"a|", {type(u"1"), type(u"2"), undo(), undo()}, u"a^12|"},
        {"typing over a selection: the selection back, selected", u"x^ab|", {type(u"c"), undo()}, u"x^ab|"},
        {"Backspaces in a row are one edit", u"abc|", {backspace(), backspace(), undo()}, u"a^bc|"},
        {"Deletes in a row are one edit", u"|abc", {del(), del(), undo()}, u"^ab|c"},
        {"typing after Backspace joins it", u"ab|", {backspace(), type(u"x"), undo()}, u"a^b|"},
        {"typing elsewhere starts a new edit", u"|", {type(u"a"), type(u"b"), move(Move::Start), type(u"c"), undo()},
         u"|ab"},
        {"a caret move keeps what undo takes back", u"a|", {type(u"1"), move(Move::Start), undo()}, u"a|"},
        {"a paste is one edit", u"1^2|3", {type(u"456789"), undo()}, u"1^2|3"},
        {"nothing to undo changes nothing", u"ab|", {undo()}, u"ab|"},
    });
}

// One line is carried through the whole test, so the order counts: each step starts from the text,
// caret and limit the ones before it left.
TEST(EditLine, OutcomesTellChangesTheLimitAndTheModifiedFlag) {
    EditLine line;
    line.setText(u"12");
    EXPECT_FALSE(line.modified());
    EXPECT_FALSE(line.canUndo()) << "a text set from outside leaves nothing to undo";
    EXPECT_EQ(line.caret(), 0u) << "a text set from outside puts the caret at the start";
    EXPECT_FALSE(line.deleteBackward().changed) << "Backspace at the start";
    line.setLimit(3);
    // With -1 as start the caret stays at 0, which is why the text below is "312" and not "123".
    line.setSelection(-1, -1);
    // Two of three units are taken, so only the "3" of "345" goes in: the edit both changes the
    // text and reports the limit.
    const EditLine::Outcome cut = line.replaceSelection(u"345");
    EXPECT_TRUE(cut.changed && cut.limited) << "cut short by the limit";
    EXPECT_EQ(line.text(), u"312");
    EXPECT_TRUE(line.modified());
    const EditLine::Outcome full = line.replaceSelection(u"6");
    EXPECT_TRUE(!full.changed && full.limited) << "nothing fits";
    // With the two flags false the full line of 3 units grows to 4, and the earlier insertion can
    // no longer be undone.
    const EditLine::Outcome unlimited = line.replaceSelection(u"6", false, false);
    EXPECT_TRUE(unlimited.changed && !unlimited.limited) << "a text put in past the limit where it is not honoured";
    EXPECT_FALSE(line.canUndo()) << "an edit that is not undoable empties the undo";
}

}  // namespace
