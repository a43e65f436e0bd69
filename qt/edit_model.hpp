// The editing model of an edit box, free of widgets: what each edit, caret move and editing key makes of a box's
// text, caret and selection, and the undo history that takes the edits back.
#pragma once

#include "qt/edit_history.hpp"

#include <QString>

#include <cstddef>

namespace ui {

// A box's text, its caret and the selection's anchor; the anchor is the caret where nothing is selected.
struct EditState {
    QString text;
    qsizetype cursor = 0;
    qsizetype anchor = 0;
};

// What an edit or a move makes of a box: nothing, a caret and anchor (after.text unused), or a new text with its
// caret and anchor, made by replacing removed at position with inserted.
struct EditResult {
    enum class Kind { Nothing, Select, Replace };

    Kind kind = Kind::Nothing;
    EditState after;
    qsizetype position = 0;
    QString removed;
    QString inserted;
};

// The editing actions that keys are bound to (edit_keys.hpp).
enum class EditAction {
    Undo,
    Redo,
    SelectAll,
    Copy,
    Cut,
    Paste,
    NextChar,
    PreviousChar,
    SelectNextChar,
    SelectPreviousChar,
    NextWord,
    PreviousWord,
    SelectNextWord,
    SelectPreviousWord,
    StartOfLine,
    EndOfLine,
    SelectToStartOfLine,
    SelectToEndOfLine,
    DeleteStartOfWord,
    DeleteEndOfWord,
    DeleteEndOfLine,
    DeleteLine,
    DeleteNextChar,
    DeletePreviousChar,
};

// Whether i falls between the two units of a surrogate pair, where no edit or stretch of the text may start or end.
inline bool isLowSurrogateAt(const QString& text, qsizetype i) {
    return i > 0 && i < text.size() && text[i].isLowSurrogate();
}

class EditModel {
public:
    // historyBytes: the most text, in UTF-16 bytes, that the undo history keeps.
    explicit EditModel(std::size_t historyBytes) : history_(historyBytes) {}

    EditHistory& history() { return history_; }
    const EditHistory& history() const { return history_; }

    // Replaces [from, to) by with as one user edit of kind, leaving the caret and anchor where given; replacing
    // nothing by nothing only places them.
    EditResult edit(const EditState& state, qsizetype from, qsizetype to, const QString& with, TextEdit::Kind kind,
                    qsizetype cursorAfter, qsizetype anchorAfter);
    // Typed or pasted text in place of the selection, the caret after it; over a selection, a step of its own.
    EditResult insert(const EditState& state, const QString& typed, TextEdit::Kind kind);
    EditResult deleteSelection(const EditState& state);
    EditResult undo(const EditState& state);
    EditResult redo(const EditState& state);
    // The caret to position, the anchor kept or with it; the next edit starts an undo step of its own.
    EditResult moveCaret(const EditState& state, qsizetype position, bool keepAnchor);
    // The word at position selected (the characters of a boundary where it is between words).
    EditResult selectWordAt(const EditState& state, qsizetype position);
    // What action does, for every action but the clipboard's (Copy, Cut, Paste: nothing).
    EditResult perform(EditAction action, const EditState& state);

    // The next boundary of a user-perceived character from `from` in direction (+1 or -1), and the start of the next
    // word, or of the word before, as the toolkit's box moves by words.
    static qsizetype graphemeStep(const QString& text, qsizetype from, int direction);
    static qsizetype wordStep(const QString& text, qsizetype from, int direction);

private:
    EditHistory history_;
};

}  // namespace ui
