// The one-line edit box of the window's five boxes and of the drop-down's field, for texts of any length.
#pragma once

#include "qt/edit_history.hpp"
#include "qt/edit_model.hpp"
#include "qt/edit_view.hpp"

#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QString>

#include <cstddef>

namespace ui {

// A QLineEdit whose text, caret and selection stay those of the toolkit's box, so every caller of QLineEdit sees
// them, but which edits (EditModel), lays out and draws (EditView) the text itself, because the toolkit's box shapes
// the whole text on every change: here only a stretch of at most windowChars characters around the caret is ever
// shaped, and the undo history keeps at most historyBytes of text. So a box holding megabytes is idle while it has
// the focus, and a keystroke costs a copy of the text, not a layout of it.
class EditBox : public QLineEdit {
    Q_OBJECT

public:
    static constexpr qsizetype windowChars = EditView::windowChars;
    static constexpr std::size_t historyBytes = std::size_t{32} << 20;

    explicit EditBox(const QString& text, QWidget* parent = nullptr);

    bool canUndo() const { return model_.history().canUndo(); }
    bool canRedo() const { return model_.history().canRedo(); }
    std::size_t historyBytesHeld() const { return model_.history().bytes(); }
    // Whether the text is being set by one of the box's own edits, which tell assistive tools of themselves.
    bool settingOwnText() const { return ownEdit_; }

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
    qsizetype windowStart() const { return view_.windowStart(); }
    qsizetype windowEnd() const { return view_.windowEnd(); }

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
    EditState state() const;
    EditViewInput viewInput() const;
    // Makes the result of an edit or a move the box's own.
    void apply(const EditResult& result);
    // Sets the text, which one edit made by replacing removed at position with inserted, and tells assistive tools
    // of that edit.
    void putText(const QString& text, qsizetype cursor, qsizetype anchor, qsizetype position, const QString& removed,
                 const QString& inserted);
    void moveCaret(qsizetype position, bool keepAnchor);
    void selectRange(qsizetype anchor, qsizetype cursor);
    void restartBlink();
    void textReplaced();

    EditModel model_{historyBytes};
    EditView view_;
    bool ownEdit_ = false;  // the text is being set by one of the box's own edits
    bool changed_ = false;  // that edit changed the text

    QBasicTimer blink_;
    bool caretShown_ = true;

    bool selectingByMouse_ = false;
    QBasicTimer tripleClick_;
    QPoint tripleClickAt_;
};

}  // namespace ui
