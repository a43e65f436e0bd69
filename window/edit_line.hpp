// The text of a one-line edit field, its caret, selection and one-level undo, free of any toolkit: what each edit,
// caret move and undo makes of the line, as the system's single-line edit control does it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace window {

class EditLine {
public:
    // The system control's limits: what it takes before a limit is set, and the most a limit of 0 means.
    static constexpr std::size_t defaultLimit = 32767;
    static constexpr std::size_t largestLimit = 0x7FFFFFFE;

    enum class Move { PreviousCharacter, NextCharacter, PreviousWord, NextWord, Start, End };

    // What an edit did: whether the text changed, and whether the limit cut the inserted text short.
    struct Outcome {
        bool changed = false;
        bool limited = false;
    };

    const std::u16string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::u16string_view selectedText() const;

    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t limit);  // 0: the largest
    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // The whole text replaced from outside: caret at the start, nothing to undo, not modified.
    void setText(std::u16string text);
    // The selection as a program sets it: a start of -1 only drops the selection; each end past the text, or
    // negative, is the text's end; the caret goes to end.
    void setSelection(long long start, long long end);
    void placeCaret(std::size_t position, bool extend);
    void move(Move move, bool extend);
    // The word at position selected: the run of letters, or of blanks, that holds it.
    void selectWordAt(std::size_t position);

    // Text in place of the selection, the caret after it; cut to the limit where honoured, never inside a
    // surrogate pair. Where undoable, it joins the last edit when it continues it (typing on, or deleting on).
    Outcome replaceSelection(std::u16string_view with, bool honourLimit = true, bool undoable = true);
    // Backspace and Delete: the selection, else the character before or after the caret (both units of a pair).
    Outcome deleteBackward();
    Outcome deleteForward();

    // One level, as the system's control has it: undoing puts back what the last edit removed, selected, and
    // undoing again redoes it.
    bool canUndo() const { return undoPosition_ != noUndo; }
    Outcome undo();
    void emptyUndo() { undoPosition_ = noUndo; undoInserted_ = 0; undoRemoved_.clear(); }

private:
    static constexpr std::size_t noUndo = static_cast<std::size_t>(-1);
    std::size_t characterStep(std::size_t from, int direction) const;
    std::size_t wordStep(std::size_t from, int direction) const;
    void remember(std::size_t from, std::size_t to, std::size_t inserted);

    std::u16string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = defaultLimit;
    bool modified_ = false;
    // The last edit as undo sees it: at undoPosition_, undoInserted_ units it inserted and the text it removed.
    std::size_t undoPosition_ = noUndo;
    std::size_t undoInserted_ = 0;
    std::u16string undoRemoved_;
};

}  // namespace window
