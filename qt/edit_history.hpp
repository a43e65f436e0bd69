// The undo history of an edit box, bounded in the bytes of the texts it holds rather than in steps.
#pragma once

#include <QString>

#include <cstddef>
#include <vector>

namespace ui {

// One change of a box's text: at position, removed gave way to inserted; the caret and the selection's anchor
// before and after it.
struct TextEdit {
    enum class Kind { Typing, Deleting, Other };

    qsizetype position = 0;
    QString removed;
    QString inserted;
    qsizetype cursorBefore = 0;
    qsizetype anchorBefore = 0;
    qsizetype cursorAfter = 0;
    qsizetype anchorAfter = 0;
    Kind kind = Kind::Other;

    std::size_t bytes() const { return std::size_t(removed.size() + inserted.size()) * sizeof(char16_t); }
};

class EditHistory {
public:
    // byteLimit: the most text, in UTF-16 bytes, that the history keeps; the oldest edits go first.
    explicit EditHistory(std::size_t byteLimit) : byteLimit_(byteLimit) {}

    // Records an edit after the undone ones are dropped. A typed character right after the previous one, or a
    // deletion next to the previous one, joins that edit unless separate() came between. An edit larger than the
    // whole limit empties the history: it cannot be undone, and nothing before it can.
    void record(TextEdit edit);
    // The next edit starts an undo step of its own (the caret moved, the box lost the focus).
    void separate() { separated_ = true; }
    void clear();

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < edits_.size(); }
    // The edit to take back, or to do again; requires canUndo() or canRedo().
    const TextEdit& undo();
    const TextEdit& redo();

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return edits_.size(); }

private:
    bool joins(const TextEdit& previous, const TextEdit& next) const;

    std::size_t byteLimit_;
    std::vector<TextEdit> edits_;
    std::size_t done_ = 0;  // edits_[0, done_) are done, the rest undone
    std::size_t bytes_ = 0;
    bool separated_ = true;
};

}  // namespace ui
