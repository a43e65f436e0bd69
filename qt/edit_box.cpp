// The one-line edit box for texts of any length: the toolkit's box holds the text, this class edits and draws it.
#include "qt/edit_box.hpp"

#include "qt/edit_box_accessible.hpp"
#include "qt/edit_keys.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include <algorithm>
#include <climits>
#include <utility>

namespace ui {

namespace {

// How much text around the caret an input method is told of.
constexpr qsizetype surroundingReach = 512;

}  // namespace

// The base class keeps the text, caret and selection; model_ works out edits and view_ the
// geometry. The connections below keep the drawing and the history in step with changes that come
// through QLineEdit's own functions.
EditBox::EditBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    installEditBoxAccessibility();
    // QLineEdit's default limit would cut long texts.
    setMaxLength(INT_MAX);
    // The toolkit's box keeps the text but lays out none of it; this class draws it.
    setEchoMode(QLineEdit::NoEcho);
    // Has to follow setEchoMode(), which marks the box as hidden text for input methods; these two
    // lines make it an ordinary text field for them again.
    setInputMethodHints(Qt::ImhNone);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    // Runs inside QLineEdit::setText(), before that returns, which is why putText() can read
    // changed_ straight after the call.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Code that sets the text, as QLineEdit::setText does, starts a new history.
        if (!ownEdit_) model_.history().clear();
        changed_ = true;
        textReplaced();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        view_.invalidate();
        update();
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] { update(); });
}

// QLineEdit gives the selection as start and end, the model wants caret and anchor: the anchor is
// the end where the caret is not. With 2 to 5 selected and the caret at 2, the anchor is 5.
// Without a selection both are the caret.
EditState EditBox::state() const {
    const qsizetype cursor = cursorPosition();
    if (!hasSelectedText()) return {text(), cursor, cursor};
    return {text(), cursor, cursor == selectionStart() ? selectionEnd() : selectionStart()};
}

// Collects afresh what the layout depends on, so that painting, hit testing and caret geometry
// work from the same values.
EditViewInput EditBox::viewInput() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return {text(),
            cursorPosition(),
            font(),
            layoutDirection(),
            style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins()),
            QStyle::visualAlignment(layoutDirection(), alignment()),
            style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this)};
}

void EditBox::textReplaced() {
    view_.invalidate();
    update();
}

// Carries out an edit that the model has worked out. setText() leaves the caret at the end and no
// selection, so selectRange() has to come after it; textEdited goes last, so that its receivers
// find text, caret and selection in place.
void EditBox::putText(const QString& text, qsizetype cursor, qsizetype anchor, qsizetype position,
                      const QString& removed, const QString& inserted) {
    // While ownEdit_ is true the textChanged handler keeps the undo history; without it, each edit
    // would wipe the history it belongs to. changed_ stays false where the new text equals the
    // old, and then neither textEdited nor the accessibility event is sent.
    ownEdit_ = true;
    changed_ = false;
    QLineEdit::setText(text);  // one textChanged, when the text differs
    ownEdit_ = false;
    // What the edit itself did, where, as the toolkit's box tells of a user's edit (not the whole texts that setText
    // would tell of).
    if (changed_ && QAccessible::isActive()) tellOfEdit(this, position, removed, inserted, cursor);
    selectRange(anchor, cursor);
    if (changed_) emit textEdited(text);  // as the toolkit's box tells of the user's edits
}

// The way back from the model to the box: model_ is handed a state and returns a result, and the
// widget changes here.
void EditBox::apply(const EditResult& result) {
    switch (result.kind) {
    case EditResult::Kind::Nothing: break;
    case EditResult::Kind::Select: selectRange(result.after.anchor, result.after.cursor); break;
    case EditResult::Kind::Replace:
        putText(result.after.text, result.after.cursor, result.after.anchor, result.position, result.removed,
                result.inserted);
        break;
    }
}

// A negative length puts the caret before the anchor: anchor 5 and caret 2 become setSelection(5,
// -3).
void EditBox::selectRange(qsizetype anchor, qsizetype cursor) {
    if (anchor == cursor) {
        setCursorPosition(int(cursor));
    } else {
        setSelection(int(anchor), int(cursor - anchor));
    }
    // Not left to the cursorPositionChanged handler, which stays silent when the caret is already
    // at this position.
    view_.invalidate();
    restartBlink();
    updateMicroFocus();
}

// Takes positions out of range: in a text of 5 characters, 3 to 9 becomes 3 to 5, and a negative
// from becomes 0. Where to lies before from the range is empty, and with is inserted at from. The
// caret ends up behind the new text.
void EditBox::replaceRange(qsizetype from, qsizetype to, const QString& with) {
    const qsizetype size = text().size();
    from = std::clamp<qsizetype>(from, 0, size);
    to = std::clamp<qsizetype>(to, from, size);
    const qsizetype end = from + with.size();
    apply(model_.edit(state(), from, to, with, TextEdit::Kind::Other, end, end));
}

// Does not look at isReadOnly() itself: cutSelection() tests it first, and the context menu
// disables its entry.
void EditBox::deleteSelection() { apply(model_.deleteSelection(state())); }

void EditBox::undoEdit() {
    if (!isReadOnly()) apply(model_.undo(state()));
}

void EditBox::redoEdit() {
    if (!isReadOnly()) apply(model_.redo(state()));
}

// Takes the place of QLineEdit::copy(), which copies nothing in the NoEcho mode set above. Without
// a selection the clipboard keeps what it has.
void EditBox::copySelection(QClipboard::Mode mode) const {
    if (!hasSelectedText()) return;
    if (mode == QClipboard::Selection && !QGuiApplication::clipboard()->supportsSelection()) return;
    QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void EditBox::cutSelection() {
    if (isReadOnly() || !hasSelectedText()) return;
    // Copy first: after the deletion there is no selection left to copy.
    copySelection();
    deleteSelection();
}

void EditBox::pasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard ends the paste only when nothing is selected either.
    if (pasted.isEmpty() && !hasSelectedText()) return;
    // Separated on both sides, so that the paste does not run together with the typing before or
    // after it in the history.
    model_.history().separate();
    apply(model_.insert(state(), pasted, TextEdit::Kind::Other));
    model_.history().separate();
}

void EditBox::moveCaret(qsizetype position, bool keepAnchor) { apply(model_.moveCaret(state(), position, keepAnchor)); }

// Accepts the key at the start; the branches that leave it to others call ignore() again.
void EditBox::keyPressEvent(QKeyEvent* event) {
    const bool editable = !isReadOnly();
    event->accept();
    if (const std::optional<EditAction> action = editActionFor(*event, editable)) {
        switch (*action) {
        case EditAction::Undo: return undoEdit();
        case EditAction::Redo: return redoEdit();
        case EditAction::Copy: return copySelection();
        case EditAction::Cut: return cutSelection();
        case EditAction::Paste: return pasteFrom();
        default: return apply(model_.perform(*action, state()));
        }
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        emit editingFinished();
        event->ignore();  // Enter does nothing here; the window may use it
    } else if (editable && isTypedText(event->text(), event->modifiers())) {
        apply(model_.insert(state(), event->text(), TextEdit::Kind::Typing));
    } else {
        // An ignored key goes on to the parent widget, for instance to
        // DropDownComboBox::keyPressEvent().
        event->ignore();
    }
}

// Handles the committed text first, as an edit like typing, and then the text still being
// composed, which goes to view_ alone and does not enter text() or the history.
void EditBox::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const EditState now = state();
        qsizetype from = std::min(now.cursor, now.anchor);
        qsizetype to = std::max(now.cursor, now.anchor);
        // Without a replacement range the commit takes the place of the selection. With one, the
        // start counts from the caret: in "helo" with the caret at 4, start -1, length 1 and
        // commit "lo" replace 3 to 4 and give "hello".
        if (event->replacementStart() != 0 || event->replacementLength() > 0) {
            from = std::clamp<qsizetype>(cursorPosition() + event->replacementStart(), 0, text().size());
            to = std::clamp<qsizetype>(from + event->replacementLength(), from, text().size());
        }
        const qsizetype end = from + event->commitString().size();
        apply(model_.edit(now, from, to, event->commitString(), TextEdit::Kind::Typing, end, end));
    }
    const QString preedit = event->preeditString();
    // The caret stands at the end of the composed text unless a Cursor attribute below places it
    // elsewhere.
    view_.setPreedit(preedit, preedit.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            view_.setPreedit(preedit, std::clamp<qsizetype>(attribute.start, 0, preedit.size()));
        } else if (attribute.type == QInputMethodEvent::Selection && preedit.isEmpty()) {
            // These positions count from the start of the whole text, and are followed only while
            // nothing is being composed.
            selectRange(attribute.start, attribute.start + attribute.length);
        }
    }
    view_.invalidate();
    update();
    updateMicroFocus();
}

QVariant EditBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QString all = text();
    const qsizetype cursor = cursorPosition();
    // Cuts out up to 512 characters on either side of the caret, so that a very long text is not
    // handed over with each query. With the caret at 2000 of 10000 the piece runs from 1488 to
    // 2512; ImCursorPosition is then 512 and ImAbsolutePosition 2000.
    const qsizetype from = std::max<qsizetype>(0, cursor - surroundingReach);
    const qsizetype to = std::min(all.size(), cursor + surroundingReach);
    switch (query) {
    case Qt::ImEnabled: return isEnabled() && !isReadOnly();
    case Qt::ImCursorRectangle: return const_cast<EditBox*>(this)->caretRect();
    case Qt::ImAnchorRectangle: return const_cast<EditBox*>(this)->caretRect();
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return int(cursor - from);
    case Qt::ImAbsolutePosition: return int(cursor);
    // Relative to the same piece as ImSurroundingText; an anchor outside it is reported at its
    // nearer edge.
    case Qt::ImAnchorPosition: return int(std::clamp(state().anchor, from, to) - from);
    case Qt::ImSurroundingText: return all.mid(from, to - from);
    case Qt::ImTextBeforeCursor: return all.mid(from, cursor - from);
    case Qt::ImTextAfterCursor: return all.mid(cursor, to - cursor);
    case Qt::ImCurrentSelection: {
        const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
        // A longer selection is reported as empty.
        return length <= surroundingReach ? selectedText() : QString();
    }
    case Qt::ImMaximumTextLength: return maxLength();
    case Qt::ImHints: return int(inputMethodHints());
    case Qt::ImReadOnly: return isReadOnly();
    default: return QWidget::inputMethodQuery(query);
    }
}

void EditBox::mousePressEvent(QMouseEvent* event) {
    // Ends a composition before the caret moves, so that its text goes in where it was being
    // typed.
    if (!view_.preedit().isEmpty()) QGuiApplication::inputMethod()->commit();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // The toolkit reports a third click as a plain press. Within the double-click interval and
        // close to the double click it selects everything, and returns before selectingByMouse_ is
        // set, so that a small movement of the hand does not shrink the selection.
        if (tripleClick_.isActive() &&
            (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
            tripleClick_.stop();
            model_.history().separate();
            selectRange(0, text().size());
            return;
        }
        selectingByMouse_ = true;
        moveCaret(positionAt(at.x()), event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() != Qt::MiddleButton) {
        // The middle button stays accepted, because its release pastes.
        event->ignore();
    }
}

void EditBox::mouseMoveEvent(QMouseEvent* event) {
    if (!selectingByMouse_ || !(event->buttons() & Qt::LeftButton)) return;
    // Keeps the anchor that the press has set, so the selection stretches from there to the
    // pointer.
    moveCaret(positionAt(event->position().toPoint().x()), true);
}

void EditBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selectingByMouse_ = false;
        // Offers the selected text for pasting with the middle button where the platform has such
        // a selection. A click that selects nothing leaves the earlier offer alone.
        copySelection(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton && !isReadOnly() &&
               QGuiApplication::clipboard()->supportsSelection() && rect().contains(event->position().toPoint())) {
        // Moving the caret without its anchor drops the selection first, so the paste goes in at
        // the pointer and does not replace the selected text.
        moveCaret(positionAt(event->position().toPoint().x()), false);
        pasteFrom(QClipboard::Selection);
    }
}

void EditBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    apply(model_.selectWordAt(state(), positionAt(event->position().toPoint().x())));
    // Opens the time in which mousePressEvent() takes another press nearby as a triple click.
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickAt_ = event->position().toPoint();
    copySelection(QClipboard::Selection);
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    // The toolkit's menu entries and their translations, acting on this box's own history.
    const auto entry = [](const char* text, QKeySequence::StandardKey key) {
        QString shown = QCoreApplication::translate("QLineEdit", text);
        const QString keys = QKeySequence(key).toString(QKeySequence::NativeText);
        // A menu shows what follows the tab in its shortcut column.
        if (!keys.isEmpty()) shown += QLatin1Char('\t') + keys;
        return shown;
    };
    const bool editable = !isReadOnly();
    // Having this box as parent matters: focusOutEvent() recognises the box's own menu by it.
    QMenu menu(this);
    menu.addAction(entry("&Undo", QKeySequence::Undo), this, &EditBox::undoEdit)->setEnabled(editable && canUndo());
    menu.addAction(entry("&Redo", QKeySequence::Redo), this, &EditBox::redoEdit)->setEnabled(editable && canRedo());
    menu.addSeparator();
    menu.addAction(entry("Cu&t", QKeySequence::Cut), this, &EditBox::cutSelection)
        ->setEnabled(editable && hasSelectedText());
    // A lambda, so that the default clipboard mode applies; a pointer to the member would need the
    // argument.
    menu.addAction(entry("&Copy", QKeySequence::Copy), this, [this] { copySelection(); })
        ->setEnabled(hasSelectedText());
    menu.addAction(entry("&Paste", QKeySequence::Paste), this, [this] { pasteFrom(); })
        ->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(QCoreApplication::translate("QLineEdit", "Delete"), this, &EditBox::deleteSelection)
        ->setEnabled(editable && hasSelectedText());
    menu.addSeparator();
    menu.addAction(entry("Select All", QKeySequence::SelectAll), this, [this] { selectRange(0, text().size()); })
        ->setEnabled(!text().isEmpty() && selectedText().size() != text().size());
    // Returns once the menu has closed, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

void EditBox::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Arriving by keyboard selects the whole text, unless a selection is already there; a mouse
    // click goes on to place the caret itself.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText()) {
        selectRange(0, text().size());
    }
    restartBlink();
    QWidget::focusInEvent(event);  // not QLineEdit's, which would blink a caret of its own
    update();
}

void EditBox::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Switching windows or opening a popup keeps the selection and the composition, as the user is
    // expected back.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        if (!view_.preedit().isEmpty()) QGuiApplication::inputMethod()->commit();
        deselect();
    }
    blink_.stop();
    model_.history().separate();
    // Opening the box's own menu does not finish the editing; any other popup, such as a
    // drop-down's list, does.
    if (reason != Qt::PopupFocusReason || !(QApplication::activePopupWidget() &&
                                            QApplication::activePopupWidget()->parentWidget() == this)) {
        emit editingFinished();
    }
    QWidget::focusOutEvent(event);
    update();
}

void EditBox::restartBlink() {
    // Shows the caret at once, so that it stays visible while it is being moved.
    caretShown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers a whole cycle, on and off, so 1000 ms makes the timer fire every 500.
    // At 0 the platform asks for no blinking, and the caret stays on.
    if (hasFocus() && flash >= 2) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
    update();
}

void EditBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        // Repaints just the caret and a pixel around it, not the whole text.
        update(caretRect().adjusted(-1, -1, 1, 1));
    } else if (event->timerId() == tripleClick_.timerId()) {
        // A basic timer repeats until it is stopped; the first tick ends the wait for a third
        // click.
        tripleClick_.stop();
    } else {
        QLineEdit::timerEvent(event);
    }
}

void EditBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::LayoutDirectionChange) {
        // Font, style and direction all enter viewInput(), so the kept layout no longer fits.
        view_.invalidate();
    }
    QLineEdit::changeEvent(event);
}

void EditBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!isReadOnly() && event->mimeData()->hasText()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void EditBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!isReadOnly() && event->mimeData()->hasText()) {
        event->acceptProposedAction();
        // The caret follows the pointer to show where the text would land; this drops any
        // selection.
        moveCaret(positionAt(event->position().toPoint().x()), false);
    } else {
        event->ignore();
    }
}

void EditBox::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) return event->ignore();
    const qsizetype at = positionAt(event->position().toPoint().x());
    const QString dropped = event->mimeData()->text();
    model_.history().separate();
    // An empty range at the pointer makes this a plain insertion: "xy" dropped at 3 leaves the
    // caret at 5.
    apply(model_.edit(state(), at, at, dropped, TextEdit::Kind::Other, at + dropped.size(), at + dropped.size()));
    event->acceptProposedAction();
}

QRect EditBox::characterRect(qsizetype position) { return view_.characterRect(viewInput(), position); }

QRect EditBox::caretRect() {
    return view_.caretRect(viewInput(), style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
}

qsizetype EditBox::positionAt(int x) { return view_.positionAt(viewInput(), x); }

// Draws the frame through the style and the text through view_. QLineEdit's own painting is left
// out, as in NoEcho mode it would show no text.
void EditBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const bool selected = hasSelectedText();
    // Equal bounds, here 0 and 0, stand for no selection. The caret needs the focus, the visible
    // half of the blink and an editable box.
    view_.draw(painter, viewInput(), palette(), selected ? selectionStart() : 0, selected ? selectionEnd() : 0,
               hasFocus() && caretShown_ && !isReadOnly());
}

}  // namespace ui
