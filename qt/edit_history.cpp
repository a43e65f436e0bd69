// The undo history of an edit box, bounded in bytes.
#include "qt/edit_history.hpp"

#include <cassert>
#include <utility>

namespace ui {

// Keeps all edits in one list that done_ splits into done and undone ones; undo and redo only move
// that mark and hand out the edit it passes, and the caller changes the text. Recording cuts off
// the undone tail, joins or appends the edit, then drops the oldest until bytes_ fits the limit.
// Undo, redo and clear raise separated_, so typing after them never joins an older edit.
bool EditHistory::joins(const TextEdit& previous, const TextEdit& next) const {
    if (separated_ || previous.kind != next.kind) return false;
    switch (next.kind) {
    case TextEdit::Kind::Typing:
        return previous.removed.isEmpty() && next.removed.isEmpty() &&
               next.position == previous.position + previous.inserted.size();
    case TextEdit::Kind::Deleting:
        // Backspace removes before the last removal, Delete at the same place.
        return previous.inserted.isEmpty() && next.inserted.isEmpty() &&
               (next.position + next.removed.size() == previous.position || next.position == previous.position);
    case TextEdit::Kind::Other: return false;
    }
    return false;
}

void EditHistory::record(TextEdit edit) {
    // Must come before the joining: only then is back() the last edit done.
    while (edits_.size() > done_) {
        bytes_ -= edits_.back().bytes();
        edits_.pop_back();
    }
    if (edit.bytes() > byteLimit_) {
        clear();
        return;
    }
    if (!edits_.empty() && joins(edits_.back(), edit)) {
        TextEdit& previous = edits_.back();
        bytes_ -= previous.bytes();
        if (edit.kind == TextEdit::Kind::Typing) {
            previous.inserted += edit.inserted;
        } else if (edit.position < previous.position) {
            // Backspacing "c" at 2 and then "b" at 1 is held as "bc" at 1, so one undo restores
            // both.
            previous.removed.prepend(edit.removed);
            previous.position = edit.position;
        } else {
            previous.removed += edit.removed;
        }
        previous.cursorAfter = edit.cursorAfter;
        previous.anchorAfter = edit.anchorAfter;
        bytes_ += previous.bytes();
    } else {
        bytes_ += edit.bytes();
        edits_.push_back(std::move(edit));
    }
    done_ = edits_.size();
    separated_ = false;
    std::size_t dropped = 0;
    // Ends at the latest with an empty list, as bytes_ is the sum over the edits. A joined edit
    // that outgrew the limit is dropped too.
    while (bytes_ > byteLimit_) {
        bytes_ -= edits_[dropped].bytes();
        ++dropped;
    }
    if (dropped > 0) {
        edits_.erase(edits_.begin(), edits_.begin() + std::ptrdiff_t(dropped));
        done_ = edits_.size();
    }
}

void EditHistory::clear() {
    edits_.clear();
    done_ = 0;
    bytes_ = 0;
    separated_ = true;
}

const TextEdit& EditHistory::undo() {
    assert(canUndo());
    separated_ = true;
    return edits_[--done_];
}

const TextEdit& EditHistory::redo() {
    assert(canRedo());
    separated_ = true;
    return edits_[done_++];
}

}  // namespace ui
