// The keys of an edit box.
#include "qt/edit_keys.hpp"

#include <QChar>

namespace ui {

// Sorts key presses for the box: editActionFor looks for an editing action, and isTypedText tells
// whether a press enters its text.
std::optional<EditAction> editActionFor(const QKeyEvent& press, bool editable) {
    for (const EditKey& key : editKeys) {
        if ((editable || !key.edits) && press.matches(key.keys)) return key.action;
    }
    if (editable && press.key() == Qt::Key_Backspace &&
        (press.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        return EditAction::DeletePreviousChar;
    }
    return std::nullopt;
}

bool isTypedText(const QString& typed, Qt::KeyboardModifiers modifiers) {
    if (typed.isEmpty()) return false;
    // Decoded to UTF-32 so that a surrogate pair is judged as one character.
    const char32_t first = typed.toUcs4().front();
    // Comes before the Ctrl test, so format controls type even with Ctrl held.
    if (QChar::category(first) == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    return QChar::isPrint(first) || QChar::category(first) == QChar::Other_PrivateUse;
}

}  // namespace ui
