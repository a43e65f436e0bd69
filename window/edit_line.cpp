// The one-line edit field's text, caret, selection and undo.
#include "window/edit_line.hpp"

#include "window/utf16.hpp"

#include <algorithm>
#include <utility>

namespace window {

namespace {

// Words are told apart by blanks, as the system control's own word breaks do.
bool isBlank(char16_t unit) { return unit == u' ' || unit == u'\t'; }

}  // namespace

std::u16string_view EditLine::selectedText() const {
    return std::u16string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart());
}

void EditLine::setLimit(std::size_t limit) { limit_ = limit == 0 ? largestLimit : std::min(limit, largestLimit); }

void EditLine::setText(std::u16string text) {
    text_ = std::move(text);
    caret_ = anchor_ = 0;
    modified_ = false;
    emptyUndo();
}

void EditLine::setSelection(long long start, long long end) {
    if (start == -1) {
        anchor_ = caret_;
        return;
    }
    const auto clamped = [this](long long at) {
        return at < 0 || static_cast<unsigned long long>(at) > text_.size() ? text_.size() : static_cast<std::size_t>(at);
    };
    anchor_ = clamped(start);
    caret_ = clamped(end);
}

void EditLine::placeCaret(std::size_t position, bool extend) {
    caret_ = std::min(position, text_.size());
    if (!extend) anchor_ = caret_;
}

std::size_t EditLine::characterStep(std::size_t from, int direction) const {
    return window::characterStep(text_, from, direction);
}

std::size_t EditLine::wordStep(std::size_t from, int direction) const {
    std::size_t at = from;
    if (direction > 0) {  // over the rest of this word, then the blanks after it: the start of the next
        while (at < text_.size() && !isBlank(text_[at])) ++at;
        while (at < text_.size() && isBlank(text_[at])) ++at;
    } else {  // back over blanks, then to the start of the word before them
        while (at > 0 && isBlank(text_[at - 1])) --at;
        while (at > 0 && !isBlank(text_[at - 1])) --at;
    }
    return at;
}

void EditLine::move(Move move, bool extend) {
    std::size_t to = caret_;
    switch (move) {
    case Move::PreviousCharacter:
        to = hasSelection() && !extend ? selectionStart() : characterStep(caret_, -1);
        break;
    case Move::NextCharacter:
        to = hasSelection() && !extend ? selectionEnd() : characterStep(caret_, +1);
        break;
    case Move::PreviousWord: to = wordStep(caret_, -1); break;
    case Move::NextWord: to = wordStep(caret_, +1); break;
    case Move::Start: to = 0; break;
    case Move::End: to = text_.size(); break;
    }
    placeCaret(to, extend);
}

void EditLine::selectWordAt(std::size_t position) {
    if (text_.empty()) return placeCaret(0, false);
    std::size_t at = std::min(position, text_.size() - 1);
    const bool blank = isBlank(text_[at]);
    std::size_t from = at;
    while (from > 0 && isBlank(text_[from - 1]) == blank) --from;
    while (at < text_.size() && isBlank(text_[at]) == blank) ++at;
    anchor_ = from;
    caret_ = at;
}

void EditLine::remember(std::size_t from, std::size_t to, std::size_t inserted) {
    const bool onlyRemoving = undoPosition_ != noUndo && undoInserted_ == 0 && !undoRemoved_.empty();
    if (to > from) {
        if (onlyRemoving && from == undoPosition_) {  // Delete pressed on
            undoRemoved_.append(text_, from, to - from);
        } else if (onlyRemoving && to == undoPosition_) {  // Backspace pressed on
            undoRemoved_.insert(0, text_, from, to - from);
            undoPosition_ = from;
        } else {
            undoRemoved_.assign(text_, from, to - from);
            undoPosition_ = from;
        }
        undoInserted_ = inserted;
    } else if (undoPosition_ != noUndo && from == undoPosition_ + undoInserted_) {  // typing on
        undoInserted_ += inserted;
    } else {
        undoPosition_ = from;
        undoInserted_ = inserted;
        undoRemoved_.clear();
    }
}

EditLine::Outcome EditLine::replaceSelection(std::u16string_view with, bool honourLimit, bool undoable) {
    const std::size_t from = selectionStart();
    const std::size_t to = selectionEnd();
    const std::size_t kept = text_.size() - (to - from);
    Outcome outcome;
    std::size_t count = with.size();
    if (honourLimit && kept + count > limit_) {
        count = limit_ > kept ? limit_ - kept : 0;
        if (count > 0 && isHighSurrogate(with[count - 1]) && isLowSurrogate(with[count])) --count;
        outcome.limited = true;
    }
    if (from == to && count == 0) return outcome;
    if (undoable) {
        remember(from, to, count);
    } else {
        emptyUndo();
    }
    text_.replace(from, to - from, with.data(), count);
    caret_ = anchor_ = from + count;
    modified_ = true;
    outcome.changed = true;
    return outcome;
}

EditLine::Outcome EditLine::deleteBackward() {
    if (!hasSelection()) anchor_ = characterStep(caret_, -1);
    return replaceSelection({}, false);
}

EditLine::Outcome EditLine::deleteForward() {
    if (!hasSelection()) anchor_ = characterStep(caret_, +1);
    return replaceSelection({}, false);
}

EditLine::Outcome EditLine::undo() {
    if (!canUndo()) return {};
    const std::size_t at = undoPosition_;
    const std::size_t inserted = std::min(undoInserted_, text_.size() - std::min(at, text_.size()));
    std::u16string restored = std::move(undoRemoved_);
    undoRemoved_.assign(text_, at, inserted);
    text_.replace(at, inserted, restored);
    undoInserted_ = restored.size();
    anchor_ = at;
    caret_ = at + restored.size();
    modified_ = true;
    return {inserted > 0 || !restored.empty(), false};
}

}  // namespace window
