// What assistive tools read of an edit box and do with it, and what they are told of its edits.
#include "qt/edit_box_accessible.hpp"

#include "qt/edit_box.hpp"

#include <QAccessibleWidget>

#include <algorithm>

namespace ui {

namespace {

// Stands between an edit box and assistive tools in both directions. Qt asks accessibleEditBox for
// an interface, and the object it gets reads text, caret and selection from the box at each call,
// keeping no copy, and sends text changes through the box's replaceRange. The other way,
// tellOfEdit announces a single edit, and its events pass through passAccessibilityUpdate like the
// toolkit's own. installEditBoxAccessibility puts the factory and the handler in place; until then
// Qt uses neither.
class EditBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit EditBoxAccessible(EditBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The casts matter because the result is a void pointer: each base of this class lies at
        // its own address, and a bare this would point at the wrong one.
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
        // Replaces the whole text as one edit of the box rather than by QLineEdit::setText, which
        // would drop the selection and bypass the box's own editing.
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
        // The box has at most one selection, index 0. Without one selectionStart() is -1, so the
        // zeros set above stand as the answer.
        if (index != 0 || !box()->hasSelectedText()) return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->deselect(); }
    // QLineEdit takes a length, and a negative one selects backwards: start 7 and end 3 give
    // length -4 and leave the caret at 3.
    void setSelection(int, int start, int end) override { box()->setSelection(start, end - start); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString all = box()->text();
        // start is clamped first because it is the lower bound for end. In a text of 5, (3, 9)
        // gives the two characters from 3, and (4, 2) gives an empty string.
        start = std::clamp(start, 0, int(all.size()));
        end = std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override {
        const QRect character = box()->characterRect(offset);
        // A null rectangle means the box does not lay the character out; it is passed on as null,
        // since mapping it would turn it into a real place on the screen.
        return character.isNull() ? QRect() : QRect(box()->mapToGlobal(character.topLeft()), character.size());
    }
    // Only x counts in a one-line box, so a point above or below it still gives a position.
    int offsetAtPoint(const QPoint& point) const override {
        return int(box()->positionAt(box()->mapFromGlobal(point).x()));
    }
    // The box lays out only a stretch around the caret, so moving the caret to start is what
    // brings the text there into view.
    void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    void deleteText(int start, int end) override { box()->replaceRange(start, end, {}); }
    void insertText(int offset, const QString& text) override { box()->replaceRange(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override { box()->replaceRange(start, end, text); }

private:
    // The constructor takes only an EditBox, so the static cast holds.
    EditBox* box() const { return static_cast<EditBox*>(widget()); }
};

QAccessibleInterface* accessibleEditBox(const QString& className, QObject* object) {
    // Compares with the meta-object's name, which includes the namespace. Qt tries the names of an
    // object's base classes too, so a class derived from EditBox also ends up here.
    if (className == QLatin1String(EditBox::staticMetaObject.className())) {
        if (auto* box = qobject_cast<EditBox*>(object)) return new EditBoxAccessible(box);
    }
    // Null lets Qt go on to its other factories.
    return nullptr;
}


// The handler that was there before passAccessibilityUpdate, if any.
QAccessible::UpdateHandler toolkitUpdateHandler = nullptr;

// Every accessibility update of the program passes here: the toolkit box's own whole-text events of the box's
// edits stay back, the rest go on to the handler that was there before or the platform.
void passAccessibilityUpdate(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type == QAccessible::TextInserted || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated) {
        // The whole-text event of the setText inside one of the box's own edits: putText tells of the edit.
        const auto* box = qobject_cast<const EditBox*>(event->object());
        // Only the three text events are held back, and only during the box's own edit; caret,
        // selection and focus events still go through.
        if (box != nullptr && box->settingOwnText()) return;
    }
    if (toolkitUpdateHandler != nullptr) return toolkitUpdateHandler(event);
    // No handler before this one: the platform's own delivery, which updateAccessibility does without a handler.
    QAccessible::installUpdateHandler(nullptr);
    // updateAccessibility calls the installed handler if there is one, so with this function still
    // in place it would call itself without end. It is put back right after.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passAccessibilityUpdate);
}

}  // namespace

void installEditBoxAccessibility() {
    // The initializer of a static local runs once, which keeps a second call from storing
    // passAccessibilityUpdate as its own predecessor and recursing.
    static const bool installed = (QAccessible::installFactory(accessibleEditBox),
                                   toolkitUpdateHandler = QAccessible::installUpdateHandler(passAccessibilityUpdate),
                                   true);
    (void)installed;
}

// Call it only once settingOwnText() is false again, or passAccessibilityUpdate holds these events
// back as well. Positions are narrowed to int because Qt's accessibility events take int.
void tellOfEdit(QObject* box, qsizetype position, const QString& removed, const QString& inserted, qsizetype cursor) {
    const int at = int(position);
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(box, at, inserted);
        event.setCursorPosition(int(cursor));
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(box, at, removed);
        event.setCursorPosition(int(cursor));
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(box, at, removed, inserted);
        event.setCursorPosition(int(cursor));
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace ui
