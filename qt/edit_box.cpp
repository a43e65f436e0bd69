// The one-line edit box for texts of any length: the toolkit's box holds the text, this class edits and draws it.
#include "qt/edit_box.hpp"

#include "window/text_rules.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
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
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace ui {

namespace {

// The toolkit's own margins of the text line inside the contents rectangle.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
// How far around a position the boundaries of characters and words are looked for.
constexpr qsizetype boundaryReach = 256;
// How much text around the caret an input method is told of.
constexpr qsizetype surroundingReach = 512;

bool isLowSurrogateAt(const QString& text, qsizetype i) {
    return i > 0 && i < text.size() && text[i].isLowSurrogate();
}

// Looks for boundaries of kind around position in a stretch of the text, boundaryReach units each side at first,
// so that a keystroke in megabytes of text does not scan all of them: find(finder, position in the stretch, stretch
// size) gives two positions in the stretch. Where one of them is an edge at which the stretch cuts the text, a
// word or character longer than the stretch, it looks again in a stretch twice as wide. Returns them in the text.
template <typename Find>
std::pair<qsizetype, qsizetype> aroundPosition(const QString& all, qsizetype position, Find find,
                                               QTextBoundaryFinder::BoundaryType kind) {
    for (qsizetype reach = boundaryReach;; reach *= 2) {
        qsizetype start = std::max<qsizetype>(0, position - reach);
        qsizetype end = std::min(all.size(), position + reach);
        if (isLowSurrogateAt(all, start)) --start;
        if (isLowSurrogateAt(all, end)) ++end;
        QTextBoundaryFinder finder(kind, QStringView(all).sliced(start, end - start).toString());
        const auto [first, second] = find(finder, position - start, end - start);
        const auto cut = [&](qsizetype at) { return (at == 0 && start > 0) || (at == end - start && end < all.size()); };
        if (!cut(first) && !cut(second)) return {start + first, start + second};
    }
}

// Whether a key press types its text: a printable character, a format control or a private-use one, and not
// with Ctrl (with or without Shift), which makes a shortcut; AltGr, seen as Ctrl+Alt, still types.
bool isTypedText(const QString& typed, Qt::KeyboardModifiers modifiers) {
    if (typed.isEmpty()) return false;
    const char32_t first = typed.toUcs4().front();
    if (QChar::category(first) == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    return QChar::isPrint(first) || QChar::category(first) == QChar::Other_PrivateUse;
}

// The text as the box draws it, one unit for each unit of the text, by the text rules the conversion follows: a
// character they drop is drawn as a zero-width space, which the font draws as nothing and the bidirectional
// algorithm moves nothing by; one they count as a space is drawn as a space.
QString displayed(QStringView text) {
    constexpr QChar nothing(0x200B);
    QString shown = text.toString();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown[i].unicode();
        if (unit >= 0x20 && unit < 0x7F) continue;
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < shown.size() && shown[i + 1].isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(unit, shown[i + 1].unicode()) : unit;
        switch (window::textRule(codePoint)) {
        case window::TextRule::Dropped:
            shown[i] = nothing;
            if (pair) shown[i + 1] = nothing;
            break;
        case window::TextRule::Space:
            shown[i] = QLatin1Char(' ');
            if (pair) shown[i + 1] = nothing;
            break;
        case window::TextRule::Kept: break;
        }
        if (pair) ++i;
    }
    return shown;
}

class EditBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit EditBoxAccessible(EditBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        box()->replaceRange(0, box()->text().size(), text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !box()->hasSelectedText()) return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int start, int end) override { box()->setSelection(start, end - start); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString all = box()->text();
        start = std::clamp(start, 0, int(all.size()));
        end = std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override {
        const QRect character = box()->characterRect(offset);
        return character.isNull() ? QRect() : QRect(box()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return int(box()->positionAt(box()->mapFromGlobal(point).x()));
    }
    void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    void deleteText(int start, int end) override { box()->replaceRange(start, end, {}); }
    void insertText(int offset, const QString& text) override { box()->replaceRange(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override { box()->replaceRange(start, end, text); }

private:
    EditBox* box() const { return static_cast<EditBox*>(widget()); }
};

QAccessibleInterface* accessibleEditBox(const QString& className, QObject* object) {
    if (className == QLatin1String(EditBox::staticMetaObject.className())) {
        if (auto* box = qobject_cast<EditBox*>(object)) return new EditBoxAccessible(box);
    }
    return nullptr;
}

}  // namespace

EditBox::EditBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    static const bool accessibleInstalled = (QAccessible::installFactory(accessibleEditBox),
                                             toolkitUpdateHandler_ = QAccessible::installUpdateHandler(passAccessibilityUpdate),
                                             true);
    (void)accessibleInstalled;
    setMaxLength(INT_MAX);
    // The toolkit's box keeps the text but lays out none of it; this class draws it.
    setEchoMode(QLineEdit::NoEcho);
    setInputMethodHints(Qt::ImhNone);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Code that sets the text, as QLineEdit::setText does, starts a new history.
        if (!ownEdit_) history_.clear();
        changed_ = true;
        textReplaced();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        layoutValid_ = false;
        update();
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] { update(); });
}

qsizetype EditBox::anchor() const {
    if (!hasSelectedText()) return cursorPosition();
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void EditBox::textReplaced() {
    layoutValid_ = false;
    update();
}

void EditBox::putText(const QString& text, qsizetype cursor, qsizetype anchor, qsizetype position,
                      const QString& removed, const QString& inserted) {
    ownEdit_ = true;
    changed_ = false;
    QLineEdit::setText(text);  // one textChanged, when the text differs
    ownEdit_ = false;
    if (changed_ && QAccessible::isActive()) {
        // What the edit itself did, where, as the toolkit's box tells of a user's edit (not the whole texts that
        // setText would tell of).
        const int at = int(position);
        if (removed.isEmpty()) {
            QAccessibleTextInsertEvent event(this, at, inserted);
            event.setCursorPosition(int(cursor));
            QAccessible::updateAccessibility(&event);
        } else if (inserted.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, at, removed);
            event.setCursorPosition(int(cursor));
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(this, at, removed, inserted);
            event.setCursorPosition(int(cursor));
            QAccessible::updateAccessibility(&event);
        }
    }
    selectRange(anchor, cursor);
    if (changed_) emit textEdited(text);  // as the toolkit's box tells of the user's edits
}

void EditBox::passAccessibilityUpdate(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type == QAccessible::TextInserted || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated) {
        // The whole-text event of the setText inside one of the box's own edits: putText tells of the edit.
        const auto* box = qobject_cast<const EditBox*>(event->object());
        if (box != nullptr && box->ownEdit_) return;
    }
    if (toolkitUpdateHandler_ != nullptr) return toolkitUpdateHandler_(event);
    // No handler before this one: the platform's own delivery, which updateAccessibility does without a handler.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passAccessibilityUpdate);
}

void EditBox::selectRange(qsizetype anchor, qsizetype cursor) {
    if (anchor == cursor) {
        setCursorPosition(int(cursor));
    } else {
        setSelection(int(anchor), int(cursor - anchor));
    }
    layoutValid_ = false;
    restartBlink();
    updateMicroFocus();
}

void EditBox::edit(qsizetype from, qsizetype to, const QString& with, TextEdit::Kind kind, qsizetype cursorAfter,
                   qsizetype anchorAfter) {
    const QString old = text();
    if (from == to && with.isEmpty()) {
        selectRange(anchorAfter, cursorAfter);
        return;
    }
    TextEdit change{from, old.mid(from, to - from), with, cursorPosition(), anchor(), cursorAfter, anchorAfter, kind};
    QString updated;
    if (from == 0 && to == old.size()) {
        updated = with;  // shares the pasted text instead of copying it
    } else {
        updated.reserve(old.size() - (to - from) + with.size());
        updated.append(QStringView(old).first(from));
        updated.append(with);
        updated.append(QStringView(old).sliced(to));
    }
    const QString removed = change.removed;
    history_.record(std::move(change));
    putText(updated, cursorAfter, anchorAfter, from, removed, with);
}

void EditBox::replaceRange(qsizetype from, qsizetype to, const QString& with) {
    const qsizetype size = text().size();
    from = std::clamp<qsizetype>(from, 0, size);
    to = std::clamp<qsizetype>(to, from, size);
    const qsizetype end = from + with.size();
    edit(from, to, with, TextEdit::Kind::Other, end, end);
}

void EditBox::insertTyped(const QString& typed, TextEdit::Kind kind) {
    const qsizetype from = std::min<qsizetype>(cursorPosition(), anchor());
    const qsizetype to = std::max<qsizetype>(cursorPosition(), anchor());
    if (from != to) kind = TextEdit::Kind::Other;  // typing over a selection is a step of its own
    const qsizetype end = from + typed.size();
    edit(from, to, typed, kind, end, end);
}

void EditBox::deleteSelection() {
    if (!hasSelectedText()) return;
    const qsizetype from = selectionStart();
    edit(from, from + selectedText().size(), {}, TextEdit::Kind::Other, from, from);
}

void EditBox::undoEdit() {
    if (isReadOnly() || !history_.canUndo()) return;
    const TextEdit& change = history_.undo();
    const QString old = text();
    QString updated = QStringView(old).first(change.position).toString();
    updated += change.removed;
    updated += QStringView(old).sliced(change.position + change.inserted.size());
    putText(updated, change.cursorBefore, change.anchorBefore, change.position, change.inserted, change.removed);
}

void EditBox::redoEdit() {
    if (isReadOnly() || !history_.canRedo()) return;
    const TextEdit& change = history_.redo();
    const QString old = text();
    QString updated = QStringView(old).first(change.position).toString();
    updated += change.inserted;
    updated += QStringView(old).sliced(change.position + change.removed.size());
    putText(updated, change.cursorAfter, change.anchorAfter, change.position, change.removed, change.inserted);
}

void EditBox::copySelection(QClipboard::Mode mode) const {
    if (!hasSelectedText()) return;
    if (mode == QClipboard::Selection && !QGuiApplication::clipboard()->supportsSelection()) return;
    QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void EditBox::cutSelection() {
    if (isReadOnly() || !hasSelectedText()) return;
    copySelection();
    deleteSelection();
}

void EditBox::pasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() && !hasSelectedText()) return;
    history_.separate();
    insertTyped(pasted, TextEdit::Kind::Other);
    history_.separate();
}

void EditBox::moveCaret(qsizetype position, bool keepAnchor) {
    history_.separate();
    selectRange(keepAnchor ? anchor() : position, position);
}

qsizetype EditBox::graphemeStep(qsizetype from, int direction) const {
    return aroundPosition(text(), from, [direction](QTextBoundaryFinder& finder, qsizetype at, qsizetype size) {
        finder.setPosition(at);
        const qsizetype next = direction > 0 ? finder.toNextBoundary() : finder.toPreviousBoundary();
        const qsizetype to = next < 0 ? (direction > 0 ? size : 0) : next;
        return std::pair{to, to};
    }, QTextBoundaryFinder::Grapheme).first;
}

qsizetype EditBox::wordStep(qsizetype from, int direction) const {
    // As the toolkit's box: to the start of the next word, or of the word before.
    return aroundPosition(text(), from, [direction](QTextBoundaryFinder& finder, qsizetype at, qsizetype size) {
        finder.setPosition(at);
        while (true) {
            at = direction > 0 ? finder.toNextBoundary() : finder.toPreviousBoundary();
            if (at < 0) at = direction > 0 ? size : 0;
            if (at == 0 || at == size || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
                return std::pair{at, at};
            }
        }
    }, QTextBoundaryFinder::Word).first;
}

void EditBox::selectWordAt(qsizetype position) {
    const auto [from, to] = aroundPosition(text(), position, [](QTextBoundaryFinder& finder, qsizetype at,
                                                                 qsizetype size) {
        finder.setPosition(at);
        qsizetype wordStart = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
        finder.setPosition(at);
        qsizetype wordEnd = finder.toNextBoundary();
        if (wordStart < 0) wordStart = 0;
        if (wordEnd < 0) wordEnd = size;
        if (wordStart == wordEnd && wordStart > 0) {
            finder.setPosition(wordStart);
            wordStart = std::max<qsizetype>(0, finder.toPreviousBoundary());
        }
        return std::pair{wordStart, wordEnd};
    }, QTextBoundaryFinder::Word);
    history_.separate();
    selectRange(from, to);
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    const qsizetype cursor = cursorPosition();
    const qsizetype size = text().size();
    const bool editable = !isReadOnly();
    event->accept();
    if (event == QKeySequence::Undo) {
        undoEdit();
    } else if (event == QKeySequence::Redo) {
        redoEdit();
    } else if (event == QKeySequence::SelectAll) {
        history_.separate();
        selectRange(0, size);
    } else if (event == QKeySequence::Copy) {
        copySelection();
    } else if (event == QKeySequence::Cut) {
        cutSelection();
    } else if (event == QKeySequence::Paste) {
        pasteFrom();
    } else if (event == QKeySequence::MoveToNextChar) {
        moveCaret(graphemeStep(cursor, 1), false);
    } else if (event == QKeySequence::MoveToPreviousChar) {
        moveCaret(graphemeStep(cursor, -1), false);
    } else if (event == QKeySequence::SelectNextChar) {
        moveCaret(graphemeStep(cursor, 1), true);
    } else if (event == QKeySequence::SelectPreviousChar) {
        moveCaret(graphemeStep(cursor, -1), true);
    } else if (event == QKeySequence::MoveToNextWord) {
        moveCaret(wordStep(cursor, 1), false);
    } else if (event == QKeySequence::MoveToPreviousWord) {
        moveCaret(wordStep(cursor, -1), false);
    } else if (event == QKeySequence::SelectNextWord) {
        moveCaret(wordStep(cursor, 1), true);
    } else if (event == QKeySequence::SelectPreviousWord) {
        moveCaret(wordStep(cursor, -1), true);
    } else if (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::MoveToStartOfBlock) {
        moveCaret(0, false);
    } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock) {
        moveCaret(size, false);
    } else if (event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectStartOfBlock) {
        moveCaret(0, true);
    } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock) {
        moveCaret(size, true);
    } else if (editable && event == QKeySequence::DeleteStartOfWord) {
        if (hasSelectedText()) {
            deleteSelection();
        } else {
            const qsizetype from = wordStep(cursor, -1);
            edit(from, cursor, {}, TextEdit::Kind::Other, from, from);
        }
    } else if (editable && event == QKeySequence::DeleteEndOfWord) {
        if (hasSelectedText()) {
            deleteSelection();
        } else {
            edit(cursor, wordStep(cursor, 1), {}, TextEdit::Kind::Other, cursor, cursor);
        }
    } else if (editable && event == QKeySequence::DeleteEndOfLine) {
        if (hasSelectedText()) {
            deleteSelection();
        } else {
            edit(cursor, size, {}, TextEdit::Kind::Other, cursor, cursor);
        }
    } else if (editable && event == QKeySequence::DeleteCompleteLine) {
        edit(0, size, {}, TextEdit::Kind::Other, 0, 0);
    } else if (editable && event == QKeySequence::Delete) {
        if (hasSelectedText()) {
            deleteSelection();
        } else if (cursor < size) {
            edit(cursor, graphemeStep(cursor, 1), {}, TextEdit::Kind::Deleting, cursor, cursor);
        }
    } else if (editable && event->key() == Qt::Key_Backspace &&
               (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        if (hasSelectedText()) {
            deleteSelection();
        } else if (cursor > 0) {
            // Backspace takes back one code point, so an accent typed after its letter goes on its own.
            qsizetype from = cursor - 1;
            if (isLowSurrogateAt(text(), cursor - 1) && text()[cursor - 2].isHighSurrogate()) --from;
            edit(from, cursor, {}, TextEdit::Kind::Deleting, from, from);
        }
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        emit editingFinished();
        event->ignore();  // Enter does nothing here; the window may use it
    } else {
        const QString typed = event->text();
        if (editable && isTypedText(typed, event->modifiers())) {
            insertTyped(typed, TextEdit::Kind::Typing);
        } else {
            event->ignore();
        }
    }
}

void EditBox::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype from = std::min<qsizetype>(cursorPosition(), anchor());
        qsizetype to = std::max<qsizetype>(cursorPosition(), anchor());
        if (event->replacementStart() != 0 || event->replacementLength() > 0) {
            from = std::clamp<qsizetype>(cursorPosition() + event->replacementStart(), 0, text().size());
            to = std::clamp<qsizetype>(from + event->replacementLength(), from, text().size());
        }
        const qsizetype end = from + event->commitString().size();
        edit(from, to, event->commitString(), TextEdit::Kind::Typing, end, end);
    }
    preedit_ = event->preeditString();
    preeditCursor_ = preedit_.size();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = std::clamp<qsizetype>(attribute.start, 0, preedit_.size());
        } else if (attribute.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
            selectRange(attribute.start, attribute.start + attribute.length);
        }
    }
    layoutValid_ = false;
    update();
    updateMicroFocus();
}

QVariant EditBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QString all = text();
    const qsizetype cursor = cursorPosition();
    const qsizetype from = std::max<qsizetype>(0, cursor - surroundingReach);
    const qsizetype to = std::min(all.size(), cursor + surroundingReach);
    switch (query) {
    case Qt::ImEnabled: return isEnabled() && !isReadOnly();
    case Qt::ImCursorRectangle: return const_cast<EditBox*>(this)->caretRect();
    case Qt::ImAnchorRectangle: return const_cast<EditBox*>(this)->caretRect();
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return int(cursor - from);
    case Qt::ImAbsolutePosition: return int(cursor);
    case Qt::ImAnchorPosition: return int(std::clamp(anchor(), from, to) - from);
    case Qt::ImSurroundingText: return all.mid(from, to - from);
    case Qt::ImTextBeforeCursor: return all.mid(from, cursor - from);
    case Qt::ImTextAfterCursor: return all.mid(cursor, to - cursor);
    case Qt::ImCurrentSelection: {
        const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
        return length <= surroundingReach ? selectedText() : QString();
    }
    case Qt::ImMaximumTextLength: return maxLength();
    case Qt::ImHints: return int(inputMethodHints());
    case Qt::ImReadOnly: return isReadOnly();
    default: return QWidget::inputMethodQuery(query);
    }
}

void EditBox::mousePressEvent(QMouseEvent* event) {
    if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (tripleClick_.isActive() &&
            (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
            tripleClick_.stop();
            history_.separate();
            selectRange(0, text().size());
            return;
        }
        selectingByMouse_ = true;
        moveCaret(positionAt(at.x()), event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() != Qt::MiddleButton) {
        event->ignore();
    }
}

void EditBox::mouseMoveEvent(QMouseEvent* event) {
    if (!selectingByMouse_ || !(event->buttons() & Qt::LeftButton)) return;
    moveCaret(positionAt(event->position().toPoint().x()), true);
}

void EditBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selectingByMouse_ = false;
        copySelection(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton && !isReadOnly() &&
               QGuiApplication::clipboard()->supportsSelection() && rect().contains(event->position().toPoint())) {
        moveCaret(positionAt(event->position().toPoint().x()), false);
        pasteFrom(QClipboard::Selection);
    }
}

void EditBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    selectWordAt(positionAt(event->position().toPoint().x()));
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickAt_ = event->position().toPoint();
    copySelection(QClipboard::Selection);
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    // The toolkit's menu entries and their translations, acting on this box's own history.
    const auto entry = [](const char* text, QKeySequence::StandardKey key) {
        QString shown = QCoreApplication::translate("QLineEdit", text);
        const QString keys = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!keys.isEmpty()) shown += QLatin1Char('\t') + keys;
        return shown;
    };
    const bool editable = !isReadOnly();
    QMenu menu(this);
    menu.addAction(entry("&Undo", QKeySequence::Undo), this, &EditBox::undoEdit)->setEnabled(editable && canUndo());
    menu.addAction(entry("&Redo", QKeySequence::Redo), this, &EditBox::redoEdit)->setEnabled(editable && canRedo());
    menu.addSeparator();
    menu.addAction(entry("Cu&t", QKeySequence::Cut), this, &EditBox::cutSelection)
        ->setEnabled(editable && hasSelectedText());
    menu.addAction(entry("&Copy", QKeySequence::Copy), this, [this] { copySelection(); })
        ->setEnabled(hasSelectedText());
    menu.addAction(entry("&Paste", QKeySequence::Paste), this, [this] { pasteFrom(); })
        ->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(QCoreApplication::translate("QLineEdit", "Delete"), this, &EditBox::deleteSelection)
        ->setEnabled(editable && hasSelectedText());
    menu.addSeparator();
    menu.addAction(entry("Select All", QKeySequence::SelectAll), this, [this] { selectRange(0, text().size()); })
        ->setEnabled(!text().isEmpty() && selectedText().size() != text().size());
    menu.exec(event->globalPos());
}

void EditBox::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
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
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
        deselect();
    }
    blink_.stop();
    history_.separate();
    if (reason != Qt::PopupFocusReason || !(QApplication::activePopupWidget() &&
                                            QApplication::activePopupWidget()->parentWidget() == this)) {
        emit editingFinished();
    }
    QWidget::focusOutEvent(event);
    update();
}

void EditBox::restartBlink() {
    caretShown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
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
        update(caretRect().adjusted(-1, -1, 1, 1));
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QLineEdit::timerEvent(event);
    }
}

void EditBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::LayoutDirectionChange) {
        layoutValid_ = false;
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
        moveCaret(positionAt(event->position().toPoint().x()), false);
    } else {
        event->ignore();
    }
}

void EditBox::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) return event->ignore();
    const qsizetype at = positionAt(event->position().toPoint().x());
    const QString dropped = event->mimeData()->text();
    history_.separate();
    edit(at, at, dropped, TextEdit::Kind::Other, at + dropped.size(), at + dropped.size());
    event->acceptProposedAction();
}

qsizetype EditBox::toLayout(qsizetype position) const {
    const qsizetype cursor = cursorPosition();
    qsizetype at = std::clamp(position, windowStart_, windowEnd_) - windowStart_;
    if (position > cursor) at += preedit_.size();
    if (position == cursor) at += preeditCursor_;
    return at;
}

const QTextLayout& EditBox::layoutStretch() {
    if (layoutValid_) return layout_;
    const QString all = text();
    const qsizetype cursor = cursorPosition();
    qsizetype shift = 0;  // how far the stretch moved left, where the new layout tells the distance
    if (all.size() <= windowChars) {
        windowStart_ = 0;
        windowEnd_ = all.size();
    } else {
        const qsizetype margin = windowChars / 8;
        const bool caretInside = cursor >= windowStart_ + margin && cursor <= windowEnd_ - margin;
        const bool atEdge = (windowStart_ == 0 && cursor <= windowEnd_ - margin) ||
                            (windowEnd_ == all.size() && cursor >= windowStart_ + margin);
        const qsizetype oldStart = windowStart_;
        if (!(caretInside || atEdge) || windowEnd_ > all.size() || windowEnd_ - windowStart_ != windowChars) {
            windowStart_ = std::clamp<qsizetype>(cursor - windowChars / 2, 0, all.size() - windowChars);
            if (isLowSurrogateAt(all, windowStart_)) ++windowStart_;
            windowEnd_ = std::min(all.size(), windowStart_ + windowChars);
            if (isLowSurrogateAt(all, windowEnd_)) ++windowEnd_;
        }
        // The text moved under the box: keep the caret where it was drawn.
        shift = windowStart_ - oldStart;
        if (shift != 0 && layout_.lineCount() > 0) {
            const QTextLine old = layout_.lineAt(0);
            if (shift > 0 && shift < layout_.text().size()) {
                scroll_ -= int(std::lround(old.cursorToX(int(shift))));
                shift = 0;
            } else if (shift > 0 || -shift >= windowEnd_ - windowStart_) {
                shift = 0;
                scroll_ = INT_MIN;  // too far to keep anything in place: placed anew
            }
        } else {
            shift = 0;
        }
    }
    QString shown = displayed(QStringView(all).sliced(windowStart_, windowEnd_ - windowStart_));
    shown.insert(cursor - windowStart_, preedit_);
    layout_.clearLayout();
    layout_.setText(shown);
    layout_.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    if (!preedit_.isEmpty()) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        formats.append({int(cursor - windowStart_), int(preedit_.size()), underlined});
    }
    layout_.setFormats(formats);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    line.setLineWidth(INT_MAX / 256);
    layout_.endLayout();
    if (shift < 0) scroll_ += int(std::lround(line.cursorToX(int(-shift))));
    layoutValid_ = true;
    return layout_;
}

EditBox::Geometry EditBox::geometry() {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    Geometry g;
    g.contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QTextLayout& layout = layoutStretch();
    const QTextLine line = layout.lineAt(0);
    const QFontMetrics metrics(font());
    g.lineHeight = std::max(metrics.height(), int(std::ceil(line.ascent() + line.descent())));
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), this->alignment());
    switch (alignment & Qt::AlignVertical_Mask) {
    case Qt::AlignTop: g.lineTop = g.contents.y() + verticalMargin; break;
    case Qt::AlignBottom: g.lineTop = g.contents.bottom() + 1 - g.lineHeight - verticalMargin; break;
    default: g.lineTop = g.contents.y() + (g.contents.height() - g.lineHeight + 1) / 2; break;
    }
    const int lineLeft = g.contents.x() + horizontalMargin;
    const int lineWidth = g.contents.width() - 2 * horizontalMargin;
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    const int caretX = int(std::lround(line.cursorToX(int(toLayout(cursorPosition())))));
    const bool whole = windowStart_ == 0 && windowEnd_ == text().size();
    const int used = whole ? int(std::lround(line.naturalTextWidth())) + 1 + cursorWidth : INT_MAX / 2;
    if (used <= lineWidth) {
        switch (alignment & Qt::AlignHorizontal_Mask) {
        case Qt::AlignRight: scroll_ = used - lineWidth + 1; break;
        case Qt::AlignHCenter: scroll_ = (used - lineWidth) / 2; break;
        default: scroll_ = 0; break;
        }
    } else if (scroll_ == INT_MIN || caretX - scroll_ >= lineWidth) {
        scroll_ = scroll_ == INT_MIN ? caretX - lineWidth / 2 : caretX - lineWidth + 1;
    } else if (caretX - scroll_ < 0) {
        scroll_ = caretX;
    } else if (whole && used - scroll_ < lineWidth) {
        scroll_ = used - lineWidth + 1;
    } else {
        scroll_ = std::max(0, scroll_);
    }
    g.origin = QPoint(lineLeft - scroll_, g.lineTop + metrics.ascent() - int(std::lround(line.ascent())));
    return g;
}

QRect EditBox::characterRect(qsizetype position) {
    const Geometry g = geometry();
    const QTextLine line = layout_.lineAt(0);
    if (position < windowStart_ || position >= windowEnd_) return {};
    const qsizetype at = toLayout(position);
    const int left = int(std::lround(line.cursorToX(int(at))));
    const int right = int(std::lround(line.cursorToX(int(at + 1))));
    return QRect(g.origin.x() + std::min(left, right), g.lineTop, std::abs(right - left), g.lineHeight);
}

QRect EditBox::caretRect() {
    const Geometry g = geometry();
    const QTextLine line = layout_.lineAt(0);
    const int x = g.origin.x() + int(std::lround(line.cursorToX(int(toLayout(cursorPosition())))));
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRect(x - 1, g.lineTop, cursorWidth + 2, g.lineHeight);
}

qsizetype EditBox::positionAt(int x) {
    const Geometry g = geometry();
    const QTextLine line = layout_.lineAt(0);
    qsizetype at = line.xToCursor(x - g.origin.x());
    const qsizetype cursor = cursorPosition() - windowStart_;
    if (at > cursor) at = std::max(cursor, at - qsizetype(preedit_.size()));
    return std::clamp<qsizetype>(windowStart_ + at, 0, text().size());
}

void EditBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const Geometry g = geometry();
    painter.setClipRect(g.contents);
    const QPalette colours = palette();
    painter.setPen(colours.color(QPalette::Text));
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const qsizetype from = toLayout(selectionStart());
        const qsizetype to = toLayout(selectionEnd());
        if (to > from) {
            QTextCharFormat selected;
            selected.setBackground(colours.brush(QPalette::Highlight));
            selected.setForeground(colours.brush(QPalette::HighlightedText));
            selections.append({int(from), int(to - from), selected});
        }
    }
    layout_.draw(&painter, g.origin, selections, g.contents);
    if (hasFocus() && caretShown_ && !isReadOnly()) {
        const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
        layout_.drawCursor(&painter, g.origin, int(toLayout(cursorPosition())), cursorWidth);
    }
}

}  // namespace ui
