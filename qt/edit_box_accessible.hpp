// What assistive tools read of an edit box and do with it, and what they are told of its edits.
#pragma once

#include <QObject>
#include <QString>

namespace ui {

// Makes every EditBox answer assistive tools with its text, caret, selection and edits, and keeps back the toolkit
// box's whole-text events of the box's own edits (tellOfEdit tells of those); once per program, more calls do nothing.
void installEditBoxAccessibility();

// Tells assistive tools of one edit of box: at position, removed gave way to inserted, the caret then at cursor.
void tellOfEdit(QObject* box, qsizetype position, const QString& removed, const QString& inserted, qsizetype cursor);

}  // namespace ui
