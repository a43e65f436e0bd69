// The keys of an edit box: which editing action each standard key sequence stands for, and which presses type.
#pragma once

#include "qt/edit_model.hpp"

#include <QKeyEvent>
#include <QKeySequence>
#include <QString>

#include <array>
#include <optional>

namespace ui {

struct EditKey {
    QKeySequence::StandardKey keys;
    EditAction action;
    bool edits;  // only where the box is editable; a read-only box lets the press go on
};

// In the order they are tried: the first sequence that a press matches gives its action.
inline constexpr std::array editKeys = {
    EditKey{QKeySequence::Undo, EditAction::Undo, false},
    EditKey{QKeySequence::Redo, EditAction::Redo, false},
    EditKey{QKeySequence::SelectAll, EditAction::SelectAll, false},
    EditKey{QKeySequence::Copy, EditAction::Copy, false},
    EditKey{QKeySequence::Cut, EditAction::Cut, false},
    EditKey{QKeySequence::Paste, EditAction::Paste, false},
    EditKey{QKeySequence::MoveToNextChar, EditAction::NextChar, false},
    EditKey{QKeySequence::MoveToPreviousChar, EditAction::PreviousChar, false},
    EditKey{QKeySequence::SelectNextChar, EditAction::SelectNextChar, false},
    EditKey{QKeySequence::SelectPreviousChar, EditAction::SelectPreviousChar, false},
    EditKey{QKeySequence::MoveToNextWord, EditAction::NextWord, false},
    EditKey{QKeySequence::MoveToPreviousWord, EditAction::PreviousWord, false},
    EditKey{QKeySequence::SelectNextWord, EditAction::SelectNextWord, false},
    EditKey{QKeySequence::SelectPreviousWord, EditAction::SelectPreviousWord, false},
    EditKey{QKeySequence::MoveToStartOfLine, EditAction::StartOfLine, false},
    EditKey{QKeySequence::MoveToStartOfBlock, EditAction::StartOfLine, false},
    EditKey{QKeySequence::MoveToEndOfLine, EditAction::EndOfLine, false},
    EditKey{QKeySequence::MoveToEndOfBlock, EditAction::EndOfLine, false},
    EditKey{QKeySequence::SelectStartOfLine, EditAction::SelectToStartOfLine, false},
    EditKey{QKeySequence::SelectStartOfBlock, EditAction::SelectToStartOfLine, false},
    EditKey{QKeySequence::SelectEndOfLine, EditAction::SelectToEndOfLine, false},
    EditKey{QKeySequence::SelectEndOfBlock, EditAction::SelectToEndOfLine, false},
    EditKey{QKeySequence::DeleteStartOfWord, EditAction::DeleteStartOfWord, true},
    EditKey{QKeySequence::DeleteEndOfWord, EditAction::DeleteEndOfWord, true},
    EditKey{QKeySequence::DeleteEndOfLine, EditAction::DeleteEndOfLine, true},
    EditKey{QKeySequence::DeleteCompleteLine, EditAction::DeleteLine, true},
    EditKey{QKeySequence::Delete, EditAction::DeleteNextChar, true},
};

// The action of a key press: the first of editKeys it matches (skipping those that edit where editable is false),
// else Backspace with at most Shift held takes back one code point where editable; none otherwise.
std::optional<EditAction> editActionFor(const QKeyEvent& press, bool editable);

// Whether a key press types its text: a printable character, a format control or a private-use one, and not
// with Ctrl (with or without Shift), which makes a shortcut; AltGr, seen as Ctrl+Alt, still types.
bool isTypedText(const QString& typed, Qt::KeyboardModifiers modifiers);

}  // namespace ui
