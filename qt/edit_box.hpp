// The one-line edit box of the window's five boxes and of the drop-down's field, for texts of any length.
#pragma once

#include "qt/edit_history.hpp"

#include <QAccessible>
#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QTextLayout>

#include <cstddef>

namespace ui {

// A QLineEdit whose text, caret and selection stay those of the toolkit's box, so every caller of QLineEdit sees
// them, but which edits, lays out and draws the text itself: only a stretch of at most windowChars characters around
// the caret is ever shaped, and the undo history keeps at most historyBytes of text. So a box holding megabytes is
// idle while it has the focus, and a keystroke costs a copy of the text, not a layout of it.
class EditBox : public QLineEdit {
    Q_OBJECT

public:
    static constexpr qsizetype windowChars = 1024;
    static constexpr std::size_t historyBytes = std::size_t{32} << 20;

    explicit EditBox(const QString& text, QWidget* parent = nullptr);

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    std::size_t historyBytesHeld() const { return history_.bytes(); }

    // The user's edits, as keys, menus, input methods and assistive tools make them: each changes the text at most
    // once and raises textChanged once when it does.
    void undoEdit();
    void redoEdit();
    void cutSelection();
    void copySelection(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void pasteFrom(QClipboard::Mode mode = QClipboard::Clipboard);
    void deleteSelection();
    void replaceRange(qsizetype from, qsizetype to, const QString& with);

    // The caret's rectangle in the box, a character's where the box lays it out (else a null rectangle), and the
    // text position under x (box coordinates).
    QRect caretRect();
    QRect characterRect(qsizetype position);
    qsizetype positionAt(int x);

    // The first and one-past-last positions of the text that the box lays out.
    qsizetype windowStart() const { return windowStart_; }
    qsizetype windowEnd() const { return windowEnd_; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Geometry {
        QRect contents;   // where text may be drawn
        QPoint origin;    // where the laid-out stretch starts, in box coordinates
        int lineTop = 0;
        int lineHeight = 0;
    };

    qsizetype anchor() const;
    // Replaces [from, to) by with, as one user edit of kind, leaving the caret and anchor where given.
    void edit(qsizetype from, qsizetype to, const QString& with, TextEdit::Kind kind, qsizetype cursorAfter,
              qsizetype anchorAfter);
    // Sets the text, which one edit made by replacing removed at position with inserted, and tells assistive tools
    // of that edit.
    void putText(const QString& text, qsizetype cursor, qsizetype anchor, qsizetype position, const QString& removed,
                 const QString& inserted);
    // Every accessibility update of the program passes here: the toolkit box's own whole-text events of the box's
    // edits stay back, the rest go on to the handler that was there before (toolkitUpdateHandler_) or the platform.
    static void passAccessibilityUpdate(QAccessibleEvent* event);
    static inline QAccessible::UpdateHandler toolkitUpdateHandler_ = nullptr;
    void insertTyped(const QString& typed, TextEdit::Kind kind);
    void moveCaret(qsizetype position, bool keepAnchor);
    void selectRange(qsizetype anchor, qsizetype cursor);
    qsizetype graphemeStep(qsizetype from, int direction) const;
    qsizetype wordStep(qsizetype from, int direction) const;
    void selectWordAt(qsizetype position);
    void restartBlink();
    void textReplaced();

    const QTextLayout& layoutStretch();
    Geometry geometry();
    qsizetype toLayout(qsizetype position) const;  // a text position as a position of the laid-out stretch

    EditHistory history_{historyBytes};
    bool ownEdit_ = false;  // the text is being set by one of the box's own edits
    bool changed_ = false;  // that edit changed the text

    QString preedit_;  // the input method's text in composition, shown at the caret
    qsizetype preeditCursor_ = 0;

    qsizetype windowStart_ = 0;
    qsizetype windowEnd_ = 0;
    QTextLayout layout_;
    bool layoutValid_ = false;
    int scroll_ = 0;  // pixels of the laid-out stretch left of the contents

    QBasicTimer blink_;
    bool caretShown_ = true;

    bool selectingByMouse_ = false;
    QBasicTimer tripleClick_;
    QPoint tripleClickAt_;
};

}  // namespace ui
