// The editing model of an edit box, free of widgets.
#include "qt/edit_model.hpp"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ui {

namespace {

// How far around a position the boundaries of characters and words are looked for.
constexpr qsizetype boundaryReach = 256;

// Looks for boundaries of kind around position in a stretch of the text, boundaryReach units each side at first,
// so that a keystroke in megabytes of text does not scan all of them: find(finder, position in the stretch, stretch
// size) gives two positions in the stretch. Where one of them is an edge at which the stretch cuts the text, a
// word or character longer than the stretch, it looks again in a stretch twice as wide. Returns them in the text.
template <typename Find>
std::pair<qsizetype, qsizetype> aroundPosition(const QString& all, qsizetype position, Find find,
                                               QTextBoundaryFinder::BoundaryType kind) {
    // Ends because a stretch that covers the whole text has no cut edge. In 1000 characters at
    // position 500 the first stretch is 244 to 756; a boundary reported at 244 may be only the
    // cut, so the next try, with reach 512, covers 0 to 1000.
    for (qsizetype reach = boundaryReach;; reach *= 2) {
        qsizetype start = std::max<qsizetype>(0, position - reach);
        qsizetype end = std::min(all.size(), position + reach);
        // Widens the stretch by one unit where its edge would split a surrogate pair, as half a
        // pair would be taken for a character of its own.
        if (isLowSurrogateAt(all, start)) --start;
        if (isLowSurrogateAt(all, end)) ++end;
        QTextBoundaryFinder finder(kind, QStringView(all).sliced(start, end - start).toString());
        const auto [first, second] = find(finder, position - start, end - start);
        // An edge of the stretch counts as a cut only if the text goes on beyond it; the real
        // start and end of the text are valid answers.
        const auto cut = [&](qsizetype at) { return (at == 0 && start > 0) || (at == end - start && end < all.size()); };
        if (!cut(first) && !cut(second)) return {start + first, start + second};
    }
}

qsizetype selectionLength(const EditState& state) { return std::abs(state.cursor - state.anchor); }

EditResult placed(qsizetype anchor, qsizetype cursor) {
    // A Select result carries only caret and anchor and leaves its text empty. Mind the order: the
    // parameters are anchor then cursor, the state holds cursor then anchor.
    return {EditResult::Kind::Select, {{}, cursor, anchor}, 0, {}, {}};
}

// The edit done again (forward) or taken back, the caret and anchor as they were after it or before it.
EditResult replayed(const EditState& state, const TextEdit& change, bool forward) {
    // Requires state.text to be the text as this edit, or its undoing, left it, since
    // change.position and the length of gone are applied unchecked. Taking back an "X" typed at 2
    // in "abXd" keeps "ab", puts nothing and goes on after the "X": "abd".
    const QString& gone = forward ? change.removed : change.inserted;
    const QString& put = forward ? change.inserted : change.removed;
    QString updated = QStringView(state.text).first(change.position).toString();
    updated += put;
    updated += QStringView(state.text).sliced(change.position + gone.size());
    return {EditResult::Kind::Replace,
            {std::move(updated), forward ? change.cursorAfter : change.cursorBefore,
             forward ? change.anchorAfter : change.anchorBefore},
            change.position, gone, put};
}

}  // namespace

qsizetype EditModel::graphemeStep(const QString& text, qsizetype from, int direction) {
    return aroundPosition(text, from, [direction](QTextBoundaryFinder& finder, qsizetype at, qsizetype size) {
        finder.setPosition(at);
        const qsizetype next = direction > 0 ? finder.toNextBoundary() : finder.toPreviousBoundary();
        // The finder gives -1 when there is no boundary further on, which becomes the edge of the
        // stretch. At the start or end of the text the step therefore stays where it is.
        const qsizetype to = next < 0 ? (direction > 0 ? size : 0) : next;
        // aroundPosition checks two positions, so a single one is given twice.
        return std::pair{to, to};
    }, QTextBoundaryFinder::Grapheme).first;
}

qsizetype EditModel::wordStep(const QString& text, qsizetype from, int direction) {
    return aroundPosition(text, from, [direction](QTextBoundaryFinder& finder, qsizetype at, qsizetype size) {
        finder.setPosition(at);
        while (true) {
            at = direction > 0 ? finder.toNextBoundary() : finder.toPreviousBoundary();
            if (at < 0) at = direction > 0 ? size : 0;
            // Boundaries lie at both ends of a word; only a start stops the step. From 0 in "one
            // two" it passes 3, the end of "one", and stops at 4. Reaching an edge of the stretch
            // also stops it, and aroundPosition widens the stretch if the text goes on there.
            if (at == 0 || at == size || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
                return std::pair{at, at};
            }
        }
    }, QTextBoundaryFinder::Word).first;
}

// The one way by which new changes are made and recorded; undo and redo replay recorded ones
// instead. Requires from <= to, both within the text.
EditResult EditModel::edit(const EditState& state, qsizetype from, qsizetype to, const QString& with,
                           TextEdit::Kind kind, qsizetype cursorAfter, qsizetype anchorAfter) {
    const QString& old = state.text;
    // Nothing to remove or insert, such as deleting to the end of the line at its end: no undo
    // step is recorded, and only the caret and anchor are placed.
    if (from == to && with.isEmpty()) return placed(anchorAfter, cursorAfter);
    TextEdit change{from, old.mid(from, to - from), with, state.cursor, state.anchor, cursorAfter, anchorAfter, kind};
    QString updated;
    if (from == 0 && to == old.size()) {
        updated = with;  // shares the pasted text instead of copying it
    } else {
        updated.reserve(old.size() - (to - from) + with.size());
        updated.append(QStringView(old).first(from));
        updated.append(with);
        updated.append(QStringView(old).sliced(to));
    }
    // Taken before change is moved into the history, which leaves it without its texts. The copy
    // shares the string's data.
    QString removed = change.removed;
    // The history may refuse an edit over its limit; the edit still takes place, it just cannot be
    // undone.
    history_.record(std::move(change));
    return {EditResult::Kind::Replace, {std::move(updated), cursorAfter, anchorAfter}, from, std::move(removed), with};
}

// Replaces the selection, if any, and leaves the caret after the new text with nothing selected.
// With anchor 3 and cursor 1 in "abcd", typing "X" gives "aXd" and the caret at 2.
EditResult EditModel::insert(const EditState& state, const QString& typed, TextEdit::Kind kind) {
    const qsizetype from = std::min(state.cursor, state.anchor);
    const qsizetype to = std::max(state.cursor, state.anchor);
    if (from != to) kind = TextEdit::Kind::Other;  // typing over a selection is a step of its own
    const qsizetype end = from + typed.size();
    return edit(state, from, to, typed, kind, end, end);
}

EditResult EditModel::deleteSelection(const EditState& state) {
    if (state.cursor == state.anchor) return {};
    const qsizetype from = std::min(state.cursor, state.anchor);
    return edit(state, from, from + selectionLength(state), {}, TextEdit::Kind::Other, from, from);
}

EditResult EditModel::undo(const EditState& state) {
    if (!history_.canUndo()) return {};
    // history_.undo() has already moved its mark when this returns, so the caller must apply the
    // result, or text and history no longer match. The same holds for redo.
    return replayed(state, history_.undo(), false);
}

EditResult EditModel::redo(const EditState& state) {
    if (!history_.canRedo()) return {};
    return replayed(state, history_.redo(), true);
}

EditResult EditModel::moveCaret(const EditState& state, qsizetype position, bool keepAnchor) {
    // Separates even if the position stays the same, so what is typed next is undone on its own.
    history_.separate();
    return placed(keepAnchor ? state.anchor : position, position);
}

EditResult EditModel::selectWordAt(const EditState& state, qsizetype position) {
    const auto [from, to] = aroundPosition(state.text, position, [](QTextBoundaryFinder& finder, qsizetype at,
                                                                     qsizetype size) {
        finder.setPosition(at);
        qsizetype wordStart = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
        // Looking backwards may have moved the finder, so it is set back before looking forwards.
        finder.setPosition(at);
        qsizetype wordEnd = finder.toNextBoundary();
        if (wordStart < 0) wordStart = 0;
        if (wordEnd < 0) wordEnd = size;
        // Happens at the end of the text, where no word follows: the one before is taken instead.
        // At 7 in "one two" both are 7, and the start goes back to 4, selecting "two". An empty
        // text stays at 0, 0.
        if (wordStart == wordEnd && wordStart > 0) {
            finder.setPosition(wordStart);
            wordStart = std::max<qsizetype>(0, finder.toPreviousBoundary());
        }
        return std::pair{wordStart, wordEnd};
    }, QTextBoundaryFinder::Word);
    history_.separate();
    return placed(from, to);
}

EditResult EditModel::perform(EditAction action, const EditState& state) {
    const QString& text = state.text;
    const qsizetype cursor = state.cursor;
    const qsizetype size = text.size();
    const bool selected = state.cursor != state.anchor;
    using Kind = TextEdit::Kind;
    switch (action) {
    case EditAction::Undo: return undo(state);
    case EditAction::Redo: return redo(state);
    case EditAction::SelectAll: history_.separate(); return placed(0, size);
    // These need the clipboard, which this widget-free model does not touch, so they give an empty
    // result and change nothing.
    case EditAction::Copy:
    case EditAction::Cut:
    case EditAction::Paste: return {};
    // Steps start from the caret even when text is selected; without keepAnchor the selection is
    // then dropped.
    case EditAction::NextChar: return moveCaret(state, graphemeStep(text, cursor, 1), false);
    case EditAction::PreviousChar: return moveCaret(state, graphemeStep(text, cursor, -1), false);
    case EditAction::SelectNextChar: return moveCaret(state, graphemeStep(text, cursor, 1), true);
    case EditAction::SelectPreviousChar: return moveCaret(state, graphemeStep(text, cursor, -1), true);
    case EditAction::NextWord: return moveCaret(state, wordStep(text, cursor, 1), false);
    case EditAction::PreviousWord: return moveCaret(state, wordStep(text, cursor, -1), false);
    case EditAction::SelectNextWord: return moveCaret(state, wordStep(text, cursor, 1), true);
    case EditAction::SelectPreviousWord: return moveCaret(state, wordStep(text, cursor, -1), true);
    case EditAction::StartOfLine: return moveCaret(state, 0, false);
    case EditAction::EndOfLine: return moveCaret(state, size, false);
    case EditAction::SelectToStartOfLine: return moveCaret(state, 0, true);
    case EditAction::SelectToEndOfLine: return moveCaret(state, size, true);
    case EditAction::DeleteStartOfWord: {
        if (selected) return deleteSelection(state);
        const qsizetype from = wordStep(text, cursor, -1);
        // Kind::Other never joins, so each deleted word or line end is an undo step of its own.
        return edit(state, from, cursor, {}, Kind::Other, from, from);
    }
    case EditAction::DeleteEndOfWord:
        if (selected) return deleteSelection(state);
        return edit(state, cursor, wordStep(text, cursor, 1), {}, Kind::Other, cursor, cursor);
    case EditAction::DeleteEndOfLine:
        if (selected) return deleteSelection(state);
        return edit(state, cursor, size, {}, Kind::Other, cursor, cursor);
    // Ignores the selection, unlike the other deletions here, and removes the whole text.
    case EditAction::DeleteLine: return edit(state, 0, size, {}, Kind::Other, 0, 0);
    case EditAction::DeleteNextChar:
        if (selected) return deleteSelection(state);
        if (cursor >= size) return {};
        // Removes a whole user-perceived character, a letter together with its combining accents,
        // where Backspace below takes one code point.
        return edit(state, cursor, graphemeStep(text, cursor, 1), {}, Kind::Deleting, cursor, cursor);
    case EditAction::DeletePreviousChar: {
        if (selected) return deleteSelection(state);
        if (cursor <= 0) return {};
        // One code point back, so an accent typed after its letter goes on its own.
        qsizetype from = cursor - 1;
        if (isLowSurrogateAt(text, cursor - 1) && text[cursor - 2].isHighSurrogate()) --from;
        // The caret ends at from, so the next Backspace removes text that ends exactly there,
        // which is how the history recognizes it and joins both into one step.
        return edit(state, from, cursor, {}, Kind::Deleting, from, from);
    }
    }
    return {};
}

}  // namespace ui
